// The errors statistics panel over a real controller: its figures refreshed before the legends have
// loaded leave the histograms alone; bar and legend clicks choose a class, a second click on the
// selected class steps back up; the legend's picks beyond the classes are ignored; the switch to the
// alerts; and, with the real page offscreen, a class name reaching the page intact and a legend click
// reaching the panel. Pictures written into the build folder.

#include "ControleurEssai.h"

#include "correcteur/panneaux/PanneauxDetails.h"
#include "correcteur/panneaux/web/CorrecteurProxy.h"
#include "correcteur/panneaux/web/EnregistrementPanneauxWeb.h"
#include "correcteur/panneaux/web/PagePanneauDetails.h"
#include "correcteur/panneaux/web/StatistiquesErreursView.h"
#include "fondrel/Valeur.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/Prisme.h"
#include "vitrane/DCHistogramme.h"
#include "ScriptPageEssai.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr const char* kScriptStatistiquesErreurs = "langue | fr\n"
                                "phrase | Le chatt dorrt bien.\n"
                                "detection | 1 | 1 | orthographe | fr.ortho.mot-inconnu | chat\n"
                                "detection | 2 | 1 | grammaire | fr.gram.accord | dort\n"
                                "detection | 3 | 1 | grammaire | fr.gram.adverbe | bien\n"
                                "alerte\n";
constexpr const char16_t* kTexteStatistiquesErreurs = u"Le chatt dorrt bien.";

struct Appel {
    bool principale;
    QString fonction;
    std::vector<sdd::Valeur> arguments;
};

// The panel with its legends' loading in the test's hands; the calls into the pages are noted.
class PanneauNote : public StatistiquesErreursView {
public:
    void metsLegendesChargees() {
        mesLegendesChargees = true;
        pageAFiniDeCharger();
    }
    std::vector<Appel> appels;

protected:
    bool legendesChargees() const override { return mesLegendesChargees; }
    void appelleLegende(PagePanneauDetails* page, const QString& fonction,
                        const std::vector<sdd::Valeur>& arguments) override {
        appels.push_back({page == pagePrincipale(), fonction, arguments});
    }

private:
    bool mesLegendesChargees = false;
};

QString Image(const char* nom) {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/") + QString::fromLatin1(nom);
}

class StatistiquesErreurs : public Controleur {
protected:
    template <class Panneau> std::unique_ptr<Panneau> CreePanneau() {
        auto panneau = std::make_unique<Panneau>();
        panneau->setCtrlCorrecteur(monControleur.get());
        panneau->setFiltre(Prisme::FiltreRegroupements());
        panneau->resize(420, 520);
        panneau->show();
        // As the window does once the panel is in place.
        panneau->rafraichirAffichage();
        return panneau;
    }
    void Ouvre() {
        ASSERT_NE(OuvreScript(kScriptStatistiquesErreurs, kTexteStatistiquesErreurs), nullptr);
        monControleur->MetsLangueDetails(kFrancais);
    }
    static std::vector<std::uint32_t> Identifiants(const std::vector<sStatsInfoErreur>& repartition) {
        std::vector<std::uint32_t> ids;
        for (const sStatsInfoErreur& c : repartition)
            ids.push_back(c.classe->DonneIdentifiant());
        return ids;
    }
    static void CliqueBarre(DCHistogramme* h, int bande) {
        // The layout places the histogram (shown or resized by the last refresh) first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QTest::mouseClick(h, Qt::LeftButton, {}, h->rectBande(bande).center().toPoint());
    }
};

// The module makes every class the program knows it for, and no other.
TEST(EnregistrementStatistiquesWeb, LePanneauDesErreursEstConnuParSonNomDeClasse) {
    for (const std::string_view classe : kClassesPanneauxWeb)
        EXPECT_NE(std::unique_ptr<PanneauDetails>(CreePanneauWeb(classe)), nullptr) << classe;
    EXPECT_EQ(std::unique_ptr<PanneauDetails>(CreePanneauWeb("PanneauDetailsStandard")), nullptr);
    std::unique_ptr<PanneauDetails> panneau(CreePanneauWeb("StatistiquesErreursView"));
    auto* erreurs = dynamic_cast<StatistiquesErreursView*>(panneau.get());
    ASSERT_NE(erreurs, nullptr);
    EXPECT_TRUE(erreurs->panneauAvertitLuiMemeCtrlCorrecteurDuPrismeSelectionneALAffichage());
}

TEST_F(StatistiquesErreurs, UnRafraichissementAvantLesPagesNeToucheAucunHistogramme) {
    Ouvre();
    auto panneau = CreePanneau<PanneauNote>();
    EXPECT_EQ(panneau->prismeCourant(), Prisme::FiltreRegroupementsErreurs());
    // The panel's own figures, its title and its switch follow...
    EXPECT_EQ(Identifiants(panneau->repartitionPrincipale()), (std::vector<std::uint32_t>{311, 314}));
    EXPECT_EQ(panneau->labelPrincipal()->text(), QStringLiteral("Classes d’erreurs"));
    EXPECT_EQ(panneau->segmentTypeDetect(), 0);
    // ... but neither histogram nor page.
    EXPECT_FALSE(panneau->webViewsPrets());
    EXPECT_EQ(panneau->histogrammePrincipal()->nombreBandes(), 0);
    EXPECT_EQ(panneau->histogrammeSecondaire()->nombreBandes(), 0);
    EXPECT_TRUE(panneau->appels.empty());

    // Once both legends have loaded, both histograms and pages are drawn.
    panneau->metsLegendesChargees();
    EXPECT_TRUE(panneau->webViewsPrets());
    DCHistogramme* h = panneau->histogrammePrincipal();
    ASSERT_EQ(h->nombreBandes(), 2);
    // Class "Langue": two active errors (the third series).
    EXPECT_EQ(h->donnees(), (std::vector<double>{0, 0, 2, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(h->isVisible());
    EXPECT_FALSE(panneau->histogrammeSecondaire()->isVisible());
    ASSERT_EQ(panneau->appels.size(), 4u);
    const Appel& typo = panneau->appels[1];
    EXPECT_TRUE(typo.principale);
    EXPECT_EQ(typo.fonction, QStringLiteral("setTypeErreur"));
    ASSERT_EQ(typo.arguments.size(), 4u);
    // The label keeps the name on one line; the name goes as it is.
    EXPECT_EQ(typo.arguments[0].DonneChaine().u16(), u"Typographie\u00A0et\u00A0ponctuation");
    EXPECT_EQ(typo.arguments[1].DonneEntier(), 1);
    EXPECT_EQ(typo.arguments[2].DonneChaine().u16(), u"Typographie et ponctuation");
    EXPECT_FALSE(typo.arguments[3].DonneBooleen());
    EXPECT_EQ(panneau->appels[2].fonction, QStringLiteral("clear"));
    EXPECT_EQ(panneau->appels[2].arguments[0].DonneEntier(), 2);
    EXPECT_FALSE(panneau->appels[3].principale);
    EXPECT_EQ(panneau->appels[3].fonction, QStringLiteral("clear"));
    EXPECT_EQ(panneau->appels[3].arguments[0].DonneEntier(), 0);
    // Later page loads change nothing.
    panneau->appels.clear();
    panneau->metsLegendesChargees();
    EXPECT_TRUE(panneau->appels.empty());
}

// A bar click chooses its class (the corrector shows it, the secondary histogram its sub-classes,
// the detail label its name); a second click on it steps back up to the grouping.
TEST_F(StatistiquesErreurs, UnSecondClicSurLaClasseChoisieRemonteASonParent) {
    Ouvre();
    auto panneau = CreePanneau<PanneauNote>();
    panneau->metsLegendesChargees();
    DCHistogramme* principal = panneau->histogrammePrincipal();
    CliqueBarre(principal, 0);
    const Prisme* langue = Prisme::TrouvePrisme(311);
    EXPECT_EQ(panneau->prismeCourant(), langue);
    EXPECT_EQ(monControleur->DonnePrismeAffiche(), langue);
    EXPECT_TRUE(panneau->histogrammeSecondaire()->isVisible());
    EXPECT_EQ(Identifiants(panneau->repartitionSecondaire()), (std::vector<std::uint32_t>{312, 313}));
    EXPECT_EQ(panneau->histogrammeSecondaire()->nombreBandes(), 2);
    EXPECT_EQ(panneau->labelDetail()->text(), VersQString(langue->DonneNom()));

    // A sub-class: the class stays selected, the sub-class is current.
    CliqueBarre(panneau->histogrammeSecondaire(), 1);
    EXPECT_EQ(panneau->prismeCourant(), Prisme::TrouvePrisme(313));
    EXPECT_EQ(panneau->labelDetail()->text(), VersQString(langue->DonneNom()));
    panneau->grab().save(Image("statistiques_erreurs.png"));

    // The selected class clicked again: its parent, the grouping; nothing below it to show.
    CliqueBarre(principal, 0);
    EXPECT_EQ(panneau->prismeCourant(), Prisme::FiltreRegroupementsErreurs());
    EXPECT_EQ(monControleur->DonnePrismeAffiche(), Prisme::FiltreRegroupementsErreurs());
    EXPECT_TRUE(panneau->repartitionSecondaire().empty());
    EXPECT_FALSE(panneau->histogrammeSecondaire()->isVisible());
    EXPECT_TRUE(panneau->labelDetail()->text().isEmpty());
}

// The legend's picks act as bar clicks; an index that is no class of the histogram is ignored.
TEST_F(StatistiquesErreurs, UnIndexDeLaPageHorsDesClassesEstIgnore) {
    Ouvre();
    auto panneau = CreePanneau<PanneauNote>();
    panneau->metsLegendesChargees();
    const Prisme* avant = monControleur->DonnePrismeAffiche();
    for (double index : {2.0, 99.0, -1.0, std::numeric_limits<double>::quiet_NaN(), 1e30}) {
        SCOPED_TRACE(index);
        panneau->proxyPrincipal()->ClicSurBoutonSurligneErrStats(index);
        EXPECT_EQ(panneau->prismeCourant(), Prisme::FiltreRegroupementsErreurs());
        EXPECT_EQ(monControleur->DonnePrismeAffiche(), avant);
    }
    // The secondary legend has no class yet.
    panneau->proxySecondaire()->ClicSurBoutonSurligneErrStats(0);
    EXPECT_EQ(panneau->prismeCourant(), Prisme::FiltreRegroupementsErreurs());
    // A class of the legend: as its bar.
    panneau->proxyPrincipal()->ClicSurBoutonSurligneErrStats(1);
    EXPECT_EQ(panneau->prismeCourant(), Prisme::TrouvePrisme(314));
    EXPECT_EQ(panneau->histogrammePrincipal()->clickedBar(), 1);
    EXPECT_EQ(monControleur->DonnePrismeAffiche(), Prisme::TrouvePrisme(314));
}

// The switch to the alerts lists the alert classes, with only the first two series counted; the
// window asking for a class's distribution moves the panel without telling the corrector.
TEST_F(StatistiquesErreurs, LesAlertesEtLaRepartitionDemandeeParLaFenetre) {
    Ouvre();
    auto panneau = CreePanneau<PanneauNote>();
    panneau->metsLegendesChargees();
    panneau->clicSurBoutonTypeDetect(1);
    EXPECT_EQ(panneau->prismeCourant(), Prisme::FiltreRegroupementsAlertes());
    EXPECT_EQ(panneau->labelPrincipal()->text(), QStringLiteral("Classes d’alertes"));
    EXPECT_EQ(panneau->segmentTypeDetect(), 1);
    EXPECT_EQ(Identifiants(panneau->repartitionPrincipale()), (std::vector<std::uint32_t>{321, 324}));
    const std::vector<double>& d = panneau->histogrammePrincipal()->donnees();
    ASSERT_EQ(d.size(), 10u);
    for (std::size_t i = 0; i < d.size(); ++i) {
        if (i % 5 >= 2) {
            EXPECT_EQ(d[i], 0.0) << i;
        }
    }
    EXPECT_EQ(d[0], 1.0);

    const Prisme* montre = monControleur->DonnePrismeAffiche();
    panneau->affichePrismeRepartition(Prisme::TrouvePrisme(312));
    EXPECT_EQ(panneau->prismeCourant(), Prisme::TrouvePrisme(312));
    EXPECT_EQ(panneau->segmentTypeDetect(), 0);
    EXPECT_EQ(Identifiants(panneau->repartitionSecondaire()), (std::vector<std::uint32_t>{312, 313}));
    EXPECT_EQ(monControleur->DonnePrismeAffiche(), montre);
    // Shown, the panel tells the corrector its prism.
    panneau->panneauEstAffichay();
    EXPECT_EQ(monControleur->DonnePrismeAffiche(), Prisme::TrouvePrisme(312));
}

// The real page offscreen: names arrive as they are, a legend click reaches the panel.
TEST_F(StatistiquesErreurs, LaVraiePageRecoitLesClassesEtRenvoieSesClics) {
    Ouvre();
    auto panneau = CreePanneau<StatistiquesErreursView>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panneau->webViewsPrets(); }, 30000));
    QWebEngineView* vue = panneau->wvPrincipal();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return EvalueTexteDansLaPage(*vue, QStringLiteral("String(document.querySelectorAll('button.classe').length)")) ==
                   QStringLiteral("2");
        },
        10000));

    // A name with quotes, a backslash and a closing tag reaches the page as it is.
    std::vector<sStatsInfoErreur> classes(1);
    classes[0].nom = UniChaine::DepuisUTF8(R"(Accord "du" \ l'adjectif</script>)");
    classes[0].erreursActives = 3;
    classes[0].classe = Prisme::TrouvePrisme(311);
    panneau->MAJGraphique(panneau->histogrammePrincipal(), panneau->pagePrincipale(), classes);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return EvalueTexteDansLaPage(*vue, QStringLiteral("String(document.querySelectorAll('button.classe').length)")) ==
                   QStringLiteral("1");
        },
        10000));
    EXPECT_EQ(EvalueTexteDansLaPage(*vue, QStringLiteral("document.querySelector('button.classe').dataset.nom")),
              VersQString(classes[0].nom));
    EXPECT_EQ(EvalueTexteDansLaPage(*vue, QStringLiteral("document.querySelector('button.classe .nom').textContent")),
              QString::fromUtf16(u"Accord\u00A0\"du\"\u00A0\\\u00A0l'adjectif</script>"));

    // The real classes again; a click on the second entry of the legend.
    panneau->rafraichirAffichage();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return EvalueTexteDansLaPage(*vue, QStringLiteral("String(document.querySelectorAll('button.classe').length)")) ==
                   QStringLiteral("2");
        },
        10000));
    EvalueTexteDansLaPage(*vue, QStringLiteral("document.querySelectorAll('button.classe')[1].click(); 'ok'"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return panneau->prismeCourant() == Prisme::TrouvePrisme(314); }, 10000));
    EXPECT_EQ(monControleur->DonnePrismeAffiche(), Prisme::TrouvePrisme(314));
    EXPECT_EQ(panneau->histogrammePrincipal()->clickedBar(), 1);
    // The legend marks the chosen class.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return EvalueTexteDansLaPage(*vue, QStringLiteral("String(document.querySelectorAll('button.classe')[1]."
                                              "classList.contains('choisie'))")) == QStringLiteral("true");
        },
        10000));
    QTest::qWait(100);
    panneau->grab().save(Image("statistiques_erreurs_page.png"));
}

} // namespace
