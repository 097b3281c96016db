// The dictionaries window's homographs bar over the system's engine, driven through the window's
// controller: the buttons a word gets in each language (a table), the entry shown on, a click on
// another homograph showing it while the open search bar stays, another word emptying and hiding
// that bar, the overflow menu's buttons, the personal dictionary's mark, the advanced-search page
// without bar, and the language left alone in a window of one language. Then the page's place under
// the bar, and the placement rules as tables.

#include "ModuleDictionnairesEssai.h"

#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "dictionnaires/controle/EtatRecherche.h"
#include "dictionnaires/fenetre/PlacementPage.h"
#include "vitrane/DBarreRecherche.h"
#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/DCBoutonYosemite.h"
#include "vitrane/noyau/IndicateurMotDicoPerso.h"

#include <QApplication>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using essai_fenetre::Module;
using R = InterfaceAnalex_MotResultat;

class BarreHomographes : public Module {
protected:
    void SetUp() override {
        Module::SetUp();
        if (IsSkipped())
            return;
        Cree();
        Fen().fenetre()->show();
    }
    void Consulte(const char* mot, eLangue langue = kFrancais) {
        const auto resultat = InterfaceAnalex::CreeInstance()->DonneMotResultat(UniChaine::DepuisUTF8(mot), nullptr, langue);
        monModule->RechercheMot(UniChaine::DepuisUTF8(mot), resultat.get(), 0, OptionRecherche(langue));
        QApplication::processEvents();
    }
    QStringList Titres() {
        QStringList titres;
        for (QWidget* bouton : Fen().barreHomographes()->boutons())
            titres << static_cast<QAbstractButton*>(bouton)->text();
        return titres;
    }
    QList<DCBoutonYosemite*> Homographes() {
        QList<DCBoutonYosemite*> boutons;
        for (QWidget* bouton : Fen().barreHomographes()->boutons())
            if (auto* homographe = qobject_cast<DCBoutonYosemite*>(bouton))
                boutons << homographe;
        return boutons;
    }
};

TEST_F(BarreHomographes, LesBoutonsDUnMotSelonSesEntreesDansChaqueLangue) {
    struct Cas {
        const char* mot;
        eLangue langue;          // the window's
        int homographes;         // buttons of the window's language
        const char* autreLangue; // the other language's button, or null
    };
    const Cas cas[] = {
        {"maison", kFrancais, 0, nullptr},                          // one entry: no button, no bar
        {"train", kFrancais, 0, "Aussi 2 résultats en anglais…"},  // one French, two English
        {"pays", kFrancais, 0, "Aussi 1 résultat en anglais…"},    // the singular
        {"port", kFrancais, 0, "Aussi 3 résultats en anglais…"},
        {"est", kFrancais, 2, "Aussi 2 résultats en anglais…"},    // two French entries
        {"as", kFrancais, 3, "Aussi 2 résultats en anglais…"},
        {"train", kAnglais, 2, "Aussi 1 résultat en français…"},   // an English window
    };
    for (const Cas& c : cas) {
        Fen().setLangue(c.langue);
        ASSERT_EQ(Fen().DonneLangue(), c.langue) << c.mot;
        Consulte(c.mot, c.langue);
        const QStringList titres = Titres();
        EXPECT_EQ(Homographes().size(), c.homographes) << c.mot << " " << titres.join(u'|').toStdString();
        if (c.autreLangue) {
            ASSERT_FALSE(titres.isEmpty()) << c.mot;
            EXPECT_EQ(titres.last(), QString::fromUtf8(c.autreLangue)) << c.mot;
        }
        EXPECT_EQ(titres.size(), c.homographes + (c.autreLangue ? 1 : 0)) << c.mot;
        const bool barre = !titres.isEmpty();
        EXPECT_EQ(Fen().barreHomographesAffichee(), barre) << c.mot;
        EXPECT_EQ(Fen().scopeBar()->isVisible(), barre) << c.mot;
    }
}

TEST_F(BarreHomographes, DeuxEntreesFrancaisesLaCouranteAllumeeEtNommeeParSaCategorie) {
    Consulte("est");
    const QList<DCBoutonYosemite*> boutons = Homographes();
    ASSERT_EQ(boutons.size(), 2);
    int allumes = 0;
    for (DCBoutonYosemite* bouton : boutons) {
        if (bouton->isChecked()) {
            ++allumes;
            EXPECT_EQ(bouton->DonneTag(), Ctrl().DonneIndexResultat()) << "the library knows the entry shown";
            EXPECT_TRUE(*Ctrl().DonneResultats()[bouton->DonneTag()]->monMotResultat == *Ctrl().DonneMotResultat());
        }
    }
    EXPECT_EQ(allumes, 1);
    // Each button names its entry and its category (the tag: its place in the library's list).
    EXPECT_EQ(boutons[0]->text(), QStringLiteral("est, nom masculin singulier (français)"));
    EXPECT_EQ(boutons[1]->text().left(12), QStringLiteral("être, verbe,"));
    EXPECT_EQ(boutons[0]->DonneTag(), 0);
    EXPECT_EQ(boutons[1]->DonneTag(), 1);
}

TEST_F(BarreHomographes, UnAutreHomographeGardeLaBarreDeRechercheUnAutreMotLaVideEtLaCache) {
    Consulte("est");
    // The page's search bar, open on a query.
    Fen().actionPanneauRecherche(static_cast<QObject*>(nullptr));
    DBarreRecherche* barre = Fen().barreRecherchePourType(CtrlDictionnaires::kTypeDefinitions);
    ASSERT_NE(barre, nullptr);
    ASSERT_FALSE(barre->estCachee());
    barre->metsRequete(QStringLiteral("nord"));
    const QList<DCBoutonYosemite*> boutons = Homographes();
    ASSERT_EQ(boutons.size(), 2);
    DCBoutonYosemite* autre = boutons[0]->isChecked() ? boutons[1] : boutons[0];
    const int tag = autre->DonneTag();
    const UniChaine avant = Ctrl().DonneMotResultat()->DonneVedette();

    QTest::mouseClick(autre, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Ctrl().DonneIndexResultat(), tag);
    EXPECT_TRUE(*Ctrl().DonneMotResultat() == *Ctrl().DonneResultats()[tag]->monMotResultat) << "the entry chosen is shown";
    EXPECT_NE(Ctrl().DonneMotResultat()->DonneVedette().EnUTF8(), avant.EnUTF8()) << "the other entry's headword";
    ASSERT_EQ(Homographes().size(), 2);
    EXPECT_TRUE(Homographes()[tag]->isChecked()) << "the bar, rebuilt, shows it on";
    EXPECT_FALSE(barre->estCachee()) << "a homograph keeps the search bar";
    EXPECT_EQ(barre->requete(), QStringLiteral("nord"));
    EXPECT_FALSE(Fen().onAChoisiHomographe());

    // The button on, clicked again, stays on and shows nothing new.
    QTest::mouseClick(Homographes()[tag], Qt::LeftButton);
    EXPECT_TRUE(Homographes()[tag]->isChecked());

    Consulte("maison");
    EXPECT_TRUE(barre->estCachee()) << "another word hides the search bar";
    EXPECT_TRUE(barre->requete().isEmpty());
}

TEST_F(BarreHomographes, LeMenuDeDebordementReprendLesBoutonsAvecLaCategorieCourte) {
    Consulte("est");
    const QStringList barre = Titres();
    Ctrl().MetsIndexHomographe(-1);
    const QList<QWidget*> menu = Fen().toolbarTronqueeAvecMenuBoutonsTronques(Fen().barreHomographes());
    ASSERT_EQ(menu.size(), barre.size());
    for (int i = 0; i < menu.size(); ++i) {
        const auto* bouton = qobject_cast<DCBoutonTexteYosemite*>(menu[i]);
        ASSERT_TRUE(bouton);
        EXPECT_EQ(bouton->text(), barre[i]) << "the engine's category names the entry in both";
        if (const auto* homographe = qobject_cast<const DCBoutonYosemite*>(bouton))
            EXPECT_EQ(homographe->DonneTag(), Homographes()[i]->DonneTag());
    }
    EXPECT_GE(Ctrl().DonneIndexResultat(), 0) << "the library is told the entry shown again";
    qDeleteAll(menu);
}

TEST_F(BarreHomographes, UnMotDUnDictionnairePersonnelPorteSaMarque) {
    Consulte("est");
    CtrlBibliotheque::MotResultat* entree = Ctrl().DonneResultats().at(0);
    std::unique_ptr<DCBoutonYosemite> ordinaire(Fen().boutonAvecMotResultat(entree, true));
    entree->monMotResultat->AjouteDrapeaux(R::kMotPersonnel);
    std::unique_ptr<DCBoutonYosemite> personnel(Fen().boutonAvecMotResultat(entree, true));
    // The mark's sign (its no-break space reads as a space in the plain title).
    const QString signe = VersQString(kIndicateurMotDicoPerso.DonneTexte()).left(1);
    EXPECT_FALSE(ordinaire->text().startsWith(signe));
    EXPECT_TRUE(personnel->text().startsWith(signe)) << personnel->text().toStdString();
    EXPECT_TRUE(personnel->text().endsWith(ordinaire->text()));
    EXPECT_EQ(personnel->text().size(), ordinaire->text().size() + kIndicateurMotDicoPerso.Longueur());
}

TEST_F(BarreHomographes, LaRechercheAvanceeNAJamaisDeBarre) {
    Consulte("est");
    ASSERT_TRUE(Fen().barreHomographesAffichee());
    auto* recherche = new EtatRecherche;
    recherche->MetsRequete(Ctrl().CreeCritereRecherche(UniChaine(u"Mot"), UniChaine(u"ch?t")));
    Ctrl().RetablisEtat(recherche);
    recherche->Relache();
    QApplication::processEvents();
    ASSERT_EQ(Ctrl().DonneOuvrages().DonneTypeDictionnaireCourant(), 16);
    EXPECT_FALSE(Fen().barreHomographes()->boutons().isEmpty()) << "the word's buttons are there";
    EXPECT_FALSE(Fen().barreHomographesAffichee());
    EXPECT_FALSE(Fen().scopeBar()->isVisible());
    // Its page is not a work of the list: the results layout holds it.
    EXPECT_EQ(Fen().tabContenuOuResultats()->currentWidget(), Fen().conteneurPileOuvragesListeResultats());
    EXPECT_EQ(Fen().pileOuvrages()->parentWidget(), Fen().conteneurPileOuvragesListeResultats());
}

TEST_F(BarreHomographes, LaPageSousLaBarreOuJusquEnHaut) {
    Fen().fenetre()->resize(900, 600);
    Consulte("est");
    QWidget* conteneur = Fen().conteneurPileOuvragesContenu();
    ASSERT_EQ(Fen().pileOuvrages()->parentWidget(), conteneur);
    const QRect barre = Fen().scopeBar()->geometry();
    EXPECT_EQ(barre.top(), 0);
    EXPECT_EQ(barre.width(), conteneur->width());
    const QRect page = Fen().pileOuvrages()->geometry();
    EXPECT_EQ(page.top(), barre.bottom() + 1) << "the page starts under the bar";
    EXPECT_EQ(page.bottom(), conteneur->height() - 1) << "without note it reaches the bottom";
    EXPECT_EQ(page.width(), conteneur->width());

    Consulte("maison");
    EXPECT_EQ(Fen().pileOuvrages()->geometry(), QRect(0, 0, conteneur->width(), conteneur->height()));
    // A wider window: the page follows.
    Fen().fenetre()->resize(1100, 600);
    QApplication::processEvents();
    EXPECT_EQ(Fen().pileOuvrages()->geometry(), QRect(0, 0, conteneur->width(), conteneur->height()));
}

TEST_F(BarreHomographes, UneSeuleLangueLaFenetreGardeLaSienne) {
    ASSERT_FALSE(Fen().affichageMultilingue());
    const int langue = Fen().DonneLangue();
    Fen().ajusteBoutonsLangue(langue == 1 ? 2 : 1);
    EXPECT_EQ(Fen().DonneLangue(), langue);
}

// The placement rules themselves, in the container's coordinates (y upwards from the note).
TEST(PlacementPage, LaBarreEnHautOuAuDessusLaPageJusquALaBarre) {
    struct Cas {
        bool affichee;
        CadrePage page;
        double yBarre;
        CadrePage attendue;
    };
    const CadrePage barre{3, 0, 200, 25};
    const Cas cas[] = {
        {true, {0, 0, 100, 10}, 475, {0, 0, 640, 475}},
        {false, {0, 0, 100, 10}, 500, {0, 0, 640, 500}},
        {true, {0, 41, 100, 10}, 475, {0, 41, 640, 434}}, // above a note, the page keeps its y
        {true, {0, 490, 100, 10}, 475, {0, 490, 640, 0}}, // no room: an empty page, never negative
    };
    for (const Cas& c : cas) {
        const PlacementBarreEtPage p = PlaceBarreEtPage(640, 500, barre, c.page, c.affichee);
        EXPECT_EQ(p.barre, (CadrePage{3, c.yBarre, 200, 25})) << c.affichee;
        EXPECT_EQ(p.page, c.attendue) << c.affichee << " " << c.page.y;
    }
}

TEST(PlacementPage, LaNoteRepousseLeBasDeLaPageSansBougerSonHaut) {
    struct Cas {
        CadrePage page;
        double note;
        CadrePage attendue;
        bool separateur;
        bool aRedessiner;
    };
    const Cas cas[] = {
        {{0, 0, 640, 475}, 40, {0, 41, 640, 434}, true, false},   // a note from 0 to 40: y 41, top kept
        {{0, 41, 640, 434}, 0, {0, 0, 640, 475}, false, true},    // the note gone: back to 0, no line
        {{0, 41, 640, 434}, 120, {0, 121, 640, 354}, true, false},
        {{0, 121, 640, 354}, 40, {0, 41, 640, 434}, true, true},  // a smaller note: the gap drawn again
        {{0, 0, 640, 475}, -3, {0, 0, 640, 475}, false, false},
    };
    for (const Cas& c : cas) {
        const PlacementPourNote p = PlacePagePourNote(c.page, c.note);
        EXPECT_EQ(p.page, c.attendue) << c.page.y << " " << c.note;
        EXPECT_EQ(p.page.haut(), c.page.haut()) << "the page's top does not move";
        EXPECT_EQ(p.separateur.has_value(), c.separateur) << c.note;
        if (p.separateur)
            EXPECT_EQ(*p.separateur, (CadrePage{0, c.note, 640, 1}));
        EXPECT_EQ(p.aRedessiner.has_value(), c.aRedessiner) << c.page.y << " " << c.note;
    }
}

} // namespace
