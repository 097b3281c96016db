#pragma once

// Where a navigation of the encyclopaedia page goes, apart from the web engine so that it reads (and
// is tested) as a table. The address is the web form of the navigation's address (https, or http for a
// loopback host of the tests), with its escapes as the page wrote them.
//
// Beyond the page contract:
//   - a place inside the page shown (same page, a fragment) is reached by scrolling, never by a load:
//     no new history entry, whatever the page's kind; the two addresses are compared with their
//     escapes decoded, so that an article whose name has accented letters keeps its section links
//     inside, and as whole pages, so that "Chat" is not taken for a place inside "Chatte";
//   - only our own scheme is loaded by the engine: a fetched page's script never takes the view
//     elsewhere.

#include "fondrel/UniChaine.h"

class CtrlWikipedia;

enum class eDecisionWikipedia {
    kUtilise,          // the engine goes there
    kIgnore,           // nothing happens
    kOuvreNavigateur,  // the address opens in the user's browser
    kCharge,           // the window archives its state and the page loads the address
    kDefileDansLaPage, // the page scrolls to the address's fragment
};

struct DemandeNavigationWikipedia {
    int type = 5;        // 0 link clicked, 1 form submitted, 2 back or forward, 3 reload, 4 form resubmitted, 5 other
    bool schemaWikipedia = false; // the address was under the "wikipedia" scheme
    UniChaine adresseWeb;
};

// `ctrl` may be null (no controller: links are ignored).
eDecisionWikipedia DecideNavigationWikipedia(const CtrlWikipedia* ctrl, const DemandeNavigationWikipedia& demande);

// The address with its percent escapes decoded as UTF-8 (a "%" without two hexadecimal digits stays).
UniChaine DecodePourcentUTF8(const UniChaine& adresse);
// True when `adresse` names a place (a fragment) of the page `courante`: both decoded, the fragment
// and the scheme's case aside.
bool EstPlaceDeLaPage(const UniChaine& adresse, const UniChaine& courante);
