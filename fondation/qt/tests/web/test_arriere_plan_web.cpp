#include "fondation/qt/ArrierePlanWeb.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

namespace {

int gArgc = 1;
char gNom[] = "fondation_web_tests";
char* gArgv[] = {gNom, nullptr};

class EnvironnementWeb : public ::testing::Environment {
public:
    void SetUp() override {
        // WebEngine wants these before the application exists; the sandbox refuses to run as root.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        monApplication = std::make_unique<QApplication>(gArgc, gArgv);
    }
    void TearDown() override { monApplication.reset(); }

private:
    std::unique_ptr<QApplication> monApplication;
};

[[maybe_unused]] ::testing::Environment* const gEnvironnement =
    ::testing::AddGlobalTestEnvironment(new EnvironnementWeb);

TEST(ArrierePlanWeb, ConfigurePuisReinitialise) {
    QWebEngineView vue;
    QPalette palette = vue.palette();
    palette.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    vue.setPalette(palette);
    ConfigureArrierePlan(&vue);
    EXPECT_EQ(vue.page()->backgroundColor(), QColor(0x12, 0x34, 0x56));
    ReinitialiseArrierePlan(&vue);
    EXPECT_EQ(vue.page()->backgroundColor(), QColor(Qt::white));
    ConfigureArrierePlan(nullptr);
}

} // namespace
