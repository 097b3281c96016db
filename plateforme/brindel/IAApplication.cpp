/*
 * Joins name and version, leaving no trailing space without a version.
 */
#include "brindel/IAApplication.h"

UniChaine IAApplication::nomAvecVersion() const {
    if (monInstallation.version.EstVide())
        return monInstallation.nom;
    return monInstallation.nom + UniChaine(" ") + monInstallation.version;
}
