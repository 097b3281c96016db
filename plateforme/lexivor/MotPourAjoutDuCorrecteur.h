#pragma once

// rdico::MotPourAjoutDuCorrecteur: a word the corrector proposes to add to a personal dictionary,
// with its language and what the analysis knew of it (a copy: the sentence may go before the
// dialog closes).

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"
#include "lexivor/MotsMoteur.h"

namespace rdico {

class MotPourAjoutDuCorrecteur {
public:
    MotPourAjoutDuCorrecteur(UniChaine mot, eLangue langue, const InfoMot* infoMot)
        : monMot(std::move(mot)), maLangue(langue) {
        if (infoMot)
            monInfoMot = *infoMot;
    }

    const UniChaine& DonneMot() const { return monMot; }
    eLangue DonneLangue() const { return maLangue; }
    const InfoMot& DonneInfoMot() const { return monInfoMot; }

private:
    UniChaine monMot;
    eLangue maLangue;
    InfoMot monInfoMot;
};

} // namespace rdico
