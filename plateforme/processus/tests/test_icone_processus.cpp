// The icon of a running application, found from its desktop entry, over application folders made
// for the test and real child processes.

#include "fondrel/EntreeDesktop.h"
#include "processus/UtilitairesProcessus.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this variable for the program to declare; it is the base of the environment given
// to each child.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Parent folders are made first, so that a nested path such as kde/autre.desktop needs no other
// step. The temporary stream closes at the end of its statement, so the content can be read by the
// next one.
void Ecris(const fs::path& chemin, const std::string& contenu) {
    fs::create_directories(chemin.parent_path());
    std::ofstream(chemin) << contenu;
}

// An empty `icone` leaves the Icon line out altogether. `plus` lands in the same group and brings
// its own line ends.
std::string Entree(const std::string& exec, const std::string& icone, const std::string& plus = "") {
    return "[Desktop Entry]\nType=Application\nName=Essai\nExec=" + exec + "\n" +
           (icone.empty() ? "" : "Icon=" + icone + "\n") + plus;
}

// A child that runs `commande` through the shell (which execs, keeping its pid) with extra variables.
class Enfant {
public:
    // Waits for at most 500 turns of 10 ms, about 5 s, then goes on whatever the state of the
    // child. `programme` is compared with the end of the executable's path, so "sleep" fits
    // /bin/sleep as well as /usr/bin/sleep.
    Enfant(const std::string& commande, const std::vector<std::string>& variables,
           const std::string& programme) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            env.emplace_back(*e);
        env.insert(env.end(), variables.begin(), variables.end());
        // These pointers lead into the strings of `env`, which must not grow or change until the
        // spawn is done.
        std::vector<char*> envp;
        for (std::string& v : env)
            envp.push_back(v.data());
        envp.push_back(nullptr);
        // posix_spawn takes writable char pointers, hence named strings rather than literals.
        std::string sh = "/bin/sh";
        std::string c = "-c";
        std::string ligne = commande;
        char* argv[] = {sh.data(), c.data(), ligne.data(), nullptr};
        if (::posix_spawn(&monPid, "/bin/sh", nullptr, nullptr, argv, envp.data()) != 0)
            monPid = -1;
        // Until the shell has become the program, its environment in place: the kernel names the new
        // executable a moment before it lays out the new environment, which reads empty meanwhile.
        for (int i = 0; monPid > 0 && i < 500; ++i) {
            if (DonneCheminExecutablePourPid(monPid).Natif().ends_with(programme) && EnvironnementLisible())
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~Enfant() {
        // The test on the pid matters: kill with -1 would signal every process the user may
        // signal. waitpid then reaps the child, which would otherwise stay a zombie.
        if (monPid > 0) {
            ::kill(monPid, SIGKILL);
            ::waitpid(monPid, nullptr, 0);
        }
    }
    int Pid() const { return monPid; }

private:
    // Files in /proc report a size of zero, so only reading a byte tells whether there is content.
    // A file that cannot be opened also counts as unreadable.
    bool EnvironnementLisible() const {
        std::ifstream environnement("/proc/" + std::to_string(monPid) + "/environ", std::ios::binary);
        return environnement.peek() != std::ifstream::traits_type::eof();
    }


    pid_t monPid = -1;
};

// Sets a variable for the length of a scope and puts it back on leaving, even when a failed ASSERT
// returns early. The old value is copied, because setenv may invalidate what getenv gave; the name
// is only pointed to and must outlive the object.
class VariableTemporaire {
public:
    VariableTemporaire(const char* nom, const std::string& valeur) : monNom(nom) {
        if (const char* v = std::getenv(nom))
            monAncienne = v;
        ::setenv(nom, valeur.c_str(), 1);
    }
    ~VariableTemporaire() {
        if (monAncienne)
            ::setenv(monNom, monAncienne->c_str(), 1);
        else
            ::unsetenv(monNom);
    }

private:
    const char* monNom;
    // Without a value the variable did not exist and is removed again; an empty string is a real
    // former value.
    std::optional<std::string> monAncienne;
};

TEST(IconeApplicationDuProcessus, DepuisLEntreeQuiLaLanceOuCelleDeSonProgramme) {
    const fs::path dossier =
        fs::path(QUILLANE_DOSSIER_ESSAIS_PROCESSUS) / ("icones-" + std::to_string(::getpid()));
    fs::remove_all(dossier);
    const fs::path applications = dossier / "maison/applications";
    // Its program is not the one the child runs, and it lies outside the application folders: its
    // icon can only be reached through the variable.
    Ecris(dossier / "lancee.desktop", Entree("editeur %F", "accessories-text-editor"));
    Ecris(dossier / "relative.desktop", Entree("editeur", "icones/editeur.png"));
    // Deleted entries never match; sub-folders come after the files of their folder.
    Ecris(applications / "a-supprimee.desktop", Entree("/bin/sleep", "supprimee", "Hidden=true\n"));
    Ecris(applications / "dormeur.desktop", Entree("sleep 30", "/usr/share/icons/dormeur.png"));
    Ecris(applications / "kde/autre.desktop", Entree("/bin/sleep", "autre"));
    // An empty system folder, with the two variables below, keeps the entries installed on the
    // machine out of the search.
    fs::create_directories(dossier / "systeme");
    const fs::path tube = dossier / "tube.desktop";
    // Opening a pipe without a writer for reading would block, so a plain read of this entry would
    // hang the test.
    ASSERT_EQ(::mkfifo(tube.c_str(), 0600), 0);
    const VariableTemporaire maison("XDG_DATA_HOME", (dossier / "maison").string());
    const VariableTemporaire systeme("XDG_DATA_DIRS", (dossier / "systeme").string());

    const std::string lancee = "GIO_LAUNCHED_DESKTOP_FILE=" + (dossier / "lancee.desktop").string();
    // No entry gives this icon: finding it again after the call shows that the icon was left
    // alone.
    const ImageCommune avant = ImageCommune::Nommee("avant");
    const ImageCommune theme = ImageCommune::DuTheme("accessories-text-editor");
    const ImageCommune fichier = ImageCommune::DuFichier("/usr/share/icons/dormeur.png");
    struct Cas {
        const char* nom;
        std::string commande;
        std::vector<std::string> variables;
        std::string programme;
        ImageCommune attendue;
    };
    // In the first case `$$` is the shell's own pid, which exec keeps, so the variable names the
    // very process looked up. Pid 1 in the third case can never be the child's.
    const Cas cas[] = {
        {"lancé par le bureau, pour lui-même",
         "export GIO_LAUNCHED_DESKTOP_FILE_PID=$$; exec /bin/sleep 30",
         {lancee},
         "sleep",
         theme},
        {"lancé sans numéro de processus", "exec /bin/sleep 30", {lancee}, "sleep", theme},
        {"variable héritée d’un autre processus : l’entrée de son programme",
         "exec /bin/sleep 30",
         {lancee, "GIO_LAUNCHED_DESKTOP_FILE_PID=1"},
         "sleep",
         fichier},
        {"entrée lancée d’icône relative : l’entrée de son programme",
         "exec /bin/sleep 30",
         {"GIO_LAUNCHED_DESKTOP_FILE=" + (dossier / "relative.desktop").string()},
         "sleep",
         fichier},
        {"entrée lancée qui est un tube : ignorée sans l’attendre",
         "exec /bin/sleep 30",
         {"GIO_LAUNCHED_DESKTOP_FILE=" + tube.string()},
         "sleep",
         fichier},
        {"sans variable : l’entrée de son programme", "exec /bin/sleep 30", {}, "sleep", fichier},
        {"aucune entrée pour son programme : inchangée",
         "exec /usr/bin/tail -f /dev/null",
         {},
         "tail",
         avant},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Enfant enfant(c.commande, c.variables, c.programme);
        ASSERT_GT(enfant.Pid(), 0);
        ImageCommune icone = avant;
        DonneIconeApplicationDuProcessus(enfant.Pid(), icone);
        EXPECT_EQ(icone.DonneSorte(), c.attendue.DonneSorte());
        EXPECT_EQ(icone.DonneValeur(), c.attendue.DonneValeur());
    }

    ImageCommune icone = avant;
    // This number is above the largest pid Linux hands out (4194304), so no process can have it.
    DonneIconeApplicationDuProcessus(0x7ffffffe, icone);
    EXPECT_EQ(icone, avant);
    EXPECT_EQ(TrouveEntreeDesktopDuProgramme("/nulle/part"), std::nullopt);
    fs::remove_all(dossier);
}

} // namespace
