#include "lexivor/Profil.h"

#include "fondrel/Valeur.h"

#include <algorithm>

using sdd::Valeur;

Profil* Profil::Commun() {
    static Profil commun;
    return &commun;
}

Profil::Profil() = default;
Profil::~Profil() = default;

bool Profil::MemeMot(const UniChaine& a, const UniChaine& b) const {
    return maSensibiliteCasse ? a == b : a.Egal(b, UniChaine::kMalgrayCasse);
}

bool Profil::Meme(const MotIgnore& a, const MotIgnore& b) const {
    return MemeMot(a.DonneMot(), b.DonneMot()) && a.DonneTexteAlerte() == b.DonneTexteAlerte();
}

void Profil::EcrisStockage() {
    if (!monStockage)
        return;
    Valeur liste = Valeur::NouveauTableau();
    for (const auto& mot : mesMots) {
        Valeur element = Valeur::NouveauDictionnaire();
        element[UniChaine("mot")] = mot->DonneMot();
        element[UniChaine("alerte")] = mot->DonneTexteAlerte();
        element[UniChaine("detail")] = mot->DonneTexteDetail();
        liste.Ajoute(std::move(element));
    }
    monStockage->Ecris(UniChaine("motsIgnores"), liste);
    monStockage->Ecris(UniChaine("motsIgnoresSensiblesALaCasse"), Valeur(maSensibiliteCasse));
}

void Profil::MetsStockage(IStockagePrefsLing* stockage) {
    std::lock_guard verrou(monMutex);
    monStockage = stockage;
    if (!stockage)
        return;
    Valeur sensible;
    if (stockage->Lis(UniChaine("motsIgnoresSensiblesALaCasse"), sensible) && sensible.EstBooleen())
        maSensibiliteCasse = sensible.DonneBooleen();
    Valeur liste;
    if (!stockage->Lis(UniChaine("motsIgnores"), liste) || !liste.EstTableau())
        return;
    mesMots.clear();
    for (const Valeur& element : liste.DonneTableau()) {
        const Valeur* mot = element.Cherche(UniChaine("mot"));
        const Valeur* alerte = element.Cherche(UniChaine("alerte"));
        const Valeur* detail = element.Cherche(UniChaine("detail"));
        if (!mot || !mot->EstChaine() || !alerte || !alerte->EstChaine())
            continue; // a damaged element is dropped, the others kept
        MotIgnore lu(mot->DonneChaine(), alerte->DonneChaine(),
                     detail && detail->EstChaine() ? detail->DonneChaine() : UniChaine());
        if (std::none_of(mesMots.begin(), mesMots.end(), [&](const auto& m) { return Meme(*m, lu); }))
            mesMots.push_back(std::make_unique<MotIgnore>(std::move(lu)));
    }
}

bool Profil::EstActif() const {
    return monActif.load(std::memory_order_acquire);
}

void Profil::MetsActif(bool actif) {
    std::lock_guard verrou(monMutex);
    monActif.store(actif, std::memory_order_release);
}

bool Profil::EstSensibleALaCasse() const {
    std::lock_guard verrou(monMutex);
    return maSensibiliteCasse;
}

void Profil::MetsSensibleALaCasse(bool sensible) {
    std::lock_guard verrou(monMutex);
    maSensibiliteCasse = sensible;
    EcrisStockage();
}

bool Profil::AjouteMotIgnore(const MotIgnore& mot) {
    std::lock_guard verrou(monMutex);
    if (std::any_of(mesMots.begin(), mesMots.end(), [&](const auto& m) { return Meme(*m, mot); }))
        return false;
    mesMots.push_back(std::make_unique<MotIgnore>(mot));
    EcrisStockage();
    return true;
}

bool Profil::RetireMotIgnore(const MotIgnore& mot) {
    std::lock_guard verrou(monMutex);
    const auto it =
        std::find_if(mesMots.begin(), mesMots.end(), [&](const auto& m) { return Meme(*m, mot); });
    if (it == mesMots.end())
        return false;
    mesMots.erase(it);
    EcrisStockage();
    return true;
}

bool Profil::EstMotIgnore(const UniChaine& mot, const UniChaine& texteAlerte) const {
    std::lock_guard verrou(monMutex);
    return std::any_of(mesMots.begin(), mesMots.end(), [&](const auto& m) {
        return MemeMot(m->DonneMot(), mot) && m->DonneTexteAlerte() == texteAlerte;
    });
}

bool Profil::ContientMot(const UniChaine& mot) const {
    std::lock_guard verrou(monMutex);
    return std::any_of(mesMots.begin(), mesMots.end(),
                       [&](const auto& m) { return MemeMot(m->DonneMot(), mot); });
}

std::size_t Profil::DonneNombreMotsIgnores() const {
    std::lock_guard verrou(monMutex);
    return mesMots.size();
}

void Profil::DonneMotsIgnores(std::vector<const MotIgnore*>& mots) const {
    std::lock_guard verrou(monMutex);
    mots.clear();
    for (const auto& m : mesMots)
        mots.push_back(m.get());
}

std::vector<MotIgnore> Profil::DonneCopieMotsIgnores() const {
    std::lock_guard verrou(monMutex);
    std::vector<MotIgnore> copies;
    for (const auto& m : mesMots)
        copies.push_back(*m);
    return copies;
}

void Profil::MetsMotsIgnores(const std::vector<const MotIgnore*>& mots) {
    std::lock_guard verrou(monMutex);
    std::vector<std::unique_ptr<MotIgnore>> nouveaux;
    for (const MotIgnore* mot : mots) {
        if (!mot)
            continue;
        if (std::none_of(nouveaux.begin(), nouveaux.end(), [&](const auto& m) { return Meme(*m, *mot); }))
            nouveaux.push_back(std::make_unique<MotIgnore>(*mot)); // copied before the old list goes
    }
    mesMots = std::move(nouveaux);
    EcrisStockage();
}

void Profil::VideMotsIgnores() {
    std::lock_guard verrou(monMutex);
    mesMots.clear();
    EcrisStockage();
}
