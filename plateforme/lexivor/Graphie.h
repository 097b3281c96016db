#pragma once

// The spelling a language's words are judged by. French follows the settings' « Orthographe de
// référence »: the spelling of before the 1990 rectifications, the rectified one, or both; the main
// dictionary (Debian's comprehensive one holds both) judges, and a word it accepts only through
// entries of the other spelling is refused (GraphiesRectifiees). English follows the variety the
// settings choose: American (the module's main dictionary), British or Canadian (the dictionaries
// of its regional varieties, "variante.GB" and "variante.CA"), or American and British alike.
// British spelling takes the "-ize" forms ("organize") only when the Oxford spelling is accepted:
// the British dictionary has both, so a "-ize" form whose "-ise" form it also knows is refused.
//
// A word the chosen variety refuses but another one accepts ("colour" in American English) is not
// an unknown word: the writer used the other variety's spelling, and wants to see that and the
// form the chosen variety writes ("color"). VarieteDe tells which variety wrote it.
//
// A Graphie reads the module it was made for and must not outlive it. A variety's dictionary is
// loaded when first needed (ModuleLangue::DonneDictionnaireVariete); when it cannot be had, the
// main dictionary judges instead. Safe from any thread.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nuspell {
inline namespace v5 {
class Dictionary;
}
} // namespace nuspell

namespace lexivor {

class ModuleLangue;

class Graphie {
public:
    // Values of ReglagesLinguistiques::eVarianteAnglais.
    enum eVariete : int { kAmericain = 1, kBritannique = 2, kCanadien = 3, kIndifferent = 4 };
    // Values of ReglagesLinguistiques::eRectifications.
    enum eRectifications : int { kTraditionnelle = 1, kRectifiee = 2, kLesDeux = 3 };

    // The main dictionary alone (French, and American English).
    explicit Graphie(const ModuleLangue& module);
    // An English module under the settings' variety and Oxford choice, a French one under the
    // spelling of reference; each language ignores the other's choices.
    // `majusculesAccentuees` false: a French word is right with its capitals' accents left off
    // ("Etat", "ECOLE").
    Graphie(const ModuleLangue& module, int variete, bool oxford, int rectifications = kLesDeux,
            bool majusculesAccentuees = true);

    // Tells the caches of one language apart: equal keys judge alike.
    int DonneCle() const {
        return ((maVariete * 2 + (monOxford ? 1 : 0)) * 4 + maRectifications) * 2 + (mesMajusculesAccentuees ? 1 : 0);
    }
    int DonneVariete() const { return maVariete; }
    int DonneRectifications() const { return maRectifications; }

    // The word (UTF-8) is correctly spelt for this spelling. Nuspell's faults count as refusals.
    bool Accepte(const std::string& mot) const;
    // Nuspell's proposals, from the dictionary of the chosen variety.
    void Suggere(const std::string& mot, std::vector<std::string>& propositions) const;

    // For a word this spelling refuses: the variety (kAmericain, kBritannique, kCanadien) whose
    // spelling it is, 0 when none; and the form this spelling writes instead (`equivalent`), empty
    // when none is found. Only words with a known difference of spelling between the varieties
    // ("our"/"or", "re"/"er", "ise"/"ize", "ll"/"l" …) are looked at: the other unknown words cost
    // no look-up in another dictionary.
    int VarieteDe(std::u16string_view mot, std::u16string& equivalent) const;

private:
    const nuspell::Dictionary* Dictionnaire(int variete) const;
    bool AccepteDans(const nuspell::Dictionary* dictionnaire, const std::string& mot) const;
    bool EstFormeOxfordRefusee(const std::string& mot) const;
    // A French word the dictionary accepts only through entries of the spelling not chosen.
    bool EstGraphieExclue(const std::string& mot) const;
    bool AccepteFrancais(const std::string& mot) const;
    // A French word whose capitals, accented, give a word this spelling accepts.
    bool AccepteSansAccentsMajuscules(const std::string& mot) const;

    const ModuleLangue* monModule;
    int maVariete = kAmericain;
    bool monOxford = true;
    bool monAnglais = false;
    int maRectifications = kLesDeux;
    bool mesMajusculesAccentuees = true;
};

} // namespace lexivor
