#pragma once

// The navigation policy of every page view, apart from the web engine so that it reads (and is
// tested) as a table. A navigation is described by its type (0 link clicked, 1 form submitted, 2 back
// or forward, 3 reload, 4 form resubmitted, 5 other), its address's scheme and what the view knows
// at that moment; the answer says whether the engine goes there, or what the page view does instead.
//
// Rules beyond the page contract, for the safety of the program's links:
//   - internal links ("quildico", "wikipedia") are obeyed only in pages the program generated; from
//     an outside page only the selection-menu link (type 7), which the program's own script adds to
//     encyclopaedia pages, is kept;
//   - an outside address opens in the browser only on a link click, never from a page's script (a
//     script going to an "http" address goes nowhere);
//   - a resource link opens only a file inside the display folder (XMLGenerateurOuvrage).

#include "fondrel/UniChaine.h"

#include <string>

struct DemandeNavigationPage {
    int type = 5;
    std::string schema;          // lower case
    UniChaine texteLien;         // "quildico": the resource specifier, "wikipedia": the whole address,
                                 // both with their percent escapes replaced
    bool fragmentInterne = false; // the address's fragment begins with "_"
    bool clicTriple = false;     // the current event is a left button up with three clicks or more
    bool pageGeneree = false;    // the view shows a page the program generated
    bool enChargement = false;   // the view is loading
};

enum class eDecisionNavigation {
    kUtilise,        // the engine goes there
    kIgnore,         // nothing happens
    kOuvreDehors,    // the address opens in the user's browser
    kOuvreRessource, // the file `ressource` opens in the user's application
    kAncre,          // the page scrolls to the fragment
    kRoute,          // the link `lien`, of type `typeLien`, goes to the page view's routing
};

struct DecisionNavigation {
    eDecisionNavigation decision = eDecisionNavigation::kIgnore;
    UniChaine lien;
    int typeLien = 0;
    UniChemin ressource;
};

// What the routing of a link does (its type as XMLGenerateurOuvrage::DonneTypeLien gives it).
enum class eRouteLien {
    kPhylactere,     // 6, when the page has its controller: the popover of the link
    kMenuSelection,  // 7: the selection menu under the page's selection-menu button
    kResultats,      // 8: the window shows the page's results
    kDernierEtat,    // 11: the last state of the dictionaries
    kLienCliquay,    // any other: the page controller's own link handling
};

DecisionNavigation DecideNavigationPage(const DemandeNavigationPage& demande);
eRouteLien DonneRouteLien(int typeLien, bool aSonOuvrage);
