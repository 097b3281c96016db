// The note strip under the dictionaries' pages, made by the page-view factory as the window makes it:
// its height rule as a table, an empty note hidden, a long note capped at a fifth of a 600-pixel
// content (120), a short one at its document's height, the real note of « ami » from the Littré
// (picture), a larger text making the strip taller, and a selection posting the replacement word.

#include "MoteurSysteme.h"
#include "OutilsPagesOuvrages.h"

#include "dictionnaires/controle/CtrlNote.h"
#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#include "dictionnaires/fenetre/pages/FenNoteWeb.h"
#include "fondation/CentreNotifications.h"
#include "lexivor/InterfaceAnalex.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using essai_ouvrages::MoteurSystemeCharge;

TEST(HauteurNote, SuitLeDocumentJusquAUnCinquiemeDuContenu) {
    struct Cas {
        bool vide;
        double document;
        double contenu;
        double attendue;
    };
    const Cas cas[] = {
        {true, 80, 600, 0},    // no note: hidden, whatever the document says
        {false, 50, 600, 50},  // a short note: its own height
        {false, 500, 600, 120}, // a long one: a fifth of the content
        {false, 120, 600, 120},
        {false, 0, 600, 35},   // a document not laid out yet
        {false, -4, 600, 35},
        {false, 50, 0, 35},    // no content height yet
    };
    for (const Cas& c : cas)
        EXPECT_DOUBLE_EQ(HauteurNote(c.vide, c.document, c.contenu), c.attendue)
            << c.vide << " " << c.document << " " << c.contenu;
}

UniChaine Note(int paragraphes) {
    std::string xml = "<zonenote langue=\"fr\" source=\"Littré (1863–1877)\">";
    for (int i = 0; i < paragraphes; ++i)
        xml += "<p>Remarque " + std::to_string(i + 1) + " : on écrit aussi ainsi, et l'usage a varié.</p>";
    return UniChaine::DepuisUTF8(xml + "</zonenote>");
}

class FenNoteEssai : public ::testing::Test {
protected:
    void SetUp() override {
        essai_pages_ouvrages::UtiliseAffichageDuProgramme();
        // The window: a 600-pixel content whose bottom is the note area, as the dictionaries window's.
        maFenetre.resize(700, 600);
        auto* centre = new QWidget;
        auto* colonne = new QVBoxLayout(centre);
        colonne->setContentsMargins(0, 0, 0, 0);
        colonne->setSpacing(0);
        colonne->addWidget(new QWidget, 1);
        auto* zoneNote = new QWidget;
        colonne->addWidget(zoneNote);
        new QVBoxLayout(zoneNote);
        zoneNote->layout()->setContentsMargins(0, 0, 0, 0);
        maFenetre.setCentralWidget(centre);
        std::unique_ptr<IVuePage> vue = FabriqueVuesPagesWeb::Instance().CreeVuePage("FenNote", zoneNote);
        maNote.reset(dynamic_cast<FenNoteWeb*>(vue.get()));
        ASSERT_TRUE(maNote) << "the factory makes the note";
        vue.release();
        zoneNote->layout()->addWidget(maNote->view());
        maFenetre.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&maFenetre));
        ASSERT_EQ(maFenetre.centralWidget()->height(), 600);
    }
    void TearDown() override { maNote.reset(); }

    // Shows the document and waits for the strip to take the height its document gives.
    void Montre(const UniChaine& xml) {
        maNote->afficheDocument(xml);
        if (xml.EstVide())
            return;
        ASSERT_TRUE(QTest::qWaitFor([&] { return maNote->hauteurDocument().has_value(); }, 30000));
        QTest::qWait(50);
    }

    QMainWindow maFenetre;
    std::unique_ptr<FenNoteWeb> maNote;
};

TEST_F(FenNoteEssai, SansNoteLaBandeEstCachee) {
    Montre(Note(1));
    ASSERT_TRUE(maNote->view()->isVisible());
    maNote->afficheDocument(UniChaine());
    EXPECT_TRUE(maNote->jeSuisVide());
    EXPECT_FALSE(maNote->view()->isVisible());
    EXPECT_EQ(maNote->view()->height(), 0);
    // A note of kind 0 is no note, whatever its text.
    CtrlNote sansNote;
    maNote->rafraichisToi(&sansNote);
    EXPECT_FALSE(maNote->view()->isVisible());
    maNote->rafraichisToi(nullptr);
    EXPECT_FALSE(maNote->view()->isVisible());
}

TEST_F(FenNoteEssai, UneLongueNotePrendUnCinquiemeDuContenu) {
    Montre(Note(30));
    EXPECT_GT(*maNote->hauteurDocument(), 120);
    EXPECT_TRUE(maNote->view()->isVisible());
    EXPECT_EQ(maNote->view()->height(), 120);
}

TEST_F(FenNoteEssai, UneCourteNotePrendSaHauteurEtGranditAvecLeTexte) {
    Montre(Note(1));
    const int hauteur = maNote->view()->height();
    EXPECT_GT(hauteur, 20);
    EXPECT_LT(hauteur, 120);
    EXPECT_EQ(hauteur, static_cast<int>(*maNote->hauteurDocument()));
    // The same size changes nothing; a larger text makes the strip taller.
    QSignalSpy hauteurs(maNote.get(), &FenNoteWeb::hauteurChangee);
    maNote->setTextSizeMultiplier(maNote->noteView()->textSizeMultiplier());
    QTest::qWait(400);
    EXPECT_TRUE(hauteurs.isEmpty());
    maNote->setTextSizeMultiplier(1.5);
    ASSERT_TRUE(hauteurs.wait(10000));
    EXPECT_GT(maNote->view()->height(), hauteur);
}

TEST_F(FenNoteEssai, UneSelectionDevientLeMotDeRemplacement) {
    std::vector<std::string> textes;
    CentreNotifications& centre = CentreNotifications::DonneCentreParDefaut();
    const auto jeton = centre.AjouteObservateur(this, kQuilDicoMotsRemplacementNotification,
                                                static_cast<FenNote*>(maNote.get()), [&](const Notification& n) {
                                                    if (const auto* texte = n.DonneInfo<UniChaine>(kQuilDicoMotsRemplacementTexteKey))
                                                        textes.push_back(texte->EnUTF8());
                                                });
    Montre(Note(1));
    // Shown without a selection: nothing posted.
    EXPECT_TRUE(textes.empty());
    // The page reports its selection once its channel is up: selected again until it does.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        essai_pages_ouvrages::Evalue(*maNote->noteView(),
                                     QStringLiteral("window.getSelection().selectAllChildren(document.querySelector('p'))"));
        return !textes.empty();
    }, 20000));
    EXPECT_NE(textes.back().find("Remarque 1"), std::string::npos) << textes.back();
    centre.RetireObservateur(jeton);
}

class FenNoteReelle : public FenNoteEssai {
protected:
    static void SetUpTestSuite() { MoteurSystemeCharge::Charge(); }
    static void TearDownTestSuite() { MoteurSystemeCharge::Decharge(); }
};

TEST_F(FenNoteReelle, LaNoteDAmiSeLitDansLaBande) {
    if (!MoteurSystemeCharge::EstCharge() || !std::filesystem::exists("/usr/share/stardict/dic/XMLittre.ifo"))
        GTEST_SKIP() << "dictionnaires du système ou stardict-xmlittre absents";
    const std::unique_ptr<InterfaceAnalex> analex = InterfaceAnalex::CreeInstance();
    const auto ami = analex->DonneMotResultat(UniChaine(u"ami"), nullptr, kFrancais);
    ASSERT_NE(ami, nullptr);
    // The note is read from the system's Littré (the data folders of the system), the strip's sheet from
    // the sources'.
    lexivor::MetsDossiersDonnees({});
    CtrlNote note;
    note.Analyse(ami.get());
    essai_pages_ouvrages::UtiliseAffichageDuProgramme();
    ASSERT_NE(note.DonneType(), 0u);
    maNote->rafraichisToi(&note);
    ASSERT_TRUE(QTest::qWaitFor([&] { return maNote->hauteurDocument().has_value(); }, 30000));
    QTest::qWait(100);
    const QString texte =
        essai_pages_ouvrages::Evalue(*maNote->noteView(), QStringLiteral("document.body.innerText")).toString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Suivant Laveaux"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Littré"))) << texte.toStdString();
    EXPECT_TRUE(maNote->view()->isVisible());
    EXPECT_GT(maNote->view()->height(), 20);
    EXPECT_LE(maNote->view()->height(), 120);
    EXPECT_TRUE(maFenetre.grab().toImage().save(QStringLiteral(QUILLANE_DOSSIER_ESSAIS_PAGES "/note-ami.png")));
}

} // namespace
