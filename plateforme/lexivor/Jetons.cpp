#include "lexivor/Jetons.h"

#include "fondrel/InfoUniCaractere.h"

#include <unicode/uchar.h>

#include <array>

namespace lexivor {

namespace {

constexpr char16_t kEspaceInsecable = u'\u00A0';
constexpr char16_t kEspaceFine = u'\u202F';
constexpr char16_t kEspaceFineOrdinaire = u'\u2009';

bool EstSurrogat(char16_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}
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
    return EstLettre(c) && !EstChiffre(c) && !EstDiacritique(c);
}

char16_t Minuscule(char16_t c) {
    return c < 0x80 && c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

bool CommencePar(std::u16string_view texte, std::u16string_view prefixe) {
    if (texte.size() < prefixe.size())
        return false;
    for (std::size_t i = 0; i < prefixe.size(); ++i)
        if (Minuscule(texte[i]) != prefixe[i])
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

bool EstChemin(std::u16string_view t) {
    if (t.size() < 2)
        return false;
    const auto caractereChemin = [](char16_t c) {
        return EstLettre(c) || c == u'.' || c == u'_' || c == u'-' || c == u'~';
    };
    if (t[0] == u'/')
        return caractereChemin(t[1]);
    if (CommencePar(t, u"~/") || CommencePar(t, u"./") || CommencePar(t, u"../"))
        return t.size() > 2;
    if (t.size() > 3 && EstDebutMot(t[0]) && t[0] < 0x80 && t[1] == u':' && t[2] == u'\\')
        return true;
    // "dossier/fichier.txt": a slash and an extension.
    const std::size_t barre = t.find(u'/');
    if (barre == std::u16string_view::npos || barre == 0)
        return false;
    const std::size_t point = t.rfind(u'.');
    if (point == std::u16string_view::npos || point < barre || t.size() - point - 1 < 1 ||
        t.size() - point - 1 > 5)
        return false;
    bool lettre = false;
    for (std::size_t i = point + 1; i < t.size(); ++i) {
        if (!EstLettre(t[i]))
            return false;
        lettre = lettre || EstDebutMot(t[i]);
    }
    return lettre;
}

struct Plage {
    std::int32_t debut, fin;
};

// Protected runs (URLs, e-mail addresses, paths, TeX), in order.
void TrouvePlagesProtegees(std::u16string_view t, bool tex, std::vector<Plage>& plages) {
    const auto n = static_cast<std::int32_t>(t.size());
    std::int32_t i = 0;
    while (i < n) {
        if (EstBlanc(t[static_cast<std::size_t>(i)])) {
            ++i;
            continue;
        }
        std::int32_t fin = i;
        bool candidat = false;
        while (fin < n && !EstBlanc(t[static_cast<std::size_t>(fin)])) {
            const char16_t c = t[static_cast<std::size_t>(fin)];
            candidat = candidat || c == u'/' || c == u'@' || c == u'.' || c == u'\\' || c == u'$';
            ++fin;
        }
        if (candidat) {
            std::int32_t a = i, b = fin;
            while (a < b && (EstSigneOuvrant(t[static_cast<std::size_t>(a)]) ||
                             t[static_cast<std::size_t>(a)] == u'<'))
                ++a;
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
            const std::u16string_view coeur =
                t.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a));
            if (b > a && (EstUrl(coeur) || EstCourriel(coeur) || EstChemin(coeur)))
                plages.push_back({a, b});
        }
        i = fin;
    }
    if (!tex)
        return;
    // TeX: commands and inline formulas.
    std::vector<Plage> tex_;
    for (std::int32_t k = 0; k < n; ++k) {
        const char16_t c = t[static_cast<std::size_t>(k)];
        if (c == u'\\' && k + 1 < n) {
            std::int32_t f = k + 1;
            while (f < n && t[static_cast<std::size_t>(f)] < 0x80 &&
                   EstDebutMot(t[static_cast<std::size_t>(f)]))
                ++f;
            if (f == k + 1)
                f = k + 2; // \% \& …
            tex_.push_back({k, f});
            k = f - 1;
        } else if (c == u'$') {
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
    std::vector<Plage> toutes;
    std::size_t a = 0, b = 0;
    while (a < plages.size() || b < tex_.size()) {
        const bool prendA = b >= tex_.size() || (a < plages.size() && plages[a].debut <= tex_[b].debut);
        const Plage p = prendA ? plages[a++] : tex_[b++];
        if (!toutes.empty() && p.debut < toutes.back().fin) {
            toutes.back().fin = std::max(toutes.back().fin, p.fin);
            continue;
        }
        toutes.push_back(p);
    }
    plages = std::move(toutes);
}

bool EstModificateur(char16_t c) {
    return c == u'\uFE0F' || c == u'\uFE0E' || c == u'\u20E3' || EstDiacritique(c);
}

} // namespace

bool EstSautDeLigne(char16_t c) {
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == u'\u0085' || c == u'\u2028' ||
           c == u'\u2029';
}

bool EstBlancDeLigne(char16_t c) {
    return EstBlanc(c) && !EstSautDeLigne(c);
}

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
        return EstSigneOuvrant(c) || EstSigneFermant(c) || EstTiret(c);
    }
}

bool EstFormeElidee(std::u16string_view mot) {
    if (mot.size() < 2 || !EstApostrophe(mot.back()))
        return false;
    const std::u16string_view base = mot.substr(0, mot.size() - 1);
    static constexpr std::array<std::u16string_view, 14> kFormes = {
        u"l", u"d",  u"j",      u"m",      u"n",      u"s",     u"t",
        u"c", u"qu", u"lorsqu", u"puisqu", u"quoiqu", u"jusqu", u"ç"};
    if (base.size() > 6)
        return false;
    char16_t minuscules[8];
    for (std::size_t i = 0; i < base.size(); ++i)
        minuscules[i] = base[i] == u'Ç' ? u'ç' : Minuscule(base[i]);
    const std::u16string_view forme(minuscules, base.size());
    for (std::u16string_view f : kFormes)
        if (forme == f)
            return true;
    return false;
}

void Jetonise(std::u16string_view t, std::vector<Jeton>& jetons, const OptionsJetons& options) {
    const auto n = static_cast<std::int32_t>(t.size());
    std::vector<Plage> protegees;
    TrouvePlagesProtegees(t, options.documentTeX, protegees);
    std::size_t prochaine = 0;

    const auto car = [&](std::int32_t i) { return t[static_cast<std::size_t>(i)]; };
    std::int32_t i = 0;
    while (i < n) {
        const char16_t c = car(i);
        if (EstBlanc(c)) {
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
        const std::int32_t limite = prochaine < protegees.size() ? protegees[prochaine].debut : n;

        if (EstDebutMot(c) || (EstChiffre(c))) {
            Jeton jeton{i, i, EstChiffre(c) ? kJetonNombre : kJetonMot, 0};
            std::int32_t j = i;
            if (jeton.type == kJetonNombre) {
                std::int32_t groupe = 0;
                while (j < limite && EstChiffre(car(j)))
                    ++j, ++groupe;
                for (;;) {
                    if (j + 1 < limite && (car(j) == u'.' || car(j) == u',') && EstChiffre(car(j + 1))) {
                        j += 1;
                        groupe = 0;
                        while (j < limite && EstChiffre(car(j)))
                            ++j, ++groupe;
                        continue;
                    }
                    const char16_t e = j < limite ? car(j) : u'\0';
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
                if (j < limite && EstLettre(car(j)) && !EstChiffre(car(j))) {
                    jeton.type = kJetonMot;
                    jeton.drapeaux |= kJetonChiffres;
                }
            }
            if (jeton.type == kJetonMot) {
                std::int32_t debutSegment = j;
                for (;;) {
                    while (j < limite && EstLettre(car(j))) {
                        if (EstChiffre(car(j)))
                            jeton.drapeaux |= kJetonChiffres;
                        ++j;
                    }
                    if (j + 1 < limite && EstDebutMot(car(j + 1)) &&
                        (EstApostrophe(car(j)) || car(j) == u'-' || car(j) == u'\u2011')) {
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
                    if (j + 1 < limite && car(j) == u'.' && j - debutSegment == 1 &&
                        EstDebutMot(car(j + 1)) &&
                        (j + 2 >= limite || !EstDebutMot(car(j + 2)) || car(j + 2) == u'.')) {
                        ++j;
                        debutSegment = j;
                        continue;
                    }
                    break;
                }
                // Capitals.
                bool majuscule = false, minuscule = false;
                int lettres = 0;
                for (std::int32_t k = i; k < j; ++k) {
                    const char16_t x = car(k);
                    if (EstSurrogat(x) || EstChiffre(x))
                        continue;
                    if (u_isupper(x)) {
                        majuscule = true;
                        ++lettres;
                    } else if (u_islower(x)) {
                        minuscule = true;
                        ++lettres;
                    }
                }
                if (u_isupper(c))
                    jeton.drapeaux |= kJetonMajuscule;
                if (majuscule && !minuscule && lettres >= 2)
                    jeton.drapeaux |= kJetonMajuscules;
            }
            jeton.fin = j;
            jetons.push_back(jeton);
            i = j;
            continue;
        }

        std::int32_t j = i + 1;
        eTypeJeton type = EstPonctuation(c) ? kJetonPonctuation : kJetonSymbole;
        if (c == u'.') {
            while (j < limite && car(j) == u'.')
                ++j;
        } else if (EstSurrogatHaut(c) && j < n && EstSurrogatBas(car(j))) {
            ++j;
            type = kJetonSymbole;
            // Modifiers, and characters joined with ZWJ.
            for (;;) {
                if (j < limite && EstModificateur(car(j))) {
                    ++j;
                } else if (j + 1 < limite && car(j) == char16_t(0xD83C) && car(j + 1) >= char16_t(0xDFFB) &&
                           car(j + 1) <= char16_t(0xDFFF)) {
                    j += 2; // skin tones
                } else if (j + 1 < limite && car(j) == u'\u200D') {
                    j += EstSurrogatHaut(car(j + 1)) && j + 2 < limite ? 3 : 2;
                } else {
                    break;
                }
            }
        } else {
            while (j < limite && EstModificateur(car(j)))
                ++j;
        }
        jetons.push_back({i, j, type, 0});
        i = j;
    }
}

} // namespace lexivor
