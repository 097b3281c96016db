/*
 * Saves, reads back and compares the conjugation page's state. The options travel as one text of
 * names and values joined by bars, which Sauvegarde builds and Charge cuts with Coupe; LisNonSigne
 * then filters each number, the selection's included.
 */
#include "dictionnaires/controle/EtatConjugaison.h"

#include <boost/property_tree/ptree.hpp>

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

using boost::property_tree::ptree;

namespace {

constexpr const char* kCleSelection = "EtatConjugaison.Selection";
constexpr const char* kCleOptions = "EtatConjugaison.OptionsConjugaison";

// Empty pieces are kept, so the count is one more than the separators: "a|1" gives two pieces,
// "a|" gives "a" and an empty one, and an empty text gives one empty piece. Charge relies on this
// to check the pairs.
std::vector<std::string> Coupe(const std::string& texte, char separateur) {
    std::vector<std::string> morceaux;
    std::size_t debut = 0;
    for (;;) {
        const std::size_t fin = texte.find(separateur, debut);
        morceaux.push_back(texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
        if (fin == std::string::npos)
            return morceaux;
        debut = fin + 1;
    }
}

// An unsigned decimal that fits 32 bits, nothing else: atoi made "-1" a huge value and "12abc" 12.
bool LisNonSigne(const std::string& texte, unsigned& valeur) {
    std::uint32_t v = 0;
    const char* fin = texte.data() + texte.size();
    const auto [ou, erreur] = std::from_chars(texte.data(), fin, v);
    // The test on the end pointer rejects trailing characters, and the error code rejects overflow
    // such as 4294967296. On failure valeur is left unchanged.
    if (texte.empty() || erreur != std::errc() || ou != fin)
        return false;
    valeur = v;
    return true;
}

} // namespace

EtatConjugaison::EtatConjugaison() = default;

EtatConjugaison::EtatConjugaison(const EtatConjugaison& autre)
    : EtatAbstrait(autre), mesOptions(autre.mesOptions), maSelection(autre.maSelection) {}

EtatConjugaison::~EtatConjugaison() = default;

bool EtatConjugaison::EstEquivalent(const EtatAbstrait& autre) const {
    const auto* conjugaison = dynamic_cast<const EtatConjugaison*>(&autre);
    // The null test must stay first, as it guards the access to the other state's options. The
    // selection is not compared here.
    return conjugaison && lexivor::OptionsSontEquivalentes(conjugaison->mesOptions, mesOptions) &&
           EstEquivalentDeBase(autre);
}

void EtatConjugaison::Sauvegarde(ptree& arbre) const {
    arbre.put(kCleSelection, static_cast<unsigned>(maSelection));
    std::string texte;
    lexivor::OptionsConjugaison::IterateurConst it(mesOptions);
    while (it.Prochain()) {
        // The bar goes before each pair but the first: a=1 and b=0 give "a|1|b|0", four pieces for
        // Charge.
        if (!texte.empty())
            texte += '|';
        texte += it.Clef().EnUTF8() + '|' + std::to_string(it.Valeur());
    }
    arbre.put(kCleOptions, texte);
    EtatAbstrait::Sauvegarde(arbre);
}

void EtatConjugaison::Charge(const ptree& arbre) {
    const std::string texte = arbre.get<std::string>(kCleOptions, std::string());
    if (!texte.empty()) {
        const std::vector<std::string> morceaux = Coupe(texte, '|');
        if (morceaux.size() % 2 == 0)
            for (std::size_t i = 0; i < morceaux.size(); i += 2) {
                unsigned valeur = 0;
                if (LisNonSigne(morceaux[i + 1], valeur))
                    mesOptions[UniChaine::DepuisUTF8(morceaux[i])] = valeur;
            }
    }
    unsigned selection = 0;
    // The range is checked before narrowing to 16 bits: 65535 is kept, whereas 65536 gives 0
    // rather than wrapping.
    maSelection = LisNonSigne(arbre.get<std::string>(kCleSelection, "0"), selection) && selection <= 0xFFFF
                      ? static_cast<std::uint16_t>(selection)
                      : 0;
    EtatAbstrait::Charge(arbre);
}
