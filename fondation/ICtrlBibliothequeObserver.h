#pragma once

// Observer of the library controller of the dictionaries: told when the word shown or the current
// request changes. Owned by the controller, which deletes it.

class RequeteDictionnaire;

class ICtrlBibliothequeObserver {
public:
    virtual void MotCourantAChange() = 0;
    virtual void RequeteAChange(const RequeteDictionnaire& requete) = 0;
    virtual ~ICtrlBibliothequeObserver() = default;
};
