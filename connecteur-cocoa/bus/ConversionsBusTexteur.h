#pragma once

// What the host proxy and the host adaptor agree on beyond the names: the bus types of each message's
// arguments and answers, and the zone dictionary.
//
// Out arguments of a message come after its answer, in order (selectionStart:end: answers "iii": the
// status, the start, the end). An answer that may be nil travels as a flag followed by the value
// ("bs": present, text), since the bus has no nil. A zone list is "aa{sv}", one dictionary per zone
// with the keys of QuilProtoTexteur::Zone; numbers are read as integers whatever their bus type (a
// missing key or a value that is no number reads as 0), the text must be a string.

#include "connecteur-cocoa/interfaces/QuilProtoTexteur.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <bitset>
#include <optional>

struct SignatureBusTexteur {
    QStringList entree; // one complete bus type per argument
    QStringList sortie; // one complete bus type per answer
};

SignatureBusTexteur DonneSignatureBus(MessageTexteur message);

// The messages a host answers: those of its introspection (another program's XML) whose method is in
// our interface with the bus types expected. None when the XML is malformed.
using CapacitesBusTexteur = std::bitset<kNombreMessagesTexteur>;
std::optional<CapacitesBusTexteur> LisCapacitesIntrospection(const QString& xml);

// An integer as the protocol sends it (a 32-bit "i").
inline QVariant EntierBus(std::int32_t n) {
    return QVariant::fromValue<qint32>(n);
}

QVariantMap ZoneEnDictionnaire(const QuilProtoTexteur::Zone& zone);
QuilProtoTexteur::Zone DictionnaireEnZone(const QVariantMap& dictionnaire);

// Registers the list of dictionaries with the bus types (once per process; any caller may).
void EnregistreTypesBusTexteur();

inline constexpr const char* kErreurBusTexteurEchec = "com.tolvane.QuilProtoTexteur.Error.Echec";
