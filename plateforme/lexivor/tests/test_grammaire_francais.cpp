// French tagging: the readings made of the dictionary's fields, and the forms an entry gives
// back (the way from a lemma and wanted features to a word).

#include "lexivor/CacheMots.h"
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

TEST(EtiquetageFrancais, CeQuePeuventLesLectures) {
    // A noun-or-verb word, a word of one nature, an elided form, a word the dictionary lacks and a
    // sign: what each may be after tagging.
    EntreeMot ferme;
    ferme.correct = true;
    LisLecturesFrancais("po:nom is:fem is:sg", 1, 1, ferme.lectures);
    LisLecturesFrancais("po:v1_it____a po:ipre po:spre po:3sg", 2, 2, ferme.lectures);
    LisLecturesFrancais("po:adj is:fem is:sg", 3, 3, ferme.lectures);
    EntreeMot lentement;
    lentement.correct = true;
    LisLecturesFrancais("po:adv", 4, 4, lentement.lectures);
    EntreeMot inconnu; // not correct: its readings are not read
    LisLecturesFrancais("po:nom", 5, 5, inconnu.lectures);
    const std::vector<Etiquetage::Source> sources = {
        {u"ferme", &ferme, true, false, kFrancais},       {u"lentement", &lentement, true, false, kFrancais},
        {u"l'", nullptr, true, true, kFrancais},           {u"zorglub", &inconnu, true, false, kFrancais},
        {u",", nullptr, false, false, kLangueIndefinie},
    };
    const Etiquetage e = Etiquetage::Etiquette(sources);
    ASSERT_EQ(e.NombreMots(), 5);

    struct Cas {
        int mot;
        eNature nature;
        bool peut, seulement;
    };
    const Cas cas[] = {
        {0, eNature::kNom, true, false},          {0, eNature::kVerbe, true, false},
        {0, eNature::kAdjectif, true, false},     {0, eNature::kAdverbe, false, false},
        {1, eNature::kAdverbe, true, true},       {1, eNature::kNom, false, false},
        {2, eNature::kDeterminant, true, false},  {2, eNature::kPronom, true, false},
        {2, eNature::kPreposition, false, false}, {3, eNature::kNom, false, false},
        {4, eNature::kAucune, false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "mot " << c.mot << ", nature " << static_cast<int>(c.nature));
        EXPECT_EQ(e.Mot(c.mot).Peut(c.nature), c.peut);
        EXPECT_EQ(e.Mot(c.mot).Seulement(c.nature), c.seulement);
    }
    EXPECT_TRUE(e.Mot(0).PeutVerbe(kSubjonctifPresent));
    EXPECT_TRUE(e.Mot(0).PeutVerbe(kFormesConjuguees | kInfinitif));
    EXPECT_FALSE(e.Mot(0).PeutVerbe(kInfinitif | kParticipePasse));
    EXPECT_FALSE(e.Mot(1).PeutVerbe(kFormesConjuguees));
    EXPECT_TRUE(e.Mot(3).EstInconnu());

    // The room of a tagging is reused: the next sentence's words say only what their readings say.
    Etiquetage suivante = e;
    Etiquetage::Etiquette({{u"lentement", &lentement, true, false, kFrancais}}, suivante);
    ASSERT_EQ(suivante.NombreMots(), 1);
    EXPECT_TRUE(suivante.Mot(0).Seulement(eNature::kAdverbe));
    EXPECT_FALSE(suivante.Mot(0).PeutVerbe(kFormesConjuguees));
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
