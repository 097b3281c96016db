/*
 * Fills a sortable, filterable table of recurring words and a bar chart of its top entries, and
 * passes the user's selection to the corrector. A refresh turns the controller's words into rows
 * in mesFrequences, which the table model and the chart both read. The table's selection is the
 * reference: bars and labels act on it through setTagSelectionne, and the labels' checked state is
 * derived from it. Rows are matched by tag, because sorting and filtering separate a row's place
 * in the table from its index in the vector. The vector is replaced between the model's two reset
 * calls.
 */
#include "correcteur/panneaux/StatistiquesMotsRecurrentsView.h"

#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/Statistiques.h"
#include "fondation/qt/QuilTableView.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/DCHistogramme.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Identifies a row whatever the sort and the filter; labels carry the same number, with 0 meaning
// no row.
constexpr int kRoleTag = Qt::UserRole + 1;
constexpr int kRoleCategGrossiere = Qt::UserRole + 2;
constexpr int kRoleTri = Qt::UserRole + 3;
constexpr double kLargeurBandes = 11.0;
// In pixels; placeEtiquettes also uses half of it to centre a label on its bar.
constexpr int kHauteurEtiquette = 18;

} // namespace

// The rows for the table: word, category, frequency; the tag and the word class as roles.
class ModeleMotsRecurrents : public QAbstractTableModel {
public:
    // Keeps a reference to the panel's vector, not a copy, so the vector must outlive the model
    // and may change only between debutRemplacement and finRemplacement.
    explicit ModeleMotsRecurrents(const std::vector<RangeeMotRecurrent>& rangees, QObject* parent)
        : QAbstractTableModel(parent), mesRangees(rangees) {}

    // Must come before the vector is touched: the views and the filter drop their indexes and
    // selection on a reset, and would otherwise go on using rows that have moved or vanished.
    void debutRemplacement() { beginResetModel(); }
    void finRemplacement() { endResetModel(); }

    int rowCount(const QModelIndex& parent) const override {
        // A table has no child rows, so a valid parent gets 0; the same holds for the columns.
        return parent.isValid() ? 0 : static_cast<int>(mesRangees.size());
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : StatistiquesMotsRecurrentsView::kNombreColonnes;
    }
    // The tag and the word class are answered before the column is looked at, so any cell of a row
    // gives them; the other methods simply ask column 0.
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount(QModelIndex()))
            return {};
        const RangeeMotRecurrent& r = mesRangees[static_cast<std::size_t>(index.row())];
        switch (role) {
        case kRoleTag:
            return r.tag;
        case kRoleCategGrossiere:
            return r.categGrossiere;
        case Qt::DisplayRole:
        // Sorting uses the same values as the display. The frequency stays a number, so 10 ranks
        // above 9; compared as text, it would rank below.
        case kRoleTri:
            switch (index.column()) {
            case StatistiquesMotsRecurrentsView::kColonneMot:
                return VersQString(r.mot);
            case StatistiquesMotsRecurrentsView::kColonneCategorie:
                return VersQString(r.categorie);
            default:
                return r.frequence;
            }
        case Qt::TextAlignmentRole:
            return index.column() == StatistiquesMotsRecurrentsView::kColonneFrequence
                       ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                       : QVariant();
        default:
            return {};
        }
    }
    // The titles are translated at each request and not stored, so after a language change the
    // header only has to be told to ask again.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        switch (section) {
        case StatistiquesMotsRecurrentsView::kColonneMot:
            return VersQString(_Tr("Mot", "Colonne des mots récurrents"));
        case StatistiquesMotsRecurrentsView::kColonneCategorie:
            return VersQString(_Tr("Catégorie", "Colonne des mots récurrents"));
        default:
            return VersQString(_Tr("Fréquence", "Colonne des mots récurrents"));
        }
    }

private:
    const std::vector<RangeeMotRecurrent>& mesRangees;
};

// Sort and category filter of the table.
class FiltreMotsRecurrents : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // Has the rows tested again at once. The chart does not follow by itself: changerFiltre calls
    // afficherHistogramme afterwards, which reads this tag through tagFiltre.
    void setTagFiltre(int tag) {
        monTag = tag;
        invalidateFilter();
    }
    int tagFiltre() const { return monTag; }

protected:
    bool filterAcceptsRow(int rangee, const QModelIndex& parent) const override {
        const QModelIndex index = sourceModel()->index(rangee, 0, parent);
        // The tag kept here is also the one given to PlusFrequentes, so the table and the chart
        // work from the same category choice.
        return mots_recurrents::RetenuParFiltre(monTag, index.data(kRoleCategGrossiere).toInt());
    }

private:
    int monTag = 0;
};

// Builds the chart above and the table below. The order counts near the end: the models need each
// other and the view, the texts need the pop-up, and the first filtering needs both the texts and
// the table.
StatistiquesMotsRecurrentsView::StatistiquesMotsRecurrentsView(QWidget* parent) : PanneauDetails(parent) {
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(12, 8, 12, 12);
    colonne->setSpacing(0);

    // The histogram, under its triangle.
    monConteneurHistogramme = new QWidget(this);
    // Maximum stops this part from growing beyond its size hint, so spare height goes to the
    // table, which has the stretch.
    monConteneurHistogramme->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* haut = new QVBoxLayout(monConteneurHistogramme);
    haut->setContentsMargins(0, 0, 0, 0);
    haut->setSpacing(0);
    auto* entete = new QHBoxLayout;
    monTriangleDevoilementHistogramme = new QToolButton(monConteneurHistogramme);
    monTriangleDevoilementHistogramme->setCheckable(true);
    monTriangleDevoilementHistogramme->setChecked(true);
    monTriangleDevoilementHistogramme->setAutoRaise(true);
    monTriangleDevoilementHistogramme->setArrowType(Qt::DownArrow);
    monTitreHistogramme = new QLabel(monConteneurHistogramme);
    entete->addWidget(monTriangleDevoilementHistogramme);
    entete->addWidget(monTitreHistogramme, 1);
    haut->addLayout(entete);
    monZoneHistogramme = new QWidget(monConteneurHistogramme);
    monHistogramme = new DCHistogramme(monZoneHistogramme);
    monHistogramme->setOrientation(DCHistogramme::kHorizontal);
    monHistogramme->setNombreBandesAffichees(kNombreEtiquettes);
    monHistogramme->setLargeurBandes(kLargeurBandes);
    monHistogramme->setEspacementBandes(4.0);
    monHistogramme->setCouleurs({QColor(46, 87, 139)});
    monHistogramme->setCouleurBordureDesBandes(QColor());
    // The 8 extra pixels are 4 above the histogram, where placeEtiquettes puts it, and 4 below;
    // animerDevoilement counts the same 8 in its step.
    monZoneHistogramme->setFixedHeight(monHistogramme->sizeHint().height() + 8);
    // The histogram and labels are in no layout, so each resize of this zone has to place them
    // again through eventFilter.
    monZoneHistogramme->installEventFilter(this);
    haut->addWidget(monZoneHistogramme);
    QFont petite = font();
    // Labels use 85 % of the panel's font size but never less than 8 points: 13 gives 11.05, while
    // 9 would give 7.65 and becomes 8. A font set in pixels reports −1 and also ends at 8.
    petite.setPointSizeF(std::max(8.0, petite.pointSizeF() * 0.85));
    for (int j = 0; j < kNombreEtiquettes; ++j) {
        auto* etiquette = new QPushButton(monZoneHistogramme);
        etiquette->setCheckable(true);
        etiquette->setFlat(true);
        etiquette->setFont(petite);
        etiquette->setStyleSheet(QStringLiteral("QPushButton { text-align: right; padding: 0 4px; }"));
        // Tag 0 and the disabled state mark a label without a word, until afficherHistogramme
        // gives it one.
        etiquette->setProperty("tag", 0);
        etiquette->setEnabled(false);
        connect(etiquette, &QPushButton::clicked, this,
                [this, etiquette] { etiquetteSelectionnee(etiquette); });
        mesEtiquettes << etiquette;
    }
    connect(monHistogramme, &DCHistogramme::clicked, this,
            &StatistiquesMotsRecurrentsView::selectionHistogrammeAChange);
    connect(monTriangleDevoilementHistogramme, &QToolButton::clicked, this,
            &StatistiquesMotsRecurrentsView::devoileHistogramme);
    colonne->addWidget(monConteneurHistogramme);

    // The table, under its category filter.
    monConteneurTableau = new QWidget(this);
    auto* bas = new QVBoxLayout(monConteneurTableau);
    bas->setContentsMargins(0, 6, 0, 0);
    bas->setSpacing(6);
    monFiltreCategories = new QComboBox(monConteneurTableau);
    bas->addWidget(monFiltreCategories, 0, Qt::AlignLeft);
    monModele = new ModeleMotsRecurrents(mesFrequences, this);
    monControleurFrequences = new FiltreMotsRecurrents(this);
    monControleurFrequences->setSourceModel(monModele);
    // Without this the filter would sort on the display role; kRoleTri keeps the sort key separate
    // from what is shown.
    monControleurFrequences->setSortRole(kRoleTri);
    monTableauFrequences = new QuilTableView(monConteneurTableau);
    monTableauFrequences->setModel(monControleurFrequences);
    monTableauFrequences->setSelectionBehavior(QAbstractItemView::SelectRows);
    monTableauFrequences->setSelectionMode(QAbstractItemView::ExtendedSelection);
    monTableauFrequences->setSortingEnabled(true);
    monTableauFrequences->sortByColumn(kColonneFrequence, Qt::DescendingOrder);
    monTableauFrequences->verticalHeader()->hide();
    monTableauFrequences->horizontalHeader()->setSectionResizeMode(kColonneMot, QHeaderView::Stretch);
    monTableauFrequences->setEditTriggers(QAbstractItemView::NoEditTriggers);
    bas->addWidget(monTableauFrequences, 1);
    colonne->addWidget(monConteneurTableau, 1);
    // The selection model is made by setModel, so this connection has to come after it; giving the
    // table another model later would lose the connection.
    connect(monTableauFrequences->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &StatistiquesMotsRecurrentsView::selectionAChange);

    construisTextes();
    connect(monFiltreCategories, &QComboBox::activated, this, &StatistiquesMotsRecurrentsView::changerFiltre);
    // Applies the pop-up's current item, so the filter, the chart and the labels start in a
    // consistent state even with no rows yet.
    changerFiltre();
}

StatistiquesMotsRecurrentsView::~StatistiquesMotsRecurrentsView() {
    // The model reads the rows, which go with the panel's members: the table and its models go first.
    delete monTableauFrequences;
    // The order runs from reader to source: the view reads the filter, the filter reads the model,
    // and the model reads mesFrequences. Left to the parent's clean-up, they would be deleted
    // after the vector.
    delete monControleurFrequences;
    delete monModele;
}

// Called at construction and again on each language change. Clearing the pop-up loses the current
// item, so its tag is noted first and looked up again once the items are back.
void StatistiquesMotsRecurrentsView::construisTextes() {
    monTitreHistogramme->setText(VersQString(_Tr("Les dix mots les plus fréquents")));
    // On the first call the pop-up is empty and its index is −1, so 0, the entry for all words, is
    // taken.
    const int tag = monFiltreCategories->currentIndex() < 0 ? 0 : monFiltreCategories->currentData().toInt();
    monFiltreCategories->clear();
    const std::pair<const char*, int> elements[] = {
        {"Tous les mots", 0}, {"Mots porteurs de sens", 1}, {"Verbes", 2}, {"Noms", 3}, {"Adverbes", 4},
        {"Adjectifs", 5},     {"Autres mots", 6},
    };
    for (const auto& [texte, valeur] : elements)
        monFiltreCategories->addItem(VersQString(_Tr(texte, "Filtre des mots récurrents")), valeur);
    // A tag that is not found gives −1, raised to 0 for the first item. Setting the index from
    // code does not emit activated, so changerFiltre is not run; the filter already has this tag.
    monFiltreCategories->setCurrentIndex(std::max(0, monFiltreCategories->findData(tag)));
}

// Takes over the rows. The assignment changes the content of the vector but not the object the
// model refers to, so that reference remains good.
void StatistiquesMotsRecurrentsView::setMesFrequences(std::vector<RangeeMotRecurrent> rangees) {
    monModele->debutRemplacement();
    mesFrequences = std::move(rangees);
    monModele->finRemplacement();
}

// The corrector decides which words are selected here; the table only mirrors it. Without a
// controller, the rows are built from an empty list.
void StatistiquesMotsRecurrentsView::rafraichirAffichage() {
    std::vector<MotRecurrent> mots;
    if (ctrlCorrecteur())
        ctrlCorrecteur()->DonneMotsRecurrents(mots);
    std::vector<RangeeMotRecurrent> rangees = mots_recurrents::ConstruisRangees(mots);
    // The tags are gathered from the new rows, before those are moved into the member and this
    // local vector can no longer be read.
    std::vector<int> choisis;
    for (const RangeeMotRecurrent& r : rangees)
        if (ctrlCorrecteur() && r.infoMot && ctrlCorrecteur()->EstMotRecurrentSelectionne(r.infoMot))
            choisis.push_back(r.tag);
    {
        // Makes selectionAChange return early. A selected word hidden by the category filter
        // cannot be selected in the table, so sending the table's selection back would make the
        // corrector lose that word. The flag gets its former value back at the end of the block,
        // before the base class is called.
        const QScopedValueRollback<bool> garde(monMotNeDoitPasChanger, true);
        setMesFrequences(std::move(rangees));
        afficherHistogramme();
        selectionneTags(choisis);
        // Needed here because selectionAChange, which normally updates the labels, is held back by
        // the flag.
        ajusteSelectionDansGraphique();
    }
    PanneauDetails::rafraichirAffichage();
}

void StatistiquesMotsRecurrentsView::langueAChange() {
    construisTextes();
    monModele->headerDataChanged(Qt::Horizontal, 0, kNombreColonnes - 1);
    PanneauDetails::langueAChange();
}

// PlusFrequentes returns indexes into mesFrequences, at most one per label. It must run after the
// rows and the filter's tag are up to date, and before the labels' checked state is worked out
// from their tags.
void StatistiquesMotsRecurrentsView::afficherHistogramme() {
    const std::vector<std::size_t> premieres = mots_recurrents::PlusFrequentes(
        mesFrequences, monControleurFrequences->tagFiltre(), kNombreEtiquettes);
    std::vector<double> donnees;
    for (std::size_t j = 0; j < static_cast<std::size_t>(kNombreEtiquettes); ++j) {
        QPushButton* etiquette = mesEtiquettes[static_cast<int>(j)];
        if (j < premieres.size()) {
            const RangeeMotRecurrent& r = mesFrequences[premieres[j]];
            donnees.push_back(r.frequence);
            // The full word is kept in a property because the visible text may be shortened; a
            // wider panel can then show more of it again.
            etiquette->setProperty("mot", VersQString(r.mot));
            etiquette->setToolTip(VersQString(r.mot));
            etiquette->setEnabled(true);
            etiquette->setProperty("tag", r.tag);
        } else {
            // With fewer words than labels, say 7 for 10, the last three are emptied and disabled;
            // otherwise they would keep the words and tags of the previous list.
            etiquette->setProperty("mot", QString());
            etiquette->setToolTip(QString());
            etiquette->setEnabled(false);
            etiquette->setProperty("tag", 0);
        }
    }
    monHistogramme->setDonnees(donnees);
    placeEtiquettes();
}

void StatistiquesMotsRecurrentsView::placeEtiquettes() {
    // The labels stand left of the histogram, each centred on its bar; the histogram takes the rest.
    const int tx = monTriangleDevoilementHistogramme->x();
    // The bars start at two fifths of the width, but at least 60 pixels right of the triangle.
    // With the triangle at 0, a width of 400 gives 160, leaving 236 for the histogram and 152 for
    // the labels; a width of 100 gives 60, not 40.
    const int hx = std::max(tx + 60, monZoneHistogramme->width() * 2 / 5);
    monHistogramme->setGeometry(hx, 4, std::max(0, monZoneHistogramme->width() - hx - 4),
                                monHistogramme->sizeHint().height());
    for (int j = 0; j < mesEtiquettes.size(); ++j) {
        QPushButton* etiquette = mesEtiquettes[j];
        const QRectF bande = monHistogramme->rectBande(j);
        // The bar's rectangle is relative to the histogram, hence the added y. A bar centred at
        // 9.5 gives 4 + 9 − 9 = 4, the top of an 18-pixel label.
        const int y =
            monHistogramme->y() + static_cast<int>(std::floor(bande.center().y())) - kHauteurEtiquette / 2;
        etiquette->setGeometry(tx, y, std::max(0, hx - tx - 8), kHauteurEtiquette);
        const QString mot = etiquette->property("mot").toString();
        etiquette->setText(
            etiquette->fontMetrics().elidedText(mot, Qt::ElideRight, std::max(0, etiquette->width() - 10)));
    }
}

// Sorted by tag and not in the order shown, because the callers look tags up with binary_search,
// which needs a sorted vector.
std::vector<int> StatistiquesMotsRecurrentsView::tagsSelectionnes() const {
    std::vector<int> tags;
    const QModelIndexList rangees = monTableauFrequences->selectionModel()->selectedRows();
    for (const QModelIndex& index : rangees)
        tags.push_back(index.data(kRoleTag).toInt());
    std::sort(tags.begin(), tags.end());
    return tags;
}

void StatistiquesMotsRecurrentsView::ajusteSelectionDansGraphique() {
    const std::vector<int> tags = tagsSelectionnes();
    for (QPushButton* etiquette : mesEtiquettes) {
        const int tag = etiquette->property("tag").toInt();
        // The test for 0 keeps labels without a word unchecked.
        etiquette->setChecked(tag != 0 && std::binary_search(tags.begin(), tags.end(), tag));
    }
}

// Reached for changes made by the user in the table as well as those made through a bar or a
// label. An empty selection sends an empty list, which replaces the former one.
void StatistiquesMotsRecurrentsView::selectionAChange() {
    if (!ctrlCorrecteur() || monMotNeDoitPasChanger)
        return;
    std::vector<sMotPourPrismeMots> mots;
    const std::vector<int> tags = tagsSelectionnes();
    // Goes through the rows of the vector, so the words are sent in that order and not in the
    // table's; a row without a word key is left out.
    for (const RangeeMotRecurrent& r : mesFrequences)
        if (r.infoMot && std::binary_search(tags.begin(), tags.end(), r.tag))
            mots.push_back(r.infoMot);
    ctrlCorrecteur()->SelectionneMotsRecurrents(mots);
    ajusteSelectionDansGraphique();
}

// Walks the filtered rows, so a tag hidden by the filter selects nothing. All ranges go into one
// select call, which replaces the old selection in a single change; with no match it simply clears
// it.
void StatistiquesMotsRecurrentsView::selectionneTags(const std::vector<int>& tags) {
    const std::set<int> voulus(tags.begin(), tags.end());
    QItemSelection selection;
    for (int rangee = 0; rangee < monControleurFrequences->rowCount(); ++rangee) {
        const QModelIndex index = monControleurFrequences->index(rangee, 0);
        if (voulus.count(index.data(kRoleTag).toInt()))
            selection.select(index, monControleurFrequences->index(rangee, kNombreColonnes - 1));
    }
    monTableauFrequences->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void StatistiquesMotsRecurrentsView::setTagSelectionne(int tag) {
    selectionneTags({tag});
    const QModelIndexList choisies = monTableauFrequences->selectionModel()->selectedRows();
    if (!choisies.isEmpty())
        monTableauFrequences->scrollTo(choisies.first(), QAbstractItemView::PositionAtCenter);
}

void StatistiquesMotsRecurrentsView::selectionHistogrammeAChange() {
    // Clicks outside a bar that has a label are ignored. A bar whose label is empty has tag 0,
    // which clears the selection.
    const int bande = monHistogramme->clickedBar();
    if (bande < 0 || bande >= mesEtiquettes.size())
        return;
    setTagSelectionne(mesEtiquettes[bande]->property("tag").toInt());
}

void StatistiquesMotsRecurrentsView::etiquetteSelectionnee(QPushButton* etiquette) {
    // A checkable button has already toggled when clicked arrives, so isChecked is the new state.
    // Switching one label off empties the whole selection, even if other words were selected with
    // it.
    setTagSelectionne(etiquette->isChecked() ? etiquette->property("tag").toInt() : 0);
    // selectionAChange returns before updating the labels when there is no controller, and is not
    // called at all if the selection stays the same; this call puts the labels right in both
    // cases.
    ajusteSelectionDansGraphique();
}

void StatistiquesMotsRecurrentsView::changerFiltre() {
    // The tag has to be set before the histogram is redrawn, since afficherHistogramme reads it
    // back from the filter.
    monControleurFrequences->setTagFiltre(monFiltreCategories->currentData().toInt());
    afficherHistogramme();
    const QModelIndexList choisies = monTableauFrequences->selectionModel()->selectedRows();
    if (choisies.isEmpty())
        monTableauFrequences->scrollToTop();
    else
        monTableauFrequences->scrollTo(choisies.first(), QAbstractItemView::PositionAtCenter);
}

void StatistiquesMotsRecurrentsView::devoileHistogramme() {
    // The click has already switched the button, so this is the state wanted. It is captured by
    // value for the delayed call, which is dropped if the panel is destroyed first.
    const bool devoile = monTriangleDevoilementHistogramme->isChecked();
    monTriangleDevoilementHistogramme->setArrowType(devoile ? Qt::DownArrow : Qt::RightArrow);
    QTimer::singleShot(0, this, [this, devoile] { animerDevoilement(devoile); });
}

void StatistiquesMotsRecurrentsView::animerDevoilement(bool devoile) {
    // From the current height, whatever it is, the boundary moves by the histogram's height + 8; the
    // table takes what the histogram leaves.
    if (monAnimation)
        monAnimation->stop();
    // Read after the running animation is stopped, so a quick second click starts from the height
    // reached so far.
    const int depart = monConteneurHistogramme->height();
    const int pas = monHistogramme->height() + 8;
    // With a height of 200 and a histogram of 170, the step is 178: hiding ends at 22, the title
    // row, and revealing from 22 returns to 200. Hiding from 100 would give −78, held at 0.
    const int arrivee = std::max(0, devoile ? depart + pas : depart - pas);
    if (!monAnimation) {
        // Created once and reused. Animating the maximum height squeezes the container, and the
        // layout hands the freed space to the table.
        monAnimation = new QPropertyAnimation(monConteneurHistogramme, "maximumHeight", this);
        monAnimation->setDuration(kDureeDevoilementMs);
    }
    monAnimation->setStartValue(depart);
    monAnimation->setEndValue(arrivee);
    monAnimation->start();
}

bool StatistiquesMotsRecurrentsView::eventFilter(QObject* objet, QEvent* evenement) {
    // Only reacts to the resize; the event still goes on to the base class and to the zone itself.
    if (objet == monZoneHistogramme && evenement->type() == QEvent::Resize)
        placeEtiquettes();
    return PanneauDetails::eventFilter(objet, evenement);
}
