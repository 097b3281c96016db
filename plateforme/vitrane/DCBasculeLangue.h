#pragma once

// DCBasculeLangue: a two-button toggle between French and English (tags 1 and 2, the eLangue
// values), as the details panels show it when the text mixes both languages. A click on the other
// language's button turns the toggle and calls the action with that language.
//
// Main thread only.

#include <QWidget>

#include <functional>

class QToolButton;

class DCBasculeLangue : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFrancais = 1;
    static constexpr int kAnglais = 2;

    // The toggle shows `langue` (another value: French).
    explicit DCBasculeLangue(int langue, QWidget* parent = nullptr);
    // A toggle made with `langue`, showing `langueAffichee`, alone in a bar of its own (named
    // "barreSelectionLangue", a child of `parent`) that `barre` receives, as the module windows put it
    // over their lists.
    static DCBasculeLangue* CreeDansBarre(int langue, int langueAffichee, QWidget* parent, QWidget*& barre);

    // The action of a click: the language chosen (the sender's tag).
    void metsAction(std::function<void(int langue)> action) { monAction = std::move(action); }
    // Shows the language without calling the action.
    void ajusteEtatBoutonsPourLangue(int langue);
    int langue() const { return maLangue; }
    QToolButton* bouton(int langue) const;

private:
    void clic(int langue);

    QToolButton* monBoutonFrancais;
    QToolButton* monBoutonAnglais;
    int maLangue = kFrancais;
    std::function<void(int)> monAction;
};
