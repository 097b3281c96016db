#pragma once

// A second launch of the program hands over to the running copy instead of starting another one,
// through the desktop's standard interface org.freedesktop.Application on the program's bus name and
// object (com.tolvane.Quillane, /com/tolvane/Quillane):
//
//   Activate(a{sv} platform_data)                 the program comes forward
//   Open(as uris, a{sv} platform_data)            the files open as documents, at once (no start-up
//                                                 window first), their names as the URLs' bytes
//   ActivateAction(s name, av parameter, a{sv})   "quit": the program quits as its Quit command does
//                                                 (what the desktop sends to end a program from
//                                                 outside); "correcteur", "dictionnaires", "guides":
//                                                 the actions of the desktop entry, served as the
//                                                 command line's options without a text; any other
//                                                 action is refused
//
// Only callers of the program's user are served.

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <string>
#include <vector>

inline constexpr const char* kInterfaceApplicationFreedesktop = "org.freedesktop.Application";

class AdaptateurApplicationDBus : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    struct Actions {
        std::function<void()> active;
        std::function<void(const std::vector<std::string>& fichiers)> ouvre;
        std::function<void()> quitte;
        // One of the services (kActionsServices) without a text.
        std::function<void(const std::string& service)> service;
        // Whether the call being served comes from the program's user.
        std::function<bool()> appelantAutorise;
    };
    // `objet`: the object registered on the program's path (with its adaptors exported).
    AdaptateurApplicationDBus(QObject* objet, Actions actions);

    static constexpr const char* kActionQuitter = "quit";
    static constexpr const char* kActionsServices[] = {"correcteur", "dictionnaires", "guides"};

public Q_SLOTS:
    void Activate(const QVariantMap& platform_data);
    void Open(const QStringList& uris, const QVariantMap& platform_data);
    void ActivateAction(const QString& action_name, const QVariantList& parameter,
                        const QVariantMap& platform_data);

private:
    Actions mesActions;
};

// The other side: when a copy of the program already runs for this user, asks it to come forward or
// to open `fichiers` (paths or file URLs, as the system's bytes; made absolute here), and answers true with the exit code of this launch
// (0 handed over; 1 the running copy refused or did not answer, with a message on standard error).
// False when no copy runs: this launch goes on.
bool ConfieLancementACopieEnCours(const std::vector<std::string>& fichiers, int* codeSortie);
