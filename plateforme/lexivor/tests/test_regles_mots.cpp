// The numbering of the rules' short words and the lists tested by numbers.

#include "lexivor/ReglesMots.h"

#include <gtest/gtest.h>

#include <string>

using namespace lexivor::detail;
using namespace std::string_view_literals;

namespace {

// Lists of their own, numbered while the program starts like the rules' lists.
const MotsFR kEssaiFR{u"le"sv, u"l'"sv, u"déjà"sv, u"quelles"sv, u"a"sv};
const MotsFR kEssaiAutreFR{u"le"sv, u"à"sv};
const MotsEN kEssaiEN{"it's", "shouldn't", "a"};

} // namespace

TEST(ReglesMots, UnMotEstDansSesListesSeulement) {
    struct Cas {
        std::u16string_view mot;
        bool dansEssai, dansAutre;
    };
    const Cas cas[] = {
        {u"le"sv, true, true},       {u"l'"sv, true, false},
        {u"déjà"sv, true, false},    {u"quelles"sv, true, false},
        {u"a"sv, true, false},       {u"à"sv, false, true},
        {u"la"sv, false, false},     {u"les"sv, false, false},
        {u"quelle"sv, false, false}, {u"Le"sv, false, false},
        {u"l’"sv, false, false},     {u""sv, false, false},
        {u"déjàs"sv, false, false},  {u"quellesquelles"sv, false, false},
    };
    for (const Cas& c : cas) {
        const std::uint16_t numero = NumeroMot(c.mot);
        EXPECT_EQ(kEssaiFR.Contient(numero), c.dansEssai) << std::string(c.mot.begin(), c.mot.end());
        EXPECT_EQ(kEssaiAutreFR.Contient(numero), c.dansAutre) << std::string(c.mot.begin(), c.mot.end());
        EXPECT_EQ(kEssaiFR.ContientMot(c.mot), c.dansEssai);
    }
    // One number per word, whichever lists name it; none for a word no list names.
    EXPECT_EQ(NumeroMot(u"le"sv), NumeroMot(std::u16string(u"le")));
    EXPECT_NE(NumeroMot(u"le"sv), NumeroMot(u"l'"sv));
    EXPECT_EQ(NumeroMot(u"zzz-aucune-liste"sv), 0);
    EXPECT_FALSE(kEssaiFR.Contient(0));
}

TEST(ReglesMots, LesDeuxSortesDeTexteOntChacuneLeurNumerotation) {
    EXPECT_TRUE(kEssaiEN.Contient(NumeroMot("it's"sv)));
    EXPECT_TRUE(kEssaiEN.Contient(NumeroMot("shouldn't"sv)));
    EXPECT_TRUE(kEssaiEN.Contient(NumeroMot("a"sv)));
    EXPECT_FALSE(kEssaiEN.Contient(NumeroMot("its"sv)));
    EXPECT_FALSE(kEssaiEN.ContientMot("an"sv));
    EXPECT_FALSE(kEssaiEN.ContientMot("shouldn't've"sv));
}

TEST(ReglesMots, LesListesDuMoteurTiennentDansLaNumerotation) {
    // A word beyond the room would never be found: every list of the rules must fit, with some
    // room to spare for the lists to come.
    EXPECT_LT(NumerotationMots<char16_t>::Commune().Nombre(), kMotsNumerotesMax * 3 / 4);
    EXPECT_LT(NumerotationMots<char>::Commune().Nombre(), kMotsNumerotesMax * 3 / 4);
    EXPECT_GT(NumerotationMots<char16_t>::Commune().Nombre(), 100u); // the rules' lists are linked in
}
