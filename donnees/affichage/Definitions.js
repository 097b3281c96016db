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
