/*
 * Holds the advanced search as a tree: simple criteria carry an identifier and a table of
 * parameters, groups join criteria with "and" or "or" and may contain other groups. Validity,
 * similarity, equality and the anagram test are asked of the root and passed down through the
 * shared base class. What a simple criterion accepts is not decided here but looked up in its
 * DescriptionCritere. Operators are stored in the parameters as text identifiers and turned into
 * codes on demand by one table, used in both directions.
 */
#include "lexivor/CritereRechercheAvancee.h"

#include "lexivor/DescriptionCritere.h"
#include "lexivor/InterfaceAnalex.h"

#include <algorithm>
#include <utility>

namespace {

using C = CritereRechercheAvancee;

// Operator identifiers as the rows and the saved criteria name them.
constexpr std::pair<const char16_t*, int> kIdentsOperateurs[] = {
    {u"correspond", C::kCorrespond},
    {u"commencePar", C::kCommencePar},
    {u"terminePar", C::kTerminePar},
    {u"differentDe", C::kDifferentDe},
    {u"ressembleA", C::kRessembleA},
    {u"sePrononceComme", C::kSePrononceComme},
    {u"contient", C::kContient},
    {u"neContientPas", C::kNeContientPas},
    {u"rimeAvec", C::kRimeAvec},
    {u"expressionReguliere", C::kExpressionReguliere},
    {u"anagrammes", C::kAnagrammes},
    {u"egal", C::kEgal},
    {u"inferieurA", C::kInferieurA},
    {u"superieurA", C::kSuperieurA},
    {u"auMoins", C::kAuMoins},
    {u"auPlus", C::kAuPlus},
    {u"est", C::kEst},
    {u"nEstPas", C::kNEstPas},
};

} // namespace

// Keeps the encoded fragment next to the word's text, so the value carries more than the spelling.
ValeurRechercheAvancee ValeurRechercheAvancee::DepuisMotResultat(const InterfaceAnalex_MotResultat& mot) {
    return ValeurRechercheAvancee(mot.DonneMot(), mot.DonneFragmentEncode());
}

// ---- CritereRechercheAvancee ---------------------------------------------------------------------

UniChaine CritereRechercheAvancee::DonneTexteFrequence(long valeur, bool) const {
    return UniChaine::DepuisNombre(valeur);
}

// Linear search, exact match: an identifier that is not in the table gives kOperateurInconnu,
// which the callers must expect.
int CritereRechercheAvancee::OperateurAvecIdentificateur(const UniChaine& identificateur) {
    for (const auto& [ident, code] : kIdentsOperateurs) {
        if (identificateur.Vue() == ident)
            return code;
    }
    return kOperateurInconnu;
}

// The reverse search, over the same table, so a new operator needs a single entry. A code without
// one gives an empty string.
UniChaine CritereRechercheAvancee::IdentificateurOperateur(int operateur) {
    for (const auto& [ident, code] : kIdentsOperateurs) {
        if (code == operateur)
            return UniChaine(ident);
    }
    return UniChaine();
}

// Compares what the pointers designate, not their addresses. Two null pointers are equal, and a
// null one differs from any criterion.
bool CriteresEgaux(const CritereRechercheAvancee::Pointeur& a, const CritereRechercheAvancee::Pointeur& b) {
    if (!a || !b)
        return !a && !b;
    return *a == *b;
}

// ---- CritereSimpleRechercheAvancee ---------------------------------------------------------------

const ValeurRechercheAvancee& CritereSimpleRechercheAvancee::DonneParametre(const UniChaine& cle) const {
    // One shared empty value stands for every missing key, so the method can return a reference
    // without adding an entry to the table. A reference to a value that was found stays tied to
    // this criterion's table.
    static const ValeurRechercheAvancee kAucune;
    const auto it = mesParametres.find(cle);
    return it == mesParametres.end() ? kAucune : it->second;
}

// A missing operator and a value that is not a string both give kOperateurInconnu, as an unlisted
// identifier does.
int CritereSimpleRechercheAvancee::DonneOperateur() const {
    const ValeurRechercheAvancee& operateur = DonneParametre(kParametreOperateur);
    return operateur.DonneType() == ValeurRechercheAvancee::kChaine
               ? OperateurAvecIdentificateur(operateur.ValeurChaine())
               : kOperateurInconnu;
}

// An identifier without a description is never valid. A description that lists no operators skips
// the operator test, so such a criterion is judged on its expected value alone.
bool CritereSimpleRechercheAvancee::EstValide() const {
    const DescriptionCritere* description = PreteDescriptionsCritere(monIdent);
    if (!description)
        return false;
    if (!description->Operateurs().empty() && !description->AccepteOperateur(DonneOperateur()))
        return false;
    return description->AccepteValeur(DonneParametre(kParametreResultatAttendu));
}

// Same identifier and same operator, whatever the expected value or the active state: two "begins
// with" criteria on the word are similar even with different text. EstEgal is the strict
// comparison.
bool CritereSimpleRechercheAvancee::EstSimilaire(const CritereRechercheAvancee& autre) const {
    const auto* simple = dynamic_cast<const CritereSimpleRechercheAvancee*>(&autre);
    return simple && simple->monIdent == monIdent &&
           simple->DonneParametre(kParametreOperateur) == DonneParametre(kParametreOperateur);
}

// A criterion entered with a slider shows its value as a usage text; the others fall back on the
// plain number of the base class.
UniChaine CritereSimpleRechercheAvancee::DonneTexteFrequence(long valeur, bool abrege) const {
    const DescriptionCritere* description = PreteDescriptionsCritere(monIdent);
    if (description && (description->OptionsEntreeValeur() & DescriptionCritere::kEntreeCurseur))
        return lexivor::DonneTexteFrequenceUsage(valeur, abrege);
    return CritereRechercheAvancee::DonneTexteFrequence(valeur, abrege);
}

// An inactive criterion does not count, even when its operator is the anagram one.
bool CritereSimpleRechercheAvancee::EstRechercheAnagrammes() const {
    return monActif && monIdent == lexivor::kCritereMot && DonneOperateur() == kAnagrammes;
}

bool CritereSimpleRechercheAvancee::EstEgal(const CritereRechercheAvancee& autre) const {
    const auto* simple = dynamic_cast<const CritereSimpleRechercheAvancee*>(&autre);
    return simple && simple->monIdent == monIdent && simple->monActif == monActif &&
           simple->mesParametres == mesParametres;
}

// ---- CritereGroupeRechercheAvancee ---------------------------------------------------------------

CritereGroupeRechercheAvancee::CritereGroupeRechercheAvancee(const CritereGroupeRechercheAvancee& autre)
    : CritereRechercheAvancee(autre), monOperateur(autre.monOperateur) {
    // Deep copy: the children are held by shared pointers, so copying the pointers would let a
    // change in one group show in the other. Copie is called without a null test, which relies on
    // no null child ever entering the list.
    mesCriteres.reserve(autre.mesCriteres.size());
    for (const Pointeur& critere : autre.mesCriteres)
        mesCriteres.push_back(critere->Copie());
}

// Inactive children are ignored, even invalid ones, but at least one active child is required: an
// empty group, or one with everything switched off, is not valid. The group's own active state is
// not looked at.
bool CritereGroupeRechercheAvancee::EstValide() const {
    if (monOperateur != kEt && monOperateur != kOu)
        return false;
    bool actif = false;
    for (const Pointeur& critere : mesCriteres) {
        if (!critere->EstActif())
            continue;
        if (!critere->EstValide())
            return false;
        actif = true;
    }
    return actif;
}

// Children are compared by position, so the same criteria in another order are not similar. Active
// states are left out, unlike in EstEgal.
bool CritereGroupeRechercheAvancee::EstSimilaire(const CritereRechercheAvancee& autre) const {
    const auto* groupe = dynamic_cast<const CritereGroupeRechercheAvancee*>(&autre);
    if (!groupe || groupe->monOperateur != monOperateur || groupe->mesCriteres.size() != mesCriteres.size())
        return false;
    for (std::size_t i = 0; i < mesCriteres.size(); ++i) {
        if (!mesCriteres[i]->EstSimilaire(*groupe->mesCriteres[i]))
            return false;
    }
    return true;
}

// True only when the group is active and exactly one active child remains, itself an anagram
// search. That child may be a group, in which case the same rule applies inside it. A second
// active child ends the search at once.
bool CritereGroupeRechercheAvancee::EstRechercheAnagrammes() const {
    const Pointeur* seul = nullptr;
    for (const Pointeur& critere : mesCriteres) {
        if (!critere->EstActif())
            continue;
        if (seul)
            return false;
        seul = &critere;
    }
    return monActif && seul && (*seul)->EstRechercheAnagrammes();
}

// The group shares the object with the caller instead of copying it. A null pointer is dropped,
// since the other methods dereference the children directly.
void CritereGroupeRechercheAvancee::AjouteCritere(const Pointeur& critere) {
    if (critere)
        mesCriteres.push_back(critere);
}

// Builds the criterion from its description and returns the same object that was added, so the
// caller can go on filling it. An unknown identifier adds nothing and gives null.
std::shared_ptr<CritereSimpleRechercheAvancee> CritereGroupeRechercheAvancee::AjouteCritere(const UniChaine& ident) {
    const DescriptionCritere* description = PreteDescriptionsCritere(ident);
    if (!description)
        return nullptr;
    auto critere = description->CreerCritere();
    mesCriteres.push_back(critere);
    return critere;
}

std::shared_ptr<CritereSimpleRechercheAvancee>
CritereGroupeRechercheAvancee::DonneNiemeCritere(const UniChaine& ident, std::size_t n, bool actifsSeulement) const {
    // Counts matches from zero: n = 0 asks for the first one.
    std::size_t vus = 0;
    // Depth first, in order: the rows show nested groups' criteria in that order.
    std::vector<const CritereGroupeRechercheAvancee*> pile{this};
    // Runs in step with `pile`: each entry is the next child to visit in the group at the same
    // depth. The two are pushed and popped together.
    std::vector<std::size_t> positions{0};
    while (!pile.empty()) {
        const CritereGroupeRechercheAvancee* groupe = pile.back();
        std::size_t& i = positions.back();
        // The group is finished; the walk resumes in its parent, whose position has already moved
        // on.
        if (i == groupe->mesCriteres.size()) {
            pile.pop_back();
            positions.pop_back();
            continue;
        }
        // The position advances before anything is pushed, because `i` refers to an element of
        // `positions` and push_back may move that vector's storage.
        const Pointeur& critere = groupe->mesCriteres[i++];
        // Skipping an inactive group skips everything under it. The starting group's own state is
        // not tested.
        if (actifsSeulement && !critere->EstActif())
            continue;
        if (auto* sousGroupe = dynamic_cast<const CritereGroupeRechercheAvancee*>(critere.get())) {
            pile.push_back(sousGroupe);
            positions.push_back(0);
            continue;
        }
        auto simple = std::dynamic_pointer_cast<CritereSimpleRechercheAvancee>(critere);
        // The identifier is tested first, so `vus` only grows on a match. With n = 1, the first
        // match is compared as 0 and passed over, the second as 1 and returned.
        if (simple && simple->Ident() == ident && vus++ == n)
            return simple;
    }
    return nullptr;
}

// Modes not listed, such as 2, 5 or 8, give kCorrespond like any unknown number.
CritereRechercheAvancee::eOperateurCritereMot CritereGroupeRechercheAvancee::OperateurPourMode(int modeRecherche) {
    switch (modeRecherche) {
    case 1:
    case 3:
        return kCommencePar;
    case 4:
    case 6:
        return kContient;
    case 7:
    case 9:
        return kTerminePar;
    case 10:
        return kAnagrammes;
    default:
        return kCorrespond;
    }
}

// Replaces the whole content with one criterion on the word; the group's operator and active state
// are kept. The operator is stored as its identifier, the form DonneOperateur reads back: mode 4
// is stored as "contient".
void CritereGroupeRechercheAvancee::Remplis(const UniChaine& vedette, int modeRecherche) {
    mesCriteres.clear();
    CritereSimpleRechercheAvancee::TableParametres parametres;
    parametres[CritereSimpleRechercheAvancee::kParametreOperateur] =
        ValeurRechercheAvancee(IdentificateurOperateur(OperateurPourMode(modeRecherche)));
    parametres[CritereSimpleRechercheAvancee::kParametreResultatAttendu] = ValeurRechercheAvancee(vedette);
    mesCriteres.push_back(std::make_shared<CritereSimpleRechercheAvancee>(lexivor::kCritereMot, std::move(parametres)));
}

// Operator, active state and size are compared before the children, which are then taken in order;
// equal size is what makes indexing both lists with the same `i` valid.
bool CritereGroupeRechercheAvancee::EstEgal(const CritereRechercheAvancee& autre) const {
    const auto* groupe = dynamic_cast<const CritereGroupeRechercheAvancee*>(&autre);
    if (!groupe || groupe->monOperateur != monOperateur || groupe->monActif != monActif ||
        groupe->mesCriteres.size() != mesCriteres.size())
        return false;
    for (std::size_t i = 0; i < mesCriteres.size(); ++i) {
        if (!(*mesCriteres[i] == *groupe->mesCriteres[i]))
            return false;
    }
    return true;
}
