#pragma once

// SuiviFenetresModales: tells when a modal window (an alert, a print sheet, a dialog, modal to its
// window or to the whole program) comes or goes, so that the application's menus follow: while one is
// up, the menus of every window (which hold the same actions) are disabled, and their keys with them.
// A window-modal alert blocks only its own window; without this, the menus of another window could
// close or save under it.
//
// The change is told once the event loop has taken the window in or out of the modal ones (a window
// is modal for the toolkit only once it is on screen).

#include <QObject>

#include <functional>

class SuiviFenetresModales : public QObject {
    Q_OBJECT
public:
    // `change` runs on the main thread after each modal window shown or hidden; the object watches the
    // application's windows until it goes.
    explicit SuiviFenetresModales(std::function<void()> change, QObject* parent = nullptr);
    ~SuiviFenetresModales() override;

    // A modal window is up.
    static bool UneFenetreModaleEstOuverte();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    std::function<void()> monChange;
};
