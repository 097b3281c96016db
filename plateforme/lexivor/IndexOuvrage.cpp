#include "lexivor/IndexOuvrage.h"

#include <algorithm>

namespace lexivor {

namespace {

// Base letters of U+00C0–U+017F; '\0' keeps the character, '2' marks a ligature written apart.
constexpr char kLatin1Cle[64 + 1] = "aaaaaa2ceeeeiiiidnooooo\0ouuuuy\0" "2aaaaaa2ceeeeiiiidnooooo\0ouuuuy\0y";
constexpr char kLatinEtendu[128 + 1] =
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii22jjkkklllllllllln"
    "nnnnnnnnoooooo22rrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";

// Folds `utf8` byte by byte into `emet`: the look-up key, without building it.
template <class Emet>
void Replie(std::string_view utf8, Emet&& emet) {
    for (std::size_t i = 0; i < utf8.size();) {
        const auto o = static_cast<unsigned char>(utf8[i]);
        if (o < 0x80) {
            emet((o >= 'A' && o <= 'Z') ? static_cast<char>(o + 32) : static_cast<char>(o));
            ++i;
            continue;
        }
        // Decode one sequence; a malformed one passes as its bytes.
        const int suite = o >= 0xF8 ? -1 : o >= 0xF0 ? 3 : o >= 0xE0 ? 2 : o >= 0xC0 ? 1 : -1;
        char32_t c = suite == 3 ? o & 0x07 : suite == 2 ? o & 0x0F : o & 0x1F;
        bool valide = suite > 0;
        for (int k = 1; valide && k <= suite; ++k) {
            if (i + k >= utf8.size() || (static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80)
                valide = false;
            else
                c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        if (!valide) {
            emet(static_cast<char>(o));
            ++i;
            continue;
        }
        char base = '\0';
        if (c >= 0xC0 && c < 0x100)
            base = kLatin1Cle[c - 0xC0];
        else if (c >= 0x100 && c < 0x180)
            base = kLatinEtendu[c - 0x100];
        if (base == '2') {
            const char* lettres = (c == 0xC6 || c == 0xE6) ? "ae" : (c == 0x132 || c == 0x133) ? "ij" : (c == 0xDF) ? "ss" : "oe";
            emet(lettres[0]);
            emet(lettres[1]);
        } else if (base != '\0') {
            emet(base);
        } else {
            for (int k = 0; k <= suite; ++k)
                emet(utf8[i + k]);
        }
        i += static_cast<std::size_t>(suite) + 1;
    }
}

std::uint64_t EmpreinteRepliee(std::string_view cle) {
    std::uint64_t h = 1469598103934665603ull;
    Replie(cle, [&h](char c) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    });
    return h;
}

} // namespace

std::string ReplieCle(std::string_view utf8) {
    std::string sortie;
    sortie.reserve(utf8.size());
    Replie(utf8, [&sortie](char c) { sortie += c; });
    return sortie;
}

void IndexOuvrage::Termine(std::string cles) {
    mesCles = std::move(cles);
    std::size_t taille = 16;
    while (taille < 2 * mesEntrees.size())
        taille *= 2;
    maTable.assign(taille, Case{});
    const std::size_t masque = taille - 1;
    for (std::uint32_t i = 0; i < mesEntrees.size(); ++i) {
        const std::uint64_t h = EmpreinteRepliee(Cle(mesEntrees[i]));
        std::size_t pos = static_cast<std::size_t>(h) & masque;
        while (maTable[pos].rang != 0)
            pos = (pos + 1) & masque;
        maTable[pos] = {static_cast<std::uint32_t>(h >> 32), i + 1};
    }
}

std::vector<IndexOuvrage::Entree> IndexOuvrage::Cherche(std::string_view mot) const {
    std::vector<Entree> trouvees;
    if (maTable.empty())
        return trouvees;
    const std::string replie = ReplieCle(mot);
    const std::uint64_t h = EmpreinteRepliee(replie);
    const std::size_t masque = maTable.size() - 1;
    std::vector<std::uint32_t> rangs;
    for (std::size_t pos = static_cast<std::size_t>(h) & masque; maTable[pos].rang != 0; pos = (pos + 1) & masque)
        if (maTable[pos].empreinte == static_cast<std::uint32_t>(h >> 32) &&
            ReplieCle(Cle(mesEntrees[maTable[pos].rang - 1])) == replie)
            rangs.push_back(maTable[pos].rang - 1);
    std::sort(rangs.begin(), rangs.end());  // the file's order
    for (const std::uint32_t rang : rangs) {
        const Entree& e = mesEntrees[rang];
        const auto deja = std::find_if(trouvees.begin(), trouvees.end(), [&](const Entree& autre) {
            return autre.position == e.position && autre.taille == e.taille;
        });
        // One article under several keys (ÉCUREUIL, ECUREUIL): the accented key names it.
        if (deja == trouvees.end())
            trouvees.push_back(e);
        else if (e.cleTaille > deja->cleTaille)
            *deja = e;
    }
    return trouvees;
}

}  // namespace lexivor
