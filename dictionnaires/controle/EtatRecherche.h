#pragma once

// State of the advanced-search page (dictionary type 16): the criteria searched and the page's two
// option tables. Never the library's last state: a search is shown again from the history or a
// request, not at start-up.
//
// Saved, when there are criteria, as three lists under "EtatRecherche.*", each joined with "|" and
// its elements' own "|" and "\" escaped with "\" (UniChaine::Joindre), so that any option key or
// value reads back; request options are unsigned 64-bit decimals. A list that does not read leaves
// its table as it was and keeps the reason (DonneErreurLecture).

#include "fondation/EtatOuvrageHTML.h"
#include "fondrel/TableTriee.h"
#include "lexivor/CritereRechercheAvancee.h"

#include <cstdint>

// Two option tables with the same keys and values in the same order.
template <class Table> bool TablesEgales(const Table& a, const Table& b) {
    if (a.Taille() != b.Taille())
        return false;
    typename Table::IterateurConst ia(a);
    typename Table::IterateurConst ib(b);
    while (ia.Prochain() && ib.Prochain()) {
        if (!(ia.Clef() == ib.Clef()) || !(ia.Valeur() == ib.Valeur()))
            return false;
    }
    return true;
}

class EtatRecherche : public EtatOuvrageHTML {
public:
    static constexpr std::uint32_t kTypeDictionnaire = 16;
    using OptionsAffichage = CritereRechercheAvancee::OptionsAffichage;
    using OptionsRequete = CritereRechercheAvancee::OptionsRequete;

    EtatRecherche();
    // The criteria are copied, never shared.
    EtatRecherche(const EtatRecherche& autre);
    ~EtatRecherche() override;

    bool EstEphemere() const override { return true; }
    bool EstEquivalent(const EtatAbstrait& autre) const override;
    void Sauvegarde(boost::property_tree::ptree& arbre) const override;
    void Charge(const boost::property_tree::ptree& arbre) override;

    // A copy of the criteria becomes the request (null: none).
    void MetsRequete(const CritereRechercheAvancee::Pointeur& requete);
    const CritereRechercheAvancee::Pointeur& DonneRequete() const { return maRequete; }
    OptionsAffichage& DonneOptionsAffichage() { return mesOptionsAffichage; }
    const OptionsAffichage& DonneOptionsAffichage() const { return mesOptionsAffichage; }
    OptionsRequete& DonneOptionsRequete() { return mesOptionsRequete; }
    const OptionsRequete& DonneOptionsRequete() const { return mesOptionsRequete; }
    // Why the last Charge left a part unread; empty when everything read.
    const UniChaine& DonneErreurLecture() const { return monErreurLecture; }

private:
    OptionsAffichage mesOptionsAffichage;
    OptionsRequete mesOptionsRequete;
    CritereRechercheAvancee::Pointeur maRequete;
    UniChaine monErreurLecture;
};
