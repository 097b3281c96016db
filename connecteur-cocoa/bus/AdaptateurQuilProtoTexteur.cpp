/*
 * Publishes a text host as an object on D-Bus and turns incoming method calls into calls on that
 * host. Publie registers the object and then its name; Retire undoes both. For a call,
 * handleMessage finds the message from the method name, checks that the host answers it and that
 * the argument types match, then lets Execute call the host and pack the results. Introspection
 * uses the same tests and signatures, so what is advertised agrees with what is accepted.
 */
#include "connecteur-cocoa/bus/AdaptateurQuilProtoTexteur.h"

#include "connecteur-cocoa/bus/ConversionsBusTexteur.h"
#include "connecteur-cocoa/bus/NomsBusTexteur.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QDBusMessage>
#include <QDBusMetaType>

#include <exception>

namespace {

// Success of an action travels as the integer 1 or 0, while questions such as PeutCorrigerPlage
// answer with a boolean. The two have different types on the bus and can't be swapped.
QVariant Statut(bool succes) {
    return EntierBus(succes ? 1 : 0);
}

// The flag separates no text (false, "") from an empty text (true, ""). Both values are sent in
// either case, so the reply keeps one signature.
QList<QVariant> TexteFacultatif(const std::optional<UniChaine>& texte) {
    return {QVariant(texte.has_value()), texte ? VersQString(*texte) : QString()};
}

QList<QVariant> ContexteFacultatif(const std::optional<QuilProtoTexteur::Contexte>& contexte) {
    // An absent context still fills its three places, for the same fixed signature.
    if (!contexte)
        return {QVariant(false), QString(), EntierBus(0)};
    return {QVariant(true), VersQString(contexte->texte), EntierBus(contexte->position)};
}

} // namespace

AdaptateurQuilProtoTexteur::AdaptateurQuilProtoTexteur(QuilProtoTexteur& hote, QObject* parent)
    : QDBusVirtualObject(parent), monHote(hote) {
    EnregistreTypesBusTexteur();
}

AdaptateurQuilProtoTexteur::~AdaptateurQuilProtoTexteur() {
    Retire();
}

// Any earlier publication is withdrawn first, so a failed attempt leaves the adapter unpublished,
// not under its old name.
bool AdaptateurQuilProtoTexteur::Publie(const QDBusConnection& connexion, const UniChaine& nomEnregistre) {
    Retire();
    const std::optional<std::string> nomBus = NomBusDepuisNomEnregistre(nomEnregistre);
    if (!nomBus || !connexion.isConnected())
        return false;
    // Kept so that Retire works on the connection that holds the registrations.
    maConnexion = connexion;
    // The object goes first: once the name is visible, a caller may use it at once and must find
    // the object there.
    if (!maConnexion.registerVirtualObject(QLatin1String(kCheminObjetBusTexteur), this))
        return false;
    const QString nom = QString::fromStdString(*nomBus);
    if (!maConnexion.registerService(nom)) {
        // The name may already belong to another connection. The object is then taken back,
        // because Retire does nothing while monNomBus is empty.
        maConnexion.unregisterObject(QLatin1String(kCheminObjetBusTexteur));
        return false;
    }
    // A non-empty name marks a complete publication; Retire relies on it.
    monNomBus = nom;
    return true;
}

void AdaptateurQuilProtoTexteur::Retire() {
    if (monNomBus.isEmpty())
        return;
    // Reverse order of Publie: the name disappears before the object behind it. Clearing monNomBus
    // then makes a second call, such as the destructor's, harmless.
    maConnexion.unregisterService(monNomBus);
    maConnexion.unregisterObject(QLatin1String(kCheminObjetBusTexteur));
    monNomBus.clear();
}

QString AdaptateurQuilProtoTexteur::introspect(const QString&) const {
    QString xml = QStringLiteral("  <interface name=\"%1\">\n").arg(QLatin1String(kInterfaceBusTexteur));
    for (const DescriptionMessageTexteur& description : kMessagesTexteur) {
        // The same test as in handleMessage, so a message the host doesn't answer isn't
        // advertised.
        if (!monHote.RepondA(description.message))
            continue;
        const SignatureBusTexteur signature = DonneSignatureBus(description.message);
        xml += QStringLiteral("    <method name=\"%1\">\n")
                   .arg(QString::fromStdString(NomMethodeBus(description.message)));
        for (const QString& type : signature.entree)
            xml += QStringLiteral("      <arg type=\"%1\" direction=\"in\"/>\n").arg(type);
        for (const QString& type : signature.sortie)
            xml += QStringLiteral("      <arg type=\"%1\" direction=\"out\"/>\n").arg(type);
        xml += QStringLiteral("    </method>\n");
    }
    xml += QStringLiteral("  </interface>\n");
    return xml;
}

bool AdaptateurQuilProtoTexteur::handleMessage(const QDBusMessage& message,
                                               const QDBusConnection& connexion) {
    // D-Bus lets a caller leave the interface out, and then the method name alone decides. An
    // unknown method is refused here if it named our interface; without an interface it is left to
    // the connection.
    const bool notreInterface = message.interface() == QLatin1String(kInterfaceBusTexteur);
    if (!notreInterface && !message.interface().isEmpty())
        return false; // introspection and the other standard interfaces: the connection answers them
    const std::optional<MessageTexteur> texteur = MessageDepuisNomMethodeBus(message.member().toStdString());
    if (!texteur && !notreInterface)
        return false;
    if (!texteur || !monHote.RepondA(*texteur)) {
        connexion.send(message.createErrorReply(QDBusError::UnknownMethod,
                                                QStringLiteral("%1 n’est pas servi").arg(message.member())));
        // True means the call has been dealt with, even by an error. Returning false would have
        // the connection answer it as well.
        return true;
    }
    // The expected types are joined into one string, for instance "i", "i", "s" into "iis", and
    // compared with the call's own signature. Execute depends on this: it indexes and converts its
    // arguments without checking their number or type.
    if (message.signature() != DonneSignatureBus(*texteur).entree.join(QString())) {
        connexion.send(message.createErrorReply(
            QDBusError::InvalidArgs, QStringLiteral("%1 : arguments inattendus").arg(message.member())));
        return true;
    }
    // Exceptions from the host stop here and become error replies, so they don't unwind through
    // Qt's message dispatch and the caller isn't left waiting for its time-out.
    QDBusMessage reponse;
    try {
        reponse = message.createReply(Execute(*texteur, message.arguments()));
    } catch (const std::exception& e) {
        reponse =
            message.createErrorReply(QLatin1String(kErreurBusTexteurEchec), QString::fromUtf8(e.what()));
    } catch (...) {
        // Something not derived from std::exception carries no text to pass on, so the method name
        // serves as the explanation.
        reponse = message.createErrorReply(QLatin1String(kErreurBusTexteurEchec), message.member());
    }
    connexion.send(reponse);
    return true;
}

// The values returned must match, in number and type, the output side of DonneSignatureBus, which
// introspection announces. An empty list still produces a reply, so the caller learns that the
// call has finished.
QList<QVariant> AdaptateurQuilProtoTexteur::Execute(MessageTexteur message, const QList<QVariant>& a) {
    using M = MessageTexteur;
    QuilProtoTexteur& h = monHote;
    const auto i = [&a](int k) { return static_cast<std::int32_t>(a[k].toInt()); };
    const auto s = [&a](int k) { return DepuisQString(a[k].toString()); };
    switch (message) {
    case M::DonneCheminDocument:
        return {VersQString(h.DonneCheminDocument())};
    case M::DonneLongueurTexte:
        return {EntierBus(h.DonneLongueurTexte())};
    case M::DonneSelection: {
        const std::optional<QuilProtoTexteur::Selection> selection = h.DonneSelection();
        // No selection gives 0, 0, 0, while a caret at the start gives 1, 0, 0: the offsets mean
        // something only when the first value is 1.
        return {Statut(selection.has_value()), EntierBus(selection ? selection->debut : 0),
                EntierBus(selection ? selection->fin : 0)};
    }
    case M::DonnePlage:
        return TexteFacultatif(h.DonnePlage(i(0), i(1)));
    case M::RemplacePlageTexte:
        return {Statut(h.RemplacePlageTexte(i(0), i(1), s(2)))};
    case M::RendSelectionVisible:
        return {Statut(h.RendSelectionVisible())};
    case M::AmeneFenetreDevant:
        return {Statut(h.AmeneFenetreDevant())};
    case M::AmeneApplicationDevant:
        return {Statut(h.AmeneApplicationDevant())};
    case M::PeutCorrigerPlage:
        return {QVariant(h.PeutCorrigerPlage(i(0), i(1), s(2)))};
    case M::DonneSujet:
        return {VersQString(h.DonneSujet())};
    case M::DonneTexteAvecAttributs:
        return TexteFacultatif(h.DonneTexteAvecAttributs(i(0), i(1)));
    case M::DonneTexteCourriel:
        return {VersQString(h.DonneTexteCourriel())};
    case M::RemplaceSujet:
        return {Statut(h.RemplaceSujet(i(0), i(1), s(2)))};
    case M::RompsLienCorrecteur:
        h.RompsLienCorrecteur();
        return {};
    case M::SelectionneDansSujet:
        return {Statut(h.SelectionneDansSujet(i(0), i(1)))};
    case M::UtiliseDocumentEntier:
        return {QVariant(h.UtiliseDocumentEntier())};
    case M::ZoneTexte:
        h.ZoneTexte();
        return {};
    case M::ChercheLesZonesACorriger: {
        QList<QVariantMap> dictionnaires;
        for (const QuilProtoTexteur::Zone& zone : h.ChercheLesZonesACorriger())
            dictionnaires << ZoneEnDictionnaire(zone);
        // The list is wrapped as one value, so the reply has a single array argument, empty when
        // there are no zones.
        return {QVariant::fromValue(dictionnaires)};
    }
    case M::MetsExclureTexteRepris:
        h.MetsExclureTexteRepris(a[0].toBool());
        return {};
    case M::DonneIdAgentTexteur:
        return {VersQString(h.DonneIdAgentTexteur())};
    case M::SelectionnePlage:
        return {Statut(h.SelectionnePlage(i(0), i(1), i(2)))};
    case M::SelectionnePlageTexte:
        return {Statut(h.SelectionnePlageTexte(i(0), i(1)))};
    case M::RemplacePlageTexteUTF8:
        // The text arrives as raw bytes and stays so: reading it with s() would take it through
        // QString's UTF-16. Zero bytes are kept, as the length comes from the byte array.
        return {Statut(h.RemplacePlageTexteUTF8(i(0), i(1), a[2].toByteArray().toStdString()))};
    case M::DonneContexte:
        return ContexteFacultatif(h.DonneContexte(i(0), i(1), i(2)));
    case M::DonneContexteMot:
        return ContexteFacultatif(h.DonneContexteMot(i(0), i(1)));
    case M::TexteurMeurt:
        h.TexteurMeurt();
        return {};
    case M::SynchroFinie:
        h.SynchroFinie();
        return {};
    case M::TexteModifieDepuisSynchro:
        return {QVariant(h.TexteModifieDepuisSynchro())};
    }
    // There is no default case, so a compiler that warns about unhandled enumerators will point
    // out a message added without its branch here.
    return {};
}
