/*
 * Runs a horizontal slider either over a plain range of values or over tick marks, and hangs a
 * tooltip on each mark. With marks, the positions of the QSlider are mark indexes, and valeur()
 * and setValeur() convert between them and the setting's scale. Choices by the user go out through
 * valeurChoisie(), apart from the usual valueChanged(). For tooltips, the mouse position is turned
 * into the nearest mark, then into that mark's text, with the slider's own tooltip as the
 * fallback.
 */
#include "vitrane/DCSliderAvecToolTips.h"

#include "vitrane/noyau/GraduationsCurseur.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>

#include <algorithm>
#include <cstdlib>

// A maximum below the minimum is raised to it, and a negative count of marks means none.
CurseurReglage::CurseurReglage(int minimum, int maximum, int graduations, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), monMinimum(minimum), monMaximum(std::max(minimum, maximum)),
      mesGraduations(std::max(graduations, 0)) {
    if (mesGraduations > 0) {
        // The slider runs over the tick marks: its positions are their indexes.
        setRange(0, mesGraduations - 1);
        setTickPosition(QSlider::TicksBelow);
        setTickInterval(1);
        setPageStep(1);
    } else {
        setRange(monMinimum, monMaximum);
    }
    connect(this, &QSlider::sliderReleased, this, [this] { emit valeurChoisie(false); });
    // actionTriggered comes before the slider takes its new value, so the notice is queued to let
    // listeners read the new one. During a drag it is skipped, as sliderReleased reports the end.
    connect(this, &QSlider::actionTriggered, this, [this](int) {
        // Clicks in the groove and keys: the position is taken once the action moved it.
        if (!isSliderDown())
            QMetaObject::invokeMethod(
                this, [this] { emit valeurChoisie(false); }, Qt::QueuedConnection);
    });
}

int CurseurReglage::valeur() const {
    return DonneValeurGraduation(value(), monMinimum, monMaximum, mesGraduations);
}

void CurseurReglage::setValeur(int v) {
    setValue(DonnePositionGraduation(v, monMinimum, monMaximum, mesGraduations));
}

void CurseurReglage::mouseDoubleClickEvent(QMouseEvent* evenement) {
    if (evenement->button() != Qt::LeftButton) {
        QSlider::mouseDoubleClickEvent(evenement);
        return;
    }
    {
        // The blocker silences valueChanged() while the slider jumps to the middle. Its scope must
        // close before the emit below, or valeurChoisie() would be blocked as well.
        const QSignalBlocker bloque(this);
        setValeur(DonneMilieuCurseur(monMinimum, monMaximum));
    }
    emit valeurChoisie(true);
}

// ---------------------------------------------------------------------------------------------------
// DCSliderAvecToolTips

void DCSliderAvecToolTips::MetsToolTipGraduation(int graduation, const QString& html) {
    if (html.isEmpty())
        mesToolTips.erase(graduation);
    else
        mesToolTips[graduation] = html;
}

QString DCSliderAvecToolTips::DonneToolTipGraduation(int graduation) const {
    const auto it = mesToolTips.find(graduation);
    return it != mesToolTips.end() ? it->second : QString();
}

int DCSliderAvecToolTips::DonneCentreGraduation(int graduation) const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    // The handle's centre travels over the groove less one handle width. With a groove of 200 from
    // x = 0, a handle of 20 and marks 0 to 4, mark 2 lies at 10 + 90 = 100.
    const QRect rainure = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect poignee = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const int course = rainure.width() - poignee.width();
    return rainure.x() + poignee.width() / 2 +
           QStyle::sliderPositionFromValue(minimum(), maximum(), graduation, course, option.upsideDown);
}

int DCSliderAvecToolTips::DonneGraduationA(const QPoint& point) const {
    if (graduations() == 0 || !rect().contains(point))
        return -1;
    int meilleure = -1;
    int distance = 0;
    // The nearest centre wins, and the lower index on a tie. With centres at 10, 55 and 100, x =
    // 70 gives distances 60, 15 and 30, hence mark 1.
    for (int g = minimum(); g <= maximum(); ++g) {
        const int d = std::abs(point.x() - DonneCentreGraduation(g));
        if (meilleure < 0 || d < distance) {
            meilleure = g;
            distance = d;
        }
    }
    return meilleure;
}

QString DCSliderAvecToolTips::DonneToolTipA(const QPoint& point) const {
    const QString graduation = DonneToolTipGraduation(DonneGraduationA(point));
    return graduation.isEmpty() ? toolTip() : graduation;
}

bool DCSliderAvecToolTips::event(QEvent* evenement) {
    if (evenement->type() == QEvent::ToolTip && !mesToolTips.empty()) {
        auto* aide = static_cast<QHelpEvent*>(evenement);
        const int graduation = DonneGraduationA(aide->pos());
        const QString texte = DonneToolTipGraduation(graduation);
        if (!texte.isEmpty()) {
            // Shown again as the mouse reaches another mark.
            const int centre = DonneCentreGraduation(graduation);
            // The tip hides once the mouse leaves this rectangle, nine pixels wide around the
            // mark: 96 to 104 for a centre at 100.
            QToolTip::showText(aide->globalPos(), texte, this, QRect(centre - 4, 0, 9, height()));
            return true;
        }
    }
    // Without a text for this mark, the base class shows the slider's own tooltip.
    return CurseurReglage::event(evenement);
}
