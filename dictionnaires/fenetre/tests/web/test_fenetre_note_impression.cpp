// The dictionaries window with its real pages and note (the page views' module, the system's
// engine): « ami », which has a remark in the Littré and an English entry, shows the homographs bar
// above its page and the note under it, the page ending one point above the note (picture); a word
// without remark gives the page the whole height back. Printing: the bands at the print scale, the
// footer drawn at half scale with the note above its lines, and the real print of the page, whose
// every PDF page carries the note above the footer.

#include "ModuleDictionnairesEssai.h"
#include "OutilsPagesOuvrages.h"

#include "dictionnaires/fenetre/FenNote.h"
#include "dictionnaires/fenetre/IOuvrageView.h"
#include "dictionnaires/fenetre/pages/FenPileOuvrages.h"
#include "fondation/qt/impression/DecorationsImpressionWeb.h"
#include "fondation/qt/impression/tests/OutilsPdf.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTest>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using essai_fenetre::Module;

// The note's background (Note.css) and the headword of a definitions page (Definitions.css).
const QColor kFondNote(0xf6, 0xf5, 0xef);
const QColor kVedette(0x8b, 0x1e, 0x3f);

class FenetreNoteImpression : public Module {
protected:
    static void SetUpTestSuite() {
        Module::SetUpTestSuite();
        essai_pages_ouvrages::UtiliseModulePagesWeb();
    }
    static void TearDownTestSuite() {
        essai_pages_ouvrages::OublieModulePagesWeb();
        Module::TearDownTestSuite();
    }
    void SetUp() override {
        Module::SetUp();
        if (IsSkipped())
            return;
        if (!std::filesystem::exists("/usr/share/stardict/dic/XMLittre.ifo"))
            GTEST_SKIP() << "stardict-xmlittre absent";
        // The pages' sheets and scripts of the sources, once the engine has loaded the system's
        // dictionaries, whose folders keep serving the notes.
        essai_pages_ouvrages::UtiliseAffichageDuProgramme();
        std::vector<UniChemin> dossiers{UniChemin::DepuisNatif(QUILLANE_DONNEES_SOURCES)};
        for (const UniChemin& dossier : lexivor::DonneDossiersDonneesParDefaut())
            dossiers.push_back(dossier);
        lexivor::MetsDossiersDonnees(dossiers);
        Cree();
        Fen().fenetre()->resize(900, 600);
        Fen().fenetre()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Fen().fenetre()));
    }
    // The word looked up, once its page is loaded and the note has its size (none: hidden).
    void Consulte(const char* mot, bool avecNote) {
        const auto resultat = Mot(mot);
        monModule->RechercheMot(UniChaine::DepuisUTF8(mot), resultat.get(), 0, Francais());
        QWidget* note = Fen().noteDelegue() ? Fen().noteDelegue()->view() : nullptr;
        ASSERT_TRUE(note) << "the window has its note";
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                IOuvrageView* page = Fen().pileOuvragesVC()->selectedViewController();
                return page && !page->EstEnTrainDeCharger() && note->isVisible() == avecNote &&
                       (!avecNote || note->height() > 0);
            },
            30000))
            << mot;
        // The note measures its document a moment after the load.
        QTest::qWait(400);
    }
    IOuvrageView* Page() { return Fen().pileOuvragesVC()->selectedViewController(); }
    // The page's bottom, from the bottom of its container: the y of its frame upwards.
    int YPage() {
        const QWidget* page = Fen().pileOuvrages();
        return page->parentWidget()->height() - (page->geometry().y() + page->height());
    }
    // The first words of the note as printed.
    QString DebutNote() {
        const QStringList mots =
            VersQString(Fen().notePourImpression().DonneTexte()).simplified().split(u' ', Qt::SkipEmptyParts);
        return mots.mid(0, 3).join(u' ');
    }
};

TEST_F(FenetreNoteImpression, LaPageEntreLaBarreDesHomographesEtLaNote) {
    Consulte("ami", true);
    ASSERT_TRUE(Fen().barreHomographesAffichee()) << "« ami » has an English entry";
    QWidget* note = Fen().noteDelegue()->view();
    const int n = note->height();
    EXPECT_GT(n, 0);
    EXPECT_LE(n, Fen().fenetre()->centralWidget()->height() / 5 + 1) << "a fifth of the content at most";
    EXPECT_EQ(YPage(), n + 1) << "the page ends a point above the note";
    EXPECT_EQ(Fen().pileOuvrages()->geometry().top(), Fen().scopeBar()->geometry().bottom() + 1);
    // The note lies under the page, across its column, at the bottom.
    const QRect cadreNote = Fen().vueNote()->geometry();
    EXPECT_EQ(Fen().vueNote()->parentWidget(), Fen().pileOuvrages()->parentWidget());
    EXPECT_EQ(cadreNote.bottom(), Fen().vueNote()->parentWidget()->height() - 1);
    EXPECT_EQ(cadreNote.height(), n);

    // The picture once the engine has drawn the page (its headword) and the note (its background).
    const QPoint dansNote = Fen().vueNote()->mapTo(Fen().fenetre(), QPoint(20, cadreNote.height() - 3));
    QImage image;
    auto compte = [&](QColor couleur) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y).rgb() == couleur.rgb();
        return n;
    };
    const bool dessinee = QTest::qWaitFor(
        [&] {
            image = Fen().fenetre()->grab().toImage();
            return image.pixelColor(dansNote).rgb() == kFondNote.rgb() && compte(kVedette) > 20;
        },
        20000);
    EXPECT_TRUE(image.save(QStringLiteral(QUILLANE_DOSSIER_IMAGES_TESTS "/fenetre-dictionnaires-homographes-note.png")));
    EXPECT_TRUE(dessinee) << "the page and the note are drawn";

    // A word without remark: the page reaches the bottom again.
    Consulte("maisonnette", false);
    EXPECT_EQ(YPage(), 0);
    EXPECT_FALSE(Fen().vueNote()->isVisible());
}

TEST_F(FenetreNoteImpression, LesBandesALEchelleDImpression) {
    struct Cas {
        const char* mot;
        bool note;
        double echelle;
        double entete;
        double pied;
    };
    const Cas cas[] = {
        {"ami", true, 0.5, 40, 88},
        {"ami", true, 1, 20, 44},
        {"maisonnette", false, 0.5, 40, 40},
        {"maisonnette", false, 1, 20, 20},
        {"maisonnette", false, 0, 20, 20}, // no scale: 100 %
    };
    for (const Cas& c : cas) {
        Consulte(c.mot, c.note);
        EXPECT_EQ(Fen().uneNoteEstAffichee(), c.note) << c.mot;
        EXPECT_DOUBLE_EQ(Fen().webViewHeaderHeight(c.echelle), c.entete) << c.mot << " " << c.echelle;
        EXPECT_DOUBLE_EQ(Fen().webViewFooterHeight(c.echelle), c.pied) << c.mot << " " << c.echelle;
        // On paper the bands are the same whatever the scale.
        const DecorationsImpressionWeb decorations = Fen().decorationsImpression(c.echelle);
        EXPECT_DOUBLE_EQ(decorations.hauteurEnTete, 20);
        EXPECT_DOUBLE_EQ(decorations.hauteurPied, c.note ? 44 : 20);
        EXPECT_EQ(decorations.note.has_value(), c.note);
    }
}

TEST_F(FenetreNoteImpression, LePiedAMoitieEchelleMetLaNoteAuDessusDeSesLignes) {
    if (!OutilsPdfPresents())
        GTEST_SKIP() << "poppler-utils absent";
    Consulte("ami", true);
    const QString debut = DebutNote();
    ASSERT_FALSE(debut.isEmpty());
    const QString chemin = QStringLiteral(QUILLANE_DOSSIER_IMAGES_TESTS "/pied-demi-echelle.pdf");
    {
        QPdfWriter pdf(chemin);
        pdf.setResolution(72);
        QPainter peintre(&pdf);
        // At 50 % the web view's units are half points (the print draws them scaled by s): the bands
        // are twice as high in them, and land on the paper at their own size.
        const double s = 0.5;
        peintre.scale(s, s);
        Fen().webViewDrawHeaderInRect(peintre, QRectF(40 / s, 20 / s, 500 / s, Fen().webViewHeaderHeight(s)),
                                      QStringLiteral("ami – Dictionnaires"), 3, s);
        Fen().webViewDrawFooterInRect(peintre, QRectF(40 / s, 700 / s, 500 / s, Fen().webViewFooterHeight(s)), s);
    }
    const QStringList lignes = DonneTextePdf(chemin, 1).split(u'\n');
    auto ligneDe = [&](const QString& texte) {
        for (int i = 0; i < lignes.size(); ++i)
            if (lignes[i].simplified().contains(texte))
                return i;
        return -1;
    };
    const int titre = ligneDe(QStringLiteral("ami – Dictionnaires"));
    const int note = ligneDe(debut);
    const int pied = ligneDe(QStringLiteral("Imprimé le"));
    EXPECT_GE(titre, 0) << lignes.join(u'\n').toStdString();
    EXPECT_GE(ligneDe(QStringLiteral("Page 3")), 0);
    ASSERT_GE(note, 0) << debut.toStdString() << "\n" << lignes.join(u'\n').toStdString();
    EXPECT_GT(note, titre);
    EXPECT_GT(pied, note) << "the note above the footer's lines";
}

TEST_F(FenetreNoteImpression, ChaquePageImprimeePorteLaNoteAuDessusDuPied) {
    if (!OutilsPdfPresents() || QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty())
        GTEST_SKIP() << "poppler-utils ou qpdf absent";
    Consulte("ami", true);
    // The article is printed once the page shows all of it: on a loaded machine the page may still be
    // laying out the Littré's long article when its load is reported.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QWebEngineView* vue : Fen().pileOuvrages()->findChildren<QWebEngineView*>())
                if (vue->isVisible() && vue->page()->contentsSize().height() > 1500)
                    return true;
            return false;
        },
        30000))
        << "the page of « ami » is not as long as the Littré's article" << [&] {
               std::string vues;
               for (const QWebEngineView* vue : Fen().pileOuvrages()->findChildren<QWebEngineView*>())
                   vues += " [" + std::to_string(vue->isVisible()) + " " +
                           std::to_string(vue->page()->contentsSize().height()) + " " +
                           vue->url().toString().left(80).toStdString() + "]";
               return vues;
           }();
    const QString debut = DebutNote();
    const QString chemin = QStringLiteral(QUILLANE_DOSSIER_IMAGES_TESTS "/page-ami-note.pdf");
    QFile::remove(chemin);
    auto imprimante = std::make_shared<QPrinter>(QPrinter::HighResolution);
    imprimante->setOutputFormat(QPrinter::PdfFormat);
    imprimante->setOutputFileName(chemin);
    std::optional<bool> succes;
    Page()->Imprime(imprimante, QStringLiteral("ami – Dictionnaires"), [&](bool s) { succes = s; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return succes.has_value(); }, 60000));
    ASSERT_TRUE(*succes);
    const int pages = DonneNombrePagesPdf(chemin);
    ASSERT_GE(pages, 2) << "the Littré's « ami » fills more than a page";
    for (int page = 1; page <= pages; ++page) {
        const QStringList lignes = DonneTextePdf(chemin, page).split(u'\n');
        int note = -1, pied = -1;
        for (int i = 0; i < lignes.size(); ++i) {
            if (note < 0 && lignes[i].simplified().contains(debut))
                note = i;
            if (lignes[i].contains(QStringLiteral("Imprimé le")))
                pied = i;
        }
        EXPECT_GE(note, 0) << "page " << page << "\n" << lignes.join(u'\n').toStdString();
        EXPECT_GT(pied, note) << "page " << page;
    }
    EXPECT_TRUE(EcrisPngPremierePage(chemin, QStringLiteral(QUILLANE_DOSSIER_IMAGES_TESTS "/page-ami-note")));
}

} // namespace
