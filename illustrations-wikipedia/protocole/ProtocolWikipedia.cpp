/*
 * A load starts in LanceChargement, which either serves a local file or checks the host and lets
 * Envoie issue a GET. The reply's signals then drive EnTetesRecus, DonneesArrivees and
 * ReponseFinie. The response is announced as soon as its headers are read, while the body gathers
 * in mesDonnees and reaches the client in one piece, after any rewriting and filtering. Each
 * ending sets estFini and takes monClient out of the object before calling the client, so late
 * timers and signals find nothing to do. The delays are shared by the process behind a mutex.
 */
#include "illustrations-wikipedia/protocole/ProtocolWikipedia.h"

#include "dictionnaires/controle/HotesWikipedia.h"
#include "fondrel/EmplacementsProgramme.h"
#include "fondrel/qt/ConversionsQt.h"
#include "illustrations-wikipedia/CtrlWikipedia.h"
#include "lexivor/PrefsLingPub.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QThread>

#include <mutex>

namespace {

std::mutex gVerrouDelais;
DelaisProtocolWikipedia gDelais;

// Ten redirects are followed; the eleventh makes the counter exceed the limit and fails the load.
constexpr int kRedirectionsMax = 10;

QString Hote(const QUrl& url) {
    return url.port() < 0 ? url.host().toLower() : url.host().toLower() + QLatin1Char(':') + QString::number(url.port());
}

bool EstHoteInterne(const QUrl& url) {
    return url.host().compare(QString::fromUtf16(HotesWikipedia::kHoteInterne), Qt::CaseInsensitive) == 0 &&
           url.port() < 0;
}

// The web addresses a load may reach: the two sites, over http or https.
bool EstAdresseWebPermise(const QUrl& url) {
    const QString schema = url.scheme().toLower();
    if (schema != QLatin1String("http") && schema != QLatin1String("https"))
        return false;
    // Read anew at each check, so a change made through MetsCourants applies to the next address
    // examined, redirects included.
    const HotesWikipedia hotes = HotesWikipedia::Courants();
    const UniChaine hote = DepuisQString(Hote(url));
    return hote == hotes.francais.Minuscules() || hote == hotes.anglais.Minuscules();
}

} // namespace

// An expired handle still has its control block and so is ordered apart from an empty one. Testing
// expired() would mix up "no controller given", where the page passes unchanged, with "controller
// gone", where the load must fail.
bool RequeteWikipedia::ACtrlWikipedia() const {
    const std::weak_ptr<CtrlWikipedia> vide;
    return ctrlWikipedia.owner_before(vide) || vide.owner_before(ctrlWikipedia);
}

QUrl RequeteWikipedia::DonneURLHttp() const {
    const QString texte = url.toString(QUrl::FullyEncoded);
    const UniChaine schema = HotesWikipedia::Courants().DonneSchemaWeb(DepuisQString(Hote(url)));
    return QUrl(VersQString(schema) + texte.mid(url.scheme().size()), QUrl::StrictMode);
}

bool ProtocolWikipedia::PeutCharger(const QUrl& url) { return url.scheme().compare(QLatin1String(kSchema), Qt::CaseInsensitive) == 0; }

DelaisProtocolWikipedia ProtocolWikipedia::DonneDelais() {
    std::lock_guard verrou(gVerrouDelais);
    return gDelais;
}

// Loads already running see the new values too, the next time they arm a timer, since the delays
// are read at each start.
void ProtocolWikipedia::MetsDelais(const DelaisProtocolWikipedia& delais) {
    std::lock_guard verrou(gVerrouDelais);
    gDelais = delais;
}

ProtocolWikipedia::ProtocolWikipedia(RequeteWikipedia requete, IClientProtocolWikipedia* client,
                                     QNetworkAccessManager* reseau, QObject* parent)
    : QObject(parent), maRequete(std::move(requete)), monClient(client), monReseau(reseau) {
    monChienDeGarde.setSingleShot(true);
    monDelaiRedirection.setSingleShot(true);
    connect(&monChienDeGarde, &QTimer::timeout, this, [this] { Echoue(kErreurDelai); });
    // A redirect that times out is reported as a connection error carrying TimeoutError, unlike
    // the watchdog, which has a code of its own.
    connect(&monDelaiRedirection, &QTimer::timeout, this, [this] {
        Echoue(kErreurConnexion, QNetworkReply::TimeoutError, QStringLiteral("délai dépassé après une redirection"));
    });
}

ProtocolWikipedia::~ProtocolWikipedia() {
    Desarme();
    LacheReponseReseau();
}

void ProtocolWikipedia::LanceChargement() {
    // The controller belongs to the main thread: so does every load.
    Q_ASSERT(!QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread());
    const std::shared_ptr<CtrlWikipedia> ctrl = maRequete.ctrlWikipedia.lock();
    // The host alone is enough, so internal pages are served even without a controller. They go
    // out before the web checks and never pass through the rewriting or the adult filter.
    if ((ctrl && ctrl->EstAdresseInterne(DepuisQString(maRequete.url.toString()))) || EstHoteInterne(maRequete.url)) {
        ServisPageInterne(ctrl);
        return;
    }
    const QUrl http = maRequete.DonneURLHttp();
    // Only the encyclopaedia: a link in a fetched page never makes the program load another host.
    if (!PeutCharger(maRequete.url) || !EstAdresseWebPermise(http)) {
        // As with internal pages, the client gets its last call before LanceChargement returns, so
        // a caller must be ready for it at once.
        Echoue(kErreurConnexion, QNetworkReply::ProtocolInvalidOperationError,
               QStringLiteral("hôte non permis : ") + maRequete.url.host());
        return;
    }
    mesDonnees.clear();
    // Armed once for the whole wait up to the first response that is not a redirect. Redirects do
    // not restart it: with the default delays, three hops of 4 s each respect the 5 s allowed per
    // hop, yet the load fails at 10 s with code 1.
    monChienDeGarde.start(DonneDelais().premiereReponseMs);
    Envoie(http, 0);
}

bool ProtocolWikipedia::ServisPageInterne(const std::shared_ptr<CtrlWikipedia>&) {
    // The last component of the address, split at its last ".": a name and an extension, both needed.
    const QString composant = maRequete.url.fileName(QUrl::FullyDecoded);
    const qsizetype point = composant.lastIndexOf(QLatin1Char('.'));
    const QString nom = point > 0 ? composant.left(point) : QString();
    const QString extension = point > 0 ? composant.mid(point + 1) : QString();
    // "legal.html" gives "legal" and "html". "legal" has no dot, ".html" has its dot at 0 and ".."
    // leaves an empty extension, so all three are refused. Separators, a null character and a
    // leading dot are refused because the name is about to become part of a file path.
    const bool nomSimple = !nom.isEmpty() && !extension.isEmpty() && !composant.contains(QLatin1Char('/')) &&
                           !composant.contains(QLatin1Char('\\')) && !composant.contains(QChar(0)) &&
                           !nom.startsWith(QLatin1Char('.'));
    const std::string dossier = sdd::DonneDossierDonneesProgramme();
    QFile fichier(QString::fromStdString(dossier) + QStringLiteral("/wikipedia/") + nom + QLatin1Char('.') + extension);
    // The order counts: the file is opened only once the name and the folder have been accepted.
    if (!nomSimple || dossier.empty() || !fichier.open(QIODevice::ReadOnly)) {
        Echoue(kErreurPageInterne);
        return false;
    }
    const QByteArray contenu = fichier.readAll();
    ReponseWikipedia reponse;
    reponse.url = maRequete.url;
    reponse.statut = 200;
    reponse.typeMime = QStringLiteral("text/html");
    reponse.encodage = QStringLiteral("utf-8");
    reponse.longueurAttendue = contenu.size();
    reponse.cacheAutorise = false;
    estFini = true;
    IClientProtocolWikipedia* client = monClient;
    monClient = nullptr;
    client->ReponseRecue(reponse);
    client->DonneesRecues(contenu);
    client->ChargementTermine();
    return true;
}

// Used for the first request and for each redirect. A delay of 0 leaves the redirect timer alone,
// so the first request is bounded by the watchdog only.
void ProtocolWikipedia::Envoie(const QUrl& url, int delaiRequeteMs) {
    QNetworkRequest requete(url);
    // Redirects are followed here, each checked against the encyclopaedia's hosts.
    requete.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    requete.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    requete.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Quillane"));
    // Each hop has headers of its own to examine, so the flag starts again with the new reply.
    maReponseRecue = false;
    maReponseReseau = monReseau->get(requete);
    connect(maReponseReseau, &QNetworkReply::metaDataChanged, this, &ProtocolWikipedia::EnTetesRecus);
    connect(maReponseReseau, &QNetworkReply::readyRead, this, &ProtocolWikipedia::DonneesArrivees);
    connect(maReponseReseau, &QNetworkReply::finished, this, &ProtocolWikipedia::ReponseFinie);
    if (delaiRequeteMs > 0)
        monDelaiRedirection.start(delaiRequeteMs);
}

// Reached from metaDataChanged, but also from the two data handlers in case they run first. The
// flag lets the response be announced once, whichever came first.
void ProtocolWikipedia::EnTetesRecus() {
    QNetworkReply* reseau = maReponseReseau;
    if (estFini || !reseau || maReponseRecue)
        return;
    const QVariant attributStatut = reseau->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Without a status there is no HTTP answer yet; if it stays so until the end, ReponseFinie
    // reports a failed connection.
    if (!attributStatut.isValid())
        return;
    const int statut = attributStatut.toInt();
    const QByteArray ailleurs = reseau->rawHeader("Location");
    // A 3xx status without a Location has nowhere to go and is handled as an ordinary response.
    if (statut >= 300 && statut < 400 && !ailleurs.isEmpty()) {
        // Location may be relative, as in "/wiki/Maison"; it is resolved against the address of
        // this hop, not the one first asked for. This must be done before the reply is released.
        const QUrl suivante = reseau->url().resolved(QUrl::fromEncoded(ailleurs));
        LacheReponseReseau();
        if (++mesRedirections > kRedirectionsMax) {
            Echoue(kErreurConnexion, QNetworkReply::TooManyRedirectsError, QStringLiteral("trop de redirections"));
        } else if (!EstAdresseWebPermise(suivante)) {
            Echoue(kErreurConnexion, QNetworkReply::InsecureRedirectError,
                   QStringLiteral("redirection vers un hôte non permis : ") + suivante.host());
        } else {
            Envoie(suivante, DonneDelais().redirectionMs);
        }
        return;
    }
    maReponseRecue = true;
    monDelaiRedirection.stop();
    // The first response came: from now on only a long silence fails the load.
    monChienDeGarde.start(DonneDelais().silenceMs);

    ReponseWikipedia reponse;
    // After redirects too, the client sees the address it asked for; the choice between article
    // and image page also rests on that one.
    reponse.url = maRequete.url;
    reponse.statut = statut;
    const QString type = reseau->header(QNetworkRequest::ContentTypeHeader).toString();
    reponse.typeMime = type.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    // For `text/html; charset="UTF-8"` the type is "text/html" and the charset UTF-8: the 8
    // characters of "charset=" are skipped and the quotes removed.
    for (const QString& parametre : type.split(QLatin1Char(';')).mid(1)) {
        const QString p = parametre.trimmed();
        if (p.startsWith(QLatin1String("charset="), Qt::CaseInsensitive))
            reponse.encodage = p.mid(8).remove(QLatin1Char('"')).trimmed();
    }
    reponse.longueurAttendue = reseau->header(QNetworkRequest::ContentLengthHeader).isValid()
                                   ? reseau->header(QNetworkRequest::ContentLengthHeader).toLongLong()
                                   : -1;
    maReponse = reponse;

    // The search's own 404 is excluded, otherwise a search without result would start another
    // search, without end.
    if (!maRequete.requeteRecherche && statut == 404) {
        const std::shared_ptr<CtrlWikipedia> ctrl = maRequete.ctrlWikipedia.lock();
        const UniChaine adresse = DepuisQString(maRequete.DonneURLHttp().toString(QUrl::FullyEncoded));
        // A missing article becomes the search for its own name; other pages stay missing.
        if (ctrl && ctrl->EstAdresseArticle(adresse)) {
            RequeteWikipedia recherche;
            recherche.url = QUrl(VersQString(ctrl->DonneURLRecherche(adresse)), QUrl::StrictMode);
            recherche.ctrlWikipedia = maRequete.ctrlWikipedia;
            recherche.requeteRecherche = true;
            estFini = true;
            Desarme();
            LacheReponseReseau();
            IClientProtocolWikipedia* client = monClient;
            monClient = nullptr;
            if (client)
                client->Redirige(recherche, reponse);
            return;
        }
        if (!maRequete.ACtrlWikipedia())
            maReponse.cacheAutorise = false;
    }
    // The client may therefore get a response and still a failure later, when the body is cut,
    // cannot be rewritten or is blocked.
    if (monClient)
        monClient->ReponseRecue(maReponse);
}

void ProtocolWikipedia::DonneesArrivees() {
    if (estFini || !maReponseReseau)
        return;
    if (!maReponseRecue)
        EnTetesRecus();
    if (estFini || !maReponseReseau)
        return;
    // Steady data keeps the load alive.
    monChienDeGarde.start(DonneDelais().silenceMs);
    // Kept rather than passed on: the parser and the adult filter need the whole page.
    mesDonnees += maReponseReseau->readAll();
}

void ProtocolWikipedia::ReponseFinie() {
    QNetworkReply* reseau = maReponseReseau;
    if (estFini || !reseau)
        return;
    if (!maReponseRecue)
        EnTetesRecus();
    // EnTetesRecus may have followed a redirect and put a new reply in place; the one that just
    // finished no longer counts then.
    if (estFini || maReponseReseau != reseau)
        return;
    // Takes what arrived since the last readyRead, before the reply is released.
    mesDonnees += reseau->readAll();
    if (!maReponseRecue) {
        // No HTTP answer at all: the connection failed.
        const QNetworkReply::NetworkError erreur = reseau->error();
        const QString texte = reseau->errorString();
        LacheReponseReseau();
        Echoue(kErreurConnexion, erreur == QNetworkReply::NoError ? QNetworkReply::UnknownNetworkError : erreur, texte);
        return;
    }
    // A connection cut after the response is a failure too: the page would be partial. The errors of
    // the HTTP status (404 …) are not the connection's.
    const QNetworkReply::NetworkError erreur = reseau->error();
    // Qt numbers the network-layer errors from 1 to 99, the last being UnknownNetworkError. A cut
    // connection (RemoteHostClosedError, 2) fails here, while a 404 (ContentNotFoundError, 203)
    // goes on with its body.
    if (erreur > QNetworkReply::NoError && erreur <= QNetworkReply::UnknownNetworkError) {
        const QString texte = reseau->errorString();
        LacheReponseReseau();
        Echoue(kErreurConnexion, erreur, texte);
        return;
    }
    LacheReponseReseau();
    Desarme();

    // Other types, and pages requested without a controller, skip this block and are delivered
    // byte for byte.
    if (maReponse.typeMime == QLatin1String("text/html") && maRequete.ACtrlWikipedia()) {
        const std::shared_ptr<CtrlWikipedia> ctrl = maRequete.ctrlWikipedia.lock();
        // The page was closed meanwhile: nothing to rewrite it with.
        if (!ctrl) {
            Echoue(kErreurNonRecrite);
            return;
        }
        // A page without a charset, or with one Qt does not know, is read as UTF-8.
        const QByteArray nomEncodage = maReponse.encodage.isEmpty() ? QByteArray("UTF-8") : maReponse.encodage.toLatin1();
        QStringDecoder decodeur(nomEncodage.constData());
        if (!decodeur.isValid())
            decodeur = QStringDecoder(QStringDecoder::Utf8);
        // Named after the decoder, so the rewritten page goes back to the charset it was read
        // with.
        QStringEncoder encodeur(decodeur.name());
        if (!encodeur.isValid())
            encodeur = QStringEncoder(QStringEncoder::Utf8);
        UniChaine page = DepuisQString(decodeur.decode(mesDonnees));
        const bool recrite = ctrl->EstAdresseImage(DepuisQString(maRequete.DonneURLHttp().toString(QUrl::FullyEncoded)))
                                 ? ctrl->TraitePageImage(page)
                                 : ctrl->TraitePageArticle(page);
        if (!recrite) {
            Echoue(kErreurNonRecrite);
            return;
        }
        mesDonnees = encodeur.encode(VersQString(page));
        const PrefsLingPub* prefs = PrefsLingPub::Commun();
        // The filter judges the page as rewritten, and before Termine, so no byte of a blocked
        // page reaches the client.
        if (prefs && prefs->DonneWikipediaFiltrerContenuAdulte() && ctrl->EstPageAdulte(page)) {
            Echoue(kErreurAdulte);
            return;
        }
    }
    Termine();
}

void ProtocolWikipedia::Termine() {
    estFini = true;
    Desarme();
    IClientProtocolWikipedia* client = monClient;
    monClient = nullptr;
    if (!client)
        return;
    // The calls below use only local variables, so nothing is read from the loader once the client
    // has control.
    const QByteArray donnees = mesDonnees;
    client->DonneesRecues(donnees);
    client->ChargementTermine();
}

// The first ending wins: a failure that comes after the load is finished is dropped. The timers
// and the reply are released before the client is told.
void ProtocolWikipedia::Echoue(int code, QNetworkReply::NetworkError erreur, const QString& texte) {
    if (estFini)
        return;
    estFini = true;
    Desarme();
    LacheReponseReseau();
    IClientProtocolWikipedia* client = monClient;
    monClient = nullptr;
    if (!client)
        return;
    ErreurWikipedia e;
    e.code = code;
    e.erreurConnexion = erreur;
    e.texteConnexion = texte;
    client->ChargementEchoue(e);
}

void ProtocolWikipedia::ArreteChargement() {
    estFini = true;
    monClient = nullptr;
    Desarme();
    LacheReponseReseau();
}

void ProtocolWikipedia::Desarme() {
    monChienDeGarde.stop();
    monDelaiRedirection.stop();
}

void ProtocolWikipedia::LacheReponseReseau() {
    if (QNetworkReply* reseau = maReponseReseau) {
        // The order matters: abort() emits finished at once, so the reply must be forgotten and
        // disconnected first or ReponseFinie would run again from here. deleteLater is needed
        // because this can run inside one of the reply's own signals.
        maReponseReseau = nullptr;
        reseau->disconnect(this);
        reseau->abort();
        reseau->deleteLater();
    }
}
