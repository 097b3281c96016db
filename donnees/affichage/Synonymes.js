// The synonyms and antonyms page. The words sit in #contenu_syn or #contenu_ant, each a text in a
// span.liensyn whose id is the word's link text. A word clicked, or reached with the left and right
// arrows, is selected and reported to the program as a link of the page ("quildico:" and its link
// text), as a click on it would be.

var quillaneSynonymes = (function () {
    var requeteGlisse = '', motGlisse = '';
    var kTypeRequete = 'application/x-quil_dictionnaires_mot';

    function conteneur() {
        return document.getElementById('contenu_syn') || document.getElementById('contenu_ant');
    }

    function estMot(n) {
        return n && n.nodeType === 3 && n.parentNode && n.parentNode.nodeName === 'SPAN' &&
            n.parentNode.getAttribute('class') === 'liensyn';
    }

    // The deepest last (going left) or first (going right) descendant.
    function feuille(n, gauche) {
        while (gauche ? n.lastChild : n.firstChild) n = gauche ? n.lastChild : n.firstChild;
        return n;
    }

    // The next node of the walk; past the document's end it wraps around to its other end.
    function suivant(n, droite) {
        var frere = droite ? n.nextSibling : n.previousSibling;
        if (frere) return feuille(frere, !droite);
        if (n.parentNode) return n.parentNode;
        return feuille(n, !droite);
    }

    function selectionne(n) {
        var s = window.getSelection();
        var r = document.createRange();
        r.selectNode(n);
        s.removeAllRanges();
        s.addRange(r);
    }

    function signale(id) {
        window.location.href = 'quildico:' + encodeURIComponent(id);
    }

    // The walk from the selection to the next visible word in a direction: its link text, or null when
    // no word was selected (no container, no visible word).
    function selectionneMot(droite) {
        var c = conteneur();
        if (!c) {
            console.log('Erreur: Il devrait toujours y avoir un noeud #contenu_syn ou #contenu_ant dans le document.');
            return null;
        }
        var s = window.getSelection();
        var depart = s && s.rangeCount ? s.getRangeAt(0).startContainer : null;
        var dedans = false;
        for (var a = depart; a; a = a.parentNode)
            if (a === c) { dedans = true; break; }
        if (!dedans) depart = c;
        for (var n = suivant(depart, droite); n && n !== depart; n = suivant(n, droite)) {
            if (!estMot(n)) continue;
            var span = n.parentNode;
            if (!elem_id_est_visible(span.id)) continue;
            selectionne(n);
            centre_selection_verticalement();
            return span.id || '';
        }
        return null;
    }

    function clavier(e) {
        if (e.defaultPrevented || e.altKey || e.ctrlKey || e.metaKey || e.shiftKey) return;
        if (e.key !== 'ArrowLeft' && e.key !== 'ArrowRight') return;
        var id = selectionneMot(e.key === 'ArrowRight');
        if (id === null) return;
        e.preventDefault();
        if (id) signale(id);
    }

    function clic(e) {
        if (e.button !== 0 || e.detail > 1) return;
        var n = e.target;
        if (!n || n.nodeType !== 1 || n.getAttribute('class') !== 'liensyn' || !n.id) return;
        if (n.firstChild) selectionne(n.firstChild);
        signale(n.id);
    }

    // A sense's arrow opens or closes its words.
    function fleche(e) {
        var f = e.target;
        if (!f || !f.classList || !f.classList.contains('fleche')) return;
        var sens = f.closest('.sens');
        if (sens) sens.classList.toggle('ferme');
    }

    // Only the selected word carries its request: another dragged text is only text.
    function glisse(e) {
        if (!requeteGlisse || !e.dataTransfer) return;
        var s = window.getSelection();
        var texte = s ? s.toString() : '';
        if (texte.replace(/^\s+|\s+$/g, '') !== motGlisse) return;
        e.dataTransfer.setData('text/plain', texte);
        e.dataTransfer.setData(kTypeRequete, requeteGlisse);
    }

    // Each word's id is its link text: the address without its scheme, its escapes replaced.
    function nommeMots() {
        var mots = document.querySelectorAll('span.liensyn[data-lien]');
        for (var i = 0; i < mots.length; ++i) {
            var lien = mots[i].getAttribute('data-lien').replace(/^quildico:/, '');
            try { lien = decodeURIComponent(lien); } catch (erreur) {}
            mots[i].id = lien;
        }
    }

    document.addEventListener('keydown', clavier);
    document.addEventListener('click', clic);
    document.addEventListener('click', fleche);
    document.addEventListener('dragstart', glisse);

    return {
        nommeMots: nommeMots,
        selectionneMot: selectionneMot,
        // The request of the selected word, pushed by the program whenever it changes (empty: none).
        metsRequeteGlisse: function (mot, requete) { motGlisse = mot || ''; requeteGlisse = requete || ''; },
        glisse: glisse,
        // The word of that link text selected again (after a load); whether it was found.
        reselectionne: function (id) {
            var e = id ? document.getElementById(id) : null;
            if (!e || !e.firstChild) return false;
            selectionne(e.firstChild);
            return true;
        }
    };
})();

// Whether the element of that id shows in the window (its whole height between the top and the bottom).
function elem_id_est_visible(id) {
    var e = document.getElementById(id);
    if (!e) return false;
    var r = e.getBoundingClientRect();
    if (r.width === 0 && r.height === 0) return false;
    return r.top >= 0 && r.bottom <= window.innerHeight;
}

// Scrolls so that the selection sits in the middle of the window's height.
function centre_selection_verticalement() {
    var s = window.getSelection();
    if (!s || s.rangeCount === 0) return;
    var r = s.getRangeAt(0).getBoundingClientRect();
    window.scrollBy(0, (r.top + r.bottom) / 2 - window.innerHeight / 2);
}

// The arrows' state: one digit per sense, 1 open and 0 closed, in the page's order.
function donne_positions_fleches() {
    var sens = document.querySelectorAll('.sens');
    var etat = '';
    for (var i = 0; i < sens.length; ++i) etat += sens[i].classList.contains('ferme') ? '0' : '1';
    return etat;
}

// Applies a state of donne_positions_fleches(); characters other than 0 and 1, and senses beyond the
// string, are left as they are.
function mets_positions_fleches(etat) {
    var sens = document.querySelectorAll('.sens');
    etat = String(etat || '');
    for (var i = 0; i < sens.length && i < etat.length; ++i) {
        if (etat.charAt(i) === '0') sens[i].classList.add('ferme');
        else if (etat.charAt(i) === '1') sens[i].classList.remove('ferme');
    }
}
