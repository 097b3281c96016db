/*
 * Provides table cells in two forms: widgets that receive a value and a background style, and item
 * delegates that paint rows straight through the platform style. The text widgets share a field in
 * a layout with adjustable margins, and derived cells decide how value and style combine into its
 * content. The delegates first let QStyledItemDelegate fill the option from the model, then change
 * its font or rectangle and draw the panel before the text. Their size hints add the same room
 * that their painting takes away.
 */
#include "fondation/qt/CellulesTable.h"

#include "fondation/qt/ChampTexte.h"
#include "fondation/qt/TexteAttribueQt.h"
#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/FontesNommees.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace {

// The truncate-tail paragraph style over the whole text.
void TronqueFin(TexteAttribue& texte) {
    AttributsTexte attributs;
    attributs.paragraphe = StyleParagraphe();
    attributs.paragraphe->coupure = StyleParagraphe::kTronqueFin;
    texte.AjouteAttributs(0, texte.Longueur(), attributs);
}

// An option without a widget falls back on the application's style, so drawing outside a view
// still works.
QStyle* StylePour(const QStyleOptionViewItem& option) {
    return option.widget ? option.widget->style() : QApplication::style();
}

// A string or a TexteAttribue into a field; false for any other value.
bool MetsValeurDansChamp(ChampTexte* champ, const QVariant& valeur) {
    if (!champ)
        return false;
    // Exact types again: an attributed text keeps its own runs, a string goes in as plain text,
    // and for anything else the field is left untouched.
    if (valeur.metaType() == QMetaType::fromType<TexteAttribue>()) {
        champ->MetsTexteAttribue(valeur.value<TexteAttribue>());
        return true;
    }
    if (valeur.metaType() == QMetaType::fromType<QString>()) {
        champ->MetsTexte(DepuisQString(valeur.toString()));
        return true;
    }
    return false;
}

void MultipliePolice(QFont& police, double facteur) {
    if (facteur != 1.0 && police.pointSizeF() > 0)
        police.setPointSizeF(police.pointSizeF() * facteur);
}

} // namespace

// ---- CelluleAvecMarges

CelluleAvecMarges::CelluleAvecMarges(QWidget* parent)
    : CelluleTableVue(parent), maDisposition(new QHBoxLayout(this)) {
    maDisposition->setContentsMargins(2, 0, 2, 0);
    maDisposition->setSpacing(4);
    auto* champ = new ChampTexte(this);
    maDisposition->addWidget(champ, 1);
    MetsChampTexte(champ);
}

// Each of the four margin setters starts from the current margins and replaces one side, so they
// can be called in any order.
void CelluleAvecMarges::MetsMargeGauche(int marge) {
    QMargins m = maDisposition->contentsMargins();
    m.setLeft(marge);
    maDisposition->setContentsMargins(m);
}

void CelluleAvecMarges::MetsMargeDroite(int marge) {
    QMargins m = maDisposition->contentsMargins();
    m.setRight(marge);
    maDisposition->setContentsMargins(m);
}

void CelluleAvecMarges::MetsMargeHaut(int marge) {
    QMargins m = maDisposition->contentsMargins();
    m.setTop(marge);
    maDisposition->setContentsMargins(m);
}

void CelluleAvecMarges::MetsMargeBas(int marge) {
    QMargins m = maDisposition->contentsMargins();
    m.setBottom(marge);
    maDisposition->setContentsMargins(m);
}

QMargins CelluleAvecMarges::DonneMarges() const {
    return maDisposition->contentsMargins();
}

void CelluleAvecMarges::MetsTextSizeMultiplier(double facteur) {
    monMultiplicateur = facteur;
    AppliqueTaille();
}

void CelluleAvecMarges::AppliqueTaille() {
    // The fields take the cell's font at the factor; runs with their own font keep it.
    monAjustementTaille = true;
    // Starts from the cell's own font, not the fields': going from factor 1.5 to 2 takes a 12
    // point font from 18 to 24, not to 36.
    QFont police = font();
    MultipliePolice(police, monMultiplicateur);
    // The search is recursive, so fields added by derived cells are scaled too; one created later
    // takes the factor the next time this runs.
    for (ChampTexte* champ : findChildren<ChampTexte*>())
        champ->setFont(police);
    monAjustementTaille = false;
}

void CelluleAvecMarges::changeEvent(QEvent* evenement) {
    // Once scaled, a field has its own point size and no longer follows the cell's, so a font
    // change has to be passed on here. The flag ignores font changes that arrive while the sizes
    // are being applied.
    if (evenement->type() == QEvent::FontChange && !monAjustementTaille)
        AppliqueTaille();
    CelluleTableVue::changeEvent(evenement);
}

// ---- CelluleTexteSimple

CelluleTexteSimple::CelluleTexteSimple(QWidget* parent)
    : CelluleAvecMarges(parent), monFond(new QFrame(this)) {
    monFond->setFrameShape(QFrame::NoFrame);
    // The frame is created after the text field and would otherwise be stacked on top of it.
    monFond->lower();
}

void CelluleTexteSimple::resizeEvent(QResizeEvent* evenement) {
    // The frame is not in the layout, so it is stretched over the whole cell by hand, margins
    // included.
    monFond->setGeometry(rect());
    CelluleAvecMarges::resizeEvent(evenement);
}

void CelluleTexteSimple::MetsValeurObjet(const QVariant& valeur) {
    CelluleAvecMarges::MetsValeurObjet(valeur);
    MetsValeurDansChamp(DonneChampTexte(), valeur);
}

void CelluleTexteSimple::MetsStyleFond(eStyleFond style) {
    CelluleAvecMarges::MetsStyleFond(style);
    ChampTexte* champ = DonneChampTexte();
    if (!champ)
        return;
    QColor couleur;
    // Order of choice: the dark style takes the highlight colour, else white, and ignores the
    // other two. All other styles take the fixed text colour, then the one found through the bound
    // path, and black when neither is valid.
    if (style == kStyleFondFonce) {
        couleur = maCouleurSurlignee.isValid() ? maCouleurSurlignee : QColor(Qt::white);
    } else if (maCouleurTexte.isValid()) {
        couleur = maCouleurTexte;
    } else if (!maLiaisonCouleur.isEmpty()) {
        couleur = DonneValeurPourChemin(this, maLiaisonCouleur).value<QColor>();
    }
    champ->MetsCouleurTexte(couleur.isValid() ? couleur : QColor(Qt::black));
}

// ---- CelluleTexteAttribuay

CelluleTexteAttribuay::CelluleTexteAttribuay(QWidget* parent) : CelluleAvecMarges(parent) {}

void CelluleTexteAttribuay::MetsValeurObjet(const QVariant& valeur) {
    CelluleAvecMarges::MetsValeurObjet(valeur);
    if (valeur.metaType() == QMetaType::fromType<TexteAttribue>())
        MetsTexte(valeur.value<TexteAttribue>());
    else if (valeur.metaType() == QMetaType::fromType<QString>())
        MetsTexte(TexteAttribue(DepuisQString(valeur.toString())));
}

void CelluleTexteAttribuay::MetsTexte(const TexteAttribue& texte) {
    monTexte = texte;
    // The cached highlighted text belongs to the old text and must go before the field is
    // refreshed, since a dark row reads it right away.
    monTexteSurligne.reset();
    ajusteContenuTextField();
}

// Worked out on first demand and kept until the next MetsTexte, so rows that are not dark do not
// pay for it. The reference returned holds no longer than that.
const TexteAttribue& CelluleTexteAttribuay::DonneHighlightedTexte() const {
    if (!monTexteSurligne)
        monTexteSurligne = monTexte.DonneTexteSurligne();
    return *monTexteSurligne;
}

void CelluleTexteAttribuay::ajusteContenuTextField() {
    // Works on a copy, so the truncation style reaches neither the stored text nor the cached one.
    TexteAttribue copie = DonneStyleFond() == kStyleFondFonce ? DonneHighlightedTexte() : monTexte;
    TronqueFin(copie);
    if (ChampTexte* champ = DonneChampTexte())
        champ->MetsTexteAttribue(copie);
}

void CelluleTexteAttribuay::MetsStyleFond(eStyleFond style) {
    // The base must record the style first, because the refresh reads it back through
    // DonneStyleFond.
    CelluleAvecMarges::MetsStyleFond(style);
    ajusteContenuTextField();
}

// ---- CelluleChangementDeLangue

CelluleChangementDeLangue::CelluleChangementDeLangue(QWidget* parent) : CelluleTexteAttribuay(parent) {
    auto* champ = new ChampTexte(this);
    // Maximum keeps this field from growing past its size hint; the spare width goes to the title,
    // which has the stretch.
    champ->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    DonneDisposition()->addWidget(champ);
    monChampRaccourcis = champ;
}

void CelluleChangementDeLangue::ajusteContenuTextField() {
    CelluleTexteAttribuay::ajusteContenuTextField();
    if (!monChampRaccourcis)
        return;
    AttributsTexte attributs;
    attributs.couleur =
        DonneStyleFond() == kStyleFondFonce ? CouleurRVBA::Blanc() : CouleurRVBA{102, 102, 102, 255};
    // Rebuilt from the plain characters, so earlier attributes are dropped. Text placed in this
    // field from outside takes the colour at the next change of value or style.
    TexteAttribue raccourci(monChampRaccourcis->DonneTexte(), attributs);
    TronqueFin(raccourci);
    monChampRaccourcis->MetsTexteAttribue(raccourci);
}

// ---- AttributedStringCellView

AttributedStringCellView::AttributedStringCellView(QWidget* parent) : CelluleTableVue(parent) {
    auto* disposition = new QHBoxLayout(this);
    disposition->setContentsMargins(2, 0, 2, 0);
    auto* champ = new ChampTexte(this);
    disposition->addWidget(champ, 1);
    MetsChampTexte(champ);
}

void AttributedStringCellView::RelisValeur() {
    // The path starts at the cell itself, so "objectValue.nom" would read the key "nom" of the
    // row's map. With no path, or a step missing, the field keeps its text.
    if (!maLiaisonValeur.isEmpty())
        MetsValeurDansChamp(DonneChampTexte(), DonneValeurPourChemin(this, maLiaisonValeur));
}

void AttributedStringCellView::MetsValeurObjet(const QVariant& valeur) {
    // Stored before the path is read, or a path through objectValue would still find the previous
    // row's value.
    CelluleTableVue::MetsValeurObjet(valeur);
    RelisValeur();
}

void AttributedStringCellView::MetsStyleFond(eStyleFond style) {
    ChampTexte* champ = DonneChampTexte();
    if (champ && style == kStyleFondFonce) {
        TexteAttribue texte = champ->DonneTexteAttribue();
        // Overwrites the colours of the text in the field. A value read again later brings its own
        // colours back, so on a dark row the style has to be set after the value.
        texte.ChangeCouleur(CouleurRVBA::Blanc());
        champ->MetsTexteAttribue(texte);
    } else {
        // The bound value again, with its own colours.
        RelisValeur();
    }
    CelluleTableVue::MetsStyleFond(style);
}

// ---- CelluleCochable

QRect CelluleCochable::drawingRectForBounds(const QRect& bornes) const {
    // Only the left edge moves: the right one stays, and the text loses as much width as it is
    // shifted.
    const int decalage = static_cast<int>(kDecalageTexte);
    return bornes.adjusted(decalage, 0, 0, 0);
}

void CelluleCochable::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // The mark is ours, not the platform's check box.
    option->features &= ~QStyleOptionViewItem::HasCheckIndicator;
    // Comes after the base call, which may have set the font from the model. QStyledItemDelegate's
    // size hint goes through this method too, so row heights follow the factor.
    MultipliePolice(option->font, monMultiplicateur);
}

void CelluleCochable::paint(QPainter* peintre, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    QStyle* style = StylePour(opt);
    // Painted over the full rectangle, so the background also reaches the strip on the left that
    // the shifted text leaves for the mark.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, peintre, opt.widget);

    QStyleOptionViewItem texte = opt;
    texte.rect = drawingRectForBounds(opt.rect);
    // White text on the selected row of the focused list only; normal text everywhere else.
    const eStyleFond fond = DonneStyleFondPour(opt);
    // Styles draw a selected item's text with this role. Replacing it gives the normal colour back
    // to a row that is selected in a list without the focus.
    texte.palette.setColor(QPalette::HighlightedText,
                           fond == kStyleFondFonce ? QColor(Qt::white) : opt.palette.color(QPalette::Text));
    style->drawControl(QStyle::CE_ItemViewItem, &texte, peintre, opt.widget);

    // A row without a check state reads as 0, unchecked; a partially checked one gets no mark
    // either.
    if (index.data(Qt::CheckStateRole).toInt() != Qt::Checked)
        return;
    // The mark, centred in the first 15 points of the cell.
    const QString coche(QChar(0x2713));
    // The size is fixed, so the mark does not grow with the text factor.
    const QFont police = FonteAvecNom(UniChaine("Helvetica"), 13);
    const QRectF mesure = QFontMetricsF(police).boundingRect(QRectF(0, 0, 15, 17), 0, coche);
    // A mark 9 wide starts (15 - 9) / 2 = 3 from the left edge of the cell. The centring is
    // horizontal only: vertically it starts at the top.
    const QRectF cadre(opt.rect.x() + std::round((15 - mesure.width()) * 0.5), opt.rect.y(), mesure.width(),
                       mesure.height());
    // The view uses the same painter for the next cells, so the mark's font and pen must not
    // outlive this block.
    peintre->save();
    peintre->setFont(police);
    peintre->setPen(fond == kStyleFondFonce ? QColor(Qt::white) : QColor(Qt::black));
    peintre->drawText(cadre, coche);
    peintre->restore();
}

QSize CelluleCochable::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QSize taille = QStyledItemDelegate::sizeHint(option, index);
    // Adds back the width that drawingRectForBounds removes; without it a column fitted to its
    // contents would cut the text short.
    return QSize(taille.width() + static_cast<int>(kDecalageTexte), taille.height());
}

// ---- CelluleTexteAvecPadding

QRectF CelluleTexteAvecPadding::DonneRectInterieur(const QRectF& cadre) const {
    // Sizes are held at zero: a 100 wide cell with 60 on the left and 50 on the right gives 0, not
    // -10.
    return QRectF(cadre.x() + left, cadre.y() + top, std::max(cadre.width() - left - right, 0.0),
                  std::max(cadre.height() - top - bottom, 0.0));
}

void CelluleTexteAvecPadding::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    MultipliePolice(option->font, monMultiplicateur);
}

void CelluleTexteAvecPadding::paint(QPainter* peintre, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    QStyle* style = StylePour(opt);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, peintre, opt.widget);
    QStyleOptionViewItem interieur = opt;
    // Rounds outward to whole pixels: 2.5 on both sides of a cell from 0 to 100 leaves 2.5 to
    // 97.5, drawn as 2 to 98. When nothing is left inside, only the panel is drawn.
    interieur.rect = DonneRectInterieur(QRectF(opt.rect)).toAlignedRect();
    if (!interieur.rect.isEmpty())
        style->drawControl(QStyle::CE_ItemViewItem, &interieur, peintre, opt.widget);
}

QSize CelluleTexteAvecPadding::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QSize taille = QStyledItemDelegate::sizeHint(option, index);
    // The two sides are summed before rounding up: 2.25 and 2.25 add 5, not 6.
    return QSize(taille.width() + static_cast<int>(std::ceil(left + right)),
                 taille.height() + static_cast<int>(std::ceil(top + bottom)));
}

// ---- CelluleSeparateur

CelluleSeparateur::CelluleSeparateur(QWidget* parent) : CelluleTableVue(parent) {
    auto* disposition = new QHBoxLayout(this);
    disposition->setContentsMargins(4, 0, 4, 0);
    auto* trait = new QFrame(this);
    // The line is the layout's only item and spans the cell's width less the margins. Values and
    // styles go to the base class and do not change it.
    trait->setFrameShape(QFrame::HLine);
    trait->setFrameShadow(QFrame::Sunken);
    disposition->addWidget(trait);
    monTrait = trait;
}
