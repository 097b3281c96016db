/*
 * Draws and sizes the cells of a DOutlineView and answers its hooks on selection, opening, closing
 * and clicks. Painting turns the index into a row through the data source, lets the style draw the
 * background, has the display hook fill a CelluleDOV from the row's values, then draws that cell's
 * text. Sizing takes a separate path through the height hook. Both hooks share the text size
 * multiplier and the default font. The click handler changes a row's truncation first, then
 * reloads the view, then restores the selection.
 */
#include "fondation/qt/DOutlineViewDelegate.h"

#include "fondation/qt/DOutlineView.h"
#include "fondation/qt/DOutlineViewDataSource.h"
#include "fondation/qt/PolicesQt.h"
#include "fondation/qt/TexteAttribueQt.h"
#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/FontesNommees.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextDocument>

#include <cmath>

namespace {

// A size of zero or less stands for the interface size, so comparisons and scaling work on a real
// number.
double TailleEffective(const PoliceTexte& police) {
    return police.taille > 0 ? police.taille : DonneTailleInterface();
}

// The font of the run with the largest size (the first one on ties); none when no run has one.
std::optional<PoliceTexte> DonnePlusGrandePolice(const TexteAttribue& texte) {
    std::optional<PoliceTexte> plusGrande;
    for (const TexteAttribue::Run& run : texte.DonneRuns()) {
        // Sizes are compared after the fallback: with an interface size of 13, a run of size 0
        // beats one of size 12.
        if (run.attributs.police &&
            (!plusGrande || TailleEffective(*run.attributs.police) > TailleEffective(*plusGrande)))
            plusGrande = run.attributs.police;
    }
    return plusGrande;
}

// Booleans become 1 or 0. Reals use Qt's default six significant digits, so 1234567.0 reads
// 1.23457e+06. A kind not handled here gives an empty text.
UniChaine TexteDeValeur(const ValeurDOV& valeur) {
    if (const UniChaine* texte = DonneTexteValeurDOV(&valeur))
        return *texte;
    if (const auto* entier = std::get_if<std::int64_t>(&valeur))
        return UniChaine::DepuisNombre(*entier);
    if (const auto* booleen = std::get_if<bool>(&valeur))
        return UniChaine::DepuisNombre(*booleen ? 1 : 0);
    if (const auto* reel = std::get_if<double>(&valeur))
        return DepuisQString(QString::number(*reel));
    return UniChaine();
}

// Space between the cell's edge and its text.
constexpr int kMargeTexte = 3;
// Rows of a given height keep this space between them.
constexpr int kEspacementRangees = 2;

} // namespace

DOutlineViewDelegate::DOutlineViewDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// ---- Hooks ---------------------------------------------------------------------------------------

void DOutlineViewDelegate::outlineViewSetTextSizeMultiplier(DOutlineView& vue, float multiplicateur) {
    monTextSizeMultiplier = multiplicateur;
    // The multiplier must be stored first, since row heights are computed from it.
    vue.noteHeightOfAllRowsChanged();
}

void DOutlineViewDelegate::outlineViewWillDisplayCell(DOutlineView&, CelluleDOV& cellule, ClefDOV colonne,
                                                      LigneDOV& item) {
    const ValeurDOV* valeur = item.objectForKey(colonne);
    // Leaving here keeps the cell's font and colour as the caller set them; paint then draws no
    // text.
    if (!valeur || std::holds_alternative<std::monostate>(*valeur)) {
        cellule.aUneValeur = false;
        return;
    }
    cellule.aUneValeur = true;
    std::optional<PoliceTexte> fonte;
    // A row without a font entry is fine: get_if returns null for a null pointer as well as for
    // another type.
    if (const auto* police = std::get_if<PoliceTexte>(item.objectForKey(kClefFonteDOV)))
        fonte = *police;
    if (const auto* texte = std::get_if<TexteAttribue>(valeur)) {
        // Scaling works on a copy, so the row's own text keeps its sizes and repeated paints do
        // not compound the multiplier.
        TexteAttribue copie = *texte;
        // The font is picked before the runs are scaled because its size is multiplied again
        // below. At 1.5, a 12 point run gives 18; picked afterwards it would give 27.
        if (!fonte)
            fonte = DonnePlusGrandePolice(copie);
        copie.MultiplieTailles(monTextSizeMultiplier, DonneTailleInterface());
        cellule.texteAttribue = std::move(copie);
    } else {
        cellule.texte = TexteDeValeur(*valeur);
    }
    if (!fonte)
        fonte = maFonteDefaut;
    if (fonte) {
        QFont font = VersQFont(*fonte);
        font.setPointSizeF(TailleEffective(*fonte) * monTextSizeMultiplier);
        cellule.font = font;
    }
    // Selection wins over the row's own colour.
    if (cellule.surlignee) {
        cellule.couleurTexte = Qt::white;
    } else if (const auto* couleur = std::get_if<CouleurRVBA>(item.objectForKey(kClefCouleurDOV))) {
        cellule.couleurTexte = VersQColor(*couleur);
    } else {
        cellule.couleurTexte = Qt::black;
    }
}

// Only the row's font or the default one counts here; the fonts inside attributed texts do not
// affect the height. With neither, no height is given and sizeHint keeps the style's.
std::optional<double> DOutlineViewDelegate::outlineViewHeightOfRowByItem(DOutlineView&, LigneDOV& item) {
    std::optional<PoliceTexte> fonte;
    if (const auto* police = std::get_if<PoliceTexte>(item.objectForKey(kClefFonteDOV)))
        fonte = *police;
    else
        fonte = maFonteDefaut;
    if (!fonte)
        return std::nullopt;
    // A line spacing of 16 at a multiplier of 1.25 gives 20.
    return std::round(QFontMetricsF(VersQFont(*fonte)).lineSpacing() * monTextSizeMultiplier);
}

bool DOutlineViewDelegate::outlineViewShouldSelectItem(DOutlineView& vue, LigneDOV& item) {
    return !item.estLigneTroncage() && !item.estParentNonSelectionnable(vue);
}

void DOutlineViewDelegate::outlineViewItemWillCollapse(DOutlineView&, LigneDOV& item) {
    // The row is marked closed only when its parent is not itself closed. Under a closed parent it
    // keeps its state, as does a row without a parent.
    if (item.parent() && item.parent()->monEtat() != LigneDOV::kFermee)
        item.setMonEtat(LigneDOV::kFermee);
    // The mark is removed from the selected element the row reports, whether or not the state
    // changed above.
    if (LigneDOV* marquee = item.elementSelectionnay())
        marquee->metsSelectionnay(false);
}

void DOutlineViewDelegate::outlineViewItemWillExpand(DOutlineView&, LigneDOV& item) {
    // A row that allows truncation opens truncated. Otherwise it becomes open, except that a row
    // opened by the filter keeps that distinct state.
    if (item.permetsTroncage())
        item.tronque();
    else if (item.monEtat() != LigneDOV::kOuverteParFiltre)
        item.setMonEtat(LigneDOV::kOuverte);
}

void DOutlineViewDelegate::outlineViewItemDidExpand(DOutlineView& vue, LigneDOV& item) {
    item.appliqueEtatAvecOutlineView(vue);
}

void DOutlineViewDelegate::cliqueLigne(DOutlineView& vue) {
    LigneDOV* item = vue.DonneItemClique();
    if (!item)
        return;
    // A parent that cannot be selected opens or closes on a click, and nothing further is done.
    if (item->estParentNonSelectionnable(vue)) {
        vue.premierClicSurConteneur(true);
        vue.ouvreOuFermeLigne(item);
        return;
    }
    vue.premierClicSurConteneur(false);
    LigneDOV* parent = item->parent();
    // From here on only a truncation row matters: clicking it toggles the truncation of its
    // parent.
    if (!item->estLigneTroncage() || !parent)
        return;
    // Read before the reload, so that the same row can be handed back to the view afterwards.
    LigneDOV* selectionne = vue.donneItemSelectionne();
    if (parent->estTronque()) {
        parent->detronque();
        vue.reloadData(false);
        vue.remetsSelection(selectionne);
    } else {
        // The list shrinks: a selected child might disappear, so it is let go.
        if (selectionne && parent->indexDeLEnfant(selectionne) >= 0) {
            // Both the view's selection and the row's own mark are cleared; the null then passed
            // to remetsSelection stands for no row to restore.
            vue.clearSelection();
            selectionne->metsSelectionnay(false);
            selectionne = nullptr;
        }
        parent->tronque();
        vue.reloadData(false);
        vue.remetsSelection(selectionne);
        vue.scrolleJusquAItem(parent);
    }
}

QMenu* DOutlineViewDelegate::outlineViewMenuForTableColumn(DOutlineView& vue, int, LigneDOV*) {
    return vue.menu();
}

// ---- Drawing -------------------------------------------------------------------------------------

void DOutlineViewDelegate::paint(QPainter* peintre, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    auto* vue = qobject_cast<DOutlineView*>(const_cast<QWidget*>(option.widget));
    DOutlineViewDataSource* source = vue ? vue->dataSource() : nullptr;
    LigneDOV* item = source ? source->DonneLigne(index) : nullptr;
    // Without a row or a known column, the standard drawing takes over.
    if (!item || index.column() >= static_cast<int>(source->DonneColonnes().size())) {
        QStyledItemDelegate::paint(peintre, option, index);
        return;
    }
    // Background, selection and focus as the style draws them, without text.
    QStyleOptionViewItem fond = option;
    // This fills in the model's text too, which is removed next so that the style does not draw it
    // beneath ours.
    initStyleOption(&fond, index);
    fond.text.clear();
    fond.features &= ~QStyleOptionViewItem::HasDisplay;
    QStyle* style = vue->style();
    style->drawControl(QStyle::CE_ItemViewItem, &fond, peintre, vue);

    CelluleDOV cellule;
    cellule.font = fond.font;
    cellule.surlignee = (option.state & QStyle::State_Selected) != 0;
    const ClefDOV colonne = source->DonneColonnes()[static_cast<std::size_t>(index.column())].identifiant;
    const_cast<DOutlineViewDelegate*>(this)->outlineViewWillDisplayCell(*vue, cellule, colonne, *item);
    // The background is already drawn, so an empty cell still shows its selection.
    if (!cellule.aUneValeur)
        return;

    const QRect zone = option.rect.adjusted(kMargeTexte, 0, -kMargeTexte, 0);
    const QColor couleur =
        cellule.couleurTexte.isValid() ? cellule.couleurTexte : option.palette.color(QPalette::Text);
    peintre->save();
    peintre->setClipRect(zone);
    if (cellule.texteAttribue) {
        QTextDocument document;
        document.setDefaultFont(cellule.font);
        document.setDocumentMargin(0);
        RemplisQTextDocument(document, cellule.surlignee ? cellule.texteAttribue->DonneTexteSurligne()
                                                         : *cellule.texteAttribue);
        const double hauteur = document.size().height();
        // Centres the text vertically: a height of 20 in a zone of 30 starts 5 lower. A taller
        // text gets a negative offset and is clipped equally at top and bottom.
        peintre->translate(zone.left(), zone.top() + (zone.height() - hauteur) / 2);
        QAbstractTextDocumentLayout::PaintContext contexte;
        contexte.palette.setColor(QPalette::Text, couleur);
        document.documentLayout()->draw(peintre, contexte);
    } else {
        peintre->setFont(cellule.font);
        peintre->setPen(couleur);
        // Plain text too wide for the zone ends in an ellipsis, whereas attributed text is cut by
        // the clip.
        const QString texte =
            QFontMetrics(cellule.font).elidedText(VersQString(cellule.texte), Qt::ElideRight, zone.width());
        peintre->drawText(zone, Qt::AlignLeft | Qt::AlignVCenter, texte);
    }
    peintre->restore();
}

QSize DOutlineViewDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize taille = QStyledItemDelegate::sizeHint(option, index);
    auto* vue = qobject_cast<DOutlineView*>(const_cast<QWidget*>(option.widget));
    DOutlineViewDataSource* source = vue ? vue->dataSource() : nullptr;
    LigneDOV* item = source ? source->DonneLigne(index) : nullptr;
    if (!item)
        return taille;
    // The spacing is added after scaling, so it stays the same at every multiplier: a height of 20
    // gives 22. The width remains the style's.
    if (const std::optional<double> hauteur =
            const_cast<DOutlineViewDelegate*>(this)->outlineViewHeightOfRowByItem(*vue, *item))
        taille.setHeight(static_cast<int>(*hauteur) + kEspacementRangees);
    return taille;
}
