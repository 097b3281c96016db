/*
 * Shows word families as a filterable, sortable two-column table beside a web panel for
 * definitions. afficheToi turns the controller's lists into groups in monModele; the rows are then
 * filtered, sorted and read live by ModeleTable, so the table has to be reset after each change of
 * the model. A selected row travels through prendsSelectionListe to the controller, whose
 * definitions controller is then refreshed; a secondary controller given to afficheToi fills the
 * panel and leaves the table alone. Two flags steer selections: maSelectionParPage lets the page's
 * own pass the check on user proposals, and monDelegueAttache, when false, keeps them from
 * reaching the controllers.
 */
#include "dictionnaires/fenetre/pages/FamillesViewController.h"

#include "application/impression/UtilitairesImpression.h"
#include "dictionnaires/controle/CtrlFamille.h"
#include "dictionnaires/controle/EtatFamille.h"
#include "dictionnaires/controle/RequeteDictionnaireImpl.h"
#include "dictionnaires/fenetre/FenDictionnairesCocoa.h"
#include "dictionnaires/fenetre/pages/CelluleSeparatrice.h"
#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#include "fondation/qt/ArrierePlanWeb.h"
#include "fondation/qt/AttrStringPourHTMLRapide.h"
#include "fondation/qt/ElementMenuRiche.h"
#include "fondation/qt/TexteAttribueQt.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/XMLGenerateurDefinitions.h"
#include "recherche/TypeGlisseMot.h"
#include "vitrane/CouleurFondView.h"
#include "vitrane/noyau/RechercheJetons.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Registration happens while the statics are initialised. The factory is a local static of
// Instance(), built on first use, so the order in which files initialise does not matter.
const bool gEnregistreFamilles = [] {
    FabriqueVuesPagesWeb::Instance().EnregistreClasse("FamillesViewController", FamillesViewController::Cree);
    return true;
}();

// The columns of the table, by identifier, in order.
const ClefDOV* const kColonnesFamilles[] = {&kClefMotsFamille, &kClefCategorieFamille};
// Has to equal the number of entries in kColonnesFamilles: it bounds the indexes into that array
// and sizes the array of column titles.
constexpr int kNbColonnesFamilles = 2;

// The header of the title table: the page title as attributed text over the header's own background.
class EnTeteTitreFamilles : public QHeaderView {
public:
    explicit EnTeteTitreFamilles(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}
    // Keeps its own copy of the title and repaints the viewport, which is the surface a header
    // draws its sections on.
    void MetsTitre(const TexteAttribue& titre) {
        monTitre = titre;
        viewport()->update();
    }
    // Leaves at least 8 pixels beyond the font's height, so a 17-pixel font gives 25 or more. The
    // page's constructor reads this hint to fix the height of the whole title table.
    QSize sizeHint() const override {
        QSize taille = QHeaderView::sizeHint();
        taille.setHeight(std::max(taille.height(), fontMetrics().height() + 8));
        return taille;
    }

protected:
    // The base draws the background first, with an empty label, and the title goes over it. The
    // title's model has one column, so section 0 is where the text belongs.
    void paintSection(QPainter* peintre, const QRect& rect, int section) const override {
        QHeaderView::paintSection(peintre, rect, section);
        if (section != 0)
            return;
        QTextDocument document;
        document.setDefaultFont(font());
        document.setDocumentMargin(0);
        RemplisQTextDocument(document, monTitre);
        // The clip and the shift are undone afterwards, so the header's later painting is not
        // affected by them.
        peintre->save();
        peintre->setClipRect(rect);
        // Six pixels in from the left and centred vertically: a 17-pixel text in a 25-pixel
        // section starts 4 pixels down. A taller text gets a negative offset and is clipped evenly
        // at top and bottom.
        peintre->translate(rect.x() + 6, rect.y() + (rect.height() - document.size().height()) / 2);
        document.drawContents(peintre);
        peintre->restore();
    }

private:
    TexteAttribue monTitre;
};

// The words' table: typing in it selects nothing (no type-select).
class TableFamilles : public QuilTableView {
public:
    using QuilTableView::QuilTableView;
    void keyboardSearch(const QString&) override {}
};

// Six points more between two columns than the cells need.
constexpr int kEspaceEntreColonnes = 6;

} // namespace

// ---- The table model: the rows of the shown model, read from ModeleFamilles

class FamillesViewController::ModeleTable : public QAbstractTableModel {
public:
    // The page is the Qt parent and so owns the model. Just the words' title is set here; the
    // category's depends on the controller's language and comes with afficheToi.
    explicit ModeleTable(FamillesViewController& page) : QAbstractTableModel(&page), maPage(page) {
        mesTitres[0] = VersQString(_Tr("Mots"));
    }

    // A flat table: a valid parent has no children. The count is asked of the page each time, so
    // no row number is stored here.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : maPage.numberOfRowsInTableView();
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kNbColonnesFamilles; }

    QVariant data(const QModelIndex& index, int role) const override {
        // An index left over from before a change of the rows may find no row here; it then gets
        // an empty value for any role.
        const LigneFamille* ligne = maPage.monModele.LignePourIndex(index.row());
        if (!ligne || index.column() < 0 || index.column() >= kNbColonnesFamilles)
            return {};
        switch (role) {
        case Qt::DisplayRole: {
            const UniChaine* valeur = ligne->DonneValeurColonne(*kColonnesFamilles[index.column()]);
            return valeur ? QVariant(VersQString(*valeur)) : QVariant();
        }
        case Qt::FontRole: {
            // tableView:willDisplayCell: the list's font at the zoom, bold for the words marked so.
            QFont police = maPage.maFonte;
            // A font sized in pixels reports a point size of -1, so the zoom is applied to
            // whichever unit is in use. A 13-pixel font at 1.5 gives 19.5, rounded to 20.
            if (police.pointSizeF() > 0)
                police.setPointSizeF(police.pointSizeF() * maPage.monMultiplicateur);
            else
                police.setPixelSize(static_cast<int>(std::lround(police.pixelSize() * maPage.monMultiplicateur)));
            police.setBold(ligne->EstGras());
            return police;
        }
        case CelluleSeparatrice::kRoleSeparatrice:
            return ligne->EstSeparatrice();
        default:
            return {};
        }
    }

    // Uses the same row test as the selection check, so a row that cannot be selected cannot be
    // dragged either; it stays enabled.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid())
            return Qt::NoItemFlags;
        return maPage.tableViewShouldSelectRow(index.row())
                   ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled
                   : Qt::ItemIsEnabled;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= kNbColonnesFamilles || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        return mesTitres[section];
    }

    void MetsTitre(int colonne, const QString& titre) {
        mesTitres[colonne] = titre;
        emit headerDataChanged(Qt::Horizontal, colonne, colonne);
    }

    // A reset makes the selection model forget its selection without a signal, which is why
    // rechargeTable notes the selected rows before and puts them back after.
    void Recharge() {
        beginResetModel();
        endResetModel();
    }
    // Asks the view to read just the fonts again, which keeps the selection, unlike a reset. With
    // no rows there is no valid range to announce.
    void PoliceChangee() {
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, kNbColonnesFamilles - 1), {Qt::FontRole});
    }

private:
    FamillesViewController& maPage;
    QString mesTitres[kNbColonnesFamilles];
};

// ---- The selection: the user's proposals go through the page, which refuses separators and
// multiple selections; the page's own selections pass.

class FamillesViewController::SelectionTable : public QItemSelectionModel {
public:
    SelectionTable(QAbstractItemModel* modele, FamillesViewController& page) : QItemSelectionModel(modele, &page), maPage(page) {}

    // Works out which rows would be selected once the flags are applied, then lets the change
    // through if the page returns that same set. With row 3 selected, a plain click on word row 5
    // proposes {5} and passes; a Ctrl click proposes {3, 5}, the page answers {3}, and nothing
    // changes.
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags drapeaux) override {
        if (maPage.maSelectionParPage || drapeaux == QItemSelectionModel::NoUpdate) {
            QItemSelectionModel::select(selection, drapeaux);
            return;
        }
        const std::vector<int> actuelles = maPage.RangeesSelectionnees();
        std::set<int> proposees;
        // Without the Clear flag the rows already selected remain part of the proposal.
        if (!(drapeaux & QItemSelectionModel::Clear))
            proposees.insert(actuelles.begin(), actuelles.end());
        std::set<int> touchees;
        for (const QItemSelectionRange& plage : selection)
            for (int r = plage.top(); r <= plage.bottom(); ++r)
                touchees.insert(r);
        for (const int r : touchees) {
            if (drapeaux & QItemSelectionModel::Select)
                proposees.insert(r);
            else if (drapeaux & QItemSelectionModel::Deselect)
                proposees.erase(r);
            else if (drapeaux & QItemSelectionModel::Toggle) {
                // Erasing returns 0 when the row was not in the set, which is the case where a
                // toggle adds it.
                if (!proposees.erase(r))
                    proposees.insert(r);
            }
        }
        // The set gives the rows in ascending order without duplicates, the form
        // RangeesSelectionnees also returns, so the two lists can be compared directly.
        const std::vector<int> voulues(proposees.begin(), proposees.end());
        if (maPage.selectionIndexesForProposedSelection(voulues) != voulues)
            return;
        QItemSelectionModel::select(selection, drapeaux);
    }
    using QItemSelectionModel::select;

private:
    FamillesViewController& maPage;
};

// ---- Set-up

FamillesViewController::FamillesViewController(QWidget* parent)
    : monSplit(new QSplitter(Qt::Horizontal, parent)), maColonneGauche(new QWidget(monSplit)),
      monTitre(new QTableView(maColonneGauche)), monTableau(new TableFamilles(maColonneGauche)),
      monFond(new CouleurFondView(maColonneGauche)), monChamp(new QLineEdit(monFond)), monNbResultats(new QLabel(monFond)),
      maVueDefinitions(new QuilWebView(monSplit)), maCelluleSeparatrice(CelluleSeparatrice::celluleSeparatrice(this)),
      monModeleTable(new ModeleTable(*this)), maSelectionTable(nullptr), monTitreAttribue(std::make_unique<TexteAttribue>()) {
    (void)gEnregistreFamilles;
    // All the widgets hang below monSplit through their parents: the left column and the panel
    // directly, the two tables and the filter bar in the column, the field and the count in the
    // bar. Deleting monSplit therefore deletes them all.
    monSplit->setObjectName(QStringLiteral("monSplitView"));
    monTitre->setObjectName(QStringLiteral("titreOuvrageView"));
    monTableau->setObjectName(QStringLiteral("maListeView"));
    monFond->setObjectName(QStringLiteral("monFondRecherche"));
    monChamp->setObjectName(QStringLiteral("champRecherche"));
    monNbResultats->setObjectName(QStringLiteral("monChampNbResultats"));
    maVueDefinitions->setObjectName(QStringLiteral("monWVDef"));

    // The title table shows only its header.
    auto* enTete = new EnTeteTitreFamilles(monTitre);
    monTitre->setHorizontalHeader(enTete);
    // No rows and one column: the single section gives the header something to paint the title in,
    // and the empty label keeps the base from drawing a text under it.
    auto* modeleTitre = new QStandardItemModel(0, 1, monTitre);
    modeleTitre->setHorizontalHeaderLabels({QString()});
    monTitre->setModel(modeleTitre);
    enTete->setStretchLastSection(true);
    monTitre->verticalHeader()->hide();
    monTitre->setFocusPolicy(Qt::NoFocus);
    monTitre->setFrameShape(QFrame::NoFrame);
    monTitre->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    monTitre->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    monTitre->setFixedHeight(enTete->sizeHint().height());

    // The filter bar.
    auto* barre = new QHBoxLayout(monFond);
    barre->setContentsMargins(6, 4, 6, 4);
    monChamp->setClearButtonEnabled(true);
    monChamp->setPlaceholderText(VersQString(_Tr("Filtrer")));
    barre->addWidget(monChamp, 1);
    barre->addWidget(monNbResultats);
    // The filter follows the typing.
    connect(monChamp, &QLineEdit::textChanged, this, [this] { appliqueFiltre(); });

    auto* colonne = new QVBoxLayout(maColonneGauche);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    colonne->addWidget(monTitre);
    colonne->addWidget(monTableau, 1);
    colonne->addWidget(monFond);

    monSplit->addWidget(maColonneGauche);
    monSplit->addWidget(maVueDefinitions);
    monSplit->setChildrenCollapsible(false);
    monSplit->setStretchFactor(0, 3);
    monSplit->setStretchFactor(1, 2);
    // The starting widths are in the same 3 to 2 ratio as the stretch factors (540 / 360 = 1.5),
    // so resizing the window keeps the proportions.
    monSplit->setSizes({540, 360});

    // 1. The side panel is a secondary web view of the page.
    enregistreWebView(maVueDefinitions, false);
    // 2. Double click (the table's menu comes with the window controller: setCtrlFen).
    monTableau->setModel(monModeleTable);
    // Has to follow setModel, which gives the view a fresh selection model of its own and would
    // replace this one. From here on, user selections pass through the page's check.
    maSelectionTable = new SelectionTable(monModeleTable, *this);
    monTableau->setSelectionModel(maSelectionTable);
    monTableau->MetsDelegate(this);
    monTableau->MetsDataSource(this);
    connect(monTableau, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        doubleCliqueLigne(index.row(), QGuiApplication::keyboardModifiers());
    });
    // Reloads and sorts restore the selection with monDelegueAttache off, so that putting the same
    // word back does not refresh the definitions.
    connect(maSelectionTable, &QItemSelectionModel::selectionChanged, this, [this] {
        if (monDelegueAttache)
            tableViewSelectionDidChange();
    });
    // 3. The filter bar's style.
    monFond->MetsStyle(CouleurFondView::kStyleBarrePlate);
    // 4. Six more points between two columns.
    monTableau->setShowGrid(false);
    monTableau->setItemDelegate(maCelluleSeparatrice);
    monTableau->setWordWrap(false);
    monTableau->verticalHeader()->hide();
    monTableau->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // This mode lets Ctrl and Shift gestures propose several rows; SelectionTable then turns those
    // proposals down and the current word stays selected.
    monTableau->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // 5. Zoom 1, the list's font, empty models.
    monMultiplicateur = 1.0;
    maFonte = monTableau->font();
    // The row height at zoom 1, from which tableViewSetTextSizeMultiplier computes the others: a
    // font 15 pixels high gives 19, one 12 pixels high gives 17 instead of 16.
    maHauteurRangee = std::max(QFontMetrics(maFonte).height() + 4, 17);
    // With fixed sections the default section size decides the height of the rows, whatever their
    // contents ask for.
    monTableau->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    monTableau->verticalHeader()->setDefaultSectionSize(maHauteurRangee);
    // 6. The columns' prototypes; the words' ascending first.
    QHeaderView* colonnes = monTableau->horizontalHeader();
    colonnes->setSectionsClickable(true);
    colonnes->setSortIndicatorShown(true);
    colonnes->setStretchLastSection(true);
    colonnes->setHighlightSections(false);
    connect(colonnes, &QHeaderView::sectionClicked, this, [this](int colonne) { cliqueEnTete(colonne); });
    mesDescripteurs = {ModeleFamilles::PrototypeTri(kClefMotsFamille.DonneNom())};
    // The indicator is mere display: the view does no sorting itself. The rows are put in order by
    // monModele in trie(), from mesDescripteurs, so the two have to be kept in step.
    colonnes->setSortIndicator(0, Qt::AscendingOrder);
    // 7. No type-select (TableFamilles); an empty selection is allowed; Tab leaves the table.
    monTableau->setTabKeyNavigation(false);

    MetsVuePrincipale(monSplit);
}

FamillesViewController::~FamillesViewController() {
    // The widgets read the models, which go with this object: they go first.
    monDelegueAttache = false;
    // The selection handler was switched off just before, so a selection change during the
    // teardown does not reach the controllers.
    delete monSplit;
}

std::unique_ptr<IVuePage> FamillesViewController::Cree(QWidget* parent) {
    return std::make_unique<FamillesViewController>(parent);
}

void FamillesViewController::setCtrlFen(FenDictionnairesCocoa* fenetre) {
    OuvrageViewController::setCtrlFen(fenetre);
    // The table keeps this menu as a source: tableViewMenuForTableColumnRow copies its entries
    // into each context menu. Without a window the table has none.
    monTableau->MetsMenu(fenetre ? fenetre->menuCtxlTableView() : nullptr);
}

QWidget* FamillesViewController::window() const { return monSplit->window(); }

// ---- Controllers and display

bool FamillesViewController::prendsOuvrage(CtrlDictionnaires* ctrl) {
    // Anything but a new controller leaves the table as it is; the result is then true just for
    // kAucun.
    if (const ePriseOuvrage prise = PriseOuvrage(monCtrl, ctrl); prise != ePriseOuvrage::kNouveau)
        return prise == ePriseOuvrage::kAucun;
    monCtrl = ctrl;
    // The former controller's rows are dropped at once. The new ones are not read here: that is
    // the work of afficheToi.
    PrePrendreResultats();
    rechargeTable();
    AjusteColonnes();
    return true;
}

void FamillesViewController::afficheToi(CtrlDictionnaires* ctrl) {
    // A secondary controller concerns the side panel alone. Returning here keeps the filter, the
    // rows and the selection, which its refresh must not disturb.
    if (ctrl && ctrl->EstSecondaire()) {
        afficheDocumentSecondaire(ctrl->DonneXML());
        return;
    }
    {
        // Clearing the field would otherwise emit textChanged and run the filter on the rows of
        // the previous display, which are about to be replaced.
        const QSignalBlocker bloque(monChamp);
        monChamp->clear();
    }
    monNbResultats->clear();
    prendsOuvrage(ctrl);
    if (!monCtrl)
        return;
    std::vector<ModeleFamilles::Entrees> listes;
    // A family controller gives several lists, each a group of its own; another controller gives
    // its result list as a single group, or no group when it has none.
    if (auto* famille = dynamic_cast<CtrlFamille*>(monCtrl))
        listes = famille->DonneFamilles();
    else if (const std::vector<CtrlDictionnaires::MotResultat*>* liste = monCtrl->DonneListeResultats())
        listes.push_back(*liste);
    prendsListeDeListes(listes);
    afficheTitre(monCtrl->DonneTitre(UniChaine(), 1));
    afficheTitrePourColonne(InterfaceAnalex::DonneChaineAbregeeCategorie(monCtrl->DonneLangue()),
                            kClefCategorieFamille.DonneNom());
}

void FamillesViewController::prendsListeDeListes(const std::vector<ModeleFamilles::Entrees>& listes) {
    PrePrendreResultats();
    for (std::size_t i = 0; i < listes.size(); ++i) {
        // A null list goes between two groups, not before the first or after the last: three lists
        // make five additions, two of them null.
        if (i > 0)
            monModele.AjouteListe(nullptr);
        monModele.AjouteListe(&listes[i]);
    }
    PostPrendreResultats();
}

void FamillesViewController::PrePrendreResultats() { monModele.Vide(); }

// Common end of each fill. The rows are filtered and sorted before the reload, and the columns are
// fitted once the table shows the new contents.
void FamillesViewController::PostPrendreResultats() {
    appliqueFiltre();
    trie();
    // Forgets the row selected so far. If row 0 stayed selected, selecting it again below would be
    // no change, no signal would come, and the panel would keep the previous word's definitions.
    SelectionneRangees({});
    rechargeTable();
    AjusteColonnes();
    // With no rows, -1 makes selectionneIndex tell the controller that nothing is selected.
    selectionneIndex(numberOfRowsInTableView() > 0 ? 0 : -1);
}

void FamillesViewController::afficheTitre(const UniChaine& titre) {
    *monTitreAttribue = AttrStringPourHTMLRapide(titre, 2, 5);
    // The cast relies on the constructor having installed an EnTeteTitreFamilles as this table's
    // header.
    static_cast<EnTeteTitreFamilles*>(monTitre->horizontalHeader())->MetsTitre(*monTitreAttribue);
    monTitre->horizontalHeader()->update();
}

QString FamillesViewController::titreTexte() const { return VersQString(monTitreAttribue->DonneTexte()); }

void FamillesViewController::afficheTitrePourColonne(const UniChaine& titre, const UniChaine& colonne) {
    // The column is found by the name of its key; a name that matches none changes nothing.
    for (int c = 0; c < kNbColonnesFamilles; ++c)
        if (kColonnesFamilles[c]->DonneNom() == colonne)
            monModeleTable->MetsTitre(c, VersQString(titre));
}

void FamillesViewController::afficheDocumentSecondaire(const UniChaine& xml) {
    // The window is not redrawn while the panel takes its page.
    QWidget* fenetre = window();
    // The former value is put back rather than true, so that a caller who had already suspended
    // the drawing keeps it suspended.
    const bool miseAJour = fenetre->updatesEnabled();
    fenetre->setUpdatesEnabled(false);
    afficheXMLDansWebView(maVueDefinitions, xml);
    maVueDefinitions->update();
    fenetre->setUpdatesEnabled(miseAJour);
}

bool FamillesViewController::webViewLienCliquay(QuilWebView* webView, const std::optional<UniChaine>& lien) {
    // A null view counts as the panel. The link goes to the definitions controller, an absent one
    // as an empty string, and without that controller it is reported as not handled.
    if (webView && webView != maVueDefinitions)
        return false;
    return monCtrlDefinitions && monCtrlDefinitions->TraiteLien(lien ? *lien : UniChaine());
}

// Acts on a successful load of the panel. The delayed scroll is tied to this page, so it is
// dropped if the page is destroyed within the 100 milliseconds.
void FamillesViewController::ChargementTermine(QuilWebView& vue, bool reussi) {
    if (&vue != maVueDefinitions || !reussi)
        return;
    ConfigureArrierePlan(&vue);
    PageRechargee(vue);
    // Once the panel has laid its page out: to the first highlighted word.
    QTimer::singleShot(100, this, [this] {
        maVueDefinitions->ExecuteJavaScript(
            FonctionJSPourDefilerAAncre(VersQString(XMLGenerateurDefinitions::NomAncrePremierSurlignement())));
    });
}

void FamillesViewController::MetsFacteurTexte(double facteur) {
    // The panel is zoomed by a fixed ratio of the factor, while the table takes the factor itself.
    maVueDefinitions->setTextSizeMultiplier(facteur * kRapportZoomDefinitions);
    tableViewSetTextSizeMultiplier(facteur);
}

void FamillesViewController::tableViewSetTextSizeMultiplier(double facteur) {
    monMultiplicateur = facteur;
    // Computed from the height at zoom 1 and not from the present one, so successive zooms do not
    // add up: 19 pixels at 1.5 gives 28.5, rounded to 29, and going back to 1 gives 19 again.
    monTableau->verticalHeader()->setDefaultSectionSize(static_cast<int>(std::lround(maHauteurRangee * facteur)));
    monModeleTable->PoliceChangee();
}

// ---- Filtering, count, sorting

void FamillesViewController::focusSurFiltre() {
    monChamp->setFocus(Qt::ShortcutFocusReason);
    // With the whole text selected, the first key typed replaces the former filter.
    monChamp->selectAll();
}

// Filters the rows, then looks for the noted word among those left. The word is noted by its
// number and its group, not by its row, which changes with the filter. If the filter hides it, the
// table's selection is emptied but the note stays, so the word is selected again once the filter
// lets it through.
void FamillesViewController::appliqueFiltre() {
    monModele.AppliqueFiltre(DepuisQString(monChamp->text()));
    ajusteTexteNbResultats();
    rechargeTable();
    const ModeleFamilles::Selection& selection = monModele.selectionCourante;
    // Without a noted word there is nothing to look for, and the rows kept by rechargeTable stay
    // selected.
    if (!selection.NommeUnMot())
        return;
    if (monModele.LignePourNoMot(selection.noMot, selection.indexSousArray))
        selectionneLignePourNoMot(selection.noMot, selection.indexSousArray);
    else
        SelectionneRangees({});
}

void FamillesViewController::ajusteTexteNbResultats() { monNbResultats->setText(VersQString(monModele.DonneTexteNbResultats())); }

// Sorts the rows and moves the selection along with its word: the row object is noted before the
// sort and looked up afterwards, so Trie has to move the rows without recreating them. The view
// still shows the old order at this point; callers reload it next, and rechargeTable keeps the row
// number. A word going from row 4 to row 0 is thus still selected after the reload.
void FamillesViewController::trie() {
    const std::vector<int> selectionnees = RangeesSelectionnees();
    const LigneFamille* notee = nullptr;
    int position = -1;
    // Just a single selected row is followed; with none, the sort leaves the selection alone.
    if (selectionnees.size() == 1)
        notee = monModele.LignePourIndex(selectionnees.front(), &position);
    monModele.Trie(mesDescripteurs);
    if (!notee)
        return;
    const int index = monModele.IndexPourLigne(notee, position);
    if (index == ModeleFamilles::kIntrouvable)
        return;
    // The same word again, without the selection handling: a sort does not refresh the side panel.
    monDelegueAttache = false;
    selectionneIndex(index);
    monDelegueAttache = true;
}

// Changes of the sort order go through here, so that the descriptors, the arrow in the header and
// the order of the rows agree.
void FamillesViewController::setSortDescriptors(std::vector<DescripteurTri> descripteurs) {
    mesDescripteurs = std::move(descripteurs);
    // The header shows the first descriptor's column and direction.
    QHeaderView* colonnes = monTableau->horizontalHeader();
    // Stays at -1 when there is no descriptor or when its key belongs to no column; the header
    // then shows no arrow.
    int colonne = -1;
    int ordre = 0;
    colonneDeTri(colonne, ordre);
    if (colonne >= 0)
        colonnes->setSortIndicator(colonne, ordre == kOrdreAscendant ? Qt::AscendingOrder : Qt::DescendingOrder);
    else
        colonnes->setSortIndicator(-1, Qt::AscendingOrder);
    tableViewSortDescriptorsDidChange();
}

// A click on the column that already leads flips its direction; a click on the other puts its
// prototype in front and keeps the former order to settle ties. From words descending, clicking
// the category gives category then words descending, and a second click flips the category alone.
void FamillesViewController::cliqueEnTete(int colonne) {
    if (colonne < 0 || colonne >= kNbColonnesFamilles)
        return;
    const DescripteurTri prototype = ModeleFamilles::PrototypeTri(kColonnesFamilles[colonne]->DonneNom());
    std::vector<DescripteurTri> descripteurs = mesDescripteurs;
    if (!descripteurs.empty() && descripteurs.front().DonneClef() == prototype.DonneClef()) {
        descripteurs.front().MetsAscendant(!descripteurs.front().EstAscendant());
    } else {
        // Removes the older entry for this key first, so that a key appears once in the list.
        std::erase_if(descripteurs, [&](const DescripteurTri& d) { return d.DonneClef() == prototype.DonneClef(); });
        descripteurs.insert(descripteurs.begin(), prototype);
    }
    setSortDescriptors(std::move(descripteurs));
}

void FamillesViewController::tableViewSortDescriptorsDidChange() {
    // In this order: the sort selects the word's new row, and the reload then preserves that row
    // number.
    trie();
    rechargeTable();
}

void FamillesViewController::colonneDeTri(int& colonne, int& ordre) const {
    // Without descriptors both arguments keep the values the caller gave them, and an unknown key
    // leaves the column as it was. The callers rely on this for their defaults: -1 in
    // setSortDescriptors, the state's own values in remplisEtat.
    if (mesDescripteurs.empty())
        return;
    const DescripteurTri& premier = mesDescripteurs.front();
    const UniChaine& clef = premier.DonneClef();
    if (clef == kClefMotsFamille.DonneNom())
        colonne = kColonneMots;
    else if (clef == kClefCategorieTriFamille.DonneNom() || clef == kClefCategorieFamille.DonneNom())
        colonne = kColonneCategorie;
    ordre = premier.EstAscendant() ? kOrdreAscendant : kOrdreDescendant;
}

void FamillesViewController::metsColonneDeTri(int colonne, int ordre) {
    // A column outside the two known ones, as a state may hold, leaves the present sort in place.
    // The two constants also serve as indexes into kColonnesFamilles, so they have to follow its
    // order.
    if (colonne != kColonneMots && colonne != kColonneCategorie)
        return;
    DescripteurTri prototype = ModeleFamilles::PrototypeTri(kColonnesFamilles[colonne]->DonneNom());
    prototype.MetsAscendant(ordre == kOrdreAscendant);
    // Replaces the whole list, including the descriptors that settled ties.
    setSortDescriptors({prototype});
}

// ---- Table

void FamillesViewController::AjusteColonnes() {
    // The width is measured from the contents again each time before the extra space is added, so
    // repeated calls do not widen the column: 120 pixels needed gives 126. The last column takes
    // the rest.
    monTableau->resizeColumnToContents(0);
    monTableau->setColumnWidth(0, monTableau->columnWidth(0) + kEspaceEntreColonnes);
}

// Resets the table to the model's present rows and restores what a reset loses: the separators'
// spans and the selected rows. The rows are kept by number, not by word, so a caller that changes
// the order or the filter has to put the right word back itself.
void FamillesViewController::rechargeTable() {
    const std::vector<int> avant = RangeesSelectionnees();
    // The former value comes back at the end, since a caller may have detached the handler
    // already.
    const bool attache = std::exchange(monDelegueAttache, false);
    monModeleTable->Recharge();
    // Spans are held by the view under row numbers; old ones would merge the cells of ordinary
    // words once the rows have moved.
    monTableau->clearSpans();
    const int nombre = numberOfRowsInTableView();
    // A separator's cell is the width of the row.
    int rangee = 0;
    for (const std::shared_ptr<ModeleFamilles::SousListe>& sousListe : monModele.DonneListesFiltrees()) {
        // The rows are the sublists laid end to end. With sublists of 3 words, 1 separator and 4
        // words, the span falls on row 3 and the next words start at row 4.
        if (!sousListe->empty() && sousListe->front()->EstSeparatrice())
            monTableau->setSpan(rangee, 0, 1, kNbColonnesFamilles);
        rangee += static_cast<int>(sousListe->size());
    }
    std::vector<int> gardees;
    for (const int r : avant)
        if (r < nombre)
            gardees.push_back(r);
    SelectionneRangees(gardees);
    monDelegueAttache = attache;
}

std::vector<int> FamillesViewController::RangeesSelectionnees() const {
    // The selection lists one index per cell, two for each selected row; the set merges them and
    // sorts the rows.
    std::set<int> rangees;
    for (const QModelIndex& index : maSelectionTable->selectedIndexes())
        rangees.insert(index.row());
    return std::vector<int>(rangees.begin(), rangees.end());
}

void FamillesViewController::SelectionneRangees(const std::vector<int>& rangees) {
    // Opens SelectionTable to the page's own changes. The former value is restored at the end, so
    // nested calls do not close it too early.
    const bool parPage = std::exchange(maSelectionParPage, true);
    QItemSelection selection;
    for (const int r : rangees)
        selection.select(monModeleTable->index(r, 0), monModeleTable->index(r, kNbColonnesFamilles - 1));
    // The same rows again change nothing and emit nothing, so the controllers are not told twice.
    if (RangeesSelectionnees() != rangees) {
        maSelectionTable->select(selection, QItemSelectionModel::ClearAndSelect);
        // The current cell follows the selection, so that the arrow keys start from it; NoUpdate
        // keeps this move from altering the selection.
        if (!rangees.empty())
            maSelectionTable->setCurrentIndex(monModeleTable->index(rangees.front(), 0), QItemSelectionModel::NoUpdate);
    }
    maSelectionParPage = parPage;
}

int FamillesViewController::indexSelection() const {
    const std::vector<int> rangees = RangeesSelectionnees();
    return rangees.empty() ? -1 : rangees.front();
}

void FamillesViewController::selectionneIndex(int index) {
    // A negative index clears the selection held by the controller; the table's own is not
    // touched.
    if (index < 0) {
        if (monCtrl)
            monCtrl->MetsSelection(nullptr, UniChaine());
        return;
    }
    SelectionneRangees({index});
    monTableau->scrollTo(monModeleTable->index(index, 0));
}

void FamillesViewController::selectionneLignePourNoMot(std::int32_t noMot, std::int32_t indexSousArray) {
    const int index = monModele.IndexPourNoMot(noMot, indexSousArray);
    // A word that the filter hides has no row; the selection then stays as it is.
    if (index != ModeleFamilles::kIntrouvable)
        selectionneIndex(index);
}

bool FamillesViewController::tableViewShouldSelectRow(int rangee) const { return monModele.EstLigneMot(rangee); }

bool FamillesViewController::tableViewShouldSelectRow(QuilTableView&, int rangee) { return tableViewShouldSelectRow(rangee); }

std::vector<int> FamillesViewController::selectionIndexesForProposedSelection(const std::vector<int>& proposees) const {
    // Accepts exactly one row, and it has to be a word. Anything else, including an empty
    // proposal, gets the present selection back, which SelectionTable reads as a refusal when it
    // differs from what was asked.
    if (proposees.size() == 1 && tableViewShouldSelectRow(proposees.front()))
        return proposees;
    return RangeesSelectionnees();
}

void FamillesViewController::tableViewSelectionDidChange() {
    // The controller receives the word first, so that it already holds the new selection when its
    // definitions controller is refreshed.
    prendsSelectionListe();
    if (!monCtrl)
        return;
    if (CtrlDictionnaires* definitions = monCtrl->DonneCtrlDefinitions())
        definitions->Rafraichis();
}

void FamillesViewController::prendsSelectionListe() {
    const int selection = indexSelection();
    const bool vide = monModele.DonneListesFiltrees().empty();
    // No selected row while the list has some: the noted word and the controller's selection are
    // kept. This is what lets a word hidden by the filter come back later.
    if (selection < 0 && !vide)
        return;
    const LigneFamille* ligne = monModele.LignePourIndex(selection);
    // Null when the list is empty or when the selection is not a single word. A filter that
    // matches nothing thus tells the controller that there is no word, while the noted number
    // stays.
    const R* objet = RangeesSelectionnees().size() == 1 && !vide && ligne ? ligne->DonneObjetMot() : nullptr;
    if (selection >= 0 && ligne) {
        monModele.selectionCourante.indexSousArray = static_cast<std::int32_t>(ligne->DonneIndexSousArray());
        // Number 0 means that the row holds no word; retablisEtat looks for a word just when the
        // number is above 0.
        monModele.selectionCourante.noMot = objet ? objet->DonneNumeroEntree() : 0;
    }
    if (!monCtrl)
        return;
    monCtrl->MetsSelection(objet, CtrlDictionnaires::DonneMotDeResultat(objet));
    afficheMotRemplacement(monCtrl);
}

// ---- Double click and menu

void FamillesViewController::doubleCliqueLigne(int rangee, Qt::KeyboardModifiers modificateurs) {
    // The search is carried out by the window's controller, so without one a double click does
    // nothing.
    if (rangee < 0 || monModele.DonneListesFiltrees().empty() || !ctrlFen())
        return;
    const LigneFamille* ligne = monModele.LignePourIndex(rangee);
    if (!ligne || !ligne->DonneObjetMot())
        return;
    ElementRecherche element;
    element.tag = (modificateurs & Qt::AltModifier) ? kTagChoixFenetre : kTagDefinitions;
    // The request gets its own copy, independent of the row, which a new fill of the model may
    // remove.
    element.objet = std::shared_ptr<const R>(ligne->DonneObjetMot()->Clone());
    ctrlFen()->motCliquePourDef(element);
}

UniChaine FamillesViewController::TitreRecherche(int type, const UniChaine& mot) const {
    // Without a window both searches get the bare word as title; MenuPourMot then sees two equal
    // titles and adds one entry.
    return ctrlFen() ? ctrlFen()->titrePourTypeDictionnaire(type, mot) : mot;
}

QMenu* FamillesViewController::tableViewMenuForTableColumnRow(QuilTableView&, int, int rangee) {
    // Brings the noted word and the controller up to date before the entries are made.
    prendsSelectionListe();
    if (monDernierMenu)
        monDernierMenu->deleteLater();
    QMenu* menu = nullptr;
    if (rangee >= 0 && !monModele.DonneListesFiltrees().empty()) {
        const LigneFamille* ligne = monModele.LignePourIndex(rangee);
        // A row without a word, such as a separator, has no menu, not even the table's own
        // entries.
        if (!ligne || !ligne->DonneObjetMot())
            return nullptr;
        menu = MenuPourMot(*ligne);
    } else {
        // A click below the rows starts from an empty menu, which receives just the table's own
        // entries.
        menu = new QMenu();
    }
    if (QMenu* propre = monTableau->DonneMenu(); propre && !propre->actions().isEmpty()) {
        if (!menu->actions().isEmpty())
            menu->addSeparator();
        for (QAction* action : propre->actions()) {
            if (action->isSeparator()) {
                menu->addSeparator();
                continue;
            }
            // The entries are copied because the originals belong to the window's menu, while this
            // one is destroyed when closed. The copy takes its enabled and checked states as they
            // are now, and choosing it triggers the original.
            auto* copie = new QAction(action->icon(), action->text(), menu);
            copie->setObjectName(action->objectName());
            copie->setEnabled(action->isEnabled());
            copie->setCheckable(action->isCheckable());
            copie->setChecked(action->isChecked());
            copie->setData(action->data());
            connect(copie, &QAction::triggered, action, [original = QPointer<QAction>(action)] {
                if (original)
                    original->trigger();
            });
            menu->addAction(copie);
        }
    }
    // An empty menu would not be handed over or deleted by its closing, so it is deleted here.
    if (menu->actions().isEmpty()) {
        delete menu;
        return nullptr;
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    monDernierMenu = menu;
    return menu;
}

QMenu* FamillesViewController::MenuPourMot(const LigneFamille& ligne) {
    auto* menu = new QMenu();
    const UniChaine& mot = ligne.DonneMot();
    // One copy of the word shared by the entries: their actions hold it, so it lasts as long as
    // they do, even if the table is filled again while the menu is open.
    std::shared_ptr<const R> objet(ligne.DonneObjetMot()->Clone());
    const auto ajouteRecherche = [&](int tag, const UniChaine& titre) {
        // The window's title marks the word in bold: the entry shows it so.
        ElementMenuRiche* action = CreeElementMenuBalise(titre, menu);
        action->setObjectName(QStringLiteral("motCliquePourDef:"));
        action->setData(tag);
        connect(action, &QAction::triggered, this, [this, tag, objet] {
            // Tested when the entry is chosen and not when the menu is built, since the window may
            // have gone in between.
            if (!ctrlFen())
                return;
            ElementRecherche element;
            element.tag = tag;
            element.objet = objet;
            ctrlFen()->motCliquePourDef(element);
        });
        menu->addAction(action);
    };
    const UniChaine titreDefinitions = TitreRecherche(kTagDefinitions, mot);
    ajouteRecherche(kTagDefinitions, titreDefinitions);
    const UniChaine titreChoix = TitreRecherche(kTagChoixFenetre, mot);
    // The second entry is added when its title, compared without its markup, reads differently
    // from the first; otherwise the user would see the same line twice.
    if (TexteSansBalises(titreChoix) != TexteSansBalises(titreDefinitions))
        ajouteRecherche(kTagChoixFenetre, titreChoix);
    if (std::optional<ElementMenuPage> remplacement = elementMenuRemplacementPourContexte(ContexteSelection{}))
        ajouteElementsAuMenu(menu, {*remplacement}, std::nullopt);
    return menu;
}

// ---- Drag and copy

bool FamillesViewController::tableViewWriteRowsToPasteboard(QuilTableView&, const std::vector<int>& rangees,
                                                             QMimeData& donnees) {
    int nombre = 0;
    // Also counts the rows that gave text, which may be fewer than those asked for; that count
    // decides what follows.
    const UniChaine texte = monModele.DonneTexteLignes(rangees, &nombre);
    donnees.clear();
    donnees.setText(VersQString(texte));
    // A single word is also written in the form a dropped word is read from, a serialised request,
    // beside the plain text. Several words travel as text alone.
    if (nombre == 1 && !rangees.empty()) {
        const int premiere = *std::min_element(rangees.begin(), rangees.end());
        const LigneFamille* ligne = monModele.LignePourIndex(premiere);
        if (ligne && ligne->DonneObjetMot())
            type_glisse_mot::EcrisMotGlisse(donnees, VersQString(RequeteDictionnaireImpl(*ligne->DonneObjetMot()).Serialise()));
    }
    // False when no row gave text, so that there is nothing to drag or copy.
    return nombre > 0;
}

// ---- States

double FamillesViewController::positionDefilement() const { return monTableau->verticalScrollBar()->value(); }

void FamillesViewController::restaureDefilementVertical(double valeur) {
    // The rows have to be laid out first: the scroll bar limits a value to its present range, and
    // before the layout that range may still be too short.
    monTableau->doItemsLayout();
    monTableau->verticalScrollBar()->setValue(static_cast<int>(valeur));
}

void FamillesViewController::remplisEtat(EtatAbstrait* etat, CtrlDictionnaires* ctrl) {
    // Needs a controller, the one given or the one held; without either the state is left
    // untouched.
    if (!etat || !(ctrl ? ctrl : monCtrl))
        return;
    if (auto* famille = dynamic_cast<EtatFamille*>(etat)) {
        famille->MetsNoMotSelection(monModele.selectionCourante.noMot);
        famille->MetsIndexSousArraySelection(monModele.selectionCourante.indexSousArray);
        famille->MetsChaineRecherche(DepuisQString(monChamp->text()));
        // Starts from the state's own sort, which colonneDeTri leaves in place if the page has
        // none to report.
        int colonne = famille->DonneTriColonne();
        int ordre = famille->DonneTriOrdre();
        colonneDeTri(colonne, ordre);
        famille->MetsTriColonne(colonne);
        famille->MetsTriOrdre(ordre);
    }
    // Saved for whatever state is given, in whole pixels since the table scrolls by pixel; the
    // filter, the sort and the word go into a family state.
    etat->MetsDefilement(static_cast<std::int32_t>(std::trunc(positionDefilement())));
}

void FamillesViewController::retablisEtat(const EtatAbstrait* etat, CtrlDictionnaires* ctrl) {
    CtrlDictionnaires* controleur = ctrl ? ctrl : monCtrl;
    if (!etat || !controleur)
        return;
    // The controller comes first and is refreshed so that the rows are there; the filter, the sort
    // and the selection are then applied to them.
    prendsOuvrage(controleur);
    if (monCtrl)
        monCtrl->Rafraichis();
    if (const auto* famille = dynamic_cast<const EtatFamille*>(etat)) {
        {
            // Held silent so that the filter does not run yet: it would look for the word noted
            // before, not for the state's.
            const QSignalBlocker bloque(monChamp);
            monChamp->setText(VersQString(famille->DonneChaineRecherche()));
        }
        // Set after the refresh, since a fill selects its first row and notes that word, and
        // before the filter, which selects the noted one.
        monModele.selectionCourante.noMot = famille->DonneNoMotSelection();
        monModele.selectionCourante.indexSousArray = famille->DonneIndexSousArraySelection();
        appliqueFiltre();
        metsColonneDeTri(famille->DonneTriColonne(), famille->DonneTriOrdre());
        if (famille->DonneNoMotSelection() > 0)
            selectionneLignePourNoMot(famille->DonneNoMotSelection(), famille->DonneIndexSousArraySelection());
    }
    // Comes last: the reloads and the scroll to the selected row would otherwise move the table
    // away from the saved position.
    restaureDefilementVertical(etat->DonneDefilement());
}

// ---- Printing

void FamillesViewController::print() {
    if (monCtrl && monCtrl->DonneNbResultats() != 0) {
        UtilitairesImpression::imprimeLeTableView(*monTableau, window());
        return;
    }
    UtilitairesImpression::imprimeFenetreSansContenu(window(), *monTitreAttribue, true);
}

void FamillesViewController::Imprime(std::shared_ptr<QPrinter> imprimante, const QString& titre,
                                     std::function<void(bool)> fin) {
    bool succes = false;
    // Without a printer, a controller or results nothing is printed and the outcome is false. An
    // empty title is replaced by the page's own.
    if (imprimante && monCtrl && monCtrl->DonneNbResultats() != 0)
        succes = UtilitairesImpression::ImprimeTable(*imprimante, *monTableau, titre.isEmpty() ? titreTexte() : titre);
    // Always after the call, as a print of a web view would.
    QTimer::singleShot(0, this, [fin = std::move(fin), succes] {
        if (fin)
            fin(succes);
    });
}

// ---- In-page search

UniChaine FamillesViewController::donneSelection() const {
    const std::vector<int> rangees = RangeesSelectionnees();
    // One selected word is needed; otherwise the text is empty.
    const LigneFamille* ligne = rangees.size() == 1 ? monModele.LignePourIndex(rangees.front()) : nullptr;
    return ligne && !ligne->EstSeparatrice() ? ligne->DonneMot() : UniChaine();
}

bool FamillesViewController::cherche(const UniChaine& texte, bool enAvant, bool respecterCasse, bool boucle,
                                     std::int32_t typeRecherche) {
    // The search starts from the selected row, or from -1 when there is none.
    const int trouve = monModele.Cherche(texte, indexSelection(), enAvant, respecterCasse, boucle, typeRecherche);
    if (trouve == ModeleFamilles::kIntrouvable)
        return false;
    // Selecting the match goes through the normal handling, so the panel shows the found word's
    // definitions.
    selectionneIndex(trouve);
    return true;
}

void FamillesViewController::ChercheTexte(const QString& texte, const OptionsRecherche& options,
                                          std::function<void(bool)> resultat) {
    // Matches the text anywhere in a word. The answer is given before this method returns, unlike
    // that of Imprime.
    const bool trouve = cherche(DepuisQString(texte), !options.enArriere, options.respecteCasse, options.boucle,
                                kRechercheContient);
    if (resultat)
        resultat(trouve);
}

void FamillesViewController::SurligneTout(const QString& texte, bool respecteCasse, std::function<void(int)> resultat) {
    int nombre = 0;
    const UniChaine cherche = DepuisQString(texte);
    // Counts the words that contain the text, among the rows the table shows and without the
    // separators; an empty text counts as 0.
    if (!cherche.EstVide())
        for (int r = 0; r < numberOfRowsInTableView(); ++r)
            if (const LigneFamille* ligne = monModele.LignePourIndex(r); ligne && !ligne->EstSeparatrice() &&
                testeCandidatRechercheParJetons(ligne->DonneMot(), cherche, respecteCasse, kRechercheContient))
                ++nombre;
    if (resultat)
        resultat(nombre);
}

void FamillesViewController::DonneSelection(std::function<void(const QString&)> resultat) {
    if (resultat)
        resultat(VersQString(donneSelection()));
}

bool FamillesViewController::ExecuteCommandePage(eCommandePage commande) {
    if (commande == eCommandePage::kFocusSurFiltre) {
        focusSurFiltre();
        return true;
    }
    if (commande == eCommandePage::kPrint) {
        print();
        return true;
    }
    // The commands this page does not handle itself go to the base page.
    return OuvrageViewController::ExecuteCommandePage(commande);
}
