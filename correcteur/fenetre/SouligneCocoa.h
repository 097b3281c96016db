#pragma once

// SouligneCocoa: the window's underline. It adds nothing the controller reads; what it adds is for the
// text drawing, which may still hold the underline after the controller deleted it: every underline
// keeps a presence token that a PoigneeSouligne watches, so a held handle reads as absent once the
// record is gone. Plain (no toolkit, no shared registry): the engine's threads make them.

#include "correcteur/controle/Souligne.h"

#include <memory>

class SouligneCocoa;

// A handle on a window underline that does not keep it alive. Read it on the thread that deletes the
// underlines (the main thread).
class PoigneeSouligne {
public:
    PoigneeSouligne() = default;
    // The underline, or null when none was held or it was deleted since.
    SouligneCocoa* Donne() const {
        const auto presence = maPresence.lock();
        return presence ? *presence : nullptr;
    }
    bool EstVide() const { return maPresence.expired(); }
    // Two handles are equal when they were taken from the same underline, or both from none.
    bool operator==(const PoigneeSouligne& autre) const {
        return !maPresence.owner_before(autre.maPresence) && !autre.maPresence.owner_before(maPresence);
    }

private:
    friend class SouligneCocoa;
    explicit PoigneeSouligne(std::weak_ptr<SouligneCocoa* const> presence) : maPresence(std::move(presence)) {}
    std::weak_ptr<SouligneCocoa* const> maPresence;
};

class SouligneCocoa final : public Souligne {
public:
    SouligneCocoa(InfoDetect* conteneur, int premier, int dernier)
        : Souligne(conteneur, premier, dernier), maPresence(std::make_shared<SouligneCocoa* const>(this)) {}
    // Copies would share or lose the presence token: one record, one underline.
    SouligneCocoa(const SouligneCocoa&) = delete;
    SouligneCocoa& operator=(const SouligneCocoa&) = delete;
    ~SouligneCocoa() override = default;

    PoigneeSouligne DonnePoignee() const { return PoigneeSouligne(maPresence); }

private:
    std::shared_ptr<SouligneCocoa* const> maPresence;
};
