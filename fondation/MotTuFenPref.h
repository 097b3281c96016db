#pragma once

// A row of the list of silenced words in the settings: the word in bold followed by its detail
// text, and the text of the alert that was silenced. The item points to the profile's own
// silenced-word object, which the profile keeps alive while the list shows it.

#include "vitrane/noyau/TexteAttribue.h"

#include <memory>
#include <optional>

class MotIgnore;

class MotTuFenPref {
public:
    explicit MotTuFenPref(const MotIgnore* mot);
    static std::unique_ptr<MotTuFenPref> motTuFenPref(const MotIgnore* mot) {
        return std::make_unique<MotTuFenPref>(mot);
    }

    // "word detail", the word in the bold small interface font, the rest without attributes.
    const TexteAttribue& DonneNom() const { return maDescription; }
    const MotIgnore* DonneMotIgnore() const { return monMot; }
    // Read from the silenced word at the first call, then kept.
    const UniChaine& DonneAlerte() const;

private:
    const MotIgnore* monMot;
    mutable std::optional<UniChaine> monAlerte;
    TexteAttribue maDescription;
};
