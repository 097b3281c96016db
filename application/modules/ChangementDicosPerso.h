#pragma once

// ChangementDicosPerso: a change of the personal dictionaries, sent by their subsystem to the
// application (Appli::SignaleChangementDicosPerso), which hands it to the correctors.

#include <set>
#include <string>

class UniChaine;

class ChangementDicosPerso {
public:
    virtual ~ChangementDicosPerso() = default;

    // The tool windows must refresh.
    virtual bool DoitRafraichirFenetres() const = 0;
    // The change bears on every word (a dictionary added, removed or switched on or off): every
    // analysis is to be redone.
    virtual bool ConcerneTousLesMots() const = 0;
    // The change bears on some words (entries added, changed or removed).
    virtual bool ConcerneDesMots() const = 0;
    // Whether a sentence is touched by the change: `regles` are the rules of its detections, `texte`
    // its text.
    virtual bool ConcernePhrase(const std::set<std::string>& regles, const UniChaine& texte) const = 0;
};
