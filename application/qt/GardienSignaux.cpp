#include "application/qt/GardienSignaux.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kSignaux[] = {SIGTERM, SIGINT, SIGHUP};
// The write end of the active guard's pipe; -1 when none.
volatile std::sig_atomic_t gDescripteurEcriture = -1;
struct sigaction gAnciennes[3];
// Any thread may take the signal, the main thread reads it: an atomic that needs no lock is safe in
// a handler and seen by the other threads.
std::atomic<int> gSignalRecu{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void RecoisSignal(int signal) {
    const int sauve = errno;
    gSignalRecu.store(signal, std::memory_order_relaxed);
    const int descripteur = gDescripteurEcriture;
    if (descripteur >= 0) {
        const unsigned char octet = static_cast<unsigned char>(signal);
        // A full pipe loses the signal, but then one of the same kind is already waiting.
        [[maybe_unused]] const ssize_t ecrit = ::write(descripteur, &octet, 1);
    }
    errno = sauve;
}

} // namespace

GardienSignaux::GardienSignaux(std::function<void(int)> action, QObject* parent)
    : QObject(parent), monAction(std::move(action)) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, mesDescripteurs) != 0)
        return;
    ::fcntl(mesDescripteurs[0], F_SETFL, O_NONBLOCK);
    ::fcntl(mesDescripteurs[1], F_SETFL, O_NONBLOCK);
    gDescripteurEcriture = mesDescripteurs[0];
    monNotificateur = new QSocketNotifier(mesDescripteurs[1], QSocketNotifier::Read, this);
    connect(monNotificateur, &QSocketNotifier::activated, this, &GardienSignaux::Lis);
    struct sigaction nouvelle = {};
    nouvelle.sa_handler = RecoisSignal;
    sigemptyset(&nouvelle.sa_mask);
    nouvelle.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i)
        ::sigaction(kSignaux[i], &nouvelle, &gAnciennes[i]);
}

GardienSignaux::~GardienSignaux() {
    if (monNotificateur) {
        for (int i = 0; i < 3; ++i)
            ::sigaction(kSignaux[i], &gAnciennes[i], nullptr);
        gDescripteurEcriture = -1;
    }
    for (int descripteur : mesDescripteurs)
        if (descripteur >= 0)
            ::close(descripteur);
}

int GardienSignaux::DonneSignalRecu() {
    return gSignalRecu.load(std::memory_order_relaxed);
}

void GardienSignaux::Lis() {
    unsigned char octets[16];
    for (;;) {
        const ssize_t lus = ::read(mesDescripteurs[1], octets, sizeof octets);
        if (lus <= 0)
            break;
        for (ssize_t i = 0; i < lus; ++i)
            if (monAction)
                monAction(octets[i]);
    }
}
