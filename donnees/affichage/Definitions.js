// The page functions of the definitions' page view (definitions and phrases, quotations, history,
// details panel), after Base.js.
//
// Arrow state: one character per section of the page, in document order: "1" open, "0" closed. A
// state read from a page with more sections than the string covers leaves the others as they are;
// any other character leaves its section as it is.

function sectionsPage() { return document.querySelectorAll('div.section'); }

function donne_positions_fleches() {
    var sections = sectionsPage(), s = '';
    for (var i = 0; i < sections.length; ++i) s += sections[i].classList.contains('fermee') ? '0' : '1';
    return s;
}

function mets_positions_fleches(s) {
    if (typeof s !== 'string') return;
    var sections = sectionsPage();
    for (var i = 0; i < sections.length && i < s.length; ++i) {
        if (s.charAt(i) === '0') sections[i].classList.add('fermee');
        else if (s.charAt(i) === '1') sections[i].classList.remove('fermee');
    }
}

// The window's text zoom: the page keeps it for what it measures itself (positions of its buttons).
var zoomPage = 1;
function dispatch_zoom(f) {
    f = Number(f);
    if (!(f > 0) || !isFinite(f)) return;
    zoomPage = f;
    document.documentElement.style.setProperty('--zoom', String(f));
}

// A click on a section's heading opens or closes it.
document.addEventListener('click', function (e) {
    var n = e.target;
    while (n && n.nodeType !== 1) n = n.parentNode;
    var entete = n && n.closest ? n.closest('div.entete-section') : null;
    if (entete && entete.parentNode) entete.parentNode.classList.toggle('fermee');
});

// ---- Content the program adds to a page already shown: the phrases loaded on demand
// (chargeLocutions) and the definitions of a popover's further fragments (ajouteContenuDefinitions).
// Both receive the page XML of that content and build what the page's sheets build for it. Text of the
// XML only ever becomes text nodes and attribute values, never markup; a malformed XML changes nothing.

function elementHTML(nom, classe) {
    var e = document.createElement(nom);
    if (classe) e.className = classe;
    return e;
}

function enfantsElements(n, noms) {
    var r = [];
    for (var c = n.firstChild; c; c = c.nextSibling)
        if (c.nodeType === 1 && (!noms || noms.indexOf(c.nodeName) >= 0)) r.push(c);
    return r;
}

// Only the page's own links and in-page anchors become addresses.
function adresseSure(href) {
    href = String(href || '');
    return /^(quildico|wikipedia):/i.test(href) || href.charAt(0) === '#' ? href : '';
}

// The inline content of a text: highlights, links and anchors; anything else gives its text.
function ajouteEnLigne(cible, n) {
    for (var c = n.firstChild; c; c = c.nextSibling) {
        if (c.nodeType === 3 || c.nodeType === 4) { cible.appendChild(document.createTextNode(c.nodeValue)); continue; }
        if (c.nodeType !== 1) continue;
        cible.appendChild(noeudHTML(c));
    }
}

function noeudHTML(x) {
    var e, nom = x.nodeName;
    if (nom === 'surligne') { e = elementHTML('span', 'surligne'); ajouteEnLigne(e, x); return e; }
    if (nom === 'lien') {
        e = elementHTML('a', 'lien');
        e.setAttribute('href', adresseSure(x.getAttribute('href')));
        e.setAttribute('draggable', 'false');
        ajouteEnLigne(e, x);
        return e;
    }
    if (nom === 'ancre') {
        e = elementHTML('a', 'ancre');
        e.id = x.getAttribute('nom') || '';
        e.setAttribute('name', e.id);
        return e;
    }
    if (nom === 'source') { e = elementHTML('span', 'source'); e.textContent = x.textContent; return e; }
    if (nom === 'avis') { e = elementHTML('p', 'avis'); e.textContent = x.textContent; return e; }
    if (nom === 'citation') return citationHTML(x);
    if (nom === 'entree') return entreeHTML(x);
    if (nom === 'groupe') return groupeHTML(x);
    if (nom === 'definition') return definitionHTML(x);
    if (nom === 'locution') return locutionHTML(x);
    if (nom === 'homographes' || nom === 'homographe') return document.createTextNode('');
    return document.createTextNode(x.textContent);
}

function citationHTML(x) {
    var e = elementHTML('div', 'citation'), t = elementHTML('span', 'texte-citation');
    ajouteEnLigne(t, x);
    e.appendChild(t);
    var auteur = x.getAttribute('auteur'), oeuvre = x.getAttribute('oeuvre'), lieu = x.getAttribute('lieu');
    if (auteur !== null || oeuvre !== null || lieu !== null) {
        var r = elementHTML('span', 'reference');
        if (auteur !== null) r.appendChild(document.createTextNode(auteur));
        if (auteur !== null && (oeuvre !== null || lieu !== null)) r.appendChild(document.createTextNode(', '));
        if (oeuvre !== null) { var o = elementHTML('span', 'oeuvre'); o.textContent = oeuvre; r.appendChild(o); }
        if (oeuvre !== null && lieu !== null) r.appendChild(document.createTextNode(', '));
        if (lieu !== null) r.appendChild(document.createTextNode(lieu));
        e.appendChild(r);
    }
    return e;
}

function entreeHTML(x) {
    var e = elementHTML('div', 'entree'), tete = elementHTML('div', 'tete-entree');
    [['vedette', 'vedette'], ['prononciation', 'prononciation'], ['categorie', 'categorie']].forEach(function (a, i) {
        var v = x.getAttribute(a[0]);
        if (v === null && i > 0) return;
        var s = elementHTML('span', a[1]);
        s.textContent = v || '';
        tete.appendChild(s);
    });
    e.appendChild(tete);
    enfantsElements(x, ['groupe', 'definition']).forEach(function (c) { e.appendChild(noeudHTML(c)); });
    return e;
}

function groupeHTML(x) {
    var e = elementHTML('div', 'groupe'), nature = elementHTML('div', 'nature');
    nature.textContent = x.getAttribute('nature') || '';
    e.appendChild(nature);
    enfantsElements(x, ['definition']).forEach(function (c) { e.appendChild(definitionHTML(c)); });
    return e;
}

function texteDe(x, nom, classe, cible) {
    enfantsElements(x, [nom]).forEach(function (t) {
        var s = elementHTML('span', classe);
        ajouteEnLigne(s, t);
        cible.appendChild(s);
    });
}

function definitionHTML(x) {
    var e = elementHTML('div', x.getAttribute('surligne') === 'oui' ? 'definition surlignee' : 'definition');
    enfantsElements(x, ['ancre']).forEach(function (c) { e.appendChild(noeudHTML(c)); });
    if (x.getAttribute('numero') !== null) {
        var n = elementHTML('span', 'numero');
        n.textContent = x.getAttribute('numero');
        e.appendChild(n);
    }
    var t = elementHTML('span', 'texte');
    enfantsElements(x, ['texte']).forEach(function (c) { ajouteEnLigne(t, c); });
    e.appendChild(t);
    enfantsElements(x, ['citation']).forEach(function (c) { e.appendChild(citationHTML(c)); });
    return e;
}

function locutionHTML(x) {
    var classe = 'locution';
    if (x.getAttribute('proverbe') === 'oui') classe += ' proverbe';
    if (x.getAttribute('selection') === 'oui') classe += ' choisie';
    var e = elementHTML('div', classe);
    texteDe(x, 'texte', 'texte-locution', e);
    texteDe(x, 'definition', 'definition-locution', e);
    enfantsElements(x, ['citation']).forEach(function (c) { e.appendChild(citationHTML(c)); });
    return e;
}

// A section per source line, holding what follows that line up to the next one.
function sectionsParSource(x, classe, nomsContenu, cible) {
    var section = null;
    enfantsElements(x).forEach(function (c) {
        if (c.nodeName === 'source') {
            section = elementHTML('div', 'section ' + classe);
            var entete = elementHTML('div', 'entete-section');
            entete.appendChild(elementHTML('span', 'fleche'));
            entete.appendChild(noeudHTML(c));
            section.appendChild(entete);
            section.appendChild(elementHTML('div', 'contenu-section'));
            cible.appendChild(section);
        } else if (nomsContenu.indexOf(c.nodeName) >= 0) {
            (section ? section.lastChild : cible).appendChild(noeudHTML(c));
        }
    });
}

function locutionsHTML(x) {
    var e = elementHTML('div', x.getAttribute('masquedefs') === 'oui' ? 'locutions sans-definitions' : 'locutions');
    var options = elementHTML('div', 'options-locutions');
    enfantsElements(x, ['lien']).forEach(function (c) { options.appendChild(noeudHTML(c)); });
    e.appendChild(options);
    sectionsParSource(x, 'phrases', ['locution'], e);
    return e;
}

function definitionsHTML(x) {
    var e = elementHTML('div', 'definitions');
    enfantsElements(x, ['lien']).forEach(function (c) { e.appendChild(noeudHTML(c)); });
    sectionsParSource(x, 'sens', ['entree'], e);
    enfantsElements(x, ['avis']).forEach(function (c) { e.appendChild(noeudHTML(c)); });
    return e;
}

// The root element of an XML text when it is named `nom`; null for anything else.
function racineXML(texte, nom) {
    if (typeof texte !== 'string' || texte === '') return null;
    var doc = new DOMParser().parseFromString(texte, 'application/xml');
    var racine = doc.documentElement;
    if (!racine || doc.getElementsByTagName('parsererror').length > 0) return null;
    if (racine.nodeName !== nom) {
        var trouves = doc.getElementsByTagName(nom);
        racine = trouves.length > 0 ? trouves[0] : null;
    }
    return racine;
}

// Before the selection-menu button and the page's scripts, which stay last in the body.
function ajouteAuCorps(e) {
    var bouton = document.getElementById('boutonMenuSelection');
    if (bouton && bouton.parentNode === document.body) document.body.insertBefore(e, bouton);
    else document.body.appendChild(e);
}

// After the page's last definitions, else in its body.
function apresLesDefinitions(e) {
    var definitions = document.querySelectorAll('div.definitions');
    if (definitions.length > 0) {
        var derniere = definitions[definitions.length - 1];
        derniere.parentNode.insertBefore(e, derniere.nextSibling);
    } else {
        ajouteAuCorps(e);
    }
}

// The phrases, in place of those the page shows, else after its definitions. Answers whether they were put.
function chargeLocutions(xml) {
    var racine = racineXML(xml, 'locutions');
    if (!racine || !document.body) return false;
    var nouvelles = locutionsHTML(racine);
    var anciennes = document.querySelector('div.locutions');
    if (anciennes) {
        anciennes.parentNode.replaceChild(nouvelles, anciennes);
        return true;
    }
    apresLesDefinitions(nouvelles);
    return true;
}

// Further definitions after the last ones of the page; an empty text (a fragment without senses) adds nothing.
function ajouteContenuDefinitions(texte) {
    var racine = racineXML(texte, 'definitions');
    if (!racine || !document.body) return false;
    var nouvelles = definitionsHTML(racine);
    apresLesDefinitions(nouvelles);
    return true;
}
