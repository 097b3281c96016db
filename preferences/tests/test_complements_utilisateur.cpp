// The user's search complements pane: the stored form read and written ("name|url"), the address
// made usable on entry, the edits that end empty, the name that cannot hold "|", and, in the
// preferences window over the real application object, the pane that follows the edited copy it is
// handed, so that what Annuler dropped never reaches a later OK.

#include "preferences/ComplementRecherche.h"
#include "preferences/FenPreferences.h"
#include "preferences/PreferencesComplementsUtilisateur.h"

#include "application/tests/FixtureAppli.h"
#include "fondrel/Reglage.h"
#include "fondrel/Valeur.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "preferences/ValideEtAppliqueReglages.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Flattens the setting's list to UTF-8 strings with its order kept, so that a single EXPECT_EQ
// against a literal vector checks count, order and text together.
std::vector<std::string> ChainesDe(const Reglage& reglage) {
    std::vector<std::string> chaines;
    for (const UniChaine& c : reglage.DonneChaines())
        chaines.push_back(c.EnUTF8());
    return chaines;
}

// Builds a list setting that belongs to no tree, with the strings in the order given. The caller
// owns it and must keep it alive while a pane points at it.
std::unique_ptr<Reglage> ListeComplements(std::vector<const char*> chaines) {
    auto reglage = std::make_unique<ReglageDeTypeListeDeChaines>(eTypeReglagePanneauMaison,
                                                                 UniChaine("ComplementsUtilisateur"));
    std::vector<UniChaine> valeurs;
    for (const char* c : chaines)
        valeurs.emplace_back(c);
    reglage->MetsChaines(std::move(valeurs));
    return reglage;
}

TEST(ComplementRecherche, NormalisationDeLAdresse) {
    const struct {
        const char* tape;
        const char* stocke;
    } cas[] = {
        {"exemple.org/q=", "http://exemple.org/q=%s"},
        {"https://x.org/?q=%s", "https://x.org/?q=%s"},
        {"http://x.org", "http://x.org%s"},
        {"http://x.org/?q=%s&l=fr", "http://x.org/?q=%s&l=fr"},
        {"ftp.x.org/%s", "http://ftp.x.org/%s"},
        {"x.org/a|b?q=", "http://x.org/a%7Cb?q=%s"},
        {"HTTPS://x.org/", "http://HTTPS://x.org/%s"},
    };
    for (const auto& c : cas) {
        // The rows share one EXPECT line, so the typed text is what tells them apart in a failure.
        SCOPED_TRACE(c.tape);
        EXPECT_EQ(ComplementRecherche::NormaliseAdresse(UniChaine(c.tape)).EnUTF8(), c.stocke);
    }
}

// The first bar ends the name and a second one ends the address: "a|b|c" reads as "a" and "b", and
// "c" is lost. Without a bar the whole string is the name and the address is empty. No input is
// rejected, not even the empty string.
TEST(ComplementRecherche, LectureDeLaFormeStockee) {
    const struct {
        const char* stocke;
        const char* nom;
        const char* url;
    } cas[] = {
        {"Exemple|A", "Exemple", "A"},
        {"a|b|c", "a", "b"},
        {"sans barre", "sans barre", ""},
        {"|http://x.org/%s", "", "http://x.org/%s"},
        {"", "", ""},
        {"nom|", "nom", ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.stocke);
        const ComplementRecherche lu = ComplementRecherche::DepuisChaineSauvegardee(UniChaine(c.stocke));
        EXPECT_EQ(lu.nom.EnUTF8(), c.nom);
        EXPECT_EQ(lu.url.EnUTF8(), c.url);
    }
    EXPECT_EQ(ComplementRecherche(UniChaine("Exemple"), UniChaine("A")).chaineComplementPourSauvegarde().EnUTF8(),
              "Exemple|A");
}

// Whatever is typed, the stored form reads back as it was entered.
TEST(ComplementRecherche, UnNomOuUneAdresseNeCoupePlusLaFormeStockee) {
    // A bar is refused in a name but escaped in an address, where "%7C" can stand for it.
    EXPECT_FALSE(ComplementRecherche::EstNomValide(UniChaine("a|b")));
    EXPECT_TRUE(ComplementRecherche::EstNomValide(UniChaine("Trésor & co")));
    const ComplementRecherche c(UniChaine("Trésor"), ComplementRecherche::NormaliseAdresse(UniChaine("x.org/a|b|c")));
    EXPECT_EQ(ComplementRecherche::DepuisChaineSauvegardee(c.chaineComplementPourSauvegarde()), c);
}

class PanneauComplements : public ::testing::Test {
protected:
    // Declared before the pane, which is handed its raw pointer: the setting is built first and
    // destroyed last.
    std::unique_ptr<Reglage> reglage = ListeComplements({"Larousse|https://www.larousse.fr/%s", "Wiktionnaire|https://fr.wiktionary.org/wiki/%s",
                                              "TLFi|https://www.cnrtl.fr/definition/%s"});
    PreferencesComplementsUtilisateur panneau{reglage.get()};
};

TEST_F(PanneauComplements, ViderUnNomOuUneAdresseRetireLeComplementEdite) {
    // The test owns the root view here. Being a local, it is destroyed before the pane, which is a
    // member of the fixture.
    std::unique_ptr<QWidget> vue(panneau.view());
    // Another row is selected: the edited one goes, not the selection.
    panneau.selectionne({0});
    // Row 2 is TLFi while row 0 is selected. The setting is compared straight after, with no call
    // to save: ending an edit already writes the list.
    EXPECT_TRUE(panneau.controlTextDidEndEditing(2, PreferencesComplementsUtilisateur::kColonneUrl, UniChaine()));
    EXPECT_EQ(ChainesDe(*reglage), (std::vector<std::string>{"Larousse|https://www.larousse.fr/%s",
                                                            "Wiktionnaire|https://fr.wiktionary.org/wiki/%s"}));
    // Wiktionnaire is still row 1, because the row removed before came after it. An empty name
    // removes a row just as an empty address does.
    EXPECT_TRUE(panneau.controlTextDidEndEditing(1, PreferencesComplementsUtilisateur::kColonneNom, UniChaine()));
    EXPECT_EQ(ChainesDe(*reglage), (std::vector<std::string>{"Larousse|https://www.larousse.fr/%s"}));
    EXPECT_EQ(panneau.tableView()->model()->rowCount(), 1);
    // The last one removed with the button: the list is empty after saving.
    panneau.selectionne({0});
    // Unlike an emptied cell, the button acts on the selection, so row 0 has to be selected first.
    panneau.boutonSupprimer()->click();
    EXPECT_TRUE(panneau.donnees().empty());
    EXPECT_TRUE(reglage->DonneChaines().empty());
}

// The same removal through the table's own editor, so that the path from the key press to the end
// of the edit is covered as well as the direct call.
TEST_F(PanneauComplements, UneEditionViderParLeClavierRetireSaLigne) {
    std::unique_ptr<QWidget> vue(panneau.view());
    vue->resize(500, 300);
    vue->show();
    panneau.selectionne({0});
    QTableView* table = panneau.tableView();
    const QModelIndex url = table->model()->index(1, PreferencesComplementsUtilisateur::kColonneUrl);
    table->setCurrentIndex(url);
    table->edit(url);
    // The open editor is a descendant of the table, and findChild searches at every depth. A null
    // result would mean that edit() opened nothing.
    auto* champ = table->findChild<QLineEdit*>();
    ASSERT_NE(champ, nullptr);
    champ->clear();
    QTest::keyClick(champ, Qt::Key_Return);
    // Two rounds, so that work queued during the first one has also run before the setting is
    // read.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(ChainesDe(*reglage), (std::vector<std::string>{"Larousse|https://www.larousse.fr/%s",
                                                            "TLFi|https://www.cnrtl.fr/definition/%s"}));
}

TEST_F(PanneauComplements, AjouterPuisSaisirUneAdresseLaNormaliseEtLEnregistre) {
    std::unique_ptr<QWidget> vue(panneau.view());
    vue->resize(500, 300);
    vue->show();
    panneau.boutonAjouter()->click();
    // The new complement goes after the three of the fixture, at index 3. The check stops the test
    // here if it is missing, since donnees()[3] is read below.
    ASSERT_EQ(panneau.donnees().size(), 4u);
    QTableView* table = panneau.tableView();
    // The new name is being edited; Return ends the edit in place.
    auto* champ = table->findChild<QLineEdit*>();
    ASSERT_NE(champ, nullptr);
    champ->setText(QStringLiteral("Exemple"));
    QTest::keyClick(champ, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(table->currentIndex(), table->model()->index(3, PreferencesComplementsUtilisateur::kColonneNom));
    EXPECT_EQ(panneau.donnees()[3].nom.EnUTF8(), "Exemple");
    // A name with "|" is refused.
    EXPECT_FALSE(panneau.controlTextDidEndEditing(3, PreferencesComplementsUtilisateur::kColonneNom, UniChaine("a|b")));
    // The refused text changes nothing: the name is neither cut to "a" nor emptied.
    EXPECT_EQ(panneau.donnees()[3].nom.EnUTF8(), "Exemple");
    EXPECT_TRUE(panneau.controlTextDidEndEditing(3, PreferencesComplementsUtilisateur::kColonneUrl, UniChaine("exemple.org/q=")));
    // The name typed earlier and the address entered just before are joined in the last stored
    // string, again without an explicit save.
    EXPECT_EQ(ChainesDe(*reglage).back(), "Exemple|http://exemple.org/q=%s");
}

// Once detached from its setting the pane still accepts an edit and a save, and both answer true,
// but the setting keeps its three strings. An empty address would otherwise have removed row 0.
TEST_F(PanneauComplements, SansReglageRienNEstEcrit) {
    panneau.nettoieReglage();
    EXPECT_EQ(panneau.reglage(), nullptr);
    EXPECT_TRUE(panneau.controlTextDidEndEditing(0, PreferencesComplementsUtilisateur::kColonneUrl, UniChaine()));
    EXPECT_TRUE(panneau.sauvegarderPreferences());
    EXPECT_EQ(reglage->DonneChaines().size(), 3u);
}

TEST_F(PanneauComplements, LaVueRacineSeTientA20PointsDesBords) {
    DCConteneurAutoLayout parent;
    parent.setPadding(20, 20, 20, 20);
    QWidget* vue = panneau.view();
    // No unique_ptr holds the view in this test: it becomes a child of the container, which
    // deletes it.
    parent.ajouteSousVue(vue);
    parent.resize(600, 400);
    parent.show();
    QApplication::processEvents();
    EXPECT_EQ(vue->geometry().left(), 20);
    // QRect::right() is the last column inside the view, hence the extra 1: in a width of 600, a
    // view from 20 to 579 leaves 600 - 579 - 1 = 20.
    EXPECT_EQ(parent.width() - vue->geometry().right() - 1, 20);
}

// ---- In the preferences window

class FenetreComplements : public AppliEssai {
protected:
    // The pane is registered before the window is made, and TearDown goes the other way: the
    // window is destroyed, then the name is withdrawn so that the registration does not outlast
    // the test.
    void SetUp() override {
        CreeAppliDemarree();
        EnregistrePanneauComplementsUtilisateur();
        fenetre = std::make_unique<FenPreferences>();
    }
    void TearDown() override {
        fenetre.reset();
        RegistrePanneauxMaison::Retire("ComplementsUtilisateur");
    }
    // Resets the window, finds the panel that holds the complements, shows it and returns the pane
    // found in the window's map. It can be called again in the same test for a new opening. The
    // reference is to an object held by the window, so it must not be used once the window is
    // gone.
    PreferencesComplementsUtilisateur& Ouvre() {
        fenetre->raz();
        // The tree of panels joins the linguistic nodes to their panels.
        DonneReglagesActifs()->DonneRacineReglages();
        Reglage* noeud = DonneReglagesActifs()->DonneReglagesLinguistiques()->ChercheReglage(clesLing::kComplementsUtilisateur);
        EXPECT_NE(noeud, nullptr);
        // Its panel, "Compléments".
        Reglage* panneau = noeud;
        // Climbs from the setting to the nearest ancestor that is a panel. Without one the loop
        // ends on null.
        while (panneau && panneau->DonneType() != eTypeReglagePanneau)
            panneau = panneau->DonneParent();
        fenetre->afficherPanneau(panneau);
        // The two missing cases give different titles, empty on the window's side and "?" on the
        // other, so a panel found by neither cannot pass as equal.
        EXPECT_EQ(fenetre->panneau() ? fenetre->panneau()->DonneTitre() : UniChaine(), panneau ? panneau->DonneTitre() : UniChaine(u"?"));
        fenetre->show();
        QApplication::processEvents();
        auto& panneaux = *fenetre->panneauxMaison();
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value. If the
        // pane is absent, at() throws, and the cast to a reference throws if it has another type,
        // so no bad reference is returned.
        EXPECT_TRUE(panneaux.count("ComplementsUtilisateur"));
        return dynamic_cast<PreferencesComplementsUtilisateur&>(*panneaux.at("ComplementsUtilisateur"));
    }
    // Reads the active settings and not the window's copy, so it shows only what has really been
    // applied.
    std::vector<std::string> Actifs() { return ChainesDe(*DonneReglagesActifs()->DonneReglagesLinguistiques()->ChercheReglage(clesLing::kComplementsUtilisateur)); }
    std::unique_ptr<FenPreferences> fenetre;
};

TEST_F(FenetreComplements, AnnulerOublieLesComplementsEtOKNeLesRameneJamais) {
    PreferencesComplementsUtilisateur& panneau = Ouvre();
    // The panel is locked by an administrator until the user unlocks it: the pane with it.
    ASSERT_NE(panneau.boutonAjouter(), nullptr);
    EXPECT_FALSE(panneau.boutonAjouter()->isEnabled());
    EXPECT_FALSE(panneau.tableView()->isEnabled());
    // The pane must point into the window's local copy. If it held the active setting, its edits
    // would be applied at once and Annuler could not drop them.
    EXPECT_EQ(panneau.reglage(), fenetre->reglagesLocaux()->DonneReglagesLinguistiques()->ChercheReglage(clesLing::kComplementsUtilisateur));
    // Called directly because the button is disabled while the panel is locked. The list starts
    // empty, so the new complement is row 0.
    panneau.ajouter();
    ASSERT_TRUE(panneau.controlTextDidEndEditing(0, PreferencesComplementsUtilisateur::kColonneNom, UniChaine("Annulé")));
    ASSERT_TRUE(panneau.controlTextDidEndEditing(0, PreferencesComplementsUtilisateur::kColonneUrl, UniChaine("x.org/")));
    fenetre->boutonAnnuler();
    EXPECT_TRUE(Actifs().empty());

    PreferencesComplementsUtilisateur& rouvert = Ouvre();
    EXPECT_EQ(&rouvert, &panneau);
    EXPECT_TRUE(rouvert.donnees().empty());
    fenetre->boutonOK();
    EXPECT_TRUE(Actifs().empty());
}

TEST_F(FenetreComplements, OKAppliqueLesComplementsAvecLeurDrapeau) {
    PreferencesComplementsUtilisateur& panneau = Ouvre();
    panneau.ajouter();
    ASSERT_TRUE(panneau.controlTextDidEndEditing(0, PreferencesComplementsUtilisateur::kColonneNom, UniChaine("Exemple")));
    ASSERT_TRUE(panneau.controlTextDidEndEditing(0, PreferencesComplementsUtilisateur::kColonneUrl, UniChaine("exemple.org/q=")));
    fenetre->resize(900, 640);
    QApplication::processEvents();
    // save() returns false if the image cannot be written, so the images folder must exist for
    // this test to pass.
    EXPECT_TRUE(fenetre->grab().save(QStringLiteral(QUILLANE_DOSSIER_IMAGES_TESTS "/panneau-complements-utilisateur.png")));
    fenetre->boutonOK();
    EXPECT_EQ(Actifs(), (std::vector<std::string>{"Exemple|http://exemple.org/q=%s"}));
    // Only the complements' bits are tested, so other changes in the mask do not matter.
    EXPECT_TRUE(appli->DonnePrefs()->DonneMasqueChangement() & ReglagesLinguistiques::kImpactComplementsRecherche);

    // The next opening shows them, in the new copy.
    PreferencesComplementsUtilisateur& rouvert = Ouvre();
    ASSERT_EQ(rouvert.donnees().size(), 1u);
    EXPECT_EQ(rouvert.donnees()[0].url.EnUTF8(), "http://exemple.org/q=%s");
    fenetre->boutonAnnuler();
}

} // namespace
