#pragma once

// ContexteChargement: what one load of the text carries from the matching of the new engine sentences
// against the records to the re-laying of the view and the restoring of the selection.

#include "correcteur/controle/Affichage.h"

#include <memory>
#include <utility>
#include <vector>

// The memory of a load's lists, kept from one load to the next: a book's re-read fills lists of tens of
// thousands of entries, which are not allocated and freed again for each edit.
struct TamponsChargement {
    std::vector<Affichage*> anciennes;
    std::vector<Affichage*> nouvelles;
    std::vector<char> gardees;
};

struct ContexteChargement {
    // The load's flags.
    static constexpr unsigned kPhrasesDuMoteur = 1; // the engine's sentences taken again, nothing re-read
    static constexpr unsigned kRienAGarder = 2;     // no sentence stays shown
    static constexpr unsigned kToutAChange = 4;     // every record is shown again
    static constexpr unsigned kRechargement = 8;    // a reload: a range selection survives

    // `tampons`: the lists take their memory, and give it back at the end of the load.
    ContexteChargement(std::size_t phrases, unsigned drapeaux, TamponsChargement* tampons = nullptr)
        : rechargement((drapeaux & kRechargement) != 0), toutChange((drapeaux & kToutAChange) != 0),
          calculePositions((drapeaux & (kRienAGarder | kRechargement)) == 0), monTampon(tampons) {
        if (monTampon) {
            anciennes = std::move(monTampon->anciennes);
            nouvelles = std::move(monTampon->nouvelles);
            gardees = std::move(monTampon->gardees);
            anciennes.clear();
            nouvelles.clear();
        }
        gardees.assign(phrases, 0);
        if (drapeaux & kRienAGarder)
            nombreAGarder = 0;
    }
    ~ContexteChargement() {
        if (monTampon) {
            monTampon->anciennes = std::move(anciennes);
            monTampon->nouvelles = std::move(nouvelles);
            monTampon->gardees = std::move(gardees);
        }
    }
    ContexteChargement(const ContexteChargement&) = delete;
    ContexteChargement& operator=(const ContexteChargement&) = delete;

    bool rechargement;
    bool toutChange;
    bool calculePositions;
    bool positionApprochee = false;
    bool change = false;
    // Position reached while re-laying, and the length of the window's text before.
    int positionCourante = 0;
    int longueurTexteFenetre = 0;
    // The old sentence list, and how far the matching went in it.
    std::vector<Affichage*> anciennes;
    int anciennesConsommees = 0;
    // Index in the new list of the sentence to make current, and its start in the view before.
    int nouvelleCourante = -1;
    int debutAncienneCourante = -1;
    int nombreAGarder = -1;
    int derniereAffichee = -1;
    // The last records of the new list that are the old list's last ones, taken as they stand.
    int queueGardee = 0;
    // How many of them the display had passed before (shown, their analysis taken).
    int queuePassee = 0;
    // Per new sentence: its record is re-used and its display still right.
    std::vector<char> gardees;
    // The new list, in order; the records made for it until they join the owner's list.
    std::vector<Affichage*> nouvelles;
    std::vector<std::unique_ptr<Affichage>> creees;
    // Old records without place in the new list (deleted when the view is laid again).
    std::vector<std::unique_ptr<Affichage>> ecartees;
    // Runs [from, to) of old indexes whose text leaves the view.
    std::vector<std::pair<int, int>> plagesRetirees;
    // How many records at the head of the view the laying leaves as they are, once asked (-1 before):
    // the head is walked once, for the length foreseen and for the laying.
    mutable int teteInchangee = -1;

private:
    TamponsChargement* monTampon;
};
