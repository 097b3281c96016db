#pragma once

// IQuilDocument: the plain side of one of the program's own documents (a text typed, opened or pasted
// in the program). The window side implements the operations below; the plain side keeps the
// document's link to the corrector (the AgentTexteur of its last request).
//
// IDocDeTravail: a working document, which holds a text taken from the clipboard, from a service call
// or from another program, and can copy its text back.
//
// The window side owns its IQuilDocument and deletes it when the document goes away. Main thread only.

#include "fondrel/UniChaine.h"

class AgentTexteur;
class HoteTexteDocument;

class IQuilDocument {
public:
    IQuilDocument() = default;
    IQuilDocument(const IQuilDocument&) = delete;
    IQuilDocument& operator=(const IQuilDocument&) = delete;
    virtual ~IQuilDocument() = default;

    // ---- Window side
    // The name shown in the window's title.
    virtual UniChaine DonneNomAffiche() const = 0;
    // The file of the document; empty for a document never saved.
    virtual UniChaine DonneCheminDocument() const = 0;
    virtual void Imprime() = 0;
    // The host of the document's text; null while the document has no window.
    virtual HoteTexteDocument* DonneHote() = 0;

    // ---- Link to the corrector
    // The document of the last request, not owned (Appli's document list owns it); the bridge checks
    // that Appli still holds it before using it. Null until a request was sent, or once the connector
    // reported the link dead.
    AgentTexteur* DonneAgentTexteur() const { return monAgentTexteur; }
    void MetsAgentTexteur(AgentTexteur* agent) { monAgentTexteur = agent; }

private:
    AgentTexteur* monAgentTexteur = nullptr;
};

// Where the text of a working document came from.
inline constexpr int kProvenancePressePapier = 1;
inline constexpr int kProvenanceServices = 2;
inline constexpr int kProvenanceCourrielleur = 3;
inline constexpr int kProvenanceLigneDeCommande = 4; // the program's own command line ("-correcteur")

class IDocDeTravail : public IQuilDocument {
public:
    // Length in UTF-16 units.
    virtual unsigned long DonneLongueurTexte() const = 0;
    virtual UniChaine DonneTexte() const = 0;
    virtual void Ferme() = 0;
    virtual void MetsActifBoutonFermer(bool actif) = 0;
    // Title of the copy-and-close button, and its tooltip by help-balloon number.
    virtual void MetsTitreBoutonFermer(const UniChaine& titre, int numeroBulle) = 0;
    // The icon of the application whose text this is (the icon of the file at the path).
    virtual void MetsIconeTexteur(const UniChaine& chemin) = 0;
    // Replaces the whole text with a plain text.
    virtual void MetsTexte(const UniChaine& texte) = 0;
};

// The line that tells where a working document's text came from ("" for an unknown origin),
// translated.
UniChaine DonneLigneProvenance(int provenance);
