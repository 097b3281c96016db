#pragma once

// Bridges from the controllers' interfaces to window objects.
//
// Each bridge implements one of the controllers' observer interfaces by calling a method of a
// QObject target, and only when the target declares that method (a slot or Q_INVOKABLE with this
// exact signature), so a window implements just the calls it cares about. Calls are direct, on the
// caller's thread (the main thread); results are ignored.
//
//   FenOuvrageObjCImpl (IFenOuvrages)
//     OuvrageInitialiseOptions          ajusteOptionsDansControleur(CtrlDictionnaires*)
//     OuvrageTermineCalculCardinalitay  ouvrageTermineCalculCardinalitay(CtrlDictionnaires*)
//     OuvrageDebuteReaffichage          ouvrageDebuteReaffichage(CtrlDictionnaires*)
//     OuvrageDemandeReaffichage         afficheToi(CtrlDictionnaires*)
//     OuvrageRetablitEtat               retablisEtatDansOuvrage(const EtatAbstrait*, CtrlDictionnaires*)
//     OuvrageProduitEtat                remplisEtatPourOuvrage(EtatAbstrait*, CtrlDictionnaires*)
//     OuvrageExecuteJavaScript          executeJavaScript(QString)     (the controller is not passed)
//   ListeObserverImpl (IListeObserver)
//     ListeAChange                      listeDidChange()
//   CtrlBibliothequeObserverImpl (ICtrlBibliothequeObserver)
//     MotCourantAChange                 motCourantDidChange()
//     RequeteAChange                    requeteDidChange()             (the request is not passed)
//
// A bridge watches its target rather than owning it (QObjects live in their parent's tree): once the
// target is destroyed the bridge calls nothing.
//
// The controller and state types stay opaque to Qt: a window declaring slots with these pointers
// includes this header.

#include "fondation/ICtrlBibliothequeObserver.h"
#include "fondation/IFenOuvrages.h"
#include "fondation/IListeObserver.h"

#include <QMetaType>
#include <QObject>
#include <QPointer>

Q_DECLARE_OPAQUE_POINTER(CtrlDictionnaires*)
Q_DECLARE_OPAQUE_POINTER(EtatAbstrait*)
Q_DECLARE_OPAQUE_POINTER(const EtatAbstrait*)

class FenOuvrageObjCImpl : public IFenOuvrages {
public:
    explicit FenOuvrageObjCImpl(QObject* cible) : maCible(cible) {}

    void OuvrageInitialiseOptions(CtrlDictionnaires* ctrl) override;
    void OuvrageTermineCalculCardinalitay(CtrlDictionnaires* ctrl) override;
    void OuvrageDebuteReaffichage(CtrlDictionnaires* ctrl) override;
    void OuvrageDemandeReaffichage(CtrlDictionnaires* ctrl) override;
    void OuvrageRetablitEtat(CtrlDictionnaires* ctrl, const EtatAbstrait* etat) override;
    void OuvrageProduitEtat(CtrlDictionnaires* ctrl, EtatAbstrait* etat) override;
    void OuvrageExecuteJavaScript(CtrlDictionnaires* ctrl, const UniChaine& script) override;

    QObject* DonneCible() const { return maCible; }

private:
    QPointer<QObject> maCible;
};

class ListeObserverImpl : public IListeObserver {
public:
    explicit ListeObserverImpl(QObject* cible) : maCible(cible) {}
    void ListeAChange() override;
    QObject* DonneCible() const { return maCible; }

private:
    QPointer<QObject> maCible;
};

class CtrlBibliothequeObserverImpl : public ICtrlBibliothequeObserver {
public:
    explicit CtrlBibliothequeObserverImpl(QObject* cible) : maCible(cible) {}
    void MotCourantAChange() override;
    void RequeteAChange(const RequeteDictionnaire& requete) override;
    QObject* DonneCible() const { return maCible; }

private:
    QPointer<QObject> maCible;
};

// Whether the object declares a method of that signature ("afficheToi(CtrlDictionnaires*)").
bool RepondA(const QObject* cible, const char* signature);
