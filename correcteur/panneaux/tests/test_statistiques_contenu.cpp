// The content statistics panel over a real controller: the sixteen fields, the calculator repaired at
// creation, the total in the interface's number format with a currency code or symbol, and the
// currency before the amount in English.

#include "ControleurEssai.h"
#include "FenetrePanneauEssai.h"

#include "correcteur/panneaux/CalculCout.h"
#include "correcteur/panneaux/StatistiquesContenuView.h"
#include "fondrel/Traduction.h"
#include "fondrel/Valeur.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/Prisme.h"
#include "ChainesEssai.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Runs the panel on the base fixture's controller and on a test window whose defaults hold the
// calculator's unit, currency and rate. Values stored with Mets must come before CreePanneau,
// because creation reads and repairs them.
class StatistiquesContenu : public Controleur {
protected:
    void TearDown() override {
        // One test switches the locale to English; this state outlives the test, so French is put
        // back for the next ones.
        _InitLocale(kFrancais);
        Controleur::TearDown();
    }
    // A panel as the registry makes it: window, controller, then its prism.
    std::unique_ptr<StatistiquesContenuView> CreePanneau() {
        auto panneau = std::make_unique<StatistiquesContenuView>();
        maFenetrePanneau.monControleur = monControleur.get();
        panneau->setFenCorrecteur(&maFenetrePanneau);
        panneau->setCtrlCorrecteur(monControleur.get());
        panneau->setFiltre(Prisme::FiltreStatistiques());
        return panneau;
    }
    sdd::Valeur Lis(const char* cle) const { return maFenetrePanneau.defauts.DonneObjet(U(cle)); }
    void Mets(const char* cle, const sdd::Valeur& valeur) {
        maFenetrePanneau.defauts.MetsObjet(U(cle), valeur);
    }

    FenetrePanneauEssai maFenetrePanneau;
};

TEST_F(StatistiquesContenu, LePanneauReparaLesValeursDuCalculALaCreation) {
    const UniChaine parDefaut = PrefsLingPub::Commun()->DonneDeviseParDefaut();
    struct Cas {
        int unite;
        const char* devise;
        int uniteAttendue;
        UniChaine deviseAttendue;
    };
    // A unit outside the list falls back to 2: 7 and -1 do, 3 stays. "€" and "CHF" are kept, while
    // "Fr." is replaced by the default currency.
    const Cas cas[] = {
        {7, "€", 2, U("€")},
        {-1, "Fr.", 2, parDefaut},
        {3, "CHF", 3, U("CHF")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.unite);
        Mets(calcul_cout::kCleUnite, sdd::Valeur(c.unite));
        Mets(calcul_cout::kCleDevise, sdd::Valeur(c.devise));
        Mets(calcul_cout::kCleTaux, sdd::Valeur(-3.0));
        auto panneau = CreePanneau();
        EXPECT_EQ(Lis(calcul_cout::kCleUnite).DonneEntier(), c.uniteAttendue);
        EXPECT_EQ(Lis(calcul_cout::kCleDevise).DonneChaine(), c.deviseAttendue);
        EXPECT_EQ(Lis(calcul_cout::kCleTaux).DonneReel(), 0.0);
        // The pop-ups show what is stored.
        EXPECT_EQ(panneau->champFrequence()->currentIndex(), c.uniteAttendue);
        EXPECT_EQ(panneau->champDevise()->currentText(), VersQString(c.deviseAttendue));
        // The stored unit is also the pop-up's index, so the entries must stay in the order of the
        // unit numbers, one for each.
        EXPECT_EQ(panneau->champFrequence()->count(), calcul_cout::kNombreUnites);
    }
}

// 12.5 per word with 1234 words: 15 425, in the French number format, followed by a code or a symbol.
TEST_F(StatistiquesContenu, LeTotalDuTauxParMotAvecUnCodeOuUnSymbole) {
    ASSERT_NE(OuvreScript("langue | fr\n", u"Le chat dort. Il pleut.\n\nLa pluie tombe."), nullptr);
    // The word count is overwritten so that the total is known: 1234 × 12.5 = 15 425. The sentence
    // and paragraph counts stay those of the text, 3 and 2.
    monControleur->DonneStatistiques().nbMots = 1234;
    Mets(calcul_cout::kCleUnite, sdd::Valeur(2));
    Mets(calcul_cout::kCleTaux, sdd::Valeur(12.5));
    struct Cas {
        const char* devise;
        const char* contexte;
        QString total;
    };
    const Cas cas[] = {
        {"CHF", "Arg1 : montant; arg2 : code monétaire (ex.: CHF)", QString::fromUtf16(u"15\u202F425 CHF")},
        {"$", "Arg1 : montant; arg2 : symbole monétaire (ex.: $)", QString::fromUtf16(u"15\u202F425 $")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.devise);
        Mets(calcul_cout::kCleDevise, sdd::Valeur(c.devise));
        auto panneau = CreePanneau();
        EXPECT_EQ(panneau->champMontant()->text(), QStringLiteral("12,5"));
        panneau->rafraichirAffichage();
        EXPECT_EQ(panneau->champTotal()->text(), c.total);
        // The context tells a code from a symbol: "CHF" takes the one for codes, "$" the one for
        // symbols.
        EXPECT_STREQ(statistiques::DonneContexteMontant(U(c.devise)), c.contexte);
    }

    // The sixteen fields show the controller's record.
    auto panneau = CreePanneau();
    // The last case left "$" in the defaults, so the totals below end with it.
    panneau->rafraichirAffichage();
    const sStatsContenu& s = panneau->statsContenu();
    EXPECT_EQ(s.nbMots, 1234);
    EXPECT_EQ(panneau->champNombre(2)->text(), VersQString(s.chNbMots));
    EXPECT_EQ(panneau->champTexte(2)->text(), QStringLiteral("mots"));
    EXPECT_EQ(panneau->champNombre(1)->text(), QStringLiteral("3"));
    EXPECT_EQ(panneau->champTexte(1)->text(), QStringLiteral("phrases"));
    // Eight pairs of a number and its caption make the sixteen fields.
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(panneau->champNombre(i)->text().isEmpty()) << i;
        EXPECT_FALSE(panneau->champTexte(i)->text().isEmpty()) << i;
    }

    // Typing a rate recomputes and stores it; a text that is no number counts as 0.
    QTest::keyClicks(panneau->champMontant(), QStringLiteral("x"));
    EXPECT_EQ(Lis(calcul_cout::kCleTaux).DonneReel(), 0.0);
    EXPECT_TRUE(panneau->champTotal()->text().startsWith(QStringLiteral("0 ")));
    panneau->champMontant()->clear();
    // The field is cleared first, or the x would stay in it and the rate would still count as 0.
    // The new total is 0.5 × 1234 = 617.
    QTest::keyClicks(panneau->champMontant(), QStringLiteral("0,5"));
    EXPECT_EQ(Lis(calcul_cout::kCleTaux).DonneReel(), 0.5);
    EXPECT_EQ(panneau->champTotal()->text(), QStringLiteral("617 $"));
    // Another unit: paragraphs.
    ASSERT_EQ(s.nbParags, 2);
    panneau->champFrequence()->setCurrentIndex(4);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // test emits it itself. With 2 paragraphs the total is 2 × 0.5 = 1.
    emit panneau->champFrequence()->activated(4);
    EXPECT_EQ(Lis(calcul_cout::kCleUnite).DonneEntier(), 4);
    EXPECT_EQ(panneau->champTotal()->text(), QStringLiteral("1 $"));

    panneau->resize(340, 420);
    panneau->show();
    // Lets the pending show and layout events run before the picture is taken.
    QTest::qWait(20);
    panneau->grab().save(ImageEssai("statistiques_contenu.png"));
}

TEST_F(StatistiquesContenu, EnAnglaisLaDeviseVientAvantLeMontant) {
    Mets(calcul_cout::kCleTaux, sdd::Valeur(1234.5));
    const std::pair<eLangue, bool> cas[] = {{kFrancais, false}, {kAnglais, true}};
    for (const auto& [langue, deviseAvant] : cas) {
        SCOPED_TRACE(langue);
        // The locale is set before the panel is made, so that the panel is created, and its rate
        // formatted, in the language of the case.
        _InitLocale(langue);
        auto panneau = CreePanneau();
        panneau->resize(340, 420);
        panneau->show();
        panneau->layout()->activate();
        QTest::qWait(10);
        // mapTo gives both positions in the panel's coordinates; x() alone is relative to a
        // widget's own parent, and would not compare if the parents differ.
        const int xMontant = panneau->champMontant()->mapTo(panneau.get(), QPoint(0, 0)).x();
        const int xDevise = panneau->champDevise()->mapTo(panneau.get(), QPoint(0, 0)).x();
        // One check covers both orders: the comparison must be true in English and false in
        // French.
        EXPECT_EQ(xDevise < xMontant, deviseAvant);
        EXPECT_EQ(panneau->champMontant()->text(),
                  langue == kAnglais ? QStringLiteral("1,234.5") : QString::fromUtf16(u"1\u202F234,5"));
    }
}

} // namespace
