#pragma once

// The bridge between the plain side and the program's own documents: start-up, the services
// provider, the menus and the documents' own commands open documents and send requests about them
// through these functions.
//
// Documents are made by the window side, which installs its factory (MetsFabriqueDocuments); without
// one nothing is made and the functions answer null. Requests about a document go through the
// pending request and the server of requests that the program installs (MetsServeurRequetesDocuments),
// the same road as a request of a connector: texteur name → identifier → agent → module.
//
// Main thread only.

#include "fondrel/UniChaine.h"

class IDocDeTravail;
class IQuilDocument;
class QWidget;
class RequetesTexteursCocoa;

// What the window side makes. Every document made is displayed.
class IFabriqueDocuments {
public:
    virtual ~IFabriqueDocuments() = default;
    virtual IQuilDocument* CreeDocumentSansTitre() = 0;
    // The document already open for the file, else the file opened (`ouvert` set when that worked).
    virtual IQuilDocument* OuvreDocumentPourURL(const UniChaine& url, bool* ouvert) = 0;
    // A new untitled document holding the content of a clipboard ("general": the clipboard,
    // "selection": the primary selection).
    virtual IQuilDocument* CreeDocumentDepuisPressePapier(const UniChaine& nomPressePapier) = 0;
    // Working documents, with their origin (kProvenance…).
    virtual IDocDeTravail* CreeDocDeTravailDepuisPressePapier(int provenance,
                                                              const UniChaine& nomPressePapier) = 0;
    virtual IDocDeTravail* CreeDocDeTravailAvecTexte(int provenance, const UniChaine& texte) = 0;
    // A working document over a document of another program (not owned); its button is enabled by the
    // first edit.
    virtual IDocDeTravail* CreeDocDeTravailExterne(int provenance, void* documentExterne) = 0;
};

// The pasteboard names understood by the factory.
inline constexpr const char* kPressePapierGeneral = "general";
inline constexpr const char* kPressePapierSelection = "selection";

// Installed by the window side (null: none). Not owned.
void MetsFabriqueDocuments(IFabriqueDocuments* fabrique);
// Installed by the program once it serves requests (null: none). Not owned.
void MetsServeurRequetesDocuments(RequetesTexteursCocoa* serveur);

IQuilDocument* CreeDocumentSansTitre();
IQuilDocument* OuvreDocumentPourURL(const UniChaine& url, bool* ouvert);
IQuilDocument* CreeDocumentDepuisPressePapier(const UniChaine& nomPressePapier);
IDocDeTravail* CreeDocDeTravailDepuisPressePapier(int provenance, const UniChaine& nomPressePapier);
IDocDeTravail* CreeDocDeTravailAvecTexte(int provenance, const UniChaine& texte);
IDocDeTravail* CreeDocDeTravailExterne(int provenance, void* documentExterne);
void ImprimeDocument(IQuilDocument* document);
// The connection name; false when the document has none yet.
bool DonneIdentificateurConnexionDocument(IQuilDocument* document, UniChaine& identificateur);
// Sends a request about the document (module: 1 corrector, 2 dictionaries, 3 guides) and keeps the
// request's document as the document's link to the corrector.
void LanceRequeteDocument(IQuilDocument* document, int typeModule, int panneau);
// The window of the corrector attached to the document, while it shows; null otherwise. A document
// without a link yet takes (and keeps) the one of the request being served.
QWidget* DonneFenetreCorrecteurDocument(IQuilDocument* document);
// The document closes: its corrector reacts (its main-window step runs).
void PrevientFermetureDocument(IQuilDocument* document);
