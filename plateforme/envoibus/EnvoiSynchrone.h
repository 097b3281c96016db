#pragma once

// Sending a message on the session bus and waiting for its reply, from any thread.
//
// The main thread uses the program's session connection. Another thread uses a connection of its
// own (a private name per thread, opened at its first send and closed when the thread ends), so
// that waiting never depends on the main thread's event loop. The result is a status: 0 when a
// reply came, otherwise one of the codes below (callers treat any non-zero status as no answer).

#include <QDBusConnection>

class QDBusMessage;

// No reply within the time-out.
inline constexpr int kErreurEnvoiDelaiDepasse = -1712;
// No process owns the name.
inline constexpr int kErreurEnvoiDestinataireAbsent = -600;
// The peer answered with an error (unknown method, wrong arguments, refusal…).
inline constexpr int kErreurEnvoiNonTraite = -1708;
// No session bus could be reached.
inline constexpr int kErreurEnvoiSansBus = -4960;

// Default time-out, in ticks of 1/60 s (the bus's own default).
inline constexpr long kDelaiEnvoiParDefaut = -1;

// Sends `evenement` (a method call) and waits at most `delai` ticks (−1: the bus default). On success
// `*reponse` (when given) holds the reply; on a peer's error it holds the error message.
int EnvoieEvenementAppleSynchrone(const QDBusMessage& evenement, QDBusMessage* reponse, long delai);

// The connection the calling thread sends on.
QDBusConnection DonneConnexionBusPourFil();

// The uid of the process that owns a bus name, or −1 when unknown. Any thread.
long long DonneUidProprietaireNom(const QString& nom);
// The process id of the owner of a bus name, or −1 when unknown. Any thread.
long long DonnePidProprietaireNom(const QString& nom);
