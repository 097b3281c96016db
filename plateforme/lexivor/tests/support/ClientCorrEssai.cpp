/*
 * Collects analyses on the engine's thread and lets a test thread wait for them and read them.
 * PhraseAnalysee stores under monMutex and signals; the waits and getters take the same mutex. The
 * client owns what it accepted, so a pointer from DonneAnalyse lasts until Vide or destruction.
 */
#include "ClientCorrEssai.h"

#include "lexivor/PhraseMoteur.h"

#include <algorithm>

namespace lexivor::essai {

ClientCorrEssai::~ClientCorrEssai() = default;

bool ClientCorrEssai::AccepteAnalyse(Phrase*) {
    return monAccepte.load();
}

void ClientCorrEssai::AvisMoteur(int, Phrase*) {
    ++monNombreAvis;
}

void ClientCorrEssai::PhraseAnalysee(Phrase* phrase, AnalysePhrase* analyse, bool& acceptee) {
    std::function<void(const Phrase*)> action;
    {
        // The action is copied under the lock and run outside it, so it may block or call this
        // client's getters without a deadlock.
        std::lock_guard verrou(monMutex);
        action = monAction;
    }
    if (action)
        action(phrase);
    std::lock_guard verrou(monMutex);
    auto& place = mesAnalyses[phrase];
    // A replaced analysis is set aside, not freed, so that a pointer a test already holds stays
    // valid.
    if (place)
        mesAnciennes.push_back(std::move(place));
    place.reset(analyse);
    // Tells the engine that ownership has passed to this client.
    acceptee = true;
    monOrdre.push_back(phrase);
    mesFils.push_back(std::this_thread::get_id());
    monSignal.notify_all();
}

bool ClientCorrEssai::AttendsAnalyses(std::size_t nombre, std::chrono::milliseconds delai) {
    std::unique_lock verrou(monMutex);
    return monSignal.wait_for(verrou, delai, [&] { return monOrdre.size() >= nombre; });
}

bool ClientCorrEssai::AttendsPhrases(const std::vector<Phrase*>& phrases, std::chrono::milliseconds delai) {
    std::unique_lock verrou(monMutex);
    // Repeated arrivals count once here, whereas AttendsAnalyses counts them separately. An empty
    // list is satisfied at once.
    return monSignal.wait_for(verrou, delai, [&] {
        return std::all_of(phrases.begin(), phrases.end(),
                           [&](const Phrase* p) { return mesAnalyses.count(p) > 0; });
    });
}

std::size_t ClientCorrEssai::DonneNombreAnalyses() const {
    std::lock_guard verrou(monMutex);
    return monOrdre.size();
}

AnalysePhrase* ClientCorrEssai::DonneAnalyse(const Phrase* phrase) const {
    std::lock_guard verrou(monMutex);
    const auto it = mesAnalyses.find(phrase);
    return it == mesAnalyses.end() ? nullptr : it->second.get();
}

std::vector<const Phrase*> ClientCorrEssai::DonneOrdre() const {
    std::lock_guard verrou(monMutex);
    return monOrdre;
}

std::vector<std::thread::id> ClientCorrEssai::DonneFils() const {
    std::lock_guard verrou(monMutex);
    return mesFils;
}

void ClientCorrEssai::Vide() {
    std::lock_guard verrou(monMutex);
    mesAnalyses.clear();
    mesAnciennes.clear();
    monOrdre.clear();
    mesFils.clear();
}

void ClientCorrEssai::MetsAction(std::function<void(const Phrase*)> action) {
    std::lock_guard verrou(monMutex);
    monAction = std::move(action);
}

} // namespace lexivor::essai
