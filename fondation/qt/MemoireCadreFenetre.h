#pragma once

// MemoireCadreFenetre: a window's frame kept under a name in the user defaults, so that the window
// opens again where the user left it. The frame is written whenever the window moves, changes size
// or is hidden (its normal frame, not a maximised one), and read back once, when the memory is
// attached. A window without a frame of its own, or whose frame no longer fits the screen's available
// area, opens at its default size, placed as PlacementFenetre::PlaceParDefaut says; while another window of that name is open it
// cascades instead, a step down and to the right of the last one, inside the area (PlacementFenetre).
//
// The value is the text "x y width height" (pixels of the desktop) under the key "cadreFenetre"
// followed by the name; a value that is not four integers with a positive size is ignored. The defaults are those given, else those the module windows use
// (QuilZoomWindowController's services); without either nothing is kept. Main thread only; a child
// of its window.

#include "fondation/qt/PlacementFenetre.h"
#include "fondrel/UniChaine.h"

#include <QObject>
#include <QRect>
#include <QSize>

#include <optional>

class IDefautsUtilisateur;
class QWidget;

class MemoireCadreFenetre : public QObject {
    Q_OBJECT

public:
    static constexpr int kPasCascade = PlacementFenetre::kPasCascade;

    // `tailleDefaut`: the window's size when it has no frame that fits (larger where its contents ask for
    // more); invalid: the size it asks for.
    MemoireCadreFenetre(QWidget* fenetre, const UniChaine& nom, IDefautsUtilisateur* defauts = nullptr,
                        QSize tailleDefaut = QSize());
    ~MemoireCadreFenetre() override;

    static UniChaine DonneCle(const UniChaine& nom);
    // The frame of a stored value; nothing when it is malformed.
    static std::optional<QRect> LisCadre(const UniChaine& valeur);

    // Whether the window took a stored frame when the memory was attached.
    bool ACadreRestaure() const { return monCadreRestaure; }
    void Enregistre() const;
    // Writes a window's frame under a name (the defaults given, else the module windows').
    static void Enregistre(const QWidget& fenetre, const UniChaine& nom, IDefautsUtilisateur* defauts = nullptr);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    IDefautsUtilisateur* DonneDefauts() const;
    bool Restaure(const QSize& tailleDefaut);
    void Cascade();

    QWidget* maFenetre;
    UniChaine monNom;
    IDefautsUtilisateur* mesDefauts;
    bool monCadreRestaure = false;
};
