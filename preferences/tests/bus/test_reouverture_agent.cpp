// The contextual-menu pane's save tells a running agent on the session bus: two reopen events per save
// (to the agent's name, then to its process), none when no agent runs.

#include "preferences/PreferencesMenuContextuel.h"

#include "application/dbus/ReouvertureAgent.h"
#include "application/dbus/tests/AgentQuillaneEssai.h"
#include "application/tests/FixtureAppli.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

namespace {

class ReouvertureAgentEssai : public AppliEssai {
protected:
    void SetUp() override {
        if (!QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "pas de bus de session";
        CreeAppliDemarree();
        // The shell's own sending, to whatever agent runs.
        hote.reouverture = [](bool parProcessus) { return EnvoieReouvertureAgent(parProcessus); };
    }
    // Waits, within a bound, until the agent has received `n` events.
    static int Recues(HoteAgentEssai& agent, int n) {
        QDeadlineTimer limite(10000);
        int recues = 0;
        while (!limite.hasExpired()) {
            recues = static_cast<int>(agent.DonneAgent().DonneRecus().count(QStringLiteral("requete:aevt:rapp")));
            if (recues >= n)
                break;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return recues;
    }
};

TEST_F(ReouvertureAgentEssai, ChaqueSauvegardeEnvoieDeuxReouverturesALAgent) {
    HoteAgentEssai agent;
    ASSERT_TRUE(agent.EstActif());
    PreferencesMenuContextuel panneau;
    ASSERT_TRUE(panneau.sauvegarderPreferences());
    EXPECT_EQ(Recues(agent, 2), 2);
    ASSERT_TRUE(panneau.sauvegarderPreferences());
    EXPECT_EQ(Recues(agent, 4), 4);
}

TEST_F(ReouvertureAgentEssai, SansAgentRienNEstEnvoye) {
    AttendsNomLibre(QLatin1String(kNomBusAgentQuillane));
    EXPECT_EQ(EnvoieReouvertureAgent(false), kReouvertureAgentAbsent);
    EXPECT_EQ(EnvoieReouvertureAgent(true), kReouvertureAgentAbsent);
    PreferencesMenuContextuel panneau;
    EXPECT_TRUE(panneau.sauvegarderPreferences());
}

} // namespace
