#pragma once

// Paged printing of the rows of an outline (DOutlineView) or a table (QuilTableView, or any
// QTableView): each page carries the header with the title and page number, the underlined column
// titles, as many whole rows as fit the printable height, then the note and the footer. The rows are
// printed as rows, not as a picture of the screen, at the widths the columns get on paper.
//
// The printer's page layout gives the paper and the margins (the application's printing utilities
// prepare them); the page decorations are drawn by the caller's IDecorationsPage. Drawing happens in
// the printer's device pixels; sizes read from the screen (row heights, column widths) are taken at
// their physical size.

#include "fondation/qt/impression/PaginationRangees.h"
#include "vitrane/noyau/TexteAttribue.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class DOutlineView;
struct RangeeExtraiteDOV;
class QPainter;
class QPrinter;
class QRectF;
class QTableView;
class QWidget;

// What a window shows under its content and wants on paper: a note. A window (or the object that
// acts for it) implements it; without it a print has no note.
class IDelegueNoteImpression {
public:
    virtual ~IDelegueNoteImpression() = default;
    virtual bool uneNoteEstAffichee() const { return false; }
    // None: the window has no note to give even when one is shown.
    virtual std::optional<TexteAttribue> notePourImpression() const { return std::nullopt; }
};

// The decorations of every page. Rects are in the painter's coordinates, y downwards.
class IDecorationsPage {
public:
    virtual ~IDecorationsPage() = default;
    // The title at the left, the page number at the right, a rule under them.
    virtual void DessineEnTete(QPainter& peintre, const QRectF& rect, const QString& titre, int page) = 0;
    virtual void DessineNote(QPainter& peintre, const QRectF& rect, const TexteAttribue& note) = 0;
    virtual void DessinePiedDePage(QPainter& peintre, const QRectF& rect) = 0;
};

// The rows of a view as they print.
class SourceRangeesImpression {
public:
    virtual ~SourceRangeesImpression() = default;
    // Around the print: the view keeps its place and stops redrawing in between.
    virtual void initImpression() {}
    virtual void finImpression() {}
    // What the print settled, for a view that keeps it while printing: the columns' widths on paper
    // (points) and the note.
    virtual void RetiensImpression(const std::vector<double>& largeurs,
                                   const std::optional<TexteAttribue>& note) {}
    virtual long nombreDeRangees() = 0;
    // The title of the view's window: the job title when the caller gives none.
    virtual QString DonneTitreFenetre() const { return {}; }
    // In order, widths in points.
    virtual std::vector<ColonneImpression> DonneColonnes() = 0;
    virtual std::vector<QString> DonneTitresColonnes() = 0;
    // In points.
    virtual double hauteurDUneRangee() = 0;
    // One row in its rect, the cells from the left at the given widths; `pixelsParPoint` turns the
    // view's own measures (indentation) into the painter's unit.
    virtual void dessineRangee(QPainter& peintre, long rangee, const QRectF& rect,
                               const std::vector<double>& largeurs, double pixelsParPoint) = 0;
};

struct OptionsImpressionRangees {
    // Empty: the title of the view's window.
    QString titre;
    // The band under the printable zone is 44 points high when a note is shown, else 20.
    bool noteAffichee = false;
    std::optional<TexteAttribue> note;
};

// The title of the view's window as its title bar shows it, which names a print: without the
// placeholder of the modified mark ("[*]"; "[*][*]" stands for the text "[*]"). Empty without a view.
QString DonneTitreAffiche(const QWidget* vue);

// The note options of a window: its own IDelegueNoteImpression, or that of its top-level window.
OptionsImpressionRangees DonneOptionsNote(const QWidget* vue,
                                          const IDelegueNoteImpression* delegue = nullptr);

// Prints every page on a printer that is ready (its page layout holds the margins). False when the
// paper has no printable zone or the printer cannot be painted on. A view with no rows prints one
// page of decorations.
bool ImprimeRangees(QPrinter& imprimante, SourceRangeesImpression& source, IDecorationsPage& decorations,
                    const OptionsImpressionRangees& options);

// The sources of the two views. The outline prints its rows as flattened for printing: the children
// of a closed row are left out, those of a truncated row are all there.
class ImpressionDOutlineView : public SourceRangeesImpression {
public:
    explicit ImpressionDOutlineView(DOutlineView& vue);
    ~ImpressionDOutlineView() override;
    void initImpression() override;
    void finImpression() override;
    void RetiensImpression(const std::vector<double>& largeurs,
                           const std::optional<TexteAttribue>& note) override;
    long nombreDeRangees() override;
    QString DonneTitreFenetre() const override;
    std::vector<ColonneImpression> DonneColonnes() override;
    std::vector<QString> DonneTitresColonnes() override;
    double hauteurDUneRangee() override;
    void dessineRangee(QPainter& peintre, long rangee, const QRectF& rect,
                       const std::vector<double>& largeurs, double pixelsParPoint) override;

private:
    const std::vector<RangeeExtraiteDOV>& DonneRangees();

    DOutlineView& maVue;
    // Taken once per print: flattening the tree for every page would cost as much as the print.
    std::unique_ptr<std::vector<RangeeExtraiteDOV>> mesRangees;
    bool mesMisesAJour = true;
};

class ImpressionTableView : public SourceRangeesImpression {
public:
    explicit ImpressionTableView(QTableView& vue) : maVue(vue) {}
    void initImpression() override;
    void finImpression() override;
    long nombreDeRangees() override;
    QString DonneTitreFenetre() const override;
    std::vector<ColonneImpression> DonneColonnes() override;
    std::vector<QString> DonneTitresColonnes() override;
    double hauteurDUneRangee() override;
    void dessineRangee(QPainter& peintre, long rangee, const QRectF& rect,
                       const std::vector<double>& largeurs, double pixelsParPoint) override;

private:
    QTableView& maVue;
    bool mesMisesAJour = true;
};
