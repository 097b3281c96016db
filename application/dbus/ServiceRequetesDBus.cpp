/*
 * Turns bus calls into recorded requests for the program. A call passes through checks of the
 * caller's uid, the class code, the event code and the parameters, and the first check that fails
 * answers with an error and stops there. What passes goes to the RequetesTexteursCocoa object,
 * whose refusal is reported as a busy program. The small readers treat an absent key as acceptable
 * and leave the output alone, so the defaults of ParametresRequete stand. Enregistre must have
 * succeeded before calls can arrive from the bus, and the destructor undoes that registration.
 */
#include "application/dbus/ServiceRequetesDBus.h"

#include "application/dbus/InterfaceAgentQuillane.h"
#include "application/requetes/RequeteTexteur.h"
#include "application/requetes/RequetesTexteursCocoa.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusReply>
#include <QDBusMessage>
#include <QMetaType>

#include <unistd.h>

#include <limits>
#include <vector>

namespace {

// A missing key succeeds with `sortie` unchanged. A present key must hold a string, since QVariant
// would otherwise convert a number such as 12 to "12" without complaint. `raison` is written just
// on failure.
bool LisTexte(const QVariantMap& valeurs, const char* cle, UniChaine& sortie, QString& raison) {
    const auto it = valeurs.constFind(QLatin1String(cle));
    if (it == valeurs.constEnd())
        return true;
    if (it->metaType().id() != QMetaType::QString) {
        raison = TexteRempli(_Tr("le paramètre « {1} » doit être une chaîne"), {QLatin1String(cle)});
        return false;
    }
    sortie = DepuisQString(it->toString());
    return true;
}

bool LisEntier(const QVariantMap& valeurs, const char* cle, int32_t& sortie, QString& raison) {
    const auto it = valeurs.constFind(QLatin1String(cle));
    if (it == valeurs.constEnd())
        return true;
    const int type = it->metaType().id();
    if (type == QMetaType::Int) {
        sortie = it->toInt();
        return true;
    }
    // A client may send a positive number as unsigned: 2147483647 still fits and is taken, while
    // 2147483648 would turn negative in the cast and falls through to the error.
    if (type == QMetaType::UInt && it->toUInt() <= static_cast<uint>(std::numeric_limits<int32_t>::max())) {
        sortie = static_cast<int32_t>(it->toUInt());
        return true;
    }
    raison = TexteRempli(_Tr("le paramètre « {1} » doit être un entier de 32 bits"), {QLatin1String(cle)});
    return false;
}

bool LisCode(const QVariantMap& valeurs, const char* cle, uint32_t& sortie, QString& raison) {
    const auto it = valeurs.constFind(QLatin1String(cle));
    if (it == valeurs.constEnd())
        return true;
    if (LisCodeQuatre(*it, sortie))
        return true;
    raison =
        TexteRempli(_Tr("le paramètre « {1} » doit être un code de quatre caractères"), {QLatin1String(cle)});
    return false;
}

} // namespace

long long DonneUidAppelant(const QDBusConnection& connexion, const QDBusMessage& message) {
    QDBusConnectionInterface* bus = connexion.interface();
    if (!bus)
        return -1;
    const QDBusReply<uint> reponse = bus->serviceUid(message.service());
    if (reponse.isValid())
        return static_cast<long long>(reponse.value());
    // Both conditions are needed: a caller that waits for its reply should still be on the bus,
    // and other errors do not say that it has left, so those cases end in −1.
    if (!message.isReplyRequired() &&
        reponse.error().name() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")) {
        const QDBusReply<uint> proprietaire = bus->serviceUid(QStringLiteral("org.freedesktop.DBus"));
        if (proprietaire.isValid())
            return static_cast<long long>(proprietaire.value());
    }
    return -1;
}

QString TexteRempli(const UniChaine& modele, std::initializer_list<QString> valeurs) {
    std::vector<UniChaine> textes;
    textes.reserve(valeurs.size());
    for (const QString& valeur : valeurs)
        textes.push_back(DepuisQString(valeur));
    return VersQString(sdd::Remplis(modele, textes));
}

QString DonneRaisonOccupe() {
    return VersQString(_Tr(
        "Quillane est occupé : trop de demandes attendent déjà d’être servies ; réessayez dans un moment."));
}

bool LisCodeQuatre(const QVariant& valeur, uint32_t& code) {
    const int type = valeur.metaType().id();
    if (type == QMetaType::UInt) {
        code = valeur.toUInt();
        return true;
    }
    if (type != QMetaType::QString)
        return false;
    const QString texte = valeur.toString();
    if (texte.size() != 4)
        return false;
    uint32_t resultat = 0;
    for (QChar c : texte) {
        if (c.unicode() > 0xFF)
            return false;
        // The first character ends in the top byte: "Corr" (43 6F 72 72 in hexadecimal) gives
        // 0x436F7272. The limit of 0xFF above keeps each character within its own eight bits.
        resultat = (resultat << 8) | c.unicode();
    }
    code = resultat;
    return true;
}

// Resets `p` first, then reads the keys that the event uses; other keys are ignored, whatever
// their type. The chain stops at the first wrong type, so `raison` names that key and `p` may be
// partly filled when false is returned.
bool LisParametresRequete(const QVariantMap& valeurs, uint32_t evenement, ParametresRequete& p,
                          QString& raison) {
    p = ParametresRequete();
    if (evenement == kEvenementRequeteTraitement)
        return LisTexte(valeurs, "----", p.texteDirect, raison);
    if (evenement == kEvenementFermeCourriel)
        return LisTexte(valeurs, "idCo", p.identificateurCourriel, raison);
    return LisCode(valeurs, "----", p.codeModule, raison) &&
           LisCode(valeurs, "Ouvr", p.codeOuvrage, raison) && LisTexte(valeurs, "titr", p.titre, raison) &&
           LisTexte(valeurs, "mot ", p.mot, raison) && LisEntier(valeurs, "Vers", p.version, raison) &&
           LisTexte(valeurs, "QuiA", p.appelant, raison) && LisEntier(valeurs, "pid ", p.pid, raison) &&
           LisTexte(valeurs, "txtr", p.texteur, raison);
}

ServiceRequetesDBus::ServiceRequetesDBus(RequetesTexteursCocoa& requetes, QObject* parent)
    : QObject(parent), mesRequetes(requetes), maConnexion(QStringLiteral("")), monUidLocal(getuid()) {}

ServiceRequetesDBus::~ServiceRequetesDBus() {
    if (monEnregistre) {
        maConnexion.unregisterObject(QLatin1String(kCheminObjetRequetes));
        maConnexion.unregisterService(QLatin1String(kNomBusQuillane));
    }
}

bool ServiceRequetesDBus::Enregistre(QDBusConnection connexion) {
    maConnexion = connexion;
    if (!connexion.isConnected())
        return false;
    // The adaptors that are its children (the desktop's activation interface) share its path.
    if (!connexion.registerObject(QLatin1String(kCheminObjetRequetes), this,
                                  QDBusConnection::ExportAllSlots | QDBusConnection::ExportAdaptors))
        return false;
    // The name comes last, so a client that sees it appear finds the object already there. If the
    // name cannot be had, the object is withdrawn again.
    if (!connexion.registerService(QLatin1String(kNomBusQuillane))) {
        connexion.unregisterObject(QLatin1String(kCheminObjetRequetes));
        return false;
    }
    // Set once both registrations hold, so the destructor does not withdraw a name or an object
    // that this instance failed to take.
    monEnregistre = true;
    return true;
}

bool ServiceRequetesDBus::AppelantCourantEstAutorise() {
    if (!calledFromDBus())
        return true; // a direct call from inside the program
    // connection() and message() have a meaning only while a bus call is being handled, hence the
    // test above comes first. A failed lookup passes −1 on as the uid.
    return EstAppelantAutorise(DonneUidAppelant(connection(), message()), monUidLocal);
}

void ServiceRequetesDBus::Requete(const QString& classe, const QString& evenement,
                                  const QVariantMap& parametres) {
    // The caller is checked before the arguments are looked at, so a refused one gets the same
    // answer whatever it sent. sendErrorReply also stops Qt from sending the usual empty reply on
    // return.
    if (!AppelantCourantEstAutorise()) {
        sendErrorReply(QLatin1String(kErreurAccesRefuse),
                       VersQString(_Tr("Les requêtes ne sont acceptées que de l’utilisateur de Quillane.")));
        return;
    }
    uint32_t codeClasse = 0;
    uint32_t codeEvenement = 0;
    if (!LisCodeQuatre(classe, codeClasse) || codeClasse != kClasseRequetesQuillane) {
        sendErrorReply(QDBusError::InvalidArgs,
                       TexteRempli(_Tr("classe de requête inconnue : {1}"), {classe}));
        return;
    }
    if (!LisCodeQuatre(evenement, codeEvenement) || !EstEvenementRequeteConnu(codeEvenement)) {
        sendErrorReply(QDBusError::InvalidArgs, TexteRempli(_Tr("requête inconnue : {1}"), {evenement}));
        return;
    }
    ParametresRequete lus;
    QString raison;
    if (!LisParametresRequete(parametres, codeEvenement, lus, raison)) {
        sendErrorReply(QDBusError::InvalidArgs, raison);
        return;
    }
    // The id is known: a request not recorded found the queue full.
    if (!mesRequetes.RecoisRequete(codeEvenement, lus))
        sendErrorReply(QLatin1String(kErreurOccupe), DonneRaisonOccupe());
}
