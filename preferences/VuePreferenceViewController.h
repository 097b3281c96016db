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
// The controls of settings (check boxes, sliders, radio buttons, menus, text fields, number editors,
// string lists, labels, colours and fonts) write their node at once and tell the delegate. Links open
// their address; action buttons hand their action to the application. A panel may carry a lock
// (administrator-locked settings) and a "Valeurs conseillées" bar.
//
// Main thread only.

#include "preferences/ContexteInterfacePreferences.h"
#include "preferences/StepperModel.h"

#include <QPointer>

#include <functional>
#include <QWidget>

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class ContexteSelecteurPolice;
class DCConteneurAutoLayout;
class IAutorisationAdmin;
class ListeDeChainesViewController;
class PrefsMacCocoa;
class PuitsCouleur;
class QColor;
class VueCadenas;
struct CouleurRVB;
namespace sdd {
class Valeur;
}
class PanneauPreferencesMaison;
class QAbstractButton;
class QComboBox;
class QFrame;
class QLineEdit;
class QObject;
class QScrollArea;
class Reglage;
class VuePreferenceDefaultLayoutDelegate;
class StepperReglage;
class VuePreferenceLayoutDelegate;

class VuePreferenceViewController : public StepperModelDelegate {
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

    // ---- Actions of the controls of single settings. Each finds its control's node (a control the
    // maps do not know changes nothing), writes it, and tells the delegate once.
    void checkBoxStateDidChange(QAbstractButton* caseACocher);
    // A check box governing the view that follows it: enables it with the box's state.
    void checkBoxGroupeDidChange(QAbstractButton* caseACocher);
    void curseurValueDidChange(QWidget* curseur);
    // The radio group (the node's parent) takes the button's value.
    void boutonRadioDidChange(QAbstractButton* bouton);
    // Walks the container's subviews in order: a radio button is on exactly when its value is
    // `valeur`; a dependent group is enabled exactly when the last button met before it has it.
    void ajusteEtatBoutonsRadioDansConteneur(QWidget& conteneur, int valeur);
    // The menu's item i stands for its i-th choice; an item past them changes nothing. The linguistic
    // settings of the context's set follow, then the controls (without notifications).
    void popUpButtonSelectionDidChange(QComboBox* menu);
    // A text field writes its text when editing ends; a number editor at each keystroke.
    void controlTextDidEndEditing(QLineEdit* champ);
    void controlTextDidChange(QLineEdit* champ);
    // A stepper click: the model's value goes to its setting, and the field shows it.
    void stepperValueDidChange(StepperModel& modele) override;

    // The models of the number editors, kept with the controller, in the order they were made.
    std::vector<StepperModel*> objectControllers() const;
    // The model and the stepper of a number editor's field; null for another view.
    StepperModel* stepperModelDuChamp(const QWidget* champ) const;
    StepperReglage* stepperDuChamp(const QWidget* champ) const;
    // The string-list editors of the panel, in the order they were made.
    std::vector<ListeDeChainesViewController*> viewControllersEnfants() const;

    // ---- Colour, font, link and action editors
    // The well's colour goes to its setting; the recommended-values button is re-evaluated.
    void selecteurDeCouleurDidChange(PuitsCouleur* puits);
    // "Couleur par défaut": the setting's default, stored and shown.
    void reinitialiseCouleurDefaut(QAbstractButton* bouton);
    void enregistreCouleur(const CouleurRVB& couleur, Reglage* reglage);
    // "Choisir": a non-modal font dialog over the settings window, serving the button's font row.
    void choisirPolice(QAbstractButton* bouton);
    // The font dialog opened last (null when none is open).
    QWidget* dialoguePolice() const { return monDialoguePolice; }
    // Opens the link's address in the browser.
    void hyperlien(QAbstractButton* bouton);
    // Hands the action of the button's setting to the application; writes nothing.
    void boutonAction(QAbstractButton* bouton);
    // How "affichePanneau" opens the settings at a node (by default, the application's).
    using AfficheurReglages = std::function<void(Reglage* noeud, int langue)>;
    void setAfficheurReglages(AfficheurReglages afficheur) { monAfficheurReglages = std::move(afficheur); }

    // ---- Recommended values and administrator lock
    // Resets the button's panel (for the language shown) to its recommended values.
    void valeursConseillees(QAbstractButton* bouton);
    // Enables the control's panel's button exactly when there is something to restore.
    void rafraichirBoutonValeursConseillees(QWidget* emetteur);
    // The button of the panel whose local container this is; null when the panel has no bar.
    static QAbstractButton* boutonValeursConseilleesDe(const QWidget& conteneurLocal);
    // Whether the settings store holds the administrator's unlock.
    bool reglageWikipediaAutorise() const;
    void setReglageWikipediaAutorise(bool autorise);
    // The check behind the lock (not owned; null: polkit's). The store whose unlock flag it sets
    // (not owned; null: the application's). What writes the locked settings when the lock closes
    // (empty: the store's privileged write).
    void setAutorisationAdmin(IAutorisationAdmin* autorisation) { monAutorisation = autorisation; }
    void setPrefs(PrefsMacCocoa* prefs) { mesPrefs = prefs; }
    using EcrivainReglagesVerrouillays = std::function<bool(const sdd::Valeur& dictionnaire)>;
    void setEcrivainReglagesVerrouillays(EcrivainReglagesVerrouillays ecrivain) {
        monEcrivainVerrouillays = std::move(ecrivain);
    }
    Reglage* reglageAvecAuthorizationView(const VueCadenas* cadenas) const;
    QWidget* conteneurAvecAuthorizationView(const VueCadenas* cadenas) const;
    void authorizationViewDidAuthorize(VueCadenas* cadenas);
    void authorizationViewReleasedAuthorization(VueCadenas* cadenas);
    // The user locks again: the locked settings are written; true.
    bool authorizationViewShouldDeauthorize(VueCadenas* cadenas);
    // A click on the lock: unlocks through the check, or locks again.
    void cadenasCliquay(VueCadenas* cadenas);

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

    // ---- Editors of single settings
    void construireGroupeCaseACocher(Reglage* reglage, DCConteneurAutoLayout& conteneur);
    void construireCaseACocher(Reglage* reglage, DCConteneurAutoLayout& conteneur, DCConteneurAutoLayout* groupeParent);
    void construireCurseur(Reglage* reglage, DCConteneurAutoLayout& conteneur, DCConteneurAutoLayout* groupeParent);
    void construireGroupeBoutonsRadio(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                      DCConteneurAutoLayout* groupeParent);
    void construireBoutonRadio(Reglage* reglage, DCConteneurAutoLayout& conteneur, DCConteneurAutoLayout* groupeParent);
    void construireMenu(Reglage* reglage, DCConteneurAutoLayout& conteneur, DCConteneurAutoLayout* groupeParent);
    // A choice appends its item to the menu.
    void construireChoixMenu(Reglage* reglage, QComboBox& menu);
    void construireChampDeTexte(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                DCConteneurAutoLayout* groupeParent);
    void construireListeDeChaines(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                  DCConteneurAutoLayout* groupeParent);
    void construireLabel(Reglage* reglage, DCConteneurAutoLayout& conteneur, DCConteneurAutoLayout* groupeParent);
    void construireEditeurDeNombres(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                    DCConteneurAutoLayout* groupeParent);
    // ---- Colour, font, link and action editors
    void construireSelecteurCouleur(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                    DCConteneurAutoLayout* groupeParent);
    void construireSelecteurPolice(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                   DCConteneurAutoLayout* groupeParent);
    void construireHyperlien(Reglage* reglage, DCConteneurAutoLayout& conteneur, DCConteneurAutoLayout* groupeParent);
    void construireBoutonAction(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                DCConteneurAutoLayout* groupeParent);
    void construireBoutonActionImage(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                     DCConteneurAutoLayout* groupeParent);
    // ---- Administrator lock and recommended values of scrolling panels
    void construireCadenas(Reglage* panneau, QWidget& cadre, DCConteneurAutoLayout& conteneurLocal);
    void construireBarreValeursConseillees(Reglage* panneau, QWidget& cadre, DCConteneurAutoLayout& conteneurLocal);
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
    friend class ContexteSelecteurPolice;
    // Tells the delegate of an edit.
    void signaleChangement();
    PrefsMacCocoa* prefs() const;
    IAutorisationAdmin& autorisation();
    // A check box of a setting (kinds 6 and 7), with its title, tooltip and state.
    QAbstractButton* creeCaseACocher(Reglage* reglage);

    // Language pages of a scrolling panel, in the frame's content.
    void construireSousPanneauxLangues(Reglage* panneau, QScrollArea& scroll, QFrame& cadre,
                                       DCConteneurAutoLayout& conteneurLocal, bool plusieurs);
    // The panel's pages, the interface language's first.
    std::vector<Reglage*> sousPanneauxDansLOrdre(Reglage* panneau) const;
    // The children of a panel with language pages that are not pages, below the pages.
    void construireSousVuesCommunesAuxLangues(Reglage* panneau, DCConteneurAutoLayout& conteneur);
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
    struct EditeurNombre {
        std::unique_ptr<StepperModel> modele;
        QPointer<QLineEdit> champ;
        QPointer<StepperReglage> stepper;
    };
    std::vector<EditeurNombre> mesEditeursNombres;
    std::vector<std::unique_ptr<ListeDeChainesViewController>> mesViewControllersEnfants;

    QPointer<QWidget> monDialoguePolice;
    AfficheurReglages monAfficheurReglages;
    IAutorisationAdmin* monAutorisation = nullptr;
    std::unique_ptr<IAutorisationAdmin> monAutorisationPolkit;
    PrefsMacCocoa* mesPrefs = nullptr;
    EcrivainReglagesVerrouillays monEcrivainVerrouillays;
};
