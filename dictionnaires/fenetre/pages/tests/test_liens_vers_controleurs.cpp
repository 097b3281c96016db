// The links a page hands to a page controller: its own when it has one and the link has a text, else
// the definitions controller of the window's library (a link without text included).

#include "MoteurSysteme.h"
#include "PageDeControleurEssai.h"
#include "PagesEssai.h"

#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/EnregistrementEtats.h"
#include "dictionnaires/fenetre/FenDictionnairesCocoa.h"
#include "dictionnaires/fenetre/pages/OuvrageViewController.h"
#include "lexivor/XMLGenerateurDefinitions.h"

#include <gtest/gtest.h>

namespace {

using essai_ouvrages::LiensNotes;
using essai_ouvrages::MoteurSysteme;

class FenetreBibliotheque : public FenDictionnairesCocoa {
public:
    explicit FenetreBibliotheque(CtrlBibliothequeImpl* bibliotheque) : maBibliotheque(bibliotheque) {}
    CtrlBibliothequeImpl* monCtrlBibliotheque() override { return maBibliotheque; }

private:
    CtrlBibliothequeImpl* maBibliotheque;
};

using essai_pages::PageDeControleur;

class LiensVersControleurs : public MoteurSysteme {
protected:
    void SetUp() override {
        MoteurSysteme::SetUp();
        if (IsSkipped())
            return;
        EnregistreEtatsDictionnaires();
        maBibliotheque = std::make_unique<CtrlBibliothequeImpl>(nullptr, nullptr, std::make_unique<LiensNotes>(mesAppelsBibliotheque));
        mesDefinitions = maBibliotheque->DonneOuvrages().DonneCtrlDictionnaires(17);
        mesSynonymes = maBibliotheque->DonneOuvrages().DonneCtrlDictionnaires(2);
        ASSERT_TRUE(mesDefinitions && mesSynonymes);
        mesDefinitions->MetsLiensAppli(std::make_unique<LiensNotes>(mesAppelsDefinitions));
        mesSynonymes->MetsLiensAppli(std::make_unique<LiensNotes>(mesAppelsSynonymes));
    }

    std::vector<std::string> mesAppelsBibliotheque, mesAppelsDefinitions, mesAppelsSynonymes;
    std::unique_ptr<CtrlBibliothequeImpl> maBibliotheque;
    CtrlDictionnaires* mesDefinitions = nullptr;
    CtrlDictionnaires* mesSynonymes = nullptr;
};

TEST_F(LiensVersControleurs, LeControleurDeLaPageSinonCeluiDesDefinitions) {
    FenetreBibliotheque fenetre(maBibliotheque.get());
    const UniChaine lienPerso = XMLGenerateurDefinitions::DonneLienMotPerso(UniChaine(u"mot-42"));

    // A page without a work of its own: its links go to the definitions.
    OuvrageViewController sansOuvrage;
    sansOuvrage.setCtrlFen(&fenetre);
    EXPECT_FALSE(sansOuvrage.webViewLienCliquay(nullptr, lienPerso));
    ASSERT_EQ(mesAppelsDefinitions, std::vector<std::string>{"AfficheMotDicoPerso:mot-42"});

    // A page of a work: a link with a text goes to its own controller, never to the definitions.
    PageDeControleur synonymes(mesSynonymes);
    synonymes.setCtrlFen(&fenetre);
    const UniChaine lienGuide = XMLGenerateurOuvrage::DonneLienArticleGuides((std::uint64_t{7} << 32) | 1);
    EXPECT_FALSE(synonymes.webViewLienCliquay(nullptr, lienGuide));
    EXPECT_EQ(mesAppelsSynonymes.size(), 1u);
    EXPECT_EQ(mesAppelsDefinitions.size(), 1u);

    // Without a text, the same page hands the link to the definitions (which find nothing to do):
    // its own controller hears nothing.
    EXPECT_FALSE(synonymes.webViewLienCliquay(nullptr, std::nullopt));
    EXPECT_EQ(mesAppelsSynonymes.size(), 1u);

    // Without a window, nothing is handed over.
    OuvrageViewController seule;
    EXPECT_FALSE(seule.webViewLienCliquay(nullptr, std::nullopt));
    EXPECT_EQ(mesAppelsDefinitions.size(), 1u);
}

// The lookup menus offer the definitions, then the page's own work.
TEST_F(LiensVersControleurs, OuvragesDuMenuContextuel) {
    OuvrageViewController base;
    EXPECT_EQ(base.ouvragesPourMenuContextuel(), std::vector<int>{17});
    PageDeControleur synonymes(mesSynonymes);
    EXPECT_EQ(synonymes.ouvragesPourMenuContextuel(), (std::vector<int>{17, 2}));
}

} // namespace
