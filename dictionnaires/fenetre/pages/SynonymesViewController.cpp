/*
 * Shows a list of words and a definitions panel as two web views in a splitter, each filled from
 * its own controller. Links from both views, words reached by keyboard and the panel's own lookups
 * meet in webViewLienCliquay, which picks the controller to handle them. Scroll and arrow
 * positions to restore wait in members until ChargementTermine applies them to the loaded list. In
 * the other direction the page answers scripts late, so the arrows' state is read after each load
 * and click and cached, which lets remplisEtat answer at once.
 */
#include "dictionnaires/fenetre/pages/SynonymesViewController.h"

#include "dictionnaires/controle/CtrlSynonymesAntonymes.h"
#include "dictionnaires/controle/RequeteDictionnaireImpl.h"
#include "dictionnaires/fenetre/FenDictionnairesCocoa.h"
#include "dictionnaires/fenetre/pages/ContexteSelectionPage.h"
#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#include "fondation/EtatOuvrageHTML.h"
#include "fondation/qt/ArrierePlanWeb.h"
#include "fondrel/Valeur.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/XMLGenerateurDefinitions.h"
#include "lexivor/XMLGenerateurOuvrage.h"
#include "lexivor/XMLGenerateurSynonymes.h"

#include <QApplication>
#include <QSplitter>
#include <QTimer>

#include <cmath>

namespace {

QString AppelPageSynonymes(const QString& fonction, const std::vector<sdd::Valeur>& arguments) {
    return AppelsPageWeb::ScriptAppel(fonction, arguments);
}

// Registers the maker while static objects are initialised, so the factory can build this page
// from the class name alone.
const bool gEnregistreSynonymes = [] {
    FabriqueVuesPagesWeb::Instance().EnregistreClasse("SynonymesViewController", SynonymesViewController::Cree);
    return true;
}();

} // namespace

// monSplit is declared before the two views and so exists when they take it as parent. The order
// of creation also places them: the list is index 0, on the left, and the panel index 1, which the
// stretch factors below rely on.
SynonymesViewController::SynonymesViewController(QWidget* parent)
    : monSplit(new QSplitter(Qt::Horizontal, parent)), maVueMots(new QuilWebView(monSplit)),
      maVueDefinitions(new QuilWebView(monSplit)) {
    (void)gEnregistreSynonymes;
    monSplit->setObjectName(QStringLiteral("monSplitView"));
    maVueMots->setObjectName(QStringLiteral("monWebView"));
    maVueDefinitions->setObjectName(QStringLiteral("monWVDef"));
    monSplit->setChildrenCollapsible(false);
    monSplit->setStretchFactor(0, 3);
    monSplit->setStretchFactor(1, 2);
    enregistreWebView(maVueMots, true);
    enregistreWebView(maVueDefinitions, false);
    MetsVuePrincipale(monSplit);
}

SynonymesViewController::~SynonymesViewController() = default;

std::unique_ptr<IVuePage> SynonymesViewController::Cree(QWidget* parent) {
    return std::make_unique<SynonymesViewController>(parent);
}

// The optional holds a value even when monCtrl is null, so testing the optional alone does not
// tell whether a controller is held.
std::optional<CtrlDictionnaires*> SynonymesViewController::monOuvrage() { return monCtrl; }

bool SynonymesViewController::prendsOuvrage(CtrlDictionnaires* ctrl) {
    // Everything but a new controller ends here with monCtrl unchanged.
    if (const ePriseOuvrage prise = PriseOuvrage(monCtrl, ctrl); prise != ePriseOuvrage::kNouveau)
        return prise == ePriseOuvrage::kAucun;
    // A controller of another class leaves monCtrl null and the answer is still true, so code
    // using monCtrl must test it afterwards.
    monCtrl = dynamic_cast<CtrlSynonymesAntonymes*>(ctrl);
    return true;
}

void SynonymesViewController::afficheToi(CtrlDictionnaires* ctrl) {
    // Handled before prendsOuvrage, so a secondary controller fills the panel without taking the
    // place of the list's controller.
    if (ctrl && ctrl->EstSecondaire()) {
        afficheDocumentDef(ctrl->DonneXML());
        return;
    }
    // The answer is ignored on purpose of the flow: a controller already held gives false, and its
    // list is shown again all the same.
    if (ctrl)
        prendsOuvrage(ctrl);
    if (!monCtrl)
        return;
    afficheDocument(monCtrl->DonneXML());
    // Brings the panel back to its normal content for the selected word.
    monCtrl->TraiteLien(UniChaine());
    afficheMotRemplacement(monCtrl);
}

void SynonymesViewController::afficheDocument(const UniChaine& xml) { AfficheDocument(xml, maVueMots); }

void SynonymesViewController::afficheDocumentDef(const UniChaine& xml) { AfficheDocument(xml, maVueDefinitions); }

void SynonymesViewController::AfficheDocument(const UniChaine& xml, QuilWebView* vue) {
    // The new document has not received any drag request. Without this reset, PousseRequeteGlisse
    // would find the request unchanged and not send it.
    if (vue == maVueMots)
        maRequeteGlissePoussee.reset();
    afficheXMLDansWebView(vue, xml);
    vue->update();
}

void SynonymesViewController::initialiseFirstResponder() { maVueMots->setFocus(Qt::OtherFocusReason); }

double SynonymesViewController::positionDefilement() const { return maVueMots->page()->scrollPosition().y(); }

void SynonymesViewController::remplisEtat(EtatAbstrait* etat, CtrlDictionnaires* ctrl) {
    // ctrl only serves to tell that there is a work to save for; the values saved are those of
    // this page.
    if (!etat || !(ctrl ? ctrl : monCtrl))
        return;
    // The fraction is dropped: a scroll of 120.7 is saved as 120.
    etat->MetsDefilement(static_cast<std::int32_t>(std::trunc(positionDefilement())));
    // Only HTML states have room for the arrows. The cached text is saved, since asking the page
    // would answer too late.
    if (auto* html = dynamic_cast<EtatOuvrageHTML*>(etat))
        html->MetsPositionsFleches(DepuisQString(mesPositionsFleches));
}

void SynonymesViewController::retablisEtat(const EtatAbstrait* etat, CtrlDictionnaires* ctrl) {
    if (!etat || !(ctrl ? ctrl : monCtrl))
        return;
    // Nothing scrolls yet: the point waits for the next successful load of the list. A saved
    // scroll of 0 makes a null point, which ChargementTermine skips, leaving the page where it
    // loads.
    maPosition = QPointF(0, etat->DonneDefilement());
    if (const auto* html = dynamic_cast<const EtatOuvrageHTML*>(etat))
        metsPositionsFleches(VersQString(html->DonnePositionsFleches()));
}

IClientBarreRecherche* SynonymesViewController::clientRecherche() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return nullptr;
    // The focus may sit on a child widget inside the web view, hence the ancestor test beside the
    // direct comparison.
    if (focus == maVueDefinitions || maVueDefinitions->isAncestorOf(focus))
        return maVueDefinitions;
    if (focus == maVueMots || maVueMots->isAncestorOf(focus))
        return maVueMots;
    return nullptr;
}

void SynonymesViewController::MetsFacteurTexte(double facteur) {
    maVueMots->setTextSizeMultiplier(facteur);
    maVueDefinitions->setTextSizeMultiplier(facteur * kRapportZoomDefinitions);
}

// ---- Links

bool SynonymesViewController::webViewLienCliquay(QuilWebView* webView, const std::optional<UniChaine>& lien) {
    // A null view means the panel, which is how motCliquePourDef reaches it. The answer is false
    // even when the panel's controller took the link, because it speaks for the list only.
    if (!webView || webView == maVueDefinitions) {
        if (monCtrlDefinitions)
            monCtrlDefinitions->TraiteLien(lien ? *lien : UniChaine());
        return false;
    }
    const UniChaine texte = lien ? *lien : UniChaine();
    bool traite = false;
    // A link text that neither these pages nor the common links know (an id the page made up) would be
    // looked up as a word: nothing happens.
    const bool connu = texte.EstVide() || XMLGenerateurSynonymes::DonneTypeLien(texte) != XMLGenerateurSynonymes::kLienAucun ||
                       XMLGenerateurOuvrage::DonneTypeLien(texte) != XMLGenerateurOuvrage::kLienAucun;
    // Without a controller or with an unknown link, traite stays false and the click is marked as
    // already dealt with below. An empty link counts as known and does reach the controller.
    if (monCtrl && connu) {
        traite = monCtrl->TraiteLien(texte);
        if (traite)
            afficheMotRemplacement(monCtrl);
    }
    setSimpleClicDejaTraite(!traite);
    // Comes after TraiteLien, which may have changed the selected word; the page is sent a request
    // only if it differs from the last one.
    PousseRequeteGlisse(false);
    return traite;
}

// ---- Loads

void SynonymesViewController::ChargementTermine(QuilWebView& vue, bool reussi) {
    // A failed load leaves the pending arrows and scroll in place for the next load that succeeds.
    if (!reussi)
        return;
    ConfigureArrierePlan(&vue);
    PageRechargee(vue);
    if (&vue == maVueMots) {
        // The arrows go before the scroll: opening or closing senses changes the height of the
        // page, and with it the place a given scroll shows.
        if (!mesPositionsFlechesAAppliquer.isEmpty()) {
            vue.ExecuteJavaScript(AppelPageSynonymes(QStringLiteral("mets_positions_fleches"),
                                        {sdd::Valeur(DepuisQString(mesPositionsFlechesAAppliquer))}));
            // Cleared once sent, so that a later reload does not bring back an old state.
            mesPositionsFlechesAAppliquer.clear();
        }
        if (!maPosition.isNull()) {
            vue.ExecuteJavaScript(QStringLiteral("window.scrollTo(%1, %2);").arg(maPosition.x()).arg(maPosition.y()));
            maPosition = QPointF();
        }
        // The word chosen last stays selected after a reload.
        if (monCtrl && !monCtrl->DonneDernierLien().EstVide())
            vue.ExecuteJavaScript(AppelPageSynonymes(QStringLiteral("quillaneSynonymes.reselectionne"),
                                        {sdd::Valeur(monCtrl->DonneDernierLien())}));
        // Forced, because the document just loaded knows no request even when the selected word is
        // the same as before.
        PousseRequeteGlisse(true);
        // Asked after the restored arrows were sent, so the cache follows the state the page now
        // shows.
        LisPositionsFleches();
        if (ctrlFen())
            ctrlFen()->rafraichisSurlignage();
    } else if (&vue == maVueDefinitions) {
        // Once the panel has laid its page out: to the first highlighted word.
        QTimer::singleShot(50, this, [this] {
            // The timer is tied to this object and does not fire once it is destroyed, so the
            // members can be used here.
            maVueDefinitions->ExecuteJavaScript(
                FonctionJSPourDefilerAAncre(VersQString(XMLGenerateurDefinitions::NomAncrePremierSurlignement())));
        });
    }
}

void SynonymesViewController::MessagePage(QuilWebView& vue, const MessagePageWeb& message) {
    PageOuvrageWeb::MessagePage(vue, message);
    // An arrow may have opened or closed its sense.
    if (&vue == maVueMots && message.genre == MessagePageWeb::kClic)
        LisPositionsFleches();
}

void SynonymesViewController::LisPositionsFleches() {
    // The answer comes in a later turn; the QPointer becomes null if the view is destroyed in the
    // meantime.
    maVueMots->ExecuteJavaScript(QStringLiteral("donne_positions_fleches()"), [this, vue = QPointer<QuilWebView>(maVueMots)](const QVariant& r) {
        // An answer that is not a string, as from a page without that function, keeps the last
        // known state and emits no signal.
        if (!vue || r.typeId() != QMetaType::QString)
            return;
        mesPositionsFleches = r.toString();
        emit positionsFlechesLues();
    });
}

// ---- Drag

SynonymesViewController::RequeteGlisse SynonymesViewController::requeteGlisse() const {
    RequeteGlisse requete;
    // The word belongs to the controller and is only read here; without a controller or a selected
    // word both strings stay empty.
    const InterfaceAnalex_MotResultat* mot = monCtrl ? monCtrl->DonneMotSelectionnay() : nullptr;
    if (!mot)
        return requete;
    requete.mot = VersQString(CtrlDictionnaires::DonneMotDeResultat(mot));
    requete.requete = VersQString(RequeteDictionnaireImpl(*mot).Serialise());
    return requete;
}

void SynonymesViewController::PousseRequeteGlisse(bool forcee) {
    const RequeteGlisse requete = requeteGlisse();
    // An empty optional equals no request, so the first push after a reset goes out. An empty
    // request is sent too, which replaces that of a word no longer selected.
    if (!forcee && maRequeteGlissePoussee == requete)
        return;
    maRequeteGlissePoussee = requete;
    maVueMots->ExecuteJavaScript(AppelPageSynonymes(QStringLiteral("quillaneSynonymes.metsRequeteGlisse"),
                                       {sdd::Valeur(DepuisQString(requete.mot)), sdd::Valeur(DepuisQString(requete.requete))}));
}

// ---- Keyboard

void SynonymesViewController::selectionneMotDansView(QuilWebView* vue, bool aDroite, std::function<void(bool)> fin) {
    // fin is called on this path as well, so a caller waiting for it is not left without an
    // answer.
    if (!vue) {
        if (fin)
            fin(false);
        return;
    }
    vue->ExecuteJavaScript(QStringLiteral("quillaneSynonymes.selectionneMot(%1)").arg(aDroite ? "true" : "false"),
                           [this, vue = QPointer<QuilWebView>(vue), fin = std::move(fin)](const QVariant& r) {
                               // A string means that a word was selected, even an empty one, but
                               // only a text that is not empty is followed as a link. It then
                               // takes the same path as a click, and fin runs last, once the link
                               // is handled.
                               const bool choisi = vue && r.typeId() == QMetaType::QString;
                               if (choisi && !r.toString().isEmpty())
                                   webViewLienCliquay(vue, DepuisQString(r.toString()));
                               if (fin)
                                   fin(choisi);
                           });
}

// ---- Double click

std::optional<bool> SynonymesViewController::webViewDoubleCliquay(QWidget* webView) {
    // The context arrives later through the callback, so the true returned below does not tell
    // whether a lookup takes place. A widget that is not a QuilWebView is passed on as null.
    DemandeContexteSelection(qobject_cast<QuilWebView*>(webView),
                             [this](QuilWebView* vue, const std::optional<ContexteSelection>& contexte, bool alt) {
                                 doubleCliqueAvecContexte(vue, contexte, alt);
                             });
    return true;
}

ElementRecherche SynonymesViewController::elementPourContexte(const ContexteSelection& contexte, int type) const {
    ElementRecherche element;
    element.tag = type;
    const InterfaceAnalex_MotResultat* mot = monCtrl ? monCtrl->DonneMotSelectionnay() : nullptr;
    // The result already chosen in the list is preferred when its text equals the headword. It is
    // cloned so that the element owns its copy and does not depend on the controller's selection,
    // which may change.
    if (mot && monCtrl->DonneSelection() == contexte.vedette)
        element.objet = std::shared_ptr<const InterfaceAnalex_MotResultat>(mot->Clone());
    else
        element.objet = contexte;
    return element;
}

void SynonymesViewController::doubleCliqueAvecContexte(QuilWebView* vue, const std::optional<ContexteSelection>& contexte,
                                                       bool alt) {
    if (!contexte || !vue)
        return;
    const int tag = alt ? CtrlDictionnaires::kTypeDefinitions : CtrlDictionnaires::kTypeSynonymes;
    // A double click in the list leaves through the window, which may open another work; without a
    // window nothing happens.
    if (vue == maVueMots) {
        if (ctrlFen())
            ctrlFen()->motCliquePourDef(elementPourContexte(*contexte, tag));
        return;
    }
    // Built from the context alone, without elementPourContexte, because the selected word that
    // method compares with belongs to the list and not to the panel.
    ElementRecherche element;
    element.tag = tag;
    element.objet = *contexte;
    motCliquePourDef(element);
}

void SynonymesViewController::motCliquePourDef(const ElementRecherche& element) {
    // An element that gives no link is dropped. The null view sends the link to the panel's
    // controller.
    if (const std::optional<UniChaine> lien = LienPourElementRecherche(element))
        webViewLienCliquay(nullptr, *lien);
}

bool SynonymesViewController::ExecuteCommandePage(eCommandePage commande) {
    if (commande == eCommandePage::kInitialiseFirstResponder) {
        initialiseFirstResponder();
        return true;
    }
    // Commands this page does not handle itself go to the base class, whose answer is returned.
    return PageOuvrageWeb::ExecuteCommandePage(commande);
}
