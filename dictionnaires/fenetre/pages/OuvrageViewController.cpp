/*
 * Drives the web views that show dictionary pages: it turns page XML into HTML, loads it, and acts
 * on what the page sends back. Views are first recorded by enregistreWebView; page messages, text
 * size and printing then look them up in that shared list. A navigation goes through
 * DecideNavigation, which lets the engine load it, refuses it, opens it outside, scrolls, or hands
 * a dictionary link to routeLien. From there the link reaches a popover, a menu, the results, the
 * last state or a dictionary controller. The popover creator, the printer and the outside opener
 * are functions shared by the controllers and set through static methods.
 */
#include "dictionnaires/fenetre/pages/OuvrageViewController.h"

#include "application/Appli.h"
#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "dictionnaires/fenetre/FenDictionnairesCocoa.h"
#include "fondation/CentreNotifications.h"
#include "fondation/EtatAbstrait.h"
#include "fondation/qt/ArrierePlanWeb.h"
#include "fondation/qt/GestionnaireSchemaPages.h"
#include "fondation/qt/SchemasInternes.h"
#include "fondrel/LitteralJS.h"
#include "fondrel/RoutinesGenerales.h"
#include "fondrel/Valeur.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/XMLGenerateurOuvrage.h"
#include "vitrane/DCPopoverWrapper.h"

#include <QDesktopServices>
#include <QTimer>
#include <QVariant>

#include <regex>
#include <utility>

// Lets a QVariant hold the shared pointer, which ouvrePhylactere stores in a popover's user info.
Q_DECLARE_METATYPE(std::shared_ptr<StExecuteJavaScript>)

namespace {

// A function-local static is built on first use. The page module registers its functions while its
// own globals are being initialised, when a global of this source might not exist yet. The two
// accessors below follow the same pattern.
OuvrageViewController::CreateurPhylactere& Createur() {
    static OuvrageViewController::CreateurPhylactere createur;
    return createur;
}

OuvrageViewController::ImprimeurWeb& Imprimeur() {
    static OuvrageViewController::ImprimeurWeb imprimeur;
    return imprimeur;
}

OuvrageViewController::OuvreurExterieur& Ouvreur() {
    static OuvrageViewController::OuvreurExterieur ouvreur;
    return ouvreur;
}

// The text ends up inside script source, so it goes in as a literal rather than being pasted raw.
QString LitteralJS(const UniChaine& texte) { return QString::fromStdString(EnLitteralJS(sdd::Valeur(texte))); }

// The sheet of a page XML, and the XML turned into HTML by it; empty when it gives nothing.
UniChaine Transforme(const UniChaine& xml, const std::optional<UniChemin>& feuille) {
    if (!feuille)
        return UniChaine();
    return RoutinesGenerales::AppliqueTransformationXSL_Fichier(xml, *feuille);
}

} // namespace

// ---- StExecuteJavaScript --------------------------------------------------------------------------

std::shared_ptr<StExecuteJavaScript> StExecuteJavaScript::stExecuteJavaScript(const QString& javaScript,
                                                                              QuilWebView* webView) {
    return std::make_shared<StExecuteJavaScript>(javaScript, webView);
}

StExecuteJavaScript::StExecuteJavaScript(const QString& javaScript, QuilWebView* webView)
    : maWebView(webView), monJavaScript(javaScript) {}

// The script runs here, when the last shared pointer goes. Copies of that pointer only postpone
// it, so keeping one longer than needed delays the script.
StExecuteJavaScript::~StExecuteJavaScript() {
    if (maWebView)
        maWebView->ExecuteJavaScript(monJavaScript);
}

// ---- OuvrageViewController ------------------------------------------------------------------------

OuvrageViewController::OuvrageViewController(QWidget* parent) : QObject(parent) {}

// Undoes the links that other objects hold to this controller before its members go: the popover,
// whose content was created with a reference to it, then the views that have it as delegate.
OuvrageViewController::~OuvrageViewController() {
    if (!maClePhylactere.EstVide()) {
        const QString cle = VersQString(maClePhylactere);
        DCPopoverManager& gestionnaire = DCPopoverManager::manager();
        // Disconnected before the popover leaves the manager, so that its closing cannot call
        // popoverDidClose on a controller being destroyed.
        if (DCPopoverWrapper* popover = gestionnaire.popoverAvecCle(cle))
            disconnect(popover, nullptr, this, nullptr);
        gestionnaire.enlevePopoverAvecCle(cle);
    }
    for (const auto& donnees : mesDonnees) {
        // The delegate is cleared only if it is still this controller; a view that has since been
        // given another one keeps it.
        if (donnees->webView && donnees->webView->DonneDelegue() == this)
            donnees->webView->MetsDelegue(nullptr);
        delete donnees->timerApparitionMenu.data();
    }
    // The view goes with its controller.
    delete maVue.data();
}

void OuvrageViewController::afficheXMLDansWebView(QuilWebView* webView, const UniChaine& xml, bool arreteChargement) {
    if (!webView)
        return;
    if (arreteChargement)
        webView->ArreteChargement();
    // The background is reset and the base folder set before the load starts, so both are in place
    // when the new page comes in.
    ReinitialiseArrierePlan(webView);
    GestionnaireSchemaPages::Instance().MetsDossier(QString::fromLatin1(kHoteAffichage),
                                                   VersQString(XMLGenerateurOuvrage::DonneDossierDeBase()));
    webView->ChargeHTML(VersQString(appliqueDicosQuillaneXSLT(xml)));
}

// Tries three results in turn: the XML through the sheet it names, then through the generic sheet,
// then the XML itself. The result is therefore empty only when the XML is. An instruction whose
// href is a.xsl puts just a.xsl in the first capture group.
UniChaine OuvrageViewController::appliqueDicosQuillaneXSLT(const UniChaine& xml) {
    // The instruction on its own line, as the generators write it (its href last).
    static const std::regex motif(R"re(<\?xml-stylesheet[^>]*href="([^"]+)"[^?]*\?>)re", std::regex::ECMAScript);
    // Kept in a named variable because the match results point into this string; it must live as
    // long as they are read.
    const std::string texte = xml.EnUTF8();
    std::smatch trouve;
    std::optional<UniChemin> feuille;
    if (std::regex_search(texte, trouve, motif) && trouve[1].matched)
        feuille = XMLGenerateurOuvrage::DonneFeuilleAffichage(UniChaine::DepuisUTF8(trouve[1].str()));
    UniChaine html = Transforme(xml, feuille);
    // No instruction, a sheet outside the sheets folder or missing, or one that failed: the generic
    // sheet shows any page XML.
    if (html.EstVide())
        html = Transforme(xml, XMLGenerateurOuvrage::DonneFeuilleAffichage(UniChaine(kFeuilleGenerique)));
    return html.EstVide() ? xml : html;
}

// A view should be recorded once, since each call adds an entry and lookups stop at the first
// match. A null view also gets an entry, which the loops over views then skip.
void OuvrageViewController::enregistreWebView(QuilWebView* webView, bool principal) {
    auto donnees = std::make_unique<DonneesWebViewDelegate>();
    donnees->webView = webView;
    donnees->principal = principal;
    mesDonnees.push_back(std::move(donnees));
    if (webView) {
        webView->MetsDelegue(this);
        // The page's own menus replace the engine's.
        webView->setContextMenuPolicy(Qt::NoContextMenu);
        webView->installEventFilter(this);
    }
}

// Returns null for a view that was not recorded. The pointer stays owned by the list, so callers
// must not delete it.
DonneesWebViewDelegate* OuvrageViewController::donneesAvecWebView(const QuilWebView* webView) {
    for (const auto& donnees : mesDonnees)
        if (donnees->webView == webView)
            return donnees.get();
    return nullptr;
}

// monOuvrage has three outcomes: no value, a value holding null, or a controller. The first two
// both give null here. A view that is not principal, or null data, gets the definitions controller
// if there is one, otherwise the page's own.
CtrlDictionnaires* OuvrageViewController::ctrlDicoAvecDonneesWebViewDelegate(const DonneesWebViewDelegate* donnees) {
    const std::optional<CtrlDictionnaires*> ouvrage = monOuvrage();
    if (!ouvrage)
        return nullptr;
    if (*ouvrage && !(donnees && donnees->principal))
        if (CtrlDictionnaires* definitions = (*ouvrage)->DonneCtrlDefinitions())
            return definitions;
    return *ouvrage;
}

// Returns false on each path, as the link is handled here and not by the engine. Without a link or
// a current controller, it goes to the library's controller of type 17, and a missing link is
// passed as an empty text.
bool OuvrageViewController::webViewLienCliquay(QuilWebView*, const std::optional<UniChaine>& lien) {
    const std::optional<CtrlDictionnaires*> ouvrage = monOuvrage();
    if (lien && ouvrage && *ouvrage) {
        (*ouvrage)->TraiteLien(*lien);
        return false;
    }
    CtrlBibliothequeImpl* bibliotheque = monCtrlFen ? monCtrlFen->monCtrlBibliotheque() : nullptr;
    if (CtrlDictionnaires* definitions =
            bibliotheque ? bibliotheque->DonneOuvrages().DonneCtrlDictionnaires(17) : nullptr)
        definitions->TraiteLien(lien ? *lien : UniChaine());
    return false;
}

void OuvrageViewController::routeLien(QuilWebView* webView, const UniChaine& lien, int typeLien) {
    // Only the presence of a value counts for the route: a page whose monOuvrage holds a null
    // controller is still treated as having one.
    switch (DonneRouteLien(typeLien, monOuvrage().has_value())) {
    case eRouteLien::kPhylactere:
        ouvrePhylactere(webView, lien);
        break;
    case eRouteLien::kMenuSelection:
        emit menuSelectionDemande(webView);
        afficheMenuSelection(webView);
        break;
    case eRouteLien::kResultats:
        if (monCtrlFen)
            monCtrlFen->afficherResultats(this);
        break;
    case eRouteLien::kDernierEtat: {
        CtrlBibliothequeImpl* bibliotheque = monCtrlFen ? monCtrlFen->monCtrlBibliotheque() : nullptr;
        Appli* appli = Appli::DonneAppli();
        // Checked before the state is fetched: once DonneDernierEtat has returned a state, it must
        // reach the Relache below.
        if (!bibliotheque || !appli)
            break;
        if (EtatAbstrait* etat = bibliotheque->DonneDernierEtat()) {
            appli->AfficheEtatDictionnaires(etat, false);
            etat->Relache();
        }
        break;
    }
    case eRouteLien::kLienCliquay:
        webViewLienCliquay(webView, lien);
        break;
    }
}

void OuvrageViewController::MetsCreateurPhylactere(CreateurPhylactere createur) { Createur() = std::move(createur); }

void OuvrageViewController::MetsOuvreurExterieur(OuvreurExterieur ouvreur) { Ouvreur() = std::move(ouvreur); }

// Works as a toggle for the link: it opens the popover, or closes the one already open under the
// same key. The content is created before that is known, so each early exit after its creation has
// to delete it.
void OuvrageViewController::ouvrePhylactere(QuilWebView* webView, const UniChaine& lien) {
    const std::optional<XMLGenerateurOuvrage::InfoLienPhylactere> info = XMLGenerateurOuvrage::DonneInfoLienPhylactere(lien);
    if (!info || !webView)
        return;
    QWidget* contenu = Createur() ? Createur()(lien, *this) : nullptr;
    if (!contenu)
        return;
    // Remembered as a member so that the destructor can find the popover again.
    maClePhylactere = info->Identificateur();
    const QString cle = VersQString(maClePhylactere);
    DCPopoverManager& gestionnaire = DCPopoverManager::manager();
    // The press of this very click closed it already (a click in its window closes a popover).
    if (!gestionnaire.popoverAvecCle(cle) && std::exchange(maCleFermeeParLeClic, QString()) == cle) {
        // The comparison above also emptied the remembered key, so it swallows one click. With
        // popover A open, the press closes it and stores A; the link of that click then matches
        // and opens nothing, and the next click opens A again.
        delete contenu;
        return;
    }
    if (DCPopoverWrapper* ouvert = gestionnaire.popoverAvecCle(cle)) {
        // The second click on the link closes its popover.
        delete contenu;
        gestionnaire.enlevePopoverAvecCle(cle);
        ouvert->performClose();
        return;
    }
    DCPopoverWrapper* popover = DCPopoverWrapper::nouveauPopoverMaison();
    popover->setBehavior(DCPopoverWrapper::kSemiTransitoire);
    popover->setContentView(contenu);
    // Content of kind 1 opens at the maximum X edge, other kinds at the minimum Y edge. The mask
    // has a single bit, so no other edge is allowed: an edge numbered 2 would give 4.
    const auto bord = info->genreContenu == 1 ? DCPopoverWrapper::kBordMaxX : DCPopoverWrapper::kBordMinY;
    popover->setMasqueEdgeAutorisay(1u << bord);
    QVariantMap infos;
    infos.insert(QStringLiteral("ClePhylactere"), cle);
    // The user info keeps the script object alive. When the last copy of that info goes, its
    // destructor calls cache_bouton_i in the page with the link's identifier, so no closing path
    // has to call it explicitly.
    infos.insert(QStringLiteral("CleFinalizer"),
                 QVariant::fromValue(StExecuteJavaScript::stExecuteJavaScript(
                     QStringLiteral("cache_bouton_i(%1)").arg(LitteralJS(info->Identificateur())), webView)));
    popover->setUserInfo(infos);
    connect(popover, &DCPopoverWrapper::popoverDidClose, this, &OuvrageViewController::popoverDidClose);
    gestionnaire.associePopover(popover, cle);
    // The link's rectangle is in the document: into the view's coordinates.
    const double zoom = webView->zoomFactor();
    // The scroll offset is removed before zooming: a link at (120, 500), 40 wide, with the page
    // scrolled by (0, 300) and zoom 1.5, lands at (180, 300), 60 wide. The casts drop fractions.
    const QPointF defilement = webView->page()->scrollPosition();
    const QRect rect(static_cast<int>((info->x - defilement.x()) * zoom), static_cast<int>((info->y - defilement.y()) * zoom),
                     static_cast<int>(info->largeur * zoom), static_cast<int>(info->hauteur * zoom));
    popover->showRelativeToRect(rect, webView, bord);
}

void OuvrageViewController::popoverDidClose(DCPopoverWrapper* popover) {
    if (!popover)
        return;
    // The key is read from the popover itself, since maClePhylactere may already name a more
    // recent one.
    const QString cle = popover->userInfo().value(QStringLiteral("ClePhylactere")).toString();
    DCPopoverManager::manager().enlevePopoverAvecCle(cle);
    // ouvrePhylactere compares this with the link it receives, to tell a click that has just
    // closed the popover from a new request. MessagePage clears it on mouse movement.
    maCleFermeeParLeClic = cle;
}

// Compares the controller held with the one offered. The old one is marked for refresh only when a
// different one replaces it; a null offer leaves it untouched.
OuvrageViewController::ePriseOuvrage OuvrageViewController::PriseOuvrage(CtrlDictionnaires* tenu, CtrlDictionnaires* ctrl) {
    if (!ctrl)
        return ePriseOuvrage::kAucun;
    if (ctrl == tenu)
        return ePriseOuvrage::kDejaTenu;
    if (tenu)
        tenu->MarqueARafraichir();
    return ePriseOuvrage::kNouveau;
}

// Type 17 comes first and is present even without a current controller. With a current controller
// of type 4 the list is 17, 4.
std::vector<int> OuvrageViewController::ouvragesPourMenuContextuel() {
    std::vector<int> types{17};
    const std::optional<CtrlDictionnaires*> ouvrage = monOuvrage();
    if (ouvrage && *ouvrage)
        types.push_back((*ouvrage)->DonneTypeDictionnaire());
    return types;
}

void OuvrageViewController::afficheMotRemplacement(CtrlDictionnaires* ctrl) {
    emit motsRemplacement(ctrl);
    // The window keeps the words this page offers for its replace button.
    CentreNotifications::DonneCentreParDefaut().PosteNotification(kQuilDicoMotsRemplacementNotification, this,
                                                                  {{kCleCtrlDico, ctrl}});
}

void OuvrageViewController::afficheMotRemplacement() {
    const std::optional<CtrlDictionnaires*> ouvrage = monOuvrage();
    // A page without a value and one holding a null controller both announce null, so receivers
    // must accept it.
    afficheMotRemplacement(ouvrage ? *ouvrage : nullptr);
}

double OuvrageViewController::webViewHeaderHeight(double echelle) const {
    return DecorationsImpressionWeb::HauteurEnTetePourEchelle(echelle);
}

double OuvrageViewController::webViewFooterHeight(double echelle) const {
    return DecorationsImpressionWeb::HauteurPiedPourEchelle(echelle, monCtrlFen && monCtrlFen->uneNoteEstAffichee());
}

DecorationsImpressionWeb OuvrageViewController::DonneDecorationsImpression(double echelle) const {
    DecorationsImpressionWeb decorations;
    decorations.hauteurEnTete = webViewHeaderHeight(echelle);
    decorations.hauteurPied = webViewFooterHeight(echelle);
    // Same condition as in webViewFooterHeight, so the height reserved for the footer and the
    // presence of the note agree. Change both together.
    if (monCtrlFen && monCtrlFen->uneNoteEstAffichee())
        decorations.note = monCtrlFen->notePourImpression();
    decorations.cacheCopyright = cacheCopyrightImpression();
    return decorations;
}

void OuvrageViewController::MetsImprimeurWeb(ImprimeurWeb imprimeur) { Imprimeur() = std::move(imprimeur); }

const OuvrageViewController::ImprimeurWeb& OuvrageViewController::DonneImprimeurWeb() { return Imprimeur(); }

// Prints the first principal view that still exists. Without a view, a registered printer function
// or a printer, fin receives false from the event loop. That timer is tied to this controller, so
// fin is not called if the controller is destroyed first.
void OuvrageViewController::Imprime(std::shared_ptr<QPrinter> imprimante, const QString& titre,
                                    std::function<void(bool)> fin) {
    QuilWebView* principale = nullptr;
    for (const auto& donnees : mesDonnees)
        if (donnees->principal && donnees->webView) {
            principale = donnees->webView;
            break;
        }
    if (!principale || !Imprimeur() || !imprimante) {
        // Always after the call, as a print of the engine would.
        QTimer::singleShot(0, this, [fin = std::move(fin)] {
            if (fin)
                fin(false);
        });
        return;
    }
    Imprimeur()(std::move(imprimante), *principale, titre, DonneDecorationsImpression(), std::move(fin));
}

// Applies to each recorded view, principal or not, whereas textSizeMultiplier reads the value back
// from the first principal one.
void OuvrageViewController::MetsFacteurTexte(double facteur) {
    for (const auto& donnees : mesDonnees)
        if (donnees->webView)
            donnees->webView->setTextSizeMultiplier(facteur);
}

// No value means that there is no principal view to ask, which callers must tell apart from a
// factor of 1.
std::optional<double> OuvrageViewController::textSizeMultiplier() const {
    for (const auto& donnees : mesDonnees)
        if (donnees->principal && donnees->webView)
            return donnees->webView->textSizeMultiplier();
    return std::nullopt;
}

// Loading in secondary views is not reported, and without a principal view the answer is false.
bool OuvrageViewController::EstEnTrainDeCharger() const {
    for (const auto& donnees : mesDonnees)
        if (donnees->principal && donnees->webView)
            return donnees->webView->EstEnTrainDeCharger();
    return false;
}

// A registered opener replaces the desktop's own handling entirely; the two are not combined.
void OuvrageViewController::OuvreDehors(const QUrl& adresse) {
    if (Ouvreur())
        Ouvreur()(adresse);
    else
        QDesktopServices::openUrl(adresse);
}

// Gathers the facts about the navigation into a plain request, lets DecideNavigationPage choose,
// then carries out the choice. True lets the engine load the address; the cases that act on the
// link themselves return false, or the page would be replaced as well.
bool OuvrageViewController::DecideNavigation(QuilWebView& vue, const QUrl& url, int type, bool) {
    DemandeNavigationPage demande;
    demande.type = type;
    demande.schema = url.scheme().toLower().toStdString();
    // Both forms lose the fragment and are percent-decoded, but only the second keeps its scheme:
    // abc%20d#_x after the scheme becomes "abc d" in the first case, and the scheme followed by
    // "abc d" in the second. Other schemes leave the text unset.
    if (demande.schema == kSchemaLiens)
        demande.texteLien = DepuisQString(QUrl::fromPercentEncoding(url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveFragment)));
    else if (demande.schema == kSchemaWikipedia)
        demande.texteLien = DepuisQString(QUrl::fromPercentEncoding(url.toEncoded(QUrl::RemoveFragment)));
    // A fragment such as _12 counts as internal, while 12 does not.
    demande.fragmentInterne = url.fragment().startsWith(QLatin1Char('_'));
    const std::optional<MessagePageWeb>& clic = vue.DernierClic();
    // Counts of three and above qualify, and only for button 0. Without a recorded click the
    // result is false.
    demande.clicTriple = clic && clic->bouton == 0 && clic->nombre >= 3;
    demande.pageGeneree = vue.AfficheUnePageGeneree();
    demande.enChargement = vue.EstEnTrainDeCharger();
    const DecisionNavigation decision = DecideNavigationPage(demande);
    switch (decision.decision) {
    case eDecisionNavigation::kUtilise:
        return true;
    case eDecisionNavigation::kIgnore:
        return false;
    case eDecisionNavigation::kOuvreDehors:
        // Records that this click has already had its effect. MessagePage resets the flag when the
        // next single click arrives.
        monSimpleClicDejaTraite = true;
        OuvreDehors(url);
        return false;
    case eDecisionNavigation::kOuvreRessource:
        monSimpleClicDejaTraite = true;
        OuvreDehors(QUrl::fromLocalFile(VersQString(decision.ressource)));
        return false;
    case eDecisionNavigation::kAncre:
        monSimpleClicDejaTraite = true;
        // Scrolls by script inside the current page, so the document stays loaded.
        vue.ExecuteJavaScript(FonctionJSPourDefilerAAncre(url.fragment()));
        return false;
    case eDecisionNavigation::kRoute:
        monSimpleClicDejaTraite = true;
        // Once the engine is done with the navigation: the routing may load another page.
        QTimer::singleShot(0, this, [this, vue = QPointer<QuilWebView>(&vue), decision] {
            // The view may be deleted before the timer fires, hence the guarded pointer. The
            // decision is captured by copy because the local one is gone by then, and the timer is
            // dropped if this controller is destroyed.
            if (vue)
                routeLien(vue, decision.lien, decision.typeLien);
        });
        return false;
    }
    return false;
}

// A failed load changes nothing here. After a successful one, the background and the highlighting
// are applied again because the new document replaces the one they were set on.
void OuvrageViewController::ChargementTermine(QuilWebView& vue, bool reussi) {
    if (!reussi)
        return;
    PageRechargee(vue);
    ConfigureArrierePlan(&vue);
    if (monCtrlFen)
        monCtrlFen->rafraichisSurlignage();
}

// Messages from views that were not recorded are ignored. Position and hover are updated first, so
// that the double-click handling below works with the place of the current click.
void OuvrageViewController::MessagePage(QuilWebView& vue, const MessagePageWeb& message) {
    DonneesWebViewDelegate* donnees = donneesAvecWebView(&vue);
    if (!donnees)
        return;
    switch (message.genre) {
    case MessagePageWeb::kSouris:
    case MessagePageWeb::kClic:
        donnees->mouseLocation = QPointF(message.x, message.y);
        AppliqueSurvol(donnees, donnees->survol.MetsSouris(message.x, message.y));
        break;
    default:
        break;
    }
    // The mouse moved since a popover closed: a click now is a new one.
    if (message.genre == MessagePageWeb::kSouris)
        maCleFermeeParLeClic.clear();
    // Reset only on the first click of a series. The second and third clicks carry counts 2 and 3,
    // so they leave the flag as the first one set it.
    if (message.genre == MessagePageWeb::kClic && message.bouton == 0 && message.nombre == 1)
        monSimpleClicDejaTraite = false;
    if (message.genre == MessagePageWeb::kClic && message.bouton == 0 && message.nombre == 2)
        webViewDoubleClic(vue, message);
    if (message.genre == MessagePageWeb::kSelection)
        webViewSelectionDidChange(&vue);
    if (message.genre == MessagePageWeb::kMenuContextuel)
        webViewContextMenu(&vue, message);
}
