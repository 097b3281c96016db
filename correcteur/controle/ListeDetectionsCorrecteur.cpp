/*
 * Builds one root and a fixed array of section rows that point back to this list, hands sections
 * out by code, and passes a new filter text on to all of them.
 */
#include "correcteur/controle/ListeDetectionsCorrecteur.h"

#include "correcteur/controle/ElementLDD.h"

ListeDetectionsCorrecteur::ListeDetectionsCorrecteur() : maRacine(std::make_unique<ElementLDDParent>()) {
    for (int code = 0; code < kNombreSections; ++code)
        mesSections[static_cast<std::size_t>(code)] = std::make_unique<ElementLDDTitreDeSection>(this, code);
}

ListeDetectionsCorrecteur::~ListeDetectionsCorrecteur() {
    VideListeDetections();
}

ElementLDDTitreDeSection* ListeDetectionsCorrecteur::DonneSection(int code) const {
    if (code < 0 || code >= kNombreSections)
        return nullptr;
    return mesSections[static_cast<std::size_t>(code)].get();
}

void ListeDetectionsCorrecteur::VideListeDetections() {
    // reset() leaves null pointers behind, so the destructor may run this again after an explicit
    // call.
    for (auto section = mesSections.rbegin(); section != mesSections.rend(); ++section)
        section->reset();
    maRacine.reset();
}

bool ListeDetectionsCorrecteur::MetsFiltreListe(const UniChaine& filtre) {
    if (filtre == monFiltreListe)
        return false;
    // Stored before the refresh: a row that asks for the text through DonneFiltreListe while it
    // filters again must get the new one.
    monFiltreListe = filtre;
    // Sections left out of the root by the detection mode filter again too.
    if (maRacine)
        maRacine->RafraichisApresReglages();
    for (auto& section : mesSections)
        if (section)
            section->RafraichisApresReglages();
    return true;
}

void ListeDetectionsCorrecteur::MetsSourcesStatistiques(SourcePourcentage pourcentage, SourceTotal total) {
    monPourcentage = std::move(pourcentage);
    monTotal = std::move(total);
}
