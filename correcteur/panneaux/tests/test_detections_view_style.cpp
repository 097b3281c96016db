// The style bar of the list of detections over a real controller with the scripted engine: the tabs,
// their dimming, tooltips and separators for each style panel, the "%" button, the bar leaving with
// the style mode while the settings context stays, and the settings pane that opens by itself once
// and closes half a second later. A picture of the list with the bar and its open pane is written
// into the build folder.

#include "ControleurEssai.h"
#include "FenetreCocoaEssai.h"
#include "ReglageTemporaire.h"
#include "correcteur/panneaux/DetectionsView.h"
#include "fondation/qt/tests/DefautsEnMemoire.h"
#include "fondrel/Reglage.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/Prisme.h"
#include "preferences/ConteneurOngletsStyle.h"
#include "preferences/DesactivableTextField.h"
#include "vitrane/DCBoutonLangue.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A turn of phrase (216) and a vague word (212); no word is repeated.
const char* const kScriptDetectionsViewStyle = "langue | fr\n"
                            "phrase | Il ne vient pas souvent.\n"
                            "expression | 1 | 4 | 216 | a\n"
                            "expression | 2 | 3 | 212 | b\n";
const std::u16string kTexteDetectionsViewStyle = u"Il ne vient pas souvent.";

const QColor kBleu(57, 126, 185);
const QColor kGris(209, 212, 215);

// A settings pane as the generator will make it: one check box per setting of the panel.
class VcEssai : public VuePreferenceViewController {
public:
    using VuePreferenceViewController::VuePreferenceViewController;
    ~VcEssai() override { delete maVue; }

    QWidget* view() override {
        if (!maVue) {
            maVue = new QWidget;
            maVue->setObjectName(QStringLiteral("vueReglagesEssai"));
            auto* pile = new QVBoxLayout(maVue);
            pile->setContentsMargins(20, 6, 8, 6);
            if (Reglage* panneau = contexte().panneau()) {
                auto* titre = new QLabel(VersQString(panneau->DonneTitre()));
                titre->setStyleSheet(QStringLiteral("font-weight: bold"));
                pile->addWidget(titre);
                for (int i = 0; i < panneau->DonneNbEnfants(); ++i)
                    if (Reglage* r = panneau->DonneEnfant(i))
                        pile->addWidget(new QCheckBox(VersQString(r->DonneTitre())));
            }
        }
        return maVue;
    }
    void rafraichirEtatReglages(bool, bool avecNotifications) override {
        ++rafraichissements;
        notifications = avecNotifications;
    }

    int rafraichissements = 0;
    bool notifications = true;

private:
    // The list owns the view once placed; until then, this controller does.
    QPointer<QWidget> maVue;
};

class ListeAvecVue : public DetectionsView {
protected:
    std::unique_ptr<VuePreferenceViewController> creeVcReglages(ContexteReglagesStyle& contexte) override {
        return std::make_unique<VcEssai>(contexte);
    }
};

// A generator that makes no view, as for a panel without settings.
class VcSansVue : public VuePreferenceViewController {
public:
    using VuePreferenceViewController::VuePreferenceViewController;
    QWidget* view() override { return nullptr; }
};

class ListeSansVue : public DetectionsView {
protected:
    std::unique_ptr<VuePreferenceViewController> creeVcReglages(ContexteReglagesStyle& contexte) override {
        return std::make_unique<VcSansVue>(contexte);
    }
};

class BarreStyle : public Controleur {
protected:
    void SetUp() override {
        Controleur::SetUp();
        DetectionsView::oublieOuvertureUniqueReglages();
    }

    // The list of the controller of kScriptDetectionsViewStyle, in the style mode with `panneau` when asked.
    template <class Liste = DetectionsView>
    std::unique_ptr<Liste> CreeListe(bool modeStyle = true, int panneau = 0) {
        if (!monControleur) {
            EXPECT_NE(OuvreScript(kScriptDetectionsViewStyle, kTexteDetectionsViewStyle), nullptr);
            if (modeStyle) {
                monControleur->ChangePrismeCourant(Prisme::FiltreCorrStyle(), false, true);
                monControleur->ChangePanneauStyle(panneau);
            }
        }
        auto liste = std::make_unique<Liste>();
        fenetre.mesDefauts = &defauts;
        fenetre.monControleur = monControleur.get();
        liste->setFenCorrecteur(&fenetre);
        liste->setCtrlCorrecteur(monControleur.get());
        liste->resize(420, 320);
        return liste;
    }
    // The controller's panel changes as a tab does it; the window then has the list rebuilt.
    void ChoisisPanneau(DetectionsView& liste, int panneau) {
        monControleur->ChangePanneauStyle(panneau);
        liste.rafraichisListeDetections();
    }

    FenetreCocoaEssai fenetre;
    DefautsEnMemoire defauts;
};

TEST_F(BarreStyle, OngletsAttenuationEtSeparateursSelonLePanneau) {
    auto liste = CreeListe();
    int vocabulaire = 0, tournures = 0, repetitions = 0;
    monControleur->DonneNombresDetectionsStyle(vocabulaire, tournures, repetitions);
    ASSERT_GT(vocabulaire, 0);
    ASSERT_GT(tournures, 0);
    ASSERT_EQ(repetitions, 0);
    EXPECT_TRUE(liste->afficherBarreStyle());
    EXPECT_EQ(liste->prioriteMargeDetectionsBarreStyle(), DetectionsView::kPrioriteHaute);
    EXPECT_FALSE(liste->groupeBoutons()->isHidden());

    const struct {
        DCBoutonLangue* clic;
        int panneau;
        QColor premier, second;
    } cas[] = {
        {liste->boutonTournures(), 1, kBleu, kBleu},
        {liste->boutonVocabulaire(), 2, kGris, kBleu},
        {liste->boutonRepetitions(), 0, kBleu, kGris},
    };
    for (const auto& c : cas) {
        // A click on the tab makes its panel the controller's; the window then rebuilds the list.
        c.clic->click();
        EXPECT_EQ(monControleur->DonnePanneauStyle(), c.panneau);
        liste->rafraichisListeDetections();
        EXPECT_EQ(liste->boutonRepetitions()->isChecked(), c.panneau == 0) << c.panneau;
        EXPECT_EQ(liste->boutonTournures()->isChecked(), c.panneau == 1) << c.panneau;
        EXPECT_EQ(liste->boutonVocabulaire()->isChecked(), c.panneau == 2) << c.panneau;
        // Dimmed: the panel without results, selected or not.
        EXPECT_TRUE(liste->boutonRepetitions()->estAttenuay()) << c.panneau;
        EXPECT_FALSE(liste->boutonTournures()->estAttenuay()) << c.panneau;
        EXPECT_FALSE(liste->boutonVocabulaire()->estAttenuay()) << c.panneau;
        EXPECT_EQ(DetectionsView::CouleurSeparateur(liste->separateurRepetitionsTournures()), c.premier)
            << c.panneau;
        EXPECT_EQ(DetectionsView::CouleurSeparateur(liste->separateurTournuresVocabulaire()), c.second)
            << c.panneau;
    }
    // The tabs' titles at the row's largest size.
    EXPECT_EQ(liste->groupeBoutons()->taillePoliceMinimale(), 10);
    EXPECT_EQ(liste->groupeBoutons()->taillePoliceMaximale(), 12);
    EXPECT_EQ(liste->boutonTournures()->font().pointSize(), 12);
}

TEST_F(BarreStyle, InfobullesDesOngletsAvecLeurNombre) {
    auto liste = CreeListe();
    int vocabulaire = 0, tournures = 0, repetitions = 0;
    monControleur->DonneNombresDetectionsStyle(vocabulaire, tournures, repetitions);
    EXPECT_EQ(liste->boutonRepetitions()->toolTip(), QStringLiteral("Répétitions (0)"));
    EXPECT_TRUE(liste->boutonRepetitions()->isChecked());
    EXPECT_EQ(liste->boutonTournures()->toolTip(), QStringLiteral("Tournures (%1)").arg(tournures));
    EXPECT_EQ(liste->boutonVocabulaire()->toolTip(), QStringLiteral("Vocabulaire (%1)").arg(vocabulaire));
}

TEST_F(BarreStyle, LeBoutonPourcentageBasculeEtChangeDInfobulle) {
    auto liste = CreeListe();
    QToolButton* bouton = liste->boutonPourcentage();
    const QString enPourcentage = QStringLiteral("Afficher les résultats en pourcentage");
    EXPECT_EQ(bouton->toolTip(), enPourcentage);
    const int rafraichissements = maFenetre->mesRafraichissementsListe;
    bouton->click();
    EXPECT_TRUE(monControleur->EstEnPourcentage(Prisme::FiltreStyleTournures()));
    EXPECT_EQ(maFenetre->mesRafraichissementsListe, rafraichissements + 1);
    EXPECT_EQ(bouton->toolTip(), QStringLiteral("Afficher les résultats en nombre d’occurrences"));
    bouton->click();
    EXPECT_FALSE(monControleur->EstEnPourcentage(Prisme::FiltreStyleTournures()));
    EXPECT_EQ(bouton->toolTip(), enPourcentage);
}

TEST_F(BarreStyle, HorsDuModeStyleLaBarrePartEtLeContexteReste) {
    auto liste = CreeListe<ListeAvecVue>();
    ContexteReglagesStyle* contexte = liste->contexteReglages();
    ASSERT_NE(contexte, nullptr);
    EXPECT_EQ(contexte->ctrl(), monControleur.get());
    EXPECT_EQ(contexte->languePreferee(), kFrancais);
    EXPECT_EQ(contexte->panneau(), Prisme::PanneauOptionsStyle(0));
    EXPECT_EQ(liste->prioriteMargeDetectionsReglages(), DetectionsView::kPrioriteHaute);
    EXPECT_EQ(liste->vcReglages()->layoutDelegate(), liste->layoutDelegate());

    monControleur->ChangePrismeCourant(Prisme::FiltreCorrLing(), false, true);
    ASSERT_FALSE(monControleur->EstEnModeStyle());
    liste->rafraichisListeDetections();
    EXPECT_FALSE(liste->afficherBarreStyle());
    EXPECT_TRUE(liste->groupeBoutons()->isHidden());
    EXPECT_TRUE(liste->placeBarreStyle()->isHidden());
    EXPECT_EQ(liste->prioriteMargeDetectionsBarreStyle(), DetectionsView::kPrioriteBasse);
    EXPECT_EQ(liste->prioriteMargeDetectionsReglages(), DetectionsView::kPrioriteBasse);
    EXPECT_EQ(liste->contexteReglages(), contexte);

    monControleur->ChangePrismeCourant(Prisme::FiltreCorrStyle(), false, true);
    liste->rafraichisListeDetections();
    EXPECT_TRUE(liste->afficherBarreStyle());
    EXPECT_EQ(liste->contexteReglages(), contexte);
}

// A panel whose generator makes no view shows as one without settings: no pane, no handle.
TEST_F(BarreStyle, SansVueLePanneauResteVideEtPlat) {
    auto liste = CreeListe<ListeSansVue>();
    ASSERT_NE(liste->vcReglages(), nullptr);
    EXPECT_EQ(liste->vcReglages()->view(), nullptr);
    EXPECT_EQ(liste->prioriteMargeDetectionsReglages(), DetectionsView::kPrioriteBasse);
    EXPECT_TRUE(liste->conteneurReglages()->isHidden());
    liste->toggleAffichageConteneurVuePrefs();
    liste->toggleAffichageConteneurVuePrefs();
    EXPECT_EQ(liste->hauteurConteneurVuePrefs(), 0);
    EXPECT_EQ(liste->conteneurVuePrefs()->maximumHeight(), 0);
    EXPECT_EQ(liste->glissementReglages(), nullptr);
}

// The real generator makes the style panel's group: its title over its settings' editors (the labels of
// the labelled ones), in the pane under the tabs, with the pane's handle.
TEST_F(BarreStyle, LeGenerateurMontreLeGroupeDuPanneauSousLesOnglets) {
    const struct {
        int panneau;
        QStringList titres;
    } cas[] = {{0, {QStringLiteral("Répétitions"), QStringLiteral("Distance\u00a0:")}},
               {1, {QStringLiteral("Phrases longues"), QStringLiteral("Longueur maximale (en mots)\u00a0:")}},
               {2, {QStringLiteral("Registre"), QStringLiteral("Niveau de langue visé\u00a0:")}}};
    auto liste = CreeListe();
    liste->show();
    for (const auto& c : cas) {
        SCOPED_TRACE(c.panneau);
        ChoisisPanneau(*liste, c.panneau);
        ASSERT_NE(liste->vcReglages(), nullptr);
        QWidget* vue = liste->vcReglages()->view();
        ASSERT_NE(vue, nullptr);
        EXPECT_EQ(vue->parentWidget(), liste->conteneurVuePrefs());
        EXPECT_FALSE(liste->conteneurReglages()->isHidden());
        EXPECT_EQ(liste->prioriteMargeDetectionsReglages(), DetectionsView::kPrioriteHaute);
        QStringList titres;
        for (auto* etiquette : vue->findChildren<DesactivableTextField*>())
            titres << VersQString(etiquette->DonneTexte());
        EXPECT_EQ(titres, c.titres);
        EXPECT_EQ(liste->vcReglages()->vueSelonReglage(Prisme::PanneauOptionsStyle(c.panneau))->parentWidget(), vue);
        EXPECT_GT(vue->sizeHint().height(), 0);
    }
}

TEST_F(BarreStyle, LePremierPanneauSOuvreUneFoisPuisSeRefermeUneDemiSecondePlusTard) {
    auto liste = CreeListe<ListeAvecVue>();
    liste->show();
    QWidget* vue = liste->vcReglages()->view();
    ASSERT_NE(vue, nullptr);
    EXPECT_EQ(vue->parentWidget(), liste->conteneurVuePrefs());
    const int hauteur = vue->sizeHint().height();
    ASSERT_GT(hauteur, 0);

    // Open at once, at the settings' height, with the "%" button; the closing waits half a second.
    EXPECT_TRUE(liste->afficherVuePrefs());
    EXPECT_EQ(liste->hauteurConteneurVuePrefs(), hauteur);
    EXPECT_EQ(liste->nomImagePoignee(), QStringLiteral("PoigneeBas"));
    EXPECT_TRUE(liste->boutonPourcentage()->isVisible());
    ASSERT_TRUE(liste->delaiFermetureReglages()->isActive());
    EXPECT_EQ(liste->delaiFermetureReglages()->interval(), 500);

    // Then it slides closed in 0.2 s.
    EXPECT_TRUE(QTest::qWaitFor([&] { return liste->glissementReglages() != nullptr; }, 3000));
    EXPECT_FALSE(liste->afficherVuePrefs());
    EXPECT_EQ(liste->glissementReglages()->duration(), 200);
    EXPECT_TRUE(QTest::qWaitFor([&] { return liste->glissementReglages() == nullptr; }, 3000));
    EXPECT_EQ(liste->conteneurVuePrefs()->height(), 0);
    EXPECT_EQ(liste->nomImagePoignee(), QStringLiteral("PoigneeHaut"));
    EXPECT_FALSE(liste->boutonPourcentage()->isVisible());

    // Another panel keeps the pane closed, as the user left it; its own settings replace the old.
    ChoisisPanneau(*liste, 1);
    EXPECT_FALSE(liste->delaiFermetureReglages()->isActive());
    EXPECT_FALSE(liste->afficherVuePrefs());
    EXPECT_EQ(liste->hauteurConteneurVuePrefs(), 0);
    EXPECT_EQ(liste->contexteReglages()->panneau(), Prisme::PanneauOptionsStyle(1));
    EXPECT_EQ(liste->conteneurVuePrefs()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 1);

    // Opened by the handle, it stays open for the next panel; a rebuild on the same panel only
    // refreshes the settings.
    liste->imageViewPoignee()->click();
    EXPECT_TRUE(liste->afficherVuePrefs());
    ChoisisPanneau(*liste, 2);
    EXPECT_TRUE(liste->afficherVuePrefs());
    EXPECT_EQ(liste->hauteurConteneurVuePrefs(), liste->vcReglages()->view()->sizeHint().height());
    auto* vc = static_cast<VcEssai*>(liste->vcReglages());
    liste->rafraichisListeDetections();
    EXPECT_EQ(liste->vcReglages(), vc);
    EXPECT_EQ(vc->rafraichissements, 1);
    EXPECT_FALSE(vc->notifications);

    // Once per process: a new list opens nothing by itself.
    auto autre = CreeListe<ListeAvecVue>();
    EXPECT_FALSE(autre->afficherVuePrefs());
    EXPECT_FALSE(autre->delaiFermetureReglages()->isActive());
}

TEST_F(BarreStyle, PendantLAnalyseLePanneauAttendEtNeGlissePas) {
    MoteurEssai* moteur = nullptr;
    Scripte("langue | fr\n", MoteurEssai::kPasAPas, &moteur);
    CtrlCorrecteurImpl& controleur = Cree();
    DocumentCorrigeEssai document(u"Un. Deux. Trois.");
    ASSERT_TRUE(controleur.OuvreDocument(&document));
    ASSERT_EQ(moteur->LivreSuivantes(1), 1);
    ASSERT_TRUE(Attends([&] { return controleur.DonneFlux().DonneNombreAffichees() == 1; }));
    ASSERT_TRUE(controleur.AnalyseEnCours());
    controleur.ChangePrismeCourant(Prisme::FiltreCorrStyle(), false, true);

    // A rebuild during the analysis opens nothing by itself; the handle opens at once, no slide.
    auto liste = CreeListe<ListeAvecVue>();
    ASSERT_NE(liste->vcReglages(), nullptr);
    EXPECT_FALSE(liste->afficherVuePrefs());
    EXPECT_FALSE(liste->delaiFermetureReglages()->isActive());
    liste->toggleAffichageConteneurVuePrefs();
    EXPECT_EQ(liste->glissementReglages(), nullptr);
    EXPECT_GT(liste->conteneurVuePrefs()->maximumHeight(), 0);
    liste->toggleAffichageConteneurVuePrefs();
    EXPECT_EQ(liste->conteneurVuePrefs()->maximumHeight(), 0);

    // The first rebuild of a new pane once the analysis is over opens it.
    while (moteur->LivreSuivantes(1) == 1) {
    }
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    auto suivante = CreeListe<ListeAvecVue>();
    EXPECT_TRUE(suivante->afficherVuePrefs());
    EXPECT_TRUE(suivante->delaiFermetureReglages()->isActive());
}

TEST_F(BarreStyle, UnChangementDeLangueRedisposeLePanneauSansGlisser) {
    auto liste = CreeListe<ListeAvecVue>();
    liste->delaiFermetureReglages()->stop();
    QWidget* vue = liste->vcReglages()->view();
    ASSERT_NE(vue, nullptr);
    const int avant = liste->hauteurConteneurVuePrefs();
    vue->layout()->addWidget(new QCheckBox(QStringLiteral("Encore un réglage")));
    liste->layoutDelegate()->didChangeLangue();
    EXPECT_EQ(liste->glissementReglages(), nullptr);
    EXPECT_GT(liste->hauteurConteneurVuePrefs(), avant);
    EXPECT_EQ(liste->conteneurVuePrefs()->maximumHeight(), liste->hauteurConteneurVuePrefs());

    // A layout given in its place gets the same callback, and the settings use it.
    liste->setLayoutDelegate(std::make_unique<ReglagesContextuelLayoutDelegate>());
    EXPECT_EQ(liste->vcReglages()->layoutDelegate(), liste->layoutDelegate());
    liste->setAfficherVuePrefs(false);
    liste->layoutDelegate()->didChangeLangue();
    EXPECT_EQ(liste->hauteurConteneurVuePrefs(), 0);
}

TEST_F(BarreStyle, ImageDeLaListeAvecLaBarreEtSonPanneauOuvert) {
    auto liste = CreeListe<ListeAvecVue>(true, 1);
    liste->delaiFermetureReglages()->stop();
    liste->show();
    QApplication::processEvents();
    ASSERT_TRUE(liste->afficherVuePrefs());
    const QImage image = liste->grab().toImage();
    ASSERT_FALSE(image.isNull());
    const QString chemin = QDir(QStringLiteral(QUILLANE_DOSSIER_IMAGES_TESTS))
                               .filePath(QStringLiteral("liste_detections_barre_style.png"));
    EXPECT_TRUE(image.save(chemin)) << chemin.toStdString();
    // The bar, the pane and the list stand one under the other.
    const QRect onglets = liste->groupeBoutons()->geometry();
    const QRect reglages = liste->conteneurReglages()->geometry();
    EXPECT_GT(onglets.height(), 0);
    EXPECT_GE(reglages.top(), onglets.bottom());
    EXPECT_GE(liste->outline()->mapTo(liste.get(), QPoint(0, 0)).y(),
              liste->conteneurReglages()->mapTo(liste.get(), QPoint(0, reglages.height())).y());
}

} // namespace

namespace {

// At the list's narrowest width the tabs' titles are whole, at 10 or 11 points.
TEST_F(BarreStyle, ALaLargeurMinimaleLesTitresDesOngletsSontEntiers) {
    auto liste = CreeListe<ListeAvecVue>(true, 1);
    liste->delaiFermetureReglages()->stop();
    liste->show();
    QApplication::processEvents();
    liste->resize(liste->minimumSizeHint().width(), liste->height());
    QApplication::processEvents();
    QApplication::processEvents();
    const int taille = liste->groupeBoutons()->taillePoliceActuelle();
    EXPECT_TRUE(taille == 10 || taille == 11) << taille;
    for (DCBoutonLangue* onglet : {liste->boutonRepetitions(), liste->boutonTournures(), liste->boutonVocabulaire()}) {
        EXPECT_EQ(onglet->font().pointSize(), taille);
        EXPECT_GE(onglet->width(), onglet->fittingSize().width()) << onglet->text().toStdString();
    }
    const QString chemin = QDir(QStringLiteral(QUILLANE_DOSSIER_IMAGES_TESTS))
                               .filePath(QStringLiteral("liste_detections_barre_style_etroite.png"));
    EXPECT_TRUE(liste->grab().save(chemin)) << chemin.toStdString();
}

} // namespace
