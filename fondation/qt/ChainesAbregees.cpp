/*
 * Shortens texts: blank folding is left to UniChaine, while the cut counts plain U+0020 spaces one
 * by one.
 */
#include "fondation/qt/ChainesAbregees.h"

UniChaine stringAvecEspacesSimples(const UniChaine& texte) {
    return texte.ConsolideBlancs();
}

UniChaine stringEnTronquantApresXEspaces(const UniChaine& texte, int nombreEspaces) {
    if (nombreEspaces <= 0)
        return texte;
    const std::u16string& unites = texte.u16();
    int vus = 0;
    for (std::size_t i = 0; i < unites.size(); ++i) {
        // The counter moves on spaces only: with 2, "a b c" stops at index 3 and gives "a b…".
        if (unites[i] != u' ' || ++vus < nombreEspaces)
            continue;
        std::u16string coupe = unites.substr(0, i);
        coupe.push_back(u'\u2026');
        return UniChaine(std::move(coupe));
    }
    return texte;
}
