#pragma once

// The widgets' application object of the integration's window tests; made once, kept for the run.

#include <QApplication>

inline void AssureApplicationGraphique() {
    static int argc = 1;
    static char nom[] = "essais_integration";
    static char* argv[] = {nom, nullptr};
    if (!QCoreApplication::instance())
        new QApplication(argc, argv);
}
