#pragma once

// Edited prose that Debian installs, read where the packages put it: the HTML books
// (debian-handbook, debian-faq-fr, maint-guide-fr) as the running text a reader copies from them, and
// the fortune cookies (fortunes) entry by entry. The false-alarm measure reads it.

#include "lexivor/OutilsTexte.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

// One source of prose: its name, its files in a fixed order, and how each file becomes text.
struct SourceProse {
    enum eForme { kHtml, kFortunes };
    std::string nom; // the package
    std::vector<std::filesystem::path> fichiers;
    eForme forme = kHtml;
};

namespace detail_prose {

// "&nbsp;", "&#8217;", "&#x2019;": the character; an unknown name stays as written.
inline std::size_t Entite(const std::string& h, std::size_t i, std::string& sortie) {
    const std::size_t fin = h.find(';', i);
    if (fin == std::string::npos || fin - i > 10) {
        sortie += '&';
        return i + 1;
    }
    const std::string nom = h.substr(i + 1, fin - i - 1);
    static const std::pair<const char*, std::uint32_t> kNoms[] = {
        {"nbsp", 0xA0},    {"amp", '&'},      {"lt", '<'},       {"gt", '>'},       {"quot", '"'},
        {"apos", '\''},    {"laquo", 0xAB},   {"raquo", 0xBB},   {"rsquo", 0x2019}, {"lsquo", 0x2018},
        {"ldquo", 0x201C}, {"rdquo", 0x201D}, {"ndash", 0x2013}, {"mdash", 0x2014}, {"hellip", 0x2026},
        {"copy", 0xA9},    {"eacute", 0xE9},  {"egrave", 0xE8},  {"agrave", 0xE0},  {"ccedil", 0xE7}};
    if (!nom.empty() && nom[0] == '#') {
        const bool hexa = nom.size() > 1 && (nom[1] == 'x' || nom[1] == 'X');
        try {
            lexivor::detail::AjouteUTF8(
                sortie, static_cast<char32_t>(std::stoul(nom.substr(hexa ? 2 : 1), nullptr, hexa ? 16 : 10)));
            return fin + 1;
        } catch (...) {
        }
    }
    for (const auto& [n, c] : kNoms)
        if (nom == n) {
            lexivor::detail::AjouteUTF8(sortie, c);
            return fin + 1;
        }
    sortie += '&';
    return i + 1;
}

inline std::string Minuscules(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace detail_prose

// The running text of an HTML page: each paragraph, heading, cell or list item on a line of its own
// (an item after "• ", as a browser shows it), blank lines between blocks; the page's head, scripts and
// preformatted blocks (commands, files) left out; the inline elements' text kept in its sentence,
// inline code between backticks.
inline std::string TexteDeHtml(const std::string& h) {
    using namespace detail_prose;
    std::string sortie;
    int ignore = 0;          // inside head, script, style or pre
    int code = 0;            // inside inline code
    std::vector<bool> spans; // the open spans: whether each is a command
    // The pages' navigation (banner, links to the previous and next pages, tables of contents) is no
    // prose: the element that holds it is left out whole, with the elements of its name inside it.
    std::string navigation;
    int profondeurNavigation = 0;
    const auto finDeLigne = [&](bool vide) {
        // A paragraph inside an item stays on the item's line.
        if (sortie.ends_with("\u2022 "))
            return;
        while (!sortie.empty() && sortie.back() == ' ')
            sortie.pop_back();
        if (sortie.empty())
            return;
        if (sortie.back() != '\n')
            sortie += '\n';
        if (vide && sortie.size() > 1 && sortie[sortie.size() - 2] != '\n')
            sortie += '\n';
    };
    for (std::size_t i = 0; i < h.size();) {
        const char c = h[i];
        if (c == '<') {
            if (h.compare(i, 4, "<!--") == 0) {
                const std::size_t f = h.find("-->", i);
                i = f == std::string::npos ? h.size() : f + 3;
                continue;
            }
            const std::size_t f = h.find('>', i);
            if (f == std::string::npos)
                break;
            const bool fermante = i + 1 < h.size() && h[i + 1] == '/';
            std::size_t a = i + (fermante ? 2 : 1);
            std::size_t b = a;
            while (b < f && std::isalnum(static_cast<unsigned char>(h[b])))
                ++b;
            const std::string nom = Minuscules(h.substr(a, b - a));
            const std::string balise = h.substr(i, f - i);
            i = f + 1;
            if (!navigation.empty()) {
                if (nom == navigation)
                    profondeurNavigation += fermante ? -1 : 1;
                if (profondeurNavigation == 0)
                    navigation.clear();
                continue;
            }
            if (!fermante && (balise.find("class=\"docnav") != std::string::npos ||
                              balise.find("class=\"navheader\"") != std::string::npos ||
                              balise.find("class=\"navfooter\"") != std::string::npos ||
                              balise.find("class=\"toc\"") != std::string::npos ||
                              balise.find("id=\"banner\"") != std::string::npos)) {
                navigation = nom;
                profondeurNavigation = 1;
                continue;
            }
            if (nom == "head" || nom == "script" || nom == "style" || nom == "pre") {
                ignore += fermante ? -1 : 1;
                ignore = std::max(ignore, 0);
                finDeLigne(true);
                continue;
            }
            if (ignore)
                continue;
            // Commands, file names and literals: code between backticks, as the manual pages' displays.
            bool commande = false; // a span of class "command", or the end of one
            if (nom == "span" && !fermante)
                spans.push_back(commande = balise.find("class=\"command\"") != std::string::npos);
            else if (nom == "span" && !spans.empty()) {
                commande = spans.back();
                spans.pop_back();
            }
            if (nom == "code" || nom == "tt" || nom == "kbd" || nom == "samp" || nom == "var" || commande) {
                if ((fermante ? --code : code++) == 0)
                    sortie += '`';
                code = std::max(code, 0);
                continue;
            }
            if (nom == "p" || nom == "div" || nom == "table" || nom == "ul" || nom == "ol" || nom == "dl" ||
                (nom.size() == 2 && nom[0] == 'h' && nom[1] >= '1' && nom[1] <= '6') || nom == "title" ||
                nom == "blockquote")
                finDeLigne(true);
            else if (nom == "br" || nom == "tr" || nom == "td" || nom == "th" || nom == "dt" || nom == "dd")
                finDeLigne(false);
            else if (nom == "li") {
                finDeLigne(false);
                if (!fermante)
                    sortie += "\u2022 ";
            }
            continue;
        }
        if (ignore || !navigation.empty()) {
            ++i;
            continue;
        }
        if (c == '&') {
            i = Entite(h, i, sortie);
            continue;
        }
        if (c == '\n' || c == '\r' || c == '\t' || c == ' ') {
            if (!sortie.empty() && sortie.back() != ' ' && sortie.back() != '\n')
                sortie += ' ';
            ++i;
            continue;
        }
        // Leading blanks of a line come from the markup's indentation.
        sortie += c;
        ++i;
    }
    finDeLigne(true);
    // A line of blanks or of no-break spaces alone is a blank line.
    std::string nette;
    std::istringstream lignes(sortie);
    std::string ligne;
    bool vide = true;
    while (std::getline(lignes, ligne)) {
        std::size_t d = 0;
        for (;;) {
            if (d < ligne.size() && ligne[d] == ' ')
                d += 1;
            else if (ligne.compare(d, 2, "\xC2\xA0") == 0)
                d += 2;
            else
                break;
        }
        ligne.erase(0, d);
        if (ligne.empty()) {
            if (!vide)
                nette += '\n';
            vide = true;
            continue;
        }
        nette += ligne + '\n';
        vide = false;
    }
    return nette;
}

// Fortune cookies: entries between lines of "%", each a paragraph with its own lines.
inline std::string TexteDeFortunes(const std::string& source) {
    std::string sortie;
    std::istringstream lignes(source);
    std::string ligne;
    while (std::getline(lignes, ligne)) {
        if (ligne == "%") {
            if (!sortie.empty() && sortie.back() == '\n' &&
                (sortie.size() < 2 || sortie[sortie.size() - 2] != '\n'))
                sortie += '\n';
            continue;
        }
        // Overstriking ("_\bx") is a printer's underline: the letter alone.
        std::string nette;
        for (std::size_t i = 0; i < ligne.size(); ++i) {
            if (ligne[i] == '\b') {
                if (!nette.empty())
                    nette.pop_back();
                continue;
            }
            nette += ligne[i];
        }
        sortie += nette + '\n';
    }
    return sortie;
}

// The prose the false-alarm measure reads, by language, where Debian 12 installs it.
inline std::vector<SourceProse> SourcesProse(bool anglais) {
    namespace fs = std::filesystem;
    const auto html = [](const std::string& nom, const fs::path& dossier) {
        SourceProse s{nom, {}, SourceProse::kHtml};
        std::error_code e;
        for (const auto& f : fs::directory_iterator(dossier, e))
            if (f.path().extension() == ".html")
                s.fichiers.push_back(f.path());
        std::sort(s.fichiers.begin(), s.fichiers.end());
        return s;
    };
    if (!anglais)
        return {html("debian-handbook", "/usr/share/doc/debian-handbook/html/fr-FR"),
                html("debian-faq-fr", "/usr/share/doc/debian/FAQ/fr"),
                html("maint-guide-fr", "/usr/share/doc/maint-guide-fr/html")};
    SourceProse fortunes{"fortunes", {}, SourceProse::kFortunes};
    std::error_code e;
    for (const auto& f : fs::directory_iterator("/usr/share/games/fortunes", e)) {
        const fs::path& p = f.path();
        // The data files: no extension (".dat" indexes them, ".u8" are links to them); the pictures
        // of ascii-art are no prose.
        if (p.has_extension() || p.filename() == "ascii-art" || !f.is_regular_file())
            continue;
        fortunes.fichiers.push_back(p);
    }
    std::sort(fortunes.fichiers.begin(), fortunes.fichiers.end());
    return {html("debian-handbook", "/usr/share/doc/debian-handbook/html/en-US"), fortunes};
}

inline std::string LisFichier(const std::filesystem::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

} // namespace bench
