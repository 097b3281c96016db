#pragma once

// PreferencesMenuContextuel: the house pane "MenuContextuel" of the preferences window, in which the
// user lays out the section that the login agent adds to the contextual menu of other applications:
// the main menu and the Dictionnaires and Guides submenus as three lists (items moved by drag and drop
// or with two buttons), four check boxes, a preview menu and the sheet of excluded applications.
//
// The pane edits a copy of the program's menu model (Prefs), read when the pane is made and again at
// each opening of the window after a close; OK writes the model back and saves its file, writes the
// agent's two keys and sends the agent the reopen event twice (by name, then to its process).
//
// Main thread only.

#include "application/InfoMenuQuillane.h"
#include "preferences/ItemMenuContextuel.h"
#include "preferences/PanneauPreferencesMaison.h"
#include "vitrane/noyau/TexteAttribue.h"

#include <QAbstractListModel>
#include <QCheckBox>
#include <QListView>
#include <QObject>
#include <QPointer>
#include <QPushButton>

#include <array>
#include <memory>

class ListeApplicationsExclues;
class PreferencesMenuContextuel;
class QMenu;
class QMimeData;

// One of the three lists, over the pane's items.
class ModeleListeMenuContextuel : public QAbstractListModel {
public:
    ModeleListeMenuContextuel(const ListesMenuContextuel& listes, ListesMenuContextuel::eListe liste,
                              QObject* parent)
        : QAbstractListModel(parent), mesListes(listes), maListe(liste) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void recharge() {
        beginResetModel();
        endResetModel();
    }

private:
    const ListesMenuContextuel& mesListes;
    ListesMenuContextuel::eListe maListe;
};

// A list view of the pane: a drag source and a drop target whose rules are the pane's.
class TableMenuContextuel : public QListView {
public:
    TableMenuContextuel(PreferencesMenuContextuel& panneau, ListesMenuContextuel::eListe liste, QWidget* parent);
    ListesMenuContextuel::eListe liste() const { return maListe; }
    // The row above which a drop at that point goes (the row under it; below the last: the end).
    int ligneDeDepot(const QPoint& point) const;

protected:
    void startDrag(Qt::DropActions actions) override;
    void dragEnterEvent(QDragEnterEvent* evenement) override;
    void dragMoveEvent(QDragMoveEvent* evenement) override;
    void dropEvent(QDropEvent* evenement) override;

private:
    PreferencesMenuContextuel& monPanneau;
    ListesMenuContextuel::eListe maListe;
};

class PreferencesMenuContextuel : public QObject, public PanneauPreferencesMaison {
    Q_OBJECT
    Q_PROPERTY(bool sousMenuDictionnairesNestPasVide READ sousMenuDictionnairesNestPasVide NOTIFY
                   sousMenuDictionnairesNestPasVideChanged)
    Q_PROPERTY(bool sousMenuGuidesNestPasVide READ sousMenuGuidesNestPasVide NOTIFY sousMenuGuidesNestPasVideChanged)

public:
    PreferencesMenuContextuel();
    ~PreferencesMenuContextuel() override;
    static std::unique_ptr<PanneauPreferencesMaison> preferencesMenuContextuel();

    // ---- House pane
    // Writes everything the pane edits; false when the menu file could not be written (the user was
    // told, and the rest was written all the same).
    bool sauvegarderPreferences() override;
    QWidget* view() override;
    // The window closed: the edits are dropped, and the next opening reads the settings again.
    void nettoieReglage() override;

    // ---- The menu model
    void lireStructureMenuContextuel();
    // Writes the lists and flags into the program's model and saves its file (an alert when it cannot
    // be written: false), then sends the agent the reopen event by name.
    bool ecrireStructureMenuContextuel();
    void construireMenuContextuelApercu();

    // ---- Actions
    void cliqueMCtxlEnleverMenuPrincipal();
    void cliqueMCtxlAjouterMenuPrincipal();
    void cliqueMCtxlCheckRassembler();
    // When a list gets a selection the two others lose theirs; the buttons follow the selections.
    void tableViewSelectionDidChange(ListesMenuContextuel::eListe liste);

    // ---- The agent's 64-bit key ("DesactiverMC64Bits": true hides the section)
    bool lireBooleenAfficherMenuContextuelDansApplications64Bits() const;
    // Written only when it differs from what the domain holds now.
    void ecrireBooleenAfficherMenuContextuelDansApplications64Bits(bool afficher);

    // ---- Drag and drop
    // The drag data of those rows of a list.
    QMimeData* donneesGlisser(ListesMenuContextuel::eListe liste, const std::vector<int>& lignes) const;
    // Whether a drag may end on that list (then always as a move): the side rules only.
    bool valideDepot(ListesMenuContextuel::eListe cible, const QMimeData* donnees) const;
    // The drop itself: refused when the drag does not come from one of the three lists of the shown
    // pane, or its data do not read; otherwise the items move above row `ligne` of the target.
    bool accepteDepot(const QObject* source, ListesMenuContextuel::eListe cible, const QMimeData* donnees,
                      int ligne);

    // ---- State and views
    bool sousMenuDictionnairesNestPasVide() const;
    bool sousMenuGuidesNestPasVide() const;
    const ListesMenuContextuel& listes() const { return mesListes; }
    bool afficherMenuContextuel64Bits() const { return monAfficher64Bits; }
    void setAfficherMenuContextuel64Bits(bool afficher);
    // The titles of the gather, Dictionnaires and Guides boxes, interpreted.
    static TexteAttribue DonneTitreCase(int numero);
    TableMenuContextuel* table(ListesMenuContextuel::eListe liste) const { return mesTables[liste]; }
    QPushButton* boutonEnleverMCtxl() const { return monBoutonEnlever; }
    QPushButton* boutonAjouterMCtxl() const { return monBoutonAjouter; }
    QPushButton* boutonApercu() const { return monBoutonApercu; }
    QPushButton* boutonApplicationsExclues() const { return monBoutonExclues; }
    QCheckBox* caseOption(int numero) const { return mesCases[numero]; }
    QMenu* menuCtxlApercu() const { return monApercu.get(); }
    ListeApplicationsExclues& applicationsExclues() const { return *mesApplicationsExclues; }

signals:
    void sousMenuDictionnairesNestPasVideChanged();
    void sousMenuGuidesNestPasVideChanged();

private:
    void relisTout();
    // After a change of the lists: views, properties and preview follow.
    void listesOntChange();
    void rafraichisCases();
    void rafraichisBoutons();
    std::vector<int> lignesChoisies(ListesMenuContextuel::eListe liste) const;

    InfoMenuQuillane monMenu; // the copy being edited (its catalogue names the entries)
    ListesMenuContextuel mesListes;
    bool monAfficher64Bits = true;
    bool maRelectureAFaire = false;
    std::array<ModeleListeMenuContextuel*, 3> mesModeles{};
    std::unique_ptr<QMenu> monApercu;
    ListeApplicationsExclues* mesApplicationsExclues = nullptr;

    QPointer<QWidget> maVue;
    std::array<QPointer<TableMenuContextuel>, 3> mesTables;
    QPointer<QPushButton> monBoutonEnlever, monBoutonAjouter, monBoutonApercu, monBoutonExclues;
    std::array<QPointer<QCheckBox>, 4> mesCases;
};

// Registers the pane under "MenuContextuel" in the house panes' factory (once, at start-up).
void EnregistrePanneauMenuContextuel();
