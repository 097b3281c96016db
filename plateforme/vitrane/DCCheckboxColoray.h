#pragma once

// DCCheckboxColoray: a check box whose box is filled with a colour of its own (the colour of what it
// stands for, such as a prism's highlights), so that a list of choices doubles as their legend.
// Without a colour it is a plain check box.
//
// Main thread only.

#include <QCheckBox>
#include <QColor>

class DCCheckboxColoray : public QCheckBox {
    Q_OBJECT
public:
    explicit DCCheckboxColoray(const QString& titre = QString(), QWidget* parent = nullptr);

    // An invalid colour: a plain check box.
    void setCouleur(const QColor& couleur);
    QColor couleur() const { return maCouleur; }

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    QColor maCouleur;
};
