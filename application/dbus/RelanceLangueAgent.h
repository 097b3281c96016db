#pragma once

// The change of interface language seen from the agent: the language is written into the agent's
// settings, the agent's start at login is taken away while it restarts, and a timer (every half
// second) checks, on a thread of the pool, that the agent's settings show the language. Once they
// do, the agent's start at login comes back and, when asked, the program starts a new copy of itself
// (which waits for this process to end) and quits. The check gives up after a bounded number of
// tries; nothing is relaunched then.

#include "application/dbus/DemarrageAgent.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class RelanceLangueAgent : public QObject {
    Q_OBJECT

public:
    struct Actions {
        // Starts the new copy with these arguments; false when it could not.
        std::function<bool(const std::vector<std::string>&)> lanceCopie;
        // Ends the program.
        std::function<void()> quitte;
        // Restores the agent's start at login.
        std::function<void()> retablisAgent;
    };

    // `dossierPrefs` empty: the user's settings folder. Without actions: a detached process, the end of
    // the Qt event loop, and the autostart entry of `executableAgent`.
    explicit RelanceLangueAgent(UniChemin executableAgent, UniChemin dossierPrefs = UniChemin(),
                                QObject* parent = nullptr);
    void MetsActions(Actions actions) { mesActions = std::move(actions); }
    void MetsIntervalle(int millisecondes) { monTimer.setInterval(millisecondes); }
    void MetsEssaisMax(int essais);

    // Writes `langue` ("fr", "en", or empty) as the agent's language and starts the check; a new call
    // replaces the check under way.
    void Lance(const UniChaine& langue, bool relancer);
    VerificationLangueAgent::eEtat DonneEtat() const { return maVerification->DonneEtat(); }

Q_SIGNALS:
    void Terminee(bool trouvee);

private:
    void Tique();
    void Conclus(VerificationLangueAgent::eEtat etat);

    UniChemin monExecutableAgent;
    UniChemin monDossierPrefs;
    std::shared_ptr<VerificationLangueAgent> maVerification;
    QTimer monTimer;
    Actions mesActions;
    bool monEssaiEnCours = false;
};
