// The index of a dictionary's forms and the proposals made from it: built, kept in the cache
// folder, mapped, set aside when damaged, built again when the dictionary changes; and what it
// proposes for real misspellings with the system's dictionaries (skipped when hunspell-fr and
// hunspell-en-us are not installed).

#include "DonneesEssai.h"
#include "EnvironnementMoteur.h"

#include "lexivor/CacheMots.h"
#include "lexivor/IndexFormes.h"
#include "lexivor/Lexivor.h"
#include "lexivor/MotsPersonnels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using lexivor::IndexFormes;

namespace essai_index {

// The index of forms is kept in the cache folder: the tests' own, in the build tree, for every
// test of this program (the proposals of the other tests go through it too).
const bool kCacheEssai = [] {
    ::setenv("XDG_CACHE_HOME", LEXIVOR_CACHE_ESSAI, 1);
    // The lambda runs while the namespace constants are initialised, before main starts the tests,
    // so the variable is in place when the first index is asked for. The last argument of setenv,
    // 1, replaces a value already set, which keeps the tests out of the user's own cache.
    return true;
}();

// A very small Hunspell affix file. Flag S adds "s" unless the word ends in s, x or z, so chat/S
// gives "chat" and "chats"; flag R puts "re" in front, so lire/R gives "lire" and "relire". The
// dot means that the prefix has no condition on the letters that follow.
const char* const kAffixes = R"(SET UTF-8
SFX S Y 1
SFX S 0 s [^sxz]
PFX R Y 1
PFX R 0 re .
)";

// Builds the text of a .dic file: the number of entries on the first line, then one entry to a
// line. {"chat/S", "écrire"} gives "2", "chat/S" and "écrire". The count comes from the list
// itself, so a test can add a word without keeping a number in step.
std::string Dic(const std::vector<std::string>& mots) {
    std::string texte = std::to_string(mots.size()) + "\n";
    for (const std::string& m : mots)
        texte += m + "\n";
    return texte;
}

// Turns the index's candidates for a misspelling into UTF-8 strings that a test can compare with
// its literals. Their order is kept and there are at most 20, so a form that the index ranks
// beyond the twentieth counts as absent here.
std::vector<std::string> Formes(const IndexFormes& index, const char* mot) {
    std::vector<std::string> formes;
    for (const auto& c : index.Cherche(UniChaine::DepuisUTF8(mot).Vue(), 20))
        formes.push_back(UniChaine(c.forme).EnUTF8());
    return formes;
}

// Says whether the form is somewhere in the list, whatever its rank: the tests on the small
// dictionary ask that the right word be found, while those on the system's dictionaries further
// down look at the first place.
bool Contient(const std::vector<std::string>& v, const char* s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// Gives each test a small dictionary and a cache of its own in a temporary folder. Index() goes
// through the same entry point for building, mapping and rebuilding, and Fichier() tells where the
// result is kept, so a test can damage or date that file between two calls. Googletest makes a new
// fixture for each test, hence a new folder, but what Oublie clears belongs to the class and
// outlives the fixture.
class IndexFormesFichier : public ::testing::Test {
protected:
    void SetUp() override {
        // Indexes already loaded in this process are let go first, so that the test starts from
        // its own files and not from what an earlier test left in memory.
        IndexFormes::Oublie();
        aff = dossier.Chemin() / "petit.aff";
        dic = dossier.Chemin() / "petit.dic";
        lexivor::essai::EcritFichier(aff, kAffixes);
        // Five entries, nine forms once the affixes are applied: chat, chats, maison, maisons,
        // garçon, garçons, lire, relire and écrire. The last entry has no flag and stands only for
        // itself.
        lexivor::essai::EcritFichier(dic, Dic({"chat/S", "maison/S", "garçon/S", "lire/R", "écrire"}));
    }
    // Runs before the members are destroyed, so the class lets go of its indexes while the
    // temporary folder that holds their files is still there.
    void TearDown() override { IndexFormes::Oublie(); }

    // Asks for the index of the small dictionary with the cache inside the temporary folder.
    // Whether it comes from memory, from the kept file or from a new build is decided by
    // IndexFormes; the tests steer it by calling Oublie or by changing the files. The shared
    // pointer keeps an index usable by the test even after Oublie.
    std::shared_ptr<const IndexFormes> Index() {
        return IndexFormes::Pour(UniChemin::DepuisNatif(aff.string()), UniChemin::DepuisNatif(dic.string()),
                                 kFrancais, UniChemin::DepuisNatif((dossier.Chemin() / "cache").string()));
    }
    // The path comes from IndexFormes itself, with the same cache folder and .dic as in Index(),
    // so the tests do not rely on how the file is named. Asking for it builds nothing: a test
    // calls Index() first when it needs the file to exist.
    fs::path Fichier() const {
        return IndexFormes::DonneFichier(UniChemin::DepuisNatif((dossier.Chemin() / "cache").string()),
                                         UniChemin::DepuisNatif(dic.string()))
            .Natif();
    }

    // Declared before the paths that are built from it in SetUp, and alive until the fixture goes,
    // after TearDown.
    lexivor::essai::DossierTemporaire dossier;
    fs::path aff, dic;
};

} // namespace essai_index
using namespace essai_index;

// Follows an index through its first life and its second: built from the dictionary, written to
// the cache, searched, then taken up again from the file.
TEST_F(IndexFormesFichier, ConstruitGardeEtProjette) {
    const auto index = Index();
    ASSERT_TRUE(index);
    // The file must be there as soon as the first call returns, for the second half of the test
    // reads its date and expects it to be used.
    EXPECT_TRUE(fs::exists(Fichier()));
    // The roots, their suffixed and prefixed forms.
    for (const char* forme : {"chat", "chats", "maisons", "garçons", "relire", "écrire"})
        EXPECT_TRUE(index->Contient(UniChaine::DepuisUTF8(forme).Vue())) << forme;
    // Membership is exact, unlike the search: a word that is not in the dictionary is refused, and
    // so is a known word with another capital.
    EXPECT_FALSE(index->Contient(u"chien"));
    EXPECT_FALSE(index->Contient(u"Chat")); // as written
    // One or two slips away, an accent forgotten.
    EXPECT_TRUE(Contient(Formes(*index, "chta"), "chat"));
    EXPECT_TRUE(Contient(Formes(*index, "masion"), "maison"));
    // Only the cedilla is missing, yet the form returned must carry it: the index proposes the
    // spelling of the dictionary, not the one that was typed.
    EXPECT_TRUE(Contient(Formes(*index, "garcon"), "garçon"));
    EXPECT_TRUE(Contient(Formes(*index, "mason"), "maison"));
    // Two slips at once, the cedilla forgotten and one "s" too many, and the target is a form made
    // by the suffix rule, not an entry of the .dic.
    EXPECT_TRUE(Contient(Formes(*index, "garconss"), "garçons"));

    // A second process maps the file it finds rather than building again.
    IndexFormes::Oublie();
    // Taken before the second call, so that a file written again would show by its date.
    const auto date = fs::last_write_time(Fichier());
    const auto relu = Index();
    ASSERT_TRUE(relu);
    // Tells a file that was mapped from an index built again in memory; the date alone would not
    // show a rebuild that wrote nothing.
    EXPECT_TRUE(relu->EstProjete());
    EXPECT_EQ(fs::last_write_time(Fichier()), date);
    // Both indexes are still held here, the built one and the mapped one, and must hold the same
    // number of forms.
    EXPECT_EQ(relu->DonneNombreFormes(), index->DonneNombreFormes());
}

// Cuts the kept file in half and expects three things of the next call: a working index, the
// damaged bytes kept under another name, and a whole file back in place.
TEST_F(IndexFormesFichier, UnFichierTronqueEstMisDeCoteEtReconstruit) {
    ASSERT_TRUE(Index());
    const std::string entier = lexivor::essai::LisFichier(Fichier());
    // The index is let go before its file is overwritten, so that the next call has to look at the
    // damaged file instead of answering from memory.
    IndexFormes::Oublie();
    lexivor::essai::EcritFichier(Fichier(), entier.substr(0, entier.size() / 2));
    const auto index = Index();
    ASSERT_TRUE(index);
    // A suffixed form is asked for, which shows that the affixes were applied again and not only
    // the roots read.
    EXPECT_TRUE(index->Contient(u"chats"));
    // The file set aside keeps the name of the original with ".endommage" added, and its size
    // shows that it is the cut half and not the new file.
    EXPECT_EQ(lexivor::essai::LisFichier(Fichier().string() + ".endommage").size(), entier.size() / 2);
    // Compared byte for byte: building twice from the same dictionary must give the same file.
    // Anything that varies from one build to the next, such as the time of the build, would break
    // this line if it were written into the file.
    EXPECT_EQ(lexivor::essai::LisFichier(Fichier()), entier);
}

// Changes the .dic under an index already in use. Oublie is not called between the two requests,
// so the change must be noticed within the same process, where an index for these very paths is
// already loaded.
TEST_F(IndexFormesFichier, ReconstruitQuandLeDictionnaireChange) {
    const auto avant = Index();
    ASSERT_TRUE(avant);
    // Checked before the change, so that finding the word afterwards can come only from the new
    // dictionary.
    EXPECT_FALSE(avant->Contient(u"chien"));
    lexivor::essai::EcritFichier(dic, Dic({"chat/S", "chien/S", "maison/S", "garçon/S", "lire/R", "écrire"}));
    // Pushes the date two seconds on. The two writings of the file may fall within the same tick
    // of a file system with coarse times, and the dates could then be equal.
    fs::last_write_time(dic, fs::last_write_time(dic) + std::chrono::seconds(2));
    const auto apres = Index();
    ASSERT_TRUE(apres);
    // The plural comes from the S flag of the new entry: the affixes are applied again over the
    // changed dictionary. The next line asks the same of the search, with two letters swapped.
    EXPECT_TRUE(apres->Contient(u"chiens"));
    EXPECT_TRUE(Contient(Formes(*apres, "chein"), "chien"));
    // The previous version is replaced, not set aside.
    EXPECT_FALSE(fs::exists(Fichier().string() + ".endommage"));
}

// Hands damaged bytes straight to the reader, without files, so that many cases can be tried
// quickly. First every seventh length shorter than the whole, then one changed byte at a time in
// an index of full length.
TEST_F(IndexFormesFichier, UnIndexAbimeNEstJamaisLuAuDelaDeSaFin) {
    ASSERT_TRUE(Index());
    const std::string entier = lexivor::essai::LisFichier(Fichier());
    // Copied to a 4-byte boundary, as a mapping is.
    std::vector<std::uint32_t> tampon;
    // Copies the bytes into the shared buffer and reads an index from there. The buffer is filled
    // again at each call, so an index from one call must be done with before the next, which the
    // tests below respect by keeping it within one expression or one if.
    const auto lis = [&](const std::string& octets) {
        // One word more than the division gives, to hold the remainder: 10 bytes need 10 / 4 + 1 =
        // 3 words, or 12 bytes. With no bytes at all there is still one word, so data() points to
        // real storage.
        tampon.assign(octets.size() / 4 + 1, 0);
        std::memcpy(tampon.data(), octets.data(), octets.size());
        // The true length is passed, not that of the buffer: the zeros that fill the last word are
        // not part of the index, and a cut file must look as short as it is.
        return IndexFormes::Lis({reinterpret_cast<const char*>(tampon.data()), octets.size()}, 0);
    };
    // The whole file has to be accepted in this form first; otherwise the refusals that follow
    // would prove nothing about the damage.
    ASSERT_TRUE(lis(entier));
    // Lengths 0, 7, 14 and so on, all below the full size. As 7 and 4 have no common divisor, the
    // cuts fall at each position within a 4-byte word, and not only between words.
    for (std::size_t taille = 0; taille < entier.size(); taille += 7)
        EXPECT_FALSE(lis(entier.substr(0, taille))) << taille;
    // Any byte changed: refused, or an index whose look-ups stay inside it.
    for (std::size_t i = 0; i < entier.size(); i += 3) {
        std::string abime = entier;
        // The exclusive or flips four bits, so the byte written always differs from the one it
        // replaces; storing a fixed value could leave some bytes as they were.
        abime[i] = static_cast<char>(abime[i] ^ 0x5A);
        // Both outcomes are allowed, because a change may fall where it still leaves a readable
        // index. The answers are not compared, for such an index may well find the wrong words:
        // what counts is that both look-ups come back.
        if (const auto index = lis(abime)) {
            index->Cherche(u"chta", 10);
            index->Contient(u"maisons");
        }
    }
}

// Words that no dictionary holds must cost little and break nothing: the test bounds the number of
// candidates and leaves open which ones come out.
TEST_F(IndexFormesFichier, LesMotsImpossiblesRestentBornes) {
    const auto index = Index();
    ASSERT_TRUE(index);
    // One word of 200 letters and one of exactly kLongueurMax, the limit that the index itself
    // declares.
    const std::u16string longs[] = {std::u16string(200, u'a'),
                                    std::u16string(IndexFormes::kLongueurMax, u'x')};
    for (const auto& mot : longs)
        EXPECT_LE(index->Cherche(mot, 10).size(), 10u);
    // Digits, punctuation, mixed scripts, halves of surrogate pairs and accents without a letter
    // under them. The halves are built from numbers because C++ does not allow a surrogate to be
    // written as a universal character name in a literal.
    const std::u16string bizarres[] = {u"123456",
                                       u"--//..!!",
                                       u"chatПривет東京",
                                       std::u16string(1, char16_t(0xD800)),
                                       std::u16string(u"ch") + char16_t(0xDC00) + u"t",
                                       u"\u0301\u0301"};
    for (const auto& mot : bizarres)
        EXPECT_LE(index->Cherche(mot, 10).size(), 10u);
}

// ---- With the system's dictionaries.

namespace essai_index {

// Asks for proposals through CacheMots, the way that joins the index to the system's dictionaries,
// where the fixture above uses the index alone. Being nested in a suite-wide environment, its
// tests share the dictionaries and what is cached for them.
class PropositionsIndex : public lexivor::essai::AvecDictionnairesSystemePourLaSuite {
protected:
    // Gives the proposals in the order of CacheMots, best first as the tests expect, or an empty
    // list when the language has no cache. Callers therefore check for an empty list before they
    // look at the first element.
    static std::vector<UniChaine> Propositions(eLangue langue, const char* mot) {
        const auto cache = lexivor::CacheMots::Pour(langue);
        // EXPECT and not ASSERT, because the fatal form returns without a value and googletest
        // allows it only in a function that returns void. The test is marked as failed and the
        // next line still has to cope with a null cache.
        EXPECT_TRUE(cache && cache->DonneIndexFormes());
        return cache ? cache->Propose(UniChaine::DepuisUTF8(mot).Vue()) : std::vector<UniChaine>{};
    }
};

// One misspelling with its language and the word wanted for it. The language matters to the
// result: "posible" appears in both lists and is looked up in a different dictionary each time.
struct Faute {
    eLangue langue;
    const char* mot;
    const char* attendu;
};

// Misspellings as writers make them: letters left out, doubled, swapped, struck beside, accents
// forgotten, spellings heard alike.
const Faute kFautes[] = {
    {kFrancais, "recherhe", "recherche"},
    {kFrancais, "langaue", "langue"},
    {kFrancais, "probleme", "problème"},
    {kFrancais, "gouvernment", "gouvernement"},
    {kFrancais, "apeller", "appeler"},
    {kFrancais, "conaissance", "connaissance"},
    {kFrancais, "bibliotheque", "bibliothèque"},
    {kFrancais, "beaucoups", "beaucoup"},
    {kFrancais, "malheureusment", "malheureusement"},
    {kFrancais, "notament", "notamment"},
    {kFrancais, "apartement", "appartement"},
    {kFrancais, "aggréable", "agréable"},
    {kFrancais, "acceuillir", "accueillir"},
    {kFrancais, "resource", "ressource"},
    {kFrancais, "language", "langage"},
    {kFrancais, "developper", "développer"},
    {kFrancais, "rapidment", "rapidement"},
    {kFrancais, "dificile", "difficile"},
    {kFrancais, "diffcile", "difficile"},
    {kFrancais, "exmple", "exemple"},
    {kFrancais, "fonctionement", "fonctionnement"},
    {kFrancais, "reponse", "réponse"},
    {kFrancais, "télépone", "téléphone"},
    {kFrancais, "telephone", "téléphone"},
    {kFrancais, "ordinnateur", "ordinateur"},
    {kFrancais, "ordinatuer", "ordinateur"},
    {kFrancais, "informatiqe", "informatique"},
    {kFrancais, "sytème", "système"},
    {kFrancais, "systeme", "système"},
    {kFrancais, "utilsateur", "utilisateur"},
    {kFrancais, "fichiier", "fichier"},
    {kFrancais, "fihcier", "fichier"},
    {kFrancais, "dossir", "dossier"},
    {kFrancais, "documnet", "document"},
    {kFrancais, "comande", "commande"},
    {kFrancais, "commnde", "commande"},
    {kFrancais, "programe", "programme"},
    {kFrancais, "pogramme", "programme"},
    {kFrancais, "parametre", "paramètre"},
    {kFrancais, "paramettre", "paramètre"},
    {kFrancais, "otpion", "option"},
    {kFrancais, "fenetre", "fenêtre"},
    {kFrancais, "clavir", "clavier"},
    {kFrancais, "sourris", "souris"},
    {kFrancais, "ecran", "écran"},
    {kFrancais, "imprimente", "imprimante"},
    {kFrancais, "reseau", "réseau"},
    {kFrancais, "serveru", "serveur"},
    {kFrancais, "memoire", "mémoire"},
    {kFrancais, "mémorie", "mémoire"},
    {kFrancais, "caractere", "caractère"},
    {kFrancais, "caractére", "caractère"},
    {kFrancais, "chaine", "chaîne"},
    {kFrancais, "numero", "numéro"},
    {kFrancais, "nomber", "nombre"},
    {kFrancais, "valuer", "valeur"},
    {kFrancais, "varaible", "variable"},
    {kFrancais, "fonciton", "fonction"},
    {kFrancais, "foncion", "fonction"},
    {kFrancais, "ereur", "erreur"},
    {kFrancais, "errreur", "erreur"},
    {kFrancais, "mesage", "message"},
    {kFrancais, "messsage", "message"},
    {kFrancais, "verison", "version"},
    {kFrancais, "mannuel", "manuel"},
    {kFrancais, "pgae", "page"},
    {kFrancais, "lingne", "ligne"},
    {kFrancais, "texet", "texte"},
    {kFrancais, "ecrire", "écrire"},
    {kFrancais, "executer", "exécuter"},
    {kFrancais, "éxécuter", "exécuter"},
    {kFrancais, "demarrer", "démarrer"},
    {kFrancais, "démarer", "démarrer"},
    {kFrancais, "arreter", "arrêter"},
    {kFrancais, "arêter", "arrêter"},
    {kFrancais, "instaler", "installer"},
    {kFrancais, "instalation", "installation"},
    {kFrancais, "configuartion", "configuration"},
    {kFrancais, "confiugration", "configuration"},
    {kFrancais, "repertoire", "répertoire"},
    {kFrancais, "répertoir", "répertoire"},
    {kFrancais, "chmein", "chemin"},
    {kFrancais, "acces", "accès"},
    {kFrancais, "accés", "accès"},
    {kFrancais, "driot", "droit"},
    {kFrancais, "utliser", "utiliser"},
    {kFrancais, "utilser", "utiliser"},
    {kFrancais, "necessaire", "nécessaire"},
    {kFrancais, "nécéssaire", "nécessaire"},
    {kFrancais, "necesaire", "nécessaire"},
    {kFrancais, "posible", "possible"},
    {kFrancais, "possibel", "possible"},
    {kFrancais, "maintenat", "maintenant"},
    {kFrancais, "toujour", "toujours"},
    {kFrancais, "toujous", "toujours"},
    {kFrancais, "jamias", "jamais"},
    {kFrancais, "souvant", "souvent"},
    {kFrancais, "pendnat", "pendant"},
    {kFrancais, "depuit", "depuis"},
    {kFrancais, "pourqoui", "pourquoi"},
    {kFrancais, "pourquio", "pourquoi"},
    {kFrancais, "commment", "comment"},
    {kFrancais, "coment", "comment"},
    {kFrancais, "quelqe", "quelque"},
    {kFrancais, "chsoe", "chose"},
    {kFrancais, "persone", "personne"},
    {kFrancais, "personnne", "personne"},
    {kFrancais, "travial", "travail"},
    {kFrancais, "entreprize", "entreprise"},
    {kFrancais, "societe", "société"},
    {kFrancais, "sociéte", "société"},
    {kFrancais, "economie", "économie"},
    {kFrancais, "politque", "politique"},
    {kFrancais, "histiore", "histoire"},
    {kFrancais, "geographie", "géographie"},
    {kFrancais, "mathematiques", "mathématiques"},
    {kFrancais, "francias", "français"},
    {kFrancais, "anglias", "anglais"},
    {kFrancais, "Angletere", "Angleterre"},
    {kFrancais, "vilel", "ville"},
    {kFrancais, "vilage", "village"},
    {kFrancais, "masion", "maison"},
    {kFrancais, "famile", "famille"},
    {kFrancais, "enfnat", "enfant"},
    {kFrancais, "enfent", "enfant"},
    {kFrancais, "écolle", "école"},
    {kFrancais, "profeseur", "professeur"},
    {kFrancais, "proffesseur", "professeur"},
    {kFrancais, "etudiant", "étudiant"},
    {kFrancais, "universite", "université"},
    {kFrancais, "excercice", "exercice"},
    {kFrancais, "quesiton", "question"},
    {kFrancais, "questoin", "question"},
    {kFrancais, "dificulté", "difficulté"},
    {kFrancais, "facilment", "facilement"},
    {kFrancais, "vraiement", "vraiment"},
    {kFrancais, "absolumment", "absolument"},
    {kFrancais, "actuelement", "actuellement"},
    {kFrancais, "eventuellement", "éventuellement"},
    {kFrancais, "immediatement", "immédiatement"},
    {kFrancais, "completement", "complètement"},
    {kFrancais, "generalement", "généralement"},
    {kFrancais, "egalement", "également"},
    {kFrancais, "seulment", "seulement"},
    {kFrancais, "surout", "surtout"},
    {kFrancais, "ensmeble", "ensemble"},
    {kFrancais, "demian", "demain"},
    {kFrancais, "semiane", "semaine"},
    {kFrancais, "samdi", "samedi"},
    {kFrancais, "dimanhe", "dimanche"},
    {kFrancais, "janveir", "janvier"},
    {kFrancais, "fevrier", "février"},
    {kFrancais, "aout", "août"},
    {kFrancais, "decembre", "décembre"},
    {kFrancais, "prochian", "prochain"},
    {kFrancais, "premeir", "premier"},
    {kFrancais, "deuxieme", "deuxième"},
    {kFrancais, "troisieme", "troisième"},
    {kFrancais, "plusieures", "plusieurs"},
    {kFrancais, "plusiuers", "plusieurs"},
    {kFrancais, "chauqe", "chaque"},
    {kFrancais, "certians", "certains"},
    {kFrancais, "different", "différent"},
    {kFrancais, "diférent", "différent"},
    {kFrancais, "importnat", "important"},
    {kFrancais, "nouveua", "nouveau"},
    {kFrancais, "nouvau", "nouveau"},
    {kFrancais, "ancein", "ancien"},
    {kFrancais, "petti", "petit"},
    {kFrancais, "heureu", "heureux"},
    {kFrancais, "malhereux", "malheureux"},
    {kFrancais, "faicle", "facile"},
    {kFrancais, "rapdie", "rapide"},
    {kFrancais, "simlpe", "simple"},
    {kFrancais, "probléme", "problème"},
    {kFrancais, "soluiton", "solution"},
    {kFrancais, "resultat", "résultat"},
    {kFrancais, "résulat", "résultat"},
    {kFrancais, "descision", "décision"},
    {kFrancais, "dévelopement", "développement"},
    {kFrancais, "parlment", "parlement"},
    {kFrancais, "president", "président"},
    {kFrancais, "minsitre", "ministre"},
    {kFrancais, "election", "élection"},
    {kFrancais, "europeen", "européen"},
    {kFrancais, "mnode", "monde"},
    {kFrancais, "pasy", "pays"},
    {kFrancais, "region", "région"},
    {kFrancais, "departement", "département"},
    {kFrancais, "comune", "commune"},
    {kFrancais, "populaiton", "population"},
    {kFrancais, "habitnat", "habitant"},
    {kFrancais, "medecin", "médecin"},
    {kFrancais, "medicament", "médicament"},
    {kFrancais, "maldie", "maladie"},
    {kFrancais, "sante", "santé"},
    {kFrancais, "restaurent", "restaurant"},
    {kFrancais, "réstaurant", "restaurant"},
    {kFrancais, "voitrue", "voiture"},
    {kFrancais, "velo", "vélo"},
    {kFrancais, "trian", "train"},
    {kFrancais, "aviion", "avion"},
    {kFrancais, "voyaeg", "voyage"},
    {kFrancais, "vacanses", "vacances"},
    {kFrancais, "hotel", "hôtel"},
    {kFrancais, "chateau", "château"},
    {kFrancais, "eglise", "église"},
    {kFrancais, "musee", "musée"},
    {kFrancais, "theatre", "théâtre"},
    {kFrancais, "cinema", "cinéma"},
    {kFrancais, "musqiue", "musique"},
    {kFrancais, "chansno", "chanson"},
    {kFrancais, "lirve", "livre"},
    {kFrancais, "jounral", "journal"},
    {kFrancais, "artilce", "article"},
    {kFrancais, "letre", "lettre"},
    {kFrancais, "courier", "courrier"},
    {kFrancais, "adrese", "adresse"},
    {kFrancais, "logicel", "logiciel"},
    {kFrancais, "logicile", "logiciel"},
    {kFrancais, "materiel", "matériel"},
    {kFrancais, "connection", "connexion"},
    {kFrancais, "conexion", "connexion"},
    {kFrancais, "securite", "sécurité"},
    {kFrancais, "sécurtié", "sécurité"},
    {kFrancais, "comtpe", "compte"},
    {kFrancais, "sauvgarde", "sauvegarde"},
    {kFrancais, "telecharger", "télécharger"},
    {kFrancais, "envoyre", "envoyer"},
    {kFrancais, "recevior", "recevoir"},
    {kFrancais, "ouvir", "ouvrir"},
    {kFrancais, "fermre", "fermer"},
    {kFrancais, "chosir", "choisir"},
    {kFrancais, "modifer", "modifier"},
    {kFrancais, "suprimer", "supprimer"},
    {kFrancais, "ajotuer", "ajouter"},
    {kFrancais, "aficher", "afficher"},
    {kFrancais, "chercer", "chercher"},
    {kFrancais, "trouvre", "trouver"},
    {kFrancais, "permetre", "permettre"},
    {kFrancais, "comencer", "commencer"},
    {kFrancais, "contineur", "continuer"},
    {kFrancais, "termnier", "terminer"},
    {kFrancais, "attandre", "attendre"},
    {kFrancais, "comprende", "comprendre"},
    {kFrancais, "aprendre", "apprendre"},
    {kFrancais, "connaitre", "connaître"},
    {kFrancais, "paraitre", "paraître"},
    {kFrancais, "etre", "être"},
    {kFrancais, "pouvior", "pouvoir"},
    {kFrancais, "voulior", "vouloir"},
    {kFrancais, "devior", "devoir"},
    {kFrancais, "savior", "savoir"},
    {kFrancais, "faloir", "falloir"},
    {kFrancais, "venri", "venir"},
    {kFrancais, "prednre", "prendre"},
    {kAnglais, "teh", "the"},
    {kAnglais, "tomorow", "tomorrow"},
    {kAnglais, "recieve", "receive"},
    {kAnglais, "seperate", "separate"},
    {kAnglais, "definately", "definitely"},
    {kAnglais, "occured", "occurred"},
    {kAnglais, "begining", "beginning"},
    {kAnglais, "beleive", "believe"},
    {kAnglais, "calender", "calendar"},
    {kAnglais, "cemetary", "cemetery"},
    {kAnglais, "collegue", "colleague"},
    {kAnglais, "comming", "coming"},
    {kAnglais, "commited", "committed"},
    {kAnglais, "concious", "conscious"},
    {kAnglais, "curiousity", "curiosity"},
    {kAnglais, "embarass", "embarrass"},
    {kAnglais, "enviroment", "environment"},
    {kAnglais, "existance", "existence"},
    {kAnglais, "familar", "familiar"},
    {kAnglais, "finaly", "finally"},
    {kAnglais, "foriegn", "foreign"},
    {kAnglais, "freind", "friend"},
    {kAnglais, "goverment", "government"},
    {kAnglais, "grammer", "grammar"},
    {kAnglais, "happend", "happened"},
    {kAnglais, "harrass", "harass"},
    {kAnglais, "humerous", "humorous"},
    {kAnglais, "immediatly", "immediately"},
    {kAnglais, "independant", "independent"},
    {kAnglais, "knowlege", "knowledge"},
    {kAnglais, "liason", "liaison"},
    {kAnglais, "libary", "library"},
    {kAnglais, "maintainance", "maintenance"},
    {kAnglais, "millenium", "millennium"},
    {kAnglais, "mispell", "misspell"},
    {kAnglais, "noticable", "noticeable"},
    {kAnglais, "ocasion", "occasion"},
    {kAnglais, "occassion", "occasion"},
    {kAnglais, "persistant", "persistent"},
    {kAnglais, "posession", "possession"},
    {kAnglais, "prefered", "preferred"},
    {kAnglais, "publically", "publicly"},
    {kAnglais, "recomend", "recommend"},
    {kAnglais, "refered", "referred"},
    {kAnglais, "relevent", "relevant"},
    {kAnglais, "religous", "religious"},
    {kAnglais, "resistence", "resistance"},
    {kAnglais, "responsability", "responsibility"},
    {kAnglais, "rythm", "rhythm"},
    {kAnglais, "sucessful", "successful"},
    {kAnglais, "succesful", "successful"},
    {kAnglais, "suprise", "surprise"},
    {kAnglais, "tendancy", "tendency"},
    {kAnglais, "therefor", "therefore"},
    {kAnglais, "threshhold", "threshold"},
    {kAnglais, "tounge", "tongue"},
    {kAnglais, "truely", "truly"},
    {kAnglais, "unfortunatly", "unfortunately"},
    {kAnglais, "wierd", "weird"},
    {kAnglais, "whith", "with"},
    {kAnglais, "wiht", "with"},
    {kAnglais, "adn", "and"},
    {kAnglais, "taht", "that"},
    {kAnglais, "thier", "their"},
    {kAnglais, "becuase", "because"},
    {kAnglais, "becasue", "because"},
    {kAnglais, "beacuse", "because"},
    {kAnglais, "acheive", "achieve"},
    {kAnglais, "accross", "across"},
    {kAnglais, "agressive", "aggressive"},
    {kAnglais, "apparant", "apparent"},
    {kAnglais, "arguement", "argument"},
    {kAnglais, "basicly", "basically"},
    {kAnglais, "buisness", "business"},
    {kAnglais, "catagory", "category"},
    {kAnglais, "commitee", "committee"},
    {kAnglais, "completly", "completely"},
    {kAnglais, "concensus", "consensus"},
    {kAnglais, "decieve", "deceive"},
    {kAnglais, "dissapear", "disappear"},
    {kAnglais, "dissapoint", "disappoint"},
    {kAnglais, "equiptment", "equipment"},
    {kAnglais, "excercise", "exercise"},
    {kAnglais, "experiance", "experience"},
    {kAnglais, "flourescent", "fluorescent"},
    {kAnglais, "fourty", "forty"},
    {kAnglais, "gaurd", "guard"},
    {kAnglais, "greatful", "grateful"},
    {kAnglais, "guage", "gauge"},
    {kAnglais, "hygene", "hygiene"},
    {kAnglais, "ignorence", "ignorance"},
    {kAnglais, "inteligence", "intelligence"},
    {kAnglais, "interupt", "interrupt"},
    {kAnglais, "kernal", "kernel"},
    {kAnglais, "lenght", "length"},
    {kAnglais, "liek", "like"},
    {kAnglais, "mischievious", "mischievous"},
    {kAnglais, "neice", "niece"},
    {kAnglais, "nieghbor", "neighbor"},
    {kAnglais, "occurance", "occurrence"},
    {kAnglais, "oppurtunity", "opportunity"},
    {kAnglais, "paralel", "parallel"},
    {kAnglais, "parliment", "parliament"},
    {kAnglais, "peice", "piece"},
    {kAnglais, "perseverence", "perseverance"},
    {kAnglais, "politican", "politician"},
    {kAnglais, "posible", "possible"},
    {kAnglais, "potatoe", "potato"},
    {kAnglais, "preceed", "precede"},
    {kAnglais, "privelege", "privilege"},
    {kAnglais, "probaly", "probably"},
    {kAnglais, "proffesional", "professional"},
    {kAnglais, "pronounciation", "pronunciation"},
    {kAnglais, "questionaire", "questionnaire"},
    {kAnglais, "realy", "really"},
    {kAnglais, "reccomend", "recommend"},
    {kAnglais, "rediculous", "ridiculous"},
    {kAnglais, "referance", "reference"},
    {kAnglais, "repitition", "repetition"},
    {kAnglais, "restaraunt", "restaurant"},
    {kAnglais, "sieze", "seize"},
    {kAnglais, "similiar", "similar"},
    {kAnglais, "sincerly", "sincerely"},
    {kAnglais, "speach", "speech"},
    {kAnglais, "strenght", "strength"},
    {kAnglais, "sucess", "success"},
    {kAnglais, "tatoo", "tattoo"},
    {kAnglais, "tecnology", "technology"},
    {kAnglais, "temperture", "temperature"},
    {kAnglais, "tommorrow", "tomorrow"},
    {kAnglais, "twelth", "twelfth"},
    {kAnglais, "tyrany", "tyranny"},
    {kAnglais, "vaccum", "vacuum"},
    {kAnglais, "vegtable", "vegetable"},
    {kAnglais, "visable", "visible"},
    {kAnglais, "writting", "writing"},
    {kAnglais, "writen", "written"},
    {kAnglais, "yeild", "yield"},
    {kAnglais, "fucntion", "function"},
    {kAnglais, "funtion", "function"},
    {kAnglais, "retrun", "return"},
    {kAnglais, "reutrn", "return"},
    {kAnglais, "stirng", "string"},
    {kAnglais, "strign", "string"},
    {kAnglais, "vairable", "variable"},
    {kAnglais, "varible", "variable"},
    {kAnglais, "paramter", "parameter"},
    {kAnglais, "arguemnt", "argument"},
    {kAnglais, "defualt", "default"},
    {kAnglais, "deafult", "default"},
    {kAnglais, "configuraiton", "configuration"},
    {kAnglais, "directroy", "directory"},
    {kAnglais, "direcotry", "directory"},
    {kAnglais, "proccess", "process"},
    {kAnglais, "procces", "process"},
    {kAnglais, "memroy", "memory"},
    {kAnglais, "compiel", "compile"},
    {kAnglais, "pakage", "package"},
    {kAnglais, "packge", "package"},
    {kAnglais, "instll", "install"},
    {kAnglais, "comand", "command"},
    {kAnglais, "commnad", "command"},
    {kAnglais, "optoin", "option"},
    {kAnglais, "optino", "option"},
    {kAnglais, "ouput", "output"},
    {kAnglais, "outptu", "output"},
    {kAnglais, "inptu", "input"},
    {kAnglais, "imput", "input"},
    {kAnglais, "serach", "search"},
    {kAnglais, "seach", "search"},
    {kAnglais, "recieved", "received"},
    {kAnglais, "acess", "access"},
    {kAnglais, "permision", "permission"},
    {kAnglais, "permisson", "permission"},
    {kAnglais, "availble", "available"},
    {kAnglais, "avaliable", "available"},
    {kAnglais, "useage", "usage"},
    {kAnglais, "usualy", "usually"},
    {kAnglais, "exmaple", "example"},
    {kAnglais, "exampel", "example"},
    {kAnglais, "documetn", "document"},
    {kAnglais, "manaul", "manual"},
    {kAnglais, "mannual", "manual"},
    {kAnglais, "verison", "version"},
    {kAnglais, "versoin", "version"},
    {kAnglais, "messgae", "message"},
    {kAnglais, "mesage", "message"},
    {kAnglais, "erorr", "error"},
    {kAnglais, "errror", "error"},
    {kAnglais, "warnign", "warning"},
    {kAnglais, "warnig", "warning"},
    {kAnglais, "sytem", "system"},
    {kAnglais, "systme", "system"},
    {kAnglais, "netowrk", "network"},
    {kAnglais, "netwrok", "network"},
    {kAnglais, "servre", "server"},
    {kAnglais, "passowrd", "password"},
    {kAnglais, "pasword", "password"},
    {kAnglais, "uesr", "user"},
    {kAnglais, "nubmer", "number"},
    {kAnglais, "numbr", "number"},
    {kAnglais, "charcter", "character"},
    {kAnglais, "charachter", "character"},
    {kAnglais, "widht", "width"},
    {kAnglais, "heigth", "height"},
    {kAnglais, "colum", "column"},
    {kAnglais, "coloumn", "column"},
    {kAnglais, "tabel", "table"},
    {kAnglais, "feild", "field"},
    {kAnglais, "recrod", "record"},
    {kAnglais, "reocrd", "record"},
    {kAnglais, "databse", "database"},
    {kAnglais, "qeury", "query"},
    {kAnglais, "finsih", "finish"},
    {kAnglais, "finihs", "finish"},
    {kAnglais, "stpo", "stop"},
    {kAnglais, "runing", "running"},
    {kAnglais, "runnning", "running"},
    {kAnglais, "exectue", "execute"},
    {kAnglais, "excute", "execute"},
    {kAnglais, "succeded", "succeeded"},
    {kAnglais, "faild", "failed"},
    {kAnglais, "failde", "failed"},
    {kAnglais, "retured", "returned"},
    {kAnglais, "thougth", "thought"},
    {kAnglais, "writeing", "writing"},
    {kAnglais, "knwo", "know"},
    {kAnglais, "konw", "know"},
    {kAnglais, "woudl", "would"},
    {kAnglais, "shoudl", "should"},
    {kAnglais, "coudl", "could"},
    {kAnglais, "whcih", "which"},
    {kAnglais, "wehn", "when"},
    {kAnglais, "whne", "when"},
    {kAnglais, "becomming", "becoming"},
    {kAnglais, "diffrent", "different"},
    {kAnglais, "diferent", "different"},
    {kAnglais, "differnt", "different"},
    {kAnglais, "improtant", "important"},
    {kAnglais, "probelm", "problem"},
    {kAnglais, "problme", "problem"},
    {kAnglais, "soultion", "solution"},
    {kAnglais, "solutoin", "solution"},
    {kAnglais, "questoin", "question"},
    {kAnglais, "quesiton", "question"},
    {kAnglais, "anwser", "answer"},
    {kAnglais, "answr", "answer"},
    {kAnglais, "langauge", "language"},
    {kAnglais, "languge", "language"},
    {kAnglais, "sentance", "sentence"},
    {kAnglais, "sentense", "sentence"},
    {kAnglais, "paragragh", "paragraph"},
    {kAnglais, "paragrpah", "paragraph"},
    {kAnglais, "chapetr", "chapter"},
    {kAnglais, "wrod", "word"},
    {kAnglais, "wrold", "world"},
    {kAnglais, "peopel", "people"},
    {kAnglais, "poeple", "people"},
    {kAnglais, "countyr", "country"},
    {kAnglais, "contry", "country"},
    {kAnglais, "compnay", "company"},
    {kAnglais, "comapny", "company"},
    {kAnglais, "bussiness", "business"},
    {kAnglais, "mangaer", "manager"},
    {kAnglais, "emplyee", "employee"},
    {kAnglais, "custmer", "customer"},
    {kAnglais, "cusotmer", "customer"},
    {kAnglais, "servcie", "service"},
    {kAnglais, "prodcut", "product"},
    {kAnglais, "produt", "product"},
    {kAnglais, "pirce", "price"},
    {kAnglais, "moeny", "money"},
    {kAnglais, "monye", "money"},
    {kAnglais, "yaer", "year"},
    {kAnglais, "yera", "year"},
    {kAnglais, "mnoth", "month"},
    {kAnglais, "monht", "month"},
    {kAnglais, "todya", "today"},
    {kAnglais, "tonigth", "tonight"},
    {kAnglais, "evenign", "evening"},
    {kAnglais, "afternon", "afternoon"},
    {kAnglais, "familiy", "family"},
    {kAnglais, "freinds", "friends"},
    {kAnglais, "chidlren", "children"},
    {kAnglais, "childern", "children"},
    {kAnglais, "beautifull", "beautiful"},
    {kAnglais, "beatiful", "beautiful"},
    {kAnglais, "wonderfull", "wonderful"},
    {kAnglais, "carefull", "careful"},
    {kAnglais, "helpfull", "helpful"},
    {kAnglais, "usefull", "useful"},
    {kAnglais, "successfull", "successful"},
    {kAnglais, "hopefuly", "hopefully"},
    {kAnglais, "actualy", "actually"},
    {kAnglais, "basicaly", "basically"},
    {kAnglais, "especialy", "especially"},
    {kAnglais, "generaly", "generally"},
    {kAnglais, "definitly", "definitely"},
    {kAnglais, "absolutly", "absolutely"},
    {kAnglais, "completley", "completely"},
    {kAnglais, "immediatley", "immediately"},
    {kAnglais, "unfortunatley", "unfortunately"},
    {kAnglais, "aparently", "apparently"},
    {kAnglais, "recomendation", "recommendation"},
    {kAnglais, "informaton", "information"},
    {kAnglais, "infomation", "information"},
    {kAnglais, "educaiton", "education"},
    {kAnglais, "dont", "don't"},
    {kAnglais, "didnt", "didn't"},
    {kAnglais, "doesnt", "doesn't"},
    {kAnglais, "isnt", "isn't"},
    {kAnglais, "havent", "haven't"},
    {kAnglais, "werent", "weren't"},
    {kAnglais, "wasnt", "wasn't"},
    {kAnglais, "Im", "I'm"},
    {kAnglais, "Ive", "I've"},
};

} // namespace essai_index
using namespace essai_index;

// Four plain slips that must succeed one by one. They are also in the long list, but there a share
// of misses is tolerated, and one of these could fail without being noticed.
TEST_F(PropositionsIndex, LesFautesDeFrappeSimplesOntLeurMotEnTete) {
    const Faute cas[] = {{kFrancais, "recherhe", "recherche"},
                         {kFrancais, "langaue", "langue"},
                         {kAnglais, "teh", "the"},
                         {kAnglais, "tomorow", "tomorrow"}};
    for (const Faute& c : cas) {
        SCOPED_TRACE(c.mot);
        const auto propositions = Propositions(c.langue, c.mot);
        // Fatal on purpose: front() on an empty vector is undefined, so the test must stop before
        // the next line.
        ASSERT_FALSE(propositions.empty());
        EXPECT_EQ(propositions.front().EnUTF8(), c.attendu);
    }
}

// Measures quality over the long list instead of judging each word: a change in the ranking may
// lose a few words as long as nine out of ten still have theirs in first place.
TEST_F(PropositionsIndex, LaPlupartDesFautesReellesOntLeurMotEnTete) {
    // Two separate tallies: enTete counts words whose expected spelling comes first, proposes
    // counts where it appears at whatever rank. Only the first decides the test; the gap between
    // them shows how much is lost to ranking and not to the search.
    std::size_t enTete = 0, proposes = 0;
    std::string manques;
    for (const Faute& f : kFautes) {
        const auto propositions = Propositions(f.langue, f.mot);
        // The emptiness check comes first and protects front(). A word without proposals is a miss
        // like another and is shown with "∅" in the list of misses.
        if (!propositions.empty() && propositions.front().EnUTF8() == f.attendu)
            ++enTete;
        else
            manques +=
                std::string(f.mot) + "→" + (propositions.empty() ? "∅" : propositions.front().EnUTF8()) + " ";
        // The comparison adds 0 or 1 for each proposal, so a word found in first place counts here
        // too, and a word adds one as long as its spelling is not proposed twice.
        for (const UniChaine& p : propositions)
            proposes += p.EnUTF8() == f.attendu;
    }
    // Converted before the division, which between integers would give 0 for anything short of a
    // perfect score. With 300 words, 270 in first place would give 0.9, just enough.
    const double part = static_cast<double>(enTete) / std::size(kFautes);
    // Puts the share in googletest's report, where it can be followed from run to run even while
    // the test passes. The line printed below also names the misses, each with the word that took
    // the first place.
    RecordProperty("part_en_tete", std::to_string(part));
    std::cout << "En tête : " << enTete << " / " << std::size(kFautes)
              << " ; parmi les propositions : " << proposes << "\nManqués : " << manques << '\n';
    // Keeps the share meaningful: dropping the hard words from the list would raise it, and this
    // floor limits how far the list can shrink.
    EXPECT_GE(std::size(kFautes), 300u);
    EXPECT_GE(part, 0.9);
}

// A word added by the user must be proposed like one of the dictionary, and without a new start:
// it is added after the class's dictionaries may already have been used.
TEST_F(PropositionsIndex, LesMotsPersonnelsSontProposes) {
    // The common object, taken by reference and shared by the whole process, so what is added here
    // is visible to the other tests until it is removed.
    auto& personnels = lexivor::MotsPersonnels::Commun();
    personnels.Ajoute(kFrancais, UniChaine("quillane"));
    const auto propositions = Propositions(kFrancais, "quilane");
    // Removed before the first ASSERT, which would leave the function on failure and let the word
    // stay for the tests that follow. The proposals are already copied into a vector of their own.
    personnels.Retire(kFrancais, UniChaine("quillane"));
    ASSERT_FALSE(propositions.empty());
    // "quilane" lacks one "l"; the personal word must come first, not merely appear among the
    // proposals.
    EXPECT_EQ(propositions.front().EnUTF8(), "quillane");
}

// The same concern as for the small index, now through the full path of proposals and in both
// languages: odd words must come back with a bounded list.
TEST_F(PropositionsIndex, LesMotsImpossiblesNeBloquentPas) {
    // Held in a named string because the loop keeps only a pointer to its characters; a temporary
    // would be gone before the first use.
    const std::string longs = std::string(200, 'e');
    for (const char* mot : {longs.c_str(), "1234567890", "--->>>", "grepПривет", "東京都", "a1b2c3d4"}) {
        SCOPED_TRACE(mot);
        // An empty list is accepted as well: only the upper limit, kNombreMaxSuggestions, is
        // checked, as these words have no right answer.
        EXPECT_LE(Propositions(kFrancais, mot).size(), lexivor::kNombreMaxSuggestions);
        EXPECT_LE(Propositions(kAnglais, mot).size(), lexivor::kNombreMaxSuggestions);
    }
    // These words go to the cache directly because the helper takes UTF-8, which has no valid form
    // for half a surrogate pair.
    const auto cache = lexivor::CacheMots::Pour(kFrancais);
    ASSERT_TRUE(cache);
    // A high half alone, a low half between letters, then 300 high halves in a row, which join the
    // broken encoding to an excessive length.
    for (const std::u16string& mot :
         {std::u16string(1, char16_t(0xD800)), std::u16string(u"ma") + char16_t(0xDC00) + u"son",
          std::u16string(300, char16_t(0xDBFF))})
        EXPECT_LE(cache->Propose(mot).size(), lexivor::kNombreMaxSuggestions);
}
