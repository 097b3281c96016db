#include "application/hote/ServicesDBus.h"

#include "application/InterfaceAgentQuillane.h"
#include "application/dbus/ServiceRequetesDBus.h"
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

bool LisTexte(const QVariantMap& valeurs, const char* cle, std::optional<UniChaine>& sortie,
              QString& raison) {
    const auto it = valeurs.constFind(QLatin1String(cle));
    if (it == valeurs.constEnd())
        return true;
    if (it->metaType().id() != QMetaType::QString) {
        raison = QStringLiteral("la propriété « %1 » doit être une chaîne").arg(QLatin1String(cle));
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
    if (it->metaType().id() == QMetaType::Int && it->toInt() >= 0) {
        code = static_cast<std::uint32_t>(it->toInt());
    } else if (!LisCodeQuatre(*it, code)) {
        raison = QStringLiteral("la propriété « %1 » doit être un code de quatre caractères")
                     .arg(QLatin1String(cle));
        return false;
    }
    sortie = code;
    return true;
}

bool LisProcessus(const QVariantMap& valeurs, std::optional<std::int64_t>& sortie, QString& raison) {
    const auto it = valeurs.constFind(QStringLiteral("processusId"));
    if (it == valeurs.constEnd())
        return true;
    switch (it->metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        sortie = it->toLongLong();
        return true;
    case QMetaType::ULongLong:
        if (it->toULongLong() <= static_cast<qulonglong>(std::numeric_limits<std::int64_t>::max())) {
            sortie = static_cast<std::int64_t>(it->toULongLong());
            return true;
        }
        break;
    default:
        break;
    }
    raison = QStringLiteral("la propriété « processusId » doit être un entier");
    return false;
}

std::optional<ServiceLigneDeCommande> gServiceEnAttente;

} // namespace

bool LisChargeServices(const QVariantMap& valeurs, ChargeServices& charge, QString& raison) {
    charge = ChargeServices();
    return LisProcessus(valeurs, charge.processusId, raison) &&
           LisTexte(valeurs, "selection", charge.selection, raison) &&
           LisCode(valeurs, "ouvrage", charge.ouvrage, raison) &&
           LisCode(valeurs, "version", charge.version, raison) &&
           LisTexte(valeurs, "titre", charge.titre, raison) &&
           LisTexte(valeurs, "texteID", charge.texteID, raison);
}

AppelServices DonneAppelServices(const QString& texte, const ChargeServices* charge) {
    AppelServices appel;
    if (!texte.isEmpty())
        appel.texte = DepuisQString(texte);
    if (charge)
        appel.charge = *charge;
    return appel;
}

QVariantMap VersVariantMap(const ChargeServices& charge) {
    QVariantMap valeurs;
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
    : QObject(parent), mesServices(services), maConnexion(QStringLiteral("")), monUidLocal(::getuid()) {}

ServicesDBus::~ServicesDBus() {
    if (monEnregistre)
        maConnexion.unregisterObject(QLatin1String(kCheminObjetServices));
}

bool ServicesDBus::Enregistre(QDBusConnection connexion) {
    maConnexion = connexion;
    if (!connexion.isConnected())
        return false;
    monEnregistre =
        connexion.registerObject(QLatin1String(kCheminObjetServices), this, QDBusConnection::ExportAllSlots);
    return monEnregistre;
}

void ServicesDBus::correcteur(const QString& texte, const QVariantMap& proprietes) {
    Sers("correcteur", texte, proprietes);
}

void ServicesDBus::dictionnaires(const QString& texte, const QVariantMap& proprietes) {
    Sers("dictionnaires", texte, proprietes);
}

void ServicesDBus::guides(const QString& texte, const QVariantMap& proprietes) {
    Sers("guides", texte, proprietes);
}

void ServicesDBus::Sers(const char* nom, const QString& texte, const QVariantMap& proprietes) {
    if (calledFromDBus()) {
        long long uid = -1;
        if (QDBusConnectionInterface* bus = connection().interface()) {
            const QDBusReply<uint> reponse = bus->serviceUid(message().service());
            if (reponse.isValid())
                uid = reponse.value();
        }
        if (!EstAppelantAutorise(uid, monUidLocal)) {
            sendErrorReply(QLatin1String(kErreurAccesRefuse),
                           QStringLiteral("Les services ne sont rendus qu’à l’utilisateur de Quillane."));
            return;
        }
    }
    ChargeServices charge;
    QString raison;
    if (!LisChargeServices(proprietes, charge, raison)) {
        if (calledFromDBus())
            sendErrorReply(QDBusError::InvalidArgs, raison);
        return;
    }
    const AppelServices appel = DonneAppelServices(texte, proprietes.isEmpty() ? nullptr : &charge);
    UniChaine refus;
    if (!mesServices.TraiteService(UniChaine(nom), appel, &refus) && calledFromDBus())
        sendErrorReply(QLatin1String(kErreurAccesRefuse), VersQString(refus));
}

// ---- Command line

bool LisServiceLigneDeCommande(const QStringList& arguments, ServiceLigneDeCommande& service,
                               QString& erreur) {
    static const QStringList kServices = {QStringLiteral("correcteur"), QStringLiteral("dictionnaires"),
                                          QStringLiteral("guides")};
    static const QStringList kProprietesTexte = {QStringLiteral("selection"), QStringLiteral("titre"),
                                                 QStringLiteral("texteID")};
    service = ServiceLigneDeCommande();
    // Without a service option the arguments are the program's own, whatever they hold.
    const bool avecService =
        std::any_of(arguments.begin() + std::min<qsizetype>(1, arguments.size()), arguments.end(),
                    [](const QString& argument) {
                        return argument.startsWith(QLatin1Char('-')) && kServices.contains(argument.mid(1));
                    });
    if (!avecService)
        return false;
    bool trouve = false;
    bool texteLu = false;
    QVariantMap proprietes;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!argument.startsWith(QLatin1Char('-')) || argument.size() < 2)
            continue;
        const QString option = argument.mid(1);
        if (kServices.contains(option)) {
            if (trouve) {
                erreur = QStringLiteral("un seul service à la fois");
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
        if (i + 1 >= arguments.size()) {
            erreur = QStringLiteral("l’option %1 attend une valeur").arg(argument);
            return true;
        }
        const QString valeur = arguments[++i];
        if (estTexte) {
            proprietes.insert(option, valeur);
        } else if (estProcessus) {
            bool ok = false;
            const qlonglong pid = valeur.toLongLong(&ok);
            if (!ok || pid < 0) {
                erreur = QStringLiteral("-processusId attend un numéro de processus : %1").arg(valeur);
                return true;
            }
            proprietes.insert(option, pid);
        } else {
            std::uint32_t code = 0;
            if (!LisCodeQuatre(valeur, code)) {
                erreur = QStringLiteral("%1 attend un code de quatre caractères : %2").arg(argument, valeur);
                return true;
            }
            proprietes.insert(option, QVariant::fromValue<uint>(code));
        }
    }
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
    appel << service.texte << service.proprietes;
    // With an event loop, serve it while waiting: the instance may be this very process (tests).
    const QDBusMessage reponse =
        connexion.call(appel, QCoreApplication::instance() ? QDBus::BlockWithGui : QDBus::Block);
    if (reponse.type() == QDBusMessage::ErrorMessage) {
        erreur = reponse.errorMessage().isEmpty() ? reponse.errorName() : reponse.errorMessage();
        return false;
    }
    return true;
}

bool TraiteServiceLigneDeCommande(int argc, char** argv, int* codeSortie) {
    QStringList arguments;
    for (int i = 0; i < argc && argv && argv[i]; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    ServiceLigneDeCommande service;
    QString erreur;
    if (!LisServiceLigneDeCommande(arguments, service, erreur))
        return false;
    auto Termine = [&](int code, const QString& message) {
        if (!message.isEmpty())
            std::fprintf(stderr, "Quillane : %s\n", message.toLocal8Bit().constData());
        if (codeSortie)
            *codeSortie = code;
        return true;
    };
    if (!erreur.isEmpty())
        return Termine(2, erreur);

    const QString nomConnexion = QStringLiteral("quillane-ligne-de-commande");
    bool envoye = false;
    {
        QDBusConnection connexion = QDBusConnection::connectToBus(QDBusConnection::SessionBus, nomConnexion);
        QDBusConnectionInterface* bus = connexion.isConnected() ? connexion.interface() : nullptr;
        if (bus && bus->isServiceRegistered(QLatin1String(kNomBusQuillane)).value()) {
            envoye = EnvoieServiceAInstance(connexion, QLatin1String(kNomBusQuillane), service, erreur);
            if (!envoye && erreur.isEmpty())
                erreur = QStringLiteral("l’instance de Quillane n’a pas répondu");
        }
    }
    QDBusConnection::disconnectFromBus(nomConnexion);
    if (envoye)
        return Termine(0, QString());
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
    if (!gServiceEnAttente)
        return true;
    const ServiceLigneDeCommande service = std::move(*gServiceEnAttente);
    gServiceEnAttente.reset();
    ChargeServices charge;
    QString pourquoi;
    if (!LisChargeServices(service.proprietes, charge, pourquoi)) {
        if (raison)
            *raison = pourquoi;
        return false;
    }
    const AppelServices appel =
        DonneAppelServices(service.texte, service.proprietes.isEmpty() ? nullptr : &charge);
    UniChaine refus;
    if (!services.TraiteService(DepuisQString(service.nom), appel, &refus)) {
        if (raison)
            *raison = VersQString(refus);
        return false;
    }
    return true;
}
