/*
 * Implements the rows of a tree shown in an outline view, and the small key-value store in which
 * each row keeps its values. A row owns its children in one full list; the filter leaves that list
 * whole and derives the shown children from it. Counting, truncation, search and display go
 * through the shown children, while sorting and saved states work on the full list. After a sort,
 * a partial list of shown children keeps its old order until the filter runs again. The open state
 * is one number per row, written by the filter, the search and the restoring of a saved state
 * alike.
 */
#include "fondation/LigneDOV.h"

#include "fondation/EtatDOutlineView.h"
#include "fondation/MoteurTriDOV.h"
#include "fondation/TaillesControle.h"
#include "fondrel/Traduction.h"
#include "vitrane/noyau/RechercheJetons.h"

#include <boost/property_tree/ptree.hpp>

#include <algorithm>

using boost::property_tree::ptree;

// Asks the processor for memory that a pass will soon read: a hint, nothing where the compiler
// cannot give it, or when the build turns it off (QUILLANE_PRECHARGE=OFF) to weigh what it brings.
#if (defined(__GNUC__) || defined(__clang__)) && !defined(QUILLANE_SANS_PRECHARGE)
#define QUILLANE_PRECHARGE(adresse) __builtin_prefetch(adresse)
constexpr bool kPrechargeDisponible = true;
#else
#define QUILLANE_PRECHARGE(adresse) static_cast<void>(adresse)
constexpr bool kPrechargeDisponible = false;
#endif

// ---- Values --------------------------------------------------------------------------------------

const UniChaine* DonneTexteValeurDOV(const ValeurDOV* valeur) {
    if (!valeur)
        return nullptr;
    // The result points into the value itself, so it lasts no longer than that value stays
    // unchanged.
    if (const auto* chaine = std::get_if<UniChaine>(valeur))
        return chaine;
    if (const auto* texte = std::get_if<TexteAttribue>(valeur))
        return &texte->DonneTexte();
    return nullptr;
}

// Reads a value as an integer and gives 0 for what holds no number, such as a missing value or a
// text. A caller therefore cannot tell a stored 0 from an absent one.
std::int64_t DonneEntierValeurDOV(const ValeurDOV* valeur) {
    if (!valeur)
        return 0;
    if (const auto* entier = std::get_if<std::int64_t>(valeur))
        return *entier;
    if (const auto* booleen = std::get_if<bool>(valeur))
        return *booleen ? 1 : 0;
    if (const auto* reel = std::get_if<double>(valeur)) {
        // NaN and values out of range give 0 rather than an undefined conversion.
        constexpr double kLimite = 9.2e18;
        // The limit lies just under 2^63, about 9.22e18. The cast drops the fraction: 2.9 gives 2
        // and -2.9 gives -2.
        return *reel > -kLimite && *reel < kLimite ? static_cast<std::int64_t>(*reel) : 0;
    }
    return 0;
}

// ---- Dictionary ----------------------------------------------------------------------------------

DictionnaireDOV::DictionnaireDOV(std::initializer_list<std::pair<ClefDOV, ValeurDOV>> entrees) {
    // Going through Mets means that a key listed twice keeps its last value.
    for (const auto& [clef, valeur] : entrees)
        Mets(clef, valeur);
}

// Searches the inline places, then the extra entries, and numbers both as one sequence: the first
// extra entry has position kEnLigne. The numbering holds because extra entries exist only while
// all inline places are taken, a rule that Mets and Retire keep.
long DictionnaireDOV::Position(std::uint32_t numero) const {
    for (std::size_t i = 0; i < monNombreEnLigne; ++i) {
        if (mesClefsEnLigne[i] == numero)
            return static_cast<long>(i);
    }
    for (std::size_t i = 0; i < mesEntreesEnPlus.size(); ++i) {
        if (mesEntreesEnPlus[i].first == numero)
            return static_cast<long>(kEnLigne + i);
    }
    return -1;
}

// The pointer leads into the store. Adding a key may move the extra entries and removing one
// shifts those after it, so it must not be kept across such calls.
const ValeurDOV* DictionnaireDOV::Cherche(ClefDOV clef) const {
    const long position = Position(clef.DonneNumero());
    return position < 0 ? nullptr : &DonneValeur(static_cast<std::size_t>(position));
}

ValeurDOV* DictionnaireDOV::Cherche(ClefDOV clef) {
    return const_cast<ValeurDOV*>(std::as_const(*this).Cherche(clef));
}

// A known key keeps its place and takes the new value. A new key goes after the others, inline
// while there is room, so the entries stay in order of insertion.
void DictionnaireDOV::Mets(ClefDOV clef, ValeurDOV valeur) {
    if (ValeurDOV* existante = Cherche(clef)) {
        *existante = std::move(valeur);
    } else if (monNombreEnLigne < kEnLigne) {
        mesClefsEnLigne[monNombreEnLigne] = clef.DonneNumero();
        mesValeursEnLigne[monNombreEnLigne] = std::move(valeur);
        ++monNombreEnLigne;
    } else {
        mesEntreesEnPlus.emplace_back(clef.DonneNumero(), std::move(valeur));
    }
}

// Closes the gap left by the entry, so that the order of the others is kept. Returns false when
// the key is absent.
bool DictionnaireDOV::Retire(ClefDOV clef) {
    const long position = Position(clef.DonneNumero());
    if (position < 0)
        return false;
    if (static_cast<std::size_t>(position) >= kEnLigne) {
        mesEntreesEnPlus.erase(mesEntreesEnPlus.begin() + (position - static_cast<long>(kEnLigne)));
        return true;
    }
    // The following entries move down one place; the first extra one takes the last inline place.
    for (std::size_t i = static_cast<std::size_t>(position); i + 1 < monNombreEnLigne; ++i) {
        mesClefsEnLigne[i] = mesClefsEnLigne[i + 1];
        mesValeursEnLigne[i] = std::move(mesValeursEnLigne[i + 1]);
    }
    if (!mesEntreesEnPlus.empty()) {
        // The inline places were full and stay full, so the inline count does not change: with two
        // extra entries, one is left after this.
        mesClefsEnLigne[kEnLigne - 1] = mesEntreesEnPlus.front().first;
        mesValeursEnLigne[kEnLigne - 1] = std::move(mesEntreesEnPlus.front().second);
        mesEntreesEnPlus.erase(mesEntreesEnPlus.begin());
    } else {
        --monNombreEnLigne;
        // Resets the vacated place, so that it does not hold on to a value until its next use.
        mesValeursEnLigne[monNombreEnLigne] = ValeurDOV();
    }
    return true;
}

// On a key present in both, the added value wins. The values are moved out of the parameter, which
// is this method's own copy.
void DictionnaireDOV::Fusionne(DictionnaireDOV ajout) {
    for (std::size_t i = 0; i < ajout.Taille(); ++i)
        Mets(ajout.DonneClef(i), std::move(ajout.Valeur(i)));
}

// Covers the bytes of the object itself, one request per 64 bytes. The extra entries are allocated
// elsewhere and are not asked for. Nothing is read here, only addresses are computed.
void DictionnaireDOV::Precharge() const {
    constexpr std::size_t kLigneCache = 64;
    const char* debut = reinterpret_cast<const char*>(this);
    for (std::size_t decalage = 0; decalage < sizeof(DictionnaireDOV); decalage += kLigneCache)
        QUILLANE_PRECHARGE(debut + decalage);
}

// Unlike Precharge, this reads the store at once to find where the text lies, so it pays off when
// the row itself has already been fetched.
void DictionnaireDOV::PrechargeTexte(ClefDOV clef) const {
    if (const UniChaine* texte = DonneTexteValeurDOV(Cherche(clef)))
        QUILLANE_PRECHARGE(texte->Donnees());
}

// ---- Creation ------------------------------------------------------------------------------------

LigneDOV::LigneDOV(DictionnaireDOV dic) : monDic(std::move(dic)) {}

// Takes over the children and makes this row their parent. They keep its address, so the row must
// stay where it was built as long as they live. An empty list is not the same as no list:
// nbDEnfants gives 0 for the first and -1 for the second.
LigneDOV::LigneDOV(DictionnaireDOV dic, Enfants enfants, bool tronque)
    : monDic(std::move(dic)), mesEnfants(std::move(enfants)) {
    for (const auto& enfant : *mesEnfants)
        enfant->prendsParent(this);
    // Fewer than seven children never truncate, whatever later filters leave.
    if (tronque && mesEnfants->size() > 6) {
        // The permission and the truncation row must both be in place before tronque(), which
        // tests the one and writes its label into the other.
        jePermetsTroncage = true;
        maLigneTroncage = std::make_unique<LigneDOV>(DictionnaireDOV{{kClefTroncageDOV, true}});
        maLigneTroncage->prendsParent(this);
        this->tronque();
    }
}

LigneDOV::~LigneDOV() = default;

std::unique_ptr<LigneDOV> LigneDOV::ligneDOVAvecDic(DictionnaireDOV dic) {
    return std::make_unique<LigneDOV>(std::move(dic));
}

std::unique_ptr<LigneDOV> LigneDOV::ligneDOVAvecDic(DictionnaireDOV dic, Enfants enfants, bool tronque) {
    return std::make_unique<LigneDOV>(std::move(dic), std::move(enfants), tronque);
}

// ---- Values --------------------------------------------------------------------------------------

const ValeurDOV* LigneDOV::objectForKey(ClefDOV clef) {
    // A value marked ValeurNonChargee is loaded when it is first read: kClefPremiereDOV and
    // kClefForceDOV through one method of the loader, the other keys through the other. The answer
    // is merged into the row's store, where later reads find it. If the loader gives nothing, the
    // marker itself is returned, which DonneTexteValeurDOV reads as null and DonneEntierValeurDOV
    // as 0.
    const ValeurDOV* valeur = monDic.Cherche(clef);
    if (!valeur || !std::holds_alternative<ValeurNonChargee>(*valeur) || !monLazyHelper)
        return valeur;
    // The loader may be replaced while it loads: keep it alive.
    const std::shared_ptr<LazyLigneDOV> chargeur = monLazyHelper;
    std::optional<DictionnaireDOV> charges = clef == kClefPremiereDOV || clef == kClefForceDOV
                                                 ? chargeur->chargeValeursAvecLigneDOV(*this)
                                                 : chargeur->chargeDonneesFiltresAvecLigneDOV(*this);
    if (charges)
        monDic.Fusionne(std::move(*charges));
    // Searched again, because the merge may have replaced or moved the entry that was found first.
    return monDic.Cherche(clef);
}

void LigneDOV::setObject(ValeurDOV valeur, ClefDOV clef) {
    monDic.Mets(clef, std::move(valeur));
}

void LigneDOV::removeObjectForKey(ClefDOV clef) {
    monDic.Retire(clef);
}

void LigneDOV::setLazyHelper(const std::shared_ptr<LazyLigneDOV>& chargeur) {
    monLazyHelper = chargeur;
    // Goes through the full list, so that rows hidden by a filter get the loader too.
    if (mesEnfants) {
        for (const auto& enfant : *mesEnfants)
            enfant->setLazyHelper(chargeur);
    }
}

// ---- Tree ----------------------------------------------------------------------------------------

long LigneDOV::DonneNbEnfantsFiltres() const {
    if (!mesEnfants)
        return 0;
    // Without a filter the list of shown children stays empty and the full list answers in its
    // place, which spares a copy of all the pointers.
    return static_cast<long>(mesEnfantsFiltresSontTous ? mesEnfants->size() : mesEnfantsFiltres.size());
}

LigneDOV* LigneDOV::DonneEnfantFiltre(long i) const {
    // This also covers a row without a child list, whose count is 0, so mesEnfants is not read
    // below when it is missing.
    if (i < 0 || i >= DonneNbEnfantsFiltres())
        return nullptr;
    const auto index = static_cast<std::size_t>(i);
    return mesEnfantsFiltresSontTous ? (*mesEnfants)[index].get() : mesEnfantsFiltres[index];
}

// The list is a copy, but the rows in it still belong to this row.
std::vector<LigneDOV*> LigneDOV::enfantsFiltres() const {
    std::vector<LigneDOV*> enfants;
    const long nombre = DonneNbEnfantsFiltres();
    enfants.reserve(static_cast<std::size_t>(nombre));
    for (long i = 0; i < nombre; ++i)
        enfants.push_back(DonneEnfantFiltre(i));
    return enfants;
}

// The index counts shown children, so a child that the filter hides gives -1, like a stranger.
long LigneDOV::indexDeLEnfant(const LigneDOV* enfant) const {
    const long nombre = DonneNbEnfantsFiltres();
    for (long i = 0; i < nombre; ++i) {
        if (DonneEnfantFiltre(i) == enfant)
            return i;
    }
    return -1;
}

// The number of rows that the view has to show under this one, or -1 without a child list. With 20
// shown children and a threshold of 5, a truncated row gives 6, five children and the truncation
// row; a row open in full gives 21, since the truncation row then stands last and offers to reduce
// the list.
long LigneDOV::nbDEnfants() const {
    if (!mesEnfants)
        return -1;
    const bool troncage = permetsTroncage();
    if (troncage && estTronque())
        return seuilTroncage() + 1;
    return DonneNbEnfantsFiltres() + (troncage ? 1 : 0);
}

long LigneDOV::nbDEnfantsSansFiltre() const {
    return mesEnfants ? static_cast<long>(mesEnfants->size()) : -1;
}

LigneDOV* LigneDOV::enfantALIndex(long i) const {
    if (!mesEnfants)
        return nullptr;
    if (permetsTroncage()) {
        // With the same 20 children, the truncation row answers at index 5 while truncated, and at
        // index 20 once the list is open in full. This must agree with nbDEnfants, which tells the
        // view how far to ask.
        if ((estTronque() && i == seuilTroncage()) || i == DonneNbEnfantsFiltres())
            return maLigneTroncage.get();
    }
    return DonneEnfantFiltre(i);
}

LigneDOV* LigneDOV::enfantALIndexSansFiltre(long i) const {
    if (!mesEnfants || i < 0 || i >= static_cast<long>(mesEnfants->size()))
        return nullptr;
    return (*mesEnfants)[static_cast<std::size_t>(i)].get();
}

// A row without a child list counts as one leaf, but a row whose children are all filtered out
// counts as 0. Truncation changes nothing here.
long LigneDOV::nbDeFeuilles() const {
    if (!mesEnfants)
        return 1;
    long total = 0;
    const long nombre = DonneNbEnfantsFiltres();
    for (long i = 0; i < nombre; ++i)
        total += DonneEnfantFiltre(i)->nbDeFeuilles();
    return total;
}

// Gives the number of shown children or, when monCardinalitaySomme is set, the sum of what the
// children answer. A child without children then adds 0, so the sum suits a row whose children are
// groups: groups of 3 and 4 rows give 7.
long LigneDOV::cardinalitay() const {
    const long nombre = DonneNbEnfantsFiltres();
    if (!monCardinalitaySomme)
        return nombre;
    long total = 0;
    for (long i = 0; i < nombre; ++i)
        total += DonneEnfantFiltre(i)->cardinalitay();
    return total;
}

// Collects the data rows below this one, each before its own children, and leaves out the row
// itself. Children hidden by truncation are collected, those hidden by the filter are not.
void LigneDOV::ajouteDonnees(std::vector<LigneDOV*>& tableau) const {
    const long nombre = DonneNbEnfantsFiltres();
    for (long i = 0; i < nombre; ++i) {
        LigneDOV* enfant = DonneEnfantFiltre(i);
        if (enfant->estLigneDonnee())
            tableau.push_back(enfant);
        enfant->ajouteDonnees(tableau);
    }
}

// ---- Kinds and flags -----------------------------------------------------------------------------

bool LigneDOV::estFeuille() const {
    // A row whose children are all filtered out behaves as a leaf until the filter lets one
    // through again.
    return !mesEnfants || !AEnfantsFiltres();
}

bool LigneDOV::estParentNonSelectionnable(IOutlineViewDOV& vue) const {
    return vue.isItemExpandable(*this) && !jePermetsSelMemeSiParent;
}

// Applies the new default at once. A row that is already open keeps its present kind of opening,
// truncated or full.
void LigneDOV::setOuvreParDefaut(bool ouvre) {
    jOuvreParDefaut = ouvre;
    if (ouvre && estFerme())
        this->ouvre();
    else if (!ouvre && !estFerme())
        monEtatLigne = kFermee;
}

// ---- Open and truncated states -------------------------------------------------------------------

bool LigneDOV::permetsTroncage() const {
    // The test is on the shown children, so a filter that leaves few of them suspends truncation
    // without withdrawing the permission.
    return jePermetsTroncage && DonneNbEnfantsFiltres() > seuilTroncage();
}

// A row with more shown children than the threshold opens truncated, and it takes detronque() to
// show them all.
void LigneDOV::ouvre() {
    monEtatLigne = permetsTroncage() ? kOuverteTronquee : kOuverte;
}

// Opening and truncation share one state, so this also opens a closed row. Nothing happens when
// the shown children do not exceed the threshold, or when the row is already truncated.
void LigneDOV::tronque() {
    if (permetsTroncage() && monEtatLigne != kOuverteTronquee) {
        monEtatLigne = kOuverteTronquee;
        metsChaineTronque();
    }
}

void LigneDOV::detronque() {
    if (permetsTroncage() && monEtatLigne != kOuverte) {
        monEtatLigne = kOuverte;
        metsChaineDetronque();
    }
}

namespace {

TexteAttribue TexteGris(const UniChaine& texte) {
    AttributsTexte attributs;
    attributs.couleur = CouleurRVBA{128, 128, 128, 255};
    return TexteAttribue(texte, attributs);
}

} // namespace

void LigneDOV::metsChaineTronque() {
    if (!maLigneTroncage)
        return;
    // With 20 shown children and a threshold of 5, the label speaks of 15 others.
    const long caches = DonneNbEnfantsFiltres() - seuilTroncage();
    maLigneTroncage->setObject(
        TexteGris(sdd::Remplis(_Tr("et {1} autres…"), {UniChaine::DepuisNombre(caches)})), kClefPremiereDOV);
}

void LigneDOV::metsChaineDetronque() {
    if (!maLigneTroncage)
        return;
    maLigneTroncage->setObject(
        TexteGris(sdd::Remplis(_Tr("Réduire à {1} résultats"), {UniChaine::DepuisNombre(seuilTroncage())})),
        kClefPremiereDOV);
}

// In a truncated row, a child counts as hidden from the threshold on. One that the filter removed
// has index -1 and counts as hidden as well.
bool LigneDOV::tronqueEnfant(const LigneDOV* enfant) const {
    if (!estTronque())
        return false;
    const long index = indexDeLEnfant(enfant);
    return !(index >= 0 && index < seuilTroncage());
}

// ---- Filtering -----------------------------------------------------------------------------------

void LigneDOV::PrechargeSuivants(const Enfants& enfants, std::size_t i, bool valeurs, const ClefDOV* texte) {
    // Rows are scattered in memory once sorted: passes over many rows wait on memory more than
    // they compute, so the rows a few steps ahead, then the text they will read, are fetched early.
    if constexpr (!kPrechargeDisponible)
        return; // without the hint, looking ahead would only read the rows twice
    // The row is asked for eight steps ahead and its text four steps ahead. Finding the text reads
    // the row, which by then has had four steps to arrive.
    constexpr std::size_t kAvanceLigne = 8;
    constexpr std::size_t kAvanceTexte = 4;
    if (i + kAvanceLigne < enfants.size()) {
        const LigneDOV* ligne = enfants[i + kAvanceLigne].get();
        QUILLANE_PRECHARGE(ligne);
        if (valeurs)
            ligne->monDic.Precharge();
    }
    if (texte && i + kAvanceTexte < enfants.size())
        enfants[i + kAvanceTexte]->monDic.PrechargeTexte(*texte);
}

// The source returns its value by copy, so the caller lends a place to hold it. The text given
// back may point into that place and must not be used after it is gone. Null means that the column
// holds no text.
const UniChaine* LigneDOV::DonneTexteColonne(sParamRechercheDOV& param, ValeurDOV& stockage) {
    if (param.dataSource) {
        stockage = param.dataSource->objectValueForTableColumn(param.outlineView, param.colonne, *this);
        return DonneTexteValeurDOV(&stockage);
    }
    // Without a source, the row's own value, as the base source answers: read in place.
    return DonneTexteValeurDOV(objectForKey(param.colonne));
}

// Rebuilds the shown title from the one kept without a count, so that each filtering replaces the
// count instead of adding another: "Noms (12)" becomes "Noms (3)", not "Noms (12) (3)". Rows
// without that separate title are left as they are.
void LigneDOV::RemetsTitreAvecCardinalitay() {
    const ValeurDOV* titre = monDic.Cherche(kClefTitreSansCardinalitayDOV);
    if (!titre)
        return;
    TexteAttribue avecCardinalitay;
    if (const auto* texte = std::get_if<TexteAttribue>(titre))
        avecCardinalitay = *texte;
    else if (const UniChaine* chaine = DonneTexteValeurDOV(titre))
        avecCardinalitay = TexteAttribue(*chaine);
    AttributsTexte petite;
    petite.police = PoliceTexte{UniChaine(), kTaillePoliceSystemePetite};
    avecCardinalitay.AjouteFin(
        UniChaine(u" (") +
            UniChaine::DonneNombreFormatay(static_cast<long long>(cardinalitay()), kLangueIndefinie) +
            UniChaine(u")"),
        petite);
    monDic.Mets(kClefPremiereDOV, std::move(avecCardinalitay));
}

// Filters the subtree from the bottom up and tells whether the row must stay, either because it
// matches or because a child stays. The children go first, since the opening, the title and the
// truncation label below depend on how many are left. The counter takes matching data rows, not
// the parents kept for their sake.
bool LigneDOV::filtre(const FiltreCombi& filtre, sParamRechercheDOV& param, std::uint64_t* nombreResultat) {
    const bool vide = filtre.EstVide();
    if (mesEnfants) {
        mesEnfantsFiltresSontTous = vide;
        mesEnfantsFiltres.clear();
        const Enfants& enfants = *mesEnfants;
        for (std::size_t i = 0; i < enfants.size(); ++i) {
            PrechargeSuivants(enfants, i, true, &param.colonne);
            const bool garde = enfants[i]->filtre(filtre, param, nombreResultat);
            // With an empty filter a leaf answers false but remains shown, because
            // mesEnfantsFiltresSontTous makes the full list answer.
            if (garde && !vide)
                mesEnfantsFiltres.push_back(enfants[i].get());
        }
    }

    bool correspond = false;
    const bool donnee = estLigneDonnee();
    if (!vide && donnee) {
        // Reading through objectForKey may call the loader, so filtering can load rows that were
        // not loaded yet.
        const auto degre = static_cast<std::uint32_t>(DonneEntierValeurDOV(objectForKey(kClefDegreDOV)));
        const auto valeur = static_cast<std::uint32_t>(DonneEntierValeurDOV(objectForKey(kClefValeurDOV)));
        ValeurDOV stockage;
        const UniChaine* texte = DonneTexteColonne(param, stockage);
        correspond = CorrespondAuFiltre(texte ? *texte : kUniChaineNulle, valeur, degre, filtre);
        if (correspond && nombreResultat)
            ++*nombreResultat;
    }

    const bool aEnfants = AEnfantsFiltres();
    bool ouvertParFiltre = false;
    // A closed data row that does not match but has children left is opened to let them be seen.
    // The special state records that the filter did it; a row that matches by itself stays closed.
    if (!vide && !correspond && aEnfants && monEtatLigne == kFermee && donnee) {
        monEtatLigne = kOuverteParFiltre;
        ouvertParFiltre = true;
    }
    // Undoes such an opening once the filter is empty or leaves no child. Rows in another open
    // state are not closed.
    if (!ouvertParFiltre && (vide || !aEnfants) && monEtatLigne == kOuverteParFiltre)
        monEtatLigne = kFermee;

    RemetsTitreAvecCardinalitay();
    if (permetsTroncage()) {
        if (estTronque())
            metsChaineTronque();
        else
            metsChaineDetronque();
    }
    return correspond || aEnfants;
}

// The filter also applies to this row, not just to its children. The result is the number of
// matching data rows, so an empty filter gives 0 although it shows them all.
std::uint64_t LigneDOV::filtreEnfants(sParamRechercheDOV& param) {
    FiltreCombi filtreCombi;
    filtreCombi.texte = param.chaine;
    filtreCombi.degre = param.degreFiltre;
    filtreCombi.valeur = param.valeurFiltre;
    std::uint64_t nombre = 0;
    filtre(filtreCombi, param, &nombre);
    return nombre;
}

std::uint64_t LigneDOV::appliquerFiltreChaine(const UniChaine& chaine, std::uint32_t filtreDegre,
                                              std::uint32_t filtreValeur) {
    // No source is set, so the texts are read from the rows' own values, under the default column
    // of the parameters.
    sParamRechercheDOV param;
    param.chaine = chaine;
    param.degreFiltre = filtreDegre;
    param.valeurFiltre = filtreValeur;
    return filtreEnfants(param);
}

// ---- Sorting -------------------------------------------------------------------------------------

void LigneDOV::sortUsingDescriptors(const std::vector<DescripteurTri>& descripteurs) {
    if (!mesEnfants || mesEnfants->empty())
        return;
    Enfants& enfants = *mesEnfants;
    const std::size_t nombre = enfants.size();
    // Only the children that have children of their own are visited again below, in the new order:
    // leaves are not touched twice.
    std::vector<LigneDOV*> parents;
    auto estParent = [](const LigneDOV& ligne) { return ligne.mesEnfants && !ligne.mesEnfants->empty(); };
    // The first child decides for its siblings: if it is not a data row, this level keeps its
    // order and the sort takes effect further down.
    if (enfants.front()->estLigneDonnee() && !descripteurs.empty() && nombre > 1) {
        MoteurTriDOV moteur(descripteurs, nombre);
        // Read while the row is at hand rather than once more in the new order.
        std::vector<bool> sontParents(nombre);
        for (std::size_t i = 0; i < nombre; ++i) {
            PrechargeSuivants(enfants, i, true, &moteur.DonneClefPrincipale());
            sontParents[i] = estParent(*enfants[i]);
            // Rows are added in their present order, so the positions that the engine gives back
            // are indexes into enfants.
            moteur.Ajoute(*enfants[i]);
        }
        Enfants tries;
        tries.reserve(nombre);
        for (std::uint32_t position : moteur.DonneOrdre()) {
            // Noted before the move below, which leaves the old pointer null.
            if (sontParents[position])
                parents.push_back(enfants[position].get());
            // The order must name each position exactly once. A position left out would destroy
            // its row when the list is replaced, and a repeated one would put a null pointer into
            // the list.
            tries.push_back(std::move(enfants[position]));
        }
        enfants = std::move(tries);
    } else {
        for (std::size_t i = 0; i < nombre; ++i) {
            PrechargeSuivants(enfants, i, false);
            if (estParent(*enfants[i]))
                parents.push_back(enfants[i].get());
        }
    }
    // These pointers are still good after the sort, since it moved the owning pointers and not the
    // rows.
    for (LigneDOV* parent : parents)
        parent->sortUsingDescriptors(descripteurs);
}

void LigneDOV::sortUsingFunction(FonctionTriDOV fonction, void* contexte) {
    if (!mesEnfants || mesEnfants->empty() || !fonction)
        return;
    // A row that does not sort its children keeps their order, but the levels below it are still
    // visited.
    if (jeTrieEnfants) {
        std::stable_sort(
            mesEnfants->begin(), mesEnfants->end(),
            [fonction, contexte](const std::unique_ptr<LigneDOV>& a, const std::unique_ptr<LigneDOV>& b) {
                // A negative result puts a before b. Rows that compare equal keep their present
                // order, so successive sorts can refine each other.
                return fonction(*a, *b, contexte) < 0;
            });
    }
    for (const auto& enfant : *mesEnfants)
        enfant->sortUsingFunction(fonction, contexte);
}

// ---- Search --------------------------------------------------------------------------------------

LigneDOV* LigneDOV::chercheNoeudCourant(sParamRechercheDOV& param) {
    // Tests this row alone, as one step of the walk made by cherche. Rows that are not data rows
    // are never a result, and they leave the progress flags untouched.
    if (!estLigneDonnee())
        return nullptr;
    // Until the walk has met the current row, nothing is a candidate, and the current row itself
    // is passed over too.
    if (!param.courantPasse) {
        if (this == param.noeudCourant)
            param.courantPasse = true;
        return nullptr;
    }
    // On the second pass, coming back to the current row means that the full circle is done; the
    // flag makes the callers stop.
    if (param.secondPassage && this == param.noeudCourant) {
        param.retourAuCourant = true;
        return nullptr;
    }
    if (param.premiereLigneDonnee)
        return this;
    if (!param.fonction) {
        ValeurDOV stockage;
        const UniChaine* texte = DonneTexteColonne(param, stockage);
        return testeCandidatRechercheParJetons(texte ? *texte : kUniChaineNulle, param.chaine,
                                               param.respecterCasse, param.typeRecherche)
                   ? this
                   : nullptr;
    }
    return param.fonction(*this, param.contexte) ? this : nullptr;
}

// Visits the rows in the order of display, or in its exact reverse. Forwards, a row is tested
// before its children; backwards, the children go from last to first and the row comes after them.
LigneDOV* LigneDOV::cherche(sParamRechercheDOV& param) {
    if (param.direction) {
        if (LigneDOV* trouve = chercheNoeudCourant(param))
            return trouve;
    }
    // A closed data row is entered only if inclureFermees asks for it, and without a view data
    // rows count as closed. Rows that are not data rows are entered whether open or not.
    const bool regardeDessous =
        !estFeuille() && (param.inclureFermees || !estLigneDonnee() ||
                          (param.outlineView && param.outlineView->isItemExpanded(*this)));
    if (regardeDessous) {
        const long nombre = DonneNbEnfantsFiltres();
        for (long pas = 0; pas < nombre; ++pas) {
            const long k = param.direction ? pas : nombre - 1 - pas;
            if (LigneDOV* trouve = DonneEnfantFiltre(k)->cherche(param)) {
                // As the recursion returns, each row above the result is opened in turn, so that
                // the result can be shown.
                if (estFerme())
                    ouvre();
                // Comes after ouvre(), which may just have opened the row truncated. With a
                // threshold of 5, a result under child 4 leaves the truncation, and one under
                // child 5 lifts it.
                if (estTronque() && k >= seuilTroncage()) {
                    detronque();
                    param.aDetronque = true;
                }
                return trouve;
            }
            if (param.retourAuCourant)
                break;
        }
    }
    if (!param.direction)
        return chercheNoeudCourant(param);
    return nullptr;
}

// Searches from the current row to the end, then, if boucle is set, once more from the start up to
// the current row. Going forwards through A, B, C, D with C current, the first pass tries D, the
// second A and B, and it ends at C.
LigneDOV* LigneDOV::chercheDepuisRacine(LigneDOV& racine, sParamRechercheDOV& param) {
    // Without a current row there is nothing to pass over, so the first pass already tries all the
    // rows it visits.
    param.courantPasse = param.noeudCourant == nullptr;
    param.secondPassage = false;
    param.retourAuCourant = false;
    if (LigneDOV* trouve = racine.cherche(param))
        return trouve;
    // If the first pass never met the current row, for instance because the filter hides it, there
    // is no second pass.
    if (!param.noeudCourant || !param.courantPasse || !param.boucle)
        return nullptr;
    // courantPasse stays true from the first pass, so rows are candidates from the very start this
    // time.
    param.secondPassage = true;
    return racine.cherche(param);
}

// ---- Saved state ---------------------------------------------------------------------------------

void LigneDOV::remplisEtat(ptree& arbre) const {
    arbre.put("Version", 1);
    std::string chaine;
    remplisEtatInterne(chaine);
    arbre.put("ChaineEtat", chaine);
}

// Writes the states parent first and over the full child list, so the filter does not matter. The
// root has no parent and writes nothing: two children, the first with one child of its own, give
// three digits. Rows are told apart by position alone, so the tree must have the same shape and
// order when the string is read back.
void LigneDOV::remplisEtatInterne(std::string& flux) const {
    // One digit per row; a state outside 0–9 (never set by the rows themselves) is saved closed.
    if (monParent)
        flux += monEtatLigne >= 0 && monEtatLigne <= 9 ? static_cast<char>('0' + monEtatLigne) : '0';
    if (mesEnfants) {
        for (const auto& enfant : *mesEnfants)
            enfant->remplisEtatInterne(flux);
    }
}

void LigneDOV::retablisEtat(const ptree& arbre) {
    const auto version = arbre.get_optional<int>("Version");
    const auto chaine = arbre.get_optional<std::string>("ChaineEtat");
    // Another version or a missing string leaves the rows in their present states.
    if (!version || *version != 1 || !chaine)
        return;
    std::size_t position = 0;
    bool epuise = false;
    retablisEtatInterne(*chaine, position, epuise);
}

// Reads the digits back in the order in which remplisEtatInterne wrote them; position is shared by
// the whole walk and moves on by one per row.
void LigneDOV::retablisEtatInterne(std::string_view flux, std::size_t& position, bool& epuise) {
    if (epuise)
        return;
    if (monParent) {
        // When the string is too short, the first row without a digit is closed and the walk ends.
        // The rows after it keep the states they had.
        if (position >= flux.size()) {
            monEtatLigne = kFermee;
            epuise = true;
            return;
        }
        const char c = flux[position++];
        monEtatLigne = c >= '0' && c <= '9' ? c - '0' : 0;
    }
    if (mesEnfants) {
        for (const auto& enfant : *mesEnfants) {
            enfant->retablisEtatInterne(flux, position, epuise);
            if (epuise)
                return;
        }
    }
}

// Carries the stored states over to the view, each row before its children. The root has no state
// to show, so only what lies below it is touched.
void LigneDOV::appliqueEtatAvecOutlineView(IOutlineViewDOV& vue) {
    if (estFeuille())
        return;
    if (monParent) {
        switch (monEtatLigne) {
        case kFermee:
            vue.collapseItem(*this);
            break;
        case kOuverteTronquee:
            vue.expandItem(*this);
            // Has an effect only if expanding the row in the view changed its state, since
            // tronque() ignores a row that is already truncated. The same goes for detronque()
            // below and a row open in full.
            tronque();
            break;
        case kOuverte:
            vue.expandItem(*this);
            detronque();
            break;
        case kOuverteParFiltre:
            if (permetsTroncage())
                metsChaineTronque();
            vue.expandItem(*this);
            break;
        default:
            break;
        }
    }
    // The view may change the filtered list while it expands rows: go by position.
    for (long i = 0; i < DonneNbEnfantsFiltres(); ++i)
        DonneEnfantFiltre(i)->appliqueEtatAvecOutlineView(vue);
}

// ---- Selection mark ------------------------------------------------------------------------------

void LigneDOV::metsSelectionnay(bool selectionnay) {
    // The mark is an ordinary value in the row's store. Marks on other rows are not cleared here;
    // effaceSelection does that.
    monDic.Mets(kClefSelectionnayDOV, selectionnay);
}

bool LigneDOV::estSelectionnay() {
    return DonneEntierValeurDOV(objectForKey(kClefSelectionnayDOV)) != 0;
}

// Gives the first marked row, parents before children, and looks through the full list, so a row
// hidden by the filter can be found.
LigneDOV* LigneDOV::elementSelectionnay() {
    if (estSelectionnay())
        return this;
    if (mesEnfants) {
        for (const auto& enfant : *mesEnfants) {
            if (LigneDOV* marquee = enfant->elementSelectionnay())
                return marquee;
        }
    }
    return nullptr;
}

// Clears the first mark found and no other, so the tree should hold at most one mark at a time.
void LigneDOV::effaceSelection() {
    if (LigneDOV* marquee = elementSelectionnay())
        marquee->metsSelectionnay(false);
}

// ---- Flattening for printing ---------------------------------------------------------------------

std::vector<RangeeExtraiteDOV>& LigneDOV::extraitRangeesDuOutlineView(IOutlineViewDOV& vue,
                                                                      std::vector<RangeeExtraiteDOV>& tableau,
                                                                      int niveau) {
    // The root gives no entry of its own, but it does count as a level: called on it with 0, its
    // children get level 1.
    if (!estLaRacine()) {
        RangeeExtraiteDOV rangee;
        rangee.niveau = niveau;
        IDataSourceDOV* source = vue.DonneDataSourceDOV();
        // Without a source each column still gets an empty value, so that all entries have as many
        // columns as the view.
        for (const ClefDOV& colonne : vue.DonneIdentifiantsColonnes())
            rangee.colonnes.push_back(source ? source->objectValueForTableColumn(&vue, colonne, *this)
                                             : ValeurDOV());
        tableau.push_back(std::move(rangee));
    }
    if (!estFeuille()) {
        // A collapsed row has already added its own entry; only what lies below it is left out.
        if (monParent && !vue.isItemExpanded(*this))
            return tableau;
        // Goes through the shown children and not through enfantALIndex, so a truncated row gives
        // all of them and the truncation row itself is not extracted.
        for (long i = 0; i < DonneNbEnfantsFiltres(); ++i)
            DonneEnfantFiltre(i)->extraitRangeesDuOutlineView(vue, tableau, niveau + 1);
    }
    return tableau;
}
