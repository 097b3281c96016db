/*
 * Asks the user about saving, converting and opening documents through modal Qt dialogs, and
 * returns the answers as plain values. Each method first checks whether a user is present; if not,
 * it returns a fixed answer without opening a dialog, since exec() would wait for a click that
 * never comes. Message boxes pass their wording to NoteAlerteSansUtilisateur in that case, while
 * the file choosers just return nothing. Boxes about a document take its window as parent.
 */
#include "application/documents/qt/QuestionsDocuments.h"

#include "application/documents/qt/QuilDocument.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/SansUtilisateur.h"

#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The returned text has two uses: it is shown in the save dialog, and it is compared with the
// dialog's selected filter to find the type again. The texts must therefore differ from one type
// to another, in translations too.
QString Filtre(TypeDocument type) {
    switch (type) {
    case TypeDocument::Texte:
        return VersQString(_Tr("Texte brut (*.txt)"));
    case TypeDocument::RTF:
        return VersQString(_Tr("Texte enrichi (*.rtf)"));
    case TypeDocument::RTFD:
        return VersQString(_Tr("Texte enrichi avec pièces jointes (*.rtfd)"));
    }
    return {};
}

} // namespace

IQuestionsDocuments::ReponseEnregistrement QuestionsDocumentsQt::DemandeEnregistrement(QuilDocument& document,
                                                                                       bool annulable) {
    const UniChaine question = UniChaine::Format(_Tr("Voulez-vous enregistrer les modifications du document « %s » ?"),
                                                 DepuisQString(document.DonneTitre()));
    const UniChaine perte = _Tr("Vos modifications seront perdues si vous ne les enregistrez pas.");
    // Nobody to answer: the default answer keeps the work.
    if (EstSansUtilisateur()) {
        NoteAlerteSansUtilisateur(question, perte);
        return ReponseEnregistrement::Enregistrer;
    }
    QMessageBox boite(document.DonneFenetre());
    boite.setIcon(QMessageBox::Warning);
    boite.setText(VersQString(question));
    boite.setInformativeText(VersQString(perte));
    // The box owns its buttons; the pointers are kept only to compare them with clickedButton()
    // after exec().
    QPushButton* enregistrer = boite.addButton(VersQString(_Tr("Enregistrer")), QMessageBox::AcceptRole);
    QPushButton* nePas = boite.addButton(VersQString(_Tr("Ne pas enregistrer")), QMessageBox::DestructiveRole);
    if (annulable)
        boite.addButton(VersQString(_Tr("Annuler")), QMessageBox::RejectRole);
    boite.setDefaultButton(enregistrer);
    boite.exec();
    if (boite.clickedButton() == enregistrer)
        return ReponseEnregistrement::Enregistrer;
    // Without a cancel button the caller cannot be told Annuler, so anything but the save button
    // counts as not saving. With one, whatever is neither of the two known buttons means cancel.
    if (boite.clickedButton() == nePas || !annulable)
        return ReponseEnregistrement::NePasEnregistrer;
    return ReponseEnregistrement::Annuler;
}

bool QuestionsDocumentsQt::DemandeEnregistrementEnUTF8(QuilDocument& document, EncodageTexte encodage) {
    const UniChaine titre = _Tr("Le texte ne peut pas être enregistré dans son encodage.");
    const UniChaine explication = UniChaine::Format(
        _Tr("Certains caractères n'existent pas dans l'encodage %s. Enregistrer le document "
            "en Unicode (UTF-8) ?"),
        DonneNomEncodage(encodage));
    // With nobody to answer, the save goes on in UTF-8 instead of being cancelled.
    if (EstSansUtilisateur()) {
        NoteAlerteSansUtilisateur(titre, explication);
        return true;
    }
    QMessageBox boite(document.DonneFenetre());
    boite.setIcon(QMessageBox::Warning);
    boite.setText(VersQString(titre));
    boite.setInformativeText(VersQString(explication));
    QPushButton* utf8 = boite.addButton(VersQString(_Tr("Enregistrer en UTF-8")), QMessageBox::AcceptRole);
    boite.addButton(VersQString(_Tr("Annuler")), QMessageBox::RejectRole);
    boite.exec();
    // Only an explicit click on the UTF-8 button agrees; any other way out of the box cancels the
    // save.
    return boite.clickedButton() == utf8;
}

bool QuestionsDocumentsQt::DemandeConversion(QuilDocument& document, const QuestionConversion& question) {
    // With nobody to answer, the duplicate is accepted.
    if (EstSansUtilisateur()) {
        NoteAlerteSansUtilisateur(question.titre, question.explication);
        return true;
    }
    QMessageBox boite(document.DonneFenetre());
    boite.setText(VersQString(question.titre));
    boite.setInformativeText(VersQString(question.explication));
    QPushButton* dupliquer = boite.addButton(VersQString(_Tr("Dupliquer")), QMessageBox::AcceptRole);
    boite.addButton(VersQString(_Tr("Annuler")), QMessageBox::RejectRole);
    boite.exec();
    return boite.clickedButton() == dupliquer;
}

QString QuestionsDocumentsQt::DemandeCheminEnregistrement(QuilDocument& document,
                                                          const std::vector<TypeDocument>& types,
                                                          TypeDocument& type) {
    // Nobody to choose a file: as if the choice were cancelled.
    if (EstSansUtilisateur())
        return {};
    QStringList filtres;
    for (TypeDocument t : types)
        filtres << Filtre(t);
    // Goes in as the filter to preselect, matching the caller's current type, and comes out as the
    // filter the user left selected.
    QString filtreChoisi = Filtre(type);
    QString chemin = QFileDialog::getSaveFileName(document.DonneFenetre(), VersQString(_Tr("Enregistrer")),
                                                  document.DonneTitre(), filtres.join(";;"), &filtreChoisi);
    // Leaves before `type` is touched, so a cancelled dialog keeps the caller's value.
    if (chemin.isEmpty())
        return {};
    // Finds the type by its filter text: choosing the RTF filter sets `type` to RTF. If no text
    // matches, `type` keeps the value it came with.
    for (TypeDocument t : types)
        if (Filtre(t) == filtreChoisi)
            type = t;
    // Uses the type just chosen, so this must follow the loop. With the extension "rtf", "notes"
    // becomes "notes.rtf", "notes.RTF" stays as it is, and "notes.txt" becomes "notes.txt.rtf".
    // Plain text keeps the name as typed, so "notes.log" remains possible.
    const QString extension = "." + QString(FichierDocument::DonneExtension(type));
    if (!chemin.endsWith(extension, Qt::CaseInsensitive) && type != TypeDocument::Texte)
        chemin += extension;
    return chemin;
}

// Several files may be picked at once. The dialog has no parent, as no document is involved yet,
// and an empty list stands for both a cancelled dialog and an absent user.
QStringList QuestionsDocumentsQt::DemandeCheminsOuverture() {
    if (EstSansUtilisateur())
        return {};
    return QFileDialog::getOpenFileNames(nullptr, VersQString(_Tr("Ouvrir")), QString(),
                                         VersQString(_Tr("Textes (*.txt *.text *.rtf *.rtfd);;Tous les fichiers (*)")));
}

void QuestionsDocumentsQt::SignaleErreur(QuilDocument* document, const QString& titre,
                                         const QString& explication) {
    if (EstSansUtilisateur()) {
        NoteAlerteSansUtilisateur(DepuisQString(titre), DepuisQString(explication));
        return;
    }
    // An error may concern no document, for which the caller passes null; the box then has no
    // parent window.
    QMessageBox boite(document ? document->DonneFenetre() : nullptr);
    boite.setIcon(QMessageBox::Warning);
    // File and attachment names come from elsewhere: never read as markup.
    boite.setTextFormat(Qt::PlainText);
    boite.setText(titre);
    boite.setInformativeText(explication);
    boite.exec();
}
