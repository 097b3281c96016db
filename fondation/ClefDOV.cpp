#include "fondation/ClefDOV.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace {

// Names never go away: keys are few (column identifiers and the row keys). The deque keeps the
// names where they are, so that DonneNom may answer a reference.
struct RegistreClefs {
    std::mutex verrou;
    std::unordered_map<UniChaine, std::uint32_t> numeros;
    std::deque<UniChaine> noms;

    static RegistreClefs& Donne() {
        static RegistreClefs registre;
        return registre;
    }
};

} // namespace

ClefDOV::ClefDOV(const UniChaine& nom) {
    RegistreClefs& registre = RegistreClefs::Donne();
    std::lock_guard<std::mutex> verrou(registre.verrou);
    const auto [it, nouvelle] =
        registre.numeros.try_emplace(nom, static_cast<std::uint32_t>(registre.noms.size()));
    if (nouvelle)
        registre.noms.push_back(nom);
    monNumero = it->second;
}

const UniChaine& ClefDOV::DonneNom() const {
    RegistreClefs& registre = RegistreClefs::Donne();
    std::lock_guard<std::mutex> verrou(registre.verrou);
    return registre.noms[monNumero];
}
