/*
 * Creates and fills the cell widgets of a detections list and turns clicks in them into changes of
 * the list. An identifier gives a kind and the kind gives a widget; MetsValeurObjet then unpacks
 * the row's value into the child widgets and asks for a layout. DispositionCellule hands the
 * rectangle to the cell's Dispose, which places the children by hand. In the other direction, a
 * cell finds its row by mapping a point into the tree's viewport, then expands that row or writes
 * to the model.
 */
#include "correcteur/panneaux/CellulesDetections.h"

#include "correcteur/panneaux/VueCelluleNbCas.h"

#include "fondation/qt/ChampTexte.h"
#include "fondation/qt/ToolTipsAttribues.h"
#include "fondrel/qt/ConversionsQt.h"
#include "fondation/qt/TexteAttribueQt.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLayout>
#include <QStyle>
#include <QTreeView>

#include <cmath>

// ---- Laying out a drawn cell

// The delegate sizes a cell that is never shown, so it gets no resize event: it lays the cell out
// through its layout instead, which hands the rectangle to the cell here.
class DispositionCellule : public QLayout {
public:
    explicit DispositionCellule(CelluleDetection* cellule) : QLayout(cellule), maCellule(cellule) {
        setContentsMargins(0, 0, 0, 0);
    }
    // QLayout passes ownership of the item, so it is deleted here. The layout holds no items: the
    // children belong to the cell and are placed by Dispose.
    void addItem(QLayoutItem* item) override { delete item; }
    int count() const override { return 0; }
    QLayoutItem* itemAt(int) const override { return nullptr; }
    QLayoutItem* takeAt(int) override { return nullptr; }
    QSize sizeHint() const override { return QSize(40, 16); }
    void setGeometry(const QRect& cadre) override {
        QLayout::setGeometry(cadre);
        maCellule->Dispose(cadre);
    }

private:
    CelluleDetection* maCellule;
};

namespace {

// A one-line field placed across the cell and centred down it.
void PlaceChamp(QWidget& champ, double x, double droite, const QRect& cadre) {
    // The field never exceeds the cell's height: one that wants 14 in a cell of 20 sits at 3, and
    // one that wants 30 is cut to 20.
    const int hauteur = std::min(cadre.height(), champ.sizeHint().height());
    const int gauche = static_cast<int>(std::lround(x));
    // x and droite are edges, not a width. When a neighbour pushes the right edge past the left
    // one, the width becomes 0.
    champ.setGeometry(gauche, (cadre.height() - hauteur) / 2,
                      std::max(0, static_cast<int>(std::lround(droite)) - gauche), hauteur);
}

// Any value that is not exactly a map gives an empty one, so the lookups that follow find nothing
// and the cell shows its defaults.
QVariantMap CommeTable(const QVariant& valeur) {
    return valeur.metaType() == QMetaType::fromType<QVariantMap>() ? valeur.toMap() : QVariantMap();
}

// The list holding a view and where a point of the view falls in its viewport: the view's own
// ancestors first (a cell placed in the list), else the list that draws the cell.
QTreeView* DonneOutlineDe(QWidget* vue, CelluleDetection* cellule, QPoint point, QPoint* dansViewport) {
    for (QObject* o = vue; o; o = o->parent())
        if (auto* arbre = qobject_cast<QTreeView*>(o)) {
            // A widget of the tree that lies outside the viewport, such as one in the header,
            // stands over no row. mapTo below also needs the viewport to be an ancestor.
            if (!arbre->viewport()->isAncestorOf(vue))
                return nullptr;
            *dansViewport = vue->mapTo(arbre->viewport(), point);
            return arbre;
        }
    if (cellule && cellule->DonneHote()) {
        *dansViewport = cellule->DonneOrigineDansHote() + vue->mapTo(cellule, point);
        // A host that is not a tree gives null, even though the point has been set; callers must
        // test the pointer first.
        return qobject_cast<QTreeView*>(cellule->DonneHote());
    }
    return nullptr;
}

} // namespace

eGenreCellule DonneGenreCellule(const QString& identifiant) {
    struct Nom {
        const char* nom;
        eGenreCellule genre;
    };
    static const Nom noms[] = {
        {"CelluleTexte", kGenreCelluleTexte},
        {"CelluleLangue", kGenreCelluleTexte},
        {"CelluleCorrection", kGenreCelluleCorrection},
        {"CelluleTroncage", kGenreCelluleTroncage},
        {"CelluleTitre", kGenreCelluleTitre},
        {"CelluleCorrectionPopUp", kGenreCelluleCorrectionPopUp},
        {"CelluleCardinalitay", kGenreCelluleCardinalitay},
    };
    // The match is exact, including case. An unlisted identifier gives kGenreCelluleAucune, for
    // which CreeCelluleDetection makes a plain CelluleTableVue.
    for (const Nom& n : noms)
        if (identifiant == QLatin1String(n.nom))
            return n.genre;
    return kGenreCelluleAucune;
}

// The widget has no parent yet, so the caller owns it.
CelluleTableVue* CreeCelluleDetection(int genre) {
    switch (genre) {
    case kGenreCelluleTexte:
        return new CelluleTexte;
    case kGenreCelluleCorrection:
        return new CelluleCorrection;
    case kGenreCelluleTroncage:
        return new CelluleTroncage;
    case kGenreCelluleTitre:
        return new CelluleTitre;
    case kGenreCelluleCorrectionPopUp:
        return new CelluleCorrectionPopUp;
    case kGenreCelluleCardinalitay:
        return new CelluleCardinalitay;
    default:
        return new CelluleTableVue;
    }
}

double DonneMargeDroiteAscenseur(const QWidget& vue) {
    // Transient scroll bars float over the content instead of taking room beside it, so the right
    // margin is wider for them.
    return vue.style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, &vue) ? 8 : 3;
}

std::optional<TexteAttribue> DonneTexteDepuisValeur(const QVariant& valeur) {
    if (!valeur.isValid())
        return std::nullopt;
    // Tested before the string conversion, so that an attributed text keeps its attributes.
    if (valeur.metaType() == QMetaType::fromType<TexteAttribue>())
        return valeur.value<TexteAttribue>();
    // This also accepts values that Qt can turn into a string, such as numbers. No value at all
    // gives nullopt, which callers can tell from an empty text.
    if (valeur.canConvert<QString>())
        return TexteAttribue(DepuisQString(valeur.toString()));
    return std::nullopt;
}

// ---- CelluleDetection

CelluleDetection::CelluleDetection(QWidget* parent) : CelluleTableVue(parent) {
    // Being given the cell as parent installs the layout on it and makes the cell its owner, so
    // the pointer need not be kept.
    new DispositionCellule(this);
}

void CelluleDetection::DemandeDisposition() {
    // This only marks the layout as stale; Dispose runs later, when the layout receives a
    // rectangle.
    if (layout())
        layout()->invalidate();
}

// ---- CelluleTexte

CelluleTexte::CelluleTexte(QWidget* parent) : CelluleDetection(parent) {
    MetsChampTexte(new ChampTexte(this));
}

void CelluleTexte::MetsValeurObjet(const QVariant& valeur) {
    CelluleDetection::MetsValeurObjet(valeur);
    const std::optional<TexteAttribue> texte = DonneTexteDepuisValeur(valeur);
    // A value with no readable text leaves the field and its tool tips untouched.
    if (!texte)
        return;
    DonneChampTexte()->MetsTexteAttribue(*texte);
    const QString bulle = VersQString(texte->DonneTexte());
    DonneChampTexte()->setToolTip(bulle);
    // The cell carries the tip as well, so it also appears over the margins around the field.
    setToolTip(bulle);
    DemandeDisposition();
}

void CelluleTexte::Dispose(const QRect& cadre) {
    PlaceChamp(*DonneChampTexte(), 2, cadre.width() - 2, cadre);
}

// ---- CelluleCorrection

CelluleCorrection::CelluleCorrection(QWidget* parent) : CelluleDetection(parent) {
    MetsChampTexte(new ChampTexte(this));
    maVueNbCas = new VueCelluleNbCas(this);
}

void CelluleCorrection::MetsValeurObjet(const QVariant& valeur) {
    CelluleDetection::MetsValeurObjet(valeur);
    if (!valeur.isValid())
        return;
    const QVariantMap table = CommeTable(valeur);
    ChampTexte* champ = DonneChampTexte();
    // A missing text empties the field; otherwise a reused cell would go on showing the previous
    // row's text.
    champ->MetsTexteAttribue(DonneTexteDepuisValeur(table.value(kCleAttributedStringValue)).value_or(TexteAttribue()));
    const QString bulle = table.value(kCleToolTip).toString();
    champ->setToolTip(bulle);
    setToolTip(bulle);
    maMargeGauche = table.value(kCleMargeGauche).toDouble();
    const QVariant nb = table.value(kCleNbCas);
    // No count and a count of 0 are kept apart: a missing key is passed as nullopt, not as 0.
    maVueNbCas->MetsNbCas(nb.isValid() ? std::optional<std::int64_t>(nb.toLongLong()) : std::nullopt);
    // The cell is its own badge's target, so a click arrives in cliqueSurNbCas below.
    maVueNbCas->MetsCible(this);
    maVueNbCas->MetsTextSizeMultiplier(table.value(kCleTextSizeMultiplier, 1.0).toDouble());
    updateConstraints();
}

void CelluleCorrection::updateConstraints() {
    // The margins are read from the style again only while the cell has a value; the layout is
    // asked for in both cases.
    if (DonneValeurObjet().isValid()) {
        maMargeLabel = DonneMargeDroiteAscenseur(*this);
        maMargeNbCas = maMargeLabel;
    }
    DemandeDisposition();
}

void CelluleCorrection::PrepareReutilisation() {
    CelluleDetection::PrepareReutilisation();
    maVueNbCas->prepareForReuse();
}

// Placed from right to left. With a width of 200, a margin of 3 and a badge 24 wide, the badge
// starts at 173 and the text ends at 169; with no badge the text ends at 197.
void CelluleCorrection::Dispose(const QRect& cadre) {
    const QSize badge = maVueNbCas->sizeHint();
    const double xBadge = cadre.width() - maMargeNbCas - badge.width();
    maVueNbCas->setGeometry(static_cast<int>(std::lround(xBadge)), (cadre.height() - badge.height()) / 2,
                            badge.width(), badge.height());
    // Without a badge the text takes the whole width.
    const double droite = badge.isEmpty() ? cadre.width() - maMargeLabel : xBadge - 4;
    PlaceChamp(*DonneChampTexte(), maMargeGauche, droite, cadre);
}

void CelluleCorrection::cliqueSurNbCas(QObject* emetteur) {
    auto* badge = qobject_cast<QWidget*>(emetteur);
    if (!badge || !badge->parentWidget())
        return;
    // The origin of the badge's frame, in the outline's viewport.
    QPoint point;
    // The badge's position is relative to its parent, so the parent is the widget to map from.
    QTreeView* outline = DonneOutlineDe(badge->parentWidget(), this, badge->pos(), &point);
    if (!outline)
        return;
    const QModelIndex index = outline->indexAt(point);
    if (!index.isValid())
        return;
    // A tree keeps the expanded state on the index of column 0, while the badge may sit in another
    // column.
    const QModelIndex rangee = index.siblingAtColumn(0);
    outline->setExpanded(rangee, !outline->isExpanded(rangee));
}

// ---- CelluleTroncage

QRect CelluleTroncage::DonneRectCurseur() const {
    const ChampTexte* champ = DonneChampTexte();
    QRect visible = champ->geometry().intersected(rect());
    if (DonneHote()) {
        // The viewport is moved into the cell's coordinates. For a cell that starts 5 above the
        // viewport, the visible part begins at 5, so the hidden strip is left out.
        const QRect viewport = DonneHote()->viewport()->rect().translated(-DonneOrigineDansHote());
        visible = visible.intersected(viewport);
    }
    return visible.isEmpty() ? QRect() : visible;
}

// ---- CelluleTitre

CelluleTitre::CelluleTitre(QWidget* parent) : CelluleDetection(parent) {
    MetsChampTexte(new ChampTexte(this));
}

void CelluleTitre::MetsValeurObjet(const QVariant& valeur) {
    CelluleDetection::MetsValeurObjet(valeur);
    ChampTexte* champ = DonneChampTexte();
    // The previous row's tool tips go, also for a row without value.
    enleveTousLesToolTipsAttribues(*champ);
    champ->setToolTip(QString());
    setToolTip(QString());
    if (!valeur.isValid())
        return;
    const QVariantMap table = CommeTable(valeur);
    champ->MetsTexteAttribue(DonneTexteDepuisValeur(table.value(kCleAttributedStringValue)).value_or(TexteAttribue()));
    const QVariant bulle = table.value(kCleToolTip);
    if (bulle.metaType() == QMetaType::fromType<TexteAttribue>()) {
        ajouteToolTipAttribuay(*champ, bulle.value<TexteAttribue>());
        // The cell's tip is built from the field's, so the attributed tip must have been added
        // first.
        setToolTip(DonneHtmlToolTipsAttribues(*champ));
    } else {
        champ->setToolTip(bulle.toString());
        setToolTip(bulle.toString());
    }
    DemandeDisposition();
}

void CelluleTitre::Dispose(const QRect& cadre) {
    PlaceChamp(*DonneChampTexte(), 2, cadre.width() - 2, cadre);
}

// ---- CelluleCorrectionPopUp

CelluleCorrectionPopUp::CelluleCorrectionPopUp(QWidget* parent) : CelluleDetection(parent) {
    monPopUp = new QComboBox(this);
    // activated comes from the user's choice, not from setCurrentIndex, so filling the pop-up does
    // not write to the model.
    connect(monPopUp, QOverload<int>::of(&QComboBox::activated), this, &CelluleCorrectionPopUp::changeChoix);
}

void CelluleCorrectionPopUp::MetsValeurObjet(const QVariant& valeur) {
    CelluleDetection::MetsValeurObjet(valeur);
    if (!valeur.isValid())
        return;
    const QVariantMap table = CommeTable(valeur);
    // Clearing and refilling change the current index several times; the blocker keeps those
    // signals from going out.
    const QSignalBlocker blocage(monPopUp);
    monPopUp->clear();
    // A copy of the menu: the row keeps its own.
    for (const QVariant& choix : table.value(kCleMenu).toList()) {
        const std::optional<TexteAttribue> texte = DonneTexteDepuisValeur(choix);
        // An unreadable choice still gets an empty entry. Skipping it would shift the later ones,
        // and the index is what goes back to the model.
        monPopUp->addItem(texte ? VersQString(texte->DonneTexte()) : QString());
    }
    // Without a current choice the index is −1: nothing is selected, and the tool tips, read from
    // the current text just after, are empty.
    monPopUp->setCurrentIndex(table.value(kCleChoixCourant, -1).toInt());
    monPopUp->setToolTip(monPopUp->currentText());
    setToolTip(monPopUp->currentText());
    DemandeDisposition();
}

QStringList CelluleCorrectionPopUp::DonneChoix() const {
    QStringList choix;
    for (int i = 0; i < monPopUp->count(); ++i)
        choix << monPopUp->itemText(i);
    return choix;
}

void CelluleCorrectionPopUp::changeChoix() {
    QPoint point;
    // The pop-up's centre is used because it falls well inside the row, away from the borders with
    // its neighbours.
    QTreeView* outline = DonneOutlineDe(this, this, monPopUp->geometry().center(), &point);
    if (!outline || !outline->model())
        return;
    const QModelIndex index = outline->indexAt(point);
    if (!index.isValid())
        return;
    // The model finds the detection through the row, whose value is the dictionary this cell shows.
    outline->model()->setData(index, monPopUp->currentIndex(), Qt::EditRole);
}

void CelluleCorrectionPopUp::Dispose(const QRect& cadre) {
    // The pop-up keeps 2 free on each side, so a cell 100 wide gives it 96, and it is never taller
    // than the cell.
    const int hauteur = std::min(cadre.height(), monPopUp->sizeHint().height());
    monPopUp->setGeometry(2, (cadre.height() - hauteur) / 2, std::max(0, cadre.width() - 4), hauteur);
}

// ---- CelluleCardinalitay

CelluleCardinalitay::CelluleCardinalitay(QWidget* parent) : CelluleDetection(parent) {
    MetsChampTexte(new ChampTexte(this));
    monLabel = new ChampTexte(this);
}

void CelluleCardinalitay::MetsValeurObjet(const QVariant& valeur) {
    CelluleDetection::MetsValeurObjet(valeur);
    if (!valeur.isValid())
        return;
    const QVariantMap table = CommeTable(valeur);
    DonneChampTexte()->MetsTexteAttribue(
        DonneTexteDepuisValeur(table.value(kCleAttributedStringValue)).value_or(TexteAttribue()));
    monLabel->MetsTexteAttribue(DonneTexteDepuisValeur(table.value(kCleCardinalitay)).value_or(TexteAttribue()));
    const QString bulle = table.value(kCleToolTipCardinalitay).toString();
    monLabel->setToolTip(bulle);
    setToolTip(bulle);
    // This also asks for the layout, needed because the label's natural width changes with its
    // text.
    updateConstraints();
}

void CelluleCardinalitay::updateConstraints() {
    maMargeDroite = DonneMargeDroiteAscenseur(*this);
    DemandeDisposition();
}

// The label keeps its natural width against the right margin and the text takes what remains. With
// a width of 120, a margin of 3 and a label 20 wide, the label runs from 97 to 117 and the text
// from 2 to 93. In a narrow cell it is the text that shrinks, down to 0.
void CelluleCardinalitay::Dispose(const QRect& cadre) {
    const int largeur = monLabel->sizeHint().width();
    const double x = cadre.width() - maMargeDroite - largeur;
    PlaceChamp(*monLabel, x, cadre.width() - maMargeDroite, cadre);
    PlaceChamp(*DonneChampTexte(), 2, x - 4, cadre);
}
