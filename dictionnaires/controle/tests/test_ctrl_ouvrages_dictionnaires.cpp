// The stack of works of the dictionaries window: the pages in list order, the rows of the list, the
// ordinary page kept across temporary pages, the summaries and the order of destruction.

#include "PagesEssai.h"

#include "dictionnaires/controle/CtrlDefinitionsLocutions.h"
#include "dictionnaires/controle/CtrlOuvragesDictionnaires.h"
#include "lexivor/ResumesDicos.h"

#include <gtest/gtest.h>

using essai_ouvrages::DescriptionPage;
using essai_ouvrages::FenetreNotee;
using essai_ouvrages::PageEssai;
using R = InterfaceAnalex_MotResultat;

namespace ouvrages_dictionnaires {

// Keeps the types in the order they are announced, so a test can clear the vector just before an
// action and then compare exactly what that action announced.
class EcouteOuvrage : public IOuvrageActuelListener {
public:
    void OuvrageActuelAChangay(int type) override { types.push_back(type); }
    std::vector<int> types;
};

// An illustrated dictionary that needs the definitions' information bit 16, French only.
class PageImagesEssai : public PageEssai {
public:
    // The first number, 12, is the type under which the page is found again, and the flag is what
    // makes it disappear from the list in English.
    explicit PageImagesEssai(IFenOuvrages* fenetre)
        : PageEssai(fenetre, {12, 11, 0, 0, DescriptionPage::kPasEnAnglais}) {}
    // A summary reaches this page only if its information byte contains this bit: 48 is 32 + 16
    // and passes, 32 alone does not.
    unsigned char DonneMasqueResume() override { return 16; }
};

// An encyclopaedia that notes, as it goes, whether the side panels of its works are still there.
class PageEncyclopedieEssai : public PageEssai {
public:
    // The witness belongs to the caller and is written by the destructor, so it must outlive the
    // stack of works that destroys the page.
    PageEncyclopedieEssai(CtrlOuvrages& ouvrages, bool* panneauxVivants)
        : PageEssai(&ouvrages, {10, 12, 2, 1}), mesOuvrages(ouvrages), monTemoin(panneauxVivants) {}
    // Runs while the stack is being destroyed. The cast succeeds only as long as the object is
    // still a CtrlOuvragesDictionnaires: if the pages went as late as the base class's destructor,
    // it would give null and the witness would be false, just as it would with a missing panel.
    ~PageEncyclopedieEssai() override {
        auto* works = dynamic_cast<CtrlOuvragesDictionnaires*>(&mesOuvrages);
        if (monTemoin)
            *monTemoin = works && works->DonneDefinitionsSecondaires(1) && works->DonneDefinitionsSecondaires(4) &&
                         works->DonneDefinitionsSecondaires(17);
    }

private:
    CtrlOuvrages& mesOuvrages;
    bool* monTemoin;
};

// Summaries as the test gives them.
class AnalexResumesEssai : public InterfaceAnalex {
public:
    explicit AnalexResumesEssai(ResumesDicos::Liste resumes) : mesResumes(std::move(resumes)) {}
    // The word is ignored and the caller's list is replaced, not extended, so the same summaries
    // come back whatever word is asked about.
    void DonneResumes(const MotResultat&, ResumesDicos::Liste& resumes) const override { resumes = mesResumes; }

private:
    ResumesDicos::Liste mesResumes;
};

// Page creators are registered statically on CtrlOuvrages, so each test sets them through Cree
// before the stack exists and TearDown removes them. The window and the listener are fixture
// members that outlive the stacks the tests hold in local pointers.
class OuvragesDictionnaires : public ::testing::Test {
protected:
    // `illustrations`: whether the program has the picture data (a creator of the illustrated page).
    std::unique_ptr<CtrlOuvragesDictionnaires> Cree(bool encyclopedie, bool illustrations) {
        // Both types are registered on every call, with nullptr when the page is not wanted. Tests
        // that call Cree in a loop would otherwise inherit the creator of the previous case.
        CtrlOuvrages::EnregistreCreateurPage(10, encyclopedie ? CtrlOuvrages::CreateurPage([this](CtrlOuvrages& o) {
            return new PageEncyclopedieEssai(o, &mesPanneauxVivants);
        })
                                                              : nullptr);
        CtrlOuvrages::EnregistreCreateurPage(12, illustrations ? CtrlOuvrages::CreateurPage([](CtrlOuvrages& o) {
            return new PageImagesEssai(&o);
        })
                                                               : nullptr);
        // The creators must be in place by now, since the pages are expected as soon as the stack
        // is built.
        auto ouvrages = std::make_unique<CtrlOuvragesDictionnaires>(&maFenetre, &monListener, nullptr);
        // French is the language in which the antonyms and the illustrated page both appear in the
        // list.
        ouvrages->MetsLangue(kFrancais);
        return ouvrages;
    }
    // The encyclopaedia's creator captures this fixture; left registered, it would point to a
    // destroyed object in the next test.
    void TearDown() override {
        CtrlOuvrages::EnregistreCreateurPage(10, nullptr);
        CtrlOuvrages::EnregistreCreateurPage(12, nullptr);
    }
    // Reads the types from the pages themselves, in stack order, which is not the same thing as
    // the rows given by DonneTypesListe.
    static std::vector<int> Types(const CtrlOuvrages& ouvrages) {
        std::vector<int> types;
        for (CtrlDictionnaires* page : ouvrages.DonnePages())
            types.push_back(page->DonneTypeDictionnaire());
        return types;
    }

    FenetreNotee maFenetre;
    EcouteOuvrage monListener;
    // Written by the encyclopaedia's destructor, so it means something only after a stack created
    // with that page has been destroyed.
    bool mesPanneauxVivants = false;
};

TEST_F(OuvragesDictionnaires, PagesDansLOrdreDeLaListe) {
    struct Cas {
        const char* nom;
        bool encyclopedie;
        bool illustrations;
        std::vector<int> pages;
    };
    // The full stack has thirteen pages. Without a creator for 12 that page is skipped and twelve
    // remain; without 10 as well, eleven. The others keep their relative order, and no empty place
    // is left.
    const Cas cas[] = {
        {"tout", true, true, {17, 2, 3, 5, 14, 13, 6, 8, 9, 12, 16, 10, 15}},
        {"sans images : douze pages", true, false, {17, 2, 3, 5, 14, 13, 6, 8, 9, 16, 10, 15}},
        {"aucun créateur", false, false, {17, 2, 3, 5, 14, 13, 6, 8, 9, 16, 15}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto ouvrages = Cree(c.encyclopedie, c.illustrations);
        EXPECT_EQ(Types(*ouvrages), c.pages);
        // The first page of the stack is also the current one before anything is chosen.
        EXPECT_EQ(ouvrages->DonneTypeDictionnaireCourant(), 17);
    }
}

// Side panels are separate objects from the pages: 17 exists both as a page and as a panel, and
// the two must not be confused.
TEST_F(OuvragesDictionnaires, PanneauxSecondairesMarquesEtDonnes) {
    auto ouvrages = Cree(false, false);
    for (int type : {1, 4, 17}) {
        CtrlDefinitionsLocutions* panneau = ouvrages->DonneDefinitionsSecondaires(type);
        ASSERT_NE(panneau, nullptr);
        EXPECT_TRUE(panneau->EstSecondaire());
        EXPECT_EQ(ouvrages->DonneCtrlDictionnaires(17) == panneau, false);
    }
    // Pages 2 and 3 share panel 17, while 5, 14 and 6 share panel 1. Page 17 shows definitions
    // itself and has no side panel, hence the null at the end.
    EXPECT_TRUE(ouvrages->DonneCtrlDictionnaires(2)->EstCtrlDefinitions(ouvrages->DonneDefinitionsSecondaires(17)));
    EXPECT_TRUE(ouvrages->DonneCtrlDictionnaires(3)->EstCtrlDefinitions(ouvrages->DonneDefinitionsSecondaires(17)));
    EXPECT_TRUE(ouvrages->DonneCtrlDictionnaires(5)->EstCtrlDefinitions(ouvrages->DonneDefinitionsSecondaires(1)));
    EXPECT_TRUE(ouvrages->DonneCtrlDictionnaires(14)->EstCtrlDefinitions(ouvrages->DonneDefinitionsSecondaires(1)));
    EXPECT_TRUE(ouvrages->DonneCtrlDictionnaires(6)->EstCtrlDefinitions(ouvrages->DonneDefinitionsSecondaires(1)));
    EXPECT_EQ(ouvrages->DonneCtrlDictionnaires(17)->DonneCtrlDefinitions(), nullptr);
}

TEST_F(OuvragesDictionnaires, RangeesDeLaListe) {
    auto ouvrages = Cree(true, false);
    const std::vector<int> rangees = {17, 2, 3, 5, 14, 13, 6, 8, 9};
    EXPECT_EQ(ouvrages->DonneTypesListe(), rangees);
    // Row 8 is the last of the nine, counted from zero. From 9 on, the answer is 0, which is no
    // page's type, instead of a read past the end.
    EXPECT_EQ(ouvrages->DonneTypeListe(8), 9);
    EXPECT_EQ(ouvrages->DonneTypeListe(9), 0);
    EXPECT_EQ(ouvrages->DonneTypeListe(1000), 0);

    // The encyclopaedia from the moment it is current until the next word; never 15 nor 16.
    ouvrages->MetsOuvrageCourant(10);
    std::vector<int> avecEncyclopedie = rangees;
    avecEncyclopedie.push_back(10);
    EXPECT_EQ(ouvrages->DonneTypesListe(), avecEncyclopedie);
    // Leaving the encyclopaedia for another page does not remove its row; only the next word does.
    ouvrages->MetsOuvrageCourant(15);
    ouvrages->MetsOuvrageCourant(16);
    EXPECT_EQ(ouvrages->DonneTypesListe(), avecEncyclopedie);
    const R mot(kFrancais, u"maison", u"maison", u"nom féminin", 0, R::kMotCorrect);
    // The word is what resets the list: row 10 goes, although the page object stays in the stack
    // and can be asked for again.
    ouvrages->MetsMotResultat(&mot, u"maison", OptionRecherche());
    EXPECT_EQ(ouvrages->DonneTypesListe(), rangees);
    EXPECT_NE(ouvrages->DonneCtrlDictionnaires(10), nullptr) << "the page itself stays";
}

TEST_F(OuvragesDictionnaires, ListeAnglaiseSansAntonymesNiIllustrations) {
    auto ouvrages = Cree(true, true);
    EXPECT_EQ(ouvrages->DonneTypesListe(), (std::vector<int>{17, 2, 3, 5, 14, 13, 6, 8, 9, 12}));
    // The same stack goes from ten rows to eight: 3 and 12 drop out on the change of language,
    // without the pages being created again.
    ouvrages->MetsLangue(kAnglais);
    EXPECT_EQ(ouvrages->DonneLangue(), kAnglais);
    EXPECT_EQ(ouvrages->DonneTypesListe(), (std::vector<int>{17, 2, 5, 14, 13, 6, 8, 9}));
}

TEST_F(OuvragesDictionnaires, RetourALOuvrageOrdinaire) {
    auto ouvrages = Cree(true, false);
    // An ordinary page has to be current first, because moving to the temporary page 15 is what
    // saves its type.
    ouvrages->MetsOuvrageCourant(2);
    ouvrages->MetsOuvrageCourant(15);
    EXPECT_EQ(ouvrages->DonneTypeOrdinaireSauve(), 2);
    // Type 0 stands for the saved ordinary page here, so its title is that of page 2.
    EXPECT_EQ(ouvrages->DonneTitreOuvrage(0, u"mot"), ouvrages->DonneTitreOuvrage(2, u"mot"));
    monListener.types.clear();
    ouvrages->RevientOuvrageOrdinaire();
    EXPECT_EQ(ouvrages->DonneTypeDictionnaireCourant(), 2);
    EXPECT_EQ(ouvrages->DonneTypeOrdinaireSauve(), 0);
    // The return is announced with 0, not with the type 2 that has become current; a listener must
    // ask the stack for the real type.
    EXPECT_EQ(monListener.types, std::vector<int>{0});

    // From an external page the saved type stays through an ordinary one.
    ouvrages->MetsOuvrageCourant(5);
    ouvrages->MetsOuvrageCourant(10);
    EXPECT_EQ(ouvrages->DonneTypeOrdinaireSauve(), 5);
    ouvrages->MetsOuvrageCourant(6);
    EXPECT_EQ(ouvrages->DonneTypeOrdinaireSauve(), 5);
    // On an ordinary page there is nothing to come back to.
    monListener.types.clear();
    // Type 5 is still saved at this point, yet page 6 must stay: what counts is whether the
    // current page is temporary, not whether a type is saved.
    ouvrages->RevientOuvrageOrdinaire();
    EXPECT_EQ(ouvrages->DonneTypeDictionnaireCourant(), 6);
    EXPECT_TRUE(monListener.types.empty());
}

TEST_F(OuvragesDictionnaires, MotInconnuAvantLesPages) {
    struct Cas {
        const char* nom;
        std::uint32_t drapeaux;
        int courant;
    };
    const Cas cas[] = {
        {"mot connu", R::kMotCorrect, 2},
        {"drapeau 0x4", R::kMotInconnu, 15},
        {"drapeau 0x200", R::kMotPlusieursMots, 15},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto ouvrages = Cree(false, false);
        // Starts from 2 rather than the initial 17, so that a known word staying on its page can
        // be told from a stack returning to its first page.
        ouvrages->MetsOuvrageCourant(2);
        // The word is the same in all three cases; the flags alone decide between staying on 2 and
        // going to 15.
        const R mot(kFrancais, u"xqzw", u"xqzw", u"", 0, c.drapeaux);
        ouvrages->MetsMotResultat(&mot, u"xqzw", OptionRecherche());
        EXPECT_EQ(ouvrages->DonneTypeDictionnaireCourant(), c.courant);
    }
}

TEST_F(OuvragesDictionnaires, ResumesSelonLeMasque) {
    struct Cas {
        const char* nom;
        std::uint8_t info;
        const char16_t* attendu;
    };
    const Cas cas[] = {
        {"48 contient 16", 48, u"<i>résumé</i>"},
        {"32 ne contient pas 16", 32, u""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto ouvrages = Cree(false, true);
        // The last two entries have every information bit set and still must be dropped: 14 is
        // outside the table and 0 has no page. The synonyms' entry has information 0 and is shown
        // all the same, so the bit 16 asked by page 12 does not bear on page 2.
        ouvrages->MetsAnalyseurResumes(std::make_unique<AnalexResumesEssai>(ResumesDicos::Liste{
            {ResumesDicos::kResumeIllustrations, c.info, u"<i>résumé</i>"},
            {ResumesDicos::kResumeSynonymes, 0, u"3 synonymes"},
            {14, 0xff, u"hors table"},
            {0, 0xff, u"sans page"},
        }));
        const R mot(kFrancais, u"maison", u"maison", u"nom féminin", 0, R::kMotCorrect);
        ouvrages->MetsAJourResumes(&mot);
        EXPECT_EQ(ouvrages->DonneCtrlDictionnaires(12)->DonneResume(), UniChaine(c.attendu));
        EXPECT_EQ(ouvrages->DonneCtrlDictionnaires(2)->DonneResume(), UniChaine(u"3 synonymes"));
        // A new word empties them.
        ouvrages->MetsMotResultat(&mot, u"maison", OptionRecherche());
        EXPECT_TRUE(ouvrages->DonneCtrlDictionnaires(2)->DonneResume().EstVide());
    }
}

TEST_F(OuvragesDictionnaires, TablesDesResumes) {
    const std::pair<int, int> paires[] = {{3, 2},  {4, 3},   {5, 5},   {6, 6},   {8, 8},
                                          {9, 9},  {10, 13}, {11, 14}, {12, 12}, {13, 17}};
    // Each pair is checked both ways, for example summary 3 gives type 2 and type 2 gives 3 back,
    // so changing one table without the other fails here.
    for (auto [resume, type] : paires) {
        EXPECT_EQ(CtrlOuvragesDictionnaires::TypePourResume(resume), type);
        EXPECT_EQ(CtrlOuvragesDictionnaires::ResumePourType(type), resume);
    }
    // Numbers below, inside and above the table's range that have no page all give 0.
    for (int resume : {-1, 0, 1, 2, 7, 14})
        EXPECT_EQ(CtrlOuvragesDictionnaires::TypePourResume(resume), 0) << resume;
}

// The pages hold raw pointers to their side panels: the panels must outlive them.
TEST_F(OuvragesDictionnaires, PagesDetruitesAvantLesPanneaux) {
    // Set to false beforehand so that only the encyclopaedia's destructor can make it true; a page
    // that was never created or destroyed would fail the test.
    mesPanneauxVivants = false;
    // The encyclopaedia is needed because it carries the witness. The stack is destroyed on this
    // line, before the check.
    Cree(true, false).reset();
    EXPECT_TRUE(mesPanneauxVivants);
}

} // namespace ouvrages_dictionnaires
