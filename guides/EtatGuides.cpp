/*
 * Copies, compares, saves and restores one step of the guides' history. Each operation handles the
 * fields of this class and leaves the rest to EtatAbstrait. Sauvegarde() and Charge() must use the
 * same keys, or the search text and the article are lost between them.
 */
#include "guides/EtatGuides.h"

#include <boost/property_tree/ptree.hpp>

EtatGuides::EtatGuides(const EtatGuides& autre)
    : EtatAbstrait(autre), maChaineRecherchee(autre.maChaineRecherchee), monIdArticle(autre.monIdArticle),
      monResultat(autre.monResultat), monDefilementVertical(autre.monDefilementVertical) {}

EtatGuides& EtatGuides::operator=(const EtatGuides& autre) {
    if (this == &autre)
        return *this;
    EtatAbstrait::operator=(autre);
    maChaineRecherchee = autre.maChaineRecherchee;
    monIdArticle = autre.monIdArticle;
    monDefilementVertical = autre.monDefilementVertical;
    monResultat = autre.monResultat;
    return *this;
}

bool EtatGuides::EstEquivalent(const EtatAbstrait& autre) const {
    const auto* etat = dynamic_cast<const EtatGuides*>(&autre);
    if (!etat || !EstEquivalentDeBase(autre) || !monResultat)
        return false;
    // With a hit on both sides the rules alone decide; the articles are not compared.
    if (etat->monResultat)
        return monResultat->DonneRegle() == etat->monResultat->DonneRegle();
    // Here only this state has a hit, so the article ids stored in the two states decide, by
    // language and number.
    return monIdArticle.DonneLangue() == etat->monIdArticle.DonneLangue() &&
           monIdArticle.DonneNumero() == etat->monIdArticle.DonneNumero();
}

void EtatGuides::Sauvegarde(boost::property_tree::ptree& arbre) const {
    arbre.put("EtatGuides.chaineRecherchee", maChaineRecherchee.EnUTF8());
    arbre.put("EtatGuides.IdArticle", monIdArticle.Serialise().EnUTF8());
    EtatAbstrait::Sauvegarde(arbre);
}

void EtatGuides::Charge(const boost::property_tree::ptree& arbre) {
    // The hit and the scroll offset are not read: a state just made keeps null and 0.
    maChaineRecherchee = LisChaineEtat(arbre, "EtatGuides.chaineRecherchee");
    monIdArticle = IdArticle::Deserialise(LisChaineEtat(arbre, "EtatGuides.IdArticle"));
    EtatAbstrait::Charge(arbre);
}
