#pragma once

// QuilSearchFieldFormatter: the search fields hold one line of words, so every white-space or line
// character typed, pasted or set becomes one plain space (a tab and a line feed give two spaces; runs
// are not collapsed). It never refuses a value.
//
// Main thread.

#include <QValidator>

class QuilSearchFieldFormatter : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;

    // Replaces each white-space character of `texte` by U+0020; tells whether it met one (a space
    // counts).
    static bool RemplaceBlancsParEspaces(QString& texte);

    State validate(QString& texte, int& position) const override;
    void fixup(QString& texte) const override;
};
