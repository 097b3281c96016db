// The privileged helper, run directly (not through pkexec) with --fichier into a temporary folder.

#include "application/ProcessusAvecEntree.h"

#include "EnvironnementEssai.h"
#include "fondrel/Valeur.h"
#include "UtilisateurEssai.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <set>

// Runs the settings helper as a child process and judges it by its exit status, its error text and
// the files it leaves behind. In most tests the JSON goes through Ecris to Lance and on to
// LanceProcessusAvecEntree, and Contenu then reads the settings file back. The test of
// simultaneous runs spawns its children itself, because they must all be alive before any of them
// gets input. The last two tests drive LanceProcessusAvecEntree with ordinary system commands.
extern char** environ;

using sdd::Valeur;

namespace {

// Up to `nombre` accounts of this system whose names the helper accepts.
std::vector<std::string> Comptes(std::size_t nombre) {
    // The set drops names that several account sources may both list.
    std::set<std::string> noms;
    ::setpwent();
    while (const passwd* compte = ::getpwent()) {
        // getpwent may reuse its storage on the next call, so the name is copied at once.
        const std::string nom = compte->pw_name;
        // A leading '-' would read as an option on the command line. Once enough names are held
        // the walk goes on to the end but inserts nothing. The result can be shorter than asked:
        // 12 matching accounts for a request of 20 give 12, so the caller checks the size.
        if (noms.size() < nombre && !nom.empty() && nom.size() <= 32 && nom[0] != '-' &&
            nom.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.") ==
                std::string::npos)
            noms.insert(nom);
    }
    ::endpwent();
    return {noms.begin(), noms.end()};
}

// Balanced arrays, so that depth is the only thing wrong with them: 3 gives "[[[]]]".
std::string Imbrique(int niveaux) {
    return std::string(niveaux, '[') + std::string(niveaux, ']');
}

// GoogleTest builds a new fixture for each test, so tests do not share the folder. Cases looped
// over inside one test do share it, and must clear it themselves when an earlier case leaves
// files.
class AuxiliaireReglages : public ::testing::Test {
protected:
    // The status is the runner's return value: the exit code, 128 plus the signal number for a
    // killed child, or a negative errno value when the program could not be started.
    struct Resultat {
        int statut;
        std::string sortie, erreurs;
    };

    // Only the helper's path is put before the arguments. No --fichier is added, so the tests of
    // the command line control every option themselves.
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
    // Only builds the path. The file's absence after a run is what the refusal tests use to show
    // that nothing was written.
    std::filesystem::path Fichier() const { return monDossier.Chemin() / "Quillane.secure.json"; }
    // Parses the file again at each call, so it reflects the latest run.
    Valeur Contenu() const { return Valeur::DepuisJSON(essai::LisFichier(Fichier())); }

    essai::DossierTemporaire monDossier;
};

TEST_F(AuxiliaireReglages, EcritLEntreeDeLUtilisateur) {
    const std::string utilisateur = UtilisateurCourant();
    // Another user's entry is there first, to show that a write keeps what it does not own.
    essai::EcrisFichier(Fichier(), R"({"quelquun": {"wikipediaFiltrerContenuAdulte": true}})");
    const std::string entree =
        R"({"wikipediaFiltrerContenuAdulte": false, "dictionnairesFiltrerContenuAdulte": 2,
        "wikipediaAccesPermis": true, "complementsRecherche": {"accesRechercheWeb": true,
        "wikipediaAccesPermis": false, "moteurGDT": true, "moteurTermium": false, "moteurRecherche": 3,
        "moteurCartes": 0, "complementsUtilisateur": ["Recherche « é »", ""]}})";
    const Resultat r = Ecris(entree);
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    Valeur attendu = Valeur::DepuisJSON(R"({"quelquun": {"wikipediaFiltrerContenuAdulte": true}})");
    // The expected tree is the seed plus the input under the user's name. Comparing whole trees
    // makes a lost, added or converted value fail.
    attendu[UniChaine::DepuisUTF8(utilisateur)] = Valeur::DepuisJSON(entree);
    EXPECT_EQ(Contenu(), attendu);
    struct stat etat {};
    ASSERT_EQ(::stat(Fichier().c_str(), &etat), 0);
    // The mask drops the file type but keeps the setuid, setgid and sticky bits, so a stray
    // special bit fails too.
    EXPECT_EQ(etat.st_mode & 07777, 0644u);
    EXPECT_EQ(etat.st_uid, ::geteuid());
    // No temporary left behind.
    EXPECT_TRUE(essai::FichiersCommencantPar(monDossier.Chemin(), ".Quillane").empty());

    // A second write replaces the user's entry whole.
    ASSERT_EQ(Ecris(R"({"complementsRecherche": {}})").statut, 0);
    // Keys of the first write, such as wikipediaAccesPermis, must be gone: the entry is not
    // merged. The pointer is used within the same full expression as the temporary from Contenu,
    // and must not be kept beyond it.
    EXPECT_EQ(*Contenu().Cherche(UniChaine::DepuisUTF8(utilisateur)),
              Valeur::DepuisJSON(R"({"complementsRecherche": {}})"));
    EXPECT_NE(Contenu().Cherche(UniChaine("quelquun")), nullptr);
}

// Every case expects status 4, so the message fragment is what shows that the input was refused
// for the intended reason and not for another.
TEST_F(AuxiliaireReglages, RefuseCeQuiNEstPasAttendu) {
    // Plain ASCII, so its length is 1025 both in bytes and in characters.
    const std::string longue(1025, 'x');
    std::string beaucoup = "[";
    // Gives ["c","c",...] with 65 elements, the first without a comma. The elements are short, so
    // only their number can be refused.
    for (int i = 0; i < 65; ++i)
        beaucoup += std::string(i ? "," : "") + "\"c\"";
    beaucoup += "]";
    // Types are checked rather than values: 1.0 is refused although it is whole. The 5000 bare
    // arrays must be reported for their depth, not for lacking a dictionary. The oversized case
    // pads valid JSON with 71680 spaces, so its size alone is at fault.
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
        {"imbrication profonde", R"({"complementsRecherche": )" + Imbrique(30) + "}", 4, "imbrication"},
        {"imbrication profonde hors dictionnaire", Imbrique(5000), 4, "imbrication"},
        {"trop volumineux", "{\"wikipediaAccesPermis\": true" + std::string(70 * 1024, ' ') + "}", 4,
         "volumineuse"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const Resultat r = Ecris(c.entree);
        EXPECT_EQ(r.statut, c.statut);
        EXPECT_NE(r.erreurs.find(c.message), std::string::npos) << r.erreurs;
        // No case may create the file, so the loop needs no cleanup between cases.
        EXPECT_FALSE(std::filesystem::exists(Fichier()));
    }
}

TEST_F(AuxiliaireReglages, RefuseLesUtilisateursEtArgumentsDouteux) {
    // Status 2 stands for a malformed command line and 3 for a refused user. "F" is a placeholder
    // for the settings path, which is known only at run time.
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
        // The input is valid, so only the arguments can cause the refusal.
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
    // pkexec sets this variable to the caller's uid. It matches the named user here, which leaves
    // --fichier as the only reason to refuse.
    environnement.push_back("PKEXEC_UID=" + std::to_string(::geteuid()));
    Resultat r = Lance("{}", {"--fichier", Fichier().string(), UtilisateurCourant()}, &environnement);
    EXPECT_EQ(r.statut, 6);
    EXPECT_NE(r.erreurs.find("--fichier"), std::string::npos) << r.erreurs;
    EXPECT_FALSE(std::filesystem::exists(Fichier()));

    // Replaces the entry added last: uid 1000 becomes 5242, which no longer matches the named
    // user. Without --fichier the target is the system's file, so the mismatch has to stop the run
    // before any write.
    environnement.back() = "PKEXEC_UID=" + std::to_string(::geteuid() + 4242);
    r = Lance("{}", {UtilisateurCourant()}, &environnement);
    EXPECT_EQ(r.statut, 3);
    EXPECT_NE(r.erreurs.find("n’est pas l’utilisateur"), std::string::npos) << r.erreurs;
}

// Damage does not block a save: the run succeeds, warns on its error output and keeps the old
// bytes under another name.
TEST_F(AuxiliaireReglages, UnFichierEndommageEstMisDeCote) {
    const struct {
        const char* nom;
        std::string contenu;
    } cas[] = {
        {"json malforme", "{ endommagé"},
        {"pas un dictionnaire", "[1, 2]"},
        {"imbrication profonde", R"({"quelquun": )" + Imbrique(30) + "}"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Files set aside by the previous case would upset the count of one below.
        std::filesystem::remove_all(monDossier.Chemin());
        std::filesystem::create_directories(monDossier.Chemin());
        essai::EcrisFichier(Fichier(), c.contenu);
        const Resultat r = Ecris(R"({"wikipediaAccesPermis": false})");
        ASSERT_EQ(r.statut, 0) << r.erreurs;
        EXPECT_NE(r.erreurs.find("endommagé"), std::string::npos);
        const auto misDeCote =
            essai::FichiersCommencantPar(monDossier.Chemin(), "Quillane.secure.json.endommage-");
        ASSERT_EQ(misDeCote.size(), 1u);
        EXPECT_EQ(essai::LisFichier(misDeCote[0]), c.contenu);
        // Only the current user's entry is there: nothing is salvaged from the damaged file.
        EXPECT_EQ(Contenu().Taille(), 1u);
        // The next run finds a sound file and sets nothing more aside.
        const Resultat suivant = Ecris(R"({"wikipediaAccesPermis": true})");
        ASSERT_EQ(suivant.statut, 0) << suivant.erreurs;
        EXPECT_EQ(suivant.erreurs, "");
        EXPECT_EQ(essai::FichiersCommencantPar(monDossier.Chemin(), "Quillane.secure.json.endommage-").size(),
                  1u);
    }

    // Set aside twice in the same second, the second never replaces the first.
    std::filesystem::remove_all(monDossier.Chemin());
    std::filesystem::create_directories(monDossier.Chemin());
    // Neither text is JSON, so each run sets one file aside. Had the second replaced the first,
    // the set of contents below would hold only "second".
    for (const char* contenu : {"premier", "second"}) {
        essai::EcrisFichier(Fichier(), contenu);
        ASSERT_EQ(Ecris("{}").statut, 0);
    }
    std::set<std::string> misDeCote;
    for (const auto& chemin :
         essai::FichiersCommencantPar(monDossier.Chemin(), "Quillane.secure.json.endommage-"))
        misDeCote.insert(essai::LisFichier(chemin));
    EXPECT_EQ(misDeCote, (std::set<std::string>{"premier", "second"}));
}

// Runs that overlap each keep their own entry and every other one: the read, the change and the
// rename happen under a lock. All the helpers are started first and wait for their input, which is
// then given to all of them at once, so that their reads and writes really overlap.
TEST_F(AuxiliaireReglages, DesExecutionsSimultaneesGardentToutesLesEntrees) {
    const std::vector<std::string> comptes = Comptes(20);
    ASSERT_GE(comptes.size(), 10u) << "trop peu de comptes sur ce système";
    for (int tour = 0; tour < 3; ++tour) {
        SCOPED_TRACE("tour " + std::to_string(tour));
        // Each round writes the same values, so entries left from the round before would hide a
        // lost one.
        std::filesystem::remove(Fichier());
        struct Execution {
            pid_t pid = -1;
            int entree = -1;
            // Errors go to a file per child, so no pipe has to be drained while the children run.
            std::filesystem::path erreurs;
        };
        std::vector<Execution> executions(comptes.size());
        for (std::size_t i = 0; i < comptes.size(); ++i) {
            Execution& e = executions[i];
            int tube[2];
            // Without close-on-exec, children would inherit write ends of these pipes, their own
            // included, and would never see the end of their input.
            ASSERT_EQ(::pipe2(tube, O_CLOEXEC), 0);
            e.entree = tube[1];
            e.erreurs = monDossier.Chemin() / ("erreurs-" + std::to_string(i));
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            // The duplicate on descriptor 0 does not carry the close-on-exec flag, so it survives
            // into the helper.
            posix_spawn_file_actions_adddup2(&actions, tube[0], 0);
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&actions, 2, e.erreurs.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                             0600);
            std::vector<std::string> argv = {QUILLANE_AUXILIAIRE_REGLAGES_CONSTRUIT, "--fichier",
                                             Fichier().string(), comptes[i]};
            std::vector<char*> arguments;
            // These pointers refer to the strings in argv, which must stay unchanged until the
            // spawn returns.
            for (std::string& a : argv)
                arguments.push_back(a.data());
            arguments.push_back(nullptr);
            // posix_spawn does not search PATH and returns the error number itself, 0 meaning
            // success.
            ASSERT_EQ(::posix_spawn(&e.pid, arguments[0], &actions, nullptr, arguments.data(), environ), 0);
            posix_spawn_file_actions_destroy(&actions);
            ::close(tube[0]);
        }
        for (std::size_t i = 0; i < executions.size(); ++i) {
            // Each account gets its own number, so a swapped entry shows as well as a missing one.
            // The text is far smaller than a pipe's buffer, so the write does not wait for the
            // reader.
            const std::string entree = R"({"dictionnairesFiltrerContenuAdulte": )" + std::to_string(i) + "}";
            ASSERT_EQ(::write(executions[i].entree, entree.data(), entree.size()),
                      static_cast<ssize_t>(entree.size()));
        }
        // Closing marks the end of the input. It is a separate loop so that every helper has its
        // data before the first one sees that end.
        for (Execution& e : executions)
            ::close(e.entree);
        for (Execution& e : executions) {
            int statut = 0;
            ASSERT_EQ(::waitpid(e.pid, &statut, 0), e.pid);
            // WEXITSTATUS means something only after a normal exit, hence the order of the two
            // tests.
            EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0) << essai::LisFichier(e.erreurs);
        }
        const Valeur tous = Contenu();
        // If two helpers started from the same content, the later rename would drop the other's
        // entry and the count would fall short.
        EXPECT_EQ(tous.Taille(), comptes.size());
        for (std::size_t i = 0; i < comptes.size(); ++i) {
            const Valeur* entree = tous.Cherche(UniChaine::DepuisUTF8(comptes[i]));
            ASSERT_NE(entree, nullptr) << comptes[i];
            EXPECT_EQ(*entree, Valeur::DepuisJSON(R"({"dictionnairesFiltrerContenuAdulte": )" +
                                                  std::to_string(i) + "}"));
        }
        EXPECT_TRUE(essai::FichiersCommencantPar(monDossier.Chemin(), ".Quillane").empty());
    }
}

// The lock file beside the settings is made for the owner alone, and a link planted in its place is
// never followed.
TEST_F(AuxiliaireReglages, LeFichierDeVerrouEstSur) {
    ASSERT_EQ(Ecris("{}").statut, 0);
    const std::filesystem::path verrou = monDossier.Chemin() / "Quillane.secure.json.verrou";
    struct stat etat {};
    // lstat examines the name itself, where stat would follow a link and describe its target.
    ASSERT_EQ(::lstat(verrou.c_str(), &etat), 0);
    EXPECT_TRUE(S_ISREG(etat.st_mode));
    EXPECT_EQ(etat.st_mode & 07777, 0600u);
    EXPECT_EQ(etat.st_uid, ::geteuid());

    std::filesystem::remove(verrou);
    std::filesystem::remove(Fichier());
    const std::filesystem::path cible = monDossier.Chemin() / "cible";
    // Never created: a dangling link checks that the helper does not create a file through it,
    // while "cible" checks that an existing one is not altered.
    const std::filesystem::path absente = monDossier.Chemin() / "absente";
    essai::EcrisFichier(cible, "intact");
    for (const auto& pointe : {cible, absente}) {
        SCOPED_TRACE(pointe.string());
        // Removes the link of the previous case, not what it points at.
        std::filesystem::remove(verrou);
        std::filesystem::create_symlink(pointe, verrou);
        const Resultat r = Ecris(R"({"wikipediaAccesPermis": true})");
        EXPECT_EQ(r.statut, 6);
        EXPECT_NE(r.erreurs.find("lien symbolique"), std::string::npos) << r.erreurs;
        EXPECT_FALSE(std::filesystem::exists(Fichier()));
    }
    EXPECT_EQ(essai::LisFichier(cible), "intact");
    EXPECT_FALSE(std::filesystem::exists(absente));
}

TEST_F(AuxiliaireReglages, UnLienSymboliqueEstRefuse) {
    const std::filesystem::path cible = monDossier.Chemin() / "ailleurs.json";
    essai::EcrisFichier(cible, "{}");
    std::filesystem::create_symlink(cible, Fichier());
    const Resultat r = Ecris("{}");
    EXPECT_EQ(r.statut, 6);
    // A write through the link would have added the user's entry, so an unchanged "{}" shows that
    // the target was not written.
    EXPECT_EQ(essai::LisFichier(cible), "{}");
}

// ---- The process runner itself

TEST(ProcessusAvecEntree, DonneLEntreeEtCaptureLesSorties) {
    std::string sortie, erreurs;
    // cat ends only when its input does, so returning at all shows that the runner closes the
    // pipe.
    EXPECT_EQ(LanceProcessusAvecEntree({"cat"}, "bonjour\n", &sortie, &erreurs), 0);
    EXPECT_EQ(sortie, "bonjour\n");
    EXPECT_EQ(LanceProcessusAvecEntree({"sh", "-c", "echo erreur >&2; exit 3"}, "", &sortie, &erreurs), 3);
    EXPECT_EQ(erreurs, "erreur\n");
    // Larger than a pipe's buffer, both ways at once.
    const std::string grand(1 << 20, 'q');
    // A runner that wrote all 1048576 bytes before reading would block for good once cat's output
    // pipe filled up.
    EXPECT_EQ(LanceProcessusAvecEntree({"cat"}, grand, &sortie, nullptr), 0);
    EXPECT_EQ(sortie, grand);
}

// Writing to a pipe nobody reads raises SIGPIPE, which kills a process by default. The runner must
// survive it and still return the child's own status.
TEST(ProcessusAvecEntree, UnProgrammeQuiNeLitPasNeFaitPasTomber) {
    const std::string grand(4 << 20, 'q');
    EXPECT_EQ(LanceProcessusAvecEntree({"true"}, grand), 0);
    EXPECT_EQ(LanceProcessusAvecEntree({"/nonexistent/programme"}, "x"), -ENOENT);
    // SIGTERM is 15, so the result is 143; negative values are kept for failures to start, as with
    // -ENOENT.
    EXPECT_EQ(LanceProcessusAvecEntree({"sh", "-c", "kill -TERM $$"}, ""), 128 + SIGTERM);
    EXPECT_EQ(LanceProcessusAvecEntree({}, ""), -EINVAL);
}

} // namespace
