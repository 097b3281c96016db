#pragma once

// One style detection over a span of tokens of a sentence (an expression, the long sentence, a
// repeated word): a container of its own for the span's first token, which owns the row of the list
// of detections. The sentence record owns its entries, in the order of EstAvant.
//
// Made on the engine thread with a new analysis (the row then has no parent) or on the main thread;
// attached, detached and destroyed on the main thread.

#include <cstdint>
#include <memory>

class Affichage;
class DetectionIntervale;
class ExpressionMoteur;
class InfoDetect;
class Prisme;

class EntreeDetectionIntervale {
public:
    // The row spans tokens `premier` to `dernier`; `source`: the engine's expression, null for the long
    // sentence and the repetitions.
    EntreeDetectionIntervale(Affichage* phrase, int premier, int dernier, int genre, int categorie,
                             const Prisme* filtre, const ExpressionMoteur* source);
    // The row leaves the list (deselected first when the style panel shows it), then goes with its
    // container.
    ~EntreeDetectionIntervale();
    EntreeDetectionIntervale(const EntreeDetectionIntervale&) = delete;
    EntreeDetectionIntervale& operator=(const EntreeDetectionIntervale&) = delete;

    // Category ascending, then span start ascending, then span end descending (the longer first), then
    // the filter's rank descending. Entries equal under it are the same span.
    bool EstAvant(const EntreeDetectionIntervale& autre) const;
    // The same order without the filter: the entries highlighted over the same span.
    bool EstAvantSansFiltre(const EntreeDetectionIntervale& autre) const;

    InfoDetect* DonneConteneur() const { return monConteneur.get(); }
    DetectionIntervale* DonneRangee() const { return maRangee; }
    int DonneGenre() const { return monGenre; }
    int DonneCategorie() const { return maCategorie; }
    const Prisme* DonneFiltre() const { return monFiltre; }
    // A repetition entry made for the first occurrence of its group.
    bool EstPremiereRepetition() const { return monPremiereRepetition; }
    void MetsPremiereRepetition(bool premiere) { monPremiereRepetition = premiere; }

private:
    std::unique_ptr<InfoDetect> monConteneur;
    DetectionIntervale* maRangee; // owned by the container
    std::int32_t monGenre;
    std::int32_t maCategorie;
    const Prisme* monFiltre; // not owned
    bool monPremiereRepetition = false;
};
