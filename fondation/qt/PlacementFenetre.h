#pragma once

// PlacementFenetre: where a window opens. Every window opens inside the available area of its screen
// (the desktop less its panels): at the frame it remembers when that frame fits there, else at its
// default size (shrunk to the area), at the area's top left or centred, or a step down and right of the
// window it follows, starting again at the area's top left when the step would take it past an edge.
//
// The frames are the windows' geometries (their inside, as setGeometry takes them); a window manager's
// border is kept inside the area too, with the margins the window already has, else a title bar's
// worth above. GardienPlacement applies this to every window of the program at its first showing, so
// that no window forgets it. Main thread only.

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

namespace PlacementFenetre {

// The step between cascaded windows.
inline constexpr int kPasCascade = 22;
// The border a window manager adds when the window has not shown its own yet.
inline constexpr QMargins kBordureEstimee{2, 28, 2, 2};

// The area that windows may take on the screen that holds `point`, else on the primary screen; empty
// without a screen.
QRect DonneZoneEcran(std::optional<QPoint> point = std::nullopt);
// The same for a window: the screen of its centre, else the primary screen.
QRect DonneZoneEcran(const QWidget& fenetre);
// The border around a window's inside: the one it shows, else the estimate above (none for a
// frameless window).
QMargins DonneBordure(const QWidget& fenetre);

// Whether a frame with its border lies wholly inside the area.
bool TientDans(const QRect& cadre, const QRect& zone, const QMargins& bordure = {});
// The frame shrunk to the area and moved inside it, its border included.
QRect RameneDans(const QRect& cadre, const QRect& zone, const QMargins& bordure = {});
// A frame of that size centred in the area.
QRect Centre(const QSize& taille, const QRect& zone, const QMargins& bordure = {});
// A frame of that size a step down and right of `precedent`, inside the area; back to the area's top
// left when the step would leave it.
QRect Cascade(const QRect& precedent, const QSize& taille, const QRect& zone, const QMargins& bordure = {});
// A frame of that size with its top left at `coin` when it fits there, else at the area's top left.
QRect CascadeA(const QPoint& coin, const QSize& taille, const QRect& zone, const QMargins& bordure = {});

// Gives a window its opening frame: `memorise` when it fits the area, else its default size placed as
// below. True when the remembered frame was taken.
bool Place(QWidget& fenetre, const std::optional<QRect>& memorise, const QSize& tailleDefaut);
// Where a window opens when nothing says where: a main window (document, corrector, module) with its
// frame at the area's top left, where the next ones cascade from; any other window centred. The size
// is shrunk to the area.
void PlaceParDefaut(QWidget& fenetre, const QSize& taille);
// Gives a window a frame of its present size, a step down and right of `precedent`, inside the area.
void PlaceEnCascade(QWidget& fenetre, const QRect& precedent);
// The same with the top left of the frame wanted (the window's position, as QWidget::pos gives it);
// at the area's top left when the window would not fit there.
void PlaceEnCascadeA(QWidget& fenetre, const QPoint& coin);
// Keeps a window inside the area of its screen: shrinks and moves it no more than needed.
void GardeDansEcran(QWidget& fenetre);

// The frame a window keeps for the next time: the normal one, not that of its maximised or full-screen
// state.
QRect DonneCadreNormal(const QWidget& fenetre);

} // namespace PlacementFenetre

// Watches the program's windows: at its first showing, a window that the functions above did not place
// is placed by default (PlaceParDefaut) when no code moved it, else kept inside its screen's area.
// Dialogs keep the place their parent gives them, inside the area too. Installed once on the
// application.
class GardienPlacement : public QObject {
    Q_OBJECT
public:
    explicit GardienPlacement(QObject* parent = nullptr);
    ~GardienPlacement() override;

    // Whether the guard takes care of that window (a normal window or a dialog of the program).
    static bool EstConcernee(const QWidget& fenetre);
    // What the guard does at a window's first showing.
    static void PlaceAvantAffichage(QWidget& fenetre);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
};
