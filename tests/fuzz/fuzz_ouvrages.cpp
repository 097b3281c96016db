// The dictionary texts' readers and article parsers (the Littré, GCIDE): whatever the bytes of a
// dictzip body, a StarDict .ifo/.idx, a dictd .index or an article, the reader refuses them with an
// error naming the file, or answers look-ups within them; a parser gives records or plain text.

#include "Mutateur.h"
#include "OutilsPilotes.h"

#include "lexivor/ArticleGcide.h"
#include "lexivor/ArticleLittre.h"
#include "lexivor/DicoStarDict.h"
#include "plateforme/lexivor/tests/EcritureDictzip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// A small body of our own, and its StarDict and dictd descriptions.
const std::string kCorps = "Premier article d'essai.\nSecond article, plus long, sur deux lignes.\n";
// The explicit lengths keep the NUL bytes, at which a plain literal would stop. An entry is the
// key, a NUL, then offset and size as big-endian 32-bit numbers: the first covers bytes 0 to 24
// (size 0x19 = 25), the second 43 bytes from offset 25, leaving out the body's last newline.
const std::string kIdx = std::string("ESSAI\0\0\0\0\0\0\0\0\x19", 14) + std::string("\xC3\x89SSAI\0\0\0\0\x19\0\0\0\x2B", 15);
// idxfilesize is the byte count of kIdx, 14 + 15 = 29, and wordcount its two entries; change them
// together.
const std::string kIfo = "StarDict's dict ifo file\nversion=2.4.2\nbookname=Essai\nwordcount=2\nidxfilesize=29\n"
                         "sametypesequence=g\n";
// Offsets and sizes are in dictd's base-64 digits: A = 0, Z = 25, r = 43, so these are the same
// two ranges as in kIdx.
const std::string kIndexDictd = "essai\tA\tZ\nEssai long\tZ\tr\n";

fs::path Dossier() {
    const fs::path d = fs::path(QUILLANE_DOSSIER_SORTIE_FUZZ) / "ouvrages";
    fs::create_directories(d);
    return d;
}

// The temporary stream closes at the end of the statement, so the bytes are on file before a
// reader opens it. Binary mode keeps newlines and NULs as given.
void Ecris(const fs::path& chemin, std::string_view octets) {
    std::ofstream(chemin, std::ios::binary | std::ios::trunc).write(octets.data(), std::streamsize(octets.size()));
}

// The body the index drivers point into, written once per base.
void EcrisCorps(const fs::path& base) {
    const fs::path chemin = base.string() + ".dict.dz";
    // A body left by an earlier run is kept too: after a change to kCorps, delete it from the
    // output folder.
    if (!fs::exists(chemin))
        Ecris(chemin, essai_dictzip::Dictzip(kCorps, 32));
}

// No match is required, since a mutated index may have lost its keys. An error thrown by a look-up
// reaches the calling driver's catch and counts as a refusal.
void Cherche(const lexivor::DicoTextes& dico) {
    for (const char* mot : {"essai", "ESSAI", "essai long", "", "x"})
        for (const lexivor::ArticleBrut& a : dico.Cherche(mot))
            EXPECT_LE(a.texte.size(), dico.Corps().Taille());
}

bool Refuse(const lexivor::ErreurFichierOuvrage& e) {
    // Checked first because an empty name would be found in any message, and the next check would
    // prove nothing.
    EXPECT_FALSE(e.Fichier().empty());
    EXPECT_NE(std::string(e.what()).find(e.Fichier()), std::string::npos);
    return false;
}

bool LisDictzip(std::string_view octets) {
    const fs::path chemin = Dossier() / "fuzz.dict.dz";
    Ecris(chemin, octets);
    try {
        const lexivor::CorpsDictzip corps(chemin.string());
        const std::uint64_t taille = corps.Taille();
        // The cap bounds the read and makes the 32-bit cast lossless; the 69 bytes of kCorps are
        // read whole.
        EXPECT_EQ(corps.Lis(0, static_cast<std::uint32_t>(std::min<std::uint64_t>(taille, 9000))).size(),
                  std::min<std::uint64_t>(taille, 9000));
        // The guard keeps the unsigned subtraction from wrapping on short bodies; with 69 bytes,
        // the read starts at 59.
        if (taille > 10)
            corps.Lis(taille - 10, 10);
        // The offset just past the end must be refused even for one byte, including offset 0 of an
        // empty body.
        EXPECT_THROW(corps.Lis(taille, 1), lexivor::ErreurFichierOuvrage);
        return true;
    } catch (const lexivor::ErreurFichierOuvrage& e) {
        return Refuse(e);
    }
}

// The input is the .ifo, a record separator (0x1E), then the .idx.
bool LisStarDict(std::string_view octets) {
    const fs::path base = Dossier() / "fuzz-stardict";
    // Only the first separator splits; later ones belong to the .idx.
    const std::size_t separateur = octets.find('\x1e');
    Ecris(base.string() + ".ifo", octets.substr(0, separateur));
    // Without a separator the whole input is the .ifo and the .idx is empty. The test is needed
    // because npos + 1 wraps to 0, which would pass the whole input as index.
    Ecris(base.string() + ".idx", separateur == std::string_view::npos ? std::string_view() : octets.substr(separateur + 1));
    EcrisCorps(base);
    try {
        const lexivor::DicoStarDict dico(base.string());
        Cherche(dico);
        return true;
    } catch (const lexivor::ErreurFichierOuvrage& e) {
        return Refuse(e);
    }
}

bool LisDictd(std::string_view octets) {
    const fs::path base = Dossier() / "fuzz-dictd";
    Ecris(base.string() + ".index", octets);
    // The body must sit beside the index under the same base name before the dictionary is opened.
    EcrisCorps(base);
    try {
        const lexivor::DicoDictd dico(base.string());
        Cherche(dico);
        return true;
    } catch (const lexivor::ErreurFichierOuvrage& e) {
        return Refuse(e);
    }
}

// There is no catch here: input that can't be analysed must come back with analyse false, not as
// an exception. The text may not outgrow its marked-up source.
bool LisArticleLittre(std::string_view octets) {
    const lexivor::ArticleLittre a = lexivor::AnalyseArticleLittre(octets);
    EXPECT_LE(a.texte.size(), octets.size());
    return a.analyse;
}

bool LisArticleGcide(std::string_view octets) {
    const lexivor::ArticleGcide a = lexivor::AnalyseArticleGcide(octets);
    return a.analyse;
}

} // namespace

// The first argument matches the folder name given to EcrisGraine below; rename both together.
TEST(Fuzz, Dictzip) { fuzz::Parcours("dictzip", 800, LisDictzip); }
TEST(Fuzz, IndexStarDict) { fuzz::Parcours("index-stardict", 800, LisStarDict); }
TEST(Fuzz, IndexDictd) { fuzz::Parcours("index-dictd", 800, LisDictd); }
TEST(Fuzz, ArticleLittre) { fuzz::Parcours("article-littre", 3000, LisArticleLittre); }
TEST(Fuzz, ArticleGcide) { fuzz::Parcours("article-gcide", 3000, LisArticleGcide); }

// Writes the seeds from small inputs of our own: run with --gtest_also_run_disabled_tests when the
// formats' readers change.
TEST(FuzzGraines, DISABLED_Ouvrages) {
    fuzz::EcrisGraine("dictzip", "petit.dict.dz", essai_dictzip::Dictzip(kCorps, 32));
    fuzz::EcrisGraine("dictzip", "un-bloc.dict.dz", essai_dictzip::Dictzip("Un seul bloc.\n"));
    fuzz::EcrisGraine("dictzip", "vide.dict.dz", essai_dictzip::Dictzip(""));
    // Joined in the order LisStarDict splits them; kIfo must not contain 0x1E itself.
    fuzz::EcrisGraine("index-stardict", "deux-cles.bin", kIfo + '\x1e' + kIdx);
    fuzz::EcrisGraine("index-dictd", "deux-cles.index", kIndexDictd);
    fuzz::EcrisGraine("article-littre", "essai.txt",
                      "<i><small>(è-sè) s. m.</small></i>\n\n"
                      "<b>1°</b> Épreuve faite d'une chose. \n"
                      "<span foreground=\"#0000CD\">Un texte d'essai</span>, <span foreground=\"#B22222\">AUTEUR</span>, "
                      "<span foreground=\"#556B2F\">Œuvre, II, 3</span>.\n"
                      "    Coup d'essai, premier ouvrage. \n\n"
                      "<b>2°</b> Ouvrage court.\n\n"
                      "<b><big>PROVERBE</big></b>\n\n    <i>Essai n'est pas œuvre</i> ; un début.\n\n"
                      "<b><big>HISTORIQUE</big></b>\n\n    XIIe s. \n"
                      "<span foreground=\"#0000CD\">Vieil essai</span>, <span foreground=\"#B22222\"></span>, "
                      "<span foreground=\"#556B2F\">Ch. I</span>.\n\n"
                      "<b><big>ÉTYMOLOGIE</big></b>\n\n    Du latin exagium.\n\n"
                      "<b><big>SUPPLÉMENT AU DICTIONNAIRE</big></b>\nESSAI. Ajoutez :\n");
    fuzz::EcrisGraine("article-gcide", "test.txt",
                      "Test \\Test\\ (t[e^]st), v. t. [imp. & p. p. {Tested}; p. pr. & vb. n.\n"
                      "   {Testing}.] [OF. test; see {Trial}.]\n"
                      "   1. To put to the proof.\n      [PJC]\n\n"
                      "            A line quoted for the test.\n"
                      "                                                  --Nobody.\n      [PJC]\n\n"
                      "   Note: A note with caf['e] and na[\"i]ve.\n         [PJC]\n\n"
                      "   {Test case}, a case made to try a thing.\n      [PJC]\n");
}
