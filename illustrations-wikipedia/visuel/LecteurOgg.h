#pragma once

// A player of one label's Ogg Vorbis pronunciation on the default audio output. It shares the buffer
// with whoever made it, plays it once per call and returns when the output has played it through.

#include "fondrel/TamponMemoire.h"

#include <memory>

class LecteurOgg {
public:
    // The player of this platform over the buffer; the caller owns it.
    static LecteurOgg* Cree(std::shared_ptr<sdd::TamponMemoire> tampon);

    virtual ~LecteurOgg() = default;
    // Blocks until the sound has been played, or a failure has been reported on the standard error
    // stream; an absent buffer returns at once.
    virtual void JoueSurSortieParDefaut() = 0;

protected:
    explicit LecteurOgg(std::shared_ptr<sdd::TamponMemoire> tampon) : monTampon(std::move(tampon)) {}
    std::shared_ptr<sdd::TamponMemoire> monTampon;
};

// The holder through which the screen owns and plays one player.
class LecteurOggWrapper {
public:
    explicit LecteurOggWrapper(LecteurOgg* lecteur) : monLecteur(lecteur) {}
    void jouerSurSortieParDefaut() {
        if (monLecteur)
            monLecteur->JoueSurSortieParDefaut();
    }
    LecteurOgg* DonneLecteur() const { return monLecteur.get(); }

private:
    std::unique_ptr<LecteurOgg> monLecteur;
};
