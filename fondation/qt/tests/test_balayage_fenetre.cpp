// Swipes and phased scrolls over a module window's views reach its controller's history once per
// gesture; wheel notches and mainly vertical gestures stay with the views.

#include "fondation/qt/QuilFenModule.h"
#include "fondation/qt/QuilZoomWindowController.h"

#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A controller with a history that always moves, noting each move.
class ControleurAHistorique : public QuilZoomWindowController {
public:
    using QuilZoomWindowController::QuilZoomWindowController;
    bool swipeWithEvent(eDirectionBalayage direction) override {
        directions.push_back(direction);
        return direction != eDirectionBalayage::kAucune;
    }
    std::vector<eDirectionBalayage> directions;
};

class VueDefilee : public QWidget {
public:
    int defilements = 0;

protected:
    void wheelEvent(QWheelEvent* e) override {
        ++defilements;
        e->accept();
    }
};

class BalayageFenetre : public ::testing::Test {
protected:
    BalayageFenetre() {
        vue = new VueDefilee;
        fenetre.setCentralWidget(vue);
        controleur = new ControleurAHistorique(&fenetre);
        fenetre.resize(200, 200);
        fenetre.show();
    }
    void Defile(QPoint delta, Qt::ScrollPhase phase) {
        QWheelEvent evenement(QPointF(10, 10), vue->mapToGlobal(QPointF(10, 10)), delta, delta, Qt::NoButton,
                              Qt::NoModifier, phase, false);
        QCoreApplication::sendEvent(vue, &evenement);
    }
    QuilFenModule fenetre;
    VueDefilee* vue = nullptr;
    ControleurAHistorique* controleur = nullptr;
};

TEST_F(BalayageFenetre, UnGesteHorizontalNavigueUneFoisEtSeGardeDesVues) {
    Defile(QPoint(0, 0), Qt::ScrollBegin);
    Defile(QPoint(-30, 2), Qt::ScrollUpdate);
    Defile(QPoint(-40, 1), Qt::ScrollUpdate);
    Defile(QPoint(0, 0), Qt::ScrollEnd);
    EXPECT_EQ(controleur->directions, std::vector{eDirectionBalayage::kAvant});
    // The first step without direction went to the view; none after the move.
    EXPECT_EQ(vue->defilements, 1);

    controleur->directions.clear();
    vue->defilements = 0;
    // A wheel's notches and a mainly vertical gesture scroll the view.
    Defile(QPoint(-120, 0), Qt::NoScrollPhase);
    Defile(QPoint(0, 0), Qt::ScrollBegin);
    Defile(QPoint(3, 40), Qt::ScrollUpdate);
    Defile(QPoint(0, 0), Qt::ScrollEnd);
    EXPECT_TRUE(controleur->directions.empty());
    EXPECT_EQ(vue->defilements, 4);

    // The next gesture moves again, back this time.
    Defile(QPoint(0, 0), Qt::ScrollBegin);
    Defile(QPoint(25, -3), Qt::ScrollUpdate);
    EXPECT_EQ(controleur->directions, std::vector{eDirectionBalayage::kArriere});
}

TEST_F(BalayageFenetre, UnBalayageNatifVaALHistorique) {
    QNativeGestureEvent balayage(Qt::SwipeNativeGesture, QPointingDevice::primaryPointingDevice(), 2, QPointF(10, 10),
                                 QPointF(10, 10), vue->mapToGlobal(QPointF(10, 10)), 0, QPointF(1, 0));
    QCoreApplication::sendEvent(vue, &balayage);
    EXPECT_EQ(controleur->directions, std::vector{eDirectionBalayage::kArriere});
}

} // namespace
