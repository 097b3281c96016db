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

// The context of the selection: the raw selected text, the text of the element that encloses it and
// the selection's start in that text (UTF-16 units); null without a selection, for a collapsed one
// or one across blocks. When the enclosing element sits in running text (a bold word of a sentence),
// the sentence around it is the context.
function contexteSelection() {
    var s = window.getSelection();
    if (!s || s.rangeCount === 0) return null;
    var r = s.getRangeAt(0);
    var texte = r.toString();
    if (!texte) return null;
    if (r.startOffset === r.endOffset && r.startContainer === r.endContainer) return null;
    var longueurTexte = function (n) { return (n.textContent || '').length; };
    var offset = r.startOffset;
    var englobant = r.commonAncestorContainer;
    if (englobant.nodeType === Node.TEXT_NODE) englobant = englobant.parentNode;
    for (var n = r.startContainer; n && n !== englobant; n = n.parentNode)
        for (var p = n.previousSibling; p; p = p.previousSibling) offset += longueurTexte(p);
    if (!englobant || englobant === document.body) return null;
    var avant = englobant.previousSibling, apres = englobant.nextSibling;
    if ((avant && avant.nodeType === Node.TEXT_NODE) || (apres && apres.nodeType === Node.TEXT_NODE)) {
        if (englobant.parentNode) {
            for (var q = englobant.previousSibling; q; q = q.previousSibling) offset += longueurTexte(q);
            englobant = englobant.parentNode;
        }
    }
    return {vedette: texte, phrase: englobant.textContent || '', offset: offset};
}

// The href of the anchor of a Wikipedia link (an anchor child of a div of class "lien_wikipedia")
// under a point of the document; empty when there is none.
function ancreWikipediaAuPoint(x, y) {
    var n = document.elementFromPoint(x - window.scrollX, y - window.scrollY);
    for (; n; n = n.parentNode) {
        if (n.nodeType !== Node.ELEMENT_NODE || n.nodeName.toLowerCase() !== 'div' ||
            n.getAttribute('class') !== 'lien_wikipedia') continue;
        for (var c = n.firstElementChild; c; c = c.nextElementSibling)
            if (c.nodeName.toLowerCase() === 'a' && c.getAttribute('href')) return c.getAttribute('href');
    }
    return '';
}
