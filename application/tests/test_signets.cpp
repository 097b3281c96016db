/*
 * Checks that file bookmarks keep a document's identifier when the file is renamed, moved or saved
 * over, and that they go when the file does. Most tests use a temporary folder and an in-memory
 * store, and read the stored array directly to see what the manager wrote. Each usable element
 * holds "Signet", a JSON text with the path and possibly the device, inode and birth time, and
 * "Identificateur", the lasting name. Lookups are not read-only: they can rewrite a record or drop
 * an entry whose file is gone, so the order of calls in a test matters. A second manager built
 * over the same store plays a new run of the program.
 */
#include "application/GestionnaireSignetsFichier.h"
#include "application/IdentificateurDocument.h"
#include "fondation/IDefautsUtilisateur.h"
#include "fondrel/Base64.h"
#include "fondrel/Valeur.h"

#include "EnvironnementEssai.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace fs = std::filesystem;
using sdd::Valeur;

namespace {

// Keeps the values in a map, so a test can plant raw content before a manager is built and inspect
// what the manager stored.
class DefautsEssai : public IDefautsUtilisateur {
public:
    std::map<UniChaine, Valeur> valeurs;
    // Counts calls to MetsObjet, even when the value is unchanged. Tests that fill valeurs
    // directly bypass it, so the count reflects the manager's writes alone.
    int ecritures = 0;

    Valeur DonneObjet(const UniChaine& cle) const override {
        const auto it = valeurs.find(cle);
        // An absent key gives a null Valeur, as a stored null would.
        return it == valeurs.end() ? Valeur() : it->second;
    }
    void MetsObjet(const UniChaine& cle, const Valeur& valeur) override {
        valeurs[cle] = valeur;
        ++ecritures;
    }
    // The stored array under the key; empty when none.
    Valeur::Tableau Liste(const char* cle = "bookmarks") const {
        // A value of another type also reads as an empty array, so an empty result does not prove
        // that nothing is stored. The array is returned by value: entries added or dropped later
        // do not show in it.
        const Valeur v = DonneObjet(UniChaine(cle));
        return v.EstTableau() ? v.DonneTableau() : Valeur::Tableau();
    }
};

// "E621E1F8-C36C-495A-93FC-0C247A3E6E5F": capitals, version 4, variant 10xx.
bool EstUUIDVersion4(const std::string& texte) {
    // Comes first because the fixed positions 14 and 19 are read at the end.
    if (texte.size() != 36)
        return false;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char c = texte[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-')
                return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    // Position 14 opens the third group and holds the version; position 19 opens the fourth and
    // holds the variant, whose bits 10xx give 8, 9, A or B. In the sample above they are the 4 of
    // "495A" and the 9 of "93FC".
    return texte[14] == '4' && std::string("89AB").find(texte[19]) != std::string::npos;
}

UniChemin Chemin(const fs::path& p) {
    return UniChemin::DepuisNatif(p.string());
}

// Managers are local to the test bodies and keep a pointer to defauts; as locals they are
// destroyed before the fixture that owns the store.
class SignetsTest : public ::testing::Test {
protected:
    essai::DossierTemporaire dossier;
    DefautsEssai defauts;

    // The name may include folders, as in "un/x.txt".
    fs::path Fichier(const std::string& nom, const std::string& contenu = "texte") {
        const fs::path p = dossier.Chemin() / nom;
        essai::EcrisFichier(p, contenu);
        return p;
    }
    // What an editor does when it saves: a new file renamed over the old one (a new inode).
    static void RemplaceParUnNouveau(const fs::path& p) {
        // Written beside the target so that the rename stays on one file system and replaces the
        // old file in a single step. Both files exist until then, so the new one cannot have
        // received the old one's inode.
        const fs::path temporaire = p.parent_path() / (".~" + p.filename().string());
        essai::EcrisFichier(temporaire, "nouveau contenu");
        fs::rename(temporaire, p);
    }
    UniChaine Identificateur(GestionnaireSignetsFichier& signets, const fs::path& p) {
        return signets.IdentificateurAvecChemin(Chemin(p));
    }
    // The path recorded by the element of the stored list.
    std::string CheminEnregistre(std::size_t index) const {
        // Reads the store and not the manager, since a lookup could correct the very record being
        // examined. The record is JSON inside a string, hence the second parse.
        const Valeur::Tableau liste = defauts.Liste();
        const Valeur signet =
            Valeur::DepuisJSON(liste.at(index).Cherche(UniChaine("Signet"))->DonneChaine().EnUTF8());
        return signet.Cherche(UniChaine("chemin"))->DonneChaine().EnUTF8();
    }
};

// ---- Adding ---------------------------------------------------------------------------------------

TEST_F(SignetsTest, AjouterDeuxFoisDonneUneEntree) {
    const fs::path f = Fichier("lettre.txt");
    GestionnaireSignetsFichier signets(&defauts);
    EXPECT_TRUE(signets.Ajoute(Chemin(f)));
    // False means that no entry was added, here because the file already has one.
    EXPECT_FALSE(signets.Ajoute(Chemin(f)));
    EXPECT_FALSE(signets.Ajoute(Chemin(dossier.Chemin() / "." / "lettre.txt"))); // same file, other spelling
    ASSERT_EQ(defauts.Liste().size(), 1u);
    EXPECT_TRUE(signets.Existe(Chemin(f)));

    // The identifier: a UUID's text in Base64, "_" for "/", usable as a file name.
    const UniChaine identificateur = Identificateur(signets, f);
    EXPECT_EQ(identificateur, defauts.Liste()[0].Cherche(UniChaine("Identificateur"))->DonneChaine());
    std::string base64 = identificateur.EnUTF8();
    EXPECT_EQ(base64.find('/'), std::string::npos);
    // Undoes the file-name substitution, as the decoder expects standard Base64. The 36 characters
    // of the UUID make 48 in Base64, with no padding.
    std::replace(base64.begin(), base64.end(), '_', '/');
    EXPECT_TRUE(EstUUIDVersion4(sdd::Base64::Decode(base64))) << sdd::Base64::Decode(base64);
    EXPECT_EQ(CheminEnregistre(0), f.string());
}

// A lookup that finds nothing gives an empty identifier and does not create one.
TEST_F(SignetsTest, FichierIllisibleNonAjoute) {
    GestionnaireSignetsFichier signets(&defauts);
    EXPECT_FALSE(signets.Ajoute(Chemin(dossier.Chemin() / "absent.txt")));
    EXPECT_TRUE(defauts.Liste().empty());
    EXPECT_TRUE(Identificateur(signets, dossier.Chemin() / "absent.txt").EstVide());
}

// Both files hold the same default text, so the identifier cannot be drawn from the content alone.
TEST_F(SignetsTest, IdentificateursDistincts) {
    GestionnaireSignetsFichier signets(&defauts);
    signets.Ajoute(Chemin(Fichier("a.txt")));
    signets.Ajoute(Chemin(Fichier("b.txt")));
    EXPECT_NE(Identificateur(signets, dossier.Chemin() / "a.txt"),
              Identificateur(signets, dossier.Chemin() / "b.txt"));
}

// The names that the bookmarks and the document cache give their entries.
TEST(NomIdentificateurDocument, CreePourChaineEtPourChemin) {
    struct Cas {
        const char* texte;
        const char* attendu;
    };
    // The last two rows guard against counting characters as bytes. "été 1" has 5 characters but 7
    // bytes, and its first 5 bytes are just "été", so encoding only 5 would give "été 1" and "été
    // 2" the same name. As it is, they differ in their last group, MQ== against Mg==.
    const Cas cas[] = {
        {"", ""},
        {"\?\?\?", "Pz8_"}, // "Pz8/" in Base64
        {"Lettre", "TGV0dHJl"},
        // Every UTF-8 byte of "été", so that accented names sharing a beginning stay apart.
        {"\xC3\xA9t\xC3\xA9", "w6l0w6k="},
        {"\xC3\xA9t\xC3\xA9 1", "w6l0w6kgMQ=="},
        {"\xC3\xA9t\xC3\xA9 2", "w6l0w6kgMg=="},
    };
    for (const Cas& c : cas) {
        const std::unique_ptr<IdentificateurDocument> id(
            IdentificateurDocument::CreePourChaine(UniChaine::DepuisUTF8(c.texte)));
        EXPECT_EQ(*id, UniChaine::DepuisUTF8(c.attendu)) << c.texte;
    }
    // An empty string gives an object that is itself empty, not a null pointer.
    const std::unique_ptr<IdentificateurDocument> vide(IdentificateurDocument::CreePourChaine(UniChaine()));
    EXPECT_TRUE(vide->EstVide());

    // The last component of the path is taken as it is, not encoded a second time, so the name of
    // a cache file leads back to its identifier. The test creates no such file.
    const std::unique_ptr<IdentificateurDocument> nom(
        IdentificateurDocument::CreePourChemin(UniChemin::DepuisNatif("/tmp/dossier/Pz8_")));
    EXPECT_EQ(*nom, UniChaine("Pz8_"));
}

// ---- Following the file ---------------------------------------------------------------------------

TEST_F(SignetsTest, SuitUnRenommage) {
    const fs::path avant = Fichier("brouillon.txt");
    GestionnaireSignetsFichier signets(&defauts);
    signets.Ajoute(Chemin(avant));
    const UniChaine identificateur = Identificateur(signets, avant);

    const fs::path apres = dossier.Chemin() / "version finale.txt";
    // A rename keeps the device and inode, which lets the record be matched with the file although
    // its path is out of date.
    fs::rename(avant, apres);
    // Asking for the old path answers no but must not drop the bookmark, since the next line needs
    // it.
    EXPECT_FALSE(signets.Existe(Chemin(avant)));
    EXPECT_EQ(Identificateur(signets, apres), identificateur);
    EXPECT_EQ(CheminEnregistre(0), apres.string()); // the record follows

    // Another run reads the new record.
    GestionnaireSignetsFichier relu(&defauts);
    EXPECT_EQ(Identificateur(relu, apres), identificateur);
}

// Folder and name change together, so neither helps to find the file. The folder "deux" is known
// because the bookmark of y lies in it.
TEST_F(SignetsTest, SuitUnDeplacementVersUnDossierConnu) {
    const fs::path x = Fichier("un/x.txt");
    const fs::path y = Fichier("deux/y.txt");
    GestionnaireSignetsFichier signets(&defauts);
    signets.Ajoute(Chemin(x));
    signets.Ajoute(Chemin(y));
    const UniChaine idX = Identificateur(signets, x);

    const fs::path deplace = dossier.Chemin() / "deux" / "x renommé.txt";
    fs::rename(x, deplace);
    // Cleaning the list (as a new run does) keeps the bookmark and records where the file went.
    GestionnaireSignetsFichier relu(&defauts);
    // Read before any lookup through relu, so its construction alone must have updated the record.
    ASSERT_EQ(defauts.Liste().size(), 2u);
    EXPECT_EQ(CheminEnregistre(0), deplace.string());
    EXPECT_EQ(Identificateur(relu, deplace), idX);
}

TEST_F(SignetsTest, SuitUnDeplacementDansUnSousDossierOuVersLeDossierCherche) {
    const fs::path x = Fichier("x.txt");
    GestionnaireSignetsFichier signets(&defauts);
    signets.Ajoute(Chemin(x));
    const UniChaine id = Identificateur(signets, x);

    const fs::path sousDossier = dossier.Chemin() / "archives" / "x.txt";
    // The destination folder must exist before the rename, which would otherwise throw.
    fs::create_directories(sousDossier.parent_path());
    fs::rename(x, sousDossier);
    EXPECT_EQ(Identificateur(signets, sousDossier), id);

    // A folder no bookmark knows: found from the folder of the path looked up.
    const fs::path ailleurs = dossier.Chemin() / "a" / "b" / "c" / "x.txt";
    fs::create_directories(ailleurs.parent_path());
    // The lookup above has moved the record to "archives", and a/b/c is not beneath that folder,
    // so searching downwards from the recorded place would not be enough.
    fs::rename(sousDossier, ailleurs);
    EXPECT_EQ(Identificateur(signets, ailleurs), id);
}

TEST_F(SignetsTest, FichierSupprimeDisparait) {
    const fs::path f = Fichier("f.txt");
    GestionnaireSignetsFichier signets(&defauts);
    signets.Ajoute(Chemin(f));
    fs::remove(f);
    // This lookup is what removes the entry. It has to happen before the file is created again:
    // with the record still stored, a new file at that path could pass for a save by replacement.
    EXPECT_FALSE(signets.Existe(Chemin(f)));
    EXPECT_TRUE(defauts.Liste().empty());
    // A new file at that path is a new document.
    Fichier("f.txt");
    EXPECT_FALSE(signets.Existe(Chemin(f)));
}

// ---- Another file at the same path ----------------------------------------------------------------

TEST_F(SignetsTest, EnregistrementParRemplacementGardeLIdentificateur) {
    const fs::path f = Fichier("rapport.odt");
    GestionnaireSignetsFichier signets(&defauts);
    signets.Ajoute(Chemin(f));
    const UniChaine id = Identificateur(signets, f);
    // The lambda is called on the spot to read the inode before the replacement, with 0 if the
    // path is not a regular file.
    const auto inodeAvant = fs::status(f).type() == fs::file_type::regular ? [&] {
        struct stat s {};
        ::stat(f.c_str(), &s);
        return s.st_ino;
    }() : 0;

    RemplaceParUnNouveau(f);
    struct stat apres {};
    ::stat(f.c_str(), &apres);
    // Precondition of the test: with the same inode, the next check would pass without any
    // replacement being followed.
    ASSERT_NE(apres.st_ino, inodeAvant);
    EXPECT_EQ(Identificateur(signets, f), id);
    ASSERT_EQ(defauts.Liste().size(), 1u); // the record now holds the new identity

    // Refused when told not to follow replacements: the bookmark goes.
    signets.DonneGestionnaire().MetsSuitRemplacement(false);
    // The earlier lookup brought the record up to date, so this second replacement is the only
    // difference left between the record and the file.
    RemplaceParUnNouveau(f);
    EXPECT_TRUE(Identificateur(signets, f).EstVide());
    EXPECT_TRUE(defauts.Liste().empty());
}

// The path alone would point to the wrong file. Because the original can still be found by its
// identity in "deux", a folder known through voisin, identity wins over path; in a save by
// replacement the old file no longer exists anywhere.
TEST_F(SignetsTest, LImposteurNePrendPasLaPlaceDeLOriginal) {
    const fs::path original = Fichier("un/contrat.txt");
    const fs::path voisin = Fichier("deux/voisin.txt");
    GestionnaireSignetsFichier signets(&defauts);
    signets.Ajoute(Chemin(original));
    signets.Ajoute(Chemin(voisin));
    const UniChaine id = Identificateur(signets, original);

    // The original moves to a known folder and another file takes its old name.
    const fs::path deplace = dossier.Chemin() / "deux" / "contrat.txt";
    // Moved before the new file is written; otherwise the write would go into the original and
    // keep its inode.
    fs::rename(original, deplace);
    Fichier("un/contrat.txt", "autre document");

    EXPECT_TRUE(Identificateur(signets, original).EstVide());
    EXPECT_EQ(Identificateur(signets, deplace), id);
    EXPECT_EQ(CheminEnregistre(0), deplace.string());
}

TEST_F(SignetsTest, InodeReutiliseNEstPasLOriginal) {
    // A record whose path is gone and whose device and inode now belong to a file born later (a reused
    // inode): the birth time tells them apart.
    const fs::path f = Fichier("f.txt");
    struct statx infos {};
    ASSERT_EQ(::statx(AT_FDCWD, f.c_str(), 0, STATX_INO | STATX_BTIME, &infos), 0);
    // The mask tells which fields the file system really filled in. Without a birth time the two
    // files cannot be told apart, so the test is skipped.
    if (!(infos.stx_mask & STATX_BTIME))
        GTEST_SKIP() << "pas de date de naissance sur ce système de fichiers";
    // A record made by hand: the device and inode of f, a path that does not exist, and a birth
    // 1000 seconds before the real one. makedev joins the major and minor numbers that statx
    // reports separately into one device number.
    const std::string signet =
        "{\"version\":1,\"chemin\":\"" + (dossier.Chemin() / "parti.txt").string() +
        "\",\"peripherique\":" + std::to_string(makedev(infos.stx_dev_major, infos.stx_dev_minor)) +
        ",\"inode\":" + std::to_string(infos.stx_ino) + ",\"naissance\":[" +
        std::to_string(infos.stx_btime.tv_sec - 1000) + ",0]}";
    Valeur element = Valeur::NouveauDictionnaire();
    element[UniChaine("Signet")] = Valeur(UniChaine::DepuisUTF8(signet));
    element[UniChaine("Identificateur")] = Valeur("ancien");
    // Planted before the manager is built, because construction already reads and cleans the list.
    defauts.valeurs[UniChaine("bookmarks")] = Valeur(Valeur::Tableau{element});

    GestionnaireSignetsFichier signets(&defauts);
    EXPECT_TRUE(defauts.Liste().empty());
    EXPECT_TRUE(Identificateur(signets, f).EstVide());
}

// ---- Stored values --------------------------------------------------------------------------------

TEST_F(SignetsTest, EnregistrementSansIdentiteResoluParLeChemin) {
    const fs::path f = Fichier("ancien.txt");
    Valeur element = Valeur::NouveauDictionnaire();
    // Only a path, with no version, inode or birth time, so the path is the sole means of finding
    // the file.
    element[UniChaine("Signet")] = Valeur(UniChaine::DepuisUTF8("{\"chemin\":\"" + f.string() + "\"}"));
    element[UniChaine("Identificateur")] = Valeur("QUJD");
    defauts.valeurs[UniChaine("bookmarks")] = Valeur(Valeur::Tableau{element});

    GestionnaireSignetsFichier signets(&defauts);
    // The stored identifier is kept as it stands and not generated anew, so whatever was filed
    // under it can still be found.
    EXPECT_EQ(Identificateur(signets, f), UniChaine("QUJD"));
    // Rewritten with the identity, so that a rename is followed from now on.
    const Valeur signet =
        Valeur::DepuisJSON(defauts.Liste()[0].Cherche(UniChaine("Signet"))->DonneChaine().EnUTF8());
    EXPECT_NE(signet.Cherche(UniChaine("inode")), nullptr);
    fs::rename(f, dossier.Chemin() / "nouveau.txt");
    EXPECT_EQ(Identificateur(signets, dossier.Chemin() / "nouveau.txt"), UniChaine("QUJD"));
}

TEST_F(SignetsTest, ValeursEtrangeresLuesSansDommage) {
    const fs::path f = Fichier("bon.txt");
    const fs::path g = Fichier("en-octets.txt");
    // A null identifier leaves the key out, while "" writes an empty one; the list below tries
    // both cases.
    auto element = [](Valeur signet, const char* identificateur) {
        Valeur e = Valeur::NouveauDictionnaire();
        e[UniChaine("Signet")] = std::move(signet);
        if (identificateur)
            e[UniChaine("Identificateur")] = Valeur(identificateur);
        return e;
    };
    const std::string bonSignet = "{\"chemin\":\"" + f.string() + "\"}";
    const std::string signetOctets = "{\"chemin\":\"" + g.string() + "\"}";
    // Eleven elements, of which the last two must survive. The explicit length of 18 keeps the
    // null bytes inside the first text, which would otherwise stop after "book".
    Valeur::Tableau liste = {
        element(Valeur::DepuisOctets(std::string("book\0\0\x02\0mark data", 18)), "mac"),
        Valeur("une chaîne"),
        Valeur(42),
        element(Valeur(UniChaine::DepuisUTF8(bonSignet)), nullptr),
        element(Valeur(UniChaine::DepuisUTF8(bonSignet)), ""),
        element(Valeur("{\"chemin\": tronqu"), "abime"),
        element(Valeur(UniChaine::DepuisUTF8("{\"version\":9,\"chemin\":\"" + f.string() + "\"}")), "futur"),
        element(Valeur("{\"chemin\":\"relatif.txt\"}"), "relatif"),
        element(Valeur(12.5), "nombre"),
        element(Valeur(UniChaine::DepuisUTF8(bonSignet)), "bon"),
        element(Valeur::DepuisOctets(signetOctets), "octets"),
    };
    defauts.valeurs[UniChaine("bookmarks")] = Valeur(liste);

    GestionnaireSignetsFichier signets(&defauts);
    // Taken before any lookup, so the rejected elements must have gone during construction.
    const Valeur::Tableau reste = defauts.Liste();
    ASSERT_EQ(reste.size(), 2u);
    // Elements with no identifier, with an empty one and with version 9 also name this file and
    // come earlier in the list. Getting "bon" shows that none of them claimed it.
    EXPECT_EQ(Identificateur(signets, f), UniChaine("bon"));
    EXPECT_EQ(Identificateur(signets, g), UniChaine("octets"));
    EXPECT_TRUE(defauts.Liste()[1].Cherche(UniChaine("Signet"))->EstChaine()); // rewritten as text
}

TEST_F(SignetsTest, ValeurQuiNEstPasUneListe) {
    defauts.valeurs[UniChaine("bookmarks")] = Valeur("pas une liste");
    GestionnaireSignetsFichier signets(&defauts);
    EXPECT_FALSE(signets.Existe(Chemin(Fichier("f.txt"))));
    EXPECT_EQ(defauts.ecritures, 0); // left alone while nothing changes
    // The first real addition replaces the foreign value with an array of one entry.
    EXPECT_TRUE(signets.Ajoute(Chemin(dossier.Chemin() / "f.txt")));
    EXPECT_EQ(defauts.Liste().size(), 1u);
}

// A null store is allowed: additions and lookups work on the manager's own list.
TEST_F(SignetsTest, SansMagasinLaListeVitEnMemoire) {
    GestionnaireSignetsFichier signets(nullptr);
    const fs::path f = Fichier("f.txt");
    EXPECT_TRUE(signets.Ajoute(Chemin(f)));
    EXPECT_FALSE(Identificateur(signets, f).EstVide());
}

// ---- Removing -------------------------------------------------------------------------------------

TEST_F(SignetsTest, EntreeIrresolueAvantLEntreeCherchee) {
    // [a, c, d] whose first file goes while the list is loaded: the positions shift when its entry is
    // dropped, and the answer must designate c, not its neighbour.
    struct Liste {
        // Each scenario has its own store, so the second does not start from the first one's
        // entries. The store is declared before signets so that it is destroyed after the manager
        // that points to it.
        DefautsEssai magasin;
        std::unique_ptr<GestionnaireSignetsFichier> signets;
        UniChaine idC, idD;
    };
    // Works on the caller's object in place, because the manager keeps the address of l.magasin; a
    // copied or moved Liste would leave it pointing at the old store.
    auto prepare = [&](Liste& l) {
        l.signets = std::make_unique<GestionnaireSignetsFichier>(&l.magasin);
        for (const char* nom : {"a.txt", "c.txt", "d.txt"})
            l.signets->Ajoute(Chemin(Fichier(nom)));
        l.idC = Identificateur(*l.signets, dossier.Chemin() / "c.txt");
        l.idD = Identificateur(*l.signets, dossier.Chemin() / "d.txt");
        // Removed last, once the identifiers are known, so that the entry becomes unresolvable
        // while the manager already has the list loaded.
        fs::remove(dossier.Chemin() / "a.txt");
    };
    const fs::path c = dossier.Chemin() / "c.txt";

    Liste pourEnlever;
    prepare(pourEnlever);
    // c is at position 1 until the entry of a is dropped, then at 0. Removing at the old position
    // would take out d and leave c, so the check below that d remains detects the mistake.
    EXPECT_TRUE(pourEnlever.signets->Enleve(Chemin(c)));
    ASSERT_EQ(pourEnlever.magasin.Liste().size(), 1u);
    EXPECT_EQ(pourEnlever.magasin.Liste()[0].Cherche(UniChaine("Identificateur"))->DonneChaine(),
              pourEnlever.idD);

    Liste pourIdentifier;
    prepare(pourIdentifier);
    // A null path matches no entry, so the search runs through the whole list and drops a on the
    // way.
    EXPECT_EQ(pourIdentifier.signets->DonneGestionnaire().IndexAvecChemin(nullptr),
              GestionnaireSignetsFichierMac::kIntrouvable);
    Fichier("a.txt");
    pourIdentifier.signets->Ajoute(Chemin(dossier.Chemin() / "a.txt"));
    fs::remove(dossier.Chemin() / "a.txt");
    // [c, d, a'] with a' gone: an entry after the match stays until a later lookup reaches it.
    EXPECT_EQ(Identificateur(*pourIdentifier.signets, c), pourIdentifier.idC);
    EXPECT_EQ(pourIdentifier.magasin.Liste().size(), 3u);
    EXPECT_EQ(pourIdentifier.signets->DonneGestionnaire().IndexAvecChemin(nullptr),
              GestionnaireSignetsFichierMac::kIntrouvable);
    EXPECT_EQ(pourIdentifier.magasin.Liste().size(), 2u);
}

TEST_F(SignetsTest, IdentificateurApresUneEntreeIrresolue) {
    GestionnaireSignetsFichier signets(&defauts);
    for (const char* nom : {"a.txt", "c.txt"})
        signets.Ajoute(Chemin(Fichier(nom)));
    const UniChaine idC = Identificateur(signets, dossier.Chemin() / "c.txt");
    fs::remove(dossier.Chemin() / "a.txt");
    // Dropping a leaves one entry and moves c from 1 to 0, so the old position would lie past the
    // end of the list.
    EXPECT_EQ(Identificateur(signets, dossier.Chemin() / "c.txt"), idC);
    EXPECT_EQ(defauts.Liste().size(), 1u);
}

TEST_F(SignetsTest, EnleveTousSauf) {
    GestionnaireSignetsFichier signets(&defauts);
    for (const char* nom : {"a.txt", "b.txt", "c.txt"})
        signets.Ajoute(Chemin(Fichier(nom)));
    const UniChaine idB = Identificateur(signets, dossier.Chemin() / "b.txt");
    // An identifier that matches no bookmark is ignored and adds nothing.
    signets.EnleveTousSauf({idB, UniChaine("inconnu")});
    ASSERT_EQ(defauts.Liste().size(), 1u);
    EXPECT_TRUE(signets.Existe(Chemin(dossier.Chemin() / "b.txt")));
    // An empty set of identifiers to keep removes every bookmark.
    signets.EnleveTousSauf({});
    EXPECT_TRUE(defauts.Liste().empty());
    // The file is still on disk and need not be created again: removing a bookmark does not touch
    // its document.
    signets.Ajoute(Chemin(dossier.Chemin() / "a.txt"));
    signets.EnleveTous();
    EXPECT_TRUE(defauts.Liste().empty());
}

TEST_F(SignetsTest, CleDuMagasin) {
    GestionnaireSignetsFichier signets(&defauts);
    EXPECT_EQ(signets.DonneGestionnaire().DonneCleDefauts(), UniChaine("bookmarks"));
    // Done before the first addition, so that nothing is written under the default key.
    signets.MetsNomSauvegarde(UniChaine("signetsCorrecteur"));
    EXPECT_EQ(signets.DonneNomSauvegarde(), UniChaine("signetsCorrecteur"));
    signets.Ajoute(Chemin(Fichier("f.txt")));
    EXPECT_EQ(defauts.Liste("signetsCorrecteur").size(), 1u);
    EXPECT_TRUE(defauts.Liste("bookmarks").empty());
    signets.MetsNomSauvegarde(UniChaine());
    // The bookmark was added through this same manager, yet it is no longer found: changing the
    // name also changes the list in use, and entries do not follow from one key to the other.
    EXPECT_FALSE(signets.Existe(Chemin(dossier.Chemin() / "f.txt")));
}

} // namespace
