/*
 * Starts child programs with posix_spawn and reports how they end. Both public functions forward
 * to Lance, which opens the capture pipes, prepares the child's descriptors, signals and session
 * or group, and spawns it. A child nobody waits for is left to a detached thread; otherwise
 * LisJusquAuBout drains the pipes first and the status is collected after, since a child blocked
 * on a full pipe would not exit. Failures are negative errno values, so they cannot be confused
 * with an exit status or 128 + signal.
 */
#include "fondrel/Processus.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <algorithm>
#include <optional>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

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
    // −1 marks an end as closed or not opened; Lance passes it on as it is for a stream that is
    // not captured.
    int fd[2] = {-1, -1};
    ~Tube() { Ferme(); }
    // Close-on-exec keeps these descriptors out of programs started at the same moment by other
    // threads; the copies made by dup2 in the child do not carry the flag.
    bool Ouvre() { return pipe2(fd, O_CLOEXEC) == 0; }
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

using Horloge = std::chrono::steady_clock;

// Reads both pipes to their end (either may be absent: fd < 0); with a deadline, false when it
// passes before both ends are reached.
bool LisJusquAuBout(int fdSortie, std::string* sortie, int fdErreurs, std::string* erreurs,
                    std::optional<Horloge::time_point> echeance = std::nullopt) {
    char tampon[4096];
    pollfd attente[2];
    std::string* cibles[2] = {sortie, erreurs};
    attente[0] = {fdSortie, POLLIN, 0};
    attente[1] = {fdErreurs, POLLIN, 0};
    while (attente[0].fd >= 0 || attente[1].fd >= 0) {
        int attenteMs = -1;
        // Recomputed on each turn, as poll may return early for data or a signal. Rounding up
        // turns 0.3 ms left into 1, not into 0, which would count as expired.
        if (echeance) {
            const auto reste = std::chrono::ceil<std::chrono::milliseconds>(*echeance - Horloge::now()).count();
            if (reste <= 0)
                return false;
            attenteMs = static_cast<int>(std::min<long long>(reste, INT_MAX));
        }
        const int pret = poll(attente, 2, attenteMs);
        if (pret < 0) {
            if (errno == EINTR)
                continue;
            return true;
        }
        if (pret == 0)
            continue; // the deadline is checked above
        for (int i = 0; i < 2; ++i) {
            // A closed writer may show as POLLHUP without POLLIN, so any event leads to a read,
            // which then gives 0 at the end.
            if (attente[i].fd < 0 || attente[i].revents == 0)
                continue;
            ssize_t n = read(attente[i].fd, tampon, sizeof tampon);
            if (n > 0)
                cibles[i]->append(tampon, static_cast<std::size_t>(n));
            else if (n == 0 || errno != EINTR)
                attente[i].fd = -1; // poll ignores negative descriptors
        }
    }
    return true;
}

// Blocks until the child ends and reaps it, so it must succeed only once per pid: exit code 3
// gives 3, SIGKILL (9) gives 137.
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

namespace {

int Lance(std::vector<std::string> argv, bool attendre, std::string* sortie, std::string* erreurs,
          std::optional<std::chrono::milliseconds> delaiMax) {
    if (argv.empty() || argv[0].empty())
        return -EINVAL;
    // These pointers lead into the strings of argv, which must stay unchanged until the spawn; the
    // extra place is for the closing null.
    std::vector<char*> arguments;
    arguments.reserve(argv.size() + 1);
    for (auto& a : argv)
        arguments.push_back(a.data());
    arguments.push_back(nullptr);

    // Nobody would read the pipes of a child left to itself.
    if (!attendre)
        sortie = erreurs = nullptr;
    Tube tubeSortie, tubeErreurs;
    if ((sortie && !tubeSortie.Ouvre()) || (erreurs && !tubeErreurs.Ouvre()))
        return -errno;

    ActionsLancement l;
    // The child performs these actions in the order added: the dup2 calls must precede the closing
    // of descriptors from 3 up, which takes the pipes' originals.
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
    sigfillset(&tous);
    posix_spawnattr_setsigmask(&l.attributs, &aucun);
    posix_spawnattr_setsigdefault(&l.attributs, &tous);
    short drapeaux = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (!attendre)
        drapeaux |= POSIX_SPAWN_SETSID; // a launched browser must outlive our terminal
    else if (delaiMax) {
        // A group of its own, so that a time-out also stops what the program started.
        drapeaux |= POSIX_SPAWN_SETPGROUP;
        posix_spawnattr_setpgroup(&l.attributs, 0);
    }
    posix_spawnattr_setflags(&l.attributs, drapeaux);

    pid_t pid = 0;
    int erreur = posix_spawnp(&pid, arguments[0], &l.actions, &l.attributs, arguments.data(), environ);
    // While this process holds a write end, the matching read end cannot report the end of the
    // stream.
    tubeSortie.FermeEcriture();
    tubeErreurs.FermeEcriture();
    if (erreur != 0)
        return -erreur;

    if (!attendre) {
        std::thread([pid] { AttendsFin(pid); }).detach();
        return 0;
    }
    if (!delaiMax) {
        if (sortie || erreurs)
            LisJusquAuBout(tubeSortie.fd[0], sortie, tubeErreurs.fd[0], erreurs);
        return AttendsFin(pid);
    }
    // One deadline covers both reading and waiting.
    const Horloge::time_point echeance = Horloge::now() + *delaiMax;
    bool aTemps = LisJusquAuBout(tubeSortie.fd[0], sortie, tubeErreurs.fd[0], erreurs, echeance);
    // Both streams closed: the program may still run (or have detached its output); wait until the end.
    while (aTemps) {
        int statut = 0;
        // waitpid has no time limit, hence a probe that returns 0 while the child runs, repeated
        // every 2 ms. With a zero delay and no capture, one probe still takes place.
        const pid_t fini = waitpid(pid, &statut, WNOHANG);
        if (fini == pid) {
            if (WIFEXITED(statut))
                return WEXITSTATUS(statut);
            if (WIFSIGNALED(statut))
                return 128 + WTERMSIG(statut);
            return -ECHILD;
        }
        if (fini < 0 && errno != EINTR)
            return -errno;
        if (Horloge::now() >= echeance)
            aTemps = false;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The child is not reaped yet, so its pid, also its group's number, cannot have been reused.
    kill(-pid, SIGKILL);
    AttendsFin(pid);
    return sdd::kDelaiProcessusDepasse;
}

} // namespace

namespace sdd {

int LanceProcessus(std::vector<std::string> argv, bool attendre, std::string* sortie, std::string* erreurs) {
    return Lance(std::move(argv), attendre, sortie, erreurs, std::nullopt);
}

int LanceProcessus(std::vector<std::string> argv, std::string* sortie, std::string* erreurs,
                   std::chrono::milliseconds delaiMax) {
    // A negative delay counts as zero.
    return Lance(std::move(argv), true, sortie, erreurs, std::max(delaiMax, std::chrono::milliseconds(0)));
}

} // namespace sdd
