/*
 * Turns detection marks into lists of strokes and paints nothing itself. PlanifieMarque does the
 * assembly: it rounds the band to whole points, settles on one line style (wave, dots or plain),
 * then adds the side bars. For a dotted break it asks AligneRupture where the line starts and
 * stops. The small functions give the thickness, offset, band and sides that such a plan takes as
 * input. No state is kept between calls, so the pieces of a break run stay in step only because
 * each one derives its dash phase from the same line run.
 */
#include "correcteur/fenetre/qt/GeometrieMarques.h"

#include "correcteur/fenetre/AttributsSouligne.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

namespace GeometrieMarques {

namespace {

// The integer remainder with the sign of the dividend; a period under one point counts as one.
int Modulo(long long a, long long n) {
    return static_cast<int>(a % std::max<long long>(n, 1));
}

QRectF ElargiGauche(QRectF r, double d) {
    r.setLeft(r.left() - d);
    return r;
}

QRectF ElargiDroite(QRectF r, double d) {
    r.setRight(r.right() + d);
    return r;
}

QPainterPath Segment(QPointF a, QPointF b) {
    QPainterPath chemin(a);
    chemin.lineTo(b);
    return chemin;
}

// A wave of periods laid along the x axis from 0, covering at least `longueur`; empty for a length or
// a period of 0 or less.
QPainterPath Vague(double longueur, double a0) {
    // The control points lie `a` away from the axis, but a quadratic curve reaches only half that
    // height. With a0 = 2, a is 2.6, the crests rise 1.3 and the period is 6.24.
    QPainterPath chemin;
    const double a = 1.3 * a0;
    const double p = 2.4 * a;
    if (longueur <= 0.0 || p <= 0.0)
        return chemin;
    double parcouru = 0.0;
    // Only whole periods are laid, so the path may overshoot: a length of 10 with a period of 6.24
    // gives 12.48. The stroke's clip cuts the excess.
    do {
        chemin.moveTo(parcouru, 0.0);
        chemin.quadTo(parcouru + p / 4, -a, parcouru + p / 2, 0.0);
        chemin.quadTo(parcouru + 3 * p / 4, a, parcouru + p, 0.0);
        parcouru += p;
    } while (parcouru < longueur);
    return chemin;
}

} // namespace

double EpaisseurBase(double hauteur) {
    return hauteur / 25.0;
}

double EpaisseurSouligne(int mot, double hauteur) {
    const double e = EpaisseurBase(hauteur);
    // The order matters: a word with both bits set gets the factor 2, not 2.5.
    if (mot & MotSouligne::kEpais)
        return 2.0 * e;
    if (mot & MotSouligne::kTresEpais)
        return 2.5 * e;
    return e;
}

double EpaisseurRupture(double hauteur) {
    return 1.5 * EpaisseurBase(hauteur);
}

double DecalageUtilise(double decalageDonne) {
    // An offset of 4 becomes 3, but 2.5 would fall to 1.875 and so stays 2.5.
    const double reduit = 0.75 * decalageDonne;
    return reduit >= 2.0 ? reduit : decalageDonne;
}

double Amplitude(double decalage) {
    return 0.4 * decalage;
}

QRectF BandeRupture(int motRupture, const QRectF& r, double b) {
    if (motRupture & MotSouligne::kBarres)
        return QRectF(r.x(), r.y() + r.height() - b, r.width(), b);
    return r;
}

unsigned CotesRupture(Plage cr, Plage run) {
    // Each piece carries the line, but a bar appears only where the piece touches an end of the
    // whole run; a middle piece gets none.
    unsigned cotes = kCoteLigne;
    if (run.debut == cr.debut)
        cotes |= kCoteGauche;
    if (run.fin == cr.fin)
        cotes |= kCoteDroit;
    return cotes;
}

double Proche(double x) {
    return std::round(x);
}

QRectF Integral(const QRectF& r, bool gaucheDehors, bool droiteDehors) {
    // Rounding an inner edge to the nearest point lets two neighbouring pieces agree on it: at
    // 12.4 both take 12, whereas outward rounding would make them overlap from 12 to 13.
    const double gauche = gaucheDehors ? std::floor(r.left()) : Proche(r.left());
    const double droite = droiteDehors ? std::ceil(r.right()) : Proche(r.right());
    const double haut = std::floor(r.top());
    const double bas = std::ceil(r.bottom());
    return QRectF(QPointF(gauche, haut), QPointF(droite, bas));
}

std::pair<double, double> TiretEtVide(int mot, double t, double b, bool rupture) {
    double tiret = rupture ? Proche(0.8 * b) : Proche(0.625 * b);
    const double vide = rupture ? 1.0 : Proche(t);
    // Applied after the rounding, so a dash may be fractional: a break with b = 4 gives 3.2, then
    // 3, then 4.5 when thick.
    if (mot & MotSouligne::kEpais)
        tiret *= 1.5;
    return {tiret, vide};
}

Alignement AligneRupture(const EntreeAlignement& e, const QRectF& B, double t, double s, double v) {
    Alignement res{B, QPointF(B.x(), B.bottom()), QPointF(B.right(), B.bottom())};
    const long long n = static_cast<long long>(std::trunc(s)) + static_cast<long long>(std::trunc(v));
    const bool finTout = e.cr.fin == e.runTout.fin;
    // A piece with several rectangles, or none, keeps the ends of the band; only the bar strips
    // below still trim its clip.
    if (e.rectanglesCr.size() == 1) {
        const QRectF& r = e.rectanglesCr.front();
        const double d = 1.0 + t;
        const bool finLigne = e.cr.fin == e.runLigne.fin;
        if (e.cr.debut == e.runLigne.debut) {
            const QRectF I = finLigne ? Integral(ElargiDroite(ElargiGauche(r, d), d), true, true)
                                      : Integral(ElargiGauche(r, d), true, false);
            res.gauche.setX(I.x());
            res.droite.setX(I.right());
            res.clip = I;
            if (e.empechePatteFlottante && finTout) {
                // With s = 3, v = 1, t = 1 and a width of 21, m is 20 mod 4 = 0, raised to 4
                // because it is below the thickness. The end moves back by 1 + 1, leaving 19: four
                // periods and a whole dash.
                long long m = Modulo(static_cast<long long>(std::ceil(I.width() - t)), n);
                if (std::ceil(t) > static_cast<double>(m))
                    m = static_cast<long long>(std::trunc(v + s + static_cast<double>(m)));
                res.droite.setX(I.right() - (std::max(0.0, static_cast<double>(m) - s) + t));
            }
        } else {
            const QRectF L = Integral(ElargiDroite(ElargiGauche(e.rectangleRunLigne, d), d), true, true);
            const double K0 = L.x();
            const QRectF M = finLigne ? Integral(ElargiDroite(r, d), false, true) : Integral(r, false, false);
            // The start steps back to a period boundary counted from K0, and the clip hides the
            // extra part. With K0 = 10, n = 4 and M.x() = 23, the line starts at 22.
            res.gauche.setX(M.x() - Modulo(static_cast<long long>(Proche(M.x() - K0)), n));
            res.droite.setX(M.right());
            res.clip = M;
            if (e.empechePatteFlottante && finTout) {
                // With K0 = 10, s = 3, v = 1, t = 1 and a right edge of 32, q is 23 mod 4 - 3 = 0,
                // so c is 1 and the line ends at 30, just after a whole period.
                const long long q = Modulo(static_cast<long long>(Proche(M.right() - K0)) + 1, n) -
                                    static_cast<long long>(std::trunc(s));
                const double c = q < -1 ? 0.0 : static_cast<double>(q + 1);
                res.droite.setX(M.right() - (c + t));
            }
        }
    }
    // The strips where the side bars stand.
    if (e.cr.debut == e.runTout.debut)
        res.clip.setLeft(res.clip.left() + t);
    if (finTout)
        res.clip.setWidth(res.clip.width() - t);
    return res;
}

std::vector<Trait> PlanifieMarque(const EntreeMarque& e) {
    std::vector<Trait> traits;
    const int S = e.mot;
    const double t = e.epaisseur;
    const double b = e.decalage;
    const QRectF& B = e.bande;
    const QRectF R = Integral(B);
    // Inset by half the thickness, so that strokes centred on its left and right edges stay inside
    // R.
    const QRectF A(R.x() + t / 2, R.y(), R.width() - t, R.height());
    QPointF P(R.x(), R.y());
    double W = R.width();
    double H = R.height();
    QRectF Q = A;
    if (e.rupture) {
        P = QPointF(R.x(), R.y() + t / 2);
        H = R.height() - t;
        Q = R.adjusted(t / 2, t / 2, -t / 2, -t / 2);
    } else if (!(S & MotSouligne::kOndule)) {
        // For t = 1, b = 4 and a height of 20, H is 17.5: the stroke then fills exactly the row
        // from 17 to 18.
        H = R.height() - (std::floor((t + b) / 2) + 1 - t / 2);
        Q.setHeight(H);
    }
    const double yLigne = P.y() + H;
    double barreGauche = A.left();
    double barreDroite = A.right();
    bool vague = false;
    if ((S & MotSouligne::kOndule) && (e.cotes & kCoteLigne)) {
        // Set even if the path turns out empty, so a wave is never replaced by a dotted or plain
        // line.
        vague = true;
        const double a0 = Amplitude(b);
        QTransform transformation;
        double longueur;
        if (S & MotSouligne::kVertical) {
            longueur = e.hauteurLigneDefaut > 0.0 ? e.hauteurLigneDefaut : A.height();
            // Qt applies these to the path in reverse order: shift along the axis, turn downwards,
            // then move to the left edge. The wave thus ends at the bottom of A.
            transformation.translate(A.x() + 1.5 * a0, 0.0);
            transformation.rotate(90.0);
            transformation.translate(A.y() + A.height() - longueur, 0.0);
        } else {
            longueur = Q.width();
            transformation.translate(Q.x(), Q.y() + Q.height() - a0);
        }
        const QPainterPath chemin = Vague(longueur, a0);
        if (!chemin.isEmpty())
            traits.push_back({transformation.map(chemin), Q, t, 0.0, 0.0});
    }
    if (!vague && (S & MotSouligne::kPointille)) {
        const auto [tiret, vide] = TiretEtVide(S, t, b, e.rupture);
        double gauche = R.left();
        double droite = R.right();
        QRectF clip = R;
        if (e.rupture) {
            const Alignement al = e.alignement ? AligneRupture(*e.alignement, B, t, tiret, vide)
                                               : Alignement{B, QPointF(B.x(), B.bottom()), QPointF(B.right(), B.bottom())};
            gauche = al.gauche.x();
            droite = al.droite.x();
            clip = al.clip;
        }
        if (e.cotes & kCoteLigne)
            traits.push_back({Segment({gauche, yLigne}, {droite, yLigne}), clip, t, tiret, vide});
        // The bars follow the aligned ends, even when the line itself is not requested. A
        // shortened break line stops t before its right limit, which leaves room for the bar.
        barreGauche = gauche + t / 2;
        barreDroite = droite + t / 2;
    } else if (!vague && (e.cotes & kCoteLigne)) {
        traits.push_back({Segment({P.x(), yLigne}, {P.x() + W, yLigne}), std::nullopt, t, 0.0, 0.0});
    }
    if (S & MotSouligne::kBarres) {
        if (e.cotes & kCoteGauche)
            traits.push_back({Segment({barreGauche, R.bottom()}, {barreGauche, B.top()}), std::nullopt, t, 0.0, 0.0});
        if (e.cotes & kCoteDroit)
            traits.push_back({Segment({barreDroite, R.bottom()}, {barreDroite, B.top()}), std::nullopt, t, 0.0, 0.0});
    }
    return traits;
}

} // namespace GeometrieMarques
