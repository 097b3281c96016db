#pragma once

// One row of the proposals popup, as the popup, its presenters and the windows that answer it pass it
// round: the strings the title cells show ("IPDetaillee" and its "TR…" strings), the plain form
// ("IPForme"), the proposal itself ("IPProposition": a dictionaries' record or a guides' hit) and the
// works it comes from ("IPOuvrage").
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

class ItemResultatRechercheGuide;

// The single column of every presenter, named after the row's strings it shows.
inline constexpr const char* kCleIPDetaillee = "IPDetaillee";
// "IPOuvrage" of the dictionaries' proposals (the guides' hits are "Guides").
inline constexpr const char16_t* kOuvrageDicos = u"Dicos";
inline constexpr const char16_t* kOuvrageGuides = u"Guides";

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
    // "IPProposition" of a guides' hit: choosing the row opens it.
    std::shared_ptr<const ItemResultatRechercheGuide> guide;

    // The presenter's kind of the row ("APGTypeCellule", "APDTypeCellule" for the dictionaries): 0 for a
    // proposal, also when the row carries no kind.
    unsigned typeCellule = 0;
    // "APGHauteur" of a blank space.
    std::optional<double> hauteur;

    bool EstDesDicos() const { return proposition && ouvrage == UniChaine(kOuvrageDicos); }
};
