// System services: numbers for display, sentence ranges, processes, URLs, versions, clock.

#include "fondrel/AdressesURL.h"
#include "fondrel/EtenduePhrase.h"
#include "fondrel/Horloge.h"
#include "fondrel/InfosSysteme.h"
#include "fondrel/Processus.h"
#include "fondrel/VersionsProgrammes.h"
#include "fondrel/Traduction.h"

#include "VersionQuillane.h"
#include "ChainesEssai.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// ---- Numbers ----------------------------------------------------------------------------------

// "\u202F" is the narrow no-break space of French grouping and of " %".
TEST(NombresFormatays, Entiers) {
    // The language travels with each case and goes into the call, so this table does not depend on
    // the interface language left by another test.
    struct Cas {
        long long n;
        eLangue langue;
        const char* attendu;
    };
    // 999 and 1000 sit on either side of the first separator. LLONG_MIN has no positive
    // counterpart in a long long, so a formatter that simply negated its argument would overflow
    // on it.
    const Cas cas[] = {
        {0, kFrancais, "0"},
        {999, kFrancais, "999"},
        {1000, kFrancais, "1\u202F000"},
        {12345, kFrancais, "12\u202F345"},
        {-1234567, kFrancais, "-1\u202F234\u202F567"},
        {LLONG_MIN, kFrancais, "-9\u202F223\u202F372\u202F036\u202F854\u202F775\u202F808"},
        {12345, kAnglais, "12,345"},
        {-1000, kAnglais, "-1,000"},
        {100, kAnglais, "100"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(UniChaine::DonneNombreFormatay(c.n, c.langue), U(c.attendu)) << c.n << " " << c.langue;
}

// The number of decimals is a maximum unless zerosInutiles is set: 2.5 with two decimals gives
// "2,5", or "2,50" with it.
TEST(NombresFormatays, Reels) {
    struct Cas {
        double x;
        int decimales;
        bool zerosInutiles;
        eLangue langue;
        const char* attendu;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infini = std::numeric_limits<double>::infinity();
    // Rounding has to come before grouping: 999.95 to one decimal carries through every digit to
    // 1000.0, which then needs a separator. 1e20 is beyond the range of a 64-bit integer (about
    // 9.2e18), so a detour through long long would break it. NaN and the infinities have no digits
    // and become a dash or the infinity sign, the sign kept for minus infinity.
    const Cas cas[] = {
        {12345.5, 1, false, kFrancais, "12\u202F345,5"},
        {12345.5, 1, false, kAnglais, "12,345.5"},
        {1234.5, 2, true, kAnglais, "1,234.50"},
        // Half away from zero, on the decimal spelling (0.15 and 2.675 are a shade below in binary).
        {0.05, 1, false, kFrancais, "0,1"},
        {0.15, 1, false, kFrancais, "0,2"},
        {2.675, 2, false, kFrancais, "2,68"},
        {0.5, 0, false, kFrancais, "1"},
        {-0.5, 0, false, kFrancais, "-1"},
        {-0.05, 1, false, kFrancais, "-0,1"},
        {-0.04, 1, false, kFrancais, "0"}, // rounds to zero: no sign
        {9.96, 1, false, kFrancais, "10"},
        {999.95, 1, true, kFrancais, "1\u202F000,0"},
        // Trailing zeros of the decimals only with zerosInutiles.
        {2.5, 2, false, kFrancais, "2,5"},
        {2.5, 2, true, kFrancais, "2,50"},
        {2.0, 1, false, kFrancais, "2"},
        {2.0, 1, true, kFrancais, "2,0"},
        {0.0, 2, true, kAnglais, "0.00"},
        {-1234.125, 2, false, kAnglais, "-1,234.13"},
        {1e20, 0, false, kFrancais, "100\u202F000\u202F000\u202F000\u202F000\u202F000\u202F000"},
        {1e-7, 3, false, kFrancais, "0"},
        {1.5, -2, false, kFrancais, "2"}, // negative decimals count as none
        {nan, 1, false, kFrancais, "\u2014"},
        {infini, 1, false, kFrancais, "\u221E"},
        {-infini, 1, false, kAnglais, "-\u221E"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(UniChaine::DonneNombreFormatay(c.x, c.decimales, c.zerosInutiles, c.langue), U(c.attendu))
            << c.x << " avec " << c.decimales << " décimales, langue " << c.langue;
}

TEST(NombresFormatays, Pourcentages) {
    struct Cas {
        double fraction;
        int decimales;
        bool zerosInutiles;
        eLangue langue;
        const char* attendu;
    };
    // The fraction is multiplied by 100, then follows the rules of the plain numbers: 12.345
    // becomes 1234.5, rounds away from zero to 1235 and is grouped as "1,235%". French puts a
    // narrow no-break space before the sign and English nothing. NaN gives the dash alone, without
    // a percent sign.
    const Cas cas[] = {
        {0.125, 1, false, kFrancais, "12,5\u202F%"},
        {0.125, 1, false, kAnglais, "12.5%"},
        {0.0115, 1, false, kFrancais, "1,2\u202F%"}, // × 100 exactly: 1.15, then rounded up
        {1.0, 1, false, kFrancais, "100\u202F%"},
        {0.5, 1, true, kAnglais, "50.0%"},
        {0.0, 1, false, kFrancais, "0\u202F%"},
        {12.345, 0, false, kAnglais, "1,235%"},
        {-0.25, 0, false, kFrancais, "-25\u202F%"},
        {std::numeric_limits<double>::quiet_NaN(), 1, false, kFrancais, "\u2014"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(UniChaine::DonnePourcentageFormatay(c.fraction, c.decimales, c.zerosInutiles, c.langue),
                  U(c.attendu))
            << c.fraction << " langue " << c.langue;
}

// Calls without a language follow the last _InitLocale. That setting outlives the test, so French
// comes second and is what the following tests find.
TEST(NombresFormatays, LaLangueZeroEstCelleDeLInterface) {
    _InitLocale(kAnglais);
    EXPECT_EQ(UniChaine::DonneNombreFormatay(1234LL), U("1,234"));
    EXPECT_EQ(UniChaine::DonnePourcentageFormatay(0.5), U("50%"));
    _InitLocale(kFrancais);
    EXPECT_EQ(UniChaine::DonneNombreFormatay(1234LL), U("1\u202F234"));
    EXPECT_EQ(UniChaine::DonneNombreFormatay(1234.5, 1), U("1\u202F234,5"));
}

// ---- Sentences --------------------------------------------------------------------------------

// The range is the first occurrence of `mot`; the answer is compared as text.
TEST(EtenduePhrase, PhraseAutourDUnMot) {
    struct Cas {
        const char* texte;
        const char* mot;
        const char* phrase;
    };
    const Cas cas[] = {
        {"Il pleut. Le soleil revient ! Fin", "pleut", "Il pleut."},
        {"Il pleut. Le soleil revient ! Fin", "soleil", "Le soleil revient !"},
        {"Il pleut. Le soleil revient ! Fin", "Fin", "Fin"},
        {"Titre\nLe texte suit. Autre", "texte", "Le texte suit."},
        {"Titre\nLe texte suit. Autre", "Titre", "Titre"},
        {"Un paragraphe\u2029Le suivant sans point", "suivant", "Le suivant sans point"},
        {"Ligne un\r\nLigne deux", "deux", "Ligne deux"},
        {"Il dit « oui.\u202F» Puis il part.", "oui", "Il dit « oui.\u202F»"},
        {"Il dit « oui.\u202F» Puis il part.", "part", "Puis il part."},
        {"He said \"no.\" Then he left.", "no", "He said \"no.\""},
        {"(Voir plus haut.) Ensuite.", "plus", "(Voir plus haut.)"},
        {"Il coûte 3.5 euros sur www.exemple.fr aujourd’hui. Voilà", "euros",
         "Il coûte 3.5 euros sur www.exemple.fr aujourd’hui."},
        {"Eh bien… Non.", "Non", "Non."},
        {"Quoi ?! Vraiment.", "Vraiment", "Vraiment."},
        {"Quoi ?! Vraiment.", "Quoi", "Quoi ?!"},
        {"Un.   Deux.", "Deux", "Deux."},
        {"Un. Deux. Trois.", "Un. Deux", "Un. Deux."}, // a range over two sentences takes both
        {"  Retrait au début.", "Retrait", "Retrait au début."},
    };
    for (const auto& c : cas) {
        UniChaine texte = U(c.texte);
        // The function under test also accepts positions outside the text, so a word missing from
        // the text would go unnoticed as a negative start. The assertion stops the test first.
        long debut = texte.Cherche(U(c.mot));
        ASSERT_GE(debut, 0) << c.mot;
        long fin = debut + U(c.mot).Longueur();
        long debutPhrase = -1, finPhrase = -1;
        // Both ranges are half-open, start included and end excluded, whereas SousChaine takes a
        // start and a length, hence the subtraction.
        DEtenduePhrasePourEtendueDansChaine(texte, debut, fin, debutPhrase, finPhrase);
        EXPECT_EQ(texte.SousChaine(debutPhrase, finPhrase - debutPhrase), U(c.phrase))
            << c.texte << " / " << c.mot;
    }
}

TEST(EtenduePhrase, BornesVidesOuHorsDuTexte) {
    struct Cas {
        const char* texte;
        long debut, fin;
        long debutAttendu, finAttendue;
    };
    // In "Un. Deux." the first sentence covers 0 to 3, the space is at 3 and the second covers 4
    // to 9. Positions outside the text are brought back to its ends: 100 and 200 both become 9 and
    // select the last sentence. With the end before the start, the sentence holding the start, 6,
    // is the answer. In "Ligne\nSuite" the break is at 5, so the range up to 6 includes it.
    const Cas cas[] = {
        {"Un. Deux.", 2, 2, 0, 3},     // caret just after the full stop: the sentence it ends
        {"Un. Deux.", 4, 4, 4, 9},     // caret before "Deux"
        {"Un. Deux.", -5, 1, 0, 3},    // start before the text
        {"Un. Deux.", 100, 200, 4, 9}, // both past the end: the last sentence
        {"Un. Deux.", 6, 2, 4, 9},     // end before start
        {"Ligne\nSuite", 0, 6, 0, 6},  // a range ending on the line break stops there
        {"", 0, 3, 0, 0},
    };
    for (const auto& c : cas) {
        // No case expects -1, so an output the function forgot to write shows up as a failure.
        long debutPhrase = -1, finPhrase = -1;
        DEtenduePhrasePourEtendueDansChaine(U(c.texte), c.debut, c.fin, debutPhrase, finPhrase);
        EXPECT_EQ(debutPhrase, c.debutAttendu) << c.texte << " [" << c.debut << ", " << c.fin << ")";
        EXPECT_EQ(finPhrase, c.finAttendue) << c.texte << " [" << c.debut << ", " << c.fin << ")";
    }
}

// ---- Processes --------------------------------------------------------------------------------

TEST(LanceProcessus, CaptureLaSortieSansPasserParUnShell) {
    // The first element is the program, the others its arguments, and the flag asks to wait for
    // the end.
    std::string sortie;
    // Shell syntax in an argument reaches the program untouched.
    EXPECT_EQ(sdd::LanceProcessus({"/bin/echo", "a; rm -rf x", "$HOME", "`id`"}, true, &sortie), 0);
    // echo joins its arguments with single spaces and adds a newline. A shell in between would
    // have cut the line at the semicolon, expanded $HOME and run id.
    EXPECT_EQ(sortie, "a; rm -rf x $HOME `id`\n");

    // Emptied so that the next comparison sees the second run alone, whether the call appends or
    // replaces.
    sortie.clear();
    // A program name without a slash is looked up in PATH.
    EXPECT_EQ(sdd::LanceProcessus({"echo", "cherché dans PATH"}, true, &sortie), 0);
    EXPECT_EQ(sortie, "cherché dans PATH\n");
}

TEST(LanceProcessus, CodesDeRetourEtErreurs) {
    // Exit codes run from 0 to 255, and failures to start come back as negative errno values, so a
    // caller can tell them apart by sign.
    EXPECT_EQ(sdd::LanceProcessus({"/bin/false"}, true), 1);
    EXPECT_EQ(sdd::LanceProcessus({"/bin/true"}, true), 0);
    EXPECT_EQ(sdd::LanceProcessus({"/chemin/inexistant/programme"}, true), -ENOENT);
    // Even without waiting for the program, a failed start must be reported, so the call cannot
    // return before it knows whether the program could be executed.
    EXPECT_EQ(sdd::LanceProcessus({"programme-quillane-inexistant"}, false), -ENOENT);
    // An empty list names no program to run.
    EXPECT_EQ(sdd::LanceProcessus({}, true), -EINVAL);

    std::string sortie, erreurs;
    int code = sdd::LanceProcessus({"/bin/ls", "/chemin/inexistant/quillane"}, true, &sortie, &erreurs);
    // The exact code of a failing ls varies between implementations and its message follows the
    // locale, so only a non-zero code and the path in the message are checked.
    EXPECT_NE(code, 0);
    EXPECT_TRUE(sortie.empty());
    EXPECT_NE(erreurs.find("/chemin/inexistant/quillane"), std::string::npos) << erreurs;

    // Not waiting: 0 once started.
    EXPECT_EQ(sdd::LanceProcessus({"/bin/true"}, false), 0);
}

// The overload with a deadline must not confuse the end of the output with the end of the program.
// In the first case the output stays open although the shell could be gone, in the second it
// closes at once while the program loops on.
TEST(LanceProcessus, UnProgrammeQuiNeFinitPasEstArreteAuDelai) {
    // The shell writes, then waits on a child of its own that holds the output open: both go.
    std::string sortie, erreurs;
    // sleep inherits the shell's output. Stopping the shell alone would leave that output open,
    // and a reader waiting for its end would hang for up to 1000 seconds.
    EXPECT_EQ(sdd::LanceProcessus({"sh", "-c", "echo debut; sleep 1000; echo fin"}, &sortie, &erreurs,
                                  std::chrono::milliseconds(300)),
              sdd::kDelaiProcessusDepasse);
    // What was written before the deadline is still handed over, and "fin" is absent because the
    // shell never got past its sleep.
    EXPECT_EQ(sortie, "debut\n");
    // A program that closes its output and keeps running is stopped too.
    EXPECT_EQ(sdd::LanceProcessus({"sh", "-c", "exec >&- 2>&-; while :; do :; done"}, &sortie, &erreurs,
                                  std::chrono::milliseconds(300)),
              sdd::kDelaiProcessusDepasse);
    // In time, the usual answers.
    sortie.clear();
    // The deadline is only an upper bound: a program that ends sooner gives its own exit code. A
    // null pointer is accepted for a stream the caller does not want.
    EXPECT_EQ(sdd::LanceProcessus({"sh", "-c", "echo vite; exit 3"}, &sortie, nullptr, std::chrono::seconds(30)), 3);
    EXPECT_EQ(sortie, "vite\n");
    EXPECT_EQ(sdd::LanceProcessus({"/chemin/inexistant/programme"}, &sortie, nullptr, std::chrono::seconds(30)),
              -ENOENT);
}

// A fake xdg-open, first in PATH, that writes each URL it gets to a journal.
class URLs : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place, so it needs a writable buffer and the path is read
        // from it only afterwards.
        std::string modele = (std::filesystem::temp_directory_path() / "fondrel-url-XXXXXX").string();
        ASSERT_NE(::mkdtemp(modele.data()), nullptr) << std::strerror(errno);
        monDossier = modele;
        // Only the path is set here. The script creates the file on its first call, so a missing
        // journal means that no handler has run.
        monJournal = monDossier / "journal";
        auto script = monDossier / "xdg-open";
        {
            // The inner block closes the stream before the script can be run: the text is then
            // flushed, and Linux refuses to execute a file still open for writing.
            std::ofstream f(script);
            // Quoting "$1" keeps the script's shell from splitting or expanding the URL, and
            // printf with %s copies it literally. Each call appends one line.
            f << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << monJournal.string() << "'\n";
        }
        ::chmod(script.c_str(), 0755);
        // The old PATH stays behind the new folder, so xdg-open resolves to the script while other
        // programs are still found.
        const char* path = std::getenv("PATH");
        monAncienPath = path ? path : "";
        ::setenv("PATH", (monDossier.string() + ":" + monAncienPath).c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", monAncienPath.c_str(), 1);
        // With an error code remove_all does not throw, so a folder that cannot be deleted does
        // not fail the test.
        std::error_code ignoree;
        std::filesystem::remove_all(monDossier, ignoree);
    }

    // Reads the file afresh on each call, so it can be polled while the handler runs. A file that
    // does not exist yet reads as an empty string.
    std::string Journal() const {
        std::ifstream f(monJournal);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    }

    std::filesystem::path monDossier, monJournal;
    std::string monAncienPath;
};

TEST_F(URLs, RefuseLesSchemasEtLesTextesDouteux) {
    // Each entry breaks one rule: a scheme other than http, https, mailto or file, a space or line
    // separator inside, a leading dash that the handler could take for an option, a missing host,
    // a relative file path, or an empty address.
    const char* refusees[] = {
        "javascript:alert(1)",
        "; rm -rf ~",
        "http://exemple.fr; rm -rf ~",
        "http://exemple.fr/\nautre",
        "https://exemple.fr/\u2028",
        "ftp://exemple.fr/",
        "data:text/html,<script>",
        "-http://exemple.fr",
        "http:/exemple.fr",
        "http:///etc/passwd",
        "file:relatif",
        "mailto:",
        "",
    };
    for (const char* url : refusees) {
        EXPECT_FALSE(sdd::EstURLAutorisee(U(url))) << url;
        // The launcher must apply the check itself, without relying on its callers to do it.
        // Should one slip through, the fake handler receives it and no real browser opens.
        EXPECT_FALSE(LanceUnURL(U(url))) << url;
    }
    // The scheme is recognised in capitals too, and spaces or accents pass once percent-encoded.
    // Only the check is called here, so nothing is launched.
    const char* acceptees[] = {"https://www.exemple.fr/a?b=c&d=e#f", "HTTP://EXEMPLE.FR",
                               "mailto:aide@exemple.fr", "file:///tmp/document%20un.txt",
                               "https://exemple.fr/caf%C3%A9"};
    for (const char* url : acceptees)
        EXPECT_TRUE(sdd::EstURLAutorisee(U(url))) << url;
}

TEST_F(URLs, LanceLeGestionnaireAvecLURLPourSeulArgument) {
    EXPECT_FALSE(LanceUnURL(U("javascript:alert(1)")));
    // The ampersand and $(id) would both mean something to a shell, so finding them unchanged in
    // the journal shows that none interpreted the URL.
    const char* url = "https://www.exemple.fr/page?x=1&y=$(id)";
    // Stops here on a refusal, since the wait below would otherwise run its full 1000 turns of 10
    // ms, about ten seconds, for nothing.
    ASSERT_TRUE(LanceUnURL(U(url)));
    // The handler runs detached: wait until it has written (the refused URL, before, never ran).
    for (int i = 0; i < 1000 && Journal().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(Journal(), std::string(url) + "\n");
}

// ---- Versions and clock -----------------------------------------------------------------------

TEST(VersionOS, LitLeFichierOsRelease) {
    struct Cas {
        const char* contenu;
        const char* versionId;
        const char* nomComplet;
    };
    // Values may be in double quotes, single quotes or none, in any order of keys, and the last
    // line may lack its newline. Backslash escapes are undone inside double quotes. A missing key
    // or a line without a value leaves the field empty.
    const Cas cas[] = {
        {"PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n",
         "12", "Debian GNU/Linux 12 (bookworm)"},
        {"# commentaire\nVERSION_ID=22.04\nPRETTY_NAME='Ubuntu 22.04.3 LTS'\n", "22.04",
         "Ubuntu 22.04.3 LTS"},
        {"PRETTY_NAME=\"Un \\\"nom\\\" \\\\ échappé\"", "", "Un \"nom\" \\ échappé"},
        {"VERSION_ID=\"3.19\nPRETTY_NAME=Alpine", "", "Alpine"}, // an unterminated quote is ignored
        {"", "", ""},
        {"n'importe quoi\n=\nVERSION_ID", "", ""},
    };
    for (const auto& c : cas) {
        auto infos = sdd::LisOsRelease(c.contenu);
        EXPECT_EQ(infos.versionId, c.versionId) << c.contenu;
        EXPECT_EQ(infos.nomComplet, c.nomComplet) << c.contenu;
    }
}

TEST(VersionOS, NumerosDeLaDistribution) {
    // Starting from -1 makes the checks below fail for a number that was never written.
    int majeure = -1, mineure = -1, correctif = -1;
    DonneVersionOS(majeure, mineure, correctif);
    EXPECT_GE(majeure, 0);
    EXPECT_GE(mineure, 0);
    EXPECT_GE(correctif, 0);
    std::ifstream f("/etc/os-release");
    std::ostringstream contenu;
    contenu << f.rdbuf();
    std::string id = sdd::LisOsRelease(contenu.str()).versionId;
    // Some distributions give no VERSION_ID, and an absent file reads as empty text. In both cases
    // there is no number to compare.
    if (!id.empty()) {
        // atoi stops at the first character that is not a digit, so "22.04" is compared as 22.
        EXPECT_EQ(majeure, std::atoi(id.c_str()));
    }
    EXPECT_FALSE(DonneVersionOSTexte().EstVide());
}

TEST(VersionApplication, NotreProgrammeEtLesPaquets) {
    char soi[4096];
    // readlink adds no terminator, so one byte is held back for the zero written at soi[n].
    ssize_t n = ::readlink("/proc/self/exe", soi, sizeof soi - 1);
    ASSERT_GT(n, 0);
    soi[n] = 0;
    EXPECT_EQ(DonneApplicationShortVersion(UniChemin::DepuisNatif(soi)), U(QUILLANE_VERSION_TEXTE));

    EXPECT_TRUE(DonneApplicationShortVersion(UniChemin("bin/ls")).EstVide());
    EXPECT_TRUE(DonneApplicationShortVersion(UniChemin("/chemin/inexistant/quillane")).EstVide());
    EXPECT_TRUE(DonneApplicationShortVersion(UniChemin("/usr/bin/*")).EstVide());
    EXPECT_TRUE(DonneApplicationShortVersion(UniChemin()).EstVide());

    // The rest needs a Debian-style package database. Skipping here still keeps the results of the
    // checks above.
    if (::access("/usr/bin/dpkg-query", X_OK) != 0)
        GTEST_SKIP() << "pas de dpkg-query";
    // dpkg-query belongs to the dpkg package: its upstream version, without epoch or revision.
    std::string version = DonneApplicationShortVersion(UniChemin("/usr/bin/dpkg-query")).EnUTF8();
    // Must hold before version[0] is read below.
    ASSERT_FALSE(version.empty());
    EXPECT_TRUE(version[0] >= '0' && version[0] <= '9') << version;
    // Debian writes versions as epoch:upstream-revision, so 1:2.3-4 should come out as 2.3.
    EXPECT_EQ(version.find('-'), std::string::npos) << version;
    EXPECT_EQ(version.find(':'), std::string::npos) << version;
    // Both names of a file under merged /usr find its package.
    UniChaine ls = DonneApplicationShortVersion(UniChemin("/bin/ls"));
    // Checked first, because two empty answers would also be equal. With a merged /usr, /bin is a
    // link to /usr/bin and the package database may know the file under one name only.
    EXPECT_FALSE(ls.EstVide());
    EXPECT_EQ(DonneApplicationShortVersion(UniChemin("/usr/bin/ls")), ls);
}

TEST(TempsAbsolu, MonotoneEtALEchelleDemandee) {
    // The argument is the number of units per second: 1 gives seconds, 1000 milliseconds.
    double a = DonneTempsAbsolu(1);
    double b = DonneTempsAbsolu(1000);
    double c = DonneTempsAbsolu(1);
    // The readings are taken in the order a, b, c and compared in milliseconds: if a is 5.0 s, b
    // must be at least 5000.
    EXPECT_LE(a * 1000, b);
    EXPECT_LE(b, c * 1000);
    EXPECT_LE(c, DonneTempsAbsolu(0)); // below one unit per second: seconds
    EXPECT_GT(a, 0.0);
}

} // namespace
