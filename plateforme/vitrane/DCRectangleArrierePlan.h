#pragma once

// DCRectangleArrierePlan: a box that paints a background rectangle (fill colour, rounded corners,
// border) and may carry a title above its content. Its content is laid out inside its content
// margins (and under the title when there is one): put the content in `contenu()`'s layout, or use
// the box itself as a plain coloured rectangle (a gauge, a bar).
//
// Main thread only.

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;

class DCRectangleArrierePlan : public QWidget {
    Q_OBJECT
public:
    explicit DCRectangleArrierePlan(QWidget* parent = nullptr);

    // An invalid or transparent colour fills nothing.
    void setFillColor(const QColor& couleur);
    QColor fillColor() const { return maCouleurFond; }
    void setBorderColor(const QColor& couleur);
    QColor borderColor() const { return maCouleurBordure; }
    void setCornerRadius(double rayon);
    double cornerRadius() const { return monRayon; }
    // 0: no border.
    void setBorderWidth(double largeur);
    double borderWidth() const { return maLargeurBordure; }
    // The title above the content; empty: none (the content starts at the top margin).
    void setTitle(const QString& titre);
    QString title() const;
    QLabel* champTitre() const { return monTitre; }
    // The margins between the border and the content, on both axes.
    void setContentViewMargins(int horizontale, int verticale);
    QSize contentViewMargins() const { return QSize(maMargeH, maMargeV); }
    // The widget the content goes in (a child of the box, with no layout of its own at first).
    QWidget* contenu() const { return monContenu; }

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    void ajusteDisposition();

    QColor maCouleurFond;
    QColor maCouleurBordure;
    double monRayon = 0.0;
    double maLargeurBordure = 1.0;
    int maMargeH = 0;
    int maMargeV = 0;
    QLabel* monTitre;
    QWidget* monContenu;
};
