#include "correcteur/controle/OperationUndoCorrecteur.h"

#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/CommandesCorrecteur.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/ElementLDD.h"
#include "correcteur/controle/InfoDetect.h"
#include "fondrel/Traduction.h"
#include "lexivor/DetectionMoteur.h"
#include "lexivor/MotsPersonnels.h"

#include <string>

namespace {

// The rows of the cases as a sentence changes them: detection rows with their flag.
Affichage::RangeesCorrection DonneRangees(const std::vector<CorrectionLDD>& cas) {
    Affichage::RangeesCorrection rangees;
    for (const CorrectionLDD& c : cas)
        if (auto* d = dynamic_cast<Detection*>(c.rangee))
            rangees.emplace_back(d, c.drapeau != 0);
    return rangees;
}

// The rules of a token's detections: its current reading, its typography and its style.
std::set<std::string> DonneReglesJeton(const Affichage* phrase, int jeton) {
    std::set<std::string> regles;
    const InfoDetect* conteneur = phrase ? phrase->DonneConteneur(jeton) : nullptr;
    if (!conteneur)
        return regles;
    InfoDetect::ListeMoteur detections;
    conteneur->CollecteDetectionsMoteur(1 | 2 | 4, detections);
    for (const DetectionMoteur* d : detections)
        if (d && !d->DonneRegle().empty())
            regles.insert(d->DonneRegle());
    return regles;
}

} // namespace

OperationUndoCorrecteur::OperationUndoCorrecteur(CtrlCorrecteurImpl* proprietaire, std::vector<CorrectionLDD> cas,
                                                 std::uint64_t verbe, int genre)
    : monProprietaire(proprietaire), mesCas(std::move(cas)), monVerbe(verbe), monGenre(genre) {
    if (!mesCas.empty() && mesCas.front().rangee) {
        maPhrase = mesCas.front().rangee->DonnePhrase();
        monJeton = mesCas.front().rangee->DonneJeton();
    }
    if (monGenre == CorrDetectionsMultiples::kCasUnique)
        ConstruisLibelle();
}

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
    CtrlCorrecteurImpl::MiseAJourStatistiques statistiques(monProprietaire, maPhrase);
    bool reussi = true;
    switch (monVerbe) {
    case CmdCorriger:
    case CmdRetablir:
        reussi = maPhrase && maPhrase->Corrige(monJeton, monVerbe == CmdCorriger, monGenre != 0,
                                               DonneRangees(mesCas), code, echecs);
        if (reussi && touchees)
            touchees->insert(maPhrase);
        if (!reussi)
            statistiques.Abandonne();
        break;
    case CmdIgnorer:
    case CmdReactiver: {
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
        const std::set<std::string> regles = DonneReglesJeton(maPhrase, monJeton);
        lexivor::ReglesNonSignalees& commun = lexivor::ReglesNonSignalees::Commun();
        reussi = monVerbe == CmdNePlusSignaler ? commun.Ajoute(regles) : commun.Retire(regles);
        // Every sentence is counted again by the refresh.
        statistiques.Abandonne();
        if (monProprietaire)
            monProprietaire->RafraichisApresProfil();
        break;
    }
    default:
        break;
    }
    if (reussi)
        monVerbe = DonneInverse(monVerbe);
    return reussi;
}
