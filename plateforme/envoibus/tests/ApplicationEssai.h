#pragma once

// The Qt application object that the bus and the timers need; made once, kept for the whole run. And
// the base of the tests over the test run's session bus, skipped when there is none.

#include <QCoreApplication>
#include <QDBusConnection>

#include <gtest/gtest.h>

#include <cstdlib>

inline void AssureApplication() {
    static int argc = 1;
    static char nom[] = "essais_bus";
    static char* argv[] = {nom, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

// A fixture that sets more up calls this SetUp first and returns when IsSkipped().
class EssaiSurLeBus : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
            GTEST_SKIP() << "pas de bus de session";
        AssureApplication();
        if (!QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "bus de session injoignable";
    }
};
