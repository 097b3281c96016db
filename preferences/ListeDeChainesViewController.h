#pragma once

// ListeDeChainesViewController: the editor of a setting whose value is a list of strings, as a
// one-column table (its header is the setting's title) with add and remove buttons. It writes every
// change at once into the setting it was given: the setting always holds the table's non-empty rows,
// in the table's order, whatever the order in which rows are added, filled and emptied. A row whose
// edit ends empty goes away; Return ends the edit and stays on the row.
//
// Main thread only.

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>

class DCBoutonSegmente;
class QStandardItemModel;
class QTableView;
class QWidget;
class Reglage;

class ListeDeChainesViewController : public QObject {
    Q_OBJECT
public:
    // `reglage` (not owned) holds a list of strings.
    explicit ListeDeChainesViewController(Reglage& reglage);
    ~ListeDeChainesViewController() override;
    static std::unique_ptr<ListeDeChainesViewController> listeDeChainesViewControllerAvecReglage(Reglage& reglage);

    // The table and its buttons, made with the controller; whoever places it owns it, else the
    // controller does.
    QWidget* view() const { return maVue; }
    QTableView* tableView() const { return maTable; }
    DCBoutonSegmente* boutons() const { return mesBoutons; }
    Reglage& reglage() const { return monReglage; }
    // The rows as the table shows them.
    QStringList donnees() const;

    // A new empty row at the end, selected alone and edited (the setting is not touched yet).
    void ajouter();
    // The selected rows leave the table, then the setting.
    void supprimer();
    // The action of the buttons: segment 0 adds, any other removes; another sender does nothing.
    void ajouterOuSupprimer(QObject* emetteur);
    // The edit of a row ended: empty, the row goes; then the setting takes the non-empty rows.
    void controlTextDidEndEditing(int rangee);

private:
    // The setting takes the non-empty rows, in order.
    void synchroniseReglage();

    Reglage& monReglage;
    QPointer<QWidget> maVue;
    QTableView* maTable = nullptr;
    QStandardItemModel* mesDonnees = nullptr;
    DCBoutonSegmente* mesBoutons = nullptr;
};
