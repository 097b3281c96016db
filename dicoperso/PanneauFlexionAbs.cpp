/*
 * Decides which inflection fields of a panel are enabled and passes each decision to
 * ActiveFlexion, which the drawing subclass implements.
 */
#include "dicoperso/PanneauFlexionAbs.h"

#include <algorithm>

PanneauFlexionAbs::PanneauFlexionAbs(PanneauEditionAbs* panneau, int sorte)
    : monPanneau(panneau), maSorte(sorte),
      maDescription(rdico::StructuresDicosPerso::DonnePartage().PanneauFlexionsSelonSorte(sorte)) {}

void PanneauFlexionAbs::ActiveFlexions(const std::vector<unsigned char>& types,
                                       const rdico::PanneauFlexions::BoutonSelection& groupe, bool actif) {
    for (const unsigned char type : types) {
        // A group without types restricts nothing; with types {2, 5}, type 3 is disabled even when
        // `actif` is true.
        const bool dansGroupe =
            groupe.types.empty() || std::find(groupe.types.begin(), groupe.types.end(), type) != groupe.types.end();
        ActiveFlexion(type, actif && dansGroupe);
    }
}
