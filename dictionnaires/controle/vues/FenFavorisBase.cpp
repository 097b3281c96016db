/*
 * Builds and runs a favourites sheet whose rows and deletions are supplied by the derived class.
 * The table reads a sorting proxy laid over a model that caches the rows, so a selected row must
 * be mapped back through the proxy before its key is read. Changes of language and deletions both
 * end in Recharge, which drops the cache and the sort. Construis has to run before the table is
 * used.
 */
#include "dictionnaires/controle/vues/FenFavorisBase.h"

#include "dictionnaires/controle/vues/ModeleFavoris.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/PrefsLingPub.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

// Any language other than kAnglais becomes kFrancais, so one of the two buttons of the language
// bar always matches. An explicit multilingue overrides the preferences.
FenFavorisBase::FenFavorisBase(int langue, std::optional<bool> multilingue, QWidget* parent)
    : QDialog(parent), maLangue(langue == kAnglais ? kAnglais : kFrancais),
      monMultilingue(multilingue ? *multilingue : PrefsLingPub::Commun()->SontDeuxLanguesDisponibles()) {
    setWindowModality(Qt::WindowModal);
}

FenFavorisBase::~FenFavorisBase() = default;

// To be called from the derived constructor: the lambda given to the model calls the virtual
// ConstruisLignes.
void FenFavorisBase::Construis(const QString& titre, const QStringList& identifiants, const QStringList& titres) {
    setWindowTitle(titre);
    auto* disposition = new QVBoxLayout(this);

    // The language bar takes the header's place, over it.
    auto* haut = new QGridLayout();
    monEntete = new QLabel(titre, this);
    monEntete->setAlignment(Qt::AlignCenter);
    haut->addWidget(monEntete, 0, 0);
    if (monMultilingue) {
        ConstruisBarreLangue();
        monEntete->hide();
        haut->addWidget(maBarreLangue, 0, 0, Qt::AlignCenter);
    }
    disposition->addLayout(haut);

    monModele = new ModeleFavoris(identifiants, titres, [this] { return ConstruisLignes(); }, this);
    monProxy = new ProxyTriFavoris(this);
    monProxy->setSourceModel(monModele);
    monTableau = new QTableView(this);
    monTableau->setModel(monProxy);
    monDelegue = new DelegueMargesFavoris(monTableau);
    monTableau->setItemDelegate(monDelegue);
    monTableau->setSelectionBehavior(QAbstractItemView::SelectRows);
    monTableau->setSelectionMode(QAbstractItemView::ExtendedSelection);
    monTableau->setEditTriggers(QAbstractItemView::NoEditTriggers);
    monTableau->verticalHeader()->hide();
    monTableau->setShowGrid(false);
    monTableau->setAlternatingRowColors(true);
    monTableau->setSortingEnabled(true);
    // Comes after setSortingEnabled, which sorts at once by the header's current section; section
    // -1 brings back the source order.
    monTableau->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    monTableau->horizontalHeader()->setStretchLastSection(true);
    monTableau->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    disposition->addWidget(monTableau, 1);

    auto* boutons = new QHBoxLayout();
    monBoutonSupprimer = new QPushButton(VersQString(_Tr("Supprimer")), this);
    monBoutonSupprimer->setEnabled(false);
    // Without this the button would become the dialog's default on taking focus, and Return would
    // delete instead of closing.
    monBoutonSupprimer->setAutoDefault(false);
    monBoutonTerminer = new QPushButton(VersQString(_Tr("Terminer")), this);
    monBoutonTerminer->setDefault(true);
    boutons->addWidget(monBoutonSupprimer);
    boutons->addStretch(1);
    boutons->addWidget(monBoutonTerminer);
    disposition->addLayout(boutons);

    connect(monBoutonSupprimer, &QPushButton::clicked, this, &FenFavorisBase::supprimer);
    connect(monBoutonTerminer, &QPushButton::clicked, this, &FenFavorisBase::terminer);
    // The delete button is enabled exactly when a row is selected.
    connect(monTableau->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // The selection model is the one setModel created above; another call to setModel would
        // replace it and leave this connection on the old one.
        monBoutonSupprimer->setEnabled(monTableau->selectionModel()->hasSelection());
    });
    monTableau->resizeColumnsToContents();
    resize(520, 360);
}

void FenFavorisBase::ConstruisBarreLangue() {
    maBarreLangue = new QWidget(this);
    auto* disposition = new QHBoxLayout(maBarreLangue);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    mesBoutonsLangue = new QButtonGroup(maBarreLangue);
    mesBoutonsLangue->setExclusive(true);
    // The interface language first.
    const bool francaisDAbord = Traductions::DonneLanguePourApplicationCourante() == kFrancais;
    const int ordre[2] = {francaisDAbord ? kFrancais : kAnglais, francaisDAbord ? kAnglais : kFrancais};
    for (int langue : ordre) {
        auto* bouton = new QPushButton(VersQString(langue == kFrancais ? _Tr("Français") : _Tr("Anglais")), maBarreLangue);
        bouton->setCheckable(true);
        bouton->setAutoDefault(false);
        bouton->setChecked(langue == maLangue);
        // The button's id is the language itself, so idClicked hands toggleLangue a language
        // directly and setLangue can find the button by it.
        mesBoutonsLangue->addButton(bouton, langue);
        disposition->addWidget(bouton);
    }
    connect(mesBoutonsLangue, &QButtonGroup::idClicked, this, &FenFavorisBase::toggleLangue);
}

// Changes the language from code. Checking a button does not emit idClicked, so toggleLangue is
// not run and LangueChoisie is not called.
void FenFavorisBase::setLangue(int langue) {
    maLangue = langue == kAnglais ? kAnglais : kFrancais;
    if (mesBoutonsLangue) {
        if (QAbstractButton* bouton = mesBoutonsLangue->button(maLangue))
            bouton->setChecked(true);
    }
    if (monModele)
        Recharge();
}

const std::vector<LigneFavori>& FenFavorisBase::cacheTableau() const {
    return monModele->DonneCache();
}

void FenFavorisBase::videCacheTableau() {
    monModele->VideCache();
}

void FenFavorisBase::Recharge() {
    // Rows come back in the controller's order, whatever column was sorted before.
    monTableau->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Sorted explicitly as well, since the header signals only a change of indicator and it may
    // already be at -1.
    monProxy->sort(-1);
    monModele->VideCache();
}

// Runs on a user's click. The language is stored first because rebuilding the rows depends on it.
void FenFavorisBase::toggleLangue(int langue) {
    maLangue = langue == kAnglais ? kAnglais : kFrancais;
    LangueChoisie(maLangue);
    Recharge();
}

// Goes from view rows to source rows to keys, and gathers every key before anything is removed,
// since removal and reload invalidate both the cache and the mapping.
void FenFavorisBase::supprimer() {
    std::vector<int> rangees;
    for (const QModelIndex& index : monTableau->selectionModel()->selectedRows())
        rangees.push_back(index.row());
    std::sort(rangees.begin(), rangees.end());
    std::vector<std::uint64_t> cles;
    const std::vector<LigneFavori>& lignes = cacheTableau();
    for (int rangee : rangees) {
        // With a sorted table, view row 0 may show source row 2; the key must then come from
        // lignes[2], not lignes[0].
        const int source = monProxy->mapToSource(monProxy->index(rangee, 0)).row();
        if (source >= 0 && static_cast<std::size_t>(source) < lignes.size())
            cles.push_back(lignes[static_cast<std::size_t>(source)].cle);
    }
    if (!cles.empty())
        SupprimeLignes(cles);
    // Done after the deletion, so that the new rows are read from the shortened list.
    Recharge();
    monTableau->clearSelection();
    monBoutonSupprimer->setEnabled(false);
}

void FenFavorisBase::terminer() {
    QDialog::accept();
}

// Escape and the window's close control arrive here. Instead of rejecting, the Terminer button is
// clicked on the next pass of the event loop, so the sheet ends through terminer with the accepted
// result. The button is the timer's context: if it is destroyed first, the click is dropped.
void FenFavorisBase::reject() {
    QTimer::singleShot(0, monBoutonTerminer, &QPushButton::click);
}
