#pragma once

// Outline rows for the measurements: words of two to five syllables (accents, ligatures,
// apostrophes), degree and value bits and a count column ("Force"). Either truncatable groups of
// 100, as on a long page of co-occurrences, or one flat list, where a sort reorders all the rows
// at once. The same seed gives the same rows, so that figures compare from one run to the next.

#include "fondation/EtatDOutlineView.h"
#include "fondation/LigneDOV.h"

#include <cstdint>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

inline constexpr int kLignesParGroupeBench = 100;

// `nombreLignes`: a multiple of kLignesParGroupeBench.
inline std::unique_ptr<LigneDOV> CreeLignesAleatoires(int nombreLignes, bool plat) {
    static const char* const kSyllabes[] = {"ba", "cœ", "dé", "fa", "gi",  "lo",  "mé",  "nu",  "pa", "ré",
                                            "sa", "tè", "vi", "zo", "chê", "pro", "tra", "qu’", "an", "ou"};
    std::mt19937 alea(11);
    LigneDOV::Enfants groupes;
    LigneDOV::Enfants toutes;
    for (int g = 0; g < nombreLignes / kLignesParGroupeBench; ++g) {
        LigneDOV::Enfants lignes;
        for (int i = 0; i < kLignesParGroupeBench; ++i) {
            std::string mot;
            const int syllabes = 2 + static_cast<int>(alea() % 4);
            for (int s = 0; s < syllabes; ++s)
                mot += kSyllabes[alea() % std::size(kSyllabes)];
            DictionnaireDOV dic{{kClefPremiereDOV, UniChaine::DepuisUTF8(mot)},
                                {kClefDegreDOV, std::int64_t{1} << (alea() % 4)},
                                {kClefValeurDOV, std::int64_t{1} << (alea() % 3)},
                                {kClefForceDOV, static_cast<std::int64_t>(alea() % 10000)}};
            lignes.push_back(LigneDOV::ligneDOVAvecDic(std::move(dic)));
        }
        if (plat) {
            for (auto& ligne : lignes)
                toutes.push_back(std::move(ligne));
            continue;
        }
        DictionnaireDOV dic{{kClefPremiereDOV, UniChaine::DepuisUTF8("groupe " + std::to_string(g))}};
        groupes.push_back(LigneDOV::ligneDOVAvecDic(std::move(dic), std::move(lignes), true));
    }
    return LigneDOV::ligneDOVAvecDic(DictionnaireDOV(), plat ? std::move(toutes) : std::move(groupes));
}

// By title as the outline's header sorts it (localised, case ignored) or by count, largest first.
inline const std::vector<DescripteurTri>& DescripteursBench(bool parTitre) {
    static const std::vector<DescripteurTri> titre{
        DescripteurTri(kClefPremiereDOV.DonneNom(), true, UniChaine(u"localizedCaseInsensitiveCompare:"))};
    static const std::vector<DescripteurTri> force{DescripteurTri(kClefForceDOV.DonneNom(), false)};
    return parTitre ? titre : force;
}
