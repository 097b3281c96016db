/*
 * Parses desktop entries and searches the XDG application folders for them, either by desktop file
 * ID or by the executable an entry starts. Text goes from LisPetitFichierTexte to
 * EntreeDesktop::Lis, which checks it line by line and fills a key-to-value map that the getters
 * read. Lis throws on malformed text, while LisEntreeDesktop turns that into an absent result so
 * that a folder scan can step over a bad file. Both searches walk DonneDossiersApplications in its
 * order and stop at the first match. Nothing is cached: each call reads the environment and the
 * disk again.
 */
#include "fondrel/EntreeDesktop.h"

#include "fondrel/DossiersXdg.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

using sdd::exceptions::ErreurDeserialisation;

namespace {
// Desktop entries and archives are small; anything larger is not one.
constexpr std::streamsize kTailleMaxFichier = 1 << 20;
} // namespace

// An empty file gives an empty string, not an absent result, so callers can tell it from an
// unreadable one.
std::optional<std::string> LisPetitFichierTexte(const std::string& chemin) {
    std::ifstream flux(chemin, std::ios::binary);
    if (!flux)
        return std::nullopt;
    // One byte more than the limit is asked for, so that an oversized file shows itself without a
    // separate size query: a file of 1048576 bytes is accepted, one of 1048577 or more fills the
    // extra byte and is refused.
    std::string contenu(static_cast<std::size_t>(kTailleMaxFichier) + 1, '\0');
    flux.read(contenu.data(), kTailleMaxFichier + 1);
    const std::streamsize lus = flux.gcount();
    // A file shorter than the buffer sets both eofbit and failbit, which is the normal case here;
    // only bad() marks a real read error, so testing the stream itself would refuse every accepted
    // file.
    if (lus > kTailleMaxFichier || flux.bad())
        return std::nullopt;
    contenu.resize(static_cast<std::size_t>(lus));
    return contenu;
}

// Returns the error instead of throwing it, so the throw stays visible at the call site. Lis
// passes line numbers that start at 1.
ErreurDeserialisation ErreurDeserialisationLigne(const char* quoi, std::size_t ligne) {
    return ErreurDeserialisation(
        UniChaine::DepuisUTF8(std::string(quoi) + " (ligne " + std::to_string(ligne) + ")"));
}

// Works on one sequence per turn: the lead byte gives the number n of continuation bytes, then
// these are checked. Lead bytes 80 to C1 and F5 to FF fall to the last branch and are refused; an
// empty text is valid.
bool EstTexteUTF8Valide(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        if (c < 0x80)
            n = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            n = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            n = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            n = 3;
        else
            return false;
        // Written as a subtraction from what remains, which cannot wrap because i is below the
        // size; it also guarantees that s[i + 1] to s[i + n] exist for the reads below.
        if (n > s.size() - i - 1)
            return false;
        for (std::size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        // Overlong forms, surrogates and code points above U+10FFFF.
        const auto d = n > 0 ? static_cast<unsigned char>(s[i + 1]) : 0;
        // The second byte is enough to tell these cases: E0 80 80 would be an overlong U+0000, ED
        // A0 80 is the surrogate U+D800, and F4 90 80 80 would be U+110000.
        if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d >= 0xA0) || (c == 0xF0 && d < 0x90) ||
            (c == 0xF4 && d >= 0x90))
            return false;
        i += n + 1;
    }
    return true;
}

namespace {

// The result is a view into the caller's text, valid only as long as that text is.
std::string_view SansBlancs(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // A carriage return is dropped at the end only, which lets files with CRLF line ends parse
    // like the others.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool EstClefValide(std::string_view clef) {
    // "Name" or "Name[fr_FR@euro]".
    const std::size_t crochet = clef.find('[');
    // Without a bracket, crochet is npos and substr takes the whole key.
    const std::string_view base = clef.substr(0, crochet);
    if (base.empty())
        return false;
    // The cast matters: keys may hold UTF-8 bytes above 7F, and isalnum is undefined for a
    // negative char.
    for (char c : base)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-')
            return false;
    if (crochet == std::string_view::npos)
        return true;
    const std::string_view locale = clef.substr(crochet + 1);
    // "Name[]" leaves "]", of size 1, and is refused as an empty locale; "Name[fr" fails on its
    // last character.
    if (locale.size() < 2 || locale.back() != ']')
        return false;
    for (char c : locale.substr(0, locale.size() - 1))
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '@' && c != '.' && c != '-')
            return false;
    return true;
}

// Decodes the string escapes; nothing when the value ends in a lone backslash.
std::optional<std::string> DecodeValeur(std::string_view brute) {
    std::string sortie;
    sortie.reserve(brute.size());
    for (std::size_t i = 0; i < brute.size(); ++i) {
        if (brute[i] != '\\') {
            sortie.push_back(brute[i]);
            continue;
        }
        if (i + 1 >= brute.size())
            return std::nullopt;
        // Both characters of the pair are consumed here, so an escaped backslash followed by "n"
        // yields a backslash and an "n", not a line feed.
        const char e = brute[++i];
        switch (e) {
        case 's':
            sortie.push_back(' ');
            break;
        case 'n':
            sortie.push_back('\n');
            break;
        case 't':
            sortie.push_back('\t');
            break;
        case 'r':
            sortie.push_back('\r');
            break;
        case '\\':
            sortie.push_back('\\');
            break;
        default:
            sortie.push_back('\\');
            sortie.push_back(e);
            break;
        }
    }
    return sortie;
}

// An unset variable and an empty one look the same to the caller.
std::string Environnement(const char* nom) {
    const char* v = std::getenv(nom);
    return v ? std::string(v) : std::string();
}

// The program of an entry as a path: absolute as written, else looked for in PATH.
std::string ResousProgramme(const std::string& programme) {
    if (programme.empty())
        return {};
    // An absolute path is returned without checking that it exists; ChercheProgramme finds that
    // out when it resolves the path.
    if (programme.front() == '/')
        return programme;
    // A relative path with a folder in it would depend on the current directory, so it gives no
    // result.
    if (programme.find('/') != std::string::npos)
        return {};
    std::istringstream chemins(Environnement("PATH"));
    std::string dossier;
    while (std::getline(chemins, dossier, ':')) {
        // By shell convention an empty PATH element means the current directory; it is skipped
        // here.
        if (dossier.empty())
            continue;
        const std::string candidat = dossier + "/" + programme;
        if (access(candidat.c_str(), X_OK) == 0)
            return candidat;
    }
    return {};
}

} // namespace

std::optional<EntreeDesktop> LisEntreeDesktop(const UniChemin& emplacement) {
    const std::optional<std::string> texte = LisPetitFichierTexte(emplacement.Natif());
    if (!texte)
        return std::nullopt;
    try {
        return EntreeDesktop::Lis(*texte);
    } catch (const ErreurDeserialisation&) {
        return std::nullopt;
    }
}

// ---- EntreeDesktop --------------------------------------------------------------------------------

EntreeDesktop EntreeDesktop::Lis(std::string_view texte) {
    // Checked once for the whole text, before any splitting. The separators used below are ASCII,
    // so cutting at them cannot split a character, and the values passed to DepuisUTF8 stay valid.
    if (!EstTexteUTF8Valide(texte))
        throw ErreurDeserialisation(UniChaine("Entrée de bureau : texte qui n’est pas en UTF-8"));
    EntreeDesktop entree;
    std::set<std::string> groupes;
    std::set<std::string> clefsDuGroupe;
    bool dansEntree = false;
    bool groupeVu = false;
    std::size_t numero = 0;
    std::size_t position = 0;
    while (position < texte.size()) {
        std::size_t finLigne = texte.find('\n', position);
        if (finLigne == std::string_view::npos)
            finLigne = texte.size();
        const std::string_view ligne = SansBlancs(texte.substr(position, finLigne - position));
        // On a last line without a line feed this goes one past the end, which ends the loop. The
        // counter rises before blank lines and comments are skipped, so reported numbers match the
        // file.
        position = finLigne + 1;
        ++numero;
        if (ligne.empty() || ligne.front() == '#')
            continue;
        if (ligne.front() == '[') {
            const std::string_view nom = ligne.substr(1, ligne.size() - 1);
            // The order of the tests matters: "[" stops at the first, "[]" at the second, so
            // nom.size() - 1 is not computed on an empty name.
            if (ligne.back() != ']' || nom.size() < 2 ||
                nom.substr(0, nom.size() - 1).find_first_of("[]") != std::string_view::npos)
                throw ErreurDeserialisationLigne("Entrée de bureau : en-tête de groupe invalide", numero);
            const std::string groupe(nom.substr(0, nom.size() - 1));
            for (char c : groupe)
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                    throw ErreurDeserialisationLigne("Entrée de bureau : en-tête de groupe invalide", numero);
            if (!groupeVu && groupe != "Desktop Entry")
                throw ErreurDeserialisationLigne(
                    "Entrée de bureau : le premier groupe n’est pas [Desktop Entry]", numero);
            // Refusing a repeated group also means that the keys of [Desktop Entry] all come from
            // a single block.
            if (!groupes.insert(groupe).second)
                throw ErreurDeserialisationLigne("Entrée de bureau : groupe répété", numero);
            groupeVu = true;
            dansEntree = groupe == "Desktop Entry";
            // Keys are unique per group, so "Name" may appear in [Desktop Entry] and again in a
            // later group.
            clefsDuGroupe.clear();
            continue;
        }
        if (!groupeVu)
            throw ErreurDeserialisationLigne("Entrée de bureau : valeur hors de tout groupe", numero);
        // Only the first "=" separates: "Exec=env A=b outil" has the key "Exec" and the value "env
        // A=b outil".
        const std::size_t egal = ligne.find('=');
        if (egal == std::string_view::npos)
            throw ErreurDeserialisationLigne("Entrée de bureau : ligne sans « = »", numero);
        const std::string clef(SansBlancs(ligne.substr(0, egal)));
        if (!EstClefValide(clef))
            throw ErreurDeserialisationLigne("Entrée de bureau : clé invalide", numero);
        if (!clefsDuGroupe.insert(clef).second)
            throw ErreurDeserialisationLigne("Entrée de bureau : clé répétée", numero);
        // Blanks are trimmed before decoding, so an escaped space at either end survives:
        // "\sOutil" becomes " Outil".
        const std::optional<std::string> valeur = DecodeValeur(SansBlancs(ligne.substr(egal + 1)));
        if (!valeur)
            throw ErreurDeserialisationLigne(
                "Entrée de bureau : barre oblique inverse isolée en fin de valeur", numero);
        // Other groups pass through all the same checks, and can make the whole entry invalid, but
        // their values are not kept.
        if (dansEntree)
            entree.mesValeurs[clef] = UniChaine::DepuisUTF8(*valeur);
    }
    if (!groupeVu)
        throw ErreurDeserialisation(UniChaine("Entrée de bureau : groupe [Desktop Entry] absent"));
    // DonneNom and DonneType dereference these two values without a test and rely on this check.
    if (!entree.mesValeurs.count("Type") || !entree.mesValeurs.count("Name"))
        throw ErreurDeserialisation(UniChaine("Entrée de bureau : clé Type ou Name absente"));
    return entree;
}

std::optional<UniChaine> EntreeDesktop::DonneValeur(const std::string& clef) const {
    auto it = mesValeurs.find(clef);
    if (it == mesValeurs.end())
        return std::nullopt;
    return it->second;
}

// A country without a language is ignored. With "fr" and "FR" the keys tried are "Name[fr_FR]",
// "Name[fr]" and "Name", compared exactly.
UniChaine EntreeDesktop::DonneNom(const std::string& langue, const std::string& pays) const {
    if (!langue.empty()) {
        if (!pays.empty())
            if (auto nom = DonneValeur("Name[" + langue + "_" + pays + "]"))
                return *nom;
        if (auto nom = DonneValeur("Name[" + langue + "]"))
            return *nom;
    }
    return *DonneValeur("Name");
}

UniChaine EntreeDesktop::DonneType() const {
    return *DonneValeur("Type");
}

std::string EntreeDesktop::DonneProgramme() const {
    if (auto essai = DonneValeur("TryExec"); essai && !essai->EstVide())
        return essai->EnUTF8();
    const std::optional<UniChaine> exec = DonneValeur("Exec");
    if (!exec)
        return {};
    const std::string ligne = exec->EnUTF8();
    std::size_t i = ligne.find_first_not_of(' ');
    if (i == std::string::npos)
        return {};
    if (ligne[i] == '"') {
        // A quote that is opened but not closed gives an empty program.
        const std::size_t fin = ligne.find('"', i + 1);
        return fin == std::string::npos ? std::string() : ligne.substr(i + 1, fin - i - 1);
    }
    // For "outil %u", i is 0 and the space is at 5, giving "outil". With no space, npos - i is
    // still larger than the rest, and substr stops at the end of the line.
    return ligne.substr(i, ligne.find(' ', i) - i);
}

std::string EntreeDesktop::DonneCheminProgramme() const {
    return ResousProgramme(DonneProgramme());
}

UniChaine DonneIdentifiantDesktop(const UniChemin& chemin) {
    UniChaine nom = chemin.DonneDernierComposantChemin();
    const std::string natif = chemin.Natif();
    for (const UniChemin& dossier : DonneDossiersApplications()) {
        // The trailing slash keeps a sibling such as "applications-test" from passing for a folder
        // below "applications". The comparison is on text alone; links are not resolved.
        const std::string prefixe = dossier.Natif() + "/";
        if (natif.size() > prefixe.size() && natif.compare(0, prefixe.size(), prefixe) == 0) {
            std::string relatif = natif.substr(prefixe.size());
            // This cannot be undone with certainty, since "kde/outil" and "kde-outil" give the
            // same ID; ChercheDans therefore tries the possible splits.
            std::replace(relatif.begin(), relatif.end(), '/', '-');
            nom = UniChaine::DepuisUTF8(relatif);
            break;
        }
    }
    // 8 is the length of ".desktop".
    if (nom.TerminePar(UniChaine(".desktop")))
        nom = nom.SousChaine(0, nom.Longueur() - 8);
    return nom;
}

// The user's folder comes first, so its entries win over the system's in every search that stops
// at the first match.
std::vector<UniChemin> DonneDossiersApplications() {
    std::vector<UniChemin> dossiers{sdd::DonneDossierXdg(sdd::eDossierXdg::kDonnees)};
    for (const UniChemin& dossier : sdd::DonneDossiersDonneesSysteme())
        dossiers.push_back(dossier);
    for (UniChemin& dossier : dossiers)
        dossier.AjouteComposantChemin(UniChaine("applications"));
    return dossiers;
}

namespace {

// "kde-outil" may be "kde-outil.desktop" or "kde/outil.desktop": each "-" may stand for a folder.
std::optional<std::string> ChercheDans(const std::string& dossier, const std::string& id, int profondeur) {
    // The whole ID as a file name goes first, then each "-" from left to right as a folder
    // boundary. For "kde-outil-x": "kde-outil-x.desktop", then "outil-x" searched in "kde", then
    // "x" searched in "kde-outil".
    const std::string chemin = dossier + "/" + id + ".desktop";
    if (access(chemin.c_str(), R_OK) == 0)
        return chemin;
    if (profondeur >= 8)
        return std::nullopt;
    for (std::size_t tiret = id.find('-'); tiret != std::string::npos; tiret = id.find('-', tiret + 1)) {
        const std::string sousDossier = dossier + "/" + id.substr(0, tiret);
        // A leading "-" would give an empty folder name, hence the same folder again. Testing the
        // sub-folder first avoids recursing into splits that do not exist on disk.
        if (tiret == 0 || access(sousDossier.c_str(), X_OK) != 0)
            continue;
        if (auto trouve = ChercheDans(sousDossier, id.substr(tiret + 1), profondeur + 1))
            return trouve;
    }
    return std::nullopt;
}

} // namespace

std::optional<UniChemin> TrouveEntreeDesktop(const UniChaine& identifiant) {
    const std::string id = identifiant.EnUTF8();
    // IDs write "/" as "-", so one that holds a slash is not an ID.
    if (id.empty() || id.find('/') != std::string::npos || id.front() == '.')
        return std::nullopt;
    for (const UniChemin& dossier : DonneDossiersApplications())
        if (auto chemin = ChercheDans(dossier.Natif(), id, 0))
            return UniChemin::DepuisNatif(*chemin);
    return std::nullopt;
}

namespace {

// Deep enough for any menu layout, shallow enough to stop a loop of links.
constexpr int kProfondeurMaxDossiers = 8;

// Empty when the path does not exist or cannot be resolved. With a null buffer, realpath allocates
// the result, which must be released with free once copied.
std::string CheminReel(const std::string& chemin) {
    if (chemin.empty())
        return {};
    char* reel = ::realpath(chemin.c_str(), nullptr);
    if (!reel)
        return {};
    std::string resultat(reel);
    std::free(reel);
    return resultat;
}

std::optional<std::string> ChercheProgramme(const std::string& dossier, const std::string& executable,
                                            int profondeur) {
    std::error_code erreur;
    std::vector<std::filesystem::path> fichiers;
    std::vector<std::filesystem::path> sousDossiers;
    // The error-code forms keep a missing or unreadable folder from throwing: the loop does not
    // run and the search goes on elsewhere. An error midway ends the listing but keeps what was
    // already collected.
    for (std::filesystem::directory_iterator it(dossier, erreur), fin; !erreur && it != fin;
         it.increment(erreur)) {
        const std::filesystem::path chemin = it->path();
        std::error_code e;
        if (chemin.extension() == ".desktop" && it->is_regular_file(e))
            fichiers.push_back(chemin);
        else if (it->is_directory(e) && !chemin.filename().string().starts_with("."))
            sousDossiers.push_back(chemin);
    }
    // Directory order is unspecified; sorting makes the same entry win on each run when several
    // start the same program.
    std::sort(fichiers.begin(), fichiers.end());
    std::sort(sousDossiers.begin(), sousDossiers.end());
    for (const std::filesystem::path& fichier : fichiers) {
        const std::optional<EntreeDesktop> entree =
            LisEntreeDesktop(UniChemin::DepuisNatif(fichier.string()));
        if (!entree || entree->DonneType() != UniChaine("Application"))
            continue;
        if (const auto cachee = entree->DonneValeur("Hidden"); cachee && *cachee == UniChaine("true"))
            continue;
        // Both sides are resolved, so an entry naming a link in PATH matches the real binary. A
        // program that is not installed resolves to an empty path, which cannot match because
        // TrouveEntreeDesktopDuProgramme refuses an empty executable.
        if (CheminReel(entree->DonneCheminProgramme()) == executable)
            return fichier.string();
    }
    // Tested after the files, so a folder at depth 8 still has its entries read but is not
    // descended from.
    if (profondeur >= kProfondeurMaxDossiers)
        return std::nullopt;
    for (const std::filesystem::path& sousDossier : sousDossiers)
        if (auto trouve = ChercheProgramme(sousDossier.string(), executable, profondeur + 1))
            return trouve;
    return std::nullopt;
}

} // namespace

// The executable is resolved once here, and ChercheProgramme expects it in that form. Without a
// match, every readable entry within the depth limit is parsed, so the call can be costly.
std::optional<UniChemin> TrouveEntreeDesktopDuProgramme(const std::string& executable) {
    const std::string reel = CheminReel(executable);
    if (reel.empty())
        return std::nullopt;
    for (const UniChemin& dossier : DonneDossiersApplications())
        if (auto chemin = ChercheProgramme(dossier.Natif(), reel, 0))
            return UniChemin::DepuisNatif(*chemin);
    return std::nullopt;
}
