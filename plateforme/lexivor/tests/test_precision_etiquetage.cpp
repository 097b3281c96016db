// The tagger's accuracy on sentences tagged by hand (donnees/etiquetage/, format in their heads),
// through the real engine on the system's dictionaries: each language must keep the accuracy it has
// reached (a floor a little below it). Prints the accuracy, the most frequent confusions and every
// word tagged wrong, for the next fix.

#include "CorpusEtiquete.h"
#include "EnvironnementMoteur.h"

#include "lexivor/AnalysePhrase.h"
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
    EXPECT_GE(m.Precision(), 97.0);
}

TEST_F(PrecisionEtiquetage, Anglais) {
    const MesureEtiquetage m = Mesure("anglais.txt", kAnglais);
    EXPECT_GE(m.mots, 1100);
    EXPECT_GE(m.Precision(), 95.5);
}

// The choices the grammar rules lean on most, word by word.
TEST_F(PrecisionEtiquetage, ChoixQueLesReglesAttendent) {
    struct Cas {
        eLangue langue;
        const char* phrase;
        int jeton;
        const char* attendue;
    };
    const Cas cas[] = {
        {kFrancais, "Il a une pomme.", 1, "v:fini"},        // "a" after a subject: avoir
        {kFrancais, "Le a est une lettre.", 1, "nom"},      // after a determiner: the letter
        {kFrancais, "Elle mange la pomme.", 3, "nom"},
        {kFrancais, "Il a mangé.", 2, "v:pp"},
        {kFrancais, "J'ai mangé.", 2, "v:pp"},
        {kFrancais, "Ils ont mangé.", 2, "v:pp"},
        {kFrancais, "Nous n'avons pas mangé.", 4, "v:pp"}, // over the negation
        {kFrancais, "Il veut manger.", 2, "v:inf"},
        {kFrancais, "Le programme lit le fichier.", 2, "v:fini"}, // the verb after its subject noun
        {kFrancais, "Elle porte une robe rouge.", 4, "adj"},
        {kFrancais, "La petite fille dort.", 1, "adj"},
        {kFrancais, "Il travaille en silence.", 2, "prep"},
        {kFrancais, "Il en veut.", 1, "pro"},
        {kAnglais, "He plants trees.", 1, "v:fini"}, // a third person, not a plural noun
        {kAnglais, "The plants grow.", 1, "nom"},
        {kAnglais, "I can swim.", 2, "v:inf"},        // the base form after a modal
        {kAnglais, "Does she play the piano?", 2, "v:inf"},
        {kAnglais, "We shop on Saturdays.", 1, "v:fini"},
        {kAnglais, "My sister works in a hospital.", 2, "v:fini"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.phrase);
        ClientCorrEssai client;
        const std::unique_ptr<CtrlCorr> moteur = CtrlCorr::CreeInstance(&client, c.langue);
        const auto phrases = Analyse(*moteur, client, UniChaine::DepuisUTF8(c.phrase));
        ASSERT_FALSE(phrases.empty());
        const AnalysePhrase* a = client.DonneAnalyse(phrases[0]);
        ASSERT_TRUE(a);
        EXPECT_EQ(EtiquetteChoisie(*a, c.jeton), c.attendue) << a->DonneTexteJeton(c.jeton).EnUTF8();
    }
}

// The detailed analysis shows each word as the tagger read it in its sentence, not the dictionary's
// first analysis: "a" is the verb after a subject and the noun after a determiner, "pomme" a noun
// after "la", "mangé" a participle after "a".
TEST_F(PrecisionEtiquetage, LAnalyseDetailleeSuitLEtiquetage) {
    struct Cas {
        const char* phrase;
        const char* ligne;     // the word's row, as shown
        const char* categorie; // its category in the analysis XML
    };
    const Cas cas[] = {
        {"Il a mangé la pomme.", "a — verbe, indicatif présent, 3e personne du singulier (avoir)",
         "verbe, indicatif présent, 3e personne du singulier"},
        {"Il a mangé la pomme.", "pomme — nom féminin singulier", "nom féminin singulier"},
        {"Il a mangé la pomme.", "mangé — verbe ou adjectif, participe passé", "verbe ou adjectif, participe passé"},
        {"Le a est la première lettre.", "a — nom masculin invariable", "nom masculin invariable"},
        {"Je pomme rarement.", "pomme — verbe, indicatif présent", "verbe, indicatif présent"},
    };
    ClientCorrEssai client;
    const std::unique_ptr<CtrlCorr> moteur = CtrlCorr::CreeInstance(&client, kFrancais);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.phrase);
        const auto phrases = Analyse(*moteur, client, UniChaine::DepuisUTF8(c.phrase));
        ASSERT_EQ(phrases.size(), 1u);
        const AnalysePhrase* a = client.DonneAnalyse(phrases[0]);
        ASSERT_TRUE(a);
        std::vector<UniChaine> lignes;
        a->DonneLignesAnalyseDetaillee(lignes);
        const std::string mot = std::string(c.ligne).substr(0, std::string(c.ligne).find(" —"));
        int jeton = -1;
        for (int t = 0; t < a->DonneNombreJetons() && jeton < 0; ++t)
            if (a->DonneTexteJeton(t).EnUTF8() == mot)
                jeton = t;
        std::string trouvee;
        for (const UniChaine& l : lignes)
            if (l.EnUTF8().starts_with(mot + " —"))
                trouvee = l.EnUTF8();
        EXPECT_TRUE(trouvee.starts_with(c.ligne)) << trouvee;
        const std::string xml = a->DonneXMLAnalyse(jeton).EnUTF8();
        EXPECT_NE(xml.find(std::string("categorie=\"") + c.categorie), std::string::npos) << xml;
    }
}

// Faults that only the tagging shows, each reported with its proposal.
TEST_F(PrecisionEtiquetage, FautesQueLEtiquetageMontre) {
    struct Cas {
        eLangue langue;
        const char* phrase;
        std::vector<std::pair<std::string, std::string>> attendus; // token -> proposal
    };
    const Cas cas[] = {
        {kFrancais, "Les enfant joue dans le jardin.", {{"enfant", "enfants"}, {"joue", "jouent"}}},
        {kAnglais, "My brother walk to school.", {{"walk", "walks"}}},
        {kAnglais, "The childrens plays outside.", {{"childrens", "children"}}},
        {kAnglais, "I read you're letter.", {{"you're", "your"}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.phrase);
        ClientCorrEssai client;
        const std::unique_ptr<CtrlCorr> moteur = CtrlCorr::CreeInstance(&client, c.langue);
        const auto detections = Detections(client, Analyse(*moteur, client, UniChaine::DepuisUTF8(c.phrase)));
        for (const auto& [jeton, proposition] : c.attendus) {
            const bool trouvee = std::any_of(detections.begin(), detections.end(), [&](const DetectionVue& d) {
                return d.texteJeton == jeton && d.correction == proposition;
            });
            EXPECT_TRUE(trouvee) << jeton << " -> " << proposition;
        }
    }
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
