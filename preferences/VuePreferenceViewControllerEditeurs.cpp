// The builders of the generated panel whose controls are not written yet: single settings, colour,
// font, link and action editors, the administrator lock and the recommended-values bar. Their nodes
// make nothing until then.

#include "preferences/VuePreferenceViewController.h"

void VuePreferenceViewController::construireGroupeCaseACocher(Reglage*, DCConteneurAutoLayout&) {}
void VuePreferenceViewController::construireCaseACocher(Reglage*, DCConteneurAutoLayout&, DCConteneurAutoLayout*) {}
void VuePreferenceViewController::construireCurseur(Reglage*, DCConteneurAutoLayout&, DCConteneurAutoLayout*) {}
void VuePreferenceViewController::construireGroupeRadio(Reglage*, DCConteneurAutoLayout&, DCConteneurAutoLayout*) {}
void VuePreferenceViewController::construireBoutonRadio(Reglage*, DCConteneurAutoLayout&, DCConteneurAutoLayout*) {}
void VuePreferenceViewController::construireMenu(Reglage*, DCConteneurAutoLayout&, DCConteneurAutoLayout*) {}
void VuePreferenceViewController::construireChampTexte(Reglage*, DCConteneurAutoLayout&, DCConteneurAutoLayout*) {}
void VuePreferenceViewController::construireListeDeChaines(Reglage*, DCConteneurAutoLayout&,
                                                           DCConteneurAutoLayout*) {}
void VuePreferenceViewController::construireEtiquette(Reglage*, DCConteneurAutoLayout&, DCConteneurAutoLayout*) {}
void VuePreferenceViewController::construireEditeurNombre(Reglage*, DCConteneurAutoLayout&, DCConteneurAutoLayout*) {}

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

void VuePreferenceViewController::rafraichirVue(QWidget&, Reglage&, bool) {}
