/*
 * Describes and activates processes from their /proc entries, turns file URLs into paths, and
 * writes and reads the text that identifies a document. A process is named after its executable
 * link, with comm or cmdline as a fallback when the link cannot be read. Activation takes two
 * routes: the current process runs a callback shared under a mutex, while other processes go
 * through their X11 window. Document identifiers are written by AjouteChamp and read back by
 * LisChamps, so the escapes of the two must stay in step. Functions that catch exceptions answer
 * with an empty value, 0 or false.
 */
#include "processus/UtilitairesProcessus.h"

#include "fondrel/VersionsProgrammes.h"
#include "fondrel/DossiersXdg.h"
#include "fondrel/EntreeDesktop.h"
#include "processus/FenetresX11.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// /proc files of a process are small; a cap keeps a hostile command line from costing much.
constexpr std::size_t kTailleMaxFichierProc = 64 * 1024;

std::string CheminProc(int pid, const char* nom) {
    return "/proc/" + std::to_string(pid) + "/" + nom;
}

// Reads block by block because /proc files do not announce their size. An interrupted read is
// tried again; another read error gives false, though `contenu` keeps what came before it.
// Contents over the cap are cut and still count as success.
bool LisFichierProc(int pid, const char* nom, std::string& contenu) {
    contenu.clear();
    const int fd = ::open(CheminProc(pid, nom).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char tampon[4096];
    bool ok = true;
    while (contenu.size() < kTailleMaxFichierProc) {
        const ssize_t lu = ::read(fd, tampon, sizeof tampon);
        if (lu < 0 && errno == EINTR)
            continue;
        if (lu < 0)
            ok = false;
        if (lu <= 0)
            break;
        contenu.append(tampon, static_cast<std::size_t>(lu));
    }
    ::close(fd);
    // The last block can overshoot the cap by up to 4095 bytes.
    if (contenu.size() > kTailleMaxFichierProc)
        contenu.resize(kTailleMaxFichierProc);
    return ok;
}

// readlink neither adds a terminator nor reports truncation, so a result that fills the buffer may
// be cut and is read again with twice the room. A 255-byte target fits the first buffer of 256; a
// 256-byte one needs the second pass. Empty when the link cannot be read or still fills 64 KiB.
std::string LisLienExecutable(int pid) {
    const std::string lien = CheminProc(pid, "exe");
    std::string cible(256, '\0');
    for (;;) {
        const ssize_t n = ::readlink(lien.c_str(), cible.data(), cible.size());
        if (n < 0)
            return std::string();
        if (static_cast<std::size_t>(n) < cible.size()) {
            cible.resize(static_cast<std::size_t>(n));
            break;
        }
        if (cible.size() >= 64 * 1024)
            return std::string();
        cible.resize(cible.size() * 2);
    }
    // An executable replaced since the process started.
    constexpr std::string_view kEffacay = " (deleted)";
    // "/usr/bin/outil (deleted)" becomes "/usr/bin/outil", so a program updated while it runs
    // keeps its name.
    if (cible.ends_with(kEffacay))
        cible.resize(cible.size() - kEffacay.size());
    return cible;
}

UniChaine NomFichier(std::string_view chemin) {
    const auto barre = chemin.rfind('/');
    if (barre != std::string_view::npos)
        chemin.remove_prefix(barre + 1);
    return UniChaine::DepuisUTF8(chemin);
}

// The kernel ends comm with a newline and cuts the name to 15 bytes, which is why callers turn to
// it last.
UniChaine LisNomCommande(int pid) {
    std::string comm;
    if (!LisFichierProc(pid, "comm", comm))
        return UniChaine();
    while (!comm.empty() && (comm.back() == '\n' || comm.back() == '\0'))
        comm.pop_back();
    return UniChaine::DepuisUTF8(comm);
}

// Arguments are separated by NUL: "/usr/bin/outil\0-v" gives "outil". A kernel thread has an empty
// cmdline, and the empty result lets the caller fall back on comm.
UniChaine LisPremierMotCommande(int pid) {
    std::string ligne;
    if (!LisFichierProc(pid, "cmdline", ligne))
        return UniChaine();
    const auto fin = ligne.find('\0');
    if (fin != std::string::npos)
        ligne.resize(fin);
    return ligne.empty() ? UniChaine() : NomFichier(ligne);
}

bool EstProcessusCourant(int pid) {
    return pid > 0 && pid == static_cast<int>(::getpid());
}

// Guards Activation(). Being a local static, it is built on first use, whatever the initialization
// order of the other files.
std::mutex& VerrouActivation() {
    static std::mutex verrou;
    return verrou;
}

// The reference must be used only while VerrouActivation() is held.
std::function<void()>& Activation() {
    static std::function<void()> activation;
    return activation;
}

// ---- Document identifier

const char16_t* const kCleApplicationID = u"ApplicationID";
const char16_t* const kCleTitreTexte = u"TitreTexte";
const char16_t* const kCleTexteID = u"TexteID";

bool EstCaractereCle(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// Writes one field, with a backslash before the quotes, backslashes and semicolons of the value:
// TitreTexte and a;b give TitreTexte="a\;b"; in the output. The key is written as it is, so it
// must hold only characters that EstCaractereCle accepts, or LisChamps will reject the whole text.
void AjouteChamp(std::u16string& sortie, std::u16string_view cle, std::u16string_view valeur) {
    sortie += cle;
    sortie += u"=\"";
    for (const char16_t c : valeur) {
        if (c == u'"' || c == u'\\' || c == u';')
            sortie += u'\\';
        sortie += c;
    }
    sortie += u"\";";
}

// Reads `cle="valeur";` fields up to the end; false at the first malformation. Keys are letters,
// digits and '_'; inside a value a backslash takes the next character as it is.
bool LisChamps(std::u16string_view s, std::vector<std::pair<std::u16string, std::u16string>>& champs) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n) {
        const std::size_t debutCle = i;
        while (i < n && EstCaractereCle(s[i]))
            ++i;
        // The test on i + 1 comes before the reads of s[i] and s[i + 1], so a text that stops
        // right after the key is refused without reading past its end.
        if (i == debutCle || i + 1 >= n || s[i] != u'=' || s[i + 1] != u'"')
            return false;
        std::u16string cle(s.substr(debutCle, i - debutCle));
        i += 2;
        std::u16string valeur;
        bool ferme = false;
        while (i < n) {
            const char16_t c = s[i++];
            if (c == u'\\') {
                if (i >= n)
                    return false;
                valeur += s[i++];
            } else if (c == u'"') {
                ferme = true;
                break;
            } else {
                valeur += c;
            }
        }
        // The semicolon is required after the last field too. On false, `champs` may already hold
        // the fields read before the malformation.
        if (!ferme || i >= n || s[i] != u';')
            return false;
        ++i;
        champs.emplace_back(std::move(cle), std::move(valeur));
    }
    return true;
}

// The result of the search is dropped, so an absent field, a malformed identifier and an empty
// value all come out as an empty string.
UniChaine DonneChamp(const UniChaine& identificateur, const char16_t* cle) {
    UniChaine valeur;
    DonneChampIdentificateur(identificateur, UniChaine(cle), valeur);
    return valeur;
}

} // namespace

// ---- Processes

int DonneApplicationActive() {
    try {
        return quillane_x11::DonnePidFenetreActive();
    } catch (...) {
        return 0;
    }
}

// Signal 0 checks the target without delivering anything, and EPERM means that the process exists
// but may not be signalled. Zero and negative numbers must be refused first, since kill takes them
// for process groups.
bool ProcessusExiste(int pid) {
    if (pid <= 0)
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// The current process answers with a fixed identifier rather than its file name.
// ActiveApplicationPourIdentifiant compares its argument with these values, so a change here also
// changes which processes it finds.
UniChaine DonneIdentifiantApplicationPourPid(int pid) {
    try {
        if (EstProcessusCourant(pid))
            return UniChaine(kIdentifiantApplicationQuillane);
        if (!ProcessusExiste(pid))
            return UniChaine();
        const std::string executable = LisLienExecutable(pid);
        if (!executable.empty())
            return NomFichier(executable);
        return LisNomCommande(pid);
    } catch (...) {
        return UniChaine();
    }
}

// The current process gets no special case here and is named by its executable. When the link is
// unreadable, the first word of the command comes before comm, which may be cut short.
UniChaine DonneNomApplicationPourPid(int pid) {
    try {
        if (!ProcessusExiste(pid))
            return UniChaine();
        const std::string executable = LisLienExecutable(pid);
        if (!executable.empty())
            return NomFichier(executable);
        UniChaine nom = LisPremierMotCommande(pid);
        return nom.EstVide() ? LisNomCommande(pid) : nom;
    } catch (...) {
        return UniChaine();
    }
}

UniChemin DonneCheminExecutablePourPid(int pid) {
    try {
        if (pid <= 0)
            return UniChemin();
        return UniChemin::DepuisNatif(LisLienExecutable(pid));
    } catch (...) {
        return UniChemin();
    }
}

UniChaine DonneVersionApplicationPourPid(int pid) {
    try {
        const UniChemin executable = DonneCheminExecutablePourPid(pid);
        return executable.EstVide() ? UniChaine() : DonneApplicationShortVersion(executable);
    } catch (...) {
        return UniChaine();
    }
}

UniChaine DonneVersionCourteApplicationPourPid(int pid) {
    return DonneVersionApplicationPourPid(pid);
}

void MetsActivationApplication(std::function<void()> activation) {
    std::lock_guard verrou(VerrouActivation());
    Activation() = std::move(activation);
}

// The callback is copied under the lock and run after its release. Run under the lock, a callback
// that itself called MetsActivationApplication would lock the same non-recursive mutex again. What
// the callback throws is dropped.
void ActiveApplication() {
    std::function<void()> activation;
    {
        std::lock_guard verrou(VerrouActivation());
        activation = Activation();
    }
    if (!activation)
        return;
    try {
        activation();
    } catch (...) {
    }
}

// For the current process, true means that a callback was installed when checked, not that it
// succeeded. For another one, the answer comes from the X11 request.
bool ActiveApplicationPourPid(int pid) {
    try {
        if (EstProcessusCourant(pid)) {
            bool installee;
            {
                std::lock_guard verrou(VerrouActivation());
                installee = static_cast<bool>(Activation());
            }
            ActiveApplication();
            return installee;
        }
        if (!ProcessusExiste(pid))
            return false;
        return quillane_x11::ActiveFenetreDuProcessus(pid);
    } catch (...) {
        return false;
    }
}

bool ActiveApplicationPourIdentifiant(const UniChaine& identifiant) {
    if (identifiant.EstVide())
        return false;
    try {
        // Handled before the scan of /proc, so the current process is reached through its
        // callback.
        if (identifiant == UniChaine(kIdentifiantApplicationQuillane))
            return ActiveApplicationPourPid(static_cast<int>(::getpid()));
        DIR* dossier = ::opendir("/proc");
        if (!dossier)
            return false;
        int trouve = 0;
        while (const dirent* entree = ::readdir(dossier)) {
            char* fin = nullptr;
            const long pid = std::strtol(entree->d_name, &fin, 10);
            // Entries such as "self" or "cpuinfo" convert to 0, and a name with digits followed by
            // letters leaves `fin` short of the end; both are skipped. The upper bound makes the
            // later casts to int exact.
            if (pid <= 0 || *fin != '\0' || pid > 0x7fffffff)
                continue;
            // When several processes share the identifier, the first one that readdir returns is
            // kept.
            if (DonneIdentifiantApplicationPourPid(static_cast<int>(pid)) == identifiant) {
                trouve = static_cast<int>(pid);
                break;
            }
        }
        ::closedir(dossier);
        return trouve != 0 && ActiveApplicationPourPid(trouve);
    } catch (...) {
        return false;
    }
}

// ---- Paths

UniChaine DonneCheminDepuisURL(const UniChaine& url) {
    try {
        const std::string texte = url.EnUTF8();
        std::string_view reste(texte);
        constexpr std::string_view kSchema = "file://";
        if (reste.size() < kSchema.size())
            return UniChaine();
        for (std::size_t i = 0; i < kSchema.size(); ++i) {
            const char c = reste[i];
            if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kSchema[i])
                return UniChaine();
        }
        reste.remove_prefix(kSchema.size());
        constexpr std::string_view kHoteLocal = "localhost";
        if (reste.starts_with(kHoteLocal))
            reste.remove_prefix(kHoteLocal.size());
        if (!reste.starts_with('/'))
            return UniChaine();
        // Query and fragment are not part of the path.
        reste = reste.substr(0, reste.find_first_of("?#"));
        std::string chemin;
        for (std::size_t i = 0; i < reste.size(); ++i) {
            const char c = reste[i];
            if (c != '%') {
                chemin += c;
                continue;
            }
            auto chiffre = [](char h) -> int {
                if (h >= '0' && h <= '9')
                    return h - '0';
                if (h >= 'a' && h <= 'f')
                    return h - 'a' + 10;
                if (h >= 'A' && h <= 'F')
                    return h - 'A' + 10;
                return -1;
            };
            // Both digits must be present: in "/a%4" the percent sign is at 2 and the size is 4,
            // so 4 >= 4 refuses it. "/a%41" passes and yields 4 * 16 + 1 = 65, the letter A.
            if (i + 2 >= reste.size())
                return UniChaine();
            const int fort = chiffre(reste[i + 1]);
            const int faible = chiffre(reste[i + 2]);
            if (fort < 0 || faible < 0)
                return UniChaine();
            const char octet = static_cast<char>(fort * 16 + faible);
            // An encoded NUL would end the path early in any system call that takes a C string.
            if (octet == '\0')
                return UniChaine();
            chemin += octet;
            // Skips the two digits; the loop's own increment skips the percent sign.
            i += 2;
        }
        // The bytes of a name that is not UTF-8 are kept (UniChemin gives them back).
        return UniChemin::DepuisNatif(chemin).DonneChaine();
    } catch (...) {
        return UniChaine();
    }
}

UniChaine DonneDossierUtilisateur() {
    return sdd::DonneDossierPersonnel().DonneChaine();
}

// ---- Document identifier

UniChaine ComposeIdentificateurDocument(int pid, const UniChaine& titre, const UniChaine& texteID) {
    // For an unknown pid the application field is empty but still written, so the identifier stays
    // readable.
    return ComposeIdentificateurDocumentPourApplication(DonneIdentifiantApplicationPourPid(pid), titre,
                                                        texteID);
}

UniChaine ComposeIdentificateurDocumentPourApplication(const UniChaine& applicationID, const UniChaine& titre,
                                                       const UniChaine& texteID) {
    // Identifiers come out with the same fields in the same order, so equal inputs give equal
    // texts, for example ApplicationID="editeur";TitreTexte="Notes";TexteID="7"; for the three
    // values editeur, Notes and 7.
    try {
        std::u16string identificateur;
        AjouteChamp(identificateur, kCleApplicationID, applicationID.Vue());
        AjouteChamp(identificateur, kCleTitreTexte, titre.Vue());
        AjouteChamp(identificateur, kCleTexteID, texteID.Vue());
        return UniChaine(std::move(identificateur));
    } catch (...) {
        return UniChaine();
    }
}

// The whole text is parsed before the search, so a malformation after the wanted field still gives
// false. If a key occurs twice, the first one wins. When the field is not found, `valeur` keeps
// what the caller put there.
bool DonneChampIdentificateur(const UniChaine& identificateur, const UniChaine& cle, UniChaine& valeur) {
    try {
        std::vector<std::pair<std::u16string, std::u16string>> champs;
        if (!LisChamps(identificateur.Vue(), champs))
            return false;
        for (auto& [sienne, sa] : champs) {
            if (sienne == cle.u16()) {
                valeur = UniChaine(std::move(sa));
                return true;
            }
        }
    } catch (...) {
    }
    return false;
}

UniChaine DonneApplicationIDDansIdentificateur(const UniChaine& identificateur) {
    return DonneChamp(identificateur, kCleApplicationID);
}

UniChaine DonneTitreTexteDansIdentificateur(const UniChaine& identificateur) {
    return DonneChamp(identificateur, kCleTitreTexte);
}

UniChaine DonneTexteIDDansIdentificateur(const UniChaine& identificateur) {
    return DonneChamp(identificateur, kCleTexteID);
}

// ---- Icon of a running application

namespace {

// The value of a variable in a process's environment ("CLE=valeur" items separated by NUL); absent
// when the variable is not there.
std::optional<std::string> VariableDuProcessus(const std::string& environnement, std::string_view cle) {
    std::size_t debut = 0;
    while (debut < environnement.size()) {
        std::size_t fin = environnement.find('\0', debut);
        if (fin == std::string::npos)
            fin = environnement.size();
        const std::string_view item(environnement.data() + debut, fin - debut);
        // The '=' must follow the key at once, otherwise a search for GIO_LAUNCHED_DESKTOP_FILE
        // could stop on GIO_LAUNCHED_DESKTOP_FILE_PID. The size test keeps the index in range, and
        // "CLE=" counts as present with an empty value.
        if (item.size() > cle.size() && item.starts_with(cle) && item[cle.size()] == '=')
            return std::string(item.substr(cle.size() + 1));
        debut = fin + 1;
    }
    return std::nullopt;
}

// The entry that a desktop launcher named for this process. The variable is inherited by the
// process's children, which are other programs: it counts only for the process it was set for.
std::optional<UniChemin> EntreeLanceeDuProcessus(int pid) {
    std::string environnement;
    if (!LisFichierProc(pid, "environ", environnement))
        return std::nullopt;
    const std::optional<std::string> fichier =
        VariableDuProcessus(environnement, "GIO_LAUNCHED_DESKTOP_FILE");
    // A relative path would be resolved from this program's working folder, not from that of the
    // process.
    if (!fichier || fichier->empty() || fichier->front() != '/')
        return std::nullopt;
    // Another program's environment names it: a pipe or a device there must not block the reading.
    struct stat etat {};
    // stat follows symbolic links, so a link to a regular file is accepted.
    if (::stat(fichier->c_str(), &etat) != 0 || !S_ISREG(etat.st_mode))
        return std::nullopt;
    // If process 800 was launched and started 812, the child inherits the value 800 and its entry
    // is refused. Without this second variable the entry is accepted.
    if (const auto lanceur = VariableDuProcessus(environnement, "GIO_LAUNCHED_DESKTOP_FILE_PID");
        lanceur && *lanceur != std::to_string(pid))
        return std::nullopt;
    return UniChemin::DepuisNatif(*fichier);
}

// An absolute path in Icon is taken as a file and a bare name as a theme icon; a relative path, an
// empty value or an unreadable entry gives nothing.
std::optional<ImageCommune> IconeDeLEntree(const UniChemin& emplacement) {
    const std::optional<EntreeDesktop> entree = LisEntreeDesktop(emplacement);
    if (!entree)
        return std::nullopt;
    const std::optional<UniChaine> icone = entree->DonneValeur("Icon");
    if (!icone || icone->EstVide())
        return std::nullopt;
    std::string valeur = icone->EnUTF8();
    if (valeur.front() == '/')
        return ImageCommune::DuFichier(std::move(valeur));
    // A relative path is relative to nothing the program knows.
    if (valeur.find('/') != std::string::npos)
        return std::nullopt;
    return ImageCommune::DuTheme(std::move(valeur));
}

} // namespace

// The launcher's entry comes first; if it is missing or has no usable icon, an entry is searched
// for from the executable. `icone` is assigned only once an image is found, so a default set by
// the caller survives the other outcomes.
void DonneIconeApplicationDuProcessus(int pid, ImageCommune& icone) {
    try {
        if (!ProcessusExiste(pid))
            return;
        if (const std::optional<UniChemin> lancee = EntreeLanceeDuProcessus(pid)) {
            if (std::optional<ImageCommune> image = IconeDeLEntree(*lancee)) {
                icone = std::move(*image);
                return;
            }
        }
        const std::string executable = LisLienExecutable(pid);
        if (executable.empty())
            return;
        if (const std::optional<UniChemin> entree = TrouveEntreeDesktopDuProgramme(executable))
            if (std::optional<ImageCommune> image = IconeDeLEntree(*entree))
                icone = std::move(*image);
    } catch (...) {
    }
}
