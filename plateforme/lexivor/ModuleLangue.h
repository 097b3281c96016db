#pragma once

// A loaded language module: its descriptor, its Nuspell dictionary, the morphology index of its
// .dic and, when installed, its thesaurus. Immutable once loaded, so any number of threads may
// read it at once; modules are handed out as shared pointers (lexivor::DonneModule), which keeps
// one alive for its readers even after FinaliseLib.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"
#include "lexivor/DescripteurModule.h"
#include "lexivor/TableErreursChargement.h"

#include <memory>
#include <string_view>
#include <vector>

namespace nuspell {
inline namespace v5 {
class Dictionary;
}
} // namespace nuspell

namespace lexivor {

class GraphiesRectifiees;
class IndexMorphologique;
class JeuReglesDonnees;
class Thesaurus;
struct ErreurRegles;

class ModuleLangue {
public:
    // Outcome of a load: the code (0 or one of the load error codes) and, on success, the module.
    // The descriptor's version is known from the moment the descriptor could be read.
    struct Chargement {
        ErreurChargement code = 0;
        std::shared_ptr<const ModuleLangue> module;
        bool versionConnue = false;
        int version[3] = {0, 0, 0};
        UniChaine explication; // why it failed, for the log
    };

    // Looks for the module of `langue` in the data folders (see lexivor::MetsDossiersDonnees) and loads
    // it; never throws. Without `avecThesaurus` the thesaurus is left out.
    static Chargement Charge(eLangue langue, const std::vector<UniChemin>& dossiers, bool avecThesaurus);

    ~ModuleLangue();
    ModuleLangue(const ModuleLangue&) = delete;
    ModuleLangue& operator=(const ModuleLangue&) = delete;

    eLangue DonneLangue() const { return monDescripteur.langue; }
    const DescripteurModule& DonneDescripteur() const { return monDescripteur; }
    void DonneVersion(int& majeure, int& mineure, int& correctif) const;
    const UniChemin& DonneCheminDictionnaire() const { return monCheminDic; } // the .dic

    // Spelling of one word (no spaces), as Nuspell judges it.
    bool EstCorrect(const UniChaine& mot) const;
    std::vector<UniChaine> DonneSuggestions(const UniChaine& mot) const;

    const nuspell::Dictionary& DonneDictionnaire() const { return *monDictionnaire; }
    // The dictionary of a regional variety the descriptor names ("variante.GB=en_GB"), loaded on
    // the first request (from any thread; the others wait for it) so that a variety nobody asks
    // for costs neither load time nor memory. Null when the descriptor names none, or when its
    // files are missing or damaged (said once in the log).
    const nuspell::Dictionary* DonneDictionnaireVariete(std::string_view code) const;
    // That variety's files have been read (some word or setting needed them).
    bool EstVarieteLue(std::string_view code) const;
    // The .dic of that variety (its .aff beside it); empty when the descriptor names none or its
    // files are not found.
    UniChemin DonneCheminDictionnaireVariete(std::string_view code) const;
    const IndexMorphologique& DonneIndexMorphologique() const { return *monIndex; }
    // Which entries are spelt before and after the 1990 rectifications, worked out from the main
    // dictionary on the first request (from any thread; the others wait for it): only a setting
    // that keeps one spelling pays for it.
    const GraphiesRectifiees& DonneGraphiesRectifiees() const;
    // Null when the module has no thesaurus.
    const Thesaurus* DonneThesaurus() const { return monThesaurus.get(); }

    // The rules read from the data folder's lexivor/regles/<fr|en>/ (null when there is none), and
    // the files refused, each with its line and reason.
    const JeuReglesDonnees* DonneRegles() const { return mesRegles.get(); }
    const std::vector<ErreurRegles>& DonneErreursRegles() const { return mesErreursRegles; }

    // Memory held by our own structures (the Nuspell dictionary not counted).
    std::size_t DonneMemoire() const;

private:
    ModuleLangue();

    DescripteurModule monDescripteur;
    UniChemin monCheminDic;
    std::unique_ptr<nuspell::Dictionary> monDictionnaire;
    std::unique_ptr<IndexMorphologique> monIndex;
    std::unique_ptr<Thesaurus> monThesaurus;
    std::unique_ptr<JeuReglesDonnees> mesRegles;
    std::vector<ErreurRegles> mesErreursRegles;
    struct Variete;
    std::vector<std::unique_ptr<Variete>> mesVarietes; // one per descriptor entry, fixed after the load
    std::vector<UniChemin> mesDossiers;                 // where the varieties' files are looked for
    struct Rectifications;
    std::unique_ptr<Rectifications> mesRectifications;
};

} // namespace lexivor
