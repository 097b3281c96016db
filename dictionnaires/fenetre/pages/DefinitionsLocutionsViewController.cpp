/*
 * Shows one dictionary controller's generated page in a main web view and, in the split and
 * composed layouts, its precisions in a second one. afficheToi takes the controller and starts
 * both loads; while a view loads, its flag makes executeJavaScript hold scripts, and
 * ChargementTermine then restores arrows, replays what was held and chooses the scroll position.
 * Page messages come back through MessagePage as selections, clicks and context menus.
 * Encyclopaedia links leave through DecideNavigation, which may first ask the user. Script results
 * and answers arrive later, so their callbacks check through a QPointer that the page still
 * exists.
 */
#include "dictionnaires/fenetre/pages/DefinitionsLocutionsViewController.h"

#include "application/Appli.h"
#include "application/StockagesPrefs.h"
#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/CtrlDefinitionsLocutions.h"
#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "dictionnaires/controle/CtrlMotInconnu.h"
#include "dictionnaires/controle/EtatDefinitionsLocutions.h"
#include "dictionnaires/controle/EtatWikipedia.h"
#include "dictionnaires/fenetre/FenDictionnairesCocoa.h"
#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#include "fondation/qt/AppelsPageWeb.h"
#include "fondation/qt/ArrierePlanWeb.h"
#include "fondation/qt/SchemasInternes.h"
#include "fondrel/Traduction.h"
#include "fondrel/Valeur.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/XMLGenerateurDefinitions.h"
#include "vitrane/SansUtilisateur.h"

#include <QAction>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTimer>
#include <QWebEngineSettings>

#include <cmath>

namespace {

// The settings set the definitions' web views share.
const QString kJeuDefinitions = QStringLiteral("Quillane.definitions");
// The sheet of the details panel: the precisions XML names none.
constexpr const char16_t* kEntetePrecisions =
    u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?xml-stylesheet type=\"text/xsl\" href=\"Precisions.xsl\"?>\n";
// The longest arrow state taken from a page: one character per arrow.
constexpr int kLongueurMaxFleches = 4096;

// One question shared by all the pages of the process. While it is empty,
// confirmationOuvertureWikipedia falls back on QuestionParDefaut. Keeping it as a function-local
// static builds it at first use, whatever the order in which static objects are initialised.
DefinitionsLocutionsViewController::QuestionWikipedia& Question() {
    static DefinitionsLocutionsViewController::QuestionWikipedia question;
    return question;
}

// Returns a reference to the shared pointer so that MetsDefautsUtilisateur can assign through it.
// The pointer is not owned: nothing here deletes what it designates, so the object must outlive
// its use by the pages.
IDefautsUtilisateur*& DefautsImposes() {
    static IDefautsUtilisateur* defauts = nullptr;
    return defauts;
}

// The user defaults the confirmation reads: the ones set, else the application's (made in `stock`);
// null without either.
IDefautsUtilisateur* DefautsCourants(std::unique_ptr<IDefautsUtilisateur>& stock) {
    // Imposed defaults win and leave `stock` untouched. In the other successful case the returned
    // pointer belongs to `stock`, so the caller must keep that variable alive for as long as it
    // uses the result.
    if (DefautsImposes())
        return DefautsImposes();
    Appli* appli = Appli::DonneAppli();
    if (!appli || !appli->DonnePrefs())
        return nullptr;
    stock = std::make_unique<DefautsUtilisateurPrefs>(*appli->DonnePrefs());
    return stock.get();
}

// The definitions controllers: the main one and its two secondary ones (definitions alone, phrases
// alone); their states carry the arrows and the faulty-phrases flag.
bool EstTypeDefinitions(int type) { return type == 1 || type == 4 || type == 17; }

// One letter or digit is enough: "l'eau" passes, while "..." or a run of spaces does not.
// webViewAChangeSelection relies on this to ignore selections that hold no word.
bool ContientLettreOuChiffre(const QString& texte) {
    for (const QChar c : texte)
        if (c.isLetterOrNumber())
            return true;
    return false;
}

// The window-modal question, with its "do not ask again" box; cancel without a user to ask.
void QuestionParDefaut(QWidget* fenetre, std::function<void(ReponseQuestionWikipedia)> reponse) {
    const UniChaine message = _Tr("Accès à Wikipédia");
    const UniChaine explication =
        _Tr("Wikipédia est une encyclopédie sur l’Internet dont Tolvane ne contrôle pas le contenu.");
    // Here the answer is given before the function returns, whereas with a user it comes after the
    // box closes. A caller must therefore be ready for its callback to run in either way.
    if (EstSansUtilisateur()) {
        NoteAlerteSansUtilisateur(message, explication);
        reponse(ReponseQuestionWikipedia{});
        return;
    }
    // The box is on the heap and deletes itself on closing, because open() returns at once and
    // this function is over long before the user answers.
    auto* boite = new QMessageBox(QMessageBox::Information, VersQString(message), VersQString(message),
                                  QMessageBox::NoButton, fenetre);
    boite->setAttribute(Qt::WA_DeleteOnClose);
    boite->setInformativeText(VersQString(explication));
    QPushButton* continuer = boite->addButton(VersQString(_Tr("Continuer")), QMessageBox::AcceptRole);
    QPushButton* annuler = boite->addButton(VersQString(_Tr("Annuler")), QMessageBox::RejectRole);
    boite->setDefaultButton(continuer);
    // Escape counts as the cancel button, so the comparison with `continuer` below gives false for
    // it.
    boite->setEscapeButton(annuler);
    auto* nePlus = new QCheckBox(VersQString(_Tr("Ne plus me poser la question")), boite);
    boite->setCheckBox(nePlus);
    // Window modality needs a window to block; without one the box blocks the whole application
    // instead.
    boite->setWindowModality(fenetre ? Qt::WindowModal : Qt::ApplicationModal);
    // The box is also the context of the connection, so the lambda cannot run once the box is
    // destroyed. The state of the check box is passed on even when the user cancels; what to do
    // with that pair is left to ConfirmationWikipedia::PrendsReponse.
    QObject::connect(boite, &QMessageBox::finished, boite, [boite, continuer, nePlus, reponse = std::move(reponse)] {
        reponse(ReponseQuestionWikipedia{boite->clickedButton() == continuer, nePlus->isChecked()});
    });
    boite->open();
}

// The two layouts registered with the page-view factory (the stack of pages asks for them by name).
const bool gEnregistrees = [] {
    // This runs as the file's static objects are initialised, so the three makers are known to the
    // factory without an explicit call. Each name leads to a different layout of the same class.
    FabriqueVuesPagesWeb& fabrique = FabriqueVuesPagesWeb::Instance();
    fabrique.EnregistreClasse(DefinitionsLocutionsViewController::kClasse, [](QWidget* parent) -> std::unique_ptr<IVuePage> {
        return DefinitionsLocutionsViewController::definitionsLocutionsViewController(parent);
    });
    fabrique.EnregistreClasse(DefinitionsLocutionsViewController::kClasseCitationsHistorique,
                              [](QWidget* parent) -> std::unique_ptr<IVuePage> {
                                  return DefinitionsLocutionsViewController::citationsHistoriqueViewController(parent);
                              });
    // The popovers' page (PhylactereViewController asks for it by this name).
    fabrique.EnregistreClasse(kClassePagePhylactere, [](QWidget* parent) -> std::unique_ptr<IVuePage> {
        return DefinitionsLocutionsViewController::definitionsLocutionsViewControllerPourPhylactere(parent);
    });
    return true;
}();

} // namespace

// ---- Making one

std::unique_ptr<DefinitionsLocutionsViewController>
DefinitionsLocutionsViewController::definitionsLocutionsViewController(QWidget* parent) {
    return std::unique_ptr<DefinitionsLocutionsViewController>(
        new DefinitionsLocutionsViewController(eDisposition::kDefinitions, parent));
}

std::unique_ptr<DefinitionsLocutionsViewController>
DefinitionsLocutionsViewController::citationsHistoriqueViewController(QWidget* parent) {
    return std::unique_ptr<DefinitionsLocutionsViewController>(
        new DefinitionsLocutionsViewController(eDisposition::kCitationsHistorique, parent));
}

// The popover layout has no details panel, so affichePrecisions returns at once for it, and its
// main web view comes from PhylactereViewController instead of being made here.
std::unique_ptr<DefinitionsLocutionsViewController>
DefinitionsLocutionsViewController::definitionsLocutionsViewControllerPourPhylactere(QWidget* parent) {
    return std::unique_ptr<DefinitionsLocutionsViewController>(
        new DefinitionsLocutionsViewController(eDisposition::kPhylactere, parent));
}

// Each layout must leave maWebView set, since the common part at the end uses it without a test.
// monWebViewPrecisions is made only for the split and composed layouts, which is why the other
// methods test it before use.
DefinitionsLocutionsViewController::DefinitionsLocutionsViewController(eDisposition disposition, QWidget* parent)
    : monDisposition(disposition) {
    (void)gEnregistrees;
    if (disposition == eDisposition::kDefinitions) {
        monSplit = new QSplitter(Qt::Vertical, parent);
        monSplit->setObjectName(QStringLiteral("monSplitView"));
        monSplit->setChildrenCollapsible(false);
        maWebView = new QuilWebView(monSplit);
        monWebViewPrecisions = new QuilWebView(monSplit);
        monWebViewPrecisions->setObjectName(QStringLiteral("monWVPrecisions"));
        monWebViewPrecisions->MetsJeuReglages(kJeuDefinitions);
        // The details panel is the smaller part, a quarter at first.
        monSplit->setStretchFactor(0, 3);
        // The stretch factors share out later changes of height, while setSizes gives the first
        // split. Its values count as proportions once the splitter has a real height: 800 pixels
        // give about 600 to the main view and 200 to the details.
        monSplit->setStretchFactor(1, 1);
        monSplit->setSizes({3000, 1000});
        MetsVuePrincipale(monSplit);
    } else if (disposition == eDisposition::kPageComposee) {
        // In this layout both web views are children of the given parent and no main view is
        // declared, unlike the other branches; placing them is left to whoever composes the page.
        maWebView = new QuilWebView(parent);
        monWebViewPrecisions = new QuilWebView(parent);
        monWebViewPrecisions->setObjectName(QStringLiteral("monWVPrecisions"));
        monWebViewPrecisions->MetsJeuReglages(kJeuDefinitions);
    } else if (disposition == eDisposition::kPhylactere) {
        // A popover must show at once: the web view whose renderer is already running.
        maWebView = PhylactereViewController::PrendsWebViewPrete(parent);
        MetsVuePrincipale(maWebView);
    } else {
        maWebView = new QuilWebView(parent);
        MetsVuePrincipale(maWebView);
    }
    maWebView->setObjectName(QStringLiteral("monWebView"));
    // A printed page keeps its colours (highlights, the details panel).
    maWebView->settings()->setAttribute(QWebEngineSettings::PrintElementBackgrounds, true);
    maWebView->MetsJeuReglages(kJeuDefinitions);
    enregistreWebView(maWebView, true);
    if (monWebViewPrecisions)
        enregistreWebView(monWebViewPrecisions, false);
}

DefinitionsLocutionsViewController::~DefinitionsLocutionsViewController() { monDelegueFinChargement = nullptr; }

IDefautsUtilisateur* DefinitionsLocutionsViewController::DonneDefautsUtilisateur(std::unique_ptr<IDefautsUtilisateur>& stock) {
    return DefautsCourants(stock);
}

// ---- The page

bool DefinitionsLocutionsViewController::prendsOuvrage(CtrlDictionnaires* ctrl) {
    // Only kNouveau goes on to replace the controller. kAucun returns true and any other result
    // returns false, both leaving monCtrl as it was and asking for no refresh.
    if (const ePriseOuvrage prise = PriseOuvrage(monCtrl, ctrl); prise != ePriseOuvrage::kNouveau)
        return prise == ePriseOuvrage::kAucun;
    monCtrl = ctrl;
    // The refresh that follows shows it here, even when its content was made before this page held
    // it (a page made after the lookup). A popover shows the opening page's controller, whose own
    // page need not be made again.
    if (!estDansPhylactere())
        ctrl->MarqueARafraichir();
    return true;
}

void DefinitionsLocutionsViewController::afficheToi(CtrlDictionnaires* ctrl) {
    // A null argument means the controller already held, so the call then serves as a plain
    // redisplay. Both displays below empty the queue of held scripts, so a script meant for the
    // new page must be sent after afficheToi, not before.
    prendsOuvrage(ctrl ? ctrl : monCtrl);
    if (!monCtrl)
        return;
    afficheDocument(monCtrl->DonneXML());
    affichePrecisions();
    afficheMotRemplacement();
}

void DefinitionsLocutionsViewController::afficheDocument(const UniChaine& xml) {
    if (!maWebView)
        return;
    // Scripts held for the page being replaced must not run in the new one. The flag goes up
    // before the load is started, so that a script sent from then on waits for ChargementTermine
    // instead of reaching a document about to disappear.
    monJavaScriptEnAttente.clear();
    monChargementPrincipal = true;
    afficheXMLDansWebView(maWebView, estDansPhylactere() ? PhylactereViewController::AvecFeuillePhylactere(xml) : xml, true);
    // A popover's view is made transparent without waiting for the end of the load;
    // ChargementTermine does it again once the new page is there.
    if (monSansArrierePlan)
        MetsArrierePlan(maWebView);
}

void DefinitionsLocutionsViewController::affichePrecisions() {
    if (!monWebViewPrecisions || !monCtrl)
        return;
    // Only two kinds of controller provide precisions. For any other the method returns before
    // touching the queue or the flag, and the details panel keeps what it shows.
    UniChaine xml;
    if (auto* definitions = dynamic_cast<CtrlDefinitionsLocutions*>(monCtrl))
        xml = definitions->DonneXMLPrecisions();
    else if (auto* inconnu = dynamic_cast<CtrlMotInconnu*>(monCtrl))
        xml = inconnu->DonneXMLPrecisions();
    else
        return;
    monJavaScriptEnAttente.clear();
    // A bare precisions element goes through the details sheet; a whole page keeps its own.
    if (xml.Cherche(UniChaine(u"<?xml-stylesheet")) < 0)
        xml = UniChaine(kEntetePrecisions) + xml;
    monChargementPrecisions = true;
    afficheXMLDansWebView(monWebViewPrecisions, xml, true);
}

// Sets a lasting state, not just a colour: MetsArrierePlan reads the flag at each later load, so
// the main view stays transparent from page to page. The details view keeps the ordinary
// background.
void DefinitionsLocutionsViewController::metsModePhylactere() {
    monSansArrierePlan = true;
    MetsArrierePlan(maWebView);
}

void DefinitionsLocutionsViewController::MetsArrierePlan(QuilWebView* vue) {
    if (!vue)
        return;
    // A popover's page lets the popover's own background show, after every page it is given too.
    if (monSansArrierePlan && vue == maWebView)
        vue->page()->setBackgroundColor(Qt::transparent);
    else
        ConfigureArrierePlan(vue);
}

// Gives 0 when no controller is held, so callers can compare the type without testing monCtrl
// first.
int DefinitionsLocutionsViewController::typeDictionnaire() { return monCtrl ? monCtrl->DonneTypeDictionnaire() : 0; }

void DefinitionsLocutionsViewController::ajusteOptionsDansControleur(CtrlDictionnaires*) { setSelectionHTML(std::nullopt); }

IClientBarreRecherche* DefinitionsLocutionsViewController::clientRecherche() { return maWebView; }

// The link goes to the controller as text, and the result is false whether or not there was one to
// hand over.
bool DefinitionsLocutionsViewController::webViewLienCliquay(QuilWebView*, const std::optional<UniChaine>& lien) {
    if (lien && monCtrl)
        monCtrl->TraiteLien(*lien);
    return false;
}

// ---- Context menu

std::optional<QUrl> DefinitionsLocutionsViewController::adresseArticleWikipedia(const UniChaine& href) const {
    // "wikipedia:" and the article.
    constexpr long kLongueurSchema = 10;
    // The length test also refuses a bare scheme with no article after it. For "wikipedia:Chat",
    // 14 characters long, the test passes and the article taken below is the 4 characters from
    // index 10, "Chat". The scheme is matched without regard to case.
    if (href.Longueur() <= kLongueurSchema ||
        !VersQString(href).startsWith(QLatin1String(kSchemaWikipedia) + QLatin1Char(':'), Qt::CaseInsensitive))
        return std::nullopt;
    CtrlBibliothequeImpl* bibliotheque = ctrlFen() ? ctrlFen()->monCtrlBibliotheque() : nullptr;
    // The encyclopaedia's own controller is needed for its language, which goes into the article's
    // address. Without a window, a library or that controller there is no address, and so no menu
    // item.
    CtrlDictionnaires* wikipedia =
        bibliotheque ? bibliotheque->DonneOuvrages().DonneCtrlDictionnaires(CtrlDictionnaires::kTypeWikipedia) : nullptr;
    if (!wikipedia)
        return std::nullopt;
    const UniChaine article = href.SousChaine(kLongueurSchema, href.Longueur() - kLongueurSchema);
    const QUrl adresse(VersQString(DonneURLArticleWikipedia(article, wikipedia->DonneLangue())));
    if (!adresse.isValid())
        return std::nullopt;
    return adresse;
}

std::optional<std::vector<QAction*>> DefinitionsLocutionsViewController::webViewMenuContextuel(QWidget* webView) {
    // Taking the address also clears it, so it serves for one menu only, even when the tests that
    // follow refuse it.
    const std::optional<QUrl> adresse = std::exchange(monArticleMenu, std::nullopt);
    if (!adresse || !webView || webView != maWebView)
        return std::nullopt;
    // The action is created without a parent, so its lifetime rests with whoever receives the
    // vector. It may outlive the page, hence the QPointer and the address copied into the lambda.
    auto* action = new QAction(VersQString(_Tr("Ouvrir Wikipédia dans votre fureteur")));
    action->setObjectName(QStringLiteral("wikipediaNavigateurExterne:"));
    action->setData(*adresse);
    QPointer<DefinitionsLocutionsViewController> moi(this);
    const QUrl article = *adresse;
    QObject::connect(action, &QAction::triggered, action, [moi, article] {
        if (moi)
            moi->wikipediaNavigateurExterne(article);
    });
    return std::vector<QAction*>{action};
}

void DefinitionsLocutionsViewController::wikipediaNavigateurExterne(const QUrl& adresse) {
    if (adresse.isValid())
        OuvreDehors(adresse);
}

std::optional<bool> DefinitionsLocutionsViewController::webViewDoubleCliquay(QWidget* webView) {
    auto* vue = qobject_cast<QuilWebView*>(webView);
    // Without the Alt condition, or for a widget that is not a QuilWebView, the method gives no
    // answer of its own. Otherwise it returns true straight away, although the word under the
    // click is only known when the context reaches the callback.
    if (!doubleClicAvecAlt() || !vue)
        return std::nullopt;
    QPointer<DefinitionsLocutionsViewController> moi(this);
    contextePourSelectionHTML(vue, [moi](std::optional<ContexteSelection> contexte) {
        if (!moi || !contexte || !moi->ctrlFen())
            return;
        moi->ctrlFen()->motCliquePourDef(contexte->vedette, CtrlDictionnaires::kTypeDefinitions);
        if (moi->monOuvrageParent)
            emit moi->rechercheEnvoyeeALaFenetre(contexte->vedette);
    });
    return true;
}

// ---- Selection

void DefinitionsLocutionsViewController::webViewAChangeSelection(const QString& texte) {
    // Keeps the last useful selection and passes changes on to the controller. Going from "chat"
    // to "..." resets the kept text and sends an empty string; selecting "chat" twice in a row
    // sends it once.
    const UniChaine chaine = DepuisQString(texte);
    if (maSelectionHTML && *maSelectionHTML == chaine)
        return;
    // No selection at all while none is kept (a click, a new page): nothing changes.
    if (!maSelectionHTML && texte.isEmpty())
        return;
    if (!texte.isEmpty() && ContientLettreOuChiffre(texte))
        maSelectionHTML = chaine;
    else
        maSelectionHTML.reset();
    if (monCtrl)
        monCtrl->MetsSelection(nullptr, maSelectionHTML ? *maSelectionHTML : UniChaine());
}

// ---- Navigation state

double DefinitionsLocutionsViewController::positionDefilement() const {
    return maWebView ? maWebView->page()->scrollPosition().y() : 0;
}

void DefinitionsLocutionsViewController::remplisEtat(EtatAbstrait* etat, CtrlDictionnaires* ctrl) {
    CtrlDictionnaires* ouvrage = ctrl ? ctrl : monCtrl;
    if (!ouvrage || !etat)
        return;
    // Its integer part, towards zero.
    etat->MetsDefilement(static_cast<std::int32_t>(std::trunc(positionDefilement())));
    // The state's class and the controller's type must both agree before arrows are stored. What
    // is stored is the last string read by LisPositionsFleches, not a fresh reading, because
    // asking the page gives its answer too late for this call.
    if (auto* definitions = dynamic_cast<EtatDefinitionsLocutions*>(etat);
        definitions && EstTypeDefinitions(ouvrage->DonneTypeDictionnaire()))
        definitions->MetsPositionsFleches(mesPositionsFleches);
}

void DefinitionsLocutionsViewController::retablisEtat(const EtatAbstrait* etat, CtrlDictionnaires* ctrl) {
    CtrlDictionnaires* ouvrage = ctrl ? ctrl : monCtrl;
    if (!ouvrage || !etat)
        return;
    // The scroll position is common to all states and is taken before the tests that single out
    // the definitions; the selection, arrows and faulty-phrases flag follow only for those.
    prendsPositionDefilement(etat->DonneDefilement());
    const auto* definitions = dynamic_cast<const EtatDefinitionsLocutions*>(etat);
    if (!definitions || !EstTypeDefinitions(ouvrage->DonneTypeDictionnaire()))
        return;
    // An empty string means that the state kept no selection, so the controller's current one is
    // left alone.
    if (!definitions->DonneChaine(0).EstVide())
        ouvrage->MetsSelection(nullptr, definitions->DonneChaine(0));
    metsPositionsFleches(definitions->DonnePositionsFleches());
    metsAllerAuxLocutionsFautives(definitions->DonneAllerAuxLocutionsFautives());
}

// ---- Scripts

void DefinitionsLocutionsViewController::ExecuteDansPrincipale(const QString& script) {
    if (maWebView)
        maWebView->ExecuteJavaScript(script);
}

// Sends a script to both web views, each according to its own loading flag: a view that is ready
// runs it at once, while the main view's copy waits in order in monJavaScriptEnAttente until
// ChargementTermine.
void DefinitionsLocutionsViewController::executeJavaScript(const UniChaine& script) {
    const QString texte = VersQString(script);
    // Held once, even when both web views load: the held scripts run in the main web view.
    bool retenu = false;
    if (maWebView) {
        if (monChargementPrincipal) {
            monJavaScriptEnAttente.append(texte);
            retenu = true;
        } else {
            maWebView->ExecuteJavaScript(texte);
        }
    }
    if (monWebViewPrecisions) {
        if (monChargementPrecisions) {
            if (!retenu)
                monJavaScriptEnAttente.append(texte);
        } else {
            monWebViewPrecisions->ExecuteJavaScript(texte);
        }
    }
}

void DefinitionsLocutionsViewController::setTextSizeMultiplier(double multiplicateur) {
    // Written as a negation so that NaN is refused along with zero and negative factors.
    if (!maWebView || !(multiplicateur > 0))
        return;
    maWebView->setTextSizeMultiplier(multiplicateur);
    if (monWebViewPrecisions)
        monWebViewPrecisions->setTextSizeMultiplier(multiplicateur);
    // The page's own script is told of the zoom as well. Going through executeJavaScript matters:
    // during a load the call is held instead of being lost with the old document.
    executeJavaScript(DepuisQString(AppelsPageWeb::ScriptAppel(QStringLiteral("dispatch_zoom"), {sdd::Valeur(multiplicateur)})));
}

std::optional<double> DefinitionsLocutionsViewController::textSizeMultiplier() const {
    return maWebView ? maWebView->textSizeMultiplier() : 1.0;
}

void DefinitionsLocutionsViewController::LisPositionsFleches() {
    if (!maWebView)
        return;
    // The result comes back asynchronously, perhaps after the page view is gone. "0110" is
    // accepted, as is the empty string; "01a" or a value that is not a string leaves the previous
    // positions in place.
    QPointer<DefinitionsLocutionsViewController> moi(this);
    maWebView->ExecuteJavaScript(QStringLiteral("donne_positions_fleches();"), [moi](const QVariant& resultat) {
        // Only what the page's function writes: arrows as 0 and 1, within reason.
        static const QRegularExpression forme(QStringLiteral("^[01]*$"));
        if (!moi || resultat.typeId() != QMetaType::QString)
            return;
        const QString texte = resultat.toString();
        // The size is tested first, so the expression is never run on an overlong string.
        if (texte.size() <= kLongueurMaxFleches && forme.match(texte).hasMatch())
            moi->mesPositionsFleches = DepuisQString(texte);
    });
}

// ---- Scrolling

void DefinitionsLocutionsViewController::DefileAAncre(const UniChaine& ancre) {
    // The encyclopaedia's pages are not scrolled to these anchors, which also covers both methods
    // below since they go through here.
    if (typeDictionnaire() == CtrlDictionnaires::kTypeWikipedia)
        return;
    ExecuteDansPrincipale(FonctionJSPourDefilerAAncre(VersQString(ancre)));
}

void DefinitionsLocutionsViewController::scrollAuPremierSurlignement() {
    DefileAAncre(XMLGenerateurDefinitions::NomAncrePremierSurlignement());
}

void DefinitionsLocutionsViewController::scrollAuxLocutionsFautives() {
    DefileAAncre(XMLGenerateurDefinitions::NomAncreLocutionsFautives());
}

// ---- Printing

void DefinitionsLocutionsViewController::Imprime(std::shared_ptr<QPrinter> imprimante, const QString& titre,
                                                 std::function<void(bool)> fin) {
    // The base class prints only when the controller has results; a missing controller counts as
    // none.
    if (monCtrl && monCtrl->DonneNbResultats() > 0) {
        OuvrageViewController::Imprime(std::move(imprimante), titre, std::move(fin));
        return;
    }
    // Nothing to print: no page goes out.
    QTimer::singleShot(0, this, [fin = std::move(fin)] {
        if (fin)
            fin(false);
    });
}

// ---- The encyclopaedia

void DefinitionsLocutionsViewController::MetsQuestionWikipedia(QuestionWikipedia question) {
    Question() = std::move(question);
}

// Ownership stays with the caller. Passing null goes back to the application's defaults at the
// next reading.
void DefinitionsLocutionsViewController::MetsDefautsUtilisateur(IDefautsUtilisateur* defauts) {
    DefautsImposes() = defauts;
}

void DefinitionsLocutionsViewController::confirmationOuvertureWikipedia(const QUrl& lien) {
    std::unique_ptr<IDefautsUtilisateur> defautsAppli;
    IDefautsUtilisateur* defauts = DefautsCourants(defautsAppli);
    if (defauts) {
        // The old setting is migrated before it is consulted, so that a choice stored in the
        // former way counts in the test just below. Without any defaults the question is put each
        // time.
        ConfirmationWikipedia::MigreAncienReglage(*defauts);
        if (ConfirmationWikipedia::OuvreSansDemander(*defauts)) {
            ouvertureWikipedia(lien);
            return;
        }
    }
    QPointer<DefinitionsLocutionsViewController> moi(this);
    auto suite = [moi, lien](ReponseQuestionWikipedia reponse) {
        // The defaults are asked again: the question may outlive the ones read above.
        std::unique_ptr<IDefautsUtilisateur> defautsAppli;
        // PrendsReponse stands first in the condition so that the answer is processed even if the
        // page has gone in the meantime; only the opening needs the page.
        if (ConfirmationWikipedia::PrendsReponse(DefautsCourants(defautsAppli), reponse) && moi)
            moi->ouvertureWikipedia(lien);
    };
    QWidget* fenetre = maWebView ? maWebView->window() : nullptr;
    if (Question())
        Question()(fenetre, std::move(suite));
    else
        QuestionParDefaut(fenetre, std::move(suite));
}

// Calls the base class by name on purpose. This class's own DecideNavigation would recognise the
// same scheme on a generated page and send the link back to the confirmation, in a loop.
void DefinitionsLocutionsViewController::ouvertureWikipedia(const QUrl& lien) {
    if (maWebView)
        OuvrageViewController::DecideNavigation(*maWebView, lien, 0, true);
}

// ---- The web views' delegate

bool DefinitionsLocutionsViewController::DecideNavigation(QuilWebView& vue, const QUrl& url, int type, bool principal) {
    // Three conditions send a link to the confirmation: a definitions or unknown-word controller,
    // the encyclopaedia's scheme, and a view showing a generated page. Returning false stops the
    // navigation, and ouvertureWikipedia resumes it later if the answer allows.
    const int typeOuvrage = typeDictionnaire();
    if ((typeOuvrage == CtrlDictionnaires::kTypeDefinitions || typeOuvrage == CtrlDictionnaires::kTypeMotInconnu) &&
        url.scheme().compare(QLatin1String(kSchemaWikipedia), Qt::CaseInsensitive) == 0 && vue.AfficheUnePageGeneree()) {
        // Once the engine is done with the navigation: the question may wait for the user.
        QPointer<DefinitionsLocutionsViewController> moi(this);
        QTimer::singleShot(0, this, [moi, url] {
            if (moi)
                moi->confirmationOuvertureWikipedia(url);
        });
        return false;
    }
    return OuvrageViewController::DecideNavigation(vue, url, type, principal);
}

void DefinitionsLocutionsViewController::ChargementTermine(QuilWebView& vue, bool reussi) {
    // The details view only lowers its own flag and refreshes its background. The arrows, held
    // scripts, end-of-load delegate and scrolling below belong to the main view.
    if (&vue != maWebView) {
        if (&vue == monWebViewPrecisions && reussi) {
            monChargementPrecisions = false;
            PageRechargee(vue);
            MetsArrierePlan(&vue);
        }
        return;
    }
    // A load that did not end (stopped for the next page, or failed): the page given still comes.
    if (!reussi)
        return;
    // The flag comes down first, so that a script sent through executeJavaScript from here on, by
    // the delegate for instance, runs at once instead of joining a queue nobody would empty before
    // the next load.
    monChargementPrincipal = false;
    // Its reports are numbered from 1 again: a double click there is a new one.
    PageRechargee(vue);
    MetsArrierePlan(&vue);
    // Arrows are restored before any scrolling, since opening or closing them can move the
    // anchors. The string is then cleared so that it applies to this load only.
    if (!mesPositionsFlechesAAppliquer.EstVide()) {
        ExecuteDansPrincipale(AppelsPageWeb::ScriptAppel(QStringLiteral("mets_positions_fleches"),
                                                         {sdd::Valeur(mesPositionsFlechesAAppliquer)}));
        mesPositionsFlechesAAppliquer = UniChaine();
    }
    // Read and lowered in one step, so the request holds for a single load; the local copy also
    // prevents the scroll to the first highlight further down from overriding it.
    const bool locutionsFautives = std::exchange(monAllerAuxLocutionsFautives, false);
    if (locutionsFautives)
        scrollAuxLocutionsFautives();
    // The queue is detached before it is run, and its scripts go out in the order they came in.
    const QStringList enAttente = std::exchange(monJavaScriptEnAttente, {});
    for (const QString& script : enAttente)
        ExecuteDansPrincipale(script);
    if (monDelegueFinChargement)
        monDelegueFinChargement(vue);
    // A saved position is sent last and so wins over the faulty-phrases anchor. The null point
    // stands for no saved position; in that case the first highlight is the target, unless the
    // phrases were asked for.
    if (!maPosAvantRafraichissement.isNull()) {
        ExecuteDansPrincipale(QStringLiteral("window.scrollTo(%1, %2);")
                                  .arg(maPosAvantRafraichissement.x())
                                  .arg(maPosAvantRafraichissement.y()));
        maPosAvantRafraichissement = QPointF();
    } else if (!locutionsFautives) {
        scrollAuPremierSurlignement();
    }
    // The positions read from the previous page no longer describe this one, so they are read
    // again after the restoring script has been sent.
    LisPositionsFleches();
    if (ctrlFen())
        ctrlFen()->rafraichisSurlignage();
}

void DefinitionsLocutionsViewController::MessagePage(QuilWebView& vue, const MessagePageWeb& message) {
    // Only the main view's context menu takes this detour. The anchor is looked up asynchronously,
    // so the message is copied into the lambda and both the page and the view are checked when the
    // answer arrives.
    if (message.genre == MessagePageWeb::kMenuContextuel && &vue == maWebView) {
        // The page finds the encyclopaedia anchor under the point first; the base then builds the menu,
        // with this page's item when there is one.
        QPointer<DefinitionsLocutionsViewController> moi(this);
        QPointer<QuilWebView> web(&vue);
        ancreWikipediaAuPoint(&vue, QPointF(message.x, message.y), [moi, web, message](const UniChaine& href) {
            if (!moi || !web)
                return;
            moi->monArticleMenu = moi->adresseArticleWikipedia(href);
            moi->webViewContextMenu(web, message);
            // Clears the address in case building the menu did not consume it, so that it cannot
            // appear in a later menu opened elsewhere.
            moi->monArticleMenu.reset();
        });
        return;
    }
    // The base class handles the message first, for the details view too; the selection and the
    // arrows are then followed for the main view alone.
    OuvrageViewController::MessagePage(vue, message);
    if (&vue != maWebView)
        return;
    if (message.genre == MessagePageWeb::kSelection)
        webViewAChangeSelection(message.texte);
    else if (message.genre == MessagePageWeb::kClic)
        // A click may open or close an arrow.
        LisPositionsFleches();
}
