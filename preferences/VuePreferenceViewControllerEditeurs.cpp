// The builders of the generated panel whose controls are not written yet: colour, font, link and
// action editors, the administrator lock and the recommended-values bar. Their nodes make nothing
// until then.

#include "preferences/VuePreferenceViewController.h"

#include "fondrel/Reglage.h"

void VuePreferenceViewController::construireSelecteurCouleur(Reglage*, DCConteneurAutoLayout&,
                                                             DCConteneurAutoLayout*) {}
void VuePreferenceViewController::construireSelecteurPolice(Reglage*, DCConteneurAutoLayout&,
                                                            DCConteneurAutoLayout*) {}
void VuePreferenceViewController::construireHyperlien(Reglage*, DCConteneurAutoLayout&, DCConteneurAutoLayout*) {}
void VuePreferenceViewController::construireBoutonAction(Reglage*, DCConteneurAutoLayout&, DCConteneurAutoLayout*) {}
void VuePreferenceViewController::construireBoutonActionImage(Reglage*, DCConteneurAutoLayout&,
                                                              DCConteneurAutoLayout*) {}

void VuePreferenceViewController::construireCadenas(Reglage*, QWidget&, DCConteneurAutoLayout&) {}
void VuePreferenceViewController::construireBarreValeursConseillees(Reglage*, QWidget&, DCConteneurAutoLayout&) {}
void VuePreferenceViewController::rafraichirBoutonValeursConseillees(QWidget*) {}
