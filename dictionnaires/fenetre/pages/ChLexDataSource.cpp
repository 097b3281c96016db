/*
 * Turns the controller's lexical-field results into outline rows, sorts them, and passes the
 * outline's events on to the page. ConstruisRacineChLex stores in each word row the addresses of
 * its sense and entry. The loader, the comparison and the page's own code get back to the results
 * through those addresses. Texts are fetched from the controller only when a row needs them, so
 * both the controller and its results must outlive the rows. The data source and the delegate each
 * hold a plain pointer to the page.
 */
#include "dictionnaires/fenetre/pages/ChLexDataSource.h"

#include "dictionnaires/controle/CtrlChampLexical.h"
#include "dictionnaires/fenetre/pages/ChampLexicalViewController.h"
#include "fondation/StJetonCompteur.h"
#include "dictionnaires/fenetre/pages/OutlineSensCategories.h"
#include "fondrel/qt/ConversionsQt.h"
#include "fondation/qt/DOutlineView.h"
#include "fondation/qt/PolicesQt.h"
#include "lexivor/ResultatsChLex.h"
#include "vitrane/noyau/TexteAttribue.h"

#include <QFontMetricsF>

#include <cmath>
#include <cstdint>

namespace {

// Row values have no pointer kind, so an address travels as a 64-bit integer. The row does not own
// what it points to.
template <class T> std::int64_t AdresseChLex(const T* objet) {
    return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(objet));
}

// The integer carries no type: T must be the type whose address was stored under this key. A
// missing value, or one that is not an integer, gives null, because get_if accepts a null pointer.
template <class T> const T* PointeurChLex(const LigneDOV* ligne, ClefDOV clef) {
    if (!ligne)
        return nullptr;
    const auto* valeur = std::get_if<std::int64_t>(ligne->DonneValeurSansCharger(clef));
    return valeur ? reinterpret_cast<const T*>(static_cast<std::intptr_t>(*valeur)) : nullptr;
}

// The word, strength and category of a word row, asked of the controller when first shown.
class ChargeurChLex : public LazyLigneDOV {
public:
    explicit ChargeurChLex(CtrlChampLexical& ctrl) : monCtrl(&ctrl) {}
    std::optional<DictionnaireDOV> chargeValeursAvecLigneDOV(LigneDOV& ligne) override { return Charge(ligne); }
    std::optional<DictionnaireDOV> chargeDonneesFiltresAvecLigneDOV(LigneDOV& ligne) override { return Charge(ligne); }

private:
    // Both loading hooks end here, so values for display and values for filtering come out the
    // same. A row without an entry, such as a category, has nothing to load.
    std::optional<DictionnaireDOV> Charge(const LigneDOV& ligne) const {
        const EntreeChLex* entree = DonneEntreeChLex(&ligne);
        if (!entree)
            return std::nullopt;
        UniChaine mot, categorie;
        float force = 0;
        monCtrl->DonneAttributsMot(*entree, mot, categorie, force);
        // These are the three keys ConstruisRacineChLex leaves as ValeurNonChargee; a key deferred
        // there must be supplied here. The strength is widened so that it is stored as a double.
        return DictionnaireDOV{{kClefPremiereDOV, mot}, {kClefForceDOV, static_cast<double>(force)}, {kClefCategChLex, categorie}};
    }
    CtrlChampLexical* monCtrl;
};

// Sort context: the descriptors as CompareMots kinds and orders.
struct CriteresTriChLex {
    std::vector<std::pair<int, int>> criteres;
};

// Compares the entries behind the rows, not the row values, so sorting needs no word text to be
// loaded. The first criterion that tells two words apart decides; later ones only break ties. Rows
// without an entry count as equal.
int CompareLignesChLex(const LigneDOV& a, const LigneDOV& b, void* contexte) {
    const EntreeChLex* ea = DonneEntreeChLex(&a);
    const EntreeChLex* eb = DonneEntreeChLex(&b);
    if (!ea || !eb)
        return 0;
    for (const auto& [genre, ordre] : static_cast<const CriteresTriChLex*>(contexte)->criteres)
        if (const int r = CtrlChampLexical::CompareMots(*ea, *eb, genre, ordre); r != 0)
            return r;
    return 0;
}

} // namespace

const EntreeChLex* DonneEntreeChLex(const LigneDOV* ligne) { return PointeurChLex<EntreeChLex>(ligne, kClefEntreeChLex); }

const SensChLex* DonneSensChLex(const LigneDOV* ligne) { return PointeurChLex<SensChLex>(ligne, kClefSensChLex); }

std::shared_ptr<LigneDOV> ConstruisRacineChLex(const ResultatsChLex& resultats, CtrlChampLexical& ctrl) {
    const std::vector<SensChLex>& tousLesSens = resultats.DonneSens();
    // One loader, set on the root below, serves the word rows of all the categories.
    const auto chargeur = std::make_shared<ChargeurChLex>(ctrl);
    LignesHautOutline haut(tousLesSens.size());
    // The loops must go by reference: the addresses of sens and entree are stored in the rows, and
    // those of a copy would dangle after the iteration.
    for (const SensChLex& sens : tousLesSens) {
        const auto& categories = sens.DonneCategories();
        LigneDOV::Enfants lignesCategories;
        for (const CategorieChLex& categorie : categories) {
            const auto& entrees = categorie.DonneEntrees();
            LigneDOV::Enfants mots;
            mots.reserve(entrees.size());
            for (const EntreeChLex& entree : entrees) {
                // The word, its strength and its category wait for the row's first display.
                auto mot = LigneDOV::ligneDOVAvecDic(DictionnaireDOV{
                    {kClefSensChLex, AdresseChLex(&sens)},
                    {kClefEntreeChLex, AdresseChLex(&entree)},
                    {kClefPremiereDOV, ValeurNonChargee()},
                    {kClefForceDOV, ValeurNonChargee()},
                    {kClefCategChLex, ValeurNonChargee()},
                    {kClefValeurDOV, static_cast<std::int64_t>(ctrl.DonneValeur(entree))},
                    {kClefDegreDOV, static_cast<std::int64_t>(ctrl.DonneDegre(entree))}});
                mot->setPermetSelMemeSiParent(true);
                mot->setOuvreParDefaut(false);
                mots.push_back(std::move(mot));
            }
            const bool tronque = CategorieTronquableOutline(tousLesSens.size(), categories.size(), entrees.size());
            lignesCategories.push_back(LigneDOV::ligneDOVAvecDic(
                DictionnaireDOV{{kClefTitreSansCardinalitayDOV, TitreCategorieOutline(ctrl.DonneNomCategorie(categorie))}},
                std::move(mots), tronque));
        }
        // With a single sense the text passed is empty even if a label exists. With two or more, a
        // sense whose label is empty gets the same treatment.
        const UniChaineFormatee libelle = ctrl.DonneTitreSens(sens);
        haut.AjouteSens(tousLesSens.size() >= 2 && !libelle.EstVide() ? TitreSensOutline(libelle) : TexteAttribue(),
                        std::move(lignesCategories));
    }
    std::shared_ptr<LigneDOV> racine = haut.CreeRacine();
    racine->setLazyHelper(chargeur);
    return racine;
}

// ---- Data source ----------------------------------------------------------------------------------

ChLexDataSource::ChLexDataSource(ChampLexicalViewController* page) : maPage(page) {}

ValeurDOV ChLexDataSource::objectValueForTableColumn(IOutlineViewDOV* vue, ClefDOV colonne, LigneDOV& ligne) {
    // Stale rows may still hold addresses into results that are gone, so the answer comes before
    // the base class can read the row or have it loaded.
    if (donneesDesuetes())
        return ValeurDOV();
    return DOutlineViewDataSource::objectValueForTableColumn(vue, colonne, ligne);
}

void ChLexDataSource::outlineViewSortDescriptorsDidChange(DOutlineView& vue, const std::vector<DescripteurTri>&) {
    LigneDOV* selection = nullptr;
    {
        // The token lives only in this block: it is released before the selection is put back
        // below. An early return leaves the order and the selection alone.
        const std::unique_ptr<StJetonCompteur> jeton = vue.creeJetonReloadData();
        if (vue.sortDescriptors().empty() || !donneRacine())
            return;
        CriteresTriChLex criteres;
        for (const DescripteurTri& d : vue.sortDescriptors()) {
            const std::u16string_view clef = d.DonneClef().Vue();
            const int genre = clef == u"Premiere" ? CtrlChampLexical::kCompareMot
                              : clef == u"Categ"  ? CtrlChampLexical::kCompareCategorie
                                                  : CtrlChampLexical::kCompareForce;
            // The descriptors keep their order, the first being the main criterion. For example,
            // "Categ" ascending then "Premiere" descending sorts by category, and by word in
            // reverse within one category.
            criteres.criteres.emplace_back(genre, d.EstAscendant() ? 1 : CtrlChampLexical::kOrdreDescendant);
        }
        // The context travels as an untyped pointer that CompareLignesChLex casts back to
        // CriteresTriChLex, so the two must change together.
        donneRacine()->sortUsingFunction(&CompareLignesChLex, &criteres);
        selection = vue.donneItemSelectionne();
    }
    vue.remetsSelection(selection);
}

// ---- Delegate -------------------------------------------------------------------------------------

ChLexDelegate::ChLexDelegate(ChampLexicalViewController* page) : maPage(page) {}

std::optional<double> ChLexDelegate::outlineViewHeightOfRowByItem(DOutlineView& vue, LigneDOV& item) {
    // The base height is one line of the default font, or of the view's own font when no default
    // is set.
    const double base = DonneFonteDefaut() ? QFontMetricsF(VersQFont(*DonneFonteDefaut())).lineSpacing()
                                           : QFontMetricsF(vue.font()).lineSpacing();
    return HauteurRangeeOutline(base, item, DonneTextSizeMultiplier());
}

void ChLexDelegate::outlineViewSelectionDidChange(DOutlineView&) {
    // The page pointer may be null, for instance after setMonTab(nullptr); events are then
    // dropped.
    if (maPage)
        maPage->selectionAChange();
}

void ChLexDelegate::doubleCliqueLigne(DOutlineView& vue) {
    if (maPage)
        maPage->doubleCliqueLigne(vue.DonneModificateursClic() & Qt::AltModifier);
}

QMenu* ChLexDelegate::outlineViewMenuForTableColumn(DOutlineView& vue, int colonne, LigneDOV* item) {
    // Without a page the base class decides on the menu.
    if (!maPage)
        return DOutlineViewDelegate::outlineViewMenuForTableColumn(vue, colonne, item);
    return maPage->menuPourItem(item);
}
