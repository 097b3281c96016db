#pragma once

// CtrlFenetreDicoPerso: the logic of the personal-dictionaries window, between the engine
// (CtrlDicoPerso) and the window's abstract views. It owns the entries of the list of dictionaries
// (in two sections: glossaries, then "Mes dictionnaires"), the word rows it hands to the list of
// words, and the selections. Plain C++; main thread only.

#include "application/AfficheurAlertes.h"
#include "application/modules/FenDicoPersoAbs.h"
#include "dicoperso/ItemsDicoPerso.h"
#include "dicoperso/PanneauEditionAbs.h"
#include "dicoperso/VuesListesDicoPerso.h"
#include "fondrel/Alertes.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class FenDicoPersoAbs;
class CtrlFenetreDicoPerso;

// The answer of the invalid-modifications question that goes on without the modifications.
inline constexpr unsigned kBoutonReponseSansModifications = 0x4000;

// A question's answer, with its way back to the controller.
class ReceveurDicoPerso : public ReceveurReponseAlerte {
public:
    explicit ReceveurDicoPerso(CtrlFenetreDicoPerso& ctrl) : monCtrl(&ctrl) {}

protected:
    CtrlFenetreDicoPerso* monCtrl;
};

// The state before a step that may be refused (leaving a modified word), and the answer to the
// invalid-modifications question: go on without the modifications, or back to the word.
class ReceveurRetireMotCourant : public ReceveurDicoPerso {
public:
    using ReceveurDicoPerso::ReceveurDicoPerso;
    void MemoriseEtat();
    void RecoisReponse(unsigned reponse) override;

    std::vector<ItemMot> mesRangees;
    std::vector<int> maSelectionDicos;
    std::shared_ptr<CtrlDicoPerso::MotModifiableDicoPerso> monMot;
    bool monEnReponse = false;
    bool monCreationMot = false;
    bool monFermerApres = false;
    bool monQuestionAffichee = false;
};

// The answers of the questions asked before deleting words, removing dictionaries and duplicating.
class ReceveurSupprimeMotsSelectionnay : public ReceveurDicoPerso {
public:
    using ReceveurDicoPerso::ReceveurDicoPerso;
    void RecoisReponse(unsigned reponse) override;
};

class ReceveurSupprimeDicosSelectionnay : public ReceveurDicoPerso {
public:
    using ReceveurDicoPerso::ReceveurDicoPerso;
    void RecoisReponse(unsigned reponse) override;
};

class ReceveurDupliqueMotsSelectionnay : public ReceveurDicoPerso {
public:
    using ReceveurDicoPerso::ReceveurDicoPerso;
    void RecoisReponse(unsigned reponse) override;

    unsigned char monCible = kValeurIdentificateurDicoPersoInvalide;
    bool monSansQuestion = false;
};

// Answers of the questions (Vitrane's button values).
inline constexpr unsigned kReponseSupprimerMots = 0x80;
inline constexpr unsigned kReponseAnnulerSuppressionMots = 0x200;
inline constexpr unsigned kReponseRetirerDicos = 0x10000;
inline constexpr unsigned kReponseSupprimerDicos = 0x40000;
inline constexpr unsigned kReponseAjouterOriginal = 0x10000;
inline constexpr unsigned kReponseAjouterCopie = 0x40000;

// The controller is itself the receiver of its one question: copy a dictionary file into the
// personal folder, or add it where it lies.
class CtrlFenetreDicoPerso : public CtrlDicoPersoDelegue, public ICtrlFenetreDicoPerso, public ReceveurReponseAlerte {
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
    void MetsSelectionMots(const std::vector<const ItemMot*>& rangeesRecues);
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
    // The entry of a dictionary's identifier string; null when none stands for it.
    ItemDicoPerso* TrouveEntreePourIdentifiant(const UniChaine& identifiant);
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

    // ---- Actions (codes of VuesListesDicoPerso.h)
    // Performs one action; `argument` goes to the visibility test of codes 4 and 5.
    void DispatcheActionDicoPerso(int code, int argument = 0);
    // The enabled states, after every selection change and when a menu opens.
    void ActualiseActions();
    void ActualiseActionDupliquer();
    void ActualiseActionExporter();
    void ActualiseActionSupprimer();
    static UniChaine DonneTitreAction(int code, bool court);
    static UniChaine DonneInfobulleAction(int code, bool listeAffichee);
    // An engine refusal is reported; the list then shows what the engine holds.
    void SupprimeMotsSelectionnes();
    // Inaccessible and read-only dictionaries are only taken out of the list, never deleted.
    void RetireDicosSelectionnes(bool detruireFichiers);
    // Into `cible`; the invalid number copies within the words' dictionary and lists the copies. An
    // engine refusal is reported. Gives the words copied (dictionary, identifier).
    std::vector<std::pair<unsigned char, unsigned>> DupliqueMotsSelectionnes(unsigned char cible);
    // Rows dropped on an entry: a copy asks the identical-words question, a move does not; a move
    // deletes only the words whose copy was made.
    void DeposeMotsSurDico(bool copier, const ItemDicoPerso* entree);
    void MetsActivationSelection(bool actif);
    void AfficheDicoDansFinder(const UniChemin& chemin);
    // After the window's key equivalent.
    void ActualiseApresRaccourci(bool) { ActualisePanneauEdition(); }

    // ---- Dictionary files
    // A file chosen or dropped: asks whether to copy it into the personal folder when it lies
    // elsewhere; files arriving while the question is on screen wait their turn.
    void AjouteDicoExistant(const UniChemin& chemin);
    // The answer to that question (0x10000 the original, 0x40000 a copy, 2 cancel).
    void RecoisReponse(unsigned reponse) override;
    // Opens or creates the dictionary at the pending path (copied first when `copier`), listed as a
    // new entry or, after a rename, as `entree`. False after the alert of a failure.
    bool AjouteDico(bool copier, ItemDicoPerso* entree);
    // After the name of an entry was edited: renames its files (never over another file) and opens
    // the dictionary again; then the entry follows its dictionary.
    void AppliqueModificationsDico(ItemDicoPerso* entree);
    void ImporteDansDico(const UniChemin& chemin);
    void ExporteDico(const UniChemin& chemin);
    const UniChemin& DonneCheminEnAttente() const { return monCheminEnAttente; }
    void MetsCheminEnAttente(const UniChemin& chemin) { monCheminEnAttente = chemin; }
    int DonneNoQuestion() const { return monNoQuestion; }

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
    void FenetreQuittePrincipale() override;
    void FenetreDevientCle() override;
    void OublieVues() override;

    // Whether the window may close: the current word is validated, quietly while the application
    // quits; a refused word asks first (the window then stays open until the answer).
    bool PeutFermerFenetre() override;
    // The shell quits: set before it asks the window to close.
    void MetsQuitteEnCours(bool quitte) override { monQuitteEnCours = quitte; }
    void MetsSuiteFermeture(std::function<void(bool fermee)> suite) override { maSuiteFermeture = std::move(suite); }
    const std::function<void(bool)>& DonneSuiteFermeture() const { return maSuiteFermeture; }
    void EnregistreSansQuestion() override;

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
    // The form field began or ended editing: a new word's first form infers the word.
    void CommenceSaisieForme();
    void TermineSaisieForme();
    bool FormeEnAttente() const { return monFormeEnAttente; }
    // The message and explanation of a word's state (1 known, 2 already there, 3 forms changed).
    UniChaine DonneMessageEtatMot(const CtrlDicoPerso::MotModifiableDicoPerso& mot) const;
    UniChaine DonneExplicationEtatMot(const CtrlDicoPerso::MotModifiableDicoPerso& mot) const;
    // 0 for a word modified or new, else the state of the stored word.
    unsigned char DonneEtatStocke(const CtrlDicoPerso::MotModifiableDicoPerso& mot) const;

    // ---- Language and category queries of the panel
    bool MotCourantEstBilingue() const { return monMotCourant->DonneMasqueLangue() == 6; }
    // The language mask of the definition the panel shows.
    unsigned DonneLangueDefinition() const;
    std::vector<rdico::StructuresDicosPerso::Langue> DonneListeLangues() const { return monMoteur->DonneListeLangues(); }
    std::vector<rdico::StructuresDicosPerso::Categorie> DonneListeCategs(eLangue langue) const {
        return monMoteur->DonneListeCategPourLangue(langue);
    }
    static UniChaine DonneNomCateg(eLangue langue, int categorie);
    static UniChaine DonneNomLangue(unsigned masque);
    static UniChaine DonneIndicationNouveauMot();
    static UniChaine DonneTitreAccepterFlexion() { return DonneTitreAction(kActionAccepterFlexion, true); }
    static UniChaine DonneTraitNePasUtiliserPourAnalyse() { return CtrlDicoPerso::DonneTraitNePasUtiliserPourAnalyse(); }

    // ---- New words and words sent by other modules
    // Action 9: an empty word in the selected (or target) dictionary becomes current.
    void CreeNouveauMot();
    void AfficheMotPourIdent(const UniChaine& identifiant) override;
    void AfficheMotParForme(const UniChaine& texte) override;
    void AjouteMot(unsigned char numero, const UniChaine& forme) override;
    void AjouteMots(unsigned char numero, const std::vector<rdico::MotPourAjoutDuCorrecteur>& mots) override;
    // The dictionaries that may receive words: (name, number); the default name and the invalid
    // number when none may.
    std::vector<std::pair<UniChaine, unsigned char>> DonneDicosCibles();
    // The selected writable dictionary, else the first target; with `creer`, one is created when
    // there is none and adding is permitted.
    unsigned char DonneDicoCible(bool creer);
    // Mode 1 shows a word (no alert); mode 0 adds words. False when nothing may be added.
    bool PrepareAjoutMots(unsigned char& numero, bool rienAAjouter, int mode);
    void AjouteMotsCrees(const std::vector<std::shared_ptr<CtrlDicoPerso::MotModifiableDicoPerso>>& mots,
                         bool enregistrer);
    // Clears the words-changed-status mark of the writable dictionaries; tells the user unless quiet.
    void SignaleMotsChangesDeStatut(bool silencieux);
    const DAlerteInfo& DonneAlerteEnAttente() const { return monAlerteEnAttente; }
    void ActualisePanneauEdition();
    ReceveurRetireMotCourant& DonneReceveurRetireMotCourant() { return *monReceveurRetire; }
    FenDicoPersoAbs* DonneFenetre() const { return maFenetre; }
    CtrlDicoPerso& DonneMoteur() const { return *monMoteur; }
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

    ReceveurDupliqueMotsSelectionnay& DonneReceveurDuplique() { return *monReceveurDuplique; }

private:
    void VideSections();
    // The entry follows its dictionary after its words changed: string attribute 2 written back, the
    // setting string, the word count the list shows.
    void ActualiseEntreeModifiee(ItemDicoPerso* entree);
    // Action 4: a new dictionary in the personal folder, selected.
    void CreeDico();
    // The personal folder (created when `creer`); empty when it cannot be.
    UniChemin DonneDossierPerso(bool creer);
    // A rename whose dictionary could not be opened again: the entry stays listed as absent and the
    // setting string keeps it.
    void GardeDicoAbsent(ItemDicoPerso* entree, const UniChemin& chemin, bool actif);
    void MontreColonneDicosSiMasquee(int argument);
    void AfficheAlerte(DAlerteInfo::eTypeDialogue type, const UniChaine& message,
                       const UniChaine& explication = UniChaine());
    void DemandeQuestion(const DAlerteInfo& info, const BoutonsAlerte& boutons, ReceveurReponseAlerte* receveur);
    ItemDicoPerso* PremiereEntreeSelectionnee();
    // The shown row of a word by its key (a new word is not stored yet); null when not shown.
    const ItemMot* TrouveRangee(unsigned char numero, unsigned identificateur) const;
    // Some row selected, and not only "Aucun mot".
    bool SelectionMotsReelle() const;
    // Action 11: the question for the list in focus.
    void DemandeSuppression();
    // The corrected texts follow what the engine changed.
    void SignaleChangementAuxCorrecteurs();

    CtrlDicoPerso* monMoteur;
    FenDicoPersoAbs* maFenetre;
    PanneauEditionAbs* monPanneau;
    DAlerteInfo monAlerteEnAttente;
    std::unique_ptr<ReceveurRetireMotCourant> monReceveurRetire;
    std::unique_ptr<ReceveurSupprimeMotsSelectionnay> monReceveurSupprimeMots;
    std::unique_ptr<ReceveurSupprimeDicosSelectionnay> monReceveurSupprimeDicos;
    std::unique_ptr<ReceveurDupliqueMotsSelectionnay> monReceveurDuplique;
    bool monFormeEnAttente = false;
    bool monFormeEditee = false;
    bool monOptionValidationForme = true;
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
    // The file the next AjouteDico opens or creates; emptied once it has tried.
    UniChemin monCheminEnAttente;
    // 1 while the copy-or-keep question is on screen, with its file; files dropped meanwhile wait.
    int monNoQuestion = 0;
    UniChemin monCheminQuestion;
    std::deque<UniChemin> mesCheminsAAjouter;
    std::function<void(bool)> maSuiteFermeture;
};
