// The encyclopaedia and the illustrated dictionary as the works of the dictionaries make them through
// the registered creators (over data folders without picture data): twelve pages and no illustrated dictionary, the
// encyclopaedia listed from the moment it is current until the next word and only while the settings
// allow Wikipedia, the English list without antonyms; the pages' names, address and states.

#include "dictionnaires/controle/CtrlOuvrages.h"
#include "dictionnaires/controle/CtrlOuvragesDictionnaires.h"
#include "dictionnaires/controle/EtatWikipedia.h"
#include "fondation/EtatAbstrait.h"
#include "fondation/FabriqueEtats.h"
#include "fondation/OptionRecherche.h"
#include "illustrations-wikipedia/CtrlIllustrations.h"
#include "illustrations-wikipedia/CtrlWikipedia.h"
#include "illustrations-wikipedia/PagesIllustrationsWikipedia.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Lexivor.h"
#include "lexivor/PrefsLingPub.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

using R = InterfaceAnalex_MotResultat;
using D = CtrlDictionnaires;

// Data folders without picture data for the length of a test.
struct SansDonneesImages {
    // Replaces the data folders with a single empty one. The folders are shared by the whole
    // process, so the object must be created before the pages that look for picture data.
    SansDonneesImages() {
        const std::filesystem::path vide = std::filesystem::path(ESSAIS_ILLUSTRATIONS) / "sans-images";
        std::filesystem::create_directories(vide);
        lexivor::MetsDossiersDonnees({UniChemin::DepuisNatif(vide.string())});
    }
    ~SansDonneesImages() { lexivor::MetsDossiersDonnees(avant); }
    // A member's initialiser runs before the constructor's body, so this saves the folders as they
    // were before the replacement.
    std::vector<UniChemin> avant = lexivor::DonneDossiersDonnees();
};

// The Wikipedia setting and the registered creators outlive a test. The setting is saved before
// any test changes it and put back afterwards, and null creators remove both registrations so that
// tests outside this fixture do not get these pages.
class PagesDuDessus : public ::testing::Test {
protected:
    void SetUp() override {
        monAccesAvant = PrefsLingPub::Commun()->DonneWikipediaAccesPermis();
        EnregistrePagesIllustrationsWikipedia();
    }
    void TearDown() override {
        PrefsLingPub::Commun()->MetsWikipediaAccesPermis(monAccesAvant);
        CtrlOuvrages::EnregistreCreateurPage(D::kTypeWikipedia, nullptr);
        CtrlOuvrages::EnregistreCreateurPage(D::kTypeIllustrations, nullptr);
    }
    // The pages' types in the order in which the works hold them.
    static std::vector<int> Pages(const CtrlOuvrages& ouvrages) {
        std::vector<int> types;
        for (CtrlDictionnaires* page : ouvrages.DonnePages())
            types.push_back(page->DonneTypeDictionnaire());
        return types;
    }

    bool monAccesAvant = true;
};

// The types listed for French while the encyclopaedia is not current. They are the first nine of
// the twelve pages; 16, 10 and 15 exist as pages without being in this list.
const std::vector<int> kListeFrancaise{17, 2, 3, 5, 14, 13, 6, 8, 9};

} // namespace

TEST_F(PagesDuDessus, DouzePagesSansImages) {
    const SansDonneesImages sansImages;
    PrefsLingPub::Commun()->MetsWikipediaAccesPermis(true);
    // Registering again changes nothing.
    EnregistrePagesIllustrationsWikipedia();
    ASSERT_FALSE(CtrlIllustrations::DonneesPresentes());
    CtrlOuvragesDictionnaires ouvrages(nullptr, nullptr, nullptr);
    ouvrages.MetsLangue(kFrancais);
    // Type 10 is the encyclopaedia. Type 12, the illustrated dictionary, is absent because there
    // is no picture data, although its creator is registered.
    EXPECT_EQ(Pages(ouvrages), (std::vector<int>{17, 2, 3, 5, 14, 13, 6, 8, 9, 16, 10, 15}));
    EXPECT_NE(dynamic_cast<CtrlWikipedia*>(ouvrages.DonneCtrlDictionnaires(D::kTypeWikipedia)), nullptr);
    EXPECT_EQ(ouvrages.DonneCtrlDictionnaires(D::kTypeIllustrations), nullptr);
    EXPECT_EQ(ouvrages.DonneTypesListe(), kListeFrancaise);
    // The index starts at 0, so with nine entries 9 is the first one past the end. Any such index
    // gives 0, which is no page's type here, and not an error.
    EXPECT_EQ(ouvrages.DonneTypeListe(static_cast<unsigned>(kListeFrancaise.size())), 0);
    EXPECT_EQ(ouvrages.DonneTypeListe(1000), 0);
}

// The encyclopaedia joins the list when it is current, and leaves it with the next word; the settings'
// refusal keeps it out.
TEST_F(PagesDuDessus, EncyclopedieDansLaListe) {
    const SansDonneesImages sansImages;
    struct Cas {
        const char* nom;
        bool permis;
        std::vector<int> listeQuandCourante;
    };
    std::vector<int> avecEncyclopedie = kListeFrancaise;
    // When it is listed, the encyclopaedia comes last.
    avecEncyclopedie.push_back(10);
    const Cas cas[] = {
        {"accès permis", true, avecEncyclopedie},
        {"accès refusé", false, kListeFrancaise},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        PrefsLingPub::Commun()->MetsWikipediaAccesPermis(c.permis);
        CtrlOuvragesDictionnaires ouvrages(nullptr, nullptr, nullptr);
        ouvrages.MetsLangue(kFrancais);
        // Making the page current is what adds it, and only if the setting allows: a refusal
        // leaves the list at its nine usual entries.
        ouvrages.MetsOuvrageCourant(D::kTypeWikipedia);
        EXPECT_EQ(ouvrages.DonneTypesListe(), c.listeQuandCourante);
        const R maison(kFrancais, UniChaine(u"maison"), UniChaine(u"maison"), UniChaine(u"nom"), 1, R::kMotCorrect);
        // A new word ends the encyclopaedia's turn, so both rows finish with the same list.
        ouvrages.MetsMotResultat(&maison, UniChaine(u"maison"), OptionRecherche());
        EXPECT_EQ(ouvrages.DonneTypesListe(), kListeFrancaise);
    }
}

TEST_F(PagesDuDessus, ListeAnglaise) {
    CtrlOuvragesDictionnaires ouvrages(nullptr, nullptr, nullptr);
    ouvrages.MetsLangue(kAnglais);
    // The French list without type 3, hence eight entries.
    EXPECT_EQ(ouvrages.DonneTypesListe(), (std::vector<int>{17, 2, 5, 14, 13, 6, 8, 9}));
}

TEST_F(PagesDuDessus, PageEncyclopedie) {
    CtrlWikipedia page(nullptr, nullptr);
    EXPECT_EQ(page.DonneTypeDictionnaire(), 10);
    EXPECT_EQ(page.DonneGenrePage(), 2);
    EXPECT_EQ(page.DonneGenreNavigation(), 1);
    EXPECT_EQ(page.DonneNomOuvrage(1).EnUTF8(), "Encyclopédie Wikipédia");
    page.MetsLangue(kFrancais);
    const R maisons(kFrancais, UniChaine(u"maisons"), UniChaine(u"maison"), UniChaine(u"nom"), 1, R::kMotCorrect);
    page.MetsMotResultat(&maisons, UniChaine(u"maisons"));
    EXPECT_EQ(page.DonneAdresse(), DonneURLArticleWikipedia(UniChaine(u"maison"), kFrancais));
    // The first call reports the new address and clears the mark, so the second finds nothing to
    // refresh.
    EXPECT_TRUE(page.Rafraichis());
    EXPECT_FALSE(page.Rafraichis());
    EXPECT_TRUE(page.DonneXML().EstVide());
    EtatAbstrait* etat = page.CreeEtat();
    ASSERT_NE(dynamic_cast<EtatWikipedia*>(etat), nullptr);
    EXPECT_EQ(static_cast<EtatWikipedia*>(etat)->DonneAdresse(), page.DonneAdresse());
    // A null result with an empty word clears the address. The state was taken before this, so the
    // address found after the restoration comes from the state and not from what the page still
    // held.
    page.MetsMotResultat(nullptr, UniChaine());
    EXPECT_TRUE(page.DonneAdresse().EstVide());
    page.RetablisEtat(etat);
    EXPECT_EQ(page.DonneAdresse(), DonneURLArticleWikipedia(UniChaine(u"maison"), kFrancais));
    etat->Relache();
}

TEST_F(PagesDuDessus, PageIllustrations) {
    const SansDonneesImages sansImages;
    CtrlIllustrations page(nullptr);
    EXPECT_EQ(page.DonneTypeDictionnaire(), 12);
    EXPECT_EQ(page.DonneGenrePage(), 0);
    for (eLangue langue : {kFrancais, kAnglais}) {
        page.MetsLangue(langue);
        EXPECT_FALSE(page.EstDisponible()); // no picture data, and never in English
    }
    const R maison(kFrancais, UniChaine(u"maison"), UniChaine(u"maison"), UniChaine(u"nom"), 1, R::kMotCorrect);
    page.MetsMotResultat(&maison, UniChaine(u"maison"));
    EXPECT_EQ(page.DonneNbResultats(), 0);
    // The state class the history reads back for the page's type.
    EtatAbstrait* lu = FabriqueEtats::CreeEtat(D::kTypeIllustrations);
    EXPECT_NE(dynamic_cast<EtatIllustrations*>(lu), nullptr);
    if (lu)
        lu->Relache();

    // The page's part of a saved state: the screen, read back from outside text.
    struct Cas {
        const char16_t* texte;
        int ecran;
    };
    // The number at the start of the text is read and the rest ignored, so "7 et plus" gives 7 and
    // a minus sign is kept. Text without a number gives 0, and so does a number too large for an
    // int, which is not brought down to the largest value.
    const Cas cas[] = {{u"42", 42}, {u"7 et plus", 7}, {u"-3", -3}, {u"", 0}, {u"écran", 0},
                       {u"99999999999999999999", 0}};
    for (const Cas& c : cas) {
        EtatIllustrations etat;
        // Set to something other than 0 beforehand, to show that reading a state back also resets
        // the fields that the text does not carry.
        etat.monEtiquette = 5;
        page.DeserialiseOptionsEtat(&etat, UniChaine(c.texte));
        EXPECT_EQ(etat.monEcran, c.ecran);
        EXPECT_EQ(etat.monEtiquette, 0u);
        EXPECT_EQ(etat.maVignette, 0);
    }
    EtatIllustrations etat;
    etat.monEcran = 12;
    EXPECT_EQ(page.SerialiseOptionsEtat(&etat).EnUTF8(), "12");
    EtatWikipedia autre;
    // A state of another class is refused with an empty text and is not read as if it were an
    // illustrations state.
    EXPECT_TRUE(page.SerialiseOptionsEtat(&autre).EstVide());
}

// Two states are changed one field at a time. On screen 0, the thumbnails, a different maVignette
// is ignored; once both are on screen 4 the same difference, 0 against 3, separates them until it
// is made equal. The word's identifier also counts.
TEST(EtatIllustrations, Equivalence) {
    EtatIllustrations a, b;
    a.MetsTypeDictionnaire(12);
    b.MetsTypeDictionnaire(12);
    EXPECT_TRUE(a.EstEquivalent(b));
    // Thumbnails: the screen alone counts.
    b.maVignette = 3;
    EXPECT_TRUE(a.EstEquivalent(b));
    a.monEcran = b.monEcran = 4;
    EXPECT_FALSE(a.EstEquivalent(b));
    a.maVignette = 3;
    EXPECT_TRUE(a.EstEquivalent(b));
    b.monIdentifiantMot = 9;
    EXPECT_FALSE(a.EstEquivalent(b));
    // A state of another class is never equivalent, whatever its fields hold.
    EtatWikipedia w;
    EXPECT_FALSE(a.EstEquivalent(w));
}
