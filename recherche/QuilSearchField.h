#pragma once

// QuilSearchField: the dictionaries window's search field. Besides what DropTargetSearchField does, it
// can show its value as a token (a coloured rounded label with a small down arrow) when the current
// request is not a plain word: the request's long form is the token's tooltip, a double-click on the
// token calls the window's target, a press on the arrow (or on the search button) performs the search
// action, and the first keystroke replaces the token by ordinary text. A word dragged from the result
// lists (the private word type) is handed to the window rather than searched.
//
// The token is one unit: while it shows, the whole value is selected, nothing of the line edit's own
// text or caret is drawn, and Enter is consumed.
//
// Main thread.

#include "recherche/DropTargetSearchField.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

// Who takes a word dropped from the result lists (optional: without it the drop sends the action).
class QuilSearchFieldDelegate {
public:
    virtual ~QuilSearchFieldDelegate() = default;
    // The word's request in its text form.
    virtual void vedetteRecoitMotResultat(const QString& formeTexte) = 0;
};

class QuilSearchField : public DropTargetSearchField {
    Q_OBJECT
    // Read by the proposals popup, which must leave Enter to a field showing a token.
    Q_PROPERTY(bool affichageJeton READ affichageJeton WRITE setAffichageJeton)

public:
    using Cible = std::function<void(QuilSearchField& champ)>;

    explicit QuilSearchField(QWidget* parent = nullptr);

    // The window sets the token and the long form before the value.
    bool affichageJeton() const { return monAffichageJeton; }
    void setAffichageJeton(bool affiche);
    QString formeLongue() const { return maFormeLongue; }
    void setFormeLongue(const QString& forme) { maFormeLongue = forme; }
    // The target of a double-click on the token.
    void setCible(Cible cible) { maCible = std::move(cible); }
    void setReceveurMotResultat(QuilSearchFieldDelegate* receveur) { monReceveur = receveur; }
    // The proposals popup: while it shows, a press needs not tell it again.
    void setFenetrePopup(QWidget* popup) { maFenetrePopup = popup; }

    void setStringValue(const QString& valeur) override;

    // 0 at rest, 1 pressed on the token, −1 pressed then dragged away.
    int etat() const { return monEtat; }
    bool surlignay() const { return monSurlignay; }
    // Edited: the field has the keyboard focus.
    bool selectionnay() const { return hasFocus(); }
    QPointF debutAction() const { return monDebutAction; }

    QRectF jetonRect() const;
    QRectF menuJetonRect() const;
    QRectF texteJetonRect() const;
    // The value's typographic width, measured once per value.
    double DonneLargeurChaine() const;
    // The token's text as drawn: cut with "…" to the text rectangle.
    QString DonneTexteJetonAffiche() const;
    // The tooltip at `point`: the long form over a shown token, nothing elsewhere.
    QString DonneBulleA(const QPointF& point) const;

protected:
    bool event(QEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseDoubleClickEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void enterEvent(QEnterEvent* evenement) override;
    void leaveEvent(QEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    void inputMethodEvent(QInputMethodEvent* evenement) override;
    void focusInEvent(QFocusEvent* evenement) override;
    void focusOutEvent(QFocusEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;
    void dropEvent(QDropEvent* evenement) override;

private:
    void TraitePression(QMouseEvent* evenement, int nombreClics);
    void MetsEtat(int etat);
    void MetsSurvol(const QPointF& point);
    void OublieChaine();
    void DessineJeton(QPainter& peintre) const;

    bool monAffichageJeton = false;
    QString maFormeLongue;
    Cible maCible;
    QuilSearchFieldDelegate* monReceveur = nullptr;
    QPointer<QWidget> maFenetrePopup;
    int monEtat = 0;
    bool monSurlignay = false;
    QPointF monDebutAction;
    // Clicks of the current press (Qt tells them at the press only).
    int monNombreClics = 0;
    // The current press went through the editing path: a drag sets the state whatever it was.
    bool maPressionEnEdition = false;
    mutable std::optional<double> maLargeurChaine;
    mutable QString monTexteTronque;
    mutable double maLargeurTronquee = -1;
};
