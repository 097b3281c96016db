// The controller's current sentence and selection, the bubble's contents and the highlights. Main
// thread only. Every change the controller makes to the window's selection or highlights runs under
// the window-update guard, so that the window's echo of it is never taken for the user's doing.

#include "correcteur/controle/CtrlCorrecteurImpl.h"

#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/DrapeauPendant.h"
#include "correcteur/controle/ElementLDD.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/PlagesPhrases.h"
#include "correcteur/fenetre/IFenCorrecteur.h"
#include "correcteur/fenetre/Tooltip.h"
#include "application/DocumentCorrige.h"
#include "fondrel/Traduction.h"
#include "lexivor/AnalysePhrase.h"
#include "lexivor/Prisme.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <algorithm>

namespace {

// What the bubble shows beyond its corrections: an explanation, a word's analysis, or what it kept on
// a reduction.
constexpr std::uint16_t kContenuPage = 0x2 | 0x4 | 0x8;

bool BulleALaSelection() {
    return ReglagesLinguistiques::DonneValeurActive(clesLing::kInfobulle, clesLing::kInfobulleALaSelection) ==
           clesLing::kInfobulleALaSelection;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Current sentence

Affichage* CtrlCorrecteurImpl::DonnePhraseCourante() const {
    // The index is checked against the present number of sentences, since the list may have shrunk
    // since it was set. A position before the first or after the last sentence also gives null.
    if (monHorsListe != 0 || monIndiceCourante < 0 || monIndiceCourante >= monFlux->DonneNombreAffichees())
        return nullptr;
    return monFlux->DonneAffichee(monIndiceCourante);
}

void CtrlCorrecteurImpl::MetsCourante(int indice) {
    monIndiceCourante = indice;
    // Leaving the off-list state is part of choosing a sentence; otherwise DonnePhraseCourante
    // would go on returning null.
    monHorsListe = 0;
}

Affichage* CtrlCorrecteurImpl::AvanceCourante(int n) {
    const int nombre = monFlux->DonneNombreAffichees();
    // Positions from 1; 0 is before the first sentence, nombre + 1 after the last.
    int position = monHorsListe < 0 ? 0 : monHorsListe > 0 ? nombre + 1 : monIndiceCourante + 1;
    const int pas = n < 0 ? -1 : 1;
    bool avance = false;
    for (int i = 0; i < std::abs(n); ++i) {
        position += pas;
        // With 5 sentences, position 4 and n = 3, the first step makes the fifth current and the
        // second reaches 6, so the walk stops after the end and the result is null. A later step
        // of -1 starts from 6 and comes back to the fifth.
        if (position < 1 || position > nombre) {
            monHorsListe = pas;
            break;
        }
        MetsCourante(position - 1);
        avance = true;
    }
    if (avance && monAnalyseDetailleeAffichee)
        RafraichisAnalyseDetaillee(false);
    return DonnePhraseCourante();
}

// ---------------------------------------------------------------------------------------------------
// Selection

void CtrlCorrecteurImpl::SelectionneDansFenetre(int debut, int fin, bool defile, bool centre, bool avecPlage,
                                                int plageDebut, int plageFin, bool indicateur) {
    if (maFenetre) {
        const DrapeauPendant garde(monGardeFenetre, true);
        maFenetre->SelectionneTexte(debut, fin, defile, centre, avecPlage, plageDebut, plageFin, indicateur);
    }
    // The range is recorded even without a window, so the controller's own selection stays known.
    monDebutSelection = debut;
    monFinSelection = fin;
}

void CtrlCorrecteurImpl::SelectionneDansZone(int indexZone, int debut, int fin) {
    if (monDocumentCorrige)
        monDocumentCorrige->SelectionneDansZone(indexZone, debut, fin);
}

void CtrlCorrecteurImpl::SelectionneJeton(int jeton, bool bulle, bool dansDocument, bool centre,
                                          bool optionFenetre, bool groupe, bool defile) {
    RepeintPlagesEnAttente();
    DeselectionneGroupeMarqueurs();
    Affichage* r = DonnePhraseCourante();
    if (!r || jeton < 0 || jeton >= r->DonneNombreJetons())
        return;
    int premier = jeton, dernier = jeton;
    r->DonneGroupeJeton(jeton, premier, dernier);
    // The group's first token is kept as the current one, while the sentence receives the token
    // asked for. These members are set before the sentence, the list and the bubble are called,
    // because PrepareTooltip reads them to find its target.
    monJetonCourant = premier;
    monJetonSelectionne = true;
    monSelectionGroupe = groupe;
    monSelectionParPlage = false;
    r->SelectionneJeton(jeton, optionFenetre, centre, defile, groupe);
    SynchroniseListe(nullptr);
    // The flags are cleared before the bubble is prepared, because PrepareTooltip stores the new
    // ones when its target is the current token. Clearing them afterwards would lose them.
    mesDrapeauxBulle = 0;
    if (bulle) {
        // A corrections bubble needs a visible underline or a group selection; any other token
        // hides the bubble. When no bubble was asked for, the one shown is left alone.
        if (groupe || r->ASouligneVisible(premier))
            PrepareTooltip(Tooltip::kCorrections, false, nullptr, true, nullptr, 0);
        else
            CacheTooltip();
    }
    AjusteCommandes();
    // CliqueSurPrisme lowers this permission for the length of its switch.
    if (maFenetre && monRafraichissementPermis)
        maFenetre->RafraichisToi();
    if (dansDocument && monDocumentCorrige)
        r->SelectionneDansDocument(jeton);
}

void CtrlCorrecteurImpl::SelectionneTexte(int debut, int fin, bool centre, bool defile, bool majFenetre,
                                          bool parPlage, bool indicateur, const std::vector<ElementLDD*>* rangees) {
    ValideEdition();
    // The commit may lay the text again and put back an older selection in the view: the range asked
    // for (often the caret the user just moved) is the view's again.
    if (!majFenetre && maFenetre) {
        int debutVue = 0, finVue = 0;
        maFenetre->DonneSelection(debutVue, finVue);
        majFenetre = debutVue != debut || finVue != fin;
    }
    DeselectionneGroupeMarqueurs();
    Affichage* r = DonnePhraseCourante();
    if (!r)
        return;
    const int jeton = r->DonneJetonPosition(debut);
    int debutJeton = 0, finJeton = 0;
    // The range counts as the token's when both ends match exactly; a caret inside a word does
    // not.
    const bool exact = r->DonneEtendueJeton(jeton, false, debutJeton, finJeton) && debut == debutJeton &&
                       fin == finJeton;
    int premier = jeton, dernier = jeton;
    r->DonneGroupeJeton(jeton, premier, dernier);
    // A range that is exactly a detection's is the detection.
    if (!rangees && exact && r->ASouligneVisible(premier)) {
        // The range goes through SelectionneJeton, so a detection selected by hand gets the same
        // state, bubble and place in the list as one reached by a command. A caller that supplies
        // its own rows skips this path.
        SelectionneJeton(jeton, true, true, centre, true, false, true);
        return;
    }
    if (parPlage) {
        monSelectionParPlage = true;
        monJetonSelectionne = false;
        // In a range selection a token is remembered only if the range covers it exactly; -1 says
        // that there is none.
        monJetonCourant = exact ? jeton : -1;
    } else {
        monSelectionParPlage = false;
        monJetonSelectionne = true;
        monJetonCourant = jeton;
    }
    if (majFenetre && maFenetre) {
        const DrapeauPendant garde(monGardeFenetre, true);
        maFenetre->SelectionneTexte(debut, fin, defile, centre, false, 0, 0, indicateur);
    }
    monDebutSelection = debut;
    monFinSelection = fin;
    SynchroniseListe(rangees);
    if (parPlage)
        CacheTooltip();
    AjusteCommandes();
}

bool CtrlCorrecteurImpl::SelectionneJetonDe(Affichage* phrase, int jeton, bool centre, bool groupe, bool bulle) {
    // The sentence must be among those shown, or nothing changes and the answer is false.
    const int indice = monFlux->DonneIndiceAffichee(phrase);
    if (indice < 0)
        return false;
    if (phrase != DonnePhraseCourante())
        MetsCourante(indice);
    else if (monJetonSelectionne && monJetonCourant == jeton && monSelectionGroupe == groupe)
        return true;
    SelectionneJeton(jeton, bulle, true, centre, true, groupe, true);
    return true;
}

void CtrlCorrecteurImpl::DeselectionneTout() {
    monSelectionParPlage = false;
    monJetonSelectionne = false;
    monJetonCourant = -1;
    // The guard is held to the end of the method, so it covers the list and the bubble as well as
    // the window. The current sentence is kept: only the selection inside it goes.
    const DrapeauPendant garde(monGardeFenetre, true);
    if (maFenetre)
        maFenetre->DeselectionneTexte();
    monDebutSelection = monFinSelection = 0;
    SynchroniseListe(nullptr);
    CacheTooltip();
    AjusteCommandes();
}

bool CtrlCorrecteurImpl::ASelection() const {
    // A selected range of text does not count by itself, since it leaves monJetonSelectionne
    // false. Rows selected in the list do count.
    if (monJetonSelectionne)
        return true;
    std::vector<ElementLDD*> rangees;
    if (maFenetre)
        maFenetre->DonneDetectionsSelectionnees(rangees);
    return !rangees.empty();
}

// ---------------------------------------------------------------------------------------------------
// Bubble

Tooltip* CtrlCorrecteurImpl::PrepareTooltip(unsigned short drapeaux, bool reutilise, ElementLDD* rangee,
                                            bool montre, const Prisme* prisme, int position) {
    if (!maBulle)
        return nullptr;
    Affichage* r = nullptr;
    int jeton = -1;
    const Souligne* souligne = nullptr;
    const Prisme* filtre = nullptr;
    // The target comes from the first source that applies: the bubble's own, a list row, a
    // position under a prism, then the selected token. If none gives a valid sentence and token,
    // the method returns null before touching the bubble.
    if (reutilise) {
        r = dynamic_cast<Affichage*>(maBulle->DonnePhrase());
        jeton = maBulle->DonneJeton();
        souligne = maBulle->DonneSouligne();
        filtre = maBulle->DonneFiltre();
    } else if (rangee) {
        r = rangee->DonnePhrase();
        jeton = rangee->DonneJeton();
        souligne = rangee->DonneSouligneGroupe();
    } else if (prisme) {
        int indice = 0;
        r = DonnePhraseA(position, &indice);
        if (r) {
            int dernier = 0;
            // The token becomes the first of its group, so that pointing at any word of a group
            // gives the same target.
            r->DonneGroupeJeton(r->DonneJetonPosition(position), jeton, dernier);
        }
        filtre = prisme;
    } else if (monJetonSelectionne) {
        r = DonnePhraseCourante();
        jeton = monJetonCourant;
        if (r)
            souligne = r->DonneSouligneActif(jeton, true, monSelectionGroupe);
    }
    if (!r || jeton < 0 || jeton >= r->DonneNombreJetons())
        return nullptr;
    // Proposals still awaited are wanted now; they reach the bubble when they come.
    r->DemandeSuggestionsUrgentes(jeton);

    // A reused bubble keeps its target and anchoring. A new one is placed over the whole group,
    // from the first token to the last.
    if (!reutilise) {
        int premier = jeton, dernier = jeton, debut = 0, fin = 0;
        r->DonneGroupeJeton(jeton, premier, dernier);
        r->DonneEtendueJetons(premier, dernier, false, debut, fin);
        maBulle->MetsCible(debut, fin, r, const_cast<Souligne*>(souligne), filtre, jeton, monActionUtilisateur);
    }
    maBulle->MetsContenu(drapeaux);
    // The flags are remembered for the selected token only; a bubble opened elsewhere, under the
    // mouse for example, leaves them as they were.
    if (r == DonnePhraseCourante() && jeton == monJetonCourant)
        mesDrapeauxBulle = drapeaux;
    mesArticlesBulle.clear();

    bool contenu = false;
    if (drapeaux & Tooltip::kCorrections)
        contenu = RemplisTooltip(r, jeton, souligne, filtre);
    // An explanation comes before the word's analysis: when both flags are set only the
    // explanation is filled. The guide's articles are collected along with it, and a row that is
    // not a Detection is passed as null.
    if (drapeaux & Tooltip::kExplication) {
        contenu = r->AfficheXMLBulle(*maBulle, jeton, 0);
        r->DonneArticlesGuides(jeton, dynamic_cast<const Detection*>(rangee), souligne, mesArticlesBulle);
    } else if (drapeaux & Tooltip::kNatureFonction) {
        contenu = r->AfficheXMLAnalyse(*maBulle, jeton);
    }
    // A bubble with nothing to show is emptied before it is hidden, so that CacheTooltip and the
    // refreshes that test DonneContenu treat it as closed.
    if (contenu) {
        MasqueTooltip(montre);
    } else if (maBulle->DonneContenu()) {
        maBulle->MetsContenu(0);
        MasqueTooltip(false);
    }
    if (drapeaux == Tooltip::kNatureFonction)
        maBulle->MetsAncreeSouris(false);
    return maBulle.get();
}

void CtrlCorrecteurImpl::CacheTooltip() {
    if (!maBulle || !maBulle->DonneContenu())
        return;
    maBulle->MetsContenu(0);
    MasqueTooltip(false);
}

void CtrlCorrecteurImpl::OublieCibleTooltip(const Affichage* phrase, int jeton) {
    // A token of -1 matches any token of the sentence; another value must be the bubble's own.
    if (!maBulle || !phrase || maBulle->DonnePhrase() != phrase || (jeton != -1 && jeton != maBulle->DonneJeton()))
        return;
    // The underline belongs to the sentence too.
    maBulle->MetsCible(maBulle->DonneDebut(), maBulle->DonneFin(), nullptr, nullptr, maBulle->DonneFiltre(), -1,
                       maBulle->EstAncreeSouris());
    CacheTooltip();
}

bool CtrlCorrecteurImpl::ChangeAnalyseBulle(int pas) {
    if (!maBulle)
        return false;
    auto* r = dynamic_cast<Affichage*>(maBulle->DonnePhrase());
    const int jeton = maBulle->DonneJeton();
    if (!r || jeton < 0)
        return false;
    const int nombre = r->DonneNombreAlternatives(jeton);
    const int courante = r->DonneAlternativeCourante(jeton);
    if (nombre < 2)
        return false;
    int nouvelle = 0;
    // The step stops at either end and wraps only from the end itself. With 4 analyses, going back
    // 3 from 1 gives 0, and going back 1 from 0 gives 3; going forward 5 from 2 gives 3, and the
    // next step gives 0.
    if (pas <= 0)
        nouvelle = courante != 0 ? std::max(courante + pas, 0) : nombre - 1;
    else
        nouvelle = courante == nombre - 1 ? 0 : std::min(courante + pas, nombre - 1);
    // The bubble's word must become the selection first, because MetsAlternative works on the
    // current sentence and token and gives up without them.
    SelectionneJetonDe(r, jeton, false, false, false);
    MetsAlternative(nouvelle, true);
    return true;
}

bool CtrlCorrecteurImpl::MetsAlternative(int alternative, bool rafraichisBulle) {
    Affichage* r = DonnePhraseCourante();
    if (!r || !monJetonSelectionne)
        return false;
    const int jeton = monJetonCourant;
    // Choosing the analysis already in force returns false, so nothing is computed or redrawn.
    if (r->DonneNombreAlternatives(jeton) < 2 || alternative == r->DonneAlternativeCourante(jeton))
        return false;
    r->ChoisisAlternative(jeton, alternative);
    ApresChoixAnalyse();
    if (maBulle) {
        maBulle->SelectionneItem(alternative);
        // A visible page is filled again from the same target, after the choice, so that it shows
        // the new analysis. A bubble with corrections alone is not rebuilt here.
        if (rafraichisBulle && (maBulle->DonneContenu() & kContenuPage) && maBulle->EstVisible())
            PrepareTooltip(maBulle->DonneContenu(), true, nullptr, true, nullptr, 0);
    }
    if (monAnalyseDetailleeAffichee)
        SelectionneAnalyseDetaillee();
    AjusteCommandes();
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Highlights

void CtrlCorrecteurImpl::MarqueSurlignes(const Affichage* premiere, const Affichage* derniere) {
    // The set is made on first use, which is why the methods that read it test for null.
    if (!mesPlagesSurlignees)
        mesPlagesSurlignees = std::make_unique<PlagesPhrases>();
    // A first sentence alone stands for a range of one. No first sentence means the whole text:
    // the set is emptied and the window clears all its highlights.
    if (premiere && !derniere)
        derniere = premiere;
    if (premiere)
        mesPlagesSurlignees->plages +=
            boost::icl::discrete_interval<int>::closed(premiere->DonneIndice(), derniere->DonneIndice());
    else
        mesPlagesSurlignees->plages.clear();
    if (maFenetre) {
        const DrapeauPendant garde(monGardeFenetre, true);
        if (premiere)
            maFenetre->RetireSurlignage(premiere->DonneDebut(), derniere->DonneDebut() + derniere->DonneLongueur(true));
        else
            maFenetre->RetireSurlignage(-1, -1);
    }
    if (!premiere)
        VideRegroupementsLangue(true);
}

std::vector<std::pair<int, int>> CtrlCorrecteurImpl::DonnePlagesSurlignees() const {
    std::vector<std::pair<int, int>> plages;
    // Each pair holds sentence indices with both ends included, whatever bounds the intervals use
    // inside.
    if (mesPlagesSurlignees)
        for (const auto& p : mesPlagesSurlignees->plages)
            plages.emplace_back(boost::icl::first(p), boost::icl::last(p));
    return plages;
}

void CtrlCorrecteurImpl::AfficheSurlignes(const Affichage* premiere, const Affichage* derniere) {
    // A last sentence without a first one is not passed on, as MarqueSurlignes takes a null first
    // as the whole text.
    MarqueSurlignes(premiere, premiere ? derniere : nullptr);
    if (const Prisme* prisme = DonnePrismeAffiche(); EstPrismeGuillemets(prisme)) {
        // The quotations prism shows the controller's spans, not the sentences' results.
        for (const Borne& b : mesGuillemets) {
            SurligneGuillemets(b);
            AjouteResultatPrisme(b.debut, b.fin, prisme, nullptr, 0, kLangueIndefinie);
        }
        // The list is refreshed here only when the whole text is redone. After a partial call the
        // caller must see to it.
        if (!premiere && maFenetre)
            maFenetre->RafraichisListeDetections();
        return;
    }
    const int nombre = monFlux->DonneNombreAffichees();
    // Both ends are held within the shown sentences. If the range turns out empty, as from 10 to
    // 9, the extent below is 0 and the loop does not run.
    const int debut = premiere ? std::max(premiere->DonneIndice(), 0) : 0;
    const int fin = derniere ? std::min(derniere->DonneIndice(), nombre - 1) : nombre - 1;
    // Without a prism and outside the style mode a sentence has nothing to highlight: a book's records
    // are only ticked.
    const bool surlignage = DonnePrismeAffiche() || EstEnModeStyle();
    const auto etendue = static_cast<std::size_t>(std::max(0, fin - debut + 1));
    // The short path is taken when fewer than a quarter of the range has detections. For 10000
    // sentences, 2000 with detections give 8000 and pass; 2500 give 10000, which is not less, so
    // the full loop runs.
    if (!surlignage && 4 * monFlux->DonneNombreAvecDetections() < etendue) {
        // Only a record whose analysis brought detections has something to tick: when they are few,
        // they are visited rather than a book's records.
        for (const int i : monFlux->DonneAfficheesAvecDetections(debut)) {
            // Stopping here relies on the indices coming in ascending order.
            if (i > fin)
                break;
            monFlux->DonneAffichee(i)->CocheTout();
        }
        if (!premiere && maFenetre)
            maFenetre->RafraichisListeDetections();
        return;
    }
    for (int i = debut; i <= fin; ++i) {
        Affichage* r = monFlux->DonneAffichee(i);
        r->CocheTout();
        if (surlignage)
            ApplisPrisme(r);
    }
    if (!premiere && maFenetre)
        maFenetre->RafraichisListeDetections();
}

void CtrlCorrecteurImpl::Surligne(int debut, int fin, bool remplace, const Prisme* prisme, const std::uint8_t* rgb,
                                  bool option) {
    if (!maFenetre)
        return;
    const DrapeauPendant garde(monGardeFenetre, true);
    const std::uint8_t* couleur = rgb;
    if (remplace) {
        // The old highlight is removed before the new one is laid on the same range. Without
        // replacement the caller's colour is used as given, in the style mode too.
        maFenetre->RetireSurlignage(debut, fin);
        // The repetitions panel colours every repeated word alike.
        if (EstEnModeStyle() && monPanneauStyle == 0)
            couleur = kCouleurSurlignage;
    }
    maFenetre->Surligne(debut, fin, remplace, prisme, couleur, option);
}

// ---------------------------------------------------------------------------------------------------
// Refreshes

void CtrlCorrecteurImpl::RafraichisListeEtStats() {
    if (!maFenetre)
        return;
    AfficheStatsLocales();
    RafraichisAffichageUneFois();
    maFenetre->RafraichisListeDetections();
    maFenetre->RafraichisStatsListePrisme();
    RafraichisNbCasTooltip();
}

void CtrlCorrecteurImpl::RafraichisSoulignes(int depuis, bool marque) {
    for (int i = std::max(depuis, 0); i < monFlux->DonneNombreAffichees(); ++i) {
        Affichage* r = monFlux->DonneAffichee(i);
        r->AfficheSoulignes();
        // Rows are marked sentence by sentence and the list is laid once after the loop, which
        // spares a refresh per sentence.
        if (marque)
            r->MarqueRangeesChangees();
    }
    if (marque && maFenetre)
        maFenetre->RafraichisListeDetections();
}

void CtrlCorrecteurImpl::AppliqueReglagesAffichage(bool bulle, bool surlignes, bool soulignes) {
    ValideEdition();
    if (bulle) {
        // Only a visible bubble with a page is filled again, from its own target; one with
        // corrections alone stays as it is.
        if (maBulle && maBulle->EstVisible() && (maBulle->DonneContenu() & kContenuPage))
            PrepareTooltip(maBulle->DonneContenu(), true, nullptr, true, nullptr, 0);
        if (monAnalyseDetailleeAffichee) {
            RafraichisAnalyseDetaillee(false);
            SelectionneAnalyseDetaillee();
        }
    }
    if (soulignes)
        RafraichisSoulignes(0, true);
    if (surlignes && DonnePrismeAffiche())
        AfficheSurlignes();
    // The identical cases of the chosen detection are highlighted in the secondary colour, apart from
    // any prism: drawn again too, or a colour just chosen would show only at the next choice.
    if (surlignes)
        SurligneCasIdentiques();
}

// ---------------------------------------------------------------------------------------------------
// A sentence shown

void CtrlCorrecteurImpl::SelectionAutomatique(Affichage* r) {
    // A sentence that arrives must not take over from the user, so any selected range, token or
    // list row stops the automatic choice.
    if (monSelectionParPlage || EstEnModeListe() || ASelection() || !r || r->EstNonAffichable())
        return;
    int jeton = -1;
    bool span = false;
    // The search starts from -1, before the first token, so the first token can be found as well.
    if (!r->SouligneSuivant(jeton, span, false))
        return;
    const int indice = monFlux->DonneIndiceAffichee(r);
    if (indice < 0)
        return;
    // The sentence becomes current first, because SelectionneJeton works on the current one.
    MetsCourante(indice);
    SelectionneJeton(jeton, BulleALaSelection(), true, true, true, span, true);
}

void CtrlCorrecteurImpl::SuggestionsArrivees(const std::vector<Affichage*>& phrases, const ElementLDD* rangeeAvant) {
    if (!maFenetre)
        return;
    const auto touchee = [&phrases](const PhraseCorrecteur* p) {
        return p && std::find(phrases.begin(), phrases.end(), p) != phrases.end();
    };
    Affichage* courante = DonnePhraseCourante();
    // The selection's row is compared with the one it had before the proposals came. The same row
    // means that the detection has not moved, and a plain refresh keeps the user's scroll.
    if (monJetonSelectionne && !monSelectionParPlage && touchee(courante) && DonneRangeeSelection() != rangeeAvant) {
        // The selected detection now corrects and stands in another row (another section of the list):
        // the list is laid again and shows that row as the selection's.
        SynchroniseListe(nullptr);
    } else {
        // The list is laid again from its tree: its selection and its scroll stay.
        maFenetre->RafraichisListeDetections();
    }
    // The bubble is checked apart from the selection, as it may point at a word of another
    // sentence.
    if (maBulle && maBulle->EstVisible() && maBulle->DonneContenu() && touchee(maBulle->DonnePhrase()))
        PrepareTooltip(maBulle->DonneContenu(), true, nullptr, true, nullptr, 0);
    if (monAnalyseDetailleeAffichee && touchee(courante))
        RafraichisAnalyseDetaillee(false);
    AjusteCommandes();
}

void CtrlCorrecteurImpl::PhraseMontree(Affichage* r, bool nouvelle) {
    // Its quotation spans first (an edited sentence looks for them again, across its neighbours too).
    AjouteGuillemets(r, true, !nouvelle);
    if (!maFenetre)
        return;
    if (nouvelle) {
        SelectionAutomatique(r);
        return;
    }
    if (monSelectionParPlage) {
        // A range chosen by the user is left alone; at most the detailed analysis of its sentence
        // is redone.
        if (r == DonnePhraseCourante() && monAnalyseDetailleeAffichee)
            RafraichisAnalyseDetaillee(false);
        return;
    }
    if (monJetonSelectionne && r == DonnePhraseCourante()) {
        if (monAnalyseDetailleeAffichee)
            RafraichisAnalyseDetaillee(false);
        // The same token is selected again on the new reading, without opening a bubble, centring
        // or scrolling, so the view does not jump under someone typing. If the sentence now has
        // fewer tokens than that, SelectionneJeton returns without selecting.
        SelectionneJeton(monJetonCourant, false, true, false, true, false, false);
        return;
    }
    SelectionAutomatique(r);
}

