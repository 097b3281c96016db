#pragma once

// Sets "hide the ignored detections" for the length of a test, and gives the setting back after.

#include "application/ReglagesQuillane.h"
#include "fondrel/Reglage.h"

class MasqueIgnorees {
public:
    explicit MasqueIgnorees(bool masque)
        : monReglage(ReglagesQuillane::DonneReglagesQuillane()->DonneReglage(
              ReglagesQuillane::kPositionMasquerDetectionsIgnorees)),
          monAncien(monReglage->DonneValeurBooleen()) {
        monReglage->MetsValeurBooleen(masque);
    }
    ~MasqueIgnorees() { monReglage->MetsValeurBooleen(monAncien); }
    MasqueIgnorees(const MasqueIgnorees&) = delete;
    MasqueIgnorees& operator=(const MasqueIgnorees&) = delete;

private:
    Reglage* monReglage;
    bool monAncien;
};
