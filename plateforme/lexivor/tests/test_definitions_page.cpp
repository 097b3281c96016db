// The definitions page on the system's works: "cat" from WordNet (by part of speech) then GCIDE, with
// WordNet's phrases of several words and GCIDE's; « maisonnette » from the Littré with its source line;
// « logiciel », which the Littré lacks, counting 0 and saying so. Then what any text does to the XML,
// and the bubble links read and written.

#include "lexivor/EchappementPages.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Lexivor.h"
#include "lexivor/XMLGenerateurDefinitions.h"

#include <gtest/gtest.h>

#include <filesystem>

using GDef = XMLGenerateurDefinitions;
using R = InterfaceAnalex_MotResultat;

namespace {

// One file stands for each of the three works, and all three are needed even by a test that reads
// only one of them.
bool Presents() {
    return std::filesystem::exists("/usr/share/stardict/dic/XMLittre.ifo") &&
           std::filesystem::exists("/usr/share/dictd/gcide.index") &&
           std::filesystem::exists("/usr/share/wordnet/data.noun");
}

std::string U8(const UniChaine& texte) {
    return texte.EnUTF8();
}

class PageDefinitionsEssai : public testing::Test {
protected:
    // gtest calls this once, ahead of the first SetUp of the suite.
    static void SetUpTestSuite() { lexivor::MetsDossiersDonnees({}); }
    // A skip raised here keeps the body of the test from running, so a machine without the
    // dictionaries reports skipped tests and not failed ones.
    void SetUp() override {
        if (!Presents())
            GTEST_SKIP() << "stardict-xmlittre, dict-gcide ou wordnet-base absent";
    }
};

} // namespace

TEST_F(PageDefinitionsEssai, CatDeWordNetPuisDeGcide) {
    const R cat(kAnglais, UniChaine("cat"), UniChaine("cat"), UniChaine("nom"), 1, 0);
    const auto g = GDef::Cree(cat, true, 1, 0, 0);
    ASSERT_NE(g, nullptr);
    // An assertion and not an expectation, because the next lines index the first two texts.
    ASSERT_GE(g->DonneTextes().size(), 2u);
    EXPECT_EQ(g->DonneTextes()[0].source.nom, "WordNet");
    EXPECT_EQ(g->DonneTextes()[1].source.nom, "GCIDE");
    EXPECT_GT(g->DonneNbDefinitions(true), g->DonneNbDefinitions(false)) << "the short form shows WordNet alone";
    EXPECT_EQ(g->DonneNbEntreesDefinitions(), 2);
    EXPECT_GT(g->DonneNbLocutions(), 5);
    const std::string xml = U8(g->DonneXMLDefinitionsEtLocutions(2, 0));
    EXPECT_NE(xml.find("<groupe nature=\"noun\">"), std::string::npos);
    EXPECT_NE(xml.find("<groupe nature=\"verb\">"), std::string::npos);
    // Compares positions in the page. A missing WordNet title gives npos, the largest value, and
    // fails the comparison too.
    EXPECT_LT(xml.find(">WordNet"), xml.find(">GCIDE")) << "WordNet's senses come first";
    EXPECT_NE(xml.find("<texte>alley cat</texte>"), std::string::npos) << "a lemma of several words";
    // The number shown in the page must be the one the generator counts. The closing quote in the
    // searched text keeps 6 from matching 60.
    EXPECT_NE(xml.find("<locutions nombre=\"" + std::to_string(g->DonneNbLocutions()) + "\""), std::string::npos);
    EXPECT_TRUE(g->DonneOptionNom());

    // Without phrases (a bubble's fragments): none are looked for.
    EXPECT_EQ(GDef::Cree(cat, true, 0, 0, 0)->DonneNbLocutions(), 0);
}

TEST_F(PageDefinitionsEssai, MaisonnetteDuLittreAvecSaSource) {
    const R mot(kFrancais, UniChaine("maisonnette"), UniChaine("maisonnette"), UniChaine("nom féminin"), 1, 0);
    const auto g = GDef::Cree(mot, true, 1, 0, 0);
    ASSERT_NE(g, nullptr);
    EXPECT_GE(g->DonneNbDefinitions(true), 1);
    const std::string xml = U8(g->DonneXMLDefinitionsEtLocutions(2, 0));
    EXPECT_NE(xml.find("<source nom=\"Littré\" date=\"1863–1877\">Littré (1863–1877)</source>"), std::string::npos);
    EXPECT_NE(xml.find("<texte>Petite maison.</texte>"), std::string::npos);
    EXPECT_NE(xml.find("<citation auteur=\"SCARR.\""), std::string::npos);
    // The short display has no quotations.
    EXPECT_EQ(U8(GDef::Cree(mot, false, 1, 0, 0)->DonneXMLDefinitions(1, 0)).find("<citation"), std::string::npos);
    // The title is the bare headword, without its part of speech.
    EXPECT_EQ(U8(g->DonneTitre()), "maisonnette");
}

TEST_F(PageDefinitionsEssai, LogicielCompteZeroEtLaPageDitPourquoi) {
    const R mot(kFrancais, UniChaine("logiciel"), UniChaine("logiciel"), UniChaine("nom masculin"), 1, 0);
    // A word without an article still gives a generator and not null. The counts are 0 and the
    // page carries a notice in place of the definitions.
    const auto g = GDef::Cree(mot, true, 1, 0, 0);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->DonneNbDefinitions(true), 0);
    EXPECT_EQ(g->DonneNbLocutions(), 0);
    EXPECT_FALSE(g->DonneOptionNom());
    // The apostrophes are searched in their escaped form, since the notice goes through the same
    // escaping as any other text.
    EXPECT_NE(U8(g->DonneXMLDefinitions(2, 0)).find("<avis>Le Littré (1863–1877) n&apos;a pas d&apos;article pour « logiciel ».</avis>"),
              std::string::npos)
        << U8(g->DonneXMLDefinitions(2, 0));
}

// ---- Without the works

TEST(PageDefinitions, ToutTexteExterieurEstEchappe) {
    // The texts are filled in by hand, so this test runs without the dictionaries. Markup is put
    // in the date, the headword, a definition, a quotation and a phrase, each of which reaches the
    // page by its own route.
    lexivor::TextesOuvrage t;
    t.source = {"Perso", "<2024>"};
    t.vedette = "a<b";
    // Begins with the closing tag of the page's own element: written as it is, it would end the
    // definitions early and leave the rest outside.
    t.definitions.push_back({"1.", "</definitions><script>x</script> & \"q\"", {{"c'est", "<A>", "", ""}}, {}});
    // XML 1.0 forbids the character 1 even as a reference, so it cannot be escaped and has to be
    // dropped.
    t.locutions.push_back({"l'<i>", {}, false, "d\x01"});
    const R mot(kFrancais, UniChaine("a<b"), UniChaine("a<b"), UniChaine("nom"), 1, 0);
    const auto g = GDef::CreeDepuisTextes(mot, {t}, true, 0, 0);
    const std::string xml = U8(g->DonneXMLDefinitionsEtLocutions(2, 0));
    EXPECT_EQ(xml.find("<script>"), std::string::npos);
    EXPECT_EQ(xml.find("<i>"), std::string::npos);
    EXPECT_EQ(xml.find("<A>"), std::string::npos);
    EXPECT_NE(xml.find("&lt;/definitions&gt;&lt;script&gt;x&lt;/script&gt; &amp; &quot;q&quot;"), std::string::npos);
    EXPECT_NE(xml.find("<titre>a&lt;b</titre>"), std::string::npos);
    EXPECT_EQ(xml.find('\x01'), std::string::npos);
    // The inserted text is the definitions element alone.
    const std::string insere = U8(GDef::ConvertisXMLEnTexteInsere(g->DonneXMLDefinitions(2, 0)));
    // rfind from position 0 can match only at the very start, so this reads as "starts with". A
    // leading XML declaration would make it fail.
    EXPECT_EQ(insere.rfind("<definitions", 0), 0u);
    // 14 is the length of the closing tag, so nothing may follow it.
    EXPECT_EQ(insere.substr(insere.size() - 14), "</definitions>");
}

TEST(PageDefinitions, MasquerLesDefinitionsDesLocutions) {
    lexivor::TextesOuvrage t;
    t.source = {"Littré", "1863–1877"};
    // This phrase carries its meaning in its own text, after the comma. Hiding definitions
    // therefore cuts it there and leaves "Faire le fou".
    t.locutions.push_back({"Faire le fou, faire des folies.", {{"cit", "A", "", ""}}, false, {}});
    // Here the meaning is a separate field: hiding it leaves the phrase whole and drops the
    // definition element.
    t.locutions.push_back({"alley cat", {}, false, "a homeless cat"});
    const R mot(kFrancais, UniChaine("fou"), UniChaine("fou"), UniChaine("nom"), 1, 0);
    const auto g = GDef::CreeDepuisTextes(mot, {t}, true, 0, GDef::kEntierCacherDefsLocutions);
    std::string xml = U8(g->DonneXMLLocutions(2, 0));
    EXPECT_NE(xml.find("<texte>Faire le fou</texte>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<texte>alley cat</texte></locution>"), std::string::npos);
    EXPECT_EQ(xml.find("homeless"), std::string::npos);
    // The option is changed on the same generator. The XML is produced again by the next call, so
    // the full phrase and the definition come back without a new search.
    g->MetsOptionCacherDefsLocutions(false);
    xml = U8(g->DonneXMLLocutions(2, 0));
    EXPECT_NE(xml.find("faire des folies."), std::string::npos);
    EXPECT_NE(xml.find("<definition>a homeless cat</definition>"), std::string::npos);
}

// The page scrolls to the anchor of the first highlight: it sits just before the first highlight,
// a sense or a word, whichever comes first, and only once; none without a highlight or the option.
struct CasAncre {
    const char* nom;
    const char* motsASurligner;
    // Senses are numbered from 1 in the order of the work: 1 marks the sense whose number reads
    // "1°".
    std::vector<std::int32_t> sensASurligner;
    // The value 8 is what asks for the anchor: the case without it marks the same kinds of things
    // and gets none.
    unsigned options;
    const char* avantLAncre; // the text just before the anchor; null: no anchor
};

// gtest finds this by the type of its argument and prints the case's name. Without it a failure
// would show the raw bytes of the structure.
void PrintTo(const CasAncre& cas, std::ostream* flux) { *flux << cas.nom; }

class AncrePremierSurlignement : public testing::TestWithParam<CasAncre> {};

TEST_P(AncrePremierSurlignement, JusteAvantLePremier) {
    lexivor::TextesOuvrage t;
    t.source = {"Littré", "1863–1877"};
    t.definitions.push_back({"1°", "Petite maison des champs.", {}, {}});
    t.definitions.push_back({"2°", "Cabane de jardin, petite loge.", {}, {}});
    const R mot(kFrancais, UniChaine("maisonnette"), UniChaine("maisonnette"), UniChaine("nom"), 1, 0);
    const auto g = GDef::CreeDepuisTextes(mot, {t}, true, 0, 0);
    g->MetsReglagesSurlignage(GetParam().options, true);
    g->MetsTexteASurligner(UniChaine::DepuisUTF8(GetParam().motsASurligner));
    g->MetsDefinitionsASurligner(GetParam().sensASurligner);
    const std::string xml = U8(g->DonneXMLDefinitions(2, 0));
    // The name is taken from the generator and not written out, so that the test follows the name
    // the page really uses.
    const std::string ancre = "<ancre nom=\"" + U8(GDef::NomAncrePremierSurlignement()) + "\"/>";
    const std::size_t ou = xml.find(ancre);
    if (!GetParam().avantLAncre) {
        EXPECT_EQ(ou, std::string::npos) << xml;
        return;
    }
    ASSERT_NE(ou, std::string::npos) << xml;
    // Searches again from one character further on: a second anchor would make the place to scroll
    // to ambiguous.
    EXPECT_EQ(xml.find(ancre, ou + 1), std::string::npos) << "one anchor: " << xml;
    const std::string avant = GetParam().avantLAncre;
    // Protects the subtraction below, which is unsigned and would wrap round if the anchor stood
    // too near the start.
    ASSERT_GE(ou, avant.size());
    EXPECT_EQ(xml.substr(ou - avant.size(), avant.size()), avant) << xml;
}

// In "Petite maison des champs." the word "maison" comes before "champs", so the anchor follows
// "Petite ". With sense 1 and the word "loge" of the second sense, the sense wins and the anchor
// comes right after its opening tag. With sense 2 and "maison", the word wins, being in the first
// sense.
INSTANTIATE_TEST_SUITE_P(
    Cas, AncrePremierSurlignement,
    testing::Values(CasAncre{"MotDuPremierSens", "maison champs", {}, 1 | 8, "<texte>Petite "},
                    CasAncre{"MotDuSecondSens", "loge", {}, 1 | 8, "<texte>Cabane de jardin, petite "},
                    CasAncre{"SensAvantUnMotPlusLoin", "loge", {1}, 1 | 2 | 8, "numero=\"1°\" surligne=\"oui\">"},
                    CasAncre{"MotAvantUnSensPlusLoin", "maison", {2}, 1 | 2 | 8, "<texte>Petite "},
                    CasAncre{"SansLOptionDeLAncre", "maison", {1}, 1 | 2, nullptr},
                    CasAncre{"SansSurlignage", "", {}, 1 | 2 | 8, nullptr}),
    [](const testing::TestParamInfo<CasAncre>& info) { return std::string(info.param.nom); });

TEST(PageDefinitions, LiensDeBulles) {
    // A link is written as text and read back, so the two directions are tested against each other
    // and not against a fixed wording.
    XMLGenerateurOuvrage::InfoLienPhylactere info;
    // The negative x checks that the sign survives the trip.
    info.x = -3, info.y = 4, info.largeur = 50, info.hauteur = 12;
    // Holds an underscore, the character that also parts the fields of a link, so it must not be
    // taken for the end of the identifier.
    info.identificateur = UniChaine("id_1");
    // Two fragments parted by a comma, which is what makes APlusieursFragmentsEncodays true.
    info.fragments = UniChaine("MR2.a,MR2.b");
    info.noMots = {7, 8};
    info.noDefs = {2};
    const auto lu = XMLGenerateurOuvrage::DonneInfoLienPhylactere(XMLGenerateurOuvrage::DonneLienPhylactere(info));
    ASSERT_TRUE(lu);
    EXPECT_EQ(lu->x, -3);
    EXPECT_EQ(U8(lu->Identificateur()), "id_1");
    EXPECT_TRUE(lu->APlusieursFragmentsEncodays());
    EXPECT_EQ(lu->NoMotsSurlignes(), (std::vector<std::int32_t>{7, 8}));
    EXPECT_EQ(lu->NoDefsSurlignes(), (std::vector<std::int32_t>{2}));

    XMLGenerateurOuvrage::InfoLienPhylactere locution;
    // Content of kind 1 points at a phrase by three numbers instead of carrying fragments. The -1
    // must come back as it is and not be read as absent.
    locution.genreContenu = 1;
    locution.identificateur = UniChaine("l");
    locution.indexLoc = 3, locution.posVarSyn = 0, locution.typSection = -1;
    const auto l = XMLGenerateurOuvrage::DonneInfoLienPhylactere(XMLGenerateurOuvrage::DonneLienPhylactere(locution));
    ASSERT_TRUE(l);
    EXPECT_EQ(l->IndexLoc(), 3);
    EXPECT_EQ(l->TypSection(), -1);

    // Each text breaks one rule: fields missing after the identifier, two numbers where a phrase
    // needs three, a letter in place of a number, a letter inside a list of numbers, a field too
    // many, and a text that does not begin like a link. All must give an empty result and not a
    // link filled in part.
    for (const char* mauvais : {"phylactere_1_2_3_4_0_id", "phylactere_1_2_3_4_1_id_1_2", "phylactere_1_2_3_4_2_id_x",
                                "phylactere_1_2_3_4_0_id_MR2.a_1,x", "phylactere_1_2_3_4_3_id_plus", "def-rien"})
        EXPECT_FALSE(XMLGenerateurOuvrage::DonneInfoLienPhylactere(UniChaine(mauvais))) << mauvais;
}
