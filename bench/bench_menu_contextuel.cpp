// The contextual-menu configuration: the built-in one written to its file and read back, and the
// menu built from it (the agent does both on every right click of another application).

#include "application/InfoMenuQuillane.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

// The preferences folder in a new temporary folder under `base`, removed at the end of the run.
void DossierDeMesure(const std::filesystem::path& base) {
    struct Dossiers {
        std::vector<std::string> crees;
        ~Dossiers() {
            std::error_code erreur;
            for (const std::string& d : crees)
                std::filesystem::remove_all(d, erreur);
        }
    };
    static Dossiers dossiers;
    std::string modele = (base / "quillane-bench-menu-XXXXXX").string();
    if (::mkdtemp(modele.data())) {
        dossiers.crees.push_back(modele);
        ::setenv("XDG_CONFIG_HOME", modele.c_str(), 1);
    }
}

// A builder whose operations cost nothing: what is measured is the walk over the configuration.
class MenuCompte : public InfoMenuQuillane {
public:
    long elements = 0;

protected:
    void AjouteElement(Poignee, const UniChaine&, const UniChaine&, const UniChaine&, std::int32_t, std::int32_t,
                       Poignee, Poignee, bool) override {
        ++elements;
    }
    void AjouteElementAvecSousMenu(Poignee, const UniChaine&, const UniChaine&, const UniChaine&, std::int32_t,
                                   std::int32_t, Poignee, Poignee, bool) override {
        ++elements;
    }
};

// On disk, the atomic write's sync waits for the device: most of the time is the disk's. In memory
// (/dev/shm), what is left is the program's own work.
void EcritEtRelit(benchmark::State& etat, const char* base) {
    DossierDeMesure(base ? std::filesystem::path(base) : std::filesystem::temp_directory_path());
    InfoMenuQuillane menu;
    menu.Charge();
    for (auto _ : etat) {
        if (!menu.Sauvegarde())
            etat.SkipWithError("écriture impossible");
        InfoMenuQuillane relu;
        relu.Charge();
        benchmark::DoNotOptimize(relu.valeursPrincipal.data());
    }
}
BENCHMARK_CAPTURE(EcritEtRelit, disque, nullptr)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EcritEtRelit, memoire, "/dev/shm")->Unit(benchmark::kMicrosecond);

void ConstruitLeMenu(benchmark::State& etat) {
    DossierDeMesure("/dev/shm");
    MenuCompte menu;
    menu.Charge();
    menu.rassembler = true;
    menu.sousMenuDictionnaires = menu.sousMenuGuides = true;
    menu.Sauvegarde();
    menu.Charge();
    for (auto _ : etat) {
        menu.ConstruisMenu(nullptr, true, false);
        benchmark::DoNotOptimize(menu.elements);
    }
}
BENCHMARK(ConstruitLeMenu)->Unit(benchmark::kMicrosecond);

} // namespace
