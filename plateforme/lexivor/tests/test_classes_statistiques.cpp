// The classes the statistics file sentences and words under: length, reading ease, how common a
// word is; the engine files each sentence and each word under exactly one class of each.

#include "EnvironnementMoteur.h"

#include "fondrel/InfoUniCaractere.h"
#include "lexivor/AnalysePhrase.h"
#include "lexivor/ClassesStatistiques.h"
#include "lexivor/DetectionMoteur.h"
#include "lexivor/Prisme.h"

#include <gtest/gtest.h>

#include <algorithm>

using lexivor::essai::ClientCorrEssai;

namespace {

// A null prism becomes 0, which none of the expected classes uses, so a missing class shows as a
// failed comparison and not as a crash.
std::uint32_t Id(const Prisme* p) {
    return p ? p->DonneIdentifiant() : 0;
}

} // namespace

TEST(ClassesStatistiques, SyllabesEtIndice) {
    // The cases cover a final e or es that does not count ("porte", "portes", "make"), vowels
    // grouped into one sound ("oiseau" is 2), accented capitals, and a number, which has no
    // syllable.
    const struct {
        const char16_t* mot;
        eLangue langue;
        int syllabes;
    } mots[] = {{u"chat", kFrancais, 1},       {u"porte", kFrancais, 1},  {u"portes", kFrancais, 1},
                {u"ordinateur", kFrancais, 4}, {u"oiseau", kFrancais, 2}, {u"Été", kFrancais, 2},
                {u"make", kAnglais, 1},        {u"readability", kAnglais, 5}, {u"1984", kFrancais, 0}};
    for (const auto& m : mots)
        EXPECT_EQ(lexivor::CompteSyllabes(m.mot, m.langue), m.syllabes) << UniChaine(m.mot).EnUTF8();
    // Kandel and Moles: 207 − 1.015 × 10 − 73.6 × 1.5 = 86.45; Flesch: 206.835 − 10.15 − 84.6 × 1.5.
    EXPECT_NEAR(lexivor::IndiceLisibilite(10, 15, kFrancais), 86.45, 1e-9);
    // Ten words and fifteen syllables are taken as one sentence, 1.5 syllables a word: 206.835 −
    // 10.15 − 126.9 = 69.785.
    EXPECT_NEAR(lexivor::IndiceLisibilite(10, 15, kAnglais), 69.785, 1e-9);
    // The formula gives 207 − 40.6 − 73.6 × 4 = −128 here: the index stops at 0.
    EXPECT_EQ(lexivor::IndiceLisibilite(40, 160, kFrancais), 0.0);
    // The rows sit on both sides of each limit. Lengths change class at 10, 20 and 30 words. A
    // reading-ease limit belongs to the easier class: 80 is still 376 and 79.9 is 377, 40 is still
    // 378 and 39.9 is 379.
    const struct {
        int mots;
        std::uint32_t longueur;
        double indice;
        std::uint32_t lisibilite;
    } classes[] = {{1, 371, 100, 376}, {9, 371, 80, 376},  {10, 372, 79.9, 377}, {19, 372, 60, 377},
                   {20, 373, 59, 378}, {29, 373, 40, 378}, {30, 374, 39.9, 379}, {120, 374, 0, 379}};
    for (const auto& c : classes) {
        EXPECT_EQ(Id(lexivor::PrismeLongueurPhrase(c.mots)), c.longueur) << c.mots;
        EXPECT_EQ(Id(lexivor::PrismeLisibilite(c.indice)), c.lisibilite) << c.indice;
    }
    // No words means no class, not the shortest one.
    EXPECT_EQ(lexivor::PrismeLongueurPhrase(0), nullptr);
}

// The words must be known: the system's dictionaries.
class ClassesMoteur : public essai::AvecDictionnairesSysteme {
protected:
    void SetUp() override {
        essai::AvecDictionnairesSysteme::SetUp();
        // A skip in the base class does not stop this method, so the engine is created only if the
        // dictionaries were found.
        if (!IsSkipped())
            monMoteur = CtrlCorr::CreeInstance(&monClient);
    }
    void TearDown() override {
        monMoteur.reset();
        essai::AvecDictionnairesSysteme::TearDown();
    }
    ClientCorrEssai monClient;
    std::unique_ptr<CtrlCorr> monMoteur;
};

TEST_F(ClassesMoteur, ChaquePhraseEtChaqueMotOntLeurClasse) {
    // Length and reading ease are filed apart: the second sentence is in the shortest class and
    // the hardest one. It has nine words only if the elided "l’" is not counted as one, and a
    // tenth would move it to 372.
    const struct {
        const char* texte;
        std::uint32_t longueur;
        std::uint32_t lisibilite;
        std::vector<std::string> grammaticaux; // words filed as grammatical
        std::vector<std::string> pleins;       // words that are not
    } cas[] = {
        {"Le chat dort.", 371, 376, {"Le"}, {"chat", "dort"}},
        {"Les considérations institutionnelles internationales compliquent considérablement "
         "l’administration gouvernementale européenne.",
         371, 379, {"Les"}, {"considérations", "administration", "européenne"}},
        {"Le petit chat de la voisine dort tous les jours sur le mur du jardin quand il fait beau.", 372, 376,
         {"Le", "de", "la", "les", "sur", "il"}, {"petit", "chat", "voisine", "jardin"}},
        {"Le conseil municipal a longuement examiné les nombreuses propositions présentées par les habitants "
         "du quartier pendant la dernière réunion publique organisée au printemps.",
         373, 379, {"Le", "les", "par", "la"}, {"conseil", "propositions", "habitants"}},
        {"Les habitants du quartier préparent une grande fête pour célébrer le printemps.", 372, 377,
         {"Les", "une", "pour", "le"}, {"habitants", "fête", "printemps"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        monMoteur->InvalideAnalyses();
        const auto phrases = essai::Analyse(*monMoteur, monClient, UniChaine::DepuisUTF8(c.texte));
        ASSERT_EQ(phrases.size(), 1u);
        AnalysePhrase* a = monClient.DonneAnalyse(phrases[0]);
        ASSERT_NE(a, nullptr);
        // One length class and one reading-ease class, over the whole sentence.
        std::vector<const ExpressionMoteur*> expressions;
        a->DonneExpressions(expressions);
        std::vector<std::uint32_t> longueurs, lisibilites;
        for (const ExpressionMoteur* x : expressions) {
            if (x->DonneFiltre()->DescendDe(Prisme::TrouvePrisme(302)))
                longueurs.push_back(Id(x->DonneFiltre()));
            if (x->DonneFiltre()->DescendDe(Prisme::TrouvePrisme(303))) {
                lisibilites.push_back(Id(x->DonneFiltre()));
                // The span must cover the whole sentence; its end is one past the last token.
                EXPECT_EQ(x->DonneJetonDebut(), 0);
                EXPECT_EQ(x->DonneJetonFin(), a->DonneNombreJetons());
            }
        }
        // Comparing lists checks two things at once: the right class, and that it was given
        // exactly once.
        EXPECT_EQ(longueurs, std::vector<std::uint32_t>{c.longueur});
        EXPECT_EQ(lisibilites, std::vector<std::uint32_t>{c.lisibilite});
        // Every word has one frequency class; the grammatical ones are those expected.
        std::vector<std::string> grammaticaux;
        for (int t = 0; t < a->DonneNombreJetons(); ++t) {
            std::vector<const Prisme*> filtres;
            a->DonneFiltresJeton(t, -1, false, filtres);
            int frequences = 0;
            for (const Prisme* f : filtres)
                if (f && f->DescendDe(Prisme::TrouvePrisme(305))) {
                    ++frequences;
                    if (Id(f) == 381)
                        grammaticaux.push_back(a->DonneTexteJeton(t).EnUTF8());
                }
            const UniChaine jeton = a->DonneTexteJeton(t);
            // An elided token such as "l’" begins with a letter but ends with the typographic
            // apostrophe, so it is not a word here and must have no frequency class.
            const bool mot = !jeton.EstVide() && EstLettre(jeton.u16()[0]) && jeton.u16().back() != u'’';
            std::string ids;
            for (const Prisme* f : filtres)
                ids += " " + std::to_string(Id(f));
            EXPECT_EQ(frequences, mot ? 1 : 0) << jeton.EnUTF8() << ids;
        }
        // The expected words need only be among those found; other grammatical words in the
        // sentence do not fail the test. The comparison is exact, so "Le" and "le" are different
        // entries.
        for (const std::string& g : c.grammaticaux)
            EXPECT_NE(std::find(grammaticaux.begin(), grammaticaux.end(), g), grammaticaux.end()) << g;
        // This checks an absence, so a word proves something only if it is spelled as in the
        // sentence.
        for (const std::string& p : c.pleins)
            EXPECT_EQ(std::find(grammaticaux.begin(), grammaticaux.end(), p), grammaticaux.end()) << p;
    }
}
