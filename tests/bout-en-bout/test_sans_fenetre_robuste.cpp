// The performance run (-TestDePerformance <entrée> -FichierSortie <sortie>) as scripts run it, on
// what a script may hand it: a path that names no file (a pipe, a socket, a device node, each directly
// or through a link) on either side, a name that is not UTF-8, and a signal while it runs. The folders
// on both sides are covered by TestDePerformanceRefuse.

#include "EcranEssai.h"
#include "NomsCasEssai.h"
#include "ProgrammeEssai.h"

#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace bout_en_bout;

QString Argument(const std::filesystem::path& chemin) {
    return QString::fromStdString(chemin.string());
}

// ---- What is not a file

enum class SorteNoeud { Tube, Prise, Peripherique, LienVersTube };

struct CasNoeud {
    const char* nom;
    bool enSortie; // the node is the output; else the input
    SorteNoeud sorte;
};

void PrintTo(const CasNoeud& cas, std::ostream* flux) {
    *flux << cas.nom;
}

// Makes the node in the test's own folder; the path to give the program (the link, for a link).
// A device node needs a privilege (root in a container has it): without it, the test's own link to
// /dev/null, the one device node an unprivileged test can name, stands for it.
std::filesystem::path CreeNoeud(const UtilisateurEssai& utilisateur, SorteNoeud sorte) {
    const std::filesystem::path dossier = utilisateur.Dossier() / "noeuds";
    std::filesystem::create_directories(dossier);
    const std::filesystem::path noeud = dossier / "noeud";
    switch (sorte) {
    case SorteNoeud::Tube:
        EXPECT_EQ(::mkfifo(noeud.c_str(), 0600), 0) << std::strerror(errno);
        return noeud;
    case SorteNoeud::LienVersTube:
        EXPECT_EQ(::mkfifo(noeud.c_str(), 0600), 0) << std::strerror(errno);
        std::filesystem::create_symlink(noeud, dossier / "lien");
        return dossier / "lien";
    case SorteNoeud::Prise: {
        // A socket's address holds 107 bytes at most, less than the test's folder: it is bound by its
        // name from within the folder.
        const std::filesystem::path ici = std::filesystem::current_path();
        std::filesystem::current_path(dossier);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        std::strncpy(adresse.sun_path, "noeud", sizeof adresse.sun_path - 1);
        EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0) << std::strerror(errno);
        ::close(fd);
        std::filesystem::current_path(ici);
        return noeud;
    }
    case SorteNoeud::Peripherique:
        if (::mknod(noeud.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0)
            return noeud;
        std::filesystem::create_symlink("/dev/null", dossier / "lien");
        return dossier / "lien";
    }
    return noeud;
}

class SansFenetreNoeud : public ::testing::TestWithParam<CasNoeud> {};

// Refused at once with a clear message and exit code 1: nothing is read from the node (a pipe would
// hold the run for ever), nothing takes its place, no statistics are given.
TEST_P(SansFenetreNoeud, RefuseCeQuiNEstPasUnFichier) {
    const CasNoeud& cas = GetParam();
    UtilisateurEssai utilisateur(NomTest());
    const std::filesystem::path noeud = CreeNoeud(utilisateur, cas.sorte);
    struct stat avant {};
    ASSERT_EQ(::stat(noeud.c_str(), &avant), 0);
    const std::filesystem::path texte = utilisateur.EcrisFichier("texte.txt", "Les enfants jouent dans le jardin.\n");
    const std::filesystem::path entree = cas.enSortie ? texte : noeud;
    const std::filesystem::path sortie = cas.enSortie ? noeud : utilisateur.Dossier() / "stats.xml";

    ProgrammeEssai programme(utilisateur, {QStringLiteral("-TestDePerformance"), Argument(entree),
                                           QStringLiteral("-FichierSortie"), Argument(sortie)});
    ASSERT_TRUE(programme.AttendsFin()) << "le programme attend sur le nœud\n" << programme.Journal();
    EXPECT_EQ(programme.CodeSortie(), 1) << programme.Journal();
    const QString attendu = cas.enSortie ? QStringLiteral("le fichier de sortie %1 n’est pas un fichier ordinaire")
                                         : QStringLiteral("le fichier d’entrée %1 n’est pas un fichier ordinaire");
    EXPECT_TRUE(programme.Erreurs().contains(attendu.arg(Argument(noeud)))) << programme.Journal();
    EXPECT_FALSE(programme.Sortie().contains(QStringLiteral("<stats>"))) << programme.Journal();
    struct stat apres {};
    ASSERT_EQ(::stat(noeud.c_str(), &apres), 0);
    EXPECT_EQ(apres.st_mode & S_IFMT, avant.st_mode & S_IFMT) << "le nœud a été remplacé";
    EXPECT_EQ(apres.st_ino, avant.st_ino) << "le nœud a été remplacé";
}

INSTANTIATE_TEST_SUITE_P(
    Noeuds, SansFenetreNoeud,
    ::testing::Values(CasNoeud{"entreeTube", false, SorteNoeud::Tube},
                      CasNoeud{"entreePrise", false, SorteNoeud::Prise},
                      CasNoeud{"entreePeripherique", false, SorteNoeud::Peripherique},
                      CasNoeud{"entreeLienVersTube", false, SorteNoeud::LienVersTube},
                      CasNoeud{"sortieTube", true, SorteNoeud::Tube},
                      CasNoeud{"sortiePrise", true, SorteNoeud::Prise},
                      CasNoeud{"sortiePeripherique", true, SorteNoeud::Peripherique},
                      CasNoeud{"sortieLienVersTube", true, SorteNoeud::LienVersTube}),
    NomsDesCas());

// ---- A signal during the run

// A text whose analysis lasts several seconds even on a quiet machine (about 10,000 sentences a second
// there): every sentence has words of its own that the engine does not know. The performance run asks
// for no proposals, so length alone makes it last.
std::string TexteLong() {
    std::mt19937 hasard(7);
    std::uniform_int_distribution<int> lettre('a', 'z');
    std::string texte;
    for (int phrase = 0; phrase < 80000; ++phrase) {
        std::string mot;
        for (int i = 0; i < 8; ++i)
            mot += static_cast<char>(lettre(hasard));
        texte += "Les enfants " + mot + " jouent dans le jardin avec " + mot.substr(1) + "e.\n";
    }
    return texte;
}

struct CasSignal {
    const char* nom;
    int signal;
};

void PrintTo(const CasSignal& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class SansFenetreSignal : public ::testing::TestWithParam<CasSignal> {};

// Ctrl+C in the terminal, or the end of the session: the run stops within seconds, not at the end of
// its analysis, says so, writes no statistics, and ends with 128 + the signal, as shells report it.
TEST_P(SansFenetreSignal, ArreteLAnalyseAussitot) {
    const CasSignal& cas = GetParam();
    UtilisateurEssai utilisateur(NomTest());
    const std::filesystem::path entree = utilisateur.EcrisFichier("long.txt", TexteLong());
    const std::filesystem::path sortie = utilisateur.Dossier() / "stats.xml";
    ProgrammeEssai programme(utilisateur, {QStringLiteral("-TestDePerformance"), Argument(entree),
                                           QStringLiteral("-FichierSortie"), Argument(sortie)});
    // Whether the engine is still loading or already analysing, the signal must stop the run.
    QThread::msleep(1500);
    ASSERT_TRUE(programme.EstEnCours()) << programme.Journal();
    programme.Signale(cas.signal);
    ASSERT_TRUE(programme.AttendsFin(15000)) << "le signal n’a pas arrêté l’analyse\n" << programme.Journal();
    EXPECT_EQ(programme.CodeSortie(), 128 + cas.signal) << programme.Journal();
    EXPECT_TRUE(programme.Erreurs().contains(QStringLiteral("l’analyse a été interrompue par le signal")))
        << programme.Journal();
    EXPECT_FALSE(programme.Sortie().contains(QStringLiteral("<stats>"))) << programme.Journal();
    EXPECT_FALSE(std::filesystem::exists(sortie));
}

INSTANTIATE_TEST_SUITE_P(Signaux, SansFenetreSignal,
                         ::testing::Values(CasSignal{"SIGINT", SIGINT}, CasSignal{"SIGTERM", SIGTERM}),
                         NomsDesCas());

// ---- Names that are not UTF-8

// An input and an output named in Latin-1, as an old disk names them: the run reads the one and
// writes the other under their own bytes.
TEST(SansFenetreNomsNonUTF8, LitEtEcritSousLeursPropresOctets) {
    UtilisateurEssai utilisateur(NomTest());
    const std::string entree =
        utilisateur.EcrisFichier("r\xE9sum\xE9.txt", "Les enfants jouent dans le jardin.\n").string();
    const std::string sortie = (utilisateur.Dossier() / "stat\xE9s.xml").string();
    ProgrammeEssai programme(utilisateur, ArgumentsOctets({"-TestDePerformance", entree, "-FichierSortie", sortie}));
    ASSERT_TRUE(programme.AttendsFin()) << programme.Journal();
    EXPECT_EQ(programme.CodeSortie(), 0) << programme.Journal();
    EXPECT_TRUE(programme.Sortie().contains(QStringLiteral("<stats>"))) << programme.Journal();
    EXPECT_NE(LisFichierTexte(sortie).find("<stats>"), std::string::npos) << "rien sous le nom de la sortie";
}

} // namespace
