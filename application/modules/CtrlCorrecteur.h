#pragma once

// CtrlCorrecteur: the controller of one corrector (engine instance, prism root, sentence lists,
// window title). Appli creates it through its module factory (the constructor throws when the engine
// cannot be created), appends it to its correctors, then creates its window; the controller deletes
// itself when it closes (Ferme), after Appli::RetireCorrecteur. Not owned by Appli.
//
// The implementation belongs to the corrector's subsystem (CtrlCorrecteurImpl); this is the surface the
// application frame and the documents use. Main thread, except where said.

#include <cstdint>

class ChangementDicosPerso;
class DocumentAppli;
class FenCorrecteur;

class CtrlCorrecteur {
public:
    // Bit of ExecuteCommande that opens the settings for this corrector.
    static constexpr std::uint64_t kCommandeReglages = 0x2000;

    CtrlCorrecteur() = default;
    CtrlCorrecteur(const CtrlCorrecteur&) = delete;
    CtrlCorrecteur& operator=(const CtrlCorrecteur&) = delete;
    virtual ~CtrlCorrecteur() = default;

    // ---- Document
    // Takes the document's engine settings, restores its saved state, reads its text zones and loads
    // the text into the engine; false on failure: the alert is shown and the document let go, and the
    // corrector stays alive, empty (the caller stops there; it is not deleted).
    virtual bool OuvreDocument(DocumentAppli* document) = 0;
    // Lets the attached document go (Appli::LibereAgentTexteur with the corrector's type and the
    // flag), unless it is `document`; the window title becomes "<product> - Correcteur".
    virtual void DetacheDocument(bool ameneTexteurAuPremierPlan, DocumentAppli* document) = 0;
    // The document is going away: the corrector forgets it and tells its window.
    virtual void TraiteFermetureDocument() = 0;
    // Re-reads the host document after reactivation (reports "Document original fermé" when it is gone).
    virtual void RelisDocumentOriginal() = 0;

    // ---- Life
    // Restarts the analysis and clears sentence records, lists, markers and display data (1 or 0).
    virtual void Reinitialise(int mode) = 0;
    // Saves the document state in the document cache, lets the document go, closes the detailed
    // analysis, calls Appli::RetireCorrecteur and deletes itself.
    virtual void Ferme(bool parUtilisateur) = 0;

    // ---- Engine
    // The application makes this corrector the current one.
    virtual void ActiveMoteur() = 0;
    // Run on the previous current corrector when another one becomes current.
    virtual void RelanceAnalyse() = 0;
    // The engine analyses, or analysed sentences wait for display.
    virtual bool AnalyseEnCours() const = 0;
    // Displays the sentences the engine analysed (time-sliced); through Appli::RafraichisCorrecteurCourant.
    virtual void TraitePhrasesAnalysees() = 0;

    // ---- Window
    // Activates the application and brings the corrector window to the front as key window.
    virtual void AfficheFenetre() = 0;
    virtual bool FenetreEstVisible() const = 0;
    virtual bool FenetreEstPrincipale() const = 0;
    // Commits the pending edit; from the second time on re-reads the host document.
    virtual void FenetreDevientPrincipale() = 0;
    // Commits the pending edit and remembers to re-read the document.
    virtual void ApplicationDevientInactive() = 0;

    // ---- Settings and commands
    virtual void TraiteChangementReglages(unsigned masque) = 0;
    // Re-analyses the sentences touched by a change of the personal dictionaries.
    virtual void TraiteChangementDicosPerso(const ChangementDicosPerso& changement) = 0;
    // Refreshes bubble, highlights and underlines.
    virtual void AppliqueReglagesAffichage(bool bulle, bool surlignes, bool soulignes) = 0;
    // One command bit (64 bits: "Tout rétablir" and the dialogue inhibition lie above 32), with the
    // identical-cases qualifier when a menu adds it. `depuisMenu`: from a menu entry; `avance`: move to
    // the next detection after a verb. The third argument is not used.
    virtual void ExecuteCommande(std::uint64_t commande, bool depuisMenu, int inutilise, bool avance) = 0;
    // The dictionaries on the word at the cursor, the guides on the current detection or word; the
    // work code comes from the sender (0 for a button).
    virtual void LanceDictionnaires(int codeOuvrage) = 0;
    virtual void LanceGuides(int codeOuvrage) = 0;
    // Hands the mail to the agent application, then marks the document's mail as sent.
    virtual void EnvoieCourriel() = 0;

    // ---- Fields read by the application
    virtual DocumentAppli* DonneDocument() const = 0;
    // Null while the corrector has no window.
    virtual FenCorrecteur* DonneFenetre() const = 0;
    // Set by Appli once the window is created; the corrector owns it from then on and deletes it with
    // itself. Null forgets the window without deleting it (Appli deletes one it could not register).
    virtual void MetsFenetre(FenCorrecteur* fenetre) = 0;
    // The corrector holds sentences when it is positive.
    virtual int DonneNombrePhrases() const = 0;
    // The corrector is in the middle of sending the mail (Appli::FermeCorrecteurDuCourriel leaves it
    // open).
    virtual bool EstEnvoiCourrielEnCours() const = 0;
};
