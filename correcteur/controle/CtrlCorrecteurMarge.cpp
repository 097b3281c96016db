// The corrector's margin and languages: the three groupings of sentences that feed the margin's
// markers (dialogues, the other language, a third language), the language figures of the text, the
// language groups of the list, the variant sets' rows, and the switch of the correction mode.

#include "correcteur/controle/CtrlCorrecteurImpl.h"

#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/DetectionVariante.h"
#include "correcteur/controle/ElementLDD.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/GestionnaireMarqueurs.h"
#include "correcteur/controle/RegroupementPhrasesIncremental.h"
#include "correcteur/fenetre/IFenCorrecteur.h"
#include "lexivor/AnalysePhrase.h"
#include "lexivor/CtrlCorr.h"
#include "lexivor/JeuDeVariantes.h"
#include "lexivor/MotsMoteur.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/Prisme.h"

#include <algorithm>
#include <cmath>

namespace {

// With no shared preferences, both French and English come out as not correctable. InitMarge
// treats that like two correctable languages and leaves the marking undecided.
bool LangueCorrigeable(eLangue langue) {
    const PrefsLingPub* prefs = PrefsLingPub::Commun();
    return prefs && prefs->EstLangueDisponible(langue);
}

// A range of tokens whose first token is in the language.
RegroupementPhrasesIncremental::Predicat LangueEst(eLangue langue) {
    // The language is captured by value, because the grouping keeps this predicate long after
    // LangueEst has returned. The first token decides for the whole range, and a range without a
    // sentence is refused.
    return [langue](const PlageJetons& plage) {
        const Affichage* r = plage.first.DonnePhrase();
        return r && r->DonneLangueJeton(plage.first.DonneJeton()) == langue;
    };
}

// Holds the place of a real predicate while the language to mark is still undecided: the grouping
// exists, but no range qualifies.
bool JamaisRetenue(const PlageJetons&) {
    return false;
}

// The word of the token says it belongs to a dialogue line.
bool EstMotDeDialogue(const Affichage* r, int jeton) {
    // A token may have no word information at all. It then counts as not being dialogue, and the
    // test before the dereference is what makes such tokens acceptable here.
    const auto drapeaux = r->DonneDrapeauxInfoMot(jeton);
    return drapeaux && (*drapeaux & InfoMot::kDialogue);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Groupings

RegroupementPhrasesIncremental::Decoupeur CtrlCorrecteurImpl::DonneFoncteurDecoupageDialogue() {
    // Gives at most one range per sentence, by trimming from both ends the words that are not
    // dialogue. With tokens 0 to 5 and dialogue words at 2 and 4, i climbs to 2, j comes down to 4
    // and the range is 2 to 4; word 3 stays inside whatever its flags.
    return [](Affichage* r) {
        std::vector<PlageJetons> plages;
        if (!r || r->DonneNombreJetons() == 0 || r->EstNonAffichable() || !r->EstDialogue())
            return plages;
        // Starts one before the first token so that JetonSuivant lands on the first usable one; j
        // starts one past the last for the same reason. If either step finds nothing, the sentence
        // has no range.
        int i = -1;
        if (!r->JetonSuivant(i))
            return plages;
        // The dialogue starts at its first word of dialogue and ends at its last.
        for (int suivant = i; r->DonneDrapeauxInfoMot(i) && !EstMotDeDialogue(r, i) && r->JetonSuivant(suivant);)
            i = suivant;
        int j = r->DonneNombreJetons();
        if (!r->JetonPrecedent(j))
            return plages;
        // Trimming stops at a dialogue word, but also at a token without word information, which
        // therefore stays in the range. The copy `precedent` moves first, so j keeps its last
        // valid value when there is no earlier token.
        for (int precedent = j; i < j && r->DonneDrapeauxInfoMot(j) && !EstMotDeDialogue(r, j) &&
                                r->JetonPrecedent(precedent);)
            j = precedent;
        // When trimming brings both ends to the same token, no range is produced. This also covers
        // a sentence whose words all lack the dialogue flag, since i then runs up to the last
        // token.
        if (i < j)
            plages.emplace_back(ReferenceJeton(r, i), ReferenceJeton(r, j));
        return plages;
    };
}

RegroupementPhrasesIncremental::Decoupeur CtrlCorrecteurImpl::DonneFoncteurDecoupageLangue() {
    return [](Affichage* r) {
        std::vector<PlageJetons> plages;
        if (!r || r->EstNonAffichable())
            return plages;
        std::vector<std::pair<int, int>> passages;
        r->DonnePassagesLangue(passages, 0);
        // Passages exclude their end while ranges of tokens include it, hence the minus one: a
        // passage 3 to 7 becomes tokens 3 to 6. An empty passage is skipped, as it would give a
        // range ending before it starts.
        for (const auto& [debut, fin] : passages)
            if (fin > debut)
                plages.emplace_back(ReferenceJeton(r, debut), ReferenceJeton(r, fin - 1));
        return plages;
    };
}

// Builds the groupings, then the marker manager, which receives plain pointers to them while the
// controller keeps ownership. This must run before AjusteLangues, which may connect a grouping to
// the manager without testing that it exists.
void CtrlCorrecteurImpl::InitMarge() {
    monRegroupementDialogues = std::make_unique<RegroupementPhrasesIncremental>(
        this,
        [](const PlageJetons& plage) {
            const Affichage* r = plage.first.DonnePhrase();
            return r && EstMotDeDialogue(r, plage.first.DonneJeton());
        },
        DonneFoncteurDecoupageDialogue());
    monRegroupementTroisiemeLangue = std::make_unique<RegroupementPhrasesIncremental>(
        this, LangueEst(kLangueIndefinie), DonneFoncteurDecoupageLangue());
    monGestionnaireMarqueurs = std::make_unique<GestionnaireMarqueurs>(this);
    monGestionnaireMarqueurs->MetsFenetre(maFenetre);
    monGestionnaireMarqueurs->BrancheRegroupement(kMarqueurDialogue, monRegroupementDialogues.get());
    // Mind the names: tokens of undefined language feed kMarqueurAutreLangue, while
    // monRegroupementAutreLangue feeds the French or the English marker.
    monGestionnaireMarqueurs->BrancheRegroupement(kMarqueurAutreLangue, monRegroupementTroisiemeLangue.get());

    const bool francais = LangueCorrigeable(kFrancais);
    const bool anglais = LangueCorrigeable(kAnglais);
    if (francais != anglais) {
        // One language only: passages in the other one are marked from the start.
        const eLangue autre = francais ? kAnglais : kFrancais;
        monRegroupementAutreLangue =
            std::make_unique<RegroupementPhrasesIncremental>(this, LangueEst(autre), DonneFoncteurDecoupageLangue());
        monGestionnaireMarqueurs->BrancheRegroupement(francais ? kMarqueurAnglais : kMarqueurFrancais,
                                                      monRegroupementAutreLangue.get());
        monMarquageLanguesRegle = true;
    } else {
        // Both languages are correctable, or neither is, so the one to mark depends on the text.
        // This provisional grouping is not connected to the manager, which lets AjusteLangues
        // replace it without leaving the manager a pointer to a destroyed object.
        monRegroupementAutreLangue =
            std::make_unique<RegroupementPhrasesIncremental>(this, JamaisRetenue, DonneFoncteurDecoupageLangue());
        monMarquageLanguesRegle = false;
    }
}

std::array<RegroupementPhrasesIncremental*, 3> CtrlCorrecteurImpl::DonneRegroupements() const {
    // In the order the display gives them a sentence.
    return {monRegroupementDialogues.get(), monRegroupementAutreLangue.get(), monRegroupementTroisiemeLangue.get()};
}

void CtrlCorrecteurImpl::AjoutePhraseMarge(Affichage* r) {
    for (RegroupementPhrasesIncremental* g : DonneRegroupements())
        if (g)
            g->AjoutePhrase(r);
}

// Mirrors AjoutePhraseMarge, and also tells the marker manager, which adding a sentence does not
// do directly.
void CtrlCorrecteurImpl::RetirePhraseMarge(Affichage* r) {
    for (RegroupementPhrasesIncremental* g : DonneRegroupements())
        if (g)
            g->RetirePhrase(r);
    if (monGestionnaireMarqueurs)
        monGestionnaireMarqueurs->RetirePhrase(r);
}

void CtrlCorrecteurImpl::VideMarge() {
    for (RegroupementPhrasesIncremental* g : DonneRegroupements())
        if (g)
            g->Vide();
    if (monGestionnaireMarqueurs)
        monGestionnaireMarqueurs->Vide();
}

// ---------------------------------------------------------------------------------------------------
// Languages

int CtrlCorrecteurImpl::ArrondisPart(double part) {
    // Keeps a small share from showing as 0 and a nearly full one from showing as 100: 0.2 gives 1
    // and 99.7 gives 99. Exact 0 and 100 are unchanged, and the rest rounds to the nearest, so
    // 41.5 gives 42.
    if (part > 0 && part <= 1)
        return 1;
    if (part >= 99 && part < 100)
        return 99;
    return static_cast<int>(std::lround(part));
}

void CtrlCorrecteurImpl::AjusteLangues() {
    CtrlCorr& moteur = monFlux->DonneMoteur();
    // The engine's main language is adopted only while none is set, so a later change of mind by
    // the engine does not alter it here.
    if (maLanguePrincipale == kLangueIndefinie) {
        maLanguePrincipale = moteur.DonneLanguePrincipale();
        maLangueDetails = maLanguePrincipale;
    }
    std::vector<double> parts;
    moteur.DonneProportionsLangues(parts);
    std::array<double, 3> arrondies{};
    for (std::size_t l = 0; l < arrondies.size() && l < parts.size(); ++l)
        arrondies[l] = ArrondisPart(parts[l]);
    // Compared after rounding, so a move from 40.1 to 40.3 does not refresh the window's fields.
    // Both this test and the one on the mask come before MetsRepartitionLangues receives the new
    // figures.
    const bool partsChangees = arrondies != mesPartsLangues;

    std::uint32_t masque = moteur.DonneMasqueLangues();
    const std::uint32_t corrigeables =
        (LangueCorrigeable(kFrancais) ? 1u << kFrancais : 0u) | (LangueCorrigeable(kAnglais) ? 1u << kAnglais : 0u);
    // The mask holds one bit per language. If it contains no correctable language, it is replaced
    // by the main language's bit alone, so a text seen only as undefined, with French as main
    // language, counts as French.
    if ((masque & corrigeables) == 0)
        masque = 1u << maLanguePrincipale;
    const bool masqueChange = masque != mesLanguesPresentes;
    MetsRepartitionLangues(masque, arrondies, monTexteMelange);

    if (partsChangees && maFenetre)
        maFenetre->AjusteChampsLangue();
    if (masqueChange) {
        AjusteBoutonsLangue();
        if (maFenetre)
            maFenetre->AjusteListeDesPrismes();
    }
    if (!monMarquageLanguesRegle) {
        // Both languages can be corrected: the passages in the one that is not the text's are marked,
        // decided once, on the first analysed sentence the display meets.
        if (LangueCorrigeable(kFrancais) && LangueCorrigeable(kAnglais) &&
            (maLanguePrincipale == kFrancais || maLanguePrincipale == kAnglais)) {
            const eLangue autre = maLanguePrincipale == kFrancais ? kAnglais : kFrancais;
            monRegroupementAutreLangue =
                std::make_unique<RegroupementPhrasesIncremental>(this, LangueEst(autre), DonneFoncteurDecoupageLangue());
            monGestionnaireMarqueurs->BrancheRegroupement(autre == kAnglais ? kMarqueurAnglais : kMarqueurFrancais,
                                                          monRegroupementAutreLangue.get());
        }
        monMarquageLanguesRegle = true;
    }
}

void CtrlCorrecteurImpl::AjusteBoutonsLangue() {
    bool plusieurs = false;
    if (const Prisme* prisme = DonnePrismeAffiche(); prisme && prisme->SepareParLangue()) {
        int presentes = 0;
        // An undefined language counts as soon as it is present, the other two only if they can
        // also be corrected. French with undefined passages gives 2; French and English with only
        // French correctable gives 1, so `plusieurs` stays false.
        for (const eLangue l : {kLangueIndefinie, kFrancais, kAnglais})
            if ((mesLanguesPresentes & (1u << l)) && (l == kLangueIndefinie || LangueCorrigeable(l)))
                ++presentes;
        plusieurs = presentes > 1;
    }
    if (maFenetre)
        maFenetre->AjusteBoutonsLangue(plusieurs, maLangueDetails);
}

// Finds or creates the single group for a parent and a language. Callers must expect null, which
// is the answer for a missing parent or an undefined language.
ElementLDDParent* CtrlCorrecteurImpl::DonneRegroupementLangue(ElementLDDParent* parent, eLangue langue) {
    if (!parent || langue == kLangueIndefinie)
        return nullptr;
    const auto cle = std::make_pair(parent, langue);
    if (const auto it = mesRegroupementsLangue.find(cle); it != mesRegroupementsLangue.end())
        return it->second;
    auto groupe = std::make_unique<ElementLDDRegroupementLangue>(langue);
    // Taken before ownership moves to one of the two lists below; the parent and the map are given
    // only this plain pointer.
    ElementLDDRegroupementLangue* g = groupe.get();
    // The main language's group comes first.
    g->MetsRangTri(langue == maLanguePrincipale ? 0 : langue + 1);
    g->MetsModeTroncage(parent->DonneModeTroncage());
    g->MetsLimiteTroncage(parent->DonneLimiteTroncage());
    parent->AjouteEnfant(g);
    mesRegroupementsLangue[cle] = g;
    // The list that owns the group depends on whether a prism is shown at creation.
    // VideRegroupementsLangue empties the prism list and leaves the other one alone.
    if (!DonnePrismeAffiche())
        mesGroupesLangue.push_back(std::move(groupe));
    else
        mesGroupesLanguePrisme.push_back(std::move(groupe));
    return g;
}

void CtrlCorrecteurImpl::VideRegroupementsLangue(bool recree) {
    if (maRacinePrisme)
        for (const eLangue l : {kFrancais, kAnglais}) {
            const auto it = mesRegroupementsLangue.find(std::make_pair(maRacinePrisme.get(), l));
            if (it == mesRegroupementsLangue.end())
                continue;
            ElementLDDParent* g = it->second;
            // The entry leaves the map before the group is destroyed, so that
            // DonneRegroupementLangue cannot return a deleted group. The key contains the address
            // of the prism root, so this has to happen before that root is renewed.
            mesRegroupementsLangue.erase(it);
            std::erase_if(mesGroupesLanguePrisme, [g](const auto& p) { return p.get() == g; });
        }
    mesGroupesLanguePrisme.clear();
    RenouvelleRacinePrisme(recree);
}

// ---------------------------------------------------------------------------------------------------
// Variant sets

void CtrlCorrecteurImpl::AjouteJeuxDeVariantes(const std::vector<OccVariante*>& occurrences) {
    for (OccVariante* o : occurrences) {
        const Variante* v = o ? o->DonneVariante() : nullptr;
        const JeuDeVariantes* jeu = v ? v->DonneJeu() : nullptr;
        if (!jeu)
            continue;
        auto& rangee = mesJeuxDeVariantes[jeu];
        if (!rangee)
            rangee = std::make_unique<DetectionJeuDeVariantes>(jeu);
        DetectionVariante* variante = rangee->DonneRangeeVariante(v);
        if (!variante) {
            // The first variant creates the set's row without attaching it; the second brings the
            // count to 2 and places the row in its language's group under section 1; a third finds
            // it already attached. Occurrences gathered earlier appear with it, being already
            // children of their variant rows. A set of undefined language gets no group and stays
            // unattached.
            variante = rangee->DonneOuCreeVariante(v);
            // A set shows in the list once its second variant occurs in the text.
            if (rangee->DonneNombreVariantes() == 2 && !rangee->DonneParent())
                if (ElementLDDParent* groupe =
                        DonneRegroupementLangue(maListeDetections.DonneSection(1), jeu->DonneLangue()))
                    groupe->AjouteEnfant(rangee.get());
        }
        variante->AjouteEnfant(o);
    }
}

// ---------------------------------------------------------------------------------------------------
// Correction mode

std::function<void()> CtrlCorrecteurImpl::ChangeDeModeCorr(bool rafraichis) {
    // Works in two stages: the sections are rearranged now, and the refresh and the moves in the
    // text are left to the returned function. That function captures the controller, so it must be
    // called while the controller still exists.
    CacheTooltip();
    const int m = DonneModeCorr();
    bool premiereFois = false;
    if (m & 2) {
        // The first visit counts only when mode 2 is alone, yet the flag is set in combined modes
        // too. Having seen these sections in a combined mode therefore uses up the first visit.
        premiereFois = m == 2 && !monTypographieVue;
        monTypographieVue = true;
    } else if (m & 4) {
        if (!monStyleVu && !monFlux->AnalyseEnCours()) {
            // The first look at the style shows the first of its sections that has something.
            for (const int section : {12, 11, 10})
                if (ElementLDDParent* s = maListeDetections.DonneSection(section); s && s->DonneNombreEnfantsVisibles() > 0) {
                    monPanneauStyle = DonnePanneauSectionStyle(section);
                    break;
                }
        }
        premiereFois = m == 4 && !monStyleVu;
        monStyleVu = true;
    }
    ElementLDDParent* racine = maListeDetections.DonneRacine();
    if (racine) {
        // Every section is detached before any is put back, so the root receives them in index
        // order whatever the previous mode showed.
        for (int i = 0; i < ListeDetectionsCorrecteur::kNombreSections; ++i) {
            ElementLDDTitreDeSection* section = maListeDetections.DonneSection(i);
            if (!section)
                continue;
            if (ElementLDDParent* parent = section->DonneParent())
                parent->RetireEnfant(section);
            section->MetsTransparent(false);
        }
        const int sectionStyle = DonneSectionPanneauStyle(monPanneauStyle);
        for (int i = 0; i < ListeDetectionsCorrecteur::kNombreSections; ++i) {
            // Sections 0 to 5 belong to bit 1, 6 to 9 to bit 2, and the rest to bit 4. Mode 3 thus
            // shows 0 to 9, while mode 4 alone shows only the section of the current style panel;
            // combined with another bit, it shows all the style sections.
            const int bit = i < 6 ? 1 : i < 10 ? 2 : 4;
            if (!(m & bit) || (m == 4 && i != sectionStyle))
                continue;
            if (ElementLDDTitreDeSection* section = maListeDetections.DonneSection(i))
                racine->AjouteEnfant(section);
        }
        racine->ReconstruisListeVisible();
    }
    // The mode and the first visit are captured by value, so the function acts on this change even
    // if the mode has changed again before it runs.
    return [this, rafraichis, premiereFois, m] {
        if (rafraichis)
            RafraichisApresReglages(false, false, false);
        if (m == 4) {
            DeselectionneTout();
            int decalage = 0, debut = 0, fin = 0;
            if (premiereFois && PremierePlageListe(decalage, debut, fin) && maFenetre)
                maFenetre->DefileJusqua(debut, fin, true);
        } else if (premiereFois) {
            VaPremiereDetection();
        }
    };
}

// ---------------------------------------------------------------------------------------------------
// Markers

void CtrlCorrecteurImpl::CliqueSurMarqueur(int debut, int fin) {
    int premiere = 0;
    if (!DonnePhraseA(debut, &premiere))
        return;
    int derniere = premiere;
    while (derniere + 1 < monFlux->DonneNombreAffichees() && monFlux->DonneAffichee(derniere + 1)->DonneDebut() < fin)
        ++derniere;
    // Each click on the same marker goes to the next sentence of its passage, round to the first.
    int choisie = premiere;
    // With sentences 4 to 6 under the marker, successive clicks go from 4 to 5, 5 to 6, then 6
    // back to 4. If the current sentence lies outside the passage, the click chooses 4.
    if (DonnePhraseCourante() && monIndiceCourante >= premiere && monIndiceCourante <= derniere)
        choisie = monIndiceCourante < derniere ? monIndiceCourante + 1 : premiere;
    if (maFenetre)
        maFenetre->MetsFocusSurTexte();
    MetsCourante(choisie);
    Affichage* r = monFlux->DonneAffichee(choisie);
    int d = 0, f = 0;
    if (r->DonneNombreJetons() > 0)
        r->DonneEtendueJetons(0, r->DonneNombreJetons() - 1, false, d, f);
    // A sentence without tokens leaves f at 0; taking the larger value then gives an empty
    // selection at the sentence's start instead of an end placed before it.
    SelectionneTexte(r->DonneDebut(), std::max(f, r->DonneDebut()), false, false, true, false, false);
}

std::vector<Marqueur*> CtrlCorrecteurImpl::DonneMarqueursEntre(int debut, int fin) const {
    std::vector<Marqueur*> marqueurs;
    const int nombre = monFlux->DonneNombreAffichees();
    if (nombre == 0 || !monGestionnaireMarqueurs)
        return marqueurs;
    // The sentences from the one at `debut` to the one at `fin`. A position between two sentences, or
    // past the last one (the end of a screen that shows the end of the text), counts with the sentence
    // before it; one before the first sentence with the first.
    const int premiere = std::max(monFlux->DonneIndiceAfficheeA(debut, false), 0);
    // Capped at the top only: if `fin` falls before the first sentence, the negative index stays
    // below `premiere` and the result is empty.
    const int derniere = std::min(monFlux->DonneIndiceAfficheeA(fin, false), nombre - 1);
    if (derniere < premiere)
        return marqueurs;
    for (Marqueur* m : monGestionnaireMarqueurs->DonneMarqueurs(monFlux->DonneAffichee(premiere),
                                                                 monFlux->DonneAffichee(derniere)))
        if (!m->EstInvalide() && m->EstActif())
            marqueurs.push_back(m);
    return marqueurs;
}
