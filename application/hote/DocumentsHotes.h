#pragma once

// The program's own documents as text hosts. Every QuilDocument gets a plain side (IQuilDocument)
// and a text host: its text is registered in the registry of live documents as soon as the host is
// attached (the document's connection name), its corrector, dictionaries and guides commands go by
// the road of a connector's document, the corrector is told when the document closes, and the text
// is unregistered then.
//
// A plain QuilDocument gets a HoteQuilDocument (a child object); a working document (QuilDocDeTravail)
// is its own IDocDeTravail. Both keep their host in a LienHoteDocument.
//
// AttacheHotesDocuments attaches a host to every document the controller makes (and already holds);
// FabriqueDocumentsQt makes documents for the plain side's bridge (PontDocuments.h).
//
// Main thread only.

#include "application/requetes/HoteTexteDocument.h"
#include "application/requetes/IQuilDocument.h"
#include "application/requetes/PontDocuments.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QuilDocument;
class QuilDocumentController;
class VueTexteQt;

// The host of one document's text and the road of its commands.
class LienHoteDocument {
public:
    // `cote`: the document's plain side; both must outlive this object.
    LienHoteDocument(QuilDocument* document, IQuilDocument* cote);
    ~LienHoteDocument();
    LienHoteDocument(const LienHoteDocument&) = delete;
    LienHoteDocument& operator=(const LienHoteDocument&) = delete;

    HoteTexteDocument& DonneHote() { return monHote; }

private:
    HoteTexteDocument monHote;
    std::unique_ptr<VueTexteQt> maVue;
    std::vector<QMetaObject::Connection> mesConnexions;
};

class HoteQuilDocument : public QObject, public IQuilDocument {
    Q_OBJECT

public:
    // Made as a child of the document, which thus deletes it.
    explicit HoteQuilDocument(QuilDocument* document);
    ~HoteQuilDocument() override;

    // Attaches one unless the document has a plain side already; answers the plain side.
    static IQuilDocument* Attache(QuilDocument* document);

    UniChaine DonneNomAffiche() const override;
    UniChaine DonneCheminDocument() const override;
    void Imprime() override;
    HoteTexteDocument* DonneHote() override { return &monLien.DonneHote(); }

private:
    QPointer<QuilDocument> monDocument;
    LienHoteDocument monLien;
};

// The plain side of a document: a working document itself, else its attached host (null when none).
IQuilDocument* DonneIQuilDocument(QuilDocument* document);

// What prints a document (installed by the program; nothing is printed without it).
void MetsImpressionDocuments(std::function<void(QuilDocument*)> impression);
void ImprimeQuilDocument(QuilDocument* document);

// Attaches a host to every document of the controller, now and to come.
void AttacheHotesDocuments(QuilDocumentController& controleur);

// The documents of the bridge, made by the controller (displayed). Working documents are
// QuilDocDeTravail. Installs itself as the bridge's factory for its lifetime.
class FabriqueDocumentsQt final : public IFabriqueDocuments {
public:
    explicit FabriqueDocumentsQt(QuilDocumentController& controleur);
    ~FabriqueDocumentsQt() override;

    IQuilDocument* CreeDocumentSansTitre() override;
    IQuilDocument* OuvreDocumentPourURL(const UniChaine& url, bool* ouvert) override;
    IQuilDocument* CreeDocumentDepuisPressePapier(const UniChaine& nomPressePapier) override;
    IDocDeTravail* CreeDocDeTravailDepuisPressePapier(int provenance,
                                                      const UniChaine& nomPressePapier) override;
    IDocDeTravail* CreeDocDeTravailAvecTexte(int provenance, const UniChaine& texte) override;
    IDocDeTravail* CreeDocDeTravailExterne(int provenance, void* documentExterne) override;

private:
    QuilDocumentController& monControleur;
};
