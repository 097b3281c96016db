// The privileged helper, run directly (not through pkexec) with --fichier into a temporary folder.

#include "application/ProcessusAvecEntree.h"

#include "EnvironnementEssai.h"
#include "fondrel/Valeur.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

using sdd::Valeur;

namespace {

std::string UtilisateurCourant() {
    const passwd* compte = ::getpwuid(::geteuid());
    return compte ? compte->pw_name : "root";
}

class AuxiliaireReglages : public ::testing::Test {
protected:
    struct Resultat {
        int statut;
        std::string sortie, erreurs;
    };

    Resultat Lance(const std::string& entree, std::vector<std::string> arguments,
                   const std::vector<std::string>* environnement = nullptr) {
        std::vector<std::string> argv = {QUILLANE_AUXILIAIRE_REGLAGES_CONSTRUIT};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        Resultat r;
        r.statut = LanceProcessusAvecEntree(argv, entree, &r.sortie, &r.erreurs, environnement);
        return r;
    }
    Resultat Ecris(const std::string& entree, const std::string& utilisateur = UtilisateurCourant()) {
        return Lance(entree, {"--fichier", Fichier().string(), utilisateur});
    }
    std::filesystem::path Fichier() const { return monDossier.Chemin() / "Quillane.secure.json"; }
    Valeur Contenu() const { return Valeur::DepuisJSON(essai::LisFichier(Fichier())); }

    essai::DossierTemporaire monDossier;
};

TEST_F(AuxiliaireReglages, EcritLEntreeDeLUtilisateur) {
    const std::string utilisateur = UtilisateurCourant();
    essai::EcrisFichier(Fichier(), R"({"quelquun": {"wikipediaFiltrerContenuAdulte": true}})");
    const std::string entree =
        R"({"wikipediaFiltrerContenuAdulte": false, "dictionnairesFiltrerContenuAdulte": 2,
        "wikipediaAccesPermis": true, "complementsRecherche": {"accesRechercheWeb": true,
        "wikipediaAccesPermis": false, "moteurGDT": true, "moteurTermium": false, "moteurRecherche": 3,
        "moteurCartes": 0, "complementsUtilisateur": ["Recherche « é »", ""]}})";
    const Resultat r = Ecris(entree);
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    Valeur attendu = Valeur::DepuisJSON(R"({"quelquun": {"wikipediaFiltrerContenuAdulte": true}})");
    attendu[UniChaine::DepuisUTF8(utilisateur)] = Valeur::DepuisJSON(entree);
    EXPECT_EQ(Contenu(), attendu);
    struct stat etat {};
    ASSERT_EQ(::stat(Fichier().c_str(), &etat), 0);
    EXPECT_EQ(etat.st_mode & 07777, 0644u);
    EXPECT_EQ(etat.st_uid, ::geteuid());
    // No temporary left behind.
    EXPECT_TRUE(essai::FichiersCommencantPar(monDossier.Chemin(), ".Quillane").empty());

    // A second write replaces the user's entry whole.
    ASSERT_EQ(Ecris(R"({"complementsRecherche": {}})").statut, 0);
    EXPECT_EQ(*Contenu().Cherche(UniChaine::DepuisUTF8(utilisateur)),
              Valeur::DepuisJSON(R"({"complementsRecherche": {}})"));
    EXPECT_NE(Contenu().Cherche(UniChaine("quelquun")), nullptr);
}

TEST_F(AuxiliaireReglages, RefuseCeQuiNEstPasAttendu) {
    const std::string longue(1025, 'x');
    std::string beaucoup = "[";
    for (int i = 0; i < 65; ++i)
        beaucoup += std::string(i ? "," : "") + "\"c\"";
    beaucoup += "]";
    const struct {
        const char* nom;
        std::string entree;
        int statut;
        const char* message;
    } cas[] = {
        {"cle inconnue", R"({"porteDerobee": true})", 4, "clé inconnue : « porteDerobee »"},
        {"cle inconnue imbriquee", R"({"complementsRecherche": {"moteurBing": 1}})", 4,
         "complementsRecherche.moteurBing"},
        {"booleen en entier", R"({"wikipediaFiltrerContenuAdulte": 1})", 4, "booléen"},
        {"entier en texte", R"({"dictionnairesFiltrerContenuAdulte": "2"})", 4, "entier"},
        {"entier en reel", R"({"complementsRecherche": {"moteurRecherche": 1.5}})", 4, "entier"},
        {"entier entier reel", R"({"complementsRecherche": {"moteurCartes": 1.0}})", 4, "entier"},
        {"entier negatif", R"({"dictionnairesFiltrerContenuAdulte": -1})", 4, "entier"},
        {"entier trop grand", R"({"dictionnairesFiltrerContenuAdulte": 70000})", 4, "entier"},
        {"complements pas dictionnaire", R"({"complementsRecherche": [1]})", 4, "dictionnaire"},
        {"liste pas liste", R"({"complementsRecherche": {"complementsUtilisateur": "a"}})", 4, "liste"},
        {"element pas texte", R"({"complementsRecherche": {"complementsUtilisateur": ["a", 2]}})", 4,
         "complementsUtilisateur[1]"},
        {"texte trop long", R"({"complementsRecherche": {"complementsUtilisateur": [")" + longue + R"("]}})",
         4, "octets"},
        {"trop d elements", R"({"complementsRecherche": {"complementsUtilisateur": )" + beaucoup + "}}", 4,
         "éléments"},
        {"caractere de controle", R"({"complementsRecherche": {"complementsUtilisateur": ["a\u0001"]}})", 4,
         "contrôle"},
        {"utf8 invalide", "{\"complementsRecherche\": {\"complementsUtilisateur\": [\"a\xC3\"]}}", 4,
         "UTF-8"},
        {"pas un dictionnaire", "[1, 2]", 4, "dictionnaire"},
        {"json malforme", "{\"wikipediaFiltrerContenuAdulte\": tru", 4, "JSON"},
        {"donnees en trop", R"({} {})", 4, "JSON"},
        {"cle en double", R"({"wikipediaAccesPermis": true, "wikipediaAccesPermis": false})", 4, "JSON"},
        {"commentaire", "{} // rien", 4, "JSON"},
        {"vide", "", 4, "JSON"},
        {"trop volumineux", "{\"wikipediaAccesPermis\": true" + std::string(70 * 1024, ' ') + "}", 4,
         "volumineuse"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const Resultat r = Ecris(c.entree);
        EXPECT_EQ(r.statut, c.statut);
        EXPECT_NE(r.erreurs.find(c.message), std::string::npos) << r.erreurs;
        EXPECT_FALSE(std::filesystem::exists(Fichier()));
    }
}

TEST_F(AuxiliaireReglages, RefuseLesUtilisateursEtArgumentsDouteux) {
    const struct {
        const char* nom;
        std::vector<std::string> arguments;
        int statut;
        const char* message;
    } cas[] = {
        {"utilisateur inconnu",
         {"--fichier", "F", "quillane-utilisateur-inexistant"},
         3,
         "utilisateur inconnu"},
        {"nom invalide", {"--fichier", "F", "../root"}, 3, "invalide"},
        {"nom trop long", {"--fichier", "F", std::string(40, 'a')}, 3, "invalide"},
        {"sans utilisateur", {"--fichier", "F"}, 2, "usage"},
        {"deux utilisateurs", {"--fichier", "F", "root", "root"}, 2, "un seul"},
        {"option inconnue", {"--force", "root"}, 2, "option inconnue"},
        {"fichier sans chemin", {"root", "--fichier"}, 2, "--fichier"},
        {"fichier deux fois", {"--fichier", "F", "--fichier", "F", "root"}, 2, "--fichier"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<std::string> arguments = c.arguments;
        for (std::string& a : arguments)
            if (a == "F")
                a = Fichier().string();
        const Resultat r = Lance(R"({"wikipediaAccesPermis": true})", arguments);
        EXPECT_EQ(r.statut, c.statut);
        EXPECT_NE(r.erreurs.find(c.message), std::string::npos) << r.erreurs;
        EXPECT_FALSE(std::filesystem::exists(Fichier()));
    }
}

// Under pkexec only the system's file can be written, and only for the user who asked.
TEST_F(AuxiliaireReglages, SousPkexec) {
    std::vector<std::string> environnement;
    for (char** v = environ; *v; ++v)
        environnement.emplace_back(*v);
    environnement.push_back("PKEXEC_UID=" + std::to_string(::geteuid()));
    Resultat r = Lance("{}", {"--fichier", Fichier().string(), UtilisateurCourant()}, &environnement);
    EXPECT_EQ(r.statut, 6);
    EXPECT_NE(r.erreurs.find("--fichier"), std::string::npos) << r.erreurs;
    EXPECT_FALSE(std::filesystem::exists(Fichier()));

    environnement.back() = "PKEXEC_UID=" + std::to_string(::geteuid() + 4242);
    r = Lance("{}", {UtilisateurCourant()}, &environnement);
    EXPECT_EQ(r.statut, 3);
    EXPECT_NE(r.erreurs.find("n’est pas l’utilisateur"), std::string::npos) << r.erreurs;
}

TEST_F(AuxiliaireReglages, UnFichierEndommageEstMisDeCote) {
    essai::EcrisFichier(Fichier(), "{ endommagé");
    const Resultat r = Ecris(R"({"wikipediaAccesPermis": false})");
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_NE(r.erreurs.find("endommagé"), std::string::npos);
    const auto misDeCote =
        essai::FichiersCommencantPar(monDossier.Chemin(), "Quillane.secure.json.endommage-");
    ASSERT_EQ(misDeCote.size(), 1u);
    EXPECT_EQ(essai::LisFichier(misDeCote[0]), "{ endommagé");
    EXPECT_EQ(Contenu().Taille(), 1u);
}

TEST_F(AuxiliaireReglages, UnLienSymboliqueEstRefuse) {
    const std::filesystem::path cible = monDossier.Chemin() / "ailleurs.json";
    essai::EcrisFichier(cible, "{}");
    std::filesystem::create_symlink(cible, Fichier());
    const Resultat r = Ecris("{}");
    EXPECT_EQ(r.statut, 6);
    EXPECT_EQ(essai::LisFichier(cible), "{}");
}

// ---- The process runner itself

TEST(ProcessusAvecEntree, DonneLEntreeEtCaptureLesSorties) {
    std::string sortie, erreurs;
    EXPECT_EQ(LanceProcessusAvecEntree({"cat"}, "bonjour\n", &sortie, &erreurs), 0);
    EXPECT_EQ(sortie, "bonjour\n");
    EXPECT_EQ(LanceProcessusAvecEntree({"sh", "-c", "echo erreur >&2; exit 3"}, "", &sortie, &erreurs), 3);
    EXPECT_EQ(erreurs, "erreur\n");
    // Larger than a pipe's buffer, both ways at once.
    const std::string grand(1 << 20, 'q');
    EXPECT_EQ(LanceProcessusAvecEntree({"cat"}, grand, &sortie, nullptr), 0);
    EXPECT_EQ(sortie, grand);
}

TEST(ProcessusAvecEntree, UnProgrammeQuiNeLitPasNeFaitPasTomber) {
    const std::string grand(4 << 20, 'q');
    EXPECT_EQ(LanceProcessusAvecEntree({"true"}, grand), 0);
    EXPECT_EQ(LanceProcessusAvecEntree({"/nonexistent/programme"}, "x"), -ENOENT);
    EXPECT_EQ(LanceProcessusAvecEntree({"sh", "-c", "kill -TERM $$"}, ""), 128 + SIGTERM);
    EXPECT_EQ(LanceProcessusAvecEntree({}, ""), -EINVAL);
}

} // namespace
