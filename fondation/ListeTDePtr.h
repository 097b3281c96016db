#pragma once

// sdd::Objet: base of the objects that sdd::ListeTDePtr owns.
// sdd::ListeTDePtr: a list of owned objects. Destroying the list frees only its storage; the owner
// calls DetruisTout to release and delete the elements.

#include "fondation/ListeT.h"

namespace sdd {

class Objet {
public:
    Objet() = default;
    Objet(const Objet&) = default;
    Objet& operator=(const Objet&) = default;
    virtual ~Objet();
    // Lets go of what the object holds before it is deleted; nothing by default.
    virtual void Libere();
};

class ListeTDePtr : public ListeT<Objet*, 2, 1, unsigned long>, public Objet {
public:
    using ListeT::ListeT;
    ListeTDePtr(const ListeTDePtr&) = delete; // two lists would own the same objects
    ListeTDePtr& operator=(const ListeTDePtr&) = delete;
    ~ListeTDePtr() override;

    // For each element in order: its Libere, then delete. The list is left empty.
    virtual void DetruisTout();
    virtual ListeTDePtr* DonneListe() { return this; }

    // A list held by another list destroys its own elements when released.
    void Libere() override { DetruisTout(); }
};

extern template class ListeT<Objet*, 2, 1, unsigned long>;

} // namespace sdd
