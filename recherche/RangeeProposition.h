#pragma once

// One row of the proposals popup, as the popup, its presenters and the windows that answer it pass it
// round: the strings the title cells show ("IPDetaillee" and its "TR…" strings), the plain form
// ("IPForme"), the proposal itself ("IPProposition") and the works it comes from ("IPOuvrage").
// Presenters add rows of their own (blank spaces, messages), told apart by their kind.
//
// The row owns its proposal record: copies of a row share it and the last one to go deletes it, so a
// record handed to the popup is freed exactly once whatever the presenters kept of it.
//
// Plain data, no Qt.

#include "application/modules/CtrlBibliotheque.h"
#include "vitrane/noyau/TexteAttribue.h"

#include <memory>
#include <optional>

// The keys of a row, as the presenters and the cells name them.
inline constexpr const char* kCleIPDetaillee = "IPDetaillee";
inline constexpr const char* kCleIPForme = "IPForme";
inline constexpr const char* kCleIPProposition = "IPProposition";
inline constexpr const char* kCleIPOuvrage = "IPOuvrage";
// "IPOuvrage" of the dictionaries' proposals and of the guides' hits.
inline constexpr const char16_t* kOuvrageDicos = u"Dicos";
inline constexpr const char16_t* kOuvrageGuides = u"Guides";
// A presenter's own rows carry their kind under one of these ("APDTypeCellule" for the dictionaries,
// "APGTypeCellule" for the simple and guides presenters), and a blank space its height.
inline constexpr const char* kCleAPDTypeCellule = "APDTypeCellule";
inline constexpr const char* kCleAPGTypeCellule = "APGTypeCellule";
inline constexpr const char* kCleAPGHauteur = "APGHauteur";

// The strings under "IPDetaillee".
struct InfosDetaillees {
    TexteAttribue titre;                       // "TRChaineTitre"
    std::optional<TexteAttribue> resumay;      // "TRChaineResumay"
    std::optional<TexteAttribue> cardinalitay; // "TRChaineCardinalitay"
};

struct RangeeProposition {
    using MotResultat = CtrlBibliotheque::MotResultat;

    std::optional<InfosDetaillees> detaillee; // "IPDetaillee"
    std::optional<UniChaine> forme;           // "IPForme"
    std::shared_ptr<MotResultat> proposition; // "IPProposition"
    UniChaine ouvrage;                        // "IPOuvrage"

    // The presenter's kind of the row: 0 for a proposal (also when the row carries no kind).
    unsigned typeCellule = 0;
    // "APGHauteur" of a blank space.
    std::optional<double> hauteur;

    bool EstDesDicos() const { return proposition && ouvrage == UniChaine(kOuvrageDicos); }
};
