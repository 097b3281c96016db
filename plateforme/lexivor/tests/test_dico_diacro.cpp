// The origins of words: the reader of the file format (its errors name the line), the process-wide
// dictionary read from the data folders (the program's own sample), and the word objects it fills.

#include "DonneesEssai.h"
#include "fondrel/Exceptions.h"
#include "lexivor/DicoDiacro.h"
#include "lexivor/Lexivor.h"

#include <gtest/gtest.h>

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

// The program's sample, read from the default data folders, names the origins of its words.
TEST(DicoDiacro, LEchantillonDuProgrammeDonneLesOrigines) {
    lexivor::MetsDossiersDonnees({});
    ASSERT_TRUE(DicoDiacroPub::DonneErreurCommun().EstVide()) << DicoDiacroPub::DonneErreurCommun().EnUTF8();
    EXPECT_EQ(DicoDiacroPub::DonneChaineLangueSimple(1).u16(), u"latin");
    EXPECT_EQ(DicoDiacroPub::DonneChaineNaissanceMot(kFrancais, UniChaine("Maison")).u16(), u"XIe siècle");
    EXPECT_EQ(DicoDiacroPub::DonneChaineNaissanceMot(kAnglais, UniChaine("house")).u16(), u"avant 900");
    EXPECT_TRUE(DicoDiacroPub::DonneChaineNaissanceMot(kFrancais, UniChaine("house")).EstVide());
    std::vector<EntreeEtymologie> origines;
    DicoDiacroPub::Commun()->DonneEtymologies(kFrancais, UniChaine("jardin"), origines);
    ASSERT_EQ(origines.size(), 1u);
    EXPECT_EQ(DicoDiacroPub::DonneChaineLangueSimple(origines[0].langueOrigine).u16(), u"francique");
    EXPECT_EQ(origines[0].groupe, 3);

}

// Without a sample in the data folders the dictionary is empty and says why.
TEST(DicoDiacro, SansFichierLeDictionnaireEstVide) {
    essai::DossierTemporaire dossier;
    lexivor::MetsDossiersDonnees({dossier.DonneUniChemin()});
    EXPECT_EQ(DicoDiacroPub::Commun()->DonneNombreMots(), 0u);
    EXPECT_FALSE(DicoDiacroPub::DonneErreurCommun().EstVide());
    essai::EcritFichier(dossier.Chemin() / "lexivor/etymologies.txt", "langue | 1 | 1\n");
    lexivor::MetsDossiersDonnees({dossier.DonneUniChemin(), UniChemin("/autre")});
    EXPECT_EQ(DicoDiacroPub::Commun()->DonneNombreMots(), 0u);
    EXPECT_NE(DicoDiacroPub::DonneErreurCommun().EnUTF8().find("ligne 1"), std::string::npos);
    lexivor::MetsDossiersDonnees({});
}

} // namespace
