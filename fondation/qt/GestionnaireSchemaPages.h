#pragma once

// GestionnaireSchemaPages: serves the "quilpage" scheme (SchemasInternes.h) to the web views of the
// program's profile. "quilpage://<host>/<path>" is a file of the folder given for <host>, only when it
// lies inside that folder (links followed); a page the program generated is a string kept under a
// name of that folder, so that the page loads with the folder as its base and without the size limit
// of setHtml. Anything else answers "not found". Main thread only.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

class QWebEngineProfile;

class GestionnaireSchemaPages : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    // The handler of the default profile, installed there on first use.
    static GestionnaireSchemaPages& Instance();

    // Files under `hote` come from `dossier` (a local folder). An empty folder withdraws the host.
    void MetsDossier(const QString& hote, const QString& dossier);
    QString DonneDossier(const QString& hote) const { return mesDossiers.value(hote); }

    // Keeps a generated page under `hote` and gives its address; the page is served until it is
    // withdrawn. `remplace`: the address of a page it replaces (withdrawn now), or empty.
    QUrl AjoutePage(const QString& hote, const QByteArray& html, const QUrl& remplace = {});
    void RetirePage(const QUrl& adresse);
    int NombrePages() const { return static_cast<int>(mesPages.size()); }

    // What an address gives: the bytes and their MIME type; false when nothing is served there.
    bool Contenu(const QUrl& adresse, QByteArray& octets, QByteArray& type) const;

    void requestStarted(QWebEngineUrlRequestJob* requete) override;

private:
    explicit GestionnaireSchemaPages(QObject* parent = nullptr);

    QHash<QString, QString> mesDossiers;
    QHash<QString, QByteArray> mesPages; // by address, without fragment
    quint64 monNumero = 0;
};
