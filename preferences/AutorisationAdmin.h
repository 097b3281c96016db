#pragma once

// The administrator's right to change the locked settings, as the lock of a locked panel asks for it.
// The program's implementation asks polkit (pkcheck) for the action of the privileged writer, so that
// the write that follows the unlock does not ask again; tests give their own answer.
//
// Plain C++; main thread only (the check may wait for the user).

#include <string>
#include <vector>

class IAutorisationAdmin {
public:
    enum class eReponse {
        kRefusee,    // refused, cancelled, or the check could not run
        kAccordee,   // the user just authenticated
        kDejaDetenue // held without asking (a recent authentication is kept)
    };
    virtual ~IAutorisationAdmin() = default;
    // Without interaction: kDejaDetenue or kRefusee. With it, the user may be asked.
    virtual eReponse Verifie(bool interactionPermise) = 0;
};

class AutorisationAdminPolkit : public IAutorisationAdmin {
public:
    static constexpr const char* kActionPolkit = "com.tolvane.quillane.reglages-verrouilles";

    eReponse Verifie(bool interactionPermise) override;
    // The argument vector of the check of this process.
    static std::vector<std::string> DonneCommande(bool interactionPermise);
};
