/*
 * Models and draws the thumbnails of illustrations, each with a picture and a pop-up menu of its
 * parts. A bound VignetteView asks its VignetteCollectionItem for both from paintEvent, and the
 * first request runs lazyLoading, which reads the shared data and has the page build the menu. A
 * choice in PopUpButtonBlanc, or a click on a selected picture, sets the item's index;
 * changerLaSelection then remakes the picture and imageChanged brings it back to the view. The
 * menu belongs to the item, and the button only watches it through a QPointer.
 */
#include "Vignettes.h"

#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/VignetteVisuel.h"

#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include <algorithm>

using namespace visuel;

// ---- Menu items ----------------------------------------------------------------------------------

namespace ElementMenuVignette {

namespace {
// Property names shared by cree, which writes them, and the readers below. An action without them
// reads as an empty title, 0 or null, just as a null action does.
constexpr const char* kTitre = "vignetteTitre";
constexpr const char* kIndentation = "vignetteIndentation";
constexpr const char* kTag = "vignetteTag";
constexpr const char* kObjet = "vignetteObjet";
} // namespace

QString titre(const QAction* action) { return action ? action->property(kTitre).toString() : QString(); }
int indentation(const QAction* action) { return action ? action->property(kIndentation).toInt() : 0; }
std::uint32_t tag(const QAction* action) { return action ? action->property(kTag).toUInt() : 0; }
VignetteCollectionItem* objet(const QAction* action) {
    return action ? qobject_cast<VignetteCollectionItem*>(action->property(kObjet).value<QObject*>()) : nullptr;
}

// The menu is only the action's parent: it frees the action even if nobody adds it. Level 2 puts
// four em spaces before the text, while the title property keeps the bare title.
QAction* cree(QMenu* menu, const UniChaine& titreItem, int niveau, std::uint32_t tagItem, VignetteCollectionItem* objetItem) {
    const QString texte = VersQString(titreItem);
    // Menus have no indentation of their own: em spaces stand for it.
    auto* action = new QAction(QString(niveau * 2, QChar(0x2003)) + texte, menu);
    action->setProperty(kTitre, texte);
    action->setProperty(kIndentation, niveau);
    action->setProperty(kTag, tagItem);
    action->setProperty(kObjet, QVariant::fromValue<QObject*>(objetItem));
    return action;
}

} // namespace ElementMenuVignette

namespace {

UniChaine Titre(const DonneesVisuelFormatQuillane& donnees, std::uint32_t entree) {
    const std::shared_ptr<const UniChaine> titre = donnees.DonneTitreEcran(entree);
    return titre ? *titre : UniChaine();
}

// Decimal text is the key of mesRectsSelection; sousImageAuxCoordonnees turns it back into a
// number.
QString Cle(std::uint32_t etiquette) { return QString::number(etiquette); }

} // namespace

// ---- VignetteCollectionItem ----------------------------------------------------------------------

VignetteCollectionItem::VignetteCollectionItem(std::uint32_t typIllustration, IFenIllustrations* page,
                                               const DonneesVisuelFormatQuillane* donnees)
    : monTypIllus(typIllustration), monTabObjet(dynamic_cast<QObject*>(page)), monTab(page), mesDonnees(donnees) {}

// lazyLoading makes the menu without a parent, so the item must delete it. The QPointer is null if
// it has already gone.
VignetteCollectionItem::~VignetteCollectionItem() { delete monMenu.data(); }

// Once loaded, the picture is remade only after setImage was given a null one; otherwise the kept
// one is returned.
const QImage& VignetteCollectionItem::image() {
    if (!monEstCharge)
        lazyLoading();
    else if (!monImageDonnee)
        changerLaSelection(nullptr);
    return monImage;
}

// Can still be null after loading: without data, page or sub-images no menu is made.
QMenu* VignetteCollectionItem::menu() {
    if (!monEstCharge)
        lazyLoading();
    return monMenu;
}

void VignetteCollectionItem::setImage(const QImage& image) {
    // A null picture is made again, from the bytes and the chosen sub-image, at the next request.
    monImage = image;
    monImageDonnee = !image.isNull();
    emit imageChanged();
}

// Takes ownership: the previous menu is deleted, unless the same one is set again.
void VignetteCollectionItem::setMenu(QMenu* menu) {
    if (monMenu && monMenu != menu)
        delete monMenu.data();
    monMenu = menu;
}

// The early return ends the round trip with the view: this signal calls the view's setter, which
// calls this one again with the same value.
void VignetteCollectionItem::setVignetteSelectionnee(bool selectionnee) {
    if (maVignetteSelectionnee == selectionnee)
        return;
    maVignetteSelectionnee = selectionnee;
    emit vignetteSelectionneeChanged(selectionnee);
}

void VignetteCollectionItem::_setSelectedIndex(int index) {
    if (monSelectedIndex == index)
        return;
    monSelectedIndex = index;
    emit selectedIndexChanged(index);
}

// The index is stored and announced before the page saves, so that the page reads the new choice.
// The picture follows only for levels 0 and 1; a label at level 2 leaves it as it is.
void VignetteCollectionItem::setSelectedIndex(int index) {
    const int ancien = monSelectedIndex;
    _setSelectedIndex(index);
    if (index == ancien)
        return;
    if (monTab && (!monTabObjet.isNull() || !dynamic_cast<QObject*>(monTab)))
        monTab->sauvegarderEtiquettesSelectionnees();
    if (!monMenu || index < 0 || index >= monMenu->actions().size())
        return;
    QAction* item = monMenu->actions().at(index);
    if (ElementMenuVignette::indentation(item) <= 1)
        changerLaSelection(item);
}

void VignetteCollectionItem::laSelectionAChange(PopUpButtonBlanc* bouton) {
    if (monTab && bouton)
        monTab->afficherEtiquette(bouton->selectedItem());
}

// Sub-images without a known rectangle are stored with an empty one and skipped here. Where
// rectangles overlap, the first in text order of the keys wins: "10" comes before "9".
std::uint32_t VignetteCollectionItem::sousImageAuxCoordonnees(QPointF point) const {
    for (auto it = mesRectsSelection.constBegin(); it != mesRectsSelection.constEnd(); ++it)
        if (!it.value().isEmpty() && it.value().contains(point))
            return it.key().toUInt();
    return 0;
}

QImage VignetteCollectionItem::ImageSimple() const { return VignetteVisuel::donneImageAvecDonnees(mesDonneesImage); }

// Makes the highlighted picture for a sub-image, or the plain one when there is no item, no usable
// rectangle or no result from the drawing.
void VignetteCollectionItem::changerLaSelection(QAction* item) {
    if (!item && monMenu && monSelectedIndex >= 0 && monSelectedIndex < monMenu->actions().size())
        item = monMenu->actions().at(monSelectedIndex);
    QImage image;
    if (item) {
        // The level is tested as well as the tag, because a sub-image may bear the screen's own
        // label: the screen item would then find that rectangle and be highlighted.
        const auto rect = mesRectsSelection.constFind(Cle(ElementMenuVignette::tag(item)));
        if (rect != mesRectsSelection.constEnd() && ElementMenuVignette::indentation(item) == 1 &&
            rect->width() != 0 && rect->height() != 0)
            image = VignetteVisuel::donneImageAvecDonnees(mesDonneesImage, *rect);
    }
    if (image.isNull())
        image = ImageSimple();
    monImage = image;
    // Set before the signal: the view answers imageChanged by calling image(), which would
    // otherwise come back here without end.
    monImageDonnee = true;
    emit imageChanged();
}

// Fills the picture first, then the menu and the rectangles, so that a thumbnail without
// sub-images still has its plain picture.
void VignetteCollectionItem::lazyLoading() {
    // Set at the start, so that calls to image() or menu() made during loading do not begin it
    // again, and an illustration without data is not retried.
    monEstCharge = true;
    if (!mesDonnees)
        return;
    // Bytes already given through setDonneesImage are kept. The QByteArray makes its own copy, so
    // the shared buffer need not outlive this block.
    if (mesDonneesImage.isEmpty())
        if (const std::shared_ptr<sdd::TamponMemoire> octets = mesDonnees->DonneVignette(monTypIllus, 0))
            mesDonneesImage = QByteArray(reinterpret_cast<const char*>(octets->Donnees()),
                                         static_cast<qsizetype>(octets->Taille()));
    // Bytes that do not decode give an empty picture: the thumbnail still works.
    monImage = ImageSimple();
    monImageDonnee = true;
    // The two parts must be stored before idEcran() is called, since it builds its result from
    // them.
    const std::uint32_t a = mesDonnees->DonneEcranIllustration(monTypIllus);
    monNoEcran = mesDonnees->DonnePremierePartieIdEcran(a);
    monNoSousEcran = static_cast<int>(mesDonnees->DonneSecondePartieIdEcran(a));
    const IdEcran ecran = idEcran();
    const Liste<SousImage> sousImages = mesDonnees->DonneSousImages(ecran);
    if (sousImages.EstVide() || !monTab)
        return;
    auto* menu = new QMenu();
    QMap<QString, QRectF> rects;
    const std::uint32_t j = mesDonnees->DonneEtiquetteEcran(ecran);
    // The screen is offered first, so that index 0, the initial selection, is the screen when the
    // page accepts its tag.
    monTab->ajouterMenuItemAvecTitre(Titre(*mesDonnees, j), 0, j, this, menu);
    std::vector<std::uint32_t> vues;
    for (const SousImage& sousImage : sousImages) {
        const std::uint32_t l = mesDonnees->DonneEtiquetteSousImage(sousImage.monNumero);
        // Looked up before the label is added, or each one would count as already seen. Several
        // sub-images can share a label.
        const bool dejaVue = std::find(vues.begin(), vues.end(), l) != vues.end();
        vues.push_back(l);
        // A sub-image with label 0 is passed over together with its own labels.
        if (l == 0)
            continue;
        // One item per label. A sub-image bearing the screen's label gets its own only if there
        // are at least two sub-images and it has a rectangle: screen 50 with the single sub-image
        // 50 shows just the screen.
        if (!dejaVue && (l != j || sousImages.Taille() >= 2)) {
            double gauche = 0, haut = 0, droite = 0, bas = 0;
            QRectF rect;
            // The data give the four edges and QRectF wants a size: left 0.25 and right 0.75 make
            // a width of 0.5.
            if (mesDonnees->DonneRectSelection(l, gauche, haut, droite, bas))
                rect = QRectF(gauche, haut, droite - gauche, bas - haut);
            if (!rect.isNull() || l != j) {
                rects.insert(Cle(l), rect);
                monTab->ajouterMenuItemAvecTitre(Titre(*mesDonnees, l), 1, l, this, menu);
            }
        }
        // The sub-image's own label is skipped, as its item at level 1 stands for it.
        for (const std::uint32_t m : sousImage.mesEtiquettes) {
            if (m == l)
                continue;
            // Labels of a repeated sub-image join the first one's group. With 10 holding 11, 20
            // holding 21, then 10 holding 12, the order is 10, 11, 12, 20, 21.
            if (dejaVue)
                monTab->ajouterMenuItemAvecTitre(Titre(*mesDonnees, m), 2, m, this, menu, l);
            else
                monTab->ajouterMenuItemAvecTitre(Titre(*mesDonnees, m), 2, m, this, menu);
        }
    }
    monEtiquette = j;
    // The menu and the rectangles must be in place before changerLaSelection, which looks up the
    // selected index in both.
    setMenu(menu);
    mesRectsSelection = rects;
    changerLaSelection(nullptr);
}

// ---- PopUpButtonBlanc ----------------------------------------------------------------------------

PopUpButtonBlanc::PopUpButtonBlanc(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_Hover);
    // A click on the pop-up does not take the keyboard focus.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
}

QFont PopUpButtonBlanc::PoliceTitre() {
    QFont police = QApplication::font();
    police.setPointSizeF(11);
    police.setBold(true);
    return police;
}

// The button does not own the menu; it drops its connections to the old one and starts at entry 0,
// or -1 for a missing or empty menu.
void PopUpButtonBlanc::setMenu(QMenu* menu) {
    if (monMenu == menu)
        return;
    if (monMenu)
        disconnect(monMenu, nullptr, this, nullptr);
    monMenu = menu;
    monIndex = menu && !menu->actions().isEmpty() ? 0 : -1;
    if (menu) {
        connect(menu, &QMenu::triggered, this, [this](QAction* action) {
            if (!monMenu)
                return;
            // QMenu also reports actions of its submenus; those are not in this list and give -1.
            const int index = static_cast<int>(monMenu->actions().indexOf(action));
            if (index < 0)
                return;
            // Selected before the signal, because the receiver reads selectedItem().
            selectItemAtIndex(index);
            emit activated(index);
        });
        connect(menu, &QMenu::aboutToHide, this, [this] { monMenuOuvert = nullptr; });
    }
    update();
}

// An index out of range becomes -1, which leaves the title blank.
void PopUpButtonBlanc::selectItemAtIndex(int index) {
    const int nombre = monMenu ? static_cast<int>(monMenu->actions().size()) : 0;
    monIndex = index >= 0 && index < nombre ? index : -1;
    update();
}

// The range is tested again because the menu may have lost entries since the index was stored.
QAction* PopUpButtonBlanc::selectedItem() const {
    return monMenu && monIndex >= 0 && monIndex < monMenu->actions().size() ? monMenu->actions().at(monIndex) : nullptr;
}

void PopUpButtonBlanc::ouvreMenu() {
    if (!monMenu || monMenu->actions().isEmpty())
        return;
    monMenuOuvert = monMenu;
    monMenu->setActiveAction(selectedItem());
    // popup returns at once; the choice arrives later through triggered, and aboutToHide clears
    // monMenuOuvert.
    monMenu->popup(mapToGlobal(QPoint(0, height())), selectedItem());
}

void PopUpButtonBlanc::setPourImpression(bool impression) {
    if (monImpression == impression)
        return;
    monImpression = impression;
    update();
}

// For a button 150 wide the frame runs from 15 to 135. A title 40 wide is centred from 55 to 95;
// one of 120 or more keeps the whole frame.
QRectF PopUpButtonBlanc::titleRectAvecTitre(const QString& titre) const {
    QRectF cadre = QRectF(rect()).adjusted(15, 0, -15, 0);
    const double largeur = QFontMetricsF(PoliceTitre()).horizontalAdvance(titre);
    if (largeur < cadre.width())
        cadre = QRectF(cadre.center().x() - largeur / 2, cadre.y(), largeur, cadre.height());
    return cadre;
}

void PopUpButtonBlanc::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    peintre.setRenderHint(QPainter::Antialiasing);
    const QString titre = ElementMenuVignette::titre(selectedItem());
    const QRectF cadre = titleRectAvecTitre(titre);
    peintre.setFont(PoliceTitre());
    peintre.setPen(monImpression ? Qt::black : Qt::white);
    // The extra half point keeps rounding from eliding a title whose frame is exactly its own
    // width.
    const QString coupe = QFontMetricsF(PoliceTitre()).elidedText(titre, Qt::ElideRight, cadre.width() + 0.5);
    peintre.drawText(cadre, Qt::AlignLeft | Qt::AlignVCenter, coupe);
    // The border: only while the mouse is inside, never in print.
    if (monMouseInside && !monImpression && monMenu) {
        // Seven wide and five high, pointing down, centred on the title's height. It ends 12 right
        // of the title, within the margin of 15.
        const double haut = cadre.center().y() - 2.5;
        QPainterPath triangle;
        triangle.moveTo(cadre.right() + 5, haut);
        triangle.lineTo(cadre.right() + 12, haut);
        triangle.lineTo(cadre.right() + 8.5, haut + 5);
        triangle.closeSubpath();
        peintre.fillPath(triangle, Qt::white);
    }
}

void PopUpButtonBlanc::mousePressEvent(QMouseEvent* evenement) {
    // Ignored, so that the event goes on to the parent widget.
    if (evenement->button() != Qt::LeftButton) {
        evenement->ignore();
        return;
    }
    ouvreMenu();
}

void PopUpButtonBlanc::enterEvent(QEnterEvent*) {
    monMouseInside = true;
    update();
}

void PopUpButtonBlanc::leaveEvent(QEvent*) {
    monMouseInside = false;
    update();
}

// ---- VignetteView --------------------------------------------------------------------------------

VignetteView::VignetteView(QWidget* parent)
    : QWidget(parent), maVueImage(new QLabel(this)), monBoutonSelection(new PopUpButtonBlanc(this)),
      monBoutonAgrandissement(new QToolButton(this)) {
    resize(taille());
    // Without tracking, moves arrive only while a button is held, and the pointing hand would not
    // follow the mouse.
    setMouseTracking(true);
    maVueImage->setGeometry(rectImage());
    maVueImage->setAlignment(Qt::AlignCenter);
    // Clicks on the picture are the thumbnail's own.
    maVueImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The picture ends at y 121, above this row; the pop-up ends at x 158, where the enlargement
    // button begins.
    monBoutonSelection->setGeometry(8, 127, 150, 24);
    monBoutonAgrandissement->setGeometry(158, 129, 20, 20);
    monBoutonAgrandissement->setText(QStringLiteral("+"));
    monBoutonAgrandissement->setAutoRaise(true);
    monBoutonAgrandissement->setToolTip(VersQString(_Tr("Agrandir l’illustration")));
    monBoutonAgrandissement->setCursor(Qt::PointingHandCursor);
    monBoutonAgrandissement->hide();
    // These children receive their own clicks, so the filter is what selects the thumbnail when
    // one of them is pressed.
    monBoutonSelection->installEventFilter(this);
    monBoutonAgrandissement->installEventFilter(this);
    connect(monBoutonAgrandissement, &QToolButton::clicked, this, &VignetteView::simulerDoubleClic);
    hide();
}

// Unbinds first: one connection has the item as its context and captures this view, so it could
// outlive the view.
VignetteView::~VignetteView() { setObjetConnectay(nullptr); }

// Old connections go first, so that the former item no longer reaches this view. The emptied
// picture and menu are what make ChargeImage fetch the new item's. An object of another type, or
// null, leaves the view hidden and unbound.
void VignetteView::setObjetConnectay(QObject* objet) {
    for (const QMetaObject::Connection& lien : std::as_const(mesLiens))
        disconnect(lien);
    mesLiens.clear();
    monBoutonSelection->setMenu(nullptr);
    maVueImage->clear();
    hide();
    monItem = nullptr;
    auto* item = qobject_cast<VignetteCollectionItem*>(objet);
    if (item) {
        monItem = item;
        show();
        mesLiens << connect(item, &VignetteCollectionItem::vignetteSelectionneeChanged, this,
                            &VignetteView::setVignetteSelectionnee);
        mesLiens << connect(item, &VignetteCollectionItem::selectedIndexChanged, monBoutonSelection,
                            &PopUpButtonBlanc::selectItemAtIndex);
        mesLiens << connect(item, &VignetteCollectionItem::imageChanged, this, [this] {
            // Bound once drawn: a cleared picture is made again through the item.
            if (monItem && !maVueImage->pixmap().isNull())
                maVueImage->setPixmap(QPixmap::fromImage(monItem->image()));
            else
                update();
        });
        // The index is stored before the page is told of the choice. Choosing the current entry
        // again changes no index but still sends it to the page.
        mesLiens << connect(monBoutonSelection, &PopUpButtonBlanc::activated, item, [this](int index) {
            if (!monItem)
                return;
            monItem->setSelectedIndex(index);
            monItem->laSelectionAChange(monBoutonSelection);
        });
        // Takes up the selection the item already has, since a signal comes only with a change.
        setVignetteSelectionnee(item->vignetteSelectionnee());
    }
    update();
}

// Passes the state to the item as well, whichever side it came from; the item ignores a value it
// already has.
void VignetteView::setVignetteSelectionnee(bool selectionnee) {
    maVignetteSelectionnee = selectionnee;
    if (monItem)
        monItem->setVignetteSelectionnee(selectionnee);
    const bool impression = monCollectionView && monCollectionView->estEnImpression();
    monBoutonAgrandissement->setVisible(selectionnee && !impression);
    update();
}

void VignetteView::setEnImpression(bool impression) {
    monBoutonSelection->setPourImpression(impression);
    monBoutonAgrandissement->setVisible(maVignetteSelectionnee && !impression);
    update();
}

void VignetteView::simulerDoubleClic() {
    if (monCollectionView)
        monCollectionView->itemAction(this);
}

// Picture and menu are fetched separately, each only while the view lacks it. When the item has
// none, later paints ask again but do not reload the data.
void VignetteView::ChargeImage() {
    if (!monItem)
        return;
    if (maVueImage->pixmap().isNull()) {
        const QImage& image = monItem->image();
        if (!image.isNull())
            maVueImage->setPixmap(QPixmap::fromImage(image));
    }
    if (!monBoutonSelection->menu()) {
        // The button's setMenu goes back to entry 0, so the item's index is restored.
        // _setSelectedIndex is used because it does not make the page save.
        const int index = monItem->selectedIndex();
        monBoutonSelection->setMenu(monItem->menu());
        monItem->_setSelectedIndex(index);
        monBoutonSelection->selectItemAtIndex(index);
    }
}

void VignetteView::paintEvent(QPaintEvent*) {
    if (!monItem)
        return;
    // Loading from the paint event means that a thumbnail never shown costs nothing.
    ChargeImage();
    const bool impression = monCollectionView && monCollectionView->estEnImpression();
    if (maVignetteSelectionnee && !impression) {
        QPainter peintre(this);
        peintre.setRenderHint(QPainter::Antialiasing);
        peintre.setPen(Qt::NoPen);
        peintre.setBrush(QColor(128, 128, 128, 160));
        peintre.drawRoundedRect(QRectF(rect()), 5, 5);
    }
}

QList<QRectF> VignetteView::rectanglesCurseur() const {
    QList<QRectF> rects;
    const QRectF visible = rect();
    if (!maVignetteSelectionnee) {
        rects << (QRectF(maVueImage->geometry()) & visible);
        return rects;
    }
    rects << (QRectF(monBoutonAgrandissement->geometry()) & visible);
    if (monItem && monItem->permetLaSelection()) {
        const QRect image = maVueImage->geometry();
        for (const QRectF& r : monItem->rectanglesPermettantLaSelection())
            if (!r.isEmpty())
                rects << (QRectF(r.x() * image.width() + image.x(), r.y() * image.height() + image.y(),
                                 r.width() * image.width(), r.height() * image.height()) &
                          visible);
    }
    return rects;
}

void VignetteView::mouseMoveEvent(QMouseEvent* evenement) {
    // The cursor rectangles: the pointing hand over each.
    const QPointF point = evenement->position();
    const QList<QRectF> rects = rectanglesCurseur();
    const bool main = std::any_of(rects.begin(), rects.end(), [&](const QRectF& r) { return r.contains(point); });
    setCursor(main ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(evenement);
}

// Only a thumbnail already selected picks a sub-image; the first click just goes on to the
// collection. Position (92, 64.5) less the corner (10, 8), over 164 × 113, gives the fractions
// (0.5, 0.5).
void VignetteView::mousePressEvent(QMouseEvent* evenement) {
    if (maVignetteSelectionnee && monItem && evenement->button() == Qt::LeftButton) {
        const QRect image = maVueImage->geometry();
        const QPointF point = evenement->position() - QPointF(image.topLeft());
        const QPointF fractions(point.x() / image.width(), point.y() / image.height());
        if (fractions.x() >= 0 && fractions.x() <= 1 && fractions.y() >= 0 && fractions.y() <= 1) {
            const std::uint32_t etiquette = monItem->sousImageAuxCoordonnees(fractions);
            if (QMenu* menu = etiquette ? monItem->menu() : nullptr) {
                const QList<QAction*> actions = menu->actions();
                // The level is compared too, as the screen or a label may carry the same tag. If
                // the page left the sub-image out of the menu, nothing matches and the selection
                // stays.
                for (qsizetype i = 0; i < actions.size(); ++i)
                    if (ElementMenuVignette::indentation(actions[i]) == 1 &&
                        ElementMenuVignette::tag(actions[i]) == etiquette) {
                        monItem->setSelectedIndex(static_cast<int>(i));
                        monItem->changerLaSelection(actions[i]);
                        break;
                    }
            }
        }
    }
    // Then the collection's own handling: selection and double click.
    evenement->ignore();
}

// Selects the thumbnail on a left press over either button, then lets the event through, so the
// same click still works the button.
bool VignetteView::eventFilter(QObject* objet, QEvent* evenement) {
    if ((objet == monBoutonSelection || objet == monBoutonAgrandissement) &&
        evenement->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(evenement)->button() == Qt::LeftButton && !maVignetteSelectionnee && monItem &&
        monCollectionView) {
        monCollectionView->setSelectedObject(monItem);
        monCollectionView->setFocus(Qt::MouseFocusReason);
    }
    return QWidget::eventFilter(objet, evenement);
}
