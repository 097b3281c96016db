// The messages other programs send the program and its connector, as the receiving code decodes them
// once the bus has delivered their arguments: the requests (Requete), the services' property lists,
// the zone dictionaries a text host answers, the names read off the bus, and the command line that
// forwards a service. The bus transport itself is not what is tried here. One input is
//
//     <kind>\t<argument>\t<argument>      Requete, Services, Zones, LigneDeCommande, NomBus, Methode,
//                                         Capacites (the XML a host answers about its methods, on the lines after)
//     <key>\t<bus type>\t<value>          one per line: the a{sv} of the call (Zones: "--" between
//                                         dictionaries; LigneDeCommande: one argument per line)
//
// with the value types the bus delivers in a variant: s i u x t n q y b d ay as v, and "-" for
// an invalid variant.

#include "Mutateur.h"

#include "application/dbus/ServiceRequetesDBus.h"
#include "application/hote/ServicesDBus.h"
#include "application/requetes/RequeteTexteur.h"
#include "application/requetes/RequetesTexteursCocoa.h"
#include "connecteur-cocoa/bus/ConversionsBusTexteur.h"
#include "connecteur-cocoa/bus/NomsBusTexteur.h"

#include <gtest/gtest.h>

#include <QDBusVariant>

#include <algorithm>
#include <cstdlib>

namespace {

std::vector<std::string_view> CoupeMessageRecu(std::string_view texte, char separateur) {
    std::vector<std::string_view> morceaux;
    std::size_t debut = 0;
    while (true) {
        const std::size_t fin = texte.find(separateur, debut);
        morceaux.push_back(texte.substr(debut, fin == std::string_view::npos ? fin : fin - debut));
        if (fin == std::string_view::npos)
            return morceaux;
        debut = fin + 1;
    }
}

QString QStringDuMessage(std::string_view octets) {
    return QString::fromUtf8(octets.data(), static_cast<qsizetype>(octets.size()));
}

// A value of a variant as the bus delivers it, from its type and its text.
QVariant ValeurBusDuMessage(std::string_view type, std::string_view texte) {
    const std::string t(texte);
    const long long n = std::strtoll(t.c_str(), nullptr, 0);
    const unsigned long long u = std::strtoull(t.c_str(), nullptr, 0);
    if (type == "s")
        return QStringDuMessage(texte);
    if (type == "i")
        return QVariant::fromValue<qint32>(static_cast<qint32>(n));
    if (type == "u")
        return QVariant::fromValue<quint32>(static_cast<quint32>(u));
    if (type == "x")
        return QVariant::fromValue<qlonglong>(n);
    if (type == "t")
        return QVariant::fromValue<qulonglong>(u);
    if (type == "n")
        return QVariant::fromValue<qint16>(static_cast<qint16>(n));
    if (type == "q")
        return QVariant::fromValue<quint16>(static_cast<quint16>(u));
    if (type == "y")
        return QVariant::fromValue<uchar>(static_cast<uchar>(u));
    if (type == "b")
        return QVariant(n != 0);
    if (type == "d")
        return QVariant(std::strtod(t.c_str(), nullptr));
    if (type == "ay")
        return QByteArray(texte.data(), static_cast<qsizetype>(texte.size()));
    if (type == "as")
        return QStringDuMessage(texte).split(QLatin1Char('|'));
    if (type == "v")
        return QVariant::fromValue(QDBusVariant(QStringDuMessage(texte)));
    return QVariant();
}

QVariantMap DictionnaireDuMessage(const std::vector<std::string_view>& lignes, std::size_t debut,
                                  std::size_t fin) {
    QVariantMap dictionnaire;
    for (std::size_t i = debut; i < fin; ++i) {
        const std::vector<std::string_view> champs = CoupeMessageRecu(lignes[i], '\t');
        if (champs.size() >= 3)
            dictionnaire.insert(QStringDuMessage(champs[0]), ValeurBusDuMessage(champs[1], champs[2]));
    }
    return dictionnaire;
}

void AttendsMemeChargeServices(const ChargeServices& a, const ChargeServices& b) {
    EXPECT_EQ(a.processusId, b.processusId);
    EXPECT_EQ(a.selection, b.selection);
    EXPECT_EQ(a.ouvrage, b.ouvrage);
    EXPECT_EQ(a.version, b.version);
    EXPECT_EQ(a.titre, b.titre);
    EXPECT_EQ(a.texteID, b.texteID);
}

// A four-character code read from a text holds its four Latin-1 characters.
bool LisCodeVerifie(const QString& texte, uint32_t& code) {
    if (!LisCodeQuatre(texte, code))
        return false;
    EXPECT_EQ(texte.size(), 4);
    for (int i = 0; i < 4 && i < texte.size(); ++i)
        EXPECT_EQ(texte[i].unicode(), (code >> (8 * (3 - i))) & 0xFF);
    return true;
}

bool LisRequeteRecue(const std::vector<std::string_view>& entete, const QVariantMap& parametres) {
    uint32_t classe = 0;
    uint32_t evenement = 0;
    if (entete.size() < 3 || !LisCodeVerifie(QStringDuMessage(entete[1]), classe) ||
        classe != kClasseRequetesQuillane || !LisCodeVerifie(QStringDuMessage(entete[2]), evenement) ||
        !EstEvenementRequeteConnu(evenement))
        return false;
    ParametresRequete lus;
    QString raison;
    if (!LisParametresRequete(parametres, evenement, lus, raison)) {
        EXPECT_FALSE(raison.isEmpty());
        return false;
    }
    return true;
}

bool LisServicesRecus(const std::vector<std::string_view>& entete, const QVariantMap& proprietes) {
    ChargeServices charge;
    QString raison;
    if (!LisChargeServices(proprietes, charge, raison)) {
        EXPECT_FALSE(raison.isEmpty());
        return false;
    }
    // The property list the program forwards (command line, agent) reads back the same.
    ChargeServices relue;
    EXPECT_TRUE(LisChargeServices(VersVariantMap(charge), relue, raison)) << raison.toStdString();
    AttendsMemeChargeServices(relue, charge);
    const QString texte = entete.size() > 1 ? QStringDuMessage(entete[1]) : QString();
    const AppelServices appel = DonneAppelServices(texte, proprietes.isEmpty() ? nullptr : &charge);
    EXPECT_EQ(appel.texte.has_value(), !texte.isEmpty());
    appel.DonneTexteAppel();
    return true;
}

bool LisZonesRecues(const std::vector<std::string_view>& lignes) {
    std::size_t debut = 1;
    for (std::size_t i = 1; i <= lignes.size(); ++i) {
        if (i < lignes.size() && lignes[i] != "--")
            continue;
        const QuilProtoTexteur::Zone zone = DictionnaireEnZone(DictionnaireDuMessage(lignes, debut, i));
        const QuilProtoTexteur::Zone relue = DictionnaireEnZone(ZoneEnDictionnaire(zone));
        EXPECT_EQ(relue.texte, zone.texte);
        EXPECT_EQ(relue.debutSelection, zone.debutSelection);
        EXPECT_EQ(relue.finSelection, zone.finSelection);
        EXPECT_EQ(relue.longueur, zone.longueur);
        EXPECT_EQ(relue.numero, zone.numero);
        EXPECT_EQ(relue.aUneSelection, zone.aUneSelection);
        EXPECT_EQ(relue.estSujet, zone.estSujet);
        EXPECT_EQ(relue.suiviDesModifications, zone.suiviDesModifications);
        debut = i + 1;
    }
    return true;
}

bool LisLigneDeCommandeRecue(const std::vector<std::string_view>& lignes) {
    QStringList arguments{QStringLiteral("Quillane")};
    for (std::size_t i = 1; i < lignes.size(); ++i)
        if (lignes[i] != "-") // "-" reads the text from standard input
            arguments << QStringDuMessage(lignes[i]);
    ServiceLigneDeCommande service;
    QString erreur;
    if (!LisServiceLigneDeCommande(arguments, service, erreur) || !erreur.isEmpty())
        return false;
    EXPECT_FALSE(service.nom.isEmpty());
    // What the command line sends, the bus service takes.
    ChargeServices charge;
    QString raison;
    EXPECT_TRUE(LisChargeServices(service.proprietes, charge, raison)) << raison.toStdString();
    return true;
}

bool LisNomBusRecu(const std::vector<std::string_view>& entete) {
    const std::string_view nom = entete.size() > 1 ? entete[1] : std::string_view();
    const std::optional<UniChaine> enregistre = NomEnregistreDepuisNomBus(nom);
    if (!enregistre)
        return false;
    // Each bus name has one registered name, whose escape it is.
    EXPECT_EQ(NomBusDepuisNomEnregistre(*enregistre), std::optional<std::string>(nom));
    return true;
}

bool LisMethodeRecue(const std::vector<std::string_view>& entete) {
    const std::string_view nom = entete.size() > 1 ? entete[1] : std::string_view();
    const std::optional<MessageTexteur> message = MessageDepuisNomMethodeBus(nom);
    if (!message)
        return false;
    EXPECT_EQ(NomMethodeBus(*message), nom);
    return true;
}

bool LisIntrospectionRecue(std::string_view xml) {
    const QString texte = QStringDuMessage(xml);
    const std::optional<CapacitesBusTexteur> capacites = LisCapacitesIntrospection(texte);
    if (!capacites)
        return false;
    // A message is served only when the host names its method.
    for (std::size_t i = 0; i < kNombreMessagesTexteur; ++i)
        if (capacites->test(i)) {
            EXPECT_TRUE(
                texte.contains(QString::fromStdString(NomMethodeBus(static_cast<MessageTexteur>(i)))));
        }
    return true;
}

bool LisMessageRecu(std::string_view entree) {
    const std::vector<std::string_view> lignes = CoupeMessageRecu(entree, '\n');
    const std::vector<std::string_view> entete = CoupeMessageRecu(lignes.front(), '\t');
    const std::string_view genre = entete.front();
    if (genre == "Requete")
        return LisRequeteRecue(entete, DictionnaireDuMessage(lignes, 1, lignes.size()));
    if (genre == "Services")
        return LisServicesRecus(entete, DictionnaireDuMessage(lignes, 1, lignes.size()));
    if (genre == "Zones")
        return LisZonesRecues(lignes);
    if (genre == "LigneDeCommande")
        return LisLigneDeCommandeRecue(lignes);
    if (genre == "NomBus")
        return LisNomBusRecu(entete);
    if (genre == "Methode")
        return LisMethodeRecue(entete);
    if (genre == "Capacites")
        return LisIntrospectionRecue(entree.substr(std::min(entree.size(), lignes.front().size() + 1)));
    return false;
}

} // namespace

TEST(Fuzz, MessagesConnecteur) {
    fuzz::Parcours("messages-connecteur", 400000, LisMessageRecu);
}
