/*
 * Builds the tree of rows behind a list of detections: leaves, parents that group them, section
 * titles, language groups and the row that folds or unfolds a long list. A parent holds its
 * children in a set of plain pointers and derives from it a second list, the rows that pass the
 * filter, sorted. That second list is built on demand: a change raises kAReconstruire on the
 * parent and its ancestors, and the next query calls ReconstruisListeVisible before it reads the
 * rows. States, texts and positions of a parent come from its visible rows, while the sums of
 * counts run over the whole set.
 */
#include "correcteur/controle/ElementLDD.h"

#include "correcteur/controle/ICorrecteurListeDetections.h"
#include "correcteur/controle/Souligne.h"
#include "fondrel/Traduction.h"
#include "lexivor/Prisme.h"

#include <algorithm>

namespace {

constexpr const char* kContexteSection = "Section dans la liste des détections";

// Titles of the sections, by code.
constexpr const char* kTitresSections[ElementLDDTitreDeSection::kNombreSections] = {
    "Erreurs",     "Incohérences", "Mots inconnus", "Ruptures",    "Ambigüités",
    "Alertes",     "Typographie",  "Général",       "Espaces",     "Conventions",
    "Vocabulaire", "Tournures",     "Répétitions",
};

// std::sort is not stable and the sets it is fed from are ordered by address, so rows that
// EstAvant holds equal may come out in either order. EstAvant and its overrides must stay a strict
// ordering, or the sort has undefined behaviour.
void Trie(std::vector<ElementLDD*>& elements) {
    std::sort(elements.begin(), elements.end(),
              [](const ElementLDD* a, const ElementLDD* b) { return a->EstAvant(*b); });
}

// The cast is unchecked: a class that answers false to EstFeuille must derive from
// ElementLDDParent. The element must not be null.
ElementLDDParent* CommeParent(ElementLDD* element) {
    return element->EstFeuille() ? nullptr : static_cast<ElementLDDParent*>(element);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// ElementLDD

ElementLDD::~ElementLDD() {
    // The derived parts are already destroyed here, so the parent's RetireEnfant may use only what
    // the base class holds. The parent must still be alive, which is why a dying parent first
    // clears this pointer in its children.
    if (monParent)
        monParent->RetireEnfant(this);
    monObjetMonoplateforme.reset();
}

// The rank decides first and the sort key only separates equal ranks: rank 2 with key 900 comes
// before rank 3 with key 5. Rows equal on both are not before each other.
bool ElementLDD::EstAvant(const ElementLDD& autre) const {
    const int rang = DonneRangTri();
    const int rangAutre = autre.DonneRangTri();
    if (rang != rangAutre)
        return rang < rangAutre;
    return DonneOrdreTri() < autre.DonneOrdreTri();
}

// Only form 0 has a text here; other forms give an empty one. The corrections and the choice that
// AjouteTexteDetail also fills in are dropped, as the row needs only the text.
UniChaineFormatee ElementLDD::DonneTexte(int forme) {
    UniChaineFormatee texte;
    if (forme == 0) {
        std::vector<UniChaineFormatee> corrections;
        int choix = 0;
        AjouteTexteDetail(texte, corrections, choix);
    }
    return texte;
}

ElementLDD* ElementLDD::DonneEnfant(int) {
    return nullptr;
}

// The state is read through the virtual DonneEtat, so on a parent this answer follows from its
// visible rows unless a subclass keeps a state of its own.
bool ElementLDD::EstCorrige() {
    return DonneEtat() == 1;
}

bool ElementLDD::EstTraite() {
    return EstCorrige() || EstIgnore();
}

// States 2 and 3 both count as ignored; with 1 for corrected, a row in state 0 is the one still
// active.
bool ElementLDD::EstIgnore() {
    const int etat = DonneEtat();
    return etat == 2 || etat == 3;
}

// Reading consumes the mark: a second call returns false until something marks the row again, so
// one reader only can rely on it.
bool ElementLDD::TesteEtEffaceChangement() {
    const bool change = monChange;
    monChange = false;
    return change;
}

void ElementLDD::MetsObjetMonoplateforme(std::unique_ptr<ObjetMonoplateforme> objet) {
    monObjetMonoplateforme = std::move(objet);
}

// Climbs over transparent parents, which show no row of their own, to the first one that does.
// Null when the climb reaches the top without finding one.
ElementLDDParent* ElementLDD::DonneParentVisible() const {
    if (!monParent)
        return nullptr;
    return monParent->EstTransparent() ? monParent->DonneParentVisible() : monParent;
}

// The parent is marked rather than this row, because a change here can alter the parent's
// filtering and order.
void ElementLDD::SignaleModification() {
    if (monParent)
        monParent->MarqueAReconstruire();
}

// The question climbs the chain of parents, so a detached row gets null and callers must test for
// it, as CorrespondAuFiltre does.
ICorrecteurListeDetections* ElementLDD::DonneCorrecteur() const {
    return monParent ? monParent->DonneCorrecteur() : nullptr;
}

void ElementLDD::CopieEnfants(std::vector<ElementLDD*>&) const {}

// A leaf hands the request to its parent, so the result holds its siblings and itself, not the
// leaf alone.
void ElementLDD::CollecteFeuillesTriees(std::vector<ElementLDD*>& feuilles) {
    if (monParent)
        monParent->CollecteFeuillesTriees(feuilles);
}

// On false the two output arguments are left untouched.
bool ElementLDD::DonneEtendueStyle(int&, int&) {
    return false;
}

int ElementLDD::DonneSection() const {
    return monParent ? monParent->DonneSection() : kSansSection;
}

// A row that cannot be shown fails before the filter is looked at; without a controller or with an
// empty filter the others pass. Otherwise one matching form is enough. A row whose
// DonneSorteCellule is 1, such as DetectionVariante, is tested on form 0 alone.
bool ElementLDD::CorrespondAuFiltre() {
    if (!EstAffichable())
        return false;
    const ICorrecteurListeDetections* correcteur = DonneCorrecteur();
    if (!correcteur)
        return true;
    const UniChaine& filtre = correcteur->DonneFiltreListe();
    if (filtre.EstVide())
        return true;
    const int formes = DonneSorteCellule();
    for (int forme = 0; forme < formes; ++forme)
        if (DonneTexte(forme).DonneTexte().Contient(filtre, nullptr, 0, UniChaine::kMalgrayCasse))
            return true;
    return false;
}

// The row's own state is not looked at, and transparent parents are skipped by the climb.
bool ElementLDD::AUnAncetreIgnore() const {
    for (ElementLDDParent* p = DonneParentVisible(); p; p = p->DonneParentVisible())
        if (p->EstIgnore())
            return true;
    return false;
}

void ElementLDD::RafraichisApresReglages() {}

void ElementLDD::MarqueChangeRecursif() {
    monChange = true;
    const int n = DonneNombreEnfantsVisibles();
    for (int i = 0; i < n; ++i)
        if (ElementLDD* enfant = DonneEnfant(i))
            enfant->MarqueChangeRecursif();
}

int ElementLDD::CompteActifs() {
    return DonneEtat() == 0 ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------------
// ElementLDDParent

ElementLDDParent::~ElementLDDParent() {
    // The truncation row is not among the children: it must not tell this parent it goes.
    if (maRangeeTroncage)
        maRangeeTroncage->MetsParent(nullptr);
    maRangeeTroncage.reset();
    // Children belong to others and may outlive this parent: they must not keep its address.
    const std::set<ElementLDD*> enfants = std::move(mesEnfants);
    // A moved-from set has no guaranteed content, so it is emptied explicitly. The children are
    // not deleted here, only detached.
    mesEnfants.clear();
    for (ElementLDD* enfant : enfants)
        enfant->MetsParent(nullptr);
    mesVisibles.clear();
}

// Made at the first request and owned by this parent. It is never put in mesEnfants, so code that
// marks the children has to mark it separately.
ElementLDDTroncage* ElementLDDParent::DonneRangeeTroncage() {
    if (!maRangeeTroncage)
        maRangeeTroncage.reset(new ElementLDDTroncage(this));
    return maRangeeTroncage.get();
}

// In reduced mode the folding row takes the place of the child at the limit: with 10 rows and a
// limit of 3, indexes 0 to 2 give children and 3 gives the folding row. With 4 rows, index 3 gives
// the child itself, since a folding row would save no space. In unfolded mode the folding row
// follows the last child. Other indexes out of range give null.
ElementLDD* ElementLDDParent::DonneEnfant(int index) {
    ReconstruisListeVisible();
    const int n = static_cast<int>(mesVisibles.size());
    const int limite = static_cast<int>(maLimiteTroncage);
    if (monModeTroncage == kTroncageDeplie && index == n)
        return DonneRangeeTroncage();
    if (monModeTroncage == kTroncageReduit && index == limite && limite + 1 < n)
        return DonneRangeeTroncage();
    if (index < 0 || index >= n)
        return nullptr;
    return mesVisibles[static_cast<std::size_t>(index)];
}

int ElementLDDParent::DonneNombreEnfantsVisibles() {
    ReconstruisListeVisible();
    return static_cast<int>(mesVisibles.size());
}

int ElementLDDParent::DonneNombreRangees() {
    // A section title in a state other than active shows no rows.
    if (EstTitre() && EstTraite())
        return 0;
    const int n = DonneNombreEnfantsVisibles();
    const int limite = DonneLimiteTroncage();
    // Matches DonneEnfant: 10 rows with a limit of 3 make 4 rows when reduced and 11 when
    // unfolded. With 4 rows the reduced count is also 4, all of them children.
    if (limite < n) {
        if (monModeTroncage == kTroncageReduit)
            return limite + 1;
        if (monModeTroncage == kTroncageDeplie)
            return n + 1;
    }
    return n;
}

// A class whose DonneEnfantsTransmis returns null, such as DetectionVariante, adds nothing. The
// sort covers the whole vector, including what the caller had already put in it.
void ElementLDDParent::CopieEnfants(std::vector<ElementLDD*>& elements) const {
    if (const std::set<ElementLDD*>* enfants = DonneEnfantsTransmis())
        elements.insert(elements.end(), enfants->begin(), enfants->end());
    Trie(elements);
}

void ElementLDDParent::CollecteFeuillesTriees(std::vector<ElementLDD*>& feuilles) {
    CollecteFeuilles(feuilles);
    Trie(feuilles);
}

bool ElementLDDParent::DonneEtendueStyle(int& debut, int& fin) {
    ElementLDD* premiere = DonnePremiereDetection();
    return premiere && premiere->DonneEtendueStyle(debut, fin);
}

ElementLDD* ElementLDDParent::DonnePremiereDetection() {
    ReconstruisListeVisible();
    return mesVisibles.empty() ? nullptr : mesVisibles.front();
}

bool ElementLDDParent::EstAffichable() {
    ReconstruisListeVisible();
    return !mesVisibles.empty();
}

// Any active row makes the parent active, and so does having no visible row. Otherwise one
// corrected row is enough for 1, and a parent with ignored rows only takes the state of the first:
// states 1 and 2 give 1, states 3 then 2 give 3. Rows hidden by the filter have no say.
int ElementLDDParent::DonneEtat() {
    ReconstruisListeVisible();
    if (mesVisibles.empty())
        return 0;
    bool corrige = false;
    for (ElementLDD* rangee : mesVisibles) {
        const int etat = rangee->DonneEtat();
        if (etat == 0)
            return 0;
        corrige = corrige || etat == 1;
    }
    return corrige ? 1 : mesVisibles.front()->DonneEtat();
}

// The flag is raised directly, without climbing to the ancestors: the call travels down through
// every child, hidden ones included, since new settings may change which rows pass. Started lower
// down, it leaves the rows above unmarked.
void ElementLDDParent::RafraichisApresReglages() {
    mesDrapeaux |= kAReconstruire;
    monChange = true;
    for (ElementLDD* enfant : mesEnfants)
        enfant->RafraichisApresReglages();
}

// The member pointer designates a virtual method, so each child runs its own override. Children
// hidden by the filter are counted too.
int ElementLDDParent::SommeEnfants(int (ElementLDD::*compte)()) const {
    int somme = 0;
    for (ElementLDD* enfant : mesEnfants)
        somme += (enfant->*compte)();
    return somme;
}

int ElementLDDParent::CompteActifs() {
    return SommeEnfants(&ElementLDD::CompteActifs);
}

int ElementLDDParent::CompteCoches() {
    return SommeEnfants(&ElementLDD::CompteCoches);
}

int ElementLDDParent::CompteCas() {
    return SommeEnfants(&ElementLDD::CompteCas);
}

int ElementLDDParent::CompteRangeesDepliees() {
    int somme = 0;
    const int n = DonneNombreEnfantsVisibles();
    for (int i = 0; i < n; ++i)
        if (ElementLDD* enfant = DonneEnfant(i))
            somme += enfant->CompteRangeesDepliees();
    // A parent with nothing to show still counts as one row; section titles override this method
    // to be able to return 0.
    return std::max(somme, 1);
}

// The request goes down from first visible row to first visible row until a leaf answers; an empty
// parent gives 0.
int ElementLDDParent::DonneJeton() {
    ElementLDD* premiere = DonnePremiereDetection();
    return premiere ? premiere->DonneJeton() : 0;
}

Affichage* ElementLDDParent::DonnePhrase() {
    ElementLDD* premiere = DonnePremiereDetection();
    return premiere ? premiere->DonnePhrase() : nullptr;
}

// Unlike the destructor, this deletes the children. The set is taken out first, so nothing done
// during the loop can alter what is being iterated.
void ElementLDDParent::VideEnfants() {
    std::set<ElementLDD*> enfants = std::move(mesEnfants);
    mesEnfants.clear();
    mesVisibles.clear();
    for (ElementLDD* enfant : enfants) {
        enfant->VideEnfants();
        // Without this, the child's destructor would call RetireEnfant back on this parent.
        enfant->MetsParent(nullptr);
        delete enfant;
    }
    mesDrapeaux |= kAReconstruire;
}

// Adding a child twice has no further effect on the set. The child is not taken out of a former
// parent's set, so it has to be detached from it beforehand.
void ElementLDDParent::AjouteEnfant(ElementLDD* enfant) {
    mesEnfants.insert(enfant);
    enfant->MetsParent(this);
    MarqueAReconstruire();
}

// Gathers the leaves whose underline has a style of at least 7 and state 0 (actifs) or 1; ignored
// ones are never taken. The order is that of the sets, not of the text. With premiereSeulement the
// vector must come in empty, because any content is read as a leaf already found.
void ElementLDDParent::CollecteFeuillesMarquees(std::vector<ElementLDD*>& feuilles, bool actifs,
                                                bool premiereSeulement) {
    const int etatVoulu = actifs ? 0 : 1;
    for (ElementLDD* enfant : mesEnfants) {
        if (ElementLDDParent* parent = CommeParent(enfant)) {
            parent->CollecteFeuillesMarquees(feuilles, actifs, premiereSeulement);
            if (premiereSeulement && !feuilles.empty())
                return;
            continue;
        }
        const Souligne* souligne = enfant->DonneSouligneGroupe();
        if (souligne && souligne->DonneStyle() >= 7 && souligne->DonneEtat() == etatVoulu) {
            feuilles.push_back(enfant);
            if (premiereSeulement)
                return;
        }
    }
}

ElementLDDParent* ElementLDDParent::DonneEnfantAplati() {
    ReconstruisListeVisible();
    // The emptiness test is needed besides the flag: a rebuild in which no child passes the filter
    // leaves the flag at its former value.
    if (!(mesDrapeaux & kListeAplatie) || mesVisibles.empty())
        return nullptr;
    // The flattened child is the parent of the rows it lent; a transparent one answers for itself.
    ElementLDDParent* enfant = mesVisibles.front()->DonneParentVisible();
    // Climbing from a row lent by a transparent child skips that child and arrives back here,
    // hence the null.
    return enfant == this ? nullptr : enfant;
}

// When a language group lends its rows, they are folded by the group's settings, so the group
// answers for this parent.
int ElementLDDParent::DonneModeTroncage() {
    if (ElementLDDParent* enfant = DonneEnfantAplati())
        return enfant->DonneModeTroncage();
    return monModeTroncage;
}

int ElementLDDParent::DonneLimiteTroncage() {
    if (ElementLDDParent* enfant = DonneEnfantAplati())
        return enfant->DonneLimiteTroncage();
    return static_cast<int>(maLimiteTroncage);
}

// A leaf, or an ordinary parent with visible rows, is enough for false. With two language groups
// of 4 and 0 rows, the first may lend its rows; with 4 and 2, both keep their titles.
bool ElementLDDParent::EnfantsTousTransparents(const ElementLDD* excepte) {
    for (ElementLDD* enfant : mesEnfants) {
        if (enfant == excepte)
            continue;
        ElementLDDParent* parent = CommeParent(enfant);
        if (!parent)
            return false;
        if (!parent->EstTransparent() && parent->DonneNombreEnfantsVisibles() != 0)
            return false;
    }
    return true;
}

// The mark climbs to the root because each ancestor's filtering and order may depend on this one.
void ElementLDDParent::MarqueAReconstruire() {
    mesDrapeaux |= kAReconstruire;
    if (monParent)
        monParent->MarqueAReconstruire();
    // The text of the folding row quotes a number of rows, so it may be out of date as well.
    if (maRangeeTroncage)
        maRangeeTroncage->MarqueChange();
    MarqueChange();
    // Emptied at once, not at the next rebuild: this runs while a child is being destroyed, and
    // its address must not linger. It also invalidates any loop running over mesVisibles.
    mesVisibles.clear();
}

void ElementLDDParent::SignaleAuParent() {
    if (monParent)
        monParent->SignaleAuParent();
}

void ElementLDDParent::MarqueAReconstruireRecursif() {
    for (ElementLDD* enfant : mesEnfants)
        if (ElementLDDParent* parent = CommeParent(enfant))
            parent->MarqueAReconstruire();
}

// Text size affects neither filter nor order, so rows are marked as changed without a rebuild.
// This parent does not mark itself; its own parent does so in this same loop.
void ElementLDDParent::ChangeTailleTexte() {
    for (ElementLDD* enfant : mesEnfants) {
        enfant->MarqueChange();
        if (ElementLDDParent* parent = CommeParent(enfant))
            parent->ChangeTailleTexte();
    }
    if (maRangeeTroncage)
        maRangeeTroncage->MarqueChange();
}

// The mode is stored both in the group that lends its rows and here, so it still holds if the
// flattening ends. MetsLimiteTroncage does the same for the limit.
void ElementLDDParent::MetsModeTroncage(int mode) {
    if (ElementLDDParent* enfant = DonneEnfantAplati())
        enfant->MetsModeTroncage(mode);
    monModeTroncage = mode;
    MarqueAReconstruire();
}

void ElementLDDParent::MetsLimiteTroncage(int limite) {
    if (ElementLDDParent* enfant = DonneEnfantAplati())
        enfant->MetsLimiteTroncage(limite);
    maLimiteTroncage = static_cast<std::uint32_t>(limite);
    MarqueAReconstruire();
}

// Detaches without deleting: ownership stays where it was. The element must be a child of this
// parent, as its parent pointer is cleared in any case.
void ElementLDDParent::RetireEnfant(ElementLDD* enfant) {
    mesEnfants.erase(enfant);
    enfant->MetsParent(nullptr);
    MarqueAReconstruire();
}

// Searches visible rows at every depth, so an element hidden by the filter is not found. The
// parent itself does not count as contained.
bool ElementLDDParent::Contient(const ElementLDD* element) {
    ReconstruisListeVisible();
    for (ElementLDD* rangee : mesVisibles) {
        if (rangee == element)
            return true;
        if (ElementLDDParent* parent = CommeParent(rangee); parent && parent->Contient(element))
            return true;
    }
    return false;
}

// Both ends must match exactly: a leaf covering 12 to 15 is not found with 12 and 14. A branch
// that is corrected or ignored as a whole is skipped, but the state of a single leaf in an active
// branch is not tested.
ElementLDD* ElementLDDParent::TrouveFeuillePosition(int debut, int fin) {
    if (EstTraite())
        return nullptr;
    ReconstruisListeVisible();
    // A copy: the searches below may rebuild this list.
    const std::vector<ElementLDD*> rangees = mesVisibles;
    for (ElementLDD* rangee : rangees) {
        if (ElementLDDParent* parent = CommeParent(rangee)) {
            if (ElementLDD* trouvee = parent->TrouveFeuillePosition(debut, fin))
                return trouvee;
            continue;
        }
        int d = 0, f = 0;
        if (rangee->DonneEtendueStyle(d, f) && d == debut && f == fin)
            return rangee;
    }
    return nullptr;
}

// Walks the full sets, so filter and folding play no part. Leaves are appended unsorted;
// CollecteFeuillesTriees adds the order.
void ElementLDDParent::CollecteFeuilles(std::vector<ElementLDD*>& feuilles) const {
    for (ElementLDD* enfant : mesEnfants) {
        if (ElementLDDParent* parent = CommeParent(enfant))
            parent->CollecteFeuilles(feuilles);
        else
            feuilles.push_back(enfant);
    }
}

void ElementLDDParent::ReconstruisListeVisible() {
    if (!(mesDrapeaux & kAReconstruire))
        return;
    mesVisibles.clear();
    ElementLDD* premier = nullptr;
    for (ElementLDD* enfant : mesEnfants) {
        // A row that stays out of the list keeps -1; the others get their position at the end.
        enfant->MetsIndex(-1);
        ElementLDDParent* parent = CommeParent(enfant);
        // Children are brought up to date first, because their visible rows may be copied into
        // this list below.
        if (parent)
            parent->ReconstruisListeVisible();
        if (enfant->CorrespondAuFiltre()) {
            // Lowered for each child that passes, then raised again if that child is flattened, so
            // the flag describes the last one that passed.
            mesDrapeaux &= static_cast<std::uint8_t>(~kListeAplatie);
            // A language group whose siblings are all empty or transparent lends its rows; so does
            // a transparent parent.
            const bool aplatie = parent && (parent->EstRegroupementLangue() ? EnfantsTousTransparents(parent)
                                                                             : parent->EstTransparent());
            if (aplatie) {
                mesDrapeaux |= kListeAplatie;
                mesVisibles.insert(mesVisibles.end(), parent->mesVisibles.begin(), parent->mesVisibles.end());
            } else {
                mesVisibles.push_back(enfant);
            }
        }
        // Of children with equal keys, the first met stays.
        if (!premier || enfant->EstAvant(*premier))
            premier = enfant;
    }
    // Sorted after the loop, so that lent rows are merged with the others by key.
    Trie(mesVisibles);
    // The key comes from the first of all children, including those the filter hides, so filtering
    // does not change it. Without children it is kRangMaximal.
    maPremiereClef = premier ? premier->DonneOrdreTri() : kRangMaximal;
    // Lent rows receive their position in this list, which replaces the one they had in the list
    // of the child that lent them.
    for (std::size_t i = 0; i < mesVisibles.size(); ++i)
        mesVisibles[i]->MetsIndex(static_cast<int>(i));
    // Lowered last: a rebuild interrupted by an exception is done again at the next query.
    mesDrapeaux &= static_cast<std::uint8_t>(~kAReconstruire);
}

// ---------------------------------------------------------------------------------------------------
// ElementLDDTitreDeSection

ElementLDDTitreDeSection::ElementLDDTitreDeSection(ICorrecteurListeDetections* correcteur, int code,
                                                   const Prisme* filtre)
    : monCorrecteur(correcteur), monCode(code), monFiltre(filtre), monRangTri(code) {}

UniChaine ElementLDDTitreDeSection::DonneTitreSection(int code) {
    if (code < 0 || code >= kNombreSections)
        return {};
    return _Tr(kTitresSections[code], kContexteSection);
}

// Codes up to 5 are language, 6 to 9 typography and the rest style: 9 ("Conventions") is still
// typography, 10 ("Vocabulaire") is style. The range is not checked, so a negative code falls in
// the first group.
int ElementLDDTitreDeSection::DonneGroupeSection(int code) {
    if (code < 6)
        return kGroupeLangue;
    return code < 10 ? kGroupeTypographie : kGroupeStyle;
}

// The title is followed by a figure in brackets: a share of the total for style filters when the
// controller shows percentages, otherwise the number of unfolded rows.
UniChaineFormatee ElementLDDTitreDeSection::DonneTexte(int) {
    const UniChaine titre = monFiltre ? monFiltre->DonneNom() : DonneTitreSection(monCode);
    UniChaine compte;
    if (monFiltre && monCorrecteur && monFiltre->DescendDe(Prisme::FiltreCorrStyle()) &&
        monCorrecteur->EstEnPourcentage()) {
        const double total = monCorrecteur->DonneTotalPourcentage(monFiltre);
        // With 12 cases out of a total of 480 the share is 0.025. It is capped at 1, and a total
        // of zero gives 0 instead of a division by zero.
        const double part = total > 0 ? std::min(CompteCas() / total, 1.0) : 0.0;
        compte = UniChaine::DonnePourcentageFormatay(part);
    } else {
        compte = UniChaine::DonneNombreFormatay(static_cast<long long>(CompteRangeesDepliees()));
    }
    UniChaineFormatee texte(titre, UniChaineFormatee::kCouleurGris, UniChaineFormatee::kStyleItalique);
    texte += UniChaineFormatee(UniChaine(" (") + compte + UniChaine(")"), UniChaineFormatee::kCouleurGris);
    return texte;
}

// Only the title's own state is set; the children keep theirs and the two other arguments have no
// effect.
void ElementLDDTitreDeSection::MetsEtat(int etat, bool, bool) {
    monEtat = etat;
    MarqueChange();
}

int ElementLDDTitreDeSection::CompteActifs() {
    // A negative value means not yet counted, which keeps a true count of 0 distinct. The sum is
    // kept until MarqueAReconstruire or SignaleAuParent resets it.
    if (monCompteActifs < 0)
        monCompteActifs = SommeEnfants(&ElementLDD::CompteActifs);
    return monCompteActifs;
}

int ElementLDDTitreDeSection::CompteCoches() {
    if (monCompteCoches < 0)
        monCompteCoches = SommeEnfants(&ElementLDD::CompteCoches);
    return monCompteCoches;
}

int ElementLDDTitreDeSection::CompteCas() {
    if (monCompteCas < 0)
        monCompteCas = SommeEnfants(&ElementLDD::CompteCas);
    return monCompteCas;
}

// No minimum of 1 here, unlike the base method, so an empty section shows 0 in its title.
int ElementLDDTitreDeSection::CompteRangeesDepliees() {
    int somme = 0;
    const int n = DonneNombreEnfantsVisibles();
    for (int i = 0; i < n; ++i)
        if (ElementLDD* enfant = DonneEnfant(i))
            somme += enfant->CompteRangeesDepliees();
    return somme;
}

// Children may have come or gone, so the three stored counts are all dropped.
void ElementLDDTitreDeSection::MarqueAReconstruire() {
    ElementLDDParent::MarqueAReconstruire();
    monCompteActifs = monCompteCoches = monCompteCas = -1;
}

// Calls the base version on purpose: the title's own MarqueAReconstruire would also drop the
// counts of checked rows and of cases. Use this path only for changes that leave those two valid.
void ElementLDDTitreDeSection::SignaleAuParent() {
    ElementLDDParent::MarqueAReconstruire();
    monCompteActifs = -1;
}

void ElementLDDTitreDeSection::ReconstruisListeVisible() {
    // Read beforehand, because the base method lowers the flag. The title quotes a count of its
    // rows, so after a real rebuild it must be marked as changed.
    const bool aReconstruire = mesDrapeaux & kAReconstruire;
    ElementLDDParent::ReconstruisListeVisible();
    if (aReconstruire)
        MarqueChange();
}

// ---------------------------------------------------------------------------------------------------
// ElementLDDRegroupementLangue

UniChaineFormatee ElementLDDRegroupementLangue::DonneTexte(int forme) {
    if (forme != 0)
        return {};
    return UniChaineFormatee(NomLangue::ChaineLongueMaj(maLangue), UniChaineFormatee::kCouleurRouge);
}

// ---------------------------------------------------------------------------------------------------
// ElementLDDTroncage

UniChaineFormatee ElementLDDTroncage::DonneTexte(int forme) {
    ElementLDDParent* parent = DonneParentVisible();
    if (forme != 0 || !parent)
        return {};
    const bool reduit = parent->DonneModeTroncage() == ElementLDDParent::kTroncageReduit;
    const int limite = parent->DonneLimiteTroncage();
    // Reduced, the number is that of the rows left out: 10 rows with a limit of 3 give 7.
    // Unfolded, it is the limit to go back to, 3. The same number picks singular or plural and
    // fills the text.
    const long n = reduit ? parent->DonneNombreEnfantsVisibles() - limite : limite;
    const UniChaine modele =
        reduit ? _TrP("et {1} autre…", "et {1} autres…", n, "CORR - Chaine pour détronquer la liste de détections")
               : _TrP("Réduire à {1} résultat…", "Réduire à {1} résultats…", n,
                      "CORR - Chaine pour tronquer la liste de détections");
    return UniChaineFormatee(sdd::Remplis(modele, {UniChaine::DonneNombreFormatay(static_cast<long long>(n))}));
}
