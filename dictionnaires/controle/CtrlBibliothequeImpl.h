#pragma once

// CtrlBibliothequeImpl: the library controller behind the dictionaries window. It owns what the
// window shows that is not a view: the stack of works with its pages and history, the word shown
// (engine word result and headword), its homographs, its note, the current and recent requests and
// the displayed language. Every lookup (a typed text, a word result, a navigation state) ends in
// RetablisEtat, which suspends the history while it works so that one lookup adds at most one entry.
//
// Two owners: the dictionaries window, for its whole life, and the application, which builds one
// without window (both pointers null) to clear the navigation data; that one reads its settings but
// neither reads the history nor shows anything.
//
// Settings of the section "bibliotheque", read at construction: "requeteActuelle",
// "dernierEtatDictionnaires", "requetesRecentes", "modeRechercheALaFrappe", "derniereLangueAffichee";
// and the favourites, "favoris"/"motsFavoris2", read at construction and written at each change.
// Nothing is saved at destruction: the window asks for SauvegardeNavigation first.
//
// Main thread only; monAnalyseurPropositions is kept for the search-as-you-type worker alone.

#include "application/modules/CtrlBibliotheque.h"
#include "dictionnaires/controle/CtrlNote.h"
#include "dictionnaires/controle/CtrlOuvragesDictionnaires.h"
#include "dictionnaires/controle/ICtrlFavoris.h"
#include "fondation/IListeObserver.h"
#include "dictionnaires/controle/LiensAppliDictionnaires.h"
#include "dictionnaires/controle/RequeteDictionnaireImpl.h"
#include "fondation/OptionRecherche.h"
#include "fondation/SourceEtats.h"
#include "fondrel/Alertes.h"
#include "fondrel/FileOperations.h"
#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"

#include <list>
#include <map>
#include <memory>
#include <vector>

class CtrlDictionnaires;
class CtrlRecherche;
class EtatAbstrait;
class ICtrlBibliothequeObserver;
class IFenOuvrages;
class MotFavori;
class IOuvrageActuelListener;
class InterfaceAnalex;
class InterfaceAnalex_MotResultat;
class ReceveurChangeProposition;

class CtrlBibliothequeImpl : public CtrlBibliotheque, public SourceEtats, public ICtrlFavoris {
public:
    using R = InterfaceAnalex_MotResultat;
    static constexpr const char* kNomFileRechercheALaFrappe = "com.tolvane.Quillane.rechercheALaFrappe";
    // Recent requests kept after each addition.
    static constexpr std::size_t kNbRequetesRecentes = 10;

    // `fenetre` and `listener` may be null (the window-less controller). `liens`: the application's
    // side (settings, other windows); null gives the running application's.
    CtrlBibliothequeImpl(IFenOuvrages* fenetre, IOuvrageActuelListener* listener,
                         std::unique_ptr<LiensAppliDictionnaires> liens = nullptr);
    ~CtrlBibliothequeImpl() override;

    // ---- The core's surface
    EtatAbstrait* Navigue(int position) override;
    void VideResultatsParLangue() override;
    void EffaceNavigation() override;
    // The text of the last lookup the application asked for.
    const UniChaine& DonneMotVedette() const override { return monTexteRequeteExterne; }
    void MetsMotVedette(const UniChaine& mot) override { monTexteRequeteExterne = mot; }

    // ---- The history's owner
    // The state shown, with the headword, the word result and the displayed language; null while
    // nothing is shown.
    EtatAbstrait* DonneEtatCourant() override;
    void EtatVisiteRetire(EtatAbstrait* etat) override;

    // ---- Observers (owned; deleted with the controller)
    void AjouteObservateur(ICtrlBibliothequeObserver* observateur);
    // Takes it out of the list without deleting it.
    void RetireObservateur(ICtrlBibliothequeObserver* observateur);
    void SignaleMotCourantAChange();
    void SignaleRequeteAChange();

    // ---- Lookups
    // Looks a text or a word result up and shows it; the text is cleaned in place and, when it was
    // empty, receives the headword shown. Type 0: the current page when it is an ordinary one. False,
    // with `alerte` filled, when there is nothing to show (no text, blanks, a lone symbol of the
    // window's buttons, and no usable word result).
    bool LanceNouvelleRecherche(UniChaine& texte, const R* motResultat, int type, DAlerteInfo& alerte,
                                OptionRecherche options);
    // Shows a word in a work without cleaning; false for a lone symbol of the window's buttons.
    bool ConsulteMot(const UniChaine& texte, const R* motResultat, int type, const OptionRecherche& options);
    // Shows a navigation state: its work, its word and its page part. Null: nothing.
    void RetablisEtat(EtatAbstrait* etat);
    // The three steps of a lookup. The first two return a new word result (the caller's) or null.
    std::unique_ptr<R> RechercheChaine(const UniChaine& texte, OptionRecherche& options);
    std::unique_ptr<R> RechercheMotResultat(const R& motResultat, const OptionRecherche& options);
    void AfficheMotResultat(std::unique_ptr<R> motResultat, const OptionRecherche& options);
    bool AccepteMotResultat(const R* motResultat) const;
    // Both integers 0; the text cleaned; false only with `memeVedette` when it is the headword shown.
    bool DoitRechercher(UniChaine& texte, int& premier, int& second, bool memeVedette);

    // ---- Homographs
    void SelectionneHomographe(unsigned index);
    void SelectionneHomographeSuivant();
    void SelectionneHomographePrecedent();
    void MetsIndexHomographe(int index) { monIndexResultat = index; }
    // The proposal of a language that best matches a text (lower-cased in place); null for none.
    static CtrlBibliotheque::MotResultat* TrouveMotResultat(UniChaine& texte,
                                                           const std::vector<CtrlBibliotheque::MotResultat*>& propositions,
                                                           int langue);
    // A record owning `motResultat`; `avecResume` is the proposals' (search as you type).
    CtrlBibliotheque::MotResultat* CreeMotResultat(R* motResultat, bool avecResume, int langue) const;

    // ---- Headword field and language
    void MetsVedette(const UniChaine& texte);
    // Ignores 0, an inactive language and the language already shown; saves the others.
    void MetsLangue(int langue);

    // ---- Forwarded to the current page
    void MetsSelection(const UniChaine& texte);
    UniChaine DonneSelectionOuMot();
    R* DonneMotSelectionnay();
    int DonneNbResultats();
    bool ImpressionEstPossible();
    // The type at a row of the list of works; 0 past its end.
    int DonneTypeOuvrage(unsigned position);

    // ---- Other operations
    // The page's selection, else the word shown, opened in another work.
    void ConsulteSelectionDans(int type);
    // The case of the application's last lookup, given to each word.
    void UniformiseCasseMots(std::vector<UniChaine>& mots) const;
    UniChaine DonneTitreFenetre() const;
    // Kinds 0 to 7 (above: 0); negative: none. At most 100 draws. The caller owns the result.
    std::unique_ptr<R> TireMotHasard(int genre);
    static constexpr int kNbTirages = 100;

    // ---- Requests and history (the window and the requests call these)
    void MetsRequete(const RequeteDictionnaireImpl& requete);
    const RequeteDictionnaireImpl& DonneRequeteCourante() const { return maRequeteCourante; }
    // Oldest first; on the advanced-search page the current request is recorded first.
    const std::list<RequeteDictionnaireImpl>& DonneRequetesRecentes();
    void MetsRequeteChaine(const UniChaine& texte);
    void MetsRequeteCritere(const CritereRechercheAvancee::Pointeur& criteres);
    // The list of works chose a work: its last state for the word shown, else a new one.
    void ChoisisOuvrage(int type);
    // Valid requests only, and then only off the advanced-search page unless criteria became current
    // since the last recording; an equal one moves to the newest place.
    void AjouteRequeteRecente(const RequeteDictionnaireImpl& requete);
    // 0 = oldest; outside the list, nothing. A request of another language runs in the one shown.
    void RelanceRequeteRecente(int position);
    void RelanceDerniereRequete();
    void EffaceRequetesRecentes();
    // Moves in the back/forward list; the state reached (no reference) or null, shown by the caller.
    EtatAbstrait* Recule() { return Navigue(-1); }
    EtatAbstrait* Avance() { return Navigue(1); }
    EtatAbstrait* NavigueVers(int position);
    void ArchiveEtatCourant();
    void RetireEtatVisite(EtatAbstrait* etat);
    // Shows again what is shown (the window refreshed).
    void RechargeEtatCourant();
    // Shows the criteria on the advanced-search page through the application; the window's menus
    // call it with no controller at hand.
    static void LanceRechercheAvancee(const CritereRechercheAvancee::Pointeur& criteres, int langue);
    // The same through the given side of the application (a controller's own, which tests observe).
    static void LanceRechercheAvancee(const CritereRechercheAvancee::Pointeur& criteres, int langue,
                                      LiensAppliDictionnaires& liens);
    // A group of one criterion of that kind, for a quick advanced search: a word or a text kind takes
    // its value from the text, else from the headword shown (a word only when the dictionaries know
    // it); the other kinds keep a new criterion's default. Empty for an unknown kind.
    CritereRechercheAvancee::Pointeur CreeCritereRecherche(const UniChaine& identifiant, const UniChaine& valeur) const;
    // Keeps the state (one more reference) unless it is null or ephemeral, and saves it.
    void MemoriseDernierEtat(EtatAbstrait* etat);
    // With one more reference (the caller's), or null.
    EtatAbstrait* DonneDernierEtat() const;
    void SauvegardeNavigation();
    void MetsModeRecherche(int mode);
    int DonneModeRecherche() const { return monModeRecherche; }

    // ---- Search as you type
    class RechercheALaFrappeAsync;
    // The receiver of the next deliveries (not owned); null: the records are freed undelivered.
    void MetsReceveurPropositions(ReceveurChangeProposition* receveur) { monReceveurPropositions = receveur; }
    ReceveurChangeProposition* DonneReceveurPropositions() const { return monReceveurPropositions; }
    // Cancels the pending request and starts one on the serial queue; returns at once. A mode search
    // of the headword field empties the list at once.
    void DemandePropositions(const UniChaine& texte, InterfaceAnalex::OptionProposition options);
    void AnnuleRechercheALaFrappe();
    // A request's result, on the main thread: delivered, or asked again in the other language.
    virtual void TraitePropositions(const UniChaine& texte, std::vector<R> liste,
                                    const InterfaceAnalex::OptionProposition& options);
    // Replaces the worker's analyser; only while no request runs.
    void MetsAnalyseurPropositions(std::unique_ptr<InterfaceAnalex> analyseur);
    bool AutreLangueEssayee() const { return monAutreLangueEssayee; }
    // The serial queue of the requests (a test waits for it).
    sdd::FileOperations& DonneFileRechercheALaFrappe() { return *maFileRechercheALaFrappe; }

    // ---- Proposal options and search modes
    // A titled section of proposals (not owned).
    struct SectionPropositions {
        UniChaine titre;
        std::vector<CtrlBibliotheque::MotResultat*> propositions;
    };
    using OptionProposition = InterfaceAnalex::OptionProposition;
    // The options of a mode in one language (0: French alone), completed for the typed text.
    OptionProposition DonneOptionsPropositionsMode(int mode, unsigned langue, const UniChaine& texte) const;
    // Grouping, limits and time for the mode of the options and the typed text.
    static void AjusteOptionsPropositions(OptionProposition& options, const UniChaine& texte);
    // The user's mode in one language (0: both); the caller completes it; no other-language retry.
    OptionProposition DonneOptionsPropositions(int langue) const;
    // The single best word, for the window's language switch; not for a visible list.
    OptionProposition DonneOptionsPropositionUnique(unsigned langue) const;
    // A lookup the window starts without showing the list (0: both languages).
    OptionProposition DonneOptionsPropositionsDefaut(int langue) const;
    // The proposals under the titles of their mode (or kind of anagram); empty sections left out.
    static std::vector<SectionPropositions> GroupePropositions(const UniChaine& texte,
                                                              const std::vector<CtrlBibliotheque::MotResultat*>& propositions,
                                                              const OptionProposition& options);

    // ---- What is shown
    CtrlOuvragesDictionnaires& DonneOuvrages() { return mesOuvrages; }
    const R* DonneMotResultat() const { return monMotResultat.get(); }
    const UniChaine& DonneVedette() const { return maVedette; }
    const UniChaine& DonneVedetteSaisie() const { return maVedetteSaisie; }
    bool EstMotCorrige() const { return monMotCorrige; }
    int DonneLangue() const { return maLangue; }
    const std::vector<CtrlBibliotheque::MotResultat*>& DonneResultats() const { return mesResultats; }
    int DonneIndexResultat() const { return monIndexResultat; }
    const std::map<int, std::unique_ptr<R>>& DonneResultatsParLangue() const { return mesResultatsParLangue; }
    const CtrlNote& DonneNote() const { return maNote; }
    CtrlNote& DonneNote() { return maNote; }
    CtrlRecherche* DonneCtrlRecherche() const { return monCtrlRecherche; }

    // The application's side this controller reaches.
    LiensAppliDictionnaires& DonneLiens() { return *mesLiens; }

    // ---- Favourites (words, close words and searches, each with its work and language)
    std::shared_ptr<IFavori> CreeFavoriCourant() override;
    bool AjouteFavori(const std::shared_ptr<IFavori>& favori) override;
    bool EstFavori(const std::shared_ptr<IFavori>& favori) override;
    bool RetireFavori(const std::shared_ptr<IFavori>& favori) override;
    bool RetireObjetFavori(const std::shared_ptr<IFavori>& favori) override;
    // Empties the list, reads it (from "motsFavoris" when "motsFavoris2" is empty, then saved under the
    // new key); a text that gives no favourite is skipped with a message on standard error.
    void ChargeFavoris() override;
    void SauvegardeFavoris() override;
    void BasculeFavori(const std::shared_ptr<IFavori>& favori) override;
    const std::vector<std::shared_ptr<IFavori>>& DonneFavoris() override { return mesFavoris; }
    int DonneNbColonnes() override { return 3; }
    UniChaine DonneTitreColonne(int colonne) override;
    void MetsObservateur(IListeObserver* observateur) override;
    // Runs a word favourite's request in that library; nothing for another kind.
    static void ConsulteFavori(CtrlBibliotheque* bibliotheque, const std::shared_ptr<IFavori>& favori);
    // Whether what is shown can become a favourite (the window's command follows it).
    bool PeutAjouterAuxFavoris();
    // The current name of a favourite's work: the page of its type, else the definitions' page.
    UniChaine DonneNomOuvrageFavori(const MotFavori& favori);

    // Replaces the lookups' analyser (the tests' scripted one).
    void MetsAnalyseur(std::unique_ptr<InterfaceAnalex> analyseur);

private:
    void RemplisResultats(const R* motResultat);
    void VideResultats();
    void ChargeLangue();
    void SauvegardeLangue();
    void ChargeRequeteCourante();
    void SauvegardeRequeteCourante();
    void ChargeDernierEtat();
    void SauvegardeDernierEtat();
    void ChargeRequetesRecentes();
    void SauvegardeRequetesRecentes();
    void ChargeNavigation();
    // Saves the favourites and tells their observer.
    void FavorisOntChange();
    // The request that records a state shown (its text, with the headword it was made for).
    RequeteDictionnaireImpl RequetePourEtat(const EtatAbstrait& etat);
    // The active languages' mask for a lookup in `langue` (0: every active one).
    static unsigned MasqueLangues(eLangue langue);
    static bool EstLangueActive(int langue);
    // A proposal's summary, else the label of its kind ("Mot inconnu" …) unless its word says none.
    void CompleteResume(CtrlBibliotheque::MotResultat& enregistrement, int langue) const;
    static UniChaine EtiquetteSansResume(const UniChaine& categorie, int langue);

    std::unique_ptr<LiensAppliDictionnaires> mesLiens;
    UniChaine maVedette;
    std::vector<CtrlBibliotheque::MotResultat*> mesResultats;
    int monIndexResultat = 0;
    std::unique_ptr<InterfaceAnalex> monAnalyseurPropositions;
    RequeteDictionnaireImpl maRequeteCourante;
    CtrlRecherche* monCtrlRecherche = nullptr;
    EtatAbstrait* monDernierEtat = nullptr;
    UniChaine maVedetteSaisie;
    CtrlNote maNote;
    CtrlOuvragesDictionnaires mesOuvrages;
    std::unique_ptr<InterfaceAnalex> monAnalyseur;
    std::unique_ptr<R> monMotResultat;
    bool monMotCorrige = false;
    std::vector<ICtrlBibliothequeObserver*> mesObservateurs;
    // A list: the requests' assignment does not copy every field, erasing must not use it.
    std::list<RequeteDictionnaireImpl> mesRequetesRecentes;
    bool maNouvelleRecherche = false;
    UniChaine monTexteRequeteExterne;
    std::int32_t monModeRecherche = 0;
    std::unique_ptr<sdd::FileOperations> maFileRechercheALaFrappe;
    std::map<int, std::unique_ptr<R>> mesResultatsParLangue;
    int maLangue = 0;
    std::shared_ptr<RechercheALaFrappeAsync> maRechercheEnCours;
    ReceveurChangeProposition* monReceveurPropositions = nullptr;
    bool monAutreLangueEssayee = false;
    // Favourites in order of insertion, and the observer of their list (owned).
    std::vector<std::shared_ptr<IFavori>> mesFavoris;
    std::unique_ptr<IListeObserver> monObservateurFavoris;
    // The completions hold it weakly: one that arrives after the controller is gone is dropped.
    std::shared_ptr<CtrlBibliothequeImpl*> maVie = std::make_shared<CtrlBibliothequeImpl*>(this);
};

// The word result of the word at `debut`, `longueur` of a sentence in a language; null when the range
// is outside the sentence or no analyser reads it. The caller owns it.
std::unique_ptr<InterfaceAnalex_MotResultat> CreeMotResultatPourLangue(const UniChaine& phrase, const int& debut,
                                                                       const int& longueur, eLangue langue);

// Labels of the search modes and of the kinds of anagrams; empty for any other value.
UniChaine DonneNomModeRecherche(unsigned mode);
// The proposals menu's and sections' label of a mode (language 1 or 2 for the suggestions).
UniChaine DonneNomModeMenuRecherche(unsigned mode, int langue);
UniChaine DonneNomTypeAnagrammes(unsigned type);
