/*
 * Paints list rows in layers: the delegate has its row view draw the selection and the separator,
 * then adds the icon, the count flush right, the title in the width the count leaves and, through
 * the virtual DessineResumay, the summary. Whether the row's background is dark decides between
 * white and normal text, and Ajuste swaps the summary strings for their selected forms. The
 * citations cell replaces only the summary step, handing it to a short-lived field that also draws
 * the source.
 */
#include "recherche/CellulesListeDicosEtGuides.h"

#include "recherche/DessinChaines.h"
#include "recherche/DispositionCellules.h"
#include "fondation/qt/TexteAttribueQt.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

using namespace disposition_cellules;
using dessin_chaines::DessineChaine;
using dessin_chaines::DonneLargeur;

void RowViewListeDicosEtGuides::drawSelectionInRect(QPainter* peintre, const QStyleOptionViewItem& option) const {
    if (monStyleSurlignage != kStyleSurlignageNormal) {
        CelluleRangeeSourceList::drawSelectionInRect(peintre, option);
        return;
    }
    if (!(option.state & QStyle::State_Selected))
        return;
    peintre->save();
    // The fill follows the same dark-background test that paint uses for the text, so white text
    // goes with the blue fill and normal text with the grey one.
    peintre->fillRect(DonneRectSelectionRangee(option.rect), DonneCouleurSelection(DonneStyleFondPour(option) == kStyleFondFonce));
    peintre->restore();
}

void RowViewListeDicosEtGuides::drawSeparatorInRect(QPainter* peintre, const QStyleOptionViewItem& option) const {
    peintre->save();
    peintre->setClipRect(option.rect);
    peintre->fillRect(DonneRectSeparateur(option.rect), DonneCouleurSeparateur());
    peintre->restore();
}

void ResumayCitationsTextField::drawInteriorWithFrame(QPainter& peintre, const QRectF& cadre,
                                                      const QColor& couleurTexte) const {
    // The 1 is added to the height of each line. An empty quotation draws nothing at all, not even
    // its source.
    dessin_chaines::DessineResumay(peintre, monResumay, maSource, DonneCadreCitation(cadre),
                                   static_cast<int>(monNombreLignes), 1, couleurTexte);
}

CelluleListeDicosEtGuides::CelluleListeDicosEtGuides(QObject* parent) : QStyledItemDelegate(parent) {}

void CelluleListeDicosEtGuides::paint(QPainter* peintre, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    maVueRangee.drawSelectionInRect(peintre, option);
    maVueRangee.drawSeparatorInRect(peintre, option);
    const bool fonce = DonneStyleFondPour(option) == kStyleFondFonce;
    const QColor couleurTitre = fonce ? QColor(Qt::white) : option.palette.color(QPalette::WindowText);
    const QColor couleurGrise = fonce ? QColor(Qt::white) : DonneCouleurCardinalitay();
    const QVariantMap valeur = DonneValeurRangee(index);
    const QRectF r(option.rect);
    peintre->save();
    peintre->setClipRect(option.rect);
    const QPixmap icone = DonneIcone(valeur, kCleIcone);
    if (!icone.isNull())
        peintre->drawPixmap(QRectF(r.x() + 6, r.y() + 3, 16, 16), icone, QRectF(QPointF(0, 0), icone.size()));
    const TexteAttribue cardinalitay = DonneTexte(valeur, kCleCardinalitay);
    const double largeur = DonneLargeur(cardinalitay);
    // For a row 300 wide at x 0 with a margin of 10, this line runs from 28 to 290. A count 30
    // wide then takes 260 to 290 and the title stops at 254, 6 short of it; without a count the
    // title keeps the whole line.
    const QRectF ligneTitre(r.x() + 28, r.y() + 3, r.width() - 28 - maMargeCardinalitay, 18);
    if (!cardinalitay.EstVide())
        DessineChaine(*peintre, cardinalitay, QRectF(ligneTitre.right() - largeur, ligneTitre.y(), largeur, 18), false,
                      couleurGrise);
    TexteAttribue titre = DonneTexte(valeur, kCleTitre);
    // The colour is written into the title itself because a colour carried by the string wins over
    // the pen colour given to DessineChaine.
    titre.ChangeCouleur(DepuisQColor(couleurTitre));
    DessineChaine(*peintre, titre, ligneTitre.adjusted(0, 0, -(largeur > 0 ? largeur + 6 : 0), 0), true, couleurTitre);
    DessineResumay(*peintre, valeur, QRectF(r.x() + 28, r.y() + 20, r.width() - 28 - maMargeResumay, r.height() - 21),
                   fonce, couleurGrise);
    peintre->restore();
}

QSize CelluleListeDicosEtGuides::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return QSize(option.rect.width(), 56);
}

void CelluleListeDicosEtGuides::DessineResumay(QPainter& peintre, const QVariantMap& valeur, const QRectF& cadre,
                                               bool fonce, const QColor& couleurTexte) const {
    const TexteAttribue resumay = DonneTexte(valeur, kCleResumay);
    // Two lines at most, with an empty source. The final true caps each line's height at the
    // paragraph's maximum, when the string sets one.
    dessin_chaines::DessineResumay(peintre, Ajuste(resumay, fonce), TexteAttribue(), cadre, 2, 0, couleurTexte, true);
}

void CelluleCitationsListeDicos::DessineResumay(QPainter& peintre, const QVariantMap& valeur, const QRectF& cadre,
                                                bool fonce, const QColor& couleurTexte) const {
    ResumayCitationsTextField champ;
    // On a light row Ajuste returns its own argument, here a temporary, so the field has to copy
    // the string during this call.
    champ.setResumay(Ajuste(DonneTexte(valeur, kCleResumay), fonce));
    champ.setSource(Ajuste(DonneTexte(valeur, kCleSource), fonce));
    champ.drawInteriorWithFrame(peintre, cadre.translated(-2, -2), couleurTexte);
}
