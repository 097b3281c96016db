/*
 * Changes the agent's language, waits until its settings show it, then puts the agent's login
 * entry back and, if asked, replaces the running program with a new copy. Lance arms the check and
 * the timer; Tique runs one try on a pool thread, and Conclus takes the result back on the
 * application's thread. Terminee is emitted once the check has ended.
 */
#include "application/dbus/RelanceLangueAgent.h"

#include "application/dbus/InterfaceAgentQuillane.h"
#include "fondrel/Processus.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

#include <unistd.h>

#include <cstdio>
#include <exception>

RelanceLangueAgent::RelanceLangueAgent(UniChemin executableAgent, UniChemin dossierPrefs, QObject* parent)
    : QObject(parent), monExecutableAgent(std::move(executableAgent)),
      monDossierPrefs(std::move(dossierPrefs)),
      maVerification(std::make_shared<VerificationLangueAgent>(monDossierPrefs)) {
    // Two tries a second: the default limit of 120 gives about a minute, longer when reads are
    // slow.
    monTimer.setInterval(500);
    connect(&monTimer, &QTimer::timeout, this, &RelanceLangueAgent::Tique);
}

void RelanceLangueAgent::MetsEssaisMax(int essais) {
    // The new check is inactive, so this belongs before Lance. A try already running keeps the old
    // one alive.
    maVerification = std::make_shared<VerificationLangueAgent>(monDossierPrefs, essais);
}

void RelanceLangueAgent::Lance(const UniChaine& langue, bool relancer) {
    MetsLangueInterfaceAgent(langue, monDossierPrefs);
    // The agent reads its language when it starts: it is kept from starting until the language is
    // there.
    DesactiveDemarrageAgent();
    maVerification->Demarre(langue, relancer);
    monTimer.start();
}

void RelanceLangueAgent::Tique() {
    // Ticks that fall during a slow read are skipped and do not count as tries.
    if (monEssaiEnCours)
        return;
    monEssaiEnCours = true;
    // The worker holds its own reference, so the check survives even if this object is destroyed
    // during the read.
    std::shared_ptr<VerificationLangueAgent> verification = maVerification;
    QPointer<RelanceLangueAgent> moi(this);
    // Reading the settings file may take a while: not on the main thread.
    QThreadPool::globalInstance()->start([verification, moi] {
        const VerificationLangueAgent::eEtat etat = verification->Essaie();
        // Posted to the application object because this one may be gone; moi is tested only when
        // the call runs.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [moi, etat] {
                if (moi)
                    moi->Conclus(etat);
            },
            Qt::QueuedConnection);
    });
}

void RelanceLangueAgent::Conclus(VerificationLangueAgent::eEtat etat) {
    monEssaiEnCours = false;
    if (etat == VerificationLangueAgent::kEnCours)
        return;
    monTimer.stop();
    if (etat != VerificationLangueAgent::kTrouvee) {
        emit Terminee(false);
        return;
    }
    // A failure here is only reported: the language is in place, so the relaunch still goes ahead.
    try {
        if (mesActions.retablisAgent)
            mesActions.retablisAgent();
        else if (!monExecutableAgent.EstVide())
            ActiveDemarrageAgent(monExecutableAgent);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Démarrage de l’agent non rétabli : %s\n", e.what());
    }
    // The copy is started before quitting and receives this process's number to wait for. If it
    // cannot start, the program keeps running.
    if (maVerification->DoitRelancer()) {
        const std::vector<std::string> arguments =
            DonneArgumentsRelance(QCoreApplication::applicationFilePath().toStdString(), getpid());
        const bool lancee = mesActions.lanceCopie ? mesActions.lanceCopie(arguments)
                                                  : sdd::LanceProcessus(arguments, false) == 0;
        if (lancee) {
            if (mesActions.quitte)
                mesActions.quitte();
            else
                QCoreApplication::quit();
        }
    }
    // True speaks of the language only, even when no copy could be started.
    emit Terminee(true);
}
