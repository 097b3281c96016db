/*
 * Checks that a web page's background takes its view's palette window colour once configured, here
 * 0x123456, and goes back to white when reset.
 */
#include "fondation/qt/ArrierePlanWeb.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

namespace {

TEST(ArrierePlanWeb, ConfigurePuisReinitialise) {
    QWebEngineView vue;
    QPalette palette = vue.palette();
    palette.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    vue.setPalette(palette);
    ConfigureArrierePlan(&vue);
    EXPECT_EQ(vue.page()->backgroundColor(), QColor(0x12, 0x34, 0x56));
    ReinitialiseArrierePlan(&vue);
    EXPECT_EQ(vue.page()->backgroundColor(), QColor(Qt::white));
    // A null view must be accepted; returning without a crash is the whole check.
    ConfigureArrierePlan(nullptr);
}

} // namespace
