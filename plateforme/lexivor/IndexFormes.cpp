#include "lexivor/IndexFormes.h"

#include "fondrel/EmpreinteFichier.h"

#include "fondrel/EcritureAtomique.h"
#include "fondrel/Fichier.h"
#include "fondrel/FichierProjete.h"
#include "fondrel/TamponMemoire.h"
#include "lexivor/ClassementSuggestions.h"
#include "lexivor/DossiersUtilisateur.h"
#include "lexivor/FichierAffixes.h"
#include "lexivor/FichierCache.h"
#include "lexivor/IndexMorphologique.h"
#include "lexivor/WordNet.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <future>
#include <map>
#include <mutex>
#include <numeric>
#include <unordered_set>

namespace lexivor {

namespace {

constexpr char kMagie[8] = {'Q', 'L', 'X', 'F', 'O', 'R', 'M', 'E'};
// Raised whenever the layout or the folding changes: older files are then built again.
constexpr std::uint32_t kVersionFormat = 3;
// Forms longer than this (UTF-16 units) are kept but filed under themselves only.
constexpr std::size_t kLongueurCleMax = 40;
// Forms read out of the index for one word at most: a short word has many neighbours.
constexpr std::size_t kBrutsMax = 6000;
// Longest spellings compared letter by letter (the word is at most kLongueurMax).
constexpr std::size_t kLongueurCalcul = 64;

struct Entete {
    char magie[8];
    std::uint32_t version;
    std::uint32_t langue;
    std::uint64_t source;
    std::uint32_t nombreFormes;
    std::uint32_t tailleTexte; // UTF-16 units
    std::uint32_t nombreCles;
    std::uint32_t nombreSons;
    std::uint32_t bits;
    std::uint32_t nombreLemmes; // the last forms: WordNet's lemmas, for the lists only
};
static_assert(sizeof(Entete) == 48);

std::uint64_t Arrondi4(std::uint64_t n) {
    return (n + 3) & ~std::uint64_t{3};
}

// The sizes of the sections after the header, in bytes; false when the counts are out of bounds.
struct Tailles {
    std::uint64_t debuts, texte, sons, cles, rep, clesSon, ordre, total;
};
bool CalculeTailles(const Entete& e, Tailles& t) {
    if (e.nombreFormes >= (1u << 26) || e.tailleTexte >= (1u << 28) || e.nombreCles >= (1u << 28) ||
        e.nombreSons >= (1u << 28) || e.bits < 4 || e.bits > 24 || e.nombreLemmes > e.nombreFormes)
        return false;
    t.debuts = (std::uint64_t{e.nombreFormes} + 1) * 4;
    t.texte = Arrondi4(std::uint64_t{e.tailleTexte} * 2);
    t.sons = std::uint64_t{e.nombreFormes} * 4;
    t.cles = std::uint64_t{e.nombreCles} * 8;
    t.rep = ((std::uint64_t{1} << e.bits) + 1) * 4;
    t.clesSon = std::uint64_t{e.nombreSons} * 8;
    t.ordre = std::uint64_t{e.nombreFormes} * 4; // each of the three orders of the lists
    t.total = sizeof(Entete) + t.debuts + t.texte + t.sons + t.cles + t.rep + t.clesSon + t.rep + 3 * t.ordre;
    return true;
}

constexpr std::uint32_t kFnvBase = 2166136261u;
constexpr std::uint32_t kFnvPremier = 16777619u;

inline std::uint32_t Melange(std::uint32_t h, char16_t c) {
    h ^= c & 0xFF;
    h *= kFnvPremier;
    h ^= c >> 8;
    h *= kFnvPremier;
    return h;
}

std::uint32_t Hache(std::u16string_view s) {
    std::uint32_t h = kFnvBase;
    for (char16_t c : s)
        h = Melange(h, c);
    return h;
}

// The hash of `s` without the letters at `i` and `j` (npos: none).
std::uint32_t HacheSans(std::u16string_view s, std::size_t i, std::size_t j) {
    std::uint32_t h = kFnvBase;
    for (std::size_t k = 0; k < s.size(); ++k)
        if (k != i && k != j)
            h = Melange(h, s[k]);
    return h;
}

char16_t Replie(char16_t c) {
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
    if (c >= 0xD800 && c <= 0xDFFF)
        return c;
    c = static_cast<char16_t>(u_tolower(c));
    switch (c) {
    case u'à': case u'â': case u'ä': case u'á': case u'ã': case u'å':
        return u'a';
    case u'ç':
        return u'c';
    case u'é': case u'è': case u'ê': case u'ë':
        return u'e';
    case u'î': case u'ï': case u'í': case u'ì':
        return u'i';
    case u'ô': case u'ö': case u'ó': case u'ò': case u'õ':
        return u'o';
    case u'ù': case u'û': case u'ü': case u'ú':
        return u'u';
    case u'ÿ': case u'ý':
        return u'y';
    case u'ñ':
        return u'n';
    case u'\u2019': case u'\u02BC': case u'\u2018':
        return u'\'';
    default:
        return c;
    }
}

// Edits (insertion, deletion, substitution, two neighbours swapped) between `a` and `b`, counted
// up to `plafond` + 1.
int Ecart(std::u16string_view a, std::u16string_view b, int plafond) {
    const std::size_t n = a.size(), m = b.size();
    if (static_cast<int>(n > m ? n - m : m - n) > plafond)
        return plafond + 1;
    if (n > kLongueurCalcul || m > kLongueurCalcul)
        return plafond + 1;
    int d0[kLongueurCalcul + 1], d1[kLongueurCalcul + 1], d2[kLongueurCalcul + 1];
    int* avant = d0;
    int* prec = d1;
    int* cour = d2;
    for (std::size_t j = 0; j <= m; ++j)
        prec[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= n; ++i) {
        cour[0] = static_cast<int>(i);
        int minimum = cour[0];
        for (std::size_t j = 1; j <= m; ++j) {
            int v = std::min(prec[j] + 1, cour[j - 1] + 1);
            v = std::min(v, prec[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1));
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                v = std::min(v, avant[j - 2] + 1);
            cour[j] = v;
            minimum = std::min(minimum, v);
        }
        if (minimum > plafond)
            return plafond + 1;
        int* t = avant;
        avant = prec;
        prec = cour;
        cour = t;
    }
    return std::min(prec[m], plafond + 1);
}

// Hashes a word is looked up under: itself, each one-letter deletion and, for words of a usual
// length, each two-letter deletion.
void ClesRecherche(std::u16string_view q, std::vector<std::uint32_t>& cles) {
    cles.clear();
    cles.push_back(Hache(q));
    constexpr std::size_t npos = std::u16string_view::npos;
    for (std::size_t i = 0; i < q.size(); ++i)
        if (i == 0 || q[i] != q[i - 1])
            cles.push_back(HacheSans(q, i, npos));
    if (q.size() >= 4 && q.size() <= 20)
        for (std::size_t i = 0; i < q.size(); ++i)
            for (std::size_t j = i + 1; j < q.size(); ++j)
                cles.push_back(HacheSans(q, i, j));
    std::sort(cles.begin(), cles.end());
    cles.erase(std::unique(cles.begin(), cles.end()), cles.end());
}

using sdd::Fnv64;

// Sorted (hash, form) pairs and the place where each hash prefix starts.
void Range(std::vector<std::uint64_t>& paires, std::string& sortie) {
    std::sort(paires.begin(), paires.end());
    paires.erase(std::unique(paires.begin(), paires.end()), paires.end());
    std::vector<std::uint32_t> plat;
    plat.reserve(paires.size() * 2);
    for (std::uint64_t p : paires) {
        plat.push_back(static_cast<std::uint32_t>(p >> 32));
        plat.push_back(static_cast<std::uint32_t>(p));
    }
    sortie.append(reinterpret_cast<const char*>(plat.data()), plat.size() * 4);
}

void AjouteRepertoire(const std::vector<std::uint64_t>& paires, std::uint32_t bits, std::string& sortie) {
    std::vector<std::uint32_t> rep((std::size_t{1} << bits) + 1, 0);
    std::size_t k = 0;
    for (std::size_t b = 0; b < (std::size_t{1} << bits); ++b) {
        rep[b] = static_cast<std::uint32_t>(k);
        while (k < paires.size() && (static_cast<std::uint32_t>(paires[k] >> 32) >> (32 - bits)) == b)
            ++k;
    }
    rep.back() = static_cast<std::uint32_t>(paires.size());
    sortie.append(reinterpret_cast<const char*>(rep.data()), rep.size() * 4);
}

bool Monotone(const std::uint32_t* v, std::size_t n, std::uint32_t premier, std::uint32_t dernier) {
    if (v[0] != premier || v[n - 1] != dernier)
        return false;
    for (std::size_t i = 1; i < n; ++i)
        if (v[i] < v[i - 1])
            return false;
    return true;
}

} // namespace

// ---- The file, mapped.

IndexFormes::~IndexFormes() = default;

bool IndexFormes::EstProjete() const {
    return monFichier && monFichier->EstProjete();
}

std::u16string ReplieForme(std::u16string_view mot) {
    std::u16string s(mot);
    for (char16_t& c : s)
        c = Replie(c);
    return s;
}

int EcartReplie(std::u16string_view a, std::u16string_view b, int plafond) {
    return Ecart(ReplieForme(a), ReplieForme(b), plafond);
}

std::string IndexFormes::Construis(std::vector<std::string> formesUTF8, eLangue langue, std::uint64_t source,
                                   std::vector<std::string> lemmesUTF8, const std::function<bool()>& abandon) {
    // The sorts below take a second or so on a large dictionary: a process that ends waits for none.
    const auto abandonne = [&] { return abandon && abandon(); };
    std::sort(formesUTF8.begin(), formesUTF8.end());
    formesUTF8.erase(std::unique(formesUTF8.begin(), formesUTF8.end()), formesUTF8.end());
    std::sort(lemmesUTF8.begin(), lemmesUTF8.end());
    lemmesUTF8.erase(std::unique(lemmesUTF8.begin(), lemmesUTF8.end()), lemmesUTF8.end());
    std::vector<std::uint32_t> debuts{0};
    std::u16string texte;
    std::vector<std::uint32_t> sons;
    std::vector<std::uint64_t> cles, clesSon;
    std::vector<std::uint32_t> locales;
    std::vector<std::u16string> repliees; // [forme]: what the lists sort
    const auto ajoute = [&](const std::string& utf8, bool lemme) {
        const UniChaine forme = UniChaine::DepuisUTF8(utf8);
        const std::u16string_view vue = forme.Vue();
        if (vue.empty() || texte.size() + vue.size() >= (1u << 27) || debuts.size() >= (1u << 25))
            return false;
        std::u16string repliee = ReplieForme(vue);
        const auto numero = static_cast<std::uint32_t>(debuts.size() - 1);
        texte.append(vue);
        debuts.push_back(static_cast<std::uint32_t>(texte.size()));
        const std::uint32_t son = Hache(ClePhonetique(vue, langue));
        sons.push_back(son);
        if (!lemme) {
            clesSon.push_back(std::uint64_t{son} << 32 | numero);
            locales.clear();
            locales.push_back(Hache(repliee));
            if (repliee.size() <= kLongueurCleMax)
                for (std::size_t i = 0; i < repliee.size(); ++i)
                    locales.push_back(HacheSans(repliee, i, std::u16string_view::npos));
            std::sort(locales.begin(), locales.end());
            locales.erase(std::unique(locales.begin(), locales.end()), locales.end());
            for (std::uint32_t h : locales)
                cles.push_back(std::uint64_t{h} << 32 | numero);
        }
        repliees.push_back(std::move(repliee));
        return true;
    };
    for (const std::string& utf8 : formesUTF8)
        ajoute(utf8, false);
    std::uint32_t nombreLemmes = 0;
    if (!lemmesUTF8.empty()) {
        const std::unordered_set<std::u16string> connues(repliees.begin(), repliees.end());
        for (const std::string& utf8 : lemmesUTF8)
            if (!connues.count(ReplieForme(UniChaine::DepuisUTF8(utf8).Vue())) && ajoute(utf8, true))
                ++nombreLemmes;
    }
    const auto nombreFormes = static_cast<std::uint32_t>(debuts.size() - 1);
    std::uint32_t bits = 4;
    while (bits < 22 && (std::size_t{1} << bits) * 16 < cles.size()) // a few lines of keys a prefix
        ++bits;

    std::sort(cles.begin(), cles.end());
    cles.erase(std::unique(cles.begin(), cles.end()), cles.end());
    std::sort(clesSon.begin(), clesSon.end());
    clesSon.erase(std::unique(clesSon.begin(), clesSon.end()), clesSon.end());

    // The lists' three orders; ties broken by the form itself (then its number), so that the same
    // forms always give the same file.
    const auto forme = [&](std::uint32_t n) { return std::u16string_view(texte).substr(debuts[n], debuts[n + 1] - debuts[n]); };
    if (abandonne())
        return {};
    std::vector<std::uint32_t> ordre(nombreFormes);
    std::iota(ordre.begin(), ordre.end(), 0u);
    std::vector<std::uint32_t> ordreFin = ordre, ordreAnagramme = ordre;
    std::sort(ordre.begin(), ordre.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (const int c = repliees[a].compare(repliees[b]))
            return c < 0;
        return forme(a) != forme(b) ? forme(a) < forme(b) : a < b;
    });
    if (abandonne())
        return {};
    std::sort(ordreFin.begin(), ordreFin.end(), [&](std::uint32_t a, std::uint32_t b) {
        const std::u16string &ra = repliees[a], &rb = repliees[b];
        if (ra != rb)
            return std::lexicographical_compare(ra.rbegin(), ra.rend(), rb.rbegin(), rb.rend());
        return forme(a) != forme(b) ? forme(a) < forme(b) : a < b;
    });
    if (abandonne())
        return {};
    {
        std::vector<std::u16string> clesAnagrammes(nombreFormes);
        for (std::uint32_t n = 0; n < nombreFormes; ++n)
            clesAnagrammes[n] = CleAnagramme(repliees[n]);
        std::sort(ordreAnagramme.begin(), ordreAnagramme.end(), [&](std::uint32_t a, std::uint32_t b) {
            if (const int c = clesAnagrammes[a].compare(clesAnagrammes[b]))
                return c < 0;
            if (const int c = repliees[a].compare(repliees[b]))
                return c < 0;
            return forme(a) != forme(b) ? forme(a) < forme(b) : a < b;
        });
    }

    Entete e{};
    std::memcpy(e.magie, kMagie, sizeof kMagie);
    e.version = kVersionFormat;
    e.langue = static_cast<std::uint32_t>(langue);
    e.source = source;
    e.nombreFormes = nombreFormes;
    e.tailleTexte = static_cast<std::uint32_t>(texte.size());
    e.nombreCles = static_cast<std::uint32_t>(cles.size());
    e.nombreSons = static_cast<std::uint32_t>(clesSon.size());
    e.bits = bits;
    e.nombreLemmes = nombreLemmes;
    Tailles t{};
    CalculeTailles(e, t);
    std::string sortie;
    sortie.reserve(t.total);
    sortie.append(reinterpret_cast<const char*>(&e), sizeof e);
    sortie.append(reinterpret_cast<const char*>(debuts.data()), debuts.size() * 4);
    sortie.append(reinterpret_cast<const char*>(texte.data()), texte.size() * 2);
    sortie.resize(Arrondi4(sortie.size()), '\0');
    sortie.append(reinterpret_cast<const char*>(sons.data()), sons.size() * 4);
    Range(cles, sortie);
    AjouteRepertoire(cles, bits, sortie);
    Range(clesSon, sortie);
    AjouteRepertoire(clesSon, bits, sortie);
    for (const std::vector<std::uint32_t>* v : {&ordre, &ordreFin, &ordreAnagramme})
        sortie.append(reinterpret_cast<const char*>(v->data()), v->size() * 4);
    return sortie;
}

std::unique_ptr<IndexFormes> IndexFormes::Lis(std::string_view octets, std::uint64_t source) {
    if (octets.size() < sizeof(Entete) || reinterpret_cast<std::uintptr_t>(octets.data()) % 4 != 0)
        return nullptr;
    Entete e{};
    std::memcpy(&e, octets.data(), sizeof e);
    Tailles t{};
    if (std::memcmp(e.magie, kMagie, sizeof kMagie) != 0 || e.version != kVersionFormat ||
        (source != 0 && e.source != source) || (e.langue != kFrancais && e.langue != kAnglais) ||
        !CalculeTailles(e, t) || t.total != octets.size())
        return nullptr;
    std::unique_ptr<IndexFormes> index(new IndexFormes());
    static std::atomic<std::uint64_t> identites{0};
    index->monIdentite = ++identites;
    index->maLangue = static_cast<eLangue>(e.langue);
    index->monNombreFormes = e.nombreFormes;
    index->monNombreLemmes = e.nombreLemmes;
    index->maTailleTexte = e.tailleTexte;
    index->monNombreCles = e.nombreCles;
    index->monNombreSons = e.nombreSons;
    index->mesBits = e.bits;
    const char* p = octets.data() + sizeof(Entete);
    index->mesDebuts = reinterpret_cast<const std::uint32_t*>(p);
    p += t.debuts;
    index->monTexte = reinterpret_cast<const char16_t*>(p);
    p += t.texte;
    index->mesSons = reinterpret_cast<const std::uint32_t*>(p);
    p += t.sons;
    index->mesCles = reinterpret_cast<const std::uint32_t*>(p);
    p += t.cles;
    index->monRepCles = reinterpret_cast<const std::uint32_t*>(p);
    p += t.rep;
    index->mesClesSon = reinterpret_cast<const std::uint32_t*>(p);
    p += t.clesSon;
    index->monRepSons = reinterpret_cast<const std::uint32_t*>(p);
    p += t.rep;
    index->monOrdre = reinterpret_cast<const std::uint32_t*>(p);
    index->monOrdreFin = index->monOrdre + e.nombreFormes;
    index->monOrdreAnagramme = index->monOrdreFin + e.nombreFormes;
    // Every later read is bounded by these: the forms' starts, the hash directories and the forms
    // the lists' orders name.
    const std::size_t rep = (std::size_t{1} << e.bits) + 1;
    if (!Monotone(index->mesDebuts, std::size_t{e.nombreFormes} + 1, 0, e.tailleTexte) ||
        !Monotone(index->monRepCles, rep, 0, e.nombreCles) || !Monotone(index->monRepSons, rep, 0, e.nombreSons))
        return nullptr;
    for (std::size_t i = 0; i < std::size_t{e.nombreFormes} * 3; ++i)
        if (index->monOrdre[i] >= e.nombreFormes)
            return nullptr;
    return index;
}

std::unique_ptr<IndexFormes> IndexFormes::Ouvre(const UniChemin& fichier, std::uint64_t source) {
    // Pages are read as used: the lists touch little of it, the proposals map it all first
    // (PrepareRecherches).
    std::unique_ptr<IndexFormes> index;
    auto lu = FichierCache::Ouvre(fichier, [&](std::string_view octets) { return (index = Lis(octets, source)) != nullptr; });
    if (!lu)
        return nullptr;
    index->monFichier = std::move(lu);
    return index;
}

void IndexFormes::PrepareRecherches() const {
    // Mapped in one go: the proposals for a real text touch most of the file anyway, and a page
    // fault in the middle of a look-up costs more than the whole mapping made at once.
    if (monFichier)
        monFichier->Peuple();
}

std::u16string_view IndexFormes::Forme(std::uint32_t numero) const {
    if (numero >= monNombreFormes)
        return {};
    const std::uint32_t debut = mesDebuts[numero], fin = mesDebuts[numero + 1];
    return {monTexte + debut, fin - debut};
}

template <class F> void IndexFormes::PourCle(std::uint32_t hache, bool son, F&& f) const {
    const std::uint32_t* rep = son ? monRepSons : monRepCles;
    const std::uint32_t* paires = son ? mesClesSon : mesCles;
    const std::uint32_t b = hache >> (32 - mesBits);
    for (std::uint32_t k = rep[b]; k < rep[b + 1]; ++k) {
        const std::uint32_t h = paires[2 * std::size_t{k}];
        if (h > hache)
            break;
        if (h == hache && !f(paires[2 * std::size_t{k} + 1]))
            return;
    }
}

bool IndexFormes::Contient(std::u16string_view forme) const {
    if (forme.empty() || forme.size() > 4 * kLongueurMax)
        return false;
    bool trouve = false;
    PourCle(Hache(ReplieForme(forme)), false, [&](std::uint32_t numero) {
        trouve = Forme(numero) == forme;
        return !trouve;
    });
    return trouve;
}

std::vector<IndexFormes::Candidat> IndexFormes::Cherche(std::u16string_view mot, std::size_t maximum) const {
    std::vector<Candidat> sortie;
    if (mot.empty() || mot.size() > kLongueurMax || maximum == 0)
        return sortie;
    const std::u16string q = ReplieForme(mot);
    thread_local std::vector<std::uint32_t> cles, numeros, numerosSon;
    ClesRecherche(q, cles);
    numeros.clear();
    for (std::uint32_t h : cles) {
        PourCle(h, false, [&](std::uint32_t n) {
            numeros.push_back(n);
            return numeros.size() < kBrutsMax;
        });
        if (numeros.size() >= kBrutsMax)
            break;
    }
    const std::uint32_t son = Hache(ClePhonetique(mot, maLangue));
    numerosSon.clear();
    PourCle(son, true, [&](std::uint32_t n) {
        numerosSon.push_back(n);
        return numerosSon.size() < 256;
    });
    numeros.insert(numeros.end(), numerosSon.begin(), numerosSon.end());
    std::sort(numeros.begin(), numeros.end());
    numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());

    char16_t repliee[kLongueurCalcul];
    for (std::uint32_t n : numeros) {
        const std::u16string_view forme = Forme(n);
        if (forme.empty())
            continue;
        const bool memeSon = mesSons[n] == son;
        // Folding keeps the length: a form three letters longer or shorter is farther than two
        // edits, without folding it.
        const std::size_t ecartLongueur = forme.size() > q.size() ? forme.size() - q.size() : q.size() - forme.size();
        if (ecartLongueur > 2 && !memeSon)
            continue;
        int ecart = 3;
        if (ecartLongueur <= 2 && forme.size() <= kLongueurCalcul) {
            for (std::size_t i = 0; i < forme.size(); ++i)
                repliee[i] = Replie(forme[i]);
            ecart = Ecart(q, {repliee, forme.size()}, 2);
        }
        if (ecart > 2 && !memeSon)
            continue;
        sortie.push_back({forme, ecart, memeSon});
    }
    // Farther than one edit beyond the nearest: only when it sounds like the word.
    int plusProche = 3;
    for (const Candidat& c : sortie)
        plusProche = std::min(plusProche, c.ecart);
    std::erase_if(sortie, [&](const Candidat& c) { return c.ecart > plusProche + 1 && !c.memeSon; });
    // Nearest first; among equals, those that sound like the word.
    const auto ordre = [](const Candidat& a, const Candidat& b) {
        return a.ecart != b.ecart ? a.ecart < b.ecart : a.memeSon > b.memeSon;
    };
    if (sortie.size() > maximum) {
        std::partial_sort(sortie.begin(), sortie.begin() + static_cast<std::ptrdiff_t>(maximum), sortie.end(), ordre);
        sortie.resize(maximum);
    } else {
        std::sort(sortie.begin(), sortie.end(), ordre);
    }
    return sortie;
}

// ---- Word lists.

namespace {

// The anagram key made in a reused buffer (the lists make one per form they compare).
void CleAnagrammeDans(std::u16string_view mot, std::u16string& cle) {
    cle.clear();
    for (char16_t c : mot) {
        const char16_t r = Replie(c);
        if (r != u' ' && r != u'-' && r != u'\'' && r != u'.')
            cle.push_back(r);
    }
    std::sort(cle.begin(), cle.end());
}

} // namespace

std::u16string CleAnagramme(std::u16string_view mot) {
    std::u16string cle;
    CleAnagrammeDans(mot, cle);
    return cle;
}

namespace {

// What a list sorts a form by, made in a reused buffer.
enum class eCleListe { kRepliee, kRenversee, kAnagramme };

std::u16string_view CleListe(std::u16string_view forme, eCleListe sorte, std::u16string& tampon) {
    tampon.clear();
    switch (sorte) {
    case eCleListe::kRepliee:
        for (char16_t c : forme)
            tampon.push_back(Replie(c));
        break;
    case eCleListe::kRenversee:
        for (auto it = forme.rbegin(); it != forme.rend(); ++it)
            tampon.push_back(Replie(*it));
        break;
    case eCleListe::kAnagramme:
        CleAnagrammeDans(forme, tampon);
        break;
    }
    return tampon;
}

} // namespace

IndexFormes::ReponseListe IndexFormes::ListeMemeSon(std::u16string_view mot) const {
    ReponseListe reponse;
    if (mot.empty() || mot.size() > 4 * kLongueurMax || monNombreFormes == 0)
        return reponse;
    const std::u16string cle = ClePhonetique(mot, maLangue);
    const std::uint32_t son = Hache(cle);
    std::vector<std::uint32_t> numeros;
    PourCle(son, true, [&](std::uint32_t n) {
        numeros.push_back(n);
        return true;
    });
    // WordNet's lemmas are filed for the lists only: their keys are read one by one (a few thousand).
    const std::uint32_t premierLemme = monNombreFormes - monNombreLemmes;
    for (std::uint32_t n = premierLemme; n < monNombreFormes; ++n)
        if (mesSons[n] == son)
            numeros.push_back(n);
    std::sort(numeros.begin(), numeros.end());
    for (std::uint32_t n : numeros) {
        const std::u16string_view forme = Forme(n);
        // Another key may share the hash.
        if (ClePhonetique(forme, maLangue) == cle)
            reponse.formes.push_back({forme, n >= premierLemme});
    }
    return reponse;
}

IndexFormes::ReponseListe IndexFormes::Liste(eListe requete, std::u16string_view texte,
                                             const LimitesListe& limites) const {
    ReponseListe reponse;
    if (texte.empty() || texte.size() > 4 * kLongueurMax || limites.maximum == 0 || monNombreFormes == 0)
        return reponse;
    if (requete > eListe::kAnagramme)
        return ListeAnagrammesVoisines(requete, texte, limites);
    const auto fin = std::chrono::steady_clock::now() + limites.duree;
    const bool borne = limites.duree.count() > 0;
    std::size_t pas = 0;
    // Checked at the first form, then every few hundred: the clock costs more than a form.
    const auto tempsEcoule = [&] {
        return ++pas % 256 == 1 && ((limites.arret && limites.arret->load(std::memory_order_relaxed)) ||
                                    (borne && std::chrono::steady_clock::now() >= fin));
    };
    const auto garde = [&](std::uint32_t n) {
        if (reponse.formes.size() >= limites.maximum) {
            reponse.complete = false;
            return false;
        }
        reponse.formes.push_back({Forme(n), n >= monNombreFormes - monNombreLemmes});
        return true;
    };
    thread_local std::u16string tampon;

    if (requete == eListe::kContient) {
        const std::u16string q = ReplieForme(texte);
        for (std::uint32_t i = 0; i < monNombreFormes; ++i) {
            if (tempsEcoule()) {
                reponse.complete = false;
                break;
            }
            const std::uint32_t n = monOrdre[i];
            if (CleListe(Forme(n), eCleListe::kRepliee, tampon).find(q) != std::u16string_view::npos && !garde(n))
                break;
        }
        return reponse;
    }

    // The others: the run of one order whose key starts with (or is) the text's.
    const std::uint32_t* ordre = monOrdre;
    eCleListe sorte = eCleListe::kRepliee;
    std::u16string q;
    bool prefixe = false;
    switch (requete) {
    case eListe::kExacte:
        q = ReplieForme(texte);
        break;
    case eListe::kCommencePar:
        q = ReplieForme(texte);
        prefixe = true;
        break;
    case eListe::kFinitPar:
        ordre = monOrdreFin;
        sorte = eCleListe::kRenversee;
        CleListe(texte, sorte, q);
        prefixe = true;
        break;
    default:
        ordre = monOrdreAnagramme;
        sorte = eCleListe::kAnagramme;
        q = CleAnagramme(texte);
        if (q.empty())
            return reponse;
        break;
    }
    // Keys of the run compare equal to q once cut to its length (prefix) or whole.
    const auto compare = [&](std::uint32_t n) {
        std::u16string_view cle = CleListe(Forme(n), sorte, tampon);
        if (prefixe && cle.size() > q.size())
            cle = cle.substr(0, q.size());
        return cle.compare(q);
    };
    std::uint32_t bas = 0, haut = monNombreFormes;
    while (bas < haut) {
        const std::uint32_t milieu = bas + (haut - bas) / 2;
        if (compare(ordre[milieu]) < 0)
            bas = milieu + 1;
        else
            haut = milieu;
    }
    for (std::uint32_t i = bas; i < monNombreFormes && compare(ordre[i]) == 0; ++i) {
        if (tempsEcoule()) {
            reponse.complete = false;
            break;
        }
        if (!garde(ordre[i]))
            break;
    }
    if (sorte != eCleListe::kRepliee) {
        // Shown in alphabetical order, whatever order found them.
        std::vector<std::pair<std::u16string, FormeListee>> tri;
        tri.reserve(reponse.formes.size());
        for (const FormeListee& f : reponse.formes)
            tri.emplace_back(ReplieForme(f.forme), f);
        std::sort(tri.begin(), tri.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first < b.first : a.second.forme < b.second.forme;
        });
        for (std::size_t i = 0; i < tri.size(); ++i)
            reponse.formes[i] = tri[i].second;
    }
    return reponse;
}

template <class F>
bool IndexFormes::PourAnagrammesVoisines(std::u16string_view cle, int retraits, int ajouts, F&& f) const {
    // A walk down the sorted keys as down a trie: from a run of keys that share a prefix, each
    // letter that follows it in the run opens the run one letter longer. The letters of `cle` below
    // the one placed are taken out; a letter placed that `cle` has left is put in; a branch that
    // takes out or puts in too many ends. Only prefixes some form has are visited.
    // The binary searches of neighbouring runs read the same keys again: the last ones made are kept.
    // Known by the index's identity, not its address: another index may take that address.
    struct CleFaite {
        std::uint64_t index = 0;
        std::uint32_t rang = 0;
        std::u16string cle;
    };
    thread_local std::vector<CleFaite> faites(4096);
    const auto cleDe = [&](std::uint32_t i) -> std::u16string_view {
        CleFaite& faite = faites[(i * 2654435761u) >> 20];
        if (faite.index != monIdentite || faite.rang != i) {
            CleAnagrammeDans(Forme(monOrdreAnagramme[i]), faite.cle);
            faite.index = monIdentite;
            faite.rang = i;
        }
        return faite.cle;
    };
    const std::size_t n = cle.size();
    const std::size_t longueurFinale = n - static_cast<std::size_t>(retraits) + static_cast<std::size_t>(ajouts);
    // d: the prefix's length; [bas, haut): the run of keys that begin with it; k: the letters of
    // `cle` from k on are not placed yet; r, a: taken out, put in so far.
    const auto parcours = [&](auto&& soi, std::size_t d, std::uint32_t bas, std::uint32_t haut, std::size_t k, int r,
                              int a) -> bool {
        // The keys equal to the prefix come first in its run.
        std::uint32_t e = bas;
        while (e < haut && cleDe(e).size() == d)
            ++e;
        if (e > bas && r + static_cast<int>(n - k) == retraits && a == ajouts)
            for (std::uint32_t i = bas; i < e; ++i)
                if (!f(monOrdreAnagramme[i]))
                    return false;
        if (d >= longueurFinale)
            return true;
        // The first key of [b, h) whose letter at d is above `c` (or, with `egale`, not below it).
        const auto borne = [&](std::uint32_t b, std::uint32_t h, char16_t c, bool egale) {
            while (b < h) {
                const std::uint32_t milieu = b + (h - b) / 2;
                const char16_t lettre = cleDe(milieu)[d];
                if (lettre < c || (!egale && lettre == c))
                    b = milieu + 1;
                else
                    h = milieu;
            }
            return b;
        };
        if (a == ajouts) {
            // Nothing more to put in: the next letter is one of those left, the ones before it out.
            for (std::size_t j = k; j < n && r + static_cast<int>(j - k) <= retraits; ++j) {
                if (j > k && cle[j] == cle[j - 1])
                    continue;
                const std::uint32_t debut = borne(e, haut, cle[j], true);
                const std::uint32_t fin = borne(debut, haut, cle[j], false);
                if (debut < fin && !soi(soi, d + 1, debut, fin, j + 1, r + static_cast<int>(j - k), a))
                    return false;
                e = fin;
            }
            return true;
        }
        while (e < haut) {
            const char16_t c = cleDe(e)[d];
            const std::uint32_t fin = borne(e + 1, haut, c, false);
            std::size_t j = k;
            while (j < n && cle[j] < c)
                ++j;
            const int nr = r + static_cast<int>(j - k);
            // A later letter takes out as many or more.
            if (nr > retraits)
                break;
            const bool tape = j < n && cle[j] == c;
            if (!soi(soi, d + 1, e, fin, tape ? j + 1 : j, nr, a + (tape ? 0 : 1)))
                return false;
            e = fin;
        }
        return true;
    };
    return parcours(parcours, 0, 0, monNombreFormes, 0, 0, 0);
}

IndexFormes::ReponseListe IndexFormes::ListeAnagrammesVoisines(eListe requete, std::u16string_view texte,
                                                              const LimitesListe& limites) const {
    ReponseListe reponse;
    const std::u16string cle = CleAnagramme(texte);
    const int n = static_cast<int>(cle.size());
    if (n < 2 || cle.size() > kLongueurMax)
        return reponse;
    // The steps of the kind, nearest first: (letters taken out, letters put in). At least one typed
    // letter stays in every proposal.
    std::vector<std::pair<int, int>> pas;
    switch (requete) {
    case eListe::kAnagrammePartielle:
        for (int r = 1; n - r >= 2 || (n == 2 && r == 1); ++r)
            pas.emplace_back(r, 0);
        break;
    case eListe::kAnagrammeLettresAjoutees:
        pas = {{0, 1}, {0, 2}};
        break;
    case eListe::kAnagrammeAjoutsRetraits:
        pas = {{1, 2}, {2, 1}};
        break;
    default:
        pas = {{1, 1}};
        break;
    }
    const auto fin = std::chrono::steady_clock::now() + limites.duree;
    const bool borne = limites.duree.count() > 0;
    std::size_t compte = 0;
    std::vector<std::pair<std::u16string, std::uint32_t>> etape;
    for (const auto& [retraits, ajouts] : pas) {
        if (retraits >= n)
            break;
        etape.clear();
        bool coupee = false;
        // A step that fills the list is not walked to its end: the forms found first stay.
        const std::size_t place = limites.maximum - reponse.formes.size();
        const bool entier = PourAnagrammesVoisines(cle, retraits, ajouts, [&](std::uint32_t forme) {
            if ((++compte % 64 == 0 && ((limites.arret && limites.arret->load(std::memory_order_relaxed)) ||
                                        (borne && std::chrono::steady_clock::now() >= fin))) ||
                etape.size() > place) {
                coupee = true;
                return false;
            }
            etape.emplace_back(ReplieForme(Forme(forme)), forme);
            return true;
        });
        std::sort(etape.begin(), etape.end(), [&](const auto& a, const auto& b) {
            return a.first != b.first ? a.first < b.first : Forme(a.second) < Forme(b.second);
        });
        for (const auto& [repliee, forme] : etape) {
            if (reponse.formes.size() >= limites.maximum) {
                reponse.complete = false;
                return reponse;
            }
            reponse.formes.push_back({Forme(forme), forme >= monNombreFormes - monNombreLemmes});
        }
        if (!entier || coupee) {
            reponse.complete = false;
            return reponse;
        }
        if (borne && std::chrono::steady_clock::now() >= fin) {
            reponse.complete = false;
            return reponse;
        }
    }
    return reponse;
}

// ---- Kept in the cache folder.

std::uint64_t IndexFormes::DonneSource(const UniChemin& aff, const UniChemin& dic, const UniChemin& dossierLemmes) {
    std::uint64_t h = Fnv64(sdd::kFnv64Depart, &kVersionFormat, sizeof kVersionFormat);
    for (const UniChemin* chemin : {&aff, &dic})
        h = sdd::MeleEmpreinteFichier(h, chemin->Natif());
    if (!dossierLemmes.EstVide()) {
        const std::uint64_t lemmes = WordNet::DonneSource(dossierLemmes);
        h = Fnv64(h, &lemmes, sizeof lemmes);
    }
    return h == 0 ? 1 : h;
}

UniChemin IndexFormes::DonneDossierLemmes(eLangue langue) {
    return langue == kAnglais ? WordNet::TrouveDossier() : UniChemin();
}

UniChemin IndexFormes::DonneFichier(const UniChemin& dossierCache, const UniChemin& dic) {
    // One file per dictionary path: a new version replaces the old one.
    const std::string natif = dic.Natif();
    char nom[64];
    std::snprintf(nom, sizeof nom, "-%016llx.idx",
                  static_cast<unsigned long long>(Fnv64(sdd::kFnv64Depart, natif.data(), natif.size())));
    UniChemin fichier = dossierCache;
    fichier.AjouteComposantChemin(UniChaine("Formes"));
    fichier.AjouteComposantChemin(UniChaine::DepuisUTF8(dic.DonneDernierComposantChemin().EnUTF8() + nom));
    return fichier;
}

namespace {

struct Abandon {};

// WordNet's lemmas, "_" made blanks; none when its files cannot be read (told once by WordNet::Commun).
std::vector<std::string> LemmesWordNet(const UniChemin& dossier) {
    std::vector<std::string> lemmes;
    if (dossier.EstVide())
        return lemmes;
    std::unique_ptr<WordNet> wordnet;
    try {
        wordnet = WordNet::Ouvre(dossier);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Lexivor : liste des mots sans les lemmes WordNet : %s\n", e.what());
        return lemmes;
    }
    for (int n = 0; n < kNombreNaturesWordNet; ++n)
        wordnet->ParcoursLemmes(static_cast<eNatureWordNet>(n), [&](std::string_view lemme, std::uint32_t) {
            std::string& l = lemmes.emplace_back(lemme);
            std::replace(l.begin(), l.end(), '_', ' ');
            return true;
        });
    return lemmes;
}

std::mutex gMutexIndex;
std::map<std::string, std::shared_future<std::shared_ptr<const IndexFormes>>> gIndex;

} // namespace

std::shared_ptr<const IndexFormes> IndexFormes::Obtiens(const UniChemin& aff, const UniChemin& dic, eLangue langue,
                                           const UniChemin& dossierCache, const std::function<bool()>& abandon,
                                           const UniChemin& dossierLemmes) {
    const std::uint64_t source = DonneSource(aff, dic, dossierLemmes);
    std::unique_ptr<IndexFormes> index;
    FichierCache::Regles regles;
    regles.lis = [&](std::string_view octets) {
        index = Lis(octets, source);
        return index && index->DonneLangue() == langue;
    };
    regles.estAncien = [&](std::string_view octets) {
        // Another layout is measured differently: its version alone tells it.
        Entete e{};
        Tailles t{};
        if (octets.size() < sizeof e)
            return false;
        std::memcpy(&e, octets.data(), sizeof e);
        return std::memcmp(e.magie, kMagie, sizeof kMagie) == 0 &&
               (e.version != kVersionFormat ||
                (e.source != source && CalculeTailles(e, t) && t.total == octets.size()));
    };
    regles.construis = [&]() -> std::string {
        std::vector<std::string> formes, lemmes;
        try {
            const sdd::TamponMemoire octetsAff(aff);
            const sdd::TamponMemoire octetsDic(dic);
            const auto morphologie =
                IndexMorphologique::Construis(octetsDic.Vue(), FichierAffixes::Lis(octetsAff.Vue()));
            morphologie->EnumereFormes([&](std::string_view f) {
                if (abandon && formes.size() % 4096 == 0 && abandon())
                    throw Abandon{};
                formes.emplace_back(f);
            });
            if (!(abandon && abandon()))
                lemmes = LemmesWordNet(dossierLemmes);
        } catch (const std::bad_alloc&) {
            throw;
        } catch (...) {
            return {};
        }
        if (abandon && abandon())
            return {};
        std::string octets = Construis(std::move(formes), langue, source, std::move(lemmes), abandon);
        if (abandon && abandon())
            return {};
        return octets;
    };
    auto fichier = FichierCache::Obtiens(DonneFichier(dossierCache, dic), regles);
    if (!fichier || !index)
        return nullptr;
    index->monFichier = std::move(fichier);
    return index;
}

std::shared_ptr<const IndexFormes> IndexFormes::Pour(const UniChemin& aff, const UniChemin& dic, eLangue langue,
                                                     const UniChemin& dossierCache,
                                                     const std::function<bool()>& abandon,
                                                     const std::optional<UniChemin>& dossierLemmes) {
    const UniChemin dossier = dossierCache.EstVide() ? DonneDossierCacheUtilisateur() : dossierCache;
    const UniChemin lemmes = dossierLemmes ? *dossierLemmes : DonneDossierLemmes(langue);
    const std::string cle =
        dossier.Natif() + '\n' + dic.Natif() + '\n' + std::to_string(DonneSource(aff, dic, lemmes));
    std::promise<std::shared_ptr<const IndexFormes>> promesse;
    std::shared_future<std::shared_ptr<const IndexFormes>> attente;
    {
        std::lock_guard verrou(gMutexIndex);
        const auto it = gIndex.find(cle);
        if (it != gIndex.end()) {
            attente = it->second;
        } else {
            gIndex.emplace(cle, promesse.get_future().share());
        }
    }
    if (attente.valid())
        return attente.get();
    // This thread builds it; the others wait for it.
    std::shared_ptr<const IndexFormes> index;
    try {
        index = Obtiens(aff, dic, langue, dossier, abandon, lemmes);
    } catch (...) {
        index = nullptr;
    }
    if (!index) {
        // Asked again later (a build abandoned, files that may come back), not refused for good.
        std::lock_guard verrou(gMutexIndex);
        gIndex.erase(cle);
    }
    promesse.set_value(index);
    return index;
}

void IndexFormes::Oublie() {
    std::lock_guard verrou(gMutexIndex);
    gIndex.clear();
}

} // namespace lexivor
