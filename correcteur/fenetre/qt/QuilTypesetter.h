#pragma once

// QuilTypesetter: the line rule of the corrector text. A paragraph's line spacing is added under each
// of its lines, the last one included, so that paragraphs stand as far apart as their lines. The
// document layout already spaces the lines that way (a block's line distance follows its last line
// too); the line fragment the marks are drawn in takes the same height by this rule.
//
// One shared instance, made on first use; main thread only.

#include <QRectF>

class QTextBlock;
class QTextLine;

class QuilTypesetter {
public:
    static QuilTypesetter* sharedTypesetter();

    // The rectangles of a line about to be set: the last line of a paragraph is taller by the
    // paragraph's spacing, as are the others; a line inside a paragraph already has it.
    static void willSetLineFragmentRect(QRectF& rectangle, QRectF& utilise, bool finParagraphe,
                                        double interligne);
    // The spacing of a block's lines (its line distance), 0 for none.
    static double DonneInterligne(const QTextBlock& bloc);
    // The line fragment of a laid-out line of `bloc`, relative to the block: its line with the spacing.
    QRectF DonneFragment(const QTextBlock& bloc, const QTextLine& ligne) const;

private:
    QuilTypesetter() = default;
};
