// The preferences window over the real application object: OK applies the edited copy (and only the
// side effects its change mask calls for), Annuler applies nothing, a failure while applying is told
// and leaves the window open; the panel list shows, keeps and decodes its panels.

#include "preferences/FenPreferences.h"
#include "preferences/tests/PanneauxFenPreferences.h"
#include "preferences/ListePanneauPreferenceViewController.h"
#include "preferences/PanneauPreferencesMaison.h"
#include "preferences/ValideEtAppliqueReglages.h"
#include "preferences/VuePreferenceViewController.h"

#include "application/StockPreferences.h"
#include "application/tests/FixtureAppli.h"
#include "preferences/ContexteInterfacePreferencesMinimaliste.h"
#include "preferences/ControlesReglages.h"
#include "fondation/qt/PolicesQt.h"
#include "fondation/qt/ToolTipsAttribues.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QPointer>
#include <QPushButton>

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
    Reglage* EditeLing(const char* cle) {
        return fenetre->reglagesLocaux()->DonneReglagesLinguistiques()->ChercheReglage(cle);
    }
    Reglage* ActifLing(const char* cle) { return arbre.DonneReglagesLinguistiques()->ChercheReglage(cle); }
    bool Actif(const char* cle) { return arbre.ChercheReglage(cle)->DonneValeurBooleen(); }
    // A highlight colour other than the active one, in the edited copy.
    void ChangeCouleurSurlignes() {
        Edite(ReglagesQuillane::kCleCouleurSurlignes)
            ->MetsValeurBlob(*Edite(ReglagesQuillane::kCleCouleurSurlignesSecondaires)->DonneValeurBlob());
    }
    // Shows the panel of that title in the list; false when there is none.
    bool MontrePanneau(const char* titre) { return MontrePanneauDeTitre(*fenetre, titre); }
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
    journal.clear();
    fenetre->boutonOK();
    const StockPreferences agent(kDomaineAgentQuillane);
    EXPECT_EQ(agent.Donne(UniChaine("SansMenu")), sdd::Valeur(true));
    // The running agent is told to read its domain again, once; another OK without change tells nothing.
    EXPECT_EQ(doubles::Compte(journal, "hote:reouverture agent"), 1);
    fenetre->raz();
    fenetre->boutonOK();
    EXPECT_EQ(doubles::Compte(journal, "hote:reouverture agent"), 1);
}

// The correctors re-apply a change of their flags at once only when the caller asks for it (the corrector's
// style pane does; the window's OK leaves it to the notification sent once it closes).
TEST_F(FenetrePreferences, LeDrapeauDesCorrecteursNeLesAtteintQueSiAppliquerMaintenant) {
    for (const bool maintenant : {false, true}) {
        SCOPED_TRACE(maintenant);
        fenetre->raz();
        Reglage* accords = EditeLing(clesLing::kAccords);
        ASSERT_NE(accords, nullptr);
        ASSERT_NE(accords->DonneImpactHierarchique() & kMasqueReglagesCorrecteurs, 0u);
        accords->MetsValeurBooleen(!accords->DonneValeurBooleen());
        journal.clear();
        bool fini = false;
        ValideEtAppliqueReglages(*fenetre, maintenant, [&] { fini = true; });
        EXPECT_TRUE(fini);
        EXPECT_EQ(ActifLing(clesLing::kAccords)->DonneValeurBooleen(), accords->DonneValeurBooleen());
        EXPECT_EQ(Contient("correcteur1:reglages " + std::to_string(prefs->DonneMasqueChangement())),
                  maintenant);
    }
}

// A context that edits one panel in place: its mask is the panel's own, and the panel writes itself into
// the active settings.
TEST_F(FenetrePreferences, UnContexteContextuelPrendLeMasqueDuPanneau) {
    Reglage* accords = ActifLing(clesLing::kAccords);
    Reglage* panneau = accords;
    while (panneau->DonneParent() && panneau->DonneType() != eTypeReglagePanneau)
        panneau = panneau->DonneParent();
    ASSERT_EQ(panneau->DonneType(), eTypeReglagePanneau);
    const unsigned masque = panneau->DonneImpactHierarchique();
    ASSERT_NE(masque & kMasqueReglagesCorrecteurs, 0u);
    ContexteInterfacePreferencesMinimaliste contexte;
    contexte.setEstContextuel(true);
    contexte.setPanneau(panneau);
    accords->MetsValeurBooleen(!accords->DonneValeurBooleen());
    const int sauvegardes = Sauvegardes();
    ValideEtAppliqueReglages(contexte, true, nullptr);
    EXPECT_TRUE(Contient("correcteur1:reglages " + std::to_string(masque)));
    EXPECT_EQ(Sauvegardes(), sauvegardes + 1);
}

// The search complements carry no look of their own, yet the tool windows follow them.
TEST_F(FenetrePreferences, SeulsLesComplementsChangesAjustentLesFenetresSansDrapeau) {
    appli->DonneFenModule(3);
    Reglage* moteur = EditeLing(clesLing::kMoteurRecherche);
    moteur->MetsValeurEntier(moteur->DonneValeurEntier() == 1 ? 2 : 1);
    journal.clear();
    fenetre->boutonOK();
    EXPECT_EQ(fenetre->result(), QDialog::Accepted);
    EXPECT_NE(prefs->DonneMasqueChangement(), 0);
    EXPECT_TRUE(Contient("guides:police"));
    EXPECT_FALSE(Contient("correcteur1:affichage"));
}

// OK on a panel whose values are inconsistent: its message in a sheet, the window open, nothing applied.
TEST_F(FenetrePreferences, UnPanneauInvalideGardeLaFenetreOuverteSansRienAppliquer) {
    ASSERT_TRUE(MontrePanneau("Style"));
    EditeLing(clesLing::kPhrasesLongues)->MetsValeurBooleen(true);
    EditeLing(clesLing::kLongueurMaxPhrase)->MetsValeurEntier(ReglagesLinguistiques::kLongueurPhraseMax + 1);
    const int longueur = ActifLing(clesLing::kLongueurMaxPhrase)->DonneValeurEntier();
    const int sauvegardes = Sauvegardes();
    fenetre->show();
    fenetre->boutonOK();
    EXPECT_TRUE(fenetre->isVisible());
    ASSERT_EQ(afficheur.alertes.size(), 1u);
    EXPECT_FALSE(afficheur.alertes[0].info.DonneMessage().EstVide());
    EXPECT_EQ(ActifLing(clesLing::kLongueurMaxPhrase)->DonneValeurEntier(), longueur);
    EXPECT_EQ(Sauvegardes(), sauvegardes);
    fenetre->hide();
}

// Annuler closes the colour and font choosers that the panel opened over the window.
TEST_F(FenetrePreferences, AnnulerFermeLesSelecteursDeCouleurEtDePolice) {
    ASSERT_TRUE(MontrePanneau("Apparence"));
    fenetre->show();
    auto* puits = fenetre->conteneurDroite()->findChild<PuitsCouleur*>();
    ASSERT_NE(puits, nullptr);
    puits->click();
    QPushButton* choisir = nullptr;
    for (QPushButton* bouton : fenetre->conteneurDroite()->findChildren<QPushButton*>())
        if (bouton->text() == QStringLiteral("Choisir"))
            choisir = bouton;
    ASSERT_NE(choisir, nullptr);
    choisir->click();
    QPointer<QColorDialog> couleurs = fenetre->findChild<QColorDialog*>();
    QPointer<QFontDialog> polices = fenetre->findChild<QFontDialog*>();
    ASSERT_TRUE(couleurs && couleurs->isVisible());
    ASSERT_TRUE(polices && polices->isVisible());
    fenetre->boutonAnnuler();
    EXPECT_FALSE(couleurs && couleurs->isVisible());
    EXPECT_FALSE(polices && polices->isVisible());
}

// ---- The interface language: OK asks whether to relaunch now

struct CasLangue {
    const char* nom;
    unsigned reponse;
    bool applique;
    bool ajuste;
    const char* relance; // the shell's entry, or null
};

class LangueInterfaceChangee : public FenetrePreferences, public ::testing::WithParamInterface<CasLangue> {
protected:
    void TearDown() override {
        // The linguistic settings are the process's: the next test starts from the system's language.
        ActifLing(clesLing::kLangueInterface)->MetsValeurEntier(PrefsLingPub::kLangueInterfaceSysteme);
        PrefsLingPub::Commun()->MetsLangueInterface(PrefsLingPub::kLangueInterfaceSysteme);
    }
};

TEST_P(LangueInterfaceChangee, LaReponseDecideCeQuiEstApplique) {
    const CasLangue& cas = GetParam();
    ASSERT_EQ(ActifLing(clesLing::kLangueInterface)->DonneValeurEntier(), PrefsLingPub::kLangueInterfaceSysteme);
    EditeLing(clesLing::kLangueInterface)->MetsValeurEntier(PrefsLingPub::kLangueInterfaceAnglais);
    ChangeCouleurSurlignes();
    fenetre->show();
    fenetre->boutonOK();
    ASSERT_EQ(afficheur.questions.size(), 1u);
    EXPECT_EQ(afficheur.questions[0].boutons.parDefaut, kBoutonTitre2);
    EXPECT_TRUE(journal.empty()) << "rien avant la réponse";
    ASSERT_NE(afficheur.dernierReceveur, nullptr);
    afficheur.dernierReceveur->RecoisReponse(cas.reponse);

    EXPECT_EQ(ActifLing(clesLing::kLangueInterface)->DonneValeurEntier(),
              cas.applique ? PrefsLingPub::kLangueInterfaceAnglais : PrefsLingPub::kLangueInterfaceSysteme);
    EXPECT_EQ(PrefsLingPub::Commun()->DonneLangueInterface(),
              cas.applique ? PrefsLingPub::kLangueInterfaceAnglais : PrefsLingPub::kLangueInterfaceSysteme);
    EXPECT_EQ(Contient("correcteur1:affichage"), cas.ajuste);
    EXPECT_EQ(fenetre->isVisible(), !cas.applique);
    if (cas.relance)
        EXPECT_EQ(doubles::Compte(journal, cas.relance), 1);
    else
        EXPECT_FALSE(Contient("hote:relance") || Contient("hote:langue agent"));
    fenetre->hide();
}

INSTANTIATE_TEST_SUITE_P(
    Reponses, LangueInterfaceChangee,
    ::testing::Values(CasLangue{"Maintenant", kBoutonTitre2, true, false, "hote:relance"},
                      CasLangue{"PlusTard", kBoutonTitre1, true, true, "hote:langue agent"},
                      CasLangue{"Annule", kBoutonAnnuler, false, false, nullptr}),
    [](const ::testing::TestParamInfo<CasLangue>& info) { return std::string(info.param.nom); });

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

// The presets button's tooltip reads its markup through the window's hooks: small interface font, the
// warning in bold, no tag left in the text.
TEST_F(FenetrePreferences, LaBulleDesJeuxDeReglagesMetLAvertissementEnGras) {
    const std::vector<TexteAttribue> bulles =
        DonneToolTipsAttribues(*fenetre->listePanneauPreferenceVC()->boutonJeuxDeReglages());
    ASSERT_EQ(bulles.size(), 1u);
    const TexteAttribue& bulle = bulles[0];
    const std::string texte = bulle.DonneTexte().EnUTF8();
    EXPECT_EQ(texte.find('<'), std::string::npos) << texte;
    const long attention = static_cast<long>(bulle.DonneTexte().Vue().find(u"Attention"));
    ASSERT_GT(attention, 0);
    const AttributsTexte& gras = bulle.DonneAttributsA(attention);
    const AttributsTexte& debut = bulle.DonneAttributsA(0);
    ASSERT_TRUE(gras.police && debut.police);
    EXPECT_TRUE(gras.police->EstGrasse());
    EXPECT_FALSE(debut.police->EstGrasse());
    EXPECT_DOUBLE_EQ(debut.police->taille, DonnePetitePoliceSysteme().pointSizeF());
    EXPECT_FALSE(bulle.DonneAttributsA(bulle.Longueur() - 1).police->EstGrasse());
    // Italic is asked of the face; Qt slants it when the family has none.
    EXPECT_TRUE(FenPreferences::genereSegment(UniChaine("x"), false, false, true).DonneAttributsA(0).police->italique);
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
