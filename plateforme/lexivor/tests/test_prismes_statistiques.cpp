// The grammatical categories of the statistics: one child of the categories prism per nature of the
// tagger, the frequent ones first, so that the rows the pie takes are the rows it counts.

#include "lexivor/Etiquetage.h"
#include "lexivor/Prisme.h"

#include <gtest/gtest.h>

namespace {

using lexivor::eNature;

TEST(PrismesStatistiques, LesCategoriesFrequentesViennentDAbord) {
    const Prisme* categories = Prisme::FiltreCategories();
    ASSERT_NE(categories, nullptr);
    ASSERT_EQ(categories->DonneNombreEnfants(), 11);
    // Every frequent category stands before every rare one, whatever their order of definition (the
    // verbs are defined after the proper nouns).
    bool rareVue = false;
    int frequentes = 0;
    for (long i = 0; i < categories->DonneNombreEnfants(); ++i) {
        const Prisme* c = categories->DonneEnfant(i);
        SCOPED_TRACE(c->DonneNom().EnUTF8());
        EXPECT_EQ(c->DonneParent(), categories);
        if (c->EstCategorieFrequente()) {
            EXPECT_FALSE(rareVue);
            ++frequentes;
        } else {
            rareVue = true;
        }
    }
    EXPECT_EQ(frequentes, 4);
    // Within each group the grammar's order stays.
    EXPECT_EQ(categories->DonneEnfant(0), Prisme::TrouvePrisme(351u)); // nouns
    EXPECT_EQ(categories->DonneEnfant(2), Prisme::TrouvePrisme(354u)); // verbs
    EXPECT_EQ(categories->DonneEnfant(4), Prisme::TrouvePrisme(352u)); // proper nouns, the first rare one
    // Not among the menus' prisms.
    EXPECT_FALSE(categories->DonneEnfant(0)->EstOffertDansMenus());
}

TEST(PrismesStatistiques, ChaqueNatureASaCategorie) {
    struct Cas {
        eNature nature;
        const char* nom;
        bool frequente;
    };
    const Cas cas[] = {
        {eNature::kNom, "Noms", true},
        {eNature::kNomPropre, "Noms propres", false},
        {eNature::kAdjectif, "Adjectifs", true},
        {eNature::kVerbe, "Verbes", true},
        {eNature::kAdverbe, "Adverbes", true},
        {eNature::kDeterminant, "Déterminants", false},
        {eNature::kPronom, "Pronoms", false},
        {eNature::kPreposition, "Prépositions", false},
        {eNature::kConjonction, "Conjonctions", false},
        {eNature::kInterjection, "Interjections", false},
        {eNature::kNombre, "Nombres", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Prisme* p = Prisme::FiltreCategorieNature(static_cast<unsigned>(c.nature));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->DonneParent(), Prisme::FiltreCategories());
        EXPECT_EQ(p->DonneNom().EnUTF8(), c.nom);
        EXPECT_EQ(p->EstCategorieFrequente(), c.frequente);
    }
    EXPECT_EQ(Prisme::FiltreCategorieNature(static_cast<unsigned>(eNature::kAucune)), nullptr);
    EXPECT_EQ(Prisme::FiltreCategorieNature(12), nullptr);
    // The verb forms are no categories.
    EXPECT_FALSE(Prisme::FiltreTemps()->DonneEnfant(0)->EstCategorieFrequente());
}

} // namespace
