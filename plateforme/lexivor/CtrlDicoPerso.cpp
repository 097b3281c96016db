/*
 * Gives the one shared engine, built on the first call, and the default folder of the personal
 * dictionaries, created on disk only on request.
 */
#include "lexivor/CtrlDicoPerso.h"

#include "fondrel/Fichier.h"
#include "lexivor/DossiersUtilisateur.h"

CtrlDicoPerso* CtrlDicoPerso::Global() {
    static CtrlDicoPerso global;
    return &global;
}

UniChemin CtrlDicoPerso::DonneDossierEmplacementDicoPersoDefaut(bool creer) const {
    UniChemin dossier = lexivor::DonneDossierDonneesUtilisateur();
    dossier.AjouteComposantChemin(UniChaine::DepuisUTF8("Dictionnaires personnels"));
    if (creer)
        sdd::CreeDossier(dossier, true);
    return dossier;
}
