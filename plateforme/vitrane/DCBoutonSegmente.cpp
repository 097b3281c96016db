/*
 * Each segment is a record of what the owner asked for plus a QToolButton that shows it. Setters
 * that change the look write the record and let AjusteApparence bring the button in line; tooltip,
 * enabled state and width live in the button alone. Clicks from the mouse and from performClick
 * meet in Clic, which opens a menu or selects the segment and emits the action. The index of the
 * selection is the control's own, and the buttons' checked states are derived from it.
 */
#include "vitrane/DCBoutonSegmente.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

#include <algorithm>

DCBoutonSegmente::DCBoutonSegmente(int nombreSegments, QWidget* parent)
    : QWidget(parent), maRangee(new QHBoxLayout(this)) {
    maRangee->setContentsMargins(0, 0, 0, 0);
    maRangee->setSpacing(0);
    setSegmentCount(nombreSegments);
}

DCBoutonSegmente::~DCBoutonSegmente() = default;

// Segments are added and removed at the end only, so those that remain keep their index, their
// settings and their click connection. A negative count is taken as 0.
void DCBoutonSegmente::setSegmentCount(int nombre) {
    nombre = std::max(nombre, 0);
    while (segmentCount() > nombre) {
        // Deleting the button also takes it out of the row's layout and drops its connection.
        delete mesSegments.back().bouton;
        mesSegments.pop_back();
    }
    while (segmentCount() < nombre) {
        const int indice = segmentCount();
        Segment segment;
        segment.bouton = new QToolButton(this);
        segment.bouton->setObjectName(QStringLiteral("segment%1").arg(indice));
        segment.bouton->setAutoRaise(false);
        segment.bouton->setFocusPolicy(Qt::NoFocus);
        // The index is captured by value and stays right for the button's whole life, since no
        // segment is ever inserted or moved.
        connect(segment.bouton, &QToolButton::clicked, this, [this, indice] { Clic(indice); });
        maRangee->addWidget(segment.bouton);
        mesSegments.push_back(segment);
        AjusteApparence(indice);
    }
    // Going from 4 segments to 2 clears a selection of 3 but leaves a selection of 1.
    if (monSegmentSelectionne >= nombre)
        monSegmentSelectionne = -1;
}

void DCBoutonSegmente::AjusteApparence(int indice) {
    Segment& segment = mesSegments[static_cast<std::size_t>(indice)];
    QToolButton* bouton = segment.bouton;
    bouton->setIcon(segment.image);
    bouton->setText(segment.libelle);
    // Without this choice a segment that has both an image and a label could not fall back to its
    // label when the image is set to a null icon.
    bouton->setToolButtonStyle(segment.image.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    bouton->setMenu(segment.menu);
    // A menu alone splits the button into a click part and an arrow; with menuSeul the whole
    // button opens it. Setting menuSeul before the menu is fine, as it takes effect once there is
    // one.
    bouton->setPopupMode(!segment.menu     ? QToolButton::DelayedPopup
                         : segment.menuSeul ? QToolButton::InstantPopup
                                            : QToolButton::MenuButtonPopup);
    // Must come before setChecked, which a button that is not checkable ignores.
    bouton->setCheckable(monSuivi == eSuivi::kSelectionUnique);
    bouton->setChecked(monSuivi == eSuivi::kSelectionUnique && indice == monSegmentSelectionne);
}

void DCBoutonSegmente::setImage(const QIcon& image, int segment) {
    if (!EstValide(segment))
        return;
    mesSegments[static_cast<std::size_t>(segment)].image = image;
    AjusteApparence(segment);
}

QIcon DCBoutonSegmente::image(int segment) const {
    return EstValide(segment) ? mesSegments[static_cast<std::size_t>(segment)].image : QIcon();
}

void DCBoutonSegmente::setLabel(const QString& libelle, int segment) {
    if (!EstValide(segment))
        return;
    mesSegments[static_cast<std::size_t>(segment)].libelle = libelle;
    AjusteApparence(segment);
}

QString DCBoutonSegmente::label(int segment) const {
    return EstValide(segment) ? mesSegments[static_cast<std::size_t>(segment)].libelle : QString();
}

void DCBoutonSegmente::setTag(std::uint64_t tag, int segment) {
    if (EstValide(segment))
        mesSegments[static_cast<std::size_t>(segment)].tag = tag;
}

std::uint64_t DCBoutonSegmente::tag(int segment) const {
    return EstValide(segment) ? mesSegments[static_cast<std::size_t>(segment)].tag : 0;
}

void DCBoutonSegmente::setToolTip(const QString& texte, int segment) {
    if (EstValide(segment))
        mesSegments[static_cast<std::size_t>(segment)].bouton->setToolTip(texte);
}

QString DCBoutonSegmente::toolTip(int segment) const {
    return EstValide(segment) ? mesSegments[static_cast<std::size_t>(segment)].bouton->toolTip() : QString();
}

void DCBoutonSegmente::setEnabled(bool actif, int segment) {
    if (EstValide(segment))
        mesSegments[static_cast<std::size_t>(segment)].bouton->setEnabled(actif);
}

bool DCBoutonSegmente::isEnabled(int segment) const {
    return EstValide(segment) && mesSegments[static_cast<std::size_t>(segment)].bouton->isEnabled();
}

void DCBoutonSegmente::setMenu(QMenu* menu, int segment) {
    if (!EstValide(segment) || mesSegments[static_cast<std::size_t>(segment)].menu == menu)
        return;
    // Kept in a QPointer: a menu destroyed by its owner reads as null here, and the segment then
    // acts as one without a menu.
    mesSegments[static_cast<std::size_t>(segment)].menu = menu;
    AjusteApparence(segment);
}

QMenu* DCBoutonSegmente::menu(int segment) const {
    return EstValide(segment) ? mesSegments[static_cast<std::size_t>(segment)].menu.data() : nullptr;
}

void DCBoutonSegmente::setShowsMenuIndicator(bool montre, int segment) {
    if (!EstValide(segment))
        return;
    mesSegments[static_cast<std::size_t>(segment)].menuSeul = montre;
    AjusteApparence(segment);
}

bool DCBoutonSegmente::showsMenuIndicator(int segment) const {
    return EstValide(segment) && mesSegments[static_cast<std::size_t>(segment)].menuSeul;
}

void DCBoutonSegmente::setWidth(int largeur, int segment) {
    // A minimum only: a wider image or label still widens the segment.
    if (EstValide(segment))
        mesSegments[static_cast<std::size_t>(segment)].bouton->setMinimumWidth(largeur);
}

void DCBoutonSegmente::setTrackingMode(eSuivi suivi) {
    monSuivi = suivi;
    // The selecting mode keeps the index instead, so a segment set from code while momentary
    // appears checked after the switch.
    if (suivi == eSuivi::kMomentane)
        monSegmentSelectionne = -1;
    for (int i = 0; i < segmentCount(); ++i)
        AjusteApparence(i);
}

void DCBoutonSegmente::setSelectedSegment(int segment) {
    // An index out of range is not ignored here: it clears the selection.
    monSegmentSelectionne = EstValide(segment) ? segment : -1;
    for (int i = 0; i < segmentCount(); ++i)
        mesSegments[static_cast<std::size_t>(i)].bouton->setChecked(monSuivi == eSuivi::kSelectionUnique &&
                                                                    i == monSegmentSelectionne);
}

std::uint64_t DCBoutonSegmente::selectedTag() const {
    // With no selection this asks for the tag of -1, which is out of range and gives 0.
    return tag(monSegmentSelectionne);
}

// Calls Clic directly, so the button's own clicked signal is not sent, and the enabled checks a
// real click would meet are made here.
void DCBoutonSegmente::performClick(int segment) {
    if (EstValide(segment) && isEnabled(segment) && QWidget::isEnabled())
        Clic(segment);
}

QToolButton* DCBoutonSegmente::bouton(int segment) const {
    return EstValide(segment) ? mesSegments[static_cast<std::size_t>(segment)].bouton : nullptr;
}

void DCBoutonSegmente::Clic(int segment) {
    const Segment& s = mesSegments[static_cast<std::size_t>(segment)];
    // A segment marked as menu only, but with no menu now, falls through and acts as an ordinary
    // one.
    if (s.menuSeul && s.menu) {
        // Returns only once the menu is closed. The selection is left untouched.
        s.bouton->showMenu();
        return;
    }
    // Before the signal, so that receivers can read the segment and its tag. It also checks again
    // a selected button that its own click has just unchecked.
    setSelectedSegment(segment);
    emit action(this);
    // Runs after all directly connected receivers have returned. A receiver called through a
    // queued connection finds -1, and one called directly must not delete the control.
    if (monSuivi == eSuivi::kMomentane)
        monSegmentSelectionne = -1;
}
