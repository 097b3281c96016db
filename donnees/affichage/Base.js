// The functions every page of the works defines for the program (rectangles as "{{x, y}, {w, h}}", in
// the coordinates of the document).

function rectEnTexte(r) {
    return '{{' + Math.round(r.left + window.scrollX) + ', ' + Math.round(r.top + window.scrollY) + '}, {' +
        Math.round(r.width) + ', ' + Math.round(r.height) + '}}';
}

// The rectangles of the current selection, joined by ";" (empty without a selection).
function getSelectionRects() {
    var s = window.getSelection();
    if (!s || s.rangeCount === 0 || s.isCollapsed) return '';
    var rects = [];
    for (var i = 0; i < s.rangeCount; ++i) {
        var liste = s.getRangeAt(i).getClientRects();
        for (var j = 0; j < liste.length; ++j)
            if (liste[j].width > 0 && liste[j].height > 0) rects.push(rectEnTexte(liste[j]));
    }
    return rects.join(';');
}

function boutonMenuSelection() { return document.getElementById('boutonMenuSelection'); }

// Shows the selection-menu button at the end of the selection.
function afficherMenuSelection() {
    var b = boutonMenuSelection(), s = window.getSelection();
    if (!b || !s || s.rangeCount === 0 || s.isCollapsed) return;
    var liste = s.getRangeAt(s.rangeCount - 1).getClientRects();
    if (liste.length === 0) return;
    var r = liste[liste.length - 1];
    b.style.left = Math.round(r.right + window.scrollX + 2) + 'px';
    b.style.top = Math.round(r.top + window.scrollY) + 'px';
    b.classList.add('visible');
}

// The selection-menu button's rectangle; empty while it is hidden.
function getRectMenuSelection() {
    var b = boutonMenuSelection();
    if (!b || !b.classList.contains('visible')) return '';
    return rectEnTexte(b.getBoundingClientRect());
}

function cacherMenuSelection() {
    var b = boutonMenuSelection();
    if (b) b.classList.remove('visible');
}

// The popover opened from the link of that identifier was released: its button goes back to rest.
function cache_bouton_i(id) {
    var b = document.getElementById('bouton_i_' + id);
    if (b) b.classList.remove('ouvert');
}
