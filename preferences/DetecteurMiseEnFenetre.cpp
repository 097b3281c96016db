#include "preferences/DetecteurMiseEnFenetre.h"

#include <QEvent>

DetecteurMiseEnFenetre::DetecteurMiseEnFenetre(QWidget& vue, std::function<void()> rappel)
    : QObject(&vue), maVue(vue), monRappel(std::move(rappel)) {
    vue.installEventFilter(this);
}

DetecteurMiseEnFenetre* DetecteurMiseEnFenetre::Surveille(QWidget& vue, std::function<void()> rappel) {
    return new DetecteurMiseEnFenetre(vue, std::move(rappel));
}

bool DetecteurMiseEnFenetre::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet != &maVue)
        return false;
    const QEvent::Type type = evenement->type();
    if (type != QEvent::ParentChange && type != QEvent::Show)
        return false;
    QWidget* fenetre = EstDansUneFenetre(maVue) ? maVue.window() : nullptr;
    // A new parent in the same window is no placement; a show always is one (the window or the page
    // comes back on screen).
    if (type == QEvent::ParentChange && fenetre == maFenetre.data())
        return false;
    maFenetre = fenetre;
    if (monRappel) {
        // A copy: the callback may set another.
        const std::function<void()> rappel = monRappel;
        rappel();
    }
    return false;
}
