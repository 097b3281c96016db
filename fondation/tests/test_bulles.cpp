/*
 * Checks the lookup of help texts by number and the two conversions between a dictionary type and
 * its stored position. Bulle drives the first group: it fetches a text and returns it as UTF-8 for
 * comparison with exact strings. The language set by _InitLocale is shared state: the tests
 * outside the fixture count on French, so the fixture that switches to English puts French back.
 * The position tests check each direction against a table, then the two together.
 */
#include "fondation/BullesDAide.h"

#include "fondrel/Traduction.h"
#include "fondrel/UniChaine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

namespace {

// The output string starts out filled, so DonneBulleDAide has to replace it: if an unknown number
// left it alone, the old words would come back instead of an empty string.
std::string Bulle(uint32_t id) {
    UniChaine sortie("déjà rempli");
    DonneBulleDAide(sortie, id);
    return sortie.EnUTF8();
}

// ---- Help balloons ----------------------------------------------------------------------------

// The texts are catalogue keys: typographic characters must be exactly these.
struct CasTexte {
    uint32_t id;
    const char* attendu;
};

TEST(BullesDAide, TextesFrancaisExacts) {
    // Curly apostrophes and no-break spaces are written as escapes because they look like plain
    // ones in an editor; a straight apostrophe in text 14 would fail the comparison.
    const CasTexte cas[] = {
        {0, "Imprime cette fenêtre"},
        {14, "Choisir un mot au hasard dans le dictionnaire d\u2019Quillane"},
        {40, "Affiche le pourcentage du nombre de cas par rapport au nombre total de mots porteurs de sens."},
        {43, "Affiche les pourcentages."},
        {51, "Cliquez ici pour choisir un jeu prédéfini de réglages. <b>Attention\u00A0!</b> Chaque jeu "
             "modifie un ensemble de réglages sur plusieurs panneaux."},
        {60, "Si cette case est cochée, le premier niveau du menu contextuel contiendra seulement "
             "l\u2019élément <i>Quillane</i>, avec les ouvrages en sous-menus\u202F; cela permet de limiter "
             "le contenu du menu contextuel."},
        {63, "Si cette case est cochée, Quillane ajoute sa propre section dans le menu contextuel de "
             "nombreuses applications 64\u00A0bits, permettant ainsi l\u2019accès direct au correcteur, "
             "aux dictionnaires et aux guides à partir de la sélection courante."},
    };
    for (const CasTexte& c : cas)
        EXPECT_EQ(Bulle(c.id), c.attendu) << "bulle " << c.id;
}

TEST(BullesDAide, IdentifiantHorsTableDonneLaChaineVide) {
    // 63 still has a text, so 64 tests the edge; UINT32_MAX catches an index that wraps or turns
    // negative.
    for (uint32_t id : {64u, 65u, 1000u, UINT32_MAX})
        EXPECT_EQ(Bulle(id), "") << "bulle " << id;
}

TEST(BullesDAide, SeulesLesPaires40_41Et43_44PartagentUnTexte) {
    EXPECT_EQ(Bulle(40), Bulle(41));
    EXPECT_EQ(Bulle(43), Bulle(44));
    std::set<std::string> textes;
    for (uint32_t id = 0; id < kNombreBullesDAide; ++id) {
        EXPECT_FALSE(Bulle(id).empty()) << "bulle " << id;
        textes.insert(Bulle(id));
    }
    // Each of the two pairs costs the set one element, hence the count less two; one more
    // accidental duplicate would lower it further.
    EXPECT_EQ(textes.size(), kNombreBullesDAide - 2);
}

// The interface language may change while the program runs: every call translates anew.
class BullesDAideAnglais : public ::testing::Test {
protected:
    void SetUp() override { _InitLocale(kAnglais); }
    void TearDown() override { _InitLocale(kFrancais); }
};

TEST_F(BullesDAideAnglais, LInterfaceAnglaiseDonneLesTextesAnglais) {
    const CasTexte cas[] = {
        {0, "Print this window"},
        {14, "Choose a random word from the Quillane dictionary"},
        {51, "Click here to choose a predefined set of settings. <b>Warning!</b> Each set changes a group "
             "of settings on several panes."},
    };
    for (const CasTexte& c : cas)
        EXPECT_EQ(Bulle(c.id), c.attendu) << "bulle " << c.id;

    // Changing the language in mid-test shows that no text is kept from an earlier call.
    _InitLocale(kFrancais);
    EXPECT_EQ(Bulle(0), "Imprime cette fenêtre");
}

// ---- Work-type positions ----------------------------------------------------------------------

struct CasPosition {
    int type;
    int64_t position;
};

TEST(TypesDictionnaire, PositionDuType) {
    // Types and positions are two numberings: 13 goes to 14 and 16 to 22. A number that is no type
    // gives -1.
    const CasPosition cas[] = {
        {0, 0},   // the first of its six positions
        {1, 1},   {12, 12}, {13, 14}, {14, 23}, {15, 16}, {16, 22}, {17, 17}, {18, 24}, {19, 21},
        {20, -1}, {-1, -1}, {1000, -1},
    };
    for (const CasPosition& c : cas)
        EXPECT_EQ(DonneIndexPourTypeDictionnaire(c.type), c.position) << "type " << c.type;
}

TEST(TypesDictionnaire, TypeDeLaPosition) {
    const struct {
        uint64_t position;
        int type;
    } cas[] = {
        {0, 0},  {7, 7},  {13, 0}, {14, 13}, {15, 0}, {18, 0},  {19, 0},
        {20, 0}, {21, 19}, {24, 18}, {25, 0}, {26, 0}, {UINT64_MAX, 0},
    };
    for (const auto& c : cas)
        EXPECT_EQ(DonneTypeDictionnairePourIndex(c.position), c.type) << "position " << c.position;
}

TEST(TypesDictionnaire, UnePositionEnregistreeRelitLeMemeType) {
    for (int type = 0; type <= 19; ++type) {
        const int64_t position = DonneIndexPourTypeDictionnaire(type);
        // Must stop the test here: -1 cast to unsigned becomes UINT64_MAX, which reads as type 0
        // and would let type 0 pass.
        ASSERT_GE(position, 0) << "type " << type;
        EXPECT_EQ(DonneTypeDictionnairePourIndex(static_cast<uint64_t>(position)), type);
    }
}

} // namespace
