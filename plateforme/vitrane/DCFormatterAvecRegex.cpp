#include "vitrane/DCFormatterAvecRegex.h"

DCFormatterAvecRegex::DCFormatterAvecRegex(const QRegularExpression& expression, QObject* parent)
    : QRegularExpressionValidator(expression, parent) {}

DCFormatterAvecRegex* DCFormatterAvecRegex::formatterAvecRegex(const QRegularExpression& expression,
                                                               QObject* parent) {
    return new DCFormatterAvecRegex(expression, parent);
}

QValidator::State DCFormatterAvecRegex::validate(QString& texte, int&) const {
    // The whole text or nothing: a partial match would let a field end in a refused text.
    const QRegularExpressionMatch correspondance =
        regularExpression().match(texte, 0, QRegularExpression::NormalMatch);
    return correspondance.hasMatch() && correspondance.capturedStart() == 0 &&
                   correspondance.capturedLength() == texte.size()
               ? Acceptable
               : Invalid;
}
