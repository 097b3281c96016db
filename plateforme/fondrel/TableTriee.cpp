/*
 * Writes keys as text through one stream-based helper and instantiates the table types that the
 * header declares extern, so that files including it need not compile them again.
 */
#include "fondrel/TableTriee.h"

#include <sstream>

namespace sdd {

namespace {

template <class T> ChaineN Decris(const T& clef) {
    std::ostringstream flux;
    flux << clef;
    return ChaineN(flux.str(), UniChaine::kSysteme);
}

} // namespace

ChaineN DecritClef(const UniChaine& clef) {
    return Decris(clef);
}
ChaineN DecritClef(long long clef) {
    return Decris(clef);
}
ChaineN DecritClef(unsigned long long clef) {
    return Decris(clef);
}

template class TableTriee<UniChaine, UniChaine>;
template class TableTriee<UniChaine, unsigned long>;
template class TableTriee<UniChaine, unsigned int>;

} // namespace sdd
