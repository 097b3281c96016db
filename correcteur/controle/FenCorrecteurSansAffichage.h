#pragma once

// FenCorrecteurSansAffichage: a corrector window that shows nothing. It keeps the text and the
// selection the controller gives it, so that the controller's queries answer as with a real window,
// and makes plain records where a window would make its own objects. The corrector without window
// uses it; so can any caller that needs a controller without a screen.

#include "correcteur/fenetre/IFenCorrecteur.h"

#include <string>
#include <string_view>

// IFenCorrecteur is a virtual base: a module window (FenCorrecteur) that draws nothing may take its
// answers from this class and still hold one window interface.
class FenCorrecteurSansAffichage : public virtual IFenCorrecteur {
public:
    // ---- Undo: nothing is kept (the operations are deleted as they come).
    void CommenceGroupeUndo(const UniChaine&) override {}
    void AjouteOperationUndo(OperationUndo* operation) override;
    void TermineGroupeUndo() override {}
    void ApresChargementTexte() override {}
    bool PeutUndo() const override { return false; }
    bool PeutRedo() const override { return false; }
    void VideUndo() override {}

    // ---- Quit
    void MetsOnVaQuitter(bool) override {}
    bool FenetreDoitFermer() override { return true; }
    void RepondsDemandeQuitter(bool) override {}

    // ---- Text (positions outside the text are clamped)
    void AjouteTexte(const UniChaine& texte, int couleur, int position) override;
    void EffaceTexte(int debut, int fin) override;
    void VideEditeur() override;
    void ColoreTexte(int, int, int) override {}
    void RemplaceTexte(int debut, int fin, const UniChaine& texte) override;
    unsigned DonneLongueur() const override { return static_cast<unsigned>(Taille()); }
    UniChaine DonneTexte() const override { return UniChaine(Extrait(0, Taille())); }
    UniChaine DonneSousChaine(int debut, int fin) const override;
    UniChaine DonneTexteSelectionne() const override { return DonneSousChaine(monDebut, maFin); }
    void MetsFocusSurTexte() override {}
    void MetsEditable(bool) override {}

    // ---- Selection and scrolling
    void DonneSelection(int& debut, int& fin) const override;
    void SelectionneTexte(int debut, int fin, bool, bool, bool, int, int, bool) override;
    void DeselectionneTexte() override { monDebut = maFin = 0; }
    void DefileJusqua(int, int, bool) override {}
    void DefileJusquaSelection(bool) override {}

    // ---- Underlines, highlights, separators and margin markers
    Souligne* CreeSouligne(InfoDetect* conteneur, int premier, int dernier) override;
    void AfficheSouligne(Souligne&, int, int) override {}
    void AfficheSoulignePosition(Souligne&, int) override {}
    void EffaceAttributsTemporaires(int, int) override {}
    void InvalideVieuxSoulignes() override {}
    void Surligne(int, int, bool, const Prisme*, const std::uint8_t*, bool) override {}
    void RetireSurlignage(int, int) override {}
    // No separator, marker, bubble nor detailed-analysis window without a screen.
    Separateur* CreeSeparateur() override { return nullptr; }
    void AfficheSeparateur(Separateur*, int) override {}
    void AjouteMarqueur(Marqueur*) override {}
    void SelectionneMarqueurs(const std::vector<Marqueur*>&) override {}
    Empan DonneEmpanCaracteresSelonY(Empan) const override { return {0, 0}; }
    Empan DonneEmpanCaracteresVisibles() const override { return {0, 0}; }
    Empan DonneEmpanVerticalImage(const SelectionEtiquetteMarqueur&) const override { return {0, 0}; }
    Empan DonneEmpanVerticalLigne(int) const override { return {0, 0}; }

    // ---- Bubble and detailed analysis
    Tooltip* CreeTooltip() override { return nullptr; }
    void AfficheTooltip(bool) override {}
    FenAnaDet* CreeFenAnaDet() override { return nullptr; }

    // ---- List of detections
    void RafraichisListeDetections() override {}
    void SelectionneDetectionDansListe(ElementLDD*, bool) override {}
    void DeselectionneDetectionDansListe(ElementLDD*) override {}
    void DonneDetectionsSelectionnees(std::vector<ElementLDD*>&) const override {}
    void CentreSelectionDansListe() override {}
    void InitScrollListe(bool) override {}
    void NavigueDansListe(int) override {}
    bool FocusEstDansListe() const override { return false; }
    void ChangeDeModeDetections(int) override {}
    void CommenceDetectionsMultiples(CorrDetectionsMultiples* traitement) override;

    // ---- Prisms
    void SelectionneLignePrisme(const Prisme*) override {}
    void AffichePrismeRepartition(const Prisme*) override {}
    void AjusteListeDesPrismes() override {}
    void RafraichirArborescencePrisme() override {}
    void RafraichisStatsListePrisme() override {}
    bool FocusEstDansPanneauPrisme() const override { return false; }

    // ---- Window
    void AfficheAuPremierPlan() override {}
    void AfficheTitre(const UniChaine&) override {}
    void AfficheStatsLocales(const UniChaine&) override {}
    void ActiveImpression() override {}
    void DesactiveImpression() override {}
    bool EstVisible() const override { return false; }
    FenAlerte* DonneFenAlerte() override { return nullptr; }
    void PrepareDestructionMalpropre() override {}
    void MetsActifs(std::uint64_t) override {}
    void SimuleClicSurBouton(std::uint64_t) override {}
    void AjusteLargeurBarreEtat() override {}
    void RafraichirAffichage() override {}
    void RafraichisToi() override {}

    // ---- Contextual bar and details panel
    void AfficheBarreQuilOups() override {}
    void AjusteInfosTexteur() override {}
    void AjusteChampsLangue() override {}
    void AjusteBoutonsLangue(bool, int) override {}
    void AjusteBoutonsReglRapide() override {}
    void MetsChoixReglages(unsigned short) override {}
    void MetsReglRapideAlertes() override {}

private:
    // [debut, fin) clamped to the text; fin -1: the end.
    std::pair<std::size_t, std::size_t> Borne(int debut, int fin) const;

    // The text with a gap where the last edit was: a re-read edits a book's view at one place, and the
    // text after it is not moved for each edit. Positions are those of the text without the gap.
    std::size_t Taille() const { return monTampon.size() - (maFinTrou - monDebutTrou); }
    // The gap brought to `position`, with room for at least `place` units.
    void PlaceTrou(std::size_t position, std::size_t place);
    std::u16string Extrait(std::size_t debut, std::size_t fin) const;
    void Insere(std::size_t position, std::u16string_view ajout);

    std::u16string monTampon;
    std::size_t monDebutTrou = 0;
    std::size_t maFinTrou = 0;
    int monDebut = 0;
    int maFin = 0;
};
