#pragma once

// A thread's memo of a process-wide object read from the data folders (WordNet, the words' origins):
// their accessors are asked for each word by every analysis thread, and a lock taken at each call had the
// threads queueing on it. The memo answers while the folders' version is the one it was taken under and
// the object is still alive; it is weak, so it never keeps an object its accessor has let go.

#include <cstdint>
#include <memory>

namespace lexivor {

template <class T>
class MemoCommunFil {
public:
    // True, with `sortie` set, when the memo answers for the folders' version `version`.
    bool Donne(std::uint64_t version, std::shared_ptr<const T>& sortie) const {
        if (version != maVersion)
            return false;
        if (monAbsent) {
            sortie.reset();
            return true;
        }
        sortie = monObjet.lock();
        return sortie != nullptr;
    }

    // What the accessor answered under `version` (null: none under these folders).
    void Retiens(std::uint64_t version, const std::shared_ptr<const T>& objet) {
        maVersion = version;
        monAbsent = !objet;
        monObjet = objet;
    }

private:
    std::uint64_t maVersion = ~std::uint64_t{0};
    bool monAbsent = false;
    std::weak_ptr<const T> monObjet;
};

} // namespace lexivor
