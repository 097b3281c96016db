#pragma once

// FenetreModuleMasquable: the window of a module that the user only hides (the dictionaries, the
// guides): its close button goes to its delegate, which hides it and keeps its state for the next
// request; the delegate also hears when the window leaves or enters full screen, becomes active or
// changes size. Main thread only.

#include "fondation/qt/QuilFenModule.h"

class IDelegueFenetreModule {
public:
    virtual ~IDelegueFenetreModule() = default;
    // The close button outside full screen (the window is not closed); in full screen the window
    // leaves it first and is then hidden.
    virtual void windowShouldClose() = 0;
    virtual void didExitFullScreen() {}
    virtual void windowDidEnterFullScreen() {}
    virtual void windowDidBecomeKey() = 0;
    virtual void fenetreRedimensionnee() {}
};

class FenetreModuleMasquable : public QuilFenModule {
    Q_OBJECT
public:
    // `identifiant`: the object name, under which the window is brought back at the next start.
    explicit FenetreModuleMasquable(const char* identifiant);
    // Not owned (null: the close button does nothing).
    void MetsDelegue(IDelegueFenetreModule* delegue) { monDelegue = delegue; }
    // Closed in full screen: hidden once full screen is left.
    bool fermerEnQuittantPleinEcran() const { return monFermerEnQuittantPleinEcran; }

protected:
    void closeEvent(QCloseEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;

private:
    IDelegueFenetreModule* monDelegue = nullptr;
    bool monFermerEnQuittantPleinEcran = false;
};
