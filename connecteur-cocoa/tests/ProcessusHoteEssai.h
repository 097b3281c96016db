#pragma once

// The scripted host program (hote-texteur-essai) run by a test: started under a registered name whose
// "%pid%" stands for its own process id, stopped (or killed) by the test, its journal read back.

#include "fondrel/UniChaine.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <string>

class ProcessusHoteEssai {
public:
    ProcessusHoteEssai() = default;
    ProcessusHoteEssai(const ProcessusHoteEssai&) = delete;
    ProcessusHoteEssai& operator=(const ProcessusHoteEssai&) = delete;
    ~ProcessusHoteEssai() { Tue(); }

    // Starts the host under `nom` with its script; false when it does not say it is ready. In the
    // test's own environment unless given one (another user's session bus).
    bool Demarre(const std::string& nom, QStringList script,
                 const QProcessEnvironment& environnement = QProcessEnvironment::systemEnvironment()) {
        script << QStringLiteral("--nom") << QString::fromStdString(nom);
        monProcessus.setProcessEnvironment(environnement);
        monProcessus.start(QStringLiteral(HOTE_TEXTEUR_ESSAI), script);
        if (!monProcessus.waitForStarted(5000))
            return false;
        std::string reel = nom;
        const std::string marque = "%pid%";
        if (const std::size_t ou = reel.find(marque); ou != std::string::npos)
            reel.replace(ou, marque.size(), std::to_string(monProcessus.processId()));
        monNom = UniChaine::DepuisUTF8(reel);
        while (!maSortie.contains(QStringLiteral("pret\n"))) {
            if (!monProcessus.waitForReadyRead(5000))
                return false;
            maSortie += QString::fromUtf8(monProcessus.readAllStandardOutput());
        }
        maSortie.remove(0, maSortie.indexOf(QStringLiteral("pret\n")) + 5);
        return true;
    }
    // The registered name, with its process id.
    const UniChaine& Nom() const { return monNom; }
    qint64 Pid() const { return monProcessus.processId(); }
    // The messages received so far, one per line.
    QStringList Recus() {
        monProcessus.waitForReadyRead(100);
        maSortie += QString::fromUtf8(monProcessus.readAllStandardOutput());
        return maSortie.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    bool ARecu(const QString& ligne) { return Recus().contains(ligne); }
    // As a host that crashes.
    void Tue() {
        if (monProcessus.state() != QProcess::NotRunning) {
            monProcessus.kill();
            monProcessus.waitForFinished(5000);
        }
    }

private:
    QProcess monProcessus;
    QString maSortie;
    UniChaine monNom;
};
