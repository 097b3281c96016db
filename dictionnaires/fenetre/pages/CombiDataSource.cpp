/*
 * Turns a controller's combinations into outline rows, and links the outline's sorting, selection,
 * menus and drawing to the page and its controller. Each row carries the address of its entry, not
 * a copy, so the entries must stay alive and in place as long as the rows are used. Text and
 * strength are fetched by a shared loader when first needed; sorting compares the entries
 * themselves. When the data is marked stale, neither values nor cells are read from the rows.
 */
#include "dictionnaires/fenetre/pages/CombiDataSource.h"

#include "dictionnaires/controle/CtrlCombinatoire.h"
#include "dictionnaires/fenetre/pages/CooccurrencesViewController.h"
#include "dictionnaires/fenetre/pages/OutlineSensCategories.h"
#include "fondation/StJetonCompteur.h"
#include "fondation/qt/DOutlineView.h"
#include "fondation/qt/PolicesQt.h"

#include <QFontMetricsF>

#include <cstdint>

namespace {

// Loads a data row's text and strength from the controller, once.
class ChargeurCombi : public LazyLigneDOV {
public:
    // Keeps a plain pointer: the controller must outlive the rows that share this loader. With a
    // null controller nothing is loaded.
    explicit ChargeurCombi(const CtrlCombinatoire* ctrl) : monCtrl(ctrl) {}
    std::optional<DictionnaireDOV> chargeValeursAvecLigneDOV(LigneDOV& ligne) override {
        const EntreeCombi* entree = DonneEntreeCombi(ligne);
        if (!entree || !monCtrl)
            return std::nullopt;
        UniChaine texte;
        float force = 0;
        monCtrl->DonneForceCombi(*entree, texte, force);
        return DictionnaireDOV{{kClefPremiereDOV, std::move(texte)}, {kClefForceDOV, static_cast<double>(force)}};
    }
    std::optional<DictionnaireDOV> chargeDonneesFiltresAvecLigneDOV(LigneDOV&) override { return std::nullopt; }

private:
    const CtrlCombinatoire* monCtrl;
};

// Passed to the sort through a void pointer. It lives on the stack of
// outlineViewSortDescriptorsDidChange, so it is valid only during that sort.
struct ContexteTriCombi {
    CtrlCombinatoire* ctrl;
    int colonne;
    int ordre;
};

int CompareLignesCombiTri(const LigneDOV& a, const LigneDOV& b, void* contexte) {
    const auto* c = static_cast<const ContexteTriCombi*>(contexte);
    return CompareLignesCombi(a, b, *c->ctrl, c->colonne, c->ordre);
}

} // namespace

const EntreeCombi* DonneEntreeCombi(const LigneDOV& ligne) {
    // Read without loading, because the loader itself calls this function to find its entry. A row
    // without this key gives null, which callers have to test.
    const auto* adresse = std::get_if<std::int64_t>(ligne.DonneValeurSansCharger(kClefCombiAfficheeDOV));
    return adresse ? reinterpret_cast<const EntreeCombi*>(static_cast<std::intptr_t>(*adresse)) : nullptr;
}

// Calls itself for sub-entries, which become child rows sharing the same loader. `tronque` counts
// only for a row with children and is not passed down to them.
std::unique_ptr<LigneDOV> CreeLigneCombi(const EntreeCombi& entree, const CtrlCombinatoire& ctrl, bool tronque,
                                         const std::shared_ptr<LazyLigneDOV>& chargeur) {
    // The degree and the state are read now, while text and strength hold a placeholder until the
    // loader fills them, so building a long list does not ask the controller for every text.
    DictionnaireDOV dic{
        {kClefCombiAfficheeDOV, static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(&entree))},
        {kClefPremiereDOV, ValeurNonChargee()},
        {kClefForceDOV, ValeurNonChargee()},
        {kClefValeurDOV, static_cast<std::int64_t>(ctrl.DonneDegreCombi(entree))},
        {kClefDegreDOV, static_cast<std::int64_t>(ctrl.DonneEtatCombi(entree))},
    };
    std::unique_ptr<LigneDOV> ligne;
    if (entree.DonneSousEntrees().empty()) {
        ligne = LigneDOV::ligneDOVAvecDic(std::move(dic));
    } else {
        LigneDOV::Enfants sousEntrees;
        for (const EntreeCombi& sous : entree.DonneSousEntrees())
            sousEntrees.push_back(CreeLigneCombi(sous, ctrl, false, chargeur));
        ligne = LigneDOV::ligneDOVAvecDic(std::move(dic), std::move(sousEntrees), tronque);
    }
    // Children start folded away, and a parent row stays selectable because it stands for a
    // combination of its own.
    ligne->setOuvreParDefaut(false);
    ligne->setPermetSelMemeSiParent(true);
    ligne->setLazyHelper(chargeur);
    return ligne;
}

std::shared_ptr<LazyLigneDOV> CreeChargeurCombi(const CtrlCombinatoire* ctrl) {
    return std::make_shared<ChargeurCombi>(ctrl);
}

// A row without an entry compares equal to any other. The controller's result is reduced to its
// sign: -7 becomes -1.
int CompareLignesCombi(const LigneDOV& a, const LigneDOV& b, CtrlCombinatoire& ctrl, int colonne, int ordre) {
    const EntreeCombi* ea = DonneEntreeCombi(a);
    const EntreeCombi* eb = DonneEntreeCombi(b);
    if (!ea || !eb)
        return 0;
    const int c = CtrlCombinatoire::CompareCombis(ctrl, *ea, *eb, colonne, ordre);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// ---- CombiDataSource -----------------------------------------------------------------------------

ValeurDOV CombiDataSource::objectValueForTableColumn(IOutlineViewDOV* vue, ClefDOV colonne, LigneDOV& ligne) {
    // Stale rows may point to entries that no longer exist, so the value is left empty before any
    // loading can start.
    if (donneesDesuetes())
        return ValeurDOV();
    // The row's loader asks the controller for an entry's text and strength on first need.
    return DOutlineViewDataSource::objectValueForTableColumn(vue, colonne, ligne);
}

// Only the first descriptor counts: the first column's key sorts by that column, any other key by
// strength. The token holds the reload until the inner block ends; the selection is put back after
// it, on the reordered rows. Sorting moves the row objects without remaking them, so the pointer
// kept from inside the block still holds.
void CombiDataSource::outlineViewSortDescriptorsDidChange(DOutlineView& vue, const std::vector<DescripteurTri>&) {
    LigneDOV* selection = nullptr;
    {
        const std::unique_ptr<StJetonCompteur> jeton = vue.creeJetonReloadData();
        CtrlCombinatoire* ctrl = monTab ? monTab->controleur() : nullptr;
        if (vue.sortDescriptors().empty() || !donneRacine() || !ctrl)
            return;
        const DescripteurTri& premier = vue.sortDescriptors().front();
        ContexteTriCombi contexte{ctrl,
                                  premier.DonneClef() == kClefPremiereDOV.DonneNom() ? CtrlCombinatoire::kColonnePremiere
                                                                                    : CtrlCombinatoire::kColonneForce,
                                  premier.EstAscendant() ? CtrlCombinatoire::kOrdreAscendant
                                                         : CtrlCombinatoire::kOrdreDescendant};
        donneRacine()->sortUsingFunction(&CompareLignesCombiTri, &contexte);
        selection = vue.donneItemSelectionne();
    }
    if (selection)
        vue.remetsSelection(selection);
}

// ---- CombiDelegate -------------------------------------------------------------------------------

void CombiDelegate::outlineViewSelectionDidChange(DOutlineView&) {
    if (monTab)
        monTab->selectionAChange();
}

void CombiDelegate::doubleCliqueLigne(DOutlineView&) {
    if (monTab)
        monTab->doubleCliqueLigne();
}

QMenu* CombiDelegate::outlineViewMenuForTableColumn(DOutlineView& vue, int colonne, LigneDOV* item) {
    return monTab ? monTab->menuPourItem(item) : DOutlineViewDelegate::outlineViewMenuForTableColumn(vue, colonne, item);
}

std::optional<double> CombiDelegate::outlineViewHeightOfRowByItem(DOutlineView& vue, LigneDOV& item) {
    // The line height is taken unscaled, from the default font if one is set, else from the
    // view's; the text size multiplier is passed separately.
    const double base = DonneFonteDefaut() ? QFontMetricsF(VersQFont(*DonneFonteDefaut())).lineSpacing()
                                           : QFontMetricsF(vue.font()).lineSpacing();
    return HauteurRangeeOutline(base, item, DonneTextSizeMultiplier());
}

void CombiDelegate::outlineViewWillDisplayCell(DOutlineView& vue, CelluleDOV& cellule, ClefDOV colonne, LigneDOV& item) {
    // Returning before the base class leaves the cell empty and keeps drawing from touching the
    // row's entry.
    if (vue.dataSource() && vue.dataSource()->donneesDesuetes()) {
        cellule.aUneValeur = false;
        return;
    }
    DOutlineViewDelegate::outlineViewWillDisplayCell(vue, cellule, colonne, item);
}
