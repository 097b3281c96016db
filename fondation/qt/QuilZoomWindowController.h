#pragma once

// QuilZoomWindowController: the common controller of the module windows (corrector, dictionaries,
// guides, personal dictionaries) and of the application's documents. It gives them:
// - the toolbar items they share (corrector, dictionaries, guides, the works switch, the text-size
//   switch), with the desktop's icons;
// - the text-size factor on a natural-log scale (EchelleZoom) with its bounds, its zoom commands,
//   trackpad pinch and smart zoom;
// - the toolbar display-mode commands, the print command, and the validation of its commands;
// - the dictionaries and guides menus of the toolbar, refilled for the window's language.
//
// A size change is announced by changerTaille(); the window reads DonneMultiplicateurTaille, applies it
// and saves the factor. The works commands come out as correcteurDemande, dictionnairesDemandes and
// guidesDemandes, for the window to send with its own text.
//
// What it needs of the application (its works menus, the user defaults) is installed once by the
// application (InstalleServices); what prints a window is given by the window (MetsImpression) or by a
// subclass (printFenetre). The controller is a child of its window. Main thread only.

#include "fondation/DirectionBalayage.h"
#include "fondation/qt/EchelleZoom.h"
#include "fondation/qt/QuilToolbarItem.h"
#include "fondrel/UniChaine.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class IDefautsUtilisateur;
class QAction;
class QKeyEvent;
class QMainWindow;
class QMenu;
class QMenuBar;
class QNativeGestureEvent;
class QToolBar;
class QToolButton;
class QUndoStack;

class QuilZoomWindowController : public QObject, public IValidateurBarreOutils {
    Q_OBJECT
public:
    // What the module windows need of the application.
    struct Services {
        // The Dictionaries (guides false) or Guides (guides true) submenu of the application's Works
        // menu, which the toolbar's menus copy; null while there is none.
        std::function<QMenu*(bool guides)> menuOuvrages;
        // The panel that an item of those menus (or of a copy) stands for.
        std::function<int(const QAction& element)> panneauElement;
        // Empties a toolbar menu and fills it with the works of a language; `commande` receives the
        // panel of the item chosen.
        std::function<void(bool guides, int langue, QMenu* menu, std::function<void(int panneau)> commande)>
            remplisMenu;
        // Where the module windows keep their factor (null: not kept). Not owned.
        IDefautsUtilisateur* defauts = nullptr;
        // The application's main menus (the menus themselves, which every window's bar shows); null
        // while there are none.
        std::function<QMenuBar*()> barreMenus;
    };
    static void InstalleServices(Services services);
    static const Services& DonneServices();

    static constexpr const char* kCleFacteurEchelle = "facteurEchelle";
    // Identifiers of the shared toolbar items, and of the separators and spaces between items.
    static constexpr const char* kIdCorrecteur = "Corr";
    static constexpr const char* kIdDictionnaires = "Dico";
    static constexpr const char* kIdGuides = "Gram";
    static constexpr const char* kIdOuvrages = "DicoGuid";
    static constexpr const char* kIdTaille = "TailleTexte";
    static constexpr const char* kIdSeparateur = "Separateur";
    static constexpr const char* kIdEspace = "Espace";
    static constexpr const char* kIdEspaceFlexible = "EspaceFlexible";
    // Tags of the display-mode commands.
    static constexpr int kModeIconesSeules = 0;
    static constexpr int kModeIconesEtTexte = 1;

    enum class Commande { ZoomPlus, ZoomMoins, ZoomNormal, IconesSeules, IconesEtTexte, Imprimer };

    // The window (not owned; it owns the controller) receives the toolbar.
    explicit QuilZoomWindowController(QMainWindow* fenetre);
    ~QuilZoomWindowController() override;

    // The controller of the window that shows this widget; null when that window has none.
    static QuilZoomWindowController* DonnePourFenetre(const QWidget* widget);

    QMainWindow* DonneFenetre() const { return maFenetre; }
    QToolBar* DonneBarreOutils() const { return maBarreOutils; }

    // ---- Toolbar
    // Appends the shared item of that identifier (or a separator, a space, a flexible space) and
    // gives it; null for any other identifier, whose item belongs to the window.
    QAction* AjouteElementPartage(const QString& identifiant);
    // Appends the items of those identifiers in order; the unknown ones are skipped.
    void ConstruisBarreOutils(const QStringList& identifiants);
    // The toolbar's item of that identifier (the last one when there are several); null when none.
    QAction* DonneElement(const QString& identifiant) const;
    // The toolbar's delegate, asked after a view item's target (not owned; may be null).
    void MetsDelegueBarreOutils(IValidateurBarreOutils* delegue) { monDelegue = delegue; }
    IValidateurBarreOutils* DonneDelegueBarreOutils() const { return monDelegue; }
    // Every view item of the toolbar and every command asks its validation (also done whenever the
    // focus moves).
    void ValideElements();
    // The language whose works fill the toolbar's menus.
    int DonneLangue() const { return maLangue; }
    void MetsLangue(int langue) { maLangue = langue; }
    // The menu of the dictionaries (guides false) or guides button; null before the item is made.
    QMenu* DonneMenuBouton(bool guides) const { return guides ? monMenuGuides : monMenuDictionnaires; }

    // ---- Text size
    // e^factor, the factor first brought within its bounds.
    float DonneMultiplicateurTaille();
    double DonneFacteurEchelle() const { return monEchelle.DonneFacteur(); }
    // Nothing counts as 0; the buttons follow, no size change is announced.
    void PrendsFacteurEchelle(std::optional<double> facteur);
    void AjusteBoutonsZoom();
    // Smaller (−1), larger (1), any other tag or none: normal size. Announces the change.
    void CmdZoom(std::optional<int> tag);
    // 1 the dictionaries, 2 the guides; nothing for another tag or none.
    void CmdDicoGuid(std::optional<int> tag);
    void Pince(double grossissement);
    void ZoomIntelligent();
    // A pinch or smart-zoom gesture: handled (true) or not for the controller.
    bool TraiteGeste(const QNativeGestureEvent& geste);
    // A horizontal swipe over the window (a swipe gesture, or a trackpad scroll mainly horizontal):
    // true when the window moved in its history for it. Windows without history take none.
    virtual bool swipeWithEvent(eDirectionBalayage direction) { return false; }
    // The factor in the user defaults, in the dictionary named by the window's key.
    void EnregistreFacteurEchelle(const UniChaine& cleFenetre) const;
    void RestaureFacteurEchelle(const UniChaine& cleFenetre);

    // ---- Display mode and printing
    // Tag 0: icons only; any other tag: icons and labels.
    void personnaliserBarreOutils(int tag);
    bool EstModeIconesSeules() const;
    // What prints the window (empty: nothing to print, the command is disabled).
    void MetsImpression(std::function<void()> imprime) { monImpression = std::move(imprime); }
    // Prints through what the window gave; subclasses print their own way.
    virtual void printFenetre();
    virtual bool EstImpressionPossible() const { return static_cast<bool>(monImpression); }

    // ---- Undo
    // The one stack of a window whose views share their undo (null: each view undoes its own edits).
    virtual QUndoStack* DonnePileUndo() const { return nullptr; }
    // Undo and redo on that stack, with what the window does around them.
    virtual void Annule();
    virtual void Retablis();

    // ---- Commands
    // The menu command (owned by the controller), for the window's menus.
    QAction* DonneCommande(Commande commande) const;
    // Whether the item may be used now; a display-mode item is also checked or not. Items that are
    // not the controller's are enabled.
    virtual bool validateMenuItem(QAction* element);
    // Every view item may be used; subclasses restrict.
    bool validateToolbarItem(const QuilToolbarItem& element) override;
    // A key that the window's views left: runs the usable command it is the shortcut of.
    virtual bool performKeyEquivalent(const QKeyEvent& evenement);

signals:
    void changerTaille();
    void correcteurDemande();
    // panneau 0: the window's choice.
    void dictionnairesDemandes(int panneau);
    void guidesDemandes(int panneau);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QuilToolbarItem* CreeElement(const QString& identifiant, const QString& libelle, QWidget* vue);
    QWidget* CreeVue(const QList<QToolButton*>& boutons, const QString& libelle);
    QToolButton* CreeBouton(const QIcon& icone, const QString& bulle);
    QMenu* CreeCopieMenuOuvrages(bool guides, QWidget* parent);
    void RemplisMenuBouton(bool guides);
    void AppliqueModeAffichage();

    QMainWindow* maFenetre;
    QToolBar* maBarreOutils;
    EchelleZoom monEchelle;
    int maLangue = 0;
    IValidateurBarreOutils* monDelegue = nullptr;
    std::function<void()> monImpression;
    QMenu* monMenuDictionnaires = nullptr;
    QMenu* monMenuGuides = nullptr;
    std::vector<QAction*> mesCommandes;
};
