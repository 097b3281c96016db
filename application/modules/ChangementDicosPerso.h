#pragma once

// ChangementDicosPerso: a change of the personal dictionaries, sent by their subsystem to the
// application (Appli::SignaleChangementDicosPerso), which hands it to the correctors.

class ChangementDicosPerso {
public:
    virtual ~ChangementDicosPerso() = default;

    // The tool windows must refresh.
    virtual bool DoitRafraichirFenetres() const = 0;
};
