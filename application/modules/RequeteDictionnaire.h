#pragma once

// RequeteDictionnaire: a library search request, run in a library controller.

class CtrlBibliotheque;

class RequeteDictionnaire {
public:
    RequeteDictionnaire() = default;
    RequeteDictionnaire(const RequeteDictionnaire&) = delete;
    RequeteDictionnaire& operator=(const RequeteDictionnaire&) = delete;
    virtual ~RequeteDictionnaire() = default;

    virtual void Lance(CtrlBibliotheque* controleur) = 0;
};
