// Random words and notes of the works.

#include "InterfaceAnalex.h"

std::unique_ptr<InterfaceAnalex::MotResultat> InterfaceAnalex::TireMotPondere(const std::vector<EntreeTirage>&,
                                                                              unsigned) const {
    return nullptr;
}

std::unique_ptr<InterfaceAnalex::MotResultat> InterfaceAnalex::TireMotOuvrages(int, int, unsigned) const {
    return nullptr;
}

std::unique_ptr<InterfaceAnalex::MotResultat> InterfaceAnalex::TireMotLibre() const { return nullptr; }

std::unique_ptr<InterfaceAnalex::MotResultat> InterfaceAnalex::TireMotMasque(unsigned) const { return nullptr; }

std::unique_ptr<InterfaceAnalex::NoteMot> InterfaceAnalex::DonneNote(const MotResultat&) const { return nullptr; }
