// The desktop's interface of the program: each action of the desktop entry reaches its service, quit
// quits, and no other name does anything.

#include "FixtureCtrlApp.h"
#include "application/qt/ActivationDBus.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(ActivationDBus, ChaqueActionDeLEntreeDeBureauAtteintSonService) {
    essai::AssureApplicationQt();
    struct Cas {
        const char* action;
        std::vector<std::string> services;
        int quitte;
    };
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
    for (const char* action : {"quit", "correcteur"})
        adaptateur->ActivateAction(QString::fromUtf8(action), {}, {});
    QCoreApplication::processEvents();
    EXPECT_EQ(appels, 0);
}
