/*
 * Checks a preference store that keeps one JSON file per domain, by driving it through its public
 * calls and comparing both what it returns and what lies on disk. Changes stay pending in memory
 * until Synchronise writes them, so a test that needs the file calls it first, and a second store
 * opened on the same domain shows what was really saved. Registered defaults form a layer under
 * the user's entries. Later tests cover writes by another program and files that cannot be parsed,
 * set aside or read.
 */
#include "application/StockPreferences.h"

#include "EnvironnementEssai.h"
#include "NomsCasEssai.h"
#include "fondrel/Valeur.h"
#include "ValeursEssai.h"

#include <gtest/gtest.h>

#include <ostream>
#include <thread>

using sdd::Valeur;

namespace {

class StockPreferencesEssai : public essai::EnvironnementPreferences {};

TEST_F(StockPreferencesEssai, LeDossierSuitXdgConfigHome) {
    EXPECT_EQ(DonneDossierPreferences().Natif(), DossierPreferences().string());
    StockPreferences stock("com.tolvane.Quillane");
    EXPECT_EQ(stock.DonneChemin().Natif(), FichierDomaine().string());

    // A relative value is ignored, as the XDG rules ask.
    monEnvironnement.Mets("XDG_CONFIG_HOME", "relatif/config");
    // HOME matters here because the relative XDG value is refused: the folder then becomes
    // .config/tolvane under HOME, where an absolute XDG_CONFIG_HOME would have decided it.
    monEnvironnement.Mets("HOME", (monDossier.Chemin() / "maison").string());
    EXPECT_EQ(DonneDossierPreferences().Natif(), (monDossier.Chemin() / "maison/.config/tolvane").string());
}

TEST_F(StockPreferencesEssai, AllerRetourDeChaqueTypeDeValeur) {
    // The integer is -(2^53 + 1), which a double cannot hold: a store that passed integers through
    // floating point would give back -9007199254740992 and fail the comparison. The last key
    // contains dots on purpose for the lookup at the end of the test.
    const Valeur valeurs = Json(R"({
        "booleen": true, "entier": -9007199254740993, "reel": 1.25, "texte": "é ’ \" \\ \n",
        "octets": {"$octets": "AAEC/w=="}, "tableau": [1, "deux", [3]],
        "dictionnaire": {"a": {"b": {"c": null}}}, "com.tolvane.lexivor.langues": "fr,en"})");
    {
        StockPreferences stock("com.tolvane.Quillane");
        for (const auto& [cle, valeur] : valeurs.DonneDictionnaire())
            stock.Mets(cle, valeur);
        EXPECT_TRUE(stock.AModificationsEnAttente());
        EXPECT_FALSE(std::filesystem::exists(FichierDomaine())); // nothing before Synchronise
        ASSERT_TRUE(stock.Synchronise());
        EXPECT_FALSE(stock.AModificationsEnAttente());
    }
    // The folder is private to the user.
    EXPECT_EQ(std::filesystem::status(DossierPreferences()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    // The writing store has gone out of scope, so these values can only come from the file.
    StockPreferences relu("com.tolvane.Quillane");
    EXPECT_EQ(relu.DonneDictionnaire(), valeurs); // a null inside a value is data, kept as such
    // Donne takes the dotted name as one top-level key, whereas DonneAuChemin and MetsAuChemin
    // split their argument at the dots.
    EXPECT_EQ(relu.Donne(UniChaine("com.tolvane.lexivor.langues")), Valeur("fr,en"));
}

TEST_F(StockPreferencesEssai, LesDefautsCompletentSansEtreEcrits) {
    StockPreferences stock("com.tolvane.Quillane");
    stock.EnregistreDefauts(Json(R"({"smartQuotes": true, "preferences": {"a": 1, "b": 2}})"));
    // Only preferences.a enters the user's layer; preferences.b exists in the defaults alone.
    stock.MetsAuChemin("preferences.a", Valeur(10));
    EXPECT_EQ(stock.Donne(UniChaine("smartQuotes")), Valeur(true));
    // With false as second argument the defaults are left out, and since the user never set this
    // key the result is null.
    EXPECT_TRUE(stock.Donne(UniChaine("smartQuotes"), false).EstNul());
    // Dictionaries are combined entry by entry between the two layers: the user's a = 10 hides the
    // default 1, while b = 2 shows through.
    EXPECT_EQ(stock.Donne(UniChaine("preferences")), Json(R"({"a": 10, "b": 2})"));
    EXPECT_EQ(stock.DonneAuChemin("preferences.b"), Valeur(2));
    ASSERT_TRUE(stock.Synchronise());
    // The file holds neither smartQuotes nor preferences.b, so reading a merged value must not
    // copy defaults into the user's data.
    EXPECT_EQ(Valeur::DepuisJSON(essai::LisFichier(FichierDomaine())), Json(R"({"preferences": {"a": 10}})"));
}

TEST_F(StockPreferencesEssai, UnChangementSansEffetNEcritRien) {
    StockPreferences stock("com.tolvane.Quillane");
    stock.Mets(UniChaine("a"), Valeur(1));
    ASSERT_TRUE(stock.Synchronise());
    // Three calls that change nothing: the same value again, a null merged into a missing key, and
    // the removal of a path that does not exist. None may mark the store as modified.
    stock.Mets(UniChaine("a"), Valeur(1));
    stock.Fusionne(UniChaine("absent"), Valeur());
    EXPECT_FALSE(stock.RetireAuChemin("b.c"));
    EXPECT_FALSE(stock.AModificationsEnAttente());
}

TEST_F(StockPreferencesEssai, LaFusionGardeLesEntreesDesAutres) {
    StockPreferences stock("com.tolvane.Quillane");
    stock.Mets(UniChaine("bibliotheque"), Json(R"({"mot": "chat", "facteurEchelle": 1.5, "p": {"x": 1}})"));
    // The merge goes down into nested dictionaries: mot is replaced, facteurEchelle is kept
    // because the new value does not name it, and p gains y beside x.
    stock.Fusionne(UniChaine("bibliotheque"), Json(R"({"mot": "chien", "p": {"y": 2}})"));
    EXPECT_EQ(stock.Donne(UniChaine("bibliotheque")),
              Json(R"({"mot": "chien", "facteurEchelle": 1.5, "p": {"x": 1, "y": 2}})"));
}

// A key removed from a nested dictionary stays removed: neither a later merge, nor the file read
// again, nor the defaults bring it back into the user's file.
TEST_F(StockPreferencesEssai, UneCleRetireeNeRessuscitePas) {
    {
        StockPreferences stock("com.tolvane.Quillane");
        stock.Mets(UniChaine("preferences"), Json(R"({"interfaceGenerale": {"a": 1, "ancienne": 2}})"));
        ASSERT_TRUE(stock.Synchronise());
    }
    StockPreferences stock("com.tolvane.Quillane");
    // The default also names the removed key, so this layer could bring it back as 0 if defaults
    // leaked into the file.
    stock.EnregistreDefauts(Json(R"({"preferences": {"interfaceGenerale": {"ancienne": 0}}})"));
    ASSERT_TRUE(stock.RetireAuChemin("preferences.interfaceGenerale.ancienne"));
    // Another program rewrites the file meanwhile (the removed key still in it).
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    essai::EcrisFichier(FichierDomaine(),
                        R"({"preferences": {"interfaceGenerale": {"a": 1, "ancienne": 2}}, "autre": true})");
    // This merge touches the dictionary that held the removed key. The removal must stay recorded
    // along with it, or the rewritten file would supply ancienne = 2 again.
    stock.Fusionne(UniChaine("preferences"), Json(R"({"interfaceGenerale": {"a": 3}})"));
    ASSERT_TRUE(stock.Synchronise());

    StockPreferences relu("com.tolvane.Quillane");
    // Pending changes are applied over the other program's version: a goes from 1 to 3, ancienne
    // is dropped, and autre, unknown to this store until now, is kept.
    EXPECT_EQ(relu.DonneDictionnaire(),
              Json(R"({"preferences": {"interfaceGenerale": {"a": 3}}, "autre": true})"));
}

TEST_F(StockPreferencesEssai, RelisSiModifieNeRelitQueCeQuiAChange) {
    StockPreferences stock("com.tolvane.Quillane");
    EXPECT_FALSE(stock.RelisSiModifie());
    stock.Mets(UniChaine("a"), Valeur(1));
    ASSERT_TRUE(stock.Synchronise());
    EXPECT_FALSE(stock.RelisSiModifie()); // our own write is known
    // The pause keeps the outside write from sharing a modification time with the store's own
    // write just before it.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    essai::EcrisFichier(FichierDomaine(), R"({"a": 2, "b": 3})");
    stock.Mets(UniChaine("c"), Valeur(4)); // pending: replayed over what is read
    EXPECT_TRUE(stock.RelisSiModifie());
    // The earlier a = 1 was already synchronised, so it is no longer pending and gives way to the
    // 2 on disk; only c is replayed.
    EXPECT_EQ(stock.DonneDictionnaire(), Json(R"({"a": 2, "b": 3, "c": 4})"));
    EXPECT_FALSE(stock.RelisSiModifie());
}

struct CasFichierEndommage {
    const char* nom;
    // A std::string rather than a C string, because one case contains a zero byte that would
    // otherwise end the text early.
    std::string contenu;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case name in
// place of the raw bytes of the structure.
void PrintTo(const CasFichierEndommage& cas, std::ostream* flux) {
    *flux << cas.nom;
}

// WithParamInterface adds only the parameter, since the environment class already brings the
// GoogleTest fixture base; TestWithParam would bring in a second one.
class FichierEndommage : public essai::EnvironnementPreferences,
                         public ::testing::WithParamInterface<CasFichierEndommage> {};

// A damaged file gives the defaults and a warning, and is kept aside, never overwritten.
TEST_P(FichierEndommage, EstMisDeCoteEtLesDefautsSAppliquent) {
    const std::string contenu = GetParam().contenu;
    essai::EcrisFichier(FichierDomaine(), contenu);

    ::testing::internal::CaptureStderr();
    // The constructor alone reads the file, moves it aside and warns, which is why the capture
    // surrounds just this line and the file is written beforehand.
    StockPreferences stock("com.tolvane.Quillane");
    const std::string avertissement = ::testing::internal::GetCapturedStderr();

    stock.EnregistreDefauts(Json(R"({"smartQuotes": true})"));
    // DonneDictionnaire reports the user's entries without the defaults, so it stays empty
    // although smartQuotes is found on the next line.
    EXPECT_EQ(stock.DonneDictionnaire(), Valeur::NouveauDictionnaire());
    EXPECT_EQ(stock.Donne(UniChaine("smartQuotes")), Valeur(true));
    EXPECT_NE(avertissement.find("endommagé"), std::string::npos) << avertissement;
    EXPECT_NE(avertissement.find(FichierDomaine().string()), std::string::npos) << avertissement;

    const auto misDeCote =
        essai::FichiersCommencantPar(DossierPreferences(), "com.tolvane.Quillane.json.endommage-");
    // Fatal on failure, because the checks below index the first element.
    ASSERT_EQ(misDeCote.size(), 1u);
    EXPECT_EQ(stock.DonneCheminMisDeCote().Natif(), misDeCote[0].string());
    EXPECT_EQ(essai::LisFichier(misDeCote[0]), contenu);

    // Writing afterwards makes a new file; the damaged one stays as it was.
    stock.Mets(UniChaine("a"), Valeur(1));
    ASSERT_TRUE(stock.Synchronise());
    EXPECT_EQ(essai::LisFichier(misDeCote[0]), contenu);
    EXPECT_EQ(Valeur::DepuisJSON(essai::LisFichier(FichierDomaine())), Json(R"({"a": 1})"));
}

// The cases include valid JSON with the wrong root, an array, and a complete document followed by
// a second one. OctetsNuls passes the length 9 explicitly so that the zero byte and what follows
// it are kept; the space after \0 stops the 1 from joining the octal escape.
INSTANTIATE_TEST_SUITE_P(
    Cas, FichierEndommage,
    ::testing::Values(CasFichierEndommage{"Tronque", R"({"preferences": {"interfaceGenerale": {"a": 1)"},
                      CasFichierEndommage{"Malforme", "{ ceci n’est pas du JSON }"},
                      CasFichierEndommage{"Vide", ""}, CasFichierEndommage{"PasUnDictionnaire", "[1, 2, 3]"},
                      CasFichierEndommage{"DonneesEnTrop", R"({"a": 1} {"b": 2})"},
                      CasFichierEndommage{"OctetsNuls", std::string("{\"a\":\0 1}", 9)}),
    NomsDesCas());

TEST_F(StockPreferencesEssai, UnFichierQuOnNePeutMettreDeCoteNEstJamaisEcrase) {
    // A domain whose file name is near the system's limit: the set-aside name is too long, so the
    // rename fails whoever runs the test.
    const std::string domaine(240, 'd');
    // With the usual limit of 255 bytes per name, 240 + 5 for ".json" gives 245 and fits, but
    // ".json.endommage-" already brings the set-aside name to 256.
    const std::filesystem::path fichier = DossierPreferences() / (domaine + ".json");
    essai::EcrisFichier(fichier, "{ endommagé");
    ::testing::internal::CaptureStderr();
    StockPreferences stock(domaine);
    const std::string avertissement = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(avertissement.find("rien ne sera écrit"), std::string::npos) << avertissement;
    EXPECT_TRUE(stock.EstEcritureBloquee());
    // Changes are still accepted in memory while writing is blocked; it is Synchronise that
    // refuses and returns false.
    stock.Mets(UniChaine("a"), Valeur(1));
    EXPECT_FALSE(stock.Synchronise());
    EXPECT_EQ(essai::LisFichier(fichier), "{ endommagé");
}

// Something that cannot be read at all (here a folder in the file's place) is left alone: nothing is
// written over it.
TEST_F(StockPreferencesEssai, UnFichierIllisibleNEstJamaisEcrase) {
    // A folder at the file's path exists but cannot be read as a file, so this takes the
    // unreadable branch rather than the damaged one.
    std::filesystem::create_directories(FichierDomaine());
    ::testing::internal::CaptureStderr();
    StockPreferences stock("com.tolvane.Quillane");
    const std::string avertissement = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(avertissement.find("illisible"), std::string::npos) << avertissement;
    EXPECT_TRUE(stock.EstEcritureBloquee());
    stock.Mets(UniChaine("a"), Valeur(1));
    EXPECT_FALSE(stock.Synchronise());
    EXPECT_TRUE(std::filesystem::is_directory(FichierDomaine()));
}

} // namespace
