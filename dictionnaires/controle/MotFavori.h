#pragma once

// MotFavori: a favourite lookup of the dictionaries: the request to run again, the name of the work
// it was shown in and the language of the window when it was added.
//
// Text form (Serialise): the request's text form, the work name and the language in decimal, joined
// by "|" with escaping (UniChaine::Joindre), so that the request's own "|" come back whole. Deserialise
// also reads the older forms: two elements (no language: French), and six or more (word, category,
// entry number, work-type position, work name, criteria text, …, from eight on the criteria's
// language); any other count gives no favourite.

#include "dictionnaires/controle/IFavori.h"
#include "dictionnaires/controle/RequeteDictionnaireImpl.h"
#include "fondrel/UniChaine.h"

#include <memory>

class InterfaceAnalex;
class InterfaceAnalex_MotResultat;

class MotFavori : public IFavori {
public:
    MotFavori(const RequeteDictionnaireImpl& requete, const UniChaine& nomOuvrage, int langue);
    MotFavori(const MotFavori& autre);
    ~MotFavori() override;

    bool EstEgal(const std::shared_ptr<IFavori>& autre) const override;
    bool operator==(const MotFavori& autre) const { return maRequete == autre.maRequete; }
    std::shared_ptr<IFavori> Clone() const override;
    // 0 the request's title, 1 its category, 2 the work name.
    UniChaine DonneTexteColonne(int colonne) const override;
    // The text of the favourites menu: the displayed title; for a plain search, with its category and
    // its work name.
    UniChaine DonneTitreMenu() const;

    const RequeteDictionnaireImpl& DonneRequete() const { return maRequete; }
    const UniChaine& DonneNomOuvrage() const { return monNomOuvrage; }
    int DonneLangue() const { return maLangue; }

    UniChaine Serialise() const;
    // Empty for a text that gives no favourite. `analyseur` finds the words of the older forms again
    // (null: the analyser the requests share).
    static std::shared_ptr<IFavori> Deserialise(const UniChaine& texte, const InterfaceAnalex* analyseur);
    // The word result of an entry number (with its word when there is one), else of the word with its
    // category as favourites kept it; null when none is found.
    static std::unique_ptr<InterfaceAnalex_MotResultat> RetrouveMotResultat(int numero, const UniChaine& mot,
                                                                            const UniChaine& categorie,
                                                                            const InterfaceAnalex* analyseur);

private:
    RequeteDictionnaireImpl maRequete;
    UniChaine monNomOuvrage;
    int maLangue;
};
