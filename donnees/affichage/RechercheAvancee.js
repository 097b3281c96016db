// The functions the program calls in the advanced-search results page (resultats.xsl) and in the
// unknown-word page (MotInconnu.xsl), which share the page view:
//   ajouterOverlay(initial, chargement)  the loading veil: the results dim after `initial` ms, the
//                                        message shows after `chargement` ms;
//   mode_recherche()                     back to the search: no veil;
//   afficherPage(grille, total)          a further result page (paging, sort, display options): the
//                                        grid's XML text, drawn as resultats.xsl draws the first;
//   quillane.montreSection(nom)          the unknown-word page scrolls to a section.
// The veil also comes at once when the user follows a link that asks for another result page.

var quillaneRecherche = (function () {
    var minuteurs = [];

    function voile() { return document.getElementById('voile'); }

    function arreteMinuteurs() {
        while (minuteurs.length) clearTimeout(minuteurs.pop());
    }

    function ajoute(initial, chargement) {
        var v = voile();
        if (!v) return;
        arreteMinuteurs();
        minuteurs.push(setTimeout(function () { v.classList.add('visible'); }, Math.max(0, initial | 0)));
        minuteurs.push(setTimeout(function () { v.classList.add('message'); }, Math.max(0, chargement | 0)));
    }

    function retire() {
        arreteMinuteurs();
        var v = voile();
        if (v) v.classList.remove('visible', 'message');
    }

    // The grid of a result page, from its XML text (<grille page pages tri ordre><mot lien>…</mot>…).
    function dessineGrille(texte) {
        var doc = new DOMParser().parseFromString(String(texte), 'application/xml');
        var source = doc.documentElement;
        if (!source || source.nodeName !== 'grille') return null;
        var page = parseInt(source.getAttribute('page'), 10) || 1;
        var pages = parseInt(source.getAttribute('pages'), 10) || 0;
        var grille = document.createElement('div');
        grille.id = 'grille';
        grille.className = 'grille';
        grille.setAttribute('data-page', String(page));
        grille.setAttribute('data-pages', String(pages));
        grille.setAttribute('data-tri', source.getAttribute('tri') || '');
        grille.setAttribute('data-ordre', source.getAttribute('ordre') || '');
        if (pages > 1) {
            var pagination = document.createElement('div');
            pagination.className = 'pagination';
            var lienPage = function (n, texteLien) {
                var a = document.createElement('a');
                a.className = 'lien page';
                a.setAttribute('draggable', 'false');
                a.href = 'quildico:ra-page%3Fpage%3D' + n;
                a.textContent = texteLien;
                return a;
            };
            if (page > 1) pagination.appendChild(lienPage(page - 1, '‹ Précédente'));
            var numero = document.createElement('span');
            numero.className = 'numero-page';
            numero.textContent = 'Page ' + page + ' sur ' + pages;
            pagination.appendChild(numero);
            if (page < pages) pagination.appendChild(lienPage(page + 1, 'Suivante ›'));
            grille.appendChild(pagination);
        }
        var liste = document.createElement('ul');
        liste.className = 'mots';
        var mots = source.getElementsByTagName('mot');
        for (var i = 0; i < mots.length; ++i) {
            var li = document.createElement('li');
            var a = document.createElement('a');
            a.className = 'mot';
            a.setAttribute('draggable', 'false');
            a.setAttribute('href', mots[i].getAttribute('lien') || '');
            // Text, never markup: the words come from outside.
            a.textContent = mots[i].textContent;
            li.appendChild(a);
            liste.appendChild(li);
        }
        grille.appendChild(liste);
        if (mots.length === 0) {
            var aucun = document.createElement('p');
            aucun.className = 'aucun';
            aucun.textContent = 'Aucun mot ne répond aux critères.';
            grille.appendChild(aucun);
        }
        return grille;
    }

    // The sort links follow the grid's sort: the chosen one turns its order when chosen again.
    function metsAJourTris(grille) {
        var tri = grille.getAttribute('data-tri'), ordre = grille.getAttribute('data-ordre');
        var liens = document.querySelectorAll('a.tri');
        for (var i = 0; i < liens.length; ++i) {
            var l = liens[i], sien = l.getAttribute('data-tri');
            var choisi = sien === tri;
            l.classList.toggle('choisi', choisi);
            l.classList.toggle('asc', choisi && ordre === 'asc');
            l.classList.toggle('desc', choisi && ordre === 'desc');
            var suivant = choisi && ordre === 'asc' ? 'desc' : 'asc';
            l.setAttribute('href', 'quildico:ra-tri%3Ftri%3D' + sien + '%26ordre%3D' + suivant);
        }
    }

    function affichePage(texte, total) {
        var nouvelle = dessineGrille(texte);
        var ancienne = document.getElementById('grille');
        if (nouvelle && ancienne) {
            ancienne.parentNode.replaceChild(nouvelle, ancienne);
            metsAJourTris(nouvelle);
        }
        var etat = document.getElementById('etat');
        if (etat && total !== undefined) etat.setAttribute('data-nombre', String(total));
        retire();
        window.scrollTo(0, 0);
    }

    // The preview shows the word under the mouse.
    function apercu(evenement) {
        var a = evenement.target.closest ? evenement.target.closest('a.mot') : null;
        var zone = document.getElementById('apercu-mot');
        if (!a || !zone) return;
        zone.textContent = a.textContent;
        var details = document.getElementById('apercu-details');
        if (details) details.textContent = a.textContent.length + (a.textContent.length > 1 ? ' lettres' : ' lettre');
    }

    // A link that asks for another result page dims the results at once; the preview link hides or
    // shows the preview here, the program only keeps the choice.
    function clic(evenement) {
        var a = evenement.target.closest ? evenement.target.closest('a') : null;
        if (!a) return;
        var href = a.getAttribute('href') || '';
        if (/^quildico:ra-(page|tri|affichage)/.test(href)) ajoute(0, 2000);
        if (a.id === 'lien-apercu') {
            var masque = document.body.classList.toggle('sans-apercu');
            a.setAttribute('href', 'quildico:ra-apercu%3Fmasquer%3D' + (masque ? 'false' : 'true'));
            a.textContent = masque ? 'Afficher l’aperçu' : 'Masquer l’aperçu';
        }
    }

    document.addEventListener('mouseover', apercu, true);
    document.addEventListener('click', clic, true);

    return {ajoute: ajoute, retire: retire, affichePage: affichePage, dessineGrille: dessineGrille};
})();

function ajouterOverlay(initial, chargement) { quillaneRecherche.ajoute(initial, chargement); }

function mode_recherche() { quillaneRecherche.retire(); }

function afficherPage(grille, total) { quillaneRecherche.affichePage(grille, total); }

var quillane = window.quillane || {};
quillane.montreSection = function (nom) {
    var section = document.getElementById('section-' + String(nom));
    if (section) section.scrollIntoView({block: 'start'});
};
window.quillane = quillane;
