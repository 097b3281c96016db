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
// "dernierEtatDictionnaires", "requetesRecentes", "modeRechercheALaFrappe", "derniereLangueAffichee".
// Nothing is saved at destruction: the window asks for SauvegardeNavigation first.
//
// Main thread only; monAnalyseurPropositions is kept for the search-as-you-type worker alone.

#include "application/modules/CtrlBibliotheque.h"
#include "dictionnaires/controle/CtrlNote.h"
#include "dictionnaires/controle/CtrlOuvragesDictionnaires.h"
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
class IOuvrageActuelListener;
class InterfaceAnalex;
class InterfaceAnalex_MotResultat;

class CtrlBibliothequeImpl : public CtrlBibliotheque, public SourceEtats {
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
    const std::list<RequeteDictionnaireImpl>& DonneRequetesRecentes() const { return mesRequetesRecentes; }
    // Keeps the state (one more reference) unless it is null or ephemeral, and saves it.
    void MemoriseDernierEtat(EtatAbstrait* etat);
    // With one more reference (the caller's), or null.
    EtatAbstrait* DonneDernierEtat() const;
    void SauvegardeNavigation();
    void MetsModeRecherche(int mode);
    int DonneModeRecherche() const { return monModeRecherche; }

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
    // The request that records a state shown (its text, with the headword it was made for).
    RequeteDictionnaireImpl RequetePourEtat(const EtatAbstrait& etat);
    // The active languages' mask for a lookup in `langue` (0: every active one).
    static unsigned MasqueLangues(eLangue langue);
    static bool EstLangueActive(int langue);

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
};

// The word result of the word at `debut`, `longueur` of a sentence in a language; null when the range
// is outside the sentence or no analyser reads it. The caller owns it.
std::unique_ptr<InterfaceAnalex_MotResultat> CreeMotResultatPourLangue(const UniChaine& phrase, const int& debut,
                                                                       const int& longueur, eLangue langue);
