// The LibreOffice connector's script, run outside any office program over a made-up document, on the
// test run's session bus: its "Correcteur" command publishes the document and asks the program for a
// correction; the connector plug-in's agent, serving that request as the program does, reads the
// document's zone and replaces a word, which the document then holds. "Dictionnaires" sends the
// selected word.

#include "envoibus/tests/ApplicationEssai.h"
#include "QuillaneFactice.h"

#include "connecteur-cocoa/TexteurCocoa.h"
#include "connecteur-cocoa/bus/AccesBusHotesTexteur.h"
#include "ChainesEssai.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class ConnecteurLibreOfficeSurLeBus : public EssaiSurLeBus {
protected:
    void SetUp() override {
        EssaiSurLeBus::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(quillane.Enregistre());
    }
    void TearDown() override { Arrete(); }
    // The made-up document closes (its input ends), or is killed.
    void Arrete() {
        if (document.state() == QProcess::NotRunning)
            return;
        document.closeWriteChannel();
        if (!document.waitForFinished(5000))
            document.kill();
        document.waitForFinished(5000);
        sortie.clear();
    }

    // Starts the made-up document running the script's command; its registered name.
    QString Lance(const char* evenement, const QString& texte, int debut, int fin) {
        document.start(QStringLiteral(PYTHON_DEBIAN),
                       {QStringLiteral(DOCUMENT_FACTICE), QStringLiteral(DOSSIER_SCRIPT_CONNECTEUR),
                        QLatin1String(evenement), texte, QString::number(debut), QString::number(fin)});
        EXPECT_TRUE(document.waitForStarted(10000));
        while (!sortie.contains(QLatin1Char('\n'))) {
            if (!document.waitForReadyRead(60000)) {
                ADD_FAILURE() << document.readAllStandardError().toStdString();
                return QString();
            }
            sortie += QString::fromUtf8(document.readAllStandardOutput());
        }
        const QString ligne = sortie.section(QLatin1Char('\n'), 0, 0);
        sortie = sortie.section(QLatin1Char('\n'), 1);
        EXPECT_TRUE(ligne.startsWith(QStringLiteral("pret "))) << ligne.toStdString();
        return ligne.mid(5);
    }
    // The document's text as it said it last.
    QString TexteDocument() {
        document.waitForReadyRead(5000);
        sortie += QString::fromUtf8(document.readAllStandardOutput());
        const QStringList lignes = sortie.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return lignes.isEmpty() ? QString() : lignes.last();
    }

    QuillaneFactice quillane;
    QProcess document;
    QString sortie;
    ServicesQuillaneFactice services;
    AccesBusHotesTexteur acces{&services};
};

TEST_F(ConnecteurLibreOfficeSurLeBus, LeCorrecteurCorrigeLeDocumentSurPlace) {
    const QString nom = Lance("Corr", QStringLiteral("Il a manger une pomme."), 0, 0);
    ASSERT_TRUE(nom.startsWith(QStringLiteral("Writer-%1-").arg(document.processId())));
    ASSERT_TRUE(quillane.AttendsRequete(30000));
    const QuillaneFactice::RequeteRecue& requete = quillane.recues.front();
    EXPECT_EQ(requete.classe, QStringLiteral("QulQ"));
    EXPECT_EQ(requete.evenement, QStringLiteral("Corr"));
    EXPECT_EQ(requete.parametres.value(QStringLiteral("txtr")).toString(), nom);
    EXPECT_EQ(requete.parametres.value(QStringLiteral("pid ")).toLongLong(), document.processId());
    EXPECT_EQ(requete.parametres.value(QStringLiteral("titr")).toString(), QStringLiteral("Lettre factice"));

    // As the program serves the request: the agent of the host named in it.
    TexteurCocoa agent(U("libreoffice-writer"), acces);
    agent.Initialise(requete.parametres.value(QStringLiteral("pid ")).toInt(), U("Lettre factice"),
                     UniChaine::DepuisUTF8(nom.toStdString()));
    ASSERT_FALSE(agent.EstGenerique()) << "the host offers its zones";
    ASSERT_TRUE(agent.AccepteRequete(U("9"), U("ModuleTexte"), 0));
    InterfaceAgentTexteur::Zones zones;
    agent.DonneZones(zones);
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_TRUE(zones[0]->PeutCorriger(5, 11, U("manger"), false));
    zones[0]->RemplaceTexte(5, 11, U("mangé"), false);
    EXPECT_FALSE(agent.EstRompue());
    EXPECT_EQ(TexteDocument(), QStringLiteral("texte \"Il a mang\\u00e9 une pomme.\""));
    EXPECT_FALSE(zones[0]->PeutCorriger(5, 11, U("manger"), false)) << "the document changed";
}

TEST_F(ConnecteurLibreOfficeSurLeBus, LesDictionnairesEtLesGuidesRecoiventLaSelection) {
    for (const char* evenement : {"Dico", "Gram"}) {
        SCOPED_TRACE(evenement);
        const QString nom = Lance(evenement, QStringLiteral("Une belle journée."), 10, 17);
        ASSERT_FALSE(nom.isEmpty());
        ASSERT_TRUE(quillane.AttendsRequete(30000));
        EXPECT_EQ(quillane.recues.front().evenement, QLatin1String(evenement));
        EXPECT_EQ(quillane.recues.front().parametres.value(QStringLiteral("mot ")).toString(),
                  QStringLiteral("journée"));
        EXPECT_EQ(quillane.recues.front().parametres.value(QStringLiteral("txtr")).toString(), nom);
        quillane.recues.clear();
        Arrete();
    }
}

} // namespace
