#pragma once

// PreferencesComplementsUtilisateur: the house pane "ComplementsUtilisateur" of the preferences
// window, in which the user keeps their own search complements as a two-column table (name,
// address) with add and remove buttons. The pane edits the list-of-strings setting of the window's
// edited copy that the generator hands it at each build (setReglage), and reloads its rows from it
// then: what Annuler dropped with the copy never comes back. Every address edit and every removal
// is saved at once into that copy; OK saves the rest and applies the copy. The panel is locked by an
// administrator: locked, the panel disables the pane with its other controls.
//
// An edit that ends empty removes the complement edited; Return ends an edit in place.
//
// Main thread only.

#include "preferences/ComplementRecherche.h"
#include "preferences/PanneauPreferencesMaison.h"
#include "vitrane/DCConteneurAutoLayout.h"

#include <QAbstractTableModel>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

#include <memory>
#include <vector>

class PreferencesComplementsUtilisateur;

// The pane's root view: 20 points from its superview's sides.
class ConteneurListeComplementsUtilisateur : public DCConteneurAutoLayout {
public:
    static constexpr int kMarge = 20;
    explicit ConteneurListeComplementsUtilisateur(QWidget* parent = nullptr);

protected:
    bool event(QEvent* evenement) override;

private:
    void ajusteMarges();
};

class ModeleComplements : public QAbstractTableModel {
public:
    ModeleComplements(PreferencesComplementsUtilisateur& panneau, QObject* parent)
        : QAbstractTableModel(parent), monPanneau(panneau) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The end of an edit goes to the pane (controlTextDidEndEditing).
    bool setData(const QModelIndex& index, const QVariant& valeur, int role) override;
    void recharge() {
        beginResetModel();
        endResetModel();
    }
    using QAbstractTableModel::beginInsertRows;
    using QAbstractTableModel::beginRemoveRows;
    using QAbstractTableModel::endInsertRows;
    using QAbstractTableModel::endRemoveRows;

private:
    PreferencesComplementsUtilisateur& monPanneau;
};

class PreferencesComplementsUtilisateur : public QObject, public PanneauPreferencesMaison {
public:
    enum { kColonneNom = 0, kColonneUrl = 1 };

    explicit PreferencesComplementsUtilisateur(Reglage* reglage);
    ~PreferencesComplementsUtilisateur() override;
    static std::unique_ptr<PanneauPreferencesMaison> preferencesComplementsUtilisateurAvecReglage(Reglage* reglage);

    // ---- House pane
    // Writes the complements into the setting, in their order; nothing without a setting.
    bool sauvegarderPreferences() override;
    QWidget* view() override;
    // The window closed: the setting goes with the copy it belonged to.
    void nettoieReglage() override { monReglage = nullptr; }
    // The setting of the copy now edited: the rows become its complements.
    void setReglage(Reglage* reglage) override;

    // ---- Actions
    // A new empty complement at the end, its name edited at once.
    void ajouter();
    // The selected complements go, then the setting is saved.
    void supprimer();
    // The end of an edit of a cell with that text: an empty text removes that row's complement; an
    // address is normalised and saved; a name holding "|" is refused (false, nothing changes).
    bool controlTextDidEndEditing(int ligne, int colonne, const UniChaine& texte);

    // ---- State and views
    const std::vector<ComplementRecherche>& donnees() const { return mesDonnees; }
    Reglage* reglage() const { return monReglage; }
    void selectionne(const std::vector<int>& lignes);
    std::vector<int> lignesChoisies() const;
    QTableView* tableView() const { return maTable; }
    QPushButton* boutonAjouter() const { return monBoutonAjouter; }
    QPushButton* boutonSupprimer() const { return monBoutonSupprimer; }

private:
    void charge();
    void supprimeLignes(std::vector<int> lignes);

    Reglage* monReglage = nullptr;
    std::vector<ComplementRecherche> mesDonnees;
    ModeleComplements* monModele;
    QPointer<ConteneurListeComplementsUtilisateur> maVue;
    QPointer<QTableView> maTable;
    QPointer<QLabel> monEntete;
    QPointer<QPushButton> monBoutonAjouter, monBoutonSupprimer;
};

// Registers the pane under "ComplementsUtilisateur" in the house panes' factory (once, at start-up).
void EnregistrePanneauComplementsUtilisateur();
