#pragma once

// PhylactereViewController: the content of a definition popover, opened from a popover link of a
// page (the page view's link routing keeps the popover itself). It puts a page view inside a container
// (DCVueAvecNotifications), fills it from the opening page's controller (or, for content kind 0, from
// a definitions controller of its own), and once the page has loaded, measures the document by
// script and announces the size the popover takes (kContentWouldChangeSizeNotification: the signal
// contentWouldChangeSize, and the container's announcement, which the popover follows).
//
// The container owns the popover controller: the popover deletes its content when it closes, and with
// it the controller, its page and the controller it owns.
//
// Main thread only.

#include "dictionnaires/fenetre/pages/OuvrageViewController.h"
#include "lexivor/XMLGenerateurOuvrage.h"
#include "vitrane/noyau/TaillePreferee.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class CtrlDictionnaires;
class DCVueAvecNotifications;
class IFenOuvrages;

// What the popover asks of the page it holds. A page class registered in the page-view factory under
// kClassePagePhylactere is used when it implements this; otherwise a plain page that shows page XML.
class IPagePhylactere {
public:
    virtual ~IPagePhylactere() = default;
    virtual void setOuvrageParent(OuvrageViewController* parent) = 0;
    // Shows a page XML (a popover's content).
    virtual void afficheDocument(const UniChaine& xml) = 0;
    // The page draws no background of its own.
    virtual void metsModePhylactere() = 0;
    // Called when the page's main web view has loaded.
    virtual void setDelegateDidFinishLoad(std::function<void(QuilWebView& vue)> rappel) = 0;
    virtual QuilWebView* DonneWebViewPrincipale() = 0;
};
inline constexpr const char* kClassePagePhylactere = "DefinitionsLocutionsViewControllerPourPhylactere";

class PhylactereViewController : public QObject, public TaillePreferee {
    Q_OBJECT
public:
    // A popover of that content kind at the zoom of its opening page (TaillesPhylactere::Zoom).
    PhylactereViewController(int typeContenu, std::optional<double> multiplicateurPage);
    ~PhylactereViewController() override;

    // The content of a popover link of `parent`; null: no popover (an opening page without a
    // definitions or history controller, for any kind but 0; a link that is not a popover link).
    static PhylactereViewController* phylactereAvecLienCliquay(const UniChaine& lien, OuvrageViewController& parent);
    // The page views' hook (OuvrageViewController::MetsCreateurPhylactere): the container of that content.
    static QWidget* CreeVuePhylactere(const UniChaine& lien, OuvrageViewController& parent);

    // A web view for a popover's page: the one kept ready (its renderer started) when there is one.
    static QuilWebView* PrendsWebViewPrete(QWidget* parent);
    // A popover XML that names no sheet, with the popover contents' sheet named (after the XML
    // declaration, when there is one); any other XML unchanged.
    static UniChaine AvecFeuillePhylactere(const UniChaine& xml);

    // The container, built on the first call (its initial size by content kind and zoom).
    DCVueAvecNotifications* view();
    // The page inside (made with the container's controller).
    OuvrageViewController* ouvrageVC() const { return monOuvrageVC; }
    IPagePhylactere* pagePhylactere() const { return maPage; }

    // The page has loaded: measures its document, then announces the size.
    void didFinishLoad(QuilWebView& vue);
    TailleVue donneTailleIdeale() const override { return maTailleIdeale; }
    // The container entered a window: a controller of its own computes its page now.
    void viewDidMoveToWindow();
    // A lookup of the page's word (a double click inside goes to the window, see OuvrageViewController).
    void motCliquePourDef(const QVariant& objet);

    int typeContenu() const { return monTypeContenu; }
    double textSizeMultiplier() const { return monZoom; }
    CtrlDictionnaires* ctrlOuvrage() const { return monCtrlOuvrage; }
    bool proprietaireOuvrage() const { return monCtrlPropre != nullptr; }

signals:
    // kContentWouldChangeSizeNotification: the size the popover should take.
    void contentWouldChangeSize(PhylactereViewController* vc, TailleVue taille);

private:
    void CreePage();
    void PrendsCtrlPropre(std::unique_ptr<CtrlDictionnaires> ctrl, std::unique_ptr<IFenOuvrages> relais);
    void Remplis(const UniChaine& lien, const XMLGenerateurOuvrage::InfoLienPhylactere& info, CtrlDictionnaires* ctrlParent);

    int monTypeContenu = 0;
    double monZoom = 1;
    std::unique_ptr<IVuePage> maVuePage;
    OuvrageViewController* monOuvrageVC = nullptr;
    IPagePhylactere* maPage = nullptr;
    QPointer<DCVueAvecNotifications> maVue;
    std::unique_ptr<IFenOuvrages> monRelais;
    std::unique_ptr<CtrlDictionnaires> monCtrlPropre;
    CtrlDictionnaires* monCtrlOuvrage = nullptr;
    TailleVue maTailleIdeale;
    bool monRafraichissementFait = false;
};
