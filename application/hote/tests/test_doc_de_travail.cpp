// The working document as a file and as a window: what a save writes, the name it goes by, and the
// toolbar it shares with the other documents.

#include "application/documents/FichierDocument.h"
#include "application/documents/tests/DoublesDocuments.h"
#include "application/hote/QuilDocDeTravail.h"
#include "fondation/qt/QuilZoomWindowController.h"
#include "fondrel/qt/ConversionsQt.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>

namespace {

// The controller is declared last so that it is destroyed first, while the questions object it
// points to and the folder it was given a path in still exist.
class DocDeTravail : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running without a folder.
        ASSERT_TRUE(monDossier.isValid());
        monControleur = std::make_unique<QuilDocumentController>(
            &mesQuestions, DepuisQStringChemin(monDossier.filePath("recuperation")));
        monControleur->MetsDelaiAutoEnregistrement(0);
    }
    QString Chemin(const char* nom) const { return monDossier.filePath(QString::fromUtf8(nom)); }
    QuilDocDeTravail* Cree(const char* texte) {
        QuilDocDeTravail* document = QuilDocDeTravail::Cree(*monControleur, 2, false);
        document->MetsTexte(UniChaine::DepuisUTF8(texte));
        return document;
    }

    QTemporaryDir monDossier;
    QuestionsScriptees mesQuestions;
    std::unique_ptr<QuilDocumentController> monControleur;
};

// A working document asked to save as plain text becomes RTF: its type, its path and the file read
// back must all agree. The extension is replaced (lettre.txt gives lettre.rtf), added when there
// is none, and not doubled when it is already .rtf.
TEST_F(DocDeTravail, EnregistreEnTexteBrutEcritDuRTF) {
    const struct {
        const char* demande;
        const char* ecrit;
    } cas[] = {
        {"lettre.txt", "lettre.rtf"}, {"sans-extension", "sans-extension.rtf"}, {"deja.rtf", "deja.rtf"}};
    for (const auto& c : cas) {
        QuilDocDeTravail* document = Cree("Un texte corrigé");
        ASSERT_TRUE(document->EnregistreVers(Chemin(c.demande), TypeDocument::Texte)) << c.demande;
        EXPECT_EQ(document->DonneType(), TypeDocument::RTF) << c.demande;
        EXPECT_EQ(document->DonneChemin(), Chemin(c.ecrit)) << c.demande;
        const ContenuDocument relu = FichierDocument::Lis(DepuisQStringChemin(Chemin(c.ecrit)));
        EXPECT_EQ(relu.type, TypeDocument::RTF);
        EXPECT_EQ(relu.texte.DonneTexte(), u"Un texte corrigé") << c.demande;
        // No file may be left under the plain-text name asked for in the first case.
        EXPECT_FALSE(QFileInfo::exists(Chemin("lettre.txt")));
        document->FermeSansDemander();
    }
    EXPECT_TRUE(mesQuestions.erreurs.empty());

    // A plain-text name whose RTF twin already exists keeps the file it is not asked to replace.
    QFile autre(Chemin("note.rtf"));
    ASSERT_TRUE(autre.open(QIODevice::WriteOnly));
    autre.write("{\\rtf1 autre}");
    autre.close();
    QuilDocDeTravail* document = Cree("Note");
    // note.txt would become note.rtf, which is taken, so .rtf is appended to the whole name
    // instead: note.txt.rtf.
    ASSERT_TRUE(document->EnregistreVers(Chemin("note.txt"), TypeDocument::Texte));
    EXPECT_EQ(document->DonneChemin(), Chemin("note.txt.rtf"));
    // Reading the older file back shows that it was not overwritten.
    EXPECT_EQ(FichierDocument::Lis(DepuisQStringChemin(Chemin("note.rtf"))).texte.DonneTexte(), u"autre");
}

// With an image in the text, the same plain-text request ends in RTFD, so illustre.txt becomes
// illustre.rtfd.
TEST_F(DocDeTravail, AvecUneImageEnregistreEnRTFD) {
    QuilDocDeTravail* document = Cree("Avec image ");
    document->DonneDocumentTexte()->addResource(QTextDocument::ImageResource, QUrl("carre.png"),
                                                QByteArray::fromStdString(ImagePNG()));
    QTextImageFormat format;
    // The name must match the URL of the resource added above: it is the key by which the document
    // finds the image data.
    format.setName("carre.png");
    QTextCursor curseur(document->DonneDocumentTexte());
    curseur.movePosition(QTextCursor::End);
    curseur.insertImage(format);
    ASSERT_TRUE(document->EnregistreVers(Chemin("illustre.txt"), TypeDocument::Texte));
    EXPECT_EQ(document->DonneType(), TypeDocument::RTFD);
    EXPECT_EQ(document->DonneChemin(), Chemin("illustre.rtfd"));
    // The attachment must come back from the disk, not just be present in the open document.
    EXPECT_TRUE(FichierDocument::Lis(DepuisQStringChemin(Chemin("illustre.rtfd"))).texte.APiecesJointes());
}

// A new working document takes the lowest number free among the open ones, and the first goes
// without any.
TEST_F(DocDeTravail, LesSuivantsPortentUnNumero) {
    QuilDocDeTravail* premier = Cree("a");
    QuilDocDeTravail* deuxieme = Cree("b");
    // The plain documents are numbered apart.
    QuilDocument* simple = monControleur->NouveauDocument(false);
    EXPECT_EQ(premier->DonneTitre(), QString::fromUtf8("Document de travail"));
    EXPECT_EQ(deuxieme->DonneTitre(), QString::fromUtf8("Document de travail 2"));
    EXPECT_EQ(deuxieme->DonneNomAffiche(), UniChaine::DepuisUTF8("Document de travail 2"));
    EXPECT_TRUE(
        deuxieme->DonneFenetre()->windowTitle().startsWith(QString::fromUtf8("Document de travail 2")));
    EXPECT_EQ(simple->DonneTitre(), QString::fromUtf8("Sans titre"));
    // Closing the first frees the bare title, which the next document takes; 2 is still held by
    // deuxieme, so the one after gets 3.
    premier->FermeSansDemander();
    EXPECT_EQ(Cree("c")->DonneTitre(), QString::fromUtf8("Document de travail"));
    EXPECT_EQ(Cree("d")->DonneTitre(), QString::fromUtf8("Document de travail 3"));
}

TEST_F(DocDeTravail, PartageLaBarreDesDocuments) {
    QuilDocDeTravail* document = Cree("Un texte");
    QuilZoomWindowController* zoom = document->DonneControleurFenetre();
    // Fatal, since the lookups below go through this pointer.
    ASSERT_NE(zoom, nullptr);
    for (const char* identifiant : {"Corr", "TailleTexte", "DicoGuid"})
        EXPECT_NE(zoom->DonneElement(identifiant), nullptr) << identifiant;
    EXPECT_TRUE(zoom->DonneElement("Corr")->isEnabled());
    // findChild goes by object name, here that of a toolbar inside the document's window.
    EXPECT_NE(document->DonneFenetre()->findChild<QToolBar*>("provenance"), nullptr);
}

} // namespace
