#include "application/documents/qt/QuestionsDocuments.h"

#include "application/documents/qt/QuilDocument.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

namespace {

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
    QMessageBox boite(document.DonneFenetre());
    boite.setIcon(QMessageBox::Warning);
    boite.setText(VersQString(UniChaine::Format(_Tr("Voulez-vous enregistrer les modifications du document « %s » ?"),
                                      DepuisQString(document.DonneTitre()))));
    boite.setInformativeText(VersQString(_Tr("Vos modifications seront perdues si vous ne les enregistrez pas.")));
    QPushButton* enregistrer = boite.addButton(VersQString(_Tr("Enregistrer")), QMessageBox::AcceptRole);
    QPushButton* nePas = boite.addButton(VersQString(_Tr("Ne pas enregistrer")), QMessageBox::DestructiveRole);
    if (annulable)
        boite.addButton(VersQString(_Tr("Annuler")), QMessageBox::RejectRole);
    boite.setDefaultButton(enregistrer);
    boite.exec();
    if (boite.clickedButton() == enregistrer)
        return ReponseEnregistrement::Enregistrer;
    if (boite.clickedButton() == nePas || !annulable)
        return ReponseEnregistrement::NePasEnregistrer;
    return ReponseEnregistrement::Annuler;
}

bool QuestionsDocumentsQt::DemandeEnregistrementEnUTF8(QuilDocument& document, EncodageTexte encodage) {
    QMessageBox boite(document.DonneFenetre());
    boite.setIcon(QMessageBox::Warning);
    boite.setText(VersQString(_Tr("Le texte ne peut pas être enregistré dans son encodage.")));
    boite.setInformativeText(VersQString(UniChaine::Format(
        _Tr("Certains caractères n'existent pas dans l'encodage %s. Enregistrer le document "
            "en Unicode (UTF-8) ?"),
        DonneNomEncodage(encodage))));
    QPushButton* utf8 = boite.addButton(VersQString(_Tr("Enregistrer en UTF-8")), QMessageBox::AcceptRole);
    boite.addButton(VersQString(_Tr("Annuler")), QMessageBox::RejectRole);
    boite.exec();
    return boite.clickedButton() == utf8;
}

bool QuestionsDocumentsQt::DemandeConversion(QuilDocument& document, const QuestionConversion& question) {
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
    QStringList filtres;
    for (TypeDocument t : types)
        filtres << Filtre(t);
    QString filtreChoisi = Filtre(type);
    QString chemin = QFileDialog::getSaveFileName(document.DonneFenetre(), VersQString(_Tr("Enregistrer")),
                                                  document.DonneTitre(), filtres.join(";;"), &filtreChoisi);
    if (chemin.isEmpty())
        return {};
    for (TypeDocument t : types)
        if (Filtre(t) == filtreChoisi)
            type = t;
    const QString extension = "." + QString(FichierDocument::DonneExtension(type));
    if (!chemin.endsWith(extension, Qt::CaseInsensitive) && type != TypeDocument::Texte)
        chemin += extension;
    return chemin;
}

QStringList QuestionsDocumentsQt::DemandeCheminsOuverture() {
    return QFileDialog::getOpenFileNames(nullptr, VersQString(_Tr("Ouvrir")), QString(),
                                         VersQString(_Tr("Textes (*.txt *.text *.rtf *.rtfd);;Tous les fichiers (*)")));
}

void QuestionsDocumentsQt::SignaleErreur(QuilDocument* document, const QString& titre,
                                         const QString& explication) {
    QMessageBox boite(document ? document->DonneFenetre() : nullptr);
    boite.setIcon(QMessageBox::Warning);
    // File and attachment names come from elsewhere: never read as markup.
    boite.setTextFormat(Qt::PlainText);
    boite.setText(titre);
    boite.setInformativeText(explication);
    boite.exec();
}
