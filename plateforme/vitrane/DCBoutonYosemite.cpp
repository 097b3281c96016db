/*
 * Puts a rich text document in place of the plain title while keeping the base class's frame and
 * margins. With an empty document, both measuring and painting go back to the base class.
 */
#include "vitrane/DCBoutonYosemite.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include <cmath>

DCBoutonYosemite::DCBoutonYosemite(QWidget* parent) : DCBoutonTexteYosemite(parent) {
    setCheckable(true);
    // The space around the title comes from DonneMarges; the document's own margin would add to
    // it.
    monTitre.setDocumentMargin(0);
}

void DCBoutonYosemite::MetsTitreAttribue(const QTextDocument& titre) {
    monTitre.clear();
    monTitre.setDefaultFont(titre.defaultFont());
    QTextCursor(&monTitre).insertFragment(QTextDocumentFragment(&titre));
    setText(titre.toPlainText());
    // Needed beside setText, which does nothing when the plain text is unchanged, even if fonts or
    // colours differ.
    updateGeometry();
    update();
}

QSize DCBoutonYosemite::sizeHint() const {
    if (monTitre.isEmpty())
        return DCBoutonTexteYosemite::sizeHint();
    const QSizeF taille = monTitre.documentLayout()->documentSize();
    const QSize marges = DonneMarges();
    return QSize(static_cast<int>(std::ceil(taille.width())) + 2 * marges.width(),
                 static_cast<int>(std::ceil(taille.height())) + 2 * marges.height());
}

void DCBoutonYosemite::paintEvent(QPaintEvent* evenement) {
    if (monTitre.isEmpty()) {
        DCBoutonTexteYosemite::paintEvent(evenement);
        return;
    }
    QPainter peintre(this);
    DessineCadre(peintre);
    const QSizeF taille = monTitre.documentLayout()->documentSize();
    peintre.translate((width() - taille.width()) / 2, (height() - taille.height()) / 2);
    // The document carries its own colours, so a disabled title is faded as a whole.
    if (!isEnabled())
        peintre.setOpacity(0.45);
    monTitre.drawContents(&peintre);
}
