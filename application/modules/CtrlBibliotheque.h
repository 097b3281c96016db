#pragma once

// CtrlBibliotheque: the controller of the dictionaries library (history, current headword, results,
// recent requests). The dictionaries window owns one; the application also builds a temporary one
// without window and without listener, through its module factory, to clear the navigation data when
// the window is closed. Main thread.

#include "fondrel/UniChaine.h"

class EtatAbstrait;

class CtrlBibliotheque {
public:
    CtrlBibliotheque() = default;
    CtrlBibliotheque(const CtrlBibliotheque&) = delete;
    CtrlBibliotheque& operator=(const CtrlBibliotheque&) = delete;
    virtual ~CtrlBibliotheque() = default;

    // Moves in the history; 0 gives the current state (no reference for the caller), or null.
    virtual EtatAbstrait* Navigue(int position) = 0;
    // Deletes and clears the per-language results of the current headword.
    virtual void VideResultatsParLangue() = 0;
    // Clears all navigation data (history, last state, lexical-field histories, results, headword,
    // recent requests) and saves.
    virtual void EffaceNavigation() = 0;

    // The current headword (set to the searched word).
    virtual const UniChaine& DonneMotVedette() const = 0;
    virtual void MetsMotVedette(const UniChaine& mot) = 0;
};
