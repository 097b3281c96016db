// French tagging: the readings made of the dictionary's fields, and the forms an entry gives
// back (the way from a lemma and wanted features to a word).

#include "lexivor/Etiquetage.h"
#include "lexivor/FichierAffixes.h"
#include "lexivor/IndexMorphologique.h"

#include <gtest/gtest.h>

using namespace lexivor;

TEST(EtiquetageFrancais, LecturesDesChamps) {
    std::vector<Lecture> l;
    LisLecturesFrancais("po:v1_it_q_ea po:ipre po:spre po:1sg po:3sg", 7, 42, l);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].nature, eNature::kVerbe);
    EXPECT_EQ(l[0].tiroirs, kIndicatifPresent | kSubjonctifPresent);
    EXPECT_EQ(l[0].personnes, kPremiereSingulier | kTroisiemeSingulier);
    EXPECT_TRUE(l[0].A(kTraitPremierGroupe) && l[0].A(kTraitPronominal));
    EXPECT_TRUE(l[0].A(kTraitAuxiliaireEtre) && l[0].A(kTraitAuxiliaireAvoir));
    EXPECT_EQ(l[0].lemme, 7u);
    EXPECT_EQ(l[0].entree, 42u);

    // One reading per part of speech; "epi" and "inv" are both genders and both numbers.
    l.clear();
    LisLecturesFrancais("po:nom po:adj is:epi is:inv", 1, 2, l);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].nature, eNature::kNom);
    EXPECT_EQ(l[1].nature, eNature::kAdjectif);
    EXPECT_EQ(l[1].genres, kMasculin | kFeminin);
    EXPECT_EQ(l[1].nombres, kSingulier | kPluriel);

    // A personal pronoun: its person from its rank and number.
    l.clear();
    LisLecturesFrancais("po:mg po:propersuj po:3pe is:fem is:pl", 1, 3, l);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].nature, eNature::kPronom);
    EXPECT_TRUE(l[0].A(kTraitSujet));
    EXPECT_EQ(l[0].personnes, kTroisiemePluriel);

    // Codes it does not know add nothing.
    l.clear();
    LisLecturesFrancais("po:inconnu xx:yy", 1, 4, l);
    EXPECT_TRUE(l.empty());
}

TEST(EtiquetageFrancais, FormesDUneEntree) {
    const auto index = IndexMorphologique::Construis("2\nchanter/A po:v1_it____a\nporte/S po:nom is:fem\n",
                                                     FichierAffixes::Lis("SET UTF-8\n"
                                                                         "SFX A Y 3\n"
                                                                         "SFX A er é er po:ppas is:mas is:sg\n"
                                                                         "SFX A er ent er po:ipre po:3pl\n"
                                                                         "SFX A er ons [^g]er po:ipre po:1pl\n"
                                                                         "SFX S Y 1\n"
                                                                         "SFX S 0 s . is:pl\n"));
    ASSERT_TRUE(index);
    EXPECT_EQ(index->DonneRacine(1), "chanter");
    EXPECT_EQ(index->DonneRacine(3), "");
    const auto formes = index->DonneFormes(1);
    std::vector<std::string> mots;
    for (const auto& f : formes)
        mots.push_back(f.forme);
    EXPECT_EQ(mots, (std::vector<std::string>{"chanter", "chanté", "chantent", "chantons"}));
    EXPECT_EQ(formes[2].morphologie, "po:v1_it____a po:ipre po:3pl");
    EXPECT_EQ(index->DonneFormes(2).size(), 2u);
    EXPECT_TRUE(index->DonneFormes(0).empty());
    EXPECT_TRUE(index->DonneFormes(99).empty());
}
