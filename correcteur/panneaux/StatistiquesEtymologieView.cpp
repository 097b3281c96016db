/*
 * Shows the words of the text by birth in a pie of three slices, with a table of languages and
 * their frequencies for the selected slice. The widgets are built at the first setFiltre.
 * rafraichirAffichage fetches the statistics, sets the slices, fills the table again and restores
 * the selected rows from the controller. In the other direction, a change of slice or of rows
 * sends the birth and the selected languages to the controller. maLangueNeDoitPasChanger separates
 * the two directions, so that refilling the table is not taken for a choice by the user.
 */
#include "correcteur/panneaux/StatistiquesEtymologieView.h"

#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/Statistiques.h"
#include "correcteur/panneaux/PlanTarteStatistiques.h"
#include "fondation/qt/Boutons.h"
#include "fondation/qt/QuilTableView.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/DicoDiacro.h"
#include "vitrane/DCTarte.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelection>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <set>

StatistiquesEtymologieView::StatistiquesEtymologieView(QWidget* parent) : PanneauDetails(parent) {}

StatistiquesEtymologieView::~StatistiquesEtymologieView() = default;

void StatistiquesEtymologieView::setFiltre(const Prisme* filtre) {
    PanneauDetails::setFiltre(filtre);
    // Builds once only; a later prism reuses the same widgets. Until then the methods that need
    // the pie or the table test for null.
    if (!maTarte)
        construis();
}

void StatistiquesEtymologieView::construis() {
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(6, 6, 6, 6);
    disposition->setSpacing(4);
    maTarte = new DCTarte(this);
    maTarte->setMinimumHeight(200);
    disposition->addWidget(maTarte, 3);

    // The three births, each slice named on lines of single words.
    const auto& couleurs = plan_tarte::CouleursOrigines();
    for (int i = 0; i < 3; ++i) {
        const std::uint32_t rgb = couleurs[static_cast<std::size_t>(i)];
        // The colour is packed as 0xRRGGBB: 0x3366CC would give red 51, green 102 and blue 204.
        auto pointe =
            std::make_unique<DCPointeDeTarte>(QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
        pointe->setEtiquette(DCPointeDeTarte::DCPointeDeTarteEtiquetteChaineEtCardinalite);
        QString nom =
            VersQString(diacro::DicoDiacroPub::DonneChaineNaissanceMot(plan_tarte::NaissanceDeLaPointe(i)));
        nom.replace(QLatin1Char(' '), QLatin1Char('\n'));
        pointe->setChaine(nom);
        // Slices are added in index order, since the refresh addresses them by the same i it gives
        // to NaissanceDeLaPointe.
        maTarte->ajoutePointe(std::move(pointe));
    }
    // Help balloon 43: "Affiche les pourcentages."
    monBoutonPourcentage =
        BoutonPourcentage::creerBoutonPourcentage(43, this, SLOT(afficherPourcentageCardinalite()));
    // Changing a widget's parent hides it, hence the show() that follows.
    monBoutonPourcentage->setParent(maTarte);
    monBoutonPourcentage->show();
    maTarte->installEventFilter(this);
    placeBouton();

    mesFrequences = new QStandardItemModel(0, 2, this);
    mesFrequences->setHorizontalHeaderLabels({VersQString(_Tr("Langue")), VersQString(_Tr("Fréquence"))});
    monControleurFrequences = new QSortFilterProxyModel(this);
    monControleurFrequences->setSourceModel(mesFrequences);
    monTableauFrequences = new QuilTableView(this);
    monTableauFrequences->setModel(monControleurFrequences);
    monTableauFrequences->setSelectionBehavior(QAbstractItemView::SelectRows);
    monTableauFrequences->setSelectionMode(QAbstractItemView::ExtendedSelection);
    monTableauFrequences->setSortingEnabled(true);
    monTableauFrequences->sortByColumn(kColonneFrequence, Qt::DescendingOrder);
    monTableauFrequences->verticalHeader()->hide();
    monTableauFrequences->horizontalHeader()->setSectionResizeMode(kColonneLangue, QHeaderView::Stretch);
    monTableauFrequences->horizontalHeader()->setSectionResizeMode(kColonneFrequence,
                                                                   QHeaderView::ResizeToContents);
    disposition->addWidget(monTableauFrequences, 2);
    // Connected after setModel, which gives the view its selection model; another setModel later
    // would leave this connection on the old one.
    connect(monTableauFrequences->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &StatistiquesEtymologieView::selectionAChange);
    connect(maTarte, &DCTarte::selectionDidChange, this, &StatistiquesEtymologieView::setFiltreSelectionnay);
}

void StatistiquesEtymologieView::placeBouton() {
    // Against the pie's right edge.
    if (monBoutonPourcentage && maTarte)
        monBoutonPourcentage->move(maTarte->width() - monBoutonPourcentage->width(),
                                   monBoutonPourcentage->y());
}

bool StatistiquesEtymologieView::eventFilter(QObject* objet, QEvent* evenement) {
    // The pie already has its new width when the resize event arrives. The event is then passed
    // on, so the pie still handles it.
    if (objet == maTarte && evenement->type() == QEvent::Resize)
        placeBouton();
    return PanneauDetails::eventFilter(objet, evenement);
}

std::uint8_t StatistiquesEtymologieView::filtreNaissanceMot() const {
    return plan_tarte::NaissanceDeLaPointe(monFiltreSelectionnay);
}

void StatistiquesEtymologieView::rafraichirAffichage() {
    PanneauDetails::rafraichirAffichage();
    CtrlCorrecteurImpl* controleur = ctrlCorrecteur();
    if (!controleur || !maTarte)
        return;
    StatsEtymologie stats;
    controleur->DonneStatsEtymologie(stats, filtreNaissanceMot());

    // Every birth counts all the words, whatever the slice selected.
    const auto etiquette = monAfficherPourcentages
                               ? DCPointeDeTarte::DCPointeDeTarteEtiquetteChaineEtPourcentage
                               : DCPointeDeTarte::DCPointeDeTarteEtiquetteChaineEtCardinalite;
    for (int i = 0; i < 3; ++i) {
        const auto it = stats.totauxParGroupe.find(plan_tarte::NaissanceDeLaPointe(i));
        // A birth absent from the statistics is set to 0, so the slice does not keep the value of
        // an earlier refresh.
        maTarte->setValeurDeLaPointe(it == stats.totauxParGroupe.end() ? 0 : it->second, i);
        if (DCPointeDeTarte* p = maTarte->pretePointe(i))
            p->setEtiquette(etiquette);
    }
    placeBouton();
    monBoutonPourcentage->raise();
    maTarte->update();

    // The rows again, by language number, and the corrector's languages selected again by tag.
    maLangueNeDoitPasChanger = true;
    mesFrequences->removeRows(0, mesFrequences->rowCount());
    std::set<int> tags;
    int tag = 0;
    for (const auto& [numero, langue] : stats.langues) {
        ++tag;
        auto* nom = new QStandardItem(VersQString(langue.nom));
        nom->setData(static_cast<int>(numero), kRoleNoLangue);
        nom->setData(tag, kRoleTag);
        nom->setEditable(false);
        auto* frequence = new QStandardItem();
        // Stored as a number and not as text, so the table sorts 9 below 10.
        frequence->setData(langue.nombre, Qt::DisplayRole);
        frequence->setEditable(false);
        frequence->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        mesFrequences->appendRow({nom, frequence});
        if (controleur->EstEtymologieSelectionnee(numero))
            tags.insert(tag);
    }
    QItemSelection selection;
    // The proxy sorts the rows, so a row number here is not the order of filling; the tag finds
    // the language again. If languages with 12 and 30 words get tags 1 and 2, the descending sort
    // puts tag 2 on row 0, and a selected tag 1 is found on row 1.
    for (int r = 0; r < monControleurFrequences->rowCount(); ++r) {
        const QModelIndex i = monControleurFrequences->index(r, kColonneLangue);
        // The range covers both columns, because selectedRows, used in rafraichirDetections,
        // reports a row only when all of it is selected.
        if (tags.count(i.data(kRoleTag).toInt()))
            selection.select(i, monControleurFrequences->index(r, kColonneFrequence));
    }
    monTableauFrequences->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    maLangueNeDoitPasChanger = false;
}

void StatistiquesEtymologieView::setFiltreSelectionnay(int index) {
    if (index == monFiltreSelectionnay)
        return;
    // Set before the pie is told, so that a signal coming back from the pie stops at the test
    // above.
    monFiltreSelectionnay = index;
    if (maTarte && maTarte->selectedIndex() != index)
        maTarte->setSelectedIndex(index);
    rafraichirAffichage();
    // The refresh ran with the flag up and sent no selection, so the new birth is sent here, with
    // those languages of its list that are still selected.
    selectionAChange();
}

void StatistiquesEtymologieView::selectionAChange() {
    if (ctrlCorrecteur() && !maLangueNeDoitPasChanger)
        rafraichirDetections();
}

void StatistiquesEtymologieView::rafraichirDetections() {
    CtrlCorrecteurImpl* controleur = ctrlCorrecteur();
    if (!controleur || !monTableauFrequences)
        return;
    // Sends the numbers kept in the rows, not their names. With no row selected the list is empty
    // and is sent all the same.
    std::vector<std::uint16_t> langues;
    for (const QModelIndex& i : monTableauFrequences->selectionModel()->selectedRows(kColonneLangue))
        langues.push_back(static_cast<std::uint16_t>(i.data(kRoleNoLangue).toUInt()));
    controleur->SelectionneEtymologies(filtreNaissanceMot(), langues);
}

void StatistiquesEtymologieView::langueAChange() {
    rafraichirDetections();
    PanneauDetails::langueAChange();
}

void StatistiquesEtymologieView::afficherPourcentageCardinalite() {
    monAfficherPourcentages = !monAfficherPourcentages;
    // The refresh puts the new kind of label on each slice; it also refills the table, whose
    // selection comes back from the controller.
    rafraichirAffichage();
}
