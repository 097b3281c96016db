// The detailed-analysis window driven by the real controller over the scripted engine: what it shows
// with nothing analysed, with one analysis and with several, the markup of its lines, printing one or
// every tree of a word (to PDF, read back), closing and opening again, and a picture of it written
// into the build folder.

#include "ControleurEssai.h"

#include "application/impression/UtilitairesImpression.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/fenetre/qt/FenAnaDetCocoa.h"
#include "fondation/qt/MemoireCadreFenetre.h"
#include "fondation/qt/QuilZoomWindowController.h"
#include "fondation/qt/impression/tests/OutilsPdf.h"
#include "fondation/qt/tests/DefautsEnMemoire.h"
#include "fondrel/qt/ConversionsQt.h"
#include "ImagesEssai.h"
#include "fondation/qt/tests/OutilsEssaiVues.h"
#include "application/impression/tests/ImprimantePdfEssai.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// "chat" (token 1) has `n` analyses; "dorrt" a detection.
std::string Script(int analyses) {
    std::string script = "langue | fr\nphrase | Le chat dorrt.\nmot | 1";
    for (int i = 0; i < analyses; ++i)
        script += " | 0x0100000" + std::to_string(i + 1);
    return script + "\ndetection | 2 | 1 | orthographe | fr.ortho.x | dort | Mot inconnu | Faute de frappe\n";
}

class FenetreAnalyseDetaillee : public Controleur {
protected:
    void SetUp() override {
        Controleur::SetUp();
        QuilZoomWindowController::Services services;
        services.defauts = &mesDefauts;
        QuilZoomWindowController::InstalleServices(services);
    }
    void TearDown() override {
        Controleur::TearDown();
        QuilZoomWindowController::InstalleServices({});
        UtilitairesImpression::MetsFabriqueImprimante({});
        UtilitairesImpression::MetsMiseEnPagePartagee(std::nullopt);
    }

    // The window of a controller that shows "Le chat dorrt." with "chat" selected, or of a controller
    // without document.
    FenAnaDetCocoa& Ouvre(int analyses, const std::string& script = {}) {
        if (analyses < 0) {
            Cree();
        } else {
            EXPECT_NE(OuvreScript(script.empty() ? Script(analyses) : script, u"Le chat dorrt. Il lit."), nullptr);
            monControleur->SelectionneJetonDe(Phrase(), 1, false, false, false);
        }
        maFenetre->maFabriqueAnaDet = [] { return new FenAnaDetCocoa; };
        monControleur->AfficheAnalyseDetaillee();
        auto* fenetre = dynamic_cast<FenAnaDetCocoa*>(monControleur->DonneFenAnaDet());
        EXPECT_NE(fenetre, nullptr);
        return *fenetre;
    }
    Affichage* Phrase(int i = 0) const { return monControleur->DonneFlux().DonneAffichee(i); }
    int AnalyseCourante() const {
        int courante = -1, nombre = 0;
        Phrase()->DonneNombreAnalyses(1, courante, nombre);
        return courante;
    }
    static std::u16string Ligne(const FenAnaDetCocoa& f, int rangee) {
        return DepuisQString(f.DonneLignes()->index(rangee, 0).data().toString()).u16();
    }
    static void Touche(QWidget* cible, int touche) {
        QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier);
        QApplication::sendEvent(cible, &appui);
    }
    // The next print dialogs write this file of the build folder.
    static QString DirigeVers(const QString& nom) {
        const QString chemin = DossierImages() + QLatin1Char('/') + nom;
        DirigeImpressionsVersPdf(chemin);
        return chemin;
    }
    static void AccepteDialogueImpression(FenAnaDetCocoa& f) {
        auto* dialogue = f.DonneFenetre()->findChild<QPrintDialog*>();
        ASSERT_NE(dialogue, nullptr);
        EXPECT_EQ(dialogue->windowModality(), Qt::WindowModal);
        dialogue->accept();
    }

    DefautsEnMemoire mesDefauts;
};

} // namespace

TEST_F(FenetreAnalyseDetaillee, RienDAnalyse) {
    FenAnaDetCocoa& f = Ouvre(-1);
    EXPECT_TRUE(f.EstVisible());
    ASSERT_EQ(f.DonneLignes()->rowCount(), 1);
    EXPECT_EQ(Ligne(f, 0), u"Aucune phrase analysée.");
    EXPECT_FALSE(f.EstImpressionActive());
    EXPECT_FALSE(f.DonneBoutonImprimer()->isEnabled());
    EXPECT_FALSE(f.DonneActionImprimer()->isEnabled());
    EXPECT_FALSE(f.DonneActionMiseEnPage()->isEnabled());
    EXPECT_FALSE(f.DonneBoutonPrecedent()->isEnabled());
    EXPECT_FALSE(f.DonneBoutonSuivant()->isEnabled());
    EXPECT_EQ(f.DonneNoAnalyse()->text(), QStringLiteral("0"));
    EXPECT_TRUE(f.DonneTexteStats()->text().isEmpty());
    // Print does nothing.
    f.printFenetre();
    EXPECT_EQ(f.DonneFenetre()->findChild<QPrintDialog*>(), nullptr);
    EXPECT_EQ(f.DonneVueImpression(), nullptr);
}

// One analysis: both buttons disabled, the count in the singular, Print printing at once without the
// sheet, under the rank the window shows.
TEST_F(FenetreAnalyseDetaillee, UneAnalyse) {
    FenAnaDetCocoa& f = Ouvre(1);
    EXPECT_TRUE(f.EstImpressionActive());
    EXPECT_EQ(f.DonneNoAnalyse()->text(), QStringLiteral("1"));
    EXPECT_EQ(f.DonneNbAnalyses()->text(), QStringLiteral("1 analyse"));
    EXPECT_FALSE(f.DonneBoutonPrecedent()->isEnabled());
    EXPECT_FALSE(f.DonneBoutonSuivant()->isEnabled());
    EXPECT_EQ(f.DonneTexteStats()->text(), QStringLiteral("3 mots, 1 détection"));
    // "chat" is the second line, selected.
    EXPECT_EQ(Ligne(f, 1).substr(0, 4), u"chat");
    EXPECT_TRUE(f.DonneTable()->selectionModel()->isRowSelected(1, {}));

    const QString chemin = DirigeVers(QStringLiteral("analyse_une.pdf"));
    f.printFenetre();
    EXPECT_EQ(f.DonnePanneauOptionImpression(), nullptr);
    AccepteDialogueImpression(f);
    ASSERT_TRUE(QFile::exists(chemin));
    if (!OutilsPdfPresents())
        GTEST_SKIP() << "outils PDF absents";
    const QString texte = DonneTextePdf(chemin);
    EXPECT_TRUE(texte.contains(QStringLiteral("Analyse 1")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Analyse détaillée")));
    EXPECT_TRUE(texte.contains(QStringLiteral("chat")));
}

// Two analyses at rank 1: previous disabled, next enabled; Next shows the second, the reverse; the
// Right arrow then does nothing, the Left arrow goes back. Up and Down step through the words.
TEST_F(FenetreAnalyseDetaillee, DeuxAnalyses) {
    FenAnaDetCocoa& f = Ouvre(2);
    EXPECT_EQ(f.DonneNbAnalyses()->text(), QStringLiteral("2 analyses"));
    EXPECT_FALSE(f.DonneBoutonPrecedent()->isEnabled());
    EXPECT_TRUE(f.DonneBoutonSuivant()->isEnabled());

    f.DonneBoutonSuivant()->click();
    EXPECT_EQ(AnalyseCourante(), 1);
    EXPECT_EQ(f.DonneNoAnalyse()->text(), QStringLiteral("2"));
    EXPECT_TRUE(f.DonneBoutonPrecedent()->isEnabled());
    EXPECT_FALSE(f.DonneBoutonSuivant()->isEnabled());

    Touche(f.DonneTable(), Qt::Key_Right);
    EXPECT_EQ(AnalyseCourante(), 1);
    EXPECT_EQ(f.DonneNoAnalyse()->text(), QStringLiteral("2"));
    Touche(f.DonneTable(), Qt::Key_Left);
    EXPECT_EQ(AnalyseCourante(), 0);
    EXPECT_EQ(f.DonneNoAnalyse()->text(), QStringLiteral("1"));

    Touche(f.DonneTable(), Qt::Key_Down);
    EXPECT_EQ(monControleur->DonneJetonCourant(), 2);
    EXPECT_EQ(f.DonneNbAnalyses()->text(), QStringLiteral("0 analyse"));
    // A click on "chat"'s line selects it again.
    f.cliqueLigne(1);
    EXPECT_EQ(monControleur->DonneJetonCourant(), 1);
    EXPECT_EQ(f.DonneNbAnalyses()->text(), QStringLiteral("2 analyses"));
}

// A line with "b", "i", "changement", "br /" and "nnbsp/": bold, italic, red, a line break and U+202F,
// all in the line's small font; the row grows to show both lines.
TEST_F(FenetreAnalyseDetaillee, LeBalisageDesLignes) {
    const TexteAttribue ligne = FenAnaDetCocoa::InterpreteLigne(
        UniChaine(u"<b>gras</b> <i>penché</i> <changement>rouge</changement><br />a<nnbsp/>b"));
    EXPECT_EQ(ligne.DonneTexte().u16(), u"gras penché rouge\na\u202Fb");
    const auto attributs = [&](long position) { return ligne.DonneAttributsA(position); };
    ASSERT_TRUE(attributs(0).police);
    EXPECT_TRUE(attributs(0).police->EstGrasse());
    EXPECT_FALSE(attributs(0).police->italique);
    ASSERT_TRUE(attributs(5).police);
    EXPECT_TRUE(attributs(5).police->italique);
    EXPECT_FALSE(attributs(5).police->EstGrasse());
    ASSERT_TRUE(attributs(12).couleur);
    EXPECT_EQ(*attributs(12).couleur, (CouleurRVBA{255, 0, 0, 255}));
    EXPECT_FALSE(attributs(0).couleur);
    EXPECT_EQ(attributs(0).police->taille, attributs(18).police->taille);
    ASSERT_TRUE(attributs(18).paragraphe);
    EXPECT_EQ(attributs(18).paragraphe->coupure, StyleParagraphe::kTronqueFin);
    // A markup error shows the line as written.
    EXPECT_EQ(FenAnaDetCocoa::InterpreteLigne(UniChaine(u"a <b>b")).DonneTexte().u16(), u"a <b>b");

    FenAnaDetCocoa f;
    f.AfficheResultats({UniChaine(u"une ligne"), UniChaine(u"deux<br />lignes")}, false);
    f.DonneFenetre()->show();
    EXPECT_GT(f.DonneTable()->rowHeight(1), f.DonneTable()->rowHeight(0) * 3 / 2);
}

// Printing every analysis of a word with three, to PDF: one page setup's paper, the titles
// "Analyse 1" to "Analyse 3" from the top, and the analysis shown before is shown again after.
TEST_F(FenetreAnalyseDetaillee, ImprimerToutesLesAnalyses) {
    FenAnaDetCocoa& f = Ouvre(3);
    f.DonneBoutonSuivant()->click();
    ASSERT_EQ(AnalyseCourante(), 1);
    const QString chemin = DirigeVers(QStringLiteral("analyse_toutes.pdf"));

    // The user picks A5 in the page setup, window-modal on the window.
    bool choisi = false;
    QTimer::singleShot(0, [&] {
        auto* miseEnPage = f.DonneFenetre()->findChild<QPageSetupDialog*>();
        ASSERT_NE(miseEnPage, nullptr);
        EXPECT_EQ(miseEnPage->windowModality(), Qt::WindowModal);
        auto* formats = miseEnPage->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
        ASSERT_NE(formats, nullptr);
        formats->setCurrentIndex(formats->findData(QVariant::fromValue(QPageSize(QPageSize::A5))));
        choisi = true;
        miseEnPage->accept();
    });
    f.runPageLayout();
    ASSERT_TRUE(choisi);
    ASSERT_TRUE(UtilitairesImpression::DonneMiseEnPagePartagee());
    EXPECT_EQ(UtilitairesImpression::DonneMiseEnPagePartagee()->pageSize().id(), QPageSize::A5);

    f.printFenetre();
    QDialog* feuille = f.DonnePanneauOptionImpression();
    ASSERT_NE(feuille, nullptr);
    EXPECT_EQ(feuille->windowModality(), Qt::WindowModal);
    const QList<QRadioButton*> choix = feuille->findChildren<QRadioButton*>();
    ASSERT_EQ(choix.size(), 2);
    choix[1]->click();
    for (QPushButton* bouton : feuille->findChildren<QPushButton*>())
        if (bouton->text() == QStringLiteral("Imprimer"))
            bouton->click();
    // The choice runs once the sheet is gone.
    EXPECT_EQ(f.DonneVueImpression(), nullptr);
    QApplication::processEvents();
    EXPECT_EQ(f.DonnePanneauOptionImpression(), nullptr);
    ASSERT_NE(f.DonneVueImpression(), nullptr);
    EXPECT_EQ(f.DonneVueImpression()->DonneTables().size(), 3u);
    AccepteDialogueImpression(f);
    EXPECT_EQ(AnalyseCourante(), 1);
    EXPECT_EQ(f.DonneNoAnalyse()->text(), QStringLiteral("2"));
    EXPECT_EQ(f.DonneLignes()->rowCount(), 4);

    ASSERT_TRUE(QFile::exists(chemin));
    if (!OutilsPdfPresents())
        GTEST_SKIP() << "outils PDF absents";
    const QString texte = DonneTextePdf(chemin);
    const qsizetype un = texte.indexOf(QStringLiteral("Analyse 1"));
    const qsizetype deux = texte.indexOf(QStringLiteral("Analyse 2"));
    const qsizetype trois = texte.indexOf(QStringLiteral("Analyse 3"));
    EXPECT_GE(un, 0);
    EXPECT_GT(deux, un);
    EXPECT_GT(trois, deux);
    const std::optional<QString> infos = LanceOutilPdf(QStringLiteral("pdfinfo"), {chemin});
    ASSERT_TRUE(infos);
    EXPECT_TRUE(infos->contains(QStringLiteral("(A5)"))) << infos->toStdString();
}

// Closing only hides the window; the next command shows it refilled. Its frame comes back at the
// next opening, in another corrector.
TEST_F(FenetreAnalyseDetaillee, FermerPuisRouvrir) {
    FenAnaDetCocoa& f = Ouvre(1);
    f.DonneFenetre()->setGeometry(120, 90, 500, 300);
    EXPECT_FALSE(f.DonneFenetre()->close());
    EXPECT_FALSE(f.EstVisible());
    EXPECT_FALSE(monControleur->AnalyseDetailleeAffichee());
    EXPECT_EQ(monControleur->DonneFenAnaDet(), &f);

    monControleur->AvanceCourante(1);
    EXPECT_EQ(Ligne(f, 1).substr(0, 4), u"chat");
    monControleur->AfficheAnalyseDetaillee();
    EXPECT_TRUE(f.EstVisible());
    EXPECT_EQ(f.DonneLignes()->rowCount(), 2);
    EXPECT_EQ(Ligne(f, 1).substr(0, 3), u"lit");

    monControleur.reset();
    FenAnaDetCocoa& autre = Ouvre(1);
    EXPECT_EQ(autre.DonneFenetre()->geometry(), QRect(120, 90, 500, 300));
}

// The picture of the window (left in the build folder) shows each analysis row's text, and nothing
// under the last row.
TEST_F(FenetreAnalyseDetaillee, ImageDeLaFenetre) {
    FenAnaDetCocoa& f = Ouvre(3);
    QWidget* fenetre = f.DonneFenetre();
    fenetre->resize(460, 260);
    const QImage image = fenetre->grab().toImage();
    ASSERT_FALSE(image.isNull());
    const QString chemin = DossierImages() + QStringLiteral("/analyse_detaillee.png");
    ASSERT_TRUE(image.save(chemin)) << chemin.toStdString();
    QuilTableView* table = f.DonneTable();
    const int rangees = f.DonneLignes()->rowCount();
    ASSERT_GT(rangees, 1);
    const auto dansFenetre = [&](const QRect& r) {
        return QRect(table->viewport()->mapTo(fenetre, r.topLeft()), r.size());
    };
    for (int r = 0; r < rangees; ++r) {
        const QRect rangee = dansFenetre(table->visualRect(f.DonneLignes()->index(r, 0)));
        ASSERT_FALSE(rangee.isEmpty()) << r;
        EXPECT_GT(NombreDeCouleurs(image, rangee), 2) << "la ligne " << r << " est écrite";
    }
    const QRect derniere = table->visualRect(f.DonneLignes()->index(rangees - 1, 0));
    const QRect dessous(derniere.left(), derniere.bottom() + 2, derniere.width(),
                        table->viewport()->height() - derniere.bottom() - 3);
    if (dessous.height() > 4)
        EXPECT_LE(NombreDeCouleurs(image, dansFenetre(dessous)), 2) << "rien sous la dernière ligne";
}

// The print view stacks the trees from the top, each under its title and 20 points from the left;
// their rows are the ones a page break never cuts, where the view holds them.
TEST(AnaDetView, LesArbresEmpiles) {
    std::vector<std::unique_ptr<TableViewImpression>> tables;
    for (int lignes : {2, 3})
        tables.push_back(CreeTableImpressionAnaDet(
            std::vector<TexteAttribue>(static_cast<std::size_t>(lignes), TexteAttribue(UniChaine("ligne"))), 380));
    AnaDetView vue;
    vue.Empile(std::move(tables), 7);
    ASSERT_EQ(vue.DonneTables().size(), 2u);
    ASSERT_EQ(vue.DonneTitres().size(), 2u);
    EXPECT_EQ(vue.DonneTitres()[0]->text(), QStringLiteral("Analyse 1"));
    EXPECT_EQ(vue.DonneTitres()[1]->text(), QStringLiteral("Analyse 2"));
    const TableViewImpression* premiere = vue.DonneTables()[0];
    const TableViewImpression* seconde = vue.DonneTables()[1];
    EXPECT_EQ(vue.DonneTitres()[0]->geometry(), QRect(0, 20, 400, 20));
    EXPECT_EQ(premiere->pos(), QPoint(20, 40));
    EXPECT_EQ(seconde->pos(), QPoint(20, 40 + premiere->height() + 40));
    EXPECT_EQ(vue.height(), premiere->height() + seconde->height() + 80);

    const std::vector<std::pair<double, double>> rangees = DonneRangeesInsecables(vue);
    ASSERT_EQ(rangees.size(), 5u);
    EXPECT_EQ(rangees[0].first, 40);
    EXPECT_EQ(rangees[2].first, seconde->y());
    for (std::size_t i = 1; i < rangees.size(); ++i)
        EXPECT_GE(rangees[i].first, rangees[i - 1].first + rangees[i - 1].second);

    // A single tree takes the rank the window shows.
    AnaDetView seule;
    std::vector<std::unique_ptr<TableViewImpression>> une;
    une.push_back(CreeTableImpressionAnaDet({TexteAttribue(UniChaine("ligne"))}, 380));
    seule.Empile(std::move(une), 7);
    EXPECT_EQ(seule.DonneTitres()[0]->text(), QStringLiteral("Analyse 7"));
}

// Opened as the program opens it, without a frame of its own: every line fits the table's width
// (no text cut at the right) and the first line is shown whole.
TEST_F(FenetreAnalyseDetaillee, ChaqueLigneTientDansLaFenetreALOuverture) {
    // A detection explained at the length of the engine's usual texts.
    FenAnaDetCocoa& f = Ouvre(1, "langue | fr\nphrase | Le chat dorrt.\nmot | 1 | 0x01000001\n"
                                 "detection | 2 | 1 | orthographe | fr.ortho.x | dort | Mot inconnu | "
                                 "Verbe dormir, indicatif présent, 3e personne du singulier\n");
    QuilTableView* table = f.DonneTable();
    QApplication::processEvents();
    const int rangees = f.DonneLignes()->rowCount();
    ASSERT_GT(rangees, 2);
    const int largeur = table->viewport()->width();
    for (int r = 0; r < rangees; ++r) {
        const QModelIndex index = f.DonneLignes()->index(r, 0);
        QStyleOptionViewItem option;
        option.initFrom(table);
        option.font = table->font();
        const int voulue = table->itemDelegate()->sizeHint(option, index).width();
        EXPECT_LE(voulue, largeur) << "ligne " << r << " coupée : " << index.data().toString().toStdString();
    }
    EXPECT_GE(table->visualRect(f.DonneLignes()->index(0, 0)).top(), 0) << "première ligne entière";
}

// The Dictionaries and Guides submenus list the works of the word's language, one entry each; while
// the program has no window for them, the entries are there but cannot be chosen.
TEST_F(FenetreAnalyseDetaillee, LesOuvragesDuMotDansLeursSousMenus) {
    QuilZoomWindowController::Services services;
    services.defauts = &mesDefauts;
    std::vector<std::pair<bool, int>> demandes;
    services.remplisMenu = [&](bool guides, int langue, QMenu* menu, std::function<void(int)> commande) {
        demandes.emplace_back(guides, langue);
        menu->clear();
        for (const char* titre : {"Définitions", "Synonymes", "Conjugaison"}) {
            QAction* action = menu->addAction(QString::fromUtf8(titre));
            QObject::connect(action, &QAction::triggered, menu, [commande] { commande(1); });
        }
    };
    QuilZoomWindowController::InstalleServices(services);
    FenAnaDetCocoa& f = Ouvre(1);
    f.valideMenusOuvrages();
    ASSERT_NE(f.DonneMenuDictionnaires(), nullptr);
    ASSERT_NE(f.DonneMenuGuides(), nullptr);
    // The French works, for the French word.
    ASSERT_FALSE(demandes.empty());
    EXPECT_EQ(demandes.back().second, 1);
    for (QMenu* menu : {f.DonneMenuDictionnaires(), f.DonneMenuGuides()}) {
        ASSERT_EQ(menu->actions().size(), 3);
        for (QAction* action : menu->actions())
            EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    }
    // Disabled by validation, not missing: showing the menu fills it again the same way.
    emit f.DonneMenuDictionnaires()->aboutToShow();
    EXPECT_EQ(f.DonneMenuDictionnaires()->actions().size(), 3);
    EXPECT_FALSE(f.DonneMenuDictionnaires()->actions().front()->isEnabled());
}
