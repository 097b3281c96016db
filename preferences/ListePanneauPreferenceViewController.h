#pragma once

// ListePanneauPreferenceViewController: the left half of the preferences window. A source list of the
// sections of the settings tree with their panels (sections are headings: always expanded, never
// selected), and the presets button. Choosing a panel validates the one being left (an invalid panel
// stays shown with its message), then builds the chosen one with the panel generator inside the
// window's right container. A preset changes the edited copy only and refreshes the shown panel.
//
// Main thread only.

#include <QPointer>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

class ContexteInterfacePreferences;
class QMenu;
class QStandardItemModel;
class QToolButton;
class QTreeView;
class Reglage;
class VuePreferenceViewController;

class ListePanneauPreferenceViewController {
public:
    explicit ListePanneauPreferenceViewController(ContexteInterfacePreferences& contexte);
    ~ListePanneauPreferenceViewController();
    ListePanneauPreferenceViewController(const ListePanneauPreferenceViewController&) = delete;
    ListePanneauPreferenceViewController& operator=(const ListePanneauPreferenceViewController&) = delete;

    static std::unique_ptr<ListePanneauPreferenceViewController>
    listePanneauPreferencesAvecContexte(ContexteInterfacePreferences& contexte);

    // A section and its panels, in the tree's order.
    struct Section {
        Reglage* reglage = nullptr;
        std::vector<Reglage*> panneaux;
    };
    // Builds the rows from the merged root of the context's settings.
    void compileDonnees();
    const std::vector<Section>& donnees() const { return mesDonnees; }

    // The list and the presets button; its owner places it (and then owns it).
    QWidget* view() const { return maVue; }
    QTreeView* outlineView() const { return monArbre; }
    QToolButton* boutonJeuxDeReglages() const { return monBoutonJeux; }

    // Where the chosen panel goes (not owned); shows the selected panel.
    void setConteneurDetails(QWidget* conteneur);
    QWidget* conteneurDetails() const { return monConteneur; }

    // The row at that position of the fully expanded list, counting section rows from 0 (0: the first
    // panel).
    void afficherPanneau(int position);
    void afficherPanneauSelectionnay();

    // The generator of the shown panel.
    VuePreferenceViewController* vuePreferences() const { return maVuePreferences.get(); }
    // (section, panel) of the panel last shown; (-1, -1) before any.
    std::pair<int, int> dernierIndexPathSelectionnay() const { return monDernierIndex; }
    // Selects that (section, panel) row, as a click would.
    void selectionne(std::pair<int, int> index);
    // The (section, panel) row selected; (-1, -1) for none.
    std::pair<int, int> indexSelectionnay() const;

    // ---- Presets
    // Marks every preset whose bit is set in the edited copy's mask.
    void menuNeedsUpdate();
    // Applies the preset of that number to the edited copy and refreshes the shown panel.
    void jeuDeReglages(int numero);
    QMenu* menuJeux() const { return monMenuJeux; }

private:
    void outlineViewSelectionDidChange();

    ContexteInterfacePreferences& monContexte;
    std::vector<Section> mesDonnees;
    QPointer<QWidget> maVue;
    QTreeView* monArbre = nullptr;
    QStandardItemModel* monModele = nullptr;
    QToolButton* monBoutonJeux = nullptr;
    QMenu* monMenuJeux = nullptr;
    QPointer<QWidget> monConteneur;
    std::unique_ptr<VuePreferenceViewController> maVuePreferences;
    std::pair<int, int> monDernierIndex{-1, -1};
    bool monRetourEnCours = false;
};
