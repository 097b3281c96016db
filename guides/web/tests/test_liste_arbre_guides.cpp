// The guides window's side bars and search, through the real window and controller: the tree of a
// guide with its truncated sections and their clicks, the walks to the next and previous articles
// across guides, the guide commands, the rows of a search and the popup, and typing in the tree.
// Pictures of the tree and of the popup in the build folder.

#include "EssaiFenetreGuides.h"

#include "application/PrefsMacCocoa.h"
#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#include "fondation/qt/CelluleTableVue.h"
#include "fondation/qt/SchemasInternes.h"
#include "fondation/qt/TexteAttribueQt.h"
#include "fondrel/qt/ConversionsQt.h"
#include "guides/CtrlGuidesImpl.h"
#include "guides/ItemGrammaire.h"
#include "guides/ItemResultatRechercheGuide.h"
#include "guides/qt/ArticleOutlineView.h"
#include "guides/qt/FenGuidesCocoa.h"
#include "guides/qt/FenGuidesImpl.h"
#include "guides/qt/ModelesGuides.h"
#include "guides/web/VueArticleGuide.h"
#include "lexivor/Lexivor.h"
#include "recherche/DropTargetSearchField.h"
#include "recherche/FenProposition.h"
#include "recherche/ValeursCellules.h"

#include <QContextMenuEvent>
#include <QImage>
#include <QStackedWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace liste_arbre_guides_essai {

namespace fs = std::filesystem;

std::string PageArbre(const std::string& titre, const std::string& texte) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + titre + "</title></head><body><h1>" + titre +
           "</h1><p>" + texte + "</p></body></html>";
}

class ListeArbreGuides : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        EnregistreSchemasInternes();
        VueArticleGuide::Enregistre();
        MetsChargeurFabriqueVuesPages([] { return &FabriqueVuesPagesWeb::Instance(); });
    }
    static void TearDownTestSuite() { MetsChargeurFabriqueVuesPages({}); }

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        monDossier = fs::current_path() / "essais-liste-arbre-guides" / info->name();
        fs::remove_all(monDossier);
        EcrisGuides();
        lexivor::MetsDossiersDonnees({UniChemin::DepuisNatif(monDossier.string())});
        prefs = PrefsFenetreGuides(monDossier, defauts);
        // Both languages, French shown.
        module = std::make_unique<FenGuidesImpl>(prefs.get(), true,
                                                 CtrlGuidesImpl::Langues{[] { return 6u; }, [] { return 1; }});
        module->Affiche();
        ASSERT_TRUE(module->DonneFenGuidesCocoa());
    }
    void TearDown() override {
        module.reset();
        prefs.reset();
        QuilZoomWindowController::InstalleServices({});
        lexivor::MetsDossiersDonnees({});
    }

    FenGuidesCocoa& Fenetre() { return *module->DonneFenGuidesCocoa(); }
    CtrlGuidesImpl& Ctrl() { return *module->DonneCtrlGuidesImpl(); }
    ArticleOutlineView& Arbre() { return *Fenetre().arbreArticlesView(); }
    // The numbers of the rows shown (0 for a truncation row).
    std::vector<int> Rangees() {
        std::vector<int> numeros;
        for (int r = 0; r < Arbre().numberOfRows(); ++r)
            numeros.push_back(Arbre().itemAtRow(r)->noArticle());
        return numeros;
    }
    // The text a row shows.
    QString TexteRangee(int rangee) {
        QModelIndex index = Arbre().model()->index(0, 0);
        for (int i = 0; i < rangee; ++i)
            index = Arbre().indexBelow(index);
        return index.data(Qt::DisplayRole).toString();
    }
    int ArticleChoisi() {
        const ItemGrammaire* item = Arbre().itemAtRow(Arbre().selectedRow());
        return item ? item->noArticle() : -1;
    }
    void ChoisisGuide(int rangee) { Fenetre().setIndexGuideActif(rangee); }
    int GuideChoisi() {
        const QModelIndexList choisies = Fenetre().listeGuidesView()->selectionModel()->selectedRows();
        return choisies.isEmpty() ? -1 : choisies.front().row();
    }
    void Choisis(int numero) {
        ItemGrammaire* item = Fenetre().itemGuideActif()->trouveNoeudAvecNoArticle(numero);
        ASSERT_TRUE(item) << numero;
        Arbre().expandItemEtSelectionne(item);
        ASSERT_EQ(ArticleChoisi(), numero);
    }
    // A click on a row, as the user makes it (on the row's text).
    void CliqueRangee(int rangee) {
        Arbre().scrollTo(Arbre().model()->index(0, 0));
        QModelIndex index = Arbre().model()->index(0, 0);
        for (int i = 0; i < rangee; ++i)
            index = Arbre().indexBelow(index);
        Arbre().scrollTo(index);
        const QRect rect = Arbre().visualRect(index);
        QTest::mouseClick(Arbre().viewport(), Qt::LeftButton, {}, rect.center() + QPoint(rect.width() / 4, 0));
    }
    void Photographie(QWidget* vue, const char* nom) {
        QTest::qWait(200);
        const QImage image = vue->grab().toImage();
        EXPECT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(QStringLiteral(QUILLANE_DOSSIER_IMAGES_TESTS "/%1").arg(QLatin1String(nom))));
    }
    void RetireArticle(const char* nom) { fs::remove(monDossier / "lexivor" / "guides" / "fr" / nom); }

    DefautsEnMemoire defauts;
    std::unique_ptr<PrefsMacCocoa> prefs;
    std::unique_ptr<FenGuidesImpl> module;

private:
    void Ecris(const char* langue, const std::string& nom, const std::string& texte) {
        EcrisFichierGuides(monDossier, langue, nom, texte);
    }
    std::string Article(const char* langue, int numero, const std::string& titre, const std::string& texte) {
        const std::string fichier = "a" + std::to_string(numero) + ".html";
        Ecris(langue, fichier, PageArbre(titre, texte));
        return "<article no=\"" + std::to_string(numero) + "\" fichier=\"" + fichier + "\" titre=\"" + titre + "\"/>";
    }
    std::string Section(int numero, int premier, int n) {
        std::string xml = "<section no=\"" + std::to_string(numero) + "\" titre=\"Section " + std::to_string(numero) + "\">";
        for (int i = 0; i < n; ++i)
            xml += Article("fr", premier + i, "Article " + std::to_string(premier + i), "Du texte.");
        return xml + "</section>";
    }
    void EcrisGuides() {
        const std::string fr =
            R"(<?xml version="1.0" encoding="UTF-8"?><guides langue="fr" version="1" defaut="1001" depart="1001">)"
            R"(<guide no="1000" code="1" titre="Orthographe">)" +
            Article("fr", 1001, "Introduction", "Pour commencer.") + Section(1100, 1101, 9) + Section(1200, 1201, 6) +
            R"(</guide><guide no="2000" code="3" titre="Grammaire"><section no="2100" titre="Verbes">)"
            R"(<section no="2110" titre="Temps">)" +
            Article("fr", 2111, "Le présent", "Un zébu broute.") + Article("fr", 2112, "Le passé", "Il a couru.") +
            "</section>" + Article("fr", 2101, "Les auxiliaires", "Être et avoir.") + "</section>" +
            Article("fr", 2001, "Le zébu", "Un zébu paisible; un ornithorynque aussi.") +
            R"(</guide><guide no="3000" code="5" titre="Style">)" + Article("fr", 3001, "Introduction", "Le style.") +
            "</guide></guides>";
        Ecris("fr", "guides.xml", fr);
        const std::string en =
            R"(<?xml version="1.0" encoding="UTF-8"?><guides langue="en" version="1" defaut="1001" depart="1001">)"
            R"(<guide no="1000" code="1" titre="Spelling">)" +
            Article("en", 1001, "Zebu words", "A zébu grazes.") + Article("en", 1002, "Capitals", "At the start.") +
            "</guide></guides>";
        Ecris("en", "guides.xml", en);
    }

    fs::path monDossier;
};

// ---- Truncation

// A section of 9 articles shows 5 and "et 4 autres…"; a click shows the 9 and "Réduire à 5 résultats",
// another folds them again; a section of 6 has no truncation row.
TEST_F(ListeArbreGuides, UneSectionDeNeufSeTronqueEtSeDeplieAuClic) {
    ChoisisGuide(0);
    ASSERT_EQ(GuideChoisi(), 0);
    const std::vector<int> tronque = {1001, 1100, 1101, 1102, 1103, 1104, 1105, 0, 1200, 1201, 1202, 1203, 1204, 1205, 1206};
    EXPECT_EQ(Rangees(), tronque);
    EXPECT_EQ(TexteRangee(7), QStringLiteral("et 4 autres…"));
    Photographie(Fenetre().panneauArborescence(), "arbre-guides-tronque.png");

    ASSERT_EQ(ArticleChoisi(), 1001);
    CliqueRangee(7);
    // A truncation row is never chosen: the article chosen stays.
    EXPECT_EQ(ArticleChoisi(), 1001);
    std::vector<int> deplie = {1001, 1100};
    for (int n = 1101; n <= 1109; ++n)
        deplie.push_back(n);
    deplie.insert(deplie.end(), {0, 1200, 1201, 1202, 1203, 1204, 1205, 1206});
    EXPECT_EQ(Rangees(), deplie);
    EXPECT_EQ(TexteRangee(11), QStringLiteral("Réduire à 5 résultats"));
    Photographie(Fenetre().panneauArborescence(), "arbre-guides-deplie.png");

    // The article chosen among the last four goes with them; one above stays.
    Choisis(1108);
    CliqueRangee(11);
    EXPECT_EQ(Rangees(), tronque);
    EXPECT_EQ(ArticleChoisi(), -1);
    Choisis(1102);
    CliqueRangee(7);
    CliqueRangee(11);
    EXPECT_EQ(Rangees(), tronque);
    EXPECT_EQ(ArticleChoisi(), 1102);
}

// An article hidden by a truncation is found and revealed; a section is opened down to its first
// article through a nested section.
TEST_F(ListeArbreGuides, RevelerUnArticleCacheEtOuvrirUneSectionJusquASonPremierArticle) {
    ChoisisGuide(0);
    ItemGrammaire* cache = Fenetre().itemGuideActif()->trouveNoeudAvecNoArticle(1108);
    ASSERT_TRUE(cache);
    EXPECT_EQ(Arbre().rowForItem(cache), -1);
    Arbre().expandItemEtSelectionne(cache);
    EXPECT_EQ(ArticleChoisi(), 1108);
    EXPECT_FALSE(cache->parent()->estTronque());

    ChoisisGuide(1);
    Arbre().collapseItem(Fenetre().itemGuideActif()->trouveNoeudAvecNoArticle(2100), true);
    Arbre().expandItemEtSelectionne(Fenetre().itemGuideActif()->trouveNoeudAvecNoArticle(2100));
    EXPECT_EQ(ArticleChoisi(), 2111);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Ctrl().DonneNoArticleCourant() == 2111; }, 5000));
}

// The disclosure button folds every section of the guide and unfolds them again, one level only.
TEST_F(ListeArbreGuides, LeBoutonDeDevoilementPlieEtDeplieLesSections) {
    ChoisisGuide(1);
    auto* bouton = Fenetre().fenetre()->findChild<QPushButton*>(QStringLiteral("boutonDevoilement"));
    ASSERT_TRUE(bouton);
    EXPECT_TRUE(bouton->isChecked());
    EXPECT_EQ(Rangees(), (std::vector<int>{2100, 2110, 2101, 2001}));
    bouton->click();
    EXPECT_EQ(Rangees(), (std::vector<int>{2100, 2001}));
    bouton->click();
    EXPECT_EQ(Rangees(), (std::vector<int>{2100, 2110, 2101, 2001}));
}

// The tree's contextual menu is for its rows: below the last one there is none; on a row, that row is
// the one its commands act on.
TEST_F(ListeArbreGuides, LeMenuContextuelDeLArbreSeulementSurUneRangee) {
    ChoisisGuide(1);
    const QPoint dessous(20, Arbre().viewport()->height() - 5);
    ASSERT_FALSE(Arbre().indexAt(dessous).isValid());
    QContextMenuEvent vide(QContextMenuEvent::Mouse, dessous, Arbre().viewport()->mapToGlobal(dessous));
    QCoreApplication::sendEvent(Arbre().viewport(), &vide);
    EXPECT_FALSE(vide.isAccepted());
    EXPECT_EQ(Arbre().clickedRow(), -1);

    QModelIndex index = Arbre().indexBelow(Arbre().model()->index(0, 0));
    const QPoint surRangee = Arbre().visualRect(index).center();
    QContextMenuEvent rangee(QContextMenuEvent::Mouse, surRangee, Arbre().viewport()->mapToGlobal(surRangee));
    QCoreApplication::sendEvent(Arbre().viewport(), &rangee);
    EXPECT_EQ(Arbre().clickedRow(), 1);
    EXPECT_EQ(Arbre().itemAtRow(Arbre().clickedRow())->noArticle(), 2110);
}

// ---- Walks

struct CasParcours {
    const char* nom;
    int guide;
    int depart; // the article selected first, 0: none
    bool suivant;
    bool changementGuide;
    int guideAttendu;
    int articleAttendu;
};

class ParcoursArbre : public ListeArbreGuides, public ::testing::WithParamInterface<CasParcours> {};

TEST_P(ParcoursArbre, LArticleSuivantOuPrecedentEstCeluiQuIlFaut) {
    const CasParcours& cas = GetParam();
    ChoisisGuide(cas.guide);
    if (cas.depart)
        Choisis(cas.depart);
    else
        Arbre().deselectAll();
    if (cas.suivant)
        Fenetre().selectionneArticleSuivant(&Arbre(), cas.changementGuide);
    else
        Fenetre().selectionneArticlePrecedent(&Arbre(), cas.changementGuide);
    EXPECT_EQ(GuideChoisi(), cas.guideAttendu);
    EXPECT_EQ(ArticleChoisi(), cas.articleAttendu);
}

INSTANTIATE_TEST_SUITE_P(
    Parcours, ParcoursArbre,
    ::testing::Values(
        // Down on the tree's last article: its first article, same guide.
        CasParcours{"basSurLeDernierRevientAuPremier", 1, 2001, true, false, 1, 2111},
        // Past the last article with the guide change: the next guide's first article.
        CasParcours{"suivantChangeDeGuide", 1, 2001, true, true, 2, 3001},
        // On the last guide: nothing.
        CasParcours{"suivantSurLeDernierGuideNeFaitRien", 2, 3001, true, true, 2, 3001},
        // Onto a truncation row: the section comes in full and its sixth article is chosen.
        CasParcours{"surLaLigneDeTroncatureLeSixiemeArticle", 0, 1105, true, false, 0, 1106},
        // From the first row with the guide change: the previous guide's last article.
        CasParcours{"precedentDepuisLaPremiereRangeeChangeDeGuide", 1, 0, false, true, 0, 1206},
        // On the first guide: nothing at all.
        CasParcours{"precedentSurLePremierGuideNeFaitRien", 0, 1001, false, true, 0, 1001},
        // From the first article under expanded sections in the first rows: the walk passes over them and
        // ends on the outer section's last article, in the same guide.
        CasParcours{"precedentDepuisLePremierArticleDUneSection", 1, 2111, false, true, 1, 2101},
        // Up into a truncated section from below: the section in full, its last article.
        CasParcours{"precedentEntreDansUneSectionTronquee", 0, 1201, false, false, 0, 1109}),
    [](const auto& info) { return std::string(info.param.nom); });

// ---- Guides

// A guide opens the article last chosen in it, a guide never visited its first article; the summary
// of a guide leaves "Introduction" out.
TEST_F(ListeArbreGuides, UnGuideRouvreSonDernierArticleEtSonResumeOmetLIntroduction) {
    ChoisisGuide(0);
    Choisis(1203);
    // Never visited: its first article that is no section (the nested section stays folded).
    ChoisisGuide(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Ctrl().DonneNoArticleCourant() == 2101; }, 5000));
    ChoisisGuide(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Ctrl().DonneNoArticleCourant() == 1203; }, 5000));

    auto resume = [&](int rangee) {
        const QVariantMap valeur = Fenetre().listeGuidesView()->model()->index(rangee, 0).data(
            DelegueCellulesVues::kRoleValeurObjet).toMap();
        return VersQString(DonneTexte(valeur, kCleResumay).DonneTexte());
    };
    EXPECT_EQ(resume(0), QStringLiteral("Section 1100, Section 1200"));
    EXPECT_EQ(resume(2), QString());
    Photographie(Fenetre().listeGuidesView(), "liste-guides.png");
}

// Next and previous guide, with or without a guide selected, and on an empty list.
TEST_F(ListeArbreGuides, ChangerDeGuideSansGuideChoisiOuSansGuide) {
    const struct {
        int depart; // −1: none selected
        int tag;
        int attendu;
    } cas[] = {{-1, 0, 0}, {-1, 1, 2}, {2, 0, 0}, {0, 1, 2}, {1, 0, 2}};
    for (const auto& c : cas) {
        if (c.depart < 0)
            Fenetre().listeGuidesView()->selectionModel()->clearSelection();
        else
            ChoisisGuide(c.depart);
        Fenetre().cmdChangeOuvrage(c.tag);
        EXPECT_EQ(GuideChoisi(), c.attendu) << c.depart << " " << c.tag;
        EXPECT_EQ(Fenetre().indexGuideActif(), c.attendu);
    }
    Fenetre().setArborescence(nullptr);
    for (int tag : {0, 1}) {
        Fenetre().cmdChangeOuvrage(tag);
        EXPECT_EQ(GuideChoisi(), -1);
        EXPECT_EQ(Fenetre().itemGuideActif(), nullptr);
    }
}

// A word searched in a guide: the guide is chosen without its own article opening, then the hit opens
// and, once loaded, the list and the tree follow the hit's article.
TEST_F(ListeArbreGuides, UnMotChercheDansUnGuideChoisitLeGuidePuisSuitLeResultat) {
    module->AfficheVedetteDansGuide(UniChaine("ornithorynque"), 5);
    EXPECT_EQ(GuideChoisi(), 2);
    ASSERT_TRUE(Ctrl().DonneResultatCourant());
    EXPECT_EQ(Ctrl().DonneNoArticleCourant(), 2001);
    EXPECT_TRUE(QTest::qWaitFor([&] { return GuideChoisi() == 1 && ArticleChoisi() == 2001; }, 20000))
        << GuideChoisi() << " " << ArticleChoisi();
}

// The side bars hidden and shown again: the article moves to the other view, the button says what it
// will do.
TEST_F(ListeArbreGuides, LesBarresLateralesSeMasquentEtReviennentAvecLArticle) {
    module->AfficheArticle(IdArticle(1u, 1203u), UniChaine());
    const IVueArticleGuide* avec = Fenetre().webViewAffAvecListe();
    ASSERT_TRUE(QTest::qWaitFor([&] { return avec->DonneFichierAffiche() == QStringLiteral("a1203.html"); }, 20000));
    for (const bool masquees : {true, false}) {
        Fenetre().toggleBarresLaterales();
        const IVueArticleGuide* vue = masquees ? Fenetre().webViewAffSansListe() : avec;
        EXPECT_EQ(Fenetre().tabView()->currentIndex(), masquees ? 1 : 0);
        EXPECT_EQ(Fenetre().contentView(), vue);
        EXPECT_EQ(Fenetre().boutonBarresLaterales()->toolTip(), masquees ? QStringLiteral("Afficher les barres latérales")
                                                                         : QStringLiteral("Masquer les barres latérales"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return vue->DonneFichierAffiche() == QStringLiteral("a1203.html"); }, 20000));
    }
}

// ---- Search

// Return opens the first hit of the French guides from the English window, which turns French; the
// English rows stay for the popup's other-language line.
TEST_F(ListeArbreGuides, EntreeOuvreLePremierResultatEtChangeLaLangue) {
    Fenetre().toggleLangue(&Fenetre());
    ASSERT_EQ(Fenetre().DonneLangue(), 2);
    Fenetre().lanceNouvelleRecherche(QStringLiteral("ornithorynque"), 2, false);
    EXPECT_EQ(Fenetre().DonneLangue(), 1);
    ASSERT_TRUE(Ctrl().DonneResultatCourant());
    EXPECT_EQ(Ctrl().DonneTitreArticle(Ctrl().DonneIdArticleCourant()), UniChaine("Le zébu"));

    Fenetre().lanceNouvelleRecherche(QStringLiteral("zébu"), 1, false);
    ASSERT_TRUE(Fenetre().listePropositions(2));
    ASSERT_EQ(Fenetre().listePropositions(2)->size(), 1u);
    EXPECT_EQ(Fenetre().listePropositions(2)->front().guide->DonneLangue(), 2);
    EXPECT_EQ(Fenetre().fenPropositionDemandeNbPropositionsPourLangue(*Fenetre().maFenProposition(), 2), 1u);
    EXPECT_EQ(Fenetre().fenPropositionDemandeNbPropositionsPourLangue(*Fenetre().maFenProposition(), 1), 2u);
}

// Enter in the popup keeps the search among the recent ones; another window's popup is not answered.
TEST_F(ListeArbreGuides, LePopupGardeLaRechercheRecenteEtIgnoreUnAutrePopup) {
    Fenetre().vedette()->setStringValue(QStringLiteral("zébu"));
    Fenetre().fenPropositionGereSauvegardesRecentes(*Fenetre().maFenProposition());
    ASSERT_EQ(Fenetre().recherchesRecentes().size(), 1u);
    EXPECT_EQ(Fenetre().recherchesRecentes().front(), UniChaine("zébu"));

    QLineEdit autreChamp;
    FenProposition autre(&autreChamp, {}, AttributsTable());
    EXPECT_FALSE(Fenetre().fenPropositionDemandeDesPropositionsPour(autre, UniChaine("zébu")));
    Fenetre().lanceNouvelleRecherche(QStringLiteral("zébu"), 1, false);
    EXPECT_EQ(Fenetre().fenPropositionDemandeNbPropositionsPourLangue(autre, 1), 0u);
    bool ferme = false;
    Ctrl().AfficheArticle(IdArticle(1u, 1001u), UniChaine());
    Fenetre().fenPropositionAChoisitProposition(autre, Fenetre().listePropositions(1)->front(), ferme);
    EXPECT_FALSE(ferme);
    EXPECT_FALSE(Ctrl().DonneResultatCourant());
}

// A list made only of a hit whose article vanished counts as empty, and Return opens nothing.
TEST_F(ListeArbreGuides, UnResultatInvalideSeulNeCompteNiNOuvreRien) {
    Fenetre().lanceNouvelleRecherche(QStringLiteral("ornithorynque"), 1, true);
    RetireArticle("a2001.html");
    module->AfficheArticle(IdArticle(1u, 1001u), UniChaine());
    Fenetre().lanceNouvelleRecherche(QStringLiteral("ornithorynque"), 1, false);
    ASSERT_TRUE(Fenetre().listePropositions(1));
    ASSERT_EQ(Fenetre().listePropositions(1)->size(), 1u);
    EXPECT_TRUE(Fenetre().listePropositions(1)->front().guide->EstInvalide());
    EXPECT_EQ(Fenetre().fenPropositionDemandeNbPropositionsPourLangue(*Fenetre().maFenProposition(), 1), 0u);
    EXPECT_FALSE(Ctrl().DonneResultatCourant());
    EXPECT_EQ(Ctrl().DonneNoArticleCourant(), 1001);
    bool ferme = false;
    Fenetre().fenPropositionAChoisitProposition(*Fenetre().maFenProposition(), Fenetre().listePropositions(1)->front(), ferme);
    EXPECT_FALSE(ferme);
    EXPECT_FALSE(Ctrl().DonneResultatCourant());
}

// A letter typed while the tree has the focus goes to the headword field, whose popup searches.
TEST_F(ListeArbreGuides, UneLettreTapeeDansLArbreVaAuChampEtAuPopup) {
    Fenetre().fenetre()->activateWindow();
    ChoisisGuide(0);
    Arbre().setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Arbre().hasFocus(); }, 2000));
    QTest::keyClicks(&Arbre(), QStringLiteral("zebu"));
    EXPECT_EQ(Fenetre().vedette()->text(), QStringLiteral("zebu"));
    EXPECT_TRUE(Fenetre().vedette()->hasFocus());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Fenetre().maFenProposition()->EstAffichee(); }, 5000));
    ASSERT_TRUE(Fenetre().listePropositions(1));
    EXPECT_EQ(Fenetre().listePropositions(1)->size(), 2u);
    Photographie(Fenetre().maFenProposition()->window(), "popup-guides.png");
}

} // namespace liste_arbre_guides_essai
