// The encyclopaedia's page in the real program on a virtual screen: the article on « chat » served by
// a server of the test on 127.0.0.1 (the hosts variable points at it), the error page once that server
// is stopped, and, with the real hosts and no network, the error page within the loader's delays while
// the program keeps answering. Pictures of the screen go into the build folder.

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include "illustrations-wikipedia/protocole/tests/ServeurHttpEssai.h"

#include <QHostInfo>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using namespace bout_en_bout;

// The article's own colour (a block of the page) and the error page's band (donnees/wikipedia).
const QColor kCouleurArticle(0x2A, 0x7F, 0x62);
const QColor kCouleurErreur(0xC8, 0x10, 0x2E);

constexpr const char* kArticleChat = R"(<!DOCTYPE html>
<html lang="fr"><head><meta charset="UTF-8"><title>Chat — Wikipédia</title></head>
<body><h1 id="firstHeading">Chat</h1>
<div id="mw-content-text"><div class="mw-parser-output">
<p>Le <b>chat</b> domestique est un mammifère carnivore de la famille des félidés.</p>
<div style="background:#2a7f62;width:400px;height:150px"></div>
<h2 id="Histoire">Histoire</h2><p>Le chat vit auprès de l’homme depuis des millénaires.</p>
</div></div></body></html>)";

// The test's server in a thread of its own: the test's waits do not turn its event loop.
class ServeurEnFil {
public:
    ServeurEnFil() {
        monContexte.moveToThread(&monFil);
        monFil.start();
        Dans([this] {
            monServeur = new ServeurHttpEssai();
            RouteEssai article;
            article.corps = kArticleChat;
            monServeur->Route(QStringLiteral("/wiki/Chat"), article);
            // The encyclopaedia's titles take any case for their first letter: the word as typed is
            // sent on to the article, as the real site does.
            RouteEssai minuscule;
            minuscule.statut = 301;
            minuscule.entetes.append({QByteArrayLiteral("Location"), QByteArrayLiteral("/wiki/Chat")});
            monServeur->Route(QStringLiteral("/wiki/chat"), minuscule);
            monDemarre = monServeur->Demarre();
            monHote = monServeur->Hote();
        });
    }
    ~ServeurEnFil() {
        Arrete();
        Dans([this] { delete monServeur; });
        monFil.quit();
        monFil.wait();
    }
    bool EstDemarre() const { return monDemarre; }
    const QString& Hote() const { return monHote; }
    void Arrete() {
        Dans([this] { monServeur->Arrete(); });
    }
    QStringList Chemins() {
        QStringList chemins;
        Dans([&] { chemins = monServeur->Chemins(); });
        return chemins;
    }

private:
    template <class F> void Dans(F f) { QMetaObject::invokeMethod(&monContexte, f, Qt::BlockingQueuedConnection); }
    QThread monFil;
    QObject monContexte;
    ServeurHttpEssai* monServeur = nullptr;
    bool monDemarre = false;
    QString monHote;
};

// The encyclopaedia's work code ('TWik') with the word, as a connector's request names them.
constexpr uint kCodeEncyclopedie = (uint('T') << 24) | (uint('W') << 16) | (uint('i') << 8) | uint('k');

class PageWikipediaEcran : public UtilisateurAEcran {
protected:
    void TearDown() override { qunsetenv("QUILLANE_HOTES_WIKIPEDIA"); }

    void PointeLesHotesSur(const ServeurEnFil& serveur) {
        qputenv("QUILLANE_HOTES_WIKIPEDIA", (serveur.Hote() + QLatin1Char(',') + serveur.Hote()).toUtf8());
    }
    // The program, then the encyclopaedia's page on « chat » asked for on its bus.
    void DemandeEncyclopedieSurChat() {
        programme.emplace(*utilisateur, QStringList{}, QByteArray(), &*ecran);
        ASSERT_TRUE(utilisateur->AttendsNomQuillane(true)) << programme->Journal();
        QVariantMap options;
        options.insert(QStringLiteral("ouvrage"), QVariant::fromValue<uint>(kCodeEncyclopedie));
        options.insert(QStringLiteral("selection"), QStringLiteral("chat"));
        const QDBusMessage reponse = Appelle(*utilisateur, "com.tolvane.Quillane.Services", "dictionnaires",
                                             {QStringLiteral("chat"), options}, "/com/tolvane/Quillane/Services");
        ASSERT_EQ(reponse.type(), QDBusMessage::ReplyMessage) << reponse.errorMessage().toStdString();
        ASSERT_TRUE(ecran->AttendsFenetre(kTitreDictionnaires)) << programme->Journal();
    }
    // The screen once it shows enough of a colour (or the last look).
    QImage AttendsCouleur(const QColor& couleur, int essais = 60) {
        return AttendsEcranStable(*ecran, [&](const QImage& image) { return CompteCouleur(image, couleur, 6) > 2000; },
                                  essais);
    }
};

// The encyclopaedia's page asked for « chat » on the bus shows the article the test's server gives,
// with the word marked in it.
TEST_F(PageWikipediaEcran, LaPageDeLEncyclopedieSurChatMontreLArticle) {
    ServeurEnFil serveur;
    ASSERT_TRUE(serveur.EstDemarre());
    PointeLesHotesSur(serveur);
    DemandeEncyclopedieSurChat();
    if (HasFatalFailure())
        return;
    const QImage image = AttendsCouleur(kCouleurArticle);
    EXPECT_TRUE(image.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/page-wikipedia-chat.png")));
    EXPECT_GT(CompteCouleur(image, kCouleurArticle, 6), 2000) << programme->Journal();
    EXPECT_TRUE(serveur.Chemins().contains(QStringLiteral("/wiki/Chat"))) << serveur.Chemins().join(' ').toStdString();
    EXPECT_EQ(CompteCouleur(image, kCouleurErreur, 6), 0);
    EXPECT_FALSE(programme->Erreurs().contains(QStringLiteral("(alerte)"))) << programme->Journal();
    TermineNormalement(*programme);
}

TEST_F(PageWikipediaEcran, LeServeurArreteLaPageDErreur) {
    ServeurEnFil serveur;
    ASSERT_TRUE(serveur.EstDemarre());
    PointeLesHotesSur(serveur);
    serveur.Arrete();
    DemandeEncyclopedieSurChat();
    if (HasFatalFailure())
        return;
    const QImage image = AttendsCouleur(kCouleurErreur);
    EXPECT_TRUE(image.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/page-wikipedia-serveur-arrete.png")));
    EXPECT_GT(CompteCouleur(image, kCouleurErreur, 6), 2000) << programme->Journal();
    EXPECT_TRUE(programme->EstEnCours()) << programme->Journal();
    TermineNormalement(*programme);
}

// The real sites, where the machine has no network: the loader fails (no name, no route, or no answer
// within its 10 seconds) and the page shows the error page; the program answers on its bus.
TEST_F(PageWikipediaEcran, SansReseauLesVraisHotesDonnentLaPageDErreur) {
    if (QHostInfo::fromName(QStringLiteral("fr.wikipedia.org")).error() == QHostInfo::NoError)
        GTEST_SKIP() << "le réseau répond : ce cas ne vaut que sans réseau";
    DemandeEncyclopedieSurChat();
    if (HasFatalFailure())
        return;
    // The first-response delay (10 s) and the program's start, at most.
    const QImage image = AttendsCouleur(kCouleurErreur, 60);
    EXPECT_TRUE(image.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/page-wikipedia-sans-reseau.png")));
    EXPECT_GT(CompteCouleur(image, kCouleurErreur, 6), 2000) << programme->Journal();
    EXPECT_TRUE(programme->EstEnCours()) << programme->Journal();
    EXPECT_TRUE(utilisateur->NomQuillanePris());
    const QDBusMessage reponse = Appelle(*utilisateur, "org.freedesktop.DBus.Peer", "Ping", {});
    EXPECT_EQ(reponse.type(), QDBusMessage::ReplyMessage) << reponse.errorMessage().toStdString();
    TermineNormalement(*programme);
}

} // namespace
