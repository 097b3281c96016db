#pragma once

// DCVueAvecNotifications: a container view that tells its controller when it enters a window
// (kNSViewDidMoveToWindowNotification: the signal vueDeplaceeDansFenetre) and carries the size its
// content announces (kContentWouldChangeSizeNotification: the signal contenuChangeraDeTaille), which a
// popover holding it follows. Its size hint is the last size announced, so a layout gives it that room.
//
// Main thread only.

#include "vitrane/noyau/TaillePreferee.h"

#include <QPointer>
#include <QWidget>

class DCVueAvecNotifications : public QWidget {
    Q_OBJECT
public:
    explicit DCVueAvecNotifications(QWidget* parent = nullptr);

    // The controller of the view (not owned; null: none any more).
    void setMonVC(QObject* vc) { monVC = vc; }
    QObject* monVCActuel() const { return monVC; }

    // Announces the size the content would take: ignored unless LisTailleAnnoncee accepts it.
    // Returns whether it was taken.
    bool annonceTaille(double largeur, double hauteur);
    QSize sizeHint() const override;

signals:
    void vueDeplaceeDansFenetre(DCVueAvecNotifications* vue);
    void contenuChangeraDeTaille(QSize taille);

protected:
    bool event(QEvent* evenement) override;

private:
    QPointer<QObject> monVC;
    QPointer<QWidget> maFenetre;
    QSize maTaille;
};
