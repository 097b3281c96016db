/*
 * Keeps the texts that detections repeat in shared pools and answers the less direct queries on a
 * rule's detection. A text handed to TextePartage goes through Partage, which turns it into one
 * word: nothing, a pooled address or a counted copy. The queries read the data that a word's
 * detection shares with its proposals, while the corrected text may differ from one proposal to
 * the next.
 */
#include "lexivor/DetectionRegle.h"

#include "fondrel/InfoUniCaractere.h"
#include "lexivor/Profil.h"

#include <mutex>
#include <unordered_set>

namespace lexivor {

namespace {

// The pool grows with the texts of the rules and, for explanations that name a word, with the words
// reported: beyond this many texts of a kind, a text is no longer pooled.
constexpr std::size_t kTailleMaxPool = 1 << 16;

// There is one pool for each text type, so the lock and the size limit apply to each type
// separately.
template <typename Chaine> struct Pool {
    // Hashes the content, for a stored pointer and for a plain text alike. Together with
    // is_transparent here and in Egal, this lets Partage look a text up without allocating a copy
    // first.
    struct Hache {
        using is_transparent = void;
        std::size_t operator()(const Chaine* t) const { return (*this)(*t); }
        std::size_t operator()(const Chaine& t) const {
            if constexpr (std::is_same_v<Chaine, UniChaine>)
                return std::hash<std::u16string_view>{}(t.Vue());
            else
                return std::hash<std::string>{}(t);
        }
    };
    struct Egal {
        using is_transparent = void;
        static const Chaine& C(const Chaine& t) { return t; }
        static const Chaine& C(const Chaine* t) { return *t; }
        template <typename A, typename B> bool operator()(const A& a, const B& b) const {
            return C(a) == C(b);
        }
    };
    std::mutex mutex;
    std::unordered_set<const Chaine*, Hache, Egal> textes; // never freed: detections may outlive the statics

    static Pool& Instance() {
        static Pool* pool = new Pool; // never destroyed: detections may outlive the statics
        return *pool;
    }
};

} // namespace

template <typename Chaine> std::uintptr_t TextePartage<Chaine>::Partage(const Chaine& texte) {
    if constexpr (std::is_same_v<Chaine, UniChaine>) {
        if (texte.EstVide())
            return 0;
    } else if (texte.empty()) {
        return 0;
    }
    Pool<Chaine>& pool = Pool<Chaine>::Instance();
    // Held from the search to the insertion, so that two threads can't pool the same text twice.
    std::lock_guard verrou(pool.mutex);
    if (const auto it = pool.textes.find(texte); it != pool.textes.end())
        return reinterpret_cast<std::uintptr_t>(*it);
    // Texts already pooled are still found above, even when the pool is full. A new one gets a
    // Compte whose count starts at 1 for the caller, so it must not be retained again. The mark
    // uses the address's lowest bit, which alignment leaves at 0.
    if (pool.textes.size() >= kTailleMaxPool)
        return reinterpret_cast<std::uintptr_t>(new Compte(texte)) | kMarqueCompte;
    const Chaine* gardee = new Chaine(texte);
    pool.textes.insert(gardee);
    return reinterpret_cast<std::uintptr_t>(gardee);
}

template class TextePartage<std::string>;
template class TextePartage<UniChaine>;

bool DetectionRegle::NeSignalePlus() const {
    if (!mesDonnees->peutNePlusSignaler)
        return false;
    // The range may take the blanks around its word; the user silenced the word.
    std::u16string_view mot = mesDonnees->texteOriginal.Vue();
    while (!mot.empty() && EstBlanc(mot.front()))
        mot.remove_prefix(1);
    while (!mot.empty() && EstBlanc(mot.back()))
        mot.remove_suffix(1);
    return Profil::Commun()->NeSignalePlus(mot, mesDonnees->regle.Texte());
}

void DetectionRegle::DonneFiltres(std::vector<const Prisme*>& filtres) const {
    // Without as_const the call would pick the other Filtres(), which creates the block of rare
    // fields just to read an empty list. The results are added to what `filtres` already holds.
    if (const ListeFiltres& propres = std::as_const(*mesDonnees).Filtres(); !propres.empty())
        filtres.insert(filtres.end(), propres.begin(), propres.end());
    else if (mesDonnees->filtre)
        filtres.push_back(mesDonnees->filtre);
}

// Adds no row ids; only the rule bit counts, so 0x03 gives true and 0x02 false.
bool DetectionRegle::RemplisIdentite(std::set<std::int32_t>&, std::uint32_t bits) const {
    return (bits & kIdentiteRegle) != 0;
}

// Kinds are tested as bits: a detection of kind 2 answers to 0, 2 or 3, and gives null for 4.
const Prisme* DetectionRegle::DonneFiltre(int genre) const {
    return genre == 0 || (genre & mesDonnees->genre) ? mesDonnees->filtre : nullptr;
}

const Prisme* DetectionRegle::DonneFiltreSecondaire() const {
    const Prisme* secondaire = mesDonnees->FiltreSecondaire();
    return secondaire ? secondaire : mesDonnees->filtre;
}

UniChaine DetectionRegle::DonneDescription(const Prisme*, int, int, bool) const {
    return mesDonnees->description.EstVide() ? mesDonnees->titre.Texte() : mesDonnees->description.Texte();
}

bool DetectionRegle::EstEgale(const DetectionMoteur& autre, const Prisme* filtre) const {
    const auto* a = dynamic_cast<const DetectionRegle*>(&autre);
    if (!a)
        return false;
    if (filtre && (DonneFiltre() != filtre || a->DonneFiltre() != filtre))
        return false;
    // TexteCorrige() and not the data's field: two proposals for one word share their data and
    // differ only there.
    return mesDonnees->regle == a->mesDonnees->regle &&
           mesDonnees->texteOriginal == a->mesDonnees->texteOriginal && TexteCorrige() == a->TexteCorrige();
}

} // namespace lexivor
