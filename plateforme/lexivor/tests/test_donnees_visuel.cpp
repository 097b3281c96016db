// The illustrated dictionary's picture data: the shipped set read and walked whole, the checks that
// refuse a damaged index (a table of faults, then random mutations of the real index), the reading of
// the user's set in place of the shipped one, the word identifier of a result and the work's titles.

#include "lexivor/DonneesVisuelFormatQuillane.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Lexivor.h"

#include "fondrel/Exceptions.h"

#include "DonneesEssai.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <string>

namespace fs = std::filesystem;
using visuel::DonneesVisuelFormatQuillane;
using visuel::IdEcran;

namespace {

// The source of the shipped set, which the tests only read or copy from: damage is done to a
// string in memory or inside a folder made by DossierEssai.
const fs::path kDonneesLivrees = fs::path(QUILLANE_DONNEES_SOURCES) / "illustrations";

using lexivor::essai::EcritFichier;
using lexivor::essai::LisFichier;

UniChemin Chemin(const fs::path& p) {
    return UniChemin::DepuisNatif(p.string());
}

// A folder of the build tree of its own, emptied first.
fs::path DossierEssai(const std::string& nom) {
    // Emptying happens on entry and not on exit, so leftovers of an interrupted run do no harm and
    // the files of the last run can still be looked at. Two calls with the same name wipe each
    // other's files, so each test needs its own names.
    const fs::path dossier = fs::path(LEXIVOR_CACHE_ESSAI) / "illustrations" / nom;
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    return dossier;
}

// The engine's data folders and the user's data folder, put back after the test.
class DossiersDonnees : public ::testing::Test {
protected:
    // Both settings belong to the whole process. The user's folder is moved to an empty one named
    // after the running test, since a set installed on the machine would otherwise be read in
    // place of the one under test.
    void SetUp() override {
        monAvant = lexivor::DonneDossiersDonnees();
        // The value is copied into a string at once, because the setenv below may invalidate the
        // pointer that getenv returned.
        if (const char* xdg = std::getenv("XDG_DATA_HOME"))
            monXdgAvant = xdg;
        monXdg = DossierEssai(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-xdg");
        ::setenv("XDG_DATA_HOME", monXdg.c_str(), 1);
    }
    // Puts back what SetUp found, so that the next test in the process does not inherit these
    // folders. A variable that did not exist is removed rather than set to an empty string, which
    // is why monXdgAvant is optional.
    void TearDown() override {
        lexivor::MetsDossiersDonnees(monAvant);
        if (monXdgAvant)
            ::setenv("XDG_DATA_HOME", monXdgAvant->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }
    // Gives the place where the user's set is looked for under XDG_DATA_HOME. It only builds the
    // path: a test that wants a user's set creates the folder itself, and the others leave it
    // absent.
    fs::path DossierUtilisateur() const { return monXdg / "tolvane" / "Quillane" / "illustrations"; }

    std::vector<UniChemin> monAvant;
    std::optional<std::string> monXdgAvant;
    fs::path monXdg;
};

// Calls every operation over every number the set names, and a few it does not: a set that was
// accepted answers them all without a fault. Returns how many labels are anchored.
std::size_t ParcoursComplet(const DonneesVisuelFormatQuillane& d) {
    std::size_t ancrees = 0;
    std::vector<std::uint32_t> entrees = d.DonneEntrees();
    // Adds numbers from both ends of the 32-bit range to those of the set, so that the lookups by
    // number are also tried where they may find nothing.
    entrees.insert(entrees.end(), {0u, 1u, 0xFFFFFFFFu});
    for (std::uint32_t e : entrees) {
        (void)d.DonneTitreEcran(e);
        (void)d.DonneDefinitionEtiquette(e);
        (void)d.DonneCheminThematique(e);
        (void)d.DonneSonEtiquette(e);
        (void)d.DonnePositionEtiquette(e);
        // The four results are left uninitialised and are not read: only the call itself matters
        // here.
        double g, h, dr, b;
        (void)d.DonneRectSelection(e, g, h, dr, b);
        // A stroke needs two points at least to have a segment to draw, so a shorter one should
        // not have got past the reading of the index.
        if (d.ACrochetSpecial(e)) {
            for (const auto& trait : d.DonneCrochetSpecial(e))
                EXPECT_GE(trait.Taille(), 2u);
        }
        // Goes from the label to its screen and back to a label. For an unknown number the two
        // parts must still form an identifier that can be looked up.
        const IdEcran ecran(d.DonnePremierePartieIdEcran(e), d.DonneSecondePartieIdEcran(e));
        (void)d.DonneEtiquetteEcran(ecran);
    }
    std::vector<IdEcran> ecrans = d.DonneEcrans();
    // Two more screens are tried besides the listed ones, at the low end and at the top of the
    // range, for the case where the lists come back empty.
    ecrans.emplace_back(0, 0);
    ecrans.emplace_back(0xFFFFFFFFu, 7);
    for (const IdEcran& ecran : ecrans) {
        // Each result groups its anchors by illustration, so the count adds up the size of the
        // groups for points, links and brackets in turn. The titles of illustrations come as a
        // flat list and are added whole.
        for (const auto& groupe : d.DonnePointsAvecPositions(ecran))
            ancrees += groupe.second.size();
        for (const auto& groupe : d.DonneLiensAvecPositions(ecran))
            ancrees += groupe.second.size();
        for (const auto& groupe : d.DonneCrochetsAvecPositions(ecran))
            ancrees += groupe.second.size();
        ancrees += d.DonneEtiquettesIllustrations(ecran).size();
        (void)d.DonnePoints(ecran);
        (void)d.DonneLiens(ecran);
        (void)d.DonneCrochets(ecran);
        for (const visuel::SousImage& s : d.DonneSousImages(ecran))
            (void)d.DonneEtiquetteSousImage(s.monNumero);
    }
    for (std::uint32_t t : d.DonneTypesIllustrations())
        (void)d.DonneEcranIllustration(t);
    // Every identifier given by the word list must be accepted by the lookup of illustrations. So
    // must -1, the value that DonneIdentifiantMot returns for a word it does not know.
    for (const auto& [vedette, identifiant] : d.DonneMots())
        (void)d.DonneIllustrationsMot(identifiant);
    (void)d.DonneIllustrationsMot(-1);
    return ancrees;
}

} // namespace

// ---------------------------------------------------------------- the shipped set

TEST(DonneesVisuel, LeJeuLivreSeLitEtChaqueReferenceSeResout) {
    const auto d = DonneesVisuelFormatQuillane::Charge(Chemin(kDonneesLivrees));
    ASSERT_TRUE(d);
    // A set rather than a counter, so that the minimum of 60 at the end applies to distinct
    // labels, even if one of them is anchored several times.
    std::set<std::uint32_t> etiquettesAncrees;
    int points = 0, liens = 0, crochets1 = 0, crochets2 = 0, courbes = 0, titresIllustrations = 0;
    bool ecranDeDeuxIllustrations = false;
    for (const IdEcran& ecran : d->DonneEcrans()) {
        const std::uint32_t nom = d->DonneEtiquetteEcran(ecran);
        ASSERT_TRUE(d->DonneTitreEcran(nom)) << nom;
        // Round trip: the screen gives its label, and the two parts stored for that label must
        // rebuild the same screen.
        EXPECT_EQ(IdEcran(d->DonnePremierePartieIdEcran(nom), d->DonneSecondePartieIdEcran(nom)), ecran);
        const auto image = d->DonneImageEcran(ecran);
        ASSERT_TRUE(image);
        EXPECT_NE(image->Vue().find("<svg"), std::string_view::npos);
        std::set<std::uint32_t> illustrations;
        // Run for each anchor of whatever kind. It notes the illustration and the label, then
        // checks that the label leads back to this screen and has a title, a definition, a
        // position and a sound, and that the illustration has a frame. A failing ASSERT in here
        // leaves only the lambda, so the loops go on to the next anchor.
        auto compte = [&](std::uint32_t illustration, std::uint32_t etiquette) {
            illustrations.insert(illustration);
            etiquettesAncrees.insert(etiquette);
            EXPECT_EQ(IdEcran(d->DonnePremierePartieIdEcran(etiquette), d->DonneSecondePartieIdEcran(etiquette)), ecran);
            EXPECT_TRUE(d->DonneTitreEcran(etiquette));
            const auto definition = d->DonneDefinitionEtiquette(etiquette);
            ASSERT_TRUE(definition) << etiquette;
            EXPECT_EQ(definition->EnUTF8().back(), '.') << etiquette; // one sentence
            EXPECT_EQ(d->DonnePositionEtiquette(etiquette).monEtiquette, etiquette);
            const auto son = d->DonneSon(d->DonneSonEtiquette(etiquette));
            ASSERT_TRUE(son) << etiquette;
            // Every page of an Ogg stream begins with these four letters, so this tells a real
            // sound file from some other content.
            EXPECT_EQ(son->Vue().substr(0, 4), "OggS");
            double g, h, dr, b;
            EXPECT_TRUE(d->DonneCadreIllustration(illustration, g, h, dr, b));
        };
        for (const auto& [illus, paires] : d->DonnePointsAvecPositions(ecran))
            for (const auto& [point, position] : paires) {
                ++points;
                // The boolean counts as 0 or 1, so this adds up the points that also carry a
                // special bracket.
                courbes += d->ACrochetSpecial(point.monEtiquette);
                EXPECT_EQ(point.monEtiquette, position.monEtiquette);
                compte(illus, point.monEtiquette);
            }
        for (const auto& [illus, filets] : d->DonneLiensAvecPositions(ecran))
            for (const auto& filet : filets) {
                ++liens;
                compte(illus, filet.monLien.monEtiquette);
            }
        for (const auto& [illus, paires] : d->DonneCrochetsAvecPositions(ecran))
            for (const auto& [crochet, position] : paires) {
                (crochet.monGenre == 1 ? crochets1 : crochets2)++;
                compte(illus, crochet.monEtiquette);
            }
        for (const auto& filet : d->DonneEtiquettesIllustrations(ecran)) {
            ++titresIllustrations;
            compte(filet.monIllustration, filet.maPosition.monEtiquette);
        }
        // One screen with two illustrations is enough for the whole set; the flag keeps its value
        // once it is true.
        ecranDeDeuxIllustrations |= illustrations.size() >= 2;
        // Every label of a sub-image is one of the screen's.
        for (const visuel::SousImage& s : d->DonneSousImages(ecran)) {
            // A sub-image may have no label of its own, which is given as 0; only another value
            // has to have a title.
            const std::uint32_t propre = d->DonneEtiquetteSousImage(s.monNumero);
            if (propre) {
                EXPECT_TRUE(d->DonneTitreEcran(propre));
            }
            for (std::uint32_t e : s.mesEtiquettes)
                EXPECT_EQ(IdEcran(d->DonnePremierePartieIdEcran(e), d->DonneSecondePartieIdEcran(e)), ecran) << e;
        }
    }
    // Between the plates, one anchor of each kind at least, a screen of two illustrations, 60 labels.
    EXPECT_GT(points, 0);
    EXPECT_GT(liens, 0);
    EXPECT_GT(crochets1, 0);
    EXPECT_GT(crochets2, 0);
    EXPECT_GT(courbes, 0);
    EXPECT_GT(titresIllustrations, 0);
    EXPECT_TRUE(ecranDeDeuxIllustrations);
    EXPECT_GE(etiquettesAncrees.size(), 60u);
    for (std::uint32_t t : d->DonneTypesIllustrations()) {
        // In the shipped set each type has a thumbnail at rank 0 and none at rank 1, which must
        // give nothing rather than an error.
        EXPECT_TRUE(d->DonneVignette(t, 0)) << t;
        EXPECT_FALSE(d->DonneVignette(t, 1));
        // The label found for a type must be the name of a screen: going to its screen and asking
        // for that screen's label has to return the same number.
        const std::uint32_t a = d->DonneEcranIllustration(t);
        EXPECT_EQ(d->DonneEtiquetteEcran(IdEcran(d->DonnePremierePartieIdEcran(a), d->DonneSecondePartieIdEcran(a))), a);
    }
    // The default title and the two thematic tags that the menus leave out.
    for (std::uint32_t entree : {635u, 3926u, 4086u})
        EXPECT_TRUE(d->DonneTitreEcran(entree)) << entree;
    const std::int32_t bicyclette = d->DonneIdentifiantMot(UniChaine(u"bicyclette"));
    ASSERT_GE(bicyclette, 0);
    EXPECT_FALSE(d->DonneIllustrationsMot(bicyclette).empty());
    // A word missing from the index gives -1, and 0 is a valid identifier, hence the comparison
    // with zero above rather than a test for truth.
    EXPECT_EQ(d->DonneIdentifiantMot(UniChaine(u"ornithorynque")), -1);
    ParcoursComplet(*d);
}

TEST(DonneesVisuel, LesListesGardentLeursBornes) {
    const auto d = DonneesVisuelFormatQuillane::Charge(Chemin(kDonneesLivrees));
    const auto sousImages = d->DonneSousImages(IdEcran(1, 0));
    ASSERT_GT(sousImages.Taille(), 0u);
    // An index equal to the size is the first one out of range.
    EXPECT_THROW((void)sousImages[sousImages.Taille()], sdd::exceptions::IndexHorsBorne);
    EXPECT_THROW((void)sousImages[0].mesEtiquettes[100000], sdd::exceptions::IndexHorsBorne);
    // An unknown label gives an empty list without an error; it is reading its first element that
    // throws. An unknown screen gives an empty list in the same way.
    EXPECT_THROW((void)d->DonneCrochetSpecial(424242)[0], sdd::exceptions::IndexHorsBorne);
    EXPECT_TRUE(d->DonneSousImages(IdEcran(999, 0)).EstVide());
}

TEST(DonneesVisuel, UnCadreDevientDesCoordonneesDeLaVue) {
    // Frames are expressed in ten-thousandths of the picture, as left, top, right and bottom, and
    // the result as left, top, width and height. With a picture of 800 by 550 placed at (1, 1),
    // 2500 gives 1 + 200 = 201 and 5000 gives 1 + 275 = 276. The width is 5000 ten-thousandths of
    // 800, so 400, and the height 5000 of 550, so 275.
    const visuel::RectangleVisuel image{1, 1, 800, 550};
    EXPECT_EQ(DonneesVisuelFormatQuillane::ConvertisCadreIllustration(0, 0, 10000, 10000, image), image);
    EXPECT_EQ(DonneesVisuelFormatQuillane::ConvertisCadreIllustration(2500, 5000, 7500, 10000, image),
              (visuel::RectangleVisuel{201, 276, 400, 275}));
}

// ---------------------------------------------------------------- damaged indexes

namespace {

struct CasIndex {
    const char* nom;
    // A plain function pointer, which is enough because the lambdas of the table capture nothing.
    // The text is passed by value, so each case damages its own copy.
    std::string (*abime)(std::string);
};

// Changes the first occurrence only. A missing passage throws instead of returning the text
// unchanged, otherwise a case would quietly test the intact index after the shipped file has been
// edited.
std::string Remplace(std::string texte, const std::string& avant, const std::string& apres) {
    const std::size_t i = texte.find(avant);
    if (i == std::string::npos)
        throw std::runtime_error("absent de l'index : " + avant);
    return texte.replace(i, avant.size(), apres);
}

// The passages are matched character for character, line breaks and indentation included, so
// reformatting index.json means updating them here. Most cases stay valid JSON, so that the
// refusal comes from the checks on the contents: 99999999999 is a well-formed number but exceeds
// 4294967295, the largest 32-bit value. In mauvaisType, the brace added at the end closes the
// object opened after "entrees", which leaves a wrong type and not a syntax error.
const CasIndex kIndexAbimes[] = {
    {"tronque", [](std::string t) { return t.substr(0, t.size() / 2); }},
    {"vide", [](std::string) { return std::string(); }},
    {"pasUnObjet", [](std::string) { return std::string("[1, 2, 3]"); }},
    {"versionInconnue", [](std::string t) { return Remplace(t, "\"version\": 1", "\"version\": 2"); }},
    {"versionTexte", [](std::string t) { return Remplace(t, "\"version\": 1", "\"version\": \"1\""); }},
    {"numeroTexte", [](std::string t) { return Remplace(t, "\"numero\": 635", "\"numero\": \"635\""); }},
    {"numeroNegatif", [](std::string t) { return Remplace(t, "\"numero\": 635", "\"numero\": -635"); }},
    {"numeroEnorme", [](std::string t) { return Remplace(t, "\"numero\": 635", "\"numero\": 99999999999"); }},
    {"numeroReel", [](std::string t) { return Remplace(t, "\"numero\": 635", "\"numero\": 635.5"); }},
    {"entreeEnDouble", [](std::string t) { return Remplace(t, "\"numero\": 1002,", "\"numero\": 635,"); }},
    {"etiquetteInconnue", [](std::string t) { return Remplace(t, "\"etiquette\": 1002", "\"etiquette\": 777777"); }},
    {"sonInconnu", [](std::string t) { return Remplace(t, "\"son\": 1002", "\"son\": 777777"); }},
    {"typeInconnu", [](std::string t) { return Remplace(t, "\"illustrations\": [\n    3\n   ]", "\"illustrations\": [\n    77\n   ]"); }},
    {"ecranSansNom", [](std::string t) { return Remplace(t, "\"ecran\": 1001", "\"ecran\": 1002"); }},
    {"cheminRemontant", [](std::string t) { return Remplace(t, "ecrans/bicyclette.svg", "../../../etc/passwd"); }},
    {"cheminAbsolu", [](std::string t) { return Remplace(t, "ecrans/bicyclette.svg", "/etc/passwd"); }},
    {"cadreRetourne", [](std::string t) { return Remplace(t, "\"cadre\": [\n      1250,", "\"cadre\": [\n      9999,"); }},
    {"cadreHorsBornes", [](std::string t) { return Remplace(t, "\"cadre\": [\n      1250,", "\"cadre\": [\n      -5,"); }},
    {"directionInconnue", [](std::string t) { return Remplace(t, "\"place\": [\n        0.9833,\n        0.8889,\n        1\n", "\"place\": [\n        0.9833,\n        0.8889,\n        4\n"); }},
    {"crochetDeCinqPoints", [](std::string t) { return Remplace(t, "\"genre\": 1,\n       \"ancre\": [\n        [", "\"genre\": 1,\n       \"ancre\": [\n        [0, 0], ["); }},
    {"genreDeCrochetInconnu", [](std::string t) { return Remplace(t, "\"genre\": 1", "\"genre\": 7"); }},
    {"champManquant", [](std::string t) { return Remplace(t, "\"format\": \"quillane-illustrations\",", ""); }},
    {"mauvaisType", [](std::string t) { return Remplace(t, "\"entrees\": [", "\"entrees\": {\"x\": [") + "}"; }},
    {"etiquetteDeDeuxEcrans", [](std::string t) { return Remplace(t, "\"etiquettes\": [\n      1002,", "\"etiquettes\": [\n      1102,"); }},
};

class IndexAbime : public ::testing::TestWithParam<CasIndex> {};

} // namespace

TEST_P(IndexAbime, EstRefuseAvecSaRaison) {
    // The damage is done outside the try block, so a passage that Remplace cannot find ends the
    // test with its own message.
    const std::string abime = GetParam().abime(LisFichier(kDonneesLivrees / "index.json"));
    try {
        (void)DonneesVisuelFormatQuillane::ChargeTexte(abime, Chemin(kDonneesLivrees));
        ADD_FAILURE() << "index accepté";
    } catch (const sdd::exceptions::ErreurDeserialisation& e) {
        EXPECT_FALSE(e.MessageComplet().EstVide());
    }
}

// The name of the case becomes the end of the test's name, so each must be unique and made of
// characters that GoogleTest accepts there, such as letters and digits.
INSTANTIATE_TEST_SUITE_P(Cas, IndexAbime, ::testing::ValuesIn(kIndexAbimes),
                         [](const auto& info) { return std::string(info.param.nom); });

// Random mutations of the real index: each is refused, or read into a set that answers every
// operation. Run under the address sanitizer, this also shows that no reading goes astray.
TEST(DonneesVisuel, DesMutationsAleatoiresDeLIndexNeFontJamaisTomberLeLecteur) {
    const std::string original = LisFichier(kDonneesLivrees / "index.json");
    // The seed is fixed and the standard defines the sequence of mt19937, so the same index gives
    // the same mutations at each run and a failure can be replayed.
    std::mt19937 alea(20261217);
    const std::string alphabet = "{}[]\",:0123456789-.eE tfnul\\ab";
    int acceptes = 0;
    for (int essai = 0; essai < 600; ++essai) {
        std::string texte = original;
        const int mutations = 1 + static_cast<int>(alea() % 4);
        // From 1 to 4 mutations are applied in a row. The test for an empty text is needed because
        // a cut at position 0 leaves nothing, and the next draw would then take a remainder by
        // zero.
        for (int m = 0; m < mutations && !texte.empty(); ++m) {
            const std::size_t i = alea() % texte.size();
            // Five kinds of damage: replace a character, remove one to eight, insert one, cut the
            // rest off, or change a digit. Removing more than what is left is harmless, since
            // erase stops at the end of the string.
            switch (alea() % 5) {
            case 0: texte[i] = alphabet[alea() % alphabet.size()]; break;
            case 1: texte.erase(i, 1 + alea() % 8); break;
            case 2: texte.insert(i, 1, alphabet[alea() % alphabet.size()]); break;
            case 3: texte.resize(i); break;
            default: {
                // A digit of a number changed: references and ranges, not the syntax.
                const std::size_t chiffre = texte.find_first_of("0123456789", i);
                // There may be no digit after i, in which case this mutation changes nothing. The
                // digit drawn may also be the one already there.
                if (chiffre != std::string::npos)
                    texte[chiffre] = static_cast<char>('0' + alea() % 10);
            }
            }
        }
        // A refusal through ErreurDeserialisation is a normal outcome. An exception of another
        // type is not caught here and makes the test fail.
        try {
            const auto d = DonneesVisuelFormatQuillane::ChargeTexte(texte, Chemin(kDonneesLivrees));
            ++acceptes;
            ParcoursComplet(*d);
        } catch (const sdd::exceptions::ErreurDeserialisation&) {
        }
    }
    // Some mutations leave a valid index (a changed coordinate): the walk ran on those.
    EXPECT_GT(acceptes, 0);
}

// ---------------------------------------------------------------- the shared instance

TEST_F(DossiersDonnees, SansDossierDIllustrationsIlNYAPasDeDonnees) {
    lexivor::MetsDossiersDonnees({Chemin(DossierEssai("sans-illustrations"))});
    EXPECT_EQ(DonneesVisuelFormatQuillane::PreteInstance(), nullptr);
    // A missing folder is not a failure: the instance is null but no reason is recorded, unlike
    // with a damaged index.
    EXPECT_TRUE(DonneesVisuelFormatQuillane::DonneRaisonDernierEchec().EstVide());
}

TEST_F(DossiersDonnees, LesDonneesLivreesSontLuesDepuisLesDossiersDuMoteur) {
    // With an empty list the engine goes back to its default folders, which the last check shows
    // to be those of the shipped set.
    lexivor::MetsDossiersDonnees({});
    const DonneesVisuelFormatQuillane* d = DonneesVisuelFormatQuillane::PreteInstance();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(DonneesVisuelFormatQuillane::PreteInstance(), d); // read once
    EXPECT_EQ(fs::path(d->DonneDossier().Natif()), kDonneesLivrees);
}

TEST_F(DossiersDonnees, UnIndexAbimeRendLInstanceNulleEtDitPourquoi) {
    const fs::path racine = DossierEssai("abime");
    // The format and the version are right, so the reading gets as far as the fields. The reason
    // must name "sons", which is absent, even though "entrees" has the wrong type too.
    EcritFichier(racine / "illustrations" / "index.json", "{\"format\": \"quillane-illustrations\", \"version\": 1, \"entrees\": 3}");
    lexivor::MetsDossiersDonnees({Chemin(racine)});
    EXPECT_EQ(DonneesVisuelFormatQuillane::PreteInstance(), nullptr);
    EXPECT_NE(DonneesVisuelFormatQuillane::DonneRaisonDernierEchec().EnUTF8().find("sons"), std::string::npos);
}

// The user's fuller set is read in place of the shipped one; a damaged one gives way to it.
TEST_F(DossiersDonnees, LeJeuDeLUtilisateurPasseAvantLeJeuLivre) {
    const fs::path racine = DossierEssai("livre");
    // The shipped set is copied under the engine's folder, so that both sets exist at once and
    // only the changed title tells which one answered.
    fs::copy(kDonneesLivrees, racine / "illustrations", fs::copy_options::recursive);
    lexivor::MetsDossiersDonnees({Chemin(racine)});
    fs::create_directories(DossierUtilisateur());
    std::string index = LisFichier(kDonneesLivrees / "index.json");
    index = Remplace(index, "\"nom\": \"La bicyclette\"", "\"nom\": \"Le vélo de l'utilisateur\"");
    EcritFichier(DossierUtilisateur() / "index.json", index);
    const DonneesVisuelFormatQuillane* d = DonneesVisuelFormatQuillane::PreteInstance();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->DonneTitreEcran(1001)->EnUTF8(), "Le vélo de l'utilisateur");
    // Its pictures are its own: none were installed beside it, so none is found, and only them.
    EXPECT_FALSE(d->DonneImageEcran(IdEcran(1, 0)));
    // The user's index is used whole and not merged: the other labels are still found because this
    // index is a copy of the shipped one with a single title changed.
    EXPECT_TRUE(d->DonneTitreEcran(1002));

    EcritFichier(DossierUtilisateur() / "index.json", index.substr(0, 100));
    // Naming the folders again, even the same ones, is what causes a new reading; without it the
    // instance already read would be returned. The pointer is asked for again afterwards, since
    // the former one belongs to the previous reading.
    lexivor::MetsDossiersDonnees({Chemin(racine)}); // read again
    d = DonneesVisuelFormatQuillane::PreteInstance();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->DonneTitreEcran(1001)->EnUTF8(), "La bicyclette");
    EXPECT_TRUE(d->DonneImageEcran(IdEcran(1, 0)));
    // The reason is kept even though an instance was found in the end, so a non-empty reason does
    // not mean that there are no data.
    EXPECT_FALSE(DonneesVisuelFormatQuillane::DonneRaisonDernierEchec().EstVide());
}

// A missing picture or sound gives nothing for that item alone.
TEST_F(DossiersDonnees, UnFichierManquantNeManqueQuePourLui) {
    const fs::path racine = DossierEssai("fichiers-manquants");
    fs::copy(kDonneesLivrees, racine / "illustrations", fs::copy_options::recursive);
    // The files are removed before the first reading, which must succeed all the same: a missing
    // file shows only when that picture or sound is asked for.
    fs::remove(racine / "illustrations" / "ecrans" / "maison.svg");
    fs::remove(racine / "illustrations" / "sons" / "1002.ogg");
    lexivor::MetsDossiersDonnees({Chemin(racine)});
    const DonneesVisuelFormatQuillane* d = DonneesVisuelFormatQuillane::PreteInstance();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->DonneImageEcran(IdEcran(2, 0)));
    EXPECT_TRUE(d->DonneImageEcran(IdEcran(1, 0)));
    // The label still gives the number of its sound, as the index is intact; it is the sound
    // itself that comes back null.
    EXPECT_FALSE(d->DonneSon(d->DonneSonEtiquette(1002)));
    EXPECT_TRUE(d->DonneSon(d->DonneSonEtiquette(1003)));
    EXPECT_TRUE(d->DonneTitreEcran(1102));
    // Each caller reads its own buffer from the start.
    const auto a = d->DonneSon(d->DonneSonEtiquette(1003));
    a->MetsPosition(10);
    EXPECT_EQ(d->DonneSon(d->DonneSonEtiquette(1003))->Position(), 0u);
}

// ---------------------------------------------------------------- the analyser

TEST_F(DossiersDonnees, LIdentifiantVisuelDUnResultatVientDeLIndexDesMots) {
    lexivor::MetsDossiersDonnees({});
    using R = InterfaceAnalex_MotResultat;
    // The form in the text is plural and the lemma singular. The identifier must equal that of the
    // lemma in the word list, so the lemma is what is looked up.
    const R bicyclette(kFrancais, UniChaine(u"bicyclettes"), UniChaine(u"bicyclette"), UniChaine(u"nom"), 1, R::kMotCorrect);
    const std::int32_t identifiant = bicyclette.DonneIdentifiantVisuel();
    EXPECT_GE(identifiant, 0);
    EXPECT_EQ(identifiant, DonneesVisuelFormatQuillane::PreteInstance()->DonneIdentifiantMot(UniChaine(u"bicyclette")));
    const R inconnu(kFrancais, UniChaine(u"zyx"), UniChaine(u"zyx"), UniChaine(), 0, R::kMotInconnu);
    EXPECT_EQ(inconnu.DonneIdentifiantVisuel(), -1);
    // The same result object now answers -1, which shows that the identifier is looked up at each
    // call and not stored when the object is built.
    lexivor::MetsDossiersDonnees({Chemin(DossierEssai("sans-donnees"))});
    EXPECT_EQ(bicyclette.DonneIdentifiantVisuel(), -1);
}

TEST(DonneesVisuel, LesTitresDeLOuvragePlacentLeMotOuLEnteteLAttend) {
    // Covers the titles for no illustration, for one and for several. In each, the word must begin
    // exactly where DonneDebutMotTitreIllustrations says, counted in UTF-16 units because the
    // title is compared as a u16string.
    for (int nombre : {0, 1, 2, 5}) {
        const std::u16string titre(
            InterfaceAnalex::DonneTitreOuvrage(InterfaceAnalex::kOuvrageIllustrations, nombre, UniChaine(u"arbre"), kFrancais)
                .Vue());
        const auto debut = static_cast<std::size_t>(InterfaceAnalex::DonneDebutMotTitreIllustrations(nombre));
        EXPECT_EQ(titre.substr(debut), u"arbre") << nombre;
    }
    // "Aucune illustration pour " takes 25 characters with its last space, so the word begins at
    // index 25. A change of wording in a title has to be carried over to its offset.
    EXPECT_EQ(InterfaceAnalex::DonneDebutMotTitreIllustrations(0), 25);
    EXPECT_EQ(InterfaceAnalex::DonneDebutMotTitreIllustrations(1), 16);
    EXPECT_EQ(InterfaceAnalex::DonneDebutMotTitreIllustrations(3), 17);
    EXPECT_EQ(InterfaceAnalex::DonneTitreOuvrage(11, 0, UniChaine(u"arbre"), kFrancais).EnUTF8(),
              "Aucune illustration pour arbre");
    // With -1 as the number the work goes by its own name; with an actual count it gets the
    // general one.
    EXPECT_EQ(InterfaceAnalex::DonneNomOuvrage(11, -1, false, kFrancais).EnUTF8(), "Imagier Quillane");
    EXPECT_EQ(InterfaceAnalex::DonneNomOuvrage(11, 2, false, kFrancais).EnUTF8(), "Illustrations");
}
