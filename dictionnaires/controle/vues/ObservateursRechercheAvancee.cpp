/*
 * Relays controller notifications to slots looked up by name at run time, so the view shares no
 * interface with the observers.
 */
#include "dictionnaires/controle/vues/ObservateursRechercheAvancee.h"

#include <QMetaMethod>
#include <QMetaObject>

void RelaisVueRechercheAvancee::Appelle(const char* slot, CtrlDictionnaires* page) const {
    if (!maVue)
        return;
    // The lookup needs the full signature. Testing it first makes an absent slot a silent case,
    // where invokeMethod would log a warning.
    const QByteArray signature = QByteArray(slot) + "(CtrlDictionnaires*)";
    if (maVue->metaObject()->indexOfMethod(signature.constData()) < 0)
        return;
    // The argument's type name must match the slot's, hence the base class pointer. The direct
    // connection runs the slot before this returns.
    QMetaObject::invokeMethod(maVue.data(), slot, Qt::DirectConnection, Q_ARG(CtrlDictionnaires*, page));
}

void RelaisVueRechercheAvancee::Appelle(const char* slot) const {
    if (!maVue)
        return;
    const QByteArray signature = QByteArray(slot) + "()";
    if (maVue->metaObject()->indexOfMethod(signature.constData()) < 0)
        return;
    QMetaObject::invokeMethod(maVue.data(), slot, Qt::DirectConnection);
}

void CtrlRechercheObserverImpl::CardinalitayAChange(CtrlRecherche* ctrl) {
    Appelle("cardinalitayDidChange", ctrl);
}

void CtrlRechercheObserverImpl::NouvelleRechercheEnCours(CtrlRecherche*) {
    Appelle("nouvelleRechercheEnCours");
}

void CtrlRechercheObserverImpl::CriteresAChange(CtrlRecherche* ctrl) {
    Appelle("criteresDidChange", ctrl);
}

void CtrlMotInconnuObserverImpl::CardinalitayAChange(CtrlMotInconnu* page) {
    Appelle("cardinalitayDidChange", page);
}

void CtrlMotInconnuObserverImpl::NouvelleRechercheEnCours() {
    Appelle("nouvelleRechercheEnCours");
}
