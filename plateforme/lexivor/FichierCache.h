#pragma once

// A file of the user's cache folder made from other files (an index of a dictionary): mapped, not
// copied, when it is there and current; otherwise built, written atomically as a private file and
// mapped. Something there that is neither current nor a whole file of another version (a damaged or
// truncated file) is set aside (".endommage") first. A cache folder that cannot be written leaves
// the bytes in memory for the run. The reader checks every size and offset of the bytes it is given
// before it trusts them: the cache folder is the user's, its files may be anything.

#include "fondrel/UniChaine.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace lexivor {

class FichierCache {
public:
    struct Regles {
        // Reads the bytes (4-byte aligned); false when they are not a whole, current file. Kept:
        // what it builds over them lives with the FichierCache.
        std::function<bool(std::string_view octets)> lis;
        // A whole file of another version or of other sources: replaced, not set aside.
        std::function<bool(std::string_view octets)> estAncien;
        // The bytes of a current file; empty when it cannot be made (nothing is then written).
        std::function<std::string()> construis;
    };

    // The file mapped and read by `regles.lis`, built first when needed; null when it could be
    // neither read nor built.
    static std::shared_ptr<const FichierCache> Obtiens(const UniChemin& fichier, const Regles& regles);
    // The file mapped (never through a link) and read by `lis`; null when missing, unreadable or
    // refused.
    static std::shared_ptr<const FichierCache> Ouvre(const UniChemin& fichier,
                                                     const std::function<bool(std::string_view)>& lis);

    ~FichierCache();
    FichierCache(const FichierCache&) = delete;
    FichierCache& operator=(const FichierCache&) = delete;

    std::string_view Vue() const;
    // The file was mapped (not kept in memory).
    bool EstProjete() const;
    // Maps every page now, once (any thread): look-ups then meet no page fault.
    void Peuple() const;

private:
    struct Contenu;
    FichierCache();
    std::unique_ptr<Contenu> monContenu;
};

} // namespace lexivor
