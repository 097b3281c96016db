// The whole program on a varied real text, beside Hunspell: Quillane's headless run
// (-TestDePerformance) and `hunspell -l` on the same file, in the same run, for 150,000+ words of
// Debian's French manual pages and as many of its English ones. For each: the program's wall and
// processor time (every thread, loading included), Hunspell's, and a one-thread Nuspell checking
// program: this bench run again as a process of its own (--verifie), which loads the dictionary,
// reads the file and spells every word of it with Nuspell, none remembered, as `hunspell -l` does;
// its processor time is the whole process's. The bare loop (dictionary loaded, every word spelt) and
// the same loop with a word cache are said beside it. The program runs twice in one private user
// folder: the first run builds the index of forms into its cache folder (said apart), the next ones
// are compared; the program, Hunspell and the Nuspell program are each timed as the best of three
// runs. Targets: the program at least 3× faster than `hunspell -l` in wall time, its processor time
// within 4× of the one-thread Nuspell program.
// Run: build/bench/mesure_texte_reel [mots] [--garde]  (--garde keeps the texts and the user folder,
// for a profile of the program on them)

#include "BoucleNuspell.h"
#include "Echantillon.h"
#include "TexteManuels.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Mesure {
    bool ok = false;
    double secondes = 0;   // wall
    double processeur = 0; // user + system, every thread
};

double Secondes(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// A program run, timed; its standard output goes to /dev/null.
Mesure Chronometre(const std::vector<std::string>& arguments, const std::vector<std::string>* env,
                   const fs::path& journal) {
    Mesure m;
    rusage usage{};
    bench::OptionsLancement options;
    options.environnement = env;
    options.journal = journal.string();
    options.usage = &usage;
    const auto t0 = std::chrono::steady_clock::now();
    const int statut = bench::Lance(arguments, nullptr, options);
    m.secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    m.processeur = Secondes(usage.ru_utime) + Secondes(usage.ru_stime);
    m.ok = statut == 0;
    if (!m.ok)
        std::cerr << arguments[0] << " a échoué (statut " << statut << ") :\n" << bench::LisFichier(journal);
    return m;
}

// The one-thread checking program: loads the dictionary, reads the file, spells each of its words.
int VerifieAvecNuspell(const std::string& dictionnaire, const std::string& fichier) {
    nuspell::Dictionary dico;
    dico.load_aff_dic("/usr/share/hunspell/" + dictionnaire + ".aff");
    const std::string texte = bench::LisFichier(fichier);
    const bench::ResultatBoucle boucle = bench::BoucleNuspell(UniChaine::DepuisUTF8(texte).Vue(), dico, false);
    std::printf("%zu\n", boucle.inconnus);
    return 0;
}

// The best of a few runs, wall and processor each: on a shared machine one run may catch the others'
// load.
constexpr int kEssais = 3;
Mesure Meilleure(const std::vector<std::string>& arguments, const std::vector<std::string>* env,
                 const fs::path& journal) {
    Mesure meilleure = Chronometre(arguments, env, journal);
    for (int i = 1; i < kEssais && meilleure.ok; ++i) {
        const Mesure m = Chronometre(arguments, env, journal);
        meilleure.ok = m.ok;
        meilleure.secondes = std::min(meilleure.secondes, m.secondes);
        meilleure.processeur = std::min(meilleure.processeur, m.processeur);
    }
    return meilleure;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--verifie")
        return VerifieAvecNuspell(argv[2], argv[3]);
    std::size_t voulus = 150000;
    bool garde = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--garde")
            garde = true;
        else
            voulus = static_cast<std::size_t>(std::max(1000, std::atoi(argv[i])));
    }
    const fs::path dossier = fs::temp_directory_path() / ("quillane-texte-reel-" + std::to_string(getpid()));
    fs::create_directories(dossier);
    const std::vector<std::string> env = bench::EnvironnementUtilisateurPrive(dossier / "utilisateur");
    bool ok = true;
    std::printf("%-8s %8s %6s | %-28s | %-17s | %-24s | %8s %11s\n", "langue", "mots", "pages",
                "Quillane mur / processeur", "hunspell -l mur", "Nuspell d’un fil (proc.)", "× mur",
                "× processeur");
    std::printf("(Nuspell d’un fil : un processus qui charge le dictionnaire, lit le fichier et vérifie chaque "
                "mot ; × processeur : le processeur de Quillane sur le sien)\n");
    for (const bool anglais : {false, true}) {
        std::size_t pages = 0;
        const std::string texte = bench::TexteDesManuels(anglais, voulus, &pages);
        const std::size_t mots = bench::CompteMots(texte);
        if (texte.empty()) {
            std::fprintf(stderr, "pages de manuel %s absentes\n", anglais ? "anglaises" : "françaises");
            return 2;
        }
        const fs::path fichier = dossier / (anglais ? "manuels-en.txt" : "manuels-fr.txt");
        std::ofstream(fichier, std::ios::binary) << texte;
        const std::string dictionnaire = anglais ? "en_US" : "fr_FR";

        const std::vector<std::string> quillane = {QUILLANE_PROGRAMME, "-TestDePerformance", fichier.string(),
                                                   "-FichierSortie", (dossier / "stats.xml").string()};
        const Mesure premiere = Chronometre(quillane, &env, dossier / "journal-quillane.txt");
        const Mesure programme = Meilleure(quillane, &env, dossier / "journal-quillane.txt");
        const Mesure hunspell =
            Meilleure({"hunspell", "-d", dictionnaire, "-l", fichier.string()}, nullptr, dossier / "journal-hunspell.txt");
        // What a one-thread checking program costs, loading and reading included, as a process.
        const Mesure programmeNuspell = Meilleure({fs::read_symlink("/proc/self/exe").string(), "--verifie",
                                                     dictionnaire, fichier.string()},
                                                    nullptr, dossier / "journal-nuspell.txt");
        // The bare loops, dictionary loaded: every word spelt, then each distinct word once.
        nuspell::Dictionary dico;
        dico.load_aff_dic("/usr/share/hunspell/" + dictionnaire + ".aff");
        const UniChaine uni = UniChaine::DepuisUTF8(texte);
        const bench::ResultatBoucle boucle = bench::BoucleNuspell(uni.Vue(), dico, false);
        const bench::ResultatBoucle boucleMemo = bench::BoucleNuspell(uni.Vue(), dico, true);
        if (!premiere.ok || !programme.ok || !hunspell.ok || !programmeNuspell.ok)
            return 2;
        const double foisMur = hunspell.secondes / programme.secondes;
        const double foisProgramme = programme.processeur / programmeNuspell.processeur;
        const double foisBoucle = programme.processeur / boucle.secondes;
        std::printf("%-8s %8zu %6zu | %8.2f s / %8.2f s      | %8.2f s        | %8.2f s                | "
                    "%7.2f× %10.2f×\n",
                    anglais ? "anglais" : "français", mots, pages, programme.secondes, programme.processeur,
                    hunspell.secondes, programmeNuspell.processeur, foisMur, foisProgramme);
        std::printf("         boucle Nuspell seule (dictionnaire déjà chargé, chaque mot vérifié) : %.2f s, "
                    "Quillane processeur %.2f× ; avec un cache des mots : %.2f s, %.2f×\n",
                    boucle.secondes, foisBoucle, boucleMemo.secondes, programme.processeur / boucleMemo.secondes);
        std::printf("         première exécution (index des formes construit) : %.2f s, processeur %.2f s ; "
                    "%zu mots distincts, %zu inconnus de Nuspell\n",
                    premiere.secondes, premiere.processeur, boucleMemo.distincts, boucle.inconnus);
        ok = ok && foisMur >= 3.0 && foisProgramme <= 4.0;
    }
    std::printf("\nObjectifs (au moins 3× plus rapide que hunspell -l, processeur au plus 4× le programme Nuspell "
                "d’un fil) : %s\n",
                ok ? "atteints" : "NON ATTEINTS");
    if (garde)
        std::printf("Textes et dossier de l’utilisateur gardés dans %s\n", dossier.c_str());
    else
        fs::remove_all(dossier);
    return ok ? 0 : 1;
}
