#pragma once

// BarresMenusFenetres: every window of the program gets the application's menus. Most Linux desktops
// have no global menu bar, so a menu bar that belongs to no window is never seen and its shortcuts
// (Ctrl+O, Ctrl+S, Ctrl+Q …) never fire. Each top-level window, when it is first shown, receives a
// menu bar of its own holding the application's menus themselves (shared menus and actions: enabling
// or filling a menu shows in every window); where the desktop has a global menu, Qt hands each of
// these bars to it.
//
// Windows left out: dialogs, tool windows, pop-ups, frameless windows (the About window), windows
// without a layout that is not a QMainWindow, and any window with the property kProprieteSansMenus.

#include <QObject>
#include <QPointer>

class QMenuBar;
class QWidget;

class BarresMenusFenetres : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kProprieteSansMenus = "quillaneSansBarreMenus";
    static constexpr const char* kNomBarre = "barreMenusFenetre";

    // `modele` (not owned) holds the application's menus in order; this object watches the
    // application's windows until it goes.
    explicit BarresMenusFenetres(QMenuBar* modele, QObject* parent = nullptr);
    ~BarresMenusFenetres() override;

    // Gives the window its menu bar now (when it takes one and has none yet); the bar, or null.
    QMenuBar* Equipe(QWidget* fenetre);
    // The menu bar given to that window, or null.
    static QMenuBar* DonneBarre(QWidget* fenetre);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QPointer<QMenuBar> monModele;
};
