// Numbers formatted for the interface: French "12 345,5" and "12,5 %" (U+202F narrow no-break space),
// English "12,345.5" and "12.5%".
//
// Reals are rounded on their shortest decimal spelling, half away from zero, so that what the user
// would compute by hand comes out (0.15 → "0,2" with one decimal, although 0.15 is a shade below in
// binary). `zerosInutiles` keeps the trailing zeros of the decimals ("2,50"); without it they go
// ("2,5", "2"). Not-a-number gives "—", infinities "∞" and "-∞". Negative numbers take a hyphen-minus,
// and a value that rounds to zero loses its sign.

#include "fondrel/Traduction.h"
#include "fondrel/UniChaine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

constexpr char16_t kEspaceFineInsecable = u'\u202F';
constexpr int kDecimalesMax = 20;

struct Ponctuation {
    char16_t milliers;
    char16_t decimale;
};

Ponctuation PonctuationPour(eLangue langue) {
    if (langue == kLangueIndefinie)
        langue = Traductions::DonneLanguePourApplicationCourante();
    return langue == kAnglais ? Ponctuation{u',', u'.'} : Ponctuation{kEspaceFineInsecable, u','};
}

// Digits of an integer part, grouped by three from the right.
std::u16string Groupe(const std::string& chiffres, char16_t separateur) {
    std::u16string resultat;
    const std::size_t n = chiffres.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            resultat += separateur;
        resultat += static_cast<char16_t>(chiffres[i]);
    }
    return resultat;
}

// |x| = 0.chiffres × 10^pointe, chiffres without leading zeros ("" for zero).
struct Decimal {
    bool negatif = false;
    std::string chiffres;
    int pointe = 0;
};

Decimal DecimalDe(double x) {
    Decimal d;
    d.negatif = std::signbit(x);
    char tampon[64];
    auto [fin, erreur] =
        std::to_chars(tampon, tampon + sizeof tampon, std::fabs(x), std::chars_format::scientific);
    if (erreur != std::errc())
        return d;
    std::string texte(tampon, fin); // "1.2345e+04": the shortest spelling that reads back the same
    std::size_t e = texte.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (texte[i] != '.')
            d.chiffres += texte[i];
    d.pointe = std::stoi(texte.substr(e + 1)) + 1;
    while (!d.chiffres.empty() && d.chiffres.back() == '0')
        d.chiffres.pop_back();
    if (d.chiffres.empty())
        d.pointe = 0;
    return d;
}

// Keeps `decimales` decimals, rounding half away from zero.
void Arrondis(Decimal& d, int decimales) {
    long garde = static_cast<long>(d.pointe) + decimales;
    if (d.chiffres.empty() || garde >= static_cast<long>(d.chiffres.size()))
        return;
    if (garde < 0) {
        d.chiffres.clear();
        return;
    }
    bool monte = d.chiffres[static_cast<std::size_t>(garde)] >= '5';
    d.chiffres.resize(static_cast<std::size_t>(garde));
    if (monte) {
        long i = garde - 1;
        while (i >= 0 && d.chiffres[static_cast<std::size_t>(i)] == '9')
            d.chiffres[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++d.chiffres[static_cast<std::size_t>(i)];
        } else {
            d.chiffres.insert(d.chiffres.begin(), '1');
            ++d.pointe;
        }
    }
    while (!d.chiffres.empty() && d.chiffres.back() == '0')
        d.chiffres.pop_back();
}

UniChaine FormateDecimal(Decimal d, int decimales, bool zerosInutiles, const Ponctuation& p) {
    decimales = std::clamp(decimales, 0, kDecimalesMax);
    Arrondis(d, decimales);
    auto chiffre = [&d](long i) {
        return i >= 0 && i < static_cast<long>(d.chiffres.size()) ? d.chiffres[static_cast<std::size_t>(i)]
                                                                  : '0';
    };
    std::string entiers(1, '0');
    if (d.pointe > 0) {
        entiers.resize(static_cast<std::size_t>(d.pointe));
        for (long i = 0; i < d.pointe; ++i)
            entiers[static_cast<std::size_t>(i)] = chiffre(i);
    }
    std::string fraction;
    for (int i = 0; i < decimales; ++i)
        fraction += chiffre(d.pointe + i);
    if (!zerosInutiles)
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();

    std::u16string resultat;
    if (d.negatif && !d.chiffres.empty())
        resultat += u'-';
    resultat += Groupe(entiers, p.milliers);
    if (!fraction.empty()) {
        resultat += p.decimale;
        resultat.append(fraction.begin(), fraction.end());
    }
    return UniChaine(std::move(resultat));
}

// NaN and infinities, which have no digits to group.
bool FormateNonFini(double x, UniChaine& resultat) {
    if (std::isnan(x))
        resultat = UniChaine(u"\u2014");
    else if (std::isinf(x))
        resultat = UniChaine(x < 0 ? u"-\u221E" : u"\u221E");
    else
        return false;
    return true;
}

} // namespace

UniChaine UniChaine::DonneNombreFormatay(long long n, eLangue langue) {
    unsigned long long grandeur =
        n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    std::u16string resultat;
    if (n < 0)
        resultat += u'-';
    resultat += Groupe(std::to_string(grandeur), PonctuationPour(langue).milliers);
    return UniChaine(std::move(resultat));
}

UniChaine UniChaine::DonneNombreFormatay(double x, int decimales, bool zerosInutiles, eLangue langue) {
    UniChaine resultat;
    if (FormateNonFini(x, resultat))
        return resultat;
    return FormateDecimal(DecimalDe(x), decimales, zerosInutiles, PonctuationPour(langue));
}

UniChaine UniChaine::DonnePourcentageFormatay(double fraction, int decimales, bool zerosInutiles,
                                              eLangue langue) {
    UniChaine resultat;
    if (FormateNonFini(fraction, resultat))
        return resultat;
    if (langue == kLangueIndefinie)
        langue = Traductions::DonneLanguePourApplicationCourante();
    // × 100 on the decimal spelling, not in binary: 0.0115 gives exactly 1.15.
    Decimal d = DecimalDe(fraction);
    if (!d.chiffres.empty())
        d.pointe += 2;
    std::u16string texte = FormateDecimal(d, decimales, zerosInutiles, PonctuationPour(langue)).u16();
    if (langue != kAnglais)
        texte += kEspaceFineInsecable;
    texte += u'%';
    return UniChaine(std::move(texte));
}
