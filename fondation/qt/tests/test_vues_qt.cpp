#include "fondation/qt/VuesQt.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <chrono>

namespace {

// A window holding a box with a field and a label, and a button with a widget inside it.
class PropagationTest : public ::testing::Test {
protected:
    PropagationTest()
        : maBoite(new QGroupBox(&maFenetre)), monChamp(new QLineEdit(maBoite)),
          monLibelle(new QLabel(maBoite)), monBouton(new QPushButton(&maFenetre)),
          monInterieurBouton(new QLineEdit(monBouton)) {}

    QWidget maFenetre;
    QGroupBox* maBoite;
    QLineEdit* monChamp;
    QLabel* monLibelle;
    QPushButton* monBouton;
    QLineEdit* monInterieurBouton;
};

TEST_F(PropagationTest, DesactiveLesControlesDeLArbre) {
    PropageEtatActif(&maFenetre, false);
    EXPECT_FALSE(monChamp->isEnabled());
    EXPECT_FALSE(monLibelle->isEnabled()); // Qt greys its text through the disabled palette
    EXPECT_FALSE(monBouton->isEnabled());
    EXPECT_TRUE(maBoite->isEnabled()); // a container is gone through, not disabled
    // The inside of a control is not visited: disabled only through its parent.
    EXPECT_TRUE(monInterieurBouton->isEnabledTo(monBouton));

    PropageEtatActif(&maFenetre, true);
    for (QWidget* w : {static_cast<QWidget*>(monChamp), static_cast<QWidget*>(monLibelle),
                       static_cast<QWidget*>(monBouton), static_cast<QWidget*>(monInterieurBouton)})
        EXPECT_TRUE(w->isEnabled());
}

TEST(VuesQt, DateDUnEvenement) {
    using namespace std::chrono;
    const auto maintenant = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    const QDateTime date = DonneDateEvenement(static_cast<quint64>(maintenant - 2000));
    const qint64 ecart = date.msecsTo(QDateTime::currentDateTime());
    EXPECT_GE(ecart, 2000);
    EXPECT_LT(ecart, 3000);
    // A timestamp ahead of the clock: now.
    EXPECT_LT(
        DonneDateEvenement(static_cast<quint64>(maintenant + 60000)).msecsTo(QDateTime::currentDateTime()),
        1000);
}

} // namespace
