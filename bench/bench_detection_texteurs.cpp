// Finding the word processors on this machine, as the integration tools do before anything else: the
// detection alone must stay well under 50 ms, starting no office program (and no dpkg-query). The
// second measure includes the upstream folders of a made-up /opt with a dozen entries.

#include "brindel/IAIntegration.h"
#include "brindel/InstallationsLibreOffice.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

void DetectionMachine(benchmark::State& etat) {
    const IARacinesRecherche racines;
    std::size_t trouvees = 0;
    for (auto _ : etat) {
        const std::vector<InstallationLibreOffice> installations = TrouveInstallationsLibreOffice(racines);
        trouvees = installations.size();
        benchmark::DoNotOptimize(installations.data());
    }
    etat.counters["installations"] = static_cast<double>(trouvees);
}
BENCHMARK(DetectionMachine)->Unit(benchmark::kMillisecond);

void DetectionAvecAmont(benchmark::State& etat) {
    namespace fs = std::filesystem;
    const fs::path opt = fs::temp_directory_path() / "bench-detection-texteurs";
    for (int i = 0; i < 12; ++i) {
        const fs::path dossier = opt / ("libreoffice7." + std::to_string(i)) / "program";
        fs::create_directories(dossier);
        for (const char* fichier : {"soffice", "unopkg", "libswlo.so"})
            std::ofstream(dossier / fichier) << "";
        std::ofstream(dossier / "versionrc") << "[Version]\nBuildVersion=7." << i << ".0.1\n";
    }
    IARacinesRecherche racines;
    racines.dossiersAmont = {opt.string()};
    for (auto _ : etat)
        benchmark::DoNotOptimize(TrouveInstallationsLibreOffice(racines).size());
    fs::remove_all(opt);
}
BENCHMARK(DetectionAvecAmont)->Unit(benchmark::kMillisecond);

} // namespace
