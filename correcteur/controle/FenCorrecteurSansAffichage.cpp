#include "correcteur/controle/FenCorrecteurSansAffichage.h"

#include "correcteur/controle/CorrDetectionsMultiples.h"
#include "correcteur/controle/Souligne.h"
#include "correcteur/fenetre/OperationUndo.h"

#include <algorithm>
#include <memory>

void FenCorrecteurSansAffichage::AjouteOperationUndo(OperationUndo* operation) {
    // Nothing to undo without a screen: the operation was applied, and it is ours to free.
    delete operation;
}

void FenCorrecteurSansAffichage::CommenceDetectionsMultiples(CorrDetectionsMultiples* traitement) {
    // No event loop to hand the slices to: they run one after the other, then the treatment ends.
    std::unique_ptr<CorrDetectionsMultiples> garde(traitement);
    while (garde && garde->TraiteTranche()) {
    }
}

std::pair<std::size_t, std::size_t> FenCorrecteurSansAffichage::Borne(int debut, int fin) const {
    const std::size_t n = monTexte.size();
    const std::size_t d = std::min(n, static_cast<std::size_t>(std::max(debut, 0)));
    const std::size_t f = fin < 0 ? n : std::min(n, static_cast<std::size_t>(fin));
    return {d, std::max(d, f)};
}

void FenCorrecteurSansAffichage::AjouteTexte(const UniChaine& texte, int, int position) {
    const auto [d, f] = Borne(position, position);
    (void)f;
    monTexte.insert(d, texte.u16());
}

void FenCorrecteurSansAffichage::EffaceTexte(int debut, int fin) {
    const auto [d, f] = Borne(debut, fin);
    monTexte.erase(d, f - d);
}

void FenCorrecteurSansAffichage::VideEditeur() {
    monTexte.clear();
    monDebut = maFin = 0;
}

void FenCorrecteurSansAffichage::RemplaceTexte(int debut, int fin, const UniChaine& texte) {
    const auto [d, f] = Borne(debut, fin);
    monTexte.replace(d, f - d, texte.u16());
}

UniChaine FenCorrecteurSansAffichage::DonneSousChaine(int debut, int fin) const {
    const auto [d, f] = Borne(debut, fin);
    return UniChaine(monTexte.substr(d, f - d));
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
