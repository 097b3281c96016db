#include "fondation/FiltreCombi.h"

namespace {

// Ligatures split, apostrophes made straight and case folded, in two passes: the filter runs over
// every row of an outline at each keystroke, so the row side must allocate little.
UniChaine FormeComparable(const UniChaine& texte) {
    return texte.NormaliseApostrophe().Normalise(UniChaine::kMalgrayLigatures | UniChaine::kMalgrayCasse);
}

} // namespace

bool CorrespondAuFiltre(const UniChaine& texte, std::uint32_t bitsValeur, std::uint32_t bitsDegre,
                        const FiltreCombi& filtre) {
    if (filtre.degre != 0 && (filtre.degre & bitsDegre) == 0)
        return false;
    if (filtre.valeur != 0 && (filtre.valeur & bitsValeur) == 0)
        return false;
    if (filtre.texte.EstVide())
        return true;
    // A pass tests every row against the same filter: its form is kept from one call to the next.
    thread_local UniChaine texteFiltre;
    thread_local UniChaine motif;
    if (motif.EstVide() || !(texteFiltre == filtre.texte)) {
        texteFiltre = filtre.texte;
        motif = FormeComparable(filtre.texte);
    }
    return FormeComparable(texte).Vue().find(motif.Vue()) != std::u16string_view::npos;
}
