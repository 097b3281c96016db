// The ignored-words pane over the engine's real profile: its rows (copies of the silenced words,
// sorted), the alert of the selection through the bubble's style sheet (the user's text staying
// text), the reactivation that only OK hands to the profile, with flag 4 in the change mask, and
// that Annuler drops, in the preferences window over the real application object.

#include "preferences/DetecteurMiseEnFenetre.h"
#include "preferences/FenPreferences.h"
#include "preferences/tests/PanneauxFenPreferences.h"
#include "preferences/ListePanneauPreferenceViewController.h"
#include "preferences/PreferencesMotsIgnores.h"

#include "application/Prefs.h"
#include "application/tests/FixtureAppli.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/XMLGenerateurOuvrage.h"

#include <QApplication>
#include <QListView>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Goes through the profile's copying accessor and turns each word into UTF-8, so that a test
// compares with plain literals. The order is the profile's own, nothing is sorted here: an
// expected list must follow the order in which the words were added.
std::vector<std::string> MotsDuProfil() {
    std::vector<std::string> mots;
    for (const MotIgnore& m : Profil::Commun()->DonneCopieMotsIgnores())
        mots.push_back(m.DonneMot().EnUTF8());
    return mots;
}

// The same reading on the pane's side. The position in the result is the row number that
// selectionne takes, so a test checks this list before it selects by number. Each row's word is
// dereferenced unchecked: a row must hold one.
std::vector<std::string> MotsDuPanneau(const PreferencesMotsIgnores& panneau) {
    std::vector<std::string> mots;
    for (const LigneMotTu& ligne : panneau.listeMotsTus())
        mots.push_back(ligne.mot->DonneMot().EnUTF8());
    return mots;
}

// With the empty default for xml, the pane has only the alert's title to show, as for "zinzin",
// which gives "Mot rare". The third argument is what the table prints after the word, hence "beta
// (mot inconnu)". The rule is the same for every word and is read back after a save to check that
// the copies keep it.
MotIgnore MotTu(const char* mot, const char* alerte = "Mot inconnu", const char* xml = "") {
    return MotIgnore(UniChaine(mot), UniChaine(alerte), UniChaine("(mot inconnu)"), UniChaine(xml),
                     {"fr.ortho.mot-inconnu"});
}

// The profile is the process's: every test starts and ends with it empty.
class ProfilVide {
public:
    ProfilVide() { Profil::Commun()->VideMotsIgnores(); }
    // Runs even when an ASSERT leaves the test's body early, so a failed test does not hand its
    // words to the next one.
    ~ProfilVide() { Profil::Commun()->VideMotsIgnores(); }
    // Adds to the list without emptying it first. A pane already filled does not see these words,
    // so the tests call this before they open it.
    void Ajoute(std::initializer_list<MotIgnore> mots) {
        for (const MotIgnore& m : mots)
            Profil::Commun()->AjouteMotIgnore(m);
    }
};

// GoogleTest builds a new fixture for each test, so the profile is emptied on both sides of every
// one. There is no preferences window here: the tests drive the pane directly.
class PanneauMotsIgnores : public ::testing::Test {
protected:
    ProfilVide profil;
};

TEST_F(PanneauMotsIgnores, SansMotTuLaTableEstVideEtLAlerteAussi) {
    PreferencesMotsIgnores panneau;
    // The test owns the view. Declared after the pane, it is destroyed before it.
    std::unique_ptr<QWidget> vue(panneau.view());
    EXPECT_EQ(panneau.tableMotsIgnores()->model()->rowCount(), 0);
    EXPECT_TRUE(panneau.webViewAlertes()->toPlainText().trimmed().isEmpty());
    // The body's opening tag must be followed at once by its closing tag. Empty markup between the
    // two would pass the plain text check above, but not this one.
    EXPECT_TRUE(panneau.htmlAlerte().contains(QStringLiteral("font-family:sans-serif;\"></body>")));
    EXPECT_FALSE(panneau.boutonReactiver()->isEnabled());
    EXPECT_FALSE(panneau.motsTusOntChangay());
}

// The words go in as zinzin, abracadabra, malgré que and must come out sorted: row 0 abracadabra,
// row 1 malgré que, row 2 zinzin.
TEST_F(PanneauMotsIgnores, LesLignesSontTrieesEtLAlerteEstCelleDuSeulMotChoisi) {
    profil.Ajoute({MotTu("zinzin", "Mot rare"), MotTu("abracadabra", "Mot inconnu"),
                   MotTu("malgré que", "Locution critiquée",
                       "<bulle><detection><titre>Locution critiquée</titre>"
                       "<description>Préférez « bien que ».</description></detection></bulle>")});
    PreferencesMotsIgnores panneau;
    std::unique_ptr<QWidget> vue(panneau.view());
    EXPECT_EQ(MotsDuPanneau(panneau), (std::vector<std::string>{"abracadabra", "malgré que", "zinzin"}));
    EXPECT_EQ(panneau.tableMotsIgnores()->model()->index(0, 0).data().toString(),
              QStringLiteral("abracadabra (mot inconnu)"));

    // The numbers are sorted rows, not the order of adding: row 1 is the word with a stored
    // bubble, row 2 the one with a title only. Two selected rows have no common alert, so the
    // viewer must be blank, as with no selection.
    const struct {
        const char* nom;
        std::vector<int> lignes;
        const char* attendu; // in the viewer's text; null: an empty alert
    } cas[] = {
        {"bulle gardée", {1}, "Préférez « bien que »."},
        {"titre seul", {2}, "Mot rare"},
        {"deux mots", {0, 2}, nullptr},
        {"aucun", {}, nullptr},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        panneau.selectionne(c.lignes);
        const QString texte = panneau.webViewAlertes()->toPlainText();
        if (c.attendu)
            EXPECT_TRUE(texte.contains(QString::fromUtf8(c.attendu))) << texte.toStdString();
        else
            EXPECT_TRUE(texte.trimmed().isEmpty()) << texte.toStdString();
        // The button follows the selection, not the alert: with rows 0 and 2 the alert is empty
        // but the button stays enabled, since several words can be reactivated at once.
        EXPECT_EQ(panneau.boutonReactiver()->isEnabled(), !c.lignes.empty());
    }
}

// The word and the alert are the user's and the store's: text, never markup nor script.
TEST_F(PanneauMotsIgnores, UnMotTuPiegeSAfficheEnTexte) {
    // The first word and its title reach the pane raw and need escaping once for HTML. The second
    // title is already escaped for XML: reading the bubble turns &lt; into a real angle bracket,
    // which must then be escaped again.
    profil.Ajoute({MotTu("<script>alert(1)</script>&amp", "Titre <b>gras</b> & <img src=\"http://exemple.org/x.png\">"),
                   MotTu("b&b", "Mot inconnu",
                       "<bulle><detection><titre>Mot &lt;script&gt;document.write(1)&lt;/script&gt; &amp; "
                       "co</titre></detection></bulle>")});
    PreferencesMotsIgnores panneau;
    std::unique_ptr<QWidget> vue(panneau.view());
    ASSERT_EQ(MotsDuPanneau(panneau), (std::vector<std::string>{"<script>alert(1)</script>&amp", "b&b"}));

    panneau.selectionne({0});
    QString texte = panneau.webViewAlertes()->toPlainText();
    EXPECT_TRUE(texte.contains(QStringLiteral("Titre <b>gras</b> & <img src=\"http://exemple.org/x.png\">")))
        << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("<script>alert(1)</script>&amp"))) << texte.toStdString();
    // The text checks prove that the characters are displayed, these that no tag is opened in the
    // source. An escaped "&lt;script" does not match "<script".
    EXPECT_FALSE(panneau.htmlAlerte().contains(QStringLiteral("<script")));
    EXPECT_FALSE(panneau.htmlAlerte().contains(QStringLiteral("<img")));

    panneau.selectionne({1});
    texte = panneau.webViewAlertes()->toPlainText();
    EXPECT_TRUE(texte.contains(QStringLiteral("Mot <script>document.write(1)</script> & co"))) << texte.toStdString();
    EXPECT_FALSE(panneau.htmlAlerte().contains(QStringLiteral("<script")));
}

// Asks the permission check first, then the loading function itself, because the rule is of use
// only if loadResource applies it.
TEST_F(PanneauMotsIgnores, LaVisionneuseNeLitQueLeDossierDeLaFeuille) {
    VisionneuseAlerteMotTu visionneuse;
    const QString dossier = VersQString(XMLGenerateurOuvrage::DonneDossierDeBaseInfobulle());
    visionneuse.MetsDossierDeBase(dossier);
    EXPECT_TRUE(visionneuse.EstPermise(QUrl(QStringLiteral("Infobulle.css"))));
    EXPECT_FALSE(visionneuse.EstPermise(QUrl(QStringLiteral("http://exemple.org/x.png"))));
    // Being relative is not enough: this path starts in the allowed folder and climbs out of it.
    EXPECT_FALSE(visionneuse.EstPermise(QUrl(QStringLiteral("../../../../../../etc/passwd"))));
    EXPECT_FALSE(visionneuse.EstPermise(QUrl(QStringLiteral("file:///etc/passwd"))));
    EXPECT_FALSE(visionneuse.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("file:///etc/passwd")))
                     .isValid());
}

// The rows are copies: the profile may replace its list (the corrector silencing a word) while the
// pane shows it. With the profile's pointers, every read below is a use after free.
TEST_F(PanneauMotsIgnores, LesLignesSurviventAuRemplacementDeLaListeDuProfil) {
    // Two different alerts, so that the text shown for row 1 can only be beta's.
    profil.Ajoute({MotTu("alpha"), MotTu("beta", "Répétition")});
    PreferencesMotsIgnores panneau;
    std::unique_ptr<QWidget> vue(panneau.view());
    Profil::Commun()->VideMotsIgnores();
    Profil::Commun()->AjouteMotIgnore(MotTu("gamma"));
    EXPECT_EQ(MotsDuPanneau(panneau), (std::vector<std::string>{"alpha", "beta"}));
    EXPECT_EQ(panneau.tableMotsIgnores()->model()->index(1, 0).data().toString(), QStringLiteral("beta (mot inconnu)"));
    panneau.selectionne({1});
    EXPECT_TRUE(panneau.webViewAlertes()->toPlainText().contains(QStringLiteral("Répétition")));
    // Reactivating alpha hands beta back, from the pane's own copy.
    panneau.selectionne({0});
    panneau.cliqueReactiverMotsTus();
    // Saving replaces the profile's whole list with the pane's rows. Gamma, added behind the
    // pane's back, is therefore gone afterwards and beta alone remains.
    EXPECT_TRUE(panneau.sauvegarderPreferences());
    EXPECT_EQ(MotsDuProfil(), (std::vector<std::string>{"beta"}));
    EXPECT_EQ(Profil::Commun()->DonneCopieMotsIgnores()[0].DonneRegles(), std::set<std::string>{"fr.ortho.mot-inconnu"});
}

TEST(DetecteurMiseEnFenetre, AppelleQuandLaVueEntreDansUneFenetreEtEnSort) {
    QWidget fenetre;
    // On the heap because setParent gives the view to the window. Once detached again it has no
    // owner, hence the delete at the end.
    auto* vue = new QWidget;
    int appels = 0;
    bool dedans = false;
    DetecteurMiseEnFenetre::Surveille(*vue, [&] {
        ++appels;
        dedans = DetecteurMiseEnFenetre::EstDansUneFenetre(*vue);
    });
    vue->setParent(&fenetre);
    EXPECT_EQ(appels, 1);
    EXPECT_TRUE(dedans);
    // Showing the window calls back a second time although the view was already inside it. A
    // callback must therefore bear repeated calls with the same answer.
    fenetre.show();
    EXPECT_EQ(appels, 2);
    vue->setParent(nullptr);
    EXPECT_EQ(appels, 3);
    EXPECT_FALSE(dedans);
    delete vue;
}

// ---- In the preferences window

class FenetreMotsIgnores : public AppliEssai {
protected:
    // The pane is registered and the three words are added before the window is built. The
    // document is opened first, so that a corrector is there to be notified when OK is pressed.
    void SetUp() override {
        CreeAppliDemarree();
        appli->TraiteRequete(NouveauDocument("doc"), 1, 0, 0);
        fabrique.correcteurs.at(0)->phrases = 2;
        EnregistrePanneauMotsIgnores();
        profil.Ajoute({MotTu("aaa"), MotTu("bbb"), MotTu("ccc")});
        fenetre = std::make_unique<FenPreferences>();
    }
    // The window goes first, then the registration. The profile is emptied later still, by the
    // destructor of profil.
    void TearDown() override {
        fenetre.reset();
        RegistrePanneauxMaison::Retire("MotsIgnores");
    }
    bool MontrePanneau(const char* titre) { return MontrePanneauDeTitre(*fenetre, titre); }
    // Also serves to reopen the window, where the same pane must come back with the profile's
    // current words. Events are processed after the tab change so that the pane's view is in place
    // before its visibility is checked. A pane of another type makes the dynamic_cast throw.
    PreferencesMotsIgnores& Ouvre() {
        fenetre->raz();
        fenetre->show();
        EXPECT_TRUE(MontrePanneau("Orthographe"));
        QApplication::processEvents();
        auto& panneaux = *fenetre->panneauxMaison();
        EXPECT_TRUE(panneaux.count("MotsIgnores"));
        auto& panneau = dynamic_cast<PreferencesMotsIgnores&>(*panneaux.at("MotsIgnores"));
        EXPECT_TRUE(panneau.vueNotification() && panneau.vueNotification()->isVisible());
        return panneau;
    }
    // A set of bits: the tests look for 4 with &, as other flags may be raised too.
    int Masque() const { return appli->DonnePrefs()->DonneMasqueChangement(); }

    ProfilVide profil;
    std::unique_ptr<FenPreferences> fenetre;
};

TEST_F(FenetreMotsIgnores, ReactiveEtOKRetireLeMotDuProfilAvecLeDrapeau4) {
    PreferencesMotsIgnores& panneau = Ouvre();
    ASSERT_EQ(MotsDuPanneau(panneau), (std::vector<std::string>{"aaa", "bbb", "ccc"}));
    panneau.selectionne({1});
    panneau.boutonReactiver()->click();
    EXPECT_TRUE(panneau.motsTusOntChangay());
    EXPECT_EQ(MotsDuProfil(), (std::vector<std::string>{"aaa", "bbb", "ccc"}));
    // Emptied just before OK, so that the corrector's entry found below can only come from the
    // validation.
    journal.clear();
    fenetre->boutonOK();
    EXPECT_EQ(fenetre->result(), QDialog::Accepted);
    EXPECT_EQ(MotsDuProfil(), (std::vector<std::string>{"aaa", "ccc"}));
    EXPECT_TRUE(Masque() & 4) << Masque();
    EXPECT_FALSE(panneau.motsTusOntChangay());
    // The open corrector analyses its sentences anew: the engine left the silenced word out of them.
    EXPECT_TRUE(Contient("correcteur1:reglages 256"));
}

// Removing rows 0 and 2 leaves bbb in the pane only. Annuler must drop that change, leave the
// corrector alone and lower the changed flag, or the next OK would save a stale list.
TEST_F(FenetreMotsIgnores, ReactiveEtAnnulerLaisseLeProfilEtLaReouverture) {
    PreferencesMotsIgnores& panneau = Ouvre();
    panneau.selectionne({0, 2});
    panneau.cliqueReactiverMotsTus();
    ASSERT_EQ(MotsDuPanneau(panneau), (std::vector<std::string>{"bbb"}));
    journal.clear();
    fenetre->boutonAnnuler();
    EXPECT_EQ(MotsDuProfil(), (std::vector<std::string>{"aaa", "bbb", "ccc"}));
    EXPECT_FALSE(Contient("correcteur1:reglages 256"));
    EXPECT_FALSE(panneau.motsTusOntChangay());

    // A word silenced while the window was closed is there at the next opening; OK changes nothing.
    Profil::Commun()->AjouteMotIgnore(MotTu("ddd"));
    PreferencesMotsIgnores& rouvert = Ouvre();
    EXPECT_EQ(&rouvert, &panneau);
    EXPECT_EQ(MotsDuPanneau(rouvert), (std::vector<std::string>{"aaa", "bbb", "ccc", "ddd"}));
    fenetre->boutonOK();
    EXPECT_EQ(MotsDuProfil(), (std::vector<std::string>{"aaa", "bbb", "ccc", "ddd"}));
}

// Changing tabs takes the view away and brings it back. That return must not reload the rows from
// the profile, which still holds aaa until OK.
TEST_F(FenetreMotsIgnores, UneReactivationSurvitAuPassageParUnAutrePanneau) {
    PreferencesMotsIgnores& panneau = Ouvre();
    panneau.selectionne({0});
    panneau.cliqueReactiverMotsTus();
    ASSERT_TRUE(MontrePanneau("Grammaire"));
    QApplication::processEvents();
    ASSERT_TRUE(MontrePanneau("Orthographe"));
    QApplication::processEvents();
    ASSERT_TRUE(panneau.vueNotification() && panneau.vueNotification()->isVisible());
    EXPECT_EQ(MotsDuPanneau(panneau), (std::vector<std::string>{"bbb", "ccc"}));
    EXPECT_EQ(panneau.tableMotsIgnores()->model()->rowCount(), 2);
    fenetre->boutonOK();
    EXPECT_EQ(MotsDuProfil(), (std::vector<std::string>{"bbb", "ccc"}));
}

// An empty list is a real result here. It must be handed over and flagged like any other, not
// taken for nothing to save.
TEST_F(FenetreMotsIgnores, ToutReactiverEtOKDonneUneListeVideAuProfil) {
    PreferencesMotsIgnores& panneau = Ouvre();
    panneau.selectionne({0, 1, 2});
    panneau.cliqueReactiverMotsTus();
    EXPECT_EQ(panneau.tableMotsIgnores()->model()->rowCount(), 0);
    fenetre->boutonOK();
    EXPECT_TRUE(MotsDuProfil().empty());
    EXPECT_TRUE(Masque() & 4);
}

TEST_F(FenetreMotsIgnores, LePanneauEstDessineDansSaFenetre) {
    // "<" sorts before the letters, so this word becomes row 0, the one selected below.
    Profil::Commun()->AjouteMotIgnore(MotTu("<script>x</script>", "Mot & titre"));
    PreferencesMotsIgnores& panneau = Ouvre();
    fenetre->resize(900, 640);
    panneau.selectionne({0});
    QApplication::processEvents();
    EXPECT_TRUE(panneau.vueNotification()->isVisible());
    EXPECT_TRUE(fenetre->grab().save(QStringLiteral(QUILLANE_DOSSIER_IMAGES_TESTS "/panneau-mots-ignores.png")));
    fenetre->boutonAnnuler();
}

} // namespace
