/*
 * Draws a pie chart and finds which slice lies under a point. angles() turns the values into a
 * start and a sweep in degrees; painting, hit testing and label placing all rely on it, so they
 * agree on where a slice is. The selected slice is shifted by the same offset in the three places,
 * and a change to one must be made in the others. Slices belong to the widget, and changes made
 * through it ask for a repaint, while a slice altered directly through its pointer does not.
 */
#include "vitrane/DCTarte.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {
// How far the selected slice stands out, and the room kept around the disc for it.
constexpr double kDecalageSelection = 6.0;
constexpr double kMargeTarte = 8.0;

QString TexteNombre(double x, int decimales) {
    // French figures: a decimal comma, no useless zeros.
    QString texte = QString::number(x, 'f', decimales);
    // Only text with a decimal point is trimmed: "25.0" becomes "25", while "10" written with no
    // decimals must keep its zero.
    if (texte.contains(QLatin1Char('.'))) {
        while (texte.endsWith(QLatin1Char('0')))
            texte.chop(1);
        if (texte.endsWith(QLatin1Char('.')))
            texte.chop(1);
    }
    texte.replace(QLatin1Char('.'), QLatin1Char(','));
    return texte;
}
} // namespace

QString DCPointeDeTarte::texteEtiquette(double total) const {
    QString nombre;
    switch (monEtiquette) {
    case DCPointeDeTarteEtiquettePourcentage:
    case DCPointeDeTarteEtiquetteChaineEtPourcentage:
        // A total of 0 gives 0 instead of a division by zero. A value of 3 in a total of 7 gives
        // 42.857, written "42,9" before the sign.
        nombre = TexteNombre(total > 0 ? maValeur * 100.0 / total : 0.0, 1) + QStringLiteral("\u202f%");
        break;
    case DCPointeDeTarteEtiquetteCardinalite:
    case DCPointeDeTarteEtiquetteChaineEtCardinalite:
        nombre = TexteNombre(maValeur, 0);
        break;
    }
    const bool avecChaine = monEtiquette == DCPointeDeTarteEtiquetteChaineEtPourcentage ||
                            monEtiquette == DCPointeDeTarteEtiquetteChaineEtCardinalite;
    return avecChaine && !maChaine.isEmpty() ? maChaine + QLatin1Char('\n') + nombre : nombre;
}

DCTarte::DCTarte(QWidget* parent) : QWidget(parent) {
    setMouseTracking(false);
}

DCTarte::~DCTarte() = default;

DCPointeDeTarte* DCTarte::pretePointe(int index) const {
    return index >= 0 && index < nombrePointes() ? mesPointes[static_cast<std::size_t>(index)].get()
                                                 : nullptr;
}

// The pie owns the slice. The returned pointer stays good as others are added, because the vector
// moves its unique_ptrs and not the slices themselves.
DCPointeDeTarte* DCTarte::ajoutePointe(std::unique_ptr<DCPointeDeTarte> pointe) {
    if (!pointe)
        return nullptr;
    mesPointes.push_back(std::move(pointe));
    update();
    return mesPointes.back().get();
}

void DCTarte::enlevePointe(DCPointeDeTarte* pointe) {
    const auto it =
        std::find_if(mesPointes.begin(), mesPointes.end(),
                     [pointe](const std::unique_ptr<DCPointeDeTarte>& p) { return p.get() == pointe; });
    if (it == mesPointes.end())
        return;
    // The slice is destroyed here, so the caller's pointer must not be used afterwards.
    mesPointes.erase(it);
    update();
}

void DCTarte::setValeurDeLaPointe(double valeur, int index) {
    if (DCPointeDeTarte* pointe = pretePointe(index)) {
        pointe->setValeur(valeur);
        update();
    }
}

double DCTarte::total() const {
    double somme = 0;
    for (const auto& p : mesPointes)
        somme += p->valeur();
    return somme;
}

void DCTarte::setSelectedIndex(int index) {
    if (index < -1 || index == monIndexSelectionne)
        return;
    // Listeners of this first signal still read the old index from selectedIndex(); those of the
    // second read the new one.
    emit selectionWillChange(index);
    monIndexSelectionne = index;
    update();
    emit selectionDidChange(index);
}

QRectF DCTarte::rectangleDisque() const {
    // Room is kept on every side for the shifted slice. A widget of 220 by 220 leaves 220 − 2 × 14
    // = 192 for the disc; a tiny one gives 0, not a negative side.
    const double cote = std::max(0.0, std::min(width(), height()) - 2 * (kMargeTarte + kDecalageSelection));
    return QRectF((width() - cote) / 2.0, (height() - cote) / 2.0, cote, cote);
}

// A slice starts where the values before it end: with values 1, 1 and 2, slice 2 starts at 180 and
// sweeps 180. False means no room (no total, bad index or value 0), and callers must then leave
// the two outputs alone.
bool DCTarte::angles(int index, double& debut, double& etendue) const {
    const double somme = total();
    if (somme <= 0 || !pretePointe(index))
        return false;
    double cumul = 0;
    for (int i = 0; i < index; ++i)
        cumul += mesPointes[static_cast<std::size_t>(i)]->valeur();
    debut = cumul * 360.0 / somme;
    etendue = mesPointes[static_cast<std::size_t>(index)]->valeur() * 360.0 / somme;
    return etendue > 0;
}

int DCTarte::indexAtLocation(const QPointF& point) const {
    const QRectF disque = rectangleDisque();
    const double rayon = disque.width() / 2.0;
    if (rayon <= 0)
        return -1;
    const QPointF d = point - disque.center();
    // The selected slice stands out: it is found over its shifted place too.
    for (int i = 0; i < nombrePointes(); ++i) {
        double debut = 0, etendue = 0;
        if (!angles(i, debut, etendue))
            continue;
        QPointF v = d;
        // Moving the point back by the offset amounts to testing the shifted slice in its
        // unshifted place. For a slice whose middle is at 90 degrees, drawn 6 to the right, 6 is
        // taken from x. A slice that fills the disc is not shifted.
        if (i == monIndexSelectionne && etendue < 360.0) {
            const double milieu = qDegreesToRadians(debut + etendue / 2.0);
            v -= QPointF(std::sin(milieu), -std::cos(milieu)) * kDecalageSelection;
        }
        if (std::hypot(v.x(), v.y()) > rayon)
            continue;
        // Clockwise from the top.
        double angle = qRadiansToDegrees(std::atan2(v.x(), -v.y()));
        // atan2 answers from −180 to 180, whereas the slices run from 0 to 360: a point straight
        // to the left gives −90, hence 270.
        if (angle < 0)
            angle += 360.0;
        // The end is excluded, so a point on the border of two slices belongs to the second.
        if (angle >= debut && angle < debut + etendue)
            return i;
    }
    return -1;
}

QPointF DCTarte::centrePointe(int index) const {
    double debut = 0, etendue = 0;
    if (!angles(index, debut, etendue))
        return QPointF();
    const QRectF disque = rectangleDisque();
    const double milieu = qDegreesToRadians(debut + etendue / 2.0);
    const QPointF direction(std::sin(milieu), -std::cos(milieu));
    const double decalage = index == monIndexSelectionne && etendue < 360.0 ? kDecalageSelection : 0.0;
    // A whole disc: its centre.
    if (etendue >= 360.0)
        return disque.center();
    // The factor 0.62 of the radius is the one paintEvent() uses for labels: 59.52 from the centre
    // for a disc of 192.
    return disque.center() + direction * (disque.width() / 2.0 * 0.62 + decalage);
}

DCPointeDeTarte* DCTarte::pointeAtLocation(const QPointF& point) const {
    return pretePointe(indexAtLocation(point));
}

void DCTarte::mousePressEvent(QMouseEvent* evenement) {
    const int index = indexAtLocation(evenement->position());
    if (index >= 0) {
        setSelectedIndex(index);
        evenement->accept();
        return;
    }
    // A click outside the slices keeps the selection and is left to the default handling.
    QWidget::mousePressEvent(evenement);
}

void DCTarte::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disque = rectangleDisque();
    const double somme = total();
    if (disque.width() <= 0)
        return;
    if (somme <= 0) {
        // No value: an empty ring says there is nothing to count.
        p.setPen(QPen(palette().color(QPalette::Mid), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(disque);
        return;
    }
    const double rayon = disque.width() / 2.0;
    QFont fonte = font();
    // A font set in pixels reports a point size of −1; the floor of 7 covers that case too.
    fonte.setPointSizeF(std::max(7.0, fonte.pointSizeF() * 0.85));
    p.setFont(fonte);
    const QFontMetricsF mesure(fonte);
    struct Etiquette {
        QPointF centre;
        QString texte;
        QColor fond;
    };
    // Labels are collected first and drawn after all the slices, so that no neighbouring slice
    // covers them.
    std::vector<Etiquette> etiquettes;
    for (int i = 0; i < nombrePointes(); ++i) {
        double debut = 0, etendue = 0;
        if (!angles(i, debut, etendue))
            continue;
        const DCPointeDeTarte& pointe = *mesPointes[static_cast<std::size_t>(i)];
        const double milieu = qDegreesToRadians(debut + etendue / 2.0);
        const QPointF direction(std::sin(milieu), -std::cos(milieu));
        QRectF rect = disque;
        const bool choisie = i == monIndexSelectionne;
        if (choisie && etendue < 360.0)
            rect.translate(direction * kDecalageSelection);
        QPainterPath chemin;
        // A full circle is drawn as an ellipse, which avoids a radius line from the centre to the
        // top.
        if (etendue >= 360.0) {
            chemin.addEllipse(rect);
        } else {
            // arcTo() joins the centre to the start of the arc, and closing the path draws the
            // other side. A slice starting at 90 and sweeping 90 becomes start 0, sweep −90: from
            // three o'clock down to six.
            chemin.moveTo(rect.center());
            // Qt's angles run counter-clockwise from three o'clock.
            chemin.arcTo(rect, 90.0 - debut, -etendue);
            chemin.closeSubpath();
        }
        p.setBrush(pointe.couleur());
        p.setPen(QPen(choisie ? pointe.couleur().darker(160) : palette().color(QPalette::Base),
                      choisie ? 2.0 : 1.0));
        p.drawPath(chemin);
        // The label where the slice is widest enough; outside thin slices it would clutter.
        if (etendue >= 12.0)
            etiquettes.push_back(
                {rect.center() + direction * rayon * 0.62, pointe.texteEtiquette(somme), pointe.couleur()});
    }
    for (const Etiquette& e : etiquettes) {
        const QStringList lignes = e.texte.split(QLatin1Char('\n'));
        const double hauteur = mesure.height() * lignes.size();
        // The block of lines is centred on the point: two lines of 14 start 14 above it.
        // drawText() wants the baseline, hence the ascent added below.
        double y = e.centre.y() - hauteur / 2.0;
        // Light text on dark slices, dark on light ones.
        p.setPen(e.fond.lightnessF() < 0.6 ? QColor(Qt::white) : QColor(Qt::black));
        for (const QString& ligne : lignes) {
            const double largeur = mesure.horizontalAdvance(ligne);
            p.drawText(QPointF(e.centre.x() - largeur / 2.0, y + mesure.ascent()), ligne);
            y += mesure.height();
        }
    }
}
