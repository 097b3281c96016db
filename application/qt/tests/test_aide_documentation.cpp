// The Help menu's documents as a user meets them: each item chosen with the mouse in a window's menu
// bar opens the document of the interface language that the build wrote and installs (the guide through
// the desktop's opener, the read-me and the shortcuts in the documentation window), and the shortcuts
// page lists the keys of the menus of the moment, nothing else.

#include "FixtureCtrlApp.h"

#include "application/documents/qt/QuestionsDocuments.h"
#include "application/documents/qt/QuilDocumentController.h"
#include "application/fenetres/FenNouveautes.h"
#include "application/qt/AideAppli.h"
#include "application/qt/BarresMenusFenetres.h"
#include "application/qt/FenetresAppliQt.h"
#include "fondrel/EmplacementsProgramme.h"
#include "fondrel/Traduction.h"
#include "ArbreConstructionEssai.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QPixmap>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <sys/stat.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>

namespace {

namespace fs = std::filesystem;
using essai::FixtureCtrlApp;

class QuestionsAide : public IQuestionsDocuments {
public:
    ReponseEnregistrement DemandeEnregistrement(QuilDocument&, bool) override {
        return ReponseEnregistrement::Annuler;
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

std::string LisFichierAide(const fs::path& chemin) {
    std::ifstream fichier(chemin, std::ios::binary);
    std::ostringstream texte;
    texte << fichier.rdbuf();
    return texte.str();
}

// The program's own windows and opener: the documentation window of the program and xdg-open as the
// desktop runs it, found first in PATH as a script that notes each URL it is given. The documents are
// those the build wrote, found from this binary's place as the program finds its own.
class FixtureAide : public FixtureCtrlApp {
protected:
    FixtureAide()
        : monControleur(&questions, UniChemin::DepuisNatif((Dossier() / "recuperation").string())),
          mesFenetres([this] { return ctrl ? ctrl->DonneAppli() : nullptr; }) {
        documents = &monControleur;
        const fs::path outils = Dossier() / "outils";
        fs::create_directories(outils);
        monJournal = Dossier() / "xdg-open.journal";
        {
            std::ofstream script(outils / "xdg-open");
            script << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << monJournal.string() << "'\n";
        }
        ::chmod((outils / "xdg-open").c_str(), 0755);
        const char* path = std::getenv("PATH");
        monEnvironnement.Mets("PATH", outils.string() + ":" + (path ? path : ""));
        // A missing document says so in an alert, noted here rather than waiting for a click.
        FenNouveautes::MetsAfficheurAlerte(
            [this](const DAlerteInfo& alerte) { alertes.push_back(alerte.DonneMessage().EnUTF8()); });
        ajusteServices = [this](ServicesCtrlApp& services) {
            services.fenetres = &mesFenetres;
            services.lanceURL = {};
            services.dossierProduit = DonneDossierProduitProgramme(sdd::DonneDossierModule());
        };
    }
    ~FixtureAide() override {
        // The delegate lets go of the documents' controller and of the windows when it goes.
        ctrl.reset();
        mesFenetres.Oublie();
        FenNouveautes::MetsAfficheurAlerte([](const DAlerteInfo&) {});
        _InitLocale(kFrancais);
    }

    // Starts the program with the system asking for that language, and shows a window of its own.
    void DemarreEn(const char* langue) {
        monEnvironnement.Mets("LANGUAGE", langue);
        MetsLangues(3);
        Demarre();
        monFenetre = std::make_unique<QMainWindow>();
        monFenetre->setCentralWidget(new QWidget);
        monFenetre->resize(640, 400);
        monFenetre->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(monFenetre.get()));
    }

    // Help › (item), with the mouse, in the window's menu bar.
    void Choisis(const char* nom) {
        QMenuBar* barre = BarresMenusFenetres::DonneBarre(monFenetre.get());
        ASSERT_NE(barre, nullptr);
        QMenu* aide = ctrl->DonneBarreMenus()->findChild<QMenu*>(QStringLiteral("menuAide"));
        ASSERT_NE(aide, nullptr);
        QTest::mouseClick(barre, Qt::LeftButton, {}, barre->actionGeometry(aide->menuAction()).center());
        QTRY_VERIFY(aide->isVisible());
        QAction* element = ctrl->DonneAction(QString::fromLatin1(nom));
        ASSERT_NE(element, nullptr);
        ASSERT_TRUE(element->isEnabled()) << nom;
        QTest::mouseClick(aide, Qt::LeftButton, {}, aide->actionGeometry(element).center());
        QTRY_VERIFY(!aide->isVisible());
    }

    std::string Journal() const { return LisFichierAide(monJournal); }

    // The documentation window shown for that file, or null.
    static FenNouveautes* FenetreDocumentation(const UniChemin& chemin) {
        for (QWidget* fenetre : QApplication::topLevelWidgets()) {
            auto* documentation = qobject_cast<FenNouveautes*>(fenetre);
            if (documentation && documentation->isVisible() && documentation->DonneDocumentation() == chemin)
                return documentation;
        }
        return nullptr;
    }

    QuestionsAide questions;
    QuilDocumentController monControleur;
    FenetresAppliQt mesFenetres;
    fs::path monJournal;
    std::unique_ptr<QMainWindow> monFenetre;
    std::vector<std::string> alertes;
};

struct CasDocumentsAide {
    const char* langueSysteme;
    int langueInterface;
    const char* guide; // relative to the product folder
    const char* lisezMoi;
    const char* titreLisezMoi;
    const char* raccourcis;
    const char* titreRaccourcis;
};

void PrintTo(const CasDocumentsAide& cas, std::ostream* sortie) {
    *sortie << cas.langueSysteme;
}

class DocumentsAideParLangue : public FixtureAide, public ::testing::WithParamInterface<CasDocumentsAide> {};

TEST_P(DocumentsAideParLangue, ChaqueDocumentDeLAideSOuvreDansLaLangueDeLInterface) {
    const CasDocumentsAide& cas = GetParam();
    DemarreEn(cas.langueSysteme);
    ASSERT_EQ(static_cast<int>(Traductions::DonneLanguePourApplicationCourante()), cas.langueInterface);
    const fs::path produit = ctrl->DonneChemins().dossierProduit.Natif();
    // Run from the build tree, the program finds the documents the build wrote there.
    EXPECT_EQ(produit, fs::path(QUILLANE_DOSSIER_ARBRE_CONSTRUCTION) / kDossierProduitArbre);

    // The guide goes to the desktop's opener as the PDF the build drew.
    Choisis("aideGuide");
    const fs::path guide = produit / cas.guide;
    const std::string attendu = QUrl::fromLocalFile(QString::fromStdString(guide.string()))
                                    .toString(QUrl::FullyEncoded)
                                    .toStdString();
    QTRY_COMPARE(QString::fromStdString(Journal()), QString::fromStdString(attendu + "\n"));
    const std::string pdf = LisFichierAide(guide);
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u) << guide;
    EXPECT_GT(pdf.size(), 20000u) << "un guide de plusieurs pages";

    // The read-me in the documentation window.
    Choisis("aideLisezMoi");
    const UniChemin lisezMoi = UniChemin::DepuisNatif((produit / cas.lisezMoi).string());
    FenNouveautes* fenetre = FenetreDocumentation(lisezMoi);
    ASSERT_NE(fenetre, nullptr) << cas.lisezMoi;
    EXPECT_EQ(fenetre->windowTitle(), QString::fromUtf8(cas.titreLisezMoi));
    EXPECT_GT(fenetre->DonneVue()->toPlainText().size(), 500);

    // The shortcuts page in the documentation window, with its list.
    Choisis("aideRaccourcis");
    const UniChemin raccourcis = UniChemin::DepuisNatif((produit / cas.raccourcis).string());
    fenetre = FenetreDocumentation(raccourcis);
    ASSERT_NE(fenetre, nullptr) << cas.raccourcis;
    EXPECT_EQ(fenetre->windowTitle(), QString::fromUtf8(cas.titreRaccourcis));
    const QString texte = fenetre->DonneVue()->toPlainText();
    EXPECT_TRUE(texte.contains(QKeySequence(QKeySequence::Save).toString(QKeySequence::NativeText)))
        << texte.toStdString();

    // Nothing else reached the opener, and no document was missing.
    EXPECT_EQ(Journal(), attendu + "\n");
    EXPECT_EQ(alertes, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Langues, DocumentsAideParLangue,
    ::testing::Values(CasDocumentsAide{"fr_FR", kFrancais, "Documents/Documentation-fr/Posologie.pdf",
                                       "Documents/ Lisez-moi.html", "Quillane — Lisez-moi",
                                       "Documents/Documentation-fr/Raccourcis.html",
                                       "Quillane — Raccourcis clavier"},
                      CasDocumentsAide{"en_GB", kAnglais, "Documents/Documentation-en/User guide.pdf",
                                       "Documents/ Read Me.html", "Quillane — Read Me",
                                       "Documents/Documentation-en/Shortcuts.html",
                                       "Quillane — Keyboard Shortcuts"}),
    [](const auto& info) { return std::string(info.param.langueSysteme); });

// The rows of the page's table after its header: (menu, command, keys).
std::set<std::tuple<QString, QString, QString>> LignesAffichees(QTextDocument& document) {
    std::set<std::tuple<QString, QString, QString>> lignes;
    for (QTextFrame* cadre : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(cadre);
        if (!table || table->columns() != 3)
            continue;
        const auto cellule = [table](int ligne, int colonne) {
            const QTextTableCell c = table->cellAt(ligne, colonne);
            QTextCursor curseur = c.firstCursorPosition();
            curseur.setPosition(c.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            return curseur.selectedText();
        };
        for (int ligne = 1; ligne < table->rows(); ++ligne)
            lignes.insert({cellule(ligne, 0), cellule(ligne, 1), cellule(ligne, 2)});
    }
    return lignes;
}

// What the menus hold as this test reads them: every visible item with keys, under its menu's path.
void RaccourcisAttendus(const QMenu& menu, const QString& chemin,
                        std::set<std::tuple<QString, QString, QString>>& sortie) {
    for (QAction* action : menu.actions()) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        if (action->menu()) {
            RaccourcisAttendus(*action->menu(), chemin + QStringLiteral(" › ") + action->menu()->title(),
                               sortie);
        } else if (!action->shortcuts().isEmpty()) {
            QStringList touches;
            for (const QKeySequence& touche : action->shortcuts())
                touches << touche.toString(QKeySequence::NativeText);
            sortie.insert({chemin, action->text(), touches.join(QStringLiteral(", "))});
        }
    }
}

TEST_F(FixtureAide, LaPageDesRaccourcisListeLesTouchesDesMenusDuMomentEtRienDAutre) {
    DemarreEn("fr_FR");
    QMenuBar* barre = ctrl->DonneBarreMenus();
    // A key given to a command while the program runs shows; a key taken away does not.
    QMenu* edition = barre->findChild<QMenu*>(QStringLiteral("menuEdition"));
    ASSERT_NE(edition, nullptr);
    QAction* nouvelle = edition->addAction(QStringLiteral("Commande d’essai"));
    nouvelle->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_J));
    QAction* copier = ctrl->DonneAction(QStringLiteral("copier"));
    ASSERT_NE(copier, nullptr);
    copier->setShortcuts({});

    std::set<std::tuple<QString, QString, QString>> attendus;
    for (QAction* action : barre->actions()) {
        if (action->menu() && action->isVisible())
            RaccourcisAttendus(*action->menu(), action->menu()->title(), attendus);
    }
    // The menus of a running program: quitting, the documents' commands, printing, the test's own.
    const auto touche = [](QKeySequence::StandardKey cle) {
        return QKeySequence(cle).toString(QKeySequence::NativeText);
    };
    for (const auto& [menu, commande, touches] :
         {std::tuple{QStringLiteral("Fichier"), QStringLiteral("Ouvrir…"), touche(QKeySequence::Open)},
          std::tuple{QStringLiteral("Fichier"), QStringLiteral("Enregistrer"), touche(QKeySequence::Save)},
          std::tuple{QStringLiteral("Fichier"), QStringLiteral("Imprimer…"), touche(QKeySequence::Print)},
          std::tuple{QStringLiteral("Édition"), QStringLiteral("Commande d’essai"),
                     QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_J).toString(QKeySequence::NativeText)}})
        EXPECT_TRUE(attendus.count({menu, commande, touches})) << commande.toStdString();

    Choisis("aideRaccourcis");
    FenNouveautes* fenetre = FenetreDocumentation(ctrl->DonneChemins().raccourcis);
    ASSERT_NE(fenetre, nullptr);
    // What the user sees, kept in the build folder.
    fenetre->grab().save(QStringLiteral(QUILLANE_DOSSIER_IMAGES_TESTS "/aide-raccourcis.png"));
    const std::set<std::tuple<QString, QString, QString>> affichees =
        LignesAffichees(*fenetre->DonneVue()->document());
    EXPECT_EQ(affichees, attendus);
    // The installed page's stand-in row is gone, and the command without keys is not listed.
    const QString texte = fenetre->DonneVue()->toPlainText();
    EXPECT_FALSE(texte.contains(QStringLiteral("pour en voir la liste")));
    for (const auto& ligne : affichees)
        EXPECT_NE(std::get<1>(ligne), QStringLiteral("Copier"));
}

TEST(PageRaccourcisAide, DossierProduitInstalleSousLesDonneesDuProgramme) {
    const std::string programmes = sdd::DonneDispositionInstallation().programmes;
    const fs::path donnees = sdd::DonneDispositionInstallation().donnees;
    EXPECT_EQ(DonneDossierProduitProgramme("/opt/essai/usr/" + programmes).Natif(),
              (fs::path("/opt/essai/usr") / donnees.parent_path()).string());
    // Neither installed nor in a build tree: beside the binary, as before.
    EXPECT_EQ(DonneDossierProduitProgramme("/nulle/part/outils").Natif(), "/nulle/part/share/quillane");
}

} // namespace
