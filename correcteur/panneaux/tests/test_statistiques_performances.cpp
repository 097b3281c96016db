// The performance statistics panel over a real controller: the rates, the gauge's height from the
// score, the current level in blue, the definitions as tooltips, and only a double click on a level
// opening the dictionaries.

#include "ControleurEssai.h"
#include "FenetrePanneauEssai.h"

#include "correcteur/panneaux/StatistiquesPerformancesView.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/Prisme.h"
#include "vitrane/DCRectangleArrierePlan.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A document that notes the requests the corrector prepares (opening the dictionaries prepares one).
class DocumentRequetes : public DocumentCorrigeEssai {
public:
    using DocumentCorrigeEssai::DocumentCorrigeEssai;
    // Replaces the base behaviour, which is not called: the type is only noted, so requetes gives
    // the requests in the order they came.
    void PrepareRequete(int type) override { requetes.push_back(type); }
    std::vector<int> requetes;
};

class StatistiquesPerformances : public Controleur {
protected:
    // Sets the script before Cree, then opens the document and waits for Termine, so that callers
    // read the panel once the correction has ended. The checks are EXPECT because ASSERT needs a
    // function returning void. The returned reference lasts as long as monDocument holds this
    // document.
    DocumentRequetes& Ouvre(const char* script, const std::u16string& texte) {
        Scripte(script);
        CtrlCorrecteurImpl& controleur = Cree();
        auto document = std::make_unique<DocumentRequetes>(texte);
        // Taken before the move, which leaves document null.
        DocumentRequetes& d = *document;
        monDocument = std::move(document);
        EXPECT_TRUE(controleur.OuvreDocument(monDocument.get()));
        EXPECT_TRUE(Attends([&] { return Termine(); }));
        return d;
    }
    // Only connects and shows the panel; a test that needs the figures calls rafraichirAffichage
    // itself. The panel is handed raw pointers to the controller and to maFenetrePanneau, and the
    // tests destroy it before both.
    std::unique_ptr<StatistiquesPerformancesView> CreePanneau() {
        auto panneau = std::make_unique<StatistiquesPerformancesView>();
        maFenetrePanneau.monControleur = monControleur.get();
        panneau->setFenCorrecteur(&maFenetrePanneau);
        panneau->setCtrlCorrecteur(monControleur.get());
        panneau->setFiltre(Prisme::FiltreStatistiques());
        panneau->resize(320, 360);
        panneau->show();
        return panneau;
    }
    // The levels whose cell is blue.
    static std::vector<int> NiveauxBleus(const StatistiquesPerformancesView& p) {
        // Collects the level held in Qt::UserRole, not the row, and keeps going after a match, so
        // a missing or a second blue cell makes the caller's comparison fail.
        std::vector<int> bleus;
        for (int r = 0; r < p.niveaux()->count(); ++r)
            if (p.niveaux()->item(r)->foreground().color() ==
                StatistiquesPerformancesView::CouleurNiveauCourant())
                bleus.push_back(p.niveaux()->item(r)->data(Qt::UserRole).toInt());
        return bleus;
    }
    FenetrePanneauEssai maFenetrePanneau;
};

TEST_F(StatistiquesPerformances, LeNiveauEtLaJaugeSuiventLeScore) {
    struct Cas {
        const char* nom;
        const char* script;
        int niveau;
        bool aucuneErreur;
    };
    const Cas cas[] = {
        {"sans erreur", "langue | fr\n", 5, true},
        {"une erreur sur trois mots",
         "langue | fr\nphrase | Le chat dorrt.\ndetection | 2 | 1 | grammaire | fr.gram.accord | dort\n", 1,
         false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Ouvre(c.script, u"Le chat dorrt.");
        auto panneau = CreePanneau();
        panneau->rafraichirAffichage();
        StatsPerformances stats;
        monControleur->DonneStatsPerformances(stats);
        ASSERT_EQ(stats.niveau, c.niveau);
        EXPECT_EQ(NiveauxBleus(*panneau), std::vector<int>{c.niveau});
        // Level 5 is the top row, level 1 the bottom one.
        EXPECT_EQ(panneau->niveaux()->item(5 - c.niveau)->data(Qt::UserRole).toInt(), c.niveau);
        const int hauteurFond = panneau->metreFond()->height();
        const QRect jauge = panneau->quillanometre()->geometry();
        // The gauge fills its share of the background less 4 pixels: for a height of 204 and a
        // score of 0.5, lround(200 * 0.5) = 100. QRect::bottom() is top + height - 1, so the
        // expected bottom is 201, which leaves rows 202 and 203 free below.
        EXPECT_EQ(jauge.height(), static_cast<int>(std::lround((hauteurFond - 4) * stats.score)));
        EXPECT_EQ(jauge.bottom(), hauteurFond - 3);
        if (c.aucuneErreur) {
            EXPECT_EQ(jauge.height(), hauteurFond - 4);
            EXPECT_EQ(panneau->champTexte(0)->text(), QStringLiteral("Aucune erreur"));
            EXPECT_TRUE(panneau->champTexte(1)->text().isEmpty());
            QTest::qWait(10);
            panneau->grab().save(ImageEssai("statistiques_performances.png"));
        } else {
            EXPECT_LT(jauge.height(), hauteurFond / 4);
            EXPECT_EQ(panneau->champTexte(0)->text(), QStringLiteral("1 erreur/3 mots :"));
        }
        // The panel goes first, since it was given a raw pointer to the controller. The controller
        // goes before the next turn, where Ouvre replaces monDocument, the document it was opened
        // on.
        panneau.reset();
        monControleur.reset();
    }
}

// Neither Ouvre nor a refresh is called here: the five cells and their tooltips must be there as
// soon as the panel is set up.
TEST_F(StatistiquesPerformances, LesDefinitionsDesNiveauxSontLeursBulles) {
    auto panneau = CreePanneau();
    for (int r = 0; r < 5; ++r) {
        const QListWidgetItem* cellule = panneau->niveaux()->item(r);
        const int niveau = cellule->data(Qt::UserRole).toInt();
        EXPECT_EQ(niveau, 5 - r);
        EXPECT_EQ(cellule->toolTip(), VersQString(CtrlCorrecteurImpl::DonneDefinitionNiveau(niveau)));
        // Two empty strings would pass the comparison above.
        EXPECT_FALSE(cellule->toolTip().isEmpty());
    }
}

// A single click, or a double click of another button, does nothing; a double click opens the
// dictionaries on the level's name (the corrector prepares its document's request first).
TEST_F(StatistiquesPerformances, SeulUnDoubleClicSurUnNiveauOuvreLesDictionnaires) {
    DocumentRequetes& document = Ouvre("langue | fr\n", u"Le chat dort.");
    auto panneau = CreePanneau();
    panneau->rafraichirAffichage();
    // A list widget receives its mouse events on its viewport, and visualItemRect gives its
    // rectangle in that viewport's coordinates. Row 2 is level 5 - 2 = 3.
    QWidget* cases = panneau->niveaux()->viewport();
    const QPoint niveau3 = panneau->niveaux()->visualItemRect(panneau->niveaux()->item(2)).center();
    QTest::mouseClick(cases, Qt::LeftButton, {}, niveau3);
    QTest::mouseDClick(cases, Qt::RightButton, {}, niveau3);
    EXPECT_TRUE(document.requetes.empty());
    QTest::mouseDClick(cases, Qt::LeftButton, {}, niveau3);
    // The whole vector is compared, so a double click that prepared two requests would fail too.
    EXPECT_EQ(document.requetes, std::vector<int>{2});
}

} // namespace
