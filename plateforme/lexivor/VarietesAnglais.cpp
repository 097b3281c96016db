/*
 * Turns a word that its entry assigns to another variety of English into a spelling detection
 * carrying the expected spelling as its correction. SignaleGraphieVariete reads the variety and
 * the equivalent from the entry, fills the detection and hands it to the analysis. The unnamed
 * helpers supply its title, the variety names in its description and the test that decides which
 * setting it is tied to.
 */
#include "lexivor/VarietesAnglais.h"

#include "fondrel/Traduction.h"
#include "lexivor/CacheMots.h"
#include "lexivor/Graphie.h"
#include "lexivor/ReglagesLinguistiques.h"

namespace lexivor::detail {

namespace {

// The variety as the settings' menu names it ("anglais britannique").
UniChaine NomVariete(int variete) {
    switch (variete) {
    case Graphie::kBritannique:
        return _Tr("britannique");
    case Graphie::kCanadien:
        return _Tr("canadien");
    default:
        return _Tr("américain");
    }
}

UniChaine TitreVariete(int variete) {
    switch (variete) {
    case Graphie::kBritannique:
        return _Tr("Graphie britannique", kContexte);
    case Graphie::kCanadien:
        return _Tr("Graphie canadienne", kContexte);
    default:
        return _Tr("Graphie américaine", kContexte);
    }
}

// "organize" for "organise": the Oxford spelling, which a setting of British English accepts.
bool EstFormeOxford(const UniChaine& mot, const UniChaine& equivalent) {
    // Letters are compared position by position, so a pair such as "colour" and "color" is refused
    // before any indexing.
    if (mot.Longueur() != equivalent.Longueur())
        return false;
    bool ecart = false;
    for (long i = 0; i < mot.Longueur(); ++i) {
        if (mot[i] == equivalent[i])
            continue;
        // Only z in the word against s in the equivalent passes, in the same case: "organize" and
        // "organise" differ at index 6 alone. The reverse pair is refused.
        if ((mot[i] != u'z' || equivalent[i] != u's') && (mot[i] != u'Z' || equivalent[i] != u'S'))
            return false;
        ecart = true;
    }
    // Identical words reach this point with no difference found and give false.
    return ecart;
}

} // namespace

bool SignaleGraphieVariete(AnalyseMoteur& analyse, const EntreeMot& entree, int jeton, const UniChaine& mot,
                           int varieteChoisie) {
    if (entree.variete == 0 || entree.equivalent.EstVide())
        return false;
    DonneesDetection d = NouvelleDetection(1, kCategorieOrthographe, jeton);
    d.regle = regles::kGraphieVarieteEN.identifiant;
    d.idRangee = regles::kGraphieVarieteEN.numero;
    d.langue = kAnglais;
    d.variante = true;
    d.texteOriginal = mot;
    d.texteCorrige = entree.equivalent;
    d.aCorrection = true;
    d.bitsIdentite = DetectionMoteur::kIdentiteRegle | DetectionMoteur::kIdentiteTexteJeton;
    d.titre = TitreVariete(entree.variete);
    d.description = sdd::Remplis(
        _Tr("«\u00A0{1}\u00A0» est une graphie de l’anglais {2}\u00A0; en anglais {3}, on écrit "
            "«\u00A0{4}\u00A0».",
            kContexte),
        {mot, NomVariete(entree.variete), NomVariete(varieteChoisie), entree.equivalent});
    d.filtre = Filtre(eFiltreRegles::kOrthographe);
    // With British English chosen, "organize" for "organise" gets the Oxford key, while "color"
    // for "colour" gets the general variety key.
    d.cleReglage = varieteChoisie == Graphie::kBritannique && EstFormeOxford(mot, entree.equivalent)
                       ? clesLing::kOrthographeOxford
                       : clesLing::kVarianteAnglais;
    return analyse.AjouteDetection(std::move(d)) != nullptr;
}

} // namespace lexivor::detail
