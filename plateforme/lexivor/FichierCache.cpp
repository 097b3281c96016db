#include "lexivor/FichierCache.h"

#include "fondrel/EcritureAtomique.h"
#include "fondrel/Fichier.h"
#include "fondrel/FichierProjete.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

namespace lexivor {

struct FichierCache::Contenu {
    sdd::FichierProjete fichier;        // mapped
    std::vector<std::uint32_t> memoire; // or kept in memory, 4-byte aligned
    std::size_t taille = 0;
    std::once_flag peuple;
};

FichierCache::FichierCache() : monContenu(std::make_unique<Contenu>()) {}
FichierCache::~FichierCache() = default;

std::string_view FichierCache::Vue() const {
    if (EstProjete())
        return monContenu->fichier.Vue();
    return {reinterpret_cast<const char*>(monContenu->memoire.data()), monContenu->taille};
}

bool FichierCache::EstProjete() const {
    return monContenu->fichier.Donnees() != nullptr;
}

void FichierCache::Peuple() const {
    if (EstProjete())
        std::call_once(monContenu->peuple, [this] { monContenu->fichier.Peuple(); });
}

std::shared_ptr<const FichierCache> FichierCache::Ouvre(const UniChemin& fichier,
                                                        const std::function<bool(std::string_view)>& lis) {
    std::shared_ptr<FichierCache> cache(new FichierCache());
    try {
        // Never through a link: the cache folder is the user's, the file ours. Pages are read as used.
        cache->monContenu->fichier = sdd::FichierProjete(fichier, sdd::FichierProjete::eAcces::kAleatoire, false);
    } catch (const std::exception&) {
        return nullptr;
    }
    if (!lis(cache->Vue()))
        return nullptr;
    return cache;
}

std::shared_ptr<const FichierCache> FichierCache::Obtiens(const UniChemin& fichier, const Regles& regles) {
    const std::string natif = fichier.Natif();
    bool ancien = false;
    if (auto cache = Ouvre(fichier, [&](std::string_view octets) {
            if (regles.lis(octets))
                return true;
            ancien = regles.estAncien && regles.estAncien(octets);
            return false;
        }))
        return cache;
    // Something there that is not the current file: a damaged one is set aside (an older version is
    // simply replaced).
    struct stat etat {};
    if (!ancien && ::lstat(natif.c_str(), &etat) == 0 && S_ISREG(etat.st_mode))
        std::rename(natif.c_str(), (natif + ".endommage").c_str());
    const std::string octets = regles.construis();
    if (octets.empty())
        return nullptr;
    try {
        sdd::CreeDossier(fichier.DonneParent());
        sdd::EcritFichierAtomique(fichier, octets, sdd::eCibleEcriture::kFichierPrive);
        if (auto cache = Ouvre(fichier, regles.lis))
            return cache;
    } catch (...) {
        // A cache folder that cannot be written: the file lives in memory for this run.
    }
    std::shared_ptr<FichierCache> cache(new FichierCache());
    cache->monContenu->memoire.resize((octets.size() + 3) / 4);
    std::memcpy(cache->monContenu->memoire.data(), octets.data(), octets.size());
    cache->monContenu->taille = octets.size();
    if (!regles.lis(cache->Vue()))
        return nullptr;
    return cache;
}

} // namespace lexivor
