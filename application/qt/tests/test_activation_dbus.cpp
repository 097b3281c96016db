// The desktop's interface of the program: each action of the desktop entry reaches its service, quit
// quits, and no other name does anything.

#include "FixtureCtrlApp.h"
#include "application/qt/ActivationDBus.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Runs a table of action names, each on a new adapter with its own journal and counter, so that no
// case sees the effects of another. Both results are compared every time: a service must not quit,
// and quit must not ask for a service.
TEST(ActivationDBus, ChaqueActionDeLEntreeDeBureauAtteintSonService) {
    essai::AssureApplicationQt();
    struct Cas {
        const char* action;
        std::vector<std::string> services;
        int quitte;
    };
    // "Guides" differs from "guides" only by its capital, which shows that names are matched with
    // their case; "ouvre" and the empty name stand for unknown ones.
    for (const Cas& c : {Cas{"correcteur", {"correcteur"}, 0}, Cas{"dictionnaires", {"dictionnaires"}, 0},
                         Cas{"guides", {"guides"}, 0}, Cas{"quit", {}, 1}, Cas{"Guides", {}, 0},
                         Cas{"ouvre", {}, 0}, Cas{"", {}, 0}}) {
        SCOPED_TRACE(c.action);
        QObject objet;
        std::vector<std::string> services;
        int quitte = 0;
        AdaptateurApplicationDBus::Actions actions;
        actions.quitte = [&quitte] { ++quitte; };
        actions.service = [&services](const std::string& nom) { services.push_back(nom); };
        actions.appelantAutorise = [] { return true; };
        auto* adaptateur = new AdaptateurApplicationDBus(&objet, actions);
        adaptateur->ActivateAction(QString::fromUtf8(c.action), {}, {});
        // The loop turns once before the checks, so that an effect posted to it counts like an
        // immediate one.
        QCoreApplication::processEvents();
        EXPECT_EQ(services, c.services);
        EXPECT_EQ(quitte, c.quitte);
    }
}

TEST(ActivationDBus, UnAppelantRefuseNObtientRien) {
    essai::AssureApplicationQt();
    QObject objet;
    int appels = 0;
    AdaptateurApplicationDBus::Actions actions;
    actions.quitte = [&appels] { ++appels; };
    actions.service = [&appels](const std::string&) { ++appels; };
    actions.appelantAutorise = [] { return false; };
    auto* adaptateur = new AdaptateurApplicationDBus(&objet, actions);
    // Both names have an effect in the test above when the caller is allowed, so a count of 0 here
    // comes from the refusal.
    for (const char* action : {"quit", "correcteur"})
        adaptateur->ActivateAction(QString::fromUtf8(action), {}, {});
    QCoreApplication::processEvents();
    EXPECT_EQ(appels, 0);
}

// Files handed over open at once, their names as the URLs' bytes (UTF-8 or not), without the
// activation that would first show the start-up window; a list with no local file only activates.
TEST(ActivationDBus, LesFichiersConfiesSOuvrentSansActivationPrealable) {
    essai::AssureApplicationQt();
    struct Cas {
        QStringList uris;
        std::vector<std::string> ouverts;
        int activations;
    };
    // %E9 must become the single byte E9, which is not valid UTF-8 at that place: a passage
    // through decoded text would change the name. The plain path is taken as it stands, and the
    // https address is dropped.
    for (const Cas& c : {Cas{{QStringLiteral("file:///tmp/r%E9sum%E9.txt"), QStringLiteral("/tmp/a b.txt"),
                              QStringLiteral("https://ailleurs/x.txt")},
                             {"/tmp/r\xE9sum\xE9.txt", "/tmp/a b.txt"},
                             0},
                         Cas{{QStringLiteral("https://ailleurs/x.txt")}, {}, 1}}) {
        QObject objet;
        std::vector<std::string> ouverts;
        int activations = 0;
        AdaptateurApplicationDBus::Actions actions;
        actions.active = [&activations] { ++activations; };
        // The list is assigned, not appended: both files have to come in one call, since a second
        // call would replace the first.
        actions.ouvre = [&ouverts](const std::vector<std::string>& fichiers) { ouverts = fichiers; };
        actions.appelantAutorise = [] { return true; };
        auto* adaptateur = new AdaptateurApplicationDBus(&objet, actions);
        adaptateur->Open(c.uris, {});
        QCoreApplication::processEvents();
        EXPECT_EQ(ouverts, c.ouverts);
        EXPECT_EQ(activations, c.activations);
    }
}
