/*
 * Finds which words keep company in the sentences of the dictionaries, and serves the result from
 * a binary table in the cache folder. Construis walks the articles, cuts them into sentences,
 * reduces these to lemma ids, counts the pairs by sorting, keeps the strong ones with examples and
 * writes the file; Ouvre checks that file and maps it, and Cherche reads it in place. The service
 * holds one state per language: Table opens a file whose stamp matches the sources, or starts a
 * background build and returns null meanwhile. Its locks are taken in one order, lancement before
 * acces.
 */
#include "lexivor/CoOccurrences.h"

#include "fondrel/EcritureAtomique.h"
#include "fondrel/EmpreinteFichier.h"
#include "fondrel/Fichier.h"
#include "fondrel/UniChaine.h"
#include "lexivor/ArticleGcide.h"
#include "lexivor/ArticleLittre.h"
#include "lexivor/CacheMots.h"
#include "lexivor/DicoStarDict.h"
#include "lexivor/DossiersUtilisateur.h"
#include "lexivor/Etiquetage.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Jetons.h"
#include "lexivor/Lexivor.h"
#include "lexivor/ModuleLangue.h"
#include "lexivor/WordNet.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <thread>
#include <unordered_map>

#include <sys/resource.h>
#include <unistd.h>

namespace lexivor {

// Inner names in a namespace of their own: the library is compiled in batches.
namespace cooccurrences {

// ---- The file: a header, then the sections in this order.
//   lemmas' starts u32[n + 1], value bits u8[n] (padded to 4), headwords' entry starts u32[n + 1],
//   entries (companion u32, strength f32, three example sentences u32) [e], sentences' starts u32[p + 1],
//   lemmas' text, sentences' text.
constexpr char kMagie[8] = {'Q', 'C', 'O', 'O', 'C', 'C', '\0', '\1'};
// Enters both the header and the stamp of DonneSource, so raising it makes Ouvre refuse the files
// written before. Raise it with any change of layout or of the way pairs are chosen.
constexpr std::uint32_t kVersionFormat = 1;
constexpr std::size_t kMaxParVedette = 200;
constexpr std::size_t kExemples = 3;
// Serves as "none" for lemma ids, new numbers and example slots alike. It can't be a real sentence
// number in a file, since CalculeTailles refuses more than 2^28 sentences, so Cherche drops an
// empty slot with its ordinary range check.
constexpr std::uint32_t kSansExemple = 0xFFFFFFFFu;
// 20 bytes: the companion at 0, the strength at 4, the examples at 8, 12 and 16. Cherche reads at
// these offsets and Construis appends in this order; the two must change together.
constexpr std::size_t kTailleEntree = 4 + 4 + 4 * kExemples;

// Copied to and from the file as raw memory, in the machine's own byte order. The fields fall on
// their natural alignment without gaps, and the assertion on 64 bytes catches a change that would
// shift the sections behind it.
struct Entete {
    char magie[8];
    std::uint32_t version;
    std::uint32_t langue;
    std::uint64_t source;
    std::uint64_t somme;  // of everything after the header
    std::uint32_t lemmes, entrees, phrases, reserve;
    std::uint64_t tailleLemmes, taillePhrases;
};
static_assert(sizeof(Entete) == 64);

// Rounds up to a multiple of 4: 5 gives 8, and 8 stays 8.
std::size_t Aligne4(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

// Where each section begins, in bytes from the start of the file; total is the size the whole file
// must have.
struct Tailles {
    std::size_t lemmesDebuts, valeurs, vedettes, entrees, phrasesDebuts, lemmesTexte, phrasesTexte, total;
};

bool CalculeTailles(const Entete& e, Tailles& t) {
    // Counts past what a file could hold are refused before any product can wrap.
    if (e.lemmes > (1u << 26) || e.entrees > (1u << 28) || e.phrases > (1u << 28) || e.tailleLemmes > (1ull << 32) ||
        e.taillePhrases > (1ull << 34))
        return false;
    // Each table of starts has one more item than it has owners, so that the end of item i is the
    // start of item i + 1. With 5 lemmas the value bits begin at 64 + 24 = 88, the headwords'
    // starts at 88 + 8 = 96 and the entries at 96 + 24 = 120.
    t.lemmesDebuts = sizeof(Entete);
    t.valeurs = t.lemmesDebuts + 4 * (std::size_t{e.lemmes} + 1);
    t.vedettes = t.valeurs + Aligne4(e.lemmes);
    t.entrees = t.vedettes + 4 * (std::size_t{e.lemmes} + 1);
    t.phrasesDebuts = t.entrees + kTailleEntree * e.entrees;
    t.lemmesTexte = t.phrasesDebuts + 4 * (std::size_t{e.phrases} + 1);
    t.phrasesTexte = t.lemmesTexte + e.tailleLemmes;
    t.total = t.phrasesTexte + e.taillePhrases;
    return true;
}

// A fast sum of the body: word by word, so that checking a table of tens of megabytes stays quick.
std::uint64_t Somme(const char* p, std::size_t n) {
    // The multiplication carries changes only towards the high bits; the shift brings them back
    // down, so that a difference anywhere in a word reaches the whole sum. The last bytes, fewer
    // than 8, go through the ordinary byte-wise hash. Writer and reader must both use this
    // function, as the header keeps its result.
    std::uint64_t h = sdd::kFnv64Depart;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0x100000001b3ull;
        h ^= h >> 29;
    }
    return sdd::Fnv64(h, p + i, n - i);
}

// The copy lets a number be read from raw bytes of the mapping without any demand on the pointer's
// alignment or type.
std::uint32_t Lis32(const char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

void Ajoute32(std::string& s, std::uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); }

// ---- The texts of the sources, sentence by sentence.

// Splits a text into sentences at ". ", "! ", "? ", "; " (an initial or an abbreviation of one or two
// letters, "J." or "s.", does not end one).
template <class F>
void DecoupePhrases(std::string_view texte, F&& phrase) {
    std::size_t debut = 0;
    // Hands over the piece from debut up to fin, trimmed of spaces and newlines; a piece that is
    // blank is not reported. The view points into the caller's text.
    const auto emet = [&](std::size_t fin) {
        std::string_view p = texte.substr(debut, fin - debut);
        while (!p.empty() && (p.front() == ' ' || p.front() == '\n'))
            p.remove_prefix(1);
        while (!p.empty() && (p.back() == ' ' || p.back() == '\n'))
            p.remove_suffix(1);
        if (!p.empty())
            phrase(p);
    };
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char c = texte[i];
        if (c != '.' && c != '!' && c != '?' && c != ';')
            continue;
        // A mark ends a sentence only before a space, a newline or the end of the text: "3.5" is
        // not cut, and "?!" is cut once, after its second sign.
        if (i + 1 < texte.size() && texte[i + 1] != ' ' && texte[i + 1] != '\n')
            continue;
        // Counts the letters just before the point, back to the sentence's start at most. "J." has
        // one and goes on, "mot." has three and ends, and "1863." has none and ends as well.
        if (c == '.') {
            std::size_t k = i;
            while (k > debut && std::isalpha(static_cast<unsigned char>(texte[k - 1])))
                --k;
            if (i - k <= 2 && i - k > 0)
                continue;
        }
        emet(i + 1);
        debut = i + 1;
    }
    // What follows the last mark is a sentence too, so a text without any punctuation comes out
    // whole.
    emet(texte.size());
}

// The articles of a dictionary, each once, in the body's order, read a few megabytes at a time.
template <class F>
void ParcoursArticles(const DicoTextes& dico, const std::function<bool()>& abandon, F&& article) {
    const auto toutes = dico.Index().Entrees();
    std::vector<IndexOuvrage::Entree> entrees(toutes.begin(), toutes.end());
    // Reading in body order keeps the file access moving forward, which matters for a compressed
    // body. Among entries at the same position the longest key comes first; unique keeps the first
    // of a run, so an article shared by several headwords is handed over under the longest.
    std::sort(entrees.begin(), entrees.end(), [](const auto& a, const auto& b) {
        return a.position != b.position ? a.position < b.position : a.cleTaille > b.cleTaille;
    });
    entrees.erase(std::unique(entrees.begin(), entrees.end(),
                              [](const auto& a, const auto& b) { return a.position == b.position && a.taille == b.taille; }),
                  entrees.end());
    // A batch grows while the span from its first article to its furthest end stays within 4 MiB.
    // The first article is taken without that test, so one larger than the limit is read alone and
    // the loop still advances.
    constexpr std::uint64_t kLot = 4u << 20;
    for (std::size_t i = 0; i < entrees.size();) {
        if (abandon && abandon())
            return;
        const std::uint64_t debut = entrees[i].position;
        std::uint64_t fin = debut + entrees[i].taille;
        std::size_t j = i + 1;
        while (j < entrees.size() && entrees[j].position >= debut &&
               std::max(fin, entrees[j].position + entrees[j].taille) - debut <= kLot) {
            fin = std::max(fin, entrees[j].position + entrees[j].taille);
            ++j;
        }
        // The articles are views into this string, which goes with the batch: the callback must
        // copy whatever it wants to keep.
        const std::string lot = dico.Corps().Lis(debut, static_cast<std::uint32_t>(fin - debut));
        // Asked again at each article: a batch can take long to read through, and a program that
        // quits waits for the build to stop.
        for (std::size_t k = i; k < j; ++k) {
            if (abandon && abandon())
                return;
            article(dico.Index().Cle(entrees[k]),
                    std::string_view(lot).substr(entrees[k].position - debut, entrees[k].taille));
        }
        i = j;
    }
}

std::string EnMinuscules(std::string_view s) {
    std::string r(s);
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return r;
}

// ---- Lemmatising through the tagger.

bool EstMotVide(eLangue langue, std::string_view lemme) {
    static const std::string_view kFr[] = {"être", "avoir", "faire", "dire", "pouvoir", "aller", "devoir", "vouloir",
                                           "autre", "même", "tout", "tel", "quel", "quelque", "chose", "fois"};
    static const std::string_view kEn[] = {"be", "have", "do", "say", "make", "go", "get", "other", "such", "same",
                                           "thing", "one", "can", "may", "will", "shall", "must", "use", "used"};
    if (langue == kFrancais)
        return std::find(std::begin(kFr), std::end(kFr), lemme) != std::end(kFr);
    return std::find(std::begin(kEn), std::end(kEn), lemme) != std::end(kEn);
}

// Turns sentences into lists of lemma ids, and numbers the lemmas in the order they are first met.
// The buffers are members so that their memory serves again from one sentence to the next; an
// instance therefore belongs to one thread at a time.
class Lemmatiseur {
public:
    Lemmatiseur(eLangue langue, std::shared_ptr<CacheMots> cache, const WordNet* wordnet)
        : maLangue(langue), monCache(std::move(cache)), monWordNet(wordnet) {}

    // The content lemmas (nouns, adjectives, verbs) of one sentence, as ids, each once.
    void Lemmes(std::string_view phrase, std::vector<std::uint32_t>& sortie) {
        sortie.clear();
        // Kept as a member because the sources below hold views into it until the tagger has run.
        monTexte = UniChaine::DepuisUTF8(phrase).Vue();
        mesJetons.clear();
        Jetonise(monTexte, mesJetons);
        mesSources.assign(mesJetons.size(), Etiquetage::Source{});
        mesEntrees.resize(mesJetons.size());
        bool premier = true;
        for (std::size_t i = 0; i < mesJetons.size(); ++i) {
            const Jeton& j = mesJetons[i];
            Etiquetage::Source& s = mesSources[i];
            s.texte = std::u16string_view(monTexte).substr(static_cast<std::size_t>(j.debut),
                                                             static_cast<std::size_t>(j.Longueur()));
            s.mot = j.type == kJetonMot;
            s.elision = (j.drapeaux & kJetonElision) != 0;
            s.langue = maLangue;
            mesEntrees[i].reset();
            // Punctuation and words of more than 40 units get no entry but keep their place in the
            // sequence given to the tagger. They leave premier untouched, so an opening quotation
            // mark does not use up the first word's treatment.
            if (!s.mot || s.texte.size() > 40)
                continue;
            mesEntrees[i] = monCache->Cherche(s.texte);
            // The capital of the first word is the sentence's.
            if (premier && (j.drapeaux & (kJetonMajuscule | kJetonMajuscules)) == kJetonMajuscule) {
                auto bas = monCache->Cherche(UniChaine(s.texte).Minuscules().Vue());
                // The small-letter form replaces the written one only when the cache finds it
                // correct; a name that exists only with its capital keeps its own entry.
                if (bas->correct)
                    mesEntrees[i] = std::move(bas);
            }
            premier = false;
            // A bare pointer: mesEntrees holds the shared ownership that keeps the entry alive
            // through the tagging.
            s.entree = mesEntrees[i].get();
        }
        Etiquetage::Etiquette(mesSources, monEtiquetage);
        for (int i = 0; i < monEtiquetage.NombreMots() && i < static_cast<int>(mesEntrees.size()); ++i) {
            const MotEtiquete& m = monEtiquetage.Mot(i);
            const EntreeMot* e = mesEntrees[static_cast<std::size_t>(i)].get();
            // Elided forms, unknown words and words without a chosen reading give no lemma.
            if (!e || !e->correct || m.choix < 0 || mesSources[static_cast<std::size_t>(i)].elision)
                continue;
            const std::uint32_t id = LemmeDe(mesEntrees[static_cast<std::size_t>(i)], m);
            // A lemma counts once per sentence however often it is repeated. The frequencies and
            // the pair counts of Construis rely on it, as both are numbers of sentences.
            if (id != kSansExemple && std::find(sortie.begin(), sortie.end(), id) == sortie.end())
                sortie.push_back(id);
        }
        ++mesPhrases;
        mesMots += mesJetons.size();
    }

    std::uint32_t Id(const std::string& lemme) {
        // The size before insertion is the next free id, so the first lemma gets 0, the second 1,
        // and the id is also its index in mesLemmes.
        const auto [it, nouveau] = mesIds.try_emplace(lemme, static_cast<std::uint32_t>(mesLemmes.size()));
        if (nouveau)
            mesLemmes.push_back(lemme);
        return it->second;
    }
    // Empties the list while mesIds still knows the ids: call it after the last sentence.
    std::vector<std::string> PrendsLemmes() { return std::move(mesLemmes); }
    std::size_t NombreMots() const { return mesMots; }

private:
    // The id of the chosen reading's lemma, or kSansExemple for a word that is not kept; known once
    // per entry and reading.
    std::uint32_t LemmeDe(const std::shared_ptr<const EntreeMot>& entree, const MotEtiquete& m) {
        // The memo is keyed by the entry's address and holds a share of the entry. Without that
        // share a freed entry's address could be used again for another word, which would then
        // receive the wrong ids.
        auto& memo = mesMemo[entree.get()];
        if (!memo.entree) {
            memo.entree = entree;
            memo.ids.assign(entree->lectures.size(), kInconnu);
        }
        const auto k = static_cast<std::size_t>(m.choix);
        if (k >= memo.ids.size())
            return kSansExemple;
        // kInconnu means "not worked out yet", whereas kSansExemple is a finished answer: a word
        // that is refused is remembered as well, and not examined at each meeting.
        if (memo.ids[k] == kInconnu)
            memo.ids[k] = Calcule(*entree, m, k);
        return memo.ids[k];
    }

    std::uint32_t Calcule(const EntreeMot& e, const MotEtiquete& m, std::size_t k) {
        const Lecture& l = e.lectures[k];
        if (l.nature != eNature::kNom && l.nature != eNature::kAdjectif && l.nature != eNature::kVerbe)
            return kSansExemple;
        std::string lemme;
        // In French the lemma is that of the analysis behind the chosen reading, so that a form
        // with two analyses follows the tagger; the entry's own lemma stands in when the reading
        // has no analysis.
        if (maLangue == kFrancais) {
            const UniChaine& l8 = (!e.analyses.empty() && k < e.analyseDesLectures.size() &&
                                   e.analyseDesLectures[k] < e.analyses.size())
                                      ? e.analyses[e.analyseDesLectures[k]].lemme
                                      : e.lemme;
            lemme = l8.Minuscules().EnUTF8();
        } else {
            const std::string mot = UniChaine(m.bas).EnUTF8();
            const eNatureWordNet nature = l.nature == eNature::kNom     ? eNatureWordNet::kNom
                                          : l.nature == eNature::kVerbe ? eNatureWordNet::kVerbe
                                                                        : eNatureWordNet::kAdjectif;
            // In English the first WordNet lemma of the reading's nature is taken, leaving out
            // compounds, which WordNet writes with an underscore. Without WordNet, or when it has
            // no such lemma, the entry's lemma serves.
            if (monWordNet)
                for (const LemmeWordNet& w : monWordNet->DonneLemmes(mot))
                    if (w.nature == nature && w.lemme.find('_') == std::string::npos) {
                        lemme = w.lemme;
                        break;
                    }
            if (lemme.empty())
                lemme = e.lemme.Minuscules().EnUTF8();
        }
        // A lemma is a word of letters (and hyphens), of two letters or more.
        if (lemme.size() < 2 || EstMotVide(maLangue, lemme) ||
            std::any_of(lemme.begin(), lemme.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c)) || c == ' ' || c == '.' || c == '\'';
            }))
            return kSansExemple;
        return Id(lemme);
    }

    static constexpr std::uint32_t kInconnu = 0xFFFFFFFEu;
    struct Memo {
        std::shared_ptr<const EntreeMot> entree;
        std::vector<std::uint32_t> ids;
    };

    eLangue maLangue;
    std::shared_ptr<CacheMots> monCache;
    const WordNet* monWordNet;
    std::u16string monTexte;
    std::vector<Jeton> mesJetons;
    std::vector<Etiquetage::Source> mesSources;
    std::vector<std::shared_ptr<const EntreeMot>> mesEntrees;
    Etiquetage monEtiquetage;
    std::unordered_map<const EntreeMot*, Memo> mesMemo;
    std::unordered_map<std::string, std::uint32_t> mesIds;
    std::vector<std::string> mesLemmes;
    std::size_t mesPhrases = 0, mesMots = 0;
};

// The sentences met: their lemmas, and their text when it is short enough to be an example.
struct Corpus {
    // Sentence p owns the lemmas from debuts[p] up to debuts[p + 1], not included: sentences of 3
    // and 2 lemmas give the starts 0, 3, 5. The leading 0 is why the number of sentences is one
    // less than the size.
    std::vector<std::uint32_t> lemmes;
    std::vector<std::uint32_t> debuts{0};
    std::string textes;
    // Runs in step with debuts, so that one sentence number serves both. Two equal neighbours mean
    // that the sentence's text was not kept.
    std::vector<std::uint64_t> debutsTextes{0};
    std::size_t Nombre() const { return debuts.size() - 1; }
};

// In bytes of UTF-8, so an accented letter counts for more than one.
constexpr std::size_t kLongueurExempleMax = 320;
// Pairs grow with the square of the lemmas: 40 of them already give 40 × 39 / 2 = 780 pairs.
constexpr std::size_t kLemmesParPhraseMax = 40;

void AjoutePhrases(std::string_view texte, Lemmatiseur& lemmatiseur, Corpus& corpus,
                   std::vector<std::uint32_t>& tampon) {
    DecoupePhrases(texte, [&](std::string_view phrase) {
        lemmatiseur.Lemmes(phrase, tampon);
        // A single lemma makes no pair. Such a sentence is left out of the corpus altogether, and
        // so out of the total that the scores are measured against.
        if (tampon.size() < 2)
            return;
        if (tampon.size() > kLemmesParPhraseMax)
            tampon.resize(kLemmesParPhraseMax);
        // Comes after the cut, so that the lemmas kept are the first in reading order. Ids in
        // rising order give a pair the same key whatever the order of its words, and the counting
        // and the search for examples both depend on it.
        std::sort(tampon.begin(), tampon.end());
        corpus.lemmes.insert(corpus.lemmes.end(), tampon.begin(), tampon.end());
        corpus.debuts.push_back(static_cast<std::uint32_t>(corpus.lemmes.size()));
        if (phrase.size() <= kLongueurExempleMax)
            corpus.textes.append(phrase);
        // Added even when the text was too long; skipping it would shift the texts of the
        // sentences that follow.
        corpus.debutsTextes.push_back(corpus.textes.size());
    });
}

// The value bits an article gives its headword.
std::uint8_t ValeurArticle(std::string_view texte, eLangue langue) {
    // Only the markers, which are plain ASCII, are searched for, so lowering byte by byte is
    // enough. The two bits are independent: an article with both markers sets both.
    const std::string bas = EnMinuscules(texte);
    std::uint8_t v = 0;
    if (bas.find(langue == kFrancais ? "en mauvaise part" : "in a bad sense") != std::string::npos)
        v |= kValeurNegative;
    if (bas.find(langue == kFrancais ? "en bonne part" : "in a good sense") != std::string::npos)
        v |= kValeurPositive;
    return v;
}

// WordNet's glosses: the text after "| " on each synset line of the data files.
void ParcoursGloses(const std::string& dossier, const std::function<bool()>& abandon,
                    const std::function<void(std::string_view)>& glose) {
    for (const char* nom : {"data.noun", "data.verb", "data.adj", "data.adv"}) {
        const std::string chemin = (std::filesystem::path(dossier) / nom).string();
        std::error_code ec;
        if (!std::filesystem::exists(chemin, ec))
            continue;
        const std::string octets = LisFichierOuvrage(chemin);
        std::size_t i = 0;
        while (i < octets.size()) {
            if (abandon && abandon())
                return;
            std::size_t fin = octets.find('\n', i);
            if (fin == std::string::npos)
                fin = octets.size();
            const std::string_view ligne(octets.data() + i, fin - i);
            // In WordNet's data files the lines that begin with a space are the licence text at
            // the top, not synsets.
            if (!ligne.empty() && ligne[0] != ' ') {
                const std::size_t barre = ligne.find("| ");
                if (barre != std::string_view::npos) {
                    std::string texte(ligne.substr(barre + 2));
                    // Its examples are quoted, after the definition: each a sentence of its own.
                    for (char& c : texte)
                        if (c == '"')
                            c = ' ';
                    glose(texte);
                }
            }
            i = fin + 1;
        }
    }
}

// Takes 0 for x = 0, the limit of x log x; computed directly, 0 times minus infinity would spoil
// the whole score with a NaN.
double XLogX(double x) { return x > 0 ? x * std::log(x) : 0.0; }

// Dunning's log-likelihood of a pair met `k11` times in `n` sentences, its words `a` and `b` times.
double LogVraisemblance(double k11, double a, double b, double n) {
    // The four cells split the n sentences into both words, only the first, only the second, and
    // neither. With k11 = 5, a = 10, b = 20 and n = 1000 they are 5, 5, 15 and 975, where chance
    // would put 0.2 in the first, and the score is about 26.8. A pair met exactly as often as
    // chance predicts scores 0.
    const double k12 = a - k11, k21 = b - k11, k22 = n - a - b + k11;
    return 2.0 * (XLogX(k11) + XLogX(k12) + XLogX(k21) + XLogX(k22) - XLogX(k11 + k12) - XLogX(k11 + k21) -
                  XLogX(k12 + k22) - XLogX(k21 + k22) + XLogX(n));
}

std::string NomSource(eLangue langue) {
    return langue == kFrancais ? "Littré (1863–1877)" : "GCIDE (Webster 1913) et WordNet";
}

} // namespace cooccurrences

using namespace cooccurrences;

// ---- Sources

SourcesCoOccurrences SourcesCoOccurrences::DesDossiersDonnees() {
    SourcesCoOccurrences s;
    // The first data folder that holds a dictionary wins. A dictionary found nowhere leaves its
    // path empty, which Construis reports as a missing package.
    for (const UniChemin& dossier : DonneDossiersDonnees()) {
        const std::filesystem::path p(dossier.Natif());
        std::error_code ec;
        if (s.littre.empty() && std::filesystem::exists(p / "XMLittre.ifo", ec))
            s.littre = p.string();
        if (s.gcide.empty() && std::filesystem::exists(p / "gcide.index", ec))
            s.gcide = p.string();
    }
    s.wordnet = WordNet::TrouveDossier().Natif();
    return s;
}

// The files whose stamps go into DonneSource: a source that Construis starts to read must be added
// here, or a change in it would leave an old table in use.
std::vector<std::string> SourcesCoOccurrences::Fichiers(eLangue langue) const {
    std::vector<std::string> f;
    const auto ajoute = [&f](const std::string& dossier, std::initializer_list<const char*> noms) {
        for (const char* nom : noms)
            f.push_back((std::filesystem::path(dossier) / nom).string());
    };
    if (langue == kFrancais) {
        ajoute(littre, {"XMLittre.ifo", "XMLittre.idx", "XMLittre.dict.dz"});
    } else {
        ajoute(gcide, {"gcide.index", "gcide.dict.dz"});
        if (!wordnet.empty())
            ajoute(wordnet, {"data.noun", "data.verb", "data.adj", "data.adv", "index.noun"});
    }
    return f;
}

// ---- The table

std::uint64_t TableCoOccurrences::DonneSource(eLangue langue, const SourcesCoOccurrences& sources,
                                              const std::string& dic) {
    std::uint64_t h = sdd::Fnv64(sdd::kFnv64Depart, &kVersionFormat, sizeof kVersionFormat);
    h = sdd::Fnv64(h, &langue, sizeof langue);
    for (const std::string& f : sources.Fichiers(langue))
        h = sdd::MeleEmpreinteFichier(h, f);
    h = sdd::MeleEmpreinteFichier(h, dic);
    // 0 is reserved: in the service it means that no table is held or that no build is running.
    return h == 0 ? 1 : h;
}

std::string TableCoOccurrences::DonneFichier(const std::string& dossierCache, eLangue langue) {
    return (std::filesystem::path(dossierCache) / "CoOccurrences" / (langue == kFrancais ? "fr.cooc" : "en.cooc"))
        .string();
}

// Null for a file that is absent, cut short, damaged, of another format or built from other
// sources; the caller then builds a new one. The table owns the mapping, and its section pointers
// lead straight into it, so nothing is copied and the views it hands out last only as long as it
// does.
std::unique_ptr<TableCoOccurrences> TableCoOccurrences::Ouvre(const std::string& fichier, std::uint64_t source) {
    std::unique_ptr<TableCoOccurrences> table(new TableCoOccurrences);
    try {
        table->monFichier = sdd::FichierProjete(UniChemin::DepuisNatif(fichier), sdd::FichierProjete::eAcces::kSequentiel,
                                                false);
    } catch (...) {
        return nullptr;
    }
    const std::string_view octets = table->monFichier.Vue();
    Entete e{};
    if (octets.size() < sizeof e)
        return nullptr;
    std::memcpy(&e, octets.data(), sizeof e);
    Tailles t{};
    // The order matters: the counts are bounded before offsets are computed from them, the size is
    // compared before the body is summed, and the sum, which reads the whole body, comes last.
    // Once this passes, the sections lie within the mapping.
    if (std::memcmp(e.magie, kMagie, sizeof kMagie) != 0 || e.version != kVersionFormat || e.source != source ||
        (e.langue != kFrancais && e.langue != kAnglais) || !CalculeTailles(e, t) || t.total != octets.size() ||
        Somme(octets.data() + sizeof e, octets.size() - sizeof e) != e.somme)
        return nullptr;
    const char* p = octets.data();
    table->maLangue = static_cast<eLangue>(e.langue);
    table->maNombreLemmes = e.lemmes;
    table->maNombreEntrees = e.entrees;
    table->maNombrePhrases = e.phrases;
    table->mesLemmesDebuts = p + t.lemmesDebuts;
    table->mesValeurs = p + t.valeurs;
    table->mesVedettesDebuts = p + t.vedettes;
    table->mesEntrees = p + t.entrees;
    table->mesPhrasesDebuts = p + t.phrasesDebuts;
    table->mesLemmesTexte = p + t.lemmesTexte;
    table->maTailleLemmesTexte = e.tailleLemmes;
    table->mesPhrasesTexte = p + t.phrasesTexte;
    table->maTaillePhrasesTexte = e.taillePhrases;
    return table;
}

// The view points into the mapping. An index out of range or starts that make no sense give an
// empty view, which Cherche takes for "no word".
std::string_view TableCoOccurrences::Lemme(std::uint32_t i) const {
    if (i >= maNombreLemmes)
        return {};
    const std::uint32_t a = Lis32(mesLemmesDebuts + 4 * std::size_t{i}), b = Lis32(mesLemmesDebuts + 4 * (std::size_t{i} + 1));
    if (a > b || b > maTailleLemmesTexte)
        return {};
    return {mesLemmesTexte + a, b - a};
}

std::vector<CoOccurrence> TableCoOccurrences::Cherche(std::string_view lemme) const {
    std::vector<CoOccurrence> resultat;
    const std::string bas = UniChaine::DepuisUTF8(lemme).Minuscules().EnUTF8();
    // The lemmas are sorted by their bytes.
    std::uint32_t bas_ = 0, haut = maNombreLemmes;
    // Looks for the first lemma not below the wanted one. The comparison is by bytes, the order in
    // which Construis sorts the lemmas; sorting there by a language's alphabet would make this
    // search miss words.
    while (bas_ < haut) {
        const std::uint32_t milieu = bas_ + (haut - bas_) / 2;
        if (Lemme(milieu) < bas)
            bas_ = milieu + 1;
        else
            haut = milieu;
    }
    if (bas_ >= maNombreLemmes || Lemme(bas_) != bas)
        return resultat;
    // A lemma kept only as a companion has equal starts here, and so an empty result. The entries
    // come out strongest first, as they were written.
    const std::uint32_t debut = Lis32(mesVedettesDebuts + 4 * std::size_t{bas_});
    const std::uint32_t fin = Lis32(mesVedettesDebuts + 4 * (std::size_t{bas_} + 1));
    if (debut > fin || fin > maNombreEntrees)
        return resultat;
    resultat.reserve(fin - debut);
    for (std::uint32_t i = debut; i < fin; ++i) {
        const char* e = mesEntrees + kTailleEntree * i;
        CoOccurrence c;
        const std::uint32_t autre = Lis32(e);
        c.mot = std::string(Lemme(autre));
        std::memcpy(&c.force, e + 4, 4);
        // The value bits are those of the companion, not of the word looked up; the mask leaves
        // the two defined bits.
        c.valeur = autre < maNombreLemmes ? static_cast<std::uint8_t>(mesValeurs[autre] & 3) : 0;
        for (std::size_t k = 0; k < kExemples; ++k) {
            // Slots without a sentence fail the range check, so exemples holds from none to three
            // texts.
            const std::uint32_t ph = Lis32(e + 8 + 4 * k);
            if (ph >= maNombrePhrases)
                continue;
            const std::uint32_t a = Lis32(mesPhrasesDebuts + 4 * std::size_t{ph});
            const std::uint32_t b = Lis32(mesPhrasesDebuts + 4 * (std::size_t{ph} + 1));
            if (a < b && b <= maTaillePhrasesTexte)
                c.exemples.emplace_back(mesPhrasesTexte + a, b - a);
        }
        if (!c.mot.empty())
            resultat.push_back(std::move(c));
    }
    return resultat;
}

// Runs the whole build on the calling thread and writes the file at the very end, so an abandoned
// or failed build leaves the file on disk as it was. On false, erreur holds a message meant for
// display. A build without a module given takes the language's current one.
bool TableCoOccurrences::Construis(eLangue langue, const SourcesCoOccurrences& sources, const std::string& fichier,
                                   std::uint64_t source, std::string& erreur, const std::function<bool()>& abandon,
                                   BilanConstruction* bilan, std::shared_ptr<const ModuleLangue> module) {
    const auto t0 = std::chrono::steady_clock::now();
    // A word cache of the build's own: the hundreds of thousands of words of a dictionary's texts are
    // let go with it, instead of staying in the one the corrector shares.
    if (!module)
        module = DonneModule(langue);
    auto cache = module ? std::make_shared<CacheMots>(module) : nullptr;
    // Its destructor empties this thread's word memo on the early returns and on an exception as
    // well as at the normal end.
    struct OublieMemo {
        ~OublieMemo() { CacheMots::OublieMemoFil(); }
    } oublieMemo;
    if (!cache) {
        erreur = langue == kFrancais ? "le français n'est pas chargé" : "l'anglais n'est pas chargé";
        return false;
    }
    Corpus corpus;
    // Keyed by the folded headword. The lemmas are folded by the same ReplieCle when the value
    // bits are written; otherwise the two would not meet.
    std::unordered_map<std::string, std::uint8_t> valeursParCle;
    std::vector<std::uint32_t> tampon;
    std::unique_ptr<WordNet> wordnet;
    std::unique_ptr<Lemmatiseur> lemmatiseur;
    try {
        if (langue == kFrancais) {
            if (sources.littre.empty()) {
                erreur = "Littré absent : installez le paquet stardict-xmlittre";
                return false;
            }
            lemmatiseur = std::make_unique<Lemmatiseur>(langue, cache, nullptr);
            const DicoStarDict littre((std::filesystem::path(sources.littre) / "XMLittre").string());
            ParcoursArticles(littre, abandon, [&](std::string_view cle, std::string_view texte) {
                const ArticleLittre a = AnalyseArticleLittre(texte, cle);
                // Several articles may share a folded key, so their bits are added together rather
                // than the last one winning.
                if (const std::uint8_t v = ValeurArticle(a.texte, langue))
                    valeursParCle[ReplieCle(cle)] |= v;
                // A lambda can't call itself by name, so it receives itself as soi; this is how
                // locutions nested in locutions are reached at whatever depth.
                const auto passage = [&](const PassageLittre& p, const auto& soi) -> void {
                    AjoutePhrases(p.texte, *lemmatiseur, corpus, tampon);
                    for (const CitationLittre& c : p.citations)
                        AjoutePhrases(c.texte, *lemmatiseur, corpus, tampon);
                    for (const PassageLittre& l : p.locutions)
                        soi(l, soi);
                };
                for (const PassageLittre& s : a.sens)
                    passage(s, passage);
                for (const PassageLittre& s : a.proverbes)
                    passage(s, passage);
            });
        } else {
            if (sources.gcide.empty()) {
                erreur = "GCIDE absent : installez le paquet dict-gcide";
                return false;
            }
            if (!sources.wordnet.empty()) {
                try {
                    // WordNet is an extra here: if it can't be opened, the build goes on with
                    // GCIDE. Running out of memory is passed on, so that it isn't mistaken for a
                    // missing WordNet.
                    wordnet = WordNet::Ouvre(UniChemin::DepuisNatif(sources.wordnet));
                } catch (const std::bad_alloc&) {
                    throw;
                } catch (const std::exception&) {
                    wordnet.reset();  // GCIDE alone; WordNet's own reader tells why
                }
            }
            lemmatiseur = std::make_unique<Lemmatiseur>(langue, cache, wordnet.get());
            const DicoDictd gcide((std::filesystem::path(sources.gcide) / "gcide").string());
            ParcoursArticles(gcide, abandon, [&](std::string_view cle, std::string_view texte) {
                if (cle.rfind("00", 0) == 0)
                    return;  // the database's own description
                const ArticleGcide a = AnalyseArticleGcide(texte);
                if (const std::uint8_t v = ValeurArticle(a.texte, langue))
                    valeursParCle[ReplieCle(cle)] |= v;
                // Senses and locutions have the same shape, so one loop reads both; each citation
                // is cut into sentences apart from the text it illustrates.
                for (const auto* liste : {&a.sens, &a.locutions})
                    for (const SensGcide& s : *liste) {
                        AjoutePhrases(s.texte, *lemmatiseur, corpus, tampon);
                        for (const CitationGcide& c : s.citations)
                            AjoutePhrases(c.texte, *lemmatiseur, corpus, tampon);
                    }
            });
            if (wordnet && !(abandon && abandon()))
                ParcoursGloses(sources.wordnet, abandon,
                               [&](std::string_view glose) { AjoutePhrases(glose, *lemmatiseur, corpus, tampon); });
        }
    } catch (const ErreurFichierOuvrage& e) {
        erreur = e.what();
        return false;
    }
    // The walks above simply return when told to stop. Without this test a corpus read halfway
    // would be counted and written as a full table.
    if (abandon && abandon()) {
        erreur = "construction abandonnée";
        return false;
    }

    // The words' readings are no longer needed: their memory goes before the pairs take theirs.
    const std::size_t mots = lemmatiseur->NombreMots();
    // The count and the lemmas must be taken before the lemmatiser is destroyed on the next line.
    // From here on the ids in the corpus have meaning only through this list.
    const std::vector<std::string> lemmes = lemmatiseur->PrendsLemmes();
    lemmatiseur.reset();
    cache.reset();
    wordnet.reset();
    CacheMots::OublieMemoFil();

    // Sentences per lemma, then every pair of one sentence, counted by sorting.
    const std::size_t nbLemmes = lemmes.size();
    const std::size_t n = corpus.Nombre();
    // Counts sentences, not occurrences, as a lemma stands once at most in a sentence's list.
    std::vector<std::uint32_t> frequence(nbLemmes, 0);
    for (const std::uint32_t id : corpus.lemmes)
        ++frequence[id];
    std::vector<std::uint64_t> paires;
    {
        // A sentence of k lemmas gives k(k - 1)/2 pairs, so 4 lemmas give 6. Reserving the exact
        // total avoids growing the vector, which would hold two copies of a very large array for a
        // moment.
        std::size_t total = 0;
        for (std::size_t p = 0; p < n; ++p) {
            const std::size_t k = corpus.debuts[p + 1] - corpus.debuts[p];
            total += k * (k - 1) / 2;
        }
        paires.reserve(total);
    }
    // A pair is packed into 64 bits, the smaller id in the high half: ids 3 and 7 give 3 << 32 |
    // 7. Sorting then puts equal pairs side by side, and the length of a run is the number of
    // sentences that hold both words.
    for (std::size_t p = 0; p < n; ++p)
        for (std::uint32_t i = corpus.debuts[p]; i < corpus.debuts[p + 1]; ++i)
            for (std::uint32_t j = i + 1; j < corpus.debuts[p + 1]; ++j)
                paires.push_back((std::uint64_t{corpus.lemmes[i]} << 32) | corpus.lemmes[j]);
    std::sort(paires.begin(), paires.end());
    if (abandon && abandon()) {
        erreur = "construction abandonnée";
        return false;
    }
    struct Candidat {
        std::uint32_t vedette, autre;
        float force;
    };
    std::vector<Candidat> candidats;
    for (std::size_t i = 0; i < paires.size();) {
        std::size_t j = i + 1;
        while (j < paires.size() && paires[j] == paires[i])
            ++j;
        const double k11 = static_cast<double>(j - i);
        const auto a = static_cast<std::uint32_t>(paires[i] >> 32), b = static_cast<std::uint32_t>(paires[i]);
        // With 1000 sentences and two words met 50 times each, chance alone gives 50 × 50 / 1000 =
        // 2.5 common sentences: a pair met twice is refused by the test below, and one met three
        // times goes on to the score.
        const double fa = frequence[a], fb = frequence[b];
        // Met at least twice, and more often than chance would have it.
        if (k11 >= 2 && k11 * static_cast<double>(n) > fa * fb) {
            // The score measures distance from chance in both directions, so words that avoid each
            // other would score high too; the test above lets through only those that attract.
            const double g = LogVraisemblance(k11, fa, fb, static_cast<double>(n));
            if (g >= 6.63) {
                // Stored both ways, because each of the two words must find the other when it is
                // looked up. The strength is the same in both.
                candidats.push_back({a, b, static_cast<float>(g)});
                candidats.push_back({b, a, static_cast<float>(g)});
            }
        }
        i = j;
    }
    // Clearing the vector would keep its memory; swapping it with an empty one gives it back
    // before the next stages.
    std::vector<std::uint64_t>().swap(paires);
    // Groups the candidates by headword with the strongest first. The cut below and the order of
    // the results in Cherche both rest on this.
    std::sort(candidats.begin(), candidats.end(), [](const Candidat& x, const Candidat& y) {
        return x.vedette != y.vedette ? x.vedette < y.vedette : x.force > y.force;
    });
    {
        // Keeps at most kMaxParVedette companions per headword. The cut is made for each headword
        // separately, so a pair may remain under a rare word and be dropped under a common one.
        std::vector<Candidat> gardes;
        for (std::size_t i = 0; i < candidats.size();) {
            std::size_t j = i;
            while (j < candidats.size() && candidats[j].vedette == candidats[i].vedette)
                ++j;
            gardes.insert(gardes.end(), candidats.begin() + static_cast<std::ptrdiff_t>(i),
                          candidats.begin() + static_cast<std::ptrdiff_t>(std::min(j, i + kMaxParVedette)));
            i = j;
        }
        candidats.swap(gardes);
    }

    // Three examples per kept pair: the first sentences holding both words.
    std::unordered_map<std::uint64_t, std::uint32_t> cases;
    cases.reserve(candidats.size());
    for (const Candidat& c : candidats) {
        // The smaller id goes first, as in the packed pairs, so the two directions of a pair share
        // one slot and one set of examples.
        const std::uint64_t cle = (std::uint64_t{std::min(c.vedette, c.autre)} << 32) | std::max(c.vedette, c.autre);
        // The size before insertion is the number of the new slot; for the second direction the
        // key exists already and nothing changes.
        cases.try_emplace(cle, static_cast<std::uint32_t>(cases.size()));
    }
    std::vector<std::array<std::uint32_t, kExemples>> exemples(cases.size());
    for (auto& e : exemples)
        e.fill(kSansExemple);
    for (std::size_t p = 0; p < n; ++p) {
        if (corpus.debutsTextes[p + 1] == corpus.debutsTextes[p])
            continue;  // too long to show
        for (std::uint32_t i = corpus.debuts[p]; i < corpus.debuts[p + 1]; ++i)
            for (std::uint32_t j = i + 1; j < corpus.debuts[p + 1]; ++j) {
                // Found only if the ids of a sentence are in rising order, which AjoutePhrases
                // ensures. Most lookups are meant to serve pairs kept above; the others are
                // skipped.
                const auto it = cases.find((std::uint64_t{corpus.lemmes[i]} << 32) | corpus.lemmes[j]);
                if (it == cases.end())
                    continue;
                auto& e = exemples[it->second];
                // Fills the first empty slot, so the examples follow the order of reading, and a
                // pair that already has three takes no more.
                for (auto& ph : e)
                    if (ph == kSansExemple) {
                        ph = static_cast<std::uint32_t>(p);
                        break;
                    }
            }
    }

    // The lemmas in the file: those of a kept pair, sorted by their bytes.
    std::vector<std::uint32_t> nouvelId(nbLemmes, kSansExemple);
    std::vector<std::uint32_t> gardes;
    for (const Candidat& c : candidats)
        for (const std::uint32_t id : {c.vedette, c.autre})
            if (nouvelId[id] == kSansExemple) {
                // The 0 only marks the lemma as seen, so that it is listed once; its real number
                // is given after the sort.
                nouvelId[id] = 0;
                gardes.push_back(id);
            }
    // The byte order that the binary search in Cherche expects.
    std::sort(gardes.begin(), gardes.end(), [&](std::uint32_t a, std::uint32_t b) { return lemmes[a] < lemmes[b]; });
    for (std::size_t i = 0; i < gardes.size(); ++i)
        nouvelId[gardes[i]] = static_cast<std::uint32_t>(i);
    // Follows the new numbering of the headwords. It has to be stable: the order by strength
    // within a headword comes from the earlier sort and is not compared again here.
    std::stable_sort(candidats.begin(), candidats.end(), [&](const Candidat& x, const Candidat& y) {
        return nouvelId[x.vedette] < nouvelId[y.vedette];
    });
    // The sentences in the file: those of an example, each once.
    std::vector<std::uint32_t> nouvellePhrase(n, kSansExemple);
    std::vector<std::uint32_t> phrasesGardees;
    for (auto& e : exemples)
        for (auto& ph : e)
            if (ph != kSansExemple) {
                // The first use of a sentence gives it its number in the file, and later uses take
                // the same one; the slot is rewritten in place, so from here on exemples holds
                // file numbers rather than corpus numbers.
                if (nouvellePhrase[ph] == kSansExemple) {
                    nouvellePhrase[ph] = static_cast<std::uint32_t>(phrasesGardees.size());
                    phrasesGardees.push_back(ph);
                }
                ph = nouvellePhrase[ph];
            }

    std::string lemmesDebuts, valeurs, vedettes, entrees, phrasesDebuts, lemmesTexte, phrasesTexte;
    for (const std::uint32_t id : gardes) {
        // The start is noted before the text is added, and a closing one follows the loop: "chat"
        // and "chien" give 0, 4, 9, from which Lemme takes the bytes 4 to 9 for the second.
        Ajoute32(lemmesDebuts, static_cast<std::uint32_t>(lemmesTexte.size()));
        lemmesTexte += lemmes[id];
        const auto v = valeursParCle.find(ReplieCle(lemmes[id]));
        valeurs += static_cast<char>(v == valeursParCle.end() ? 0 : v->second);
    }
    Ajoute32(lemmesDebuts, static_cast<std::uint32_t>(lemmesTexte.size()));
    // CalculeTailles counts this padding; without it every section after the value bits would be
    // read from the wrong place.
    valeurs.resize(Aligne4(valeurs.size()), '\0');
    std::size_t c = 0;
    for (std::size_t i = 0; i < gardes.size(); ++i) {
        Ajoute32(vedettes, static_cast<std::uint32_t>(c));
        // One cursor is enough, because candidates and headwords follow the same order. A lemma
        // that has no candidates of its own leaves the cursor where it is and gets an empty range.
        while (c < candidats.size() && nouvelId[candidats[c].vedette] == i) {
            const Candidat& k = candidats[c];
            Ajoute32(entrees, nouvelId[k.autre]);
            entrees.append(reinterpret_cast<const char*>(&k.force), 4);
            const std::uint64_t cle = (std::uint64_t{std::min(k.vedette, k.autre)} << 32) | std::max(k.vedette, k.autre);
            // The key is there for certain: the slots were made from these same candidates.
            for (const std::uint32_t ph : exemples[cases.at(cle)])
                Ajoute32(entrees, ph);
            ++c;
        }
    }
    Ajoute32(vedettes, static_cast<std::uint32_t>(c));
    for (const std::uint32_t ph : phrasesGardees) {
        Ajoute32(phrasesDebuts, static_cast<std::uint32_t>(phrasesTexte.size()));
        phrasesTexte.append(corpus.textes, corpus.debutsTextes[ph], corpus.debutsTextes[ph + 1] - corpus.debutsTextes[ph]);
    }
    Ajoute32(phrasesDebuts, static_cast<std::uint32_t>(phrasesTexte.size()));

    Entete e{};
    std::memcpy(e.magie, kMagie, sizeof kMagie);
    e.version = kVersionFormat;
    e.langue = static_cast<std::uint32_t>(langue);
    e.source = source;
    e.lemmes = static_cast<std::uint32_t>(gardes.size());
    e.entrees = static_cast<std::uint32_t>(candidats.size());
    e.phrases = static_cast<std::uint32_t>(phrasesGardees.size());
    e.tailleLemmes = lemmesTexte.size();
    e.taillePhrases = phrasesTexte.size();
    // Room for the header comes first, then the sections in the order of CalculeTailles. The sum
    // is taken over the finished body, and only then can the completed header be copied into its
    // place.
    std::string octets(sizeof e, '\0');
    for (const std::string* s : {&lemmesDebuts, &valeurs, &vedettes, &entrees, &phrasesDebuts, &lemmesTexte, &phrasesTexte})
        octets += *s;
    e.somme = Somme(octets.data() + sizeof e, octets.size() - sizeof e);
    std::memcpy(octets.data(), &e, sizeof e);
    try {
        const UniChemin chemin = UniChemin::DepuisNatif(fichier);
        sdd::CreeDossier(chemin.DonneParent());
        sdd::EcritFichierAtomique(chemin, octets, sdd::eCibleEcriture::kFichierPrive);
    } catch (const std::exception& ex) {
        erreur = ex.what();
        return false;
    }
    // The report is optional. Its lemmes counts all the lemmas met in the texts, its vedettes
    // those that reached the file.
    if (bilan) {
        bilan->phrases = n;
        bilan->mots = mots;
        bilan->lemmes = nbLemmes;
        bilan->vedettes = gardes.size();
        bilan->cooccurrences = candidats.size();
        bilan->secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    return true;
}

// ---- The service

struct ServiceCoOccurrences::Langue {
    // Always taken before acces. The build's thread takes only acces, so a caller may hold this
    // lock while it waits for that thread to end.
    std::mutex lancement;  // one caller at a time opens the table or starts its build
    std::mutex acces;
    std::condition_variable fini;
    std::shared_ptr<const TableCoOccurrences> table;
    std::uint64_t source = 0;       // of the table held, or of the failed build
    // The stamp of the build under way, 0 when there is none; Attends waits for the 0.
    std::uint64_t enConstruction = 0;
    std::thread fil;
    // Atomic because the build reads it without a lock. It serves one build after another, so it
    // may be lowered only once the previous thread has been joined.
    std::atomic<bool> abandon{false};
    std::string erreur;
};

namespace cooccurrences {
std::mutex theAccesReglages;
// An empty text means the user's cache folder, and null sources below mean those of the data
// folders. theAccesReglages protects both.
std::string theDossierCache;
std::unique_ptr<SourcesCoOccurrences> theSources;
} // namespace cooccurrences

ServiceCoOccurrences& ServiceCoOccurrences::Commun() {
    static ServiceCoOccurrences service;
    return service;
}

// The threads must be joined before their states go: destroying a std::thread that is still
// joinable ends the program.
ServiceCoOccurrences::~ServiceCoOccurrences() { Oublie(); }

void ServiceCoOccurrences::Oublie() {
    for (const eLangue langue : {kFrancais, kAnglais}) {
        Langue& l = Etat(langue);
        std::lock_guard lance(l.lancement);
        // Raised before the join, so that the build stops at its next check. The join is done
        // without acces, which the thread needs for its last steps; taking that lock earlier would
        // block both for good.
        l.abandon = true;
        if (l.fil.joinable())
            l.fil.join();
        std::lock_guard verrou(l.acces);
        l.table.reset();
        // With the stamp back at 0, the next call to Table looks at the file again, even after a
        // failed build.
        l.source = 0;
        l.enConstruction = 0;
        l.erreur.clear();
    }
}

ServiceCoOccurrences::Langue& ServiceCoOccurrences::Etat(eLangue langue) {
    // Two threads may ask for a language for the first time together; the lock lets one of them
    // create its state. The build's thread keeps a reference to that state, so it must not be
    // replaced while a build runs.
    static std::mutex creation;
    std::lock_guard verrou(creation);
    auto& l = mesLangues[langue == kFrancais ? 0 : 1];
    if (!l)
        l = std::make_unique<Langue>();
    return *l;
}

void ServiceCoOccurrences::MetsDossierCache(std::string dossier) {
    // The folder is not part of the stamp: a table already held stays in use, and the new folder
    // counts from the next time a file is looked for.
    std::lock_guard verrou(theAccesReglages);
    theDossierCache = std::move(dossier);
}

void ServiceCoOccurrences::MetsSources(const SourcesCoOccurrences* sources) {
    std::lock_guard verrou(theAccesReglages);
    // Keeps a copy, so the caller's object may go afterwards; null returns to the data folders.
    theSources = sources ? std::make_unique<SourcesCoOccurrences>(*sources) : nullptr;
}

// Doesn't wait for the table to be built: null means that a build has started, is running or has
// failed, and Donne tells these apart. The one wait is for an outdated build to stop.
std::shared_ptr<const TableCoOccurrences> ServiceCoOccurrences::Table(eLangue langue) {
    if (langue != kFrancais && langue != kAnglais)
        return nullptr;
    SourcesCoOccurrences sources;
    std::string dossier;
    {
        std::lock_guard verrou(theAccesReglages);
        // Copied under the settings' own lock, which is released before the language's locks are
        // taken.
        sources = theSources ? *theSources : SourcesCoOccurrences::DesDossiersDonnees();
        dossier = theDossierCache.empty() ? DonneDossierCacheUtilisateur().Natif() : theDossierCache;
    }
    Langue& l = Etat(langue);
    const auto module = DonneModule(langue);
    std::lock_guard lance(l.lancement);
    std::unique_lock verrou(l.acces);
    if (!module) {
        l.erreur = langue == kFrancais ? "le français n'est pas chargé" : "l'anglais n'est pas chargé";
        return nullptr;
    }
    // Worked out at each call, so that a dictionary updated while the program runs is noticed at
    // the next request.
    const std::uint64_t source = TableCoOccurrences::DonneSource(langue, sources, module->DonneCheminDictionnaire().Natif());
    if (l.source == source)
        return l.table;  // ready, or its build failed for these very sources
    if (l.enConstruction == source)
        return nullptr;
    const std::string fichier = TableCoOccurrences::DonneFichier(dossier, langue);
    if (auto table = TableCoOccurrences::Ouvre(fichier, source)) {
        l.table = std::move(table);
        l.source = source;
        l.erreur.clear();
        return l.table;
    }
    // Missing, damaged or stale: built again, away from the caller's thread.
    if (l.fil.joinable()) {
        // The old build has to end before its thread object and its flag are used again. acces is
        // let go meanwhile because that thread takes it to finish; lancement stays held, so no
        // other caller starts a build in between.
        l.abandon = true;
        verrou.unlock();
        l.fil.join();
        verrou.lock();
    }
    l.abandon = false;
    // Set under acces before the thread exists, so a caller in Attends can't find a 0 and leave
    // before the work has begun.
    l.enConstruction = source;
    // Everything but the state is captured by value, since this call returns long before the build
    // ends. The module goes along so that the build uses the one whose dictionary was stamped. On
    // Linux, setpriority with a thread's id acts on that thread alone, and a higher number means a
    // lower priority.
    l.fil = std::thread([&l, langue, sources, fichier, source, module] {
        // Behind the program's own work: the table is only awaited by a page that says so.
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
        std::string erreur;
        std::shared_ptr<const TableCoOccurrences> table;
        if (TableCoOccurrences::Construis(langue, sources, fichier, source, erreur, [&l] { return l.abandon.load(); },
                                          nullptr, module))
            table = TableCoOccurrences::Ouvre(fichier, source);
        else if (!l.abandon)
            std::cerr << "Lexivor : cooccurrences " << (langue == kFrancais ? "françaises" : "anglaises")
                      << " indisponibles : " << erreur << '\n';
        // Building and opening are done by now, so the lock covers only the exchange of results
        // and callers are not held up by the work.
        std::lock_guard fin(l.acces);
        if (l.enConstruction == source) {
            l.enConstruction = 0;
            if (!l.abandon) {
                l.table = std::move(table);
                // Recorded for a failure too, with a null table: Table then returns at once
                // instead of starting the same build at each request, until the sources change.
                l.source = source;
                l.erreur = l.table ? std::string() : erreur;
            }
        }
        l.fini.notify_all();
    });
    return nullptr;
}

bool ServiceCoOccurrences::Attends(eLangue langue) {
    if (Table(langue))
        return true;
    Langue& l = Etat(langue);
    std::unique_lock verrou(l.acces);
    // The condition is tested before sleeping and after each wake-up, so a build that ended
    // already, or failed to start, does not leave the caller waiting.
    l.fini.wait(verrou, [&l] { return l.enConstruction == 0; });
    return l.table != nullptr;
}

CoOccurrencesMot ServiceCoOccurrences::Donne(eLangue langue, std::string_view lemme) {
    CoOccurrencesMot r;
    if (langue != kFrancais && langue != kAnglais) {
        r.erreur = "langue sans cooccurrences";
        return r;
    }
    r.source = NomSource(langue);
    const auto table = Table(langue);
    if (table) {
        r.etat = CoOccurrencesMot::eEtat::kPretes;
        r.cooccurrences = table->Cherche(lemme);
        return r;
    }
    // Table gives null both for a build under way and for a failure; the state of the language
    // tells which, and in the second case holds the message to show.
    Langue& l = Etat(langue);
    std::lock_guard verrou(l.acces);
    if (l.enConstruction != 0) {
        r.etat = CoOccurrencesMot::eEtat::kEnPreparation;
    } else {
        r.etat = CoOccurrencesMot::eEtat::kIndisponibles;
        r.erreur = l.erreur;
    }
    return r;
}

CoOccurrencesMot ServiceCoOccurrences::Donne(const InterfaceAnalex_MotResultat& mot) {
    // A word without a lemma is looked up by its written form.
    const UniChaine& lemme = mot.DonneLemme().EstVide() ? mot.DonneMot() : mot.DonneLemme();
    return Donne(mot.DonneLangue(), lemme.EnUTF8());
}

}  // namespace lexivor
