#include "dictionnaires/fenetre/pages/ChLexDataSource.h"

#include "dictionnaires/controle/CtrlChampLexical.h"
#include "dictionnaires/fenetre/pages/ChampLexicalViewController.h"
#include "fondation/StJetonCompteur.h"
#include "fondation/TaillesControle.h"
#include "fondation/TexteAttribueFormate.h"
#include "fondation/qt/DOutlineView.h"
#include "lexivor/ResultatsChLex.h"
#include "vitrane/noyau/TexteAttribue.h"

#include <cmath>
#include <cstdint>

namespace {

template <class T> std::int64_t AdresseChLex(const T* objet) {
    return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(objet));
}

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
    std::optional<DictionnaireDOV> Charge(const LigneDOV& ligne) const {
        const EntreeChLex* entree = DonneEntreeChLex(&ligne);
        if (!entree)
            return std::nullopt;
        UniChaine mot, categorie;
        float force = 0;
        monCtrl->DonneAttributsMot(*entree, mot, categorie, force);
        return DictionnaireDOV{{kClefPremiereDOV, mot}, {kClefForceDOV, static_cast<double>(force)}, {kClefCategChLex, categorie}};
    }
    CtrlChampLexical* monCtrl;
};

// The default paragraph style, cut at the tail.
AttributsTexte AttributsTitreChLex(PoliceTexte police) {
    AttributsTexte a;
    a.police = police;
    StyleParagraphe p;
    p.coupure = StyleParagraphe::kTronqueFin;
    a.paragraphe = p;
    return a;
}

TexteAttribue TitreSensChLex(const UniChaineFormatee& libelle) {
    // The label's emphasis kept, in the system font at the system size, 1.08 times larger.
    TexteAttribue titre = TexteAttribueDepuisFormatee(libelle, AttributsTexte());
    titre.ChangePolice(UniChaine(), kTaillePoliceSystemeNormale);
    titre.MultiplieTailles(1.08, kTaillePoliceSystemeNormale);
    AttributsTexte paragraphe = AttributsTitreChLex(PoliceTexte());
    paragraphe.police.reset();
    titre.AjouteAttributs(0, titre.Longueur(), paragraphe);
    return titre;
}

// Sort context: the descriptors as CompareMots kinds and orders.
struct CriteresTriChLex {
    std::vector<std::pair<int, int>> criteres;
};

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
    const bool plusieursSens = tousLesSens.size() >= 2;
    PoliceTexte grasse{UniChaine(), kTaillePoliceSystemePetite, PoliceTexte::kGraisseGrasse};
    const AttributsTexte attributsCategorie = AttributsTitreChLex(grasse);
    LigneDOV::Enfants hautNiveau;
    for (const SensChLex& sens : tousLesSens) {
        const UniChaineFormatee libelle = ctrl.DonneTitreSens(sens);
        const bool avecLigneSens = plusieursSens && !libelle.EstVide();
        const auto& categories = sens.DonneCategories();
        LigneDOV::Enfants lignesCategories;
        for (const CategorieChLex& categorie : categories) {
            const auto& entrees = categorie.DonneEntrees();
            LigneDOV::Enfants mots;
            mots.reserve(entrees.size());
            for (const EntreeChLex& entree : entrees) {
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
            const bool tronque = entrees.size() >= 2 || categories.size() >= 2 || tousLesSens.size() >= 2;
            lignesCategories.push_back(LigneDOV::ligneDOVAvecDic(
                DictionnaireDOV{{kClefTitreSansCardinalitayDOV,
                                 TexteAttribue(ctrl.DonneNomCategorie(categorie), attributsCategorie)}},
                std::move(mots), tronque));
        }
        if (avecLigneSens) {
            auto ligneSens = LigneDOV::ligneDOVAvecDic(
                DictionnaireDOV{{kClefTitreSansCardinalitayDOV, TitreSensChLex(libelle)}, {kClefEstSensChLex, true}},
                std::move(lignesCategories));
            ligneSens->setCardinalitayEstSommeDeMesEnfants(true);
            ligneSens->setTrieEnfants(false);
            hautNiveau.push_back(std::move(ligneSens));
        } else {
            // A sense without a row of its own adds its categories at the top level, after those
            // gathered so far.
            for (auto& ligne : lignesCategories)
                hautNiveau.push_back(std::move(ligne));
        }
    }
    std::shared_ptr<LigneDOV> racine(LigneDOV::ligneDOVAvecDic(DictionnaireDOV(), std::move(hautNiveau)));
    if (plusieursSens)
        racine->setTrieEnfants(false);
    racine->setLazyHelper(std::make_shared<ChargeurChLex>(ctrl));
    return racine;
}

// ---- Data source ----------------------------------------------------------------------------------

ChLexDataSource::ChLexDataSource(ChampLexicalViewController* page) : maPage(page) {}

ValeurDOV ChLexDataSource::objectValueForTableColumn(IOutlineViewDOV* vue, ClefDOV colonne, LigneDOV& ligne) {
    if (donneesDesuetes())
        return ValeurDOV();
    return DOutlineViewDataSource::objectValueForTableColumn(vue, colonne, ligne);
}

void ChLexDataSource::MetsTitreColonne(int colonne, const QString& titre) {
    if (colonne < 0)
        return;
    if (mesTitres.size() <= static_cast<std::size_t>(colonne))
        mesTitres.resize(static_cast<std::size_t>(colonne) + 1);
    mesTitres[static_cast<std::size_t>(colonne)] = titre;
    emit headerDataChanged(Qt::Horizontal, colonne, colonne);
}

QVariant ChLexDataSource::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        static_cast<std::size_t>(section) < mesTitres.size() && !mesTitres[static_cast<std::size_t>(section)].isNull())
        return mesTitres[static_cast<std::size_t>(section)];
    return DOutlineViewDataSource::headerData(section, orientation, role);
}

void ChLexDataSource::outlineViewSortDescriptorsDidChange(DOutlineView& vue, const std::vector<DescripteurTri>&) {
    LigneDOV* selection = nullptr;
    {
        const std::unique_ptr<StJetonCompteur> jeton = vue.creeJetonReloadData();
        if (vue.sortDescriptors().empty() || !donneRacine())
            return;
        CriteresTriChLex criteres;
        for (const DescripteurTri& d : vue.sortDescriptors()) {
            const std::u16string_view clef = d.DonneClef().Vue();
            const int genre = clef == u"Premiere" ? CtrlChampLexical::kCompareMot
                              : clef == u"Categ"  ? CtrlChampLexical::kCompareCategorie
                                                  : CtrlChampLexical::kCompareForce;
            criteres.criteres.emplace_back(genre, d.EstAscendant() ? 1 : CtrlChampLexical::kOrdreDescendant);
        }
        donneRacine()->sortUsingFunction(&CompareLignesChLex, &criteres);
        selection = vue.donneItemSelectionne();
    }
    vue.remetsSelection(selection);
}

// ---- Delegate -------------------------------------------------------------------------------------

ChLexDelegate::ChLexDelegate(ChampLexicalViewController* page) : maPage(page) {}

std::optional<double> ChLexDelegate::outlineViewHeightOfRowByItem(DOutlineView&, LigneDOV& item) {
    const auto* estSens = std::get_if<bool>(item.DonneValeurSansCharger(kClefEstSensChLex));
    const double facteur = estSens && *estSens ? kFacteurHauteurSens : 1.0;
    return std::round(maHauteurLigne * facteur * DonneTextSizeMultiplier());
}

void ChLexDelegate::doubleCliqueLigne(DOutlineView&) {
    if (maPage)
        maPage->doubleCliqueLigne(maPage->altAuDernierClic());
}

QMenu* ChLexDelegate::outlineViewMenuForTableColumn(DOutlineView& vue, int colonne, LigneDOV* item) {
    if (!maPage)
        return DOutlineViewDelegate::outlineViewMenuForTableColumn(vue, colonne, item);
    return maPage->menuPourItem(item);
}
