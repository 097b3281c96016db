// The context of the page's selection, for a word looked up by a double click: the selected text
// (blanks made single spaces, cut after five spaces), the text of the element that encloses it, and
// where the selection starts in that text and how long the selected text is (UTF-16 units). Null for
// no selection, a collapsed one, or one across blocks (its enclosing element is the body).

function quillane_vedette_selection(texte) {
    var t = String(texte).replace(/\s+/g, ' ');
    var espaces = 0;
    for (var i = 0; i < t.length; ++i)
        if (t.charAt(i) === ' ' && ++espaces === 5) return t.substring(0, i);
    return t;
}

function quillane_contexte_selection() {
    var s = window.getSelection();
    if (!s || s.rangeCount === 0) return null;
    var r = s.getRangeAt(0);
    var vedette = quillane_vedette_selection(r.toString());
    if (!vedette) return null;
    if (r.collapsed) return null;
    var offset = r.startOffset;
    var englobant = r.commonAncestorContainer;
    if (englobant.nodeType === 3) englobant = englobant.parentNode;
    for (var n = r.startContainer; n && n !== englobant; n = n.parentNode)
        for (var p = n.previousSibling; p; p = p.previousSibling) offset += (p.textContent || '').length;
    if (!englobant || englobant === document.body) return null;
    var avant = englobant.previousSibling, apres = englobant.nextSibling;
    if ((avant && avant.nodeType === 3) || (apres && apres.nodeType === 3)) {
        var parent = englobant.parentNode;
        for (var q = englobant.previousSibling; q; q = q.previousSibling) offset += (q.textContent || '').length;
        englobant = parent;
        if (!englobant || englobant === document.body) return null;
    }
    return {vedette: vedette, phrase: englobant.textContent || '', offset: offset, longueur: vedette.length};
}
