/*
 * Cuts a text into tokens: words, numbers, punctuation, symbols, and protected runs such as URLs,
 * file names, code or TeX that are kept whole. JetoniseDans first has TrouvePlagesProtegees list
 * the protected runs, then walks the text from left to right, emitting those runs as they are and
 * cutting what lies between them by the class of its characters. The walk relies on the runs being
 * sorted and apart, which Fusionne restores after quotations or TeX have added to them. Positions
 * count UTF-16 units, with an exclusive end. The working lists belong to the calling thread and
 * are reused between calls.
 */
#include "lexivor/Jetons.h"

#include "fondrel/InfoUniCaractere.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>

namespace lexivor {

namespace {

// Besides the plain space, these three may separate the groups of three digits in a number.
constexpr char16_t kEspaceInsecable = u'\u00A0';
constexpr char16_t kEspaceFine = u'\u202F';
constexpr char16_t kEspaceFineOrdinaire = u'\u2009';
// Longer words in capitals are titles more often than acronyms: the settings decide for them.
constexpr int kLettresSigleMax = 6;

// Half of a pair is not a character, so the tests below rule it out before asking ICU about a
// single unit.
bool EstSurrogat(char16_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}
// Digits of other scripts count too; ASCII is settled first, without a call to ICU.
bool EstChiffre(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c > 0x7F && !EstSurrogat(c) && u_isdigit(c));
}
bool EstSurrogatHaut(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool EstSurrogatBas(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// A letter that may start a word (not a digit).
bool EstDebutMot(char16_t c) {
    if (c < 0x80) // most characters of a text: the ASCII letters alone
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    // Digits and combining marks are taken out explicitly, so that neither can start a word even
    // where EstLettre accepts it.
    return EstLettre(c) && !EstChiffre(c) && !EstDiacritique(c);
}

// Folds A to Z and returns the rest unchanged, which is why EstFormeElidee treats the capital c
// with cedilla on its own.
char16_t MinusculeASCII(char16_t c) {
    return c < 0x80 && c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

bool CommencePar(std::u16string_view texte, std::u16string_view prefixe) {
    if (texte.size() < prefixe.size())
        return false;
    for (std::size_t i = 0; i < prefixe.size(); ++i)
        if (MinusculeASCII(texte[i]) != prefixe[i])
            return false;
    return true;
}

bool EstCaractereDomaine(char16_t c) {
    return EstLettre(c) || c == u'-' || c == u'.';
}

bool EstUrl(std::u16string_view t) {
    for (std::u16string_view prefixe :
         {u"http://", u"https://", u"ftp://", u"ftps://", u"file://", u"sftp://", u"mailto:", u"www."})
        if (CommencePar(t, prefixe) && t.size() > prefixe.size() + 1)
            return true;
    return false;
}

bool EstCourriel(std::u16string_view t) {
    const std::size_t arobase = t.find(u'@');
    if (arobase == std::u16string_view::npos || arobase == 0 ||
        t.find(u'@', arobase + 1) != std::u16string_view::npos)
        return false;
    for (std::size_t i = 0; i < arobase; ++i) {
        const char16_t c = t[i];
        if (!(EstLettre(c) || c == u'.' || c == u'_' || c == u'%' || c == u'+' || c == u'-'))
            return false;
    }
    const std::u16string_view domaine = t.substr(arobase + 1);
    const std::size_t point = domaine.rfind(u'.');
    if (point == std::u16string_view::npos || point == 0 || point + 1 >= domaine.size())
        return false;
    for (char16_t c : domaine)
        if (!EstCaractereDomaine(c))
            return false;
    return EstDebutMot(domaine.back());
}

// The forms are tried from the most explicit to the least: a leading slash, a relative prefix, a
// drive letter, and last a slash followed by an extension.
bool EstChemin(std::u16string_view t) {
    if (t.size() < 2)
        return false;
    const auto caractereChemin = [](char16_t c) {
        return EstLettre(c) || c == u'.' || c == u'_' || c == u'-' || c == u'~';
    };
    if (t[0] == u'/')
        return caractereChemin(t[1]);
    // The length test refuses a bare "~/" or "./", while "../" alone, three characters long,
    // passes.
    if (CommencePar(t, u"~/") || CommencePar(t, u"./") || CommencePar(t, u"../"))
        return t.size() > 2;
    if (t.size() > 3 && EstDebutMot(t[0]) && t[0] < 0x80 && t[1] == u':' && t[2] == u'\\')
        return true;
    // "dossier/fichier.txt": a slash and an extension.
    const std::size_t barre = t.find(u'/');
    if (barre == std::u16string_view::npos || barre == 0)
        return false;
    const std::size_t point = t.rfind(u'.');
    // Takes the last period, which must come after the first slash and leave one to five
    // characters. "et/ou" stops here, having no period.
    if (point == std::u16string_view::npos || point < barre || t.size() - point - 1 < 1 ||
        t.size() - point - 1 > 5)
        return false;
    // At least one real letter is needed in the extension, so "1/2.5" is not taken for a path.
    bool lettre = false;
    for (std::size_t i = point + 1; i < t.size(); ++i) {
        if (!EstLettre(t[i]))
            return false;
        lettre = lettre || EstDebutMot(t[i]);
    }
    return lettre;
}

// What the search for protected runs asks of an ASCII character.
enum : std::uint8_t {
    kAsciiBlanc = 0x1,     // White_Space: tab, line feed, VT, FF, CR and space
    // Works as a filter: a run with none of these signs and no camelCase never reaches the tests
    // for URLs, addresses, paths and code. A new form added to those tests needs one of its
    // characters here, or it is never tried.
    kAsciiCandidat = 0x2,  // may make a run a URL, a path or code: / @ . \ $ _ - : = (
    kAsciiMinuscule = 0x4,
    kAsciiMajuscule = 0x8,
    kAsciiCitation = 0x10, // may open a quotation of code: ` " '
};
// Built at compile time and indexed directly by the character: a caller must have checked that it
// is below 0x80.
constexpr std::array<std::uint8_t, 128> kClassesAscii = [] {
    std::array<std::uint8_t, 128> classes{};
    for (char c : {' ', '\t', '\n', '\v', '\f', '\r'})
        classes[static_cast<std::size_t>(c)] |= kAsciiBlanc;
    for (char c : {'/', '@', '.', '\\', '$', '_', '-', ':', '=', '('})
        classes[static_cast<std::size_t>(c)] |= kAsciiCandidat;
    for (char c : {'`', '"', '\''})
        classes[static_cast<std::size_t>(c)] |= kAsciiCitation;
    for (char c = 'a'; c <= 'z'; ++c)
        classes[static_cast<std::size_t>(c)] |= kAsciiMinuscule;
    for (char c = 'A'; c <= 'Z'; ++c)
        classes[static_cast<std::size_t>(c)] |= kAsciiMajuscule;
    return classes;
}();

// One comparison does for both bounds: a character before 'a' gives a negative difference, which
// becomes a huge unsigned number. For 'A', 65 - 97 = -32 is far above 26.
constexpr bool EstMinusculeAscii(char16_t c) {
    return static_cast<unsigned>(c - u'a') < 26u;
}

// Reads the table without a check, so the character must be ASCII.
constexpr bool EstBlancAscii(char16_t c) {
    return (kClassesAscii[c] & kAsciiBlanc) != 0;
}

// The conditional covers the whole expression: ASCII is decided by range, the rest by ICU, with
// surrogates refused.
bool EstMajuscule(char16_t c) {
    return c < 0x80 ? c >= u'A' && c <= u'Z' : !EstSurrogat(c) && u_isupper(c);
}
bool EstMinuscule(char16_t c) {
    return c < 0x80 ? c >= u'a' && c <= u'z' : !EstSurrogat(c) && u_islower(c);
}

bool EstAsciiAlnum(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// "-i", "-rf", "--verbose", "--sortie=fichier": a command-line option.
bool EstOption(std::u16string_view t) {
    // Index of the first character after the dashes: 2 for "--verbose", 1 for "-i". A lone "--" is
    // too short for 2 and is then refused, since its second dash is not a letter.
    const std::size_t k = t.size() > 2 && t[1] == u'-' ? 2 : 1;
    // A digit right after the dashes is refused, so "-5" stays a negative number and does not
    // become an option.
    if (t.size() <= k || t[0] != u'-' || !EstAsciiAlnum(t[k]) || (t[k] >= u'0' && t[k] <= u'9'))
        return false;
    for (std::size_t i = k; i < t.size(); ++i) {
        if (t[i] == u'=')
            return true; // the value may be anything
        if (!EstAsciiAlnum(t[i]) && t[i] != u'-' && t[i] != u'_')
            return false;
    }
    return true;
}

// "max_len", "std::string", "getValue", "ptr->suite", "main()", "x=1", "$HOME": a programmer's name.
bool EstIdentifiant(std::u16string_view t) {
    // One sign in the right surroundings is enough, at any position. The neighbours are checked so
    // that ordinary punctuation does not count: "mot:" has no second colon, and "a = b" leaves the
    // equals sign alone in its run. The camelCase test also takes in names such as "McDonald".
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char16_t c = t[i];
        const bool avant = i > 0 && (EstLettre(t[i - 1]) || t[i - 1] == u'_');
        const bool apres = i + 1 < t.size() && (EstLettre(t[i + 1]) || t[i + 1] == u'_');
        if (c == u'_' && (avant || apres))
            return true;
        if (c == u':' && i + 2 < t.size() && t[i + 1] == u':' && avant && EstLettre(t[i + 2]))
            return true;
        if (c == u'-' && i + 2 < t.size() && t[i + 1] == u'>' && avant && EstLettre(t[i + 2]))
            return true;
        if (c == u'=' && avant && apres)
            return true;
        // camelCase: a capital right after a small letter.
        if (i > 0 && EstMajuscule(c) && EstMinuscule(t[i - 1]))
            return true;
    }
    // Tests the character before the parentheses: for "main()", six characters long, that is index
    // 3, the "n".
    if (t.size() > 2 && t.ends_with(u"()") && EstLettre(t[t.size() - 3]))
        return true;
    // "$HOME" and "${HOME}" pass, an amount such as "$5" does not.
    return t.size() > 1 && t[0] == u'$' && (EstDebutMot(t[1]) || t[1] == u'{');
}

// The extensions that make "nom.ext" a file name rather than two words that lost their space.
bool EstExtension(std::u16string_view e) {
    // Compared as written, in small letters: "TXT" is not found. The search is linear, so the
    // order is free, but the size must follow the number of entries: unfilled places would hold
    // empty strings.
    static constexpr std::array<std::u16string_view, 100> kExtensions = {
        u"a",    u"am",   u"asc",  u"bak",   u"bash", u"bin",  u"bz2",  u"c",       u"cc",   u"cfg",
        u"cmake", u"com", u"conf", u"cpp",   u"crt",  u"css",  u"csv",  u"cxx",     u"d",    u"db",
        u"deb",  u"desktop", u"diff", u"dll", u"doc", u"docx", u"dtd",  u"el",      u"epub", u"exe",
        u"gif",  u"go",   u"gpg",  u"gz",    u"h",    u"hh",   u"hpp",  u"htm",     u"html", u"ico",
        u"in",   u"ini",  u"iso",  u"java",  u"jpeg", u"jpg",  u"js",   u"json",    u"key",  u"la",
        u"list", u"lock", u"log",  u"lua",   u"md",   u"mk",   u"mo",   u"mp3",     u"net",  u"o",
        u"odt",  u"ogg",  u"old",  u"org",   u"orig", u"patch", u"pdf", u"pem",     u"php",  u"pid",
        u"pl",   u"pm",   u"png",  u"po",    u"pot",  u"ps",   u"py",   u"rb",      u"rc",   u"rpm",
        u"rs",   u"service", u"sh", u"so",   u"socket", u"sql", u"svg", u"tar",     u"tex",  u"tgz",
        u"tmp",  u"toml", u"ts",   u"tsv",   u"txt",  u"wav",  u"xml",  u"xz",      u"yaml", u"zip"};
    return std::find(kExtensions.begin(), kExtensions.end(), e) != kExtensions.end();
}

// "fichier.txt", "index.html", "libfoo.so.6", ".bashrc", "ls(1)": a file or a manual page.
bool EstNomFichier(std::u16string_view t) {
    const auto caractereNom = [](char16_t c) {
        return EstAsciiAlnum(c) || c == u'_' || c == u'-' || c == u'+' || (c > 0x7F && EstLettre(c));
    };
    // A manual page: "ls(1)", "printf(3p)".
    const std::size_t parenthese = t.find(u'(');
    // Needs a name, a parenthesis, a digit and a closing parenthesis: "ls(1)" has 5 characters for
    // a parenthesis at 2, the least allowed. "ls()" is too short and goes on to the tests below.
    if (parenthese != std::u16string_view::npos && parenthese > 0 && t.size() >= parenthese + 3 &&
        t.back() == u')' && t[parenthese + 1] >= u'0' && t[parenthese + 1] <= u'9') {
        bool nom = true;
        for (std::size_t i = 0; i < parenthese; ++i)
            nom = nom && (caractereNom(t[i]) || t[i] == u'.');
        // Letters or digits after the section number, as the "p" of "printf(3p)"; the closing
        // parenthesis is left out by i + 1.
        for (std::size_t i = parenthese + 2; i + 1 < t.size(); ++i)
            nom = nom && EstAsciiAlnum(t[i]);
        return nom;
    }
    // A hidden file: ".bashrc".
    if (t.size() > 2 && t[0] == u'.' && t[1] < 0x80 && EstDebutMot(t[1])) {
        for (std::size_t i = 1; i < t.size(); ++i)
            if (!caractereNom(t[i]) && t[i] != u'.')
                return false;
        return true;
    }
    // Parts between the periods: a name, then an extension, then extensions or version numbers.
    std::size_t debut = 0, partie = 0;
    // Set once a known extension has been met. Numbers are accepted after that point and not
    // before: "libfoo.so.6" passes because "so" comes before "6", while "1.5" and "notes.2.txt"
    // are refused.
    bool extension = false;
    for (;;) {
        std::size_t fin = t.find(u'.', debut);
        if (fin == std::u16string_view::npos)
            fin = t.size();
        const std::u16string_view p = t.substr(debut, fin - debut);
        // An empty part means two periods in a row, or one at either end: the run is then no file
        // name.
        if (p.empty() || !std::all_of(p.begin(), p.end(), caractereNom))
            return false;
        if (partie > 0) {
            const bool chiffres =
                std::all_of(p.begin(), p.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
            if (EstExtension(p))
                extension = true;
            else if (!(chiffres && extension))
                return false;
        }
        ++partie;
        // The end of the text was reached, not a period: this was the last part.
        if (fin == t.size())
            break;
        debut = fin + 1;
    }
    // False for a name without a period, which never had an extension to check.
    return extension;
}

// A run of non-blank characters that is code, not words.
bool EstCode(std::u16string_view t, bool tex) {
    if (t.size() < 2)
        return false;
    // Formulas and commands are left to the TeX pass of TrouvePlagesProtegees, which finds their
    // exact ends; a run cut at blanks would split "$a + b$".
    if (tex && (t[0] == u'$' || t.find(u'\\') != std::u16string_view::npos))
        return false; // TeX's own runs
    return EstOption(t) || EstIdentifiant(t) || EstNomFichier(t);
}

// The curly closing apostrophe is left out: in running text it mostly marks an elision.
bool EstGuillemetOuvrantCode(char16_t c) {
    return c == u'"' || c == u'\u201C' || c == u'\u00AB' || c == u'\u2018' || c == u'\'';
}

// Straight quotes have no direction, so they close with the same sign.
char16_t GuillemetFermant(char16_t c) {
    switch (c) {
    case u'\u201C':
        return u'\u201D';
    case u'\u00AB':
        return u'\u00BB';
    case u'\u2018':
        return u'\u2019';
    default:
        return c;
    }
}

// A stretch of the text in UTF-16 units, from debut up to but not including fin.
struct Plage {
    std::int32_t debut, fin;
};

// Sorts the runs and merges those that overlap.
void Fusionne(std::vector<Plage>& plages) {
    // Sorting by start alone is enough: two runs with the same start overlap, and the merge keeps
    // the larger end.
    std::sort(plages.begin(), plages.end(), [](const Plage& a, const Plage& b) { return a.debut < b.debut; });
    std::size_t gardees = 0; // merged in place
    for (std::size_t k = 0; k < plages.size(); ++k) {
        // Copied before the write below. As gardees never passes k, writing does not reach an
        // element still to be read.
        const Plage p = plages[k];
        // Runs that merely touch stay apart: {2,5} and {5,8} remain two, while {2,9} and {4,6}
        // become {2,9}.
        if (gardees > 0 && p.debut < plages[gardees - 1].fin) {
            plages[gardees - 1].fin = std::max(plages[gardees - 1].fin, p.fin);
            continue;
        }
        plages[gardees++] = p;
    }
    plages.resize(gardees);
}

// Text between backticks, and quoted text that holds code ("« make -j4 »"): one run each, without
// the signs around it and the blanks inside them. The first `code` runs of `plages` are those already
// found to be code; `ouvertures` holds, in order, the backticks and the signs where a quotation may
// open.
void TrouveCitationsCode(std::u16string_view t, std::size_t code, const std::vector<std::int32_t>& ouvertures,
                         std::vector<Plage>& plages) {
    // Most characters allowed between the two signs. The limit keeps a quote that is never closed
    // from being searched for through the whole text.
    constexpr std::int32_t kLongueurMax = 120;
    const auto n = static_cast<std::int32_t>(t.size());
    const auto car = [&](std::int32_t i) { return t[static_cast<std::size_t>(i)]; };
    // Narrows the run to its content before adding it; blanks alone add nothing. For "« make -j4
    // »", the content from 1 to 11 becomes 2 to 10, so the signs stay outside and become tokens of
    // their own.
    const auto ajoute = [&](std::int32_t a, std::int32_t b) {
        while (a < b && EstBlanc(car(a)))
            ++a;
        while (b > a && EstBlanc(car(b - 1)))
            --b;
        if (b > a)
            plages.push_back({a, b});
    };
    // Signs before this position lie inside a quotation already taken, or close it, and are not
    // tried as openings.
    std::int32_t suite = 0; // after the last quotation taken
    for (const std::int32_t i : ouvertures) {
        if (i < suite)
            continue;
        const char16_t c = car(i);
        const bool accent = c == u'`';
        const char16_t fermant = accent ? u'`' : GuillemetFermant(c);
        std::int32_t f = i + 1;
        // Stops at the closing sign, a line break, the end of the text or the length limit,
        // whichever comes first. The test that follows tells which it was.
        while (f < n && f - i <= kLongueurMax && car(f) != fermant && !EstSautDeLigne(car(f)))
            ++f;
        // Nothing is taken for an unclosed or an empty quotation, and suite stays put, so a later
        // sign can still open one.
        if (f >= n || car(f) != fermant || f == i + 1)
            continue;
        // Backticks are enough by themselves. Other quotes must enclose a run already known as
        // code; otherwise the words of ordinary quoted speech would be shielded too. Only the
        // first runs are examined, so one quotation never justifies another.
        if (accent)
            ajoute(i + 1, f);
        else if (std::any_of(plages.begin(), plages.begin() + static_cast<std::ptrdiff_t>(code),
                             [&](const Plage& p) { return p.debut > i && p.fin <= f; }))
            ajoute(i + 1, f);
        else
            continue;
        suite = f + 1;
    }
}

// Protected runs (URLs, e-mail addresses, paths, TeX), in order.
void TrouvePlagesProtegees(std::u16string_view t, bool tex, std::vector<Plage>& plages,
                            std::vector<std::int32_t>& ouvertures) {
    const auto n = static_cast<std::int32_t>(t.size());
    ouvertures.clear(); // the backticks, and the signs where a quotation may open
    // Backticks make the quotation search worthwhile even when no run of code was found; the other
    // signs do not.
    bool accentGrave = false;
    std::int32_t i = 0;
    while (i < n) {
        if (EstBlanc(t[static_cast<std::size_t>(i)])) {
            ++i;
            continue;
        }
        // From here to the next blank is one run. The loop notes as it goes whether the run
        // deserves the costlier tests and where quotations may open, so most words are read once
        // and dropped.
        std::int32_t fin = i;
        bool candidat = false, minuscule = false;
        while (fin < n) {
            if (EstMinusculeAscii(t[static_cast<std::size_t>(fin)])) {
                // Most characters: nothing to look at but the end of the small letters.
                do
                    ++fin;
                while (fin < n && EstMinusculeAscii(t[static_cast<std::size_t>(fin)]));
                minuscule = true;
                continue;
            }
            const char16_t c = t[static_cast<std::size_t>(fin)];
            // A quotation opens at the start of a run or after an opening sign; a backtick anywhere.
            const auto ouvreCitation = [&] {
                // Keeps the apostrophe of "l'eau" from opening a quotation: it follows a letter.
                return fin == i || EstSigneOuvrant(t[static_cast<std::size_t>(fin - 1)]);
            };
            // Handled apart because the class table has just 128 entries.
            if (c >= 0x80) {
                if (EstBlanc(c))
                    break;
                if (EstGuillemetOuvrantCode(c) && ouvreCitation())
                    ouvertures.push_back(fin);
                minuscule = false;
                ++fin;
                continue;
            }
            const std::uint8_t classes = kClassesAscii[c];
            if (classes & (kAsciiBlanc | kAsciiCandidat | kAsciiMajuscule | kAsciiCitation)) {
                if (classes & kAsciiBlanc)
                    break;
                // Either sign of interest is enough: a character from the candidate class, or an
                // ASCII capital straight after an ASCII small letter.
                candidat = candidat || (classes & kAsciiCandidat) ||
                           (minuscule && (classes & kAsciiMajuscule)); // camelCase
                if ((classes & kAsciiCitation) && (c == u'`' || ouvreCitation())) {
                    ouvertures.push_back(fin);
                    accentGrave = accentGrave || c == u'`';
                }
            }
            // Remembers the previous character for the camelCase test, so it must come after that
            // test.
            minuscule = (classes & kAsciiMinuscule) != 0;
            ++fin;
        }
        if (candidat) {
            // Strips what surrounds the run in a sentence before testing it:
            // "(dossier/fichier.txt)." is tested as "dossier/fichier.txt". The signs removed are
            // left for the token walk.
            std::int32_t a = i, b = fin;
            while (a < b && (EstSigneOuvrant(t[static_cast<std::size_t>(a)]) ||
                             t[static_cast<std::size_t>(a)] == u'<'))
                ++a;
            // Looked for after the opening signs have been skipped: a parenthesis still inside
            // belongs to the run, and its closing one is then kept. "main()," loses its comma but
            // not its parentheses.
            bool parenthese = false;
            for (std::int32_t k = a; k < b; ++k)
                parenthese = parenthese || t[static_cast<std::size_t>(k)] == u'(';
            while (b > a) {
                const char16_t c = t[static_cast<std::size_t>(b - 1)];
                const bool fermant = EstSigneFermant(c) && !(c == u')' && parenthese);
                if (fermant || c == u'.' || c == u',' || c == u';' || c == u':' || c == u'!' || c == u'?' ||
                    c == u'\u2026' || c == u'>')
                    --b;
                else
                    break;
            }
            // May be empty, when the run held nothing but signs, as "..." does; hence the test of
            // b > a before the others.
            const std::u16string_view coeur =
                t.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a));
            if (b > a && (EstUrl(coeur) || EstCourriel(coeur) || EstChemin(coeur) || EstCode(coeur, tex)))
                plages.push_back({a, b});
        }
        i = fin;
    }
    // The runs are found in order, apart: only quotations may add to them.
    if (!ouvertures.empty() && (!plages.empty() || accentGrave)) {
        // The size is passed as it stands before the call: it marks off the runs of code from the
        // quotations about to be appended behind them.
        TrouveCitationsCode(t, plages.size(), ouvertures, plages);
        // A quotation starts before the code it encloses but is added after it; merging restores
        // the order and leaves the wider run.
        Fusionne(plages);
    }
    if (!tex)
        return;
    // TeX: commands and inline formulas.
    std::vector<Plage> tex_;
    // The text is read again from its start, since formulas may contain blanks and so cross the
    // runs used above.
    for (std::int32_t k = 0; k < n; ++k) {
        const char16_t c = t[static_cast<std::size_t>(k)];
        if (c == u'\\' && k + 1 < n) {
            std::int32_t f = k + 1;
            while (f < n && t[static_cast<std::size_t>(f)] < 0x80 &&
                   EstDebutMot(t[static_cast<std::size_t>(f)]))
                ++f;
            // No letter follows the backslash, so the command is that one sign. "\$" is consumed
            // here, and its dollar does not open a formula.
            if (f == k + 1)
                f = k + 2; // \% \& …
            tex_.push_back({k, f});
            // One less than the end, because the loop adds one.
            k = f - 1;
        } else if (c == u'$') {
            // A formula has to close on the same line. Otherwise the dollar is passed over, and
            // what follows it is read normally.
            std::int32_t f = k + 1;
            while (f < n && t[static_cast<std::size_t>(f)] != u'$' &&
                   !EstSautDeLigne(t[static_cast<std::size_t>(f)]))
                ++f;
            if (f < n && t[static_cast<std::size_t>(f)] == u'$') {
                tex_.push_back({k, f + 1});
                k = f;
            }
        }
    }
    if (tex_.empty())
        return;
    // Merge, dropping TeX runs inside other runs.
    plages.insert(plages.end(), tex_.begin(), tex_.end());
    // The TeX runs were appended at the end, so the order that JetoniseDans depends on has to be
    // made again.
    Fusionne(plages);
}

// Marks that alter the character before them: variation selectors, the enclosing keycap and
// diacritics. The token walk attaches them to the sign they follow.
bool EstModificateur(char16_t c) {
    return c == u'\uFE0F' || c == u'\uFE0E' || c == u'\u20E3' || EstDiacritique(c);
}

} // namespace

bool EstBlancDeLigne(char16_t c) {
    return EstBlanc(c) && !EstSautDeLigne(c);
}

// The straight double quote is listed both here and among the closing signs, as it serves for
// both; the straight apostrophe counts as closing alone.
bool EstSigneOuvrant(char16_t c) {
    switch (c) {
    case u'\u00AB':
    case u'\u201C':
    case u'\u201E':
    case u'\u2018':
    case u'\u2039':
    case u'(':
    case u'[':
    case u'{':
    case u'"':
        return true;
    default:
        return false;
    }
}

bool EstSigneFermant(char16_t c) {
    switch (c) {
    case u'\u00BB':
    case u'\u201D':
    case u'\u2019':
    case u'\u203A':
    case u')':
    case u']':
    case u'}':
    case u'"':
    case u'\'':
        return true;
    default:
        return false;
    }
}

// The range runs from U+2010 to U+2015 and so includes the non-breaking hyphen U+2011, which may
// also join the parts of a word.
bool EstTiret(char16_t c) {
    return c == u'-' || (c >= u'\u2010' && c <= u'\u2015');
}

bool EstPonctuation(char16_t c) {
    switch (c) {
    case u'.':
    case u',':
    case u';':
    case u':':
    case u'!':
    case u'?':
    case u'\u2026':
    case u'\'':
    case u'\u2019':
    case u'\u00BF':
    case u'\u00A1':
    case u'/':
    case u'\\':
    case u'\u203C':
    case u'\u2047':
    case u'\u2048':
    case u'\u2049':
    case u'\u00B7':
        return true;
    default:
        // The opening, closing and dash signs need not be repeated above: adding one to those
        // functions makes it punctuation as well.
        return EstSigneOuvrant(c) || EstSigneFermant(c) || EstTiret(c);
    }
}

// Expects the word with its apostrophe: "l'" and "Jusqu'" are elided forms, "l" is not.
// JetoniseDans uses the answer to cut "l'eau" after the apostrophe and to leave "aujourd'hui"
// whole.
bool EstFormeElidee(std::u16string_view mot) {
    if (mot.size() < 2 || !EstApostrophe(mot.back()))
        return false;
    const std::u16string_view base = mot.substr(0, mot.size() - 1);
    static constexpr std::array<std::u16string_view, 14> kFormes = {
        u"l", u"d",  u"j",      u"m",      u"n",      u"s",     u"t",
        u"c", u"qu", u"lorsqu", u"puisqu", u"quoiqu", u"jusqu", u"ç"};
    // The longest forms, such as "lorsqu", have six letters. The test also keeps the copy within
    // the eight places of the buffer, so a longer form would need both changed.
    if (base.size() > 6)
        return false;
    char16_t minuscules[8];
    for (std::size_t i = 0; i < base.size(); ++i)
        minuscules[i] = base[i] == u'Ç' ? u'ç' : MinusculeASCII(base[i]);
    const std::u16string_view forme(minuscules, base.size());
    for (std::u16string_view f : kFormes)
        if (forme == f)
            return true;
    return false;
}

namespace {

// Capitals and small letters of a word, counted while its letters are read.
struct Casse {
    bool majuscule = false;
    bool minuscule = false;
    // Counts letters that have a case; those of scripts without one leave all three fields alone,
    // so such words are never seen as capitals.
    int lettres = 0;

    void Ajoute(UCharCategory categorie) {
        if (categorie == U_UPPERCASE_LETTER) {
            majuscule = true;
            ++lettres;
        } else if (categorie == U_LOWERCASE_LETTER) {
            minuscule = true;
            ++lettres;
        }
    }
};

// The room of a thread's tokenising, reused from one sentence to the next.
struct TamponsJetons {
    // Emptied, not freed, at each call, so their memory serves again.
    std::vector<Jeton> jetons;
    std::vector<Plage> protegees;
    std::vector<std::int32_t> ouvertures;
};

// Fills tampons.jetons with the tokens of the text in order. Blanks give no token. Each turn of
// the loop either skips one blank or emits one token and moves to its end.
void JetoniseDans(std::u16string_view t, TamponsJetons& tampons, const OptionsJetons& options) {
    const auto n = static_cast<std::int32_t>(t.size());
    std::vector<Jeton>& jetons = tampons.jetons;
    std::vector<Plage>& protegees = tampons.protegees;
    jetons.clear();
    protegees.clear();
    TrouvePlagesProtegees(t, options.documentTeX, protegees, tampons.ouvertures);
    // Index of the next protected run. It only goes forward, since both the walk and the runs
    // advance through the text.
    std::size_t prochaine = 0;

    const auto car = [&](std::int32_t i) { return t[static_cast<std::size_t>(i)]; };
    std::int32_t i = 0;
    while (i < n) {
        const char16_t c = car(i);
        if (c < 0x80 ? EstBlancAscii(c) : EstBlanc(c)) {
            ++i;
            continue;
        }
        while (prochaine < protegees.size() && protegees[prochaine].fin <= i)
            ++prochaine;
        if (prochaine < protegees.size() && protegees[prochaine].debut == i) {
            jetons.push_back({i, protegees[prochaine].fin, kJetonProtege, 0});
            i = protegees[prochaine].fin;
            continue;
        }
        // No word or number may run past this point, or it would swallow the start of a protected
        // run.
        const std::int32_t limite = prochaine < protegees.size() ? protegees[prochaine].debut : n;

        if (c < 0x80 ? EstAsciiAlnum(c) : EstDebutMot(c) || EstChiffre(c)) {
            Jeton jeton{i, i, EstChiffre(c) ? kJetonNombre : kJetonMot, 0};
            std::int32_t j = i;
            bool point = false; // a period inside the token ("e.g", "1.5km")
            // A number is read first, even when it turns out to start a word.
            if (jeton.type == kJetonNombre) {
                std::int32_t groupe = 0;
                while (j < limite && EstChiffre(car(j)))
                    ++j, ++groupe;
                for (;;) {
                    // The sign belongs to the number if a digit follows: "3,5" is one token, while
                    // in "3, 5" the comma stands alone.
                    if (j + 1 < limite && (car(j) == u'.' || car(j) == u',') && EstChiffre(car(j + 1))) {
                        point = point || car(j) == u'.';
                        j += 1;
                        groupe = 0;
                        while (j < limite && EstChiffre(car(j)))
                            ++j, ++groupe;
                        continue;
                    }
                    const char16_t e = j < limite ? car(j) : u'\0';
                    // Joins a group of exactly three digits after a space, if the group before it
                    // has three at most. "1 234,5" is one token of 7 units; "1999 200" stays two
                    // because of its four digits, and so does "12 3456" because a fourth digit
                    // follows.
                    if (groupe <= 3 && j + 3 < limite &&
                        (e == u' ' || e == kEspaceInsecable || e == kEspaceFine ||
                         e == kEspaceFineOrdinaire) &&
                        EstChiffre(car(j + 1)) && EstChiffre(car(j + 2)) && EstChiffre(car(j + 3)) &&
                        (j + 4 >= limite || !EstChiffre(car(j + 4)))) {
                        j += 4;
                        groupe = 3;
                        continue;
                    }
                    break;
                }
                // Letters stuck to the digits turn the number into a word: "1er" or "1.5km" is
                // read on as one token, flagged as holding digits.
                if (j < limite && EstLettre(car(j)) && !EstChiffre(car(j))) {
                    jeton.type = kJetonMot;
                    jeton.drapeaux |= kJetonChiffres;
                }
            }
            if (jeton.type == kJetonMot) {
                // One pass over the letters: the end of the word, its digits and its capitals (the
                // digits of a number that starts it and the signs inside it count for nothing).
                Casse casse;
                // Start of the part being read, after a joining sign or a leading number; the rule
                // for abbreviations needs its length.
                std::int32_t debutSegment = j;
                for (;;) {
                    while (j < limite) {
                        const char16_t x = car(j);
                        if (EstMinusculeAscii(x)) { // most letters: the run of small ones at once
                            const std::int32_t debutMinuscules = j;
                            do
                                ++j;
                            while (j < limite && EstMinusculeAscii(car(j)));
                            casse.minuscule = true;
                            casse.lettres += j - debutMinuscules;
                            continue;
                        }
                        if (x < 0x80) { // most other letters: no need to ask ICU
                            if (x >= u'A' && x <= u'Z') {
                                casse.majuscule = true;
                                ++casse.lettres;
                            } else if (x >= u'0' && x <= u'9') {
                                jeton.drapeaux |= kJetonChiffres;
                            } else {
                                break;
                            }
                        } else {
                            // The shared table answers for letter and digit in one read; ICU is
                            // asked just for the case of the letters.
                            const std::uint16_t classes = gInfoUniCaractere[x].classes;
                            if (!(classes & kClasseLettre))
                                break;
                            if (classes & kClasseChiffre)
                                jeton.drapeaux |= kJetonChiffres;
                            else
                                casse.Ajoute(static_cast<UCharCategory>(u_charType(x)));
                        }
                        ++j;
                    }
                    // A joining sign needs a letter after it: "porte-clefs" is one token, but the
                    // last hyphen of "porte-" is left out.
                    if (j + 1 < limite && (EstApostrophe(car(j)) || car(j) == u'-' || car(j) == u'\u2011') &&
                        EstDebutMot(car(j + 1))) {
                        // Compared from the start of the token, not of the part: "l'eau" is cut
                        // into "l'" and "eau", while "prud'homme" matches no form and goes on as
                        // one word.
                        if (EstApostrophe(car(j)) &&
                            EstFormeElidee(
                                t.substr(static_cast<std::size_t>(i), static_cast<std::size_t>(j + 1 - i)))) {
                            ++j;
                            jeton.drapeaux |= kJetonElision;
                            break;
                        }
                        ++j;
                        debutSegment = j;
                        continue;
                    }
                    // Joins single letters separated by periods. In "e.g." the first period is
                    // followed by one letter and then no other, so the token is "e.g" and the last
                    // period comes out apart. "A.Dupont" is not joined, as two letters follow its
                    // period.
                    if (j + 1 < limite && car(j) == u'.' && j - debutSegment == 1 &&
                        EstDebutMot(car(j + 1)) &&
                        (j + 2 >= limite || !EstDebutMot(car(j + 2)) || car(j + 2) == u'.')) {
                        ++j;
                        point = true;
                        debutSegment = j;
                        continue;
                    }
                    break;
                }
                if (c < 0x80 ? c >= u'A' && c <= u'Z' : u_isupper(c))
                    jeton.drapeaux |= kJetonMajuscule;
                // Two letters at least: "A4" is not marked as all in capitals, though its digit
                // makes it an acronym below. "IMPORTANT" is marked here but, with nine letters, is
                // no acronym.
                if (casse.majuscule && !casse.minuscule && casse.lettres >= 2)
                    jeton.drapeaux |= kJetonMajuscules;
                // "UTF", "POSIX", "MP3", "e.g": an acronym or an abbreviation, not a word to check.
                if ((casse.majuscule && !casse.minuscule &&
                     ((casse.lettres >= 2 && casse.lettres <= kLettresSigleMax) ||
                      (jeton.drapeaux & kJetonChiffres))) ||
                    point)
                    jeton.drapeaux |= kJetonSigle;
            }
            jeton.fin = j;
            jetons.push_back(jeton);
            i = j;
            continue;
        }

        // What is left is punctuation or a symbol, one character per token except in the cases
        // below.
        std::int32_t j = i + 1;
        eTypeJeton type = EstPonctuation(c) ? kJetonPonctuation : kJetonSymbole;
        if (c == u'.') {
            // Periods in a row make one token: "..." is three units long.
            while (j < limite && car(j) == u'.')
                ++j;
        } else if (EstSurrogatHaut(c) && j < n && EstSurrogatBas(car(j))) {
            // Both halves of a pair go into one symbol. An unpaired half falls to the last branch
            // and becomes a symbol of one unit.
            ++j;
            type = kJetonSymbole;
            // Modifiers, and characters joined with ZWJ.
            for (;;) {
                // Extends the symbol for as long as something attaches to it, so an emoji made of
                // several characters stays one token. Regional indicators are not attached: a flag
                // made of two gives two tokens.
                if (j < limite && EstModificateur(car(j))) {
                    ++j;
                } else if (j + 1 < limite && car(j) == char16_t(0xD83C) && car(j + 1) >= char16_t(0xDFFB) &&
                           car(j + 1) <= char16_t(0xDFFF)) {
                    j += 2; // skin tones
                } else if (j + 1 < limite && car(j) == u'\u200D') {
                    // Takes the joiner with the character after it: three units for a pair, two
                    // otherwise. A pair, a joiner and another pair thus make 2 + 3 = 5 units.
                    j += EstSurrogatHaut(car(j + 1)) && j + 2 < limite ? 3 : 2;
                } else {
                    break;
                }
            }
        } else {
            // Attaches marks to a sign of a single unit: U+00A9 followed by U+FE0F is one token of
            // two units.
            while (j < limite && EstModificateur(car(j)))
                ++j;
        }
        jetons.push_back({i, j, type, 0});
        i = j;
    }
}

} // namespace

// Adds to the end of the list without emptying it, so a caller that reuses a list must clear it
// first. Positions count from the start of this text, whatever the list already holds, and are
// kept in 32 bits, which bounds its length.
void Jetonise(std::u16string_view t, std::vector<Jeton>& jetons, const OptionsJetons& options) {
    // The tokens are made in this thread's room, then copied at once: the sentence's own list is
    // allocated once, at its size.
    thread_local TamponsJetons tampons;
    JetoniseDans(t, tampons, options);
    jetons.insert(jetons.end(), tampons.jetons.begin(), tampons.jetons.end());
}

} // namespace lexivor
