/*
 * Turns operations on the agent into blocking D-Bus method calls, and their replies into plain
 * values. CreeMessageAgent addresses a message, the operation appends its arguments, and Envoie
 * sends it, directly or through DemandeBooleen and DemandeTexte. Reply values are accepted only in
 * their exact type, so a failed call and an unexpected reply end in the same default. The two
 * operations that carry the text of a mail first ask AgentEstDuMemeUtilisateur.
 */
#include "application/dbus/InterfaceAgentQuillaneMac.h"

#include "application/IdentiteProduit.h"
#include "envoibus/EnvoiSynchrone.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QDBusMessage>
#include <QMetaType>
#include <QVariant>
#include <QVariantMap>

namespace {

// Sends the call; the reply's values when it came, nothing otherwise.
bool Envoie(const QDBusMessage& message, QList<QVariant>* valeurs = nullptr) {
    QDBusMessage reponse;
    // Zero is the only success. On failure the caller's list is left as it was.
    if (EnvoieEvenementAppleSynchrone(message, &reponse, kDelaiEnvoiParDefaut) != 0)
        return false;
    if (valeurs)
        *valeurs = reponse.arguments();
    return true;
}

bool LisBooleen(const QList<QVariant>& valeurs, qsizetype index, bool& sortie) {
    // The index is tested first, as a reply may hold fewer values than expected. The type is
    // compared because toBool would also convert numbers and strings; an integer 1 is refused
    // here. sortie changes only on success.
    if (index >= valeurs.size() || valeurs[index].metaType().id() != QMetaType::Bool)
        return false;
    sortie = valeurs[index].toBool();
    return true;
}

bool LisTexte(const QList<QVariant>& valeurs, qsizetype index, UniChaine& sortie) {
    if (index >= valeurs.size() || valeurs[index].metaType().id() != QMetaType::QString)
        return false;
    sortie = DepuisQString(valeurs[index].toString());
    return true;
}

bool DemandeBooleen(QDBusMessage message) {
    QList<QVariant> valeurs;
    bool resultat = false;
    // A false answer, a failed call and a reply of another type all look the same to the caller.
    if (Envoie(message, &valeurs) && LisBooleen(valeurs, 0, resultat))
        return resultat;
    return false;
}

UniChaine DemandeTexte(QDBusMessage message) {
    QList<QVariant> valeurs;
    UniChaine resultat;
    if (Envoie(message, &valeurs) && LisTexte(valeurs, 0, resultat))
        return resultat;
    return UniChaine();
}

} // namespace

QDBusMessage CreeMessageAgent(const char* methode) {
    // Nothing is sent yet. Arguments added with << go out in that order, which must match the
    // parameters of the agent's method.
    return QDBusMessage::createMethodCall(QLatin1String(kNomBusAgentQuillane),
                                          QLatin1String(kCheminObjetAgentQuillane),
                                          QLatin1String(kInterfaceAgentQuillane), QLatin1String(methode));
}

bool AgentEstDuMemeUtilisateur() {
    // The owner of the name is asked for at each call and no answer is kept here, since the name
    // can pass to another process.
    return EstAppelantAutorise(DonneUidProprietaireNom(QLatin1String(kNomBusAgentQuillane)));
}

// The pointer is kept without ownership, so the stock must outlive this object.
InterfaceAgentQuillaneMac::InterfaceAgentQuillaneMac(StockPreferences* stockReglages)
    : monStockReglages(stockReglages) {}

bool InterfaceAgentQuillaneMac::DetecteInterventionPourTexteCourriel(const UniChaine& texte,
                                                                     bool analyseRapide, UniChaine& mention) {
    // Without an answer from the agent, a full analysis reports true and a quick one false.
    const bool parDefaut = !analyseRapide;
    if (!AgentEstDuMemeUtilisateur())
        return parDefaut;
    QDBusMessage message = CreeMessageAgent("detecteInterventionPourTexteCourriel");
    message << VersQString(texte) << analyseRapide;
    QList<QVariant> valeurs;
    bool resultat = false;
    // The first value is required: without a boolean there, the default is returned and mention
    // stays as it was.
    if (!Envoie(message, &valeurs) || !LisBooleen(valeurs, 0, resultat))
        return parDefaut;
    UniChaine lue;
    // The second value is optional. When it is missing or is not text, the boolean still counts
    // and mention keeps its old content.
    if (LisTexte(valeurs, 1, lue))
        mention = lue;
    return resultat;
}

void InterfaceAgentQuillaneMac::DesenregistreCorrectionDuTexteur(const UniChaine& identificateur) {
    QDBusMessage message = CreeMessageAgent("desenregistreCorrectionDuTexteur");
    message << VersQString(identificateur);
    // The result is dropped, so the caller cannot tell whether the agent received the call, though
    // it still waits for the reply.
    Envoie(message);
}

UniChaine InterfaceAgentQuillaneMac::DonneConfigurationMenuQuillane() {
    return DemandeTexte(CreeMessageAgent("donneConfigurationMenuQuillane"));
}

bool InterfaceAgentQuillaneMac::DonneSiCourrielEstTraite(const UniChaine& identificateur) {
    // The name sent on the bus is spelled differently from the C++ method. The string selects the
    // agent's method, so renaming the C++ side must leave it alone.
    QDBusMessage message = CreeMessageAgent("donneSiCourrielEstTraitee");
    message << VersQString(identificateur);
    return DemandeBooleen(message);
}

bool InterfaceAgentQuillaneMac::DonneSiCorrectionAEteDemandee(const UniChaine& identificateur) {
    QDBusMessage message = CreeMessageAgent("donneSiCorrectionAEteDemandee");
    message << VersQString(identificateur);
    return DemandeBooleen(message);
}

UniChaine InterfaceAgentQuillaneMac::DonneTexteDerniereCorrection(const UniChaine& identificateur) {
    QDBusMessage message = CreeMessageAgent("donneTexteDerniereCorrection");
    message << VersQString(identificateur);
    return DemandeTexte(message);
}

void InterfaceAgentQuillaneMac::EnregistreCorrectionDuTexteur(const UniChaine& identificateur,
                                                              const UniChaine& texte) {
    // This call carries text, not just an identifier, so nothing is sent when the owner of the
    // name fails the check; the correction is then dropped silently.
    if (!AgentEstDuMemeUtilisateur())
        return;
    QDBusMessage message = CreeMessageAgent("enregistreCorrectionDuTexteur");
    message << VersQString(identificateur) << VersQString(texte);
    Envoie(message);
}

void InterfaceAgentQuillaneMac::EnregistreCourrielTraite(const UniChaine& identificateur) {
    // Here too the bus name differs from the C++ name by its ending.
    QDBusMessage message = CreeMessageAgent("enregistreCourrielTraitee");
    message << VersQString(identificateur);
    Envoie(message);
}

bool InterfaceAgentQuillaneMac::AgentEstDisponible() {
    // The question goes to the bus daemon, not to the agent: it tells whether the name has an
    // owner, without starting the agent or waiting for it.
    QDBusMessage question = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    question << QLatin1String(kNomBusAgentQuillane);
    return DemandeBooleen(question);
}

void InterfaceAgentQuillaneMac::FermeModuleDuCourriel(const UniChaine& identificateur) {
    // The agent waits one second before closing, so that the mail's own closing goes first.
    QDBusMessage message = CreeMessageAgent("fermeModuleDuCourriel");
    // The delay must stay a double: written as 1, it would travel as an integer and change the
    // signature of the call.
    message << VersQString(identificateur) << 1.0;
    Envoie(message);
}

void InterfaceAgentQuillaneMac::ActualiseListeRechargeDicoPerso(const UniChaine& liste) {
    // An agent without the method answers with an error and nothing happens.
    QDBusMessage message = CreeMessageAgent("actualiseListeRechargeDicoPerso");
    message << VersQString(liste);
    Envoie(message);
}

void InterfaceAgentQuillaneMac::LanceOuvrageQuillane(const UniChaine& ouvrage, uint32_t version,
                                                     const UniChaine& titre,
                                                     const UniChaine& chaineReservee) {
    QDBusMessage message = CreeMessageAgent("lanceOuvrageQuillane");
    // The argument types form the signature: a string, an unsigned 32-bit integer, then two
    // strings.
    message << VersQString(ouvrage) << static_cast<uint>(version) << VersQString(titre)
            << VersQString(chaineReservee);
    Envoie(message);
}

bool InterfaceAgentQuillaneMac::LexivorEstChargee() {
    return DemandeBooleen(CreeMessageAgent("lexivorEstChargee"));
}

int32_t InterfaceAgentQuillaneMac::DonnePortServeurWebSocket() {
    QList<QVariant> valeurs;
    // The reply must hold exactly one value, a signed integer. Unlike the other readers, this one
    // also refuses extra values, and 0 then stands for an unknown port.
    if (!Envoie(CreeMessageAgent("donnePortServeurWebSocket"), &valeurs) || valeurs.size() != 1 ||
        valeurs.front().metaType().id() != QMetaType::Int)
        return 0;
    return valeurs.front().toInt();
}

UniChaine InterfaceAgentQuillaneMac::DonneVersionApplication() {
    // Answered locally, so it works without the agent.
    return DonneVersionCourteProduit();
}

InterfaceAgentQuillane* CreeInterfaceAgentQuillane() {
    // No stock is passed, so the three settings readers open the user's own domain at each read.
    return new InterfaceAgentQuillaneMac();
}

void LanceOuvrageQuillaneAvecPid(uint32_t code, uint32_t pid) {
    QDBusMessage message = CreeMessageAgent("lanceOuvrageQuillaneAvecPid");
    message << static_cast<uint>(code) << static_cast<uint>(pid);
    Envoie(message);
}

bool EnvoieCourrielParWebSocket(const UniChaine& identificateur, const UniChaine& texteur) {
    QDBusMessage message = CreeMessageAgent("envoieCourrielParWebSocket");
    message << VersQString(identificateur) << VersQString(texteur);
    // False covers both a refusal by the agent and a call that failed.
    return DemandeBooleen(message);
}
