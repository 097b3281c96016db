/*
 * Copies the controller's counted words into rows that own their data, then chooses among those
 * rows by word class and frequency. PlusFrequentes answers with positions in the vector it was
 * given, so its result holds only while that vector keeps its order.
 */
#include "correcteur/panneaux/MotsRecurrents.h"

#include "correcteur/controle/Statistiques.h"
#include "lexivor/InterfaceAnalex.h"

#include <algorithm>

namespace mots_recurrents {

std::vector<RangeeMotRecurrent> ConstruisRangees(const std::vector<MotRecurrent>& mots) {
    std::vector<RangeeMotRecurrent> rangees;
    rangees.reserve(mots.size());
    for (const MotRecurrent& m : mots) {
        RangeeMotRecurrent r;
        // Either pointer may be null: the fields it would fill keep their defaults, and the row is
        // still made, so tags follow the list without gaps.
        if (m.resultat) {
            r.mot = m.resultat->DonneMot();
            r.categorie = m.resultat->DonneTexteCategorie();
        }
        if (m.mot) {
            if (r.mot.EstVide())
                r.mot = m.mot->DonneLemme();
            r.infoMot = sMotPourPrismeMots(*m.mot);
            r.categGrossiere = m.mot->DonneClasse();
        }
        r.frequence = m.nombre;
        // Read before the push: the first row sees size 0 and gets tag 1.
        r.tag = static_cast<int>(rangees.size()) + 1;
        rangees.push_back(std::move(r));
    }
    return rangees;
}

bool RetenuParFiltre(int tagFiltre, int categGrossiere) {
    switch (tagFiltre) {
    case 1:
        return categGrossiere != kClasseNonLexicale;
    case 2:
        return categGrossiere == kClasseVerbe;
    case 3:
        return categGrossiere == kClasseNom;
    case 4:
        return categGrossiere == kClasseAdverbe;
    case 5:
        return categGrossiere == kClasseAdjectif;
    case 6:
        return categGrossiere == kClasseAutre;
    default:
        return true;
    }
}

std::vector<std::size_t> PlusFrequentes(const std::vector<RangeeMotRecurrent>& rangees, int tagFiltre,
                                        std::size_t nombre) {
    std::vector<std::size_t> retenues;
    for (std::size_t i = 0; i < rangees.size(); ++i)
        if (RetenuParFiltre(tagFiltre, rangees[i].categGrossiere))
            retenues.push_back(i);
    // Stable, so ties keep the list's order: frequencies 3, 5, 3 give the indexes 1, 0, 2.
    std::stable_sort(retenues.begin(), retenues.end(), [&](std::size_t a, std::size_t b) {
        return rangees[a].frequence > rangees[b].frequence;
    });
    if (retenues.size() > nombre)
        retenues.resize(nombre);
    return retenues;
}

} // namespace mots_recurrents
