/*
 * Turns each operation of the text host interface into a blocking method call on the host's bus
 * name. The operations pack their arguments as bus values and pass through Appelle, which sends,
 * waits and checks the answer's signature; small typed helpers then unpack the answers by
 * position. RepondA takes a separate path: it introspects the host once and keeps the resulting
 * bits. Operations do not consult those bits themselves, so a caller that needs to know whether an
 * optional message is answered must ask RepondA first.
 */
#include "connecteur-cocoa/bus/ProxyQuilProtoTexteur.h"

#include "connecteur-cocoa/bus/ConversionsBusTexteur.h"
#include "connecteur-cocoa/TraductionMissivel.h"
#include "connecteur-cocoa/bus/NomsBusTexteur.h"
#include "envoibus/EnvoiSynchrone.h"
#include "fondrel/Exceptions.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>

#include <utility>

namespace {

using sdd::exceptions::ExceptionModuleQuillane;

// The explanation stays empty unless the bus delivered an error message, in which case it holds
// that error's name and text. The sending status becomes the exception's code.
[[noreturn]] void LanceSansReponse(int statut, const QDBusMessage& reponse) {
    UniChaine explication;
    if (reponse.type() == QDBusMessage::ErrorMessage)
        explication = DepuisQString(reponse.errorName() + QStringLiteral(": ") + reponse.errorMessage());
    throw ExceptionModuleQuillane(
        _TrD(DomaineTraductionMissivel, "Le logiciel qui contient le texte ne répond pas."), explication, statut);
}

// For an answer that did arrive but has the wrong form; the explanation is the method's name, and
// no sending status is passed.
[[noreturn]] void LanceReponseIllisible(const QString& methode) {
    throw ExceptionModuleQuillane(
        _TrD(DomaineTraductionMissivel, "Le logiciel qui contient le texte a donné une réponse illisible."),
        DepuisQString(methode));
}

} // namespace

std::unique_ptr<ProxyQuilProtoTexteur> ProxyQuilProtoTexteur::Cree(const UniChaine& nomEnregistre) {
    const std::optional<std::string> nomBus = NomBusDepuisNomEnregistre(nomEnregistre);
    if (!nomBus)
        return nullptr;
    return std::make_unique<ProxyQuilProtoTexteur>(QString::fromStdString(*nomBus));
}

// Registering here puts the zone list type in place before ChercheLesZonesACorriger can need it.
ProxyQuilProtoTexteur::ProxyQuilProtoTexteur(QString nomBus) : monNomBus(std::move(nomBus)) {
    EnregistreTypesBusTexteur();
}

bool ProxyQuilProtoTexteur::EstPresent() const {
    const QDBusConnectionInterface* bus = DonneConnexionBusPourFil().interface();
    // Without a connection the interface is null, and a failed query yields the default value
    // false, so both read as absent.
    return bus && bus->isServiceRegistered(monNomBus).value();
}

// The first call may block for the full time-out and may raise. The bits are stored only after a
// complete, readable answer, so a failure leaves the question open for the next call; once stored
// they last as long as the proxy.
bool ProxyQuilProtoTexteur::RepondA(MessageTexteur message) {
    if (!mesCapacites) {
        const QDBusMessage question = QDBusMessage::createMethodCall(
            monNomBus, QLatin1String(kCheminObjetBusTexteur),
            QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
        QDBusMessage reponse;
        const int statut = EnvoieEvenementAppleSynchrone(question, &reponse, monDelai);
        if (statut != 0)
            LanceSansReponse(statut, reponse);
        // Guarantees that there is a first argument and that it is a string, which front() below
        // relies on.
        if (reponse.signature() != QLatin1String("s"))
            LanceReponseIllisible(QStringLiteral("Introspect"));
        const std::optional<CapacitesBusTexteur> capacites =
            LisCapacitesIntrospection(reponse.arguments().front().toString());
        if (!capacites)
            LanceReponseIllisible(QStringLiteral("Introspect"));
        mesCapacites = *capacites;
    }
    return mesCapacites->test(static_cast<std::size_t>(message));
}

// The arguments are not compared with the table: callers must give values whose types already
// match its input list, hence EntierBus for integers.
QList<QVariant> ProxyQuilProtoTexteur::Appelle(MessageTexteur message, const QList<QVariant>& arguments) {
    const QString methode = QString::fromStdString(NomMethodeBus(message));
    QDBusMessage appel = QDBusMessage::createMethodCall(monNomBus, QLatin1String(kCheminObjetBusTexteur),
                                                        QLatin1String(kInterfaceBusTexteur), methode);
    appel.setArguments(arguments);
    QDBusMessage reponse;
    const int statut = EnvoieEvenementAppleSynchrone(appel, &reponse, monDelai);
    if (statut != 0)
        LanceSansReponse(statut, reponse);
    // The expected types are joined into one string, "bsi" for DonneContexte and an empty one for
    // a message without answers. Passing this check is what lets the helpers use front() and fixed
    // indexes without testing the size.
    if (reponse.signature() != DonneSignatureBus(message).sortie.join(QString()))
        LanceReponseIllisible(methode);
    return reponse.arguments();
}

std::int32_t ProxyQuilProtoTexteur::AppelleEntier(MessageTexteur message, const QList<QVariant>& arguments) {
    // Use only for messages whose table entry has an answer; front() on an empty list is
    // undefined.
    return Appelle(message, arguments).front().toInt();
}

bool ProxyQuilProtoTexteur::AppelleBooleen(MessageTexteur message, const QList<QVariant>& arguments) {
    return Appelle(message, arguments).front().toBool();
}

UniChaine ProxyQuilProtoTexteur::AppelleTexte(MessageTexteur message) {
    return DepuisQString(Appelle(message, {}).front().toString());
}

std::optional<UniChaine> ProxyQuilProtoTexteur::AppelleTexteFacultatif(MessageTexteur message,
                                                                       const QList<QVariant>& arguments) {
    const QList<QVariant> reponse = Appelle(message, arguments);
    // The flag alone decides: a true flag with an empty string is an empty text, not a missing
    // one.
    if (!reponse[0].toBool())
        return std::nullopt;
    return DepuisQString(reponse[1].toString());
}

std::optional<QuilProtoTexteur::Contexte>
ProxyQuilProtoTexteur::AppelleContexte(MessageTexteur message, const QList<QVariant>& arguments) {
    const QList<QVariant> reponse = Appelle(message, arguments);
    if (!reponse[0].toBool())
        return std::nullopt;
    return Contexte{DepuisQString(reponse[1].toString()), reponse[2].toInt()};
}

// ---- Required messages

UniChaine ProxyQuilProtoTexteur::DonneCheminDocument() {
    return AppelleTexte(MessageTexteur::DonneCheminDocument);
}

std::int32_t ProxyQuilProtoTexteur::DonneLongueurTexte() {
    return AppelleEntier(MessageTexteur::DonneLongueurTexte);
}

std::optional<QuilProtoTexteur::Selection> ProxyQuilProtoTexteur::DonneSelection() {
    const QList<QVariant> reponse = Appelle(MessageTexteur::DonneSelection, {});
    // The status only tells whether there is a selection. For the answers 1, 4, 9 the result is
    // the pair 4, 9.
    if (reponse[0].toInt() == 0)
        return std::nullopt;
    return Selection{reponse[1].toInt(), reponse[2].toInt()};
}

std::optional<UniChaine> ProxyQuilProtoTexteur::DonnePlage(std::int32_t de, std::int32_t a) {
    return AppelleTexteFacultatif(MessageTexteur::DonnePlage, {EntierBus(de), EntierBus(a)});
}

bool ProxyQuilProtoTexteur::RemplacePlageTexte(std::int32_t de, std::int32_t a, const UniChaine& texte) {
    // Any non-zero status counts as success, in the other operations with an integer status too.
    return AppelleEntier(MessageTexteur::RemplacePlageTexte, {EntierBus(de), EntierBus(a), VersQString(texte)}) !=
           0;
}

bool ProxyQuilProtoTexteur::RendSelectionVisible() {
    return AppelleEntier(MessageTexteur::RendSelectionVisible) != 0;
}

bool ProxyQuilProtoTexteur::AmeneFenetreDevant() {
    return AppelleEntier(MessageTexteur::AmeneFenetreDevant) != 0;
}

bool ProxyQuilProtoTexteur::AmeneApplicationDevant() {
    return AppelleEntier(MessageTexteur::AmeneApplicationDevant) != 0;
}

bool ProxyQuilProtoTexteur::PeutCorrigerPlage(std::int32_t de, std::int32_t a, const UniChaine& attendu) {
    // This answer is a bus boolean, unlike the integer statuses of the replacing operations.
    return AppelleBooleen(MessageTexteur::PeutCorrigerPlage, {EntierBus(de), EntierBus(a), VersQString(attendu)});
}

// ---- Optional messages

UniChaine ProxyQuilProtoTexteur::DonneSujet() {
    return AppelleTexte(MessageTexteur::DonneSujet);
}

std::optional<UniChaine> ProxyQuilProtoTexteur::DonneTexteAvecAttributs(std::int32_t de, std::int32_t a) {
    return AppelleTexteFacultatif(MessageTexteur::DonneTexteAvecAttributs, {EntierBus(de), EntierBus(a)});
}

UniChaine ProxyQuilProtoTexteur::DonneTexteCourriel() {
    return AppelleTexte(MessageTexteur::DonneTexteCourriel);
}

bool ProxyQuilProtoTexteur::RemplaceSujet(std::int32_t de, std::int32_t a, const UniChaine& texte) {
    return AppelleEntier(MessageTexteur::RemplaceSujet, {EntierBus(de), EntierBus(a), VersQString(texte)}) != 0;
}

void ProxyQuilProtoTexteur::RompsLienCorrecteur() {
    // Nothing is returned, yet the call still waits for the empty answer and raises if none comes.
    Appelle(MessageTexteur::RompsLienCorrecteur, {});
}

bool ProxyQuilProtoTexteur::SelectionneDansSujet(std::int32_t de, std::int32_t a) {
    return AppelleEntier(MessageTexteur::SelectionneDansSujet, {EntierBus(de), EntierBus(a)}) != 0;
}

bool ProxyQuilProtoTexteur::UtiliseDocumentEntier() {
    return AppelleBooleen(MessageTexteur::UtiliseDocumentEntier);
}

void ProxyQuilProtoTexteur::ZoneTexte() {
    Appelle(MessageTexteur::ZoneTexte, {});
}

// ---- Further messages

std::vector<QuilProtoTexteur::Zone> ProxyQuilProtoTexteur::ChercheLesZonesACorriger() {
    const QList<QVariant> reponse = Appelle(MessageTexteur::ChercheLesZonesACorriger, {});
    // A nested type arrives wrapped in a QDBusArgument, so it has to be demarshalled by qdbus_cast
    // rather than read with a plain conversion.
    const QList<QVariantMap> dictionnaires = qdbus_cast<QList<QVariantMap>>(reponse.front());
    std::vector<Zone> zones;
    zones.reserve(static_cast<std::size_t>(dictionnaires.size()));
    for (const QVariantMap& dictionnaire : dictionnaires)
        zones.push_back(DictionnaireEnZone(dictionnaire));
    return zones;
}

void ProxyQuilProtoTexteur::MetsExclureTexteRepris(bool exclure) {
    Appelle(MessageTexteur::MetsExclureTexteRepris, {QVariant(exclure)});
}

UniChaine ProxyQuilProtoTexteur::DonneIdAgentTexteur() {
    return AppelleTexte(MessageTexteur::DonneIdAgentTexteur);
}

bool ProxyQuilProtoTexteur::SelectionnePlage(std::int32_t de, std::int32_t a, std::int32_t numeroZone) {
    return AppelleEntier(MessageTexteur::SelectionnePlage, {EntierBus(de), EntierBus(a), EntierBus(numeroZone)}) != 0;
}

bool ProxyQuilProtoTexteur::SelectionnePlageTexte(std::int32_t de, std::int32_t a) {
    return AppelleEntier(MessageTexteur::SelectionnePlageTexte, {EntierBus(de), EntierBus(a)}) != 0;
}

bool ProxyQuilProtoTexteur::RemplacePlageTexteUTF8(std::int32_t de, std::int32_t a, const std::string& utf8) {
    // The explicit size keeps zero bytes inside the text, and a QByteArray travels as "ay". The
    // bytes are sent as given, without a check that they are UTF-8.
    const QByteArray octets(utf8.data(), static_cast<qsizetype>(utf8.size()));
    return AppelleEntier(MessageTexteur::RemplacePlageTexteUTF8, {EntierBus(de), EntierBus(a), QVariant(octets)}) !=
           0;
}

std::optional<QuilProtoTexteur::Contexte>
ProxyQuilProtoTexteur::DonneContexte(std::int32_t de, std::int32_t a, std::int32_t numeroZone) {
    // The zone number goes last, as in SelectionnePlage; DonneContexteMot has none.
    return AppelleContexte(MessageTexteur::DonneContexte, {EntierBus(de), EntierBus(a), EntierBus(numeroZone)});
}

std::optional<QuilProtoTexteur::Contexte> ProxyQuilProtoTexteur::DonneContexteMot(std::int32_t de,
                                                                                  std::int32_t a) {
    return AppelleContexte(MessageTexteur::DonneContexteMot, {EntierBus(de), EntierBus(a)});
}

void ProxyQuilProtoTexteur::TexteurMeurt() {
    // Even this notice waits for an answer, so a host that has already gone makes it raise.
    Appelle(MessageTexteur::TexteurMeurt, {});
}

void ProxyQuilProtoTexteur::SynchroFinie() {
    Appelle(MessageTexteur::SynchroFinie, {});
}

bool ProxyQuilProtoTexteur::TexteModifieDepuisSynchro() {
    return AppelleBooleen(MessageTexteur::TexteModifieDepuisSynchro);
}
