#pragma once

// CtrlPersonnalisation: the first-use personalisation. At launch the application asks whether the
// linguistic settings want it (EstPersonnalisationRequise) and runs it (LancePersonnalisation): one
// modal window per correction language whose personalisation is pending, the interface’s language
// first, each asking that language's questions and writing the answers into their settings; then the
// recommended values are applied and the settings saved. One process-wide instance (Global), released
// at the quit (DetruisGlobal); the application reaches it through its module factory. The definitions
// are the preferences module's.
//
// Plain C++; main thread only.

#include "fondrel/UniChaine.h"

#include <functional>
#include <list>
#include <memory>

class Reglage;
class ReglagesLinguistiques;

// One element of a personalisation window, in display order: the heading or a question.
struct ElementDePersonnalisation {
    enum : int { kTitre = 0, kQuestion = 1 };
    UniChaine texte; // may hold "<b>" markup
    UniChaine explication;
    UniChaine infobulle;
    Reglage* reglage = nullptr; // the setting the question answers (not owned); null for the heading
    int type = kTitre;
};

class CtrlPersonnalisation {
public:
    // The window of one language. Affiche gives it the title, the elements in order and the save
    // button's title; an implementation then shows it and returns once it was saved and closed.
    class FenetrePersonnalisationAbs {
    public:
        explicit FenetrePersonnalisationAbs(CtrlPersonnalisation& controleur) : monControleur(controleur) {}
        FenetrePersonnalisationAbs(const FenetrePersonnalisationAbs&) = delete;
        FenetrePersonnalisationAbs& operator=(const FenetrePersonnalisationAbs&) = delete;
        virtual ~FenetrePersonnalisationAbs() = default;

        virtual void Affiche();
        virtual void AjouteElement(const ElementDePersonnalisation& element) = 0;
        virtual void MetsTitre(const UniChaine& titre) = 0;
        virtual void MetsTitreBouton(const UniChaine& titre) = 0;
        // False when the window closed without being saved (the program ended meanwhile): the
        // language stays pending.
        virtual bool EstEnregistree() const { return true; }

        CtrlPersonnalisation& DonneControleur() const { return monControleur; }

    protected:
        CtrlPersonnalisation& monControleur;
    };

    // What the controller stands on; an empty member takes the program's: the active linguistic
    // settings, Fondrel's interface language (1 French, 2 English), the Qt window
    // (FenetrePersonnalisationImpl), and Prefs::RetablisValeursConseillees of the application's
    // settings (recommended values applied, "reglages" and "reglagesEN" saved).
    struct Services {
        std::function<ReglagesLinguistiques*()> reglages;
        std::function<int()> langueInterface;
        std::function<std::unique_ptr<FenetrePersonnalisationAbs>(CtrlPersonnalisation&)> creeFenetre;
        std::function<void()> retablisValeursConseillees;
    };

    static CtrlPersonnalisation* Global();
    // During a run (the program ends while a window is shown), the controller goes once the run
    // returns, and no further window is shown.
    static void DetruisGlobal();

    explicit CtrlPersonnalisation(Services services = {});
    CtrlPersonnalisation(const CtrlPersonnalisation&) = delete;
    CtrlPersonnalisation& operator=(const CtrlPersonnalisation&) = delete;

    // True when the personalisation of French or of English is pending.
    bool EstPersonnalisationRequise();
    // False for a language other than 1 (French) and 2 (English).
    bool PersonnalisationRequisePour(int langue);
    // Both pending (English asked only when French is).
    bool PersonnalisationRequisePourLesDeux();
    // The windows of the pending languages, the interface's language first, then the recommended
    // values applied and saved when at least one was shown.
    void LancePersonnalisation();
    // One language's window when its personalisation is pending, then closes it; true when shown.
    bool PersonnalisePour(int langue, const UniChaine& titre);
    // The elements of the current language: the heading, then one per question that has a control
    // (a first child of kind 10 or 11): a question without one could never be answered.
    std::list<ElementDePersonnalisation> DonneElements() const;

    int DonneLangue() const { return maLangue; }
    const UniChaine& DonneTitre() const { return monTitre; }
    const UniChaine& DonneTitreBouton() const { return monTitreBouton; }
    // The footer of the window: says that the other language follows; empty otherwise.
    const UniChaine& DonneNote() const { return maNote; }

private:
    ReglagesLinguistiques* PrendsReglages();

    Services mesServices;
    int maLangue = 0;
    ReglagesLinguistiques* mesReglages = nullptr;
    UniChaine monTitre;
    UniChaine monTitreBouton;
    UniChaine maNote;
    bool monEnCours = false;
    bool monArret = false;
};
