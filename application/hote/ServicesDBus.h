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
// ignored.
//
// The reply comes at once, before the service is rendered: a service may show windows and alerts that
// wait for the user, and no caller may wait for that (nor may a modal loop run inside a bus method,
// where every new call would open one more). The reply is empty when the call is accepted; the call
// is then served on a later turn of the main loop, after those accepted before it. It is refused with
//   com.tolvane.Quillane.Erreur.AccesRefuse    a caller of another user (its uid is asked of the bus
//                                              on arrival), or a property list whose process or text
//                                              may not be used;
//   org.freedesktop.DBus.Error.InvalidArgs     a property list of the wrong types;
//   com.tolvane.Quillane.Erreur.Occupe         too many accepted calls already wait
//                                              (kMaxRequetesEnAttente), or, for "correcteur", the
//                                              corrector windows open and the correction calls
//                                              waiting reach the bound (Appli::kMaxCorrecteurs);
//                                              the caller may try again later.
// A caller that expects no reply is served all the same. The reasons are in the interface language.
//
// The command line reaches the same services: TraiteServiceLigneDeCommande.

#include "application/requetes/QuilSystemServices.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QVariantMap>

#include <sys/types.h>

#include <cstddef>
#include <deque>

inline constexpr const char* kCheminObjetServices = "/com/tolvane/Quillane/Services";
inline constexpr const char* kInterfaceServices = "com.tolvane.Quillane.Services";
// The property by which the program's own command line names itself as the origin of a call (its text
// is then said to come from the command line); taken out before the property list is read.
inline constexpr const char* kProprieteProvenance = "provenance";
inline constexpr const char* kProvenanceBusLigneDeCommande = "ligne-de-commande";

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

    // Accepted calls not yet served.
    std::size_t DonneNombreEnAttente() const { return mesAppels.size(); }

public Q_SLOTS:
    void correcteur(const QString& texte, const QVariantMap& proprietes);
    void dictionnaires(const QString& texte, const QVariantMap& proprietes);
    void guides(const QString& texte, const QVariantMap& proprietes);

private:
    struct AppelEnAttente {
        UniChaine nom;
        AppelServices appel;
    };

    void Recois(const char* nom, const QString& texte, const QVariantMap& proprietes);
    void Refuse(const QString& erreur, const QString& raison);
    bool SersSuivant();

    QuilSystemServices& mesServices;
    QDBusConnection maConnexion;
    uid_t monUidLocal;
    bool monEnregistre = false;
    std::deque<AppelEnAttente> mesAppels;
    bool maCorrectionEnService = false; // a correction call is being served
    ServiceDiffere monService; // after the queue it serves
};

// ---- Command line
//
//   Quillane -correcteur|-dictionnaires|-guides [texte] [-processusId N] [-selection S] [-titre S]
//            [-texteID S] [-ouvrage CODE] [-version CODE]
//
// A text "-" is read from standard input. The call goes to the running instance over the session bus.
// Answers true when the process is done (forwarded, or refused / malformed: a message on standard
// error, in the system's language), with its exit code; false when the arguments hold no service, or
// when no instance runs: the call then waits (ServeServiceLigneDeCommandeEnAttente) for the program
// this process becomes. Needs no QCoreApplication: it runs before the program makes one.
bool TraiteServiceLigneDeCommande(int argc, char** argv, int* codeSortie);

struct ServiceLigneDeCommande {
    QString nom; // "correcteur", "dictionnaires" or "guides"
    QString texte;
    QVariantMap proprietes;
};

// Parses the arguments: false when they hold no service option; `erreur` set when they are malformed.
bool LisServiceLigneDeCommande(const QStringList& arguments, ServiceLigneDeCommande& service,
                               QString& erreur);
// Calls the service on `destination` over the connection; false with the error as the user reads it
// (DonneTexteErreurService).
bool EnvoieServiceAInstance(QDBusConnection connexion, const QString& destination,
                            const ServiceLigneDeCommande& service, QString& erreur);
// The sentence, in the interface language, for an error of the bus: our own refusals and the bus's
// usual failures (no instance, no reply, access denied, connection lost) each have theirs; any other
// error keeps its message after a lead-in.
QString DonneTexteErreurService(const QString& nomErreur, const QString& message);
// The call kept by TraiteServiceLigneDeCommande when no instance ran (taken once), and serving it
// in this program once it has started; false with a reason when it was refused.
bool ServeServiceLigneDeCommandeEnAttente(QuilSystemServices& services, QString* raison = nullptr);
bool ServiceLigneDeCommandeEstEnAttente();
