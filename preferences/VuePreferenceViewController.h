#pragma once

// VuePreferenceViewController: the view of one panel of the settings tree, generated from its nodes
// (a control or a container per node, depth first, in the children's order) and laid out by its
// layout delegate. It reads the panel and the preferred language from its context (not owned: the
// owner keeps the context as long as the controller), and tells its delegate after every edit.
//
// The view is built once, when first asked for, from the context's panel at that moment. It belongs
// to whoever places it; the controller deletes it only when nobody did. The maps from views to nodes
// hold their views weakly: whichever of the view and the controller goes first, nothing dangles.
//
// The controls of single settings, the colour, font, link and action editors, the administrator lock
// and the recommended-values bar have their builders declared here; until they are written they make
// nothing, and their nodes show as nothing.
//
// Main thread only.

#include "preferences/ContexteInterfacePreferences.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class DCConteneurAutoLayout;
class PanneauPreferencesMaison;
class QFrame;
class QObject;
class QScrollArea;
class Reglage;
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

    // The panel's view, built on the first call; null for a panel that makes nothing, and once whoever
    // placed it deleted it.
    virtual QWidget* view();
    // Brings every control back in line with its setting, in the order they were made;
    // `avecNotifications` also re-sends their change actions. `parUnControle`: a control of the panel
    // asks (false: its owner does).
    virtual void rafraichirEtatReglages(bool parUnControle, bool avecNotifications);

    // The language page shown now; null when the panel has none.
    Reglage* langueCourante() const { return maLangueCourante; }

    // ---- The maps of the generated views (live views only, in the order they were recorded)
    Reglage* reglageSelonVue(const QWidget* vue) const;
    QWidget* vueSelonReglage(const Reglage* reglage) const;
    std::vector<std::pair<QWidget*, Reglage*>> reglagesSelonVues() const;
    std::vector<std::pair<Reglage*, QWidget*>> vuesSelonReglages() const;
    // A language page of a panel without scrolling: its container and its node, by display index.
    struct PanneauLangue {
        QPointer<QWidget> panneau;
        Reglage* reglage = nullptr;
    };
    const std::map<int, PanneauLangue>& panneauxSelonLangue() const { return mesPanneauxSelonLangue; }
    // The container of a language button's page; null for another view.
    QWidget* conteneurSelonBoutonLangue(const QWidget* bouton) const;

    // The action of the language buttons and of the language segmented control.
    void boutonLangueDidChange(QWidget* emetteur);

    // ---- Helpers
    // The node itself or its nearest ancestor of that kind; null when none.
    static Reglage* trouveAncetreDe(Reglage* reglage, int type);
    // A transparent, borderless box without title.
    static QWidget* plainBox(QWidget* parent = nullptr);

protected:
    // Whether the shared linguistic preferences ask for the display of both languages.
    virtual bool affichageMultilingue() const;

    // ---- Walk and dispatch
    // A new column holding the node's view.
    DCConteneurAutoLayout* construireVueAvecReglage(Reglage* reglage);
    void construireVueAvecReglage(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                  DCConteneurAutoLayout* groupeParent);
    void construireSousVues(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                            DCConteneurAutoLayout* groupeParent);
    // Only the children of that kind; the others are skipped.
    void construireSousVues(Reglage* reglage, int typeReglage, DCConteneurAutoLayout& conteneur,
                            DCConteneurAutoLayout* groupeParent);
    void construireSeparateurGroupeDansConteneur(DCConteneurAutoLayout& conteneur);

    // ---- Builders of panels, groups, rows, blocks, spacers and house panes
    void construirePanneau(Reglage* reglage, DCConteneurAutoLayout& conteneur, DCConteneurAutoLayout* groupeParent);
    void construirePanneauSansScroll(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                     DCConteneurAutoLayout* groupeParent);
    void construireGroupe(Reglage* reglage, DCConteneurAutoLayout& conteneur);
    void construireRangee(Reglage* reglage, DCConteneurAutoLayout& conteneur, DCConteneurAutoLayout* groupeParent);
    void construireBlocIndentation(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                   DCConteneurAutoLayout* groupeParent);
    void construireEspacement(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                              DCConteneurAutoLayout* groupeParent);
    void construirePanneauMaison(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                 DCConteneurAutoLayout* groupeParent);

    // ---- Editors of single settings (not written yet: they make nothing)
    void construireGroupeCaseACocher(Reglage* reglage, DCConteneurAutoLayout& conteneur);
    void construireCaseACocher(Reglage* reglage, DCConteneurAutoLayout& conteneur, DCConteneurAutoLayout* groupeParent);
    void construireCurseur(Reglage* reglage, DCConteneurAutoLayout& conteneur, DCConteneurAutoLayout* groupeParent);
    void construireGroupeRadio(Reglage* reglage, DCConteneurAutoLayout& conteneur, DCConteneurAutoLayout* groupeParent);
    void construireBoutonRadio(Reglage* reglage, DCConteneurAutoLayout& conteneur, DCConteneurAutoLayout* groupeParent);
    void construireMenu(Reglage* reglage, DCConteneurAutoLayout& conteneur, DCConteneurAutoLayout* groupeParent);
    void construireChampTexte(Reglage* reglage, DCConteneurAutoLayout& conteneur, DCConteneurAutoLayout* groupeParent);
    void construireListeDeChaines(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                  DCConteneurAutoLayout* groupeParent);
    void construireEtiquette(Reglage* reglage, DCConteneurAutoLayout& conteneur, DCConteneurAutoLayout* groupeParent);
    void construireEditeurNombre(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                 DCConteneurAutoLayout* groupeParent);
    // ---- Colour, font, link and action editors (not written yet: they make nothing)
    void construireSelecteurCouleur(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                    DCConteneurAutoLayout* groupeParent);
    void construireSelecteurPolice(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                   DCConteneurAutoLayout* groupeParent);
    void construireHyperlien(Reglage* reglage, DCConteneurAutoLayout& conteneur, DCConteneurAutoLayout* groupeParent);
    void construireBoutonAction(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                DCConteneurAutoLayout* groupeParent);
    void construireBoutonActionImage(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                     DCConteneurAutoLayout* groupeParent);
    // ---- Administrator lock and recommended values of scrolling panels (not written yet)
    void construireCadenas(Reglage* panneau, QWidget& cadre, DCConteneurAutoLayout& conteneurLocal);
    void construireBarreValeursConseillees(Reglage* panneau, QWidget& cadre, DCConteneurAutoLayout& conteneurLocal);
    void rafraichirBoutonValeursConseillees(QWidget* emetteur);
    // A control of the panel brings its node back in line (pop-up buttons, check boxes, radio
    // buttons, sliders: their editors say how); nothing for another view.
    void rafraichirVue(QWidget& vue, Reglage& reglage, bool avecNotifications);

    // Records the view as the node's, in both maps.
    void enregistre(QWidget* vue, Reglage* reglage);
    // Only view → node (language buttons).
    void enregistreVue(QWidget* vue, Reglage* reglage);
    // The object that carries the panel's connections: they end with the controller.
    QObject* gardien() const { return monGardien.get(); }

private:
    // Language pages of a scrolling panel, in the frame's content.
    void construireSousPanneauxLangues(Reglage* panneau, QScrollArea& scroll, QFrame& cadre,
                                       DCConteneurAutoLayout& conteneurLocal, bool plusieurs);
    // The panel's pages, the interface language's first.
    std::vector<Reglage*> sousPanneauxDansLOrdre(Reglage* panneau) const;
    void basculeSegment(int segment);

    ContexteInterfacePreferences& monContexte;
    VuePreferenceViewControllerDelegate* monDelegate = nullptr;
    VuePreferenceLayoutDelegate* monLayoutDelegate = nullptr;
    std::unique_ptr<VuePreferenceDefaultLayoutDelegate> monDefaultLayoutDelegate;
    std::unique_ptr<QObject> monGardien;

    QPointer<QWidget> maVue;
    bool maVueConstruite = false;
    Reglage* maLangueCourante = nullptr;

    struct EntreeVue {
        QPointer<QWidget> vue;
        Reglage* reglage = nullptr;
    };
    std::vector<EntreeVue> mesReglagesSelonVues;
    std::unordered_map<const QWidget*, std::size_t> monIndexVues;
    std::vector<std::pair<Reglage*, QPointer<QWidget>>> mesVuesSelonReglages;
    std::unordered_map<const Reglage*, std::size_t> monIndexReglages;
    std::map<int, PanneauLangue> mesPanneauxSelonLangue;
    std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> mesConteneursSelonBoutons;
    // Panes made for a context that keeps none.
    std::vector<std::unique_ptr<PanneauPreferencesMaison>> mesPanneauxMaison;
};
