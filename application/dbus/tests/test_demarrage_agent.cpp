/*
 * Checks what surrounds the start and restart of the agent and the program: the session autostart
 * entry, the arguments of a relaunched copy, the wait for the old process, the agent's language
 * and the reading of flags from JSON settings. The tests that write files use the temporary
 * folders of DossiersXdgTemporaires, the others work on values alone. The language tests share one
 * preferences folder: the language is written there, then read back through separate objects, so
 * what counts is what was stored.
 */
#include "application/StockPreferences.h"
#include "application/dbus/DemarrageAgent.h"
#include "application/dbus/InterfaceAgentQuillane.h"
#include "fondrel/Valeur.h"

#include "DossiersXdgEssai.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, so the content checks of the caller fail
// instead of the reading itself.
std::string LisFichier(const fs::path& chemin) {
    std::ifstream flux(chemin);
    std::stringstream contenu;
    contenu << flux.rdbuf();
    return contenu.str();
}

TEST_F(DossiersXdgTemporaires, LEntreeDeDemarrageEstEcritepuisRetiree) {
    // The entry is expected under the "config" folder of the temporary directory, so the session's
    // real autostart folder is not involved.
    const fs::path attendu = monDossier / "config" / "autostart" / "com.tolvane.AgentQuillane.desktop";
    EXPECT_EQ(DonneCheminEntreeDemarrageAgent().Natif(), attendu.string());
    EXPECT_FALSE(DemarrageAgentEstActif());

    ActiveDemarrageAgent(UniChemin("/opt/quillane/bin/AgentQuillane"));
    ASSERT_TRUE(fs::exists(attendu));
    EXPECT_TRUE(DemarrageAgentEstActif());
    const std::string contenu = LisFichier(attendu);
    // Searching backwards from position 0 can match only at the very start, so this requires the
    // header to be the first line.
    EXPECT_EQ(contenu.rfind("[Desktop Entry]\n", 0), 0u);
    // The line breaks on both sides of the text make the search match a whole line, not part of a
    // longer one.
    EXPECT_NE(contenu.find("\nType=Application\n"), std::string::npos);
    EXPECT_NE(contenu.find("\nExec=/opt/quillane/bin/AgentQuillane\n"), std::string::npos);
    // No temporary left beside the entry.
    EXPECT_EQ(std::distance(fs::directory_iterator(attendu.parent_path()), fs::directory_iterator()), 1);

    // The result tells whether an entry was removed: true this time, false for the second call,
    // which finds nothing and does not fail.
    EXPECT_TRUE(DesactiveDemarrageAgent());
    EXPECT_FALSE(fs::exists(attendu));
    EXPECT_FALSE(DesactiveDemarrageAgent()) << "nothing left to remove";
}

TEST(EntreeDesktop, LesArgumentsSontCitesCommeLExigeLeFormat) {
    struct Cas {
        const char* argument;
        const char* attendu;
    };
    // Two layers of escaping add up. In a\b the backslash is doubled for the quoted argument, and
    // both are doubled again for the string value, which makes four. A dollar or a quote gets one
    // backslash from the first layer, hence two in the file. The percent sign is doubled but needs
    // no quotes, and an empty argument becomes a pair of quotes so that it is not lost.
    const Cas cas[] = {
        {"/usr/bin/quillane", "/usr/bin/quillane"},
        {"a b", "\"a b\""},
        {"", "\"\""},
        {"100%", "100%%"},
        {"a$b", "\"a\\\\$b\""},
        {"a\"b", "\"a\\\\\"b\""},
        {"a\\b", "\"a\\\\\\\\b\""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(CiteArgumentExec(c.argument), c.attendu) << c.argument;
    // An argument with a line break is refused with an exception rather than escaped, as is an
    // entry whose second value is empty.
    EXPECT_THROW(CiteArgumentExec("deux\nlignes"), std::invalid_argument);
    EXPECT_THROW(DonneEntreeDemarrageSession(UniChaine("x"), UniChaine(), {}), std::invalid_argument);
}

TEST(Relance, LeVecteurDArgumentsAttendLAncienProcessusEtReglesLesMisesAJour) {
    // The program's path comes first, as in any argument vector, and each option is followed by
    // its value as a separate element.
    const std::vector<std::string> attendu = {"/opt/quillane/bin/Quillane",
                                              "-AttendsFinProcessus",
                                              "4321",
                                              "-IntervalleVerificationMiseAJour",
                                              "0",
                                              "-VerificationMiseAJourAuDemarrage",
                                              "1",
                                              "-SansAvisMisesAJourPayantes",
                                              "1"};
    const auto arguments = DonneArgumentsRelance("/opt/quillane/bin/Quillane", 4321);
    EXPECT_EQ(arguments, attendu);
    // The reader finds in the vector the pid the writer put there, so the option name and its
    // position must change on both sides together.
    EXPECT_EQ(DonnePidAAttendre(arguments), 4321);
}

TEST(Relance, LePidAAttendreMalFormeEstIgnore) {
    // In order: no option, an option without value, text, a negative number, a number beyond the
    // 2147483647 of a 32-bit int, and zero. All give -1, the value for no process to wait for.
    const std::vector<std::vector<std::string>> cas = {
        {"q"},
        {"q", "-AttendsFinProcessus"},
        {"q", "-AttendsFinProcessus", "abc"},
        {"q", "-AttendsFinProcessus", "-5"},
        {"q", "-AttendsFinProcessus", "99999999999"},
        {"q", "-AttendsFinProcessus", "0"},
    };
    for (const auto& arguments : cas)
        EXPECT_EQ(DonnePidAAttendre(arguments), -1) << arguments.back();
}

TEST(Relance, LAttenteSArreteQuandLeProcessusAFiniOuApresLeNombreDEssais) {
    int essais = 0;
    // The predicate answers whether the process still runs. It says yes for tries 1 and 2 and no
    // on the third, so the wait succeeds after exactly three calls. It ignores the pid, so no real
    // process 12 is looked at, and the zero interval avoids sleeping.
    auto finiAuTroisieme = [&essais](int) { return ++essais < 3; };
    EXPECT_TRUE(AttendsFinProcessus(12, 10, std::chrono::milliseconds(0), finiAuTroisieme));
    EXPECT_EQ(essais, 3);

    essais = 0;
    // This one always says yes, so the wait gives up after its five tries and returns false.
    auto jamaisFini = [&essais](int) { return ++essais > 0; };
    EXPECT_FALSE(AttendsFinProcessus(12, 5, std::chrono::milliseconds(0), jamaisFini));
    EXPECT_EQ(essais, 5);
}

TEST_F(DossiersXdgTemporaires, LaLangueDeLAgentVaDansLesDeuxDomaines) {
    MetsLangueInterfaceAgent(UniChaine("fr"), DossierPrefs());
    // The language must reach both domains. It is stored as a list of one element, and the locale
    // is derived from it: "fr" gives "fr_CA".
    for (const char* domaine : {kDomaineAgentQuillane, kDomaineIntegrateur}) {
        SCOPED_TRACE(domaine);
        StockPreferences stock(domaine, DossierPrefs());
        const sdd::Valeur langues = stock.Donne(UniChaine("AppleLanguages"), false);
        ASSERT_TRUE(langues.EstTableau());
        ASSERT_EQ(langues.DonneTableau().size(), 1u);
        EXPECT_EQ(langues.DonneTableau()[0].DonneChaine().EnUTF8(), "fr");
        EXPECT_EQ(stock.Donne(UniChaine("AppleLocale"), false).DonneChaine().EnUTF8(), "fr_CA");
    }
    EXPECT_EQ(DonneLangueInterfaceAgent(DossierPrefs()).EnUTF8(), "fr");

    // An empty language removes both keys from both domains instead of storing empty values.
    MetsLangueInterfaceAgent(UniChaine(), DossierPrefs());
    for (const char* domaine : {kDomaineAgentQuillane, kDomaineIntegrateur}) {
        StockPreferences stock(domaine, DossierPrefs());
        EXPECT_FALSE(stock.Contient(UniChaine("AppleLanguages"))) << domaine;
        EXPECT_FALSE(stock.Contient(UniChaine("AppleLocale"))) << domaine;
    }
    EXPECT_TRUE(DonneLangueInterfaceAgent(DossierPrefs()).EstVide());
}

TEST_F(DossiersXdgTemporaires, LaVerificationDeLaLangueSArreteApresUnNombreBorneDEssais) {
    MetsLangueInterfaceAgent(UniChaine("fr"), DossierPrefs());
    // The limit is three tries. "fr" is stored while "en" is awaited, so tries 1 and 2 are in
    // progress, the third gives up, and later calls keep that result. Before Demarre the check is
    // inactive.
    VerificationLangueAgent verification(DossierPrefs(), 3);
    EXPECT_EQ(verification.Essaie(), VerificationLangueAgent::kInactive);

    verification.Demarre(UniChaine("en"), true);
    EXPECT_EQ(verification.Essaie(), VerificationLangueAgent::kEnCours);
    EXPECT_EQ(verification.Essaie(), VerificationLangueAgent::kEnCours);
    EXPECT_EQ(verification.Essaie(), VerificationLangueAgent::kAbandonnee);
    EXPECT_EQ(verification.Essaie(), VerificationLangueAgent::kAbandonnee);

    // Starting again clears the abandoned state and the count. The second argument is what
    // DoitRelancer gives back.
    verification.Demarre(UniChaine("en"), false);
    EXPECT_EQ(verification.Essaie(), VerificationLangueAgent::kEnCours);
    MetsLangueInterfaceAgent(UniChaine("en"), DossierPrefs());
    EXPECT_EQ(verification.Essaie(), VerificationLangueAgent::kTrouvee);
    EXPECT_FALSE(verification.DoitRelancer());
    EXPECT_EQ(verification.DonneLangueAttendue().EnUTF8(), "en");
}

TEST(ReglagesLocaux, LesDrapeauxSeLisentSelonLeurType) {
    struct Cas {
        const char* json;
        bool attendu;
    };
    // Text counts by its leading number, so " 12abc" reads as 12 and is true. The number 256 is
    // false while 3 is true, which fits a value cut to its low byte: 256 is 0x100, whose low byte
    // is 0. An array, a missing key or a path that runs into a string gives false.
    const Cas cas[] = {
        {R"({"quilOups":{"correctionAutomatique":"1"}})", true},
        {R"({"quilOups":{"correctionAutomatique":"0"}})", false},
        {R"({"quilOups":{"correctionAutomatique":" 12abc"}})", true},
        {R"({"quilOups":{"correctionAutomatique":true}})", true},
        {R"({"quilOups":{"correctionAutomatique":256}})", false},
        {R"({"quilOups":{"correctionAutomatique":3}})", true},
        {R"({"quilOups":{"correctionAutomatique":[1]}})", false},
        {R"({"quilOups":"1"})", false},
        {R"({})", false},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(LisDrapeauReglages(sdd::Valeur::DepuisJSON(c.json), {"quilOups", "correctionAutomatique"}),
                  c.attendu)
            << c.json;
    }
}

} // namespace
