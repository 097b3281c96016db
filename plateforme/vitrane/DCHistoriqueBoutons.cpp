/*
 * Keeps a row of checkable buttons in a scroll area, with at most one of them selected. mesBoutons
 * holds them in display order and its positions are the public indexes; the row widget owns the
 * buttons. A click goes through Clic, which finds the button's current index, updates the
 * selection and calls the delegate only if it changed. The height is fixed from the font and the
 * row, as no scroll bar shows.
 */
#include "vitrane/DCHistoriqueBoutons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>

namespace {
constexpr int kMargeHistorique = 2;
}

DCHistoriqueBoutons::DCHistoriqueBoutons(QWidget* parent)
    : QScrollArea(parent), maRangee(new QWidget), maDisposition(new QHBoxLayout(maRangee)) {
    maDisposition->setContentsMargins(kMargeHistorique, kMargeHistorique, kMargeHistorique, kMargeHistorique);
    maDisposition->setSpacing(4);
    // This stretch stays the last item of the layout; ajouterBoutons counts on it when it inserts
    // at count() - 1.
    maDisposition->addStretch(1);
    setWidget(maRangee);
    // The row widget fills the viewport when the buttons are few, which gives the stretch room to
    // push them left.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    AjusteHauteur();
}

DCHistoriqueBoutons::~DCHistoriqueBoutons() = default;

void DCHistoriqueBoutons::ajouterBoutons(const QStringList& titres) {
    for (const QString& titre : titres) {
        auto* bouton = new QToolButton(maRangee);
        bouton->setText(titre);
        bouton->setToolTip(titre);
        bouton->setCheckable(true);
        bouton->setAutoRaise(true);
        bouton->setFocusPolicy(Qt::NoFocus);
        bouton->setObjectName(QStringLiteral("boutonHistorique"));
        // The button is captured rather than its index, which shifts when earlier buttons are
        // removed.
        connect(bouton, &QToolButton::clicked, this, [this, bouton] { Clic(bouton); });
        // Before the stretch that keeps the buttons to the left.
        maDisposition->insertWidget(maDisposition->count() - 1, bouton);
        mesBoutons.push_back(bouton);
    }
    AjusteHauteur();
}

void DCHistoriqueBoutons::enleverBoutonsAvecRange(int position, int longueur) {
    const int debut = std::clamp(position, 0, nombreBoutons());
    // The end is worked out from the unclipped position, so only the part inside the row goes:
    // position -2 with length 5 removes buttons 0 to 2.
    const int fin = std::clamp(position + std::max(longueur, 0), debut, nombreBoutons());
    // Deleting a button also takes it out of the row's layout; the pointers are erased just after.
    for (int i = debut; i < fin; ++i)
        delete mesBoutons[static_cast<std::size_t>(i)];
    mesBoutons.erase(mesBoutons.begin() + debut, mesBoutons.begin() + fin);
    // A selection after the range moves down with its button: with 5 selected, removing 1 and 2
    // leaves 3. The button keeps its checked state, and -1 passes through unchanged. The delegate
    // is not called.
    if (monIndexSelectionnay >= fin)
        monIndexSelectionnay -= fin - debut;
    else if (monIndexSelectionnay >= debut)
        monIndexSelectionnay = -1;
}

void DCHistoriqueBoutons::setIndexSelectionnay(int index) {
    monIndexSelectionnay = index >= 0 && index < nombreBoutons() ? index : -1;
    // setChecked does not emit clicked, so this does not come back through Clic to the delegate.
    for (int i = 0; i < nombreBoutons(); ++i)
        mesBoutons[static_cast<std::size_t>(i)]->setChecked(i == monIndexSelectionnay);
}

void DCHistoriqueBoutons::scrollBoutonAtIndex(int index) {
    if (QToolButton* b = bouton(index)) {
        // The row's layout must have placed the button first.
        maRangee->adjustSize();
        ensureWidgetVisible(b, kMargeHistorique, 0);
    }
}

QToolButton* DCHistoriqueBoutons::bouton(int index) const {
    return index >= 0 && index < nombreBoutons() ? mesBoutons[static_cast<std::size_t>(index)] : nullptr;
}

QStringList DCHistoriqueBoutons::titres() const {
    QStringList t;
    for (const QToolButton* b : mesBoutons)
        t.push_back(b->text());
    return t;
}

QSize DCHistoriqueBoutons::sizeHint() const {
    return QSize(maRangee->sizeHint().width(), maRangee->sizeHint().height());
}

// A width of 0 lets a parent layout make the row narrower than its buttons, which then scroll.
QSize DCHistoriqueBoutons::minimumSizeHint() const { return QSize(0, maRangee->sizeHint().height()); }

void DCHistoriqueBoutons::changeEvent(QEvent* evenement) {
    QScrollArea::changeEvent(evenement);
    if (evenement->type() == QEvent::FontChange)
        AjusteHauteur();
}

void DCHistoriqueBoutons::Clic(QToolButton* bouton) {
    const auto it = std::find(mesBoutons.begin(), mesBoutons.end(), bouton);
    if (it == mesBoutons.end())
        return;
    const int index = static_cast<int>(it - mesBoutons.begin());
    // Compared before setIndexSelectionnay overwrites the old index.
    const bool change = index != monIndexSelectionnay;
    // A click on the selected button leaves it checked.
    setIndexSelectionnay(index);
    if (change && monDelegue)
        monDelegue->historiqueBoutonSelectionAChangay(this);
}

void DCHistoriqueBoutons::AjusteHauteur() {
    // The buttons' height in the current font, even before the first button comes.
    QToolButton mesure;
    // The sample button has no parent to inherit a font from, so it is given the row's.
    mesure.setFont(font());
    mesure.setText(QStringLiteral("Mg"));
    // The row's margins come off so that button heights are compared, then go back on: a sample of
    // 22 and a row of 30 give max(22, 26) + 4 = 30.
    const int hauteur = std::max(mesure.sizeHint().height(), maRangee->sizeHint().height() - 2 * kMargeHistorique) +
                        2 * kMargeHistorique;
    setFixedHeight(hauteur);
}
