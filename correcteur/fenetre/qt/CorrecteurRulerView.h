#pragma once

// CorrecteurRulerView: the narrow strip beside the corrector's text in which the margin labels show
// (background bands, marker images, tooltips over the labels). It draws no graduations; the marker
// manager of the window's controller works the labels out, and the strip draws what the manager's
// three callbacks hand it. A click (press and release without a drag) selects the sentence on the
// clicked line; a right click opens the ruler's context menu.
//
// It lives in the left margin of the text view's viewport, which it reserves. Heights the manager
// gives and takes are the text document's; the strip subtracts the text's scroll offset to draw and
// adds it back for a click. The window holds the strip; neither the window nor the manager is owned.
// Main thread only.

#include "correcteur/controle/GestionnaireMarqueurs.h"

#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

class FenCorrecteurCocoa;
class QMenu;
class QPainter;
class QuilCorrTextView;

// The strip's marker of one margin marker: the image of its kind, 14 units on its longer side.
struct RulerMarker {
    QPixmap image;
    Marqueur* marqueur = nullptr;
};

class CorrecteurRulerView : public QWidget {
    Q_OBJECT
public:
    // The width reserved beside the text.
    static constexpr int kEpaisseurReservee = 17;
    // The longer side of a marker image.
    static constexpr int kCoteImage = 14;

    // Settles in the left margin of the text view (its client view).
    explicit CorrecteurRulerView(QuilCorrTextView* clientView);
    ~CorrecteurRulerView() override;

    void setFenCorrecteur(FenCorrecteurCocoa* fenetre) { maFenCorrecteur = fenetre; }
    FenCorrecteurCocoa* fenCorrecteur() const { return maFenCorrecteur; }
    QuilCorrTextView* clientView() const { return monClientView; }

    // What the window does for a new margin marker: makes its strip marker with the image of its kind,
    // hands it to the marker (whose deletion takes it off the strip) and shows it.
    void ajouteMarqueurPour(Marqueur* marqueur);
    const std::vector<RulerMarker*>& markers() const { return mesMarqueurs; }

    // The text's vertical scroll offset: document height minus strip height.
    double scrollOffset() const;
    bool estUnTap() const { return monEstUnTap; }
    // The tooltip rectangles of the last labels pass, with their texts.
    const std::vector<std::pair<QRect, QString>>& toolTips() const { return mesInfobulles; }
    // The last context menu shown (null before the first right click).
    QMenu* menuContextuel() const { return monMenu.get(); }

    // ---- Drawing (strip coordinates)
    void drawArrierePlanInRect(QPainter& peintre, const QRect& rectangle);
    void drawMarkersInRect(QPainter& peintre, const QRect& rectangle);
    void afficherArrierePlanMarqueur(QPainter& peintre, Marqueur* marqueur, unsigned margeDebut,
                                     unsigned margeFin, bool selectionnay);
    void afficherMarqueur(QPainter& peintre, Marqueur* marqueur, std::pair<int, int> empan);

protected:
    bool event(QEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;

private:
    GestionnaireMarqueurs* DonneGestionnaire() const;
    void Place();
    void rightMouseDown(QMouseEvent* evenement);

    QPointer<QuilCorrTextView> monClientView;
    QPointer<FenCorrecteurCocoa> maFenCorrecteur;
    // Not owned: each belongs to its marker's holder.
    std::vector<RulerMarker*> mesMarqueurs;
    std::vector<std::pair<QRect, QString>> mesInfobulles;
    std::unique_ptr<QMenu> monMenu;
    bool monEstUnTap = false;
};
