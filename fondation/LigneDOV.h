#pragma once

// LigneDOV: a row of the generic outline view (DOutlineView). A row is a small dictionary of cell
// values and display attributes with an optional list of child rows. Besides the tree it keeps:
//  - the children that the current filter lets through (the very list of children, without any
//    copy, while no filter is active);
//  - its open, closed or truncated state;
//  - a truncation row that stands for the children hidden when a long list is cut to five.
//
// States (monEtat):
//   0 closed
//   1 open and truncated: the first five children and the truncation row
//   2 open, every child shown (and the truncation row last, when the row can truncate)
//   3 opened by the filter because matching rows lie below it; shown like 1
//
// A row owns its children, its truncation row and shares its lazy loader. Parents are plain
// pointers: dropping the root drops the whole tree. Rows are neither copied nor moved (children
// point at them). Main thread only.
//
// Callers keep indices below nbDEnfants() (or nbDEnfantsSansFiltre()); out-of-range indices answer
// null rather than fail.

#include "fondation/ClefDOV.h"
#include "fondation/FiltreCombi.h"
#include "vitrane/noyau/TexteAttribue.h"
#include "fondrel/UniChaine.h"

#include <boost/property_tree/ptree_fwd.hpp>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

class DescripteurTri;
class IDataSourceDOV;
class IOutlineViewDOV;
class LigneDOV;

// ---- Values --------------------------------------------------------------------------------------

// A value that the lazy loader has not loaded yet.
struct ValeurNonChargee {
    friend bool operator==(const ValeurNonChargee&, const ValeurNonChargee&) { return true; }
};

// A cell value or display attribute. std::monostate means "no value": data sources answer it, rows
// never store it.
using ValeurDOV = std::variant<std::monostate, ValeurNonChargee, bool, std::int64_t, double, UniChaine,
                               TexteAttribue, PoliceTexte, CouleurRVBA>;

// The text that filters and searches look at: the text of a string or of an attributed string;
// null for any other value.
const UniChaine* DonneTexteValeurDOV(const ValeurDOV* valeur);
// A number (bool, integer, real truncated) as an integer; 0 for anything else or no value.
std::int64_t DonneEntierValeurDOV(const ValeurDOV* valeur);

// The values of a row, by key. Rows hold a handful of keys: the first four entries sit in the
// dictionary itself, so that a pass over many rows finds the values it tests in the rows' own
// memory rather than one more allocation away.
class DictionnaireDOV {
public:
    DictionnaireDOV() = default;
    DictionnaireDOV(std::initializer_list<std::pair<ClefDOV, ValeurDOV>> entrees);

    const ValeurDOV* Cherche(ClefDOV clef) const;
    ValeurDOV* Cherche(ClefDOV clef);
    // Replaces the value of an existing key.
    void Mets(ClefDOV clef, ValeurDOV valeur);
    bool Retire(ClefDOV clef);
    // Entries of `ajout` replace those with the same key.
    void Fusionne(DictionnaireDOV ajout);

    std::size_t Taille() const { return monNombreEnLigne + mesEntreesEnPlus.size(); }
    bool EstVide() const { return Taille() == 0; }
    ClefDOV DonneClef(std::size_t i) const {
        return ClefDOV(ClefDOV::ParNumero(),
                       i < kEnLigne ? mesClefsEnLigne[i] : mesEntreesEnPlus[i - kEnLigne].first);
    }
    const ValeurDOV& DonneValeur(std::size_t i) const {
        return i < kEnLigne ? mesValeursEnLigne[i] : mesEntreesEnPlus[i - kEnLigne].second;
    }
    // Ask the processor to fetch the entries, then the text of a key, ahead of a pass over many rows.
    void Precharge() const;
    void PrechargeTexte(ClefDOV clef) const;

private:
    static constexpr std::size_t kEnLigne = 4;

    ValeurDOV& Valeur(std::size_t i) {
        return i < kEnLigne ? mesValeursEnLigne[i] : mesEntreesEnPlus[i - kEnLigne].second;
    }
    long Position(std::uint32_t numero) const;

    std::uint32_t monNombreEnLigne = 0;
    std::array<std::uint32_t, kEnLigne> mesClefsEnLigne{};
    std::array<ValeurDOV, kEnLigne> mesValeursEnLigne;
    std::vector<std::pair<std::uint32_t, ValeurDOV>> mesEntreesEnPlus; // once the four are taken
};

// ---- Collaborators -------------------------------------------------------------------------------

// Loads values that are not there yet. Each answer is merged into the row (its keys replace the
// row's); nothing means nothing to merge.
class LazyLigneDOV {
public:
    virtual ~LazyLigneDOV() = default;
    // Asked for "Premiere" and "Force".
    virtual std::optional<DictionnaireDOV> chargeValeursAvecLigneDOV(LigneDOV& ligne) = 0;
    // Asked for every other key.
    virtual std::optional<DictionnaireDOV> chargeDonneesFiltresAvecLigneDOV(LigneDOV& ligne) = 0;
};

// What rows ask of the source of the view's cells.
class IDataSourceDOV {
public:
    virtual ~IDataSourceDOV() = default;
    // The value shown in a column for a row; no value: std::monostate.
    virtual ValeurDOV objectValueForTableColumn(IOutlineViewDOV* vue, ClefDOV colonne, LigneDOV& ligne) = 0;
};

// What rows ask of the outline view that shows them.
class IOutlineViewDOV {
public:
    virtual ~IOutlineViewDOV() = default;
    virtual bool isItemExpandable(const LigneDOV& ligne) = 0;
    virtual bool isItemExpanded(const LigneDOV& ligne) = 0;
    virtual void expandItem(LigneDOV& ligne) = 0;
    virtual void collapseItem(LigneDOV& ligne) = 0;
    // Identifiers of the view's columns, in display order.
    virtual std::vector<ClefDOV> DonneIdentifiantsColonnes() = 0;
    virtual IDataSourceDOV* DonneDataSourceDOV() = 0;
};

// A custom match test of a search.
using FonctionRechercheDOV = bool (*)(LigneDOV& ligne, void* contexte);
// A comparison of two rows for sorting: negative, 0 or positive.
using FonctionTriDOV = int (*)(const LigneDOV& a, const LigneDOV& b, void* contexte);

// Parameters of a search or of a filter pass.
struct sParamRechercheDOV {
    UniChaine chaine;                        // text searched for; empty: none
    FonctionRechercheDOV fonction = nullptr; // custom match test
    void* contexte = nullptr;                // passed to fonction
    bool direction = true;                   // true: downwards in display order
    bool respecterCasse = false;             // passed to the token test (vitrane/noyau/RechercheJetons.h)
    bool boucle = false;                     // wrap once to the top when nothing follows
    std::int32_t typeRecherche = 0;          // passed to the token test
    bool aDetronque = false;                 // out: a row was untruncated, the view must reload
    IOutlineViewDOV* outlineView = nullptr;
    IDataSourceDOV* dataSource = nullptr; // none: the rows' own values are read
    ClefDOV colonne = kClefPremiereDOV;   // column whose values are tested
    LigneDOV* noeudCourant = nullptr;     // the row the search starts after
    bool courantPasse = false;            // the traversal has passed noeudCourant
    bool secondPassage = false;           // the wrap-around pass
    bool retourAuCourant = false;         // out: the wrap-around pass reached noeudCourant
    bool premiereLigneDonnee = false;     // any data row matches
    bool inclureFermees = false;          // look inside collapsed rows too
    std::uint32_t valeurFiltre = 0;       // value mask of a filter pass
    std::uint32_t degreFiltre = 0;        // degree mask of a filter pass
};

// One printed row: its depth (1 for the top-level rows) and its column values.
struct RangeeExtraiteDOV {
    int niveau = 0;
    std::vector<ValeurDOV> colonnes;
};

// ---- The row -------------------------------------------------------------------------------------

class LigneDOV {
public:
    using Enfants = std::vector<std::unique_ptr<LigneDOV>>;

    enum eEtat : std::int32_t {
        kFermee = 0,
        kOuverteTronquee = 1,
        kOuverte = 2,
        kOuverteParFiltre = 3,
    };

    // A row that can have no children (a leaf by construction).
    explicit LigneDOV(DictionnaireDOV dic);
    // A row with a (possibly empty) list of children; with `tronque`, a list of more than six
    // children is cut to five and a truncation row, and the row starts truncated.
    LigneDOV(DictionnaireDOV dic, Enfants enfants, bool tronque = false);
    ~LigneDOV();
    LigneDOV(const LigneDOV&) = delete;
    LigneDOV& operator=(const LigneDOV&) = delete;

    static std::unique_ptr<LigneDOV> ligneDOVAvecDic(DictionnaireDOV dic);
    static std::unique_ptr<LigneDOV> ligneDOVAvecDic(DictionnaireDOV dic, Enfants enfants,
                                                     bool tronque = false);

    // ---- Values
    // The value of a key; a value not loaded yet is loaded first when a loader is set (it stays
    // "not loaded" otherwise); null when the key is absent.
    const ValeurDOV* objectForKey(ClefDOV clef);
    // Without loading.
    const ValeurDOV* DonneValeurSansCharger(ClefDOV clef) const { return monDic.Cherche(clef); }
    void setObject(ValeurDOV valeur, ClefDOV clef);
    void setValue(ValeurDOV valeur, ClefDOV clef) { setObject(std::move(valeur), clef); }
    void removeObjectForKey(ClefDOV clef);
    const DictionnaireDOV& DonneDic() const { return monDic; }

    // ---- Tree
    LigneDOV* parent() const { return monParent; }
    void prendsParent(LigneDOV* parent) { monParent = parent; }
    bool estLaRacine() const { return monParent == nullptr; }
    // The children that pass the filter, in the order of the children.
    std::vector<LigneDOV*> enfantsFiltres() const;
    long DonneNbEnfantsFiltres() const;
    LigneDOV* DonneEnfantFiltre(long i) const;
    // Position among the filtered children; −1 when absent.
    long indexDeLEnfant(const LigneDOV* enfant) const;
    // Displayed children: −1 for a row without children.
    long nbDEnfants() const;
    long nbDEnfantsSansFiltre() const;
    LigneDOV* enfantALIndex(long i) const;
    LigneDOV* enfantALIndexSansFiltre(long i) const;
    long nbDeFeuilles() const;
    long cardinalitay() const;
    // Appends the data rows of the subtree below this row, in pre-order, over filtered children.
    void ajouteDonnees(std::vector<LigneDOV*>& tableau) const;

    // ---- Kinds and flags
    bool estFeuille() const;
    bool estLigneDonnee() const { return jePermetsSelMemeSiParent || !mesEnfants; }
    bool estLigneTroncage() const { return monDic.Cherche(kClefTroncageDOV) != nullptr; }
    // The view finds the row expandable and the row may not be selected as a parent.
    bool estParentNonSelectionnable(IOutlineViewDOV& vue) const;
    void setTrieEnfants(bool trie) { jeTrieEnfants = trie; }
    void setPermetSelMemeSiParent(bool permet) { jePermetsSelMemeSiParent = permet; }
    bool ouvreParDefaut() const { return jOuvreParDefaut; }
    void setOuvreParDefaut(bool ouvre);
    std::int32_t monEtat() const { return monEtatLigne; }
    void setMonEtat(std::int32_t etat) { monEtatLigne = etat; }
    bool cardinalitayEstSommeDeMesEnfants() const { return monCardinalitaySomme; }
    void setCardinalitayEstSommeDeMesEnfants(bool somme) { monCardinalitaySomme = somme; }
    const std::shared_ptr<LazyLigneDOV>& lazyHelper() const { return monLazyHelper; }
    // Sets the loader of this row and of every row below it.
    void setLazyHelper(const std::shared_ptr<LazyLigneDOV>& chargeur);
    static constexpr long seuilTroncage() { return 5; }
    LigneDOV* DonneLigneTroncage() const { return maLigneTroncage.get(); }

    // ---- Open and truncated states
    bool estFerme() const { return monEtatLigne == kFermee; }
    bool estTronque() const { return monEtatLigne == kOuverteTronquee || monEtatLigne == kOuverteParFiltre; }
    // The row may truncate and has more than five filtered children.
    bool permetsTroncage() const;
    void ouvre();
    void tronque();
    void detronque();
    void metsChaineTronque();
    void metsChaineDetronque();
    // The truncation of this row hides the child.
    bool tronqueEnfant(const LigneDOV* enfant) const;

    // ---- Filtering
    // One pass over this row and the rows below it; `nombreResultat`, when given, counts the data
    // rows the filter accepts. True when the row stays in its parent's filtered list.
    bool filtre(const FiltreCombi& filtre, sParamRechercheDOV& param, std::uint64_t* nombreResultat);
    // The pass with the filter of the parameters; answers the number of data rows accepted.
    std::uint64_t filtreEnfants(sParamRechercheDOV& param);
    std::uint64_t appliquerFiltreChaine(const UniChaine& chaine, std::uint32_t filtreDegre,
                                        std::uint32_t filtreValeur);

    // ---- Sorting (stable)
    // By the descriptors' keys in priority order (fondation/MoteurTriDOV.h tells how values
    // compare), at every level whose first child is a data row. The filtered list follows at once
    // only while no filter is active.
    void sortUsingDescriptors(const std::vector<DescripteurTri>& descripteurs);
    // Every row whose children may be sorted (setTrieEnfants) sorts them with the function.
    void sortUsingFunction(FonctionTriDOV fonction, void* contexte);

    // ---- Search, in display order over the filtered children
    LigneDOV* cherche(sParamRechercheDOV& param);
    LigneDOV* chercheNoeudCourant(sParamRechercheDOV& param);
    // The search of a whole tree from the parameters' current row: when nothing follows it and
    // `boucle` is set, a second pass from the top stops on reaching the current row again.
    static LigneDOV* chercheDepuisRacine(LigneDOV& racine, sParamRechercheDOV& param);

    // ---- Saved state: "Version" = 1 and "ChaineEtat", one digit per row below this one in
    // pre-order over every child.
    void remplisEtat(boost::property_tree::ptree& arbre) const;
    void retablisEtat(const boost::property_tree::ptree& arbre);
    void remplisEtatInterne(std::string& flux) const;
    // `position` moves on; once the string has run out, the first row that finds no character gets
    // 0 and `epuise` stops the others.
    void retablisEtatInterne(std::string_view flux, std::size_t& position, bool& epuise);
    void appliqueEtatAvecOutlineView(IOutlineViewDOV& vue);

    // ---- Selection mark
    void metsSelectionnay(bool selectionnay);
    bool estSelectionnay();
    LigneDOV* elementSelectionnay();
    void effaceSelection();

    // ---- Flattening for printing (the root starts at level 0)
    std::vector<RangeeExtraiteDOV>&
    extraitRangeesDuOutlineView(IOutlineViewDOV& vue, std::vector<RangeeExtraiteDOV>& tableau, int niveau);

private:
    bool AEnfantsFiltres() const { return DonneNbEnfantsFiltres() > 0; }
    // `valeurs`: the entries too; `texte`: the text of that key as well.
    static void PrechargeSuivants(const Enfants& enfants, std::size_t i, bool valeurs = true,
                                  const ClefDOV* texte = nullptr);
    // The text of the parameters' column for this row (null when the value is not a text);
    // `stockage` holds a value that the source computes.
    const UniChaine* DonneTexteColonne(sParamRechercheDOV& param, ValeurDOV& stockage);
    void RemetsTitreAvecCardinalitay();

    DictionnaireDOV monDic;
    std::optional<Enfants> mesEnfants; // none: the row can have no children
    // While no filter is active, the filtered children are the children themselves.
    std::vector<LigneDOV*> mesEnfantsFiltres;
    bool mesEnfantsFiltresSontTous = true;
    LigneDOV* monParent = nullptr;
    std::int32_t monEtatLigne = kOuverte;
    bool jePermetsTroncage = false;
    bool jeTrieEnfants = true;
    bool jOuvreParDefaut = true;
    bool jePermetsSelMemeSiParent = false;
    bool monCardinalitaySomme = false;
    std::unique_ptr<LigneDOV> maLigneTroncage;
    std::shared_ptr<LazyLigneDOV> monLazyHelper;
};
