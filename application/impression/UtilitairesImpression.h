#pragma once

// UtilitairesImpression: the one place through which every window of the application prints. It
// prepares the printer's margins, shows the print dialog as a window-modal sheet of the window,
// prints a text, a table, an outline or any view, calls the caller back when the print ends, and
// draws the decorations that every page carries: the header (title and page number), the note
// block and the footer (product name and version, copyright, date of printing).
//
// Each print exists in two forms: `imprime…` shows the dialog and returns at once (the end callback
// runs once, with false when the user cancels or the print fails; the printed object must outlive
// the dialog, or the print is dropped); `Imprime…` prints on a printer that is ready (the one the
// dialog chose, or a PDF file) and returns whether pages were printed.
//
// Page decorations are drawn in the painter's unit with fonts in points, y downwards. Main thread
// only. The web views print through UtilitairesImpressionWeb (its own library, with Qt WebEngine).

#include "fondation/qt/impression/ImpressionRangees.h"
#include "vitrane/noyau/TexteAttribue.h"

#include <QFont>
#include <QPageLayout>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class DOutlineView;
class QImage;
class QPainter;
class QPrinter;
class QRectF;
class QTableView;
class QTextDocument;
class QWidget;

class UtilitairesImpression {
public:
    UtilitairesImpression() = delete;

    // True when the print went out; false when it was cancelled or failed.
    using FinImpression = std::function<void(bool succes)>;
    // Paints under the text of each page what the view draws beside its document (highlights): the
    // painter is in the coordinates of `miseEnPage`, the document laid out for the paper, clipped to
    // `tranche`, the page's part of it.
    using PeintureSousTexte =
        std::function<void(QPainter& peintre, const QTextDocument& miseEnPage, const QRectF& tranche)>;

    // Margins in points of the view prints.
    static constexpr double kMargeSupTexte = 25;
    static constexpr double kMargeSupTable = 40;
    static constexpr double kMargeInfSansNote = 20;
    static constexpr double kMargeInfAvecNote = 44;

    // The printer's margins: its unprintable edges plus `margeSup` on top and `margeInf` at the
    // bottom (points), 40 at the left and 10 at the right; the printer then paints the full page.
    static void PrepareImprimante(QPrinter& imprimante, double margeSup, double margeInf);
    // A new printer for the dialog: high resolution, or what the factory set here makes (a PDF
    // file in tests); an empty factory gives the default back.
    static std::shared_ptr<QPrinter> CreeImprimante();
    static void MetsFabriqueImprimante(std::function<std::shared_ptr<QPrinter>()> fabrique);

    // ---- The page layout of the whole process: none until the user chooses one in the page-setup
    // dialog; from then on every printer that CreeImprimante makes takes its paper size and
    // orientation, and each accepted print dialog updates it.
    static std::optional<QPageLayout> DonneMiseEnPagePartagee();
    static void MetsMiseEnPagePartagee(std::optional<QPageLayout> miseEnPage);
    // The page-setup dialog over the shared layout, window-modal on `fenetre`, returning once the
    // user closed it; `fin` gets true when the user accepted a layout.
    static void runPageLayout(QWidget* fenetre, FinImpression fin = {});
    // The print dialog over a new printer (CreeImprimante, no extra margins), window-modal on
    // `fenetre`; `imprime` gets the printer once the user accepted, nothing otherwise. Returns at once.
    static void OuvreDialogueImpression(QWidget* fenetre, std::function<void(std::shared_ptr<QPrinter>)> imprime);

    // ---- With the print dialog, window-modal on `fenetre` (null: modal for the application).
    // The note comes from `fenetre` or its window when it is an IDelegueNoteImpression.
    static void imprimeLeTextView(const QTextDocument& document, QWidget* fenetre, FinImpression fin = {},
                                  const QString& titrePrincipal = {}, PeintureSousTexte sousTexte = {});
    static void imprimeLeTableView(QTableView& table, QWidget* fenetre, FinImpression fin = {},
                                   const QString& titrePrincipal = {});
    static void imprimeLeTableView(DOutlineView& outline, QWidget* fenetre, FinImpression fin = {},
                                   const QString& titrePrincipal = {});
    // Any view, laid out at the printable width and cut at the printable height.
    static void imprimeUneVue(QWidget& vue, QWidget* fenetre, double margeSup, double margeInf,
                              FinImpression fin = {}, const QString& titrePrincipal = {});
    // A message printed in place of a window's content (the content cannot be printed); with a note
    // shown, the message points to it.
    static void imprimeFenetreSansContenu(QWidget* fenetre, const TexteAttribue& chaine, bool noteAffichee);

    // ---- On a ready printer. An empty title takes the title of the view's window.
    static bool ImprimeDocument(QPrinter& imprimante, const QTextDocument& document, const QString& titre,
                                const OptionsImpressionRangees& note = {},
                                const PeintureSousTexte& sousTexte = {});
    static bool ImprimeTable(QPrinter& imprimante, QTableView& table, const QString& titre = {},
                             const IDelegueNoteImpression* delegue = nullptr);
    static bool ImprimeOutline(QPrinter& imprimante, DOutlineView& outline, const QString& titre = {},
                               const IDelegueNoteImpression* delegue = nullptr);
    static bool ImprimeVue(QPrinter& imprimante, QWidget& vue, double margeSup, double margeInf,
                           const QString& titre = {}, const IDelegueNoteImpression* delegue = nullptr);

    // Runs the dialog for a print made by `imprime` on the chosen printer.
    static void LanceAvecDialogue(QWidget* fenetre, double margeSup, double margeInf,
                                  std::function<bool(QPrinter&)> imprime, FinImpression fin);

    // ---- Page decorations
    // Helvetica at 10 × `echelle` points; the text is black.
    static QFont donnePoliceDuTexteParDefaut(double echelle = 1);
    // "Page n" at the right, the title at the left, both on the rect's top, then a dark grey rule
    // 4 points above the rect's bottom.
    static void dessineEnTeteDansLeRect(QPainter& peintre, const QRectF& rect, const QString& titre,
                                        int page);
    // The note inside the rect (2 points in from top and bottom) under a light grey rule, in whole lines
    // and above the footer line drawn on the same rect.
    static void dessineNote(QPainter& peintre, const TexteAttribue& note, const QRectF& rect);
    // Name and version at the left, copyright in the middle (unless hidden), date of printing at the
    // right, all on the rect's bottom.
    static void dessinePiedDePageDansLeRect(QPainter& peintre, const QRectF& rect,
                                            bool enCachantCopyright = false);
    // The decorations above, for the paged prints of rows.
    static IDecorationsPage& DonneDecorations();

    static QString DonneTextePage(int page);
    // "Imprimé le" and today's date in the long style of the interface language.
    static QString DonneTexteDateImpression();
    // An image of the text, `hauteur` high (0 or less: the text's own height), at `dpi` (pixels per
    // inch; 72 or less gives one pixel a point). A transparent image of size zero for an empty text.
    static QImage donneImgDeLaChaine(const TexteAttribue& chaine, double hauteur, double dpi);
};
