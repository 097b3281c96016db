#pragma once

// Files brought into a personal dictionary, and the two exports.
//
// Exports: "txt" is readable, one word a line after a first line "#QUILLANE-MOTS 1", tab-separated:
//   form, language ("fr", "en", "fr+en", "*"), category code, inflected forms ("what=form" joined by
//   " | "), traits (numbers joined by ","), French definition, English definition, "-" when the
//   analysis must not use the word; fields take the word file's escapes, and "\|" "\=" inside the
//   inflected forms. "xml" holds every field of every word, state included.
// Imports read both, our word file, LibreOffice user dictionaries ("OOoUserDict1", "lang:",
// "type:", "---", then the words; a negative list's words are refused), Hunspell personal word lists
// ("*word" forbidden and refused, "word/model" inflected like the model) and plain word lists.
// Reading never throws: any bytes give entries and errors by line.

#include "lexivor/dicoperso/FormatDicoPerso.h"

#include <string>
#include <string_view>
#include <vector>

namespace lexivor::dicoperso {

// The kinds of line errors; the first four were corrected and their word added.
enum SorteErreurLigne : int {
    kErrCategorieRemplacee = 0,
    kErrLangueRemplacee = 1,
    kErrBlancsRetires = 2,
    kErrDoublonFusionne = 3,
    kErrLigneIllisible = 4,
    kErrFormeInvalide = 5,
    kErrEncodage = 6,
    kErrTropLong = 7,
    kNombreSortesErreur = 8,
};
inline bool EstSorteRecuperable(int sorte) { return sorte >= 0 && sorte < 4; }

struct EntreeImportee {
    MotStocke mot;        // categorie empty: to infer; masqueLangue 0: to choose
    bool inferer = false; // a bare word: its forms are inferred
    std::string modele;   // "word/model": inflected like the model
    int ligne = 0;
    std::string texte;    // the line, for the report
};

struct ErreurLigne {
    int sorte = 0;
    int ligne = 0;
    std::string texte;
};

struct LectureImportation {
    int lignes = 0;   // lines processed
    int ignorees = 0; // headers, comments, blank lines
    std::vector<EntreeImportee> entrees;
    std::vector<ErreurLigne> erreurs;
};

LectureImportation LisImportation(std::string_view octets);

std::string EcrisExportTexte(const ContenuMots& contenu);
std::string EcrisExportXML(const ContenuMots& contenu, std::string_view titre);

// A line longer than this is refused whole (bytes).
inline constexpr std::size_t kLongueurMaxLigne = 4096;

} // namespace lexivor::dicoperso
