#include "preferences/VuePreferenceLayoutDelegate.h"

#include "vitrane/DCSliderAvecToolTips.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>

namespace {

// Puts the views first in the layout, in that order, before the items already there.
void PlaceEnTete(DispositionAutoLayout& disposition, std::initializer_list<QWidget*> vues) {
    for (QWidget* vue : vues)
        disposition.removeWidget(vue);
    std::vector<QLayoutItem*> reste;
    while (QLayoutItem* item = disposition.takeAt(0))
        reste.push_back(item);
    for (QWidget* vue : vues)
        disposition.addWidget(vue);
    for (QLayoutItem* item : reste)
        disposition.addItem(item);
}

void AjouteSiAbsent(DispositionAutoLayout& disposition, QWidget& vue) {
    if (disposition.indexOf(&vue) < 0)
        disposition.addWidget(&vue);
}

} // namespace

DispositionAutoLayout& VuePreferenceDefaultLayoutDelegate::DonneDispositionCadre(QFrame& cadre) {
    if (auto* disposition = dynamic_cast<DispositionAutoLayout*>(cadre.layout()))
        return *disposition;
    delete cadre.layout();
    auto* disposition = new DispositionAutoLayout(&cadre);
    disposition->setEspacement(0, 0);
    return *disposition;
}

// ---- Panels

void VuePreferenceDefaultLayoutDelegate::layoutConteneurGlobal(DCConteneurAutoLayout&) {}

void VuePreferenceDefaultLayoutDelegate::layoutPanneauCadre(QScrollArea& scroll, QFrame& cadre, bool, bool,
                                                            bool) {
    // Edge to edge in the frame's content: the scroll view takes the height the bars leave. The bars'
    // own steps put them above and below it.
    DispositionAutoLayout& disposition = DonneDispositionCadre(cadre);
    AjouteSiAbsent(disposition, scroll);
    disposition.MetsEtirable(&scroll, true);
}

void VuePreferenceDefaultLayoutDelegate::layoutPanneauBoutonsLangues(
    QScrollArea&, DCConteneurAutoLayout& conteneurBoutonsLangues, bool aDesBoutonsLangues,
    DCConteneurAutoLayout& conteneurLocal, QFrame& cadre, QWidget& separateur) {
    conteneurLocal.setEspacement(3, 3);
    conteneurLocal.setPadding(3, 0, 3, 0);
    // Buttons, or a plain label a point lower.
    const int vertical = aDesBoutonsLangues ? 3 : 4;
    conteneurBoutonsLangues.setPadding(vertical, kMargeBarreLangues, vertical, kMargeBarreLangues);
    conteneurBoutonsLangues.setEspacement(8, 16);
    // The bar at the top of the frame, the separator under it, then the scroll view.
    PlaceEnTete(DonneDispositionCadre(cadre), {&conteneurBoutonsLangues, &separateur});
}

void VuePreferenceDefaultLayoutDelegate::layoutCadenas(QWidget& cadenas) {
    cadenas.setFixedSize(kLargeurCadenas, cadenas.height());
}

void VuePreferenceDefaultLayoutDelegate::layoutPanneauBarreInferieure(QScrollArea&, QFrame& cadre,
                                                                      QWidget& barreInferieure,
                                                                      QWidget& boutonValeursConseillees) {
    auto* dispositionBarre = dynamic_cast<DispositionAutoLayout*>(barreInferieure.layout());
    if (!dispositionBarre) {
        delete barreInferieure.layout();
        dispositionBarre = new DispositionAutoLayout(&barreInferieure);
        dispositionBarre->setColonne(false);
    }
    dispositionBarre->setPadding(5, 12, 5, 0);
    AjouteSiAbsent(*dispositionBarre, boutonValeursConseillees);
    // Under the scroll view, one point beyond the frame's content on three sides: the bar's own border
    // disappears under the frame's.
    DispositionAutoLayout& disposition = DonneDispositionCadre(cadre);
    disposition.removeWidget(&barreInferieure);
    disposition.addWidget(&barreInferieure);
    disposition.MetsDebordement(&barreInferieure, 1, 1);
    const QMargins padding = disposition.padding();
    disposition.setPadding(padding.top(), padding.left(), -1, padding.right());
}

void VuePreferenceDefaultLayoutDelegate::layoutPanneauConteneurLocal(QScrollArea& scroll, QFrame& cadre,
                                                                     DCConteneurAutoLayout& conteneurLocal,
                                                                     DCConteneurAutoLayout& conteneur) {
    // The content spans the clip's width from its top and grows downwards: it scrolls vertically.
    if (scroll.widget() != &conteneurLocal)
        scroll.setWidget(&conteneurLocal);
    scroll.setWidgetResizable(true);
    scroll.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The frame fills the container across and from the top, at least down to its bottom.
    AjouteSiAbsent(*conteneur.disposition(), cadre);
    conteneur.MetsEtirable(&cadre, true);
}

void VuePreferenceDefaultLayoutDelegate::layoutPanneauSansScrollBoutons(
    QWidget& boutons, DCConteneurAutoLayout& conteneurBoutonsLangues, DCConteneurAutoLayout& conteneurLocal) {
    conteneurLocal.setEspacement(3, 3);
    conteneurLocal.setPadding(3, 0, 3, 0);
    conteneurBoutonsLangues.setPadding(3, kMargeBarreLangues, kMargeBarreLangues, kMargeBarreLangues);
    conteneurBoutonsLangues.setEspacement(8, 16);
    // The segments centred in a band that spans the bar inside its padding, at their full height.
    conteneurBoutonsLangues.disposition()->removeWidget(&boutons);
    auto* bande = new QWidget;
    auto* centrage = new QHBoxLayout(bande);
    centrage->setContentsMargins(0, 0, 0, 0);
    centrage->addStretch(1);
    centrage->addWidget(&boutons);
    centrage->addStretch(1);
    conteneurBoutonsLangues.ajouteSousVue(bande);
}

// ---- Groups and separators

void VuePreferenceDefaultLayoutDelegate::layoutGroupeSansTitre(DCConteneurAutoLayout& groupe,
                                                               DCConteneurAutoLayout&) {
    groupe.setEspacement(kEspacementHorizontal, kEspacementVertical);
}

void VuePreferenceDefaultLayoutDelegate::layoutCaseACocher(QWidget&, DCConteneurAutoLayout& conteneurEnfants,
                                                           DCConteneurAutoLayout&) {
    MetsEspacesDependants(conteneurEnfants);
}

// ---- Controls

void VuePreferenceDefaultLayoutDelegate::layoutCurseur(DCSliderAvecToolTips& curseur, QWidget* etiquette,
                                                       DCConteneurAutoLayout& conteneurLocal,
                                                       DCConteneurAutoLayout&) {
    conteneurLocal.setEspacement(8, 8);
    // 90 points unless the line is narrower: the slider gives way first.
    MetsLargeurPreferee(curseur, kLargeurCurseur);
    MetsResistanceCompressionHorizontale(curseur, kPrioriteLargeurCurseur);
    MetsResistanceEtiquette(etiquette);
}

void VuePreferenceDefaultLayoutDelegate::layoutBoutonsRadio(DCConteneurAutoLayout& conteneurRadios, QWidget*,
                                                            DCConteneurAutoLayout*, DCConteneurAutoLayout&) {
    conteneurRadios.setEspacement(20, 4);
}

void VuePreferenceDefaultLayoutDelegate::layoutBoutonRadio(QWidget&, DCConteneurAutoLayout& conteneurEnfants,
                                                           DCConteneurAutoLayout&) {
    MetsEspacesDependants(conteneurEnfants);
}

void VuePreferenceDefaultLayoutDelegate::layoutMenu(QWidget&, QWidget* etiquette, DCConteneurAutoLayout&,
                                                    DCConteneurAutoLayout&) {
    MetsResistanceEtiquette(etiquette);
}

void VuePreferenceDefaultLayoutDelegate::layoutChampDeTexte(QWidget& champ, DCConteneurAutoLayout&) {
    // Whatever the setting's maximum length (a column gives it no more: its size is fixed).
    champ.setFixedSize(kLargeurChampDeTexte, kHauteurChampDeTexte);
}

void VuePreferenceDefaultLayoutDelegate::layoutListeDeChaines(QWidget& vue,
                                                              DCConteneurAutoLayout& conteneur) {
    // 20 points from either edge of the container, whatever its padding.
    const QMargins padding = conteneur.padding();
    conteneur.MetsDebordement(&vue, padding.left() - kIndentation, padding.right() - kIndentation);
}

void VuePreferenceDefaultLayoutDelegate::layoutSelecteurDeCouleur(QWidget& puits, QWidget&,
                                                                  QWidget* etiquette, DCConteneurAutoLayout&,
                                                                  DCConteneurAutoLayout&) {
    MetsLargeurPreferee(puits, kLargeurPuitsCouleur);
    MetsResistanceCompressionHorizontale(puits, kPrioriteLargeurPuitsCouleur);
    puits.setFixedHeight(kHauteurPuitsCouleur);
    MetsResistanceEtiquette(etiquette);
}

void VuePreferenceDefaultLayoutDelegate::layoutSelecteurDePolice(QWidget&, QWidget& labelPoliceActuelle,
                                                                 QWidget&, QWidget* etiquette,
                                                                 DCConteneurAutoLayout&,
                                                                 DCConteneurAutoLayout&) {
    labelPoliceActuelle.setFixedWidth(kLargeurPolice);
    MetsResistanceEtiquette(etiquette);
}

void VuePreferenceDefaultLayoutDelegate::layoutRangee(DCConteneurAutoLayout& rangee, DCConteneurAutoLayout&) {
    rangee.setEspacement(20, 0);
    MetsResistanceCompressionHorizontale(rangee, kResistanceRangee);
}

void VuePreferenceDefaultLayoutDelegate::layoutHyperlien(QWidget& bouton, QWidget& vueLocale,
                                                         DCConteneurAutoLayout& conteneur) {
    // The button against the trailing edge of its local view, at its full height.
    auto* disposition = qobject_cast<QHBoxLayout*>(vueLocale.layout());
    if (!disposition) {
        delete vueLocale.layout();
        disposition = new QHBoxLayout(&vueLocale);
        disposition->setContentsMargins(0, 0, 0, 0);
        disposition->setSpacing(0);
        disposition->addStretch(1);
    }
    if (disposition->indexOf(&bouton) < 0)
        disposition->addWidget(&bouton);
    // The local view 12 points from the container's trailing edge, whatever its padding.
    conteneur.MetsDebordement(&vueLocale, 0, conteneur.padding().right() - kMargeHyperlien);
}

void VuePreferenceDefaultLayoutDelegate::layoutEditeurDeNombres(QWidget& champ, QWidget& stepper,
                                                                QWidget* etiquette,
                                                                DCConteneurAutoLayout& conteneurLocal,
                                                                DCConteneurAutoLayout&) {
    conteneurLocal.setEspacement(8, 0);
    champ.setFixedWidth(kLargeurChampDeTexte);
    conteneurLocal.MetsEspaceAvant(&stepper, 3);
    MetsResistanceEtiquette(etiquette);
}

void VuePreferenceDefaultLayoutDelegate::layoutBloc(DCConteneurAutoLayout& bloc, DCConteneurAutoLayout&) {
    bloc.setEspacement(kEspacementHorizontal, kEspacementVertical);
    bloc.setPadding(0, 0, 0, 0);
}

void VuePreferenceDefaultLayoutDelegate::layoutBlocIndentation(DCConteneurAutoLayout& bloc,
                                                               DCConteneurAutoLayout&) {
    MetsEspacesDependants(bloc);
}
