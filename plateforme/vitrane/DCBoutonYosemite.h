#pragma once

// DCBoutonYosemite: a flat on/off button whose title is an attributed text (fonts, colours and marks
// of its own), as the homograph bar shows its entries: a click turns it on or off, the "on" button is
// drawn framed like a pressed one. Sizes, tag and frames are those of DCBoutonTexteYosemite; the
// plain text (text()) follows the attributed title, for menus and accessibility.
//
// Main thread only.

#include "vitrane/DCBoutonTexteYosemite.h"

#include <QTextDocument>

class DCBoutonYosemite : public DCBoutonTexteYosemite {
    Q_OBJECT

public:
    explicit DCBoutonYosemite(QWidget* parent = nullptr);

    // A copy of the document is kept; its text becomes the button's text().
    void MetsTitreAttribue(const QTextDocument& titre);
    const QTextDocument& DonneTitreAttribue() const { return monTitre; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    QTextDocument monTitre;
};
