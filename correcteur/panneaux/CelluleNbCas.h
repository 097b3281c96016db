#pragma once

// CelluleNbCas: the case-count badge as a cell, drawn by a host widget into a rectangle the host
// chooses (the columns of the correction bubble, the rows of the prism panel, the corrector list's
// cell). It is no widget: the host paints it, forwards the mouse to it while a press is followed, and
// repaints when it says so. The pill and the number follow the same rules as VueCelluleNbCas.
//
// A click released inside the pill calls cliqueSurNbCas(QObject*) on the target, with the host widget,
// when the target declares that slot. Main thread only.

#include "fondation/TaillesControle.h"
#include "vitrane/noyau/TexteAttribue.h"

#include <QColor>
#include <QPainterPath>
#include <QPointer>
#include <QRectF>

#include <cstdint>
#include <functional>
#include <optional>

class QPainter;
class QWidget;

class CelluleNbCas {
public:
    CelluleNbCas();

    // ---- Content
    // Stores the count and measures the number and the pill again; the host repaints when it wants.
    void metsNbCas(unsigned nombre);
    unsigned nbCas() const { return monNbCas; }
    // An invalid colour: the list grey.
    void metsCouleur(const QColor& couleur) { maCouleur = couleur; }
    QColor couleur() const { return maCouleur; }
    void metsControlSize(eTailleControle taille) { monControlSize = taille; }
    eTailleControle controlSize() const { return monControlSize; }
    // Applies at the next metsNbCas.
    void setTextSizeMultiplier(float facteur) { monMultiplicateur = facteur; }
    float textSizeMultiplier() const { return monMultiplicateur; }
    // Counts below it are not drawn; the host widget (when given) repaints.
    void setNbMin(unsigned minimum, QWidget* vue = nullptr);
    unsigned nbMin() const { return monNbMin; }

    void metsCible(QObject* cible) { maCible = cible; }
    QObject* cible() const { return maCible; }
    // What the host does when the cell must be drawn again (by default the host widget repaints);
    // a host that draws the badge inside another cell redraws that cell instead.
    void metsMiseAJour(std::function<void(CelluleNbCas&, QWidget*)> miseAJour) {
        maMiseAJour = std::move(miseAJour);
    }

    // ---- Geometry
    // The bold system font of the mini size, or the small system size for any other control size.
    AttributsTexte attributsDefaut() const;
    // The number as drawn, its font scaled by the text size factor.
    TexteAttribue donneTexteNombre() const;
    QSizeF tailleNbCas() const { return maTailleNbCas; }
    double rayonOvale() const { return monRayonOvale; }
    double empietementOvale() const { return monEmpietementOvale; }
    // The pill's size, also the cell's natural size: ceil(w + 1.5 r) by ceil(h); zero below 1.
    QSizeF tailleOvale() const { return maTailleOvale; }
    QSizeF cellSize() const { return maTailleOvale; }
    QRectF donneRectOvale(const QRectF& rectangle) const {
        return QRectF(rectangle.topLeft(), maTailleOvale);
    }
    QPainterPath donnePathOvale(const QRectF& rectangle) const;

    // ---- Drawing
    // Nothing below nbMin. Darker while pressed, and under the mouse when the cell has a target: the
    // pointer is read from the host unless the host tells (`survol`, for a host that scales its drawing).
    void drawInteriorWithFrame(QPainter& peintre, const QRectF& cadre, const QWidget* vue,
                               std::optional<bool> survol = std::nullopt) const;
    // The fill of the next drawing, the pointer being (or not) over the frame.
    QColor donneCouleurRemplissage(bool survole) const;

    // ---- Mouse (positions in the host's coordinates)
    // A press: the pill of the frame is kept for the tracking; false (nothing follows) outside it.
    bool startTrackingAt(const QPointF& point, const QRectF& cadre, QWidget* vue);
    void continueTracking(const QPointF& point, QWidget* vue);
    // The release (or the end of the tracking without one): a release inside the pill clicks.
    void stopTracking(const QPointF& point, QWidget* vue, bool mouseIsUp);
    bool estEnfoncee() const { return monEtatTracking; }
    bool clicEstDansOvale(const QPointF& point, const QRectF& cadre);

private:
    void MiseAJour(QWidget* vue);

    unsigned monNbCas = 0;
    QColor maCouleur;
    eTailleControle monControlSize = kTailleControleMini;
    float monMultiplicateur = 1.0f;
    QSizeF maTailleNbCas;
    double monRayonOvale = 0;
    double monEmpietementOvale = 0;
    QSizeF maTailleOvale;
    QPainterPath monPathOvale;
    bool monEtatTracking = false;
    bool monSuivi = false;
    unsigned monNbMin = 0;
    QPointer<QObject> maCible;
    std::function<void(CelluleNbCas&, QWidget*)> maMiseAJour;
};
