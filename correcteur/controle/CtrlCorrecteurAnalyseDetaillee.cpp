// The detailed-analysis window as the controller drives it: the tree of the current sentence, the
// analysis counter of the selected word, the choice of an analysis, the printing of every tree of a
// word, and the statistics line. Main thread only.

#include "correcteur/controle/CtrlCorrecteurImpl.h"

#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/DrapeauPendant.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/Statistiques.h"
#include "correcteur/fenetre/FenAnaDet.h"
#include "correcteur/fenetre/IFenCorrecteur.h"
#include "fondrel/Traduction.h"
#include "lexivor/AnalysePhrase.h"
#include "lexivor/Prisme.h"

#include <algorithm>

// Opens the analysis window on first use, keeps it for later openings and fills it from the
// current sentence. RafraichisAnalyseDetaillee must run before the rest: it sends the tree's lines
// and sets monAnalyseDetailleeVide, which the selection, click and choice methods test before
// touching the sentence. SelectionneAnalyseDetaillee turns the selected word into a span of tree
// rows, and CliqueLigneAnalyseDetaillee does the reverse, both by adding up the rows of each
// token. Choosing an analysis changes the sentence itself, so the tree is then rebuilt and the
// word selected again.
void CtrlCorrecteurImpl::AfficheAnalyseDetaillee() {
    if (!maFenAnaDet) {
        if (!maFenetre)
            return;
        maFenAnaDet.reset(maFenetre->CreeFenAnaDet());
        if (!maFenAnaDet)
            return;
        maFenAnaDet->MetsCtrlCorr(this);
    } else if (maFenAnaDet->EstVisible()) {
        maFenAnaDet->Affiche();
        return;
    }
    monAnalyseDetailleeAffichee = true;
    RafraichisAnalyseDetaillee(false);
    // With no word selected, the token at the start of the selection is taken. Its index is held
    // between 0 and the last token: in a sentence of 5 tokens, 5 becomes 4 and -1 becomes 0.
    if (!monJetonSelectionne)
        if (Affichage* r = DonnePhraseCourante(); r && r->DonneNombreJetons() > 0)
            SelectionneJeton(std::clamp(r->DonneJetonPosition(monDebutSelection), 0, r->DonneNombreJetons() - 1),
                             false, false, false, true, false, false);
    SelectionneAnalyseDetaillee();
    maFenAnaDet->Affiche();
}

void CtrlCorrecteurImpl::RafraichisAnalyseDetaillee(bool impression) {
    if (!maFenAnaDet)
        return;
    std::vector<UniChaine> lignes;
    if (monFlux->DonneNombreAffichees() == 0) {
        lignes.push_back(_Tr("Aucune phrase analysée."));
        monAnalyseDetailleeVide = true;
        maFenAnaDet->TermineImpression();
    } else {
        const Affichage* r = DonnePhraseCourante();
        // A missing sentence and a sentence that gives no line both count as an empty tree.
        monAnalyseDetailleeVide = !r || r->DonneLignesAnalyseDetaillee(lignes, 0) == 0;
        maFenAnaDet->DebuteImpression();
    }
    maFenAnaDet->AfficheResultats(lignes, impression);
    AfficheStatsAnalyse(impression);
    if (impression)
        maFenAnaDet->ImprimeArbreCourant();
}

int CtrlCorrecteurImpl::DonneNombreLignesJeton(const Affichage& phrase, int jeton) {
    const AnalysePhrase* analyse = phrase.DonneAnalyse();
    // A token of a sentence without analysis counts for one row, so the sums over tokens still
    // advance.
    return analyse ? analyse->DonneNombreRangeesJeton(jeton) : 1;
}

void CtrlCorrecteurImpl::SelectionneAnalyseDetaillee() {
    ValideEdition();
    if (!maFenAnaDet)
        return;
    const Affichage* r = DonnePhraseCourante();
    if (!r || r->EstNonAffichable() || monAnalyseDetailleeVide) {
        maFenAnaDet->AfficheNoEtNbAnalyses(0, 0);
        maFenAnaDet->EnleveSelection();
        return;
    }
    // Without a selected word the counter still follows the token at the start of the selection,
    // but no row is highlighted.
    const int jeton = monJetonSelectionne ? monJetonCourant : r->DonneJetonPosition(monDebutSelection);
    int courante = 0, nombre = 0;
    r->DonneNombreAnalyses(jeton, courante, nombre);
    // Analyses are numbered from 0 and shown from 1: the first of three is shown as 1 of 3. With
    // no analysis the number is passed on unchanged.
    maFenAnaDet->AfficheNoEtNbAnalyses(nombre == 0 ? courante : courante + 1, nombre);
    if (!monJetonSelectionne) {
        maFenAnaDet->EnleveSelection();
        return;
    }
    // The tree has the rows of every token walked before this one.
    int premiere = 0;
    // With tokens of 2, 1 and 3 rows, token 2 starts at row 2 + 1 = 3 and three rows are selected
    // from there.
    for (int t = -1; r->JetonSuivant(t) && t < jeton;)
        premiere += DonneNombreLignesJeton(*r, t);
    maFenAnaDet->SelectionneRangees(premiere, DonneNombreLignesJeton(*r, jeton));
}

void CtrlCorrecteurImpl::FermeAnalyseDetaillee() {
    if (maFenAnaDet)
        maFenAnaDet->Cache();
    monAnalyseDetailleeAffichee = false;
}

void CtrlCorrecteurImpl::CliqueLigneAnalyseDetaillee(int ligne) {
    if (ligne < 0 || monFlux->DonneNombreAffichees() == 0 || monAnalyseDetailleeVide)
        return;
    const DrapeauPendant utilisateur(monActionUtilisateur, true);
    ValideEdition();
    const Affichage* r = DonnePhraseCourante();
    if (!r)
        return;
    int fin = 0;
    // `fin` is the row after the current token's last one. With tokens of 2, 1 and 3 rows it goes
    // 2, 3, 6, so row 3 belongs to token 2. A row past the last token selects nothing.
    for (int t = -1; r->JetonSuivant(t);) {
        fin += DonneNombreLignesJeton(*r, t);
        if (ligne < fin) {
            if (!monJetonSelectionne || t != monJetonCourant)
                SelectionneJeton(t, true, false, false, true, false, false);
            return;
        }
    }
}

void CtrlCorrecteurImpl::ChoisisAnalyse(int numero) {
    if (monFlux->DonneNombreAffichees() == 0 || monAnalyseDetailleeVide || !monJetonSelectionne)
        return;
    Affichage* r = DonnePhraseCourante();
    if (!r || r->EstNonAffichable())
        return;
    const int jeton = monJetonCourant;
    int courante = 0, nombre = 0;
    r->DonneNombreAnalyses(jeton, courante, nombre);
    // `numero` counts from 0; choosing the analysis already in use changes nothing and skips the
    // refresh.
    if (numero < 0 || numero >= nombre || numero == courante)
        return;
    {
        // The inner block ends `statistiques` right after the change of analysis, before
        // ApresChoixAnalyse and the refresh run.
        MiseAJourStatistiques statistiques(this, r);
        r->ChoisisAnalyse(jeton, numero, false);
    }
    ApresChoixAnalyse();
    // The tree may read otherwise; selecting the word again renumbers the window.
    if (monAnalyseDetailleeAffichee)
        RafraichisAnalyseDetaillee(false);
    SelectionneJeton(jeton, false, false, false, true, monSelectionGroupe, false);
}

void CtrlCorrecteurImpl::ImprimeTousLesArbres(bool tous) {
    ValideEdition();
    Affichage* r = DonnePhraseCourante();
    if (!tous || !r || r->EstNonAffichable() || monFlux->DonneNombreAffichees() == 0 || monAnalyseDetailleeVide) {
        RafraichisAnalyseDetaillee(true);
        return;
    }
    // Without a selected word, the walk from -1 gives the first token of the sentence, and its
    // analyses are printed.
    int jeton = monJetonSelectionne ? monJetonCourant : -1;
    if (jeton < 0 && !r->JetonSuivant(jeton)) {
        RafraichisAnalyseDetaillee(true);
        return;
    }
    int avant = 0, nombre = 0;
    r->DonneNombreAnalyses(jeton, avant, nombre);
    if (nombre == 0) {
        RafraichisAnalyseDetaillee(true);
        return;
    }
    // One count of the sentence for the whole walk: it ends reading as it began.
    MiseAJourStatistiques statistiques(this, r);
    for (int i = 0; i < nombre; ++i) {
        r->ChoisisAnalyse(jeton, i, true);
        RafraichisAnalyseDetaillee(true);
    }
    // The loop leaves the last analysis in place, so the one in use before printing is put back.
    r->ChoisisAnalyse(jeton, avant, false);
}

void CtrlCorrecteurImpl::AfficheStatsAnalyse(bool impression) {
    if (!maFenAnaDet)
        return;
    UniChaine texte;
    // Without a displayed sentence the text stays empty and is still sent, so the window does not
    // keep the previous sentence's figures.
    const Affichage* r = monFlux->DonneNombreAffichees() > 0 ? DonnePhraseCourante() : nullptr;
    if (r) {
        sStats stats;
        r->AjouteStatistiques(stats, true);
        const long mots = stats.nbMots;
        const long detections = sStats::Lis(stats.casParPrisme, Prisme::FiltreCorrLing());
        texte = sdd::Remplis(_TrP("{1} mot", "{1} mots", mots), {UniChaine::DonneNombreFormatay(mots)}) +
                UniChaine(u", ") +
                sdd::Remplis(_TrP("{1} détection", "{1} détections", detections),
                             {UniChaine::DonneNombreFormatay(detections)});
    }
    maFenAnaDet->AfficheStats(texte, impression);
}
