#include "application/InfoMenuQuillane.h"

#include "EnvironnementEssai.h"

#include <gtest/gtest.h>

namespace {

class InfoMenuQuillaneEssai : public essai::EnvironnementPreferences {
protected:
    std::filesystem::path FichierMenu() const { return DossierPreferences() / "ConfigurationMenuQuillane9"; }
};

TEST_F(InfoMenuQuillaneEssai, SansFichierLaConfigurationIntegree) {
    EXPECT_EQ(InfoMenuQuillane::DonneCheminFichier().Natif(), FichierMenu().string());
    InfoMenuQuillane menu;
    menu.Charge();
    EXPECT_FALSE(menu.rassembler);
    EXPECT_EQ(menu.niveauDictionnaires, 1);
    EXPECT_EQ(menu.niveauGuides, 1);
    EXPECT_EQ(menu.valeursPrincipal, (std::vector<std::int32_t>{0, 1, 12}));
    EXPECT_FALSE(menu.valeursDictionnaires.empty());
    EXPECT_FALSE(menu.valeursGuides.empty());
    EXPECT_EQ(menu.configuration.size(), menu.catalogue.size());
    // Every work sits in its submenu.
    for (std::int32_t v : menu.valeursDictionnaires)
        EXPECT_TRUE(v >= 2 && v <= 27) << v;
}

TEST_F(InfoMenuQuillaneEssai, LitLeFichier) {
    essai::EcrisFichier(FichierMenu(),
                        "\xEF\xBB\xBF"
                        "400\r\n"
                        "1/oui/Correcteur/Quillane - Correcteur/Correcteur//non//C0/\r\n"
                        "1/oui/Dictionnaires/Quillane - Dictionnaires/Dictionnaires//oui//D0/\r\n"
                        "2/oui/Synonymes/Quillane - Synonymes/Dictionnaire de synonymes/"
                        "Dictionnaires/non//D2/\r\n"
                        "ligne mal formée\r\n"
                        "1/oui/Guides/Quillane - Guides/Guides//non//G0/\r\n");
    InfoMenuQuillane menu;
    menu.Charge();
    EXPECT_EQ(menu.configuration.size(), 4u);
    EXPECT_TRUE(menu.sousMenuDictionnaires);
    EXPECT_FALSE(menu.sousMenuGuides);
    EXPECT_EQ(menu.valeursPrincipal, (std::vector<std::int32_t>{0, 1, 12}));
    EXPECT_EQ(menu.valeursDictionnaires, (std::vector<std::int32_t>{4}));
    EXPECT_TRUE(menu.valeursGuides.empty());
    EXPECT_EQ(menu.configuration[2].description, UniChaine("Dictionnaire de synonymes"));
}

TEST_F(InfoMenuQuillaneEssai, UnFichierInvalideDonneLaConfigurationIntegree) {
    const char* fichiers[] = {
        "", "399\n1/oui/Dictionnaires/x/y//non//D0/\n1/oui/Guides/x/y//non//G0/\n", "400\n",
        "400\n1/oui/Guides/x/y//non//G0/\n", // no D0
    };
    for (const char* contenu : fichiers) {
        SCOPED_TRACE(contenu);
        essai::EcrisFichier(FichierMenu(), contenu);
        InfoMenuQuillane menu;
        menu.Charge();
        EXPECT_EQ(menu.configuration.size(), menu.catalogue.size());
        EXPECT_EQ(menu.valeursPrincipal, (std::vector<std::int32_t>{0, 1, 12}));
    }
}

TEST(InfoMenuQuillane, ValeursEtIdentifiants) {
    const struct {
        const char* identifiant;
        int valeur;
    } cas[] = {{"C0", 0}, {"D0", 1},   {"D2", 4},  {"D13", 27}, {"G0", 12}, {"G9", 21},
               {"D4", 2}, {"G10", 13}, {"C1", 12}, {"A0", 12},  {"", 12}};
    for (const auto& c : cas)
        EXPECT_EQ(InfoMenuQuillane::DonneValeur(UniChaine(c.identifiant)), c.valeur) << c.identifiant;
    EXPECT_EQ(InfoMenuQuillane::DonneIdentifiant(27), UniChaine("D13"));
    for (int inutilise : {3, 8, 10, 22, 26, 28, -1, 100})
        EXPECT_EQ(InfoMenuQuillane::DonneIdentifiant(inutilise), UniChaine("G0")) << inutilise;
}

} // namespace
