// The preferences window over the real application object: OK applies the edited copy (and only the
// side effects its change mask calls for), Annuler applies nothing, a failure while applying is told
// and leaves the window open; the panel list shows, keeps and decodes its panels.

#include "preferences/FenPreferences.h"
#include "preferences/ListePanneauPreferenceViewController.h"
#include "preferences/PanneauPreferencesMaison.h"
#include "preferences/ValideEtAppliqueReglages.h"
#include "preferences/VuePreferenceViewController.h"

#include "application/StockPreferences.h"
#include "application/tests/FixtureAppli.h"

#include <QImage>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTreeView>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class FenetrePreferences : public AppliEssai {
protected:
    void SetUp() override {
        CreeAppliDemarree();
        appli->TraiteRequete(NouveauDocument("doc"), 1, 0, 0);
        ASSERT_EQ(fabrique.correcteurs.size(), 1u);
        fabrique.correcteurs[0]->phrases = 2;
        journal.clear();
        prefs = static_cast<doubles::PrefsAppliEssai*>(appli->DonnePrefs());
        fenetre = std::make_unique<FenPreferences>();
        fenetre->raz();
    }
    Reglage* Edite(const char* cle) { return fenetre->reglagesLocaux()->ChercheReglage(cle); }
    bool Actif(const char* cle) { return arbre.ChercheReglage(cle)->DonneValeurBooleen(); }
    int Sauvegardes() const { return prefs->sauvegardes; }

    doubles::PrefsAppliEssai* prefs = nullptr;
    std::unique_ptr<FenPreferences> fenetre;
};

TEST_F(FenetrePreferences, OKSansChangementNeSauveRienEtFerme) {
    const int avant = Sauvegardes();
    fenetre->show();
    fenetre->boutonOK();
    EXPECT_EQ(fenetre->result(), QDialog::Accepted);
    EXPECT_FALSE(fenetre->isVisible());
    EXPECT_EQ(Sauvegardes(), avant);
    EXPECT_TRUE(journal.empty());
}

// A setting without change flag (several correctors at once) is still the user's choice: saved.
TEST_F(FenetrePreferences, OKApresUnChangementSansDrapeauLeChargeEtLeSauve) {
    const bool avant = Actif(ReglagesQuillane::kCleMultiCorr);
    ASSERT_EQ(Edite(ReglagesQuillane::kCleMultiCorr)->DonneImpactHierarchique(), 0u);
    Edite(ReglagesQuillane::kCleMultiCorr)->MetsValeurBooleen(!avant);
    const int sauvegardes = Sauvegardes();
    fenetre->boutonOK();
    EXPECT_EQ(fenetre->result(), QDialog::Accepted);
    EXPECT_EQ(prefs->DonneMasqueChangement(), 0);
    EXPECT_EQ(Actif(ReglagesQuillane::kCleMultiCorr), !avant);
    EXPECT_EQ(Sauvegardes(), sauvegardes + 1);
    // No side effect: the correctors were not asked to re-apply anything.
    EXPECT_FALSE(Contient("correcteur1:reglages 0"));
}

TEST_F(FenetrePreferences, AnnulerNAppliqueRienEtLaFenetreSuivanteRepartDesReglagesActifs) {
    const bool avant = Actif(ReglagesQuillane::kCleMultiCorr);
    Edite(ReglagesQuillane::kCleMultiCorr)->MetsValeurBooleen(!avant);
    const int sauvegardes = Sauvegardes();
    fenetre->show();
    fenetre->boutonAnnuler();
    EXPECT_EQ(fenetre->result(), QDialog::Rejected);
    EXPECT_EQ(Actif(ReglagesQuillane::kCleMultiCorr), avant);
    EXPECT_EQ(Sauvegardes(), sauvegardes);
    fenetre->reafficherPanneau();
    EXPECT_EQ(Edite(ReglagesQuillane::kCleMultiCorr)->DonneValeurBooleen(), avant);
}

// A house pane that fails while saving: the user is told, the window stays open, nothing is applied.
class PanneauQuiEchoue : public PanneauPreferencesMaison {
public:
    bool sauvegarderPreferences() override { throw std::runtime_error("disque plein"); }
    QWidget* view() override { return nullptr; }
};

TEST_F(FenetrePreferences, UneErreurEnAppliquantEstMontreeEtLaFenetreResteOuverte) {
    const bool avant = Actif(ReglagesQuillane::kCleMultiCorr);
    Edite(ReglagesQuillane::kCleMultiCorr)->MetsValeurBooleen(!avant);
    fenetre->panneauxMaison()->emplace("Echec", std::make_unique<PanneauQuiEchoue>());
    fenetre->show();
    fenetre->boutonOK();
    EXPECT_TRUE(fenetre->isVisible());
    EXPECT_NE(fenetre->result(), QDialog::Accepted);
    ASSERT_EQ(afficheur.alertes.size(), 1u);
    EXPECT_EQ(afficheur.alertes[0].info.DonneExplication(), UniChaine("disque plein"));
    EXPECT_EQ(Actif(ReglagesQuillane::kCleMultiCorr), avant);
    fenetre->panneauxMaison()->clear();
    fenetre->hide();
}

TEST_F(FenetrePreferences, LesCouleursDesSurlignesChangeesRedessinentLesCorrecteurs) {
    Reglage* couleur = Edite(ReglagesQuillane::kCleCouleurSurlignes);
    ASSERT_NE(couleur, nullptr);
    Reglage* secondaire = Edite(ReglagesQuillane::kCleCouleurSurlignesSecondaires);
    ASSERT_NE(secondaire->DonneValeurBlob(), nullptr);
    couleur->MetsValeurBlob(*secondaire->DonneValeurBlob());
    ASSERT_FALSE(couleur->Egal(*arbre.ChercheReglage(ReglagesQuillane::kCleCouleurSurlignes)));
    fenetre->boutonOK();
    EXPECT_EQ(fenetre->result(), QDialog::Accepted);
    EXPECT_TRUE(arbre.ChercheReglage(ReglagesQuillane::kCleCouleurSurlignes)->Egal(*couleur));
    EXPECT_TRUE(Contient("correcteur1:affichage"));
}

// The agent reads its menu-bar icon from its own domain; a change with a flag that makes correctors
// re-apply their settings reaches them at once only when asked to.
TEST_F(FenetrePreferences, LIconeDeLAgentEteinteEcritSansMenu) {
    Edite(ReglagesQuillane::kCleAfficherFiole)->MetsValeurBooleen(true);
    fenetre->boutonOK();
    fenetre->raz();
    Edite(ReglagesQuillane::kCleAfficherFiole)->MetsValeurBooleen(false);
    fenetre->boutonOK();
    const StockPreferences agent(kDomaineAgentQuillane);
    EXPECT_EQ(agent.Donne(UniChaine("SansMenu")), sdd::Valeur(true));
}

// ---- The panel list

TEST_F(FenetrePreferences, LaListeMontreLePremierPanneauEtSesSectionsNeSeChoisissentPas) {
    ListePanneauPreferenceViewController* liste = fenetre->listePanneauPreferenceVC();
    ASSERT_NE(liste, nullptr);
    ASSERT_FALSE(liste->donnees().empty());
    ASSERT_GE(liste->donnees()[0].panneaux.size(), 3u);
    EXPECT_EQ(liste->dernierIndexPathSelectionnay(), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(fenetre->panneau(), liste->donnees()[0].panneaux[0]);
    ASSERT_NE(liste->vuePreferences(), nullptr);
    EXPECT_NE(liste->vuePreferences()->view(), nullptr);

    auto* modele = static_cast<QStandardItemModel*>(liste->outlineView()->model());
    EXPECT_FALSE(modele->item(0)->flags() & Qt::ItemIsSelectable);
    EXPECT_TRUE(liste->outlineView()->isExpanded(modele->index(0, 0)));

    // Position 3: the third panel of the first section.
    liste->afficherPanneau(3);
    EXPECT_EQ(liste->dernierIndexPathSelectionnay(), (std::pair<int, int>{0, 2}));
    EXPECT_EQ(fenetre->panneau(), liste->donnees()[0].panneaux[2]);
    liste->afficherPanneau(1);
    EXPECT_EQ(liste->dernierIndexPathSelectionnay(), (std::pair<int, int>{0, 0}));

    // The panel shown, chosen again, is not built again.
    VuePreferenceViewController* vc = liste->vuePreferences();
    liste->selectionne({0, 0});
    EXPECT_EQ(liste->vuePreferences(), vc);
}

TEST_F(FenetrePreferences, UnNoeudActifMontreSonPanneauEtLaRouvertureSansNoeudLeGarde) {
    Reglage* racine = arbre.DonneRacineReglages();
    Reglage* apparence = racine->DonneEnfant(0)->DonneEnfant(1);
    fenetre->afficherPanneau(apparence);
    EXPECT_EQ(fenetre->listePanneauPreferenceVC()->dernierIndexPathSelectionnay(),
              (std::pair<int, int>{0, 1}));
    fenetre->reafficherPanneau();
    EXPECT_EQ(fenetre->listePanneauPreferenceVC()->dernierIndexPathSelectionnay(),
              (std::pair<int, int>{0, 1}));
    EXPECT_EQ(fenetre->panneau()->DonneTitre(), apparence->DonneTitre());
}

// The window on its "Général" panel, as a picture in the build folder.
TEST_F(FenetrePreferences, ImageDuPanneauGeneral) {
    fenetre->resize(820, 520);
    fenetre->show();
    EXPECT_EQ(fenetre->panneau()->DonneTitre(), UniChaine("Général"));
    const QImage image = fenetre->grab().toImage();
    EXPECT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(QStringLiteral(QUILLANE_DOSSIER_IMAGES_TESTS "/fenetre-preferences-general.png")));
    fenetre->hide();
}

} // namespace
