#pragma once

#include "fondrel/Reglage.h"
#include "lexivor/ReglagesLinguistiques.h"

// A linguistic setting of the active set changed for the length of a scope.
class ReglageTemporaire {
public:
    ReglageTemporaire(const char* cle, int valeur)
        : monReglage(ReglagesLinguistiques::ReglagesActifs()->ChercheReglage(cle)) {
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
