#include "dictionnaires/controle/CtrlNote.h"

#include "lexivor/InterfaceAnalex.h"

CtrlNote::CtrlNote() : monAnalex(InterfaceAnalex::CreeInstance()) {}

CtrlNote::~CtrlNote() = default;

void CtrlNote::MetsAnalyseur(std::unique_ptr<InterfaceAnalex> analyseur) {
    if (analyseur)
        monAnalex = std::move(analyseur);
}

void CtrlNote::Analyse(const InterfaceAnalex_MotResultat* motResultat) {
    monTexte.Vide();
    monType = 0;
    if (!motResultat)
        return;
    // The analyser gets its own copy: the word shown may be replaced while the note is read.
    const std::unique_ptr<InterfaceAnalex_MotResultat> copie = motResultat->Clone();
    const std::unique_ptr<InterfaceAnalex::NoteMot> note = monAnalex->DonneNote(*copie);
    if (!note)
        return;
    monType = note->type;
    if (monType != 0)
        monTexte = note->texte;
}
