/*
 * Gives the fragment of a laid-out line, its height increased once by the block's line distance,
 * with the last line of a paragraph handled by the shared rule and the others by the caller.
 */
#include "correcteur/fenetre/qt/QuilTypesetter.h"

#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextLayout>

QuilTypesetter* QuilTypesetter::sharedTypesetter() {
    static QuilTypesetter* const partage = new QuilTypesetter;
    return partage;
}

void QuilTypesetter::willSetLineFragmentRect(QRectF& rectangle, QRectF& utilise, bool finParagraphe,
                                             double interligne) {
    if (!finParagraphe)
        return;
    rectangle.setHeight(rectangle.height() + interligne);
    utilise.setHeight(utilise.height() + interligne);
}

// Other line height types hold a percentage or a height rather than a distance, so they count as
// 0.
double QuilTypesetter::DonneInterligne(const QTextBlock& bloc) {
    const QTextBlockFormat format = bloc.blockFormat();
    return format.lineHeightType() == QTextBlockFormat::LineDistanceHeight ? format.lineHeight() : 0.0;
}

QRectF QuilTypesetter::DonneFragment(const QTextBlock& bloc, const QTextLine& ligne) const {
    const double interligne = DonneInterligne(bloc);
    const QTextLayout* disposition = bloc.layout();
    const bool derniere = disposition && ligne.lineNumber() == disposition->lineCount() - 1;
    // Inside the paragraph the spacing is part of the line's fragment already.
    QRectF rectangle = ligne.rect();
    QRectF utilise = ligne.naturalTextRect();
    if (!derniere) {
        rectangle.setHeight(rectangle.height() + interligne);
        utilise.setHeight(utilise.height() + interligne);
    }
    willSetLineFragmentRect(rectangle, utilise, derniere, interligne);
    return rectangle;
}
