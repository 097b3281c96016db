#pragma once

// The paged print views: screen content turned into printed pages with the page decorations of
// UtilitairesImpression.
//  - ImpressionView: snapshots of several views, two to a page, each under an optional title line
//    (the illustrated dictionary's page, the message that replaces a window's content);
//  - ImpressionAvancee: snapshots of a series of views (web pages) reduced to the printable width
//    and stacked down the pages, each under an optional title;
//  - PrintPaperView: a view laid out at the printable width and cut into pages, with the header
//    and footer on every page;
//  - TableViewImpression: a table that never cuts a row across two pages.
// Snapshots are taken when the print view is made; later changes of the views do not show. The
// print views are values: a print running behind the dialog keeps its own copy.

#include "application/impression/UtilitairesImpression.h"

#include <QImage>
#include <QPicture>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QTableView>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

class QPrinter;

class ImpressionView {
public:
    static constexpr long nbVueParPage = 2;

    // `dimensionInit` other than the empty size is given to each view for its snapshot only.
    ImpressionView(const std::vector<QWidget*>& sousVues,
                   std::optional<std::vector<QString>> titres = std::nullopt,
                   const QString& titrePrincipal = {}, QSize dimensionInit = {});
    // From pictures already taken (their bounding rects are their sizes).
    ImpressionView(std::vector<QPicture> cliches, std::optional<std::vector<QString>> titres,
                   const QString& titrePrincipal);

    // The window printed from: its title names the job, it may supply the note.
    void setFenetre(QWidget* fenetre) { maFenetre = fenetre; }
    QWidget* fenetre() const { return maFenetre; }
    // The main title, else the window's title.
    QString printJobTitle() const;
    std::size_t DonneNombreDeVues() const { return mesCliches.size(); }

    // Through the print dialog: top margin 20, bottom 44 when the window supplies a note, else 20.
    void print(UtilitairesImpression::FinImpression fin = {}) const;
    bool Imprime(QPrinter& imprimante) const;

private:
    std::vector<QPicture> mesCliches;
    std::optional<std::vector<QString>> mesTitres;
    QString monTitrePrincipal;
    QPointer<QWidget> maFenetre;
};

class ImpressionAvancee {
public:
    // A view's picture with its size in points.
    using Cliche = std::pair<QImage, QSizeF>;

    // Snapshots of the views, each laid out at the printable width and given its whole document's
    // height first (a scroll area its whole contents, a view with a height for its width that
    // height), then given back its size; `facteurDiminution` reduces them further. Web views, whose
    // engine draws on its own time, are taken by UtilitairesImpressionWeb::PrendsClichesEntiers.
    ImpressionAvancee(const std::vector<QWidget*>& sousVues,
                      std::optional<std::vector<QString>> titres = std::nullopt,
                      const QString& titrePrincipal = {}, double facteurDiminution = 1);
    // From snapshots already taken.
    ImpressionAvancee(std::vector<Cliche> cliches, std::optional<std::vector<QString>> titres,
                      const QString& titrePrincipal, double facteurDiminution = 1);

    // The printable width in points of the next print (the paper and margins of the next print
    // dialog): the width the views are laid out at.
    static double DonneLargeurImprimable();
    // The whole document of the view laid out at `largeur` pixels: its size in pixels.
    static QSize DonneTailleDocument(QWidget& vue, int largeur);

    void setFenetre(QWidget* fenetre) { maFenetre = fenetre; }
    QWidget* fenetre() const { return maFenetre; }
    QString printJobTitle() const;

    void print(UtilitairesImpression::FinImpression fin = {}) const;
    bool Imprime(QPrinter& imprimante) const;

private:
    std::vector<Cliche> mesCliches;
    std::optional<std::vector<QString>> mesTitres;
    QString monTitrePrincipal;
    double monFacteurDiminution;
    QPointer<QWidget> maFenetre;
};

// A view that prints itself at the printable width; its height follows heightForWidth when it
// has one.
class PrintPaperView : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
    // Through the print dialog, margins 20 and 20 (44 under a note).
    void print(QWidget* fenetre, UtilitairesImpression::FinImpression fin = {}, const QString& titre = {});
};

// The rows a print of the view never cuts across two pages: those of the view when it is a
// TableViewImpression and those of the tables it holds (stacked trees, say), as tops and heights in
// the view's coordinates, from the top.
std::vector<std::pair<double, double>> DonneRangeesInsecables(QWidget& vue);

class TableViewImpression : public QTableView {
    Q_OBJECT

public:
    using QTableView::QTableView;
    // Tops and heights of the rows in the view's coordinates (header included).
    std::vector<std::pair<double, double>> DonneRangees() const;
    // The bottom of a page that moves a cut row whole to the next page.
    double adjustPageHeightNew(double basPropose) const;
    // The whole table, so that a print shows every row.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largeur) const override;
};
