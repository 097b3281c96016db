#pragma once

// CtrlCombinatoire: the co-occurrences page (type 5, work 5): the words that commonly occur with the
// current word, grouped by sense and category, each with a strength. It keeps the analyser's
// ResultatsCombis for the page view, which builds its outline from them, and gives the view each
// row's texts, relative strength, bits, sort order and filter test. Two side panels, definitions
// pages of types 1 and 4, show the definitions or the phrases of the picked co-occurrence; they are
// reached through IPanneauDefinitions, and a panel that is none is left alone. Its state is
// EtatCombinatoire.
//
// Main thread only; the mutex guards the results while the destructor deletes them.

#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "fondation/FiltreCombi.h"
#include "fondrel/Fils.h"
#include "fondrel/UniChaineFormatee.h"
#include "lexivor/ResultatsCombis.h"

#include <memory>

class IPanneauDefinitions;

class CtrlCombinatoire : public CtrlDictionnaires {
public:
    using Entree = ResultatsCombis::Entree;
    // Sortable columns of the outline, and the orders.
    static constexpr int kColonnePremiere = 2; // sort key "Premiere": the text
    static constexpr int kColonneForce = 3;    // sort key "Force"
    static constexpr int kOrdreAscendant = 1;
    static constexpr int kOrdreDescendant = 2;

    // `definitions` (type 1) is also the inherited side panel; neither is owned.
    CtrlCombinatoire(IFenOuvrages* fenetre, CtrlDictionnaires* definitions, CtrlDictionnaires* phrases);
    ~CtrlCombinatoire() override;

    UniChaine DonneNomOuvrage(int nombre) override;
    UniChaine DonneTitre(const UniChaine& mot, int forme) override;
    int DonneTypeDictionnaire() override { return kTypeCombinatoire; }
    bool Rafraichis() override;
    void LanceRecherche() override;
    void MetsMotResultat(const R* motResultat, const UniChaine& texte) override;
    void ReinitialiseFiltre() override;
    bool EstCtrlDefinitions(const CtrlDictionnaires* autre) override;
    void MetsLangue(eLangue langue) override;
    EtatAbstrait* CreeEtat() override;
    void RetablisEtat(const EtatAbstrait* etat) override;
    // "search|degree|value" into an EtatCombinatoire; a text of another shape changes nothing.
    void DeserialiseOptionsEtat(EtatAbstrait* etat, const UniChaine& texte) override;

    // ---- What the page view asks
    const ResultatsCombis* DonneResultats() const { return mesResultats.get(); }
    float DonneEchelleForce() const { return monEchelle; }
    UniChaineFormatee DonneTitreCombi(const ResultatsCombis::Groupe& groupe) const;
    UniChaine DonneTitreGroupeCombi(const ResultatsCombis::SousGroupe& sousGroupe) const;
    // The entry's degree bits (row key "Degre") and value bits (row key "Valeur").
    unsigned DonneEtatCombi(const Entree& entree) const { return entree.DonneDegre(); }
    unsigned DonneDegreCombi(const Entree& entree) const { return entree.DonneValeur(); }
    // The entry's text, and its strength relative to the strongest (1), 0 when all are 0.
    void DonneForceCombi(const Entree& entree, UniChaine& texte, float& force) const;
    // The entry's text (the word's without one) in the case of the word.
    void DonneChaineSelection(const Entree* entree, UniChaine& texte);
    // The sentences holding the word and the entry's companion; the text is empty when there are none.
    void DonneExemplesCombi(const Entree& entree, UniChaine& texte, UniChaine& titre);
    UniChaine DonneTexteCombi(const Entree* entree) const;
    // The entry's word, none when it is the page's word (not to be deleted).
    const R* DonneMotResultatCombi(const Entree* entree);
    // The entry's word resolved by the analyser; `phrase` its flag. None without an entry or a word.
    const R* ResousMotCombi(const Entree* entree, bool& phrase);
    // The right side of the page for a picked entry: the phrases that hold it, else its definitions.
    // Without a word for the entry, the outputs are left as they were.
    void AffichePanneauDroite(const Entree* entree, UniChaine& xml, UniChaine& titre);
    // Negative, zero or positive; ties of the strength column in ascending text order.
    static int CompareCombis(CtrlCombinatoire& ctrl, const Entree& a, const Entree& b, int colonne,
                             int ordre);
    // The page's filter, and whether a row passes it.
    FiltreCombi DonneFiltre() const { return {maChaineRecherche, monDegre, maValeur}; }
    bool CorrespondAuFiltreDeLaPage(const Entree& entree) const;

    void MetsChaineRecherche(const UniChaine& chaine) { maChaineRecherche = chaine; }
    void MetsMasques(unsigned degre, unsigned valeur) {
        monDegre = degre;
        maValeur = valeur;
    }
    const UniChaine& DonneChaineRecherche() const { return maChaineRecherche; }
    unsigned DonneMasqueDegre() const { return monDegre; }
    unsigned DonneMasqueValeur() const { return maValeur; }
    std::int32_t DonneNoCombi() const { return monNoCombi; }
    void MetsNoCombi(std::int32_t numero) { monNoCombi = numero; }

private:
    // The side panels as definitions pages; null for a panel that is none.
    IPanneauDefinitions* Panneau(CtrlDictionnaires* ctrl) const;
    // Step 2 and its kin: the phrases panel's XML and title when it shows entries.
    bool PrendsPhrases(UniChaine& xml, UniChaine& titre);
    const R& DonneMotOuVide() const;

    sdd::DMutex monMutex{sdd::DMutex::kNonRecursif};
    std::unique_ptr<ResultatsCombis> mesResultats;
    CtrlDictionnaires* monPanneauDefinitions;
    CtrlDictionnaires* monPanneauPhrases;
    float monEchelle = 0;
    std::unique_ptr<R> monMotResolu;
    UniChaine maChaineRecherche;
    unsigned monDegre = 0;
    unsigned maValeur = 0;
    std::int32_t monNoCombi = 0;
};
