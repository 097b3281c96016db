#include "preferences/VuePreferenceViewController.h"

#include "preferences/VuePreferenceLayoutDelegate.h"

VuePreferenceViewController::VuePreferenceViewController(ContexteInterfacePreferences& contexte)
    : monContexte(contexte) {}

VuePreferenceViewController::~VuePreferenceViewController() = default;

std::unique_ptr<VuePreferenceViewController>
VuePreferenceViewController::vuePreferenceAvecContexte(ContexteInterfacePreferences& contexte) {
    return std::make_unique<VuePreferenceViewController>(contexte);
}

VuePreferenceLayoutDelegate* VuePreferenceViewController::layoutDelegate() {
    if (monLayoutDelegate)
        return monLayoutDelegate;
    if (!monDefaultLayoutDelegate)
        monDefaultLayoutDelegate = std::make_unique<VuePreferenceDefaultLayoutDelegate>();
    return monDefaultLayoutDelegate.get();
}

void VuePreferenceViewController::rafraichirEtatReglages(bool, bool) {
    // No control is generated yet: nothing to bring in line.
}
