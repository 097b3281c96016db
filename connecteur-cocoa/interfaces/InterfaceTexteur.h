#pragma once

// InterfaceTexteur: the base of every object that a connector plug-in creates for the program.
//
// The program and the connector plug-ins are built separately and meet only through these abstract
// classes: the order of the virtual operations is a contract between them, so operations are only
// ever appended, never inserted or reordered. Other facets of an object are reached through the
// accessors below, never through casts (a plug-in's classes are unknown to the program).
//
// Every interface has a virtual destructor: the program deletes the objects it owns through it.

#include "fondrel/UniChaine.h"

#include <utility>

class InterfaceAgentTexteur;
class InterfaceAgentCourrielleur;
class InterfaceTexteurPalette;

class InterfaceTexteur {
public:
    InterfaceTexteur() = default;
    // The identifier the creator gives (for an agent, the document identifier).
    explicit InterfaceTexteur(UniChaine leNom) : nom(std::move(leNom)) {}
    InterfaceTexteur(const InterfaceTexteur&) = delete;
    InterfaceTexteur& operator=(const InterfaceTexteur&) = delete;
    virtual ~InterfaceTexteur() = default;

    // Boolean queries that nothing in the program reads; agents answer true, false, false, false,
    // true, true, true.
    virtual bool Indicateur1() = 0;
    virtual bool Indicateur2() = 0;
    virtual bool Indicateur3() = 0;
    virtual bool Indicateur4() = 0;
    virtual bool Indicateur5() = 0;
    virtual bool Indicateur6() = 0;
    virtual bool Indicateur7() = 0;

    // The agent part of the object, or null. The returned facets point into this object: never
    // delete through them.
    virtual InterfaceAgentTexteur* DonneInterfaceAgentTexteur() { return nullptr; }
    // The mail-client part, or null.
    virtual InterfaceAgentCourrielleur* DonneInterfaceAgentCourrielleur() { return nullptr; }
    // A further facet; none is defined yet.
    virtual void* DonneInterfaceComplementaire() { return nullptr; }
    // The palette part, or null.
    virtual InterfaceTexteurPalette* DonneInterfaceTexteurPalette() { return nullptr; }

    UniChaine nom;
};

// A connector object with a palette. No operation of its own yet.
class InterfaceTexteurPalette : public virtual InterfaceTexteur {
public:
    InterfaceTexteurPalette* DonneInterfaceTexteurPalette() override { return this; }
};
