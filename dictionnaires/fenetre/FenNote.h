#pragma once

// FenNote: the strip under the dictionaries' pages that shows the note the engine attaches to the
// current headword. The window places its view in the note area and, at every refresh, hands it the
// library's note; it also gives it the text size. The strip sizes itself to its content (at most a
// fifth of the window's height) and hides when there is no note.
//
// Main thread only.

#include "fondrel/UniChaine.h"

class CtrlNote;
class QWidget;

class FenNote {
public:
    virtual ~FenNote() = default;

    // Its web view, which the window places under the pages.
    virtual QWidget* view() = 0;
    // The note of the library (an empty document when its kind is 0).
    virtual void rafraichisToi(const CtrlNote* note) = 0;
    // The note document's XML; empty: no note.
    virtual void afficheDocument(const UniChaine& xml) = 0;
    // An equal value changes nothing; another one resizes the strip.
    virtual void setTextSizeMultiplier(double multiplicateur) = 0;
    virtual void verticalSizeToFit() = 0;
};
