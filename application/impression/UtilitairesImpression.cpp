/*
 * Prints text documents, row views and plain widgets, through a dialog or straight onto a ready
 * printer, and draws the header, note and footer round the pages. The dialog path creates a
 * printer, opens a window-modal dialog in LanceAvecDialogue and, once accepted, hands the printer
 * to the matching Imprime method. That method sets the margins again with PrepareImprimante before
 * measuring, as the paper may have changed meanwhile. Documents and widgets are paged here in
 * device pixels; tables and outlines go to ImprimeRangees. The printer factory, last choice and
 * shared layout are static state that CreeImprimante reads.
 */
#include "application/impression/UtilitairesImpression.h"

#include "application/IdentiteProduit.h"
#include "application/impression/DispositionImpression.h"
#include "application/impression/VuesImpression.h"
#include "fondation/qt/DOutlineView.h"
#include "fondation/qt/TexteAttribueQt.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDate>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPicture>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QResizeEvent>
#include <QTableView>
#include <QTextBlock>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Forwards to the static drawing methods, so that pages of rows get the same header, note and
// footer as the pages DessineDecorations dresses. It holds no state, which lets one instance serve
// every print.
class DecorationsApplication : public IDecorationsPage {
public:
    void DessineEnTete(QPainter& peintre, const QRectF& rect, const QString& titre, int page) override {
        UtilitairesImpression::dessineEnTeteDansLeRect(peintre, rect, titre, page);
    }
    void DessineNote(QPainter& peintre, const QRectF& rect, const TexteAttribue& note) override {
        UtilitairesImpression::dessineNote(peintre, note, rect);
    }
    void DessinePiedDePage(QPainter& peintre, const QRectF& rect) override {
        UtilitairesImpression::dessinePiedDePageDansLeRect(peintre, rect);
    }
};

// The page in the printer's device pixels.
struct PageAppareil {
    PageImpression page;
    double pixelsParPoint = 1;
};

// Reads the layout in points and scales it by resolution / 72: at 300 dpi, a margin of 36 points
// becomes 150 pixels. It must run after PrepareImprimante, whose margins it picks up.
PageAppareil DonnePageAppareil(const QPrinter& imprimante) {
    const QPageLayout miseEnPage = imprimante.pageLayout();
    const QRectF papier = miseEnPage.fullRectPoints();
    const QMarginsF m = miseEnPage.margins(QPageLayout::Point);
    PageAppareil resultat;
    resultat.pixelsParPoint = imprimante.resolution() > 0 ? imprimante.resolution() / 72.0 : 1;
    const double k = resultat.pixelsParPoint;
    // The margins go in as top, bottom, left, right, which is not the left, top, right, bottom
    // order of QMarginsF.
    resultat.page = {
        papier.width() * k, papier.height() * k, {m.top() * k, m.bottom() * k, m.left() * k, m.right() * k}};
    return resultat;
}

// Painting starts at the paper's corner whatever the printer's mode.
bool CommencePeinture(QPainter& peintre, QPrinter& imprimante) {
    if (!peintre.begin(&imprimante))
        return false;
    // Outside full-page mode Qt puts the origin at the corner of the margins. The callers add the
    // margins themselves, so without this shift back they would count twice.
    if (!imprimante.fullPage()) {
        const QMarginsF m = imprimante.pageLayout().margins(QPageLayout::Point);
        const double k = imprimante.resolution() / 72.0;
        peintre.translate(-m.left() * k, -m.top() * k);
    }
    return true;
}

// Header above the printable zone, note and footer in the band under it.
void DessineDecorations(QPainter& peintre, const PageAppareil& p, const QString& titre, int page,
                        const OptionsImpressionRangees& note) {
    const double k = p.pixelsParPoint;
    const MargesImpression& m = p.page.marges;
    const double l = p.page.DonneLargeurZoneImprimable();
    peintre.save();
    // The header takes the 20 points just above the printable zone, so its bottom edge touches the
    // first line of content.
    UtilitairesImpression::dessineEnTeteDansLeRect(peintre, QRectF(m.gauche, m.haut - 20 * k, l, 20 * k),
                                                   titre, page);
    const double bande = note.noteAffichee ? UtilitairesImpression::kMargeInfAvecNote
                                           : UtilitairesImpression::kMargeInfSansNote;
    // The band starts where the printable zone ends. Its height follows the same choice as
    // MargeInfPour; change both together, or the note and footer no longer match the room kept for
    // them.
    const QRectF bas(m.gauche, p.page.hauteurPapier - m.bas, l, bande * k);
    if (note.note)
        UtilitairesImpression::dessineNote(peintre, *note.note, bas);
    UtilitairesImpression::dessinePiedDePageDansLeRect(peintre, bas);
    peintre.restore();
}

// The window's own note, or its top-level window's; null for none.
const IDelegueNoteImpression* TrouveDelegueNote(const QWidget* fenetre) {
    // The delegate interface is not a QWidget base, hence the dynamic casts across from the
    // widget. The window itself is asked first, so a child widget's own note wins over that of the
    // window holding it.
    if (!fenetre)
        return nullptr;
    if (const auto* delegue = dynamic_cast<const IDelegueNoteImpression*>(fenetre))
        return delegue;
    return dynamic_cast<const IDelegueNoteImpression*>(fenetre->window());
}

double MargeInfPour(const OptionsImpressionRangees& note) {
    return note.noteAffichee ? UtilitairesImpression::kMargeInfAvecNote
                             : UtilitairesImpression::kMargeInfSansNote;
}

} // namespace

// Replaces the printer's margins but keeps its paper and orientation. Calling it again is
// expected: once before the dialog, then again when the print starts.
void UtilitairesImpression::PrepareImprimante(QPrinter& imprimante, double margeSup, double margeInf) {
    QPageLayout miseEnPage = imprimante.pageLayout();
    // The units change first because the minimum margins read below, and the margins set at the
    // end, are expressed in the layout's current units.
    miseEnPage.setUnits(QPageLayout::Point);
    const QRectF papier = miseEnPage.fullRectPoints();
    const QMarginsF minimum = miseEnPage.minimumMargins();
    const RectImpression zone{minimum.left(), minimum.top(),
                              papier.width() - minimum.left() - minimum.right(),
                              papier.height() - minimum.top() - minimum.bottom()};
    const MargesImpression m =
        CalculeMargesImpression(papier.width(), papier.height(), zone, margeSup, margeInf);
    // The mode comes before the margins: in standard mode Qt checks them against the printer's
    // minimum and may refuse them, while full-page mode takes them as they are.
    miseEnPage.setMode(QPageLayout::FullPageMode);
    miseEnPage.setMargins(QMarginsF(m.gauche, m.haut, m.droite, m.bas));
    imprimante.setPageLayout(miseEnPage);
    imprimante.setFullPage(true);
}

namespace {

// Empty until MetsFabriqueImprimante is called. Being local to the function, it is built on first
// use and does not depend on the order of static initialisation.
std::function<std::shared_ptr<QPrinter>()>& FabriqueImprimante() {
    static std::function<std::shared_ptr<QPrinter>()> fabrique;
    return fabrique;
}

// The printer and paper of the last print the user accepted: the next dialog offers them again.
struct DernierChoix {
    QString imprimante;
    std::optional<QPageLayout> miseEnPage;
};

DernierChoix& DonneDernierChoix() {
    static DernierChoix choix;
    return choix;
}

// Empty as long as no page layout was set or accepted in runPageLayout. That differs from holding
// a default layout: an empty one leaves the paper of the last choice in force.
std::optional<QPageLayout>& MiseEnPagePartagee() {
    static std::optional<QPageLayout> miseEnPage;
    return miseEnPage;
}

// The paper of the shared layout; the margins are the print's own (PrepareImprimante).
void AppliqueMiseEnPagePartagee(QPrinter& imprimante) {
    if (const std::optional<QPageLayout>& miseEnPage = MiseEnPagePartagee()) {
        imprimante.setPageSize(miseEnPage->pageSize());
        imprimante.setPageOrientation(miseEnPage->orientation());
    }
}

} // namespace

// The factory comes first; if there is none, or if it returns null, a high-resolution printer is
// built from the last accepted choice. In both cases the shared layout is applied last, so its
// paper wins.
std::shared_ptr<QPrinter> UtilitairesImpression::CreeImprimante() {
    if (FabriqueImprimante())
        if (std::shared_ptr<QPrinter> imprimante = FabriqueImprimante()()) {
            AppliqueMiseEnPagePartagee(*imprimante);
            return imprimante;
        }
    auto imprimante = std::make_shared<QPrinter>(QPrinter::HighResolution);
    const DernierChoix& choix = DonneDernierChoix();
    // The name is set before the layout, so that no change of printer comes after the paper has
    // been chosen.
    if (!choix.imprimante.isEmpty())
        imprimante->setPrinterName(choix.imprimante);
    if (choix.miseEnPage)
        imprimante->setPageLayout(*choix.miseEnPage);
    AppliqueMiseEnPagePartagee(*imprimante);
    return imprimante;
}

// An empty function removes the factory and brings back the printers built by CreeImprimante.
void UtilitairesImpression::MetsFabriqueImprimante(std::function<std::shared_ptr<QPrinter>()> fabrique) {
    FabriqueImprimante() = std::move(fabrique);
}

std::optional<QPageLayout> UtilitairesImpression::DonneMiseEnPagePartagee() {
    return MiseEnPagePartagee();
}

// Passing an empty optional drops the shared paper; new printers then go back to the last accepted
// choice.
void UtilitairesImpression::MetsMiseEnPagePartagee(std::optional<QPageLayout> miseEnPage) {
    MiseEnPagePartagee() = std::move(miseEnPage);
}

// Returns while the dialog is still open. `imprime` runs later, and only on acceptance; a
// cancelled dialog is not reported to the caller.
void UtilitairesImpression::OuvreDialogueImpression(QWidget* fenetre,
                                                   std::function<void(std::shared_ptr<QPrinter>)> imprime) {
    std::shared_ptr<QPrinter> imprimante = CreeImprimante();
    PrepareImprimante(*imprimante, 0, 0);
    auto* dialogue = new QPrintDialog(imprimante.get(), fenetre);
    dialogue->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog holds a bare pointer to the printer. The copy captured here keeps the printer
    // alive as long as the connection, and the receiver may keep its own copy longer.
    QObject::connect(dialogue, &QDialog::finished, dialogue,
                     [imprimante, imprime = std::move(imprime)](int resultat) {
                         if (resultat == QDialog::Accepted && imprime)
                             imprime(imprimante);
                     });
    dialogue->open();
}

// Unlike the print dialogs, this one blocks: `fin` has already run when the method returns. As the
// printer comes from CreeImprimante, the dialog opens on the paper in force.
void UtilitairesImpression::runPageLayout(QWidget* fenetre, FinImpression fin) {
    std::shared_ptr<QPrinter> imprimante = CreeImprimante();
    QPointer<QPageSetupDialog> dialogue = new QPageSetupDialog(imprimante.get(), fenetre);
    dialogue->setWindowModality(fenetre ? Qt::WindowModal : Qt::ApplicationModal);
    // The toolkit's dialog writes the user's choice into the printer only when run to its end by
    // exec; it stays modal to the window alone.
    const bool accepte = dialogue->exec() == QDialog::Accepted;
    // The window may have gone meanwhile, and its dialog with it.
    delete dialogue.data();
    // The whole layout is stored, yet CreeImprimante takes only its paper size and orientation. A
    // cancelled dialog leaves the former one untouched.
    if (accepte)
        MiseEnPagePartagee() = imprimante->pageLayout();
    if (fin)
        fin(accepte);
}

// ---- Dialog ------------------------------------------------------------------------------------------

void UtilitairesImpression::LanceAvecDialogue(QWidget* fenetre, double margeSup, double margeInf,
                                              std::function<bool(QPrinter&)> imprime, FinImpression fin) {
    // Common path of the prints with a dialog. It returns as soon as the dialog is shown;
    // `imprime` and `fin` run later from the dialog's finished signal, so what they capture must
    // survive until then or be followed by a QPointer. `fin` receives false both for a cancelled
    // dialog and for a print that failed.
    std::shared_ptr<QPrinter> imprimante = CreeImprimante();
    PrepareImprimante(*imprimante, margeSup, margeInf);
    auto* dialogue = new QPrintDialog(imprimante.get(), fenetre);
    dialogue->setAttribute(Qt::WA_DeleteOnClose);
    dialogue->setOption(QAbstractPrintDialog::PrintShowPageSize, true);
    QObject::connect(dialogue, &QDialog::finished, dialogue,
                     [imprimante, imprime = std::move(imprime), fin = std::move(fin)](int resultat) {
                         bool succes = false;
                         if (resultat == QDialog::Accepted) {
                             // Remembered before printing, so the choice is kept even when the
                             // print then fails.
                             DonneDernierChoix() = {imprimante->printerName(), imprimante->pageLayout()};
                             // CreeImprimante applies the shared layout over the last choice. If
                             // it were not refreshed here, the old shared paper would replace the
                             // one just accepted at the next print. When there is none, none is
                             // created: the last choice is enough.
                             if (MiseEnPagePartagee())
                                 MiseEnPagePartagee() = imprimante->pageLayout();
                             if (imprime)
                                 succes = imprime(*imprimante);
                         }
                         if (fin)
                             fin(succes);
                     });
    // Window-modal over a window: the other windows stay usable.
    dialogue->open();
}

void UtilitairesImpression::imprimeLeTextView(const QTextDocument& document, QWidget* fenetre,
                                              FinImpression fin, const QString& titrePrincipal,
                                              PeintureSousTexte sousTexte) {
    // The caller's document may be deleted while the dialog is open; the pointer then turns null
    // and the print reports false. The title and the note, on the other hand, are read now and do
    // not follow later changes to the window.
    QPointer<const QTextDocument> suivi(&document);
    const OptionsImpressionRangees note = DonneOptionsNote(fenetre);
    const QString titre = titrePrincipal.isEmpty() ? DonneTitreAffiche(fenetre) : titrePrincipal;
    LanceAvecDialogue(
        fenetre, kMargeSupTexte, MargeInfPour(note),
        [suivi, titre, note, sousTexte = std::move(sousTexte)](QPrinter& imprimante) {
            return suivi && ImprimeDocument(imprimante, *suivi, titre, note, sousTexte);
        },
        std::move(fin));
}

namespace {

// The print dialog over a view of rows: the view and its window are followed, so that a view closed
// before the dialog ends prints nothing.
template <class Vue, class Imprime>
void LanceImpressionRangees(Vue& vue, QWidget* fenetre, UtilitairesImpression::FinImpression fin,
                            const QString& titrePrincipal, Imprime imprime) {
    QPointer<Vue> suivi(&vue);
    QPointer<QWidget> suiviFenetre(fenetre);
    // Serves here to choose the bottom margin shown to the dialog. The print function reads the
    // note again when it runs, so a note changed meanwhile is printed in its newer state. Without
    // a window, the view itself is asked.
    const OptionsImpressionRangees note = DonneOptionsNote(fenetre ? fenetre : &vue);
    UtilitairesImpression::LanceAvecDialogue(
        fenetre, UtilitairesImpression::kMargeSupTable, MargeInfPour(note),
        [suivi, suiviFenetre, titrePrincipal, imprime](QPrinter& imprimante) {
            // Only the view is required. If the window alone has gone, its pointer is null, no
            // delegate is found and the print goes on without it.
            return suivi && imprime(imprimante, *suivi, titrePrincipal, TrouveDelegueNote(suiviFenetre));
        },
        std::move(fin));
}

} // namespace

void UtilitairesImpression::imprimeLeTableView(QTableView& table, QWidget* fenetre, FinImpression fin,
                                               const QString& titrePrincipal) {
    LanceImpressionRangees(table, fenetre, std::move(fin), titrePrincipal, &ImprimeTable);
}

void UtilitairesImpression::imprimeLeTableView(DOutlineView& outline, QWidget* fenetre, FinImpression fin,
                                               const QString& titrePrincipal) {
    LanceImpressionRangees(outline, fenetre, std::move(fin), titrePrincipal, &ImprimeOutline);
}

void UtilitairesImpression::imprimeUneVue(QWidget& vue, QWidget* fenetre, double margeSup, double margeInf,
                                          FinImpression fin, const QString& titrePrincipal) {
    QPointer<QWidget> suivi(&vue);
    // The margins are passed twice: the dialog needs them at once, and ImprimeVue sets them again
    // for the paper finally chosen.
    LanceAvecDialogue(
        fenetre, margeSup, margeInf,
        [suivi, margeSup, margeInf, titrePrincipal](QPrinter& imprimante) {
            return suivi && ImprimeVue(imprimante, *suivi, margeSup, margeInf, titrePrincipal);
        },
        std::move(fin));
}

// ---- Printing on a ready printer ---------------------------------------------------------------------

bool UtilitairesImpression::ImprimeTable(QPrinter& imprimante, QTableView& table, const QString& titre,
                                         const IDelegueNoteImpression* delegue) {
    // The options come before the printer is prepared, because showing a note changes the bottom
    // margin, and with it the height left for rows.
    OptionsImpressionRangees options = DonneOptionsNote(&table, delegue);
    options.titre = titre;
    PrepareImprimante(imprimante, kMargeSupTable, MargeInfPour(options));
    ImpressionTableView source(table);
    return ImprimeRangees(imprimante, source, DonneDecorations(), options);
}

// Same sequence as ImprimeTable; only the row source differs. A change to the margins or options
// of one belongs in the other too.
bool UtilitairesImpression::ImprimeOutline(QPrinter& imprimante, DOutlineView& outline, const QString& titre,
                                           const IDelegueNoteImpression* delegue) {
    OptionsImpressionRangees options = DonneOptionsNote(&outline, delegue);
    options.titre = titre;
    PrepareImprimante(imprimante, kMargeSupTable, MargeInfPour(options));
    ImpressionDOutlineView source(outline);
    return ImprimeRangees(imprimante, source, DonneDecorations(), options);
}

bool UtilitairesImpression::ImprimeDocument(QPrinter& imprimante, const QTextDocument& document,
                                            const QString& titre, const OptionsImpressionRangees& note,
                                            const PeintureSousTexte& sousTexte) {
    PrepareImprimante(imprimante, kMargeSupTexte, MargeInfPour(note));
    const PageAppareil p = DonnePageAppareil(imprimante);
    if (!p.page.EstImprimable())
        return false;
    const double l = p.page.DonneLargeurZoneImprimable();
    const double h = p.page.DonneHauteurZoneImprimable();
    // Laid out again for the paper, in the printer's pixels; the view's document stays as it is.
    std::unique_ptr<QTextDocument> copie(document.clone());
    // The device is set before the page size so that lines break with the printer's font metrics.
    // With the page size equal to the printable zone, page n covers document heights from (n - 1)
    // * h to n * h, which the drawing loop relies on.
    copie->documentLayout()->setPaintDevice(&imprimante);
    copie->setPageSize(QSizeF(l, h));
    // The pages up to the last text: an empty paragraph at the end does not make a page of its own.
    int pages = 1;
    for (QTextBlock bloc = copie->lastBlock(); bloc.isValid(); bloc = bloc.previous()) {
        // A length of 1 is the paragraph separator alone. The first block is accepted even when
        // empty, so an empty document still prints one page.
        if (bloc.length() <= 1 && bloc.previous().isValid())
            continue;
        const QRectF rect = copie->documentLayout()->blockBoundingRect(bloc);
        // Rounds up: a text ending at 1500 on pages of 700 needs 3. The tiny subtraction keeps a
        // text that ends exactly on a page's bottom from gaining a page through rounding.
        pages = std::max(1, static_cast<int>(std::ceil(rect.bottom() / h - 1e-9)));
        break;
    }

    QPainter peintre;
    if (!CommencePeinture(peintre, imprimante))
        return false;
    for (int page = 1; page <= pages; ++page) {
        if (page > 1 && !imprimante.newPage())
            return false;
        const QRectF tranche(0, (page - 1) * h, l, h);
        peintre.save();
        // Brings the slice up to the top margin: for page 2, with h 700 and a margin of 50, the
        // shift is -650 and document height 700 lands at 50. The clip that follows is in document
        // coordinates and hides the neighbouring pages.
        peintre.translate(p.page.marges.gauche, p.page.marges.haut - tranche.top());
        peintre.setClipRect(tranche);
        // Drawn before the text, so that it lies underneath.
        if (sousTexte)
            sousTexte(peintre, *copie, tranche);
        QAbstractTextDocumentLayout::PaintContext contexte;
        contexte.clip = tranche;
        // Text without a colour of its own prints black, whatever the screen's palette.
        contexte.palette.setColor(QPalette::Text, Qt::black);
        copie->documentLayout()->draw(&peintre, contexte);
        // Restored before the decorations, which are placed in paper coordinates and would
        // otherwise be shifted and clipped with the slice.
        peintre.restore();
        DessineDecorations(peintre, p, titre, page, note);
    }
    return peintre.end();
}

bool UtilitairesImpression::ImprimeVue(QPrinter& imprimante, QWidget& vue, double margeSup, double margeInf,
                                       const QString& titre, const IDelegueNoteImpression* delegue) {
    OptionsImpressionRangees note = DonneOptionsNote(&vue, delegue);
    // A visible note can raise the margin asked for by the caller but never lowers it.
    PrepareImprimante(imprimante, margeSup,
                      note.noteAffichee ? std::max(margeInf, kMargeInfAvecNote) : margeInf);
    const PageAppareil p = DonnePageAppareil(imprimante);
    if (!p.page.EstImprimable())
        return false;
    // The view's pixels are taken at their physical size.
    const double dpi = vue.logicalDpiX() > 0 ? vue.logicalDpiX() : 96;
    // Printer pixels per view pixel: 600 dpi against 96 gives 6.25, so a zone 4500 wide holds a
    // view of 720. Sizes taken from the view are multiplied by it, and sizes on paper are divided
    // by it to return to the view.
    const double echelle = imprimante.resolution() / dpi;
    const double l = p.page.DonneLargeurZoneImprimable();
    const double h = p.page.DonneHauteurZoneImprimable();

    // Laid out at the printable width for the print, then given back its size.
    struct Retablis {
        QWidget& vue;
        QSize taille;
        // Runs on every way out, including the early returns below, so a failed print does not
        // leave the view on screen at its paper width.
        ~Retablis() { vue.resize(taille); }
    } retablis{vue, vue.size()};
    // Rounded down so that the view never passes the right margin, and kept at 1 or more for a
    // very narrow zone.
    const int largeurVue = std::max(1, static_cast<int>(std::floor(l / echelle)));
    vue.resize(largeurVue, vue.hasHeightForWidth() ? vue.heightForWidth(largeurVue) : vue.height());
    if (!vue.isVisible()) {
        // A hidden view lays its children out only when told of its new size.
        QResizeEvent redimension(vue.size(), retablis.taille);
        QCoreApplication::sendEvent(&vue, &redimension);
    }
    // Read after the resize and the layout, as the new width may change the height. The same holds
    // for the rows below: measured earlier, they would give cuts in the wrong places.
    const double hauteurVue = vue.height() * echelle;
    // A table never cuts a row across two pages, be it the view or tables stacked in it.
    std::vector<std::pair<double, double>> rangees;
    for (const auto& [haut, hauteur] : DonneRangeesInsecables(vue))
        rangees.emplace_back(haut * echelle, hauteur * echelle);
    const std::vector<double> debuts = DecoupeEnPages(hauteurVue, h, rangees);
    const QString titreJob = titre.isEmpty() ? DonneTitreAffiche(&vue) : titre;

    QPainter peintre;
    if (!CommencePeinture(peintre, imprimante))
        return false;
    // The zone is printable at this point, so there is at least the offset 0 and even a view of no
    // height gets one decorated page.
    for (std::size_t i = 0; i < debuts.size(); ++i) {
        if (i > 0 && !imprimante.newPage())
            return false;
        // A slice ends where the next one starts, which can be short of the full page. With h 700,
        // offsets 0 and 660 and a view of 1000, the slices are 660 and 340; using 700 for the
        // first would print the row moved to page 2 twice.
        const double hauteurTranche =
            std::min(h, (i + 1 < debuts.size() ? debuts[i + 1] : hauteurVue) - debuts[i]);
        // Each page records only its slice of the view: a picture plays the view's own clipping,
        // which would replace a clip of ours.
        const QRect tranche(0, static_cast<int>(std::round(debuts[i] / echelle)), vue.width(),
                            std::max(1, static_cast<int>(std::round(hauteurTranche / echelle))));
        QPicture cliche;
        {
            // The inner block ends this painter before the picture is played, since a picture is
            // complete only once its painter has finished.
            QPainter enregistreur(&cliche);
            // Qt puts the top left of the region at the picture's origin, so the page needs no
            // shift for the slice's offset. DrawChildren alone leaves out the window background.
            vue.render(&enregistreur, QPoint(), QRegion(tranche), QWidget::DrawChildren);
        }
        peintre.save();
        // Set before the translation, hence in paper coordinates.
        peintre.setClipRect(QRectF(p.page.marges.gauche, p.page.marges.haut, l, hauteurTranche));
        peintre.translate(p.page.marges.gauche, p.page.marges.haut);
        // The picture scales itself from the view's resolution to the printer's.
        peintre.drawPicture(0, 0, cliche);
        peintre.restore();
        DessineDecorations(peintre, p, titreJob, static_cast<int>(i + 1), note);
    }
    return peintre.end();
}

// ---- Decorations ---------------------------------------------------------------------------------------

QFont UtilitairesImpression::donnePoliceDuTexteParDefaut(double echelle) {
    QFont police(QStringLiteral("Helvetica"));
    // A scale of 1.5 gives 15 points; zero, negative and non-finite scales fall back to 10.
    police.setPointSizeF(10 * (echelle > 0 && std::isfinite(echelle) ? echelle : 1));
    return police;
}

QString UtilitairesImpression::DonneTextePage(int page) {
    return QStringLiteral("%1 %2").arg(VersQString(_Tr("Page"))).arg(page);
}

QString UtilitairesImpression::DonneTexteDateImpression() {
    // The locale follows the application's language and not the system's, so that the date agrees
    // with the translated words before it. Languages other than French get the English form.
    const QLocale langue(Traductions::DonneLanguePourApplicationCourante() == kFrancais
                             ? QStringLiteral("fr")
                             : QStringLiteral("en"));
    return QStringLiteral("%1 %2").arg(VersQString(_Tr("Imprimé le")),
                                       langue.toString(QDate::currentDate(), QLocale::LongFormat));
}

void UtilitairesImpression::dessineEnTeteDansLeRect(QPainter& peintre, const QRectF& rect,
                                                    const QString& titre, int page) {
    peintre.save();
    const QFont police = donnePoliceDuTexteParDefaut();
    peintre.setFont(police);
    peintre.setPen(Qt::black);
    // Measured on the painter's own device: screen metrics would give widths in other pixels and
    // put the right-aligned text in the wrong place.
    const QFontMetricsF mesures(police, peintre.device());
    const QString textePage = DonneTextePage(page);
    const double largeurPage = mesures.horizontalAdvance(textePage);
    const double ligneDeBase = rect.top() + mesures.ascent();
    peintre.drawText(QPointF(rect.right() - largeurPage, ligneDeBase), textePage);
    peintre.drawText(QPointF(rect.left(), ligneDeBase),
                     mesures.elidedText(titre, Qt::ElideRight,
                                        std::max(0.0, rect.width() - largeurPage - mesures.height())));
    // One point in device pixels, which keeps the rule equally thick on paper at any resolution.
    const double k = peintre.device()->logicalDpiY() / 72.0;
    peintre.setPen(QPen(Qt::darkGray, k));
    const double y = rect.bottom() - 4 * k;
    peintre.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
    peintre.restore();
}

void UtilitairesImpression::dessineNote(QPainter& peintre, const TexteAttribue& note, const QRectF& rect) {
    const double k = peintre.device()->logicalDpiY() / 72.0;
    // The footer's texts are drawn on the same rect's bottom: a long note stops above them, and only
    // its whole lines show (a line cut through the middle reads as a fault).
    const QFontMetricsF pied(donnePoliceDuTexteParDefaut(), peintre.device());
    // For a rect 60 high at one pixel per point and a footer line of 12, the note keeps 60 - 2 - 2
    // - 12 = 44.
    const QRectF interieur = rect.adjusted(0, 2 * k, 0, -2 * k - pied.height());
    QTextDocument document;
    document.documentLayout()->setPaintDevice(peintre.device());
    document.setDocumentMargin(0);
    document.setDefaultFont(donnePoliceDuTexteParDefaut());
    RemplisQTextDocument(document, note);
    // The width fixes the line breaks, so it has to be set before the lines are measured. The
    // device set earlier matters for the same reason.
    document.setTextWidth(std::max(0.0, interieur.width()));
    double hauteurLignesEntieres = 0;
    for (QTextBlock bloc = document.begin(); bloc.isValid(); bloc = bloc.next()) {
        const QTextLayout* lignes = bloc.layout();
        const double haut = document.documentLayout()->blockBoundingRect(bloc).top();
        for (int i = 0; lignes && i < lignes->lineCount(); ++i) {
            // A line's rect is relative to its block, so the block's top is added to get a height
            // in the document.
            const double bas = haut + lignes->lineAt(i).rect().bottom();
            // Keeps the lowest line bottom that fits: with 44 available and lines of 14, the
            // bottoms 14, 28 and 42 pass and 56 does not, so the clip is 42 high. The half pixel
            // absorbs rounding. If no line fits, the height stays 0.
            if (bas <= interieur.height() + 0.5)
                hauteurLignesEntieres = std::max(hauteurLignesEntieres, bas);
        }
    }
    peintre.save();
    const QRectF visible(interieur.topLeft(), QSizeF(interieur.width(), hauteurLignesEntieres));
    // Intersecting respects a clip already set by the caller. It is applied before the
    // translation, while `visible` is still in the caller's coordinates; the context's clip
    // repeats it in the document's.
    peintre.setClipRect(visible, Qt::IntersectClip);
    peintre.translate(interieur.topLeft());
    QAbstractTextDocumentLayout::PaintContext contexte;
    contexte.clip = QRectF(0, 0, interieur.width(), hauteurLignesEntieres);
    contexte.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(&peintre, contexte);
    peintre.restore();
    // The rule is drawn after the restore, because the note's translation and clip must not apply
    // to it.
    peintre.save();
    peintre.setPen(QPen(Qt::lightGray, k));
    peintre.drawLine(QPointF(rect.left(), rect.top() + 2 * k), QPointF(rect.right(), rect.top() + 2 * k));
    peintre.restore();
}

void UtilitairesImpression::dessinePiedDePageDansLeRect(QPainter& peintre, const QRectF& rect,
                                                        bool enCachantCopyright) {
    peintre.save();
    const QFont police = donnePoliceDuTexteParDefaut();
    peintre.setFont(police);
    peintre.setPen(Qt::black);
    const QFontMetricsF mesures(police, peintre.device());
    // The baseline sits one descent above the bottom, so that letters reaching below it stay
    // inside the rect. dessineNote reserves this line's height when both share a rect.
    const double y = rect.bottom() - mesures.descent();
    peintre.drawText(QPointF(rect.left(), y), VersQString(DonneNomEtVersionProduit()));
    if (!enCachantCopyright) {
        const QString copyright = VersQString(DonneCopyrightProduit());
        peintre.drawText(QPointF(rect.center().x() - mesures.horizontalAdvance(copyright) / 2, y), copyright);
    }
    const QString date = DonneTexteDateImpression();
    peintre.drawText(QPointF(rect.right() - mesures.horizontalAdvance(date), y), date);
    peintre.restore();
}

// One instance for the whole program, so the reference stays valid however long a print keeps it.
IDecorationsPage& UtilitairesImpression::DonneDecorations() {
    static DecorationsApplication decorations;
    return decorations;
}

QImage UtilitairesImpression::donneImgDeLaChaine(const TexteAttribue& chaine, double hauteur, double dpi) {
    QTextDocument document;
    document.setDocumentMargin(0);
    RemplisQTextDocument(document, chaine);
    // A positive height is imposed as it is, so it may crop the text or leave room under it;
    // otherwise the document's own height is used.
    const QSizeF taille(document.idealWidth(), hauteur > 0 ? hauteur : document.size().height());
    // An empty text or size gives a null image, which callers can tell by isNull.
    if (chaine.EstVide() || taille.width() <= 0 || taille.height() <= 0)
        return QImage();
    // Pixels for `dpi` over the points of the text.
    const double facteur = dpi > 72 && std::isfinite(dpi) ? dpi / 72.0 : 1.0;
    // For 144 dpi the factor is 2, and a text of 50 by 12 becomes 100 by 24 pixels. Rounding up
    // keeps the last partial pixel. Resolutions of 72 or less and non-finite ones use a factor of
    // 1.
    QImage image(QSize(static_cast<int>(std::ceil(taille.width() * facteur)),
                       static_cast<int>(std::ceil(taille.height() * facteur))),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so the background must be cleared before drawing.
    image.fill(Qt::transparent);
    // Set before the painter is opened: the painter then works in the text's own units and Qt
    // scales them to the larger pixel grid. Without it the text would fill only a corner of the
    // image.
    image.setDevicePixelRatio(facteur);
    QPainter peintre(&image);
    document.drawContents(&peintre, QRectF(QPointF(), taille));
    return image;
}
