/*
 * Binds the library controller to the dictionaries window and passes requests between them. A
 * lookup that comes with a word result goes straight to the window; one without is parked while
 * the library gathers proposals, and ChangePropositionsTerminay resumes it. Calls from the works
 * are relayed to the list of works when the window has one. The library controller is created
 * before the window and destroyed after it, because the window controller reaches it through this
 * module for its whole life.
 */
#include "dictionnaires/fenetre/FenBibliothequeImpl.h"

#include "application/Appli.h"
#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/fenetre/FenDictionnairesCocoaQt.h"

#include <QPointer>
#include <QWidget>

// The library controller reaches this module as it starts (its last state): every field is set by then.
FenBibliothequeImpl::FenBibliothequeImpl(std::unique_ptr<LiensAppliDictionnaires> liens, std::optional<bool> multilingue) {
    // Must exist before the window is made: Cree asks this module for the library controller while
    // it builds the views.
    monCtrlBibliotheque = std::make_unique<CtrlBibliothequeImpl>(this, this, std::move(liens));
    maFenetre = FenDictionnairesCocoaQt::Cree(*this, multilingue);
    if (!maFenetre)
        throw 1;
    // The unique_ptr takes the window itself, while maFenetre stays a plain pointer to a
    // controller that lives and dies with that window.
    maFenetreQt.reset(maFenetre->fenetre());
}

FenBibliothequeImpl::~FenBibliothequeImpl() {
    // Saved first, while the controller and the window it describes are both still whole.
    monCtrlBibliotheque->SauvegardeNavigation();
    if (Appli* appli = Appli::DonneAppli())
        appli->RetireFenModule(this);
    // The window's views may still reach the controller as they go: the window first, its pages and list
    // while it is still whole.
    if (maFenetre)
        maFenetre->liberePagesEtListe();
    // Cleared before the window is destroyed, so a call that comes back into this module during
    // the destruction meets a null pointer and does nothing.
    maFenetre = nullptr;
    maFenetreQt.reset();
    // Last, since the window controller's destructor still removes its observers from the library
    // controller.
    monCtrlBibliotheque.reset();
}

void FenBibliothequeImpl::Affiche() {
    if (!maFenetre)
        return;
    QWidget* fenetre = maFenetreQt.get();
    // Read before show() and raise(), which could change the answer. A window that is already in
    // front is not activated a second time.
    const bool principale = fenetre->isVisible() && fenetre->isActiveWindow();
    fenetre->show();
    fenetre->raise();
    if (!principale)
        fenetre->activateWindow();
    maFenetre->ajustePoliceCaracteresDictionnaires();
}

void FenBibliothequeImpl::Ferme() {
    // A full-screen window ignores the request and stays open.
    if (!maFenetre || maFenetreQt->isFullScreen())
        return;
    maFenetreQt->close();
}

bool FenBibliothequeImpl::EstFenetrePrincipale() const {
    return maFenetreQt && maFenetreQt->isVisible() && maFenetreQt->isActiveWindow();
}

void FenBibliothequeImpl::AjustePolice() {
    // The works are marked before the window refreshes, so that the refresh below finds them out
    // of date. They stay marked even when there is no window.
    monCtrlBibliotheque->DonneOuvrages().MarqueTousARafraichir();
    if (maFenetre) {
        maFenetre->ajustePoliceCaracteresDictionnaires();
        maFenetre->rafraichisToi();
    }
}

void FenBibliothequeImpl::Rafraichis() {
    if (maFenetreQt && maFenetreQt->isVisible())
        monCtrlBibliotheque->RechargeEtatCourant();
}

void FenBibliothequeImpl::OublieAgentTexteur() {
    FenBibliotheque::OublieAgentTexteur();
    if (maFenetre)
        maFenetre->ajusteBoutonRemplacement();
}

void FenBibliothequeImpl::MetsAgentTexteur(DocumentAppli* document) {
    FenBibliotheque::MetsAgentTexteur(document);
    if (maFenetre)
        maFenetre->ajusteBoutonRemplacement();
}

void FenBibliothequeImpl::RechercheMot(const UniChaine& mot, const InterfaceAnalex_MotResultat* motResultat,
                                       int ouvrage, const OptionRecherche& options) {
    monCtrlBibliotheque->MetsVedette(mot);
    // A ready word result needs no proposals. It is lent for the duration of this call and is not
    // kept in mesParametres.
    if (motResultat) {
        if (maFenetre)
            maFenetre->lanceNouvelleRecherche(mot, motResultat, ouvrage, options);
        return;
    }
    // Raised before the request leaves, so that the reply is recognised as the answer to this
    // lookup however soon it comes.
    maRechercheEnAttente = true;
    mesParametres = {mot, nullptr, ouvrage, options};
    monCtrlBibliotheque->MetsReceveurPropositions(this);
    const InterfaceAnalex::OptionProposition propositions =
        monCtrlBibliotheque->DonneOptionsPropositionsDefaut(static_cast<int>(options.langue));
    monCtrlBibliotheque->DemandePropositions(mot, propositions);
}

void FenBibliothequeImpl::RetablisEtat(EtatAbstrait* etat) {
    if (maFenetre)
        maFenetre->retablisEtat(etat);
}

CtrlBibliotheque* FenBibliothequeImpl::DonneCtrlBibliotheque() const {
    return monCtrlBibliotheque.get();
}

void FenBibliothequeImpl::DemandePropositionsMode(const UniChaine& texte, int mode) {
    // The receiver is set again before each request, here and in the other two request methods, so
    // that the reply comes back to this object.
    monCtrlBibliotheque->MetsReceveurPropositions(this);
    const unsigned langue = maFenetre ? static_cast<unsigned>(maFenetre->DonneLangue()) : 0u;
    monCtrlBibliotheque->DemandePropositions(texte, monCtrlBibliotheque->DonneOptionsPropositionsMode(mode, langue, texte));
}

void FenBibliothequeImpl::DemandePropositions(const UniChaine& texte, InterfaceAnalex::OptionProposition options) {
    monCtrlBibliotheque->MetsReceveurPropositions(this);
    CtrlBibliothequeImpl::AjusteOptionsPropositions(options, texte);
    monCtrlBibliotheque->DemandePropositions(texte, std::move(options));
}

void FenBibliothequeImpl::ChangePropositionsTerminay(const UniChaine& texte, Propositions propositions,
                                                     const InterfaceAnalex::OptionProposition& options) {
    // Replies are sorted in three steps: the display flag sends them to the popup, a parked lookup
    // takes its best match, and otherwise the first proposal is launched. The popup test comes
    // first so that its rows cannot use up a parked lookup.
    if (options.monAffichage) {
        // The popup asked: the rows are its own.
        if (maFenetre)
            maFenetre->changePropositionsTerminay(std::move(propositions), texte, options);
        return;
    }
    // Borrowed pointers to the proposals, which this method owns until it returns. The lookup
    // launched from one of them must finish with it before then.
    std::vector<CtrlBibliotheque::MotResultat*> liste;
    liste.reserve(propositions.size());
    for (const auto& p : propositions)
        liste.push_back(p.get());
    if (maRechercheEnAttente) {
        // Lowered before the launch, so that a new lookup parked during it is not wiped out
        // afterwards.
        maRechercheEnAttente = false;
        // A working copy for the matching; the window still receives the text as it was requested.
        UniChaine minuscules = texte;
        const int langue = maFenetre ? maFenetre->DonneLangue() : 0;
        const CtrlBibliotheque::MotResultat* choisi =
            CtrlBibliothequeImpl::TrouveMotResultat(minuscules, liste, langue);
        if (maFenetre)
            maFenetre->lanceNouvelleRechercheAvecProposition(choisi, texte, mesParametres.ouvrage);
        return;
    }
    // No proposal means no lookup, and the page shown stays as it is. Work 0 leaves the choice of
    // the page to the window.
    if (!liste.empty() && maFenetre)
        maFenetre->lanceNouvelleRechercheAvecProposition(liste.front(), texte, 0);
}

// ---- The works' relay: the list of works takes them once it is in the window.

void FenBibliothequeImpl::OuvrageInitialiseOptions(CtrlDictionnaires* ctrl) {
    // The delegate is null until the list is placed and again once the pages are released. Calls
    // made in those periods are dropped, not queued; the relays below follow the same rule.
    if (IFenOuvrages* liste = maFenetre ? maFenetre->listeOuvragesDelegue() : nullptr)
        liste->OuvrageInitialiseOptions(ctrl);
}

void FenBibliothequeImpl::OuvrageDemandeReaffichage(CtrlDictionnaires* ctrl) {
    if (IFenOuvrages* liste = maFenetre ? maFenetre->listeOuvragesDelegue() : nullptr)
        liste->OuvrageDemandeReaffichage(ctrl);
}

void FenBibliothequeImpl::OuvrageRetablitEtat(CtrlDictionnaires* ctrl, const EtatAbstrait* etat) {
    if (IFenOuvrages* liste = maFenetre ? maFenetre->listeOuvragesDelegue() : nullptr)
        liste->OuvrageRetablitEtat(ctrl, etat);
}

void FenBibliothequeImpl::OuvrageProduitEtat(CtrlDictionnaires* ctrl, EtatAbstrait* etat) {
    if (IFenOuvrages* liste = maFenetre ? maFenetre->listeOuvragesDelegue() : nullptr)
        liste->OuvrageProduitEtat(ctrl, etat);
}

void FenBibliothequeImpl::OuvrageExecuteJavaScript(CtrlDictionnaires* ctrl, const UniChaine& script) {
    if (IFenOuvrages* liste = maFenetre ? maFenetre->listeOuvragesDelegue() : nullptr)
        liste->OuvrageExecuteJavaScript(ctrl, script);
}

void FenBibliothequeImpl::OuvrageActuelAChangay(int) {
    // Posted: the stack is still switching works when it tells.
    if (maFenetre)
        QMetaObject::invokeMethod(maFenetre, [f = QPointer<FenDictionnairesCocoaQt>(maFenetre)] {
            // The window may be destroyed between the posting and this call. The guarded pointer
            // is then null and nothing is archived.
            if (f)
                f->archiveTonEtat();
        }, Qt::QueuedConnection);
}
