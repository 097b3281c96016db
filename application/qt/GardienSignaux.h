#pragma once

// GardienSignaux: the end of the session (SIGTERM), Ctrl+C in a terminal (SIGINT) and a closed terminal
// (SIGHUP) reach the program on its main thread, through its event loop, so that it can write its
// settings and keep its documents before it ends. The handler itself only writes the signal's number
// into a pipe (the one thing a handler may safely do); the loop reads it and calls the action.
//
// One instance at a time; the previous handlers come back when it goes.

#include <QObject>

#include <functional>

class QSocketNotifier;

class GardienSignaux : public QObject {
    Q_OBJECT
public:
    // `action` runs on the main thread with the signal's number, once per signal received.
    explicit GardienSignaux(std::function<void(int signal)> action, QObject* parent = nullptr);
    ~GardienSignaux() override;
    GardienSignaux(const GardienSignaux&) = delete;
    GardienSignaux& operator=(const GardienSignaux&) = delete;

    // False when the pipe could not be made (the signals then keep their default effect).
    bool EstActif() const { return monNotificateur != nullptr; }

    // The last of those signals received while a guard was active, 0 when none. For work that holds
    // the main thread, where the loop cannot turn (the performance run): it looks at this between
    // its steps and stops.
    static int DonneSignalRecu();

private:
    void Lis();

    std::function<void(int)> monAction;
    int mesDescripteurs[2] = {-1, -1};
    QSocketNotifier* monNotificateur = nullptr;
};
