// The whole program on a book: Quillane's headless run (-TestDePerformance) on the French sample
// repeated to 470,000 words and to 1, 5, 10, 25 and 50 MB of text, each run a new process in a private
// user folder. For each length: the text's size, the run's wall time and its microseconds per word, its
// processor time (every thread, loading included), its resident memory at the end (what the run
// reports) and at its peak, and the bytes per word above a run on the sample alone: both stay flat
// when time and memory grow linearly with the text. The processor time is compared with a bare
// single-threaded Nuspell loop with a word cache over the same text (with and without the loading of its
// dictionary). Targets: at 470,000 words, resident memory under 200 MB and processor time within 2× the loop.
// Run: build/bench/mesure_sans_fenetre [mots …]

#include "BoucleNuspell.h"
#include "Echantillon.h"
#include "PagesManuel.h"

#include <unistd.h>

#include <algorithm>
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

constexpr double kMo = 1024.0 * 1024.0;

struct Execution {
    bool ok = false;
    double secondes = 0;   // wall
    double processeur = 0; // user + system, every thread
    double pic = 0;        // bytes
    double finale = 0;     // bytes, as the run reports it
    long phrases = 0;
};

// A field of the run's statistics (<nom>valeur</nom>).
double Champ(const std::string& xml, const std::string& nom) {
    const std::size_t debut = xml.find("<" + nom + ">");
    if (debut == std::string::npos)
        return -1;
    return std::atof(xml.c_str() + debut + nom.size() + 2);
}

// One headless run of the program on `texte`, in a user folder of its own (no session bus: the
// run must not reach a Quillane the user has open).
Execution Lance(const fs::path& dossier, const fs::path& texte) {
    Execution e;
    fs::remove_all(dossier);
    const fs::path sortie = dossier / "stats.xml";
    const std::vector<std::string> env = bench::EnvironnementUtilisateurPrive(dossier);
    const fs::path journal = dossier / "journal.txt";
    rusage usage{};
    bench::OptionsLancement options;
    options.environnement = &env;
    options.journal = journal.string();
    options.usage = &usage;
    const auto t0 = std::chrono::steady_clock::now();
    const int statut =
        bench::Lance({QUILLANE_PROGRAMME, "-TestDePerformance", texte.string(), "-FichierSortie", sortie.string()},
                     nullptr, options);
    e.secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const auto secondes = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    e.processeur = secondes(usage.ru_utime) + secondes(usage.ru_stime);
    e.pic = static_cast<double>(usage.ru_maxrss) * 1024.0;
    const std::string stats = bench::LisFichier(sortie);
    e.finale = Champ(stats, "memoire") * kMo;
    e.phrases = static_cast<long>(Champ(stats, "phrases"));
    e.ok = statut == 0 && e.phrases > 0;
    if (!e.ok)
        std::cerr << "le programme a échoué (statut " << statut << ") sur " << texte << " :\n"
                  << bench::LisFichier(journal);
    return e;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::size_t> longueurs;
    for (int i = 1; i < argc; ++i)
        longueurs.push_back(static_cast<std::size_t>(std::max(1000, std::atoi(argv[i]))));

    const std::string echantillon = bench::LisFichier(QUILLANE_EXEMPLE_FR);
    const std::size_t motsEchantillon = bench::CompteMots(echantillon);
    if (motsEchantillon == 0) {
        std::cerr << "échantillon illisible : " << QUILLANE_EXEMPLE_FR << '\n';
        return 2;
    }
    if (longueurs.empty()) {
        // The book of the targets, then 1, 5, 10, 25 and 50 MB of the sample's text.
        longueurs = {470000};
        const double octetsParMot = static_cast<double>(echantillon.size()) / static_cast<double>(motsEchantillon);
        for (const double mo : {1.0, 5.0, 10.0, 25.0, 50.0})
            longueurs.push_back(static_cast<std::size_t>(mo * kMo / octetsParMot));
    }
    const fs::path dossier = fs::temp_directory_path() / ("quillane-sans-fenetre-" + std::to_string(getpid()));
    const fs::path utilisateur = dossier / "utilisateur";

    nuspell::Dictionary dico;
    const double c0 = bench::TempsProcesseurFil();
    dico.load_aff_dic("/usr/share/hunspell/fr_FR.aff");
    const double chargementNuspell = bench::TempsProcesseurFil() - c0;

    fs::create_directories(dossier);
    const fs::path seul = dossier / "echantillon.txt";
    std::ofstream(seul, std::ios::binary) << echantillon;
    const Execution base = Lance(utilisateur, seul);
    if (!base.ok)
        return 2;
    std::printf("Programme seul (l’échantillon, %zu mots) : %.2f s, processeur %.2f s, %.0f Mo résidents à la "
                "fin (pic %.0f Mo)\n",
                motsEchantillon, base.secondes, base.processeur, base.finale / kMo, base.pic / kMo);
    std::printf("Boucle Nuspell : chargement du dictionnaire %.3f s de processeur\n\n", chargementNuspell);
    std::printf("%8s %8s %8s %8s %7s %10s %9s %12s %12s %8s %8s %10s\n", "mots", "phrases", "texte Mo",
                "secondes", "µs/mot", "processeur", "boucle", "× boucle", "× avec chgt", "fin Mo", "pic Mo",
                "octets/mot");

    bool ok = true;
    for (const std::size_t voulus : longueurs) {
        const bench::Texte t = bench::Repete(echantillon, static_cast<std::size_t>(-1), voulus);
        const std::string& texte = t.utf8;
        const std::size_t mots = t.mots;
        const fs::path chemin = dossier / "texte.txt";
        std::ofstream(chemin, std::ios::binary) << texte;
        const Execution e = Lance(utilisateur, chemin);
        if (!e.ok)
            return 2;
        const UniChaine uni = UniChaine::DepuisUTF8(texte);
        const bench::ResultatBoucle boucle = bench::BoucleNuspell(uni.Vue(), dico);
        const double octetsParMot = (e.finale - base.finale) / static_cast<double>(mots);
        std::printf("%8zu %8ld %8.1f %8.2f %7.2f %10.2f %9.3f %11.1f× %11.1f× %8.0f %8.0f %10.0f\n", mots,
                    e.phrases, texte.size() / kMo, e.secondes, e.secondes * 1e6 / static_cast<double>(mots),
                    e.processeur, boucle.secondes, e.processeur / boucle.secondes,
                    e.processeur / (boucle.secondes + chargementNuspell), e.finale / kMo, e.pic / kMo,
                    octetsParMot);
        if (voulus == 470000) {
            const bool memoire = e.finale < 200 * kMo;
            const bool processeur = e.processeur <= 2 * (boucle.secondes + chargementNuspell);
            std::printf("  à 470 000 mots : mémoire résidente %.0f Mo (objectif : moins de 200 Mo) — %s ; "
                        "processeur %.1f× la boucle avec son chargement (objectif : 2×) — %s\n",
                        e.finale / kMo, memoire ? "OK" : "ÉCHEC",
                        e.processeur / (boucle.secondes + chargementNuspell), processeur ? "OK" : "ÉCHEC");
            ok = ok && memoire && processeur;
        }
    }
    fs::remove_all(dossier);
    return ok ? 0 : 1;
}
