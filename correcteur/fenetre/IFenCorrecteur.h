#pragma once

// IFenCorrecteur: what the application asks of a corrector window when it quits. At quit the
// application marks every corrector window as about to quit and asks whether it may close; a window
// that refuses answers later through RepondsDemandeQuitter.

class IFenCorrecteur {
public:
    virtual ~IFenCorrecteur() = default;

    // The application is quitting: the next close question is part of the quit.
    virtual void MetsOnVaQuitter(bool onVaQuitter) = 0;
    // May the window close now? False delays the quit until RepondsDemandeQuitter.
    virtual bool FenetreDoitFermer() = 0;
    // The delayed answer to the quit question: true lets the application quit.
    virtual void RepondsDemandeQuitter(bool quitter) = 0;
};
