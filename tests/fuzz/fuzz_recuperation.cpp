// The records of the recovery copies, as the program reads them at launch: one input is the record of
// one copy, in the present form ("<id>.json") or, when it starts as they did, the first form
// ("<id>.info"), beside a sound copy "<id>.rtfd". A record that cannot be read must leave the copy and
// itself where they are; one of the first form that can is rewritten in the present form, which reads
// back the same.

#include "Mutateur.h"

#include "application/documents/CopiesRecuperation.h"
#include "application/documents/FormatRTF.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

constexpr const char* kIdentifiantEssai = "a1b2-c3";
constexpr std::string_view kTexteCopie = "{\\rtf1\\ansi Texte \\b sauv\\'e9\\b0  de la copie.\\par Fin}";

void EcrisFichierRecuperation(const fs::path& chemin, std::string_view octets) {
    std::ofstream flux(chemin, std::ios::binary | std::ios::trunc);
    flux.write(octets.data(), static_cast<std::streamsize>(octets.size()));
}

bool LisFicheRecuperation(std::string_view fiche) {
    static const fs::path dossier = fs::path(QUILLANE_DOSSIER_SORTIE_FUZZ) / "recuperation";
    static const TexteRiche texteCopie = FormatRTF::Lis(kTexteCopie);
    const fs::path copie = dossier / (std::string(kIdentifiantEssai) + ".rtfd");
    // The copy is made once (reading never changes it); the records of the previous input go.
    static const bool copieFaite = [&] {
        std::error_code ec;
        fs::remove_all(dossier, ec);
        fs::create_directories(copie);
        EcrisFichierRecuperation(copie / "TXT.rtf", kTexteCopie);
        return true;
    }();
    (void)copieFaite;
    for (const char* extension : {".json", ".info"}) {
        std::error_code ec;
        fs::remove(dossier / (std::string(kIdentifiantEssai) + extension), ec);
    }
    const bool ancienne = fiche.starts_with("version=1\n");
    const fs::path cheminFiche = dossier / (std::string(kIdentifiantEssai) + (ancienne ? ".info" : ".json"));
    EcrisFichierRecuperation(cheminFiche, fiche);

    const CopiesRecuperation copies(UniChemin::DepuisNatif(dossier.string()));
    std::vector<UniChaine> erreurs;
    const std::vector<CopieRecuperation> lues = copies.LisToutes(&erreurs);
    if (lues.empty()) {
        // Refused, and nothing lost.
        EXPECT_EQ(erreurs.size(), 1u);
        EXPECT_TRUE(fs::exists(copie / "TXT.rtf"));
        EXPECT_TRUE(fs::exists(cheminFiche));
        return false;
    }
    EXPECT_TRUE(erreurs.empty());
    EXPECT_EQ(lues.size(), 1u);
    const CopieRecuperation& lue = lues.front();
    EXPECT_EQ(lue.identifiant, kIdentifiantEssai);
    EXPECT_TRUE(lue.texte == texteCopie);

    // Read a second time (a record of the first form was rewritten by the first): the same copy.
    const std::vector<CopieRecuperation> relues = copies.LisToutes(&erreurs);
    EXPECT_TRUE(erreurs.empty());
    if (relues.size() != 1u) {
        ADD_FAILURE() << "copie perdue à la deuxième lecture";
        return true;
    }
    EXPECT_EQ(relues.front().chemin, lue.chemin);
    EXPECT_EQ(relues.front().type, lue.type);
    EXPECT_EQ(relues.front().encodage, lue.encodage);
    if (ancienne) {
        EXPECT_FALSE(fs::exists(cheminFiche));
    }
    return true;
}

} // namespace

TEST(Fuzz, Recuperation) {
    fuzz::Parcours("recuperation", 1000, LisFicheRecuperation);
}
