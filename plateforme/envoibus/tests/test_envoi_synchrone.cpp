// Blocking sends over the test run's session bus, to a peer of the test that answers, fails or never
// answers; skipped when there is no bus.

#include "envoibus/EnvoiSynchrone.h"
#include "envoibus/tests/ApplicationEssai.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

constexpr const char* kInterfacePair = "com.tolvane.EssaiEnvoi";
constexpr const char* kCheminPair = "/essai";
// A well-known name nobody takes.
constexpr const char* kNomSansProprietaire = "com.tolvane.EssaiEnvoi.Personne";

class PairEssai : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.tolvane.EssaiEnvoi")

public Q_SLOTS:
    QString repete(const QString& texte) { return texte; }
    // Never answers: the caller's time-out ends the wait.
    void neRepondsPas(const QString&) { setDelayedReply(true); }
};

// The peer on a connection of its own, in a thread of its own, so that a blocking call from the main
// thread reaches it. It is reached by its connection's unique name: no well-known name to wait for.
class HotePairEssai {
public:
    HotePairEssai() {
        monFil.start();
        monPair.moveToThread(&monFil);
        maConnexion = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("pair-essai"));
        monActif = maConnexion.registerObject(QLatin1String(kCheminPair), &monPair,
                                              QDBusConnection::ExportAllSlots);
    }
    ~HotePairEssai() {
        maConnexion.unregisterObject(QLatin1String(kCheminPair));
        QDBusConnection::disconnectFromBus(QStringLiteral("pair-essai"));
        monFil.quit();
        monFil.wait();
    }
    bool EstActif() const { return monActif; }
    QString DonneNom() const { return maConnexion.baseService(); }

private:
    QThread monFil;
    PairEssai monPair;
    QDBusConnection maConnexion{QStringLiteral("")};
    bool monActif = false;
};

QDBusMessage CreeAppel(const QString& destinataire, const char* methode) {
    return QDBusMessage::createMethodCall(destinataire, QLatin1String(kCheminPair),
                                          QLatin1String(kInterfacePair), QLatin1String(methode));
}

class EnvoiSynchrone : public EssaiSurLeBus {
protected:
    void SetUp() override {
        EssaiSurLeBus::SetUp();
        if (IsSkipped())
            return;
        monHote = std::make_unique<HotePairEssai>();
        ASSERT_TRUE(monHote->EstActif());
    }

    std::unique_ptr<HotePairEssai> monHote;
};

TEST_F(EnvoiSynchrone, ChaqueIssueDonneSonStatutEtSaReponse) {
    struct Cas {
        const char* nom;
        bool versLePair;
        const char* methode;
        long delai;
        int statut;
        QDBusMessage::MessageType type;
    };
    const Cas cas[] = {
        {"réponse", true, "repete", kDelaiEnvoiParDefaut, 0, QDBusMessage::ReplyMessage},
        {"méthode inconnue du pair", true, "inconnue", kDelaiEnvoiParDefaut, kErreurEnvoiNonTraite,
         QDBusMessage::ErrorMessage},
        // Six ticks: a tenth of a second.
        {"pair muet", true, "neRepondsPas", 6, kErreurEnvoiDelaiDepasse, QDBusMessage::ErrorMessage},
        {"nom sans propriétaire", false, "repete", kDelaiEnvoiParDefaut, kErreurEnvoiDestinataireAbsent,
         QDBusMessage::ErrorMessage},
    };
    for (const Cas& c : cas) {
        QDBusMessage appel =
            CreeAppel(c.versLePair ? monHote->DonneNom() : QLatin1String(kNomSansProprietaire), c.methode);
        appel << QStringLiteral("écho");
        QDBusMessage reponse;
        const auto debut = std::chrono::steady_clock::now();
        EXPECT_EQ(EnvoieEvenementAppleSynchrone(appel, &reponse, c.delai), c.statut) << c.nom;
        EXPECT_EQ(reponse.type(), c.type) << c.nom;
        // The delay is counted in ticks, far below the bus's own default of 25 s.
        EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(5)) << c.nom;
        if (c.statut == 0) {
            EXPECT_EQ(reponse.arguments().value(0).toString(), QStringLiteral("écho"));
        }
    }
}

TEST_F(EnvoiSynchrone, UnFilSecondaireEnvoieSurSaPropreConnexionFermeeQuandIlFinit) {
    int statut = -1;
    QString recu;
    QString connexion;
    bool memeConnexion = false;
    // The main thread waits in join, its event loop never runs.
    std::thread fil([&] {
        connexion = DonneConnexionBusPourFil().name();
        memeConnexion = DonneConnexionBusPourFil().name() == connexion;
        QDBusMessage appel = CreeAppel(monHote->DonneNom(), "repete");
        appel << QStringLiteral("depuis un fil");
        QDBusMessage reponse;
        statut = EnvoieEvenementAppleSynchrone(appel, &reponse, kDelaiEnvoiParDefaut);
        recu = reponse.arguments().value(0).toString();
    });
    fil.join();
    EXPECT_EQ(statut, 0);
    EXPECT_EQ(recu, QStringLiteral("depuis un fil"));
    EXPECT_NE(connexion, QDBusConnection::sessionBus().name());
    EXPECT_TRUE(memeConnexion);
    EXPECT_FALSE(QDBusConnection(connexion).isConnected());
    EXPECT_EQ(DonneConnexionBusPourFil().name(), QDBusConnection::sessionBus().name());
}

TEST_F(EnvoiSynchrone, LeProprietaireDUnNomEstSonProcessusEtSonUtilisateur) {
    EXPECT_EQ(DonnePidProprietaireNom(monHote->DonneNom()), static_cast<long long>(getpid()));
    EXPECT_EQ(DonneUidProprietaireNom(monHote->DonneNom()), static_cast<long long>(getuid()));
    EXPECT_EQ(DonnePidProprietaireNom(QLatin1String(kNomSansProprietaire)), -1);
    EXPECT_EQ(DonneUidProprietaireNom(QLatin1String(kNomSansProprietaire)), -1);
}

} // namespace

#include "test_envoi_synchrone.moc"
