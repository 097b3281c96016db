/*
 * Prints texts, outlines, tables and widgets through the printing helpers, then reads the result
 * back to check it. The PDF tests share one path: build a printer on a file, print, release the
 * printer, then extract text and page counts with external tools. Direct tests hand over their own
 * printer, while dialog tests install a printer factory, let the call open a dialog under the
 * window, and accept or reject it by hand. That factory is state shared by the process, so it has
 * to be set before the print call and withdrawn afterwards. The last two tests need no PDF: they
 * paint on images and compare pixels or sizes.
 */
#include "application/impression/UtilitairesImpression.h"
#include "application/impression/VuesImpression.h"
#include "application/impression/tests/ImprimantePdfEssai.h"

#include "application/IdentiteProduit.h"
#include "fondation/qt/DOutlineView.h"
#include "fondation/qt/DOutlineViewDataSource.h"
#include "fondation/qt/impression/tests/OutilsPdf.h"
#include "fondrel/qt/ConversionsQt.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardItemModel>
#include <QScrollBar>
#include <QTableView>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <cmath>
#include <memory>
#include <optional>

namespace {

// The folder comes from a macro set by the build. The same helper names the PDFs and the
// extensionless base paths of the PNG renderings.
QString CheminEssai(const QString& nom) {
    return QDir(QStringLiteral(QUILLANE_DOSSIER_ESSAIS_IMPRESSION)).filePath(nom);
}

// The caller owns the printer and resets it before reading the file, so that the PDF is complete
// on disk. The page size is fixed to A4 so that page counts don't follow the machine's default
// paper.
std::unique_ptr<QPrinter> ImprimantePdf(const QString& chemin) {
    auto imprimante = std::make_unique<QPrinter>(QPrinter::HighResolution);
    imprimante->setOutputFormat(QPrinter::PdfFormat);
    imprimante->setOutputFileName(chemin);
    imprimante->setPageSize(QPageSize(QPageSize::A4));
    return imprimante;
}

// A window that shows a note under its content.
class FenetreAvecNote : public QWidget, public IDelegueNoteImpression {
public:
    // Printing finds the note through this interface on the window of the printed view; a plain
    // QWidget has none, and the tests use one for the case without a note.
    bool uneNoteEstAffichee() const override { return true; }
    std::optional<TexteAttribue> notePourImpression() const override {
        return TexteAttribue(UniChaine("Note de bas de liste"));
    }
};

// Base of the tests that read PDFs back. Its checks work on the finished file, so a printer must
// be released before they are called.
class Impression : public ::testing::Test {
protected:
    // A skip raised here keeps the test body from running at all, so the bodies can use the PDF
    // tools without testing for them again.
    void SetUp() override {
        if (!OutilsPdfPresents())
            GTEST_SKIP() << "poppler-utils absent";
    }

    // Every page carries its header and the footer: title, "Page n", name and version, copyright
    // and date; the pages are as many as the PDF has.
    void VerifiePages(const QString& chemin, const QString& titre, int pagesAttendues) {
        // A wrong page count leaves this helper at once, before the loop asks for pages that may
        // not exist. It does not end the calling test, which goes on with its own checks.
        ASSERT_EQ(DonneNombrePagesPdf(chemin), pagesAttendues);
        for (int page = 1; page <= pagesAttendues; ++page) {
            SCOPED_TRACE(page);
            const QString texte = DonneTextePdf(chemin, page);
            EXPECT_TRUE(texte.contains(titre));
            // The page number is compared through the function that makes the header text, so the
            // wording can change without touching the tests.
            EXPECT_TRUE(texte.contains(UtilitairesImpression::DonneTextePage(page)));
            EXPECT_TRUE(texte.contains(VersQString(DonneNomEtVersionProduit())));
            EXPECT_TRUE(texte.contains(VersQString(DonneCopyrightProduit())));
            EXPECT_TRUE(texte.contains(UtilitairesImpression::DonneTexteDateImpression()));
        }
        // The rendering takes the PDF's base name: "texte.pdf" gives the base path "texte" in the
        // same folder.
        EXPECT_TRUE(EcrisPngPremierePage(chemin, CheminEssai(QFileInfo(chemin).completeBaseName())));
    }
};

TEST_F(Impression, UnTexteSurPlusieursPages) {
    QTextDocument document;
    QTextCursor curseur(&document);
    for (int i = 1; i <= 150; ++i)
        curseur.insertText(QStringLiteral("Paragraphe %1 du texte à imprimer.\n").arg(i));
    const QString chemin = CheminEssai(QStringLiteral("texte.pdf"));
    auto imprimante = ImprimantePdf(chemin);
    ASSERT_TRUE(UtilitairesImpression::ImprimeDocument(*imprimante, document, QStringLiteral("Mon texte")));
    // Releasing the printer comes before any reading: the tools open the file by its path and need
    // it finished.
    imprimante.reset();
    // The count is taken from the PDF itself, since line heights depend on the fonts. VerifiePages
    // then serves here for the header and footer of each page, not for the count.
    const int pages = DonneNombrePagesPdf(chemin);
    ASSERT_GE(pages, 2);
    VerifiePages(chemin, QStringLiteral("Mon texte"), pages);
    EXPECT_TRUE(DonneTextePdf(chemin, 1).contains(QStringLiteral("Paragraphe 1 du texte")));
    EXPECT_TRUE(DonneTextePdf(chemin, pages).contains(QStringLiteral("Paragraphe 150 du texte")));
    // Every paragraph once: none is lost or doubled at a page break.
    const QString tout = DonneTextePdf(chemin);
    // The " du" after the number keeps paragraph 1 from matching 10 or 149. A lost paragraph would
    // count 0, one repeated across a break 2.
    for (int i : {1, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 149})
        EXPECT_EQ(tout.count(QStringLiteral("Paragraphe %1 du").arg(i)), 1) << i;
}

TEST_F(Impression, UnOutlineDeCinqCentsRangees) {
    const ClefDOV kNombre(u"Nombre");
    LigneDOV::Enfants lignes;
    // The second column holds three times the row number, so row 500 carries 1500, which the last
    // page must show.
    for (int i = 1; i <= 500; ++i)
        lignes.push_back(LigneDOV::ligneDOVAvecDic(
            DictionnaireDOV{{kClefPremiereDOV, UniChaine(("ligne " + std::to_string(i)).c_str())},
                            {kNombre, static_cast<std::int64_t>(i * 3)}}));
    // Declared before the window, the source is destroyed after it, and so outlives the view that
    // points to it.
    DOutlineViewDataSource source;
    source.MetsColonnes({{kClefPremiereDOV, QStringLiteral("Mot"), std::nullopt},
                         {kNombre, QStringLiteral("Occurrences"), std::nullopt}});
    QWidget fenetre;
    fenetre.setWindowTitle(QStringLiteral("Dictionnaire"));
    auto* vue = new DOutlineView(&fenetre);
    (new QVBoxLayout(&fenetre))->addWidget(vue);
    vue->setDataSource(&source);
    source.prendsRacine(
        std::shared_ptr<LigneDOV>(LigneDOV::ligneDOVAvecDic(DictionnaireDOV(), std::move(lignes))));
    // The root is handed to the source after the view was connected, so the view has to be told to
    // read it again.
    vue->reloadData();
    // The window shows a small part of the 500 rows; the page count expected below depends on the
    // paper alone.
    fenetre.resize(400, 300);

    const QString chemin = CheminEssai(QStringLiteral("outline_500.pdf"));
    auto imprimante = ImprimantePdf(chemin);
    ASSERT_TRUE(UtilitairesImpression::ImprimeOutline(*imprimante, *vue));
    // The rows of a page: the printable height over the row height, both in points.
    const QPageLayout miseEnPage = imprimante->pageLayout();
    // An A4 sheet 842 points high with margins of 40 and 20 would leave 782. The subtraction holds
    // only if the layout's margins are in points, and the layout must be read after printing,
    // which sets them.
    const double zone =
        miseEnPage.fullRectPoints().height() - miseEnPage.margins().top() - miseEnPage.margins().bottom();
    EXPECT_DOUBLE_EQ(miseEnPage.margins().top(), 40);
    EXPECT_DOUBLE_EQ(miseEnPage.margins().bottom(), 20);
    ImpressionDOutlineView mesures(*vue);
    // The cast drops a row that would only partly fit. With rows of 20 in 782 points, 39.1 becomes
    // 39 rows a page.
    const int parPage = static_cast<int>(zone / mesures.hauteurDUneRangee());
    EXPECT_GE(mesures.hauteurDUneRangee(), 10);
    imprimante.reset();
    // Rounds up so that a last, partly filled page counts. With 39 rows a page, (500 + 38) / 39
    // gives 13 pages, the last with 32 rows.
    const int pages = (500 + parPage - 1) / parPage;
    VerifiePages(chemin, QStringLiteral("Dictionnaire"), pages);
    const QString premiere = DonneTextePdf(chemin, 1);
    EXPECT_TRUE(premiere.contains(QStringLiteral("Occurrences")));
    // The space after the number matters: without it "ligne 39" would also match "ligne 390".
    // Together with the next check it pins the first page break to the exact row.
    EXPECT_TRUE(premiere.contains(QStringLiteral("ligne %1 ").arg(parPage)));
    EXPECT_FALSE(premiere.contains(QStringLiteral("ligne %1 ").arg(parPage + 1)));
    const QString derniere = DonneTextePdf(chemin, pages);
    EXPECT_TRUE(derniere.contains(QStringLiteral("ligne 500")));
    EXPECT_TRUE(derniere.contains(QStringLiteral("1500")));
    // The column title on the last page shows that the headings are repeated after the first page.
    EXPECT_TRUE(derniere.contains(QStringLiteral("Mot")));
    // The view is back as it was.
    EXPECT_TRUE(vue->updatesEnabled());
}

TEST_F(Impression, UneTableAvecLaNoteDeSaFenetre) {
    // The model is declared before the window so that it outlives the table that displays it.
    QStandardItemModel modele;
    modele.setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Libellé")});
    for (int i = 1; i <= 120; ++i)
        modele.appendRow({new QStandardItem(QString::number(i)),
                          new QStandardItem(QStringLiteral("libellé numéro %1").arg(i))});
    FenetreAvecNote fenetre;
    fenetre.setWindowTitle(QStringLiteral("Liste des codes"));
    auto* table = new QTableView(&fenetre);
    (new QVBoxLayout(&fenetre))->addWidget(table);
    table->setModel(&modele);
    // Section 0 exists only once the model has given the header its columns, so this has to follow
    // setModel.
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);

    const QString chemin = CheminEssai(QStringLiteral("table.pdf"));
    auto imprimante = ImprimantePdf(chemin);
    ASSERT_TRUE(UtilitairesImpression::ImprimeTable(*imprimante, *table));
    // The note needs a taller bottom band than the plain footer. The margin is read while the
    // printer still exists, hence before the reset.
    EXPECT_DOUBLE_EQ(imprimante->pageLayout().margins().bottom(), UtilitairesImpression::kMargeInfAvecNote);
    imprimante.reset();
    const int pages = DonneNombrePagesPdf(chemin);
    ASSERT_GE(pages, 2);
    VerifiePages(chemin, QStringLiteral("Liste des codes"), pages);
    for (int page = 1; page <= pages; ++page) {
        const QString texte = DonneTextePdf(chemin, page);
        EXPECT_TRUE(texte.contains(QStringLiteral("Note de bas de liste"))) << page;
        EXPECT_TRUE(texte.contains(QStringLiteral("Libellé"))) << page;
    }
    // The line break closing each searched label keeps number 1 from matching 120; it works
    // because the label is in the last column.
    const QString tout = DonneTextePdf(chemin);
    for (int i : {1, 60, 120})
        EXPECT_EQ(tout.count(QStringLiteral("libellé numéro %1\n").arg(i)), 1) << i;
}

// A view laid out at the printable width and cut at row boundaries, two snapshots to a page.
TEST_F(Impression, VuesEnPages) {
    QStandardItemModel modele;
    for (int i = 1; i <= 90; ++i)
        modele.appendRow(new QStandardItem(QStringLiteral("rangée %1 de la vue").arg(i)));
    QWidget fenetre;
    fenetre.setWindowTitle(QStringLiteral("Vue imprimée"));
    auto* table = new TableViewImpression(&fenetre);
    table->setModel(&modele);
    // A fixed height makes the content tall whatever the font: 90 rows of 33 are 2970 high, enough
    // for several pages.
    table->verticalHeader()->setDefaultSectionSize(33);
    table->horizontalHeader()->setStretchLastSection(true);
    const QString chemin = CheminEssai(QStringLiteral("vue_table.pdf"));
    auto imprimante = ImprimantePdf(chemin);
    ASSERT_TRUE(UtilitairesImpression::ImprimeVue(*imprimante, *table, 20, 20));
    imprimante.reset();
    const int pages = DonneNombrePagesPdf(chemin);
    ASSERT_GE(pages, 2);
    VerifiePages(chemin, QStringLiteral("Vue imprimée"), pages);
    // No row is cut in two pages.
    const QString tout = DonneTextePdf(chemin);
    // A row cut by a page break could appear on both pages or on neither, so exactly one
    // occurrence is asked for. The words after the number keep 1 apart from 10 to 19.
    for (int i = 1; i <= 90; ++i)
        EXPECT_EQ(tout.count(QStringLiteral("rangée %1 de la vue").arg(i)), 1) << i;

    QLabel a(QStringLiteral("Premier contenu")), b(QStringLiteral("Deuxième contenu")),
        c(QStringLiteral("Troisième contenu"));
    // Two views go on a page, so three views need (3 + 1) / 2 = 2 pages, and the third is alone on
    // the second.
    ImpressionView vues(
        {&a, &b, &c},
        std::vector<QString>{QStringLiteral("Titre A"), QStringLiteral("Titre B"), QStringLiteral("Titre C")},
        QStringLiteral("Illustrations"), QSize(300, 80));
    // The labels belong to the caller: preparing the print must leave them at the size of a label
    // never touched, whatever size was used for the snapshot.
    EXPECT_EQ(a.size(), QLabel(QStringLiteral("Premier contenu")).size());
    const QString cheminVues = CheminEssai(QStringLiteral("vues.pdf"));
    imprimante = ImprimantePdf(cheminVues);
    ASSERT_TRUE(vues.Imprime(*imprimante));
    imprimante.reset();
    VerifiePages(cheminVues, QStringLiteral("Illustrations"), 2);
    EXPECT_TRUE(DonneTextePdf(cheminVues, 1).contains(QStringLiteral("Titre B")));
    EXPECT_TRUE(DonneTextePdf(cheminVues, 2).contains(QStringLiteral("Troisième contenu")));
}

TEST_F(Impression, PiedDePageAvecOuSansCopyright) {
    for (bool cache : {false, true}) {
        const QString chemin = CheminEssai(QStringLiteral("pied_%1.pdf").arg(cache));
        auto imprimante = ImprimantePdf(chemin);
        {
            // The painter has its own block because it must end before the printer it paints on is
            // destroyed.
            QPainter peintre(imprimante.get());
            // The rectangle is in the printer's device units, which are fine at high resolution,
            // hence the large numbers.
            UtilitairesImpression::dessinePiedDePageDansLeRect(peintre, QRectF(200, 200, 9000, 300), cache);
        }
        imprimante.reset();
        const QString texte = DonneTextePdf(chemin);
        EXPECT_TRUE(texte.contains(VersQString(DonneNomEtVersionProduit())));
        EXPECT_TRUE(texte.contains(UtilitairesImpression::DonneTexteDateImpression()));
        EXPECT_EQ(texte.contains(VersQString(DonneCopyrightProduit())), !cache);
    }
}

// The dialog is window-modal and returns at once; the end comes once, false when cancelled or when
// the printed object went away meanwhile.
TEST_F(Impression, LeDialogueDecideDeLaFin) {
    struct Cas {
        bool accepte;
        bool documentDetruit;
        bool succes;
    };
    // In order: accepted with the text alive, so it prints; cancelled; accepted after the text was
    // destroyed, which must end in failure like a cancel.
    const Cas cas[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(n);
        QWidget fenetre;
        fenetre.setWindowTitle(QStringLiteral("Fenêtre du texte"));
        // Held by pointer so that the test can destroy the text while the dialog is still open.
        auto document = std::make_unique<QTextDocument>(QStringLiteral("Texte du dialogue"));
        const QString chemin = CheminEssai(QStringLiteral("dialogue_%1.pdf").arg(n++));
        // This also removes the file of an earlier run, so the existence check further down speaks
        // of this print only.
        DirigeImpressionsVersPdf(chemin);
        // A list rather than a single flag, so that a second call of the callback, or none, is
        // seen too.
        std::vector<bool> fins;
        UtilitairesImpression::imprimeLeTextView(*document, &fenetre,
                                                 [&](bool succes) { fins.push_back(succes); });
        EXPECT_TRUE(fins.empty());
        // The dialog is found as a child of the window passed to the print call, the only handle
        // the test has on it.
        auto* dialogue = fenetre.findChild<QPrintDialog*>();
        ASSERT_NE(dialogue, nullptr);
        EXPECT_EQ(dialogue->windowModality(), Qt::WindowModal);
        if (c.documentDetruit)
            document.reset();
        if (c.accepte)
            dialogue->accept();
        else
            dialogue->reject();
        // Comparing with a list of one value checks the result and the single call together.
        EXPECT_EQ(fins, std::vector<bool>{c.succes});
        // A cancelled or failed print must not leave even an empty file behind.
        EXPECT_EQ(QFile::exists(chemin), c.succes);
        if (c.succes) {
            EXPECT_TRUE(DonneTextePdf(chemin).contains(QStringLiteral("Fenêtre du texte")));
        }
    }
    // The factory outlives the test, so it is replaced by an empty one; otherwise later dialogs
    // would still print to the last path used here.
    UtilitairesImpression::MetsFabriqueImprimante({});
}

// Accepts the print dialog opened over the window (the dialog keeps the printer's file).
void AccepteDialogue(QWidget& fenetre) {
    // Works only between the opening of the dialog and its end, so it is called right after the
    // print call, on the window that was given as parent.
    auto* dialogue = fenetre.findChild<QPrintDialog*>();
    ASSERT_NE(dialogue, nullptr);
    dialogue->accept();
}

// Base of the tests that print through a dialog. Withdrawing the factory in TearDown makes it
// happen even when an assertion has cut the test short.
class ImpressionParDialogue : public Impression {
protected:
    void TearDown() override { UtilitairesImpression::MetsFabriqueImprimante({}); }
    // The next dialogs print to this PDF file.
    static void DirigeVers(const QString& chemin) {
        // The path is captured by value because the factory runs later, when a dialog asks for a
        // printer, and the caller's string may be gone by then.
        UtilitairesImpression::MetsFabriqueImprimante([chemin] {
            auto imprimante = std::make_shared<QPrinter>(QPrinter::HighResolution);
            imprimante->setOutputFormat(QPrinter::PdfFormat);
            imprimante->setOutputFileName(chemin);
            return imprimante;
        });
    }
};

// Runs once with a plain window and once with one that supplies a note, so that what the note adds
// is checked both present and absent.
TEST_F(ImpressionParDialogue, UnMessageALaPlaceDuContenu) {
    for (bool note : {false, true}) {
        SCOPED_TRACE(note);
        std::unique_ptr<QWidget> fenetre =
            note ? std::make_unique<FenetreAvecNote>() : std::make_unique<QWidget>();
        fenetre->setWindowTitle(QStringLiteral("Page illustrée"));
        const QString chemin = CheminEssai(QStringLiteral("sans_contenu_%1.pdf").arg(note));
        DirigeVers(chemin);
        UtilitairesImpression::imprimeFenetreSansContenu(
            fenetre.get(), TexteAttribue(UniChaine("Cette page ne peut pas être imprimée")), note);
        AccepteDialogue(*fenetre);
        VerifiePages(chemin, QStringLiteral("Page illustrée"), 1);
        const QString texte = DonneTextePdf(chemin);
        EXPECT_TRUE(texte.contains(QStringLiteral("Cette page ne peut pas être imprimée")));
        // The sentence sending the reader to the note is added to the message only when the flag
        // is true; without a note it would point to nothing.
        EXPECT_EQ(texte.contains(QStringLiteral(". Voir la note ci-dessous.")), note);
        EXPECT_EQ(texte.contains(QStringLiteral("Note de bas de liste")), note);
    }
}

// Views stacked at the printable width: a wide one is reduced; one that passes the bottom of its
// page starts the next, under its title.
TEST_F(ImpressionParDialogue, VuesEmpileesSurLesPages) {
    QWidget fenetre;
    fenetre.setWindowTitle(QStringLiteral("Guide"));
    QLabel large(QStringLiteral("Vue large")), moyenne(QStringLiteral("Vue moyenne")),
        haute(QStringLiteral("Vue haute"));
    // The heights are chosen so that the first two views share page 1, the first one once reduced,
    // while the 600 of the third no longer fit below them.
    large.resize(1000, 300);
    moyenne.resize(300, 400);
    haute.resize(300, 600);
    ImpressionAvancee vues({&large, &moyenne, &haute},
                           std::vector<QString>{QStringLiteral("Titre un"), QStringLiteral("Titre deux"),
                                                QStringLiteral("Titre trois")});
    vues.setFenetre(&fenetre);
    // No title was given to the constructor, so the job takes the window's title, which is why
    // setFenetre comes first.
    EXPECT_EQ(vues.printJobTitle(), QStringLiteral("Guide"));
    const QString chemin = CheminEssai(QStringLiteral("vues_empilees.pdf"));
    DirigeVers(chemin);
    // This only opens the dialog and returns; the pages are made when it is accepted, so the views
    // and this object must live until then.
    vues.print();
    AccepteDialogue(fenetre);
    VerifiePages(chemin, QStringLiteral("Guide"), 2);
    EXPECT_TRUE(DonneTextePdf(chemin, 1).contains(QStringLiteral("Titre deux")));
    EXPECT_TRUE(DonneTextePdf(chemin, 2).contains(QStringLiteral("Titre trois")));
}

// A text view three screens long prints whole: its last line (on red) is printed though the view
// only shows its first screen.
TEST_F(ImpressionParDialogue, UneVueEmpileePrendSonDocumentEntier) {
    if (!OutilsPdfPresents())
        GTEST_SKIP() << "poppler-utils absent";
    QWidget fenetre;
    fenetre.setWindowTitle(QStringLiteral("Guide"));
    QTextBrowser vue;
    QString html;
    for (int i = 1; i <= 60; ++i)
        html += QStringLiteral("<p>Ligne %1 du texte.</p>").arg(i);
    vue.setHtml(html + QStringLiteral("<p style='background-color:#ff0000'>Dernière ligne.</p>"));
    vue.resize(500, 300);
    // Showing the view makes it lay out its text, without which the scroll bar would not have its
    // real range yet.
    vue.show();
    // The scroll maximum is the part lying beyond the visible one. Above 600 for a view 300 high,
    // the text fills at least three screens, and its last line is far from the first.
    ASSERT_GT(vue.verticalScrollBar()->maximum(), 2 * vue.height()) << "trois écrans";
    const QSize taille = vue.size();

    ImpressionAvancee vues({&vue}, std::vector<QString>{QStringLiteral("Texte entier")});
    // Preparing the print must hand the view back at its own size even though its whole document
    // is taken.
    EXPECT_EQ(vue.size(), taille);
    vues.setFenetre(&fenetre);
    const QString chemin = CheminEssai(QStringLiteral("vue_entiere.pdf"));
    DirigeVers(chemin);
    vues.print();
    AccepteDialogue(fenetre);
    EXPECT_GE(DonneNombrePagesPdf(chemin), 1);
    // Red is used only behind the last paragraph, so a single red pixel proves that the print
    // reached the end of the text.
    EXPECT_GT(CompteRougePdf(chemin, CheminEssai(QStringLiteral("vue_entiere"))), 0) << "la dernière ligne";
}

// A note longer than its band stops above the footer drawn on the same band: the footer's line is
// exactly what the footer alone paints, and the note shows only whole lines above it.
TEST(NoteEtPiedDePage, UneLongueNoteNEmpietePasSurLePied) {
    const QRectF bande(10, 10, 500, UtilitairesImpression::kMargeInfAvecNote);
    // Paints note and footer in the same band on a fresh image, or the footer alone when no note
    // is given, so that two images can be compared pixel by pixel.
    const auto dessine = [&](const std::optional<TexteAttribue>& note) {
        QImage image(520, 80, QImage::Format_ARGB32);
        image.setDotsPerMeterX(2835); // 72 dpi: a point a pixel
        image.setDotsPerMeterY(2835);
        image.fill(Qt::white);
        QPainter peintre(&image);
        if (note)
            UtilitairesImpression::dessineNote(peintre, *note, bande);
        UtilitairesImpression::dessinePiedDePageDansLeRect(peintre, bande);
        return image;
    };
    // Forty sentences are far more than the band can hold, which forces the note to be cut.
    UniChaine longue;
    for (int i = 0; i < 40; ++i)
        longue += UniChaine("Remarque sur l’emploi du mot dans la langue classique. ");
    const QImage avecNote = dessine(TexteAttribue(longue));
    const QImage piedSeul = dessine(std::nullopt);
    EXPECT_TRUE(avecNote.save(QStringLiteral(QUILLANE_DOSSIER_ESSAIS_IMPRESSION "/note-longue-pied.png")));
    // The metrics are taken for the image, not the screen, so that the line height matches the
    // resolution the footer was painted at.
    const QFontMetricsF mesures(UtilitairesImpression::donnePoliceDuTexteParDefaut(), &avecNote);
    // The footer occupies the last line of the band. Rounding down gives it the pixel row it only
    // partly covers: a bottom of 54 and a line of 13.5 give 40.5, so row 40 already counts as
    // footer.
    const int hautPied = static_cast<int>(std::floor(bande.bottom() - mesures.height()));
    int encreNote = 0;
    for (int y = 0; y < avecNote.height(); ++y)
        for (int x = 0; x < avecNote.width(); ++x) {
            // From the footer's top down, the two images must be identical; above it, dark pixels
            // can only come from the note and are counted.
            if (y >= hautPied)
                ASSERT_EQ(avecNote.pixel(x, y), piedSeul.pixel(x, y)) << x << ", " << y;
            else if (qGray(avecNote.pixel(x, y)) < 128)
                ++encreNote;
        }
    // Without this count the test would also pass if the note were not painted at all, since the
    // footer would then match anyway.
    EXPECT_GT(encreNote, 200) << "la note n’est pas dessinée";
}

TEST(ImageDeLaChaine, TailleSelonLaResolution) {
    // An empty text gives a null image, which callers have to expect.
    EXPECT_TRUE(UtilitairesImpression::donneImgDeLaChaine(TexteAttribue(), 20, 72).isNull());
    const TexteAttribue texte(UniChaine("Définition"));
    const QImage simple = UtilitairesImpression::donneImgDeLaChaine(texte, 30, 72);
    // The height is asked for in points: 30 points are 30 pixels at 72 dpi and 60 at 144.
    const QImage double_ = UtilitairesImpression::donneImgDeLaChaine(texte, 30, 144);
    ASSERT_FALSE(simple.isNull());
    EXPECT_EQ(simple.height(), 30);
    EXPECT_EQ(double_.height(), 60);
    // The width follows the text's measured length, rounded to whole pixels at each resolution, so
    // doubling is exact only within a couple of pixels.
    EXPECT_NEAR(double_.width(), 2 * simple.width(), 2);
    // A height of 0 takes the text's own; a resolution below 72 gives a pixel a point.
    EXPECT_GT(UtilitairesImpression::donneImgDeLaChaine(texte, 0, 72).height(), 0);
    // A resolution of 0 is thus treated as 72 and gives the same size as the first image, not an
    // empty one.
    EXPECT_EQ(UtilitairesImpression::donneImgDeLaChaine(texte, 30, 0).size(), simple.size());
}

} // namespace
