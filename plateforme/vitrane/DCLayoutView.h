#pragma once

// DCLayoutView: a view whose subviews are placed by a layout object of its own, either a linear stack
// (DCLayoutLineaire) or its delegate (DCLayoutViewDelegate), which places them by the rules of the
// window that owns it and hears when a layout is done. Both are QLayouts, so that size hints,
// invalidation on a shown, hidden or resized subview and resizing go through Qt's layout machinery.
//
// The linear stack is E1's auto-layout container's layout (DispositionAutoLayout): views in the order
// they were added, across (direction 0) or down (direction 1), at a spacing; a stack that fits its
// content gives its view exactly the stack's size.

#include "vitrane/DCConteneurAutoLayout.h"

#include <QLayout>
#include <QPointer>
#include <QWidget>

#include <vector>

class DCLayoutView;

// The owner's rules for the layout of a DCLayoutView.
class DCLayoutViewDelegate {
public:
    virtual ~DCLayoutViewDelegate() = default;
    // The size the view needs for what it shows (its size hint).
    virtual QSize tailleLayout(const DCLayoutView& vue) const = 0;
    // The smallest size it accepts; by default the size it needs.
    virtual QSize tailleMinimaleLayout(const DCLayoutView& vue) const { return tailleLayout(vue); }
    // Places the view's subviews in `cadre`, the view's rectangle in its own coordinates.
    virtual void effectueLayout(DCLayoutView& vue, const QRect& cadre) = 0;
    // After each layout of the view, by its delegate or by its linear stack.
    virtual void didLayout(DCLayoutView& vue) { (void)vue; }
};

class DCLayoutLineaire : public DispositionAutoLayout {
public:
    // Direction 0: across; 1: down. `ajusteAuContenu`: the view takes the stack's own size.
    DCLayoutLineaire(int direction, bool ajusteAuContenu, int espacement, QWidget* parent = nullptr);

    int direction() const { return estColonne() ? 1 : 0; }
    // The space between two neighbours along the stack.
    void MetsEspacement(int espacement);
    int DonneEspacement() const { return estColonne() ? espacement().height() : espacement().width(); }

    void setGeometry(const QRect& cadre) override;
};

class DCLayoutView : public QWidget {
    Q_OBJECT

public:
    explicit DCLayoutView(QWidget* parent = nullptr);
    ~DCLayoutView() override;

    // A view with a linear stack of its own.
    static DCLayoutView* vueAvecLayoutLineaire(int direction, bool ajusteAuContenu, int espacement,
                                              QWidget* parent = nullptr);

    // Without a linear stack, the delegate places the subviews; with one, it hears of each layout.
    // Not owned; null: none.
    void setDelegue(DCLayoutViewDelegate* delegue);
    DCLayoutViewDelegate* delegue() const { return monDelegue; }
    // The linear stack, or null when the delegate places the subviews.
    DCLayoutLineaire* layoutLineaire() const;

    // Takes the view as its next subview.
    void ajouteSousVue(QWidget* vue);
    // Its subviews in the order they were added, hidden ones included.
    std::vector<QWidget*> DonneSousVues() const;
    // Removes and deletes every subview.
    void VideSousVues();
    // Lays the view out again now (after its delegate's rules changed what they give).
    void layoutSiNecessaire();
    // Fits every view under `vue` to its content, the deepest first, then `vue` itself: a stack filled
    // after it was placed takes its new size before the stacks around it measure it.
    static void ajusteTailleEnProfondeur(QWidget& vue);

private:
    DCLayoutViewDelegate* monDelegue = nullptr;
};
