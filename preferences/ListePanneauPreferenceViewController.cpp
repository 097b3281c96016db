/*
 * Shows the settings tree as a list of headings and panels, and turns a change of selection into a
 * built panel in the details container. The rows carry indexes into mesDonnees, so that list is
 * filled before them; monDernierIndex remembers the panel last accepted, and maVuePreferences
 * holds its generator once there is a container. A click and a call to selectionne() take the same
 * path: the selection signal has the context validate the panel being left, then the chosen one is
 * built. The presets menu works beside this path, on the context's settings and the generator
 * already present.
 */
#include "preferences/ListePanneauPreferenceViewController.h"

#include "application/ReglagesQuillane.h"
#include "fondation/BullesDAide.h"
#include "fondation/qt/ToolTipsAttribues.h"
#include "preferences/FenPreferences.h"
#include "fondrel/Reglage.h"
#include "fondrel/qt/ConversionsQt.h"
#include "preferences/ContexteInterfacePreferences.h"
#include "preferences/VuePreferenceViewController.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Where each row keeps its place: the section's number, and the panel's (−1 on a section row).
constexpr int kRoleSection = Qt::UserRole + 1;
constexpr int kRolePanneau = Qt::UserRole + 2;

struct Jeu {
    int numero;
    const char* titre;
};
// Their numbers are the bits of the edited copy's preset mask.
constexpr Jeu kJeux[] = {
    {1, "Valeurs conseillées"}, {4, "Tout signaler"},       {3, "Usage soigné"},
    {2, "Usage courant"},       {6, "Typographie soignée"}, {5, "Typographie de base"},
};

} // namespace

ListePanneauPreferenceViewController::ListePanneauPreferenceViewController(
    ContexteInterfacePreferences& contexte)
    : monContexte(contexte) {
    // The loops below read mesDonnees and store positions in it on the rows, so it has to be
    // filled before the model.
    compileDonnees();

    maVue = new QWidget;
    maVue->setObjectName(QStringLiteral("ListePanneauPreferenceView"));
    auto* colonne = new QVBoxLayout(maVue);
    colonne->setContentsMargins(0, 0, 0, 0);

    monModele = new QStandardItemModel(maVue);
    for (int s = 0; s < static_cast<int>(mesDonnees.size()); ++s) {
        const Section& section = mesDonnees[static_cast<size_t>(s)];
        auto* ligne = new QStandardItem(VersQString(section.reglage->DonneTitre()));
        // A heading: shown, never chosen.
        ligne->setFlags(Qt::ItemIsEnabled);
        QFont gras = ligne->font();
        gras.setBold(true);
        ligne->setFont(gras);
        ligne->setData(s, kRoleSection);
        ligne->setData(-1, kRolePanneau);
        for (int p = 0; p < static_cast<int>(section.panneaux.size()); ++p) {
            auto* enfant =
                new QStandardItem(VersQString(section.panneaux[static_cast<size_t>(p)]->DonneTitre()));
            enfant->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            enfant->setData(s, kRoleSection);
            enfant->setData(p, kRolePanneau);
            ligne->appendRow(enfant);
        }
        monModele->appendRow(ligne);
    }

    monArbre = new QTreeView(maVue);
    monArbre->setObjectName(QStringLiteral("outlineView"));
    monArbre->setModel(monModele);
    monArbre->setHeaderHidden(true);
    monArbre->setRootIsDecorated(false);
    monArbre->setItemsExpandable(false);
    monArbre->setExpandsOnDoubleClick(false);
    monArbre->setSelectionMode(QAbstractItemView::SingleSelection);
    monArbre->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Opens the rows present at this moment, hence after the model is filled; the two settings
    // above then keep the user from folding a section.
    monArbre->expandAll();
    colonne->addWidget(monArbre, 1);
    // setModel() gives the tree a new selection model, so this connection has to come after it.
    QObject::connect(monArbre->selectionModel(), &QItemSelectionModel::selectionChanged, maVue,
                     [this] { outlineViewSelectionDidChange(); });

    monBoutonJeux = new QToolButton(maVue);
    monBoutonJeux->setObjectName(QStringLiteral("boutonJeuxDeReglages"));
    monBoutonJeux->setText(_TrQ("Jeux de réglages"));
    monBoutonJeux->setPopupMode(QToolButton::InstantPopup);
    UniChaine bulle;
    DonneBulleDAide(bulle, 51);
    ajouteToolTipAttribuay(*monBoutonJeux,
                           AttrStringPourTexteBalisee(bulle, FenPreferences::generateurTexteBalise(), 0));
    monMenuJeux = new QMenu(monBoutonJeux);
    for (const Jeu& jeu : kJeux) {
        QAction* action = monMenuJeux->addAction(_TrQ(jeu.titre));
        action->setCheckable(true);
        // The menu's order is not the order of the numbers, so the action carries its number for
        // menuNeedsUpdate() to read back.
        action->setData(jeu.numero);
        QObject::connect(action, &QAction::triggered, maVue,
                         [this, numero = jeu.numero] { jeuDeReglages(numero); });
    }
    QObject::connect(monMenuJeux, &QMenu::aboutToShow, maVue, [this] { menuNeedsUpdate(); });
    monBoutonJeux->setMenu(monMenuJeux);
    colonne->addWidget(monBoutonJeux, 0, Qt::AlignLeft);
}

// maVue is a QPointer: a list already destroyed with its parent reads as null here and is not
// deleted a second time.
ListePanneauPreferenceViewController::~ListePanneauPreferenceViewController() {
    maVuePreferences.reset();
    // Nobody placed the list: it goes with its controller.
    if (maVue && !maVue->parent())
        delete maVue.data();
}

std::unique_ptr<ListePanneauPreferenceViewController>
ListePanneauPreferenceViewController::listePanneauPreferencesAvecContexte(
    ContexteInterfacePreferences& contexte) {
    return std::make_unique<ListePanneauPreferenceViewController>(contexte);
}

// Keeps plain pointers into the settings tree, which must therefore outlive their use here. Null
// children are skipped, so positions in mesDonnees may differ from those in the tree. Without
// settings or a root the list stays empty.
void ListePanneauPreferenceViewController::compileDonnees() {
    mesDonnees.clear();
    ReglagesQuillane* reglages = monContexte.reglages();
    Reglage* racine = reglages ? reglages->DonneRacineReglages() : nullptr;
    if (!racine)
        return;
    for (int i = 0; i < racine->DonneNbEnfants(); ++i) {
        Section section;
        section.reglage = racine->DonneEnfant(i);
        if (!section.reglage)
            continue;
        for (int j = 0; j < section.reglage->DonneNbEnfants(); ++j) {
            if (Reglage* panneau = section.reglage->DonneEnfant(j))
                section.panneaux.push_back(panneau);
        }
        mesDonnees.push_back(std::move(section));
    }
}

// The numbers come from the row's own data, not from its position in the view. A heading would
// give a panel of −1, which afficherPanneauSelectionnay() treats like no selection.
std::pair<int, int> ListePanneauPreferenceViewController::indexSelectionnay() const {
    const QModelIndexList choisis = monArbre->selectionModel()->selectedIndexes();
    if (choisis.isEmpty())
        return {-1, -1};
    const QModelIndex& index = choisis.first();
    return {index.data(kRoleSection).toInt(), index.data(kRolePanneau).toInt()};
}

// The panel's index is looked up under its section's, and an invalid result leaves the selection
// alone. select() emits selectionChanged at once, so validation and building may already have run
// when it returns.
void ListePanneauPreferenceViewController::selectionne(std::pair<int, int> index) {
    const QModelIndex section = monModele->index(index.first, 0);
    const QModelIndex panneau = monModele->index(index.second, 0, section);
    if (!panneau.isValid())
        return;
    monArbre->selectionModel()->select(panneau, QItemSelectionModel::ClearAndSelect);
    monArbre->setCurrentIndex(panneau);
}

void ListePanneauPreferenceViewController::outlineViewSelectionDidChange() {
    // Putting the old row back below changes the selection and calls this method again; the flag
    // stops that inner call from validating a second time.
    if (monRetourEnCours)
        return;
    const std::pair<int, int> choisi = indexSelectionnay();
    if (choisi == monDernierIndex)
        return;
    // Before a first panel has been accepted there is nothing to validate, so a section of −1
    // skips the check.
    if (monDernierIndex.first >= 0 && !monContexte.validerChangements()) {
        // The panel left is invalid: it stays chosen and shown with its message.
        monRetourEnCours = true;
        selectionne(monDernierIndex);
        monRetourEnCours = false;
        return;
    }
    afficherPanneauSelectionnay();
}

void ListePanneauPreferenceViewController::setConteneurDetails(QWidget* conteneur) {
    monConteneur = conteneur;
    afficherPanneauSelectionnay();
}

void ListePanneauPreferenceViewController::afficherPanneauSelectionnay() {
    const std::pair<int, int> choisi = indexSelectionnay();
    if (choisi.first < 0 || choisi.second < 0) {
        afficherPanneau(0);
        return;
    }
    // Recorded even without a container: the choice is kept, and setConteneurDetails() builds the
    // panel when the container arrives.
    monDernierIndex = choisi;
    if (!monConteneur)
        return;
    Reglage* panneau =
        mesDonnees[static_cast<size_t>(choisi.first)].panneaux[static_cast<size_t>(choisi.second)];
    // The generator receives the context alone, so the panel has to be set there before it is
    // made.
    monContexte.setPanneau(panneau);

    // The previous panel's view goes first: the house panes it shows are made again by the new one.
    for (QWidget* enfant : monConteneur->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        delete enfant;
    maVuePreferences = VuePreferenceViewController::vuePreferenceAvecContexte(monContexte);
    // The layout is not a widget, so the deletion above spares it and it serves again for the next
    // panel.
    QLayout* disposition = monConteneur->layout();
    if (!disposition) {
        disposition = new QVBoxLayout(monConteneur);
        disposition->setContentsMargins(0, 0, 0, 0);
    }
    if (QWidget* vue = maVuePreferences->view()) {
        // setParent() hides a widget, which is why show() follows once it is in the layout.
        vue->setParent(monConteneur);
        disposition->addWidget(vue);
        vue->show();
    }
}

// Walks the sections, taking off a heading and its panels each time. With sections of 3 and 2
// panels, position 5 fails 4 < 3, becomes 5 − 4 = 1, then passes 0 < 2 and selects {1, 0}.
// Position 4 is the second heading: it becomes 0 and asks for panel −1, which selectionne()
// ignores. A position past the end changes nothing.
void ListePanneauPreferenceViewController::afficherPanneau(int position) {
    if (position != 0) {
        for (int s = 0; s < static_cast<int>(mesDonnees.size()); ++s) {
            const int n = static_cast<int>(mesDonnees[static_cast<size_t>(s)].panneaux.size());
            if (position - 1 < n) {
                selectionne({s, position - 1});
                // Already shown: the selection did not move, the panel is shown again.
                if (indexSelectionnay() == monDernierIndex && !maVuePreferences)
                    afficherPanneauSelectionnay();
                return;
            }
            position -= n + 1;
        }
        return;
    }
    if (!mesDonnees.empty() && !mesDonnees.front().panneaux.empty()) {
        selectionne({0, 0});
        // If {0, 0} was already selected no signal came, so the panel is built here when no
        // generator exists yet.
        if (!maVuePreferences && indexSelectionnay() == std::pair<int, int>{0, 0})
            afficherPanneauSelectionnay();
    }
}

void ListePanneauPreferenceViewController::menuNeedsUpdate() {
    ReglagesQuillane* reglages = monContexte.reglages();
    const unsigned masque = reglages ? reglages->DonneJeuDeReglages() : 0;
    // A preset's number is the bit tested: a mask of 18 (bits 1 and 4) ticks the presets numbered
    // 1 and 4. Clicking a checkable action also flips its own tick, so the ticks are set again
    // from the mask at each opening.
    for (QAction* action : monMenuJeux->actions())
        action->setChecked((masque >> action->data().toInt()) & 1u);
}

void ListePanneauPreferenceViewController::jeuDeReglages(int numero) {
    ReglagesQuillane* reglages = monContexte.reglages();
    if (!reglages)
        return;
    // The edited copy alone changes: OK applies it.
    reglages->AppliqueJeuDeReglages(static_cast<std::uint16_t>(numero), 0);
    // There is no generator until a panel has been built in a container; the preset is applied all
    // the same.
    if (maVuePreferences)
        maVuePreferences->rafraichirEtatReglages(false, false);
}
