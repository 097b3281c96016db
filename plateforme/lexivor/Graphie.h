#pragma once

// The spelling a language's words are judged by. French has one; English follows the variety the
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

    // The main dictionary alone (French, and American English).
    explicit Graphie(const ModuleLangue& module);
    // An English module under the settings' variety and Oxford choice; other languages ignore them.
    Graphie(const ModuleLangue& module, int variete, bool oxford);

    // Tells the caches of one language apart: equal keys judge alike.
    int DonneCle() const { return maVariete * 2 + (monOxford ? 1 : 0); }
    int DonneVariete() const { return maVariete; }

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

    const ModuleLangue* monModule;
    int maVariete = kAmericain;
    bool monOxford = true;
    bool monAnglais = false;
};

} // namespace lexivor
