// The command mask of the corrector and the dispatch of the commands. Every command of the window, its
// menus, its bars and its list is one bit (CommandesCorrecteur.h); AjusteCommandes works out which are
// available after each change and hands them to the window, ExecuteCommande takes one back. The verbs
// that change detections collect their cases here and hand them to the multi-case treatment.
// Main thread only.

#include "correcteur/controle/CtrlCorrecteurImpl.h"

#include "application/Appli.h"
#include "application/DocumentAppli.h"
#include "application/Prefs.h"
#include "application/ReglagesQuillane.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/DetectionVariante.h"
#include "correcteur/controle/ElementLDD.h"
#include "correcteur/controle/EntreeDetectionIntervale.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/InfoDetect.h"
#include "correcteur/controle/Souligne.h"
#include "correcteur/fenetre/IFenCorrecteur.h"
#include "correcteur/fenetre/Tooltip.h"
#include "fondrel/Horloge.h"
#include "fondrel/Reglage.h"
#include "lexivor/MotsMoteur.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/Prisme.h"
#include "lexivor/Profil.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <algorithm>
#include <set>

namespace {

// The qualifiers and verbs a menu of the list, of a double click and of the toolbar buttons show.
constexpr std::uint64_t kMenuRangee = 0x7b071ef;
// DonneCommandesMenu intersects the commands with this mask, so a command whose bit is missing
// here does not appear on a double click even when it is available.
constexpr std::uint64_t kMenuDoubleClic = 0x400116f;
constexpr std::uint64_t kMenuCorriger = 0x2f;
constexpr std::uint64_t kMenuIgnorer = 0x1c7;
// Offered whatever the selection.
constexpr std::uint64_t kToujours = CmdDictionnaires | CmdGuides | CmdInhiberDialogues;

// The identical cases of a case are treated with it (the user's setting; on by default).
bool CasIdentiquesEnsemble() {
    return ReglagesLinguistiques::DonneValeurActive(clesLing::kCasIdentiquesEnsemble, 1) != 0;
}

// The language mode: language alone, or language and typography together.
bool EstModeLangue(int mode) {
    return mode == 1 || mode == 3;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Mask

void CtrlCorrecteurImpl::AjusteCommandes() {
    // While monReetalement is set nothing is worked out again: the two masks and the window keep
    // their previous state.
    if (monReetalement)
        return;
    std::uint64_t commandes = 0;
    // `montrees` holds commands that a menu may show without their being available.
    // DonneCommandesMenu displays the union of both masks but enables only what is in `commandes`.
    std::uint64_t montrees = 0;
    // Emptied on each pass because AjouteCommandesCas fills it for a lone case only; otherwise the
    // articles of the previous selection would remain.
    mesArticlesDetection.clear();
    const bool traitement = EstTraitementEnCours();
    const int mode = DonneModeCorr();

    // Bubble.
    if (maBulle && maBulle->EstVisible()) {
        // Each part of the bubble offers its opening or its closing, not both. A bubble showing
        // corrections and the nature and function, without the explanation, gives CmdExplication
        // and CmdFermerNatureFonction.
        const std::uint16_t f = maBulle->DonneContenu();
        if (f & Tooltip::kExplication)
            commandes |= CmdFermerExplication;
        else if (f & Tooltip::kCorrections)
            commandes |= CmdExplication;
        if (f & Tooltip::kNatureFonction)
            commandes |= CmdFermerNatureFonction;
        else if (f & Tooltip::kCorrections)
            commandes |= CmdNatureFonction;
    }

    // Navigation, from the selection (from the range in the range selection mode).
    int decalage = 0;
    if (EstEnModeListe()) {
        int debut = 0, fin = 0;
        if (ExistePlagePrecedente(decalage, debut, fin))
            commandes |= CmdDetectionPrecedente;
        if (ExistePlageSuivante(decalage, debut, fin))
            commandes |= CmdDetectionSuivante;
    } else {
        int jeton = -1;
        bool groupe = false;
        if (ExisteDetectionPrecedente(false, decalage, jeton, groupe))
            commandes |= CmdDetectionPrecedente;
        if (ExisteDetectionSuivante(false, decalage, jeton, groupe))
            commandes |= CmdDetectionSuivante;
    }

    Affichage* courante = DonnePhraseCourante();
    // Also offered when there is no current sentence; only a sentence that cannot be displayed
    // rules it out. The test on both bits keeps the choice already made from the bubble.
    if ((!courante || !courante->EstNonAffichable()) &&
        !(commandes & (CmdNatureFonction | CmdFermerNatureFonction)))
        commandes |= CmdNatureFonction;

    bool drapeauLinguistique = false;
    if (const Appli* appli = Appli::DonneAppli(); appli && appli->DonnePrefs())
        drapeauLinguistique = appli->DonnePrefs()->DonneDrapeauLinguistique();
    else
        drapeauLinguistique = PrefsLingPub::Commun()->DonneDrapeauLinguistique();
    // This must come before the cases: CmdDicoPerso is the condition under which the commands that
    // add a word, or show it in the dictionary, are granted further down.
    if (!traitement && drapeauLinguistique)
        commandes |= CmdDicoPerso;

    // Cases.
    std::vector<ElementLDD*> rangees;
    if (DonneElementsSelectionnes(rangees)) {
        // Set before the loop because AjouteCommandesCas reads this bit to know whether the case
        // is alone, and then withholds what makes sense for one case only, such as the guide
        // articles.
        if (rangees.size() >= 2)
            commandes |= CmdPlusieursCas;
        if (ExistentPlagesMemorisees())
            commandes |= CmdDetectionsIgnorees;
        // The bits add up over the rows: one row in state 0 and another in state 2 offer both
        // CmdIgnorer and CmdReactiver.
        for (ElementLDD* e : rangees) {
            if (e->DonneSouligneGroupe()) {
                AjouteCommandesCas(e, nullptr, commandes, montrees);
                continue;
            }
            DetectionJeuDeVariantes* jeu = e->DonneJeuDeVariantes();
            // For a row that belongs to a variant set, the state of the set replaces the row's
            // own.
            const int etat = jeu ? jeu->DonneEtat() : e->DonneEtat();
            if (etat == 2)
                commandes |= CmdReactiver;
            else if (etat == 0)
                commandes |= CmdIgnorer;
            auto* variante = dynamic_cast<DetectionVariante*>(e);
            // Making the forms uniform needs one chosen form, hence a single row, and another form
            // of the set that still has occurrences to change.
            if (variante && jeu && rangees.size() == 1 && jeu->AutreVarianteAOccurrences(variante))
                commandes |= CmdUniformiser;
        }
    } else if (courante && monJetonSelectionne) {
        if (Souligne* s = courante->DonneSouligneActif(monJetonCourant, true, monSelectionGroupe))
            AjouteCommandesCas(nullptr, s, commandes, montrees);
        if ((commandes & CmdDicoPerso) && EstModeLangue(mode))
            if (const InfoMot* mot = courante->DonneInfoMot(monJetonCourant); mot && mot->VientDicoPerso())
                commandes |= CmdAfficherDansDicoPerso;
    } else if (courante && monSelectionParPlage && !traitement) {
        std::vector<Souligne*> soulignes;
        DonneEntreesPlage(soulignes);
        // As for the rows, the bit for several cases must be known before the first case is
        // examined.
        if (soulignes.size() >= 2)
            commandes |= CmdPlusieursCas;
        for (Souligne* s : soulignes)
            AjouteCommandesCas(nullptr, s, commandes, montrees);
    }

    if ((commandes & CmdDicoPerso) && EstModeLangue(mode) && EstPrismeDeMots())
        commandes |= CmdAjouterMot;
    if (monFlux->DonneNombreAffichees() > 0 && EstDocumentLie() && !traitement) {
        // Correcting comes first: as long as one typography case can be corrected, restoring them
        // all is not offered.
        if (TypographieATraiter(true))
            commandes |= CmdToutCorrigerTypo;
        else if (TypographieATraiter(false))
            commandes |= CmdToutRetablirTypo;
    }
    if (const Prisme* affiche = DonnePrismeAffiche(); affiche && affiche->RangeesSontDetections())
        commandes |= CmdToutesDetections;
    if (EstDocumentLie())
        commandes |= CmdDocumentOriginal;
    commandes |= kToujours;

    // The toggles and the menus read these masks later without working them out again, so a change
    // of selection or of state must be followed by a call to this method for them to act on the
    // right verb.
    mesMasquesCommandes[0] = commandes;
    mesMasquesCommandes[1] = montrees;
    if (maFenetre)
        maFenetre->MetsActifs(commandes);
    // There is no timer here: each adjustment of the commands is the occasion to check whether a
    // periodic save is due.
    SauvegardeEtatSiEchu();
}

// Adds the commands of one case, given either as a list row or as an underline, the other pointer
// being null. Bits are only added, so calls for several cases accumulate. The first part reduces
// both sources to the same few facts (sentence, token, state, correctable or not), and the second
// part decides from these.
void CtrlCorrecteurImpl::AjouteCommandesCas(ElementLDD* rangee, Souligne* souligne, std::uint64_t& commandes,
                                            std::uint64_t& montrees) {
    Affichage* r = nullptr;
    int jeton = -1;
    int etat = 0;
    bool identiques = false;
    bool corrigeable = false;
    bool option = false;
    bool signalable = false;
    bool sectionMots = false;
    const int mode = DonneModeCorr();
    Detection* detection = nullptr;
    if (rangee) {
        r = rangee->DonnePhrase();
        jeton = rangee->DonneJeton();
        etat = rangee->DonneEtat();
        identiques = rangee->DonneNombreCas() > 0;
        // Section 2 lets a row offer the addition of its word to the dictionary, as an underline
        // does.
        sectionMots = rangee->DonneSection() == 2;
        detection = dynamic_cast<Detection*>(rangee->DonnePremiereDetection());
        if (detection) {
            corrigeable = detection->PeutCorriger();
            option = detection->DonneOptionGroupe();
            const int section = detection->DonneCategorie();
            if (section == 5) {
                signalable = true;
            } else if (section == 10) {
                // Every style detection may be silenced but the dull verbs, which are counted, not ruled.
                const auto* titre =
                    dynamic_cast<const ElementLDDTitreDeSection*>(DonneElementSection(detection));
                signalable = titre && titre->DonneFiltre() != Prisme::FiltreStyleVerbesTernes();
            }
        }
    } else if (souligne && souligne->monConteneur) {
        const InfoDetect* conteneur = souligne->monConteneur;
        r = conteneur->DonnePhrase();
        jeton = conteneur->DonneJeton();
        etat = souligne->DonneEtat();
        identiques = conteneur->AGroupeMultiple(mode);
        // For an underline the style number replaces the questions put to the detection: 4 can be
        // silenced, 4 to 6 offer a change of the word, above 6 can be corrected. Style 5 thus
        // gives `option` alone, and style 7 `corrigeable` alone.
        const int style = souligne->DonneStyle();
        signalable = style == 4;
        option = style >= 4 && style <= 6;
        corrigeable = style > 6;
    }
    if (!r || jeton < 0)
        return;
    // This reads the bit the caller sets before its loop; setting it afterwards would make each
    // case of a multiple selection look alone.
    const bool seul = !(commandes & CmdPlusieursCas);
    const bool traitement = EstTraitementEnCours();
    const bool lie = EstDocumentLie();

    if ((commandes & CmdDicoPerso) && (souligne || sectionMots) &&
        (EstModeLangue(mode) || EstPrismeDeMots()) &&
        (r->ProposeDicoPerso(jeton) || r->ProposeDicoPersoBis(jeton)))
        commandes |= CmdAjouterMot;

    if (seul) {
        r->DonneArticlesGuides(jeton, detection,
                               souligne ? souligne : (rangee ? rangee->DonneSouligneGroupe() : nullptr),
                               mesArticlesDetection);
        if (!mesArticlesDetection.empty())
            commandes |= CmdArticlesGuides;
        if (!r->DonneNoeudReglage(jeton, detection).empty())
            commandes |= CmdRegler;
        // When the bubble has already decided between opening and closing the explanation, that
        // choice stands.
        if (!(commandes & (CmdExplication | CmdFermerExplication)))
            commandes |= CmdExplication;
    }

    // In list mode the case stops here: no qualifier, correction or silencing is added. Only an
    // underline in style mode can be ignored or reactivated, from the state its container gives
    // for style 4.
    if (EstEnModeListe()) {
        if (souligne && EstEnModeStyle() && !traitement) {
            const int etatStyle = souligne->monConteneur->DonneEtatSouligne(4);
            if (etatStyle == 0)
                commandes |= CmdIgnorer;
            else if (etatStyle == 2 || etatStyle == 3)
                commandes |= CmdReactiver;
        }
        return;
    }

    if (seul) {
        // A row that gathers identical cases is qualified as such. An underline stands for its own
        // case even when its container belongs to a group of several.
        if (!identiques || souligne)
            commandes |= CmdCeCas;
        else
            commandes |= CmdCasIdentiques;
        if (EstModeLangue(mode)) {
            commandes |= CmdGroupesDetections;
            // Shown only: it becomes usable if AjusteCommandes then finds a displayed prism whose
            // rows are detections.
            montrees |= CmdToutesDetections;
        }
    }
    if (!traitement) {
        // State 1 offers neither verb here; in that state a correctable case gets CmdRetablir
        // below.
        if (etat == 0)
            commandes |= CmdIgnorer;
        else if (etat == 2 || etat == 3)
            commandes |= CmdReactiver;
    }
    // States 0 and 2 can be corrected, so an ignored case need not be reactivated first; state 1
    // can be restored; state 3 gives neither. The text changes, hence the need for a linked
    // document and no treatment under way.
    if (corrigeable) {
        if (lie && !traitement) {
            if (etat == 0 || etat == 2)
                commandes |= CmdCorriger;
            else if (etat == 1)
                commandes |= CmdRetablir;
        }
    } else if (option && seul && lie) {
        commandes |= CmdModifierMot;
    }
    // Silencing is reserved to a lone case in state 0 whose word the dictionary does not already
    // propose to take, with an active profile and a word that can be excluded.
    if (mode != 2 && !traitement && seul && signalable && etat == 0 && !r->ProposeDicoPerso(jeton)) {
        const Profil* profil = Profil::Commun();
        const InfoMot* mot = r->DonneInfoMot(jeton);
        if (profil && profil->EstActif() && mot && mot->PeutEtreExclu())
            commandes |= CmdNePlusSignaler;
    }
}

// Collects the underlines of the selected range in text order, each once, going from sentence to
// sentence. The result is empty while a prism is displayed or when no sentence lies at the start
// of the range.
void CtrlCorrecteurImpl::DonneEntreesPlage(std::vector<Souligne*>& soulignes) {
    soulignes.clear();
    if (DonnePrismeAffiche())
        return;
    const int debut = monDebutSelection, fin = monFinSelection;
    Affichage* r = DonnePhraseA(debut);
    if (!r)
        return;
    const auto ajoute = [&soulignes](Souligne* s) {
        // An underline can be met again during the walk, for instance at the starting token;
        // keeping it once also keeps the count that decides on CmdPlusieursCas right.
        if (s && std::find(soulignes.begin(), soulignes.end(), s) == soulignes.end())
            soulignes.push_back(s);
    };
    int jeton = r->DonneJetonPosition(debut);
    // The walk goes on from the token at the start of the range, so that token's underline is
    // taken here first. A position that falls on no token restarts the walk from -1, before the
    // first one.
    if (jeton >= 0 && jeton < r->DonneNombreJetons())
        ajoute(r->DonneSouligneActif(jeton, false, false));
    else
        jeton = -1;
    bool span = false;
    while (r) {
        while (r->SouligneSuivant(jeton, span, true)) {
            // The end is excluded: with a range ending at 20, a token starting at 20 stops the
            // walk. Everything after it lies further on, so the whole method ends, not just this
            // sentence.
            int d = 0, f = 0;
            if (!r->DonneEtendueJeton(jeton, false, d, f) || d >= fin)
                return;
            ajoute(r->DonneSouligneActif(jeton, true, span));
        }
        r = r->DonnePhraseSuivante();
        if (!r || r->DonneDebut() >= fin)
            return;
        // Token numbers belong to one sentence, so the walk starts again before the first token of
        // the next.
        jeton = -1;
        span = false;
    }
}

// Returns the commands a menu displays and puts in `actives` those it enables. The two differ for
// a command known only from the second mask, which appears greyed. An unknown type gives an empty
// menu.
std::uint64_t CtrlCorrecteurImpl::DonneCommandesMenu(int type, std::uint64_t& actives) const {
    const std::uint64_t commandes = mesMasquesCommandes[0];
    const std::uint64_t s = commandes | mesMasquesCommandes[1];
    std::uint64_t montrees = 0;
    switch (type) {
    case 0:
        montrees = s & ~CmdGroupesDetections;
        // In this menu CmdToutesDetections appears only when it can be used; the greyed form that
        // AjouteCommandesCas asks for is removed.
        if (!(commandes & CmdToutesDetections))
            montrees &= ~CmdToutesDetections;
        break;
    case 1:
        montrees = s & kMenuRangee;
        // Stored ranges are enough to show this command, even when neither mask contains it; it is
        // enabled only if the first mask does.
        if (ExistentPlagesMemorisees())
            montrees |= CmdDetectionsIgnorees;
        break;
    case 2:
        montrees = s & kMenuDoubleClic;
        // One qualifier: the one the identical-cases setting asks for.
        if (CasIdentiquesEnsemble()) {
            // The other qualifier is removed only when the preferred one is present, so a case
            // without identical ones keeps CmdCeCas whatever the setting.
            if (montrees & CmdCasIdentiques)
                montrees &= ~CmdCeCas;
        } else if (montrees & CmdCeCas) {
            montrees &= ~CmdCasIdentiques;
        }
        // For a variant, making the forms uniform takes the place of ignoring and reactivating.
        if ((montrees & CmdUniformiser) && (montrees & (CmdIgnorer | CmdReactiver)))
            montrees &= ~(CmdIgnorer | CmdReactiver);
        break;
    case 3:
        montrees = commandes & CmdToutesDetections;
        break;
    case 4:
        montrees = s & kMenuCorriger;
        break;
    case 5:
        montrees = s & kMenuIgnorer;
        break;
    case 6:
        montrees = CmdInhiberDialogues;
        break;
    case 7:
        montrees = s;
        break;
    default:
        break;
    }
    if (type != 6 && type != 7)
        montrees &= ~CmdInhiberDialogues;
    actives = montrees & commandes;
    return montrees;
}

// ---------------------------------------------------------------------------------------------------
// Execution

void CtrlCorrecteurImpl::ExecuteCommande(std::uint64_t commande, bool depuisMenu, int, bool avance) {
    ValideEdition();
    // A command may combine a verb with a qualifier, such as CmdCorriger with CmdCasIdentiques.
    // The switch below compares whole values and would miss it, so the verbs are first looked for
    // bit by bit, and the first one found ends the method.
    const bool identiques = (commande & CmdCasIdentiques) != 0;
    // The verbs, in this order: from a menu they act on the selection (correct and ignore move on when
    // asked); from a button or a key they toggle, correct with restore and ignore with reactivate.
    for (const std::uint64_t verbe : {CmdCorriger, CmdRetablir, CmdIgnorer, CmdReactiver, CmdUniformiser}) {
        if (!(commande & verbe))
            continue;
        const bool enAvant = verbe == CmdCorriger || verbe == CmdIgnorer;
        // The qualifier counts only from a menu, since the toggles read the user's setting
        // instead. CmdUniformiser acts only from a menu: elsewhere it reaches no branch and the
        // method returns.
        if (depuisMenu)
            TraiteCommandeDetections(enAvant && avance, identiques, verbe, false);
        else if (verbe == CmdCorriger || verbe == CmdRetablir)
            BasculeCorriger(enAvant, false);
        else if (verbe != CmdUniformiser)
            BasculeIgnorer(enAvant);
        return;
    }
    switch (commande) {
    case CmdNePlusSignaler:
        // Outside a menu the selection moves on after the case is silenced; from a menu it does so
        // when asked.
        TraiteCommandeDetections(!depuisMenu || avance, false, CmdNePlusSignaler, false);
        break;
    case CmdDetectionPrecedente:
        DetectionPrecedente(false);
        break;
    case CmdDetectionSuivante:
        DetectionSuivante(false);
        break;
    case CmdDicoPerso:
    case CmdAjouterMot:
        AjouteAuDicoPerso();
        break;
    case CmdReglages:
        AfficheReglagesCorrecteur();
        break;
    case CmdRegler:
        AfficheReglagesCorrecteur();
        break;
    case CmdExplication:
        AfficheExplication();
        break;
    case CmdFermerExplication:
    case CmdFermerNatureFonction:
        ReduitTooltip();
        break;
    case CmdNatureFonction:
        AfficheNatureFonction();
        break;
    case CmdDictionnaires:
        LanceDictionnaires(0);
        break;
    case CmdGuides:
        LanceGuides(0);
        break;
    case CmdAnalyseDetaillee:
        AfficheAnalyseDetaillee();
        break;
    case CmdDocumentOriginal:
        if (monDocument)
            monDocument->ActiveTexteur();
        break;
    case CmdToutesDetections:
        if (maFenetre) {
            maFenetre->SelectionneLignePrisme(monPrismeCorrection);
            maFenetre->CentreSelectionDansListe();
        }
        break;
    case CmdToutCorrigerTypo:
        ToutCorrigerTypographie();
        break;
    case CmdAfficherDansDicoPerso:
        LanceDicoPerso();
        break;
    case CmdToutRetablirTypo:
        ToutRetablirTypographie();
        break;
    case CmdDetectionsIgnorees:
        if (Appli* appli = Appli::DonneAppli(); appli && appli->DonnePrefs()) {
            appli->DonnePrefs()->BasculeMasquerDetectionsIgnorees();
        } else if (ReglagesQuillane* arbre = ReglagesQuillane::DonneReglagesQuillane()) {
            // Without the application, the setting of the process's tree alone.
            if (Reglage* reglage = arbre->DonneReglage(ReglagesQuillane::kPositionMasquerDetectionsIgnorees))
                reglage->MetsValeurBooleen(!reglage->DonneValeurBooleen());
        }
        break;
    case CmdInhiberDialogues:
        BasculeInhibitionDialogues();
        break;
    default:
        break;
    }
}

void CtrlCorrecteurImpl::TraiteCommandeDetections(bool avance, bool identiques, std::uint64_t verbe,
                                                  bool depuisTexte) {
    // One treatment at a time: a verb arriving while another runs is dropped, not queued.
    if (EstTraitementEnCours() || monReetalement)
        return;
    // These three verbs write into the document. Ignoring, reactivating and the reporting verbs go
    // on without a linked one.
    if ((verbe == CmdCorriger || verbe == CmdRetablir || verbe == CmdUniformiser) && !EstDocumentLie())
        return;
    ValideEdition();
    const int mode = DonneModeCorr();

    // The elements: the selected rows, else the detections of the range or of the selected token.
    std::vector<ElementLDD*> elements;
    int genre = CorrDetectionsMultiples::kCasUnique;
    std::vector<ElementLDD*> rangees;
    // `depuisTexte` sets the list aside even when rows are selected in it; the case then comes
    // from the selected token alone, not from a range.
    const bool depuisListe = !depuisTexte && DonneElementsSelectionnes(rangees);
    if (depuisListe) {
        auto* variante = rangees.size() == 1 ? dynamic_cast<DetectionVariante*>(rangees.front()) : nullptr;
        if (verbe == CmdUniformiser && variante) {
            // The set takes the chosen form first; its other occurrences are collected next and
            // become the cases. They go straight to the treatment with the flag set, without the
            // grouping of identical cases applied further down.
            DetectionJeuDeVariantes* jeu = variante->DonneJeuDeVariantes();
            if (!jeu)
                return;
            RelanceAnalyse();
            jeu->Uniformise(variante->DonneVariante());
            jeu->MarqueChange();
            std::vector<ElementLDD*> occurrences;
            jeu->CollecteAutresOccurrences(variante, occurrences);
            std::vector<CorrectionLDD> cas;
            cas.reserve(occurrences.size());
            for (ElementLDD* o : occurrences)
                cas.push_back({o, 1});
            TraiteDetections(cas, avance, CmdUniformiser, CorrDetectionsMultiples::kJeuxDeVariantes);
            return;
        }
        elements = rangees;
        // With several rows the selection stays where it is, and the kind chosen here gives the
        // undo group its label.
        if (rangees.size() >= 2) {
            avance = false;
            genre = CorrDetectionsMultiples::kPlusieursCas;
        }
    } else {
        std::vector<Souligne*> soulignes;
        if (monSelectionParPlage && !depuisTexte) {
            DonneEntreesPlage(soulignes);
        } else if (Affichage* r = DonnePhraseCourante(); r && monJetonSelectionne) {
            if (Souligne* s = r->DonneSouligneActif(monJetonCourant, true, monSelectionGroupe))
                soulignes.push_back(s);
        }
        for (Souligne* s : soulignes) {
            const InfoDetect* conteneur = s->monConteneur;
            if (!conteneur)
                continue;
            // A span underline stands for one detection. Any other underline stands for the whole
            // token: every detection its container gives for this mode, then the interval rows on
            // the same token.
            if (s == conteneur->DonneSouligneSpan()) {
                if (Detection* d = conteneur->TrouveDetectionSouligne(s))
                    elements.push_back(d);
                continue;
            }
            std::vector<Detection*> detections;
            conteneur->CollecteDetections(mode, detections);
            elements.insert(elements.end(), detections.begin(), detections.end());
            AjouteElementIntervalle(conteneur, mode, elements);
        }
    }

    // The cases, each once.
    std::vector<CorrectionLDD> cas;
    std::set<ElementLDD*> pris;
    // A case reached by two paths, such as a row and the group that contains it, is kept once, at
    // its first place. Treating it twice would apply the verb again to a case already changed.
    const auto prends = [&cas, &pris](ElementLDD* e, bool drapeau) {
        if (e && pris.insert(e).second)
            cas.push_back({e, static_cast<std::uint8_t>(drapeau ? 1 : 0)});
    };
    for (ElementLDD* e : elements) {
        ElementLDD* source = e;
        if (!depuisListe) {
            // From the text, the identical cases come only from the detection's group, when asked.
            source = nullptr;
            // The element may itself be the group, or a detection that belongs to one. Without a
            // group `source` stays null and the detection is treated alone.
            if (identiques) {
                auto* groupe = dynamic_cast<DetectionMultiple*>(e);
                if (!groupe)
                    if (auto* detection = dynamic_cast<Detection*>(e))
                        groupe = detection->DonneGroupe();
                source = groupe;
            }
        }
        const auto* multiple = dynamic_cast<const DetectionMultiple*>(source);
        // In a group whose cases are ignored one by one, the flag is left at 0 for each child;
        // otherwise it is 1.
        const bool individuel = multiple && multiple->EstIgnoreIndividuellement();
        std::vector<ElementLDD*> transmis;
        // Only a row that passes the verb on to its children is opened up; for the others
        // `transmis` stays empty and the element's representative is the single case.
        if (source && source->DonneEnfantsTransmis())
            source->CopieEnfants(transmis);

        if (verbe == CmdReactiver && e->DonneEtat() == 3)
            verbe = CmdSignalerDeNouveau;
        if (transmis.empty()) {
            // The reporting verbs bear on a rule, so the first child speaks for the whole group.
            prends(e->DonneRepresentant(), false);
        } else if (verbe == CmdNePlusSignaler || verbe == CmdSignalerDeNouveau) {
            prends(transmis.front(), false);
        } else {
            // One row with three children becomes three cases of kind kCasIdentiques. With two or
            // more rows selected the kind remains kPlusieursCas, even if one of them has children.
            if (genre != CorrDetectionsMultiples::kPlusieursCas && transmis.size() >= 2)
                genre = CorrDetectionsMultiples::kCasIdentiques;
            for (ElementLDD* t : transmis)
                prends(t, !individuel);
        }
    }
    // Without a case no treatment starts, hence no empty undo group.
    if (!cas.empty())
        TraiteDetections(cas, avance, verbe, genre);
}

// The mask, not the command received, chooses the verb: on a case already corrected, the correct
// button restores. Correcting wins when both are available, as in a mixed selection, and nothing
// happens when neither is.
void CtrlCorrecteurImpl::BasculeCorriger(bool avance, bool depuisTexte) {
    const std::uint64_t commandes = mesMasquesCommandes[0];
    if (commandes & CmdCorriger)
        TraiteCommandeDetections(avance, CasIdentiquesEnsemble(), CmdCorriger, depuisTexte);
    else if (commandes & CmdRetablir)
        TraiteCommandeDetections(avance, CasIdentiquesEnsemble(), CmdRetablir, depuisTexte);
}

// Same rule for the other pair: while one selected case can be ignored, the toggle ignores; it
// reactivates only when none can.
void CtrlCorrecteurImpl::BasculeIgnorer(bool avance) {
    const std::uint64_t commandes = mesMasquesCommandes[0];
    if (commandes & CmdIgnorer)
        TraiteCommandeDetections(avance, CasIdentiquesEnsemble(), CmdIgnorer, false);
    else if (commandes & CmdReactiver)
        TraiteCommandeDetections(avance, CasIdentiquesEnsemble(), CmdReactiver, false);
}

// Answers false when the list has no say: no window, focus elsewhere outside style mode, rows that
// are not detections, or nothing selected. Callers then fall back on the selection in the text.
bool CtrlCorrecteurImpl::DonneElementsSelectionnes(std::vector<ElementLDD*>& rangees) const {
    rangees.clear();
    if (!maFenetre || !(maFenetre->FocusEstDansListe() || EstEnModeStyle()))
        return false;
    if (const Prisme* affiche = DonnePrismeAffiche(); affiche && !affiche->RangeesSontDetections())
        return false;
    maFenetre->DonneDetectionsSelectionnees(rangees);
    return !rangees.empty();
}

// ---------------------------------------------------------------------------------------------------
// Typography as a whole

void CtrlCorrecteurImpl::CollecteTypographie(bool corrigeables, bool premiere,
                                             std::vector<ElementLDD*>& feuilles) {
    // With language and typography together, the typography rows are filed under section 6.
    const int premiereSection = DonneModeCorr() == 3 ? 6 : 7;
    for (int code = premiereSection; code <= 9; ++code) {
        ElementLDDTitreDeSection* section = maListeDetections.DonneSection(code);
        // A section may be absent from the list; the others are still visited.
        if (!section)
            continue;
        section->CollecteFeuillesMarquees(feuilles, corrigeables, premiere);
        // With `premiere` the search ends at the first section that yields something. The test
        // looks at the whole vector, so it must be empty on entry, as both callers ensure.
        if (premiere && !feuilles.empty())
            return;
    }
}

void CtrlCorrecteurImpl::TraiteTypographie(bool corrige) {
    std::vector<ElementLDD*> feuilles;
    CollecteTypographie(corrige, false, feuilles);
    std::vector<CorrectionLDD> cas;
    cas.reserve(feuilles.size());
    // A leaf collected twice is kept once, in the order of the sections, so its correction is not
    // applied again.
    for (ElementLDD* f : feuilles)
        if (std::none_of(cas.begin(), cas.end(), [f](const CorrectionLDD& c) { return c.rangee == f; }))
            cas.push_back({f, 1});
    if (!cas.empty())
        TraiteDetections(cas, false, corrige ? CmdCorriger : CmdRetablir,
                         CorrDetectionsMultiples::kFamilleTypographie);
}

void CtrlCorrecteurImpl::ToutCorrigerTypographie() {
    TraiteTypographie(true);
}

void CtrlCorrecteurImpl::ToutRetablirTypographie() {
    TraiteTypographie(false);
}

// Runs up to twice in each AjusteCommandes, which is why it asks for the first leaves found and
// not for the full collection.
bool CtrlCorrecteurImpl::TypographieATraiter(bool corrigeables) {
    std::vector<ElementLDD*> feuilles;
    CollecteTypographie(corrigeables, true, feuilles);
    return !feuilles.empty();
}

// ---------------------------------------------------------------------------------------------------
// Settings, bubble and saving

void CtrlCorrecteurImpl::BasculeInhibitionDialogues() {
    ReglagesLinguistiques* reglages = ReglagesLinguistiques::ReglagesActifs();
    if (!reglages)
        return;
    // Style mode has its own setting, so switching the dialogues off there leaves the other modes
    // as they were.
    Reglage* reglage = reglages->ChercheReglage(EstEnModeStyle() ? clesLing::kInhiberDialoguesStyle
                                                                 : clesLing::kInhiberDialogues);
    if (!reglage)
        return;
    // The value changes before the save and before the correctors are told, so both work from the
    // new one; the setting's impact mask tells the correctors what the change touches.
    reglage->MetsValeurBooleen(!reglage->DonneValeurBooleen());
    const unsigned masque = reglage->DonneImpact();
    if (Appli* appli = Appli::DonneAppli()) {
        if (Prefs* prefs = appli->DonnePrefs())
            prefs->Sauvegarde(UniChaine());
        appli->AppliqueReglagesAuxCorrecteurs(masque);
    } else {
        // Without the application, this corrector is the only one to follow the change.
        TraiteChangementReglages(masque);
    }
}

void CtrlCorrecteurImpl::SauvegardeEtatSiEchu() {
    const PrefsLingPub* prefs = PrefsLingPub::Commun();
    const double maintenant = DonneTempsAbsolu(1);
    // The first call only starts the clock, so no save takes place before a full interval has
    // passed.
    if (monTempsSauvegardeEtat == 0)
        monTempsSauvegardeEtat = maintenant;
    const int intervalle = prefs->DonneIntervalleSauvegarde();
    if (!prefs->DonneSauvegardePeriodique() || intervalle <= 0 || !monEtatModifie)
        return;
    // With the last save at 1000 and an interval of 300, calls up to 1299 do nothing and the first
    // one from 1300 saves. An unchanged state does not move the clock, so a change made long after
    // the last save is saved at the next call.
    if (maintenant < monTempsSauvegardeEtat + intervalle)
        return;
    // Noted before the save, so that a call coming back here during it finds the interval not yet
    // elapsed.
    monTempsSauvegardeEtat = maintenant;
    SauvegardeEtatDocument(false);
}

void CtrlCorrecteurImpl::AfficheExplication() {
    if (!maBulle)
        return;
    // The bubble in sight keeps its case; otherwise the selection's.
    const bool reutilise = maBulle->EstVisible() && maBulle->DonnePhrase();
    PrepareTooltip(Tooltip::kCorrections | Tooltip::kExplication, reutilise, nullptr, true, nullptr, 0);
    // The bubble's content has changed: the masks are worked out again so that the command to
    // close the explanation replaces the one to open it.
    AjusteCommandes();
}

void CtrlCorrecteurImpl::AfficheNatureFonction() {
    if (!monJetonSelectionne) {
        Affichage* r = DonnePhraseCourante();
        if (!r)
            return;
        // The position may fall on no token, before the first or past the last; nothing is then
        // selected and the test below ends the method.
        const int jeton = r->DonneJetonPosition(monDebutSelection);
        if (jeton >= 0 && jeton < r->DonneNombreJetons())
            SelectionneJeton(jeton, false, false, false, false, false, false);
    }
    // Tested again because the attempt above may have left no word selected, and the bubble needs
    // one.
    if (!monJetonSelectionne)
        return;
    PrepareTooltip(Tooltip::kNatureFonction, false, nullptr, true, nullptr, 0);
    AjusteCommandes();
}

void CtrlCorrecteurImpl::AjouteElementIntervalle(const InfoDetect* conteneur, int mode,
                                                 std::vector<ElementLDD*>& elements) {
    Affichage* phrase = conteneur ? conteneur->DonnePhrase() : nullptr;
    // Bit 4 of the mode is required: modes 1 to 3 do not contain it and add nothing. A container
    // without style entries is passed over too.
    if (!phrase || !(mode & 4) || conteneur->DonneListeStyle().empty())
        return;
    for (const EntreeDetectionIntervale* entree : phrase->DonneIntervalles()) {
        ElementLDD* rangee = entree->DonneRangee();
        // Only the intervals whose container sits on the same token are taken, and among them
        // those whose row has a parent.
        if (entree->DonneConteneur()->DonneJeton() == conteneur->DonneJeton() && rangee->DonneParent())
            elements.push_back(rangee);
    }
}
