/*
 * Checks the language services with GoogleTest: preferences, the folder of personal dictionaries,
 * the profile of silenced words, the tree of prisms and a small hashable value type. Where
 * persistence matters, a test seeds or fills a store in memory through one instance, then attaches
 * that store to another instance and reads it back, which plays the part of a restart. Tests that
 * depend on folders first replace environment variables through a guard that puts them back at the
 * end of its scope. The prism tests compare pointers, because a prism found by identifier, by key
 * or by a named accessor must be the same object.
 */
#include "DonneesEssai.h"

#include "fondrel/Valeur.h"
#include "lexivor/CtrlDicoPerso.h"
#include "lexivor/Etiquetage.h"
#include "lexivor/InfoLangueIndex.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/Prisme.h"
#include "lexivor/Profil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// A store in memory that remembers what was written.
class StockageMemoire : public IStockagePrefsLing {
public:
    // Returns false and leaves valeur untouched when the key is absent, so a caller can tell a
    // missing entry from a stored one.
    bool Lis(const UniChaine& clef, sdd::Valeur& valeur) override {
        const auto it = valeurs.find(clef.EnUTF8());
        if (it == valeurs.end())
            return false;
        valeur = it->second;
        return true;
    }
    // A second write under the same key replaces the first; the value is copied into the map.
    void Ecris(const UniChaine& clef, const sdd::Valeur& valeur) override { valeurs[clef.EnUTF8()] = valeur; }
    // Public so that tests can plant raw or damaged records before a load and inspect what a
    // setter wrote.
    std::map<std::string, sdd::Valeur> valeurs;
};

// Sets an environment variable for the length of a test.
class Environnement {
public:
    Environnement(const char* nom, const std::string& valeur) : monNom(nom) {
        // The old value goes into a std::string before setenv runs, since the pointer from getenv
        // may not survive a change of the environment.
        if (const char* avant = std::getenv(nom))
            monAvant = avant, monExistait = true;
        ::setenv(nom, valeur.c_str(), 1);
    }
    // Nested guards unwind in reverse order of declaration, so two guards on the same variable
    // would still end on its first value.
    ~Environnement() {
        if (monExistait)
            ::setenv(monNom, monAvant.c_str(), 1);
        else
            ::unsetenv(monNom);
    }

private:
    // Borrowed, not copied: the name must outlive the guard, which the string literals used here
    // do.
    const char* monNom;
    std::string monAvant;
    // Tells a variable that was unset from one that was set but empty; the first must be removed
    // again, not set to "".
    bool monExistait = false;
};

} // namespace

// ---- PrefsLingPub

TEST(PrefsLingPub, ValeursParDefautEtBornes) {
    PrefsLingPub prefs;
    EXPECT_EQ(prefs.DonneLangueInterface(), PrefsLingPub::kLangueInterfaceSysteme);
    prefs.MetsLangueInterface(3);
    EXPECT_EQ(prefs.DonneLangueInterface(), 3);
    // An out-of-range language does not keep the previous 3: the getter gives 1 afterwards.
    prefs.MetsLangueInterface(7);
    EXPECT_EQ(prefs.DonneLangueInterface(), 1);
    EXPECT_EQ(prefs.DonneOptionDeuxEtats(), 1);
    // Here an out-of-range value behaves differently: 2 is accepted, then 5 leaves that 2 in
    // place.
    prefs.MetsOptionDeuxEtats(2);
    prefs.MetsOptionDeuxEtats(5); // refused
    EXPECT_EQ(prefs.DonneOptionDeuxEtats(), 2);
    EXPECT_TRUE(prefs.DonneAccesRechercheWeb());
    EXPECT_TRUE(prefs.DonneWikipediaAccesPermis());
    EXPECT_TRUE(prefs.DonneMoteurGDT());
    EXPECT_TRUE(prefs.DonneMoteurTermium());
    EXPECT_FALSE(prefs.DonneWikipediaFiltrerContenuAdulte());
    EXPECT_EQ(prefs.DonneMoteurRecherche(), 0);
    EXPECT_TRUE(prefs.DonneComplementsUtilisateur().empty());

    prefs.MetsComplementsUtilisateur({UniChaine("un"), UniChaine("deux")});
    // The path with a space must come back as one element, so the list cannot be split on blanks.
    prefs.MetsDossiersGlossaires({UniChemin("/a"), UniChemin("/b c")});
    prefs.MetsValeurReelle(2.5);
    EXPECT_EQ(prefs.DonneComplementsUtilisateur(),
              (std::vector<UniChaine>{UniChaine("un"), UniChaine("deux")}));
    EXPECT_EQ(prefs.DonneDossiersGlossaires(), (std::vector<UniChemin>{UniChemin("/a"), UniChemin("/b c")}));
    EXPECT_DOUBLE_EQ(prefs.DonneValeurReelle(), 2.5);
    prefs.RetablisValeursParDefaut();
    EXPECT_TRUE(prefs.DonneComplementsUtilisateur().empty());
}

TEST(PrefsLingPub, StockageBranche) {
    StockageMemoire stockage;
    // The store is filled before it is attached, because attaching is the step that loads the
    // values.
    stockage.valeurs["langueInterface"] = sdd::Valeur(2);
    stockage.valeurs["dicoPerso"] = sdd::Valeur(true);    // wrong type: ignored
    stockage.valeurs["valeurReelle"] = sdd::Valeur(3);    // an integer reads as a real
    stockage.valeurs["moteurRecherche"] = sdd::Valeur(4); // not persisted here: ignored

    PrefsLingPub prefs;
    // Set to something other than the default, so that the check after loading proves the mistyped
    // entry left the current value alone and did not reset it.
    prefs.MetsDicoPerso(UniChaine("avant"));
    // Loading overwrites the current values with the stored ones that have a usable type: the
    // language becomes 2 and the integer 3 becomes 3.0.
    prefs.MetsStockage(&stockage);
    EXPECT_EQ(prefs.DonneLangueInterface(), 2);
    EXPECT_EQ(prefs.DonneDicoPerso(), UniChaine("avant"));
    EXPECT_DOUBLE_EQ(prefs.DonneValeurReelle(), 3.0);
    EXPECT_EQ(prefs.DonneMoteurRecherche(), 0);

    // Once a store is attached, setters write through to it at once; the checks below look in the
    // map without any call to save.
    prefs.MetsDicoPerso(UniChaine("perso:1"));
    prefs.MetsReglageRapideAlertes(true);
    prefs.MetsMoteurCartes(2); // administrator value: memory only
    // at() throws on a missing key, so an entry that was never written fails the test instead of
    // being created empty by the lookup.
    EXPECT_EQ(stockage.valeurs.at("dicoPerso"), sdd::Valeur(UniChaine("perso:1")));
    EXPECT_EQ(stockage.valeurs.at("reglageRapideAlertes"), sdd::Valeur(true));
    EXPECT_EQ(stockage.valeurs.count("moteurCartes"), 0u);

    // Another instance on the same store reads the user's choices back.
    PrefsLingPub relue;
    relue.MetsStockage(&stockage);
    EXPECT_EQ(relue.DonneDicoPerso(), UniChaine("perso:1"));
    EXPECT_TRUE(relue.DonneReglageRapideAlertes());
    // Leaves neither instance pointing at the local store when the test ends.
    prefs.MetsStockage(nullptr);
    relue.MetsStockage(nullptr);
}

TEST(PrefsLingPub, DossierCacheDocumentsCreeALaDemande) {
    essai::DossierTemporaire dossier;
    // Declared after dossier, hence destroyed before it: the variable is restored while the
    // temporary folder object still exists.
    Environnement cache("XDG_CACHE_HOME", dossier.Chemin().string());
    PrefsLingPub prefs;
    const fs::path attendu = dossier.Chemin() / "tolvane/Quillane/Documents";
    // Passing false asks for the path alone. This has to be checked before the call without
    // argument, which creates the folder along with its missing parents.
    EXPECT_EQ(prefs.DonneDossierCacheDocuments(false).Natif(), attendu.string());
    EXPECT_FALSE(fs::exists(attendu));
    prefs.DonneDossierCacheDocuments();
    EXPECT_TRUE(fs::is_directory(attendu));
}

// ---- CtrlDicoPerso

TEST(CtrlDicoPerso, DossierParDefautSelonXDG) {
    {
        // The inner scope restores the variable before the relative case starts. Both cases go
        // through Global(), so the folder has to follow the environment as it is at the time of
        // the call.
        Environnement donnees("XDG_DATA_HOME", "/srv/donnees");
        EXPECT_EQ(CtrlDicoPerso::Global()->DonneDossierEmplacementDicoPersoDefaut().Natif(),
                  "/srv/donnees/tolvane/Quillane/Dictionnaires personnels");
    }
    // The XDG convention accepts absolute paths only; a relative one counts as unset and the
    // folder falls back to .local/share under HOME.
    Environnement relatif("XDG_DATA_HOME", "relatif/ignore");
    // HOME is fixed too, so the expected path does not depend on the account that runs the tests.
    Environnement maison("HOME", "/home/essai");
    EXPECT_EQ(CtrlDicoPerso::Global()->DonneDossierEmplacementDicoPersoDefaut().Natif(),
              "/home/essai/.local/share/tolvane/Quillane/Dictionnaires personnels");
}

// ---- Profil

TEST(Profil, MotsIgnores) {
    Profil profil;
    const MotIgnore quillane(UniChaine("Quillane"), UniChaine("Mot inconnu"), UniChaine("(mot inconnu)"));
    EXPECT_TRUE(profil.AjouteMotIgnore(quillane));
    // Refused although the detail is missing: the word and the alert title decide what counts as a
    // duplicate, not the detail.
    EXPECT_FALSE(profil.AjouteMotIgnore(MotIgnore(UniChaine("Quillane"), UniChaine("Mot inconnu"))));
    // The same word under another alert title is a separate entry, which makes two in the profile.
    EXPECT_TRUE(profil.AjouteMotIgnore(MotIgnore(UniChaine("Quillane"), UniChaine("Répétition"))));
    EXPECT_TRUE(profil.EstMotIgnore(UniChaine("Quillane"), UniChaine("Mot inconnu")));
    EXPECT_FALSE(profil.EstMotIgnore(UniChaine("quillane"), UniChaine("Mot inconnu"))); // case counts
    EXPECT_FALSE(profil.ContientMot(UniChaine("QUILLANE")));
    // The setting acts on entries already stored, with no need to add them again: the same query
    // fails above and succeeds below.
    profil.MetsSensibleALaCasse(false);
    EXPECT_TRUE(profil.ContientMot(UniChaine("QUILLANE")));
    // Removal follows the case setting as well: "quillane" takes out the "Quillane" entry for this
    // alert and leaves the one for "Mot inconnu", hence a count of 1.
    EXPECT_TRUE(profil.RetireMotIgnore(MotIgnore(UniChaine("quillane"), UniChaine("Répétition"))));
    EXPECT_EQ(profil.DonneNombreMotsIgnores(), 1u);

    // The settings pane hands back the profile's own pointers, reordered and with a double.
    std::vector<const MotIgnore*> mots;
    profil.AjouteMotIgnore(MotIgnore(UniChaine("Tolvane"), UniChaine("Mot inconnu")));
    // Gives the entries in order of insertion: "Quillane" at 0, "Tolvane" at 1.
    profil.DonneMotsIgnores(mots);
    ASSERT_EQ(mots.size(), 2u);
    // The arguments point into the list being replaced, so the profile must copy the entries
    // before it lets go of the old ones. Tolvane, Quillane, Tolvane becomes Tolvane, Quillane: the
    // first occurrence fixes the position.
    profil.MetsMotsIgnores({mots[1], mots[0], mots[1]});
    // Read through copies from here on; the pointers in mots date from before the replacement and
    // should not be used again.
    const auto copie = profil.DonneCopieMotsIgnores();
    ASSERT_EQ(copie.size(), 2u);
    EXPECT_EQ(copie[0].DonneMot(), UniChaine("Tolvane"));
    EXPECT_EQ(copie[1], quillane);
}

TEST(Profil, StockageDesMotsIgnores) {
    StockageMemoire stockage;
    {
        // This profile is gone before the next one loads, so what relu finds can come from the
        // store alone.
        Profil profil;
        profil.MetsStockage(&stockage);
        // The bar and the accents check that no character of a word acts as a separator in the
        // stored form.
        profil.AjouteMotIgnore(MotIgnore(UniChaine("ça|là"), UniChaine("Alerte"), UniChaine("détail")));
    }
    stockage.valeurs["motsIgnores"].Ajoute(sdd::Valeur(3)); // a damaged element is dropped
    Profil relu;
    ::testing::internal::CaptureStderr();
    // Loading reports the damaged element on the error stream; the capture around it keeps that
    // message out of the test output.
    relu.MetsStockage(&stockage);
    ::testing::internal::GetCapturedStderr();
    const auto mots = relu.DonneCopieMotsIgnores();
    ASSERT_EQ(mots.size(), 1u);
    // The expected text is built with DepuisUTF8 and the saved text with the plain constructor, so
    // equality also requires both to decode accents alike.
    EXPECT_EQ(mots[0], MotIgnore(UniChaine::DepuisUTF8("ça|là"), UniChaine("Alerte"),
                                 UniChaine::DepuisUTF8("détail")));
}

// A silenced word keeps its alert's title, detail, bubble XML and rules across a save and a new
// start of the program; a record written before the XML and rules were kept still reads.
TEST(Profil, UnMotSilencieRevientAvecSesReglesEtSaBulle) {
    StockageMemoire stockage;
    const MotIgnore mot(UniChaine("truc"), UniChaine("Mot vague"), UniChaine("(mot vague)"),
                        UniChaine("<bulle><titre>Mot vague</titre></bulle>"), {"fr.style.mot-vague", "fr.typo.x"});
    {
        Profil profil;
        profil.MetsStockage(&stockage);
        ASSERT_TRUE(profil.AjouteMotIgnore(mot));
    }
    // A record with neither "xml" nor "regles": their absence must be accepted, unlike a wrong
    // type in those fields.
    sdd::Valeur ancien = sdd::Valeur::DepuisJSON(R"({"mot": "Paris", "alerte": "Mot inconnu", "detail": ""})");
    stockage.valeurs["motsIgnores"].Ajoute(ancien);
    Profil relu;
    relu.MetsStockage(&stockage);
    const auto mots = relu.DonneCopieMotsIgnores();
    ASSERT_EQ(mots.size(), 2u);
    EXPECT_EQ(mots[0], mot);
    EXPECT_EQ(mots[1], MotIgnore(UniChaine("Paris"), UniChaine("Mot inconnu")));
    // Silencing needs both the word and one of the rules kept with it; this also proves that the
    // rules survived the reload.
    EXPECT_TRUE(relu.NeSignalePlus(u"truc", "fr.style.mot-vague"));
    EXPECT_FALSE(relu.NeSignalePlus(u"chose", "fr.style.mot-vague"));
    // The entry for "Paris" carries no rules, so it silences no detection by rule, although the
    // word itself is in the profile.
    EXPECT_FALSE(relu.NeSignalePlus(u"Paris", "fr.ortho.mot-inconnu"));
    EXPECT_FALSE(relu.NeSignalePlus(u"Truc", "fr.style.mot-vague"));
    relu.MetsSensibleALaCasse(false);
    EXPECT_TRUE(relu.NeSignalePlus(u"Truc", "fr.style.mot-vague"));
    // An inactive profile keeps its entries but stops applying them: the query that succeeded
    // above now fails.
    relu.MetsActif(false);
    EXPECT_FALSE(relu.NeSignalePlus(u"truc", "fr.style.mot-vague")) << "le profil ne s’applique plus";
}

// A stored record that does not read is left aside with a message naming it; the others load.
TEST(Profil, UnMotSilencieIllisibleEstLaisseDeCoteAvecUnMessage) {
    // Each record has a single fault: not an object, word missing, empty or not text, alert
    // missing, detail or XML of the wrong type, rules not in an array, or one rule that is not
    // text. One bad rule discards the whole record.
    const char* illisibles[] = {
        R"(3)",
        R"({"alerte": "Mot vague"})",
        R"({"mot": "", "alerte": "Mot vague"})",
        R"({"mot": 4, "alerte": "Mot vague"})",
        R"({"mot": "truc"})",
        R"({"mot": "truc", "alerte": "Mot vague", "detail": true})",
        R"({"mot": "truc", "alerte": "Mot vague", "xml": []})",
        R"({"mot": "truc", "alerte": "Mot vague", "regles": "fr.style.mot-vague"})",
        R"({"mot": "truc", "alerte": "Mot vague", "regles": ["fr.style.mot-vague", 2]})",
    };
    for (const char* illisible : illisibles) {
        SCOPED_TRACE(illisible);
        StockageMemoire stockage;
        sdd::Valeur liste = sdd::Valeur::NouveauTableau();
        // The unreadable record comes first and a good one second, so the load has to carry on
        // after the failure for "chose" to appear.
        liste.Ajoute(sdd::Valeur::DepuisJSON(illisible));
        liste.Ajoute(sdd::Valeur::DepuisJSON(R"({"mot": "chose", "alerte": "Mot vague", "regles": ["r"]})"));
        stockage.valeurs["motsIgnores"] = liste;
        Profil profil;
        ::testing::internal::CaptureStderr();
        profil.MetsStockage(&stockage);
        const std::string message = ::testing::internal::GetCapturedStderr();
        // The message counts from 1: the record at index 0 is reported as number 1.
        EXPECT_NE(message.find("mot ignoré n° 1"), std::string::npos) << message;
        const auto mots = profil.DonneCopieMotsIgnores();
        ASSERT_EQ(mots.size(), 1u);
        EXPECT_EQ(mots[0].DonneMot(), UniChaine("chose"));
    }
}

// ---- Prismes

TEST(Prisme, ArbreEtIdentifiants) {
    const Prisme* racine = Prisme::DonneRacinePrismes();
    ASSERT_TRUE(racine);
    EXPECT_EQ(racine->DonneParent(), nullptr);
    // Listed in the order in which the root holds them, since the loop below compares position by
    // position.
    std::vector<const Prisme*> filtres = {Prisme::FiltreCorrection(), Prisme::FiltreRevision(),
                                          Prisme::FiltreStatistiques(), Prisme::FiltreInspection(),
                                          Prisme::FiltreFavoris()};
    ASSERT_EQ(racine->DonneNombreEnfants(), 5);
    for (long i = 0; i < 5; ++i)
        EXPECT_EQ(racine->DonneEnfant(i), filtres[static_cast<std::size_t>(i)]);
    // One past the last child gives null, as does a negative index, so callers may probe without
    // checking the count first.
    EXPECT_EQ(racine->DonneEnfant(5), nullptr);
    // The favourites' group is a fixed identifier of its own, and no menu.
    EXPECT_EQ(Prisme::FiltreFavoris()->DonneIdentifiant(), 500u);
    EXPECT_FALSE(Prisme::FiltreFavoris()->EstOffertDansMenus());
    EXPECT_EQ(racine->DonneEnfant(-1), nullptr);
    EXPECT_EQ(Prisme::FiltreCorrStyle()->DonneParent(), Prisme::FiltreRevision());
    EXPECT_TRUE(Prisme::FiltreStyleVerbesTernes()->DescendDe(Prisme::FiltreCorrStyle()));

    // Every prism: a unique identifier and key that find it again, children that know their parent.
    std::set<std::uint32_t> identifiants;
    std::set<std::u16string> clefs;
    // An explicit stack walks the whole tree from the root; the order of the visit does not matter
    // to the checks.
    std::vector<const Prisme*> aVisiter{racine};
    while (!aVisiter.empty()) {
        const Prisme* p = aVisiter.back();
        aVisiter.pop_back();
        // insert reports false when the value is already in the set, which exposes two prisms
        // sharing an identifier.
        EXPECT_TRUE(identifiants.insert(p->DonneIdentifiant()).second) << p->DonneIdentifiant();
        EXPECT_TRUE(clefs.insert(p->DonneClef().u16()).second) << p->DonneClef();
        EXPECT_EQ(Prisme::TrouvePrisme(p->DonneIdentifiant()), p);
        EXPECT_EQ(Prisme::TrouvePrisme(p->DonneClef()), p);
        EXPECT_FALSE(p->DonneNom().EstVide());
        EXPECT_FALSE(p->DonneNomSingulier().EstVide());
        for (long i = 0; i < p->DonneNombreEnfants(); ++i) {
            EXPECT_EQ(p->DonneEnfant(i)->DonneParent(), p);
            aVisiter.push_back(p->DonneEnfant(i));
        }
    }
    // A lower bound and not an exact count, so adding a prism does not break the test.
    EXPECT_GT(identifiants.size(), 30u);
    EXPECT_EQ(Prisme::TrouvePrisme(999u), nullptr);
    EXPECT_EQ(Prisme::FiltreCorrStyle()->DonneClef(), UniChaine::DepuisUTF8("Révision_Style"));
    EXPECT_FALSE(Prisme::TrouvePrisme(407u)->EstOffertDansMenus());
    EXPECT_FALSE(Prisme::TrouvePrisme(203u)->EstApplicableA(kAnglais));
    EXPECT_TRUE(Prisme::TrouvePrisme(211u)->DonneResultatEnPourcentage());
}

TEST(Prisme, CorrectionSousSectionsEtRangs) {
    struct Cas {
        std::uint32_t id;
        bool correction;
        bool sousSection; // heads its own style sub-section
    };
    // The hundreds digit does not decide the kind: 210 is a correction prism among the 200s, while
    // 201, 204 and 212 head style sub-sections.
    const Cas cas[] = {{100, true, false}, {103, true, false}, {210, true, false}, {200, false, false},
                       {201, false, true}, {212, false, true},  {204, false, true}, {401, false, false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.id);
        const Prisme* p = Prisme::TrouvePrisme(c.id);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->EstPrismeCorrection(), c.correction);
        EXPECT_EQ(p->RangeesSontDetections(), c.correction);
        // A prism that heads a sub-section answers with itself; the others in this table answer
        // null.
        EXPECT_EQ(p->DonneFiltreSousSection(), c.sousSection ? p : nullptr);
        // The correction prisms and the menus have no colour of their own; every other prism has one.
        EXPECT_EQ(p->DonneCouleur() == 0, c.correction || p->EstPremierNiveau());
    }
    // Neighbours in a menu never share a colour.
    for (const Prisme* menu : {Prisme::FiltreCorrStyle(), Prisme::FiltreRevision(), Prisme::FiltreInspection()})
        for (long i = 1; i < menu->DonneNombreEnfants(); ++i) {
            // Correction prisms are passed over because two of them side by side would both have
            // colour 0. One standing just before a coloured prism is still compared, and differs.
            if (!menu->DonneEnfant(i)->EstPrismeCorrection()) {
                EXPECT_NE(menu->DonneEnfant(i)->DonneCouleur(), menu->DonneEnfant(i - 1)->DonneCouleur()) << i;
            }
        }
    // Menu order: parents first, then their children in order.
    EXPECT_EQ(Prisme::DonneRacinePrismes()->DonneRangTri(), 0);
    EXPECT_LT(Prisme::TrouvePrisme(201u)->DonneRangTri(), Prisme::TrouvePrisme(212u)->DonneRangTri());
    // The rank follows the position in the menu, not the identifier: 217 sorts before 202.
    EXPECT_LT(Prisme::TrouvePrisme(217u)->DonneRangTri(), Prisme::TrouvePrisme(202u)->DonneRangTri());
    EXPECT_EQ(Prisme::FiltreStylePleonasmes()->DonneIdentifiant(), 202u);
    EXPECT_EQ(Prisme::FiltreStyleInconvenant()->DonneIdentifiant(), 204u);
}

TEST(Prisme, RolesPourLeCorrecteur) {
    struct Cas {
        const Prisme* prisme;
        bool modeCorrection;
        bool remplaceParent;
        bool separe;
        bool premierNiveau;
    };
    // Being a correction prism is not enough to be a correction mode: 101 is refused, and so is
    // the top-level correction menu.
    const Cas cas[] = {
        {Prisme::FiltreCorrLing(), true, false, false, false},
        {Prisme::FiltreCorrLangueEtTypographie(), true, false, false, false},
        {Prisme::FiltreCorrTypo(), true, false, false, false},
        {Prisme::FiltreCorrStyle(), true, false, false, false},
        {Prisme::FiltreCorrection(), false, false, false, true},
        {Prisme::TrouvePrisme(101u), false, false, false, false},
        {Prisme::FiltreStyleResRepetitions(), false, true, false, false},
        {Prisme::FiltreMots(), false, false, true, false},
        {Prisme::FiltreRechercheLibre(), false, false, true, false},
        {Prisme::FiltreRegroupements(), false, false, false, false},
        {Prisme::DonneRacinePrismes(), false, false, false, false},
    };
    for (const Cas& c : cas) {
        // Stops the test before the trace on the next line dereferences a null prism.
        ASSERT_NE(c.prisme, nullptr);
        SCOPED_TRACE(c.prisme->DonneClef().EnUTF8());
        EXPECT_EQ(c.prisme->EstPrismeModeCorrection(), c.modeCorrection);
        EXPECT_EQ(c.prisme->RemplaceParent(), c.remplaceParent);
        EXPECT_EQ(c.prisme->SepareParLangue(), c.separe);
        EXPECT_EQ(c.prisme->EstPremierNiveau(), c.premierNiveau);
        EXPECT_FALSE(c.prisme->EstNie());
    }
    // The language modes are correction prisms of detections, offered by the modes, not the menus.
    for (const Prisme* p : {Prisme::FiltreCorrLing(), Prisme::FiltreCorrLangueEtTypographie()}) {
        EXPECT_TRUE(p->RangeesSontDetections());
        EXPECT_FALSE(p->EstOffertDansMenus());
    }
    // Favourites stored by their old numbers find these prisms by key.
    EXPECT_EQ(Prisme::TrouvePrisme(UniChaine("Statistiques_Mots")), Prisme::FiltreMots());
    EXPECT_EQ(Prisme::TrouvePrisme(UniChaine::DepuisUTF8("Statistiques_Étymologie")),
              Prisme::FiltreEtymologie());
    EXPECT_EQ(Prisme::TrouvePrisme(UniChaine("Statistiques_Regroupements")), Prisme::FiltreRegroupements());

    // A prism that stands for its parent files, and is set, as its parent.
    const Prisme* repetes = Prisme::FiltreStyleResRepetitions();
    // Unlike a prism that heads its own sub-section, this one names its parent as the filter to
    // file under.
    EXPECT_EQ(repetes->DonneFiltreSousSection(), repetes->DonneParent());
    // EXPECT_STREQ compares the characters, so the two keys need not be the same pointer; null has
    // to be ruled out first, as it is a valid answer for a prism without a setting.
    ASSERT_NE(repetes->DonneCleReglage(), nullptr);
    EXPECT_STREQ(repetes->DonneCleReglage(), repetes->DonneParent()->DonneCleReglage());
    EXPECT_EQ(Prisme::TrouvePrisme(303u)->DonneCleReglage(), nullptr);

    // The language test: a French-only prism is not active for English alone.
    EXPECT_FALSE(Prisme::TrouvePrisme(203u)->EstActifPour(kMasqueAnglais));
    // One suitable language in the mask is enough: 203 fails for English alone but passes when
    // French is in the mask too.
    EXPECT_TRUE(Prisme::TrouvePrisme(203u)->EstActifPour(kMasqueLangues));
}

// A detection falls in the deepest class of a grouping that holds its prism; the grouping and its
// classes tell which kind of rows they show.
TEST(Prisme, ClassesDesErreursEtDesAlertes) {
    const Prisme* erreurs = Prisme::FiltreRegroupementsErreurs();
    const Prisme* alertes = Prisme::FiltreRegroupementsAlertes();
    ASSERT_NE(erreurs, nullptr);
    ASSERT_NE(alertes, nullptr);
    EXPECT_EQ(erreurs->DonneParent(), Prisme::FiltreRegroupements());
    EXPECT_EQ(alertes->DonneParent(), Prisme::FiltreRegroupements());
    struct Cas {
        std::uint32_t filtre;
        std::uint32_t classeErreurs; // 0: none
        std::uint32_t classeAlertes;
    };
    // A detection under 101 is classed in 312 among the errors and in 322 among the alerts. The
    // prisms 100, 212 and 401 belong to no class of either grouping.
    const Cas cas[] = {{101, 312, 322}, {102, 313, 323}, {103, 315, 325}, {104, 316, 326},
                       {100, 0, 0},     {212, 0, 0},     {401, 0, 0}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.filtre);
        const Prisme* filtre = Prisme::TrouvePrisme(c.filtre);
        // The 0 of the table goes through the same lookup, so "none" relies on no prism having the
        // identifier 0.
        EXPECT_EQ(erreurs->DonneClasseDetection(filtre), Prisme::TrouvePrisme(c.classeErreurs));
        EXPECT_EQ(alertes->DonneClasseDetection(filtre), Prisme::TrouvePrisme(c.classeAlertes));
    }
    EXPECT_EQ(erreurs->DonneClasseDetection(nullptr), nullptr);
    const Prisme* orthographe = Prisme::TrouvePrisme(312u);
    // A class answers like the grouping above it: 312 lies under the errors and shows errors, not
    // alerts. The common parent of both groupings does not show the errors' classes.
    EXPECT_TRUE(orthographe->MontreClassesErreurs());
    EXPECT_FALSE(orthographe->MontreClassesAlertes());
    EXPECT_TRUE(alertes->MontreClassesAlertes());
    EXPECT_FALSE(Prisme::FiltreRegroupements()->MontreClassesErreurs());
    EXPECT_FALSE(orthographe->DonneAide().EstVide());
    EXPECT_TRUE(Prisme::FiltreCorrStyle()->DonneAide().EstVide());
}

// The verb forms of the tagger, one child each, in the order of their bits.
TEST(Prisme, TempsDesVerbes) {
    const Prisme* temps = Prisme::FiltreTemps();
    ASSERT_NE(temps, nullptr);
    EXPECT_EQ(temps->DonneParent(), Prisme::FiltreStatistiques());
    EXPECT_EQ(temps->DonneNombreEnfants(), 11);
    // The first child stands for the infinitive and the last, at index 10, for the imperative; a
    // new form has to keep this match between bits and children.
    EXPECT_EQ(Prisme::FiltreTempsVerbe(lexivor::kInfinitif), temps->DonneEnfant(0));
    EXPECT_EQ(Prisme::FiltreTempsVerbe(lexivor::kIndicatifPresent)->DonneNom(), UniChaine::DepuisUTF8("Indicatif présent"));
    // "chante": present of the indicative and of the subjunctive, filed under the first.
    EXPECT_EQ(Prisme::FiltreTempsVerbe(lexivor::kIndicatifPresent | lexivor::kSubjonctifPresent),
              Prisme::FiltreTempsVerbe(lexivor::kIndicatifPresent));
    EXPECT_EQ(Prisme::FiltreTempsVerbe(lexivor::kImperatif), temps->DonneEnfant(10));
    // With no bit set there is no verb form to file under, and the answer is null.
    EXPECT_EQ(Prisme::FiltreTempsVerbe(0), nullptr);
    EXPECT_EQ(Prisme::FiltreCategories(), Prisme::TrouvePrisme(301u));
}

TEST(Prisme, DenominateurDesPourcentages) {
    struct Cas {
        const Prisme* prisme;
        bool phrases;
        const Prisme* parent; // the one prism of the list, or null for none
    };
    // The long-sentence prism is measured against the number of sentences, the next two against
    // their parent prism. The root has neither, so its list stays empty and the flag is false.
    const Cas cas[] = {
        {Prisme::FiltreStylePhraseLongue(), true, nullptr},
        {Prisme::FiltreStyleVerbesTernes(), false, Prisme::FiltreCorrStyle()},
        {Prisme::FiltreCorrStyle(), false, Prisme::FiltreRevision()},
        {Prisme::DonneRacinePrismes(), false, nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.prisme->DonneIdentifiant());
        std::vector<const Prisme*> prismes;
        // Starts as the opposite of the expected answer, so the method must write the flag itself,
        // for false as well as for true.
        bool phrases = !c.phrases;
        c.prisme->DonneDenominateurPourcentage(prismes, phrases);
        EXPECT_EQ(phrases, c.phrases);
        EXPECT_EQ(prismes, c.parent ? std::vector<const Prisme*>{c.parent} : std::vector<const Prisme*>{});
    }
}

// ---- Small types

TEST(InfoLangueIndex, EgaliteEtHachage) {
    // c differs from a by the language alone and d by the index alone, so each comparison tests
    // one field.
    const diacro::InfoLangueIndex a(kFrancais, 12), b(kFrancais, 12), c(kAnglais, 12), d(kFrancais, 13);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hash(), b.hash());
    EXPECT_NE(a, c);
    // Hashes of unequal values may collide in general; this pair checks that the language takes
    // part in the hash.
    EXPECT_NE(a.hash(), c.hash());
    EXPECT_NE(a, d);
    // The std::hash specialisation must agree with the member, so that unordered containers use
    // the same hash.
    EXPECT_EQ(std::hash<diacro::InfoLangueIndex>{}(a), a.hash());
}
