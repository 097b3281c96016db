/*
 * Decides which hosts serve the encyclopaedia's pages and over which scheme. The pair in force
 * lives in one process-wide optional behind a mutex: Courants fills it at first use, from the
 * environment or the built-in names, and MetsCourants replaces it. Lis accepts a pair once both
 * halves pass the syntax check. The instance methods then judge a host against the pair they are
 * called on, ignoring case.
 */
#include "dictionnaires/controle/HotesWikipedia.h"

#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>

namespace {

// A plain host: letters, digits, dots and dashes, or a bracketed IPv6 address; then an optional port.
bool EstHoteSimple(const std::string& hote) {
    if (hote.empty() || hote.size() > 255)
        return false;
    std::size_t i = 0;
    if (hote[0] == '[') {
        const std::size_t fin = hote.find(']');
        // The bracket must close with something inside: in "[]" the closing one is at 1, below 2,
        // and the host is refused.
        if (fin == std::string::npos || fin < 2)
            return false;
        for (std::size_t k = 1; k < fin; ++k)
            if (!std::isxdigit(static_cast<unsigned char>(hote[k])) && hote[k] != ':')
                return false;
        i = fin + 1;
    } else {
        while (i < hote.size() && (std::isalnum(static_cast<unsigned char>(hote[i])) || hote[i] == '.' || hote[i] == '-'))
            ++i;
        if (i == 0)
            return false;
    }
    if (i == hote.size())
        return true;
    // What is left must be a colon and one to five characters: for "localhost:8080" i is 9 and the
    // size 14, leaving 4.
    if (hote[i] != ':' || i + 1 == hote.size() || hote.size() - i - 1 > 5)
        return false;
    for (std::size_t k = i + 1; k < hote.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(hote[k])))
            return false;
    return true;
}

// A bracketed address is cut after its bracket, since its own colons would otherwise end it too
// early: "[::1]:8080" gives "[::1]".
std::string SansPort(const std::string& hote) {
    if (!hote.empty() && hote[0] == '[')
        return hote.substr(0, hote.find(']') + 1);
    return hote.substr(0, hote.find(':'));
}

std::mutex gVerrouHotes;
std::optional<HotesWikipedia> gHotes;

} // namespace

bool HotesWikipedia::Lis(const UniChaine& texte, HotesWikipedia& hotes) {
    const std::string t = texte.Minuscules().EnUTF8();
    const std::size_t virgule = t.find(',');
    if (virgule == std::string::npos)
        return false;
    // The split is at the first comma; a second one stays in the English half, which the host
    // check then refuses.
    const std::string fr = t.substr(0, virgule), en = t.substr(virgule + 1);
    if (!EstHoteSimple(fr) || !EstHoteSimple(en))
        return false;
    hotes.francais = UniChaine::DepuisUTF8(fr);
    hotes.anglais = UniChaine::DepuisUTF8(en);
    return true;
}

HotesWikipedia HotesWikipedia::Courants() {
    // The lock covers both the test and the filling, so the environment is read once at most. What
    // is returned is a copy, which a later MetsCourants does not change.
    std::lock_guard verrou(gVerrouHotes);
    if (!gHotes) {
        HotesWikipedia hotes;
        if (const char* env = std::getenv("QUILLANE_HOTES_WIKIPEDIA"); env && *env) {
            if (!Lis(UniChaine::DepuisUTF8(env), hotes))
                std::fprintf(stderr, "QUILLANE_HOTES_WIKIPEDIA ignoré : « %s » n'est pas « hôte,hôte »\n", env);
        }
        // Stored even after a refused value: the defaults then stay in force and the message is
        // not repeated at the next call.
        gHotes = hotes;
    }
    return *gHotes;
}

void HotesWikipedia::MetsCourants(const HotesWikipedia& hotes) {
    std::lock_guard verrou(gVerrouHotes);
    gHotes = hotes;
}

UniChaine HotesWikipedia::DonneSchemaWeb(const UniChaine& hote) const {
    const UniChaine h = hote.Minuscules();
    // A loopback host that is neither of the two gets https.
    if (h == francais.Minuscules() || h == anglais.Minuscules()) {
        const std::string nom = SansPort(h.EnUTF8());
        if (nom == "127.0.0.1" || nom == "localhost" || nom == "[::1]")
            return UniChaine(u"http");
    }
    return UniChaine(u"https");
}

bool HotesWikipedia::EstHoteConnu(const UniChaine& hote) const {
    const UniChaine h = hote.Minuscules();
    // The empty test keeps an address without a host from matching a pair in which a name is
    // empty.
    return !h.EstVide() && (h == francais.Minuscules() || h == anglais.Minuscules() || h == UniChaine(kHoteInterne));
}

UniChaine DonneHoteAdresseWikipedia(const UniChaine& adresse) {
    const std::string a = adresse.EnUTF8();
    const std::size_t debut = a.find("://");
    if (debut == std::string::npos)
        return UniChaine();
    std::size_t fin = a.find_first_of("/?#", debut + 3);
    std::string hote = a.substr(debut + 3, fin == std::string::npos ? std::string::npos : fin - debut - 3);
    // Credentials never name the host.
    if (const std::size_t arobase = hote.rfind('@'); arobase != std::string::npos)
        hote = hote.substr(arobase + 1);
    return UniChaine::DepuisUTF8(hote).Minuscules();
}
