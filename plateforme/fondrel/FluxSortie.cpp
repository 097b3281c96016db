#include "fondrel/FluxSortie.h"

#include "fondrel/EcritureAtomique.h"
#include "fondrel/Exceptions.h"
#include "fondrel/UniChaine.h"

#include <exception>

namespace sdd {

FluxSortie::FluxSortie() = default;

FluxSortie::FluxSortie(const UniChemin& fichier, eCibleEcriture regle)
    : monCheminNatif(fichier.Natif()), maRegle(regle), monSurFichier(true),
      mesExceptionsEnVol(std::uncaught_exceptions()) {}

FluxSortie::~FluxSortie() {
    // Destroyed by an exception raised while writing: the contents are incomplete, keep the old file.
    if (!monSurFichier || monFerme || std::uncaught_exceptions() > mesExceptionsEnVol)
        return;
    try {
        Ferme();
    } catch (...) {
    }
}

void FluxSortie::VerifieOuvert() const {
    if (monFerme)
        throw exceptions::ErreurFichier("Écriture sur un flux déjà fermé",
                                        UniChemin::DepuisNatif(monCheminNatif).DonneChaine());
}

void FluxSortie::Ecris(const void* octets, std::size_t n) {
    VerifieOuvert();
    monTampon.AjouteFin(octets, n);
}

void FluxSortie::EcrisOctet(std::uint8_t octet) {
    VerifieOuvert();
    monTampon.AjouteFin(&octet, 1);
}

void FluxSortie::Ferme() {
    if (monFerme)
        return;
    monFerme = true; // even if the write fails: the destructor must not try again
    if (monSurFichier)
        EcritFichierAtomique(UniChemin::DepuisNatif(monCheminNatif), monTampon.Vue(), maRegle);
}

void FluxSortie::Abandonne() {
    monFerme = true;
}

} // namespace sdd
