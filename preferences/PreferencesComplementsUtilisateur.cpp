/*
 * Edits a list of search complements, each a name and an address, in a two-column table backed by
 * the strings of a settings node. charge() parses the node's strings into mesDonnees, which the
 * model reads directly, and sauvegarderPreferences() writes the whole list back. An edit goes from
 * the model's setData() to controlTextDidEndEditing() in the pane, which changes the data and
 * notifies the view through the model. The model belongs to the pane, not to the view, so the data
 * outlives a view destroyed with its panel.
 */
#include "preferences/PreferencesComplementsUtilisateur.h"

#include "fondrel/Reglage.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "preferences/LignesChoisies.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPersistentModelIndex>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

// ---- The root view

ConteneurListeComplementsUtilisateur::ConteneurListeComplementsUtilisateur(QWidget* parent)
    : DCConteneurAutoLayout(parent) {
    setColonne(true);
    setPadding(0, 0, 0, 0);
}

bool ConteneurListeComplementsUtilisateur::event(QEvent* evenement) {
    // By the time ParentChange arrives, parentWidget() is already the new parent, so the margins
    // are computed from the right container.
    if (evenement->type() == QEvent::ParentChange)
        ajusteMarges();
    return DCConteneurAutoLayout::event(evenement);
}

// The overhang is the padding minus the margin: with a padding of 30 the view reaches 10 points
// into it, and with 8 the value is −12, so it stops 12 points short. Under another kind of parent
// nothing is adjusted.
void ConteneurListeComplementsUtilisateur::ajusteMarges() {
    // In a container the sides are its padding's: reach past them, or stop short, to 20 points.
    if (auto* conteneur = qobject_cast<DCConteneurAutoLayout*>(parentWidget())) {
        const QMargins padding = conteneur->padding();
        conteneur->MetsDebordement(this, padding.left() - kMarge, padding.right() - kMarge);
    }
}

// ---- The model

int ModeleComplements::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : static_cast<int>(monPanneau.donnees().size());
}

int ModeleComplements::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant ModeleComplements::data(const QModelIndex& index, int role) const {
    const auto& donnees = monPanneau.donnees();
    if (!index.isValid() || index.row() >= static_cast<int>(donnees.size()))
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const ComplementRecherche& c = donnees[static_cast<std::size_t>(index.row())];
    return VersQString(index.column() == PreferencesComplementsUtilisateur::kColonneNom ? c.nom : c.url);
}

QVariant ModeleComplements::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == PreferencesComplementsUtilisateur::kColonneNom ? _TrQ("Nom") : _TrQ("Adresse");
}

Qt::ItemFlags ModeleComplements::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

bool ModeleComplements::setData(const QModelIndex& index, const QVariant& valeur, int role) {
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const UniChaine texte = DepuisQString(valeur.toString());
    if (texte.EstVide()) {
        // The editor is still being closed: the row goes once the view is done with it.
        const QPersistentModelIndex edite(index);
        // The persistent index follows its row if others are inserted or removed before the timer
        // fires, and turns invalid if the row itself goes, so a neighbour is not deleted by
        // mistake. With the model as context, the call is dropped if the model is destroyed first.
        QTimer::singleShot(0, this, [this, edite] {
            if (edite.isValid())
                monPanneau.controlTextDidEndEditing(edite.row(), edite.column(), UniChaine());
        });
        return true;
    }
    // False, for instance for a refused name, tells the view that the model did not take the
    // value.
    return monPanneau.controlTextDidEndEditing(index.row(), index.column(), texte);
}

// ---- The pane

PreferencesComplementsUtilisateur::PreferencesComplementsUtilisateur(Reglage* reglage)
    : monReglage(reglage), monModele(new ModeleComplements(*this, this)) {
    charge();
}

PreferencesComplementsUtilisateur::~PreferencesComplementsUtilisateur() {
    // The panel owns the view; one still shown goes with its panel, not with the pane.
    if (maVue && !maVue->parent())
        delete maVue;
}

std::unique_ptr<PanneauPreferencesMaison>
PreferencesComplementsUtilisateur::preferencesComplementsUtilisateurAvecReglage(Reglage* reglage) {
    return std::make_unique<PreferencesComplementsUtilisateur>(reglage);
}

void PreferencesComplementsUtilisateur::charge() {
    mesDonnees.clear();
    if (monReglage)
        for (const UniChaine& chaine : monReglage->DonneChaines())
            mesDonnees.push_back(ComplementRecherche::DepuisChaineSauvegardee(chaine));
    monModele->recharge();
}

// The list is read afresh from the new node, replacing what mesDonnees held.
void PreferencesComplementsUtilisateur::setReglage(Reglage* reglage) {
    monReglage = reglage;
    charge();
}

// Replaces the node's strings as a whole, in the order of the rows. Without a node there is
// nothing to write, which counts as success.
bool PreferencesComplementsUtilisateur::sauvegarderPreferences() {
    if (!monReglage)
        return true;
    std::vector<UniChaine> chaines;
    chaines.reserve(mesDonnees.size());
    for (const ComplementRecherche& c : mesDonnees)
        chaines.push_back(c.chaineComplementPourSauvegarde());
    monReglage->MetsChaines(std::move(chaines));
    return true;
}

std::vector<int> PreferencesComplementsUtilisateur::lignesChoisies() const {
    return LignesChoisies(maTable);
}

void PreferencesComplementsUtilisateur::selectionne(const std::vector<int>& lignes) {
    SelectionneLignes(maTable, lignes);
}

// Accepts rows in any order, with repeats or out of range. {3, 1, 3} becomes {1, 3}, and row 3
// goes before row 1: in rising order, removing 1 would shift the old row 3 to 2, and a repeat
// would take a second complement.
void PreferencesComplementsUtilisateur::supprimeLignes(std::vector<int> lignes) {
    std::sort(lignes.begin(), lignes.end());
    lignes.erase(std::unique(lignes.begin(), lignes.end()), lignes.end());
    for (auto it = lignes.rbegin(); it != lignes.rend(); ++it) {
        if (*it < 0 || *it >= static_cast<int>(mesDonnees.size()))
            continue;
        // The model has to announce each removal around the erase itself, so that views and
        // persistent indexes stay in step with mesDonnees.
        monModele->beginRemoveRows(QModelIndex(), *it, *it);
        mesDonnees.erase(mesDonnees.begin() + *it);
        monModele->endRemoveRows();
    }
    // One save after the loop, not one per row.
    sauvegarderPreferences();
}

void PreferencesComplementsUtilisateur::supprimer() {
    supprimeLignes(lignesChoisies());
}

// Appends an empty complement and opens the editor on its name; the node is not written here.
// Without a table the data alone grows.
void PreferencesComplementsUtilisateur::ajouter() {
    const int ligne = static_cast<int>(mesDonnees.size());
    monModele->beginInsertRows(QModelIndex(), ligne, ligne);
    mesDonnees.emplace_back();
    monModele->endInsertRows();
    if (!maTable)
        return;
    selectionne({ligne});
    // This index can be made only after endInsertRows(), since the row does not exist for the view
    // before that.
    const QModelIndex nom = monModele->index(ligne, kColonneNom);
    maTable->setCurrentIndex(nom);
    maTable->edit(nom);
}

// Works on the row given, not on the selection. Empty text in either column removes the whole
// complement, and a column other than the address is taken as the name.
bool PreferencesComplementsUtilisateur::controlTextDidEndEditing(int ligne, int colonne, const UniChaine& texte) {
    if (ligne < 0 || ligne >= static_cast<int>(mesDonnees.size()))
        return false;
    if (texte.EstVide()) {
        // The complement edited goes, whatever else is selected.
        supprimeLignes({ligne});
        return true;
    }
    ComplementRecherche& complement = mesDonnees[static_cast<std::size_t>(ligne)];
    if (colonne == kColonneUrl) {
        // What is kept is the result of NormaliseAdresse(), not the typed text, and dataChanged
        // makes the cell show it.
        complement.url = ComplementRecherche::NormaliseAdresse(texte);
        const QModelIndex index = monModele->index(ligne, kColonneUrl);
        emit monModele->dataChanged(index, index);
        sauvegarderPreferences();
        return true;
    }
    // Checked before anything is stored, so a refused name leaves the old one in place.
    if (!ComplementRecherche::EstNomValide(texte))
        return false;
    // A new name stays in mesDonnees until the next save, unlike an address, which is written at
    // once.
    complement.nom = texte;
    const QModelIndex index = monModele->index(ligne, kColonneNom);
    emit monModele->dataChanged(index, index);
    return true;
}

// Builds the view on the first call and returns the same one while it exists. A view made later
// gets the same model, and so the current rows.
QWidget* PreferencesComplementsUtilisateur::view() {
    if (maVue)
        return maVue;
    maVue = new ConteneurListeComplementsUtilisateur;
    maVue->setObjectName(QStringLiteral("PreferencesComplementsUtilisateur"));

    auto* boite = new QWidget;
    boite->setObjectName(QStringLiteral("boiteComplements"));
    auto* colonne = new QVBoxLayout(boite);
    colonne->setContentsMargins(0, 0, 0, 0);
    monEntete = new QLabel(_TrQ("Vos propres compléments de recherche. Dans l’adresse, %s tient la place du "
                                "mot cherché."),
                           boite);
    monEntete->setObjectName(QStringLiteral("entete"));
    monEntete->setWordWrap(true);
    colonne->addWidget(monEntete);

    maTable = new QTableView(boite);
    maTable->setObjectName(QStringLiteral("tableComplements"));
    maTable->setModel(monModele);
    // Whole rows are selected because removal acts on complements, not on cells.
    maTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    maTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    maTable->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::SelectedClicked);
    maTable->verticalHeader()->hide();
    maTable->horizontalHeader()->setStretchLastSection(true);
    maTable->setColumnWidth(kColonneNom, 140);
    maTable->setMinimumHeight(160);
    colonne->addWidget(maTable, 1);

    auto* boutons = new QHBoxLayout;
    monBoutonAjouter = new QPushButton(QStringLiteral("+"), boite);
    monBoutonAjouter->setObjectName(QStringLiteral("boutonAjouter"));
    monBoutonAjouter->setAccessibleName(_TrQ("Ajouter un complément"));
    monBoutonSupprimer = new QPushButton(QStringLiteral("−"), boite);
    monBoutonSupprimer->setObjectName(QStringLiteral("boutonSupprimer"));
    monBoutonSupprimer->setAccessibleName(_TrQ("Supprimer les compléments sélectionnés"));
    // With the pane as context, both connections end with it, even if the panel still shows the
    // buttons.
    connect(monBoutonAjouter, &QPushButton::clicked, this, [this] { ajouter(); });
    connect(monBoutonSupprimer, &QPushButton::clicked, this, [this] { supprimer(); });
    boutons->addWidget(monBoutonAjouter);
    boutons->addWidget(monBoutonSupprimer);
    boutons->addStretch(1);
    colonne->addLayout(boutons);

    maVue->ajouteSousVue(boite);
    maVue->MetsEtirable(boite, true);
    return maVue;
}

// To be called before a panel asks for this pane, since Cree() returns null for an unregistered
// name. The name must match the one in RecoitSonReglageAChaqueConstruction(), which marks the pane
// as receiving its node again at every build. The pane keeps the node's address, so the node must
// stay alive until it is replaced through setReglage().
void EnregistrePanneauComplementsUtilisateur() {
    RegistrePanneauxMaison::Enregistre("ComplementsUtilisateur", [](Reglage& noeud) {
        return PreferencesComplementsUtilisateur::preferencesComplementsUtilisateurAvecReglage(&noeud);
    });
}
