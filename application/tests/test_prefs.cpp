/*
 * Drives the preferences object from its start to its last write, against a JSON file in a
 * temporary folder. Construction reads stored values into a settings tree, two records and the
 * linguistic preferences; tests change these in memory, save them by key into a store, and flush
 * the store to the file. Saving and flushing are separate steps, so a test that looks at the file
 * has to flush first. Reading the records also depends on a process-wide flag, which the fixture
 * raises before a test and lowers after it. The last groups cover administrator-locked settings,
 * read from a second file and written through an external command.
 */
#include "application/IReceveurReglagesAppli.h"
#include "application/PrefsMacCocoa.h"
#include "application/ReglagesQuillane.h"
#include "application/StockPreferences.h"

#include "EnvironnementEssai.h"
#include "NomsCasEssai.h"
#include "fondrel/EmplacementsProgramme.h"
#include "fondrel/AlerteDeleguay.h"
#include "fondrel/Traduction.h"
#include "fondrel/Valeur.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "ValeursEssai.h"
#include "UtilisateurEssai.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <ostream>
#include <thread>

using sdd::Valeur;

namespace {

// Counts the writes, and gives the tests the mask.
class PrefsObservees : public PrefsMacCocoa {
public:
    using Prefs::MetsMasqueChangement;
    using PrefsMacCocoa::PrefsMacCocoa;

    // Being an override, this also sees the saves that the base class makes from its own commands,
    // not just the direct calls of a test. An empty key, which means a full save, is recorded as
    // an empty string.
    void Sauvegarde(const UniChaine& cle) override {
        mesSauvegardes.push_back(cle.EnUTF8());
        PrefsMacCocoa::Sauvegarde(cle);
    }
    // Counts the flush whether or not it succeeds, then returns the base result unchanged so that
    // callers still see a failure.
    bool Synchronise(bool inutilise) override {
        ++mesSynchronisations;
        return PrefsMacCocoa::Synchronise(inutilise);
    }

    // Keys in call order with repeats kept, so a test can check both the order of the saves and
    // that nothing was saved twice.
    std::vector<std::string> mesSauvegardes;
    int mesSynchronisations = 0;
};

// Separates the two effects a change notice can have, a mask handed to the correctors and a
// refresh of the windows, so that a test can tell which of them a given mask triggers.
class ReceveurEssai : public IReceveurReglagesAppli {
public:
    void AppliqueReglagesAuxCorrecteurs(unsigned masque) override { mesMasques.push_back(masque); }
    void RafraichisFenetres() override { ++mesRafraichissements; }
    std::vector<unsigned> mesMasques;
    int mesRafraichissements = 0;
};

// Records each notice together with the change mask in force at that very moment.
class AbonneEssai : public Abonnay {
public:
    explicit AbonneEssai(const Prefs& prefs) : mesPrefs(prefs) {}
    void EstPrevenu(int code, void* donnees) override {
        // The mask has to be read inside the callback: the sender clears it once the notice is
        // done, so a later reading would give 0 instead of, say, 0x84.
        mesAvis.push_back({code, mesPrefs.DonneMasqueChangement(), donnees == nullptr});
    }
    struct Avis {
        int code;
        int masque;
        bool donneesNulles;
        // Compares the three fields in turn; the tests need it to compare whole lists of notices
        // at once.
        friend bool operator==(const Avis&, const Avis&) = default;
    };
    std::vector<Avis> mesAvis;

private:
    // Only a reference is kept, and it is read at each notice, so the preferences object must
    // still exist whenever a notice is sent.
    const Prefs& mesPrefs;
};

class DelegueAlertesEssai : public DAlerteDeleguay {
public:
    // Answers at once with the default reply instead of waiting for a user, and keeps a copy of
    // the alert for the test to inspect afterwards.
    int AfficheAlerte(const DAlerteInfo& info) override {
        mesAlertes.push_back(info);
        return kReponseParDefaut;
    }
    std::vector<DAlerteInfo> mesAlertes;
};

// A tree with its own linguistic settings, a private linguistic-preferences object, the user's folders
// and the locked-settings file in a temporary folder.
class PrefsEssai : public essai::EnvironnementPreferences {
protected:
    void SetUp() override {
        essai::EnvironnementPreferences::SetUp();
        // Preferences built while this flag is false do not read the stored records, so it has to
        // be raised before a test constructs them.
        ReglagesLinguistiques::MetsReglagesInitialises(true);
    }
    // The flag is static: left raised, it would carry over into the next test of the same process.
    void TearDown() override { ReglagesLinguistiques::MetsReglagesInitialises(false); }

    // Each call gives an independent tree with its own linguistic settings, so a test can load the
    // same file into two trees and compare them.
    std::unique_ptr<ReglagesQuillane> NouvelArbre() {
        auto arbre = std::make_unique<ReglagesQuillane>();
        arbre->AttacheReglagesLinguistiques(new ReglagesLinguistiques(), true);
        return arbre;
    }
    // Without a second argument the fixture's own linguistic preferences are used; a test passes
    // another object to prove that values came from the file. The tree goes in as a plain pointer,
    // so the tests declare it before the preferences object, which is then destroyed first.
    OptionsPrefsMacCocoa Options(ReglagesQuillane* arbre, PrefsLingPub* prefsLing = nullptr) {
        OptionsPrefsMacCocoa options;
        options.reglages = arbre;
        options.prefsLing = prefsLing ? prefsLing : &monPrefsLing;
        // The path is given even when no such file exists. Having no locked file is an ordinary
        // case, and the readers then fall back on their defaults.
        options.cheminReglagesVerrouilles = UniChemin::DepuisNatif(CheminVerrouille().string());
        options.nomUtilisateur = monUtilisateur;
        return options;
    }
    std::unique_ptr<PrefsObservees> Cree(ReglagesQuillane* arbre, PrefsLingPub* prefsLing = nullptr) {
        return std::make_unique<PrefsObservees>(Options(arbre, prefsLing));
    }
    std::filesystem::path CheminVerrouille() const {
        return monDossier.Chemin() / "etc" / "Quillane.secure.json";
    }
    // Parses the file on disk anew at each call, not the store in memory, so a value that was
    // saved but not yet flushed does not show up here.
    Valeur FichierStocke() const { return Valeur::DepuisJSON(essai::LisFichier(FichierDomaine())); }

    PrefsLingPub monPrefsLing;
    std::string monUtilisateur = "essai"; // whose entry of the locked-settings file is read
};

// Searches the application's own settings first, then the attached linguistic ones. The result is
// null when neither holds the key, and the tests dereference it directly, so a mistyped key
// crashes the test instead of failing an expectation.
Reglage* Noeud(ReglagesQuillane& arbre, const char* cle) {
    Reglage* r = arbre.ChercheReglage(cle);
    if (!r && arbre.DonneReglagesLinguistiques())
        r = arbre.DonneReglagesLinguistiques()->ChercheReglage(cle);
    return r;
}

// ---- Store round trip

TEST_F(PrefsEssai, AllerRetourDeChaqueSorteDeReglage) {
    // Changes one setting of each kind plus both records, saves and flushes, checks the stored
    // text, then loads the file into a second set of objects and compares. The inner block ends
    // the first preferences object before the second one reads.
    auto arbre = NouvelArbre();
    {
        auto prefs = Cree(arbre.get());
        ReglagesQuillane& a = *arbre;
        Noeud(a, ReglagesQuillane::kCleMultiCorr)->MetsValeurBooleen(false); // check box
        Noeud(a, ReglagesQuillane::kCleDemarrage)->MetsValeurEntier(5);      // pop-up
        Noeud(a, ReglagesQuillane::kCleCouleurSurlignes)
            ->MetsValeurBlob(sdd::TamponMemoire::DepuisOctets("rgb(1,2,3)")); // colour
        Noeud(a, ReglagesQuillane::kClePoliceGuides)
            ->MetsValeurBlob(sdd::TamponMemoire::DepuisOctets("DejaVu Serif,15.5"));        // font
        Noeud(a, ReglagesQuillane::kCleMasquerDetectionsIgnorees)->MetsValeurBooleen(true); // hidden
        Noeud(a, clesLing::kLongueurMaxPhrase)->MetsValeurEntier(40);                       // number editor
        Noeud(a, clesLing::kMotsIgnoresRepetitions)->MetsChaines({UniChaine("le"), UniChaine("la")}); // list
        Noeud(a, clesLing::kDicoPersoActifs)->MetsChaines({UniChaine("Perso.dic")});
        Noeud(a, clesLing::kCorrectionAutomatique)->MetsValeurBooleen(false); // "0" text
        Noeud(a, clesLing::kAnalyseAnglais)->MetsValeurBooleen(false);        // "reglagesEN"

        // This is a reference into the object, so the assignments below change memory only. They
        // reach the store with the full save further down.
        Prefs::EnregistrementBibliotheque& b = prefs->DonneBibliotheque();
        b.mot = UniChaine("écrire");
        b.ouvrage = 7;
        b.tailleListeHistorique = 80;
        // A negative entry is included to check that the sign survives storage.
        b.histFleches = {1, -2, 3};
        b.langueActives = 6;
        prefs->MetsEtatsHistoriqueBibliotheque({UniChaine("état 1"), UniChaine("état 2")});
        Prefs::EnregistrementGuides& g = prefs->DonneGuides();
        g.mot = UniChaine("accord");
        g.estSurRecherche = true;
        g.langueDernierArticle = 2;
        // The pair is language then number: {2, -5} must come back as langue 2 and numero −5.
        g.articles[Prefs::kGuideFrancais] = {1, 1234};
        g.articles[Prefs::kGuideAnglais] = {2, -5};
        g.histFleches = {4};
        prefs->MetsEtatsHistoriqueGuides({UniChaine("g")});

        prefs->MetsValeurUtilisateur(UniChaine("smartQuotes"), Valeur(false));
        prefs->MetsValeurUtilisateur(UniChaine("facteurEchelleDocument"), Valeur(1.25));
        monPrefsLing.MetsDicoPerso(UniChaine("Perso.dic;Autre.dic"));
        monPrefsLing.MetsValeurReelle(0.5);

        // An empty key saves all the records, not a single one.
        prefs->Sauvegarde(UniChaine());
        // Nothing above sets this field and its default is 0, so a positive value shows that
        // saving stamped it.
        EXPECT_GT(prefs->DonneBibliotheque().derniereUtilisation, 0);
        // An assertion rather than an expectation, because the rest of the test reads the file
        // that this call writes.
        ASSERT_TRUE(prefs->EcritTout());
    }

    // Readable text: colours and fonts as text, never archived bytes; no locked value in the user's file.
    const Valeur stocke = FichierStocke();
    EXPECT_EQ(*stocke.Chemin("preferences.interfaceGenerale.couleurSurlignes"), Valeur("rgb(1,2,3)"));
    EXPECT_EQ(*stocke.Chemin("preferences.interfaceGenerale.policeGuidesQ9"), Valeur("DejaVu Serif,15.5"));
    EXPECT_EQ(stocke.Cherche(UniChaine("complementsRecherche")), nullptr);
    EXPECT_EQ(stocke.Cherche(UniChaine("wikipediaFiltrerContenuAdulte")), nullptr);
    EXPECT_EQ(*stocke.Chemin("lexivor.dicoPerso"), Valeur("Perso.dic;Autre.dic"));

    auto relu = NouvelArbre();
    // A fresh object, so the values compared below can only have come from the file and not from
    // the fixture's own linguistic preferences.
    PrefsLingPub prefsLingRelues;
    auto prefs = Cree(relu.get(), &prefsLingRelues);
    EXPECT_TRUE(relu->Egal(*arbre));
    // A mask of 0 means that no kind of change was found between the two trees.
    EXPECT_EQ(relu->CalculeChgmtReglages(*arbre), 0);
    const Prefs::EnregistrementBibliotheque& b = prefs->DonneBibliotheque();
    EXPECT_EQ(b.mot, UniChaine("écrire"));
    EXPECT_EQ(b.ouvrage, 7u);
    EXPECT_EQ(b.tailleListeHistorique, 80u);
    EXPECT_GT(b.derniereUtilisation, 0);
    EXPECT_EQ(b.histFleches, (std::vector<std::int32_t>{1, -2, 3}));
    EXPECT_EQ(b.langueActives, 6u);
    EXPECT_EQ(prefs->DonneEtatsHistoriqueBibliotheque(),
              (std::vector<UniChaine>{UniChaine("état 1"), UniChaine("état 2")}));
    const Prefs::EnregistrementGuides& g = prefs->DonneGuides();
    EXPECT_EQ(g.mot, UniChaine("accord"));
    EXPECT_TRUE(g.estSurRecherche);
    EXPECT_EQ(g.langueDernierArticle, 2u);
    EXPECT_EQ(g.articles.at(Prefs::kGuideFrancais).numero, 1234);
    EXPECT_EQ(g.articles.at(Prefs::kGuideAnglais).langue, 2);
    EXPECT_EQ(g.articles.at(Prefs::kGuideAnglais).numero, -5);
    EXPECT_EQ(g.histFleches, (std::vector<std::int32_t>{4}));
    EXPECT_EQ(prefs->DonneEtatsHistoriqueGuides(), (std::vector<UniChaine>{UniChaine("g")}));
    EXPECT_EQ(prefs->DonneValeurUtilisateur(UniChaine("smartQuotes")), Valeur(false));
    EXPECT_EQ(prefs->DonneValeurUtilisateur(UniChaine("facteurEchelleDocument")), Valeur(1.25));
    EXPECT_EQ(prefsLingRelues.DonneDicoPerso(), UniChaine("Perso.dic;Autre.dic"));
    EXPECT_EQ(prefsLingRelues.DonneValeurReelle(), 0.5);
    EXPECT_EQ(prefs->DonnePolice(kPoliceGuides), (DescriptionPolice{UniChaine("DejaVu Serif"), 15.5}));
    // The colour is packed with red in the lowest byte: rgb(1,2,3) gives 1 + 2·0x100 + 3·0x10000,
    // which is 0x030201.
    EXPECT_EQ(prefs->DonneCouleurSurlignes(true), 0x030201);
}

// There is no explicit flush here. Leaving the inner block destroys the preferences object, and
// the value that was still waiting must then be in the file.
TEST_F(PrefsEssai, LeDestructeurEcritCeQuiAttend) {
    auto arbre = NouvelArbre();
    {
        auto prefs = Cree(arbre.get());
        prefs->MetsValeurUtilisateur(UniChaine("listeDetections"), Json(R"(["a", "b"])"));
    }
    EXPECT_EQ(*FichierStocke().Cherche(UniChaine("listeDetections")), Json(R"(["a", "b"])"));
}

TEST_F(PrefsEssai, LesValeursParDefautEnregistreesNeSontPasEcrites) {
    auto arbre = NouvelArbre();
    auto prefs = Cree(arbre.get());
    // A registered default answers a read as long as the user has no value of their own. It lies
    // beneath the user's values and is not part of what the file stores.
    prefs->EnregistreValeurParDefaut(UniChaine("smartQuotes"), Valeur(true));
    EXPECT_EQ(prefs->DonneValeurUtilisateur(UniChaine("smartQuotes")), Valeur(true));
    prefs->MetsValeurUtilisateur(UniChaine("smartQuotes"), Valeur(false));
    EXPECT_EQ(prefs->DonneValeurUtilisateur(UniChaine("smartQuotes")), Valeur(false));
    // A null value removes the user's entry, so the registered default shows through again: true,
    // then false, then true.
    prefs->MetsValeurUtilisateur(UniChaine("smartQuotes"), Valeur());
    EXPECT_EQ(prefs->DonneValeurUtilisateur(UniChaine("smartQuotes")), Valeur(true));
    ASSERT_TRUE(prefs->EcritTout());
    EXPECT_EQ(FichierStocke().Cherche(UniChaine("smartQuotes")), nullptr);
}

// A key removed from a nested dictionary is not brought back by the record's merge nor at the next load.
TEST_F(PrefsEssai, UneCleRetireeDUnDictionnaireNeRessuscitePas) {
    // The file has to exist before the object is built, since the stored values are read during
    // construction.
    essai::EcrisFichier(FichierDomaine(), R"({"bibliotheque": {"mot": "chat", "facteurEchelle": 1.5}})");
    auto arbre = NouvelArbre();
    {
        auto prefs = Cree(arbre.get());
        Valeur bibliotheque = prefs->DonneValeurUtilisateur(UniChaine("bibliotheque"));
        // The value in hand is a copy, so removing the key from it changes nothing stored until
        // the whole dictionary is set back on the next line.
        ASSERT_TRUE(bibliotheque.Retire(UniChaine("facteurEchelle")));
        prefs->MetsValeurUtilisateur(UniChaine("bibliotheque"), bibliotheque);
        // Saving the record merges its own fields into the stored dictionary. That is the step
        // which could bring the removed key back.
        prefs->Sauvegarde(UniChaine("bibliotheque"));
        ASSERT_TRUE(prefs->EcritTout());
    }
    // A second object over the same file checks the other way back, through a load.
    auto prefs = Cree(arbre.get());
    EXPECT_EQ(prefs->DonneValeurUtilisateur(UniChaine("bibliotheque")).Cherche(UniChaine("facteurEchelle")),
              nullptr);
    EXPECT_EQ(prefs->DonneBibliotheque().mot, UniChaine("chat"));
    // An entry that other code keeps in the record survives the record's own writes.
    Valeur bibliotheque = prefs->DonneValeurUtilisateur(UniChaine("bibliotheque"));
    // The record has no field of this name. Its write must therefore update the stored dictionary
    // in place, since replacing it would lose the entry.
    bibliotheque[UniChaine("facteurEchelle")] = Valeur(2.0);
    prefs->MetsValeurUtilisateur(UniChaine("bibliotheque"), bibliotheque);
    prefs->Sauvegarde(UniChaine("bibliotheque"));
    EXPECT_EQ(*prefs->DonneValeurUtilisateur(UniChaine("bibliotheque")).Cherche(UniChaine("facteurEchelle")),
              Valeur(2.0));
}

// ---- Start

TEST_F(PrefsEssai, MigrationDeLaBibliotheque) {
    // The presence of "modulateurAccents" triggers the migration, whatever its type: 1 and true
    // both count. The three modulator keys then go together, while "mot" stays.
    const struct {
        const char* stocke;
        const char* attendu;
    } cas[] = {
        {R"({"mot": "a", "modulateurAccents": 1, "modulateurFlexions": 2, "modulateurNonAlphaNum": 3})",
         R"({"mot": "a"})"},
        {R"({"mot": "a", "modulateurAccents": true})", R"({"mot": "a"})"},
        // Without "modulateurAccents" nothing is touched.
        {R"({"mot": "a", "modulateurFlexions": 2})", R"({"mot": "a", "modulateurFlexions": 2})"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.stocke);
        essai::EcrisFichier(FichierDomaine(), std::string(R"({"bibliotheque": )") + c.stocke + "}");
        auto arbre = NouvelArbre();
        ReglagesLinguistiques::MetsReglagesInitialises(
            false); // the records are not read: the stored ones stay
        {
            // Building the object runs the migration on the store, and the flush then puts the
            // result in the file.
            auto prefs = Cree(arbre.get());
            ASSERT_TRUE(prefs->EcritTout());
        }
        ReglagesLinguistiques::MetsReglagesInitialises(true);
        EXPECT_EQ(*FichierStocke().Cherche(UniChaine("bibliotheque")), Json(c.attendu));
        std::filesystem::remove(FichierDomaine());
    }
}

TEST_F(PrefsEssai, UnFichierEndommageDonneLesDefautsEtEstGarde) {
    // The text stops before its closing braces, so it does not parse. It still holds readable
    // values, false and 5, which differ from the defaults expected below: nothing may be salvaged
    // from a damaged file.
    const std::string contenu = R"({"preferences": {"fenetres": {"multiCorr": false, "demarrage": 5)";
    essai::EcrisFichier(FichierDomaine(), contenu);
    auto arbre = NouvelArbre();
    ::testing::internal::CaptureStderr();
    // The warning is issued during construction, so the capture of the error stream surrounds just
    // this step.
    auto prefs = Cree(arbre.get());
    const std::string avertissement = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(avertissement.find("endommagé"), std::string::npos);
    EXPECT_TRUE(Noeud(*arbre, ReglagesQuillane::kCleMultiCorr)->DonneValeurBooleen());
    EXPECT_EQ(Noeud(*arbre, ReglagesQuillane::kCleDemarrage)->DonneValeurEntier(), 1);
    EXPECT_EQ(prefs->DonneBibliotheque().mot, UniChaine("Quillane"));
    // The damaged content is kept beside the normal file under a name with a varying end, hence
    // the search by prefix. There must be exactly one such file, with its content unchanged.
    const auto misDeCote =
        essai::FichiersCommencantPar(DossierPreferences(), "com.tolvane.Quillane.json.endommage-");
    ASSERT_EQ(misDeCote.size(), 1u);
    EXPECT_EQ(essai::LisFichier(misDeCote[0]), contenu);
}

// Four of the five entries checked differ from nothing but the missing guide font, which the start
// must add. The others keep the text the user stored.
TEST_F(PrefsEssai, UnePoliceManquanteReprendSaValeurParDefaut) {
    essai::EcrisFichier(FichierDomaine(), R"({"preferences": {"interfaceGenerale": {
        "couleurSurlignes": "#010203", "couleurSurlignesSecondaires": "#040506",
        "policeCorrecteurQ9": "Serif,11", "policeDictionnairesLingQ9": "Sans,12", "delaiTooltip": 3}}})");
    auto arbre = NouvelArbre();
    {
        auto prefs = Cree(arbre.get());
        ASSERT_TRUE(prefs->EcritTout());
    }
    const Valeur interface = *FichierStocke().Chemin("preferences.interfaceGenerale");
    // The whole dictionary is compared, so rewriting a present font or colour in passing, or
    // resetting the delay of 3, would fail the test as well.
    EXPECT_EQ(interface, Json(R"({"couleurSurlignes": "#010203", "couleurSurlignesSecondaires": "#040506",
        "policeCorrecteurQ9": "Serif,11", "policeDictionnairesLingQ9": "Sans,12", "delaiTooltip": 3,
        "policeGuidesQ9": "Iowan Old Style,13"})"));
}

TEST_F(PrefsEssai, LeMenuDeLaBarreSuitLAgent) {
    // The setting is the opposite of the agent's "SansMenu". The number 1 counts as true, and a
    // missing file or key counts as false, so the menu is shown.
    const struct {
        const char* agent; // null: no file
        bool fiole;
    } cas[] = {{nullptr, true},
               {R"({"SansMenu": true})", false},
               {R"({"SansMenu": false})", true},
               {R"({"SansMenu": 1})", false},
               {R"({"autre": 1})", true}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.agent ? c.agent : "(rien)");
        // Clears the agent's file left by the previous row, so that a row starts from its own
        // content or from none.
        std::filesystem::remove(FichierDomaine("com.tolvane.AgentQuillane"));
        if (c.agent)
            essai::EcrisFichier(FichierDomaine("com.tolvane.AgentQuillane"), c.agent);
        auto arbre = NouvelArbre();
        auto prefs = Cree(arbre.get());
        EXPECT_EQ(Noeud(*arbre, ReglagesQuillane::kCleAfficherFiole)->DonneValeurBooleen(), c.fiole);
    }
}

TEST_F(PrefsEssai, ValeursParDefautEtOptions) {
    auto arbre = NouvelArbre();
    auto prefs = Cree(arbre.get());
    // Histories are set before the reset because they must survive it: the record's fields return
    // to their defaults, but this list stays as it was.
    prefs->MetsEtatsHistoriqueBibliotheque({UniChaine("h")});
    prefs->DonneBibliotheque().mot = UniChaine("autre");
    prefs->DonneBibliotheque().tailleListeHistorique = 3;
    prefs->MetsValeursParDefaut();
    EXPECT_EQ(prefs->DonneBibliotheque().mot, UniChaine("Quillane"));
    EXPECT_EQ(prefs->DonneBibliotheque().tailleListeHistorique, 50u);
    EXPECT_EQ(prefs->DonneBibliotheque().derniereUtilisation, 0);
    EXPECT_EQ(prefs->DonneEtatsHistoriqueBibliotheque(), std::vector<UniChaine>{UniChaine("h")});
    EXPECT_EQ(prefs->DonneGuides().langueDernierArticle,
              static_cast<std::uint32_t>(Traductions::DonneLanguePourApplicationCourante()));
    EXPECT_EQ(monPrefsLing.DonneOptionInitiale(), 1);

    // The two-state option: 1, 2, 1 … from 2; 2 from anything else.
    monPrefsLing.MetsOptionDeuxEtats(2);
    // The call returns the new state as well as storing it, which the last check of the test
    // confirms in the linguistic preferences.
    EXPECT_EQ(prefs->BasculeOptionDeuxEtats(), 1);
    EXPECT_EQ(prefs->BasculeOptionDeuxEtats(), 2);
    EXPECT_EQ(prefs->BasculeOptionDeuxEtats(), 1);
    EXPECT_EQ(monPrefsLing.DonneOptionDeuxEtats(), 1);
}

// The search goes down into subfolders and takes only the .gla files, so notes.txt is left out.
// The order counts too: b.gla comes before sous/a.gla, and both come before the glossaries shipped
// with the program.
TEST_F(PrefsEssai, LesGlossairesDesDossiersDuSysteme) {
    const std::filesystem::path racine = monDossier.Chemin() / "donnees" / "tolvane" / "Glossaires";
    essai::EcrisFichier(racine / "b.gla", "");
    essai::EcrisFichier(racine / "sous" / "a.gla", "");
    essai::EcrisFichier(racine / "notes.txt", "");
    auto arbre = NouvelArbre();
    auto prefs = Cree(arbre.get());
    std::vector<UniChemin> attendus = {UniChemin::DepuisNatif((racine / "b.gla").string()),
                                       UniChemin::DepuisNatif((racine / "sous" / "a.gla").string())};
    // Then the glossaries the program ships.
    const std::filesystem::path livres = std::filesystem::path(sdd::DonneDossierDonneesProgramme()) / "glossaires";
    for (const char* nom : {"Glossaire de Quillane (anglais).gla", "Glossaire de Quillane.gla"})
        attendus.push_back(UniChemin::DepuisNatif((livres / nom).string()));
    EXPECT_EQ(prefs->DonneDossiersGlossaires(), attendus);
    // The same list is also handed to the linguistic preferences, in the same order.
    EXPECT_EQ(monPrefsLing.DonneDossiersGlossaires(), attendus);
}

// ---- Change masks and notices

TEST_F(PrefsEssai, DeuxAbonnesRecoiventLeMasque) {
    auto arbre = NouvelArbre();
    auto prefs = Cree(arbre.get());
    AbonneEssai premier(*prefs), second(*prefs);
    prefs->Abonne(&premier);
    prefs->Abonne(&second);
    // The copy has to be taken before the edit, because the mask comes from comparing this earlier
    // tree with the current one.
    std::unique_ptr<ReglagesQuillane> avant = ReglagesQuillane::Duplique(*arbre);
    // The value is inverted rather than set to a constant, so there is a change whatever the start
    // chose.
    Noeud(*arbre, ReglagesQuillane::kCleAfficherFiole)
        ->MetsValeurBooleen(!Noeud(*arbre, ReglagesQuillane::kCleAfficherFiole)->DonneValeurBooleen());
    // The result is 0x80 + 0x4. The call also keeps it as the current mask, which is what the
    // subscribers read during the notice.
    EXPECT_EQ(prefs->CalculeChangementsReglages(*avant, true), 0x84);
    prefs->PrevientChangementReglages();
    const std::vector<AbonneEssai::Avis> attendus = {{kAvisReglagesChanges, 0x84, true}};
    EXPECT_EQ(premier.mesAvis, attendus);
    EXPECT_EQ(second.mesAvis, attendus);
}

TEST_F(PrefsEssai, PrevientChangementReglagesAppliqueLeMasqueUneFois) {
    // The bits fall into three groups: 0x8 refreshes the windows; 0x1, 0x2, 0x4, 0x100, 0x400,
    // 0x800 and 0x1000 go to the correctors; 0x10 to 0x80 only notify. The last row, 0x1d0f, joins
    // the first two groups (0x1000 + 0x800 + 0x400 + 0x100 + 0xf), so both effects are expected.
    const struct {
        int masque;
        bool correcteurs;
        bool fenetres;
    } cas[] = {
        {0x8, false, true},    {0x4, true, false},   {0, false, false},    {0x1, true, false},
        {0x2, true, false},    {0x100, true, false}, {0x400, true, false}, {0x800, true, false},
        {0x1000, true, false}, {0x80, false, false}, {0x40, false, false}, {0x20, false, false},
        {0x10, false, false},  {0x1d0f, true, true},
    };
    auto arbre = NouvelArbre();
    auto prefs = Cree(arbre.get());
    ReceveurEssai receveur;
    prefs->MetsReceveurReglages(&receveur);
    AbonneEssai abonne(*prefs);
    prefs->Abonne(&abonne);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.masque);
        // Assigning a new value empties the counters but keeps the address, so the pointer
        // registered before the loop still holds.
        receveur = ReceveurEssai();
        abonne.mesAvis.clear();
        prefs->MetsMasqueChangement(c.masque);
        prefs->PrevientChangementReglages();
        // Subscribers are told once even when the mask is 0; only the correctors and the windows
        // depend on its bits.
        EXPECT_EQ(abonne.mesAvis.size(), 1u);
        // The correctors get the mask whole, not filtered down to their own bits: for 0x1d0f the
        // 0x8 of the windows is still in it.
        EXPECT_EQ(receveur.mesMasques,
                  c.correcteurs ? std::vector<unsigned>{unsigned(c.masque)} : std::vector<unsigned>{});
        EXPECT_EQ(receveur.mesRafraichissements, c.fenetres ? 1 : 0);
        // The mask was used: a second notice only notifies.
        EXPECT_EQ(prefs->DonneMasqueChangement(), 0);
        prefs->PrevientChangementReglages();
        EXPECT_EQ(receveur.mesMasques.size(), c.correcteurs ? 1u : 0u);
        EXPECT_EQ(receveur.mesRafraichissements, c.fenetres ? 1 : 0);
    }
}

TEST_F(PrefsEssai, UnJeuDeReglagesPrevientEtSauvegarde) {
    auto arbre = NouvelArbre();
    auto prefs = Cree(arbre.get());
    ReceveurEssai receveur;
    prefs->MetsReceveurReglages(&receveur);
    AbonneEssai abonne(*prefs);
    prefs->Abonne(&abonne);
    prefs->AppliqueJeuDeReglages(ReglagesLinguistiques::kJeuToutSignaler);
    // The order is part of the check: the general linguistic settings are saved first, then the
    // English ones. Both saves come from within the command itself.
    EXPECT_EQ(prefs->mesSauvegardes, (std::vector<std::string>{"reglages", "reglagesEN"}));
    ASSERT_EQ(abonne.mesAvis.size(), 1u);
    EXPECT_NE(abonne.mesAvis[0].masque, 0);
    EXPECT_EQ(receveur.mesMasques.size(), 1u);
    // The command sends the notice itself, so the mask has already been used up when it returns.
    EXPECT_EQ(prefs->DonneMasqueChangement(), 0);
}

// Two quick commands that each change one value, save just the record holding it and send a notice
// with their own code. Neither needs a separate save from the caller.
TEST_F(PrefsEssai, BasculeEtAlertesRapides) {
    auto arbre = NouvelArbre();
    auto prefs = Cree(arbre.get());
    AbonneEssai abonne(*prefs);
    prefs->Abonne(&abonne);
    prefs->BasculeMasquerDetectionsIgnorees();
    EXPECT_TRUE(Noeud(*arbre, ReglagesQuillane::kCleMasquerDetectionsIgnorees)->DonneValeurBooleen());
    prefs->MetsReglageRapideAlertes(true);
    EXPECT_TRUE(monPrefsLing.DonneReglageRapideAlertes());
    EXPECT_EQ(prefs->mesSauvegardes, (std::vector<std::string>{"preferences", "reglages"}));
    ASSERT_EQ(abonne.mesAvis.size(), 2u);
    EXPECT_EQ(abonne.mesAvis[0].code, kAvisMasquerDetectionsIgnorees);
    EXPECT_EQ(abonne.mesAvis[1].code, kAvisReglageRapideAlertes);
}

TEST_F(PrefsEssai, MetsDicoPersoNEcritQueSiLeTexteChange) {
    auto arbre = NouvelArbre();
    auto prefs = Cree(arbre.get());
    // Sets the text directly in the linguistic preferences, so that the first call below finds it
    // already equal and has nothing to do.
    monPrefsLing.MetsDicoPerso(UniChaine("a.dic"));
    prefs->MetsDicoPerso(UniChaine("a.dic"));
    EXPECT_TRUE(prefs->mesSauvegardes.empty());
    EXPECT_EQ(prefs->mesSynchronisations, 0);
    prefs->MetsDicoPerso(UniChaine("b.dic"));
    EXPECT_EQ(prefs->mesSauvegardes, std::vector<std::string>{"dicoPerso"});
    // Unlike the commands tested above, this one must also flush: one real change gives exactly
    // one save and one flush.
    EXPECT_EQ(prefs->mesSynchronisations, 1);
    EXPECT_EQ(monPrefsLing.DonneDicoPerso(), UniChaine("b.dic"));
}

// ---- Saving by key

TEST_F(PrefsEssai, SauvegardeParCle) {
    auto arbre = NouvelArbre();
    auto prefs = Cree(arbre.get());
    // Flushes whatever the start left waiting and then deletes the file, so that the file read
    // below is one written by the later flushes.
    ASSERT_TRUE(prefs->EcritTout());
    std::filesystem::remove(FichierDomaine());
    prefs->DonneStock().Retire(UniChaine("preferences")); // start from a domain without the tree
    prefs->DonneStock().Retire(UniChaine("quilOups"));
    prefs->DonneGuides().mot = UniChaine("virgule");
    prefs->DonneBibliotheque().mot = UniChaine("point");
    monPrefsLing.MetsLangueInterface(PrefsLingPub::kLangueInterfaceAnglais);

    // Only the store is flushed here: EcritTout would write every record it read.
    prefs->Sauvegarde(UniChaine("guides"));
    ASSERT_TRUE(prefs->Synchronise(false));
    Valeur stocke = FichierStocke();
    EXPECT_EQ(*stocke.Chemin("guides.mot"), Valeur("virgule"));
    // The records were changed too, but only "guides" was saved, so their keys must be absent. The
    // same goes for the two language keys, although the interface language was set above.
    for (const char* absente : {"bibliotheque", "preferences", "reglages", "AppleLocale", "AppleLanguages"})
        EXPECT_EQ(stocke.Cherche(UniChaine(absente)), nullptr) << absente;

    prefs->Sauvegarde(UniChaine());
    ASSERT_TRUE(prefs->Synchronise(false));
    stocke = FichierStocke();
    EXPECT_EQ(*stocke.Chemin("bibliotheque.mot"), Valeur("point"));
    for (const char* presente : {"preferences", "reglages", "reglagesEN", "quilOups", "dicoPerso"})
        EXPECT_NE(stocke.Cherche(UniChaine(presente)), nullptr) << presente;
    // Comes from the English interface chosen earlier: the full save writes the language keys
    // along with the tree.
    EXPECT_EQ(*stocke.Cherche(UniChaine("AppleLocale")), Valeur("en_CA"));

    // An unknown key writes nothing.
    prefs->DonneBibliotheque().mot = UniChaine("inconnu");
    prefs->Sauvegarde(UniChaine("inconnue"));
    // Asks the store rather than the file. Without a flush the file would be unchanged in either
    // case and would prove nothing.
    EXPECT_FALSE(prefs->DonneStock().AModificationsEnAttente());
}

// What changed in memory after the records were read (the languages found at start, the histories)
// reaches the file when the program quits.
TEST_F(PrefsEssai, EcritToutEcritLesEnregistrementsChangesEnMemoire) {
    auto arbre = NouvelArbre();
    auto prefs = Cree(arbre.get());
    prefs->MetsLanguesActives(6);
    prefs->MetsEtatsHistoriqueBibliotheque({UniChaine("etat-b")});
    prefs->MetsEtatsHistoriqueGuides({UniChaine("etat-g1"), UniChaine("etat-g2")});
    ASSERT_TRUE(prefs->EcritTout());
    const Valeur stocke = FichierStocke();
    // The path lookup gives null when an entry is missing, so this is asserted before the pointer
    // is used.
    ASSERT_NE(stocke.Chemin("bibliotheque.langueActives"), nullptr);
    EXPECT_EQ(stocke.Chemin("bibliotheque.langueActives")->DonneEntier(), 6);
    ASSERT_NE(stocke.Chemin("guides.histEtats"), nullptr);
    EXPECT_EQ(stocke.Chemin("guides.histEtats")->DonneTableau().size(), 2u);
    EXPECT_EQ(stocke.Chemin("bibliotheque.histEtats")->DonneTableau().size(), 1u);
}

// The lexical field's cloud histories are part of the "bibliotheque" record: written with it.
TEST_F(PrefsEssai, EcritToutEcritLesHistoriquesDuNuage) {
    auto arbre = NouvelArbre();
    auto prefs = Cree(arbre.get());
    // The order is one text of numbers separated by bars, while the histories form a list whose
    // entries start with their number. In the file the first stays a string and the second becomes
    // an array.
    prefs->DonneBibliotheque().ordreHistoriquesNavigationNuageChLex = UniChaine("7|3");
    prefs->DonneBibliotheque().historiquesNavigationNuage = {UniChaine("7:<a/>"), UniChaine("3:<b/>")};
    ASSERT_TRUE(prefs->EcritTout());
    const Valeur stocke = FichierStocke();
    ASSERT_NE(stocke.Chemin("bibliotheque.ordreHistoriquesNavigationNuageChLex"), nullptr);
    EXPECT_EQ(*stocke.Chemin("bibliotheque.ordreHistoriquesNavigationNuageChLex"), Valeur("7|3"));
    ASSERT_NE(stocke.Chemin("bibliotheque.historiquesNavigationNuage"), nullptr);
    EXPECT_EQ(stocke.Chemin("bibliotheque.historiquesNavigationNuage")->DonneTableau().size(), 2u);
}

TEST_F(PrefsEssai, LangueDInterfaceForcee) {
    // With the system choice the language list is removed and the locale follows the interface in
    // use. With a forced choice both follow the choice: French forced under an English interface
    // still gives "fr_CA".
    const struct {
        int choix;
        eLangue interface;
        const char* langues; // null: removed
        const char* locale;
    } cas[] = {
        {PrefsLingPub::kLangueInterfaceSysteme, kAnglais, nullptr, "en_CA"},
        {PrefsLingPub::kLangueInterfaceSysteme, kFrancais, nullptr, "fr_CA"},
        {PrefsLingPub::kLangueInterfaceFrancais, kAnglais, R"(["fr"])", "fr_CA"},
        {PrefsLingPub::kLangueInterfaceAnglais, kFrancais, R"(["en"])", "en_CA"},
    };
    auto arbre = NouvelArbre();
    auto prefs = Cree(arbre.get());
    for (const auto& c : cas) {
        SCOPED_TRACE(c.choix);
        // Starts from a list that none of the rows expects, so that both a removal and a
        // replacement can be seen.
        prefs->MetsValeurUtilisateur(UniChaine("AppleLanguages"), Json(R"(["de"])"));
        monPrefsLing.MetsLangueInterface(c.choix);
        // The interface language is process-wide, so it is set only around the save and put back
        // to French straight after.
        _InitLocale(c.interface);
        prefs->Sauvegarde(UniChaine("preferences"));
        _InitLocale(kFrancais);
        const Valeur langues = prefs->DonneValeurUtilisateur(UniChaine("AppleLanguages"));
        if (c.langues)
            EXPECT_EQ(langues, Json(c.langues));
        else
            EXPECT_TRUE(langues.EstNul());
        EXPECT_EQ(prefs->DonneValeurUtilisateur(UniChaine("AppleLocale")), Valeur(c.locale));
    }
}

// The next start reads back the language that saving imposed.
TEST_F(PrefsEssai, LaLangueImposeeSeRelitAuDemarrage) {
    // For the system choice nothing is imposed, so the expected answer is the undefined language
    // rather than the one in use.
    const struct {
        int choix;
        eLangue attendue;
    } cas[] = {
        {PrefsLingPub::kLangueInterfaceAnglais, kAnglais},
        {PrefsLingPub::kLangueInterfaceFrancais, kFrancais},
        {PrefsLingPub::kLangueInterfaceSysteme, kLangueIndefinie},
    };
    auto arbre = NouvelArbre();
    auto prefs = Cree(arbre.get());
    for (const auto& c : cas) {
        SCOPED_TRACE(c.choix);
        monPrefsLing.MetsLangueInterface(c.choix);
        prefs->Sauvegarde(UniChaine());
        // The reader below is static and cannot see this object's memory, so the store must be
        // flushed before asking it.
        prefs->DonneStock().Synchronise();
        EXPECT_EQ(PrefsMacCocoa::DonneLangueInterfaceImposee(), c.attendue);
    }
    // A list naming a language other than French or English does not count as an imposed interface
    // language.
    prefs->MetsValeurUtilisateur(UniChaine("AppleLanguages"), Json(R"(["de"])"));
    prefs->DonneStock().Synchronise();
    EXPECT_EQ(PrefsMacCocoa::DonneLangueInterfaceImposee(), kLangueIndefinie);
}

TEST_F(PrefsEssai, ChargeDUneCleAbsenteNeToucheRien) {
    auto arbre = NouvelArbre();
    auto prefs = Cree(arbre.get());
    // Makes sure the key is absent, whatever the start put there.
    prefs->DonneStock().Retire(UniChaine("reglagesEN"));
    Noeud(*arbre, clesLing::kAnalyseAnglais)->MetsValeurBooleen(false);
    // False here means that nothing was loaded. The setting edited above must keep its value, not
    // be reset.
    EXPECT_FALSE(prefs->Charge(UniChaine("reglagesEN")));
    EXPECT_FALSE(Noeud(*arbre, clesLing::kAnalyseAnglais)->DonneValeurBooleen());
}

TEST_F(PrefsEssai, RienNEstLuAvantLeMoteur) {
    essai::EcrisFichier(FichierDomaine(), R"({"bibliotheque": {"mot": "stocké"}})");
    // With the flag down, construction leaves the records at their defaults even though the file
    // already holds a word.
    ReglagesLinguistiques::MetsReglagesInitialises(false);
    auto arbre = NouvelArbre();
    auto prefs = Cree(arbre.get());
    EXPECT_EQ(prefs->DonneBibliotheque().mot, UniChaine("Quillane"));
    ReglagesLinguistiques::MetsReglagesInitialises(true);
    // Once the flag is up, an empty key loads all the records from what was stored, and the word
    // of the file replaces the default.
    EXPECT_TRUE(prefs->Charge(UniChaine()));
    EXPECT_EQ(prefs->DonneBibliotheque().mot, UniChaine("stocké"));
}

TEST_F(PrefsEssai, RelisSiModifie) {
    auto arbre = NouvelArbre();
    auto prefs = Cree(arbre.get());
    ASSERT_TRUE(prefs->EcritTout());
    EXPECT_TRUE(prefs->RelisSiModifie()); // the first call always reads
    EXPECT_FALSE(prefs->RelisSiModifie());
    // Leaves a gap between the last reading and the rewrite, so that a check based on file times
    // can tell the two apart.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Changes the file behind the object's back, as another program would, without passing through
    // its store.
    Valeur stocke = FichierStocke();
    stocke.MetsAuChemin("preferences.fenetres.multiCorr", Valeur(false));
    essai::EcrisFichier(FichierDomaine(), stocke.EnJSON());
    EXPECT_TRUE(prefs->RelisSiModifie());
    EXPECT_FALSE(Noeud(*arbre, ReglagesQuillane::kCleMultiCorr)->DonneValeurBooleen());
    // Reading the file also marks it as seen, so the same content is not loaded twice.
    EXPECT_FALSE(prefs->RelisSiModifie());
}

// ---- Languages, fonts, colours

TEST_F(PrefsEssai, LanguesAAnalyser) {
    // French is bit 2, English is bit 4, and "ml" gives both. Case and surrounding spaces do not
    // count, and unknown codes add nothing: "xx,en" gives 4, whereas "xx" alone leaves no bit and
    // falls back on 6, like an empty or missing text.
    const struct {
        const char* texte; // null: no value
        unsigned masque;
    } cas[] = {
        {"fr,fr", 2}, {"en,ml", 6}, {"FR", 2}, {"", 6},     {"xx", 6},    {"en,fr", 6},
        {"ml", 6},    {"en", 4},    {"En", 4}, {" en ", 4}, {"xx,en", 4}, {nullptr, 6},
    };
    auto arbre = NouvelArbre();
    auto prefs = Cree(arbre.get());
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte ? c.texte : "(rien)");
        prefs->MetsValeurUtilisateur(UniChaine(Prefs::kCleLanguesAnalyse),
                                     c.texte ? Valeur(c.texte) : Valeur());
        EXPECT_EQ(prefs->DonneLanguesAnalyseParDefaut(), c.masque);
    }
    prefs->MetsValeurUtilisateur(UniChaine(Prefs::kCleLanguesAnalyse), Valeur(4)); // not a text
    EXPECT_EQ(prefs->DonneLanguesAnalyseParDefaut(), 6u);
}

TEST_F(PrefsEssai, PolicesEtCouleurs) {
    auto arbre = NouvelArbre();
    auto prefs = Cree(arbre.get());
    EXPECT_EQ(prefs->DonneNomPolice(kPoliceCorrecteur), UniChaine("Helvetica"));
    // A size of 0 is a real result here: this default font has a name but no size of its own.
    EXPECT_EQ(prefs->DonneTaillePolice(kPoliceCorrecteur), 0);
    EXPECT_EQ(prefs->DonneNomPolice(kPoliceDictionnaires), UniChaine("Iowan Old Style"));
    EXPECT_EQ(prefs->DonneTaillePolice(kPoliceGuides), 13);
    // The same packing as for stored colours, with blue on top: 0x9C is 156, so this is the red
    // 255, green 255, blue 156 checked further down.
    EXPECT_EQ(prefs->DonneCouleurSurlignes(true), 0x9CFFFF);
    EXPECT_EQ(prefs->DonneCouleurSurlignes(false), 0x5AC8FF);
    // The numbers 1 and 3 name no font. The full reader then gives no value, and the two simple
    // ones give an empty name and a size of 0.
    EXPECT_FALSE(prefs->DonnePolice(1).has_value());
    EXPECT_EQ(prefs->DonneNomPolice(1), UniChaine());
    EXPECT_EQ(prefs->DonneTaillePolice(3), 0);

    // A value that is not a font falls back on the default one; a bad colour gives 0.
    prefs->DonneStock().MetsAuChemin(ReglagesQuillane::kClePoliceCorrecteur, Valeur("pas une police"));
    prefs->DonneStock().MetsAuChemin(ReglagesQuillane::kCleCouleurSurlignes, Valeur("bleu"));
    // Only the name reader falls back on the default font; this one reports that the stored text
    // is not a font.
    EXPECT_FALSE(prefs->DonnePolice(kPoliceCorrecteur).has_value());
    EXPECT_EQ(prefs->DonneNomPolice(kPoliceCorrecteur), UniChaine("Helvetica"));
    EXPECT_EQ(prefs->DonneCouleurSurlignes(true), 0);

    EXPECT_EQ(PrefsMacCocoa::DonneCouleurParDefaut(
                  *arbre->DonneReglage(ReglagesQuillane::kPositionCouleurSurlignes)),
              (CouleurRVB{255, 255, 156}));
    EXPECT_EQ(
        PrefsMacCocoa::DonnePoliceParDefaut(*arbre->DonneReglage(ReglagesQuillane::kPositionPoliceGuides)),
        (DescriptionPolice{UniChaine("Iowan Old Style"), 13}));
    // Asking for the default of the wrong kind, a colour from a font setting or a font from a
    // pop-up, throws an int rather than returning some neutral value.
    EXPECT_THROW(
        PrefsMacCocoa::DonneCouleurParDefaut(*arbre->DonneReglage(ReglagesQuillane::kPositionPoliceGuides)),
        int);
    EXPECT_THROW(
        PrefsMacCocoa::DonnePoliceParDefaut(*arbre->DonneReglage(ReglagesQuillane::kPositionDemarrage)), int);
}

// ---- Administrator-locked settings

struct CasVerrouille {
    const char* nom;
    const char* fichier; // null: no file
    bool wikipediaFiltrer;
    int dictionnairesFiltrer;
    bool accesWeb, wikipediaPermis, gdt, termium;
    int recherche, cartes;
    std::vector<const char*> complements;
};

// GoogleTest finds this function through the type's namespace and uses it to show the parameter by
// its name. Without it a failure would print the raw bytes of the structure.
void PrintTo(const CasVerrouille& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class ReglagesVerrouillays : public PrefsEssai, public ::testing::WithParamInterface<CasVerrouille> {};

TEST_P(ReglagesVerrouillays, LecteursDesValeursVerrouillees) {
    const CasVerrouille& c = GetParam();
    // The locked file is read during construction, so it has to be in place before the object is
    // built.
    if (c.fichier)
        essai::EcrisFichier(CheminVerrouille(), c.fichier);
    auto arbre = NouvelArbre();
    ::testing::internal::CaptureStderr();
    // The error stream is captured around this step and thrown away, as the row with the damaged
    // file may print a warning.
    auto prefs = Cree(arbre.get());
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(prefs->DonneWikipediaFiltrerContenuAdulte(), c.wikipediaFiltrer);
    EXPECT_EQ(prefs->DonneDictionnairesFiltrerContenuAdulte(), c.dictionnairesFiltrer);
    EXPECT_EQ(prefs->DonneAccesRechercheWeb(), c.accesWeb);
    EXPECT_EQ(prefs->DonneWikipediaAccesPermis(), c.wikipediaPermis);
    EXPECT_EQ(prefs->DonneMoteurGDT(), c.gdt);
    EXPECT_EQ(prefs->DonneMoteurTermium(), c.termium);
    EXPECT_EQ(prefs->DonneMoteurRecherche(), c.recherche);
    EXPECT_EQ(prefs->DonneMoteurCartes(), c.cartes);
    std::vector<UniChaine> complements;
    for (const char* s : c.complements)
        complements.push_back(UniChaine(s));
    // Entries that are not text are dropped: the list "un", "deux", 3 gives just the first two.
    EXPECT_EQ(prefs->DonneComplementsUtilisateur(), complements);
    // Copied to the linguistic preferences and shown in the tree.
    EXPECT_EQ(monPrefsLing.DonneMoteurGDT(), c.gdt);
    EXPECT_EQ(monPrefsLing.DonneWikipediaAccesPermis(), c.wikipediaPermis);
    EXPECT_EQ(monPrefsLing.DonneDictionnairesFiltrerContenuAdulte(), c.dictionnairesFiltrer);
    EXPECT_EQ(monPrefsLing.DonneComplementsUtilisateur(), complements);
    // The tree must agree with the readers, because a later edit of the locked settings starts
    // from it.
    EXPECT_EQ(Noeud(*arbre, clesLing::kMoteurGDT)->DonneValeurBooleen(), c.gdt);
}

// No file, a damaged one, or one without the user's entry gives the open defaults: no filter,
// access allowed, engines 0. Once "complementsRecherche" exists, a boolean missing from it means
// false: the row without "moteurGDT" refuses it along with web and Wikipedia access. Without that
// dictionary, access to Wikipedia is read from the entry itself, and the others stay allowed.
INSTANTIATE_TEST_SUITE_P(
    Cas, ReglagesVerrouillays,
    ::testing::Values(
        CasVerrouille{"SansFichier", nullptr, false, 0, true, true, true, true, 0, 0, {}},
        CasVerrouille{"AutreUtilisateurSeulement",
                      R"({"autre": {"wikipediaFiltrerContenuAdulte": true}})",
                      false,
                      0,
                      true,
                      true,
                      true,
                      true,
                      0,
                      0,
                      {}},
        CasVerrouille{
            "SansComplementsRecherche",
            R"({"essai": {"wikipediaFiltrerContenuAdulte": true, "dictionnairesFiltrerContenuAdulte": 2,
                          "wikipediaAccesPermis": false}})",
            true,
            2,
            true,
            false,
            true,
            true,
            0,
            0,
            {}},
        CasVerrouille{"ComplementsSansMoteurGDT",
                      R"({"essai": {"complementsRecherche": {"moteurTermium": true, "moteurRecherche": 3}}})",
                      false,
                      0,
                      false,
                      false,
                      false,
                      true,
                      3,
                      0,
                      {}},
        CasVerrouille{
            "Complet",
            R"({"essai": {"wikipediaFiltrerContenuAdulte": false, "dictionnairesFiltrerContenuAdulte": 1,
                          "complementsRecherche": {"accesRechercheWeb": true, "wikipediaAccesPermis": true,
                          "moteurGDT": true, "moteurTermium": false, "moteurRecherche": 2, "moteurCartes": 1,
                          "complementsUtilisateur": ["un", "deux", 3]}}})",
            false,
            1,
            true,
            true,
            true,
            false,
            2,
            1,
            {"un", "deux"}},
        CasVerrouille{"FichierEndommage", "{ pas du JSON", false, 0, true, true, true, true, 0, 0, {}}),
    NomsDesCas());

// Sets up a locked file with an entry for the current user, an alert recorder in place of
// dialogues, and preferences whose write command runs the helper on that file.
class EcritureVerrouillee : public PrefsEssai {
protected:
    void SetUp() override {
        PrefsEssai::SetUp();
        // The delegate is global, so the previous one is kept and put back at the end.
        monDelegueAvant = DAlerteDeleguay::MetsDAlerteDeleguay(&monDelegue);
        // The command gives the helper a file but no user name, so the entry must belong to the
        // account running the tests. It is set before the preferences are built, since they
        // receive the name then.
        monUtilisateur = UtilisateurCourant();
        monFichierInitial =
            R"({")" + monUtilisateur +
            R"(": {"complementsRecherche": {"moteurGDT": false, "accesRechercheWeb": true}}})";
        essai::EcrisFichier(CheminVerrouille(), monFichierInitial);
        monArbre = NouvelArbre();
        ::testing::internal::CaptureStderr();
        mesPrefs = Cree(monArbre.get());
        ::testing::internal::GetCapturedStderr();
        mesPrefs->MetsCommandeEcritureVerrouillee(
            {QUILLANE_AUXILIAIRE_REGLAGES_CONSTRUIT, "--fichier", CheminVerrouille().string()});
        // Without this the write is refused before the command is run, as one of the tests below
        // checks.
        mesPrefs->MetsAdministrateurADeverrouille(true);
    }
    void TearDown() override {
        // The preferences go first, while the tree and the alert recorder still exist and the flag
        // is still up, because destroying them can write what is waiting.
        mesPrefs.reset();
        DAlerteDeleguay::MetsDAlerteDeleguay(monDelegueAvant);
        PrefsEssai::TearDown();
    }

    std::string monFichierInitial;

    DelegueAlertesEssai monDelegue;
    DAlerteDeleguay* monDelegueAvant = nullptr;
    std::unique_ptr<ReglagesQuillane> monArbre;
    std::unique_ptr<PrefsObservees> mesPrefs;
};

TEST_F(EcritureVerrouillee, EcritAvecLAuxiliaire) {
    Noeud(*monArbre, clesLing::kMoteurGDT)->MetsValeurBooleen(true);
    Noeud(*monArbre, clesLing::kMoteurRecherche)->MetsValeurEntier(2);
    Valeur dictionnaire;
    // The filter keeps only the locked settings, so the dictionary handed to the helper contains
    // nothing else from the tree.
    monArbre->Serialise(dictionnaire, eFiltreReglagesVerrouillays);
    ASSERT_TRUE(mesPrefs->EcritReglagesVerrouillays(&dictionnaire));
    EXPECT_TRUE(monDelegue.mesAlertes.empty());
    // The new values are in force at once in the object that wrote them, with no restart.
    EXPECT_TRUE(mesPrefs->DonneMoteurGDT());
    EXPECT_EQ(mesPrefs->DonneMoteurRecherche(), 2);
    EXPECT_TRUE(monPrefsLing.DonneMoteurGDT());

    // What the helper wrote is what the next start reads.
    auto arbre = NouvelArbre();
    PrefsLingPub prefsLing;
    auto relues = Cree(arbre.get(), &prefsLing);
    EXPECT_TRUE(relues->DonneMoteurGDT());
    EXPECT_EQ(relues->DonneMoteurRecherche(), 2);
    // Compares the whole dictionary, so a key dropped, added or converted to another type on the
    // way through the helper would show.
    EXPECT_EQ(*relues->DonneReglagesVerrouillays(), dictionnaire);
}

// A refusal for want of an administrator is silent: false is returned, with no alert. That sets it
// apart from a write that was tried and failed.
TEST_F(EcritureVerrouillee, SansAdministrateurRienNEstEcrit) {
    mesPrefs->MetsAdministrateurADeverrouille(false);
    Valeur dictionnaire = Json(R"({"wikipediaFiltrerContenuAdulte": true})");
    EXPECT_FALSE(mesPrefs->EcritReglagesVerrouillays(&dictionnaire));
    EXPECT_TRUE(monDelegue.mesAlertes.empty());
    EXPECT_EQ(essai::LisFichier(CheminVerrouille()), monFichierInitial);
    EXPECT_FALSE(mesPrefs->DonneWikipediaFiltrerContenuAdulte());
}

// A refused write is reported, and the values in force stay: in the readers, in the linguistic
// preferences, in the tree and in the file.
TEST_F(EcritureVerrouillee, UnEchecEstSignaleEtLesValeursPrecedentesRestent) {
    // The first two rows reach the helper, which rejects an unknown key or a wrong type. The third
    // names a program that does not exist, and the last exits with 126, as pkexec does when its
    // dialogue is dismissed. The explanation must point to the cause in each case.
    const struct {
        const char* nom;
        std::vector<std::string> commande; // empty: the helper
        const char* dictionnaire;
        const char* explication; // part of the alert's explanation
    } cas[] = {
        {"cle inconnue",
         {},
         R"({"complementsRecherche": {"moteurGDT": true}, "porteDerobee": 1})",
         "porteDerobee"},
        {"mauvais type", {}, R"({"complementsRecherche": {"moteurGDT": "oui"}})", "booléen"},
        {"programme absent",
         {"/nonexistent/pkexec", "aux"},
         R"({"complementsRecherche": {"moteurGDT": true}})",
         "introuvable"},
        {"autorisation refusee",
         {"sh", "-c", "exit 126", "sh"},
         R"({"complementsRecherche": {"moteurGDT": true}})",
         "administrateur"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        monDelegue.mesAlertes.clear();
        // An empty command keeps the helper configured by the fixture, or restored at the end of
        // the previous row.
        if (!c.commande.empty())
            mesPrefs->MetsCommandeEcritureVerrouillee(c.commande);
        // This puts the tree ahead of the file, so that the failure has something to undo: the
        // node must be back to false afterwards.
        Noeud(*monArbre, clesLing::kMoteurGDT)->MetsValeurBooleen(true); // edited in the window
        const Valeur dictionnaire = Json(c.dictionnaire);
        EXPECT_FALSE(mesPrefs->EcritReglagesVerrouillays(&dictionnaire));
        ASSERT_EQ(monDelegue.mesAlertes.size(), 1u);
        const DAlerteInfo& alerte = monDelegue.mesAlertes[0];
        EXPECT_EQ(alerte.DonneTypeDialogue(), DAlerteInfo::kTypeDialogueErreur);
        EXPECT_EQ(alerte.DonneMessage(),
                  UniChaine("Les réglages verrouillés n’ont pas pu être enregistrés."));
        // Only a telling part of the explanation is looked for, which leaves the rest of its
        // wording free to change.
        EXPECT_NE(alerte.DonneExplication().EnUTF8().find(c.explication), std::string::npos)
            << alerte.DonneExplication();
        EXPECT_FALSE(mesPrefs->DonneMoteurGDT());
        EXPECT_FALSE(monPrefsLing.DonneMoteurGDT());
        EXPECT_FALSE(Noeud(*monArbre, clesLing::kMoteurGDT)->DonneValeurBooleen());
        EXPECT_EQ(essai::LisFichier(CheminVerrouille()), monFichierInitial);
        // Puts the helper back, so that a row with its own command does not affect the rows after
        // it.
        mesPrefs->MetsCommandeEcritureVerrouillee(
            {QUILLANE_AUXILIAIRE_REGLAGES_CONSTRUIT, "--fichier", CheminVerrouille().string()});
    }
}

TEST(PrefsMacCocoa, DomaineSecurise) {
    EXPECT_EQ(PrefsMacCocoa::DonneDomaineSecurise(), UniChaine("com.tolvane.Quillane.secure"));
    // Only the program's name is checked, since the folder before it depends on where it was built
    // or installed.
    EXPECT_NE(PrefsMacCocoa::DonneCheminAuxiliaire().find("quillane-reglages-verrouilles"),
              std::string::npos);
}

} // namespace
