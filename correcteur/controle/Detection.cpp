/*
 * Implements the rows of a detection list: a single detection, a detection over a range of tokens,
 * and a group of identical cases. A detection reaches its sentence through its container, its
 * controller through that sentence, and keeps its state and flags in the bits of mesDrapeaux.
 * MetsIdentite places it: an identity with wanted bits joins the group the controller gives for
 * its key, and a detection left without a parent goes to its section. MetsEtat then carries each
 * state change to the sentence, the parent, the group and the controller. A group takes its text,
 * cell kind and underline from its first detection, unless the cases have a caption of their own
 * to show.
 */
#include "correcteur/controle/Detection.h"

#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/InfoDetect.h"
#include "correcteur/controle/Souligne.h"
#include "correcteur/controle/TextesRangees.h"
#include "fondrel/Traduction.h"
#include "lexivor/DetectionMoteur.h"
#include "lexivor/Prisme.h"

#include <functional>

namespace {

// Equality comes from operator<, so two identities are the same exactly when the order used in
// CleNoeudDM cannot tell them apart. A member added to IdentiteDetection must enter its operator<,
// or a change of it goes unnoticed in MetsIdentite.
bool MemeIdentite(const IdentiteDetection& a, const IdentiteDetection& b) {
    return !(a < b) && !(b < a);
}

// Accepts null, so callers can pass the result of a failed dynamic_cast directly. An empty caption
// counts as no caption.
bool ATexteCommun(const Detection* d) {
    return d && d->DonneIdentite().monTexteCommun && d->DonneIdentite().monTexteCommun[0] != '\0';
}

} // namespace

bool CleNoeudDM::operator<(const CleNoeudDM& autre) const {
    if (categorie != autre.categorie)
        return categorie < autre.categorie;
    // The built-in < on unrelated pointers has no guaranteed order; std::less gives a total one,
    // which an ordered container needs. The order follows addresses, so it can differ from one run
    // to the next and must not be shown or saved.
    if (filtre != autre.filtre)
        return std::less<const Prisme*>()(filtre, autre.filtre);
    return identite < autre.identite;
}

// ---------------------------------------------------------------------------------------------------
// Detection

Detection::Detection(int categorie, InfoDetect* conteneur, const Prisme* filtre)
    : maCategorie(static_cast<std::int8_t>(categorie)), monConteneur(conteneur), monFiltre(filtre) {
    // Categories 2 and 3 have one column whatever their filter; category 10 has one only for the
    // three filters named here, and a null filter leaves it without the flag. AjouteTexteDetail
    // reads the flag to choose between token text and proposals.
    const bool uneColonne =
        categorie == 2 || categorie == 3 ||
        (categorie == 10 && filtre &&
         (filtre == Prisme::FiltreStyleVerbesTernes() || filtre == Prisme::FiltreStylePleonasmes() ||
          filtre == Prisme::FiltreStyleInconvenant()));
    if (uneColonne)
        mesDrapeaux |= kUneColonne;
}

Detection::~Detection() = default;

// The vector is created at the first non-const request, so a detection that never needs one holds
// just an empty pointer. Reading through the const overload allocates nothing.
std::vector<const DetectionMoteur*>& Detection::DonneDetectionsMoteur() {
    if (!mesDetectionsMoteur)
        mesDetectionsMoteur = std::make_unique<std::vector<const DetectionMoteur*>>();
    return *mesDetectionsMoteur;
}

// Before a list exists, one static empty vector serves all detections, so the returned reference
// stays valid.
const std::vector<const DetectionMoteur*>& Detection::DonneDetectionsMoteur() const {
    static const std::vector<const DetectionMoteur*> kAucune;
    return mesDetectionsMoteur ? *mesDetectionsMoteur : kAucune;
}

// Null when the container or sentence is missing, and also when the sentence's owner is not a
// CtrlCorrecteurImpl; callers have to test it.
CtrlCorrecteurImpl* Detection::DonneControleur() const {
    Affichage* phrase = monConteneur ? monConteneur->DonnePhrase() : nullptr;
    return phrase ? dynamic_cast<CtrlCorrecteurImpl*>(phrase->DonneProprietaire()) : nullptr;
}

// Without a sentence debut and fin keep their values, so the caller must initialise them. Below
// category 10 the group underline gives the range; from category 10 on DonneSouligneGroupe returns
// null and the single token is used.
void Detection::DonneEtendueTexte(int& debut, int& fin) {
    Affichage* phrase = DonnePhrase();
    if (!phrase)
        return;
    if (const Souligne* souligne = DonneSouligneGroupe())
        phrase->DonneEtendueJetons(souligne->premierJeton, souligne->dernierJeton, false, debut, fin);
    else
        phrase->DonneEtendueJeton(DonneJeton(), false, debut, fin);
}

void Detection::AjouteTexteDetail(UniChaineFormatee& texte, std::vector<UniChaineFormatee>& corrections,
                                  int& choix) {
    // Set before the first return, so the caller gets a defined choice even when there is no
    // sentence.
    choix = 0;
    Affichage* phrase = DonnePhrase();
    if (!phrase || !monConteneur)
        return;
    const int jeton = DonneJeton();
    // A style row of one column shows the words of its token; a span row the span's words.
    if (maCategorie >= 10 && monFiltre && (mesDrapeaux & kUneColonne)) {
        // Both bounds start at the token itself, then DonneGroupeJeton may adjust them to the
        // group the token belongs to.
        int premier = jeton, dernier = jeton;
        phrase->DonneGroupeJeton(jeton, premier, dernier);
        texte += UniChaineFormatee(phrase->DonneTexteJetons(premier, dernier));
        return;
    }
    if (maCategorie == 3) {
        const Souligne* span = monConteneur->DonneSouligneSpan();
        texte += UniChaineFormatee(span ? phrase->DonneTexteJetons(span->premierJeton, span->dernierJeton)
                                        : phrase->DonneTexteJetons(jeton, jeton));
        return;
    }
    // The row comes into view: proposals still awaited are wanted now, and reach it when they come.
    if (InfoDetect::DonneGroupe(maCategorie) == 1)
        phrase->DemandeSuggestionsUrgentes(jeton);
    UniChaine original;
    const std::vector<PropositionCorrection> propositions = TextesRangees::DonnePropositions(*this, original);
    TextesRangees::AjouteTextesPropositions(original, propositions, TextesRangees::DonneCouleurInseree(),
                                            texte, corrections, choix);
}

bool Detection::DonneOptionGroupe() {
    if (maCategorie == 5)
        return true;
    return monConteneur && monConteneur->EstStyleOption(InfoDetect::DonneGroupe(maCategorie));
}

// An unchanged tick returns early, sparing the parent a rebuild. A real change alters the result
// of EstAffichable, so the parent's list of visible rows is no longer valid.
void Detection::MetsCoche(bool coche) {
    if (coche == EstCoche())
        return;
    mesDrapeaux = static_cast<std::uint8_t>(coche ? mesDrapeaux | kCoche : mesDrapeaux & ~kCoche);
    if (monParent)
        monParent->MarqueAReconstruire();
}

// Only state 2, ignored, depends on the global masking option; the other states show as soon as
// the row is ticked and has a visible parent.
bool Detection::EstAffichable() {
    if (!EstCoche() || !DonneParentVisible())
        return false;
    if (DonneEtat() != 2)
        return true;
    return !CtrlCorrecteurImpl::MasqueDetectionsIgnorees();
}

// States, as PeutAppliquer uses them: 0 active, 1 corrected, 2 ignored, 3 no longer reported.
// State 3 is accepted for categories 5 and 10 only, state 1 for all but 2, 3 and 5. A refusal is
// silent, so a caller that needs the outcome must read the state again.
void Detection::MetsEtat(int etat, bool propage, bool depuisGroupe) {
    if (etat == 3 && maCategorie != 5 && maCategorie != 10)
        return;
    if (etat == 1 && (maCategorie == 2 || maCategorie == 3 || maCategorie == 5))
        return;
    // The old state has to be read before the bits are overwritten, since the rest of the method
    // compares against it. The row is marked as changed even when the state stays the same; the
    // bookkeeping after the return is for real changes.
    const int ancien = DonneEtat();
    mesDrapeaux = static_cast<std::uint8_t>((mesDrapeaux & ~kMasqueEtat) | (etat & kMasqueEtat));
    MarqueChange();
    if ((mesDrapeaux & kDansGroupe) && monParent)
        monParent->MarqueChange();
    if (etat == ancien)
        return;
    CtrlCorrecteurImpl* controleur = DonneControleur();
    if (etat == 2 || ancien == 2) {
        // Ignoring through a group is recorded by identity in the controller further down, so the
        // sentence's memory of individually ignored detections is left alone. Leaving state 2
        // forgets the entry even without propage, whereas entering it records one only with
        // propage.
        if (!depuisGroupe) {
            if (Affichage* phrase = DonnePhrase()) {
                if (etat != 2)
                    phrase->OublieIgnoreIndividuel(this);
                else if (propage)
                    phrase->MemoriseIgnoreIndividuel(this);
            }
        }
        if (monParent) {
            // Hidden ignored rows appear or disappear; shown ones change only the counts.
            if (CtrlCorrecteurImpl::MasqueDetectionsIgnorees())
                monParent->MarqueAReconstruire();
            else
                monParent->SignaleAuParent();
        }
    }
    DetectionMultiple* groupe = DonneGroupe();
    if (!propage || !groupe)
        return;
    const CleNoeudDM cle = DonneCle();
    // The group itself holds only 0, 1 or 2, so a state 3 leaves it at 0, while the controller
    // receives the state as given for that identity.
    if (depuisGroupe) {
        groupe->MetsEtatGroupe(etat == 1 || etat == 2 ? etat : 0);
        // One case now departs from its group, so the common state no longer holds. Example: the
        // group is at 2 and one case is reactivated to 0; as 0 differs from 2, group and identity
        // both return to 0, and the other cases keep their own state.
        if (controleur)
            controleur->MetsEtatIdentite(cle, etat);
    } else if (etat != groupe->DonneEtatGroupe()) {
        groupe->MetsEtatGroupe(0);
        if (controleur)
            controleur->MetsEtatIdentite(cle, 0);
    }
}

// Each action is tied to its starting state: an ignored detection (2) can be corrected directly,
// but a corrected one (1) must be restored before it can be ignored. An unknown action is refused.
bool Detection::PeutAppliquer(std::uint64_t action) const {
    const int etat = mesDrapeaux & kMasqueEtat;
    switch (action) {
    case kActionCorriger:
        return (etat == 0 || etat == 2) && PeutCorriger();
    case kActionRestaurer:
        return etat == 1 && PeutCorriger();
    case kActionIgnorer:
    case kActionNePlusSignaler:
        return etat == 0;
    case kActionReactiver:
        return etat == 2;
    case kActionSignalerDeNouveau:
        return etat == 3;
    default:
        return false;
    }
}

// Excludes the same categories for which MetsEtat refuses state 1. For the others it depends on
// the style of the container's underline for the detection's group, and a missing underline means
// no correction.
bool Detection::PeutCorriger() const {
    if (maCategorie == 2 || maCategorie == 3 || maCategorie == 5 || !monConteneur)
        return false;
    const Souligne* souligne = monConteneur->DonneSouligne(InfoDetect::DonneGroupe(maCategorie));
    return souligne && souligne->DonneStyle() >= 7;
}

// A group without nested rows appears as its lone case, so the action goes to the group and covers
// both. When cases are listed under it, the action concerns this one alone.
ElementLDD* Detection::DonneElementATraiter() {
    DetectionMultiple* groupe = DonneGroupe();
    if (groupe && groupe->DonneNombreEnfantsVisibles() == 0)
        return groupe;
    return this;
}

eLangue Detection::DonneLangue() const {
    return monConteneur ? monConteneur->DonneLangue() : kLangueIndefinie;
}

int Detection::DonneOrdreTri() const {
    return monConteneur ? monConteneur->DonnePosition(this) : 0;
}

// Counterpart of DonneSouligneGroupe: this serves categories from 10 up, the other those below. On
// false the bounds are untouched.
bool Detection::DonneEtendueStyle(int& debut, int& fin) {
    if (maCategorie < 10 || !monConteneur)
        return false;
    return monConteneur->DonneEtendueJeton(debut, fin);
}

Souligne* Detection::DonneSouligneGroupe() const {
    if (maCategorie >= 10 || !monConteneur)
        return nullptr;
    return monConteneur->DonneSouligneDetection(this);
}

void Detection::MarqueChange() {
    monChange = true;
    // The parent's row shows its first detection. While its list waits to be rebuilt, which one is
    // first is not known without sorting every sibling (a section of a book holds thousands, and
    // its detections change one after the other while it fills): the parent is marked as well.
    ElementLDDParent* parent = DonneParentVisible();
    // The order of the two tests matters: DonnePremiereDetection is reached only when no rebuild
    // is pending.
    if (parent && (parent->EstAReconstruire() || parent->DonnePremiereDetection() == this))
        parent->MarqueChange();
}

int Detection::CompteActifs() {
    return EstCoche() && DonneParentVisible() && DonneEtat() == 0 ? 1 : 0;
}

int Detection::CompteCoches() {
    return EstCoche() && DonneParentVisible() ? 1 : 0;
}

int Detection::DonneJeton() {
    return monConteneur ? monConteneur->DonneJeton() : 0;
}

Affichage* Detection::DonnePhrase() {
    return monConteneur ? monConteneur->DonnePhrase() : nullptr;
}

// The order is fixed: QuitteGroupe resets monIdentite, so the new value is stored after it, and
// RejoinsGroupe looks the group up by key, so it comes last. An identity with no wanted bits joins
// no group.
void Detection::MetsIdentite(const IdentiteDetection& identite) {
    if (!MemeIdentite(identite, monIdentite)) {
        QuitteGroupe();
        monIdentite = identite;
        if (monIdentite.mesBitsVoulus != 0)
            RejoinsGroupe();
    }
    // Reached by a detection that joined no group, including one whose first identity equals the
    // default and so skipped the block above.
    if (!monParent) {
        if (CtrlCorrecteurImpl* controleur = DonneControleur())
            if (ElementLDDParent* section = controleur->DonneElementSection(this))
                section->AjouteEnfant(this);
    }
    SignaleModification();
}

// Detaches from whichever parent holds the row, group or section. The flag goes with the parent
// because DonneGroupe trusts it for its cast.
void Detection::QuitteGroupe() {
    if (monParent)
        monParent->RetireEnfant(this);
    mesDrapeaux &= static_cast<std::uint8_t>(~kDansGroupe);
    monIdentite = IdentiteDetection();
}

void Detection::RejoinsGroupe() {
    CtrlCorrecteurImpl* controleur = DonneControleur();
    if (!controleur)
        return;
    DetectionMultiple* groupe = controleur->DonneGroupeCasIdentiques(DonneCle(), this);
    mesDrapeaux |= kDansGroupe;
    groupe->AjouteEnfant(this);
}

// The static_cast checks nothing at run time: the flag alone tells a group from a section, which
// can also be the parent. The parent is tested too, since a destroyed group sets it to null.
DetectionMultiple* Detection::DonneGroupe() const {
    return (mesDrapeaux & kDansGroupe) && monParent ? static_cast<DetectionMultiple*>(monParent) : nullptr;
}

// ---------------------------------------------------------------------------------------------------
// DetectionIntervale

DetectionIntervale::DetectionIntervale(Affichage* phrase, InfoDetect* conteneur, int categorie,
                                       std::uint32_t premier, std::uint32_t dernier, const Prisme* filtre,
                                       const ExpressionMoteur* source)
    : Detection(categorie, conteneur, filtre), maPhrase(phrase), monPremier(premier), monDernier(dernier) {
    // The source expression is read here and its extracts are moved into storage of the
    // detection's own; this constructor does not keep the pointer.
    if (source) {
        monAvecPoints = source->DonneAvecPointsSuspension();
        if (std::optional<std::vector<ExtraitPhrase>> extraits = source->DonneExtraits())
            mesExtraits = std::make_unique<std::vector<ExtraitPhrase>>(std::move(*extraits));
    }
}

DetectionIntervale::~DetectionIntervale() = default;

// Returns a copy. nullopt means the source gave no extracts, which differs from an empty list.
std::optional<std::vector<ExtraitPhrase>> DetectionIntervale::DonneExtraits() const {
    if (!mesExtraits)
        return std::nullopt;
    return *mesExtraits;
}

// Unlike the base version, this leaves corrections and choix untouched, so the caller must
// initialise the choice.
void DetectionIntervale::AjouteTexteDetail(UniChaineFormatee& texte, std::vector<UniChaineFormatee>&, int&) {
    if (!maPhrase)
        return;
    const int premier = static_cast<int>(monPremier);
    const int dernier = static_cast<int>(monDernier);
    if (mesExtraits)
        texte += TextesRangees::DonneTexteExtraits(*maPhrase, premier, dernier, *mesExtraits, monAvecPoints);
    else
        texte += UniChaineFormatee(maPhrase->DonneTexteJetons(premier, dernier));
}

void DetectionIntervale::DonneEtendueTexte(int& debut, int& fin) {
    if (maPhrase)
        maPhrase->DonneEtendueJetons(static_cast<int>(monPremier), static_cast<int>(monDernier), false, debut, fin);
}

// Sorts by the text position where the first token starts, not by rank in the container; without a
// sentence it is 0.
int DetectionIntervale::DonneOrdreTri() const {
    int debut = 0, fin = 0;
    if (maPhrase)
        maPhrase->DonneEtendueJeton(static_cast<int>(monPremier), false, debut, fin);
    return debut;
}

DetectionIntervaleAvecCardinalitay::DetectionIntervaleAvecCardinalitay(Affichage* phrase, InfoDetect* conteneur,
                                                                       int categorie, std::uint32_t premier,
                                                                       std::uint32_t dernier,
                                                                       const Prisme* filtre,
                                                                       const ExpressionMoteur* source)
    : DetectionIntervale(phrase, conteneur, categorie, premier, dernier, filtre, source),
      monNombreMots(phrase ? phrase->DonneNombreMots() : 0) {}

// With 42 words, form 1 gives "42" in red and the forms after it "42 mots", the plural being
// chosen by _TrP. The count was taken at construction and is not refreshed here.
UniChaineFormatee DetectionIntervaleAvecCardinalitay::DonneTexte(int forme) {
    if (forme == 0)
        return DetectionIntervale::DonneTexte(forme);
    const UniChaine nombre = UniChaine::DepuisNombre(monNombreMots);
    if (forme == 1)
        return UniChaineFormatee(nombre, UniChaineFormatee::kCouleurRouge);
    return UniChaineFormatee(sdd::Remplis(_TrP("{1} mot", "{1} mots", monNombreMots), {nombre}));
}

// ---------------------------------------------------------------------------------------------------
// DetectionMultiple

DetectionMultiple::DetectionMultiple(CtrlCorrecteurImpl* controleur, const CleNoeudDM& cle)
    : monEtatGroupe(controleur ? controleur->DonneEtatIdentite(cle) : 0) {}

// Takes the state directly; the constructor with a key asks the controller instead, so a group
// created late starts with the state already set for its identity.
DetectionMultiple::DetectionMultiple(tEtatSouligne etat) : monEtatGroupe(etat) {}

// The group does not delete its cases. It clears their parent so that none keeps a pointer to a
// destroyed group.
DetectionMultiple::~DetectionMultiple() {
    for (ElementLDD* enfant : mesEnfants)
        enfant->MetsParent(nullptr);
    mesEnfants.clear();
}

Detection* DetectionMultiple::DonnePremiereDetectionGroupe() {
    return dynamic_cast<Detection*>(DonnePremiereDetection());
}

// True also guarantees that a first detection exists, which DonneTexte and DonneSorteCellule rely
// on when they dereference it. Several cases without a common caption are shown through the first
// one as well.
bool DetectionMultiple::MontreCommePremiere() {
    Detection* premiere = DonnePremiereDetectionGroupe();
    return premiere && (DonneNombreEnfantsVisibles() == 0 || !ATexteCommun(premiere));
}

UniChaineFormatee DetectionMultiple::DonneTexte(int forme) {
    if (MontreCommePremiere())
        return DonnePremiereDetectionGroupe()->DonneTexte(forme);
    return ElementLDDParent::DonneTexte(forme);
}

void DetectionMultiple::AjouteTexteDetail(UniChaineFormatee& texte, std::vector<UniChaineFormatee>& corrections,
                                          int& choix) {
    Detection* premiere = DonnePremiereDetectionGroupe();
    if (!premiere)
        return;
    if (MontreCommePremiere())
        premiere->AjouteTexteDetail(texte, corrections, choix);
    else if (ATexteCommun(premiere))
        // The caption the identical cases share.
        texte += UniChaineFormatee(UniChaine::DepuisUTF8(premiere->DonneIdentite().monTexteCommun.get()),
                                   UniChaineFormatee::kCouleurDefaut, UniChaineFormatee::kStyleGras);
}

int DetectionMultiple::DonneSorteCellule() const {
    auto* moi = const_cast<DetectionMultiple*>(this);
    return moi->MontreCommePremiere() ? moi->DonnePremiereDetectionGroupe()->DonneSorteCellule() : 1;
}

// Reads the first of all children, visible or not, so the language is known even when every case
// is hidden.
eLangue DetectionMultiple::DonneLangue() const {
    return mesEnfants.empty() ? static_cast<eLangue>(0) : (*mesEnfants.begin())->DonneLangue();
}

Souligne* DetectionMultiple::DonneSouligneGroupe() const {
    auto* premiere = const_cast<DetectionMultiple*>(this)->DonnePremiereDetectionGroupe();
    return premiere ? premiere->DonneSouligneGroupe() : nullptr;
}

// For a lone case without caption this gives the detection, the row to show, while
// DonneElementATraiter gives the group, the row to act on.
ElementLDD* DetectionMultiple::DonneRepresentant() {
    if (DonneNombreEnfantsVisibles() > 0)
        return this;
    Detection* premiere = DonnePremiereDetectionGroupe();
    return premiere ? static_cast<ElementLDD*>(premiere) : this;
}

// Counts nested rows, not cases: three visible cases give 3, one with a caption gives 1, one
// without gives 0. Zero therefore does not mean that the group is empty.
int DetectionMultiple::DonneNombreEnfantsVisibles() {
    const int n = ElementLDDParent::DonneNombreEnfantsVisibles();
    if (n != 1)
        return n;
    // One case alone shows as that case, unless the cases share a text to show above them.
    return ATexteCommun(dynamic_cast<Detection*>(mesVisibles.front())) ? 1 : 0;
}

int DetectionMultiple::DonneNombreCas() const {
    return const_cast<DetectionMultiple*>(this)->DonneNombreEnfantsVisibles();
}

// Only categories 6 to 9 with a caption and a positive common number have a rank of their own:
// number 3 gives 3, number 0 gives kRangMaximal.
int DetectionMultiple::DonneRangTri() const {
    auto* premiere = const_cast<DetectionMultiple*>(this)->DonnePremiereDetectionGroupe();
    if (premiere && premiere->DonneCategorie() >= 6 && premiere->DonneCategorie() <= 9 && ATexteCommun(premiere) &&
        premiere->DonneIdentite().monNumeroCommun > 0)
        return premiere->DonneIdentite().monNumeroCommun;
    return kRangMaximal;
}

// A group counts as one however many cases are active: five active cases still give 1, and the
// search stops at the first.
int DetectionMultiple::CompteActifs() {
    for (ElementLDD* enfant : mesEnfants)
        if (enfant->CompteActifs() > 0)
            return 1;
    return 0;
}

int DetectionMultiple::CompteCoches() {
    for (ElementLDD* enfant : mesEnfants)
        if (enfant->CompteCoches() > 0)
            return 1;
    return 0;
}

void DetectionMultiple::AjouteEnfant(ElementLDD* enfant) {
    ElementLDDParent::AjouteEnfant(enfant);
    // The new case can change the first detection or the number of cases, and the group's row is
    // drawn from both.
    MarqueChange();
}
