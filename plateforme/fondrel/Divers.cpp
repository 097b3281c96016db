/*
 * Gathers small services built directly on POSIX and on two command-line tools, dpkg-query and
 * xdg-open. LanceProcessus is the central piece: opening a URL and looking up a program's version
 * both go through it, with an argument vector and no shell. It sets up pipes and spawn attributes,
 * then either drains the output and waits or hands the child to a background thread. The system
 * version comes from an os-release text parsed once and cached for the process. The sentence
 * search at the end stands apart and works purely on UTF-16 text.
 */
#include "fondrel/Divers.h"

#include "VersionQuillane.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

// ---- Clock ------------------------------------------------------------------------------------

double DonneTempsAbsolu(long unitesParSeconde) {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    double secondes = static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    return unitesParSeconde < 1 ? secondes : secondes * static_cast<double>(unitesParSeconde);
}

// ---- System version ---------------------------------------------------------------------------

namespace sdd {

// Walks the text line by line and keeps two keys, ignoring the others. A key that appears twice
// takes its last valid value.
InfosOsRelease LisOsRelease(std::string_view contenu) {
    InfosOsRelease infos;
    std::size_t debut = 0;
    while (debut < contenu.size()) {
        std::size_t finLigne = contenu.find('\n', debut);
        if (finLigne == std::string_view::npos)
            finLigne = contenu.size();
        std::string_view ligne = contenu.substr(debut, finLigne - debut);
        // Advanced before any of the continue statements below, so a skipped line cannot stall the
        // loop. A last line without a newline puts debut past the end, which stops it.
        debut = finLigne + 1;

        while (!ligne.empty() && (ligne.front() == ' ' || ligne.front() == '\t'))
            ligne.remove_prefix(1);
        std::size_t egal = ligne.find('=');
        if (ligne.empty() || ligne.front() == '#' || egal == std::string_view::npos)
            continue;
        std::string_view cle = ligne.substr(0, egal);
        std::string_view brut = ligne.substr(egal + 1);

        std::string valeur;
        // Inside quotes blanks are kept, and whatever follows the closing quote is ignored.
        if (!brut.empty() && (brut.front() == '"' || brut.front() == '\'')) {
            const char guillemet = brut.front();
            bool ferme = false;
            for (std::size_t i = 1; i < brut.size(); ++i) {
                char c = brut[i];
                if (c == guillemet) {
                    ferme = true;
                    break;
                }
                // As in a shell, a backslash within double quotes escapes only a quote, a
                // backslash, a dollar or a backquote. Before any other character it stays in the
                // value, and within single quotes it is always literal.
                if (guillemet == '"' && c == '\\' && i + 1 < brut.size() &&
                    std::strchr("\"\\$`", brut[i + 1]) != nullptr)
                    c = brut[++i];
                valeur += c;
            }
            if (!ferme)
                continue; // an unterminated quote: the line is not trusted
        } else {
            // An unquoted value ends at the first blank. Stopping at a carriage return also drops
            // the one left by CRLF line ends.
            std::size_t finValeur = brut.find_first_of(" \t\r");
            valeur = std::string(brut.substr(0, finValeur));
        }
        if (cle == "VERSION_ID")
            infos.versionId = std::move(valeur);
        else if (cle == "PRETTY_NAME")
            infos.nomComplet = std::move(valeur);
    }
    return infos;
}

} // namespace sdd

namespace {

const sdd::InfosOsRelease& InfosSysteme() {
    // Read on the first call and kept until the process ends, so later changes on disk are not
    // seen. The second path is tried only when the first cannot be opened, not when it lacks a
    // field.
    static const sdd::InfosOsRelease infos = [] {
        for (const char* chemin : {"/etc/os-release", "/usr/lib/os-release"}) {
            std::ifstream fichier(chemin);
            if (!fichier)
                continue;
            std::ostringstream contenu;
            contenu << fichier.rdbuf();
            return sdd::LisOsRelease(contenu.str());
        }
        return sdd::InfosOsRelease{};
    }();
    return infos;
}

} // namespace

void DonneVersionOS(int& majeure, int& mineure, int& correctif) {
    int parties[3] = {0, 0, 0};
    const std::string& v = InfosSysteme().versionId;
    std::size_t i = 0;
    // Stops at the first part that does not begin with a digit, leaving the rest 0. "22.04" stores
    // 22, steps over the dot, stores 4, then ends at the end of the text.
    for (int& partie : parties) {
        if (i >= v.size() || v[i] < '0' || v[i] > '9')
            break;
        long n = 0;
        while (i < v.size() && v[i] >= '0' && v[i] <= '9') {
            // Capping at each digit, not once at the end, keeps n * 10 within a 64-bit long
            // however many digits there are.
            n = std::min<long>(n * 10 + (v[i] - '0'), INT_MAX);
            ++i;
        }
        partie = static_cast<int>(n);
        if (i >= v.size() || v[i] != '.')
            break;
        ++i;
    }
    majeure = parties[0];
    mineure = parties[1];
    correctif = parties[2];
}

UniChaine DonneVersionOSTexte() {
    std::string texte = InfosSysteme().nomComplet;
    utsname u{};
    // If uname fails, only the distribution name remains; the separator is added only when there
    // is a name before it.
    if (uname(&u) == 0) {
        if (!texte.empty())
            texte += ", ";
        texte += std::string(u.sysname) + " " + u.release;
    }
    return UniChaine::DepuisUTF8(texte);
}

// ---- Processes --------------------------------------------------------------------------------

namespace {

// Ties the two spawn objects to a scope so that each return path of LanceProcessus destroys them.
// Copying is disabled because a copy would destroy the same resources twice.
class ActionsLancement {
public:
    ActionsLancement() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributs);
    }
    ~ActionsLancement() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributs);
    }
    ActionsLancement(const ActionsLancement&) = delete;
    ActionsLancement& operator=(const ActionsLancement&) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributs;
};

struct Tube {
    int fd[2] = {-1, -1};
    ~Tube() { Ferme(); }
    // Close-on-exec keeps both original ends out of the child. The copies that dup2 places on its
    // standard streams do not carry the flag and so survive.
    bool Ouvre() { return pipe2(fd, O_CLOEXEC) == 0; }
    // Callable more than once: the descriptor becomes -1 after closing, so the destructor does not
    // close a number that may since have been reused.
    void FermeEcriture() {
        if (fd[1] >= 0)
            close(fd[1]);
        fd[1] = -1;
    }
    void Ferme() {
        FermeEcriture();
        if (fd[0] >= 0)
            close(fd[0]);
        fd[0] = -1;
    }
};

// Reads both pipes to their end (either may be absent: fd < 0).
void LisJusquAuBout(int fdSortie, std::string* sortie, int fdErreurs, std::string* erreurs) {
    char tampon[4096];
    pollfd attente[2];
    std::string* cibles[2] = {sortie, erreurs};
    attente[0] = {fdSortie, POLLIN, 0};
    attente[1] = {fdErreurs, POLLIN, 0};
    // Both pipes are served together. Reading one to its end first could block forever, with the
    // child stuck writing to the other, full one.
    while (attente[0].fd >= 0 || attente[1].fd >= 0) {
        if (poll(attente, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        for (int i = 0; i < 2; ++i) {
            // Any event leads to a read, not just POLLIN: a hang-up or an error shows up there as
            // 0 or -1, which retires the descriptor.
            if (attente[i].fd < 0 || attente[i].revents == 0)
                continue;
            ssize_t n = read(attente[i].fd, tampon, sizeof tampon);
            if (n > 0)
                cibles[i]->append(tampon, static_cast<std::size_t>(n));
            else if (n == 0 || errno != EINTR)
                attente[i].fd = -1; // poll ignores negative descriptors
        }
    }
}

// Gives the exit status, or 128 plus the signal number: a child killed by SIGKILL (9) gives 137.
// Negative values are errno codes from waitpid, so they cannot be confused with a status.
int AttendsFin(pid_t pid) {
    int statut = 0;
    while (waitpid(pid, &statut, 0) < 0) {
        if (errno != EINTR)
            return -errno;
    }
    if (WIFEXITED(statut))
        return WEXITSTATUS(statut);
    if (WIFSIGNALED(statut))
        return 128 + WTERMSIG(statut);
    return -ECHILD;
}

} // namespace

namespace sdd {

int LanceProcessus(std::vector<std::string> argv, bool attendre, std::string* sortie, std::string* erreurs) {
    if (argv.empty() || argv[0].empty())
        return -EINVAL;
    // These pointers lead into the strings of argv, which is our own copy and must stay unchanged
    // until the spawn returns. The final null ends the list.
    std::vector<char*> arguments;
    arguments.reserve(argv.size() + 1);
    for (auto& a : argv)
        arguments.push_back(a.data());
    arguments.push_back(nullptr);

    // Nobody reads the pipes when the call does not wait, so capture is dropped; the caller's
    // strings are left untouched.
    if (!attendre)
        sortie = erreurs = nullptr;
    Tube tubeSortie, tubeErreurs;
    if ((sortie && !tubeSortie.Ouvre()) || (erreurs && !tubeErreurs.Ouvre()))
        return -errno;

    ActionsLancement l;
    posix_spawn_file_actions_addopen(&l.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (sortie)
        posix_spawn_file_actions_adddup2(&l.actions, tubeSortie.fd[1], STDOUT_FILENO);
    else if (!attendre)
        posix_spawn_file_actions_addopen(&l.actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (erreurs)
        posix_spawn_file_actions_adddup2(&l.actions, tubeErreurs.fd[1], STDERR_FILENO);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // Descriptors the program has open (documents, sockets) are none of the child's business.
    posix_spawn_file_actions_addclosefrom_np(&l.actions, STDERR_FILENO + 1);
#endif
    // Start from a clean signal state whatever the calling thread had blocked or ignored.
    sigset_t aucun, tous;
    sigemptyset(&aucun);
    // Handlers are reset by exec anyway, but an ignored signal stays ignored in the new program
    // unless it is put back to its default here.
    sigfillset(&tous);
    posix_spawnattr_setsigmask(&l.attributs, &aucun);
    posix_spawnattr_setsigdefault(&l.attributs, &tous);
    short drapeaux = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (!attendre)
        drapeaux |= POSIX_SPAWN_SETSID; // a launched browser must outlive our terminal
    posix_spawnattr_setflags(&l.attributs, drapeaux);

    pid_t pid = 0;
    int erreur = posix_spawnp(&pid, arguments[0], &l.actions, &l.attributs, arguments.data(), environ);
    // Our copies of the write ends must go before reading: while one is open, the pipe never
    // reports its end and LisJusquAuBout would not return.
    tubeSortie.FermeEcriture();
    tubeErreurs.FermeEcriture();
    // posix_spawnp returns the error number itself instead of setting errno.
    if (erreur != 0)
        return -erreur;

    if (!attendre) {
        // Something must wait for the child or it remains a zombie. The pid is captured by value
        // because this function returns at once.
        std::thread([pid] { AttendsFin(pid); }).detach();
        return 0;
    }
    // Reading comes before waiting, since a child blocked on a full pipe would never exit. A pipe
    // that was not opened still has descriptor -1, which poll skips.
    if (sortie || erreurs)
        LisJusquAuBout(tubeSortie.fd[0], sortie, tubeErreurs.fd[0], erreurs);
    return AttendsFin(pid);
}

// Works in three steps: no blank or control character anywhere, a well-formed scheme before the
// first colon, then a rule for each accepted scheme on what follows it.
bool EstURLAutorisee(const UniChaine& url) {
    const std::u16string_view u = url.Vue();
    if (u.empty() || u.size() > 32768)
        return false;
    for (char16_t c : u) {
        bool controle = c <= 0x20 || (c >= 0x7F && c <= 0xA0);
        bool espace = c == 0x1680 || (c >= 0x2000 && c <= 0x200B) || c == 0x2028 || c == 0x2029 ||
                      c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
        if (controle || espace)
            return false;
    }
    std::size_t deuxPoints = u.find(u':');
    if (deuxPoints == std::u16string_view::npos || deuxPoints == 0)
        return false;
    std::string schema;
    for (std::size_t i = 0; i < deuxPoints; ++i) {
        char16_t c = u[i];
        bool lettre = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        bool autre = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
        // The first character must be a letter, so an accepted URL cannot start with a hyphen and
        // be taken by xdg-open as an option.
        if (!lettre && !(i > 0 && autre))
            return false;
        // Lowercased so that "HTTPS" meets the comparisons below; the URL itself is not changed.
        schema += static_cast<char>(c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c);
    }
    std::u16string_view reste = u.substr(deuxPoints + 1);
    if (schema == "http" || schema == "https")
        return reste.size() > 2 && reste.substr(0, 2) == u"//" && reste[2] != u'/';
    if (schema == "mailto")
        return !reste.empty();
    if (schema == "file")
        return !reste.empty() && reste[0] == u'/';
    return false;
}

} // namespace sdd

bool LanceUnURL(const UniChaine& url) {
    if (!sdd::EstURLAutorisee(url))
        return false;
    // True means that xdg-open was started, not that it managed to open anything.
    return sdd::LanceProcessus({"xdg-open", url.EnUTF8()}, false) == 0;
}

// ---- Program versions -------------------------------------------------------------------------

namespace {

// The package owning one of the spellings of a path (the first spelling that dpkg knows wins).
std::string PaquetPossesseur(const std::vector<std::string>& chemins) {
    std::vector<std::string> argv{"dpkg-query", "-S"};
    argv.insert(argv.end(), chemins.begin(), chemins.end());
    std::string sortie, erreurs;
    // Exit status 1 only says that some spelling is unknown: the output still names the others.
    if (sdd::LanceProcessus(std::move(argv), true, &sortie, &erreurs) < 0)
        return {};
    // "paquet[:arch][, autre]: /chemin", possibly among "diversion by …" lines.
    for (const auto& chemin : chemins) {
        // The output is scanned again from its start for each spelling, so priority follows the
        // order of chemins and not the order in which dpkg answered.
        std::istringstream lignes(sortie);
        std::string ligne;
        while (std::getline(lignes, ligne)) {
            if (ligne.rfind("diversion by ", 0) == 0)
                continue;
            // The separator is a colon followed by a space, so an architecture suffix does not
            // match. "libc6:amd64, libc6:i386: /x" splits before "/x", and cutting at the comma
            // returns "libc6:amd64".
            std::size_t sep = ligne.find(": ");
            if (sep == std::string::npos || ligne.compare(sep + 2, std::string::npos, chemin) != 0)
                continue;
            std::string paquets = ligne.substr(0, sep);
            return paquets.substr(0, paquets.find(','));
        }
    }
    return {};
}

// dpkg-query takes its arguments as glob patterns: never hand it one.
bool EstMotifGlob(const std::string& chemin) {
    // A newline is refused as well, because PaquetPossesseur reads the answer line by line.
    return chemin.find_first_of("*?[]\\\n") != std::string::npos;
}

// Under merged /usr a file has two names (/bin/ls, /usr/bin/ls); dpkg lists the one its package used.
std::vector<std::string> Orthographes(const std::string& chemin) {
    // The given path enters unchecked: the caller must already have passed it through
    // EstMotifGlob. Later spellings are tested by ajoute, which also drops duplicates.
    std::vector<std::string> chemins{chemin};
    auto ajoute = [&chemins](std::string c) {
        if (!EstMotifGlob(c) && std::find(chemins.begin(), chemins.end(), c) == chemins.end())
            chemins.push_back(std::move(c));
    };
    char reel[PATH_MAX];
    if (realpath(chemin.c_str(), reel))
        ajoute(reel);
    // n is fixed beforehand because ajoute lengthens the list, and c is a copy because that growth
    // may move the strings.
    for (std::size_t i = 0, n = chemins.size(); i < n; ++i) {
        const std::string c = chemins[i];
        // Each name gets its twin: "/usr/bin/ls" loses its first 4 characters to give "/bin/ls",
        // and "/bin/ls" gains "/usr".
        for (const char* racine : {"/bin/", "/sbin/", "/lib/", "/lib64/"}) {
            const std::string avecUsr = std::string("/usr") + racine;
            if (c.rfind(avecUsr, 0) == 0)
                ajoute(c.substr(4));
            else if (c.rfind(racine, 0) == 0)
                ajoute("/usr" + c);
        }
    }
    return chemins;
}

// Removes the epoch up to the first colon, then the revision from the last hyphen, so hyphens
// within the upstream part survive: "2:1.2-rc1-3" gives "1.2-rc1".
std::string VersionAmont(std::string version) {
    while (!version.empty() && (version.back() == '\n' || version.back() == ' '))
        version.pop_back();
    std::size_t epoque = version.find(':');
    if (epoque != std::string::npos)
        version.erase(0, epoque + 1);
    std::size_t revision = version.rfind('-');
    if (revision != std::string::npos && revision > 0)
        version.erase(revision);
    return version;
}

// Compares device and inode rather than names, so a symbolic or hard link to the running
// executable also matches.
bool EstNotreProgramme(const std::string& chemin) {
    using Etat = struct stat;
    Etat a{}, b{};
    return stat(chemin.c_str(), &a) == 0 && stat("/proc/self/exe", &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

} // namespace

UniChaine DonneApplicationShortVersion(const UniChemin& cheminExecutable) {
    std::string chemin = cheminExecutable.Natif();
    if (chemin.empty() || chemin[0] != '/')
        return {};
    // Tested before anything involving dpkg, so our own version is known even when no package owns
    // the program.
    if (EstNotreProgramme(chemin))
        return UniChaine(QUILLANE_VERSION_TEXTE);
    if (EstMotifGlob(chemin) || access(chemin.c_str(), F_OK) != 0)
        return {};
    std::string paquet = PaquetPossesseur(Orthographes(chemin));
    if (paquet.empty())
        return {};
    std::string version, erreurs;
    // One package is asked for here, so any non-zero status is a failure, unlike in the path
    // search.
    if (sdd::LanceProcessus({"dpkg-query", "-W", "-f=${Version}", paquet}, true, &version, &erreurs) != 0)
        return {};
    return UniChaine::DepuisUTF8(VersionAmont(version));
}

// ---- Sentences --------------------------------------------------------------------------------

namespace {

bool EstFinDePhrase(char16_t c) {
    return c == u'.' || c == u'!' || c == u'?' || c == u'\u2026';
}

bool EstFermant(char16_t c) {
    return c == u'"' || c == u'\'' || c == u')' || c == u']' || c == u'}' || c == u'\u00BB' ||
           c == u'\u201D' || c == u'\u2019' || c == u'\u203A';
}

// Kept apart from ordinary blanks because ProchaineFin lets these stand between the punctuation
// and a closing mark.
bool EstInsecable(char16_t c) {
    return c == u'\u00A0' || c == u'\u202F' || c == u'\u2009';
}

bool EstEspace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\u3000' || EstInsecable(c);
}

bool EstSautDeLigne(char16_t c) {
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == u'\u0085' || c == u'\u2028' ||
           c == u'\u2029';
}

// First position at or after j that ends a sentence: just after its punctuation and closers, or at a
// line break (which the next sentence does not include).
long ProchaineFin(std::u16string_view t, long j, bool& surSaut) {
    const long n = static_cast<long>(t.size());
    surSaut = false;
    while (j < n) {
        char16_t c = t[j];
        if (EstSautDeLigne(c)) {
            surSaut = true;
            return j;
        }
        if (!EstFinDePhrase(c)) {
            ++j;
            continue;
        }
        long k = j;
        // A run such as "?!" or "..." counts as one ending.
        while (k < n && EstFinDePhrase(t[k]))
            ++k;
        // Closing quotes and brackets, with the no-break space French puts before them.
        for (;;) {
            // s looks ahead past no-break spaces, but k moves only if a closer follows. In "Oui !
            // »" the guillemet joins the sentence; without one, the spaces stay outside it.
            long s = k;
            while (s < n && EstInsecable(t[s]))
                ++s;
            if (s < n && EstFermant(t[s]))
                k = s + 1;
            else
                break;
        }
        // Punctuation ends a sentence only before a blank, a line break or the end of the text.
        if (k == n || EstEspace(t[k]) || EstSautDeLigne(t[k]))
            return k;
        j = k; // "3.5", "www.exemple.fr": not an end
    }
    return n;
}

} // namespace

// Walks back from debut to find the start, then goes forward from one sentence end to the next
// until fin is reached. A range that spans several sentences therefore gets all of them.
void DEtenduePhrasePourEtendueDansChaine(const UniChaine& texte, long debut, long fin, long& debutPhrase,
                                         long& finPhrase) {
    const std::u16string_view t = texte.Vue();
    const long n = static_cast<long>(t.size());
    debut = std::clamp(debut, 0L, n);
    fin = std::clamp(fin, debut, n);

    long b = debut;
    while (b > 0) {
        char16_t c = t[b - 1];
        if (EstSautDeLigne(c))
            break;
        // A blank is a boundary only if punctuation precedes it, closers and blanks between them
        // allowed. In "Un. Deux" with debut 6, b moves back to 4, finds the space at 3 and the
        // full stop at 2, and stays at 4.
        if (EstEspace(c)) {
            long q = b - 1;
            while (q > 0 && EstEspace(t[q - 1]))
                --q;
            long p = q;
            while (p > 0 && (EstFermant(t[p - 1]) || EstEspace(t[p - 1])))
                --p;
            if (p > 0 && EstFinDePhrase(t[p - 1]))
                break;
            // Not a boundary: jump over the whole run of blanks at once.
            b = q;
            continue;
        }
        --b;
    }
    // Skips leading blanks but stops at debut, which keeps debutPhrase <= debut.
    while (b < debut && EstEspace(t[b]))
        ++b;
    debutPhrase = b;

    // Starts from the sentence start, not from fin: if the range ends just after a full stop, a
    // search from fin would miss that ending and take in the next sentence.
    long j = debutPhrase;
    for (;;) {
        bool surSaut = false;
        long f = ProchaineFin(t, j, surSaut);
        // A range ending on a line break stops there rather than taking the next line's sentence.
        if (f >= fin || f >= n || (surSaut && f + 1 >= fin)) {
            // f may fall short of fin, at a line break that is the range's last character; max
            // keeps the break inside the result.
            finPhrase = std::max(f, fin);
            return;
        }
        // A line break is returned as its own position, so it must be stepped over or the next
        // search would find it again.
        j = surSaut ? f + 1 : f;
    }
}
