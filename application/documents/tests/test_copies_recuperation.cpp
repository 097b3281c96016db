// Recovery copies: their record keeps any path as it is, records of the first form are still read,
// and a program that dies between two writes leaves a folder that reads back sensibly.

#include "DoublesDocuments.h"

#include "application/documents/CopiesRecuperation.h"
#include "fondrel/qt/ConversionsQt.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

namespace {

TexteRiche TexteAvecImage() {
    TexteRiche t = TexteRiche::DepuisTexte(u"Rapport annuel");
    t.paragraphes.push_back({Alignement::Gauche, {{u"\uFFFC", {}, "carre.png"}}});
    t.piecesJointes["carre.png"] = ImagePNG();
    return t;
}

CopieRecuperation Copie(std::string identifiant, const std::string& chemin, TypeDocument type,
                        EncodageTexte encodage, TexteRiche texte) {
    CopieRecuperation c;
    c.identifiant = std::move(identifiant);
    c.chemin = UniChemin::DepuisNatif(chemin);
    c.type = type;
    c.encodage = encodage;
    c.texte = std::move(texte);
    return c;
}

void AttendsCopie(const CopieRecuperation& lue, const CopieRecuperation& attendue) {
    EXPECT_EQ(lue.identifiant, attendue.identifiant);
    EXPECT_EQ(lue.chemin.Natif(), attendue.chemin.Natif());
    EXPECT_EQ(lue.type, attendue.type);
    EXPECT_EQ(lue.encodage, attendue.encodage);
    EXPECT_EQ(lue.texte, attendue.texte);
}

class Copies : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(monDossier.isValid()); }
    UniChemin Dossier() const { return DepuisQStringChemin(monDossier.filePath("recuperation")); }
    QString Chemin(const QString& nom) const { return monDossier.filePath("recuperation/" + nom); }
    QStringList Contenu() const {
        return QDir(monDossier.filePath("recuperation"))
            .entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }
    void EcrisOctets(const QString& nom, const QByteArray& octets) const {
        QFile f(Chemin(nom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }

    QTemporaryDir monDossier;
};

// Whatever a path holds (line ends, text that looks like the record's own lines, quotes, bytes that
// are not UTF-8), it comes back as it was written.
TEST_F(Copies, UnCheminRevientTelQuel) {
    const std::string cas[] = {
        "/home/moi/rapport\n.txt",
        "/home/moi/a\nchemin=/etc/ailleurs\ntype=rtfd\nencodage=utf-8\n",
        "/home/moi/\"guillemets\" \\ barre \t tab.txt",
        "/home/moi/« été » 😀.txt",
        // Names that are not UTF-8 (a Latin-1 "café", a stray byte): JSON text cannot hold them.
        "/home/moi/caf\xe9.txt",
        "/srv/partage/Rapp\xdbort \xff\xfe.rtfd",
        "",
    };
    CopiesRecuperation copies(Dossier());
    for (const std::string& chemin : cas) {
        SCOPED_TRACE(chemin);
        const CopieRecuperation copie = Copie("doc-1", chemin, TypeDocument::Texte, EncodageTexte::Latin1,
                                              TexteRiche::DepuisTexte(u"café"));
        copies.Ecris(copie);
        EXPECT_EQ(Contenu(), (QStringList{"doc-1.json", "doc-1.rtfd"}));

        std::vector<UniChaine> erreurs;
        const auto relues = CopiesRecuperation(Dossier()).LisToutes(&erreurs);
        EXPECT_TRUE(erreurs.empty());
        ASSERT_EQ(relues.size(), 1u);
        AttendsCopie(relues[0], copie);
    }
}

// Records of the first form ("cle=valeur" lines, written with the path as it stood) are read once and
// rewritten in the present form; one that cannot be understood is said and left where it is.
TEST_F(Copies, UneFicheDeLaPremiereFormeEstRelueEtConvertie) {
    const std::string chemin = "/home/moi/vieux\nrapport.txt";
    ContenuDocument contenu;
    contenu.type = TypeDocument::RTFD;
    contenu.texte = TexteRiche::DepuisTexte(u"Texte d’hier");
    QDir().mkpath(monDossier.filePath("recuperation"));
    FichierDocument::Ecris(DepuisQStringChemin(Chemin("ancienne.rtfd")), contenu);
    EcrisOctets("ancienne.info",
                QByteArray::fromStdString("version=1\nchemin=" + chemin + "\ntype=texte\nencodage=" +
                                          FormeEtiquetteEncodage(EncodageTexte::MacRoman) + "\n"));
    FichierDocument::Ecris(DepuisQStringChemin(Chemin("illisible.rtfd")), contenu);
    EcrisOctets("illisible.info", "chemin=/etc/passwd\n");

    for (int lecture = 0; lecture < 2; ++lecture) {
        SCOPED_TRACE(lecture);
        std::vector<UniChaine> erreurs;
        const auto relues = CopiesRecuperation(Dossier()).LisToutes(&erreurs);
        ASSERT_EQ(relues.size(), 1u);
        AttendsCopie(relues[0],
                     Copie("ancienne", chemin, TypeDocument::Texte, EncodageTexte::MacRoman, contenu.texte));
        ASSERT_EQ(erreurs.size(), 1u);
        EXPECT_TRUE(erreurs[0].EnUTF8().starts_with("illisible : ")) << erreurs[0].EnUTF8();
        EXPECT_EQ(Contenu(),
                  (QStringList{"ancienne.json", "ancienne.rtfd", "illisible.info", "illisible.rtfd"}));
    }
}

// The program dies after the copy of a first autosave was written and before its record: the next
// launch offers the text back as a document without a file, and nothing else is left behind.
TEST_F(Copies, UnPlantageEntreLesDeuxEcrituresNePerdRien) {
    CopiesRecuperation copies(Dossier());
    const CopieRecuperation copie =
        Copie("doc-2", "/home/moi/rapport.rtfd", TypeDocument::RTFD, EncodageTexte::UTF8, TexteAvecImage());
    // The record cannot take its place: the write stops right after the copy, as a crash would.
    QDir().mkpath(Chemin("doc-2.json"));
    EXPECT_THROW(copies.Ecris(copie), sdd::exceptions::ErreurFichier);
    EXPECT_EQ(Contenu(), (QStringList{"doc-2.json", "doc-2.rtfd"}));
    QDir().rmdir(Chemin("doc-2.json"));

    std::vector<UniChaine> erreurs;
    auto relues = CopiesRecuperation(Dossier()).LisToutes(&erreurs);
    EXPECT_TRUE(erreurs.empty());
    ASSERT_EQ(relues.size(), 1u);
    // Without its record, the copy comes back as a document without a file.
    AttendsCopie(relues[0], Copie("doc-2", "", TypeDocument::RTFD, EncodageTexte::UTF8, TexteAvecImage()));

    // The recovered document's next autosave completes the pair; dropping it leaves nothing.
    copies.Ecris(relues[0]);
    EXPECT_EQ(Contenu(), (QStringList{"doc-2.json", "doc-2.rtfd"}));
    copies.Efface("doc-2");
    EXPECT_TRUE(Contenu().isEmpty());
}

// What a deletion cut short leaves (a record whose copy already left, the copy on its way out) is
// finished at the next reading, never offered back.
TEST_F(Copies, UneSuppressionInterrompueEstAchevee) {
    CopiesRecuperation copies(Dossier());
    const TexteRiche texte = TexteRiche::DepuisTexte(u"fermé sans enregistrer");
    copies.Ecris(Copie("doc-3", "", TypeDocument::RTF, EncodageTexte::UTF8, texte));
    copies.Ecris(Copie("doc-4", "", TypeDocument::RTF, EncodageTexte::UTF8, texte));
    ASSERT_TRUE(QDir(monDossier.filePath("recuperation")).rename("doc-3.rtfd", ".doc-3.rtfd.efface"));
    ASSERT_TRUE(QDir(Chemin("doc-4.rtfd")).removeRecursively());
    EcrisOctets("doc-5.info", "version=1\nchemin=\ntype=rtf\nencodage=utf-8\n");

    std::vector<UniChaine> erreurs;
    EXPECT_TRUE(CopiesRecuperation(Dossier()).LisToutes(&erreurs).empty());
    EXPECT_TRUE(erreurs.empty());
    EXPECT_TRUE(Contenu().isEmpty()) << Contenu().join(", ").toStdString();
}

// ---- Through the documents themselves

// A document whose file name holds a line end comes back, after a crash, as that very file, and
// saving it writes there.
TEST(CopiesDocuments, UnFichierAuNomSurDeuxLignesEstRestaureAuMemeEndroit) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const UniChemin recuperation = DepuisQStringChemin(dossier.filePath("recuperation"));
    QuestionsScriptees questions;
    DefautsEnMemoire defauts;
    const QString chemin = dossier.filePath("rapport\n.txt");
    {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("charset=latin1\ncaf\xE9\n");
    }
    auto controleur = std::make_unique<QuilDocumentController>(&questions, recuperation, &defauts);
    controleur->MetsDelaiAutoEnregistrement(0);
    QuilDocument* document = controleur->OuvreDocument(chemin, false);
    ASSERT_NE(document, nullptr);
    // Latin-1 cannot hold it: the autosave keeps a recovery copy and leaves the file alone.
    Tape(*document, QString::fromUtf8("Привет"));
    ASSERT_TRUE(document->AutoEnregistre());
    ASSERT_EQ(controleur->DonneCopies().LisToutes().size(), 1u);

    // The program dies with the document open.
    controleur.reset();
    controleur = std::make_unique<QuilDocumentController>(&questions, recuperation, &defauts);
    controleur->MetsDelaiAutoEnregistrement(0);
    EXPECT_TRUE(controleur->restaurerDocuments());
    ASSERT_EQ(controleur->DonneDocuments().size(), 1u);
    QuilDocument* recupere = controleur->DonneDocuments()[0];
    EXPECT_EQ(recupere->DonneChemin(), chemin);
    EXPECT_TRUE(recupere->EstModifie());

    questions.reponseUTF8 = true;
    ASSERT_TRUE(recupere->Enregistre());
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QString::fromUtf8("charset=latin1\ncafé\nПривет"));
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"rapport\n.txt", "recuperation"}));
    EXPECT_TRUE(controleur->DonneCopies().LisToutes().empty());
}

} // namespace
