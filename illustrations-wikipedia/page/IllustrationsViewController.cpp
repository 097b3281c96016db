/*
 * Shows a word's illustrations as a grid of thumbnails or as one labelled screen, two panels of a
 * stack, with a title bar for the second. The controller monCtrl holds the selected thumbnail, the
 * screen and the label: user actions write to it, and ajusteInterface copies them back to the
 * widgets. A display request enters through afficheToi, which refreshes the thumbnails and then
 * picks the panel from the controller's screen number. In the two panel-switching methods a
 * non-null sender means a user's act, so the state being left is archived first. Export, printing
 * and the registration with the page factory complete the page.
 */
#include "illustrations-wikipedia/page/IllustrationsViewController.h"

#include "application/IdentiteProduit.h"
#include "application/impression/UtilitairesImpression.h"
#include "application/impression/VuesImpression.h"
#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/fenetre/FenDictionnairesCocoa.h"
#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#include "fondation/CentreNotifications.h"
#include "fondation/EtatAbstrait.h"
#include "fondation/qt/ElementMenuRiche.h"
#include "fondrel/AlerteDeleguay.h"
#include "fondrel/EcritureAtomique.h"
#include "fondrel/Exceptions.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "illustrations-wikipedia/CtrlIllustrations.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Lexivor.h"
#include "vitrane/CouleurFondView.h"
#include "vitrane/FontesNommees.h"
#include "vitrane/ImagesNommees.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QSvgRenderer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace visuel;

namespace {

// The page's dark background, under white titles.
const QColor kFond(46, 49, 54);
// Height given to the collection for its header and also used to repaint that strip. The header's
// rule is drawn at y 40.5, so a smaller value than 41 would cut it off.
constexpr double kHauteurEntete = 45;
// The footer's text box is this height less 15.5, placed 10.5 from the top: 24.5 points high here.
constexpr double kHauteurPied = 40;
// The entry that names the page when no screen is shown.
constexpr std::uint32_t kEntreeSansEcran = 635;
// The screen's size in the exported picture.
constexpr QSize kTailleExport(800, 550);

// One chooser shared by all the pages, kept in a static of the function. While it is empty,
// exporter opens the file dialog instead.
IllustrationsViewController::ChoixFichier& ChoixExport() {
    static IllustrationsViewController::ChoixFichier choix;
    return choix;
}

// The header's fonts: the narrow face asked for as "HelveticaNeue" 20 points, and its bold italic.
QFont PoliceEntete() { return FonteEtroiteAvecNom(UniChaine(u"HelveticaNeue"), 0, 20); }
// Built from PoliceEntete so that the emphasised run keeps the size and face of the text around it
// in the header.
QFont PoliceEmphase() {
    QFont police = PoliceEntete();
    police.setBold(true);
    police.setItalic(true);
    return police;
}

// The logo's picture (screen or printing variant): our own SVG among the program's data.
QPixmap ChargeLogo(const QString& nom) {
    // An image already known under this name wins; the data folders are searched after that. The
    // result is a null pixmap when neither source has a usable picture.
    QPixmap logo = DonneImageNommee(nom);
    if (!logo.isNull())
        return logo;
    // The folder is taken by value, since the two appends below change it into the path of the
    // SVG.
    for (UniChemin dossier : lexivor::DonneDossiersDonnees()) {
        dossier.AjouteComposantChemin(UniChaine(u"images"));
        dossier.AjouteComposantChemin(DepuisQString(nom + QStringLiteral(".svg")));
        if (!QFileInfo::exists(VersQString(dossier)))
            continue;
        // An SVG that exists but can't be parsed doesn't end the search: the next folder is tried.
        QSvgRenderer svg(VersQString(dossier));
        if (!svg.isValid())
            continue;
        const QSize taille = svg.defaultSize();
        // Drawn at twice the default size, then marked with a ratio of 2 below, for sharp output
        // on dense screens. An SVG of 100 by 40 gives 200 by 80 pixels that still lay out as 100
        // by 40.
        QImage image(taille * 2, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter peintre(&image);
        svg.render(&peintre);
        // Painting must be over before the image's ratio is changed and its pixels are copied into
        // the pixmap.
        peintre.end();
        image.setDevicePixelRatio(2);
        logo = QPixmap::fromImage(image);
        // Stored under the same name that the lookup at the top asks for.
        EnregistreImageNommee(nom, logo);
        return logo;
    }
    return logo;
}

// The title of a screen's entry. Null data or an entry without a title gives an empty text, so
// callers need no test of their own.
UniChaine Titre(const DonneesVisuelFormatQuillane* donnees, std::uint32_t entree) {
    const std::shared_ptr<const UniChaine> titre = donnees ? donnees->DonneTitreEcran(entree) : nullptr;
    return titre ? *titre : UniChaine();
}

// A screen is identified by a pair of numbers, not by its entry. Comparing these pairs lets
// afficheToi recognise the same screen behind two different entries.
IdEcran EcranDeEntree(const DonneesVisuelFormatQuillane& donnees, std::uint32_t entree) {
    return IdEcran(donnees.DonnePremierePartieIdEcran(entree), donnees.DonneSecondePartieIdEcran(entree));
}

// The text cut after its fifth space, for the menu's titles.
UniChaine TronqueApresEspaces(const UniChaine& texte, int espaces) {
    // The space that reaches the count is itself left out: with a count of 5, "a b c d e f g"
    // becomes "a b c d e". Neighbouring spaces are counted one by one, and a text with fewer
    // spaces comes back whole.
    const std::u16string_view vue = texte.Vue();
    int vus = 0;
    for (std::size_t i = 0; i < vue.size(); ++i)
        if (vue[i] == u' ' && ++vus == espaces)
            return UniChaine(std::u16string(vue.substr(0, i)));
    return texte;
}

} // namespace

// ---- QuicklookIllustrations -----------------------------------------------------------------------

QuicklookIllustrations::QuicklookIllustrations(IllustrationsViewController* page, QWidget* parent)
    : QWidget(parent), monTab(page) {
    // Focus by click and by Tab, without which this widget would not receive the keys handled
    // below.
    setFocusPolicy(Qt::StrongFocus);
}

// Handles the keys that reach the root view. A case that breaks out of the switch ends in
// ignore(), which lets Qt offer the key to the parent widget.
void QuicklookIllustrations::keyPressEvent(QKeyEvent* evenement) {
    switch (evenement->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The keypad's Enter carries KeypadModifier, so that bit is masked out. With Shift, Ctrl
        // or another modifier the key is not taken here.
        if (evenement->modifiers() & ~Qt::KeypadModifier)
            break;
        // The same key opens the selected thumbnail and, from the screen, goes back to the grid.
        monTab->quicklookIllustration();
        evenement->accept();
        return;
    case Qt::Key_Tab:
        focusNextPrevChild(true);
        evenement->accept();
        return;
    case Qt::Key_Backtab:
        focusNextPrevChild(false);
        evenement->accept();
        return;
    default:
        break;
    }
    // Any other key is the window's.
    evenement->ignore();
}

// ---- ColoredRecessedButtonCell --------------------------------------------------------------------

void ColoredRecessedButtonCell::paintEvent(QPaintEvent*) {
    // The button is painted entirely here, without the widget style, so a state that is not drawn
    // below does not show.
    QPainter peintre(this);
    peintre.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the one-pixel border on pixel centres, and the bottom loses one
    // more row. A button of 80 by 20 gets a frame from (0.5, 0.5) to (79.5, 18.5).
    const QRectF cadre = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -1.5);
    QLinearGradient degrade(cadre.topLeft(), cadre.bottomLeft());
    degrade.setColorAt(0, QColor(154, 208, 159, 128));
    degrade.setColorAt(1, QColor(192, 240, 196, 128));
    // The pressed state shows through the border alone, whose opacity goes from 110 to 200.
    peintre.setPen(QPen(QColor(255, 255, 255, isDown() ? 200 : 110), 1));
    peintre.setBrush(degrade);
    peintre.drawRoundedRect(cadre, 8, 8);
    peintre.setPen(Qt::white);
    peintre.setFont(font());
    peintre.drawText(rect(), Qt::AlignCenter, text());
}

// ---- IllustrationsViewController ------------------------------------------------------------------

IllustrationsViewController::IllustrationsViewController(const DonneesVisuelFormatQuillane* donnees)
    : mesDonnees(donnees), maVueRacine(new QuicklookIllustrations(this)), mesPanneauxVisuel(new QStackedWidget),
      mesPanneauxTitre(new QWidget), maBarreNavigation(new CouleurFondView), maCollection(new DCCollectionView),
      monEcran(new EcranVisuel(donnees)), monTitreEcran(new QLabel), monPrecedent(new QToolButton),
      monSuivant(new QToolButton), monModeAffichage(new QComboBox),
      monBoutonVignettes(new ColoredRecessedButtonCell(VersQString(_Tr("Vignettes")))), monLogo(new QLabel),
      monMenuEcran(new QMenu(maVueRacine)) {
    maVueRacine->setObjectName(QStringLiteral("IllustrationsView"));
    MetsVuePrincipale(maVueRacine);
    // The dark palette is set on the root and handed again to the collection further down, so that
    // both use the same background and white text.
    QPalette palette = maVueRacine->palette();
    palette.setColor(QPalette::Window, kFond);
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, kFond);
    maVueRacine->setPalette(palette);
    maVueRacine->setAutoFillBackground(true);

    // The screen's title bar: previous and next, the title, the display mode, back to the
    // thumbnails, the logo.
    auto* barre = new QHBoxLayout(maBarreNavigation);
    barre->setContentsMargins(8, 4, 10, 4);
    monPrecedent->setText(QStringLiteral("◀"));
    monSuivant->setText(QStringLiteral("▶"));
    monPrecedent->setToolTip(VersQString(_Tr("Illustration précédente")));
    monSuivant->setToolTip(VersQString(_Tr("Illustration suivante")));
    monTitreEcran->setObjectName(QStringLiteral("monTitreEcran"));
    monTitreEcran->setTextFormat(Qt::PlainText);
    monTitreEcran->setMinimumWidth(40);
    // With the Ignored policy a long title does not widen the bar or the window. The label takes
    // the space the other widgets leave, down to the minimum of 40 set above.
    monTitreEcran->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Each entry's data is the display mode, and it equals the entry's index. The calls to
    // setCurrentIndex(modeAffichage()) depend on that equality, so a new entry has to keep it.
    monModeAffichage->addItem(VersQString(_Tr("Image seule")), 0);
    monModeAffichage->addItem(VersQString(_Tr("Points")), 1);
    monModeAffichage->addItem(VersQString(_Tr("Étiquettes")), 2);
    // Set before the signal is connected, so this first choice is not sent back to the screen.
    monModeAffichage->setCurrentIndex(monEcran->modeAffichage());
    // Kept out of the focus chain, the combo box doesn't take Space or Return from the root view's
    // shortcuts.
    monModeAffichage->setFocusPolicy(Qt::NoFocus);
    barre->addWidget(monPrecedent);
    barre->addWidget(monSuivant);
    barre->addSpacing(8);
    barre->addWidget(monTitreEcran, 1);
    barre->addWidget(monModeAffichage);
    barre->addWidget(monBoutonVignettes);
    barre->addWidget(monLogo);
    maBarreNavigation->MetsStyle(CouleurFondView::kStyleBarrePlate);
    maBarreNavigation->MetsCouleurLigne(QColor(90, 94, 100));
    auto* titre = new QVBoxLayout(mesPanneauxTitre);
    titre->setContentsMargins(0, 0, 0, 0);
    titre->addWidget(maBarreNavigation);

    // The collection makes its cell views through this function and lays them out at the fixed
    // size of VignetteView.
    maCollection->setClasseVueItem([](QWidget* parent) { return new VignetteView(parent); }, VignetteView::taille());
    maCollection->setEspacement(QSizeF(10, 10));
    maCollection->setDelegate(this);
    // The viewport paints no background of its own and lets the one beneath show.
    maCollection->viewport()->setAutoFillBackground(false);
    maCollection->setPalette(palette);
    // The order of these two calls gives index 0 to the thumbnails and 1 to the screen.
    // estModeVignettes, estModeEcran and both switching methods use these numbers.
    mesPanneauxVisuel->addWidget(maCollection);
    mesPanneauxVisuel->addWidget(monEcran);

    auto* disposition = new QVBoxLayout(maVueRacine);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    disposition->addWidget(mesPanneauxTitre);
    disposition->addWidget(mesPanneauxVisuel, 1);
    // The stack starts on the thumbnails, where the title bar is not shown.
    mesPanneauxTitre->hide();

    monEcran->setDelegate(this);
    monEcran->setMenu(monMenuEcran);
    // The menu is rebuilt each time it opens, because its entries carry the word selected at that
    // moment.
    connect(monMenuEcran, &QMenu::aboutToShow, this, [this] { menuNeedsUpdate(monMenuEcran); });
    connect(monModeAffichage, &QComboBox::currentIndexChanged, this, [this](int index) {
        monEcran->setModeAffichage(monModeAffichage->itemData(index).toInt());
    });
    // The collection's selection is written through to the controller, which later redisplays
    // read.
    connect(maCollection, &DCCollectionView::selectedIndexChanged, this, &IllustrationsViewController::setSelectedVignette);
    // The previous and next buttons follow the collection's own idea of whether there is a
    // neighbour to go to.
    connect(maCollection, &DCCollectionView::aUnPrecedentChanged, this, [this] { ActiveSegments(); });
    connect(maCollection, &DCCollectionView::aUnSuivantChanged, this, [this] { ActiveSegments(); });
    connect(monPrecedent, &QToolButton::clicked, this, [this] { navigationEcrans(0); });
    connect(monSuivant, &QToolButton::clicked, this, [this] { navigationEcrans(1); });
    // Passing the page as sender marks this as a user's act, so the state is archived before the
    // switch.
    connect(monBoutonVignettes, &QPushButton::clicked, this, [this] { afficherVueVignettes(this); });
    ActiveSegments();
    rafraichirLogo();
}

// The items are members and outlive this body, while the collection works on bare pointers to
// them. It is therefore emptied first.
IllustrationsViewController::~IllustrationsViewController() {
    // The views leave their items before the items go.
    maCollection->setDonnees({});
    // Takes along the child widgets and the contextual menu. It happens while the page's fields
    // still exist.
    delete maVueRacine;
}

// The page keeps ownership of the items. The pointers hold until rafraichirVignettes finds another
// list of illustrations and replaces them.
std::vector<VignetteCollectionItem*> IllustrationsViewController::vignettes() const {
    std::vector<VignetteCollectionItem*> items;
    for (const auto& item : mesItems)
        items.push_back(item.get());
    return items;
}

// Applies to all the pages at once; an empty function brings the file dialog back.
void IllustrationsViewController::MetsChoixFichierExport(ChoixFichier choix) { ChoixExport() = std::move(choix); }

// ---- The window's calls

bool IllustrationsViewController::prendsOuvrage(CtrlDictionnaires* ctrl) {
    // A null work is accepted and changes nothing: the work already held stays.
    if (!ctrl)
        return true;
    auto* illustrations = dynamic_cast<CtrlIllustrations*>(ctrl);
    // False means that nothing was taken, either because the work is of another kind or because it
    // is already the current one.
    if (!illustrations || illustrations == monCtrl)
        return false;
    monCtrl = illustrations;
    return true;
}

std::optional<CtrlDictionnaires*> IllustrationsViewController::monOuvrage() { return monCtrl; }

// Focus goes to the widget of the visible panel, since the other one is hidden in the stack.
QWidget* IllustrationsViewController::initialFirstResponder() const {
    return estModeEcran() ? static_cast<QWidget*>(monEcran) : static_cast<QWidget*>(maCollection);
}

std::uint32_t IllustrationsViewController::ecranAffichay() const { return monEcran->ecranAffichay(); }

double IllustrationsViewController::positionDefilement() const { return maCollection->verticalScrollBar()->value(); }

// Only remembers the position. afficheToi applies it once the thumbnails are in place and visible.
void IllustrationsViewController::prendsPositionDefilement(double y) { maPositionDefilement = QPointF(0, y); }

// The page's entry point for showing a work. Secondary works are ignored, and a null work or one
// of another kind redisplays the current one if there is one. The thumbnails are refreshed before
// the selection and the panel are settled, because ajusteInterface looks the selection up among
// the items.
void IllustrationsViewController::afficheToi(CtrlDictionnaires* ctrl) {
    if (ctrl && ctrl->EstSecondaire())
        return;
    auto* illustrations = dynamic_cast<CtrlIllustrations*>(ctrl);
    if (!illustrations && !monCtrl)
        return;
    if (illustrations)
        prendsOuvrage(illustrations);
    rafraichirVignettes();
    // A negative selection means none. A thumbnail already chosen is left alone, even if another
    // one opens the same screen.
    if (mesDonnees && monCtrl->DonneVignetteSelectionnee() < 0) {
        // The thumbnail of the screen shown, when one of the word's opens it.
        const std::int32_t ecran = monCtrl->DonneEcran();
        // Entry numbers start at 1; a screen of 0 or less is looked up as entry 0.
        const IdEcran courant = EcranDeEntree(*mesDonnees, ecran > 0 ? static_cast<std::uint32_t>(ecran) : 0);
        const std::vector<std::uint32_t>& illustrationsMot = monCtrl->DonneIllustrations();
        for (std::size_t i = 0; i < illustrationsMot.size(); ++i)
            if (EcranDeEntree(*mesDonnees, mesDonnees->DonneEcranIllustration(illustrationsMot[i])) == courant) {
                // The first match wins, and its position in the word's list is also the index of
                // its thumbnail.
                monCtrl->MetsVignetteSelectionnee(static_cast<std::int32_t>(i));
                break;
            }
    }
    rafraichirLogo();
    // A negative screen number asks for the thumbnails; 0 and above ask for the screen.
    if (monCtrl->DonneEcran() < 0) {
        // The cast picks the QObject overload, as a bare nullptr would also fit the one taking an
        // EcranVisuel. The null sender shows the grid without archiving or resetting the
        // controller.
        afficherVueVignettes(static_cast<QObject*>(nullptr));
        if (maPositionDefilement.y() >= 0) {
            maCollection->verticalScrollBar()->setValue(static_cast<int>(maPositionDefilement.y()));
            // The position is used once. At -1, later displays leave the scroll bar where the user
            // put it.
            maPositionDefilement.setY(-1);
        }
    } else {
        // A null sender keeps the controller's screen and label, which the call below needs
        // unchanged.
        afficherVueEcran(nullptr);
        ActiveSegments();
        monEcran->afficherEcranPourRequete(static_cast<std::uint32_t>(monCtrl->DonneEcran()), monCtrl->DonneEtiquette());
    }
    afficheMotRemplacement();
}

// Stores what is needed to come back here: the title, which is empty in thumbnail mode, and the
// scroll position cut to a whole number.
void IllustrationsViewController::remplisEtat(EtatAbstrait* etat, CtrlDictionnaires* ctrl) {
    if (!etat || !ctrl)
        return;
    etat->MetsMot(titrePourHistorique());
    etat->MetsDefilement(static_cast<std::int32_t>(positionDefilement()));
}

// Only a state of this page's own kind is used. Its position then waits for the next afficheToi.
void IllustrationsViewController::retablisEtat(const EtatAbstrait* etat, CtrlDictionnaires*) {
    if (dynamic_cast<const EtatIllustrations*>(etat))
        prendsPositionDefilement(etat->DonneDefilement());
}

// ---- Modes

void IllustrationsViewController::archiveEtat() {
    // Callers post this before they change the controller's screen or the visible panel, so that
    // observers find the page in the state it is about to leave.
    CentreNotifications::DonneCentreParDefaut().PosteNotification(kQuilDicoArchiveEtatCourantNotification, this);
}

bool IllustrationsViewController::estModeVignettes() const { return mesPanneauxVisuel->currentIndex() == 0; }
bool IllustrationsViewController::estModeEcran() const { return mesPanneauxVisuel->currentIndex() == 1; }

// With a sender, the state is archived and the controller's view reset; without one, the grid is
// shown for the controller as it stands. ajusteInterface runs last in either case so that the
// widgets match the controller before the panel changes.
void IllustrationsViewController::afficherVueVignettes(QObject* emetteur) {
    if (emetteur) {
        archiveEtat();
        if (monCtrl) {
            // The selection is read before the reset and put back after it, so that returning from
            // a screen leaves its thumbnail selected.
            const std::int32_t vignette = monCtrl->DonneVignetteSelectionnee();
            monCtrl->ReinitialiseVue();
            monCtrl->MetsVignetteSelectionnee(vignette);
        }
    }
    ajusteInterface();
    mesPanneauxTitre->hide();
    mesPanneauxVisuel->setCurrentIndex(0);
    emit modeChange(false);
}

// Called by the screen. It counts as a user's act and therefore passes the page as sender.
void IllustrationsViewController::afficherVueVignettes(EcranVisuel*) { afficherVueVignettes(this); }

// The sender also tells which screen to open: a menu action leads to its thumbnail's menu, and a
// thumbnail to its own. Any other sender, such as the page, leaves the controller's screen
// unchanged.
void IllustrationsViewController::afficherVueEcran(QObject* emetteur) {
    if (emetteur) {
        archiveEtat();
        QMenu* menu = nullptr;
        if (auto* action = qobject_cast<QAction*>(emetteur)) {
            if (VignetteCollectionItem* item = ElementMenuVignette::objet(action))
                menu = item->menu();
        } else if (auto* item = qobject_cast<VignetteCollectionItem*>(emetteur)) {
            menu = item->menu();
        }
        // The first action of a thumbnail's menu stands for the screen itself and its tag is the
        // screen's number; the later ones carry labels.
        if (monCtrl && menu && !menu->actions().isEmpty())
            monCtrl->MetsEcran(static_cast<std::int32_t>(ElementMenuVignette::tag(menu->actions().first())));
    }
    ajusteInterface();
    mesPanneauxTitre->show();
    mesPanneauxVisuel->setCurrentIndex(1);
    // Brings the combo box back in line, in case the screen's mode was changed elsewhere than
    // through it.
    monModeAffichage->setCurrentIndex(monEcran->modeAffichage());
    emit modeChange(true);
}

// Opens the screen of the thumbnail selected in the collection; without a selection or a
// controller, nothing but the logo is refreshed. A null sender means that the caller has already
// archived the state.
void IllustrationsViewController::afficherEcranAvecVignetteSelectionnee(QObject* emetteur) {
    rafraichirLogo();
    auto* item = qobject_cast<VignetteCollectionItem*>(maCollection->selectedObject());
    if (!item || !monCtrl)
        return;
    QMenu* menu = item->menu();
    afficherVueEcran(emetteur ? item : nullptr);
    // Set after afficherVueEcran, which with a sender writes the first menu entry's tag as the
    // screen. The item's own number must have the last word.
    monCtrl->MetsEcran(static_cast<std::int32_t>(item->etiquette()));
    // The selected sub-image is a position in the menu, and the tag found there is the label to
    // point at. An index outside the menu leaves the controller's label as it is.
    if (menu && item->selectedIndex() >= 0 && item->selectedIndex() < menu->actions().size())
        monCtrl->MetsEtiquette(ElementMenuVignette::tag(menu->actions().at(item->selectedIndex())));
    // Run again because afficherVueEcran called it before the screen and label above were set.
    ajusteInterface();
    monEcran->afficherEcran(item->idEcran(), monCtrl->DonneEtiquette());
}

// The archive comes before the selection moves, otherwise the recorded state would already be the
// new one. The null passed below avoids archiving a second time.
void IllustrationsViewController::afficherEcranPrecedent(QObject* emetteur) {
    archiveEtat();
    maCollection->selectionnerPrecedent();
    (void)emetteur;
    afficherEcranAvecVignetteSelectionnee(nullptr);
}

// Mirrors afficherEcranPrecedent, with the same order of steps.
void IllustrationsViewController::afficherEcranSuivant(QObject* emetteur) {
    archiveEtat();
    maCollection->selectionnerSuivant();
    (void)emetteur;
    afficherEcranAvecVignetteSelectionnee(nullptr);
}

// Segment 0 goes back; any other value goes forward.
void IllustrationsViewController::navigationEcrans(int segment) {
    if (segment == 0)
        afficherEcranPrecedent(this);
    else
        afficherEcranSuivant(this);
}

// Works as a toggle, for the keyboard shortcuts of the root view.
void IllustrationsViewController::quicklookIllustration() {
    if (estModeEcran())
        afficherVueVignettes(this);
    else
        afficherEcranAvecVignetteSelectionnee(this);
}

void IllustrationsViewController::ActiveSegments() {
    monPrecedent->setEnabled(maCollection->aUnPrecedent());
    monSuivant->setEnabled(maCollection->aUnSuivant());
}

// Answers a choice in a thumbnail's pop-up menu. The chosen title becomes the selection at once,
// while the change of panel is deferred.
void IllustrationsViewController::afficherEtiquette(QAction* item) {
    if (monCtrl)
        monCtrl->MetsSelection(nullptr, DepuisQString(ElementMenuVignette::titre(item)));
    afficheMotRemplacement();
    // The switch waits for the next turn of the event loop: the pop-up's menu is still closing.
    QTimer::singleShot(0, this, [this, item = QPointer<QAction>(item)] { _afficherEtiquette(item); });
}

// Second half of afficherEtiquette, run from the timer. The action is held there by a QPointer, so
// it arrives null if its menu was destroyed in between; the screen panel is then shown without a
// new label.
void IllustrationsViewController::_afficherEtiquette(QAction* item) {
    afficherVueEcran(item ? static_cast<QObject*>(item) : this);
    if (!item || !monCtrl)
        return;
    // The delegate is detached while the screen loads. Otherwise a selection change reported
    // during loading would come back through ecranVisuelDidChangeSelection and overwrite the label
    // just chosen.
    monEcran->setDelegate(nullptr);
    monCtrl->MetsEtiquette(ElementMenuVignette::tag(item));
    VignetteCollectionItem* vignette = ElementMenuVignette::objet(item);
    monEcran->afficherEcran(vignette ? vignette->idEcran() : IdEcran(), monCtrl->DonneEtiquette());
    monEcran->setDelegate(this);
    // Does by hand what the detached delegate would have done: the label goes into both the field
    // and the controller.
    setSelectedEtiquette(monCtrl->DonneEtiquette());
}

// Copies the controller's state to the collection, the fields and the title, never the other way
// on purpose. Call it after changing the controller, or the page keeps showing the former values.
void IllustrationsViewController::ajusteInterface() {
    if (!monCtrl) {
        setTitreEcran(Titre(mesDonnees, kEntreeSansEcran));
        return;
    }
    const std::int32_t vignette = monCtrl->DonneVignetteSelectionnee();
    maCollection->setSelection(vignette);
    maVignetteSelectionnee = vignette;
    monEtiquetteSelectionnee = monCtrl->DonneEtiquette();
    // The controller may hold -1 or an index from a longer list, so the range is checked before
    // the items are read.
    if (vignette >= 0 && vignette < static_cast<int>(mesItems.size())) {
        // The screen's title is that of the menu's first action. With an empty menu the title
        // already shown stays, since the method returns either way.
        QMenu* menu = mesItems[static_cast<std::size_t>(vignette)]->menu();
        if (menu && !menu->actions().isEmpty())
            setTitreEcran(DepuisQString(ElementMenuVignette::titre(menu->actions().first())));
        return;
    }
    const std::int32_t ecran = monCtrl->DonneEcran();
    // Screen 0 and the negative values have no title of their own and take that of entry 635.
    setTitreEcran(Titre(mesDonnees, ecran >= 1 ? static_cast<std::uint32_t>(ecran) : kEntreeSansEcran));
}

// The text is kept in monTitre as well as in the label, and export, printing and history read it
// from there.
void IllustrationsViewController::setTitreEcran(const UniChaine& titre) {
    monTitre = titre;
    monTitreEcran->setFont(PoliceEntete());
    QPalette palette = monTitreEcran->palette();
    // Black on white paper, white on the page's dark background.
    palette.setColor(QPalette::WindowText, monPourImpression ? Qt::black : Qt::white);
    monTitreEcran->setPalette(palette);
    monTitreEcran->setText(VersQString(titre));
}

// Two flags are needed: the page sets its own in its printing methods, while the collection has
// one for the printing it runs itself. Colours and the logo depend on either.
bool IllustrationsViewController::EnImpression() const { return monPourImpression || maCollection->estEnImpression(); }

UniChaine IllustrationsViewController::titreEcran() const { return monTitre; }

// Thumbnail mode gives an empty text, as monTitre may still name a screen.
UniChaine IllustrationsViewController::titrePourHistorique() const { return estModeEcran() ? monTitre : UniChaine(); }

UniChaine IllustrationsViewController::titreVignettes() const {
    if (!monCtrl)
        return _Tr("Dictionnaire visuel");
    return monCtrl->DonneTitre(UniChaine(), 0);
}

// Looked up at each call because the variant changes as printing starts and ends.
QPixmap IllustrationsViewController::donneLogo() const {
    return ChargeLogo(EnImpression() ? QStringLiteral("LogoVisuelImpr") : QStringLiteral("LogoVisuel"));
}

void IllustrationsViewController::rafraichirLogo() {
    monLogo->setPixmap(donneLogo());
    monEcran->setCopyrightEstAffichay(true);
    maVueRacine->update();
}

// ---- Thumbnails

void IllustrationsViewController::rafraichirVignettes() {
    // The header's strip is repainted even when the thumbnails stay the same, since its title
    // depends on the controller and not on the items.
    maCollection->document()->update(QRect(0, 0, maCollection->document()->width(), static_cast<int>(kHauteurEntete)));
    // An empty list that outlives the call, so that the reference below has something to bind to
    // without a controller.
    static const std::vector<std::uint32_t> kAucune;
    const std::vector<std::uint32_t>& illustrations = monCtrl ? monCtrl->DonneIllustrations() : kAucune;
    // The items are kept if the types are the same and in the same order. Their pictures and
    // selected sub-images then survive a redisplay.
    bool memes = mesItems.size() == illustrations.size();
    for (std::size_t i = 0; memes && i < illustrations.size(); ++i)
        memes = mesItems[i]->typIllus() == illustrations[i];
    if (!memes) {
        std::vector<std::unique_ptr<VignetteCollectionItem>> nouveaux;
        std::vector<QObject*> donnees;
        for (const std::uint32_t type : illustrations) {
            nouveaux.push_back(std::make_unique<VignetteCollectionItem>(type, this, mesDonnees));
            donnees.push_back(nouveaux.back().get());
        }
        // The views leave the old items before they go.
        maCollection->setDonnees(donnees);
        // The former items are destroyed by this assignment, so the collection must have received
        // the new list before it.
        mesItems = std::move(nouveaux);
    }
    if (!monCtrl)
        return;
    // The saved sub-images are matched to the items by position. If the lists differ in length,
    // the shorter one sets the limit and the other items keep their sub-image.
    const std::vector<std::uint32_t> selections = monCtrl->DonneSousImagesSelectionnees();
    for (std::size_t i = 0; i < std::min(mesItems.size(), selections.size()); ++i)
        selectionneIndex(static_cast<int>(selections[i]), mesItems[i].get());
}

// An unchanged index returns early, which keeps the picture already made.
void IllustrationsViewController::selectionneIndex(int index, VignetteCollectionItem* item) {
    if (!item || item->selectedIndex() == index)
        return;
    item->_setSelectedIndex(index);
    // The picture held is that of the former sub-image, so it is replaced with an empty one.
    item->setImage(QImage());
}

// Field and controller are written together so that they can't disagree; setSelectedEtiquette does
// the same for the label.
void IllustrationsViewController::setSelectedVignette(int index) {
    maVignetteSelectionnee = index;
    if (monCtrl)
        monCtrl->MetsVignetteSelectionnee(index);
}

void IllustrationsViewController::setSelectedEtiquette(std::uint32_t etiquette) {
    monEtiquetteSelectionnee = etiquette;
    if (monCtrl)
        monCtrl->MetsEtiquette(etiquette);
}

// Writes one number per item in the items' order, the form in which rafraichirVignettes reads them
// back. An item without a selection counts as 0: indices 2, -1, 1 are saved as 2, 0, 1.
void IllustrationsViewController::sauvegarderEtiquettesSelectionnees() {
    if (!monCtrl)
        return;
    std::vector<std::uint32_t> selections;
    for (const auto& item : mesItems)
        selections.push_back(static_cast<std::uint32_t>(std::max(item->selectedIndex(), 0)));
    monCtrl->MetsSousImagesSelectionnees(std::move(selections));
}

// A tag the controller does not permit is dropped without notice, so menus can be shorter than the
// data. Without a controller every tag is accepted.
void IllustrationsViewController::ajouterMenuItemAvecTitre(const UniChaine& titre, int indentation, std::uint32_t tag,
                                                           VignetteCollectionItem* item, QMenu* menu) {
    if (!menu || (monCtrl && !monCtrl->EstTagPermis(tag)))
        return;
    menu->addAction(ElementMenuVignette::cree(menu, titre, indentation, tag, item));
}

// Adds the entry below the one whose tag is `sousEtiquette`, after that entry's existing children,
// or at the end when the tag isn't found. The same permission test applies as in the simpler form.
void IllustrationsViewController::ajouterMenuItemAvecTitre(const UniChaine& titre, int indentation, std::uint32_t tag,
                                                           VignetteCollectionItem* item, QMenu* menu,
                                                           std::uint32_t sousEtiquette) {
    if (!menu || (monCtrl && !monCtrl->EstTagPermis(tag)))
        return;
    const QList<QAction*> actions = menu->actions();
    qsizetype position = actions.size();
    // The search starts at 1 because the first action stands for the screen and not for a label.
    for (qsizetype i = 1; i < actions.size(); ++i) {
        if (ElementMenuVignette::tag(actions[i]) != sousEtiquette)
            continue;
        // Deeper entries that follow belong to the entry found and are stepped over. With
        // indentations 0, 1, 2, 2, 1 and a match at index 1, the position moves from 2 to 4 and
        // the new entry goes before the last one.
        const int niveau = ElementMenuVignette::indentation(actions[i]);
        position = i + 1;
        while (position < actions.size() && ElementMenuVignette::indentation(actions[position]) > niveau)
            ++position;
        break;
    }
    QAction* nouveau = ElementMenuVignette::cree(menu, titre, indentation, tag, item);
    if (position < actions.size())
        menu->insertAction(actions[position], nouveau);
    else
        menu->addAction(nouveau);
}

// ---- Collection delegate

void IllustrationsViewController::collectionViewDoubleCliqueSurObjet(DCCollectionView*, QObject*) {
    // The page is passed as sender, so the grid is archived and history can return to it.
    afficherEcranAvecVignetteSelectionnee(this);
}

// Chooses the text that stands as the page's selection: the title of the thumbnail's current
// sub-image, or the headword when no thumbnail is selected. A thumbnail whose index is outside its
// menu gives an empty text.
void IllustrationsViewController::collectionViewSelectionDidChange(DCCollectionView* collection) {
    UniChaine texte;
    if (auto* item = qobject_cast<VignetteCollectionItem*>(collection->selectedObject())) {
        QMenu* menu = item->menu();
        if (menu && item->selectedIndex() >= 0 && item->selectedIndex() < menu->actions().size())
            texte = DepuisQString(ElementMenuVignette::titre(menu->actions().at(item->selectedIndex())));
    } else if (monCtrl) {
        if (const CtrlDictionnaires::R* resultat = monCtrl->DonneMotResultat())
            texte = resultat->DonneVedette();
    }
    if (monCtrl)
        monCtrl->MetsSelection(nullptr, texte);
    afficheMotRemplacement();
}

double IllustrationsViewController::collectionViewTailleEntete(DCCollectionView*) { return kHauteurEntete; }

// Without thumbnails there is nothing to credit, so the footer takes no room.
double IllustrationsViewController::collectionViewTaillePiedDePage(DCCollectionView*) {
    return mesItems.empty() ? 0 : kHauteurPied;
}

// Gives the start and length of the title's emphasised part. A start of 22 in a title of 30
// characters gives {22, 8}; in a title of 20 it gives a length of 0, which the header takes as no
// emphasis.
std::pair<int, int> IllustrationsViewController::PlageEmphase(int nombreResultats, int longueurTitre) {
    const int debut = InterfaceAnalex::DonneDebutMotTitreIllustrations(nombreResultats);
    if (debut <= 0 || longueurTitre <= debut)
        return {debut, 0};
    return {debut, longueurTitre - debut};
}

// Draws the title as runs in different fonts, one after the other, then the rule and the logo. It
// serves both screen and paper, with EnImpression choosing the colour and logo.
void IllustrationsViewController::collectionViewDrawEntete(DCCollectionView* collection, QPainter& peintre,
                                                           const QRectF& rect) {
    const QColor couleur = EnImpression() ? Qt::black : Qt::white;
    const QString titre = VersQString(titreVignettes());
    const int nombre = monCtrl ? monCtrl->DonneNbResultats() : 0;
    const auto [debut, longueur] = PlageEmphase(nombre, static_cast<int>(titre.size()));
    // The runs of the title: plain, emphasised, then the headword.
    std::vector<std::pair<QString, QFont>> morceaux;
    // Without emphasis the whole title goes into this first run, so no character is lost.
    morceaux.emplace_back(titre.left(longueur > 0 ? debut : titre.size()), PoliceEntete());
    if (longueur > 0)
        morceaux.emplace_back(titre.mid(debut), PoliceEmphase());
    if (monCtrl && monCtrl->DonneMotResultat()) {
        const QString vedette = VersQString(monCtrl->DonneVedetteAffichee());
        // A title that names the word already does not repeat it.
        if (!vedette.isEmpty() && !titre.contains(vedette))
            morceaux.emplace_back(QStringLiteral(", ") + vedette, PoliceEntete());
    }
    const QPixmap logo = donneLogo();
    const QSizeF tailleLogo = logo.deviceIndependentSize();
    const double largeurDocument = collection->document()->width();
    // The title's zone stops short of the logo. In a document 800 wide with a logo of 100, it runs
    // from 10 to 680 and the logo starts at 684.
    const QRectF zone(10, 10, largeurDocument - tailleLogo.width() - 30, 25);
    peintre.save();
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(couleur);
    peintre.setClipRect(zone);
    double x = zone.x();
    for (const auto& [texte, police] : morceaux) {
        const QFontMetricsF mesures(police);
        // Each run gets the width left by those before it and is shortened to fit.
        const double reste = zone.right() - x;
        if (reste <= 0)
            break;
        const QString montre = mesures.elidedText(texte, Qt::ElideRight, reste);
        peintre.setFont(police);
        peintre.drawText(QRectF(x, zone.y(), reste, zone.height()), Qt::AlignLeft | Qt::AlignVCenter, montre);
        x += mesures.horizontalAdvance(montre);
        // A shortened run ends the title, as further text after the ellipsis would read as its
        // continuation.
        if (montre != texte)
            break;
    }
    // The clipping to the title's zone must be lifted here, because the rule and the logo both lie
    // outside it.
    peintre.restore();
    peintre.setPen(QPen(couleur, 1));
    peintre.drawLine(QPointF(rect.x() + 10, 40.5), QPointF(rect.x() + rect.width() - 10, 40.5));
    peintre.drawPixmap(QPointF(largeurDocument - tailleLogo.width() - 16, 3), logo);
}

void IllustrationsViewController::collectionViewDrawPiedDePage(DCCollectionView*, QPainter& peintre, const QRectF& rect) {
    const QColor couleur = EnImpression() ? Qt::black : Qt::white;
    peintre.save();
    peintre.setPen(QPen(couleur, 1));
    // On screen the rule is above the text, which begins at 10.5; in printing it is drawn lower,
    // at 25.5.
    const double y = rect.y() + (EnImpression() ? 25.5 : 5.5);
    peintre.drawLine(QPointF(rect.x() + 10, y), QPointF(rect.x() + rect.width() - 10, y));
    QFont police = DonneFontInterface();
    police.setPointSizeF(10);
    peintre.setFont(police);
    peintre.drawText(QRectF(rect.x() + 10, rect.y() + 10.5, rect.width() - 20, rect.height() - 15.5),
                     Qt::AlignRight | Qt::AlignTop,
                     VersQString(_Tr("Vignettes réduites des planches du dictionnaire visuel © Tolvane")));
    peintre.restore();
}

// ---- Screen delegate

void IllustrationsViewController::ecranVisuelDidChangeSelection(EcranVisuel* ecran) {
    // The user picked a label on the screen: it is recorded in the field and the controller, as in
    // setSelectedEtiquette.
    monEtiquetteSelectionnee = ecran->etiquetteSelectionnee();
    if (monCtrl)
        monCtrl->MetsEtiquette(monEtiquetteSelectionnee);
    afficheMotRemplacement();
}

// This form receives a text and no label number, so the current label stays unchanged.
void IllustrationsViewController::ecranVisuelDidChangeSelection(const UniChaine& texte) {
    if (monCtrl)
        monCtrl->MetsSelection(nullptr, texte);
    afficheMotRemplacement();
}

// ---- Contextual menu of the screen

void IllustrationsViewController::Consulte(int type, const UniChaine& mot) {
    // Looks the word up in the work of the given type. A page that isn't in a window does nothing.
    FenDictionnairesCocoa* fenetre = ctrlFen();
    if (!fenetre)
        return;
    if (CtrlBibliothequeImpl* bibliotheque = fenetre->monCtrlBibliotheque()) {
        // The selection must be set first, since the consultation works on it and receives no word
        // of its own.
        bibliotheque->MetsSelection(mot);
        bibliotheque->ConsulteSelectionDans(type);
    } else if (type == CtrlDictionnaires::kTypeDefinitions) {
        // Without a library controller, the window can still serve definitions; the other types
        // are then left without effect.
        fenetre->motCliquePourDef(mot);
    }
}

void IllustrationsViewController::menuNeedsUpdate(QMenu* menu) {
    // clear() also deletes the actions the menu owns, and their connections with them, so
    // reopening doesn't pile up entries.
    menu->clear();
    // At most five words are kept, so that a long caption does not stretch the menu.
    const UniChaine mot = TronqueApresEspaces(monCtrl ? monCtrl->DonneSelectionOuMot() : UniChaine(), 5);
    FenDictionnairesCocoa* fenetre = ctrlFen();
    for (const int type : {17, 12}) {
        // The window's title of the work has its word in bold.
        QAction* action = fenetre ? CreeElementMenuBalise(fenetre->titrePourTypeDictionnaire(type, mot), menu)
                                  : new QAction(VersQString(mot), menu);
        menu->addAction(action);
        // The word and the type also travel with the action, for code that holds the action and
        // not the lambda.
        action->setData(VersQString(mot));
        action->setProperty("tag", type);
        // Without a word the entries stay visible but can't be chosen.
        action->setEnabled(!mot.EstVide());
        // Type and word are captured by value, as both are gone when the action is triggered.
        connect(action, &QAction::triggered, this, [this, type, mot] { Consulte(type, mot); });
    }
    menu->addSeparator();
    if (fenetre)
        fenetre->ajouteItemsMenuCtxlWebView(menu, monEcran);
}

// ---- Export

bool IllustrationsViewController::validateMenuItem(const QString& action) const {
    // The single place for these rules: exporter and print ask here before acting, and so does
    // ValideCommandePage. Printing needs a screen or at least one thumbnail, export needs a
    // screen, and an unknown name is refused.
    if (action == QLatin1String("printFenetre"))
        return estModeEcran() || !mesItems.empty();
    if (action == QLatin1String("exporter"))
        return estModeEcran();
    return action == QLatin1String("motCliquePourDef");
}

void IllustrationsViewController::exporter() {
    if (!validateMenuItem(QStringLiteral("exporter")))
        return;
    const QString proposition = VersQString(monTitre) + QStringLiteral(".jpg");
    QString chemin;
    if (ChoixExport()) {
        // A chooser answers with a path, or with an empty one to cancel, just as the dialog does.
        chemin = ChoixExport()(maVueRacine, proposition);
    } else {
        chemin = QFileDialog::getSaveFileName(maVueRacine, VersQString(_Tr("Exporter l’illustration")), proposition,
                                              QStringLiteral("JPEG (*.jpg *.jpeg)"));
    }
    if (!chemin.isEmpty())
        exporteVers(chemin);
}

bool IllustrationsViewController::exporteVers(const QString& chemin) {
    // The visible widget itself is drawn, resized for the moment, so the picture is 800 by 550
    // whatever the window's size. Its former size is restored straight after.
    const QSize taille = monEcran->size();
    monEcran->resize(kTailleExport);
    // JPEG has no transparency, so the image has no alpha channel and starts white for any area
    // the screen does not paint.
    QImage image(kTailleExport, QImage::Format_RGB32);
    image.fill(Qt::white);
    monEcran->render(&image);
    monEcran->resize(taille);
    // The picture is encoded in memory first, so a failure to encode happens before the file is
    // touched.
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QImageWriter ecrivain(&tampon, "jpg");
    ecrivain.setQuality(100);
    UniChaine raison;
    if (!ecrivain.write(image))
        raison = DepuisQString(ecrivain.errorString());
    else {
        // Both families of exceptions end in the same alert, and none leaves the method. True is
        // returned only once the file has been written.
        try {
            sdd::EcritFichierAtomique(DepuisQStringChemin(chemin), std::string_view(octets.constData(),
                                                                                    static_cast<std::size_t>(octets.size())));
            return true;
        } catch (const sdd::exceptions::Exception& e) {
            raison = e.MessageComplet();
        } catch (const std::exception& e) {
            raison = UniChaine::DepuisUTF8(e.what());
        }
    }
    // Nothing was written in the file's place: the previous file, if any, is left as it was.
    DAlerteDeleguay::DAlerteParDeleguay(DAlerteInfo(DAlerteInfo::kTypeDialogueErreur,
                                                    _Tr("L’illustration n’a pas pu être exportée."),
                                                    sdd::Remplis(_Tr("Fichier : {1}\n{2}"), {DepuisQString(chemin), raison})));
    return false;
}

// ---- Printing

void IllustrationsViewController::ImprimeEcran(QPrinter& imprimante, const QString& titre, bool& succes) {
    EcranVisuel ecran(mesDonnees);
    ecran.resize(600, 400);
    ecran.setModeAffichage(monEcran->modeAffichage());
    auto* item = qobject_cast<VignetteCollectionItem*>(maCollection->selectedObject());
    // The selected thumbnail decides the screen; without one, the entry on display does. The label
    // is 0 here, not the one selected on the page.
    ecran.afficherEcran(item ? item->idEcran() : EcranDeEntree(*mesDonnees, monEcran->ecranAffichay()), 0);
    ecran.setCopyrightEstAffichay(monEcran->copyrightEstAffichay());
    ImpressionView vue({&ecran}, std::vector<QString>{titre}, titre);
    vue.setFenetre(maVueRacine->window());
    succes = vue.Imprime(imprimante);
}

// Prints the visible panel on a printer already set up, without a dialog. An empty `titre` is
// replaced by the page's own, and `succes` stays false when there was nothing to print.
void IllustrationsViewController::Imprime(std::shared_ptr<QPrinter> imprimante, const QString& titre,
                                          std::function<void(bool)> fin) {
    bool succes = false;
    // Switches the header, footer and logo to their printing colours. It must be cleared before
    // rafraichirLogo runs below, or the page would keep the printing logo.
    monPourImpression = true;
    if (imprimante && mesDonnees) {
        if (estModeEcran()) {
            ImprimeEcran(*imprimante, titre.isEmpty() ? VersQString(monTitre) : titre, succes);
        } else if (!mesItems.empty()) {
            maCollection->setNomApp(VersQString(DonneNomEtVersionProduit()), VersQString(DonneCopyrightProduit()));
            // The collection stays in its printing state just for this call and is put back
            // whatever the result.
            maCollection->setEnImpression(true);
            succes = UtilitairesImpression::ImprimeVue(*imprimante, *maCollection->document(),
                                                       UtilitairesImpression::kMargeSupTexte,
                                                       UtilitairesImpression::kMargeInfSansNote,
                                                       titre.isEmpty() ? VersQString(titreVignettes()) : titre);
            maCollection->setEnImpression(false);
        }
    }
    monPourImpression = false;
    rafraichirLogo();
    // The answer comes on a later turn of the event loop, after this method has returned. The page
    // is the timer's context, so `fin` is not called if the page is destroyed first.
    if (fin)
        QTimer::singleShot(0, this, [fin = std::move(fin), succes] { fin(succes); });
}

void IllustrationsViewController::print() {
    if (!validateMenuItem(QStringLiteral("printFenetre")))
        return;
    if (estModeVignettes()) {
        // The collection prints every thumbnail through the application's printing.
        maCollection->setNomApp(VersQString(DonneNomEtVersionProduit()), VersQString(DonneCopyrightProduit()));
        maCollection->print();
        return;
    }
    // The dialog may outlive the page, so the function holds the page weakly and the title by
    // copy. If the page is gone when printing starts, it answers false.
    QPointer<IllustrationsViewController> suivi(this);
    const QString titre = VersQString(monTitre);
    UtilitairesImpression::LanceAvecDialogue(
        maVueRacine->window(), UtilitairesImpression::kMargeSupTexte, UtilitairesImpression::kMargeInfSansNote,
        [suivi, titre](QPrinter& imprimante) {
            bool succes = false;
            if (suivi) {
                // Set around the drawing itself and not around the dialog, so the page keeps its
                // screen colours while the user chooses.
                suivi->monPourImpression = true;
                suivi->ImprimeEcran(imprimante, titre, succes);
                suivi->monPourImpression = false;
            }
            return succes;
        },
        {});
}

// ---- Registration

void EnregistrePageIllustrations() {
    // Gives the collection class its printing function, which takes any collection and not just
    // this page's. Both widgets are followed weakly, because either can disappear while the dialog
    // is open.
    DCCollectionView::MetsImprimeur([](DCCollectionView& collection, QWidget& document) {
        QPointer<DCCollectionView> suivie(&collection);
        QPointer<QWidget> suivi(&document);
        UtilitairesImpression::LanceAvecDialogue(
            collection.window(), UtilitairesImpression::kMargeSupTexte, UtilitairesImpression::kMargeInfSansNote,
            [suivie, suivi](QPrinter& imprimante) {
                if (!suivie || !suivi)
                    return false;
                // While this is set, EnImpression answers true for the page, and its header and
                // footer are drawn for paper.
                suivie->setEnImpression(true);
                const bool succes = UtilitairesImpression::ImprimeVue(
                    imprimante, *suivi, UtilitairesImpression::kMargeSupTexte, UtilitairesImpression::kMargeInfSansNote,
                    suivie->window()->windowTitle());
                suivie->setEnImpression(false);
                return succes;
            },
            {});
    });
    // The factory creates the page by this name. The page's view is placed under the parent, while
    // the page object goes to the caller through the returned pointer.
    FabriqueVuesPagesWeb::Instance().EnregistreClasse("IllustrationsViewController", [](QWidget* parent) {
        auto page = std::make_unique<IllustrationsViewController>();
        if (parent)
            page->vue()->setParent(parent);
        return std::unique_ptr<IVuePage>(std::move(page));
    });
}

namespace {
// The module's archive is linked whole: the page joins the factory as the module loads.
[[maybe_unused]] const bool gPageEnregistree = [] {
    // Runs while the constant is initialised at load time; the returned value serves only to give
    // it an initialiser.
    EnregistrePageIllustrations();
    return true;
}();
} // namespace

// Print is the one command this page takes over; the base class answers for the others.
bool IllustrationsViewController::ExecuteCommandePage(eCommandePage commande) {
    if (commande != eCommandePage::kPrint)
        return OuvrageViewController::ExecuteCommandePage(commande);
    print();
    return true;
}

// Uses the same test as print(), so the command is enabled exactly when printing would go ahead.
std::optional<bool> IllustrationsViewController::ValideCommandePage(eCommandePage commande) {
    if (commande != eCommandePage::kPrint)
        return OuvrageViewController::ValideCommandePage(commande);
    return validateMenuItem(QStringLiteral("printFenetre"));
}
