#pragma once

// sdd::ClefPolymorphe: a key object that a hash table owns. The table stores a clone of the key
// it is given and deletes its clones; hash and equality are the key class's own operations.

#include <cstdint>
#include <type_traits>

namespace sdd {

class ClefPolymorphe {
public:
    virtual ~ClefPolymorphe() = default;
    virtual ClefPolymorphe* Clone() const = 0;
    virtual std::uint64_t Hache() const = 0;
    virtual bool Egal(const ClefPolymorphe& autre) const = 0;
};

// Whether K is a pointer to a key object that the hash table owns.
template <class K>
inline constexpr bool kEstClefPossedee =
    std::is_pointer_v<K> &&
    std::is_base_of_v<ClefPolymorphe, std::remove_cv_t<std::remove_pointer_t<K>>>;

} // namespace sdd
