/*
 * Draws an attributed text on one line through a temporary QTextDocument built for each measure
 * and each paint. A new text drops the cached size hint and asks for a layout and a repaint.
 * Painting first gets the text cut to the present width, then lays it out and draws it centred
 * vertically. Measuring and drawing share one document builder, so a cut found to fit is drawn
 * with the same font and without wrapping.
 */
#include "fondation/qt/ChampTexte.h"

#include "fondation/qt/TexteAttribueQt.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPainter>
#include <QTextDocument>
#include <QtMath>

ChampTexte::ChampTexte(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

ChampTexte::~ChampTexte() = default;

void ChampTexte::MetsTexte(const UniChaine& texte) {
    MetsTexteAttribue(TexteAttribue(texte));
}

void ChampTexte::MetsTexteAttribue(const TexteAttribue& texte) {
    monTexte = texte;
    maTailleIdeale.reset();
    updateGeometry();
    update();
}

void ChampTexte::MetsCouleurTexte(const QColor& couleur) {
    // Setting a valid colour strips the run colours from the stored text itself, so a later
    // invalid colour shows the palette's colour and not the runs' earlier ones.
    maCouleur = couleur;
    // As with a plain field, the colour goes over the whole text shown.
    if (couleur.isValid())
        monTexte.RetireAttributs(0, monTexte.Longueur(), AttributsTexte::kCouleur);
    update();
}

QColor ChampTexte::DonneCouleurTexte() const {
    if (maCouleur.isValid())
        return maCouleur;
    return palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
}

std::unique_ptr<QTextDocument> ChampTexte::DonneDocument(const TexteAttribue& texte) const {
    auto document = std::make_unique<QTextDocument>();
    // A QTextDocument has a margin by default, which would add to both the ideal width and the
    // height.
    document->setDocumentMargin(0);
    document->setDefaultFont(font());
    RemplisQTextDocument(*document, texte);
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap);
    document->setDefaultTextOption(option);
    return document;
}

double ChampTexte::DonneLargeurNaturelle(const TexteAttribue& texte) const {
    return DonneDocument(texte)->idealWidth();
}

TexteAttribue ChampTexte::DonneTexteAffiche(double largeur) const {
    const long n = monTexte.Longueur();
    if (n == 0)
        return monTexte;
    const AttributsTexte& premiers = monTexte.DonneAttributsA(0);
    const auto coupure = premiers.paragraphe ? premiers.paragraphe->coupure : StyleParagraphe::kCoupureMots;
    // Relies on the truncating modes being numbered from kTronqueDebut upwards.
    if (coupure < StyleParagraphe::kTronqueDebut || DonneLargeurNaturelle(monTexte) <= largeur)
        return monTexte;

    // The longest cut that fits with its ellipsis; the ellipsis takes the attributes of the
    // character it stands next to.
    auto coupe = [&](long garde) {
        const UniChaine points(u"…");
        switch (coupure) {
        case StyleParagraphe::kTronqueDebut: {
            TexteAttribue fin = monTexte.SousTexte(n - garde, garde);
            // With nothing kept, n - garde is n, one past the end, so the last character's
            // attributes serve instead.
            TexteAttribue t(points, monTexte.DonneAttributsA(n - garde < n ? n - garde : n - 1));
            t += fin;
            return t;
        }
        case StyleParagraphe::kTronqueMilieu: {
            // The head gets the extra character of an odd count: 5 kept gives 3 at the start and 2
            // at the end.
            const long tete = (garde + 1) / 2;
            const long queue = garde - tete;
            TexteAttribue t = monTexte.SousTexte(0, tete);
            t.AjouteFin(points, monTexte.DonneAttributsA(tete > 0 ? tete - 1 : 0));
            t += monTexte.SousTexte(n - queue, queue);
            return t;
        }
        default: {
            TexteAttribue t = monTexte.SousTexte(0, garde);
            t.AjouteFin(points, monTexte.DonneAttributsA(garde > 0 ? garde - 1 : 0));
            return t;
        }
        }
    };
    // Binary search for the largest count that fits; n - 1 is the top because the whole text was
    // already too wide. Rounding the middle up keeps the loop moving when the bounds are
    // neighbours. For n = 10 the first try is 5. When no count fits, 0 remains and the ellipsis
    // stands alone.
    long bas = 0, haut = n - 1;
    while (bas < haut) {
        const long milieu = (bas + haut + 1) / 2;
        if (DonneLargeurNaturelle(coupe(milieu)) <= largeur)
            bas = milieu;
        else
            haut = milieu - 1;
    }
    return coupe(bas);
}

QSize ChampTexte::sizeHint() const {
    if (!maTailleIdeale) {
        // An empty field measures a space, so it keeps the height of a line while its width is 0.
        auto document = DonneDocument(monTexte.EstVide() ? TexteAttribue(UniChaine(u" ")) : monTexte);
        maTailleIdeale =
            QSize(monTexte.EstVide() ? 0 : qCeil(document->idealWidth()), qCeil(document->size().height()));
    }
    return *maTailleIdeale;
}

QSize ChampTexte::minimumSizeHint() const {
    // A zero minimum width lets a layout squeeze the field, which then truncates or clips.
    return QSize(0, sizeHint().height());
}

void ChampTexte::paintEvent(QPaintEvent*) {
    if (monTexte.EstVide())
        return;
    auto document = DonneDocument(DonneTexteAffiche(width()));
    // Right-aligned and centred paragraphs line up against the field's own width, not the text's:
    // without it every text would start at the left edge, whatever its alignment.
    document->setTextWidth(width());
    QPainter peintre(this);
    peintre.setClipRect(rect());
    const double hauteur = document->size().height();
    // Whole pixels keep the glyphs sharp; a text taller than the field starts at the top.
    peintre.translate(0, std::max(0.0, std::floor((height() - hauteur) / 2)));
    QAbstractTextDocumentLayout::PaintContext contexte;
    contexte.palette = palette();
    contexte.palette.setColor(QPalette::Text, DonneCouleurTexte());
    document->documentLayout()->draw(&peintre, contexte);
}

void ChampTexte::changeEvent(QEvent* evenement) {
    if (evenement->type() == QEvent::EnabledChange || evenement->type() == QEvent::FontChange ||
        evenement->type() == QEvent::PaletteChange) {
        if (evenement->type() == QEvent::FontChange)
            maTailleIdeale.reset();
        updateGeometry();
        update();
    }
    QWidget::changeEvent(evenement);
}
