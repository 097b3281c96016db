// The default currency of amounts, chosen by the system's locale.

#include "lexivor/PrefsLingPub.h"

#include <cstdlib>
#include <set>

// The first variable that is set and not empty decides, in the order POSIX ranks them for monetary
// formats; the later ones are not looked at, even when its value names no territory. With none
// set, the empty locale ends at the euro.
UniChaine PrefsLingPub::DonneDeviseParDefaut() const {
    for (const char* variable : {"LC_ALL", "LC_MONETARY", "LANG"})
        if (const char* valeur = std::getenv(variable); valeur && *valeur)
            return DeviseParDefautPourLocale(valeur);
    return DeviseParDefautPourLocale(std::string());
}

UniChaine PrefsLingPub::DeviseParDefautPourLocale(const std::string& locale) {
    // "langue_TERRITOIRE.codage@variante"
    const std::string nom = locale.substr(0, locale.find_first_of(".@"));
    // With "fr_CH.UTF-8", nom is "fr_CH", langue "fr" and territoire "CH", hence "CHF". Without
    // '_', the whole name becomes langue, so "C" falls through to the euro.
    const std::size_t souligne = nom.find('_');
    const std::string langue = nom.substr(0, souligne);
    const std::string territoire = souligne == std::string::npos ? std::string() : nom.substr(souligne + 1);
    static const std::set<std::string> kFrancs = {"CH", "LI"};
    static const std::set<std::string> kLivres = {"GB", "GG", "GI", "IM", "JE"};
    static const std::set<std::string> kYens = {"JP", "CN"};
    static const std::set<std::string> kDollars = {"US", "CA", "AU", "NZ", "SG", "HK", "PR", "EC", "SV",
                                                   "PA", "TT", "JM", "BS", "BZ", "LR", "ZW", "TW"};
    if (kFrancs.count(territoire))
        return UniChaine::DepuisUTF8("CHF");
    if (kLivres.count(territoire))
        return UniChaine::DepuisUTF8("£");
    if (kYens.count(territoire))
        return UniChaine::DepuisUTF8("¥");
    if (kDollars.count(territoire))
        return UniChaine::DepuisUTF8("$");
    // A bare "en" gets the dollar, while "en_IE" has a territory outside the sets and gets the
    // euro.
    if (territoire.empty() && langue == "en")
        return UniChaine::DepuisUTF8("$");
    return UniChaine::DepuisUTF8("€");
}
