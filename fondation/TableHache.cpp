/*
 * Holds the prime test that chooses table capacities, and the explicit instantiations of the table
 * types that the header declares extern.
 */
#include "fondation/TableHache.h"

#include <cmath>

namespace sdd {

bool EstPremier(unsigned long n) {
    if (n % 2 == 0)
        return false;
    if (n == 3)
        return true;
    const double racine = std::sqrt(static_cast<double>(n));
    // Odd divisors up to the root suffice: 9 falls at 3.
    for (unsigned long diviseur = 3; static_cast<double>(diviseur) <= racine; diviseur += 2)
        if (n % diviseur == 0)
            return false;
    return true;
}

template class TableHache<unsigned short, UniChaine>;
template class TableHache<const void*, int>;
template class TableHache<ClefPolymorphe*, int>;
template class TableHache<ClefPolymorphe*, void*>;
template class TableHache<const Prisme*, std::uint32_t>;

} // namespace sdd
