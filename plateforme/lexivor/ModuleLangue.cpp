/*
 * Loads one language's files into a ModuleLangue and answers spelling, suggestion and variant
 * questions from it. Charge works in a fixed order: it finds and checks the descriptor, reads the
 * affix file, runs Nuspell's reading beside the module's own, and last loads the data rules, which
 * need the finished dictionary. Its failures travel as exceptions and come out as a code in the
 * result, with no module. The variant dictionaries and the rectified spellings are filled later,
 * on demand, each behind a once_flag so that concurrent first calls do not build them twice.
 */
#include "lexivor/ModuleLangue.h"

#include "VersionQuillane.h"
#include "fondrel/Exceptions.h"
#include "fondrel/Fichier.h"
#include "fondrel/TamponMemoire.h"
#include "lexivor/FichierAffixes.h"
#include "lexivor/GraphiesRectifiees.h"
#include "lexivor/IndexMorphologique.h"
#include "lexivor/LexiqueAnglais.h"
#include "lexivor/Lexivor.h"
#include "lexivor/ReglesDonnees.h"
#include "lexivor/Thesaurus.h"

#include <nuspell/dictionary.hxx>

#include <atomic>
#include <future>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <optional>
#include <istream>
#include <streambuf>

namespace lexivor {

namespace {

// Lends a block of bytes to Nuspell as a stream, without a copy.
class TamponLecture : public std::streambuf {
public:
    // The stream borrows the bytes, so the block must outlive it. setg asks for a non-const
    // pointer, but this buffer has only a read area, so the cast leads to no write. At the end of
    // the block the base class reports end of file.
    explicit TamponLecture(std::string_view octets) {
        char* debut = const_cast<char*>(octets.data());
        setg(debut, debut, debut + octets.size());
    }
};

// A load failure with its code.
struct EchecChargement {
    ErreurChargement code;
    UniChaine explication;
};

// EchecChargement does not derive from std::exception, so the handlers for library errors let it
// through to its own handler in Charge, code intact. That holds even from the task behind
// `lectures`, whose get() rethrows it.
[[noreturn]] void Echoue(ErreurChargement code, const UniChaine& explication) {
    throw EchecChargement{code, explication};
}

// The folders where the files of a language are looked for, in order.
std::vector<UniChemin> DossiersCandidats(eLangue langue, const std::vector<UniChemin>& dossiers) {
    // Entries come in pairs, the language's own folder at even indexes and the data folder itself
    // at odd ones; Charge steps by two to visit only the former. Two data folders give four
    // candidates.
    std::vector<UniChemin> candidats;
    for (const UniChemin& dossier : dossiers) {
        UniChemin propre = dossier;
        propre.AjouteComposantChemin("lexivor").AjouteComposantChemin(CodeDossierLangue(langue));
        candidats.push_back(propre);
        candidats.push_back(dossier);
    }
    return candidats;
}

UniChemin Dans(const UniChemin& dossier, const std::string& nom) {
    UniChemin chemin = dossier;
    chemin.AjouteComposantChemin(UniChaine::DepuisUTF8(nom));
    return chemin;
}

// The first folder holding `nom`, or an empty path.
UniChemin TrouveDossierDe(const std::vector<UniChemin>& candidats, const std::string& nom) {
    for (const UniChemin& dossier : candidats)
        if (RoutinesFichier::FichierExiste(Dans(dossier, nom)))
            return dossier;
    return UniChemin();
}

// The folder holding both files of the dictionary `base` (.aff and .dic), or an empty path.
UniChemin TrouveDossierDictionnaire(const std::vector<UniChemin>& candidats, const std::string& base) {
    const UniChemin dossier = TrouveDossierDe(candidats, base + ".aff");
    if (dossier.EstVide() || !RoutinesFichier::FichierExiste(Dans(dossier, base + ".dic")))
        return UniChemin();
    return dossier;
}

// Nuspell's reading of an affix file and a dictionary held in memory.
std::unique_ptr<nuspell::Dictionary> LisNuspell(std::string_view aff, std::string_view dic) {
    // The streams are used only within this call, so the two blocks may go afterwards. A loading
    // error leaves as an exception, so a returned pointer holds a loaded dictionary.
    TamponLecture tamponAff(aff), tamponDic(dic);
    std::istream fluxAff(&tamponAff), fluxDic(&tamponDic);
    auto dictionnaire = std::make_unique<nuspell::Dictionary>();
    dictionnaire->load_aff_dic(fluxAff, fluxDic);
    return dictionnaire;
}

sdd::TamponMemoire LisFichier(const UniChemin& chemin) {
    try {
        return sdd::TamponMemoire(chemin);
    } catch (const sdd::exceptions::Exception& e) {
        Echoue(kErreurModuleEndommage, e.MessageComplet());
    }
}

} // namespace

// One variant dictionary named by the descriptor. A once_flag can be neither copied nor moved,
// which is why each variant is allocated on its own and the module keeps pointers to them.
struct ModuleLangue::Variete {
    std::string code;
    std::string base;
    std::once_flag charge;
    // Atomic because EstVarieteLue reads it without going through `charge`, possibly while another
    // thread is loading.
    std::atomic<bool> lue{false};                      // its files were read (or tried)
    std::unique_ptr<nuspell::Dictionary> dictionnaire; // null when it could not be loaded
};

struct ModuleLangue::Rectifications {
    std::once_flag construites;
    std::unique_ptr<GraphiesRectifiees> graphies;
};

ModuleLangue::ModuleLangue() : mesRectifications(std::make_unique<Rectifications>()) {}
ModuleLangue::~ModuleLangue() = default;

const GraphiesRectifiees& ModuleLangue::DonneGraphiesRectifiees() const {
    // If the build throws, the flag stays unset and the next call tries again. It needs monIndex,
    // which Charge sets before handing the module out.
    std::call_once(mesRectifications->construites,
                   [this] { mesRectifications->graphies = GraphiesRectifiees::Construis(*monIndex); });
    return *mesRectifications->graphies;
}

void ModuleLangue::DonneVersion(int& majeure, int& mineure, int& correctif) const {
    majeure = monDescripteur.version[0];
    mineure = monDescripteur.version[1];
    correctif = monDescripteur.version[2];
}

bool ModuleLangue::EstCorrect(const UniChaine& mot) const {
    return monDictionnaire->spell(mot.EnUTF8());
}

std::vector<UniChaine> ModuleLangue::DonneSuggestions(const UniChaine& mot) const {
    std::vector<std::string> propositions;
    monDictionnaire->suggest(mot.EnUTF8(), propositions);
    std::vector<UniChaine> sortie;
    sortie.reserve(propositions.size());
    for (const auto& p : propositions)
        sortie.push_back(UniChaine::DepuisUTF8(p));
    return sortie;
}

// Null means either an unknown code or a variant that could not be loaded. The dictionary belongs
// to the module, so the pointer is valid only while the module lives.
const nuspell::Dictionary* ModuleLangue::DonneDictionnaireVariete(std::string_view code) const {
    for (const auto& variete : mesVarietes) {
        if (variete->code != code)
            continue;
        // A failure caught inside the lambda still ends the call normally, so the variant is
        // logged once and not tried again. bad_alloc is let out, which leaves the flag unset, and
        // a later call makes a new attempt.
        std::call_once(variete->charge, [&] {
            const UniChemin dossier = TrouveDossierDictionnaire(mesDossiers, variete->base);
            try {
                if (dossier.EstVide())
                    throw std::runtime_error("fichiers introuvables");
                const sdd::TamponMemoire aff(Dans(dossier, variete->base + ".aff"));
                const sdd::TamponMemoire dic(Dans(dossier, variete->base + ".dic"));
                FichierAffixes::Lis(aff.Vue()); // Nuspell is not shown a file it would crash on
                variete->dictionnaire = LisNuspell(aff.Vue(), dic.Vue());
            } catch (const std::bad_alloc&) {
                throw;
            } catch (const sdd::exceptions::Exception& e) {
                std::cerr << "Lexivor : dictionnaire " << variete->base << " : " << e.MessageComplet() << '\n';
            } catch (const std::exception& e) {
                std::cerr << "Lexivor : dictionnaire " << variete->base << " : " << e.what() << '\n';
            }
            variete->lue = true;
        });
        return variete->dictionnaire.get();
    }
    return nullptr;
}

// Tells whether a load was attempted, not whether it succeeded, and does not start one itself.
bool ModuleLangue::EstVarieteLue(std::string_view code) const {
    for (const auto& variete : mesVarietes)
        if (variete->code == code)
            return variete->lue;
    return false;
}

UniChemin ModuleLangue::DonneCheminDictionnaireVariete(std::string_view code) const {
    for (const auto& variete : mesVarietes)
        if (variete->code == code) {
            const UniChemin dossier = TrouveDossierDictionnaire(mesDossiers, variete->base);
            return dossier.EstVide() ? UniChemin() : Dans(dossier, variete->base + ".dic");
        }
    return {};
}

std::size_t ModuleLangue::DonneMemoire() const {
    return monIndex->DonneMemoire() + (monThesaurus ? monThesaurus->DonneMemoire() : 0);
}

ModuleLangue::Chargement ModuleLangue::Charge(eLangue langue, const std::vector<UniChemin>& dossiers,
                                              bool avecThesaurus) {
    Chargement resultat;
    try {
        const std::vector<UniChemin> candidats = DossiersCandidats(langue, dossiers);
        // Handed to `resultat` only at the very end of this block, so the caller gets a complete
        // module or none.
        std::shared_ptr<ModuleLangue> module(new ModuleLangue());

        // Descriptor: only in the language's own folder of a data folder.
        UniChemin cheminDescripteur;
        for (std::size_t i = 0; i < candidats.size() && cheminDescripteur.EstVide(); i += 2)
            if (RoutinesFichier::FichierExiste(Dans(candidats[i], "module.txt")))
                cheminDescripteur = Dans(candidats[i], "module.txt");
        if (cheminDescripteur.EstVide())
            Echoue(kErreurModuleManquant, UniChaine("Descripteur de module introuvable"));
        {
            const sdd::TamponMemoire texte = LisFichier(cheminDescripteur);
            try {
                module->monDescripteur = DescripteurModule::Lis(texte.Vue(), langue);
            } catch (const sdd::exceptions::ErreurDeserialisation& e) {
                Echoue(kErreurModuleEndommage, e.MessageComplet());
            }
        }
        // Filled before the version check, so that an incompatible module still reports its
        // version. The check itself looks at the major number alone: a different minor number is
        // accepted.
        resultat.versionConnue = true;
        for (int i = 0; i < 3; ++i)
            resultat.version[i] = module->monDescripteur.version[i];
        if (module->monDescripteur.version[0] != QUILLANE_VERSION_MAJEURE)
            Echoue(kErreurModuleIncompatible, UniChaine("Version de module incompatible"));

        // The descriptor's own folder comes first.
        std::vector<UniChemin> ordre{cheminDescripteur.DonneParent()};
        ordre.insert(ordre.end(), candidats.begin(), candidats.end());

        const std::string& base = module->monDescripteur.dictionnaire;
        const UniChemin dossierDico = TrouveDossierDictionnaire(ordre, base);
        if (dossierDico.EstVide())
            Echoue(kErreurModuleManquant, UniChaine::DepuisUTF8("Dictionnaire " + base + " introuvable"));
        module->monCheminDic = Dans(dossierDico, base + ".dic");
        const sdd::TamponMemoire aff = LisFichier(Dans(dossierDico, base + ".aff"));
        const sdd::TamponMemoire dic = LisFichier(module->monCheminDic);

        // The affix file is checked before Nuspell sees it: Nuspell takes a truncated file without a
        // word and crashes on some faults (an encoding unknown to ICU). Then our reading of the .dic
        // (checks, morphology) and of the thesaurus runs beside Nuspell's.
        std::optional<FichierAffixes> affixes;
        try {
            affixes = FichierAffixes::Lis(aff.Vue());
        } catch (const sdd::exceptions::ErreurDeserialisation& e) {
            Echoue(kErreurModuleEndommage, e.MessageComplet());
        }
        // English sentences are tagged with a lexicon of its own: read beside the dictionary, so
        // that the first English sentence analysed does not wait for it (once per process).
        std::future<void> lexique;
        if (langue == kAnglais)
            lexique = std::async(std::launch::async, [] { LexiqueAnglais::Commun(); });
        // The task uses aff, dic, affixes, ordre and module by reference. A future from std::async
        // waits for its task when destroyed, and `lectures` is declared after them, so the wait
        // comes before they go, even when an exception unwinds this block. `affixes` is moved from
        // in the task and must not be used afterwards.
        auto lectures = std::async(std::launch::async, [&]() {
            try {
                module->monIndex = IndexMorphologique::Pour(Dans(dossierDico, base + ".aff"), module->monCheminDic,
                                                            dic.Vue(), std::move(*affixes));
            } catch (const sdd::exceptions::ErreurDeserialisation& e) {
                Echoue(kErreurModuleEndommage, e.MessageComplet());
            }
            const std::string& thesaurus = module->monDescripteur.thesaurus;
            if (!avecThesaurus || thesaurus.empty())
                return;
            // Finding no .idx leaves the module without thesaurus and without error, while a
            // failure to load one that was found gives 400.
            const UniChemin dossierThesaurus = TrouveDossierDe(ordre, thesaurus + ".idx");
            if (dossierThesaurus.EstVide())
                return;
            try {
                module->monThesaurus = Thesaurus::Charge(Dans(dossierThesaurus, thesaurus + ".idx"),
                                                         Dans(dossierThesaurus, thesaurus + ".dat"));
            } catch (const sdd::exceptions::Exception& e) {
                Echoue(kErreurModuleEndommage, e.MessageComplet());
            }
        });
        // Held back instead of thrown at once: a faulty file may make both readings fail, only one
        // error can be reported, and that of `lectures` has to win.
        std::exception_ptr erreurNuspell;
        try {
            module->monDictionnaire = LisNuspell(aff.Vue(), dic.Vue());
        } catch (...) {
            erreurNuspell = std::current_exception();
        }
        lectures.get(); // our own verdict first: it names the faulty line
        if (lexique.valid())
            lexique.get();
        if (erreurNuspell) {
            // bad_alloc goes on to become a launch error (100), since it says nothing about the
            // files; Nuspell's other errors mark the module as damaged (400).
            try {
                std::rethrow_exception(erreurNuspell);
            } catch (const std::bad_alloc&) {
                throw;
            } catch (const std::exception& e) {
                Echoue(kErreurModuleEndommage, UniChaine::DepuisUTF8(std::string("Nuspell : ") + e.what()));
            }
        }
        // Only the names are kept here. The files are read at the first DonneDictionnaireVariete,
        // so a missing variant does not fail the load.
        for (const auto& [code, base] : module->monDescripteur.variantes) {
            auto variete = std::make_unique<Variete>();
            variete->code = code;
            variete->base = base;
            module->mesVarietes.push_back(std::move(variete));
        }
        // The rules of the first data folder that has them; a refused file is said in the log and
        // leaves the others loaded.
        for (const UniChemin& dossier : dossiers) {
            UniChemin regles = dossier;
            regles.AjouteComposantChemin("lexivor").AjouteComposantChemin("regles").AjouteComposantChemin(
                CodeDossierLangue(langue));
            if (!RoutinesFichier::DossierExiste(regles))
                continue;
            // A plain reference instead of the shared pointer: if the rules kept the check, a
            // captured shared pointer would make the module own itself and never be freed.
            // EstCorrect can already be called, as monDictionnaire is set.
            const ModuleLangue& lu = *module;
            module->mesRegles = JeuReglesDonnees::ChargeDossier(
                regles.Natif(), langue, [&lu](std::u16string_view mot) { return lu.EstCorrect(UniChaine(mot)); },
                module->mesErreursRegles);
            for (const ErreurRegles& e : module->mesErreursRegles)
                std::cerr << "Lexivor : règles " << CodeDossierLangue(langue) << ", fichier refusé : " << e.Texte()
                          << '\n';
            break;
        }
        // Moved only now that `lectures` has finished using it; the variants will be searched for
        // in these same folders.
        module->mesDossiers = std::move(ordre);
        resultat.module = std::move(module);
    } catch (const EchecChargement& echec) {
        resultat.code = echec.code;
        resultat.explication = echec.explication;
    } catch (const std::exception& e) {
        // Reached by what is not a verdict on the module, memory shortage included: the caller
        // gets code 100 rather than an exception.
        resultat.code = kErreurLancement;
        resultat.explication = UniChaine::DepuisUTF8(e.what());
    } catch (...) {
        resultat.code = kErreurLancement;
    }
    return resultat;
}

} // namespace lexivor
