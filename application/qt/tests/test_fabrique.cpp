// The module factory of the program: a creation gives an object or throws ModuleAbsent, never null,
// and the application turns a missing module into the alert of the operation.

#include "FixtureCtrlApp.h"
#include "NomsCasEssai.h"

#include "application/Appli.h"
#include "application/FabriqueModules.h"
#include "application/Prefs.h"
#include "application/modules/CacheDocuments.h"
#include "application/modules/CtrlBibliotheque.h"
#include "application/modules/CtrlCorrecteur.h"
#include "application/modules/CtrlGuides.h"
#include "application/modules/CtrlPersonnalisation.h"
#include "application/modules/FenCorrecteur.h"
#include "dictionnaires/controle/CtrlOuvragesDictionnaires.h"
#include "dictionnaires/controle/EtatCombinatoire.h"
#include "dictionnaires/controle/EtatDefinitionsLocutions.h"
#include "dictionnaires/controle/EtatWikipedia.h"
#include "dictionnaires/controle/EtatMotInconnu.h"
#include "dictionnaires/controle/EtatRecherche.h"
#include "fondation/EtatAbstrait.h"
#include "fondation/EtatOuvrageHTML.h"
#include "fondation/FabriqueEtats.h"
#include "fondation/SerialisationEtat.h"
#include "illustrations-wikipedia/CtrlIllustrations.h"
#include "illustrations-wikipedia/CtrlWikipedia.h"
#include "lexivor/DonneesVisuelFormatQuillane.h"
#include "lexivor/Lexivor.h"

#include <boost/intrusive_ptr.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <ostream>

namespace {

using essai::FixtureCtrlApp;

struct CasCreation {
    const char* nom;
    std::function<bool(FabriqueModulesQt&)> cree; // true when it gave an object
};

void PrintTo(const CasCreation& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class FabriqueProgramme : public ::testing::TestWithParam<CasCreation> {};

TEST_P(FabriqueProgramme, DonneUnObjetOuLeveModuleAbsent) {
    // The corrector's window is a widget.
    essai::AssureApplicationQt();
    FabriqueModulesQt fabrique;
    try {
        EXPECT_TRUE(GetParam().cree(fabrique));
    } catch (const ModuleAbsent& e) {
        EXPECT_FALSE(e.DonneMessage().EstVide());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Creations, FabriqueProgramme,
    ::testing::Values(
        CasCreation{"correcteur",
                    [](FabriqueModulesQt& f) {
                        const std::unique_ptr<CtrlCorrecteur> correcteur(f.CreeCorrecteur());
                        return correcteur != nullptr;
                    }},
        CasCreation{"fenetreCorrecteur",
                    [](FabriqueModulesQt& f) {
                        // The controller owns the window it is given.
                        const std::unique_ptr<CtrlCorrecteur> correcteur(f.CreeCorrecteur());
                        FenCorrecteur* fenetre = f.CreeFenetreCorrecteur(correcteur.get());
                        correcteur->MetsFenetre(fenetre);
                        return fenetre != nullptr && dynamic_cast<IFenCorrecteur*>(fenetre) != nullptr;
                    }},
        CasCreation{"dictionnaires", [](FabriqueModulesQt& f) { return f.CreeFenetreDictionnaires() != nullptr; }},
        CasCreation{"guides", [](FabriqueModulesQt& f) { return f.CreeFenetreGuides() != nullptr; }},
        CasCreation{"dicoPerso", [](FabriqueModulesQt& f) { return f.DonneFenetreDicoPerso() != nullptr; }},
        CasCreation{"personnalisation", [](FabriqueModulesQt& f) { return f.DonnePersonnalisation() != nullptr; }},
        CasCreation{"bibliothequeTemporaire",
                    [](FabriqueModulesQt& f) { return f.CreeCtrlBibliothequeTemporaire() != nullptr; }},
        CasCreation{"guidesTemporaire", [](FabriqueModulesQt& f) { return f.CreeCtrlGuidesTemporaire() != nullptr; }},
        CasCreation{"cache",
                    [](FabriqueModulesQt& f) {
                        // A folder of the build tree (the tests' working folder).
                        const UniChemin dossier = UniChemin::DepuisNatif("cache-fabrique-essai");
                        return f.CreeCacheDocuments(dossier) != nullptr;
                    }},
        CasCreation{"copieEtat",
                    [](FabriqueModulesQt& f) {
                        EtatAbstrait etat;
                        EtatAbstrait* copie = f.CopieEtatDictionnaires(etat);
                        const bool donne = copie != nullptr;
                        if (copie)
                            copie->Relache();
                        return donne;
                    }}),
    NomsDesCas());

// The history's commands copy the state they show again: a search keeps its class and its criteria (a
// copy of them), any other state is a plain one.
TEST(FabriqueEtats, CopieUnEtatDesDictionnaires) {
    FabriqueModulesQt fabrique;
    EtatRecherche recherche;
    auto criteres = std::make_shared<CritereGroupeRechercheAvancee>();
    criteres->Remplis(UniChaine(u"ch?t"), 0);
    recherche.MetsRequete(criteres);
    recherche.DonneOptionsRequete()[UniChaine(u"BitsLanguesActives")] = 2;
    recherche.MetsChaineCourante(UniChaine(u"ch?t"));
    const boost::intrusive_ptr<EtatAbstrait> copie(fabrique.CopieEtatDictionnaires(recherche), false);
    const auto* copieRecherche = dynamic_cast<const EtatRecherche*>(copie.get());
    ASSERT_TRUE(copieRecherche);
    EXPECT_EQ(copie->DonneCompteReferences(), 1u);
    ASSERT_TRUE(copieRecherche->DonneRequete());
    EXPECT_NE(copieRecherche->DonneRequete().get(), recherche.DonneRequete().get());
    EXPECT_TRUE(copieRecherche->EstEquivalent(recherche));

    EtatAbstrait page;
    page.MetsTypeDictionnaire(3);
    page.MetsMot(UniChaine(u"maison"));
    const boost::intrusive_ptr<EtatAbstrait> copiePage(fabrique.CopieEtatDictionnaires(page), false);
    EXPECT_EQ(dynamic_cast<const EtatRecherche*>(copiePage.get()), nullptr);
    EXPECT_TRUE(copiePage->EstEquivalent(page));

    // A search state read back without its class stays a search state.
    EtatAbstrait rechercheSimple;
    rechercheSimple.MetsTypeDictionnaire(EtatRecherche::kTypeDictionnaire);
    const boost::intrusive_ptr<EtatAbstrait> copieSimple(fabrique.CopieEtatDictionnaires(rechercheSimple), false);
    EXPECT_TRUE(dynamic_cast<const EtatRecherche*>(copieSimple.get()));
}

// A window is made for a real controller only: without one, nothing is made and the caller is told.
TEST(FabriqueCorrecteur, UneFenetreSansControleurNEstPasFaite) {
    FabriqueModulesQt fabrique;
    EXPECT_THROW(fabrique.CreeFenetreCorrecteur(nullptr), std::invalid_argument);
}

// The dictionaries' navigation is cleared by a controller without window: the history and the recent
// requests are gone from the settings. The guides' too, by their own controller without window.
TEST_F(FixtureCtrlApp, EffacerLaNavigationDesDictionnairesSansFenetre) {
    MetsLangues(3);
    CtrlApp& ctrl = Demarre();
    Prefs* prefs = ctrl.DonneAppli()->DonnePrefs();
    ASSERT_NE(prefs, nullptr);
    prefs->MetsEtatsHistoriqueBibliotheque({UniChaine(u"etat-a"), UniChaine(u"etat-b")});
    prefs->DonneBibliotheque().histFleches = {0, 1};
    afficheur.alertes.clear();
    EXPECT_TRUE(ctrl.DonneAppli()->EffaceDonnees(Appli::kDonneesNavigationDictionnaires));
    EXPECT_TRUE(afficheur.alertes.empty());
    EXPECT_TRUE(prefs->DonneEtatsHistoriqueBibliotheque().empty());
    EXPECT_TRUE(prefs->DonneBibliotheque().histFleches.empty());

    prefs->MetsEtatsHistoriqueGuides({UniChaine(u"etat-g")});
    prefs->DonneGuides().histFleches = {0};
    EXPECT_TRUE(ctrl.DonneAppli()->EffaceDonnees(Appli::kDonneesNavigationGuides));
    EXPECT_TRUE(afficheur.alertes.empty());
    EXPECT_TRUE(prefs->DonneEtatsHistoriqueGuides().empty());
    EXPECT_TRUE(prefs->DonneGuides().histFleches.empty());
}

// The correction states are the program's own cache: emptied, only its state files go; a cache whose
// folder cannot be made fails with the alert.
TEST_F(FixtureCtrlApp, EffacerLesEtatsDeCorrection) {
    MetsLangues(3);
    CtrlApp& ctrl = Demarre();
    const std::filesystem::path cache = monDossier.Chemin() / "cache" / "tolvane" / "Quillane" / "Documents";
    std::filesystem::create_directories(cache);
    std::ofstream(cache / "TGV0dHJl") << "etat";
    std::ofstream(cache / "notes.txt") << "fichier de l'utilisateur";
    afficheur.alertes.clear();
    EXPECT_TRUE(ctrl.DonneAppli()->EffaceDonnees(Appli::kDonneesCorrection));
    EXPECT_TRUE(afficheur.alertes.empty());
    EXPECT_FALSE(std::filesystem::exists(cache / "TGV0dHJl"));
    EXPECT_TRUE(std::filesystem::exists(cache / "notes.txt"));

    // The cache folder's place is taken by a file.
    std::filesystem::remove_all(monDossier.Chemin() / "cache");
    std::ofstream(monDossier.Chemin() / "cache") << "fichier";
    EXPECT_FALSE(ctrl.DonneAppli()->EffaceDonnees(Appli::kDonneesCorrection));
    EXPECT_EQ(afficheur.alertes.size(), 1u);
}

// The Dock's commands ask for modules that cannot be had: the guides, which this build lacks, and the
// dictionaries, whose page views' module this test program cannot load (that module finds part of its
// code in the real program, which exports it). Each gives its alert, never a crash nor a window
// without pages.
TEST_F(FixtureCtrlApp, OuvrirUnModuleAbsentMontreUneAlerte) {
    MetsLangues(3);
    CtrlApp& ctrl = Demarre();
    afficheur.alertes.clear();
    ctrl.DockDictionnaires();
    EXPECT_EQ(afficheur.alertes.size(), 1u);
    ctrl.DockGuides();
    EXPECT_EQ(afficheur.alertes.size(), 2u);
}

// The program makes its factory at start: from then on a saved encyclopaedia state reads back as its
// page's class, and a type whose page registers nothing as a plain state.
TEST(FabriqueEtatsDictionnaires, LaFabriqueConnaitLesEtatsDesPages) {
    for (const int type : {10, 17, 5, 15, 16})
        FabriqueEtats::Retire(type);
    FabriqueModulesQt fabrique;
    struct Cas {
        int type;
        const std::type_info* classe;
    };
    for (const Cas& c : {Cas{10, &typeid(EtatWikipedia)}, Cas{17, &typeid(EtatDefinitionsLocutions)},
                         Cas{15, &typeid(EtatMotInconnu)}, Cas{16, &typeid(EtatRecherche)},
                         Cas{5, &typeid(EtatCombinatoire)}}) {
        SCOPED_TRACE(c.type);
        EtatAbstrait etat;
        etat.MetsTypeDictionnaire(static_cast<std::uint32_t>(c.type));
        EtatAbstrait* relu = DeserialiseEtat(SerialiseEtat(etat));
        ASSERT_NE(relu, nullptr);
        EXPECT_EQ(typeid(*relu), *c.classe);
        relu->Relache();
    }
}

} // namespace

// The personalisation is the process-wide controller, one until it is released.
TEST(FabriquePersonnalisation, DonneLeControleurGlobalEtLeDetruit) {
    FabriqueModulesQt fabrique;
    CtrlPersonnalisation* premier = fabrique.DonnePersonnalisation();
    ASSERT_NE(premier, nullptr);
    EXPECT_EQ(fabrique.DonnePersonnalisation(), premier);
    EXPECT_EQ(premier, CtrlPersonnalisation::Global());
    fabrique.DetruisPersonnalisation();
    fabrique.DetruisPersonnalisation(); // nothing left: nothing done
    EXPECT_NE(fabrique.DonnePersonnalisation(), nullptr);
    fabrique.DetruisPersonnalisation();
}

// The program's factory registers the pages the works cannot include: the encyclopaedia, and the
// illustrated dictionary only where picture data are found (twelve pages without, thirteen with the
// shipped set); the illustrated state reads back.
TEST(FabriquePagesDictionnaires, LEncyclopedieSansDictionnaireIllustre) {
    const std::vector<UniChemin> avant = lexivor::DonneDossiersDonnees();
    const std::filesystem::path vide = std::filesystem::path(QUILLANE_DOSSIER_IMAGES_TESTS) / "sans-images";
    std::filesystem::create_directories(vide);
    lexivor::MetsDossiersDonnees({UniChemin::DepuisNatif(vide.string())});
    FabriqueModulesQt fabrique;
    {
        CtrlOuvragesDictionnaires ouvrages(nullptr, nullptr, nullptr);
        EXPECT_EQ(ouvrages.DonnePages().size(), 12u);
        EXPECT_NE(dynamic_cast<CtrlWikipedia*>(ouvrages.DonneCtrlDictionnaires(10)), nullptr);
        EXPECT_EQ(ouvrages.DonneCtrlDictionnaires(12), nullptr);
    }
    lexivor::MetsDossiersDonnees(avant);
    EtatAbstrait etat;
    etat.MetsTypeDictionnaire(12);
    EtatAbstrait* relu = DeserialiseEtat(SerialiseEtat(etat));
    ASSERT_NE(relu, nullptr);
    EXPECT_EQ(typeid(*relu), typeid(EtatIllustrations));
    relu->Relache();
}

TEST(FabriquePagesDictionnaires, LeDictionnaireIllustreAvecLesImagesLivrees) {
    if (!visuel::DonneesVisuelFormatQuillane::PreteInstance())
        GTEST_SKIP() << "aucune donnée d’images dans les dossiers de données";
    FabriqueModulesQt fabrique;
    CtrlOuvragesDictionnaires ouvrages(nullptr, nullptr, nullptr);
    EXPECT_EQ(ouvrages.DonnePages().size(), 13u);
    EXPECT_NE(dynamic_cast<CtrlIllustrations*>(ouvrages.DonneCtrlDictionnaires(12)), nullptr);
}
