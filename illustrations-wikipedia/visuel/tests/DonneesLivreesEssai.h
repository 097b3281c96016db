#pragma once

// The shipped picture data, as the program finds it.

#include "lexivor/DonneesVisuelFormatQuillane.h"
#include "lexivor/Lexivor.h"

#include <stdexcept>

inline const visuel::DonneesVisuelFormatQuillane& DonneesLivrees() {
    lexivor::MetsDossiersDonnees({});
    const visuel::DonneesVisuelFormatQuillane* donnees = visuel::DonneesVisuelFormatQuillane::PreteInstance();
    if (!donnees)
        throw std::runtime_error("pas de données d'illustrations");
    return *donnees;
}
