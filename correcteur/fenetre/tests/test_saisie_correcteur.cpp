// Typing in the corrector's text as a user types: keys at a normal pace, pauses long enough for the
// corrector to commit the burst into the document and lay the text again, more keys. The text, the
// document and the caret or selection are checked after each step: a commit lays the text again, and
// neither the caret nor the selection may move, nor anything typed be lost.

#include "ControleurEssai.h"

#include "correcteur/fenetre/qt/FenCorrecteurCocoa.h"
#include "correcteur/fenetre/qt/FenCorrecteurQt.h"
#include "correcteur/fenetre/qt/QuilCorrTextView.h"
#include "fondation/qt/MemoireCadreFenetre.h"
#include "fondation/qt/tests/DefautsEnMemoire.h"
#include "fondrel/qt/BoucleQt.h"
#include "lexivor/PrefsLingPub.h"

#include <QApplication>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <string>

namespace {

// "Il mangee." brings an underline with its analysis: a re-analysis that changes what is shown.
const char* const kScriptSaisie = "langue | fr\n"
                                  "phrase | Le chatt dort.\n"
                                  "detection | 1 | 1 | orthographe | fr.ortho.x | chat | Mot inconnu\n"
                                  "phrase | Il mangee.\n"
                                  "detection | 1 | 1 | orthographe | fr.ortho.y | mange | Mot inconnu\n";

// The pause between two keys of a user typing at a normal pace.
constexpr int kPauseFrappeMs = 60;

class SaisieCorrecteur : public Controleur {
protected:
    void SetUp() override {
        Controleur::SetUp();
        // The engine's news reach the window through the application's event loop, as in the program.
        sdd::InstalleBoucleQt();
        mesServicesAvant = QuilZoomWindowController::DonneServices();
        QuilZoomWindowController::Services services = mesServicesAvant;
        services.defauts = &mesDefauts;
        QuilZoomWindowController::InstalleServices(services);
    }
    void TearDown() override {
        monControleur.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Controleur::TearDown();
        sdd::DesinstalleBoucleQt();
        QuilZoomWindowController::InstalleServices(mesServicesAvant);
    }

    // The program's window over the controller, on a document whose text takes the corrector's
    // writes; the window active, as a user has it.
    void Ouvre(const std::u16string& texte) {
        Scripte(kScriptSaisie);
        monControleur = std::make_unique<CtrlCorrecteurImpl>(kLangueIndefinie, nullptr);
        maFacade = new FenCorrecteurQt(monControleur.get());
        monControleur->MetsFenetre(static_cast<FenCorrecteur*>(maFacade));
        maCocoa = maFacade->DonneControleurCocoa();
        maCocoa->MetsBip([this] { ++mesBips; });
        TravailleurAfficheur::MetsAction([this] {
            if (monControleur)
                monControleur->TraitePhrasesAnalysees();
        });
        maCocoa->fenetre()->resize(900, 520);
        maCocoa->fenetre()->show();
        monDocument = std::make_unique<DocumentCorrigeEssai>(texte);
        monDocument->zoneEnMemoire = true;
        ASSERT_TRUE(monControleur->OuvreDocument(monDocument.get()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Termine(); }, 30000));
        maCocoa->fenetre()->activateWindow();
        QApplication::setActiveWindow(maCocoa->fenetre());
        ASSERT_TRUE(QTest::qWaitForWindowActive(maCocoa->fenetre()));
        Vue().setFocus();
    }
    QuilCorrTextView& Vue() { return *maCocoa->textView(); }
    // The view's text without the paragraph marks that close it.
    std::string Texte() {
        QString texte = Vue().toPlainText();
        while (texte.endsWith(QLatin1Char('\n')))
            texte.chop(1);
        return texte.toStdString();
    }
    std::string TexteDocument() const { return QString::fromStdU16String(monDocument->monTexte).toStdString(); }
    // The caret or selection: anchor, then the end that moves.
    std::pair<int, int> Selection() {
        const QTextCursor curseur = Vue().textCursor();
        return {curseur.anchor(), curseur.position()};
    }

    // A click of the user at a character place of the text (its caret's middle), or below the text.
    void CliqueA(int position) {
        QTextCursor curseur(Vue().document());
        curseur.setPosition(position);
        Clique(Vue().cursorRect(curseur).center() + QPoint(1, 0));
    }
    void CliqueSousLeTexte() {
        Clique(QPoint(Vue().viewport()->width() / 2, Vue().viewport()->height() - 10));
    }
    void Clique(const QPoint& point) {
        QTest::mouseClick(Vue().viewport(), Qt::LeftButton, Qt::NoModifier, point);
        // A click may wait for a second one.
        QTest::qWait(QuilCorrTextView::kDelaiClicSuivantMs + 100);
    }
    void Tape(const QString& texte) { QTest::keyClicks(&Vue(), texte, Qt::NoModifier, kPauseFrappeMs); }
    void Touche(Qt::Key touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier) {
        QTest::keyClick(&Vue(), touche, modificateurs, kPauseFrappeMs);
    }
    // The user pauses: the burst is committed, the text laid again and analysed, the findings shown.
    void Pause() {
        QTest::qWait(FenCorrecteurCocoa::kDelaiEditionMs + 300);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return !monControleur->EstEditionEnAttente() && !maCocoa->minuterieEdition().isActive() &&
                       !monControleur->AnalyseEnCours();
            },
            10000))
            << "the burst committed and the text analysed again";
        QTest::qWait(300);
    }

    DefautsEnMemoire mesDefauts;
    QuilZoomWindowController::Services mesServicesAvant;
    FenCorrecteurQt* maFacade = nullptr; // owned by the controller
    FenCorrecteurCocoa* maCocoa = nullptr;
    int mesBips = 0;
};

// Where the user puts the caret, what is typed, the pause, what is typed after it.
struct CasSaisie {
    const char* nom;
    const char16_t* texte;
    int clic;           // the character place clicked; -1: below the text
    int selectionDroite; // Shift+Right presses after the click
    const char* frappe;
    const char* suite;
    const char* attendu;
    // The second sentence shows its finding after the pause.
    bool detectionNouvelle = false;
};

const CasSaisie kCasSaisie[] = {
    {"ApresLeTexte", u"Le chat dort.", 13, 0, " Il mange.", "X", "Le chat dort. Il mange.X"},
    // Below the text the caret is at the text's end, before the paragraph mark closing the view.
    {"SousLeTexte", u"Le chat dort.", -1, 0, " Il mange.", "X", "Le chat dort. Il mange.X"},
    {"AuMilieu", u"Le chat dort.", 7, 0, " noir", " X", "Le chat noir X dort."},
    {"SurUneSelection", u"Le chat dort.", 3, 4, "chien", " noir", "Le chien noir dort."},
    // The new sentence is analysed again with an underline; the first one keeps its own.
    {"ApresUneNouvelleAnalyse", u"Le chatt dort.", 14, 0, " Il mangee.", "X", "Le chatt dort. Il mangee.X", true},
};

class SaisieAuRythme : public SaisieCorrecteur, public ::testing::WithParamInterface<CasSaisie> {};

TEST_P(SaisieAuRythme, LeTexteLeDocumentEtLeCurseurRestentCeQueLUtilisateurATape) {
    const CasSaisie& c = GetParam();
    Ouvre(c.texte);
    if (c.clic < 0)
        CliqueSousLeTexte();
    else
        CliqueA(c.clic);
    for (int i = 0; i < c.selectionDroite; ++i)
        Touche(Qt::Key_Right, Qt::ShiftModifier);
    const std::string frappe = c.frappe;
    const std::string suite = c.suite;
    const std::string attendu = c.attendu;
    const int debut = c.clic < 0 ? static_cast<int>(std::u16string(c.texte).size()) : c.clic;

    Tape(QString::fromStdString(frappe));
    Pause();
    const std::string avantSuite =
        attendu.substr(0, debut + frappe.size()) + attendu.substr(debut + frappe.size() + suite.size());
    EXPECT_EQ(Texte(), avantSuite);
    EXPECT_EQ(TexteDocument(), avantSuite) << "the document holds what the view shows";
    const int apresFrappe = debut + static_cast<int>(frappe.size());
    EXPECT_EQ(Selection(), std::make_pair(apresFrappe, apresFrappe)) << "the caret stays after what was typed";
    if (c.detectionNouvelle) {
        const FluxPhrasesAnalysees& flux = monControleur->DonneFlux();
        ASSERT_EQ(flux.DonneNombreAffichees(), 2);
        EXPECT_GT(flux.DonneAffichee(1)->DonneNombreDetections(), 0) << "\"mangee\" is underlined";
    }

    Tape(QString::fromStdString(suite));
    Pause();
    EXPECT_EQ(Texte(), attendu);
    EXPECT_EQ(TexteDocument(), attendu);
    const int fin = apresFrappe + static_cast<int>(suite.size());
    EXPECT_EQ(Selection(), std::make_pair(fin, fin));
    EXPECT_EQ(mesBips, 0) << "no key was refused";
}

INSTANTIATE_TEST_SUITE_P(Cas, SaisieAuRythme, ::testing::ValuesIn(kCasSaisie),
                         [](const ::testing::TestParamInfo<CasSaisie>& info) { return std::string(info.param.nom); });

// A selection the user makes after typing survives the commit and the new analysis, its moving end
// where the user left it: Shift+Left goes on extending it to the left.
TEST_F(SaisieCorrecteur, UneSelectionFaiteApresLaFrappeSurvitALaValidationDansSonSens) {
    Ouvre(u"Le chat dort.");
    CliqueA(13);
    Tape(QStringLiteral(" Il mange"));
    for (int i = 0; i < 4; ++i)
        Touche(Qt::Key_Left, Qt::ShiftModifier);
    Pause();
    EXPECT_EQ(Texte(), "Le chat dort. Il mange");
    EXPECT_EQ(Selection(), std::make_pair(22, 18)) << "\"ange\" selected from its end";
    Touche(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(Selection(), std::make_pair(22, 17));
    Tape(QStringLiteral("rit"));
    Pause();
    EXPECT_EQ(Texte(), "Le chat dort. Il rit");
    EXPECT_EQ(TexteDocument(), "Le chat dort. Il rit");
    EXPECT_EQ(Selection(), std::make_pair(20, 20));
    EXPECT_EQ(mesBips, 0);
}

// Return opens a paragraph, which the corrector lays out with its own separator (two line breaks when
// paragraphs are spaced): the caret stays at the new paragraph's text.
TEST_F(SaisieCorrecteur, UnRetourOuvreUnParagrapheOuLeCurseurReste) {
    const struct {
        bool espacement;
        int clic;
        const char* frappe; // after Return
        const char* vue;    // after the pause
        int curseur;
        const char* fin;    // the view after "X"
        const char* document;
    } cas[] = {
        {false, 13, "Il mange.", "Le chat dort.\nIl mange.", 23, "Le chat dort.\nIl mange.X", "Le chat dort.\rIl mange.X"},
        // The paragraph cut before "dort": the view shows two breaks where one was typed.
        {true, 8, "", "Le chat \n\ndort.", 10, "Le chat \n\nXdort.", "Le chat \rXdort."},
    };
    PrefsLingPub& prefs = *PrefsLingPub::Commun();
    for (const auto& c : cas) {
        SCOPED_TRACE(c.espacement ? "paragraphes espacés" : "paragraphes serrés");
        prefs.MetsEspacementParagraphes(c.espacement);
        Ouvre(u"Le chat dort.");
        CliqueA(c.clic);
        Touche(Qt::Key_Return);
        Tape(QString::fromUtf8(c.frappe));
        Pause();
        EXPECT_EQ(Texte(), c.vue);
        EXPECT_EQ(Selection(), std::make_pair(c.curseur, c.curseur));
        Tape(QStringLiteral("X"));
        Pause();
        EXPECT_EQ(Texte(), c.fin);
        EXPECT_EQ(TexteDocument(), c.document);
        EXPECT_EQ(Selection(), std::make_pair(c.curseur + 1, c.curseur + 1));
        EXPECT_EQ(mesBips, 0);
        monControleur.reset();
    }
    prefs.MetsEspacementParagraphes(false);
}

// The end of the text stays the last place of the caret: the keys that go further leave it there.
TEST_F(SaisieCorrecteur, LeCurseurNePassePasLaMarqueQuiFermeLeTexte) {
    Ouvre(u"Le chat dort.");
    CliqueA(4);
    Touche(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Selection(), std::make_pair(13, 13));
    Touche(Qt::Key_Right);
    EXPECT_EQ(Selection(), std::make_pair(13, 13));
    Tape(QStringLiteral(" Oui."));
    Pause();
    EXPECT_EQ(Texte(), "Le chat dort. Oui.");
    EXPECT_EQ(TexteDocument(), "Le chat dort. Oui.");
    EXPECT_EQ(Selection(), std::make_pair(18, 18));
}

} // namespace
