// Each family of grammar and style rules in the real program: a text with one fault of each family,
// opened in the corrector, lists every fault as a row with its proposal; Return over the selected row
// writes that proposal into the text and the corrector goes on with the next row. The document's text,
// read back from the file the program saves as it ends, holds every proposal. One table per language:
// a family whose rules land adds its line (the sentence, the faulty fragment, the proposal expected).

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <QImage>

#include <gtest/gtest.h>

#include <span>
#include <sstream>
#include <string>
#include <vector>

// A namespace of its own: the folder's tests are compiled together.
namespace familles_regles {

using namespace bout_en_bout;

struct CasFamille {
    const char* famille;
    const char* phrase;      // a sentence of the text, alone on its line, with one fault
    const char* fragment;    // the faulty fragment, found once in the sentence
    const char* proposition; // what the row proposes in its place
};

// One fault a family, each caught by the rules the engine has today. The families whose remarks are
// style (pleonasms, criticised turns, anglicisms, redundancy) are listed apart, in the Style prism, where
// the corrector offers no correction: they are not in these tables.
constexpr CasFamille kFrancais[] = {
    {"accord", "Nous avons cueilli des pommes mûre au verger.", "mûre", "mûres"},
    {"accord-sujet", "Les oiseaux chante dans le jardin.", "chante", "chantent"},
    {"participe", "Elles sont sorti sans leur parapluie.", "sorti", "sorties"},
    {"conjugaison", "Si tu aurais le temps, tu viendrais.", "aurais", "avais"},
    {"homophones", "Elle à raison sur ce point.", "à", "a"},
    {"elision-euphonie", "Je ne ai rien vu.", "ne ai", "n'ai"},
    {"majuscules", "Nous partirons en Août prochain.", "Août", "août"},
    {"nombres", "Le billet coûte trois cent euros.", "cent", "cents"},
    {"paronymes", "Le danger éminent nous oblige à partir.", "éminent", "imminent"},
};

constexpr CasFamille kAnglais[] = {
    {"subject-verb", "The cats sleeps all day.", "sleeps", "sleep"},
    {"verb-forms", "You should of called me.", "of", "have"},
    {"articles-countability", "She waited for a hour.", "a", "an"},
    {"pronoun-case", "Between you and I, he is wrong.", "I", "me"},
    {"comparatives", "This box is more heavier than that one.", "more heavier", "heavier"},
    {"confused-words", "She is taller then her brother.", "then", "than"},
    {"punctuation", "I dont know.", "dont", "don't"},
    {"collocations", "The price depends of the season.", "of", "on"},
    {"real-word-typos", "We learn form our mistakes.", "form", "from"},
    {"non-standard", "Irregardless of the cost, we will go.", "Irregardless", "Regardless"},
};

// The sentence once the row's proposal is in.
std::string Corrigee(const CasFamille& c) {
    std::string phrase = c.phrase;
    // The fragment as a word: "a" in "waited for a hour", not the "a" of "waited".
    const std::string fragment = c.fragment;
    std::size_t p = 0;
    for (;;) {
        p = phrase.find(fragment, p);
        if (p == std::string::npos)
            return phrase;
        const bool avant = p == 0 || phrase[p - 1] == ' ';
        const std::size_t fin = p + fragment.size();
        const bool apres = fin == phrase.size() || phrase[fin] == ' ' || phrase[fin] == ',' || phrase[fin] == '.';
        if (avant && apres)
            return phrase.replace(p, fragment.size(), c.proposition);
        ++p;
    }
}

std::vector<std::string> Lignes(const std::string& texte) {
    std::vector<std::string> lignes;
    std::istringstream flux(texte);
    for (std::string ligne; std::getline(flux, ligne);)
        lignes.push_back(ligne);
    return lignes;
}

class FamillesRegles : public ::testing::TestWithParam<std::span<const CasFamille>> {};

TEST_P(FamillesRegles, RetourEcritLaPropositionDeChaqueFamille) {
    const std::span<const CasFamille> cas = GetParam();
    UtilisateurEssai utilisateur(NomTest());
    EcranVirtuel ecran(utilisateur, 1024, 768);
    if (!ecran.EstDisponible())
        GTEST_SKIP() << "Xvfb n’est pas installé";
    utilisateur.EcrisReglages(std::string("{") + kSansFenetreAuDemarrage + "}");
    std::string texte;
    for (const CasFamille& c : cas) {
        ASSERT_NE(Corrigee(c), c.phrase) << c.famille << " : le fragment n'est pas dans la phrase";
        texte += std::string(c.phrase) + "\n";
    }
    const auto fichier = utilisateur.EcrisFichier("familles.txt", texte);
    ProgrammeEssai programme(utilisateur, {QString::fromStdString(fichier.string())}, QByteArray(), &ecran);
    ASSERT_TRUE(ecran.AttendsUneFenetre()) << programme.Journal();
    QImage avant = CorrigeLeDocument(ecran);
    ASSERT_TRUE(ADesMarquesRouges(avant)) << "le correcteur montre les fautes" << programme.Journal();

    // The list opens on its first row; each Return corrects the selected row and selects the next.
    for (const CasFamille& c : cas) {
        ASSERT_TRUE(ecran.Touches({QStringLiteral("Return")})) << "xdotool";
        const QImage apres =
            AttendsEcranStable(ecran, [&](const QImage& vue) { return PixelsDifferents(avant, vue) > 200; });
        EXPECT_GT(PixelsDifferents(avant, apres), 200) << c.famille << " : Retour n'a rien changé";
        avant = apres;
    }
    EXPECT_TRUE(avant.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/familles-regles-") +
                           QString::fromStdString(cas.front().famille) + QStringLiteral(".png")));
    TermineNormalement(programme);

    const std::vector<std::string> lignes = Lignes(LisFichierTexte(fichier));
    ASSERT_EQ(lignes.size(), cas.size()) << LisFichierTexte(fichier) << programme.Journal();
    for (std::size_t i = 0; i < cas.size(); ++i)
        EXPECT_EQ(lignes[i], Corrigee(cas[i])) << cas[i].famille;
}

INSTANTIATE_TEST_SUITE_P(Langues, FamillesRegles,
                         ::testing::Values(std::span<const CasFamille>(kFrancais),
                                           std::span<const CasFamille>(kAnglais)),
                         [](const auto& info) { return info.index == 0 ? "Francais" : "Anglais"; });

} // namespace familles_regles
