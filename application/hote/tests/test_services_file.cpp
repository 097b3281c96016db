// The services on the session bus answer at once and are rendered later, one after the other, from a
// bounded queue: a caller never waits for an alert the service shows, a flood of calls neither nests
// alerts nor grows without end, and the command line tells the user why a call failed, in the
// system's language.

#include "application/Appli.h"
#include "application/dbus/ServiceRequetesDBus.h"
#include "application/hote/ServicesDBus.h"
#include "application/requetes/QuilSystemServices.h"
#include "application/requetes/RequeteTexteur.h"
#include "application/requetes/RequetesTexteursCocoa.h"
#include "application/tests/FixtureAppli.h"
#include "fondrel/AlerteDeleguay.h"
#include "fondrel/Fils.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/BoucleQt.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs the Qt event loop until `predicat` holds. The limit only keeps a broken program from hanging
// the run; nothing is measured.
bool TourneJusqua(const std::function<bool()>& predicat) {
    QEventLoop boucle;
    QTimer sonde;
    sonde.setInterval(1);
    QObject::connect(&sonde, &QTimer::timeout, &boucle, [&] {
        if (predicat())
            boucle.quit();
    });
    QTimer::singleShot(std::chrono::seconds(60), &boucle, &QEventLoop::quit);
    sonde.start();
    boucle.exec();
    return predicat();
}

// Every task posted to the main loop before this call has run.
void AttendsTachesPostees() {
    bool fait = false;
    sdd::PosteSurBouclePrincipale([&fait] { fait = true; });
    TourneJusqua([&fait] { return fait; });
}

// Alerts as the program shows them: a nested event loop that stays open until the user answers
// (`fermeQuand`), so that whatever the loop delivers meanwhile runs inside it.
class AlerteModale final : public DAlerteDeleguay {
public:
    int AfficheAlerte(const DAlerteInfo&) override {
        ++ouvertes;
        ++profondeur;
        profondeurMax = std::max(profondeurMax, profondeur);
        const int numero = ouvertes;
        conditionsALaFermeture.push_back(TourneJusqua([&] { return !fermeQuand || fermeQuand(numero); }));
        --profondeur;
        return kReponseParDefaut;
    }

    std::function<bool(int numero)> fermeQuand;
    int ouvertes = 0;
    int profondeur = 0;
    int profondeurMax = 0;
    std::vector<bool> conditionsALaFermeture;
};

// The window side of the services: bringing the program forward shows an alert when asked to.
class CoteAvecAlerte final : public ICoteServices {
public:
    void ActiveApplication() override {
        if (alerte)
            DAlerteDeleguay::DAlerteParDeleguay(
                DAlerteInfo(DAlerteInfo::kTypeDialogueAvertissement, UniChaine("Une alerte"), UniChaine()));
    }
    int DonneApplicationActive() override { return 0; }

    bool alerte = false;
};

// A peer that owns the services' object but never answers, and leaves the bus with the call pending.
class ServicesMuets : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.tolvane.Quillane.Services")

public:
    static constexpr const char* kConnexion = "pair-muet";

public Q_SLOTS:
    void guides(const QString&, const QVariantMap&) {
        setDelayedReply(true);
        QTimer::singleShot(0, [] { QDBusConnection::disconnectFromBus(QLatin1String(kConnexion)); });
    }
};

class ServicesEnFile : public AppliEssai {
protected:
    void SetUp() override {
        if (!std::getenv("DBUS_SESSION_BUS_ADDRESS") || !QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "pas de bus de session";
        sdd::DonneBouclePrincipaleParDefaut().RetireEnAttente();
        RequeteTexteur::Donne().OublieEnAttente();
        CreeAppliDemarree();
        // Over Appli, which shows the program's alerts; put back before Appli goes.
        monDeleguePrecedent = DAlerteDeleguay::MetsDAlerteDeleguay(&monAlerte);
        sdd::InstalleBoucleQt();
        monService = std::make_unique<ServicesDBus>(mesServices);
        ASSERT_TRUE(monService->Enregistre());
        monClient = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("client-file"));
        ASSERT_TRUE(monClient.isConnected());
    }
    void TearDown() override {
        if (IsSkipped())
            return;
        monService.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("client-file"));
        QDBusConnection::sessionBus().unregisterService(QLatin1String(kNomBusQuillane));
        sdd::DesinstalleBoucleQt();
        DAlerteDeleguay::MetsDAlerteDeleguay(monDeleguePrecedent);
        RequeteTexteur::Donne().OublieEnAttente();
        _InitLocale(kFrancais);
    }

    static QDBusMessage Appel(const char* service, const QString& texte, const QVariantMap& proprietes = {}) {
        QDBusMessage message = QDBusMessage::createMethodCall(
            QDBusConnection::sessionBus().baseService(), QLatin1String(kCheminObjetServices),
            QLatin1String(kInterfaceServices), QLatin1String(service));
        message << texte << proprietes;
        return message;
    }
    QDBusMessage AppelleEtAttends(const QDBusMessage& message) {
        QDBusPendingCall appel = monClient.asyncCall(message);
        TourneJusqua([&appel] { return appel.isFinished(); });
        return appel.reply();
    }
    // The words the guides were opened on, in order.
    std::vector<std::string> Vedettes() const {
        const std::string debut = "guides:vedette ";
        std::vector<std::string> mots;
        for (const std::string& entree : journal)
            if (entree.rfind(debut, 0) == 0)
                mots.push_back(entree.substr(debut.size(), entree.size() - debut.size() - 2));
        return mots;
    }

    AlerteModale monAlerte;
    DAlerteDeleguay* monDeleguePrecedent = nullptr;
    CoteAvecAlerte monCote;
    std::unique_ptr<IServicesRequetes> mesServicesRequetes = CreeServicesRequetesAppli();
    RequetesTexteursCocoa mesRequetes{*mesServicesRequetes};
    QuilSystemServices mesServices{monCote, mesRequetes};
    std::unique_ptr<ServicesDBus> monService;
    QDBusConnection monClient{QStringLiteral("")};
};

TEST_F(ServicesEnFile, LAppelantAReponsePendantQueLAlerteDuServiceEstOuverte) {
    monCote.alerte = true;
    QDBusPendingCall appel = monClient.asyncCall(Appel("guides", QStringLiteral("accord")));
    // The user answers the alert only once the caller has its reply.
    monAlerte.fermeQuand = [&appel](int) { return appel.isFinished(); };
    ASSERT_TRUE(TourneJusqua([this] { return !Vedettes().empty(); }));
    ASSERT_EQ(monAlerte.ouvertes, 1);
    EXPECT_TRUE(monAlerte.conditionsALaFermeture.at(0)) << "no reply while the alert was shown";
    EXPECT_EQ(appel.reply().type(), QDBusMessage::ReplyMessage) << appel.reply().errorMessage().toStdString();
    EXPECT_EQ(Vedettes(), std::vector<std::string>{"accord"});
}

TEST_F(ServicesEnFile, UnAppelSansReponseAttendueEstRenduQuandMeme) {
    QDBusMessage message = Appel("guides", QStringLiteral("silence"));
    ASSERT_TRUE(monClient.send(message)); // sent without expecting a reply
    EXPECT_TRUE(TourneJusqua([this] { return !Vedettes().empty(); }));
    EXPECT_EQ(Vedettes(), std::vector<std::string>{"silence"});
}

TEST_F(ServicesEnFile, TroisMilleAppelsNEmpilentPasLesAlertesEtLeSurplusEstRefuse) {
    constexpr int kAppels = 3000;
    monCote.alerte = true;
    std::vector<QDBusPendingCall> appels;
    appels.reserve(kAppels);
    const auto TousRepondus = [&appels] {
        return std::all_of(appels.begin(), appels.end(),
                           [](const QDBusPendingCall& a) { return a.isFinished(); });
    };
    // The first alert stays open until every caller has its reply; the others are answered at once.
    monAlerte.fermeQuand = [&](int numero) { return numero > 1 || TousRepondus(); };
    for (int i = 0; i < kAppels; ++i)
        appels.push_back(monClient.asyncCall(Appel("guides", QString::number(i))));

    ASSERT_TRUE(TourneJusqua([&] { return TousRepondus() && monService->DonneNombreEnAttente() == 0; }));
    AttendsTachesPostees();

    std::vector<std::string> acceptes;
    int refuses = 0;
    for (int i = 0; i < kAppels; ++i) {
        const QDBusMessage reponse = appels[i].reply();
        if (reponse.type() == QDBusMessage::ReplyMessage) {
            acceptes.push_back(std::to_string(i));
        } else {
            ++refuses;
            EXPECT_EQ(reponse.errorName(), QLatin1String(kErreurOccupe)) << i;
            EXPECT_EQ(reponse.errorMessage(), DonneRaisonOccupe());
        }
    }
    // The queue was full while the first call was served: what it holds, and the one taken out of it.
    EXPECT_GE(acceptes.size(), kMaxRequetesEnAttente);
    EXPECT_LE(acceptes.size(), kMaxRequetesEnAttente + 1);
    EXPECT_EQ(refuses, kAppels - static_cast<int>(acceptes.size()));
    EXPECT_EQ(Vedettes(), acceptes) << "every accepted call served, in order";
    EXPECT_EQ(monAlerte.profondeurMax, 1) << "an alert opened inside another";
    EXPECT_EQ(monAlerte.ouvertes, static_cast<int>(acceptes.size()));
}

// Correction calls in flight together while the first one's alert is open: each accepted one may open a
// corrector, so beyond the bound of correctors (the one being served counted) they are refused as busy,
// with the reason the caller can act on; other services are not held to it.
TEST_F(ServicesEnFile, LesCorrectionsAuDelaDeLaBorneDeCorrecteursSontRefuseesOccupe) {
    constexpr int kAppels = 64;
    monCote.alerte = true;
    std::vector<QDBusPendingCall> appels;
    const auto TousRepondus = [&appels] {
        return std::all_of(appels.begin(), appels.end(),
                           [](const QDBusPendingCall& a) { return a.isFinished(); });
    };
    monAlerte.fermeQuand = [&](int numero) { return numero > 1 || (appels.size() > kAppels && TousRepondus()); };
    for (int i = 0; i < kAppels; ++i)
        appels.push_back(monClient.asyncCall(Appel("correcteur", QString::number(i))));
    appels.push_back(monClient.asyncCall(Appel("guides", QStringLiteral("accord"))));
    ASSERT_TRUE(TourneJusqua([&] { return TousRepondus() && monService->DonneNombreEnAttente() == 0; }));
    AttendsTachesPostees();

    int acceptes = 0;
    for (int i = 0; i < kAppels; ++i) {
        const QDBusMessage reponse = appels[i].reply();
        if (reponse.type() == QDBusMessage::ReplyMessage) {
            ++acceptes;
            continue;
        }
        EXPECT_EQ(reponse.errorName(), QLatin1String(kErreurOccupe)) << i;
        EXPECT_TRUE(reponse.errorMessage().contains(QStringLiteral("fenêtres du correcteur")))
            << reponse.errorMessage().toStdString();
    }
    EXPECT_EQ(acceptes, static_cast<int>(Appli::kMaxCorrecteurs));
    EXPECT_EQ(appels.back().reply().type(), QDBusMessage::ReplyMessage) << "the guides are not held to it";
    EXPECT_EQ(Vedettes(), std::vector<std::string>{"accord"});
}

TEST_F(ServicesEnFile, UnAppelRefuseLEstSurLeChampEtRienNeSeFait) {
    struct Cas {
        const char* nom;
        bool autreUtilisateur;
        QVariantMap proprietes;
        QString erreur;
    };
    const Cas cas[] = {
        {"appelant d'un autre utilisateur", true, {}, QLatin1String(kErreurAccesRefuse)},
        {"propriété du mauvais type",
         false,
         {{QStringLiteral("processusId"), QStringLiteral("12")}},
         QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs")},
        {"texte forgé",
         false,
         {{QStringLiteral("texteID"), QStringLiteral("!!local!!-0123456789abcdef0123456789abcdef")}},
         QLatin1String(kErreurAccesRefuse)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        monService->MetsUidLocal(c.autreUtilisateur ? ::getuid() + 1 : ::getuid());
        const QDBusMessage reponse = AppelleEtAttends(Appel("guides", QStringLiteral("chat"), c.proprietes));
        EXPECT_EQ(reponse.errorName(), c.erreur);
        EXPECT_FALSE(reponse.errorMessage().isEmpty());
        EXPECT_EQ(monService->DonneNombreEnAttente(), 0u);
    }
    AttendsTachesPostees();
    EXPECT_TRUE(Vedettes().empty());
    EXPECT_EQ(monAlerte.ouvertes, 0);
}

// ---- The command line's messages

// The catalogue of the test run holds the English texts (they may be merged later than the code).
bool CatalogueAnglaisComplet() {
    _InitLocale(kAnglais);
    const bool complet = _Tr("demande refusée : {1}") != UniChaine::DepuisUTF8("demande refusée : {1}");
    _InitLocale(kFrancais);
    return complet;
}

struct CasLangue {
    const char* langue;
    eLangue interface;
    const char* refus;
    const char* absent;
    const char* muet;
};

const CasLangue kCasLangues[] = {
    {"fr", kFrancais,
     "Quillane : demande refusée : « texteID » ne désigne aucun document ouvert de Quillane.\n",
     "Quillane ne tourne pas (ou vient de se fermer) : la demande n’a pas été transmise.",
     "Quillane ne répond pas ; la demande n’a peut-être pas été reçue."},
    {"en", kAnglais, "Quillane: request refused: “texteID” names no open Quillane document.\n",
     "Quillane is not running (or has just quit): the request was not passed on.",
     "Quillane does not answer; the request may not have been received."},
};

TEST_F(ServicesEnFile, LaLigneDeCommandeDitPourquoiDansLaLangueDuSysteme) {
    const bool avecAnglais = CatalogueAnglaisComplet();
    ASSERT_TRUE(QDBusConnection::sessionBus().registerService(QLatin1String(kNomBusQuillane)));
    ServicesMuets muets;
    for (const CasLangue& c : kCasLangues) {
        SCOPED_TRACE(c.langue);
        if (c.interface == kAnglais && !avecAnglais) {
            std::fprintf(stderr, "catalogue anglais sans les textes des services : anglais non vérifié\n");
            continue;
        }
        monEnvironnement.Mets("LANGUAGE", c.langue);

        // A call the instance refuses: the whole line on standard error, and the exit code.
        char nom[] = "Quillane";
        char option[] = "-guides";
        char texte[] = "accord";
        char cle[] = "-texteID";
        char forge[] = "!!local!!-00";
        char* arguments[] = {nom, option, texte, cle, forge, nullptr};
        int code = -1;
        testing::internal::CaptureStderr();
        EXPECT_TRUE(TraiteServiceLigneDeCommande(5, arguments, &code));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.refus);
        EXPECT_EQ(code, 1);
        EXPECT_EQ(Traductions::DonneLanguePourApplicationCourante(), kFrancais)
            << "the language in place before comes back";

        _InitLocale(c.interface);
        ServiceLigneDeCommande service;
        service.nom = QStringLiteral("guides");
        service.texte = QStringLiteral("accord");
        QString erreur;
        // No instance under that name.
        EXPECT_FALSE(EnvoieServiceAInstance(monClient, QStringLiteral("com.tolvane.QuillaneAbsente"), service,
                                            erreur));
        EXPECT_EQ(erreur, QString::fromUtf8(c.absent));

        // An instance that never answers, and goes.
        QDBusConnection pair = QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                             QLatin1String(ServicesMuets::kConnexion));
        ASSERT_TRUE(pair.registerObject(QLatin1String(kCheminObjetServices), &muets,
                                        QDBusConnection::ExportAllSlots));
        const QString adresse = pair.baseService();
        pair = QDBusConnection(QStringLiteral(""));
        EXPECT_FALSE(EnvoieServiceAInstance(monClient, adresse, service, erreur));
        EXPECT_EQ(erreur, QString::fromUtf8(c.muet));
        _InitLocale(kFrancais);
    }
    EXPECT_TRUE(Vedettes().empty());
}

TEST(TexteErreurService, ChaqueErreurConnueASaPhrase) {
    _InitLocale(kFrancais);
    struct Cas {
        const char* nom;
        const char* message;
        const char* phrase;
    };
    const Cas cas[] = {
        {kErreurAccesRefuse, "la raison", "demande refusée : la raison"},
        {kErreurAccesRefuse, "", "demande refusée."},
        {kErreurOccupe, "Quillane est occupé",
         "trop de demandes attendent déjà d’être servies ; réessayez dans un moment."},
        {"org.freedesktop.DBus.Error.InvalidArgs", "la propriété", "arguments refusés : la propriété"},
        {"org.freedesktop.DBus.Error.NoReply", "Did not receive a reply",
         "Quillane ne répond pas ; la demande n’a peut-être pas été reçue."},
        {"org.freedesktop.DBus.Error.TimedOut", "Timed out",
         "Quillane ne répond pas ; la demande n’a peut-être pas été reçue."},
        {"org.freedesktop.DBus.Error.ServiceUnknown", "The name was not provided",
         "Quillane ne tourne pas (ou vient de se fermer) : la demande n’a pas été transmise."},
        {"org.freedesktop.DBus.Error.AccessDenied", "Rejected send message",
         "le bus de session a refusé de transmettre la demande à Quillane."},
        {"org.freedesktop.DBus.Error.Disconnected", "Not connected",
         "la connexion au bus de session a été perdue : la demande n’a pas été transmise."},
        {"org.example.Autre", "ce qui s'est passé", "erreur du bus de session : ce qui s'est passé"},
        {"org.example.Autre", "", "erreur du bus de session : org.example.Autre"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(DonneTexteErreurService(QLatin1String(c.nom), QString::fromUtf8(c.message)),
                  QString::fromUtf8(c.phrase));
    }
}

} // namespace

#include "test_services_file.moc"
