#pragma once

// CtrlOuvrages: the stack of works behind a window of dictionary pages. It owns one page controller
// per dictionary type (the subclass makes them, in the order of the list of works), knows the current
// page, gives a new word to every page, keeps the pages' navigation history and turns states into
// text and back, the form the dictionaries keep their history and favourites in. The pages are built
// with it as their IFenOuvrages; it relays each of their calls to the window it was given.
//
// Text forms of a state: the XML of its property tree (written and read), and the older form (read
// only): fields split at "|", field 0 "u" and the position of the dictionary type in the position
// table (u17: definitions), then entry number, current string, an ignored field, word string, work
// string and the page's own options. Text from the settings or a favourite is outside input: what
// does not read gives no state.
//
// Main thread only; the history has its own lock.

#include "dictionnaires/controle/IOuvrageActuelListener.h"
#include "fondation/CtrlEtats.h"
#include "fondation/IFenOuvrages.h"
#include "fondation/OptionRecherche.h"
#include "fondation/SourceEtats.h"
#include "fondrel/UniChaine.h"
#include "lexivor/XMLGenerateurOuvrage.h"
#include "vitrane/noyau/ImageCommune.h"

#include <functional>
#include <memory>
#include <vector>

class CtrlDefinitionsLocutions;
class CtrlDictionnaires;
class EtatAbstrait;
class InterfaceAnalex;
class InterfaceAnalex_MotResultat;

class CtrlOuvrages : public SourceEtats, public IFenOuvrages {
public:
    using R = InterfaceAnalex_MotResultat;

    // `proprietaireHistorique`: the owner the history asks for the state shown (the library
    // controller, or this stack). None of the three is owned; each may be null.
    CtrlOuvrages(IFenOuvrages* fenetre, IOuvrageActuelListener* listener, SourceEtats* proprietaireHistorique);
    ~CtrlOuvrages() override;
    CtrlOuvrages(const CtrlOuvrages&) = delete;
    CtrlOuvrages& operator=(const CtrlOuvrages&) = delete;

    // ---- SourceEtats
    // The state of the current page with its dictionary type; null right after a visited state was
    // removed, until the next page change or new word.
    EtatAbstrait* DonneEtatCourant() override;
    void EtatVisiteRetire(EtatAbstrait* etat) override;

    // Makes the page of a type current (0: definitions); a page that is not available gives way to the
    // definitions, the listener still hears the type asked for.
    virtual void MetsOuvrageCourant(int type);
    // The title of the page of a type for a word, in bold; empty when no page has the type.
    virtual UniChaine DonneTitreOuvrage(int type, const UniChaine& mot);

    // ---- Relays to the window (nothing without one)
    void OuvrageTermineCalculCardinalitay(CtrlDictionnaires* ctrl) override;
    void OuvrageDebuteReaffichage(CtrlDictionnaires* ctrl) override;
    void OuvrageDemandeReaffichage(CtrlDictionnaires* ctrl) override;
    void OuvrageInitialiseOptions(CtrlDictionnaires* ctrl) override;
    void OuvrageRetablitEtat(CtrlDictionnaires* ctrl, const EtatAbstrait* etat) override;
    void OuvrageProduitEtat(CtrlDictionnaires* ctrl, EtatAbstrait* etat) override;
    void OuvrageExecuteJavaScript(CtrlDictionnaires* ctrl, const UniChaine& script) override;

    // Gives a new word to every page that is not secondary; a several-words result reaches only the
    // current page and the encyclopaedia, the others are cleared. The base ignores the options.
    virtual void MetsMotResultat(const R* motResultat, const UniChaine& texte, const OptionRecherche& options);

    // ---- Pages
    CtrlDictionnaires* DonneCtrlDictionnaires(int type) const;
    CtrlDictionnaires* DonneCtrlCourant() const { return monCtrlCourant; }
    const std::vector<CtrlDictionnaires*>& DonnePages() const { return mesPages; }
    // The icon of the page of a type, else of the definitions; empty when neither exists.
    ImageCommune DonneImagePourType(int type) const;
    UniChaine DonneNomOuvrage(int type) const;
    UniChaine DonneNomOuvrageBalisay(int type) const;
    int DonneNbResultats(int type) const;
    int DonneTypeDictionnaireCourant() const;
    void MarqueTousARafraichir();
    // The type to show after a lookup: the definitions when they have results and the current page,
    // an ordinary one, is the unknown word or has none.
    int DonneTypeAAfficher() const;
    // Goes to a work, restoring the state the history holds of it for the current word.
    void ChangeOuvrage(int type);
    // Makes the state's type current and lets the page restore it; a state of type 0 changes nothing.
    void RetablisEtat(const EtatAbstrait* etat);

    // ---- Text forms
    static UniChaine SerialiseEtat(const EtatAbstrait* etat);
    // A new state (one reference, the caller's), or null for a text that does not read.
    EtatAbstrait* DeserialiseEtat(const UniChaine& texte);
    // The XML of the visited states, oldest first, for saving.
    std::vector<UniChaine> DonneEtatsVisites();
    // Rebuilds the visited states from saved texts; those that do not read are skipped.
    void ChargeEtatsVisites(const std::vector<UniChaine>& textes);

    CtrlEtats& DonneHistorique() { return monHistorique; }
    InterfaceAnalex& DonneAnalyseur() const { return *monAnalex; }
    // Replaces the analyser (the tests' scripted one).
    void MetsAnalyseur(std::unique_ptr<InterfaceAnalex> analyseur);

    // Makes the page of a type this library cannot include (the encyclopaedia, the illustrated
    // dictionary live in a module above it); null when it has nothing to show.
    using CreateurPage = std::function<CtrlDictionnaires*(CtrlOuvrages& ouvrages)>;
    // Registered by the program at start; an empty creator unregisters the type.
    static void EnregistreCreateurPage(int type, CreateurPage createur);

    // The side panels a page of the list shows the definitions of the picked word in.
    struct PanneauxDefinitions {
        CtrlDefinitionsLocutions* definitions = nullptr;  // type 1
        CtrlDefinitionsLocutions* locutions = nullptr;    // type 4
        CtrlDefinitionsLocutions* principales = nullptr;  // type 17
    };

protected:
    // Takes over a page, appended to the list of works.
    void AjoutePage(CtrlDictionnaires* page) { mesPages.push_back(page); }
    // The page controller of a dictionary type, with this stack as its window (the caller adds it);
    // null for a type whose page is not built yet.
    CtrlDictionnaires* CreePage(int type);
    CtrlDictionnaires* CreePage(int type, const PanneauxDefinitions& panneaux);
    // The older text form.
    EtatAbstrait* DeserialiseEtatListe(const UniChaine& texte);

    std::unique_ptr<InterfaceAnalex> monAnalex;
    CtrlDictionnaires* monCtrlCourant = nullptr;
    std::vector<CtrlDictionnaires*> mesPages;
    IFenOuvrages* maFenetre;
    IOuvrageActuelListener* monListener;
    XMLGenerateurOuvrage::VarianteContenu maVarianteContenu;
    CtrlEtats monHistorique;
    bool monSansEtat = false;
};
