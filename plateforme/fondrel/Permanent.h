#pragma once

// Objects that live as long as the code that made them.
//
// Some of fondrel's singletons are never destroyed: threads may still post to them, and texts may
// still be asked for, while the program's static objects go away. A plug-in carries its own copy of
// fondrel, though, and the program loads and unloads a plug-in for each of its operations: there, an
// object never destroyed is left behind at every unload. `Permanent` gives both: in the program the
// object is never destroyed; in a plug-in it is deleted when the plug-in is unloaded, after the
// plug-in's own static objects.

namespace sdd {

namespace detail {
// Registers `objet` to be freed by `liberation` when the code that holds it is unloaded. Raises
// std::length_error past a small fixed number of objects (the registry allocates nothing).
void LibereAuDechargement(void* objet, void (*liberation)(void*));
}  // namespace detail

// `objet`, owned from now on: use it as `static T* t = sdd::Permanent(new T(...));`.
template <class T>
T* Permanent(T* objet) {
    detail::LibereAuDechargement(objet, [](void* p) { delete static_cast<T*>(p); });
    return objet;
}

// Whether this copy of fondrel is the program's own, rather than a loaded plug-in's.
bool EstDansLeProgramme();

}  // namespace sdd
