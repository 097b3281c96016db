#pragma once

// What the measurements share: running a program (argument vector, no shell) and reading the text
// of a roff manual page, as Debian installs them (gzip-compressed, /usr/share/man/<langue>/manN).

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

// How a program is run beyond its arguments.
struct OptionsLancement {
    const std::vector<std::string>* environnement = nullptr; // "NOM=valeur" each; null: this process's
    std::string journal;     // its standard error goes to that file; empty: to /dev/null
    rusage* usage = nullptr; // receives what it used (processor, peak memory) once it ended
};

// Runs a program (searched in PATH); its output goes to /dev/null or, with `capture`, into it.
// Returns the exit status, -1 when it could not run or did not exit.
inline int Lance(const std::vector<std::string>& arguments, std::string* capture = nullptr,
                 const OptionsLancement& options = {}) {
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    if (options.environnement) {
        for (const std::string& v : *options.environnement)
            envp.push_back(const_cast<char*>(v.c_str()));
        envp.push_back(nullptr);
    }
    int tube[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (capture) {
        if (::pipe(tube) != 0)
            return -1;
        posix_spawn_file_actions_adddup2(&actions, tube[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, tube[0]);
        posix_spawn_file_actions_addclose(&actions, tube[1]);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    if (options.journal.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    else
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, options.journal.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int erreur = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(),
                                    options.environnement ? envp.data() : environ);
    posix_spawn_file_actions_destroy(&actions);
    if (capture) {
        ::close(tube[1]);
        if (erreur == 0) {
            char tampon[65536];
            ssize_t n;
            while ((n = ::read(tube[0], tampon, sizeof tampon)) > 0)
                capture->append(tampon, static_cast<std::size_t>(n));
        }
        ::close(tube[0]);
    }
    if (erreur != 0)
        return -1;
    int statut = 0;
    rusage usage{};
    if (::wait4(pid, &statut, 0, options.usage ? options.usage : &usage) != pid)
        return -1;
    return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
}

namespace detail {

// A roff line without its escapes: fonts and sizes dropped, named characters written out, the
// unpaddable space "\ " and "\~" as a no-break space.
// Bold type marks what is typed as it stands (commands, options): it becomes text between backticks,
// as a writer marks code in plain text.
inline std::string SansEchappements(const std::string& ligne) {
    static const std::pair<const char*, const char*> kNommes[] = {
        {"em", "\u2014"}, {"en", "\u2013"}, {"Fo", "\u00AB"}, {"Fc", "\u00BB"}, {"aq", "'"},
        {"cq", "\u2019"}, {"oq", "\u2018"}, {"lq", "\u201C"}, {"rq", "\u201D"}, {"dq", "\""},
        {"hy", "-"},      {"mi", "-"},      {"bu", "\u2022"}, {"co", "\u00A9"}, {"rg", "\u00AE"},
        {"de", "\u00B0"}, {"ti", "~"},      {"ha", "^"},      {"rs", "\\"},     {"tm", "\u2122"}};
    // Accented letters: \('e, \(`a, \(^o, \(:i, \(,c.
    static const std::pair<const char*, const char*> kAccents[] = {
        {"'e", "é"}, {"`e", "è"}, {"^e", "ê"}, {":e", "ë"}, {"`a", "à"}, {"^a", "â"}, {"^i", "î"},
        {":i", "ï"}, {"^o", "ô"}, {"`u", "ù"}, {"^u", "û"}, {":u", "ü"}, {",c", "ç"}, {"'E", "É"},
        {"`E", "È"}, {"^E", "Ê"}, {"`A", "À"}, {",C", "Ç"}, {"oe", "œ"}, {"OE", "Œ"}, {"ae", "æ"},
        {"Aq", "'"}, {"R", "®"}};
    const auto nomme = [&](const std::string& nom) -> std::string {
        for (const auto& [n, texte] : kNommes)
            if (nom == n)
                return texte;
        for (const auto& [n, texte] : kAccents)
            if (nom == n)
                return texte;
        return "";
    };
    std::string propre;
    bool gras = false;
    const auto police = [&](char p) {
        if ((p == 'B') != gras)
            propre += '`';
        gras = p == 'B';
    };
    for (std::size_t i = 0; i < ligne.size(); ++i) {
        if (ligne[i] != '\\') {
            propre += ligne[i];
            continue;
        }
        if (++i >= ligne.size())
            break;
        const char c = ligne[i];
        switch (c) {
        case '-':
            propre += '-';
            break;
        case 'e':
        case '\\':
            propre += '\\';
            break;
        case ' ':
        case '~':
            propre += "\u00A0";
            break;
        case '(':
            if (i + 2 < ligne.size())
                propre += nomme(ligne.substr(i + 1, 2));
            i += 2;
            break;
        case '[': {
            const std::size_t fin = ligne.find(']', i);
            if (fin == std::string::npos)
                return propre;
            propre += nomme(ligne.substr(i + 1, fin - i - 1));
            i = fin;
            break;
        }
        case '*':
            // Strings: \*(Aq, \*(lq, \*[x].
            if (i + 3 < ligne.size() && ligne[i + 1] == '(') {
                propre += nomme(ligne.substr(i + 2, 2));
                i += 3;
            } else if (i + 1 < ligne.size() && ligne[i + 1] == '[') {
                const std::size_t fin = std::min(ligne.find(']', i), ligne.size() - 1);
                propre += nomme(ligne.substr(i + 2, fin - i - 2));
                i = fin;
            } else {
                ++i;
            }
            break;
        case 'f':
            if (i + 1 < ligne.size() && std::isalpha(static_cast<unsigned char>(ligne[i + 1]))) {
                police(ligne[++i]);
                break;
            }
            [[fallthrough]];
        case 'F':
        case 'n':
        case 'g':
            // \fB, \f(CW, \f[CR], \*(Tm, \*[x], \n(xx
            if (i + 1 < ligne.size() && ligne[i + 1] == '(')
                i += 3;
            else if (i + 1 < ligne.size() && ligne[i + 1] == '[')
                i = std::min(ligne.find(']', i), ligne.size() - 1);
            else
                ++i;
            break;
        case 's':
            while (i + 1 < ligne.size() &&
                   (ligne[i + 1] == '+' || ligne[i + 1] == '-' || std::isdigit(static_cast<unsigned char>(ligne[i + 1]))))
                ++i;
            break;
        case '"':
            i = ligne.size(); // a comment
            break;
        default:
            break; // \& \, \/ \| \^ \% \c \0: nothing to print
        }
    }
    if (gras)
        propre += '`';
    return propre;
}

// The arguments of a macro line, quotes taken off.
inline std::vector<std::string> Arguments(const std::string& reste) {
    std::vector<std::string> arguments;
    std::size_t i = 0;
    while (i < reste.size()) {
        while (i < reste.size() && reste[i] == ' ')
            ++i;
        if (i >= reste.size())
            break;
        std::string a;
        if (reste[i] == '"') {
            ++i;
            while (i < reste.size() && reste[i] != '"')
                a += reste[i++];
            ++i;
        } else {
            while (i < reste.size() && reste[i] != ' ')
                a += reste[i++];
        }
        arguments.push_back(a);
    }
    return arguments;
}

} // namespace detail

// The bytes as UTF-8: older pages are written in ISO-8859-1.
inline std::string EnUTF8(const std::string& octets) {
    std::size_t i = 0;
    while (i < octets.size()) {
        const auto c = static_cast<unsigned char>(octets[i]);
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > octets.size())
            break;
        bool suite = true;
        for (std::size_t k = 1; k < n; ++k)
            suite = suite && (static_cast<unsigned char>(octets[i + k]) >> 6) == 0x2;
        if (!suite)
            break;
        i += n;
    }
    if (i == octets.size())
        return octets;
    std::string sortie;
    for (unsigned char c : octets) {
        if (c < 0x80) {
            sortie += static_cast<char>(c);
        } else {
            sortie += static_cast<char>(0xC0 | (c >> 6));
            sortie += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return sortie;
}

// The text of a roff manual page, one paragraph a line, paragraphs apart. With `proseSeulement`,
// only the running text: no synopsis, options, examples, files, references, authors or
// translators, no tables, no tags of indented paragraphs (.TP, whose text becomes a list item);
// displays (.nf/.EX) stay in their sentence as code between backticks.
inline std::string TexteDePageManuel(const std::string& source, bool proseSeulement) {
    static const char* kSectionsSautees[] = {
        "NOM",        "NAME",          "SYNOPSIS",         "OPTIONS",   "EXEMPLE",   "EXEMPLES",
        "EXAMPLE",    "EXAMPLES",      "FICHIERS",         "FILES",     "VOIR AUSSI", "SEE ALSO",
        "TRADUCTION", "AUTEUR",        "AUTEURS",          "AUTHOR",    "AUTHORS",   "COLOPHON",
        "COPYRIGHT",  "SIGNALER DES BOGUES", "BOGUES",      "BUGS",      "HISTORIQUE", "ENVIRONNEMENT",
        "VERSIONS",   "CONFORMITÉ",    "STANDARDS",        "ATTRIBUTS", "VALEUR RENVOYÉE", "ERREURS"};
    std::istringstream flux(EnUTF8(source));
    std::string ligne, sortie, paragraphe;
    bool saute = false, affichage = false, etiquette = false, puce = false, tableau = false;
    const auto ferme = [&] {
        if (!paragraphe.empty())
            sortie += paragraphe + "\n\n";
        paragraphe.clear();
    };
    const auto ajoute = [&](const std::string& texte) {
        if (texte.empty() || (proseSeulement && saute))
            return;
        if (proseSeulement && affichage) {
            // A display stays in its sentence, as code.
            std::string code = texte;
            std::replace(code.begin(), code.end(), '`', '\'');
            code.erase(std::remove(code.begin(), code.end(), '\''), code.end());
            if (!code.empty())
                paragraphe += (paragraphe.empty() ? "`" : " `") + code + "`";
            return;
        }
        if (etiquette && proseSeulement) {
            // The tag of an indented paragraph is left out; its text is an item of a list.
            etiquette = false;
            puce = true;
            return;
        }
        etiquette = false;
        if (puce && paragraphe.empty())
            paragraphe = "\u2022 ";
        puce = false;
        // Roff fills its lines: the blanks of the source are not the author's spacing.
        if (!paragraphe.empty() && paragraphe.back() != ' ')
            paragraphe += ' ';
        for (char c : texte) {
            if (c != ' ' && c != '\t')
                paragraphe += c;
            else if (!paragraphe.empty() && paragraphe.back() != ' ')
                paragraphe += ' ';
        }
    };
    while (std::getline(flux, ligne)) {
        if (!ligne.empty() && ligne.back() == '\r')
            ligne.pop_back();
        if (tableau && proseSeulement && !(ligne.starts_with(".TE")))
            continue; // tables
        if (ligne.empty() || (ligne[0] != '.' && ligne[0] != '\'')) {
            if (ligne.empty())
                ferme();
            else
                ajoute(detail::SansEchappements(ligne));
            continue;
        }
        std::size_t fin = 1;
        while (fin < ligne.size() && ligne[fin] == ' ')
            ++fin;
        const std::size_t debutNom = fin;
        while (fin < ligne.size() && ligne[fin] != ' ')
            ++fin;
        const std::string macro = ligne.substr(debutNom, fin - debutNom);
        const std::string reste = fin < ligne.size() ? ligne.substr(fin + 1) : std::string();
        if (macro == "SH" || macro == "SS") {
            ferme();
            std::string titre;
            for (const std::string& a : detail::Arguments(detail::SansEchappements(reste)))
                titre += (titre.empty() ? "" : " ") + a;
            if (macro == "SH")
                saute = std::any_of(std::begin(kSectionsSautees), std::end(kSectionsSautees),
                                    [&](const char* s) { return titre == s; });
            if (!proseSeulement)
                sortie += titre + "\n\n";
        } else if (macro == "TS") {
            ferme();
            tableau = true;
        } else if (macro == "TE") {
            tableau = false;
        } else if (macro == "nf" || macro == "EX") {
            affichage = true;
        } else if (macro == "fi" || macro == "EE") {
            affichage = false;
        } else if (macro == "TP") {
            ferme();
            etiquette = true;
        } else if (macro == "IP") {
            ferme();
            puce = true;
        } else if (macro == "PP" || macro == "P" || macro == "LP" || macro == "sp" ||
                   macro == "br") {
            ferme();
        } else if (macro == "B" || macro == "I" || macro == "SM" || macro == "SB") {
            std::string texte;
            for (const std::string& a : detail::Arguments(detail::SansEchappements(reste)))
                texte += (texte.empty() ? "" : " ") + a;
            ajoute(macro == "B" && !texte.empty() ? "`" + texte + "`" : texte);
        } else if (macro.size() == 2 && std::string("BIR").find(macro[0]) != std::string::npos &&
                   std::string("BIR").find(macro[1]) != std::string::npos) {
            // Alternating fonts: the arguments join without a space ("ls" "(1)," → "ls(1),").
            std::string texte;
            std::size_t k = 0;
            for (const std::string& a : detail::Arguments(detail::SansEchappements(reste)))
                texte += macro[k++ % 2] == 'B' && !a.empty() ? "`" + a + "`" : a;
            ajoute(texte);
        }
    }
    ferme();
    return sortie;
}

// The manual pages (.gz) under a folder, in a fixed order.
inline std::vector<std::filesystem::path> PagesDeManuel(const std::filesystem::path& dossier) {
    std::vector<std::filesystem::path> pages;
    std::error_code e;
    if (!std::filesystem::exists(dossier, e))
        return pages;
    for (const auto& entree : std::filesystem::recursive_directory_iterator(dossier, e))
        if (entree.is_regular_file() && entree.path().extension() == ".gz")
            pages.push_back(entree.path());
    std::sort(pages.begin(), pages.end());
    return pages;
}

} // namespace bench
