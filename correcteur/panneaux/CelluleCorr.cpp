/*
 * Draws and hit-tests table cells through Qt item delegates: a text cell with an optional count
 * badge, and a pop-up cell. CelluleCorr is shared between rows, so PrepareRangee must load a row's
 * count and header state before that row is drawn, measured for its badge or tested. The badge is
 * made at the first count and receives the cell's target and text size. CelluleCorrPopup keeps no
 * row state: a press in its right-hand strip opens a menu, and the chosen index goes straight to
 * the model.
 */
#include "correcteur/panneaux/CelluleCorr.h"

#include "correcteur/panneaux/CelluleNbCas.h"
#include "correcteur/panneaux/CellulesDetections.h"
#include "correcteur/panneaux/OutlineViewCorr.h"
#include "correcteur/panneaux/TableViewCorr.h"

#include "fondation/qt/ChampTexte.h"
#include "fondation/qt/TexteAttribueQt.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <cmath>

namespace {

// Gives a pointer to attributes held on the view's side, not a copy. Any other kind of view, or a
// null one, gives null, and the caller then uses plain AttributsTexte.
const AttributsTexte* DonneAttributsVue(const QAbstractItemView* vue) {
    if (auto* table = qobject_cast<const TableViewCorr*>(vue))
        return &table->assistant()->attributsDefaut();
    if (auto* outline = qobject_cast<const OutlineViewCorr*>(vue))
        return &outline->assistant()->attributsDefaut();
    return nullptr;
}

} // namespace

// ---- CelluleCorr

CelluleCorr::CelluleCorr(double margeGauche, double margeDroite, unsigned nbCasMin, QObject* parent)
    : QStyledItemDelegate(parent), maMargeGauche(margeGauche), maMargeDroite(margeDroite), monNbCasMin(nbCasMin) {}

// Defined here, where CelluleNbCas is a complete type; the header only declares it, and the
// unique_ptr could not delete it there.
CelluleCorr::~CelluleCorr() = default;

std::unique_ptr<CelluleCorr> CelluleCorr::copie(QObject* parent) const {
    auto c = std::make_unique<CelluleCorr>(maMargeGauche, maMargeDroite, monNbCasMin, parent);
    // The fields are set directly because metsNbCas would create a badge. The copy can therefore
    // hold a count at or above the minimum and still have no badge, which is why the drawing code
    // tests both.
    c->monNbCas = monNbCas;
    c->monEstLigneEntete = monEstLigneEntete;
    c->monMultiplicateur = monMultiplicateur;
    c->maCible = maCible;
    c->maPreparation = maPreparation;
    return c;
}

void CelluleCorr::MetsCible(QObject* cible) {
    maCible = cible;
    if (monOvale)
        monOvale->metsCible(cible);
}

void CelluleCorr::metsNbCas(unsigned nombre) {
    monNbCas = nombre;
    if (!monOvale) {
        monOvale = std::make_unique<CelluleNbCas>();
        monOvale->metsCible(maCible);
        monOvale->setTextSizeMultiplier(monMultiplicateur);
        // The badge's redraw is the redraw of the table cell holding it.
        monOvale->metsMiseAJour([](CelluleNbCas& badge, QWidget* vue) {
            // The search starts at the host widget itself and climbs its parents. Without a
            // TableViewCorr among them, the whole host is repainted.
            for (QWidget* w = vue; w; w = w->parentWidget())
                if (auto* table = qobject_cast<TableViewCorr*>(w)) {
                    table->updateCell(&badge);
                    return;
                }
            if (vue)
                vue->update();
        });
    }
    // The count comes last because the badge measures its number here, with the size factor set
    // above.
    monOvale->metsNbCas(nombre);
}

void CelluleCorr::setTextSizeMultiplier(float facteur) {
    monMultiplicateur = facteur;
    if (monOvale) {
        monOvale->setTextSizeMultiplier(facteur);
        // The badge applies a new factor only when its count is set, so the same count is given
        // again.
        monOvale->metsNbCas(monNbCas);
    }
}

void CelluleCorr::PrepareRangee(const QModelIndex& index) {
    const QVariant nb = index.data(kRoleNbCasCorr);
    // A row without this role keeps the count of the row prepared before it. A model or hook that
    // gives a count for one row must therefore give one for the others too; the header flag below
    // follows the same rule.
    if (nb.isValid())
        metsNbCas(nb.toUInt());
    const QVariant entete = index.data(kRoleLigneEnteteCorr);
    if (entete.isValid())
        monEstLigneEntete = entete.toBool();
    // The hook runs last, so it can override what the roles gave.
    if (maPreparation)
        maPreparation(*this, index);
}

QRectF CelluleCorr::donneRectMoinsMarges(const QRectF& cadre) const {
    return QRectF(cadre.x() + maMargeGauche, cadre.y(), cadre.width() - (maMargeGauche + maMargeDroite),
                  cadre.height());
}

// Expects a frame already reduced by the margins. With a cell 200 wide, margins of 5 and 10 and a
// badge 24 wide, the reduced frame ends at 190 and the badge starts at 166. The vertical offset is
// rounded down: a badge 13 high in a row of 20 sits 3 below the top.
QRectF CelluleCorr::donneRectOvale(const QRectF& cadre) const {
    const QSizeF taille = monOvale ? monOvale->cellSize() : QSizeF();
    return QRectF(cadre.x() + cadre.width() - taille.width(),
                  cadre.y() + std::floor((cadre.height() - taille.height()) * 0.5), taille.width(), taille.height());
}

QRectF CelluleCorr::donneRectTracking(const QRectF& cadre) const {
    if (monNbCas < monNbCasMin)
        return QRectF();
    return donneRectOvale(donneRectMoinsMarges(cadre));
}

unsigned CelluleCorr::hitTestForEvent(const QPointF& point, const QRectF& cadre) const {
    if (donneRectOvale(donneRectMoinsMarges(cadre)).contains(point))
        return kHitContenu | kHitTrackable;
    return cadre.contains(point) ? kHitContenu : kHitAucun;
}

bool CelluleCorr::trackMouse(const QPointF& point, const QRectF& cadre, QAbstractItemView& vue,
                             const QModelIndex& index) {
    // The table is told before the pill is tested, so it holds this cell even when the press
    // misses and the answer is false.
    if (auto* table = qobject_cast<TableViewCorr*>(&vue))
        table->prendsCelluleTracking(this, index);
    if (!monOvale)
        return false;
    return monOvale->startTrackingAt(point, donneRectOvale(donneRectMoinsMarges(cadre)), vue.viewport());
}

// Tests the rounded pill, whereas hitTestForEvent tests its rectangle: a point in a corner is
// trackable there but is no click here.
bool CelluleCorr::clicEstDansOvale(const QPointF& point, const QRectF& cadre) const {
    if (monNbCas < monNbCasMin || !monOvale)
        return false;
    return monOvale->clicEstDansOvale(point, donneRectOvale(donneRectMoinsMarges(cadre)));
}

void CelluleCorr::drawInteriorWithFrame(QPainter& peintre, const QRectF& cadre, const QAbstractItemView* vue,
                                        const QVariant& valeur, bool selectionne) const {
    // Text: an attributed text as it is; a string or a number in the list's attributes.
    TexteAttribue texte;
    if (valeur.metaType() == QMetaType::fromType<TexteAttribue>()) {
        texte = valeur.value<TexteAttribue>();
    } else if (valeur.isValid()) {
        const AttributsTexte* attributs = DonneAttributsVue(vue);
        texte = TexteAttribue(DepuisQString(valeur.toString()), attributs ? *attributs : AttributsTexte());
    }
    const QRectF r = donneRectMoinsMarges(cadre);
    const double t = DonneHauteurLigne(texte);
    // The line is centred, and a header row moves down by 30% of the free height. In a row of 30
    // with a line of 14, the text starts at 8, or at 12.8 for a header. A line taller than the row
    // starts above it and is cut by the intersection below.
    double y0 = r.y() + r.height() * 0.5 - t * 0.5;
    if (monEstLigneEntete && r.height() > t)
        y0 += (r.height() - t) * 0.3;
    QRectF zone = r.intersected(QRectF(r.x(), y0, r.width(), t));
    if (monNbCas >= monNbCasMin && monOvale) {
        const QRectF ovale = donneRectOvale(r);
        monOvale->drawInteriorWithFrame(peintre, ovale, vue ? vue->viewport() : nullptr);
        // The text gives up the badge's width plus a gap of 4. In a narrow column the width stops
        // at 0 instead of turning negative.
        zone.setWidth(std::max(0.0, zone.width() - (ovale.width() + 4)));
    }
    // This return comes after the badge is drawn, so a row with no text, or no room for it, still
    // shows its count.
    if (texte.EstVide() || zone.isEmpty())
        return;
    // A temporary field renders the text into an image. As it is a widget, this drawing must stay
    // on the GUI thread.
    ChampTexte champ;
    champ.setAttribute(Qt::WA_DontShowOnScreen);
    if (vue)
        champ.setFont(vue->font());
    // A selected row in a list without the focus keeps the text's own colours.
    if (selectionne && vue && vue->hasFocus() && vue->isActiveWindow())
        champ.MetsCouleurTexte(vue->palette().color(QPalette::HighlightedText));
    champ.MetsTexteAttribue(texte);
    champ.resize(zone.size().toSize());
    // The image is sized in device pixels and then told its ratio: a zone of 100 by 14 at ratio 2
    // needs 200 by 28 pixels, and is still drawn at 100 by 14.
    QPixmap image(zone.size().toSize() * peintre.device()->devicePixelRatioF());
    image.setDevicePixelRatio(peintre.device()->devicePixelRatioF());
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the field's window background, so the row's selection shows
    // through the transparent image.
    champ.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    peintre.drawPixmap(zone.topLeft(), image);
}

void CelluleCorr::paint(QPainter* peintre, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem fond = option;
    initStyleOption(&fond, index);
    fond.text.clear();
    fond.icon = QIcon();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &fond, peintre, widget);
    // Qt declares paint const, but the shared cell must take this row's state before it draws;
    // without this call the previous row's badge would appear.
    const_cast<CelluleCorr*>(this)->PrepareRangee(index);
    drawInteriorWithFrame(*peintre, option.rect, qobject_cast<const QAbstractItemView*>(widget),
                          index.data(Qt::DisplayRole), option.state & QStyle::State_Selected);
}

QSize CelluleCorr::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize taille = QStyledItemDelegate::sizeHint(option, index);
    // Only the margins are added, rounded up: 2.5 and 3 add 6. The badge's width is not counted.
    taille.setWidth(taille.width() + static_cast<int>(std::ceil(maMargeGauche + maMargeDroite)));
    return taille;
}

// ---- CelluleCorrPopup

CelluleCorrPopup::CelluleCorrPopup(QObject* parent)
    : QStyledItemDelegate(parent), monOuverture(&CelluleCorrPopup::OuvreMenuChoix) {}

int CelluleCorrPopup::OuvreMenuChoix(const QStringList& choix, int courant, const QPoint& global) {
    QMenu menu;
    for (int i = 0; i < choix.size(); ++i) {
        QAction* action = menu.addAction(choix[i]);
        // The index travels with the action, so two choices with the same label stay distinct.
        action->setData(i);
        action->setCheckable(true);
        action->setChecked(i == courant);
    }
    // exec blocks until the menu closes and gives null when it is dismissed, which becomes −1.
    const QAction* choisie = menu.exec(global);
    return choisie ? choisie->data().toInt() : -1;
}

bool CelluleCorrPopup::trackMouse(const QPointF& point, const QRectF& cadre, QAbstractItemView& vue,
                                  const QModelIndex& index) {
    // In a cell that starts at 100 and is 80 wide, the menu opens from 168 on.
    if (point.x() < cadre.x() + cadre.width() - kZoneMenu)
        return false;
    QStringList choix = index.data(Qt::UserRole).toStringList();
    if (choix.isEmpty())
        choix << index.data(Qt::DisplayRole).toString();
    const int courant = index.data(Qt::EditRole).toInt();
    const QPoint global = vue.viewport()->mapToGlobal(cadre.bottomLeft().toPoint());
    const int choisi = monOuverture ? monOuverture(choix, courant, global) : -1;
    // A dismissed menu leaves the model alone, yet the press still counts as handled.
    if (choisi >= 0 && vue.model())
        vue.model()->setData(index, choisi, Qt::EditRole);
    return true;
}

void CelluleCorrPopup::paint(QPainter* peintre, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem fond = option;
    initStyleOption(&fond, index);
    fond.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &fond, peintre, widget);
    QStyleOptionComboBox bouton;
    bouton.rect = option.rect.adjusted(1, 0, -1, 0);
    bouton.state = option.state & (QStyle::State_Enabled | QStyle::State_Active);
    bouton.currentText = index.data(Qt::DisplayRole).toString();
    bouton.frame = false;
    bouton.fontMetrics = option.fontMetrics;
    bouton.palette = option.palette;
    // CC_ComboBox draws the button and arrow without the text, so the label is a second call,
    // drawn on top.
    style->drawComplexControl(QStyle::CC_ComboBox, &bouton, peintre, widget);
    style->drawControl(QStyle::CE_ComboBoxLabel, &bouton, peintre, widget);
}

bool CelluleCorrPopup::editorEvent(QEvent* evenement, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) {
    if (evenement->type() != QEvent::MouseButtonPress)
        return false;
    // The event type tested above is what makes this cast valid.
    auto* souris = static_cast<QMouseEvent*>(evenement);
    auto* vue = qobject_cast<QAbstractItemView*>(const_cast<QWidget*>(option.widget));
    if (souris->button() != Qt::LeftButton || !vue)
        return false;
    return trackMouse(souris->position(), option.rect, *vue, index);
}
