// The personal-dictionaries controller over the real engine in a temporary data folder, its window
// and lists recorded: sections, selections, the words listed and the setting string.

#include "dicoperso/CtrlFenetreDicoPerso.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/dicoperso/tests/DossierEssaiDicoPerso.h"
#include "DoublesFenetreDicoPerso.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace essai_ctrl_dico_perso {

using namespace doubles_dico_perso;

UniChaine U(const std::string& s) { return UniChaine::DepuisUTF8(s); }

class CtrlFenetreDicoPersoEssai : public ::testing::Test {
protected:
    void SetUp() override {
        monDossier = PrepareDossierEssaiDicoPerso(DICOPERSO_ESSAIS, "Ctrl.");
        PrefsLingPub::Commun()->MetsPremiereUtilisationDicoPersoFaite(true);
        PrefsLingPub::Commun()->MetsAjoutDicosPersoPermis(true);
    }
    void TearDown() override {
        ctrl.reset();
        PrefsLingPub::Commun()->MetsPremiereUtilisationDicoPersoFaite(false);
    }

    unsigned char CreeDico(const std::string& nom, std::vector<std::string> formes) {
        unsigned char numero = kValeurIdentificateurDicoPersoInvalide;
        UniChaine message;
        EXPECT_TRUE(moteur.AjouteNouveauDicoPerso(UniChemin::DepuisNatif((monDossier / nom).string()), U(nom),
                                                  numero, message))
            << message.EnUTF8();
        for (const std::string& f : formes)
            AjouteMot(numero, f);
        return numero;
    }
    void AjouteMot(unsigned char numero, const std::string& forme) {
        UniChaine message;
        auto mot = moteur.NouveauMot(2, U(forme), numero);
        EXPECT_TRUE(moteur.EnregistreMotModifiable(*mot, message)) << message.EnUTF8();
    }
    CtrlFenetreDicoPerso& Construis() {
        ctrl = std::make_unique<CtrlFenetreDicoPerso>(moteur, &panneau, &mots, &dicos, &fenetre);
        fenetre.ctrl = ctrl.get();
        ctrl->ConstruisListeDicos();
        return *ctrl;
    }

    fs::path monDossier;
    CtrlDicoPerso moteur{false};
    FenetreEssai fenetre;
    PanneauEditionAbs panneau;
    ListeDicosEssai dicos{fenetre};
    ListeMotsEssai mots{fenetre};
    std::unique_ptr<CtrlFenetreDicoPerso> ctrl;
};

TEST_F(CtrlFenetreDicoPersoEssai, SansDictionnaireAucunDicoEtAucunMot) {
    CtrlFenetreDicoPerso& c = Construis();
    ASSERT_EQ(c.DonneSections().at(3).size(), 1u);
    EXPECT_EQ(c.DonneSections().at(3).front(), c.DonneEntreeAucunDico());
    EXPECT_EQ(c.DonneSections().at(3).front()->DonneNom().EnUTF8(), "Aucun dictionnaire");
    EXPECT_TRUE(c.DonneSections().at(2).empty());
    EXPECT_TRUE(c.DonneSelectionDicos().empty());
    EXPECT_EQ(c.SelectionnePremierDico(), kValeurIdentificateurDicoPersoInvalide);
    EXPECT_EQ(mots.Formes(), std::vector<std::string>{"Aucun mot"});
    EXPECT_EQ(c.DonneTitreSection(nullptr).EnUTF8(), "Mes dictionnaires");
    EXPECT_TRUE(fenetre.EstActionActive(kActionCreerDico));
}

TEST_F(CtrlFenetreDicoPersoEssai, LePremierDicoEstSelectionneEtSesMotsListes) {
    const unsigned char a = CreeDico("alpha", {"zorglub", "bidule"});
    const unsigned char b = CreeDico("beta", {"truc"});
    CtrlFenetreDicoPerso& c = Construis();
    ASSERT_EQ(c.DonneSections().at(3).size(), 2u);
    EXPECT_EQ(c.DonneSelectionDicos(), std::vector<int>{a});
    EXPECT_EQ(dicos.selection, std::vector<int>{a});
    auto formes = mots.Formes();
    std::sort(formes.begin(), formes.end());
    EXPECT_EQ(formes, (std::vector<std::string>{"bidule", "zorglub"}));

    // Both selected: no single dictionary, so "Aucun mot"; the same pair in another order keeps the list.
    c.MetsSelectionDicos({b, a}, false);
    EXPECT_EQ(mots.Formes(), std::vector<std::string>{"Aucun mot"});
    const int avant = mots.reconstructions;
    c.MetsSelectionDicos({a, b}, false);
    EXPECT_EQ(mots.reconstructions, avant);
    c.MetsSelectionDicos({b}, false);
    EXPECT_EQ(mots.Formes(), std::vector<std::string>{"truc"});

    // The engine reports a changed word: its row is replaced, the list keeps its length.
    AjouteMot(a, "chose");
    c.ListeMotsAChangay(moteur.DonneListeMotsDicoPerso(b));
    EXPECT_EQ(mots.Formes(), std::vector<std::string>{"truc"});
}

// A dictionary whose files go away is listed absent and shows "Aucun mot"; back, it is loaded
// again under the same key.
TEST_F(CtrlFenetreDicoPersoEssai, UnDicoQuiDisparaitPuisRevientGardeSonIdentifiant) {
    const unsigned char a = CreeDico("voyageur", {"bagage"});
    CtrlFenetreDicoPerso& c = Construis();
    fs::create_directories(monDossier / "ailleurs");
    for (const char* f : {"voyageur.qlf", "voyageur.xml"})
        if (fs::exists(monDossier / f))
            fs::rename(monDossier / f, monDossier / "ailleurs" / f);
    EXPECT_TRUE(c.TrouveEntree(a, true)->EstInaccessible());
    EXPECT_TRUE(c.SelectionInaccessible());
    c.MetsSelectionDicos({a}, true);
    EXPECT_EQ(mots.Formes(), std::vector<std::string>{"Aucun mot"});
    for (const char* f : {"voyageur.qlf", "voyageur.xml"})
        if (fs::exists(monDossier / "ailleurs" / f))
            fs::rename(monDossier / "ailleurs" / f, monDossier / f);
    EXPECT_FALSE(c.TrouveEntree(a, true)->EstInaccessible());
    EXPECT_EQ(c.TrouveEntree(a)->monIdentificateur, a);
    c.MetsSelectionDicos({a}, true);
    EXPECT_EQ(mots.Formes(), std::vector<std::string>{"bagage"});
}

// Dictionaries the setting string names and that cannot be opened are listed absent, keyed
// above every dictionary number, one after the other over the process's life.
TEST_F(CtrlFenetreDicoPersoEssai, LesAbsentsSontClesAuDelaDe10000) {
    UniChaine reglage;
    {
        CtrlDicoPerso autre(false);
        unsigned char numero = 0;
        UniChaine message;
        for (const char* nom : {"un", "deux"})
            ASSERT_TRUE(autre.AjouteNouveauDicoPerso(UniChemin::DepuisNatif((monDossier / nom).string()), U(nom),
                                                     numero, message));
        for (unsigned char n : autre.ListeDicosPersosOuverts()) {
            auto mot = autre.NouveauMot(2, U("mot"), n);
            ASSERT_TRUE(autre.EnregistreMotModifiable(*mot, message));
        }
        reglage = autre.DonneChaineReglage();
    }
    fs::remove_all(monDossier / "un.qlf");
    fs::remove_all(monDossier / "deux.qlf");
    PrefsLingPub::Commun()->MetsDicoPerso(reglage);
    moteur.OuvreDictionnairesPersonnels(true);
    CtrlFenetreDicoPerso& c = Construis();
    const auto& section = c.DonneSections().at(3);
    ASSERT_EQ(section.size(), 2u);
    EXPECT_GE(section[0]->monIdentificateur, 10000);
    EXPECT_EQ(section[1]->monIdentificateur, section[0]->monIdentificateur + 1);
    EXPECT_TRUE(c.EntreeInaccessibleQuelquePart());
    EXPECT_EQ(mots.Formes(), std::vector<std::string>{"Aucun mot"});
    // The absent ones stay in the setting string.
    EXPECT_EQ(PrefsLingPub::Commun()->DonneDicoPerso(), reglage);
}

// The first construction opens (or creates) the default dictionary; the setting string names it
// only once its first word is written.
TEST_F(CtrlFenetreDicoPersoEssai, PremiereUtilisationCreeLeDicoParDefaut) {
    PrefsLingPub::Commun()->MetsPremiereUtilisationDicoPersoFaite(false);
    CtrlFenetreDicoPerso& c = Construis();
    ASSERT_EQ(moteur.ListeDicosPersosOuverts().size(), 1u);
    const unsigned char numero = moteur.ListeDicosPersosOuverts().front();
    EXPECT_EQ(c.DonneSelectionDicos(), std::vector<int>{numero});
    EXPECT_TRUE(PrefsLingPub::Commun()->DonneDicoPerso().EstVide());

    AjouteMot(numero, "zorglub");
    c.SauvegardeReglageDicoPerso();
    EXPECT_FALSE(PrefsLingPub::Commun()->DonneDicoPerso().EstVide());
    EXPECT_EQ(PrefsLingPub::Commun()->DonneDicoPerso(), moteur.DonneChaineReglage());

    // Not the first use any more: the list is not forced open for one dictionary.
    EXPECT_FALSE(c.DoitAfficherListeDicos());
    EXPECT_TRUE(PrefsLingPub::Commun()->EstPremiereUtilisationDicoPersoFaite());
}

TEST_F(CtrlFenetreDicoPersoEssai, DoitAfficherListeDicosALaPremiereUtilisation) {
    CreeDico("alpha", {"a"});
    CreeDico("beta", {"b"});
    CtrlFenetreDicoPerso& c = Construis();
    PrefsLingPub::Commun()->MetsPremiereUtilisationDicoPersoFaite(false);
    EXPECT_TRUE(c.DoitAfficherListeDicos());
    EXPECT_TRUE(PrefsLingPub::Commun()->EstPremiereUtilisationDicoPersoFaite());
    EXPECT_FALSE(c.DoitAfficherListeDicos());
}

} // namespace essai_ctrl_dico_perso

namespace essai_ctrl_dico_perso {

// The engine's messages quote the user's form: markup in it is shown as typed, not interpreted.
TEST(TexteMessagesDicoPerso, ChaqueMessageEnGrasSurSonExplicationEtEchappe) {
    const auto info = [](const char* m, const char* e) {
        return DAlerteInfo(DAlerteInfo::kTypeDialogueAvertissement, U(m), U(e));
    };
    const struct {
        std::vector<DAlerteInfo> messages;
        const char* texte;
    } cas[] = {
        {{}, ""},
        {{info("Forme invalide", "Pourquoi")}, "<b>Forme invalide</b><br/>Pourquoi"},
        {{info("Un", "a"), info("Deux", "b")}, "<b>Un</b><br/>a<br/><br/><b>Deux</b><br/>b"},
        {{info("Le mot <i>x</i> & co", "«<b>y</b>» > z")},
         "<b>Le mot &lt;i&gt;x&lt;/i&gt; &amp; co</b><br/>«&lt;b&gt;y&lt;/b&gt;» &gt; z"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(CtrlFenetreDicoPerso::DonneTexteMessages(c.messages).EnUTF8(), c.texte);
}

} // namespace essai_ctrl_dico_perso
