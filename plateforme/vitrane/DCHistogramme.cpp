/*
 * Draws stacked bars from a flat list of numbers and turns a left press into a bar index. Painting
 * and hit-testing share one geometry: origineGraphiquePourNbBandes fixes the corner, rectBande
 * steps from slot to slot, and rectSegment scales the values inside a slot. Nothing of this is
 * cached, so each call follows the current data, font and widget size. The colour count cuts the
 * data into bars, and setDonnees pads with the count it finds, so the colours are to be set before
 * the data.
 */
#include "vitrane/DCHistogramme.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The margin around the plot.
constexpr double kMargeHistogramme = 4.0;
// The natural length of the vertical layout's bars (labels included).
constexpr int kHauteurNaturelle = 120;
constexpr int kLargeurNaturelle = 200;

} // namespace

// The label font is copied from the widget's font here; a later change of the labels goes through
// setAttributsEtiquettes.
DCHistogramme::DCHistogramme(QWidget* parent) : QWidget(parent), maFonteEtiquettes(font()) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void DCHistogramme::setOrientation(Orientation orientation) {
    monOrientation = orientation;
    updateGeometry();
    update();
}

// The number of colours is the number of series, so the natural size may change too: six values
// make three bars with two colours, two bars with three.
void DCHistogramme::setCouleurs(const QList<QColor>& couleurs) {
    mesCouleurs = couleurs;
    updateGeometry();
    update();
}

// A repaint is enough, since sizeHint does not depend on the label font; the bars' lengths do,
// through placeEtiquettes, and are worked out again while painting.
void DCHistogramme::setAttributsEtiquettes(const QFont& fonte, const QColor& couleur) {
    maFonteEtiquettes = fonte;
    maCouleurEtiquettes = couleur;
    update();
}

void DCHistogramme::setCouleurBordureDesBandes(const QColor& couleur) {
    maCouleurBordure = couleur;
    update();
}

void DCHistogramme::setDonnees(const std::vector<double>& donnees) {
    mesDonnees.clear();
    mesDonnees.reserve(donnees.size());
    for (double x : donnees)
        mesDonnees.push_back(std::isfinite(x) && x > 0 ? x : 0.0);
    // At least one series, even without colours, so that the division below has a non-zero
    // divisor.
    const std::size_t series = static_cast<std::size_t>(std::max(1, nombreSeries()));
    // Rounds the size up to whole bars: five values with three series give (5 + 2) / 3 * 3 = 6,
    // hence two bars, the last one ending in a 0.
    mesDonnees.resize((mesDonnees.size() + series - 1) / series * series, 0.0);
    updateGeometry();
    update();
}

int DCHistogramme::nombreBandes() const {
    return static_cast<int>(mesDonnees.size()) / std::max(1, nombreSeries());
}

double DCHistogramme::totalBande(int bande) const {
    // An index outside the bars counts as an empty bar, so the label of such a band reads 0.
    if (bande < 0 || bande >= nombreBandes())
        return 0.0;
    const int series = std::max(1, nombreSeries());
    double total = 0.0;
    for (int s = 0; s < series; ++s)
        total += mesDonnees[static_cast<std::size_t>(bande * series + s)];
    return total;
}

double DCHistogramme::totalMaximal() const {
    double maximum = 0.0;
    for (int b = 0; b < nombreBandes(); ++b)
        maximum = std::max(maximum, totalBande(b));
    return maximum;
}

void DCHistogramme::setNombreBandesAffichees(int nombre) {
    monNombreBandesAffichees = std::max(1, nombre);
    updateGeometry();
    update();
}

// Only the horizontal layout uses the number that was set; it may be larger or smaller than the
// number of bars, so loops over both take the smaller.
int DCHistogramme::nombreBandesAffichees() const {
    return monOrientation == kHorizontal ? monNombreBandesAffichees : nombreBandes();
}

void DCHistogramme::setLargeurBandes(double largeur) {
    maLargeurBandes = std::max(1.0, largeur);
    updateGeometry();
    update();
}

void DCHistogramme::setEspacementBandes(double espacement) {
    monEspacementBandes = std::max(0.0, espacement);
    updateGeometry();
    update();
}

QPointF DCHistogramme::origineGraphiquePourNbBandes(int nombre) const {
    if (monOrientation == kVertical)
        return QPointF(kMargeHistogramme, height() - kMargeHistogramme);
    // The bands are centred in the height when the view is taller than they need.
    const double besoin = nombre > 0 ? nombre * maLargeurBandes + (nombre - 1) * monEspacementBandes : 0.0;
    return QPointF(kMargeHistogramme, std::max(kMargeHistogramme, std::floor((height() - besoin) / 2.0)));
}

// The index is not checked: the slot is pure arithmetic, so a band without a bar has one too. With
// the default sizes vertical band 1 spans x from 26 to 42.
QRectF DCHistogramme::rectBande(int bande) const {
    const QPointF origine = origineGraphiquePourNbBandes(nombreBandesAffichees());
    const double pas = maLargeurBandes + monEspacementBandes;
    if (monOrientation == kVertical)
        return QRectF(origine.x() + bande * pas, kMargeHistogramme, maLargeurBandes,
                      std::max(0.0, origine.y() - kMargeHistogramme));
    return QRectF(origine.x(), origine.y() + bande * pas, std::max(0.0, width() - 2 * kMargeHistogramme),
                  maLargeurBandes);
}

// The horizontal layout reserves the widest label among the bars, shown or not, so that they all
// share one scale.
double DCHistogramme::placeEtiquettes() const {
    const QFontMetricsF mesures(maFonteEtiquettes);
    if (monOrientation == kVertical)
        return mesures.height() + 2.0;
    double largeur = 0.0;
    for (int b = 0; b < nombreBandes(); ++b)
        largeur = std::max(largeur, mesures.horizontalAdvance(texteEtiquette(b)));
    return largeur + 4.0;
}

double DCHistogramme::longueurMax() const {
    // Band 0 stands for them all, since the slots have the same length. The labels' room is taken
    // off so that the longest bar still has its total inside the band.
    const QRectF bande = rectBande(0);
    const double disponible = monOrientation == kVertical ? bande.height() : bande.width();
    return std::max(0.0, disponible - placeEtiquettes());
}

QRectF DCHistogramme::rectSegment(int bande, int serie) const {
    const int series = std::max(1, nombreSeries());
    const double maximum = totalMaximal();
    // A maximum of 0 (no bars, or only zeros) must leave here, before the division that gives the
    // scale.
    if (bande < 0 || bande >= nombreBandes() || serie < 0 || serie >= series || maximum <= 0)
        return QRectF();
    // The largest total fills longueurMax. With a maximum of 10 and a length of 100 the scale is
    // 10: in a bar of 3 then 2, series 1 starts at 30 and is 20 long.
    const double echelle = longueurMax() / maximum;
    double debut = 0.0;
    for (int s = 0; s < serie; ++s)
        debut += mesDonnees[static_cast<std::size_t>(bande * series + s)] * echelle;
    const double longueur = mesDonnees[static_cast<std::size_t>(bande * series + serie)] * echelle;
    if (longueur <= 0)
        return QRectF();
    const QRectF r = rectBande(bande);
    // The stack grows upwards from the band's bottom while y grows downwards, so both the start
    // and the length are subtracted.
    if (monOrientation == kVertical)
        return QRectF(r.left(), r.bottom() - debut - longueur, r.width(), longueur);
    return QRectF(r.left() + debut, r.top(), longueur, r.height());
}

int DCHistogramme::bandeAuPoint(const QPointF& point) const {
    const int bandes = std::min(nombreBandes(), nombreBandesAffichees());
    // The gaps between bands give -1. QRectF counts its edges as inside, so when the spacing is 0
    // a point on a shared edge goes to the first of the two bands.
    for (int b = 0; b < bandes; ++b)
        if (rectBande(b).contains(point))
            return b;
    return -1;
}

QString DCHistogramme::texteEtiquette(int bande) const {
    const double total = totalBande(bande);
    // A whole total shows no decimals, another one shows one: 12 gives "12", and 12.5 gives "12.5"
    // with the locale's decimal sign.
    return QLocale().toString(total, 'f', total == std::floor(total) ? 0 : 1);
}

QSize DCHistogramme::sizeHint() const {
    const double pas = maLargeurBandes + monEspacementBandes;
    const int n = nombreBandesAffichees();
    // One gap fewer than bands: ten default bands give 10 * 22 - 6 = 214, and 222 with both
    // margins.
    const double etendue = n > 0 ? n * pas - monEspacementBandes : 0.0;
    if (monOrientation == kVertical)
        return QSize(static_cast<int>(std::ceil(etendue + 2 * kMargeHistogramme)), kHauteurNaturelle);
    return QSize(kLargeurNaturelle, static_cast<int>(std::ceil(etendue + 2 * kMargeHistogramme)));
}

void DCHistogramme::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    peintre.setRenderHint(QPainter::Antialiasing, false);
    const int series = std::max(1, nombreSeries());
    const int bandes = std::min(nombreBandes(), nombreBandesAffichees());
    peintre.setFont(maFonteEtiquettes);
    const QFontMetricsF mesures(maFonteEtiquettes);
    for (int b = 0; b < bandes; ++b) {
        QRectF barre;
        for (int s = 0; s < series; ++s) {
            const QRectF segment = rectSegment(b, s);
            if (segment.isEmpty())
                continue;
            // The palette colour serves when no colour is set, as the single series then has none.
            peintre.fillRect(segment, s < nombreSeries() ? mesCouleurs[s] : palette().color(QPalette::Mid));
            // The union of the segments is the whole bar; it stays null when the total is 0, and
            // the label then sits at the foot of the band.
            barre = barre.isNull() ? segment : barre.united(segment);
        }
        const QRectF r = rectBande(b);
        if (maCouleurBordure.isValid() && !barre.isNull()) {
            peintre.setPen(maCouleurBordure);
            peintre.setBrush(Qt::NoBrush);
            // A one-pixel outline reaches one pixel past its rectangle to the right and below, so
            // it is drawn one smaller to stay on the bar.
            peintre.drawRect(barre.adjusted(0, 0, -1, -1));
        }
        peintre.setPen(maCouleurEtiquettes);
        const QString texte = texteEtiquette(b);
        if (monOrientation == kVertical) {
            const double bas = barre.isNull() ? r.bottom() : barre.top();
            // The box is 60 wide around the band's centre, so a label may be wider than its bar.
            const QRectF place(r.center().x() - 30, bas - mesures.height() - 1, 60, mesures.height());
            peintre.drawText(place, Qt::AlignHCenter | Qt::AlignBottom, texte);
        } else {
            const double gauche = barre.isNull() ? r.left() : barre.right();
            const QRectF place(gauche + 3, r.center().y() - mesures.height() / 2, placeEtiquettes(),
                               mesures.height());
            peintre.drawText(place, Qt::AlignLeft | Qt::AlignVCenter, texte);
        }
    }
}

void DCHistogramme::mousePressEvent(QMouseEvent* evenement) {
    if (evenement->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(evenement);
        return;
    }
    const int bande = bandeAuPoint(evenement->position());
    if (bande < 0) {
        // The base class ignores the press, which lets the parent widget receive it.
        QWidget::mousePressEvent(evenement);
        return;
    }
    // Stored before the signal so that a slot reading clickedBar() gets this bar. A press on the
    // same bar emits again.
    maBandeCliquee = bande;
    emit clicked();
}
