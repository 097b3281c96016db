// The free-search panel: the options stored with the prisms' settings (inflections only with whole
// word), the search on each Return, the results line, and its picture.

#include "correcteur/panneaux/RechercheLibreView.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/Prisme.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

class RechercheEssai : public InspectionRechercheLibreView {
public:
    void metsChaineRecherche(const UniChaine& texte) override { textes.push_back(VersQString(texte)); }
    void effectueRechercheControleur() override { ++recherches; }
    int nombreCasPrisme() const override { return cas; }
    void stockeReglagesPrismes() override {
        ++stockages;
        // What the store receives: the settings as they are at that moment.
        stockes.push_back(
            {Prisme::ReglageMotEntier(), Prisme::ReglageRespecterCasse(), Prisme::ReglageFlexions()});
    }

    struct Reglages {
        bool motEntier, casse, flexions;
    };
    std::vector<QString> textes;
    int recherches = 0;
    int cas = 0;
    int stockages = 0;
    std::vector<Reglages> stockes;
};

class RechercheLibre : public ::testing::Test {
protected:
    void SetUp() override {
        mesAvant = {Prisme::ReglageMotEntier(), Prisme::ReglageRespecterCasse(), Prisme::ReglageFlexions()};
        Prisme::MetsReglageMotEntier(false);
        Prisme::MetsReglageRespecterCasse(false);
        Prisme::MetsReglageFlexions(false);
    }
    void TearDown() override {
        Prisme::MetsReglageMotEntier(mesAvant[0]);
        Prisme::MetsReglageRespecterCasse(mesAvant[1]);
        Prisme::MetsReglageFlexions(mesAvant[2]);
    }
    std::array<bool, 3> mesAvant{};
};

} // namespace

// The panel starts from the settings; with whole word off the inflections cannot be used, and any
// change stores them off whatever their button shows.
TEST_F(RechercheLibre, OptionsStockees) {
    Prisme::MetsReglageRespecterCasse(true);
    Prisme::MetsReglageFlexions(true); // left on by an earlier state
    RechercheEssai panneau;
    EXPECT_TRUE(panneau.casseCochay());
    EXPECT_TRUE(panneau.optionSensibleALaCasse()->isChecked());
    EXPECT_TRUE(panneau.flexionsCochay());
    EXPECT_FALSE(panneau.motEntierCochay());
    EXPECT_FALSE(panneau.optionFlexions()->isEnabled());
    EXPECT_FALSE(panneau.optionMotEntier()->toolTip().isEmpty());

    panneau.optionSensibleALaCasse()->click();
    ASSERT_EQ(panneau.stockes.size(), 1u);
    EXPECT_FALSE(panneau.stockes[0].casse);
    EXPECT_FALSE(panneau.stockes[0].flexions); // the button still shows a tick
    EXPECT_TRUE(panneau.optionFlexions()->isChecked());
    EXPECT_EQ(panneau.recherches, 1);

    // Whole word on: the inflections become usable and are stored as shown.
    panneau.optionMotEntier()->click();
    EXPECT_TRUE(panneau.optionFlexions()->isEnabled());
    ASSERT_EQ(panneau.stockes.size(), 2u);
    EXPECT_TRUE(panneau.stockes[1].motEntier);
    EXPECT_TRUE(panneau.stockes[1].flexions);
    panneau.optionFlexions()->click();
    EXPECT_FALSE(panneau.stockes.back().flexions);
    panneau.optionFlexions()->click();
    EXPECT_TRUE(panneau.stockes.back().flexions);
    // Whole word off again: stored off although ticked.
    panneau.optionMotEntier()->click();
    EXPECT_FALSE(panneau.optionFlexions()->isEnabled());
    EXPECT_FALSE(panneau.stockes.back().flexions);
    EXPECT_FALSE(Prisme::ReglageFlexions());

    // A property set by the program moves its button, as the user would by clicking it.
    panneau.setCasseCochay(true);
    EXPECT_TRUE(panneau.optionSensibleALaCasse()->isChecked());
}

// Each Return hands the text over and runs the search, also for the same text twice.
TEST_F(RechercheLibre, RechercheAChaqueRetour) {
    RechercheEssai panneau;
    QTest::keyClicks(panneau.champRecherche(), QStringLiteral("chat"));
    QTest::keyClick(panneau.champRecherche(), Qt::Key_Return);
    QTest::keyClick(panneau.champRecherche(), Qt::Key_Return);
    EXPECT_EQ(panneau.textes, (std::vector<QString>{QStringLiteral("chat"), QStringLiteral("chat")}));
    EXPECT_EQ(panneau.recherches, 2);
}

// The results line: empty while the field is, whatever was counted; else the number and the word.
TEST_F(RechercheLibre, LigneDesResultats) {
    struct Cas {
        const char* champ;
        int n;
        const char* ligne;
    };
    const Cas cas[] = {
        {"", 3, ""},
        {"chat", 0, "Aucun résultat"},
        {"chat", 1, "1 résultat"},
        {"chat", 2, "2 résultats"},
    };
    for (const Cas& c : cas) {
        RechercheEssai panneau;
        panneau.cas = c.n;
        panneau.champRecherche()->setText(QString::fromUtf8(c.champ));
        panneau.rafraichirAffichage();
        EXPECT_EQ(panneau.nombreResultats()->text(), QString::fromUtf8(c.ligne)) << c.champ << " " << c.n;
    }
}

// Put on screen, the field takes the keyboard; the picture goes to the build folder.
TEST_F(RechercheLibre, FocusEtImage) {
    Prisme::MetsReglageMotEntier(true);
    RechercheEssai panneau;
    panneau.resize(260, 180);
    panneau.show();
    panneau.champRecherche()->setText(QStringLiteral("chat"));
    panneau.cas = 2;
    panneau.rafraichirAffichage();
    panneau.panneauEstAffichay();
    QCoreApplication::processEvents();
    EXPECT_EQ(panneau.focusWidget(), panneau.champRecherche());
    const QImage image = panneau.grab().toImage();
    const QString chemin =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("panneau_recherche_libre.png"));
    EXPECT_TRUE(image.save(chemin)) << chemin.toStdString();
}

// The side panels' text size: the field, the options and the results line grow with it.
TEST_F(RechercheLibre, LaTailleDuTexteAgranditLePanneau) {
    RechercheEssai panneau;
    panneau.resize(240, 300);
    const double champ = panneau.champRecherche()->font().pointSizeF();
    const double option = panneau.optionMotEntier()->font().pointSizeF();
    const int hauteur = panneau.optionMotEntier()->sizeHint().height();
    panneau.setTextSizeMultiplier(1.5);
    EXPECT_NEAR(panneau.champRecherche()->font().pointSizeF(), champ * 1.5, 0.05);
    EXPECT_NEAR(panneau.optionMotEntier()->font().pointSizeF(), option * 1.5, 0.05);
    EXPECT_NEAR(panneau.nombreResultats()->font().pointSizeF(), option * 1.5, 0.05);
    EXPECT_GT(panneau.optionMotEntier()->sizeHint().height(), hauteur);
}
