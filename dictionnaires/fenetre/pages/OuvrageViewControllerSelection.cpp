// The second half of OuvrageViewController: what the user does with the text of a page. The page's
// scripts compute (the selection's rectangles and context, the anchor under a point) and their
// answers come back later; the view checks what they push (SelectionPage.h) before using it.

#include "dictionnaires/fenetre/pages/OuvrageViewController.h"

#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "dictionnaires/fenetre/FenDictionnairesCocoa.h"
#include "fondation/qt/CopieLien.h"
#include "fondation/qt/ElementMenuRiche.h"
#include "fondrel/LitteralJS.h"
#include "fondrel/Traduction.h"
#include "fondrel/Valeur.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QWidgetAction>

#include <cmath>

namespace {

// The double click handled last, for the whole program: its page's view and the page's sequence
// number of the report (the page numbers its reports from 1 on each load).
struct DoubleClicTraite {
    // Only compared with the address of a reporting view, never dereferenced, so it may outlast
    // the view it points to.
    const QuilWebView* vue = nullptr;
    qint64 sequence = 0;
};
DoubleClicTraite& DernierDoubleClic() {
    // One record shared by all the controllers, since a report is known by its view and its number
    // together; a double click in another view replaces it.
    static DoubleClicTraite dernier;
    return dernier;
}

// The rectangle the page pushed, as a rectangle of the document.
QRectF EnRect(const RectanglePage& r) { return QRectF(r.x, r.y, r.largeur, r.hauteur); }

// An answer of another type (null, a number, a map) becomes empty text, so the rectangle readers
// are always handed a string.
std::string TexteDe(const QVariant& reponse) {
    return reponse.typeId() == QMetaType::QString ? reponse.toString().toStdString() : std::string();
}


// Holds the selection's context on a lookup item but a plain string on a replacement item or
// submenu, so a reader must test the type first.
constexpr const char* kProprieteObjet = "quillaneObjet";

// A menu item whose title has a word in bold: a label in the menu, which triggers its item when
// clicked (the menu's keys trigger it as any item).
class EtiquetteElementMenu : public QLabel {
public:
    // The action is kept by reference: it owns this label as its default widget, so the label does
    // not outlive it.
    EtiquetteElementMenu(const QString& html, QAction& action) : monAction(action) {
        setTextFormat(Qt::RichText);
        setText(html);
        setContentsMargins(24, 3, 16, 3);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* evenement) override {
        if (evenement->button() != Qt::LeftButton)
            return;
        // The item runs before any menu closes, while the action is certain to exist. The walk
        // then goes up through the parents, so a label in a submenu closes the submenu and also
        // the menu that opened it. These menus delete themselves on close, but through the event
        // loop, which keeps the parent chain valid during the loop.
        monAction.trigger();
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* menu = qobject_cast<QMenu*>(w))
                menu->close();
    }

private:
    QAction& monAction;
};

} // namespace

// ---- Selection and its rectangles

bool OuvrageViewController::eventFilter(QObject* objet, QEvent* evenement) {
    // The resize is only observed: the base's answer, false, lets the view go on to handle it.
    if (evenement->type() == QEvent::Resize)
        if (auto* vue = qobject_cast<QuilWebView*>(objet))
            webViewFrameDidChange(vue);
    return QObject::eventFilter(objet, evenement);
}

// A view without a record is ignored. The text reaches the controller before the replacement words
// are announced, so whoever reacts to the announcement finds the new selection already handed
// over.
void OuvrageViewController::webViewSelectionDidChange(QuilWebView* webView) {
    DonneesWebViewDelegate* donnees = donneesAvecWebView(webView);
    if (!donnees)
        return;
    CtrlDictionnaires* ctrl = ctrlDicoAvecDonneesWebViewDelegate(donnees);
    rafraichirSelectionAreasAvecDonnees(donnees);
    prendsSelectionAvecWebView(webView, ctrl);
    afficheMotRemplacement(ctrl);
}

void OuvrageViewController::webViewFrameDidChange(QuilWebView* webView) {
    rafraichirSelectionAreasAvecDonnees(donneesAvecWebView(webView));
}

void OuvrageViewController::rafraichirSelectionAreasAvecDonnees(DonneesWebViewDelegate* donnees) {
    if (!donnees || !donnees->webView)
        return;
    // The answer comes after this method has returned, so only weak pointers travel with it and
    // the record is looked up again from the view instead of being captured.
    QPointer<OuvrageViewController> moi(this);
    QPointer<QuilWebView> vue = donnees->webView;
    // The test on the function lets a page whose sheet does not define it answer with empty text
    // instead of a script error.
    vue->ExecuteJavaScript(QStringLiteral("typeof getSelectionRects === 'function' ? getSelectionRects() : ''"),
                           [moi, vue](const QVariant& reponse) {
                               // The page or its view may be gone by now.
                               if (moi && vue)
                                   moi->prendsRectanglesSelection(moi->donneesAvecWebView(vue), reponse);
                           });
}

void OuvrageViewController::prendsRectanglesSelection(DonneesWebViewDelegate* donnees, const QVariant& reponse) {
    if (!donnees)
        return;
    // The new rectangles replace the whole list, and selectionAreas is then rebuilt from what the
    // hover test kept, not from the raw answer, so that both hold the same areas. A button
    // rectangle added earlier by montrerBoutonMenu leaves selectionAreas here.
    donnees->survol.MetsRectangles(LisRectanglesSelection(TexteDe(reponse)));
    donnees->selectionAreas.clear();
    for (const RectanglePage& r : donnees->survol.Rectangles())
        donnees->selectionAreas.push_back(EnRect(r));
    // Tests again without waiting for a mouse move: a selection made under a resting mouse must
    // still bring up its button.
    afficheMenuSelectionAvecDonnees(donnees);
}

void OuvrageViewController::afficheMenuSelectionAvecDonnees(DonneesWebViewDelegate* donnees) {
    if (donnees)
        AppliqueSurvol(donnees, donnees->survol.Teste());
}

// Carries out what the hover test decided. Each result of Teste() has to come through here,
// because this is where the timer is started and where mouseInSelection is brought up to date.
void OuvrageViewController::AppliqueSurvol(DonneesWebViewDelegate* donnees, SurvolSelection::eAction action) {
    switch (action) {
    case SurvolSelection::eAction::kRien:
        break;
    case SurvolSelection::eAction::kLanceMinuterie: {
        // At most one timer per web view: an earlier one still waiting would otherwise fire as
        // well and ask for the button before the full delay.
        delete donnees->timerApparitionMenu.data();
        auto* minuterie = new QTimer(this);
        minuterie->setSingleShot(true);
        minuterie->setInterval(SurvolSelection::kDelaiBoutonMs);
        // The timer belongs to the controller and may outlive the web view, hence the weak pointer
        // and the fresh search for the record when it fires.
        QPointer<QuilWebView> vue = donnees->webView;
        connect(minuterie, &QTimer::timeout, this, [this, vue] {
            if (vue)
                montrerBoutonMenu(donneesAvecWebView(vue));
        });
        donnees->timerApparitionMenu = minuterie;
        minuterie->start();
        break;
    }
    case SurvolSelection::eAction::kCacheBouton:
        cacherBoutonMenuAvecDonnees(donnees);
        break;
    }
    // Copied after every action, kRien included, since the mouse's place can be settled without
    // anything to start or hide.
    donnees->mouseInSelection = donnees->survol.SourisDansSelection();
}

void OuvrageViewController::montrerBoutonMenu(DonneesWebViewDelegate* donnees) {
    if (!donnees)
        return;
    // This runs inside the timer's own timeout signal, so the timer is deleted later and not on
    // the spot. The record's pointer is cleared at once, so that a new hover does not find the old
    // timer there.
    if (QObject* minuterie = donnees->timerApparitionMenu.data())
        minuterie->deleteLater();
    donnees->timerApparitionMenu = nullptr;
    if (!donnees->survol.MinuterieEcoulee() || !donnees->webView)
        return;
    QPointer<OuvrageViewController> moi(this);
    QPointer<QuilWebView> vue = donnees->webView;
    // The order of the two scripts matters: the second measures the button that the first one
    // shows.
    vue->ExecuteJavaScript(QStringLiteral("afficherMenuSelection()"));
    vue->ExecuteJavaScript(QStringLiteral("getRectMenuSelection()"), [moi, vue](const QVariant& reponse) {
        DonneesWebViewDelegate* d = moi && vue ? moi->donneesAvecWebView(vue) : nullptr;
        // Left meanwhile: the button went with the hover.
        if (!d || !d->survol.SourisDansSelection())
            return;
        const RectanglePage bouton = LisRectanglePage(TexteDe(reponse));
        // The button's area joins the hover test, so moving the mouse from the text onto the
        // button does not count as leaving the selection. selectionAreas takes the rectangle only
        // when it is not empty.
        d->survol.AjouteRectangleBouton(bouton);
        if (!bouton.EstVide())
            d->selectionAreas.push_back(EnRect(bouton));
        emit moi->boutonMenuSelectionAffiche(vue, true);
    });
}

void OuvrageViewController::cacherBoutonMenuAvecDonnees(DonneesWebViewDelegate* donnees) {
    if (!donnees)
        return;
    // The mouse may leave before the delay ends; without this, the button would still be asked for
    // afterwards.
    delete donnees->timerApparitionMenu.data();
    donnees->timerApparitionMenu = nullptr;
    if (donnees->webView) {
        // Nothing here checks that a button was shown, so a listener of boutonMenuSelectionAffiche
        // must accept false without a true before it.
        donnees->webView->ExecuteJavaScript(QStringLiteral("cacherMenuSelection()"));
        emit boutonMenuSelectionAffiche(donnees->webView, false);
    }
}

void OuvrageViewController::prendsSelectionAvecWebView(QuilWebView* webView, CtrlDictionnaires* ctrl) {
    if (!webView)
        return;
    const QString texte = webView->DonneSelection();
    const std::optional<CtrlDictionnaires*> ouvrage = monOuvrage();
    // Text such as "..." is refused and "p. 12" passes. Returning here leaves the controller with
    // the selection it had: an emptied selection does not erase the last one. A page whose
    // monOuvrage() is nullopt hands over nothing, even when a controller was passed in.
    if (texte.isEmpty() || !TexteALettreOuChiffre(texte) || !ouvrage || !ctrl)
        return;
    ctrl->MetsSelection(nullptr, DepuisQString(texte));
}

// ---- Context of the selection

std::optional<ContexteSelection> OuvrageViewController::LisContextePage(const QVariant& reponse) {
    if (reponse.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    // A missing field reads as an invalid QVariant and fails the type tests below; an extra field
    // fails the count.
    const QVariantMap champs = reponse.toMap();
    const QVariant vedette = champs.value(QStringLiteral("vedette"));
    const QVariant phrase = champs.value(QStringLiteral("phrase"));
    const QVariant offset = champs.value(QStringLiteral("offset"));
    // Exactly the three fields, each of its type: anything else is not the page's walk.
    if (champs.size() != 3 || vedette.typeId() != QMetaType::QString || phrase.typeId() != QMetaType::QString)
        return std::nullopt;
    const int type = offset.typeId();
    if (type != QMetaType::Double && type != QMetaType::Int && type != QMetaType::LongLong)
        return std::nullopt;
    return FaisContexteSelection(DepuisQString(vedette.toString()), DepuisQString(phrase.toString()), offset.toDouble());
}

void OuvrageViewController::contextePourSelectionHTML(QuilWebView* webView, RappelContexte rappel) {
    if (!rappel)
        return;
    // Without a view the callback runs at once, before this method returns; otherwise it runs when
    // the page answers. Callers must cope with both.
    if (!webView) {
        rappel(std::nullopt);
        return;
    }
    // A page without the function answers null, which is not a map, so LisContextePage turns it
    // into no context.
    webView->ExecuteJavaScript(QStringLiteral("typeof contexteSelection === 'function' ? contexteSelection() : null"),
                               [rappel = std::move(rappel)](const QVariant& reponse) { rappel(LisContextePage(reponse)); });
}

void OuvrageViewController::ancreWikipediaAuPoint(QuilWebView* webView, QPointF point,
                                                  std::function<void(const UniChaine& href)> rappel) {
    if (!rappel)
        return;
    // The coordinates are written into the script's text, so NaN and infinity are stopped here and
    // answered as "no link".
    if (!webView || !std::isfinite(point.x()) || !std::isfinite(point.y())) {
        rappel(UniChaine());
        return;
    }
    const QString script = QStringLiteral("typeof ancreWikipediaAuPoint === 'function' ? ancreWikipediaAuPoint(%1, %2) : ''")
                               .arg(QString::fromStdString(EnLitteralJS(sdd::Valeur(point.x()))),
                                    QString::fromStdString(EnLitteralJS(sdd::Valeur(point.y()))));
    webView->ExecuteJavaScript(script,
                               [rappel = std::move(rappel)](const QVariant& reponse) {
                                   rappel(DepuisQString(reponse.typeId() == QMetaType::QString ? reponse.toString() : QString()));
                               });
}

// If the last double click handled was this view's report 1, the first one of the new document
// would carry the same view and number and be dropped as a repeat; hence the reset. A record that
// belongs to another view is left alone.
void OuvrageViewController::PageRechargee(QuilWebView& vue) {
    // A new document numbers its reports from 1 again, and has no selection.
    if (DernierDoubleClic().vue == &vue)
        DernierDoubleClic() = {};
    if (DonneesWebViewDelegate* donnees = donneesAvecWebView(&vue)) {
        // With no rectangles left, the hover test runs once more so that a timer or button of the
        // old document's selection does not linger; selectionAreas is emptied to match.
        donnees->survol.MetsRectangles({});
        donnees->selectionAreas.clear();
        AppliqueSurvol(donnees, donnees->survol.Teste());
    }
}

// ---- Lookups

std::optional<UniChaine> OuvrageViewController::decodeObjetPourRecherche(const QVariant& objet) {
    if (objet.typeId() == QMetaType::QString)
        return XMLGenerateurOuvrage::DonneLienMotCliquay(DepuisQString(objet.toString()));
    // The exact type is required as well as the conversion, so that a type merely convertible to a
    // context is not taken for one.
    if (objet.canConvert<ContexteSelection>() && objet.typeId() == qMetaTypeId<ContexteSelection>())
        return LienRecherchePourContexte(objet.value<ContexteSelection>());
    return std::nullopt;
}

void OuvrageViewController::motCliquePourDef(const QVariant& objet) {
    // No web view goes along with the link, so an override of webViewLienCliquay must accept null.
    // An object that gives no link starts no lookup.
    if (const std::optional<UniChaine> lien = decodeObjetPourRecherche(objet))
        webViewLienCliquay(nullptr, *lien);
}

bool OuvrageViewController::EstDansLaFenetreDictionnaires() const {
    QWidget* fenetre = monCtrlFen ? monCtrlFen->DonneFenetre() : nullptr;
    // Compares top-level windows: a page shown in a popover has another one and gives false, as
    // does a page with no view or no window controller yet.
    return fenetre && maVue && maVue->window() == fenetre;
}

void OuvrageViewController::webViewDoubleClic(QuilWebView& vue, const MessagePageWeb& message) {
    DoubleClicTraite& dernier = DernierDoubleClic();
    if (dernier.vue == &vue && dernier.sequence == message.sequence)
        return;
    // Recorded before the early returns below, so a report that ends there still counts as
    // handled. The click flag is then read and cleared in one step: a followed link cancels one
    // double click, not the next.
    dernier = {&vue, message.sequence};
    // The first click of the pair followed a link.
    if (std::exchange(monSimpleClicDejaTraite, false))
        return;
    // The member serves webViewDoubleCliquay, which runs during this call. The later answer uses
    // its own copy, as another double click may have changed the member by then.
    monDoubleClicAvecAlt = message.alt;
    // Only an answer of true stops here; false and nullopt both let the lookup go on.
    const std::optional<bool> traite = webViewDoubleCliquay(&vue);
    if (traite && *traite)
        return;
    const bool alt = message.alt;
    QPointer<OuvrageViewController> moi(this);
    contextePourSelectionHTML(&vue, [moi, alt](std::optional<ContexteSelection> contexte) {
        if (!moi || !contexte)
            return;
        FenDictionnairesCocoa* fenetre = moi->monCtrlFen;
        if (fenetre && (!moi->EstDansLaFenetreDictionnaires() || alt)) {
            // Outside the window's pages (a popover, the note), or with Alt: a new lookup of the window.
            fenetre->motCliquePourDef(contexte->vedette, 0);
            // With Alt inside the dictionaries window the lookup goes to the window too, but no
            // signal is sent.
            if (!moi->EstDansLaFenetreDictionnaires())
                emit moi->rechercheEnvoyeeALaFenetre(contexte->vedette);
            return;
        }
        // Reached without Alt in the dictionaries window, or when the page has no window
        // controller: the lookup stays with this page.
        moi->motCliquePourDef(QVariant::fromValue(*contexte));
    });
}

// ---- Menus

std::vector<ElementMenuPage> OuvrageViewController::elementsMenuPourContexte(const std::optional<ContexteSelection>& contexte) {
    std::vector<ElementMenuPage> elements;
    if (!contexte)
        return elements;
    CtrlBibliothequeImpl* bibliotheque = monCtrlFen ? monCtrlFen->monCtrlBibliotheque() : nullptr;
    std::vector<OuvrageOffert> offerts;
    for (const int type : ouvragesPourMenuContextuel()) {
        OuvrageOffert offert;
        offert.type = type;
        // A work without a controller is still added, marked as not existing, so
        // ElementsMenuRecherche sees the full list in its order. A controller here also proves
        // that monCtrlFen is set, which the title below relies on.
        CtrlDictionnaires* ctrl = bibliotheque ? bibliotheque->DonneOuvrages().DonneCtrlDictionnaires(type) : nullptr;
        offert.existe = ctrl != nullptr;
        if (ctrl) {
            offert.auxiliaire = ctrl->DonneGenrePage() == 1;
            offert.disponible = ctrl->EstDisponible();
            offert.titre = monCtrlFen->titrePourTypeDictionnaire(type, contexte->vedette);
        }
        offerts.push_back(std::move(offert));
    }
    elements = ElementsMenuRecherche(offerts);
    if (std::optional<ElementMenuPage> remplacement = elementMenuRemplacementPourContexte(*contexte))
        elements.push_back(std::move(*remplacement));
    return elements;
}

std::optional<ElementMenuPage> OuvrageViewController::elementMenuRemplacementPourContexte(const ContexteSelection& contexte) {
    if (!monCtrlFen)
        return std::nullopt;
    const bool permis = monCtrlFen->permetRemplacementDansTexteur();
    std::vector<UniChaine> mots;
    // In the dictionaries window the words are the ones the window offers; in a popover or the
    // note, the selected headword is the only one. Without permission the list stays empty.
    if (permis)
        mots = EstDansLaFenetreDictionnaires() ? monCtrlFen->chainesRemplacement() : std::vector<UniChaine>{contexte.vedette};
    return ElementMenuRemplacement(permis, mots);
}

void OuvrageViewController::elementsMenuPourWebView(
    QuilWebView* webView, std::function<void(std::vector<ElementMenuPage>, std::optional<ContexteSelection>)> rappel) {
    // Announced before the context is asked for, so the window's replacement words are up to date
    // when elementMenuRemplacementPourContexte reads them. If the page is gone when the answer
    // comes, the callback is not called.
    afficheMotRemplacement(ctrlDicoAvecDonneesWebViewDelegate(donneesAvecWebView(webView)));
    QPointer<OuvrageViewController> moi(this);
    contextePourSelectionHTML(webView, [moi, rappel = std::move(rappel)](std::optional<ContexteSelection> contexte) {
        if (moi && rappel)
            rappel(moi->elementsMenuPourContexte(contexte), contexte);
    });
}

void OuvrageViewController::ajouteElementsAuMenu(QMenu* menu, const std::vector<ElementMenuPage>& elements,
                                                 const std::optional<ContexteSelection>& contexte) {
    if (!menu)
        return;
    // The menus built here are children of the web view and not of the controller, so each
    // triggered item checks that the controller still exists.
    QPointer<OuvrageViewController> moi(this);
    const auto ajouteRemplacement = [&](QMenu* cible, const ElementMenuPage& element) {
        QAction* action = nullptr;
        if (element.motGras.EstVide()) {
            action = new QAction(VersQString(element.titre), cible);
        } else {
            auto* riche = new QWidgetAction(cible);
            // The plain text stays on the action beside the label, which alone shows the bold. In
            // the label both parts are escaped, because it reads HTML: "R&D" must go in as
            // "R&amp;D" to show as written.
            riche->setText(VersQString(element.titre + element.motGras));
            riche->setDefaultWidget(new EtiquetteElementMenu(
                VersQString(element.titre).toHtmlEscaped() + QStringLiteral("<b>") +
                    VersQString(element.motGras).toHtmlEscaped() + QStringLiteral("</b>"),
                *riche));
            action = riche;
        }
        action->setObjectName(QStringLiteral("remplaceDansTexteur:"));
        action->setProperty(kProprieteObjet, VersQString(element.objet));
        if (!element.motGras.EstVide())
            action->setProperty("quillaneMotGras", VersQString(element.motGras));
        // Copied for the handler, which runs long after the caller's list of elements may have
        // gone.
        const UniChaine mot = element.objet;
        QObject::connect(action, &QAction::triggered, cible, [moi, mot] {
            if (moi && moi->monCtrlFen)
                moi->monCtrlFen->remplaceDansTexteur(mot);
        });
        cible->addAction(action);
    };
    for (const ElementMenuPage& element : elements) {
        switch (element.genre) {
        case ElementMenuPage::eGenre::kRecherche: {
            // The window's title of the work: its word in bold.
            QAction* action = CreeElementMenuBalise(element.titre, menu);
            menu->addAction(action);
            action->setObjectName(QStringLiteral("motCliquePourDef:"));
            action->setData(element.typeDictionnaire);
            if (contexte)
                action->setProperty(kProprieteObjet, QVariant::fromValue(*contexte));
            // The item goes through the window with its own work's type, not through this page's
            // controller, so it can open a work other than the one shown.
            const UniChaine vedette = contexte ? contexte->vedette : UniChaine();
            const int type = element.typeDictionnaire;
            QObject::connect(action, &QAction::triggered, menu, [moi, vedette, type] {
                if (moi && moi->monCtrlFen)
                    moi->monCtrlFen->motCliquePourDef(vedette, type);
            });
            break;
        }
        case ElementMenuPage::eGenre::kRemplace:
            ajouteRemplacement(menu, element);
            break;
        // One level deep: each child is added as a replacement item, whatever its genre says.
        case ElementMenuPage::eGenre::kSousMenu: {
            QMenu* sousMenu = menu->addMenu(VersQString(element.titre));
            sousMenu->setTitle(VersQString(element.titre));
            // The submenu appears in its parent as an action, so the property is set on that
            // action and not on the QMenu.
            sousMenu->menuAction()->setProperty(kProprieteObjet, VersQString(element.objet));
            for (const ElementMenuPage& sous : element.sousElements)
                ajouteRemplacement(sousMenu, sous);
            break;
        }
        }
    }
}

QMenu* OuvrageViewController::dernierMenu() const { return monDernierMenu.data(); }

void OuvrageViewController::MontreMenu(QMenu* menu, QuilWebView* webView, QPointF pointDocument) {
    // One menu at a time for each controller. A menu closed earlier has deleted itself, which
    // leaves the pointer null and makes this delete harmless.
    delete monDernierMenu.data();
    monDernierMenu = menu;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // From the document into the view: the page's scroll and zoom.
    const double zoom = webView->zoomFactor();
    const QPointF defilement = webView->page()->scrollPosition();
    // The scroll is taken off before the zoom applies: the document point (300, 1250) scrolled by
    // (0, 1000) at zoom 1.5 gives (450, 375) in the view.
    const QPoint point(static_cast<int>((pointDocument.x() - defilement.x()) * zoom),
                       static_cast<int>((pointDocument.y() - defilement.y()) * zoom));
    // popup() returns at once, so the menu lives on after this call and dernierMenu() can find it.
    menu->popup(webView->mapToGlobal(point));
}

void OuvrageViewController::webViewContextMenu(QuilWebView* webView, const MessagePageWeb& message) {
    if (!webView)
        return;
    // Point and link are copied out of the message, as the menu may be built only after the page
    // has answered.
    const QPointF point(message.x, message.y);
    const QString lien = message.lien;
    QPointer<OuvrageViewController> moi(this);
    QPointer<QuilWebView> vue = webView;
    const auto construis = [moi, vue, point, lien](std::vector<QAction*> propres, std::vector<ElementMenuPage> elements,
                                                   std::optional<ContexteSelection> contexte) {
        if (!moi || !vue)
            return;
        auto* menu = new QMenu(vue);
        menu->setObjectName(QStringLiteral("MenuContextuel"));
        // The page's own actions become children of the menu and are deleted with it, so a page
        // must supply new ones for each call.
        for (QAction* action : propres) {
            action->setParent(menu);
            menu->addAction(action);
        }
        moi->ajouteElementsAuMenu(menu, elements, contexte);
        if (!menu->actions().isEmpty())
            menu->addSeparator();
        if (moi->monCtrlFen)
            moi->monCtrlFen->ajouteItemsMenuCtxlWebView(menu, vue);
        // Copying the address of an outside link, just before the first copy item.
        const QUrl adresse(lien);
        const QString schema = adresse.scheme().toLower();
        if (schema == QLatin1String("http") || schema == QLatin1String("https")) {
            // actions() returns a copy of the list, so inserting while looping does not disturb
            // it. If the menu has no "copy:" item, the link item is not added.
            for (QAction* action : menu->actions())
                if (action->objectName() == QLatin1String("copy:")) {
                    auto* copie = new QAction(VersQString(_Tr("Copier le lien")), menu);
                    copie->setObjectName(QStringLiteral("copyLink:"));
                    copie->setData(adresse);
                    QObject::connect(copie, &QAction::triggered, menu, [adresse] { CopieLien(adresse); });
                    menu->insertAction(action, copie);
                    break;
                }
        }
        // A menu that is never shown never closes, so it would not delete itself; it is deleted
        // here.
        if (menu->actions().isEmpty()) {
            delete menu;
            return;
        }
        moi->MontreMenu(menu, vue, point);
    };
    // An empty list differs from nullopt: it still replaces the lookup items, leaving the window's
    // own items, while nullopt asks the page for its selection first.
    const std::optional<std::vector<QAction*>> propres = webViewMenuContextuel(webView);
    if (propres) {
        construis(*propres, {}, std::nullopt);
        return;
    }
    elementsMenuPourWebView(webView, [construis](std::vector<ElementMenuPage> elements, std::optional<ContexteSelection> contexte) {
        construis({}, std::move(elements), std::move(contexte));
    });
}

void OuvrageViewController::afficheMenuSelection(QuilWebView* webView) {
    if (!webView)
        return;
    QPointer<OuvrageViewController> moi(this);
    QPointer<QuilWebView> vue = webView;
    webView->ExecuteJavaScript(QStringLiteral("getRectMenuSelection()"), [moi, vue](const QVariant& reponse) {
        if (!moi || !vue)
            return;
        // A button at x 100, y 200 and 16 high puts the menu at the document point (95, 221). An
        // empty rectangle means there is no button to open under, and nothing is shown.
        const RectanglePage bouton = LisRectanglePage(TexteDe(reponse));
        if (bouton.EstVide())
            return;
        moi->elementsMenuPourWebView(vue, [moi, vue, bouton](std::vector<ElementMenuPage> elements,
                                                             std::optional<ContexteSelection> contexte) {
            // The context took a second round trip to the page, so the pointers are tested again.
            // Unlike the context menu, this one has no window items to fall back on and is not
            // opened empty.
            if (!moi || !vue || elements.empty())
                return;
            auto* menu = new QMenu(vue);
            menu->setObjectName(QStringLiteral("MenuSelection"));
            menu->setTitle(QStringLiteral("MenuSelection"));
            moi->ajouteElementsAuMenu(menu, elements, contexte);
            // 5 points left of the button and 5 below its bottom edge.
            moi->MontreMenu(menu, vue, QPointF(bouton.x - 5, bouton.y + bouton.hauteur + 5));
        });
    });
}

bool OuvrageViewController::TexteALettreOuChiffre(const QString& texte) {
    // The test follows Unicode, so accented and non-Latin letters count: "é" passes, while "« »"
    // and empty text do not.
    for (const QChar c : texte)
        if (c.isLetterOrNumber())
            return true;
    return false;
}
