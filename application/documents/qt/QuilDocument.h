#pragma once

// QuilDocument: one of the application's own documents (plain text, RTF or RTFD) in its window: a
// DTextView under the toolbar that the module windows share (corrector, text size, dictionaries and
// guides), given with the zoom and print commands by the window's QuilZoomWindowController. It reads
// and writes its file, autosaves (in place when it has a file it can be saved to as it is, else as a
// recovery copy), duplicates and reverts itself, and sends its text to the corrector, the dictionaries
// and the guides through its signals. Documents are made and owned by QuilDocumentController. Main
// thread only.
//
// For the in-process text host: the text lives in DonneDocumentTexte() (the view's QTextDocument),
// the connection name is DonneConnID()/MetsConnID(), and documentFerme() is emitted once, when the
// document closes (before it is deleted).

#include "application/documents/FichierDocument.h"

#include <QObject>
#include <QString>

#include <optional>
#include <string>
#include <vector>

class DTextView;
class QAction;
class QMainWindow;
class QMimeData;
class QTextDocument;
class QuilDocumentController;
class QuilZoomWindowController;

class QuilDocument : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kIdBarreOutils = "toolbar.document9";
    static constexpr const char* kCleFacteurEchelle = "facteurEchelleDocument";

    // Made by the controller (NouveauDocument, OuvreDocument…).
    explicit QuilDocument(QuilDocumentController& controleur);
    ~QuilDocument() override;

    // ---- Text
    DTextView* DonneTextView() const { return maVue; }
    QTextDocument* DonneDocumentTexte() const;
    QMainWindow* DonneFenetre() const { return maFenetre; }
    const QString& DonneConnID() const { return monConnID; }
    void MetsConnID(const QString& connID) { monConnID = connID; }
    // Empty text or only white space and line ends.
    bool EstVide() const;
    QString DonneTexteSelectionne() const;
    // While the corrector's group of replacements is open, changes are its own: not noted below.
    void MetsEnEdition(bool enEdition) { monEnEdition = enEdition; }
    bool EstEnEdition() const { return monEnEdition; }
    // The text changed since the corrector last read it.
    bool EstTexteModifieDepuisSynchro() const { return monTexteModifieDepuisSynchro; }
    void MetsTexteModifieDepuisSynchro(bool modifie) { monTexteModifieDepuisSynchro = modifie; }

    // ---- File
    const QString& DonneChemin() const { return monChemin; }
    bool EstSansTitre() const { return monChemin.isEmpty(); }
    TypeDocument DonneType() const { return monType; }
    EncodageTexte DonneEncodage() const { return monEncodage; }
    // The file's name; untitled: the name of untitled documents, numbered from the second one open.
    QString DonneTitre() const;
    int DonneNumeroSansTitre() const { return monNumeroSansTitre; }
    bool EstModifie() const;
    // The name of the document's recovery copy (stable for the document's life).
    const std::string& DonneIdentifiantRecuperation() const { return monIdentifiant; }
    void MetsIdentifiantRecuperation(const std::string& identifiant) { monIdentifiant = identifiant; }

    // Raises sdd::exceptions::Exception when the file cannot be read (code 259: refused kind).
    void LisFichier(const QString& chemin);
    // Takes a content already read; `chemin` may be empty (untitled).
    void PrendsContenu(const ContenuDocument& contenu, const QString& chemin);
    // RTF first, then plain text; false when the data holds neither.
    bool LisPressePapiers(const QMimeData& donnees);
    ContenuDocument DonneContenu() const;

    // Saves to `chemin` in `type` (or in the format the document writes instead, under the name of
    // that format); the document then belongs to that file. False when the user cancelled or the write
    // failed (reported through the questions; the previous file is intact).
    bool EnregistreVers(const QString& chemin, TypeDocument type);
    // Save (asks for a place when untitled), Save As (always asks).
    bool Enregistre();
    bool EnregistreSous();
    // Back to the text of the last open or save, written back to the file.
    bool Revient();
    // An untitled copy with the same text and format, shown when this document is.
    QuilDocument* Duplique();
    bool EstEnDuplication() const { return monEnDuplication; }
    // True when all that needed writing was written.
    bool AutoEnregistre();

    // Formats a save may write (a plain save: RTFD only with attachments, never without).
    std::vector<TypeDocument> DonneTypesEcrivables(bool enregistrementSimple) const;
    // None when the document may be saved in place as it is.
    std::optional<QuestionConversion> VerifieSureteAutoEnregistrement() const;
    // The format an autosave writes; during a duplication, RTFD or RTF when the type is not writable.
    TypeDocument DonneTypeAutoEnregistrement() const;

    // ---- Window
    void Affiche();
    QuilZoomWindowController* DonneControleurFenetre() const { return monControleurFenetre; }
    // Applies the window controller's text-size multiplier and keeps its factor for the next
    // windows; a change under 0.01 does nothing.
    void changerTaille();
    double DonneEchelle() const { return monEchelle; }
    // The text through the print dialog.
    void printShowingPrintPanel();
    QAction* DonneActionCorrecteur() const { return monActionCorrecteur; }
    // Asks about unsaved changes; true when the document closed.
    bool Ferme(bool annulable = true);
    // Closes without a question (the recovery copy goes too).
    void FermeSansDemander();

signals:
    // panneau: the work of the sending menu item, 0 for the window's choice.
    void commandeCorrecteur(QuilDocument* document, int panneau);
    void commandeDictionnaire(QuilDocument* document, int panneau);
    void commandeGuides(QuilDocument* document, int panneau);
    void commandeDicoPersonnel(QuilDocument* document, const QString& selection);
    void documentFerme(QuilDocument* document);

public slots:
    void doCmdCorrecteur();
    void doCmdDictionnaire();
    void doCmdGuides();
    void doCmdDicoPersonnel();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    // The name of an untitled document, before its number.
    virtual QString DonneNomSansTitre() const;
    // The format written when a save asks for `demande`.
    virtual TypeDocument DonneTypeEcrit(TypeDocument demande) const { return demande; }
    void MetsAJourTitre();

private:
    // Gives the number of an untitled document as it joins the others.
    friend class QuilDocumentController;

    void textDidChange();
    void PoseQuestionConversion();
    void ToucheEntree();
    void MetsAJourCommandes();
    void CreeBarreOutils();
    bool EcrisVers(const QString& chemin, ContenuDocument contenu, bool interactif);
    int DonnePanneau() const;

    QuilDocumentController& monControleur;
    QMainWindow* maFenetre = nullptr;
    QuilZoomWindowController* monControleurFenetre = nullptr;
    DTextView* maVue = nullptr;
    QAction* monActionCorrecteur = nullptr;
    QString monConnID;
    std::string monIdentifiant;
    QString monChemin;
    TypeDocument monType = TypeDocument::RTF;
    EncodageTexte monEncodage = EncodageTexte::UTF8;
    // The text of the last open or save, for Revert.
    std::optional<ContenuDocument> monContenuEnregistre;
    double monEchelle = 1.0;
    // Given by the controller when the document joins it.
    int monNumeroSansTitre = 1;
    bool monEnDuplication = false;
    bool monFerme = false;
    bool monQuestionConversionPosee = false;
    bool monChangementInterne = false;
    bool monEnEdition = false;
    bool monTexteModifieDepuisSynchro = false;
};
