#pragma once

// The word-editing panel of the personal-dictionaries window, abstract: what the controller asks of
// it. The Qt panel derives from it; every operation does nothing here so that a panel (or a test)
// overrides only what it shows.

#include "fondrel/Alertes.h"

#include <vector>

class PanneauEditionAbs {
public:
    virtual ~PanneauEditionAbs() = default;

    // Everything again from the controller's current word.
    virtual void Actualise() {}
    // The trait values remembered between words are forgotten.
    virtual void OublieTraits() {}
    virtual void ActualisePanneauxFlexions() {}
    // Around an edit reported by the panel: the panel holds its refreshes until the end.
    virtual void PreparePourActualisation() {}
    virtual void TermineActualisation() {}
    // The form field, and the definition of the language shown, again from the current word.
    virtual void ActualiseGraphie() {}
    virtual void ActualiseDefinition() {}

    virtual void Desactive(bool) {}
    // Hidden, or shown disabled.
    virtual void CacheTousLesControles(bool) {}
    virtual void ActiveTousLesComposants(bool) {}
    virtual void AfficheAlerte(const std::vector<DAlerteInfo>&) {}
    virtual void CacheLesAlertes() {}
    virtual void CacheMessageModificationsNonValides() {}
    virtual void ActualiseIconeAlerte(unsigned char) {}
};
