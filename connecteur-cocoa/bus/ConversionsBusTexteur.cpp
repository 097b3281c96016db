/*
 * Keeps the bus types of the protocol in one table and measures what a host declares against it.
 * DonneSignatureBus gives the argument and answer types of a message; LisCapacitesIntrospection
 * walks a host's XML and sets a message's bit only where the declared method agrees with that
 * table. The two zone functions turn a zone into a string-keyed dictionary and back, so a key
 * changed in one must change in the other. Lists of such dictionaries need
 * EnregistreTypesBusTexteur to have run before they can travel.
 */
#include "connecteur-cocoa/bus/ConversionsBusTexteur.h"

#include "connecteur-cocoa/bus/NomsBusTexteur.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QDBusMetaType>
#include <QXmlStreamReader>

#include <limits>

namespace {

// Goes through 64 bits, then clamps to the 32-bit range instead of wrapping: 3000000000 reads as
// 2147483647. An absent key gives an invalid variant, whose conversion fails, hence 0.
std::int32_t LisEntier(const QVariantMap& dictionnaire, const char* cle) {
    const QVariant valeur = dictionnaire.value(QLatin1String(cle));
    bool ok = false;
    const qlonglong n = valeur.toLongLong(&ok);
    if (!ok)
        return 0;
    if (n > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (n < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(n);
}

} // namespace

// The order inside each list matters, since readers take the answers by position. The switch has
// no default; a value outside the enumeration falls through to empty lists, the same signature as
// a message without arguments or answers.
SignatureBusTexteur DonneSignatureBus(MessageTexteur message) {
    using M = MessageTexteur;
    const QString i = QStringLiteral("i");
    const QString s = QStringLiteral("s");
    const QString b = QStringLiteral("b");
    switch (message) {
    case M::DonneCheminDocument:
    case M::DonneSujet:
    case M::DonneTexteCourriel:
    case M::DonneIdAgentTexteur:
        return {{}, {s}};
    case M::DonneLongueurTexte:
    case M::RendSelectionVisible:
    case M::AmeneFenetreDevant:
    case M::AmeneApplicationDevant:
        return {{}, {i}};
    case M::DonneSelection:
        return {{}, {i, i, i}};
    case M::DonnePlage:
    case M::DonneTexteAvecAttributs:
        return {{i, i}, {b, s}};
    case M::RemplacePlageTexte:
    case M::RemplaceSujet:
        return {{i, i, s}, {i}};
    case M::PeutCorrigerPlage:
        return {{i, i, s}, {b}};
    case M::RompsLienCorrecteur:
    case M::ZoneTexte:
    case M::TexteurMeurt:
    case M::SynchroFinie:
        return {{}, {}};
    case M::SelectionneDansSujet:
    case M::SelectionnePlageTexte:
        return {{i, i}, {i}};
    case M::UtiliseDocumentEntier:
    case M::TexteModifieDepuisSynchro:
        return {{}, {b}};
    // One answer, not several: the whole array is a single complete bus type.
    case M::ChercheLesZonesACorriger:
        return {{}, {QStringLiteral("aa{sv}")}};
    case M::MetsExclureTexteRepris:
        return {{b}, {}};
    case M::SelectionnePlage:
        return {{i, i, i}, {i}};
    case M::RemplacePlageTexteUTF8:
        return {{i, i, QStringLiteral("ay")}, {i}};
    case M::DonneContexte:
        return {{i, i, i}, {b, s, i}};
    case M::DonneContexteMot:
        return {{i, i}, {b, s, i}};
    }
    return {};
}

// Reads the XML as a stream: a method's start tag clears the lists, its arg elements fill them,
// and its end tag compares them with the table.
std::optional<CapacitesBusTexteur> LisCapacitesIntrospection(const QString& xml) {
    CapacitesBusTexteur capacites;
    QXmlStreamReader lecteur(xml);
    bool dansInterface = false;
    // The message of the method being read (−1: none), while its arguments are read.
    int message = -1;
    QStringList entree;
    QStringList sortie;
    while (!lecteur.atEnd()) {
        const QXmlStreamReader::TokenType jeton = lecteur.readNext();
        if (jeton == QXmlStreamReader::StartElement) {
            const auto nom = lecteur.name();
            const QXmlStreamAttributes attributs = lecteur.attributes();
            if (nom == QLatin1String("interface")) {
                dansInterface = attributs.value(QLatin1String("name")) == QLatin1String(kInterfaceBusTexteur);
            } else if (dansInterface && nom == QLatin1String("method")) {
                const std::optional<MessageTexteur> lu = MessageDepuisNomMethodeBus(
                    attributs.value(QLatin1String("name")).toString().toStdString());
                // With -1 the arg elements of an unknown method are skipped and its end tag sets
                // no bit.
                message = lu ? static_cast<int>(*lu) : -1;
                entree.clear();
                sortie.clear();
            } else if (dansInterface && message >= 0 && nom == QLatin1String("arg")) {
                const QString type = attributs.value(QLatin1String("type")).toString();
                // An arg without a direction counts as an input, the D-Bus default for methods.
                if (attributs.value(QLatin1String("direction")) == QLatin1String("out"))
                    sortie << type;
                else
                    entree << type;
            }
        } else if (jeton == QXmlStreamReader::EndElement) {
            const auto nom = lecteur.name();
            if (nom == QLatin1String("interface")) {
                dansInterface = false;
            } else if (nom == QLatin1String("method") && message >= 0) {
                // Only at the end tag are all the arguments known. Count and order must both
                // agree: a DonneSelection declared with two "i" answers instead of three stays
                // unset.
                const SignatureBusTexteur attendue = DonneSignatureBus(static_cast<MessageTexteur>(message));
                if (attendue.entree == entree && attendue.sortie == sortie)
                    capacites.set(static_cast<std::size_t>(message));
                message = -1;
            }
        }
    }
    // An error also ends the loop above, so the bits set before it are dropped rather than
    // returned as a partial answer.
    if (lecteur.hasError())
        return std::nullopt;
    return capacites;
}

// The flags travel as integers 0 and 1, not as bus booleans; DictionnaireEnZone takes a non-zero
// number as true.
QVariantMap ZoneEnDictionnaire(const QuilProtoTexteur::Zone& zone) {
    QVariantMap dictionnaire;
    dictionnaire.insert(QStringLiteral("suiviDesModifications"), zone.suiviDesModifications ? 1 : 0);
    dictionnaire.insert(QStringLiteral("monTexte"), VersQString(zone.texte));
    dictionnaire.insert(QStringLiteral("monDebutSelection"), zone.debutSelection);
    dictionnaire.insert(QStringLiteral("maFinSelection"), zone.finSelection);
    dictionnaire.insert(QStringLiteral("maLongueur"), zone.longueur);
    dictionnaire.insert(QStringLiteral("monID"), zone.numero);
    dictionnaire.insert(QStringLiteral("aUneSelection"), zone.aUneSelection ? 1 : 0);
    dictionnaire.insert(QStringLiteral("jeSuisSujet"), zone.estSujet ? 1 : 0);
    return dictionnaire;
}

QuilProtoTexteur::Zone DictionnaireEnZone(const QVariantMap& dictionnaire) {
    QuilProtoTexteur::Zone zone;
    zone.suiviDesModifications = LisEntier(dictionnaire, "suiviDesModifications") != 0;
    const QVariant texte = dictionnaire.value(QStringLiteral("monTexte"));
    // No conversion here: a number under this key leaves the text as a new Zone has it.
    if (texte.typeId() == QMetaType::QString)
        zone.texte = DepuisQString(texte.toString());
    zone.debutSelection = LisEntier(dictionnaire, "monDebutSelection");
    zone.finSelection = LisEntier(dictionnaire, "maFinSelection");
    zone.longueur = LisEntier(dictionnaire, "maLongueur");
    zone.numero = LisEntier(dictionnaire, "monID");
    zone.aUneSelection = LisEntier(dictionnaire, "aUneSelection") != 0;
    zone.estSujet = LisEntier(dictionnaire, "jeSuisSujet") != 0;
    return zone;
}

// Without this registration Qt cannot marshal or demarshal QList<QVariantMap>. Repeating the call
// does no harm.
void EnregistreTypesBusTexteur() {
    qDBusRegisterMetaType<QList<QVariantMap>>();
}
