#pragma once

// Observer of a list kept by a controller (the favourites): told after every change of the list.
// Owned by the list's keeper, which deletes it.

class IListeObserver {
public:
    virtual void ListeAChange() = 0;
    virtual ~IListeObserver() = default;
};
