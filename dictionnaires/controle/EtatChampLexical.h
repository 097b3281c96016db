#pragma once

// EtatChampLexical: the navigation state of the lexical-field page: the cloud's layout (maximised,
// sense, category filter), the outline's filter (text, degree and value), the place of the page in its
// cloud-navigation history, the word the cloud came from, and what the page view fills (its outline
// and disclosure button).
//
// The copy clones the word of origin and starts the outline state empty: a history entry keeps the
// page's filters, not the rows the view had open.

#include "fondation/EtatAbstrait.h"
#include "fondation/EtatDOutlineView.h"

#include <cstdint>
#include <memory>

class EtatChampLexical : public EtatAbstrait {
public:
    EtatChampLexical();
    EtatChampLexical(const EtatChampLexical& autre);
    ~EtatChampLexical() override;

    // "EtatChampLexical.NuageMaximisay", ".IndexSelectionSens", ".ChaineRecherche", ".DegreRecherche",
    // ".ValeurRecherche", ".IdentificateurHistoriqueNavigationNuage", ".IndexHistoriqueNavigationNuage",
    // ".IndexFiltreCategorie", ".EtatDevoileur", then the outline's keys, then the base.
    void Sauvegarde(boost::property_tree::ptree& arbre) const override;
    // A missing key, or one that does not read, gives false, 0 or the empty text.
    void Charge(const boost::property_tree::ptree& arbre) override;

    bool monNuageMaximisay = false;
    std::int32_t monIndexSelectionSens = 0;
    UniChaine maChaineRecherche;
    std::int32_t maValeurRecherche = 0;
    std::int32_t monDegreRecherche = 0;
    std::uint32_t monIdentificateurHistoriqueNavigationNuage = 0;
    std::uint32_t monIndexHistoriqueNavigationNuage = 0;
    std::uint32_t monIndexFiltreCategorie = 0;
    EtatDOutlineView monEtatOutline;
    std::int32_t monEtatDevoileur = 0;

    // The word the cloud navigation came from; null when none.
    const InterfaceAnalex_MotResultat* DonneMotOrigine() const { return monMotOrigine.get(); }
    void MetsMotOrigine(std::unique_ptr<InterfaceAnalex_MotResultat> mot);

private:
    std::unique_ptr<InterfaceAnalex_MotResultat> monMotOrigine;
};
