#pragma once

// What the settings object asks of the application when settings changed (Prefs::
// PrevientChangementReglages): the application object implements it and hands itself to its Prefs
// (Prefs::MetsReceveurReglages) once both exist. Without a receiver the settings object only
// notifies its subscribers. Main thread.

class IReceveurReglagesAppli {
public:
    virtual ~IReceveurReglagesAppli() = default;

    // The visible correctors that hold sentences apply the change mask, then the current corrector is
    // chosen again.
    virtual void AppliqueReglagesAuxCorrecteurs(unsigned masque) = 0;
    // Every tool window refreshes.
    virtual void RafraichisFenetres() = 0;
};
