/*
 * Applies a correcting, ignoring or silencing verb to a group of rows at one token, then flips the
 * verb so that the same object serves undo and redo. The constructor takes the sentence and token
 * from the first case and builds the label of a single case. AppliqueEtInverse sends corrections
 * and state changes to the sentence, and silencing to the shared profile. It does so with the view
 * suspended and the statistics tracked around the change.
 */
#include "correcteur/controle/OperationUndoCorrecteur.h"

#include "application/Appli.h"
#include "application/Prefs.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/CommandesCorrecteur.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/ElementLDD.h"
#include "correcteur/controle/InfoDetect.h"
#include "fondrel/Traduction.h"
#include "lexivor/DetectionMoteur.h"
#include "lexivor/Profil.h"

#include <string>

namespace {

// The rows of the cases as a sentence changes them: detection rows with their flag.
Affichage::RangeesCorrection DonneRangees(const std::vector<CorrectionLDD>& cas) {
    // Rows that are null or no Detection are dropped, so the result can be shorter than `cas`.
    Affichage::RangeesCorrection rangees;
    for (const CorrectionLDD& c : cas)
        if (auto* d = dynamic_cast<Detection*>(c.rangee))
            rangees.emplace_back(d, c.drapeau != 0);
    return rangees;
}

// The silenced words are saved with the settings at once: a silencing outlives a crash.
void SauveProfil() {
    if (const Appli* appli = Appli::DonneAppli(); appli && appli->DonnePrefs())
        appli->DonnePrefs()->Synchronise(false);
}

} // namespace

OperationUndoCorrecteur::OperationUndoCorrecteur(CtrlCorrecteurImpl* proprietaire, std::vector<CorrectionLDD> cas,
                                                 std::uint64_t verbe, int genre)
    : monProprietaire(proprietaire), mesCas(std::move(cas)), monVerbe(verbe), monGenre(genre) {
    // The first case speaks for the whole group. With no case, or a null first row, maPhrase stays
    // null and monJeton 0, and the code below tests for that.
    if (!mesCas.empty() && mesCas.front().rangee) {
        maPhrase = mesCas.front().rangee->DonnePhrase();
        monJeton = mesCas.front().rangee->DonneJeton();
    }
    // Built once, while monVerbe is still the verb first asked for: the label keeps saying
    // "Corriger" after the verb has flipped to CmdRetablir.
    if (monGenre == CorrDetectionsMultiples::kCasUnique)
        ConstruisLibelle();
}

// The pairs go both ways, so two calls give the first verb back: CmdIgnorer, CmdReactiver,
// CmdIgnorer. Undo and redo can alternate on this without other state.
std::uint64_t OperationUndoCorrecteur::DonneInverse(std::uint64_t verbe) {
    switch (verbe) {
    case CmdCorriger:
        return CmdRetablir;
    case CmdRetablir:
        return CmdCorriger;
    case CmdIgnorer:
        return CmdReactiver;
    case CmdReactiver:
        return CmdIgnorer;
    case CmdNePlusSignaler:
        return CmdSignalerDeNouveau;
    case CmdSignalerDeNouveau:
        return CmdNePlusSignaler;
    default:
        return verbe;
    }
}

void OperationUndoCorrecteur::ConstruisLibelle() {
    const char* mot = nullptr;
    switch (monVerbe) {
    case CmdCorriger:
        mot = "Corriger";
        break;
    case CmdRetablir:
        mot = "Rétablir";
        break;
    case CmdIgnorer:
        mot = "Ignorer";
        break;
    case CmdNePlusSignaler:
        mot = "Ne plus signaler";
        break;
    case CmdReactiver:
    case CmdSignalerDeNouveau:
        mot = "Réactiver";
        break;
    default:
        return;
    }
    UniChaine texte;
    if (maPhrase) {
        const bool span = !mesCas.empty() && mesCas.front().rangee && mesCas.front().rangee->DonneSection() == 3;
        texte = span ? maPhrase->DonneTexteGroupe(monJeton) : maPhrase->DonneTexteJeton(monJeton);
    }
    // A text of 31 characters keeps its first 29 and gains the ellipsis, 30 in all; one of exactly
    // 30 stays whole.
    if (texte.Longueur() > kLongueurLibelle)
        texte = texte.SousChaine(0, kLongueurLibelle - 1) + UniChaine(u"\u2026");
    const UniChaine guillemets =
        _Tr("« {1} »", "Guillemets pour entourer le mot corrigé/ignoré dans la commande Annuler du menu Édition");
    monLibelle = _Tr(mot) + UniChaine(u" ") + sdd::Remplis(guillemets, {texte});
}

bool OperationUndoCorrecteur::AppliqueEtInverse(int* code, std::vector<DAlerteInfo>* echecs,
                                                std::set<Affichage*>* touchees) {
    // The view is repainted once, after the whole change.
    const CtrlCorrecteurImpl::AffichageSuspendu suspendu(monProprietaire);
    // Declared after `suspendu`, so it is destroyed first, while the view is still suspended. A
    // branch that calls Abandonne does so before that point.
    CtrlCorrecteurImpl::MiseAJourStatistiques statistiques(monProprietaire, maPhrase);
    bool reussi = true;
    switch (monVerbe) {
    case CmdCorriger:
    case CmdRetablir:
        // Without a sentence the correction counts as failed, and the verb is then kept.
        reussi = maPhrase && maPhrase->Corrige(monJeton, monVerbe == CmdCorriger, monGenre != 0,
                                               DonneRangees(mesCas), code, echecs);
        if (reussi && touchees)
            touchees->insert(maPhrase);
        if (!reussi)
            statistiques.Abandonne();
        break;
    case CmdIgnorer:
    case CmdReactiver: {
        // reussi stays true in this branch, so the verb flips whatever the rows do.
        const bool ignore = monVerbe == CmdIgnorer;
        if (maPhrase)
            maPhrase->ChangeEtatRangees(monJeton, ignore, DonneRangees(mesCas));
        // Rows that are no detection of a sentence (the sets of variants) take their state themselves.
        for (const CorrectionLDD& c : mesCas)
            if (c.rangee && (!maPhrase || !dynamic_cast<Detection*>(c.rangee)))
                c.rangee->MetsEtat(ignore ? 2 : 0, c.drapeau != 0, false);
        break;
    }
    case CmdNePlusSignaler:
    case CmdSignalerDeNouveau: {
        // One record per silencing: the word with what the corrector said of it and its rules, so
        // that only this word stops being reported for them.
        const MotIgnore mot = maPhrase ? maPhrase->DonneMotIgnore(monJeton) : MotIgnore();
        Profil* profil = Profil::Commun();
        // The tests come first: an empty word, or one without rules, is refused before
        // AjouteMotIgnore is called.
        if (monVerbe == CmdNePlusSignaler)
            reussi = !mot.DonneMot().EstVide() && !mot.DonneRegles().empty() && profil->AjouteMotIgnore(mot);
        else
            reussi = profil->RetireRegles(mot.DonneMot(), mot.DonneRegles());
        if (reussi)
            SauveProfil();
        // Every sentence is counted again by the refresh.
        statistiques.Abandonne();
        // Comes after the profile has changed, so that the refresh works from the new list of
        // words.
        if (monProprietaire)
            monProprietaire->RafraichisApresProfil();
        break;
    }
    default:
        break;
    }
    // A refused CmdCorriger stays CmdCorriger: the next call tries it again instead of undoing a
    // change that never took place.
    if (reussi)
        monVerbe = DonneInverse(monVerbe);
    return reussi;
}
