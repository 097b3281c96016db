/*
 * Turns snapshots of widgets, and the row positions of tables, into paged output on a QPrinter.
 * Both snapshot classes follow one path: the constructor takes or receives pictures, `print` opens
 * the dialog with a copy of the object, and that copy's `Imprime` lays the pictures out and paints
 * page after page. Layout is worked out in points measured from the printable corner, and
 * `SurLaPage` turns the result into device pixels measured from the paper's corner. `PreparePage`
 * therefore has to run before any layout, and `Commence` before any drawing. The table methods at
 * the end report where rows lie, so that a page break can avoid them.
 */
#include "application/impression/VuesImpression.h"

#include "application/impression/DispositionImpression.h"
#include "fondation/qt/TexteAttribueQt.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/FontesNommees.h"

#include <QAbstractScrollArea>
#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QScrollBar>
#include <QHeaderView>
#include <QPageLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QPrinter>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

// The page in the printer's device pixels, and in points where the layouts work.
struct PageVueAppareil {
    PageImpression page;
    PageImpression enPoints;
    double k = 1; // device pixels per point
};

// Sets the margins first and reads the page layout back afterwards, so the sizes used are those
// the printer holds and not merely those asked for. The bottom margin is the taller one when the
// note shows. Both versions of the page come from the same figures, which keeps points and pixels
// in step.
PageVueAppareil PreparePage(QPrinter& imprimante, double margeSup, const OptionsImpressionRangees& note) {
    UtilitairesImpression::PrepareImprimante(imprimante, margeSup,
                                             note.noteAffichee ? UtilitairesImpression::kMargeInfAvecNote
                                                               : UtilitairesImpression::kMargeInfSansNote);
    const QPageLayout miseEnPage = imprimante.pageLayout();
    const QRectF papier = miseEnPage.fullRectPoints();
    const QMarginsF m = miseEnPage.margins(QPageLayout::Point);
    PageVueAppareil p;
    // At 600 dpi, k = 600 / 72 = 8.33, so a margin of 20 points becomes about 167 pixels. A
    // resolution of zero or less falls back to one pixel per point.
    p.k = imprimante.resolution() > 0 ? imprimante.resolution() / 72.0 : 1;
    p.enPoints = {papier.width(), papier.height(), {m.top(), m.bottom(), m.left(), m.right()}};
    p.page = {papier.width() * p.k,
              papier.height() * p.k,
              {m.top() * p.k, m.bottom() * p.k, m.left() * p.k, m.right() * p.k}};
    return p;
}

// Draws in the margins, outside the printable zone: the header fills the 20 points just above it,
// the footer starts where the bottom margin starts. With paper 842 points high and a bottom margin
// of 44, the footer strip runs from 798 to 842. The note and the footer are given the same strip.
void DessineBordure(QPainter& peintre, const PageVueAppareil& p, const QString& titre, int page,
                    const OptionsImpressionRangees& note) {
    const MargesImpression& m = p.page.marges;
    const double l = p.page.DonneLargeurZoneImprimable();
    UtilitairesImpression::dessineEnTeteDansLeRect(peintre, QRectF(m.gauche, m.haut - 20 * p.k, l, 20 * p.k),
                                                   titre, page);
    const double bande = note.noteAffichee ? UtilitairesImpression::kMargeInfAvecNote
                                           : UtilitairesImpression::kMargeInfSansNote;
    const QRectF bas(m.gauche, p.page.hauteurPapier - m.bas, l, bande * p.k);
    if (note.note)
        UtilitairesImpression::dessineNote(peintre, *note.note, bas);
    UtilitairesImpression::dessinePiedDePageDansLeRect(peintre, bas);
}

// A rect of the stacked printable zones, in points, on its page of paper in device pixels.
QRectF SurLaPage(const RectImpression& r, const PageVueAppareil& p, long page) {
    // Layout heights advance by the whole paper height from one page to the next, not by the
    // printable height. With paper of 842 points and a top margin of 20, y = 852 on page 2 gives
    // 20 + 852 - 842 = 30 points, or 250 pixels at 600 dpi. `page` counts from 1.
    const PageImpression& e = p.enPoints;
    return QRectF((e.marges.gauche + r.x) * p.k,
                  (e.marges.haut + r.y - static_cast<double>(page - 1) * e.hauteurPapier) * p.k,
                  r.largeur * p.k, r.hauteur * p.k);
}

void DessineTitre(QPainter& peintre, const QRectF& rect, const QString& titre, double echelle) {
    if (titre.isEmpty())
        return;
    // The saved state keeps the title's font and pen from leaking into what is drawn next on the
    // same painter.
    peintre.save();
    peintre.setFont(UtilitairesImpression::donnePoliceDuTexteParDefaut(echelle));
    peintre.setPen(Qt::black);
    peintre.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, titre);
    peintre.restore();
}

// Records the widget's drawing commands rather than its pixels, so text and lines stay sharp at
// the printer's resolution. Passing DrawChildren alone leaves out the forced window background
// that render adds by default.
QPicture PrendsCliche(QWidget& vue) {
    QPicture cliche;
    QPainter enregistreur(&cliche);
    vue.render(&enregistreur, QPoint(), QRegion(), QWidget::DrawChildren);
    // Recording has to end before the bounds are set and the picture is returned. The bounds are
    // then the widget's full size, so blank edges count when the picture is scaled and centred.
    enregistreur.end();
    cliche.setBoundingRect(QRect(QPoint(), vue.size()));
    return cliche;
}

bool Commence(QPainter& peintre, QPrinter& imprimante) {
    if (!peintre.begin(&imprimante))
        return false;
    // Unless the printer is in full-page mode, Qt puts the painter's origin at the corner of the
    // margins. Moving it back by the left and top margins makes coordinates start at the paper's
    // edge, as `SurLaPage` and `DessineBordure` expect; otherwise the margins would be counted
    // twice.
    if (!imprimante.fullPage()) {
        const QMarginsF m = imprimante.pageLayout().margins(QPageLayout::Point);
        peintre.translate(-m.left() * imprimante.resolution() / 72.0,
                          -m.top() * imprimante.resolution() / 72.0);
    }
    return true;
}

// Gives the name of the job and also the header text, since both `Imprime` methods draw
// `printJobTitle()` at the top of the page. A non-empty main title wins over the window's.
QString TitreJob(const QString& principal, const QWidget* fenetre) {
    if (!principal.isEmpty())
        return principal;
    return DonneTitreAffiche(fenetre);
}

// The print dialog over the window, with the bottom margin its note needs; `vue` is copied so that the
// print does not depend on the caller's object.
template <class Vue> void LanceAvecNote(const Vue& vue, QWidget* fenetre, UtilitairesImpression::FinImpression fin) {
    // The options read here only choose the bottom margin handed to the dialog. `Imprime` reads
    // them again from the window when the pages are drawn.
    const OptionsImpressionRangees note = DonneOptionsNote(fenetre);
    UtilitairesImpression::LanceAvecDialogue(
        fenetre, 20,
        note.noteAffichee ? UtilitairesImpression::kMargeInfAvecNote : UtilitairesImpression::kMargeInfSansNote,
        [copie = vue](QPrinter& imprimante) { return copie.Imprime(imprimante); }, std::move(fin));
}

} // namespace

// ---- ImpressionView ------------------------------------------------------------------------------------

ImpressionView::ImpressionView(const std::vector<QWidget*>& sousVues,
                               std::optional<std::vector<QString>> titres, const QString& titrePrincipal,
                               QSize dimensionInit)
    : mesTitres(std::move(titres)), monTitrePrincipal(titrePrincipal) {
    for (QWidget* vue : sousVues) {
        if (!vue) {
            // A null view still takes a place, as an empty picture, so that later pictures keep
            // the same index as their titles. `Imprime` draws its title but no picture.
            mesCliches.emplace_back();
            continue;
        }
        const QSize avant = vue->size();
        // The default QSize is invalid and so counts as empty: the view is then taken at its
        // present size. Otherwise the resize lasts only for the snapshot.
        if (!dimensionInit.isEmpty())
            vue->resize(dimensionInit);
        mesCliches.push_back(PrendsCliche(*vue));
        if (!dimensionInit.isEmpty())
            vue->resize(avant);
    }
}

ImpressionView::ImpressionView(std::vector<QPicture> cliches, std::optional<std::vector<QString>> titres,
                               const QString& titrePrincipal)
    : mesCliches(std::move(cliches)), mesTitres(std::move(titres)), monTitrePrincipal(titrePrincipal) {}

QString ImpressionView::printJobTitle() const {
    return TitreJob(monTitrePrincipal, maFenetre);
}

void ImpressionView::print(UtilitairesImpression::FinImpression fin) const {
    LanceAvecNote(*this, maFenetre, std::move(fin));
}

// Works page by page: it scans the pictures, draws those the layout puts on the current page, then
// adds the decorations. It returns false when the page has no printable room, the painter cannot
// start or a new page is refused.
bool ImpressionView::Imprime(QPrinter& imprimante) const {
    const OptionsImpressionRangees note = DonneOptionsNote(maFenetre);
    const PageVueAppareil p = PreparePage(imprimante, 20, note);
    const DispositionVuesParPage disposition(p.enPoints, mesCliches.size(), mesTitres.has_value(),
                                             nbVueParPage);
    // Tested before the painter begins, so that an unusable page starts no print job.
    if (!p.page.EstImprimable())
        return false;
    QPainter peintre;
    if (!Commence(peintre, imprimante))
        return false;
    // With no view at all, one page still comes out, bearing just the decorations.
    const long pages = std::max(1L, disposition.DonneNombreDePages());
    const QString titre = printJobTitle();
    for (long page = 1; page <= pages; ++page) {
        // Beginning the painter already opens the first page, so a new one is asked for only from
        // the second on.
        if (page > 1 && !imprimante.newPage())
            return false;
        for (std::size_t i = 0; i < mesCliches.size(); ++i) {
            if (disposition.DonnePageDeVue(i) != page)
                continue;
            const QRectF cadre = SurLaPage(disposition.DonneRectVue(i), p, page);
            const QPicture& cliche = mesCliches[i];
            const QRect limites = cliche.boundingRect();
            if (!limites.isEmpty() && cadre.width() > 0 && cadre.height() > 0) {
                // At its physical size (the picture scales itself to the printer's resolution),
                // scaled down to fit, at the top of its slot.
                const double naturel = imprimante.logicalDpiX() / std::max(1.0, double(cliche.logicalDpiX()));
                // With a picture recorded at 96 dpi and a printer at 600, `naturel` is 6.25: a
                // view 800 pixels wide needs 5000 device pixels. In a slot 4600 wide and high
                // enough, the scale is 4600 / 5000 = 0.92. The 1.0 in the list prevents any
                // enlargement, and the smaller ratio keeps the proportions.
                const double echelle = std::min({1.0, cadre.width() / (limites.width() * naturel),
                                                 cadre.height() / (limites.height() * naturel)});
                peintre.save();
                peintre.setClipRect(cadre);
                // Centres the picture across the slot using its final width; it must come before
                // the scale, which would otherwise shrink this offset too.
                peintre.translate(cadre.left() + (cadre.width() - limites.width() * naturel * echelle) / 2,
                                  cadre.top());
                peintre.scale(echelle, echelle);
                peintre.drawPicture(-limites.topLeft(), cliche);
                peintre.restore();
            }
            // A title list shorter than the view list is allowed: the views beyond its end get no
            // title.
            if (mesTitres && i < mesTitres->size())
                DessineTitre(peintre, SurLaPage(disposition.DonneRectTitre(i), p, page), (*mesTitres)[i], 1);
        }
        DessineBordure(peintre, p, titre, static_cast<int>(page), note);
    }
    return peintre.end();
}

// Prints a message in place of the window's content by recording it as a single picture and
// handing that to an ImpressionView. `noteAffichee` only adds the sentence pointing to the note;
// the note itself comes from the window's options when printing.
void UtilitairesImpression::imprimeFenetreSansContenu(QWidget* fenetre, const TexteAttribue& chaine,
                                                      bool noteAffichee) {
    TexteAttribue texte(UniChaine("\n\n"));
    texte += chaine;
    if (noteAffichee)
        texte.AjouteFin(_Tr(". Voir la note ci-dessous."));
    const QFont systeme = DonneFontInterface();
    // Applied after the additions, so that the added text takes the interface font as well.
    texte.ChangePolice(DepuisQString(systeme.family()), systeme.pointSizeF());
    QTextDocument document;
    RemplisQTextDocument(document, texte);
    // The picture is declared four times as high as the text, which leaves blank space under it: a
    // text 50 high gives 200. `Imprime` puts pictures at the top of their slot, so the text stays
    // at the top, and the fit to the slot is reckoned on the enlarged height.
    const QSizeF taille(document.idealWidth(), document.size().height() * 4);
    QPicture cliche;
    {
        QPainter enregistreur(&cliche);
        QAbstractTextDocumentLayout::PaintContext contexte;
        // The context starts from the application's palette, whose text may be light under a dark
        // theme; black keeps it readable on paper.
        contexte.palette.setColor(QPalette::Text, Qt::black);
        document.documentLayout()->draw(&enregistreur, contexte);
    }
    cliche.setBoundingRect(QRect(0, 0, static_cast<int>(std::ceil(taille.width())),
                                 static_cast<int>(std::ceil(taille.height()))));
    ImpressionView vue(std::vector<QPicture>{cliche}, std::nullopt, QString());
    vue.setFenetre(fenetre);
    // `vue` ends with this function, while the print may still be waiting behind the dialog; it
    // works on the copy made by `LanceAvecNote`.
    vue.print();
}

// ---- ImpressionAvancee ---------------------------------------------------------------------------------

namespace {

// Zero, negative, infinite and NaN factors become 1, since NaN fails the comparison too. Factors
// above 1 pass unchanged.
double FacteurValide(double facteur) {
    return facteur > 0 && std::isfinite(facteur) ? facteur : 1;
}

// At 96 dpi a pixel is 72 / 96 = 0.75 point, which is also the fallback when the view reports no
// resolution.
double PointsParPixel(const QWidget& vue) {
    return vue.logicalDpiX() > 0 ? 72.0 / vue.logicalDpiX() : 0.75;
}

} // namespace

ImpressionAvancee::ImpressionAvancee(const std::vector<QWidget*>& sousVues,
                                     std::optional<std::vector<QString>> titres,
                                     const QString& titrePrincipal, double facteurDiminution)
    : mesTitres(std::move(titres)), monTitrePrincipal(titrePrincipal),
      monFacteurDiminution(FacteurValide(facteurDiminution)) {
    const double largeur = DonneLargeurImprimable();
    for (QWidget* vue : sousVues) {
        if (!vue) {
            mesCliches.emplace_back();
            continue;
        }
        const double pointsParPixel = PointsParPixel(*vue);
        // At the printable width, then as long as its whole document: what shows on screen is only a
        // window on it.
        const QSize avant = vue->size();
        // A printable width of 555 points at 0.75 point per pixel gives a view 740 pixels wide.
        // When no printable width is known, the view keeps its own.
        const int largeurPixels = largeur > 0 ? static_cast<int>(std::lround(largeur / pointsParPixel))
                                              : avant.width();
        vue->resize(DonneTailleDocument(*vue, largeurPixels));
        // The size in points comes from the view, not from the image: on a screen with a pixel
        // ratio of 2 the image has twice as many pixels each way, yet a view of 740 by 2000 still
        // measures 555 by 1500 points.
        mesCliches.emplace_back(vue->grab().toImage(), QSizeF(vue->size()) * pointsParPixel);
        vue->resize(avant);
    }
}

ImpressionAvancee::ImpressionAvancee(std::vector<Cliche> cliches, std::optional<std::vector<QString>> titres,
                                     const QString& titrePrincipal, double facteurDiminution)
    : mesCliches(std::move(cliches)), mesTitres(std::move(titres)), monTitrePrincipal(titrePrincipal),
      monFacteurDiminution(FacteurValide(facteurDiminution)) {}

// Prepares a throwaway printer with the margins `Imprime` uses and measures it. Only the left and
// right margins enter the result, which is never negative.
double ImpressionAvancee::DonneLargeurImprimable() {
    const std::shared_ptr<QPrinter> imprimante = UtilitairesImpression::CreeImprimante();
    UtilitairesImpression::PrepareImprimante(*imprimante, 20, UtilitairesImpression::kMargeInfSansNote);
    const QPageLayout miseEnPage = imprimante->pageLayout();
    const QMarginsF m = miseEnPage.margins(QPageLayout::Point);
    return std::max(0.0, miseEnPage.fullRectPoints().width() - m.left() - m.right());
}

// Resizes the view to `largeur`, makes its layout settle and then measures it. The view keeps the
// new width on return, so the caller has to save and restore its size.
QSize ImpressionAvancee::DonneTailleDocument(QWidget& vue, int largeur) {
    largeur = std::max(1, largeur);
    const QSize avant = vue.size();
    vue.resize(largeur, std::max(1, vue.height()));
    // A hidden view is told its new size only when shown: its contents must lay themselves out now.
    if (vue.testAttribute(Qt::WA_PendingResizeEvent)) {
        QResizeEvent redimension(vue.size(), avant);
        QCoreApplication::sendEvent(&vue, &redimension);
        // Cleared because the event has just been delivered by hand; otherwise Qt would send it
        // again when the view is shown.
        vue.setAttribute(Qt::WA_PendingResizeEvent, false);
    }
    if (auto* defilement = qobject_cast<QAbstractScrollArea*>(&vue)) {
        // Layout requests are normally handled later by the event loop. Delivering them now brings
        // the scroll ranges up to date before they are read.
        QCoreApplication::sendPostedEvents(&vue, QEvent::LayoutRequest);
        QCoreApplication::sendPostedEvents(defilement->viewport(), QEvent::LayoutRequest);
        const int plusLarge = defilement->horizontalScrollBar()->maximum();
        const int plusHaut = defilement->verticalScrollBar()->maximum();
        // What the scroll bars can still travel is added to the present size: 740 by 600 with a
        // vertical maximum of 1400 gives 740 by 2000. Once the view has that size, a single grab
        // can take the whole contents.
        return QSize(largeur + plusLarge, vue.height() + plusHaut);
    }
    if (vue.hasHeightForWidth())
        return QSize(largeur, std::max(1, vue.heightForWidth(largeur)));
    return QSize(largeur, vue.height());
}

QString ImpressionAvancee::printJobTitle() const {
    return TitreJob(monTitrePrincipal, maFenetre);
}

void ImpressionAvancee::print(UtilitairesImpression::FinImpression fin) const {
    LanceAvecNote(*this, maFenetre, std::move(fin));
}

// Unlike ImpressionView, this one may spread a view over several pages: `EmpileVues` gives each
// view a frame and slices, and a page draws the slices bearing its number. Failures return false
// as they do there.
bool ImpressionAvancee::Imprime(QPrinter& imprimante) const {
    const OptionsImpressionRangees note = DonneOptionsNote(maFenetre);
    const PageVueAppareil p = PreparePage(imprimante, 20, note);
    if (!p.page.EstImprimable())
        return false;
    std::vector<std::pair<double, double>> tailles;
    // Null views stay in the list with their default size, so the stacked views and `mesCliches`
    // share their indices.
    for (const auto& [image, taille] : mesCliches)
        tailles.emplace_back(taille.width(), taille.height());
    const EmpilementVues empilement = EmpileVues(p.enPoints, tailles, monFacteurDiminution);

    QPainter peintre;
    if (!Commence(peintre, imprimante))
        return false;
    const long pages = std::max(1L, empilement.pages);
    const QString titre = printJobTitle();
    for (long page = 1; page <= pages; ++page) {
        if (page > 1 && !imprimante.newPage())
            return false;
        const QRectF zone(p.page.marges.gauche, p.page.marges.haut, p.page.DonneLargeurZoneImprimable(),
                          p.page.DonneHauteurZoneImprimable());
        for (std::size_t i = 0; i < empilement.vues.size(); ++i) {
            const VueEmpilee& vue = empilement.vues[i];
            const RectImpression& f = vue.cadre;
            const QImage& image = mesCliches[i].first;
            for (const TrancheVue& tranche : vue.tranches) {
                // An empty picture or a frame without height is passed over, which also avoids
                // dividing by zero below.
                if (tranche.page != page || image.isNull() || f.hauteur <= 0)
                    continue;
                // That page's part of the picture, in the picture's pixels.
                const double pixelsParPoint = image.height() / f.hauteur;
                // An image 2000 pixels high in a frame of 1500 points has 1.33 pixels per point: a
                // slice starting at 800 and 700 high reads from pixel 1067 to 2000. The ratio is
                // taken from the frame, so the reduction factor and the screen's pixel ratio are
                // already in it.
                const QRectF source(0, tranche.debut * pixelsParPoint, image.width(), tranche.hauteur * pixelsParPoint);
                peintre.save();
                peintre.setClipRect(zone);
                peintre.drawImage(SurLaPage({f.x, tranche.y, f.largeur, tranche.hauteur}, p, page), image, source);
                peintre.restore();
            }
            // The title goes only on the page where the view starts, in the 12 points above its
            // frame, with its font reduced by the same factor as the views.
            if (vue.page == page && mesTitres && i < mesTitres->size())
                DessineTitre(peintre, SurLaPage({f.x, f.y - 12, f.largeur, 12}, p, page), (*mesTitres)[i],
                             monFacteurDiminution);
        }
        DessineBordure(peintre, p, titre, static_cast<int>(page), note);
    }
    return peintre.end();
}

// ---- PrintPaperView and TableViewImpression -----------------------------------------------------------

void PrintPaperView::print(QWidget* fenetre, UtilitairesImpression::FinImpression fin, const QString& titre) {
    // Without a window given, the view's own top-level window serves.
    UtilitairesImpression::imprimeUneVue(*this, fenetre ? fenetre : window(), 20,
                                         UtilitairesImpression::kMargeInfSansNote, std::move(fin), titre);
}

std::vector<std::pair<double, double>> TableViewImpression::DonneRangees() const {
    std::vector<std::pair<double, double>> rangees;
    if (!model())
        return rangees;
    // Row positions are relative to the viewport, which lies below the header and inside the
    // frame. With the viewport 25 pixels down, a row at 60 is reported at 85. These positions also
    // follow the scrolling, so rows scrolled off the top have smaller or negative tops.
    const QPoint origine = viewport()->mapTo(this, QPoint(0, 0));
    for (int r = 0; r < model()->rowCount(); ++r)
        if (!isRowHidden(r))
            rangees.emplace_back(origine.y() + rowViewportPosition(r), rowHeight(r));
    return rangees;
}

std::vector<std::pair<double, double>> DonneRangeesInsecables(QWidget& vue) {
    std::vector<std::pair<double, double>> rangees;
    if (const auto* table = dynamic_cast<const TableViewImpression*>(&vue))
        rangees = table->DonneRangees();
    for (const TableViewImpression* table : vue.findChildren<TableViewImpression*>()) {
        // A table counts as hidden only if it was hidden itself, not because its parent is not
        // shown yet, so a view that was never displayed still gives its rows.
        if (table->isHidden())
            continue;
        // Shifts the rows from the table's coordinates to those of `vue`: a table 100 down with a
        // row at 25 gives 125.
        const double y = table->mapTo(&vue, QPoint(0, 0)).y();
        for (const auto& [haut, hauteur] : table->DonneRangees())
            rangees.emplace_back(y + haut, hauteur);
    }
    // The rows of several tables come in the order the children are found, not from top to bottom.
    // Sorting orders them by top, then by height; rows of tables placed side by side may overlap.
    std::sort(rangees.begin(), rangees.end());
    return rangees;
}

double TableViewImpression::adjustPageHeightNew(double basPropose) const {
    return AjusteBasDePage(DonneRangees(), basPropose);
}

// The width is ignored because rows keep the heights they have. A frame of 1, a header of 24 and
// ten visible rows of 20 give 2 + 24 + 200 = 226. Hidden rows and a hidden header add nothing, and
// a table without a model is just its frame and header.
int TableViewImpression::heightForWidth(int) const {
    int hauteur = 2 * frameWidth() + (horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height());
    if (model())
        for (int r = 0; r < model()->rowCount(); ++r)
            if (!isRowHidden(r))
                hauteur += rowHeight(r);
    return hauteur;
}
