// Marks, in an encyclopaedia page, the word the user looked up: each whole-word occurrence in the
// page's text (not in scripts, styles or form fields) is wrapped in <mark class="quillane-mot">.
// Case and accents of the first letter as written; the search ignores case. Returns the count.
function marquerMotQuillane(mot) {
    if (typeof mot !== 'string' || !mot.trim() || !document.body) return 0;
    var echappe = mot.trim().replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
    var motif = new RegExp('(^|[^\\p{L}\\p{N}])(' + echappe + ')(?=$|[^\\p{L}\\p{N}])', 'giu');
    var exclus = { SCRIPT: 1, STYLE: 1, TEXTAREA: 1, INPUT: 1, SELECT: 1, MARK: 1, NOSCRIPT: 1 };
    var marcheur = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT, {
        acceptNode: function (n) {
            for (var p = n.parentNode; p && p !== document.body; p = p.parentNode)
                if (exclus[p.nodeName]) return NodeFilter.FILTER_REJECT;
            return NodeFilter.FILTER_ACCEPT;
        }
    });
    var noeuds = [];
    for (var n = marcheur.nextNode(); n; n = marcheur.nextNode()) noeuds.push(n);
    var total = 0;
    noeuds.forEach(function (noeud) {
        var texte = noeud.nodeValue, morceaux = document.createDocumentFragment(), fin = 0, m;
        motif.lastIndex = 0;
        while ((m = motif.exec(texte)) !== null) {
            var debut = m.index + m[1].length;
            morceaux.appendChild(document.createTextNode(texte.slice(fin, debut)));
            var marque = document.createElement('mark');
            marque.className = 'quillane-mot';
            marque.textContent = m[2];
            morceaux.appendChild(marque);
            fin = debut + m[2].length;
            motif.lastIndex = fin;
            ++total;
        }
        if (fin === 0) return;
        morceaux.appendChild(document.createTextNode(texte.slice(fin)));
        noeud.parentNode.replaceChild(morceaux, noeud);
    });
    return total;
}
