#pragma once

// The texts by which the program names itself (page footers, about and splash windows, window
// titles, customer-service pages). They come from the product record that the build fills from the
// project's version; no function fails, a missing value gives the empty string.

#include "fondrel/UniChaine.h"

// What the program knows about itself.
struct InfosProduit {
    UniChaine monNomComplet;          // "Quillane 9"
    UniChaine maVersionCourte;        // "9.0": major.minor
    UniChaine maVersionConstruction;  // "900.0.": major × 100 + minor, patch, pre-release tag
    UniChaine monCopyright;           // "© 2026 Tolvane"
};

// The record of this build.
const InfosProduit& DonneInfosProduit();

// The name of the running process (empty when the system does not tell).
UniChaine DonneNomProcessus();

// The full name; when absent, the process name; when absent too, the empty string.
UniChaine DonneNomCompletProduit();
// The full name cut before its first blank ("Quillane"): the name used in window titles.
UniChaine DonneNomProduit();
// The short version as shown: "v" followed by what comes after its first "." ("9.5" gives "v5").
UniChaine DonneVersionCourteProduit();
// The full name, a blank, the short version.
UniChaine DonneNomEtVersionProduit();
// The full version: "905.2.b1" gives "9.5.2b1".
UniChaine DonneVersionProduit();
UniChaine DonneCopyrightProduit();
// The release this build was made as ("9.0.0", the project's version); never empty.
UniChaine DonneNumeroSortieProduit();

// The same over a given record; the process name used when the record has no name can be given too.
UniChaine DonneNomCompletProduit(const InfosProduit& infos,
                                 const UniChaine& nomProcessus = DonneNomProcessus());
UniChaine DonneNomProduit(const InfosProduit& infos, const UniChaine& nomProcessus = DonneNomProcessus());
UniChaine DonneVersionCourteProduit(const InfosProduit& infos);
UniChaine DonneNomEtVersionProduit(const InfosProduit& infos,
                                   const UniChaine& nomProcessus = DonneNomProcessus());
UniChaine DonneVersionProduit(const InfosProduit& infos);
UniChaine DonneCopyrightProduit(const InfosProduit& infos);
