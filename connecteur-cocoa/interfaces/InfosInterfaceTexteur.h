#pragma once

// Records that cross between the program and the connector plug-ins.

#include "fondrel/UniChaine.h"

#include <cstdint>
#include <list>
#include <utility>

// Who is asking: the description of one request, built by the program and passed unchanged to the
// plug-ins' entry points.
struct InfosInterfaceTexteur {
    InfosInterfaceTexteur() = default;
    InfosInterfaceTexteur(UniChaine leTitre, UniChaine leNomTexteur, std::int32_t leModule,
                          std::int32_t lePanneau, UniChaine laVersion, UniChaine lAppelant,
                          std::int32_t lePid)
        : titre(std::move(leTitre)), nomTexteur(std::move(leNomTexteur)), version(std::move(laVersion)),
          appelant(std::move(lAppelant)), module(leModule), panneau(lePanneau), pid(lePid) {}

    UniChaine titre;          // title of the text
    UniChaine nomTexteur;     // the requesting connector's name for the text
    UniChaine version;        // version string of the request
    UniChaine appelant;       // name of the connector module that sent the request
    std::int32_t module = 0;  // 1 corrector, 2 dictionaries, 3 guides, other values other modules
    std::int32_t panneau = 0; // panel of the request
    std::int32_t pid = 0;     // process of the requesting application
};

// One application that the agent application may call the program for. The program passes the list
// on without reading it.
struct InfoTexteurPourAgentQuillane {
    UniChaine identifiant;         // identifier of the application
    std::list<UniChaine> versions; // supported major versions, in decimal
    bool indicateur1 = true;
    bool indicateur2 = false;
};
