// Jonctel's command lines against a made-up machine with three LibreOffice installations (Debian's and
// two upstream ones) whose unopkg is the made-up one that records its argument vectors: which
// installations each command line acts on, its exit status, what it writes and where. Then the real
// binary in a temporary HOME.

#include "InstallationFactice.h"
#include "IACLIntegrateur.h"

#include "fondrel/Processus.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace {

const std::string kDebian = "libreoffice-writer";
const std::string k76 = "libreoffice7.6-writer";
const std::string k242 = "libreoffice24.2-writer";

class JonctelEssai : public InstallationFactice {
protected:
    void SetUp() override {
        InstallationFactice::SetUp();
        CreeDebian("4:7.4.7-1");
        CreeInstallation(racine / "opt/libreoffice7.6", "BuildVersion=7.6.4.1");
        CreeInstallation(racine / "opt/libreoffice24.2", "ProductVersion=24.2.0");
    }
    int Lance(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "/chemin/de/Jonctel");
        sortie.str({});
        erreurs.str({});
        return ExecuteJonctel(arguments, sortie, erreurs, environnement);
    }
    // The installations the pass acted on, by their Writer's identifier: those unopkg ran in more than
    // once (the report lists each installation once), and every command that ran there but the listings.
    // The installations share the user's profile, as LibreOffice's do.
    std::set<std::string> Actees(std::set<std::string>* commandes = nullptr) const {
        std::map<std::string, int> appels;
        for (const std::vector<std::string>& argv : Appels()) {
            if (argv.size() < 2)
                continue;
            const std::string dossier = fs::path(argv[0]).parent_path().parent_path().filename().string();
            const std::string id = dossier == "libreoffice" ? kDebian : dossier + "-writer";
            ++appels[id];
            if (commandes && argv[1] != "list")
                commandes->insert(argv[1]);
        }
        std::set<std::string> actees;
        for (const auto& [id, nombre] : appels)
            if (nombre > 1)
                actees.insert(id);
        return actees;
    }
    // The usage fixture for that path.
    static std::vector<std::string> UsageAttendu(const std::string& chemin) {
        std::ifstream entree(USAGE_ATTENDU);
        std::vector<std::string> lignes;
        std::string ligne;
        while (std::getline(entree, ligne)) {
            if (const auto ou = ligne.find("@CHEMIN@"); ou != std::string::npos)
                ligne.replace(ou, 8, chemin);
            lignes.push_back(ligne);
        }
        return lignes;
    }
    static std::vector<std::string> Lignes(const std::string& texte) {
        std::vector<std::string> lignes;
        std::istringstream entree(texte);
        std::string ligne;
        while (std::getline(entree, ligne))
            lignes.push_back(ligne);
        return lignes;
    }

    std::ostringstream sortie;
    std::ostringstream erreurs;
};

struct CasCommande {
    const char* nom;
    std::vector<std::string> arguments;
    int statut;
    std::set<std::string> actees;
    std::set<std::string> commandes;
};

class JonctelCommandes : public JonctelEssai, public ::testing::WithParamInterface<CasCommande> {};

TEST_P(JonctelCommandes, AgitSurLesTexteursChoisis) {
    // Every installation holds the connector first, so that a removal has something to remove.
    if (GetParam().commandes.count("remove")) {
        ASSERT_EQ(Lance({"-action", "installer"}), kJonctelPasse) << erreurs.str();
    }
    fs::remove(Journal());

    EXPECT_EQ(Lance(GetParam().arguments), GetParam().statut) << erreurs.str();
    std::set<std::string> commandes;
    EXPECT_EQ(Actees(&commandes), GetParam().actees);
    EXPECT_EQ(commandes, GetParam().commandes);
}

INSTANTIATE_TEST_SUITE_P(
    Jonctel, JonctelCommandes,
    ::testing::Values(
        CasCommande{"InstallerSansTexteursPartout", {"-action", "installer"}, kJonctelPasse, {kDebian, k76, k242}, {"add"}},
        CasCommande{"TousCommeSansTexteurs", {"-action", "installer", "-texteurs", "tous"}, kJonctelPasse,
                    {kDebian, k76, k242}, {"add"}},
        CasCommande{"DesinstallerDeuxSeulement", {"-texteurs", kDebian + "," + k242, "-action", "desinstaller"},
                    kJonctelPasse, {kDebian, k242}, {"remove"}},
        // Exact comparison: neither a prefix nor another case names an application.
        CasCommande{"IdentifiantsComparesExactement", {"-action", "installer", "-texteurs", "libreoffice,LIBREOFFICE-WRITER"},
                    kJonctelPasse, {}, {}},
        CasCommande{"ActionInconnueNeChangeRien", {"-action", "supprimer", "-texteurs", "tous"}, kJonctelPasse, {}, {}},
        CasCommande{"SansActionRien", {"-texteurs", kDebian}, kJonctelPasse, {}, {}}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(JonctelEssai, AideDonneLUsageEtLesIntegrationsSansRienFaire) {
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"-texteurs", "aide"}, {"-texteurs", "help"}, {"-action", "installer", "-texteurs", "aide"}}) {
        EXPECT_EQ(Lance(arguments), kJonctelUsage);
        EXPECT_EQ(Lignes(sortie.str()), UsageAttendu("/chemin/de/Jonctel")) << arguments.back();
        EXPECT_TRUE(erreurs.str().empty()) << erreurs.str();
    }
    EXPECT_TRUE(Appels().empty()) << "nothing searched nor installed";
}

TEST_F(JonctelEssai, LesOptionsSontJournalisees) {
    Lance({"-action", "desinstaller", "-texteurs", "aide"});
    std::ifstream entree(journal->fichier());
    const std::string texte((std::istreambuf_iterator<char>(entree)), {});
    EXPECT_NE(texte.find("Brindel : -action   : desinstaller\n"), std::string::npos) << texte;
    EXPECT_NE(texte.find("Brindel : -texteurs : aide\n"), std::string::npos) << texte;
}

TEST_F(JonctelEssai, LeRapportVoitLaRechercheQuiTourne) {
    EXPECT_EQ(Lance({"-action", "installer", "-texteurs", k76}), kJonctelPasse);
    // The three lacked the connector when the search ran.
    EXPECT_EQ(Lignes(sortie.str()), (std::vector<std::string>{"Application : LibreOffice Writer 7.4.7",
                                                              "Application : LibreOffice Writer 24.2.0",
                                                              "Application : LibreOffice Writer 7.6.4.1"}))
        << sortie.str();
    EXPECT_EQ(Lance({"-action", "installer", "-texteurs", kDebian}), kJonctelPasse);
    EXPECT_TRUE(sortie.str().empty()) << "the user's profile holds an up-to-date connector: " << sortie.str();
}

TEST_F(JonctelEssai, CeQuiNAboutitPasVaSurLaSortieDErreur) {
    EXPECT_EQ(Lance({"-action", "effacer"}), kJonctelPasse);
    EXPECT_NE(erreurs.str().find("Action inconnue : « effacer »"), std::string::npos) << erreurs.str();

    EXPECT_EQ(Lance({"-action", "installer", "-texteurs", "inconnu-writer," + k76}), kJonctelPasse);
    EXPECT_EQ(Lignes(erreurs.str()), std::vector<std::string>{"Aucun texteur « inconnu-writer » n'a été trouvé."});
    EXPECT_EQ(Actees(), std::set<std::string>{k76});

    ::setenv("FAUX_UNOPKG_MODE", "echec", 1);
    EXPECT_EQ(Lance({"-action", "installer", "-texteurs", kDebian}), kJonctelEchec);
    EXPECT_NE(erreurs.str().find("Échec de l'installation du connecteur dans LibreOffice Writer 7.4.7 : "),
              std::string::npos)
        << erreurs.str();
    EXPECT_NE(erreurs.str().find("Le profil est verrouillé"), std::string::npos) << erreurs.str();
}

TEST_F(JonctelEssai, CommeRootRienNeSInstalle) {
    environnement.droits = std::make_shared<DroitsEssai>(true);
    EXPECT_EQ(Lance({"-action", "installer"}), kJonctelEchec);
    EXPECT_NE(erreurs.str().find("sans les droits d'administrateur"), std::string::npos) << erreurs.str();
    EXPECT_TRUE(Actees().empty()) << "nothing installed";
}

TEST_F(JonctelEssai, UnElementListeAgitParSonPremierMembre) {
    IACLIntegrateur integrateur(environnement);
    const std::shared_ptr<IAIntegration> integration = integrateur.integrations().front().front();
    const auto applications = integration->chercheApplications();
    ASSERT_EQ(applications.size(), 3u);
    IARechercheApplications recherche;
    integrateur.rechercheApplications_aTrouvayApplicationsPourIntegrations(
        recherche, {{IAResultatRecherche(integration, {applications[0]}), IAResultatRecherche(integration, {applications[1]})},
                    {IAResultatRecherche(integration, {applications[2]})}});
    EXPECT_EQ(integrateur.metsChoixClient("tous", {}, true, false), 2);
    EXPECT_FALSE(applications[1]->utilisateurVeutIntegrer());
    EXPECT_TRUE(integrateur.effectueIntegrationDansListes(erreurs));
    EXPECT_EQ(Actees(), (std::set<std::string>{kDebian, k76}));
}

// A program run in a process of its own, with what it wrote and its status.
struct Resultat {
    int statut;
    std::string sortie, erreurs;
};
Resultat Execute(std::vector<std::string> arguments) {
    Resultat r;
    r.statut = sdd::LanceProcessus(arguments, &r.sortie, &r.erreurs, std::chrono::seconds(60));
    return r;
}

TEST_F(JonctelEssai, LeVraiProgramme) {
    const auto aide = Execute({CHEMIN_JONCTEL, "-texteurs", "aide"});
    EXPECT_EQ(aide.statut, 0);
    EXPECT_EQ(Lignes(aide.sortie), UsageAttendu(CHEMIN_JONCTEL));
    // In a process of its own, the machine's folders under an empty root: no office found.
    const fs::path vide = racine / "vide";
    fs::create_directories(vide);
    const auto passe = Execute({CHEMIN_JONCTEL_ESSAI, "--racine-machine", vide.string(), "-action", "installer"});
    EXPECT_EQ(passe.statut, 1) << passe.erreurs;
    EXPECT_TRUE(passe.sortie.empty()) << passe.sortie;
    EXPECT_FALSE(fs::exists(racine / "home/config/libreoffice")) << "nothing written";
}

TEST_F(JonctelEssai, LEnvironnementNeDitPasOuChercher) {
    // The made-up machine named by the variable that once steered the search: its upstream LibreOffice,
    // whose unopkg records its calls, is not found by the installed program.
    Mets("BRINDEL_RACINE", racine.string());
    const auto passe = Execute({CHEMIN_JONCTEL, "-action", "installer", "-texteurs", k242});
    ::unsetenv("BRINDEL_RACINE");
    EXPECT_NE(passe.erreurs.find("Aucun texteur « " + k242 + " » n'a été trouvé."), std::string::npos)
        << passe.erreurs;
    EXPECT_TRUE(Appels().empty()) << "the made-up unopkg never ran";
}

} // namespace
