#pragma once

// The encyclopaedia's hosts: its French and English sites, and the internal host whose pages come from
// our own data and never from the network. One process-wide parameter, not a user setting: the program
// reads it once, at its first use, from the environment variable QUILLANE_HOTES_WIKIPEDIA
// ("<French host>,<English host>", each a name or address with an optional port); the tests point it
// at a server of theirs on 127.0.0.1. A host on the loopback interface is reached over plain http,
// every other one over https.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"

struct HotesWikipedia {
    UniChaine francais = UniChaine(u"fr.wikipedia.org");
    UniChaine anglais = UniChaine(u"en.wikipedia.org");

    // The internal host: a word of ours, never looked up on the network.
    static constexpr const char16_t* kHoteInterne = u"interne.quillane";

    // The hosts in force (the environment's, read once, unless a test set others).
    static HotesWikipedia Courants();
    static void MetsCourants(const HotesWikipedia& hotes);
    // The hosts of "<fr>,<en>"; false (and `hotes` unchanged) when a part is not a plain host[:port].
    static bool Lis(const UniChaine& texte, HotesWikipedia& hotes);

    // The French host for language 1, the English one for any other value.
    const UniChaine& DonneHote(eLangue langue) const { return langue == kFrancais ? francais : anglais; }
    // "http" for one of the two hosts when it lies on the loopback interface, else "https".
    UniChaine DonneSchemaWeb(const UniChaine& hote) const;
    // One of the two sites, or the internal host (case ignored).
    bool EstHoteConnu(const UniChaine& hote) const;
};

// The host[:port] of an address "scheme://host[:port]/…", lower-cased; empty without "://".
UniChaine DonneHoteAdresseWikipedia(const UniChaine& adresse);
