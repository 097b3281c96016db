/*
 * Looks the window up through the controller's view at each call, keeping no copy.
 */
#include "preferences/ContexteInterfacePreferencesMinimaliste.h"

#include "preferences/VuePreferenceViewController.h"

#include <QWidget>

QWidget* ContexteInterfacePreferencesMinimaliste::window() const {
    QWidget* vue = monVc ? monVc->view() : nullptr;
    return vue ? vue->window() : nullptr;
}
