/*
 * Demarre hooks each incoming socket to Lis, which gathers bytes up to the blank line that ends
 * the headers and looks up the route. Reponds then writes the headers, and EnvoieMorceau sends the
 * body part by part, rearming a timer between parts. All of it runs on the event loop, so a test
 * gets answers only while that loop turns.
 */
#pragma once

// A small HTTP server of the tests on 127.0.0.1, at a port the system picks: each path answers as its
// route says (status, type, body, delays, body in parts, silence). Unknown paths answer 404. It
// records the paths asked, so that a test sees what reached the network.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

struct RouteEssai {
    int statut = 200;
    QByteArray typeContenu = "text/html; charset=utf-8";
    QByteArray corps;
    QList<QPair<QByteArray, QByteArray>> entetes;
    int delaiEntetesMs = 0;
    int morceaux = 1;
    int intervalleMs = 0;
    bool muet = false;              // never answers
    bool silenceApresEntetes = false; // headers and the first part, then nothing
    bool coupeApresEntetes = false;   // headers and the first part, then the connection closed
};

class ServeurHttpEssai : public QObject {
public:
    bool Demarre() {
        connect(&monServeur, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = monServeur.nextPendingConnection()) {
                s->setParent(this);
                connect(s, &QTcpSocket::readyRead, this, [this, s] { Lis(s); });
            }
        });
        return monServeur.listen(QHostAddress::LocalHost, 0);
    }
    // Sockets already accepted stay open. Port() gives 0 afterwards, so a test that needs the
    // address must read it first.
    void Arrete() { monServeur.close(); }
    quint16 Port() const { return monServeur.serverPort(); }
    QString Hote() const { return QStringLiteral("127.0.0.1:") + QString::number(Port()); }
    QString Adresse(const QString& chemin) const { return QStringLiteral("wikipedia://") + Hote() + chemin; }
    void Route(const QString& chemin, const RouteEssai& route) { mesRoutes[chemin] = route; }
    const QStringList& Chemins() const { return mesChemins; }

private:
    void Lis(QTcpSocket* s) {
        QByteArray& tampon = mesTampons[s];
        tampon += s->readAll();
        if (!tampon.contains("\r\n\r\n"))
            return;
        // "GET /wiki/Maison HTTP/1.1" gives the path as its second word. It is not decoded, so a
        // route with special characters must be registered percent-encoded.
        const QList<QByteArray> ligne = tampon.left(tampon.indexOf("\r\n")).split(' ');
        tampon.clear();
        const QString chemin = ligne.size() > 1 ? QString::fromLatin1(ligne[1]) : QString();
        mesChemins << chemin;
        RouteEssai route = mesRoutes.value(chemin, RouteEssai{404, "text/plain", "absent", {}});
        if (route.muet)
            return;
        QTimer::singleShot(route.delaiEntetesMs, s, [this, s, route] { Reponds(s, route); });
    }

    void Reponds(QTcpSocket* s, const RouteEssai& route) {
        QByteArray entetes = "HTTP/1.1 " + QByteArray::number(route.statut) + " Essai\r\nContent-Type: " +
                             route.typeContenu + "\r\nContent-Length: " + QByteArray::number(route.corps.size()) +
                             "\r\nConnection: close\r\n";
        for (const auto& [nom, valeur] : route.entetes)
            entetes += nom + ": " + valeur + "\r\n";
        s->write(entetes + "\r\n");
        const int n = std::max(1, route.morceaux);
        // Rounded up so that no byte is left over: 10 bytes in 4 parts give 3, 3, 3 and 1. An
        // empty body gives 0, and the connection closes after the first, empty part.
        const qsizetype taille = (route.corps.size() + n - 1) / n;
        EnvoieMorceau(s, route, 0, taille);
    }

    void EnvoieMorceau(QTcpSocket* s, const RouteEssai& route, qsizetype debut, qsizetype taille) {
        s->write(route.corps.mid(debut, taille));
        s->flush();
        const qsizetype suivant = debut + taille;
        if (route.silenceApresEntetes)
            return;
        // Content-Length announced the full body, so closing after the first of several parts
        // looks like a cut connection to the client.
        if (suivant >= route.corps.size() || route.coupeApresEntetes) {
            s->disconnectFromHost();
            return;
        }
        // The route is captured by copy, since the reference would not outlive the wait.
        QTimer::singleShot(route.intervalleMs, s, [=, this] { EnvoieMorceau(s, route, suivant, taille); });
    }

    QTcpServer monServeur;
    QMap<QString, RouteEssai> mesRoutes;
    QMap<QTcpSocket*, QByteArray> mesTampons;
    QStringList mesChemins;
};
