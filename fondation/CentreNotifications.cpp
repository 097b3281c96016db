/*
 * Keeps a list of registrations under a mutex and delivers each posted notification to those that
 * match its name and sender. Every form of removal goes through Retire, which clears the
 * registration's shared flag and takes it out of the list. Delivery works on a copy of the
 * matching entries and tests that flag before each call. AbonnementNotification ties one
 * registration to an object's lifetime by holding its token.
 */
#include "fondation/CentreNotifications.h"

#include <utility>

CentreNotifications& CentreNotifications::DonneCentreParDefaut() {
    static CentreNotifications centre;
    return centre;
}

CentreNotifications::Jeton CentreNotifications::AjouteObservateur(const void* proprietaire, std::string nom,
                                                                  const void* objet, Observateur observateur) {
    // An empty function would throw when called during a delivery; the token 0 given back is
    // ignored by RetireObservateur.
    if (!observateur)
        return 0;
    std::lock_guard verrou(monVerrou);
    // The counter is raised before use, so the first token is 1 and 0 stays free.
    auto inscription = std::make_shared<Inscription>(Inscription{
        ++monDernierJeton, proprietaire, std::move(nom), objet, std::move(observateur), std::make_shared<bool>(true)});
    mesInscriptions.push_back(inscription);
    return inscription->jeton;
}

void CentreNotifications::Retire(const std::function<bool(const Inscription&)>& critere) {
    std::lock_guard verrou(monVerrou);
    std::erase_if(mesInscriptions, [&](const std::shared_ptr<Inscription>& inscription) {
        // A delivery that copied this entry still holds it, so the flag must be cleared as well as
        // the entry erased.
        if (!critere(*inscription))
            return false;
        *inscription->active = false;
        return true;
    });
}

void CentreNotifications::RetireObservateur(Jeton jeton) {
    if (jeton != 0)
        Retire([jeton](const Inscription& i) { return i.jeton == jeton; });
}

void CentreNotifications::RetireObservateur(const void* proprietaire) {
    // Registrations made without an owner hold null here, so a null argument would remove them
    // all.
    if (proprietaire)
        Retire([proprietaire](const Inscription& i) { return i.proprietaire == proprietaire; });
}

void CentreNotifications::RetireObservateur(const void* proprietaire, const std::string& nom, const void* objet) {
    if (!proprietaire)
        return;
    // A given sender is compared with the registered one, so a registration for any sender is kept
    // when `objet` is not null.
    Retire([&](const Inscription& i) {
        return i.proprietaire == proprietaire && (nom.empty() || i.nom == nom) && (!objet || i.objet == objet);
    });
}

void CentreNotifications::PosteNotification(const Notification& notification) {
    // The observers are called without the lock: they may post, add or remove in turn.
    std::vector<std::shared_ptr<Inscription>> destinataires;
    {
        std::lock_guard verrou(monVerrou);
        for (const auto& inscription : mesInscriptions)
            if ((inscription->nom.empty() || inscription->nom == notification.nom) &&
                (!inscription->objet || inscription->objet == notification.objet))
                destinataires.push_back(inscription);
    }
    for (const auto& inscription : destinataires)
        if (*inscription->active)
            inscription->observateur(notification);
}

void CentreNotifications::PosteNotification(std::string nom, const void* objet, InfosNotification infos) {
    PosteNotification(Notification{std::move(nom), objet, std::move(infos)});
}

std::size_t CentreNotifications::NombreObservateurs() const {
    std::lock_guard verrou(monVerrou);
    return mesInscriptions.size();
}

AbonnementNotification::AbonnementNotification(std::string nom, const void* objet,
                                               CentreNotifications::Observateur observateur,
                                               CentreNotifications& centre)
    : monCentre(&centre), monJeton(centre.AjouteObservateur(this, std::move(nom), objet, std::move(observateur))) {}

// Only the token identifies the registration after a move: the centre still holds the address of
// the first holder as owner.
AbonnementNotification::AbonnementNotification(AbonnementNotification&& autre) noexcept
    : monCentre(std::exchange(autre.monCentre, nullptr)), monJeton(std::exchange(autre.monJeton, 0)) {}

AbonnementNotification& AbonnementNotification::operator=(AbonnementNotification&& autre) noexcept {
    if (this != &autre) {
        Termine();
        monCentre = std::exchange(autre.monCentre, nullptr);
        monJeton = std::exchange(autre.monJeton, 0);
    }
    return *this;
}

AbonnementNotification::~AbonnementNotification() {
    Termine();
}

void AbonnementNotification::Termine() {
    if (monCentre && monJeton)
        monCentre->RetireObservateur(monJeton);
    monJeton = 0;
}
