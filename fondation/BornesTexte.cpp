#include "fondation/BornesTexte.h"

#include "fondrel/InfoUniCaractere.h"

#include <algorithm>

namespace {

constexpr char16_t kTrait = u'-';
constexpr char16_t kApostropheDroite = u'\'';
constexpr char16_t kMarqueur = 7; // stands for an embedded object
constexpr int kLongueurMax = 100;

enum eModeRognage { kRognageMot, kRognagePassage };

bool EstDeMot(char16_t c) {
    return c == kTrait || EstLettre(c);
}

// Lower-cased so that "L'" and "Qu'" elide as "l'" and "qu'" do.
char16_t LettreBase(char16_t c) {
    const char16_t base = gInfoUniCaractere[c].base;
    return base >= u'A' && base <= u'Z' ? static_cast<char16_t>(base - u'A' + u'a') : base;
}

bool EstLettreElision(char16_t c) {
    switch (LettreBase(c)) {
    case u'c':
    case u'd':
    case u'j':
    case u'l':
    case u'm':
    case u'n':
    case u's':
    case u't':
        return true;
    default:
        return false;
    }
}

bool EstQu(char16_t premier, char16_t second) {
    return LettreBase(premier) == u'q' && LettreBase(second) == u'u';
}

// A character that forms a one-character word by itself. Every apostrophe is left to the elision
// rules, the typographic ones as well as the straight one.
bool EstCaractereIsole(char16_t c) {
    return !EstSeparateur(c) && !EstLettre(c) && !EstCoupure(c) && c != kApostropheDroite && c != kTrait &&
           !EstApostrophe(c);
}

bool EstDebutDeMot(const char16_t* texte, int n, int i) {
    if (i >= n)
        return false;
    if (i < 1)
        return true;
    if (EstEspace(texte[i]))
        return false;
    const char16_t avant = texte[i - 1];
    return EstCoupure(avant) || EstSeparateur(avant) || EstCaractereIsole(avant) ||
           EstCaractereIsole(texte[i]);
}

int AvanceSurMot(const char16_t* texte, int n, int f) {
    while (f < n && EstDeMot(texte[f]))
        ++f;
    return f;
}

// An apostrophe joins the words on both sides unless the word before it is an elision (l', qu' …),
// which stays a word of its own.
void AjusteElisions(const char16_t* texte, int n, int& d, int& f) {
    if (f > n || d < 0 || d > f)
        return;
    if (f < n && EstApostrophe(texte[f])) {
        ++f;
        const int k = f - d;
        if ((k == 2 && !EstLettreElision(texte[d])) || (k >= 3 && !EstQu(texte[f - 3], texte[f - 2])))
            f = AvanceSurMot(texte, n, f);
    }
    if (d > 0 && EstApostrophe(texte[d - 1])) {
        int debutSuite = d - 1;
        while (debutSuite > 0 && EstDeMot(texte[debutSuite - 1]))
            --debutSuite;
        const int m = d - 1 - debutSuite;
        if ((m == 1 && !EstLettreElision(texte[debutSuite])) ||
            (m >= 2 && !EstQu(texte[d - 3], texte[d - 2])))
            d = debutSuite;
    }
}

void RogneBornes(const char16_t* texte, int& d, int& f, eModeRognage mode) {
    const int d0 = d, f0 = f;
    auto aRogner = [mode](char16_t c) {
        return mode == kRognageMot ? c == kTrait || EstSeparateur(c) : EstBlanc(c);
    };
    while (d < f && aRogner(texte[d]))
        ++d;
    while (f > d && aRogner(texte[f - 1]))
        --f;
    if (mode == kRognagePassage && d == f) {
        d = d0;
        f = f0;
    }
}

void LimiteLongueurMot(int n, int d, int& f) {
    if (f - d > kLongueurMax)
        f = std::min(n, d + kLongueurMax);
}

void ElargisADroite(const char16_t* texte, int n, int& d, int& f) {
    if (d < 0 || d >= n || f < 0 || f >= n)
        return;
    if (EstCaractereIsole(texte[d])) {
        ++f;
    } else {
        f = AvanceSurMot(texte, n, f);
        AjusteElisions(texte, n, d, f);
    }
    LimiteLongueurMot(n, d, f);
    RogneBornes(texte, d, f, kRognageMot);
}

void ElargisAutour(const char16_t* texte, int n, int& d, int& f) {
    if (d <= 0 || d > n || f <= 0 || f > n)
        return;
    if (EstCaractereIsole(texte[d - 1])) {
        --d;
    } else {
        while (d > 0 && EstDeMot(texte[d - 1]))
            --d;
        f = AvanceSurMot(texte, n, f);
        AjusteElisions(texte, n, d, f);
    }
    LimiteLongueurMot(n, d, f);
    RogneBornes(texte, d, f, kRognageMot);
}

bool BornesValides(const char16_t* texte, int n, int d, int f) {
    return n >= 0 && (texte || n == 0) && d >= 0 && d <= f && f <= n;
}

} // namespace

bool DonneBornesMot(const char16_t* texte, int n, int& d, int& f) {
    if (!BornesValides(texte, n, d, f))
        return false;
    int debut = d, fin = f;
    while (debut < n && texte[debut] == kMarqueur) {
        ++debut;
        ++fin;
    }
    fin = std::min(fin, n); // a selection that ended at the end of the text stays inside it
    // A caret just after punctuation goes back to the end of the word before it.
    if (debut > 0 && EstSeparateur(texte[debut - 1]) && (debut >= n || EstEspace(texte[debut]))) {
        while (debut > 0 && EstSeparateur(texte[debut - 1])) {
            --debut;
            --fin;
        }
    }
    if (EstDebutDeMot(texte, n, debut))
        ElargisADroite(texte, n, debut, fin);
    else
        ElargisAutour(texte, n, debut, fin);
    d = debut;
    f = fin;
    return d != f;
}

bool DonneBornesPassage(const char16_t* texte, int n, int& d, int& f) {
    if (!BornesValides(texte, n, d, f))
        return false;
    const int d0 = d, f0 = f;
    int debut = d, fin = f;
    while (debut < fin && EstBlanc(texte[debut]))
        ++debut;
    for (int i = debut; i < fin; ++i) {
        if (EstCoupure(texte[i])) {
            fin = i;
            break;
        }
    }
    if (fin - debut > kLongueurMax) {
        fin = debut + kLongueurMax;
        for (int k = fin; k > debut; --k) {
            if (EstEspace(texte[k])) {
                fin = k;
                break;
            }
        }
    }
    RogneBornes(texte, debut, fin, kRognagePassage);
    if (debut == fin)
        return false; // nothing but white space: the selection stays as it was
    d = debut;
    f = fin;
    return d != d0 || f != f0;
}
