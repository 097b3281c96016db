/*
 * Answers the web engine's requests for the encyclopaedia's scheme. requestStarted turns a GET
 * into a RequeteWikipedia and gives it to a Chargement, which runs the loader, gathers its bytes
 * and turns its last word into the job's reply, redirect or failure. The loads share the handler's
 * network manager, its main address and its set of pending searches: Redirige puts an address in
 * that set, and the request the engine then makes for it takes it out.
 */
#include "illustrations-wikipedia/web/GestionnaireSchemaWikipedia.h"

#include <QBuffer>
#include <QPointer>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestJob>

// One request of the engine and its loader. Goes once the loader told its last word or the engine
// gave the request up.
class GestionnaireSchemaWikipedia::Chargement : public QObject, public IClientProtocolWikipedia {
public:
    Chargement(GestionnaireSchemaWikipedia& gestionnaire, QWebEngineUrlRequestJob* job, RequeteWikipedia requete)
        : QObject(&gestionnaire), monGestionnaire(gestionnaire), monJob(job) {
        monProtocol = new ProtocolWikipedia(std::move(requete), this, &gestionnaire.monReseau, this);
        // The engine gives the request up (a new page, the view closed): the load stops there.
        connect(job, &QObject::destroyed, this, [this] {
            monProtocol->ArreteChargement();
            deleteLater();
        });
    }
    void Lance() { monProtocol->LanceChargement(); }

    void ReponseRecue(const ReponseWikipedia& reponse) override { maReponse = reponse; }
    void DonneesRecues(const QByteArray& donnees) override { mesDonnees += donnees; }
    void ChargementTermine() override {
        // Null once the engine has destroyed the job; nothing is answered then and the load just
        // ends.
        if (QWebEngineUrlRequestJob* job = monJob) {
            // For example "text/html" with encoding "utf-8" gives "text/html;charset=utf-8", and
            // an empty type gives "application/octet-stream".
            QByteArray type = maReponse.typeMime.isEmpty() ? QByteArray("application/octet-stream")
                                                             : maReponse.typeMime.toLatin1();
            if (!maReponse.encodage.isEmpty())
                type += ";charset=" + maReponse.encodage.toLatin1();
            // The buffer belongs to the job because the engine goes on reading it after reply(),
            // when this object may already be deleted.
            auto* contenu = new QBuffer(job);
            contenu->setData(mesDonnees);
            contenu->open(QIODevice::ReadOnly);
            job->reply(type, contenu);
        }
        Fin();
    }
    void Redirige(const RequeteWikipedia& nouvelle, const ReponseWikipedia&) override {
        if (QWebEngineUrlRequestJob* job = monJob) {
            // Noted before redirect(), and in the same fully encoded spelling that requestStarted
            // looks up; another spelling would miss and the search would pass for an ordinary
            // request.
            monGestionnaire.mesRecherches.insert(nouvelle.url.toString(QUrl::FullyEncoded));
            // The main address follows the redirect, so that a failure of the search is still
            // reported as a failure of the page itself.
            if (job->requestUrl() == monGestionnaire.monAdressePrincipale)
                monGestionnaire.monAdressePrincipale = nouvelle.url;
            job->redirect(nouvelle.url);
        }
        Fin();
    }
    void ChargementEchoue(const ErreurWikipedia& erreur) override {
        if (QWebEngineUrlRequestJob* job = monJob) {
            const QUrl url = job->requestUrl();
            const bool principale = url == monGestionnaire.monAdressePrincipale;
            job->fail(erreur.code == ProtocolWikipedia::kErreurPageInterne ? QWebEngineUrlRequestJob::UrlNotFound
                      : erreur.code == ProtocolWikipedia::kErreurAdulte   ? QWebEngineUrlRequestJob::RequestDenied
                                                                           : QWebEngineUrlRequestJob::RequestFailed);
            emit monGestionnaire.echec(erreur.code, principale, url);
        }
        Fin();
    }

private:
    // Reached from inside a call made by the loader, hence deleteLater: the loader must be able to
    // return first. Clearing monJob keeps a later call from answering the job twice.
    void Fin() {
        monJob = nullptr;
        deleteLater();
    }

    GestionnaireSchemaWikipedia& monGestionnaire;
    QPointer<QWebEngineUrlRequestJob> monJob;
    ProtocolWikipedia* monProtocol = nullptr;
    ReponseWikipedia maReponse;
    QByteArray mesDonnees;
};

GestionnaireSchemaWikipedia::GestionnaireSchemaWikipedia(QObject* parent) : QWebEngineUrlSchemeHandler(parent) {}

GestionnaireSchemaWikipedia::~GestionnaireSchemaWikipedia() = default;

void GestionnaireSchemaWikipedia::InstalleSur(QWebEngineProfile& profil) {
    profil.installUrlSchemeHandler(ProtocolWikipedia::kSchema, this);
    profil.setUrlRequestInterceptor(new IntercepteurWikipedia(&profil));
    profil.setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profil.clearHttpCache();
}

void GestionnaireSchemaWikipedia::requestStarted(QWebEngineUrlRequestJob* job) {
    if (job->requestMethod() != "GET") {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    RequeteWikipedia requete;
    requete.url = job->requestUrl();
    requete.ctrlWikipedia = monCtrl;
    // remove() is true when the address was in the set, so the mark serves one request; the same
    // address asked again later is an ordinary page.
    requete.requeteRecherche = mesRecherches.remove(requete.url.toString(QUrl::FullyEncoded));
    auto* chargement = new Chargement(*this, job, std::move(requete));
    chargement->Lance();
}

bool IntercepteurWikipedia::EstBloquee(const QUrl& url) {
    const QString texte = url.toString();
    return texte.contains(QLatin1String("ext.centralNotice.bannerController")) &&
           texte.contains(QLatin1String("mediawiki.page.startup"));
}

void IntercepteurWikipedia::interceptRequest(QWebEngineUrlRequestInfo& info) {
    if (EstBloquee(info.requestUrl()))
        info.block(true);
}
