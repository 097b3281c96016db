// The contextual-menu pane of the real program, as the agent's menu opens it: "Synonymes" moved from
// the Dictionnaires list to the main menu and OK writes the agent's menu file with it at the top level
// and sends the running agent (a test's own, on the private bus) its two reopen events; the next run
// shows it in the main list.

#include "BusEssai.h"
#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QThread>

#include <gtest/gtest.h>

#include <mutex>

// Named: the unity build joins this file with the other screen tests.
namespace essai_menu_contextuel {

using namespace bout_en_bout;

const QRegularExpression kTitreReglages(QStringLiteral("^Réglages$"));
// In the window, where the pane puts what the user clicks: "Synonymes", second row of the Dictionnaires
// list, the button that promotes to the main menu, OK; and the main list's third row.
const QPoint kSynonymes(620, 87), kBoutonEnlever(516, 155), kOK(670, 467);
const QRect kTroisiemeLigne(290, 98, 120, 14);

// The agent on the private bus: it owns the agent's name, answers its own thread's calls and notes the
// Apple events it receives. Its own connection and thread, so that the program's calls never wait for
// the test's loop.
class ObjetAgent : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return QString(); }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connexion) override {
        if (message.member() == QLatin1String("requete") && message.arguments().size() >= 2) {
            std::lock_guard<std::mutex> verrou(monVerrou);
            mesEvenements << message.arguments()[0].toString() + QLatin1Char(':') + message.arguments()[1].toString();
            return true;
        }
        connexion.send(message.createErrorReply(QDBusError::UnknownMethod, message.member()));
        return true;
    }
    int Compte(const QString& evenement) const {
        std::lock_guard<std::mutex> verrou(monVerrou);
        return static_cast<int>(mesEvenements.count(evenement));
    }

private:
    mutable std::mutex monVerrou;
    QStringList mesEvenements;
};

class AgentPrive {
public:
    explicit AgentPrive(const UtilisateurEssai& utilisateur) {
        monFil.start();
        monObjet.moveToThread(&monFil);
        maConnexion = QDBusConnection::connectToBus(utilisateur.DonneAdresseBus(), QStringLiteral("agent-prive"));
        monActif = maConnexion.registerVirtualObject(QStringLiteral("/com/tolvane/PaletteQuillane"), &monObjet) &&
                   maConnexion.registerService(QStringLiteral("com.tolvane.PaletteQuillane"));
    }
    ~AgentPrive() {
        maConnexion.unregisterService(QStringLiteral("com.tolvane.PaletteQuillane"));
        maConnexion.unregisterObject(QStringLiteral("/com/tolvane/PaletteQuillane"));
        QDBusConnection::disconnectFromBus(QStringLiteral("agent-prive"));
        monFil.quit();
        monFil.wait();
    }
    bool EstActif() const { return monActif; }
    const ObjetAgent& Objet() const { return monObjet; }

private:
    QThread monFil;
    ObjetAgent monObjet;
    QDBusConnection maConnexion{QStringLiteral("")};
    bool monActif = false;
};

class MenuContextuelEcran : public UtilisateurAEcran {
protected:
    // The settings on the contextual-menu panel, as the agent's menu asks for them; the window's frame.
    QRect OuvreLePanneau() {
        const QDBusMessage reponse = utilisateur->Bus().call(
            MessageRequete("Modu", {{QStringLiteral("----"), QStringLiteral("OPrf")},
                                    {QStringLiteral("Ouvr"), QStringLiteral("TIMC")}}),
            QDBus::Block, kDelaiMs);
        EXPECT_EQ(reponse.type(), QDBusMessage::ReplyMessage) << reponse.errorMessage().toStdString();
        EXPECT_TRUE(ecran->AttendsFenetre(kTitreReglages))
            << ecran->DonneTitresFenetres().join(QStringLiteral(", ")).toStdString() << programme->Journal();
        QThread::msleep(1000);
        return ecran->DonneCadreFenetre(QStringLiteral("^Réglages$"));
    }
    std::string FichierMenu() const {
        return LisFichierTexte(utilisateur->Dossier() / "config" / "tolvane" / "ConfigurationMenuQuillane9");
    }
    static int PixelsSombres(const QImage& vue, const QRect& zone) {
        int n = 0;
        for (int y = zone.top(); y <= zone.bottom(); ++y)
            for (int x = zone.left(); x <= zone.right(); ++x)
                n += qGray(vue.pixel(x, y)) < 110;
        return n;
    }
};

TEST_F(MenuContextuelEcran, SynonymesAuMenuPrincipalPuisOKEcritLeFichierEtPrevientLAgent) {
    AgentPrive agent(*utilisateur);
    ASSERT_TRUE(agent.EstActif());
    programme.emplace(*utilisateur, QStringList(), QByteArray(), &*ecran);
    ASSERT_TRUE(utilisateur->AttendsNomQuillane(true)) << programme->Journal();

    const QRect cadre = OuvreLePanneau();
    ASSERT_FALSE(cadre.isEmpty());
    const QImage avant = ecran->Capture();
    EXPECT_TRUE(avant.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/menu-contextuel-avant.png")));
    EXPECT_EQ(PixelsSombres(avant, kTroisiemeLigne.translated(cadre.topLeft())), 0) << "deux éléments au menu principal";

    ASSERT_TRUE(ecran->Clique(cadre.x() + kSynonymes.x(), cadre.y() + kSynonymes.y())) << "xdotool";
    QThread::msleep(400);
    ASSERT_TRUE(ecran->Clique(cadre.x() + kBoutonEnlever.x(), cadre.y() + kBoutonEnlever.y())) << "xdotool";
    QThread::msleep(600);
    const QImage deplace = ecran->Capture();
    EXPECT_TRUE(deplace.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/menu-contextuel-synonymes.png")));
    EXPECT_GT(PixelsSombres(deplace, kTroisiemeLigne.translated(cadre.topLeft())), 0) << "Synonymes au menu principal";
    ASSERT_TRUE(ecran->Clique(cadre.x() + kOK.x(), cadre.y() + kOK.y())) << "xdotool";

    ASSERT_TRUE(AttendsQue([&] { return FichierMenu().find("\r\n1/oui/Synonymes/") != std::string::npos; }))
        << FichierMenu() << programme->Journal();
    EXPECT_TRUE(AttendsQue([&] { return agent.Objet().Compte(QStringLiteral("aevt:rapp")) == 2; }))
        << agent.Objet().Compte(QStringLiteral("aevt:rapp"));
    EXPECT_TRUE(programme->EstEnCours()) << programme->Journal();
    TermineNormalement(*programme);

    // The next run reads the file back: the pane shows Synonymes in the main list.
    programme.emplace(*utilisateur, QStringList(), QByteArray(), &*ecran);
    ASSERT_TRUE(utilisateur->AttendsNomQuillane(true)) << programme->Journal();
    const QRect rouvert = OuvreLePanneau();
    ASSERT_FALSE(rouvert.isEmpty());
    const QImage relance = ecran->Capture();
    EXPECT_TRUE(relance.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/menu-contextuel-relance.png")));
    EXPECT_GT(PixelsSombres(relance, kTroisiemeLigne.translated(rouvert.topLeft())), 0) << "toujours au menu principal";
    TermineNormalement(*programme);
}

} // namespace essai_menu_contextuel
