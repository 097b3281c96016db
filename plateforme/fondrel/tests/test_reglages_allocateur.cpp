// The program starts itself again once with the allocator's settings: in the process started again they
// are in force (its heap grows by the large step, its threads share a few heaps) and its environment no
// longer holds them nor the mark, so the programs it runs do not inherit them. A user's own GLIBC_TUNABLES
// stands: nothing starts again and it is left as it was. Started again, the process keeps its name.

#include "fondrel/ReglagesAllocateur.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// What the probe wrote, run with `tunables` as GLIBC_TUNABLES (null: unset).
std::string LanceSonde(const char* tunables, const std::string& nom) {
    const std::string sortie =
        (std::filesystem::path(QUILLANE_DOSSIER_ESSAI_ALLOCATEUR) / (nom + ".txt")).string();
    std::filesystem::remove(sortie);
    const pid_t pid = fork();
    if (pid == 0) {
        if (tunables)
            setenv("GLIBC_TUNABLES", tunables, 1);
        else
            unsetenv("GLIBC_TUNABLES");
        unsetenv("QUILLANE_REGLAGES_ALLOCATEUR");
        execl(SONDE_ALLOCATEUR, SONDE_ALLOCATEUR, sortie.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int etat = 0;
    waitpid(pid, &etat, 0);
    EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0) << etat;
    std::ifstream f(sortie);
    std::stringstream texte;
    texte << f.rdbuf();
    return texte.str();
}

// The name the system gives the probe's process: its file's name, cut to 15 characters.
std::string NomProcessus() {
    return std::filesystem::path(SONDE_ALLOCATEUR).filename().string().substr(0, 15);
}

} // namespace

TEST(ReglagesAllocateur, LeProgrammeRepartUneFoisAvecEuxSansLesTransmettre) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "le sanitizer apporte son propre allocateur";
#endif
    EXPECT_EQ(LanceSonde(nullptr, "sans-reglages"),
              "demarrage\ndemarrage\ngrand pas oui\ntas partages oui\nGLIBC_TUNABLES -\nmarque -\nnom " + NomProcessus() +
                  "\n");
}

TEST(ReglagesAllocateur, CeuxDeLUtilisateurRestent) {
    EXPECT_EQ(LanceSonde("glibc.malloc.check=0", "reglages-utilisateur"),
              "demarrage\ngrand pas non\ntas partages non\nGLIBC_TUNABLES glibc.malloc.check=0\nmarque -\nnom " +
                  NomProcessus() + "\n");
}
