#pragma once

#include "fondrel/Reglage.h"
#include "lexivor/ReglagesLinguistiques.h"

// A setting changed for the length of a scope: by default one of the active linguistic set, or any
// node (null: nothing to change).
class ReglageTemporaire {
public:
    ReglageTemporaire(const char* cle, int valeur)
        : ReglageTemporaire(ReglagesLinguistiques::ReglagesActifs()->ChercheReglage(cle), valeur) {}
    ReglageTemporaire(Reglage* reglage, int valeur) : monReglage(reglage) {
        if (monReglage) {
            monAvant = monReglage->DonneValeurEntier();
            monReglage->MetsValeurEntier(valeur);
        }
    }
    ~ReglageTemporaire() {
        if (monReglage)
            monReglage->MetsValeurEntier(monAvant);
    }
    ReglageTemporaire(const ReglageTemporaire&) = delete;
    ReglageTemporaire& operator=(const ReglageTemporaire&) = delete;
    void Mets(int valeur) {
        if (monReglage)
            monReglage->MetsValeurEntier(valeur);
    }
    bool Existe() const { return monReglage != nullptr; }

private:
    Reglage* monReglage;
    int monAvant = 0;
};
