#pragma once

// VuePreferenceViewController: the view of one panel of the settings tree, generated from its nodes
// (a control or a container per node) and laid out by its layout delegate. It reads the panel and the
// preferred language from its context (not owned: the owner keeps the context as long as the
// controller), and tells its delegate after every edit.
//
// The generation itself is not built yet: until it is, the controller makes no view (view() is null)
// and its owners show nothing in its place, as for a panel without settings.
//
// Main thread only.

#include "preferences/ContexteReglagesStyle.h"

#include <memory>

class QWidget;
class VuePreferenceDefaultLayoutDelegate;
class VuePreferenceLayoutDelegate;

class VuePreferenceViewController {
public:
    explicit VuePreferenceViewController(ContexteInterfacePreferences& contexte);
    virtual ~VuePreferenceViewController();
    VuePreferenceViewController(const VuePreferenceViewController&) = delete;
    VuePreferenceViewController& operator=(const VuePreferenceViewController&) = delete;

    // A controller for the context's panel.
    static std::unique_ptr<VuePreferenceViewController>
    vuePreferenceAvecContexte(ContexteInterfacePreferences& contexte);

    ContexteInterfacePreferences& contexte() const { return monContexte; }
    // Told after every edit (not owned; null: nobody).
    void setDelegate(VuePreferenceViewControllerDelegate* delegate) { monDelegate = delegate; }
    VuePreferenceViewControllerDelegate* delegate() const { return monDelegate; }
    // Places the controls (not owned); without one, the default layout of the preferences window.
    void setLayoutDelegate(VuePreferenceLayoutDelegate* layoutDelegate) {
        monLayoutDelegate = layoutDelegate;
    }
    VuePreferenceLayoutDelegate* layoutDelegate();

    // The panel's view, owned by whoever shows it once placed; null while none is made.
    virtual QWidget* view() { return nullptr; }
    // Brings every control back in line with its setting; `avecNotifications` also tells the
    // delegate. `parUnControle`: a control of the panel asks (false: its owner does).
    virtual void rafraichirEtatReglages(bool parUnControle, bool avecNotifications);

private:
    ContexteInterfacePreferences& monContexte;
    VuePreferenceViewControllerDelegate* monDelegate = nullptr;
    VuePreferenceLayoutDelegate* monLayoutDelegate = nullptr;
    std::unique_ptr<VuePreferenceDefaultLayoutDelegate> monDefaultLayoutDelegate;
};
