// The conjugation page: its text zoom (dispatch_zoom), which lays the tenses out in as many columns as
// the window holds at that zoom, and the transcriptions the program sends (quillaneConjugaison.metsPhonetique).

var quillaneConjugaison = (function () {
    var zoom = 1;
    var kLargeurTemps = 230;

    function disposition() {
        var largeur = document.documentElement.clientWidth || window.innerWidth || 0;
        var colonnes = Math.max(1, Math.min(4, Math.floor(largeur / kLargeurTemps)));
        document.documentElement.style.setProperty('--colonnes', String(colonnes));
        return colonnes;
    }

    window.addEventListener('resize', disposition);
    document.addEventListener('DOMContentLoaded', disposition);

    return {
        dispatchZoom: function (f) {
            var valeur = Number(f);
            if (isFinite(valeur) && valeur > 0) zoom = valeur;
            return disposition();
        },
        zoom: function () { return zoom; },
        colonnes: disposition,
        // The transcriptions of every form in the page's order, or why there are none.
        metsPhonetique: function (transcriptions, raison) {
            var cellules = document.querySelectorAll('.conjugaisons td.phonetique');
            var page = document.querySelector('.conjugaisons');
            for (var i = 0; i < cellules.length; ++i)
                cellules[i].textContent = transcriptions && i < transcriptions.length ? String(transcriptions[i]) : '';
            if (page) page.classList.toggle('avec-phonetique', !!(transcriptions && transcriptions.length));
            var avis = document.querySelector('.conjugaisons .avis');
            if (avis) avis.textContent = raison ? String(raison) : '';
        }
    };
})();

// The text zoom of the page changed to f.
function dispatch_zoom(f) {
    return quillaneConjugaison.dispatchZoom(f);
}
