#pragma once

// A corpus of sentences tagged by hand (tests/donnees/etiquetage/*.txt, format in their heads), read
// and measured against the engine's tagging: each sentence goes through the real engine (CtrlCorr),
// and each word's chosen part of speech, and a verb's mood, are read from the prisms the analysis
// files it under (its category and its tense), as the statistics see them. Shared by the accuracy
// test and the bench.

#include "ClientCorrEssai.h"

#include "lexivor/CtrlCorr.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace lexivor::essai {

struct MotAttendu {
    std::string texte;
    std::vector<std::string> etiquettes; // accepted tags ("nom", "v:pp" …); empty: not scored
};

struct PhraseEtiquetee {
    std::vector<MotAttendu> mots;
    std::string origine; // file:line
};

// Throws std::runtime_error, with the line, on a malformed line or an unknown tag.
std::vector<PhraseEtiquetee> LisCorpusEtiquete(const std::filesystem::path& fichier);
// The sentence as text: tokens joined by spaces, none before a closing sign or after an elision.
std::string TexteDe(const PhraseEtiquetee& phrase);

struct MesureEtiquetage {
    int mots = 0;
    int justes = 0;
    std::map<std::string, std::pair<int, int>> parEtiquette; // expected tag (first): right, all
    std::map<std::string, int> confusions;                    // "expected -> found"
    std::vector<std::string> fautes;       // each wrong word in its sentence
    std::vector<std::string> desalignees;  // sentences whose tokens are not the corpus's
    double Precision() const { return mots ? 100.0 * justes / mots : 0.0; }
};

// The tag the engine chose for a token of an analysis: "nom", "v:fini" …; "-" for none.
std::string EtiquetteChoisie(const AnalysePhrase& analyse, int jeton);

// Every sentence through `moteur` (made for the corpus's language).
MesureEtiquetage MesureCorpus(CtrlCorr& moteur, ClientCorrEssai& client,
                              const std::vector<PhraseEtiquetee>& phrases);

// The most frequent confusions, "  12  nom -> v:fini" a line.
std::string DecritConfusions(const MesureEtiquetage& mesure, std::size_t nombre);

} // namespace lexivor::essai
