/*
 * Turns the arguments of each exception into a title, an explanation and a code held by the base
 * class, which joins the two texts on demand. Two free functions throw on behalf of callers.
 */
#include "fondrel/Exceptions.h"

#include <string>

namespace sdd::exceptions {

Exception::Exception(UniChaine message, UniChaine explication, long code)
    : monMessage(std::move(message)), monExplication(std::move(explication)), monCode(code) {}

UniChaine Exception::MessageComplet() const {
    UniChaine complet = monMessage;
    if (!monExplication.EstVide()) {
        // An empty message leaves no blank first line.
        if (!complet.EstVide())
            complet += u'\n';
        complet += monExplication;
    }
    return complet;
}

// The text stays in monWhat so that the returned pointer outlives the call; the next call replaces
// it. Building it may throw, which noexcept would turn into std::terminate, hence the fixed
// fallback.
const char* Exception::what() const noexcept {
    try {
        monWhat = MessageComplet().EnUTF8();
    } catch (...) {
        return "exception";
    }
    return monWhat.c_str();
}

PointeurInvalide::PointeurInvalide(const char* ou)
    : Exception("Pointeur invalide", ou ? UniChaine(ou) : UniChaine()) {}

ErreurDeserialisation::ErreurDeserialisation(UniChaine explication)
    : Exception("Données illisibles", std::move(explication)) {}

// Index 7 with bounds 0 and 4 gives "index 7 hors de [0, 4]".
IndexHorsBorne::IndexHorsBorne(long index, long inferieur, long superieur)
    : Exception("Index hors bornes",
                UniChaine::DepuisUTF8("index " + std::to_string(index) + " hors de [" + std::to_string(inferieur) +
                                      ", " + std::to_string(superieur) + "]")),
      monIndex(index), monInferieur(inferieur), monSuperieur(superieur) {}

EchecAllocation::EchecAllocation(std::size_t taille)
    : Exception("Mémoire insuffisante",
                UniChaine::DepuisUTF8("allocation de " + std::to_string(taille) + " octets impossible")) {}

// The base is initialised before monChemin, so chemin is copied there first and moved only
// afterwards.
ErreurFichier::ErreurFichier(UniChaine message, UniChaine chemin, int erreurSysteme)
    : Exception(std::move(message), chemin, erreurSysteme), monChemin(std::move(chemin)) {}

void LanceIndexHorsBorne(long index, long inferieur, long superieur) {
    throw IndexHorsBorne(index, inferieur, superieur);
}

void LanceEchecAllocation(std::size_t taille) { throw EchecAllocation(taille); }

} // namespace sdd::exceptions
