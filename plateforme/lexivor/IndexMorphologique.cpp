/*
 * Turns a .dic word list and its affix rules into compact tables, then reads them both ways: from
 * a written word to its possible roots, and from an entry to its inflected forms. Ecris parses,
 * sorts and hashes the entries into one block of bytes; Adopte checks such a block and points the
 * index's views into it. Construis does this in memory, Pour through a cache file; both keep the
 * block in mesOctets, then call PrepareRegles. Look-ups are const after that: Analyse undoes
 * affixes and tries the roots through Cherche, while DonneFormes and EnumereFormes apply the rules
 * through PourChaqueSuffixe.
 */
#include "lexivor/IndexMorphologique.h"

#include "fondrel/EmpreinteFichier.h"
#include "fondrel/Exceptions.h"
#include "lexivor/DossiersUtilisateur.h"
#include "lexivor/FichierCache.h"
#include "lexivor/OutilsTexte.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

using sdd::exceptions::ErreurDeserialisation;

namespace lexivor {

namespace {

// Tells whether a word may be cut before byte i: UTF-8 continuation bytes have the form 10xxxxxx,
// so a cut there would split a character. In "é" (C3 A9), 0 is a start and 1 is not. The end of
// the string counts as a start, which lets the affix loops try an empty ending.
bool EstDebutCaractere(std::string_view s, std::size_t i) {
    return i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80;
}

// The tables as kept in the cache folder: this header, then the sections in its order, each padded
// to 8 bytes.
constexpr char kMagieMorpho[8] = {'Q', 'L', 'X', 'M', 'O', 'R', 'P', 'H'};
// Raised whenever the layout or the reading of the .dic changes: older files are then built again.
constexpr std::uint32_t kVersionMorpho = 1;

// Written and read back by memcpy, in the machine's own byte order. The fields are ordered so that
// no padding appears: 8 + 4 + 4 + 8 + 8 + 6 × 4 = 56 bytes, a multiple of 8, so the first section
// is aligned as well.
struct EnteteMorpho {
    char magie[8];
    std::uint32_t version;
    std::uint32_t nombreEntrees;
    // Fingerprint of what the tables were built from; 0 for tables built in memory by Construis,
    // which have no files to compare with.
    std::uint64_t source;
    std::uint64_t taille; // the whole file
    // Places of the hash table, empty ones included, so more than the number of words.
    std::uint32_t nombrePlaces;
    std::uint32_t taillePool;
    std::uint32_t nombreDrapeaux;
    std::uint32_t nombreJeux;
    std::uint32_t nombreMorphologies;
    std::uint32_t tailleTexteMorphologies;
};
// A change of size here changes the layout of the file: kVersionMorpho must then be raised too.
static_assert(sizeof(EnteteMorpho) == 56);

// Rounds up to a multiple of 8: 13 gives 20 & ~7 = 16, while 16 and 0 stay as they are.
std::uint64_t Arrondi8(std::uint64_t n) {
    return (n + 7) & ~std::uint64_t{7};
}

} // namespace

// The tables while Ecris fills them, in containers that can grow. Entries refer to the rest by
// number (offset in the pool, flag set, morphology), never by pointer, so the whole can be written
// out and used at another address.
struct IndexMorphologique::Tables {
    std::string pool;
    std::vector<Entree> entrees;
    IndexHache indexMots;
    std::vector<Drapeau> drapeaux;
    std::vector<Jeu> jeux;
    std::vector<std::string> morphologies;
    // For the entry numbered n, positions[n - 1] is its place in the sorted entries.
    std::vector<std::uint32_t> positions;

    // The sizes of the sections, in the file's order; false when a count is out of bounds.
    struct Sections {
        std::uint64_t places, entrees, positions, jeux, debutsMorphologies, drapeaux, pool, texteMorphologies;
        std::uint64_t Total() const {
            return sizeof(EnteteMorpho) + places + entrees + positions + jeux + debutsMorphologies + drapeaux + pool +
                   texteMorphologies;
        }
    };
    // Shared by the writer and the reader, so that both derive the same section sizes from the
    // same counts. Counts below 2^28 keep the products and their sum far from overflowing 64 bits.
    // IndexHache never builds fewer than 16 places, and Ecris always stores an empty flag set and
    // an empty morphology, hence the lower bounds; a dictionary without entries is accepted.
    static bool Mesure(const EnteteMorpho& e, Sections& s) {
        constexpr std::uint32_t kMax = 1u << 28;
        if (e.nombreEntrees >= kMax || e.nombrePlaces >= kMax || e.taillePool >= kMax || e.nombreDrapeaux >= kMax ||
            e.nombreJeux >= kMax || e.nombreMorphologies >= kMax || e.tailleTexteMorphologies >= kMax ||
            e.nombrePlaces < 16 || e.nombreJeux == 0 || e.nombreMorphologies == 0)
            return false;
        s.places = std::uint64_t{e.nombrePlaces} * sizeof(std::uint64_t);
        s.entrees = Arrondi8(std::uint64_t{e.nombreEntrees} * sizeof(Entree));
        s.positions = Arrondi8(std::uint64_t{e.nombreEntrees} * sizeof(std::uint32_t));
        s.jeux = Arrondi8(std::uint64_t{e.nombreJeux} * sizeof(Jeu));
        // One offset more than there are morphologies: the last one marks the end of the text.
        s.debutsMorphologies = Arrondi8((std::uint64_t{e.nombreMorphologies} + 1) * sizeof(std::uint32_t));
        s.drapeaux = Arrondi8(std::uint64_t{e.nombreDrapeaux} * sizeof(Drapeau));
        s.pool = Arrondi8(e.taillePool);
        s.texteMorphologies = Arrondi8(e.tailleTexteMorphologies);
        return true;
    }

    // Lays the tables out as one block: header, then the sections in the order that Adopte reads
    // them. Throws when a count is beyond what Mesure allows, so no block is written that could
    // not be read again.
    std::string EnOctets(std::uint64_t source) const {
        std::string texteMorphologies;
        // The morphologies are joined without separators and found by offsets: "", "ab" and "cde"
        // give the text "abcde" and the offsets 0, 0, 2, 5, where number k runs from offset k to
        // offset k + 1.
        std::vector<std::uint32_t> debuts;
        for (const std::string& m : morphologies) {
            debuts.push_back(static_cast<std::uint32_t>(texteMorphologies.size()));
            texteMorphologies += m;
        }
        debuts.push_back(static_cast<std::uint32_t>(texteMorphologies.size()));
        const auto places = indexMots.DonnePlaces();
        EnteteMorpho e{};
        std::memcpy(e.magie, kMagieMorpho, sizeof kMagieMorpho);
        e.version = kVersionMorpho;
        e.nombreEntrees = static_cast<std::uint32_t>(entrees.size());
        e.source = source;
        e.nombrePlaces = static_cast<std::uint32_t>(places.size());
        e.taillePool = static_cast<std::uint32_t>(pool.size());
        e.nombreDrapeaux = static_cast<std::uint32_t>(drapeaux.size());
        e.nombreJeux = static_cast<std::uint32_t>(jeux.size());
        e.nombreMorphologies = static_cast<std::uint32_t>(morphologies.size());
        e.tailleTexteMorphologies = static_cast<std::uint32_t>(texteMorphologies.size());
        Sections s{};
        if (!Mesure(e, s))
            throw sdd::exceptions::ErreurDeserialisation(UniChaine::DepuisUTF8("Dictionnaire trop grand"));
        // Known only once Mesure has filled the sizes; Adopte compares it with the real length,
        // which exposes a file cut short.
        e.taille = s.Total();
        std::string octets;
        octets.reserve(e.taille);
        // Pads after each section rather than before: the next one then starts on a multiple of 8,
        // and the final length equals Total(), which counts rounded sizes.
        const auto ajoute = [&](const void* donnees, std::size_t taille) {
            octets.append(static_cast<const char*>(donnees), taille);
            octets.resize(Arrondi8(octets.size()), '\0');
        };
        ajoute(&e, sizeof e);
        ajoute(places.data(), places.size_bytes());
        ajoute(entrees.data(), entrees.size() * sizeof(Entree));
        ajoute(positions.data(), positions.size() * sizeof(std::uint32_t));
        ajoute(jeux.data(), jeux.size() * sizeof(Jeu));
        ajoute(debuts.data(), debuts.size() * sizeof(std::uint32_t));
        ajoute(drapeaux.data(), drapeaux.size() * sizeof(Drapeau));
        ajoute(pool.data(), pool.size());
        ajoute(texteMorphologies.data(), texteMorphologies.size());
        return octets;
    }
};

// Checks a block completely before using it, then sets the views; on false the index is left as it
// was. The views point into `octets`, so the caller must keep those bytes alive, at the same
// address, as long as the index. A `source` of 0 accepts tables of any origin. The start must be
// aligned on 8 bytes because the sections are read in place as arrays of 64-bit and 32-bit
// numbers.
bool IndexMorphologique::Adopte(std::string_view octets, std::uint64_t source) {
    if (octets.size() < sizeof(EnteteMorpho) || reinterpret_cast<std::uintptr_t>(octets.data()) % 8 != 0)
        return false;
    // Copied out so that the counts can be checked before any section is located.
    EnteteMorpho e{};
    std::memcpy(&e, octets.data(), sizeof e);
    Tables::Sections s{};
    if (std::memcmp(e.magie, kMagieMorpho, sizeof kMagieMorpho) != 0 || e.version != kVersionMorpho ||
        (source != 0 && e.source != source) || !Tables::Mesure(e, s) || e.taille != s.Total() ||
        e.taille != octets.size())
        return false;
    const char* p = octets.data() + sizeof(EnteteMorpho);
    // Gives the start of the next section and steps over its padded size. The calls below must
    // follow the order of EnOctets; each view takes the true count, so the padding stays out of
    // it.
    const auto suivant = [&](std::uint64_t taille) {
        const char* debut = p;
        p += taille;
        return debut;
    };
    // The sizes were checked against the length of the block, so none of these views goes past its
    // end.
    const std::span places(reinterpret_cast<const std::uint64_t*>(suivant(s.places)), e.nombrePlaces);
    const std::span entrees(reinterpret_cast<const Entree*>(suivant(s.entrees)), e.nombreEntrees);
    const std::span positions(reinterpret_cast<const std::uint32_t*>(suivant(s.positions)), e.nombreEntrees);
    const std::span jeux(reinterpret_cast<const Jeu*>(suivant(s.jeux)), e.nombreJeux);
    const std::span debuts(reinterpret_cast<const std::uint32_t*>(suivant(s.debutsMorphologies)),
                           std::size_t{e.nombreMorphologies} + 1);
    const std::span drapeaux(reinterpret_cast<const Drapeau*>(suivant(s.drapeaux)), e.nombreDrapeaux);
    const std::string_view pool(suivant(s.pool), e.taillePool);
    const std::string_view texte(suivant(s.texteMorphologies), e.tailleTexteMorphologies);
    // Every later read is bounded by these.
    for (const Entree& x : entrees)
        if (std::uint64_t{x.debutMot} + x.longueurMot > pool.size() || x.jeuDrapeaux >= jeux.size() ||
            x.morphologie >= e.nombreMorphologies || x.numero == 0 || x.numero > entrees.size())
            return false;
    // DonneRacine and the other look-ups by number index the entries with these values unchecked.
    for (const std::uint32_t position : positions)
        if (position >= entrees.size())
            return false;
    // Added in 64 bits: two large 32-bit values could otherwise wrap round and pass the test.
    for (const Jeu& j : jeux)
        if (std::uint64_t{j.debut} + j.longueur > drapeaux.size())
            return false;
    // A first offset of 0, a last one equal to the text's size and no decrease between them put
    // every morphology inside the text, without testing each pair.
    if (debuts.front() != 0 || debuts.back() != texte.size() || !std::is_sorted(debuts.begin(), debuts.end()))
        return false;
    // Last of the checks because it changes the index when it succeeds: a refusal further down
    // would leave it half adopted. It refuses places that point beyond the entries and a table
    // without an empty place, where a search for an unknown word would never end.
    if (!monIndexMots.Adopte(places, entrees.size()))
        return false;
    mesEntrees = entrees;
    mesPositionsParNumero = positions;
    mesJeux = jeux;
    mesDebutsMorphologies = debuts;
    mesDrapeaux = drapeaux;
    monPoolMots = pool;
    monTexteMorphologies = texte;
    return true;
}

// Groups the rules by what they add, for Analyse, and the suffixes by flag too, for
// PourChaqueSuffixe. The lists hold positions in the rule vectors of mesAffixes, so mesAffixes
// must be in place before and unchanged afterwards. To be called once per index: a second call
// would enter each rule twice.
void IndexMorphologique::PrepareRegles() {
    const auto& suffixes = mesAffixes.DonneSuffixes();
    for (std::uint32_t k = 0; k < suffixes.size(); ++k) {
        mesSuffixesParAjout[suffixes[k].ajoute].push_back(k);
        // The longest addition limits how many endings Analyse has to try for a word.
        monAjoutSuffixeMax = std::max(monAjoutSuffixeMax, suffixes[k].ajoute.size());
        mesSuffixesParDrapeau[suffixes[k].drapeau].push_back(k);
    }
    const auto& prefixes = mesAffixes.DonnePrefixes();
    for (std::uint32_t k = 0; k < prefixes.size(); ++k) {
        mesPrefixesParAjout[prefixes[k].ajoute].push_back(k);
        monAjoutPrefixeMax = std::max(monAjoutPrefixeMax, prefixes[k].ajoute.size());
    }
}

// Goes through the same bytes as the cached form, so that there is a single reading path, checks
// included. Throws when the text cannot be read as a dictionary.
std::unique_ptr<IndexMorphologique> IndexMorphologique::Construis(std::string_view octetsDic, FichierAffixes affixes) {
    std::unique_ptr<IndexMorphologique> index(new IndexMorphologique());
    index->mesAffixes = std::move(affixes);
    const std::string octets = Ecris(octetsDic, index->mesAffixes, 0);
    // A vector of 64-bit numbers gives the alignment that Adopte requires, which a std::string
    // does not promise. The length in bytes is rounded up to whole numbers: 60 bytes would take 67
    // / 8 = 8 of them.
    auto memoire = std::make_shared<std::vector<std::uint64_t>>((octets.size() + 7) / 8);
    std::memcpy(memoire->data(), octets.data(), octets.size());
    if (!index->Adopte({reinterpret_cast<const char*>(memoire->data()), octets.size()}, 0))
        throw ErreurDeserialisation(UniChaine::DepuisUTF8("Dictionnaire illisible"));
    // The views set by Adopte point into this memory. Handing over the shared pointer does not
    // move the bytes, so they stay valid.
    index->mesOctets = std::move(memoire);
    index->PrepareRegles();
    return index;
}

// The name joins the dictionary's own file name with a hash of its full path, so two dictionaries
// of the same name in different folders do not share a file.
UniChemin IndexMorphologique::DonneFichier(const UniChemin& dossierCache, const UniChemin& dic) {
    // One file per dictionary path: a new version replaces the old one.
    const std::string natif = dic.Natif();
    // The suffix takes 1 + 16 + 7 = 24 characters and its final zero.
    char nom[64];
    std::snprintf(nom, sizeof nom, "-%016llx.morpho",
                  static_cast<unsigned long long>(sdd::Fnv64(sdd::kFnv64Depart, natif.data(), natif.size())));
    UniChemin fichier = dossierCache;
    fichier.AjouteComposantChemin(UniChaine("Morphologie"));
    fichier.AjouteComposantChemin(UniChaine::DepuisUTF8(dic.DonneDernierComposantChemin().EnUTF8() + nom));
    return fichier;
}

// Gives the index from the cache file when that one matches, and otherwise from tables built out
// of `octetsDic`. The .aff file counts in the fingerprint as much as the .dic, since Ecris uses it
// to decode flags, aliases and text. The rules handed to FichierCache refer to the locals of this
// call, so they must not be kept beyond it.
std::unique_ptr<IndexMorphologique> IndexMorphologique::Pour(const UniChemin& aff, const UniChemin& dic,
                                                             std::string_view octetsDic, FichierAffixes affixes,
                                                             const UniChemin& dossierCache) {
    std::uint64_t source = sdd::Fnv64(sdd::kFnv64Depart, &kVersionMorpho, sizeof kVersionMorpho);
    for (const UniChemin* chemin : {&aff, &dic})
        source = sdd::MeleEmpreinteFichier(source, chemin->Natif());
    // 0 tells Adopte not to compare the source, so a fingerprint that happens to be 0 becomes 1.
    source = source == 0 ? 1 : source;
    std::unique_ptr<IndexMorphologique> index(new IndexMorphologique());
    index->mesAffixes = std::move(affixes);
    FichierCache::Regles regles;
    // Reading is adopting: a true answer means that the index already looks into these bytes.
    regles.lis = [&](std::string_view octets) { return index->Adopte(octets, source); };
    // Recognises tables of this kind that are out of date: another layout version, or the same
    // version with another source and a length that agrees with the header. Bytes without the
    // magic, or of this version with a wrong length, are not counted as old.
    regles.estAncien = [&](std::string_view octets) {
        EnteteMorpho e{};
        if (octets.size() < sizeof e)
            return false;
        std::memcpy(&e, octets.data(), sizeof e);
        // Another layout is measured differently: its version alone tells it.
        return std::memcmp(e.magie, kMagieMorpho, sizeof kMagieMorpho) == 0 &&
               (e.version != kVersionMorpho || (e.source != source && e.taille == octets.size()));
    };
    // Uses the index's own affixes: the parameter has been moved from by now.
    regles.construis = [&] { return Ecris(octetsDic, index->mesAffixes, source); };
    auto fichier = FichierCache::Obtiens(
        DonneFichier(dossierCache.EstVide() ? DonneDossierCacheUtilisateur() : dossierCache, dic), regles);
    if (!fichier)
        throw ErreurDeserialisation(UniChaine::DepuisUTF8("Dictionnaire illisible"));
    index->monEstProjete = fichier->EstProjete();
    // Holding the file keeps the bytes behind the views in place for the life of the index.
    index->mesOctets = std::move(fichier);
    index->PrepareRegles();
    return index;
}

bool IndexMorphologique::EstProjete() const {
    return monEstProjete;
}

// Builds the tables from the .dic text in four steps: read the announced count, parse the lines
// into entries, sort these by word, then fill the hash index and the table of positions, which
// both depend on the final order. An unreadable line throws with its number in the file.
std::string IndexMorphologique::Ecris(std::string_view octetsDic, const FichierAffixes& aff, std::uint64_t source) {
    Tables tables;
    Tables* index = &tables;
    const bool verifieUTF8 = aff.EstUTF8();

    detail::LecteurLignes lignes(detail::SansBOM(octetsDic));
    std::string_view ligne;
    std::uint64_t annonce = 0;
    bool compteLu = false;
    // The first line that is not blank must be the count; blank lines before it are passed over.
    while (!compteLu && lignes.Prochaine(ligne)) {
        const std::string_view compte = detail::SansBlancs(ligne);
        if (compte.empty())
            continue;
        if (!detail::LisEntier(compte, annonce))
            detail::LanceErreurLigne("Dictionnaire", lignes.DonneNumero(), "nombre d’entrées attendu");
        compteLu = true;
    }
    if (!compteLu)
        throw ErreurDeserialisation(UniChaine::DepuisUTF8("Dictionnaire vide"));

    // Never trust the announced count for the reservation: a damaged header could be huge.
    index->entrees.reserve(std::min<std::uint64_t>(annonce, octetsDic.size() / 2 + 1));
    index->pool.reserve(octetsDic.size() / 2);
    // Number 0 of both tables is the empty one, registered in the maps below under the empty
    // string: an entry without flags or without morphology refers to it and needs no special case.
    index->morphologies.emplace_back();
    index->jeux.push_back({0, 0});
    // Text to number, so that entries with the same flags or the same morphology share one copy.
    // The key is the flags as written: "AB" and "BA" get two numbers.
    std::unordered_map<std::string, std::uint32_t> jeux{{std::string(), 0}};
    std::unordered_map<std::string, std::uint32_t> morphologies{{std::string(), 0}};

    std::string mot;
    std::string morphologie;
    std::uint32_t numero = 0;
    while (lignes.Prochaine(ligne)) {
        // Blank lines and lines starting with a tab are no entries and take no number. The blank
        // test comes first: front() needs a line that is not empty.
        if (detail::SansBlancs(ligne).empty() || ligne.front() == '\t')
            continue;
        const std::size_t numeroLigne = lignes.DonneNumero();
        if (verifieUTF8 && !detail::EstUTF8Valide(ligne))
            detail::LanceErreurLigne("Dictionnaire", numeroLigne, "texte UTF-8 invalide");

        // word, with "\/" for a slash inside it
        mot.clear();
        std::size_t i = 0;
        while (i < ligne.size()) {
            const char c = ligne[i];
            // A backslash takes the next byte as it is, so "km\/h/S" gives the word "km/h" and the
            // flags "S". At the very end of a line it has nothing to protect and is kept as a
            // character.
            if (c == '\\' && i + 1 < ligne.size()) {
                mot += ligne[i + 1];
                i += 2;
                continue;
            }
            if (c == '/' || c == ' ' || c == '\t')
                break;
            mot += c;
            ++i;
        }
        if (mot.empty())
            detail::LanceErreurLigne("Dictionnaire", numeroLigne, "entrée sans mot");
        std::string_view texteDrapeaux;
        if (i < ligne.size() && ligne[i] == '/') {
            std::size_t j = i + 1;
            while (j < ligne.size() && ligne[j] != ' ' && ligne[j] != '\t')
                ++j;
            texteDrapeaux = ligne.substr(i + 1, j - i - 1);
            i = j;
        }
        morphologie.clear();
        const auto champs = detail::DecoupeChamps(ligne.substr(i));
        for (std::size_t k = 0; k < champs.size(); ++k) {
            // A single field may be the number of a morphology listed in the .aff; with several
            // fields, each is taken as text. They end up separated by one space, whatever stood
            // between them in the line.
            const std::string* alias = champs.size() == 1 ? aff.DonneAliasMorphologie(champs[k]) : nullptr;
            if (!morphologie.empty())
                morphologie += ' ';
            morphologie += alias ? *alias : aff.VersUTF8(champs[k]);
        }

        Entree entree{};
        // The length is measured after conversion, since the pool holds UTF-8 and a word may take
        // more bytes there than in the dictionary's encoding.
        const std::string motUTF8 = aff.VersUTF8(mot);
        if (motUTF8.size() > 0xFFFF ||
            index->pool.size() > std::numeric_limits<std::uint32_t>::max() / 2)
            detail::LanceErreurLigne("Dictionnaire", numeroLigne, "entrée trop longue");
        // The offset is taken before the word is appended; the limit above keeps it within 32
        // bits.
        entree.debutMot = static_cast<std::uint32_t>(index->pool.size());
        entree.longueurMot = static_cast<std::uint32_t>(motUTF8.size());
        index->pool += motUTF8;
        // Counts entries, not lines, from 1. The number stays with the entry through the sort and
        // is what callers use to name it.
        entree.numero = ++numero;

        auto jeu = jeux.find(std::string(texteDrapeaux));
        // Flags are decoded at the first appearance of their text only. An error found there is
        // raised again with the line number, which the decoder does not know.
        if (jeu == jeux.end()) {
            std::vector<Drapeau> drapeaux;
            try {
                drapeaux = aff.DecodeDrapeaux(texteDrapeaux);
            } catch (const ErreurDeserialisation& e) {
                detail::LanceErreurLigne("Dictionnaire", numeroLigne, e.DonneExplication().EnUTF8());
            }
            const auto id = static_cast<std::uint32_t>(index->jeux.size());
            index->jeux.push_back({static_cast<std::uint32_t>(index->drapeaux.size()),
                                      static_cast<std::uint32_t>(drapeaux.size())});
            index->drapeaux.insert(index->drapeaux.end(), drapeaux.begin(), drapeaux.end());
            jeu = jeux.emplace(std::string(texteDrapeaux), id).first;
        }
        entree.jeuDrapeaux = jeu->second;

        auto morpho = morphologies.find(morphologie);
        if (morpho == morphologies.end()) {
            const auto id = static_cast<std::uint32_t>(index->morphologies.size());
            index->morphologies.push_back(morphologie);
            morpho = morphologies.emplace(morphologie, id).first;
        }
        entree.morphologie = morpho->second;
        index->entrees.push_back(entree);
    }
    // The count is often approximate, so only a list of less than half of it is refused: with 1000
    // announced, 499 entries throw and 500 pass.
    if (index->entrees.size() * 2 < annonce)
        throw ErreurDeserialisation(
            UniChaine::DepuisUTF8("Dictionnaire tronqué : " + std::to_string(index->entrees.size()) +
                                  " entrées sur " + std::to_string(annonce) + " annoncées"));

    // By word, then by line. Sorted at every start of the program: each entry's first eight bytes,
    // read as one number in the order of the bytes, settle nearly every comparison without a look into
    // the pool.
    const std::string& pool = index->pool;
    struct Cle {
        std::uint64_t tete;
        std::uint32_t entree;
    };
    std::vector<Cle> cles(index->entrees.size());
    for (std::uint32_t k = 0; k < cles.size(); ++k) {
        const Entree& e = index->entrees[k];
        std::uint64_t tete = 0;
        // The first byte goes to the highest position and short words are filled with zeros: "ab"
        // gives 0x6162000000000000, above "a" with 0x6100000000000000, as in the order of the
        // bytes. Without the unsigned cast, bytes from 0x80 up, as in accented letters, would
        // spoil the number.
        for (std::uint32_t i = 0; i < 8; ++i)
            tete = (tete << 8) | (i < e.longueurMot ? static_cast<unsigned char>(pool[e.debutMot + i]) : 0u);
        cles[k] = {tete, k};
    }
    const auto& entrees = index->entrees;
    std::sort(cles.begin(), cles.end(), [&](const Cle& x, const Cle& y) {
        // Equal heads decide nothing, since longer words can share their first eight bytes; the
        // whole words are then compared.
        if (x.tete != y.tete)
            return x.tete < y.tete;
        const Entree& a = entrees[x.entree];
        const Entree& b = entrees[y.entree];
        const int c = std::string_view(pool.data() + a.debutMot, a.longueurMot)
                          .compare(std::string_view(pool.data() + b.debutMot, b.longueurMot));
        // The line number settles homographs. It makes the order complete, so an unstable sort
        // still gives the same file each time.
        return c != 0 ? c < 0 : a.numero < b.numero;
    });
    std::vector<Entree> triees;
    triees.reserve(cles.size());
    for (const Cle& c : cles)
        triees.push_back(entrees[c.entree]);
    index->entrees = std::move(triees);
    // May move the pool's bytes: views of words must be made after this, as motDe does at each
    // call.
    index->pool.shrink_to_fit();
    const auto motDe = [&](std::size_t k) {
        return std::string_view(pool.data() + index->entrees[k].debutMot, index->entrees[k].longueurMot);
    };
    // Needs the sorted entries: equal words must stand side by side, and only the first of each
    // run is entered.
    index->indexMots.Construis(index->entrees.size(), motDe);

    // Turns the sort round, from number to place. For the lines "b", "a", the sorted list is a
    // (number 2), b (number 1), and the positions are 1, 0.
    index->positions.resize(index->entrees.size());
    for (std::uint32_t k = 0; k < index->entrees.size(); ++k)
        index->positions[index->entrees[k].numero - 1] = k;
    return tables.EnOctets(source);
}

// A binary search, so the flags of each set must be in ascending order. Flag 0 is held by no
// entry, which makes a test for a flag equal to 0 simply fail.
bool IndexMorphologique::PossedeDrapeau(const Entree& e, Drapeau d) const {
    if (d == 0)
        return false;
    const Jeu& jeu = mesJeux[e.jeuDrapeaux];
    const auto* debut = mesDrapeaux.data() + jeu.debut;
    return std::binary_search(debut, debut + jeu.longueur, d);
}

// Whether the bare root is a word by itself: not when it needs an affix, is forbidden, or serves
// only inside compounds.
bool IndexMorphologique::PeutEtreSeul(const Entree& e) const {
    return !PossedeDrapeau(e, mesAffixes.DonneDrapeauBesoinAffixe()) &&
           !PossedeDrapeau(e, mesAffixes.DonneDrapeauInterdit()) &&
           !PossedeDrapeau(e, mesAffixes.DonneDrapeauSeulEnCompose());
}

// Gives the run of entries spelled exactly like `mot`, as a start and an end past the last. An
// unknown word gives two null pointers, which callers can loop over as an empty range.
std::pair<const IndexMorphologique::Entree*, const IndexMorphologique::Entree*>
IndexMorphologique::Cherche(std::string_view mot) const {
    // The first entry of the word by its hash, then the few homographs side by side.
    const std::size_t debut = monIndexMots.Trouve(mot, [this](std::size_t k) { return MotDe(mesEntrees[k]); });
    if (debut == IndexHache::kAbsent)
        return {nullptr, nullptr};
    std::size_t fin = debut;
    while (fin < mesEntrees.size() && MotDe(mesEntrees[fin]) == mot)
        ++fin;
    return {mesEntrees.data() + debut, mesEntrees.data() + fin};
}

// Adds one analysis for entry `e` reached through the rules `a` and `b`, either of which may be
// null. The morphology is the entry's, then a's, then b's, separated by a space and without the
// empty ones; callers pass the prefix before the suffix, which fixes that order.
void IndexMorphologique::Ajoute(std::vector<AnalyseRacine>& sortie, const Entree& e, const RegleAffixe* a,
                                const RegleAffixe* b) const {
    AnalyseRacine analyse;
    analyse.numeroEntree = e.numero;
    analyse.racine = std::string(MotDe(e));
    analyse.morphologie = Morphologie(e.morphologie);
    for (const RegleAffixe* regle : {a, b}) {
        if (!regle || regle->morphologie.empty())
            continue;
        if (!analyse.morphologie.empty())
            analyse.morphologie += ' ';
        analyse.morphologie += regle->morphologie;
    }
    analyse.parAffixe = a || b;
    analyse.parPrefixe = (a && !a->estSuffixe) || (b && !b->estSuffixe);
    sortie.push_back(std::move(analyse));
}

// Finds the entries that give `mot` by a suffix rule, working backwards: for a rule that takes off
// "er" and adds "ons", "parlons" is cut at p = 4 and "parl" + "er" is looked up. With `prefixe`,
// `mot` is the word already freed of that prefix, and only suffix rules that may be crossed are
// tried.
void IndexMorphologique::AjouteAnalysesSuffixes(std::string_view mot, const RegleAffixe* prefixe,
                                                std::vector<AnalyseRacine>& sortie) const {
    const auto& suffixes = mesAffixes.DonneSuffixes();
    // The root of the last lookup: the word's first `pCherche` bytes and what the rule took off.
    // Rules that add the same ending often take off the same one too: the same root is made and
    // looked up once.
    std::string racine;
    std::size_t pCherche = 0;
    std::string_view retireCherche;
    std::pair<const Entree*, const Entree*> trouvees{nullptr, nullptr};
    bool cherchee = false;
    // Starts where the longest known ending would begin; the min keeps the subtraction from going
    // below zero. The last turn, p = mot.size(), serves the rules that add nothing.
    for (std::size_t p = mot.size() - std::min(mot.size(), monAjoutSuffixeMax); p <= mot.size(); ++p) {
        if (!EstDebutCaractere(mot, p))
            continue;
        const auto regles = mesSuffixesParAjout.find(mot.substr(p));
        if (regles == mesSuffixesParAjout.end())
            continue;
        for (std::uint32_t k : regles->second) {
            const RegleAffixe& regle = suffixes[k];
            if (prefixe && !regle.croise)
                continue;
            const std::string_view retire = regle.retire;
            // Would make an empty root.
            if (p == 0 && retire.empty())
                continue;
            if (!cherchee || p != pCherche || retire != retireCherche) {
                racine.assign(mot.substr(0, p));
                racine += retire;
                trouvees = Cherche(racine);
                pCherche = p;
                retireCherche = retire;
                cherchee = true;
            }
            // Most roots tried are no word: the rule's condition is read only for those that are.
            const auto [debut, fin] = trouvees;
            if (debut == fin || !regle.condition.VerifieFin(racine))
                continue;
            // Homographs are tried one by one: the same spelling can carry different flags, and
            // only those entries that hold the rule's flag and are not forbidden may take it.
            for (const Entree* e = debut; e != fin; ++e) {
                if (!PossedeDrapeau(*e, regle.drapeau) ||
                    PossedeDrapeau(*e, mesAffixes.DonneDrapeauInterdit()))
                    continue;
                // A crossed prefix must be allowed too, either by the entry's own flags or by the
                // suite of the suffix rule, which is searched by halves and so must be sorted.
                if (prefixe && !PossedeDrapeau(*e, prefixe->drapeau) &&
                    !std::binary_search(regle.suite.begin(), regle.suite.end(), prefixe->drapeau))
                    continue;
                Ajoute(sortie, *e, prefixe, &regle);
            }
        }
    }
}

// Collects the analyses in order: the word as it stands, with a suffix, then for each possible
// prefix alone and together with a suffix. Nothing found gives an empty list. The second part
// drops the redundant ones and keeps the order of the rest.
std::vector<IndexMorphologique::AnalyseRacine> IndexMorphologique::Analyse(std::string_view mot) const {
    std::vector<AnalyseRacine> trouvees;
    if (mot.empty())
        return trouvees;
    const auto [debut, fin] = Cherche(mot);
    for (const Entree* e = debut; e != fin; ++e)
        if (PeutEtreSeul(*e))
            Ajoute(trouvees, *e, nullptr, nullptr);
    AjouteAnalysesSuffixes(mot, nullptr, trouvees);

    const auto& prefixes = mesAffixes.DonnePrefixes();
    std::string reste;
    // Each cut leaves p bytes for the prefix. With a rule that adds "l'", "l'arbre" is cut at p =
    // 2 and "arbre" is looked up.
    for (std::size_t p = 1; p <= std::min(mot.size(), monAjoutPrefixeMax); ++p) {
        if (!EstDebutCaractere(mot, p))
            continue;
        const auto regles = mesPrefixesParAjout.find(mot.substr(0, p));
        if (regles == mesPrefixesParAjout.end())
            continue;
        for (std::uint32_t k : regles->second) {
            const RegleAffixe& regle = prefixes[k];
            reste = regle.retire;
            reste += mot.substr(p);
            // The condition applies to the word without its prefix, so it is read on `reste`, not
            // on `mot`.
            if (reste.empty() || !regle.condition.VerifieDebut(reste))
                continue;
            const auto [d, f] = Cherche(reste);
            for (const Entree* e = d; e != f; ++e)
                if (PossedeDrapeau(*e, regle.drapeau) &&
                    !PossedeDrapeau(*e, mesAffixes.DonneDrapeauInterdit()))
                    Ajoute(trouvees, *e, &regle, nullptr);
            // Tried even when `reste` is no entry itself, as it may be a suffixed form of one.
            if (regle.croise)
                AjouteAnalysesSuffixes(reste, &regle, trouvees);
        }
    }

    // A root found as written says less than the same root found through a rule: keep the latter.
    std::vector<AnalyseRacine> sortie;
    // The scan goes over elements that may already have been moved into `sortie`. It reads only
    // their number and their affix mark, which a move leaves unchanged; their strings must not be
    // compared here.
    for (auto& analyse : trouvees) {
        if (!analyse.parAffixe &&
            std::any_of(trouvees.begin(), trouvees.end(), [&](const AnalyseRacine& autre) {
                return autre.parAffixe && autre.numeroEntree == analyse.numeroEntree;
            }))
            continue;
        // Several rules may lead to the same entry with the same morphology: one is kept.
        // Homographs have different numbers and stay apart.
        const bool dejaVue = std::any_of(sortie.begin(), sortie.end(), [&](const AnalyseRacine& autre) {
            return autre.numeroEntree == analyse.numeroEntree && autre.morphologie == analyse.morphologie;
        });
        if (!dejaVue)
            sortie.push_back(std::move(analyse));
    }
    return sortie;
}

// The root of an entry by its number, empty for 0 or a number beyond the last. The view lies in
// the index's own bytes and lives no longer than they do.
std::string_view IndexMorphologique::DonneRacine(std::uint32_t numero) const {
    if (numero == 0 || numero > mesPositionsParNumero.size())
        return {};
    return MotDe(mesEntrees[mesPositionsParNumero[numero - 1]]);
}

// The other entries spelled `racine` that have the same flags and morphology as entry `numero`.
// Comparing the numbers of the sets is enough, because Ecris stores each text once. An unknown
// number gives an empty list.
std::vector<std::uint32_t> IndexMorphologique::DonneEntreesJumelles(std::uint32_t numero,
                                                                    std::string_view racine) const {
    std::vector<std::uint32_t> jumelles;
    if (numero == 0 || numero > mesPositionsParNumero.size())
        return jumelles;
    const Entree& modele = mesEntrees[mesPositionsParNumero[numero - 1]];
    const auto [debut, fin] = Cherche(racine);
    for (const Entree* e = debut; e != fin; ++e)
        if (e->numero != numero && e->jeuDrapeaux == modele.jeuDrapeaux && e->morphologie == modele.morphologie)
            jumelles.push_back(e->numero);
    return jumelles;
}

// Applies to the root of `e` the suffix rules of its flags and calls `f` with the rule and the
// form. This is the way back from AjouteAnalysesSuffixes: "parler" without "er" is cut to 6 - 2 =
// 4 bytes, then "ons" gives "parlons". `forme` is the caller's buffer, rewritten for each rule, so
// `f` must copy what it wants to keep.
template <class F> void IndexMorphologique::PourChaqueSuffixe(const Entree& e, std::string& forme, F&& f) const {
    const std::string_view racine = MotDe(e);
    const auto& suffixes = mesAffixes.DonneSuffixes();
    const Jeu& jeu = mesJeux[e.jeuDrapeaux];
    for (std::uint32_t k = 0; k < jeu.longueur; ++k) {
        const auto regles = mesSuffixesParDrapeau.find(mesDrapeaux[jeu.debut + k]);
        if (regles == mesSuffixesParDrapeau.end())
            continue;
        for (std::uint32_t r : regles->second) {
            const RegleAffixe& regle = suffixes[r];
            if (!racine.ends_with(regle.retire) || !regle.condition.VerifieFin(racine))
                continue;
            forme.assign(racine.substr(0, racine.size() - regle.retire.size()));
            forme += regle.ajoute;
            f(regle, std::as_const(forme));
        }
    }
}

// The bare root first, if it may stand alone, then one form per suffix rule that applies; prefixed
// forms are not listed. Each form carries the entry's morphology followed by the rule's. The same
// spelling can come back with another morphology.
std::vector<IndexMorphologique::FormeFlechie> IndexMorphologique::DonneFormes(std::uint32_t numero) const {
    std::vector<FormeFlechie> formes;
    if (numero == 0 || numero > mesPositionsParNumero.size())
        return formes;
    const Entree& e = mesEntrees[mesPositionsParNumero[numero - 1]];
    const std::string_view racine = MotDe(e);
    const std::string champs(Morphologie(e.morphologie));
    if (PeutEtreSeul(e))
        formes.push_back({std::string(racine), champs});
    std::string texte;
    PourChaqueSuffixe(e, texte, [&](const RegleAffixe& regle, const std::string& flechie) {
        FormeFlechie forme;
        forme.forme = flechie;
        forme.morphologie = champs;
        if (!regle.morphologie.empty()) {
            if (!forme.morphologie.empty())
                forme.morphologie += ' ';
            forme.morphologie += regle.morphologie;
        }
        formes.push_back(std::move(forme));
    });
    return formes;
}

// Hands over each entry's root, its suffixed forms, its prefixed forms and those with both. The
// same form may come several times, and the view passed to `rendre` is good only during the call,
// since the buffer behind it is used again.
void IndexMorphologique::EnumereFormes(const std::function<void(std::string_view)>& rendre) const {
    const auto& prefixes = mesAffixes.DonnePrefixes();
    std::unordered_map<Drapeau, std::vector<std::uint32_t>> prefixesParDrapeau;
    for (std::uint32_t r = 0; r < prefixes.size(); ++r) {
        const std::string& ajout = prefixes[r].ajoute;
        // Prefixes that end in an apostrophe, straight or curly, are left out, so elided forms
        // such as "l'arbre" are not listed.
        if (ajout.ends_with('\'') || ajout.ends_with("\u2019"))
            continue;
        prefixesParDrapeau[prefixes[r].drapeau].push_back(r);
    }
    std::string forme;
    std::vector<std::string> croisees; // suffixed forms that take a prefix too
    for (const Entree& e : mesEntrees) {
        if (PossedeDrapeau(e, mesAffixes.DonneDrapeauInterdit()) ||
            PossedeDrapeau(e, mesAffixes.DonneDrapeauSeulEnCompose()))
            continue;
        const std::string_view racine = MotDe(e);
        if (PeutEtreSeul(e))
            rendre(racine);
        const Jeu& jeu = mesJeux[e.jeuDrapeaux];
        croisees.clear();
        PourChaqueSuffixe(e, forme, [&](const RegleAffixe& regle, const std::string& suffixee) {
            rendre(suffixee);
            // Copied, because the prefix loop below writes into the same buffer `forme`.
            if (regle.croise)
                croisees.push_back(suffixee);
        });
        for (std::uint32_t k = 0; k < jeu.longueur; ++k) {
            const auto regles = prefixesParDrapeau.find(mesDrapeaux[jeu.debut + k]);
            if (regles == prefixesParDrapeau.end())
                continue;
            for (std::uint32_t r : regles->second) {
                const RegleAffixe& regle = prefixes[r];
                if (!racine.starts_with(regle.retire) || !regle.condition.VerifieDebut(racine))
                    continue;
                // The rule's `retire` is taken off the start before `ajoute` is put there; the
                // test above made sure that the root begins with it.
                forme.assign(regle.ajoute);
                forme += racine.substr(regle.retire.size());
                rendre(forme);
                if (!regle.croise)
                    continue;
                // The suffixed form may no longer begin like the root, for instance when the
                // suffix rule replaced the whole of it, so the start is tested again.
                for (const std::string& s : croisees)
                    if (s.starts_with(regle.retire)) {
                        forme.assign(regle.ajoute);
                        forme += std::string_view(s).substr(regle.retire.size());
                        rendre(forme);
                    }
            }
        }
    }
}

// Counts the tables and the affix rules with their strings. The padding between sections and the
// maps made by PrepareRegles are not included, so the result is an estimate.
std::size_t IndexMorphologique::DonneMemoire() const {
    // The tables, mapped or not, are one block of bytes.
    std::size_t total = sizeof(EnteteMorpho) + mesEntrees.size_bytes() + mesPositionsParNumero.size_bytes() +
                        mesJeux.size_bytes() + mesDebutsMorphologies.size_bytes() + mesDrapeaux.size_bytes() +
                        monPoolMots.size() + monTexteMorphologies.size() + monIndexMots.DonnePlaces().size_bytes();
    for (const auto* regles : {&mesAffixes.DonneSuffixes(), &mesAffixes.DonnePrefixes()})
        for (const auto& r : *regles)
            total +=
                sizeof(RegleAffixe) + r.retire.capacity() + r.ajoute.capacity() + r.morphologie.capacity();
    return total;
}

} // namespace lexivor
