/*
 * Hands back the extracts and the ellipsis flag given at construction and answers the other
 * overridden queries with null, zero or empty values, so no engine is needed.
 */
#pragma once

// An engine expression that gives the extracts of a span and says whether its text ends with "…".

#include "fondrel/UniChaine.h"
#include "lexivor/DetectionMoteur.h"

#include <optional>
#include <utility>
#include <vector>

class SourceExtraits : public ExpressionMoteur {
public:
    SourceExtraits(std::optional<std::vector<ExtraitPhrase>> extraits, bool points)
        : mesExtraits(std::move(extraits)), monAvecPoints(points) {}
    const Prisme* DonneFiltre() const override { return nullptr; }
    int DonneJetonDebut() const override { return 0; }
    int DonneJetonFin() const override { return 0; }
    bool DonneAvecPointsSuspension() const override { return monAvecPoints; }
    // Returns a copy, so repeated calls give the same answer; nullopt stays distinct from an empty
    // list.
    std::optional<std::vector<ExtraitPhrase>> DonneExtraits() const override { return mesExtraits; }
    UniChaine DonneDescription() const override { return UniChaine(); }

private:
    std::optional<std::vector<ExtraitPhrase>> mesExtraits;
    bool monAvecPoints;
};
