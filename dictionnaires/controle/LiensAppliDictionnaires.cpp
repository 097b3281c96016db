/*
 * Passes the page controllers' requests on to the running application object, fetched anew at each
 * call. When there is none, an action does nothing and the settings come back null, so callers
 * must be ready for both.
 */
#include "dictionnaires/controle/LiensAppliDictionnaires.h"

#include "application/Appli.h"

void LiensAppliDictionnaires::OuvreDictionnaires(int ouvrage, const UniChaine& mot,
                                                 const InterfaceAnalex_MotResultat* motResultat,
                                                 const OptionRecherche& options) {
    if (Appli* appli = Appli::DonneAppli()) {
        // The application takes the options by pointer; a local copy keeps the caller's own out of
        // reach and lives only until this call returns, so the pointer must not be kept. The
        // language is passed a second time, from the same copy.
        OptionRecherche copie = options;
        appli->OuvreDictionnaires(ouvrage, mot, nullptr, motResultat, &copie, false, copie.langue);
    }
}

void LiensAppliDictionnaires::OuvreGuides(std::uint64_t article, const UniChaine& recherche) {
    if (Appli* appli = Appli::DonneAppli())
        appli->OuvreGuides(article, recherche);
}

void LiensAppliDictionnaires::AfficheEtatDictionnaires(EtatAbstrait* etat, bool nePasAfficher) {
    if (Appli* appli = Appli::DonneAppli())
        appli->AfficheEtatDictionnaires(etat, nePasAfficher);
}

void LiensAppliDictionnaires::AfficheMotDicoPerso(const UniChaine& identificateur) {
    if (Appli* appli = Appli::DonneAppli())
        appli->AfficheMotDicoPerso(identificateur);
}

void LiensAppliDictionnaires::AfficheAjoutMotDicoPerso(const UniChaine& mot) {
    if (Appli* appli = Appli::DonneAppli())
        appli->AfficheAjoutMotDicoPerso(mot);
}

void LiensAppliDictionnaires::AfficheAjoutMotsDicoPerso(const std::vector<rdico::MotPourAjoutDuCorrecteur>& mots) {
    if (Appli* appli = Appli::DonneAppli())
        appli->AfficheAjoutMotsDicoPerso(mots);
}

Prefs* LiensAppliDictionnaires::DonnePrefs() {
    const Appli* appli = Appli::DonneAppli();
    return appli ? appli->DonnePrefs() : nullptr;
}
