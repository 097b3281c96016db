#pragma once

// Recovery copies of the application's documents: while a document has unsaved changes its whole
// text is kept, every autosave, in a folder of the user's state (an RTFD folder "<id>.rtfd" holding
// the text and its attachments, and "<id>.info" telling where the document came from). A document
// closed or saved as the user asked drops its copy; copies still there at the next launch are
// those of a program that did not end normally, and are offered back.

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
    // Every complete copy, in the order of their identifiers; a damaged copy is left out and its
    // reason added to `erreurs`.
    std::vector<CopieRecuperation> LisToutes(std::vector<UniChaine>* erreurs = nullptr) const;

private:
    UniChemin Chemin(const std::string& identifiant, const char* extension) const;
    UniChemin monDossier;
};
