// The real program under load: two thousand calls to its services, its requests and the requests of
// text hosts of other programs, all in flight at once over several connections. Each gets the answer
// it gets alone (or, for a call that the program queues, the busy refusal once its queue is full),
// none is lost or served twice, and the program still answers and ends as a quit ends it.

#include "BusEssai.h"
#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

namespace {

using namespace bout_en_bout;

// One kind of call of the load: its message, and what serving it leaves behind when the program
// accepts it (an alert line, or a correction of a host's text).
struct GenreAppel {
    const char* nom;
    QDBusMessage message;
    bool misEnFile;     // the program queues it: accepted (empty answer) or busy
    QString alerte;     // the alert that serving it writes, when it does
    int hote = -1;      // the host whose correction it asks for
};

constexpr int kAppelsEnVol = 2000;
constexpr int kConnexionsDeCharge = 8;
constexpr int kHotesDeCharge = 4;

TEST(Charge, DeuxMilleAppelsEnVolOntChacunLaReponseQuIlsOntSeuls) {
    UtilisateurEssai utilisateur(NomTest());
    utilisateur.EcrisReglages(std::string("{") + kSansFenetreAuDemarrage + "}");
    ProgrammeEssai programme(utilisateur, {});
    ASSERT_TRUE(utilisateur.AttendsNomQuillane(true)) << programme.Journal();

    // Mail clients' texts, each under a name of its own, whose corrections the load asks for.
    std::array<ProcessusHoteEssai, kHotesDeCharge> hotes;
    for (int i = 0; i < kHotesDeCharge; ++i)
        ASSERT_TRUE(hotes[i].Demarre(NomHoteCourriel(i), {QStringLiteral("--zone"), QString::fromUtf8(kTexteHote)},
                                     utilisateur.DonneEnvironnement()));

    std::vector<GenreAppel> genres = {
        // Served by the guides window and the dictionaries window, without an alert.
        {"guides", MessageServices("guides", QStringLiteral("accord"), QVariantMap()), true, QString()},
        {"dictionnaires", MessageServices("dictionnaires", QStringLiteral("chat"), QVariantMap()), true, QString()},
        {"proprieteMalTypee",
         MessageServices("correcteur", QString(), {{QStringLiteral("processusId"), QStringLiteral("x")}}), false,
         QString()},
        {"requeteInconnue", MessageRequete("Xyzw", {}), false, QString()},
        {"parametreMalType", MessageRequete("Dico", {{QStringLiteral("Vers"), QStringLiteral("neuf")}}), false,
         QString()},
        {"introspection",
         QDBusMessage::createMethodCall(QStringLiteral("com.tolvane.Quillane"), QLatin1String(kCheminServicesEssai),
                                        QStringLiteral("org.freedesktop.DBus.Introspectable"),
                                        QStringLiteral("Introspect")),
         false, QString()},
    };
    for (int i = 0; i < kHotesDeCharge; ++i)
        genres.push_back({"correctionDUnHote", DemandeCorrection(hotes[i]), true, QString(), i});

    // What each call that the program does not queue answers alone.
    std::vector<QDBusMessage> seuls(genres.size());
    for (std::size_t g = 0; g < genres.size(); ++g)
        if (!genres[g].misEnFile) {
            seuls[g] = utilisateur.Bus().call(genres[g].message, QDBus::Block, kDelaiMs);
            ASSERT_NE(seuls[g].errorName(), QStringLiteral("org.freedesktop.DBus.Error.NoReply")) << genres[g].nom;
        }

    // All of them at once, over connections of their own, none waited for before the last is sent.
    std::vector<QDBusConnection> connexions;
    for (int c = 0; c < kConnexionsDeCharge; ++c)
        connexions.push_back(QDBusConnection::connectToBus(utilisateur.DonneAdresseBus(),
                                                           QStringLiteral("charge-%1").arg(c)));
    for (const QDBusConnection& connexion : connexions)
        ASSERT_TRUE(connexion.isConnected());
    std::vector<QDBusPendingCall> appels;
    std::vector<std::size_t> genreDe;
    appels.reserve(kAppelsEnVol);
    for (int i = 0; i < kAppelsEnVol; ++i) {
        const std::size_t g = static_cast<std::size_t>(i) % genres.size();
        QDBusConnection& connexion = connexions[(static_cast<std::size_t>(i) / genres.size()) % connexions.size()];
        appels.push_back(connexion.asyncCall(genres[g].message, kDelaiMs * 2));
        genreDe.push_back(g);
    }

    std::vector<int> acceptes(genres.size(), 0);
    int occupes = 0;
    for (int i = 0; i < kAppelsEnVol; ++i) {
        appels[i].waitForFinished();
        const QDBusMessage reponse = appels[i].reply();
        const GenreAppel& genre = genres[genreDe[i]];
        SCOPED_TRACE(testing::Message() << "appel " << i << " (" << genre.nom << ")");
        if (!genre.misEnFile) {
            const QDBusMessage& seul = seuls[genreDe[i]];
            EXPECT_EQ(reponse.type(), seul.type()) << reponse.errorName().toStdString();
            EXPECT_EQ(reponse.errorName(), seul.errorName());
            EXPECT_EQ(reponse.errorMessage(), seul.errorMessage());
            EXPECT_EQ(reponse.arguments(), seul.arguments());
        } else if (reponse.type() == QDBusMessage::ReplyMessage) { // accepted
            EXPECT_TRUE(reponse.arguments().isEmpty());
            ++acceptes[genreDe[i]];
        } else {
            // Only a full queue may refuse it, and says so.
            ASSERT_EQ(reponse.errorName(), QLatin1String(kErreurOccupeEssai)) << reponse.errorMessage().toStdString();
            EXPECT_EQ(reponse.errorMessage(), QStringLiteral("Quillane est occupé : trop de demandes attendent déjà "
                                                             "d’être servies ; réessayez dans un moment."));
            ++occupes;
        }
    }
    for (std::size_t g = 0; g < genres.size(); ++g) {
        if (genres[g].misEnFile) {
            EXPECT_GT(acceptes[g], 0) << genres[g].nom;
        }
    }
    connexions.clear();
    for (int c = 0; c < kConnexionsDeCharge; ++c)
        QDBusConnection::disconnectFromBus(QStringLiteral("charge-%1").arg(c));

    // Every accepted call is served once: its alert written once. Each host's text is read once (one
    // document per host, however many requests name it), every accepted request of the host brings it
    // forward (serving the other services may bring the current document forward too), and the
    // corrector selects its error.
    std::map<QString, int> alertesAttendues;
    std::array<int, kHotesDeCharge> correctionsAcceptees{};
    for (std::size_t g = 0; g < genres.size(); ++g) {
        if (!genres[g].alerte.isEmpty())
            alertesAttendues[genres[g].alerte] += acceptes[g];
        if (genres[g].hote >= 0)
            correctionsAcceptees[genres[g].hote] += acceptes[g];
    }
    const auto toutEstServi = [&] {
        const QString erreurs = programme.Erreurs();
        for (const auto& [alerte, nombre] : alertesAttendues)
            if (erreurs.count(alerte) != nombre)
                return false;
        for (int h = 0; h < kHotesDeCharge; ++h) {
            const QStringList recus = hotes[h].Recus();
            if (recus.count(QStringLiteral("bringWindowToFront")) < correctionsAcceptees[h] - 1 ||
                !recus.contains(QStringLiteral("selectTextRangeFrom_to_leID 5 11 1")))
                return false;
        }
        return true;
    };
    EXPECT_TRUE(AttendsQue(toutEstServi)) << occupes << " occupés\n" << programme.Journal();
    // Nothing more comes afterwards: no call was served twice.
    AttendsQue([] { return false; }, 500);
    const QString erreurs = programme.Erreurs();
    for (const auto& [alerte, nombre] : alertesAttendues)
        EXPECT_EQ(erreurs.count(alerte), nombre) << alerte.toStdString();
    for (int h = 0; h < kHotesDeCharge; ++h) {
        const QStringList recus = hotes[h].Recus();
        EXPECT_EQ(recus.count(QStringLiteral("chercheLesZonesACorriger")), 1) << "hôte " << h;
        EXPECT_GE(recus.count(QStringLiteral("bringWindowToFront")), correctionsAcceptees[h] - 1) << "hôte " << h;
    }

    // A call of its own afterwards is answered as before, and the program ends as a quit ends it.
    const QDBusMessage apres = utilisateur.Bus().call(genres[0].message, QDBus::Block, kDelaiMs);
    EXPECT_EQ(apres.type(), QDBusMessage::ReplyMessage) << apres.errorMessage().toStdString();
    EXPECT_FALSE(programme.Erreurs().contains(QStringLiteral("(alerte)"))) << programme.Journal();
    TermineNormalement(programme);
}

} // namespace
