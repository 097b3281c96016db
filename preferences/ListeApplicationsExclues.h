#pragma once

// ListeApplicationsExclues: the sheet of the contextual-menu pane that lists the applications in which
// the login agent adds no section. The user adds an application with an open panel on the XDG
// application folders (desktop entries; those already listed in the same version are hidden), removes
// the selected ones, and closes the sheet; the pane stores the list when the settings are accepted.
// The list is read from the agent's domain when the pane reads its settings and held here meanwhile.
//
// Main thread only.

#include "preferences/ApplicationsExclues.h"

#include <QDialog>
#include <QFileDialog>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QTableView>

#include <vector>

class QStandardItemModel;

class ListeApplicationsExclues : public QObject {
    Q_OBJECT
public:
    explicit ListeApplicationsExclues(QObject* parent = nullptr);
    ~ListeApplicationsExclues() override;

    // Reads the stored list again (the edits made since are dropped).
    void lireApplicationsExclues();
    // Stores the whole list in the agent's domain; false when the domain could not be written.
    bool sauvegarderApplicationExclues();

    // Opens the sheet, window-modal, over the window of `emetteur`.
    void afficherFeuilletApplicationsExclues(QWidget* emetteur);
    void fermerFeuilletApplicationsExclues();
    // Segment 1 removes the selection; any other opens the panel that adds an application.
    void ajouterApplicationExclue(int segment);
    void supprimerApplicationExclue();
    // What the open panel's OK does: adds the application of a desktop entry; a file that is not one is
    // refused with a message naming it (false, the list unchanged).
    bool ajouteApplicationDepuisEntree(const QString& chemin);
    // The panel's filter: folders are shown; an entry is hidden when an application of the same
    // identifier and version is listed.
    bool panelShouldShowFilename(const QString& chemin) const;

    const std::vector<ApplicationExclue>& mesExceptions() const { return mesApplications; }
    // The icon shown for a row (null for an application no longer installed).
    QIcon icone(int ligne) const;
    QDialog* feuillet() const { return monFeuillet; }
    QTableView* maVueExceptions() const { return maVue; }
    QFileDialog* panneauOuverture() const { return monPanneau; }

private:
    void construisFeuillet(QWidget* parent);
    void rechargeTable();

    std::vector<ApplicationExclue> mesApplications;
    QStandardItemModel* monModele = nullptr;
    QPointer<QDialog> monFeuillet;
    QPointer<QTableView> maVue;
    QPointer<QFileDialog> monPanneau;
};

// The open panel's proxy: asks the sheet which files to show.
class FiltreApplicationsExclues : public QSortFilterProxyModel {
public:
    explicit FiltreApplicationsExclues(const ListeApplicationsExclues& liste, QObject* parent = nullptr)
        : QSortFilterProxyModel(parent), maListe(liste) {}

protected:
    bool filterAcceptsRow(int ligne, const QModelIndex& parent) const override;

private:
    const ListeApplicationsExclues& maListe;
};
