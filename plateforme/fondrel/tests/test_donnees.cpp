// Data layer: memory blocks, output streams, files read line by line, Base64, atomic writing.

#include "fondrel/Base64.h"
#include "fondrel/EcritureAtomique.h"
#include "fondrel/Exceptions.h"
#include "fondrel/Fichier.h"
#include "fondrel/FluxSortie.h"
#include "fondrel/TamponMemoire.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

using sdd::exceptions::EchecAllocation;
using sdd::exceptions::ErreurDeserialisation;
using sdd::exceptions::ErreurFichier;
using sdd::exceptions::IndexHorsBorne;

namespace {

// A fresh temporary folder per test.
class DonneesSurDisque : public ::testing::Test {
protected:
    // mkdtemp replaces the six X's in place, which is why the template is a writable string and is
    // stored only afterwards. A fatal failure here keeps the test body from running.
    void SetUp() override {
        std::string modele = (std::filesystem::temp_directory_path() / "fondrel-donnees-XXXXXX").string();
        ASSERT_NE(::mkdtemp(modele.data()), nullptr) << std::strerror(errno);
        monDossier = modele;
    }
    void TearDown() override { std::filesystem::remove_all(monDossier); }

    std::string Chemin(const std::string& nom) const { return monDossier + "/" + nom; }
    UniChemin UChemin(const std::string& nom) const { return UniChemin::DepuisNatif(Chemin(nom)); }

    // The name may hold a subfolder, as in "cible/garde", but that folder must exist already. The
    // ASSERT ends this helper only: the calling test goes on after a failure.
    void Ecris(const std::string& nom, const std::string& octets) const {
        std::ofstream flux(Chemin(nom), std::ios::binary);
        flux << octets;
        ASSERT_TRUE(flux.good());
    }
    // A file that cannot be opened reads as an empty string, so an empty result alone does not
    // prove that the file exists. Tests that depend on it look at Entrees as well.
    std::string Contenu(const std::string& nom) const {
        std::ifstream flux(Chemin(nom), std::ios::binary);
        return {std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>()};
    }
    // Lists the direct children only, names starting with a dot included, which is how a forgotten
    // temporary shows up. The set makes comparisons independent of the order in which the system
    // lists the folder.
    std::set<std::string> Entrees() const {
        std::set<std::string> noms;
        for (const auto& e : std::filesystem::directory_iterator(monDossier))
            noms.insert(e.path().filename().string());
        return noms;
    }
    // The mask drops the file type and keeps the permission bits with setuid, setgid and sticky.
    // stat follows links, so for a link this is the mode of its target.
    mode_t Mode(const std::string& nom) const {
        struct stat etat {};
        ::stat(Chemin(nom).c_str(), &etat);
        return etat.st_mode & 07777;
    }

    std::string monDossier;
};

// Gives the explanation as UTF-8 bytes, so that tests can search it for fragments written as plain
// literals.
std::string Explication(const sdd::exceptions::Exception& e) {
    return e.DonneExplication().EnUTF8();
}

// ---- Base64 --------------------------------------------------------------------------------------

TEST(Base64, VecteursDeLaRFC4648) {
    // Lengths 0 to 6 go through the three possible endings twice: one byte left over gives "==",
    // two give "=", none gives no padding.
    const struct {
        const char* clair;
        const char* code;
    } cas[] = {{"", ""},
               {"f", "Zg=="},
               {"fo", "Zm8="},
               {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="},
               {"fooba", "Zm9vYmE="},
               {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cas) {
        EXPECT_EQ(sdd::Base64::Encode(std::string(c.clair)), c.code) << c.clair;
        EXPECT_EQ(sdd::Base64::Decode(c.code), c.clair) << c.code;
    }
}

TEST(Base64, TousLesOctetsFontLAllerRetour) {
    std::string octets;
    for (int i = 0; i < 256; ++i)
        octets += static_cast<char>(i);
    // The three lengths leave 2, 0 and 1 bytes after the groups of three, so each form of padding
    // is met with high byte values and embedded zeros.
    for (std::size_t n : {std::size_t{254}, std::size_t{255}, std::size_t{256}}) {
        const std::string code = sdd::Base64::Encode(octets.data(), n);
        // Each started group of three bytes gives four characters: 254 and 255 bytes both make 85
        // groups, hence 340 characters, and 256 bytes make 86 groups, hence 344.
        EXPECT_EQ(code.size(), (n + 2) / 3 * 4);
        EXPECT_EQ(sdd::Base64::Decode(code), octets.substr(0, n));
    }
}

TEST(Base64, DecodeIgnoreLesBlancs) {
    EXPECT_EQ(sdd::Base64::Decode(" Zm9v\r\nYmFy\n"), "foobar");
    // The line break falls between the two padding signs: blanks must be skipped inside the
    // padding too, not just between groups.
    EXPECT_EQ(sdd::Base64::Decode("Zm9v\tYg=\n="), "foob");
    EXPECT_EQ(sdd::Base64::Decode(" \n "), "");
}

// Positions count from zero. Padding may only fill the third or fourth place of a group, and
// nothing may follow it: "Z===" fails at 1 because its second place is padding, and "Zm9v=" at 4
// because a new group cannot open with it. An incomplete group is reported by the number of
// characters received.
TEST(Base64, DecodeRefuseLesEntreesInvalidesEnDisantPourquoi) {
    const struct {
        const char* code;
        const char* attendu; // part of the explanation
    } cas[] = {
        {"Zm9v!mFy", "« ! » à la position 4"},
        {"Zm9v\x80mFy", "0x80 à la position 4"},
        {"Zm9-", "« - » à la position 3"}, // URL-safe alphabet is not accepted
        {"Zm9", "longueur de 3 caractères"},
        {"Zg=", "longueur de 3 caractères"},
        {"Zg", "longueur de 2 caractères"},
        {"Z===", "bourrage « = » mal placé à la position 1"},
        {"=Zg=", "bourrage « = » mal placé à la position 0"},
        {"Zm9v=", "bourrage « = » mal placé à la position 4"},
        {"Zg=a", "données après le bourrage « = » de la position 2"},
        {"Zg==Zm9v", "données après le bourrage « = » de la position 2"},
    };
    for (const auto& c : cas) {
        // EXPECT_THROW would hide the exception object, and the explanation is what matters here.
        // Another exception type is not caught and fails the test.
        try {
            sdd::Base64::Decode(c.code);
            ADD_FAILURE() << "accepté : " << c.code;
        } catch (const ErreurDeserialisation& e) {
            EXPECT_NE(Explication(e).find(c.attendu), std::string::npos) << Explication(e);
        }
    }
}

// ---- TamponMemoire -------------------------------------------------------------------------------

TEST(TamponMemoire, LitDansLOrdreEtPlaceLaPosition) {
    // Reads share one position: two bytes, then one, leave it at 3 with 3 remaining, and the view
    // of 3 takes it to 6, the end. Moving the position back allows the same bytes to be read
    // again.
    auto tampon = sdd::TamponMemoire::DepuisOctets("abcdef");
    char deux[2];
    tampon.Lis(deux, 2);
    EXPECT_EQ(std::string(deux, 2), "ab");
    EXPECT_EQ(tampon.LisOctet(), 'c');
    EXPECT_EQ(tampon.Position(), 3u);
    EXPECT_EQ(tampon.Restant(), 3u);
    EXPECT_EQ(tampon.LisVue(3), "def");
    EXPECT_TRUE(tampon.EstALaFin());
    tampon.MetsPosition(1);
    EXPECT_EQ(tampon.LisOctet(), 'b');
    tampon.MetsPosition(6); // the end itself is a valid position
    EXPECT_TRUE(tampon.EstALaFin());
}

TEST(TamponMemoire, LireAuDelaDeLaFinEchoueSansRienLireNiAvancer) {
    // An exact-size block: an over-read would show under the address sanitizer.
    auto tampon = sdd::TamponMemoire::DepuisOctets("xyz");
    // From position 1 of a 3-byte block only 2 bytes remain, so asking for 3 must fail as a whole.
    // The '#' filling reveals even a partial copy into the destination.
    tampon.MetsPosition(1);
    char destination[8];
    std::memset(destination, '#', sizeof destination);
    try {
        tampon.Lis(destination, 3);
        FAIL() << "lecture au-delà de la fin acceptée";
    } catch (const ErreurDeserialisation& e) {
        EXPECT_NE(Explication(e).find("il n'en reste que 2"), std::string::npos) << Explication(e);
    }
    EXPECT_EQ(std::string(destination, sizeof destination), std::string(8, '#'));
    EXPECT_EQ(tampon.Position(), 1u);
    // Adding this count to position 1 would wrap around to 0 and look acceptable, so the check has
    // to compare the count with what remains.
    EXPECT_THROW(tampon.LisVue(SIZE_MAX), ErreurDeserialisation);
    EXPECT_THROW(tampon.MetsPosition(4), ErreurDeserialisation);
    tampon.MetsPosition(3);
    EXPECT_THROW(tampon.LisOctet(), ErreurDeserialisation);
    // Access by index leaves the reading position aside and reports its error with another type
    // than the sequential reads do.
    EXPECT_THROW(tampon.DonneOctet(3), IndexHorsBorne);

    sdd::TamponMemoire vide;
    EXPECT_THROW(vide.LisOctet(), ErreurDeserialisation);
    // Reading nothing is allowed even at the end of an empty buffer, and the null destination must
    // then not matter.
    EXPECT_NO_THROW(vide.Lis(nullptr, 0));
}

TEST(TamponMemoire, SeConstruitParAjoutsEtRefuseUneTailleQuiDeborde) {
    sdd::TamponMemoire tampon;
    std::string attendu;
    // Many small appends force the block to grow repeatedly. The string built in parallel shows
    // any byte lost or moved on the way.
    for (int i = 0; i < 1000; ++i) {
        const std::string morceau = std::to_string(i) + ";";
        tampon.AjouteFin(morceau);
        attendu += morceau;
    }
    tampon.AjouteFin(tampon.Donnees(), 4); // from its own bytes, through a reallocation
    attendu += attendu.substr(0, 4);
    EXPECT_EQ(tampon.Vue(), attendu);
    EXPECT_EQ(tampon.Position(), 0u);
    // The buffer holds 3894 bytes by now, so the new size would wrap to 3893. The overflow must be
    // caught before anything is copied, since the source really has a single character, and the
    // old content must survive.
    EXPECT_THROW(tampon.AjouteFin("x", SIZE_MAX), EchecAllocation);
    EXPECT_EQ(tampon.Vue(), attendu);

    // MetsDonnees replaces the content instead of adding to it, and the capacity comes down to the
    // exact new size even after the large block used above.
    tampon.MetsDonnees("abc", 3);
    EXPECT_EQ(tampon.Taille(), 3u);
    EXPECT_EQ(tampon.Capacite(), 3u);
    EXPECT_EQ(tampon.Vue(), "abc");
}

TEST_F(DonneesSurDisque, TamponMemoireLitUnFichierEntier) {
    // Multiplying by 7 runs through all 256 byte values before repeating, so zeros, line ends and
    // high bytes are all present, and a chunk lost or shifted by less than 256 bytes changes the
    // comparison.
    std::string octets(100000, '\0');
    for (std::size_t i = 0; i < octets.size(); ++i)
        octets[i] = static_cast<char>(i * 7);
    Ecris("donnees.bin", octets);
    sdd::TamponMemoire tampon(UChemin("donnees.bin"));
    EXPECT_EQ(tampon.Vue(), octets);
    EXPECT_EQ(tampon.Position(), 0u);

    Ecris("vide", "");
    EXPECT_TRUE(sdd::TamponMemoire(UChemin("vide")).EstVide());
    // Reported as 0 bytes long, yet not empty.
    EXPECT_NE(sdd::TamponMemoire(UniChemin("/proc/self/status")).Vue().find("Name:"), std::string::npos);
    // A missing file and a folder both raise the file error; neither may pass for an empty buffer,
    // which is the correct result for the empty file above.
    EXPECT_THROW(sdd::TamponMemoire(UChemin("absent")), ErreurFichier);
    EXPECT_THROW(sdd::TamponMemoire(UniChemin::DepuisNatif(monDossier)), ErreurFichier);
}

// ---- FluxSortie ----------------------------------------------------------------------------------

TEST(FluxSortie, EcritEnMemoire) {
    sdd::FluxSortie flux;
    flux.Ecris("ab", 2);
    flux.EcrisOctet(0);
    flux.EcrisOctet(0xFF);
    EXPECT_EQ(flux.Taille(), 4u);
    // The length is given because the literal holds a zero byte, where a string built from the
    // pointer alone would stop.
    EXPECT_EQ(flux.DonneOctets(), std::string("ab\0\xFF", 4));
    EXPECT_EQ(flux.DonneTampon().Taille(), 4u);
    flux.Ferme();
    EXPECT_THROW(flux.EcrisOctet(1), ErreurFichier);
}

// Bytes written to the stream stay out of the target until it is closed: the old content is still
// read after Ecris. A scope left normally without Ferme also puts the new content in place,
// through the destructor.
TEST_F(DonneesSurDisque, FluxSurFichierRemplaceLeFichierALaFermeture) {
    Ecris("etat", "ancien");
    {
        sdd::FluxSortie flux(UChemin("etat"));
        flux.Ecris(std::string_view("nouveau"));
        EXPECT_EQ(Contenu("etat"), "ancien");
        flux.Ferme();
        EXPECT_EQ(Contenu("etat"), "nouveau");
    }
    {
        sdd::FluxSortie flux(UChemin("etat"));
        flux.Ecris(std::string_view("par le destructeur"));
    }
    EXPECT_EQ(Contenu("etat"), "par le destructeur");
    EXPECT_EQ(Entrees(), std::set<std::string>{"etat"});
}

// The destructor must tell a normal end of scope, which commits, from one caused by an exception,
// which must not: otherwise a half-written state would replace a good one. Abandonne gives the
// same result without an exception.
TEST_F(DonneesSurDisque, FluxInterrompuParUneExceptionGardeLAncienFichier) {
    Ecris("etat", "ancien");
    try {
        sdd::FluxSortie flux(UChemin("etat"));
        flux.Ecris(std::string_view("moit"));
        throw std::runtime_error("sérialisation interrompue");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Contenu("etat"), "ancien");

    {
        sdd::FluxSortie flux(UChemin("etat"));
        flux.Ecris(std::string_view("abandonné"));
        flux.Abandonne();
    }
    EXPECT_EQ(Contenu("etat"), "ancien");
    EXPECT_EQ(Entrees(), std::set<std::string>{"etat"});
}

// With the parent folder missing, neither the constructor nor the write throws, and the error
// comes out of Ferme. Callers who need to know that their bytes arrived have to call it
// themselves.
TEST_F(DonneesSurDisque, FluxQuiNePeutEcrireLeSignaleALaFermeture) {
    sdd::FluxSortie flux(UChemin("absent/etat"));
    flux.EcrisOctet('x');
    EXPECT_THROW(flux.Ferme(), ErreurFichier);
}

// ---- EcritFichierAtomique ------------------------------------------------------------------------

TEST_F(DonneesSurDisque, EcritureAtomiqueCreeOuRemplaceEnGardantLesDroits) {
    sdd::EcritFichierAtomique(UChemin("neuf"), "contenu");
    EXPECT_EQ(Contenu("neuf"), "contenu");
    // A file created by the call gets 0644, while one that is replaced keeps the mode it had, as
    // the 0600 case below shows. Losing that would open a private file to other users.
    EXPECT_EQ(Mode("neuf"), 0644u);

    Ecris("prive", "ancien");
    ASSERT_EQ(::chmod(Chemin("prive").c_str(), 0600), 0);
    // Nine bytes: seven letters, a zero and an exclamation mark. The content goes by its length,
    // not up to the first zero.
    sdd::EcritFichierAtomique(UChemin("prive"), std::string("nouveau\0!", 9));
    EXPECT_EQ(Contenu("prive"), std::string("nouveau\0!", 9));
    EXPECT_EQ(Mode("prive"), 0600u);

    // Writing nothing is a valid replacement: the file must end up empty and still be listed.
    sdd::EcritFichierAtomique(UChemin("neuf"), "");
    EXPECT_EQ(Contenu("neuf"), "");
    EXPECT_EQ(Entrees(), (std::set<std::string>{"neuf", "prive"}));
}

TEST_F(DonneesSurDisque, EcritureAtomiqueSuitUnLienSymbolique) {
    Ecris("vrai", "ancien");
    // The link text is relative, so it is resolved from the folder that holds the link. The new
    // content must reach the file behind it: renaming over the link itself would turn it into a
    // separate file and leave "vrai" out of date.
    ASSERT_EQ(::symlink("vrai", Chemin("lien").c_str()), 0);
    sdd::EcritFichierAtomique(UChemin("lien"), "nouveau");
    EXPECT_TRUE(std::filesystem::is_symlink(Chemin("lien")));
    EXPECT_EQ(Contenu("vrai"), "nouveau");
}

TEST_F(DonneesSurDisque, EcritureAtomiqueParFluxC) {
    // This form hands the caller a C stream to fill, and the replacement takes place after the
    // callback has returned.
    sdd::EcritFichierAtomique(UChemin("liste"), [](std::FILE* f) {
        for (int i = 0; i < 3; ++i)
            std::fprintf(f, "ligne %d\n", i);
    });
    EXPECT_EQ(Contenu("liste"), "ligne 0\nligne 1\nligne 2\n");
}

TEST_F(DonneesSurDisque, EcritureAtomiqueQuiEchoueLaisseLAncienEtatIntact) {
    // A folder is not replaced by a file.
    std::filesystem::create_directory(Chemin("cible"));
    Ecris("cible/garde", "intact");
    try {
        sdd::EcritFichierAtomique(UChemin("cible"), "nouveau");
        FAIL() << "le remplacement d'un dossier a réussi";
    } catch (const ErreurFichier& e) {
        // The error must name the path the caller gave and not that of the temporary, which would
        // mean nothing to the user. The system's code and its text are both kept.
        EXPECT_EQ(e.DonneChemin(), UniChaine::DepuisUTF8(Chemin("cible")));
        EXPECT_NE(e.DonneMessage().EnUTF8().find(sdd::TexteErreurSysteme(EISDIR)), std::string::npos)
            << e.what();
        EXPECT_EQ(e.DonneCode(), EISDIR);
    }
    EXPECT_EQ(Contenu("cible/garde"), "intact");
    EXPECT_EQ(Entrees(), std::set<std::string>{"cible"}); // no temporary left behind

    // A writer that throws: the old file stays and the exception comes through.
    Ecris("etat", "ancien");
    // The text already sent to the stream must not reach the target, and the caller's own
    // exception type must come through unchanged instead of being wrapped in a file error.
    EXPECT_THROW(sdd::EcritFichierAtomique(UChemin("etat"),
                                           [](std::FILE* f) {
                                               std::fputs("à moitié", f);
                                               throw std::runtime_error("écrivain interrompu");
                                           }),
                 std::runtime_error);
    EXPECT_EQ(Contenu("etat"), "ancien");
    EXPECT_EQ(Entrees(), (std::set<std::string>{"cible", "etat"}));

    // A folder that does not exist.
    try {
        sdd::EcritFichierAtomique(UChemin("absent/etat"), "x");
        FAIL() << "écriture dans un dossier absent acceptée";
    } catch (const ErreurFichier& e) {
        // The cause stays available as a code, while the full message adds the path concerned.
        EXPECT_EQ(e.DonneCode(), ENOENT);
        EXPECT_NE(e.MessageComplet().EnUTF8().find("absent/etat"), std::string::npos) << e.what();
    }
}

// What is not a file keeps its place: a pipe, a socket, a device node (made only where the test may,
// as root in a container: an unprivileged test cannot make one), each named directly or through a
// link, and a pipe that takes the name while the bytes are written. Nothing is left beside them.
TEST_F(DonneesSurDisque, EcritureAtomiqueNeRemplaceQueDesFichiers) {
    // The two flags change how the node is met: through a link, where the check must look at the
    // link's target, or created during the write, where a check made only at the start would miss
    // it.
    enum Sorte { Tube, Prise, Peripherique };
    struct Cas {
        const char* nom;
        Sorte sorte;
        bool parUnLien;
        bool pendantLEcriture;
    } const cas[] = {
        {"tube", Tube, false, false},       {"prise", Prise, false, false},
        {"peripherique", Peripherique, false, false}, {"lienVersTube", Tube, true, false},
        {"lienVersPeripherique", Peripherique, true, false}, {"tubeVenuPendant", Tube, false, true},
    };
    // Creates the node and tells whether it worked, leaving errno for the caller's message in the
    // pipe and device cases. For a socket, bind is what creates the name in the folder, and the
    // name stays after the descriptor is closed.
    const auto cree = [](Sorte sorte, const std::string& chemin) {
        switch (sorte) {
        case Tube:
            return ::mkfifo(chemin.c_str(), 0600) == 0;
        case Prise: {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un adresse{};
            adresse.sun_family = AF_UNIX;
            // The structure starts zeroed and the copy leaves out the last byte, so the path stays
            // terminated.
            std::strncpy(adresse.sun_path, chemin.c_str(), sizeof adresse.sun_path - 1);
            const bool lie = ::bind(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0;
            ::close(fd);
            return lie;
        }
        case Peripherique:
            return ::mknod(chemin.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
        }
        return false;
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string noeud = Chemin(std::string(c.nom) + ".noeud");
        // "noeud" is the node itself and "cible" the name handed to the writer; they differ only
        // when the case goes through a link.
        const std::string cible = c.parUnLien ? Chemin(c.nom) : noeud;
        if (!c.pendantLEcriture && !cree(c.sorte, noeud)) {
            // Only the device node may fail to be made, for lack of privilege. A pipe or a socket
            // that cannot be created is a real failure, not a case to skip.
            EXPECT_EQ(c.sorte, Peripherique) << std::strerror(errno);
            continue; // no device node without the right to make one
        }
        if (c.parUnLien) {
            ASSERT_EQ(::symlink(noeud.c_str(), cible.c_str()), 0);
        }
        // Taken once the node and its link exist, and with what earlier cases left in the folder,
        // so that any additional name afterwards comes from this write.
        const auto avant = Entrees();
        try {
            sdd::EcritFichierAtomique(UniChemin::DepuisNatif(cible), [&](std::FILE* f) {
                std::fputs("statistiques", f);
                if (c.pendantLEcriture) {
                    // The node takes the name after writing has begun, so the refusal must come
                    // from a check made between the callback and the replacement. A failed ASSERT
                    // leaves the callback only.
                    ASSERT_TRUE(cree(c.sorte, noeud));
                }
            });
            ADD_FAILURE() << "remplacé";
        } catch (const ErreurFichier& e) {
            EXPECT_NE(e.DonneMessage().EnUTF8().find("fichier ordinaire"), std::string::npos) << e.what();
        }
        struct stat etat {};
        // lstat looks at the name without following it: what counts is that the node itself is
        // still there and has not become an ordinary file.
        ASSERT_EQ(::lstat(noeud.c_str(), &etat), 0);
        EXPECT_FALSE(S_ISREG(etat.st_mode));
        // The one new name allowed is the node that the callback itself created.
        auto apres = avant;
        if (c.pendantLEcriture)
            apres.insert(std::string(c.nom) + ".noeud");
        EXPECT_EQ(Entrees(), apres) << "un temporaire est resté";
    }
}

TEST_F(DonneesSurDisque, EcritureAtomiquePrepareLeTemporaireAvantDeLeMettreEnPlace) {
    Ecris("note", "ancien");
    const std::string etiquette = "utf-16le;335544576";
    std::string vuPendantLaPreparation;
    // The callback gets the descriptor of the temporary, already separate from the target. An
    // attribute set there belongs to the file and not to its name, so it is still present once the
    // temporary has taken the target's name.
    sdd::EcritFichierAtomique(UChemin("note"), "nouveau", [&](int fd) {
        vuPendantLaPreparation = Contenu("note");
        ASSERT_EQ(::fsetxattr(fd, "user.essai", etiquette.data(), etiquette.size(), 0), 0)
            << std::strerror(errno);
    });
    EXPECT_EQ(vuPendantLaPreparation, "ancien"); // the target is replaced only once prepared
    EXPECT_EQ(Contenu("note"), "nouveau");
    char valeur[64] = {};
    const ssize_t n = ::getxattr(Chemin("note").c_str(), "user.essai", valeur, sizeof valeur);
    // getxattr gives -1 on failure; turning that into length 0 makes the comparison fail cleanly
    // instead of building a string of enormous size.
    EXPECT_EQ(std::string(valeur, n > 0 ? static_cast<std::size_t>(n) : 0), etiquette);

    // A preparation that fails abandons the write: the old file stays, no temporary is left.
    EXPECT_THROW(sdd::EcritFichierAtomique(UChemin("note"), "perdu",
                                           [](int) { throw std::runtime_error("attribut refusé"); }),
                 std::runtime_error);
    EXPECT_EQ(Contenu("note"), "nouveau");
    EXPECT_EQ(Entrees(), std::set<std::string>{"note"});
}

TEST_F(DonneesSurDisque, EcritureDossierAtomiqueRemplaceLeDossierEtSuitUnLien) {
    std::filesystem::create_directory(Chemin("vrai.rtfd"));
    Ecris("vrai.rtfd/TXT.rtf", "ancien");
    Ecris("vrai.rtfd/perime.png", "x");
    ASSERT_EQ(::chmod(Chemin("vrai.rtfd").c_str(), 0700), 0);
    ASSERT_EQ(::symlink("vrai.rtfd", Chemin("lien.rtfd").c_str()), 0);
    // The folder is replaced as a whole, not merged: "perime.png" is absent from the new list and
    // must vanish. The mode 0700 carries over from the old folder, and the link still leads to the
    // new one.
    sdd::EcritDossierAtomique(UChemin("lien.rtfd"), {{"TXT.rtf", "nouveau"}, {"image.png", "img"}});
    EXPECT_TRUE(std::filesystem::is_symlink(Chemin("lien.rtfd")));
    EXPECT_EQ(Contenu("vrai.rtfd/TXT.rtf"), "nouveau");
    EXPECT_EQ(Contenu("vrai.rtfd/image.png"), "img");
    EXPECT_FALSE(std::filesystem::exists(Chemin("vrai.rtfd/perime.png")));
    EXPECT_EQ(Mode("vrai.rtfd"), 0700u);
    EXPECT_EQ(Entrees(), (std::set<std::string>{"lien.rtfd", "vrai.rtfd"}));

    // An entry must be a plain name inside the folder: going up, an empty name, the folder itself
    // and a nested path are all refused. The valid entry placed first shows that a bad name stops
    // everything, since "perdu" must never reach TXT.rtf.
    for (const char* nom : {"../dehors", "", ".", "sous/dossier"}) {
        try {
            sdd::EcritDossierAtomique(UChemin("vrai.rtfd"), {{"TXT.rtf", "perdu"}, {nom, "x"}});
            ADD_FAILURE() << "nom accepté : " << nom;
        } catch (const ErreurFichier& e) {
            EXPECT_EQ(e.DonneCode(), EINVAL) << nom;
        }
    }
    EXPECT_EQ(Contenu("vrai.rtfd/TXT.rtf"), "nouveau");
    EXPECT_EQ(Entrees(), (std::set<std::string>{"lien.rtfd", "vrai.rtfd"}));
}

namespace {

// Gives an entry the age of a temporary left long ago.
void Vieillis(const std::string& chemin) {
    struct timespec temps[2];
    ::clock_gettime(CLOCK_REALTIME, &temps[0]);
    // Two minutes back, on both access and modification times. The NOFOLLOW flag below ages a link
    // itself, leaving the file it points to as it was.
    temps[0].tv_sec -= 120;
    temps[1] = temps[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, chemin.c_str(), temps, AT_SYMLINK_NOFOLLOW), 0) << chemin;
}

} // namespace

// Only what this writer leaves behind goes: never the user's files, never a temporary being written.
TEST_F(DonneesSurDisque, TemporairesAbandonnesRetiresSeulementSiCertainementLesNotres) {
    // A name qualifies when it is a dot, the target's name, the marker and exactly six letters or
    // digits: "Uv12W" is too short and "Uv12W_" ends with another sign. The entry must also be
    // old, and either a file or a folder without subfolders. A link stays, even with a matching
    // name.
    enum Sorte { Fichier, Dossier, DossierAvecSousDossier, Lien };
    const struct {
        const char* nom;
        Sorte sorte;
        bool vieux;
        bool retire;
    } cas[] = {
        {".doc.txt.quillane-Ab12Cd", Fichier, true, true},
        {".doc.txt.quillane-Mn78Op", Dossier, true, true},
        {".doc.txt.quillane-Ef34Gh", Fichier, false, false}, // being written, or just written
        {".doc.txt.quillane-Qr90St", DossierAvecSousDossier, true, false},
        {".doc.txt.quillane-Lk00Lk", Lien, true, false},
        {".doc.txt.quillane-Uv12W", Fichier, true, false},
        {".doc.txt.quillane-Uv12W_", Fichier, true, false},
        {".doc.txt.quillane-ancien-Xy34Za", Dossier, true, false},
        {".doc.txt.backup", Fichier, true, false}, // the user's own
        {".doc.txt.Ab12Cd", Fichier, true, false},
        {"doc.txt.quillane-Ab12Cd", Fichier, true, false},
        {".autre.txt.quillane-Ab12Cd", Fichier, true, false},
    };
    Ecris("doc.txt", "document");
    Ecris("ailleurs", "cible du lien");
    std::set<std::string> attendues{"doc.txt", "ailleurs"};
    for (const auto& c : cas) {
        const std::string chemin = Chemin(c.nom);
        switch (c.sorte) {
        case Fichier:
            Ecris(c.nom, "à moitié");
            break;
        case DossierAvecSousDossier:
            // The call makes the outer folder as well. The next case then finds it already there,
            // which create_directory accepts, and adds the same TXT.rtf.
            std::filesystem::create_directories(chemin + "/sous");
            [[fallthrough]];
        case Dossier:
            std::filesystem::create_directory(chemin);
            Ecris(std::string(c.nom) + "/TXT.rtf", "{\\rtf1 à moitié");
            break;
        case Lien:
            ASSERT_EQ(::symlink("ailleurs", chemin.c_str()), 0);
            break;
        }
        // Ageing comes last, because writing a file or adding an entry to a folder would bring its
        // modification time back to now.
        if (c.vieux)
            Vieillis(chemin);
        if (!c.retire)
            attendues.insert(c.nom);
    }
    // No target, no cleaning: an interrupted folder swap may have left the document only there.
    EXPECT_EQ(sdd::NettoieTemporairesAbandonnes(UChemin("absent.txt")), 0);
    // One old file and one old folder with a single level qualify. The exact count, together with
    // the remaining names, shows that nothing else was taken.
    EXPECT_EQ(sdd::NettoieTemporairesAbandonnes(UChemin("doc.txt")), 2);
    EXPECT_EQ(Entrees(), attendues);
    // Neither the link's target nor the inside of a refused folder may be touched: a refusal must
    // come before the first deletion, not halfway through.
    EXPECT_EQ(Contenu("ailleurs"), "cible du lien");
    EXPECT_EQ(Contenu(".doc.txt.quillane-Qr90St/TXT.rtf"), "{\\rtf1 à moitié");
}

// A writer killed in the middle leaves its temporary unlocked: it goes once old enough. A living
// writer's temporary, however old it looks, stays.
TEST_F(DonneesSurDisque, TemporaireDUnEcrivainTueRetireCeluiDUnEcrivainVivantGarde) {
    Ecris("doc.txt", "ancien");
    // Looks the names up again at each call, since their random ending cannot be known beforehand.
    const auto temporaires = [this] {
        std::vector<std::string> t;
        for (const auto& nom : Entrees())
            if (nom.starts_with(".doc.txt.quillane-"))
                t.push_back(nom);
        return t;
    };
    const pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        // Leaving by _exit from inside the callback runs no destructor and no cleanup, as a killed
        // process would, so the temporary stays while the system closes its descriptors. The flush
        // puts the half-written text in the file first. Status 1 would mean that the writer had
        // returned, which the parent checks.
        sdd::EcritFichierAtomique(UChemin("doc.txt"), [](std::FILE* f) {
            std::fputs("à moitié", f);
            std::fflush(f);
            ::_exit(0); // killed before the rename
        });
        ::_exit(1);
    }
    int statut = 0;
    ASSERT_EQ(::waitpid(enfant, &statut, 0), enfant);
    ASSERT_EQ(WEXITSTATUS(statut), 0);
    ASSERT_EQ(temporaires().size(), 1u);
    // Being unlocked is not enough: the same entry is refused while young and accepted after
    // ageing, which separates the two conditions.
    EXPECT_EQ(sdd::NettoieTemporairesAbandonnes(UChemin("doc.txt")), 0); // too young yet
    Vieillis(Chemin(temporaires()[0]));
    EXPECT_EQ(sdd::NettoieTemporairesAbandonnes(UChemin("doc.txt")), 1);
    EXPECT_TRUE(temporaires().empty());
    EXPECT_EQ(Contenu("doc.txt"), "ancien");

    // Starts at -1, which no cleaning returns here, so the 0 expected below also proves that the
    // callback ran.
    int retiresPendantLEcriture = -1;
    sdd::EcritFichierAtomique(UChemin("doc.txt"), [&](std::FILE* f) {
        std::fputs("nouveau", f);
        std::fflush(f);
        // Ageing follows the flush, which would otherwise renew the time. With age out of the way,
        // only the living writer's hold protects the temporary, and it must work even though the
        // cleaning runs in the same process. at() throws if no temporary has the expected name.
        Vieillis(Chemin(temporaires().at(0)));
        retiresPendantLEcriture = sdd::NettoieTemporairesAbandonnes(UChemin("doc.txt"));
    });
    EXPECT_EQ(retiresPendantLEcriture, 0);
    EXPECT_EQ(Contenu("doc.txt"), "nouveau");
}

// Every writer of user data killed (SIGKILL) at moments of a fixed schedule while it writes, over and
// over, two large contents in turn: the target is always one of them whole, and what is left beside it
// is only the writer's temporaries. The file form (documents, settings, recovery copies), the stream
// form (caches) and the folder form (documents that are folders) each.
TEST_F(DonneesSurDisque, UnEcrivainTueNImporteQuandLaisseLAncienOuLeNouveauEntier) {
    // 1048576 bytes of one letter against 536633 of another: a truncated file or a mixture of the
    // two equals neither. The size also makes each write long enough for a kill to land inside it.
    const std::string a(1 << 20, 'a');
    const std::string b((1 << 19) + 12345, 'b');
    struct Ecrivain {
        const char* nom;
        std::function<void(const UniChemin&, const std::string&)> ecris;
        std::function<std::string(const std::string&)> lis;
    };
    const auto lisFichier = [this](const std::string& nom) { return Contenu(nom); };
    // Flattens the folder into one string of "name=content;" pieces, so a missing file, an
    // additional one or a mix of two versions makes the text differ.
    const auto lisDossier = [this](const std::string& nom) {
        std::string tout;
        for (const auto& e : std::filesystem::directory_iterator(Chemin(nom)))
            tout += e.path().filename().string() + "=" + Contenu(nom + "/" + e.path().filename().string()) + ";";
        return tout;
    };
    // The three forms share one signature so that the same loop can drive them. The empty
    // preparation callback selects the form that takes the bytes directly, and the folder's second
    // file is cut from the same content, tying both files to one version.
    const Ecrivain ecrivains[] = {
        {"fichier",
         [](const UniChemin& c, const std::string& o) { sdd::EcritFichierAtomique(c, o, [](int) {}); }, lisFichier},
        {"flux",
         [](const UniChemin& c, const std::string& o) {
             sdd::FluxSortie flux(c);
             flux.Ecris(o.data(), o.size());
             flux.Ferme();
         },
         lisFichier},
        {"dossier",
         [](const UniChemin& c, const std::string& o) {
             sdd::EcritDossierAtomique(c, {{"TXT.rtf", o}, {"image.png", o.substr(0, 1000)}});
         },
         lisDossier},
    };
    for (const Ecrivain& ecrivain : ecrivains) {
        const std::string nom = std::string("doc-") + ecrivain.nom;
        // Two complete writes, each read back, give the only two states accepted later. They also
        // guarantee that the target exists before the first kill.
        ecrivain.ecris(UChemin(nom), a);
        const std::string entierA = ecrivain.lis(nom);
        ecrivain.ecris(UChemin(nom), b);
        const std::string entierB = ecrivain.lis(nom);
        for (const int delaiMs : {0, 1, 3, 7, 15, 30}) {
            SCOPED_TRACE(testing::Message() << ecrivain.nom << " tué après " << delaiMs << " ms");
            const pid_t enfant = ::fork();
            ASSERT_GE(enfant, 0);
            if (enfant == 0) {
                // The child alternates the contents endlessly, starting with a, and should end
                // only by the signal. An exception leads to _exit(1), so it never returns into the
                // parent's test run.
                try {
                    for (int tour = 0;; ++tour)
                        ecrivain.ecris(UChemin(nom), tour % 2 ? b : a);
                } catch (...) {
                }
                ::_exit(1);
            }
            // The delay goes entirely into nanoseconds: 30 ms is 30000000, well under the one
            // second that this field must not reach.
            const timespec attente{0, delaiMs * 1000000L};
            ::nanosleep(&attente, nullptr);
            ::kill(enfant, SIGKILL);
            int statut = 0;
            ASSERT_EQ(::waitpid(enfant, &statut, 0), enfant);
            // Confirms that the signal ended the child; a writer that had failed by itself would
            // have exited with a status and proved nothing.
            ASSERT_TRUE(WIFSIGNALED(statut));
            const std::string lu = ecrivain.lis(nom);
            EXPECT_TRUE(lu == entierA || lu == entierB) << lu.size() << " octets";
            // Names in the folder may be the documents or dotted names built on them. Leftovers
            // pile up from one kill to the next and are tolerated.
            for (const std::string& entree : Entrees())
                EXPECT_TRUE(entree.starts_with("doc-") || entree.starts_with(".doc-")) << entree;
        }
        // The writer goes on over what the killed ones left.
        ecrivain.ecris(UChemin(nom), a);
        // Abandoned temporaries must not block a later write, whether by their names or by a lock
        // left behind.
        EXPECT_EQ(ecrivain.lis(nom), entierA);
    }
    // Beside the documents, only temporaries named after them.
    for (const std::string& entree : Entrees())
        EXPECT_TRUE(!entree.starts_with(".") || entree.find(".quillane-") != std::string::npos) << entree;
}

// ---- Fichier -------------------------------------------------------------------------------------

std::vector<std::string> LignesDe(sdd::Fichier& fichier) {
    // Collects the lines up to the first false. The end is signalled by the return value and not
    // by an empty line, since empty lines are ordinary results.
    std::vector<std::string> lignes;
    UniChaine ligne;
    while (fichier.DonneLigne(ligne))
        lignes.push_back(ligne.EnUTF8());
    // The last call must clear the string, so that a caller who reuses it does not take the
    // previous line for a new one.
    EXPECT_TRUE(ligne.EstVide());
    EXPECT_FALSE(fichier.DonneLigne(ligne)); // and stays at the end
    return lignes;
}

TEST_F(DonneesSurDisque, FichierDonneLesLignesQuelleQueSoitLaFinDeLigne) {
    using Lignes = std::vector<std::string>;
    const std::string kBOM = "\xEF\xBB\xBF";
    // "\r\n" counts as one ending but "\n\r" as two, hence the empty line in "a\n\rb". In
    // "a\r\n\rb\n\nc", the second "\r" and the second "\n" each close an empty line. An ending at
    // the very end opens no further line, and a byte that is not valid UTF-8 becomes one
    // replacement character.
    const struct {
        const char* nom;
        std::string octets;
        Lignes lignes;
        bool bom;
    } cas[] = {
        {"vide", "", {}, false},
        {"lf", "un\ndeux\n", {"un", "deux"}, false},
        {"crlf", "un\r\ndeux\r\n", {"un", "deux"}, false},
        {"cr", "un\rdeux\r", {"un", "deux"}, false},
        {"sans fin", "un\ndeux", {"un", "deux"}, false},
        {"lignes vides", "\n\r\n\r", {"", "", ""}, false},
        {"mélange", "a\r\n\rb\n\nc", {"a", "", "b", "", "c"}, false},
        {"lf cr", "a\n\rb", {"a", "", "b"}, false},
        {"bom", kBOM + "été\r\nfin", {"été", "fin"}, true},
        {"bom seul", kBOM, {}, true},
        {"utf8 mal formé", "a\xFFz\n", {"a\uFFFDz"}, false},
    };
    for (const auto& c : cas) {
        Ecris("texte", c.octets);
        sdd::Fichier fichier(UChemin("texte"));
        EXPECT_EQ(LignesDe(fichier), c.lignes) << c.nom;
        EXPECT_EQ(fichier.DonneBOMUTF(), c.bom) << c.nom;
    }
}

TEST_F(DonneesSurDisque, FichierDecodeDansLEncodageDemande) {
    Ecris("latin1", "\xE9t\xE9\n");
    sdd::Fichier latin1(UChemin("latin1"), UniChaine::kLatin1);
    EXPECT_EQ(LignesDe(latin1), std::vector<std::string>{"été"});

    // A BOM says the bytes are UTF-8, whatever was asked for.
    Ecris("bom", "\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\n");
    // Decoded as Latin-1, these bytes would give two characters for each accent. The mark wins
    // over the request, and the encoding reported afterwards is the one really used.
    sdd::Fichier bom(UChemin("bom"), UniChaine::kLatin1);
    EXPECT_EQ(bom.DonneEncodage(), UniChaine::kUTF8);
    EXPECT_EQ(LignesDe(bom), std::vector<std::string>{"été"});

    sdd::Fichier octets(UChemin("latin1"), UniChaine::kLatin1);
    // Reading into this type gives the bytes as stored, without decoding, labelled with the file's
    // encoding.
    sdd::ChaineN ligne;
    ASSERT_TRUE(octets.DonneLigne(ligne));
    EXPECT_EQ(ligne.Octets(), "\xE9t\xE9");
    EXPECT_EQ(ligne.DonneEncodage(), UniChaine::kLatin1);
}

TEST_F(DonneesSurDisque, FichierAbsentOuDossierLeveErreurFichier) {
    EXPECT_THROW(sdd::Fichier(UChemin("absent")), ErreurFichier);
    EXPECT_THROW(sdd::Fichier(UniChemin::DepuisNatif(monDossier)), ErreurFichier);
    // A Fichier built without a path has nothing open: reading from it reports the end rather than
    // throwing, unlike opening a missing file.
    sdd::Fichier ferme;
    UniChaine ligne;
    EXPECT_FALSE(ferme.DonneLigne(ligne));
}

TEST_F(DonneesSurDisque, FichierDonneTailleDateEtSeSupprime) {
    Ecris("f", "12345");
    EXPECT_TRUE(sdd::Fichier::FichierExiste(UChemin("f")));
    EXPECT_EQ(sdd::Fichier::TailleFichier(UChemin("f")), 5);
    // The half second checks that the fraction survives, and .5 is exact in binary, so the
    // comparison has no rounding to absorb.
    const struct timespec dates[2] = {{1700000000, 500000000}, {1700000000, 500000000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, Chemin("f").c_str(), dates, 0), 0);
    EXPECT_DOUBLE_EQ(sdd::Fichier::DonneDate(UChemin("f")), 1700000000.5);
    EXPECT_TRUE(sdd::Fichier::SupprimeFichier(UChemin("f")));
    EXPECT_FALSE(sdd::Fichier::FichierExiste(UChemin("f")));
    // Deleting a file that is already gone is an ordinary false, whereas asking for its size or
    // date throws, because no value could stand for the answer.
    EXPECT_FALSE(sdd::Fichier::SupprimeFichier(UChemin("f")));
    EXPECT_THROW(sdd::Fichier::TailleFichier(UChemin("f")), ErreurFichier);
    EXPECT_THROW(sdd::Fichier::DonneDate(UChemin("f")), ErreurFichier);
}

// ---- FichierAvecTampon ---------------------------------------------------------------------------

TEST_F(DonneesSurDisque, FichierAvecTamponCoupeJusteAutourDesFinsDeBloc) {
    // Lengths follow the block size, so the cuts stay in place if it changes. The second line
    // starts at kBloc - 9, with 9 characters in the first block and 11 in the next. The third has
    // kBloc - 13 characters, which puts "\r" on the last byte of the second block and "\n" on the
    // first of the third.
    constexpr std::size_t kBloc = sdd::FichierAvecTampon::kTailleBloc;
    // A line straddling the first block's end, a "\r\n" split by the second one, and a last line
    // longer than a block.
    const std::string premiere(kBloc - 10, 'a');
    const std::string chevauchante = "0123456789ABCDEFGHIJ";
    const std::string avantCRLF(2 * kBloc - 1 - (premiere.size() + 1 + chevauchante.size() + 1), 'b');
    const std::string longue(kBloc + 100, 'c');
    const std::string octets = premiere + "\n" + chevauchante + "\n" + avantCRLF + "\r\n" + longue;
    // Guards the arithmetic above: if the "\r" moved from that last byte, the test would still
    // pass without exercising the split.
    ASSERT_EQ(premiere.size() + 1 + chevauchante.size() + 1 + avantCRLF.size(), 2 * kBloc - 1);
    Ecris("grand", octets);

    sdd::FichierAvecTampon fichier(UChemin("grand"));
    EXPECT_EQ(LignesDe(fichier), (std::vector<std::string>{premiere, chevauchante, avantCRLF, longue}));

    // LisTout gives the rest after what the lines took, the '\n' of a pending "\r\n" excluded.
    sdd::FichierAvecTampon reste(UChemin("grand"));
    sdd::ChaineN ligne;
    // After the third line the "\r" has been consumed but its "\n" lies in the next block. LisTout
    // must drop it, or the rest would begin with a stray line end.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(reste.DonneLigne(ligne));
    EXPECT_EQ(ligne.Octets(), avantCRLF);
    EXPECT_EQ(reste.LisTout(), longue);
    EXPECT_EQ(reste.LisTout(), "");

    Ecris("bom", "\xEF\xBB\xBFtout");
    // The mark describes the encoding and is not content, so reading everything leaves it out as
    // well.
    EXPECT_EQ(sdd::FichierAvecTampon(UChemin("bom")).LisTout(), "tout");
}

// ---- Routines ------------------------------------------------------------------------------------

TEST_F(DonneesSurDisque, RoutinesFichier) {
    Ecris("f", "x");
    EXPECT_TRUE(RoutinesFichier::FichierExiste(UChemin("f")));
    EXPECT_FALSE(RoutinesFichier::DossierExiste(UChemin("f")));
    // The two questions exclude each other: a folder is not a file even though its path exists,
    // and a file is not a folder.
    EXPECT_FALSE(RoutinesFichier::FichierExiste(UniChemin::DepuisNatif(monDossier)));
    EXPECT_TRUE(RoutinesFichier::DossierExiste(UniChemin::DepuisNatif(monDossier)));

    RoutinesFichier::RenommeFichier(UChemin("f"), UChemin("g"));
    EXPECT_FALSE(RoutinesFichier::FichierExiste(UChemin("f")));
    EXPECT_EQ(Contenu("g"), "x");
    EXPECT_THROW(RoutinesFichier::RenommeFichier(UChemin("f"), UChemin("h")), ErreurFichier);

    EXPECT_TRUE(RoutinesFichier::PeutEcrire(UChemin("g")));
    // A name not yet taken counts as writable if its folder could receive it; with the folder
    // missing, the answer is false and not an exception.
    EXPECT_TRUE(RoutinesFichier::PeutEcrire(UChemin("nouveau")));
    EXPECT_FALSE(RoutinesFichier::PeutEcrire(UChemin("absent/nouveau")));

    EXPECT_TRUE(RoutinesFichier::DetruisFichier(UChemin("g")));
    EXPECT_FALSE(RoutinesFichier::DetruisFichier(UChemin("g")));
    // A missing file gives false, but a folder is an error: this routine removes files only.
    EXPECT_THROW(RoutinesFichier::DetruisFichier(UniChemin::DepuisNatif(monDossier)), ErreurFichier);
}

TEST_F(DonneesSurDisque, CreeDossier) {
    // Missing parents are created along the way, and doubled or trailing slashes add no level.
    sdd::CreeDossier(UChemin("a/b//c/"));
    EXPECT_TRUE(RoutinesFichier::DossierExiste(UChemin("a/b/c")));
    EXPECT_NO_THROW(sdd::CreeDossier(UChemin("a/b/c"))); // already there
    // With false, only the last level may be created: "x/y" fails because "x" is missing, while
    // "x" alone succeeds just after, which also shows that the failed call left no "x" behind.
    EXPECT_THROW(sdd::CreeDossier(UChemin("x/y"), false), ErreurFichier);
    sdd::CreeDossier(UChemin("x"), false);
    EXPECT_TRUE(RoutinesFichier::DossierExiste(UChemin("x")));

    Ecris("fichier", "");
    // An existing folder is accepted without error, but a file holding the name, or standing in
    // the middle of the path, must not be.
    EXPECT_THROW(sdd::CreeDossier(UChemin("fichier")), ErreurFichier);
    EXPECT_THROW(sdd::CreeDossier(UChemin("fichier/sous")), ErreurFichier);
}

// A rename that must not replace: a taken name leaves both files as they were; a free one renames.
TEST_F(DonneesSurDisque, RenommerSansRemplacerGardeLeFichierEnPlace) {
    Ecris("a", "ancien");
    Ecris("b", "autre");
    try {
        RoutinesFichier::RenommeFichierSansRemplacer(UChemin("a"), UChemin("b"));
        ADD_FAILURE() << "the taken name was replaced";
    } catch (const ErreurFichier& e) {
        // The code lets a caller tell a taken name from other failures, for instance to propose
        // another name.
        EXPECT_EQ(e.DonneCode(), EEXIST);
    }
    EXPECT_EQ(Contenu("a"), "ancien");
    EXPECT_EQ(Contenu("b"), "autre");
    RoutinesFichier::RenommeFichierSansRemplacer(UChemin("a"), UChemin("c"));
    EXPECT_EQ(Entrees(), (std::set<std::string>{"b", "c"}));
    EXPECT_EQ(Contenu("c"), "ancien");
    // "a" was moved to "c" just above, so this covers a missing source with a free destination.
    EXPECT_THROW(RoutinesFichier::RenommeFichierSansRemplacer(UChemin("a"), UChemin("d")), ErreurFichier);
}

} // namespace
