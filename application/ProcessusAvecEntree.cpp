/*
 * Runs a program to its end while feeding it a text and collecting what it prints.
 * LanceProcessusAvecEntree creates the three channels, spawns the program, then waits on all of
 * them with poll, so that neither side blocks the other: input leaves in whatever pieces the
 * socket accepts while Capture empties the two output pipes. Descripteurs owns the six ends; −1
 * marks a closed one, and the loop ends when our three are closed. The exit status is collected
 * after that.
 */
#include "application/ProcessusAvecEntree.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

extern char** environ;

namespace {

// Closes in its destructor whatever has been opened so far, which covers every early return; ends
// not yet created are still −1.
struct Descripteurs {
    int fd[6] = {-1, -1, -1, -1, -1, -1};
    ~Descripteurs() {
        for (int& f : fd)
            Ferme(f);
    }
    // Resets the caller's variable to −1, so closing an end twice does nothing and the poll loop
    // stops watching it.
    static void Ferme(int& f) {
        if (f >= 0)
            ::close(f);
        f = -1;
    }
};

// Reads until the pipe is empty (EAGAIN), so fd must be non-blocking. Output past the limit is
// still read, since a full pipe would stall the program: with 1,048,000 bytes held and 8192 read,
// 576 are kept.
void Capture(int& fd, std::string* destination) {
    char tampon[8192];
    for (;;) {
        const ssize_t lus = ::read(fd, tampon, sizeof tampon);
        if (lus > 0) {
            if (destination && destination->size() < kTailleMaxCapture)
                destination->append(tampon, std::min<std::size_t>(static_cast<std::size_t>(lus),
                                                                  kTailleMaxCapture - destination->size()));
            continue;
        }
        if (lus < 0 && errno == EINTR)
            continue;
        if (lus < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        Descripteurs::Ferme(fd); // end of stream, or an error that ends it
        return;
    }
}

} // namespace

int LanceProcessusAvecEntree(const std::vector<std::string>& argv, std::string_view entree,
                             std::string* sortie, std::string* erreurs,
                             const std::vector<std::string>* environnement) {
    if (argv.empty())
        return -EINVAL;
    if (sortie)
        sortie->clear();
    if (erreurs)
        erreurs->clear();

    // 0, 1: standard input (a socket pair, so that writing to a program that left gives EPIPE rather
    // than SIGPIPE); 2, 3: standard output; 4, 5: standard error. Ours are the even ones.
    Descripteurs d;
    int paire[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, paire) != 0)
        return -errno;
    d.fd[0] = paire[0];
    d.fd[1] = paire[1];
    for (int i : {2, 4}) {
        int tube[2];
        if (::pipe2(tube, O_CLOEXEC) != 0)
            return -errno;
        d.fd[i] = tube[0];
        d.fd[i + 1] = tube[1];
    }

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributs;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributs);
    // The originals are close-on-exec but the copies made by dup2 are not, so of these ends the
    // program keeps just its 0, 1 and 2.
    posix_spawn_file_actions_adddup2(&actions, d.fd[1], 0);
    posix_spawn_file_actions_adddup2(&actions, d.fd[3], 1);
    posix_spawn_file_actions_adddup2(&actions, d.fd[5], 2);
    // The program starts with the default signal handling, whatever ours is.
    sigset_t vide, defauts;
    sigemptyset(&vide);
    sigemptyset(&defauts);
    sigaddset(&defauts, SIGPIPE);
    posix_spawnattr_setsigmask(&attributs, &vide);
    posix_spawnattr_setsigdefault(&attributs, &defauts);
    posix_spawnattr_setflags(&attributs, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // The pointers refer to the caller's strings, which outlive the spawn; a null pointer must end
    // each array.
    std::vector<char*> arguments;
    for (const std::string& a : argv)
        arguments.push_back(const_cast<char*>(a.c_str()));
    arguments.push_back(nullptr);
    std::vector<char*> variables;
    if (environnement) {
        for (const std::string& v : *environnement)
            variables.push_back(const_cast<char*>(v.c_str()));
        variables.push_back(nullptr);
    }

    pid_t pid = -1;
    // posix_spawnp returns the error number instead of setting errno.
    const int erreurLancement = ::posix_spawnp(&pid, arguments[0], &actions, &attributs, arguments.data(),
                                               environnement ? variables.data() : environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributs);
    if (erreurLancement != 0)
        return -erreurLancement;
    // If we kept the write ends open ourselves, the pipes would never report end of stream and the
    // loop would not finish.
    for (int i : {1, 3, 5})
        Descripteurs::Ferme(d.fd[i]);
    for (int i : {0, 2, 4})
        ::fcntl(d.fd[i], F_SETFL, ::fcntl(d.fd[i], F_GETFL) | O_NONBLOCK);

    std::size_t ecrits = 0;
    // Nothing to send: closing at once gives the program its end of file.
    if (entree.empty())
        Descripteurs::Ferme(d.fd[0]);
    while (d.fd[0] >= 0 || d.fd[2] >= 0 || d.fd[4] >= 0) {
        pollfd attentes[3];
        nfds_t n = 0;
        if (d.fd[0] >= 0)
            attentes[n++] = {d.fd[0], POLLOUT, 0};
        if (d.fd[2] >= 0)
            attentes[n++] = {d.fd[2], POLLIN, 0};
        if (d.fd[4] >= 0)
            attentes[n++] = {d.fd[4], POLLIN, 0};
        if (::poll(attentes, n, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (nfds_t i = 0; i < n; ++i) {
            if (!attentes[i].revents)
                continue;
            if (attentes[i].fd == d.fd[0]) {
                const ssize_t envoyes = ::send(d.fd[0], entree.data() + ecrits, entree.size() - ecrits,
                                               MSG_NOSIGNAL | MSG_DONTWAIT);
                // A partial send keeps the rest for the next round: if 60 of 100 bytes are
                // accepted, the next send starts at offset 60.
                if (envoyes > 0)
                    ecrits += static_cast<std::size_t>(envoyes);
                const bool fini = ecrits == entree.size();
                const bool echec = envoyes < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK;
                if (fini || echec || (attentes[i].revents & (POLLERR | POLLHUP)))
                    Descripteurs::Ferme(d.fd[0]);
            } else if (attentes[i].fd == d.fd[2]) {
                Capture(d.fd[2], sortie);
            } else {
                Capture(d.fd[4], erreurs);
            }
        }
    }
    for (int& f : d.fd)
        Descripteurs::Ferme(f);

    int statut = 0;
    while (::waitpid(pid, &statut, 0) < 0) {
        if (errno != EINTR)
            return -errno;
    }
    if (WIFEXITED(statut))
        return WEXITSTATUS(statut);
    // A program killed by SIGKILL (9) gives 137.
    if (WIFSIGNALED(statut))
        return 128 + WTERMSIG(statut);
    return -1;
}
