/*
 * Forwards observer calls to a QObject by method name, through Qt's meta-object system. Each
 * override hands Appelle a name, a full signature and its arguments; Appelle asks RepondA whether
 * the target has the method and only then invokes it. The overrides keep no state beyond the
 * target pointer, so a call the target does not declare simply has no effect.
 */
#include "fondation/qt/PontsFenetres.h"

#include "fondrel/qt/ConversionsQt.h"

#include <QMetaObject>

// Normalizing removes spacing differences, so the signature may be written loosely. Inherited
// methods count too, and a null target answers false.
bool RepondA(const QObject* cible, const char* signature) {
    return cible &&
           cible->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(signature).constData()) >= 0;
}

namespace {

// Calls the method when the target declares it; `nom` is the signature up to "(".
template <class... Arguments>
void Appelle(QObject* cible, const char* nom, const char* signature, Arguments... arguments) {
    // This test also stops calls once the QPointer has become null. It checks `signature` while
    // the invocation uses `nom` and the arguments, so the three must be changed together.
    if (RepondA(cible, signature))
        QMetaObject::invokeMethod(cible, nom, Qt::DirectConnection, arguments...);
}

} // namespace

void FenOuvrageObjCImpl::OuvrageInitialiseOptions(CtrlDictionnaires* ctrl) {
    Appelle(maCible, "ajusteOptionsDansControleur", "ajusteOptionsDansControleur(CtrlDictionnaires*)",
            Q_ARG(CtrlDictionnaires*, ctrl));
}

void FenOuvrageObjCImpl::OuvrageTermineCalculCardinalitay(CtrlDictionnaires* ctrl) {
    Appelle(maCible, "ouvrageTermineCalculCardinalitay",
            "ouvrageTermineCalculCardinalitay(CtrlDictionnaires*)", Q_ARG(CtrlDictionnaires*, ctrl));
}

void FenOuvrageObjCImpl::OuvrageDebuteReaffichage(CtrlDictionnaires* ctrl) {
    Appelle(maCible, "ouvrageDebuteReaffichage", "ouvrageDebuteReaffichage(CtrlDictionnaires*)",
            Q_ARG(CtrlDictionnaires*, ctrl));
}

void FenOuvrageObjCImpl::OuvrageDemandeReaffichage(CtrlDictionnaires* ctrl) {
    Appelle(maCible, "afficheToi", "afficheToi(CtrlDictionnaires*)", Q_ARG(CtrlDictionnaires*, ctrl));
}

void FenOuvrageObjCImpl::OuvrageRetablitEtat(CtrlDictionnaires* ctrl, const EtatAbstrait* etat) {
    // The target takes the state first and the controller second, the reverse of this method's
    // parameters; the signature and the Q_ARG order must both follow the target.
    Appelle(maCible, "retablisEtatDansOuvrage",
            "retablisEtatDansOuvrage(const EtatAbstrait*,CtrlDictionnaires*)",
            Q_ARG(const EtatAbstrait*, etat), Q_ARG(CtrlDictionnaires*, ctrl));
}

void FenOuvrageObjCImpl::OuvrageProduitEtat(CtrlDictionnaires* ctrl, EtatAbstrait* etat) {
    Appelle(maCible, "remplisEtatPourOuvrage", "remplisEtatPourOuvrage(EtatAbstrait*,CtrlDictionnaires*)",
            Q_ARG(EtatAbstrait*, etat), Q_ARG(CtrlDictionnaires*, ctrl));
}

void FenOuvrageObjCImpl::OuvrageExecuteJavaScript(CtrlDictionnaires*, const UniChaine& script) {
    // The script is converted because the target's method is looked up with a QString parameter.
    Appelle(maCible, "executeJavaScript", "executeJavaScript(QString)", Q_ARG(QString, VersQString(script)));
}

void ListeObserverImpl::ListeAChange() {
    Appelle(maCible, "listeDidChange", "listeDidChange()");
}

void CtrlBibliothequeObserverImpl::MotCourantAChange() {
    Appelle(maCible, "motCourantDidChange", "motCourantDidChange()");
}

void CtrlBibliothequeObserverImpl::RequeteAChange(const RequeteDictionnaire&) {
    Appelle(maCible, "requeteDidChange", "requeteDidChange()");
}
