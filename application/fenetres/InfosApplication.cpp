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

// Desktop entries and archives are small; anything larger is not one.
constexpr std::streamsize kTailleMaxFichier = 1 << 20;

std::optional<std::string> LisFichier(const std::string& chemin) {
    std::ifstream flux(chemin, std::ios::binary);
    if (!flux)
        return std::nullopt;
    std::string contenu(static_cast<std::size_t>(kTailleMaxFichier) + 1, '\0');
    flux.read(contenu.data(), kTailleMaxFichier + 1);
    const std::streamsize lus = flux.gcount();
    if (lus > kTailleMaxFichier || flux.bad())
        return std::nullopt;
    contenu.resize(static_cast<std::size_t>(lus));
    return contenu;
}

ErreurDeserialisation ErreurLigne(const char* quoi, std::size_t ligne) {
    return ErreurDeserialisation(
        UniChaine::DepuisUTF8(std::string(quoi) + " (ligne " + std::to_string(ligne) + ")"));
}

bool EstUTF8Valide(std::string_view s) {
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
        if (n > s.size() - i - 1)
            return false;
        for (std::size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        // Overlong forms, surrogates and code points above U+10FFFF.
        const auto d = n > 0 ? static_cast<unsigned char>(s[i + 1]) : 0;
        if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d >= 0xA0) || (c == 0xF0 && d < 0x90) ||
            (c == 0xF4 && d >= 0x90))
            return false;
        i += n + 1;
    }
    return true;
}

std::string_view SansBlancs(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool EstClefValide(std::string_view clef) {
    // "Name" or "Name[fr_FR@euro]".
    const std::size_t crochet = clef.find('[');
    const std::string_view base = clef.substr(0, crochet);
    if (base.empty())
        return false;
    for (char c : base)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-')
            return false;
    if (crochet == std::string_view::npos)
        return true;
    const std::string_view locale = clef.substr(crochet + 1);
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
        if (i + 1 >= brute.size())
            return std::nullopt;
        const char e = brute[++i];
        if (e == '\\')
            sortie.push_back('\\');
        else if (e == 'n')
            sortie.push_back('\n');
        else
            return std::nullopt;
    }
    if (!EstUTF8Valide(sortie))
        return std::nullopt;
    return UniChaine::DepuisUTF8(sortie);
}

std::string Environnement(const char* nom) {
    const char* v = std::getenv(nom);
    return v ? std::string(v) : std::string();
}

// The program of an entry as a path: absolute as written, else looked for in PATH.
std::string ResousProgramme(const std::string& programme) {
    if (programme.empty())
        return {};
    if (programme.front() == '/')
        return programme;
    if (programme.find('/') != std::string::npos)
        return {};
    std::istringstream chemins(Environnement("PATH"));
    std::string dossier;
    while (std::getline(chemins, dossier, ':')) {
        if (dossier.empty())
            continue;
        const std::string candidat = dossier + "/" + programme;
        if (access(candidat.c_str(), X_OK) == 0)
            return candidat;
    }
    return {};
}

// Version of the package owning the entry's program; empty when unknown.
UniChaine VersionPaquet(const EntreeDesktop& entree) {
    const std::string programme = ResousProgramme(entree.DonneProgramme());
    if (programme.empty() || access(programme.c_str(), F_OK) != 0)
        return {};
    return DonneApplicationShortVersion(UniChemin::DepuisNatif(programme));
}

std::optional<EntreeDesktop> LisEntree(const UniChemin& emplacement) {
    const std::optional<std::string> texte = LisFichier(emplacement.Natif());
    if (!texte)
        return std::nullopt;
    try {
        return EntreeDesktop::Lis(*texte);
    } catch (const ErreurDeserialisation&) {
        return std::nullopt;
    }
}

// The version text of an entry, with the key chosen.
std::optional<UniChaine> TexteVersion(const UniChemin& emplacement, const std::optional<UniChaine>& clef,
                                      bool pourComparer) {
    const std::optional<EntreeDesktop> entree = LisEntree(emplacement);
    if (!entree)
        return std::nullopt;
    std::optional<UniChaine> valeur;
    if (clef && !clef->EstVide())
        valeur = entree->DonneValeur(clef->EnUTF8());
    if (!valeur)
        valeur = entree->DonneValeur("X-AppImage-Version");
    if (valeur && pourComparer) {
        // Some programs write a build number where their version is expected.
        const UniChaine id = DonneIdentifiantDesktop(emplacement);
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
        valeur = (valeur << 8) | static_cast<unsigned char>(octets[static_cast<std::size_t>(i)]);
    }
    return valeur;
}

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
            n = std::min<long long>(n * 10 + (s[i] - '0'), INT_MAX);
            ++i;
        }
        parties[k] = static_cast<int>(n);
        // The rest of the part, up to the next ".".
        while (i < fin && s[i] != '.')
            ++i;
        if (i < fin)
            ++i;
    }
    return InfosNumeroVersion(parties[0], parties[1], parties[2]);
}

std::optional<InfosNumeroVersion> InfosNumeroVersion::VersionSysteme() {
    static std::mutex acces;
    static std::optional<InfosNumeroVersion> cache;
    std::lock_guard verrou(acces);
    if (!cache) {
        const std::optional<std::string> texte = LisFichier("/etc/os-release");
        if (!texte)
            return std::nullopt;
        const sdd::InfosOsRelease infos = sdd::LisOsRelease(*texte);
        cache = DepuisChaine(UniChaine::DepuisUTF8(infos.versionId));
    }
    return cache;
}

UniChaine InfosNumeroVersion::DonneChaine() const {
    if (monNoRevision <= 0)
        return UniChaine::Format("%d.%d", monNoMajeur, monNoMineur);
    return UniChaine::Format("%d.%d.%d", monNoMajeur, monNoMineur, monNoRevision);
}

UniChaine InfosNumeroVersion::DonneDescription() const {
    return UniChaine::Format("<InfosNumeroVersion : %d.%d.%d>", monNoMajeur, monNoMineur, monNoRevision);
}

std::string InfosNumeroVersion::DonneArchive() const {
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

// ---- EntreeDesktop --------------------------------------------------------------------------------

EntreeDesktop EntreeDesktop::Lis(std::string_view texte) {
    if (!EstUTF8Valide(texte))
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
        position = finLigne + 1;
        ++numero;
        if (ligne.empty() || ligne.front() == '#')
            continue;
        if (ligne.front() == '[') {
            const std::string_view nom = ligne.substr(1, ligne.size() - 1);
            if (ligne.back() != ']' || nom.size() < 2 ||
                nom.substr(0, nom.size() - 1).find_first_of("[]") != std::string_view::npos)
                throw ErreurLigne("Entrée de bureau : en-tête de groupe invalide", numero);
            const std::string groupe(nom.substr(0, nom.size() - 1));
            for (char c : groupe)
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                    throw ErreurLigne("Entrée de bureau : en-tête de groupe invalide", numero);
            if (!groupeVu && groupe != "Desktop Entry")
                throw ErreurLigne("Entrée de bureau : le premier groupe n’est pas [Desktop Entry]", numero);
            if (!groupes.insert(groupe).second)
                throw ErreurLigne("Entrée de bureau : groupe répété", numero);
            groupeVu = true;
            dansEntree = groupe == "Desktop Entry";
            clefsDuGroupe.clear();
            continue;
        }
        if (!groupeVu)
            throw ErreurLigne("Entrée de bureau : valeur hors de tout groupe", numero);
        const std::size_t egal = ligne.find('=');
        if (egal == std::string_view::npos)
            throw ErreurLigne("Entrée de bureau : ligne sans « = »", numero);
        const std::string clef(SansBlancs(ligne.substr(0, egal)));
        if (!EstClefValide(clef))
            throw ErreurLigne("Entrée de bureau : clé invalide", numero);
        if (!clefsDuGroupe.insert(clef).second)
            throw ErreurLigne("Entrée de bureau : clé répétée", numero);
        const std::optional<std::string> valeur = DecodeValeur(SansBlancs(ligne.substr(egal + 1)));
        if (!valeur)
            throw ErreurLigne("Entrée de bureau : barre oblique inverse isolée en fin de valeur", numero);
        if (dansEntree)
            entree.mesValeurs[clef] = UniChaine::DepuisUTF8(*valeur);
    }
    if (!groupeVu)
        throw ErreurDeserialisation(UniChaine("Entrée de bureau : groupe [Desktop Entry] absent"));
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
        const std::size_t fin = ligne.find('"', i + 1);
        return fin == std::string::npos ? std::string() : ligne.substr(i + 1, fin - i - 1);
    }
    return ligne.substr(i, ligne.find(' ', i) - i);
}

UniChaine DonneIdentifiantDesktop(const UniChemin& chemin) {
    UniChaine nom = chemin.DonneDernierComposantChemin();
    const std::string natif = chemin.Natif();
    for (const UniChemin& dossier : DonneDossiersApplications()) {
        const std::string prefixe = dossier.Natif() + "/";
        if (natif.size() > prefixe.size() && natif.compare(0, prefixe.size(), prefixe) == 0) {
            std::string relatif = natif.substr(prefixe.size());
            std::replace(relatif.begin(), relatif.end(), '/', '-');
            nom = UniChaine::DepuisUTF8(relatif);
            break;
        }
    }
    if (nom.TerminePar(UniChaine(".desktop")))
        nom = nom.SousChaine(0, nom.Longueur() - 8);
    return nom;
}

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
    const std::string chemin = dossier + "/" + id + ".desktop";
    if (access(chemin.c_str(), R_OK) == 0)
        return chemin;
    if (profondeur >= 8)
        return std::nullopt;
    for (std::size_t tiret = id.find('-'); tiret != std::string::npos; tiret = id.find('-', tiret + 1)) {
        const std::string sousDossier = dossier + "/" + id.substr(0, tiret);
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
    if (id.empty() || id.find('/') != std::string::npos || id.front() == '.')
        return std::nullopt;
    for (const UniChemin& dossier : DonneDossiersApplications())
        if (auto chemin = ChercheDans(dossier.Natif(), id, 0))
            return UniChemin::DepuisNatif(*chemin);
    return std::nullopt;
}

// ---- InfosApplication -----------------------------------------------------------------------------

std::optional<InfosNumeroVersion> NumeroVersionAvecClef(const UniChemin& emplacement,
                                                        const std::optional<UniChaine>& clef) {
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
    if (const std::optional<EntreeDesktop> entree = LisEntree(emplacement)) {
        infos.monNom = entree->DonneNom(DonneLangueEnFormatISO(kLangueIndefinie).EnUTF8());
        infos.monIdentificateur = DonneIdentifiantDesktop(emplacement);
        if (auto icone = entree->DonneValeur("Icon"))
            infos.monNomIcone = *icone;
    } else {
        UniChaine nom = emplacement.DonneDernierComposantChemin();
        const UniChaine extension = emplacement.DonneExtension();
        if (!extension.EstVide())
            nom = nom.SousChaine(0, nom.Longueur() - extension.Longueur() - 1);
        infos.monNom = nom;
    }
    return infos;
}

const std::optional<InfosNumeroVersion>& InfosApplication::DonneVersion() {
    if (maVersionEstCalculee)
        return maVersion;
    maVersion = NumeroVersionAvecClef(monEmplacement, maClefPourVersion);
    maVersionEstCalculee = true;
    // "Outil 2.1" named with its version: the name alone.
    if (maVersion) {
        const UniChaine chaine = maVersion->DonneChaine();
        if (!chaine.EstVide() && monNom.TerminePar(chaine) && monNom.Longueur() > chaine.Longueur())
            monNom = monNom.SousChaine(0, monNom.Longueur() - chaine.Longueur()).NettoieBlancs();
    }
    return maVersion;
}

std::optional<UniChaine> InfosApplication::DonneVersionCourte() const {
    return NumeroVersionCourteAvecClef(monEmplacement, maClefPourVersion);
}

UniChaine InfosApplication::DonneNomAvecVersion() const {
    const std::optional<UniChaine> version = DonneVersionCourte();
    if (!version || version->EstVide())
        return monNom;
    return UniChaine::Format("%s %s", monNom, *version);
}

UniChaine InfosApplication::DonneDescription() const {
    return UniChaine::Format(
        "<InfosApplication : nom(%s) ident(%s) createur(%s) version(%s) url(%s)>", monNom,
        monIdentificateur.value_or(UniChaine("(nil)")), monCreateurHFS.value_or(UniChaine("(nil)")),
        maVersion ? maVersion->DonneChaine() : UniChaine("(nil)"), monEmplacement.DonneChaine());
}

int InfosApplication::CompareVersion(InfosApplication& autre) {
    const InfosNumeroVersion a = DonneVersion().value_or(InfosNumeroVersion());
    const InfosNumeroVersion b = autre.DonneVersion().value_or(InfosNumeroVersion());
    return a.Compare(b);
}

namespace {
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
        if (fin == std::string_view::npos)
            throw ErreurLigne("Archive d’application : dernière ligne non terminée", numero + 1);
        const std::string_view ligne = archive.substr(position, fin - position);
        position = fin + 1;
        ++numero;
        const std::size_t egal = ligne.find('=');
        if (egal == std::string_view::npos)
            throw ErreurLigne("Archive d’application : ligne sans « = »", numero);
        const std::string_view clef = ligne.substr(0, egal);
        const std::string_view brute = ligne.substr(egal + 1);
        std::size_t index = prochaine;
        while (index < 7 && clef != kClefsArchive[index])
            ++index;
        if (index == 7)
            throw ErreurLigne("Archive d’application : clé inconnue, répétée ou hors d’ordre", numero);
        prochaine = index + 1;
        vus[index] = true;
        if (index == 1) {
            infos.maVersion = InfosNumeroVersion::DepuisArchive(brute);
            continue;
        }
        if (index == 6) {
            if (brute != "0" && brute != "1")
                throw ErreurLigne("Archive d’application : drapeau invalide", numero);
            infos.maVersionEstCalculee = brute == "1";
            continue;
        }
        const std::optional<UniChaine> valeur = DesechappeArchive(brute);
        if (!valeur)
            throw ErreurLigne("Archive d’application : valeur mal échappée", numero);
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
    if (!vus[0] || !vus[3] || !vus[6])
        throw ErreurDeserialisation(UniChaine("Archive d’application : emplacement, nom ou drapeau absent"));
    if (infos.maVersion && !infos.maVersionEstCalculee)
        throw ErreurDeserialisation(UniChaine("Archive d’application : version sans drapeau de calcul"));
    return infos;
}
