/*
 * Prints small tables and an outline to PDF files, then reads the files back with the poppler
 * tools to check page counts and text. Each printing test wraps a view in a source of rows, hands
 * it to ImprimeRangees with a PDF printer and page decorations, and destroys the printer before it
 * reads the file. The decorations write the page number into the PDF and count the footers in
 * memory, so that a print can be checked from both sides. The last test prints nothing and checks
 * how a window title is cleaned for display.
 */
#include "fondation/qt/impression/ImpressionRangees.h"

#include "fondation/qt/DOutlineView.h"
#include "fondation/qt/DOutlineViewDataSource.h"
#include "fondation/qt/QuilTableView.h"
#include "OutilsPdf.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QMenu>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QStandardItemModel>

namespace {

// The build supplies the folder through a macro. Each printing test passes a file name of its own,
// so that none overwrites another's output.
QString CheminEssai(const QString& nom) {
    return QDir(QStringLiteral(QUILLANE_DOSSIER_ESSAIS_IMPRESSION)).filePath(nom);
}

// Marks every page with its number so that the PDF tells which page is which.
class DecorationsEssai : public IDecorationsPage {
public:
    void DessineEnTete(QPainter& peintre, const QRectF& rect, const QString& titre, int page) override {
        peintre.drawText(rect, Qt::AlignLeft, QStringLiteral("%1 / page %2").arg(titre).arg(page));
    }
    void DessineNote(QPainter& peintre, const QRectF& rect, const TexteAttribue& note) override {
        peintre.drawText(rect, Qt::AlignCenter, QString::fromStdString(note.DonneTexte().EnUTF8()));
    }
    // Counts instead of drawing: the tests compare the total with the pages expected, or with 0
    // when nothing may print.
    void DessinePiedDePage(QPainter& peintre, const QRectF& rect) override { ++mesPieds; }
    int mesPieds = 0;
};

// A PDF printer on a paper of the given size in points, with the margins of a table print.
std::unique_ptr<QPrinter> ImprimantePdf(const QString& chemin, QSizeF papier, QMarginsF marges) {
    auto imprimante = std::make_unique<QPrinter>(QPrinter::HighResolution);
    imprimante->setOutputFormat(QPrinter::PdfFormat);
    imprimante->setOutputFileName(chemin);
    // Full page puts the painter's origin at the corner of the paper instead of the corner of the
    // margins; the margins remain readable in the page layout.
    imprimante->setFullPage(true);
    // ExactMatch keeps an odd paper such as 300 × 70 from being taken for a standard size close to
    // it. The margins are in Qt's order: left, top, right, bottom.
    imprimante->setPageLayout(
        QPageLayout(QPageSize(papier, QPageSize::Point, QString(), QPageSize::ExactMatch),
                    QPageLayout::Portrait, marges, QPageLayout::Point));
    return imprimante;
}

class ImpressionTable : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so the tests of this fixture need
        // no check of their own.
        if (!OutilsPdfPresents())
            GTEST_SKIP() << "poppler-utils absent";
        monModele.setHorizontalHeaderLabels({QStringLiteral("Mot"), QStringLiteral("Sens")});
        for (const char* mot : {"alpha", "bravo", "charlie"})
            monModele.appendRow(
                {new QStandardItem(QString::fromLatin1(mot)),
                 new QStandardItem(QStringLiteral("sens de %1").arg(QString::fromLatin1(mot)))});
        maVue.setModel(&monModele);
        // At 96 pixels per inch, 30 pixels make 22.5 points, more than the 10 printable points of
        // the test on rows that are too tall.
        maVue.verticalHeader()->setDefaultSectionSize(30);
        // This title heads the pages when a test passes empty options, hence the search for "Liste
        // / page 2" below.
        maVue.setWindowTitle(QStringLiteral("Liste"));
    }

    // Declared before the view, so destroyed after it: the view never outlives this model.
    QStandardItemModel monModele;
    QuilTableView maVue;
    DecorationsEssai mesDecorations;
};

// Rows taller than the printable zone: each alone on its page, cut, and no division by zero.
TEST_F(ImpressionTable, UneRangeeTropHauteEstSeuleSurSaPage) {
    const QString chemin = CheminEssai(QStringLiteral("rangees_trop_hautes.pdf"));
    // Printable height 10 points under rows of about 22.
    auto imprimante = ImprimantePdf(chemin, {300, 70}, {50, 40, 10, 20});
    ImpressionTableView source(maVue);
    ASSERT_TRUE(ImprimeRangees(*imprimante, source, mesDecorations, {}));
    imprimante.reset();
    // Three rows at one a page make three pages. The checks on page 3 then show that the last row
    // is there without the one before it.
    ASSERT_EQ(DonneNombrePagesPdf(chemin), 3);
    EXPECT_EQ(mesDecorations.mesPieds, 3);
    EXPECT_TRUE(DonneTextePdf(chemin, 2).contains(QStringLiteral("Liste / page 2")));
    EXPECT_TRUE(DonneTextePdf(chemin, 3).contains(QStringLiteral("charlie")));
    EXPECT_FALSE(DonneTextePdf(chemin, 3).contains(QStringLiteral("bravo")));
}

TEST_F(ImpressionTable, SansZoneImprimableRienNeSImprime) {
    ImpressionTableView source(maVue);
    const QString chemin = CheminEssai(QStringLiteral("sans_zone.pdf"));
    // Top and bottom margins of 40 on a paper 70 high leave -10, so there is no printable zone and
    // the print must report failure.
    auto imprimante = ImprimantePdf(chemin, {300, 70}, {40, 40, 10, 40});
    EXPECT_FALSE(ImprimeRangees(*imprimante, source, mesDecorations, {}));
    EXPECT_EQ(mesDecorations.mesPieds, 0);
    // The view draws again after the failed print.
    EXPECT_TRUE(maVue.updatesEnabled());
}

TEST_F(ImpressionTable, AucuneColonneEtAucuneRangee) {
    QStandardItemModel vide;
    maVue.setModel(&vide);
    ImpressionTableView source(maVue);
    const QString chemin = CheminEssai(QStringLiteral("table_vide.pdf"));
    auto imprimante = ImprimantePdf(chemin, {300, 200}, {50, 40, 10, 20});
    // The title given here takes the place of the window's "Liste", as the last check of this test
    // shows.
    ASSERT_TRUE(ImprimeRangees(*imprimante, source, mesDecorations, {QStringLiteral("Vide"), false, {}}));
    imprimante.reset();
    // An empty table still prints one page with its heading, although DonneNombreDePages of
    // PaginationRangees gives 0 for no rows.
    EXPECT_EQ(DonneNombrePagesPdf(chemin), 1);
    EXPECT_TRUE(DonneTextePdf(chemin).contains(QStringLiteral("Vide / page 1")));
}

// Closed rows hide their children; a truncated row prints all its children and no truncation row.
TEST(ImpressionOutline, LesRangeesImprimeesSuiventLesOuvertures) {
    if (!OutilsPdfPresents())
        GTEST_SKIP() << "poppler-utils absent";
    auto feuille = [](const char* mot) {
        return LigneDOV::ligneDOVAvecDic(DictionnaireDOV{{kClefPremiereDOV, UniChaine(mot)}});
    };
    LigneDOV::Enfants longue;
    for (int i = 1; i <= 8; ++i)
        longue.push_back(feuille(("long" + std::to_string(i)).c_str()));
    LigneDOV::Enfants cachees;
    cachees.push_back(feuille("invisible"));
    LigneDOV::Enfants groupes;
    // The last argument marks the row as truncated, while all eight children are still handed
    // over.
    groupes.push_back(LigneDOV::ligneDOVAvecDic(DictionnaireDOV{{kClefPremiereDOV, UniChaine("tronque")}},
                                                std::move(longue), true));
    groupes.push_back(LigneDOV::ligneDOVAvecDic(DictionnaireDOV{{kClefPremiereDOV, UniChaine("ferme")}},
                                                std::move(cachees)));
    auto racine = std::shared_ptr<LigneDOV>(LigneDOV::ligneDOVAvecDic(DictionnaireDOV(), std::move(groupes)));
    // Index 1 is "ferme", the second group added; closing it must keep "invisible" out of both the
    // row count and the PDF.
    racine->enfantALIndexSansFiltre(1)->setMonEtat(LigneDOV::kFermee);

    DOutlineViewDataSource source;
    source.MetsColonnes({{kClefPremiereDOV, QStringLiteral("Mot"), std::nullopt}});
    DOutlineView vue;
    vue.setDataSource(&source);
    source.prendsRacine(racine);
    // Reloading comes once the source has its root, so that the rows counted next are those of
    // this tree.
    vue.reloadData();

    ImpressionDOutlineView impression(vue);
    // "tronque", its 8 children and "ferme" make 10; a row for the truncation or the hidden child
    // would make 11.
    EXPECT_EQ(impression.nombreDeRangees(), 10);
    const QString chemin = CheminEssai(QStringLiteral("outline_ouvertures.pdf"));
    auto imprimante = ImprimantePdf(chemin, {400, 600}, {50, 40, 10, 20});
    DecorationsEssai decorations;
    ASSERT_TRUE(ImprimeRangees(*imprimante, impression, decorations, {QStringLiteral("Arbre"), false, {}}));
    imprimante.reset();
    // The one resizable column takes the printable width (400 less margins of 50 and 10).
    ASSERT_EQ(vue.largeursDesColonnesPourImpression().size(), 1u);
    EXPECT_DOUBLE_EQ(vue.largeursDesColonnesPourImpression()[0], 340);
    const QString texte = DonneTextePdf(chemin);
    EXPECT_TRUE(texte.contains(QStringLiteral("long8")));
    EXPECT_TRUE(texte.contains(QStringLiteral("ferme")));
    EXPECT_FALSE(texte.contains(QStringLiteral("invisible")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Mot")));
}

// A print is named after its window as the title bar shows it: the modified mark's placeholder is no
// part of the name.
TEST(TitreAffiche, SansLaMarqueDeModification) {
    struct Cas {
        const char* titre;
        const char* affiche;
    };
    // A lone placeholder disappears wherever it stands, but two in a row stand for a literal
    // "[*]", by Qt's rule for window titles: "lettre [*][*].txt" shows as "lettre [*].txt".
    const Cas cas[] = {{"lettre.txt[*]", "lettre.txt"},
                       {"[*]lettre.txt", "lettre.txt"},
                       {"lettre [*][*].txt", "lettre [*].txt"},
                       {"Page illustrée", "Page illustrée"},
                       {"", ""}};
    QWidget fenetre;
    for (const Cas& c : cas) {
        fenetre.setWindowTitle(QString::fromUtf8(c.titre));
        // The title is set on the window but asked of a child, so the function has to find the
        // window that holds the widget.
        QWidget enfant(&fenetre);
        EXPECT_EQ(DonneTitreAffiche(&enfant), QString::fromUtf8(c.affiche)) << c.titre;
    }
    EXPECT_TRUE(DonneTitreAffiche(nullptr).isEmpty());
}

} // namespace
