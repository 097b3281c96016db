/*
 * Draws title-and-summary rows in two stages: the platform style paints the background, then the
 * strings are laid over it in white on dark rows and in the palette's text colour otherwise. The
 * semi-compact paint works out a title line and a summary line and passes them to the virtual
 * DessineChamps. Its subclasses draw their extra field at the right of the title line, then call
 * the base version with a narrower title. The compact cell stands apart, with a title and a detail
 * on a single line.
 */
#include "recherche/CellulesTitreEtResumay.h"

#include "recherche/DessinChaines.h"
#include "fondation/qt/CelluleTableVue.h"
#include "fondation/qt/TexteAttribueQt.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

using dessin_chaines::DessineChaine;
using dessin_chaines::DonneLargeur;
using dessin_chaines::MesureLigne;

namespace {

// The row's background, selection included, as the platform draws it.
void DessineFond(QPainter* peintre, const QStyleOptionViewItem& option, const QModelIndex& index) {
    QStyleOptionViewItem opt = option;
    opt.index = index;
    // Text, icon and features are emptied so that the style draws only the background and
    // selection; otherwise it could draw the item's own content under the strings painted
    // afterwards.
    opt.text.clear();
    opt.icon = QIcon();
    opt.features = QStyleOptionViewItem::None;
    const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, peintre, opt.widget);
}

} // namespace

CelluleTitreEtResumaySemiCompact::CelluleTitreEtResumaySemiCompact(QObject* parent) : QStyledItemDelegate(parent) {}

// On a light row the result is `texte` itself, so the reference lasts no longer than the argument.
// The callers here use it within the same call expression.
const TexteAttribue& CelluleTitreEtResumaySemiCompact::Ajuste(const TexteAttribue& texte, bool fonce) const {
    return fonce ? monCache.DonneSurligne(texte) : texte;
}

void CelluleTitreEtResumaySemiCompact::paint(QPainter* peintre, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const {
    DessineFond(peintre, option, index);
    const bool fonce = DonneStyleFondPour(option) == kStyleFondFonce;
    const QColor couleur = fonce ? QColor(Qt::white) : option.palette.color(QPalette::Text);
    const QVariantMap valeur = DonneValeurRangee(index);
    const QRectF interieur = QRectF(option.rect).adjusted(maMargeGauche, 2, -maMargeDroite, 0);
    const TexteAttribue titre = DonneTexte(valeur, kCleTitre);
    // The title line is at least 17 high, and the measured height is capped by the paragraph's
    // maximum first: 22 with a maximum of 19 gives 19, while 14 gives 17. In a row of 38 with a
    // 17-high title, the 2 above it leave 19 for the summary.
    const double hauteurTitre = std::max(17.0, dessin_chaines::BorneHauteurLigne(titre, MesureLigne(titre).hauteur));
    const QRectF ligneTitre(interieur.x(), interieur.y(), interieur.width(), hauteurTitre);
    const QRectF ligneResumay(interieur.x(), ligneTitre.bottom(), interieur.width(), interieur.bottom() - ligneTitre.bottom());
    peintre->save();
    peintre->setClipRect(option.rect);
    DessineChamps(*peintre, valeur, ligneTitre, ligneResumay, fonce, couleur);
    peintre->restore();
}

QSize CelluleTitreEtResumaySemiCompact::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return QSize(option.rect.width(), 38);
}

void CelluleTitreEtResumaySemiCompact::DessineChamps(QPainter& peintre, const QVariantMap& valeur,
                                                     const QRectF& ligneTitre, const QRectF& ligneResumay,
                                                     bool fonce, const QColor& couleurTexte) const {
    DessineChaine(peintre, Ajuste(DonneTexte(valeur, kCleTitre), fonce), ligneTitre, true, couleurTexte);
    DessineChaine(peintre, Ajuste(DonneTexte(valeur, kCleResumay), fonce), ligneResumay, true, couleurTexte);
}

void CelluleTitreResumayEtCardinalitay::DessineChamps(QPainter& peintre, const QVariantMap& valeur,
                                                      const QRectF& ligneTitre, const QRectF& ligneResumay,
                                                      bool fonce, const QColor& couleurTexte) const {
    QRectF titre = ligneTitre;
    const QVariant nombre = valeur.value(QString::fromLatin1(kCleNombre));
    // A missing key gives an invalid variant and no count, whereas a stored zero is valid and
    // shows as 0.
    if (nombre.isValid()) {
        AttributsTexte attributs;
        // The colour travels in the string's attributes, so it prevails over the couleurTexte
        // passed when drawing.
        attributs.couleur = DepuisQColor(fonce ? QColor(Qt::white) : maCouleurTexte);
        const TexteAttribue texte(DepuisQString(DonneTexteCardinalitay(nombre.toULongLong())), attributs);
        const double largeur = DonneLargeur(texte);
        DessineChaine(peintre, texte, QRectF(ligneTitre.right() - largeur, ligneTitre.y(), largeur, ligneTitre.height()),
                      false, couleurTexte);
        titre.setWidth(titre.width() - largeur - 8);
    }
    CelluleTitreEtResumaySemiCompact::DessineChamps(peintre, valeur, titre, ligneResumay, fonce, couleurTexte);
}

void CelluleTitreResumayEtGuide::DessineChamps(QPainter& peintre, const QVariantMap& valeur,
                                               const QRectF& ligneTitre, const QRectF& ligneResumay, bool fonce,
                                               const QColor& couleurTexte) const {
    if (monSeparateur) {
        // The 2 undoes the top inset that paint gives the title line, which puts the rule on the
        // row's upper edge; the two values must change together. It spans the width between the
        // margins, not the whole row.
        peintre.fillRect(QRectF(ligneTitre.x(), ligneTitre.y() - 2, ligneTitre.width(), 1),
                         QColor::fromRgbF(0.76f, 0.76f, 0.76f));
    }
    QRectF titre = ligneTitre;
    const TexteAttribue guide = DonneTexte(valeur, kCleGuide);
    if (!guide.EstVide()) {
        // A long guide gets half the line at most and is cut with an ellipsis: 150 wide on a line
        // of 200 becomes 100, leaving 92 for the title.
        const double largeur = std::min(DonneLargeur(guide), ligneTitre.width() * 0.5);
        DessineChaine(peintre, Ajuste(guide, fonce),
                      QRectF(ligneTitre.right() - largeur, ligneTitre.y(), largeur, ligneTitre.height()), true,
                      couleurTexte);
        titre.setWidth(titre.width() - largeur - 8);
    }
    CelluleTitreEtResumaySemiCompact::DessineChamps(peintre, valeur, titre, ligneResumay, fonce, couleurTexte);
}

CelluleTitreCompact::CelluleTitreCompact(QObject* parent) : QStyledItemDelegate(parent) {}

void CelluleTitreCompact::paint(QPainter* peintre, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    DessineFond(peintre, option, index);
    const bool fonce = DonneStyleFondPour(option) == kStyleFondFonce;
    const QColor couleur = fonce ? QColor(Qt::white) : option.palette.color(QPalette::Text);
    const QVariantMap valeur = DonneValeurRangee(index);
    // The margins are stored left, right, top, bottom, while adjusted takes left, top, right,
    // bottom, hence the crossed indexes.
    const QRectF r = QRectF(option.rect).adjusted(mesMarges[0], mesMarges[2], -mesMarges[1], -mesMarges[3]);
    const TexteAttribue titre = DonneTexte(valeur, kCleTitre);
    const TexteAttribue detail = DonneTexte(valeur, kCleDetail);
    const double largeurDetail = std::min(DonneLargeur(detail), r.width() * 0.5);
    peintre->save();
    peintre->setClipRect(option.rect);
    // Centring uses the title's height alone, and the detail shares the same top. The offset is
    // rounded to a whole number: a title 17 high in 20 gives 1.5, so 2.
    const double haut = r.y() + std::round((r.height() - MesureLigne(titre).hauteur) * 0.5);
    DessineChaine(*peintre, fonce ? monCache.DonneSurligne(titre) : titre,
                  QRectF(r.x(), haut, r.width() - largeurDetail - (largeurDetail > 0 ? 8 : 0), r.height()), true, couleur);
    if (!detail.EstVide())
        DessineChaine(*peintre, fonce ? monCache.DonneSurligne(detail) : detail,
                      QRectF(r.right() - largeurDetail, haut, largeurDetail, r.height()), true, couleur);
    peintre->restore();
}
