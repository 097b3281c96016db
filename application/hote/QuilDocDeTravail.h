#pragma once

// QuilDocDeTravail: a working document, for a text that cannot be corrected where it lives (it came
// from the clipboard, from a service call, or from a program without a connector). Its window also
// shows where the text came from, the icon of the program it came from, and a button that copies the
// text back to the clipboard (HTML, RTF and plain text) and closes the document.
//
// It is its own plain side (IDocDeTravail) and its text has a host like every document's. Made by
// Cree, which gives it to the controller. Main thread only.

#include "application/documents/qt/QuilDocument.h"
#include "application/requetes/IQuilDocument.h"

#include <QString>

#include <memory>

class LienHoteDocument;
class QLabel;
class QMimeData;
class QPushButton;
class QTextDocument;
class QWidget;

// The two questions of a working document (dialogs unless replaced).
class IQuestionsDocDeTravail {
public:
    virtual ~IQuestionsDocDeTravail() = default;
    // The text changed and was not copied back: true ("OK") lets the document close.
    virtual bool DemandeFermetureSansReport(QWidget* fenetre) = 0;
    // The notice that the text is on the clipboard; true when "Ne plus montrer ce dialogue" was ticked.
    virtual bool MontreAvisCopie(QWidget* fenetre) = 0;
};

// The data a working document puts on the clipboard: HTML, RTF and plain text of the whole text; an
// empty text gives an RTF type without data.
QMimeData* CreeDonneesPressePapierDocument(const QTextDocument& document);

class QuilDocDeTravail final : public QuilDocument, public IDocDeTravail {
    Q_OBJECT

public:
    // The user-defaults entry that holds the alert choices, and the choice of the copy notice.
    static constexpr const char* kClePrefsAlertes = "prefsAlertes";
    static constexpr const char* kCleNePlusAlerterCopierFermer = "nePlusAlerterCopierFermer";

    // A new working document of the controller, with its origin, displayed unless told otherwise.
    static QuilDocDeTravail* Cree(QuilDocumentController& controleur, int provenance, bool afficher = true);
    // The questions of every working document (null: dialogs). Not owned.
    static void MetsQuestions(IQuestionsDocDeTravail* questions);

    explicit QuilDocDeTravail(QuilDocumentController& controleur);
    ~QuilDocDeTravail() override;

    // ---- Origin
    void setProvenance(int provenance);
    int provenance() const { return maProvenance; }
    void setDocExterne(void* document) { monDocExterne = document; }
    void* docExterne() const { return monDocExterne; }
    QString DonneLigneProvenanceAffichee() const;

    // ---- Text
    // Takes the first of HTML, RTF and plain text; unreadable data is logged and leaves the text as it
    // was, data with none of them leaves it empty. False when nothing was taken.
    bool prendsPasteboard(const QMimeData& donnees);

    // ---- Window
    void metsVisibleIconeTexteur(bool visible);
    void metsIconeTexteur(const QString& chemin);
    void metsActifBoutonFermer(bool actif);
    bool EstActifBoutonFermer() const;
    void metsTitreBoutonFermer(const QString& titre, int numeroBulle);
    // The first edit of the text enables the button.
    void saisieNotificationTextChange();
    // Copies the text to the clipboard, closes the attached corrector, shows the notice (unless the
    // user asked not to see it again) and closes the document.
    void clicSurBoutonFermer();

    // ---- IDocDeTravail
    UniChaine DonneNomAffiche() const override;
    UniChaine DonneCheminDocument() const override;
    void Imprime() override;
    HoteTexteDocument* DonneHote() override;
    unsigned long DonneLongueurTexte() const override;
    UniChaine DonneTexte() const override;
    void Ferme() override;
    void MetsActifBoutonFermer(bool actif) override { metsActifBoutonFermer(actif); }
    void MetsTitreBoutonFermer(const UniChaine& titre, int numeroBulle) override;
    void MetsIconeTexteur(const UniChaine& chemin) override;
    void MetsTexte(const UniChaine& texte) override;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    // Untitled, it is a "Document de travail" (numbered from the second one open).
    QString DonneNomSansTitre() const override;
    // Its text keeps its styles whatever format is asked: RTFD with attachments, else RTF.
    TypeDocument DonneTypeEcrit(TypeDocument demande) const override;

private:

    QuilDocumentController& monControleurTravail;
    int maProvenance = 0;
    void* monDocExterne = nullptr;
    QLabel* monTexteProvenance = nullptr;
    QLabel* monIconeTexteur = nullptr;
    QPushButton* monBoutonCopierFermer = nullptr;
    bool monSaisieSurveillee = false;
    std::unique_ptr<LienHoteDocument> monLien;
};
