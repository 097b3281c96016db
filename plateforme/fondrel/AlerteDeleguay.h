#pragma once

// The process-wide alert delegate: any part of the program shows an alert with
// DAlerteDeleguay::DAlerteParDeleguay, and the application (its central object) shows it to the user.
//
// Rules:
//  - Alerts are shown on the main thread (sdd::EstFilPrincipal). A call from another thread posts the
//    alert to the main loop (sdd::PosteSurBouclePrincipale) and answers kReponseParDefaut at once: the
//    worker never waits for the user. The delegate in place when the posted task runs shows it.
//  - Without a delegate (tests, command-line tools, the very start of the program) the alert's whole
//    text is written to stderr in one piece and the answer is kReponseParDefaut. Nothing crashes.
//  - The delegate must stay alive while installed; uninstall it (MetsDAlerteDeleguay(nullptr) or the
//    previous one) before deleting it.
//
// Answers are the delegate's own codes; kReponseParDefaut (1) stands for the default button.

#include "fondrel/Alertes.h"

namespace sdd::exceptions {
class Exception;
}

class DAlerteDeleguay {
public:
    // The answer given when the alert could not be put to the user (no delegate, another thread).
    static constexpr int kReponseParDefaut = 1;

    DAlerteDeleguay() = default;
    DAlerteDeleguay(const DAlerteDeleguay&) = delete;
    DAlerteDeleguay& operator=(const DAlerteDeleguay&) = delete;
    virtual ~DAlerteDeleguay() = default;

    // Shows the alert and returns the answer. Main thread.
    virtual int AfficheAlerte(const DAlerteInfo& info) = 0;
    // An alert with a "ne plus afficher" box remembered under `cle`: once the user ticked it, the
    // delegate answers the remembered answer without showing anything. Main thread. By default the
    // alert is shown as AfficheAlerte shows it, without memory.
    virtual unsigned AfficheAlerteRappel(const DAlerteInfo& info, const UniChaine& cle);

    // Installs the delegate (null: none) and returns the previous one. Any thread, but the
    // application installs it once, on the main thread, before raising alerts.
    static DAlerteDeleguay* MetsDAlerteDeleguay(DAlerteDeleguay* deleguay);
    static DAlerteDeleguay* DonneDAlerteDeleguay();

    // Shows `info` through the delegate (see the rules above). Any thread.
    static int DAlerteParDeleguay(const DAlerteInfo& info);
    static unsigned DAlerteRappelParDeleguay(const DAlerteInfo& info, const UniChaine& cle);
};

// An error alert for an exception: title = its message, explanation = its explanation, code = its code
// (kSansCode for an exception whose code is 0, i.e. none); kind kTypeDialogueErreur.
DAlerteInfo DAlerteInfoPourException(const sdd::exceptions::Exception& exception);

// The alert's full text as written on stderr when no delegate is installed: kind, message, then the
// explanation, the third text and the code, each on its own line when present.
UniChaine DonneTexteCompletAlerte(const DAlerteInfo& info);
