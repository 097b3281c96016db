// Version numbers, desktop entries and application identities.

#include "application/fenetres/InfosApplication.h"
#include "fondrel/Exceptions.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

using sdd::exceptions::ErreurDeserialisation;

// Google Test finds this function through the namespace of its argument, so it stays outside the
// unnamed namespace below. It prints the archive form, which shows all three numbers even when the
// revision is 0.
void PrintTo(const InfosNumeroVersion& v, std::ostream* flux) {
    *flux << v.DonneArchive();
}

namespace {

struct CasLecture {
    const char* texte;
    int majeur, mineur, revision;
};

TEST(InfosNumeroVersion, LitLesVersionsCommeLesProgrammesLesEcrivent) {
    // Reading is lenient: text without a number gives 0.0.0 and raises nothing, unlike
    // DepuisArchive. An empty middle part counts as 0 and keeps its place, so "1..3" is 1.0.3 and
    // not 1.3.
    const CasLecture cas[] = {
        {"v2.4.1 (build 7)", 2, 4,
         1}, // leading letter and trailing note trimmed, third part read to its digits
        {"10.9.5", 10, 9, 5},
        {"2.1b3", 2, 1, 0}, // a letter and a digit after the minor: no revision
        {"3", 3, 0, 0},
        {"1.2.3.4", 1, 2, 3}, // further parts ignored
        {"version", 0, 0, 0}, // no digit at all
        {"", 0, 0, 0},
        {"..7", 7, 0, 0}, // dots at the start are trimmed too
        {"1..3", 1, 0, 3},
        {"99999999999.1", 2147483647, 1, 0}, // saturates instead of overflowing
    };
    for (const CasLecture& c : cas) {
        const InfosNumeroVersion v = InfosNumeroVersion::DepuisChaine(UniChaine(c.texte));
        EXPECT_EQ(v, InfosNumeroVersion(c.majeur, c.mineur, c.revision)) << c.texte;
    }
}

TEST(InfosNumeroVersion, ChaineOmetLaRevisionNulle) {
    // Only a zero revision is left out; a zero minor number stays, giving "3.0" and not "3".
    EXPECT_EQ(InfosNumeroVersion(3, 0, 0).DonneChaine(), UniChaine("3.0"));
    EXPECT_EQ(InfosNumeroVersion(3, 0, 1).DonneChaine(), UniChaine("3.0.1"));
    EXPECT_EQ(InfosNumeroVersion(3, 0, 1).DonneDescription(), UniChaine("<InfosNumeroVersion : 3.0.1>"));
}

struct CasComparaison {
    std::array<int, 3> a, b;
    // The sign expected from a.Compare(b); every other expectation in the loop is derived from it.
    int compare; // −1, 0, 1
};

TEST(InfosNumeroVersion, ComparaisonsLexicographiques) {
    const CasComparaison cas[] = {
        {{1, 2, 3}, {1, 10, 0}, -1}, // numbers, not text
        {{2, 0, 0}, {2, 0, 0}, 0},   {{2, 0, 1}, {2, 0, 0}, 1}, {{9, 5, 0}, {10, 0, 0}, -1},
        {{1, 9, 9}, {2, 0, 0}, -1},  {{3, 1, 0}, {3, 0, 9}, 1}, {{-1, 0, 0}, {0, 0, 0}, -1},
    };
    // Each pair is also compared the other way round, where the sign must be reversed, and all the
    // comparison operators must agree with Compare. For 1.2.3 and 1.10.0 the minor numbers decide,
    // 2 < 10, although "10" sorts before "2" as text.
    for (const CasComparaison& c : cas) {
        const InfosNumeroVersion a(c.a[0], c.a[1], c.a[2]), b(c.b[0], c.b[1], c.b[2]);
        SCOPED_TRACE(a.DonneArchive() + " ? " + b.DonneArchive());
        EXPECT_EQ(a.Compare(b), c.compare);
        EXPECT_EQ(b.Compare(a), -c.compare);
        EXPECT_EQ(a.EstPlusPetit(b), c.compare < 0);
        EXPECT_EQ(a.EstPlusGrand(b), c.compare > 0);
        EXPECT_EQ(a.EstPlusPetitOuEgal(b), c.compare <= 0);
        EXPECT_EQ(a.EstPlusGrandOuEgal(b), c.compare >= 0);
        EXPECT_EQ(a == b, c.compare == 0);
    }
}

TEST(InfosNumeroVersion, ArchiveAllerRetourEtArchivesInvalides) {
    // A negative part is legal in an archive and must survive the round trip.
    const InfosNumeroVersion v(9, 5, -2);
    EXPECT_EQ(v.DonneArchive(), "9.5.-2");
    EXPECT_EQ(InfosNumeroVersion::DepuisArchive(v.DonneArchive()), v);
    // The archive form is exactly three decimal integers, with no space, no plus sign and no empty
    // part. 2147483648 is one more than an int can hold and is refused here, whereas DepuisChaine
    // would bring it down to the maximum.
    for (const char* mauvaise : {"", "1.2", "1.2.3.4", "1..3", "a.b.c", "1.2.3 ", " 1.2.3", "1.2.+3",
                                 "1.2.2147483648", "1.2.-", "1.2.99999999999"})
        EXPECT_THROW(InfosNumeroVersion::DepuisArchive(mauvaise), ErreurDeserialisation)
            << '"' << mauvaise << '"';
}

TEST(CodesQuatreCaracteres, DansLesDeuxSens) {
    // The first character takes the highest byte: Q, U, I, L are 51, 55, 49, 4C in hexadecimal.
    EXPECT_EQ(DonneOSType(UniChaine("QUIL")), 0x5155494Cu);
    EXPECT_EQ(DonneChainePourOSType(0x5155494Cu), UniChaine("QUIL"));
    // A code holding a zero byte has no text form, so the result is empty.
    EXPECT_FALSE(DonneChainePourOSType(0x51550049u)); // a zero byte
    EXPECT_EQ(DonneOSType(UniChaine("QUI")), 0u);     // three characters
    EXPECT_EQ(DonneOSType(UniChaine("QU中L")), 0u);   // no Mac Roman form
    // A question mark typed as such is an ordinary character, 3F, and must not be confused with a
    // character that could not be converted.
    EXPECT_EQ(DonneOSType(UniChaine("ab?d")), 0x61623F64u);
}

// ---- Desktop entries

struct CasEntree {
    // Shown when the case fails, to tell which one it was.
    const char* nom;
    const char* texte;
    bool valide;
};

TEST(EntreeDesktop, LectureStricte) {
    // A valid entry opens with the [Desktop Entry] group and has both Type and Name there;
    // comments and blank lines may come before it. A key must be unique only within its group,
    // which is why the second case may repeat Name. In the last two cases, C3 is followed by a
    // byte that cannot continue it, and E2 82 lacks its third byte.
    const CasEntree cas[] = {
        {"minimale", "[Desktop Entry]\nType=Application\nName=Outil\n", true},
        {"commentaires et autres groupes",
         "# tête\n\n[Desktop Entry]\nType=Application\nName=Outil\n"
         "[Desktop Action neuf]\nName=Nouveau\n",
         true},
        {"blancs autour du signe égal", "[Desktop Entry]\nType = Application\nName= Outil\n", true},
        {"valeur avant tout groupe", "Name=Outil\n[Desktop Entry]\nType=Application\n", false},
        {"premier groupe étranger", "[Autre]\nA=b\n[Desktop Entry]\nType=Application\nName=O\n", false},
        {"sans groupe", "# rien\n", false},
        {"vide", "", false},
        {"sans Name", "[Desktop Entry]\nType=Application\n", false},
        {"sans Type", "[Desktop Entry]\nName=Outil\n", false},
        {"ligne sans égal", "[Desktop Entry]\nType=Application\nName=Outil\nExec\n", false},
        {"clé vide", "[Desktop Entry]\nType=Application\nName=Outil\n=x\n", false},
        {"clé avec espace", "[Desktop Entry]\nType=Application\nName=Outil\nMa Clef=x\n", false},
        {"locale non fermée", "[Desktop Entry]\nType=Application\nName[fr=Outil\n", false},
        {"clé répétée", "[Desktop Entry]\nType=Application\nName=A\nName=B\n", false},
        {"groupe répété", "[Desktop Entry]\nType=Application\nName=A\n[X]\n[X]\n", false},
        {"en-tête non fermé", "[Desktop Entry\nType=Application\nName=A\n", false},
        {"barre inverse finale", "[Desktop Entry]\nType=Application\nName=A\\\n", false},
        {"UTF-8 invalide", "[Desktop Entry]\nType=Application\nName=\xC3\x28\n", false},
        {"UTF-8 tronqué en fin", "[Desktop Entry]\nType=Application\nName=A\xE2\x82", false},
    };
    for (const CasEntree& c : cas) {
        if (c.valide)
            EXPECT_NO_THROW(EntreeDesktop::Lis(c.texte)) << c.nom;
        else
            EXPECT_THROW(EntreeDesktop::Lis(c.texte), ErreurDeserialisation) << c.nom;
    }
}

TEST(EntreeDesktop, NomsLocalisesEchappementsEtProgramme) {
    const EntreeDesktop entree = EntreeDesktop::Lis(
        "[Desktop Entry]\nType=Application\nName=Writer\nName[fr]=Rédacteur\nName[fr_CA]=Rédacteur QC\n"
        "Comment=deux\\slignes\\nici \\\\ \\q\nExec=\"/opt/mon outil/bin/ecrire\" %U\n");
    EXPECT_EQ(entree.DonneNom(), UniChaine("Writer"));
    EXPECT_EQ(entree.DonneNom("fr"), UniChaine("Rédacteur"));
    EXPECT_EQ(entree.DonneNom("fr", "CA"), UniChaine("Rédacteur QC"));
    // The search goes from language and country to language alone, then to the plain key: fr_BE is
    // absent, so Name[fr] answers, and "de" falls back to "Writer".
    EXPECT_EQ(entree.DonneNom("fr", "BE"), UniChaine("Rédacteur"));
    EXPECT_EQ(entree.DonneNom("de"), UniChaine("Writer"));
    EXPECT_EQ(*entree.DonneValeur("Comment"), UniChaine("deux lignes\nici \\ \\q"));
    // The quotes are removed and the space inside them is kept as part of the path; the %U
    // argument is left out.
    EXPECT_EQ(entree.DonneProgramme(), "/opt/mon outil/bin/ecrire");
    EXPECT_FALSE(entree.DonneValeur("Icon"));
}

// ---- Applications

class InfosApplicationFichiers : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's own name is part of the directory's, so two tests of this fixture do not
        // share their files.
        monDossier =
            std::filesystem::temp_directory_path() /
            ("quillane-infosapp-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(monDossier);
    }
    void TearDown() override { std::filesystem::remove_all(monDossier); }

    // Written in binary mode so that the bytes stay as given. Directories within `nom` must
    // already exist, and the file is closed at the end of the statement, before the path is
    // returned.
    UniChemin Ecris(const std::string& nom, const std::string& texte) {
        const std::filesystem::path chemin = monDossier / nom;
        std::ofstream(chemin, std::ios::binary) << texte;
        return UniChemin::DepuisNatif(chemin.string());
    }

    std::filesystem::path monDossier;
};

TEST_F(InfosApplicationFichiers, IdentiteDepuisUneEntree) {
    const UniChemin chemin =
        Ecris("org.exemple.Redacteur.desktop",
              "[Desktop Entry]\nType=Application\nName=Rédacteur 4.2\nIcon=redacteur\n"
              "X-AppImage-Version=4.2\nX-Version-Longue=4.2.7\nExec=/nulle/part/redacteur\n");
    InfosApplication infos = InfosApplication::DepuisEmplacement(chemin);
    // The identifier is the file name without its .desktop ending, not a value read from inside
    // the entry.
    EXPECT_EQ(infos.DonneIdentificateur(), UniChaine("org.exemple.Redacteur"));
    EXPECT_FALSE(infos.DonneCreateurHFS());
    EXPECT_EQ(infos.DonneNomIcone(), UniChaine("redacteur"));
    // The version is worked out only when first asked for, so the flag is still false here.
    EXPECT_FALSE(infos.EstVersionCalculee());
    // The order of these calls matters: the name keeps its "4.2" until DonneVersion has run, and
    // asking for the version first would already give the short name.
    EXPECT_EQ(infos.DonneNom(), UniChaine("Rédacteur 4.2"));
    ASSERT_TRUE(infos.DonneVersion());
    EXPECT_EQ(*infos.DonneVersion(), InfosNumeroVersion(4, 2));
    // The version written at the end of the name is cut once known.
    EXPECT_EQ(infos.DonneNom(), UniChaine("Rédacteur"));
    EXPECT_EQ(infos.DonneNomAvecVersion(), UniChaine("Rédacteur 4.2"));

    // A key read first; a version already computed stays.
    infos.MetsClefPourVersion(UniChaine("X-Version-Longue"));
    // Changing the key does not recompute anything: the version found earlier is kept, so `infos`
    // still answers 4.2.
    EXPECT_EQ(*infos.DonneVersion(), InfosNumeroVersion(4, 2));
    InfosApplication autre = InfosApplication::DepuisEmplacement(chemin);
    autre.MetsClefPourVersion(UniChaine("X-Version-Longue"));
    // This new object was given the key before its first DonneVersion, so X-Version-Longue is read
    // ahead of X-AppImage-Version.
    EXPECT_EQ(*autre.DonneVersion(), InfosNumeroVersion(4, 2, 7));
    EXPECT_EQ(infos.CompareVersion(autre), -1);
    // Equality looks at the location alone: the two objects are equal although their versions, 4.2
    // and 4.2.7, are not.
    EXPECT_EQ(infos, autre); // same location
}

TEST_F(InfosApplicationFichiers, UnNumeroDeConstructionNeSertPasDeVersion) {
    // Mozilla programs write a build number; without a package to ask, no better version exists.
    const UniChemin chemin =
        Ecris("org.mozilla.exemple.desktop", "[Desktop Entry]\nType=Application\nName=Nav\n"
                                             "X-AppImage-Version=20260101\n");
    InfosApplication infos = InfosApplication::DepuisEmplacement(chemin);
    ASSERT_TRUE(infos.DonneVersion());
    // The number is below 2147483647, so it fits whole in the major part without being cut down.
    EXPECT_EQ(infos.DonneVersion()->DonneMajeur(), 20260101);
}

TEST_F(InfosApplicationFichiers, EntreeIllisibleOuSansVersion) {
    // An entry that cannot be parsed raises nothing here: the name falls back to the file name
    // without its ending, and the identifier stays empty.
    InfosApplication illisible =
        InfosApplication::DepuisEmplacement(Ecris("Cassé.desktop", "pas une entrée"));
    EXPECT_EQ(illisible.DonneNom(), UniChaine("Cassé"));
    EXPECT_FALSE(illisible.DonneIdentificateur());
    EXPECT_FALSE(illisible.DonneVersion());
    // The flag says that the search was made, not that it succeeded, so "no version" can be told
    // from "not looked for yet".
    EXPECT_TRUE(illisible.EstVersionCalculee());
    EXPECT_FALSE(illisible.DonneVersionCourte());

    // A file that does not exist is treated like an unreadable one.
    InfosApplication absente = InfosApplication::DepuisEmplacement(UniChemin("/nulle/part/x.desktop"));
    EXPECT_EQ(absente.DonneNom(), UniChaine("x"));
    EXPECT_FALSE(absente.DonneVersion());
}

TEST_F(InfosApplicationFichiers, ArchiveGardeTout) {
    // The file holds two backslashes, which the entry's escaping reduces to one. The archive has
    // to escape that one again for the name to come back as Nom\à.
    const UniChemin chemin = Ecris("a.b.desktop", "[Desktop Entry]\nType=Application\nName=Nom\\\\à\n"
                                                  "Icon=x\nX-Cle=1.5\n");
    InfosApplication infos = InfosApplication::DepuisEmplacement(chemin);
    infos.MetsClefPourVersion(UniChaine("X-Cle"));
    // Called for its effect: the version has to be computed before archiving, or the archive would
    // carry no version and a flag of 0.
    infos.DonneVersion();
    InfosApplication relue = InfosApplication::DepuisArchive(infos.DonneArchive());
    EXPECT_EQ(relue.DonneEmplacement(), infos.DonneEmplacement());
    EXPECT_EQ(relue.DonneNom(), UniChaine("Nom\\à"));
    EXPECT_EQ(relue.DonneIdentificateur(), UniChaine("a.b"));
    EXPECT_EQ(relue.DonneClefPourVersion(), UniChaine("X-Cle"));
    EXPECT_TRUE(relue.EstVersionCalculee());
    EXPECT_EQ(relue.DonneVersion(), InfosNumeroVersion(1, 5));
    EXPECT_FALSE(relue.DonneCreateurHFS());
    EXPECT_TRUE(relue.DonneNomIcone().EstVide()); // the icon is not archived
    // Archiving the copy gives the same text again, so repeated saving and reading does not alter
    // the data.
    EXPECT_EQ(relue.DonneArchive(), infos.DonneArchive());
}

TEST(InfosApplication, ArchivesInvalides) {
    // The flag must be 0 or 1, and a version may be present only when it is 1. The last line needs
    // its line break too, so an archive cut off in the middle of it is not taken for a complete
    // one.
    const char* cas[] = {
        "",                                                             // nothing
        "nom=A\nversionEstCalculee=0\n",                                // no location
        "emplacement=/a\nnom=A\n",                                      // no flag
        "emplacement=/a\nnom=A\nversionEstCalculee=2\n",                // bad flag
        "emplacement=/a\nnom=A\nversionEstCalculee=0",                  // last line unterminated
        "emplacement=/a\nnom=A\nnom=B\nversionEstCalculee=0\n",         // repeated key
        "nom=A\nemplacement=/a\nversionEstCalculee=0\n",                // out of order
        "emplacement=/a\nnom=A\ncouleur=x\nversionEstCalculee=0\n",     // unknown key
        "emplacement=/a\nversion=1.2\nnom=A\nversionEstCalculee=1\n",   // malformed version
        "emplacement=/a\nversion=1.2.3\nnom=A\nversionEstCalculee=0\n", // version without the flag
        "emplacement=/a\nnom=A\\x\nversionEstCalculee=0\n",             // unknown escape
        "emplacement=/a\nnom=A\\\nversionEstCalculee=0\n",              // lone backslash
        "emplacement=/a\nnom\nversionEstCalculee=0\n",                  // no "="
        "emplacement=/a\nnom=\xFF\nversionEstCalculee=0\n",             // not UTF-8
    };
    for (const char* archive : cas)
        EXPECT_THROW(InfosApplication::DepuisArchive(archive), ErreurDeserialisation) << archive;
}

} // namespace

namespace {

// Replaces an environment variable for the life of the object.
class VariableTemporaire {
public:
    // The old value is copied into a string because the pointer returned by getenv may stop being
    // valid once setenv has run.
    VariableTemporaire(const char* nom, const std::string& valeur) : monNom(nom) {
        if (const char* ancienne = std::getenv(nom))
            monAncienne = ancienne;
        setenv(nom, valeur.c_str(), 1);
    }
    // A variable that did not exist is removed instead of being set to an empty text, since
    // programs can tell the two apart.
    ~VariableTemporaire() {
        if (monAncienne)
            setenv(monNom, monAncienne->c_str(), 1);
        else
            unsetenv(monNom);
    }

private:
    // Kept as a pointer and not copied, so the name must outlive the object; the string literals
    // used here do.
    const char* monNom;
    // Empty when the variable was not set at all.
    std::optional<std::string> monAncienne;
};

TEST_F(InfosApplicationFichiers, EntreesTrouveesDansLesDossiersXDG) {
    // The directories are made first because Ecris does not create them.
    std::filesystem::create_directories(monDossier / "maison/applications/kde");
    std::filesystem::create_directories(monDossier / "systeme/applications");
    Ecris("maison/applications/org.a.B.desktop", "[Desktop Entry]\nType=Application\nName=Perso\n");
    Ecris("systeme/applications/org.a.B.desktop", "[Desktop Entry]\nType=Application\nName=Système\n");
    Ecris("systeme/applications/org.c.D.desktop", "[Desktop Entry]\nType=Application\nName=D\n");
    Ecris("maison/applications/kde/outil.desktop", "[Desktop Entry]\nType=Application\nName=Outil\n");
    const VariableTemporaire maison("XDG_DATA_HOME", (monDossier / "maison").string());
    // The second entry is a relative path and must be skipped, so only two directories are
    // expected below. Both variables get their old values back when these objects go out of scope.
    const VariableTemporaire systeme("XDG_DATA_DIRS", (monDossier / "systeme").string() + ":relatif/ignore");

    ASSERT_EQ(DonneDossiersApplications().size(), 2u);
    const auto b = TrouveEntreeDesktop(UniChaine("org.a.B"));
    ASSERT_TRUE(b);
    EXPECT_EQ(InfosApplication::DepuisEmplacement(*b).DonneNom(), UniChaine("Perso")); // the user's first
    ASSERT_TRUE(TrouveEntreeDesktop(UniChaine("org.c.D")));
    // A file in a subdirectory is named by joining the path with hyphens: kde/outil.desktop is
    // found as "kde-outil", and reading it back from its location gives the same identifier.
    const auto outil = TrouveEntreeDesktop(UniChaine("kde-outil"));
    ASSERT_TRUE(outil);
    EXPECT_EQ(InfosApplication::DepuisEmplacement(*outil).DonneIdentificateur(), UniChaine("kde-outil"));
    // An unknown or empty name, one with path steps, one starting with a dot and a bare "kde-"
    // prefix all give an empty result.
    for (const char* absent : {"org.x.Y", "", "../systeme/applications/org.c.D", ".cache", "kde-"})
        EXPECT_FALSE(TrouveEntreeDesktop(UniChaine(absent))) << absent;
}

} // namespace
