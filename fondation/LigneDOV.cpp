#include "fondation/LigneDOV.h"

#include "fondation/EtatDOutlineView.h"
#include "fondation/TaillesControle.h"
#include "fondrel/Traduction.h"
#include "vitrane/noyau/RechercheJetons.h"

#include <boost/property_tree/ptree.hpp>

#include <algorithm>
#include <deque>
#include <mutex>
#include <unordered_map>

using boost::property_tree::ptree;

// ---- Values --------------------------------------------------------------------------------------

const UniChaine* DonneTexteValeurDOV(const ValeurDOV* valeur) {
    if (!valeur)
        return nullptr;
    if (const auto* chaine = std::get_if<UniChaine>(valeur))
        return chaine;
    if (const auto* texte = std::get_if<TexteAttribue>(valeur))
        return &texte->DonneTexte();
    return nullptr;
}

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
        return *reel > -kLimite && *reel < kLimite ? static_cast<std::int64_t>(*reel) : 0;
    }
    return 0;
}

// ---- Keys ----------------------------------------------------------------------------------------

namespace {

// Names never go away: keys are few (column identifiers and the row keys).
struct RegistreClefs {
    std::mutex verrou;
    std::unordered_map<UniChaine, std::uint32_t> numeros;
    std::deque<UniChaine> noms;

    static RegistreClefs& Donne() {
        static RegistreClefs registre;
        return registre;
    }
};

} // namespace

ClefDOV::ClefDOV(const UniChaine& nom) {
    RegistreClefs& registre = RegistreClefs::Donne();
    std::lock_guard<std::mutex> verrou(registre.verrou);
    const auto [it, nouvelle] =
        registre.numeros.try_emplace(nom, static_cast<std::uint32_t>(registre.noms.size()));
    if (nouvelle)
        registre.noms.push_back(nom);
    monNumero = it->second;
}

const UniChaine& ClefDOV::DonneNom() const {
    RegistreClefs& registre = RegistreClefs::Donne();
    std::lock_guard<std::mutex> verrou(registre.verrou);
    return registre.noms[monNumero];
}

// ---- Dictionary ----------------------------------------------------------------------------------

DictionnaireDOV::DictionnaireDOV(std::initializer_list<std::pair<ClefDOV, ValeurDOV>> entrees) {
    for (const auto& [clef, valeur] : entrees)
        Mets(clef, valeur);
}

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

const ValeurDOV* DictionnaireDOV::Cherche(ClefDOV clef) const {
    const long position = Position(clef.DonneNumero());
    return position < 0 ? nullptr : &DonneValeur(static_cast<std::size_t>(position));
}

ValeurDOV* DictionnaireDOV::Cherche(ClefDOV clef) {
    return const_cast<ValeurDOV*>(std::as_const(*this).Cherche(clef));
}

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
        mesClefsEnLigne[kEnLigne - 1] = mesEntreesEnPlus.front().first;
        mesValeursEnLigne[kEnLigne - 1] = std::move(mesEntreesEnPlus.front().second);
        mesEntreesEnPlus.erase(mesEntreesEnPlus.begin());
    } else {
        --monNombreEnLigne;
        mesValeursEnLigne[monNombreEnLigne] = ValeurDOV();
    }
    return true;
}

void DictionnaireDOV::Fusionne(DictionnaireDOV ajout) {
    for (std::size_t i = 0; i < ajout.Taille(); ++i)
        Mets(ajout.DonneClef(i), std::move(ajout.Valeur(i)));
}

void DictionnaireDOV::Precharge() const {
    constexpr std::size_t kLigneCache = 64;
    const char* debut = reinterpret_cast<const char*>(this);
    for (std::size_t decalage = 0; decalage < sizeof(DictionnaireDOV); decalage += kLigneCache)
        __builtin_prefetch(debut + decalage);
}

void DictionnaireDOV::PrechargeTexte(ClefDOV clef) const {
    if (const UniChaine* texte = DonneTexteValeurDOV(Cherche(clef)))
        __builtin_prefetch(texte->Donnees());
}

// ---- Creation ------------------------------------------------------------------------------------

LigneDOV::LigneDOV(DictionnaireDOV dic) : monDic(std::move(dic)) {}

LigneDOV::LigneDOV(DictionnaireDOV dic, Enfants enfants, bool tronque)
    : monDic(std::move(dic)), mesEnfants(std::move(enfants)) {
    for (const auto& enfant : *mesEnfants)
        enfant->prendsParent(this);
    // Fewer than seven children never truncate, whatever later filters leave.
    if (tronque && mesEnfants->size() > 6) {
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
    if (mesEnfants) {
        for (const auto& enfant : *mesEnfants)
            enfant->setLazyHelper(chargeur);
    }
}

// ---- Tree ----------------------------------------------------------------------------------------

long LigneDOV::DonneNbEnfantsFiltres() const {
    if (!mesEnfants)
        return 0;
    return static_cast<long>(mesEnfantsFiltresSontTous ? mesEnfants->size() : mesEnfantsFiltres.size());
}

LigneDOV* LigneDOV::DonneEnfantFiltre(long i) const {
    if (i < 0 || i >= DonneNbEnfantsFiltres())
        return nullptr;
    const auto index = static_cast<std::size_t>(i);
    return mesEnfantsFiltresSontTous ? (*mesEnfants)[index].get() : mesEnfantsFiltres[index];
}

std::vector<LigneDOV*> LigneDOV::enfantsFiltres() const {
    std::vector<LigneDOV*> enfants;
    const long nombre = DonneNbEnfantsFiltres();
    enfants.reserve(static_cast<std::size_t>(nombre));
    for (long i = 0; i < nombre; ++i)
        enfants.push_back(DonneEnfantFiltre(i));
    return enfants;
}

long LigneDOV::indexDeLEnfant(const LigneDOV* enfant) const {
    const long nombre = DonneNbEnfantsFiltres();
    for (long i = 0; i < nombre; ++i) {
        if (DonneEnfantFiltre(i) == enfant)
            return i;
    }
    return -1;
}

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

long LigneDOV::nbDeFeuilles() const {
    if (!mesEnfants)
        return 1;
    long total = 0;
    const long nombre = DonneNbEnfantsFiltres();
    for (long i = 0; i < nombre; ++i)
        total += DonneEnfantFiltre(i)->nbDeFeuilles();
    return total;
}

long LigneDOV::cardinalitay() const {
    const long nombre = DonneNbEnfantsFiltres();
    if (!monCardinalitaySomme)
        return nombre;
    long total = 0;
    for (long i = 0; i < nombre; ++i)
        total += DonneEnfantFiltre(i)->cardinalitay();
    return total;
}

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
    return !mesEnfants || !AEnfantsFiltres();
}

bool LigneDOV::estParentNonSelectionnable(IOutlineViewDOV& vue) const {
    return vue.isItemExpandable(*this) && !jePermetsSelMemeSiParent;
}

void LigneDOV::setOuvreParDefaut(bool ouvre) {
    jOuvreParDefaut = ouvre;
    if (ouvre && estFerme())
        this->ouvre();
    else if (!ouvre && !estFerme())
        monEtatLigne = kFermee;
}

// ---- Open and truncated states -------------------------------------------------------------------

bool LigneDOV::permetsTroncage() const {
    return jePermetsTroncage && DonneNbEnfantsFiltres() > seuilTroncage();
}

void LigneDOV::ouvre() {
    monEtatLigne = permetsTroncage() ? kOuverteTronquee : kOuverte;
}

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
    constexpr std::size_t kAvanceLigne = 8;
    constexpr std::size_t kAvanceTexte = 4;
    if (i + kAvanceLigne < enfants.size()) {
        const LigneDOV* ligne = enfants[i + kAvanceLigne].get();
        __builtin_prefetch(ligne);
        if (valeurs)
            ligne->monDic.Precharge();
    }
    if (texte && i + kAvanceTexte < enfants.size())
        enfants[i + kAvanceTexte]->monDic.PrechargeTexte(*texte);
}

const UniChaine* LigneDOV::DonneTexteColonne(sParamRechercheDOV& param, ValeurDOV& stockage) {
    if (param.dataSource) {
        stockage = param.dataSource->objectValueForTableColumn(param.outlineView, param.colonne, *this);
        return DonneTexteValeurDOV(&stockage);
    }
    // Without a source, the row's own value, as the base source answers: read in place.
    return DonneTexteValeurDOV(objectForKey(param.colonne));
}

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

bool LigneDOV::filtre(const FiltreCombi& filtre, sParamRechercheDOV& param, std::uint64_t* nombreResultat) {
    const bool vide = filtre.EstVide();
    if (mesEnfants) {
        mesEnfantsFiltresSontTous = vide;
        mesEnfantsFiltres.clear();
        const Enfants& enfants = *mesEnfants;
        for (std::size_t i = 0; i < enfants.size(); ++i) {
            PrechargeSuivants(enfants, i, true, &param.colonne);
            const bool garde = enfants[i]->filtre(filtre, param, nombreResultat);
            if (garde && !vide)
                mesEnfantsFiltres.push_back(enfants[i].get());
        }
    }

    bool correspond = false;
    const bool donnee = estLigneDonnee();
    if (!vide && donnee) {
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
    if (!vide && !correspond && aEnfants && monEtatLigne == kFermee && donnee) {
        monEtatLigne = kOuverteParFiltre;
        ouvertParFiltre = true;
    }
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
    sParamRechercheDOV param;
    param.chaine = chaine;
    param.degreFiltre = filtreDegre;
    param.valeurFiltre = filtreValeur;
    return filtreEnfants(param);
}

// ---- Sorting -------------------------------------------------------------------------------------

namespace {

// A value made comparable once per row, so that a sort of many rows normalises each text once and
// the merges read small records side by side rather than scattered rows.
struct ClefTri {
    enum eRang : std::uint8_t { kAucune = 0, kNombre = 1, kTexte = 2, kAutre = 3 };
    eRang rang = kAucune;
    bool estEntier = false;
    std::int64_t entier = 0;
    double reel = 0;
    std::u16string_view primaire; // the text under the descriptor's insensitivity
    // The text itself, for the tie-breaks of the localised comparisons. Ties between different
    // texts are rare: their forms are made only when they meet.
    std::u16string_view texte;
};

struct ComparaisonTexte {
    unsigned primaire = UniChaine::kMalgrayAucun;
    std::optional<unsigned> secondaire;
};

// The comparison selectors of sort descriptors. "localized…" ones compare the letters first, then
// break ties on accents and case; unknown selectors compare as "compare:".
ComparaisonTexte DonneComparaisonTexte(const UniChaine& selecteur) {
    constexpr unsigned kTout = UniChaine::kMalgrayAccents | UniChaine::kMalgrayCasse |
                               UniChaine::kMalgrayLigatures | UniChaine::kMalgrayTypographie;
    if (selecteur == UniChaine(u"caseInsensitiveCompare:"))
        return {UniChaine::kMalgrayCasse, std::nullopt};
    if (selecteur == UniChaine(u"localizedCompare:"))
        return {kTout, UniChaine::kMalgrayAucun};
    if (selecteur == UniChaine(u"localizedCaseInsensitiveCompare:") ||
        selecteur == UniChaine(u"localizedStandardCompare:"))
        return {kTout, unsigned(UniChaine::kMalgrayCasse)};
    return {UniChaine::kMalgrayAucun, std::nullopt};
}

// The texts compared during a sort, copied side by side so that the merges read them in few
// cache lines rather than in every row.
class ReserveTextes {
public:
    // `prevue`: the units expected in all, so that most sorts fill one block.
    explicit ReserveTextes(std::size_t prevue) : maTailleBloc(std::clamp(prevue, kTailleMin, kTailleMax)) {}

    std::u16string_view Garde(std::u16string_view texte) {
        if (texte.empty())
            return {};
        if (texte.size() > maCapacite - monRempli) {
            maCapacite = std::max(maTailleBloc, texte.size());
            mesBlocs.push_back(std::make_unique_for_overwrite<char16_t[]>(maCapacite));
            monRempli = 0;
        }
        char16_t* debut = mesBlocs.back().get() + monRempli;
        std::copy(texte.begin(), texte.end(), debut);
        monRempli += texte.size();
        return std::u16string_view(debut, texte.size());
    }

private:
    static constexpr std::size_t kTailleMin = 256;
    static constexpr std::size_t kTailleMax = 1 << 16;
    std::vector<std::unique_ptr<char16_t[]>> mesBlocs;
    std::size_t maTailleBloc;
    std::size_t maCapacite = 0; // of the last block
    std::size_t monRempli = 0;  // of the last block
};

std::u16string_view DonneFormeTexte(const UniChaine& texte, unsigned malgray, ReserveTextes& reserve) {
    return malgray == UniChaine::kMalgrayAucun ? reserve.Garde(texte.Vue())
                                               : reserve.Garde(texte.Normalise(malgray).Vue());
}

ClefTri DonneClefTri(const ValeurDOV* valeur, const ComparaisonTexte& comparaison, ReserveTextes& reserve) {
    ClefTri clef;
    if (!valeur)
        return clef;
    if (const UniChaine* texte = DonneTexteValeurDOV(valeur)) {
        clef.rang = ClefTri::kTexte;
        clef.primaire = DonneFormeTexte(*texte, comparaison.primaire, reserve);
        if (comparaison.secondaire)
            clef.texte = reserve.Garde(texte->Vue());
    } else if (const auto* entier = std::get_if<std::int64_t>(valeur)) {
        clef.rang = ClefTri::kNombre;
        clef.estEntier = true;
        clef.entier = *entier;
        clef.reel = static_cast<double>(*entier);
    } else if (const auto* booleen = std::get_if<bool>(valeur)) {
        clef.rang = ClefTri::kNombre;
        clef.estEntier = true;
        clef.entier = *booleen ? 1 : 0;
        clef.reel = static_cast<double>(clef.entier);
    } else if (const auto* reel = std::get_if<double>(valeur)) {
        clef.rang = ClefTri::kNombre;
        clef.reel = *reel;
    } else if (!std::holds_alternative<std::monostate>(*valeur) &&
               !std::holds_alternative<ValeurNonChargee>(*valeur)) {
        clef.rang = ClefTri::kAutre;
    }
    return clef;
}

template <class T> int Signe(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// No value first, then numbers, then texts; other values are all equal.
int CompareClefs(const ClefTri& a, const ClefTri& b, const ComparaisonTexte& comparaison) {
    if (a.rang != b.rang)
        return a.rang < b.rang ? -1 : 1;
    switch (a.rang) {
    case ClefTri::kNombre:
        return a.estEntier && b.estEntier ? Signe(a.entier, b.entier) : Signe(a.reel, b.reel);
    case ClefTri::kTexte: {
        const int primaire = a.primaire.compare(b.primaire);
        if (primaire != 0)
            return primaire < 0 ? -1 : 1;
        if (!comparaison.secondaire || a.texte == b.texte)
            return 0;
        const UniChaine formeA = UniChaine(a.texte).Normalise(*comparaison.secondaire);
        const UniChaine formeB = UniChaine(b.texte).Normalise(*comparaison.secondaire);
        return Signe(formeA, formeB);
    }
    default:
        return 0;
    }
}

struct ElementTri {
    ClefTri premiere; // key of the first descriptor, kept with the row's position
    std::uint32_t position;
};

// Every key of the one kind (integers only, when `entiers`).
bool TousDuRang(const std::vector<ElementTri>& elements, ClefTri::eRang rang, bool entiers) {
    return std::all_of(elements.begin(), elements.end(), [&](const ElementTri& element) {
        return element.premiere.rang == rang && (!entiers || element.premiere.estEntier);
    });
}

// The common sorts (one key, all integers or all plain texts) compare small pairs: several times
// faster than the general records.
template <class Extrait>
std::vector<std::uint32_t> TriePaires(const std::vector<ElementTri>& elements, bool ascendant,
                                      Extrait extrait) {
    using Valeur = decltype(extrait(elements.front().premiere));
    std::vector<std::pair<Valeur, std::uint32_t>> paires;
    paires.reserve(elements.size());
    for (const ElementTri& element : elements)
        paires.emplace_back(extrait(element.premiere), element.position);
    if (ascendant)
        std::stable_sort(paires.begin(), paires.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    else
        std::stable_sort(paires.begin(), paires.end(),
                         [](const auto& a, const auto& b) { return b.first < a.first; });
    std::vector<std::uint32_t> ordre;
    ordre.reserve(paires.size());
    for (const auto& paire : paires)
        ordre.push_back(paire.second);
    return ordre;
}

// The first units of a text packed so that integers compare as the texts do (a missing unit is 0,
// before any other): most comparisons of a sort end there, without reading the texts themselves.
std::uint64_t DonnePrefixe(std::u16string_view texte, std::size_t debut) {
    std::uint64_t prefixe = 0;
    for (std::size_t i = debut; i < debut + 4; ++i)
        prefixe = (prefixe << 16) | (i < texte.size() ? texte[i] : 0u);
    return prefixe;
}

// One key, all texts: the merges compare prefixes, then the forms; ties between different texts
// are broken by the secondary forms, made only then.
std::vector<std::uint32_t> TriePairesTextes(const std::vector<ElementTri>& elements, bool ascendant,
                                            const ComparaisonTexte& comparaison) {
    struct Texte {
        std::uint64_t prefixe[2];
        std::u16string_view primaire;
        std::u16string_view texte;
        std::uint32_t position;
    };
    std::vector<Texte> textes;
    textes.reserve(elements.size());
    for (const ElementTri& element : elements) {
        const std::u16string_view primaire = element.premiere.primaire;
        textes.push_back({{DonnePrefixe(primaire, 0), DonnePrefixe(primaire, 4)},
                          primaire,
                          element.premiere.texte,
                          element.position});
    }
    auto plusPetit = [&comparaison](const Texte& a, const Texte& b) {
        if (a.prefixe[0] != b.prefixe[0])
            return a.prefixe[0] < b.prefixe[0];
        if (a.prefixe[1] != b.prefixe[1])
            return a.prefixe[1] < b.prefixe[1];
        const int primaire = a.primaire.compare(b.primaire);
        if (primaire != 0 || !comparaison.secondaire || a.texte == b.texte)
            return primaire < 0;
        return UniChaine(a.texte).Normalise(*comparaison.secondaire) <
               UniChaine(b.texte).Normalise(*comparaison.secondaire);
    };
    if (ascendant)
        std::stable_sort(textes.begin(), textes.end(), plusPetit);
    else
        std::stable_sort(textes.begin(), textes.end(),
                         [&](const Texte& a, const Texte& b) { return plusPetit(b, a); });
    std::vector<std::uint32_t> ordre;
    ordre.reserve(textes.size());
    for (const Texte& texte : textes)
        ordre.push_back(texte.position);
    return ordre;
}

} // namespace

void LigneDOV::sortUsingDescriptors(const std::vector<DescripteurTri>& descripteurs) {
    if (!mesEnfants || mesEnfants->empty())
        return;
    Enfants& enfants = *mesEnfants;
    const std::size_t nombre = enfants.size();
    // Only the children that have children of their own are visited again below, in the new order:
    // leaves are not touched twice.
    std::vector<LigneDOV*> parents;
    auto estParent = [](const LigneDOV& ligne) { return ligne.mesEnfants && !ligne.mesEnfants->empty(); };
    if (enfants.front()->estLigneDonnee() && !descripteurs.empty() && nombre > 1) {
        std::vector<ClefDOV> clefsDescripteurs;
        std::vector<ComparaisonTexte> comparaisons;
        for (const DescripteurTri& descripteur : descripteurs) {
            clefsDescripteurs.emplace_back(descripteur.DonneClef());
            comparaisons.push_back(DonneComparaisonTexte(descripteur.DonneSelecteur()));
        }
        // About two short words a row: the text and, for the localised comparisons, its form.
        ReserveTextes reserve(nombre * 16);
        std::vector<ElementTri> elements(nombre);
        std::vector<bool> sontParents(nombre);
        // Keys of the following descriptors, consulted on ties only.
        std::vector<std::vector<ClefTri>> suivantes(descripteurs.size() - 1, std::vector<ClefTri>(nombre));
        for (std::size_t i = 0; i < nombre; ++i) {
            PrechargeSuivants(enfants, i, true, &clefsDescripteurs[0]);
            LigneDOV& enfant = *enfants[i];
            sontParents[i] = estParent(enfant);
            elements[i].position = static_cast<std::uint32_t>(i);
            elements[i].premiere =
                DonneClefTri(enfant.objectForKey(clefsDescripteurs[0]), comparaisons[0], reserve);
            for (std::size_t d = 1; d < descripteurs.size(); ++d)
                suivantes[d - 1][i] =
                    DonneClefTri(enfant.objectForKey(clefsDescripteurs[d]), comparaisons[d], reserve);
        }
        std::vector<std::uint32_t> ordre;
        const bool ascendant = descripteurs[0].EstAscendant();
        const bool seul = descripteurs.size() == 1;
        if (seul && TousDuRang(elements, ClefTri::kNombre, true)) {
            ordre = TriePaires(elements, ascendant, [](const ClefTri& clef) { return clef.entier; });
        } else if (seul && TousDuRang(elements, ClefTri::kTexte, false)) {
            ordre = TriePairesTextes(elements, ascendant, comparaisons[0]);
        } else {
            std::stable_sort(elements.begin(), elements.end(), [&](const ElementTri& a, const ElementTri& b) {
                int comparaison = CompareClefs(a.premiere, b.premiere, comparaisons[0]);
                if (comparaison != 0)
                    return ascendant ? comparaison < 0 : comparaison > 0;
                for (std::size_t d = 1; d < descripteurs.size(); ++d) {
                    comparaison = CompareClefs(suivantes[d - 1][a.position], suivantes[d - 1][b.position],
                                               comparaisons[d]);
                    if (comparaison != 0)
                        return descripteurs[d].EstAscendant() ? comparaison < 0 : comparaison > 0;
                }
                return false;
            });
            ordre.reserve(nombre);
            for (const ElementTri& element : elements)
                ordre.push_back(element.position);
        }
        Enfants tries;
        tries.reserve(nombre);
        for (std::uint32_t position : ordre) {
            if (sontParents[position])
                parents.push_back(enfants[position].get());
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
    for (LigneDOV* parent : parents)
        parent->sortUsingDescriptors(descripteurs);
}

void LigneDOV::sortUsingFunction(FonctionTriDOV fonction, void* contexte) {
    if (!mesEnfants || mesEnfants->empty() || !fonction)
        return;
    if (jeTrieEnfants) {
        std::stable_sort(
            mesEnfants->begin(), mesEnfants->end(),
            [fonction, contexte](const std::unique_ptr<LigneDOV>& a, const std::unique_ptr<LigneDOV>& b) {
                return fonction(*a, *b, contexte) < 0;
            });
    }
    for (const auto& enfant : *mesEnfants)
        enfant->sortUsingFunction(fonction, contexte);
}

// ---- Search --------------------------------------------------------------------------------------

LigneDOV* LigneDOV::chercheNoeudCourant(sParamRechercheDOV& param) {
    if (!estLigneDonnee())
        return nullptr;
    if (!param.courantPasse) {
        if (this == param.noeudCourant)
            param.courantPasse = true;
        return nullptr;
    }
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

LigneDOV* LigneDOV::cherche(sParamRechercheDOV& param) {
    if (param.direction) {
        if (LigneDOV* trouve = chercheNoeudCourant(param))
            return trouve;
    }
    const bool regardeDessous =
        !estFeuille() && (param.inclureFermees || !estLigneDonnee() ||
                          (param.outlineView && param.outlineView->isItemExpanded(*this)));
    if (regardeDessous) {
        const long nombre = DonneNbEnfantsFiltres();
        for (long pas = 0; pas < nombre; ++pas) {
            const long k = param.direction ? pas : nombre - 1 - pas;
            if (LigneDOV* trouve = DonneEnfantFiltre(k)->cherche(param)) {
                if (estFerme())
                    ouvre();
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

LigneDOV* LigneDOV::chercheDepuisRacine(LigneDOV& racine, sParamRechercheDOV& param) {
    param.courantPasse = param.noeudCourant == nullptr;
    param.secondPassage = false;
    param.retourAuCourant = false;
    if (LigneDOV* trouve = racine.cherche(param))
        return trouve;
    if (!param.noeudCourant || !param.courantPasse || !param.boucle)
        return nullptr;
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
    if (!version || *version != 1 || !chaine)
        return;
    std::size_t position = 0;
    bool epuise = false;
    retablisEtatInterne(*chaine, position, epuise);
}

void LigneDOV::retablisEtatInterne(std::string_view flux, std::size_t& position, bool& epuise) {
    if (epuise)
        return;
    if (monParent) {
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
    monDic.Mets(kClefSelectionnayDOV, selectionnay);
}

bool LigneDOV::estSelectionnay() {
    return DonneEntierValeurDOV(objectForKey(kClefSelectionnayDOV)) != 0;
}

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

void LigneDOV::effaceSelection() {
    if (LigneDOV* marquee = elementSelectionnay())
        marquee->metsSelectionnay(false);
}

// ---- Flattening for printing ---------------------------------------------------------------------

std::vector<RangeeExtraiteDOV>& LigneDOV::extraitRangeesDuOutlineView(IOutlineViewDOV& vue,
                                                                      std::vector<RangeeExtraiteDOV>& tableau,
                                                                      int niveau) {
    if (!estLaRacine()) {
        RangeeExtraiteDOV rangee;
        rangee.niveau = niveau;
        IDataSourceDOV* source = vue.DonneDataSourceDOV();
        for (const ClefDOV& colonne : vue.DonneIdentifiantsColonnes())
            rangee.colonnes.push_back(source ? source->objectValueForTableColumn(&vue, colonne, *this)
                                             : ValeurDOV());
        tableau.push_back(std::move(rangee));
    }
    if (!estFeuille()) {
        if (monParent && !vue.isItemExpanded(*this))
            return tableau;
        for (long i = 0; i < DonneNbEnfantsFiltres(); ++i)
            DonneEnfantFiltre(i)->extraitRangeesDuOutlineView(vue, tableau, niveau + 1);
    }
    return tableau;
}
