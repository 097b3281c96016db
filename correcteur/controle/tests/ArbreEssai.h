#pragma once

// Rows for the tests of the list of detections: a leaf with a name, a position, a state and an
// optional underline, and a small owner of rows that keeps them alive for the test.

#include "correcteur/controle/ElementLDD.h"
#include "correcteur/controle/Souligne.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

class FeuilleEssai : public ElementLDD {
public:
    FeuilleEssai(std::string nom, int position, int etat = 0) : monNom(std::move(nom)), maPosition(position), monEtat(etat) {}

    // Form 0 is the name, form 1 a second column.
    UniChaineFormatee DonneTexte(int forme) override {
        if (forme == 0)
            return UniChaineFormatee(UniChaine::DepuisUTF8(monNom));
        return forme == 1 ? UniChaineFormatee(UniChaine::DepuisUTF8(maColonne)) : UniChaineFormatee();
    }
    int DonneSorteCellule() const override { return 2; }
    int DonneOrdreTri() const override { return maPosition; }
    int DonneEtat() override { return monEtat; }
    bool EstAffichable() override { return monAffichable; }
    Souligne* DonneSouligneGroupe() const override { return maSouligne.get(); }
    bool DonneEtendueStyle(int& debut, int& fin) override {
        if (!maSouligne)
            return false;
        debut = monDebutStyle;
        fin = monFinStyle;
        return true;
    }

    // An underline over [debut, fin] with its style and state.
    void MetsSouligne(int style, int etat, int debut = 0, int fin = 0) {
        maSouligne = std::make_unique<Souligne>();
        maSouligne->drapeaux = static_cast<std::uint16_t>(style | (etat << 4));
        monDebutStyle = debut;
        monFinStyle = fin;
    }

    std::string monNom;
    std::string maColonne;
    int maPosition;
    int monEtat;
    bool monAffichable = true;
    std::unique_ptr<Souligne> maSouligne;
    int monDebutStyle = 0;
    int monFinStyle = 0;
};

// Owns the rows of one test; they go in the reverse order of their making.
class Rangees {
public:
    ~Rangees() {
        while (!mesElements.empty())
            mesElements.pop_back();
    }
    template <class T, class... A> T& Cree(A&&... args) {
        auto element = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *element;
        mesElements.push_back(std::move(element));
        return ref;
    }
    // `n` leaves named prefix0, prefix1 … at positions debut, debut + 1 … under `parent`.
    void Feuilles(ElementLDDParent& parent, int n, const std::string& prefixe, int debut = 0) {
        for (int i = 0; i < n; ++i)
            parent.AjouteEnfant(&Cree<FeuilleEssai>(prefixe + std::to_string(i), debut + i));
    }

private:
    std::deque<std::unique_ptr<ElementLDD>> mesElements;
};

// The texts (form 0) of the rows a parent shows, truncation row included.
inline std::vector<std::string> TextesRangees(ElementLDDParent& parent) {
    std::vector<std::string> textes;
    const int n = parent.DonneNombreRangees();
    for (int i = 0; i < n; ++i) {
        ElementLDD* rangee = parent.DonneEnfant(i);
        textes.push_back(rangee ? rangee->DonneTexte(0).DonneTexte().EnUTF8() : "<nul>");
    }
    return textes;
}
