#pragma once

// IFavori: one favourite of a list that a favourites sheet shows by columns. Always held through a
// std::shared_ptr: the list, the sheet and the menus share the same objects.

#include "fondrel/UniChaine.h"

#include <memory>

class IFavori {
public:
    virtual ~IFavori() = default;

    // Whether the other stands for the same thing (false for null or another kind of favourite).
    virtual bool EstEgal(const std::shared_ptr<IFavori>& autre) const = 0;
    // A new copy.
    virtual std::shared_ptr<IFavori> Clone() const = 0;
    // The text of a column of the sheet; empty for a column it does not have.
    virtual UniChaine DonneTexteColonne(int colonne) const = 0;
};
