#pragma once

// CtrlIllustrations: the illustrated dictionary (type 12, work 11), an ordinary work of the list that
// the picture data feed (lexivor/DonneesVisuelFormatQuillane.h). Without picture data the program's
// creator makes no page, and the list of works has no illustrated dictionary. Not available in
// English.
//
// The works never include this page: the program registers its creator at start
// (EnregistrePagesIllustrationsWikipedia). The page draws natively and has no XML: the controller
// holds the word's illustrations (one thumbnail each) and the view state of the page (screen shown,
// thumbnail and label selected, the sub-image chosen in each thumbnail), which the page view reads and
// sets, and turns it into navigation states and back.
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
    // Thematic tags of the picture data that the thumbnails' menus never offer.
    static constexpr std::uint32_t kTagsExclus[] = {3926, 4086};

    explicit CtrlIllustrations(IFenOuvrages* fenetre);
    ~CtrlIllustrations() override;

    // Whether the picture data are there: without them the works make no illustrated dictionary.
    static bool DonneesPresentes();

    // -1: the display name; otherwise the work's name for that count.
    UniChaine DonneNomOuvrage(int nombre) override;
    // The display name with its trademark mark, for the list of works.
    UniChaine DonneNomOuvrageBalisay(int nombre) override;
    // For the word given, else the current headword; the work's name without either.
    UniChaine DonneTitre(const UniChaine& mot, int forme) override;
    int DonneTypeDictionnaire() override { return kTypeIllustrations; }
    // Not in English, and never without picture data.
    bool EstDisponible() override;
    ImageCommune DonneImage() override;
    // Hands the page to the view whether or not it was marked: the view draws it.
    bool Rafraichis() override;
    // The word's illustrations from the picture data (none without them); the view state is reset.
    void MetsMotResultat(const R* motResultat, const UniChaine& texte) override;
    EtatAbstrait* CreeEtat() override;
    void RetablisEtat(const EtatAbstrait* etat) override;
    // The screen as decimal text, and back (label and thumbnail then 0).
    UniChaine SerialiseOptionsEtat(const EtatAbstrait* etat) override;
    void DeserialiseOptionsEtat(EtatAbstrait* etat, const UniChaine& texte) override;

    // ---- What the page view calls
    // Selects the label when it belongs to a sub-image of its own screen; 0 otherwise.
    void MetsEtiquette(std::uint32_t etiquette);
    // No screen, no thumbnail, every sub-image choice back to 0 (the label stays).
    void ReinitialiseVue();
    // Shows a screen (the number of the entry naming it), no label selected.
    void MetsEcran(std::int32_t ecran);
    // False for the excluded thematic tags.
    bool EstTagPermis(std::uint32_t tag) const;
    // The page icon shipped with the picture data.
    void ChargeIcone();

    // ---- The view state, read and set by the page view
    const std::vector<std::uint32_t>& DonneIllustrations() const { return mesIllustrations; }
    std::int32_t DonneEcran() const { return monEcran; }
    std::uint32_t DonneEtiquette() const { return monEtiquette; }
    std::int32_t DonneVignetteSelectionnee() const { return maVignette; }
    void MetsVignetteSelectionnee(std::int32_t vignette) { maVignette = vignette; }
    const std::vector<std::uint32_t>& DonneSousImagesSelectionnees() const { return mesSousImages; }
    void MetsSousImagesSelectionnees(std::vector<std::uint32_t> selections) { mesSousImages = std::move(selections); }

private:
    std::vector<std::uint32_t> mesTagsExclus; // sorted
    std::vector<std::uint32_t> mesIllustrations;
    std::int32_t monEcran = -1;
    std::uint32_t monEtiquette = 0;
    std::int32_t maVignette = -1;
    std::vector<std::uint32_t> mesSousImages;
};
