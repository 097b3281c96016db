#pragma once

// Subscriptions: an Abonneur (publisher) tells each of its Abonnay (subscribers) of an event, as a
// code and an optional pointer whose meaning the code gives.
//
// - Subscribers are told in the order they subscribed; subscribing twice is one subscription.
// - A subscriber removed while a notice goes round (by itself or by another one) is not told
//   afterwards; one added meanwhile is told from the next notice on.
// - Either side may be destroyed first: a destroyed subscriber leaves every publisher, a destroyed
//   publisher forgets its subscribers. A publisher destroyed by a subscriber during a notice stops
//   the round.
// Not thread-safe: publishers and subscribers live on one thread (the main thread).

#include <vector>

class Abonneur;

class Abonnay {
public:
    Abonnay() = default;
    // A copy subscribes to nothing.
    Abonnay(const Abonnay&) {}
    Abonnay& operator=(const Abonnay&) { return *this; }
    virtual ~Abonnay();

    // The notice of a publisher.
    virtual void EstPrevenu(int code, void* donnees) = 0;

private:
    friend class Abonneur;
    std::vector<Abonneur*> mesAbonneurs; // publishers this one is subscribed to
};

class Abonneur {
public:
    Abonneur();
    Abonneur(const Abonneur&) = delete;
    Abonneur& operator=(const Abonneur&) = delete;
    virtual ~Abonneur();

    void Abonne(Abonnay* abonnay);
    void Desabonne(Abonnay* abonnay);
    // Calls EstPrevenu(code, donnees) on every subscriber.
    void PreviensAbonnes(int code, void* donnees = nullptr);

    int DonneNombreAbonnes() const;
    bool EstAbonne(const Abonnay* abonnay) const;

private:
    // During a notice, removed subscribers are set to null and the array is compacted at the end.
    std::vector<Abonnay*> mesAbonnes;
    int maProfondeurAvis = 0;
    bool* monIndicateurDestruction = nullptr; // set when destroyed during a notice
};
