// The builders of the generated panel whose controls are not written yet: single settings, colour,
// font, link and action editors, the administrator lock and the recommended-values bar. Their nodes
// make nothing until then.

#include "preferences/VuePreferenceViewController.h"

#include "fondrel/Reglage.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QRadioButton>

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

void VuePreferenceViewController::rafraichirVue(QWidget& vue, Reglage& reglage, bool) {
    // The state of the controls; the change actions they re-send come with their editors.
    if (auto* menu = qobject_cast<QComboBox*>(&vue)) {
        menu->setCurrentIndex(menu->findData(reglage.DonneValeurEntier()));
    } else if (auto* curseur = qobject_cast<QAbstractSlider*>(&vue)) {
        curseur->setValue(reglage.DonneValeurEntier());
    } else if (auto* bouton = qobject_cast<QAbstractButton*>(&vue)) {
        // Radio buttons follow their group; a language button is no setting.
        const bool radio = qobject_cast<QRadioButton*>(bouton) != nullptr;
        const bool valeur = dynamic_cast<ReglageDeTypeBooleen*>(&reglage) ||
                            dynamic_cast<ReglageDeTypeEntier*>(&reglage);
        if (!radio && bouton->isCheckable() && valeur && reglage.DonneType() != eTypeReglageSousPanneauLangue)
            bouton->setChecked(reglage.DonneValeurEntier() == 1);
    }
}
