// Run in an encyclopaedia page once it has loaded (after Base.js): the page gets the selection-menu
// button that the program's pages have, the only link of ours a fetched page keeps. Added once.
(function () {
    if (!document.body || document.getElementById('boutonMenuSelection')) return;
    var style = document.createElement('style');
    style.textContent =
        'a.bouton-menu-selection { display: none; position: absolute; z-index: 1000; width: 16px; height: 16px;' +
        ' line-height: 16px; text-align: center; font-size: 12px; color: #444; background: #f0f0f0;' +
        ' border: 1px solid #b0b0b0; border-radius: 4px; text-decoration: none; cursor: default; }' +
        'a.bouton-menu-selection.visible { display: block; }' +
        'mark.quillane-mot { background: #fff3b0; color: inherit; }';
    (document.head || document.body).appendChild(style);
    var bouton = document.createElement('a');
    bouton.id = 'boutonMenuSelection';
    bouton.className = 'bouton-menu-selection';
    bouton.href = 'quildico:menuselection';
    bouton.setAttribute('draggable', 'false');
    bouton.textContent = '\u25BE';
    document.body.appendChild(bouton);
})();
