/*
 * Keeps a base size and a scale apart and derives the widget's font from both, and turns the
 * keypad's Enter into a signal.
 */
#include "vitrane/DTextView.h"

#include <QKeyEvent>

DTextView::DTextView(QWidget* parent) : QTextEdit(parent) {
    // A font sized in pixels has a point size of -1; 12 stands in for it.
    maTailleBase = font().pointSizeF() > 0 ? font().pointSizeF() : 12.0;
}

void DTextView::MetsRiche(bool riche) {
    setAcceptRichText(riche);
}

void DTextView::MetsEchelle(double echelle) {
    // Written as a negation so that NaN is refused too.
    if (!(echelle > 0.0))
        return;
    monEchelle = echelle;
    QFont police = font();
    // Computed from the base, not from the present font, so scales do not pile up: base 12 gives
    // 18 at 1.5, then 24 at 2.
    police.setPointSizeF(maTailleBase * echelle);
    setFont(police);
}

void DTextView::MetsTailleBase(double taille) {
    if (!(taille > 0.0))
        return;
    maTailleBase = taille;
    MetsEchelle(monEchelle);
}

bool DTextView::EstVide() const {
    const QString texte = document()->toRawText();
    for (QChar c : texte)
        if (!c.isSpace())
            return false;
    return true;
}

void DTextView::keyPressEvent(QKeyEvent* evenement) {
    // Keypad Enter sends the text away; Return keeps inserting a line.
    if (evenement->key() == Qt::Key_Enter) {
        evenement->accept();
        emit toucheEntree();
        return;
    }
    QTextEdit::keyPressEvent(evenement);
}
