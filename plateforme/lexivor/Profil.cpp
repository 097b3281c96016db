/*
 * Keeps the list of silenced words in memory, answers questions about it and mirrors it to a store
 * once one is attached. Lookups take the mutex shared and changes take it exclusively. The private
 * helpers take no lock and count on the caller's. A change to the records ends in the same two
 * steps, recounting those with rules, then writing the whole list out. The count and the active
 * flag are atomics, so that the check made for each detection can often answer without the mutex.
 */
#include "lexivor/Profil.h"

#include "fondrel/Valeur.h"

#include <algorithm>
#include <iostream>
#include <optional>

using sdd::Valeur;

namespace {

// These keys are the stored format, shared by EcrisStockage and LisMotIgnore. Renaming "mot" or
// "alerte" would make records already saved unreadable; renaming another would silently lose that
// field.
const UniChaine kCleMot("mot");
const UniChaine kCleAlerte("alerte");
const UniChaine kCleDetail("detail");
const UniChaine kCleXML("xml");
const UniChaine kCleRegles("regles");

// A stored record; nothing when it does not read (a text field of another type, a rule that is no
// text). The xml and rules of records written before they were kept may be missing.
std::optional<MotIgnore> LisMotIgnore(const Valeur& element) {
    if (!element.EstDictionnaire())
        return std::nullopt;
    const Valeur* mot = element.Cherche(kCleMot);
    const Valeur* alerte = element.Cherche(kCleAlerte);
    const Valeur* detail = element.Cherche(kCleDetail);
    const Valeur* xml = element.Cherche(kCleXML);
    const Valeur* regles = element.Cherche(kCleRegles);
    // The word must be present and not empty; the alert must be present but may be empty. The
    // three others may be missing, yet a wrong type in one of them rejects the whole record.
    if (!mot || !mot->EstChaine() || mot->DonneChaine().EstVide() || !alerte || !alerte->EstChaine() ||
        (detail && !detail->EstChaine()) || (xml && !xml->EstChaine()) || (regles && !regles->EstTableau()))
        return std::nullopt;
    std::set<std::string> lues;
    if (regles)
        for (const Valeur& regle : regles->DonneTableau()) {
            // One bad rule rejects the record rather than loading it with fewer rules than were
            // saved.
            if (!regle.EstChaine() || regle.DonneChaine().EstVide())
                return std::nullopt;
            lues.insert(regle.DonneChaine().EnUTF8());
        }
    return MotIgnore(mot->DonneChaine(), alerte->DonneChaine(), detail ? detail->DonneChaine() : UniChaine(),
                     xml ? xml->DonneChaine() : UniChaine(), std::move(lues));
}

} // namespace

Profil* Profil::Commun() {
    static Profil commun;
    return &commun;
}

Profil::Profil() = default;
Profil::~Profil() = default;

// Reads maSensibiliteCasse, so the caller must already hold monMutex; locking again here would be
// undefined, as a shared_mutex is not recursive.
bool Profil::MemeMot(const UniChaine& a, const UniChaine& b) const {
    return maSensibiliteCasse ? a == b : a.Egal(b, UniChaine::kMalgrayCasse);
}

// Only the word follows the case setting; alert titles must match exactly. Detail, XML and rules
// play no part.
bool Profil::Meme(const MotIgnore& a, const MotIgnore& b) const {
    return MemeMot(a.DonneMot(), b.DonneMot()) && a.DonneTexteAlerte() == b.DonneTexteAlerte();
}

void Profil::EcrisStockage() {
    if (!monStockage)
        return;
    Valeur liste = Valeur::NouveauTableau();
    for (const auto& mot : mesMots) {
        Valeur element = Valeur::NouveauDictionnaire();
        element[kCleMot] = mot->DonneMot();
        element[kCleAlerte] = mot->DonneTexteAlerte();
        element[kCleDetail] = mot->DonneTexteDetail();
        // Empty XML and empty rules are left out; LisMotIgnore reads a missing key back as empty.
        if (!mot->DonneXMLAlerte().EstVide())
            element[kCleXML] = mot->DonneXMLAlerte();
        if (!mot->DonneRegles().empty()) {
            Valeur regles = Valeur::NouveauTableau();
            for (const std::string& regle : mot->DonneRegles())
                regles.Ajoute(Valeur(UniChaine::DepuisUTF8(regle)));
            element[kCleRegles] = std::move(regles);
        }
        liste.Ajoute(std::move(element));
    }
    monStockage->Ecris(UniChaine("motsIgnores"), liste);
    monStockage->Ecris(UniChaine("motsIgnoresSensiblesALaCasse"), Valeur(maSensibiliteCasse));
}

void Profil::MetsStockage(IStockagePrefsLing* stockage) {
    std::lock_guard verrou(monMutex);
    // The store is not owned and must stay alive while attached. Passing null detaches it: the
    // list stays in memory and is no longer written.
    monStockage = stockage;
    if (!stockage)
        return;
    Valeur sensible;
    // Read before the list, because Meme depends on it below: when case does not count, "Paris"
    // and "paris" under one alert load as a single record, the first.
    if (stockage->Lis(UniChaine("motsIgnoresSensiblesALaCasse"), sensible) && sensible.EstBooleen())
        maSensibiliteCasse = sensible.DonneBooleen();
    Valeur liste;
    // Without a stored list the records in memory stay, and reach the store at the next change.
    if (!stockage->Lis(UniChaine("motsIgnores"), liste) || !liste.EstTableau())
        return;
    mesMots.clear();
    std::size_t index = 0;
    for (const Valeur& element : liste.DonneTableau()) {
        ++index;
        std::optional<MotIgnore> lu = LisMotIgnore(element);
        if (!lu) {
            // A damaged record is dropped, the others kept; it goes from the store at the next change.
            std::cerr << "Lexivor : le mot ignoré n° " << index
                      << " des réglages est illisible ; il est laissé de côté.\n";
            continue;
        }
        if (std::none_of(mesMots.begin(), mesMots.end(), [&](const auto& m) { return Meme(*m, *lu); }))
            mesMots.push_back(std::make_unique<MotIgnore>(std::move(*lu)));
    }
    // Without this recount NeSignalePlus would still see the old number, and at zero would ignore
    // the rules just loaded.
    CompteRegles();
}

void Profil::CompteRegles() {
    monNombreAvecRegles.store(static_cast<std::size_t>(std::count_if(
                                  mesMots.begin(), mesMots.end(), [](const auto& m) { return !m->DonneRegles().empty(); })),
                              std::memory_order_release);
}

bool Profil::EstActif() const {
    return monActif.load(std::memory_order_acquire);
}

void Profil::MetsActif(bool actif) {
    std::lock_guard verrou(monMutex);
    // Atomic because EstActif reads it without the mutex. The flag is not among the values
    // EcrisStockage saves.
    monActif.store(actif, std::memory_order_release);
}

bool Profil::EstSensibleALaCasse() const {
    std::shared_lock verrou(monMutex);
    return maSensibiliteCasse;
}

void Profil::MetsSensibleALaCasse(bool sensible) {
    std::lock_guard verrou(monMutex);
    // Words are compared at lookup time, so the new setting applies at once to the records already
    // in the list.
    maSensibiliteCasse = sensible;
    EcrisStockage();
}

bool Profil::AjouteMotIgnore(const MotIgnore& mot) {
    std::lock_guard verrou(monMutex);
    const auto it =
        std::find_if(mesMots.begin(), mesMots.end(), [&](const auto& m) { return Meme(*m, mot); });
    if (it != mesMots.end()) {
        std::set<std::string> regles = (*it)->DonneRegles();
        regles.insert(mot.DonneRegles().begin(), mot.DonneRegles().end());
        // The union can only grow, so an equal size means nothing new: {A, B} plus {B} stays at 2
        // and returns false, plus {C} gives 3 and updates the record.
        if (regles.size() == (*it)->DonneRegles().size())
            return false;
        // The record's pointer stays: a list that shows it keeps a valid one.
        **it = MotIgnore((*it)->DonneMot(), (*it)->DonneTexteAlerte(), (*it)->DonneTexteDetail(),
                         (*it)->DonneXMLAlerte().EstVide() ? mot.DonneXMLAlerte() : (*it)->DonneXMLAlerte(),
                         std::move(regles));
    } else {
        mesMots.push_back(std::make_unique<MotIgnore>(mot));
    }
    CompteRegles();
    EcrisStockage();
    return true;
}

bool Profil::RetireMotIgnore(const MotIgnore& mot) {
    std::lock_guard verrou(monMutex);
    const auto it =
        std::find_if(mesMots.begin(), mesMots.end(), [&](const auto& m) { return Meme(*m, mot); });
    if (it == mesMots.end())
        return false;
    // The argument may be the very record erased here, so it must not be read after this line.
    mesMots.erase(it);
    CompteRegles();
    EcrisStockage();
    return true;
}

bool Profil::RetireRegles(const UniChaine& mot, const std::set<std::string>& regles) {
    std::lock_guard verrou(monMutex);
    const auto retires = std::erase_if(mesMots, [&](const auto& m) {
        // One shared rule removes the whole record, under whichever alert: asking for {A} also
        // drops B from a record holding {A, B}. An empty set removes nothing.
        return MemeMot(m->DonneMot(), mot) &&
               std::any_of(regles.begin(), regles.end(), [&](const std::string& r) { return m->DonneRegles().count(r); });
    });
    if (retires == 0)
        return false;
    CompteRegles();
    EcrisStockage();
    return true;
}

bool Profil::NeSignalePlus(std::u16string_view mot, const std::string& regle) const {
    if (monNombreAvecRegles.load(std::memory_order_acquire) == 0 || !EstActif())
        return false;
    std::shared_lock verrou(monMutex);
    // Asked for every detection of every sentence refreshed: no copy of the word unless the case
    // does not count.
    std::optional<UniChaine> forme;
    return std::any_of(mesMots.begin(), mesMots.end(), [&](const auto& m) {
        if (!m->DonneRegles().count(regle))
            return false;
        if (maSensibiliteCasse)
            return m->DonneMot().Vue() == mot;
        // Built at most once per call, at the first record that carries the rule, then reused for
        // the following ones.
        if (!forme)
            forme.emplace(mot);
        return MemeMot(m->DonneMot(), *forme);
    });
}

// Looks at the list alone: unlike NeSignalePlus, it answers the same when the profile is inactive.
bool Profil::EstMotIgnore(const UniChaine& mot, const UniChaine& texteAlerte) const {
    std::shared_lock verrou(monMutex);
    return std::any_of(mesMots.begin(), mesMots.end(), [&](const auto& m) {
        return MemeMot(m->DonneMot(), mot) && m->DonneTexteAlerte() == texteAlerte;
    });
}

bool Profil::ContientMot(const UniChaine& mot) const {
    std::shared_lock verrou(monMutex);
    return std::any_of(mesMots.begin(), mesMots.end(),
                       [&](const auto& m) { return MemeMot(m->DonneMot(), mot); });
}

std::size_t Profil::DonneNombreMotsIgnores() const {
    std::shared_lock verrou(monMutex);
    return mesMots.size();
}

void Profil::DonneMotsIgnores(std::vector<const MotIgnore*>& mots) const {
    std::shared_lock verrou(monMutex);
    mots.clear();
    for (const auto& m : mesMots)
        mots.push_back(m.get());
}

std::vector<MotIgnore> Profil::DonneCopieMotsIgnores() const {
    std::shared_lock verrou(monMutex);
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
        // The first of two equal records wins; the later one's rules are not merged, unlike in
        // AjouteMotIgnore.
        if (std::none_of(nouveaux.begin(), nouveaux.end(), [&](const auto& m) { return Meme(*m, *mot); }))
            nouveaux.push_back(std::make_unique<MotIgnore>(*mot)); // copied before the old list goes
    }
    // Destroys the old records, so pointers given out by DonneMotsIgnores end here.
    mesMots = std::move(nouveaux);
    CompteRegles();
    EcrisStockage();
}

void Profil::VideMotsIgnores() {
    std::lock_guard verrou(monMutex);
    mesMots.clear();
    CompteRegles();
    EcrisStockage();
}
