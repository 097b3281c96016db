#pragma once

// The analysis of one sentence: the language of the sentence and of its passages (from what the
// French and English dictionaries know of its words), spelling (unknown words, the personal words
// and the profile's silenced words aside), the rules, and the word data of the statistics.
// Runs on the engine's analysis threads; reads only what it is given.

#include "lexivor/OptionsAnalyse.h"
#include "lexivor/PhraseZone.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace lexivor {

class AnalyseMoteur;
class CacheMots;

struct ContexteAnalyse {
    std::shared_ptr<CacheMots> caches[3]; // by eLangue; null when the language is not loaded
    OptionsAnalyse options;
    // The language of the sentences around (a sentence without telling words takes it).
    eLangue langueContexte = kFrancais;
    // The analysis stops (null result) once this counter leaves the value expected.
    const std::atomic<std::uint64_t>* epoque = nullptr;
    std::uint64_t epoqueAttendue = 0;

    // The caches of the loaded languages, and the active settings. Main thread.
    static ContexteAnalyse PourLanguesChargees();
};

// Null when interrupted.
std::unique_ptr<AnalyseMoteur> AnalysePhraseZone(const PhraseZone& phrase,
                                                 const PhraseZone::Instantane& instantane,
                                                 const ContexteAnalyse& contexte);

} // namespace lexivor
