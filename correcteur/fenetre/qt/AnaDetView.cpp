/*
 * Shows attributed lines as rich-text table rows and prepares them for paper. The model gives the
 * delegate the attributed text through DonneLigne, because data() yields plain text only. For each
 * row the delegate builds a temporary document, once to measure it and again to paint it.
 * CreeTableImpressionAnaDet puts the same model and delegate in a table that is sized without
 * being shown, and Empile places such tables under their titles and resizes the view around them.
 */
#include "correcteur/fenetre/qt/AnaDetView.h"

#include "fondation/qt/TexteAttribueQt.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTextDocument>

#include <cmath>

namespace {

constexpr int kMargeTexte = 2;

// Measuring and painting both prepare their document here, so a row's height is computed with the
// font and margin it is drawn with.
void PrepareDocument(QTextDocument& document, const TexteAttribue& ligne, const QFont& police) {
    document.setDocumentMargin(0);
    document.setDefaultFont(police);
    RemplisQTextDocument(document, ligne);
}

} // namespace

// ---- LignesAnaDet

void LignesAnaDet::MetsLignes(std::vector<TexteAttribue> lignes) {
    // The reset makes attached views forget their old rows; indexes taken before it are no longer
    // valid.
    beginResetModel();
    mesLignes = std::move(lignes);
    endResetModel();
}

const TexteAttribue* LignesAnaDet::DonneLigne(const QModelIndex& index) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return nullptr;
    // Points into mesLignes, so it holds only until the next MetsLignes.
    return &mesLignes[static_cast<std::size_t>(index.row())];
}

int LignesAnaDet::rowCount(const QModelIndex& parent) const {
    // Qt asks with a valid parent for the children of a cell; a flat table has none.
    return parent.isValid() ? 0 : static_cast<int>(mesLignes.size());
}

int LignesAnaDet::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1;
}

QVariant LignesAnaDet::data(const QModelIndex& index, int role) const {
    const TexteAttribue* ligne = DonneLigne(index);
    if (!ligne || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return VersQString(ligne->DonneTexte());
}

// ---- DelegueLignesAnaDet

void DelegueLignesAnaDet::paint(QPainter* peintre, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    // Under any other model, a proxy included, the cast gives null: the row then gets its
    // background but no text, and sizeHint falls back on the base class.
    const auto* modele = qobject_cast<const LignesAnaDet*>(index.model());
    const TexteAttribue* ligne = modele ? modele->DonneLigne(index) : nullptr;
    // The row's background and selection as the style draws them, without its text.
    QStyleOptionViewItem fond = option;
    initStyleOption(&fond, index);
    // initStyleOption filled in the plain text from data(); left there, it would be drawn beneath
    // the rich text.
    fond.text.clear();
    const QWidget* vue = option.widget;
    QStyle* style = vue ? vue->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &fond, peintre, vue);
    if (!ligne)
        return;
    QTextDocument document;
    PrepareDocument(document, *ligne, option.font);
    QAbstractTextDocumentLayout::PaintContext contexte;
    const bool selectionnee = option.state & QStyle::State_Selected;
    // Text without a colour of its own takes this one, so it stays readable on a selected row.
    contexte.palette.setColor(QPalette::Text, option.palette.color(
                                                  selectionnee ? QPalette::HighlightedText : QPalette::Text));
    const QRect zone = option.rect.adjusted(kMargeTexte, 0, -kMargeTexte, 0);
    // The clip is in the document's coordinates, which start at 0,0 because the painter is moved
    // to the zone's corner below.
    contexte.clip = QRectF(0, 0, zone.width(), zone.height());
    peintre->save();
    peintre->setClipRect(zone);
    peintre->translate(zone.topLeft());
    document.documentLayout()->draw(peintre, contexte);
    peintre->restore();
}

QSize DelegueLignesAnaDet::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* modele = qobject_cast<const LignesAnaDet*>(index.model());
    const TexteAttribue* ligne = modele ? modele->DonneLigne(index) : nullptr;
    if (!ligne)
        return QStyledItemDelegate::sizeHint(option, index);
    QTextDocument document;
    PrepareDocument(document, *ligne, option.font);
    const QSizeF taille = document.size();
    // Fractions are rounded up so that no text is cut. An ideal width of 120.3 gives 121 + 4 =
    // 125, and a height of 15.2 gives 16 + 2 = 18.
    return QSize(static_cast<int>(std::ceil(document.idealWidth())) + 2 * kMargeTexte,
                 static_cast<int>(std::ceil(taille.height())) + 2);
}

// ---- Printing

std::unique_ptr<TableViewImpression> CreeTableImpressionAnaDet(const std::vector<TexteAttribue>& lignes,
                                                              int largeur) {
    auto table = std::make_unique<TableViewImpression>();
    // The table is the parent of the model and the delegate, as setModel and setItemDelegate do
    // not take ownership.
    auto* modele = new LignesAnaDet(table.get());
    modele->MetsLignes(lignes);
    table->setModel(modele);
    table->setItemDelegate(new DelegueLignesAnaDet(table.get()));
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setShowGrid(false);
    table->setFrameShape(QFrame::NoFrame);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    // Printed black on white whatever the screen's theme.
    QPalette palette = table->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    table->setPalette(palette);
    // The table is never shown: it lays its viewport out without its headers now, so that its rows
    // stand where the print draws them.
    QMetaObject::invokeMethod(table.get(), "updateGeometries", Qt::DirectConnection);
    // The order matters: the column gets its width, the rows their heights, and only then can the
    // total height be asked for.
    table->setColumnWidth(0, largeur);
    table->resizeRowsToContents();
    table->resize(largeur, table->heightForWidth(largeur));
    return table;
}

void AnaDetView::Empile(std::vector<std::unique_ptr<TableViewImpression>> tables, std::optional<int> rangSeul) {
    int largeur = kLargeurMin;
    int y = 0;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        std::unique_ptr<TableViewImpression>& table = tables[i];
        // With two tables or more rangSeul is ignored: three tables are numbered 1, 2, 3, while a
        // single one with rank 3 reads "Analyse 3".
        const int numero = tables.size() == 1 && rangSeul ? *rangSeul : static_cast<int>(i) + 1;
        auto* titre = new QLabel(VersQString(sdd::Remplis(_Tr("Analyse {1}", "Titre d’un arbre imprimé"),
                                                          {UniChaine::DepuisNombre(numero)})),
                                 this);
        QFont gras = titre->font();
        gras.setBold(true);
        titre->setFont(gras);
        // y is the bottom of what is already placed. The first title stands at 20 and its table at
        // 40; if that table is 100 high, y becomes 140, the next title stands at 160 and its table
        // at 180.
        y += kHauteurTitre;
        titre->setGeometry(0, y, kLargeurMin, kHauteurTitre);
        y += kHauteurTitre;
        table->setParent(this);
        table->move(kMargeTable, y);
        y += table->height();
        // The left margin counts in the width: a table 500 wide needs 520, one 300 wide leaves the
        // minimum of 400.
        largeur = std::max(largeur, kMargeTable + table->width());
        mesTitres.push_back(titre);
        // By now the view is the table's parent and will delete it, so the unique_ptr must let go.
        mesTables.push_back(table.release());
    }
    resize(largeur, y);
}
