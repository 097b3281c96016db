// The legend of a statistics pie: one row per category or tense, in the order the panel sends them.
// The panel calls initTarte, then setPointe for each row, then setChaineTotal (and, for the categories,
// the texts of the two links). Texts are set as text, never as markup. A row picked calls the panel's
// setSelectedIndex through the web channel.
"use strict";

var correcteur = null;
// The arguments of every setPointe call since initTarte (the tests read them).
var pointes = [];

new QWebChannel(qt.webChannelTransport, function (canal) {
    correcteur = canal.objects.correcteur;
});

function choisis(index) {
    if (correcteur)
        correcteur.setSelectedIndex(index);
}

function initTarte() {
    pointes = [];
    document.getElementById("lignes").replaceChildren();
}

function setPointe(index, couleur, nom, texte, selectionnee, dansTarte) {
    pointes.push(Array.prototype.slice.call(arguments));
    var ligne = document.createElement("tr");
    ligne.className = "ligne" + (selectionnee ? " choisie" : "") + (dansTarte === false ? " horsTarte" : "");
    ligne.dataset.index = String(index);
    var pastille = document.createElement("td");
    var carre = document.createElement("span");
    carre.className = "pastille";
    carre.style.backgroundColor = couleur;
    pastille.appendChild(carre);
    var cellNom = document.createElement("td");
    cellNom.className = "nom";
    cellNom.textContent = nom;
    var cellTexte = document.createElement("td");
    cellTexte.className = "valeur";
    cellTexte.textContent = texte;
    ligne.append(pastille, cellNom, cellTexte);
    ligne.addEventListener("click", function () { choisis(index); });
    document.getElementById("lignes").appendChild(ligne);
    majLiens();
}

function setChaineTotal(texte) {
    document.getElementById("total").textContent = texte;
}

function setChaineAfficherToutesCat(texte) {
    var lien = document.getElementById("plus");
    if (lien)
        lien.textContent = texte;
    majLiens();
}

function setChaineAfficherMoinsDeCat(texte) {
    var lien = document.getElementById("moins");
    if (lien)
        lien.textContent = texte;
    majLiens();
}

// One link: "more" while some rows stay out of the pie, "fewer" once they are all in.
function majLiens() {
    var plus = document.getElementById("plus");
    var moins = document.getElementById("moins");
    if (!plus || !moins)
        return;
    var horsTarte = pointes.some(function (p) { return p[5] === false; });
    plus.hidden = !horsTarte;
    moins.hidden = horsTarte;
}

function afficherToutes() {
    if (correcteur)
        correcteur.afficherToutesLesCategories();
    return false;
}

function cacherRares() {
    if (correcteur)
        correcteur.cacherLesCategoriesRares();
    return false;
}
