/*
 * Turns the controller's statistics rows into the slices of a pie and the lines of its legend.
 * Planifie walks the rows once and fills both lists from the same index, so a slice and its legend
 * line share their colour and position. The palettes come in through Options, and
 * NaissanceDeLaPointe goes the other way, from a slice index to a birth code.
 */
#include "correcteur/panneaux/PlanTarteStatistiques.h"

#include "correcteur/controle/Statistiques.h"

#include <cstdio>

namespace plan_tarte {

const std::vector<std::uint32_t>& CouleursCategories() {
    static const std::vector<std::uint32_t> couleurs = {0x5d9649, 0x2e578b, 0x6f3d7a, 0xbc2d2f,
                                                        0xe7a23d, 0x45766a, 0x4e4a82, 0xd16736,
                                                        0xa29b42, 0xb4a7cd, 0xdbbb1e, 0x5cb59b};
    return couleurs;
}

const std::vector<std::uint32_t>& CouleursTemps() {
    static const std::vector<std::uint32_t> couleurs = {0x5d9649, 0x2e578b, 0xe7a23d, 0xbc2d2f, 0x6f3d7a};
    return couleurs;
}

const std::vector<std::uint32_t>& CouleursOrigines() {
    static const std::vector<std::uint32_t> couleurs = {0xa7a743, 0x437878, 0x78a743};
    return couleurs;
}

std::string CouleurHTML(std::uint32_t rgb) {
    // Seven characters and the final zero fill the buffer exactly; the mask drops bits above 24,
    // which would need more digits.
    char texte[8];
    std::snprintf(texte, sizeof texte, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFF));
    return texte;
}

Plan Planifie(const StatsCategories& stats, const Options& options) {
    Plan plan;
    // The count is clamped at both ends: a negative one gives no slice, and 20 counted for 8 rows
    // gives 8.
    const std::size_t n = stats.rangees.size();
    // The rows the pie takes: those the controller counts, which stand first.
    const std::size_t nbPointes = std::min(n, static_cast<std::size_t>(std::max(0, stats.nombreComptees)));
    eEtiquette etiquette;
    // nomsToujours is tested first, so toutesLesCategories has no effect once it is set.
    if (options.nomsToujours)
        etiquette =
            options.pourcentages ? eEtiquette::kChaineEtPourcentage : eEtiquette::kChaineEtCardinalite;
    else if (options.pourcentages)
        etiquette = options.toutesLesCategories ? eEtiquette::kPourcentage : eEtiquette::kChaineEtPourcentage;
    else
        etiquette = options.toutesLesCategories ? eEtiquette::kCardinalite : eEtiquette::kChaineEtCardinalite;
    for (std::size_t i = 0; i < n; ++i) {
        const StatsCategorie& rangee = stats.rangees[i];
        // Colours start again past the end of the palette: with the 12 category colours, row 12
        // takes that of row 0. The test for an empty palette also avoids a modulo by zero.
        const std::uint32_t couleur =
            options.couleurs.empty() ? 0 : options.couleurs[i % options.couleurs.size()];
        if (i < nbPointes)
            plan.pointes.push_back(
                {rangee.libelle, static_cast<double>(rangee.nombre), couleur, etiquette, rangee.prisme});
        LignePage ligne;
        ligne.index = static_cast<int>(i);
        ligne.couleur = CouleurHTML(couleur);
        ligne.nom = rangee.libelle;
        ligne.texte = options.pourcentages ? rangee.textePourcentage : rangee.texteNombre;
        ligne.selectionnee = static_cast<int>(i) == options.indexSelectionne;
        ligne.dansTarte = i < nbPointes;
        plan.lignes.push_back(std::move(ligne));
        // Rows outside the pie count too, so this total can exceed the sum of the slices.
        plan.sommeValeurs += rangee.nombre;
    }
    return plan;
}

std::uint8_t NaissanceDeLaPointe(int index) {
    switch (index) {
    case 0:
        return 1;
    case 1:
        return 4;
    case 2:
        return 2;
    default:
        return 0;
    }
}

} // namespace plan_tarte
