// The corrector without window: a text is analysed whole and the run's statistics are written.

#include "application/tests/FixtureAppli.h"
#include "correcteur/controle/CorrectionSansFenetre.h"
#include "fondation/TravailleurAfficheur.h"
#include "fondrel/Horloge.h"
#include "fondrel/ReglagesAllocateur.h"
#include "fondrel/UniChaine.h"
#include "lexivor/Analyseur.h"
#include "lexivor/CacheMots.h"
#include "lexivor/Lexivor.h"
#include "MoteurEssai.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;
using lexivor::essai::MoteurEssai;
using lexivor::essai::ScriptAnalyses;

namespace {

std::string Lis(const fs::path& chemin) {
    std::ifstream f(chemin);
    std::stringstream contenu;
    contenu << f.rdbuf();
    return contenu.str();
}

class SansFenetre : public ::testing::Test {
protected:
    void SetUp() override {
        monDossier = fs::temp_directory_path() / ("quillane-sans-fenetre-" + std::to_string(::getpid()));
        fs::remove_all(monDossier);
        fs::create_directories(monDossier);
    }
    void TearDown() override {
        maFabrique.Retablis();
        fs::remove_all(monDossier);
    }
    void Scripte(const char* script) {
        maFabrique.Scripte(script);
    }
    // Nothing but the statistics file (when written) is left in the folder.
    std::vector<std::string> Fichiers() const {
        std::vector<std::string> noms;
        for (const auto& e : fs::directory_iterator(monDossier))
            noms.push_back(e.path().filename().string());
        return noms;
    }

    fs::path monDossier;
    lexivor::essai::FabriqueEssai maFabrique;
};

// A French text of three paragraphs and eight sentences, with a few mistakes.
const char kTexteFrancais[] =
    "Le petit village dormait encore quand le boulanger alluma son four. Les rues étaient vides. "
    "Un chat traversa la place sans se pressé.\n"
    "Vers sept heures, les premiers clients arrivèrent. Ils achetèrent du pain et des croissants. "
    "La boulangère leur souriait toujour.\n"
    "À midi, la boutique ferma ses portes. Le boulanger rentra chez lui pour se reposer.";

class SansFenetreMoteurReel : public SansFenetre {
protected:
    void SetUp() override {
        if (!fs::exists("/usr/share/hunspell/fr_FR.aff"))
            GTEST_SKIP() << "dictionnaire français du système absent";
        SansFenetre::SetUp();
        lexivor::MetsDossiersDonnees({});
        TableErreursChargement erreurs;
        ASSERT_EQ(lexivor::InitLib(kMasqueLangues, true, erreurs), 0);
        monCharge = true;
    }
    void TearDown() override {
        SansFenetre::TearDown();
        if (monCharge)
            lexivor::FinaliseLib();
    }
    bool monCharge = false;
};

TEST_F(SansFenetreMoteurReel, UnTexteFrancaisEstAnalyseEtSesStatistiquesEcrites) {
    const fs::path sortie = monDossier / "stats.xml";
    std::string erreur;
    ASSERT_TRUE(CorrigeTexteSansFenetre(UniChaine::DepuisUTF8(kTexteFrancais), sortie.string(), &erreur))
        << erreur;
    EXPECT_TRUE(std::regex_match(Lis(sortie),
                                 std::regex("<stats>\n\t<phrases>8</phrases>\n\t<temps>[0-9.e+-]+</temps>\n"
                                            "\t<memoire>[0-9.e+]+</memoire>\n</stats>\n")))
        << Lis(sortie);
    EXPECT_EQ(Fichiers(), std::vector<std::string>{"stats.xml"});
}

// A process that ends once the report is out (the headless run) leaves its analyses to the system: the
// report is the same, and the engine still finalises (at the fixture's end) with the records left behind.
TEST_F(SansFenetreMoteurReel, UneFinSansLiberationRendLeMemeRapport) {
    std::string erreur;
    ASSERT_TRUE(CorrigeTexteSansFenetre(UniChaine::DepuisUTF8(kTexteFrancais), (monDossier / "libere.xml").string(),
                                        &erreur))
        << erreur;
    sdd::MetsFinSansLiberation();
    const bool laisse = CorrigeTexteSansFenetre(UniChaine::DepuisUTF8(kTexteFrancais),
                                                (monDossier / "laisse.xml").string(), &erreur);
    sdd::MetsFinSansLiberation(false);
    ASSERT_TRUE(laisse) << erreur;
    const std::regex temps("<temps>[^<]*</temps>|<memoire>[^<]*</memoire>");
    EXPECT_EQ(std::regex_replace(Lis(monDossier / "laisse.xml"), temps, ""),
              std::regex_replace(Lis(monDossier / "libere.xml"), temps, ""));
}

// Without a window no row nor bubble shows a proposal: none is made for the text's unknown words.
TEST_F(SansFenetreMoteurReel, AucunePropositionNEstFaitePourUnMotQuePersonneNeVoit) {
    const fs::path sortie = monDossier / "stats.xml";
    std::string erreur;
    ASSERT_TRUE(CorrigeTexteSansFenetre(UniChaine::DepuisUTF8("Le boulanger vendait des brioshettes tièdes. "
                                                              "Les clients les aimaient beaucoup."),
                                        sortie.string(), &erreur))
        << erreur;
    const std::shared_ptr<lexivor::CacheMots> cache =
        lexivor::ContexteAnalyse::PourLanguesChargees().caches[kFrancais];
    ASSERT_NE(cache, nullptr);
    const auto entree = cache->Cherche(u"brioshettes");
    ASSERT_NE(entree, nullptr);
    ASSERT_FALSE(entree->correct); // met and refused by the analysis
    EXPECT_FALSE(cache->EstDemandee(u"brioshettes"));
}

// Asked to stop (a signal came), the run stops between two steps of the analysis: no statistics,
// the reason says so.
TEST_F(SansFenetreMoteurReel, UneInterruptionArreteLAnalyseSansRienEcrire) {
    const fs::path sortie = monDossier / "stats.xml";
    int questions = 0;
    std::string erreur;
    EXPECT_FALSE(CorrigeTexteSansFenetre(UniChaine::DepuisUTF8(kTexteFrancais), sortie.string(), &erreur,
                                         [&questions] { return ++questions > 0; }));
    EXPECT_EQ(erreur, "l’analyse a été interrompue");
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(Fichiers().empty());
}

TEST_F(SansFenetre, LesEchecsSontDitsEtNeLaissentAucunFichier) {
    Scripte("langue | fr\n");
    struct Cas {
        const char* nom;
        const char* texte;
        std::string sortie; // relative to the folder
    };
    const Cas cas[] = {
        {"texte vide", "", "stats.xml"},
        {"blancs seuls", " \n\t \n", "stats.xml"},
        {"dossier de sortie absent", "Un chat dort.", "absent/stats.xml"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::string erreur;
        EXPECT_FALSE(CorrigeTexteSansFenetre(UniChaine::DepuisUTF8(c.texte), (monDossier / c.sortie).string(),
                                             &erreur));
        EXPECT_FALSE(erreur.empty());
        EXPECT_TRUE(Fichiers().empty());
    }
    // Without a place for the reason.
    EXPECT_FALSE(CorrigeTexteSansFenetre(UniChaine(), (monDossier / "stats.xml").string(), nullptr));
}

TEST_F(SansFenetre, SousLApplicationEnTestDePerformanceLeRetourEstAuDemandeur) {
    Scripte("langue | fr\n");
    FixtureAppli application;
    Appli& appli = application.CreeAppli();
    TravailleurAfficheur::Cree();
    appli.MetsTestPerformance(UniChaine::DepuisUTF8((monDossier / "autre.xml").string()),
                              DonneTempsAbsolu(1000));
    const fs::path sortie = monDossier / "stats.xml";
    std::string erreur;
    ASSERT_TRUE(CorrigeTexteSansFenetre(UniChaine::DepuisUTF8("Un chat dort. Il pleut.\nOui."),
                                        sortie.string(), &erreur))
        << erreur;
    EXPECT_NE(Lis(sortie).find("<phrases>3</phrases>"), std::string::npos);
    EXPECT_FALSE(appli.EstEnFin()) << "la suite revient au demandeur, pas à l'application";
    // The engine's wake-ups went to the application's refresh, which has no corrector: nothing ran.
    sdd::DonneBouclePrincipaleParDefaut().TraiteEvenements();
    TravailleurAfficheur::Detruis();
}

} // namespace
