// The import result sheet: the file name shortened, the sentences, the filters of the details, their
// save (only what the filter shows) and a failed save, which is shown and leaves the sheet open.

#include "dicoperso/qt/ImportationDicoPersoVC.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The literals contain accents, ellipses and emoji, so they go through an explicit UTF-8
// conversion.
UniChaine U(const char* texte) { return UniChaine::DepuisUTF8(texte); }

TEST(ImportationDicoPerso, LeNomSeRaccourcitAutourDeSonExtension) {
    const struct {
        const char* chemin;
        // Null when the row checks only the length limit and not the exact result.
        const char* attendu;
    } cas[] = {
        // 31 characters with a three-letter extension: 13 of the base on each side.
        {"/tmp/abcdefghijklmnopqrstuvwxyz0.txt", "abcdefghijklm…opqrstuvwxyz0.txt"},
        {"/tmp/abcdefghijklmnopqrstuvwxyz0.txt", nullptr},
        {"/a/b/trente-caracteres-tout-juste.txt", nullptr},
        {"court.txt", "court.txt"},
        {"/x/exactement-trente-caract.txt", "exactement-trente-caract.txt"},
        // No extension: the first 29 characters and "…".
        {"/x/un-nom-sans-extension-beaucoup-trop-long", "un-nom-sans-extension-beaucou…"},
        // An extension longer than 26 characters: the same.
        {"/x/a.extension-vraiment-beaucoup-trop-longue", "a.extension-vraiment-beaucoup…"},
        // Characters beyond the BMP count once and are never split.
        {"/x/😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀.txt", "😀😀😀😀😀😀😀😀😀😀😀😀😀…😀😀😀😀😀😀😀😀😀😀😀😀😀.txt"},
    };
    for (const auto& c : cas) {
        // The folders are dropped before the name is measured. For
        // "abcdefghijklmnopqrstuvwxyz0.txt", the base has 27 characters: the first 13 and the last
        // 13 are kept, and the "n" between them gives way to the ellipsis. 13 + 1 + 13 + 4 makes
        // 31.
        const UniChaine resultat = RaccourcisNomFichier(U(c.chemin));
        if (c.attendu)
            EXPECT_EQ(resultat.EnUTF8(), c.attendu) << c.chemin;
        // The limit counts code points, hence toUcs4(). An emoji takes two UTF-16 units, so the
        // shortened emoji name has 31 code points but 26 × 2 + 5 = 57 units, and QString::size()
        // would exceed the limit.
        EXPECT_LE(VersQString(resultat).toUcs4().size(), 31) << c.chemin;
    }
    const QString nom = VersQString(RaccourcisNomFichier(U("/tmp/abcdefghijklmnopqrstuvwxyz0.txt")));
    // Here size() is enough, because every character of this name, the ellipsis included, takes a
    // single UTF-16 unit.
    EXPECT_EQ(nom.size(), 31);
    // 30 characters or fewer stay as they are.
    EXPECT_EQ(RaccourcisNomFichier(U("/y/abcdefghijklmnopqrstuvwxyz.txt")).EnUTF8(), "abcdefghijklmnopqrstuvwxyz.txt");
}

TEST(ImportationDicoPerso, LesPhrasesSelonLeNombreDeMotsEtLesErreurs) {
    // Zero, one and several words each have their own wording, with and without errors. The link
    // to the error clause depends on the count too: "car" when nothing was added, since the errors
    // explain it, and "mais" when something was.
    const struct {
        int a;
        bool echec;
        const char* attendue;
    } cas[] = {
        {0, false, "Quillane n’a pas ajouté de mots à partir du fichier « f.txt »."},
        {1, false, "Quillane a ajouté un mot à partir du fichier « f.txt »."},
        {7, false, "Quillane a ajouté 7 mots à partir du fichier « f.txt »."},
        {0, true, "Quillane n’a pas ajouté de mots à partir du fichier « f.txt », car certaines erreurs se sont "
                  "produites lors de son importation."},
        {1, true, "Quillane a ajouté un mot à partir du fichier « f.txt », mais certaines erreurs se sont "
                  "produites lors de son importation."},
        {12, true, "Quillane a ajouté 12 mots à partir du fichier « f.txt », mais certaines erreurs se sont "
                   "produites lors de son importation."},
    };
    for (const auto& c : cas)
        EXPECT_EQ(DonneChaineAjoutMots(c.a, c.echec, U("f.txt")).EnUTF8(), c.attendue) << c.a << c.echec;
}

// One recovered line (kind 0) and two rejected ones (kind 5).
ResultatImportationDicoPerso Resultat() {
    // Counts and lines are separate arrays indexed by the kind of error, and both have to be
    // filled to agree. With one line of kind 0 and two of kind 5, the filters of the sheet are
    // labelled (3), (1) and (2).
    ResultatImportationDicoPerso r;
    r.monNbDeMotsAjoutes = 0;
    r.monNbDeMotsErr[0] = 1;
    r.mesLignesMotsErr[0] = {U("Ligne 2 : corrigée")};
    r.monNbDeMotsErr[5] = 2;
    r.mesLignesMotsErr[5] = {U("Ligne 4 : refusée"), U("Ligne 7 : refusée")};
    return r;
}

TEST(ImportationDicoPerso, LesTroisFiltresDesDetails) {
    const ResultatImportationDicoPerso r = Resultat();
    // The filters depend on this classification, so it is asserted first: if kind 0 were not
    // recoverable or kind 5 were, the expectations below would have no meaning.
    ASSERT_TRUE(ResultatImportationDicoPerso::EstUneErrRecuperable(0));
    ASSERT_FALSE(ResultatImportationDicoPerso::EstUneErrRecuperable(5));
    // Filter 0 joins the lines in the order of the kinds, recovered ones first. Filter 1 keeps the
    // recoverable kinds and filter 2 the others.
    EXPECT_EQ(LogAvecIndexFiltre(r, 0), r.DonneLignesErr(0) + r.DonneLignesErr(5));
    EXPECT_EQ(LogAvecIndexFiltre(r, 1), r.DonneLignesErr(0));
    EXPECT_EQ(LogAvecIndexFiltre(r, 2), r.DonneLignesErr(5));
    // With rejected lines only, the filter of the recovered ones gives an empty text and no
    // replacement message.
    ResultatImportationDicoPerso rejetees;
    rejetees.monNbDeMotsErr[5] = 1;
    rejetees.mesLignesMotsErr[5] = {U("Ligne 1 : refusée")};
    EXPECT_TRUE(LogAvecIndexFiltre(rejetees, 1).EstVide());
}

class FeuilleImportation : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder per test: ctest runs the tests side by side, and each empties its own.
        dossier = std::filesystem::path(DICOPERSO_ESSAIS) /
                  (std::string("feuille-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Files left by an earlier run are removed, so a file found after a save was written by
        // this run, and a folder the test does not create is truly absent.
        std::filesystem::remove_all(dossier);
        std::filesystem::create_directories(dossier);
        fenetre.resize(600, 400);
        // Qt reports a child widget as visible only when its ancestors are shown, so the parent is
        // shown before the tests ask isVisible() of the sheet.
        fenetre.show();
        feuille = ImportationDicoPersoVC::importationDicoPerso(&fenetre);
        feuille->setFenetreDicoPerso(&fenetre);
        // The full path is given on purpose: the sentences checked by the tests contain only
        // "mots.txt".
        feuille->setNomFichier(QStringLiteral("/dossier/mots.txt"));
    }
    QWidget fenetre;
    ImportationDicoPersoVC* feuille = nullptr;
    std::filesystem::path dossier;
};

TEST_F(FeuilleImportation, SansErreurLaPhraseDeReussite) {
    // A result left at its initial values means no word added and no error, which leads to the
    // success panel with the sentence for zero words.
    ResultatImportationDicoPerso r;
    feuille->setResultat(r);
    feuille->afficher(false);
    EXPECT_TRUE(feuille->isVisible());
    EXPECT_EQ(feuille->contenus()->currentWidget(), feuille->panneauSucces());
    EXPECT_EQ(feuille->messageSucces()->text(), VersQString(DonneChaineAjoutMots(0, false, U("mots.txt"))));
}

TEST_F(FeuilleImportation, UneLigneCorrigeeMontreLEchecAvecUnMot) {
    ResultatImportationDicoPerso r;
    // The count of added words is left at zero, yet the sentence expected below announces one
    // word: a recovered line counts as an added word, 0 + 1 = 1. The error also sends the sheet to
    // the failure panel.
    r.monNbDeMotsErr[0] = 1;
    r.mesLignesMotsErr[0] = {U("Ligne 2 : corrigée")};
    feuille->setResultat(r);
    feuille->afficher(false);
    EXPECT_EQ(feuille->contenus()->currentWidget(), feuille->panneauEchec());
    // Only the start is compared, which lets the panel put more text after the sentence.
    EXPECT_TRUE(feuille->messageEchec()->text().startsWith(VersQString(DonneChaineAjoutMots(1, true, U("mots.txt")))));
}

TEST_F(FeuilleImportation, LEnregistrementNEcritQueLesLignesFiltrees) {
    feuille->setResultat(Resultat());
    feuille->afficher(false);
    feuille->afficherMessageDetails();
    EXPECT_EQ(feuille->contenus()->currentWidget(), feuille->panneauDetails());
    ASSERT_EQ(feuille->filtreDetails()->count(), 3);
    EXPECT_EQ(feuille->filtreDetails()->currentIndex(), 0);
    // The labels carry the number of lines each filter shows: 1 recovered + 2 rejected = 3 for the
    // first.
    EXPECT_EQ(feuille->filtreDetails()->itemText(0), QStringLiteral("Afficher tous les messages (3)"));
    EXPECT_EQ(feuille->filtreDetails()->itemText(1), QStringLiteral("Mots modifiés lors de l’importation (1)"));
    EXPECT_EQ(feuille->filtreDetails()->itemText(2), QStringLiteral("Lignes non reconnues (2)"));
    feuille->filtreDetails()->setCurrentIndex(2);
    // Setting the index from code does not emit activated(), the signal of a choice made by the
    // user. The test calls changeFiltre() itself and so does not depend on how the box is
    // connected.
    feuille->changeFiltre(2);
    const auto fichier = dossier / "details.txt";
    feuille->enregistreDetailsDans(QString::fromStdString(fichier.string()));
    // Read as raw bytes, so a change of line endings or of encoding would show. If the file could
    // not be opened, the content would stay empty and differ from the two expected lines.
    std::ifstream flux(fichier, std::ios::binary);
    std::ostringstream contenu;
    contenu << flux.rdbuf();
    // toStdString() gives UTF-8, so the accent of "refusée" also checks the encoding of the saved
    // file.
    EXPECT_EQ(contenu.str(), VersQString(Resultat().DonneLignesErr(5)).toStdString());
    EXPECT_EQ(feuille->findChild<QMessageBox*>(QStringLiteral("alerteEnregistrement")), nullptr);
}

TEST_F(FeuilleImportation, UnEnregistrementImpossibleEstMontreEtLaFeuilleReste) {
    feuille->setResultat(Resultat());
    feuille->afficher(false);
    feuille->afficherMessageDetails();
    // The folder "absent" is never created and SetUp() has emptied its parent, so the file cannot
    // be opened for writing.
    feuille->enregistreDetailsDans(QString::fromStdString((dossier / "absent" / "details.txt").string()));
    auto* alerte = feuille->findChild<QMessageBox*>(QStringLiteral("alerteEnregistrement"));
    // Asserted, because the next lines use the pointer. The alert is found by its object name
    // among the children of the sheet.
    ASSERT_NE(alerte, nullptr);
    EXPECT_TRUE(alerte->isVisible());
    EXPECT_FALSE(alerte->text().isEmpty());
    EXPECT_TRUE(feuille->isVisible());
    // The details stay on screen after the failure, so the user can try again in another place
    // without losing them.
    EXPECT_EQ(feuille->contenus()->currentWidget(), feuille->panneauDetails());
    // Lets pending layout and paint events run before the sheet is captured.
    QApplication::processEvents();
    EXPECT_TRUE(feuille->grab().toImage().save(QDir(QUILLANE_DOSSIER_IMAGES_TESTS).filePath("importation-details.png")));
    alerte->close();
}

} // namespace
