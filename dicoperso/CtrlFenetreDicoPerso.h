#pragma once

// CtrlFenetreDicoPerso: the logic of the personal-dictionaries window, between the engine
// (CtrlDicoPerso) and the window's abstract views. It owns the entries of the list of dictionaries
// (in two sections: glossaries, then "Mes dictionnaires"), the word rows it hands to the list of
// words, and the selections. Plain C++; main thread only.

#include "application/AfficheurAlertes.h"
#include "dicoperso/ItemsDicoPerso.h"
#include "dicoperso/PanneauEditionAbs.h"
#include "dicoperso/VuesListesDicoPerso.h"
#include "fondrel/Alertes.h"

#include <map>
#include <memory>
#include <vector>

class FenDicoPersoAbs;
class CtrlFenetreDicoPerso;

// The answer of the invalid-modifications question that goes on without the modifications.
inline constexpr unsigned kBoutonReponseSansModifications = 0x4000;

// The state before a step that may be refused (leaving a modified word), and the answer to the
// invalid-modifications question: go on without the modifications, or back to the word.
class ReceveurRetireMotCourant : public ReceveurReponseAlerte {
public:
    explicit ReceveurRetireMotCourant(CtrlFenetreDicoPerso& ctrl) : monCtrl(&ctrl) {}
    void MemoriseEtat();
    void RecoisReponse(unsigned reponse) override;

    std::vector<ItemMot> mesRangees;
    std::vector<int> maSelectionDicos;
    std::shared_ptr<CtrlDicoPerso::MotModifiableDicoPerso> monMot;
    bool monEnReponse = false;
    bool monCreationMot = false;
    bool monFermerApres = false;
    bool monQuestionAffichee = false;

private:
    CtrlFenetreDicoPerso* monCtrl;
};

class CtrlFenetreDicoPerso : public CtrlDicoPersoDelegue {
public:
    using Section = std::vector<ItemDicoPerso*>;
    static constexpr int kSectionGlossaires = CtrlDicoPerso::kAttributGlossaire;
    static constexpr int kSectionDicos = 3;

    // Opens the default dictionary on the first use of personal dictionaries (created when the
    // preferences allow adding dictionaries) and becomes the engine's delegate.
    CtrlFenetreDicoPerso(CtrlDicoPerso& moteur, PanneauEditionAbs* panneau, VueListeMotsAbs* listeMots, VueListeDicosAbs* listeDicos,
                         FenDicoPersoAbs* fenetre);
    ~CtrlFenetreDicoPerso() override;
    CtrlFenetreDicoPerso(const CtrlFenetreDicoPerso&) = delete;
    CtrlFenetreDicoPerso& operator=(const CtrlFenetreDicoPerso&) = delete;

    // ---- Lists and selections
    // Once the window is loaded: the sections from the engine, the first usable entry selected.
    void ConstruisListeDicos();
    void MetsSelectionDicos(std::vector<int> identifiants, bool forcer);
    void MetsSelectionMots(const std::vector<const ItemMot*>& rangees);
    // Rows the list of words gave back: discarded, except the "Aucun mot" row.
    void RendsItems(const std::vector<const ItemMot*>& rangees);
    // The first entry of "Mes dictionnaires", else of the glossaries; the invalid identifier if none.
    int SelectionnePremierDico();
    void ActualiseListeMots(bool forcer);

    const std::map<int, Section>& DonneSections() const { return mesSections; }
    const std::vector<int>& DonneSelectionDicos() const { return maSelectionDicos; }
    const std::vector<const ItemMot*>& DonneSelectionMots() const { return maSelectionMots; }
    const ItemMot* DonneRangeeAucunMot() const { return maRangeeAucunMot; }
    const ItemDicoPerso* DonneEntreeAucunDico() const { return monEntreeAucunDico; }

    // ---- Lookups (the placeholder entry when nothing matches); with `actualiser`, every entry
    // follows its files first.
    ItemDicoPerso* TrouveEntree(int identifiant, bool actualiser = false);
    ItemDicoPerso* TrouveEntreePourNumero(unsigned char numero, bool actualiser = false);
    bool NoDicoEstEnLectureSeule(unsigned char numero);
    bool DicoEstEnLectureSeule(int identifiant);

    // ---- Queries on the selection of dictionaries
    bool SelectionInaccessible();
    bool SelectionToutChargee();
    bool SelectionAvecActif();
    bool SelectionAvecInactif();
    bool SelectionAvecGlossaire();
    bool SelectionDicoReel();
    bool SelectionAvecLectureSeule();
    bool EntreeInaccessibleQuelquePart() const;

    // ---- The setting string
    // The loaded dictionaries already written, then the absent records given.
    UniChaine DonneChaineReglage(const std::vector<CtrlDicoPerso::DicoPrefUtilisateur>& absents) const;
    void EcrisReglageDicoPerso(const std::vector<CtrlDicoPerso::DicoPrefUtilisateur>& absents);
    void SauvegardeReglageDicoPerso();

    // ---- Views
    UniChaine DonneTitreSection(const ItemDicoPerso* entree) const;
    // Whether restoring the window shows the list of dictionaries; records the first use.
    bool DoitAfficherListeDicos();
    bool GroupesAttributsSepares() const { return true; }
    // The panel's rich text of the word's messages: each message in bold over its explanation. The
    // engine's texts quote the user's forms, so they are escaped to show as typed.
    static UniChaine DonneTexteMessages(const std::vector<DAlerteInfo>& messages);

    // ---- Window events
    void FenetreVaFermer();
    void FenetreQuittePrincipale();
    void FenetreDevientCle();

    // Whether the window may close: the current word is validated, quietly while the application
    // quits; a refused word asks first (the window then stays open until the answer).
    bool PeutFermerFenetre();
    // The shell quits: set before it asks the window to close.
    void MetsQuitteEnCours(bool quitte) { monQuitteEnCours = quitte; }

    // ---- The current word
    const std::shared_ptr<CtrlDicoPerso::MotModifiableDicoPerso>& DonneMotCourant() const { return monMotCourant; }
    bool MotCourantEstParDefaut() const { return monMotCourant == monMotParDefaut; }
    void MetsMotCourant(const CtrlDicoPerso::MotModifiableDicoPerso& mot);
    void RetablisMotParDefaut() { monMotCourant = monMotParDefaut; }
    // The panel's edit of the current word (a modified copy of it).
    void ModifieMotCourant(const CtrlDicoPerso::MotModifiableDicoPerso& mot, bool flexionsChangees);
    // Whether the current word may be left: a modified one is saved; a refused one asks (unless quiet).
    bool ValideMotCourant(bool silencieux);
    void AnnuleMotCourant(const std::shared_ptr<CtrlDicoPerso::MotModifiableDicoPerso>& mot);
    std::vector<DAlerteInfo> DonneMessagesMotCourant(bool memeMot);
    const DAlerteInfo& DonneAlerteEnAttente() const { return monAlerteEnAttente; }
    void ActualisePanneauEdition();
    ReceveurRetireMotCourant& DonneReceveurRetireMotCourant() { return *monReceveurRetire; }
    FenDicoPersoAbs* DonneFenetre() const { return maFenetre; }
    VueListeMotsAbs* DonneListeMots() const { return maListeMots; }
    VueListeDicosAbs* DonneListeDicos() const { return maListeDicos; }
    // Runs `action` with the updating-views mark set, its previous value restored afterwards.
    template <class F> void EnMiseAJourVues(F action) {
        const bool avant = monMiseAJourVues;
        monMiseAJourVues = true;
        action();
        monMiseAJourVues = avant;
    }

    // ---- Engine delegate
    void ListeMotsAChangay(const std::vector<MotDicoPerso>& mots) override;
    void DicoAChangay(unsigned char numero) override;

    int DonneFiltreLangue() const { return monFiltreLangue; }
    void MetsFiltreLangue(int filtre) { monFiltreLangue = filtre; }

private:
    void ActualiseActions();
    void VideSections();
    // The corrected texts follow what the engine changed.
    void SignaleChangementAuxCorrecteurs();

    CtrlDicoPerso* monMoteur;
    FenDicoPersoAbs* maFenetre;
    PanneauEditionAbs* monPanneau;
    DAlerteInfo monAlerteEnAttente;
    std::unique_ptr<ReceveurRetireMotCourant> monReceveurRetire;
    bool monQuitteEnCours = false;
    VueListeDicosAbs* maListeDicos;
    std::vector<int> maSelectionDicos;
    VueListeMotsAbs* maListeMots;
    int monFiltreLangue = 3;
    std::shared_ptr<CtrlDicoPerso::MotModifiableDicoPerso> monMotParDefaut;
    std::shared_ptr<CtrlDicoPerso::MotModifiableDicoPerso> monMotCourant;
    std::map<int, Section> mesSections;
    ItemDicoPerso* monEntreeAucunDico = nullptr;
    ItemMot* maRangeeAucunMot = nullptr;
    std::vector<const ItemMot*> maSelectionMots;
    bool monMiseAJourVues = false;
    bool monActualiserALActivation = false;
};
