#pragma once

// Controls of the generated panels that Qt lacks: the colour well of a colour setting, and the lock of
// a panel that only an administrator may change.
//
// Main thread only.

#include <QPushButton>
#include <QWidget>

#include <optional>

class QLabel;
class QToolButton;

// A button showing a colour (nothing while it holds none). Clicking is the controller's business.
class PuitsCouleur : public QPushButton {
    Q_OBJECT

public:
    explicit PuitsCouleur(QWidget* parent = nullptr);
    const std::optional<QColor>& couleur() const { return maCouleur; }
    void setCouleur(std::optional<QColor> couleur);

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    std::optional<QColor> maCouleur;
};

// The lock: a button with the padlock and a sentence that says what clicking does, and a message
// line for a refusal. `cliquay` is emitted on a click; the controller decides.
class VueCadenas : public QWidget {
    Q_OBJECT

public:
    explicit VueCadenas(QWidget* parent = nullptr);
    bool estDeverrouille() const { return monDeverrouille; }
    void setDeverrouille(bool deverrouille);
    // A refusal stays shown until the next state change; empty hides it.
    void setMessage(const QString& message);
    QString message() const;
    QToolButton* bouton() const { return monBouton; }

signals:
    void cliquay();

private:
    QToolButton* monBouton;
    QLabel* monTexte;
    QLabel* monMessage;
    bool monDeverrouille = false;
};
