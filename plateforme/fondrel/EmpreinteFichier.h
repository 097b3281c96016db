#pragma once

// A 64-bit FNV-1a mix, and a file's stamp mixed into it (path, size, modification time, inode): what a
// cache derived from files records so as to be rebuilt when one of them changes. A missing file adds
// its path only.

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace sdd {

inline constexpr std::uint64_t kFnv64Depart = 14695981039346656037ull;

inline std::uint64_t Fnv64(std::uint64_t h, const void* donnees, std::size_t taille) {
    const auto* p = static_cast<const unsigned char*>(donnees);
    for (std::size_t i = 0; i < taille; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

inline std::uint64_t MeleEmpreinteFichier(std::uint64_t h, const std::string& natif) {
    h = Fnv64(h, natif.data(), natif.size());
    struct stat etat {};
    if (::stat(natif.c_str(), &etat) == 0) {
        const std::int64_t valeurs[] = {static_cast<std::int64_t>(etat.st_size),
                                        static_cast<std::int64_t>(etat.st_mtim.tv_sec),
                                        static_cast<std::int64_t>(etat.st_mtim.tv_nsec),
                                        static_cast<std::int64_t>(etat.st_ino)};
        h = Fnv64(h, valeurs, sizeof valeurs);
    }
    return h;
}

} // namespace sdd
