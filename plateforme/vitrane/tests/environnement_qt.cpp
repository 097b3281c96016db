// One QApplication for the whole test program: fonts, documents and widgets need it. Every widget
// test program links this file.

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

namespace {

int gArgc = 1;
char gNom[] = "quillane_tests";
char* gArgv[] = {gNom, nullptr};

class EnvironnementQt : public ::testing::Environment {
public:
    void SetUp() override { monApplication = std::make_unique<QApplication>(gArgc, gArgv); }
    void TearDown() override { monApplication.reset(); }

private:
    std::unique_ptr<QApplication> monApplication;
};

[[maybe_unused]] ::testing::Environment* const gEnvironnement =
    ::testing::AddGlobalTestEnvironment(new EnvironnementQt);

} // namespace
