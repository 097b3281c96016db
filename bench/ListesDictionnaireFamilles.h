#pragma once

// 10,000 words of the French dictionary (every eighth entry of Debian's hunspell-fr, with its part of
// speech) in 20 lists of 500, as a word family's lists: the families page's benches.

#include "dictionnaires/fenetre/pages/ModeleFamilles.h"
#include "dictionnaires/fenetre/pages/tests/EntreesFamillesEssai.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace bench {

constexpr int kNbListes = 20;
constexpr int kMotsParListe = 500;

// The entries, made once from the dictionary file; none when it is missing.
class ListesDictionnaireFamilles {
public:
    ListesDictionnaireFamilles() {
        std::ifstream dic("/usr/share/hunspell/fr_FR.dic");
        std::string ligne;
        std::getline(dic, ligne); // the count
        std::vector<std::pair<std::string, std::string>> mots;
        for (int i = 0; std::getline(dic, ligne); ++i) {
            if (i % 8 != 0)
                continue;
            const std::size_t barre = ligne.find_first_of("/\t ");
            const std::size_t po = ligne.find("po:");
            std::string categorie = po == std::string::npos ? "" : ligne.substr(po + 3, ligne.find(' ', po) - po - 3);
            mots.emplace_back(ligne.substr(0, barre), categorie);
            if (mots.size() == static_cast<std::size_t>(kNbListes * kMotsParListe))
                break;
        }
        if (mots.size() < static_cast<std::size_t>(kNbListes * kMotsParListe))
            return;
        std::vector<std::vector<essai_familles::MotEssai>> listes(kNbListes);
        for (int l = 0; l < kNbListes; ++l)
            for (int m = 0; m < kMotsParListe; ++m) {
                // Spread over the alphabet: each list takes every twentieth word.
                const int numero = m * kNbListes + l;
                const auto& [mot, categorie] = mots[static_cast<std::size_t>(numero)];
                listes[static_cast<std::size_t>(l)].push_back({mot, categorie, categorie, numero + 1});
            }
        mesEntrees = std::make_unique<essai_familles::ListesEssai>(listes);
    }
    static const ListesDictionnaireFamilles& Instance() {
        static const ListesDictionnaireFamilles listes;
        return listes;
    }
    const std::vector<ModeleFamilles::Entrees>& Listes() const {
        static const std::vector<ModeleFamilles::Entrees> aucune;
        return mesEntrees ? mesEntrees->Listes() : aucune;
    }

private:
    std::unique_ptr<essai_familles::ListesEssai> mesEntrees;
};

} // namespace bench
