/*
 * Reads a row's colours and state mark from its model roles, then paints the background, selection
 * and mark from those stored values. One object serves row after row, so MetsValeurs must run
 * before a row is painted, or the previous row's values show.
 */
#include "correcteur/panneaux/DetectionRowView.h"

#include "fondation/qt/TexteAttribueQt.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QModelIndex>
#include <QPainter>

TexteAttribue DetectionRowView::DonneMarqueEtat(bool corrige, bool ignore, double multiplicateur) {
    if (!corrige && !ignore)
        return TexteAttribue();
    AttributsTexte a;
    PoliceTexte police;
    police.famille = UniChaine(u"DejaVu Sans");
    police.taille = 12 * multiplicateur;
    a.police = police;
    // Corrected wins when both flags are set: the row gets the green tick.
    a.couleur = corrige ? CouleurRVBA{12, 126, 12, 255} : CouleurRVBA{145, 145, 145, 255};
    return TexteAttribue(UniChaine(corrige ? u"\u2713" : u"\u2717"), a);
}

void DetectionRowView::MetsValeurs(const QModelIndex& index) {
    monUneColonne = index.data(kRoleUneColonne).toBool();
    const QVariant prisme = index.data(kRoleCouleurPrisme);
    // An absent or unsuitable role resets the colour to an invalid one, which also clears what the
    // previous row left.
    maCouleurPrisme = prisme.canConvert<QColor>() ? prisme.value<QColor>() : QColor();
    const QVariant triangle = index.data(kRoleCouleurTriangle);
    maCouleurTriangle = triangle.canConvert<QColor>() ? triangle.value<QColor>() : QColor();
    const QVariant etat = index.data(kRoleEtatDetection);
    if (etat.canConvert<TexteAttribue>())
        monEtat = etat.value<TexteAttribue>();
    else
        monEtat = TexteAttribue(DepuisQString(etat.toString()));
}

void DetectionRowView::drawBackgroundInRect(QPainter& peintre, const QRectF& cadre) const {
    if (!monUneColonne)
        return;
    // With neither a prism colour nor a background colour set, nothing is filled and what lies
    // beneath stays visible.
    const QColor couleur = maCouleurPrisme.isValid() ? maCouleurPrisme : maCouleurFond;
    if (!couleur.isValid())
        return;
    peintre.save();
    peintre.fillRect(cadre, couleur);
    peintre.restore();
}

void DetectionRowView::drawSelectionInRect(QPainter& peintre, const QRectF& cadre) const {
    if (monSansSelection)
        return;
    peintre.save();
    peintre.fillRect(cadre, DonneCouleurSelection());
    peintre.restore();
}

void DetectionRowView::drawEtatInRect(QPainter& peintre, const QRectF& cadre) const {
    if (monEtat.EstVide())
        return;
    const QImage image = ImageDepuisTexte(monEtat);
    if (image.isNull())
        return;
    // The image is sized in device pixels: one 20 pixels wide at a ratio of 2 takes 10 points, and
    // so starts 2 points into the 14-point field.
    const double echelle = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    const QSizeF taille(image.width() / echelle, image.height() / echelle);
    const QPointF origine(cadre.x() + (kLargeurEtat - taille.width()) * 0.5,
                          cadre.y() + (cadre.height() - taille.height()) * 0.5);
    peintre.drawImage(QRectF(origine, taille), image);
}
