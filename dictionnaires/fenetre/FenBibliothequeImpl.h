#pragma once

// FenBibliothequeImpl: the dictionaries module. It owns the library controller and the window
// controller, and stands between them: the works' page controllers see it as their window
// (IFenOuvrages, relayed to the list of works), it hears when the current work changes, and it turns
// a word handed over by a request or a command into a lookup, waiting for the word's proposals when
// no word result came with it. Deleting it through any of its bases deletes the whole module.
//
// Main thread only.

#include "application/modules/FenBibliotheque.h"
#include "dictionnaires/controle/IOuvrageActuelListener.h"
#include "dictionnaires/controle/ReceveurChangeProposition.h"
#include "fondation/IFenOuvrages.h"
#include "fondation/OptionRecherche.h"
#include "fondrel/UniChaine.h"

#include <memory>
#include <optional>

class CtrlBibliothequeImpl;
class LiensAppliDictionnaires;
class FenDictionnairesCocoaQt;
class FenetreDictionnaires;

// What a lookup waiting for its proposals keeps.
struct ParametresRechercheTexteur {
    UniChaine mot;
    const InterfaceAnalex_MotResultat* motResultat = nullptr;
    int ouvrage = 0;
    OptionRecherche options{};
};

class FenBibliothequeImpl : public FenBibliotheque,
                            public ReceveurChangeProposition,
                            public IFenOuvrages,
                            public IOuvrageActuelListener {
public:
    // Builds the library controller, then the window (throws when it cannot be made). `liens`: the
    // application's side (null: the running application's); `multilingue`: the language bar shown
    // (empty: as the shared linguistic preferences say).
    explicit FenBibliothequeImpl(std::unique_ptr<LiensAppliDictionnaires> liens = nullptr,
                                 std::optional<bool> multilingue = {});
    ~FenBibliothequeImpl() override;

    // ---- FenModule
    void Affiche() override;
    void Ferme() override;
    bool EstFenetrePrincipale() const override;
    void AjustePolice() override;
    void Rafraichis() override;
    void OublieAgentTexteur() override;
    void MetsAgentTexteur(DocumentAppli* document) override;

    // ---- FenBibliotheque
    void RechercheMot(const UniChaine& mot, const InterfaceAnalex_MotResultat* motResultat, int ouvrage,
                      const OptionRecherche& options) override;
    void RechercheMot(const UniChaine& mot, const InterfaceAnalex_MotResultat* motResultat,
                      const OptionRecherche& options) {
        RechercheMot(mot, motResultat, 0, options);
    }
    void RetablisEtat(EtatAbstrait* etat) override;
    CtrlBibliotheque* DonneCtrlBibliotheque() const override;
    CtrlBibliothequeImpl* DonneCtrlBibliothequeImpl() const { return monCtrlBibliotheque.get(); }
    FenDictionnairesCocoaQt* DonneFenDictionnaires() const { return maFenetre; }

    // ---- Proposal requests of the headword field
    // The search button: the proposals of a search mode in the window's language.
    void DemandePropositionsMode(const UniChaine& texte, int mode);
    // The popup's own request (display flag set).
    void DemandePropositions(const UniChaine& texte, InterfaceAnalex::OptionProposition options);

    // ---- ReceveurChangeProposition
    void ChangePropositionsTerminay(const UniChaine& texte, Propositions propositions,
                                    const InterfaceAnalex::OptionProposition& options) override;

    // ---- IFenOuvrages, relayed to the list of works
    void OuvrageInitialiseOptions(CtrlDictionnaires* ctrl) override;
    void OuvrageTermineCalculCardinalitay(CtrlDictionnaires* ctrl) override {}
    void OuvrageDebuteReaffichage(CtrlDictionnaires* ctrl) override {}
    void OuvrageDemandeReaffichage(CtrlDictionnaires* ctrl) override;
    void OuvrageRetablitEtat(CtrlDictionnaires* ctrl, const EtatAbstrait* etat) override;
    void OuvrageProduitEtat(CtrlDictionnaires* ctrl, EtatAbstrait* etat) override;
    void OuvrageExecuteJavaScript(CtrlDictionnaires* ctrl, const UniChaine& script) override;

    // ---- IOuvrageActuelListener: the state being left enters the history.
    void OuvrageActuelAChangay(int typeDictionnaire) override;

    // A lookup waits for its proposals.
    bool RechercheEnAttente() const { return maRechercheEnAttente; }
    const ParametresRechercheTexteur& DonneParametresRecherche() const { return mesParametres; }

private:
    std::unique_ptr<CtrlBibliothequeImpl> monCtrlBibliotheque;
    // The window owns its controller.
    std::unique_ptr<FenetreDictionnaires> maFenetreQt;
    FenDictionnairesCocoaQt* maFenetre = nullptr;
    bool maRechercheEnAttente = false;
    ParametresRechercheTexteur mesParametres;
};
