#pragma once

// Life cycle of the linguistic engine and access to its language modules.
//
// A language module (1 French, 2 English) is a descriptor <data folder>/lexivor/<fr|en>/module.txt
// (see DescripteurModule.h), a Nuspell dictionary (.aff and .dic) and, optionally, a MyThes
// thesaurus (.idx and .dat). Each file is looked for in the data folders, in order, first in
// <folder>/lexivor/<fr|en>/ and then in <folder>/ itself; the two files of a pair must sit in the
// same folder. The default folders are the program's installed data (<program>/../share/quillane/
// donnees), the source tree's donnees/ (runs from the build tree), /usr/share/hunspell,
// /usr/share/mythes, /usr/share/wordnet (WordNet.h), /usr/share/verbiste-0.1 (Verbiste.h), and the
// dictionary texts' /usr/share/stardict/dic and /usr/share/dictd.
//
// Load error codes, from the most to the least serious (InitLib returns the most serious one and
// the table lists, for each code met, the languages it concerns, in language order):
//   100 launch error: the engine itself could not work (threads, memory, an unexpected fault);
//   400 damaged module: a file is unreadable or malformed (a truncated .aff, a bad .idx …);
//   300 missing module: no descriptor, or no .aff/.dic, for a requested language;
//   200 incompatible module: the descriptor's major version differs from the engine's.
// A language loads or fails on its own: the others stay usable. A missing thesaurus is no error
// (the language simply has no synonyms).
//
// Threads: InitLib, InitLibApresLectureDesPrefs and FinaliseLib on one thread at a time (the main
// thread); every other function from any thread.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"
#include "lexivor/TableErreursChargement.h"
#include "lexivor/Thesaurus.h"

#include <memory>
#include <cstdint>
#include <vector>

namespace lexivor {

class ModuleLangue;

inline constexpr ErreurChargement kChargementReussi = 0;
inline constexpr ErreurChargement kErreurLancement = 100;
inline constexpr ErreurChargement kErreurModuleIncompatible = 200;
inline constexpr ErreurChargement kErreurModuleManquant = 300;
inline constexpr ErreurChargement kErreurModuleEndommage = 400;

// Rank of a code in the order above: 0 for success, 4 for a launch error.
int DonneGraviteErreur(ErreurChargement code);

// Loads the languages of the mask (bit 1 << langue: 2 French, 4 English, 6 both), one thread per
// language (and, within one, our own reading of its files beside Nuspell's). Afterwards exactly the
// languages of the mask that loaded are available (a second call reloads them). `erreurs` is emptied,
// then filled. With `chargementComplet` false the thesauri are left out (a lighter engine for tools).
// A mask without any language gives 300 for French and English. Returns 0 or the most serious code.
int InitLib(int masqueLangues, bool chargementComplet, TableErreursChargement& erreurs);
// Starts reading the languages of the mask in the background, so that an InitLib with the same mask,
// completeness and data folders that follows takes them instead of reading them again (the program
// starts the reading before its splash animates). Without such an InitLib they are dropped by the next
// InitLib or FinaliseLib.
void PrechargeLib(int masqueLangues, bool chargementComplet);
// Once the application has read its settings: the shared linguistic preferences are marked as read.
void InitLibApresLectureDesPrefs();
// Releases every module; InitLib may run again afterwards. Modules still held by readers live
// until they let them go.
void FinaliseLib();
bool EstInitialisee();

// The engine's version (the program's).
void VersionLexivor(int& majeure, int& mineure, int& correctif);
// The version in the language's descriptor, as read by the last InitLib (or now, when InitLib has
// not seen that language); 0.0.0 when there is no descriptor.
void VersionModuleLangue(eLangue langue, int& majeure, int& mineure, int& correctif);
bool LangueDisponible(eLangue langue);

// Replaces the data folders (an empty list restores the default ones); used by the next InitLib.
void MetsDossiersDonnees(std::vector<UniChemin> dossiers);
std::vector<UniChemin> DonneDossiersDonnees();
// Changes each time the folders are set: a reader that keeps what it read from them knows at the cost
// of one load whether to read them again.
std::uint64_t DonneVersionDossiersDonnees();
std::vector<UniChemin> DonneDossiersDonneesParDefaut();

// The loaded module of a language, or null.
std::shared_ptr<const ModuleLangue> DonneModule(eLangue langue);

// Meanings and synonyms of a word in the language's thesaurus; empty without thesaurus or entry.
std::vector<SensSynonymes> DonneSynonymes(eLangue langue, const UniChaine& mot);

} // namespace lexivor
