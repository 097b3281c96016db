#include "fondrel/qt/BoucleQt.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <system_error>

#include <sys/eventfd.h>
#include <unistd.h>

namespace sdd {

BoucleQt::BoucleQt() : monFil(std::this_thread::get_id()) {
    if (!QThread::currentThread()->eventDispatcher())
        throw std::logic_error("BoucleQt : le fil n'a pas de boucle Qt");
    monEventFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (monEventFd < 0)
        throw std::system_error(errno, std::generic_category(), "BoucleQt : eventfd");
    monNotificateur = std::make_unique<QSocketNotifier>(monEventFd, QSocketNotifier::Read);
    QObject::connect(monNotificateur.get(), &QSocketNotifier::activated, [this] { Traite(); });
}

BoucleQt::~BoucleQt() {
    monNotificateur.reset();
    close(monEventFd);
}

void BoucleQt::Poste(std::function<void()> tache) {
    if (!tache)
        return;
    {
        std::lock_guard verrou(monMutex);
        mesTaches.push_back(std::move(tache));
    }
    Reveille();
}

void BoucleQt::Reveille() {
    const std::uint64_t un = 1;
    // EAGAIN only when the counter is full, which still leaves the descriptor readable.
    while (write(monEventFd, &un, sizeof un) < 0 && errno == EINTR) {
    }
}

void BoucleQt::Traite() {
    std::uint64_t compte;
    while (read(monEventFd, &compte, sizeof compte) < 0 && errno == EINTR) {
    }
    std::size_t aFaire;
    {
        std::lock_guard verrou(monMutex);
        aFaire = mesTaches.size();
    }
    for (std::size_t i = 0; i < aFaire; ++i) {
        std::function<void()> tache;
        bool reste;
        {
            std::lock_guard verrou(monMutex);
            if (mesTaches.empty())
                return;
            tache = std::move(mesTaches.front());
            mesTaches.pop_front();
            reste = !mesTaches.empty();
        }
        // Should this task run a nested event loop, the next ones run there.
        if (reste)
            Reveille();
        ExecuteSansPropager(tache, "boucle Qt");
    }
}

namespace {

std::unique_ptr<BoucleQt>& BoucleInstallee() {
    static std::unique_ptr<BoucleQt> boucle;
    return boucle;
}

void DesinstalleALaFinDeLApplication() {
    DesinstalleBoucleQt();
}

} // namespace

void InstalleBoucleQt() {
    auto* application = QCoreApplication::instance();
    if (!application)
        throw std::logic_error("InstalleBoucleQt : pas de QCoreApplication");
    if (application->thread() != QThread::currentThread())
        throw std::logic_error("InstalleBoucleQt : hors du fil de l'application");
    auto nouvelle = std::make_unique<BoucleQt>();
    MetsBouclePrincipale(nouvelle.get());
    BoucleInstallee() = std::move(nouvelle);
    // Called at the start of the application's destructor, while the event dispatcher still exists.
    qRemovePostRoutine(DesinstalleALaFinDeLApplication);
    qAddPostRoutine(DesinstalleALaFinDeLApplication);
}

void DesinstalleBoucleQt() {
    auto& boucle = BoucleInstallee();
    if (!boucle)
        return;
    // Only when it is still the main loop; once this returns, no thread posts to it any longer.
    if (&DonneBouclePrincipale() == boucle.get())
        MetsBouclePrincipale(nullptr);
    boucle.reset();
}

} // namespace sdd
