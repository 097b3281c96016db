#pragma once

// Tables derived from the dictionary texts, built on the user's machine into the cache folder (never
// shipped: they are made from the works installed here) and rebuilt whenever a source changes:
// - antonyms: French pairs read off the Littré's etymologies (« In.... 1, et connu », « Mal, et
//   heureux », « Dé.... préfixe, et faire », « Non, et … »), kept only when both words are lemmas of
//   the French spelling dictionary; English pairs from WordNet's antonym pointers (`!`);
// - families: a French base and the words the Littré derives from it (« Diminutif de maison »,
//   « (voy. AIMER) », « Dé.... préfixe, et monter », an etymology that is only the base word),
//   both lemmas of the French dictionary; English words joined by WordNet's derivation pointers (`+`);
// - origins: the languages a word comes from, nearest first (the Littré's ÉTYMOLOGIE, GCIDE's
//   etymology brackets), and for French the earliest century of its HISTORIQUE.
// Every entry is ours, not the works': the records say so (`derivee`).
//
// Kept as three text files of the cache folder, each headed by the sources' stamp, its line count and
// a checksum of its lines: a table whose stamp differs is rebuilt, one whose file is damaged is set
// aside and rebuilt, never trusted. Building reads every article once (a few seconds); the process-wide tables are built on a
// background thread (PrepareEnArrierePlan), or on the first thread that needs them.
// Read back, the files stay mapped: the origins (asked for every word the analysis builds) are answered
// in place from their sorted lines, every line checked when the file is opened; the antonyms and
// families (asked only by the pages) are checked when opened and put into maps at the first question.
//
// Immutable once built: any thread may read them.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lexivor {

// An origin language: its code in the tables, the group the statistics count it in (1 ancient
// languages, 2 Romance, 3 Germanic, 4 other) and its name.
struct LangueOrigine {
    std::uint16_t code;
    std::uint8_t groupe;
    const char* nom;
};
const std::vector<LangueOrigine>& DonneLanguesOrigine();

struct OrigineDerivee {
    std::string naissance;              // "XIe siècle"; empty when the work dates nothing
    std::vector<std::uint16_t> langues; // nearest first
    bool derivee = true;
};

struct FamilleDerivee {
    std::string base;
    std::vector<std::string> mots;      // the words derived from the base, the base left out
    bool derivee = true;
};

class FichierCache;

class TablesDerivees {
public:
    // What the tables are made from. An empty path leaves that source out.
    struct Sources {
        std::string littre;   // ".../XMLittre" (its .idx, .ifo and .dict.dz)
        std::string gcide;    // ".../gcide" (its .index and .dict.dz)
        UniChemin wordnet;    // the folder of WordNet's data files
        UniChemin dicFrancais; // the French .dic (its .aff beside it): what EstLemmeFrancais reads
        // A French word is a lemma of the spelling dictionary; without it no French pair is kept.
        std::function<bool(std::string_view)> estLemmeFrancais;
    };

    // The sources of the data folders, the French lemmas from the loaded French module (or one
    // loaded for the purpose).
    static Sources DonneSourcesCommunes();
    // The stamp of the sources' files (names, sizes, dates) and of the format.
    static std::uint64_t DonneEmpreinte(const Sources& sources);

    // Built from the sources, in memory. A source that cannot be read adds nothing.
    static std::shared_ptr<TablesDerivees> Construis(const Sources& sources);
    // The tables kept in `dossier` when all three are whole and made from these sources; otherwise
    // built and written there (atomically; a folder that cannot be written only loses the keeping).
    // Each file is read through FichierCache: one that is damaged is set aside (".endommage"), one of
    // another format or of other sources replaced.
    static std::shared_ptr<const TablesDerivees> Obtiens(const Sources& sources, const UniChemin& dossier);
    // The tables kept in `dossier` when all three are whole and made from these sources; null
    // otherwise (nothing built, nothing written).
    static std::shared_ptr<const TablesDerivees> Lis(const Sources& sources, const UniChemin& dossier);
    // The process's tables (the user's cache folder), built once per set of data folders; the
    // first caller builds them, the others wait.
    static std::shared_ptr<const TablesDerivees> Commun();
    // Starts Commun() on a background thread, so that no user action waits for the building (once
    // per set of data folders).
    static void PrepareEnArrierePlan();
    // Stops a building under way (nothing of it is kept) and waits for it: the engine's end calls it
    // before it frees what the building reads.
    static void Arrete();
    // The engine starts again: buildings may run.
    static void Reprends();
    // For the rest of the process the tables are only read from the cache folder, never built (a
    // building under way stops): a headless run shows no origins, and it would end before a
    // building does, keeping nothing of it.
    static void MetsLectureSeule();
    // The process's tables when they are ready; null while they are read or built (the building is
    // then started in the background): for the callers that must not wait, such as the analysis.
    static std::shared_ptr<const TablesDerivees> DonneSiPretes();
    // The three files of a folder.
    static std::vector<UniChemin> DonneFichiers(const UniChemin& dossier);

    // Whether these tables were built (rather than read from the cache folder).
    bool SontConstruites() const { return monConstruites; }

    // The antonyms of a lemma (case ignored), in the tables' order; empty when none.
    std::vector<std::string> DonneAntonymes(eLangue langue, std::string_view lemme) const;
    // The families of a lemma: the one whose base it is, then those of its bases.
    std::vector<FamilleDerivee> DonneFamilles(eLangue langue, std::string_view lemme) const;
    // The origin of a lemma; none when the works tell none.
    std::optional<OrigineDerivee> DonneOrigine(eLangue langue, std::string_view lemme) const;
    // The origin of a lemma already in lower case, read in place: its birth and the codes of its
    // languages, nearest first ("1,20"; each a known code). False when the works tell none.
    struct VueOrigine {
        std::string_view naissance;
        std::string_view codes;
    };
    bool TrouveOrigine(eLangue langue, std::string_view lemmeMinuscules, VueOrigine& vue) const;
    // Calls `f(code)` for each language of `VueOrigine::codes`.
    template <class F>
    static void PourChaqueLangue(std::string_view codes, F&& f) {
        std::uint32_t code = 0;
        for (const char c : codes) {
            if (c == ',') {
                f(static_cast<std::uint16_t>(code));
                code = 0;
            } else {
                code = code * 10 + static_cast<std::uint32_t>(c - '0');
            }
        }
        if (!codes.empty())
            f(static_cast<std::uint16_t>(code));
    }
    std::size_t NombreOrigines(eLangue langue) const;

    std::size_t NombrePairesAntonymes(eLangue langue) const;
    std::size_t NombreLiensFamilles(eLangue langue) const;

    // Adds an entry (building, and the tests' small tables); lemmas are kept in lower case.
    void AjouteAntonymes(eLangue langue, std::string_view a, std::string_view b);
    void AjouteFamille(eLangue langue, std::string_view base, std::string_view mot);
    void AjouteOrigine(eLangue langue, std::string_view lemme, OrigineDerivee origine);

private:
    friend struct LectureTables;
    static int Rang(eLangue langue) { return langue == kAnglais ? 1 : 0; }
    // The origins built in maps become sorted lines, as a file reads back.
    void FigeOrigines();
    bool IndexeOrigines(std::string_view corps, bool arretable);
    // The antonyms and families of the files, put into maps at the first question.
    void LisLiens() const;

    using Liens = std::map<std::string, std::vector<std::string>, std::less<>>;
    Liens mesAntonymes[2];
    Liens mesDerives[2]; // base → derived words
    Liens mesBases[2];   // derived word → bases
    std::map<std::string, OrigineDerivee> mesOrigines[2]; // while building
    std::size_t mesNombresPaires[2] = {0, 0};
    std::size_t mesNombresLiens[2] = {0, 0};
    bool monConstruites = false;

    // The origins as sorted lines "code\tlemma\tbirth\tcodes" of `monCorpsOrigines` (the mapped
    // file's body, or the built tables' own text); each line's start and field lengths.
    struct LigneOrigine {
        std::uint32_t debut;
        std::uint16_t lemme, naissance, codes;
    };
    std::string_view monCorpsOrigines;
    std::string monTexteOrigines; // the built tables' body
    std::vector<LigneOrigine> mesLignesOrigines[2];
    bool monOriginesFigees = false;
    // The bodies of the antonyms and families files, checked, read at the first question.
    std::string_view mesCorpsLiens[2];
    mutable std::once_flag monLiensLus;
    // The files the views above point into.
    std::vector<std::shared_ptr<const FichierCache>> mesFichiers;
};

// What the Littré's etymology of a French word says, as the building reads it (exposed for tests).
struct EtymologieLue {
    std::string antonyme;            // the word the prefix negates ("connu" for « inconnu »)
    std::vector<std::string> bases;  // candidate bases of the word's family
    std::string basePrefixee;        // the one a prefix is put before (« Co, avec, et relation »)
    std::vector<std::uint16_t> langues;
};
EtymologieLue LisEtymologieLittre(std::string_view lemme, std::string_view etymologie);
// The origin languages of a GCIDE etymology bracket, nearest first ("OE. hous, AS. hūs" → 26, 21).
std::vector<std::uint16_t> LisLanguesGcide(std::string_view etymologie);

} // namespace lexivor
