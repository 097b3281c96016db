/*
 * Opens two kinds of installed dictionaries, StarDict and dictd, and serves their articles by
 * headword. Both constructors follow the same path: map the index file, try a derived index kept
 * from an earlier run, and otherwise parse the entries, check them and write the derived index for
 * next time. The headwords stay in the mapped index, entries holding offsets into it, while the
 * articles are read from the compressed body by position and size. The body must be open before
 * positions are checked, and that check ends both paths before a dictionary can be used.
 */
#include "lexivor/DicoStarDict.h"

#include "fondrel/EmpreinteFichier.h"
#include "fondrel/UniChaine.h"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

namespace lexivor {

// The stream is opened at its end, so tellg gives the size at once; the content is then read in
// one go after seeking back to the start.
std::string LisFichierOuvrage(const std::string& chemin) {
    std::ifstream flux(chemin, std::ios::binary | std::ios::ate);
    if (!flux)
        throw ErreurFichierOuvrage(chemin, std::strerror(errno));
    const std::streamoff taille = flux.tellg();
    if (taille < 0)
        throw ErreurFichierOuvrage(chemin, "lecture impossible");
    std::string octets(static_cast<std::size_t>(taille), '\0');
    flux.seekg(0);
    // A file that became shorter in the meantime makes read fail, so a partial content is not
    // returned.
    if (!flux.read(octets.data(), taille))
        throw ErreurFichierOuvrage(chemin, "lecture impossible");
    return octets;
}

sdd::FichierProjete DicoTextes::ProjetteIndex(const std::string& fichier) {
    try {
        return sdd::FichierProjete(UniChemin::DepuisNatif(fichier), sdd::FichierProjete::eAcces::kAleatoire);
    } catch (const std::bad_alloc&) {
        // Lack of memory passes through unchanged rather than being reported as an unreadable
        // file.
        throw;
    } catch (const std::exception&) {
        throw ErreurFichierOuvrage(fichier, "illisible");
    }
}

// An empty folder gives an empty name, which the constructors take as working without a derived
// file.
std::string DicoTextes::FichierDerive(const std::string& dossier, const std::string& fichierIndex) {
    if (dossier.empty())
        return {};
    // One file per index path: a new version of the package replaces the old one.
    char nom[32];
    // The text takes 24 characters (a dash, 16 hexadecimal digits, ".derive") and its final NUL,
    // within the 32 of nom. Hashing the whole path keeps apart indexes of the same name in
    // different folders.
    std::snprintf(nom, sizeof nom, "-%016llx.derive",
                  static_cast<unsigned long long>(sdd::Fnv64(sdd::kFnv64Depart, fichierIndex.data(), fichierIndex.size())));
    const std::size_t barre = fichierIndex.find_last_of('/');
    return dossier + "/" + fichierIndex.substr(barre == std::string::npos ? 0 : barre + 1) + nom;
}

// Chains the stamps of the files into one value, given to OuvreDerive and EcrisDerive to tie a
// derived index to its sources. The body is among them, as the positions refer to it.
std::uint64_t DicoTextes::SourceDerive(std::initializer_list<const std::string*> fichiers) {
    std::uint64_t h = sdd::kFnv64Depart;
    for (const std::string* f : fichiers)
        h = sdd::MeleEmpreinteFichier(h, *f);
    return h;
}

// Gives one article per matching entry, in the order of the index search, and an empty list when
// nothing matches.
std::vector<ArticleBrut> DicoTextes::Cherche(std::string_view mot) const {
    std::vector<ArticleBrut> articles;
    for (const IndexOuvrage::Entree& e : monIndex.Cherche(mot))
        articles.push_back({std::string(monIndex.Cle(e)), monCorps->Lis(e.position, e.taille)});
    return articles;
}

// Needs monCorps to be open and monIndex filled, so it comes last in both ways of opening.
void DicoTextes::VerifiePositions(const std::string& fichierIndex) const {
    const std::uint64_t taille = monCorps->Taille();
    std::size_t rang = 0;
    for (const IndexOuvrage::Entree& e : monIndex.Entrees()) {
        ++rang;
        // Written as a subtraction because position + size could overflow; the first test keeps
        // the subtraction from going below zero. With a body of 100 bytes, position 90 and size 20
        // are refused, since 20 > 10.
        if (e.position > taille || e.taille > taille - e.position)
            throw ErreurFichierOuvrage(fichierIndex, "l'entrée " + std::to_string(rang) + " (« " +
                                                         std::string(monIndex.Cle(e)) + " ») pointe après la fin de " +
                                                         monCorps->Chemin());
    }
}

namespace {

// The whole value must be digits: "1200" passes, while "1200 " or "-5" is refused, as is a number
// too large for 64 bits.
std::uint64_t NombreIfo(const std::string& fichier, const std::map<std::string, std::string>& champs, const char* nom) {
    const auto it = champs.find(nom);
    if (it == champs.end())
        throw ErreurFichierOuvrage(fichier, std::string("champ « ") + nom + " » absent");
    std::uint64_t valeur = 0;
    const char* fin = it->second.data() + it->second.size();
    const auto [p, ec] = std::from_chars(it->second.data(), fin, valeur);
    if (ec != std::errc() || p != fin)
        throw ErreurFichierOuvrage(fichier, std::string("champ « ") + nom + " » invalide : " + it->second);
    return valeur;
}

// Most significant byte first: 00 01 02 03 gives 66051. The first byte is widened to unsigned
// before its shift, which could otherwise reach the sign bit of an int.
std::uint32_t GrandBoutisteIdx(const unsigned char* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

} // namespace

DicoStarDict::DicoStarDict(const std::string& base, const std::string& dossierDerive) {
    const std::string ifo = base + ".ifo", idx = base + ".idx", dz = base + ".dict.dz";
    std::istringstream lignes(LisFichierOuvrage(ifo));
    std::string ligne;
    if (!std::getline(lignes, ligne) || ligne != "StarDict's dict ifo file")
        throw ErreurFichierOuvrage(ifo, "ce n'est pas la description d'un dictionnaire StarDict");
    std::map<std::string, std::string> champs;
    while (std::getline(lignes, ligne)) {
        // Cuts at the first '=', so a title may contain others; lines without one are skipped.
        const auto egal = ligne.find('=');
        if (egal != std::string::npos)
            champs[ligne.substr(0, egal)] = ligne.substr(egal + 1);
    }
    // A missing field reads as an empty string here: that refuses the version, but leaves the
    // types and the title simply empty.
    maVersion = champs["version"];
    if (maVersion != "2.4.2" && maVersion != "3.0.0")
        throw ErreurFichierOuvrage(ifo, "version « " + maVersion + " » inconnue");
    mesTypes = champs["sametypesequence"];
    monTitre = champs["bookname"];
    const std::uint64_t nombreMots = NombreIfo(ifo, champs, "wordcount");
    const std::uint64_t tailleIdx = NombreIfo(ifo, champs, "idxfilesize");
    // The field is optional, hence the count before NombreIfo, which throws on absence; without it
    // positions take 32 bits.
    const bool positions64 = champs.count("idxoffsetbits") && NombreIfo(ifo, champs, "idxoffsetbits") == 64;

    sdd::FichierProjete projection = ProjetteIndex(idx);
    const std::string_view octets = projection.Vue();
    if (octets.size() != tailleIdx)
        throw ErreurFichierOuvrage(idx, std::to_string(octets.size()) + " octets, " + ifo + " en annonce " +
                                            std::to_string(tailleIdx));
    const std::string derive = FichierDerive(dossierDerive, idx);
    const std::uint64_t source = SourceDerive({&ifo, &idx, &dz});
    // octets views this mapping and is parsed below if the attempt fails, so the mapping has to
    // remain usable in that case.
    if (!derive.empty() && monIndex.OuvreDerive(derive, source, nombreMots, projection)) {
        monCorps = std::make_unique<CorpsDictzip>(dz);
        VerifiePositions(idx);
        return;
    }
    // The position takes 8 or 4 bytes, and the size 4 in both cases.
    const std::size_t largeur = positions64 ? 12 : 8;
    // Each entry takes at least a NUL and its numbers: a wrong count cannot reserve past the file.
    monIndex.Reserve(std::min<std::uint64_t>(nombreMots, octets.size() / (largeur + 1)));
    const auto* p = reinterpret_cast<const unsigned char*>(octets.data());
    // An entry is a key, a NUL, then the numbers. With 32-bit positions, "abc" at 0 has its NUL at
    // 3 and its numbers at 4 to 11, so the next entry starts at 12.
    for (std::size_t i = 0; i < octets.size();) {
        const void* nul = std::memchr(p + i, 0, octets.size() - i);
        if (!nul)
            throw ErreurFichierOuvrage(idx, "tronqué (clé sans fin à l'octet " + std::to_string(i) + ")");
        const std::size_t finCle = static_cast<const unsigned char*>(nul) - p;
        // Checked before the numbers are read; an entry ending exactly at the end of the file is
        // accepted.
        if (finCle + 1 + largeur > octets.size())
            throw ErreurFichierOuvrage(idx, "tronqué (entrée incomplète à l'octet " + std::to_string(i) + ")");
        IndexOuvrage::Entree e;
        e.cleDebut = static_cast<std::uint32_t>(i);
        e.cleTaille = static_cast<std::uint32_t>(finCle - i);
        const unsigned char* nombres = p + finCle + 1;
        if (positions64) {
            // The high half comes first in the file, then the low half.
            e.position = (static_cast<std::uint64_t>(GrandBoutisteIdx(nombres)) << 32) | GrandBoutisteIdx(nombres + 4);
            e.taille = GrandBoutisteIdx(nombres + 8);
        } else {
            e.position = GrandBoutisteIdx(nombres);
            e.taille = GrandBoutisteIdx(nombres + 4);
        }
        monIndex.Ajoute(e);
        i = finCle + 1 + largeur;
    }
    if (monIndex.Nombre() != nombreMots)
        throw ErreurFichierOuvrage(idx, std::to_string(monIndex.Nombre()) + " entrées, " + ifo + " en annonce " +
                                            std::to_string(nombreMots));
    // The index takes over the mapping that its key offsets refer to; octets and p are not used
    // after this.
    monIndex.Termine(std::move(projection));
    monCorps = std::make_unique<CorpsDictzip>(dz);
    VerifiePositions(idx);
    // Written last, so an index refused by the checks above leaves no derived file behind.
    if (!derive.empty())
        monIndex.EcrisDerive(derive, source);
}

namespace {

// dictd writes numbers in base 64, most significant digit first.
bool LisBase64Dictd(std::string_view texte, std::uint64_t& valeur) {
    // Ten digits of 6 bits make 60 and fit in 64; an eleventh could overflow.
    if (texte.empty() || texte.size() > 10)
        return false;
    valeur = 0;
    for (const char c : texte) {
        int chiffre;
        if (c >= 'A' && c <= 'Z')
            chiffre = c - 'A';
        else if (c >= 'a' && c <= 'z')
            chiffre = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            chiffre = c - '0' + 52;
        else if (c == '+')
            chiffre = 62;
        else if (c == '/')
            chiffre = 63;
        else
            return false;
        // "Pk" has the digits 15 and 36, so it gives 15 * 64 + 36 = 996.
        valeur = valeur * 64 + static_cast<std::uint64_t>(chiffre);
    }
    return true;
}

} // namespace

DicoDictd::DicoDictd(const std::string& base, const std::string& dossierDerive) {
    const std::string index = base + ".index", dz = base + ".dict.dz";
    sdd::FichierProjete projection = ProjetteIndex(index);
    const std::string_view octets = projection.Vue();
    // Must precede the test on the last character, as back() on an empty view is undefined.
    if (octets.empty())
        throw ErreurFichierOuvrage(index, "fichier vide");
    // The final newline lets the loop below find an end for each line without testing for npos.
    if (octets.back() != '\n')
        throw ErreurFichierOuvrage(index, "tronqué (dernière ligne incomplète)");
    const std::string derive = FichierDerive(dossierDerive, index);
    const std::uint64_t source = SourceDerive({&index, &dz});
    // The stamp covers the index file: its lines need not be counted again.
    if (!derive.empty() && monIndex.OuvreDerive(derive, source, IndexOuvrage::kNombreInconnu, projection)) {
        monCorps = std::make_unique<CorpsDictzip>(dz);
        VerifiePositions(index);
        return;
    }
    monIndex.Reserve(static_cast<std::size_t>(std::count(octets.begin(), octets.end(), '\n')));
    std::size_t numero = 0;
    for (std::size_t i = 0; i < octets.size();) {
        const std::size_t fin = octets.find('\n', i);
        ++numero;
        const std::string_view ligne = octets.substr(i, fin - i);
        // For "mot", a tab, "BA", a tab and "Pk", t1 is 3 and t2 is 6: position 64, size 996. When
        // the first tab is missing, t2 takes npos too, and one test covers both cases.
        const std::size_t t1 = ligne.find('\t');
        const std::size_t t2 = t1 == std::string_view::npos ? t1 : ligne.find('\t', t1 + 1);
        if (t2 == std::string_view::npos)
            throw ErreurFichierOuvrage(index, "ligne " + std::to_string(numero) + " : trois champs attendus");
        std::string_view troisieme = ligne.substr(t2 + 1);
        // Some indexes carry a fourth field (the original headword): it is not needed here.
        troisieme = troisieme.substr(0, troisieme.find('\t'));
        std::uint64_t position = 0, taille = 0;
        // The size is bounded because the entry stores it in 32 bits; the position keeps its 64.
        if (!LisBase64Dictd(ligne.substr(t1 + 1, t2 - t1 - 1), position) || !LisBase64Dictd(troisieme, taille) ||
            taille > 0xFFFFFFFFu)
            throw ErreurFichierOuvrage(index, "ligne " + std::to_string(numero) + " : base 64 invalide");
        IndexOuvrage::Entree e;
        // The key opens the line, so its offset is that of the line and its length is t1.
        e.cleDebut = static_cast<std::uint32_t>(i);
        e.cleTaille = static_cast<std::uint32_t>(t1);
        e.position = position;
        e.taille = static_cast<std::uint32_t>(taille);
        monIndex.Ajoute(e);
        i = fin + 1;
    }
    monIndex.Termine(std::move(projection));
    monCorps = std::make_unique<CorpsDictzip>(dz);
    VerifiePositions(index);
    if (!derive.empty())
        monIndex.EcrisDerive(derive, source);
}

}  // namespace lexivor
