#pragma once

// What the page controllers of the dictionaries ask of the application: open a work or the guides,
// show a state, and the settings object. By default the application's Appli; the tests put a
// recorder in its place (CtrlDictionnaires::MetsLiensAppli).

#include "fondation/OptionRecherche.h"
#include "fondrel/UniChaine.h"

#include <cstdint>
#include <vector>

namespace rdico {
class MotPourAjoutDuCorrecteur;
}

class EtatAbstrait;
class InterfaceAnalex_MotResultat;
class Prefs;

class LiensAppliDictionnaires {
public:
    virtual ~LiensAppliDictionnaires() = default;

    // Appli::OuvreDictionnaires without a calling document.
    virtual void OuvreDictionnaires(int ouvrage, const UniChaine& mot, const InterfaceAnalex_MotResultat* motResultat,
                                    const OptionRecherche& options);
    // Appli::OuvreGuides: an article (language low 32 bits, number high 32 bits) and a search text.
    virtual void OuvreGuides(std::uint64_t article, const UniChaine& recherche);
    // Appli::AfficheEtatDictionnaires; the caller keeps its reference.
    virtual void AfficheEtatDictionnaires(EtatAbstrait* etat, bool nePasAfficher);
    // Appli::AfficheMotDicoPerso: a word of the personal dictionaries, by its identifier.
    virtual void AfficheMotDicoPerso(const UniChaine& identificateur);
    // Appli::AfficheAjoutMotDicoPerso: offers to add one word to a personal dictionary.
    virtual void AfficheAjoutMotDicoPerso(const UniChaine& mot);
    // Appli::AfficheAjoutMotsDicoPerso: offers to add these words to a personal dictionary.
    virtual void AfficheAjoutMotsDicoPerso(const std::vector<rdico::MotPourAjoutDuCorrecteur>& mots);
    // The application's settings object; null without an application.
    virtual Prefs* DonnePrefs();
};
