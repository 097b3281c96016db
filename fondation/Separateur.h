#pragma once

// A separator line that a view can show and hide.

class Separateur {
public:
    virtual ~Separateur() = default;

    virtual void Masque() = 0;
    virtual bool EstVisible() const = 0;
};
