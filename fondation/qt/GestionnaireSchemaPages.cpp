#include "fondation/qt/GestionnaireSchemaPages.h"

#include "fondation/qt/SchemasInternes.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>

namespace {

// A page's name: a dot first, so that no file of the folder can take it.
constexpr const char* kPrefixePage = "/.page-";

// The links' schemes load nothing: a handler that refuses them makes them known to the engine, so that
// a navigation to one reaches the page's policy instead of being dropped as an unknown scheme.
class GestionnaireSchemaLiens : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* requete) override {
        requete->fail(QWebEngineUrlRequestJob::RequestDenied);
    }
};

QString CleDe(const QUrl& adresse) {
    return adresse.adjusted(QUrl::RemoveFragment | QUrl::RemoveQuery).toString();
}

} // namespace

GestionnaireSchemaPages::GestionnaireSchemaPages(QObject* parent) : QWebEngineUrlSchemeHandler(parent) {}

GestionnaireSchemaPages& GestionnaireSchemaPages::Instance() {
    static GestionnaireSchemaPages* instance = [] {
        // Lives as long as the application: the profile keeps a pointer to it.
        auto* gestionnaire = new GestionnaireSchemaPages(QCoreApplication::instance());
        QWebEngineProfile* profil = QWebEngineProfile::defaultProfile();
        profil->installUrlSchemeHandler(kSchemaPages, gestionnaire);
        auto* liens = new GestionnaireSchemaLiens(gestionnaire);
        for (const char* schema : {kSchemaLiens, kSchemaWikipedia})
            profil->installUrlSchemeHandler(schema, liens);
        return gestionnaire;
    }();
    return *instance;
}

void GestionnaireSchemaPages::MetsDossier(const QString& hote, const QString& dossier) {
    if (dossier.isEmpty())
        mesDossiers.remove(hote.toLower());
    else
        mesDossiers.insert(hote.toLower(), dossier);
}

QUrl GestionnaireSchemaPages::AjoutePage(const QString& hote, const QByteArray& html, const QUrl& remplace) {
    if (!remplace.isEmpty())
        RetirePage(remplace);
    QUrl adresse;
    adresse.setScheme(kSchemaPages);
    adresse.setHost(hote.toLower());
    adresse.setPath(QString::fromLatin1(kPrefixePage) + QString::number(++monNumero) + QStringLiteral(".html"));
    mesPages.insert(CleDe(adresse), html);
    return adresse;
}

void GestionnaireSchemaPages::RetirePage(const QUrl& adresse) { mesPages.remove(CleDe(adresse)); }

bool GestionnaireSchemaPages::Contenu(const QUrl& adresse, QByteArray& octets, QByteArray& type) const {
    if (adresse.scheme() != QLatin1String(kSchemaPages))
        return false;
    const auto page = mesPages.constFind(CleDe(adresse));
    if (page != mesPages.constEnd()) {
        octets = *page;
        type = "text/html";
        return true;
    }
    const QString dossier = mesDossiers.value(adresse.host().toLower());
    if (dossier.isEmpty())
        return false;
    // The path as the engine normalised it; "..", absolute parts and links out are refused below.
    const QString relatif = adresse.path(QUrl::FullyDecoded);
    if (relatif.contains(QLatin1String("..")) || relatif.contains(QLatin1Char('\\')))
        return false;
    const QString racine = QFileInfo(dossier).canonicalFilePath();
    const QFileInfo fichier(dossier + QLatin1Char('/') + relatif);
    const QString reel = fichier.canonicalFilePath();
    if (racine.isEmpty() || reel.isEmpty() || !reel.startsWith(racine + QLatin1Char('/')) ||
        !QFileInfo(reel).isFile())
        return false;
    QFile f(reel);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    octets = f.readAll();
    type = QMimeDatabase().mimeTypeForFile(reel, QMimeDatabase::MatchExtension).name().toLatin1();
    return true;
}

void GestionnaireSchemaPages::requestStarted(QWebEngineUrlRequestJob* requete) {
    QByteArray octets;
    QByteArray type;
    if (!Contenu(requete->requestUrl(), octets, type)) {
        requete->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    auto* tampon = new QBuffer(requete);
    tampon->setData(octets);
    requete->reply(type, tampon);
}
