#pragma once

// EtatGuides: one step of navigation in the guides, an article or a search hit, as the history keeps
// it. Its word is the article's title and its work the title of the guide that holds it, so that the
// history menus name both. Saved: the search text and the article; a state read back has no hit and
// shows its article.

#include "fondation/EtatAbstrait.h"
#include "lexivor/IdArticle.h"
#include "lexivor/RechercheGuidesPropositions.h"

#include <memory>

class EtatGuides : public EtatAbstrait {
public:
    EtatGuides() = default;
    EtatGuides(const EtatGuides& autre);
    // The base's fields as the base copies them, the search text, the article and the scroll offset;
    // the hit is shared.
    EtatGuides& operator=(const EtatGuides& autre);

    // Equivalent only with a hit: two states of the same hit rule, or a hit state and an article state
    // of the same article. So each visit of an article stays an entry of its own.
    bool EstEquivalent(const EtatAbstrait& autre) const override;
    void Sauvegarde(boost::property_tree::ptree& arbre) const override;
    void Charge(const boost::property_tree::ptree& arbre) override;

    const UniChaine& DonneChaineRecherchee() const { return maChaineRecherchee; }
    void MetsChaineRecherchee(const UniChaine& chaine) { maChaineRecherchee = chaine; }
    IdArticle DonneIdArticle() const { return monIdArticle; }
    void MetsIdArticle(IdArticle article) { monIdArticle = article; }
    const std::shared_ptr<RechercheGuidesPropositions::Resultat>& DonneResultat() const { return monResultat; }
    void MetsResultat(std::shared_ptr<RechercheGuidesPropositions::Resultat> resultat) {
        monResultat = std::move(resultat);
    }
    double DonneDefilementVertical() const { return monDefilementVertical; }
    void MetsDefilementVertical(double defilement) { monDefilementVertical = defilement; }

private:
    UniChaine maChaineRecherchee;
    IdArticle monIdArticle;
    std::shared_ptr<RechercheGuidesPropositions::Resultat> monResultat;
    double monDefilementVertical = 0;
};
