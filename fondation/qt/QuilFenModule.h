#pragma once

// QuilFenModule: the window of the module windows and of the application's documents.
// - A key that none of the window's views took is offered to the window's controller
//   (QuilZoomWindowController::performKeyEquivalent), which runs the command it is the shortcut of.
// - Every event bound for the window or one of its views first meets two predicates: an event the
//   window must not see is dropped; a mouse event the window wants doubled is delivered, then
//   delivered again as a double click. By default nothing is dropped or doubled.
// - Trackpad pinch and smart zoom over any of its views go to the controller.
// - A horizontal swipe, or a trackpad scroll (one that has a phase) mainly horizontal, goes to the
//   controller's history (swipeWithEvent) once per gesture; the rest of a gesture that moved is kept
//   from the views, so that the page shown next does not scroll with it.

#include <QMainWindow>

class QuilZoomWindowController;
class QWheelEvent;

class QuilFenModule : public QMainWindow {
    Q_OBJECT
public:
    explicit QuilFenModule(QWidget* parent = nullptr);
    ~QuilFenModule() override;

    // The controller made on this window; null when none was.
    QuilZoomWindowController* DonneControleur() const;

protected:
    virtual bool DevraitBloquerEvenement(const QEvent& evenement) const;
    virtual bool DevraitDoublerEvenement(const QEvent& evenement) const;

    void keyPressEvent(QKeyEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    bool EstDeLaFenetre(QObject* objet) const;
    bool TraiteDefilement(const QWheelEvent& defilement);

    bool monRedistribue = false;
    // The scroll gesture under way already moved in the history.
    bool monBalayageFait = false;
};
