/*
 * Brings requests for the correcteur, dictionnaires and guides services to QuilSystemServices by
 * two roads, the session bus and the command line. A bus call enters through Recois, which settles
 * the reply at once and queues the work; SersSuivant later takes one call per run. On the command
 * line, TraiteServiceLigneDeCommande sends the request to a running instance, or keeps it in
 * gServiceEnAttente until this process has started and ServeServiceLigneDeCommandeEnAttente serves
 * it. Both roads read their properties through LisChargeServices, so the same types are accepted
 * and the same reasons given.
 */
#include "application/hote/ServicesDBus.h"

#include "application/dbus/InterfaceAgentQuillane.h"
#include "application/dbus/ServiceRequetesDBus.h"
#include "application/requetes/RequeteTexteur.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusReply>
#include <QMetaType>
#include <QStringList>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

namespace {

// The rule shared by the three readers: a missing key is a success that leaves `sortie` unset, so
// it stays distinct from an empty value. A value of the wrong type gives false, fills `raison` and
// leaves `sortie` alone.
bool LisTexte(const QVariantMap& valeurs, const char* cle, std::optional<UniChaine>& sortie,
              QString& raison) {
    const auto it = valeurs.constFind(QLatin1String(cle));
    if (it == valeurs.constEnd())
        return true;
    if (it->metaType().id() != QMetaType::QString) {
        raison = TexteRempli(_Tr("la propriété « {1} » doit être une chaîne"), {QLatin1String(cle)});
        return false;
    }
    sortie = DepuisQString(it->toString());
    return true;
}

bool LisCode(const QVariantMap& valeurs, const char* cle, std::optional<std::uint32_t>& sortie,
             QString& raison) {
    const auto it = valeurs.constFind(QLatin1String(cle));
    if (it == valeurs.constEnd())
        return true;
    std::uint32_t code = 0;
    // A non-negative int is taken as the code itself. Everything else, including strings, unsigned
    // values and negative ints, is left to LisCodeQuatre to accept or refuse.
    if (it->metaType().id() == QMetaType::Int && it->toInt() >= 0) {
        code = static_cast<std::uint32_t>(it->toInt());
    } else if (!LisCodeQuatre(*it, code)) {
        raison = TexteRempli(_Tr("la propriété « {1} » doit être un code de quatre caractères"),
                             {QLatin1String(cle)});
        return false;
    }
    sortie = code;
    return true;
}

bool EstCorrection(const UniChaine& nom) {
    return nom == UniChaine("correcteur");
}

bool LisProcessus(const QVariantMap& valeurs, std::optional<std::int64_t>& sortie, QString& raison) {
    const auto it = valeurs.constFind(QStringLiteral("processusId"));
    if (it == valeurs.constEnd())
        return true;
    // Several integer types are accepted because a bus caller chooses the type of the variant it
    // sends.
    switch (it->metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        sortie = it->toLongLong();
        return true;
    case QMetaType::ULongLong:
        // The bound is checked before the cast: 2^63, for instance, would otherwise turn into a
        // negative process number.
        if (it->toULongLong() <= static_cast<qulonglong>(std::numeric_limits<std::int64_t>::max())) {
            sortie = static_cast<std::int64_t>(it->toULongLong());
            return true;
        }
        break;
    default:
        break;
    }
    raison = VersQString(_Tr("la propriété « processusId » doit être un entier"));
    return false;
}

// Filled when no running instance was found to take the command line's request, emptied when that
// request is served.
std::optional<ServiceLigneDeCommande> gServiceEnAttente;

// The command line's messages follow the system's language: nothing has chosen the program's yet. The
// language in place before comes back at the end (the process may go on to become the program).
class LangueDuSysteme {
public:
    // The current language is saved in the initialiser, before the body replaces it; the
    // destructor relies on that order.
    LangueDuSysteme() : monAvant(Traductions::DonneLanguePourApplicationCourante()) {
        _InitLocale(kLangueIndefinie);
    }
    ~LangueDuSysteme() { _InitLocale(monAvant); }
    LangueDuSysteme(const LangueDuSysteme&) = delete;
    LangueDuSysteme& operator=(const LangueDuSysteme&) = delete;

private:
    eLangue monAvant;
};

} // namespace

// The charge is cleared first, so nothing of an earlier call remains. Reading stops at the first
// bad property, the one `raison` describes; the charge may then be half filled and must not be
// used. Unknown keys are ignored.
bool LisChargeServices(const QVariantMap& valeurs, ChargeServices& charge, QString& raison) {
    charge = ChargeServices();
    return LisProcessus(valeurs, charge.processusId, raison) &&
           LisTexte(valeurs, "selection", charge.selection, raison) &&
           LisCode(valeurs, "ouvrage", charge.ouvrage, raison) &&
           LisCode(valeurs, "version", charge.version, raison) &&
           LisTexte(valeurs, "titre", charge.titre, raison) &&
           LisTexte(valeurs, "texteID", charge.texteID, raison);
}

// An empty text or a null charge leaves its field as AppelServices constructs it. Callers pass
// null when there are no properties, rather than a charge with nothing in it.
AppelServices DonneAppelServices(const QString& texte, const ChargeServices* charge) {
    AppelServices appel;
    if (!texte.isEmpty())
        appel.texte = DepuisQString(texte);
    if (charge)
        appel.charge = *charge;
    return appel;
}

// The reverse of LisChargeServices: a field that is not set produces no key, so it is read back as
// absent.
QVariantMap VersVariantMap(const ChargeServices& charge) {
    QVariantMap valeurs;
    // The explicit qlonglong matters: on 64-bit Linux std::int64_t is a long, which has another
    // metatype, and LisProcessus does not accept that one.
    if (charge.processusId)
        valeurs.insert(QStringLiteral("processusId"), QVariant::fromValue<qlonglong>(*charge.processusId));
    if (charge.selection)
        valeurs.insert(QStringLiteral("selection"), VersQString(*charge.selection));
    if (charge.ouvrage)
        valeurs.insert(QStringLiteral("ouvrage"), QVariant::fromValue<uint>(*charge.ouvrage));
    if (charge.version)
        valeurs.insert(QStringLiteral("version"), QVariant::fromValue<uint>(*charge.version));
    if (charge.titre)
        valeurs.insert(QStringLiteral("titre"), VersQString(*charge.titre));
    if (charge.texteID)
        valeurs.insert(QStringLiteral("texteID"), VersQString(*charge.texteID));
    return valeurs;
}

// ---- Bus service

ServicesDBus::ServicesDBus(QuilSystemServices& services, QObject* parent)
    : QObject(parent), mesServices(services), maConnexion(QStringLiteral("")), monUidLocal(::getuid()),
      monService([this] { return SersSuivant(); }) {}

ServicesDBus::~ServicesDBus() {
    // registerObject fails when the path is already taken, and unregistering after such a failure
    // would remove the object that holds it.
    if (monEnregistre)
        maConnexion.unregisterObject(QLatin1String(kCheminObjetServices));
}

bool ServicesDBus::Enregistre(QDBusConnection connexion) {
    maConnexion = connexion;
    if (!connexion.isConnected())
        return false;
    // ExportAllSlots makes every public slot callable from the bus, so adding one to this class
    // widens the bus interface.
    monEnregistre =
        connexion.registerObject(QLatin1String(kCheminObjetServices), this, QDBusConnection::ExportAllSlots);
    return monEnregistre;
}

// The names of these three slots are the method names on the bus. EnvoieServiceAInstance uses the
// command line's option as the method name, so renaming one means changing
// kServicesLigneDeCommande too.
void ServicesDBus::correcteur(const QString& texte, const QVariantMap& proprietes) {
    Recois("correcteur", texte, proprietes);
}

void ServicesDBus::dictionnaires(const QString& texte, const QVariantMap& proprietes) {
    Recois("dictionnaires", texte, proprietes);
}

void ServicesDBus::guides(const QString& texte, const QVariantMap& proprietes) {
    Recois("guides", texte, proprietes);
}

// The checks run in order: the caller, the types of the properties, the service's own verdict, the
// length of the queue, the number of corrections. The first to fail sends its error and nothing is
// queued. A normal return sends the empty reply, which therefore means "accepted", not "done".
void ServicesDBus::Recois(const char* nom, const QString& texte, const QVariantMap& proprietesRecues) {
    // All that the reply depends on is settled here, at once; the service itself waits for the main
    // loop. The caller's uid is asked now, while the caller is surely on the bus.
    if (calledFromDBus() && !EstAppelantAutorise(DonneUidAppelant(connection(), message()), monUidLocal)) {
        Refuse(QLatin1String(kErreurAccesRefuse),
               VersQString(_Tr("Les services ne sont rendus qu’à l’utilisateur de Quillane.")));
        return;
    }
    // The origin is no property of the text: a call that gives only it has no property list.
    QVariantMap proprietes = proprietesRecues;
    const bool ligneDeCommande =
        proprietes.take(QLatin1String(kProprieteProvenance)).toString() == QLatin1String(kProvenanceBusLigneDeCommande);
    ChargeServices charge;
    QString raison;
    if (!LisChargeServices(proprietes, charge, raison)) {
        Refuse(QDBusError::errorString(QDBusError::InvalidArgs), raison);
        return;
    }
    AppelEnAttente appel{UniChaine(nom), DonneAppelServices(texte, proprietes.isEmpty() ? nullptr : &charge)};
    if (ligneDeCommande)
        appel.appel.provenance = kProvenanceLigneDeCommande;
    UniChaine refus;
    // Asked now although TraiteService checks again later, because this is the last moment when
    // the caller can still be told the reason.
    if (!mesServices.VerifieAppel(appel.appel, &refus)) {
        Refuse(QLatin1String(kErreurAccesRefuse), VersQString(refus));
        return;
    }
    if (mesAppels.size() >= kMaxRequetesEnAttente) {
        Refuse(QLatin1String(kErreurOccupe), DonneRaisonOccupe());
        return;
    }
    // A burst of corrections must not open windows without end: each call waiting, and the one being
    // served (its alert lets new calls in), holds a place.
    const auto estCorrection = [](const AppelEnAttente& a) { return EstCorrection(a.nom); };
    // The new call is not in the queue yet, so it is not counted. With two corrections and one
    // dictionary call waiting while a correction is being served, promises is 2 + 1 = 3.
    const auto promises = static_cast<std::size_t>(std::count_if(mesAppels.begin(), mesAppels.end(), estCorrection)) +
                          static_cast<std::size_t>(maCorrectionEnService);
    if (EstCorrection(appel.nom) && !mesServices.AccepteCorrection(promises, &refus)) {
        Refuse(QLatin1String(kErreurOccupe), VersQString(refus));
        return;
    }
    // Queued once no refusal is possible any more: a call answered with an error must not be
    // served afterwards.
    mesAppels.push_back(std::move(appel));
    monService.Planifie();
}

// An error reply makes sense only while a bus call is being handled; for a direct call from the
// program the refusal goes no further.
void ServicesDBus::Refuse(const QString& erreur, const QString& raison) {
    if (calledFromDBus())
        sendErrorReply(erreur, raison);
}

// Answers whether a call was taken from the queue; false means that it was empty.
bool ServicesDBus::SersSuivant() {
    if (mesAppels.empty())
        return false;
    // Taken out of the queue before being served: serving may let new calls in, and they must find
    // a queue that no longer holds this one.
    const AppelEnAttente appel = std::move(mesAppels.front());
    mesAppels.pop_front();
    // Lowers the flag however the function ends, even by an exception. If it stayed up, Recois
    // would count a correction in service that no longer exists.
    struct EnService {
        bool& drapeau;
        ~EnService() { drapeau = false; }
    } enService{maCorrectionEnService};
    maCorrectionEnService = EstCorrection(appel.nom);
    // Checked again: a text named by the call may have closed while it waited.
    UniChaine refus;
    // The caller had its reply when the call was queued, so a refusal at this point can only be
    // logged.
    if (!mesServices.TraiteService(appel.nom, appel.appel, &refus))
        std::fprintf(stderr, "Quillane : service « %s » non rendu : %s\n", appel.nom.EnUTF8().c_str(),
                     refus.EnUTF8().c_str());
    return true;
}

// ---- Command line

namespace {

const QStringList kServicesLigneDeCommande = {QStringLiteral("correcteur"), QStringLiteral("dictionnaires"),
                                              QStringLiteral("guides")};

// Without a service option the arguments are the program's own, whatever they hold.
bool ContientService(const QStringList& arguments) {
    // Skips the program's name; the min keeps the start within an empty list. Exactly one dash is
    // expected: "-guides" matches, while "--guides" leaves "-guides" after mid(1) and does not.
    return std::any_of(arguments.begin() + std::min<qsizetype>(1, arguments.size()), arguments.end(),
                       [](const QString& argument) {
                           return argument.startsWith(QLatin1Char('-')) &&
                                  kServicesLigneDeCommande.contains(argument.mid(1));
                       });
}

} // namespace

// False means that no service was asked for. True means that one was, even when the line is
// malformed, so the caller must look at `erreur`, which is not cleared here and has to come in
// empty. For example "-dictionnaires mot -titre Essai" gives the name "dictionnaires", the text
// "mot" and the property titre = "Essai".
bool LisServiceLigneDeCommande(const QStringList& arguments, ServiceLigneDeCommande& service,
                               QString& erreur) {
    static const QStringList kProprietesTexte = {QStringLiteral("selection"), QStringLiteral("titre"),
                                                 QStringLiteral("texteID")};
    service = ServiceLigneDeCommande();
    if (!ContientService(arguments))
        return false;
    bool trouve = false;
    bool texteLu = false;
    QVariantMap proprietes;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Words that follow no known option, and a lone "-" that is not a service's text, are
        // passed over.
        if (!argument.startsWith(QLatin1Char('-')) || argument.size() < 2)
            continue;
        const QString option = argument.mid(1);
        if (kServicesLigneDeCommande.contains(option)) {
            if (trouve) {
                erreur = VersQString(_Tr("un seul service à la fois"));
                return true;
            }
            trouve = true;
            service.nom = option;
            // The text, when it follows, is anything but another option ("-" alone is standard input).
            if (i + 1 < arguments.size() &&
                (!arguments[i + 1].startsWith(QLatin1Char('-')) || arguments[i + 1] == QLatin1String("-"))) {
                service.texte = arguments[++i];
                texteLu = true;
            }
            continue;
        }
        const bool estTexte = kProprietesTexte.contains(option);
        const bool estCode = option == QLatin1String("ouvrage") || option == QLatin1String("version");
        const bool estProcessus = option == QLatin1String("processusId");
        if (!estTexte && !estCode && !estProcessus)
            continue; // an option of the program itself
        // A service option where the value should be: the value was left out (taken as the value, it
        // would leave the call without its service).
        if (i + 1 >= arguments.size() || (arguments[i + 1].startsWith(QLatin1Char('-')) &&
                                          kServicesLigneDeCommande.contains(arguments[i + 1].mid(1)))) {
            erreur = TexteRempli(_Tr("l’option {1} attend une valeur"), {argument});
            return true;
        }
        // A value may begin with a dash as long as it is not a service option: "-titre -5" gives
        // the title "-5", and "-processusId -5" gets as far as the test for negative numbers
        // below.
        const QString valeur = arguments[++i];
        if (estTexte) {
            // Inserting replaces, so when a property is given twice the last value wins.
            proprietes.insert(option, valeur);
        } else if (estProcessus) {
            bool ok = false;
            const qlonglong pid = valeur.toLongLong(&ok);
            if (!ok || pid < 0) {
                erreur = TexteRempli(_Tr("-processusId attend un numéro de processus : {1}"), {valeur});
                return true;
            }
            proprietes.insert(option, pid);
        } else {
            std::uint32_t code = 0;
            if (!LisCodeQuatre(valeur, code)) {
                erreur =
                    TexteRempli(_Tr("{1} attend un code de quatre caractères : {2}"), {argument, valeur});
                return true;
            }
            proprietes.insert(option, QVariant::fromValue<uint>(code));
        }
    }
    // Standard input is read after the whole line has been parsed, so a faulty option is reported
    // without waiting for input. It is read to its end and taken as UTF-8, whereas the arguments
    // use the local encoding.
    if (texteLu && service.texte == QLatin1String("-")) {
        const std::string lu((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
        service.texte = QString::fromUtf8(lu.data(), static_cast<qsizetype>(lu.size()));
    }
    service.proprietes = proprietes;
    return true;
}

bool EnvoieServiceAInstance(QDBusConnection connexion, const QString& destination,
                            const ServiceLigneDeCommande& service, QString& erreur) {
    QDBusMessage appel = QDBusMessage::createMethodCall(destination, QLatin1String(kCheminObjetServices),
                                                        QLatin1String(kInterfaceServices), service.nom);
    // Sent by the command line: its text will say so.
    QVariantMap proprietes = service.proprietes;
    proprietes.insert(QLatin1String(kProprieteProvenance), QLatin1String(kProvenanceBusLigneDeCommande));
    // The string and then the map must match the parameters of the ServicesDBus slots, or the bus
    // finds no such method.
    appel << service.texte << proprietes;
    // With an event loop, serve it while waiting: the instance may be this very process (tests).
    const QDBusMessage reponse =
        connexion.call(appel, QCoreApplication::instance() ? QDBus::BlockWithGui : QDBus::Block);
    // Errors raised by the bus itself, such as a timeout, arrive as error messages too, not just
    // the refusals of the instance. Success means that the instance accepted the call, which it
    // may not have served yet.
    if (reponse.type() == QDBusMessage::ErrorMessage) {
        erreur = DonneTexteErreurService(reponse.errorName(), reponse.errorMessage());
        return false;
    }
    return true;
}

QString DonneTexteErreurService(const QString& nomErreur, const QString& message) {
    // Our refusals carry a reason worth reading; the bus's own messages are written for developers.
    if (nomErreur == QLatin1String(kErreurAccesRefuse)) {
        return message.isEmpty() ? VersQString(_Tr("demande refusée."))
                                 : TexteRempli(_Tr("demande refusée : {1}"), {message});
    }
    if (nomErreur == QDBusError::errorString(QDBusError::InvalidArgs)) {
        return message.isEmpty() ? VersQString(_Tr("arguments refusés."))
                                 : TexteRempli(_Tr("arguments refusés : {1}"), {message});
    }
    // French texts, translated when shown.
    constexpr const char* kSansReponse = "Quillane ne répond pas ; la demande n’a peut-être pas été reçue.";
    struct ErreurConnue {
        const char* nom;
        const char* phrase;
    };
    // The table is built once, so it holds the untranslated phrases: translations stored in it
    // would keep the language of the first call.
    static const ErreurConnue kErreursConnues[] = {
        {kErreurOccupe, "trop de demandes attendent déjà d’être servies ; réessayez dans un moment."},
        {"org.freedesktop.DBus.Error.NoReply", kSansReponse},
        {"org.freedesktop.DBus.Error.TimedOut", kSansReponse},
        {"org.freedesktop.DBus.Error.ServiceUnknown",
         "Quillane ne tourne pas (ou vient de se fermer) : la demande n’a pas été transmise."},
        {"org.freedesktop.DBus.Error.AccessDenied",
         "le bus de session a refusé de transmettre la demande à Quillane."},
        {"org.freedesktop.DBus.Error.Disconnected",
         "la connexion au bus de session a été perdue : la demande n’a pas été transmise."},
    };
    for (const ErreurConnue& erreur : kErreursConnues)
        if (nomErreur == QLatin1String(erreur.nom))
            return VersQString(_Tr(erreur.phrase));
    // An error outside the table shows the bus's own message, or its name when there is no
    // message.
    return TexteRempli(_Tr("erreur du bus de session : {1}"), {message.isEmpty() ? nomErreur : message});
}

// True means that the process has finished its work and should exit with *codeSortie: 0 when the
// request was accepted, 1 when sending it failed, 2 for a faulty command line. False means that it
// should go on starting as the program, and *codeSortie is then left untouched.
bool TraiteServiceLigneDeCommande(int argc, char** argv, int* codeSortie) {
    QStringList arguments;
    for (int i = 0; i < argc && argv && argv[i]; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Tested before the language is changed, so an ordinary start leaves the language alone.
    if (!ContientService(arguments))
        return false;
    const LangueDuSysteme langue;
    ServiceLigneDeCommande service;
    QString erreur;
    LisServiceLigneDeCommande(arguments, service, erreur);
    auto Termine = [&](int code, const QString& message) {
        if (!message.isEmpty()) {
            const QString ligne = TexteRempli(_Tr("Quillane : {1}"), {message});
            std::fprintf(stderr, "%s\n", ligne.toLocal8Bit().constData());
        }
        if (codeSortie)
            *codeSortie = code;
        return true;
    };
    if (!erreur.isEmpty())
        return Termine(2, erreur);

    // A connection of its own name, so that disconnecting it does not touch the default session
    // connection the program may use later.
    const QString nomConnexion = QStringLiteral("quillane-ligne-de-commande");
    bool envoye = false;
    {
        // The inner block makes this handle go before disconnectFromBus, since the connection
        // stays open as long as a QDBusConnection refers to it.
        QDBusConnection connexion = QDBusConnection::connectToBus(QDBusConnection::SessionBus, nomConnexion);
        QDBusConnectionInterface* bus = connexion.isConnected() ? connexion.interface() : nullptr;
        // If the question itself fails, value() is false and the case is treated like having no
        // instance.
        if (bus && bus->isServiceRegistered(QLatin1String(kNomBusQuillane)).value()) {
            envoye = EnvoieServiceAInstance(connexion, QLatin1String(kNomBusQuillane), service, erreur);
        }
    }
    QDBusConnection::disconnectFromBus(nomConnexion);
    if (envoye)
        return Termine(0, QString());
    // An instance was there but the call failed, for example because it refused or closed in
    // between. The process reports this instead of becoming a second instance.
    if (!erreur.isEmpty())
        return Termine(1, erreur);
    // No instance: this process becomes it, and serves the call once started.
    gServiceEnAttente = service;
    return false;
}

bool ServiceLigneDeCommandeEstEnAttente() {
    return gServiceEnAttente.has_value();
}

bool ServeServiceLigneDeCommandeEnAttente(QuilSystemServices& services, QString* raison) {
    // Having nothing to serve counts as success, so this can be called at every start.
    if (!gServiceEnAttente)
        return true;
    const ServiceLigneDeCommande service = std::move(*gServiceEnAttente);
    // Moving the value out does not empty the optional. Resetting it before serving means that the
    // request is tried once, even if it fails below.
    gServiceEnAttente.reset();
    ChargeServices charge;
    QString pourquoi;
    if (!LisChargeServices(service.proprietes, charge, pourquoi)) {
        if (raison)
            *raison = pourquoi;
        return false;
    }
    AppelServices appel = DonneAppelServices(service.texte, service.proprietes.isEmpty() ? nullptr : &charge);
    // Set directly here; when the request goes over the bus, the same origin travels as a property
    // that Recois takes out.
    appel.provenance = kProvenanceLigneDeCommande;
    UniChaine refus;
    if (!services.TraiteService(DepuisQString(service.nom), appel, &refus)) {
        if (raison)
            *raison = VersQString(refus);
        return false;
    }
    return true;
}
