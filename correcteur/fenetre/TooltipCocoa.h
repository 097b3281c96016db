#pragma once

// TooltipCocoa: the correction bubble of the corrector window, as the controller sees it (Tooltip).
// It keeps the bubble's lines (sDonneesTT, rewritten in place) and drives the bubble's window
// controller, which lays the bubble out and shows it. The window controller is a toolkit object; it
// is reached through IQuilTooltip, so that this side stays plain C++. Main thread only.

#include "correcteur/fenetre/Tooltip.h"
#include "fondation/ListeT.h"

#include <functional>

class TooltipCocoa;

// One line of the bubble as its window controller draws it.
struct sDonneesTT {
    // Right column: what the detections say.
    UniChaine message;
    // Left column: the correction. With two lines or more it starts with a tab, after the check mark
    // "✓" on the current reading; a single partial line may start with the partial-analysis image
    // (kCaractereImage) and a space.
    UniChaine correction;
    // Codes of the window controller's fonts: 0 black, 1 black bold, 2 red, 3 green bold, 4 red bold.
    int styleCorrection = 0;
    int styleMessage = 0;
    unsigned nbCas = 0;
    // The one tab stop of the correction (points from the left, not indented, no space before); 0
    // for none. Further stops follow at twice and three times it.
    double tabulation = 0;
};

// What the bubble asks of its window controller.
class IQuilTooltip {
public:
    virtual ~IQuilTooltip() = default;

    // The count of identical cases in the messages column (laid out again when it changes).
    virtual void ajusteNbDetectionsMultiples(unsigned nombre) = 0;
    // The text selected in the page; false when none.
    virtual bool selection(UniChaine& texte) const = 0;
    virtual bool isVisible() const = 0;
    // `nombre` rows in both columns; the bubble is kept as the one shown; `crochet` is the row whose
    // disclosure triangle may show open.
    virtual void setNbItems(int nombre, TooltipCocoa* bulle, int crochet) = 0;
    virtual void afficheItem(const sDonneesTT& item, int position) = 0;
    virtual void sizeToFit() = 0;
    // Loads the page (empty: no page) with relative addresses starting at `dossierBase`.
    virtual void chargeHTML(const UniChaine& html, const UniChemin& dossierBase) = 0;
    // Shows the bubble with its top-left corner at a point of the corrector window.
    virtual void showAtPoint(double x, double y) = 0;
    virtual void hide() = 0;
    // A bubble starts or stops using this controller (so that neither outlives the other's pointer).
    virtual void attacheTooltip(TooltipCocoa* /*bulle*/) {}
    virtual void detacheTooltip(TooltipCocoa* /*bulle*/) {}
};

class TooltipCocoa : public Tooltip {
public:
    // The check mark of the current reading, and where the partial-analysis image stands in a text.
    static constexpr char16_t kCrochet = u'\u2713';
    static constexpr char16_t kCaractereImage = u'\uFFFC';
    static constexpr double kTabulation = 16;

    explicit TooltipCocoa(IQuilTooltip* controleur = nullptr);
    ~TooltipCocoa() override;

    // ---- Tooltip
    void AjusteNbDetectionsMultiples(unsigned nombre) override;
    void SelectionneItem(int index) override;
    bool DonneSelection(UniChaine& texte) const override;
    bool EstVisible() const override;
    void RafraichisAffichage() override;
    void MetsItems(const std::vector<DescriptionItemTT>& items) override;
    void ChargeHTML(const UniChaine& html, const UniChaine& dossierBase) override;

    // The window shows the bubble at a point of the corrector window, or hides it.
    void Affiche(double x, double y);
    void Cache();
    // A word link of the page: to the corrector's controller.
    void TraiteLienMot(const UniChaine& mot);
    void MetsTraitementLienMot(std::function<void(const UniChaine&)> traitement) {
        monTraitementLienMot = std::move(traitement);
    }

    IQuilTooltip* DonneControleur() const { return monControleur; }
    // The window controller goes away before the bubble: the bubble then shows nothing.
    void OublieControleur() { monControleur = nullptr; }

    // ---- State, for the window controller and the tests
    int DonneNombreItems() const { return monNombreItems; }
    int DonneIndexCrochet() const { return monIndexCrochet; }
    // The record of line i; null while the slot was never used. Out of the slots: IndexHorsBorne.
    const sDonneesTT* DonneItem(int index) const;
    unsigned long DonneNombreEmplacements() const { return mesItems.Taille(); }
    bool HTMLVientDEtreCharge() const { return monHTMLVientDEtreCharge; }

private:
    sdd::ListeT<sDonneesTT*> mesItems;
    int monIndexCrochet = -1;
    int monNombreItems = 0;
    bool monHTMLVientDEtreCharge = false;
    IQuilTooltip* monControleur;
    std::function<void(const UniChaine&)> monTraitementLienMot;
};
