/*
 * Keeps the sets of variants found in the text as a three-level tree: a set, one row per variant,
 * and the occurrences of each variant. The state lives in the set alone; occurrences and variant
 * rows pass questions and decisions about it up through their parents. Each occurrence added to a
 * variant row under a set makes that set work out which variants are in the minority, and the
 * sentences are told about the tokens concerned. The set owns its variant rows through
 * mesVariantes, while the child lists only point to them.
 */
#include "correcteur/controle/DetectionVariante.h"

#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "lexivor/JeuDeVariantes.h"

#include <algorithm>
#include <tuple>

// ---------------------------------------------------------------------------------------------------
// OccVariante

OccVariante::OccVariante(const Variante* variante, Affichage* phrase, int premierJeton, int dernierJeton, int mot)
    : maVariante(variante), maPhrase(phrase), monPremierJeton(premierJeton), monDernierJeton(dernierJeton),
      monMot(mot) {}

// Orders by first token, last token, word, then variant address, which separates two variants
// found on the same tokens. The sentence is not compared: equal values in two different sentences
// count as equivalent, so the order suits the occurrences of one sentence.
bool OccVariante::Ordre::operator()(const OccVariante* a, const OccVariante* b) const {
    return std::make_tuple(a->monPremierJeton, a->monDernierJeton, a->monMot, a->maVariante) <
           std::make_tuple(b->monPremierJeton, b->monDernierJeton, b->monMot, b->maVariante);
}

const Variante* OccVariante::DonneVarianteChoisie() const {
    // The choice belongs to the whole set, reached through the variant row; a missing link on the
    // way gives null.
    const DetectionJeuDeVariantes* jeu = monParent ? monParent->DonneJeuDeVariantes() : nullptr;
    return jeu ? jeu->DonneVarianteChoisie() : nullptr;
}

UniChaineFormatee OccVariante::DonneTexte(int) {
    return UniChaineFormatee(maPhrase ? maPhrase->DonneTexteJetons(monPremierJeton, monDernierJeton) : UniChaine());
}

bool OccVariante::DonneEtendueStyle(int& debut, int& fin) {
    return maPhrase && maPhrase->DonneEtendueJetons(monPremierJeton, monDernierJeton, false, debut, fin);
}

int OccVariante::DonneOrdreTri() const {
    int debut = 0, fin = 0;
    // When the tokens give no range the occurrence sorts at the start of its sentence, and at 0
    // without a sentence.
    if (maPhrase && maPhrase->DonneEtendueJetons(monPremierJeton, monDernierJeton, false, debut, fin))
        return debut;
    return maPhrase ? maPhrase->DonneDebut() : 0;
}

IdArticle OccVariante::DonneArticleGuide() const {
    return maVariante ? maVariante->DonneArticleGuide() : 0;
}

bool OccVariante::EstTraite() {
    return monParent && monParent->EstTraite();
}

bool OccVariante::PeutAppliquer(std::uint64_t action) const {
    return monParent && monParent->PeutAppliquer(action);
}

// A decision taken on one occurrence applies to the whole set: the variant row passes it on to its
// own parent, so state 2 given here ignores every variant of the set.
void OccVariante::MetsEtat(int etat, bool propage, bool depuisGroupe) {
    if (monParent)
        monParent->MetsEtat(etat, propage, depuisGroupe);
}

// ---------------------------------------------------------------------------------------------------
// DetectionVariante

namespace {
UniChaine TexteVariante(const Variante* v, int forme) {
    return v ? v->DonneTexte(forme) : UniChaine();
}
} // namespace

// Tells the sentence of each occurrence already present. One that arrives later without changing
// the flag is passed on separately by AjusteMinoritaires.
void DetectionVariante::MetsMinoritaire(bool minoritaire, int etat) {
    monMinoritaire = minoritaire;
    for (ElementLDD* e : mesEnfants)
        if (Affichage* phrase = e->DonnePhrase())
            phrase->BasculeDetectionSupplementaire(e->DonneJeton(), minoritaire, etat);
}

void DetectionVariante::MetsEtatOccurrences(int etat) {
    for (ElementLDD* e : mesEnfants)
        if (Affichage* phrase = e->DonnePhrase())
            phrase->MetsEtatSouligneVariante(e->DonneJeton(), etat);
}

// Each comparison is made both ways, so that only a real tie goes on to the next: first operator<,
// then Compare, then the order of the base class. A row that is not a variant never comes after
// this one.
bool DetectionVariante::EstAvant(const ElementLDD& autre) const {
    const auto* v = dynamic_cast<const DetectionVariante*>(&autre);
    if (!v)
        return false;
    const UniChaine a = TexteVariante(maVariante, 0);
    const UniChaine b = TexteVariante(v->maVariante, 0);
    if (a < b)
        return true;
    if (b < a)
        return false;
    if (a.Compare(b) < 0)
        return true;
    if (b.Compare(a) < 0)
        return false;
    return ElementLDDParent::EstAvant(autre);
}

UniChaineFormatee DetectionVariante::DonneTexte(int) {
    return UniChaineFormatee(TexteVariante(maVariante, 1));
}

IdArticle DetectionVariante::DonneArticleGuide() const {
    return maVariante ? maVariante->DonneArticleGuide() : 0;
}

DetectionJeuDeVariantes* DetectionVariante::DonneJeuDeVariantes() const {
    return dynamic_cast<DetectionJeuDeVariantes*>(monParent);
}

bool DetectionVariante::EstTraite() {
    return monParent && monParent->EstTraite();
}

bool DetectionVariante::PeutAppliquer(std::uint64_t action) const {
    // Making the text uniform is accepted whatever the state of the set, even without a parent;
    // the other actions depend on the set.
    if (action == kActionUniformiser)
        return true;
    return monParent && monParent->PeutAppliquer(action);
}

void DetectionVariante::MetsEtat(int etat, bool propage, bool depuisGroupe) {
    if (monParent)
        monParent->MetsEtat(etat, propage, depuisGroupe);
}

// The variant alone decides, and a row without one is shown. The number of occurrences plays no
// part.
bool DetectionVariante::EstAffichable() {
    return !maVariante || maVariante->EstAffichable();
}

void DetectionVariante::AjouteEnfant(ElementLDD* enfant) {
    DetectionJeuDeVariantes* jeu = DonneJeuDeVariantes();
    const bool avait = !mesEnfants.empty();
    ElementLDDParent::AjouteEnfant(enfant);
    // The state is worked out again only when the row goes from unused to used, but the minorities
    // at each addition, since one more occurrence can change the majority. The state comes first
    // because AjusteMinoritaires hands it to the sentences. With A used three times and B not at
    // all the state is 1; the first B brings it to 0, then B is marked as the minority with state
    // 0.
    if (jeu) {
        if (avait != !mesEnfants.empty())
            jeu->AjusteEtat();
        jeu->AjusteMinoritaires(dynamic_cast<OccVariante*>(enfant));
    }
    MarqueChange();
}

void DetectionVariante::RetireEnfant(ElementLDD* enfant) {
    DetectionJeuDeVariantes* jeu = DonneJeuDeVariantes();
    const bool avait = !mesEnfants.empty();
    ElementLDDParent::RetireEnfant(enfant);
    // Only the loss of the last occurrence can change how many variants are in use. With A used
    // twice and B once, removing that B leaves one variant in use and the state becomes 1.
    if (jeu && avait != !mesEnfants.empty())
        jeu->AjusteEtat();
    MarqueChange();
}

// ---------------------------------------------------------------------------------------------------
// DetectionJeuDeVariantes

DetectionJeuDeVariantes::~DetectionJeuDeVariantes() {
    // The variant rows leave this parent before they go (their base class would call back into it).
    for (auto& [variante, rangee] : mesVariantes)
        ElementLDDParent::RetireEnfant(rangee.get());
}

DetectionVariante* DetectionJeuDeVariantes::DonneRangeeVariante(const Variante* variante) const {
    const auto it = mesVariantes.find(variante);
    return it == mesVariantes.end() ? nullptr : it->second.get();
}

DetectionVariante* DetectionJeuDeVariantes::DonneOuCreeVariante(const Variante* variante) {
    if (DetectionVariante* rangee = DonneRangeeVariante(variante))
        return rangee;
    // The map takes ownership before the row is hung in the tree, which receives only the bare
    // pointer.
    auto& rangee = mesVariantes[variante];
    rangee = std::make_unique<DetectionVariante>(variante);
    AjouteEnfant(rangee.get());
    return rangee.get();
}

// With a null `rangee` no variant is left out, and the question becomes whether any variant is
// used.
bool DetectionJeuDeVariantes::AutreVarianteAOccurrences(const DetectionVariante* rangee) const {
    return std::any_of(mesVariantes.begin(), mesVariantes.end(), [&](const auto& v) {
        return v.second.get() != rangee && v.second->DonneNombreEnfants() > 0;
    });
}

void DetectionJeuDeVariantes::CollecteAutresOccurrences(const DetectionVariante* rangee,
                                                         std::vector<ElementLDD*>& occurrences) const {
    for (const auto& [variante, v] : mesVariantes)
        if (v.get() != rangee)
            occurrences.insert(occurrences.end(), v->DonneEnsembleEnfants().begin(), v->DonneEnsembleEnfants().end());
    // Occurrences are gathered variant by variant, so they must be sorted to come in one common
    // order. Whatever the caller had already put in the vector is sorted with them.
    std::sort(occurrences.begin(), occurrences.end(),
              [](const ElementLDD* a, const ElementLDD* b) { return a->EstAvant(*b); });
}

void DetectionJeuDeVariantes::AjusteEtat() {
    // An ignored set stays ignored whatever the counts become; only an explicit MetsEtat takes it
    // out of state 2.
    if (monEtat == 2)
        return;
    const auto utilisees = std::count_if(mesVariantes.begin(), mesVariantes.end(),
                                         [](const auto& v) { return v.second->DonneNombreEnfants() > 0; });
    // Exactly one variant in use gives 1. Counts of 3 and 0 give 1, while 3 and 1, or 0 and 0,
    // give 0.
    MetsEtat(utilisees == 1 ? 1 : 0, false, false);
}

void DetectionJeuDeVariantes::AjusteMinoritaires(OccVariante* occurrence) {
    if (mesVariantes.size() < 2)
        return;
    // The most used variant; on equal counts the one that sorts first.
    DetectionVariante* majoritaire = nullptr;
    int utilisees = 0;
    for (ElementLDD* e : mesEnfants) {
        auto* v = dynamic_cast<DetectionVariante*>(e);
        if (!v)
            continue;
        if (v->DonneNombreEnfants() > 0)
            ++utilisees;
        if (!majoritaire || v->DonneNombreEnfants() > majoritaire->DonneNombreEnfants() ||
            (v->DonneNombreEnfants() == majoritaire->DonneNombreEnfants() && v->EstAvant(*majoritaire)))
            majoritaire = v;
    }
    for (ElementLDD* e : mesEnfants) {
        auto* v = dynamic_cast<DetectionVariante*>(e);
        if (!v)
            continue;
        // With counts 2, 2 and 0, the first of the two equal variants in sort order is the
        // majority and the other two rows are in the minority. With counts 3 and 0 only one
        // variant is in use, so no row is.
        const bool minoritaire = v != majoritaire && utilisees > 1;
        // A changed flag is passed to all the occurrences of the variant, the new one included.
        // Otherwise the sentences already know the others, and only the new occurrence has to be
        // announced.
        if (minoritaire != v->EstMinoritaire()) {
            v->MetsMinoritaire(minoritaire, monEtat);
        } else if (occurrence && occurrence->DonneParentVisible() == v) {
            if (Affichage* phrase = occurrence->DonnePhrase())
                phrase->BasculeDetectionSupplementaire(occurrence->DonneJeton(), minoritaire, monEtat);
        }
    }
}

UniChaineFormatee DetectionJeuDeVariantes::DonneTexte(int) {
    // The visible list must be up to date first, since the title names only the variants it holds,
    // in its order, as in "clef/clé".
    ReconstruisListeVisible();
    UniChaine texte;
    bool premier = true;
    for (ElementLDD* e : DonneListeVisible()) {
        const auto* v = dynamic_cast<const DetectionVariante*>(e);
        if (!v)
            continue;
        if (!premier)
            texte += UniChaine(u"/");
        texte += TexteVariante(v->DonneVariante(), 0);
        premier = false;
    }
    return UniChaineFormatee(texte);
}

int DetectionJeuDeVariantes::DonneOrdreTri() const {
    // A set without variant rows keeps kRangMaximal.
    int ordre = kRangMaximal;
    for (const ElementLDD* e : mesEnfants)
        ordre = std::min(ordre, e->DonneOrdreTri());
    return ordre;
}

ElementLDD* DetectionJeuDeVariantes::DonnePremiereDetection() {
    ElementLDD* premiere = nullptr;
    // Every variant is asked, because the first row need not hold the earliest occurrence: with
    // first occurrences at 120 and 45, the one at 45 is returned. On a tie the one met first
    // stays.
    for (ElementLDD* e : mesEnfants)
        if (ElementLDD* d = e->DonnePremiereDetection(); d && (!premiere || d->DonneOrdreTri() < premiere->DonneOrdreTri()))
            premiere = d;
    return premiere;
}

IdArticle DetectionJeuDeVariantes::DonneArticleGuide() const {
    return mesVariantes.empty() ? IdArticle() : mesVariantes.begin()->second->DonneArticleGuide();
}

bool DetectionJeuDeVariantes::PeutAppliquer(std::uint64_t action) const {
    // These are the bits of kActionReactiver and kActionIgnorer: only an ignored set can be
    // reactivated and only an active one ignored. A set in state 1 accepts neither.
    if (action == 256)
        return monEtat == 2;
    if (action == 64)
        return monEtat == 0;
    return false;
}

void DetectionJeuDeVariantes::MetsEtat(int etat, bool, bool) {
    if (etat == monEtat)
        return;
    const int ancien = monEtat;
    monEtat = etat;
    MarqueChange();
    ChangeTailleTexte();
    // Between 0 and 1 only the row itself is refreshed. The sentences and the parent are concerned
    // only when the set enters or leaves the ignored state.
    if (ancien != 2 && etat != 2)
        return;
    // Only the minority variants have their occurrences marked in the sentences, so only theirs
    // take the new state.
    for (auto& [variante, v] : mesVariantes)
        if (v->EstMinoritaire())
            v->MetsEtatOccurrences(etat);
    if (monParent) {
        // When ignored detections are hidden, this change makes the set appear or disappear, so
        // the parent must rebuild its list; otherwise a signal is enough.
        if (CtrlCorrecteurImpl::MasqueDetectionsIgnorees())
            monParent->MarqueAReconstruire();
        else
            monParent->SignaleAuParent();
    }
}

bool DetectionJeuDeVariantes::EstAffichable() {
    if (!ElementLDDParent::EstAffichable())
        return false;
    // State 1 also comes from AjusteEtat when a single variant is in use; such a set is shown only
    // if monUniformise is set.
    if (monEtat == 1 && !monUniformise)
        return false;
    if (monEtat == 2 && CtrlCorrecteurImpl::MasqueDetectionsIgnorees())
        return false;
    const Affichage* phrase = DonnePhrase();
    return phrase && phrase->MontreVariantes();
}
