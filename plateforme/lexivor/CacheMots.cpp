#include "lexivor/CacheMots.h"
#include "lexivor/ClassementSuggestions.h"

#include "lexivor/IndexMorphologique.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/LexiqueAnglais.h"
#include "lexivor/Lexivor.h"
#include "lexivor/ModuleLangue.h"
#include "lexivor/MotsMoteur.h"
#include "lexivor/Regles.h"

#include <nuspell/dictionary.hxx>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace lexivor {

namespace {

using R = InterfaceAnalex_MotResultat;

constexpr std::size_t kNombreTiroirs = 64;
// Beyond this many words a cache answers without keeping (a text of random strings).
constexpr std::size_t kTailleMaxParTiroir = 8192;
constexpr std::size_t kDemandesMax = 4096;
constexpr std::size_t kNombreFilsSuggestions = 2;

struct HacheVue {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view v) const { return std::hash<std::u16string_view>{}(v); }
};
struct EgalVue {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const { return a == b; }
};

std::u16string Cle(std::u16string_view mot) {
    std::u16string cle(mot);
    for (char16_t& c : cle)
        if (c == u'\u2019' || c == u'\u02BC' || c == u'\u2018' || c == u'\u2032')
            c = u'\'';
    return cle;
}

bool EstParticule(std::string_view partie) {
    static const std::unordered_set<std::string_view> kParticules = {
        "t",   "il",   "elle", "on", "ils", "elles", "je",  "tu", "nous", "vous", "moi", "toi",
        "lui", "leur", "y",    "en", "le",  "la",    "les", "ce", "là",   "ci",   "même"};
    return kParticules.count(partie) > 0;
}

int ClasseDe(std::uint32_t d) {
    if (d & R::kMotGrammatical)
        return kClasseNonLexicale;
    if (d & R::kMotNomPropre)
        return kClasseAutre;
    if (d & R::kMotVerbe)
        return kClasseVerbe;
    if (d & R::kMotNom)
        return kClasseNom;
    if (d & R::kMotAdjectif)
        return kClasseAdjectif;
    if (d & R::kMotAdverbe)
        return kClasseAdverbe;
    return kClasseAutre;
}

// English dictionaries carry no morphology: the most frequent grammatical words are known here.
bool EstMotGrammaticalAnglais(const std::string& mot) {
    static const std::unordered_set<std::string> kMots = {
        "a",      "an",    "the",   "of",    "to",    "in",    "on",   "at",    "by",    "for",   "with",
        "from",   "and",   "or",    "but",   "nor",   "so",    "if",   "as",    "than",  "that",  "this",
        "these",  "those", "it",    "its",   "he",    "she",   "they", "we",    "you",   "i",     "me",
        "him",    "her",   "them",  "us",    "my",    "your",  "his",  "our",   "their", "is",    "are",
        "was",    "were",  "be",    "been",  "being", "am",    "do",   "does",  "did",   "have",  "has",
        "had",    "not",   "no",    "there", "here",  "which", "who",  "whom",  "whose", "what",  "when",
        "where",  "why",   "how",   "all",   "any",   "some",  "each", "every", "into",  "onto",  "about",
        "over",   "under", "up",    "down",  "out",   "off",   "will", "would", "can",   "could", "shall",
        "should", "may",   "might", "must",  "also",  "very",  "too",  "just",  "then",  "such",  "own"};
    return kMots.count(mot) > 0;
}

// Each cache's number: a thread's own copies of a cache's answers are told apart by it (an address
// may be taken again by a later cache).
std::atomic<std::uint64_t> gNumeroCache{0};

// A thread's own copies of the answers it got from the caches: a word met again (most words of a
// text are) is found with neither lock nor shared counter, so that the analysis threads do not
// fight over the lines of the most frequent words. One place per hash (a newer word takes the
// place of an older one): no node to allocate, one line to read. Each copy holds the cache's entry
// through a guard of the thread's own: copying it counts on that guard, not on the entry everyone
// shares.
class MemoFil {
public:
    using Entree = std::shared_ptr<const EntreeMot>;

    const Entree* Cherche(std::uint64_t cache, std::u16string_view cle, std::size_t hache) {
        Table* t = TableDe(cache, false);
        if (!t)
            return nullptr;
        const Place& p = t->places[hache & (kPlaces - 1)];
        return p.entree && p.hache == hache && p.cle == cle ? &p.entree : nullptr;
    }

    const Entree& Garde(std::uint64_t cache, std::u16string_view cle, std::size_t hache, const Entree& entree) {
        Place& p = TableDe(cache, true)->places[hache & (kPlaces - 1)];
        p.hache = hache;
        p.cle.assign(cle);
        auto garde = std::make_shared<Entree>(entree);
        const EntreeMot* brut = garde->get();
        p.entree = Entree(std::move(garde), brut);
        return p.entree;
    }

private:
    // Places per cache (a power of two: the frequent words of a text fit), and caches kept at most
    // (the oldest goes first).
    static constexpr std::size_t kPlaces = 4096;
    static constexpr std::size_t kTablesMax = 4;
    struct Place {
        std::size_t hache = 0;
        std::u16string cle;
        Entree entree;
    };
    struct Table {
        std::uint64_t cache = 0;
        std::vector<Place> places;
    };

    Table* TableDe(std::uint64_t cache, bool creer) {
        if (!mesTables.empty() && mesTables.back().cache == cache)
            return &mesTables.back();
        for (auto it = mesTables.begin(); it != mesTables.end(); ++it)
            if (it->cache == cache) {
                // The most recent last: a sentence switches between two languages at most.
                std::rotate(it, it + 1, mesTables.end());
                return &mesTables.back();
            }
        if (!creer)
            return nullptr;
        if (mesTables.size() >= kTablesMax)
            mesTables.erase(mesTables.begin());
        mesTables.push_back(Table{cache, std::vector<Place>(kPlaces)});
        return &mesTables.back();
    }

    std::vector<Table> mesTables;
};

MemoFil& DonneMemoFil() {
    thread_local MemoFil memo;
    return memo;
}

} // namespace

// ---- Background proposals.

struct ServiceSuggestions {
    struct Demande {
        std::weak_ptr<CacheMots> cache;
        std::u16string mot;
    };

    static ServiceSuggestions& Instance() {
        static ServiceSuggestions service;
        return service;
    }

    ServiceSuggestions() {
        for (std::size_t i = 0; i < kNombreFilsSuggestions; ++i)
            fils.emplace_back([this](std::stop_token arret) { Boucle(arret); });
    }
    ~ServiceSuggestions() {
        for (auto& f : fils)
            f.request_stop();
        signal.notify_all();
        fils.clear();
    }

    void Ajoute(std::weak_ptr<CacheMots> cache, std::u16string mot) {
        {
            std::lock_guard verrou(mutex);
            file.push_back({std::move(cache), std::move(mot)});
        }
        signal.notify_one();
    }

    void Boucle(std::stop_token arret) {
        // Proposals wait behind the analyses.
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
        for (;;) {
            Demande demande;
            {
                std::unique_lock verrou(mutex);
                signal.wait(verrou, arret, [this] { return !file.empty(); });
                if (arret.stop_requested())
                    return;
                demande = std::move(file.front());
                file.pop_front();
            }
            if (auto cache = demande.cache.lock())
                cache->FaisSuggestions(demande.mot);
        }
    }

    std::mutex mutex;
    std::condition_variable_any signal;
    std::deque<Demande> file;
    std::vector<std::jthread> fils;
};

// ---- The cache.

struct CacheMots::Donnees {
    // Each on its own cache lines: the analysis threads that look up words of neighbouring
    // drawers do not take each other's lines away.
    struct alignas(64) Tiroir {
        std::mutex mutex;
        std::condition_variable signal;
        std::unordered_map<std::u16string, std::shared_ptr<const EntreeMot>, HacheVue, EgalVue> mots;
        std::unordered_set<std::u16string, HacheVue, EgalVue> enCours;
    };
    std::array<Tiroir, kNombreTiroirs> tiroirs;
    std::atomic<std::uint64_t> verifications{0};

    mutable std::mutex mutexSuggestions;
    std::condition_variable signalSuggestions;
    std::unordered_map<std::u16string, std::vector<UniChaine>, HacheVue, EgalVue> suggestions;
    std::unordered_set<std::u16string, HacheVue, EgalVue> demandees;
    std::weak_ptr<CacheMots> moi;
    const std::uint64_t numero = ++gNumeroCache;
};

std::shared_ptr<CacheMots> CacheMots::Pour(eLangue langue) {
    return Pour(langue, Graphie::kAmericain, false);
}

std::shared_ptr<CacheMots> CacheMots::Pour(eLangue langue, int variete, bool oxford) {
    static std::mutex mutex;
    static std::map<std::pair<int, int>, std::shared_ptr<CacheMots>> caches;
    if (langue != kFrancais && langue != kAnglais)
        return nullptr;
    auto module = ::lexivor::DonneModule(langue);
    std::lock_guard verrou(mutex);
    if (!module) {
        std::erase_if(caches, [&](const auto& c) { return c.first.first == langue; });
        return nullptr;
    }
    const Graphie graphie(*module, variete, oxford);
    auto& cache = caches[{langue, graphie.DonneCle()}];
    if (!cache || cache->monModule != module) {
        // The caches of a module no longer loaded go with it.
        std::erase_if(caches, [&](const auto& c) {
            return c.first.first == langue && c.second && c.second->monModule != module;
        });
        auto nouveau = std::make_shared<CacheMots>(std::move(module), variete, oxford);
        nouveau->mesDonnees->moi = nouveau;
        caches[{langue, graphie.DonneCle()}] = nouveau;
        return nouveau;
    }
    return cache;
}

CacheMots::CacheMots(std::shared_ptr<const ModuleLangue> module)
    : monModule(std::move(module)), maGraphie(*monModule), mesDonnees(std::make_unique<Donnees>()) {}

CacheMots::CacheMots(std::shared_ptr<const ModuleLangue> module, int variete, bool oxford)
    : monModule(std::move(module)), maGraphie(*monModule, variete, oxford),
      mesDonnees(std::make_unique<Donnees>()) {}

CacheMots::~CacheMots() = default;

eLangue CacheMots::DonneLangue() const {
    return monModule->DonneLangue();
}

std::uint64_t CacheMots::DonneNombreVerifications() const {
    return mesDonnees->verifications.load();
}

std::size_t CacheMots::DonneTaille() const {
    std::size_t taille = 0;
    for (auto& tiroir : mesDonnees->tiroirs) {
        std::lock_guard verrou(tiroir.mutex);
        taille += tiroir.mots.size();
    }
    return taille;
}

std::shared_ptr<const EntreeMot> CacheMots::Cherche(std::u16string_view mot) {
    // A hit costs no allocation: the key is normalised into a local buffer only when it must be.
    std::u16string normalisee;
    std::u16string_view cle = mot;
    if (std::any_of(mot.begin(), mot.end(), [](char16_t c) {
            return c == u'\u2019' || c == u'\u02BC' || c == u'\u2018' || c == u'\u2032';
        })) {
        normalisee = Cle(mot);
        cle = normalisee;
    }
    const std::size_t hache = HacheVue{}(cle);
    MemoFil& memo = DonneMemoFil();
    if (const auto* connue = memo.Cherche(mesDonnees->numero, cle, hache))
        return *connue;
    auto& tiroir = mesDonnees->tiroirs[hache % kNombreTiroirs];
    std::unique_lock verrou(tiroir.mutex);
    for (;;) {
        if (const auto it = tiroir.mots.find(cle); it != tiroir.mots.end()) {
            const std::shared_ptr<const EntreeMot> entree = it->second;
            verrou.unlock();
            return memo.Garde(mesDonnees->numero, cle, hache, entree);
        }
        if (tiroir.enCours.find(cle) == tiroir.enCours.end())
            break;
        tiroir.signal.wait(verrou);
    }
    if (tiroir.mots.size() >= kTailleMaxParTiroir) {
        verrou.unlock();
        return std::make_shared<const EntreeMot>(Verifie(cle));
    }
    const std::u16string copie(cle);
    tiroir.enCours.insert(copie);
    verrou.unlock();
    std::shared_ptr<const EntreeMot> entree;
    try {
        entree = std::make_shared<const EntreeMot>(Verifie(copie));
    } catch (...) {
        verrou.lock();
        tiroir.enCours.erase(copie);
        tiroir.signal.notify_all();
        throw;
    }
    verrou.lock();
    tiroir.mots.emplace(copie, entree);
    tiroir.enCours.erase(copie);
    tiroir.signal.notify_all();
    verrou.unlock();
    return memo.Garde(mesDonnees->numero, cle, hache, entree);
}

EntreeMot CacheMots::Verifie(std::u16string_view mot) const {
    ++mesDonnees->verifications;
    EntreeMot entree;
    const UniChaine forme{std::u16string(mot)};
    const std::string utf8 = forme.EnUTF8();
    const eLangue langue = monModule->DonneLangue();
    entree.correct = maGraphie.Accepte(utf8);
    if (!entree.correct && utf8.find('-') != std::string::npos && utf8.front() != '-' && utf8.back() != '-') {
        // A compound: every part on its own ("arc-en-ciel" is in the dictionary, "dit-il" is not).
        bool correct = true;
        std::size_t debut = 0;
        while (correct && debut <= utf8.size()) {
            const std::size_t fin = std::min(utf8.find('-', debut), utf8.size());
            const std::string_view partie(utf8.data() + debut, fin - debut);
            correct = !partie.empty() && (EstParticule(partie) || maGraphie.Accepte(std::string(partie)));
            debut = fin + 1;
        }
        entree.correct = correct;
    }
    if (!entree.correct) {
        const UniChaine minuscules = forme.Minuscules();
        entree.classe = kClasseAutre;
        entree.lemme = minuscules;
        entree.drapeauxAnalex = R::kMotInconnu;
        entree.identite = DonneIdentiteMot(langue, minuscules);
        entree.identites = {entree.identite};
        std::u16string equivalent;
        entree.variete = maGraphie.VarieteDe(mot, equivalent);
        entree.equivalent = UniChaine(std::move(equivalent));
        entree.cleLemme = detail::CleMot(entree.lemme.Vue());
        return entree;
    }

    std::uint32_t drapeaux = R::kMotCorrect;
    const IndexMorphologique& index = monModule->DonneIndexMorphologique();
    auto analyses = index.Analyse(utf8);
    if (analyses.empty()) {
        const UniChaine minuscules = forme.Minuscules();
        if (minuscules != forme) {
            analyses = index.Analyse(minuscules.EnUTF8());
            if (!analyses.empty())
                drapeaux |= R::kMotEnMinuscules;
        }
    }
    entree.nombreLectures = static_cast<int>(analyses.size());
    for (std::size_t i = 0; i < analyses.size(); ++i) {
        const auto& a = analyses[i];
        std::uint32_t d = drapeaux | R::kMotAnalyse | (a.parPrefixe ? R::kMotAvecPrefixe : 0u);
        const UniChaine categorie = DonneTexteCategorie(a.morphologie, d);
        const UniChaine lemme = UniChaine::DepuisUTF8(DonneLemme(a.morphologie, a.racine));
        const std::uint32_t identite = DonneIdentiteMot(langue, lemme.Minuscules());
        if (langue == kFrancais)
            LisLecturesFrancais(a.morphologie, identite, a.numeroEntree, entree.lectures);
        if (i == 0) {
            entree.drapeauxAnalex = d;
            entree.categorie = categorie;
            entree.lemme = lemme;
            entree.numeroEntree = static_cast<std::int32_t>(a.numeroEntree);
            entree.classe = ClasseDe(d);
            entree.identite = entree.classe == kClasseNonLexicale ? 0 : identite;
        }
        if (ClasseDe(d) != kClasseNonLexicale &&
            std::find(entree.identites.begin(), entree.identites.end(), identite) == entree.identites.end())
            entree.identites.push_back(identite);
    }
    if (analyses.empty()) {
        const UniChaine minuscules = forme.Minuscules();
        entree.drapeauxAnalex = drapeaux;
        entree.lemme = minuscules;
        const std::string bas = minuscules.EnUTF8();
        if (langue == kAnglais && EstMotGrammaticalAnglais(bas))
            entree.classe = kClasseNonLexicale;
        else if (langue == kAnglais && bas.size() > 4 && bas.compare(bas.size() - 2, 2, "ly") == 0)
            entree.classe = kClasseAdverbe;
        else
            entree.classe = kClasseAutre;
        if (entree.classe != kClasseNonLexicale) {
            entree.identite = DonneIdentiteMot(langue, minuscules);
            entree.identites = {entree.identite};
        }
    }
    if (entree.classe == kClasseNonLexicale)
        entree.identites.clear();
    if (langue == kAnglais) {
        entree.etiquettes = LisLecturesAnglais(utf8, entree.lectures);
        if (const LexiqueAnglais* lexique = LexiqueAnglais::Commun())
            entree.comptes = lexique->Comptes(BasAnglais(mot));
    }
    entree.lectures.shrink_to_fit();
    entree.cleLemme = detail::CleMot(entree.lemme.Vue());
    return entree;
}

bool CacheMots::DonneSuggestions(std::u16string_view mot, std::vector<UniChaine>& suggestions) const {
    const std::u16string cle = Cle(mot);
    std::lock_guard verrou(mesDonnees->mutexSuggestions);
    const auto it = mesDonnees->suggestions.find(cle);
    if (it == mesDonnees->suggestions.end())
        return false;
    suggestions = it->second;
    return true;
}

bool CacheMots::EstDemandee(std::u16string_view mot) const {
    const std::u16string cle = Cle(mot);
    std::lock_guard verrou(mesDonnees->mutexSuggestions);
    return mesDonnees->suggestions.count(cle) || mesDonnees->demandees.count(cle);
}

void CacheMots::DemandeSuggestions(std::u16string_view mot) {
    std::u16string cle = Cle(mot);
    {
        std::lock_guard verrou(mesDonnees->mutexSuggestions);
        if (mesDonnees->suggestions.count(cle) || mesDonnees->demandees.count(cle) ||
            mesDonnees->demandees.size() >= kDemandesMax)
            return;
        mesDonnees->demandees.insert(cle);
    }
    ServiceSuggestions::Instance().Ajoute(mesDonnees->moi, std::move(cle));
}

bool CacheMots::AttendsSuggestions(std::u16string_view mot, std::chrono::milliseconds delai,
                                   std::vector<UniChaine>& suggestions) {
    DemandeSuggestions(mot);
    const std::u16string cle = Cle(mot);
    std::unique_lock verrou(mesDonnees->mutexSuggestions);
    const bool pret = mesDonnees->signalSuggestions.wait_for(
        verrou, delai, [&] { return mesDonnees->suggestions.count(cle) > 0; });
    if (pret)
        suggestions = mesDonnees->suggestions.find(cle)->second;
    return pret;
}

void CacheMots::FaisSuggestions(const std::u16string& mot) {
    std::vector<std::string> propositions;
    try {
        maGraphie.Suggere(UniChaine(mot).EnUTF8(), propositions);
    } catch (...) {
        propositions.clear();
    }
    std::vector<UniChaine> sortie = ClasseSuggestions(mot, propositions, *monModule, kNombreMaxSuggestions, &maGraphie);
    {
        std::lock_guard verrou(mesDonnees->mutexSuggestions);
        mesDonnees->suggestions[mot] = std::move(sortie);
        mesDonnees->demandees.erase(mot);
    }
    mesDonnees->signalSuggestions.notify_all();
}

} // namespace lexivor
