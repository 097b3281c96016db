#pragma once

// CtrlChampLexical: the lexical-field page (type 14, work 6): the words of the current word's lexical
// field, by sense and by category, each with a strength (ResultatsChLex.h), shown by the page view as
// an outline and as a word cloud. A word clicked in the cloud opens its own lexical field; those moves
// make the cloud-navigation history of the search, one history per search (LanceRecherche draws its
// identifier), kept for the whole process in one table, the 30 most recently used, saved in the
// settings record "bibliotheque".
//
// Settings (untrusted text: anything malformed loads as no history):
//   "ordreHistoriquesNavigationNuageChLex"  the histories' identifiers, most recently used first,
//                                           unsigned decimal, joined by "|"
//   "historiquesNavigationNuage"            one text per history: the identifier (signed decimal of
//                                           the 32-bit value), ":", the XML of its states joined by "|"
// A "|" inside a state's XML is written as the character reference "&#124;", which the XML reader
// turns back into "|"; a history text is cut at its first ":" only. Texts saved before, in ascending
// order or with raw "|" in no state, still load.
//
// Main thread only; the mutex guards the results while the destructor deletes them. The history
// table is the process's, on that thread too.

#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "fondrel/Fils.h"
#include "fondrel/UniChaineFormatee.h"
#include "lexivor/ResultatsChLex.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class EtatChampLexical;
class Prefs;

class CtrlChampLexical : public CtrlDictionnaires {
public:
    using Entree = EntreeChLex;
    using Categorie = CategorieChLex;
    // The limit of the histories kept.
    static constexpr std::size_t kMaxHistoriques = 30;
    // Kinds of CompareMots and its descending order.
    static constexpr int kCompareMot = 0;
    static constexpr int kCompareCategorie = 1;
    static constexpr int kCompareForce = 3;
    static constexpr int kOrdreDescendant = 2;

    // `definitions`: the secondary definitions page the co-occurrences page shares (not owned; may be
    // null). Loads the saved histories.
    CtrlChampLexical(IFenOuvrages* fenetre, CtrlDictionnaires* definitions);
    ~CtrlChampLexical() override;

    UniChaine DonneNomOuvrage(int nombre) override;
    UniChaine DonneTitre(const UniChaine& mot, int forme) override;
    int DonneTypeDictionnaire() override { return kTypeChampLexical; }
    bool Rafraichis() override;
    void LanceRecherche() override;
    void MetsMotResultat(const R* motResultat, const UniChaine& texte) override;
    void MetsSelection(const R* selection, const UniChaine& texte) override;
    R* DonneMotSelectionnay() override { return const_cast<R*>(monMotSelectionnay); }
    EtatAbstrait* CreeEtat() override;
    void RetablisEtat(const EtatAbstrait* etat) override;
    // "maximised|sense|filter text|value|degree" into an EtatChampLexical; any other shape changes
    // nothing.
    void DeserialiseOptionsEtat(EtatAbstrait* etat, const UniChaine& texte) override;
    bool TraiteLien(const UniChaine& lien) override;

    // ---- What the page view asks
    const ResultatsChLex* DonneResultats() const { return mesResultats.get(); }
    float DonneForceMax() const { return maForceMax; }
    // Empty without results.
    UniChaine DonneXMLNuage(int largeur, int hauteur, double multiplicateur);
    // The entry's texts, and its strength divided by the maximum strength (0 when that is 0).
    void DonneAttributsMot(const Entree& entree, UniChaine& mot, UniChaine& categorie, float& force) const;
    // The entry's word (the current word for null) in the case of the current word.
    void DonneTexteSelection(const Entree* entree, UniChaine& texte);
    UniChaineFormatee DonneTitreSens(const SensChLex& sens) const { return sens.DonneLibelle(); }
    UniChaine DonneNomCategorie(const Categorie& categorie) const { return categorie.DonneNom(); }
    int DonneDegre(const Entree& entree) const { return static_cast<int>(entree.DonneDegre()); }
    int DonneValeur(const Entree& entree) const { return static_cast<int>(entree.DonneValeur()); }
    // Kind 0 by word, 1 by category, 3 by strength, others 0; order 2 negates.
    static int CompareMots(const Entree& a, const Entree& b, int genre, int ordre);
    // "Toutes les catégories", then the categories of the selected sense.
    std::vector<UniChaine> DonneCategoriesFiltre() const;
    std::vector<UniChaine> DonneSensFiltre() const;

    // ---- Cloud-navigation history
    // The word of each entry of the current history that has one, in order.
    std::vector<std::unique_ptr<R>> DonneMotsHistorique();
    // The current history becomes the most recently used; beyond 30, the least recently used go.
    void MetsHistoriqueEnTete();
    // Shows the history's entry of that index (an index into DonneMotsHistorique's list).
    void AfficheEtatHistorique(unsigned index);
    // Every history is deleted and both settings are emptied (the application's settings, or those
    // given).
    static void EffaceHistoriquesNuage();
    static void EffaceHistoriquesNuage(Prefs* prefs);
    // Reads the histories again from the settings (the analyser resolves the states' words).
    void ChargeHistoriquesNuage();
    void EnregistreHistoriquesNuage();
    // What the table holds, for the tests and the bench.
    static std::vector<std::uint32_t> DonneOrdreHistoriques();
    static std::size_t DonneNbEtatsHistorique(std::uint32_t identificateur);
    static bool ContientHistorique(std::uint32_t identificateur);
    // The two settings' texts from the table, and the table from them (untrusted: what does not
    // read gives no history or no state). `analyseur` resolves the words; may be null.
    static void EcrisHistoriques(UniChaine& ordre, std::vector<UniChaine>& historiques);
    static void LisHistoriques(const UniChaine& ordre, const std::vector<UniChaine>& historiques,
                               const InterfaceAnalex* analyseur);

    // ---- Fields the page reads and writes
    bool monNuageMaximisay = false;
    int monIndexSelectionSens = 0;
    std::uint32_t monIdentificateurHistoriqueNavigationNuage = 0;
    unsigned monIndexFiltreCategorie = 0;
    UniChaine maChaineRecherche;
    unsigned monDegreRecherche = 0;
    unsigned maValeurRecherche = 0;
    unsigned monIndexHistoriqueNavigationNuage = 0;

private:
    // The states of the current history that have a word, in order (not owned).
    std::vector<EtatChampLexical*> DonneEtatsAvecMot();
    // A copy of a fresh CreeEtat state, of type 14, with the given words and places.
    EtatChampLexical* CreeEtatHistorique(std::unique_ptr<R> mot, std::unique_ptr<R> origine, unsigned index,
                                         unsigned categorie, int sens);

    sdd::DMutex monMutex{sdd::DMutex::kNonRecursif};
    std::unique_ptr<ResultatsChLex> mesResultats;
    float maForceMax = 0;
    const R* monMotSelectionnay = nullptr;
};
