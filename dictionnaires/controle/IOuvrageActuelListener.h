#pragma once

// Told by the stack of works when the current dictionary type changes (the dictionaries window
// archives the state being left).

class IOuvrageActuelListener {
public:
    virtual ~IOuvrageActuelListener() = default;
    virtual void OuvrageActuelAChangay(int typeDictionnaire) = 0;
};
