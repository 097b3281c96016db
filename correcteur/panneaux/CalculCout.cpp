/*
 * Reads, repairs and writes the three stored settings of a cost calculation, and multiplies a rate
 * by one of a text's counts. The state lives in the user defaults passed in; nothing read from
 * them is cached here. RepareDefauts corrects bad values through the same Mets functions that
 * other callers use, and the Donne readers check again, so the values they return stay in range
 * even if no repair has run.
 */
#include "correcteur/panneaux/CalculCout.h"

#include "correcteur/controle/Statistiques.h"
#include "fondation/IDefautsUtilisateur.h"
#include "fondrel/Valeur.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace calcul_cout {

namespace {

UniChaine Cle(const char* cle) {
    return UniChaine::DepuisUTF8(cle);
}

// A stored number (integer or real); false when there is none.
bool LisNombre(const IDefautsUtilisateur& defauts, const char* cle, double& nombre) {
    const sdd::Valeur valeur = defauts.DonneObjet(Cle(cle));
    // On false, nombre is left untouched, so a caller must test the answer before using it, as
    // both do with &&.
    if (!valeur.EstEntier() && !valeur.EstReel())
        return false;
    nombre = valeur.DonneReel();
    return true;
}

} // namespace

const std::vector<UniChaine>& DonneDevises() {
    static const std::vector<UniChaine> kDevises = {UniChaine::DepuisUTF8("$"), UniChaine::DepuisUTF8("¥"),
                                                    UniChaine::DepuisUTF8("£"), UniChaine::DepuisUTF8("€"),
                                                    UniChaine::DepuisUTF8("CHF")};
    return kDevises;
}

bool EstDeviseConnue(const UniChaine& devise) {
    const auto& devises = DonneDevises();
    return std::find(devises.begin(), devises.end(), devise) != devises.end();
}

void RepareDefauts(IDefautsUtilisateur& defauts, const UniChaine& deviseParDefaut, int nombreUnites) {
    const sdd::Valeur devise = defauts.DonneObjet(Cle(kCleDevise));
    // The proposed currency is checked as well: with "USD" as deviseParDefaut, "€" is stored.
    if (!devise.EstChaine() || !EstDeviseConnue(devise.DonneChaine()))
        MetsDevise(defauts, EstDeviseConnue(deviseParDefaut) ? deviseParDefaut : UniChaine::DepuisUTF8("€"));
    const sdd::Valeur unite = defauts.DonneObjet(Cle(kCleUnite));
    if (!unite.EstEntier() || unite.DonneEntier() < 0 || unite.DonneEntier() >= nombreUnites)
        MetsUnite(defauts, kUniteParDefaut);
    double taux = 0.0;
    // The test is a negation so that NaN, which fails every comparison, counts as bad too.
    if (LisNombre(defauts, kCleTaux, taux) && !(taux >= 0.0 && std::isfinite(taux)))
        MetsTaux(defauts, 0.0);
}

double DonneTaux(const IDefautsUtilisateur& defauts) {
    double taux = 0.0;
    return LisNombre(defauts, kCleTaux, taux) && taux >= 0.0 && std::isfinite(taux) ? taux : 0.0;
}

int DonneUnite(const IDefautsUtilisateur& defauts) {
    const sdd::Valeur unite = defauts.DonneObjet(Cle(kCleUnite));
    // The range is tested before the narrowing to int, so a huge stored integer cannot wrap round
    // to a valid unit.
    return unite.EstEntier() && unite.DonneEntier() >= 0 && unite.DonneEntier() < kNombreUnites
               ? static_cast<int>(unite.DonneEntier())
               : kUniteParDefaut;
}

UniChaine DonneDevise(const IDefautsUtilisateur& defauts) {
    const sdd::Valeur devise = defauts.DonneObjet(Cle(kCleDevise));
    return devise.EstChaine() && EstDeviseConnue(devise.DonneChaine()) ? devise.DonneChaine()
                                                                       : UniChaine::DepuisUTF8("€");
}

// The bound is checked before the cast because converting a double beyond float's range is
// undefined. NaN and infinity fail the comparisons and give 0.
void MetsTaux(IDefautsUtilisateur& defauts, double taux) {
    // Past the single-precision range a rate is no rate.
    const float stocke = taux >= 0.0 && taux <= static_cast<double>(std::numeric_limits<float>::max())
                             ? static_cast<float>(taux)
                             : 0.0f;
    defauts.MetsObjet(Cle(kCleTaux), sdd::Valeur(static_cast<double>(stocke)));
}

void MetsUnite(IDefautsUtilisateur& defauts, int unite) {
    defauts.MetsObjet(Cle(kCleUnite), sdd::Valeur(unite));
}

void MetsDevise(IDefautsUtilisateur& defauts, const UniChaine& devise) {
    defauts.MetsObjet(Cle(kCleDevise), sdd::Valeur(devise));
}

// The case numbers are the values stored under kCleUnite. A new unit needs a case here and a
// larger kNombreUnites, or DonneUnite refuses it.
double DonneCompte(int unite, const sStatsContenu& contenu) {
    switch (unite) {
    case 0:
        return contenu.nbCarac;
    case 1:
        return contenu.nbCarSansEsp;
    case 2:
        return contenu.nbMots;
    case 3:
        return contenu.nbPhrases;
    case 4:
        return contenu.nbParags;
    default:
        return 0.0;
    }
}

double CalculeTotal(double taux, int unite, const sStatsContenu& contenu) {
    // A rate of 0.5 with unit 2 and 1200 words gives 600.
    return taux * DonneCompte(unite, contenu);
}

} // namespace calcul_cout
