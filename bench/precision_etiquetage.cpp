// The tagger's accuracy on the sentences tagged by hand of the engine's tests
// (plateforme/lexivor/tests/donnees/etiquetage/), through the real engine on the system's
// dictionaries: per language, the words tagged right, the accuracy per part of speech and the most
// frequent confusions (expected -> chosen).
// Usage: precision_etiquetage [--fautes]   (--fautes also lists every word tagged wrong)

#include "CorpusEtiquete.h"

#include "lexivor/Lexivor.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

using namespace lexivor;
using namespace lexivor::essai;

int main(int argc, char** argv) {
    const bool fautes = argc > 1 && std::strcmp(argv[1], "--fautes") == 0;
    TableErreursChargement erreurs;
    if (lexivor::InitLib(kMasqueLangues, true, erreurs) != 0) {
        std::fprintf(stderr, "Modules de langue absents ou endommagés (hunspell-fr, hunspell-en-us)\n");
        return 2;
    }
    int sortie = 0;
    for (const auto& [fichier, langue] : {std::pair{"francais.txt", kFrancais}, std::pair{"anglais.txt", kAnglais}}) {
        try {
            const auto phrases =
                LisCorpusEtiquete(std::filesystem::path(QUILLANE_CORPUS_ETIQUETE) / fichier);
            ClientCorrEssai client;
            MesureEtiquetage m;
            {
                const std::unique_ptr<CtrlCorr> moteur = CtrlCorr::CreeInstance(&client, langue);
                m = MesureCorpus(*moteur, client, phrases);
            }
            std::printf("%s : %zu phrases, %d mots, %d justes : %.1f %%\n", fichier, phrases.size(), m.mots,
                        m.justes, m.Precision());
            std::printf("  par étiquette attendue :\n");
            for (const auto& [etiquette, compte] : m.parEtiquette)
                std::printf("    %-8s %4d / %4d  %5.1f %%\n", etiquette.c_str(), compte.first, compte.second,
                            100.0 * compte.first / compte.second);
            std::printf("  confusions les plus fréquentes (attendue -> choisie) :\n%s",
                        DecritConfusions(m, 20).c_str());
            for (const std::string& d : m.desalignees)
                std::printf("  phrase mal découpée : %s\n", d.c_str());
            if (fautes)
                for (const std::string& f : m.fautes)
                    std::printf("  %s\n", f.c_str());
            std::printf("\n");
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            sortie = 1;
        }
    }
    lexivor::FinaliseLib();
    return sortie;
}
