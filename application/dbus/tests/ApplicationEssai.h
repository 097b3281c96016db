#pragma once

// The Qt application object that the bus and the timers need; made once, kept for the whole run.

#include <QCoreApplication>

inline void AssureApplication() {
    static int argc = 1;
    static char nom[] = "application_dbus_tests";
    static char* argv[] = {nom, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}
