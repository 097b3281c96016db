/*
 * Tells which Penn tags an English word can carry and spells its inflected forms. The constructor
 * loads a table of words with tag counts, a table of tag transitions and, when given, the stems
 * and affix flags of a hunspell dictionary; the const methods then only read them. A tag lookup
 * goes through contractions, the word table, and last the tags deduced from the affix flags. The
 * methods for plurals, verb forms and base forms mostly propose spellings by rule and keep one
 * that this lookup confirms. Degrees of adjectives and principal parts of verbs can also be worked
 * out without a lexicon, by spelling rules, WordNet's exceptions and GCIDE.
 */
#include "lexivor/LexiqueAnglais.h"

#include "fondrel/TamponMemoire.h"
#include "fondrel/UniChaine.h"
#include "lexivor/TextesOuvrages.h"
#include "lexivor/WordNet.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <numeric>
#include <stdexcept>
#include <unordered_map>

namespace lexivor {

namespace {

constexpr const char* kDossierLexique = "/usr/share/perl5/Lingua/EN/Tagger/";
constexpr const char* kDictionnaire = "/usr/share/hunspell/en_US.dic";
// Debian's wordnet-base: "paid pay", "was be", "struck strike", one form and its lemmas a line.
constexpr const char* kExceptionsWordNet[] = {"/usr/share/wordnet/verb.exc", "/usr/share/wordnet/noun.exc"};

// Indexed by the value of ePenn, so the order must follow the enumeration: a name moved here alone
// would shift both the tags read from the files and the names given back.
constexpr std::string_view kNoms[kNombrePenn] = {
    "cc",  "cd",  "det", "ex",  "fw",  "in",  "jj",   "jjr", "jjs", "lrb", "ls", "md",  "nn",  "nnp", "nnps",
    "nns", "pdt", "pos", "pp",  "ppc", "ppd", "ppl",  "ppr", "pps", "prp", "prps", "rb", "rbr", "rbs", "rp",
    "rrb", "sym", "to",  "uh",  "vb",  "vbd", "vbg",  "vbn", "vbp", "vbz", "wdt", "wp",  "wps", "wrb"};

// The dictionary's affix flags that tell a word's kind.
enum : std::uint8_t {
    // Set on every stem read, so that a stem with none of the flags below still differs from 0,
    // the answer for an absent stem.
    kPresent = 0x80,
    kDrapeauS = 0x01, // plural or third person
    kDrapeauD = 0x02, // past
    kDrapeauG = 0x04, // -ing
    kDrapeauM = 0x08, // possessive: a noun
    kDrapeauR = 0x10, // -er
    kDrapeauT = 0x20, // -est
};

// Finds the tag by its position in kNoms. An unknown name gives nullopt, which the readers of both
// tables treat as a tag to skip, not as an error.
std::optional<ePenn> Etiquette(std::string_view nom) {
    for (int t = 0; t < kNombrePenn; ++t)
        if (kNoms[t] == nom)
            return static_cast<ePenn>(t);
    return std::nullopt;
}

// Trims blanks first, then takes off one pair of double quotes, so blanks inside the quotes stay.
// The result is a view into the caller's text and lives no longer than it.
std::string_view Nettoie(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    // The size test keeps a lone quotation mark from counting as both the opening and the closing
    // one.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"')
        s = s.substr(1, s.size() - 2);
    return s;
}

// One line "key: { a: 1, b: 2 }" into its key and pairs; false for another line.
bool LisLigne(std::string_view ligne, std::string_view& cle,
              std::vector<std::pair<std::string_view, std::string_view>>& paires) {
    // The braces and the colon are sought from the right because the key may itself be
    // punctuation. In `":": { pps: 5 }` the last brace opens at 5, the last colon before it is at
    // 3, and the key is what precedes it, `":"`, cleaned to a single colon.
    const std::size_t accolade = ligne.rfind('{');
    const std::size_t fin = ligne.rfind('}');
    if (accolade == std::string_view::npos || fin == std::string_view::npos || fin < accolade || accolade < 2)
        return false;
    const std::size_t deuxPoints = ligne.find_last_of(':', accolade);
    if (deuxPoints == std::string_view::npos || deuxPoints == 0)
        return false;
    cle = Nettoie(ligne.substr(0, deuxPoints));
    paires.clear();
    std::string_view corps = ligne.substr(accolade + 1, fin - accolade - 1);
    // One pair for each comma. A comma that ends the body leaves nothing and stops the loop, but a
    // piece without a colon, even a blank one, makes the whole line malformed.
    while (!corps.empty()) {
        const std::size_t virgule = corps.find(',');
        const std::string_view paire = corps.substr(0, virgule);
        const std::size_t dp = paire.find(':');
        if (dp == std::string_view::npos)
            return false;
        paires.emplace_back(Nettoie(paire.substr(0, dp)), Nettoie(paire.substr(dp + 1)));
        if (virgule == std::string_view::npos)
            break;
        corps.remove_prefix(virgule + 1);
    }
    return !cle.empty() && !paires.empty();
}

// Calls f with each line, without its newline, and its number counted from 1. A last line with no
// newline is still given, and a final newline adds no empty line after it.
template <class F>
void ParLignes(std::string_view texte, F&& f) {
    std::size_t debut = 0, numero = 0;
    while (debut < texte.size()) {
        std::size_t fin = texte.find('\n', debut);
        if (fin == std::string_view::npos)
            fin = texte.size();
        f(texte.substr(debut, fin - debut), ++numero);
        debut = fin + 1;
    }
}

// The characters are copied out because the buffer, and the view into it, end with this function.
std::string Lis(const std::string& chemin) {
    const sdd::TamponMemoire tampon(UniChemin(UniChaine::DepuisUTF8(chemin)));
    return std::string(tampon.Vue());
}

// Works byte by byte, for ASCII words. The cast to unsigned char is needed since std::tolower is
// undefined for negative values, which the bytes of UTF-8 letters can have.
std::string Bas(std::string_view mot) {
    std::string bas(mot);
    for (char& c : bas)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return bas;
}

// True when something is left before the ending: "s" does not end in "s" here. Callers can
// therefore cut the ending off and still have a stem of one letter or more.
bool FinitPar(std::string_view mot, std::string_view fin) {
    return mot.size() > fin.size() && mot.substr(mot.size() - fin.size()) == fin;
}

// Lower case only, and y counts as a consonant; callers that need y as a vowel or a glide test it
// themselves.
bool Voyelle(char c) {
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

using Paires = std::span<const std::pair<std::string_view, std::string_view>>;

// The form a table of irregular words gives to `mot`, read one way or the other.
std::optional<std::string> Irregulier(Paires table, std::string_view mot, bool inverse = false) {
    // The first matching row wins, so where several rows share a value their order decides the
    // answer in that direction.
    for (const auto& [a, b] : table)
        if ((inverse ? b : a) == mot)
            return std::string(inverse ? a : b);
    return std::nullopt;
}

// The regular "-s" of a noun or verb: "boxes", "carries", "walks".
std::string AvecS(std::string_view mot) {
    if (FinitPar(mot, "s") || FinitPar(mot, "x") || FinitPar(mot, "z") || FinitPar(mot, "ch") || FinitPar(mot, "sh"))
        return std::string(mot) + "es";
    // The letter before the y decides: "carry" has a consonant and gives "carries", "play" has a
    // vowel and just takes the s.
    if (mot.size() > 1 && mot.back() == 'y' && !Voyelle(mot[mot.size() - 2]))
        return std::string(mot.substr(0, mot.size() - 1)) + "ies";
    return std::string(mot) + "s";
}

// Singular first, plural second. Pluriel reads the table forwards and Singulier backwards, and
// both return its answer without asking the lexicon.
constexpr std::pair<std::string_view, std::string_view> kPlurielsIrreguliers[] = {
    {"man", "men"},   {"woman", "women"}, {"child", "children"}, {"person", "people"},
    {"foot", "feet"}, {"tooth", "teeth"}, {"mouse", "mice"},     {"goose", "geese"}};

} // namespace

// A value past the last tag gives an empty name instead of reading beyond the table.
std::string_view LexiqueAnglais::Nom(ePenn etiquette) {
    return etiquette < kNombrePenn ? kNoms[etiquette] : std::string_view();
}

// The lexicon shared by the process, loaded on the first call, which other threads wait for. The
// outcome is final: when a table is absent or fails to load, the lambda still ends normally, so
// later calls get null again without another try. The dictionary is optional and is passed as an
// empty path when it does not exist.
const LexiqueAnglais* LexiqueAnglais::Commun() {
    static std::once_flag fait;
    static std::unique_ptr<LexiqueAnglais> lexique;
    std::call_once(fait, [] {
        const std::string dossier = kDossierLexique;
        if (!std::filesystem::exists(dossier + "words.yml") || !std::filesystem::exists(dossier + "tags.yml"))
            return;
        try {
            lexique = std::make_unique<LexiqueAnglais>(
                dossier + "words.yml", dossier + "tags.yml",
                std::filesystem::exists(kDictionnaire) ? std::string(kDictionnaire) : std::string());
        } catch (const std::exception&) {
            lexique.reset(); // English goes untagged: its grammar rules stay silent
        }
    });
    return lexique.get();
}

// A failure in any of the three readings leaves the constructor as an exception, so no half-loaded
// lexicon exists.
LexiqueAnglais::LexiqueAnglais(const std::string& mots, const std::string& transitions,
                               const std::string& dictionnaire) {
    LisMots(Lis(mots));
    LisTransitions(Lis(transitions));
    if (!dictionnaire.empty())
        LisDictionnaire(Lis(dictionnaire));
}

// Lays the words out in flat arrays: the letters one after another in mesLettres, the counts in
// mesComptes, and a Mot that holds positions in both. Positions are kept rather than pointers
// since both arrays still grow during the reading.
void LexiqueAnglais::LisMots(std::string_view texte) {
    std::vector<std::pair<std::string_view, std::string_view>> paires;
    std::string_view cle;
    mesLettres.reserve(texte.size() / 3);
    ParLignes(texte, [&](std::string_view ligne, std::size_t numero) {
        if (ligne.empty() || ligne.starts_with("---"))
            return;
        // The length is stored in 16 bits, so a longer key is refused as malformed instead of
        // being cut.
        if (!LisLigne(ligne, cle, paires) || cle.size() > 0xFFFF)
            throw std::runtime_error("lexique anglais : ligne " + std::to_string(numero) + " mal formée");
        Mot m{static_cast<std::uint32_t>(mesLettres.size()), static_cast<std::uint16_t>(cle.size()), 0,
              static_cast<std::uint32_t>(mesComptes.size()), 0};
        mesLettres.append(cle);
        // The total takes in the known tags with a count above zero, and the 2% test uses it. With
        // a total of 100, a count of 2 stays (2 × 50 = 100) and a count of 1 goes (50). The test
        // affects the mask alone: the small counts remain in mesComptes and in the totals.
        std::uint64_t total = 0;
        for (const auto& [nom, nombre] : paires) {
            const auto t = Etiquette(nom);
            // std::from_chars leaves n untouched when it fails, so text that is no number, or one
            // too large, stays 0 and the pair is skipped.
            unsigned long n = 0;
            std::from_chars(nombre.data(), nombre.data() + nombre.size(), n);
            if (!t || n == 0)
                continue;
            mesComptes.push_back({*t, static_cast<std::uint32_t>(n)});
            mesTotaux[*t] += n;
            total += n;
            ++m.nombreComptes;
        }
        // A tag seen in under 2% of the word's uses is the corpus's noise, not a reading.
        for (std::uint32_t k = m.premierCompte; k < mesComptes.size(); ++k)
            if (mesComptes[k].nombre * 50 >= total)
                m.etiquettes |= Bit(mesComptes[k].etiquette);
        mesMots.push_back(m);
    });
    // Must come before the index is built, since the index is made from positions in mesMots and a
    // later sort would make them point at other words. The counts need no move: each Mot carries
    // its own starting position.
    std::sort(mesMots.begin(), mesMots.end(), [this](const Mot& a, const Mot& b) { return Lettres(a) < Lettres(b); });
    mesMots.shrink_to_fit();
    mesComptes.shrink_to_fit();
    monIndexMots.Construis(mesMots.size(), [this](std::size_t k) { return Lettres(mesMots[k]); });
    // A file with no word lines counts as a failure, which Commun turns into a null lexicon.
    if (mesMots.empty())
        throw std::runtime_error("lexique anglais vide");
}

// Fills a matrix of log probabilities, the row being the tag before and the column the tag after.
// Pairs the file does not give keep the floor log(1e-6), about -13.8, so an unseen sequence costs
// a lot but stays finite.
void LexiqueAnglais::LisTransitions(std::string_view texte) {
    for (auto& ligne : mesTransitions)
        ligne.fill(std::log(1e-6f));
    std::vector<std::pair<std::string_view, std::string_view>> paires;
    std::string_view cle;
    ParLignes(texte, [&](std::string_view ligne, std::size_t numero) {
        if (ligne.empty() || ligne.starts_with("---"))
            return;
        if (!LisLigne(ligne, cle, paires))
            throw std::runtime_error("transitions anglaises : ligne " + std::to_string(numero) + " mal formée");
        // A row for an unknown tag is passed over, whereas a line that cannot be split at all
        // stops the loading.
        const auto avant = Etiquette(cle);
        if (!avant)
            return;
        for (const auto& [nom, valeur] : paires) {
            const auto apres = Etiquette(nom);
            // Copied into a string because std::strtof needs a terminating zero, which a view into
            // the text lacks. Text that is no number reads as 0 and, like a real 0, leaves the
            // floor in place; its logarithm would be minus infinity.
            const float p = std::strtof(std::string(valeur).c_str(), nullptr);
            if (apres && p > 0)
                mesTransitions[*avant][*apres] = std::log(p);
        }
    });
}

// Keeps one Racine per dictionary line: the stem before the slash and the few flags known here,
// the other flag letters adding nothing. A stem on several lines gives several entries.
void LexiqueAnglais::LisDictionnaire(std::string_view texte) {
    mesLettresRacines.reserve(texte.size());
    bool premiere = true;
    ParLignes(texte, [&](std::string_view ligne, std::size_t) {
        if (premiere) { // the entry count
            premiere = false;
            return;
        }
        // Without a slash the position is npos and the substr below takes the whole line as the
        // stem, with kPresent as its sole flag.
        const std::size_t barre = ligne.find('/');
        const std::string_view racine = ligne.substr(0, barre);
        if (racine.empty() || racine.size() > 0xFFFF)
            return;
        std::uint8_t drapeaux = kPresent;
        if (barre != std::string_view::npos)
            for (char f : ligne.substr(barre + 1))
                drapeaux |= f == 'S' ? kDrapeauS : f == 'D' ? kDrapeauD : f == 'G' ? kDrapeauG
                          : f == 'M' ? kDrapeauM : f == 'R' ? kDrapeauR : f == 'T' ? kDrapeauT : 0;
        mesRacines.push_back({static_cast<std::uint32_t>(mesLettresRacines.size()),
                              static_cast<std::uint16_t>(racine.size()), drapeaux});
        mesLettresRacines.append(racine);
    });
    // Besides fixing the positions for the index, the sort puts equal stems side by side, which
    // DrapeauxRacine needs to gather their flags.
    std::sort(mesRacines.begin(), mesRacines.end(),
              [this](const Racine& a, const Racine& b) { return Lettres(a) < Lettres(b); });
    mesRacines.shrink_to_fit();
    monIndexRacines.Construis(mesRacines.size(), [this](std::size_t k) { return Lettres(mesRacines[k]); });
}

// Exact spelling, capitals included; Etiquettes is the one that tries again in lower case. The
// pointer goes into mesMots and is valid as long as the lexicon.
const LexiqueAnglais::Mot* LexiqueAnglais::Trouve(std::string_view mot) const {
    const std::size_t k = monIndexMots.Trouve(mot, [this](std::size_t k) { return Lettres(mesMots[k]); });
    return k == IndexHache::kAbsent ? nullptr : &mesMots[k];
}

// The flags of all lines of a stem joined together, or 0 when the dictionary lacks it.
std::uint8_t LexiqueAnglais::DrapeauxRacine(std::string_view racine) const {
    const std::size_t k = monIndexRacines.Trouve(racine, [this](std::size_t k) { return Lettres(mesRacines[k]); });
    if (k == IndexHache::kAbsent)
        return 0;
    // The walk goes forward only, so the position found has to be the first of the run of equal
    // stems for their flags to be complete.
    const auto it = mesRacines.begin() + static_cast<std::ptrdiff_t>(k);
    std::uint8_t drapeaux = 0;
    // A stem may stand on several lines ("bark" the noun, "bark" the verb).
    for (auto i = it; i != mesRacines.end() && Lettres(*i) == racine; ++i)
        drapeaux |= i->drapeaux;
    return drapeaux;
}

// Deduces tags from affix flags, for words the word table does not have. The word is first taken
// as a stem, then each ending is cut off and the stem looked up with the flag that ending
// requires. The results add up, so one word can come out as both noun and verb. Expects lower
// case; a mask of 0 means nothing was recognised.
MasquePenn LexiqueAnglais::EtiquettesDictionnaire(std::string_view bas) const {
    MasquePenn masque = 0;
    // The flag S serves plurals and third persons alike, so the other flags decide: -ed or -ing
    // marks a verb, while a noun needs the possessive, or S on a stem that is no verb. A stem with
    // S, D, G and M is both.
    const auto verbe = [](std::uint8_t d) { return (d & (kDrapeauD | kDrapeauG)) != 0; };
    const auto nom = [&](std::uint8_t d) { return (d & kDrapeauM) || ((d & kDrapeauS) && !verbe(d)); };
    if (const std::uint8_t d = DrapeauxRacine(bas)) {
        if (verbe(d))
            masque |= Bit(kVB) | Bit(kVBP);
        if (nom(d))
            masque |= Bit(kNN);
        // Both endings are required, since -er alone also forms nouns from verbs, as in "walker".
        if ((d & kDrapeauR) && (d & kDrapeauT))
            masque |= Bit(kJJ);
    }
    // Undoes one ending: cuts `fin`, adds `ajout` and returns the stem's flags if it has the one
    // asked for, otherwise 0. For "carries", "ies" and "y" give "carry". The full set of flags
    // comes back so that the caller can still tell noun from verb.
    const auto derivee = [&](std::string_view fin, std::string_view ajout, std::uint8_t drapeau) -> std::uint8_t {
        if (!FinitPar(bas, fin))
            return 0;
        std::string racine(bas.substr(0, bas.size() - fin.size()));
        racine += ajout;
        const std::uint8_t d = DrapeauxRacine(racine);
        return (d & drapeau) ? d : 0;
    };
    // The three spellings are tried in turn and none stops the others: "boxes" gives "boxe", which
    // finds nothing, then "box"; the third does not apply.
    for (const auto& [fin, ajout] : {std::pair<std::string_view, std::string_view>{"s", ""}, {"es", ""}, {"ies", "y"}})
        if (const std::uint8_t d = derivee(fin, ajout, kDrapeauS)) {
            if (verbe(d))
                masque |= Bit(kVBZ);
            if (nom(d))
                masque |= Bit(kNNS);
        }
    // Past and participle are spelled alike for a regular verb, so both tags are given. "loved" is
    // tried as "lov" and then "love", "tried" also as "try".
    for (const auto& [fin, ajout] : {std::pair<std::string_view, std::string_view>{"ed", ""}, {"d", ""}, {"ied", "y"}})
        if (derivee(fin, ajout, kDrapeauD))
            masque |= Bit(kVBD) | Bit(kVBN);
    // The second pair restores a dropped e: "making" is tried as "mak", then "make".
    for (const auto& [fin, ajout] : {std::pair<std::string_view, std::string_view>{"ing", ""}, {"ing", "e"}})
        if (derivee(fin, ajout, kDrapeauG))
            masque |= Bit(kVBG);
    for (const auto& [fin, ajout] : {std::pair<std::string_view, std::string_view>{"er", ""}, {"r", ""}, {"ier", "y"}})
        if (derivee(fin, ajout, kDrapeauT)) // an adjective that has "-est" has "-er" as comparative
            masque |= Bit(kJJR);
    for (const auto& [fin, ajout] : {std::pair<std::string_view, std::string_view>{"est", ""}, {"st", ""}, {"iest", "y"}})
        if (derivee(fin, ajout, kDrapeauT))
            masque |= Bit(kJJS);
    return masque;
}

// The lexicon splits contractions ("does" + "n't"); the text keeps them whole.
static MasquePenn Contraction(std::string_view bas) {
    // Keys are in lower case with a straight apostrophe, and the caller lowers the word first.
    // Negative forms take the tags of their verb, and pronoun forms such as "it's" those of the
    // pronoun, since one word of the text can stand for two of the lexicon.
    static const std::pair<std::string_view, MasquePenn> kContractions[] = {
        {"don't", Bit(kVBP) | Bit(kVB)}, {"doesn't", Bit(kVBZ)},  {"didn't", Bit(kVBD)},   {"isn't", Bit(kVBZ)},
        {"aren't", Bit(kVBP)},           {"wasn't", Bit(kVBD)},   {"weren't", Bit(kVBD)},  {"hasn't", Bit(kVBZ)},
        {"haven't", Bit(kVBP)},          {"hadn't", Bit(kVBD)},   {"can't", Bit(kMD)},     {"won't", Bit(kMD)},
        {"couldn't", Bit(kMD)},          {"shouldn't", Bit(kMD)}, {"wouldn't", Bit(kMD)},  {"mustn't", Bit(kMD)},
        {"it's", Bit(kPRP)},             {"he's", Bit(kPRP)},     {"she's", Bit(kPRP)},    {"that's", Bit(kWDT)},
        {"there's", Bit(kEX)},           {"i'm", Bit(kPRP)},      {"you're", Bit(kPRP)},   {"we're", Bit(kPRP)},
        {"they're", Bit(kPRP)},          {"i've", Bit(kPRP)},     {"you've", Bit(kPRP)},   {"we've", Bit(kPRP)},
        {"they've", Bit(kPRP)},          {"i'll", Bit(kPRP)},     {"you'll", Bit(kPRP)},   {"he'll", Bit(kPRP)},
        {"she'll", Bit(kPRP)},           {"we'll", Bit(kPRP)},    {"they'll", Bit(kPRP)},  {"i'd", Bit(kPRP)},
        {"you'd", Bit(kPRP)},            {"he'd", Bit(kPRP)},     {"she'd", Bit(kPRP)},    {"we'd", Bit(kPRP)},
        {"they'd", Bit(kPRP)},           {"let's", Bit(kVB)}};
    for (const auto& [forme, masque] : kContractions)
        if (forme == bas)
            return masque;
    return 0;
}

// Goes from the most precise source to the least: contraction, word as written, word in lower
// case, affix flags. A capitalised word with its own entry therefore keeps that entry's tags. The
// first entry found settles the matter even if its mask is 0; the dictionary is asked only for
// words without an entry.
MasquePenn LexiqueAnglais::Etiquettes(std::string_view mot) const {
    // A word with an apostrophe that is not in the table, such as a possessive, carries on with
    // the ordinary lookups.
    if (mot.find('\'') != std::string_view::npos)
        if (const MasquePenn m = Contraction(Bas(mot)))
            return m;
    if (const Mot* m = Trouve(mot))
        return m->etiquettes;
    const std::string bas = Bas(mot);
    if (bas != mot)
        if (const Mot* m = Trouve(bas))
            return m->etiquettes;
    return EtiquettesDictionnaire(bas);
}

// Raw counts as read, those under 2% included, so a tag can appear here and be missing from
// Etiquettes. Only the exact spelling is tried, and an unknown word gives an empty span. The span
// points into mesComptes and must not outlive the lexicon.
std::span<const LexiqueAnglais::Compte> LexiqueAnglais::Comptes(std::string_view mot) const {
    const Mot* m = Trouve(mot);
    if (!m)
        return {};
    return {mesComptes.data() + m->premierCompte, m->nombreComptes};
}

// Plain ASCII is lowered directly. At the first other character the letters gathered so far are
// dropped and the whole word starts again through UniChaine, which knows the case of other
// letters.
std::string BasAnglais(std::u16string_view mot) {
    std::string s;
    s.reserve(mot.size());
    for (char16_t c : mot) {
        if (c >= 0x80)
            return UniChaine(mot).Minuscules().EnUTF8();
        s.push_back(static_cast<char>(c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c));
    }
    return s;
}

// True when no other tag of the word has a higher count. Ties count for both: with 40 uses as noun
// and 40 as verb, each is dominant. A tag the word was not seen with has 0 and is refused.
bool LexiqueAnglais::EstDominante(std::string_view mot, ePenn etiquette) const {
    const Mot* m = Trouve(mot);
    if (!m)
        return false;
    std::uint32_t max = 0, celle = 0;
    for (std::uint32_t k = m->premierCompte; k < m->premierCompte + m->nombreComptes; ++k) {
        max = std::max(max, mesComptes[k].nombre);
        if (mesComptes[k].etiquette == etiquette)
            celle = mesComptes[k].nombre;
    }
    return celle > 0 && celle == max;
}

// A word whose mask is 0 counts as unknown, even when it has an entry.
bool LexiqueAnglais::Connait(std::string_view mot) const {
    return Etiquettes(mot) != 0;
}

// Log of the share a word takes in the uses of a tag, smoothed so that a count of 0 stays finite.
// With a tag total of 999, a count of 0 gives log(0.1 / 1000), about -9.2. A tag without any use
// has a denominator of 2, not 0.
float LexiqueAnglais::Emission(ePenn etiquette, std::uint32_t nombre) const {
    const std::uint64_t total = mesTotaux[etiquette];
    return std::log((static_cast<float>(nombre) + 0.1f) / static_cast<float>(std::max<std::uint64_t>(total, 1) + 1));
}

// One tag in common is enough; it is no test that the word has them all.
bool LexiqueAnglais::A(std::string_view mot, MasquePenn etiquettes) const {
    return (Etiquettes(mot) & etiquettes) != 0;
}

// The table is answered as it stands and comes first, since the rule cannot reach "is" or "has".
// It also takes plural forms and negatives, "were" giving "was". A regular form has to be known as
// a third person, otherwise the answer is nullopt.
std::optional<std::string> LexiqueAnglais::TroisiemePersonne(std::string_view base) const {
    static constexpr std::pair<std::string_view, std::string_view> kIrreguliers[] = {
        {"be", "is"}, {"are", "is"}, {"am", "is"}, {"have", "has"}, {"do", "does"}, {"go", "goes"},
        {"were", "was"}, {"don't", "doesn't"}, {"aren't", "isn't"}, {"haven't", "hasn't"}, {"weren't", "wasn't"}};
    if (auto forme = Irregulier(kIrreguliers, base))
        return forme;
    std::string forme = RegleTroisiemePersonne(base);
    if (A(forme, Bit(kVBZ)))
        return forme;
    return std::nullopt;
}

// Not quite the inverse of TroisiemePersonne: for "is" it gives "are", the form that agrees with a
// plural, and not "be".
std::optional<std::string> LexiqueAnglais::FormeDeBase(std::string_view troisieme) const {
    static constexpr std::pair<std::string_view, std::string_view> kIrreguliers[] = {
        {"is", "are"}, {"has", "have"}, {"does", "do"}, {"goes", "go"}, {"was", "were"},
        {"doesn't", "don't"}, {"isn't", "aren't"}, {"hasn't", "haven't"}, {"wasn't", "weren't"}};
    if (auto forme = Irregulier(kIrreguliers, troisieme))
        return forme;
    if (!FinitPar(troisieme, "s"))
        return std::nullopt;
    // Three ways to undo the ending, depending on the spelling: "carries" proposes "carry",
    // "carri" and "carrie".
    std::vector<std::string> candidats;
    if (FinitPar(troisieme, "ies"))
        candidats.push_back(std::string(troisieme.substr(0, troisieme.size() - 3)) + "y");
    if (FinitPar(troisieme, "es"))
        candidats.push_back(std::string(troisieme.substr(0, troisieme.size() - 2)));
    candidats.push_back(std::string(troisieme.substr(0, troisieme.size() - 1)));
    // "uses" → "use" before "us": the longer stem that is a verb.
    std::sort(candidats.begin(), candidats.end(), [](const std::string& a, const std::string& b) {
        return a.size() > b.size();
    });
    // A candidate must be a verb and must also give the starting word again. The second test stops
    // false cuts: "pass" without its s is "pas", whose third person would be "pases".
    for (const std::string& c : candidats)
        if (A(c, Bit(kVB) | Bit(kVBP)) && TroisiemePersonne(c) == troisieme)
            return c;
    return std::nullopt;
}

std::optional<std::string> LexiqueAnglais::BaseDuPasse(std::string_view passe) const {
    // Irregular pasts from WordNet's verb.exc (its -ing forms and present forms are no past).
    const bool present = FinitPar(passe, "ing") || passe == "is" || passe == "am" || passe == "are" ||
                         passe == "has" || passe == "does";
    // A base equal to the past itself is passed over, so the caller gets a different form or goes
    // on to the regular rule.
    if (const auto wordnet = WordNet::Commun(); wordnet && !present)
        for (std::string_view base : wordnet->DonneBasesIrregulieres(passe, eNatureWordNet::kVerbe))
            if (base != passe)
                return std::string(base);
    if (!FinitPar(passe, "ed"))
        return std::nullopt;
    std::vector<std::string> candidats;
    if (FinitPar(passe, "ied"))
        candidats.push_back(std::string(passe.substr(0, passe.size() - 3)) + "y");
    // Taking off just the d comes before taking off "ed", so "loved" meets "love" first; for
    // "walked" the first try, "walke", is no verb and "walk" follows.
    candidats.push_back(std::string(passe.substr(0, passe.size() - 1)));
    candidats.push_back(std::string(passe.substr(0, passe.size() - 2)));
    // The undoubled stem comes last, so that "called" stops at "call" and does not reach "cal".
    // "stopped" fails as "stoppe" and "stopp", then succeeds as "stop". The length test keeps the
    // comparison inside the word.
    if (passe.size() > 4 && passe[passe.size() - 3] == passe[passe.size() - 4]) // "stopped"
        candidats.push_back(std::string(passe.substr(0, passe.size() - 3)));
    for (const std::string& c : candidats)
        if (A(c, Bit(kVB) | Bit(kVBP)))
            return c;
    return std::nullopt;
}

std::vector<std::string> LexiqueAnglais::FormesIrregulieres(std::string_view lemme) {
    // The lemma → forms table of the exception lists, read once.
    static const std::unordered_map<std::string, std::vector<std::string>> table = [] {
        // Built inside the initialiser of a static, which the language runs once even with several
        // threads. A list that is absent or cannot be read is skipped, so the table may hold just
        // the verbs added by hand below.
        std::unordered_map<std::string, std::vector<std::string>> t;
        for (const char* chemin : kExceptionsWordNet) {
            if (!std::filesystem::exists(chemin))
                continue;
            std::string texte;
            try {
                texte = Lis(chemin);
            } catch (const std::exception&) {
                continue;
            }
            ParLignes(texte, [&](std::string_view ligne, std::size_t) {
                // The file goes from form to bases and the table the other way: "paid pay" adds
                // "paid" under "pay". A line with several bases adds its form under each one.
                const std::size_t blanc = ligne.find(' ');
                if (blanc == std::string_view::npos)
                    return;
                const std::string forme(ligne.substr(0, blanc));
                // The lists write compounds with an underscore; they are left out because the
                // callers deal in single words.
                if (forme.find('_') != std::string::npos)
                    return;
                std::string_view reste = ligne.substr(blanc + 1);
                while (!reste.empty()) {
                    const std::size_t b = reste.find(' ');
                    const std::string_view base = Nettoie(reste.substr(0, b));
                    if (!base.empty())
                        t[std::string(base)].push_back(forme);
                    if (b == std::string_view::npos)
                        break;
                    reste.remove_prefix(b + 1);
                }
            });
        }
        // What the lists leave out: the verb "be" itself and its present forms.
        for (const char* f : {"am", "is", "are", "was", "were", "been", "being"})
            t["be"].push_back(f);
        for (const char* f : {"has", "had", "having"})
            t["have"].push_back(f);
        for (const char* f : {"does", "did", "done", "doing"})
            t["do"].push_back(f);
        // The forms added by hand may also be in the lists, hence the removal of duplicates.
        // std::unique only drops neighbours, so the sort has to come first; it also makes the
        // result alphabetical.
        for (auto& [base, formes] : t) {
            std::sort(formes.begin(), formes.end());
            formes.erase(std::unique(formes.begin(), formes.end()), formes.end());
        }
        return t;
    }();
    // A copy, so the caller can move the strings out without emptying the shared table.
    std::vector<std::string> formes;
    if (const auto it = table.find(std::string(lemme)); it != table.end())
        formes = it->second;
    return formes;
}

// The lemma comes first, followed by irregular forms, third person, plural, then -ed and -ing,
// each form once. The lemma is taken as noun and verb at the same time; what does not exist is
// filtered out by the lexicon, except for the irregular forms, taken as listed.
std::vector<std::string> LexiqueAnglais::Formes(std::string_view lemme) const {
    std::vector<std::string> formes{std::string(lemme)};
    const auto ajoute = [&](std::string f) {
        if (std::find(formes.begin(), formes.end(), f) == formes.end())
            formes.push_back(std::move(f));
    };
    for (std::string& f : FormesIrregulieres(lemme))
        ajoute(std::move(f));
    if (auto f = TroisiemePersonne(lemme))
        ajoute(*f);
    if (auto f = Pluriel(lemme))
        ajoute(*f);
    // The test on doubling below looks at the letter before the last, so a single letter stops
    // here.
    if (lemme.size() < 2)
        return formes;
    // -ed and -ing, each kept only when the lexicon or the dictionary has it as such.
    const std::string base(lemme);
    const char derniere = base.back();
    // Wider than DoubleSaConsonne, with no limit to one syllable: "admit" needs "admitted". The
    // lexicon refuses the spellings this adds in excess, such as "visitted".
    const bool doublable = base.size() >= 3 && !Voyelle(derniere) && derniere != 'w' && derniere != 'x' &&
                           derniere != 'y' && Voyelle(base[base.size() - 2]) && !Voyelle(base[base.size() - 3]);
    // The rules of the conjugation (RegleEnEd, RegleEnIng), both spellings where a consonant may double.
    std::vector<std::string> passes{RegleEnEd(base, false)};
    // The plain base with "ing" also covers verbs that keep an e the rule drops: for "singe" the
    // rule gives "singing" and this one "singeing".
    std::vector<std::string> gerondifs{RegleEnIng(base, false), base + "ing"}; // "seeing", "agreeing"
    // Tested before doubling because c is a consonant too: "panic" takes a k where the general
    // rule would try a second c.
    if (derniere == 'c') {
        passes.push_back(base + "ked"); // "panicked"
        gerondifs.push_back(base + "king");
    } else if (doublable) {
        passes.push_back(RegleEnEd(base, true));
        gerondifs.push_back(RegleEnIng(base, true));
    }
    for (const std::string& f : passes)
        if (A(f, Bit(kVBD) | Bit(kVBN)))
            ajoute(f);
    for (const std::string& f : gerondifs)
        if (A(f, Bit(kVBG)))
            ajoute(f);
    return formes;
}

// Proposes spellings in order of preference and returns the first one known as a plural noun.
// "roof" tries "rooves" before "roofs", "potato" tries "potatoes" first. Without a known form the
// answer is nullopt, not a guess.
std::optional<std::string> LexiqueAnglais::Pluriel(std::string_view nom) const {
    if (auto forme = Irregulier(kPlurielsIrreguliers, nom))
        return forme;
    std::vector<std::string> candidats;
    if (FinitPar(nom, "o"))
        candidats = {std::string(nom) + "es", std::string(nom) + "s"};
    else if (FinitPar(nom, "fe"))
        candidats = {std::string(nom.substr(0, nom.size() - 2)) + "ves", std::string(nom) + "s"};
    else if (FinitPar(nom, "f"))
        candidats = {std::string(nom.substr(0, nom.size() - 1)) + "ves", std::string(nom) + "s"};
    else
        candidats.push_back(AvecS(nom));
    for (const std::string& c : candidats)
        if (A(c, Bit(kNNS)))
            return c;
    return std::nullopt;
}

// The order settles ambiguous cases: "leaves" proposes "leaf" and "leafe" before "leav" and
// "leave". The candidate must be a singular noun whose own plural, by Pluriel, is the starting
// word; "leave" would be reached only if "leaf" failed.
std::optional<std::string> LexiqueAnglais::Singulier(std::string_view noms) const {
    if (auto forme = Irregulier(kPlurielsIrreguliers, noms, true))
        return forme;
    std::vector<std::string> candidats;
    if (FinitPar(noms, "ies"))
        candidats.push_back(std::string(noms.substr(0, noms.size() - 3)) + "y");
    if (FinitPar(noms, "ves")) {
        candidats.push_back(std::string(noms.substr(0, noms.size() - 3)) + "f");
        candidats.push_back(std::string(noms.substr(0, noms.size() - 3)) + "fe");
    }
    if (FinitPar(noms, "es"))
        candidats.push_back(std::string(noms.substr(0, noms.size() - 2)));
    if (FinitPar(noms, "s"))
        candidats.push_back(std::string(noms.substr(0, noms.size() - 1)));
    for (const std::string& c : candidats)
        if (A(c, Bit(kNN)) && Pluriel(c) == noms)
            return c;
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------------
// Principal parts of a verb

std::string LexiqueAnglais::RegleTroisiemePersonne(std::string_view base) {
    // Spelling alone, with no lookup. The ending -o is treated here because AvecS would give "gos"
    // for "go"; AvecS leaves it out since nouns in -o go both ways and Pluriel tries the two.
    return FinitPar(base, "o") ? std::string(base) + "es" : AvecS(base);
}

// Looks for consonant, vowel, consonant at the end: "stop" doubles, "rain" does not because two
// vowels precede the n. The letters w, x and y do not double ("showed", "fixed"). Expects lower
// case.
bool LexiqueAnglais::DoubleSaConsonne(std::string_view base) {
    if (base.size() < 3)
        return false;
    const char derniere = base.back();
    if (Voyelle(derniere) || derniere == 'w' || derniere == 'x' || derniere == 'y' ||
        !Voyelle(base[base.size() - 2]) || Voyelle(base[base.size() - 3]))
        return false;
    // One syllable only: "visit" keeps its t ("visited"), the lexicon knows the stressed ones.
    int groupes = 0;
    // Counts runs of adjacent vowels as syllables: "visit" has two, so it is refused, and "stop"
    // has one.
    for (std::size_t i = 0; i < base.size(); ++i)
        if (Voyelle(base[i]) && (i == 0 || !Voyelle(base[i - 1])))
            ++groupes;
    return groupes == 1;
}

// Adds "er" or "est" to an adjective. `doubler` matters only in the last case, since a final e or
// a y after a consonant is settled before it; the caller decides whether it applies.
std::string LexiqueAnglais::RegleDegre(std::string_view base, std::string_view fin, bool doubler) {
    const std::string b(base);
    if (b.empty() || fin.empty())
        return b;
    if (b.back() == 'e')
        return b + std::string(fin.substr(1)); // "larger", "largest"
    if (b.size() > 1 && b.back() == 'y' && !Voyelle(b[b.size() - 2]))
        return b.substr(0, b.size() - 1) + "i" + std::string(fin); // "happier"
    return doubler ? b + b.back() + std::string(fin) : b + std::string(fin);
}

// Tries the irregular adjectives, then forms confirmed by the lexicon or by `connu`, and last a
// guess by syllables. Both sources may be absent: a null lexicon and an empty function are tested
// before use. Empty strings mean that no ending applies, as for an adjective that takes "more" and
// "most".
LexiqueAnglais::DegresAdjectif LexiqueAnglais::DonneDegres(std::string_view adjectif, const LexiqueAnglais* lexique,
                                                           const std::function<bool(std::string_view)>& connu) {
    // The few adjectives whose degrees come from another stem.
    static constexpr std::array<std::array<std::string_view, 3>, 8> kIrreguliers{{{"good", "better", "best"},
                                                                                   {"well", "better", "best"},
                                                                                   {"bad", "worse", "worst"},
                                                                                   {"ill", "worse", "worst"},
                                                                                   {"far", "farther", "farthest"},
                                                                                   {"little", "less", "least"},
                                                                                   {"many", "more", "most"},
                                                                                   {"much", "more", "most"}}};
    const std::string base = BasAnglais(UniChaine::DepuisUTF8(std::string(adjectif)).Vue());
    for (const auto& [b, comparatif, superlatif] : kIrreguliers)
        if (b == base)
            return {std::string(comparatif), std::string(superlatif)};
    // The code below reads the letter before the last, so it needs two letters at least.
    if (base.size() < 2)
        return {};
    const bool doublable = DoubleSaConsonne(base);
    const auto est = [&](const std::string& forme, ePenn etiquette) {
        return (lexique && (lexique->Etiquettes(forme) & Bit(etiquette))) || (connu && connu(forme));
    };
    // The doubled spelling is tried first when the word allows it: "big" tries "bigger", then
    // "biger". One known degree of the two is enough to accept both, since a source may have just
    // one of them.
    for (const bool doubler : {true, false}) {
        if (doubler && !doublable)
            continue;
        DegresAdjectif d{RegleDegre(base, "er", doubler), RegleDegre(base, "est", doubler)};
        if (est(d.comparatif, kJJR) || est(d.superlatif, kJJS))
            return d;
    }
    // A known word whose degrees were not found above is taken to have none, so the guess below is
    // left to words the lexicon does not know.
    if (lexique && lexique->Connait(base))
        return {};
    // An unknown adjective: one syllable ("zarb": "zarber"), or two ending in -y, takes the endings.
    int syllabes = 0;
    // Here y counts as a vowel except at the start: "happy" has two syllables, while the y of
    // "gray" follows a vowel and adds none.
    for (std::size_t i = 0; i < base.size(); ++i)
        if ((Voyelle(base[i]) || (base[i] == 'y' && i > 0)) && (i == 0 || !Voyelle(base[i - 1])))
            ++syllabes;
    if (base.size() > 2 && base.back() == 'e' && !Voyelle(base[base.size() - 2]) && syllabes > 1)
        --syllabes; // the silent e of "large"
    const bool enY = base.back() == 'y' && !Voyelle(base[base.size() - 2]);
    // The doubling follows the spelling rule here, as no source has confirmed either form.
    if (syllabes <= 1 || (syllabes == 2 && enY))
        return {RegleDegre(base, "er", doublable), RegleDegre(base, "est", doublable)};
    return {};
}

// Spelling alone, for regular pasts. The flag `doubler` has no effect after a final e or a y
// following a consonant, and "play" keeps its y: "played".
std::string LexiqueAnglais::RegleEnEd(std::string_view base, bool doubler) {
    const std::string b(base);
    if (b.empty())
        return b;
    if (b.back() == 'e')
        return b + "d"; // "loved"
    if (b.size() > 1 && b.back() == 'y' && !Voyelle(b[b.size() - 2]))
        return b.substr(0, b.size() - 1) + "ied"; // "tried"
    return doubler ? b + b.back() + "ed" : b + "ed";
}

// The length test keeps the e of two-letter verbs: "be" gives "being", where dropping it would
// leave "bing".
std::string LexiqueAnglais::RegleEnIng(std::string_view base, bool doubler) {
    const std::string b(base);
    if (FinitPar(b, "ie"))
        return b.substr(0, b.size() - 2) + "ying"; // "lying"
    // A silent e goes ("loving"); "ee", "ye", "oe" keep it ("seeing", "dyeing", "hoeing").
    if (b.size() > 2 && b.back() == 'e' && !FinitPar(b, "ee") && !FinitPar(b, "ye") && !FinitPar(b, "oe"))
        return b.substr(0, b.size() - 1) + "ing";
    return doubler ? b + b.back() + "ing" : b + "ing";
}

namespace {

// verb.exc read the other way: a lemma's irregular forms, in the file's order; rebuilt when the data
// folders give another WordNet.
std::vector<std::string> FormesExceptionsVerbe(std::string_view lemme) {
    // The table and its source are shared by all calls and may be replaced, so both are read and
    // written under this lock.
    static std::mutex acces;
    static std::shared_ptr<const WordNet> source;
    static std::unordered_map<std::string, std::vector<std::string>> table;
    const std::shared_ptr<const WordNet> wordnet = WordNet::Commun();
    std::lock_guard verrou(acces);
    // Holding the source as a shared pointer keeps the old WordNet alive, so a new one cannot have
    // the same address and pass for it. When WordNet goes away, the table is emptied and stays so.
    if (wordnet != source) {
        source = wordnet;
        table.clear();
        if (wordnet)
            wordnet->ParcoursExceptions(eNatureWordNet::kVerbe, [](std::string_view forme, std::string_view base) {
                if (forme.find('_') == std::string_view::npos && base.find('_') == std::string_view::npos)
                    table[std::string(base)].emplace_back(forme);
                return true;
            });
    }
    // Returned as a copy, made while the lock is held, because another call may rebuild the table
    // afterwards.
    const auto it = table.find(std::string(lemme));
    return it == table.end() ? std::vector<std::string>() : it->second;
}

// GCIDE's principal parts of the verb: the forms labelled past ("imp.", "pret.") and past participle
// ("p. p."), in lower case.
void PartiesGcide(std::string_view lemme, std::vector<std::string>& passes, std::vector<std::string>& participes) {
    // Adds to the two lists and leaves them as they are when GCIDE is absent or inactive;
    // DonnePartiesVerbe then sorts the forms by their endings.
    const auto gcide = DonneGcide();
    if (!gcide || !gcide->EstActif())
        return;
    for (const ArticleGcide& a : gcide->ArticlesGcide(lemme)) {
        // Keeps articles with a verb category whose headword is the lemma itself. The comparison
        // lowers the headword alone, so the lemma must arrive in lower case.
        if (a.categorie.find("v.") == std::string::npos || Bas(a.vedette) != lemme)
            continue;
        for (const auto& [etiquette, forme] : a.formes) {
            const std::string f = Bas(forme);
            // Two separate tests, as a single label may name both parts, and the form then goes
            // into both lists.
            if (etiquette.find("imp.") != std::string::npos || etiquette.find("pret.") != std::string::npos)
                passes.push_back(f);
            if (etiquette.find("p. p.") != std::string::npos)
                participes.push_back(f);
        }
    }
}

bool Contient(const std::vector<std::string>& v, std::string_view x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

// Keeps the order of first arrival, which callers rely on: the first form of a list is the
// preferred one.
void AjouteUne(std::vector<std::string>& v, std::string x) {
    if (!Contient(v, x))
        v.push_back(std::move(x));
}

} // namespace

// Gathers the forms from WordNet's exceptions, sorts them into past and participle with GCIDE's
// labels or failing that by their endings, and completes them with the regular form. It works with
// a null lexicon, which then settles no doubling. "be" is treated apart because its two pasts and
// its present follow no rule here.
LexiqueAnglais::PartiesVerbe LexiqueAnglais::DonnePartiesVerbe(std::string_view lemme, const LexiqueAnglais* lexique) {
    PartiesVerbe p;
    p.base = Bas(lemme);
    const std::string& b = p.base;
    if (b == "be") {
        p.troisieme = "is";
        p.participePresent = "being";
        p.passes = {"was", "were"};
        p.participesPasses = {"been"};
        p.irregulier = true;
        return p;
    }
    const auto connu = [&](const std::string& f, MasquePenn e) { return lexique && lexique->A(f, e); };
    // Doubling: the lexicon's word when it knows one spelling, else the one-syllable rule.
    bool doubler = DoubleSaConsonne(b);
    // The doubled spelling is asked first, so it wins when the lexicon knows both. "admit" shows
    // the need: with two syllables the rule says no, but a known "admitted" sets it to true. When
    // neither spelling is known, the rule's answer stands.
    if (b.size() >= 3 && !Voyelle(b.back()) && b.back() != 'w' && b.back() != 'x' && b.back() != 'y') {
        if (connu(RegleEnEd(b, true), Bit(kVBD) | Bit(kVBN)) || connu(RegleEnIng(b, true), Bit(kVBG)))
            doubler = true;
        else if (connu(RegleEnEd(b, false), Bit(kVBD) | Bit(kVBN)) || connu(RegleEnIng(b, false), Bit(kVBG)))
            doubler = false;
    }
    p.troisieme = b == "have" ? "has" : RegleTroisiemePersonne(b);
    p.participePresent = RegleEnIng(b, doubler);
    const std::string regulier = RegleEnEd(b, doubler);

    std::vector<std::string> irreguliers;
    // The exception list also holds present forms and -ing forms, which would otherwise be taken
    // for pasts: "has" must not become a past of "have".
    for (std::string& f : FormesExceptionsVerbe(b))
        if (!FinitPar(f, "ing") && f != p.troisieme && f != p.participePresent)
            AjouteUne(irreguliers, std::move(f));
    // GCIDE is consulted only when there are irregular forms to sort; a verb without any goes
    // straight to the regular form.
    std::vector<std::string> passesGcide, participesGcide;
    if (!irreguliers.empty())
        PartiesGcide(b, passesGcide, participesGcide);
    // Without labels from GCIDE, "take" has "taken" and "took": the first ends in n and becomes
    // the participle, the second the past. A label outranks the ending, and a form labelled as
    // both goes into both lists.
    for (const std::string& f : irreguliers) {
        const bool passe = Contient(passesGcide, f), participe = Contient(participesGcide, f);
        if (passe || participe) {
            if (passe)
                AjouteUne(p.passes, f);
            if (participe)
                AjouteUne(p.participesPasses, f);
        } else if (irreguliers.size() == 1) {
            p.passes.push_back(f); // "felt": the one form is both
            p.participesPasses.push_back(f);
        } else if (FinitPar(f, "n")) {
            AjouteUne(p.participesPasses, f); // "gone", "taken"
        } else {
            AjouteUne(p.passes, f);
        }
    }
    // The regular form, when the verb has no irregular one for that part or GCIDE gives it too
    // ("dreamed" beside "dreamt").
    if (p.passes.empty() || Contient(passesGcide, regulier))
        p.passes.insert(p.passes.begin(), regulier);
    // Judged apart from the past, so a verb with an irregular past and no participle found still
    // gets a regular participle.
    if (p.participesPasses.empty() || Contient(participesGcide, regulier))
        p.participesPasses.insert(p.participesPasses.begin(), regulier);
    // Each list once, regular first.
    for (auto* liste : {&p.passes, &p.participesPasses}) {
        // The regular form may have been inserted in front of a copy of itself that came from the
        // exceptions; the first copy is kept, so it stays at the head.
        std::vector<std::string> uniques;
        for (std::string& f : *liste)
            AjouteUne(uniques, std::move(f));
        *liste = std::move(uniques);
    }
    // A verb.exc entry that only doubles a consonant ("stopped") is regular.
    p.irregulier = !(p.passes.size() == 1 && p.passes[0] == regulier && p.participesPasses.size() == 1 &&
                     p.participesPasses[0] == regulier);
    // For "walk" both lists hold just "walked", so the verb is regular. For "dream", once
    // "dreamed" and "dreamt" stand together, a list of two forms is enough to make it irregular.
    return p;
}

} // namespace lexivor
