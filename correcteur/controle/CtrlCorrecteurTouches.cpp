// Keys and clicks in the corrector's text, as the window decodes them. The keys that act on the
// selected detection go through the window's buttons, so that a key and a click on the button give
// the same feedback and the same undo label.

#include "correcteur/controle/CtrlCorrecteurImpl.h"

#include "application/DocumentAppli.h"
#include "application/DocumentCorrige.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/DrapeauPendant.h"
#include "correcteur/controle/ElementLDD.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/Souligne.h"
#include "correcteur/fenetre/IFenCorrecteur.h"
#include "correcteur/fenetre/Tooltip.h"
#include "lexivor/PhraseMoteur.h"

namespace {

// What the bubble shows beyond its corrections, which a reduction takes away.
constexpr std::uint16_t kPageBulle = Tooltip::kExplication | Tooltip::kNatureFonction;

bool EstVisible(const Tooltip* bulle) {
    return bulle && bulle->EstVisible();
}

// The bubble shows a span's text: its readings are not the span's.
bool MontreEtendue(const Tooltip* bulle) {
    return bulle->DonneSouligne() && bulle->DonneSouligne()->DonneStyle() == 1;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Keys

bool CtrlCorrecteurImpl::TraiteToucheRetour(bool option) {
    // Option turns Return from CmdCorriger into CmdRetablir. The mask says whether that command is
    // open for the current selection; if it is, the key counts as taken even when there is no
    // window to click in.
    const std::uint64_t masque = DonneMasqueCommandes();
    const std::uint64_t bouton = option ? CmdRetablir : CmdCorriger;
    if (masque & bouton) {
        if (maFenetre)
            maFenetre->SimuleClicSurBouton(bouton);
        return true;
    }
    // Plain Return on a token that offers no correction falls back to editing the word by hand.
    // With Option there is no fallback.
    if (!option && (masque & CmdModifierMot)) {
        ModifieMotALaMain();
        return true;
    }
    // Nothing applied. The key is swallowed while a token or detection holds the selection, and
    // handed back to the caller when the selection is a plain text range.
    return !monSelectionParPlage;
}

// Puts the caret at the start of the selected token and gives the text the focus. It does nothing
// while monReetalement is set, which ArreteAnalyse does while it removes sentences, or when no
// token is selected.
void CtrlCorrecteurImpl::ModifieMotALaMain() {
    Affichage* r = DonnePhraseCourante();
    if (monReetalement || !r || !monJetonSelectionne)
        return;
    // The pending edit is committed and the view adjusted before the token's extent is read, so
    // the caret is placed from the state these calls leave.
    ValideEdition();
    AjusteEtDefile();
    int debut = 0, fin = 0;
    // The start is passed twice to get an empty selection, a caret; the end is filled in by the
    // call but not used.
    if (r->DonneEtendueJeton(monJetonCourant, false, debut, fin))
        SelectionneDansFenetre(debut, debut, true, false, false, 0, 0, false);
    if (maFenetre)
        maFenetre->MetsFocusSurTexte();
}

// The order of the tests matters: MontreEtendue reads the bubble without a null check, so
// EstVisible must come first. Span bubbles are refused, and the result is false when no reading
// was changed.
bool CtrlCorrecteurImpl::ChangeAnalyseBulleVisible(int pas) {
    return EstVisible(maBulle.get()) && !MontreEtendue(maBulle.get()) && ChangeAnalyseBulle(pas);
}

// Shared by the up and down keys. Command comes first and moves by paragraph, then the detailed
// analysis moves by token, and what is left steps through the readings in the visible bubble.
bool CtrlCorrecteurImpl::TraiteFlecheVerticale(bool bas, bool commande, bool depuisAnalyse, bool focusListe) {
    ValideEdition();
    if (commande) {
        // The paragraph step acts on the text, so the focus leaves the list before it.
        if (focusListe && maFenetre)
            maFenetre->MetsFocusSurTexte();
        bas ? ParagrapheSuivant() : ParagraphePrecedent();
        return true;
    }
    if (depuisAnalyse) {
        if (monJetonSelectionne) {
            bas ? JetonSuivant() : JetonPrecedent();
            return true;
        }
        // The detailed analysis starts on the sentence's first token; only a step up takes the key.
        if (Affichage* r = DonnePhraseCourante())
            SelectionneJeton(r->DonneJetonPosition(r->DonneDebut()), false, true, false, true, false, true);
        return !bas;
    }
    // A plain vertical arrow in the list is not taken, which leaves it to the caller.
    return !focusListe && ChangeAnalyseBulleVisible(bas ? 1 : -1);
}

// Shared by the left and right keys. Unlike the vertical version, the detailed analysis is tested
// before Command here, so an arrow pressed there moves by token whatever the modifiers.
bool CtrlCorrecteurImpl::TraiteFlecheHorizontale(bool droite, bool commande, bool option, bool depuisAnalyse,
                                                 bool focusListe) {
    ValideEdition();
    if (depuisAnalyse) {
        droite ? JetonSuivant() : JetonPrecedent();
        return true;
    }
    if (focusListe) {
        // In the list a plain arrow changes the reading in the bubble. With Command the focus goes
        // to the text and control falls through to the detection step below.
        if (!commande)
            return ChangeAnalyseBulleVisible(droite ? 1 : -1);
        if (maFenetre)
            maFenetre->MetsFocusSurTexte();
    }
    if (!commande)
        return false;
    if (!option)
        ValideEdition();
    // With Option the step stops on every detection, ignored and corrected ones too.
    droite ? DetectionSuivante(option) : DetectionPrecedente(option);
    return true;
}

// Option plays no part in a vertical step, hence the unnamed parameter here and in
// TraiteFlecheHaut.
bool CtrlCorrecteurImpl::TraiteFlecheBas(bool commande, bool, bool depuisAnalyse, bool focusListe) {
    return TraiteFlecheVerticale(true, commande, depuisAnalyse, focusListe);
}

bool CtrlCorrecteurImpl::TraiteFlecheHaut(bool commande, bool, bool depuisAnalyse, bool focusListe) {
    return TraiteFlecheVerticale(false, commande, depuisAnalyse, focusListe);
}

bool CtrlCorrecteurImpl::TraiteFlecheDroite(bool commande, bool option, bool depuisAnalyse, bool focusListe) {
    return TraiteFlecheHorizontale(true, commande, option, depuisAnalyse, focusListe);
}

bool CtrlCorrecteurImpl::TraiteFlecheGauche(bool commande, bool option, bool depuisAnalyse, bool focusListe) {
    return TraiteFlecheHorizontale(false, commande, option, depuisAnalyse, focusListe);
}

// Opens the bubble one stage further per press: corrections first, then the explanation, then the
// explanation's links in turn. With Option it goes to the nature and function page instead.
bool CtrlCorrecteurImpl::TraiteTouchePlus(bool commande, bool option, bool) {
    if (commande)
        return false;
    Tooltip* bulle = maBulle.get();
    const std::uint16_t contenu = bulle ? bulle->DonneContenu() : 0;
    bool traitee = false;
    if (option) {
        // No usable bubble, or one about a span: the page needs a token, so when none is selected
        // the one at the start of the selection is taken first.
        if (!EstVisible(bulle) || MontreEtendue(bulle)) {
            if (!monJetonSelectionne) {
                MetsCouranteA(monDebutSelection);
                if (Affichage* r = DonnePhraseCourante(); r && r->DonneNombreJetons() > 0)
                    SelectionneJeton(r->DonneJetonPosition(monDebutSelection), false, false, false, true, false,
                                     false);
            }
            PrepareTooltip(Tooltip::kNatureFonction, false, nullptr, true, nullptr, 0);
            traitee = true;
        } else if (!(contenu & Tooltip::kNatureFonction)) {
            // Both page bits are cleared before one is set, so the explanation and the nature page
            // replace each other while the other content bits stay.
            PrepareTooltip((contenu & ~kPageBulle) | Tooltip::kNatureFonction, true, nullptr, true, nullptr, 0);
            traitee = true;
        }
    } else if (EstVisible(bulle) && (contenu & Tooltip::kExplication)) {
        // The links of the explanation, one per press, round and round.
        if (!mesArticlesBulle.empty()) {
            // The cursor outlives the list it points into, so it is brought back to 0 when the
            // current list is shorter. With three links, a cursor at 2 opens the third and returns
            // to 0 for the next press.
            int& curseur = mesCurseursArticles[0];
            if (curseur < 0 || curseur >= static_cast<int>(mesArticlesBulle.size()))
                curseur = 0;
            const std::uint64_t article = mesArticlesBulle[static_cast<std::size_t>(curseur)];
            if (++curseur >= static_cast<int>(mesArticlesBulle.size()))
                curseur = 0;
            OuvreLienTooltip(article);
        }
        traitee = true;
    } else if (EstVisible(bulle) && (contenu & Tooltip::kCorrections)) {
        PrepareTooltip((contenu & ~kPageBulle) | Tooltip::kExplication, true, nullptr, true, nullptr, 0);
        traitee = true;
    } else if (const Affichage* r = DonnePhraseCourante();
               monJetonSelectionne && r && r->ASouligneActif(monJetonCourant)) {
        // No bubble stage applies, but the selected token has an active underline: the first press
        // opens its corrections.
        PrepareTooltip(Tooltip::kCorrections, false, nullptr, true, nullptr, 0);
        traitee = true;
    }
    // With a token selected the key is taken even if nothing changed.
    return traitee || monJetonSelectionne;
}

bool CtrlCorrecteurImpl::TraiteToucheMoins(bool commande) {
    if (commande)
        return false;
    if (!EstVisible(maBulle.get()))
        return monJetonSelectionne;
    // Goes back one stage at a time. A bubble with corrections and an explanation loses the
    // explanation on the first press and is hidden on the second.
    if (maBulle->DonneContenu() & (kPageBulle | 0x8))
        ReduitTooltip();
    else
        CacheTooltip();
    return true;
}

void CtrlCorrecteurImpl::ReduitTooltip() {
    if (!EstVisible(maBulle.get()))
        return;
    const std::uint16_t contenu = maBulle->DonneContenu();
    if (!(contenu & (kPageBulle | 0x8)))
        return;
    const auto reduit = static_cast<std::uint16_t>(contenu & ~kPageBulle);
    maBulle->MetsContenu(reduit);
    // The remembered flags belong to the current token, so they follow the reduction only when the
    // bubble is about that token.
    if (maBulle->DonnePhrase() == DonnePhraseCourante() && maBulle->DonneJeton() == monJetonCourant)
        mesDrapeauxBulle = reduit;
    MasqueTooltip(false);
}

bool CtrlCorrecteurImpl::TraiteToucheTab(bool, bool option, bool majuscule) {
    // Tab ignores the selected detection and Option-Tab reactivates it, when the mask allows. In
    // the other cases it moves to another detection or does nothing, but the key is taken on all
    // paths.
    const std::uint64_t masque = DonneMasqueCommandes();
    const std::uint64_t bouton = option ? CmdReactiver : CmdIgnorer;
    if (masque & bouton) {
        if (maFenetre)
            maFenetre->SimuleClicSurBouton(bouton);
        return true;
    }
    // Option without anything to reactivate, or a focus in the list or the prism panel, swallows
    // the key without moving the selection.
    if (option || (maFenetre && (maFenetre->FocusEstDansListe() || maFenetre->FocusEstDansPanneauPrisme())))
        return true;
    // Shift steps back only while a prism is displayed; otherwise Tab goes forward with or without
    // it.
    if (majuscule && DonnePrismeAffiche())
        DetectionPrecedente(false);
    else
        DetectionSuivante(false);
    return true;
}

bool CtrlCorrecteurImpl::TraiteToucheZero(bool commande, bool option, bool majuscule) {
    if (!commande)
        return false;
    const std::uint64_t masque = DonneMasqueCommandes();
    // Command with Option reactivates through the button. Command alone runs CmdNePlusSignaler
    // directly, and Shift cancels it. A command closed by the mask leaves the key to the caller.
    if (option) {
        if (!(masque & CmdReactiver))
            return false;
        if (maFenetre)
            maFenetre->SimuleClicSurBouton(CmdReactiver);
        return true;
    }
    if (majuscule || !(masque & CmdNePlusSignaler))
        return false;
    TraiteCommandeDetections(true, false, CmdNePlusSignaler, false);
    return true;
}

bool CtrlCorrecteurImpl::Annule() {
    // A running treatment is only asked to stop, and nothing else is touched under it. Without
    // one, the pending edit is committed before the analysis is cut short.
    if (EstTraitementEnCours()) {
        MetsArretDemande(true);
        return true;
    }
    ValideEdition();
    ArreteAnalyse();
    return true;
}

// Ends a running analysis at the last displayed sentence: later records are taken out, their
// remembered ranges archived, then the flow and the corrected document are cut at the same place.
void CtrlCorrecteurImpl::ArreteAnalyse() {
    if (!monFlux->AnalyseEnCours())
        return;
    const DrapeauPendant reetalement(monReetalement, true);
    // The engine stops first: no analysis may reach the records that go.
    RelanceAnalyse();
    const int nombre = monFlux->DonneNombreAffichees();
    const Affichage* derniere = nombre > 0 ? monFlux->DonneAffichee(nombre - 1) : nullptr;
    std::vector<std::unique_ptr<Affichage>> retirees = monFlux->RetirePhrasesApres(derniere);
    // The archive step is given raw pointers to the removed sentences, so it must run before they
    // are destroyed below. The second argument is the end of the kept text, 0 when no sentence is
    // kept.
    if (ExistentPlagesMemorisees()) {
        std::vector<Affichage*> phrases;
        for (const auto& r : retirees)
            phrases.push_back(r.get());
        ArchivePlagesRetirees(phrases, derniere ? derniere->DonneDebut() + derniere->DonneLongueur(true) : 0);
    }
    // Destroys the records from the last one back to the first.
    while (!retirees.empty())
        retirees.pop_back();
    monFlux->TronqueApres(derniere);
    if (monDocumentCorrige) {
        if (derniere)
            monDocumentCorrige->TronqueZones(derniere->DonnePhrase()->DonneIndexZone(),
                                             derniere->DonneFinDocument());
        else
            monDocumentCorrige->TronqueZones(0, 0);
    }
    monFlux->FinAnalyse(false);
}

// ---------------------------------------------------------------------------------------------------
// Clicks

bool CtrlCorrecteurImpl::SelectionHorsDe(int debut, int fin) const {
    // An empty selection is treated differently at the two ends. Against 10-14, a caret at 14
    // counts as inside and a caret at 10 as outside, while a selection 14-16 is outside.
    return monFinSelection <= debut || monDebutSelection > fin ||
           (monDebutSelection == fin && monFinSelection > monDebutSelection);
}

bool CtrlCorrecteurImpl::CliqueDansTexte(int position, int clics, bool option, bool commande, bool majuscule,
                                         bool contextuel, bool* aTraiterPlusTard) {
    // Cleared first, so the early returns below report nothing to defer.
    if (aTraiterPlusTard)
        *aTraiterPlusTard = false;
    const DrapeauPendant utilisateur(monActionUtilisateur, true);
    ValideEdition();
    if (monFlux->DonneNombreAffichees() == 0)
        return false;
    const bool phraseChangee = MetsCouranteA(position);
    Affichage* r = DonnePhraseCourante();
    if (!r)
        return false;
    // Clicks past the analysed part of the sentence, or on no token, still set the current
    // sentence but cannot select a token.
    const int finAnalysee = r->DonneDebut() + r->DonneFinAnalysee();
    const bool analysee = position < finAnalysee && r->DonneJetonPosition(position) >= 0;
    // The token under the pointer stands for its analysed group (-1 past the last token).
    int jeton = r->DonneJetonPosition(position);
    int debut = position, fin = position;
    if (jeton >= 0) {
        int premier = jeton, dernier = jeton;
        r->DonneGroupeJeton(jeton, premier, dernier);
        jeton = premier;
        r->DonneEtendueJetons(premier, dernier, false, debut, fin);
        if (const eLangue langue = r->DonneLangueJeton(jeton); langue != kLangueIndefinie)
            MetsLangueDetails(langue);
    }

    // Even counts are double clicks, so a fourth click acts as a second double click.
    const bool doubleClic = clics >= 2 && clics % 2 == 0;
    bool natureFonction = false;
    bool selectionForcee = false;
    if (majuscule) {
        if (commande && doubleClic && !option) {
            if (monDocument)
                monDocument->ActiveTexteur();
            return true;
        }
        // With Shift, Option alone asks for the nature and function bubble and Command alone
        // forces the selection of the token; both together do neither.
        natureFonction = option && !commande;
        selectionForcee = commande && !option;
    }
    // A contextual click inside the selection keeps it; outside, the token under the pointer is
    // selected first. The end is exclusive: for a selection 5-9, position 9 is outside.
    const bool dehors = contextuel && (position < monDebutSelection || position >= monFinSelection);

    bool selectionne = false;
    bool detection = false;
    bool etendue = false;
    if (analysee) {
        selectionne = dehors || selectionForcee || natureFonction;
        detection = r->ASouligneVisible(jeton);
        // Without a detection of its own, the token may lie in a span that has one.
        if (!detection)
            if (const Souligne* span = r->DonneSouligneGroupeA(position);
                span && r->DonneEtendueSouligne(span, debut, fin)) {
                // The span replaces the token as target. Its extent has already overwritten debut
                // and fin, so the comparisons below are made against the whole span.
                jeton = span->premierJeton;
                etendue = true;
            }
    }

    // A third click outside any detection selects the sentence up to its analysed end; further
    // clicks are left to the caller.
    if (clics >= 3 && !detection && !selectionne) {
        if (clics != 3 || !analysee)
            return false;
        SelectionneTexte(r->DonneDebut(), finAnalysee, false, false, true, true, false);
        return true;
    }

    // True when the click lands on exactly what is already selected. A double click relies on it:
    // its first click selects, and its second finds the same target and applies the correction.
    const bool meme = analysee && !phraseChangee && monJetonSelectionne && monJetonCourant == jeton &&
                      monDebutSelection == debut && monFinSelection == fin;
    bool applique = !option && !majuscule && (commande || (doubleClic && meme));
    bool traite = false;
    bool fait = false;
    const auto selectionneJeton = [&] {
        SelectionneJeton(jeton, true, !applique, false, true, etendue, true);
    };

    if (meme) {
        // The target is already selected but its bubble was hidden: the click only brings the
        // corrections back.
        if (!EstVisible(maBulle.get()) && detection) {
            PrepareTooltip(Tooltip::kCorrections, false, nullptr, true, nullptr, 0);
            fait = true;
        }
    } else {
        // P is the list range of the present selection, Q the one under the click. Q is looked up
        // only in list mode.
        int debutP = 0, finP = 0, debutQ = 0, finQ = 0;
        const bool plageP = DonnePlageListe(r, monDebutSelection, monFinSelection, debutP, finP);
        const bool plageQ = EstEnModeListe() && analysee && DonnePlageListe(r, debut, fin, debutQ, finQ);
        if (selectionne) {
            selectionneJeton();
            traite = fait = true;
        } else if (plageQ || doubleClic || detection) {
            // A list range is selected when the selection lies outside it or belongs to another
            // range; a click within the range already selected changes nothing here.
            if (plageQ && (SelectionHorsDe(debutQ, finQ) || (plageP && (debutP != debutQ || finP != finQ)))) {
                SelectionnePlage(0, debutQ, finQ, false, nullptr);
                // The bubble takes the filter of a list row, so it opens only if the refreshed
                // list has exactly one row selected.
                if (EstEnModeStyle() && maFenetre) {
                    maFenetre->RafraichisListeDetections();
                    std::vector<ElementLDD*> rangees;
                    maFenetre->DonneDetectionsSelectionnees(rangees);
                    if (rangees.size() == 1 && rangees.front())
                        PrepareTooltip(Tooltip::kCorrections, false, nullptr, true, rangees.front()->DonneFiltre(),
                                       debutQ);
                }
                traite = fait = true;
            } else if (detection && SelectionHorsDe(debut, fin)) {
                selectionneJeton();
                traite = fait = true;
            }
        } else {
            // A click on nothing: the selection becomes a caret in a text range.
            monSelectionParPlage = true;
            monJetonSelectionne = false;
            monJetonCourant = -1;
            // The view shows the caret where the controller keeps it (the searches read the view's).
            SelectionneDansFenetre(position, position, false, false, false, 0, 0, false);
            SynchroniseListe(nullptr);
            CacheTooltip();
            AjusteCommandes();
            applique = false;
            fait = true;
        }
    }

    if (!monSelectionParPlage) {
        // Read after the selection above, so the commands are those of the target just clicked.
        const std::uint64_t masque = DonneMasqueCommandes();
        const Affichage* courante = DonnePhraseCourante();
        // Option with Command, or with a double click on the selected target, toggles the ignored
        // state; list mode leaves this out.
        if (option && !majuscule && ((doubleClic && meme) || commande)) {
            if (!EstEnModeListe() && monJetonSelectionne && courante && courante->ASouligneActif(monJetonCourant)) {
                BasculeIgnorer(false);
                traite = fait = true;
            }
        } else if (applique) {
            // The same gesture corrects or restores, whichever is open, and failing both edits the
            // word by hand.
            if (masque & (CmdCorriger | CmdRetablir)) {
                BasculeCorriger(false, false);
                traite = fait = true;
            } else if (masque & CmdModifierMot) {
                ModifieMotALaMain();
                traite = fait = true;
            }
        } else if (natureFonction) {
            // A second Shift-Option click takes the nature and function page away again.
            if (EstVisible(maBulle.get()) && (maBulle->DonneContenu() & Tooltip::kNatureFonction))
                ReduitTooltip();
            else
                PrepareTooltip(Tooltip::kNatureFonction, false, nullptr, true, nullptr, 0);
            traite = fait = true;
        }
    }
    // Asks the caller to deal later with a click on the selected target that had no effect here.
    // The return value is narrower than fait: placing a caret or reopening the bubble sets fait
    // but still returns false.
    if (aTraiterPlusTard)
        *aTraiterPlusTard = meme && !fait;
    return traite;
}
