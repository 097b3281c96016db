#pragma once

// sdd::ChaineTemplateAvecAttributs<T>: a text (T = UniChaine or sdd::ChaineN) with attribute runs,
// for styled text read from a host application's text zone. Each run has a start and a length in
// T's units (UTF-16 units for UniChaine, bytes for ChaineN), the host's 32-bit style word and an
// optional name (a style sheet name, empty when none). Runs are kept in the order given; they may
// leave gaps, which have no attribute.

#include "fondrel/ChaineN.h"
#include "fondrel/UniChaine.h"

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace sdd {

template <class T> class ChaineTemplateAvecAttributs {
public:
    struct Attribut {
        long debut = 0;
        long longueur = 0;
        std::uint32_t style = 0;
        T nom; // empty = no name

        friend bool operator==(const Attribut&, const Attribut&) = default;
    };

    ChaineTemplateAvecAttributs() = default;
    explicit ChaineTemplateAvecAttributs(T texte) : monTexte(std::move(texte)) {}

    const T& DonneTexte() const { return monTexte; }
    const std::vector<Attribut>& DonneAttributs() const { return mesAttributs; }
    long Longueur() const { return monTexte.Longueur(); }
    bool EstVide() const { return monTexte.EstVide(); }

    // The run is clipped to the text; nothing is kept when nothing is left of it.
    void AjouteAttribut(long debut, long longueur, std::uint32_t style, T nom = T()) {
        const long n = Longueur();
        if (longueur <= 0)
            return;
        const long fin = debut > n - longueur ? n : debut + longueur;
        debut = debut < 0 ? 0 : debut;
        if (fin <= debut)
            return;
        mesAttributs.push_back(Attribut{debut, fin - debut, style, std::move(nom)});
    }

    // Appends text carrying one run (or none when style is 0 and the name empty).
    void AjouteTexte(const T& texte, std::uint32_t style = 0, T nom = T()) {
        const long debut = Longueur();
        monTexte = Concatene(monTexte, texte);
        if (style != 0 || !nom.EstVide())
            AjouteAttribut(debut, texte.Longueur(), style, std::move(nom));
    }

    // The last run covering `position`, or nullptr.
    const Attribut* DonneAttributA(long position) const {
        for (auto it = mesAttributs.rbegin(); it != mesAttributs.rend(); ++it)
            if (position >= it->debut && position < it->debut + it->longueur)
                return &*it;
        return nullptr;
    }

    friend bool operator==(const ChaineTemplateAvecAttributs&, const ChaineTemplateAvecAttributs&) = default;

private:
    static T Concatene(const T& a, const T& b) {
        if constexpr (std::is_same_v<T, ChaineN>)
            return ChaineN(a.Octets() + b.Octets(), a.DonneEncodage());
        else
            return a + b;
    }

    T monTexte;
    std::vector<Attribut> mesAttributs;
};

using UniChaineAvecAttributs = ChaineTemplateAvecAttributs<UniChaine>;
using ChaineNAvecAttributs = ChaineTemplateAvecAttributs<ChaineN>;

} // namespace sdd
