#pragma once

// The page views of the windows that show generated pages (the dictionaries' pages, the note, the
// guides' article, the encyclopaedia). The windows are plain widgets: the page views, which link the
// web engine, live in a module of their own that the program loads the first time a window asks for
// one. Without the module (no web engine in this build, or the file missing) there is no factory and
// those windows are absent.
//
// Main thread only.

#include <QString>

#include <functional>
#include <memory>
#include <string_view>

class IClientBarreRecherche;
class QPrinter;
class QWidget;

// What a window holds of a page view. A module's page classes add their own interface (the
// dictionaries' IOuvrageView): the window asks for it with dynamic_cast.
class IVuePage {
public:
    virtual ~IVuePage() = default;
    // The widget to place in the window (owned by the page view).
    virtual QWidget* DonneVue() = 0;
    // The window's text zoom (1: the page's own size).
    virtual void MetsFacteurTexte(double facteur) = 0;
    // What the window's find bar searches in; null when the page has no text to search.
    virtual IClientBarreRecherche* DonneClientRecherche() = 0;
    virtual bool EstEnTrainDeCharger() const = 0;
    // Prints the page on a ready printer with its header and footer (the page view's decorations); `fin`
    // gets whether pages went out, once the web engine is done (never before the call returns).
    virtual void Imprime(std::shared_ptr<QPrinter> imprimante, const QString& titre,
                         std::function<void(bool succes)> fin) = 0;
};

class IFabriqueVuesPages {
public:
    virtual ~IFabriqueVuesPages() = default;
    // A new page view of the class (the window owns it), or null for a class the module does not know.
    virtual std::unique_ptr<IVuePage> CreeVuePage(std::string_view classe, QWidget* parent) = 0;
};

// The factory, the module loaded on the first call; null when there is none.
IFabriqueVuesPages* DonneFabriqueVuesPages();
// Set by the program at start: how the module is found and loaded (called once, lazily). Tests may
// set a factory of their own; an empty function leaves no factory.
void MetsChargeurFabriqueVuesPages(std::function<IFabriqueVuesPages*()> chargeur);
