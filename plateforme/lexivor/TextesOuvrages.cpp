/*
 * Answers word look-ups in the Littré and GCIDE, each through its own reader shared by the
 * process. DonneLittre and DonneGcide go through DonneOuvrage, which opens a reader or hands back
 * the kept one. ArticlesLittre and ArticlesGcide pass the raw articles of ArticlesBruts to the
 * work's parser. A failure at opening or during a look-up ends in Eteins, after which the reader
 * stays off and answers empty lists.
 */
#include "lexivor/TextesOuvrages.h"

#include "lexivor/DossiersUtilisateur.h"
#include "lexivor/Lexivor.h"

#include <filesystem>
#include <iostream>

namespace lexivor {

namespace {

const char* NomBase(OuvrageTextes::Sorte sorte) { return sorte == OuvrageTextes::Sorte::Littre ? "XMLittre" : "gcide"; }
// The one file whose presence counts as the work being installed; the others are only tried when
// the reader is opened.
const char* FichierRepere(OuvrageTextes::Sorte sorte) {
    return sorte == OuvrageTextes::Sorte::Littre ? "XMLittre.ifo" : "gcide.index";
}

} // namespace

OuvrageTextes::OuvrageTextes(Sorte sorte, const std::string& dossier) : maSorte(sorte) {
    const std::string base = (std::filesystem::path(dossier) / NomBase(sorte)).string();
    std::error_code ec;
    // With the error_code overload, a folder that cannot be examined counts as absent instead of
    // throwing.
    if (dossier.empty() || !std::filesystem::exists(std::filesystem::path(dossier) / FichierRepere(sorte), ec)) {
        Eteins(DonneNom() + " absent : installez le paquet " + DonnePaquet());
        return;
    }
    // The indexes' entries are mapped from the cache folder once built there.
    const std::string derives = (std::filesystem::path(DonneDossierCacheUtilisateur().Natif()) / "Ouvrages").string();
    try {
        if (sorte == Sorte::Littre)
            monDico = std::make_unique<DicoStarDict>(base, derives);
        else
            monDico = std::make_unique<DicoDictd>(base, derives);
        // Set last: the release store pairs with the acquire in EstActif, so a thread that sees
        // true also sees monDico filled.
        monActif.store(true, std::memory_order_release);
    } catch (const ErreurFichierOuvrage& e) {
        monDico.reset();
        Eteins(DonneNom() + " désactivé, fichier endommagé : " + e.what());
    } catch (const std::bad_alloc&) {
        monDico.reset();
        Eteins(DonneNom() + " désactivé : mémoire insuffisante");
    }
}

std::shared_ptr<OuvrageTextes> OuvrageTextes::OuvreDepuisDossiersDonnees(Sorte sorte) {
    for (const UniChemin& dossier : DonneDossiersDonnees()) {
        const std::filesystem::path chemin(dossier.Natif());
        std::error_code ec;
        if (std::filesystem::exists(chemin / FichierRepere(sorte), ec))
            return std::make_shared<OuvrageTextes>(sorte, chemin.string());
    }
    // The empty folder takes the constructor's "absent" path, so callers get a reader that is off
    // and says why, not a null pointer.
    return std::make_shared<OuvrageTextes>(sorte, std::string());
}

void OuvrageTextes::Eteins(const std::string& erreur) const {
    {
        // The lock covers only the message; when two threads fail together, the first one's text
        // is kept and printed, and the second returns.
        std::lock_guard verrou(monAcces);
        if (!monErreur.empty())
            return;  // one message per work
        monErreur = erreur;
    }
    monActif.store(false, std::memory_order_release);
    std::cerr << "Lexivor : " << erreur << '\n';
}

std::string OuvrageTextes::DonneErreur() const {
    std::lock_guard verrou(monAcces);
    return monErreur;
}

std::string OuvrageTextes::DonneNom() const { return maSorte == Sorte::Littre ? "Littré" : "GCIDE"; }
std::string OuvrageTextes::DonneDate() const { return maSorte == Sorte::Littre ? "1863–1877" : "Webster 1913"; }
std::string OuvrageTextes::DonnePaquet() const {
    return maSorte == Sorte::Littre ? "stardict-xmlittre" : "dict-gcide";
}

std::vector<ArticleBrut> OuvrageTextes::ArticlesBruts(std::string_view mot) const {
    // Must come before monDico is used: it is null when opening failed.
    if (!EstActif() || mot.empty())
        return {};
    try {
        return monDico->Cherche(mot);
    } catch (const ErreurFichierOuvrage& e) {
        // Unlike the constructor, this leaves monDico in place, since another thread may still be
        // inside Cherche.
        Eteins(DonneNom() + " désactivé, fichier endommagé : " + e.what());
        return {};
    }
}

std::vector<ArticleLittre> OuvrageTextes::ArticlesLittre(std::string_view mot) const {
    std::vector<ArticleLittre> articles;
    if (maSorte != Sorte::Littre)
        return articles;
    for (const ArticleBrut& brut : ArticlesBruts(mot))
        articles.push_back(AnalyseArticleLittre(brut.texte, brut.cle));
    return articles;
}

std::vector<ArticleGcide> OuvrageTextes::ArticlesGcide(std::string_view mot) const {
    std::vector<ArticleGcide> articles;
    if (maSorte != Sorte::Gcide)
        return articles;
    for (const ArticleBrut& brut : ArticlesBruts(mot))
        articles.push_back(AnalyseArticleGcide(brut.texte));
    return articles;
}

namespace {

struct PartageOuvrage {
    std::mutex acces;
    std::shared_ptr<const OuvrageTextes> ouvrage;
    std::uint64_t version = ~std::uint64_t{0};
};

std::shared_ptr<const OuvrageTextes> DonneOuvrage(OuvrageTextes::Sorte sorte) {
    static PartageOuvrage partages[2];
    PartageOuvrage& p = partages[sorte == OuvrageTextes::Sorte::Littre ? 0 : 1];
    // Read before opening: if the folders change meanwhile, the older number is stored and the
    // next call opens again.
    const std::uint64_t version = DonneVersionDossiersDonnees();
    // Held while opening, so simultaneous first callers share one reader; the other work has its
    // own lock.
    std::lock_guard verrou(p.acces);
    if (!p.ouvrage || p.version != version) {
        // Callers still holding the previous reader keep it alive through their shared_ptr. A
        // reader that is off is kept too, and not retried until the version changes.
        p.ouvrage = OuvrageTextes::OuvreDepuisDossiersDonnees(sorte);
        p.version = version;
    }
    return p.ouvrage;
}

} // namespace

std::shared_ptr<const OuvrageTextes> DonneLittre() { return DonneOuvrage(OuvrageTextes::Sorte::Littre); }
std::shared_ptr<const OuvrageTextes> DonneGcide() { return DonneOuvrage(OuvrageTextes::Sorte::Gcide); }

}  // namespace lexivor
