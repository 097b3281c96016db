#pragma once

// How a settings panel generated from a settings tree is laid out. The generator builds views and
// containers but decides no size, spacing or placement: at each step it hands the views it just made
// to its layout delegate. VuePreferenceDefaultLayoutDelegate is the layout of the preferences window;
// a panel shown elsewhere (inside the list of detections) takes a subclass that lays a few steps out
// differently; after a change of the interface language the panel tells the delegate.
//
// Containers are auto-layout containers (padding, spacing, subviews in order, columns); what
// constraints would say becomes paddings, spacings, fixed or preferred sizes, the order in which
// views give way when space lacks, and the views that take what is left over. A null label (a
// control without title) skips the steps of the label; the others are done.

#include "vitrane/DCConteneurAutoLayout.h"

class DCSliderAvecToolTips;
class QFrame;
class QScrollArea;
class QWidget;

class VuePreferenceLayoutDelegate {
public:
    virtual ~VuePreferenceLayoutDelegate() = default;

    // ---- Panels
    // The outermost container of the view.
    virtual void layoutConteneurGlobal(DCConteneurAutoLayout& conteneur) = 0;
    // A scrolling panel in its frame, with or without a language bar (buttons, or one label) above
    // and a bottom bar below.
    virtual void layoutPanneauCadre(QScrollArea& scroll, QFrame& cadre, bool aDesBoutonsLangues,
                                    bool aUneEtiquetteLangue, bool aUneBarreInferieure) = 0;
    virtual void layoutPanneauBoutonsLangues(QScrollArea& scroll,
                                             DCConteneurAutoLayout& conteneurBoutonsLangues,
                                             bool aDesBoutonsLangues, DCConteneurAutoLayout& conteneurLocal,
                                             QFrame& cadre, QWidget& separateur) = 0;
    // The lock of a panel that needs administrator rights.
    virtual void layoutCadenas(QWidget& cadenas) = 0;
    virtual void layoutPanneauBarreInferieure(QScrollArea& scroll, QFrame& cadre, QWidget& barreInferieure,
                                              QWidget& boutonValeursConseillees) = 0;
    // The last step of a scrolling panel: its content in the scroll view, its frame in the container.
    virtual void layoutPanneauConteneurLocal(QScrollArea& scroll, QFrame& cadre,
                                             DCConteneurAutoLayout& conteneurLocal,
                                             DCConteneurAutoLayout& conteneur) = 0;
    // A panel without scrolling whose languages are the segments of a control.
    virtual void layoutPanneauSansScrollBoutons(QWidget& boutons,
                                                DCConteneurAutoLayout& conteneurBoutonsLangues,
                                                DCConteneurAutoLayout& conteneurLocal) = 0;

    // ---- Groups and separators
    virtual void layoutGroupeTitre(DCConteneurAutoLayout& groupe, QWidget& titre,
                                   DCConteneurAutoLayout& conteneur) = 0;
    virtual void layoutGroupeSansTitre(DCConteneurAutoLayout& groupe, DCConteneurAutoLayout& conteneur) = 0;
    virtual void layoutGroupeCaseACocher(DCConteneurAutoLayout& groupe, QWidget& caseACocher,
                                         DCConteneurAutoLayout& conteneur) = 0;
    virtual void layoutSeparateurDeGroupes(QWidget& separateur, DCConteneurAutoLayout& conteneur) = 0;
    // A check box and the container of the settings that depend on it.
    virtual void layoutCaseACocher(QWidget& caseACocher, DCConteneurAutoLayout& conteneurEnfants,
                                   DCConteneurAutoLayout& conteneur) = 0;

    // ---- Controls (labels may be null)
    virtual void layoutCurseur(DCSliderAvecToolTips& curseur, QWidget* etiquette,
                               DCConteneurAutoLayout& conteneurLocal, DCConteneurAutoLayout& conteneur) = 0;
    virtual void layoutBoutonsRadio(DCConteneurAutoLayout& conteneurRadios, QWidget* etiquette,
                                    DCConteneurAutoLayout* conteneurLocal,
                                    DCConteneurAutoLayout& conteneur) = 0;
    virtual void layoutBoutonRadio(QWidget& boutonRadio, DCConteneurAutoLayout& conteneurEnfants,
                                   DCConteneurAutoLayout& conteneur) = 0;
    virtual void layoutMenu(QWidget& menu, QWidget* etiquette, DCConteneurAutoLayout& conteneurLocal,
                            DCConteneurAutoLayout& conteneur) = 0;
    virtual void layoutChampDeTexte(QWidget& champ, DCConteneurAutoLayout& conteneur) = 0;
    virtual void layoutListeDeChaines(QWidget& vue, DCConteneurAutoLayout& conteneur) = 0;
    virtual void layoutSelecteurDeCouleur(QWidget& puits, QWidget& boutonDefaut, QWidget* etiquette,
                                          DCConteneurAutoLayout& conteneurLocal,
                                          DCConteneurAutoLayout& conteneur) = 0;
    virtual void layoutSelecteurDePolice(QWidget& boutonChoisir, QWidget& labelPoliceActuelle,
                                         QWidget& boutonDefaut, QWidget* etiquette,
                                         DCConteneurAutoLayout& contextePolice,
                                         DCConteneurAutoLayout& conteneur) = 0;
    virtual void layoutRangee(DCConteneurAutoLayout& rangee, DCConteneurAutoLayout& conteneur) = 0;
    virtual void layoutHyperlien(QWidget& bouton, QWidget& vueLocale, DCConteneurAutoLayout& conteneur) = 0;
    virtual void layoutEditeurDeNombres(QWidget& champ, QWidget& stepper, QWidget* etiquette,
                                        DCConteneurAutoLayout& conteneurLocal,
                                        DCConteneurAutoLayout& conteneur) = 0;
    // A block laid out flush, and one indented.
    virtual void layoutBloc(DCConteneurAutoLayout& bloc, DCConteneurAutoLayout& conteneur) = 0;
    virtual void layoutBlocIndentation(DCConteneurAutoLayout& bloc, DCConteneurAutoLayout& conteneur) = 0;

    // After the panel's interface language changed; nothing by default.
    virtual void didChangeLangue() {}
};

// The layout of the preferences window's panels. Every value is a constant a subclass may read.
class VuePreferenceDefaultLayoutDelegate : public VuePreferenceLayoutDelegate {
public:
    static constexpr int kEspacementHorizontal = 20;
    static constexpr int kEspacementVertical = 8;
    static constexpr int kEspaceAvantSeparateur = 10;
    static constexpr int kIndentation = 20;
    // A label gives way before a row, and a slider's preferred width before both.
    static constexpr int kResistanceEtiquette = 488;
    static constexpr int kResistanceRangee = 499;
    static constexpr int kPrioriteLargeurCurseur = 250;
    static constexpr int kLargeurCurseur = 90;
    static constexpr int kLargeurChampDeTexte = 34;
    static constexpr int kHauteurChampDeTexte = 18;
    static constexpr int kLargeurPuitsCouleur = 44;
    static constexpr int kPrioriteLargeurPuitsCouleur = 498;
    static constexpr int kHauteurPuitsCouleur = 23;
    static constexpr int kLargeurPolice = 150;
    static constexpr int kMargeHyperlien = 12;
    static constexpr int kLargeurCadenas = 350;
    static constexpr int kMargeBarreLangues = 18;

    void layoutConteneurGlobal(DCConteneurAutoLayout& conteneur) override;
    void layoutPanneauCadre(QScrollArea& scroll, QFrame& cadre, bool aDesBoutonsLangues,
                            bool aUneEtiquetteLangue, bool aUneBarreInferieure) override;
    void layoutPanneauBoutonsLangues(QScrollArea& scroll, DCConteneurAutoLayout& conteneurBoutonsLangues,
                                     bool aDesBoutonsLangues, DCConteneurAutoLayout& conteneurLocal,
                                     QFrame& cadre, QWidget& separateur) override;
    void layoutCadenas(QWidget& cadenas) override;
    void layoutPanneauBarreInferieure(QScrollArea& scroll, QFrame& cadre, QWidget& barreInferieure,
                                      QWidget& boutonValeursConseillees) override;
    void layoutPanneauConteneurLocal(QScrollArea& scroll, QFrame& cadre,
                                     DCConteneurAutoLayout& conteneurLocal,
                                     DCConteneurAutoLayout& conteneur) override;
    void layoutPanneauSansScrollBoutons(QWidget& boutons, DCConteneurAutoLayout& conteneurBoutonsLangues,
                                        DCConteneurAutoLayout& conteneurLocal) override;

    // Spacing 20 across and 8 down; padding top 8, left 20, bottom 8, right 8.
    void layoutGroupeTitre(DCConteneurAutoLayout& groupe, QWidget&, DCConteneurAutoLayout&) override {
        MetsEspacesGroupe(groupe);
    }
    void layoutGroupeSansTitre(DCConteneurAutoLayout& groupe, DCConteneurAutoLayout& conteneur) override;
    void layoutGroupeCaseACocher(DCConteneurAutoLayout& groupe, QWidget&, DCConteneurAutoLayout&) override {
        MetsEspacesGroupe(groupe);
    }
    // The separator's top 10 points below the bottom of the subview before it.
    void layoutSeparateurDeGroupes(QWidget& separateur, DCConteneurAutoLayout& conteneur) override {
        conteneur.MetsEspaceAvant(&separateur, kEspaceAvantSeparateur);
    }
    void layoutCaseACocher(QWidget& caseACocher, DCConteneurAutoLayout& conteneurEnfants,
                           DCConteneurAutoLayout& conteneur) override;

    void layoutCurseur(DCSliderAvecToolTips& curseur, QWidget* etiquette,
                       DCConteneurAutoLayout& conteneurLocal, DCConteneurAutoLayout& conteneur) override;
    void layoutBoutonsRadio(DCConteneurAutoLayout& conteneurRadios, QWidget* etiquette,
                            DCConteneurAutoLayout* conteneurLocal, DCConteneurAutoLayout& conteneur) override;
    void layoutBoutonRadio(QWidget& boutonRadio, DCConteneurAutoLayout& conteneurEnfants,
                           DCConteneurAutoLayout& conteneur) override;
    void layoutMenu(QWidget& menu, QWidget* etiquette, DCConteneurAutoLayout& conteneurLocal,
                    DCConteneurAutoLayout& conteneur) override;
    void layoutChampDeTexte(QWidget& champ, DCConteneurAutoLayout& conteneur) override;
    void layoutListeDeChaines(QWidget& vue, DCConteneurAutoLayout& conteneur) override;
    void layoutSelecteurDeCouleur(QWidget& puits, QWidget& boutonDefaut, QWidget* etiquette,
                                  DCConteneurAutoLayout& conteneurLocal,
                                  DCConteneurAutoLayout& conteneur) override;
    void layoutSelecteurDePolice(QWidget& boutonChoisir, QWidget& labelPoliceActuelle, QWidget& boutonDefaut,
                                 QWidget* etiquette, DCConteneurAutoLayout& contextePolice,
                                 DCConteneurAutoLayout& conteneur) override;
    void layoutRangee(DCConteneurAutoLayout& rangee, DCConteneurAutoLayout& conteneur) override;
    void layoutHyperlien(QWidget& bouton, QWidget& vueLocale, DCConteneurAutoLayout& conteneur) override;
    void layoutEditeurDeNombres(QWidget& champ, QWidget& stepper, QWidget* etiquette,
                                DCConteneurAutoLayout& conteneurLocal,
                                DCConteneurAutoLayout& conteneur) override;
    void layoutBloc(DCConteneurAutoLayout& bloc, DCConteneurAutoLayout& conteneur) override;
    void layoutBlocIndentation(DCConteneurAutoLayout& bloc, DCConteneurAutoLayout& conteneur) override;

    // The layout of a frame's content (a column without padding or spacing), made on first use.
    static DispositionAutoLayout& DonneDispositionCadre(QFrame& cadre);

protected:
    static void MetsEspacesGroupe(DCConteneurAutoLayout& groupe) {
        groupe.setEspacement(kEspacementHorizontal, kEspacementVertical);
        groupe.setPadding(8, kIndentation, 8, 8);
    }
    // Dependent settings, indented by 20 under their check box or radio button.
    static void MetsEspacesDependants(DCConteneurAutoLayout& conteneur) {
        conteneur.setEspacement(kEspacementHorizontal, kEspacementVertical);
        conteneur.setPadding(0, kIndentation, 0, 8);
    }
    static void MetsResistanceEtiquette(QWidget* etiquette) {
        if (etiquette)
            MetsResistanceCompressionHorizontale(*etiquette, kResistanceEtiquette);
    }
};
