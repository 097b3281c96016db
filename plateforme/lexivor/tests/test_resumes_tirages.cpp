// The works' data the dictionaries window asks of the analyser, on the system's works: the summaries
// under the list of works (« maison »: definitions with both information bits, synonyms), random
// draws of words holding a work, repeatable under a seed, and the note a word's work makes.

#include "EnvironnementMoteur.h"

#include "lexivor/ContenuOuvrages.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/TablesDerivees.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

namespace fs = std::filesystem;
using A = InterfaceAnalex;
using R = InterfaceAnalex_MotResultat;

namespace {

// One bit for each language, at the position of its number; TiragesParOuvrage shifts the mask back
// by the drawn word's language to see that it was asked for.
constexpr unsigned kFr = 1u << kFrancais;
constexpr unsigned kEn = 1u << kAnglais;

// The four are required together, so an installation with some of them skips the tests instead of
// failing on the work it lacks.
bool OuvragesInstalles() {
    return fs::exists("/usr/share/stardict/dic/XMLittre.ifo") && fs::exists("/usr/share/dictd/gcide.index") &&
           fs::exists("/usr/share/mythes/th_fr_FR_v2.idx") && fs::exists("/usr/share/mythes/th_en_US_v2.idx");
}

class OuvragesReels : public lexivor::essai::AvecDictionnairesSystemePourLaSuite {
protected:
    void SetUp() override {
        AvecDictionnairesSystemePourLaSuite::SetUp();
        // The base class's skip returns from its own SetUp alone; without this test the body would
        // go on to look for the works.
        if (IsSkipped())
            return;
        if (!OuvragesInstalles())
            GTEST_SKIP() << "stardict-xmlittre, dict-gcide ou mythes absents";
    }
    // Returns the null pointer after reporting it, because a gtest ASSERT cannot be used in a
    // function that returns a value. Callers must assert on the result before they dereference it.
    std::unique_ptr<R> Lis(const char* mot, eLangue langue) {
        auto r = monAnalex->DonneMotResultat(UniChaine::DepuisUTF8(mot), nullptr, langue);
        EXPECT_NE(r, nullptr) << mot;
        return r;
    }
    // Gives the first summary of that type, or null. The pointer goes into `liste`, so it holds
    // until the list is next changed.
    const ResumesDicos::Resume* Resume(const ResumesDicos::Liste& liste, int type) {
        const auto it = std::find_if(liste.begin(), liste.end(),
                                     [&](const ResumesDicos::Resume& r) { return r.TypeDictionnaire == type; });
        return it == liste.end() ? nullptr : &*it;
    }
    // gtest builds the fixture anew for each test, so each one has its own analyser. It is created
    // before SetUp runs, thus also for a test that is then skipped.
    std::unique_ptr<A> monAnalex = A::CreeInstance();
};

} // namespace

TEST_F(OuvragesReels, ResumesDeMaison) {
    const auto maison = Lis("maison", kFrancais);
    ASSERT_TRUE(maison);
    // The list starts with an entry of type 99 to show that DonneResumes replaces what it is given
    // and does not add to it; the search for 99 further down must find nothing.
    ResumesDicos::Liste resumes{{99, 0, UniChaine(u"reste d'avant")}};
    monAnalex->DonneResumes(*maison, resumes);
    const ResumesDicos::Resume* definitions = Resume(resumes, ResumesDicos::kResumeDefinitions);
    ASSERT_NE(definitions, nullptr);
    // An equality and not a test of bits: both pieces of information must be there, and no other.
    EXPECT_EQ(definitions->Info, ResumesDicos::kInfoDefinitions | ResumesDicos::kInfoLocutions);
    const std::string texte = definitions->ChaineResume.EnUTF8();
    EXPECT_NE(texte.find("définitions"), std::string::npos) << texte;
    EXPECT_NE(texte.find("locutions"), std::string::npos) << texte;
    // In the works' light markup, which the list of works reads: no tag it does not know.
    EXPECT_EQ(texte.find('<'), std::string::npos) << texte;
    const ResumesDicos::Resume* synonymes = Resume(resumes, ResumesDicos::kResumeSynonymes);
    ASSERT_NE(synonymes, nullptr);
    EXPECT_NE(synonymes->ChaineResume.EnUTF8().find("synonymes"), std::string::npos);
    EXPECT_NE(Resume(resumes, ResumesDicos::kResumeCitations), nullptr);
    EXPECT_NE(Resume(resumes, ResumesDicos::kResumeHistorique), nullptr);
    // A noun: no conjugation; no picture data: no illustrations; nothing of before stays.
    EXPECT_EQ(Resume(resumes, ResumesDicos::kResumeConjugaison), nullptr);
    EXPECT_EQ(Resume(resumes, ResumesDicos::kResumeIllustrations), nullptr);
    EXPECT_EQ(Resume(resumes, 99), nullptr);
    // In the order of the list of works, each kind once.
    ASSERT_FALSE(resumes.empty());
    EXPECT_EQ(resumes.front().TypeDictionnaire, ResumesDicos::kResumeDefinitions);
    // Compares each entry with all those before it, so a type that came twice would show even if
    // its two entries were not neighbours.
    for (std::size_t i = 1; i < resumes.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(resumes[i].TypeDictionnaire, resumes[j].TypeDictionnaire);
}

TEST_F(OuvragesReels, ResumesDUnVerbeEtDeMotsSansOuvrage) {
    const auto aimer = Lis("aimer", kFrancais);
    ASSERT_TRUE(aimer);
    ResumesDicos::Liste resumes;
    monAnalex->DonneResumes(*aimer, resumes);
    // The counterpart of "maison" above, a noun for which the same search must return null.
    EXPECT_NE(Resume(resumes, ResumesDicos::kResumeConjugaison), nullptr);
    // Words that hold nothing, or are no word at all, have no summary.
    struct Cas {
        const char* nom;
        R mot;
    };
    R plusieurs(kFrancais, UniChaine(u"pomme de terre"), UniChaine(), UniChaine(), 0, R::kMotPlusieursMots);
    // The last case takes "maison", which has summaries in French, under a language number of 7,
    // so the language is what must empty the list.
    const Cas cas[] = {
        {"vide", R()},
        {"inconnu", R(kFrancais, UniChaine(u"zzxq"), UniChaine(), UniChaine(), 0, R::kMotInconnu)},
        {"plusieurs mots", plusieurs},
        {"langue inconnue", R(static_cast<eLangue>(7), UniChaine(u"maison"), UniChaine(u"maison"), UniChaine(), 1, 0)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Starts from one default entry, so an empty list afterwards proves that the call cleared
        // it and did not merely leave it alone.
        resumes.assign(1, ResumesDicos::Resume{});
        monAnalex->DonneResumes(c.mot, resumes);
        EXPECT_TRUE(resumes.empty());
    }
}

// Each kind of draw gives a word that holds something in the work drawn for.
TEST_F(OuvragesReels, TiragesParOuvrage) {
    struct Cas {
        const char* nom;
        int ouvrage1;
        // -1 when the draw is for a single work; the count at the end of the loop then leaves it
        // out.
        int ouvrage2;
        unsigned masque;
    };
    const Cas cas[] = {
        {"définitions", A::kOuvrageDefinitions, A::kOuvrageLocutions, kFr},
        {"définitions anglaises", A::kOuvrageDefinitions, A::kOuvrageLocutions, kEn},
        {"conjugaison", A::kOuvrageConjugaison, -1, kFr},
        {"synonymes", A::kOuvrageSynonymes, A::kOuvrageAntonymes, kFr | kEn},
        {"historique", A::kOuvrageHistorique, -1, kFr},
        {"citations", A::kOuvrageCitations, -1, kFr},
        {"citations anglaises", A::kOuvrageCitations, -1, kEn},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Seeded again for each case, so that its draws do not depend on how many the cases before
        // it used up.
        monAnalex->MetsGraineTirages(42);
        // A draw may come back empty, so the loop goes on until the first word. If none has come
        // by the end, the pointer is still null and the assertion below fails.
        std::unique_ptr<R> mot;
        // As the library controller does: at most 100 draws.
        for (int i = 0; i < 100 && !mot; ++i)
            mot = monAnalex->TireMotOuvrages(c.ouvrage1, c.ouvrage2, c.masque);
        ASSERT_NE(mot, nullptr);
        EXPECT_TRUE((c.masque >> mot->DonneLangue()) & 1u);
        EXPECT_TRUE(monAnalex->AccepteMotResultat(mot.get()));
        // Sums what the two works hold, because the draw accepts a word found in either: a word
        // with 0 synonyms and 2 antonyms counts 2 and passes.
        const int n = lexivor::CompteOuvrage(*monAnalex, *mot, c.ouvrage1) +
                      (c.ouvrage2 >= 0 ? lexivor::CompteOuvrage(*monAnalex, *mot, c.ouvrage2) : 0);
        EXPECT_GT(n, 0) << mot->DonneMot().EnUTF8();
    }
}

TEST_F(OuvragesReels, TiragesSansOuvrageNiMasque) {
    monAnalex->MetsGraineTirages(7);
    std::unique_ptr<R> libre, francais, pondere;
    for (int i = 0; i < 100 && !libre; ++i)
        libre = monAnalex->TireMotLibre();
    for (int i = 0; i < 100 && !francais; ++i)
        francais = monAnalex->TireMotMasque(kFr);
    // Thirteen entries of equal weight, which add up to 1 and name no work, so the mask is what
    // bears on the result: the word must be English.
    const std::vector<A::EntreeTirage> table(13, A::EntreeTirage{1.f / 13.f, -1, -1});
    for (int i = 0; i < 100 && !pondere; ++i)
        pondere = monAnalex->TireMotPondere(table, kEn);
    // Checks the three pointers at once, as the lines below dereference them all.
    ASSERT_TRUE(libre && francais && pondere);
    EXPECT_TRUE(monAnalex->AccepteMotResultat(libre.get()));
    EXPECT_EQ(francais->DonneLangue(), kFrancais);
    EXPECT_EQ(pondere->DonneLangue(), kAnglais);
}

// Works that the language lacks give nothing at once, and so does input that makes no draw.
TEST_F(OuvragesReels, TiragesImpossibles) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Cas {
        const char* nom;
        std::vector<A::EntreeTirage> table;
        unsigned masque;
    };
    // Each case has one reason to fail: a work the language lacks, work numbers out of range, a
    // mask without a known language, an empty table, or weights that are zero, negative or not a
    // number.
    const Cas cas[] = {
        {"antonymes en anglais", {{1.f, A::kOuvrageAntonymes, -1}}, kEn},
        {"illustrations", {{1.f, A::kOuvrageIllustrations, -1}}, kFr | kEn},
        {"encyclopédie et mot inconnu", {{1.f, A::kOuvrageEncyclopedie, A::kOuvrageMotInconnu}}, kFr | kEn},
        {"ouvrages hors des numéros", {{1.f, 99, -7}}, kFr | kEn},
        {"aucun ouvrage", {{1.f, -1, -1}}, 0},
        {"masque sans langue connue", {{1.f, A::kOuvrageDefinitions, -1}}, 1u << 9},
        {"table vide", {}, kFr},
        {"poids nuls, négatifs ou non nombres", {{0.f, 0, 1}, {-3.f, 0, 1}, {nan, 0, 1}}, kFr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(monAnalex->TireMotPondere(c.table, c.masque), nullptr);
        for (const A::EntreeTirage& e : c.table) {
            // TireMotOuvrages takes no weight, so an entry that is impossible by its weight alone
            // has no place here. NaN, 0 and -3 are all left out by this condition.
            if (std::isfinite(e.poids) && e.poids > 0) {
                EXPECT_EQ(monAnalex->TireMotOuvrages(e.ouvrage1, e.ouvrage2, c.masque), nullptr);
            }
        }
    }
    EXPECT_EQ(monAnalex->TireMotMasque(0), nullptr);
}

TEST_F(OuvragesReels, UneGraineRendLesTiragesRepetables) {
    // Seeds the analyser, then lists six draws. An empty draw is noted "-" and keeps its place, so
    // two lists are compared draw by draw.
    const auto suite = [&](std::uint64_t graine) {
        monAnalex->MetsGraineTirages(graine);
        std::vector<std::string> mots;
        for (int i = 0; i < 6; ++i) {
            const auto m = monAnalex->TireMotMasque(kFr | kEn);
            mots.push_back(m ? m->DonneIdentifiant().EnUTF8() : "-");
        }
        return mots;
    };
    const auto premiere = suite(2026);
    EXPECT_EQ(suite(2026), premiere);
    // Compares whole lists: the two seeds may share a word at some place without failing the test.
    EXPECT_NE(suite(2027), premiere);
    // Another analyser with the same seed draws the same words.
    auto autre = A::CreeInstance();
    autre->MetsGraineTirages(2026);
    const auto m = autre->TireMotMasque(kFr | kEn);
    // Compares one draw with the first of the six, since the new analyser has made no other since
    // it was seeded.
    EXPECT_EQ(m ? m->DonneIdentifiant().EnUTF8() : "-", premiere.front());
}

TEST_F(OuvragesReels, NoteDUnMot) {
    struct Cas {
        const char* mot;
        eLangue langue;
        const char* debutNote; // null: no note
    };
    const Cas cas[] = {
        {"ami", kFrancais, "Suivant Laveaux"},
        {"house", kAnglais, "Note: House is much used"},
        {"maisonnette", kFrancais, nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.mot);
        const auto mot = Lis(c.mot, c.langue);
        ASSERT_TRUE(mot);
        const auto note = monAnalex->DonneNote(*mot);
        if (!c.debutNote) {
            // A word without a note may be told in two ways, a null pointer or a note of type 0,
            // and both are accepted.
            EXPECT_TRUE(!note || note->type == 0);
            continue;
        }
        ASSERT_NE(note, nullptr);
        EXPECT_NE(note->type, 0u);
        const std::string html = note->texte.EnUTF8();
        // rfind with position 0 can match nowhere but at the start, so this asks that the text
        // begin with the tag.
        EXPECT_EQ(html.rfind("<zonenote", 0), 0u) << html;
        EXPECT_NE(html.find(c.debutNote), std::string::npos) << html;
        EXPECT_EQ(html.find("<script"), std::string::npos);
    }
    EXPECT_EQ(monAnalex->DonneNote(R()), nullptr);
    // An unknown word whose text is itself markup must give no note at all, rather than a note
    // that repeats it.
    EXPECT_EQ(monAnalex->DonneNote(R(kFrancais, UniChaine(u"<script>"), UniChaine(u"<script>"), UniChaine(), 0,
                                     R::kMotInconnu)),
              nullptr);
}
