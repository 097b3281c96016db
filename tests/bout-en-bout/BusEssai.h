#pragma once

// What the tests of the program under load and faults share: the messages of its services and
// requests, the text hosts of other programs (the connector tests' scripted host, run on the test
// user's bus) and the request a host's connector sends for a correction of its text.

#include "ProgrammeEssai.h"

#include "connecteur-cocoa/tests/ProcessusHoteEssai.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QThread>
#include <QVariantList>
#include <QVariantMap>

#include <string>

namespace bout_en_bout {

inline constexpr const char* kCheminServicesEssai = "/com/tolvane/Quillane/Services";
inline constexpr const char* kErreurOccupeEssai = "com.tolvane.Quillane.Erreur.Occupe";

// A call of the services object: service(texte, proprietes).
inline QDBusMessage MessageServices(const char* service, const QString& texte, const QVariantMap& proprietes) {
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("com.tolvane.Quillane"), QLatin1String(kCheminServicesEssai),
        QStringLiteral("com.tolvane.Quillane.Services"), QLatin1String(service));
    message << texte << proprietes;
    return message;
}

// A request of class "QulQ" with its parameters.
inline QDBusMessage MessageRequete(const char* evenement, const QVariantMap& parametres) {
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("com.tolvane.Quillane"), QStringLiteral("/com/tolvane/Quillane"),
        QStringLiteral("com.tolvane.Quillane.Requetes"), QStringLiteral("Requete"));
    message << QStringLiteral("QulQ") << QLatin1String(evenement) << parametres;
    return message;
}

// A mail's text with one error ("manger", from 5 to 11), the selection at its start.
inline constexpr const char* kTexteHote = "1:0:0:s:Il a manger une pomme.";

// A mail client's name for its text: long enough for the program's mail connector to serve it, its
// process id in it.
inline std::string NomHoteCourriel(int numero) {
    return "Mail-%pid%-Lettre numéro " + std::to_string(numero) + " à corriger pour la réunion de lundi";
}

// The request of a host's connector for a correction of its text, as it sends it.
inline QDBusMessage DemandeCorrection(const ProcessusHoteEssai& hote) {
    return MessageRequete("Corr", {{QStringLiteral("txtr"), QString::fromStdString(hote.Nom().EnUTF8())},
                                   {QStringLiteral("pid "), QVariant::fromValue<qint32>(qint32(hote.Pid()))},
                                   {QStringLiteral("titr"), QStringLiteral("Lettre")},
                                   {QStringLiteral("QuiA"), QStringLiteral("ModuleCourrielEssai")},
                                   {QStringLiteral("Vers"), QVariant::fromValue<qint32>(9)}});
}

// Waits until the condition holds, at most the usual delay. The test's loop turns meanwhile: what the
// program and the hosts write comes in.
template <typename F> bool AttendsQue(F condition, int delaiMs = kDelaiMs) {
    QDeadlineTimer limite(delaiMs);
    while (!condition()) {
        if (limite.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    return true;
}

} // namespace bout_en_bout
