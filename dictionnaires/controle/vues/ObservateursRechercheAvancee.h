#pragma once

// The page controllers' observers of the advanced-search page view: each forwards the controller's
// news to the view's slot of that name, when the view has one:
//   CtrlRechercheObserverImpl   CardinalitayAChange -> cardinalitayDidChange(CtrlDictionnaires*)
//                               NouvelleRechercheEnCours -> nouvelleRechercheEnCours()
//                               CriteresAChange -> criteresDidChange(CtrlDictionnaires*)
//   CtrlMotInconnuObserverImpl  CardinalitayAChange -> cardinalitayDidChange(CtrlDictionnaires*)
//                               NouvelleRechercheEnCours -> nouvelleRechercheEnCours()
//
// The controllers own their observer and keep it as long as they live, longer than a page view may:
// the observer only watches the view, so a view destroyed first is freed at once and never called.
//
// Main thread only.

#include "dictionnaires/controle/CtrlMotInconnu.h"
#include "dictionnaires/controle/CtrlRecherche.h"

#include <QObject>
#include <QPointer>

class CtrlDictionnaires;

// Calls a slot of the view by name, with a page controller or with nothing; nothing when the view
// is gone or has no such slot.
class RelaisVueRechercheAvancee {
public:
    explicit RelaisVueRechercheAvancee(QObject* vue) : maVue(vue) {}
    QObject* vue() const { return maVue; }

protected:
    void Appelle(const char* slot, CtrlDictionnaires* page) const;
    void Appelle(const char* slot) const;

private:
    QPointer<QObject> maVue;
};

class CtrlRechercheObserverImpl : public CtrlRechercheObserver, public RelaisVueRechercheAvancee {
public:
    using RelaisVueRechercheAvancee::RelaisVueRechercheAvancee;
    void CardinalitayAChange(CtrlRecherche* ctrl) override;
    void NouvelleRechercheEnCours(CtrlRecherche* ctrl) override;
    void CriteresAChange(CtrlRecherche* ctrl) override;
};

class CtrlMotInconnuObserverImpl : public CtrlMotInconnuObserver, public RelaisVueRechercheAvancee {
public:
    using RelaisVueRechercheAvancee::RelaisVueRechercheAvancee;
    void CardinalitayAChange(CtrlMotInconnu* page) override;
    void NouvelleRechercheEnCours() override;
};

Q_DECLARE_METATYPE(CtrlDictionnaires*)
