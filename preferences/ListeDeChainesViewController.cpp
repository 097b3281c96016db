/*
 * Edits a setting's list of strings through a table whose model is a working copy, filled once at
 * construction and not reloaded from the setting later. Adding a row only opens an editor; the
 * setting is written when an edit closes or rows are removed, each time by rebuilding its whole
 * list from the non-empty rows. The delegate marks each editor with the index it edits, which lets
 * the closing signal be traced back to a row. The setting is held by reference and must outlive
 * the controller.
 */
#include "preferences/ListeDeChainesViewController.h"

#include "fondation/qt/DCButtonCell.h"
#include "fondrel/Reglage.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "preferences/EtiquettesReglages.h"
#include "vitrane/DCBoutonSegmente.h"

#include <QHeaderView>
#include <QPersistentModelIndex>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

// Remembers the row its editor edits: when the editor closes (Return, focus elsewhere, Escape), the
// row's edit has ended.
class DelegueListeDeChaines : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr const char* kIndex = "indexEdite";

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editeur = QStyledItemDelegate::createEditor(parent, option, index);
        // The persistent index follows its row when rows above it are removed and turns invalid
        // when the row itself goes; a plain index could point to the wrong row by the time the
        // editor closes.
        if (editeur)
            editeur->setProperty(kIndex, QVariant::fromValue(QPersistentModelIndex(index)));
        return editeur;
    }
};

} // namespace

ListeDeChainesViewController::ListeDeChainesViewController(Reglage& reglage) : monReglage(reglage) {
    auto* vue = new QWidget;
    maVue = vue;
    auto* colonne = new QVBoxLayout(vue);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);

    mesDonnees = new QStandardItemModel(0, 1, this);
    mesDonnees->setHorizontalHeaderLabels({VersQString(DonneTexteEtiquette(reglage.DonneTitre()).DonneTexte())});
    for (const UniChaine& chaine : reglage.DonneChaines())
        mesDonnees->appendRow(new QStandardItem(VersQString(chaine)));

    maTable = new QTableView(vue);
    maTable->setModel(mesDonnees);
    maTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    maTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    maTable->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    maTable->verticalHeader()->hide();
    maTable->horizontalHeader()->setStretchLastSection(true);
    maTable->setShowGrid(false);
    maTable->setMinimumHeight(90);
    MetsDCButtonCell(*maTable);
    auto* delegue = new DelegueListeDeChaines(maTable);
    // This call connects the view's own slots to the delegate, and slots run in the order they
    // were connected, so it must stay ahead of the connection below.
    maTable->setItemDelegate(delegue);
    // After the view's own handling: the editor is let go before its row may leave.
    connect(delegue, &QAbstractItemDelegate::closeEditor, this, [this](QWidget* editeur) {
        // The view disposes of the editor with deleteLater, so its property can still be read
        // here. An invalid index means that the row left during the edit, and there is nothing to
        // finish.
        const auto index = editeur->property(DelegueListeDeChaines::kIndex).value<QPersistentModelIndex>();
        if (index.isValid())
            controlTextDidEndEditing(index.row());
    });
    colonne->addWidget(maTable);

    mesBoutons = new DCBoutonSegmente(2, vue);
    mesBoutons->setTrackingMode(DCBoutonSegmente::eSuivi::kMomentane);
    mesBoutons->setLabel(QStringLiteral("+"), 0);
    mesBoutons->setLabel(QStringLiteral("\u2212"), 1);
    mesBoutons->setToolTip(VersQString(_Tr("Ajouter")), 0);
    mesBoutons->setToolTip(VersQString(_Tr("Supprimer")), 1);
    connect(mesBoutons, &DCBoutonSegmente::action, this,
            [this](DCBoutonSegmente* emetteur) { ajouterOuSupprimer(emetteur); });
    colonne->addWidget(mesBoutons, 0, Qt::AlignLeft);
}

// A view destroyed with the parent it was placed in has already reset this QPointer to null.
ListeDeChainesViewController::~ListeDeChainesViewController() {
    // Nobody placed the view: it is still ours.
    if (maVue && !maVue->parentWidget())
        delete maVue.data();
}

std::unique_ptr<ListeDeChainesViewController>
ListeDeChainesViewController::listeDeChainesViewControllerAvecReglage(Reglage& reglage) {
    return std::make_unique<ListeDeChainesViewController>(reglage);
}

QStringList ListeDeChainesViewController::donnees() const {
    QStringList lignes;
    for (int i = 0; i < mesDonnees->rowCount(); ++i)
        lignes << mesDonnees->index(i, 0).data().toString();
    return lignes;
}

void ListeDeChainesViewController::ajouter() {
    mesDonnees->appendRow(new QStandardItem(QString()));
    const int derniere = mesDonnees->rowCount() - 1;
    if (derniere < 0)
        return;
    const QModelIndex index = mesDonnees->index(derniere, 0);
    maTable->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    maTable->setCurrentIndex(index);
    // Escape closes this editor as well, so a new row abandoned without text is removed by
    // controlTextDidEndEditing.
    maTable->edit(index);
}

void ListeDeChainesViewController::supprimer() {
    // The row numbers are copied out first, since removing rows invalidates the selection's
    // indexes.
    std::vector<int> rangees;
    for (const QModelIndex& index : maTable->selectionModel()->selectedRows())
        rangees.push_back(index.row());
    if (rangees.empty())
        return;
    // The highest first: the rows above keep their places.
    std::sort(rangees.rbegin(), rangees.rend());
    for (int rangee : rangees)
        mesDonnees->removeRow(rangee);
    synchroniseReglage();
}

void ListeDeChainesViewController::ajouterOuSupprimer(QObject* emetteur) {
    auto* boutons = qobject_cast<DCBoutonSegmente*>(emetteur);
    if (!boutons)
        return;
    if (boutons->selectedSegment() == 0)
        ajouter();
    else
        supprimer();
}

// The delegate commits the text before it closes the editor, so the model already holds the new
// string, or still the former one after Escape. Emptying an existing row therefore deletes it.
void ListeDeChainesViewController::controlTextDidEndEditing(int rangee) {
    if (rangee < 0 || rangee >= mesDonnees->rowCount())
        return;
    // The edited row, whatever else is selected.
    if (mesDonnees->index(rangee, 0).data().toString().isEmpty())
        mesDonnees->removeRow(rangee);
    synchroniseReglage();
}

void ListeDeChainesViewController::synchroniseReglage() {
    // Rows "a", "" and "b" give the list a, b: an empty row still being edited never reaches the
    // setting.
    std::vector<UniChaine> chaines;
    for (const QString& ligne : donnees())
        if (!ligne.isEmpty())
            chaines.push_back(DepuisQString(ligne));
    // An edit that ends with the same text writes nothing to the setting.
    if (chaines != monReglage.DonneChaines())
        monReglage.MetsChaines(std::move(chaines));
}
