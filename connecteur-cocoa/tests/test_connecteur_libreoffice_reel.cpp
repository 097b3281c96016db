// The real LibreOffice, headless, with the connector that the integration installs into a temporary
// profile: the "Correcteur" command of a Writer document asks the program for a correction on the bus,
// and the connector plug-in's agent, serving it as the program does, corrects the document in place.
// Run as an ordinary user on a bus of its own (plateforme/brindel/tests/sans-root.sh).

#include "envoibus/tests/ApplicationEssai.h"
#include "QuillaneFactice.h"

#include "brindel/IAIntegration.h"
#include "brindel/IALog.h"
#include "connecteur-cocoa/TexteurCocoa.h"
#include "connecteur-cocoa/bus/AccesBusHotesTexteur.h"
#include "ChainesEssai.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Takes one correction through the whole chain: the connector is installed in a profile under
// HOME, a Writer document started on that profile sends its request, and an agent built from the
// request's parameters replaces a word. The document's process is then asked for its text over its
// own input and output, so the result does not rest on the agent's word. Installation and the
// registration of the receiving service must both come before the document starts.
class WriterReel : public EssaiSurLeBus {};

TEST_F(WriterReel, UnDocumentCorrigeSurPlaceParLeBus) {
    ASSERT_NE(::geteuid(), 0u) << "run through sans-root.sh";
    const fs::path racine = fs::path(std::getenv("HOME")) / "writer";
    fs::create_directories(racine);
    ::setenv("XDG_CONFIG_HOME", (racine / "config").c_str(), 1);

    // The connector, as the integration installs it.
    IALog_ journal((racine / "brindel.log").string());
    // The environment keeps the journal's address, so the journal is declared first and outlives
    // the integration.
    IAEnvironnementIntegration environnement;
    environnement.connecteur = BRINDEL_CONNECTEUR_OXT;
    environnement.journal = &journal;
    IAIntegration integration(environnement);
    const auto applications = integration.chercheApplications();
    ASSERT_FALSE(applications.empty());
    IAErreur erreur;
    ASSERT_TRUE(integration.effectueIntegrationPourApplication(*applications.front(), true, false, &erreur))
        << erreur.message;

    QuillaneFactice quillane;
    ASSERT_TRUE(quillane.Enregistre());
    QProcess writer;
    // Errors go to the test's own error output, leaving standard output for the text read back
    // below.
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The function gives the whole option and the script wants only its value:
    // "-env:UserInstallation=X" becomes "X".
    const std::string profil = DonneArgumentProfil((racine / "config").string()).substr(std::string("-env:UserInstallation=").size());
    writer.start(QStringLiteral(PYTHON_DEBIAN), {QStringLiteral(WRITER_REEL), QString::fromStdString(profil),
                                                 QStringLiteral("Il a manger une pomme.")});
    ASSERT_TRUE(writer.waitForStarted(10000));
    ASSERT_TRUE(quillane.AttendsRequete(90000)) << "the command's request";
    // A reference into the list of received requests, which must not be cleared while it is in
    // use.
    const QuillaneFactice::RequeteRecue& requete = quillane.recues.front();
    EXPECT_EQ(requete.evenement, QStringLiteral("Corr"));
    const QString nom = requete.parametres.value(QStringLiteral("txtr")).toString();
    EXPECT_TRUE(nom.startsWith(QStringLiteral("Writer-"))) << nom.toStdString();

    ServicesQuillaneFactice services;
    AccesBusHotesTexteur acces(&services);
    TexteurCocoa agent(U("libreoffice-writer"), acces);
    // Keys are four characters long, so "pid " needs its trailing space. Without it the lookup
    // would find nothing and give 0.
    agent.Initialise(requete.parametres.value(QStringLiteral("pid ")).toInt(), U("Sans titre"),
                     UniChaine::DepuisUTF8(nom.toStdString()));
    ASSERT_TRUE(agent.AccepteRequete(U("9"), U("ModuleTexte"), 0));
    InterfaceAgentTexteur::Zones zones;
    agent.DonneZones(zones);
    ASSERT_EQ(zones.size(), 1u);
    // Asserted, so that nothing is replaced when the range no longer holds "manger".
    ASSERT_TRUE(zones[0]->PeutCorriger(5, 11, U("manger"), false));
    zones[0]->RemplaceTexte(5, 11, U("mangé"), false);
    EXPECT_FALSE(agent.EstRompue());

    writer.write("texte\n");
    QString sortie;
    // The loop also ends after 30 seconds of silence or when the process exits; the check below
    // then fails and shows what had arrived.
    while (!sortie.contains(QStringLiteral("texte ")) && writer.waitForReadyRead(30000))
        sortie += QString::fromUtf8(writer.readAllStandardOutput());
    EXPECT_TRUE(sortie.contains(QStringLiteral("texte \"Il a mang\\u00e9 une pomme.\""))) << sortie.toStdString();
    // The end of its input tells the script to finish, so that the profile is out of use before
    // the connector is removed.
    writer.closeWriteChannel();
    if (!writer.waitForFinished(60000))
        writer.kill();

    // The same call as the installation, with its two flags reversed.
    ASSERT_TRUE(integration.effectueIntegrationPourApplication(*applications.front(), false, true, &erreur))
        << erreur.message;
    // A failed ASSERT above returns before this line and leaves the folder, with its journal, in
    // place.
    fs::remove_all(racine);
}

} // namespace
