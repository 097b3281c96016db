#pragma once

// DetecteurMiseEnFenetre: tells when a view is placed in a window. Qt has no notice of a widget's
// window changing; the view's own events say it: a new parent (a window, or none when it leaves),
// and a show (the window shown again, or the view placed in a page that is shown). The callback
// runs then, the view being in a window or not (`vue.window() != &vue` tells which).
//
// An event filter on the view, owned by it. Main thread only.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class DetecteurMiseEnFenetre : public QObject {
public:
    // Watches `vue` (which owns the detector) and runs `rappel` at each placement.
    static DetecteurMiseEnFenetre* Surveille(QWidget& vue, std::function<void()> rappel);
    void MetsRappel(std::function<void()> rappel) { monRappel = std::move(rappel); }
    const std::function<void()>& DonneRappel() const { return monRappel; }
    // The view sits in a window (not alone at the top).
    static bool EstDansUneFenetre(const QWidget& vue) { return vue.parentWidget() && vue.window() != &vue; }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    DetecteurMiseEnFenetre(QWidget& vue, std::function<void()> rappel);

    QWidget& maVue;
    QPointer<QWidget> maFenetre;
    std::function<void()> monRappel;
};
