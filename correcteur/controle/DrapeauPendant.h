#pragma once

// Gives a flag a value for the life of a scope, then its former value back (exceptions included):
// the controller's guards (a change it makes to its window, a selection the user makes) must never
// stay set after the operation that set them, whichever way it ends.
class DrapeauPendant {
public:
    DrapeauPendant(bool& drapeau, bool valeur) : monDrapeau(drapeau), monAncien(drapeau) { drapeau = valeur; }
    ~DrapeauPendant() { monDrapeau = monAncien; }
    DrapeauPendant(const DrapeauPendant&) = delete;
    DrapeauPendant& operator=(const DrapeauPendant&) = delete;

private:
    bool& monDrapeau;
    bool monAncien;
};
