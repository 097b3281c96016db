#pragma once

// IFenetresAppli: the windows of other modules that the application's commands open (About, modules,
// documentation, preferences). The program plugs in an implementation; without one these commands do
// nothing (and the preferences report no change).

#include "fondrel/UniChaine.h"

class Reglage;

class IFenetresAppli {
public:
    virtual ~IFenetresAppli() = default;
    virtual void AfficheAPropos() = 0;
    virtual void AfficheModules() = 0;
    // A local document (read-me, shortcuts) in the documentation window.
    virtual void MontreDocumentation(const UniChemin& chemin) = 0;
    // The same with the page's text given (composed by the program) and the file as its base; a
    // window without that support shows the file.
    virtual void MontreDocumentationAvecHtml(const UniChaine& html, const UniChemin& chemin) {
        (void)html;
        MontreDocumentation(chemin);
    }
    // The preferences window at a node (null: the pane shown last), for a preferred language (0: the
    // interface's), run modally. True when it ended with the stop answer (the user changed settings).
    virtual bool AffichePreferences(Reglage* noeud, int langue) = 0;
};
