/*
 * Prints the rows of a tree or table view page by page. ImprimeRangees drives the job: it asks a
 * source for its row height, row count, columns and titles, lets the pagination share the rows
 * out, then has the source draw each row and the decorations object draw the bands. The two
 * sources at the end read their view and share the helpers for fonts, columns and cells. Sources
 * speak in points; the driver multiplies by k to reach the printer's pixels. initImpression comes
 * before any other call on the source except in failed set-ups, and finImpression closes the print
 * on each way out after it.
 */
#include "fondation/qt/impression/ImpressionRangees.h"

#include "fondation/LigneDOV.h"
#include "fondation/qt/DLevelIndicatorCell.h"
#include "fondation/qt/DOutlineView.h"
#include "fondation/qt/DOutlineViewDataSource.h"
#include "fondation/qt/TexteAttribueQt.h"
#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/FontesNommees.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QTableView>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <variant>

namespace {

// Space between a cell's edge and its text, in points.
constexpr double kRetraitTexte = 2;
// Height of the band of the note and the footer, in points.
constexpr double kBandeAvecNote = 44;
constexpr double kBandeSansNote = 20;

// The cells print in the interface's face at the size of labels.
QFont DonnePoliceCellules() {
    QFont police = DonneFontInterface();
    police.setPointSizeF(10);
    return police;
}

// Points for one screen pixel: at 96 dpi it is 72 / 96 = 0.75, so a column of 100 pixels counts as
// 75 points. A resolution that is not positive gives 1, which avoids the division by zero.
double PointsParPixelEcran(const QWidget& vue) {
    const int dpi = vue.logicalDpiY();
    return dpi > 0 ? 72.0 / dpi : 1.0;
}

void DessineChaine(QPainter& peintre, const QRectF& rect, const QString& texte, const QFont& police,
                   const QColor& couleur, double pixelsParPoint) {
    if (texte.isEmpty() || rect.width() <= 0)
        return;
    const QRectF interieur = rect.adjusted(kRetraitTexte * pixelsParPoint, 0, 0, 0);
    peintre.save();
    peintre.setFont(police);
    peintre.setPen(couleur);
    // Measured for the painter's device: screen metrics would cut the text at the wrong width on a
    // printer of another resolution.
    const QFontMetricsF mesures(police, peintre.device());
    peintre.drawText(interieur, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     mesures.elidedText(texte, Qt::ElideRight, interieur.width()));
    peintre.restore();
}

// An attributed text keeps its colours and styles; every run takes the face and size of the cells.
void DessineTexteAttribue(QPainter& peintre, const QRectF& rect, const TexteAttribue& texte,
                          const QFont& police, double pixelsParPoint) {
    if (rect.width() <= 0)
        return;
    QTextDocument document;
    // Set before the layout is measured, so that point sizes are resolved at the printer's
    // resolution and not the screen's.
    document.documentLayout()->setPaintDevice(peintre.device());
    document.setDocumentMargin(0);
    document.setDefaultFont(police);
    RemplisQTextDocument(document, texte);
    QTextCursor curseur(&document);
    curseur.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setFontFamilies(QStringList{police.family()});
    format.setFontPointSize(police.pointSizeF());
    // The merge changes only the properties set in the format, here family and size; colours, bold
    // and the like stay as they are.
    curseur.mergeCharFormat(format);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap);
    document.setDefaultTextOption(option);
    const QRectF interieur = rect.adjusted(kRetraitTexte * pixelsParPoint, 0, 0, 0);
    const double hauteur = document.size().height();
    peintre.save();
    peintre.setClipRect(interieur, Qt::IntersectClip);
    // Centred in height, but a text taller than the cell starts at its top: with a cell of 100 and
    // a text of 60 the offset is 20, with a text of 130 it is 0 and the clip cuts the bottom.
    peintre.translate(interieur.left(), interieur.top() + std::max(0.0, (interieur.height() - hauteur) / 2));
    QAbstractTextDocumentLayout::PaintContext contexte;
    contexte.clip = QRectF(0, 0, interieur.width(), interieur.height());
    document.documentLayout()->draw(&peintre, contexte);
    peintre.restore();
}

// Gives none for a value that is not a number, so that the caller can leave the cell blank. A bool
// counts as 1 or 0.
std::optional<double> DonneNombre(const ValeurDOV& valeur) {
    if (const double* d = std::get_if<double>(&valeur))
        return *d;
    if (const std::int64_t* i = std::get_if<std::int64_t>(&valeur))
        return static_cast<double>(*i);
    if (const bool* b = std::get_if<bool>(&valeur))
        return *b ? 1.0 : 0.0;
    return std::nullopt;
}

// The columns as shown, from the left: logical numbers of the visible sections.
std::vector<int> DonneColonnesVisibles(const QHeaderView& entete) {
    // Widths, titles and cells are matched by their place in this list, so they must all use the
    // same order. If the header shows the logical columns 2, 0, 1 and 0 is hidden, the list is 2,
    // 1.
    std::vector<int> colonnes;
    for (int visuelle = 0; visuelle < entete.count(); ++visuelle) {
        const int logique = entete.logicalIndex(visuelle);
        if (logique >= 0 && !entete.isSectionHidden(logique))
            colonnes.push_back(logique);
    }
    return colonnes;
}

std::vector<ColonneImpression> DonneColonnesEntete(const QHeaderView& entete, double pointsParPixel) {
    std::vector<ColonneImpression> colonnes;
    for (int logique : DonneColonnesVisibles(entete))
        colonnes.push_back({entete.sectionSize(logique) * pointsParPixel,
                            entete.sectionResizeMode(logique) == QHeaderView::Fixed});
    return colonnes;
}

std::vector<QString> DonneTitresEntete(const QHeaderView& entete) {
    std::vector<QString> titres;
    const QAbstractItemModel* modele = entete.model();
    for (int logique : DonneColonnesVisibles(entete))
        titres.push_back(modele ? modele->headerData(logique, Qt::Horizontal, Qt::DisplayRole).toString()
                                : QString());
    return titres;
}

// The view's row height, but never less than a line of the cells' font: a row of a small screen
// font would cut the descenders of the printed text.
double DonneHauteurRangeeEcran(const QAbstractItemView& vue) {
    // The first row stands for all of them, since the pagination takes a single height; a view
    // without rows falls back on the line of text.
    const int hauteur = vue.model() && vue.model()->rowCount() > 0 ? vue.sizeHintForRow(0) : 0;
    // Measured on the view, hence in screen pixels like the size hint; the conversion to points
    // comes once, on the larger of the two.
    const double ligne = QFontMetricsF(DonnePoliceCellules(), &vue).height() + 2;
    return std::max<double>(hauteur, ligne) * PointsParPixelEcran(vue);
}

QRectF VersQRectF(const RectImpression& r) {
    return QRectF(r.x, r.y, r.largeur, r.hauteur);
}

} // namespace

QString DonneTitreAffiche(const QWidget* vue) {
    if (!vue)
        return {};
    const QString titre = vue->window()->windowTitle();
    const QString marque = QStringLiteral("[*]");
    QString affiche;
    for (qsizetype i = 0; i < titre.size();) {
        // The double mark is tested before the single one, or both its halves would be dropped.
        // "Plan[*] [*][*]" becomes "Plan [*]". Near the end, mid() returns a shorter string, which
        // simply does not match.
        if (titre.mid(i, 6) == marque + marque) {
            affiche += marque;
            i += 6;
        } else if (titre.mid(i, 3) == marque) {
            i += 3;
        } else {
            affiche += titre[i++];
        }
    }
    return affiche;
}

OptionsImpressionRangees DonneOptionsNote(const QWidget* vue, const IDelegueNoteImpression* delegue) {
    // A delegate given by the caller wins. Otherwise the view is asked first, then its top-level
    // window; the dynamic_cast is needed because QWidget and the interface are unrelated types.
    if (!delegue && vue) {
        delegue = dynamic_cast<const IDelegueNoteImpression*>(vue);
        if (!delegue)
            delegue = dynamic_cast<const IDelegueNoteImpression*>(vue->window());
    }
    OptionsImpressionRangees options;
    if (delegue && delegue->uneNoteEstAffichee()) {
        // Set even when the delegate then gives no note: the band keeps its larger height and only
        // the footer is drawn in it.
        options.noteAffichee = true;
        options.note = delegue->notePourImpression();
    }
    return options;
}

bool ImprimeRangees(QPrinter& imprimante, SourceRangeesImpression& source, IDecorationsPage& decorations,
                    const OptionsImpressionRangees& options) {
    const QPageLayout miseEnPage = imprimante.pageLayout();
    const QRectF papier = miseEnPage.fullRectPoints();
    const QMarginsF m = miseEnPage.margins(QPageLayout::Point);
    // Device pixels per point: 2 at 144 dpi. The test below is written so that a NaN fails it too.
    const double k = imprimante.resolution() / 72.0;
    if (!(k > 0))
        return false;

    // Calls finImpression on each return below, so that a failed print also gives the view back
    // its state. The painter is declared later and therefore destroyed first, before the view is
    // restored.
    struct Fin {
        SourceRangeesImpression& source;
        ~Fin() { source.finImpression(); }
    };
    source.initImpression();
    Fin fin{source};

    const PaginationRangees pagination(papier.width() * k, papier.height() * k,
                                       {m.top() * k, m.bottom() * k, m.left() * k, m.right() * k},
                                       source.hauteurDUneRangee() * k, source.nombreDeRangees());
    if (!pagination.EstImprimable())
        return false;
    // Computed and handed to the source in points, and only then scaled for drawing. Scaling
    // earlier would make RetiensImpression keep pixels: at k = 2 a column of 75 points would be
    // stored as 150.
    std::vector<double> largeurs =
        CalculeLargeursColonnes(source.DonneColonnes(), pagination.DonneLargeurZoneImprimable() / k);
    source.RetiensImpression(largeurs, options.note);
    for (double& largeur : largeurs)
        largeur *= k;
    const std::vector<QString> titres = source.DonneTitresColonnes();
    const QString titre = options.titre.isEmpty() ? source.DonneTitreFenetre() : options.titre;

    QPainter peintre;
    if (!peintre.begin(&imprimante))
        return false;
    // Without the full page the painter's origin is the corner of the margins.
    if (!imprimante.fullPage())
        peintre.translate(-m.left() * k, -m.top() * k);

    const double gauche = m.left() * k;
    const double haut = m.top() * k;
    const double largeurZone = pagination.DonneLargeurZoneImprimable();
    const QRectF zone(gauche, haut, largeurZone, pagination.DonneHauteurZoneImprimable());
    const double bande = (options.noteAffichee ? kBandeAvecNote : kBandeSansNote) * k;
    // This band starts where the printable zone ends, so it lies in the bottom margin, which must
    // be at least as high as the band for it to fit on the paper.
    const QRectF rectBas(gauche, papier.height() * k - m.bottom() * k, largeurZone, bande);

    QFont policeTitres = DonneFontInterface();
    policeTitres.setPointSizeF(10);
    policeTitres.setBold(true);
    policeTitres.setUnderline(true);

    // Without rows the loop still runs once, for the page of decorations.
    const long pages = std::max(1L, pagination.DonneNombreDePages());
    for (long page = 1; page <= pages; ++page) {
        // The painter's begin already opened the first page; a new one is asked for only from the
        // second on.
        if (page > 1 && !imprimante.newPage())
            return false;
        // The range excludes its end. Inside the loop, fin is that end and hides the guard of the
        // same name.
        const auto [premiere, fin] = pagination.DonneRangeesDeLaPage(page);
        for (long rangee = premiere; rangee < fin; ++rangee) {
            const QRectF rect = VersQRectF(pagination.DonneRectRangeeDansSaPage(rangee));
            // Saved and restored around each row, as the clip would otherwise cut off the bands,
            // which lie outside the zone.
            peintre.save();
            // A row taller than the page is cut at the bottom of the printable zone.
            peintre.setClipRect(rect.intersected(zone));
            source.dessineRangee(peintre, rangee, rect, largeurs, k);
            peintre.restore();
        }

        peintre.save();
        // The header and column titles sit in the top margin, which needs at least 40 points. With
        // a margin of 60 points the header runs from 20 to 40, the titles from 46 to 60, and the
        // printable zone starts at 60.
        decorations.DessineEnTete(peintre, QRectF(gauche, haut - 40 * k, largeurZone, 20 * k), titre,
                                  static_cast<int>(page));
        if (options.note)
            decorations.DessineNote(peintre, rectBas, *options.note);
        decorations.DessinePiedDePage(peintre, rectBas);
        peintre.restore();

        peintre.save();
        peintre.setFont(policeTitres);
        peintre.setPen(Qt::black);
        double x = gauche;
        for (std::size_t i = 0; i < titres.size() && i < largeurs.size(); ++i) {
            peintre.drawText(QRectF(x, haut - 14 * k, largeurs[i], 14 * k), Qt::AlignLeft | Qt::AlignTop,
                             titres[i]);
            x += largeurs[i];
        }
        peintre.restore();
    }
    return peintre.end();
}

// ---- Outline -------------------------------------------------------------------------------------

ImpressionDOutlineView::ImpressionDOutlineView(DOutlineView& vue) : maVue(vue) {}

// Defined here because the header only declares RangeeExtraiteDOV, and destroying the vector needs
// the complete type.
ImpressionDOutlineView::~ImpressionDOutlineView() = default;

// Drops the rows of an earlier print, so that this one reads the tree afresh, and notes the view's
// place. The former updates flag is kept rather than taken as true, so a view that was already
// frozen stays so afterwards.
void ImpressionDOutlineView::initImpression() {
    mesRangees.reset();
    maVue.largeursDesColonnesPourImpression().clear();
    maVue.frameAvantImpression() = maVue.geometry();
    maVue.positionScroll() = QPoint(maVue.horizontalScrollBar()->value(), maVue.verticalScrollBar()->value());
    mesMisesAJour = maVue.updatesEnabled();
    maVue.setUpdatesEnabled(false);
}

void ImpressionDOutlineView::RetiensImpression(const std::vector<double>& largeurs,
                                               const std::optional<TexteAttribue>& note) {
    maVue.largeursDesColonnesPourImpression() = largeurs;
    maVue.noteAImprimer() = note;
}

// The geometry comes back before the scroll positions, because a resize can change the scroll
// bars' ranges and clamp their values. Updates come back last, so the steps in between are not
// painted. The column widths stay on the view until the next initImpression.
void ImpressionDOutlineView::finImpression() {
    mesRangees.reset();
    maVue.noteAImprimer().reset();
    if (maVue.geometry() != maVue.frameAvantImpression())
        maVue.setGeometry(maVue.frameAvantImpression());
    maVue.horizontalScrollBar()->setValue(maVue.positionScroll().x());
    maVue.verticalScrollBar()->setValue(maVue.positionScroll().y());
    maVue.setUpdatesEnabled(mesMisesAJour);
}

const std::vector<RangeeExtraiteDOV>& ImpressionDOutlineView::DonneRangees() {
    // A null pointer means not yet extracted, an empty vector means extracted without rows. A view
    // without a data source or root thus has zero rows and is not asked again.
    if (!mesRangees) {
        mesRangees = std::make_unique<std::vector<RangeeExtraiteDOV>>();
        if (DOutlineViewDataSource* source = maVue.dataSource())
            if (LigneDOV* racine = source->donneRacine())
                racine->extraitRangeesDuOutlineView(maVue, *mesRangees, 0);
    }
    return *mesRangees;
}

long ImpressionDOutlineView::nombreDeRangees() {
    return static_cast<long>(DonneRangees().size());
}

QString ImpressionDOutlineView::DonneTitreFenetre() const {
    return DonneTitreAffiche(&maVue);
}

std::vector<ColonneImpression> ImpressionDOutlineView::DonneColonnes() {
    return DonneColonnesEntete(*maVue.header(), PointsParPixelEcran(maVue));
}

std::vector<QString> ImpressionDOutlineView::DonneTitresColonnes() {
    return DonneTitresEntete(*maVue.header());
}

double ImpressionDOutlineView::hauteurDUneRangee() {
    return DonneHauteurRangeeEcran(maVue);
}

void ImpressionDOutlineView::dessineRangee(QPainter& peintre, long index, const QRectF& rect,
                                           const std::vector<double>& largeurs, double pixelsParPoint) {
    const std::vector<RangeeExtraiteDOV>& rangees = DonneRangees();
    if (index < 0 || index >= static_cast<long>(rangees.size()))
        return;
    const RangeeExtraiteDOV& rangee = rangees[static_cast<std::size_t>(index)];
    const std::vector<int> colonnes = DonneColonnesVisibles(*maVue.header());
    const QFont police = DonnePoliceCellules();
    double x = rect.left();
    for (std::size_t i = 0; i < largeurs.size(); ++i) {
        QRectF cellule(x, rect.top(), largeurs[i], rect.height());
        if (i == 0) {
            // Only the first cell is indented, and x is not moved, so the other columns stay
            // aligned. Level 2 with an indentation of 20 pixels at 96 dpi is 30 points, or 60
            // device pixels at k = 2. An indent wider than the column leaves no width, and the
            // text functions then draw nothing.
            const double retrait =
                rangee.niveau * maVue.indentation() * PointsParPixelEcran(maVue) * pixelsParPoint;
            cellule.setLeft(cellule.left() + retrait);
        }
        // Advanced before any skip, so that a missing value leaves a blank cell instead of
        // shifting those after it.
        x += largeurs[i];
        if (i >= rangee.colonnes.size())
            continue;
        // Value i goes with width i, so the extracted values must follow the order of the shown
        // columns; the delegate, in contrast, is looked up by logical number.
        const ValeurDOV& valeur = rangee.colonnes[i];
        const auto* indicateur =
            i < colonnes.size()
                ? dynamic_cast<const DLevelIndicatorCell*>(maVue.itemDelegateForColumn(colonnes[i]))
                : nullptr;
        // The column's delegate decides before the value's type does: in an indicator column, a
        // value that is not a number prints nothing.
        if (indicateur) {
            if (const std::optional<double> nombre = DonneNombre(valeur))
                indicateur->drawInteriorWithFrame(peintre, cellule, *nombre);
        } else if (const auto* texte = std::get_if<TexteAttribue>(&valeur)) {
            DessineTexteAttribue(peintre, cellule, *texte, police, pixelsParPoint);
        } else if (const auto* chaine = std::get_if<UniChaine>(&valeur)) {
            DessineChaine(peintre, cellule, VersQString(*chaine), police, Qt::black, pixelsParPoint);
        } else if (const std::optional<double> nombre = DonneNombre(valeur)) {
            DessineChaine(peintre, cellule, QString::number(*nombre), police, Qt::black, pixelsParPoint);
        }
    }
}

// ---- Table ---------------------------------------------------------------------------------------

void ImpressionTableView::initImpression() {
    // Only the updates flag is saved, as printing a table moves neither its geometry nor its
    // scroll bars.
    mesMisesAJour = maVue.updatesEnabled();
    maVue.setUpdatesEnabled(false);
}

void ImpressionTableView::finImpression() {
    maVue.setUpdatesEnabled(mesMisesAJour);
}

long ImpressionTableView::nombreDeRangees() {
    return maVue.model() ? maVue.model()->rowCount() : 0;
}

QString ImpressionTableView::DonneTitreFenetre() const {
    return DonneTitreAffiche(&maVue);
}

std::vector<ColonneImpression> ImpressionTableView::DonneColonnes() {
    return DonneColonnesEntete(*maVue.horizontalHeader(), PointsParPixelEcran(maVue));
}

std::vector<QString> ImpressionTableView::DonneTitresColonnes() {
    return DonneTitresEntete(*maVue.horizontalHeader());
}

double ImpressionTableView::hauteurDUneRangee() {
    return DonneHauteurRangeeEcran(maVue);
}

void ImpressionTableView::dessineRangee(QPainter& peintre, long rangee, const QRectF& rect,
                                        const std::vector<double>& largeurs, double pixelsParPoint) {
    const QAbstractItemModel* modele = maVue.model();
    // Unlike the outline, the table keeps no copy: each row is read from the model as it is drawn.
    // This test leaves blank a row that is no longer there.
    if (!modele || rangee < 0 || rangee >= modele->rowCount())
        return;
    const std::vector<int> colonnes = DonneColonnesVisibles(*maVue.horizontalHeader());
    double x = rect.left();
    for (std::size_t i = 0; i < largeurs.size() && i < colonnes.size(); ++i) {
        const QRectF cellule(x, rect.top(), largeurs[i], rect.height());
        x += largeurs[i];
        const QModelIndex index = modele->index(static_cast<int>(rangee), colonnes[i]);
        const QVariant valeur = modele->data(index, Qt::DisplayRole);
        if (!valeur.isValid())
            continue;
        if (const auto* indicateur =
                dynamic_cast<const DLevelIndicatorCell*>(maVue.itemDelegateForColumn(colonnes[i]))) {
            indicateur->drawInteriorWithFrame(peintre, cellule, valeur.toDouble());
            continue;
        }
        QFont police = DonnePoliceCellules();
        const QVariant fonte = modele->data(index, Qt::FontRole);
        if (fonte.canConvert<QFont>()) {
            const QFont donnee = fonte.value<QFont>();
            // Only bold and italic come from the model's font; face and size stay those of the
            // printed cells, on which the row height was based.
            police.setBold(donnee.bold());
            police.setItalic(donnee.italic());
        }
        const QVariant encre = modele->data(index, Qt::ForegroundRole);
        // Black when the model gives nothing that converts to a brush.
        const QColor couleur = encre.canConvert<QBrush>() ? encre.value<QBrush>().color() : QColor(Qt::black);
        DessineChaine(peintre, cellule, valeur.toString(), police, couleur, pixelsParPoint);
    }
}
