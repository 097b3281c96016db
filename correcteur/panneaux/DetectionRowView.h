#pragma once

// DetectionRowView: what the list of detections paints under the cells of a row, the outline drawing
// whole rows through it: the background (the prism's colour for single-column rows), the selection,
// light blue whether the window is active or not, and the state mark of the detection at the row's
// left (✓ corrected, ✗ ignored).
//
// One row view serves every row: the outline gives it the row's values (from the roles below) before
// each row. Main thread only.

#include "vitrane/noyau/TexteAttribue.h"

#include <QColor>
#include <QRectF>
#include <Qt>

class QModelIndex;
class QPainter;

// Roles of the model's rows read by the row view.
inline constexpr int kRoleUneColonne = Qt::UserRole + 0x2B0;      // bool
inline constexpr int kRoleCouleurPrisme = Qt::UserRole + 0x2B1;   // QColor; none: the row's background
inline constexpr int kRoleCouleurTriangle = Qt::UserRole + 0x2B2; // QColor; none: the list's
inline constexpr int kRoleEtatDetection = Qt::UserRole + 0x2B3;   // TexteAttribue or QString

class DetectionRowView {
public:
    static QColor DonneCouleurSelection() { return QColor(164, 205, 255); }
    // The mark of a detection's state, in DejaVu Sans at 12 × the text size factor: "✓" green when
    // corrected, else "✗" grey when ignored, else nothing.
    static TexteAttribue DonneMarqueEtat(bool corrige, bool ignore, double multiplicateur);
    // Width of the mark's field at the row's left.
    static constexpr double kLargeurEtat = 14;

    void setUneColonne(bool uneColonne) { monUneColonne = uneColonne; }
    bool uneColonne() const { return monUneColonne; }
    void setCouleurPrisme(const QColor& couleur) { maCouleurPrisme = couleur; }
    QColor couleurPrisme() const { return maCouleurPrisme; }
    void setCouleurTriangle(const QColor& couleur) { maCouleurTriangle = couleur; }
    QColor couleurTriangle() const { return maCouleurTriangle; }
    void setEtatDetection(const TexteAttribue& etat) { monEtat = etat; }
    const TexteAttribue& etatDetection() const { return monEtat; }
    void setBackgroundColor(const QColor& couleur) { maCouleurFond = couleur; }
    QColor backgroundColor() const { return maCouleurFond; }
    // A list that shows no selection.
    void setSansSelection(bool sans) { monSansSelection = sans; }

    // The row's values from its roles (absent roles: none).
    void MetsValeurs(const QModelIndex& index);

    // Single-column rows: the prism's colour, else the row's background; other rows keep the list's.
    void drawBackgroundInRect(QPainter& peintre, const QRectF& cadre) const;
    void drawSelectionInRect(QPainter& peintre, const QRectF& cadre) const;
    void drawEtatInRect(QPainter& peintre, const QRectF& cadre) const;

private:
    bool monUneColonne = false;
    bool monSansSelection = false;
    QColor maCouleurPrisme;
    QColor maCouleurTriangle;
    QColor maCouleurFond;
    TexteAttribue monEtat;
};
