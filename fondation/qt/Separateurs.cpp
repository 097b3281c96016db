/*
 * Draws a two-stroke rule inside a rich text, carried by one object replacement character, and a
 * plain grey rule as a widget. Showing the first stores its size in the cell, then puts into the
 * text a character whose format bears the cell's object type; the document layout asks
 * intrinsicSize for the room and drawObject for the strokes. Hiding only sets that size to zero:
 * the character stays in the text and takes no room.
 */
#include "fondation/qt/Separateurs.h"

#include <QAbstractTextDocumentLayout>
#include <QAtomicInt>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextDocument>
#include <QTextEdit>

#include <cmath>

namespace {

// Each separator has its own object type, so that several can live in one document.
int NouveauTypeObjet() {
    // Relaxed order is enough: only the uniqueness of each number matters, and no other data is
    // published with it.
    static QAtomicInt suivant(QTextFormat::UserObject + 0x5E0);
    return suivant.fetchAndAddRelaxed(1);
}

} // namespace

// ---- QuilSeparateurCell

QRectF QuilSeparateurCell::cellFrameForTextContainer(const QRectF& fragmentPropose, double padding) const {
    QRectF cadre = fragmentPropose;
    const double h = maTaille.height();
    if (h > 0) {
        const double l = fragmentPropose.height() + padding;
        // setY moves the top edge and leaves the bottom one in place, so the height must be set
        // after it. With a fragment 16 high, no padding and a size 9 high, y is −16 and the height
        // 32 + 5 = 37.
        cadre.setY(-l);
        cadre.setHeight(2 * l + std::ceil(h * 0.5));
    } else {
        cadre.setY(0);
        cadre.setHeight(std::ceil(h * 0.5));
    }
    return cadre;
}

std::pair<QuilSeparateurCell::Trait, QuilSeparateurCell::Trait>
QuilSeparateurCell::DonneTraits(const QRectF& c) {
    // Rounded down to a whole row: a frame at 0 with height 37 has its strokes at 18 and 17. Being
    // 2 wide they overlap by one row, where the translucent pale one, drawn second, covers the
    // grey.
    const double milieu = std::floor(c.height() * 0.5) + c.y();
    Trait clair{QLineF(c.x() + 1, milieu, c.x() + c.width() - 1, milieu), QColor(170, 170, 170), 2};
    QColor pale = QColor::fromRgbF(0.89f, 0.89f, 0.89f, 0.87f);
    Trait dessus{QLineF(c.x(), milieu - 1, c.x() + c.width() - 2, milieu - 1), pale, 2};
    return {clair, dessus};
}

void QuilSeparateurCell::drawWithFrame(QPainter* peintre, const QRectF& cadre) const {
    const auto [premier, second] = DonneTraits(cadre);
    peintre->save();
    for (const Trait& trait : {premier, second}) {
        peintre->setPen(QPen(trait.couleur, trait.epaisseur, Qt::SolidLine, Qt::FlatCap));
        peintre->drawLine(trait.ligne);
    }
    peintre->restore();
}

QSizeF QuilSeparateurCell::intrinsicSize(QTextDocument* document, int, const QTextFormat& format) {
    if (maTaille.height() <= 0 || maTaille.width() <= 0)
        return QSizeF(0, 0);
    // The rule spans the line, at most its own width; the text has no line padding here.
    double largeur = maTaille.width();
    // textWidth is −1 while the document has no set width; the rule then keeps its own.
    if (document && document->textWidth() > 0)
        largeur = std::min(largeur, document->textWidth() - 2 * document->documentMargin());
    const double hauteurLigne = QFontMetricsF(format.toCharFormat().font()).height();
    return cellFrameForTextContainer(QRectF(0, 0, largeur, hauteurLigne), 0).size();
}

void QuilSeparateurCell::drawObject(QPainter* peintre, const QRectF& cadre, QTextDocument*, int,
                                    const QTextFormat&) {
    if (maTaille.height() > 0)
        drawWithFrame(peintre, cadre);
}

// ---- SeparateurCocoa

SeparateurCocoa::SeparateurCocoa(QTextEdit* vueTexte)
    : maVueTexte(vueTexte), maCellule(std::make_unique<QuilSeparateurCell>(NouveauTypeObjet())) {
    // The layout finds the cell by this type without owning it; the registration holds for the
    // layout the document has now.
    if (maVueTexte)
        maVueTexte->document()->documentLayout()->registerHandler(maCellule->DonneTypeObjet(),
                                                                  maCellule.get());
}

SeparateurCocoa::~SeparateurCocoa() = default;

int SeparateurCocoa::DonnePosition() const {
    return monCurseur.isNull() ? -1 : monCurseur.position();
}

void SeparateurCocoa::Affiche(long long position, double largeur, double hauteur) {
    maCellule->MetsTaille(QSizeF(largeur, hauteur));
    QTextDocument* document = maVueTexte ? maVueTexte->document() : nullptr;
    if (!document)
        return;
    // characterCount includes the final paragraph separator, which must not be replaced.
    const long long longueur = document->characterCount() - 1;
    if (position - 1 >= 0 && position - 1 < longueur) {
        QTextCursor curseur(document);
        curseur.setPosition(static_cast<int>(position - 1));
        // With position 5, character 4 is selected and insertText replaces it: the length of the
        // text does not change.
        curseur.setPosition(static_cast<int>(position), QTextCursor::KeepAnchor);
        QTextCharFormat format = curseur.charFormat();
        format.setObjectType(maCellule->DonneTypeObjet());
        curseur.insertText(QString(QChar::ObjectReplacementCharacter), format);
        // Placed after the insertion, so that it stands before the new character; later edits
        // further up move it along.
        monCurseur = QTextCursor(document);
        monCurseur.setPosition(static_cast<int>(position - 1));
    } else {
        // No character to replace: the new size still applies to one placed earlier.
        Relaie();
    }
}

void SeparateurCocoa::Masque() {
    maCellule->MetsTaille(QSizeF(0, 0));
    Relaie();
}

bool SeparateurCocoa::EstVisible() const {
    return maCellule->DonneTaille() != QSizeF(0, 0);
}

void SeparateurCocoa::Relaie() {
    // The size lives in the cell, not in the text: the line is laid out again without an edit.
    if (!maVueTexte || monCurseur.isNull())
        return;
    QTextDocument* document = maVueTexte->document();
    const int position = monCurseur.position();
    // The text may have been shortened since the character was placed.
    if (position < document->characterCount() - 1)
        document->markContentsDirty(position, 1);
    maVueTexte->viewport()->update();
}

// ---- SeparateurHorizontal

SeparateurHorizontal::SeparateurHorizontal(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QRectF SeparateurHorizontal::DonneRectTrait() const {
    const QRectF bornes = rect();
    // At a height of 11: 5.5 − 0.5 gives row 5, with five rows above and five below.
    return QRectF(bornes.x(), std::round(bornes.y() + bornes.height() * 0.5 - 0.5), bornes.width(), 1);
}

void SeparateurHorizontal::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    peintre.fillRect(DonneRectTrait(), DonneCouleurTrait());
}
