/*
 * Checks how the product's names and versions are derived from an InfosProduit record. Most tests
 * pass a hand-made record, and a process name where one is needed, so their results don't depend
 * on the build. The last two call the functions with arguments left out, which brings in the
 * running process and the record of the build itself.
 */
#include "application/IdentiteProduit.h"

#include "VersionQuillane.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

InfosProduit Infos(const char* nom, const char* courte = "", const char* construction = "",
                   const char* copyright = "") {
    return InfosProduit{UniChaine(nom), UniChaine(courte), UniChaine(construction), UniChaine(copyright)};
}

// What follows the first dot is kept behind a "v", so 9.5.1 gives v5.1. Without a dot the text
// comes back as it is.
TEST(IdentiteProduit, VersionCourte) {
    const struct {
        const char* version;
        const char* attendu;
    } cas[] = {
        {"9.5", "v5"}, {"9.5.1", "v5.1"}, {"9", "9"}, {"", ""}, {"9.", "v"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(DonneVersionCourteProduit(Infos("Quillane", c.version)).EnUTF8(), c.attendu) << c.version;
}

// With exactly three parts, the first is split by 100 and the other two are joined: 905.2.b1 gives
// 905 / 100 = 9, 905 % 100 = 5, then 2b1. An empty third part still counts, which is why 905.2. is
// converted and 905.2 is not.
TEST(IdentiteProduit, VersionComplete) {
    const struct {
        const char* version;
        const char* attendu;
    } cas[] = {
        {"905.2.b1", "9.5.2b1"},
        {"905.2", "905.2"},        // two parts: unchanged
        {"905.2.1.4", "905.2.1.4"}, // four parts: unchanged
        {"905", "905"},
        {"", ""},
        {"900.0.", "9.0.0"},
        {"1012.3.", "10.12.3"},
        {"5.1.", "0.5.1"},
        {"x.1.2", "0.0.12"},       // a first part that is not a number reads as 0
        {"-905.2.", "-9.-5.2"},    // integer division truncates toward zero
    };
    for (const auto& c : cas)
        EXPECT_EQ(DonneVersionProduit(Infos("Quillane", "", c.version)).EnUTF8(), c.attendu) << c.version;
}

TEST(IdentiteProduit, Noms) {
    const struct {
        const char* nom;
        const char* processus;
        const char* complet;
        const char* court;
    } cas[] = {
        {"Quillane Pro", "proc", "Quillane Pro", "Quillane"},
        {"Quillane", "proc", "Quillane", "Quillane"},
        {"", "quillane-bin", "quillane-bin", "quillane-bin"}, // no name: the process name
        {"", "", "", ""},
    };
    for (const auto& c : cas) {
        const InfosProduit infos = Infos(c.nom);
        EXPECT_EQ(DonneNomCompletProduit(infos, UniChaine(c.processus)).EnUTF8(), c.complet) << c.nom;
        EXPECT_EQ(DonneNomProduit(infos, UniChaine(c.processus)).EnUTF8(), c.court) << c.nom;
    }
}

TEST(IdentiteProduit, NomEtVersion) {
    const InfosProduit infos = Infos("Quillane Pro", "9.5");
    EXPECT_EQ(DonneNomEtVersionProduit(infos, UniChaine("proc")).EnUTF8(), "Quillane Pro v5");
}

TEST(IdentiteProduit, SansCopyrightLeTexteEstVide) {
    EXPECT_TRUE(DonneCopyrightProduit(Infos("Quillane", "9.5", "905.2.")).EstVide());
}

TEST(IdentiteProduit, NomDuProcessus) {
    // The kernel keeps the first 15 bytes of the program's name.
    EXPECT_EQ(DonneNomProcessus().EnUTF8(), std::string(program_invocation_short_name).substr(0, 15));
    EXPECT_EQ(DonneNomCompletProduit(Infos("")).EnUTF8(), DonneNomProcessus().EnUTF8());
}

// The build's record follows the project version, and the full version reads back as it.
TEST(IdentiteProduit, InfosDeLaConstruction) {
    const std::string majeure = std::to_string(QUILLANE_VERSION_MAJEURE);
    // The major number belongs to the full name and the minor one to the short version, so the two
    // together spell the whole version.
    EXPECT_EQ(DonneNomCompletProduit().EnUTF8(), "Quillane " + majeure);
    EXPECT_EQ(DonneNomProduit().EnUTF8(), "Quillane");
    EXPECT_EQ(DonneVersionCourteProduit().EnUTF8(), "v" + std::to_string(QUILLANE_VERSION_MINEURE));
    EXPECT_EQ(DonneNomEtVersionProduit().EnUTF8(),
              "Quillane " + majeure + " v" + std::to_string(QUILLANE_VERSION_MINEURE));
    EXPECT_EQ(DonneVersionProduit().EnUTF8(), QUILLANE_VERSION_TEXTE);
    EXPECT_EQ(DonneCopyrightProduit().EnUTF8(), "\u00A9 2026 Tolvane");
}

} // namespace
