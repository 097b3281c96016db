/*
 * Builds and drives the advanced search page: a header bar, a scrolling column of criterion rows
 * and a splitter holding the results and a side panel. An edit in a row reaches
 * criteresRechercheDidChange, which restarts a one-shot timer or composes the rows into one group
 * criterion and, if it differs from the search controller's, hands it over and refreshes. News
 * from the controllers comes back to relabel the header or rebuild the rows, and
 * monIgnorerRequeteDidChange keeps a launch made here from returning as a rebuild. Header items
 * are in no layout: ajusteTitre must run after a change to the rows, the labels or what is
 * visible.
 */
#include "dictionnaires/fenetre/pages/RechercheAvanceeViewController.h"

#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/CtrlMotInconnu.h"
#include "dictionnaires/controle/CtrlRecherche.h"
#include "dictionnaires/controle/LiensAppliDictionnaires.h"
#include "dictionnaires/controle/RequeteDictionnaireImpl.h"
#include "dictionnaires/controle/vues/ObservateursRechercheAvancee.h"
#include "dictionnaires/controle/vues/RechercheAvanceeCritereView.h"
#include "dictionnaires/fenetre/FenDictionnairesCocoa.h"
#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#include "fondation/CentreNotifications.h"
#include "fondation/EtatAbstrait.h"
#include "fondation/IDefautsUtilisateur.h"
#include "fondation/qt/PolicesQt.h"
#include "fondrel/Traduction.h"
#include "fondrel/Valeur.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/DescriptionCritere.h"
#include "lexivor/InterfaceAnalex.h"
#include "vitrane/CouleurFondView.h"
#include "vitrane/DCPopoverWrapper.h"
#include "vitrane/DCRows.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using Groupe = CritereGroupeRechercheAvancee;

// The header's height, and where its first item stands.
constexpr int kHauteurEntete = 28;
constexpr int kMargeEntete = 6;
// Side of the square disclosure button; the progress bar takes its 32 by 8 pixels from it.
constexpr int kTailleIndicateur = 16;

// Registered with the page-view factory: the stack of pages asks for it by name.
const bool gRechercheAvanceeEnregistree = [] {
    // Runs with the static initialisation of this translation unit, before a page view can be
    // asked for by name; the factory's instance therefore has to be usable that early. The result
    // of the lambda carries no information.
    FabriqueVuesPagesWeb::Instance().EnregistreClasse(RechercheAvanceeViewController::kClasse,
                                                      [](QWidget* parent) -> std::unique_ptr<IVuePage> {
                                                          return RechercheAvanceeViewController::rechercheAvanceeViewController(parent);
                                                      });
    return true;
}();

QLabel* EtiquetteEntete(QWidget* parent, const char* nom) {
    auto* etiquette = new QLabel(parent);
    etiquette->setObjectName(QLatin1String(nom));
    // Criteria and words are the user's text: never markup.
    etiquette->setTextFormat(Qt::PlainText);
    etiquette->setTextInteractionFlags(Qt::NoTextInteraction);
    etiquette->setFont(DonnePetitePoliceSysteme());
    return etiquette;
}

// One past the last pixel, where the next item can start: x 6 and width 16 give 22. QRect's
// right() would give 21.
int Droite(const QWidget* vue) { return vue->x() + vue->width(); }

// Places a header item at x, vertically centred in the header.
void PlaceDansEntete(QWidget* vue, int x, int hauteurEntete) {
    // A 16 pixel item in the 28 pixel header stands at y 6; an item taller than the header is held
    // at the top instead of starting above it.
    vue->move(x, std::max(0, (hauteurEntete - vue->height()) / 2));
}

} // namespace

std::unique_ptr<RechercheAvanceeViewController> RechercheAvanceeViewController::rechercheAvanceeViewController(QWidget* parent) {
    return std::unique_ptr<RechercheAvanceeViewController>(new RechercheAvanceeViewController(parent));
}

// Builds from top to bottom: header, criteria area, results. The two adjustments at the end need
// the header items and the criteria area to exist, since they measure the rows and place the items
// by hand.
RechercheAvanceeViewController::RechercheAvanceeViewController(QWidget* parent)
    : DefinitionsLocutionsViewController(eDisposition::kPageComposee, parent) {
    (void)gRechercheAvanceeEnregistree;
    maVueRacine = new QWidget(parent);
    maVueRacine->setObjectName(QStringLiteral("RechercheAvanceeView"));
    auto* colonne = new QVBoxLayout(maVueRacine);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);

    // Needs maVueRacine, and creates the bar that the next line adds to the column.
    ConstruisEntete();
    colonne->addWidget(maBarreRecherche);

    // Created without a parent: the scroll area takes ownership in setWidget.
    monConteneurRangees = new DCRows();
    monConteneurRangees->setObjectName(QStringLiteral("conteneurRangees"));
    monDefilementCriteres = new QScrollArea(maVueRacine);
    monDefilementCriteres->setObjectName(QStringLiteral("defilementCriteres"));
    // The column follows the width of the viewport, but does not go below its minimum height,
    // which ajusteTailleOptimale sets; that minimum is what makes a long list of criteria scroll.
    monDefilementCriteres->setWidgetResizable(true);
    monDefilementCriteres->setFrameShape(QFrame::NoFrame);
    monDefilementCriteres->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    monDefilementCriteres->setWidget(monConteneurRangees);
    // Closed while there are no rows; ajusteTailleOptimale gives the height from then on.
    monDefilementCriteres->setFixedHeight(0);
    colonne->addWidget(monDefilementCriteres);
    connect(monConteneurRangees, &DCRows::rowCountDidChange, this, [this] { rowCountDidChange(); });

    ConstruisResultats();
    colonne->addWidget(monConteneurResultats, 1);

    monMinuteur = new QTimer(this);
    // A new start replaces the one pending, so a run of quick edits ends in a single search once
    // they pause.
    monMinuteur->setSingleShot(true);
    connect(monMinuteur, &QTimer::timeout, this, &RechercheAvanceeViewController::lancerRecherche);

    MetsVuePrincipale(maVueRacine);
    ajusteTailleOptimale();
    ajusteTitre();
}

RechercheAvanceeViewController::~RechercheAvanceeViewController() {
    // The controllers' observers watch this view through a guarded pointer: nothing to undo there.
    monMinuteur->stop();
    // The connected lambda captures this. Without the cut, a change of rows while the widgets are
    // torn down could reach a controller already partly destroyed.
    if (monConteneurRangees)
        disconnect(monConteneurRangees, nullptr, this, nullptr);
}

// Creates the header items and gives them their sizes, by a fixed size or adjustSize; ajusteTitre
// later places them from those widths, so an item added here needs its size set too.
void RechercheAvanceeViewController::ConstruisEntete() {
    maBarreRecherche = new CouleurFondView(maVueRacine, CouleurFondView::kStyleBarreLangue);
    maBarreRecherche->setObjectName(QStringLiteral("barreRecherche"));
    maBarreRecherche->setFixedHeight(kHauteurEntete);
    // eventFilter waits for the bar's resize events to place the items again; no layout would do
    // it.
    maBarreRecherche->installEventFilter(this);

    monDisclosure = new QToolButton(maBarreRecherche);
    monDisclosure->setObjectName(QStringLiteral("disclosure"));
    monDisclosure->setCheckable(true);
    // Checked before the signal is connected: toggled would otherwise run cacherCriteres, and
    // through it ajusteTitre, while the labels and buttons below do not exist yet.
    monDisclosure->setChecked(true);
    monDisclosure->setAutoRaise(true);
    monDisclosure->setArrowType(Qt::DownArrow);
    monDisclosure->setFixedSize(kTailleIndicateur, kTailleIndicateur);
    monDisclosure->setToolTip(VersQString(_Tr("Afficher ou masquer les critères")));
    // Bound to toggled and not to clicked, so that setChecked from afficherCriteres takes the same
    // path as the user's click.
    connect(monDisclosure, &QToolButton::toggled, this, [this](bool affiche) {
        monDisclosure->setArrowType(affiche ? Qt::DownArrow : Qt::RightArrow);
        cacherCriteres();
    });

    monIndicateur = new QProgressBar(maBarreRecherche);
    monIndicateur->setObjectName(QStringLiteral("indicator"));
    // An empty range turns the bar into a busy indicator, with no progress to report.
    monIndicateur->setRange(0, 0);
    monIndicateur->setTextVisible(false);
    monIndicateur->setFixedSize(kTailleIndicateur * 2, kTailleIndicateur / 2);
    monIndicateur->hide();

    monLabelResultats = EtiquetteEntete(maBarreRecherche, "labelResultats");
    monLabelObtenus = EtiquetteEntete(maBarreRecherche, "labelObtenus");
    monLabelCriteres = EtiquetteEntete(maBarreRecherche, "labelCriteresSuivants");

    // "… obtenus avec [tous les / un des] critères suivants".
    monBoutonOperateurLogique = new QComboBox(maBarreRecherche);
    monBoutonOperateurLogique->setObjectName(QStringLiteral("boutonOperateurLogique"));
    monBoutonOperateurLogique->setFont(DonnePetitePoliceSysteme());
    // The item's data, not its position, carries the meaning: 1 for all criteria (kEt), 0 for one
    // of them (kOu). operateurLogique and the findData calls rely on these two values.
    monBoutonOperateurLogique->addItem(VersQString(_Tr("tous les")), 1);
    monBoutonOperateurLogique->addItem(VersQString(_Tr("un des")), 0);
    monBoutonOperateurLogique->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    monBoutonOperateurLogique->adjustSize();
    // activated comes from the user's choice and not from setCurrentIndex, so addRow and
    // restaureRecherche can set the operator without starting a search through here.
    connect(monBoutonOperateurLogique, &QComboBox::activated, this, [this] { changeOperateurLogique(); });

    monMenuAjout = new QMenu(maBarreRecherche);
    monBoutonAjout = new QToolButton(maBarreRecherche);
    monBoutonAjout->setObjectName(QStringLiteral("boutonAjout"));
    monBoutonAjout->setText(VersQString(_Tr("Ajouter un critère")));
    monBoutonAjout->setIcon(QIcon::fromTheme(QStringLiteral("list-add")));
    monBoutonAjout->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    monBoutonAjout->setPopupMode(QToolButton::InstantPopup);
    monBoutonAjout->setFont(DonnePetitePoliceSysteme());
    monBoutonAjout->setMenu(monMenuAjout);
    monBoutonAjout->adjustSize();
    // Filled again at each opening, so the choice of criteria matches the language displayed at
    // that moment.
    connect(monMenuAjout, &QMenu::aboutToShow, this, &RechercheAvanceeViewController::rafraichisMenuCriteres);

    monMenuRecentes = new QMenu(maBarreRecherche);
    monBoutonRecentes = new QToolButton(maBarreRecherche);
    monBoutonRecentes->setObjectName(QStringLiteral("boutonRecherchesRecentes"));
    monBoutonRecentes->setText(VersQString(_Tr("Récentes")));
    monBoutonRecentes->setToolTip(VersQString(_Tr("Recherches récentes")));
    monBoutonRecentes->setPopupMode(QToolButton::InstantPopup);
    monBoutonRecentes->setFont(DonnePetitePoliceSysteme());
    monBoutonRecentes->setMenu(monMenuRecentes);
    monBoutonRecentes->adjustSize();
    connect(monMenuRecentes, &QMenu::aboutToShow, this, [this] { menuWillOpen(monMenuRecentes); });

    monBoutonTermine = new QToolButton(maBarreRecherche);
    monBoutonTermine->setObjectName(QStringLiteral("boutonTermine"));
    monBoutonTermine->setText(VersQString(_Tr("Terminer")));
    monBoutonTermine->setToolTip(VersQString(_Tr("Revenir à la page affichée avant la recherche avancée")));
    monBoutonTermine->setFont(DonnePetitePoliceSysteme());
    monBoutonTermine->adjustSize();
    connect(monBoutonTermine, &QToolButton::clicked, this, &RechercheAvanceeViewController::termine);
}

// Moves the two web views into a splitter: the main one directly, the details one inside a plain
// panel that can be hidden and given a minimum width as a whole. The panel stays closed until
// afficheToi asks for it.
void RechercheAvanceeViewController::ConstruisResultats() {
    monConteneurResultats = new QSplitter(Qt::Horizontal, maVueRacine);
    monConteneurResultats->setObjectName(QStringLiteral("conteneurResultats"));
    // A drag stops at the minimum widths, so the widths SauveDiviseur writes remain ones that
    // RestaureDiviseur accepts.
    monConteneurResultats->setChildrenCollapsible(false);
    QuilWebView* principale = monWebView();
    principale->setParent(monConteneurResultats);
    principale->setMinimumWidth(kLargeurMinResultats);
    monConteneurResultats->addWidget(principale);
    monPanneauSecondaire = new QWidget(monConteneurResultats);
    monPanneauSecondaire->setObjectName(QStringLiteral("panneauSecondaire"));
    auto* panneau = new QVBoxLayout(monPanneauSecondaire);
    panneau->setContentsMargins(0, 0, 0, 0);
    monWVPrecisions()->setParent(monPanneauSecondaire);
    panneau->addWidget(monWVPrecisions());
    monConteneurResultats->addWidget(monPanneauSecondaire);
    // Added width goes mostly to the results. Qt weighs these factors with the initial sizes of
    // the widgets, so this is not an exact three to one split.
    monConteneurResultats->setStretchFactor(0, 3);
    monConteneurResultats->setStretchFactor(1, 1);
    monPanneauSecondaire->hide();
    // Follows drags of the handle; setSizes does not emit this signal, so restoring the widths
    // does not write them back.
    connect(monConteneurResultats, &QSplitter::splitterMoved, this, [this] { SauveDiviseur(); });
}

// ---- Controllers

void RechercheAvanceeViewController::setCtrlFen(FenDictionnairesCocoa* fenetre) {
    // The base takes the window first, because LieControleurs looks the library up through
    // ctrlFen().
    DefinitionsLocutionsViewController::setCtrlFen(fenetre);
    LieControleurs();
}

// Can be called at will: it acts when the window's library is not the one already held. setCtrlFen
// and afficheToi both call it, so a library that appears after the window was set is picked up at
// the next display, and one that goes away clears both controllers.
void RechercheAvanceeViewController::LieControleurs() {
    CtrlBibliothequeImpl* bibliotheque = ctrlFen() ? ctrlFen()->monCtrlBibliotheque() : nullptr;
    if (bibliotheque == monCtrlBibliotheque)
        return;
    // The library comes before the search controller: setCtrlRecherche ends in initialise, whose
    // criteria menu reads the displayed language from the library.
    setCtrlBibliotheque(bibliotheque);
    setCtrlRecherche(bibliotheque ? dynamic_cast<CtrlRecherche*>(
                                        bibliotheque->DonneOuvrages().DonneCtrlDictionnaires(CtrlDictionnaires::kTypeRecherche))
                                  : nullptr);
}

void RechercheAvanceeViewController::setCtrlBibliotheque(CtrlBibliothequeImpl* bibliotheque) {
    monCtrlBibliotheque = bibliotheque;
    monCtrlMotInconnu = bibliotheque ? dynamic_cast<CtrlMotInconnu*>(bibliotheque->DonneOuvrages().DonneCtrlDictionnaires(
                                           CtrlDictionnaires::kTypeMotInconnu))
                                     : nullptr;
    if (monCtrlMotInconnu)
        monCtrlMotInconnu->MetsObservateur(new CtrlMotInconnuObserverImpl(this));
}

// A null controller is stored and nothing else happens; the code that launches or labels a search
// tests for it.
void RechercheAvanceeViewController::setCtrlRecherche(CtrlRecherche* ctrl) {
    monCtrlRecherche = ctrl;
    if (!ctrl)
        return;
    ctrl->MetsObservateur(new CtrlRechercheObserverImpl(this));
    initialise();
}

void RechercheAvanceeViewController::initialise() {
    rafraichisMenuCriteres();
    // The window's criteria menus (its button, the main menu's entry) follow the page's.
    if (ctrlFen())
        ctrlFen()->rafraichisMenuCriteres();
}

// Without a library the language is undefined, which rafraichisMenuCriteres takes as a reason to
// offer all the criteria.
int RechercheAvanceeViewController::LangueAffichee() const {
    return monCtrlBibliotheque ? monCtrlBibliotheque->DonneLangue() : kLangueIndefinie;
}

// ---- Showing a page

void RechercheAvanceeViewController::afficheToi(CtrlDictionnaires* ctrl) {
    // Done before the page is examined, since the tests below compare it with monCtrlRecherche.
    LieControleurs();
    DefinitionsLocutionsViewController::afficheToi(ctrl);
    // A null argument stands for the work the base holds after its own display. If that is missing
    // too, the result is null, which also counts as another work than the search.
    CtrlDictionnaires* ouvrage = ctrl ? ctrl : monOuvrage().value_or(nullptr);
    // Another work shown in the page's place: the advanced search starts again from an empty page.
    if (monCtrlRecherche && ouvrage != monCtrlRecherche)
        monCtrlRecherche->MetsPageVide(true);
    // Two separate answers: cacher removes the search header and the criteria when an unknown word
    // has something to show; panneau opens the side panel, and can be true only if cacher is.
    bool cacher = false;
    bool panneau = false;
    if (auto* inconnu = dynamic_cast<CtrlMotInconnu*>(ouvrage)) {
        cacher = inconnu->EstDisponible();
        if (!cacher) {
            // Nothing to offer for the word: an empty advanced search instead.
            restaureRecherche(std::make_shared<Groupe>());
            ajusteTitre();
        }
        const CtrlDictionnaires::R* mot = inconnu->DonneMotResultat();
        // The flag is tested on top of availability: a word that is available but does not carry
        // kMotInconnu hides the search header and still leaves the panel closed. The word itself
        // may be null.
        panneau = cacher && mot && (mot->DonneDrapeaux() & InterfaceAnalex_MotResultat::kMotInconnu);
    }
    AffichePanneauSecondaire(panneau);
    maBarreRecherche->setVisible(!cacher);
    // The page and the toggle both have a say. The toggle's own state is not changed here, so
    // criteria the user folded stay folded when the search returns.
    monDefilementCriteres->setVisible(!cacher && monDisclosure->isChecked());
    ajusteTailleOptimale();
    // Last, because it reads whether the criteria area has just been hidden.
    ajusteTitre();
}

// The autosave name doubles as a switch: while it is empty, RestaureDiviseur and SauveDiviseur do
// nothing, so widths are neither read nor stored with the panel closed.
void RechercheAvanceeViewController::AffichePanneauSecondaire(bool visible) {
    if (visible) {
        monNomAutosave = QString::fromLatin1(kNomAutosave);
        monPanneauSecondaire->setMinimumWidth(kLargeurMinPanneau);
        // Shown before the widths are restored: a hidden child takes no part in the splitter's
        // sizes.
        monPanneauSecondaire->show();
        RestaureDiviseur();
    } else {
        monNomAutosave.clear();
        monPanneauSecondaire->setMinimumWidth(0);
        monPanneauSecondaire->hide();
    }
}

void RechercheAvanceeViewController::RestaureDiviseur() {
    std::unique_ptr<IDefautsUtilisateur> stock;
    IDefautsUtilisateur* defauts = DonneDefautsUtilisateur(stock);
    if (!defauts || monNomAutosave.isEmpty())
        return;
    // A preference that was never written, or that is not a string, leaves the splitter as it
    // stands.
    const sdd::Valeur valeur = defauts->DonneObjet(DepuisQString(monNomAutosave));
    if (!valeur.EstChaine())
        return;
    // "<results>,<panel>": two widths; anything else is left alone.
    const QStringList parts = VersQString(valeur.DonneChaine()).split(QLatin1Char(','));
    bool lu1 = false, lu2 = false;
    // "700,300" gives 700 and 300, applied if both reach their minimum widths. "700" or
    // "700,300,5" does not have two parts, so both flags stay false; "700,abc" fails on the second
    // number. The upper limit turns away absurd widths.
    const int resultats = parts.size() == 2 ? parts[0].toInt(&lu1) : 0;
    const int panneau = parts.size() == 2 ? parts[1].toInt(&lu2) : 0;
    if (lu1 && lu2 && resultats >= kLargeurMinResultats && panneau >= kLargeurMinPanneau && resultats < 100000 &&
        panneau < 100000)
        monConteneurResultats->setSizes({resultats, panneau});
}

void RechercheAvanceeViewController::SauveDiviseur() {
    if (monNomAutosave.isEmpty())
        return;
    std::unique_ptr<IDefautsUtilisateur> stock;
    IDefautsUtilisateur* defauts = DonneDefautsUtilisateur(stock);
    // Written in the form RestaureDiviseur reads: results first, then the panel, as in "700,300".
    const QList<int> tailles = monConteneurResultats->sizes();
    if (!defauts || tailles.size() != 2)
        return;
    defauts->MetsObjet(DepuisQString(monNomAutosave),
                       sdd::Valeur(DepuisQString(QStringLiteral("%1,%2").arg(tailles[0]).arg(tailles[1]))));
}

void RechercheAvanceeViewController::retablisEtat(const EtatAbstrait* etat, CtrlDictionnaires* ctrl) {
    DefinitionsLocutionsViewController::retablisEtat(etat, ctrl);
    // Set again after a return to an earlier state, so that the next search launched archives that
    // state before replacing it.
    monSauvegarderEtat = true;
}

// The results view answers, never the side panel.
IClientBarreRecherche* RechercheAvanceeViewController::clientRecherche() { return monWebView(); }

// ---- Rows

std::vector<RechercheAvanceeCritereView*> RechercheAvanceeViewController::rangees() const {
    // Built anew at each call, in the order of the column; a widget of another class is skipped.
    // The pointers belong to the column, so the list should not be kept across a change of rows.
    std::vector<RechercheAvanceeCritereView*> liste;
    for (QWidget* vue : monConteneurRangees->rows())
        if (auto* rangee = qobject_cast<RechercheAvanceeCritereView*>(vue))
            liste.push_back(rangee);
    return liste;
}

// Makes a row and connects it, but leaves it out of the column: placing it is the caller's part.
// An unknown identifier gives null, which callers must expect. A null restaure gives a row with
// nothing to restore.
RechercheAvanceeCritereView* RechercheAvanceeViewController::NouvelleRangee(
    const UniChaine& ident, bool boutonSuppression, int operateur, std::shared_ptr<CritereSimpleRechercheAvancee> restaure) {
    const DescriptionCritere* description = PreteDescriptionsCritere(ident);
    if (!description)
        return nullptr;
    RechercheAvanceeCritereView* rangee = RechercheAvanceeCritereView::rechercheAvanceeCritereView(
        *description, boutonSuppression, operateur, std::move(restaure), monCtrlBibliotheque);
    BrancheRangee(rangee);
    return rangee;
}

void RechercheAvanceeViewController::BrancheRangee(RechercheAvanceeCritereView* rangee) {
    connect(rangee, &RechercheAvanceeCritereView::criteresRechercheDidChange, this,
            &RechercheAvanceeViewController::criteresRechercheDidChange);
}

void RechercheAvanceeViewController::addRow(const UniChaine& ident) {
    // Tested here so that the row made below cannot be null: NouvelleRangee refuses on this same
    // condition.
    if (!PreteDescriptionsCritere(ident))
        return;
    // A second criterion: all of them by default.
    if (rangees().size() == 1)
        monBoutonOperateurLogique->setCurrentIndex(monBoutonOperateurLogique->findData(1));
    // Built after the operator was settled, since the new row receives it.
    RechercheAvanceeCritereView* rangee = NouvelleRangee(ident, true, operateurLogique(), nullptr);
    // The area is opened before the row goes in: a row in a hidden area could neither be scrolled
    // to nor take the focus.
    afficherCriteres();
    monConteneurRangees->addRow(rangee);
    monDefilementCriteres->ensureWidgetVisible(rangee, 0, 0);
    rangee->demandeFocus();
}

void RechercheAvanceeViewController::rowCountDidChange() {
    const std::vector<RechercheAvanceeCritereView*> liste = rangees();
    // The first row has nothing before it to be linked to, so its operator label is hidden. When
    // the first of three rows is removed, the second becomes first and loses its label here.
    for (std::size_t i = 0; i < liste.size(); ++i)
        if (QLabel* etiquette = liste[i]->etiquetteOperateurLogique())
            etiquette->setVisible(i > 0);
    ajusteTailleOptimale();
    lancerRecherche();
    // After the launch, because the header also counts the criteria held by the search controller,
    // which the launch may have just replaced.
    ajusteTitre();
}

void RechercheAvanceeViewController::changeOperateurLogique() {
    const int operateur = operateurLogique();
    for (RechercheAvanceeCritereView* rangee : rangees())
        rangee->setOperateurLogique(operateur);
    // A delay of zero still goes through the timer: the search starts when control is back in the
    // event loop, and absorbs a launch that was pending.
    lancerRechercheApresDelai(0);
}

// With no item selected the data is invalid and reads as 0, which gives kOu.
int RechercheAvanceeViewController::operateurLogique() const {
    return monBoutonOperateurLogique->currentData().toInt() != 0 ? Groupe::kEt : Groupe::kOu;
}

// Composes a new group from the rows as they stand, in column order; without rows the group is
// empty. Nothing is launched or stored.
CritereRechercheAvancee::Pointeur RechercheAvanceeViewController::donneCritere() const {
    auto groupe = std::make_shared<Groupe>(static_cast<Groupe::eTypeOperateurLogique>(operateurLogique()));
    for (RechercheAvanceeCritereView* rangee : rangees())
        groupe->AjouteCritere(rangee->donneCritere());
    return groupe;
}

// Rebuilds the rows from a group. A null pointer or a criterion that is not a group opens the
// criteria area and leaves the present rows in place; an empty group empties the column.
void RechercheAvanceeViewController::restaureRecherche(const CritereRechercheAvancee::Pointeur& criteres) {
    afficherCriteres();
    const auto groupe = std::dynamic_pointer_cast<Groupe>(criteres);
    if (!groupe)
        return;
    // A rebuild is no edit: the column tells nobody, and no search follows.
    const QSignalBlocker silence(monConteneurRangees);
    monBoutonOperateurLogique->setCurrentIndex(
        monBoutonOperateurLogique->findData(groupe->TypeOperateurLogique() == Groupe::kEt ? 1 : 0));
    QList<QWidget*> nouvelles;
    for (const CritereRechercheAvancee::Pointeur& critere : groupe->DonneCriteres()) {
        if (!critere)
            continue;
        // The first row kept, not the first criterion, goes without a delete button and without an
        // operator label. From an unknown criterion followed by A and B, A becomes the first row
        // and B can be deleted.
        RechercheAvanceeCritereView* rangee =
            NouvelleRangee(critere->Ident(), !nouvelles.isEmpty(), groupe->TypeOperateurLogique(),
                           std::dynamic_pointer_cast<CritereSimpleRechercheAvancee>(critere));
        // A criterion of no known kind (a saved search of another version) has no row.
        if (!rangee)
            continue;
        if (nouvelles.isEmpty() && rangee->etiquetteOperateurLogique())
            rangee->etiquetteOperateurLogique()->hide();
        nouvelles.append(rangee);
    }
    monConteneurRangees->setSubviews(nouvelles);
    // Called by hand because the column's signals are blocked, so rowCountDidChange does not do
    // it.
    ajusteTailleOptimale();
    ajusteTitre();
}

// ---- Launching the search

void RechercheAvanceeViewController::lancerRechercheApresDelai(double secondes) {
    // Seconds become rounded milliseconds: 0.25 gives 250, and a negative delay gives 0. Starting
    // the timer again drops the delay that was running.
    monMinuteur->start(std::max(0, static_cast<int>(secondes * 1000 + 0.5)));
}

// Launches at once. The timer is stopped first so that a pending edit does not launch a second
// time, and the flag covers the whole call: a change of criteria reported during it is ignored by
// criteresDidChange, which would otherwise rebuild the rows under the user's cursor.
void RechercheAvanceeViewController::lancerRecherche() {
    monMinuteur->stop();
    monIgnorerRequeteDidChange = true;
    criteresRechercheDidChange(nullptr, std::nullopt);
    monIgnorerRequeteDidChange = false;
}

// Two ways through: with a delay, the timer is restarted and comes back later through
// lancerRecherche; without one, the search is launched now, provided the criteria have changed.
// The bubble is closed in both cases.
void RechercheAvanceeViewController::criteresRechercheDidChange(RechercheAvanceeCritereView*, std::optional<double> delai) {
    // An edit closes the bubble the results opened.
    if (!clePhylactere().EstVide()) {
        const QString cle = VersQString(clePhylactere());
        DCPopoverManager& gestionnaire = DCPopoverManager::manager();
        if (DCPopoverWrapper* popover = gestionnaire.popoverAvecCle(cle)) {
            // Taken out of the manager before it closes, so that it can no longer be found under
            // this key in the meantime.
            gestionnaire.enlevePopoverAvecCle(cle);
            popover->performClose();
        }
    }
    if (delai) {
        lancerRechercheApresDelai(*delai);
        return;
    }
    // In a window that is not visible nothing is launched, and nothing is queued for later.
    if (!monCtrlRecherche || !monConteneurResultats->window()->isVisible())
        return;
    const CritereRechercheAvancee::Pointeur criteres = donneCritere()->Copie();
    const CritereRechercheAvancee::Pointeur actuelles =
        monCtrlRecherche->DonneCriteres() ? monCtrlRecherche->DonneCriteres()->Copie() : nullptr;
    // Compares contents and not pointers, so an edit that is undone before the delay ends costs no
    // search and adds nothing to the history. A search without criteria yet has nothing to compare
    // with and goes ahead.
    if (actuelles && *criteres == *actuelles)
        return;
    if (monSauvegarderEtat) {
        // The state shown joins the history before it changes.
        CentreNotifications::DonneCentreParDefaut().PosteNotification(kQuilDicoArchiveEtatCourantNotification, this);
        // Cleared so that a series of refinements archives one state, not one for each keystroke;
        // a click in the results or a restored state sets it again.
        monSauvegarderEtat = false;
    }
    // The library and the search controller receive the same criteria object, the library first.
    if (monCtrlBibliotheque)
        monCtrlBibliotheque->MetsRequeteCritere(criteres);
    monCtrlRecherche->MetsRequete(criteres);
    // The refresh works on the request set just before, so the two calls keep this order.
    monCtrlRecherche->Rafraichis();
    emit rechercheLancee();
}

// ---- The controllers' news

void RechercheAvanceeViewController::nouvelleRechercheEnCours() {
    // Shown before ajusteTitre runs, which moves the result labels to the right of a visible
    // indicator.
    monIndicateur->show();
    monLabelResultats->setText(VersQString(CtrlRecherche::DonneEtiquetteResultats(nullptr, true)));
    monLabelObtenus->setText(
        VersQString(CtrlRecherche::DonneEtiquetteObtenus(nullptr, true, static_cast<eLangue>(LangueAffichee()))));
    AjusteLargeur(monLabelResultats);
    AjusteLargeur(monLabelObtenus);
    ajusteTitre();
}

// Ends what nouvelleRechercheEnCours began: the labels now come from the page of results and the
// indicator goes.
void RechercheAvanceeViewController::cardinalitayDidChange(CtrlDictionnaires* page) {
    monLabelResultats->setText(VersQString(CtrlRecherche::DonneEtiquetteResultats(page, false)));
    monLabelObtenus->setText(
        VersQString(CtrlRecherche::DonneEtiquetteObtenus(page, false, static_cast<eLangue>(LangueAffichee()))));
    AjusteLargeur(monLabelResultats);
    AjusteLargeur(monLabelObtenus);
    // Hidden before ajusteTitre, so that the labels move back into its place.
    monIndicateur->hide();
    ajusteTitre();
}

void RechercheAvanceeViewController::criteresDidChange(CtrlDictionnaires*) {
    // The change came from this view's own launch.
    if (monIgnorerRequeteDidChange || !monCtrlRecherche)
        return;
    monLabelResultats->setText(VersQString(CtrlRecherche::DonneEtiquetteResultats(nullptr, true)));
    AjusteLargeur(monLabelResultats);
    ajusteTitre();
    const CritereRechercheAvancee::Pointeur& criteres = monCtrlRecherche->DonneCriteres();
    // The rows are rebuilt from a copy, apart from the criteria the search controller holds.
    // Without criteria the rows stay as they are.
    restaureRecherche(criteres ? criteres->Copie() : nullptr);
    // Passing the search controller itself keeps afficheToi from treating this as another work and
    // emptying the page.
    afficheToi(monCtrlRecherche);
}

// ---- Header

void RechercheAvanceeViewController::AjusteLargeur(QLabel* etiquette) { etiquette->adjustSize(); }

// Decides what the header shows and places it: buttons from the right edge, indicator and labels
// from the left, then the last label in the space between. It can be repeated freely, as it starts
// again from the current state each time.
void RechercheAvanceeViewController::ajusteTitre() {
    const std::optional<CtrlDictionnaires*> ouvrage = monOuvrage();
    auto* inconnu = ouvrage && *ouvrage && (*ouvrage)->DonneTypeDictionnaire() == CtrlDictionnaires::kTypeMotInconnu
                        ? dynamic_cast<CtrlMotInconnu*>(*ouvrage)
                        : nullptr;
    // r counts the rows on screen, g the criteria the search controller holds. They differ between
    // an edit and its launch, or when a restored criterion has no row.
    const int r = static_cast<int>(rangees().size());
    int g = 0;
    if (monCtrlRecherche)
        if (const auto groupe = std::dynamic_pointer_cast<Groupe>(monCtrlRecherche->DonneCriteres()))
            g = static_cast<int>(groupe->Taille());
    const int hauteur = maBarreRecherche->height();
    const int largeur = maBarreRecherche->width();

    monDisclosure->setVisible(r > 0 && !inconnu);
    PlaceDansEntete(monDisclosure, kMargeEntete, hauteur);
    // Its menu is rebuilt as it opens: rebuilt here, it would lose the action a choice is running. An
    // unknown word the page cannot show offers an empty advanced search: criteria must be addable.
    monBoutonAjout->setVisible(!inconnu || !inconnu->EstDisponible());
    // Right to left: leaving at the edge, the recent searches, the add-criterion menu beside them.
    monBoutonTermine->setVisible(!inconnu);
    // In a bar 600 wide, a button 60 wide stands at 600 - 6 - 60 = 534.
    PlaceDansEntete(monBoutonTermine, largeur - kMargeEntete - monBoutonTermine->width(), hauteur);
    // isHidden() tells what was decided for the button itself; isVisible() would also be false as
    // long as the window is not shown, and the layout would come out wrong. The same holds for the
    // tests below.
    const int droiteRecentes = monBoutonTermine->isHidden() ? largeur - kMargeEntete : monBoutonTermine->x() - kEcartEntete;
    PlaceDansEntete(monBoutonRecentes, droiteRecentes - monBoutonRecentes->width(), hauteur);
    PlaceDansEntete(monBoutonAjout, monBoutonRecentes->x() - kEcartEntete - monBoutonAjout->width(), hauteur);

    // Counted from the disclosure button even when it is hidden, so the labels keep the same left
    // edge with and without rows.
    const int xIndicateur = Droite(monDisclosure) + kEcartEntete;
    PlaceDansEntete(monIndicateur, xIndicateur, hauteur);
    PlaceDansEntete(monLabelResultats,
                    monIndicateur->isHidden() ? xIndicateur : Droite(monIndicateur) + kEcartEntete, hauteur);
    // From here x is the right edge of what has been placed so far, and moves on with each item
    // shown.
    int x = Droite(monLabelResultats);
    const bool criteresVisibles = !monDefilementCriteres->isHidden();
    const bool obtenus = g > 0 || (!monDisclosure->isHidden() && monDisclosure->isChecked()) || inconnu;
    monLabelObtenus->setVisible(obtenus);
    if (obtenus) {
        // The two labels read as one sentence: a space between them.
        if (!monLabelResultats->text().isEmpty())
            x += monLabelResultats->fontMetrics().horizontalAdvance(QLatin1Char(' '));
        PlaceDansEntete(monLabelObtenus, x, hauteur);
        x = Droite(monLabelObtenus);
    }
    // One criterion has nothing to combine, and folded criteria are described by the last label
    // instead.
    const bool operateur = r >= 2 && criteresVisibles;
    monBoutonOperateurLogique->setVisible(operateur);
    if (operateur) {
        PlaceDansEntete(monBoutonOperateurLogique, x + kEcartEntete, hauteur);
        // The gap is already included here, which is why the space added next is for labels alone.
        x = Droite(monBoutonOperateurLogique) + kEcartEntete;
    }
    // After a label (not the pop-up), a space, as in a sentence.
    if (!operateur && x > xIndicateur)
        x += monLabelResultats->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    // Three cases: without rows, the unknown word in quotes or nothing; with folded rows, the
    // short form of the current search if it has criteria; with visible rows, a label that depends
    // on their number.
    UniChaine texte;
    if (r == 0)
        texte = inconnu ? inconnu->DonneChaineEntreGuillemets() : UniChaine();
    else if (!criteresVisibles)
        texte = g > 0 && monCtrlRecherche ? monCtrlRecherche->DonneEtiquetteFormeAbregee() : UniChaine();
    else
        texte = CtrlRecherche::DonneEtiquetteCriteres(r);
    monLabelCriteres->setText(VersQString(texte));
    monLabelCriteres->adjustSize();
    // The text ends 8 pixels before the add button, or before the edge when that button is hidden.
    // With the button at 400 and x at 150, the label gets 392 - 150 = 242 pixels.
    const int fin = (monBoutonAjout->isHidden() ? largeur : monBoutonAjout->x()) - 8;
    // Replaces the natural width adjustSize gave, so that a long text is cut instead of running
    // under the buttons; a bar too narrow gives a width of 0.
    monLabelCriteres->resize(std::max(0, fin - x), monLabelCriteres->height());
    PlaceDansEntete(monLabelCriteres, x, hauteur);
}

void RechercheAvanceeViewController::ajusteTailleOptimale() {
    // The area grows with its rows up to the limit. Beyond it the column keeps its full height as
    // a minimum, and the difference is scrolled.
    const int hauteur = std::clamp(monConteneurRangees->hauteurRangees(), 0, kHauteurMaxCriteres);
    monConteneurRangees->setMinimumHeight(monConteneurRangees->hauteurRangees());
    monDefilementCriteres->setFixedHeight(hauteur);
}

// Works in both directions: the area follows the toggle, shown when it is checked and hidden
// otherwise.
void RechercheAvanceeViewController::cacherCriteres() {
    monDefilementCriteres->setVisible(monDisclosure->isChecked());
    ajusteTailleOptimale();
    ajusteTitre();
}

void RechercheAvanceeViewController::afficherCriteres() {
    // As a click would: the toggle shows the area.
    if (!monDisclosure->isChecked())
        monDisclosure->setChecked(true);
}

void RechercheAvanceeViewController::rafraichisMenuCriteres() {
    monMenuAjout->clear();
    const int langue = LangueAffichee();
    for (const DescriptionCritere* description : PreteDescriptionsCritere()) {
        QAction* action = monMenuAjout->addAction(VersQString(description->Nom()));
        // Copied for the lambda, which runs long after this loop has moved on.
        const UniChaine ident = description->Ident();
        action->setData(VersQString(ident));
        // Without a displayed language every criterion is offered.
        action->setVisible(langue == kLangueIndefinie || (description->Langues() & (1u << static_cast<unsigned>(langue))));
        connect(action, &QAction::triggered, this, [this, ident] { addRow(ident); });
    }
}

// Rebuilds the menu as it opens: a disabled heading, then the recent searches or a disabled line
// saying there are none. The entry that clears the list is added only when there is something to
// clear.
void RechercheAvanceeViewController::menuWillOpen(QMenu* menu) {
    menu->clear();
    menu->addAction(VersQString(_Tr("Recherches récentes")))->setEnabled(false);
    const std::list<RequeteDictionnaireImpl>* recentes =
        monCtrlBibliotheque ? &monCtrlBibliotheque->DonneRequetesRecentes() : nullptr;
    if (!recentes || recentes->empty()) {
        menu->addAction(VersQString(_Tr("Aucune recherche récente")))->setEnabled(false);
        return;
    }
    int position = 0;
    for (const RequeteDictionnaireImpl& requete : *recentes) {
        QAction* action = menu->addAction(VersQString(requete.DonneTitre()));
        action->setData(position);
        // The position is captured by value and is the place in the list at the time of opening.
        connect(action, &QAction::triggered, this, [this, position] { rechercheRecente(position); });
        ++position;
    }
    menu->addSeparator();
    connect(menu->addAction(VersQString(_Tr("Effacer les recherches récentes"))), &QAction::triggered, this,
            &RechercheAvanceeViewController::effacerRecherchesRecentes);
}

void RechercheAvanceeViewController::rechercheRecente(int position) {
    if (!monCtrlBibliotheque || position < 0)
        return;
    // Read again, as the list may have become shorter since the menu was filled; a position past
    // the end is ignored.
    const std::list<RequeteDictionnaireImpl>& recentes = monCtrlBibliotheque->DonneRequetesRecentes();
    if (position >= static_cast<int>(recentes.size()))
        return;
    restaureRecherche(std::next(recentes.begin(), position)->DonneCritere());
}

void RechercheAvanceeViewController::effacerRecherchesRecentes() {
    if (monCtrlBibliotheque)
        monCtrlBibliotheque->EffaceRequetesRecentes();
}

void RechercheAvanceeViewController::termine() {
    if (!monCtrlBibliotheque)
        return;
    // The state comes with a reference to give back: it is released once displayed. If there is no
    // earlier state, the page stays and only the headword below is set.
    if (EtatAbstrait* etat = monCtrlBibliotheque->DonneDernierEtat()) {
        monCtrlBibliotheque->DonneLiens().AfficheEtatDictionnaires(etat, false);
        etat->Relache();
    }
    // The title is read after the state has been displayed, so it belongs to the request current
    // at that point.
    monCtrlBibliotheque->MetsVedette(monCtrlBibliotheque->DonneRequeteCourante().DonneTitre());
}

void RechercheAvanceeViewController::initialiseFirstResponder() {
    const std::vector<RechercheAvanceeCritereView*> liste = rangees();
    // The last row takes the focus, being the one added most recently; without rows, or before the
    // window is visible, the results view gets it.
    if (!liste.empty() && monConteneurRangees->window()->isVisible()) {
        liste.back()->demandeFocus();
        return;
    }
    if (monWebView())
        monWebView()->setFocus(Qt::OtherFocusReason);
}

// ---- Web views

void RechercheAvanceeViewController::EnregistreRechercheRecente() {
    // Records the rows as they read now, with the displayed language, and not the search last
    // launched: an edit still waiting for its delay is included.
    if (monCtrlBibliotheque)
        monCtrlBibliotheque->AjouteRequeteRecente(
            RequeteDictionnaireImpl(donneCritere(), static_cast<eLangue>(LangueAffichee())));
}

// Keeping the search has no bearing on the answer, which is the base's. Navigation in the side
// panel records nothing.
bool RechercheAvanceeViewController::DecideNavigation(QuilWebView& vue, const QUrl& url, int type, bool principal) {
    // A link followed in the results: the search that gave them is worth keeping.
    if (&vue == monWebView())
        EnregistreRechercheRecente();
    return DefinitionsLocutionsViewController::DecideNavigation(vue, url, type, principal);
}

void RechercheAvanceeViewController::ChargementTermine(QuilWebView& vue, bool reussi) {
    DefinitionsLocutionsViewController::ChargementTermine(vue, reussi);
    // The engine draws the page in a child that takes the mouse: the clicks are seen there.
    QWidget* proxy = &vue == monWebView() ? vue.focusProxy() : nullptr;
    // The child that draws the page can change from one load to the next, so the filter moves to
    // the new one and leaves the old. The same child is not given the filter twice, and a load in
    // the side panel changes nothing.
    if (proxy && proxy != monProxyClics) {
        if (monProxyClics)
            monProxyClics->removeEventFilter(this);
        monProxyClics = proxy;
        proxy->installEventFilter(this);
    }
}

// Observes without consuming: both cases go on to the base, so the page still receives its clicks.
bool RechercheAvanceeViewController::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == monProxyClics && evenement->type() == QEvent::MouseButtonRelease) {
        const auto bouton = static_cast<QMouseEvent*>(evenement)->button();
        if ((bouton == Qt::LeftButton || bouton == Qt::RightButton || bouton == Qt::MiddleButton) &&
            typeDictionnaire() == CtrlDictionnaires::kTypeRecherche) {
            EnregistreRechercheRecente();
            // A click means the results were consulted, so the state is worth archiving when the
            // next search replaces it.
            monSauvegarderEtat = true;
        }
    } else if (objet == maBarreRecherche && evenement->type() == QEvent::Resize) {
        // The buttons are placed from the right edge, so a new width means placing them again.
        ajusteTitre();
    }
    return DefinitionsLocutionsViewController::eventFilter(objet, evenement);
}

// True means the command was handled here; the others are left to the base.
bool RechercheAvanceeViewController::ExecuteCommandePage(eCommandePage commande) {
    if (commande == eCommandePage::kInitialiseFirstResponder) {
        initialiseFirstResponder();
        return true;
    }
    return DefinitionsLocutionsViewController::ExecuteCommandePage(commande);
}
