#pragma once

// Morphology index of a Hunspell dictionary (.dic) read with its affix file.
//
// Every entry keeps its number (its rank among the entries of the .dic, from 1), its flags and its
// morphological fields ("po:nom is:fem", "st:lemme" …). Entries sit sorted by word in one block of
// text, flag sets and field texts are shared, so the French dictionary (85 000 entries) takes a
// few megabytes. Analysing a word finds its roots: the word itself, a root plus one suffix, a
// prefix plus a root (French elisions: l', d', qu' …), or a prefix plus a root plus a suffix when
// both rules combine; the fields of the rules (tense, person, number) follow those of the root.
// English dictionaries carry no fields: their analyses have an entry number and empty fields.
//
// Sorting and indexing the entries costs more than the program's other loading steps: the tables are
// kept in the user's cache folder ("Morphologie/"), stamped with the dictionary files' paths, sizes,
// dates and inodes, and mapped at the next start (see FichierCache). The affix file is read anew.
//
// Immutable once built: concurrent readers need no lock.

#include "fondrel/UniChaine.h"
#include "lexivor/FichierAffixes.h"
#include "lexivor/IndexHache.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lexivor {

class IndexMorphologique {
public:
    // An inflected form of an entry and the fields of its analysis.
    struct FormeFlechie {
        std::string forme;       // UTF-8
        std::string morphologie; // root fields, then those of the suffix
    };

    struct AnalyseRacine {
        std::uint32_t numeroEntree = 0; // rank of the root in the .dic, from 1
        std::string racine;             // UTF-8
        std::string morphologie;        // root fields, then those of the affixes
        bool parAffixe = false;         // found through a rule rather than as written
        bool parPrefixe = false;        // through a prefix rule (French elisions)
    };

    // Reads the .dic bytes. ErreurDeserialisation when malformed: no entry count on the first line,
    // invalid UTF-8 in a UTF-8 dictionary, bad flags, or far fewer entries than announced (a
    // truncated file: fewer than half).
    static std::unique_ptr<IndexMorphologique> Construis(std::string_view octetsDic, FichierAffixes affixes);
    // The same from the cache folder `dossierCache` (the user's when empty) when its tables of these
    // files are there and whole; otherwise built from `octetsDic` (the bytes of `dic`) and kept there.
    // ErreurDeserialisation as Construis.
    static std::unique_ptr<IndexMorphologique> Pour(const UniChemin& aff, const UniChemin& dic,
                                                    std::string_view octetsDic, FichierAffixes affixes,
                                                    const UniChemin& dossierCache = {});
    // Where the tables of `dic` are kept under `dossierCache`.
    static UniChemin DonneFichier(const UniChemin& dossierCache, const UniChemin& dic);
    // The tables were mapped from the cache folder.
    bool EstProjete() const;

    // Analyses of a UTF-8 word, the most informative first; empty when no root matches.
    std::vector<AnalyseRacine> Analyse(std::string_view mot) const;

    // The forms that the entry numbered `numero` gives with its suffix rules (itself first when it
    // may stand alone); the way back from a lemma and wanted features to a word. Empty for an
    // unknown number.
    std::vector<FormeFlechie> DonneFormes(std::uint32_t numero) const;
    // Every form the dictionary accepts on its own (UTF-8, with repeats): each root that may stand
    // alone, with one suffix, with one prefix, and with both when both rules combine. Prefixes that
    // end in an apostrophe (French elisions: "l'", "qu'") are left out: they would multiply the
    // forms by ten, and the word after the apostrophe is the one that matters.
    void EnumereFormes(const std::function<void(std::string_view)>& forme) const;
    // The word of the entry numbered `numero` (its root); empty for an unknown number.
    std::string_view DonneRacine(std::uint32_t numero) const;
    // The entries whose root is `racine` with the flags and fields of the entry numbered `numero`:
    // the same word written otherwise ("connaitre" beside "connaître"), by number.
    std::vector<std::uint32_t> DonneEntreesJumelles(std::uint32_t numero, std::string_view racine) const;

    std::size_t DonneNombreEntrees() const { return mesEntrees.size(); }
    // Some entry carries morphological fields.
    bool PossedeMorphologie() const { return mesDebutsMorphologies.size() > 2; }
    // Approximate memory held, in bytes.
    std::size_t DonneMemoire() const;

private:
    struct Entree {
        std::uint32_t debutMot;
        std::uint32_t longueurMot;
        std::uint32_t numero;
        std::uint32_t jeuDrapeaux;
        std::uint32_t morphologie;
    };
    struct Jeu {
        std::uint32_t debut;
        std::uint32_t longueur;
    };

    struct Tables;
    IndexMorphologique() = default;
    // The bytes of the tables of a .dic (throws as Construis), stamped with `source`.
    static std::string Ecris(std::string_view octetsDic, const FichierAffixes& affixes, std::uint64_t source);
    // Reads the tables from `octets` (8-byte aligned, which must outlive the index); false, nothing
    // read, when they are not whole tables of `source` with every offset within bounds.
    bool Adopte(std::string_view octets, std::uint64_t source);
    // The rules' look-up tables, from the affix file.
    void PrepareRegles();
    std::string_view MotDe(const Entree& e) const { return {monPoolMots.data() + e.debutMot, e.longueurMot}; }
    std::string_view Morphologie(std::uint32_t k) const {
        return monTexteMorphologies.substr(mesDebutsMorphologies[k], mesDebutsMorphologies[k + 1] - mesDebutsMorphologies[k]);
    }
    bool PossedeDrapeau(const Entree& e, Drapeau d) const;
    bool PeutEtreSeul(const Entree& e) const;
    std::pair<const Entree*, const Entree*> Cherche(std::string_view mot) const;
    void AjouteAnalysesSuffixes(std::string_view mot, const RegleAffixe* prefixe,
                                std::vector<AnalyseRacine>& sortie) const;
    void Ajoute(std::vector<AnalyseRacine>& sortie, const Entree& e, const RegleAffixe* a,
                const RegleAffixe* b) const;
    // Calls `f(regle, forme)` for each suffix rule of the entry that applies to its root, with the
    // form it makes (`forme` is reused from one rule to the next).
    template <class F> void PourChaqueSuffixe(const Entree& e, std::string& forme, F&& f) const;

    FichierAffixes mesAffixes;
    std::shared_ptr<const void> mesOctets; // what the tables below are read from: a mapped file or memory
    bool monEstProjete = false;
    std::string_view monPoolMots;
    std::span<const Entree> mesEntrees; // by word, then by number
    IndexHache monIndexMots;            // the first entry of each word
    std::span<const Drapeau> mesDrapeaux;
    std::span<const Jeu> mesJeux;
    std::span<const std::uint32_t> mesDebutsMorphologies; // [fields + 1]; [0] is the empty text
    std::string_view monTexteMorphologies;
    // Looked up by the end (start) of every word analysed: by view, without a copy.
    struct HacheTexte {
        using is_transparent = void;
        std::size_t operator()(std::string_view v) const { return std::hash<std::string_view>{}(v); }
    };
    using ReglesParAjout =
        std::unordered_map<std::string, std::vector<std::uint32_t>, HacheTexte, std::equal_to<>>;
    ReglesParAjout mesSuffixesParAjout;
    ReglesParAjout mesPrefixesParAjout;
    // The longest text a suffix (prefix) rule adds: no longer end (start) of a word is looked up.
    std::size_t monAjoutSuffixeMax = 0;
    std::size_t monAjoutPrefixeMax = 0;
    std::unordered_map<Drapeau, std::vector<std::uint32_t>> mesSuffixesParDrapeau;
    std::span<const std::uint32_t> mesPositionsParNumero; // [numero - 1]: its place in mesEntrees
};

} // namespace lexivor
