#pragma once

// The dictionary texts of the engine, one reader per work and per process, read-only, usable from
// any thread: the Littré (package stardict-xmlittre) and GCIDE (package dict-gcide), found in the
// data folders (DonneDossiersDonnees) and read there at run time.
//
// A missing package leaves its work off with one message naming the package; a damaged file (at
// opening, or a chunk that does not inflate later) turns the work off with an error naming the
// file, the other work still answering. A word the work lacks answers no article.

#include "lexivor/ArticleGcide.h"
#include "lexivor/ArticleLittre.h"
#include "lexivor/DicoStarDict.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace lexivor {

class OuvrageTextes {
public:
    enum class Sorte { Littre, Gcide };

    // Opens the work's files in `dossier` (never throws: a failure leaves the work off).
    OuvrageTextes(Sorte sorte, const std::string& dossier);
    // Opens the work from the first data folder that holds its index.
    static std::shared_ptr<OuvrageTextes> OuvreDepuisDossiersDonnees(Sorte sorte);

    Sorte DonneSorte() const { return maSorte; }
    bool EstActif() const { return monActif.load(std::memory_order_acquire); }
    // Why the work is off: the missing package, or the damaged file and what is wrong with it.
    std::string DonneErreur() const;
    // What a page shows to name the source: "Littré (1863–1877)", "GCIDE (Webster 1913)".
    std::string DonneNom() const;
    std::string DonneDate() const;
    std::string DonnePaquet() const;
    std::size_t NombreCles() const { return monDico ? monDico->NombreCles() : 0; }

    // The articles of the word, ignoring case and accents; none when the work is off or lacks it.
    std::vector<ArticleBrut> ArticlesBruts(std::string_view mot) const;
    std::vector<ArticleLittre> ArticlesLittre(std::string_view mot) const;
    std::vector<ArticleGcide> ArticlesGcide(std::string_view mot) const;

private:
    void Eteins(const std::string& erreur) const;

    Sorte maSorte;
    std::unique_ptr<DicoTextes> monDico;
    mutable std::atomic<bool> monActif{false};
    mutable std::mutex monAcces;
    mutable std::string monErreur;
};

// The process's readers, opened on first use and again when the data folders change.
std::shared_ptr<const OuvrageTextes> DonneLittre();
std::shared_ptr<const OuvrageTextes> DonneGcide();

}  // namespace lexivor
