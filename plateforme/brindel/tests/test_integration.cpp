// Installing and removing the connector through the installation's unopkg (the made-up one, which
// records its argument vectors): for the user's profile only, never "--shared", never as root; what
// unopkg answers is checked, and every way it can fail is an error carrying its text.

#include "InstallationFactice.h"

#include "brindel/IAIntegration.h"
#include "brindel/Unopkg.h"
#include "fondrel/Processus.h"

#include <algorithm>

namespace {

// Starts each test with Debian's Writer already found and not yet integrated, and ends it by
// checking every command line that unopkg received.
class IntegrationEssai : public InstallationFactice {
protected:
    void SetUp() override {
        InstallationFactice::SetUp();
        CreeDebian("4:7.4.7-1");
        // Built with the fixture's first settings; tests that change environnement afterwards make
        // an integration of their own.
        integration = std::make_unique<IAIntegration>(environnement);
        const auto applications = integration->chercheApplications();
        // A fatal failure here makes Google Test skip the test body, so tests can use application
        // without checking it.
        ASSERT_EQ(applications.size(), 1u);
        application = applications[0];
    }
    void TearDown() override {
        // Has to run before the base TearDown, which deletes the journal along with the tree.
        for (const std::vector<std::string>& argv : Appels()) {
            EXPECT_EQ(std::count(argv.begin(), argv.end(), "--shared"), 0) << "per user only";
            EXPECT_EQ(argv.back(), DonneArgumentProfil((racine / "home/config").string()))
                << "the temporary profile, named outright";
        }
        InstallationFactice::TearDown();
    }
    // The command is the second element, after the program's path. A run without arguments still
    // gives an empty entry, so indexes match those of Appels.
    std::vector<std::string> Commandes() const {
        std::vector<std::string> commandes;
        for (const std::vector<std::string>& argv : Appels())
            commandes.push_back(argv.size() > 1 ? argv[1] : "");
        return commandes;
    }

    std::unique_ptr<IAIntegration> integration;
    std::shared_ptr<IAApplication> application;
};

TEST_F(IntegrationEssai, InstalleEstAJourPuisRetire) {
    ASSERT_TRUE(integration->rechercheIntegrationExistantePourApp(*application));
    EXPECT_FALSE(application->estIntegray());

    IAErreur erreur;
    // The first flag chooses between installing (true) and removing (false); the second forces the
    // action even when the listing says it is not needed.
    ASSERT_TRUE(integration->effectueIntegrationPourApplication(*application, true, false, &erreur)) << erreur.message;
    EXPECT_TRUE(application->estIntegray());
    EXPECT_TRUE(application->integrationEstAJour());
    // Only the temporary profile holds it.
    EXPECT_TRUE(fs::exists(racine / "home/config/libreoffice/4/user/faux-extensions"));

    // A fresh object made from the installation alone, so what it says comes from unopkg's listing
    // and not from the state left by the install above.
    IAApplication relue(application->installation());
    ASSERT_TRUE(integration->rechercheIntegrationExistantePourApp(relue));
    EXPECT_TRUE(relue.estIntegray());
    EXPECT_TRUE(relue.integrationEstAJour());

    // Up to date: nothing to add again unless forced.
    const std::size_t avant = Appels().size();
    ASSERT_TRUE(integration->effectueIntegrationPourApplication(*application, true, false, &erreur));
    EXPECT_EQ(Commandes().size(), avant + 1) << "one listing only";

    ASSERT_TRUE(integration->effectueIntegrationPourApplication(*application, false, true, &erreur)) << erreur.message;
    EXPECT_FALSE(application->estIntegray());
    // One list for the first search; list, add, list for the install; one for relue; one for the
    // install that had nothing to do; then list, remove, list. Each action is thus framed by a
    // listing before it and one that confirms it. Index 2 below is the add.
    EXPECT_EQ(Commandes(), (std::vector<std::string>{"list", "list", "add", "list", "list", "list", "list",
                                                     "remove", "list"}));
    const std::vector<std::string> ajout = Appels()[2];
    EXPECT_EQ(ajout[0], (racine / "usr/lib/libreoffice/program/unopkg").string());
    EXPECT_EQ(ajout[3], connecteur.string()) << "the path with blanks, quotes and \";\" reaches unopkg intact";
}

TEST_F(IntegrationEssai, UneVersionAncienneNEstPasAJourEtSeRemplace) {
    ::setenv("FAUX_UNOPKG_MODE", "ancienne", 1);
    IAErreur erreur;
    // The add succeeds in this mode but the listing then shows an older version, so the action
    // must be reported as failed.
    EXPECT_FALSE(integration->effectueIntegrationPourApplication(*application, true, false, &erreur));
    EXPECT_EQ(erreur.code, kErreurIntegrationNonConfirmee) << "unopkg said yes, the listing says otherwise";
    // The search itself succeeds: an outdated connector counts as integrated, just not up to date.
    ASSERT_TRUE(integration->rechercheIntegrationExistantePourApp(*application));
    EXPECT_TRUE(application->estIntegray());
    EXPECT_FALSE(application->integrationEstAJour());

    ::unsetenv("FAUX_UNOPKG_MODE");
    ASSERT_TRUE(integration->effectueIntegrationPourApplication(*application, true, false, &erreur)) << erreur.message;
    EXPECT_TRUE(application->integrationEstAJour());
    // An install ends with add then list, so the add is the last command but one. It carries
    // --force although the caller did not ask for it.
    const std::vector<std::string> ajout = Appels()[Appels().size() - 2];
    EXPECT_NE(std::find(ajout.begin(), ajout.end(), "--force"), ajout.end()) << "replaces the older one";
}

TEST_F(IntegrationEssai, EnRootUneErreurEtUnopkgJamaisLance) {
    // The rights are changed before a new integration is built; the application found in SetUp can
    // be used again with it.
    environnement.droits = std::make_shared<DroitsEssai>(true);
    IAIntegration enRoot(environnement);
    for (bool installe : {true, false}) {
        IAErreur erreur;
        EXPECT_FALSE(enRoot.effectueIntegrationPourApplication(*application, installe, true, &erreur));
        EXPECT_EQ(erreur.code, kErreurIntegrationSuperutilisateur);
        EXPECT_NE(erreur.message.find("chaque utilisateur"), std::string::npos) << erreur.message;
    }
    // Even the listing is refused, so the journal stays empty; the search in SetUp had started no
    // unopkg either.
    EXPECT_FALSE(enRoot.rechercheIntegrationExistantePourApp(*application));
    EXPECT_TRUE(Appels().empty());
}

TEST_F(IntegrationEssai, UnUnopkgQuiEchoueDonneUneErreurAvecSonTexte) {
    struct Cas {
        const char* mode;
        int code;
        const char* texte;
    };
    // Three kinds of failure: unopkg's own exit code is passed on, a run past the delay gives the
    // process launcher's code, and a run that claims success without installing is caught by the
    // listing.
    const Cas cas[] = {
        {"echec", 1, "Le profil est verrouillé"},
        {"bloque", sdd::kDelaiProcessusDepasse, "n’a pas répondu"},
        {"muet", kErreurIntegrationNonConfirmee, "sans installer"},
    };
    // Short, so that the blocked case ends quickly; the other modes have to answer within it too.
    environnement.delaiUnopkg = std::chrono::milliseconds(700);
    IAIntegration presse(environnement);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.mode);
        ::setenv("FAUX_UNOPKG_MODE", c.mode, 1);
        IAErreur erreur;
        EXPECT_FALSE(presse.effectueIntegrationPourApplication(*application, true, true, &erreur));
        EXPECT_EQ(erreur.code, c.code);
        EXPECT_NE(erreur.message.find(c.texte), std::string::npos) << erreur.message;
        EXPECT_FALSE(application->integrationEstAJour());
        // The search may fail in these modes, or succeed and find nothing. Only a search that
        // succeeds and reports the connector as present is wrong.
        EXPECT_FALSE(presse.rechercheIntegrationExistantePourApp(*application) && application->estIntegray());
    }
    // The journal keeps the failures.
    std::ifstream log(racine / "home/etat/brindel.log");
    // The log object is still open at this point, so its lines must reach the file without waiting
    // for it to be closed.
    std::stringstream texte;
    texte << log.rdbuf();
    EXPECT_NE(texte.str().find("Le profil est verrouillé"), std::string::npos);
}

TEST_F(IntegrationEssai, UnConnecteurAbsentNeLancePasUnopkg) {
    // Removed after the detection, so only the action can notice. It must do so before its first
    // listing, as the empty journal shows.
    fs::remove(connecteur);
    IAErreur erreur;
    EXPECT_FALSE(integration->effectueIntegrationPourApplication(*application, true, false, &erreur));
    EXPECT_EQ(erreur.code, kErreurIntegrationConnecteurAbsent);
    EXPECT_TRUE(Appels().empty());
}

TEST(SortieUnopkg, ListeLueEtTexteNettoye) {
    // The second record has other lines between its identifier and its version; the third has no
    // version, and must be kept with an empty one rather than take its neighbour's.
    const std::string sortie = "All deployed user extensions:\n\nIdentifier: org.autre\n  Version: 1.0\n\n"
                               "Identifier: com.tolvane.quillane.libreoffice\n  URL: x\n  is registered: yes\n"
                               "  Version: 9.0.0\n\nIdentifier: sans.version\n\n";
    const std::vector<ExtensionDeployee> extensions = LisListeUnopkg(sortie);
    ASSERT_EQ(extensions.size(), 3u);
    EXPECT_EQ(extensions[1].identifiant, "com.tolvane.quillane.libreoffice");
    EXPECT_EQ(extensions[1].version, "9.0.0");
    EXPECT_EQ(extensions[2].version, "");
    EXPECT_TRUE(LisListeUnopkg("\x01\xff garbage\n").empty());
    // The escape character and the run of line breaks and blanks each become one blank, while the
    // printable rest of the colour code stays.
    EXPECT_EQ(NettoieTexteUnopkg("ERROR:\x1b[31m rouge\n\n  fin"), "ERROR: [31m rouge fin");
    // The limit counts the kept letters; the ellipsis comes on top, so the result has eleven
    // characters.
    EXPECT_EQ(NettoieTexteUnopkg(std::string(1000, 'a'), 10), "aaaaaaaaaa…");
    // Slashes stay while the blank, semicolon and quotes are percent-encoded, since unopkg expects
    // a URL; the profile's own subfolder is added to the configuration folder.
    EXPECT_EQ(DonneArgumentProfil("/tmp/a b;'c\""), "-env:UserInstallation=file:///tmp/a%20b%3B%27c%22/libreoffice/4");
}

} // namespace
