/*
 * Shows a controller's conjugation tables in one web view and carries the user's actions back to
 * it. afficheToi loads the page XML; selections come in through MessagePage, links through
 * webViewLienCliquay, and double clicks through a request to the page whose answer ends in
 * doubleCliqueAvecContexte. Abbreviated pronouns are written out on the way, so neither the
 * controller nor the window's lookup gets the short form. The held controller is borrowed: it is
 * replaced here but not deleted.
 */
#include "dictionnaires/fenetre/pages/ConjugaisonViewController.h"

#include "dictionnaires/controle/CtrlConjugaison.h"
#include "dictionnaires/fenetre/FenDictionnairesCocoa.h"
#include "dictionnaires/fenetre/pages/ContexteSelectionPage.h"
#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#include "fondation/CentreNotifications.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/XMLGenerateurConjugaisons.h"

#include <QTimer>

namespace {

// Registers the maker during static initialisation, under the class name by which the factory
// finds it. The constructor's cast to void only marks the constant as used.
const bool gEnregistreConjugaison = [] {
    FabriqueVuesPagesWeb::Instance().EnregistreClasse("ConjugaisonViewController", ConjugaisonViewController::Cree);
    return true;
}();

} // namespace

ConjugaisonViewController::ConjugaisonViewController(QWidget* parent) : maVue(new QuilWebView(parent)) {
    (void)gEnregistreConjugaison;
    maVue->setObjectName(QStringLiteral("webView"));
    enregistreWebView(maVue, true);
    MetsVuePrincipale(maVue);
}

ConjugaisonViewController::~ConjugaisonViewController() = default;

std::unique_ptr<IVuePage> ConjugaisonViewController::Cree(QWidget* parent) {
    return std::make_unique<ConjugaisonViewController>(parent);
}

std::optional<CtrlDictionnaires*> ConjugaisonViewController::monOuvrage() { return monCtrl; }

bool ConjugaisonViewController::prendsOuvrage(CtrlDictionnaires* ctrl) {
    if (!ctrl)
        return true;
    if (ctrl == monCtrl)
        return false;
    // A controller of another kind leaves the member null and still answers true; links and
    // selections are then no longer forwarded.
    monCtrl = dynamic_cast<CtrlConjugaison*>(ctrl);
    return true;
}

void ConjugaisonViewController::afficheToi(CtrlDictionnaires* ctrl) {
    CtrlDictionnaires* affiche = ctrl ? ctrl : monCtrl;
    if (!affiche || affiche->EstSecondaire())
        return;
    // The answer is ignored on purpose: the same controller shown again returns false here, yet
    // its XML may have changed and is loaded again.
    prendsOuvrage(affiche);
    afficheXMLDansWebView(maVue, affiche->DonneXML());
    afficheMotRemplacement();
}

void ConjugaisonViewController::executeJavaScript(const UniChaine& script) { maVue->ExecuteJavaScript(VersQString(script)); }

IClientBarreRecherche* ConjugaisonViewController::clientRecherche() { return maVue; }

void ConjugaisonViewController::setTextSizeMultiplier(double multiplicateur) {
    if (multiplicateur != 0)
        monMultiplicateur = multiplicateur;
    if (monMultiplicateur == 0)
        return;
    maVue->setTextSizeMultiplier(monMultiplicateur);
    // asprintf writes the number with a point whatever the user's locale, as the script needs:
    // 1.25 gives dispatch_zoom(1.250000).
    executeJavaScript(DepuisQString(QString::asprintf("dispatch_zoom(%f);", monMultiplicateur)));
}

bool ConjugaisonViewController::webViewLienCliquay(QuilWebView*, const std::optional<UniChaine>& lien) {
    if (!lien || !monCtrl)
        return false;
    const bool marque = XMLGenerateurConjugaisons::DonneTypeLien(*lien) == XMLGenerateurConjugaisons::kLienMarque;
    CentreNotifications& centre = CentreNotifications::DonneCentreParDefaut();
    // Posted before TraiteLien, which may change the state to be archived; the refresh has to
    // follow it for the same reason.
    if (marque)
        centre.PosteNotification(kQuilDicoArchiveEtatCourantNotification, this);
    monCtrl->TraiteLien(*lien);
    if (marque)
        centre.PosteNotification(kQuilDicoRafraichirFenetreNotification, this);
    return false;
}

void ConjugaisonViewController::webViewAChangeSelection(const QString& texte) {
    const UniChaine lue = DepuisQString(texte);
    if (maSelection && *maSelection == lue)
        return;
    // A selection of blanks or punctuation alone ends as none, and the controller then receives an
    // empty text, which replaces its former selection.
    maSelection.reset();
    if (!texte.isEmpty() && TexteALettreOuChiffre(texte))
        maSelection = CtrlConjugaison::DeveloppePronoms(lue);
    if (monCtrl)
        monCtrl->MetsSelection(nullptr, maSelection ? *maSelection : UniChaine());
}

void ConjugaisonViewController::MessagePage(QuilWebView& vue, const MessagePageWeb& message) {
    PageOuvrageWeb::MessagePage(vue, message);
    if (&vue == maVue && message.genre == MessagePageWeb::kSelection)
        webViewAChangeSelection(message.texte);
}

std::optional<bool> ConjugaisonViewController::webViewDoubleCliquay(QWidget* webView) {
    DemandeContexteSelection(qobject_cast<QuilWebView*>(webView),
                             [this](QuilWebView*, const std::optional<ContexteSelection>& contexte, bool alt) {
                                 doubleCliqueAvecContexte(contexte, alt);
                             });
    return true;
}

void ConjugaisonViewController::doubleCliqueAvecContexte(const std::optional<ContexteSelection>& contexte, bool alt) {
    if (!contexte)
        return;
    const UniChaine developpee = CtrlConjugaison::DeveloppePronoms(contexte->vedette);
    ElementRecherche element;
    element.tag = alt ? CtrlDictionnaires::kTypeDefinitions : 0;
    // The two abbreviations travel as plain text and go to the definitions whether Alt is down or
    // not.
    if (contexte->vedette == UniChaine(u"ns") || contexte->vedette == UniChaine(u"vs")) {
        element.tag = CtrlDictionnaires::kTypeDefinitions;
        element.objet = developpee;
    } else {
        // The form becomes its own phrase, covered from end to end: "aimons" gives offset 0 and
        // length 6. The length is taken after the expansion, so it fits the text sent and not the
        // one clicked.
        element.objet = ContexteSelection{developpee, developpee, 0, static_cast<int>(developpee.Longueur())};
    }
    if (ctrlFen())
        ctrlFen()->motCliquePourDef(element);
}
