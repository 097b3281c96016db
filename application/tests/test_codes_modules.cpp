/*
 * Checks the conversions between four-character codes, entries of kTableOuvrages, panel numbers
 * and menu indices. Most tests walk a table of inputs and expected results, and print the codes or
 * numbers of a failing row. DonneIndicesPourCodes updates a type and a panel passed in by the
 * caller, while the two index functions return a plain number in which 0 stands for no match. Two
 * further tests set these conversions against one another, so a change to one table without the
 * other shows up here.
 */
#include "application/CodesModules.h"

#include "fondrel/UniChaine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The first character lands in the highest byte: 'O' is 0x4F, 'C' 0x43, 'o' 0x6F and 'r' 0x72.
// Being compile-time assertions, these stop the build if the packing changes.
static_assert(CodeQuatre("OCor") == 0x4F436F72u);
static_assert(CodeQuatre("null") == 0x6E756C6Cu);
static_assert(CodeQuatre("TCA!") == 0x54434121u);

std::string Nom(uint32_t code) {
    std::string s(4, ' ');
    // Undoes the packing from the high byte down, with shifts of 24, 16, 8 and 0, so that
    // 0x4F436F72 prints as OCor in a failure message.
    for (int i = 0; i < 4; ++i)
        s[static_cast<std::size_t>(i)] = static_cast<char>((code >> (24 - 8 * i)) & 0xFF);
    return s;
}

TEST(CodesModules, EntreesFixesDuFournisseurDeServices) {
    EXPECT_EQ(kTableOuvrages[kEntreeCorrecteur].monCodeModule, kCodeModuleCorrecteur);
    EXPECT_EQ(kTableOuvrages[kEntreeDictionnaires].monCodeModule, kCodeModuleDictionnaires);
    EXPECT_EQ(kTableOuvrages[kEntreeGuides].monCodeModule, kCodeModuleGuides);
    EXPECT_EQ(kTableOuvrages[47].monCodeOuvrage, CodeQuatre("TTCo"));
}

struct CasCodes {
    uint32_t module;
    uint32_t ouvrage;
    int typeAvant, panneauAvant;
    int typeAttendu, panneauAttendu;
};

TEST(CodesModules, IndicesPourCodes) {
    const CasCodes cas[] = {
        {CodeQuatre("ODic"), CodeQuatre("TSyn"), 0, 0, 2, 2},
        {CodeQuatre("OGui"), CodeQuatre("THis"), 0, 0, 3, 11},
        {CodeQuatre("ODic"), CodeQuatre("THis"), 0, 0, 2, 9},
        {CodeQuatre("ODic"), CodeQuatre("THst"), 0, 0, 2, 9},
        {CodeQuatre("ODic"), CodeQuatre("TAlg"), 0, 5, 2, 0},
        {CodeQuatre("ODic"), CodeQuatre("TXyz"), 0, 17, 2, 17},  // unknown work: the caller's panel stays
        {CodeQuatre("OCor"), CodeQuatre("null"), 0, 5, 1, 5},
        {CodeQuatre("OCor"), CodeQuatre("TAut"), 0, 0, 1, 1},
        {CodeQuatre("OGui"), CodeQuatre("null"), 0, 5, 3, 0},
        {CodeQuatre("OGui"), CodeQuatre("TFav"), 0, 5, 3, 5},
        {CodeQuatre("OPrf"), CodeQuatre("TIMC"), 0, 0, 7, 2},
        {CodeQuatre("OPrf"), CodeQuatre("TIGl"), 0, 5, 7, 5},
        {CodeQuatre("OAbc"), CodeQuatre("TSyn"), 4, 5, 4, 5},    // unknown module: nothing changes
        {CodeQuatre("ocor"), CodeQuatre("TAut"), 4, 5, 4, 5},
    };
    for (const CasCodes& c : cas) {
        // Copies are needed because the call writes into both variables. Their starting values
        // matter too: a panel of 17 or 5 that comes back unchanged shows that the codes left it
        // alone.
        int type = c.typeAvant, panneau = c.panneauAvant;
        DonneIndicesPourCodes(c.module, c.ouvrage, type, panneau);
        EXPECT_EQ(type, c.typeAttendu) << Nom(c.module) << " " << Nom(c.ouvrage);
        EXPECT_EQ(panneau, c.panneauAttendu) << Nom(c.module) << " " << Nom(c.ouvrage);
    }
}

TEST(CodesModules, IndexPourPanneau) {
    const struct {
        int panneau, index;
    } cas[] = {
        {17, 2}, {13, 11}, {0, 0}, {10, 0}, {2, 4}, {1, 13}, {11, 25}, {12, 24}, {14, 27}, {-1, 0}, {100, 0},
    };
    for (const auto& c : cas)
        EXPECT_EQ(DonneIndexPourCodeOuvrage(c.panneau), c.index) << "panneau " << c.panneau;
}

TEST(CodesModules, PanneauPourIndex) {
    const struct {
        int index, panneau;
    } cas[] = {
        {1, 0}, {30, 0}, {0, 0}, {-4, 0}, {2, 17}, {11, 13}, {26, 0}, {28, 0}, {29, 12},
        {104 % 100, 2},  // a menu tag is read modulo 100
    };
    for (const auto& c : cas)
        EXPECT_EQ(DonneCodeOuvragePourIndex(c.index), c.panneau) << "index " << c.index;
}

TEST(CodesModules, UnPanneauRelitSonIndex) {
    int panneauxAvecIndex = 0;
    for (int panneau = 1; panneau <= 20; ++panneau) {
        const int index = DonneIndexPourCodeOuvrage(panneau);
        if (index == 0)
            continue;
        ++panneauxAvecIndex;
        EXPECT_EQ(DonneCodeOuvragePourIndex(index), panneau) << "panneau " << panneau;
    }
    // Panels without an index are skipped above, so this count keeps the loop from passing on a
    // table that lost its entries.
    EXPECT_EQ(panneauxAvecIndex, 14);
}

// The menu panel of an index is the panel that the pair of codes of the same entry gives.
TEST(CodesModules, LesPanneauxDuMenuSuiventLaTableDesOuvrages) {
    for (int index = kIndexMenuPremier; index <= kIndexMenuDernier; ++index) {
        // These two indices lie inside the menu range but give panel 0, so they have no panel to
        // compare.
        if (index == 26 || index == 28)
            continue;
        const CodesOuvrage& entree = kTableOuvrages[index];
        // Starting at -1 exposes an entry whose codes leave the panel untouched.
        int type = 0, panneau = -1;
        DonneIndicesPourCodes(entree.monCodeModule, entree.monCodeOuvrage, type, panneau);
        EXPECT_EQ(panneau, DonneCodeOuvragePourIndex(index))
            << "index " << index << ": " << Nom(entree.monCodeModule) << " " << Nom(entree.monCodeOuvrage);
    }
}

TEST(CodesModules, NomDuModuleDeLEntree) {
    const struct {
        int entree;
        const char* nom;
    } cas[] = {
        {0, "Correcteur"}, {28, "Correcteur"}, {1, "Dictionnaires"}, {27, "Dictionnaires"},
        {12, "Guides"},    {29, "Guides"},     {30, ""},             {47, ""},
        {-1, ""},          {48, ""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(DonneNomModulePourCode(c.entree).EnUTF8(), c.nom) << "entrée " << c.entree;
}

} // namespace
