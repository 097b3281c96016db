/*
 * Runs the language change of the agent from the request to its end, with an event loop that turns
 * until the check reports its result. The actions that would start a copy, quit or restore the
 * agent are replaced by recorders, so the tests read what would have happened.
 */
#include "DossiersXdgEssai.h"

#include "application/dbus/InterfaceAgentQuillane.h"
#include "application/dbus/RelanceLangueAgent.h"
#include "envoibus/tests/ApplicationEssai.h"

#include <QEventLoop>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class RelanceLangue : public DossiersXdgTemporaires {
protected:
    void SetUp() override {
        DossiersXdgTemporaires::SetUp();
        AssureApplication();
        monRelance = std::make_unique<RelanceLangueAgent>(UniChemin(), DossierPrefs());
        // A zero interval lets the check proceed without real waiting.
        monRelance->MetsIntervalle(0);
        RelanceLangueAgent::Actions actions;
        actions.lanceCopie = [this](const std::vector<std::string>& arguments) {
            mesLancements.push_back(arguments);
            return true;
        };
        actions.quitte = [this] { ++mesFins; };
        actions.retablisAgent = [this] { ++mesRetablissements; };
        monRelance->MetsActions(std::move(actions));
    }

    // Runs the event loop until the check ends; its result.
    bool AttendsFin() {
        bool trouvee = false;
        QEventLoop boucle;
        // The local loop is the context object, so the connection ends with it and the lambda
        // cannot outlive the locals it captures.
        QObject::connect(monRelance.get(), &RelanceLangueAgent::Terminee, &boucle, [&](bool t) {
            trouvee = t;
            boucle.quit();
        });
        // Callers connect after Lance, so the end must be signalled from this loop; a signal sent
        // inside Lance would be missed.
        boucle.exec();
        return trouvee;
    }

    std::unique_ptr<RelanceLangueAgent> monRelance;
    std::vector<std::vector<std::string>> mesLancements;
    int mesFins = 0;
    int mesRetablissements = 0;
};

TEST_F(RelanceLangue, LaLangueTrouveeRelanceLeProgrammeApresLAncienProcessus) {
    monRelance->Lance(UniChaine("en"), true);
    EXPECT_EQ(DonneLangueInterfaceAgent(DossierPrefs()).EnUTF8(), "en");
    ASSERT_TRUE(AttendsFin());
    EXPECT_EQ(mesRetablissements, 1);
    ASSERT_EQ(mesLancements.size(), 1u);
    // The copy is told to wait for this very process.
    EXPECT_EQ(DonnePidAAttendre(mesLancements[0]), static_cast<int>(getpid()));
    EXPECT_EQ(mesLancements[0].front(), QCoreApplication::applicationFilePath().toStdString());
    EXPECT_EQ(mesFins, 1);
}

TEST_F(RelanceLangue, SansRelanceLeProgrammeContinue) {
    // Without relaunch the agent is still restored, but nothing is started or quit.
    monRelance->Lance(UniChaine(), false);
    ASSERT_TRUE(AttendsFin());
    EXPECT_EQ(mesRetablissements, 1);
    EXPECT_TRUE(mesLancements.empty());
    EXPECT_EQ(mesFins, 0);
}

} // namespace
