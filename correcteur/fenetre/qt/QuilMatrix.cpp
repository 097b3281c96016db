/*
 * Draws a column of equal-sized text rows, with an optional count oval and triangle, and turns
 * mouse presses into selection and actions. Each row keeps its text and a text document built from
 * it on first need, which serves both measuring and painting. Rows are filled first, then
 * sizeToFit() derives the cell size, the oval and triangle positions and the widget size; painting
 * and hit testing read those results. Geometry is held in unscaled units: painting multiplies by
 * monEchelle and mouse points are divided by it. Accessibility objects expose the column as a list
 * whose children read the rows live.
 */
#include "correcteur/fenetre/qt/QuilMatrix.h"

#include "correcteur/fenetre/TooltipCocoa.h"
#include "vitrane/CouleursQt.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDateTime>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <cmath>

namespace {

// Text cells keep 2 points of room on each side of their text, as the toolkit's text cells did.
constexpr double kMargeTexteMatrice = 2;

// The colour of the case-count oval of the messages column: its gradient's deepest yellow, darkened.
QColor CouleurOvale() {
    return fonceCouleur(QColor::fromRgbF(0.96f, 0.953f, 0.62f, 1.0f), 0.7, 0.3);
}

} // namespace

// What one row shows, plus the document laid out from it. It is defined here rather than in the
// header, so code that destroys cells has to live in this file.
struct QuilMatrix::Cellule {
    QString texte;
    QFont police;
    QColor couleur = Qt::black;
    double tabulation = 0;
    QImage image;
    // Null until Document() builds it. It is a cache of the other fields, so a change to any of
    // them has to reset it, as setCell() does.
    std::unique_ptr<QTextDocument> document;
};

// ---- QuilTextAttachmentCell

QRectF QuilTextAttachmentCell::cellFrame(const QSizeF& taille, std::optional<double> ascendante,
                                         bool avecConteneur) {
    // With no container the frame sits at 0 and its height is cut to 87 %: a 20-point image gives
    // 17.4.
    if (!avecConteneur)
        return QRectF(0, 0, taille.width(), 0.87 * taille.height());
    // Only an image taller than the ascent gets a negative y. With ascent 12, a height of 16 gives
    // -4, while a height of 10 would give 2 and is held at 0. Document() uses just the sign of
    // this value.
    const double y = ascendante ? std::min(0.0, std::rint(*ascendante - taille.height())) : 0.0;
    return QRectF(0, y, taille.width(), taille.height());
}

// ---- Accessibility

namespace {

// Presents the column as a list with one child per row. Child objects are made on demand and then
// kept, so asking twice for a row gives the same object.
class AccessibiliteQuilMatrix : public QAccessibleWidget {
public:
    explicit AccessibiliteQuilMatrix(QuilMatrix* colonne) : QAccessibleWidget(colonne, QAccessible::List) {}
    ~AccessibiliteQuilMatrix() override {
        // The children were registered with Qt's accessibility cache, which owns them, so they are
        // released through their ids and not with delete.
        for (QAccessible::Id id : mesEnfants)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return Colonne()->numberOfRows(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Fills the list in row order up to the index asked for, so that a position in mesEnfants
        // is also the row number. A first call for child 2 creates children 0, 1 and 2.
        while (static_cast<int>(mesEnfants.size()) <= index) {
            auto* cellule =
                new AccessibiliteCelluleQuilMatrix(Colonne(), static_cast<int>(mesEnfants.size()));
            mesEnfants.push_back(QAccessible::registerAccessibleInterface(cellule));
        }
        return QAccessible::accessibleInterface(mesEnfants[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* enfant) const override {
        for (std::size_t i = 0; i < mesEnfants.size(); ++i)
            if (QAccessible::accessibleInterface(mesEnfants[i]) == enfant)
                return static_cast<int>(i);
        return -1;
    }

private:
    QuilMatrix* Colonne() const { return static_cast<QuilMatrix*>(widget()); }
    // Ids rather than pointers, indexed by row. It is mutable because child() is const but creates
    // the missing entries.
    mutable std::vector<QAccessible::Id> mesEnfants;
};

// Qt calls this with a class name and the object. Null means that this factory does not handle the
// class. The name is compared as text, so renaming QuilMatrix requires changing the literal too.
QAccessibleInterface* FabriqueAccessibilite(const QString& classe, QObject* objet) {
    if (classe == QLatin1String("QuilMatrix"))
        if (auto* colonne = qobject_cast<QuilMatrix*>(objet))
            return new AccessibiliteQuilMatrix(colonne);
    return nullptr;
}

} // namespace

QWindow* AccessibiliteCelluleQuilMatrix::window() const {
    return maColonne ? maColonne->window()->windowHandle() : nullptr;
}

QAccessibleInterface* AccessibiliteCelluleQuilMatrix::parent() const {
    return maColonne ? QAccessible::queryAccessibleInterface(maColonne.data()) : nullptr;
}

// Name and value both give the row's text; other kinds of text, and a cell that is no longer
// valid, give an empty string.
QString AccessibiliteCelluleQuilMatrix::text(QAccessible::Text type) const {
    if (!isValid() || (type != QAccessible::Name && type != QAccessible::Value))
        return QString();
    return maColonne->cellText(maRangee);
}

QRect AccessibiliteCelluleQuilMatrix::rect() const {
    if (!isValid())
        return QRect();
    const double e = maColonne->echelle();
    const QRectF cadre = maColonne->cellFrame(maRangee);
    // The frame is in unscaled units and mapToGlobal() wants widget pixels, hence the scaling
    // first. At scale 1.5, row 2 of height 20 starts at 40, which becomes 60, and is 30 high.
    const QRectF vue(cadre.x() * e, cadre.y() * e, cadre.width() * e, cadre.height() * e);
    return QRect(maColonne->mapToGlobal(vue.topLeft().toPoint()), vue.size().toSize());
}

QAccessible::State AccessibiliteCelluleQuilMatrix::state() const {
    QAccessible::State etat;
    etat.readOnly = true;
    etat.selectable = true;
    etat.selected = isValid() && maColonne->selectedRow() == maRangee;
    return etat;
}

// The whole text counts as visible, from 0 to its length; an invalid cell gives an empty range.
std::pair<int, int> AccessibiliteCelluleQuilMatrix::DonnePlageVisible() const {
    return {0, isValid() ? static_cast<int>(maColonne->cellText(maRangee).size()) : 0};
}

QSizeF AccessibiliteCelluleQuilMatrix::DonneTailleDansParent() const {
    if (!isValid())
        return QSizeF();
    // The parent does not scale: its units are the column's widget size.
    const double e = maColonne->echelle();
    return QSizeF(maColonne->cellSize().width() * e, maColonne->cellSize().height() * e);
}

// ---- QuilMatrix

QuilMatrix::QuilMatrix(QWidget* parent) : QWidget(parent) {
    // The static initialiser runs once, at the first column built, so one factory serves every
    // instance.
    static const bool fabriqueInstallee = [] {
        QAccessible::installFactory(FabriqueAccessibilite);
        return true;
    }();
    (void)fabriqueInstallee;
    setAttribute(Qt::WA_TranslucentBackground);
    // Without tracking, Qt sends moves only while a button is held, and the oval's hover in
    // mouseMoveEvent() would not follow the mouse.
    setMouseTracking(true);
}

QuilMatrix::~QuilMatrix() = default;

// Sets the number of rows; a negative count is taken as 0. Rows that stay keep their content. The
// cell and widget sizes are left alone, so sizeToFit() or sizeToCells() has to follow.
void QuilMatrix::renewRows(int nombre) {
    nombre = std::max(0, nombre);
    // Growing goes through this loop because resize() alone would add null pointers, which the
    // other methods dereference. The resize() below then only ever shortens.
    while (static_cast<int>(mesCellules.size()) < nombre)
        mesCellules.push_back(std::make_unique<Cellule>());
    mesCellules.resize(static_cast<std::size_t>(nombre));
    if (maRangeeSelectionnee >= nombre)
        maRangeeSelectionnee = -1;
    update();
}

void QuilMatrix::setCell(int rangee, const QString& texte, const QFont& police, const QColor& couleur,
                         double tabulation, const QImage& image) {
    if (rangee < 0 || rangee >= numberOfRows())
        return;
    Cellule& c = *mesCellules[static_cast<std::size_t>(rangee)];
    c.texte = texte;
    c.police = police;
    c.couleur = couleur;
    c.tabulation = tabulation;
    c.image = image;
    // Drops the layout made from the old content; otherwise measuring and painting would go on
    // using it.
    c.document.reset();
    update();
}

// An out-of-range row gives an empty string, so callers may ask without checking. cellFont() and
// cellColor() likewise return default values.
QString QuilMatrix::cellText(int rangee) const {
    if (rangee < 0 || rangee >= numberOfRows())
        return QString();
    return mesCellules[static_cast<std::size_t>(rangee)]->texte;
}

QFont QuilMatrix::cellFont(int rangee) const {
    if (rangee < 0 || rangee >= numberOfRows())
        return QFont();
    return mesCellules[static_cast<std::size_t>(rangee)]->police;
}

QColor QuilMatrix::cellColor(int rangee) const {
    if (rangee < 0 || rangee >= numberOfRows())
        return QColor();
    return mesCellules[static_cast<std::size_t>(rangee)]->couleur;
}

// Returns the row's document, building it on the first call after setCell(). The row must exist:
// unlike the cell getters, this does no range check.
QTextDocument& QuilMatrix::Document(int rangee) const {
    Cellule& c = *mesCellules[static_cast<std::size_t>(rangee)];
    if (c.document)
        return *c.document;
    c.document = std::make_unique<QTextDocument>();
    QTextDocument& d = *c.document;
    d.setDocumentMargin(0);
    d.setDefaultFont(c.police);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    d.setDefaultTextOption(option);
    QTextCursor curseur(&d);
    if (c.tabulation > 0) {
        // Three left stops at once, twice and three times the position; no indent, no space before.
        QList<QTextOption::Tab> taquets;
        for (int i = 1; i <= 3; ++i)
            taquets.append(QTextOption::Tab(i * c.tabulation, QTextOption::LeftTab));
        QTextBlockFormat paragraphe;
        paragraphe.setTabPositions(taquets);
        paragraphe.setIndent(0);
        paragraphe.setTopMargin(0);
        curseur.setBlockFormat(paragraphe);
    }
    QTextCharFormat format;
    format.setFont(c.police);
    format.setForeground(c.couleur);
    const QString image = QString(QChar(TooltipCocoa::kCaractereImage));
    // Splitting on the image character gives one piece more than there are images, so an image
    // goes before each piece but the first. With a null image the character simply disappears and
    // the pieces join up.
    const QStringList morceaux = c.texte.split(image);
    for (qsizetype i = 0; i < morceaux.size(); ++i) {
        if (i > 0 && !c.image.isNull()) {
            // Resources belong to a single document, so the same name in every row does not mix up
            // their images.
            d.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("quilmatrix:image")), c.image);
            QTextImageFormat formatImage;
            formatImage.setName(QStringLiteral("quilmatrix:image"));
            // Pixels divided by the device ratio give the logical size: 32 pixels at ratio 2 are
            // laid out 16 wide.
            formatImage.setWidth(c.image.width() / c.image.devicePixelRatio());
            formatImage.setHeight(c.image.height() / c.image.devicePixelRatio());
            // Taller than the ascender: lowered until its top meets it.
            const QRectF cadre = QuilTextAttachmentCell::cellFrame(
                QSizeF(formatImage.width(), formatImage.height()), QFontMetricsF(c.police).ascent());
            formatImage.setVerticalAlignment(cadre.y() < 0 ? QTextCharFormat::AlignTop
                                                           : QTextCharFormat::AlignBaseline);
            curseur.insertImage(formatImage);
        }
        curseur.insertText(morceaux[i], format);
    }
    return d;
}

// Takes the largest width and the largest height over all rows, possibly from different ones,
// since the cells share one size. A row 40.2 wide counts as 41, plus 2 on each side: 45.
QSizeF QuilMatrix::naturalCellSize() const {
    QSizeF taille(0, 0);
    for (int i = 0; i < numberOfRows(); ++i) {
        QTextDocument& d = Document(i);
        const QSizeF texte(std::ceil(d.idealWidth()), std::ceil(d.size().height()));
        taille = taille.expandedTo(QSizeF(texte.width() + 2 * kMargeTexteMatrice, texte.height()));
    }
    return taille;
}

QRectF QuilMatrix::cellFrame(int rangee) const {
    return QRectF(0, rangee * maTailleCellule.height(), maTailleCellule.width(), maTailleCellule.height());
}

// Expects a point in unscaled units, as VersBornes() gives. With cells 20 high, y = 45 falls in
// row 2. The height test also guards the division, and a column of width 0 matches no point.
int QuilMatrix::rowAt(const QPointF& point) const {
    if (maTailleCellule.height() <= 0 || point.x() < 0 || point.x() >= maTailleCellule.width() ||
        point.y() < 0)
        return -1;
    const int rangee = static_cast<int>(point.y() / maTailleCellule.height());
    return rangee < numberOfRows() ? rangee : -1;
}

void QuilMatrix::setDoubleAction(bool aUne) {
    monADoubleAction = aUne;
    resetCursorRects();
}

// The oval may not exist yet; setNbCas() then hands it this delegate when creating it, so the two
// calls can come in either order.
void QuilMatrix::setDelegate(QObject* delegue) {
    monDelegue = delegue;
    if (monOvale)
        monOvale->metsCible(delegue);
}

void QuilMatrix::setMontreTriangle(bool montre) {
    monTriangle = montre;
    update();
}

QString QuilMatrix::triangleDeRangee(int rangee) const {
    if (!monTriangle)
        return QString();
    // Only the row at monIndexTriangleOuvrable can show the open triangle, when the state is 1;
    // the others show the closed one.
    const int etat = rangee == monIndexTriangleOuvrable ? monEtatTriangle : 0;
    return etat == 1 ? QStringLiteral("\u25BC") : QStringLiteral("\u25B6");
}

// The oval is created at the first call and kept afterwards, even for a count of 1: ovaleVisible()
// decides whether it shows. Its room is reserved by sizeToFit(), which therefore has to run after
// this.
void QuilMatrix::setNbCas(unsigned nombre) {
    monNbCas = nombre;
    if (!monOvale) {
        monOvale = std::make_unique<CelluleNbCas>();
        monOvale->metsCouleur(CouleurOvale());
        monOvale->metsCible(monDelegue);
        // Pressing the oval redraws the column.
        monOvale->metsMiseAJour([](CelluleNbCas&, QWidget* vue) {
            if (vue)
                vue->update();
        });
    }
    monOvale->metsNbCas(nombre);
    updateTrackingAreas();
}

bool QuilMatrix::ovaleVisible() const {
    return monOvale && monNbCas > 1 && numberOfRows() == 1;
}

QRectF QuilMatrix::donneRectOvale() const {
    if (!monOvale)
        return QRectF();
    return QRectF(std::ceil(maPositionOvale), std::ceil(cellFrame(0).y() + 1), monOvale->cellSize().width(),
                  monOvale->cellSize().height());
}

void QuilMatrix::updateTrackingAreas() {
    // The oval's hover is followed through the mouse tracking of the widget.
    monSurOvale = false;
}

// Factors accumulate: 1.2 applied twice gives 1.44. Zero and negative factors are ignored because
// bounds() and VersBornes() divide by the scale. The widget keeps its size here; sizeToCells()
// adapts it.
void QuilMatrix::scaleUnitSquareToSize(double facteur) {
    if (facteur > 0)
        monEchelle *= facteur;
    update();
}

QSizeF QuilMatrix::bounds() const {
    return QSizeF(width() / monEchelle, height() / monEchelle);
}

// Lays the parts out from left to right: text, oval, triangle. With a natural width of 40, the
// oval starts at 43; if it is 20 wide, the triangle starts at 66. An empty first row gives width
// 0, whatever the other rows hold.
void QuilMatrix::sizeToFit() {
    const QSizeF naturelle = naturalCellSize();
    double largeur = 0;
    if (numberOfRows() > 0 && !cellText(0).isEmpty()) {
        largeur = naturelle.width() + 3;
        if (monNbCas > 1 && numberOfRows() == 1 && monOvale) {
            maPositionOvale = largeur;
            largeur += monOvale->cellSize().width() + 3;
        }
        if (monTriangle) {
            maPositionTriangle = largeur;
            largeur += kTailleTriangle;
        }
    }
    maTailleCellule = QSizeF(largeur, naturelle.height() + 3);
    sizeToCells();
}

void QuilMatrix::sizeToCells() {
    const QSizeF cellules(maTailleCellule.width(), maTailleCellule.height() * numberOfRows());
    const QSizeF bornes = bounds();
    if (bornes.width() <= 0 || bornes.height() <= 0) {
        // Nothing to keep a scale from: the cells' size as it is.
        resize(QSize(static_cast<int>(std::ceil(cellules.width())),
                     static_cast<int>(std::ceil(cellules.height()))));
        return;
    }
    // The frame keeps its ratio to the bounds: the text size's scale survives the new cells.
    const double sx = width() / bornes.width();
    // Both ratios come back to monEchelle. One unscaled point is added to the height: at 1.5, a
    // single cell of 100 by 20 gives 150 by lround(31.5), or 32.
    const double sy = height() / bornes.height();
    resize(QSize(static_cast<int>(std::lround(sx * cellules.width())),
                 static_cast<int>(std::lround(sy * (cellules.height() + 1)))));
}

void QuilMatrix::resetCursorRects() {
    // The corrections column keeps the arrow: a click there chooses, a double click corrects.
    if (monADoubleAction)
        unsetCursor();
    else
        setCursor(Qt::PointingHandCursor);
}

QPointF QuilMatrix::VersBornes(const QPointF& point) const {
    return QPointF(point.x() / monEchelle, point.y() / monEchelle);
}

// Counts successive presses, each compared with the one before: close enough in time and at most 4
// widget pixels away, horizontal and vertical distances added. With a 400 ms interval, presses at
// 0, 300 and 600 ms count 1, 2 and 3.
int QuilMatrix::CompteClics(const QMouseEvent& evenement) {
    const qint64 maintenant = QDateTime::currentMSecsSinceEpoch();
    const bool suite = monInstantDernierAppui >= 0 &&
                       maintenant - monInstantDernierAppui <= QApplication::doubleClickInterval() &&
                       (evenement.position() - monPointDernierAppui).manhattanLength() <= 4;
    mesClicsDernierAppui = suite ? mesClicsDernierAppui + 1 : 1;
    monInstantDernierAppui = maintenant;
    monPointDernierAppui = evenement.position();
    return mesClicsDernierAppui;
}

// Takes a point in unscaled units and the click count. The selection is updated before any signal,
// so a receiver can read the new row from selectedRow().
void QuilMatrix::mouseDown(const QPointF& point, int clics) {
    if (ovaleVisible() && donneRectOvale().contains(point)) {
        // The oval follows the mouse until the button goes up; nothing else happens.
        monSuiviOvale = monOvale->startTrackingAt(point, donneRectOvale(), this);
        return;
    }
    const int rangee = rowAt(point);
    if (rangee >= 0)
        maRangeeSelectionnee = rangee;
    // Outside mouse mode the click count is ignored, and each press on a row emits the action.
    if (!monModeSouris) {
        if (rangee >= 0)
            emit action(this);
        return;
    }
    // The test is on the selection, not on the row pressed, so a press beside the rows still acts
    // on the row chosen earlier. Third and later clicks are dropped; with monIgnoreClicsMultiples,
    // the second is too.
    if (maRangeeSelectionnee < 0 || clics > (monIgnoreClicsMultiples ? 1 : 2))
        return;
    // The first click of a pair has already emitted action(), so a double click yields action()
    // and then doubleAction().
    if (clics == 2)
        emit doubleAction(this);
    else
        emit action(this);
}

void QuilMatrix::mousePressEvent(QMouseEvent* evenement) {
    if (evenement->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(evenement);
        return;
    }
    mouseDown(VersBornes(evenement->position()), CompteClics(*evenement));
}

// Qt sends this event in place of the second press. Passing it on lets CompteClics() reach 2.
void QuilMatrix::mouseDoubleClickEvent(QMouseEvent* evenement) {
    mousePressEvent(evenement);
}

void QuilMatrix::mouseMoveEvent(QMouseEvent* evenement) {
    const QPointF point = VersBornes(evenement->position());
    // While the oval is tracked it receives every move, even outside its frame, and the hover
    // state stays as it was.
    if (monSuiviOvale) {
        monOvale->continueTracking(point, this);
        return;
    }
    // The oval darkens under the mouse.
    const bool surOvale = ovaleVisible() && donneRectOvale().contains(point);
    if (surOvale != monSurOvale) {
        monSurOvale = surOvale;
        update();
    }
    QWidget::mouseMoveEvent(evenement);
}

void QuilMatrix::mouseReleaseEvent(QMouseEvent* evenement) {
    if (monSuiviOvale && evenement->button() == Qt::LeftButton) {
        monSuiviOvale = false;
        monOvale->stopTracking(VersBornes(evenement->position()), this, true);
        return;
    }
    QWidget::mouseReleaseEvent(evenement);
}

// No more moves arrive once the mouse is out, so the hover has to be cleared here or the oval
// would stay dark.
void QuilMatrix::leaveEvent(QEvent* evenement) {
    if (monSurOvale) {
        monSurOvale = false;
        update();
    }
    QWidget::leaveEvent(evenement);
}

void QuilMatrix::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setRenderHint(QPainter::TextAntialiasing);
    // From here on everything is drawn in unscaled units, so text, oval and triangles grow
    // together with the scale.
    peintre.scale(monEchelle, monEchelle);
    for (int i = 0; i < numberOfRows(); ++i) {
        if (cellText(i).isEmpty())
            continue;
        const QRectF cadre = cellFrame(i);
        QTextDocument& d = Document(i);
        peintre.save();
        // The left shift is the margin counted by naturalCellSize(); the 1 point down comes out of
        // the 3 that sizeToFit() adds to the height.
        peintre.translate(cadre.x() + kMargeTexteMatrice, cadre.y() + 1);
        QAbstractTextDocumentLayout::PaintContext contexte;
        contexte.palette.setColor(QPalette::Text, cellColor(i));
        d.documentLayout()->draw(&peintre, contexte);
        peintre.restore();
    }
    if (ovaleVisible())
        monOvale->drawInteriorWithFrame(peintre, donneRectOvale(), this, monSurOvale);
    if (monTriangle) {
        QFont police = font();
        police.setPointSizeF(10);
        peintre.setFont(police);
        peintre.setPen(QColor::fromRgbF(0.45f, 0.45f, 0.45f));
        // Every row gets a triangle, including those whose empty text was skipped above.
        for (int i = 0; i < numberOfRows(); ++i) {
            const QRectF rangee = cellFrame(i);
            const QRectF cadre(maPositionTriangle + 3, rangee.y() + 1 + 1, kTailleTriangle, kTailleTriangle);
            peintre.drawText(cadre, Qt::AlignLeft | Qt::AlignTop, triangleDeRangee(i));
        }
    }
}
