/*
 * Instantiates the pointer list and destroys its owned elements.
 */
#include "fondation/ListeTDePtr.h"

namespace sdd {

template class ListeT<Objet*, 2, 1, unsigned long>;

Objet::~Objet() = default;

void Objet::Libere() {}

ListeTDePtr::~ListeTDePtr() = default;

void ListeTDePtr::DetruisTout() {
    for (Objet*& element : *this) {
        if (element) {
            element->Libere();
            delete element;
            // A later element's Libere that walks this list meets null, not a dangling pointer.
            element = nullptr;
        }
    }
    Vide();
}

} // namespace sdd
