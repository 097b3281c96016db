#pragma once

// Recovery copies of the application's documents: while a document has unsaved changes its whole
// text is kept, every autosave, in a folder of the user's state (an RTFD folder "<id>.rtfd" holding
// the text and its attachments, and its record "<id>.json" telling where the document came from). A
// document closed or saved as the user asked drops its copy; copies still there at the next launch
// are those of a program that did not end normally, and are offered back.
//
// Both are written atomically, the copy before its record, and dropped the other way round (the copy
// first, in one rename), so that whatever moment the program dies at, the folder reads back sensibly:
// a record always names a copy that is there, except after a deletion that was cut short, whose
// record is then removed; a copy without a record (a first autosave cut short) is offered back as a
// document without a file, so that no text is lost. Records of the first form ("<id>.info", lines of
// "cle=valeur") are still read, and rewritten in the present form.

#include "application/documents/FichierDocument.h"

#include <string>
#include <vector>

struct CopieRecuperation {
    std::string identifiant; // letters, digits and '-' only
    UniChemin chemin;        // the document's file, empty for a document never saved
    TypeDocument type = TypeDocument::RTF;
    EncodageTexte encodage = EncodageTexte::UTF8;
    TexteRiche texte;
};

class CopiesRecuperation {
public:
    explicit CopiesRecuperation(UniChemin dossier) : monDossier(std::move(dossier)) {}

    // $XDG_STATE_HOME (or ~/.local/state)/tolvane/Quillane/Recuperation.
    static UniChemin DonneDossierParDefaut();
    static bool EstIdentifiantValide(const std::string& identifiant);

    const UniChemin& DonneDossier() const { return monDossier; }
    // Creates the folder when needed; raises ErreurFichier when the copy cannot be written.
    void Ecris(const CopieRecuperation& copie) const;
    void Efface(const std::string& identifiant) const;
    // Every copy, in the order of their identifiers; a damaged copy or record is left where it is,
    // out of the list, and its reason added to `erreurs`. Finishes what an interrupted run left half
    // done: deletions cut short, records of the first form.
    std::vector<CopieRecuperation> LisToutes(std::vector<UniChaine>* erreurs = nullptr) const;

private:
    UniChemin Chemin(const std::string& identifiant, const char* extension) const;
    // Where a copy being dropped goes for the moment it takes to remove it.
    UniChemin CheminEfface(const std::string& identifiant) const;
    void EcrisFiche(const CopieRecuperation& copie) const;
    UniChemin monDossier;
};
