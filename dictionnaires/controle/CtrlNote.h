#pragma once

// CtrlNote: the note of the word shown in the dictionaries (the remark its works make about it). The
// window's note view shows the text when the kind is not 0, an empty document otherwise. It has its own
// analyser: the note is read on the main thread, beside the lookups of the library.

#include "fondrel/UniChaine.h"

#include <memory>

class InterfaceAnalex;
class InterfaceAnalex_MotResultat;

class CtrlNote {
public:
    CtrlNote();
    ~CtrlNote();
    CtrlNote(const CtrlNote&) = delete;
    CtrlNote& operator=(const CtrlNote&) = delete;

    // Reads the note of a word; none (kind 0, empty text) for a null word or a word without one.
    void Analyse(const InterfaceAnalex_MotResultat* motResultat);

    unsigned DonneType() const { return monType; }
    const UniChaine& DonneTexte() const { return monTexte; }
    // Replaces the analyser (the tests' scripted one).
    void MetsAnalyseur(std::unique_ptr<InterfaceAnalex> analyseur);

private:
    std::unique_ptr<InterfaceAnalex> monAnalex;
    UniChaine monTexte;
    unsigned monType = 0;
};
