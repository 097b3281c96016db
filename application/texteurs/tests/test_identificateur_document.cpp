/*
 * Checks the document identifier, a string of key="value"; fields, together with the process and
 * path helpers around it. Identifiers are composed from an application, a title and a text, then
 * read back field by field, with hostile titles, malformed strings and random input. The process
 * tests query this very program, a short-lived child and numbers that belong to no process. Some
 * tests change state shared by the whole process, such as environment variables and the activation
 * hook, and put it back before they end.
 */
#include "processus/UtilitairesProcessus.h"
#include "ChainesEssai.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

// Handed to posix_spawnp below so that the child gets this program's environment, PATH included.
extern char** environ;

namespace {

TEST(IdentificateurDocument, LesTroisChampsDansLOrdreEtRelus) {
    const UniChaine id =
        ComposeIdentificateurDocumentPourApplication(U("com.exemple.Texte"), U("Lettre"), U("Mail-1-2"));
    EXPECT_EQ(id, U("ApplicationID=\"com.exemple.Texte\";TitreTexte=\"Lettre\";TexteID=\"Mail-1-2\";"));
    EXPECT_EQ(DonneApplicationIDDansIdentificateur(id), U("com.exemple.Texte"));
    EXPECT_EQ(DonneTitreTexteDansIdentificateur(id), U("Lettre"));
    EXPECT_EQ(DonneTexteIDDansIdentificateur(id), U("Mail-1-2"));
}

TEST(IdentificateurDocument, UnTitreNePeutNiCouperNiForgerUnChamp) {
    // The title is written before the TexteID field and the reader takes the first match. An
    // unescaped title holding TexteID="x"; would therefore win over the true value "vrai".
    const UniChaine titres[] = {U("TexteID=\"x\";"), U("a;b=c"), U("\\\";TexteID=\"x\";"), U("fin\\"),
                                U("\"")};
    for (const UniChaine& titre : titres) {
        SCOPED_TRACE(titre.EnUTF8());
        const UniChaine id = ComposeIdentificateurDocumentPourApplication(U("app"), titre, U("vrai"));
        EXPECT_EQ(DonneTexteIDDansIdentificateur(id), U("vrai"));
        EXPECT_EQ(DonneTitreTexteDansIdentificateur(id), titre);
        EXPECT_EQ(DonneApplicationIDDansIdentificateur(id), U("app"));
    }
    // Quotes and semicolons get a backslash, while the equals sign stays bare: TexteID="x";
    // becomes TexteID=\"x\"\; inside the title. Empty values still produce their field.
    EXPECT_EQ(ComposeIdentificateurDocumentPourApplication(U(""), U("TexteID=\"x\";"), U("")),
              U("ApplicationID=\"\";TitreTexte=\"TexteID=\\\"x\\\"\\;\";TexteID=\"\";"));
}

TEST(IdentificateurDocument, LeLecteurPrendLePremierChampEtRefuseLeMalForme) {
    struct Cas {
        const char* identificateur;
        const char* texteID;
    };
    // A fault anywhere voids the whole string. In the row with ";;" the TexteID field is complete,
    // yet the stray separator after it makes the answer empty.
    const Cas cas[] = {
        {"ApplicationID=\"a\";TitreTexte=\"t\";", ""},          // no TexteID
        {"TexteID=\"premier\";TexteID=\"second\";", "premier"}, // the first of a key
        {"Autre=\"z\";TexteID=\"x\";", "x"},                    // unknown keys are skipped
        {"TexteID=\"x\"", ""},                                  // unclosed field
        {"TexteID=\"x;", ""},                                   // unclosed value
        {"TexteID=x;", ""},                                     // unquoted value
        {"xTexteID=\"x\";", ""},                                // another key, not this one
        {"TexteID=\"x\";;", ""},                                // stray separator
        {"=\"x\";", ""},                                        // no key
        {"TexteID=\"a\\", ""},                                  // escape at the end
        {"TexteID=\"a\\\"b\";", "a\"b"},                        // escaped quote
        {"", ""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(DonneTexteIDDansIdentificateur(U(c.identificateur)), U(c.texteID)) << c.identificateur;
}

// Lengths run from 0 to longueurMax inclusive, so empty strings occur. Characters are picked by
// UTF-16 unit, which suits the alphabets below because none of their characters needs a surrogate
// pair.
UniChaine ChaineAleatoire(std::mt19937& aleas, const std::u16string& alphabet, int longueurMax) {
    std::u16string s;
    const int longueur = static_cast<int>(aleas() % static_cast<unsigned>(longueurMax + 1));
    for (int i = 0; i < longueur; ++i)
        s += alphabet[aleas() % alphabet.size()];
    return UniChaine(std::move(s));
}

// Random values survive the round trip whole; random identifiers never crash the reader, and what it
// reads back composes into an identifier that reads back the same.
TEST(IdentificateurDocument, AleatoireAllerRetourEtLectureSansDanger) {
    // The seed is fixed and the standard defines the generator's sequence, so a failure comes back
    // at the same turn on the next run.
    std::mt19937 aleas(1789);
    // The separators, the quote and the backslash are in the alphabet on purpose: they are the
    // characters that escaping has to deal with.
    const std::u16string valeurs = u"ab=;\"\\ TexteIDTitreApplication\u00e9\u65e5";
    const std::u16string bruit = u"=\";\\TexteIDApplicationTitre ab";
    for (int i = 0; i < 20000; ++i) {
        // Even turns compose valid identifiers from random values and odd turns feed the reader
        // noise, 10000 of each.
        if (i % 2 == 0) {
            const UniChaine app = ChaineAleatoire(aleas, valeurs, 12);
            const UniChaine titre = ChaineAleatoire(aleas, valeurs, 24);
            const UniChaine texteID = ChaineAleatoire(aleas, valeurs, 12);
            const UniChaine id = ComposeIdentificateurDocumentPourApplication(app, titre, texteID);
            ASSERT_EQ(DonneApplicationIDDansIdentificateur(id), app) << id;
            ASSERT_EQ(DonneTitreTexteDansIdentificateur(id), titre) << id;
            ASSERT_EQ(DonneTexteIDDansIdentificateur(id), texteID) << id;
        } else {
            const UniChaine id = ChaineAleatoire(aleas, bruit, 40);
            const UniChaine texteID = DonneTexteIDDansIdentificateur(id);
            const UniChaine titre = DonneTitreTexteDansIdentificateur(id);
            // The title goes in front of the text identifier, so a title read from noise and badly
            // escaped would spoil the TexteID read from this string.
            const UniChaine recompose =
                ComposeIdentificateurDocumentPourApplication(UniChaine(), titre, texteID);
            ASSERT_EQ(DonneTexteIDDansIdentificateur(recompose), texteID) << id;
        }
    }
}

TEST(Processus, CeProgrammeSeReconnait) {
    const int pid = static_cast<int>(::getpid());
    EXPECT_TRUE(ProcessusExiste(pid));
    // For its own process the program answers with its fixed identifier, whereas another process,
    // as in the next test, is known by the name of its executable.
    EXPECT_EQ(DonneIdentifiantApplicationPourPid(pid), U(kIdentifiantApplicationQuillane));
    const std::filesystem::path programme = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(DonneCheminExecutablePourPid(pid).Natif(), programme.string());
    EXPECT_EQ(DonneNomApplicationPourPid(pid), U(programme.filename().c_str()));
    // Composed for this process, an identifier carries the program's identifier.
    EXPECT_EQ(DonneApplicationIDDansIdentificateur(ComposeIdentificateurDocument(pid, U("t"), U("x"))),
              U(kIdentifiantApplicationQuillane));
}

TEST(Processus, UnAutreProcessusEstNommeParSonExecutable) {
    // posix_spawnp wants pointers to non-const characters, hence the casts. The delay is only an
    // upper bound: the test kills the child as soon as it has been queried.
    char* argv[] = {const_cast<char*>("sleep"), const_cast<char*>("30"), nullptr};
    pid_t pid = 0;
    // Errors come back as the return value and not through errno; 0 means that the child was
    // started.
    ASSERT_EQ(::posix_spawnp(&pid, "sleep", nullptr, nullptr, argv, environ), 0);
    EXPECT_EQ(DonneNomApplicationPourPid(pid), U("sleep"));
    EXPECT_EQ(DonneIdentifiantApplicationPourPid(pid), U("sleep"));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    // Gone: nothing is known of it.
    EXPECT_FALSE(ProcessusExiste(pid));
    // waitpid has reaped the child by now. Without it a zombie would still hold the number.
    EXPECT_TRUE(DonneNomApplicationPourPid(pid).EstVide());
    EXPECT_TRUE(DonneIdentifiantApplicationPourPid(pid).EstVide());
}

TEST(Processus, UnPidSansProcessusNeDonneRien) {
    // For kill, 0 and −1 select groups of processes and not a single one, so they must be turned
    // down as process numbers. The last value lies above the highest number Linux gives out.
    for (int pid : {0, -1, 0x7ffffffe}) {
        EXPECT_FALSE(ProcessusExiste(pid)) << pid;
        EXPECT_TRUE(DonneIdentifiantApplicationPourPid(pid).EstVide()) << pid;
        EXPECT_TRUE(DonneNomApplicationPourPid(pid).EstVide()) << pid;
        EXPECT_TRUE(DonneVersionApplicationPourPid(pid).EstVide()) << pid;
        EXPECT_FALSE(ActiveApplicationPourPid(pid)) << pid;
        // An identifier can still be composed for such a number; its application field is just
        // empty.
        EXPECT_TRUE(DonneApplicationIDDansIdentificateur(ComposeIdentificateurDocument(pid, U(""), U("x")))
                        .EstVide());
    }
    EXPECT_FALSE(ActiveApplicationPourIdentifiant(U("aucun.programme.de.ce.nom")));
}

TEST(Processus, LActivationDeCeProgrammePasseParLeCrochetInstalle) {
    int activations = 0;
    // With no hook installed, activation reports false, even for the running program.
    EXPECT_FALSE(ActiveApplicationPourPid(static_cast<int>(::getpid())));
    // The hook holds a reference to a local variable, so it has to be removed before the test
    // returns. The two calls below, one by number and one by identifier, make the count of 2.
    MetsActivationApplication([&] { ++activations; });
    EXPECT_TRUE(ActiveApplicationPourPid(static_cast<int>(::getpid())));
    EXPECT_TRUE(ActiveApplicationPourIdentifiant(U(kIdentifiantApplicationQuillane)));
    MetsActivationApplication(nullptr);
    EXPECT_EQ(activations, 2);
}

TEST(Processus, SansAffichageLApplicationActiveEstInconnue) {
    const char* affichage = std::getenv("DISPLAY");
    // The value is copied because the pointer from getenv may become invalid when the environment
    // changes.
    const std::string ancien = affichage ? affichage : "";
    ::unsetenv("DISPLAY");
    // 0 means that no active application is known. The check is an EXPECT, so the variable is
    // restored even when it fails.
    EXPECT_EQ(DonneApplicationActive(), 0);
    if (affichage)
        ::setenv("DISPLAY", ancien.c_str(), 1);
}

TEST(Chemins, LeCheminDUneURLDeFichier) {
    struct Cas {
        const char* url;
        const char* chemin;
    };
    // Percent escapes are decoded as UTF-8 bytes, so %C3%A9 gives é, and the query and fragment
    // are cut off. A host other than localhost, another scheme, a zero byte, a broken escape or a
    // bare path gives an empty string.
    const Cas cas[] = {
        {"file:///tmp/a%20b/%C3%A9t%C3%A9.txt", "/tmp/a b/été.txt"},
        {"FILE://localhost/etc/hosts", "/etc/hosts"},
        {"file:///dossier/fichier?x=1#y", "/dossier/fichier"},
        {"file://autre/etc/hosts", ""},
        {"http://exemple.fr/a", ""},
        {"file:///a%00b", ""},
        {"file:///a%zz", ""},
        {"file:///a%4", ""},
        {"/tmp/simple", ""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(DonneCheminDepuisURL(U(c.url)), U(c.chemin)) << c.url;
}

TEST(Chemins, LeDossierUtilisateurVientDeHome) {
    const char* home = std::getenv("HOME");
    const std::string ancien = home ? home : "";
    ::setenv("HOME", "/maison/essai", 1);
    EXPECT_EQ(DonneDossierUtilisateur(), U("/maison/essai"));
    // A relative HOME is not trusted: the password database answers.
    ::setenv("HOME", "relatif", 1);
    EXPECT_TRUE(DonneDossierUtilisateur().CommencePar(U("/")));
    // A variable that was set gets its old value back, and one that was absent is removed again,
    // since an empty HOME is not the same as none.
    if (home)
        ::setenv("HOME", ancien.c_str(), 1);
    else
        ::unsetenv("HOME");
}

} // namespace
