#pragma once

// FenDicoPersoAbs: the personal-dictionaries window (module type 5), abstract; the Qt window derives
// from it. One process-wide instance, created on first use (Global) and deleted when the application
// shuts down (DetruisGlobal), both defined by the personal-dictionaries library; the application reaches
// them through its module factory. Appli registers it without showing it.
//
// The window owns its controller, which the personal-dictionaries library builds: the core knows it
// only through ICtrlFenetreDicoPerso, what the window hands on to it.

#include "application/FenModule.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class UniChaine;
class UniChemin;
class VueListeDicosAbs;
struct ResultatImportationDicoPerso;
namespace rdico {
class MotPourAjoutDuCorrecteur;
}

// What the window and the application ask of the personal-dictionaries controller.
class ICtrlFenetreDicoPerso {
public:
    virtual ~ICtrlFenetreDicoPerso() = default;
    // Shows the word another module names by its identifier string.
    virtual void AfficheMotPourIdent(const UniChaine& identifiant) = 0;
    // Selects the first word of the list whose form is that text.
    virtual void AfficheMotParForme(const UniChaine& texte) = 0;
    // The add-word dialogs' answers: the words go to that dictionary.
    virtual void AjouteMot(unsigned char numero, const UniChaine& forme) = 0;
    virtual void AjouteMots(unsigned char numero, const std::vector<rdico::MotPourAjoutDuCorrecteur>& mots) = 0;
    virtual bool PeutFermerFenetre() = 0;
    virtual void FenetreQuittePrincipale() = 0;
    virtual void FenetreDevientCle() = 0;
    // The window goes: the rows its list of words still shows come back, and the views are forgotten.
    virtual void OublieVues() = 0;
    // The application quits: a refused word is asked about once, then left.
    virtual void MetsQuitteEnCours(bool) {}
    // Told once the question a refused word raised at closing is answered: whether the window closed.
    virtual void MetsSuiteFermeture(std::function<void(bool fermee)>) {}
    // The session ends and nothing may be asked: a modified word the engine accepts is saved.
    virtual void EnregistreSansQuestion() {}
};

class FenDicoPersoAbs : public FenModule {
public:
    using FenModule::FenModule;
    ~FenDicoPersoAbs() override { DetruisCtrl(); }

    // The process-wide window, made on the first call by the creation function registered (throws
    // ModuleAbsent when none is); deleted by DetruisGlobal, which does nothing when there is none.
    static FenDicoPersoAbs* Global();
    // The process-wide window when it has been made; null otherwise (never makes it).
    static FenDicoPersoAbs* DonneGlobalExistante();
    static void DetruisGlobal();
    // How the window is made: the window library registers it, tests register their own.
    using FonctionCreation = FenDicoPersoAbs* (*)();
    static void MetsFonctionCreation(FonctionCreation creation);

    int DonneTypeModule() const override { return kTypeModuleDicoPerso; }

    // ---- What the application and the window's own events hand to the controller
    void AfficheMotPourIdent(const UniChaine& identifiant) {
        if (monCtrl)
            monCtrl->AfficheMotPourIdent(identifiant);
    }
    // The word at the cursor elsewhere: the first word of the list with that form.
    void AfficheDicoNomme(const UniChaine& texte) {
        if (monCtrl)
            monCtrl->AfficheMotParForme(texte);
    }
    void AjouteMot(const UniChaine& forme, unsigned char numero) {
        if (monCtrl)
            monCtrl->AjouteMot(numero, forme);
    }
    void AjouteMots(const std::vector<rdico::MotPourAjoutDuCorrecteur>& mots, unsigned char numero) {
        if (monCtrl)
            monCtrl->AjouteMots(numero, mots);
    }
    bool PeutFermerFenetre() { return !monCtrl || monCtrl->PeutFermerFenetre(); }
    void FenetreQuittePrincipale() {
        if (monCtrl)
            monCtrl->FenetreQuittePrincipale();
    }
    void FenetreDevientCle() {
        if (monCtrl)
            monCtrl->FenetreDevientCle();
    }
    void EnregistreSansQuestion() {
        if (monCtrl)
            monCtrl->EnregistreSansQuestion();
    }
    ICtrlFenetreDicoPerso* DonneCtrl() const { return monCtrl.get(); }

    // ---- What the controller asks of the window
    // Open the window's dialog for adding one word, or a list of words (the window keeps a copy).
    virtual void AfficheDialogueAjoutMot(const UniChaine& mot) = 0;
    virtual void AfficheDialogueAjoutMots(const std::vector<rdico::MotPourAjoutDuCorrecteur>& mots) = 0;
    virtual void AfficheColonneDicos(bool afficher) = 0;
    // True when forced; else whether the list of dictionaries is shown.
    virtual bool ColonneDicosVisible(bool forcer) const = 0;
    // The file panels of actions 5, 1 and 0; their answers go to the controller.
    virtual void AfficheDialogueAjoutDico() = 0;
    virtual void AfficheFenetreExportation() = 0;
    virtual void AfficheFenetreImportation() = 0;
    virtual void AfficheFenetreResultatImportation(const ResultatImportationDicoPerso& resultat) = 0;
    // Language filter of the list of words: 1 French, 2 English, anything else none.
    virtual void AppliqueFiltreSurMots(int filtre) = 0;
    virtual UniChaine DonneTexteSelectionne() const = 0;
    virtual bool EstVisible() const = 0;
    // Action 3: the application's own menu quits, so a window may leave it without effect.
    virtual void Quitte() = 0;
    // Shows the file in the desktop's file manager.
    virtual void AfficheDansFinder(const UniChemin& chemin) = 0;
    virtual VueListeDicosAbs* DonneVueListeDicos() = 0;

    // Enabled state of the window's action codes (menus, buttons, keys); a code never set is enabled.
    virtual void MetsActionActive(int code, bool active) { mesActionsActives[code] = active; }
    bool EstActionActive(int code) const {
        const auto it = mesActionsActives.find(code);
        return it == mesActionsActives.end() || it->second;
    }

protected:
    // The implementation's constructor builds the controller; the window owns it from then on.
    void MetsCtrl(std::unique_ptr<ICtrlFenetreDicoPerso> ctrl) {
        DetruisCtrl();
        monCtrl = std::move(ctrl);
    }
    // The implementation's destructor calls it first, while its list of words still exists.
    void DetruisCtrl() {
        if (!monCtrl)
            return;
        monCtrl->OublieVues();
        monCtrl.reset();
    }

private:
    std::unique_ptr<ICtrlFenetreDicoPerso> monCtrl;
    std::map<int, bool> mesActionsActives;
};
