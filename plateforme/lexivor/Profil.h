#pragma once

// The user profile of the engine (one instance, Profil::Commun()): for now, the silenced words.
//
// A silenced word is a word the user asked the corrector to stop reporting for one alert: the
// word, the alert's text (which alert was silenced) and a detail text shown beside the word in the
// lists ("mot inconnu", "répétition" …). Two silenced words are the same when their words and alert
// texts are; words compare case-sensitively unless the profile is told otherwise (a user who
// silences "Paris" did not silence "paris"). The list keeps the order of addition.
//
// In memory until a store is plugged in (MetsStockage, same store as the shared preferences): the
// list is then read from the key "motsIgnores" (an array of {mot, alerte, detail} dictionaries)
// and written back on every change. The operations taking or giving MotIgnore pointers are for the
// main thread (the pointers stay valid until the list next changes); the others are safe from any
// thread.

#include "fondrel/UniChaine.h"
#include "lexivor/StockagePrefsLing.h"

#include <memory>
#include <atomic>
#include <mutex>
#include <vector>

class MotIgnore {
public:
    MotIgnore() = default;
    MotIgnore(UniChaine mot, UniChaine texteAlerte, UniChaine texteDetail = UniChaine())
        : monMot(std::move(mot)), monTexteAlerte(std::move(texteAlerte)),
          monTexteDetail(std::move(texteDetail)) {}

    const UniChaine& DonneMot() const { return monMot; }
    const UniChaine& DonneTexteAlerte() const { return monTexteAlerte; }
    const UniChaine& DonneTexteDetail() const { return monTexteDetail; }
    void DonneMot(UniChaine& mot) const { mot = monMot; }
    void DonneTexteAlerte(UniChaine& texte) const { texte = monTexteAlerte; }
    void DonneTexteDetail(UniChaine& texte) const { texte = monTexteDetail; }

    friend bool operator==(const MotIgnore&, const MotIgnore&) = default;

private:
    UniChaine monMot;
    UniChaine monTexteAlerte;
    UniChaine monTexteDetail;
};

class Profil {
public:
    static Profil* Commun();

    Profil();
    ~Profil();
    Profil(const Profil&) = delete;
    Profil& operator=(const Profil&) = delete;

    void MetsStockage(IStockagePrefsLing* stockage);

    // The profile applies (the corrector stops reporting its silenced words); on by default.
    bool EstActif() const;
    void MetsActif(bool actif);
    bool EstSensibleALaCasse() const;
    void MetsSensibleALaCasse(bool sensible);

    // False when the word was already silenced for that alert.
    bool AjouteMotIgnore(const MotIgnore& mot);
    // False when it was not silenced.
    bool RetireMotIgnore(const MotIgnore& mot);
    // The word is silenced for that alert (the detail text does not count).
    bool EstMotIgnore(const UniChaine& mot, const UniChaine& texteAlerte) const;
    // The word is silenced for some alert.
    bool ContientMot(const UniChaine& mot) const;
    std::size_t DonneNombreMotsIgnores() const;

    // The profile's own objects, in order; valid until the list next changes.
    void DonneMotsIgnores(std::vector<const MotIgnore*>& mots) const;
    // Copies, for other threads.
    std::vector<MotIgnore> DonneCopieMotsIgnores() const;
    // Replaces the list by copies of `mots` (which may be the profile's own pointers); doubles are dropped.
    void MetsMotsIgnores(const std::vector<const MotIgnore*>& mots);
    void VideMotsIgnores();

private:
    bool MemeMot(const UniChaine& a, const UniChaine& b) const;
    bool Meme(const MotIgnore& a, const MotIgnore& b) const;
    void EcrisStockage();

    mutable std::mutex monMutex;
    std::vector<std::unique_ptr<MotIgnore>> mesMots;
    // Read by every sentence the analysis threads analyse: without the mutex.
    std::atomic<bool> monActif{true};
    bool maSensibiliteCasse = true;
    IStockagePrefsLing* monStockage = nullptr;
};
