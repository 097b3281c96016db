/*
 * Works back from each root to the spellings it may have replaced, then asks the index which
 * entries bear them. FormesTraditionnelles makes the candidate roots, which need not be real
 * words; Construis marks both entries of a pair with bits, and DonneGraphie reads the bits back.
 * Entries count from 1 and mesGraphies from 0, so each access subtracts 1.
 */
#include "lexivor/GraphiesRectifiees.h"

#include "lexivor/IndexMorphologique.h"

#include <algorithm>
#include <string>

namespace lexivor {

namespace {

// The circumflex stays where it tells two words apart (the rectifications' own exceptions).
constexpr std::string_view kCirconflexesGardes[] = {"dû", "mûr", "sûr", "jeûne", "crû"};

struct Remplacement {
    std::string_view rectifie, traditionnel;
};
// "güe" and "güi" move the diaeresis to the next vowel, while "gü" drops it: "argüer" gives
// "arguer".
constexpr Remplacement kRemplacements[] = {
    {"i", "î"}, {"u", "û"}, {"è", "é"}, {"güe", "guë"}, {"güi", "guï"}, {"gü", "gu"},
};

} // namespace

std::vector<std::string> GraphiesRectifiees::FormesTraditionnelles(std::string_view racine) {
    std::vector<std::string> formes;
    for (const Remplacement& r : kRemplacements)
        for (std::size_t p = racine.find(r.rectifie); p != std::string_view::npos;
             p = racine.find(r.rectifie, p + 1)) {
            // One place changes per candidate: "cout", matched at p = 2, gives "co" + "û" + "t".
            std::string forme(racine.substr(0, p));
            forme += r.traditionnel;
            forme += racine.substr(p + r.rectifie.size());
            formes.push_back(std::move(forme));
        }
    // "ognon", "ognonade": the one word whose letters changed, and not "pogne" beside "poigne".
    if (racine.starts_with("ogn"))
        formes.push_back("oign" + std::string(racine.substr(3)));
    // "du" gives "dû", dropped here so that the two never pair.
    std::erase_if(formes, [](const std::string& f) {
        return std::find(std::begin(kCirconflexesGardes), std::end(kCirconflexesGardes), f) !=
               std::end(kCirconflexesGardes);
    });
    return formes;
}

std::unique_ptr<GraphiesRectifiees> GraphiesRectifiees::Construis(const IndexMorphologique& index) {
    auto graphies = std::make_unique<GraphiesRectifiees>();
    const std::uint32_t nombre = static_cast<std::uint32_t>(index.DonneNombreEntrees());
    graphies->mesGraphies.assign(nombre, kCommune);
    for (std::uint32_t numero = 1; numero <= nombre; ++numero)
        for (const std::string& forme : FormesTraditionnelles(index.DonneRacine(numero)))
            for (std::uint32_t jumelle : index.DonneEntreesJumelles(numero, forme)) {
                // Bits are or-ed, since an entry may be the rectified side of one pair and the
                // traditional side of another.
                graphies->mesGraphies[numero - 1] |= kRectifiee;
                graphies->mesGraphies[jumelle - 1] |= kTraditionnelle;
                ++graphies->monNombrePaires;
            }
    return graphies;
}

GraphiesRectifiees::eGraphie GraphiesRectifiees::DonneGraphie(std::uint32_t numero) const {
    if (numero == 0 || numero > mesGraphies.size())
        return kCommune;
    // An entry on both sides of two pairs is no spelling of one side only.
    const std::uint8_t g = mesGraphies[numero - 1];
    // Both bits together make 3, which is no eGraphie value.
    return g == kRectifiee || g == kTraditionnelle ? static_cast<eGraphie>(g) : kCommune;
}

} // namespace lexivor
