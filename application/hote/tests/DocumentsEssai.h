/*
 * Joins a QTextEdit, a HoteTexteDocument and a VueTexteQt, so that edits made in the widget reach
 * the host through the real view. Printing and closing are merely counted, for a test to read
 * afterwards. The factory installs itself with MetsFabriqueDocuments for as long as it lives, and
 * owns the documents it hands out as raw pointers. The widgets need a QApplication to exist first.
 */
#pragma once

// A document of the program over a real text widget, and a factory of such documents, for the tests
// of the text host, of the document bridge and of the services.

#include "application/hote/VueTexteQt.h"
#include "application/requetes/HoteTexteDocument.h"
#include "application/requetes/IQuilDocument.h"
#include "application/requetes/PontDocuments.h"
#include "fondrel/qt/ConversionsQt.h"
#include "ChainesEssai.h"

#include <QTextEdit>

#include <memory>
#include <string>
#include <vector>

namespace essai {

using ::U;

class DocumentQtEssai final : public IDocDeTravail {
public:
    explicit DocumentQtEssai(const char* texte = "", std::string nom = "Sans titre",
                             RegistreTexteursLocaux* registre = nullptr)
        : monNom(std::move(nom)), monHote(registre ? std::make_unique<HoteTexteDocument>(this, *registre)
                                                   : std::make_unique<HoteTexteDocument>(this)) {
        // The text goes in before the view exists, so the host gets no TexteAChange for it.
        edition.setPlainText(QString::fromUtf8(texte));
        maVue = std::make_unique<VueTexteQt>(&edition, monHote.get());
    }
    ~DocumentQtEssai() override {
        // The view goes first because its destructor still asks the host for its current view; the
        // host, which was given a pointer to this document, goes while the document's name and
        // widget still exist.
        maVue.reset();
        monHote.reset();
    }

    // toPlainText turns no-break spaces into ordinary ones, whereas VueTexteQt::DonneTexte keeps
    // them: a test about such spaces has to read through the view.
    QString Texte() const { return edition.toPlainText(); }
    // The cursor at `position`, with `longueur` characters selected.
    void MetsSelection(int position, int longueur) {
        QTextCursor curseur(edition.document());
        curseur.setPosition(position);
        curseur.setPosition(position + longueur, QTextCursor::KeepAnchor);
        edition.setTextCursor(curseur);
    }
    HoteTexteDocument& Hote() { return *monHote; }
    // The window goes: the host forgets its view (as when the widget is destroyed).
    void RetireVue() { maVue.reset(); }

    UniChaine DonneNomAffiche() const override { return UniChaine::DepuisUTF8(monNom); }
    UniChaine DonneCheminDocument() const override { return UniChaine(); }
    void Imprime() override { ++impressions; }
    HoteTexteDocument* DonneHote() override { return monHote.get(); }

    unsigned long DonneLongueurTexte() const override { return static_cast<unsigned long>(Texte().size()); }
    UniChaine DonneTexte() const override { return DepuisQString(Texte()); }
    // The document stays alive after this, so the count can still be read.
    void Ferme() override { ++fermetures; }
    void MetsActifBoutonFermer(bool actif) override { boutonActif = actif; }
    void MetsTitreBoutonFermer(const UniChaine&, int) override {}
    void MetsIconeTexteur(const UniChaine&) override {}
    void MetsTexte(const UniChaine& texte) override { edition.setPlainText(VersQString(texte)); }

    QTextEdit edition;
    int provenance = 0;
    int impressions = 0;
    int fermetures = 0;
    bool boutonActif = false;

private:
    std::string monNom;
    std::unique_ptr<HoteTexteDocument> monHote;
    std::unique_ptr<VueTexteQt> maVue;
};

class FabriqueDocumentsEssai final : public IFabriqueDocuments {
public:
    FabriqueDocumentsEssai() { MetsFabriqueDocuments(this); }
    // Passes nullptr whichever factory was set last, so a test should hold one factory at a time.
    ~FabriqueDocumentsEssai() override { MetsFabriqueDocuments(nullptr); }

    IQuilDocument* CreeDocumentSansTitre() override { return Nouveau("", 0); }
    IQuilDocument* OuvreDocumentPourURL(const UniChaine&, bool* ouvert) override {
        if (ouvert)
            *ouvert = false;
        return nullptr;
    }
    IQuilDocument* CreeDocumentDepuisPressePapier(const UniChaine&) override { return Nouveau("", 0); }
    IDocDeTravail* CreeDocDeTravailDepuisPressePapier(int provenance, const UniChaine&) override {
        return Nouveau("", provenance);
    }
    IDocDeTravail* CreeDocDeTravailAvecTexte(int provenance, const UniChaine& texte) override {
        // The constructor copies the characters into the widget during this call, so the UTF-8
        // string need not outlive it; a null character would end the text early.
        return Nouveau(texte.EnUTF8().c_str(), provenance);
    }
    IDocDeTravail* CreeDocDeTravailExterne(int provenance, void*) override { return Nouveau("", provenance); }

    // Held by unique_ptr so that the pointers given out stay valid when the vector grows.
    std::vector<std::unique_ptr<DocumentQtEssai>> documents;

private:
    DocumentQtEssai* Nouveau(const char* texte, int provenance) {
        documents.push_back(std::make_unique<DocumentQtEssai>(texte, "Document de travail"));
        documents.back()->provenance = provenance;
        return documents.back().get();
    }
};

} // namespace essai
