#pragma once

// QuilFenCorr: the corrector's window. It lets its controller (FenCorrecteurCocoa) see keys before the
// widgets do, reports each move of the keyboard focus inside it, and hands its life's events to the
// controller: becoming or leaving the active window, moving, resizing, closing (which the controller
// may refuse).
//
// Keys: with the focus in the text, Escape, Ctrl+period, and any key held with Ctrl (the window's
// shortcuts come after), the controller's handleKeyPress is asked first, once per key, whether the
// key comes as a shortcut override or as a key press. A key it declines goes its usual way; then an
// arrow, Delete or Backspace typed in the text tells the controller that the selection may have
// moved.
//
// Filters: the window watches its own widgets only (each of them, and each one added later), never
// the whole application: a key in one corrector window costs the same however many are open.
//
// Main thread only.

#include <QMainWindow>
#include <QPointer>

#include <optional>
#include <vector>

class FenCorrecteurCocoa;
class QKeyEvent;

class QuilFenCorr : public QMainWindow {
    Q_OBJECT

public:
    explicit QuilFenCorr(QWidget* parent = nullptr);
    ~QuilFenCorr() override;

    // The controller (not owned; null: the window acts as a plain one).
    void MetsDelegue(FenCorrecteurCocoa* delegue);
    FenCorrecteurCocoa* DonneDelegue() const { return monDelegue; }

    // Whether the controller is asked first for a key arriving at `receveur`.
    bool EstToucheDemandee(const QWidget* receveur, const QKeyEvent& evenement) const;
    // Arrows, Home, End, the page keys, Delete and Backspace: keys after which the text's selection may
    // have moved.
    static bool DeplaceLaSelection(const QKeyEvent& evenement);
    // `filtre` sees the events of the window and of every widget inside it, now and later (it goes
    // by itself when it is deleted).
    void FiltreSesObjets(QObject* filtre);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    bool event(QEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;

private:
    bool TraiteTouche(QWidget* receveur, QKeyEvent* evenement);
    bool TraiteSurcharge(QWidget* receveur, QKeyEvent* evenement);
    // The window's filters on `objet` and on the widgets under it.
    void FiltreArbre(QObject* objet);

    // The filters of the window's widgets besides its own.
    std::vector<QPointer<QObject>> mesFiltres;

    QPointer<FenCorrecteurCocoa> monDelegue;
    // The key last asked of the controller as a shortcut override, and its answer: its key press,
    // which follows, is not asked again.
    struct ToucheDemandee {
        int touche = 0;
        Qt::KeyboardModifiers modificateurs;
        bool traitee = false;
    };
    std::optional<ToucheDemandee> maToucheDemandee;
    bool monRenvoiEnCours = false;
    // The application's focus changes, told to the controller while the window is one.
    QMetaObject::Connection monSuiviFocus;
};
