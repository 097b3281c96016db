// The user's settings as JSON: the value reader, the settings file of a preferences domain read at
// start-up, and the application's settings tree (its interface settings joined with the linguistic
// ones) taking the values it finds there.

#include "Mutateur.h"
#include "OutilsPilotes.h"

#include "application/StockPreferences.h"
#include "fondrel/Exceptions.h"
#include "fondrel/LitteralJS.h"
#include "fondrel/Valeur.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// The folder of the domain's file, emptied once.
const std::filesystem::path& DossierDomaine() {
    static const std::filesystem::path dossier = [] {
        const std::filesystem::path d = std::filesystem::path(QUILLANE_DOSSIER_SORTIE_FUZZ) / "reglages";
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        return d;
    }();
    return dossier;
}

// The domain's file as the user left it: read back as the dictionary it holds, or set aside whole and
// replaced by an empty domain.
void LisFichierDomaine(std::string_view octets, const sdd::Valeur* lue) {
    const std::filesystem::path& dossier = DossierDomaine();
    const std::filesystem::path fichier = dossier / "com.tolvane.Fuzz.json";
    std::ofstream(fichier, std::ios::binary) << octets;
    // The warning about a damaged file is kept here rather than printed once per input.
    std::ostringstream avertissements;
    std::streambuf* const erreurs = std::cerr.rdbuf(avertissements.rdbuf());
    const StockPreferences domaine("com.tolvane.Fuzz", UniChemin::DepuisNatif(dossier.string()));
    std::cerr.rdbuf(erreurs);
    if (lue && lue->EstDictionnaire()) {
        EXPECT_EQ(domaine.DonneDictionnaire(), *lue);
        EXPECT_TRUE(domaine.DonneCheminMisDeCote().DonneChaine().EstVide());
        EXPECT_EQ(avertissements.str(), "");
    } else {
        EXPECT_EQ(domaine.DonneDictionnaire(), sdd::Valeur::NouveauDictionnaire());
        EXPECT_NE(avertissements.str().find("endommagé"), std::string::npos);
        // Nothing is lost: the damaged file is kept aside, byte for byte.
        const std::string aCote = domaine.DonneCheminMisDeCote().Natif();
        ASSERT_FALSE(aCote.empty());
        std::ifstream flux(aCote, std::ios::binary);
        const std::string garde((std::istreambuf_iterator<char>(flux)), std::istreambuf_iterator<char>());
        EXPECT_EQ(garde, octets);
        std::filesystem::remove(aCote);
    }
}

bool LisReglages(std::string_view octets) {
    sdd::Valeur valeur;
    bool lue = true;
    try {
        valeur = sdd::Valeur::DepuisJSON(octets);
    } catch (const sdd::exceptions::ErreurDeserialisation&) {
        lue = false;
    }
    LisFichierDomaine(octets, lue ? &valeur : nullptr);
    if (!lue)
        return false;

    // Written again, compact or indented, the value reads back equal; a script literal cannot close
    // its element nor break a line.
    const std::string compact = valeur.EnJSON(false);
    EXPECT_EQ(sdd::Valeur::DepuisJSON(compact), valeur) << compact;
    EXPECT_EQ(sdd::Valeur::DepuisJSON(valeur.EnJSON(true)), valeur);
    const std::string litteral = EnLitteralJS(valeur);
    EXPECT_EQ(litteral.find("</"), std::string::npos);
    EXPECT_EQ(litteral.find("\u2028"), std::string::npos);

    // The settings tree takes what it knows and ignores the rest; what it writes reads back the same.
    const std::unique_ptr<ReglagesQuillane> arbre = fuzz::CopieArbreReglages();
    arbre->Deserialise(valeur);
    fuzz::VerifieRelectureReglages(*arbre, false);
    return true;
}

}  // namespace

TEST(Fuzz, Reglages) {
    fuzz::Parcours("reglages", 4000, LisReglages);
}

// Writes the seeds that the settings tree writes itself: run with --gtest_also_run_disabled_tests when
// the settings change. The hand-written ones (escapes, numbers, nesting) stay as they are.
TEST(FuzzGraines, DISABLED_Reglages) {
    const std::unique_ptr<ReglagesQuillane> arbre = fuzz::CopieArbreReglages();
    arbre->PrendsValeurAleatoire(7);
    fuzz::EcrisGraine("reglages", "arbre-aleatoire.json", arbre->SerialiseEnJSON());
    fuzz::EcrisGraine("reglages", "arbre-verrouille.json", arbre->SerialiseEnJSON(eFiltreReglagesVerrouillays));
}
