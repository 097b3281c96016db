// WordNet's files as our reader opens them: whatever the bytes of one of them, the reader refuses
// the folder with an error naming the file, or gives lemmas, entries and exceptions that stay inside
// the mapped files. An input is "<file name>\n<its bytes>"; the other files are small valid ones.

#include "Mutateur.h"
#include "OutilsPilotes.h"

#include "fondrel/Exceptions.h"
#include "lexivor/WordNet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace {

namespace fs = std::filesystem;

const char* const kLicence = "  1 Fichiers d'essai au format de WordNet.  \n  2   \n";

// Small files in WordNet's format (invented lines, not WordNet's own).
const std::map<std::string, std::string>& FichiersValides() {
    static const std::map<std::string, std::string> fichiers = {
        {"index.noun", std::string(kLicence) + "dog n 2 1 @ 2 1 00000010 00000020  \n"
                                               "goose n 1 0 1 0 00000030  \n"
                                               "ice_cream n 1 1 @ 1 0 00000040  \n"
                                               "mouse n 1 0 1 0 00000050  \n"},
        {"index.verb", std::string(kLicence) + "go v 2 2 @ ~ 2 1 00000010 00000020  \n"
                                               "run v 1 0 1 0 00000030  \n"},
        {"index.adj", std::string(kLicence) + "big a 1 0 1 0 00000010  \n"
                                              "good a 1 1 ! 1 0 00000020  \n"},
        {"index.adv", std::string(kLicence) + "well r 1 0 1 0 00000010  \n"},
        {"noun.exc", "geese goose\nmice mouse\n"},
        {"verb.exc", "ran run\nwent go\n"},
        {"adj.exc", "better good well\nbigger big\n"},
        {"adv.exc", "best well\n"},
    };
    return fichiers;
}

fs::path Dossier() {
    const fs::path dossier = fs::path(QUILLANE_DOSSIER_SORTIE_FUZZ) / "wordnet-fuzz";
    fs::create_directories(dossier);
    return dossier;
}

bool OuvreWordNet(std::string_view entree) {
    const std::size_t fin = entree.find('\n');
    std::string nom(entree.substr(0, fin == std::string_view::npos ? 0 : fin));
    if (!FichiersValides().count(nom))
        nom = "index.noun";
    const std::string_view octets = fin == std::string_view::npos ? entree : entree.substr(fin + 1);
    const fs::path dossier = Dossier();
    // Only the file the last input changed is written back: the others stay valid between inputs.
    // Removed, then written anew: a file cut to nothing and written again is flushed to the disk.
    const auto ecris = [&](const std::string& fichier, std::string_view contenu) {
        fs::remove(dossier / fichier);
        std::ofstream(dossier / fichier, std::ios::binary) << contenu;
    };
    static std::string change;
    if (change.empty()) {
        for (const auto& [fichier, contenu] : FichiersValides())
            ecris(fichier, contenu);
    } else if (change != nom) {
        ecris(change, FichiersValides().at(change));
    }
    ecris(nom, octets);
    change = nom;
    std::unique_ptr<lexivor::WordNet> wn;
    try {
        wn = lexivor::WordNet::Ouvre(UniChemin::DepuisNatif(dossier.string()));
    } catch (const sdd::exceptions::ErreurFichier& e) {
        EXPECT_NE(e.DonneMessage().EnUTF8().find(nom), std::string::npos) << e.DonneMessage().EnUTF8();
        return false;
    }
    for (const char* mot : {"geese", "dogs", "went", "better", "ice cream", "running", "x", ""})
        for (const auto& l : wn->DonneLemmes(mot)) {
            EXPECT_NE(l.entree, 0u);
            const auto retour = wn->DonneLemme(l.entree);
            EXPECT_TRUE(retour && retour->lemme == l.lemme);
            wn->DonneSynsets(l.entree);
        }
    for (int n = 0; n < lexivor::kNombreNaturesWordNet; ++n) {
        const auto nature = static_cast<lexivor::eNatureWordNet>(n);
        wn->ParcoursLemmes(nature, [&](std::string_view lemme, std::uint32_t entree) {
            EXPECT_EQ(wn->DonneEntree(lemme, nature) != 0, lemme.find(' ') == std::string_view::npos);
            EXPECT_FALSE(wn->DonneSynsets(entree).empty());
            return true;
        });
        wn->ParcoursExceptions(nature, [](std::string_view forme, std::string_view base) {
            EXPECT_FALSE(forme.empty() || base.empty());
            return true;
        });
    }
    return true;
}

} // namespace

TEST(Fuzz, WordNet) {
    fuzz::Parcours("wordnet", 3000, OuvreWordNet);
}

// Writes the seeds from the valid files above: run with --gtest_also_run_disabled_tests when they change.
TEST(FuzzGraines, DISABLED_WordNet) {
    for (const char* nom : {"index.noun", "index.verb", "index.adj", "noun.exc", "verb.exc", "adj.exc"})
        fuzz::EcrisGraine("wordnet", nom, std::string(nom) + "\n" + FichiersValides().at(nom));
}
