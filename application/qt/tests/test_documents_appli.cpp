// The application's own documents inside the shell: File menu, quit review, new document requests,
// and what comes back at the next start.

#include "FixtureCtrlApp.h"

#include "application/documents/qt/QuestionsDocuments.h"
#include "application/documents/qt/QuilDocument.h"
#include "application/documents/qt/QuilDocumentController.h"
#include "application/qt/BarresMenusFenetres.h"
#include "plateforme/vitrane/DTextView.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QVBoxLayout>

#include <csignal>
#include <deque>

namespace {

using essai::FixtureCtrlApp;
using Reponse = IQuestionsDocuments::ReponseEnregistrement;

// Runs the documents' controller inside the application's shell, with the user's answers prepared
// in advance. DocumentsAppli builds a QuilDocumentController over QuestionsEssai and hands it to
// the fixture through the documents pointer, before a test starts the application. Tests then
// create documents, act through the application (quit, close all, signal, new document request)
// and look at the documents left and the number of questions asked. Save answers are taken from a
// queue in order, so a test must fill it in the order the documents are reviewed.
class QuestionsEssai : public IQuestionsDocuments {
public:
    Reponse DemandeEnregistrement(QuilDocument&, bool) override {
        // Counted before the queue is looked at, so a question nobody prepared for shows too; it
        // is answered with Annuler, which stops the operation rather than losing a text.
        ++demandes;
        if (reponses.empty())
            return Reponse::Annuler;
        const Reponse r = reponses.front();
        reponses.pop_front();
        return r;
    }
    // This and the answers below decline or give nothing, so no real dialog can open and block the
    // test.
    bool DemandeEnregistrementEnUTF8(QuilDocument&, EncodageTexte) override { return false; }
    bool DemandeConversion(QuilDocument&, const QuestionConversion&) override { return false; }
    QString DemandeCheminEnregistrement(QuilDocument&, const std::vector<TypeDocument>&, TypeDocument&) override {
        return QString();
    }
    QStringList DemandeCheminsOuverture() override { return {}; }
    void SignaleErreur(QuilDocument*, const QString&, const QString&) override {}

    std::deque<Reponse> reponses;
    int demandes = 0;
};

class DocumentsAppli : public FixtureCtrlApp {
protected:
    DocumentsAppli()
        : monControleur(&questions, UniChemin::DepuisNatif((Dossier() / "recuperation").string())) {
        // Must be set before the controller is made, hence here and not in the tests, which start
        // the application themselves.
        documents = &monControleur;
        SansFenetreAuDemarrage();
    }
    // The delegate lets go of the documents' controller when it goes: it must go first.
    ~DocumentsAppli() override { ctrl.reset(); }

    QuilDocument* NouveauModifie(const QString& texte) {
        QuilDocument* document = monControleur.NouveauDocument(false);
        document->DonneTextView()->insertPlainText(texte); // typed: the document is modified
        return document;
    }

    // Declared before monControleur, which keeps its address: members are built in this order and
    // destroyed in reverse, so the questions outlive the controller.
    QuestionsEssai questions;
    QuilDocumentController monControleur;
};

TEST_F(DocumentsAppli, LeMenuFichierPorteLesCommandesDesDocuments) {
    MetsLangues(1);
    CtrlApp& ctrl = Demarre();
    QMenu* fichier = ctrl.DonneBarreMenus()->findChild<QMenu*>(QStringLiteral("menuFichier"));
    ASSERT_NE(fichier, nullptr);
    using C = QuilDocumentController::Commande;
    // contains compares pointers: the menu must hold the controller's own actions, not others with
    // the same text.
    for (C commande : {C::Nouveau, C::Ouvrir, C::Fermer, C::Enregistrer, C::EnregistrerSous, C::Dupliquer,
                       C::Revenir})
        EXPECT_TRUE(fichier->actions().contains(monControleur.DonneAction(commande)));
    EXPECT_NE(ctrl.DonneBarreMenus()->findChild<QAction*>(QStringLiteral("toutFermer")), nullptr);
}

TEST_F(DocumentsAppli, QuitterRevoitLesDeuxDocumentsNonEnregistres) {
    MetsLangues(1);
    CtrlApp& ctrl = Demarre();
    NouveauModifie(QStringLiteral("Premier texte."));
    NouveauModifie(QStringLiteral("Second texte."));

    // Cancelling the second question keeps the application and both texts.
    questions.reponses = {Reponse::NePasEnregistrer, Reponse::Annuler};
    // The first text is given up and the second question is cancelled: two questions asked, and
    // the quit is abandoned.
    ctrl.Quitte();
    EXPECT_FALSE(ctrl.EstEnFin());
    EXPECT_EQ(questions.demandes, 2);

    questions.demandes = 0;
    questions.reponses = {Reponse::NePasEnregistrer, Reponse::NePasEnregistrer};
    ctrl.Quitte();
    EXPECT_TRUE(ctrl.EstEnFin());
    // An upper bound, since the test leaves open whether the text given up in the first round is
    // asked about again.
    EXPECT_LE(questions.demandes, 2);
}

TEST_F(DocumentsAppli, UneDemandeDeDocumentSansTitreEnOuvreUn) {
    MetsLangues(1);
    CtrlApp& ctrl = Demarre();
    // Measured after the start, so the test does not depend on how many documents the start itself
    // leaves open.
    const std::size_t avant = monControleur.DonneDocuments().size();
    ctrl.CreeDocumentSansTitre();
    EXPECT_EQ(monControleur.DonneDocuments().size(), avant + 1);
}

TEST_F(DocumentsAppli, LaFenetreDUnDocumentPorteLesMenusDeLApplication) {
    MetsLangues(1);
    CtrlApp& ctrl = Demarre();
    QuilDocument* document = monControleur.NouveauDocument(true);
    QMainWindow* fenetre = document->DonneFenetre();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre));
    QMenuBar* barre = BarresMenusFenetres::DonneBarre(fenetre);
    ASSERT_NE(barre, nullptr);
    // A QMainWindow keeps its bar as its menu widget; a plain window, tested further down, keeps
    // it in its layout.
    EXPECT_EQ(fenetre->menuWidget(), barre);
    // The application's menus themselves, in their order.
    EXPECT_EQ(barre->actions(), ctrl.DonneBarreMenus()->actions());

    fenetre->resize(720, 420);
    QApplication::processEvents();
    // save returns false when the image cannot be written, so the folder must exist. The macro has
    // to be a string literal, because it is joined to the file name at compile time.
    EXPECT_TRUE(fenetre->grab().save(QStringLiteral(QUILLANE_DOSSIER_IMAGES_TESTS "/document-menus.png")));

    // The shortcuts of the menus work from the document's window (the document commands wait for
    // the engine's languages, which this test does not load: Quit stands for them).
    fenetre->activateWindow();
    // Qt delivers window shortcuts to the active window only; without this wait the key press
    // could be lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
    // The key goes to the text view, which has to let Ctrl+Q through to the menu's command instead
    // of using it up.
    QTest::keyClick(document->DonneTextView(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(ctrl.EstEnFin());
}

TEST_F(DocumentsAppli, LesFenetresSansCadreEtLesDialoguesNOntPasDeMenus) {
    MetsLangues(1);
    Demarre();
    // The three windows each get a layout, so a missing bar can only come from the kind of window:
    // frameless and dialog get none, the ordinary one does.
    QWidget sansCadre(nullptr, Qt::Window | Qt::FramelessWindowHint);
    new QVBoxLayout(&sansCadre);
    QWidget dialogue(nullptr, Qt::Dialog);
    new QVBoxLayout(&dialogue);
    QWidget avecMiseEnPage(nullptr, Qt::Window);
    new QVBoxLayout(&avecMiseEnPage);
    for (QWidget* fenetre : {&sansCadre, &dialogue, &avecMiseEnPage})
        fenetre->show();
    // Lets pending show events run before the bars are looked for.
    QApplication::processEvents();
    EXPECT_EQ(BarresMenusFenetres::DonneBarre(&sansCadre), nullptr);
    EXPECT_EQ(BarresMenusFenetres::DonneBarre(&dialogue), nullptr);
    ASSERT_NE(BarresMenusFenetres::DonneBarre(&avecMiseEnPage), nullptr);
    EXPECT_EQ(avecMiseEnPage.layout()->menuBar(), BarresMenusFenetres::DonneBarre(&avecMiseEnPage));
}

TEST_F(DocumentsAppli, ToutFermerFermeAussiLesDocuments) {
    MetsLangues(1);
    CtrlApp& ctrl = Demarre();
    monControleur.NouveauDocument(false);
    NouveauModifie(QStringLiteral("Abandonné."));
    NouveauModifie(QStringLiteral("Aussi."));
    // The first modified one is not saved; the question of the second is cancelled: it stays.
    questions.reponses = {Reponse::NePasEnregistrer, Reponse::Annuler};
    // The untouched document closes without a question. If it used up an answer, the first
    // modified text would meet Annuler and more than one document would remain.
    ctrl.FermeTout();
    QApplication::processEvents();
    ASSERT_EQ(monControleur.DonneDocuments().size(), 1u);
    EXPECT_EQ(monControleur.DonneDocuments().front()->DonneTextView()->toPlainText(), QStringLiteral("Aussi."));
}

TEST_F(DocumentsAppli, UnSignalDeFinGardeLesDocumentsSansRienDemander) {
    MetsLangues(1);
    CtrlApp& ctrl = Demarre();
    NouveauModifie(QStringLiteral("Texte non enregistré."));
    ctrl.TermineSurSignal(SIGTERM);
    EXPECT_TRUE(ctrl.EstEnFin());
    // The questions object counts each save question, so zero proves that none was asked; a signal
    // leaves nobody to answer.
    EXPECT_EQ(questions.demandes, 0);
    // The text waits in a recovery copy for the next start.
    EXPECT_FALSE(essai::FichiersCommencantPar(Dossier() / "recuperation", "").empty());
}

} // namespace
