// Spelling proposals in a writer's order, with the system's dictionaries (hunspell-fr,
// hunspell-en-us and their thesauri); skipped when those dictionaries are not installed.

#include "EnvironnementMoteur.h"

#include "lexivor/CacheMots.h"
#include "lexivor/ClassementSuggestions.h"
#include "lexivor/Lexivor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

using namespace std::chrono_literals;
using lexivor::CacheMots;

namespace {

class ClassementSuggestions : public lexivor::essai::AvecDictionnairesSystemePourLaSuite {
protected:
    static std::vector<UniChaine> Propositions(eLangue langue, const char* mot) {
        std::vector<UniChaine> propositions;
        const auto cache = CacheMots::Pour(langue);
        EXPECT_TRUE(cache && cache->AttendsSuggestions(UniChaine::DepuisUTF8(mot).Vue(), 20s, propositions));
        return propositions;
    }
};

struct CasClassement {
    eLangue langue;
    const char* mot;
    const char* premier;
};

} // namespace

TEST_F(ClassementSuggestions, LaFauteLaPlusProbableVientEnTete) {
    const CasClassement cas[] = {
        // Accents and cedillas, doubled consonants, and both at once.
        {kFrancais, "garcon", "garçon"},
        // Both spellings of the 1990 rectifications are right by default: the rectified one is nearer.
        {kFrancais, "aparaitre", "apparaitre"},
        {kFrancais, "occurence", "occurrence"},
        {kFrancais, "francais", "français"},
        {kFrancais, "batiment", "bâtiment"},
        {kFrancais, "hopital", "hôpital"},
        {kFrancais, "interessant", "intéressant"},
        {kFrancais, "deja", "déjà"},
        {kFrancais, "ecole", "école"},
        {kFrancais, "appeller", "appeler"},
        {kFrancais, "environement", "environnement"},
        {kFrancais, "addresse", "adresse"},
        {kFrancais, "déveloper", "développer"},
        // Spellings heard alike, silent endings, swapped letters.
        {kFrancais, "maintenent", "maintenant"},
        {kFrancais, "recevoire", "recevoir"},
        {kFrancais, "parmis", "parmi"},
        {kFrancais, "acceuil", "accueil"},
        {kFrancais, "Garcon", "Garçon"},
        {kAnglais, "occurence", "occurrence"},
        {kAnglais, "recieve", "receive"},
        {kAnglais, "beleive", "believe"},
        {kAnglais, "accomodate", "accommodate"},
        {kAnglais, "untill", "until"},
        {kAnglais, "adress", "address"},
        {kAnglais, "teh", "the"},
        {kAnglais, "wich", "which"},
        {kAnglais, "tommorow", "tomorrow"},
        {kAnglais, "neccessary", "necessary"},
    };
    for (const CasClassement& c : cas) {
        SCOPED_TRACE(c.mot);
        const auto propositions = Propositions(c.langue, c.mot);
        ASSERT_FALSE(propositions.empty());
        EXPECT_EQ(propositions.front().EnUTF8(), c.premier);
        EXPECT_LE(propositions.size(), lexivor::kNombreMaxSuggestions);
    }
}

TEST_F(ClassementSuggestions, LesFormesVoisinesRestentBornees) {
    // A long word gives many near forms, never more than asked.
    const auto formes = lexivor::FormesVoisines(u"anticonstitutionnellement", kFrancais, 300);
    EXPECT_LE(formes.size(), 300u);
    EXPECT_FALSE(formes.empty());
}

TEST(CoutProposition, LesFautesCourantesCoutentMoins) {
    // An accent costs less than a keyboard slip, which costs less than any other letter.
    EXPECT_LT(lexivor::CoutProposition(u"garcon", u"garçon", kFrancais),
              lexivor::CoutProposition(u"garcon", u"gardon", kFrancais));
    EXPECT_LT(lexivor::CoutProposition(u"garcon", u"gardon", kFrancais),
              lexivor::CoutProposition(u"garcon", u"gascon", kFrancais));
    EXPECT_EQ(lexivor::ClePhonetique(u"maintenent", kFrancais),
              lexivor::ClePhonetique(u"maintenant", kFrancais));
    EXPECT_EQ(lexivor::CoutProposition(u"mot", u"mot", kFrancais), 0.0);
}
