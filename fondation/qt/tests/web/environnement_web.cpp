// One QApplication for a test program that shows web pages, made the way WebEngine needs it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <memory>

namespace {

int gArgc = 1;
char gNom[] = "quillane_web_tests";
char* gArgv[] = {gNom, nullptr};

class EnvironnementWeb : public ::testing::Environment {
public:
    void SetUp() override {
        // WebEngine wants these before the application exists; the sandbox refuses to run as root.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        monApplication = std::make_unique<QApplication>(gArgc, gArgv);
    }
    // The application ends as the program's does: its loop quits (aboutToQuit, where web views kept
    // for later are let go while the engine is whole), then it is destroyed.
    void TearDown() override {
        QTimer::singleShot(0, monApplication.get(), &QCoreApplication::quit);
        QApplication::exec();
        monApplication.reset();
    }

private:
    std::unique_ptr<QApplication> monApplication;
};

[[maybe_unused]] ::testing::Environment* const gEnvironnement =
    ::testing::AddGlobalTestEnvironment(new EnvironnementWeb);

} // namespace
