/*
 * Forwards the start, end and language queries of the engine to the lexivor functions of the same
 * names, and finds settings nodes in the active linguistic settings. The class keeps no state of
 * its own.
 */
#include "application/MoteurLinguistique.h"

#include "lexivor/Lexivor.h"
#include "lexivor/ReglagesLinguistiques.h"

int MoteurLexivor::InitLib(int masqueLangues, bool chargementComplet, TableErreursChargement& erreurs) {
    return lexivor::InitLib(masqueLangues, chargementComplet, erreurs);
}

void MoteurLexivor::PrechargeLib(int masqueLangues, bool chargementComplet) {
    lexivor::PrechargeLib(masqueLangues, chargementComplet);
}

void MoteurLexivor::InitLibApresLectureDesPrefs() {
    lexivor::InitLibApresLectureDesPrefs();
}

void MoteurLexivor::FinaliseLib() {
    lexivor::FinaliseLib();
}

bool MoteurLexivor::LangueDisponible(eLangue langue) const {
    return lexivor::LangueDisponible(langue);
}

Reglage* MoteurLexivor::DonneNoeudReglages(int famille) const {
    // Fetched again on each call, so the node belongs to the settings active now; they must exist
    // before family 3, 4 or 5 is asked for.
    ReglagesLinguistiques* reglages = ReglagesLinguistiques::ReglagesActifs();
    switch (famille) {
    case 3:
        return reglages->DonneReglage(ReglagesLinguistiques::kListeSection, 0);
    case 4:
        return reglages->DonneSousRacine(ReglagesLinguistiques::kListeDicosPerso);
    case 5:
        return reglages->DonneSousRacine(ReglagesLinguistiques::kListeCourriels);
    default:
        return nullptr;
    }
}
