#pragma once

// CtrlPersonnalisation: the first-use personalisation, run at launch when it is required. One
// process-wide instance (Global), released when the application shuts down (DetruisGlobal; the
// application reaches it through its module factory).

class CtrlPersonnalisation {
public:
    static CtrlPersonnalisation* Global();
    static void DetruisGlobal();

    CtrlPersonnalisation(const CtrlPersonnalisation&) = delete;
    CtrlPersonnalisation& operator=(const CtrlPersonnalisation&) = delete;
    virtual ~CtrlPersonnalisation() = default;

    virtual bool EstPersonnalisationRequise() const = 0;
    virtual void LancePersonnalisation() = 0;

protected:
    CtrlPersonnalisation() = default;
};
