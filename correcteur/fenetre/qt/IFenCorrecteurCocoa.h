#pragma once

// IFenCorrecteurCocoa: what the side panels of a corrector window (the list of detections, the details
// panels) may ask of the window. The panels reach the window only through it, so they are built and
// tested without the window (tests hand them a recording double). Header only: the panels' library
// includes it without linking the window.
//
// Main thread only.

#include <QtGlobal>

class CtrlCorrecteurImpl;
class IDefautsUtilisateur;
class QMenu;
class QString;
class QWidget;

class IFenCorrecteurCocoa {
public:
    virtual ~IFenCorrecteurCocoa() = default;

    // The window's corrector controller (null while it has none).
    virtual CtrlCorrecteurImpl* controleur() const = 0;
    // The window's one shared contextual menu, emptied and filled again for a kind: 1 a row of the
    // list, 2 after a double click the controller did not handle, 3 no row.
    virtual QMenu* donneMenuContextuel(int type) = 0;
    // A panel's search field: the window focuses it once the panel is on screen.
    virtual void setChampRech(QWidget* champ) = 0;
    // The free search's text, sent by the field on Return.
    virtual void prismeRechercheLibre(const QString& texte) = 0;
    // Opens the guides at the article a packed guide-link tag names.
    virtual void cmdGramDiag(quint32 tag) = 0;
    // The user defaults the panels keep their own values in (null: none, nothing kept).
    virtual IDefautsUtilisateur* defautsUtilisateur() const = 0;
};
