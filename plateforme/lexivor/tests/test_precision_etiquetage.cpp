// The tagger's accuracy on sentences tagged by hand (donnees/etiquetage/, format in their heads),
// through the real engine on the system's dictionaries: each language must keep the accuracy it has
// reached (a floor a little below it). Prints the accuracy, the most frequent confusions and every
// word tagged wrong, for the next fix.

#include "CorpusEtiquete.h"
#include "EnvironnementMoteur.h"

#include "lexivor/CtrlCorr.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

using namespace lexivor;
using namespace lexivor::essai;

namespace {

namespace fs = std::filesystem;

class PrecisionEtiquetage : public AvecDictionnairesSystemePourLaSuite {
protected:
    MesureEtiquetage Mesure(const char* fichier, eLangue langue) {
        const auto phrases = LisCorpusEtiquete(fs::path(LEXIVOR_DONNEES_ESSAI) / "etiquetage" / fichier);
        ClientCorrEssai client;
        const std::unique_ptr<CtrlCorr> moteur = CtrlCorr::CreeInstance(&client, langue);
        const MesureEtiquetage m = MesureCorpus(*moteur, client, phrases);
        std::printf("%s : %zu phrases, %d mots, %.1f %% justes\n%s", fichier, phrases.size(), m.mots,
                    m.Precision(), DecritConfusions(m, 15).c_str());
        for (const std::string& f : m.fautes)
            std::printf("    %s\n", f.c_str());
        // Every sentence must be read as the corpus cuts it: otherwise it measures nothing.
        for (const std::string& d : m.desalignees)
            ADD_FAILURE() << "jetons autres que ceux du corpus : " << d;
        return m;
    }
};

TEST_F(PrecisionEtiquetage, Francais) {
    const MesureEtiquetage m = Mesure("francais.txt", kFrancais);
    EXPECT_GE(m.mots, 1400);
    EXPECT_GE(m.Precision(), 90.5);
}

TEST_F(PrecisionEtiquetage, Anglais) {
    const MesureEtiquetage m = Mesure("anglais.txt", kAnglais);
    EXPECT_GE(m.mots, 1100);
    EXPECT_GE(m.Precision(), 94.0);
}

// The corpus reader refuses a tag it does not know, with the line.
TEST(CorpusEtiquete, EtiquetteInconnueRefusee) {
    const fs::path chemin = fs::current_path() / "corpus-etiquete-mal-forme.txt";
    {
        std::FILE* f = std::fopen(chemin.c_str(), "w");
        std::fputs("# tête\nLe/det chat/nom dort/v:fini .\nIl/pro dort/verbe .\n", f);
        std::fclose(f);
    }
    try {
        LisCorpusEtiquete(chemin);
        ADD_FAILURE() << "accepté";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(":3"), std::string::npos) << e.what();
    }
    fs::remove(chemin);
}

} // namespace
