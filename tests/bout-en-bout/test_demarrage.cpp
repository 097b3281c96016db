// The first launch of a new user, on a screen with a tray (the desktop's status-notifier watcher, on the
// user's bus): a window opens, with the menu bar, and the tray shows the program's icon. A start that
// shows nothing the user could reach does not stay behind as an invisible process.

#include "EcranEssai.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

namespace {

using namespace bout_en_bout;

constexpr const char* kServiceVeilleur = "org.kde.StatusNotifierWatcher";
constexpr const char* kCheminVeilleur = "/StatusNotifierWatcher";

// The tray of a desktop, as the programs see it on the bus: it takes the icons registered with it.
class VeilleurPlateau : public QDBusVirtualObject {
public:
    // Programs read the host's presence through an introspected interface.
    QString introspect(const QString&) const override {
        return QStringLiteral(
            "<interface name=\"org.kde.StatusNotifierWatcher\">"
            "<method name=\"RegisterStatusNotifierItem\"><arg name=\"service\" type=\"s\" direction=\"in\"/></method>"
            "<property name=\"RegisteredStatusNotifierItems\" type=\"as\" access=\"read\"/>"
            "<property name=\"IsStatusNotifierHostRegistered\" type=\"b\" access=\"read\"/>"
            "<property name=\"ProtocolVersion\" type=\"i\" access=\"read\"/>"
            "</interface>");
    }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connexion) override {
        if (message.member() == QLatin1String("RegisterStatusNotifierItem")) {
            if (!message.arguments().isEmpty())
                icones.push_back(message.arguments().first().toString());
            connexion.send(message.createReply());
            return true;
        }
        if (message.interface() == QLatin1String("org.freedesktop.DBus.Properties") &&
            message.member() == QLatin1String("Get")) {
            const QString propriete = message.arguments().value(1).toString();
            QVariant valeur;
            if (propriete == QLatin1String("IsStatusNotifierHostRegistered"))
                valeur = true;
            else if (propriete == QLatin1String("ProtocolVersion"))
                valeur = 0;
            else
                valeur = QStringList(icones);
            connexion.send(message.createReply(QVariant::fromValue(QDBusVariant(valeur))));
            return true;
        }
        return false;
    }

    QStringList icones; // the bus names of the registered icons
};

// The sizes of the pictures an icon of the tray gives (IconPixmap: a(iiay)).
std::vector<QSize> TaillesImagesIcone(const QDBusConnection& bus, const QString& service) {
    QDBusMessage appel = QDBusMessage::createMethodCall(service, QStringLiteral("/StatusNotifierItem"),
                                                        QStringLiteral("org.freedesktop.DBus.Properties"),
                                                        QStringLiteral("Get"));
    appel << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("IconPixmap");
    const QDBusMessage reponse = bus.call(appel, QDBus::Block, kDelaiMs);
    std::vector<QSize> tailles;
    if (reponse.type() != QDBusMessage::ReplyMessage || reponse.arguments().isEmpty())
        return tailles;
    const QVariant valeur = reponse.arguments().first().value<QDBusVariant>().variant();
    const QDBusArgument images = valeur.value<QDBusArgument>();
    images.beginArray();
    while (!images.atEnd()) {
        int largeur = 0;
        int hauteur = 0;
        QByteArray pixels;
        images.beginStructure();
        images >> largeur >> hauteur >> pixels;
        images.endStructure();
        if (pixels.size() >= largeur * hauteur * 4)
            tailles.emplace_back(largeur, hauteur);
    }
    images.endArray();
    return tailles;
}

TEST(Demarrage, UnPremierLancementOuvreUneFenetreEtMontreLIconeDansLePlateau) {
    UtilisateurEssai utilisateur(NomTest());
    EcranVirtuel ecran(utilisateur, 1024, 768);
    if (!ecran.EstDisponible())
        GTEST_SKIP() << "Xvfb n’est pas installé";
    QDBusConnection bus = utilisateur.Bus();
    VeilleurPlateau veilleur;
    ASSERT_TRUE(bus.registerVirtualObject(QLatin1String(kCheminVeilleur), &veilleur));
    ASSERT_TRUE(bus.registerService(QLatin1String(kServiceVeilleur)));

    // No settings at all: the profile of a new user.
    ProgrammeEssai programme(utilisateur, {}, QByteArray(), &ecran);
    QDeadlineTimer limite(kDelaiMs);
    while (veilleur.icones.isEmpty() && !limite.hasExpired() && programme.EstEnCours())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    ASSERT_TRUE(ecran.AttendsUneFenetre()) << programme.Journal();
    ASSERT_TRUE(programme.EstEnCours()) << programme.Journal();

    // A window of the program, carrying the menu bar, and no alert on the way. What the screen first
    // shows may be the start-up picture, gone before the window is mapped on a loaded machine.
    int fenetres = ecran.CompteFenetres(programme.DonnePid());
    for (QDeadlineTimer attente(kDelaiMs); fenetres < 1 && !attente.hasExpired(); fenetres = ecran.CompteFenetres(programme.DonnePid()))
        QThread::msleep(200);
    EXPECT_GE(fenetres, 1) << programme.Journal();
    const QImage image = ecran.Capture();
    EXPECT_TRUE(image.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/premier-lancement.png")));
    EXPECT_FALSE(programme.Erreurs().contains(QStringLiteral("(alerte)"))) << programme.Journal();

    // The tray holds the program's icon, with its pictures.
    ASSERT_EQ(veilleur.icones.size(), 1) << programme.Journal();
    const std::vector<QSize> tailles = TaillesImagesIcone(bus, veilleur.icones.first());
    EXPECT_FALSE(tailles.empty()) << programme.Journal();
    for (const QSize& taille : tailles)
        EXPECT_GT(taille.width() * taille.height(), 0);
    EXPECT_FALSE(programme.Erreurs().contains(QStringLiteral("No Icon set"))) << programme.Journal();

    TermineNormalement(programme);
    bus.unregisterService(QLatin1String(kServiceVeilleur));
    bus.unregisterObject(QLatin1String(kCheminVeilleur));
}

// The start-up setting holds a value that opens nothing, on a screen without a tray: the program says so
// and ends, instead of running where the user can neither see nor end it.
TEST(Demarrage, UnDemarrageQuiNOuvreRienNeLaissePasDeProcessus) {
    UtilisateurEssai utilisateur(NomTest());
    EcranVirtuel ecran(utilisateur, 1024, 768);
    if (!ecran.EstDisponible())
        GTEST_SKIP() << "Xvfb n’est pas installé";
    utilisateur.EcrisReglages(R"({"preferences": {"fenetres": {"demarrage": 3}}})");
    ProgrammeEssai programme(utilisateur, {}, QByteArray(), &ecran);
    ASSERT_TRUE(programme.AttendsFin()) << programme.Journal();
    EXPECT_EQ(programme.CodeSortie(), 1) << programme.Journal();
    EXPECT_TRUE(programme.Erreurs().contains(QStringLiteral("aucune fenêtre"))) << programme.Journal();
    EXPECT_FALSE(utilisateur.NomQuillanePris());
}

} // namespace
