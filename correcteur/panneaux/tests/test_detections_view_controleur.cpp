// The list of detections over a real controller with the scripted engine: the controller's sections
// and rows as the list shows them, the filter typed over the list reaching the controller, and images
// of the list of a short French text at two text sizes, written into the build folder.

#include "ControleurEssai.h"
#include "FenetreCocoaEssai.h"
#include "correcteur/panneaux/CellulesDetections.h"
#include "correcteur/panneaux/DetectionsView.h"
#include "correcteur/panneaux/ModeleDetections.h"
#include "correcteur/panneaux/ObjetDetection.h"
#include "fondation/qt/CelluleTableVue.h"
#include "fondation/qt/tests/DefautsEnMemoire.h"
#include "fondation/qt/TexteAttribueQt.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// "dorrt" is a grammar error with two readings; "chienn" a spelling error without correction.
const char* const kScriptDetectionsViewControleur = "langue | fr\n"
                            "phrase | Le chat dorrt.\n"
                            "detection | 2 | 1 | grammaire | fr.gram.x | dort | Accord | Accord du verbe\n"
                            "alternative | 2 | dors\n"
                            "phrase | Un chienn court.\n"
                            "detection | 1 | 1 | orthographe | fr.ortho.y | -\n";
const std::u16string kTexteDetectionsViewControleur = u"Le chat dorrt. Un chienn court.";

class ListeControleur : public Controleur {
protected:
    std::unique_ptr<DetectionsView> CreeListe(double taille = 1.0) {
        auto liste = std::make_unique<DetectionsView>();
        fenetre.mesDefauts = &defauts;
        fenetre.monControleur = monControleur.get();
        liste->setFenCorrecteur(&fenetre);
        liste->setTextSizeMultiplier(taille);
        liste->setCtrlCorrecteur(monControleur.get());
        liste->resize(420, 260);
        return liste;
    }
    // The texts of the rows, depth first, as the list shows them (column 0 then column 1).
    static std::vector<std::string> Textes(ModeleDetections& modele,
                                           const QModelIndex& parent = QModelIndex()) {
        std::vector<std::string> textes;
        for (int i = 0; i < modele.rowCount(parent); ++i) {
            const QModelIndex index = modele.index(i, 0, parent);
            std::string texte = index.data().toString().toStdString();
            const QString correction = index.siblingAtColumn(1).data().toString();
            if (!correction.isEmpty())
                texte += " → " + correction.toStdString();
            textes.push_back(texte);
            for (const std::string& t : Textes(modele, index))
                textes.push_back("  " + t);
        }
        return textes;
    }

    // The first row, depth first, whose text is `texte`.
    static QModelIndex Trouve(ModeleDetections& modele, const char* texte,
                              const QModelIndex& parent = QModelIndex()) {
        for (int i = 0; i < modele.rowCount(parent); ++i) {
            const QModelIndex index = modele.index(i, 0, parent);
            if (index.data().toString() == QString::fromUtf8(texte))
                return index;
            if (const QModelIndex trouve = Trouve(modele, texte, index); trouve.isValid())
                return trouve;
        }
        return QModelIndex();
    }

    FenetreCocoaEssai fenetre;
    DefautsEnMemoire defauts;
};

TEST_F(ListeControleur, LaListeMontreLesSectionsEtLesRangeesDuControleur) {
    Affichage* phrase = OuvreScript(kScriptDetectionsViewControleur, kTexteDetectionsViewControleur);
    ASSERT_NE(phrase, nullptr);
    auto liste = CreeListe();
    ModeleDetections& modele = *liste->modele();
    EXPECT_EQ(liste->racine(), monControleur->DonneRacineListeDetections());
    const std::vector<std::string> textes = Textes(modele);
    ASSERT_GE(textes.size(), 4u);
    // Every row of the controller's root is a section title, and each shows its rows.
    for (int i = 0; i < modele.rowCount(); ++i) {
        const QModelIndex section = modele.index(i, 0);
        EXPECT_EQ(section.data(kRoleIdentifiantCellule).toString(), QStringLiteral("CelluleTitre"));
        EXPECT_TRUE(liste->outline()->isExpanded(section));
        EXPECT_GE(modele.rowCount(section), 1);
    }
    // The grammar row offers its two readings in a pop-up; the row of "chienn" has no correction.
    ElementLDD* dorrt = Rangee(phrase, JetonDuMot(phrase, "dorrt"));
    ASSERT_NE(dorrt, nullptr);
    const QModelIndex index = liste->IndexDe(dorrt);
    ASSERT_TRUE(index.isValid());
    EXPECT_EQ(index.siblingAtColumn(1).data(kRoleIdentifiantCellule).toString(),
              QStringLiteral("CelluleCorrectionPopUp"));
    const QVariantMap valeur = index.siblingAtColumn(1).data(DelegueCellulesVues::kRoleValeurObjet).toMap();
    EXPECT_EQ(valeur.value(QStringLiteral("menu")).toList().size(), 2);
}

TEST_F(ListeControleur, UneSelectionDeLUtilisateurVaAuControleurEtLeFiltreAussi) {
    Affichage* phrase = OuvreScript(kScriptDetectionsViewControleur, kTexteDetectionsViewControleur);
    ASSERT_NE(phrase, nullptr);
    auto liste = CreeListe();
    liste->show();
    QApplication::processEvents();
    // The user's choice of a row (a click on it) makes its word the controller's current one.
    struct Cas {
        int phrase;
        const char* mot;
    };
    for (const Cas& c : {Cas{1, "chienn"}, Cas{0, "dorrt"}}) {
        Affichage* p = monControleur->DonneFlux().DonneAffichee(c.phrase);
        const int jeton = JetonDuMot(p, c.mot);
        const QModelIndex index = Trouve(*liste->modele(), c.mot);
        ASSERT_TRUE(index.isValid()) << c.mot;
        QTest::mouseClick(liste->outline()->viewport(), Qt::LeftButton, {},
                          liste->outline()->visualRect(index).center());
        EXPECT_EQ(monControleur->DonneIndiceCourante(), c.phrase) << c.mot;
        EXPECT_EQ(monControleur->DonneJetonCourant(), jeton) << c.mot;
    }

    // The same filter twice rebuilds the list once.
    const int avant = maFenetre->mesRafraichissementsListe;
    liste->bindings().setChaineFiltreListe(UniChaine::DepuisUTF8("zzz"));
    liste->bindings().setChaineFiltreListe(UniChaine::DepuisUTF8("zzz"));
    EXPECT_EQ(monControleur->DonneFiltreListe().EnUTF8(), "zzz");
    EXPECT_EQ(maFenetre->mesRafraichissementsListe, avant + 1);
}

TEST_F(ListeControleur, ImagesDeLaListeAuxTaillesUnEtUnEtDemi) {
    ASSERT_NE(OuvreScript(kScriptDetectionsViewControleur, kTexteDetectionsViewControleur), nullptr);
    for (const double taille : {1.0, 1.5}) {
        auto liste = CreeListe(taille);
        liste->show();
        QApplication::processEvents();
        const QImage image = liste->grab().toImage();
        ASSERT_FALSE(image.isNull());
        const QString chemin =
            QDir(QStringLiteral(QUILLANE_DOSSIER_IMAGES_TESTS))
                .filePath(QStringLiteral("liste_detections_texte_francais_%1.png")
                              .arg(taille == 1.0 ? QStringLiteral("1_0") : QStringLiteral("1_5")));
        EXPECT_TRUE(image.save(chemin)) << chemin.toStdString();
        // Larger text: the row's text at 11 or 16.5 points, in taller rows.
        const QVariant valeur = Trouve(*liste->modele(), "dorrt").data(DelegueCellulesVues::kRoleValeurObjet);
        ASSERT_TRUE(valeur.canConvert<TexteAttribue>());
        ASSERT_TRUE(valeur.value<TexteAttribue>().DonneAttributsA(0).police);
        EXPECT_DOUBLE_EQ(valeur.value<TexteAttribue>().DonneAttributsA(0).police->taille, 11 * taille);
        // The section title is 18 or 27 high.
        const QModelIndex section = liste->modele()->index(0, 0);
        EXPECT_EQ(liste->outline()->visualRect(section).height(), taille == 1.0 ? 19 : 28);
    }
}

} // namespace
