#pragma once

// EtatCombinatoire: the navigation state of the co-occurrences page: the entry shown, the filter
// (search string, degree and value masks) and what the page view fills (its outline and disclosure).

#include "fondation/EtatAbstrait.h"
#include "fondation/EtatDOutlineView.h"

#include <cstdint>

class EtatCombinatoire : public EtatAbstrait {
public:
    // "EtatCombinatoire.NoCombi", ".ChaineRecherche", ".DegreRecherche", ".ValeurRecherche",
    // ".EtatDevoileur" and the outline's keys, then the base.
    void Sauvegarde(boost::property_tree::ptree& arbre) const override;
    // A missing key, or one that is no number, reads as 0 (empty for the search string).
    void Charge(const boost::property_tree::ptree& arbre) override;

    std::int32_t DonneNoCombi() const { return monNoCombi; }
    void MetsNoCombi(std::int32_t numero) { monNoCombi = numero; }
    const UniChaine& DonneChaineRecherche() const { return maChaineRecherche; }
    void MetsChaineRecherche(const UniChaine& chaine) { maChaineRecherche = chaine; }
    std::int32_t DonneDegreRecherche() const { return monDegre; }
    void MetsDegreRecherche(std::int32_t degre) { monDegre = degre; }
    std::int32_t DonneValeurRecherche() const { return maValeur; }
    void MetsValeurRecherche(std::int32_t valeur) { maValeur = valeur; }
    EtatDOutlineView& DonneEtatOutline() { return monEtatOutline; }
    const EtatDOutlineView& DonneEtatOutline() const { return monEtatOutline; }
    std::int32_t DonneEtatDevoileur() const { return monEtatDevoileur; }
    void MetsEtatDevoileur(std::int32_t etat) { monEtatDevoileur = etat; }

private:
    std::int32_t monNoCombi = 0;
    UniChaine maChaineRecherche;
    std::int32_t monDegre = 0;
    std::int32_t maValeur = 0;
    EtatDOutlineView monEtatOutline;
    std::int32_t monEtatDevoileur = 0;
};
