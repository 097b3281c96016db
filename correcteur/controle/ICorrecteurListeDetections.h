#pragma once

// What the rows of the list of detections ask of their corrector: the text typed over the list, and
// for the style sections, whether their counts read as percentages and of what total. The corrector's
// list (ListeDetectionsCorrecteur) answers for it, so that the rows never need the whole controller.

class Prisme;
class UniChaine;

class ICorrecteurListeDetections {
public:
    // The list's filter text; empty keeps every row.
    virtual const UniChaine& DonneFiltreListe() const = 0;
    // The percentage switch of the statistics.
    virtual bool EstEnPourcentage() const = 0;
    // What a style section's case count is a share of: the cases the statistics count for `filtre`,
    // or the text's word count when the filter says so. 0 when unknown.
    virtual double DonneTotalPourcentage(const Prisme* filtre) const = 0;

protected:
    ~ICorrecteurListeDetections() = default;
};
