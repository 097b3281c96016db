#pragma once

// An entry of a menu of wildcards: the text the entry inserts and the search mode it stands for. A
// plain value: a copy holds its own text and the same mode.

#include "fondrel/UniChaine.h"

struct ElementMenuJokers {
    UniChaine chaine;
    int modeRecherche = 0;

    static ElementMenuJokers elementMenuJokersAvecChaine(const UniChaine& chaine, int modeRecherche) {
        return ElementMenuJokers{chaine, modeRecherche};
    }

    friend bool operator==(const ElementMenuJokers&, const ElementMenuJokers&) = default;
};
