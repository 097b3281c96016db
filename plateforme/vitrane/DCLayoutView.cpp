/*
 * Places the subviews of a DCLayoutView through one of two QLayouts: a linear stack, or a layout
 * that passes Qt's size and placement questions to the delegate. Whichever is installed, its
 * setGeometry ends by telling the delegate didLayout. setDelegue and ajouteSousVue make the
 * delegate's layout when the view has none, so a view meant to be a stack needs its
 * DCLayoutLineaire before either call, as vueAvecLayoutLineaire arranges. The delegate is a bare
 * pointer the view does not own: it must stay alive while set, or be replaced with null.
 */
#include "vitrane/DCLayoutView.h"

namespace {

// The layout of a view placed by its delegate: Qt asks it for sizes and a placement, the delegate
// answers.
class DispositionDeleguee : public QLayout {
public:
    explicit DispositionDeleguee(DCLayoutView* vue) : QLayout(vue), maVue(vue) { setContentsMargins(0, 0, 0, 0); }
    // QLayout leaves its items to the subclass. Only the items go here; the widgets belong to the
    // view.
    ~DispositionDeleguee() override {
        for (QLayoutItem* item : mesItems)
            delete item;
    }

    void addItem(QLayoutItem* item) override {
        mesItems.push_back(item);
        invalidate();
    }
    int count() const override { return static_cast<int>(mesItems.size()); }
    QLayoutItem* itemAt(int i) const override {
        return i >= 0 && i < count() ? mesItems[static_cast<std::size_t>(i)] : nullptr;
    }
    // Passes ownership of the item to the caller. The null given past the end is what stops the
    // loop in VideSousVues.
    QLayoutItem* takeAt(int i) override {
        if (i < 0 || i >= count())
            return nullptr;
        QLayoutItem* item = mesItems[static_cast<std::size_t>(i)];
        mesItems.erase(mesItems.begin() + i);
        invalidate();
        return item;
    }
    QSize sizeHint() const override {
        return maVue->delegue() ? maVue->delegue()->tailleLayout(*maVue) : QSize(0, 0);
    }
    QSize minimumSize() const override {
        return maVue->delegue() ? maVue->delegue()->tailleMinimaleLayout(*maVue) : QSize(0, 0);
    }
    // The delegate's size is the view's: it takes no share of the room its container has left over.
    Qt::Orientations expandingDirections() const override { return {}; }
    void setGeometry(const QRect& cadre) override {
        QLayout::setGeometry(cadre);
        if (DCLayoutViewDelegate* delegue = maVue->delegue()) {
            delegue->effectueLayout(*maVue, cadre);
            delegue->didLayout(*maVue);
        }
    }

private:
    DCLayoutView* maVue;
    std::vector<QLayoutItem*> mesItems;
};

} // namespace

// ---- DCLayoutLineaire

DCLayoutLineaire::DCLayoutLineaire(int direction, bool ajusteAuContenu, int espacement, QWidget* parent)
    : DispositionAutoLayout(parent) {
    setColonne(direction == 1);
    MetsEspacement(espacement);
    // SetFixedSize makes Qt hold the parent widget at the stack's size hint, so an outer layout
    // cannot stretch it.
    if (ajusteAuContenu)
        setSizeConstraint(QLayout::SetFixedSize);
}

void DCLayoutLineaire::MetsEspacement(int espacement) {
    setEspacement(espacement, espacement);
}

void DCLayoutLineaire::setGeometry(const QRect& cadre) {
    DispositionAutoLayout::setGeometry(cadre);
    if (auto* vue = qobject_cast<DCLayoutView*>(parentWidget()))
        if (DCLayoutViewDelegate* delegue = vue->delegue())
            delegue->didLayout(*vue);
}

// ---- DCLayoutView

DCLayoutView::DCLayoutView(QWidget* parent) : QWidget(parent) {}

DCLayoutView::~DCLayoutView() {
    // The subviews go with the view; the delegate hears nothing more.
    monDelegue = nullptr;
}

DCLayoutView* DCLayoutView::vueAvecLayoutLineaire(int direction, bool ajusteAuContenu, int espacement,
                                                  QWidget* parent) {
    auto* vue = new DCLayoutView(parent);
    // Built with the view as its parent, the layout installs itself there, so no pointer to it
    // needs keeping.
    new DCLayoutLineaire(direction, ajusteAuContenu, espacement, vue);
    return vue;
}

void DCLayoutView::setDelegue(DCLayoutViewDelegate* delegue) {
    monDelegue = delegue;
    if (!layout())
        new DispositionDeleguee(this);
    // Drops sizes computed under the former delegate.
    layout()->invalidate();
}

DCLayoutLineaire* DCLayoutView::layoutLineaire() const {
    // The cast gives null both for a view without a layout and for one placed by its delegate.
    return dynamic_cast<DCLayoutLineaire*>(layout());
}

void DCLayoutView::ajouteSousVue(QWidget* vue) {
    if (!vue)
        return;
    if (!layout())
        new DispositionDeleguee(this);
    layout()->addWidget(vue);
}

std::vector<QWidget*> DCLayoutView::DonneSousVues() const {
    std::vector<QWidget*> vues;
    if (QLayout* disposition = layout())
        for (int i = 0; i < disposition->count(); ++i)
            if (QWidget* vue = disposition->itemAt(i)->widget())
                vues.push_back(vue);
    return vues;
}

void DCLayoutView::VideSousVues() {
    QLayout* disposition = layout();
    if (!disposition)
        return;
    // Each round takes the new first item, since the rest move down by one. The widget is deleted
    // through the item, hence before it.
    while (QLayoutItem* item = disposition->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void DCLayoutView::layoutSiNecessaire() {
    if (QLayout* disposition = layout()) {
        disposition->invalidate();
        // Tells the container's layout that this view's size hint may have changed; activate()
        // then redoes this view's own layout without waiting for the event loop.
        updateGeometry();
        disposition->activate();
    }
}

void DCLayoutView::ajusteTailleEnProfondeur(QWidget& vue) {
    // Children that are windows, such as dialogs, take no room in the view and are left alone.
    for (QObject* enfant : vue.children())
        if (auto* sousVue = qobject_cast<QWidget*>(enfant); sousVue && !sousVue->isWindow())
            ajusteTailleEnProfondeur(*sousVue);
    if (QLayout* disposition = vue.layout()) {
        disposition->invalidate();
        disposition->activate();
    }
    vue.updateGeometry();
}
