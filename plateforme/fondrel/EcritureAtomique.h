#pragma once

// The one way user data reaches the disk. The bytes go to a new temporary file in the same
// folder, are flushed and synced, take the permissions of the file they replace (0644 for a new
// file), and the temporary is then renamed over the target. Whatever fails, the previous file is
// left intact, the temporary is removed, and ErreurFichier is raised with the path and the
// system's reason. A symbolic link is followed: the file it points to is replaced, the link stays.
// An interrupted process may leave a ".<name>.XXXXXX" temporary behind, never a half file.

#include <concepts>
#include <cstdio>
#include <memory>
#include <string_view>
#include <type_traits>

class UniChemin;

namespace sdd {

void EcritFichierAtomique(const UniChemin& chemin, std::string_view octets);

// Streaming form: `ecrivain(FILE*)` writes the contents; stream errors are detected afterwards,
// and an exception from `ecrivain` abandons the write and propagates.
template <class F>
requires std::invocable<F&, std::FILE*>
void EcritFichierAtomique(const UniChemin& chemin, F&& ecrivain);

namespace detail {
void EcritFichierAtomique(const UniChemin& chemin, void (*appel)(std::FILE*, void*), void* contexte);
} // namespace detail

template <class F>
requires std::invocable<F&, std::FILE*>
void EcritFichierAtomique(const UniChemin& chemin, F&& ecrivain) {
    using Type = std::remove_reference_t<F>;
    detail::EcritFichierAtomique(
        chemin, [](std::FILE* f, void* c) { (*static_cast<Type*>(c))(f); },
        const_cast<void*>(static_cast<const void*>(std::addressof(ecrivain))));
}

} // namespace sdd
