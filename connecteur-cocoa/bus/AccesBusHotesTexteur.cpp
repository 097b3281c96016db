/*
 * Opens connections to text hosts on the bus and forwards the agents' other requests to the
 * program's services when there are any. ConnecteHote builds a proxy, asks who owns its bus name
 * and gives up with null if that owner is refused. The connection it returns keeps the accepted
 * pid and compares it with the current owner at each validity test.
 */
#include "connecteur-cocoa/bus/AccesBusHotesTexteur.h"

#include "connecteur-cocoa/bus/ProxyQuilProtoTexteur.h"
#include "connecteur-cocoa/interfaces/QuilProtoTexteur.h"
#include "connecteur-cocoa/interfaces/ServicesProgramme.h"
#include "envoibus/EnvoiSynchrone.h"
#include "processus/UtilitairesProcessus.h"

#include <unistd.h>

#include <utility>

namespace {

// Owns the proxy, so the reference from Hote() lasts as long as the connection. It has its own
// copy of the pid reader: replacing the readers later doesn't affect connections already open.
class ConnexionBusHote final : public ConnexionHoteTexteur {
public:
    ConnexionBusHote(std::unique_ptr<ProxyQuilProtoTexteur> proxy, long long pid,
                     AccesBusHotesTexteur::LectureProprietaire lecturePid)
        : monProxy(std::move(proxy)), monPid(pid), maLecturePid(std::move(lecturePid)) {}

    QuilProtoTexteur& Hote() override { return *monProxy; }
    bool EstValide() override {
        try {
            // An unknown owner (-1) can't match, since the stored pid was accepted as positive.
            return maLecturePid(monProxy->DonneNomBus()) == monPid;
        } catch (...) {
            // A failed reading counts as a lost host.
            return false;
        }
    }

private:
    std::unique_ptr<ProxyQuilProtoTexteur> monProxy;
    long long monPid;
    AccesBusHotesTexteur::LectureProprietaire maLecturePid;
};

} // namespace

// With local uid 1000, an owner (1000, 4242) passes when 0 or 4242 is expected and fails when 4243
// is. The sign tests come first so that an unknown -1 is refused whatever it is compared with.
bool ProprietaireHoteEstAccepte(long long uid, long long pid, long long uidLocal, std::int32_t pidAttendu) {
    if (uid < 0 || pid <= 0 || uid != uidLocal)
        return false;
    return pidAttendu == 0 || pid == pidAttendu;
}

AccesBusHotesTexteur::AccesBusHotesTexteur(InterfaceServicesProgramme* services)
    : mesServices(services), monDelai(kDelaiHoteTexteur), monUid(&DonneUidProprietaireNom),
      monPid(&DonnePidProprietaireNom), monUidLocal(static_cast<long long>(::getuid())) {}

void AccesBusHotesTexteur::MetsLecturesProprietaire(LectureProprietaire uid, LectureProprietaire pid) {
    monUid = std::move(uid);
    monPid = std::move(pid);
}

std::unique_ptr<ConnexionHoteTexteur> AccesBusHotesTexteur::ConnecteHote(const UniChaine& nomEnregistre,
                                                                         std::int32_t pidAttendu) {
    std::unique_ptr<ProxyQuilProtoTexteur> proxy = ProxyQuilProtoTexteur::Cree(nomEnregistre);
    if (!proxy)
        return nullptr;
    // Read once: the pid that is checked is the one the connection remembers. A second reading
    // could return a new owner that was not checked.
    const long long pid = monPid(proxy->DonneNomBus());
    if (!ProprietaireHoteEstAccepte(monUid(proxy->DonneNomBus()), pid, monUidLocal, pidAttendu))
        return nullptr;
    proxy->MetsDelai(monDelai);
    return std::make_unique<ConnexionBusHote>(std::move(proxy), pid, monPid);
}

QuilProtoTexteur* AccesBusHotesTexteur::TrouveHoteLocal(const UniChaine& nomEnregistre) {
    // Missing services and a missing registry give the same answer as an unknown name: null.
    InterfaceRegistreTexteursLocaux* registre =
        mesServices ? mesServices->DonneRegistreTexteursLocaux() : nullptr;
    return registre ? registre->TrouveTexteurLocal(nomEnregistre) : nullptr;
}

void AccesBusHotesTexteur::AfficheAlerte(int type, const UniChaine& titre, const UniChaine& message) {
    if (mesServices)
        mesServices->AfficheAlerte(type, titre, message);
}

bool AccesBusHotesTexteur::ExclureTexteReprisCourriel() {
    return mesServices ? mesServices->ExclureTexteReprisCourriel() : true;
}

bool AccesBusHotesTexteur::EnvoieCourrielParWebSocket(const UniChaine& identificateur,
                                                      const UniChaine& texteur) {
    return mesServices && mesServices->EnvoieCourrielParWebSocket(identificateur, texteur);
}

UniChaine AccesBusHotesTexteur::DonneIdentifiantApplication(std::int32_t pid) {
    return DonneIdentifiantApplicationDuProcessus(pid);
}
