/*
 * Turns the string map of a model row into a painted table row and lets its title be edited in
 * place. Painting reads the strings, swaps them for their selected forms when the row is
 * highlighted, then hands them to the virtual DessineInterieur, which places them with the
 * rectangles of a layout. Dispose also gives the editor its place, so a variant with its own
 * layout must keep Dispose in step with what it draws. No row is kept between calls: the strings
 * are read again from the index for each paint, size hint or edit.
 */
#include "recherche/QuilTitreEtResumayCell.h"

#include "recherche/DessinChaines.h"
#include "fondation/qt/TexteAttribueQt.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>

using namespace disposition_cellules;
using dessin_chaines::DessineChaine;
using dessin_chaines::MesureLigne;

namespace {

// Without an item view in the option, the cell's own right edge stands in for the viewport's
// width. QRect::right() is left + width - 1, hence the + 1: a cell at x = 10 that is 200 wide
// gives 209 + 1 = 210.
double LargeurVue(const QStyleOptionViewItem& option) {
    const auto* vue = qobject_cast<const QAbstractItemView*>(option.widget);
    return vue ? vue->viewport()->width() : option.rect.right() + 1;
}

// Works on its own copy of the values. Only the four texts change; the icon and the indicator flag
// pass through as they are.
QuilTitreEtResumayCell::Valeurs FormeSelectionnee(QuilTitreEtResumayCell::Valeurs v) {
    v.titre = v.titre.DonneTexteSurligne();
    v.resumay = v.resumay.DonneTexteSurligne();
    v.source = v.source.DonneTexteSurligne();
    v.cardinalitay = v.cardinalitay.DonneTexteSurligne();
    return v;
}

// The busy indicator: an arc turning with the time, where the count would be.
void DessineIndicateur(QPainter& peintre, const QRectF& rect, const QColor& couleur) {
    peintre.save();
    peintre.setRenderHint(QPainter::Antialiasing);
    QPen crayon(couleur, 2);
    crayon.setCapStyle(Qt::RoundCap);
    peintre.setPen(crayon);
    // Angles are in sixteenths of a degree, counter-clockwise from three o'clock: the arc starts
    // at the top (90) and runs 270 degrees clockwise to nine o'clock, leaving the upper left
    // quarter open. The 1.5 inset keeps the stroke inside the rectangle, since a pen 2 wide
    // spreads 1 on each side of its path.
    peintre.drawArc(rect.adjusted(1.5, 1.5, -1.5, -1.5), 90 * 16, -270 * 16);
    peintre.restore();
}

} // namespace

QuilTitreEtResumayCell::QuilTitreEtResumayCell(QObject* parent) : QStyledItemDelegate(parent) {}

// A missing key is no error: it gives an empty text, a null icon or a false flag, which the layout
// and drawing code test for.
QuilTitreEtResumayCell::Valeurs QuilTitreEtResumayCell::LisValeurs(const QModelIndex& index) {
    const QVariantMap valeur = DonneValeurRangee(index);
    Valeurs v;
    v.icone = DonneIcone(valeur, kCleIcone);
    v.titre = DonneTexte(valeur, kCleTitre);
    v.resumay = DonneTexte(valeur, kCleResumay);
    v.source = DonneTexte(valeur, kCleSource);
    v.cardinalitay = DonneTexte(valeur, kCleCardinalitay);
    v.indicateur = valeur.value(QString::fromLatin1(kCleIndicateur)).toBool();
    return v;
}

TexteAttribue QuilTitreEtResumayCell::DonneTitreAvecCardinalitay(const Valeurs& valeurs) {
    TexteAttribue titre = valeurs.titre;
    if (!valeurs.cardinalitay.EstVide()) {
        // The count must not be empty here, as the separator takes the attributes found at its
        // position 0. A title "maison" with a count "12" gives "maison, 12".
        titre.AjouteFin(UniChaine(u", "), valeurs.cardinalitay.DonneAttributsA(0));
        titre += valeurs.cardinalitay;
    }
    return titre;
}

DispositionTitreEtResumay QuilTitreEtResumayCell::Dispose(const Valeurs& valeurs, const QRectF& cadre,
                                                          double largeurVue) const {
    const QRectF r = DonneRectInset(DonneVariante(), cadre, largeurVue);
    const double c = valeurs.cardinalitay.EstVide() ? 0 : dessin_chaines::DonneLargeur(valeurs.cardinalitay);
    // The icon's size is taken in logical units: a 32 x 32 pixmap with a device pixel ratio of 2
    // is laid out as 16 x 16. A null pixmap leaves the optional empty.
    std::optional<QSizeF> icone;
    if (!valeurs.icone.isNull())
        icone = QSizeF(valeurs.icone.deviceIndependentSize());
    return CalculeDisposition(r, MesureLigne(valeurs.titre), MesureLigne(valeurs.cardinalitay), c, icone,
                              valeurs.indicateur);
}

void QuilTitreEtResumayCell::DessineInterieur(QPainter& peintre, const Valeurs& valeurs, const QRectF& cadre,
                                              double largeurVue, const QColor& couleurTexte) const {
    const DispositionTitreEtResumay d = Dispose(valeurs, cadre, largeurVue);
    DessineChaine(peintre, valeurs.titre, d.titre, true, couleurTexte);
    // The indicator is drawn in the count's rectangle and replaces it, so a busy row does not show
    // its count even when it has one.
    if (valeurs.indicateur)
        DessineIndicateur(peintre, d.cardinalitay, couleurTexte);
    else
        DessineChaine(peintre, valeurs.cardinalitay, d.cardinalitay, false, couleurTexte);
    dessin_chaines::DessineResumay(peintre, valeurs.resumay, valeurs.source, d.resumay, monNombreLignesResume, 0,
                                   couleurTexte);
    // The source rectangle is in the pixmap's own pixels, hence size() and not the logical size
    // given to the layout; at a ratio of 2 the logical size would copy only the top left quarter
    // of the image.
    if (!valeurs.icone.isNull())
        peintre.drawPixmap(d.icone, valeurs.icone, QRectF(QPointF(0, 0), valeurs.icone.size()));
}

void QuilTitreEtResumayCell::paint(QPainter* peintre, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // Text and icon are removed after initStyleOption, which fills them from the model; otherwise
    // the style would paint them under the cell's own strings. The style is left with the
    // background, the selection and the focus.
    opt.text.clear();
    opt.icon = QIcon();
    const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, peintre, opt.widget);
    Valeurs valeurs = LisValeurs(index);
    // This one answer chooses both the strings' selected forms and the white text colour, so the
    // two cannot disagree.
    const bool selectionnee = dessin_chaines::AppliqueFormeSelectionnee(option, monHighlightSsiFirstResponder);
    if (selectionnee)
        valeurs = FormeSelectionnee(std::move(valeurs));
    const QColor couleur = selectionnee ? QColor(Qt::white) : option.palette.color(QPalette::Text);
    peintre->save();
    // The clip keeps a long string from running over the neighbouring cells. It sits between save
    // and restore because the view goes on painting other cells with the same painter.
    peintre->setClipRect(option.rect);
    DessineInterieur(*peintre, valeurs, option.rect, LargeurVue(option), couleur);
    peintre->restore();
}

QSize QuilTitreEtResumayCell::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const Valeurs valeurs = LisValeurs(index);
    // Each summary line is reserved whether or not the text fills it: with 14 per line and 3
    // lines, the row is kHauteurPremiereLigne + 42 + 2. Without a summary only the first line and
    // the 2 remain. The cast drops any fraction.
    const double ligne = valeurs.resumay.EstVide() ? 0 : DonneHauteurLigneAvecInterligne(valeurs.resumay);
    return QSize(option.rect.width(), static_cast<int>(kHauteurPremiereLigne + ligne * monNombreLignesResume + 2));
}

QWidget* QuilTitreEtResumayCell::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    // The parent widget owns the editor. Without a frame, the field's text can use the whole
    // rectangle set by updateEditorGeometry.
    auto* editeur = new QLineEdit(parent);
    editeur->setFrame(false);
    return editeur;
}

void QuilTitreEtResumayCell::setEditorData(QWidget* editeur, const QModelIndex& index) const {
    auto* champ = qobject_cast<QLineEdit*>(editeur);
    if (!champ)
        return;
    const Valeurs valeurs = LisValeurs(index);
    // Only the title's plain characters enter the field; the count is left out even in the
    // variants that draw it joined to the title.
    champ->setText(VersQString(valeurs.titre.DonneTexte()));
    // An empty title keeps the editor's own font.
    if (!valeurs.titre.EstVide()) {
        const QTextCharFormat format = VersQTextCharFormat(valeurs.titre.DonneAttributsA(0));
        QFont police = champ->font();
        // What the title's format sets wins and the field's font supplies the rest: a format that
        // sets only bold keeps the field's family and size.
        police = format.font().resolve(police);
        champ->setFont(police);
    }
}

void QuilTitreEtResumayCell::setModelData(QWidget* editeur, QAbstractItemModel* modele, const QModelIndex& index) const {
    // The model receives plain text under EditRole, while rows are read back through
    // DonneValeurRangee, so the model must carry the new title into that map for it to be painted.
    if (auto* champ = qobject_cast<QLineEdit*>(editeur))
        modele->setData(index, champ->text(), Qt::EditRole);
}

void QuilTitreEtResumayCell::updateEditorGeometry(QWidget* editeur, const QStyleOptionViewItem& option,
                                                  const QModelIndex& index) const {
    // Uses the same viewport width as paint, so that the field opens over the drawn title.
    // toAlignedRect rounds outwards: a span from 10.3 to 20.6 becomes 10 to 21, and no part of the
    // frame is cut off.
    const DispositionTitreEtResumay d = Dispose(LisValeurs(index), option.rect, LargeurVue(option));
    editeur->setGeometry(DonneCadreEdition(d.titre).toAlignedRect());
}

// ---- Variants

DispositionTitreEtResumay QuilTitreEtResumaySemiCompactCell::Dispose(const Valeurs& valeurs, const QRectF& cadre,
                                                                     double largeurVue) const {
    const QRectF r = DonneRectInset(DonneVariante(), cadre, largeurVue);
    const double c = valeurs.cardinalitay.EstVide() ? 0 : dessin_chaines::DonneLargeur(valeurs.cardinalitay);
    // The count's measured width is passed here, whereas DessineInterieur passes 0; a caller of
    // Dispose therefore gets a layout that takes the count into account.
    return CalculeDispositionSemiCompacte(r, MesureLigne(valeurs.titre), MesureLigne(valeurs.cardinalitay), c);
}

void QuilTitreEtResumaySemiCompactCell::DessineInterieur(QPainter& peintre, const Valeurs& valeurs,
                                                         const QRectF& cadre, double largeurVue,
                                                         const QColor& couleurTexte) const {
    // The count rides at the end of the title and its own rectangle is never drawn; the title reaches the
    // inset's right edge whatever the count's width, so painting does not shape the count on its own.
    const DispositionTitreEtResumay d =
        CalculeDispositionSemiCompacte(DonneRectInset(DonneVariante(), cadre, largeurVue), MesureLigne(valeurs.titre),
                                       MesureLigne(valeurs.cardinalitay), 0);
    DessineChaine(peintre, DonneTitreAvecCardinalitay(valeurs), d.titre, true, couleurTexte);
    // The summary gets one line whatever monNombreLignesResume says, and this variant draws
    // neither icon nor indicator.
    dessin_chaines::DessineResumay(peintre, valeurs.resumay, valeurs.source, d.resumay, 1, 0, couleurTexte);
}

DispositionTitreEtResumay QuilTitreEtResumayCompactCell::Dispose(const Valeurs& valeurs, const QRectF& cadre,
                                                                 double largeurVue) const {
    const QRectF r = DonneRectInset(DonneVariante(), cadre, largeurVue);
    // The title is measured with the count appended because DessineInterieur draws that joined
    // string; the two must stay the same text.
    return CalculeDispositionCompacte(r, MesureLigne(DonneTitreAvecCardinalitay(valeurs)), MesureLigne(valeurs.resumay));
}

void QuilTitreEtResumayCompactCell::DessineInterieur(QPainter& peintre, const Valeurs& valeurs, const QRectF& cadre,
                                                     double largeurVue, const QColor& couleurTexte) const {
    const DispositionTitreEtResumay d = Dispose(valeurs, cadre, largeurVue);
    DessineChaine(peintre, DonneTitreAvecCardinalitay(valeurs), d.titre, true, couleurTexte);
    // The empty text stands in the source's place, so the summary is drawn without its source.
    dessin_chaines::DessineResumay(peintre, valeurs.resumay, TexteAttribue(), d.resumay, 1, 0, couleurTexte);
}

DispositionTitreEtResumay QuilTitreCell::Dispose(const Valeurs& valeurs, const QRectF& cadre, double largeurVue) const {
    DispositionTitreEtResumay d;
    // Only the title's rectangle is filled in, which is all that painting and editor placement
    // read for this variant. Its height comes from the joined title and count, the string that is
    // drawn.
    d.titre = CalculeRectTitreSeul(DonneRectInset(DonneVariante(), cadre, largeurVue),
                                   MesureLigne(DonneTitreAvecCardinalitay(valeurs)).hauteur);
    return d;
}

void QuilTitreCell::DessineInterieur(QPainter& peintre, const Valeurs& valeurs, const QRectF& cadre,
                                     double largeurVue, const QColor& couleurTexte) const {
    DessineChaine(peintre, DonneTitreAvecCardinalitay(valeurs), Dispose(valeurs, cadre, largeurVue).titre, true,
                  couleurTexte);
}
