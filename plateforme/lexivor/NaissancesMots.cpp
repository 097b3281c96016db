// The names of the groups of origin languages, as the word-origin statistics show them.

#include "fondrel/Traduction.h"
#include "lexivor/DicoDiacro.h"

namespace diacro {

UniChaine DicoDiacroPub::DonneChaineNaissanceMot(std::uint8_t groupe) {
    constexpr const char* kContexte = "Groupe de langues d'origine des mots";
    switch (groupe) {
    case 1:
        return _Tr("Langues anciennes", kContexte);
    case 2:
        return _Tr("Langues romanes", kContexte);
    case 3:
        return _Tr("Langues germaniques", kContexte);
    case 4:
        return _Tr("Autres langues", kContexte);
    default:
        return UniChaine();
    }
}

} // namespace diacro
