#pragma once

// The "wikipedia" scheme inside the encyclopaedia page's own web profile: each request of the page
// (the page itself, its pictures and scripts, the local pages) runs one ProtocolWikipedia, whose
// answer becomes the engine's job's reply, redirect or failure. The engine knows only its own failure
// codes: the handler tells the page view ours (1 to 5) and whether the request was the page itself
// (the last address the view loaded, followed through the search that replaces a missing article).
//
// Also here: the profile's request interceptor, which blocks the encyclopaedia's banner loader.
//
// Main thread only, as the loader and the page's controller are.

#include "illustrations-wikipedia/protocole/ProtocolWikipedia.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QSet>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlSchemeHandler>

#include <memory>

class CtrlWikipedia;
class QWebEngineProfile;

class GestionnaireSchemaWikipedia : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    explicit GestionnaireSchemaWikipedia(QObject* parent = nullptr);
    ~GestionnaireSchemaWikipedia() override;

    // Installs the handler, the interceptor and a memory cache emptied now on the profile.
    void InstalleSur(QWebEngineProfile& profil);
    // The page whose controller rewrites what is fetched from now on.
    void MetsCtrlWikipedia(std::weak_ptr<CtrlWikipedia> ctrl) { monCtrl = std::move(ctrl); }
    // The address the view now loads as its page.
    void MetsAdressePrincipale(const QUrl& url) { monAdressePrincipale = url; }
    const QUrl& DonneAdressePrincipale() const { return monAdressePrincipale; }

    void requestStarted(QWebEngineUrlRequestJob* job) override;

signals:
    // A request failed with our code; `principale`: it was the page itself.
    void echec(int code, bool principale, const QUrl& url);

private:
    class Chargement;
    friend class Chargement;

    QNetworkAccessManager monReseau;
    std::weak_ptr<CtrlWikipedia> monCtrl;
    QUrl monAdressePrincipale;
    // The searches that replace missing articles, until the engine asks for them.
    QSet<QString> mesRecherches;
};

class IntercepteurWikipedia : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    // The encyclopaedia's banner loader: both module names in one address.
    static bool EstBloquee(const QUrl& url);
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};
