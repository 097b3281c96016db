#include "lexivor/ClassementSuggestions.h"

#include "lexivor/Graphie.h"
#include "lexivor/ModuleLangue.h"
#include "lexivor/Thesaurus.h"

#include <nuspell/dictionary.hxx>
#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace lexivor {

namespace {

// Forms of our own tried against the dictionary at most: the proposals are made in the
// background, but a long word must not cost thousands of look-ups.
constexpr std::size_t kFormesMax = 1200;

char16_t Minuscule(char16_t c) {
    if (c < 0x80) // most letters: no call into ICU
        return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
    return c >= 0xD800 && c <= 0xDFFF ? c : static_cast<char16_t>(u_tolower(c));
}

// The letter without its accent or cedilla (lower case).
char16_t Base(char16_t c) {
    c = Minuscule(c);
    if (c < 0x80)
        return c;
    switch (c) {
    case u'à':
    case u'â':
    case u'ä':
    case u'á':
        return u'a';
    case u'ç':
        return u'c';
    case u'é':
    case u'è':
    case u'ê':
    case u'ë':
        return u'e';
    case u'î':
    case u'ï':
    case u'í':
        return u'i';
    case u'ô':
    case u'ö':
    case u'ó':
        return u'o';
    case u'ù':
    case u'û':
    case u'ü':
    case u'ú':
        return u'u';
    case u'ÿ':
        return u'y';
    default:
        return c;
    }
}

// The accented forms a writer leaves out or mixes up, by base letter.
std::u16string_view Variantes(char16_t base) {
    switch (base) {
    case u'a':
        return u"aàâ";
    case u'c':
        return u"cç";
    case u'e':
        return u"eéèêë";
    case u'i':
        return u"iîï";
    case u'o':
        return u"oô";
    case u'u':
        return u"uùû";
    case u'A':
        return u"AÀÂ";
    case u'C':
        return u"CÇ";
    case u'E':
        return u"EÉÈÊ";
    default:
        return {};
    }
}

bool EstVoyelle(char16_t c) {
    return std::u16string_view(u"aeiouy").find(Base(c)) != std::u16string_view::npos;
}

// What the weighted distance asks of each letter, worked out once a spelling rather than at
// every cell of its table.
struct Lettre {
    char16_t c;         // as written
    char16_t bas;       // lower case
    char16_t base;      // lower case, without accent or cedilla
    bool alpha;
    bool voyelle;
    std::int8_t rangee; // on the language's keyboard (-1: not on it)
    double colonne;     // rows are staggered
    double cout;        // of the letter left out or struck in excess (CoutLettre)
};

// Where a lower-case letter lies on the keyboard: AZERTY for French, QWERTY for English.
bool PlaceClavier(char16_t c, eLangue langue, int& rangee, double& colonne) {
    static constexpr std::array<std::u16string_view, 3> kAzerty = {u"azertyuiop", u"qsdfghjklm", u"wxcvbn"};
    static constexpr std::array<std::u16string_view, 3> kQwerty = {u"qwertyuiop", u"asdfghjkl", u"zxcvbnm"};
    const auto& rangees = langue == kFrancais ? kAzerty : kQwerty;
    for (int r = 0; r < 3; ++r) {
        const std::size_t k = rangees[static_cast<std::size_t>(r)].find(c);
        if (k != std::u16string_view::npos) {
            rangee = r;
            colonne = static_cast<double>(k) + 0.5 * r;
            return true;
        }
    }
    return false;
}

// Keyboard neighbours: keys next to each other on a row, or touching on the row above or below.
bool Voisines(const Lettre& a, const Lettre& b) {
    if (a.rangee < 0 || b.rangee < 0)
        return false;
    return std::abs(a.rangee - b.rangee) <= 1 && std::abs(a.colonne - b.colonne) <= (a.rangee == b.rangee ? 1.0 : 0.75);
}

// The groups of letters that stand for the same sound ("ckq", "sczx", "iy", "mn", "gj") a base
// letter belongs to.
unsigned GroupesSon(char16_t base) {
    switch (base) {
    case u'c':
        return 1 | 2;
    case u'k':
    case u'q':
        return 1;
    case u's':
    case u'z':
    case u'x':
        return 2;
    case u'i':
    case u'y':
        return 4;
    case u'm':
    case u'n':
        return 8;
    case u'g':
    case u'j':
        return 16;
    default:
        return 0;
    }
}

double CoutSubstitution(const Lettre& a, const Lettre& b) {
    if (a.c == b.c)
        return 0;
    if (a.bas == b.bas)
        return 0.1;
    if (a.base == b.base)
        return 0.25; // an accent or a cedilla
    if ((GroupesSon(a.base) & GroupesSon(b.base)) != 0)
        return 0.75; // the same sound
    if (Voisines(a, b))
        return 0.7;
    // A vowel struck for a consonant (or the reverse) is rarer than one vowel for another.
    if (a.voyelle != b.voyelle && a.alpha && b.alpha)
        return 1.1;
    return 1.0;
}

// The cost of the letter at `i` of `s` that the other spelling lacks (or has more).
double CoutLettre(std::u16string_view s, std::size_t i, eLangue langue) {
    const char16_t c = s[i];
    if ((i > 0 && Base(s[i - 1]) == Base(c)) || (i + 1 < s.size() && Base(s[i + 1]) == Base(c)))
        return 0.4; // a doubled letter
    if (c == u' ' || c == u'-' || c == u'\'' || c == u'\u2019')
        return 0.5;
    if (Base(c) == u'u' && i > 0 && Base(s[i - 1]) == u'q')
        return 0.5; // "q" for "qu"
    if (Base(c) == u'h' && langue == kFrancais)
        return 0.6; // silent
    if (langue == kFrancais && i + 1 == s.size() &&
        std::u16string_view(u"estx").find(Base(c)) != std::u16string_view::npos)
        return 0.6; // a silent ending
    return 1.0;
}

void Decris(std::u16string_view s, eLangue langue, std::vector<Lettre>& lettres) {
    lettres.resize(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        Lettre& l = lettres[i];
        l.c = s[i];
        l.bas = Minuscule(l.c);
        l.base = Base(l.c);
        l.alpha = l.c < 0x80 ? (l.bas >= u'a' && l.bas <= u'z') : u_isalpha(l.c) != 0;
        l.voyelle = std::u16string_view(u"aeiouy").find(l.base) != std::u16string_view::npos;
        int rangee = -1;
        l.colonne = 0;
        l.rangee = static_cast<std::int8_t>(PlaceClavier(l.bas, langue, rangee, l.colonne) ? rangee : -1);
        l.cout = CoutLettre(s, i, langue);
    }
}

// Weighted edit distance with transpositions, from one word to many spellings.
class DistancePonderee {
public:
    DistancePonderee(std::u16string_view mot, eLangue langue) : monMot(mot), maLangue(langue) {
        Decris(mot, langue, mesLettres);
    }

    double Vers(std::u16string_view b) const {
        thread_local std::vector<Lettre> lb;
        thread_local std::vector<double> d;
        Decris(b, maLangue, lb);
        const std::u16string_view a = monMot;
        const std::vector<Lettre>& la = mesLettres;
        const std::size_t n = a.size(), m = b.size();
        d.assign((n + 1) * (m + 1), 0.0);
        const auto at = [&](std::size_t i, std::size_t j) -> double& { return d[i * (m + 1) + j]; };
        for (std::size_t i = 1; i <= n; ++i)
            at(i, 0) = at(i - 1, 0) + la[i - 1].cout;
        // A letter left out is a more common slip than one struck in excess.
        constexpr double kOubli = 0.9;
        for (std::size_t j = 1; j <= m; ++j)
            at(0, j) = at(0, j - 1) + kOubli * lb[j - 1].cout;
        for (std::size_t i = 1; i <= n; ++i)
            for (std::size_t j = 1; j <= m; ++j) {
                double v = std::min(at(i - 1, j) + la[i - 1].cout, at(i, j - 1) + kOubli * lb[j - 1].cout);
                v = std::min(v, at(i - 1, j - 1) + CoutSubstitution(la[i - 1], lb[j - 1]));
                if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1] && a[i - 1] != a[i - 2])
                    v = std::min(v, at(i - 2, j - 2) + 0.6);
                at(i, j) = v;
            }
        return at(n, m);
    }

private:
    std::u16string_view monMot;
    eLangue maLangue;
    std::vector<Lettre> mesLettres;
};

double Distance(std::u16string_view a, std::u16string_view b, eLangue langue) {
    return DistancePonderee(a, langue).Vers(b);
}

void Remplace(std::u16string& s, std::u16string_view de, std::u16string_view par) {
    for (std::size_t k = s.find(de); k != std::u16string::npos; k = s.find(de, k + par.size()))
        s.replace(k, de.size(), par);
}

// Spellings that often stand for one another, both ways.
struct Confusion {
    std::u16string_view a, b;
};
constexpr std::array<Confusion, 22> kConfusionsFR = {{
    {u"ph", u"f"},   {u"qu", u"k"},    {u"qu", u"c"},    {u"c", u"ss"},    {u"ç", u"ss"},  {u"s", u"ss"},
    {u"an", u"en"},  {u"am", u"em"},   {u"ain", u"ein"}, {u"in", u"ain"},  {u"au", u"o"},  {u"eau", u"o"},
    {u"ai", u"è"},   {u"ai", u"é"},    {u"é", u"er"},    {u"g", u"gu"},    {u"g", u"j"},   {u"y", u"i"},
    {u"tion", u"sion"}, {u"ant", u"ent"}, {u"th", u"t"}, {u"ei", u"ai"},
}};
constexpr std::array<Confusion, 16> kConfusionsEN = {{
    {u"ie", u"ei"},  {u"ant", u"ent"}, {u"ance", u"ence"}, {u"able", u"ible"}, {u"ph", u"f"},  {u"c", u"s"},
    {u"c", u"k"},    {u"wh", u"w"},    {u"ea", u"ee"},     {u"y", u"ie"},      {u"er", u"or"}, {u"ar", u"er"},
    {u"ough", u"o"}, {u"ise", u"ize"}, {u"our", u"or"},    {u"ck", u"k"},
}};

// Grammatical words that every text uses: common whatever the subject.
bool EstMotCourant(std::u16string_view mot, eLangue langue) {
    static constexpr std::array<std::u16string_view, 72> kFR = {
        u"le",    u"la",   u"les",  u"un",   u"une",   u"des",   u"de",    u"du",    u"et",    u"est",
        u"à",     u"au",   u"aux",  u"en",   u"dans",  u"pour",  u"par",   u"sur",   u"avec",  u"sans",
        u"que",   u"qui",  u"dont", u"où",   u"ne",    u"pas",   u"plus",  u"il",    u"elle",  u"ils",
        u"elles", u"on",   u"nous", u"vous", u"je",    u"tu",    u"se",    u"lui",   u"leur",  u"son",
        u"sa",    u"ses",  u"ce",   u"cette", u"ces",  u"mais",  u"ou",    u"donc",  u"car",   u"si",
        u"comme", u"tout", u"tous", u"très", u"bien",  u"être",  u"avoir", u"faire", u"a",     u"ont",
        u"sont",  u"été",  u"peut", u"aussi", u"même", u"autre", u"entre", u"après", u"avant", u"chez",
        u"déjà",  u"voilà"};
    static constexpr std::array<std::u16string_view, 80> kEN = {
        u"the",   u"a",     u"an",    u"and",   u"or",    u"of",    u"to",    u"in",     u"on",    u"at",
        u"by",    u"for",   u"with",  u"from",  u"that",  u"this",  u"these", u"those",  u"which", u"who",
        u"what",  u"when",  u"where", u"is",    u"are",   u"was",   u"were",  u"be",     u"been",  u"has",
        u"have",  u"had",   u"do",    u"does",  u"did",   u"not",   u"it",    u"its",    u"he",    u"she",
        u"they",  u"we",    u"you",   u"his",   u"her",   u"their", u"our",   u"your",   u"my",    u"as",
        u"but",   u"if",    u"so",    u"than",  u"then",  u"there", u"here",  u"can",    u"will",  u"would",
        u"should", u"could", u"may",  u"might", u"must",  u"about", u"into",  u"over",   u"after", u"before",
        u"also",  u"only",  u"just",  u"all",   u"any",   u"some",  u"more",  u"until",  u"other", u"very"};
    // Asked for every word of a text: no list word is longer than this, the others are not copied.
    constexpr std::size_t kLongueurMax = 8;
    if (mot.size() > kLongueurMax)
        return false;
    char16_t tampon[kLongueurMax];
    for (std::size_t i = 0; i < mot.size(); ++i)
        tampon[i] = Minuscule(mot[i]);
    const std::u16string_view bas(tampon, mot.size());
    if (langue == kFrancais)
        return std::find(kFR.begin(), kFR.end(), bas) != kFR.end();
    return std::find(kEN.begin(), kEN.end(), bas) != kEN.end();
}

// How common the word is, from 0 (nothing known) to about 4.
double Frequence(std::u16string_view mot, eLangue langue, const Thesaurus* thesaurus) {
    if (EstMotCourant(mot, langue))
        return 4;
    if (!thesaurus || mot.find(u' ') != std::u16string_view::npos)
        return 0;
    // The same near words come back for many misspellings: each thread remembers what the thesaurus
    // said of them (its look-up reads and parses the entry's meanings).
    struct Hache {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view s) const { return std::hash<std::u16string_view>{}(s); }
    };
    struct Memo {
        const Thesaurus* thesaurus = nullptr;
        std::unordered_map<std::u16string, double, Hache, std::equal_to<>> frequences;
    };
    thread_local Memo memo;
    if (memo.thesaurus != thesaurus || memo.frequences.size() >= 65536) {
        memo.thesaurus = thesaurus;
        memo.frequences.clear();
    }
    // Asked for every word of a text: a word met before is not copied to be found.
    if (const auto it = memo.frequences.find(mot); it != memo.frequences.end())
        return it->second;
    const std::size_t sens = thesaurus->DonneNombreSens(UniChaine(mot));
    const double frequence = sens == 0 ? 0 : std::min(3.5, 1.0 + std::log2(static_cast<double>(sens)));
    memo.frequences.emplace(std::u16string(mot), frequence);
    return frequence;
}

} // namespace

bool EstMotGrammatical(std::u16string_view mot, eLangue langue) {
    return EstMotCourant(mot, langue);
}

double FrequenceUsage(std::u16string_view mot, eLangue langue, const Thesaurus* thesaurus) {
    return Frequence(mot, langue, thesaurus);
}

std::u16string ClePhonetique(std::u16string_view mot, eLangue langue) {
    std::u16string s;
    s.reserve(mot.size());
    for (char16_t c : mot)
        s.push_back(c == u'ç' || c == u'Ç' ? u's' : Base(c));
    if (langue == kFrancais) {
        for (auto [de, par] : {std::pair<std::u16string_view, std::u16string_view>{u"eau", u"o"},
                               {u"au", u"o"},
                               {u"ph", u"f"},
                               {u"qu", u"k"},
                               {u"ch", u"$"},
                               {u"ce", u"se"},
                               {u"ci", u"si"},
                               {u"cy", u"si"},
                               {u"ge", u"je"},
                               {u"gi", u"ji"},
                               {u"gu", u"g"},
                               {u"c", u"k"},
                               {u"ai", u"e"},
                               {u"ei", u"e"},
                               {u"am", u"an"},
                               {u"em", u"an"},
                               {u"en", u"an"},
                               {u"ain", u"in"},
                               {u"ein", u"in"},
                               {u"im", u"in"},
                               {u"y", u"i"},
                               {u"h", u""}})
            Remplace(s, de, par);
        for (std::u16string_view fin : {u"ez", u"er", u"et"})
            if (s.size() > 3 && std::u16string_view(s).ends_with(fin))
                s.replace(s.size() - 2, 2, u"e");
        while (s.size() > 2 && std::u16string_view(u"estxd").find(s.back()) != std::u16string_view::npos)
            s.pop_back(); // silent endings
    } else {
        for (auto [de, par] : {std::pair<std::u16string_view, std::u16string_view>{u"ph", u"f"},
                               {u"ck", u"k"},
                               {u"wh", u"w"},
                               {u"gh", u""},
                               {u"ce", u"se"},
                               {u"ci", u"si"},
                               {u"cy", u"si"},
                               {u"c", u"k"},
                               {u"q", u"k"},
                               {u"ie", u"i"},
                               {u"ei", u"i"},
                               {u"ee", u"i"},
                               {u"ea", u"i"},
                               {u"y", u"i"}})
            Remplace(s, de, par);
        if (s.size() > 2 && s.back() == u'e')
            s.pop_back();
    }
    // Doubled letters are heard once.
    s.erase(std::unique(s.begin(), s.end()), s.end());
    return s;
}

double CoutProposition(std::u16string_view mot, std::u16string_view proposition, eLangue langue) {
    double cout = Distance(mot, proposition, langue);
    if (cout > 0 && ClePhonetique(mot, langue) == ClePhonetique(proposition, langue))
        cout = std::max(0.05, cout - 0.35);
    return cout;
}

std::vector<std::u16string> FormesVoisines(std::u16string_view mot, eLangue langue, std::size_t maximum) {
    std::vector<std::u16string> formes;
    std::unordered_set<std::u16string> vues{std::u16string(mot)};
    const auto ajoute = [&](std::u16string f) {
        if (formes.size() < maximum && vues.insert(f).second)
            formes.push_back(std::move(f));
    };
    // One accent or cedilla changed.
    const auto accents = [&](const std::u16string& s) {
        for (std::size_t i = 0; i < s.size(); ++i) {
            const char16_t base = u_isupper(s[i]) ? s[i] : Base(s[i]);
            const std::u16string_view variantes = Variantes(u_isupper(s[i]) ? static_cast<char16_t>(u_toupper(Base(s[i]))) : base);
            for (char16_t v : variantes)
                if (v != s[i]) {
                    std::u16string f = s;
                    f[i] = v;
                    ajoute(std::move(f));
                }
        }
    };
    const std::u16string source(mot);
    accents(source);
    // One consonant doubled or made single, then maybe one accent more ("aparaitre").
    std::vector<std::u16string> consonnes;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char16_t c = source[i];
        if (!u_isalpha(c) || EstVoyelle(c))
            continue;
        if (i + 1 < source.size() && source[i + 1] == c)
            consonnes.push_back(source.substr(0, i) + source.substr(i + 1));
        else if (i > 0)
            consonnes.push_back(source.substr(0, i) + c + source.substr(i));
    }
    for (const std::u16string& f : consonnes)
        ajoute(f);
    for (const std::u16string& f : consonnes)
        accents(f);
    // Spellings that sound alike, both ways, one at a time.
    const auto confusions = [&](const auto& table) {
        for (const Confusion& c : table)
            for (auto [de, par] : {std::pair{c.a, c.b}, std::pair{c.b, c.a}})
                for (std::size_t k = source.find(de); k != std::u16string::npos; k = source.find(de, k + 1)) {
                    std::u16string f = source;
                    f.replace(k, de.size(), par);
                    ajoute(std::move(f));
                }
    };
    if (langue == kFrancais)
        confusions(kConfusionsFR);
    else
        confusions(kConfusionsEN);
    // A silent ending left out or added.
    if (langue == kFrancais && source.size() > 3) {
        const char16_t fin = source.back();
        if (fin == u'e' || fin == u's' || fin == u't' || fin == u'x')
            ajoute(source.substr(0, source.size() - 1));
        else
            ajoute(source + u'e');
    }
    return formes;
}

std::vector<UniChaine> ClasseSuggestions(std::u16string_view mot, const std::vector<std::string>& nuspell,
                                         const ModuleLangue& module, std::size_t maximum,
                                         const Graphie* graphie) {
    const eLangue langue = module.DonneLangue();
    struct Candidat {
        std::u16string texte;
        double score;
    };
    std::vector<Candidat> candidats;
    std::unordered_set<std::u16string> vus;
    const auto ajoute = [&](std::u16string texte, double rang) {
        if (texte.empty() || texte == mot || !vus.insert(texte).second)
            return;
        const double score = CoutProposition(mot, texte, langue) -
                             0.06 * Frequence(texte, langue, module.DonneThesaurus()) + 0.04 * rang;
        candidats.push_back({std::move(texte), score});
    };
    // Nuspell proposes from the whole dictionary: not the spelling of reference's excluded forms.
    const bool graphieEtroite = graphie && graphie->DonneRectifications() != Graphie::kLesDeux;
    for (std::size_t r = 0; r < nuspell.size(); ++r)
        if (!graphieEtroite || graphie->Accepte(nuspell[r]))
            ajoute(std::u16string(UniChaine::DepuisUTF8(nuspell[r]).Vue()), static_cast<double>(r));
    const nuspell::Dictionary& dictionnaire = module.DonneDictionnaire();
    for (std::u16string& forme : FormesVoisines(mot, langue, kFormesMax)) {
        if (vus.contains(forme))
            continue;
        bool correct = false;
        try {
            correct = graphie ? graphie->Accepte(UniChaine(forme).EnUTF8())
                              : dictionnaire.spell(UniChaine(forme).EnUTF8());
        } catch (...) {
        }
        if (correct)
            ajoute(std::move(forme), 3);
    }
    std::stable_sort(candidats.begin(), candidats.end(),
                     [](const Candidat& a, const Candidat& b) { return a.score < b.score; });
    std::vector<UniChaine> sortie;
    for (Candidat& c : candidats) {
        if (sortie.size() >= maximum)
            break;
        sortie.push_back(UniChaine(std::move(c.texte)));
    }
    return sortie;
}

namespace {

bool EstMajuscule(char16_t c) {
    return !(c >= 0xD800 && c <= 0xDFFF) && u_isupper(c);
}

// `forme` with the capitals of `mot`: all of them (a word of two capitals or more), or the first.
std::u16string AvecCapitales(std::u16string_view mot, std::u16string_view forme) {
    std::u16string s(forme);
    if (mot.empty() || s.empty() || !EstMajuscule(mot[0]))
        return s;
    const bool tout = mot.size() > 1 && std::all_of(mot.begin(), mot.end(), [](char16_t c) {
                          return EstMajuscule(c) || !u_isalpha(c);
                      });
    for (std::size_t i = 0; i < s.size() && (i == 0 || tout); ++i)
        if (!(s[i] >= 0xD800 && s[i] <= 0xDFFF))
            s[i] = static_cast<char16_t>(u_toupper(s[i]));
    return s;
}

} // namespace

std::vector<UniChaine> ClasseCandidats(std::u16string_view mot, const std::vector<IndexFormes::Candidat>& candidats,
                                       const ModuleLangue& module, std::size_t maximum, const Graphie* graphie) {
    const eLangue langue = module.DonneLangue();
    struct Note {
        std::u16string texte;
        double score;
        bool connu;
    };
    std::vector<Note> notes;
    notes.reserve(candidats.size());
    const DistancePonderee distance(mot, langue);
    for (const IndexFormes::Candidat& c : candidats) {
        std::u16string texte = AvecCapitales(mot, c.forme);
        if (texte == mot || std::any_of(notes.begin(), notes.end(), [&](const Note& n) { return n.texte == texte; }))
            continue;
        double cout = distance.Vers(texte);
        if (cout > 0 && c.memeSon)
            cout = std::max(0.05, cout - 0.35);
        if (!texte.empty() && EstMajuscule(texte[0]) && !mot.empty() && !EstMajuscule(mot[0]))
            cout += 0.5; // a name for a common word
        notes.push_back({std::move(texte), cout, c.connu});
    }
    std::stable_sort(notes.begin(), notes.end(), [](const Note& a, const Note& b) { return a.score < b.score; });
    // How common a word is can only reorder those close to the best: only they are looked up.
    const double seuil = notes.empty() ? 0 : notes.front().score + 0.3;
    for (std::size_t i = 0; i < notes.size() && i < 12 && notes[i].score <= seuil; ++i)
        notes[i].score -= 0.06 * Frequence(notes[i].texte, langue, module.DonneThesaurus());
    std::stable_sort(notes.begin(), notes.end(), [](const Note& a, const Note& b) { return a.score < b.score; });
    std::vector<UniChaine> sortie;
    const nuspell::Dictionary& dictionnaire = module.DonneDictionnaire();
    for (Note& n : notes) {
        if (sortie.size() >= maximum)
            break;
        bool correct = n.connu;
        try {
            const std::string utf8 = UniChaine(n.texte).EnUTF8();
            correct = correct || (graphie ? graphie->Accepte(utf8) : dictionnaire.spell(utf8));
        } catch (...) {
        }
        if (correct)
            sortie.push_back(UniChaine(std::move(n.texte)));
    }
    return sortie;
}

} // namespace lexivor
