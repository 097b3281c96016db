// The loader of the "wikipedia" scheme against a server of the tests on 127.0.0.1 (never the real
// sites), with the real parser plug-in: rewriting, delays, missing articles, internal pages, pages
// that cannot be rewritten, the adult-content filter, redirects, failed connections, other hosts, and
// a page closed while its load runs. The test program's application comes from the shared environment
// of the Qt tests.

#include "ServeurHttpEssai.h"

#include "dictionnaires/controle/HotesWikipedia.h"
#include "fondrel/EmplacementsProgramme.h"
#include "fondrel/qt/ConversionsQt.h"
#include "illustrations-wikipedia/CtrlWikipedia.h"
#include "illustrations-wikipedia/protocole/ProtocolWikipedia.h"
#include "lexivor/PrefsLingPub.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QStringDecoder>
#include <QThread>

#include <memory>
#include <optional>

namespace {

// A file that cannot be opened gives an empty array and does not fail the test by itself.
QByteArray Fixture(const char* nom) {
    QFile f(QStringLiteral(QUILLANE_DOSSIER_FIXTURES_WIKIPEDIA "/") + QString::fromUtf8(nom));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the loader told its client; it checks that every call comes on the main thread.
class ClientEssai : public IClientProtocolWikipedia {
public:
    void ReponseRecue(const ReponseWikipedia& r) override {
        Note();
        reponse = r;
    }
    void DonneesRecues(const QByteArray& d) override {
        Note();
        donnees += d;
    }
    void ChargementTermine() override {
        Note();
        termine = true;
        Fin();
    }
    void Redirige(const RequeteWikipedia& nouvelle, const ReponseWikipedia& r) override {
        Note();
        redirection = nouvelle;
        reponseRedirection = r;
        Fin();
    }
    void ChargementEchoue(const ErreurWikipedia& e) override {
        Note();
        erreur = e;
        Fin();
    }

    // An empty optional means that the call never came, which lets a test tell "no response" from
    // a response with default values.
    std::optional<ReponseWikipedia> reponse, reponseRedirection;
    std::optional<RequeteWikipedia> redirection;
    std::optional<ErreurWikipedia> erreur;
    QByteArray donnees;
    bool termine = false;
    bool horsFilPrincipal = false;
    // Counts the last calls of a load, whichever of the three they are, so that Charge can demand
    // exactly one.
    int fins = 0;
    QEventLoop boucle;

private:
    // Once set, the flag stays set: a single call from another thread is enough to fail the test.
    void Note() { horsFilPrincipal |= QThread::currentThread() != QCoreApplication::instance()->thread(); }
    void Fin() {
        ++fins;
        // Has no effect when the loop is not running yet, as when the load ends inside
        // LanceChargement; Charge looks at the count first for that reason.
        boucle.quit();
    }
};

// Hosts, delays and the adult filter are settings of the whole process, so SetUp replaces them for
// each test and TearDown puts them back. The tests share no server, controller or network manager.
class Protocole : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(monServeur.Demarre());
        HotesWikipedia hotes;
        // The server must be running by now, since its port is part of the host. It is given as
        // both sites, which makes it the only host a load may reach.
        ASSERT_TRUE(HotesWikipedia::Lis(DepuisQString(monServeur.Hote() + QLatin1Char(',') + monServeur.Hote()), hotes));
        HotesWikipedia::MetsCourants(hotes);
        // In order: first response, redirect, silence. Tests about one delay set their own values.
        ProtocolWikipedia::MetsDelais({2000, 2000, 2000});
        monFiltreAvant = PrefsLingPub::Commun()->DonneWikipediaFiltrerContenuAdulte();
        monCtrl = std::make_unique<CtrlWikipedia>(nullptr, nullptr);
        // Without the parser, pages loaded with a controller could not be rewritten, so the tests
        // would have no meaning.
        ASSERT_TRUE(monCtrl->AParser());
        monCtrl->MetsLangue(kFrancais);
    }
    void TearDown() override {
        PrefsLingPub::Commun()->MetsWikipediaFiltrerContenuAdulte(monFiltreAvant);
        ProtocolWikipedia::MetsDelais(DelaisProtocolWikipedia());
        HotesWikipedia::MetsCourants(HotesWikipedia());
        monServeur.Arrete();
    }

    // The path must come already percent-encoded, because the address is parsed strictly. Without
    // a controller the handle stays empty, and the page is to pass unchanged.
    RequeteWikipedia Requete(const QString& chemin, bool avecCtrl = true) {
        RequeteWikipedia r;
        r.url = QUrl(monServeur.Adresse(chemin), QUrl::StrictMode);
        if (avecCtrl) {
            r.ctrlWikipedia = monCtrl->DonnePoignee();
            // As the page view does before it loads a page.
            monCtrl->MetsAdresse(DepuisQString(r.url.toString()));
        }
        return r;
    }

    // Runs the load to its end on the main loop; a guard stops a load that never ends.
    void Charge(const RequeteWikipedia& requete, ClientEssai& client) {
        ProtocolWikipedia protocole(requete, &client, &monReseau);
        protocole.LanceChargement();
        // Internal pages and refused hosts end before LanceChargement returns. Running the loop
        // then would wait for a quit that has already gone by, until the guard.
        if (client.fins == 0) {
            QTimer garde;
            garde.setSingleShot(true);
            QObject::connect(&garde, &QTimer::timeout, &client.boucle, &QEventLoop::quit);
            // When the guard fires, no last call has come, so the count below is 0 and the test
            // fails instead of hanging.
            garde.start(20000);
            client.boucle.exec();
        }
        // Catches both a load that never ended and one that told its client twice.
        EXPECT_EQ(client.fins, 1) << "le chargement doit finir une fois et une seule";
        EXPECT_FALSE(client.horsFilPrincipal);
    }

    ServeurHttpEssai monServeur;
    QNetworkAccessManager monReseau;
    std::unique_ptr<CtrlWikipedia> monCtrl;
    bool monFiltreAvant = false;
};

RouteEssai Page(const QByteArray& corps) {
    RouteEssai r;
    r.corps = corps;
    return r;
}

} // namespace

TEST(ProtocoleSchema, SeulLeSchemaWikipedia) {
    EXPECT_TRUE(ProtocolWikipedia::PeutCharger(QUrl("wikipedia://fr.wikipedia.org/wiki/Maison")));
    EXPECT_TRUE(ProtocolWikipedia::PeutCharger(QUrl("WikiPedia://fr.wikipedia.org/wiki/Maison")));
    EXPECT_FALSE(ProtocolWikipedia::PeutCharger(QUrl("https://fr.wikipedia.org/wiki/Maison")));
    RequeteWikipedia r;
    // Holds an escaped letter, colon and space: all three must come through the change of scheme
    // as they are, neither decoded nor escaped twice.
    r.url = QUrl("wikipedia://fr.wikipedia.org/wiki/Sp%C3%A9cial%3ARecherche/a%20b");
    EXPECT_EQ(r.DonneURLHttp().toString(QUrl::FullyEncoded),
              QStringLiteral("https://fr.wikipedia.org/wiki/Sp%C3%A9cial%3ARecherche/a%20b"));
    // No handle was ever given, which differs from a handle whose page has closed.
    EXPECT_FALSE(r.ACtrlWikipedia());
}

TEST_F(Protocole, ArticleRecritParLeParser) {
    monServeur.Route("/wiki/Maison", Page(Fixture("article-maison.html")));
    ClientEssai client;
    Charge(Requete("/wiki/Maison"), client);
    ASSERT_TRUE(client.termine);
    ASSERT_TRUE(client.reponse);
    EXPECT_EQ(client.reponse->statut, 200);
    EXPECT_EQ(client.reponse->typeMime, QStringLiteral("text/html"));
    const QString page = QString::fromUtf8(client.donnees);
    EXPECT_TRUE(page.contains(QStringLiteral("id=\"quillane-contenu\"")));
    EXPECT_TRUE(page.contains(QStringLiteral("Les premières maisons")));
    EXPECT_FALSE(page.contains(QStringLiteral("<script")));
    // Links of the rewritten page keep the loader's scheme and the server's host, port included,
    // so following one comes back through the loader.
    EXPECT_TRUE(page.contains(QStringLiteral("wikipedia://") + monServeur.Hote() + QStringLiteral("/wiki/Famille")));
    // The page took one request; nothing else was asked of the server.
    EXPECT_EQ(monServeur.Chemins(), QStringList{"/wiki/Maison"});
}

TEST_F(Protocole, SansControleurLaPagePasseInchangee) {
    const QByteArray fixture = Fixture("article-maison.html");
    monServeur.Route("/wiki/Maison", Page(fixture));
    ClientEssai client;
    Charge(Requete("/wiki/Maison", false), client);
    ASSERT_TRUE(client.termine);
    // Equality of bytes shows that the page was neither decoded nor encoded again on its way.
    EXPECT_EQ(client.donnees, fixture);
}

TEST_F(Protocole, PasDeReponseATempsDonneLeCode1) {
    // Only the first-response delay is short. The server reads the request and stays silent, so
    // the watchdog has to end the load.
    ProtocolWikipedia::MetsDelais({300, 2000, 2000});
    RouteEssai muet;
    muet.muet = true;
    monServeur.Route("/wiki/Maison", muet);
    ClientEssai client;
    Charge(Requete("/wiki/Maison"), client);
    ASSERT_TRUE(client.erreur);
    EXPECT_EQ(client.erreur->code, 1);
    // The failure came before any headers, so no response may have been announced.
    EXPECT_FALSE(client.reponse);
}

// The first-response delay bounds the wait for the response only: a late response followed by slow,
// steady data, longer in all than that delay, loads.
TEST_F(Protocole, ReponseTardiveEtDonneesLentesReussissent) {
    ProtocolWikipedia::MetsDelais({1500, 2000, 1000});
    RouteEssai lente = Page(Fixture("article-maison.html"));
    // Headers come at 500 ms and seven more parts follow at 250 ms intervals, so the load takes
    // about 2250 ms, beyond the 1500 ms of the first response. No gap comes near the 1000 ms of
    // silence allowed.
    lente.delaiEntetesMs = 500;
    lente.morceaux = 8;
    lente.intervalleMs = 250;
    monServeur.Route("/wiki/Maison", lente);
    ClientEssai client;
    Charge(Requete("/wiki/Maison"), client);
    EXPECT_FALSE(client.erreur);
    ASSERT_TRUE(client.termine);
    EXPECT_TRUE(QString::fromUtf8(client.donnees).contains(QStringLiteral("Les premières maisons")));
}

// After the first response a connection that falls silent fails too (it used to wait for ever), and a
// connection cut in the middle of the page fails with its error rather than showing half a page.
TEST_F(Protocole, ConnexionInterrompueApresLaReponse) {
    struct Cas {
        const char* nom;
        bool coupee; // else silent
        int code;
        QNetworkReply::NetworkError erreur;
    };
    // Silence is noticed by the watchdog, which has no connection error to give. The cut is
    // reported by Qt, and its error must be handed on.
    for (const Cas& c : {Cas{"silence", false, 1, QNetworkReply::NoError},
                         Cas{"coupure", true, 5, QNetworkReply::RemoteHostClosedError}}) {
        SCOPED_TRACE(c.nom);
        // The silence delay is the short one: the headers arrive at once, so the 2000 ms for the
        // first response play no part.
        ProtocolWikipedia::MetsDelais({2000, 2000, 300});
        RouteEssai interrompue = Page(Fixture("article-maison.html"));
        // With four parts, the first holds about a quarter of the page before the server stops or
        // closes.
        interrompue.morceaux = 4;
        (c.coupee ? interrompue.coupeApresEntetes : interrompue.silenceApresEntetes) = true;
        monServeur.Route("/wiki/Maison", interrompue);
        ClientEssai client;
        Charge(Requete("/wiki/Maison"), client);
        ASSERT_TRUE(client.erreur);
        EXPECT_EQ(client.erreur->code, c.code);
        EXPECT_EQ(client.erreur->erreurConnexion, c.erreur);
        // A part of the body did arrive, but the loader hands it over only at the end, so the
        // client must have none of it.
        EXPECT_TRUE(client.donnees.isEmpty());
    }
}

// A missing article becomes the search for its own name, even when the page shows another one; the
// search's own 404 passes.
TEST_F(Protocole, Article404DevientLaRechercheDeSonNom) {
    // The controller is on another article, so a search built from its address rather than from
    // the request would look for "Maison".
    monCtrl->MetsAdresse(UniChaine(u"https://fr.wikipedia.org/wiki/Maison"));
    RouteEssai absent = Page("<html><body>absent</body></html>");
    absent.statut = 404;
    monServeur.Route("/wiki/Chat_noir", absent);
    // Built by hand, because Requete() would move the controller to the requested address and hide
    // the difference.
    RequeteWikipedia requete;
    requete.url = QUrl(monServeur.Adresse("/wiki/Chat_noir"));
    requete.ctrlWikipedia = monCtrl->DonnePoignee();
    ClientEssai client;
    Charge(requete, client);
    ASSERT_TRUE(client.redirection);
    // "Chat_noir" becomes the search text "Chat noir", with its space encoded as %20.
    EXPECT_EQ(client.redirection->url.toString(QUrl::FullyEncoded),
              monServeur.Adresse("/wiki/Sp%C3%A9cial%3ARecherche/Chat%20noir"));
    EXPECT_TRUE(client.redirection->requeteRecherche);
    // The search goes on for the same page, so it must carry the same controller.
    EXPECT_EQ(client.redirection->ctrlWikipedia.lock().get(), monCtrl.get());
    ASSERT_TRUE(client.reponseRedirection);
    EXPECT_EQ(client.reponseRedirection->statut, 404);

    // This page is served as HTML to a load with a controller, so it has to be one the parser can
    // rewrite; otherwise the load would end with code 4.
    RouteEssai rechercheAbsente =
        Page("<html><body><h1 id=\"firstHeading\">Recherche</h1><div id=\"mw-content-text\">Aucun résultat</div></body></html>");
    rechercheAbsente.statut = 404;
    monServeur.Route("/wiki/Sp%C3%A9cial%3ARecherche/Chat%20noir", rechercheAbsente);
    ClientEssai suite;
    // The request is used just as the client received it: its flag is what keeps this second 404
    // from becoming another search.
    Charge(*client.redirection, suite);
    EXPECT_FALSE(suite.redirection);
    ASSERT_TRUE(suite.reponse);
    EXPECT_EQ(suite.reponse->statut, 404);
    ASSERT_TRUE(suite.termine);
    EXPECT_TRUE(QString::fromUtf8(suite.donnees).contains(QStringLiteral("Aucun résultat")));
}

// Two ways not to search: the address is not an article's, or there is no controller to ask. In
// both the 404 is announced as an ordinary response.
TEST_F(Protocole, Page404QuiNEstPasUnArticleNeCherchePas) {
    struct Cas {
        const char* nom;
        const char* chemin;
        bool avecCtrl;
    };
    for (const Cas& c : {Cas{"catégorie absente", "/wiki/Cat%C3%A9gorie:Absente", true},
                         Cas{"article sans contrôleur", "/wiki/Chat", false}}) {
        SCOPED_TRACE(c.nom);
        RouteEssai absent = Page("<html><body>absent</body></html>");
        absent.statut = 404;
        absent.typeContenu = c.avecCtrl ? "text/html" : "text/plain";
        monServeur.Route(c.chemin, absent);
        ClientEssai client;
        Charge(Requete(c.chemin, c.avecCtrl), client);
        EXPECT_FALSE(client.redirection);
        ASSERT_TRUE(client.reponse);
        EXPECT_EQ(client.reponse->statut, 404);
        // Without a controller the body passes unchanged and the response must not be cached. For
        // the category only the response is checked, since its body still goes to the parser.
        if (!c.avecCtrl) {
            EXPECT_FALSE(client.reponse->cacheAutorise);
            EXPECT_EQ(client.donnees, QByteArray("<html><body>absent</body></html>"));
        }
    }
}

TEST_F(Protocole, PagesInternes) {
    struct Cas {
        const char* chemin;
        int code; // 0: served
    };
    QFile legal(QString::fromStdString(sdd::DonneDossierDonneesProgramme()) + "/wikipedia/legal.html");
    ASSERT_TRUE(legal.open(QIODevice::ReadOnly));
    // Read from the folder the loader itself uses, so the served page can be compared byte for
    // byte.
    const QByteArray attendu = legal.readAll();
    // "/legal" has no extension, "/" no name at all, "/%2E%2E" decodes to ".." and "/.html" has
    // nothing before its dot. "/absente.html" has a valid name and fails only when the file is
    // opened.
    for (const Cas& c : {Cas{"/legal.html", 0}, Cas{"/legal", 3}, Cas{"/absente.html", 3}, Cas{"/", 3},
                         Cas{"/%2E%2E", 3}, Cas{"/sous/..%2F..%2Fsecret.html", 3}, Cas{"/.html", 3}}) {
        // The internal host is recognised with or without a controller, and the outcome must be
        // the same.
        for (bool avecCtrl : {true, false}) {
            SCOPED_TRACE(std::string(c.chemin) + (avecCtrl ? " avec contrôleur" : " sans contrôleur"));
            RequeteWikipedia r;
            r.url = QUrl(QStringLiteral("wikipedia://interne.quillane") + QString::fromUtf8(c.chemin));
            if (avecCtrl)
                r.ctrlWikipedia = monCtrl->DonnePoignee();
            ClientEssai client;
            Charge(r, client);
            if (c.code == 0) {
                ASSERT_TRUE(client.termine);
                EXPECT_EQ(client.donnees, attendu);
                ASSERT_TRUE(client.reponse);
                EXPECT_EQ(client.reponse->typeMime, QStringLiteral("text/html"));
                EXPECT_EQ(client.reponse->encodage, QStringLiteral("utf-8"));
                EXPECT_FALSE(client.reponse->cacheAutorise);
            } else {
                ASSERT_TRUE(client.erreur);
                EXPECT_EQ(client.erreur->code, c.code);
            }
        }
    }
    // None of the cases, refused ones included, may have reached the web server.
    EXPECT_TRUE(monServeur.Chemins().isEmpty());
}

TEST_F(Protocole, HTMLNonRecritEtAutresTypes) {
    // Valid HTML, but without the parts of an encyclopaedia page: the parser declines it, and the
    // load must fail rather than show it as it is.
    monServeur.Route("/wiki/Vide", Page("<html><body><p>rien de l'encyclopédie</p></body></html>"));
    ClientEssai client;
    Charge(Requete("/wiki/Vide"), client);
    ASSERT_TRUE(client.erreur);
    EXPECT_EQ(client.erreur->code, 4);

    // The length is given because the array holds zero bytes, at which a plain string would stop.
    QByteArray image("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    RouteEssai png = Page(image);
    png.typeContenu = "image/png";
    monServeur.Route("/wiki/Logo.png", png);
    ClientEssai autre;
    Charge(Requete("/wiki/Logo.png"), autre);
    ASSERT_TRUE(autre.termine);
    // The request has a controller, yet the type is not HTML: the bytes must skip the text
    // decoding, which would spoil them.
    EXPECT_EQ(autre.donnees, image);
}

TEST_F(Protocole, PageAdulteBloqueeSeulementAvecLeFiltre) {
    monServeur.Route("/wiki/Film_pour_adultes_X", Page(Fixture("article-adulte.html")));
    // The same page is loaded both ways, so the setting alone explains the different results.
    for (bool filtre : {false, true}) {
        SCOPED_TRACE(filtre ? "filtre actif" : "filtre inactif");
        PrefsLingPub::Commun()->MetsWikipediaFiltrerContenuAdulte(filtre);
        ClientEssai client;
        Charge(Requete("/wiki/Film_pour_adultes_X"), client);
        if (filtre) {
            ASSERT_TRUE(client.erreur);
            EXPECT_EQ(client.erreur->code, 2);
        } else {
            EXPECT_TRUE(client.termine);
            EXPECT_TRUE(QString::fromUtf8(client.donnees).contains(QStringLiteral("réservé aux adultes")));
        }
    }
    // An ordinary article passes the filter.
    PrefsLingPub::Commun()->MetsWikipediaFiltrerContenuAdulte(true);
    // Shows that the filter looks at the page and does not block everything once it is on.
    monServeur.Route("/wiki/Maison", Page(Fixture("article-maison.html")));
    ClientEssai ordinaire;
    Charge(Requete("/wiki/Maison"), ordinaire);
    EXPECT_TRUE(ordinaire.termine);
}

// A redirected request has its own, shorter delay: a silent target fails the load with a timeout kept
// as the connection's error, long before the first-response delay.
TEST_F(Protocole, DelaiDesRedirections) {
    // The two other delays are 20 s, so only the redirect's 300 ms can end the load before the
    // guard.
    ProtocolWikipedia::MetsDelais({20000, 300, 20000});
    RouteEssai ailleurs = Page("");
    ailleurs.statut = 302;
    // A relative address: the loader has to resolve it against the page that sent it.
    ailleurs.entetes = {{"Location", "/wiki/Muet"}};
    monServeur.Route("/wiki/Ancien", ailleurs);
    RouteEssai muet;
    muet.muet = true;
    monServeur.Route("/wiki/Muet", muet);
    ClientEssai client;
    Charge(Requete("/wiki/Ancien"), client);
    ASSERT_TRUE(client.erreur);
    EXPECT_EQ(client.erreur->code, 5);
    EXPECT_EQ(client.erreur->erreurConnexion, QNetworkReply::TimeoutError);
    // Both requests were made, so the timeout belongs to the second one.
    EXPECT_EQ(monServeur.Chemins(), (QStringList{"/wiki/Ancien", "/wiki/Muet"}));
}

TEST_F(Protocole, RedirectionsSuiviesSurLesSeulsHotesDeLEncyclopedie) {
    RouteEssai versMaison = Page("");
    versMaison.statut = 301;
    versMaison.entetes = {{"Location", "/wiki/Maison"}};
    monServeur.Route("/wiki/Maisons", versMaison);
    monServeur.Route("/wiki/Maison", Page(Fixture("article-maison.html")));
    ClientEssai client;
    Charge(Requete("/wiki/Maisons"), client);
    ASSERT_TRUE(client.termine);
    EXPECT_TRUE(QString::fromUtf8(client.donnees).contains(QStringLiteral("Les premières maisons")));

    RouteEssai versAilleurs = Page("");
    versAilleurs.statut = 302;
    // The same machine and the same port under another name: the host is judged by its name, not
    // by where it leads.
    versAilleurs.entetes = {{"Location", "http://localhost:" + QByteArray::number(monServeur.Port()) + "/wiki/Maison"}};
    monServeur.Route("/wiki/Fuite", versAilleurs);
    ClientEssai fuite;
    Charge(Requete("/wiki/Fuite"), fuite);
    ASSERT_TRUE(fuite.erreur);
    EXPECT_EQ(fuite.erreur->code, 5);
    // The one request comes from the first redirect; the refused redirect was never sent.
    EXPECT_EQ(monServeur.Chemins().count("/wiki/Maison"), 1);
}

TEST_F(Protocole, ConnexionEchoueeGardeSonErreur) {
    ServeurHttpEssai ferme;
    ASSERT_TRUE(ferme.Demarre());
    // Read before Arrete, since the port is gone once the server has closed. Nothing listens there
    // any more, so the connection is refused.
    const QString hote = ferme.Hote();
    ferme.Arrete();
    HotesWikipedia hotes;
    ASSERT_TRUE(HotesWikipedia::Lis(DepuisQString(hote + QLatin1Char(',') + hote), hotes));
    // Makes the closed server a permitted host; otherwise the load would be refused before any
    // connection was tried. TearDown restores the usual hosts.
    HotesWikipedia::MetsCourants(hotes);
    RequeteWikipedia r;
    r.url = QUrl(QStringLiteral("wikipedia://") + hote + QStringLiteral("/wiki/Maison"));
    r.ctrlWikipedia = monCtrl->DonnePoignee();
    ClientEssai client;
    Charge(r, client);
    ASSERT_TRUE(client.erreur);
    EXPECT_EQ(client.erreur->code, 5);
    EXPECT_EQ(client.erreur->erreurConnexion, QNetworkReply::ConnectionRefusedError);
    // The text comes from the network reply and must survive its release.
    EXPECT_FALSE(client.erreur->texteConnexion.isEmpty());
}

// A "wikipedia" address of another host fails before any request: links in fetched pages cannot make
// the program load any host.
TEST_F(Protocole, AutreHoteRefuseSansRequete) {
    monServeur.Route("/wiki/Maison", Page(Fixture("article-maison.html")));
    // One address leads to the test server under another name, so a request let through by mistake
    // would show in its list of paths.
    for (const QString& adresse :
         {QStringLiteral("wikipedia://localhost:") + QString::number(monServeur.Port()) + QStringLiteral("/wiki/Maison"),
          QStringLiteral("wikipedia://www.example.org/wiki/Maison")}) {
        SCOPED_TRACE(adresse.toStdString());
        // The check must not depend on a controller being there.
        for (bool avecCtrl : {true, false}) {
            RequeteWikipedia r;
            r.url = QUrl(adresse);
            if (avecCtrl)
                r.ctrlWikipedia = monCtrl->DonnePoignee();
            ClientEssai client;
            Charge(r, client);
            ASSERT_TRUE(client.erreur);
            EXPECT_EQ(client.erreur->code, 5);
        }
    }
    EXPECT_TRUE(monServeur.Chemins().isEmpty());
}

// The page is closed while its load runs: the load ends without touching it.
TEST_F(Protocole, ControleurDetruitPendantLeChargement) {
    RouteEssai lente = Page(Fixture("article-maison.html"));
    // The headers wait 200 ms and the controller is destroyed at about 20 ms, while the loop in
    // Charge runs, so the page arrives after its controller has gone.
    lente.delaiEntetesMs = 200;
    monServeur.Route("/wiki/Maison", lente);
    // Made before the controller goes, as it takes its handle from it.
    const RequeteWikipedia requete = Requete("/wiki/Maison");
    QTimer::singleShot(20, [this] { monCtrl.reset(); });
    ClientEssai client;
    Charge(requete, client);
    EXPECT_EQ(monCtrl, nullptr);
    ASSERT_TRUE(client.erreur);
    // A handle was given but can no longer be locked. Passing the page unchanged, as for a request
    // without a controller, would be wrong here.
    EXPECT_EQ(client.erreur->code, 4);
    monCtrl = std::make_unique<CtrlWikipedia>(nullptr, nullptr);
}

// The page's own charset, by its IANA name, is kept through the rewriting.
TEST_F(Protocole, EncodageDeLaReponse) {
    // The fixture is UTF-8; it is served in Latin-1 so that the two charsets give different bytes
    // for the accented letters.
    QByteArray latin1 = QStringEncoder(QStringEncoder::Latin1).encode(QString::fromUtf8(Fixture("article-adulte.html")));
    RouteEssai page = Page(latin1);
    page.typeContenu = "text/html; charset=ISO-8859-1";
    monServeur.Route("/wiki/Film", page);
    ClientEssai client;
    Charge(Requete("/wiki/Film"), client);
    ASSERT_TRUE(client.termine);
    // "é" is the single byte E9 in Latin-1 and two bytes in UTF-8, so this match shows that the
    // rewritten page was encoded back to Latin-1.
    EXPECT_TRUE(client.donnees.contains("r\xe9serv\xe9 aux adultes"));
    ASSERT_TRUE(client.reponse);
    EXPECT_EQ(client.reponse->encodage, QStringLiteral("ISO-8859-1"));
}
