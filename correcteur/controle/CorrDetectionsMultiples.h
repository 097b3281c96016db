#pragma once

// A change that the user makes to detections (correct, restore, ignore, reactivate, stop or resume
// reporting a rule, make a variant set's written forms uniform) is one treatment: its cases are split
// into groups, one per text position, and each group becomes an undo operation applied in turn. The
// treatment runs in slices so that the window stays responsive over thousands of cases: the first
// slice may last 1.5 s, the next ones 0.25 s; the window schedules the next slice on its event loop
// while TraiteTranche answers true, then deletes the job, which ends the treatment.
//
// Main thread only.

#include "fondrel/Alertes.h"

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

class Affichage;
class CtrlCorrecteurImpl;
class ElementLDD;

// One case of a treatment: a row of the list (not owned) and the flag passed on to its state change
// (set for the cases taken one by one from a group of identical cases).
struct CorrectionLDD {
    ElementLDD* rangee = nullptr;
    std::uint8_t drapeau = 0;
};

class CorrDetectionsMultiples {
public:
    // Kinds of treatment.
    static constexpr int kCasUnique = 0;
    static constexpr int kPlusieursCas = 1;
    static constexpr int kCasIdentiques = 2;
    static constexpr int kFamilleTypographie = 3;
    static constexpr int kJeuxDeVariantes = 4;

    // The clock of the slices, in ticks of 1/60 s; tests replace it (an empty one restores the system's).
    using Horloge = std::function<std::uint32_t()>;
    static void MetsHorloge(Horloge horloge);

    // Starts the treatment: the owner's treatment-running flag is set, an undo group opened for the
    // kinds that have one.
    CorrDetectionsMultiples(CtrlCorrecteurImpl* proprietaire, std::vector<std::vector<CorrectionLDD>> groupes,
                            bool avance, std::uint64_t verbe, int genre);
    // Ends the treatment: flags cleared, the document told, the display refreshed or the document
    // read again, the undo group closed.
    ~CorrDetectionsMultiples();
    CorrDetectionsMultiples(const CorrDetectionsMultiples&) = delete;
    CorrDetectionsMultiples& operator=(const CorrDetectionsMultiples&) = delete;

    // One slice; true while groups remain.
    bool TraiteTranche();
    // Progress in percent: groups done × 100 ÷ groups.
    int DonneProgression() const;
    int DonneNombreGroupes() const { return monNombreGroupes; }
    int DonneNombreFaits() const { return monNombreFaits; }

private:
    CtrlCorrecteurImpl* monProprietaire;
    std::vector<std::vector<CorrectionLDD>> mesGroupes;
    std::size_t monCourant = 0;
    int monNombreGroupes = 0;
    int monNombreFaits = 0;
    std::uint64_t monVerbe;
    std::uint32_t monDebutTranche = 0;
    bool monTrancheUlterieure = false;
    bool monContinuer = true;
    bool monAvance;
    int monGenre;
    bool monGroupeUndoOuvert = false;
    bool monRecharge = false;
    std::vector<DAlerteInfo> mesEchecs;
    std::set<Affichage*> mesTouchees;
};
