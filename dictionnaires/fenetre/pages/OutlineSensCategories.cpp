/*
 * Builds the titles and top-level rows of an outline that groups results by sense and category,
 * and computes row heights. The caller gives one LignesHautOutline the number of senses, passes it
 * each sense's categories in order through AjouteSens, then takes the finished tree from
 * CreeRacine, which empties the collector. A flag written in a sense row's dictionary links the
 * two halves: AjouteSens sets it and HauteurRangeeOutline reads it to pick the taller height.
 */
#include "dictionnaires/fenetre/pages/OutlineSensCategories.h"

#include "fondation/TaillesControle.h"
#include "fondrel/UniChaineFormatee.h"

#include <cmath>

namespace {

// Titles are cut at their tail rather than wrapped: a row is one line high.
void CoupeALaFin(TexteAttribue& texte) {
    AttributsTexte paragraphe;
    StyleParagraphe style;
    style.coupure = StyleParagraphe::kTronqueFin;
    paragraphe.paragraphe = style;
    texte.AjouteAttributs(0, texte.Longueur(), paragraphe);
}

constexpr double kFacteurTitreSens = 1.08;
constexpr double kFacteurHauteurSens = 2.2;

} // namespace

TexteAttribue TitreSensOutline(const UniChaineFormatee& titre) {
    AttributsTexte systeme;
    systeme.police = PoliceTexte{UniChaine(), kTaillePoliceSystemeNormale};
    TexteAttribue texte(titre.DonneTexte(), systeme);
    // Each run starts again from the plain system font, so bold or italic from one run does not
    // leak into the next. A run in the default colour leaves the colour unset.
    for (const UniChaineFormatee::Run& run : titre.DonneRuns()) {
        PoliceTexte police = *systeme.police;
        police.graisse = (run.style & UniChaineFormatee::kStyleGras) ? PoliceTexte::kGraisseGrasse
                                                                      : PoliceTexte::kGraisseNormale;
        police.italique = (run.style & UniChaineFormatee::kStyleItalique) != 0;
        AttributsTexte attributs;
        attributs.police = police;
        if (run.couleur != UniChaineFormatee::kCouleurDefaut)
            attributs.couleur = CouleurRVBA::DepuisRVB(UniChaineFormatee::DonneCouleurRVB(run.couleur));
        texte.AjouteAttributs(run.debut, run.longueur, attributs);
    }
    // Scaling comes after the runs because each run's font carries the unscaled system size and
    // would otherwise overwrite the factor.
    texte.MultiplieTailles(kFacteurTitreSens, kTaillePoliceSystemeNormale);
    CoupeALaFin(texte);
    return texte;
}

TexteAttribue TitreCategorieOutline(const UniChaine& titre) {
    AttributsTexte gras;
    gras.police = PoliceTexte{UniChaine(), kTaillePoliceSystemePetite, PoliceTexte::kGraisseGrasse};
    TexteAttribue texte(titre, gras);
    CoupeALaFin(texte);
    return texte;
}

bool CategorieTronquableOutline(std::size_t nombreSens, std::size_t nombreCategories, std::size_t nombreEntrees) {
    // The bitwise OR exceeds 1 exactly when one of the counts does: 1, 1, 1 gives 1 (false), while
    // 1, 1, 2 gives 3 (true).
    return (nombreSens | nombreCategories | nombreEntrees) > 1;
}

void LignesHautOutline::AjouteSens(const TexteAttribue& titre, LigneDOV::Enfants categories) {
    // The test uses the number announced at construction, not the number of calls made so far.
    if (monNombreSens < 2 || titre.EstVide()) {
        for (auto& categorie : categories)
            mesLignes.push_back(std::move(categorie));
        return;
    }
    DictionnaireDOV dic{{kClefTitreSansCardinalitayDOV, titre}, {kClefCombiEstSensDOV, true}};
    auto sens = LigneDOV::ligneDOVAvecDic(std::move(dic), std::move(categories));
    sens->setCardinalitayEstSommeDeMesEnfants(true);
    sens->setTrieEnfants(false);
    mesLignes.push_back(std::move(sens));
}

std::shared_ptr<LigneDOV> LignesHautOutline::CreeRacine() {
    auto racine = std::make_shared<LigneDOV>(DictionnaireDOV(), std::move(mesLignes));
    racine->setTrieEnfants(false);
    mesLignes = LigneDOV::Enfants();
    return racine;
}

double HauteurRangeeOutline(double hauteurBase, const LigneDOV& ligne, float multiplicateur) {
    double hauteur = hauteurBase;
    if (DonneEntierValeurDOV(ligne.DonneValeurSansCharger(kClefCombiEstSensDOV)) != 0)
        hauteur *= kFacteurHauteurSens;
    // Rounding happens once, after both factors: a sense row with base 17 and factor 1.25 gives
    // 37.4, then 46.75, hence 47. Rounding 37.4 first would give 46.
    return std::round(hauteur * multiplicateur);
}
