// The illustrated dictionary's controller over the shipped picture data: a word's illustrations, the
// view state and its navigation states (equivalence, options text, the XML form of the history), the
// labels it selects, the tags it refuses, and the edge cases of a word without illustrations.

#include "dictionnaires/controle/CtrlOuvragesDictionnaires.h"
#include "fondation/EtatAbstrait.h"
#include "fondation/FabriqueEtats.h"
#include "fondation/IFenOuvrages.h"
#include "fondation/OptionRecherche.h"
#include "fondation/SerialisationEtat.h"
#include "illustrations-wikipedia/CtrlIllustrations.h"
#include "illustrations-wikipedia/PagesIllustrationsWikipedia.h"
#include "lexivor/DonneesVisuelFormatQuillane.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Lexivor.h"

#include <gtest/gtest.h>

#include <boost/intrusive_ptr.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using R = InterfaceAnalex_MotResultat;
using visuel::DonneesVisuelFormatQuillane;

// The window's side: the calls the controller makes, in order.
class FenetreNotee : public IFenOuvrages {
public:
    void OuvrageInitialiseOptions(CtrlDictionnaires*) override { appels.push_back("InitialiseOptions"); }
    void OuvrageTermineCalculCardinalitay(CtrlDictionnaires*) override { appels.push_back("TermineCalcul"); }
    void OuvrageDebuteReaffichage(CtrlDictionnaires*) override { appels.push_back("DebuteReaffichage"); }
    void OuvrageDemandeReaffichage(CtrlDictionnaires*) override { appels.push_back("DemandeReaffichage"); }
    void OuvrageRetablitEtat(CtrlDictionnaires*, const EtatAbstrait*) override { appels.push_back("RetablitEtat"); }
    // Writes a title into the state as well as noting the call, so a test can see that the state
    // made by CreeEtat went through the window.
    void OuvrageProduitEtat(CtrlDictionnaires*, EtatAbstrait* etat) override {
        appels.push_back("ProduitEtat");
        etat->MetsMot(UniChaine(u"titre de la vue"));
    }
    // Left out of the log, so script calls do not disturb the sequences the tests compare.
    void OuvrageExecuteJavaScript(CtrlDictionnaires*, const UniChaine&) override {}
    std::vector<std::string> appels;
};

R Mot(const char16_t* vedette) {
    return R(kFrancais, UniChaine(vedette), UniChaine(vedette), UniChaine(u"nom"), 1, R::kMotCorrect);
}

// Takes over the reference the creator already counted. The false stops intrusive_ptr from adding
// a second one, which would keep the state from being freed.
boost::intrusive_ptr<EtatAbstrait> Adopte(EtatAbstrait* etat) {
    return boost::intrusive_ptr<EtatAbstrait>(etat, false);
}

// The shipped picture data, whatever the folders were.
class Illustrations : public ::testing::Test {
protected:
    // The folders are saved before they are emptied, so that TearDown can put them back. If the
    // assertion fails, GoogleTest skips the test body, which is why Donnees() can dereference
    // without checking.
    void SetUp() override {
        monAvant = lexivor::DonneDossiersDonnees();
        lexivor::MetsDossiersDonnees({});
        ASSERT_NE(DonneesVisuelFormatQuillane::PreteInstance(), nullptr);
        maPage.MetsLangue(kFrancais);
    }
    void TearDown() override { lexivor::MetsDossiersDonnees(monAvant); }

    const DonneesVisuelFormatQuillane& Donnees() const { return *DonneesVisuelFormatQuillane::PreteInstance(); }

    std::vector<UniChemin> monAvant;
    // Declared before maPage, which receives its address: members are built in this order and
    // destroyed in reverse, so the window outlives the page.
    FenetreNotee maFenetre;
    CtrlIllustrations maPage{&maFenetre};
};

} // namespace

TEST_F(Illustrations, UnMotDesDonneesDonneSesIllustrationsEtUnEtatQuiSurvitAuTexteEtAuXML) {
    const R bicyclette = Mot(u"bicyclette");
    maPage.MetsMotResultat(&bicyclette, UniChaine(u"bicyclette"));
    // The expected list comes from the data through the word's visual identifier, so the test
    // follows the data instead of fixing numbers. It must not be empty, as its first element is
    // used further down.
    const std::vector<std::uint32_t> attendues = Donnees().DonneIllustrationsMot(bicyclette.DonneIdentifiantVisuel());
    ASSERT_FALSE(attendues.empty());
    EXPECT_EQ(maPage.DonneIllustrations(), attendues);
    EXPECT_EQ(maPage.DonneNbResultats(), static_cast<int>(attendues.size()));
    EXPECT_TRUE(maPage.EstARafraichir());
    EXPECT_EQ(maPage.DonneEcran(), -1);
    EXPECT_EQ(maPage.DonneVignetteSelectionnee(), -1);
    EXPECT_EQ(maPage.DonneSousImagesSelectionnees(), std::vector<std::uint32_t>(attendues.size(), 0));
    // The second argument chooses the form of the title: 0 gives plain text, 1 puts the word in
    // bold tags.
    EXPECT_EQ(maPage.DonneTitre(UniChaine(), 0).EnUTF8(), "Illustration de bicyclette");
    EXPECT_EQ(maPage.DonneTitre(UniChaine(), 1).EnUTF8(), "Illustration de <b>bicyclette</b>");
    EXPECT_TRUE(maPage.Rafraichis());
    EXPECT_TRUE(maPage.Rafraichis()); // the view draws the page, marked or not
    // The whole log since the fixture was built, the language set in SetUp included; one call more
    // or in another order fails.
    EXPECT_EQ(maFenetre.appels, (std::vector<std::string>{"InitialiseOptions", "DemandeReaffichage", "DemandeReaffichage"}));

    // The user opens the thumbnail's screen and picks a label of it.
    const std::uint32_t ecran = Donnees().DonneEcranIllustration(attendues[0]);
    maPage.MetsVignetteSelectionnee(0);
    // The screen is set before the label, because moving to a screen that lacks the current label
    // drops it.
    maPage.MetsEcran(static_cast<std::int32_t>(ecran));
    maPage.MetsEtiquette(1004); // the tyre, a label of the bicycle's wheels
    EXPECT_EQ(maPage.DonneEtiquette(), 1004u);
    const auto etat = Adopte(maPage.CreeEtat());
    auto* illustrations = dynamic_cast<EtatIllustrations*>(etat.get());
    ASSERT_NE(illustrations, nullptr);
    EXPECT_EQ(illustrations->monEcran, static_cast<std::int32_t>(ecran));
    EXPECT_EQ(illustrations->maVignette, 0);
    EXPECT_EQ(illustrations->monEtiquette, 1004u);
    EXPECT_EQ(illustrations->monIdentifiantMot, bicyclette.DonneIdentifiantVisuel());
    // This is the title written by FenetreNotee, not the word looked up.
    EXPECT_EQ(illustrations->DonneMot().EnUTF8(), "titre de la vue");

    // The history keeps the base keys as XML and the page's part as its options text.
    etat->MetsTypeDictionnaire(CtrlDictionnaires::kTypeIllustrations);
    const UniChaine options = maPage.SerialiseOptionsEtat(etat.get());
    // The options text is the screen number alone, in decimal; the thumbnail and the label are not
    // part of it.
    EXPECT_EQ(options, UniChaine::DepuisNombre(ecran));
    EnregistrePagesIllustrationsWikipedia();
    const auto relu = Adopte(DeserialiseEtat(SerialiseEtat(*etat),
                                             [](int type) { return FabriqueEtats::CreeEtat(type); }));
    auto* reluIllustrations = dynamic_cast<EtatIllustrations*>(relu.get());
    ASSERT_NE(reluIllustrations, nullptr);
    EXPECT_EQ(reluIllustrations->DonneMot(), etat->DonneMot());
    // The screen is filled in from the options text, as a second step after the XML has rebuilt
    // the state.
    maPage.DeserialiseOptionsEtat(relu.get(), options);
    EXPECT_EQ(reluIllustrations->monEcran, static_cast<std::int32_t>(ecran));

    // Back to the word later: the screen comes back, the label with its state.
    maPage.MetsMotResultat(&bicyclette, UniChaine(u"bicyclette"));
    EXPECT_EQ(maPage.DonneEcran(), -1);
    maPage.RetablisEtat(etat.get());
    EXPECT_EQ(maPage.DonneEcran(), static_cast<std::int32_t>(ecran));
    EXPECT_EQ(maPage.DonneEtiquette(), 1004u);
    EXPECT_EQ(maPage.DonneVignetteSelectionnee(), 0);
    EXPECT_EQ(maFenetre.appels.back(), "RetablitEtat");
    // A state taken after the restoration must be equivalent to the one restored, which closes the
    // round trip.
    const auto encore = Adopte(maPage.CreeEtat());
    encore->MetsTypeDictionnaire(CtrlDictionnaires::kTypeIllustrations);
    EXPECT_TRUE(encore->EstEquivalent(*etat));
}

TEST_F(Illustrations, UnMotSansIllustrations) {
    const R ornithorynque = Mot(u"ornithorynque");
    maPage.MetsMotResultat(&ornithorynque, UniChaine(u"ornithorynque"));
    EXPECT_EQ(maPage.DonneNbResultats(), 0);
    EXPECT_TRUE(maPage.DonneIllustrations().empty());
    EXPECT_EQ(maPage.DonneEcran(), -1);
    EXPECT_EQ(maPage.DonneVignetteSelectionnee(), -1);
    EXPECT_EQ(maPage.DonneTitre(UniChaine(), 0).EnUTF8(), "Aucune illustration pour ornithorynque");
    // No word at all: the work's name, and the held result emptied.
    maPage.MetsMotResultat(nullptr, UniChaine());
    EXPECT_EQ(maPage.DonneMotResultat(), nullptr);
    EXPECT_EQ(maPage.DonneNbResultats(), 0);
    EXPECT_EQ(maPage.DonneTitre(UniChaine(), 0), maPage.DonneNomOuvrage(0));
    // The cast is to a reference, so a state of the wrong class throws instead of giving a null to
    // test. Without a word the identifier is -1.
    const auto etat = Adopte(maPage.CreeEtat());
    EXPECT_EQ(dynamic_cast<EtatIllustrations&>(*etat).monIdentifiantMot, -1);
}

// A label is selected only on its own screen: the state of another screen's label gives none.
TEST_F(Illustrations, UneEtiquetteNeSeChoisitQueSurSonEcran) {
    // A label to set and the label expected when it is read back.
    struct Cas {
        std::uint32_t etiquette, attendue;
    };
    // No screen has been chosen by this test yet. 1004 and 1102 are kept, 0 stands for no label,
    // and 635 and 777777 are turned into 0 without an error.
    for (const Cas& c : {Cas{1004, 1004}, Cas{1102, 1102}, Cas{0, 0}, Cas{635, 0}, Cas{777777, 0}}) {
        maPage.MetsEtiquette(c.etiquette);
        EXPECT_EQ(maPage.DonneEtiquette(), c.attendue) << c.etiquette;
    }
    maPage.MetsEtiquette(1004);
    // The label was accepted first and is lost here, so the rule also holds when the screen
    // changes after the label.
    maPage.MetsEcran(1101);
    EXPECT_EQ(maPage.DonneEtiquette(), 0u);
}

TEST_F(Illustrations, LesCasLimitesDeLaPage) {
    const R maison = Mot(u"maison");
    maPage.MetsMotResultat(&maison, UniChaine(u"maison"));
    // The count of two matters below: it is the length to which a short selection list is
    // completed.
    ASSERT_EQ(maPage.DonneNbResultats(), 2);

    // Each trace lasts to the end of the test, so a later failure prints the earlier ones too; the
    // one set last tells the step.
    SCOPED_TRACE("options : « 12 » et « abc »");
    EtatIllustrations lu;
    // Values other than zero, so that the zeros expected afterwards prove that reading the options
    // resets both fields.
    lu.maVignette = 4;
    lu.monEtiquette = 9;
    maPage.DeserialiseOptionsEtat(&lu, UniChaine(u"12"));
    EXPECT_EQ(lu.monEcran, 12);
    EXPECT_EQ(lu.monEtiquette, 0u);
    EXPECT_EQ(lu.maVignette, 0);
    // Text that is not a number gives screen 0, replacing the 12 read before, and not the -1 of a
    // page without a screen.
    maPage.DeserialiseOptionsEtat(&lu, UniChaine(u"abc"));
    EXPECT_EQ(lu.monEcran, 0);

    SCOPED_TRACE("sélections complétées, une liste plus longue gardée");
    EtatIllustrations courte;
    // One choice for two illustrations: the missing one is filled with 0, giving 3 then 0. The
    // four choices of the longer list are all kept, though the word has only two illustrations.
    courte.mesSousImages = {3};
    maPage.RetablisEtat(&courte);
    EXPECT_EQ(maPage.DonneSousImagesSelectionnees(), (std::vector<std::uint32_t>{3, 0}));
    EtatIllustrations longue;
    longue.mesSousImages = {1, 2, 3, 4};
    maPage.RetablisEtat(&longue);
    EXPECT_EQ(maPage.DonneSousImagesSelectionnees(), (std::vector<std::uint32_t>{1, 2, 3, 4}));

    SCOPED_TRACE("équivalence en vignettes et en écran");
    EtatIllustrations a, b;
    // Both states get the same type and word, so the fields changed below are what decides each
    // comparison.
    for (EtatIllustrations* e : {&a, &b}) {
        e->MetsTypeDictionnaire(12);
        e->monIdentifiantMot = 7;
    }
    // With no screen chosen in either state, a different thumbnail does not make them differ.
    a.maVignette = 0;
    b.maVignette = 1;
    EXPECT_TRUE(a.EstEquivalent(b));
    a.monEcran = b.monEcran = 1101;
    // The thumbnails are made equal so that the label is the sole difference: on the same screen,
    // 1102 against 1103 makes two distinct states.
    b.maVignette = 0;
    a.monEtiquette = 1102;
    b.monEtiquette = 1103;
    EXPECT_FALSE(a.EstEquivalent(b));
    b.monEtiquette = 1102;
    // With the labels equal again, the sub-image lists alone differ, and they do not count.
    b.mesSousImages = {1};
    EXPECT_TRUE(a.EstEquivalent(b));

    SCOPED_TRACE("étiquettes thématiques refusées");
    EXPECT_FALSE(maPage.EstTagPermis(3926));
    EXPECT_FALSE(maPage.EstTagPermis(4086));
    EXPECT_TRUE(maPage.EstTagPermis(1102));
    EXPECT_TRUE(Donnees().DonneTitreEcran(3926)); // the data do have them

    SCOPED_TRACE("page en anglais indisponible");
    EXPECT_TRUE(maPage.EstDisponible());
    // The word stays the same as in the check before, so the language alone makes the page
    // unavailable.
    maPage.MetsLangue(kAnglais);
    EXPECT_FALSE(maPage.EstDisponible());
}

TEST_F(Illustrations, NomIconeEtAutresEtatsDeLaPage) {
    // The same number is written out as the type of the states compared in the edge-case test.
    EXPECT_EQ(maPage.DonneTypeDictionnaire(), 12);
    EXPECT_EQ(maPage.DonneNomOuvrage(-1).EnUTF8(), "Imagier Quillane");
    EXPECT_EQ(maPage.DonneNomOuvrageBalisay(3).EnUTF8(), "Imagier Quillane<sup><small>MC</small></sup>");
    const ImageCommune icone = maPage.DonneImage();
    EXPECT_EQ(icone.DonneSorte(), ImageCommune::eSorte::kChemin);
    // Only the file name is looked for, since the folder before it depends on where the data are.
    EXPECT_NE(icone.DonneValeur().find("IconeVisuel.png"), std::string::npos);
    // Another page's state changes nothing and serialises to nothing; the window still hears of it.
    const auto autre = Adopte(FabriqueEtats::CreeEtat(CtrlDictionnaires::kTypeDefinitions));
    EXPECT_TRUE(maPage.SerialiseOptionsEtat(autre.get()).EstVide());
    // A screen other than the initial -1, so that a page reset by the foreign state would be
    // noticed.
    maPage.MetsEcran(1001);
    maPage.RetablisEtat(autre.get());
    EXPECT_EQ(maPage.DonneEcran(), 1001);
    EXPECT_EQ(maFenetre.appels.back(), "RetablitEtat");
}

// With the shipped data, the works make the illustrated dictionary and list it for a French word.
TEST_F(Illustrations, LesOuvragesCreentLaPageAvecLesDonnees) {
    // The page creators are registered before the works are built and asked for the page.
    EnregistrePagesIllustrationsWikipedia();
    CtrlOuvragesDictionnaires ouvrages(nullptr, nullptr, nullptr);
    ouvrages.MetsLangue(kFrancais);
    auto* page = dynamic_cast<CtrlIllustrations*>(ouvrages.DonneCtrlDictionnaires(CtrlDictionnaires::kTypeIllustrations));
    ASSERT_NE(page, nullptr);
    const R bicyclette = Mot(u"bicyclette");
    ouvrages.MetsMotResultat(&bicyclette, UniChaine(u"bicyclette"), OptionRecherche());
    // The word was given to the works, not to the page, so a count above zero shows that they
    // passed it on.
    EXPECT_GT(page->DonneNbResultats(), 0);
    const std::vector<int> liste = ouvrages.DonneTypesListe();
    EXPECT_NE(std::find(liste.begin(), liste.end(), CtrlDictionnaires::kTypeIllustrations), liste.end());
    // The registration is static and outlives this test's works, so null is put in place of both
    // creators at the end.
    CtrlOuvrages::EnregistreCreateurPage(CtrlDictionnaires::kTypeWikipedia, nullptr);
    CtrlOuvrages::EnregistreCreateurPage(CtrlDictionnaires::kTypeIllustrations, nullptr);
}
