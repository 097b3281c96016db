#pragma once

// Readers of the dictionaries' files, read-only once opened, usable from any thread:
// - StarDict: <nom>.ifo (version, counts, sametypesequence), <nom>.idx (UTF-8 key, NUL, 32-bit
//   big-endian offset and size), <nom>.dict.dz (dictzip);
// - dictd: <nom>.index (headword, base-64 offset and length, tab-separated), <nom>.dict.dz.
// Every inconsistency of a file throws ErreurFichierOuvrage naming it: the caller turns the source off.

#include "lexivor/CorpsDictzip.h"
#include "lexivor/IndexOuvrage.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lexivor {

// An article as stored: the key it was found under and its text.
struct ArticleBrut {
    std::string cle;
    std::string texte;
};

// What both readers offer.
class DicoTextes {
public:
    virtual ~DicoTextes() = default;
    // The articles whose key matches the word, ignoring case and accents; each article once.
    std::vector<ArticleBrut> Cherche(std::string_view mot) const;
    std::size_t NombreCles() const { return monIndex.Nombre(); }
    const IndexOuvrage& Index() const { return monIndex; }
    const CorpsDictzip& Corps() const { return *monCorps; }
    // The derived file of an index in `dossier` (empty when there is none).
    static std::string FichierDerive(const std::string& dossier, const std::string& fichierIndex);

protected:
    // Checks every entry against the body's size: an offset past the end names the index file.
    void VerifiePositions(const std::string& fichierIndex) const;
    // The index file mapped; ErreurFichierOuvrage naming it when it cannot be.
    static sdd::FichierProjete ProjetteIndex(const std::string& fichier);
    // The stamp of the work's files a derived index is made from.
    static std::uint64_t SourceDerive(std::initializer_list<const std::string*> fichiers);

    IndexOuvrage monIndex;
    std::unique_ptr<CorpsDictzip> monCorps;
};

class DicoStarDict : public DicoTextes {
public:
    // `base` is the path without extension (…/XMLittre). With `dossierDerive`, the index's entries
    // are kept there once built and mapped from there at the next opening (IndexOuvrage).
    explicit DicoStarDict(const std::string& base, const std::string& dossierDerive = {});

    const std::string& Version() const { return maVersion; }
    const std::string& TypesSequence() const { return mesTypes; }
    const std::string& Titre() const { return monTitre; }

private:
    std::string maVersion, mesTypes, monTitre;
};

class DicoDictd : public DicoTextes {
public:
    explicit DicoDictd(const std::string& base, const std::string& dossierDerive = {});
};

// The bytes of a whole file (for the small index files); throws ErreurFichierOuvrage.
std::string LisFichierOuvrage(const std::string& chemin);

}  // namespace lexivor
