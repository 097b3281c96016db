#include "lexivor/IndexFormes.h"

#include "fondrel/EcritureAtomique.h"
#include "fondrel/Fichier.h"
#include "fondrel/TamponMemoire.h"
#include "lexivor/ClassementSuggestions.h"
#include "lexivor/DossiersUtilisateur.h"
#include "lexivor/FichierAffixes.h"
#include "lexivor/IndexMorphologique.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <future>
#include <map>
#include <mutex>

namespace lexivor {

namespace {

constexpr char kMagie[8] = {'Q', 'L', 'X', 'F', 'O', 'R', 'M', 'E'};
// Raised whenever the layout or the folding changes: older files are then built again.
constexpr std::uint32_t kVersionFormat = 2;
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
    std::uint32_t reserve;
};
static_assert(sizeof(Entete) == 48);

std::uint64_t Arrondi4(std::uint64_t n) {
    return (n + 3) & ~std::uint64_t{3};
}

// The sizes of the sections after the header, in bytes; false when the counts are out of bounds.
struct Tailles {
    std::uint64_t debuts, texte, sons, cles, rep, clesSon, total;
};
bool CalculeTailles(const Entete& e, Tailles& t) {
    if (e.nombreFormes >= (1u << 26) || e.tailleTexte >= (1u << 28) || e.nombreCles >= (1u << 28) ||
        e.nombreSons >= (1u << 28) || e.bits < 4 || e.bits > 24)
        return false;
    t.debuts = (std::uint64_t{e.nombreFormes} + 1) * 4;
    t.texte = Arrondi4(std::uint64_t{e.tailleTexte} * 2);
    t.sons = std::uint64_t{e.nombreFormes} * 4;
    t.cles = std::uint64_t{e.nombreCles} * 8;
    t.rep = ((std::uint64_t{1} << e.bits) + 1) * 4;
    t.clesSon = std::uint64_t{e.nombreSons} * 8;
    t.total = sizeof(Entete) + t.debuts + t.texte + t.sons + t.cles + t.rep + t.clesSon + t.rep;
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

std::uint64_t Fnv64(std::uint64_t h, const void* donnees, std::size_t taille) {
    const auto* p = static_cast<const unsigned char*>(donnees);
    for (std::size_t i = 0; i < taille; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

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

struct IndexFormes::Projection {
    const char* debut = nullptr;
    std::size_t taille = 0;
    ~Projection() {
        if (debut)
            ::munmap(const_cast<char*>(debut), taille);
    }
};

IndexFormes::~IndexFormes() = default;

bool IndexFormes::EstProjete() const {
    return maProjection != nullptr;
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

std::string IndexFormes::Construis(std::vector<std::string> formesUTF8, eLangue langue, std::uint64_t source) {
    std::sort(formesUTF8.begin(), formesUTF8.end());
    formesUTF8.erase(std::unique(formesUTF8.begin(), formesUTF8.end()), formesUTF8.end());
    std::vector<std::uint32_t> debuts{0};
    std::u16string texte;
    std::vector<std::uint32_t> sons;
    std::vector<std::uint64_t> cles, clesSon;
    std::vector<std::uint32_t> locales;
    for (const std::string& utf8 : formesUTF8) {
        const UniChaine forme = UniChaine::DepuisUTF8(utf8);
        const std::u16string_view vue = forme.Vue();
        if (vue.empty() || texte.size() + vue.size() >= (1u << 27) || debuts.size() >= (1u << 25))
            continue;
        const auto numero = static_cast<std::uint32_t>(debuts.size() - 1);
        texte.append(vue);
        debuts.push_back(static_cast<std::uint32_t>(texte.size()));
        const std::uint32_t son = Hache(ClePhonetique(vue, langue));
        sons.push_back(son);
        clesSon.push_back(std::uint64_t{son} << 32 | numero);
        const std::u16string repliee = ReplieForme(vue);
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
    std::uint32_t bits = 4;
    while (bits < 22 && (std::size_t{1} << bits) * 16 < cles.size()) // a few lines of keys a prefix
        ++bits;

    std::sort(cles.begin(), cles.end());
    cles.erase(std::unique(cles.begin(), cles.end()), cles.end());
    std::sort(clesSon.begin(), clesSon.end());
    clesSon.erase(std::unique(clesSon.begin(), clesSon.end()), clesSon.end());

    Entete e{};
    std::memcpy(e.magie, kMagie, sizeof kMagie);
    e.version = kVersionFormat;
    e.langue = static_cast<std::uint32_t>(langue);
    e.source = source;
    e.nombreFormes = static_cast<std::uint32_t>(debuts.size() - 1);
    e.tailleTexte = static_cast<std::uint32_t>(texte.size());
    e.nombreCles = static_cast<std::uint32_t>(cles.size());
    e.nombreSons = static_cast<std::uint32_t>(clesSon.size());
    e.bits = bits;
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
    index->maLangue = static_cast<eLangue>(e.langue);
    index->monNombreFormes = e.nombreFormes;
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
    // Every later read is bounded by these: the forms' starts and the hash directories.
    const std::size_t rep = (std::size_t{1} << e.bits) + 1;
    if (!Monotone(index->mesDebuts, std::size_t{e.nombreFormes} + 1, 0, e.tailleTexte) ||
        !Monotone(index->monRepCles, rep, 0, e.nombreCles) || !Monotone(index->monRepSons, rep, 0, e.nombreSons))
        return nullptr;
    return index;
}

std::unique_ptr<IndexFormes> IndexFormes::Ouvre(const UniChemin& fichier, std::uint64_t source) {
    int fd;
    do
        fd = ::open(fichier.Natif().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return nullptr;
    struct stat etat {};
    if (::fstat(fd, &etat) != 0 || !S_ISREG(etat.st_mode) || etat.st_size < static_cast<off_t>(sizeof(Entete))) {
        ::close(fd);
        return nullptr;
    }
    auto projection = std::make_shared<Projection>();
    // Mapped in one go: the proposals for a real text touch most of the file anyway, and a page
    // fault in the middle of a look-up costs more than the whole mapping made at once.
    void* adresse =
        ::mmap(nullptr, static_cast<std::size_t>(etat.st_size), PROT_READ, MAP_SHARED | MAP_POPULATE, fd, 0);
    ::close(fd);
    if (adresse == MAP_FAILED)
        return nullptr;
    projection->debut = static_cast<const char*>(adresse);
    projection->taille = static_cast<std::size_t>(etat.st_size);
    auto index = Lis({projection->debut, projection->taille}, source);
    if (index)
        index->maProjection = std::move(projection);
    return index;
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

// ---- Kept in the cache folder.

std::uint64_t IndexFormes::DonneSource(const UniChemin& aff, const UniChemin& dic) {
    std::uint64_t h = 14695981039346656037ull;
    h = Fnv64(h, &kVersionFormat, sizeof kVersionFormat);
    for (const UniChemin* chemin : {&aff, &dic}) {
        const std::string natif = chemin->Natif();
        h = Fnv64(h, natif.data(), natif.size());
        struct stat etat {};
        if (::stat(natif.c_str(), &etat) == 0) {
            const std::int64_t valeurs[] = {static_cast<std::int64_t>(etat.st_size),
                                            static_cast<std::int64_t>(etat.st_mtim.tv_sec),
                                            static_cast<std::int64_t>(etat.st_mtim.tv_nsec),
                                            static_cast<std::int64_t>(etat.st_ino)};
            h = Fnv64(h, valeurs, sizeof valeurs);
        }
    }
    return h == 0 ? 1 : h;
}

UniChemin IndexFormes::DonneFichier(const UniChemin& dossierCache, const UniChemin& dic) {
    // One file per dictionary path: a new version replaces the old one.
    const std::string natif = dic.Natif();
    char nom[64];
    std::snprintf(nom, sizeof nom, "-%016llx.idx",
                  static_cast<unsigned long long>(Fnv64(14695981039346656037ull, natif.data(), natif.size())));
    UniChemin fichier = dossierCache;
    fichier.AjouteComposantChemin(UniChaine("Formes"));
    fichier.AjouteComposantChemin(UniChaine::DepuisUTF8(dic.DonneDernierComposantChemin().EnUTF8() + nom));
    return fichier;
}

namespace {

struct Abandon {};

std::shared_ptr<const IndexFormes> Obtiens(const UniChemin& aff, const UniChemin& dic, eLangue langue,
                                           const UniChemin& dossierCache, const std::function<bool()>& abandon) {
    const std::uint64_t source = IndexFormes::DonneSource(aff, dic);
    const UniChemin fichier = IndexFormes::DonneFichier(dossierCache, dic);
    const std::string natif = fichier.Natif();
    if (auto index = IndexFormes::Ouvre(fichier, source); index && index->DonneLangue() == langue)
        return index;
    // Something there that is not the current index: a damaged one is set aside (an older
    // version is simply replaced).
    struct stat etat {};
    if (::lstat(natif.c_str(), &etat) == 0 && S_ISREG(etat.st_mode)) {
        bool ancien = false;
        if (FILE* f = std::fopen(natif.c_str(), "rb")) {
            char entete[sizeof(Entete)] = {};
            Entete e{};
            if (std::fread(entete, 1, sizeof entete, f) == sizeof entete) {
                std::memcpy(&e, entete, sizeof e);
                Tailles t{};
                ancien = std::memcmp(e.magie, kMagie, sizeof kMagie) == 0 &&
                         (e.version != kVersionFormat || e.source != source) && CalculeTailles(e, t) &&
                         t.total == static_cast<std::uint64_t>(etat.st_size);
            }
            std::fclose(f);
        }
        if (!ancien)
            std::rename(natif.c_str(), (natif + ".endommage").c_str());
    }
    std::vector<std::string> formes;
    try {
        const sdd::TamponMemoire octetsAff(aff);
        const sdd::TamponMemoire octetsDic(dic);
        const auto morphologie = IndexMorphologique::Construis(octetsDic.Vue(), FichierAffixes::Lis(octetsAff.Vue()));
        morphologie->EnumereFormes([&](std::string_view f) {
            if (abandon && formes.size() % 4096 == 0 && abandon())
                throw Abandon{};
            formes.emplace_back(f);
        });
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        return nullptr;
    }
    if (abandon && abandon())
        return nullptr;
    const std::string octets = IndexFormes::Construis(std::move(formes), langue, source);
    if (abandon && abandon())
        return nullptr;
    try {
        sdd::CreeDossier(fichier.DonneParent());
        sdd::EcritFichierAtomique(fichier, octets, sdd::eCibleEcriture::kFichierPrive);
        if (auto index = IndexFormes::Ouvre(fichier, source))
            return index;
    } catch (...) {
        // A cache folder that cannot be written: the index lives in memory for this run.
    }
    struct EnMemoire {
        std::vector<std::uint32_t> mots;
        std::unique_ptr<IndexFormes> index;
    };
    auto memoire = std::make_shared<EnMemoire>();
    memoire->mots.resize((octets.size() + 3) / 4);
    std::memcpy(memoire->mots.data(), octets.data(), octets.size());
    memoire->index = IndexFormes::Lis({reinterpret_cast<const char*>(memoire->mots.data()), octets.size()}, source);
    if (!memoire->index)
        return nullptr;
    const IndexFormes* brut = memoire->index.get();
    return std::shared_ptr<const IndexFormes>(std::move(memoire), brut);
}

std::mutex gMutexIndex;
std::map<std::string, std::shared_future<std::shared_ptr<const IndexFormes>>> gIndex;

} // namespace

std::shared_ptr<const IndexFormes> IndexFormes::Pour(const UniChemin& aff, const UniChemin& dic, eLangue langue,
                                                     const UniChemin& dossierCache,
                                                     const std::function<bool()>& abandon) {
    const UniChemin dossier = dossierCache.EstVide() ? DonneDossierCacheUtilisateur() : dossierCache;
    const std::string cle = dossier.Natif() + '\n' + dic.Natif() + '\n' + std::to_string(DonneSource(aff, dic));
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
        index = Obtiens(aff, dic, langue, dossier, abandon);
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
