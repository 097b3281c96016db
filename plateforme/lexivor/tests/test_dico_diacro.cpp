// The origins of words: the reader of the file format (its errors name the line) over a hand-written
// sample, and the process-wide dictionary answering from the origins derived from the works.

#include "DonneesEssai.h"
#include "fondrel/Exceptions.h"
#include "lexivor/DicoDiacro.h"
#include "lexivor/Lexivor.h"
#include "lexivor/TablesDerivees.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using diacro::DicoDiacroPub;
using sdd::exceptions::ErreurDeserialisation;

constexpr const char* kEchantillon = "# deux langues et trois mots\n"
                                     "langue | 1 | 1 | latin\n"
                                     "langue | 20 | 3 | francique\n"
                                     "\n"
                                     "mot | fr | Jardin | XIIe siècle | 20\n"
                                     "mot | fr | école | XIIe siècle | 1, 20\n"
                                     "mot | en | garden | XIVe siècle | 20\n";

TEST(DicoDiacro, LitLesLanguesEtLesMots) {
    const auto dico = DicoDiacroPub::Lis(kEchantillon);
    EXPECT_EQ(dico->DonneNombreLangues(), 2u);
    EXPECT_EQ(dico->DonneNombreMots(), 3u);
    EXPECT_EQ(dico->DonneNomLangue(20).u16(), u"francique");
    EXPECT_TRUE(dico->DonneNomLangue(2).EstVide());
    // Lemmas are matched without regard to case, in their own language only.
    EXPECT_EQ(dico->DonneNaissance(kFrancais, UniChaine("jardin")).u16(), u"XIIe siècle");
    EXPECT_TRUE(dico->DonneNaissance(kAnglais, UniChaine("jardin")).EstVide());
    std::vector<EntreeEtymologie> origines;
    dico->DonneEtymologies(kFrancais, UniChaine(u"ÉCOLE"), origines);
    const std::vector<EntreeEtymologie> attendu{{1, 1}, {20, 3}};
    EXPECT_EQ(origines, attendu);
}

TEST(DicoDiacro, UnFichierMalFormeEstRefuseEnNommantSaLigne) {
    struct Cas {
        const char* texte;
        const char* message;
    };
    const Cas cas[] = {
        {"langue | 1 | 1\n", "ligne 1"},
        {"langue | 0 | 1 | latin\n", "code de langue"},
        {"langue | 70000 | 1 | latin\n", "code de langue"},
        {"langue | 1 | 256 | latin\n", "groupe"},
        {"langue | 1 | 1 | latin\nlangue | 1 | 2 | grec\n", "ligne 2"},
        {"mot | fr | chat | XIIe siècle | 3\n", "non déclarée"},
        {"langue | 1 | 1 | latin\nmot | de | Katze | - | 1\n", "langue « de »"},
        {"langue | 1 | 1 | latin\nmot | fr | chat | - |\n", "sans origine"},
        {"langue | 1 | 1 | latin\nmot | fr | chat | - | 1\nmot | fr | Chat | - | 1\n", "ligne 3"},
        {"origine | 1\n", "inconnue"},
        {"langue | 1 | 1 | lat\xC3\n", "UTF-8"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        try {
            DicoDiacroPub::Lis(c.texte);
            ADD_FAILURE() << "accepté";
        } catch (const ErreurDeserialisation& e) {
            EXPECT_NE(e.MessageComplet().EnUTF8().find(c.message), std::string::npos) << e.MessageComplet().EnUTF8();
        }
    }
}

// The hand-written sample, read through the file format, names the origins of its words.
TEST(DicoDiacro, LEchantillonDonneLesOrigines) {
    const auto dico = DicoDiacroPub::Charge(UniChemin(LEXIVOR_DONNEES_ESSAI "/etymologies.txt"));
    EXPECT_EQ(dico->DonneNomLangue(1).u16(), u"latin");
    EXPECT_EQ(dico->DonneNaissance(kFrancais, UniChaine("Maison")).u16(), u"XIe siècle");
    EXPECT_EQ(dico->DonneNaissance(kAnglais, UniChaine("house")).u16(), u"avant 900");
    EXPECT_TRUE(dico->DonneNaissance(kFrancais, UniChaine("house")).EstVide());
    EXPECT_FALSE(dico->EstDerive(kFrancais, UniChaine("maison")));
    std::vector<EntreeEtymologie> origines;
    dico->DonneEtymologies(kFrancais, UniChaine("jardin"), origines);
    ASSERT_EQ(origines.size(), 1u);
    EXPECT_EQ(dico->DonneNomLangue(origines[0].langueOrigine).u16(), u"francique");
    EXPECT_EQ(origines[0].groupe, 3);
}

// The process-wide dictionary answers from the works: « maison » was born in the XIe century (its
// first attestation in the Littré's history) of Latin (« du lat. mansionem »); "house" of Old English.
TEST(DicoDiacro, LeDictionnaireCommunSuitLesOuvrages) {
    if (!std::filesystem::exists("/usr/share/stardict/dic/XMLittre.ifo") ||
        !std::filesystem::exists("/usr/share/dictd/gcide.index"))
        GTEST_SKIP() << "stardict-xmlittre ou dict-gcide absent";
    lexivor::MetsDossiersDonnees({});
    // Asked before the tables are ready, the words have no origins yet; the analysis does not wait.
    if (!lexivor::TablesDerivees::DonneSiPretes()) {
        EXPECT_TRUE(DicoDiacroPub::DonneChaineNaissanceMot(kFrancais, UniChaine("maison")).EstVide());
    }
    lexivor::TablesDerivees::Commun();
    ASSERT_TRUE(DicoDiacroPub::DonneErreurCommun().EstVide()) << DicoDiacroPub::DonneErreurCommun().EnUTF8();
    EXPECT_EQ(DicoDiacroPub::DonneChaineNaissanceMot(kFrancais, UniChaine("Maison")).u16(), u"XIe siècle");
    std::vector<EntreeEtymologie> origines;
    DicoDiacroPub::Commun()->DonneEtymologies(kFrancais, UniChaine("maison"), origines);
    ASSERT_FALSE(origines.empty());
    EXPECT_EQ(DicoDiacroPub::DonneChaineLangueSimple(origines[0].langueOrigine).u16(), u"latin");
    EXPECT_EQ(origines[0].groupe, 1);
    EXPECT_TRUE(DicoDiacroPub::Commun()->EstDerive(kFrancais, UniChaine("maison")));
    origines.clear();
    DicoDiacroPub::Commun()->DonneEtymologies(kAnglais, UniChaine("house"), origines);
    ASSERT_FALSE(origines.empty());
    EXPECT_EQ(DicoDiacroPub::DonneChaineLangueSimple(origines[0].langueOrigine).u16(), u"vieil anglais");
    EXPECT_TRUE(DicoDiacroPub::DonneChaineNaissanceMot(kAnglais, UniChaine("house")).EstVide());
}

// Without the works in the data folders the dictionary is empty and names the packages.
TEST(DicoDiacro, SansOuvragesLeDictionnaireEstVide) {
    essai::DossierTemporaire dossier;
    lexivor::MetsDossiersDonnees({dossier.DonneUniChemin()});
    lexivor::TablesDerivees::Commun();
    EXPECT_EQ(DicoDiacroPub::Commun()->DonneNombreMots(), 0u);
    EXPECT_NE(DicoDiacroPub::DonneErreurCommun().EnUTF8().find("stardict-xmlittre"), std::string::npos);
    lexivor::MetsDossiersDonnees({});
}

} // namespace
