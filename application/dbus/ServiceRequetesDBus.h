#pragma once

// The program's service on the session bus: it owns "com.tolvane.Quillane" and serves, at
// /com/tolvane/Quillane, the interface com.tolvane.Quillane.Requetes with one method:
//
//   Requete(s classe, s evenement, a{sv} parametres)
//
// `classe` is "QulQ", `evenement` one of "Corr", "Dico", "Syno", "Conj", "Gram", "Modu", "FeMC",
// "RePW", and the parameters are keyed by their four-character keys ("----", "Ouvr", "titr", "mot ",
// "Vers", "QuiA", "pid ", "txtr", "idCo"): texts as strings, numbers as 32-bit integers, the module and
// work codes as four-character strings (or their 32-bit value). The reply is empty and comes at once;
// the request is served on a later turn of the main loop.
//
// Only callers that run as the same user are served (a request can name another process's document);
// others get the error com.tolvane.Quillane.Erreur.AccesRefuse. Malformed requests get
// org.freedesktop.DBus.Error.InvalidArgs. When too many requests already wait (kMaxRequetesEnAttente),
// com.tolvane.Quillane.Erreur.Occupe. The reasons of the errors are in the interface language.

#include "fondrel/UniChaine.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QVariantMap>

#include <sys/types.h>

#include <initializer_list>

class QDBusMessage;
class RequetesTexteursCocoa;
struct ParametresRequete;

inline constexpr const char* kNomBusQuillane = "com.tolvane.Quillane";
inline constexpr const char* kCheminObjetRequetes = "/com/tolvane/Quillane";
inline constexpr const char* kInterfaceRequetes = "com.tolvane.Quillane.Requetes";
inline constexpr const char* kErreurAccesRefuse = "com.tolvane.Quillane.Erreur.AccesRefuse";
inline constexpr const char* kErreurOccupe = "com.tolvane.Quillane.Erreur.Occupe";

// The uid of the sender of a call, asked of the bus while the call is being received (later the
// sender may be gone); −1 when the bus cannot tell. A caller that expects no reply need not wait:
// it may have left the bus before its call is read. Its uid is then the bus's own, since a session
// bus admits only the connections of the user it runs as.
long long DonneUidAppelant(const QDBusConnection& connexion, const QDBusMessage& message);
// A translated text (_Tr) with its "{1}", "{2}" … filled, for the replies and the command line.
QString TexteRempli(const UniChaine& modele, std::initializer_list<QString> valeurs = {});
// The reason given with com.tolvane.Quillane.Erreur.Occupe.
QString DonneRaisonOccupe();

// A four-character code from its text (exactly four Latin-1 characters) or its number; false otherwise.
bool LisCodeQuatre(const QVariant& valeur, uint32_t& code);
// Reads the parameters of a request; false with a reason for a key of the wrong type.
bool LisParametresRequete(const QVariantMap& valeurs, uint32_t evenement, ParametresRequete& sortie,
                          QString& raison);

class ServiceRequetesDBus : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.tolvane.Quillane.Requetes")

public:
    // `requetes` records and serves the requests; it must outlive the service.
    explicit ServiceRequetesDBus(RequetesTexteursCocoa& requetes, QObject* parent = nullptr);
    ~ServiceRequetesDBus() override;

    // Registers the object and takes the name on `connexion`. False when either failed (another
    // copy of the program owns the name).
    bool Enregistre(QDBusConnection connexion = QDBusConnection::sessionBus());

    // The uid of the processes served: the program's own unless changed (tests).
    void MetsUidLocal(uid_t uid) { monUidLocal = uid; }

    // Whether the caller of the bus call under way (on this object, or on an adaptor that is its
    // child) runs as the program's user; true for a direct call from inside the program.
    bool AppelantCourantEstAutorise();

public Q_SLOTS:
    void Requete(const QString& classe, const QString& evenement, const QVariantMap& parametres);

private:
    RequetesTexteursCocoa& mesRequetes;
    QDBusConnection maConnexion;
    uid_t monUidLocal;
    bool monEnregistre = false;
};
