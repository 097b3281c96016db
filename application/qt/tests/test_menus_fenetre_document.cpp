// The application's menus from a document's window, chosen with the mouse and the keys as a user
// does: the Edit menu's commands on the document's text (with a picture of the open menu in the
// build folder), Find, the Works menu's Corrector on the document in front, and the settings commands
// that say why nothing opens.

#include "FixtureCtrlApp.h"
#include "MenusEssai.h"

#include "application/documents/qt/QuestionsDocuments.h"
#include "application/documents/qt/QuilDocument.h"
#include "application/documents/qt/QuilDocumentController.h"
#include "application/qt/FenRecherche.h"
#include "application/qt/FenetresAppliQt.h"
#include "application/qt/MenuEdition.h"
#include "plateforme/vitrane/DTextView.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using essai::FixtureCtrlApp;

// Nothing to ask in these tests: every question is cancelled.
class QuestionsSansReponse : public IQuestionsDocuments {
public:
    ReponseEnregistrement DemandeEnregistrement(QuilDocument&, bool) override {
        return ReponseEnregistrement::NePasEnregistrer;
    }
    bool DemandeEnregistrementEnUTF8(QuilDocument&, EncodageTexte) override { return false; }
    bool DemandeConversion(QuilDocument&, const QuestionConversion&) override { return false; }
    QString DemandeCheminEnregistrement(QuilDocument&, const std::vector<TypeDocument>&,
                                        TypeDocument&) override {
        return QString();
    }
    QStringList DemandeCheminsOuverture() override { return {}; }
    void SignaleErreur(QuilDocument*, const QString&, const QString&) override {}
};

class MenusDocument : public FixtureCtrlApp {
protected:
    MenusDocument()
        : monControleur(&questions, UniChemin::DepuisNatif((Dossier() / "recuperation").string())) {
        documents = &monControleur;
        SansFenetreAuDemarrage();
    }
    ~MenusDocument() override { ctrl.reset(); }

    // A document window in front with its text typed by the user; its view has the focus.
    QuilDocument* DocumentTape(const QString& texte) {
        MetsLangues(1);
        Demarre();
        QuilDocument* document = monControleur.NouveauDocument(true);
        QMainWindow* fenetre = document->DonneFenetre();
        fenetre->resize(720, 420);
        EXPECT_TRUE(essai::ActiveFenetre(fenetre));
        DTextView* vue = document->DonneTextView();
        vue->setFocus();
        QTest::keyClicks(vue, texte);
        return document;
    }
    static QString Selection(const QuilDocument* document) {
        return document->DonneTextView()->textCursor().selectedText();
    }
    QAction* Action(const char* nom) const { return ctrl->DonneAction(QString::fromLatin1(nom)); }

    QuestionsSansReponse questions;
    QuilDocumentController monControleur;
};

QStringList TitresMenuEdition(const QMenu* menu) {
    QStringList titres;
    for (const QAction* action : menu->actions())
        titres << (action->isSeparator() ? QStringLiteral("—") : action->text());
    return titres;
}

TEST_F(MenusDocument, LeMenuEditionOffreLesCommandesDUnEditeur) {
    QuilDocument* document = DocumentTape(QStringLiteral("Le chat dort."));
    QMenu* edition = essai::OuvreMenu(document->DonneFenetre(), QStringLiteral("menuEdition"));
    ASSERT_NE(edition, nullptr);
    for (const char* nom : {"annuler", "retablir", "couper", "coller", "toutSelectionner", "rechercher"})
        ASSERT_NE(Action(nom), nullptr) << nom;
    EXPECT_EQ(TitresMenuEdition(edition),
              (QStringList{"Annuler", "Rétablir", "—", "Couper", "Copier", "Coller", "Tout sélectionner", "—",
                           "Rechercher", "—", "Parole"}));
    const QMenu* rechercher = essai::ElementMenu(edition, QStringLiteral("menuRechercher"))->menu();
    EXPECT_EQ(TitresMenuEdition(rechercher), (QStringList{"Rechercher dans la page…", "—", "Rechercher…",
                                                          "Rechercher le suivant", "Rechercher le précédent"}));
    // A document has no search of its own: the page's item stays off, the find window answers.
    EXPECT_FALSE(Action("actionPanneauRecherche:")->isEnabled());
    // Typed text can be taken back; nothing is selected to cut; the whole text can be selected.
    EXPECT_TRUE(Action("annuler")->isEnabled());
    EXPECT_FALSE(Action("retablir")->isEnabled());
    EXPECT_FALSE(Action("couper")->isEnabled());
    EXPECT_TRUE(Action("toutSelectionner")->isEnabled());
    EXPECT_TRUE(Action("rechercher")->isEnabled());
    EXPECT_FALSE(Action("rechercherSuivant")->isEnabled()) << "rien n’a encore été cherché";
    EXPECT_EQ(Action("annuler")->shortcut(), QKeySequence(QKeySequence::Undo));
    EXPECT_EQ(Action("rechercher")->shortcut(), QKeySequence(QKeySequence::Find));
    EXPECT_TRUE(essai::ImageAvecMenu(document->DonneFenetre(), edition)
                    .save(QStringLiteral(QUILLANE_DOSSIER_IMAGES_TESTS "/menu-edition-document.png")));
    edition->close();
}

// Select All, Cut, Paste, Undo and Redo chosen in the menu act on the document's text.
TEST_F(MenusDocument, LesCommandesDuMenuEditionAgissentSurLeTexte) {
    QuilDocument* document = DocumentTape(QStringLiteral("Le chat dort."));
    QWidget* fenetre = document->DonneFenetre();
    DTextView* vue = document->DonneTextView();

    ASSERT_TRUE(essai::ChoisisDansMenus(fenetre, {"menuEdition", "toutSelectionner"}));
    EXPECT_EQ(Selection(document), QStringLiteral("Le chat dort."));
    ASSERT_TRUE(essai::ChoisisDansMenus(fenetre, {"menuEdition", "couper"}));
    EXPECT_EQ(vue->toPlainText(), QString());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Le chat dort."));
    ASSERT_TRUE(essai::ChoisisDansMenus(fenetre, {"menuEdition", "coller"}));
    ASSERT_TRUE(essai::ChoisisDansMenus(fenetre, {"menuEdition", "coller"}));
    EXPECT_EQ(vue->toPlainText(), QStringLiteral("Le chat dort.Le chat dort."));
    ASSERT_TRUE(essai::ChoisisDansMenus(fenetre, {"menuEdition", "annuler"}));
    EXPECT_EQ(vue->toPlainText(), QStringLiteral("Le chat dort."));
    ASSERT_TRUE(essai::ChoisisDansMenus(fenetre, {"menuEdition", "retablir"}));
    EXPECT_EQ(vue->toPlainText(), QStringLiteral("Le chat dort.Le chat dort."));
    // The focus came back to the text once the menu went: the user types on.
    EXPECT_TRUE(QTest::qWaitFor([vue] { return QApplication::focusWidget() == vue; }, 5000));
}

// Ctrl+F opens the find window over the document; Return finds the next occurrence, wrapping at the
// end; the menu's Find Next (F3) goes on from the document; a string that is not there is said.
TEST_F(MenusDocument, RechercherTrouveDansLeTexteDuDocument) {
    QuilDocument* document = DocumentTape(QStringLiteral("Un chat, deux chats, trois chats."));
    DTextView* vue = document->DonneTextView();
    QTextCursor debut = vue->textCursor();
    debut.setPosition(0);
    vue->setTextCursor(debut);

    QTest::keyClick(vue, Qt::Key_F, Qt::ControlModifier);
    FenRecherche* recherche = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        recherche = document->DonneFenetre()->findChild<FenRecherche*>();
        return recherche && recherche->isVisible();
    }));
    EXPECT_EQ(recherche->DonneTexte(), vue);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == recherche->DonneChamp(); }));
    QTest::keyClicks(recherche->DonneChamp(), QStringLiteral("chat"));
    QTest::keyClick(recherche->DonneChamp(), Qt::Key_Return);
    EXPECT_EQ(vue->textCursor().selectionStart(), 3);
    QTest::keyClick(recherche->DonneChamp(), Qt::Key_Return);
    EXPECT_EQ(vue->textCursor().selectionStart(), 14);

    // Escape hides the find window; from the document's window, the menu's key goes on, and wraps
    // past the end.
    QTest::keyClick(recherche->DonneChamp(), Qt::Key_Escape);
    EXPECT_FALSE(recherche->isVisible());
    ASSERT_TRUE(essai::ActiveFenetre(document->DonneFenetre()));
    vue->setFocus();
    const QKeySequence suivant = Action("rechercherSuivant")->shortcut();
    ASSERT_FALSE(suivant.isEmpty());
    QTest::keySequence(vue, suivant);
    EXPECT_EQ(vue->textCursor().selectionStart(), 27);
    QTest::keySequence(vue, suivant);
    EXPECT_EQ(vue->textCursor().selectionStart(), 3) << "la recherche reprend au début";
    EXPECT_EQ(Selection(document), QStringLiteral("chat"));
    QTest::keySequence(vue, Action("rechercherPrecedent")->shortcut());
    EXPECT_EQ(vue->textCursor().selectionStart(), 27) << "et à la fin en arrière";

    recherche->DonneChamp()->setText(QStringLiteral("chien"));
    EXPECT_FALSE(recherche->Cherche(false));
    EXPECT_FALSE(recherche->findChild<QLabel*>(QStringLiteral("etatRecherche"))->text().isEmpty());
    EXPECT_EQ(vue->toPlainText(), QStringLiteral("Un chat, deux chats, trois chats.")) << "rien n’a changé";
}

// Works > Corrector from a document's window corrects that document, as its toolbar's button does;
// an empty document has nothing to correct.
TEST_F(MenusDocument, OuvragesCorrecteurCorrigeLeDocumentDevant) {
    QuilDocument* document = DocumentTape(QString());
    QSignalSpy demandes(document, &QuilDocument::commandeCorrecteur);
    EXPECT_FALSE(essai::ChoisisDansMenus(document->DonneFenetre(), {"menuOuvrages", "correcteur"}));
    EXPECT_EQ(demandes.size(), 0);

    document->DonneTextView()->setFocus();
    QTest::keyClicks(document->DonneTextView(), QStringLiteral("Les enfant joue."));
    ASSERT_TRUE(essai::ChoisisDansMenus(document->DonneFenetre(), {"menuOuvrages", "correcteur"}));
    ASSERT_EQ(demandes.size(), 1);
    EXPECT_EQ(demandes.front().front().value<QuilDocument*>(), document);
}

// The criteria entry of the advanced search sits in Ouvrages, where the windows find it (tag 1 in the
// menu of tag 1, through the application's menus the windows are given); a document, which has no
// criteria, leaves it off.
TEST_F(MenusDocument, LEntreeDesCriteresAttendLaFenetreQuiLesMontre) {
    QuilDocument* document = DocumentTape(QStringLiteral("Texte."));
    QMenu* ouvrages = essai::OuvreMenu(document->DonneFenetre(), QStringLiteral("menuOuvrages"));
    ASSERT_NE(ouvrages, nullptr);
    EXPECT_EQ(ouvrages->menuAction()->data().toInt(), 1);
    QAction* criteres = essai::ElementMenu(ouvrages, QStringLiteral("rechercheAvecCritere:"));
    ASSERT_NE(criteres, nullptr);
    EXPECT_EQ(criteres->data().toInt(), 1);
    EXPECT_NE(criteres->menu(), nullptr);
    EXPECT_FALSE(criteres->isEnabled());
    const QuilZoomWindowController::Services& services = QuilZoomWindowController::DonneServices();
    ASSERT_TRUE(services.barreMenus);
    EXPECT_TRUE(services.barreMenus()->actions().contains(ouvrages->menuAction()));
    ouvrages->close();
}

// The settings commands open the preferences window (they once only said that it could not be opened);
// Annuler closes it.
TEST_F(MenusDocument, LesReglagesOuvrentLaFenetreDesPreferences) {
    FenetresAppliQt programme([this] { return ctrl ? ctrl->DonneAppli() : nullptr; });
    fenetresProgramme = &programme;
    QuilDocument* document = DocumentTape(QStringLiteral("Texte."));
    int ouvertures = 0;
    // The window runs modally: it is looked at, then cancelled, from inside its own loop.
    QTimer veilleur;
    QObject::connect(&veilleur, &QTimer::timeout, [&] {
        QWidget* fenetre = QApplication::activeModalWidget();
        if (!fenetre || fenetre->objectName() != QStringLiteral("FenPreferences") || !fenetre->isVisible())
            return;
        ++ouvertures;
        for (auto* bouton : fenetre->findChildren<QPushButton*>())
            if (bouton->text() == QStringLiteral("Annuler"))
                bouton->click();
    });
    veilleur.start(20);
    for (const char* commande : {"reglages", "reglagesCorrecteur"}) {
        SCOPED_TRACE(commande);
        ASSERT_TRUE(essai::ChoisisDansMenus(document->DonneFenetre(), {"menuApp", commande}));
        QApplication::processEvents();
        if (std::string(commande) == "reglages") {
            EXPECT_EQ(ouvertures, 1);
        }
        for (const auto& alerte : afficheur.alertes)
            EXPECT_NE(alerte.Titre(), "Impossible d’ouvrir les réglages.");
    }
    programme.Oublie();
    ctrl.reset();
}

} // namespace
