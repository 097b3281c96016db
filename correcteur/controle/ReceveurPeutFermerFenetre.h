#pragma once

// ReceveurPeutFermerFenetre: receives the answer to the warning shown when a corrector closes with
// typography detections the user has not seen. The alert may answer after the corrector is gone,
// so the receiver keeps only a weak reference to what it acts on: the controller owns the targets
// and lets them go when it closes, and a late answer then does nothing.

#include <functional>
#include <memory>

class IFenCorrecteur;

// What an answer acts on; owned by the controller (shared), reset when it closes.
struct CiblesFermeture {
    IFenCorrecteur* fenetre = nullptr;
    // Shows the typography row of the prisms.
    std::function<void()> revoisTypographie;
    // Closes the corrector at the user's request (the controller deletes itself).
    std::function<void()> ferme;
};

class ReceveurPeutFermerFenetre {
public:
    // Button codes of the answer.
    static constexpr unsigned kBoutonFermer = 0x10000;
    static constexpr unsigned kBoutonRevoir = 0x40000;

    explicit ReceveurPeutFermerFenetre(std::weak_ptr<CiblesFermeture> cibles)
        : mesCibles(std::move(cibles)) {}

    // "Fermer"/"Quitter": the quit goes on and the corrector closes. "Revoir la typographie": the
    // quit is refused and the typography row is shown. Anything else, or a corrector already
    // closed: nothing.
    void RecoisReponse(unsigned bouton) const;

private:
    std::weak_ptr<CiblesFermeture> mesCibles;
};
