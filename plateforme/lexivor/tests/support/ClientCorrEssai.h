#pragma once

// A client of the correction engine for tests: keeps every analysis it receives (it accepts them
// all), in the order they came, and lets the test wait for them.

#include "lexivor/AnalysePhrase.h"
#include "lexivor/ClientCorr.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace lexivor::essai {

class ClientCorrEssai : public ClientCorr {
public:
    ClientCorrEssai() = default;
    ~ClientCorrEssai() override;

    bool AccepteAnalyse(Phrase* phrase) override;
    void AvisMoteur(int avis, Phrase* phrase) override;
    void PhraseAnalysee(Phrase* phrase, AnalysePhrase* analyse, bool& acceptee) override;

    // Until `nombre` analyses came in all (false when `delai` passed first).
    bool AttendsAnalyses(std::size_t nombre, std::chrono::milliseconds delai = std::chrono::seconds(20));
    // Until every sentence of the list has its analysis.
    bool AttendsPhrases(const std::vector<Phrase*>& phrases,
                        std::chrono::milliseconds delai = std::chrono::seconds(20));
    std::size_t DonneNombreAnalyses() const;
    // The analysis of a sentence, or null.
    AnalysePhrase* DonneAnalyse(const Phrase* phrase) const;
    // The sentences in the order their analyses came.
    std::vector<const Phrase*> DonneOrdre() const;
    // Threads the analyses came from.
    std::vector<std::thread::id> DonneFils() const;
    int DonneNombreAvis() const { return monNombreAvis.load(); }
    void Vide();

    // Runs in PhraseAnalysee before the analysis is kept (a delay, a check …).
    void MetsAction(std::function<void(const Phrase*)> action);
    // AccepteAnalyse answers this.
    void MetsAccepte(bool accepte) { monAccepte = accepte; }

private:
    mutable std::mutex monMutex;
    std::condition_variable monSignal;
    std::map<const Phrase*, std::unique_ptr<AnalysePhrase>> mesAnalyses;
    std::vector<std::unique_ptr<AnalysePhrase>> mesAnciennes; // a second analysis of a sentence
    std::vector<const Phrase*> monOrdre;
    std::vector<std::thread::id> mesFils;
    std::function<void(const Phrase*)> monAction;
    std::atomic<int> monNombreAvis{0};
    std::atomic<bool> monAccepte{true};
};

} // namespace lexivor::essai
