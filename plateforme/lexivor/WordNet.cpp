/*
 * Maps WordNet's index and exception files and finds the lemmas an English word may come from.
 * Opening records where each line starts and checks fields and order; the lookups rely on those
 * checks without repeating them. A word is normalised, then tried as it stands, through the
 * exception bases and through the suffix rules, and a candidate is kept only when a binary search
 * of the index finds it. The shared instance is opened under a mutex for each version of the data
 * folders, and a per-thread memo is asked before that lock is taken.
 */
#include "lexivor/WordNet.h"

#include "fondrel/EmpreinteFichier.h"

#include "fondrel/Exceptions.h"
#include "fondrel/Fichier.h"
#include "lexivor/Lexivor.h"
#include "lexivor/MemoCommunFil.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <mutex>

namespace lexivor {

namespace {

// The low 28 bits of an entry hold the byte place of a line, the high 4 the part of speech plus
// one. A verb whose line starts at byte 1000 gets 2 × 268435456 + 1000 = 536871912. The plus one
// keeps a noun at place 0 from giving entry 0, which means "none".
constexpr std::uint32_t kBitsPlaceWN = 28;
constexpr std::uint32_t kMasquePlaceWN = (1u << kBitsPlaceWN) - 1;
// A count beyond this in an index line is damage, not data (WordNet's largest are in the tens).
constexpr std::uint32_t kCompteMaxWN = 10000;

// A rule takes `suffixe` off the end of the word and puts `fin` in its place; an empty `fin` only
// strips.
struct RegleWN {
    std::string_view suffixe, fin;
};
// WordNet's detachment rules, per part of speech, in its order.
constexpr RegleWN kReglesNom[] = {{"s", ""},     {"ses", "s"},   {"xes", "x"},    {"zes", "z"},
                                {"ches", "ch"}, {"shes", "sh"}, {"men", "man"}, {"ies", "y"}};
constexpr RegleWN kReglesVerbe[] = {{"s", ""},  {"ies", "y"}, {"es", "e"},  {"es", ""},
                                  {"ed", "e"}, {"ed", ""},  {"ing", "e"}, {"ing", ""}};
constexpr RegleWN kReglesAdjectif[] = {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}};

// Gives the rules as a begin and end pair. Adverbs have none: the two null pointers are equal, so
// the caller's loop simply does not run.
std::pair<const RegleWN*, const RegleWN*> ReglesWN(eNatureWordNet nature) {
    switch (nature) {
    case eNatureWordNet::kNom:
        return {std::begin(kReglesNom), std::end(kReglesNom)};
    case eNatureWordNet::kVerbe:
        return {std::begin(kReglesVerbe), std::end(kReglesVerbe)};
    case eNatureWordNet::kAdjectif:
        return {std::begin(kReglesAdjectif), std::end(kReglesAdjectif)};
    default:
        return {nullptr, nullptr};
    }
}

// This order sets the order of the lemmas in DonneLemmes and that of the files in DonneFichiers,
// hence also the stamp computed from them.
constexpr eNatureWordNet kNaturesWN[] = {eNatureWordNet::kNom, eNatureWordNet::kVerbe, eNatureWordNet::kAdjectif,
                                       eNatureWordNet::kAdverbe};

std::string_view PremierChampWN(std::string_view ligne) {
    const std::size_t blanc = ligne.find(' ');
    return blanc == std::string_view::npos ? ligne : ligne.substr(0, blanc);
}

// The fields of a line, split at blanks.
void DecoupeWN(std::string_view ligne, std::vector<std::string_view>& champs) {
    // Emptied rather than rebuilt, so that one vector serves a whole file. The fields are views
    // into the line: they live as long as the mapping does, not as long as the vector.
    champs.clear();
    std::size_t i = 0;
    while (i < ligne.size()) {
        while (i < ligne.size() && ligne[i] == ' ')
            ++i;
        const std::size_t debut = i;
        while (i < ligne.size() && ligne[i] != ' ')
            ++i;
        if (i > debut)
            champs.push_back(ligne.substr(debut, i - debut));
    }
}

// Nine digits at most, so the largest value, 999999999, fits 32 bits without an overflow test.
// Signs and blanks are refused; after a false return `n` must not be used, as it may hold the
// digits read so far.
bool LisNombreWN(std::string_view s, std::uint32_t& n) {
    if (s.empty() || s.size() > 9)
        return false;
    n = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return true;
}

UniChemin DansWN(const UniChemin& dossier, const std::string& nom) {
    UniChemin chemin = dossier;
    chemin.AjouteComposantChemin(UniChaine::DepuisUTF8(nom));
    return chemin;
}

[[noreturn]] void EndommageWN(const UniChemin& chemin, std::size_t ligne, const std::string& raison) {
    const std::string nom = chemin.DonneDernierComposantChemin().EnUTF8();
    throw sdd::exceptions::ErreurFichier(
        UniChaine::DepuisUTF8("Fichier WordNet endommagé : " + nom +
                              (ligne ? ", ligne " + std::to_string(ligne) : std::string()) + " : " + raison),
        UniChaine::DepuisUTF8(chemin.Natif()));
}

// Maps a file and finds its lines (those of the licence, which start with a blank, left out). A
// last line without its end is a file cut short.
void ProjetteWN(const UniChemin& chemin, sdd::FichierProjete& projection, std::vector<std::uint32_t>& lignes) {
    projection = sdd::FichierProjete(chemin, sdd::FichierProjete::eAcces::kSequentiel);
    const std::string_view texte = projection.Vue();
    // A place has to fit the 28 bits an entry gives it, so a file above 268435455 bytes cannot be
    // numbered.
    if (texte.size() > kMasquePlaceWN)
        EndommageWN(chemin, 0, "fichier trop grand");
    // This test is also what lets the loop below, and Ligne later, search for a line end without
    // handling "not found". The number reported is the count of complete lines plus one, that of
    // the cut line.
    if (!texte.empty() && texte.back() != '\n')
        EndommageWN(chemin, static_cast<std::size_t>(std::count(texte.begin(), texte.end(), '\n')) + 1,
                  "ligne tronquée");
    lignes.clear();
    std::size_t numero = 0;
    for (std::size_t i = 0; i < texte.size();) {
        const std::size_t fin = texte.find('\n', i);
        ++numero;
        // Lines led by a blank are skipped only ahead of the first entry; after it they are
        // damage. The entries therefore follow one another without a gap, and the line number of
        // an entry is its rank plus the number of licence lines.
        if (texte[i] == ' ') {
            if (!lignes.empty())
                EndommageWN(chemin, numero, "ligne commençant par un blanc");
        } else if (fin == i) {
            EndommageWN(chemin, numero, "ligne vide");
        } else {
            // Places are added in file order, so the vector is strictly ascending; DonneLemme and
            // DonneSynsets search it by halves on that ground.
            lignes.push_back(static_cast<std::uint32_t>(i));
        }
        i = fin + 1;
    }
}

} // namespace

// The mask keeps the subscript within the four letters whatever the enum holds; the letters must
// stay in the order of eNatureWordNet.
char DonneLettreNature(eNatureWordNet nature) {
    static constexpr char kLettres[] = {'n', 'v', 'a', 'r'};
    return kLettres[static_cast<int>(nature) & 3];
}

const char* DonneNomFichierNature(eNatureWordNet nature) {
    static constexpr const char* kNoms[] = {"noun", "verb", "adj", "adv"};
    return kNoms[static_cast<int>(nature) & 3];
}

WordNet::~WordNet() = default;

// The eight files Ouvre requires: the four indexes, then the four exception lists. The data files
// are left out, so a change in them alone does not alter the stamp.
std::vector<UniChemin> WordNet::DonneFichiers(const UniChemin& dossier) {
    std::vector<UniChemin> fichiers;
    for (eNatureWordNet nature : kNaturesWN)
        fichiers.push_back(DansWN(dossier, std::string("index.") + DonneNomFichierNature(nature)));
    for (eNatureWordNet nature : kNaturesWN)
        fichiers.push_back(DansWN(dossier, std::string(DonneNomFichierNature(nature)) + ".exc"));
    return fichiers;
}

// Chains the files' stamps, each mixed into the result of the one before, so the order of
// DonneFichiers matters. The result is never 0: a hash that falls on 0 is returned as 1.
std::uint64_t WordNet::DonneSource(const UniChemin& dossier) {
    std::uint64_t h = sdd::kFnv64Depart;
    for (const UniChemin& fichier : DonneFichiers(dossier))
        h = sdd::MeleEmpreinteFichier(h, fichier.Natif());
    return h == 0 ? 1 : h;
}

// Either gives a WordNet with its eight files checked or throws; the unique_ptr frees the
// half-filled object when a check fails midway.
std::unique_ptr<WordNet> WordNet::Ouvre(const UniChemin& dossier) {
    std::unique_ptr<WordNet> wordnet(new WordNet());
    wordnet->monDossier = dossier;
    std::vector<std::string_view> champs;
    for (eNatureWordNet nature : kNaturesWN) {
        const int n = static_cast<int>(nature);
        const std::string nom = DonneNomFichierNature(nature);

        // The index: "lemme nature synsets pointeurs [symbole…] sens sens-étiquetés [offset…]".
        Fichier& index = wordnet->mesIndex[n];
        index.chemin = DansWN(dossier, "index." + nom);
        ProjetteWN(index.chemin, index.projection, index.lignes);
        if (index.lignes.empty())
            EndommageWN(index.chemin, 0, "aucun lemme");
        // An offset points into data.<nature>: past its end is damage.
        std::uint64_t tailleDonnees = UINT64_MAX;
        struct stat etat {};
        // Without a data file the bound stays at the largest 64-bit value, so an offset is then
        // checked for its form only.
        if (::stat(DansWN(dossier, "data." + nom).Natif().c_str(), &etat) == 0)
            tailleDonnees = static_cast<std::uint64_t>(etat.st_size);
        const char lettre = DonneLettreNature(nature);
        const std::string_view texte = index.projection.Vue();
        const std::size_t licence = static_cast<std::size_t>(std::count(texte.begin(), texte.begin() + index.lignes[0], '\n'));
        std::string_view precedent;
        for (std::size_t i = 0; i < index.lignes.size(); ++i) {
            const std::string_view ligne = wordnet->Ligne(index, i);
            const std::size_t numero = licence + i + 1;
            DecoupeWN(ligne, champs);
            std::uint32_t synsets = 0, pointeurs = 0, sens = 0, etiquetes = 0;
            // The size test comes first because the two counts are read from fields 2 and 3. Six
            // fields are fixed and the counts announce the rest: 2 pointers and 3 synsets need 11
            // fields, with the offsets at subscripts 8 to 10. Once this holds, the subscripts
            // computed from `pointeurs` below are all within the line.
            if (champs.size() < 6 || !LisNombreWN(champs[2], synsets) || !LisNombreWN(champs[3], pointeurs) ||
                synsets == 0 || synsets > kCompteMaxWN || pointeurs > kCompteMaxWN ||
                champs.size() != 6 + std::size_t{pointeurs} + synsets)
                EndommageWN(index.chemin, numero, "champs manquants ou en trop");
            if (champs[1].size() != 1 || champs[1][0] != lettre)
                EndommageWN(index.chemin, numero, "nature « " + std::string(champs[1]) + " » inattendue");
            if (!LisNombreWN(champs[4 + pointeurs], sens) || !LisNombreWN(champs[5 + pointeurs], etiquetes))
                EndommageWN(index.chemin, numero, "nombre de sens illisible");
            for (std::size_t k = 6 + pointeurs; k < champs.size(); ++k) {
                std::uint32_t offset = 0;
                // Offsets are written with exactly eight digits, leading zeros included.
                if (champs[k].size() != 8 || !LisNombreWN(champs[k], offset) || offset >= tailleDonnees)
                    EndommageWN(index.chemin, numero, "décalage « " + std::string(champs[k]) + " » invalide");
            }
            // Strict order, so a repeated lemma is refused too: Cherche needs sorted lines, and a
            // lemma must have a single entry for each part of speech.
            if (i > 0 && !(precedent < champs[0]))
                EndommageWN(index.chemin, numero, "lignes hors de l'ordre alphabétique");
            // A view into the mapped file, so it stays valid when `champs` is refilled for the
            // next line.
            precedent = champs[0];
        }

        // The exceptions: "forme base [base…]", sorted by form.
        Fichier& exceptions = wordnet->mesExceptions[n];
        exceptions.chemin = DansWN(dossier, nom + ".exc");
        // Unlike an index, an exception list may be empty.
        ProjetteWN(exceptions.chemin, exceptions.projection, exceptions.lignes);
        precedent = {};
        for (std::size_t i = 0; i < exceptions.lignes.size(); ++i) {
            DecoupeWN(wordnet->Ligne(exceptions, i), champs);
            if (champs.size() < 2)
                EndommageWN(exceptions.chemin, i + 1, "forme sans base");
            // Equal neighbours are accepted here, since a form may take several lines;
            // DonneBasesIrregulieres gathers them.
            if (i > 0 && champs[0] < precedent)
                EndommageWN(exceptions.chemin, i + 1, "lignes hors de l'ordre alphabétique");
            precedent = champs[0];
        }
    }
    return wordnet;
}

// Gives the line without its end, nor the blanks or carriage return before it. `i` must be below
// the number of lines: nothing checks it here.
std::string_view WordNet::Ligne(const Fichier& f, std::size_t i) const {
    const std::string_view texte = f.projection.Vue();
    const std::size_t debut = f.lignes[i];
    const std::size_t fin = texte.find('\n', debut); // every line ends (checked when opened)
    std::string_view ligne = texte.substr(debut, fin - debut);
    while (!ligne.empty() && (ligne.back() == ' ' || ligne.back() == '\r'))
        ligne.remove_suffix(1);
    return ligne;
}

// Lower bound on the first field, compared byte by byte as when the order was checked. Among equal
// keys it stops at the first line, which DonneBasesIrregulieres needs to walk on from there.
std::size_t WordNet::Cherche(const Fichier& f, std::string_view cle) const {
    std::size_t bas = 0, haut = f.lignes.size();
    while (bas < haut) {
        const std::size_t milieu = bas + (haut - bas) / 2;
        if (PremierChampWN(Ligne(f, milieu)) < cle)
            bas = milieu + 1;
        else
            haut = milieu;
    }
    return bas < f.lignes.size() && PremierChampWN(Ligne(f, bas)) == cle ? bas : std::string_view::npos;
}

std::uint32_t WordNet::DonneEntree(std::string_view lemme, eNatureWordNet nature) const {
    const Fichier& index = mesIndex[static_cast<int>(nature) & 3];
    // A first field ends at a blank, so a key holding one could never match; compound words have
    // to come with "_".
    if (lemme.empty() || lemme.find(' ') != std::string_view::npos)
        return 0;
    const std::size_t i = Cherche(index, lemme);
    if (i == std::string_view::npos)
        return 0;
    return (static_cast<std::uint32_t>(nature) + 1) << kBitsPlaceWN | index.lignes[i];
}

std::optional<LemmeWordNet> WordNet::DonneLemme(std::uint32_t entree) const {
    // Four bits give 0 to 15, of which only 1 to 4 are parts of speech; this also turns away entry
    // 0.
    const std::uint32_t n = (entree >> kBitsPlaceWN);
    if (n < 1 || n > kNombreNaturesWordNet)
        return std::nullopt;
    const Fichier& index = mesIndex[n - 1];
    // The place must be exactly the start of a recorded line. A number pointing into the middle of
    // a line, or into the licence, gives nothing.
    const auto it = std::lower_bound(index.lignes.begin(), index.lignes.end(), entree & kMasquePlaceWN);
    if (it == index.lignes.end() || *it != (entree & kMasquePlaceWN))
        return std::nullopt;
    const std::string_view ligne = Ligne(index, static_cast<std::size_t>(it - index.lignes.begin()));
    return LemmeWordNet{std::string(PremierChampWN(ligne)), static_cast<eNatureWordNet>(n - 1), entree};
}

std::vector<std::uint32_t> WordNet::DonneSynsets(std::uint32_t entree) const {
    std::vector<std::uint32_t> offsets;
    const std::uint32_t n = (entree >> kBitsPlaceWN);
    if (n < 1 || n > kNombreNaturesWordNet)
        return offsets;
    const Fichier& index = mesIndex[n - 1];
    const auto it = std::lower_bound(index.lignes.begin(), index.lignes.end(), entree & kMasquePlaceWN);
    if (it == index.lignes.end() || *it != (entree & kMasquePlaceWN))
        return offsets;
    std::vector<std::string_view> champs;
    DecoupeWN(Ligne(index, static_cast<std::size_t>(it - index.lignes.begin())), champs);
    std::uint32_t pointeurs = 0;
    LisNombreWN(champs[3], pointeurs); // the line was checked when opened
    // The offsets come after the lemma, its letter, the four counts and the pointer symbols, hence
    // 6 + `pointeurs`.
    for (std::size_t k = 6 + pointeurs; k < champs.size(); ++k) {
        std::uint32_t offset = 0;
        LisNombreWN(champs[k], offset);
        offsets.push_back(offset);
    }
    return offsets;
}

// The views returned point into the mapped list, so they must not outlive this WordNet.
std::vector<std::string_view> WordNet::DonneBasesIrregulieres(std::string_view forme, eNatureWordNet nature) const {
    std::vector<std::string_view> bases;
    const Fichier& f = mesExceptions[static_cast<int>(nature) & 3];
    if (forme.empty() || forme.find(' ') != std::string_view::npos)
        return bases;
    std::vector<std::string_view> champs;
    // When Cherche finds nothing it returns npos, which is above any line count: the loop does not
    // start and the result is empty.
    for (std::size_t i = Cherche(f, forme); i < f.lignes.size(); ++i) {
        DecoupeWN(Ligne(f, i), champs);
        if (champs[0] != forme)
            break;
        for (std::size_t k = 1; k < champs.size(); ++k)
            if (std::find(bases.begin(), bases.end(), champs[k]) == bases.end())
                bases.push_back(champs[k]);
    }
    return bases;
}

// Calls `f` once for each base, so a line with two bases gives two calls with the same form. The
// views passed come from the mapping.
void WordNet::ParcoursExceptions(eNatureWordNet nature,
                                 const std::function<bool(std::string_view, std::string_view)>& f) const {
    const Fichier& exceptions = mesExceptions[static_cast<int>(nature) & 3];
    std::vector<std::string_view> champs;
    for (std::size_t i = 0; i < exceptions.lignes.size(); ++i) {
        DecoupeWN(Ligne(exceptions, i), champs);
        for (std::size_t k = 1; k < champs.size(); ++k)
            if (!f(champs[0], champs[k]))
                return;
    }
}

void WordNet::ParcoursLemmes(eNatureWordNet nature,
                             const std::function<bool(std::string_view, std::uint32_t)>& f) const {
    const Fichier& index = mesIndex[static_cast<int>(nature) & 3];
    // The same packing as in DonneEntree, done without a search because the place is already
    // known.
    const std::uint32_t haut = (static_cast<std::uint32_t>(nature) + 1) << kBitsPlaceWN;
    for (std::size_t i = 0; i < index.lignes.size(); ++i)
        if (!f(PremierChampWN(Ligne(index, i)), haut | index.lignes[i]))
            return;
}

std::size_t WordNet::DonneNombreLemmes(eNatureWordNet nature) const {
    return mesIndex[static_cast<int>(nature) & 3].lignes.size();
}

// The duplicate test comes before the index search and spares it. The string is moved only after
// DonneEntree has read it; on a duplicate or an unknown lemma `sortie` is left as it was.
void WordNet::AjouteSiPresent(std::string&& lemme, eNatureWordNet nature, std::vector<LemmeWordNet>& sortie) const {
    for (const LemmeWordNet& l : sortie)
        if (l.nature == nature && l.lemme == lemme)
            return;
    if (const std::uint32_t entree = DonneEntree(lemme, nature))
        sortie.push_back({std::move(lemme), nature, entree});
}

// For example " Running  Shoes " becomes "running_shoes": separators at the start are dropped, a
// run of them gives one "_", and those left at the end are popped after the loop.
std::vector<LemmeWordNet> WordNet::DonneLemmes(std::string_view mot) const {
    std::vector<LemmeWordNet> sortie;
    // WordNet's spelling: lower case, one "_" for each run of blanks.
    std::string forme;
    for (char c : mot) {
        if (c == ' ' || c == '_' || c == '\t') {
            if (!forme.empty() && forme.back() != '_')
                forme += '_';
        } else {
            // Only ASCII capitals are lowered; the bytes of accented letters pass unchanged.
            forme += c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
        }
    }
    while (!forme.empty() && forme.back() == '_')
        forme.pop_back();
    if (forme.empty() || forme.size() > 256)
        return sortie;
    for (eNatureWordNet nature : kNaturesWN) {
        // The word itself, then the irregular bases, then the rules: as AjouteSiPresent keeps the
        // first of two equal lemmas, this sequence fixes their order in the result.
        AjouteSiPresent(std::string(forme), nature, sortie);
        for (std::string_view base : DonneBasesIrregulieres(forme, nature))
            AjouteSiPresent(std::string(base), nature, sortie);
        // A noun in "-ss" (glass, boss) or of two letters is no plural.
        if (nature == eNatureWordNet::kNom && (forme.ends_with("ss") || forme.size() <= 2))
            continue;
        const auto [debut, fin] = ReglesWN(nature);
        // Every rule is tried, without stopping at the first success. For the noun "churches", "s"
        // proposes "churche" and "ches" proposes "church"; the index decides which are kept. The
        // word must be longer than the suffix, so that something is left before it.
        for (const RegleWN* r = debut; r != fin; ++r)
            if (forme.size() > r->suffixe.size() && forme.ends_with(r->suffixe))
                AjouteSiPresent(forme.substr(0, forme.size() - r->suffixe.size()) + std::string(r->fin), nature,
                                sortie);
    }
    return sortie;
}

// ---- The data folders' WordNet.

UniChemin WordNet::TrouveDossier() {
    for (const UniChemin& dossier : DonneDossiersDonnees()) {
        UniChemin sous = dossier;
        sous.AjouteComposantChemin(UniChaine("wordnet"));
        // Within one data folder the "wordnet" subfolder is tried first. The cast gives both
        // pointers the same type, which the braced list needs.
        for (const UniChemin* candidat : {static_cast<const UniChemin*>(&sous), &dossier})
            if (RoutinesFichier::FichierExiste(DansWN(*candidat, "index.noun")))
                return *candidat;
    }
    return {};
}

namespace {

// State shared by all threads, read and written under `mutex`. `lu` tells "not read yet" from a
// first reading made at version 0.
struct EtatCommunWN {
    std::mutex mutex;
    bool lu = false;
    std::uint64_t version = 0;
    std::shared_ptr<const WordNet> wordnet;
    UniChaine erreur;
    std::string dernierMessage; // told once, not at each reading of the folders
};

EtatCommunWN& EtatWordNet() {
    static EtatCommunWN etat;
    return etat;
}

// Under the lock: the reading of the folders' WordNet, once for each version of the folders.
std::shared_ptr<const WordNet> WordNetCommunSousVerrou() {
    EtatCommunWN& etat = EtatWordNet();
    std::lock_guard verrou(etat.mutex);
    // Taken before the folders are read: should it change during the reading, the next call sees
    // another number and reads again.
    const std::uint64_t version = DonneVersionDossiersDonnees();
    // A null result is kept as well, so an absent package is not searched for again until the
    // version changes.
    if (etat.lu && etat.version == version)
        return etat.wordnet;
    etat.lu = true;
    etat.version = version;
    // Drops only this reference; callers still holding the former WordNet keep it alive through
    // their own shared_ptr.
    etat.wordnet.reset();
    etat.erreur = UniChaine();
    const UniChemin dossier = WordNet::TrouveDossier();
    if (dossier.EstVide()) {
        etat.erreur = UniChaine::DepuisUTF8(
            "WordNet absent (paquet wordnet-base, /usr/share/wordnet) : l'anglais n'a pas de lemmes WordNet");
    } else {
        try {
            etat.wordnet = WordNet::Ouvre(dossier);
        } catch (const sdd::exceptions::Exception& e) {
            etat.erreur = e.DonneMessage();
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& e) {
            etat.erreur = UniChaine::DepuisUTF8(std::string("WordNet illisible : ") + e.what());
        }
    }
    // The same text is not printed again when the folders change, but a different one is.
    if (!etat.erreur.EstVide() && etat.erreur.EnUTF8() != etat.dernierMessage) {
        etat.dernierMessage = etat.erreur.EnUTF8();
        std::cerr << "Lexivor : " << etat.dernierMessage << '\n';
    }
    return etat.wordnet;
}

} // namespace

std::shared_ptr<const WordNet> WordNet::Commun() {
    thread_local MemoCommunFil<WordNet> tMemo;
    const std::uint64_t version = DonneVersionDossiersDonnees();
    std::shared_ptr<const WordNet> wordnet;
    // The shared state and its mutex are reached only when this thread has nothing kept for the
    // current version.
    if (tMemo.Donne(version, wordnet))
        return wordnet;
    wordnet = WordNetCommunSousVerrou();
    tMemo.Retiens(version, wordnet);
    return wordnet;
}

UniChaine WordNet::DonneErreurCommun() {
    // Called first so that the reading has taken place and the error is set. It must stay ahead of
    // the lock below: it may take the same mutex, which is not recursive.
    Commun();
    EtatCommunWN& etat = EtatWordNet();
    std::lock_guard verrou(etat.mutex);
    return etat.erreur;
}

} // namespace lexivor
