#pragma once

// The surroundings of the plug-in's agents as the program gives them: hosts of other programs on the
// session bus, the program's own documents through its registry, and the program's alerts, settings
// and agent client through its services (InterfaceServicesProgramme).
//
// A host of another program is trusted with nothing unless the owner of its bus name runs as our user
// and, when the agent knows the host's process, is that process: any process of the session may take
// a name of the form "Mail-<pid>-…", and the bus (not the host) tells who owns it, so that answer
// cannot be forged. A connection stays valid while the name keeps the owner it had when opened.
//
// Without services (the program did not hand them over) there is no local document, no alert is
// shown, quoted text is excluded and no mail is sent. Main thread only.

#include "connecteur-cocoa/EnvironnementTexteurCocoa.h"

#include <QString>

#include <cstdint>
#include <functional>

class InterfaceServicesProgramme;

// Whether a host whose bus name is owned by (uid, pid) may be used: both known, the uid ours, and the
// pid the expected one when one is expected (pidAttendu other than 0).
bool ProprietaireHoteEstAccepte(long long uid, long long pid, long long uidLocal, std::int32_t pidAttendu);

class AccesBusHotesTexteur : public EnvironnementTexteurCocoa {
public:
    // Who owns a bus name (−1: unknown); the bus's own answers unless replaced (tests).
    using LectureProprietaire = std::function<long long(const QString& nomBus)>;

    explicit AccesBusHotesTexteur(InterfaceServicesProgramme* services);

    // The program's services (null: none); those of later calls.
    void MetsServices(InterfaceServicesProgramme* services) { mesServices = services; }
    // Time-out of every exchange with a bus host, in ticks of 1/60 s (10 seconds unless changed).
    void MetsDelai(long ticks) { monDelai = ticks; }
    void MetsLecturesProprietaire(LectureProprietaire uid, LectureProprietaire pid);
    void MetsUidLocal(long long uid) { monUidLocal = uid; }

    std::unique_ptr<ConnexionHoteTexteur> ConnecteHote(const UniChaine& nomEnregistre,
                                                       std::int32_t pidAttendu) override;
    QuilProtoTexteur* TrouveHoteLocal(const UniChaine& nomEnregistre) override;
    void AfficheAlerte(int type, const UniChaine& titre, const UniChaine& message) override;
    bool ExclureTexteReprisCourriel() override;
    bool EnvoieCourrielParWebSocket(const UniChaine& identificateur, const UniChaine& texteur) override;
    UniChaine DonneIdentifiantApplication(std::int32_t pid) override;

private:
    InterfaceServicesProgramme* mesServices;
    long monDelai;
    LectureProprietaire monUid;
    LectureProprietaire monPid;
    long long monUidLocal;
};
