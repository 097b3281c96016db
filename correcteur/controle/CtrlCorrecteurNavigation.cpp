// The controller's moves over the corrected text: from detection to detection (from range to range in
// list mode), token by token and paragraph by paragraph; the following of a selection the user makes
// in the view; the list of detections kept in step with the selection; the window driven under the
// guard that tells its echo from the user's doing; the sentences' starts after an edit. Main thread
// only.
//
// A walk over the shown sentences counts list positions from 1 (0 before the first, their count + 1
// after the last), as the current sentence's own walk does, and answers with an offset from the
// current sentence, which the selection then moves by.

#include "correcteur/controle/CtrlCorrecteurImpl.h"

#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/DrapeauPendant.h"
#include "correcteur/controle/ElementLDD.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/InfoDetect.h"
#include "correcteur/controle/PlagesPhrases.h"
#include "correcteur/fenetre/IFenCorrecteur.h"
#include "correcteur/fenetre/Tooltip.h"
#include "fondrel/Exceptions.h"
#include "fondrel/InfoUniCaractere.h"
#include "lexivor/PhraseMoteur.h"
#include "lexivor/Prisme.h"

#include <algorithm>
#include <functional>

// ---------------------------------------------------------------------------------------------------
// Current selection

int CtrlCorrecteurImpl::DonnePositionCourante() const {
    if (monHorsListe < 0)
        return 0;
    if (monHorsListe > 0)
        return monFlux->DonneNombreAffichees() + 1;
    return monIndiceCourante + 1;
}

// In range mode this changes state as well as reading it: the window's live selection is copied
// into monDebutSelection and monFinSelection, and the sentence holding its start becomes the
// current one. Callers therefore read the position and the bounds after this call, not before.
// Outside range mode nothing moves, and the answer is the current sentence with its selected
// token.
Affichage* CtrlCorrecteurImpl::DonneSelectionCourante(int& jeton) {
    jeton = -1;
    if (monSelectionParPlage && monFlux->DonneNombreAffichees() > 0) {
        int debut = monDebutSelection, fin = monFinSelection;
        if (maFenetre)
            maFenetre->DonneSelection(debut, fin);
        int indice = 0;
        Affichage* r = DonnePhraseA(debut, &indice);
        MetsCourante(indice);
        monDebutSelection = debut;
        monFinSelection = fin;
        jeton = r->DonneJetonPosition(debut);
        return r;
    }
    // A null answer means that no token is selected, even if there is a current sentence. The
    // forward searches then start from the top of the text, while the backward ones give up.
    if (!monJetonSelectionne)
        return nullptr;
    jeton = monJetonCourant;
    return DonnePhraseCourante();
}

// ---------------------------------------------------------------------------------------------------
// Detection to detection

bool CtrlCorrecteurImpl::ExisteDetectionSuivante(bool strict, int& decalage, int& jeton, bool& groupe) {
    int t = -1;
    if (Affichage* r = DonneSelectionCourante(t)) {
        // The current sentence is searched first, from the selected token on, so a detection found
        // there has an offset of 0. Only when it has nothing left does the walk go on to the
        // sentences after it, and it adds 1 for each: from position 3, a detection in sentence 5
        // gives 2.
        decalage = 0;
        groupe = monJetonSelectionne && monSelectionGroupe;
        if (r->SouligneSuivant(t, groupe, strict)) {
            jeton = t;
            return true;
        }
        // The group flag described the selection in the current sentence and means nothing in
        // another. The walk sets it again only when it finds something.
        groupe = false;
        return ChercheSuivantTexte(DonnePositionCourante(), decalage, jeton, groupe, strict);
    }
    // With no selection the walk starts at position 0, so the offset first takes back the current
    // position. From position 3, a detection in sentence 1 gives -3 + 1 = -2.
    decalage = -DonnePositionCourante();
    groupe = false;
    return ChercheSuivantTexte(0, decalage, jeton, groupe, strict);
}

bool CtrlCorrecteurImpl::ExisteDetectionPrecedente(bool strict, int& decalage, int& jeton, bool& groupe) {
    int t = -1;
    Affichage* r = DonneSelectionCourante(t);
    if (!r)
        return false;
    decalage = 0;
    groupe = monJetonSelectionne && monSelectionGroupe;
    if (r->SoulignePrecedent(t, groupe, strict)) {
        jeton = t;
        return true;
    }
    groupe = false;
    return CherchePrecedentTexte(DonnePositionCourante(), decalage, jeton, groupe, strict);
}

bool CtrlCorrecteurImpl::ExistePlageSuivante(int& decalage, int& debut, int& fin) {
    return ExistePlageVoisine(true, decalage, debut, fin);
}

bool CtrlCorrecteurImpl::ExistePlagePrecedente(int& decalage, int& debut, int& fin) {
    return ExistePlageVoisine(false, decalage, debut, fin);
}

// The bounds go in as the place to search from and come out as the range found. With no current
// selection, the forward search answers with the first range of the list and the backward one with
// nothing.
bool CtrlCorrecteurImpl::ExistePlageVoisine(bool suivante, int& decalage, int& debut, int& fin) {
    int t = -1;
    Affichage* r = DonneSelectionCourante(t);
    if (!r)
        return suivante && PremierePlageListe(decalage, debut, fin);
    debut = monDebutSelection;
    fin = monFinSelection;
    // Quotation marks have their own search, which is also given the offset to fill. The other
    // prisms look in the current sentence first, then in its neighbours.
    if (EstPrismeGuillemets(DonnePrismeAffiche()))
        return suivante ? GuillemetsSuivants(decalage, debut, fin)
                        : GuillemetsPrecedents(decalage, debut, fin);
    decalage = 0;
    if (suivante ? r->ResultatSuivant(debut, fin) : r->ResultatPrecedent(debut, fin))
        return true;
    return suivante ? ChercheSuivantListe(DonnePositionCourante(), decalage, debut, fin)
                    : CherchePrecedentListe(DonnePositionCourante(), decalage, debut, fin);
}

bool CtrlCorrecteurImpl::DetectionSuivante(bool etendu) {
    return DetectionVoisine(true, etendu);
}

bool CtrlCorrecteurImpl::DetectionPrecedente(bool etendu) {
    return DetectionVoisine(false, etendu);
}

bool CtrlCorrecteurImpl::DetectionVoisine(bool suivante, bool etendu) {
    int decalage = 0;
    if (EstEnModeListe()) {
        // An empty list ends the move before any search, so that the arrows do nothing when no row
        // is shown, even if the sentences still hold results.
        ElementLDDParent* racine = maListeDetections.DonneRacine();
        int debut = 0, fin = 0;
        if (!racine || racine->DonneNombreEnfantsVisibles() == 0 ||
            !ExistePlageVoisine(suivante, decalage, debut, fin))
            return false;
        // The null row says that the move came from a walk over the text and not from a row of the
        // list. SelectionnePlage then has no row to take a tooltip's filter from.
        SelectionnePlage(decalage, debut, fin, true, nullptr);
        return true;
    }
    int jeton = -1;
    bool groupe = false;
    if (!(suivante ? ExisteDetectionSuivante(etendu, decalage, jeton, groupe)
                   : ExisteDetectionPrecedente(etendu, decalage, jeton, groupe)))
        return false;
    SelectionneDetectionTrouvee(decalage, jeton, groupe);
    return true;
}

void CtrlCorrecteurImpl::SelectionnePlage(int decalage, int debut, int fin, bool indicateur,
                                          ElementLDD* rangee) {
    if (decalage != 0)
        AvanceCourante(decalage);
    const std::vector<ElementLDD*> rangees =
        rangee ? std::vector<ElementLDD*>{rangee} : std::vector<ElementLDD*>{};
    SelectionneTexte(debut, fin, true, true, true, false, indicateur, rangee ? &rangees : nullptr);
    // Without a prism, or when its rows are detections, the tooltip is prepared for the selection
    // alone. For another prism it needs a row whose first detection carries a filter, and the
    // start of the range goes with it; if one of these is lacking, no tooltip is prepared.
    const Prisme* prisme = DonnePrismeAffiche();
    if (!prisme || prisme->RangeesSontDetections()) {
        PrepareTooltip(Tooltip::kCorrections, false, nullptr, true, nullptr, 0);
        return;
    }
    if (!rangee)
        return;
    if (const auto* detection = dynamic_cast<const Detection*>(rangee->DonnePremiereDetection()))
        if (const Prisme* filtre = detection->DonneFiltre())
            PrepareTooltip(Tooltip::kCorrections, false, nullptr, true, filtre, debut);
}

void CtrlCorrecteurImpl::SelectionneDetectionTrouvee(int decalage, int jeton, bool groupe) {
    // The move must come before the selection, because the token number counts within the target
    // sentence. Selecting first would apply it to the sentence being left.
    if (decalage != 0)
        AvanceCourante(decalage);
    SelectionneJeton(jeton, true, true, true, true, groupe, true);
}

void CtrlCorrecteurImpl::VaPremiereDetection() {
    // This is the start that ExisteDetectionSuivante uses when nothing is selected: back to
    // position 0, then forward. If the walk finds nothing the offset is dropped, and the selection
    // stays where it was.
    int decalage = -DonnePositionCourante(), jeton = -1;
    bool groupe = false;
    if (ChercheSuivantTexte(0, decalage, jeton, groupe, false))
        SelectionneDetectionTrouvee(decalage, jeton, groupe);
}

void CtrlCorrecteurImpl::VaDebutTexte() {
    if (monFlux->DonneNombreAffichees() == 0)
        return;
    // The target is position 1, so the offset is 1 less the current position: -3 from position 4,
    // and +1 from before the first sentence.
    AvanceCourante(1 - DonnePositionCourante());
    SelectionneJeton(0, true, true, false, true, false, true);
}

void CtrlCorrecteurImpl::VaFinTexte() {
    const int nombre = monFlux->DonneNombreAffichees();
    if (nombre == 0)
        return;
    // The last token can only be counted once the last sentence is current, hence the use of the
    // sentence that AvanceCourante returns.
    if (Affichage* r = AvanceCourante(nombre - DonnePositionCourante()))
        SelectionneJeton(r->DonneNombreJetons() - 1, true, true, false, true, false, true);
}

// ---------------------------------------------------------------------------------------------------
// Walks over the shown sentences

bool CtrlCorrecteurImpl::ParcoursPhrases(int depuis, bool avant, int& decalage,
                                         const std::function<bool(const Affichage&)>& cherche) const {
    // The sentence at the starting position is not visited: the first step is taken before the
    // first test. Starting at 0 or at the count + 1 thus covers the whole text, forward or
    // backward, and an empty text ends the loop at once. The offset is added to, not set, so the
    // caller gives it its starting value. It has moved even when the answer is false, and is of
    // use only when it is true.
    const int nombre = monFlux->DonneNombreAffichees();
    const int pas = avant ? 1 : -1;
    for (int position = std::clamp(depuis, 0, nombre + 1) + pas; position >= 1 && position <= nombre;
         position += pas) {
        decalage += pas;
        if (cherche(*monFlux->DonneAffichee(position - 1)))
            return true;
    }
    return false;
}

bool CtrlCorrecteurImpl::ChercheSuivantTexte(int depuis, int& decalage, int& jeton, bool& groupe,
                                             bool strict) {
    const auto trouve = [&](const Affichage& r) {
        // Token -1 stands before the first one, so that an underline on token 0 is found too.
        int t = -1;
        bool g = false;
        // Most sentences of a book have nothing to show: those are passed without asking their mode.
        // Their containers are complete once the record is displayable.
        if (r.EstNonAffichable() || r.DonneConteneurs().empty() || !r.SouligneSuivant(t, g, strict))
            return false;
        jeton = t;
        groupe = g;
        return true;
    };
    // When few records hold detections, only those are visited, the offset counted as by the walk.
    const int nombre = monFlux->DonneNombreAffichees();
    // The same bounds as in ParcoursPhrases, so that both ways of searching start from the same
    // place and count alike. At the count + 1 nothing remains, which the next line keeps from
    // going negative.
    const int debut = std::clamp(depuis, 0, nombre + 1);
    const int restantes = std::max(0, nombre - debut);
    // The short way is taken when the sentences left are more than four times those with
    // detections. With 100 left, 24 such records (96) take it and 25 (100) do not. With none at
    // all, the search ends without visiting a sentence.
    if (static_cast<std::size_t>(restantes) > 4 * monFlux->DonneNombreAvecDetections()) {
        for (const int i : monFlux->DonneAfficheesAvecDetections(debut)) {
            if (trouve(*monFlux->DonneAffichee(i))) {
                // The list gives indices from 0, so index i is position i + 1. From position 3, a
                // hit at index 7 is position 8 and adds 5, as the walk would by stepping through 4
                // to 8.
                decalage += i + 1 - debut;
                return true;
            }
        }
        // On failure too, the offset ends where the full walk would have left it, on the last
        // sentence.
        decalage += restantes;
        return false;
    }
    return ParcoursPhrases(depuis, true, decalage, trouve);
}

bool CtrlCorrecteurImpl::CherchePrecedentTexte(int depuis, int& decalage, int& jeton, bool& groupe,
                                               bool strict) {
    return ParcoursPhrases(depuis, false, decalage, [&](const Affichage& r) {
        if (r.EstNonAffichable() || r.DonneConteneurs().empty())
            return false;
        // The token count is one past the last token, so that the backward search can begin with
        // the last one. It mirrors the -1 of the forward search.
        int t = r.DonneNombreJetons();
        bool g = false;
        if (!r.SoulignePrecedent(t, g, strict))
            return false;
        jeton = t;
        groupe = g;
        return true;
    });
}

bool CtrlCorrecteurImpl::ChercheSuivantListe(int depuis, int& decalage, int& debut, int& fin) {
    return ParcoursPhrases(depuis, true, decalage, [&](const Affichage& r) {
        // An empty range just before the sentence, so that a result starting on its first
        // character still counts as following it.
        int d = r.DonneDebut() - 1, f = d;
        if (!r.ResultatSuivant(d, f))
            return false;
        debut = d;
        fin = f;
        return true;
    });
}

bool CtrlCorrecteurImpl::CherchePrecedentListe(int depuis, int& decalage, int& debut, int& fin) {
    return ParcoursPhrases(depuis, false, decalage, [&](const Affichage& r) {
        // The starting point lies past the sentence's trailing marks as well, so that a result
        // reaching its very end still counts as preceding it.
        int d = r.DonneDebut() + r.DonneLongueur(true), f = d;
        if (!r.ResultatPrecedent(d, f))
            return false;
        debut = d;
        fin = f;
        return true;
    });
}

bool CtrlCorrecteurImpl::PremierePlageListe(int& decalage, int& debut, int& fin) {
    if (EstPrismeGuillemets(DonnePrismeAffiche())) {
        // Both bounds stand before the first character at 0, so that a quotation mark opening the
        // text is not passed over.
        debut = fin = -1;
        return GuillemetsSuivants(decalage, debut, fin);
    }
    decalage = -DonnePositionCourante();
    return ChercheSuivantListe(0, decalage, debut, fin);
}

bool CtrlCorrecteurImpl::DernierePlageListe(int& decalage, int& debut, int& fin) {
    const int nombre = monFlux->DonneNombreAffichees();
    if (EstPrismeGuillemets(DonnePrismeAffiche())) {
        // An empty text has no last sentence to take the end from, so it is turned away before the
        // lookup.
        if (nombre == 0)
            return false;
        const Affichage* derniere = monFlux->DonneAffichee(nombre - 1);
        debut = fin = derniere->DonneDebut() + derniere->DonneLongueur(true);
        return GuillemetsPrecedents(decalage, debut, fin);
    }
    // The offset starts from one past the last sentence, and the walk takes 1 off for each step.
    // With 10 sentences and the current one at position 4, it starts at 7, and a range found in
    // sentence 10 gives 6.
    decalage = nombre + 1 - DonnePositionCourante();
    return CherchePrecedentListe(nombre + 1, decalage, debut, fin);
}

// ---------------------------------------------------------------------------------------------------
// Token by token, paragraph by paragraph

void CtrlCorrecteurImpl::JetonSuivant() {
    if (!monJetonSelectionne) {
        VaDebutTexte();
        return;
    }
    Affichage* r = DonnePhraseCourante();
    if (!r)
        return;
    int jeton = monJetonCourant;
    if (r->JetonSuivant(jeton)) {
        SelectionneJeton(jeton, true, true, false, true, false, true);
        return;
    }
    // On the last token of the last sentence the selection stays put; there is no return to the
    // start.
    if (monIndiceCourante + 1 >= monFlux->DonneNombreAffichees())
        return;
    AvanceCourante(1);
    SelectionneJeton(0, true, true, false, true, false, true);
}

void CtrlCorrecteurImpl::JetonPrecedent() {
    if (!monJetonSelectionne)
        return;
    Affichage* r = DonnePhraseCourante();
    if (!r)
        return;
    int jeton = monJetonCourant;
    if (r->JetonPrecedent(jeton)) {
        SelectionneJeton(jeton, true, true, false, true, false, true);
        return;
    }
    // On the first token of the text the selection stays put, as JetonSuivant does at the other
    // end.
    if (monIndiceCourante == 0)
        return;
    if (Affichage* precedente = AvanceCourante(-1))
        SelectionneJeton(precedente->DonneNombreJetons() - 1, true, true, false, true, false, true);
}

void CtrlCorrecteurImpl::ParagrapheSuivant() {
    if (!monJetonSelectionne || !DonnePhraseCourante()) {
        VaDebutTexte();
        return;
    }
    const int nombre = monFlux->DonneNombreAffichees();
    int i = monIndiceCourante;
    // The search for the paragraph's end includes the current sentence, which may itself be the
    // one that closes it.
    while (i < nombre && !monFlux->DonneAffichee(i)->EstFinDeParagraphe())
        ++i;
    // This covers two cases: no sentence ahead closes a paragraph (i equals the count), or the one
    // that does is the last of the text. There is no next paragraph in either, so the selection
    // goes to the last token.
    if (i + 1 >= nombre) {
        VaFinTexte();
        return;
    }
    AvanceCourante(i + 1 - monIndiceCourante);
    SelectionneJeton(0, true, true, false, true, false, true);
}

void CtrlCorrecteurImpl::ParagraphePrecedent() {
    if (!monJetonSelectionne || !DonnePhraseCourante())
        return;
    const auto debutParagraphe = [this](int i) {
        return i == 0 || monFlux->DonneAffichee(i - 1)->EstFinDeParagraphe();
    };
    const int courante = monIndiceCourante;
    int cible = courante;
    // From within a paragraph's first sentence, its first token; from that token, the paragraph
    // before.
    if (!debutParagraphe(courante) || monJetonCourant == 0) {
        // With paragraphs on sentences 0 to 2 and 3 to 5, sentence 3 at token 0 steps back to 2,
        // then the loop below goes on to 0. Sentence 4 skips this step and goes to 3. At the start
        // of the text nothing moves, the index being 0 already.
        if (debutParagraphe(courante) && cible > 0)
            --cible;
        while (!debutParagraphe(cible))
            --cible;
    }
    AvanceCourante(cible - courante);
    SelectionneJeton(0, true, true, false, true, false, true);
}

// ---------------------------------------------------------------------------------------------------
// The user's selection, and the list following it

void CtrlCorrecteurImpl::SelectionAChange() {
    // The guard is up while the controller itself drives the window. Without this test, its own
    // changes would come back here as if the user had made them.
    if (monGardeFenetre || !maFenetre)
        return;
    int debut = 0, fin = 0;
    maFenetre->DonneSelection(debut, fin);
    if (const int finTexte = DonneFinTexteVue(); fin > finTexte) {
        // A click below the text, the keys that go past its end: the caret is at its end.
        debut = std::min(debut, finTexte);
        fin = finTexte;
        // Setting the selection right in the view is a change of selection too, so it is guarded
        // against calling this method again.
        const DrapeauPendant garde(monGardeFenetre, true);
        maFenetre->SelectionneTexte(debut, fin, false, false, false, 0, 0, false);
    }
    // Compared after the bounds are brought back, so that a click below the text with the caret
    // already at its end changes nothing.
    if (debut == monDebutSelection && fin == monFinSelection)
        return;
    int indice = 0;
    // A position that belongs to no sentence leaves the controller's selection as it was.
    if (!DonnePhraseA(debut, &indice))
        return;
    AvanceCourante(indice + 1 - DonnePositionCourante());
    SelectionneTexte(debut, fin, false, false, false, true, false, nullptr);
}

int CtrlCorrecteurImpl::DonneFinTexteVue() const {
    const int longueur = maFenetre ? static_cast<int>(maFenetre->DonneLongueur()) : monFlux->DonneLongueurVue();
    const int nombre = monFlux->DonneNombreAffichees();
    if (nombre == 0 || !maFenetre)
        return longueur;
    const Affichage* derniere = monFlux->DonneAffichee(nombre - 1);
    // The marks are the difference between the sentence's length with and without them. The view's
    // own length caps it, so that the substring below cannot start before 0.
    const int marques = std::min(derniere->DonneLongueur(true) - derniere->DonneLongueur(false), longueur);
    // Only while the view still ends with them (an edit may have taken them away).
    const UniChaine fin = maFenetre->DonneSousChaine(longueur - marques, longueur);
    // One character that is not a line break is enough to keep the view's whole length. With a
    // view of 500 and two marks, the end is 498 if both are still there, and 500 if not.
    for (const char16_t c : fin.u16())
        if (!EstSautDeLigne(c))
            return longueur;
    return longueur - marques;
}

ElementLDDParent* CtrlCorrecteurImpl::DonneRacineStyle() const {
    return maListeDetections.DonneSection(DonneSectionPanneauStyle(monPanneauStyle));
}

void CtrlCorrecteurImpl::SynchroniseListe(const std::vector<ElementLDD*>* rangees) {
    if (maFenetre)
        maFenetre->RafraichisListeDetections();
    // When the focus is in the list, the user is choosing rows there: the highlights follow, but
    // the list's selection is left alone.
    if (maFenetre && maFenetre->FocusEstDansListe()) {
        SurligneCasIdentiques();
    } else {
        Affichage* r = DonnePhraseCourante();
        if (EstEnModeStyle() && r)
            AfficheSurlignes(r, r);
        SurligneCasIdentiques();
        // Rows the selection came from are selected in the list already.
        if (!rangees)
            MontreDansListe(DonneRangeeSelection(), false);
    }
    if (monAnalyseDetailleeAffichee)
        SelectionneAnalyseDetaillee();
}

ElementLDD* CtrlCorrecteurImpl::DonneRangeeSelection() const {
    Affichage* r = DonnePhraseCourante();
    // In style mode the row is looked for by the exact bounds of the selection first. Failing
    // that, and in the other modes, it comes from the active underline of the selected token,
    // through the container that holds it. Null means that no row answers to the selection.
    ElementLDD* rangee = nullptr;
    if (EstEnModeStyle())
        if (ElementLDDParent* racine = DonneRacineStyle())
            rangee = racine->TrouveFeuillePosition(monDebutSelection, monFinSelection);
    if (!rangee && monJetonSelectionne && r)
        if (const Souligne* souligne = r->DonneSouligneActif(monJetonCourant, true, monSelectionGroupe);
            souligne && souligne->monConteneur)
            rangee = souligne->monConteneur->TrouveDetectionSouligne(souligne);
    return rangee ? rangee->DonneElementATraiter() : nullptr;
}

void CtrlCorrecteurImpl::SurligneCasIdentiques() {
    // The previous highlights are wiped before the early return, so that they do not outlive a
    // switch to range mode.
    RepeintPlagesEnAttente();
    if (monSelectionParPlage || monSurlignageEnCours)
        return;
    // Held until the end of the method, so that a call arriving while the cases are being painted
    // does not start a second round.
    const DrapeauPendant surlignage(monSurlignageEnCours, true);
    Affichage* r = DonnePhraseCourante();
    const Prisme* prisme = DonnePrismeAffiche();
    const bool style = EstEnModeStyle();
    // Identical cases are shown only for a selected token and where rows stand for detections; in
    // style mode, only for panel 0.
    if (monJetonSelectionne && r && (!prisme || prisme->RangeesSontDetections()) &&
        (!style || monPanneauStyle == 0)) {
        std::vector<ElementLDD*> cas;
        // The cases come from one of three places: the single row selected in a list that has the
        // focus, the style row at the selection, or the container of the selected token.
        if (maFenetre && maFenetre->FocusEstDansListe()) {
            std::vector<ElementLDD*> selection;
            maFenetre->DonneDetectionsSelectionnees(selection);
            if (selection.size() == 1 && (selection[0]->DonneNombreEnfantsVisibles() > 1 || style))
                selection[0]->CollecteFeuillesTriees(cas);
        } else if (style) {
            if (ElementLDDParent* racine = DonneRacineStyle())
                if (ElementLDD* feuille = racine->TrouveFeuillePosition(monDebutSelection, monFinSelection))
                    feuille->CollecteFeuillesTriees(cas);
        } else if (const InfoDetect* conteneur = r->DonneConteneur(monJetonCourant)) {
            conteneur->CollecteCasIdentiques(r->DonneMode(), cas);
            // A single case is no more than the selection itself, with nothing to compare it to.
            if (cas.size() == 1)
                cas.clear();
        }
        // Made on first need. The loop below runs only when there are cases, so the set always
        // exists by the time a sentence is noted in it.
        if (!mesPlagesSurlignees && !cas.empty())
            mesPlagesSurlignees = std::make_unique<PlagesPhrases>();
        // The underline at the selection is left out of the highlights, since the selection
        // already marks it.
        const Souligne* propre = r->DonneSouligneActif(monJetonCourant, true, monSelectionGroupe);
        for (ElementLDD* rangee : cas) {
            Affichage* phrase = rangee->DonnePhrase();
            // A negative index means that the sentence is not among those shown, so there is
            // nothing to highlight or to repaint later.
            if (!phrase || phrase->DonneIndice() < 0)
                continue;
            // Notes the sentence's index so that RepeintPlagesEnAttente can wipe its highlight
            // next time. Each highlight must be noted, or it would stay on screen.
            const auto note = [&] {
                mesPlagesSurlignees->plages +=
                    boost::icl::discrete_interval<int>::closed(phrase->DonneIndice(), phrase->DonneIndice());
            };
            int debut = 0, fin = 0;
            if (const Souligne* souligne = rangee->DonneSouligneGroupe()) {
                if (souligne != propre && phrase->DonneEtendueSouligne(souligne, debut, fin)) {
                    note();
                    Surligne(debut, fin, true, nullptr, nullptr, false);
                }
            } else if (rangee->DonneEtendueStyle(debut, fin)) {
                note();
                Surligne(debut, fin, true, nullptr, nullptr, false);
            }
        }
    }
    if (maFenetre)
        maFenetre->RafraichisListeDetections();
}

void CtrlCorrecteurImpl::MontreDansListe(ElementLDD* rangee, bool ouvreFermeParent) {
    if (rangee && !rangee->EstTitreDeSection()) {
        // The parents on the way up, each with the place of the row (or of the parent below) in its
        // rows; a language group that lends its rows to its parent is passed over.
        std::vector<std::pair<ElementLDDParent*, int>> chemin;
        const ElementLDD* enfant = rangee;
        for (ElementLDDParent* parent = rangee->DonneParentVisible(); parent;
             parent = parent->DonneParentVisible()) {
            // A group that is passed over leaves the child unchanged, so the place noted for the
            // next parent up is still that of the last row kept.
            ElementLDDParent* dessus = parent->DonneParentVisible();
            if (parent->EstRegroupementLangue() && dessus && dessus->EnfantsTousTransparents(parent))
                continue;
            parent->DonneNombreEnfantsVisibles();
            chemin.emplace_back(parent, enfant->DonneIndex());
            enfant = parent;
        }
        // The path was built upward and is unfolded from the outermost parent down to the row's
        // own.
        for (auto it = chemin.rbegin(); it != chemin.rend(); ++it) {
            ElementLDDParent* parent = it->first;
            const int limite = parent->DonneLimiteTroncage();
            // The limit is the index of the first row held back. With a limit of 10, a row at
            // index 9 is in view already, and one at 10 or beyond needs the list unfolded.
            if (parent->DonneModeTroncage() == ElementLDDParent::kTroncageReduit && it->second >= limite)
                if (ElementLDD* troncage = parent->DonneEnfant(limite); troncage && troncage->EstTroncage())
                    BasculeTroncage(troncage);
        }
    }
    // The window is called for a null row and for a section title as well; only the unfolding is
    // reserved for ordinary rows.
    if (maFenetre)
        maFenetre->SelectionneDetectionDansListe(rangee, ouvreFermeParent);
}

void CtrlCorrecteurImpl::BasculeTroncage(ElementLDD* rangeeTroncage) {
    // A null row, or one without a visible parent, is ignored, so callers need not test for it.
    ElementLDDParent* parent = rangeeTroncage ? rangeeTroncage->DonneParentVisible() : nullptr;
    if (!parent)
        return;
    parent->MetsModeTroncage(parent->DonneModeTroncage() == ElementLDDParent::kTroncageReduit
                                 ? ElementLDDParent::kTroncageDeplie
                                 : ElementLDDParent::kTroncageReduit);
    if (maFenetre)
        maFenetre->RafraichisListeDetections();
}

void CtrlCorrecteurImpl::AjusteEtDefile() {
    AjusteCommandes();
    if (!maFenetre)
        return;
    maFenetre->DefileJusquaSelection(false);
    // The scroll is done in any case, but the immediate repaint only when it is allowed.
    if (monRafraichissementPermis)
        maFenetre->RafraichisToi();
}

void CtrlCorrecteurImpl::RepeintPlagesEnAttente() {
    if (!mesPlagesSurlignees || mesPlagesSurlignees->plages.empty())
        return;
    // The ranges are copied out first, so that the painting does not depend on the set while it is
    // walked.
    const std::vector<std::pair<int, int>> plages = DonnePlagesSurlignees();
    {
        const DrapeauPendant surlignage(monSurlignageEnCours, true);
        // The text may have fewer sentences than when the ranges were noted. With 8 left, a range
        // from 7 to 9 is repainted for 7 only, and one starting at 8 or later is skipped.
        const int nombre = monFlux->DonneNombreAffichees();
        for (const auto& [premiere, derniere] : plages)
            if (premiere < nombre)
                AfficheSurlignes(monFlux->DonneAffichee(premiere),
                                 monFlux->DonneAffichee(std::min(derniere, nombre - 1)));
    }
    // Emptied only after the repaint, and the object itself is kept for the next highlights.
    mesPlagesSurlignees->plages.clear();
}

// ---------------------------------------------------------------------------------------------------
// Sentence lookups

Affichage* CtrlCorrecteurImpl::DonnePhraseIndice(int indice) const {
    const int nombre = monFlux->DonneNombreAffichees();
    // A bad index here is an error in the caller and raises an exception, unlike the lookups by
    // position below, which answer null.
    if (indice < 0 || indice >= nombre)
        sdd::exceptions::LanceIndexHorsBorne(indice, 0, nombre - 1);
    return monFlux->DonneAffichee(indice);
}

Affichage* CtrlCorrecteurImpl::DonnePhraseAvantEdition(int position, int& indice) const {
    // The index is 0 on failure too, which is also the first sentence's, so callers must go by the
    // pointer.
    indice = 0;
    const int i = monFlux->DonneIndiceAfficheeA(position, true);
    if (i < 0)
        return nullptr;
    Affichage* r = monFlux->DonneAffichee(i);
    // The sentence's end is excluded and its trailing marks count as part of it. One that started
    // at 40 with a length of 12 holds 51 but not 52.
    if (position >= r->DonneDebutAvantEdition() + r->DonneLongueur(true))
        return nullptr;
    indice = i;
    return r;
}

Affichage* CtrlCorrecteurImpl::DonnePhraseDocument(int zone, int position, int& indice) const {
    indice = 0;
    // A binary search, which relies on the shown sentences being in order of zone, then of
    // position in the document. The end of a sentence is excluded, and a position between two
    // sentences gives null.
    int bas = 0, haut = monFlux->DonneNombreAffichees() - 1;
    while (bas <= haut) {
        const int milieu = (bas + haut) / 2;
        Affichage* r = monFlux->DonneAffichee(milieu);
        const int z = r->DonnePhrase()->DonneIndexZone();
        if (zone < z || (zone == z && position < r->DonneDebutDocument()))
            haut = milieu - 1;
        else if (zone > z || position >= r->DonneFinDocument())
            bas = milieu + 1;
        else {
            indice = milieu;
            return r;
        }
    }
    return nullptr;
}

Affichage* CtrlCorrecteurImpl::DonneDernierePhraseZone() const {
    const Affichage* courante = DonnePhraseCourante();
    if (!courante)
        return nullptr;
    const int zone = courante->DonnePhrase()->DonneIndexZone();
    Affichage* derniere = nullptr;
    // Starts at the current sentence and stops at the first one from another zone, so a later
    // return to the same zone would not be seen.
    for (int i = courante->DonneIndice(); i < monFlux->DonneNombreAffichees(); ++i) {
        Affichage* r = monFlux->DonneAffichee(i);
        if (r->DonnePhrase()->DonneIndexZone() != zone)
            break;
        derniere = r;
    }
    return derniere;
}

bool CtrlCorrecteurImpl::MetsCouranteA(int position) {
    int indice = 0;
    // False means either that no sentence is there or that it is current already; true means that
    // the current sentence did change.
    if (!DonnePhraseA(position, &indice) || DonnePositionCourante() == indice + 1)
        return false;
    AvanceCourante(indice + 1 - DonnePositionCourante());
    return true;
}

void CtrlCorrecteurImpl::SelectionnePhraseA(int position) {
    // The answer is ignored on purpose of the fallback: when no sentence holds the position, the
    // current one is selected instead. The trailing marks stay out of the selection.
    MetsCouranteA(position);
    if (const Affichage* r = DonnePhraseCourante())
        SelectionneTexte(r->DonneDebut(), r->DonneDebut() + r->DonneLongueur(false), true, true, true, true,
                         false);
}

// ---------------------------------------------------------------------------------------------------
// Offsets after an edit

void CtrlCorrecteurImpl::DecalePhrases(int decalage, const Affichage* phrase, bool edition) {
    monFlux->DecalePhrases(phrase, decalage, edition);
}

// ---------------------------------------------------------------------------------------------------
// Window relays

void CtrlCorrecteurImpl::AjouteTexteFenetre(const UniChaine& texte, int couleur, int position) {
    if (!maFenetre)
        return;
    // Text added by the controller can move the view's selection. The guard makes SelectionAChange
    // ignore that echo, and the other relays that change the view raise it for the same reason.
    const DrapeauPendant garde(monGardeFenetre, true);
    maFenetre->AjouteTexte(texte, couleur, position);
}

void CtrlCorrecteurImpl::RemplaceTexteFenetre(int debut, int fin, const UniChaine& texte) {
    if (maFenetre) {
        const DrapeauPendant garde(monGardeFenetre, true);
        maFenetre->RemplaceTexte(debut, fin, texte);
    }
    // The ignored ranges follow the text even without a window, so this stays outside the test. It
    // takes the old bounds and the new length: replacing 10 to 14 with 7 characters passes 10, 14
    // and 7.
    DecalePlagesIgnorees(debut, fin, static_cast<int>(texte.Longueur()));
}

void CtrlCorrecteurImpl::ColoreTexteFenetre(int debut, int longueur, int couleur) {
    if (!maFenetre)
        return;
    const DrapeauPendant garde(monGardeFenetre, true);
    maFenetre->ColoreTexte(debut, longueur, couleur);
}

void CtrlCorrecteurImpl::AfficheSouligneFenetre(Souligne& souligne, int debut, int fin) {
    if (!maFenetre)
        return;
    const DrapeauPendant garde(monGardeFenetre, true);
    maFenetre->AfficheSouligne(souligne, debut, fin);
}

void CtrlCorrecteurImpl::AfficheSeparateurFenetre(Separateur* separateur, int position) {
    if (!maFenetre)
        return;
    const DrapeauPendant garde(monGardeFenetre, true);
    maFenetre->AfficheSeparateur(separateur, position);
}

void CtrlCorrecteurImpl::EffaceAttributsTemporaires(int debut, int longueur) {
    // The window wants an end here and not a length: a start of 20 and a length of 5 become 20 and
    // 25.
    if (maFenetre)
        maFenetre->EffaceAttributsTemporaires(debut, debut + longueur);
}

void CtrlCorrecteurImpl::DeselectionneDetectionDansListe(ElementLDD* rangee) {
    if (maFenetre)
        maFenetre->DeselectionneDetectionDansListe(rangee);
}
