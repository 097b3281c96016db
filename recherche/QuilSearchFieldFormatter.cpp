#include "recherche/QuilSearchFieldFormatter.h"

bool QuilSearchFieldFormatter::RemplaceBlancsParEspaces(QString& texte) {
    bool rencontre = false;
    for (QChar& c : texte) {
        // The white-space-and-line set: Z* categories, U+0009 to U+000D and U+0085.
        if (c.isSpace()) {
            rencontre = true;
            c = u' ';
        }
    }
    return rencontre;
}

QValidator::State QuilSearchFieldFormatter::validate(QString& texte, int&) const {
    // One character for one: the caret stays where it was.
    RemplaceBlancsParEspaces(texte);
    return Acceptable;
}

void QuilSearchFieldFormatter::fixup(QString& texte) const {
    RemplaceBlancsParEspaces(texte);
}
