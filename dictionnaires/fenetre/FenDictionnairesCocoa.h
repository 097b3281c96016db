#pragma once

// FenDictionnairesCocoa: what the page views of the dictionaries (and the note) ask of the window that
// shows them. The window controller implements it; each operation's default is what a page sees when
// the window does not take part (no library controller, no note, no replacement).
//
// Main thread only.

#include "dictionnaires/fenetre/ElementRecherche.h"
#include "fondrel/UniChaine.h"
#include "vitrane/noyau/TexteAttribue.h"

#include <vector>

class CtrlBibliothequeImpl;
class IOuvrageView;
class QMenu;
class QWidget;

class FenDictionnairesCocoa {
public:
    virtual ~FenDictionnairesCocoa() = default;

    // The library controller of the window: its works give the definitions controller.
    virtual CtrlBibliothequeImpl* monCtrlBibliotheque() { return nullptr; }
    // A page was shown again: the find bar highlights its text in it.
    virtual void rafraichisSurlignage() {}
    // A results link of a page: the window shows the results of that page.
    virtual void afficherResultats(IOuvrageView* page) {}
    virtual void metsFocusSurOuvrage() {}
    // The note is shown under the pages: prints carry it in their footer.
    virtual bool uneNoteEstAffichee() { return false; }
    virtual TexteAttribue notePourImpression() { return {}; }
    // The title of a menu entry that opens the word in a work: the work's title with the word in bold
    // markup, for CreeElementMenuBalise (fondation/qt/ElementMenuRiche.h).
    virtual UniChaine titrePourTypeDictionnaire(int type, const UniChaine& mot) { return mot; }
    // The word of a page may replace the selection of the calling document, with these texts.
    virtual bool permetRemplacementDansTexteur() { return false; }
    virtual std::vector<UniChaine> chainesRemplacement() { return {}; }
    // The window's own items that end a page's context menu (a "copy:" item among them), and the
    // template the pages with tables start their context menus from.
    virtual void ajouteItemsMenuCtxlWebView(QMenu* menu, QWidget* webView) {}
    virtual QMenu* menuCtxlTableView() { return nullptr; }
    // A word clicked in a page, to be shown in the definitions.
    virtual void motCliquePourDef(const UniChaine& mot) {}
    // A word of a page looked up in the work of the element's tag (a double click, a lookup item).
    virtual void motCliquePourDef(const ElementRecherche& element) {}
    // A word to look up in a work (0: the window's choice), from a page's lookup item or a double click
    // outside the window's pages (a popover, the note).
    virtual void motCliquePourDef(const UniChaine& mot, int typeDictionnaire) { motCliquePourDef(mot); }
    // The window itself: a page tells its own window from it.
    virtual QWidget* DonneFenetre() { return nullptr; }
    // A page's replace item: the word in place of the calling document's selection.
    virtual void remplaceDansTexteur(const UniChaine& mot) {}
    // The criteria of the advanced-search page changed: the window's criteria menus follow.
    virtual void rafraichisMenuCriteres() {}
};
