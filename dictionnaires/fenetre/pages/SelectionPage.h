#pragma once

// What a page view does with the text of its page, without the web engine: the page's scripts answer
// late (a callback on the next turn of the loop), so they push what they compute (the selection's
// rectangles, the selection's context, the size of a popover's document) and the view keeps and
// checks it here. Everything a page pushes may be forged by the page: anything malformed, negative or
// huge is dropped, never used as a place or a size.
//
//   RectanglePage / LisRectanglesSelection  the rectangles of "getSelectionRects()" ("{{x, y}, {w, h}}",
//                                           joined by ";")
//   SurvolSelection                         the selection-menu button shown after the mouse rests 0.3 s
//                                           on the selection
//   ContexteSelection                       a selection's headword, sentence, offset and length
//   ElementMenuPage                         the lookup items (one per title) and the replace item
//   TaillesPhylactere                       the sizes of a definition popover by content kind and zoom
//
// Plain C++; main thread only.

#include "dictionnaires/fenetre/ElementRecherche.h"
#include "fondrel/UniChaine.h"
#include "vitrane/noyau/TaillePreferee.h"

#include <optional>
#include <string>
#include <vector>

// ---- Rectangles of a page (document coordinates)

struct RectanglePage {
    double x = 0, y = 0, largeur = 0, hauteur = 0;
    bool EstVide() const { return largeur <= 0 || hauteur <= 0; }
    // An empty rectangle holds no point.
    bool Contient(double px, double py) const {
        return !EstVide() && px >= x && px < x + largeur && py >= y && py < y + hauteur;
    }
    bool operator==(const RectanglePage&) const = default;
};

// No document of a page is larger than this: anything beyond is a forged value.
inline constexpr double kCoordonneeMaxPage = 1e7;

// One rectangle "{{x, y}, {w, h}}"; the empty rectangle for any other text, a negative width or height,
// or a value that is not finite or beyond kCoordonneeMaxPage.
RectanglePage LisRectanglePage(const std::string& texte);
// The rectangles joined by ";"; an empty or malformed piece gives an empty rectangle (which no point is
// inside). At most kNbMaxRectangles are kept.
inline constexpr std::size_t kNbMaxRectangles = 1000;
std::vector<RectanglePage> LisRectanglesSelection(const std::string& texte);

// ---- The selection-menu button over the pushed rectangles

class SurvolSelection {
public:
    static constexpr int kDelaiBoutonMs = 300;
    enum class eAction {
        kRien,
        kLanceMinuterie, // the mouse entered the selection: the button comes after kDelaiBoutonMs
        kCacheBouton,    // it left: the pending timer goes and the button is hidden
    };

    // New rectangles of the selection (the button's, added once shown, goes with the old ones).
    void MetsRectangles(std::vector<RectanglePage> rectangles) { mesRectangles = std::move(rectangles); }
    const std::vector<RectanglePage>& Rectangles() const { return mesRectangles; }
    // The mouse moved (document coordinates); a non-finite point counts as outside everything.
    eAction MetsSouris(double x, double y);
    // The hover test at the last mouse position.
    eAction Teste();
    // The timer fired: true when the button is to be shown (the mouse is still inside).
    bool MinuterieEcoulee();
    // The button is shown: its rectangle keeps it shown while the mouse moves onto it.
    void AjouteRectangleBouton(const RectanglePage& bouton);
    bool SourisDansSelection() const { return maSourisDedans; }
    bool MinuterieEnAttente() const { return maMinuterie; }
    double SourisX() const { return monX; }
    double SourisY() const { return monY; }

private:
    std::vector<RectanglePage> mesRectangles;
    double monX = -1, monY = -1;
    bool maSourisDedans = false;
    bool maMinuterie = false;
};

// ---- The context of a selection

// The context of what the page's walk gives: the raw selected text, the enclosing text and the start.
// None for an empty text, or a start outside the phrase.
std::optional<ContexteSelection> FaisContexteSelection(const UniChaine& texteBrut, const UniChaine& phrase,
                                                       double offset);
// The link text of a lookup of the context's headword ("motcliquay_" + headword).
UniChaine LienRecherchePourContexte(const ContexteSelection& contexte);

// ---- Items of the selection and context menus

struct ElementMenuPage {
    enum class eGenre {
        kRecherche,   // looks the context up in typeDictionnaire (motCliquePourDef)
        kRemplace,    // replaces the selection of the document with objet (remplaceDansTexteur)
        kSousMenu,    // titre, and one kRemplace item per word in sousElements
    };
    eGenre genre = eGenre::kRecherche;
    int typeDictionnaire = 0;
    // Plain title; for a one-word replace item, titre is the plain part and motGras the word in bold.
    UniChaine titre;
    UniChaine motGras;
    UniChaine objet;
    std::vector<ElementMenuPage> sousElements;
};

// A work offered for a lookup, as the window's library gives it.
struct OuvrageOffert {
    int type = 0;
    UniChaine titre;
    bool existe = false;     // the library has a controller of that type
    bool auxiliaire = false; // the controller is an auxiliary page (page kind 1)
    bool disponible = false;
};
// One lookup item per offered work that exists, is not auxiliary and is available, in order, none whose
// plain title an earlier item has.
std::vector<ElementMenuPage> ElementsMenuRecherche(const std::vector<OuvrageOffert>& ouvrages);
// The replace item: none when replacing is not allowed or there is no word; one word: the word in bold
// after "Remplacer dans le texte par "; several: a submenu "Remplacer dans le texte" of the words. The
// words are shortened (single blanks, cut after five spaces); the item's object is the first one.
std::optional<ElementMenuPage> ElementMenuRemplacement(bool permis, const std::vector<UniChaine>& mots);

// ---- Sizes of a definition popover

namespace TaillesPhylactere {
// The zoom of a popover: the opening page's text multiplier, or 1 when it has none (or a value that is
// no zoom): a zoom of 0 would make every size 0 and the popover invisible.
double Zoom(std::optional<double> multiplicateurPage);
// The size the container starts with, by content kind.
TailleVue Initiale(int genre, double zoom);
// What the page's script measured: the document element's height and the body's width.
struct Mesure {
    double hauteurDocument = 0;
    double largeurCorps = 0;
};
// A measure taken only when both values are finite, not negative and not beyond kTailleVueMax.
std::optional<Mesure> LisMesure(double hauteur, double largeur);
struct Resultat {
    TailleVue ideale;   // what donneTailleIdeale answers
    TailleVue annoncee; // what the popover is told (with room for a scroller that takes space)
};
// The popover's size once its document is measured; `largeurCourante` is the container's width,
// `largeurAscenseur` the width a scroller takes (0 when scrollers overlay the content).
Resultat ApresMesure(int genre, double zoom, const Mesure& mesure, double largeurCourante, double largeurAscenseur);
} // namespace TaillesPhylactere
