// The application's menus from the corrector window, chosen with the mouse and the keys as a user
// does: the real window over the real controller (scripted engine) under the application delegate's
// menu bar. A prism chosen in the Prisms menu shows in the window; Print (Ctrl+P) opens the print
// sheet; the Edit menu's Undo and Redo carry the corrector's labels and run its stack; Find searches
// the corrector's text. A picture of the open Edit menu is written into the build folder.

#include "ControleurEssai.h"

#include "application/documents/qt/QuilDocumentController.h"
#include "application/impression/UtilitairesImpression.h"
#include "application/qt/FenRecherche.h"
#include "application/qt/FenetresAppliQt.h"
#include "application/qt/MenusPrismes.h"
#include "application/qt/tests/FixtureCtrlApp.h"
#include "application/qt/tests/MenusEssai.h"
#include "correcteur/controle/CommandesCorrecteur.h"
#include "correcteur/fenetre/qt/ArborescenceDesPrismes.h"
#include "correcteur/fenetre/qt/FenCorrecteurCocoa.h"
#include "correcteur/fenetre/qt/FenCorrecteurQt.h"
#include "correcteur/fenetre/qt/ItemPrisme.h"
#include "correcteur/fenetre/qt/QuilCorrTextView.h"
#include "lexivor/Prisme.h"
#include "ImagesEssai.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// The corrector window over its controller, in front, with the application's menus.
class MenusCorrecteurAppli : public Controleur {
protected:
    void SetUp() override {
        Controleur::SetUp();
        essai::AssureApplicationQt();
        const auto racine = monDossier.Chemin();
        monEnvironnement.Mets("XDG_CONFIG_HOME", (racine / "config").string());
        monEnvironnement.Mets("XDG_CACHE_HOME", (racine / "cache").string());
        monEnvironnement.Mets("XDG_DATA_HOME", (racine / "donnees").string());
        ServicesCtrlApp services;
        services.moteur = &monMoteurAppli;
        services.afficheur = &monAfficheur;
        services.fabrique = &maFabriqueModules;
        services.miseAJour = &maMiseAJour;
        // The corrector comes from a host's request, as in the program: a launch by a request plans no
        // start window of its own, which would otherwise open over the corrector and take the focus
        // from it once the start took longer than its delay.
        services.requeteEnAttente = [] { return true; };
        // The program's own windows: the settings say why they do not open.
        mesFenetres = std::make_unique<FenetresAppliQt>([this] { return monAppli ? monAppli->DonneAppli() : nullptr; });
        services.fenetres = mesFenetres.get();
        services.dossierProduit = UniChemin::DepuisNatif((racine / "produit").string());
        // The File menu's Print belongs with the documents' commands.
        mesDocuments = std::make_unique<QuilDocumentController>(
            nullptr, UniChemin::DepuisNatif((racine / "recuperation").string()));
        services.documents = mesDocuments.get();
        monAppli = std::make_unique<CtrlApp>(services, std::vector<std::string>{"Quillane"});
        monAppli->AvantDemarrage();
        monAppli->ApresDemarrage();
    }
    void TearDown() override {
        monControleur.reset();
        monAppli.reset();
        mesDocuments.reset();
        mesFenetres.reset();
        Controleur::TearDown();
    }

    // The window made for `texte` with the scripted analyses, shown in front once analysed.
    QMainWindow* OuvreFenetre(const char* script, const std::u16string& texte) {
        Scripte(script);
        monControleur = std::make_unique<CtrlCorrecteurImpl>();
        maFacade = new FenCorrecteurQt(monControleur.get());
        monControleur->MetsFenetre(static_cast<FenCorrecteur*>(maFacade));
        TravailleurAfficheur::MetsAction([this] {
            if (monControleur)
                monControleur->TraitePhrasesAnalysees();
        });
        monDocument = std::make_unique<DocumentCorrigeEssai>(texte);
        monDocument->zoneEnMemoire = true;
        EXPECT_TRUE(monControleur->OuvreDocument(monDocument.get()));
        EXPECT_TRUE(Attends([&] { return Termine(); }));
        QMainWindow* fenetre = Cocoa().fenetre();
        fenetre->resize(900, 560);
        EXPECT_TRUE(essai::ActiveFenetre(fenetre));
        Cocoa().textView()->setFocus();
        return fenetre;
    }
    FenCorrecteurCocoa& Cocoa() { return *maFacade->DonneControleurCocoa(); }
    QAction* Action(const char* nom) const { return monAppli->DonneAction(QString::fromLatin1(nom)); }
    // The view's text, without the paragraph end the view keeps after it.
    std::string TexteVue() {
        std::string texte = maFacade->DonneSousChaine(0, static_cast<int>(maFacade->DonneLongueur())).EnUTF8();
        while (!texte.empty() && (texte.back() == '\n' || texte.back() == '\r'))
            texte.pop_back();
        return texte;
    }

    essai::DossierTemporaire monDossier;
    essai::VariablesEnvironnement monEnvironnement;
    doubles::MoteurEssai monMoteurAppli;
    essai::AfficheurReponse monAfficheur;
    FabriqueModulesQt maFabriqueModules;
    essai::MiseAJourEssai maMiseAJour;
    std::unique_ptr<FenetresAppliQt> mesFenetres;
    std::unique_ptr<QuilDocumentController> mesDocuments;
    std::unique_ptr<CtrlApp> monAppli;
    FenCorrecteurQt* maFacade = nullptr; // owned by the controller
};

constexpr const char* kScriptDorrt = "langue | fr\n"
                                     "phrase | Un chien dorrt.\n"
                                     "detection | 2 | 1 | grammaire | fr.gram.essai | dort\n";

// Prisms > Statistics > Readability shows that prism in the window, as a click in the tree does.
TEST_F(MenusCorrecteurAppli, UnPrismeChoisiDansLeMenuSAfficheDansLaFenetre) {
    QMainWindow* fenetre = OuvreFenetre(kScriptDorrt, u"Un chien dorrt. Il dort.");
    const Prisme* lisibilite = Prisme::TrouvePrisme(303);
    ASSERT_NE(lisibilite, nullptr);
    const auto selectionne = [this]() -> const Prisme* {
        const ItemPrisme* item = Cocoa().arbrePrisme()->itemSelectionne();
        return item ? item->filtre() : nullptr;
    };
    ASSERT_NE(selectionne(), lisibilite);
    const QString titre = DonneTitreMenuPrisme(lisibilite->DonneNom());
    ASSERT_TRUE(essai::ChoisisDansMenus(fenetre, {"menuPrismes", "menuPrismeStatistiques", titre}));
    EXPECT_EQ(selectionne(), lisibilite);
    EXPECT_EQ(monControleur->DonnePrismeAffiche(), lisibilite);
}

// Ctrl+P in the corrector's text opens the print sheet over the window.
TEST_F(MenusCorrecteurAppli, ControlePImprimeLeCorrecteur) {
    QMainWindow* fenetre = OuvreFenetre(kScriptDorrt, u"Un chien dorrt. Il dort.");
    const QString pdf = DossierImages() + QStringLiteral("/impression-menu-correcteur.pdf");
    UtilitairesImpression::MetsFabriqueImprimante([pdf] {
        auto imprimante = std::make_shared<QPrinter>();
        imprimante->setOutputFormat(QPrinter::PdfFormat);
        imprimante->setOutputFileName(pdf);
        return imprimante;
    });
    QTest::keyClick(Cocoa().textView(), Qt::Key_P, Qt::ControlModifier);
    QPrintDialog* dialogue = nullptr;
    const bool ouvert = QTest::qWaitFor([&] {
        dialogue = fenetre->findChild<QPrintDialog*>();
        return dialogue != nullptr;
    }, 3000);
    if (dialogue)
        dialogue->reject();
    UtilitairesImpression::MetsFabriqueImprimante({});
    EXPECT_TRUE(ouvert) << "Ctrl+P n’a rien ouvert";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fenetre->findChild<QPrintDialog*>(); }));
    // The File menu's item is enabled for the corrector too.
    QMenu* fichier = essai::OuvreMenu(fenetre, QStringLiteral("menuFichier"));
    ASSERT_NE(fichier, nullptr);
    EXPECT_TRUE(Action("imprimerDocument")->isEnabled());
    fichier->close();
}

// A correction made, the Edit menu offers to undo it by its name; chosen, it is undone, and Redo
// offers it back.
TEST_F(MenusCorrecteurAppli, AnnulerEtRetablirPortentLesLibellesDuCorrecteur) {
    QMainWindow* fenetre = OuvreFenetre(kScriptDorrt, u"Un chien dorrt. Il dort.");
    ASSERT_TRUE(monControleur->SelectionneJetonDe(monControleur->DonneFlux().DonneAffichee(0), 2, false, false,
                                                  false));
    monControleur->AjusteCommandes();
    ASSERT_TRUE(monControleur->DonneMasqueCommandes() & CmdCorriger);
    Cocoa().cmdCorriger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return TexteVue() == "Un chien dort. Il dort."; }, 10000)) << TexteVue();
    const QString libelle = Cocoa().pileUndo()->undoText();
    ASSERT_FALSE(libelle.isEmpty());
    ASSERT_NE(Action("annuler"), nullptr);
    ASSERT_NE(Action("retablir"), nullptr);

    QMenu* edition = essai::OuvreMenu(fenetre, QStringLiteral("menuEdition"));
    ASSERT_NE(edition, nullptr);
    EXPECT_EQ(Action("annuler")->text(), QStringLiteral("Annuler ") + libelle);
    EXPECT_TRUE(Action("annuler")->isEnabled());
    EXPECT_FALSE(Action("retablir")->isEnabled());
    EXPECT_TRUE(essai::ImageAvecMenu(fenetre, edition).save(DossierImages() + QStringLiteral("/menu-edition-correcteur.png")));
    edition->close();

    ASSERT_TRUE(essai::ChoisisDansMenus(fenetre, {"menuEdition", "annuler"}));
    // The view shows an undone or redone edit at a later turn of the loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return TexteVue() == "Un chien dorrt. Il dort."; }, 10000)) << TexteVue();
    edition = essai::OuvreMenu(fenetre, QStringLiteral("menuEdition"));
    ASSERT_NE(edition, nullptr);
    EXPECT_EQ(Action("retablir")->text(), QStringLiteral("Rétablir ") + libelle);
    edition->close();
    // The key does the same as the menu.
    Cocoa().textView()->setFocus();
    QTest::keySequence(Cocoa().textView(), QKeySequence(QKeySequence::Redo));
    // The view shows an undone or redone edit at a later turn of the loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return TexteVue() == "Un chien dort. Il dort."; }, 10000)) << TexteVue();
    QTest::keySequence(Cocoa().textView(), QKeySequence(QKeySequence::Undo));
    // The view shows an undone or redone edit at a later turn of the loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return TexteVue() == "Un chien dorrt. Il dort."; }, 10000)) << TexteVue();
}

// Find from the corrector searches its text, and the window follows the selection found.
TEST_F(MenusCorrecteurAppli, RechercherTrouveDansLeTexteDuCorrecteur) {
    QMainWindow* fenetre = OuvreFenetre(kScriptDorrt, u"Un chien dorrt. Il dort.");
    QTest::keyClick(Cocoa().textView(), Qt::Key_F, Qt::ControlModifier);
    FenRecherche* recherche = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        recherche = fenetre->findChild<FenRecherche*>();
        return recherche && recherche->isVisible();
    }));
    EXPECT_EQ(recherche->DonneTexte(), Cocoa().textView());
    QTest::keyClicks(recherche->DonneChamp(), QStringLiteral("dort"));
    QTest::keyClick(recherche->DonneChamp(), Qt::Key_Return);
    EXPECT_EQ(Cocoa().textView()->textCursor().selectedText(), QStringLiteral("dort"));
    EXPECT_EQ(Cocoa().textView()->textCursor().selectionStart(), 19);
    EXPECT_EQ(TexteVue(), "Un chien dorrt. Il dort.") << "chercher ne change pas le texte";
}

// The toolbar's Settings button, without the preferences window, says that it cannot be opened.
// The corrector's settings button opens the preferences window (it once only said that it could not be
// opened); Annuler closes it.
TEST_F(MenusCorrecteurAppli, LeBoutonReglagesOuvreLaFenetreDesPreferences) {
    QMainWindow* fenetre = OuvreFenetre(kScriptDorrt, u"Un chien dorrt. Il dort.");
    auto* bouton = fenetre->findChild<QToolButton*>(QStringLiteral("boutonReglages"));
    ASSERT_NE(bouton, nullptr);
    monAfficheur.alertes.clear();
    int ouvertures = 0;
    // The window runs modally: it is looked at, then cancelled, from inside its own loop.
    QTimer veilleur;
    QObject::connect(&veilleur, &QTimer::timeout, [&] {
        QWidget* preferences = QApplication::activeModalWidget();
        if (!preferences || preferences->objectName() != QStringLiteral("FenPreferences") || !preferences->isVisible())
            return;
        ++ouvertures;
        for (auto* annuler : preferences->findChildren<QPushButton*>())
            if (annuler->text() == QStringLiteral("Annuler"))
                annuler->click();
    });
    veilleur.start(20);
    QTest::mouseClick(bouton, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ouvertures > 0; }, 5000)) << "la fenêtre des réglages ne s’est pas ouverte";
    veilleur.stop();
    EXPECT_EQ(ouvertures, 1);
    const bool ditImpossible = std::any_of(monAfficheur.alertes.begin(), monAfficheur.alertes.end(), [](const auto& alerte) {
        return alerte.Titre() == "Impossible d’ouvrir les réglages.";
    });
    EXPECT_FALSE(ditImpossible);
}

} // namespace
