/*
 * Finds an application's name, identifier and version from its desktop entry, and writes them to a
 * text archive that can be read back. TexteVersion chooses the version text and
 * InfosNumeroVersion::DepuisChaine turns it into three numbers. InfosApplication keeps the result
 * with a flag, so a lookup that found nothing is remembered too. The archive has a fixed key order
 * shared by DonneArchive, kClefsArchive and DepuisArchive, so the three must change together.
 * Separate helpers pack four Mac Roman characters into 32 bits and back.
 */
#include "application/fenetres/InfosApplication.h"

#include "fondrel/InfosSysteme.h"
#include "fondrel/VersionsProgrammes.h"
#include "fondrel/DossiersXdg.h"
#include "fondrel/Exceptions.h"
#include "fondrel/Traduction.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

using sdd::exceptions::ErreurDeserialisation;

namespace {

// Accepts an optional minus and digits, with no plus sign, blank or trailing text. The limit of 11
// is the length of "-2147483648"; it lets through "99999999999", which fits the long long and is
// then refused by the range test.
std::optional<int> LisEntierStrict(std::string_view s) {
    if (s.empty() || s.size() > 11)
        return std::nullopt;
    std::size_t debut = s.front() == '-' ? 1 : 0;
    if (debut == s.size())
        return std::nullopt;
    for (std::size_t i = debut; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9')
            return std::nullopt;
    long long v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v < INT_MIN || v > INT_MAX)
        return std::nullopt;
    return static_cast<int>(v);
}

// Archive values: "\\" and "\n" escapes.
std::string EchappeArchive(const UniChaine& valeur) {
    // A newline ends an archive line and a backslash opens an escape, so both must be rewritten
    // for the value to come back unchanged. "=" needs nothing, since the reader splits at the
    // first one, which follows the key.
    std::string sortie;
    for (char c : valeur.EnUTF8()) {
        if (c == '\\')
            sortie += "\\\\";
        else if (c == '\n')
            sortie += "\\n";
        else
            sortie.push_back(c);
    }
    return sortie;
}

std::optional<UniChaine> DesechappeArchive(std::string_view brute) {
    std::string sortie;
    for (std::size_t i = 0; i < brute.size(); ++i) {
        if (brute[i] != '\\') {
            sortie.push_back(brute[i]);
            continue;
        }
        // A backslash at the very end has nothing to escape, so the value is refused, as it is for
        // an unknown escape.
        if (i + 1 >= brute.size())
            return std::nullopt;
        // Consumes both characters of the pair: two backslashes followed by n give one backslash
        // and the letter n, not a newline.
        const char e = brute[++i];
        if (e == '\\')
            sortie.push_back('\\');
        else if (e == 'n')
            sortie.push_back('\n');
        else
            return std::nullopt;
    }
    // Checked after the escapes are undone, because the archive is raw bytes and UniChaine is
    // built from them as UTF-8.
    if (!EstTexteUTF8Valide(sortie))
        return std::nullopt;
    return UniChaine::DepuisUTF8(sortie);
}


// Version of the package owning the entry's program; empty when unknown.
UniChaine VersionPaquet(const EntreeDesktop& entree) {
    const std::string programme = entree.DonneCheminProgramme();
    // F_OK tests that the file exists, not that it can be run.
    if (programme.empty() || access(programme.c_str(), F_OK) != 0)
        return {};
    return DonneApplicationShortVersion(UniChemin::DepuisNatif(programme));
}


// The version text of an entry, with the key chosen.
std::optional<UniChaine> TexteVersion(const UniChemin& emplacement, const std::optional<UniChaine>& clef,
                                      bool pourComparer) {
    const std::optional<EntreeDesktop> entree = LisEntreeDesktop(emplacement);
    if (!entree)
        return std::nullopt;
    std::optional<UniChaine> valeur;
    // The caller's key comes first, then the AppImage key, then the package. An empty key counts
    // as no key.
    if (clef && !clef->EstVide())
        valeur = entree->DonneValeur(clef->EnUTF8());
    if (!valeur)
        valeur = entree->DonneValeur("X-AppImage-Version");
    // Applies just to comparisons; text meant for display keeps what the entry says.
    if (valeur && pourComparer) {
        // Some programs write a build number where their version is expected.
        const UniChaine id = DonneIdentifiantDesktop(emplacement);
        // For example "20240115" parses as major 20240115, so the package's version replaces it.
        // If the package is unknown, the entry's own value is still returned below.
        if (id.CommencePar(UniChaine("org.mozilla.")) &&
            InfosNumeroVersion::DepuisChaine(*valeur).DonneMajeur() > 1000) {
            const UniChaine paquet = VersionPaquet(*entree);
            if (!paquet.EstVide())
                return paquet;
        }
    }
    if (valeur)
        return valeur;
    UniChaine paquet = VersionPaquet(*entree);
    if (paquet.EstVide())
        return std::nullopt;
    return paquet;
}

} // namespace

// ---- Four-character codes -------------------------------------------------------------------------

std::uint32_t DonneOSType(const UniChaine& code) {
    // Returns 0 for anything that cannot be packed. The length is checked in characters here and
    // in bytes after conversion, as the loop reads exactly four of each.
    if (code.Longueur() != 4)
        return 0;
    const std::string octets = code.EnEncodage(UniChaine::kMacRoman);
    if (octets.size() != 4)
        return 0;
    std::uint32_t valeur = 0;
    for (long i = 0; i < 4; ++i) {
        // '?' stands for a character that Mac Roman cannot hold.
        if (octets[static_cast<std::size_t>(i)] == '?' && code[i] != u'?')
            return 0;
        // The first character ends in the highest byte: "TEXT" gives 0x54455854. Without the
        // unsigned cast, a byte of 0x80 or more could be sign-extended and overwrite the
        // characters already packed.
        valeur = (valeur << 8) | static_cast<unsigned char>(octets[static_cast<std::size_t>(i)]);
    }
    return valeur;
}

// Reverse of DonneOSType, reading from the highest byte down. A zero byte makes the code
// unprintable, so 0, the failure value of DonneOSType, gives no text.
std::optional<UniChaine> DonneChainePourOSType(std::uint32_t code) {
    char octets[4];
    for (int i = 0; i < 4; ++i) {
        octets[i] = static_cast<char>((code >> (24 - 8 * i)) & 0xFF);
        if (octets[i] == 0)
            return std::nullopt;
    }
    return UniChaine(octets, UniChaine::kMacRoman, 4);
}

// ---- InfosNumeroVersion -------------------------------------------------------------------------

InfosNumeroVersion InfosNumeroVersion::DepuisChaine(const UniChaine& texte) {
    const std::string s = texte.EnUTF8();
    const auto estChiffre = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t debut = 0, fin = s.size();
    while (debut < fin && !estChiffre(s[debut]))
        ++debut;
    while (fin > debut && !estChiffre(s[fin - 1]))
        --fin;
    int parties[3] = {0, 0, 0};
    std::size_t i = debut;
    for (int k = 0; k < 3 && i < fin; ++k) {
        long long n = 0;
        while (i < fin && estChiffre(s[i])) {
            // Capped at each digit, so n stays at or below INT_MAX and the next multiplication by
            // ten cannot overflow the long long.
            n = std::min<long long>(n * 10 + (s[i] - '0'), INT_MAX);
            ++i;
        }
        parties[k] = static_cast<int>(n);
        // The rest of the part, up to the next ".".
        while (i < fin && s[i] != '.')
            ++i;
        // Steps over the dot. An empty part counts as 0: "3..1" gives 3, 0, 1.
        if (i < fin)
            ++i;
    }
    return InfosNumeroVersion(parties[0], parties[1], parties[2]);
}

std::optional<InfosNumeroVersion> InfosNumeroVersion::VersionSysteme() {
    static std::mutex acces;
    static std::optional<InfosNumeroVersion> cache;
    // Held through both the test and the file read, so two threads cannot fill the cache at once.
    // A failed read leaves the cache empty, and the next call tries again.
    std::lock_guard verrou(acces);
    if (!cache) {
        const std::optional<std::string> texte = LisPetitFichierTexte("/etc/os-release");
        if (!texte)
            return std::nullopt;
        const sdd::InfosOsRelease infos = sdd::LisOsRelease(*texte);
        cache = DepuisChaine(UniChaine::DepuisUTF8(infos.versionId));
    }
    return cache;
}

UniChaine InfosNumeroVersion::DonneChaine() const {
    // A zero revision is left out: 9.1.0 gives "9.1" and 9.1.2 gives "9.1.2". DonneVersion relies
    // on this form when it looks for the version at the end of a name.
    if (monNoRevision <= 0)
        return UniChaine::Format("%d.%d", monNoMajeur, monNoMineur);
    return UniChaine::Format("%d.%d.%d", monNoMajeur, monNoMineur, monNoRevision);
}

UniChaine InfosNumeroVersion::DonneDescription() const {
    return UniChaine::Format("<InfosNumeroVersion : %d.%d.%d>", monNoMajeur, monNoMineur, monNoRevision);
}

std::string InfosNumeroVersion::DonneArchive() const {
    // Writes the revision even when it is 0, because DepuisArchive refuses fewer than three parts.
    return std::to_string(monNoMajeur) + "." + std::to_string(monNoMineur) + "." +
           std::to_string(monNoRevision);
}

InfosNumeroVersion InfosNumeroVersion::DepuisArchive(std::string_view archive) {
    int parties[3];
    std::string_view reste = archive;
    for (int k = 0; k < 3; ++k) {
        const std::size_t point = k < 2 ? reste.find('.') : std::string_view::npos;
        if (k < 2 && point == std::string_view::npos)
            throw ErreurDeserialisation(UniChaine("Version archivée incomplète"));
        const std::optional<int> n = LisEntierStrict(reste.substr(0, point));
        if (!n)
            throw ErreurDeserialisation(UniChaine("Numéro de version archivé invalide"));
        parties[k] = *n;
        reste = k < 2 ? reste.substr(point + 1) : std::string_view();
    }
    return InfosNumeroVersion(parties[0], parties[1], parties[2]);
}


// ---- InfosApplication -----------------------------------------------------------------------------

std::optional<InfosNumeroVersion> NumeroVersionAvecClef(const UniChemin& emplacement,
                                                        const std::optional<UniChaine>& clef) {
    // Asks for the comparison form, in which a build number may give way to the package's version;
    // NumeroVersionCourteAvecClef asks for the text as the entry has it.
    const std::optional<UniChaine> texte = TexteVersion(emplacement, clef, true);
    if (!texte)
        return std::nullopt;
    return InfosNumeroVersion::DepuisChaine(*texte);
}

std::optional<UniChaine> NumeroVersionCourteAvecClef(const UniChemin& emplacement,
                                                     const std::optional<UniChaine>& clef) {
    return TexteVersion(emplacement, clef, false);
}

InfosApplication InfosApplication::DepuisEmplacement(const UniChemin& emplacement) {
    InfosApplication infos;
    infos.monEmplacement = emplacement;
    if (const std::optional<EntreeDesktop> entree = LisEntreeDesktop(emplacement)) {
        infos.monNom = entree->DonneNom(DonneLangueEnFormatISO(kLangueIndefinie).EnUTF8());
        infos.monIdentificateur = DonneIdentifiantDesktop(emplacement);
        if (auto icone = entree->DonneValeur("Icon"))
            infos.monNomIcone = *icone;
    } else {
        // Without a readable entry the name comes from the file name, and the identifier stays
        // unset. The extra 1 removes the dot: "outil.desktop" has 13 characters, less 7 and 1
        // leaves "outil".
        UniChaine nom = emplacement.DonneDernierComposantChemin();
        const UniChaine extension = emplacement.DonneExtension();
        if (!extension.EstVide())
            nom = nom.SousChaine(0, nom.Longueur() - extension.Longueur() - 1);
        infos.monNom = nom;
    }
    return infos;
}

// The first call also changes the name, which is why the method is not const. The reference
// returned points into this object.
const std::optional<InfosNumeroVersion>& InfosApplication::DonneVersion() {
    if (maVersionEstCalculee)
        return maVersion;
    maVersion = NumeroVersionAvecClef(monEmplacement, maClefPourVersion);
    // Set even when no version was found, so the entry is not read again on later calls.
    maVersionEstCalculee = true;
    // "Outil 2.1" named with its version: the name alone.
    if (maVersion) {
        const UniChaine chaine = maVersion->DonneChaine();
        // "Outil 2.1" loses its last 3 characters and then the trailing blank, giving "Outil". The
        // length test keeps a name that consists of the version alone from becoming empty.
        if (!chaine.EstVide() && monNom.TerminePar(chaine) && monNom.Longueur() > chaine.Longueur())
            monNom = monNom.SousChaine(0, monNom.Longueur() - chaine.Longueur()).NettoieBlancs();
    }
    return maVersion;
}

std::optional<UniChaine> InfosApplication::DonneVersionCourte() const {
    // Reads the entry again at each call and leaves the cached version and the name untouched.
    return NumeroVersionCourteAvecClef(monEmplacement, maClefPourVersion);
}

UniChaine InfosApplication::DonneNomAvecVersion() const {
    const std::optional<UniChaine> version = DonneVersionCourte();
    if (!version || version->EstVide())
        return monNom;
    return UniChaine::Format("%s %s", monNom, *version);
}

UniChaine InfosApplication::DonneDescription() const {
    // Prints the version held at this moment without looking it up, so "(nil)" can also mean that
    // DonneVersion has not run yet.
    return UniChaine::Format(
        "<InfosApplication : nom(%s) ident(%s) createur(%s) version(%s) url(%s)>", monNom,
        monIdentificateur.value_or(UniChaine("(nil)")), monCreateurHFS.value_or(UniChaine("(nil)")),
        maVersion ? maVersion->DonneChaine() : UniChaine("(nil)"), monEmplacement.DonneChaine());
}

int InfosApplication::CompareVersion(InfosApplication& autre) {
    // Both sides may be computed here, and their names shortened, which is why neither is const. A
    // missing version is compared as a default-constructed number.
    const InfosNumeroVersion a = DonneVersion().value_or(InfosNumeroVersion());
    const InfosNumeroVersion b = autre.DonneVersion().value_or(InfosNumeroVersion());
    return a.Compare(b);
}

namespace {
// The positions matter: DepuisArchive tests indices 1 and 6 and switches on the others, so moving
// or inserting a key means renumbering there.
constexpr const char* kClefsArchive[] = {"emplacement",    "version",     "clefPourVersion",   "nom",
                                         "identificateur", "createurHFS", "versionEstCalculee"};
}

std::string InfosApplication::DonneArchive() const {
    std::string sortie;
    auto ligne = [&](const char* clef, const std::string& valeur) {
        sortie += clef;
        sortie += '=';
        sortie += valeur;
        sortie += '\n';
    };
    // Lines follow the order of kClefsArchive. An unset optional value writes no line, which keeps
    // it distinct from an empty one. The location, the name and the flag are written in all cases,
    // as the reader requires them. The icon's name is not archived.
    ligne("emplacement", EchappeArchive(monEmplacement.DonneChaine()));
    if (maVersion)
        ligne("version", maVersion->DonneArchive());
    if (maClefPourVersion)
        ligne("clefPourVersion", EchappeArchive(*maClefPourVersion));
    ligne("nom", EchappeArchive(monNom));
    if (monIdentificateur)
        ligne("identificateur", EchappeArchive(*monIdentificateur));
    if (monCreateurHFS)
        ligne("createurHFS", EchappeArchive(*monCreateurHFS));
    ligne("versionEstCalculee", maVersionEstCalculee ? "1" : "0");
    return sortie;
}

InfosApplication InfosApplication::DepuisArchive(std::string_view archive) {
    InfosApplication infos;
    // Keys come in the archive's order, each at most once.
    std::size_t prochaine = 0;
    bool vus[7] = {};
    std::size_t numero = 0;
    std::size_t position = 0;
    while (position < archive.size()) {
        std::size_t fin = archive.find('\n', position);
        // Each line must end with a newline, so a truncated archive is refused. The number is
        // raised by 1 because this line has not been counted yet.
        if (fin == std::string_view::npos)
            throw ErreurDeserialisationLigne("Archive d’application : dernière ligne non terminée", numero + 1);
        const std::string_view ligne = archive.substr(position, fin - position);
        position = fin + 1;
        ++numero;
        const std::size_t egal = ligne.find('=');
        if (egal == std::string_view::npos)
            throw ErreurDeserialisationLigne("Archive d’application : ligne sans « = »", numero);
        const std::string_view clef = ligne.substr(0, egal);
        const std::string_view brute = ligne.substr(egal + 1);
        // The search starts after the last key accepted, so optional keys may be skipped but not
        // revisited. After "nom" (index 3) it starts at 4, and a later "version" runs to 7 and is
        // refused.
        std::size_t index = prochaine;
        while (index < 7 && clef != kClefsArchive[index])
            ++index;
        if (index == 7)
            throw ErreurDeserialisationLigne("Archive d’application : clé inconnue, répétée ou hors d’ordre", numero);
        prochaine = index + 1;
        vus[index] = true;
        if (index == 1) {
            // Read straight from the raw text, since a version holds just digits, dots and perhaps
            // minus signs and was written without escapes.
            infos.maVersion = InfosNumeroVersion::DepuisArchive(brute);
            continue;
        }
        if (index == 6) {
            if (brute != "0" && brute != "1")
                throw ErreurDeserialisationLigne("Archive d’application : drapeau invalide", numero);
            infos.maVersionEstCalculee = brute == "1";
            continue;
        }
        const std::optional<UniChaine> valeur = DesechappeArchive(brute);
        if (!valeur)
            throw ErreurDeserialisationLigne("Archive d’application : valeur mal échappée", numero);
        switch (index) {
        case 0:
            infos.monEmplacement = UniChemin(*valeur);
            break;
        case 2:
            infos.maClefPourVersion = *valeur;
            break;
        case 3:
            infos.monNom = *valeur;
            break;
        case 4:
            infos.monIdentificateur = *valeur;
            break;
        case 5:
            infos.monCreateurHFS = *valeur;
            break;
        default:
            break;
        }
    }
    // Also catches an empty archive, for which the loop does not run.
    if (!vus[0] || !vus[3] || !vus[6])
        throw ErreurDeserialisation(UniChaine("Archive d’application : emplacement, nom ou drapeau absent"));
    // The reverse is allowed: the flag without a version means that the lookup was made and found
    // nothing, and DonneVersion will not repeat it.
    if (infos.maVersion && !infos.maVersionEstCalculee)
        throw ErreurDeserialisation(UniChaine("Archive d’application : version sans drapeau de calcul"));
    return infos;
}
