// The standard prism panel: the starting choice of a row, what a click reports to the controller,
// the counts and their percentages, the settings button, and the picture of a panel with its panes.

#include "FenCorrecteurEnregistreuse.h"
#include "correcteur/panneaux/PanneauDetailsStandard.h"
#include "correcteur/panneaux/QuilPanneauReglages.h"
#include "fondation/qt/ToolTipsAttribues.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/Prisme.h"
#include "lexivor/PrismesChoisis.h"
#include "vitrane/DCCheckboxColoray.h"
#include "vitrane/DCRectangleArrierePlan.h"
#include "PrismesEssai.h"
#include "fondation/qt/tests/OutilsEssaiVues.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <map>
#include <memory>

namespace {

// A panel whose controller is the test: it records the clicks and answers the counts.
class PanneauEssai : public PanneauDetailsStandard {
public:
    struct Clic {
        const Prisme* prisme;
        bool commande, option, majuscule;
    };
    void cliqueSurPrisme(const Prisme* f, bool c, bool o, bool m) override { clics.push_back({f, c, o, m}); }
    void affichePrisme(const Prisme* f) override { affiches.push_back(f); }
    int nombreCasPrisme(const Prisme* f) const override {
        const auto it = cas.find(f);
        return it == cas.end() ? 0 : it->second;
    }
    QString valeurPrisme(const Prisme* f) const override {
        return QStringLiteral("%1 %").arg(nombreCasPrisme(f) * 10);
    }
    eLangue langueDetails() const override { return kFrancais; }
    void stockeReglagesPrismes() override { ++stockages; }
    void afficheReglagesPourNoeud(Reglage* noeud) override { noeuds.push_back(noeud); }

    std::vector<Clic> clics;
    std::vector<const Prisme*> affiches;
    std::map<const Prisme*, int> cas;
    int stockages = 0;
    std::vector<Reglage*> noeuds;
};

class PanneauStandard : public ::testing::Test {
protected:
    void SetUp() override { mesChoixAvant = DonnePrismesChoisis(); }
    void TearDown() override { DonnePrismesChoisis() = mesChoixAvant; }

    // Only these prisms of the meanings' tree are chosen.
    static void Choisis(std::initializer_list<std::uint32_t> choisis) {
        for (std::uint32_t id : {411u, 412u, 413u, 414u, 415u, 421u, 422u, 423u, 424u})
            P(id)->MetsChoisi(false);
        for (std::uint32_t id : choisis)
            P(id)->MetsChoisi(true);
    }
    std::unique_ptr<PanneauEssai> Panneau(const Prisme* prisme) {
        auto panneau = std::make_unique<PanneauEssai>();
        panneau->resize(260, 400);
        panneau->setFenCorrecteur(&fenetre);
        panneau->setFiltre(prisme);
        return panneau;
    }
    static bool Visible(QWidget* vue, QWidget* panneau) { return vue && vue->isVisibleTo(panneau); }

    FenCorrecteurEnregistreuse fenetre;
    std::vector<std::uint32_t> mesChoixAvant;
};

} // namespace

// The starting choice of a single-choice row, as the prisms remember their choices.
TEST_F(PanneauStandard, ChoixDeDepart) {
    struct Cas {
        const char* nom;
        std::initializer_list<std::uint32_t> choisis;
        int racine;   // rangeeSelectionnee of the root (Sémantique)
        int emotions; // of the emotions' row
        bool noteEmotions;
        std::uint32_t affiche; // what the panel shows when put on screen
    };
    const Cas cas[] = {
        // No choice, no parent: the first child.
        {"rien", {}, 0, 0, false, 411},
        // The emotions without a chosen child, with a parent: their entry for all, with its note.
        {"tous", {413}, 2, -1, true, 413},
        // Two chosen children: the first of them, and the second let go.
        {"deux", {412, 411}, 0, 0, false, 411},
    };
    for (const Cas& c : cas) {
        Choisis(c.choisis);
        auto panneau = Panneau(Prisme::FiltreSemantique());
        LignePrisme* racine = panneau->prismeRacine();
        LignePrisme* emotions = panneau->lignePour(P(413));
        ASSERT_TRUE(racine && emotions) << c.nom;
        EXPECT_EQ(racine->rangeeSelectionnee(), c.racine) << c.nom;
        if (c.racine == 2) {
            EXPECT_EQ(emotions->rangeeSelectionnee(), c.emotions) << c.nom;
            EXPECT_TRUE(emotions->matriceTous()->estCochee(0)) << c.nom;
            EXPECT_TRUE(Visible(emotions->boite(), panneau.get())) << c.nom;
        } else {
            EXPECT_FALSE(Visible(emotions->boite(), panneau.get())) << c.nom;
        }
        EXPECT_EQ(Visible(emotions->panneauNotes(), panneau.get()), c.noteEmotions) << c.nom;
        // The root has an entry for all but no parent: it never starts there.
        EXPECT_FALSE(racine->matriceTous()->estCochee(0)) << c.nom;
        EXPECT_EQ(racine->matricePrismes()->rangeeSelectionnee(), c.racine) << c.nom;
        // One child at a time is chosen.
        int choisis = 0;
        for (std::uint32_t id : {411u, 412u, 413u})
            choisis += P(id)->EstChoisi() ? 1 : 0;
        EXPECT_EQ(choisis, 1) << c.nom;
        // The choices made while building reach no controller, and are stored.
        EXPECT_TRUE(panneau->clics.empty()) << c.nom;
        EXPECT_GT(panneau->stockages, 0) << c.nom;
        EXPECT_TRUE(panneau->initialisationFinie());
        panneau->panneauEstAffichay();
        ASSERT_EQ(panneau->affiches.size(), 1u) << c.nom;
        EXPECT_EQ(panneau->affiches[0], P(c.affiche)) << c.nom;
    }
}

// A radio click hides the former child's box and shows the new one's, and reports the deepest chosen
// prism once, with Ctrl, Alt and Shift as Command, Option and Shift.
TEST_F(PanneauStandard, ClicSurUnBoutonRadio) {
    Choisis({413, 414});
    auto panneau = Panneau(Prisme::FiltreSemantique());
    LignePrisme* racine = panneau->prismeRacine();
    LignePrisme* emotions = panneau->lignePour(P(413));
    ASSERT_TRUE(racine && emotions);
    ASSERT_TRUE(Visible(emotions->boite(), panneau.get()));
    EXPECT_TRUE(panneau->clics.empty());

    racine->matricePrismes()->cliqueCellule(0);
    EXPECT_FALSE(Visible(emotions->boite(), panneau.get()));
    ASSERT_EQ(panneau->clics.size(), 1u);
    EXPECT_EQ(panneau->clics[0].prisme, P(411));
    EXPECT_FALSE(panneau->clics[0].commande || panneau->clics[0].option || panneau->clics[0].majuscule);
    EXPECT_TRUE(P(411)->EstChoisi());
    EXPECT_FALSE(P(413)->EstChoisi());

    racine->matricePrismes()->cliqueCellule(2, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(Visible(emotions->boite(), panneau.get()));
    ASSERT_EQ(panneau->clics.size(), 2u);
    EXPECT_EQ(panneau->clics[1].prisme, P(414));
    EXPECT_TRUE(panneau->clics[1].commande);
    EXPECT_FALSE(panneau->clics[1].option);
    EXPECT_TRUE(panneau->clics[1].majuscule);

    // The emotions' entry for all reports the emotions themselves and shows their note.
    emotions->matriceTous()->cliqueCellule(0, Qt::AltModifier);
    ASSERT_EQ(panneau->clics.size(), 3u);
    EXPECT_EQ(panneau->clics[2].prisme, P(413));
    EXPECT_TRUE(panneau->clics[2].option);
    EXPECT_EQ(emotions->rangeeSelectionnee(), -1);
    EXPECT_EQ(emotions->matricePrismes()->rangeeSelectionnee(), -1);
    EXPECT_TRUE(Visible(emotions->panneauNotes(), panneau.get()));
    EXPECT_FALSE(P(414)->EstChoisi());
}

// "%" turns the counts into percentages and back; the total stays a number.
TEST_F(PanneauStandard, PourcentagesEtTotal) {
    Choisis({});
    auto panneau = std::make_unique<PanneauEssai>();
    panneau->cas = {{P(421), 3}, {P(422), 5}, {P(423), 0}, {P(424), 12}, {Prisme::FiltreLexique(), 20}};
    panneau->resize(260, 400);
    panneau->setFenCorrecteur(&fenetre);
    panneau->setFiltre(Prisme::FiltreLexique());
    LignePrisme* racine = panneau->prismeRacine();
    ASSERT_TRUE(racine->matriceComptes() && racine->matriceTotal() && racine->boutonPourcentage());
    const QStringList nombres = {QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("0"),
                                 QStringLiteral("12")};
    const QStringList pourcentages = {QStringLiteral("30 %"), QStringLiteral("50 %"), QStringLiteral("0 %"),
                                      QStringLiteral("120 %")};
    auto comptes = [&] {
        QStringList textes;
        for (int i = 0; i < racine->matriceComptes()->nombreCellules(); ++i)
            textes << racine->matriceComptes()->texteCellule(i);
        return textes;
    };
    EXPECT_EQ(comptes(), nombres);
    EXPECT_EQ(racine->matriceTotal()->texteCellule(0), QStringLiteral("20"));
    racine->boutonPourcentage()->click();
    EXPECT_EQ(comptes(), pourcentages);
    EXPECT_EQ(racine->matriceTotal()->texteCellule(0), QStringLiteral("20"));
    racine->boutonPourcentage()->click();
    EXPECT_EQ(comptes(), nombres);
    // Its tooltip explains what the percentages are a share of.
    const std::vector<TexteAttribue> aides = DonneToolTipsAttribues(*racine->boutonPourcentage());
    ASSERT_EQ(aides.size(), 1u);
    EXPECT_NE(VersQString(aides[0].DonneTexte()).indexOf(QStringLiteral("porteurs de sens")), -1);
    // The figures follow the controller's at each refresh.
    panneau->cas[P(421)] = 4;
    panneau->rafraichirAffichage();
    EXPECT_EQ(racine->matriceComptes()->texteCellule(0), QStringLiteral("4"));
}

// The style: check boxes in the colours of their prisms, chosen together; its settings pane without
// title and its note; "Réglages…" opens the settings on the next turn of the event loop.
TEST_F(PanneauStandard, StyleEtSesVolets) {
    std::vector<std::uint32_t> style;
    for (long i = 0; i < Prisme::FiltreCorrStyle()->DonneNombreEnfants(); ++i) {
        const Prisme* enfant = Prisme::FiltreCorrStyle()->DonneEnfant(i);
        enfant->MetsChoisi(true);
        style.push_back(enfant->DonneIdentifiant());
    }
    auto panneau = Panneau(Prisme::FiltreCorrStyle());
    LignePrisme* racine = panneau->prismeRacine();
    ASSERT_EQ(racine->matricePrismes()->sorte(), MatricePrismes::kCaseColoree);
    auto* premiere = qobject_cast<DCCheckboxColoray*>(racine->matricePrismes()->cellule(0));
    ASSERT_NE(premiere, nullptr);
    const std::uint32_t c = Prisme::FiltreCorrStyle()->DonneEnfant(0)->DonneCouleur();
    EXPECT_EQ(premiere->couleur(), QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    for (int i = 0; i < racine->matricePrismes()->nombreCellules(); ++i)
        EXPECT_TRUE(racine->matricePrismes()->estCochee(i)) << i;
    ASSERT_NE(racine->panneauReglages(), nullptr);
    EXPECT_TRUE(racine->panneauReglages()->title().isEmpty());
    ASSERT_NE(racine->panneauNotes(), nullptr);
    EXPECT_EQ(racine->panneauNotes()->title(), QStringLiteral("Note"));
    // Stacked: the box, the settings under it, the note under them.
    EXPECT_EQ(racine->boite()->y(), 0);
    EXPECT_EQ(racine->panneauReglages()->y(), racine->boite()->geometry().bottom() + 1);
    EXPECT_EQ(racine->panneauNotes()->y(), racine->panneauReglages()->geometry().bottom() + 1);

    // Unticking a remark lets it go and reports it.
    racine->matricePrismes()->cliqueCellule(1);
    EXPECT_FALSE(Prisme::FiltreCorrStyle()->DonneEnfant(1)->EstChoisi());
    ASSERT_EQ(panneau->clics.size(), 1u);
    EXPECT_EQ(panneau->clics[0].prisme, Prisme::FiltreCorrStyle()->DonneEnfant(1));

    ASSERT_NE(racine->boutonReglages(), nullptr);
    racine->boutonReglages()->click();
    EXPECT_TRUE(panneau->noeuds.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(panneau->noeuds.size(), 1u);
    EXPECT_EQ(panneau->noeuds[0], Prisme::FiltreCorrStyle()->DonneNoeudReglages());
    (void)style;
}

// A prism without a list has its panes at the top of the panel.
TEST_F(PanneauStandard, PrismeSansListe) {
    auto panneau = Panneau(P(201)); // the repetitions: settings and note, no choices
    LignePrisme* racine = panneau->prismeRacine();
    EXPECT_EQ(racine->boite(), nullptr);
    ASSERT_NE(racine->panneauReglages(), nullptr);
    EXPECT_EQ(racine->panneauReglages()->y(), 0);
    ASSERT_NE(racine->panneauNotes(), nullptr);
    EXPECT_EQ(racine->panneauNotes()->y(), racine->panneauReglages()->geometry().bottom() + 1);
    panneau->panneauEstAffichay();
    ASSERT_EQ(panneau->affiches.size(), 1u);
    EXPECT_EQ(panneau->affiches[0], P(201));
}

// The picture of a prism panel with its settings and note panes, into the build folder.
TEST_F(PanneauStandard, ImageDuPanneau) {
    Choisis({413, 415});
    for (long i = 0; i < Prisme::FiltreCorrStyle()->DonneNombreEnfants(); ++i)
        Prisme::FiltreCorrStyle()->DonneEnfant(i)->MetsChoisi(i != 2);
    for (const auto& [prisme, nom] :
         {std::pair{Prisme::FiltreCorrStyle(), "panneau_prisme_style.png"},
          std::pair{Prisme::FiltreSemantique(), "panneau_prisme_semantique.png"}}) {
        auto panneau = Panneau(prisme);
        panneau->setAutoFillBackground(true);
        panneau->resize(280, std::max(panneau->minimumHeight(), 200));
        panneau->rafraichirAffichage();
        const QImage image = panneau->grab().toImage();
        const QString chemin =
            QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(nom));
        ASSERT_TRUE(image.save(chemin)) << chemin.toStdString();
        EXPECT_GT(image.height(), 100);
        // Each pane of the prism's row lies in the picture and is drawn.
        LignePrisme* racine = panneau->prismeRacine();
        ASSERT_NE(racine, nullptr);
        for (const QWidget* partie : {static_cast<const QWidget*>(racine->panneauReglages()),
                                      static_cast<const QWidget*>(racine->panneauNotes())}) {
            if (!partie)
                continue;
            const QRect zone(partie->mapTo(panneau.get(), QPoint(0, 0)), partie->size());
            EXPECT_TRUE(image.rect().contains(zone)) << nom << " " << partie->metaObject()->className();
            EXPECT_GT(NombreDeCouleurs(image, zone), 2) << nom << " " << partie->metaObject()->className();
        }
    }
}

// A change of the details language rebuilds the rows from the prisms' choices, reports nothing, and
// a panel on screen shows its prism again.
TEST_F(PanneauStandard, ReconstructionAuChangementDeLangue) {
    Choisis({413, 415});
    QWidget conteneur;
    auto panneau = Panneau(Prisme::FiltreSemantique());
    panneau->setParent(&conteneur);
    const LignePrisme* avant = panneau->prismeRacine();
    panneau->langueAChange();
    ASSERT_NE(panneau->prismeRacine(), nullptr);
    EXPECT_NE(panneau->prismeRacine(), avant);
    EXPECT_TRUE(panneau->initialisationFinie());
    EXPECT_TRUE(panneau->clics.empty());
    EXPECT_EQ(panneau->prismeRacine()->rangeeSelectionnee(), 2);
    ASSERT_EQ(panneau->affiches.size(), 1u);
    EXPECT_EQ(panneau->affiches[0], P(415));
    // The former rows' widgets are gone: one box per row that has a list.
    EXPECT_EQ(panneau->findChildren<DCRectangleArrierePlan*>(QString(), Qt::FindDirectChildrenOnly).size(),
              2);
}

// The side panels' text size reaches the panel: its cells, its figures and its titles grow with the
// factor and shrink back with it; the choices stay those the prisms keep.
TEST_F(PanneauStandard, LaTailleDuTexteAgranditLesCellules) {
    Choisis({422});
    auto panneau = Panneau(Prisme::FiltreLexique());
    const auto mesure = [&] {
        LignePrisme* racine = panneau->prismeRacine();
        struct {
            int hauteur;
            double police;
            int largeurComptes;
        } m{racine->matricePrismes()->hauteurCellule(),
            racine->matricePrismes()->cellule(0)->font().pointSizeF(),
            racine->matriceComptes()->largeurNaturelle()};
        return m;
    };
    const auto avant = mesure();
    panneau->setTextSizeMultiplier(1.5);
    const auto grand = mesure();
    EXPECT_GT(grand.hauteur, avant.hauteur);
    EXPECT_NEAR(grand.police, avant.police * 1.5, 0.01);
    EXPECT_GT(grand.largeurComptes, avant.largeurComptes);
    EXPECT_EQ(panneau->prismeRacine()->rangeeSelectionnee(), 1); // "Verbes" still chosen
    panneau->setTextSizeMultiplier(1.0);
    EXPECT_EQ(mesure().hauteur, avant.hauteur);
    EXPECT_NEAR(mesure().police, avant.police, 0.01);
}
