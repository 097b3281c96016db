/*
 * Keeps the text in a gap buffer and answers positions as if the gap were not there. Reads and
 * edits from outside first pass their range through Borne, so the private helpers receive ordered
 * offsets inside the text. An edit then calls PlaceTrou to bring the gap to its place: deletion
 * widens the gap over the removed units, insertion fills it from the left. Detection treatments
 * run to completion inside the call that starts them.
 */
#include "correcteur/controle/FenCorrecteurSansAffichage.h"

#include "correcteur/controle/CorrDetectionsMultiples.h"
#include "correcteur/controle/Souligne.h"
#include "correcteur/fenetre/OperationUndo.h"

#include <algorithm>
#include <cstring>
#include <memory>

void FenCorrecteurSansAffichage::AjouteOperationUndo(OperationUndo* operation) {
    // Nothing to undo without a screen: the operation was applied, and it is ours to free.
    delete operation;
}

void FenCorrecteurSansAffichage::CommenceDetectionsMultiples(CorrDetectionsMultiples* traitement) {
    // No event loop to hand the slices to: they run one after the other, then the treatment ends.
    std::unique_ptr<CorrDetectionsMultiples> garde(traitement);
    // A null treatment skips the loop; otherwise the guard deletes it on return, even if a slice
    // throws.
    while (garde && garde->TraiteTranche()) {
    }
}

// The result satisfies first <= second <= Taille(), which the unsigned subtractions in the callers
// need. With 10 units of text, (-3, 20) gives {0, 10}, (4, -1) gives {4, 10} and the reversed (8,
// 5) gives the empty {8, 8}.
std::pair<std::size_t, std::size_t> FenCorrecteurSansAffichage::Borne(int debut, int fin) const {
    const std::size_t n = Taille();
    const std::size_t d = std::min(n, static_cast<std::size_t>(std::max(debut, 0)));
    const std::size_t f = fin < 0 ? n : std::min(n, static_cast<std::size_t>(fin));
    return {d, std::max(d, f)};
}

void FenCorrecteurSansAffichage::AjouteTexte(const UniChaine& texte, int, int position) {
    const auto [d, f] = Borne(position, position);
    (void)f;
    Insere(d, texte.Vue());
}

void FenCorrecteurSansAffichage::Insere(std::size_t position, std::u16string_view ajout) {
    PlaceTrou(position, ajout.size());
    std::copy(ajout.begin(), ajout.end(), monTampon.begin() + static_cast<std::ptrdiff_t>(monDebutTrou));
    monDebutTrou += ajout.size();
}

void FenCorrecteurSansAffichage::EffaceTexte(int debut, int fin) {
    const auto [d, f] = Borne(debut, fin);
    PlaceTrou(d, 0);
    // The removed units stay in the buffer as gap content, so no text after them moves.
    maFinTrou += f - d;
}

void FenCorrecteurSansAffichage::VideEditeur() {
    monTampon.clear();
    monDebutTrou = maFinTrou = 0;
    monDebut = maFin = 0;
}

void FenCorrecteurSansAffichage::RemplaceTexte(int debut, int fin, const UniChaine& texte) {
    const auto [d, f] = Borne(debut, fin);
    PlaceTrou(d, 0);
    maFinTrou += f - d;
    Insere(d, texte.Vue());
}

// Only the units between the old and new places move. With 6 units of text and the gap at [4, 8),
// going to position 1 shifts 3 units to [5, 8) and leaves the gap at [1, 5). The two ranges
// overlap when the gap is shorter than the move, hence memmove.
void FenCorrecteurSansAffichage::PlaceTrou(std::size_t position, std::size_t place) {
    char16_t* t = monTampon.data();
    if (position < monDebutTrou) {
        const std::size_t n = monDebutTrou - position;
        std::memmove(t + maFinTrou - n, t + position, n * sizeof(char16_t));
        monDebutTrou -= n;
        maFinTrou -= n;
    } else if (position > monDebutTrou) {
        const std::size_t n = position - monDebutTrou;
        std::memmove(t + monDebutTrou, t + maFinTrou, n * sizeof(char16_t));
        monDebutTrou += n;
        maFinTrou += n;
    }
    if (maFinTrou - monDebutTrou >= place)
        return;
    // A wider gap: as much as the text again, so that a book appended sentence by sentence costs a
    // few copies, not one every eighth of its length (each a fresh buffer the system must fault in).
    const std::size_t apres = monTampon.size() - maFinTrou;
    // Taille() still reads the old gap here, so the buffer and maFinTrou change only after the
    // copies. The 256 floor spares short texts repeated growth.
    const std::size_t trou = place + std::max<std::size_t>(256, Taille());
    std::u16string tampon(monDebutTrou + trou + apres, u'\0');
    std::copy_n(monTampon.begin(), monDebutTrou, tampon.begin());
    std::copy_n(monTampon.begin() + static_cast<std::ptrdiff_t>(maFinTrou), apres,
                tampon.begin() + static_cast<std::ptrdiff_t>(monDebutTrou + trou));
    monTampon = std::move(tampon);
    maFinTrou = monDebutTrou + trou;
}

// Requires debut <= fin <= Taille(). With the gap at [4, 8), the range [2, 6) joins buffer units
// [2, 4) and [8, 10).
std::u16string FenCorrecteurSansAffichage::Extrait(std::size_t debut, std::size_t fin) const {
    std::u16string texte;
    texte.reserve(fin - debut);
    const std::u16string_view t(monTampon);
    if (debut < monDebutTrou)
        texte.append(t.substr(debut, std::min(fin, monDebutTrou) - debut));
    if (fin > monDebutTrou) {
        const std::size_t trou = maFinTrou - monDebutTrou;
        const std::size_t d = std::max(debut, monDebutTrou);
        texte.append(t.substr(d + trou, fin - d));
    }
    return texte;
}

UniChaine FenCorrecteurSansAffichage::DonneSousChaine(int debut, int fin) const {
    const auto [d, f] = Borne(debut, fin);
    return UniChaine(Extrait(d, f));
}

void FenCorrecteurSansAffichage::DonneSelection(int& debut, int& fin) const {
    debut = monDebut;
    fin = maFin;
}

void FenCorrecteurSansAffichage::SelectionneTexte(int debut, int fin, bool, bool, bool, int, int, bool) {
    const auto [d, f] = Borne(debut, fin);
    monDebut = static_cast<int>(d);
    maFin = static_cast<int>(f);
}

Souligne* FenCorrecteurSansAffichage::CreeSouligne(InfoDetect* conteneur, int premier, int dernier) {
    return new Souligne(conteneur, premier, dernier);
}
