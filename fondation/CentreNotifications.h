#pragma once

// CentreNotifications: the process-wide centre through which windows and pages tell each other what
// happened without knowing one another (refresh the dictionaries window, archive the current state,
// an outline was filtered…). A notification is a name, the object that sends it (any pointer, null
// for none) and a map of information.
//
// An observer names what it waits for: a name (empty: every name) and a sender (null: any sender).
// Notifications are delivered at once, on the thread that posts them, to the observers in the order
// they registered. An observer removed (even by another observer of the same notification) is never
// called again; one added during a delivery waits for the next notification.
//
// Any thread; the program posts from the main thread.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The names that cross windows and pages, with the keys of their information.
inline constexpr const char* kQuilDicoArchiveEtatCourantNotification = "QuilDicoArchiveEtatCourantNotification";
inline constexpr const char* kQuilDicoRafraichirFenetreNotification = "QuilDicoRafraichirFenetreNotification";
inline constexpr const char* kQuilDicoMotsRemplacementNotification = "QuilDicoMotsRemplacementNotification";
inline constexpr const char* kCleCtrlDico = "CtrlDico";
inline constexpr const char* kQuilDicoMotsRemplacementTexteKey = "QuilDicoMotsRemplacementTexteKey";
inline constexpr const char* kQuilDicoChangementVedetteNotification = "QuilDicoChangementVedetteNotification";
inline constexpr const char* kCleChaine = "Chaine";
inline constexpr const char* kCleMot = "Mot";
inline constexpr const char* kNotificationOpDicosRecherche = "NotificationOpDicosRecherche";
inline constexpr const char* kNotificationRechercheDOutlineView = "NotificationRechercheDOutlineView";
inline constexpr const char* kCleCardinalitayDOutlineView = "Cardinalitay";
inline constexpr const char* kQuilGuidRafraichirFenetreNotification = "QuilGuidRafraichirFenetreNotification";

using InfosNotification = std::map<std::string, std::any>;

struct Notification {
    std::string nom;
    const void* objet = nullptr;
    InfosNotification infos;

    // The value of a key when it holds a T; null otherwise.
    template <class T> const T* DonneInfo(const std::string& cle) const {
        const auto trouve = infos.find(cle);
        return trouve == infos.end() ? nullptr : std::any_cast<T>(&trouve->second);
    }
};

class CentreNotifications {
public:
    using Observateur = std::function<void(const Notification&)>;
    // Names one registration; 0 is none.
    using Jeton = std::uint64_t;

    // The centre of the program.
    static CentreNotifications& DonneCentreParDefaut();

    CentreNotifications() = default;
    CentreNotifications(const CentreNotifications&) = delete;
    CentreNotifications& operator=(const CentreNotifications&) = delete;

    // `proprietaire` (may be null) lets an object remove every registration of its own at once.
    Jeton AjouteObservateur(const void* proprietaire, std::string nom, const void* objet, Observateur observateur);
    void RetireObservateur(Jeton jeton);
    // Every registration of the owner; with a name (and a sender), only those that match them.
    void RetireObservateur(const void* proprietaire);
    void RetireObservateur(const void* proprietaire, const std::string& nom, const void* objet = nullptr);

    void PosteNotification(const Notification& notification);
    void PosteNotification(std::string nom, const void* objet = nullptr, InfosNotification infos = {});

    std::size_t NombreObservateurs() const;

private:
    struct Inscription {
        Jeton jeton;
        const void* proprietaire;
        std::string nom;
        const void* objet;
        Observateur observateur;
        // Cleared on removal, so that a delivery under way skips it.
        std::shared_ptr<bool> active;
    };
    void Retire(const std::function<bool(const Inscription&)>& critere);

    mutable std::mutex monVerrou;
    std::vector<std::shared_ptr<Inscription>> mesInscriptions;
    Jeton monDernierJeton = 0;
};

// A registration that ends with its holder (a window's member).
class AbonnementNotification {
public:
    AbonnementNotification() = default;
    AbonnementNotification(std::string nom, const void* objet, CentreNotifications::Observateur observateur,
                           CentreNotifications& centre = CentreNotifications::DonneCentreParDefaut());
    AbonnementNotification(AbonnementNotification&& autre) noexcept;
    AbonnementNotification& operator=(AbonnementNotification&& autre) noexcept;
    ~AbonnementNotification();

    void Termine();
    bool EstActif() const { return monJeton != 0; }

private:
    CentreNotifications* monCentre = nullptr;
    CentreNotifications::Jeton monJeton = 0;
};
