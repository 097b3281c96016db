#include "fondrel/Abonnement.h"

#include <algorithm>

Abonnay::~Abonnay() {
    // Desabonne edits mesAbonneurs: work on a copy.
    std::vector<Abonneur*> abonneurs = mesAbonneurs;
    for (Abonneur* abonneur : abonneurs)
        abonneur->Desabonne(this);
}

Abonneur::Abonneur() {
    mesAbonnes.reserve(16);
}

Abonneur::~Abonneur() {
    if (monIndicateurDestruction)
        *monIndicateurDestruction = true;
    for (Abonnay* abonnay : mesAbonnes)
        if (abonnay)
            std::erase(abonnay->mesAbonneurs, this);
}

void Abonneur::Abonne(Abonnay* abonnay) {
    if (!abonnay || EstAbonne(abonnay))
        return;
    mesAbonnes.push_back(abonnay);
    abonnay->mesAbonneurs.push_back(this);
}

void Abonneur::Desabonne(Abonnay* abonnay) {
    auto it = std::find(mesAbonnes.begin(), mesAbonnes.end(), abonnay);
    if (!abonnay || it == mesAbonnes.end())
        return;
    if (maProfondeurAvis > 0)
        *it = nullptr; // the round in progress skips it; compacted when the round ends
    else
        mesAbonnes.erase(it);
    std::erase(abonnay->mesAbonneurs, this);
}

void Abonneur::PreviensAbonnes(int code, void* donnees) {
    // Restores the state at the end of the round, also when a subscriber throws.
    struct Tour {
        Abonneur& abonneur;
        bool detruit = false;
        bool* indicateurPrecedent;
        explicit Tour(Abonneur& a) : abonneur(a), indicateurPrecedent(a.monIndicateurDestruction) {
            abonneur.monIndicateurDestruction = &detruit;
            ++abonneur.maProfondeurAvis;
        }
        ~Tour() {
            if (detruit) {
                // The publisher is gone: tell the enclosing rounds, touch nothing.
                if (indicateurPrecedent)
                    *indicateurPrecedent = true;
                return;
            }
            abonneur.monIndicateurDestruction = indicateurPrecedent;
            if (--abonneur.maProfondeurAvis == 0)
                std::erase(abonneur.mesAbonnes, nullptr);
        }
    } tour(*this);

    // Those added during the round wait for the next one.
    const std::size_t nombre = mesAbonnes.size();
    for (std::size_t i = 0; i < nombre && !tour.detruit; ++i)
        if (Abonnay* abonnay = mesAbonnes[i])
            abonnay->EstPrevenu(code, donnees);
}

int Abonneur::DonneNombreAbonnes() const {
    return static_cast<int>(
        std::count_if(mesAbonnes.begin(), mesAbonnes.end(), [](Abonnay* a) { return a; }));
}

bool Abonneur::EstAbonne(const Abonnay* abonnay) const {
    return abonnay && std::find(mesAbonnes.begin(), mesAbonnes.end(), abonnay) != mesAbonnes.end();
}
