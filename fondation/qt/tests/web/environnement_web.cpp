// One QApplication for a test program that shows web pages, made the way WebEngine needs it.

#include <gtest/gtest.h>

#include <QApplication>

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
    void TearDown() override { monApplication.reset(); }

private:
    std::unique_ptr<QApplication> monApplication;
};

[[maybe_unused]] ::testing::Environment* const gEnvironnement =
    ::testing::AddGlobalTestEnvironment(new EnvironnementWeb);

} // namespace
