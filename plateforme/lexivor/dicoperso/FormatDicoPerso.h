#pragma once

// The files of a personal dictionary, read and written whole.
//
// Word file "<name>.qlf": UTF-8 text, one record per line ending in "\n", fields separated by a tab;
// in a field a backslash escapes "\\", "\t" (tab), "\n" (line feed) and "\r".
//   QUILLANE-DICOPERSO <tab> <format version>          first line; this program writes and reads 1
//   M <tab> id <tab> language mask <tab> category <tab> state <tab> flags <tab> form [<tab> more…]
//   F <tab> id <tab> inflected form <tab> what it is
//   D <tab> id <tab> language (1 French, 2 English) <tab> definition
//   A <tab> id <tab> attribute number
//   FIN <tab> number of records above it                last line: a cut file is seen as such
// Word identifiers are decimal, never 0, unique; a word's F, D and A records follow its M record.
// Flags: bit 1 not used by the analysis. Records of another letter, and fields after the known
// ones, come from a later version: they are kept as they are and written back.
//
// Companion "<name>.xml": an element <dicoPerso format="1"> holding <identifiant> (the dictionary's
// identifier string), <titre>, and <attributs actif="1|0" afficherListe="1|0" statutsChanges="1|0"/>.
// The texts of <identifiant> and <titre> take the word file's escapes, and "\s" for a space at either
// end (XML readers trim them). Other elements and attributes are kept and written back.
//
// A file that breaks these rules is damaged (ErreurFormatDicoPerso with why, in French).

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lexivor::dicoperso {

inline constexpr int kVersionFormat = 1;

class ErreurFormatDicoPerso : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A word as stored (UTF-8).
struct MotStocke {
    std::uint32_t identificateur = 0;
    unsigned masqueLangue = 1;
    std::string categorie;
    unsigned etat = 0;
    unsigned drapeaux = 0; // 1: not used by the analysis
    std::string forme;
    std::vector<std::string> autresChamps;              // later versions' fields of M
    std::vector<std::pair<std::string, std::string>> flexions; // form, what it is
    std::map<int, std::string> definitions;             // by language
    std::vector<int> attributs;
    std::vector<std::string> autresLignes;              // later versions' records of this word
    bool NePasUtiliserPourAnalyse() const { return drapeaux & 1u; }
    friend bool operator==(const MotStocke&, const MotStocke&) = default;
};

struct ContenuMots {
    std::map<std::uint32_t, MotStocke> mots;
    std::vector<std::string> autresLignes; // later versions' records of no word
};

// ErreurFormatDicoPerso when damaged.
ContenuMots LisFichierMots(std::string_view octets);
std::string EcrisFichierMots(const ContenuMots& contenu);

struct ContenuCompagnon {
    std::string identifiant;
    std::string titre;
    bool actif = true;
    bool afficherListe = false;
    bool statutsChanges = false;
    std::string xmlOriginal; // what was read, so that unknown parts survive a rewrite
};

ContenuCompagnon LisFichierCompagnon(std::string_view octets);
std::string EcrisFichierCompagnon(const ContenuCompagnon& contenu);

bool EstUTF8Valide(std::string_view octets);

// A field's escapes (backslash, tab, line feed, carriage return; "\\s" a space when read back).
std::string Echappe(std::string_view texte);
// False on a broken escape.
bool Desechappe(std::string_view texte, std::string& sortie);

} // namespace lexivor::dicoperso
