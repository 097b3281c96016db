#pragma once

// A text field's filter that accepts only the texts matching a regular expression, whole: any
// keystroke that would leave a text outside it is refused (no half-valid state to complete later).
//
// Main thread only.

#include <QRegularExpression>
#include <QRegularExpressionValidator>

class DCFormatterAvecRegex : public QRegularExpressionValidator {
    Q_OBJECT
public:
    explicit DCFormatterAvecRegex(const QRegularExpression& expression, QObject* parent = nullptr);
    static DCFormatterAvecRegex* formatterAvecRegex(const QRegularExpression& expression,
                                                    QObject* parent = nullptr);

    State validate(QString& texte, int& position) const override;
};
