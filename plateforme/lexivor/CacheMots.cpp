#include "lexivor/CacheMots.h"
#include "lexivor/ClassementSuggestions.h"

#include "lexivor/IndexMorphologique.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/JeuDeVariantes.h"
#include "lexivor/LexiqueAnglais.h"
#include "lexivor/Lexivor.h"
#include "lexivor/ModuleLangue.h"
#include "lexivor/MotsMoteur.h"
#include "lexivor/MotsPersonnels.h"
#include "lexivor/Regles.h"

#include <nuspell/dictionary.hxx>

#include <sys/resource.h>
#include <unicode/uchar.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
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
// Near forms the index hands to the ranking at most.
constexpr std::size_t kCandidatsMax = 40;
// Personal words compared with an unknown word at most (a dictionary of a few thousand words).
constexpr std::size_t kPersonnelsMax = 20000;
// Nuspell's suggester, for the words the index cannot answer, takes on average at most this much
// time a proposal made (its n-gram pass reads the whole word list: tens of milliseconds, where the
// index answers in tens of microseconds).
constexpr std::chrono::microseconds kBudgetSecoursParMot{200};
constexpr std::uint64_t kSecoursAvance = 20; // proposals granted before any average holds

// A word a writer may have meant to spell (letters, maybe a hyphen or an apostrophe, no capital
// inside, not an acronym): only those are worth Nuspell's time.
bool EstFormeDeMot(std::u16string_view mot) {
    if (mot.size() < 3 || mot.size() > 20)
        return false;
    for (std::size_t i = 0; i < mot.size(); ++i) {
        const char16_t c = mot[i];
        if (c >= 0xD800 && c <= 0xDFFF)
            return false;
        if (c == u'-' || c == u'\'' || c == u'\u2019')
            continue;
        if (!u_isalpha(c) || (i > 0 && u_isupper(c)))
            return false;
    }
    return true;
}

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

// DonneTexteCategorie, remembered by each thread for the morphologies it met: most words share
// theirs with many others ("po:nom is:fem is:sg"), and the text takes long to make. The flags it
// adds depend on the morphology alone.
UniChaine TexteCategorie(const std::string& morphologie, std::uint32_t& drapeaux) {
    struct Texte {
        UniChaine texte;
        std::uint32_t drapeaux = 0;
    };
    thread_local std::unordered_map<std::string, Texte> textes;
    if (const auto it = textes.find(morphologie); it != textes.end()) {
        drapeaux |= it->second.drapeaux;
        return it->second.texte;
    }
    if (textes.size() >= 8192) // a text of random words: start again rather than grow
        textes.clear();
    Texte t;
    t.texte = DonneTexteCategorie(morphologie, t.drapeaux);
    drapeaux |= t.drapeaux;
    return textes.emplace(morphologie, std::move(t)).first->second.texte;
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

    void Vide() { std::vector<Table>().swap(mesTables); }

    const Entree* Cherche(std::uint64_t cache, std::u16string_view cle, std::size_t hache) {
        Table* t = TableDe(cache, false);
        if (!t)
            return nullptr;
        const Place& p = t->places[hache & (kPlaces - 1)];
        return p.hache == hache && p.entree && p.longueur == cle.size() &&
                       std::equal(cle.begin(), cle.end(), p.cle)
                   ? &p.entree
                   : nullptr;
    }

    // The entry, through the thread's guard when its word fits in a place.
    Entree Garde(std::uint64_t cache, std::u16string_view cle, std::size_t hache, const Entree& entree) {
        if (cle.size() > kCleMax)
            return entree;
        Place& p = TableDe(cache, true)->places[hache & (kPlaces - 1)];
        p.hache = hache;
        p.longueur = static_cast<std::uint32_t>(cle.size());
        std::copy(cle.begin(), cle.end(), p.cle);
        auto garde = std::make_shared<Entree>(entree);
        const EntreeMot* brut = garde->get();
        p.entree = Entree(std::move(garde), brut);
        return p.entree;
    }

private:
    // Places per cache (a power of two: the frequent words of a text fit), and caches kept at most
    // (the first made goes first).
    static constexpr std::size_t kPlaces = 4096;
    static constexpr std::size_t kTablesMax = 4;
    // One cache line a place, the word in it: a hit reads one line. Longer words (rare) are not
    // kept here.
    static constexpr std::size_t kCleMax = (64 - sizeof(std::size_t) - sizeof(Entree) - sizeof(std::uint32_t)) /
                                           sizeof(char16_t);
    struct alignas(64) Place {
        std::size_t hache = 0;
        Entree entree;
        std::uint32_t longueur = 0;
        char16_t cle[kCleMax];
    };
    static_assert(sizeof(Place) == 64);
    struct Table {
        std::uint64_t cache = 0;
        std::vector<Place> places;
    };

    Table* TableDe(std::uint64_t cache, bool creer) {
        // A few tables (a sentence's words go from one language's cache to the other's and back):
        // each found where it is.
        for (Table& t : mesTables)
            if (t.cache == cache)
                return &t;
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

// Set when the process ends: an index of forms still being built is abandoned.
std::atomic<bool> gFinSuggestions{false};
// Tests hold the background proposals back (CacheMots::RetiensSuggestions).
std::atomic<bool> gSuggestionsRetenues{false};

// The observers of proposals made, apart from the service: subscribing starts no thread, and the
// service's threads, made later, end before the observers' list goes.
struct AbonnesSuggestions {
    static AbonnesSuggestions& Instance() {
        static AbonnesSuggestions abonnes;
        return abonnes;
    }
    std::uint64_t Abonne(std::function<void()> rappel) {
        std::lock_guard verrou(mutex);
        liste.emplace_back(++dernier, std::move(rappel));
        return dernier;
    }
    void Desabonne(std::uint64_t numero) {
        // Under the same mutex as the calls: once this returns, the observer is never called again.
        std::lock_guard verrou(mutex);
        std::erase_if(liste, [numero](const auto& a) { return a.first == numero; });
    }
    void Previens() {
        std::lock_guard verrou(mutex);
        for (const auto& a : liste) {
            try {
                a.second();
            } catch (...) {
                // An observer's failure must not end the thread.
            }
        }
    }
    std::mutex mutex;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> liste;
    std::uint64_t dernier = 0;
};

struct ServiceSuggestions;
std::atomic<ServiceSuggestions*> gService{nullptr}; // once made, until it goes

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
        // Made first, the observers' list and the personal words go after the threads that read them
        // (a program's statics end in the reverse order of their making).
        AbonnesSuggestions::Instance();
        MotsPersonnels::Commun();
        for (std::size_t i = 0; i < kNombreFilsSuggestions; ++i)
            fils.emplace_back([this](std::stop_token arret) { Boucle(arret); });
        gService.store(this);
    }
    ~ServiceSuggestions() {
        gService.store(nullptr);
        gFinSuggestions = true;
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

    // The word goes to the head of the line: taken from its place when it waits there, else added
    // when `nouvelle` (a word being made already is neither). False when it was neither.
    bool AvanceEnTete(const std::weak_ptr<CacheMots>& moi, const std::u16string& mot, bool nouvelle) {
        const std::shared_ptr<CacheMots> cache = moi.lock();
        {
            std::lock_guard verrou(mutex);
            const auto it = std::find_if(file.begin(), file.end(), [&](const Demande& d) {
                return d.mot == mot && d.cache.lock() == cache;
            });
            if (it != file.end()) {
                Demande demande = std::move(*it);
                file.erase(it);
                file.push_front(std::move(demande));
                return true;
            }
            if (!nouvelle)
                return false;
            file.push_front({moi, mot});
        }
        signal.notify_one();
        return true;
    }

    void Boucle(std::stop_token arret) {
        // Proposals wait behind the analyses.
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
        for (;;) {
            Demande demande;
            {
                std::unique_lock verrou(mutex);
                signal.wait(verrou, arret, [this] { return !file.empty() && !gSuggestionsRetenues.load(); });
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
    // A word checked: never changed nor freed before the cache.
    struct Noeud {
        std::size_t hache;
        std::u16string cle;
        std::shared_ptr<const EntreeMot> entree;
    };
    // The words of a drawer, open addressing: read without the lock (a place, once filled, keeps
    // its word; a full table is copied into a larger one, and the old one stays until the cache
    // goes, for the readers still in it).
    struct Table {
        explicit Table(std::size_t taille) : masque(taille - 1), places(new std::atomic<const Noeud*>[taille]) {
            for (std::size_t i = 0; i < taille; ++i)
                places[i].store(nullptr, std::memory_order_relaxed);
        }
        std::size_t masque;
        std::unique_ptr<std::atomic<const Noeud*>[]> places;
    };
    // Each on its own cache lines: the analysis threads that look up words of neighbouring
    // drawers do not take each other's lines away.
    struct alignas(64) Tiroir {
        std::atomic<const Table*> table{nullptr};
        std::mutex mutex;
        std::condition_variable signal;
        // Under the mutex.
        std::size_t nombre = 0;
        std::deque<Noeud> noeuds;
        std::vector<std::unique_ptr<Table>> tables; // the current one last
        std::unordered_set<std::u16string, HacheVue, EgalVue> enCours;

        // The drawer's words are spread by the hash's bits above those that chose the drawer.
        static std::size_t Place(std::size_t hache, std::size_t masque) { return (hache / kNombreTiroirs) & masque; }

        // Without the lock.
        const Noeud* Cherche(std::u16string_view cle, std::size_t hache) const {
            const Table* t = table.load(std::memory_order_acquire);
            if (!t)
                return nullptr;
            for (std::size_t i = Place(hache, t->masque);; i = (i + 1) & t->masque) {
                const Noeud* n = t->places[i].load(std::memory_order_acquire);
                if (!n)
                    return nullptr;
                if (n->hache == hache && n->cle == cle)
                    return n;
            }
        }

        // Under the mutex; the word is not there yet.
        const Noeud& Ajoute(std::u16string cle, std::size_t hache, std::shared_ptr<const EntreeMot> entree) {
            const Table* t = table.load(std::memory_order_relaxed);
            if (!t || (nombre + 1) * 2 > t->masque + 1) {
                auto nouvelle = std::make_unique<Table>(t ? (t->masque + 1) * 2 : 64);
                for (const Noeud& n : noeuds)
                    Range(*nouvelle, &n);
                t = nouvelle.get();
                tables.push_back(std::move(nouvelle));
                table.store(t, std::memory_order_release);
            }
            noeuds.push_back(Noeud{hache, std::move(cle), std::move(entree)});
            const Noeud& ajoute = noeuds.back();
            Range(*t, &ajoute);
            ++nombre;
            return ajoute;
        }

        static void Range(const Table& t, const Noeud* n) {
            std::size_t i = Place(n->hache, t.masque);
            while (t.places[i].load(std::memory_order_relaxed))
                i = (i + 1) & t.masque;
            t.places[i].store(n, std::memory_order_release);
        }
    };
    std::array<Tiroir, kNombreTiroirs> tiroirs;
    std::atomic<std::uint64_t> verifications{0};

    mutable std::mutex mutexSuggestions;
    std::condition_variable signalSuggestions;
    std::unordered_map<std::u16string, std::vector<UniChaine>, HacheVue, EgalVue> suggestions;
    std::unordered_set<std::u16string, HacheVue, EgalVue> demandees;
    std::weak_ptr<CacheMots> moi;
    const std::uint64_t numero = ++gNumeroCache;

    std::once_flag indexCharge;
    std::shared_ptr<const IndexFormes> index;
    std::atomic<std::uint64_t> propositions{0};
    std::atomic<std::int64_t> tempsSecours{0}; // microseconds spent in Nuspell's suggester
};

std::shared_ptr<CacheMots> CacheMots::Pour(eLangue langue) {
    return Pour(langue, Graphie::kAmericain, false);
}

std::shared_ptr<CacheMots> CacheMots::Pour(eLangue langue, int variete, bool oxford, int rectifications,
                                           bool majusculesAccentuees) {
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
    const Graphie graphie(*module, variete, oxford, rectifications, majusculesAccentuees);
    auto& cache = caches[{langue, graphie.DonneCle()}];
    if (!cache || cache->monModule != module) {
        // The caches of a module no longer loaded go with it.
        std::erase_if(caches, [&](const auto& c) {
            return c.first.first == langue && c.second && c.second->monModule != module;
        });
        auto nouveau = std::make_shared<CacheMots>(std::move(module), variete, oxford, rectifications,
                                                   majusculesAccentuees);
        nouveau->mesDonnees->moi = nouveau;
        caches[{langue, graphie.DonneCle()}] = nouveau;
        return nouveau;
    }
    return cache;
}

CacheMots::CacheMots(std::shared_ptr<const ModuleLangue> module)
    : monModule(std::move(module)), maGraphie(*monModule), mesDonnees(std::make_unique<Donnees>()) {}

CacheMots::CacheMots(std::shared_ptr<const ModuleLangue> module, int variete, bool oxford, int rectifications,
                     bool majusculesAccentuees)
    : monModule(std::move(module)), maGraphie(*monModule, variete, oxford, rectifications, majusculesAccentuees),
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
        taille += tiroir.nombre;
    }
    return taille;
}

void CacheMots::OublieMemoFil() {
    DonneMemoFil().Vide();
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
    // A word another thread met first: found without the lock.
    if (const Donnees::Noeud* n = tiroir.Cherche(cle, hache))
        return memo.Garde(mesDonnees->numero, cle, hache, n->entree);
    std::unique_lock verrou(tiroir.mutex);
    for (;;) {
        if (const Donnees::Noeud* n = tiroir.Cherche(cle, hache)) {
            verrou.unlock();
            return memo.Garde(mesDonnees->numero, cle, hache, n->entree);
        }
        if (tiroir.enCours.find(cle) == tiroir.enCours.end())
            break;
        tiroir.signal.wait(verrou);
    }
    if (tiroir.nombre >= kTailleMaxParTiroir) {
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
    tiroir.Ajoute(copie, hache, entree);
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
    entree.variantes = JeuDeVariantes::TrouvePourMot(langue, forme) != nullptr;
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
        const UniChaine categorie = TexteCategorie(a.morphologie, d);
        const UniChaine lemme = UniChaine::DepuisUTF8(DonneLemme(a.morphologie, a.racine));
        const std::uint32_t identite = DonneIdentiteMot(langue, lemme.Minuscules());
        if (langue == kFrancais) {
            LisLecturesFrancais(a.morphologie, identite, a.numeroEntree, entree.lectures);
            if (analyses.size() > 1) {
                entree.analyseDesLectures.resize(entree.lectures.size(), static_cast<std::uint8_t>(std::min<std::size_t>(i, 0xFF)));
                entree.analyses.push_back({categorie, lemme});
            }
        }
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
        if (const LexiqueAnglais* lexique = LexiqueAnglais::Commun()) {
            entree.comptes = lexique->Comptes(BasAnglais(mot));
            for (const LexiqueAnglais::Compte& c : entree.comptes)
                if (entree.etiquettes & Bit(c.etiquette))
                    entree.candidats.emplace_back(c.etiquette, lexique->Emission(c.etiquette, c.nombre));
        }
    }
    entree.lectures.shrink_to_fit();
    entree.analyseDesLectures.shrink_to_fit();
    entree.analyses.shrink_to_fit();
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

void CacheMots::DemandeSuggestionsUrgentes(std::u16string_view mot) {
    const std::u16string cle = Cle(mot);
    bool nouvelle = false;
    {
        std::lock_guard verrou(mesDonnees->mutexSuggestions);
        if (mesDonnees->suggestions.count(cle))
            return;
        // A word shown is asked for even past the limit of waiting words: a screenful at most.
        nouvelle = mesDonnees->demandees.insert(cle).second;
    }
    // Asked before and not waiting in the line: being made now.
    ServiceSuggestions::Instance().AvanceEnTete(mesDonnees->moi, cle, nouvelle);
}

void CacheMots::RetiensSuggestions(bool retenues) {
    gSuggestionsRetenues.store(retenues);
    // Threads not made yet read the flag when they are.
    if (ServiceSuggestions* service = gService.load()) {
        { std::lock_guard verrou(service->mutex); }
        service->signal.notify_all();
    }
}

CacheMots::Abonnement::Abonnement(std::function<void()> rappel)
    : monNumero(AbonnesSuggestions::Instance().Abonne(std::move(rappel))) {}

CacheMots::Abonnement::~Abonnement() {
    AbonnesSuggestions::Instance().Desabonne(monNumero);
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

bool CacheMots::AttendsSuggestionsUrgentes(std::u16string_view mot, std::chrono::milliseconds delai,
                                           std::vector<UniChaine>& suggestions, const std::atomic<bool>* arret) {
    // The flag is polled between short waits: a cancelled search as you type returns at once.
    constexpr std::chrono::milliseconds kTranche{2};
    DemandeSuggestionsUrgentes(mot);
    const std::u16string cle = Cle(mot);
    const auto limite = std::chrono::steady_clock::now() + delai;
    std::unique_lock verrou(mesDonnees->mutexSuggestions);
    for (;;) {
        if (const auto trouve = mesDonnees->suggestions.find(cle); trouve != mesDonnees->suggestions.end()) {
            suggestions = trouve->second;
            return true;
        }
        const auto maintenant = std::chrono::steady_clock::now();
        if ((arret && arret->load(std::memory_order_relaxed)) || maintenant >= limite)
            return false;
        mesDonnees->signalSuggestions.wait_for(verrou, std::min<std::chrono::steady_clock::duration>(
                                                           limite - maintenant, kTranche));
    }
}

const IndexFormes* CacheMots::DonneIndexFormes() const {
    std::call_once(mesDonnees->indexCharge, [this] {
        UniChemin dic = monModule->DonneCheminDictionnaire();
        // The variety's own dictionary, when this spelling judges by it.
        const int variete = maGraphie.DonneVariete();
        if (variete == Graphie::kBritannique || variete == Graphie::kCanadien) {
            const UniChemin regional =
                monModule->DonneCheminDictionnaireVariete(variete == Graphie::kBritannique ? "GB" : "CA");
            if (!regional.EstVide())
                dic = regional;
        }
        const std::string natif = dic.Natif();
        if (!natif.ends_with(".dic"))
            return;
        const UniChemin aff = UniChemin::DepuisNatif(natif.substr(0, natif.size() - 4) + ".aff");
        try {
            mesDonnees->index =
                IndexFormes::Pour(aff, dic, monModule->DonneLangue(), {}, [] { return gFinSuggestions.load(); });
            if (mesDonnees->index)
                mesDonnees->index->PrepareRecherches();
        } catch (...) {
            mesDonnees->index = nullptr; // Nuspell's proposals then
        }
    });
    return mesDonnees->index.get();
}

std::vector<UniChaine> CacheMots::Propose(std::u16string_view mot) const {
    ++mesDonnees->propositions;
    if (mot.empty() || mot.size() > IndexFormes::kLongueurMax)
        return {};
    if (const IndexFormes* index = DonneIndexFormes()) {
        std::vector<IndexFormes::Candidat> candidats = index->Cherche(mot, kCandidatsMax);
        // The user's own words, one or two slips away, beside the dictionary's.
        // Only the near ones are copied out (the candidates point into them).
        std::vector<std::pair<std::u16string, int>> personnels;
        std::size_t vus = 0;
        MotsPersonnels::Commun().ParcoursMots(monModule->DonneLangue(), [&](std::u16string_view personnel) {
            // Folding keeps the length: three letters more or less are more than two slips.
            const std::size_t ecartLongueur =
                personnel.size() > mot.size() ? personnel.size() - mot.size() : mot.size() - personnel.size();
            if (ecartLongueur <= 2)
                if (const int ecart = EcartReplie(mot, personnel, 2); ecart <= 2)
                    personnels.emplace_back(personnel, ecart);
            return ++vus < kPersonnelsMax;
        });
        for (const auto& [personnel, ecart] : personnels)
            candidats.push_back({personnel, ecart, false, true});
        std::vector<UniChaine> sortie =
            ClasseCandidats(mot, candidats, *monModule, kNombreMaxSuggestions, &maGraphie);
        // An elided word ("l'arbe"): the word after the apostrophe, with its elision.
        const std::size_t apostrophe = mot.find_first_of(u"'\u2019");
        if (sortie.empty() && apostrophe >= 1 && apostrophe <= 3 && apostrophe + 2 < mot.size()) {
            const std::u16string_view reste = mot.substr(apostrophe + 1);
            for (UniChaine& s : ClasseCandidats(reste, index->Cherche(reste, kCandidatsMax), *monModule,
                                                kNombreMaxSuggestions, &maGraphie))
                sortie.push_back(UniChaine(std::u16string(mot.substr(0, apostrophe + 1)) + std::u16string(s.Vue())));
        }
        const auto admis = std::chrono::microseconds(mesDonnees->tempsSecours.load()) <
                           kBudgetSecoursParMot * static_cast<std::int64_t>(mesDonnees->propositions.load() + kSecoursAvance);
        if (!sortie.empty() || !EstFormeDeMot(mot) || !admis)
            return sortie;
    }
    const auto debut = std::chrono::steady_clock::now();
    std::vector<std::string> propositions;
    try {
        maGraphie.Suggere(UniChaine(std::u16string(mot)).EnUTF8(), propositions);
    } catch (...) {
        propositions.clear();
    }
    std::vector<UniChaine> sortie = ClasseSuggestions(mot, propositions, *monModule, kNombreMaxSuggestions, &maGraphie);
    mesDonnees->tempsSecours += std::chrono::duration_cast<std::chrono::microseconds>(
                                    std::chrono::steady_clock::now() - debut)
                                    .count();
    return sortie;
}

void CacheMots::FaisSuggestions(const std::u16string& mot) {
    std::vector<UniChaine> sortie;
    try {
        sortie = Propose(mot);
    } catch (...) {
        sortie.clear();
    }
    {
        std::lock_guard verrou(mesDonnees->mutexSuggestions);
        mesDonnees->suggestions[mot] = std::move(sortie);
        mesDonnees->demandees.erase(mot);
    }
    mesDonnees->signalSuggestions.notify_all();
    AbonnesSuggestions::Instance().Previens();
}

} // namespace lexivor
