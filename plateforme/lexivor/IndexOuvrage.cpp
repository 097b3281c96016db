/*
 * Finds dictionary articles by folded key, through a hash table with open addressing. Entries come
 * in by Ajoute and one of the two Termine builds the table over them; otherwise OuvreDerive maps
 * both from a file that EcrisDerive wrote earlier. Either way Cherche reads the same two views,
 * mesVueEntrees and maVueTable, whichever path filled them. Replie is the one folding rule behind
 * both the hash and the comparison: a change to it or to the hash moves keys to other slots, so
 * kVersionDerive must then be raised for derived files already on disk to be refused.
 */
#include "lexivor/IndexOuvrage.h"

#include "fondrel/EcritureAtomique.h"
#include "fondrel/EmpreinteFichier.h"
#include "fondrel/Fichier.h"
#include "fondrel/UniChaine.h"

#include <algorithm>
#include <cstring>

namespace lexivor {

namespace {

// Base letters of U+00C0–U+017F; '\0' keeps the character, '2' marks a ligature written apart.
constexpr char kLatin1Cle[64 + 1] = "aaaaaa2ceeeeiiiidnooooo\0ouuuuy\0" "2aaaaaa2ceeeeiiiidnooooo\0ouuuuy\0y";
constexpr char kLatinEtendu[128 + 1] =
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii22jjkkklllllllllln"
    "nnnnnnnnoooooo22rrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";

// Folds `utf8` byte by byte into `emet`: the look-up key, without building it.
template <class Emet>
void Replie(std::string_view utf8, Emet&& emet) {
    // Each turn consumes one whole character, or a single byte when the sequence is malformed, so
    // the loop keeps moving and the bytes after a bad one are examined afresh.
    for (std::size_t i = 0; i < utf8.size();) {
        const auto o = static_cast<unsigned char>(utf8[i]);
        if (o < 0x80) {
            emet((o >= 'A' && o <= 'Z') ? static_cast<char>(o + 32) : static_cast<char>(o));
            ++i;
            continue;
        }
        // Decode one sequence; a malformed one passes as its bytes.
        const int suite = o >= 0xF8 ? -1 : o >= 0xF0 ? 3 : o >= 0xE0 ? 2 : o >= 0xC0 ? 1 : -1;
        // The lead byte gives its low bits, fewer as the sequence grows. "É" is C3 89: 0xC3 & 0x1F
        // is 3, then (3 << 6) | 9 makes 0xC9.
        char32_t c = suite == 3 ? o & 0x07 : suite == 2 ? o & 0x0F : o & 0x1F;
        bool valide = suite > 0;
        for (int k = 1; valide && k <= suite; ++k) {
            if (i + k >= utf8.size() || (static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80)
                valide = false;
            else
                c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        if (!valide) {
            emet(static_cast<char>(o));
            ++i;
            continue;
        }
        char base = '\0';
        if (c >= 0xC0 && c < 0x100)
            base = kLatin1Cle[c - 0xC0];
        else if (c >= 0x100 && c < 0x180)
            base = kLatinEtendu[c - 0x100];
        if (base == '2') {
            const char* lettres = (c == 0xC6 || c == 0xE6) ? "ae" : (c == 0x132 || c == 0x133) ? "ij" : (c == 0xDF) ? "ss" : "oe";
            emet(lettres[0]);
            emet(lettres[1]);
        } else if (base != '\0') {
            emet(base);
        } else {
            // Without a base letter the character goes out as its own bytes, so Greek or Cyrillic
            // keys match only in the case they are written in.
            for (int k = 0; k <= suite; ++k)
                emet(utf8[i + k]);
        }
        i += static_cast<std::size_t>(suite) + 1;
    }
}

// Hashes the folded characters as they come. Folding a folded key changes nothing, so Cherche may
// pass text already folded and still get the hash that ConstruisTable computed from the raw key.
std::uint64_t EmpreinteRepliee(std::string_view cle) {
    std::uint64_t h = 1469598103934665603ull;
    Replie(cle, [&h](char c) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    });
    return h;
}

} // namespace

std::string ReplieCle(std::string_view utf8) {
    std::string sortie;
    // Folding never lengthens a key: a character with a base letter takes two bytes and gives one
    // or two.
    sortie.reserve(utf8.size());
    Replie(utf8, [&sortie](char c) { sortie += c; });
    return sortie;
}

void IndexOuvrage::Termine(std::string cles) {
    // The view is taken from the member after the move, because it must point at bytes that this
    // object holds.
    mesClesLues = std::move(cles);
    mesCles = mesClesLues;
    ConstruisTable();
}

void IndexOuvrage::Termine(sdd::FichierProjete cles) {
    mesClesProjetees = std::move(cles);
    mesCles = mesClesProjetees.Vue();
    ConstruisTable();
}

void IndexOuvrage::ConstruisTable() {
    // A power of two lets a mask replace the modulo, and at least twice as many slots as entries
    // keeps the probe runs short and leaves empty slots to end them. Nine entries need 18 slots
    // and get 32.
    std::size_t taille = 16;
    while (taille < 2 * mesEntrees.size())
        taille *= 2;
    maTable.assign(taille, Case{});
    const std::size_t masque = taille - 1;
    for (std::uint32_t i = 0; i < mesEntrees.size(); ++i) {
        const std::uint64_t h = EmpreinteRepliee(Cle(mesEntrees[i]));
        // The low bits of the hash choose the slot and the high half is stored in it, so the
        // stored part still tells apart keys that fall on the same slot. Entries with equal keys
        // each take a slot of their own further along.
        std::size_t pos = static_cast<std::size_t>(h) & masque;
        while (maTable[pos].rang != 0)
            pos = (pos + 1) & masque;
        maTable[pos] = {static_cast<std::uint32_t>(h >> 32), i + 1};
    }
    // Set last, once both vectors have their final size: an Ajoute after this could move the
    // entries and leave the view behind.
    mesVueEntrees = mesEntrees;
    maVueTable = maTable;
}

namespace {

// The derived file: this header, the entries, then the table.
constexpr char kMagieDerive[8] = {'Q', 'I', 'D', 'X', 'O', 'U', 'V', '\1'};
constexpr std::uint32_t kVersionDerive = 2;

struct EnteteDerive {
    // These 64 bytes are written as they lie in memory. The size is a multiple of 8, which keeps
    // the 64-bit positions of the entries that follow aligned within the file.
    char magie[8];
    std::uint32_t version;
    std::uint32_t tailleEntree;  // sizeof(Entree): another layout is another format
    std::uint64_t source;
    std::uint64_t entrees;
    std::uint64_t cases;
    std::uint64_t tailleCles;
    std::uint64_t somme;         // of the entries and the table
    std::uint64_t reserve;
};
static_assert(sizeof(EnteteDerive) == 64);

// A fast sum, four words at a time in four independent lanes: checking the few megabytes of a
// derived file costs about a millisecond.
std::uint64_t SommeDerive(const char* p, std::size_t n) {
    std::uint64_t h[4] = {sdd::kFnv64Depart, sdd::kFnv64Depart ^ 1, sdd::kFnv64Depart ^ 2, sdd::kFnv64Depart ^ 3};
    std::size_t i = 0;
    // Whole blocks of 32 bytes go through the lanes and the rest through Fnv64: of 100 bytes, 96
    // take the lanes and 4 the tail.
    for (; i + 32 <= n; i += 32)
        for (int k = 0; k < 4; ++k) {
            std::uint64_t w;
            std::memcpy(&w, p + i + 8 * k, 8);
            h[k] = (h[k] ^ w) * 0x100000001b3ull;
            h[k] ^= h[k] >> 29;
        }
    std::uint64_t r = sdd::Fnv64(sdd::kFnv64Depart, h, sizeof h);
    return sdd::Fnv64(r, p + i, n - i);
}

} // namespace

bool IndexOuvrage::OuvreDerive(const std::string& fichier, std::uint64_t source, std::size_t nombre,
                               sdd::FichierProjete& cles) {
    sdd::FichierProjete derive;
    try {
        // Read through at once by the sum: every page mapped in one call.
        derive = sdd::FichierProjete(UniChemin::DepuisNatif(fichier), sdd::FichierProjete::eAcces::kPeuple, false);
    } catch (...) {
        return false;
    }
    const std::string_view octets = derive.Vue();
    EnteteDerive e{};
    if (octets.size() < sizeof e)
        return false;
    std::memcpy(&e, octets.data(), sizeof e);
    const std::size_t taille = sizeof e;
    // The limits on the two counts come before the size computed from them, so that the products
    // cannot wrap. The table must be a power of two because Cherche masks with its size less one.
    // The sum comes last, being the one test that reads the whole body.
    if (std::memcmp(e.magie, kMagieDerive, sizeof kMagieDerive) != 0 || e.version != kVersionDerive ||
        e.tailleEntree != sizeof(Entree) || e.source != source ||
        (nombre != kNombreInconnu && e.entrees != nombre) || e.tailleCles != cles.Taille() ||
        e.entrees > (1ull << 32) || e.cases > (1ull << 34) || e.cases < 16 || (e.cases & (e.cases - 1)) != 0 ||
        e.cases < e.entrees || octets.size() != taille + e.entrees * sizeof(Entree) + e.cases * sizeof(Case) ||
        SommeDerive(octets.data() + taille, octets.size() - taille) != e.somme)
        return false;
    // Nothing was changed before this point: after a refusal the caller still holds `cles` and can
    // build the index with Termine.
    monDerive = std::move(derive);
    mesClesProjetees = std::move(cles);
    mesCles = mesClesProjetees.Vue();
    mesEntrees.clear();
    maTable.clear();
    const char* p = monDerive.Donnees() + taille;
    mesVueEntrees = {reinterpret_cast<const Entree*>(p), static_cast<std::size_t>(e.entrees)};
    maVueTable = {reinterpret_cast<const Case*>(p + e.entrees * sizeof(Entree)), static_cast<std::size_t>(e.cases)};
    return true;
}

void IndexOuvrage::EcrisDerive(const std::string& fichier, std::uint64_t source) const {
    EnteteDerive e{};
    std::memcpy(e.magie, kMagieDerive, sizeof kMagieDerive);
    e.version = kVersionDerive;
    e.tailleEntree = sizeof(Entree);
    e.source = source;
    e.entrees = mesVueEntrees.size();
    e.cases = maVueTable.size();
    e.tailleCles = mesCles.size();
    // The header's place is reserved first and filled at the end, since it contains the sum of
    // what follows it.
    std::string octets(sizeof e, '\0');
    octets.append(reinterpret_cast<const char*>(mesVueEntrees.data()), mesVueEntrees.size_bytes());
    octets.append(reinterpret_cast<const char*>(maVueTable.data()), maVueTable.size_bytes());
    e.somme = SommeDerive(octets.data() + sizeof e, octets.size() - sizeof e);
    std::memcpy(octets.data(), &e, sizeof e);
    try {
        const UniChemin chemin = UniChemin::DepuisNatif(fichier);
        sdd::CreeDossier(chemin.DonneParent());
        sdd::EcritFichierAtomique(chemin, octets, sdd::eCibleEcriture::kFichierPrive);
    } catch (...) {
        // Built again at the next opening.
    }
}

std::vector<IndexOuvrage::Entree> IndexOuvrage::Cherche(std::string_view mot) const {
    std::vector<Entree> trouvees;
    // An index not yet finished has no table, and the mask below needs a size of at least one.
    if (maVueTable.empty())
        return trouvees;
    const std::string replie = ReplieCle(mot);
    const std::uint64_t h = EmpreinteRepliee(replie);
    const std::size_t masque = maVueTable.size() - 1;
    std::vector<std::uint32_t> rangs;
    // At most one round of the table: a full one cannot loop.
    std::size_t pos = static_cast<std::size_t>(h) & masque;
    // The stored half hash rejects most other keys cheaply; the folded keys are then compared in
    // full, because different keys may share it. The run goes on after a match, as equal keys lie
    // further along, and ends at the first empty slot.
    for (std::size_t tour = 0; tour < maVueTable.size() && maVueTable[pos].rang != 0; ++tour, pos = (pos + 1) & masque)
        if (maVueTable[pos].empreinte == static_cast<std::uint32_t>(h >> 32) &&
            maVueTable[pos].rang <= mesVueEntrees.size() &&
            ReplieCle(Cle(mesVueEntrees[maVueTable[pos].rang - 1])) == replie)
            rangs.push_back(maVueTable[pos].rang - 1);
    std::sort(rangs.begin(), rangs.end());  // the file's order
    for (const std::uint32_t rang : rangs) {
        const Entree& e = mesVueEntrees[rang];
        // The same position and size mean the same article. Lengths count bytes, so ÉCUREUIL (9)
        // replaces ECUREUIL (8), in the place the first one held.
        const auto deja = std::find_if(trouvees.begin(), trouvees.end(), [&](const Entree& autre) {
            return autre.position == e.position && autre.taille == e.taille;
        });
        // One article under several keys (ÉCUREUIL, ECUREUIL): the accented key names it.
        if (deja == trouvees.end())
            trouvees.push_back(e);
        else if (e.cleTaille > deja->cleTaille)
            *deja = e;
    }
    return trouvees;
}

}  // namespace lexivor
