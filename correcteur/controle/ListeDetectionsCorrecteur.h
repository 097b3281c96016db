#pragma once

// ListeDetectionsCorrecteur: the list of detections of one corrector: its root and the titles of its
// thirteen sections (codes 0 to 12, in that order), which the corrector owns through this object, and
// what the rows ask of their corrector (ICorrecteurListeDetections). The corrector forwards to it.
//
// The rows of the sentences (detections, groups) belong to their sentence records and leave the tree
// when those go; the sections are attached to the root or not according to the detection mode.
//
// Main thread only.

#include "correcteur/controle/ICorrecteurListeDetections.h"
#include "fondrel/UniChaine.h"

#include <array>
#include <functional>
#include <memory>

class ElementLDDParent;
class ElementLDDTitreDeSection;

class ListeDetectionsCorrecteur final : public ICorrecteurListeDetections {
public:
    static constexpr int kNombreSections = 13;

    // The root and the thirteen sections, made with this list as their corrector, none attached.
    ListeDetectionsCorrecteur();
    ~ListeDetectionsCorrecteur();
    ListeDetectionsCorrecteur(const ListeDetectionsCorrecteur&) = delete;
    ListeDetectionsCorrecteur& operator=(const ListeDetectionsCorrecteur&) = delete;

    // Null once the list is emptied.
    ElementLDDParent* DonneRacine() const { return maRacine.get(); }
    // Null outside 0 … 12 and once the list is emptied.
    ElementLDDTitreDeSection* DonneSection(int code) const;

    // The corrector closes: the sections are freed last first, then the root, each once; the rows still
    // under them are detached, not freed. Later calls do nothing.
    void VideListeDetections();

    // ---- The list's filter text
    const UniChaine& DonneFiltreListe() const override { return monFiltreListe; }
    // False when it is the same; otherwise the root and the sections filter their rows again.
    bool MetsFiltreListe(const UniChaine& filtre);

    // ---- Percentages of the style sections, answered by the corrector's statistics
    using SourcePourcentage = std::function<bool()>;
    using SourceTotal = std::function<double(const Prisme* filtre)>;
    // Until they are set: no percentages, and a total of 0.
    void MetsSourcesStatistiques(SourcePourcentage pourcentage, SourceTotal total);
    bool EstEnPourcentage() const override { return monPourcentage && monPourcentage(); }
    double DonneTotalPourcentage(const Prisme* filtre) const override { return monTotal ? monTotal(filtre) : 0.0; }

private:
    std::unique_ptr<ElementLDDParent> maRacine;
    std::array<std::unique_ptr<ElementLDDTitreDeSection>, kNombreSections> mesSections;
    UniChaine monFiltreListe;
    SourcePourcentage monPourcentage;
    SourceTotal monTotal;
};
