#pragma once

// Fuzzing that runs with the tests: each driver feeds one parser of outside data a stream of inputs
// made by mutating a small corpus of valid seeds (graines/<driver>/). The stream is deterministic — the
// random generator's seed derives from the driver's name — so a failure found once is found again on
// every run and on every machine.
//
// The number of inputs is the driver's own default, or QUILLANE_FUZZ_ENTREES when set (the sanitizer
// runs set it higher). Before each input is tried it is written to the build folder
// (dernier-essai-<driver>): when a parser crashes, that file is the input that did it, ready to be added
// to the driver's seeds. QUILLANE_FUZZ_REJOUE=<file> replays one input instead of the stream.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// The seeds of one driver: the files of graines/<driver>/, read as bytes, sorted by name.
std::vector<std::string> LitGraines(std::string_view pilote);

// The number of inputs a driver tries: QUILLANE_FUZZ_ENTREES when set to a positive number, else the
// driver's default.
std::size_t NombreEntrees(std::size_t parDefaut);

// Mutations of byte strings, in the way of the usual coverage-less fuzzers: bit flips, bytes
// replaced by values that often hit limits (0, 0xFF, 0x7F, 0x80, digits, quotes, brackets), bytes
// inserted, removed or duplicated, runs copied from another seed, lengths cut, and numbers in
// the text replaced by large or negative ones. Several mutations are stacked on one input.
class Mutateur {
public:
    explicit Mutateur(std::uint64_t graine);

    std::string Mute(const std::string& source, const std::vector<std::string>& corpus);

private:
    std::size_t Hasard(std::size_t borne);  // in [0, borne)
    void MuteUneFois(std::string& texte, const std::vector<std::string>& corpus);

    std::mt19937_64 fHasard;
};

// Tries one input on the parser. The parser's own, documented refusal of bad data is caught there;
// anything else that escapes is a fault, reported by the test.
using Essai = std::function<void(std::string_view)>;

struct BilanFuzz {
    std::size_t fEntrees = 0;    // inputs tried, seeds included
    std::size_t fAcceptees = 0;  // inputs the parser read without refusing them
};

// Runs a driver: every seed as it stands, then NombreEntrees(parDefaut) mutated inputs. `essai` returns
// true when the parser accepted the input, false when it refused it with its own error. Any other
// exception fails the test with the index of the input, which stays in dernier-essai-<driver>; so does
// a run where no input at all was accepted (the parser was not exercised). A replayed input is tried
// alone, accepted or not.
BilanFuzz Parcours(std::string_view pilote, std::size_t parDefaut,
                   const std::function<bool(std::string_view)>& essai);

}  // namespace fuzz
