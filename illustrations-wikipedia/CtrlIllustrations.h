#pragma once

// CtrlIllustrations: the illustrated dictionary (type 12, work 11), an ordinary work of the list that
// the picture data feed (lexivor/DonneesVisuelFormatQuillane.h). None is installed: the program's
// creator then makes no page, and the list of works has no illustrated dictionary. Not available in
// English.
//
// The works never include this page: the program registers its creator at start
// (EnregistrePagesIllustrationsWikipedia). The screens, thumbnails and labels come with the picture
// data; the page draws natively and has no XML.
//
// Main thread only.

#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "fondation/EtatAbstrait.h"

#include <cstdint>
#include <vector>

// The navigation state of the illustrated dictionary: the screen shown (-1: the thumbnails), the
// thumbnail and label selected, the sub-image chosen in each thumbnail, the word's number in the
// picture data (-1: none). Only the base keys are saved; the page's part travels as its options text.
class EtatIllustrations : public EtatAbstrait {
public:
    EtatIllustrations() = default;
    EtatIllustrations(const EtatIllustrations&) = default;

    // Same base state and word; then the same screen, and when a screen is shown the same thumbnail
    // and label. The sub-images are not compared.
    bool EstEquivalent(const EtatAbstrait& autre) const override;

    std::int32_t monEcran = -1;
    std::int32_t maVignette = -1;
    std::uint32_t monEtiquette = 0;
    std::vector<std::uint32_t> mesSousImages;
    std::int32_t monIdentifiantMot = -1;
};

class CtrlIllustrations : public CtrlDictionnaires {
public:
    explicit CtrlIllustrations(IFenOuvrages* fenetre);
    ~CtrlIllustrations() override;

    // Whether the picture data are there: without them the works make no illustrated dictionary.
    static bool DonneesPresentes();

    UniChaine DonneNomOuvrage(int nombre) override;
    UniChaine DonneTitre(const UniChaine& mot, int forme) override;
    int DonneTypeDictionnaire() override { return kTypeIllustrations; }
    // Not in English, and never without picture data.
    bool EstDisponible() override;
    // The illustrations of the word: none without picture data.
    void MetsMotResultat(const R* motResultat, const UniChaine& texte) override;
    bool Rafraichis() override;
    EtatAbstrait* CreeEtat() override;
    void RetablisEtat(const EtatAbstrait* etat) override;
    // The screen as decimal text, and back (label and thumbnail then 0).
    UniChaine SerialiseOptionsEtat(const EtatAbstrait* etat) override;
    void DeserialiseOptionsEtat(EtatAbstrait* etat, const UniChaine& texte) override;

private:
    std::vector<std::uint32_t> mesIllustrations;
    std::int32_t monEcran = -1;
    std::uint32_t monEtiquette = 0;
    std::int32_t maVignette = -1;
    std::vector<std::uint32_t> mesSousImages;
};
