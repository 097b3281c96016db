// The categories' and the tenses' panels over a controller (scripted engine) whose sentences file words
// under the real category and tense prisms: the page loaded selects the first row; the slices are
// exactly the counted rows (the frequent categories, which the categories prism lists first) with the
// page's inPie flags agreeing; all the categories and back, the extra slices going from the end; an
// index from the page or from the pie that is no row never reaches the controller; a click on the
// background selects no category; a tense's tooltip over its slice, none over the background, still
// right after a resize. Pictures of both panels go to the build folder.

#include "ControleurEssai.h"

#include "correcteur/controle/Statistiques.h"
#include "correcteur/panneaux/web/PagePanneauDetails.h"
#include "correcteur/panneaux/web/StatistiquesCategoriesView.h"
#include "correcteur/panneaux/web/StatistiquesTempsView.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/Prisme.h"
#include "vitrane/DCTarte.h"
#include "ScriptPageEssai.h"
#include "ImagesEssai.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QHelpEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace {

// The arguments of the page's setPointe calls since its last initTarte.
QJsonArray Pointes(QWebEngineView& vue) {
    return QJsonDocument::fromJson(EvalueDansLaPage(vue, QStringLiteral("JSON.stringify(pointes)")).toString().toUtf8())
        .array();
}

// A sentence of 28 words; each (prism, count) files that many distinct words under the prism.
std::string Script(const std::vector<std::pair<std::uint32_t, int>>& comptes) {
    std::ostringstream s;
    s << "langue | fr\n"
         "phrase | Le chat noir mange une souris grise dans le jardin de la maison pendant que le chien dort "
         "près du feu et les enfants jouent dehors avec joie.\n";
    int jeton = 0;
    for (const auto& [prisme, n] : comptes)
        for (int i = 0; i < n; ++i, ++jeton)
            s << "expression | " << jeton << " | " << jeton + 1 << " | " << prisme << " | essai.categorie\n";
    return s.str();
}

const std::u16string kTexteStatistiquesTarte =
    u"Le chat noir mange une souris grise dans le jardin de la maison pendant que le chien "
    u"dort près du feu et les enfants jouent dehors avec joie.";

template <class Vue> class PanneauTarte : public Controleur {
protected:
    void Ouvre(const std::vector<std::pair<std::uint32_t, int>>& comptes, const Prisme* filtre) {
        ASSERT_NE(OuvreScript(Script(comptes), kTexteStatistiquesTarte), nullptr);
        monPanneau = std::make_unique<Vue>();
        monPanneau->setCtrlCorrecteur(monControleur.get());
        monPanneau->setFiltre(filtre);
        monPanneau->resize(320, 560);
        monPanneau->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return monPanneau->webViewPret(); }, 30000));
    }
    void TearDown() override {
        monPanneau.reset();
        Controleur::TearDown();
    }
    QWebEngineView& Vue_() { return *monPanneau->webView(); }
    // Waits until the page holds `n` rows.
    bool AttendsLignes(int n) {
        return QTest::qWaitFor([&] { return Pointes(Vue_()).size() == n; }, 10000);
    }
    void Image(const QString& nom) {
        QTest::qWait(300);
        const QString chemin = QDir(DossierImages()).filePath(nom);
        EXPECT_TRUE(monPanneau->grab().save(chemin)) << chemin.toStdString();
    }

    std::unique_ptr<Vue> monPanneau;
};

const Prisme* Categorie(long i) {
    return Prisme::FiltreCategories()->DonneEnfant(i);
}

class Categories : public PanneauTarte<StatistiquesCategoriesView> {
protected:
    void SetUp() override {
        PanneauTarte::SetUp();
        // Nouns 6, proper nouns 1, adjectives 3, verbs 4, adverbs 2, determiners 5, pronouns 2,
        // prepositions 3, conjunctions 1.
        Ouvre({{351, 6}, {352, 1}, {353, 3}, {354, 4}, {355, 2}, {356, 5}, {357, 2}, {358, 3}, {359, 1}},
              Prisme::FiltreCategories());
    }
};

// The slices are the rows the controller counts: the same names, in the same order, and the page's
// inPie flag says so of every row.
void VerifieTarteEtPage(DCTarte& tarte, QWebEngineView& vue, const StatsCategories& stats) {
    ASSERT_EQ(tarte.nombrePointes(), stats.nombreComptees);
    const QJsonArray pointes = Pointes(vue);
    ASSERT_EQ(pointes.size(), static_cast<int>(stats.rangees.size()));
    for (int i = 0; i < pointes.size(); ++i) {
        SCOPED_TRACE(i);
        const QJsonArray arguments = pointes[i].toArray();
        ASSERT_EQ(arguments.size(), 6);
        const bool dansTarte = i < tarte.nombrePointes();
        EXPECT_EQ(arguments[5].toBool(), dansTarte);
        EXPECT_EQ(arguments[2].toString(), VersQString(stats.rangees[static_cast<std::size_t>(i)].libelle));
        if (dansTarte) {
            EXPECT_EQ(tarte.pretePointe(i)->chaine(),
                      VersQString(stats.rangees[static_cast<std::size_t>(i)].libelle));
            EXPECT_EQ(tarte.pretePointe(i)->valeur(), stats.rangees[static_cast<std::size_t>(i)].nombre);
        }
    }
}

TEST_F(Categories, LesPointesSontLesLignesCompteesDeToutesAuxPrincipales) {
    // The first load selected the first category.
    ASSERT_TRUE(QTest::qWaitFor([&] { return monControleur->DonnePrismeAffiche() == Categorie(0); }, 10000));
    EXPECT_EQ(monPanneau->indexSelectionnay(), 0);
    ASSERT_TRUE(AttendsLignes(11));

    StatsCategories principales;
    monControleur->DonneStatsCategories(false, principales);
    EXPECT_EQ(principales.nombreComptees, 4);
    for (int i = 0; i < principales.nombreComptees; ++i)
        EXPECT_TRUE(principales.rangees[static_cast<std::size_t>(i)].prisme->EstCategorieFrequente());
    EXPECT_EQ(principales.total, 6 + 3 + 4 + 2);
    VerifieTarteEtPage(*monPanneau->tarte(), Vue_(), principales);
    EXPECT_EQ(monPanneau->tarte()->pretePointe(0)->etiquette(),
              DCPointeDeTarte::DCPointeDeTarteEtiquetteChaineEtCardinalite);
    std::vector<DCPointeDeTarte*> avant;
    for (int i = 0; i < 4; ++i)
        avant.push_back(monPanneau->tarte()->pretePointe(i));

    // All the categories, through the page's link: every row in the pie, the slices without names.
    EvalueDansLaPage(Vue_(), QStringLiteral("afficherToutes(); 1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return monPanneau->toutesLesCategories(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Pointes(Vue_()).size() == 11 && Pointes(Vue_())[10].toArray()[5].toBool(); }, 10000));
    StatsCategories toutes;
    monControleur->DonneStatsCategories(true, toutes);
    EXPECT_EQ(toutes.nombreComptees, 11);
    VerifieTarteEtPage(*monPanneau->tarte(), Vue_(), toutes);
    EXPECT_EQ(monPanneau->tarte()->pretePointe(0)->etiquette(),
              DCPointeDeTarte::DCPointeDeTarteEtiquetteCardinalite);
    // The page offers fewer categories now.
    EXPECT_FALSE(EvalueDansLaPage(Vue_(), QStringLiteral("document.getElementById('moins').hidden")).toBool());
    EXPECT_EQ(EvalueDansLaPage(Vue_(), QStringLiteral("document.getElementById('moins').textContent")).toString(),
              QStringLiteral("Moins de catégories…"));
    Image(QStringLiteral("statistiques-categories-toutes.png"));

    // Back to the frequent ones: the extra slices go from the end, the first ones stay.
    EvalueDansLaPage(Vue_(), QStringLiteral("cacherRares(); 1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !monPanneau->toutesLesCategories(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Pointes(Vue_()).size() == 11 && !Pointes(Vue_())[10].toArray()[5].toBool(); }, 10000));
    EXPECT_EQ(monPanneau->nombrePointes(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(monPanneau->tarte()->pretePointe(i), avant[static_cast<std::size_t>(i)]);
    VerifieTarteEtPage(*monPanneau->tarte(), Vue_(), principales);
    EXPECT_FALSE(EvalueDansLaPage(Vue_(), QStringLiteral("document.getElementById('plus').hidden")).toBool());
    Image(QStringLiteral("statistiques-categories.png"));
}

TEST_F(Categories, UnIndexQuiNEstPasUneLigneNArriveJamaisAuControleur) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return monControleur->DonnePrismeAffiche() == Categorie(0); }, 10000));
    QSignalSpy annonces(monPanneau->tarte(), &DCTarte::selectionWillChange);
    // From the page: two indexes that are no row, then a good one (the calls arrive in order).
    EvalueDansLaPage(Vue_(), QStringLiteral("correcteur.setSelectedIndex(99); correcteur.setSelectedIndex(-2);"
                                  "correcteur.setSelectedIndex(11); correcteur.setSelectedIndex(2); 1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return monPanneau->indexSelectionnay() == 2; }, 10000));
    ASSERT_EQ(annonces.size(), 1);
    EXPECT_EQ(annonces.first().first().toInt(), 2);
    EXPECT_EQ(monControleur->DonnePrismeAffiche(), Categorie(2));
    // From the pie: an index past the rows is not handed on.
    monPanneau->tarte()->setSelectedIndex(40);
    EXPECT_EQ(monPanneau->indexSelectionnay(), 2);
    EXPECT_EQ(monControleur->DonnePrismeAffiche(), Categorie(2));
    // A rare category, picked in the page, has no slice but is a row.
    monPanneau->activerPointeDeTarte(8);
    EXPECT_EQ(monControleur->DonnePrismeAffiche(), Categorie(8));
}

TEST_F(Categories, UnClicSurLeFondNeChoisitAucuneCategorie) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return monControleur->DonnePrismeAffiche() == Categorie(0); }, 10000));
    // The pie's own background keeps the choice.
    QTest::mouseClick(monPanneau->tarte(), Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(monControleur->DonnePrismeAffiche(), Categorie(0));
    // The panel's margin is its background.
    QTest::mouseClick(monPanneau.get(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(monPanneau->tarte()->selectedIndex(), -1);
    EXPECT_EQ(monPanneau->indexSelectionnay(), -1);
    EXPECT_EQ(monControleur->DonnePrismeAffiche(), Prisme::FiltreCategories());
    // The "%" toggle stands 6 points inside the pie's right edge; shares of the counted rows.
    QPushButton* bouton = monPanneau->boutonPourcentage();
    EXPECT_EQ(bouton->geometry().right() + 1, monPanneau->tarte()->width() - 6);
    bouton->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return Pointes(Vue_()).size() == 11 && Pointes(Vue_())[0].toArray()[3].toString().contains('%');
        },
        10000));
    EXPECT_EQ(monPanneau->tarte()->pretePointe(0)->etiquette(),
              DCPointeDeTarte::DCPointeDeTarteEtiquetteChaineEtPourcentage);
}

// Put back in the details area, or with another details language, the panel sends its category again.
TEST_F(Categories, RemisEnPlaceLePanneauRenvoieSaCategorie) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return monControleur->DonnePrismeAffiche() == Categorie(0); }, 10000));
    EXPECT_FALSE(monPanneau->webView()->acceptDrops());
    monControleur->SelectionneTemps(-1);
    ASSERT_EQ(monControleur->DonnePrismeAffiche(), Prisme::FiltreTemps());
    QWidget zone;
    monPanneau->setParent(&zone);
    EXPECT_EQ(monControleur->DonnePrismeAffiche(), Categorie(0));
    monControleur->SelectionneTemps(-1);
    monPanneau->langueAChange();
    EXPECT_EQ(monControleur->DonnePrismeAffiche(), Categorie(0));
    // Taken out, it sends nothing.
    monControleur->SelectionneTemps(-1);
    monPanneau->setParent(nullptr);
    EXPECT_EQ(monControleur->DonnePrismeAffiche(), Prisme::FiltreTemps());
}

class Temps : public PanneauTarte<StatistiquesTempsView> {
protected:
    void SetUp() override {
        PanneauTarte::SetUp();
        // Present 5, imperfect 3, future 2, conditional 1.
        Ouvre({{334, 5}, {335, 3}, {337, 2}, {338, 1}}, Prisme::FiltreTemps());
    }
};

TEST_F(Temps, LaBulleDUnTempsSurSaPointeAucuneAuFondMemeApresRedimensionnement) {
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return monControleur->DonnePrismeAffiche() == Prisme::FiltreTemps()->DonneEnfant(0); }, 10000));
    ASSERT_TRUE(AttendsLignes(11));
    // Five arguments a row, every tense a slice.
    for (const QJsonValue& p : Pointes(Vue_()))
        EXPECT_EQ(p.toArray().size(), 5);
    DCTarte* tarte = monPanneau->tarte();
    EXPECT_EQ(tarte->nombrePointes(), 11);
    const Prisme* present = Prisme::TrouvePrisme(334u);
    const Prisme* futur = Prisme::TrouvePrisme(337u);
    for (const QSize taille : {QSize(320, 560), QSize(520, 700), QSize(260, 420)}) {
        SCOPED_TRACE(taille.width());
        monPanneau->resize(taille);
        QTest::qWait(20);
        EXPECT_EQ(monPanneau->texteBulle(tarte->centrePointe(3)), VersQString(present->DonneAide()));
        EXPECT_EQ(monPanneau->texteBulle(tarte->centrePointe(6)), VersQString(futur->DonneAide()));
        EXPECT_TRUE(monPanneau->texteBulle(QPointF(1, 1)).isEmpty());
        // The way the toolkit asks: a help event on the pie.
        QHelpEvent aide(QEvent::ToolTip, tarte->centrePointe(3).toPoint(),
                        tarte->mapToGlobal(tarte->centrePointe(3).toPoint()));
        QApplication::sendEvent(tarte, &aide);
        EXPECT_EQ(QToolTip::text(), VersQString(present->DonneAide()));
        QHelpEvent fond(QEvent::ToolTip, QPoint(1, 1), tarte->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(tarte, &fond);
        // The bubble goes (after the toolkit's short delay).
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000));
    }
    EXPECT_FALSE(present->DonneAide().EstVide());
    // A tense picked in the page.
    EvalueDansLaPage(Vue_(), QStringLiteral("correcteur.setSelectedIndex(11); correcteur.setSelectedIndex(4); 1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return monPanneau->indexSelectionnay() == 4; }, 10000));
    EXPECT_EQ(monControleur->DonnePrismeAffiche(), Prisme::TrouvePrisme(335u));
    monPanneau->resize(320, 560);
    Image(QStringLiteral("statistiques-temps.png"));
}

} // namespace
