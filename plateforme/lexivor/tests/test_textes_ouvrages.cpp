// The dictionary texts on the system's packages: the Littré (stardict-xmlittre) and GCIDE
// (dict-gcide) found and parsed, and each damaged file — cut from the real ones into the build
// folder — turning its work off with an error naming the file.

#include "EcritureDictzip.h"

#include "lexivor/TextesOuvrages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;
using lexivor::OuvrageTextes;

namespace {

// The expected texts, counts and offsets below come from the files installed in these two folders.
// The damage cases copy from them into the build tree and alter the copies, so the installed files
// stay as they are.
const fs::path kLittre = "/usr/share/stardict/dic";
const fs::path kGcide = "/usr/share/dictd";

// One file stands for the whole package here: with the .ifo there but the index or the body
// missing, the tests run and fail instead of being skipped.
bool LittrePresent() { return fs::exists(kLittre / "XMLittre.ifo"); }
bool GcidePresent() { return fs::exists(kGcide / "gcide.index"); }

// Reads in binary mode, because the compressed bodies hold bytes that must not be translated. A
// file that cannot be opened gives an empty string, which Remplace then reports as a text not
// found.
std::string Lis(const fs::path& chemin) {
    std::ifstream flux(chemin, std::ios::binary);
    std::ostringstream tout;
    tout << flux.rdbuf();
    return tout.str();
}

// The length comes from the view, not from a terminator, so zero bytes in a compressed body are
// written too. The temporary stream is closed at the end of the statement, so the file is complete
// before a reader opens it.
void Ecris(const fs::path& chemin, std::string_view contenu) {
    std::ofstream(chemin, std::ios::binary | std::ios::trunc).write(contenu.data(), std::streamsize(contenu.size()));
}

std::string Minuscules(std::string t) {
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char gives for the bytes of accented letters.
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    return t;
}

// One reader per work for the whole file: opening them is what the program does once.
const OuvrageTextes& Littre() {
    // Built on the first call, not at program start, so a machine without the package reaches
    // GTEST_SKIP before anything is opened. The damage test also uses this instance as the work
    // that must go on answering.
    static const OuvrageTextes ouvrage(OuvrageTextes::Sorte::Littre, kLittre.string());
    return ouvrage;
}
const OuvrageTextes& Gcide() {
    static const OuvrageTextes ouvrage(OuvrageTextes::Sorte::Gcide, kGcide.string());
    return ouvrage;
}

} // namespace

TEST(TextesOuvrages, MaisonnetteDuLittre) {
    if (!LittrePresent())
        GTEST_SKIP() << "stardict-xmlittre absent";
    const auto articles = Littre().ArticlesLittre("maisonnette");
    // ASSERT and not EXPECT: the lines below index the vector, and an empty result must end the
    // test before articles[0] is read. The same holds for the other size checks ahead of an index.
    ASSERT_EQ(articles.size(), 1u);
    const lexivor::ArticleLittre& a = articles[0];
    // An article that could not be split into fields has this flag false and gives its plain text,
    // as ArticleNonAnalysableDonneSonTexte shows; the field checks below suppose the split worked.
    ASSERT_TRUE(a.analyse);
    EXPECT_EQ(a.prononciation, "mê-zo-nè-t'");
    EXPECT_EQ(a.categorie, "s. f.");
    ASSERT_FALSE(a.sens.empty());
    EXPECT_EQ(a.sens[0].texte, "Petite maison.");
    ASSERT_FALSE(a.sens[0].citations.empty());
    // The reference of a quotation is split in three: author, work and place are separate fields,
    // each keeping its own full stops and commas.
    EXPECT_EQ(a.sens[0].citations[0].auteur, "SCARR.");
    EXPECT_EQ(a.sens[0].citations[0].oeuvre, "Rom. com.");
    EXPECT_EQ(a.sens[0].citations[0].lieu, "II, 16");
    EXPECT_NE(a.sens[0].citations[0].texte.find("Ragotin"), std::string::npos);
    ASSERT_GE(a.historique.size(), 3u);
    EXPECT_EQ(a.historique[0].siecle, "XIIe s.");
    ASSERT_EQ(a.historique[0].citations.size(), 1u);
    EXPECT_EQ(a.historique[0].citations[0].auteur, "BENOÎT");
    // rfind with a start of 0 can match only at position 0, so comparing its result with 0 is a
    // "starts with" test. The tests use it wherever the full text is too long to quote.
    EXPECT_EQ(a.etymologie.rfind("Diminutif de maison", 0), 0u) << a.etymologie;
}

TEST(TextesOuvrages, EcureuilSansAccentNiCapitales) {
    if (!LittrePresent())
        GTEST_SKIP() << "stardict-xmlittre absent";
    // Case and accents must both be ignored, including on "É", which takes two bytes in UTF-8:
    // lowering ASCII letters alone would miss the third spelling.
    for (const char* mot : {"ecureuil", "écureuil", "ÉCUREUIL", "Ecureuil"}) {
        const auto articles = Littre().ArticlesLittre(mot);
        ASSERT_EQ(articles.size(), 1u) << mot;  // ÉCUREUIL and ECUREUIL are one article
        const lexivor::ArticleLittre& a = articles[0];
        EXPECT_EQ(a.vedette, "ÉCUREUIL");
        ASSERT_GE(a.sens.size(), 2u);
        // The number is taken out of the text: "1°" goes to numero and texte starts directly at
        // "Petit quadrupède".
        EXPECT_EQ(a.sens[0].numero, "1°");
        EXPECT_EQ(a.sens[0].texte.rfind("Petit quadrupède", 0), 0u);
        EXPECT_EQ(a.sens[1].numero, "2°");
        ASSERT_FALSE(a.sens[1].locutions.empty());
        EXPECT_EQ(a.sens[1].locutions[0].texte.rfind("Écureuil volant", 0), 0u);
        EXPECT_NE(a.supplement.find("Ajoutez"), std::string::npos);
    }
    EXPECT_TRUE(Littre().ArticlesLittre("logiciel").empty());  // no modern words
}

TEST(TextesOuvrages, SectionsDuLittre) {
    if (!LittrePresent())
        GTEST_SKIP() << "stardict-xmlittre absent";
    const auto ami = Littre().ArticlesLittre("ami");
    ASSERT_FALSE(ami.empty());
    ASSERT_EQ(ami[0].proverbes.size(), 3u);
    EXPECT_EQ(ami[0].proverbes[0].texte.rfind("Ami au prêter, ennemi au rendre", 0), 0u);
    EXPECT_EQ(ami[0].remarque.texte.rfind("Suivant Laveaux", 0), 0u);
    // The remark is a text with its own quotations, kept apart from those of the senses.
    EXPECT_EQ(ami[0].remarque.citations.size(), 2u);
    const auto abaisser = Littre().ArticlesLittre("abaisser");
    ASSERT_FALSE(abaisser.empty());
    // Unlike a sense, the synonym section keeps its numbering inside the text, so the "1°" is part
    // of the expected beginning.
    EXPECT_EQ(abaisser[0].synonyme.rfind("1° BAISSER, ABAISSER.", 0), 0u);
}

TEST(TextesOuvrages, HouseAvecEtymologieDeGcide) {
    if (!GcidePresent())
        GTEST_SKIP() << "dict-gcide absent";
    const auto articles = Gcide().ArticlesGcide("house");
    ASSERT_GE(articles.size(), 3u);  // n., v. t., v. i.
    // The noun must come first: the order of the articles is part of what is checked, since the
    // lines below read index 0 as the noun.
    const lexivor::ArticleGcide& nom = articles[0];
    ASSERT_TRUE(nom.analyse);
    EXPECT_EQ(nom.vedette, "House");
    EXPECT_EQ(nom.categorie, "n.");
    EXPECT_EQ(nom.etymologie.rfind("OE. hous, hus, AS.", 0), 0u) << nom.etymologie;
    ASSERT_FALSE(nom.formes.empty());
    // A form is a pair of its label, then the word, and the label keeps its full stop.
    EXPECT_EQ(nom.formes[0], (std::pair<std::string, std::string>("pl.", "Houses")));
    ASSERT_GE(nom.sens.size(), 11u);
    EXPECT_EQ(nom.sens[0].numero, "1.");
    ASSERT_FALSE(nom.sens[0].citations.empty());
    EXPECT_EQ(nom.sens[0].citations[0].auteur, "Bacon.");
    // Searched with any_of since the note's rank does not matter here; the word "Note:" stays at
    // the head of the stored text.
    EXPECT_TRUE(std::any_of(nom.notes.begin(), nom.notes.end(),
                            [](const std::string& n) { return n.rfind("Note: House is much used", 0) == 0; }));
    EXPECT_NE(std::find(nom.renvois.begin(), nom.renvois.end(), "Hide"), nom.renvois.end());
    EXPECT_NE(std::find(nom.renvois.begin(), nom.renvois.end(), "Congress"), nom.renvois.end());
}

TEST(TextesOuvrages, GoAvecSesTempsPrimitifs) {
    if (!GcidePresent())
        GTEST_SKIP() << "dict-gcide absent";
    const auto articles = Gcide().ArticlesGcide("go");
    // Found by its category and not by rank, so the test does not depend on how many articles "go"
    // has before the intransitive verb.
    const auto verbe = std::find_if(articles.begin(), articles.end(),
                                    [](const lexivor::ArticleGcide& a) { return a.categorie == "v. i."; });
    ASSERT_NE(verbe, articles.end());
    std::vector<std::pair<std::string, std::string>> formes;
    // Lowered before the comparison, so that the capitals of the forms do not count; the labels
    // are compared as they stand.
    for (const auto& [etiquette, forme] : verbe->formes)
        formes.emplace_back(etiquette, Minuscules(forme));
    const std::vector<std::pair<std::string, std::string>> attendues = {
        {"imp.", "went"}, {"p. p.", "gone"}, {"p. pr. & vb. n.", "going"}};
    // The whole list is compared: a missing form, an extra one or another order fails. "p. pr. &
    // vb. n." must stay one label in spite of its "&".
    EXPECT_EQ(formes, attendues);
    EXPECT_EQ(verbe->etymologie.rfind("OE. gan, gon, AS. gān", 0), 0u) << verbe->etymologie;
    ASSERT_FALSE(verbe->notes.empty());
    EXPECT_EQ(verbe->notes[0].rfind("Note: In old writers go", 0), 0u);
}

// Every article of both works, read from one inflated body: records for nearly all, plain text for
// the rest, and no failure.
TEST(TextesOuvrages, TousLesArticlesSeLisent) {
    if (!LittrePresent() || !GcidePresent())
        GTEST_SKIP() << "stardict-xmlittre ou dict-gcide absent";
    // The readers are opened directly, on a base path without extension, because OuvrageTextes
    // answers for one word while this test needs the whole index and body.
    const lexivor::DicoStarDict littre((kLittre / "XMLittre").string());
    const lexivor::DicoDictd gcide((kGcide / "gcide").string());
    // The casts give both addresses the one type that the braced list needs; two different pointer
    // types would not deduce.
    for (const lexivor::DicoTextes* dico : {static_cast<const lexivor::DicoTextes*>(&littre),
                                            static_cast<const lexivor::DicoTextes*>(&gcide)}) {
        // Inflated once and kept for the loop: the articles below are views into this string, so
        // it must outlive them. The size is narrowed to 32 bits, which limits this reading to
        // bodies under 4 GiB.
        const std::string corps = dico->Corps().Lis(0, static_cast<std::uint32_t>(dico->Corps().Taille()));
        std::size_t lus = 0, analyses = 0;
        // The largest 64-bit value serves as "no previous position", so that a first entry at
        // position 0 is not taken for a repeat.
        std::uint64_t precedent = ~std::uint64_t{0};
        for (const auto& e : dico->Index().Entrees()) {
            // Compares with the entry just before, so keys of one article are merged when they
            // follow each other; the same article met again further on is counted again, in both
            // totals.
            if (e.position == precedent)
                continue;  // the same article under another key
            precedent = e.position;
            const std::string_view texte = std::string_view(corps).substr(e.position, e.taille);
            ++lus;
            // The address tells which of the two works is being read, and so which parser applies.
            if (dico == &littre) {
                const auto a = lexivor::AnalyseArticleLittre(texte);
                // The boolean adds 0 or 1. For the Littré the flag is not enough: the article must
                // also have given a sense, an etymology or a supplement, so a split that leaves
                // all three empty counts as a miss.
                analyses += a.analyse && (!a.sens.empty() || !a.etymologie.empty() || !a.supplement.empty());
            } else {
                const auto a = lexivor::AnalyseArticleGcide(texte);
                analyses += a.analyse;
            }
        }
        // At least 99 in 100: with 1000 articles read, 990 must be split into fields. The message
        // gives both totals, so a drop can be measured.
        EXPECT_GE(static_cast<double>(analyses), 0.99 * static_cast<double>(lus)) << analyses << " / " << lus;
    }
}

TEST(TextesOuvrages, NotationDesAccentsDeGcide) {
    // The accent may stand before the letter, as in "[=y]", or after it, as in "[e^]". In
    // "[root]47a" the sign replaces the brackets alone and "47a" stays. Brackets that are no
    // accent, like "[Obs.]", come through unchanged, and so does a "[" that nothing closes.
    const std::pair<const char*, const char*> cas[] = {
        {"caf['e]", "café"}, {"na[\"i]ve", "naïve"}, {"b[=y]", "bȳ"}, {"w[e^]nt", "wĕnt"},
        {"C[ae]sar", "Cæsar"}, {"[root]47a", "√47a"}, {"[Obs.]", "[Obs.]"}, {"[", "["}};
    for (const auto& [gcide, unicode] : cas)
        EXPECT_EQ(lexivor::ConvertitAccentsGcide(gcide), unicode) << gcide;
}

TEST(TextesOuvrages, ArticleNonAnalysableDonneSonTexte) {
    // The fallback text is not the raw input: the tags are dropped, the entities decoded
    // ("&lt;un&gt;" becomes "<un>") and the line break kept.
    const auto littre = lexivor::AnalyseArticleLittre("<i><small>(a-b s. m.</small></i>\n<b>1°</b> Sens &lt;un&gt;.");
    EXPECT_FALSE(littre.analyse);
    EXPECT_EQ(littre.texte, "(a-b s. m.\n1° Sens <un>.");
    // An entry on the database itself has no headword line to split, so its text must come back
    // unchanged, indentation included.
    const auto gcide = lexivor::AnalyseArticleGcide("00-database-info\n   This file was converted");
    EXPECT_FALSE(gcide.analyse);
    EXPECT_EQ(gcide.texte, "00-database-info\n   This file was converted");
}

TEST(TextesOuvrages, PaquetAbsentNommeLePaquet) {
    const fs::path vide = fs::path(LEXIVOR_CACHE_ESSAI) / "ouvrages-vide";
    fs::create_directories(vide);
    // A work that cannot be opened does not throw: the object is built, EstActif answers false and
    // DonneErreur holds the reason.
    const OuvrageTextes littre(OuvrageTextes::Sorte::Littre, vide.string());
    const OuvrageTextes gcide(OuvrageTextes::Sorte::Gcide, vide.string());
    EXPECT_FALSE(littre.EstActif());
    EXPECT_FALSE(gcide.EstActif());
    // With nothing installed the message must give the name of the package, unlike the damage
    // cases further on, where it gives the path of a file.
    EXPECT_NE(littre.DonneErreur().find("stardict-xmlittre"), std::string::npos);
    EXPECT_NE(gcide.DonneErreur().find("dict-gcide"), std::string::npos);
    // Asking a work that is off is allowed and finds nothing, so callers need not test EstActif
    // first.
    EXPECT_TRUE(littre.ArticlesLittre("maison").empty());
}

namespace {

// A damaged copy of a work's files: `prepare` writes them into `dossier`, cut from the real ones.
struct CasEndommage {
    // Also the name of the case's folder in the build tree, so it must be unique and valid as a
    // folder name.
    const char* nom;
    OuvrageTextes::Sorte sorte;
    const char* fichierNomme;  // the file the error must name
    // Called once the folder exists and is empty. It must write the complete set of files, so that
    // the damage is the one possible cause of the error.
    std::function<void(const fs::path& dossier)> prepare;
    // The cases that fail at opening leave this out; the two broken chunks set it to true.
    bool alaLecture = false;  // the fault shows when an article is read, not at opening
};

void CopieLittre(const fs::path& d) {
    for (const char* f : {"XMLittre.ifo", "XMLittre.idx", "XMLittre.dict.dz"})
        fs::copy_file(kLittre / f, d / f, fs::copy_options::overwrite_existing);
}
void CopieGcide(const fs::path& d) {
    for (const char* f : {"gcide.index", "gcide.dict.dz"})
        fs::copy_file(kGcide / f, d / f, fs::copy_options::overwrite_existing);
}
void Remplace(const fs::path& f, const std::string& avant, const std::string& apres) {
    std::string t = Lis(f);
    const auto pos = t.find(avant);
    // A fatal assertion leaves this helper, not the test that called it: the file then stays
    // undamaged and the failure shows which text the installed files no longer hold.
    ASSERT_NE(pos, std::string::npos) << avant;
    t.replace(pos, avant.size(), apres);
    Ecris(f, t);
}
void Tronque(const fs::path& f, double part) {
    // The 3 extra bytes move the cut off the exact fraction: a file of 1000 bytes cut at 0.5 keeps
    // 503.
    fs::resize_file(f, static_cast<std::uintmax_t>(static_cast<double>(fs::file_size(f)) * part) + 3);
}
// Replaces a real body by a small valid one holding its first 64 KiB: the index then points past it.
void CorpsCourt(const fs::path& f) {
    // Declared outside the block so that the text outlives the reader, which is destroyed before
    // Ecris rewrites the same path.
    std::string texte;
    {
        // The first chunk of the real file, read through our own reader.
        lexivor::CorpsDictzip reel(f.string());
        texte = reel.Lis(0, 65536);
    }
    // Compressed again into a valid file, so the body opens normally and the fault left to find is
    // an index entry past its end.
    Ecris(f, essai_dictzip::Dictzip(texte));
}
// Overwrites the compressed bytes of the chunk holding uncompressed offset `position`.
void CasseBloc(const fs::path& f, std::uint64_t position) {
    std::string t = Lis(f);
    // Read as unsigned bytes: a signed char of 0x80 or more would turn negative and spoil the
    // shifts and ORs below.
    const auto* p = reinterpret_cast<const unsigned char*>(t.data());
    // Bytes 10 and 11 of a gzip header with an extra field hold that field's length, low byte
    // first: 0x34 then 0x12 gives 0x1234. The fixed header and these two bytes make the 12 added
    // below.
    const std::size_t extra = p[10] | (p[11] << 8);
    // In the dictzip extra field, bytes 18 and 19 of the file hold the uncompressed length of a
    // chunk, and the table of compressed sizes starts at byte 22, two bytes for each chunk.
    const std::size_t longueur = p[18] | (p[19] << 8);
    std::size_t debut = 12 + extra;  // neither name nor comment in these files
    // Adds up the compressed sizes of the chunks before the wanted one. With chunks of 50000
    // bytes, position 120000 falls in chunk 2, so the sizes at bytes 22 and 24 are added.
    for (std::size_t b = 0; b < position / longueur; ++b)
        debut += p[22 + 2 * b] | (p[23 + 2 * b] << 8);
    // The 64 bytes are overwritten in place: file length, header and size table still agree, so
    // opening succeeds and the fault appears when this chunk is inflated.
    std::fill(t.begin() + static_cast<std::ptrdiff_t>(debut), t.begin() + static_cast<std::ptrdiff_t>(debut) + 64,
              '\xFF');
    Ecris(f, t);
}

} // namespace

TEST(TextesOuvrages, FichierEndommageEteintSonOuvrage) {
    // Both packages are needed even though a case damages one work, since each case ends by asking
    // the other.
    if (!LittrePresent() || !GcidePresent())
        GTEST_SKIP() << "stardict-xmlittre ou dict-gcide absent";
    using S = OuvrageTextes::Sorte;
    // The file named is not always the file altered: a wrong word count written in the .ifo is
    // reported on the .idx, and so is a shortened body that the index entries overrun.
    const CasEndommage cas[] = {
        {"ifo-tronque", S::Littre, "XMLittre.ifo",
         [](const fs::path& d) { CopieLittre(d); fs::resize_file(d / "XMLittre.ifo", 60); }},
        {"ifo-compte-faux", S::Littre, "XMLittre.idx",
         [](const fs::path& d) { CopieLittre(d); Remplace(d / "XMLittre.ifo", "wordcount=122910", "wordcount=122911"); }},
        {"idx-tronque", S::Littre, "XMLittre.idx",
         [](const fs::path& d) { CopieLittre(d); Tronque(d / "XMLittre.idx", 0.5); }},
        {"idx-tronque-taille-accordee", S::Littre, "XMLittre.idx",
         [](const fs::path& d) {
             CopieLittre(d);
             // The cut comes before the replacement, whose new size is read from the shortened
             // file. With the two sizes in agreement, the fault has to be found in the index
             // itself.
             Tronque(d / "XMLittre.idx", 0.5);
             Remplace(d / "XMLittre.ifo", "idxfilesize=2352651",
                      "idxfilesize=" + std::to_string(fs::file_size(d / "XMLittre.idx")));
         }},
        {"idx-apres-la-fin", S::Littre, "XMLittre.idx",
         [](const fs::path& d) { CopieLittre(d); CorpsCourt(d / "XMLittre.dict.dz"); }},
        {"dz-tronque", S::Littre, "XMLittre.dict.dz",
         [](const fs::path& d) { CopieLittre(d); Tronque(d / "XMLittre.dict.dz", 0.5); }},
        {"dz-bloc-casse", S::Littre, "XMLittre.dict.dz",
         [](const fs::path& d) { CopieLittre(d); CasseBloc(d / "XMLittre.dict.dz", 55094132); }, true},
        {"index-base64", S::Gcide, "gcide.index",
         [](const fs::path& d) { CopieGcide(d); Remplace(d / "gcide.index", "\nHouse\tBBK1p\t", "\nHouse\tBB!1p\t"); }},
        {"index-tronque", S::Gcide, "gcide.index",
         [](const fs::path& d) {
             // Cut within a line's length, as an interrupted copy leaves it.
             CopieGcide(d);
             const std::string t = Lis(d / "gcide.index");
             // Keeps one byte less than the position of the newline, so both the newline and the
             // last character of its line are lost: with a newline at 100, bytes 0 to 98 remain.
             fs::resize_file(d / "gcide.index", t.find('\n', t.size() / 2) - 1);
         }},
        {"index-apres-la-fin", S::Gcide, "gcide.index",
         [](const fs::path& d) { CopieGcide(d); CorpsCourt(d / "gcide.dict.dz"); }},
        {"gcide-dz-tronque", S::Gcide, "gcide.dict.dz",
         [](const fs::path& d) { CopieGcide(d); Tronque(d / "gcide.dict.dz", 0.3); }},
        {"gcide-dz-bloc-casse", S::Gcide, "gcide.dict.dz",
         [](const fs::path& d) { CopieGcide(d); CasseBloc(d / "gcide.dict.dz", 17083753); }, true},
    };
    for (const CasEndommage& c : cas) {
        SCOPED_TRACE(c.nom);
        const fs::path dossier = fs::path(LEXIVOR_CACHE_ESSAI) / "ouvrages-endommages" / c.nom;
        // Clears what an interrupted run may have left, so that an old file cannot hide the damage
        // or add to it.
        fs::remove_all(dossier);
        fs::create_directories(dossier);
        c.prepare(dossier);
        const OuvrageTextes ouvrage(c.sorte, dossier.string());
        const char* mot = c.sorte == S::Littre ? "maisonnette" : "house";
        // For a broken chunk the work opens and is active; the lookup of a word whose article lies
        // in that chunk finds the fault and turns the work off. The order matters: EstActif is
        // true before this lookup and false after it.
        if (c.alaLecture) {
            EXPECT_TRUE(ouvrage.EstActif()) << ouvrage.DonneErreur();
            EXPECT_TRUE(ouvrage.ArticlesBruts(mot).empty());
        }
        EXPECT_FALSE(ouvrage.EstActif());
        // For the late cases this is a second lookup, which checks that a work once turned off
        // goes on answering with nothing.
        EXPECT_TRUE(ouvrage.ArticlesBruts(mot).empty());
        // The full path is looked for, not the file name alone, so the message must point to the
        // damaged copy and not to the installed file.
        EXPECT_NE(ouvrage.DonneErreur().find((dossier / c.fichierNomme).string()), std::string::npos)
            << ouvrage.DonneErreur();
        // The other work still answers.
        if (c.sorte == S::Littre)
            EXPECT_FALSE(Gcide().ArticlesBruts("house").empty());
        else
            EXPECT_FALSE(Littre().ArticlesBruts("maisonnette").empty());
        fs::remove_all(dossier);
    }
}
