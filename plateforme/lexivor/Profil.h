#pragma once

// The user profile of the engine (one instance, Profil::Commun()): for now, the silenced words.
//
// A silenced word is a word the user asked the corrector to stop reporting for one alert: the
// word, the alert's title (which alert was silenced), a detail text shown beside the word in the
// lists ("(mot inconnu)", "(répétition)" …), the XML of the bubble the corrector showed for it, and
// the rules of the detections that were silenced. The engine stops reporting those rules on that
// word only (NeSignalePlus). Two silenced words are the same when their words and alert titles are;
// words compare case-sensitively unless the profile is told otherwise (a user who silences "Paris"
// did not silence "paris"). The list keeps the order of addition.
//
// In memory until a store is plugged in (MetsStockage, same store as the shared preferences): the
// list is then read from the key "motsIgnores" (an array of {mot, alerte, detail, xml, regles}
// dictionaries; xml and regles may be absent) and written back on every change. The operations
// taking or giving MotIgnore pointers are for the main thread (the pointers stay valid until the
// list next changes); the others are safe from any thread, the analyses' threads included.

#include "fondrel/UniChaine.h"
#include "lexivor/StockagePrefsLing.h"

#include <atomic>
#include <memory>
#include <set>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

class MotIgnore {
public:
    MotIgnore() = default;
    MotIgnore(UniChaine mot, UniChaine texteAlerte, UniChaine texteDetail = UniChaine(),
              UniChaine xmlAlerte = UniChaine(), std::set<std::string> regles = {})
        : monMot(std::move(mot)), monTexteAlerte(std::move(texteAlerte)),
          monTexteDetail(std::move(texteDetail)), monXMLAlerte(std::move(xmlAlerte)),
          mesRegles(std::move(regles)) {}

    const UniChaine& DonneMot() const { return monMot; }
    // The alert's title.
    const UniChaine& DonneTexteAlerte() const { return monTexteAlerte; }
    const UniChaine& DonneTexteDetail() const { return monTexteDetail; }
    // The bubble's XML; empty for a word silenced before it was kept.
    const UniChaine& DonneXMLAlerte() const { return monXMLAlerte; }
    const std::set<std::string>& DonneRegles() const { return mesRegles; }
    void DonneMot(UniChaine& mot) const { mot = monMot; }
    void DonneTexteAlerte(UniChaine& texte) const { texte = monTexteAlerte; }
    void DonneTexteDetail(UniChaine& texte) const { texte = monTexteDetail; }

    friend bool operator==(const MotIgnore&, const MotIgnore&) = default;

private:
    UniChaine monMot;
    UniChaine monTexteAlerte;
    UniChaine monTexteDetail;
    UniChaine monXMLAlerte;
    std::set<std::string> mesRegles;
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

    // False when the word was already silenced for that alert with those rules (rules it did not
    // have yet are added to the record).
    bool AjouteMotIgnore(const MotIgnore& mot);
    // False when it was not silenced.
    bool RetireMotIgnore(const MotIgnore& mot);
    // The word is silenced for that alert (the detail text does not count).
    bool EstMotIgnore(const UniChaine& mot, const UniChaine& texteAlerte) const;
    // The word is silenced for some alert.
    bool ContientMot(const UniChaine& mot) const;
    // The rule is no longer reported on the word (the profile being active). Asked for every
    // detection the corrector shows: cheap while no silenced word has rules.
    bool NeSignalePlus(std::u16string_view mot, const std::string& regle) const;
    // Reports again what the records of the word carrying one of those rules silenced: they go.
    // False when there was none.
    bool RetireRegles(const UniChaine& mot, const std::set<std::string>& regles);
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
    // Under the lock: the count of records with rules follows the list.
    void CompteRegles();

    mutable std::shared_mutex monMutex;
    std::vector<std::unique_ptr<MotIgnore>> mesMots;
    // Read by every sentence the analysis threads analyse: without the mutex.
    std::atomic<bool> monActif{true};
    std::atomic<std::size_t> monNombreAvecRegles{0};
    bool maSensibiliteCasse = true;
    IStockagePrefsLing* monStockage = nullptr;
};
