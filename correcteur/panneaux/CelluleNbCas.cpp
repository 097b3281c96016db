/*
 * Measures, draws and tracks a pill-shaped count inside a rectangle supplied by a host widget.
 * metsNbCas computes the text size, radius and pill size that drawing and hit testing reuse, so a
 * change of control size or text factor must be followed by setting the count again. A press runs
 * through startTrackingAt, continueTracking and stopTracking, which share the path kept at the
 * press and two flags.
 */
#include "correcteur/panneaux/CelluleNbCas.h"

#include "correcteur/panneaux/DessinNbCas.h"
#include "fondation/qt/PolicesQt.h"
#include "fondation/qt/PontsFenetres.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QCursor>
#include <QPainter>
#include <QTextOption>
#include <QWidget>

#include <cmath>

CelluleNbCas::CelluleNbCas() {
    metsNbCas(0);
}

void CelluleNbCas::setNbMin(unsigned minimum, QWidget* vue) {
    monNbMin = minimum;
    if (vue)
        vue->update();
}

AttributsTexte CelluleNbCas::attributsDefaut() const {
    return DonneAttributsNbCas(monControlSize == kTailleControleMini ? kTaillePoliceSystemeMini
                                                                     : kTaillePoliceSystemePetite);
}

TexteAttribue CelluleNbCas::donneTexteNombre() const {
    const AttributsTexte a = attributsDefaut();
    return DonneTexteNbCas(monNbCas, a.police->taille, monMultiplicateur);
}

void CelluleNbCas::metsNbCas(unsigned nombre) {
    monNbCas = nombre;
    maTailleNbCas = DonneTailleTexteNbCas(donneTexteNombre());
    monRayonOvale = DonneRayonOvaleNbCas(maTailleNbCas.height());
    monEmpietementOvale = 0.25 * monRayonOvale;
    // A zero count takes no room in the host's layout, though the radius and text size above are
    // still measured.
    if (nombre < 1) {
        maTailleOvale = QSizeF(0, 0);
        return;
    }
    // The number runs into each rounded end by a quarter of the radius. A number 10.2 wide with a
    // radius of 6 gives 12 + 10.2 − 3 = 19.2, rounded up to 20.
    maTailleOvale = QSizeF(std::ceil(2 * monRayonOvale + maTailleNbCas.width() - 2 * monEmpietementOvale),
                           std::ceil(maTailleNbCas.height()));
}

QPainterPath CelluleNbCas::donnePathOvale(const QRectF& rectangle) const {
    QPainterPath chemin;
    chemin.addRoundedRect(rectangle, monRayonOvale, monRayonOvale);
    chemin.setFillRule(Qt::WindingFill);
    return chemin;
}

QColor CelluleNbCas::donneCouleurRemplissage(bool survole) const {
    const QColor c = maCouleur.isValid() ? maCouleur : DonneCouleurNbCasDefaut();
    // The pressed look wins over the hover look; the two do not add up.
    return AssombrisCouleurNbCas(c, monEtatTracking ? 0.5 : survole ? 0.2 : 0.0);
}

void CelluleNbCas::drawInteriorWithFrame(QPainter& peintre, const QRectF& cadre, const QWidget* vue,
                                         std::optional<bool> survol) const {
    if (monNbCas < monNbMin)
        return;
    // The hover look is read at each drawing: the whole frame counts, not only the pill.
    bool survole = false;
    // Without a target a click does nothing, so the pill shows no hover look either.
    if (maCible && survol)
        survole = *survol;
    else if (maCible && vue)
        survole = cadre.contains(QPointF(vue->mapFromGlobal(QCursor::pos())));
    QRectF pilule = cadre;
    if (monControlSize == kTailleControleMini)
        pilule = QRectF(cadre.x(), cadre.y() + 1, cadre.width(), cadre.height() - 1);
    peintre.save();
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.fillPath(donnePathOvale(pilule), donneCouleurRemplissage(survole));
    const TexteAttribue texte = donneTexteNombre();
    peintre.setFont(VersQFont(*texte.DonneAttributsA(0).police));
    peintre.setPen(Qt::white);
    // Centred across by the alignment, down by the offset from the frame itself (also for mini).
    const QRectF zone(cadre.x(), cadre.y() + (cadre.height() - maTailleNbCas.height()) * 0.5, cadre.width(),
                      cadre.height());
    peintre.drawText(zone, VersQString(texte.DonneTexte()), QTextOption(Qt::AlignHCenter | Qt::AlignTop));
    peintre.restore();
}

void CelluleNbCas::MiseAJour(QWidget* vue) {
    if (maMiseAJour)
        maMiseAJour(*this, vue);
    else if (vue)
        vue->update();
}

bool CelluleNbCas::startTrackingAt(const QPointF& point, const QRectF& cadre, QWidget* vue) {
    monPathOvale = donnePathOvale(cadre);
    monEtatTracking = monPathOvale.contains(point);
    // monSuivi lasts until the release, while monEtatTracking follows the pointer, so sliding out
    // and back in lightens and darkens the pill again.
    monSuivi = monEtatTracking;
    if (monEtatTracking)
        MiseAJour(vue);
    return monEtatTracking;
}

void CelluleNbCas::continueTracking(const QPointF& point, QWidget* vue) {
    if (!monSuivi)
        return;
    const bool enfoncee = monPathOvale.contains(point);
    // A repaint is asked for only when the pointer crosses the pill's edge.
    if (enfoncee != monEtatTracking) {
        monEtatTracking = enfoncee;
        MiseAJour(vue);
    }
}

void CelluleNbCas::stopTracking(const QPointF& point, QWidget* vue, bool mouseIsUp) {
    if (!monSuivi)
        return;
    // Both flags are cleared before the click is sent: the direct call runs the slot at once, and
    // it must find the badge at rest.
    monSuivi = false;
    if (monEtatTracking) {
        monEtatTracking = false;
        MiseAJour(vue);
    }
    // maCible is a QPointer, so a target destroyed during the press reads as null here. A tracking
    // ended without a release sends no click.
    if (mouseIsUp && monPathOvale.contains(point) && maCible && RepondA(maCible, "cliqueSurNbCas(QObject*)"))
        QMetaObject::invokeMethod(maCible, "cliqueSurNbCas", Qt::DirectConnection,
                                  Q_ARG(QObject*, static_cast<QObject*>(vue)));
}

bool CelluleNbCas::clicEstDansOvale(const QPointF& point, const QRectF& cadre) {
    // This replaces the path kept at the press; a call with another frame during tracking changes
    // what the release is tested against.
    monPathOvale = donnePathOvale(cadre);
    return monPathOvale.contains(point);
}
