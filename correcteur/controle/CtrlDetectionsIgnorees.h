#pragma once

// CtrlDetectionsIgnorees: the detections the user ignored one by one, remembered by the range of text
// they cover, so that the same occurrence stays ignored when the text is edited, read again from the
// host or corrected again when the document is opened later.
//
// The current ranges are always in the coordinates of the corrector's text: a replacement made by the
// corrector shifts them (DecaleApresRemplacement); a new reading maps them from the old sentences to
// the new ones (Realigne: whole sentences aligned first, then characters in small gaps, within a
// deadline). What an older text held and the current one no longer holds is kept aside in blocks,
// with its sentences, and written back with the document's state (Ecris / Lis).
//
// Plain C++, main thread.

#include "fondrel/UniChaine.h"

#include <cstdint>
#include <functional>
#include <list>
#include <set>
#include <vector>

class Detection;
class Prisme;

namespace sdd {
class FluxSortie;
class TamponMemoire;
} // namespace sdd

// One remembered range [debut, fin) with the section (0..12) and the filter of its detection.
struct DetectionIgnoree {
    std::int32_t debut = 0;
    std::int32_t fin = 0;
    std::int32_t section = 0;
    const Prisme* filtre = nullptr;

    // Start, end, section, then filter (by address).
    bool operator<(const DetectionIgnoree& autre) const;
    bool operator==(const DetectionIgnoree& autre) const = default;
};

// One sentence of a text and its start; the sentences of a text lie end to end, each followed by its
// separator.
struct PhraseEtPos {
    UniChaine texte;
    std::int32_t position = 0;
    bool operator==(const PhraseEtPos& autre) const = default;
};
using ListePhrasesEtPos = std::vector<PhraseEtPos>;

// A piece of an older text that the current one does not hold: its sentences and its ranges, in that
// text's coordinates.
struct GroupeDetectionsIgnorees {
    ListePhrasesEtPos phrases;
    std::set<DetectionIgnoree> detections;
};

class CtrlDetectionsIgnorees {
public:
    static constexpr std::int32_t kVersionArchive = 3;
    // Time budget of one realignment, in seconds.
    static constexpr double kBudgetSecondes = 1.66;
    // Character alignment is tried only in gaps of at most this many sentences.
    static constexpr std::size_t kPhrasesParEcart = 10;

    // Seconds on a monotonic scale; empty: the system's clock.
    using Horloge = std::function<double()>;
    explicit CtrlDetectionsIgnorees(Horloge horloge = {});

    // The key of a detection: its text range, its section and its filter.
    static DetectionIgnoree CleDe(Detection* detection);
    // True when the set changed.
    bool AjouteDetection(const DetectionIgnoree& cle);
    bool RetireDetection(const DetectionIgnoree& cle);
    bool ContientDetection(const DetectionIgnoree& cle) const;

    // [debut, fin) of the text was replaced by a text of fin − debut + delta characters.
    void DecaleApresRemplacement(int debut, int fin, int delta);
    // Maps the current ranges from `anciennes` to `nouvelles`; when the old text comes from the state
    // file, what of it lies outside the aligned part is set aside.
    void Realigne(const ListePhrasesEtPos& anciennes, const ListePhrasesEtPos& nouvelles, bool depuisFichier);
    // The sentences (not yet analysed when the analysis stopped) go aside with the ranges from their
    // start on.
    void MetsDeCote(const ListePhrasesEtPos& phrases);

    // The archive of the state file. Lis appends the sentences it reads to `relues` and puts the
    // ranges (in their coordinates) into the current set; a version other than kVersionArchive throws
    // the integer -1, a damaged archive ErreurDeserialisation (what was read before stays).
    void Ecris(sdd::FluxSortie& flux, const ListePhrasesEtPos& courantes) const;
    void Lis(sdd::TamponMemoire& entree, ListePhrasesEtPos& relues);

    // A filter in the state file: its key, empty without a filter; a key no filter bears reads null.
    static void EcrisFiltre(sdd::FluxSortie& flux, const Prisme* filtre);
    static const Prisme* LisFiltre(sdd::TamponMemoire& entree);

    bool ADesDonnees() const {
        return !mesPlages.empty() || !monArchive.detections.empty() || !mesBlocs.empty();
    }
    bool ADesPlagesCourantes() const { return !mesPlages.empty(); }
    const std::set<DetectionIgnoree>& DonnePlages() const { return mesPlages; }
    const GroupeDetectionsIgnorees& DonneArchive() const { return monArchive; }
    const std::list<GroupeDetectionsIgnorees>& DonneBlocs() const { return mesBlocs; }
    void Vide();

private:
    double Maintenant() const;
    // Moves the current ranges from `depuis` on (or those before it) into `vers`.
    void DeplaceDepuis(const DetectionIgnoree& depuis, std::set<DetectionIgnoree>& vers);
    void DeplaceAvant(const DetectionIgnoree& avant, std::set<DetectionIgnoree>& vers);

    Horloge monHorloge;
    std::set<DetectionIgnoree> mesPlages;
    GroupeDetectionsIgnorees monArchive;
    std::list<GroupeDetectionsIgnorees> mesBlocs;
};
