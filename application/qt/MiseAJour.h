#pragma once

// The software updater. The program ships without an update service: MiseAJourAbsente offers no
// manual check (the Help menu has no update command), never has an update in progress, and checking
// does nothing. The start-up question (force a check?) is answered by the application delegate.

struct VersionModule {
    int majeure = 0;
    int mineure = 0;
    int correctif = 0;
    friend bool operator==(const VersionModule&, const VersionModule&) = default;
};

class IMiseAJour {
public:
    virtual ~IMiseAJour() = default;
    // The updater answers a manual check (the Help menu then shows the update command).
    virtual bool OffreVerification() const = 0;
    virtual void Verifie() = 0;
    virtual bool EstMiseAJourEnCours() const = 0;
};

class MiseAJourAbsente : public IMiseAJour {
public:
    bool OffreVerification() const override { return false; }
    void Verifie() override {}
    bool EstMiseAJourEnCours() const override { return false; }
};

// Whether a check must be forced at start-up: no language available, or a language module whose
// version differs from the engine's.
bool DoitForcerVerificationAuDemarrage(int langueApplication, const VersionModule& moteur,
                                       const VersionModule& francais, const VersionModule& anglais);
// The same with the versions of the installed engine.
bool DoitForcerVerificationAuDemarrage(int langueApplication);
