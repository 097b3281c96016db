#pragma once

// ICtrlFavoris: a keeper of favourites as the favourites sheet and the window's menu reach it. The
// list keeps the order of insertion; every change is saved and told to the observer.

#include "dictionnaires/controle/IFavori.h"
#include "fondrel/UniChaine.h"

#include <memory>
#include <vector>

class IListeObserver;

class ICtrlFavoris {
public:
    virtual ~ICtrlFavoris() = default;

    // A new favourite of what is shown; the list is not changed.
    virtual std::shared_ptr<IFavori> CreeFavoriCourant() = 0;
    // Appends the favourite unless that very object is in the list already.
    virtual bool AjouteFavori(const std::shared_ptr<IFavori>& favori) = 0;
    // Whether an entry is equal to it.
    virtual bool EstFavori(const std::shared_ptr<IFavori>& favori) = 0;
    // Removes the first entry equal to it.
    virtual bool RetireFavori(const std::shared_ptr<IFavori>& favori) = 0;
    // Removes that very object, not an equal one (the sheet deletes the rows the user selected).
    virtual bool RetireObjetFavori(const std::shared_ptr<IFavori>& favori) = 0;
    virtual void ChargeFavoris() = 0;
    virtual void SauvegardeFavoris() = 0;
    // Removes the first equal entry, or appends a copy when there is none.
    virtual void BasculeFavori(const std::shared_ptr<IFavori>& favori) = 0;
    virtual const std::vector<std::shared_ptr<IFavori>>& DonneFavoris() = 0;
    virtual int DonneNbColonnes() = 0;
    virtual UniChaine DonneTitreColonne(int colonne) = 0;
    // Deletes the observer installed before; the new one (null allowed) is owned.
    virtual void MetsObservateur(IListeObserver* observateur) = 0;
};
