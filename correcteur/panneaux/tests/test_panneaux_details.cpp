// The details panels' registry: which prism gets which panel, panels made once on first request and
// kept, a class without factory giving no panel (and saying so at each request), the language and the
// text size reaching the panels that exist.

#include "FenetreCocoaEssai.h"
#include "correcteur/panneaux/PanneauDetails.h"
#include "correcteur/panneaux/PanneauxDetails.h"
#include "lexivor/Prisme.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A panel that counts what the frame tells it.
class PanneauCompteur : public PanneauDetails {
public:
    void setFenCorrecteur(IFenCorrecteurCocoa* fenetre) override {
        ordre += "fenetre ";
        PanneauDetails::setFenCorrecteur(fenetre);
    }
    void setCtrlCorrecteur(CtrlCorrecteurImpl* controleur) override {
        ordre += "controleur ";
        PanneauDetails::setCtrlCorrecteur(controleur);
    }
    void setFiltre(const Prisme* filtre) override {
        ordre += "filtre";
        ++filtres;
        PanneauDetails::setFiltre(filtre);
    }
    void langueAChange() override { ++langues; }
    void setTextSizeMultiplier(double facteur) override {
        ++tailles;
        PanneauDetails::setTextSizeMultiplier(facteur);
    }
    std::string ordre;
    int filtres = 0;
    int langues = 0;
    int tailles = 0;
};

void EnregistreCompteurs() {
    for (const char* classe :
         {"PanneauDetailsStandard", "InspectionRechercheLibreView", "StatistiquesContenuView"})
        PanneauxDetails::EnregistreClasse(classe, [] { return std::make_unique<PanneauCompteur>(); });
}

PanneauCompteur* Compteur(PanneauDetails* panneau) {
    return dynamic_cast<PanneauCompteur*>(panneau);
}

TEST(PanneauxDetails, LesHuitPrismesFixesOntLeurPanneauEtLesAutresLePanneauStandard) {
    PanneauxDetails registre;
    struct Cas {
        const Prisme* prisme;
        const char* classe;
    };
    const Cas cas[] = {
        {Prisme::FiltreTailles(), "StatistiquesContenuView"},
        {Prisme::FiltrePerformances(), "StatistiquesPerformancesView"},
        {Prisme::FiltreRegroupements(), "StatistiquesErreursView"},
        {Prisme::FiltreMots(), "StatistiquesMotsRecurrentsView"},
        {Prisme::FiltreEtymologie(), "StatistiquesEtymologieView"},
        {Prisme::FiltreTemps(), "StatistiquesTempsView"},
        {Prisme::FiltreCategoriesStats(), "StatistiquesCategoriesView"},
        // Both a fixed prism and a second-level prism with a panel: the fixed entry wins.
        {Prisme::FiltreRechercheLibre(), "InspectionRechercheLibreView"},
        {Prisme::TrouvePrisme(202), "PanneauDetailsStandard"}, // Pléonasmes
        {Prisme::TrouvePrisme(401), "PanneauDetailsStandard"}, // Mots inconnus
        // No entry: the menus themselves, the correction prisms, third-level prisms.
        {Prisme::FiltreRevision(), ""},
        {Prisme::TrouvePrisme(101), ""},
        {Prisme::TrouvePrisme(211), ""},
        {nullptr, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.classe);
        EXPECT_EQ(registre.classePourFiltre(c.prisme), c.classe);
        EXPECT_EQ(registre.existePanneauDetailsAvecFiltre(c.prisme), *c.classe != '\0');
    }
    // The statistics of the categories are the categories prism; the two new prisms have panels.
    EXPECT_EQ(Prisme::FiltreCategoriesStats(), Prisme::FiltreCategories());
    EXPECT_TRUE(Prisme::FiltreTailles()->APanneau());
    EXPECT_EQ(Prisme::FiltreTailles()->DonneClef().EnUTF8(), "Statistiques_Tailles");
    EXPECT_EQ(Prisme::FiltrePerformances()->DonneClef().EnUTF8(), "Statistiques_Performances");
}

TEST(PanneauxDetails, LeMemePrismeDeuxFoisDonneUnPanneauEtUnSeulSetFiltre) {
    EnregistreCompteurs();
    FenetreCocoaEssai fenetre;
    PanneauxDetails registre(&fenetre);
    const Prisme* pleonasmes = Prisme::TrouvePrisme(202);
    PanneauDetails* premier = registre.pretePanneauDetailsAvecFiltre(pleonasmes);
    PanneauDetails* second = registre.pretePanneauDetailsAvecFiltre(pleonasmes);
    ASSERT_NE(premier, nullptr);
    EXPECT_EQ(premier, second);
    ASSERT_NE(Compteur(premier), nullptr);
    EXPECT_EQ(Compteur(premier)->filtres, 1);
    // The prism last: the panel builds its content with the window and the controller in hand.
    EXPECT_EQ(Compteur(premier)->ordre, "fenetre controleur filtre");
    EXPECT_EQ(premier->filtre(), pleonasmes);
    EXPECT_EQ(premier->fenCorrecteur(), &fenetre);
    // Another prism of the same class has a panel of its own.
    EXPECT_NE(registre.pretePanneauDetailsAvecFiltre(Prisme::TrouvePrisme(401)), premier);
}

TEST(PanneauxDetails, UneClasseSansFabriqueNeDonneAucunPanneauEtLeDitAChaqueDemande) {
    FenetreCocoaEssai fenetre;
    PanneauxDetails registre(&fenetre);
    ASSERT_FALSE(PanneauxDetails::ClasseEnregistree("StatistiquesTempsView"));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(registre.pretePanneauDetailsAvecFiltre(Prisme::FiltreTemps()), nullptr);
    EXPECT_EQ(registre.pretePanneauDetailsAvecFiltre(Prisme::FiltreTemps()), nullptr);
    const std::string journal = ::testing::internal::GetCapturedStderr();
    const std::string ligne = "La classe StatistiquesTempsView n'implemente pas + (NSString *)preteNomNib; "
                              "impossible d'instancier le "
                              "panneau.\n";
    EXPECT_EQ(journal, ligne + ligne);
    // The entry stays: the window still steps over it as a prism with a panel.
    EXPECT_TRUE(registre.existePanneauDetailsAvecFiltre(Prisme::FiltreTemps()));
    EXPECT_EQ(registre.pretePanneauDetailsAvecFiltre(Prisme::FiltreCorrection()), nullptr);
}

TEST(PanneauxDetails, LaLangueEtLaTailleDuTexteNAtteignentQueLesPanneauxFaits) {
    EnregistreCompteurs();
    PanneauxDetails registre;
    PanneauDetails* fait = registre.pretePanneauDetailsAvecFiltre(Prisme::FiltreRechercheLibre());
    ASSERT_NE(Compteur(fait), nullptr);
    registre.langueAChange();
    EXPECT_EQ(Compteur(fait)->langues, 1);
    registre.setTextSizeMultiplier(1.25);
    EXPECT_EQ(Compteur(fait)->tailles, 1);
    EXPECT_DOUBLE_EQ(fait->textSizeMultiplier(), 1.25);
    // A panel made later starts at the window's size, and was never told of the language.
    PanneauDetails* tard = registre.pretePanneauDetailsAvecFiltre(Prisme::FiltreTailles());
    ASSERT_NE(Compteur(tard), nullptr);
    EXPECT_DOUBLE_EQ(tard->textSizeMultiplier(), 1.25);
    EXPECT_EQ(Compteur(tard)->langues, 0);
    EXPECT_EQ(Compteur(fait)->langues, 1);
}

} // namespace
