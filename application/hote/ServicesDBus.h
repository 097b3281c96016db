#pragma once

// The three services of the program on the session bus, beside its requests: under the program's bus
// name, at /com/tolvane/Quillane/Services, the interface com.tolvane.Quillane.Services has
//
//   correcteur(s texte, a{sv} proprietes)
//   dictionnaires(s texte, a{sv} proprietes)
//   guides(s texte, a{sv} proprietes)
//
// `texte` is the plain text of the call ("" when there is none); `proprietes` the optional property
// list (empty: none) with the keys "processusId" (integer), "selection", "titre", "texteID" (strings),
// "ouvrage", "version" (four-character codes, as text or as their 32-bit value); other keys are
// ignored. The reply is empty.
//
// Only callers of the program's user are served (com.tolvane.Quillane.Erreur.AccesRefuse otherwise); a
// property list of the wrong types gets org.freedesktop.DBus.Error.InvalidArgs, one whose process or
// text may not be used com.tolvane.Quillane.Erreur.AccesRefuse.
//
// The command line reaches the same services: TraiteServiceLigneDeCommande.

#include "application/QuilSystemServices.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QVariantMap>

#include <sys/types.h>

inline constexpr const char* kCheminObjetServices = "/com/tolvane/Quillane/Services";
inline constexpr const char* kInterfaceServices = "com.tolvane.Quillane.Services";

// Reads a property list; false with a reason for a known key of the wrong type.
bool LisChargeServices(const QVariantMap& valeurs, ChargeServices& charge, QString& raison);
// The call of a text and a property list (an empty list is none, an empty text is none).
AppelServices DonneAppelServices(const QString& texte, const ChargeServices* charge);
// The property list as the bus carries it (absent fields left out).
QVariantMap VersVariantMap(const ChargeServices& charge);

class ServicesDBus : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.tolvane.Quillane.Services")

public:
    // `services` must outlive this object.
    explicit ServicesDBus(QuilSystemServices& services, QObject* parent = nullptr);
    ~ServicesDBus() override;

    // Registers the object on the connection (the program's service owns the name). False when the
    // path is taken or the connection is down.
    bool Enregistre(QDBusConnection connexion = QDBusConnection::sessionBus());

    // The uid of the callers served: the program's own unless changed (tests).
    void MetsUidLocal(uid_t uid) { monUidLocal = uid; }

public Q_SLOTS:
    void correcteur(const QString& texte, const QVariantMap& proprietes);
    void dictionnaires(const QString& texte, const QVariantMap& proprietes);
    void guides(const QString& texte, const QVariantMap& proprietes);

private:
    void Sers(const char* nom, const QString& texte, const QVariantMap& proprietes);

    QuilSystemServices& mesServices;
    QDBusConnection maConnexion;
    uid_t monUidLocal;
    bool monEnregistre = false;
};

// ---- Command line
//
//   Quillane -correcteur|-dictionnaires|-guides [texte] [-processusId N] [-selection S] [-titre S]
//            [-texteID S] [-ouvrage CODE] [-version CODE]
//
// A text "-" is read from standard input. The call goes to the running instance over the session bus.
// Answers true when the process is done (forwarded, or refused / malformed: a message on standard
// error), with its exit code; false when the arguments hold no service, or when no instance runs: the
// call then waits (DonneServiceLigneDeCommandeEnAttente) for the program this process becomes.
bool TraiteServiceLigneDeCommande(int argc, char** argv, int* codeSortie);

struct ServiceLigneDeCommande {
    QString nom; // "correcteur", "dictionnaires" or "guides"
    QString texte;
    QVariantMap proprietes;
};

// Parses the arguments: false when they hold no service option; `erreur` set when they are malformed.
bool LisServiceLigneDeCommande(const QStringList& arguments, ServiceLigneDeCommande& service,
                               QString& erreur);
// Calls the service on `destination` over the connection; false with the error's text.
bool EnvoieServiceAInstance(QDBusConnection connexion, const QString& destination,
                            const ServiceLigneDeCommande& service, QString& erreur);
// The call kept by TraiteServiceLigneDeCommande when no instance ran (taken once), and serving it
// in this program once it has started; false with a reason when it was refused.
bool ServeServiceLigneDeCommandeEnAttente(QuilSystemServices& services, QString* raison = nullptr);
bool ServiceLigneDeCommandeEstEnAttente();
