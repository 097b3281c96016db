#pragma once

// ProtocolWikipedia: the loader of the "wikipedia" scheme. The encyclopaedia page loads every page of
// the encyclopaedia under that scheme; one loader per load fetches the page over the web (https, http
// for a loopback host of the tests), lets the page's controller and its parser rewrite the HTML,
// blocks adult content when the settings ask for it, turns a missing article into a search, serves
// the internal pages from the program's data ("wikipedia" folder), and reports failures with its own
// codes, which the page view turns into local pages:
//   1 no answer in time (10 s to the first response, then 30 s of silence at most)
//   2 adult content blocked
//   3 internal page missing
//   4 page not rewritten (or its controller is gone)
//   5 connection failed (the connection's error kept), or a host other than the encyclopaedia's
//
// Everything runs on the main thread, as the controller does: the controller's address is never read
// while it is rewritten. The request reaches its controller through a weak handle: a load that
// outlives its page ends without touching it. The client (the web view's scheme handler) must outlive
// the loader or stop it first; the loader's last call to it is ChargementTermine or ChargementEchoue
// (or Redirige for the search of a missing article); it deletes the loader only once that call returned
// (deleteLater).

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <memory>

class CtrlWikipedia;
class QNetworkAccessManager;

// A request of ours: the address, the page it is for, whether it is the search for a missing article.
struct RequeteWikipedia {
    QUrl url;
    // "CtrlWikipedia": the page that rewrites the fetched page; none = served unchanged.
    std::weak_ptr<CtrlWikipedia> ctrlWikipedia;
    // "RequeteRecherche": the search made after a missing article.
    bool requeteRecherche = false;

    // Whether a controller was given (it may be gone since).
    bool ACtrlWikipedia() const;
    // The web form: the scheme replaced by https (http for a loopback host of the tests).
    QUrl DonneURLHttp() const;
};

struct ReponseWikipedia {
    QUrl url;
    int statut = 0;         // HTTP status; 200 for internal pages
    QString typeMime;       // lower-cased, without parameters
    QString encodage;       // the charset's IANA name, empty when none was given
    qint64 longueurAttendue = -1;
    bool cacheAutorise = true;
};

struct ErreurWikipedia {
    static constexpr const char* kDomaine = "com.tolvane.quillane.wikipedia";
    int code = 0;
    // For code 5: the connection's own error, kept for the page view.
    QNetworkReply::NetworkError erreurConnexion = QNetworkReply::NoError;
    QString texteConnexion;
};

class IClientProtocolWikipedia {
public:
    virtual ~IClientProtocolWikipedia() = default;
    virtual void ReponseRecue(const ReponseWikipedia& reponse) = 0;
    virtual void DonneesRecues(const QByteArray& donnees) = 0;
    virtual void ChargementTermine() = 0;
    // The load continues as `nouvelle` (a new loader's): the search for a missing article.
    virtual void Redirige(const RequeteWikipedia& nouvelle, const ReponseWikipedia& reponse) = 0;
    virtual void ChargementEchoue(const ErreurWikipedia& erreur) = 0;
};

// The delays, parameters of the process so that the tests run fast.
struct DelaisProtocolWikipedia {
    int premiereReponseMs = 10000;
    int redirectionMs = 5000;
    int silenceMs = 30000;
};

class ProtocolWikipedia : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kSchema = "wikipedia";
    static constexpr const char* kCleCtrlWikipedia = "CtrlWikipedia";
    static constexpr const char* kCleRequeteRecherche = "RequeteRecherche";
    static constexpr int kErreurDelai = 1, kErreurAdulte = 2, kErreurPageInterne = 3, kErreurNonRecrite = 4,
                         kErreurConnexion = 5;

    // The scheme is "wikipedia", case ignored.
    static bool PeutCharger(const QUrl& url);
    static DelaisProtocolWikipedia DonneDelais();
    static void MetsDelais(const DelaisProtocolWikipedia& delais);

    ProtocolWikipedia(RequeteWikipedia requete, IClientProtocolWikipedia* client, QNetworkAccessManager* reseau,
                      QObject* parent = nullptr);
    ~ProtocolWikipedia() override;

    void LanceChargement();
    // Nothing more reaches the client.
    void ArreteChargement();

    const RequeteWikipedia& DonneRequete() const { return maRequete; }

private:
    bool ServisPageInterne(const std::shared_ptr<CtrlWikipedia>& ctrl);
    void Envoie(const QUrl& url, int delaiRequeteMs);
    void EnTetesRecus();
    void DonneesArrivees();
    void ReponseFinie();
    void Echoue(int code, QNetworkReply::NetworkError erreur = QNetworkReply::NoError, const QString& texte = QString());
    void Termine();
    void Desarme();
    void LacheReponseReseau();

    RequeteWikipedia maRequete;
    IClientProtocolWikipedia* monClient;
    QNetworkAccessManager* monReseau;
    QPointer<QNetworkReply> maReponseReseau;
    ReponseWikipedia maReponse;
    bool maReponseRecue = false;
    QByteArray mesDonnees;
    QTimer monChienDeGarde;     // the first response, then silence
    QTimer monDelaiRedirection; // a redirected request's own delay
    int mesRedirections = 0;
    bool estFini = false;
};
