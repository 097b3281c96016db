#pragma once

// A private session bus whose service folder holds the built executor's activation file, for the
// executor's tests and its benchmark: any user may connect (a caller of another user then reaches the
// executor, which refuses it), and the started executor inherits `environnement`.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <filesystem>
#include <fstream>

// Starts the bus daemon with its configuration written into `dossier`; its address, empty on failure.
inline QString LanceBusPriveExecuteur(QProcess& demon, const std::filesystem::path& dossier,
                                      const QProcessEnvironment& environnement) {
    const std::filesystem::path configuration = dossier / "bus.conf";
    std::ofstream(configuration)
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
           "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen><auth>EXTERNAL</auth>"
           "<servicedir>" DOSSIER_SERVICES "</servicedir>"
           "<policy context=\"default\"><allow user=\"*\"/><allow send_destination=\"*\" eavesdrop=\"true\"/>"
           "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
    demon.setProcessEnvironment(environnement);
    demon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + QString::fromStdString(configuration.string()),
                                                QStringLiteral("--print-address=1"), QStringLiteral("--nofork")});
    if (!demon.waitForStarted(10000))
        return {};
    while (!demon.canReadLine() && demon.waitForReadyRead(10000)) {
    }
    return QString::fromUtf8(demon.readLine()).trimmed();
}
