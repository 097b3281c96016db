#pragma once

// The owner of a navigation history (the works of the dictionaries, the guides): the history asks it
// for the state of what is shown now and tells it when the most recent visited state goes away.

class EtatAbstrait;

class SourceEtats {
public:
    virtual ~SourceEtats() = default;
    // A new state of the page shown (one reference, the caller's), or null when nothing is shown.
    virtual EtatAbstrait* DonneEtatCourant() = 0;
    // The most recent visited state is leaving the visited list.
    virtual void EtatVisiteRetire(EtatAbstrait* etat) = 0;
};
