/*
 * Keeps personal words in three tables, one shared by all languages and two for French and
 * English, each mapping a word to its identifier. Words pass through NormaliseApostrophe both when
 * stored and when looked up, so the two sides must stay alike. Readers share the lock, writers
 * hold it alone, and a version number tells callers that the words may have changed.
 */
#include "lexivor/MotsPersonnels.h"

#include <array>
#include <atomic>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace lexivor {

namespace {
// Any other language falls into the shared table, so a word added under it counts for French and
// English too. The two language values must stay 1 and 2 to fit the array.
std::size_t IndexLangue(eLangue langue) {
    return langue == kFrancais || langue == kAnglais ? static_cast<std::size_t>(langue) : 0;
}
} // namespace

struct MotsPersonnels::Donnees {
    mutable std::shared_mutex mutex;
    std::array<std::unordered_map<std::u16string, std::u16string>, 3> mots; // [0]: every language; word → identifier
    std::atomic<std::uint64_t> version{0};
};

MotsPersonnels& MotsPersonnels::Commun() {
    static MotsPersonnels commun;
    return commun;
}

MotsPersonnels::MotsPersonnels() : mesDonnees(std::make_unique<Donnees>()) {}
MotsPersonnels::~MotsPersonnels() = default;

bool MotsPersonnels::Ajoute(eLangue langue, const UniChaine& mot) {
    return Ajoute(langue, mot, UniChaine());
}

bool MotsPersonnels::Ajoute(eLangue langue, const UniChaine& mot, const UniChaine& identifiant) {
    if (mot.EstVide())
        return false;
    std::unique_lock verrou(mesDonnees->mutex);
    // emplace leaves an existing entry alone: adding a known word with another identifier returns
    // false and keeps the old one. Call Retire first to change it.
    const bool nouveau =
        mesDonnees->mots[IndexLangue(langue)].emplace(mot.NormaliseApostrophe().u16(), identifiant.u16()).second;
    if (nouveau)
        ++mesDonnees->version;
    return nouveau;
}

bool MotsPersonnels::Retire(eLangue langue, const UniChaine& mot) {
    std::unique_lock verrou(mesDonnees->mutex);
    // Touches one table only; a word that is also in the shared table is still found for this
    // language.
    const bool retire = mesDonnees->mots[IndexLangue(langue)].erase(mot.NormaliseApostrophe().u16()) > 0;
    if (retire)
        ++mesDonnees->version;
    return retire;
}

void MotsPersonnels::Remplace(eLangue langue, const std::vector<UniChaine>& mots) {
    // The new table is built before locking, so readers do not wait while words are normalised. Of
    // duplicates, the first is kept.
    std::unordered_map<std::u16string, std::u16string> nouveaux;
    for (const UniChaine& mot : mots)
        if (!mot.EstVide())
            nouveaux.emplace(mot.NormaliseApostrophe().u16(), std::u16string());
    std::unique_lock verrou(mesDonnees->mutex);
    mesDonnees->mots[IndexLangue(langue)] = std::move(nouveaux);
    ++mesDonnees->version;
}

void MotsPersonnels::Remplace(eLangue langue, const std::vector<std::pair<UniChaine, UniChaine>>& motsEtIdentifiants) {
    std::unordered_map<std::u16string, std::u16string> nouveaux;
    nouveaux.reserve(motsEtIdentifiants.size());
    for (const auto& [mot, identifiant] : motsEtIdentifiants)
        if (!mot.EstVide())
            nouveaux.emplace(mot.NormaliseApostrophe().u16(), identifiant.u16());
    std::unique_lock verrou(mesDonnees->mutex);
    mesDonnees->mots[IndexLangue(langue)] = std::move(nouveaux);
    ++mesDonnees->version;
}

void MotsPersonnels::Vide() {
    std::unique_lock verrou(mesDonnees->mutex);
    for (auto& mots : mesDonnees->mots)
        mots.clear();
    ++mesDonnees->version;
}

std::vector<std::u16string> MotsPersonnels::DonneMots(eLangue langue) const {
    std::shared_lock verrou(mesDonnees->mutex);
    std::vector<std::u16string> mots;
    for (const auto& [mot, identifiant] : mesDonnees->mots[0])
        mots.push_back(mot);
    // Index 0 is the shared table, already listed above. A word held in both tables comes out
    // twice.
    if (IndexLangue(langue) != 0)
        for (const auto& [mot, identifiant] : mesDonnees->mots[IndexLangue(langue)])
            mots.push_back(mot);
    return mots;
}

// f runs under the shared lock, so it must not call a method that changes these words, or it would
// deadlock. Returning false ends the whole walk.
void MotsPersonnels::ParcoursMots(eLangue langue, const std::function<bool(std::u16string_view)>& f) const {
    std::shared_lock verrou(mesDonnees->mutex);
    for (const auto& [mot, identifiant] : mesDonnees->mots[0])
        if (!f(mot))
            return;
    if (IndexLangue(langue) != 0)
        for (const auto& [mot, identifiant] : mesDonnees->mots[IndexLangue(langue)])
            if (!f(mot))
                return;
}

bool MotsPersonnels::Contient(eLangue langue, std::u16string_view mot) const {
    return Cherche(langue, mot, nullptr);
}

// Empty both for an unknown word and for one stored without identifier; Contient tells them apart.
UniChaine MotsPersonnels::DonneIdentifiant(eLangue langue, std::u16string_view mot) const {
    std::u16string identifiant;
    Cherche(langue, mot, &identifiant);
    return UniChaine(std::move(identifiant));
}

bool MotsPersonnels::Cherche(eLangue langue, std::u16string_view mot, std::u16string* identifiant) const {
    std::shared_lock verrou(mesDonnees->mutex);
    const auto& tous = mesDonnees->mots[0];
    const auto& propres = mesDonnees->mots[IndexLangue(langue)];
    if (tous.empty() && (IndexLangue(langue) == 0 || propres.empty()))
        return false;
    UniChaine forme = UniChaine(mot).NormaliseApostrophe();
    // First as written, then in lower case: a stored "pomme" matches "Pomme", but a stored "Paris"
    // does not match "paris". The shared table is tried first, so its identifier wins.
    for (int essai = 0; essai < 2; ++essai) {
        const std::u16string* trouve = nullptr;
        if (const auto it = tous.find(forme.u16()); it != tous.end())
            trouve = &it->second;
        else if (IndexLangue(langue) != 0)
            if (const auto jt = propres.find(forme.u16()); jt != propres.end())
                trouve = &jt->second;
        if (trouve) {
            if (identifiant)
                *identifiant = *trouve;
            return true;
        }
        const UniChaine minuscules = forme.Minuscules();
        if (minuscules == forme)
            break;
        forme = minuscules;
    }
    return false;
}

// Read without the lock. Take the version before the words: a change in between then shows as a
// newer number, while the reverse order could pair old words with the new one.
std::uint64_t MotsPersonnels::DonneVersion() const {
    return mesDonnees->version.load();
}

} // namespace lexivor
