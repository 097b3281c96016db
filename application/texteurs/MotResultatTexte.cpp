/*
 * Chooses the reading language, then leaves the light corrector to read the range and adjust its
 * bounds.
 */
#include "application/texteurs/MotResultatTexte.h"

#include "lexivor/CtrlCorrSimple.h"
#include "lexivor/InterfaceAnalex.h"

std::unique_ptr<InterfaceAnalex_MotResultat> CreeMotResultatPourTexte(const UniChaine& texte, int& debut,
                                                                       int& longueur, int langue) {
    if (longueur <= 0)
        return nullptr;
    // Any other number becomes kLangueIndefinie, so the cast only sees known values.
    const eLangue lue = langue == kFrancais || langue == kAnglais ? static_cast<eLangue>(langue) : kLangueIndefinie;
    return CtrlCorrSimple::CreeInstance(lue)->CreeMotResultat(texte, debut, longueur);
}
