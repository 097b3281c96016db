#include "Mutateur.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>

namespace fuzz {

namespace {

std::string LitOctets(const std::filesystem::path& chemin) {
    std::ifstream flux(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>());
}

// FNV-1a of the driver's name: each driver has its own stream, the same on every run.
std::uint64_t GraineDuPilote(std::string_view pilote) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : pilote) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// The input being tried, written out only when the process dies on it: writing every input to a file
// cost ten times the parsing. Everything here is safe in a signal handler (open and write).
struct EntreeEnCours {
    const char* fOctets = nullptr;
    std::size_t fTaille = 0;
    char fChemin[4096] = {};
};
EntreeEnCours gEntreeEnCours;

void SauveEntreeEnCours() {
    if (!gEntreeEnCours.fOctets || !gEntreeEnCours.fChemin[0]) return;
    const int fd = ::open(gEntreeEnCours.fChemin, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    std::size_t ecrit = 0;
    while (ecrit < gEntreeEnCours.fTaille) {
        const ssize_t n = ::write(fd, gEntreeEnCours.fOctets + ecrit, gEntreeEnCours.fTaille - ecrit);
        if (n <= 0) break;
        ecrit += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

extern "C" void SauveEntreeALaMort(int signal) {
    SauveEntreeEnCours();
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

}  // namespace
}  // namespace fuzz

// Given by the sanitizers' runtime when the program is built with one: called before a report ends
// the process (the sanitizers handle the fatal signals themselves).
extern "C" void __sanitizer_set_death_callback(void (*rappel)()) __attribute__((weak));

namespace fuzz {
namespace {

void SurveilleLaMort(const std::filesystem::path& chemin) {
    const std::string texte = chemin.string();
    const std::size_t n = std::min(texte.size(), sizeof(gEntreeEnCours.fChemin) - 1);
    std::copy_n(texte.data(), n, gEntreeEnCours.fChemin);
    gEntreeEnCours.fChemin[n] = '\0';
    static const bool installe = [] {
        if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(SauveEntreeEnCours);
        for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
            struct sigaction action = {};
            struct sigaction ancienne = {};
            ::sigaction(s, nullptr, &ancienne);
            // A handler already there is the sanitizer's: it reports, then calls the death callback.
            if (ancienne.sa_handler != SIG_DFL) continue;
            action.sa_handler = SauveEntreeALaMort;
            ::sigaction(s, &action, nullptr);
        }
        return true;
    }();
    (void)installe;
}

constexpr unsigned char kOctetsLimites[] = {0x00, 0xFF, 0x7F, 0x80, 0xC3, 0xE2, 0xF0, '0', '9', '-',
                                            '"',  '\\', '{',  '}',  '[',  ']',  '<',  '>',  '/', ':',
                                            ',',  ';',  '\n', ' ',  '&',  '#',  '%',  '\''};
const char* const kNombresLimites[] = {"0",          "-1",        "2147483647", "-2147483648",
                                       "4294967295", "99999999999999999999",    "1e308", "-0",
                                       "65536",      "18446744073709551616"};

}  // namespace

std::vector<std::string> LitGraines(std::string_view pilote) {
    std::vector<std::filesystem::path> fichiers;
    const std::filesystem::path dossier = std::filesystem::path(QUILLANE_DOSSIER_GRAINES) / pilote;
    if (std::filesystem::is_directory(dossier)) {
        for (const auto& entree : std::filesystem::directory_iterator(dossier)) {
            if (entree.is_regular_file()) fichiers.push_back(entree.path());
        }
    }
    std::sort(fichiers.begin(), fichiers.end());
    std::vector<std::string> graines;
    for (const auto& f : fichiers) graines.push_back(LitOctets(f));
    return graines;
}

std::size_t NombreEntrees(std::size_t parDefaut) {
    if (const char* texte = std::getenv("QUILLANE_FUZZ_ENTREES"); texte && *texte) {
        char* fin = nullptr;
        const unsigned long long n = std::strtoull(texte, &fin, 10);
        if (fin && *fin == '\0' && n > 0) return static_cast<std::size_t>(n);
    }
    return parDefaut;
}

Mutateur::Mutateur(std::uint64_t graine) : fHasard(graine) {}

std::size_t Mutateur::Hasard(std::size_t borne) {
    if (borne == 0) return 0;
    return std::uniform_int_distribution<std::size_t>(0, borne - 1)(fHasard);
}

void Mutateur::MuteUneFois(std::string& texte, const std::vector<std::string>& corpus) {
    switch (Hasard(9)) {
        case 0:  // one bit flipped
            if (!texte.empty()) texte[Hasard(texte.size())] ^= static_cast<char>(1u << Hasard(8));
            break;
        case 1:  // one byte set to a value that often hits a limit
            if (!texte.empty())
                texte[Hasard(texte.size())] =
                    static_cast<char>(kOctetsLimites[Hasard(std::size(kOctetsLimites))]);
            break;
        case 2:  // a byte inserted
            texte.insert(texte.begin() + static_cast<std::ptrdiff_t>(Hasard(texte.size() + 1)),
                         static_cast<char>(Hasard(2) ? kOctetsLimites[Hasard(std::size(kOctetsLimites))]
                                                     : Hasard(256)));
            break;
        case 3:  // a run removed
            if (!texte.empty()) {
                const std::size_t debut = Hasard(texte.size());
                texte.erase(debut, 1 + Hasard(std::min<std::size_t>(16, texte.size() - debut)));
            }
            break;
        case 4:  // a run duplicated in place
            if (!texte.empty()) {
                const std::size_t debut = Hasard(texte.size());
                const std::size_t longueur = 1 + Hasard(std::min<std::size_t>(32, texte.size() - debut));
                texte.insert(debut, texte.substr(debut, longueur));
            }
            break;
        case 5:  // a run of another seed spliced in
            if (!corpus.empty()) {
                const std::string& autre = corpus[Hasard(corpus.size())];
                if (!autre.empty()) {
                    const std::size_t debut = Hasard(autre.size());
                    const std::size_t longueur = 1 + Hasard(std::min<std::size_t>(64, autre.size() - debut));
                    texte.insert(Hasard(texte.size() + 1), autre.substr(debut, longueur));
                }
            }
            break;
        case 6:  // cut short
            if (!texte.empty()) texte.resize(Hasard(texte.size()));
            break;
        case 7: {  // a number replaced by one at a limit
            std::vector<std::size_t> chiffres;
            for (std::size_t i = 0; i < texte.size(); ++i)
                if (texte[i] >= '0' && texte[i] <= '9' && (i == 0 || texte[i - 1] < '0' || texte[i - 1] > '9'))
                    chiffres.push_back(i);
            if (!chiffres.empty()) {
                const std::size_t debut = chiffres[Hasard(chiffres.size())];
                std::size_t fin = debut;
                while (fin < texte.size() && texte[fin] >= '0' && texte[fin] <= '9') ++fin;
                texte.replace(debut, fin - debut, kNombresLimites[Hasard(std::size(kNombresLimites))]);
            }
            break;
        }
        default:  // a byte swapped with another
            if (texte.size() > 1) std::swap(texte[Hasard(texte.size())], texte[Hasard(texte.size())]);
            break;
    }
}

std::string Mutateur::Mute(const std::string& source, const std::vector<std::string>& corpus) {
    std::string texte = source;
    const std::size_t n = 1 + Hasard(4);
    for (std::size_t i = 0; i < n; ++i) MuteUneFois(texte, corpus);
    return texte;
}

BilanFuzz Parcours(std::string_view pilote, std::size_t parDefaut,
                   const std::function<bool(std::string_view)>& essai) {
    BilanFuzz bilan;
    const std::filesystem::path trace =
        std::filesystem::path(QUILLANE_DOSSIER_SORTIE_FUZZ) / ("dernier-essai-" + std::string(pilote));
    SurveilleLaMort(trace);
    auto essaie = [&](std::string_view source, const std::string& nom) {
        // In a block of its exact size: a string's spare capacity would hide a read past the end from
        // the address sanitizer.
        const std::unique_ptr<char[]> exacte(new char[source.size()]);
        std::copy(source.begin(), source.end(), exacte.get());
        const std::string_view entree(exacte.get(), source.size());
        gEntreeEnCours.fOctets = entree.data();
        gEntreeEnCours.fTaille = entree.size();
        ++bilan.fEntrees;
        try {
            const bool echecAvant = ::testing::Test::HasFailure();
            if (essai(entree)) ++bilan.fAcceptees;
            // A property the driver checks that fails keeps its input too, for replaying.
            if (!echecAvant && ::testing::Test::HasFailure()) {
                SauveEntreeEnCours();
                ADD_FAILURE() << pilote << ", " << nom << " : entrée dans " << trace.string();
            }
        } catch (const std::exception& e) {
            SauveEntreeEnCours();
            ADD_FAILURE() << pilote << ", " << nom << " : exception non prévue : " << e.what()
                          << " (entrée dans " << trace.string() << ")";
        } catch (...) {
            SauveEntreeEnCours();
            ADD_FAILURE() << pilote << ", " << nom << " : exception non prévue d'un type inconnu (entrée dans "
                          << trace.string() << ")";
        }
        gEntreeEnCours.fOctets = nullptr;  // its block goes now
    };

    if (const char* rejoue = std::getenv("QUILLANE_FUZZ_REJOUE"); rejoue && *rejoue) {
        essaie(LitOctets(rejoue), rejoue);
        return bilan;
    }

    const std::vector<std::string> graines = LitGraines(pilote);
    EXPECT_FALSE(graines.empty()) << "aucune graine pour " << pilote;
    for (std::size_t i = 0; i < graines.size(); ++i) essaie(graines[i], "graine " + std::to_string(i));
    if (graines.empty()) return bilan;

    Mutateur mutateur(GraineDuPilote(pilote));
    const std::size_t n = NombreEntrees(parDefaut);
    for (std::size_t i = 0; i < n && !::testing::Test::HasFailure(); ++i) {
        // Half the time a mutant of a mutant: deeper changes than one round gives.
        std::string entree = mutateur.Mute(graines[i % graines.size()], graines);
        if (i % 2) entree = mutateur.Mute(entree, graines);
        essaie(entree, "entrée " + std::to_string(i));
    }
    gEntreeEnCours.fOctets = nullptr;
    // The seeds are valid data: a parser that refuses them all is not being exercised.
    EXPECT_GT(bilan.fAcceptees, 0u) << pilote << " : aucune entrée acceptée, le lecteur n'est pas exercé";
    std::cout << pilote << " : " << bilan.fAcceptees << " entrées acceptées sur " << bilan.fEntrees << '\n';
    ::testing::Test::RecordProperty("entrees", static_cast<int>(bilan.fEntrees));
    ::testing::Test::RecordProperty("acceptees", static_cast<int>(bilan.fAcceptees));
    return bilan;
}

}  // namespace fuzz
