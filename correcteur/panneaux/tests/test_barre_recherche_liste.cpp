// The search bar of the list of detections: its delayed slide and the focus at its end, the field
// handing each keystroke to the controller's filter, and the end of a search (clearing the filter,
// putting the bar away, the focus back on the list). An image of the list with its bar goes into the
// build folder.

#include "ControleurEssai.h"
#include "FenetreCocoaEssai.h"
#include "correcteur/panneaux/BarreRechercheListe.h"
#include "correcteur/panneaux/DetectionsView.h"
#include "correcteur/panneaux/ObjetDetection.h"
#include "fondation/qt/tests/DefautsEnMemoire.h"
#include "fondation/qt/tests/OutilsEssaiVues.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const char* const kScriptBarreRechercheListe = "langue | fr\n"
                            "phrase | Le chat dorrt.\n"
                            "detection | 2 | 1 | grammaire | fr.gram.x | dort | Accord | Accord du verbe\n"
                            "phrase | Un chienn court.\n"
                            "detection | 1 | 1 | orthographe | fr.ortho.y | -\n";
const std::u16string kTexteBarreRechercheListe = u"Le chat dorrt. Un chienn court.";

class BarreRecherche : public Controleur {
protected:
    std::unique_ptr<DetectionsView> CreeListe() {
        auto liste = std::make_unique<DetectionsView>();
        fenetre.mesDefauts = &defauts;
        fenetre.monControleur = monControleur.get();
        liste->setFenCorrecteur(&fenetre);
        liste->setCtrlCorrecteur(monControleur.get());
        liste->resize(420, 260);
        liste->show();
        liste->activateWindow();
        QApplication::processEvents();
        return liste;
    }
    static QWidget* Focus(DetectionsView& liste) { return liste.window()->focusWidget(); }

    FenetreCocoaEssai fenetre;
    DefautsEnMemoire defauts;
};

TEST_F(BarreRecherche, DeuxCommandesMontrentLaBarreUneFoisEtLeChampALeFocusAuBoutDuGlissement) {
    ASSERT_NE(OuvreScript(kScriptBarreRechercheListe, kTexteBarreRechercheListe), nullptr);
    auto liste = CreeListe();
    liste->outline()->setFocus();
    BarreRechercheListe& barre = *liste->barreRecherche();
    EXPECT_FALSE(liste->barreRechercheEstAffichee());

    liste->actionPanneauRecherche();
    liste->actionPanneauRecherche();
    // Nothing shows before the delay.
    EXPECT_FALSE(liste->barreRechercheEstAffichee());
    // The delay runs out once: the bar shows, above the strip, and starts sliding.
    QTest::qWait(150);
    ASSERT_TRUE(liste->barreRechercheEstAffichee());
    EXPECT_LT(barre.margeHautBarreRecherche(), 0);
    EXPECT_NE(Focus(*liste), barre.champ());
    liste->termineAnimationsRecherche();
    EXPECT_DOUBLE_EQ(barre.margeHautBarreRecherche(), 0);
    EXPECT_EQ(barre.height(), BarreRechercheListe::kHauteur);
    EXPECT_EQ(Focus(*liste), barre.champ());
    // A further command while it is shown changes nothing.
    liste->actionPanneauRecherche();
    liste->termineAnimationsRecherche();
    EXPECT_TRUE(liste->barreRechercheEstAffichee());
    EXPECT_EQ(Focus(*liste), barre.champ());
}

TEST_F(BarreRecherche, LaFrappeFiltreEtLaFinEffaceLeFiltreCacheLaBarreEtRendLeFocusALaListe) {
    ASSERT_NE(OuvreScript(kScriptBarreRechercheListe, kTexteBarreRechercheListe), nullptr);
    auto liste = CreeListe();
    BarreRechercheListe& barre = *liste->barreRecherche();
    liste->actionPanneauRecherche();
    liste->termineAnimationsRecherche();
    ASSERT_EQ(Focus(*liste), barre.champ());

    // Each keystroke reaches the controller.
    QTest::keyClick(barre.champ(), Qt::Key_C);
    EXPECT_EQ(monControleur->DonneFiltreListe().EnUTF8(), "c");
    QTest::keyClicks(barre.champ(), "hi");
    EXPECT_EQ(monControleur->DonneFiltreListe().EnUTF8(), "chi");
    EXPECT_EQ(liste->bindings().chaineFiltreListe().EnUTF8(), "chi");

    // What the window does on Escape: the bar slides up, and is hidden only at the end of the slide.
    liste->simuleClicSurTermineRecherche();
    EXPECT_TRUE(monControleur->DonneFiltreListe().EstVide());
    EXPECT_TRUE(liste->bindings().chaineFiltreListe().EstVide());
    EXPECT_TRUE(barre.champ()->text().isEmpty());
    EXPECT_TRUE(liste->barreRechercheEstAffichee());
    liste->termineAnimationsRecherche();
    EXPECT_FALSE(liste->barreRechercheEstAffichee());
    EXPECT_DOUBLE_EQ(barre.margeHautBarreRecherche(), -BarreRechercheListe::kHauteur);
    EXPECT_EQ(Focus(*liste), liste->outline());
}

TEST_F(BarreRecherche, FinirSansFiltreNeReconstruitPasLaListeMaisCacheLaBarre) {
    ASSERT_NE(OuvreScript(kScriptBarreRechercheListe, kTexteBarreRechercheListe), nullptr);
    auto liste = CreeListe();
    liste->actionPanneauRecherche();
    liste->termineAnimationsRecherche();
    const int avant = maFenetre->mesRafraichissementsListe;
    liste->clicSurTermineRecherche();
    liste->termineAnimationsRecherche();
    EXPECT_EQ(maFenetre->mesRafraichissementsListe, avant);
    EXPECT_FALSE(liste->barreRechercheEstAffichee());
    EXPECT_EQ(Focus(*liste), liste->outline());
}

TEST_F(BarreRecherche, UneFinAvantLeDelaiAnnuleLAffichage) {
    ASSERT_NE(OuvreScript(kScriptBarreRechercheListe, kTexteBarreRechercheListe), nullptr);
    auto liste = CreeListe();
    liste->actionPanneauRecherche();
    liste->cacheBarreRecherche();
    QTest::qWait(150);
    liste->termineAnimationsRecherche();
    EXPECT_FALSE(liste->barreRechercheEstAffichee());
}

// The picture of the list with its bar (left in the build folder): the bar on top with the text typed
// in its field, the list's rows under it, written.
TEST_F(BarreRecherche, ImageDeLaListeAvecSaBarre) {
    ASSERT_NE(OuvreScript(kScriptBarreRechercheListe, kTexteBarreRechercheListe), nullptr);
    auto liste = CreeListe();
    liste->actionPanneauRecherche();
    liste->termineAnimationsRecherche();
    QTest::keyClicks(liste->barreRecherche()->champ(), "ch");
    QApplication::processEvents();
    const QImage image = liste->grab().toImage();
    ASSERT_FALSE(image.isNull());
    const QString chemin = QDir(QStringLiteral(QUILLANE_DOSSIER_IMAGES_TESTS))
                               .filePath(QStringLiteral("liste_detections_barre_recherche.png"));
    EXPECT_TRUE(image.save(chemin)) << chemin.toStdString();

    const auto dansListe = [&](const QWidget* w, const QRect& r) {
        return QRect(w->mapTo(liste.get(), r.topLeft()), r.size());
    };
    const QLineEdit* champ = liste->barreRecherche()->champ();
    const QRect barre = dansListe(liste->barreRecherche(), liste->barreRecherche()->rect());
    const QWidget* rangees = liste->outline()->viewport();
    const QRect zoneRangees = dansListe(rangees, rangees->rect());
    EXPECT_EQ(champ->text(), QStringLiteral("ch"));
    EXPECT_LE(barre.bottom(), zoneRangees.top()) << "la barre est au-dessus des rangées";
    EXPECT_GT(NombreDeCouleurs(image, dansListe(champ, champ->rect())), 2) << "le champ montre sa frappe";
    const QModelIndex premiere = liste->outline()->indexAt(QPoint(rangees->width() / 2, 2));
    ASSERT_TRUE(premiere.isValid()) << "des rangées sous la barre";
    EXPECT_GT(NombreDeCouleurs(image, dansListe(rangees, liste->outline()->visualRect(premiere))), 2)
        << "la première rangée est écrite";
}

} // namespace
