#pragma once

// IOuvrageView: what the dictionaries window and the list of works call on the page view of a work
// (the base of every page, OuvrageViewController, lives in the page views' module). The window gets
// one from the page-view factory (IFabriqueVuesPages) and asks for this face with dynamic_cast.
//
// Hooks that a page may leave out answer "not implemented" (an empty optional) in the base, so that
// their callers tell that from an answer.

#include "fondation/qt/FabriqueVuesPages.h"
#include "fondrel/UniChaine.h"

#include <optional>
#include <vector>

class CtrlDictionnaires;
class EtatAbstrait;
class FenDictionnairesCocoa;
class QAction;
class QWidget;

class IOuvrageView : public IVuePage {
public:
    // The window that shows the page (not owned; set by the stack of page views).
    virtual void setCtrlFen(FenDictionnairesCocoa* fenetre) = 0;
    virtual FenDictionnairesCocoa* ctrlFen() const = 0;

    // ---- Hooks of the list of works and of the works' relay (IFenOuvrages)
    // The page now shows this controller; true when it is not the one it held.
    virtual bool prendsOuvrage(CtrlDictionnaires* ctrl) = 0;
    virtual void prendsCtrlDefSecondaire(CtrlDictionnaires* ctrl) = 0;
    virtual void ajusteOptionsDansControleur(CtrlDictionnaires* ctrl) = 0;
    virtual void afficheToi(CtrlDictionnaires* ctrl) = 0;
    virtual void retablisEtat(const EtatAbstrait* etat, CtrlDictionnaires* ctrl) = 0;
    virtual void remplisEtat(EtatAbstrait* etat, CtrlDictionnaires* ctrl) = 0;
    virtual void executeJavaScript(const UniChaine& script) = 0;
    virtual IClientBarreRecherche* clientRecherche() = 0;
    // Optional: the page's controller.
    virtual std::optional<CtrlDictionnaires*> monOuvrage() = 0;
    // Optional: items of a web view's context menu; a double click, true when handled.
    virtual std::optional<std::vector<QAction*>> webViewMenuContextuel(QWidget* webView) = 0;
    virtual std::optional<bool> webViewDoubleCliquay(QWidget* webView) = 0;
    // The dictionary types offered in the lookup menus.
    virtual std::vector<int> ouvragesPourMenuContextuel() = 0;

    // ---- The window's commands a page may take part in. A page that has no part in one keeps these
    // answers, and the window then decides alone.
    enum class eCommandePage {
        kFocusSurFiltre,           // the search command on a page with a filter of its own
        kInitialiseFirstResponder, // the page shown takes the focus where it wants it
        kBasculeDevoileur,         // reveal or hide every section
        kPrint,                    // the page's own print command
    };
    // Runs the command; false when the page has no such command.
    virtual bool ExecuteCommandePage(eCommandePage) { return false; }
    // The page's own enabling of the command; empty when it leaves it to the window.
    virtual std::optional<bool> ValideCommandePage(eCommandePage) { return std::nullopt; }
    // The reveal-all control of the page; empty when it has none.
    struct EtatDevoileur {
        bool ouvert = false;
        bool actif = false;
    };
    virtual std::optional<EtatDevoileur> DonneEtatDevoileur() { return std::nullopt; }
};
