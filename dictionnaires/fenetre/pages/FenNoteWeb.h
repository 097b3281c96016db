#pragma once

// FenNoteWeb: the note strip of the dictionaries window, one web view under the pages showing the
// remark the engine attaches to the headword (its own sheet, Note.xsl). It sizes itself to its
// document, at most a fifth of the window's content, 35 points while the document reports no height
// yet, and hides when there is no note. Text selected in it becomes the window's replacement word
// ("QuilDicoMotsRemplacementNotification", object: the note, the text under
// "QuilDicoMotsRemplacementTexteKey").
//
// Main thread only.

#include "dictionnaires/fenetre/FenNote.h"
#include "dictionnaires/fenetre/pages/OuvrageViewController.h"

#include <memory>
#include <optional>

// The strip's height: 0 without a note; the document's height up to a fifth of the content's, and 35
// when that gives exactly 0 (a document not laid out yet).
double HauteurNote(bool vide, double hauteurDocument, double hauteurContenu);

class FenNoteWeb : public OuvrageViewController, public FenNote {
    Q_OBJECT
public:
    explicit FenNoteWeb(QWidget* parent = nullptr);
    ~FenNoteWeb() override;
    static std::unique_ptr<IVuePage> Cree(QWidget* parent);

    // ---- FenNote
    QWidget* view() override;
    void rafraichisToi(const CtrlNote* note) override;
    void afficheDocument(const UniChaine& xml) override;
    void setTextSizeMultiplier(double multiplicateur) override;
    void verticalSizeToFit() override;

    bool jeSuisVide() const { return monVide; }
    QuilWebView* noteView() const { return maVueNote; }
    // The document's height in the view's pixels, once measured after the last load or width change.
    std::optional<double> hauteurDocument() const { return maHauteurDocument; }

    // ---- IOuvrageView: a note has no work of its own.
    bool prendsOuvrage(CtrlDictionnaires*) override { return false; }
    void afficheToi(CtrlDictionnaires*) override {}
    void executeJavaScript(const UniChaine& script) override;
    IClientBarreRecherche* clientRecherche() override { return nullptr; }

    void ChargementTermine(QuilWebView& vue, bool reussi) override;
    // A selection in the note becomes the window's replacement word.
    void webViewSelectionDidChange(QuilWebView* webView) override;

signals:
    // The strip took a new height (0: hidden).
    void hauteurChangee(int hauteur);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void MesureDocument();
    double HauteurContenuFenetre() const;

    QuilWebView* maVueNote;
    bool monVide = true;
    bool monCalculEnCours = false;
    std::optional<double> maHauteurDocument;
    // The last document given, to leave an unchanged note as it is.
    std::optional<UniChaine> monDocumentAffiche;
    int maLargeurMesuree = -1;
};
