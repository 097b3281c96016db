/*
 * Makes the content of a popover from a link: a page with a web view, measured by script after
 * each load so that the popover can fit it. For genre 0 the popover has its own controller, which
 * reaches the page through a relay and is refreshed when the view first moves to a window; for the
 * other genres the parent page's controller supplies the XML. Once view() has run, the container
 * widget owns the popover's controller. Web views come from a reserve of one, loaded in advance
 * with an empty page.
 */
#include "dictionnaires/fenetre/pages/PhylactereViewController.h"

#include "dictionnaires/controle/CtrlCitationsHistorique.h"
#include "dictionnaires/controle/CtrlDefinitionsLocutions.h"
#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#include "fondation/IFenOuvrages.h"
#include "vitrane/DCPopoverWrapper.h"
#include "vitrane/DCVueAvecNotifications.h"

#include <QApplication>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantMap>

namespace {

constexpr const char* kInstructionPhylactere = "<?xml-stylesheet type=\"text/xsl\" href=\"Phylactere.xsl\"?>\n";

// A new web view starts its page's renderer on its first load, which costs more than a popover may
// take: one web view is kept ready (its renderer started on an empty page), and each popover that
// takes it has the next one prepared once the loop is idle.
constexpr const char* kProprietePrete = "quillanePrete";

// A QPointer, so the reserve reads as empty if its view is deleted.
QPointer<QuilWebView>& VueEnReserve() {
    static QPointer<QuilWebView> vue;
    return vue;
}

// May run twice at the end of the application: the first call leaves the pointer null, and
// deleting null does nothing.
void SupprimeVueEnReserve() { delete VueEnReserve().data(); }

void PrepareVueEnReserve() {
    // A view that is still loading also counts as the reserve, so there is one spare at most.
    if (VueEnReserve() || !qApp || QCoreApplication::closingDown())
        return;
    // The static's initialiser runs once, so the clean-up is registered once however many views
    // are prepared.
    static const bool nettoyage = [] {
        // Before the web engine's own clean-up at the application's end.
        qAddPostRoutine(SupprimeVueEnReserve);
        // aboutToQuit comes when the event loop ends; the post routine, run as the application
        // object is destroyed, covers an end without it.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, SupprimeVueEnReserve);
        return true;
    }();
    (void)nettoyage;
    // The view has no parent while in reserve: SupprimeVueEnReserve deletes it unless PrendsVue
    // gives it a parent first.
    auto* vue = new QuilWebView;
    // Taken only once its first page has loaded: a load cut short by the next one would hide the end
    // of that next one.
    QObject::connect(vue, &QuilWebView::chargementTermine, vue, [vue](bool reussi) {
        if (reussi)
            vue->setProperty(kProprietePrete, true);
    });
    vue->ChargeHTML(QStringLiteral("<!DOCTYPE html><html><body></body></html>"));
    VueEnReserve() = vue;
}

// Does not wait: when the spare is missing or still loading, a new view is made and the spare
// stays in reserve for a later popover.
QuilWebView* PrendsVue(QWidget* parent) {
    QuilWebView* vue = VueEnReserve().data();
    if (vue && vue->property(kProprietePrete).toBool()) {
        // Emptied at the hand-over: otherwise no new spare would be prepared, and the clean-up
        // could delete a view in use.
        VueEnReserve() = nullptr;
        vue->setParent(parent);
    } else {
        vue = new QuilWebView(parent);
    }
    QTimer::singleShot(0, qApp, PrepareVueEnReserve);
    return vue;
}

// The page of a popover when no page class for popovers is registered: one web view that shows page
// XML, and the controller it is given.
class PageContenuPhylactere : public OuvrageViewController, public IPagePhylactere {
public:
    explicit PageContenuPhylactere(QWidget* parent) {
        QuilWebView* vue = PrendsVue(parent);
        vue->setObjectName(QStringLiteral("webViewPhylactere"));
        enregistreWebView(vue, true);
        MetsVuePrincipale(vue);
    }
    void setOuvrageParent(OuvrageViewController* parent) override { monParent = parent; }
    // A popover's XML names no sheet: the popover contents' sheet shows it.
    void afficheDocument(const UniChaine& xml) override {
        afficheXMLDansWebView(DonneWebViewPrincipale(), PhylactereViewController::AvecFeuillePhylactere(xml));
    }
    void metsModePhylactere() override {
        if (QuilWebView* vue = DonneWebViewPrincipale())
            vue->page()->setBackgroundColor(Qt::transparent);
    }
    void setDelegateDidFinishLoad(std::function<void(QuilWebView&)> rappel) override { monRappel = std::move(rappel); }
    // The constructor registers one view, so the first is the page's. The result is null once that
    // view has been deleted, which is why callers test it.
    QuilWebView* DonneWebViewPrincipale() override {
        return mesWebViews().empty() ? nullptr : mesWebViews().front()->webView.data();
    }
    // Tells whether the controller changed: giving the same one a second time returns false. The
    // pointer is not owned.
    bool prendsOuvrage(CtrlDictionnaires* ctrl) override { return std::exchange(monCtrl, ctrl) != ctrl; }
    std::optional<CtrlDictionnaires*> monOuvrage() override { return monCtrl; }
    void afficheToi(CtrlDictionnaires* ctrl) override {
        if (ctrl)
            afficheDocument(ctrl->DonneXML());
    }
    // Called for each successful load, so a popover that moves on to another document is measured
    // again. A failed load leaves the size as it was.
    void ChargementTermine(QuilWebView& vue, bool reussi) override {
        OuvrageViewController::ChargementTermine(vue, reussi);
        if (reussi && monRappel)
            monRappel(vue);
    }

private:
    QPointer<OuvrageViewController> monParent;
    CtrlDictionnaires* monCtrl = nullptr;
    std::function<void(QuilWebView&)> monRappel;
};

// The own controller's calls to the popover's page.
class RelaisPhylactere final : public IFenOuvrages {
public:
    explicit RelaisPhylactere(IOuvrageView& page) : maPage(page) {}
    void OuvrageInitialiseOptions(CtrlDictionnaires* ctrl) override { maPage.ajusteOptionsDansControleur(ctrl); }
    void OuvrageTermineCalculCardinalitay(CtrlDictionnaires*) override {}
    void OuvrageDebuteReaffichage(CtrlDictionnaires*) override {}
    // This is how a popover with its own controller gets its text: the controller asks, and
    // afficheToi has the page show that controller's XML.
    void OuvrageDemandeReaffichage(CtrlDictionnaires* ctrl) override { maPage.afficheToi(ctrl); }
    void OuvrageRetablitEtat(CtrlDictionnaires* ctrl, const EtatAbstrait* etat) override { maPage.retablisEtat(etat, ctrl); }
    void OuvrageProduitEtat(CtrlDictionnaires* ctrl, EtatAbstrait* etat) override { maPage.remplisEtat(etat, ctrl); }
    void OuvrageExecuteJavaScript(CtrlDictionnaires*, const UniChaine& script) override { maPage.executeJavaScript(script); }

private:
    IOuvrageView& maPage;
};

// One script: the overflow read, hidden while measuring and put back as it was, inside the page's
// own call (never pasted back into a script as text).
constexpr const char* kScriptMesure =
    "(function(){var e=document.documentElement;var avant=e.style.overflow;e.style.overflow='hidden';"
    "var h=parseFloat(window.getComputedStyle(e).height);var w=parseFloat(window.getComputedStyle(document.body).width);"
    "e.style.overflow=avant;return {hauteur:isFinite(h)?h:-1,largeur:isFinite(w)?w:-1};})()";

std::optional<double> Nombre(const QVariantMap& champs, const char* nom) {
    const QVariant v = champs.value(QLatin1String(nom));
    const int type = v.typeId();
    if (type != QMetaType::Double && type != QMetaType::Int && type != QMetaType::LongLong)
        return std::nullopt;
    return v.toDouble();
}

} // namespace

QuilWebView* PhylactereViewController::PrendsWebViewPrete(QWidget* parent) { return PrendsVue(parent); }

// XML that already names a sheet comes back unchanged. Otherwise the instruction is put in after
// the XML declaration, since XML allows nothing before it. With a declaration of 21 characters,
// find gives 19 and the insertion is made at 21; without one, at 0.
UniChaine PhylactereViewController::AvecFeuillePhylactere(const UniChaine& xml) {
    std::string texte = xml.EnUTF8();
    if (texte.find("<?xml-stylesheet") != std::string::npos)
        return xml;
    std::size_t place = 0;
    // rfind from position 0 tests the start of the text alone, and the space in the sought string
    // keeps other instructions that begin with xml from passing for the declaration.
    if (texte.rfind("<?xml ", 0) == 0)
        if (const std::size_t fin = texte.find("?>"); fin != std::string::npos)
            place = fin + 2;
    texte.insert(place, kInstructionPhylactere);
    return UniChaine::DepuisUTF8(texte);
}

PhylactereViewController::PhylactereViewController(int typeContenu, std::optional<double> multiplicateurPage)
    : monTypeContenu(typeContenu), monZoom(TaillesPhylactere::Zoom(multiplicateurPage)) {}

PhylactereViewController::~PhylactereViewController() {
    // The container holds this controller weakly, and is most often what is deleting it: it is not
    // touched here. The page goes before the controller it shows.
    maVuePage.reset();
    monCtrlPropre.reset();
    // The relay goes last, because the controller was built with a raw pointer to it.
    monRelais.reset();
}

// Safe to call again: phylactereAvecLienCliquay calls it first, and view() later finds the page
// already made.
void PhylactereViewController::CreePage() {
    if (maVuePage)
        return;
    std::unique_ptr<IVuePage> vuePage = FabriqueVuesPagesWeb::Instance().CreeVuePage(kClassePagePhylactere, nullptr);
    // A page must have both interfaces to be used here. A null result from the factory fails the
    // casts as well, and the default page takes its place.
    if (!dynamic_cast<IPagePhylactere*>(vuePage.get()) || !dynamic_cast<OuvrageViewController*>(vuePage.get()))
        vuePage = std::make_unique<PageContenuPhylactere>(nullptr);
    // Two further pointers to the page that maVuePage owns, valid as long as it is. They are taken
    // before the move, which leaves `vuePage` null.
    maPage = dynamic_cast<IPagePhylactere*>(vuePage.get());
    monOuvrageVC = dynamic_cast<OuvrageViewController*>(vuePage.get());
    maVuePage = std::move(vuePage);
    // The page zooms its text as the opening page does.
    monOuvrageVC->MetsFacteurTexte(monZoom);
    // A double click inside goes to the window's page behind: the popover closes.
    connect(monOuvrageVC, &OuvrageViewController::rechercheEnvoyeeALaFenetre, this, [this] {
        // Climbs from the container to the nearest popover around it. The return follows the close
        // at once, since closing may delete this content. Before view() has run, maVue is null and
        // nothing happens.
        for (QWidget* w = maVue; w; w = w->parentWidget())
            if (auto* popover = qobject_cast<DCPopoverWrapper*>(w)) {
                popover->performClose();
                return;
            }
    });
}

// Made at the first call and returned as it is afterwards. From then on the container is this
// object's parent, so the caller must no longer delete the controller itself.
DCVueAvecNotifications* PhylactereViewController::view() {
    if (maVue)
        return maVue;
    CreePage();
    const TailleVue initiale = TaillesPhylactere::Initiale(monTypeContenu, monZoom);
    auto* vue = new DCVueAvecNotifications;
    vue->setObjectName(QStringLiteral("DCVueAvecNotifications"));
    // The casts drop the fraction: a width of 320.7 becomes 320.
    vue->setFixedSize(static_cast<int>(initiale.largeur), static_cast<int>(initiale.hauteur));
    vue->setMonVC(this);
    // The controller lives as long as its container (the popover deletes its content).
    setParent(vue);
    auto* disposition = new QVBoxLayout(vue);
    disposition->setContentsMargins(0, 0, 0, 0);
    if (QWidget* contenu = monOuvrageVC->DonneVue())
        disposition->addWidget(contenu);
    connect(vue, &DCVueAvecNotifications::vueDeplaceeDansFenetre, this, &PhylactereViewController::viewDidMoveToWindow);
    maPage->metsModePhylactere();
    QPointer<PhylactereViewController> moi(this);
    // The weak pointer keeps a load that ends late from reaching a deleted controller.
    maPage->setDelegateDidFinishLoad([moi](QuilWebView& web) {
        if (moi)
            moi->didFinishLoad(web);
    });
    // Until a measure comes, the ideal size is the initial one, read back from the view after
    // rounding.
    maTailleIdeale = {static_cast<double>(vue->width()), static_cast<double>(vue->height())};
    maVue = vue;
    return vue;
}

// The exchange lets the refresh through once, even if the view moves to another window later. A
// popover that shows its parent's controller has nothing to refresh.
void PhylactereViewController::viewDidMoveToWindow() {
    if (monCtrlPropre && !std::exchange(monRafraichissementFait, true))
        monCtrlPropre->Rafraichis();
}

void PhylactereViewController::didFinishLoad(QuilWebView& vue) {
    QPointer<PhylactereViewController> moi(this);
    // The script answers later: by then the popover may be closed, or the reply may not be an
    // object, and both cases are dropped.
    vue.ExecuteJavaScript(QString::fromLatin1(kScriptMesure), [moi](const QVariant& reponse) {
        if (!moi || !moi->maVue || reponse.typeId() != QMetaType::QVariantMap)
            return;
        const QVariantMap champs = reponse.toMap();
        // The script sends -1 for a size that is not a finite number. It is still a number to
        // Nombre, so it is left to LisMesure to judge.
        const std::optional<double> h = Nombre(champs, "hauteur"), w = Nombre(champs, "largeur");
        // Anything but two sizes a view can take is not a measure: the popover keeps its size.
        const std::optional<TaillesPhylactere::Mesure> mesure =
            h && w ? TaillesPhylactere::LisMesure(*h, *w) : std::nullopt;
        if (!mesure)
            return;
        // The web engine's scrollers take room beside the document.
        const double ascenseur = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const TaillesPhylactere::Resultat r = TaillesPhylactere::ApresMesure(
            moi->monTypeContenu, moi->monZoom, *mesure, moi->maVue->width(), ascenseur);
        // Stored before the signal goes out, so that a slot reading the ideal size finds the new
        // one.
        moi->maTailleIdeale = r.ideale;
        emit moi->contentWouldChangeSize(moi, r.annoncee);
        // sizeHint() is read after the new size has been announced to the view, and the fixed size
        // changes only when annonceTaille returns true.
        if (moi->maVue->annonceTaille(r.annoncee.largeur, r.annoncee.hauteur))
            moi->maVue->setFixedSize(moi->maVue->sizeHint());
    });
}

// The link goes to the controller shown here: the popover's own for genre 0, otherwise the parent
// page's, which then treats the link itself.
void PhylactereViewController::motCliquePourDef(const QVariant& objet) {
    const std::optional<UniChaine> lien = OuvrageViewController::decodeObjetPourRecherche(objet);
    if (lien && monCtrlOuvrage)
        monCtrlOuvrage->TraiteLien(*lien);
}

// Needs the page made by CreePage. The parent controller's class decides which genres can be
// filled; a genre it does not serve returns without loading a document.
void PhylactereViewController::Remplis(const UniChaine& lien, const XMLGenerateurOuvrage::InfoLienPhylactere& info,
                                       CtrlDictionnaires* ctrlParent) {
    if (auto* definitions = dynamic_cast<CtrlDefinitionsLocutions*>(ctrlParent)) {
        UniChaine xml;
        switch (monTypeContenu) {
        // Genre 1 takes three values from the link and genre 2 its number; the genres below take
        // nothing from it.
        case 1: xml = definitions->DonneXMLPhylactereLocution(info.IndexLoc(), info.PosVarSyn(), info.TypSection()); break;
        case 2: xml = definitions->DonneXMLPhylactereGenre2(info.numero); break;
        case 3: xml = definitions->DonneXMLPhylactereGenre3(); break;
        case 6: xml = definitions->DonneXMLPhylactereGenre6(); break;
        case 7: xml = definitions->DonneXMLPhylactereGenre7(); break;
        case 8: xml = definitions->DonneXMLPhylactereGenre8(); break;
        case 10: xml = definitions->DonneXMLPhylactereGenre10(); break;
        default: return;
        }
        maPage->afficheDocument(xml);
    } else if (auto* historique = dynamic_cast<CtrlHistorique*>(ctrlParent)) {
        if (monTypeContenu == 9)
            maPage->afficheDocument(historique->DonneXMLPhylactere(lien));
    }
}

PhylactereViewController* PhylactereViewController::phylactereAvecLienCliquay(const UniChaine& lien,
                                                                              OuvrageViewController& parent) {
    // A link that carries no popover information gives null.
    const std::optional<XMLGenerateurOuvrage::InfoLienPhylactere> info = XMLGenerateurOuvrage::DonneInfoLienPhylactere(lien);
    if (!info)
        return nullptr;
    // An empty optional and a null controller both end up as null here.
    const std::optional<CtrlDictionnaires*> ouvrageParent = parent.monOuvrage();
    CtrlDictionnaires* ctrlParent = ouvrageParent ? *ouvrageParent : nullptr;
    // Genres other than 0 need a parent controller able to write their XML. A dynamic_cast of null
    // gives null, so a missing controller is refused too.
    if (info->genreContenu != 0 && !dynamic_cast<CtrlDefinitionsLocutions*>(ctrlParent) &&
        !dynamic_cast<CtrlHistorique*>(ctrlParent))
        return nullptr;
    // Held by a unique_ptr, so that an exception during the set-up frees it; release() at the end
    // hands it to the caller, who owns it until view() gives it a parent.
    auto phylactere = std::make_unique<PhylactereViewController>(info->genreContenu, parent.textSizeMultiplier());
    phylactere->CreePage();
    phylactere->maPage->setOuvrageParent(&parent);
    phylactere->monOuvrageVC->setCtrlFen(parent.ctrlFen());
    if (info->genreContenu == 0) {
        // The relay needs the page, and the controller needs the relay, hence this order.
        phylactere->monRelais = std::make_unique<RelaisPhylactere>(*phylactere->monOuvrageVC);
        phylactere->monCtrlPropre = std::make_unique<CtrlDefinitionsLocutions>(
            phylactere->monRelais.get(), CtrlDefinitionsLocutions::kTypeDefinitionsSeules, nullptr);
        phylactere->monCtrlOuvrage = phylactere->monCtrlPropre.get();
    } else {
        // Borrowed from the parent page: monCtrlPropre stays null, so the destructor does not
        // delete it.
        phylactere->monCtrlOuvrage = ctrlParent;
    }
    // The page gets its controller before the link is treated or the XML shown, so that it already
    // has it when content arrives.
    phylactere->monOuvrageVC->prendsOuvrage(phylactere->monCtrlOuvrage);
    if (info->genreContenu == 0)
        phylactere->monCtrlPropre->TraiteLien(lien);
    else
        phylactere->Remplis(lien, *info, ctrlParent);
    return phylactere.release();
}

// Null when the link opens no popover. Otherwise the widget carries its controller as a child, so
// deleting the widget frees both.
QWidget* PhylactereViewController::CreeVuePhylactere(const UniChaine& lien, OuvrageViewController& parent) {
    PhylactereViewController* phylactere = phylactereAvecLienCliquay(lien, parent);
    return phylactere ? phylactere->view() : nullptr;
}
