#pragma once

// CtrlRecherche: the advanced-search page (type 16). It holds the current criteria and the page's two
// option tables, runs the search on its own serial queue through the executor, keeps the results and
// their page text, and lays out further result pages (paging, sort, display options) on a second
// serial queue, only the newest of a burst of page links being computed. The page view learns of its
// progress through its observer.
//
// Threads: the controller lives on the main thread. Every block works on copies of the criteria and
// tables made when it is queued; results and the pending page tokens change only under the mutex.
// Blocks hold a weak handle, never the controller itself: what reaches the main queue after the
// controller is gone does nothing, and the destructor stops and waits for every block of its own,
// those of the shared queue too.

#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "fondrel/FileOperations.h"
#include "fondrel/Fils.h"
#include "lexivor/CtrlRechercheAvancee.h"
#include "lexivor/ResultatsRechercheAvancee.h"

#include <atomic>
#include <memory>
#include <vector>

class CtrlRecherche;

// The page view's side: owned by the controller, deleted through the virtual destructor.
class CtrlRechercheObserver {
public:
    // The result count changed (a search or a page done, an identical state restored, the empty page).
    virtual void CardinalitayAChange(CtrlRecherche* ctrl) = 0;
    virtual void NouvelleRechercheEnCours(CtrlRecherche* ctrl) = 0;
    virtual void CriteresAChange(CtrlRecherche* ctrl) = 0;
    virtual ~CtrlRechercheObserver() = default;
};

class CtrlRecherche : public CtrlDictionnaires {
public:
    using OptionsAffichage = CritereRechercheAvancee::OptionsAffichage;
    using OptionsRequete = CritereRechercheAvancee::OptionsRequete;
    static constexpr const char* kNomFileCalcul = "com.tolvane.calculRechercheAvancee";
    static constexpr const char* kNomFilePage = "com.tolvane.calculRAAffichagePage";
    // A display option of the results page that survives the restoring of a similar search.
    static constexpr long kOptionAffichageConservee = 9991;

    explicit CtrlRecherche(IFenOuvrages* fenetre);
    // Over other word lists (the tests' and the bench's).
    CtrlRecherche(IFenOuvrages* fenetre, std::shared_ptr<CtrlRechercheAvancee> executeur);
    ~CtrlRecherche() override;

    UniChaine DonneNomOuvrage(int nombre) override;
    UniChaine DonneTitre(const UniChaine& mot, int forme) override { return UniChaine(); }
    int DonneGenrePage() override { return 1; }
    bool EstDisponible() override { return false; }
    int DonneGenreNavigation() override { return 1; }
    int DonneTypeDictionnaire() override { return kTypeRecherche; }
    bool Rafraichis() override;
    // The search does not depend on the word: only the page's word result follows it.
    void MetsMotResultat(const R* motResultat, const UniChaine& texte) override;
    const UniChaine& DonneXML() override { return monXML; }
    EtatAbstrait* CreeEtat() override;
    void RetablisEtat(const EtatAbstrait* etat) override;
    void DeserialiseOptionsEtat(EtatAbstrait* etat, const UniChaine& texte) override;
    bool TraiteLien(const UniChaine& lien) override;
    void InterromptRecherche() override { monExecuteur->InterrompreBrusquement(); }

    void MetsRequete(const CritereRechercheAvancee::Pointeur& criteres);
    void MetsObservateur(CtrlRechercheObserver* observateur);
    void RelanceAvecLangue(eLangue langue);
    void InterromptRechercheParUtilisateur();
    void CompleteOptions();
    void LanceCalcul();
    UniChaine DonneFormeAbregee() const;
    void MetsPageVide(bool vide) { monPageVide = vide; }

    // The header of the results.
    static UniChaine DonneEtiquetteResultats(CtrlDictionnaires* page, bool enCours);
    static UniChaine DonneEtiquetteObtenus(CtrlDictionnaires* page, bool enCours, eLangue langue);
    static UniChaine DonneEtiquetteCriteres(int nombre);
    UniChaine DonneEtiquetteFormeAbregee() const;

    const CritereRechercheAvancee::Pointeur& DonneCriteres() const { return mesCriteres; }
    const OptionsAffichage& DonneOptionsAffichage() const { return mesOptionsAffichage; }
    const OptionsRequete& DonneOptionsRequete() const { return mesOptionsRequete; }
    // A copy of the results, taken under the mutex.
    ResultatsRechercheAvancee DonneResultats();
    CtrlRechercheAvancee& DonneExecuteur() { return *monExecuteur; }
    // The tests hold these queues to see what a burst of links computes.
    sdd::FileOperations& DonneFileCalcul() { return *maFileCalcul; }
    sdd::FileOperations& DonneFilePage() { return *maFilePage; }
    std::size_t DonneNbJetonsEnAttente();
    // Until every block of this controller queued so far has run (not from the main queue's blocks).
    void AttendsCalculs();

private:
    // A result page of the current results, for a link's kind and pairs.
    void DemandePage(int type, const lexivor::liens::Paires& paires);
    bool ChangeOptionRequete(const lexivor::liens::Paires& paires);
    void AfficheMot(const UniChaine& lien);

    UniChaine monXML;
    bool monPageVide = true;
    bool monMasquerApercu = false;
    OptionsAffichage mesOptionsAffichage;
    OptionsRequete mesOptionsRequete;
    ResultatsRechercheAvancee mesResultats;
    std::shared_ptr<CtrlRechercheAvancee> monExecuteur;
    CritereRechercheAvancee::Pointeur mesCriteres;
    CritereRechercheAvancee::Pointeur mesCriteresExecutes;
    sdd::DMutex monMutex{sdd::DMutex::kNonRecursif};
    std::unique_ptr<sdd::FileOperations> maFileCalcul;
    std::unique_ptr<sdd::FileOperations> maFilePage;
    // The page requests gated on the shared queue, waited for by the destructor.
    sdd::GroupeOperations mesRequetesPage;
    std::vector<int> mesJetonsAffichage;
    std::atomic<int> monCompteurJetons{0};
    std::unique_ptr<CtrlRechercheObserver> monObservateur;
    // What the blocks hold: empty once the controller is being destroyed.
    std::shared_ptr<CtrlRecherche*> monJetonVie;
};
