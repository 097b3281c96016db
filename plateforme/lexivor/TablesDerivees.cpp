/*
 * Derives antonyms, word families and word origins from the Littré, GCIDE and WordNet, and keeps
 * them as three text files in a cache folder. Commun gathers the sources and lets one thread per
 * version of the data folders call Obtiens, which reads the files back or has Construis build the
 * tables. Each file opens on a header with a stamp of the sources, a line count and a sum,
 * compared before its body is used. Origins are answered by binary search in the text itself,
 * links by maps filled at the first question. Two atomic flags can interrupt a building.
 */
#include "lexivor/TablesDerivees.h"

#include "fondrel/EcritureAtomique.h"
#include "fondrel/EmpreinteFichier.h"
#include "fondrel/Exceptions.h"
#include "fondrel/FileOperations.h"
#include "lexivor/ArticleGcide.h"
#include "lexivor/ArticleLittre.h"
#include "lexivor/DicoStarDict.h"
#include "lexivor/DossiersUtilisateur.h"
#include "lexivor/FichierCache.h"
#include "lexivor/IndexMorphologique.h"
#include "lexivor/Lexivor.h"
#include "lexivor/ModuleLangue.h"
#include "lexivor/SynsetsWordNet.h"
#include "lexivor/WordNet.h"

#include <atomic>
#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <future>
#include <iostream>
#include <mutex>
#include <unordered_map>

namespace lexivor {

namespace {

// Set while the program ends: a building under way stops at its next article, writes nothing, and the
// end waits for it, so that it never reads what the end frees.
std::atomic<bool> gArretTables{false};
// Set by a run that only reads the kept tables (MetsLectureSeule): a building under way stops too.
std::atomic<bool> gLectureSeule{false};

// Leaves a building from whatever depth it has reached. It derives directly from std::exception,
// so the handlers that Construis sets around each source let it pass, and Commun catches it ahead
// of its general handler.
struct ConstructionInterrompue : std::exception {
    const char* what() const noexcept override { return "construction interrompue"; }
};

// Calls `f(ligne, debut)` for each line of a table's body, while it answers
// true; false when one did not. `arretable`: the program's end does not wait for a whole reading.
template <class F>
bool ParcoursLignes(std::string_view corps, bool arretable, F&& f) {
    std::size_t debut = 0;
    for (std::size_t n = 0; debut < corps.size(); ++n) {
        if (arretable && n % 4096 == 0 && gArretTables.load(std::memory_order_relaxed))
            throw ConstructionInterrompue();
        // When the last line has no line end, find gives npos and the body's size takes its place,
        // so that line is still passed on.
        const std::size_t finLigne = std::min(corps.find('\n', debut), corps.size());
        if (!f(corps.substr(debut, finLigne - debut), debut))
            return false;
        debut = finLigne + 1;
    }
    return true;
}

// Watches both flags, whereas ParcoursLignes watches gArretTables alone: in read-only mode a
// building stops, but reading kept tables goes on.
void VerifieArret() {
    if (gArretTables.load(std::memory_order_relaxed) || gLectureSeule.load(std::memory_order_relaxed))
        throw ConstructionInterrompue();
}

// Changes whenever what the building reads off the works changes: the kept tables are then rebuilt.
constexpr std::uint32_t kFormatTables = 1;

// The position here is the table number used below: 0 antonyms, 1 families, 2 origins. The name
// serves for the file and for the title line of its header, so renaming one makes its kept file
// unrecognised.
const char* const kNomsTables[] = {"antonymes", "familles", "origines"};

std::string Minuscules(std::string_view utf8) { return UniChaine::DepuisUTF8(utf8).Minuscules().EnUTF8(); }

bool CommencePar(std::string_view t, std::string_view debut) { return t.substr(0, debut.size()) == debut; }

// A letter of a word: ASCII letters and every byte of a UTF-8 character (the works' words are Latin).
bool EstLettreMot(unsigned char c) { return std::isalpha(c) || c >= 0x80 || c == '-'; }

// The word that starts at `debut` (blanks skipped).
std::string MotA(std::string_view texte, std::size_t debut) {
    // `debut` must not exceed the text's size, or substr throws; the callers pass a position found
    // in the same text plus the length of what was found. The result is empty when no letter
    // follows the blanks.
    while (debut < texte.size() && texte[debut] == ' ')
        ++debut;
    std::size_t fin = debut;
    while (fin < texte.size() && EstLettreMot(static_cast<unsigned char>(texte[fin])))
        ++fin;
    std::string mot(texte.substr(debut, fin - debut));
    // EstLettreMot takes the hyphen as a letter, so that "peut-être" stays whole; one left hanging
    // at the end is taken off here.
    while (!mot.empty() && mot.back() == '-')
        mot.pop_back();
    return mot;
}

// A language named where a word comes from (« du lat. », « de l'arabe »), with its code.
struct Marque {
    std::string_view texte;
    std::uint16_t code;
};
// Written in lower case, as they are searched in an etymology already lowered. Each code must be
// listed in DonneLanguesOrigine: one that is not would be refused by IndexeOrigines, and
// FigeOrigines would then throw.
constexpr Marque kProvenances[] = {
    {"du latin", 1},         {"du lat.", 1},           {"du bas-latin", 3},      {"du bas-lat.", 3},
    {"du grec", 2},          {"du germanique", 20},    {"du francique", 20},     {"du celtique", 31},
    {"du gaulois", 31},      {"du kymri", 31},         {"du bas-breton", 31},    {"du persan", 32},
    {"du turc", 34},         {"du sanscrit", 35},      {"du provençal", 13},     {"du néerlandais", 23},
    {"du hollandais", 23},   {"du flamand", 23},       {"du portugais", 15},     {"de l'arabe", 30},
    {"de l'allemand", 25},   {"de l'allem.", 25},      {"de l'anglais", 24},     {"de l'angl.", 24},
    {"de l'italien", 11},    {"de l'ital.", 11},       {"de l'espagnol", 12},    {"de l'esp.", 12},
    {"de l'hébreu", 33},     {"de l'anc. franç.", 10}, {"de l'ancien français", 10},
    {"de l'anc. scandinave", 22}, {"de l'anglo-saxon", 21},
};
// An etymology that opens on a language: the word is taken from it (« Lat. interrogatum »).
constexpr Marque kLanguesEnTete[] = {
    {"lat.", 1},       {"latin", 1},      {"bas-lat.", 3},  {"bas-latin", 3}, {"grec", 2},
    {"arabe", 30},     {"angl.", 24},     {"anglais", 24},  {"allem.", 25},   {"allemand", 25},
    {"ital.", 11},     {"italien", 11},   {"espagn.", 12},  {"esp.", 12},     {"hébreu", 33},
    {"persan", 32},    {"turc", 34},      {"celtique", 31}, {"kymri", 31},    {"germanique", 20},
    {"néerl.", 23},    {"holl.", 23},     {"hollandais", 23}, {"sanscrit", 35},
};
// First words of an etymology that are not a French base: languages, dialects, and the phrasing.
constexpr std::string_view kPasUneBase[] = {
    "lat", "latin", "provenç", "provenc", "prov", "ital", "wallon", "wall", "berry", "bourguig", "bourguign",
    "bourg", "espagn", "esp", "picard", "génev", "allem", "arabe", "anc", "ancien", "norm", "normand", "portug",
    "angl", "anglais", "grec", "terme", "termes", "mot", "origine", "autre", "forme", "nom", "même", "sans",
    "ainsi", "sur", "avant", "corruption", "probablement", "peut-être", "dérivé", "diminutif", "dimin", "en",
    "le", "la", "les", "ce", "il", "on", "du", "de", "des", "voy", "lorrain", "saintonge", "catal",
    "hainaut", "namur", "rouchi", "génevois", "bas-lat", "celtique", "hébreu", "persan", "turc", "composé",
    "contraction", "altération", "onomatopée", "cette", "sorte",
};

std::string Replie(std::string_view mot) { return ReplieCle(mot); }

// The word `mot` is built on `base`: the base's stem (its verb ending or final e taken off) opens it
// or, for a prefixed word, stands inside it.
bool Apparentes(std::string_view base, std::string_view mot, bool prefixe) {
    // With "chanter" and "chanteur", the base loses "er" and leaves "chant". The two share 5
    // characters from the start where max(3, (5 + 1) / 2) = 3 are enough, so they are related.
    std::string b = Replie(base);
    const std::string m = Replie(mot);
    // An ending goes only if at least four characters remain, and the first that fits ends the
    // loop: "chanter" is cut, "mer" stays whole.
    for (std::string_view fin : {"er", "ir", "re", "e"})
        if (b.size() > fin.size() + 3 && std::string_view(b).substr(b.size() - fin.size()) == fin) {
            b.resize(b.size() - fin.size());
            break;
        }
    // A stem under three characters would match too many words, and a stem equal to the whole word
    // brings nothing to tell.
    if (b.size() < 3 || b == m)
        return false;
    std::size_t commun = 0;
    while (commun < b.size() && commun < m.size() && b[commun] == m[commun])
        ++commun;
    // The common opening must cover half of the shorter form, rounded up, and three characters at
    // least. A prefixed word need not open on the stem: a stem of four or more may stand anywhere
    // in it.
    return commun >= std::max<std::size_t>(3, (std::min(b.size(), m.size()) + 1) / 2) ||
           (prefixe && b.size() >= 4 && m.find(b) != std::string::npos);
}

// The lemma of a Littré key: « ILLÉGAL, ALE » → "illégal", « HUMEUR.2 » → "humeur".
std::string LemmeDeCle(std::string_view cle) {
    std::string lemme = Minuscules(cle.substr(0, cle.find(',')));
    // Digits, dots and blanks go in whatever order they end the key. A key made of nothing else
    // comes out empty, and ConstruisLittre skips it.
    while (!lemme.empty() && (std::isdigit(static_cast<unsigned char>(lemme.back())) || lemme.back() == '.' ||
                              lemme.back() == ' '))
        lemme.pop_back();
    return lemme;
}

std::string NaissanceDeSiecle(std::string siecle) {
    // " s." is three bytes: "XIIe s." becomes "XIIe siècle". A text that ends otherwise is
    // returned unchanged.
    if (siecle.size() > 3 && siecle.compare(siecle.size() - 3, 3, " s.") == 0)
        siecle.replace(siecle.size() - 3, 3, " siècle");
    return siecle;
}

void AjouteUnique(std::vector<std::string>& liste, std::string_view mot) {
    if (std::find(liste.begin(), liste.end(), mot) == liste.end())
        liste.emplace_back(mot);
}

// ---- Reading the works.

// Calls `f(cle, texte)` for each article of a work once, under its longest key (the accented one).
void ParcoursArticles(const DicoTextes& dico, const std::function<void(std::string_view, std::string_view)>& f) {
    // The body is read once for all the articles. The views given to `f` point into this string,
    // so they must not be kept after the walk.
    const std::string corps = dico.Corps().Lis(0, static_cast<std::uint32_t>(dico.Corps().Taille()));
    const auto& entrees = dico.Index().Entrees();
    // An article's keys (with and without accents) need not sit side by side in the index.
    std::unordered_map<std::uint64_t, std::size_t> meilleure;
    meilleure.reserve(entrees.size());
    for (std::size_t i = 0; i < entrees.size(); ++i) {
        // One entry per body position: the first key met stands until a strictly longer one
        // replaces it. Lengths are in bytes, so an accented key beats its plain form, as "É" takes
        // two bytes and "E" one.
        const auto [it, nouvelle] = meilleure.emplace(entrees[i].position, i);
        if (!nouvelle && dico.Index().Cle(entrees[i]).size() > dico.Index().Cle(entrees[it->second]).size())
            it->second = i;
    }
    for (std::size_t i = 0; i < entrees.size(); ++i) {
        // A body indexed under several keys is passed on once, when the loop comes to the key
        // chosen above.
        if (meilleure[entrees[i].position] != i)
            continue;
        VerifieArret();
        // An index entry that runs past the end of the body is skipped.
        if (entrees[i].position + entrees[i].taille <= corps.size())
            f(dico.Index().Cle(entrees[i]), std::string_view(corps).substr(entrees[i].position, entrees[i].taille));
    }
}

void ConstruisLittre(const TablesDerivees::Sources& sources, TablesDerivees& tables) {
    const DicoStarDict dico(sources.littre);
    // Without the dictionary's test no word passes for a lemma: the Littré then gives origins but
    // neither antonyms nor families.
    const auto estLemme = [&](std::string_view mot) {
        return sources.estLemmeFrancais && !mot.empty() && sources.estLemmeFrancais(mot);
    };
    ParcoursArticles(dico, [&](std::string_view cle, std::string_view texte) {
        const std::string lemme = LemmeDeCle(cle);
        if (lemme.empty())
            return;
        const ArticleLittre article = AnalyseArticleLittre(texte, cle);
        if (!article.analyse)
            return;
        const EtymologieLue lue = LisEtymologieLittre(lemme, article.etymologie);
        OrigineDerivee origine;
        // The first century listed in the article's history is taken as the word's birth.
        if (!article.historique.empty())
            origine.naissance = NaissanceDeSiecle(article.historique.front().siecle);
        origine.langues = lue.langues;
        // The first article with something to say wins. The keys of two homographs, such as «
        // HUMEUR.1 » and « HUMEUR.2 », lead to the same lemma, and the second does not replace the
        // first one's origin.
        if (!tables.DonneOrigine(kFrancais, lemme) && (!origine.naissance.empty() || !origine.langues.empty()))
            tables.AjouteOrigine(kFrancais, lemme, std::move(origine));
        // An entry of several words keeps the origin just recorded but takes part in no link;
        // neither does a word the dictionary does not have as a lemma.
        if (lemme.find(' ') != std::string::npos || !estLemme(lemme))
            return;
        // Taking a prefix off may leave something that is not a word, so what remains must be a
        // lemma too.
        if (!lue.antonyme.empty() && lue.antonyme != lemme && estLemme(lue.antonyme))
            tables.AjouteAntonymes(kFrancais, lue.antonyme, lemme);
        // The etymology only proposes bases. A link needs a likeness in spelling and a lemma on
        // both sides; the costlier dictionary look-up comes last. The base named after a prefix is
        // alone in being allowed to stand inside the word.
        for (const std::string& base : lue.bases)
            if (base != lemme && Apparentes(base, lemme, base == lue.basePrefixee) && estLemme(base))
                tables.AjouteFamille(kFrancais, base, lemme);
    });
}

void ConstruisGcide(const TablesDerivees::Sources& sources, TablesDerivees& tables) {
    const DicoDictd dico(sources.gcide);
    ParcoursArticles(dico, [&](std::string_view cle, std::string_view texte) {
        const ArticleGcide article = AnalyseArticleGcide(texte);
        if (!article.analyse)
            return;
        // Under the article's own headword: one body may be indexed under several words.
        const std::string lemme = Minuscules(article.vedette.empty() ? cle : std::string_view(article.vedette));
        // The first article that gives languages for a headword is kept; later ones under the same
        // headword are skipped.
        if (lemme.empty() || tables.DonneOrigine(kAnglais, lemme))
            return;
        OrigineDerivee origine;
        // No birth is read from GCIDE: an English origin consists of its languages, and a word
        // without them gets no line.
        origine.langues = LisLanguesGcide(article.etymologie);
        if (!origine.langues.empty())
            tables.AjouteOrigine(kAnglais, lemme, std::move(origine));
    });
}

// Gives the ordinary spelling, "alley_cat" becoming "alley cat", in lower case like the other keys
// of the tables.
std::string MotWordNet(std::string mot) {
    std::replace(mot.begin(), mot.end(), '_', ' ');
    return Minuscules(mot);
}

void ConstruisWordNet(const TablesDerivees::Sources& sources, TablesDerivees& tables) {
    const auto synsets = SynsetsWordNet::Ouvre(sources.wordnet);
    for (int n = 0; n < kNombreNaturesWordNet; ++n) {
        synsets->ParcoursSynsets(static_cast<eNatureWordNet>(n), [&](const SynsetWordNet& synset) {
            VerifieArret();
            for (const PointeurWordNet& p : synset.pointeurs) {
                const bool antonyme = p.symbole == "!", derive = p.symbole == "+";
                // 0 stands for a whole synset, which names no word to link. Words are numbered
                // from 1, hence the bound on source here, the one on cible after the target is
                // read, and the "- 1" below.
                if ((!antonyme && !derive) || p.source == 0 || p.cible == 0 || p.source > synset.mots.size())
                    continue;
                // Read from the file again for each pointer; a target that cannot be read loses
                // its link without stopping the walk.
                const auto cible = synsets->Synset(p.nature, p.offset);
                if (!cible || p.cible > cible->mots.size())
                    continue;
                const std::string mot = MotWordNet(synset.mots[p.source - 1]);
                const std::string autre = MotWordNet(cible->mots[p.cible - 1]);
                if (mot == autre)
                    continue;
                // Antonyms are filed in both directions, and the same pair met from its other side
                // is ignored by AjouteAntonymes. A family link has a direction: `mot` is filed as
                // the base and `autre` as its derived word.
                if (antonyme)
                    tables.AjouteAntonymes(kAnglais, mot, autre);
                else
                    tables.AjouteFamille(kAnglais, mot, autre);
            }
        });
    }
}

// ---- Kept in the cache folder.

std::string EnTete(int table, std::uint64_t source, std::size_t lignes, std::uint64_t somme) {
    // The header has five lines, the number Decoupe counts. Lis builds the expected header with
    // this same function and compares the bytes, so the writing and the reading cannot drift
    // apart; the number of lines must be changed in both places.
    char texte[256];
    std::snprintf(texte, sizeof texte,
                  "Quillane, table dérivée des dictionnaires : %s\nformat %u\nsource %016" PRIx64
                  "\nlignes %zu\nsomme %016" PRIx64 "\n",
                  kNomsTables[table], kFormatTables, source, lignes, somme);
    return texte;
}

bool CodeConnu(std::uint16_t code) {
    for (const LangueOrigine& l : DonneLanguesOrigine())
        if (l.code == code)
            return true;
    return false;
}

// A code other than these two gives kLangueIndefinie, on which the readers refuse the whole file.
eLangue LangueDuCode(std::string_view code) {
    return code == "fr" ? kFrancais : code == "en" ? kAnglais : kLangueIndefinie;
}

} // namespace

// Reads the three files back: each is the bytes of one table, checked whole before it is trusted.
struct LectureTables {
    // The header's five lines, as read; `corps` empty and `ok` false when there are not five.
    struct EnTeteLu {
        bool ok = false;
        std::string_view entete, corps;
    };
    static EnTeteLu Decoupe(std::string_view texte) {
        EnTeteLu lu;
        std::size_t fin = 0;
        // `fin` ends up just after the fifth line end: the header keeps that line end, as EnTete
        // writes it, and the body starts at the next byte. Both are views into `texte`.
        for (int k = 0; k < 5; ++k) {
            fin = texte.find('\n', fin);
            if (fin == std::string_view::npos)
                return lu;
            ++fin;
        }
        lu.ok = true;
        lu.entete = texte.substr(0, fin);
        lu.corps = texte.substr(fin);
        return lu;
    }
    // Counts line ends rather than lines, which agree because a body that is not empty must finish
    // on one.
    static std::size_t Lignes(std::string_view corps) {
        return static_cast<std::size_t>(std::count(corps.begin(), corps.end(), '\n'));
    }
    static std::uint64_t Somme(std::string_view corps) {
        return sdd::Fnv64(sdd::kFnv64Depart, corps.data(), corps.size());
    }

    // A whole table of another format or of other sources (its header counts and sums its body): it
    // is replaced, not set aside as damaged.
    static bool EstAutreVersion(int t, std::string_view texte) {
        const EnTeteLu lu = Decoupe(texte);
        if (!lu.ok || (!lu.corps.empty() && lu.corps.back() != '\n'))
            return false;
        // Built with zeros, merely to take its first line: the title with the table's name.
        const std::string premiere = EnTete(t, 0, 0, 0);
        const std::string_view titre = std::string_view(premiere).substr(0, premiere.find('\n') + 1);
        if (lu.entete.substr(0, titre.size()) != titre)
            return false;
        char attendu[64];
        std::snprintf(attendu, sizeof attendu, "lignes %zu\nsomme %016" PRIx64 "\n", Lignes(lu.corps), Somme(lu.corps));
        // The header's tail must match the body, while its format and source are not compared. A
        // file whose count and sum are right therefore answers true even for other sources, and
        // one cut short or altered answers false.
        return lu.entete.size() >= std::strlen(attendu) &&
               lu.entete.substr(lu.entete.size() - std::strlen(attendu)) == attendu;
    }

    // Table `t` of these sources into `tables`; false at the first thing that is not as written (what
    // was read before is then partial: the caller drops those tables).
    // `entier`: the header alone is checked (a file just written from tables already in memory).
    static bool Lis(TablesDerivees& tables, int t, std::string_view texte, std::uint64_t source, bool entier = true) {
        const EnTeteLu lu = Decoupe(texte);
        if (!lu.ok || (!lu.corps.empty() && lu.corps.back() != '\n'))
            return false;
        const std::string_view corps = lu.corps;
        // One comparison checks title, format, source stamp, number of lines and sum.
        if (lu.entete != EnTete(t, source, Lignes(corps), Somme(corps)))
            return false;
        // `tables` is left untouched here: Obtiens asks for this once it has built tables, and
        // then returns those instead of what was read.
        if (!entier)
            return true;
        // The index points into `corps` itself, so the bytes must outlive the tables; Obtiens and
        // Lis see to it by keeping the file in mesFichiers.
        if (t == 2)
            return tables.IndexeOrigines(corps, true);
        // Antonyms and families: checked whole now, put into maps when first asked for.
        if (!Liens(t, corps, nullptr, true))
            return false;
        // The body is kept as a view, under the same condition, until LisLiens turns it into maps.
        tables.mesCorpsLiens[t] = corps;
        return true;
    }

    // The lines "code\tword\tword" of table `t` (0 antonyms, 1 families): false at the first that
    // is not as written; added to `tables` when given.
    static bool Liens(int t, std::string_view corps, TablesDerivees* tables, bool arretable) {
        return ParcoursLignes(corps, arretable, [&](std::string_view ligne, std::size_t) {
            const std::size_t tab1 = ligne.find('\t');
            // The test on npos matters: npos + 1 wraps to 0 and the search would start again from
            // the beginning of the line. Exactly two tabs are accepted.
            const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : ligne.find('\t', tab1 + 1);
            if (tab2 == std::string_view::npos || ligne.find('\t', tab2 + 1) != std::string_view::npos)
                return false;
            const eLangue langue = LangueDuCode(ligne.substr(0, tab1));
            const std::string_view a = ligne.substr(tab1 + 1, tab2 - tab1 - 1), b = ligne.substr(tab2 + 1);
            if (langue == kLangueIndefinie || a.empty())
                return false;
            if (tables && t == 0)
                tables->AjouteAntonymes(langue, a, b);
            else if (tables)
                tables->AjouteFamille(langue, a, b);
            return true;
        });
    }

    // The file of table `t`: its header, then its body.
    static std::string Fichier(const TablesDerivees& tables, int t, std::uint64_t source) {
        // The body comes first, since the header holds its number of lines and its sum.
        const std::string corps = Corps(tables, t);
        return EnTete(t, source, Lignes(corps), Somme(corps)) + corps;
    }

    static std::string Corps(const TablesDerivees& tables, int table) {
        std::string corps;
        // French before English: IndexeOrigines refuses the opposite order.
        for (int r = 0; r < 2; ++r) {
            const std::string code = r == 0 ? "fr" : "en";
            if (table == 0 || table == 1) {
                // Antonyms once per pair (in the order a < b); families as base, word.
                const auto& liens = table == 0 ? tables.mesAntonymes[r] : tables.mesDerives[r];
                // An antonym pair stands in the map under both words. Writing it under the smaller
                // one alone gives one line, and AjouteAntonymes restores both directions on
                // reading.
                for (const auto& [mot, autres] : liens)
                    for (const std::string& autre : autres)
                        if (table == 1 || mot < autre)
                            corps += code + '\t' + mot + '\t' + autre + '\n';
            } else if (tables.monOriginesFigees) {
                // Once frozen, the text already holds both languages: it is copied on the first
                // turn and left alone on the second.
                if (r == 0)
                    corps = tables.monCorpsOrigines;
            } else {
                for (const auto& [lemme, origine] : tables.mesOrigines[r]) {
                    corps += code + '\t' + lemme + '\t' + origine.naissance + '\t';
                    // Codes are joined by commas without blanks: 1 and 10 give "1,10". An origin
                    // without languages leaves the last field empty, and its line still ends on
                    // the third tab.
                    for (std::size_t k = 0; k < origine.langues.size(); ++k)
                        corps += (k ? "," : "") + std::to_string(origine.langues[k]);
                    corps += '\n';
                }
            }
        }
        return corps;
    }
};

// The tables the building reads are never destroyed: a program that ends without stopping the engine
// (a signal, a quick quit) may still be building on the background queue while its statics go.
const std::vector<LangueOrigine>& DonneLanguesOrigine() {
    // The origins file stores the codes, not the names. A code given another meaning calls for a
    // new kFormatTables, or the files already kept would be read under the new name.
    static const std::vector<LangueOrigine>& langues = *new const std::vector<LangueOrigine>{
        {1, 1, "latin"},       {2, 1, "grec ancien"},    {3, 1, "bas latin"},  {10, 2, "ancien français"},
        {11, 2, "italien"},    {12, 2, "espagnol"},      {13, 2, "provençal"}, {14, 2, "français"},
        {15, 2, "portugais"},  {20, 3, "germanique"},    {21, 3, "vieil anglais"}, {22, 3, "scandinave"},
        {23, 3, "néerlandais"}, {24, 3, "anglais"},      {25, 3, "allemand"},  {26, 3, "moyen anglais"},
        {30, 4, "arabe"},      {31, 4, "celtique"},      {32, 4, "persan"},    {33, 4, "hébreu"},
        {34, 4, "turc"},       {35, 4, "sanscrit"},
    };
    return langues;
}

// Works on lowered text and proposes candidates: one antonym at most, bases without repeats, and
// up to three languages. ConstruisLittre then checks the words against the dictionary.
EtymologieLue LisEtymologieLittre(std::string_view lemme, std::string_view etymologie) {
    EtymologieLue lue;
    const std::string e = Minuscules(etymologie);
    const std::string mot = Minuscules(lemme);

    // The antonym: a negative prefix that the etymology names, taken off the word.
    struct Prefixe {
        std::string_view prefixe;
        bool (*nomme)(std::string_view);
    };
    // The first entry that fits wins, so "dés" stands before "dé": for "désordre" with an
    // etymology opening on "dé.", it leaves "ordre" and not "sordre". The prefix must open the
    // word, and the test must find it named in the etymology; a word that merely begins with these
    // letters is passed over.
    static constexpr Prefixe kPrefixes[] = {
        {"dés", [](std::string_view t) { return CommencePar(t, "dés.") || CommencePar(t, "dé."); }},
        {"dé", [](std::string_view t) { return CommencePar(t, "dé."); }},
        {"in", [](std::string_view t) {
             return CommencePar(t, "in.") || CommencePar(t, "im.") || CommencePar(t, "il.") || CommencePar(t, "ir.") ||
                    t.find("de in.") != std::string_view::npos || t.find("in négatif") != std::string_view::npos;
         }},
        {"im", [](std::string_view t) {
             // The etymology may name the prefix in its plain form, "in.", although the word shows
             // "im"; the same goes for "il" and "ir".
             return CommencePar(t, "im.") || CommencePar(t, "in.") || t.find("de in.") != std::string_view::npos ||
                    t.find("in négatif") != std::string_view::npos;
         }},
        {"il", [](std::string_view t) {
             return CommencePar(t, "il.") || CommencePar(t, "in.") || t.find("de in.") != std::string_view::npos ||
                    t.find("in négatif") != std::string_view::npos;
         }},
        {"ir", [](std::string_view t) {
             return CommencePar(t, "ir.") || CommencePar(t, "in.") || t.find("de in.") != std::string_view::npos ||
                    t.find("in négatif") != std::string_view::npos;
         }},
        {"mal", [](std::string_view t) { return CommencePar(t, "mal,") || CommencePar(t, "mal et"); }},
        {"non", [](std::string_view t) { return CommencePar(t, "non,") || CommencePar(t, "non-") || CommencePar(t, "non et"); }},
    };
    for (const Prefixe& p : kPrefixes) {
        // At least three bytes must remain after the prefix.
        if (!CommencePar(mot, p.prefixe) || mot.size() < p.prefixe.size() + 3 || !p.nomme(e))
            continue;
        // "non-sens" first leaves "-sens", then "sens" once the hyphen is off.
        std::string reste = mot.substr(p.prefixe.size());
        if (!reste.empty() && reste.front() == '-')
            reste.erase(0, 1);
        lue.antonyme = reste;
        break;
    }

    // The family's bases.
    for (std::string_view tournure : {"diminutif de ", "dimin. de ", "dérivé de ", "augmentatif de ", "péjoratif de "}) {
        // Just the first occurrence of each phrase is read, while the loop on "voy. " below
        // follows each of its occurrences.
        const std::size_t ou = e.find(tournure);
        if (ou != std::string::npos)
            AjouteUnique(lue.bases, MotA(e, ou + tournure.size()));
    }
    for (std::size_t ou = e.find("voy. "); ou != std::string::npos; ou = e.find("voy. ", ou + 1))
        AjouteUnique(lue.bases, MotA(e, ou + 5));
    // For "dé., et ordre" the ", et " stands at byte 4, as "é" takes two bytes, and the base is
    // read from byte 9: "ordre". Beyond the first 32 bytes an "et" is taken for ordinary prose.
    if (const std::size_t et = e.find(", et "); et != std::string::npos && et < 32) {
        std::size_t apres = et + 5;
        for (std::string_view article : {"le ", "la ", "l'", "du "})
            if (e.compare(apres, article.size(), article) == 0)
                apres += article.size();
        // Remembered apart as well as among the bases: Apparentes accepts this one inside the word
        // and not just at its start.
        lue.basePrefixee = MotA(e, apres);
        AjouteUnique(lue.bases, lue.basePrefixee);
    }
    {
        const std::string premier = MotA(e, 0);
        const std::size_t apres = premier.size();
        // The opening word counts as a base when it stands alone, followed by the end, by one of
        // ".;," or by " ;". "maison ; ..." gives "maison"; "maison de ..." gives nothing.
        const bool seul = apres == e.size() || std::string_view(".;,").find(e[apres]) != std::string_view::npos ||
                          e.compare(apres, 2, " ;") == 0;
        if (!premier.empty() && seul &&
            std::find(std::begin(kPasUneBase), std::end(kPasUneBase), premier) == std::end(kPasUneBase))
            AjouteUnique(lue.bases, premier);
    }
    // MotA may have returned an empty word in the searches above; those and one-byte words are
    // removed here in one go.
    lue.bases.erase(std::remove_if(lue.bases.begin(), lue.bases.end(),
                                   [](const std::string& b) { return b.size() < 2; }),
                    lue.bases.end());

    // The origin languages: where the etymology says the word comes from, nearest first; else the
    // language it opens on.
    std::vector<std::pair<std::size_t, std::uint16_t>> trouvees;
    for (const Marque& m : kProvenances)
        for (std::size_t ou = e.find(m.texte); ou != std::string::npos; ou = e.find(m.texte, ou + 1))
            trouvees.emplace_back(ou, m.code);
    // Sorting by position gives the order of the text instead of the order of the list. "de
    // l'ital. x, du lat. y" yields Italian (11), then Latin (1).
    std::sort(trouvees.begin(), trouvees.end());
    // Repeated languages are dropped, and what follows the third distinct one is ignored.
    for (const auto& [ou, code] : trouvees)
        if (std::find(lue.langues.begin(), lue.langues.end(), code) == lue.langues.end() && lue.langues.size() < 3)
            lue.langues.push_back(code);
    // Used when no provenance was found, and it gives one language at most. Unless the mark ends
    // on a dot, the next character must not be a letter: "latinité" does not count as "latin".
    if (lue.langues.empty())
        for (const Marque& m : kLanguesEnTete)
            if (CommencePar(e, m.texte) &&
                (e.size() == m.texte.size() || !EstLettreMot(static_cast<unsigned char>(e[m.texte.size()])) ||
                 m.texte.back() == '.')) {
                lue.langues.push_back(m.code);
                break;
            }
    return lue;
}

std::vector<std::uint16_t> LisLanguesGcide(std::string_view etymologie) {
    static const std::map<std::string_view, std::uint16_t>& kAbreviations = *new const std::map<std::string_view, std::uint16_t>{
        {"AS.", 21},   {"OE.", 26},   {"ME.", 26},   {"F.", 14},    {"OF.", 10},   {"L.", 1},    {"LL.", 3},
        {"NL.", 1},    {"ML.", 3},    {"Gr.", 2},    {"It.", 11},   {"Sp.", 12},   {"Pr.", 13},  {"Pg.", 15},
        {"D.", 23},    {"G.", 25},    {"OHG.", 25},  {"MHG.", 25},  {"Icel.", 22}, {"Sw.", 22},  {"Dan.", 22},
        {"Ar.", 30},   {"Heb.", 33},  {"Per.", 32},  {"Pers.", 32}, {"Turk.", 34}, {"Skr.", 35}, {"Gael.", 31},
        {"Ir.", 31},   {"W.", 31},    {"Celt.", 31}, {"Goth.", 20},
    };
    std::vector<std::uint16_t> langues;
    std::size_t i = 0;
    // The dot is not a separator, so an abbreviation stays one piece. "F. maison, L. mansio" is
    // cut into "F.", "maison", "L." and "mansio", which gives 14 then 1; the two ordinary words
    // match nothing.
    while (i < etymologie.size() && langues.size() < 3) {
        while (i < etymologie.size() && std::string_view(" ,;:()").find(etymologie[i]) != std::string_view::npos)
            ++i;
        std::size_t fin = i;
        while (fin < etymologie.size() && std::string_view(" ,;:()").find(etymologie[fin]) == std::string_view::npos)
            ++fin;
        // Empty when nothing but separators was left: it matches no abbreviation, and the loop
        // ends as `i` has reached the end.
        const std::string_view jeton = etymologie.substr(i, fin - i);
        i = fin;
        // What follows only compares: the word's own line ends there.
        if (jeton == "akin" || jeton == "Cf." || jeton == "cf." || jeton == "See" || jeton == "Compare")
            break;
        const auto it = kAbreviations.find(jeton);
        if (it != kAbreviations.end() &&
            std::find(langues.begin(), langues.end(), it->second) == langues.end())
            langues.push_back(it->second);
    }
    return langues;
}

// ---- Tables.

void TablesDerivees::AjouteAntonymes(eLangue langue, std::string_view a, std::string_view b) {
    const int r = Rang(langue);
    const std::string ma = Minuscules(a), mb = Minuscules(b);
    // Compared after lowering, so two spellings that differ by their capitals do not become
    // antonyms of each other.
    if (ma == mb || ma.empty() || mb.empty())
        return;
    auto& liste = mesAntonymes[r][ma];
    // Looking on one side is enough, since the two directions are written together; the pair is
    // counted once.
    if (std::find(liste.begin(), liste.end(), mb) != liste.end())
        return;
    liste.push_back(mb);
    AjouteUnique(mesAntonymes[r][mb], ma);
    ++mesNombresPaires[r];
}

void TablesDerivees::AjouteFamille(eLangue langue, std::string_view base, std::string_view mot) {
    const int r = Rang(langue);
    const std::string mb = Minuscules(base), mm = Minuscules(mot);
    if (mb == mm || mb.empty() || mm.empty())
        return;
    // The link is filed in two maps: from the base to its words, and from the word back to its
    // bases. DonneFamilles needs both, and the second also carries origins from base to word in
    // Construis.
    auto& derives = mesDerives[r][mb];
    if (std::find(derives.begin(), derives.end(), mm) != derives.end())
        return;
    derives.push_back(mm);
    AjouteUnique(mesBases[r][mm], mb);
    ++mesNombresLiens[r];
}

void TablesDerivees::AjouteOrigine(eLangue langue, std::string_view lemme, OrigineDerivee origine) {
    origine.derivee = true;
    // Replaces an origin already there: the callers that want to keep the first one ask
    // DonneOrigine beforehand.
    mesOrigines[Rang(langue)][Minuscules(lemme)] = std::move(origine);
}

void TablesDerivees::FigeOrigines() {
    // Taken before the maps are emptied, because Corps reads them.
    std::string texte = LectureTables::Corps(*this, 2);
    for (auto& origines : mesOrigines)
        origines.clear();
    // Moved into the member before it is indexed: the index works on views, which would dangle if
    // they pointed into the local string.
    monTexteOrigines = std::move(texte);
    // Written from sorted maps: each line is as a file reads back.
    if (!IndexeOrigines(monTexteOrigines, false))
        throw std::logic_error("origines dérivées mal écrites");
}

// Checks the text line by line and notes where each lemma stands, without copying it. After a
// false answer the index may be partly filled, but monOriginesFigees has not been set by this
// call.
bool TablesDerivees::IndexeOrigines(std::string_view corps, bool arretable) {
    for (auto& lignes : mesLignesOrigines)
        lignes.clear();
    // Line starts are kept on 32 bits, so a larger text could not be addressed.
    if (corps.size() > std::numeric_limits<std::uint32_t>::max())
        return false;
    std::string_view precedent;
    int rangPrecedent = 0;
    const bool lues = ParcoursLignes(corps, arretable, [&](std::string_view ligne, std::size_t debut) {
        std::size_t tabs[3];
        std::size_t k = 0;
        for (std::size_t i = 0; i < ligne.size(); ++i)
            if (ligne[i] == '\t') {
                // A fourth tab refuses the line before anything is written past the end of `tabs`.
                if (k == 3)
                    return false;
                tabs[k++] = i;
            }
        if (k != 3)
            return false;
        const eLangue langue = LangueDuCode(ligne.substr(0, tabs[0]));
        const std::string_view lemme = ligne.substr(tabs[0] + 1, tabs[1] - tabs[0] - 1);
        const std::string_view naissance = ligne.substr(tabs[1] + 1, tabs[2] - tabs[1] - 1);
        const std::string_view codes = ligne.substr(tabs[2] + 1);
        constexpr std::size_t kLongueurMax = std::numeric_limits<std::uint16_t>::max();
        if (langue == kLangueIndefinie || lemme.empty() || lemme.size() > kLongueurMax ||
            naissance.size() > kLongueurMax || codes.size() > kLongueurMax)
            return false;
        // French lines then English ones, each sorted: the look-ups search them in halves.
        const int r = Rang(langue);
        // The order must be strict within a language, which also refuses a lemma present twice;
        // TrouveOrigine's binary search depends on it.
        if (r < rangPrecedent || (r == rangPrecedent && !mesLignesOrigines[r].empty() && !(precedent < lemme)))
            return false;
        // For "1,10" the first turn reads "1" and leaves "10", the second finds no comma and
        // finishes. An empty field is accepted, for an origin known by its birth alone, but a
        // trailing comma as in "1," is refused.
        for (std::string_view reste = codes; !reste.empty();) {
            const std::size_t virgule = reste.find(',');
            const std::string_view champ = reste.substr(0, virgule);
            unsigned code = 0;
            const auto [fin, erreur] = std::from_chars(champ.data(), champ.data() + champ.size(), code);
            if (champ.empty() || erreur != std::errc() || fin != champ.data() + champ.size() || code > 0xFFFF ||
                !CodeConnu(static_cast<std::uint16_t>(code)))
                return false;
            reste = virgule == std::string_view::npos ? std::string_view() : reste.substr(virgule + 1);
            if (virgule != std::string_view::npos && reste.empty())
                return false;
        }
        // A start and three lengths are enough to find the fields again, as one separator stands
        // between them.
        mesLignesOrigines[r].push_back({static_cast<std::uint32_t>(debut), static_cast<std::uint16_t>(lemme.size()),
                                        static_cast<std::uint16_t>(naissance.size()),
                                        static_cast<std::uint16_t>(codes.size())});
        precedent = lemme;
        rangPrecedent = r;
        return true;
    });
    if (!lues)
        return false;
    monCorpsOrigines = corps;
    // Set at the very end, after the whole text has passed: from then on DonneOrigine and
    // NombreOrigines answer from the text and no longer from the maps.
    monOriginesFigees = true;
    return true;
}

void TablesDerivees::LisLiens() const {
    // Threads that ask together wait for the first one to fill the maps. For tables made by
    // Construis the bodies are empty and there is nothing to do.
    std::call_once(monLiensLus, [this] {
        // Made non-const (every TablesDerivees is): the maps are filled once, before any answer.
        auto& tables = const_cast<TablesDerivees&>(*this);
        // The last argument forbids interruption: an exception would leave the maps half filled
        // and call_once would run the filling again.
        for (int t = 0; t < 2; ++t)
            if (!mesCorpsLiens[t].empty())
                LectureTables::Liens(t, mesCorpsLiens[t], &tables, false);
    });
}

std::vector<std::string> TablesDerivees::DonneAntonymes(eLangue langue, std::string_view lemme) const {
    LisLiens();
    const auto& liens = mesAntonymes[Rang(langue)];
    const auto it = liens.find(Minuscules(lemme));
    return it == liens.end() ? std::vector<std::string>() : it->second;
}

// The family the word heads comes first, then those of its bases, each listed once by its base.
// "maisonnette", linked to "maison", thus receives the family of "maison", itself included.
std::vector<FamilleDerivee> TablesDerivees::DonneFamilles(eLangue langue, std::string_view lemme) const {
    LisLiens();
    const int r = Rang(langue);
    const std::string mot = Minuscules(lemme);
    std::vector<FamilleDerivee> familles;
    if (const auto it = mesDerives[r].find(mot); it != mesDerives[r].end())
        familles.push_back({mot, it->second, true});
    if (const auto it = mesBases[r].find(mot); it != mesBases[r].end())
        for (const std::string& base : it->second)
            if (const auto d = mesDerives[r].find(base); d != mesDerives[r].end())
                if (std::none_of(familles.begin(), familles.end(), [&](const FamilleDerivee& f) { return f.base == base; }))
                    familles.push_back({base, d->second, true});
    return familles;
}

std::optional<OrigineDerivee> TablesDerivees::DonneOrigine(eLangue langue, std::string_view lemme) const {
    const std::string cle = Minuscules(lemme);
    // While the tables are being built the maps still answer: ConstruisLittre and ConstruisGcide
    // ask here whether a lemma already has its origin.
    if (!monOriginesFigees) {
        const auto& origines = mesOrigines[Rang(langue)];
        const auto it = origines.find(cle);
        return it == origines.end() ? std::nullopt : std::optional<OrigineDerivee>(it->second);
    }
    VueOrigine vue;
    if (!TrouveOrigine(langue, cle, vue))
        return std::nullopt;
    OrigineDerivee origine;
    origine.naissance = std::string(vue.naissance);
    PourChaqueLangue(vue.codes, [&](std::uint16_t code) { origine.langues.push_back(code); });
    return origine;
}

// The lemma must already be in lower case, as DonneOrigine makes it. The fields of `vue` point
// into the tables' text and are valid as long as it is.
bool TablesDerivees::TrouveOrigine(eLangue langue, std::string_view lemmeMinuscules, VueOrigine& vue) const {
    const auto& lignes = mesLignesOrigines[Rang(langue)];
    // The 3 is the two-letter language code and its tab, which start each line.
    const auto lemme = [&](const LigneOrigine& l) { return monCorpsOrigines.substr(l.debut + 3, l.lemme); };
    const auto it = std::lower_bound(lignes.begin(), lignes.end(), lemmeMinuscules,
                                     [&](const LigneOrigine& l, std::string_view cle) { return lemme(l) < cle; });
    if (it == lignes.end() || lemme(*it) != lemmeMinuscules)
        return false;
    // For a line at 0 with the lemma "maison", the birth starts at 0 + 3 + 6 + 1 = 10, after the
    // tab that closes the lemma. The codes follow one tab after the birth.
    const std::size_t naissance = it->debut + 3 + it->lemme + 1;
    vue.naissance = monCorpsOrigines.substr(naissance, it->naissance);
    vue.codes = monCorpsOrigines.substr(naissance + it->naissance + 1, it->codes);
    return true;
}

std::size_t TablesDerivees::NombreOrigines(eLangue langue) const {
    return monOriginesFigees ? mesLignesOrigines[Rang(langue)].size() : mesOrigines[Rang(langue)].size();
}

std::size_t TablesDerivees::NombrePairesAntonymes(eLangue langue) const {
    // Needed before counting: for tables read from files the counters move when the links are put
    // into maps.
    LisLiens();
    return mesNombresPaires[Rang(langue)];
}
std::size_t TablesDerivees::NombreLiensFamilles(eLangue langue) const {
    LisLiens();
    return mesNombresLiens[Rang(langue)];
}

std::vector<UniChemin> TablesDerivees::DonneFichiers(const UniChemin& dossier) {
    std::vector<UniChemin> fichiers;
    // The paths come out in table order, so Obtiens and Lis can use the table number as an index.
    for (const char* nom : kNomsTables) {
        UniChemin chemin = dossier;
        chemin.AjouteComposantChemin(UniChaine::DepuisUTF8(std::string(nom) + ".txt"));
        fichiers.push_back(chemin);
    }
    return fichiers;
}

std::uint64_t TablesDerivees::DonneEmpreinte(const Sources& sources) {
    // The format opens the stamp, so raising kFormatTables makes the files already kept stale.
    std::uint64_t h = sdd::Fnv64(sdd::kFnv64Depart, &kFormatTables, sizeof kFormatTables);
    if (!sources.littre.empty())
        for (const char* ext : {".ifo", ".idx", ".dict.dz"})
            h = sdd::MeleEmpreinteFichier(h, sources.littre + ext);
    if (!sources.gcide.empty())
        for (const char* ext : {".index", ".dict.dz"})
            h = sdd::MeleEmpreinteFichier(h, sources.gcide + ext);
    if (!sources.wordnet.EstVide()) {
        const std::uint64_t wn = SynsetsWordNet::DonneSource(sources.wordnet);
        h = sdd::Fnv64(h, &wn, sizeof wn);
    }
    // Whether the lemma test exists changes the result, since without it the Littré yields no
    // links; tables built without it must not pass for those built with it.
    const bool lemmes = static_cast<bool>(sources.estLemmeFrancais);
    h = sdd::Fnv64(h, &lemmes, sizeof lemmes);
    if (!sources.dicFrancais.EstVide()) {
        std::string dic = sources.dicFrancais.Natif();
        h = sdd::MeleEmpreinteFichier(h, dic);
        // The last four characters of the dictionary's path are swapped for ".aff", so that a
        // change in the affix file also renews the tables.
        if (dic.size() > 4)
            h = sdd::MeleEmpreinteFichier(h, dic.substr(0, dic.size() - 4) + ".aff");
    }
    return h;
}

std::shared_ptr<TablesDerivees> TablesDerivees::Construis(const Sources& sources) {
    auto tables = std::make_shared<TablesDerivees>();
    tables->monConstruites = true;
    // Isolates the sources from each other: one that cannot be read leaves a message, and the
    // building goes on with the next. What it had already added stays in the tables.
    const auto source = [](const char* nom, const std::function<void()>& construis) {
        VerifieArret();
        try {
            construis();
        } catch (const ErreurFichierOuvrage& e) {
            std::cerr << "Lexivor : tables dérivées sans " << nom << " : " << e.what() << '\n';
        } catch (const sdd::exceptions::Exception& e) {
            std::cerr << "Lexivor : tables dérivées sans " << nom << " : " << e.MessageComplet().EnUTF8() << '\n';
        }
    };
    if (!sources.littre.empty())
        source("le Littré", [&] { ConstruisLittre(sources, *tables); });
    if (!sources.gcide.empty())
        source("GCIDE", [&] { ConstruisGcide(sources, *tables); });
    if (!sources.wordnet.EstVide())
        source("WordNet", [&] { ConstruisWordNet(sources, *tables); });
    // A French word the works derive from another takes that word's languages (maisonnette, maison).
    auto& origines = tables->mesOrigines[0];
    // Languages move at least one link further at each pass, so a word three derivations away from
    // a known origin still receives it, whatever the order of the map.
    for (int passe = 0; passe < 3; ++passe)
        for (const auto& [mot, bases] : tables->mesBases[0]) {
            const auto it = origines.find(mot);
            if (it != origines.end() && !it->second.langues.empty())
                continue;
            for (const std::string& base : bases) {
                const auto b = origines.find(base);
                if (b == origines.end() || b->second.langues.empty())
                    continue;
                // A word without origin gets one with an empty birth; a word known by its birth
                // alone keeps it and receives the languages. The first base that has languages
                // settles it.
                if (it == origines.end())
                    origines[mot] = OrigineDerivee{std::string(), b->second.langues, true};
                else
                    it->second.langues = b->second.langues;
                break;
            }
        }
    // Comes last: freezing empties the maps that the loops above read and complete.
    tables->FigeOrigines();
    return tables;
}

std::shared_ptr<const TablesDerivees> TablesDerivees::Obtiens(const Sources& sources, const UniChemin& dossier) {
    const std::uint64_t source = DonneEmpreinte(sources);
    const std::vector<UniChemin> fichiers = DonneFichiers(dossier);
    auto lues = std::make_shared<TablesDerivees>();
    // Built at most once, for the first file that is not current; then every table comes from it.
    std::shared_ptr<TablesDerivees> construites;
    for (int t = 0; t < 3; ++t) {
        FichierCache::Regles regles;
        regles.lis = [&, t](std::string_view octets) {
            // Checks the body in full while the tables are still being read. Once they have been
            // built, the header is enough, because what is read here is not going to be returned.
            return LectureTables::Lis(*lues, t, octets, source, !construites);
        };
        regles.estAncien = [t](std::string_view octets) { return LectureTables::EstAutreVersion(t, octets); };
        regles.construis = [&, t] {
            // Shared by the three turns of the loop: the second stale file is written from the
            // same tables, without building again.
            if (!construites)
                construites = Construis(sources);
            return LectureTables::Fichier(*construites, t, source);
        };
        // Kept mapped: the tables answer from it.
        auto fichier = FichierCache::Obtiens(fichiers[static_cast<std::size_t>(t)], regles);
        // With neither a file nor tables in memory, for instance when the cache cannot be used,
        // the tables are built anyway so that there is an answer.
        if (!fichier && !construites)
            construites = Construis(sources);
        lues->mesFichiers.push_back(std::move(fichier));
    }
    // As soon as one table had to be built, the three are taken from the building, so read and
    // built tables are not mixed.
    if (construites)
        return construites;
    return lues;
}

// Builds nothing: one file that is absent or not current is enough to give null, and Commun then
// answers with empty tables.
std::shared_ptr<const TablesDerivees> TablesDerivees::Lis(const Sources& sources, const UniChemin& dossier) {
    const std::uint64_t source = DonneEmpreinte(sources);
    const std::vector<UniChemin> fichiers = DonneFichiers(dossier);
    auto lues = std::make_shared<TablesDerivees>();
    for (int t = 0; t < 3; ++t) {
        auto fichier = FichierCache::Ouvre(fichiers[static_cast<std::size_t>(t)], [&](std::string_view octets) {
            return LectureTables::Lis(*lues, t, octets, source);
        });
        if (!fichier)
            return nullptr;
        lues->mesFichiers.push_back(std::move(fichier));
    }
    return lues;
}

TablesDerivees::Sources TablesDerivees::DonneSourcesCommunes() {
    Sources sources;
    const std::vector<UniChemin> dossiers = DonneDossiersDonnees();
    // Gives the path without extension of the first data folder that holds `repere`, to which
    // DonneEmpreinte adds the extensions. An empty string means that the source is absent. With
    // `ec`, a folder that cannot be examined counts as one without the file instead of throwing.
    const auto trouve = [&](const char* repere, const char* base) {
        for (const UniChemin& dossier : dossiers) {
            const std::filesystem::path chemin(dossier.Natif());
            std::error_code ec;
            if (std::filesystem::exists(chemin / repere, ec))
                return (chemin / base).string();
        }
        return std::string();
    };
    sources.littre = trouve("XMLittre.ifo", "XMLittre");
    sources.gcide = trouve("gcide.index", "gcide");
    sources.wordnet = WordNet::TrouveDossier();
    // A module already available is preferred; otherwise one is loaded for this use.
    std::shared_ptr<const ModuleLangue> francais = DonneModule(kFrancais);
    if (!francais)
        francais = ModuleLangue::Charge(kFrancais, dossiers, false).module;
    if (francais) {
        sources.dicFrancais = francais->DonneCheminDictionnaire();
        // The module is captured by value: the shared pointer keeps it alive as long as this
        // function is, even if nothing else holds it.
        sources.estLemmeFrancais = [francais](std::string_view mot) {
            // A root of the dictionary, as written (its own singular or infinitive), not a form of another.
            for (const auto& analyse : francais->DonneIndexMorphologique().Analyse(mot))
                if (!analyse.parPrefixe && analyse.racine == mot)
                    return true;
            return false;
        };
    }
    return sources;
}

namespace {

struct EtatTablesCommunes {
    std::mutex acces;
    // This value marks that no set of folders has been asked for; Commun puts it back after an
    // interruption.
    std::uint64_t version = ~std::uint64_t{0};
    std::shared_future<std::shared_ptr<const TablesDerivees>> tables;
    std::uint64_t versionPreparee = ~std::uint64_t{0}; // the last set of folders sent to the background
};

EtatTablesCommunes& EtatTables() {
    static EtatTablesCommunes& etat = *new EtatTablesCommunes; // outlives a building at the program's end
    return etat;
}

} // namespace

std::shared_ptr<const TablesDerivees> TablesDerivees::Commun() {
    EtatTablesCommunes& etat = EtatTables();
    std::promise<std::shared_ptr<const TablesDerivees>> promesse;
    std::shared_future<std::shared_ptr<const TablesDerivees>> attente;
    {
        // The lock covers the choice of roles and not the building: the first caller leaves a
        // future for its version, and the next ones find it and wait outside the lock.
        std::lock_guard verrou(etat.acces);
        const std::uint64_t version = DonneVersionDossiersDonnees();
        if (etat.version == version && etat.tables.valid()) {
            attente = etat.tables;
        } else {
            etat.version = version;
            etat.tables = promesse.get_future().share();
        }
    }
    if (attente.valid())
        return attente.get();
    // This thread builds them; the others wait.
    std::shared_ptr<const TablesDerivees> tables;
    try {
        if (gArretTables)
            throw ConstructionInterrompue();
        const Sources sources = DonneSourcesCommunes();
        // One folder per set of sources: tables of other data folders are not rebuilt at each change.
        std::uint64_t h = sdd::kFnv64Depart;
        // The final zero byte is hashed with each path, so that "ab" followed by "c" does not give
        // the same bytes as "a" followed by "bc".
        for (const std::string& chemin : {sources.littre, sources.gcide, sources.wordnet.Natif(), sources.dicFrancais.Natif()})
            h = sdd::Fnv64(h, chemin.c_str(), chemin.size() + 1);
        char nom[32];
        std::snprintf(nom, sizeof nom, "%016" PRIx64, h);
        UniChemin dossier = DonneDossierCacheUtilisateur();
        dossier.AjouteComposantChemin(UniChaine("tables-derivees")).AjouteComposantChemin(UniChaine(nom));
        if (gLectureSeule)
            tables = Lis(sources, dossier);
        else
            tables = Obtiens(sources, dossier);
        // Empty tables replace null, because callers use the result without testing it.
        if (!tables)
            tables = std::make_shared<TablesDerivees>();
    } catch (const ConstructionInterrompue&) {
        // Nothing kept: the next start of the engine builds them again.
        tables = std::make_shared<TablesDerivees>();
        std::lock_guard verrou(etat.acces);
        // Forgetting the version makes the next call build again, instead of finding the empty
        // tables made here. After the other failures, reported below, the version stays and
        // nothing is retried until the folders change.
        etat.version = ~std::uint64_t{0};
        etat.versionPreparee = ~std::uint64_t{0};
    } catch (const std::exception& e) {
        std::cerr << "Lexivor : tables dérivées impossibles : " << e.what() << '\n';
        tables = std::make_shared<TablesDerivees>();
    }
    // Reached after the handlers as well: without a value, the threads waiting on the future would
    // get a broken promise.
    promesse.set_value(tables);
    return tables;
}

void TablesDerivees::PrepareEnArrierePlan() {
    // The tables' state is made before the queue, so that it outlives a building the program's end
    // waits for.
    EtatTablesCommunes& etat = EtatTables();
    {
        std::lock_guard verrou(etat.acces);
        const std::uint64_t version = DonneVersionDossiersDonnees();
        if (etat.versionPreparee == version)
            return;
        // Noted before the launch, so that several pages asking at once send one building to the
        // queue. The tables it yields remain in the shared state, which is why the block ignores
        // the result.
        etat.versionPreparee = version;
    }
    sdd::FileOperations::GlobaleDeDefaut().LanceBlocOperation([] { Commun(); });
}

void TablesDerivees::Arrete() {
    EtatTablesCommunes& etat = EtatTables();
    std::shared_future<std::shared_ptr<const TablesDerivees>> enCours;
    {
        std::lock_guard verrou(etat.acces);
        // Copied so as to wait without the lock: the interrupted building takes that same lock to
        // reset the versions, and waiting while holding it would block both threads for good.
        enCours = etat.tables;
    }
    // Kept set until the engine starts again, so that a building still queued stops at once too.
    gArretTables = true;
    if (enCours.valid())
        enCours.wait();
}

// Nothing here clears this flag: the mode lasts until the process ends, and Reprends does not
// touch it.
void TablesDerivees::MetsLectureSeule() {
    gLectureSeule = true;
}

void TablesDerivees::Reprends() {
    // An interrupted building has reset the versions, so the next request starts it afresh;
    // lifting the flag launches nothing by itself.
    gArretTables = false;
}

std::shared_ptr<const TablesDerivees> TablesDerivees::DonneSiPretes() {
    EtatTablesCommunes& etat = EtatTables();
    {
        std::lock_guard verrou(etat.acces);
        // A zero wait only asks whether the result is there. When it is, get() returns at once, so
        // holding the lock delays nobody.
        if (etat.version == DonneVersionDossiersDonnees() && etat.tables.valid() &&
            etat.tables.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            return etat.tables.get();
    }
    // Called after the lock is released, since it takes the same mutex, which is not recursive.
    // The null answer tells the caller to ask again later.
    PrepareEnArrierePlan();
    return nullptr;
}

} // namespace lexivor
