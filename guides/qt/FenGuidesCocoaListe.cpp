// The side bars of the guides window: the list of the guides of the window's language and the tree of
// the articles of the active guide (their data, cells, clicks, keys and selections), the walks to the
// next and previous articles across guides, and the guide commands.

#include "guides/qt/FenGuidesCocoa.h"

#include "fondation/qt/TexteAttribueQt.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "guides/CtrlGuidesImpl.h"
#include "guides/ItemGrammaire.h"
#include "guides/qt/ArticleOutlineView.h"
#include "guides/qt/ModelesGuides.h"
#include "lexivor/ArborescenceGuide.h"
#include "recherche/CellulesListeDicosEtGuides.h"
#include "recherche/ValeursCellules.h"
#include "vitrane/ImagesNommees.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTimer>

#include <cmath>

namespace {

// The casts do not check the sign: a negative number would wrap to a very large one, so callers
// must pass real languages and article numbers.
IdArticle IdArticleListe(int langue, int numero) {
    return IdArticle(static_cast<std::uint32_t>(langue), static_cast<std::uint32_t>(numero));
}

// Device grey of that level, alpha 1.
CouleurRVBA GrisListe(double niveau) {
    // The level must lie between 0 and 1. Rounding to nearest gives 140 for 0.55 (140.25) and 102
    // for 0.4.
    const auto v = static_cast<std::uint8_t>(std::lround(niveau * 255));
    return CouleurRVBA{v, v, v, 255};
}

constexpr int kHauteurRangeeGuide = 56;
constexpr int kHauteurSectionDeGuide = 19;

} // namespace

// Builds both side views once. Their models hold no guide data of their own but ask this window
// through callbacks, so changing the language or the guide only takes a reload.
void FenGuidesCocoa::creeListeEtArbre(QWidget* colonneListe, QWidget* panneauArborescence) {
    maListeGuides = new QTableView(colonneListe);
    maListeGuides->setObjectName(QStringLiteral("listeGuidesView"));
    // The root is looked up at each call, not captured, so the list follows monArborescence when
    // setArborescence replaces it.
    monModeleListe = new ModeleListeGuides([this] { return monArborescence ? monArborescence->DonneRacine() : nullptr; },
                                           [this](int rangee) { return tableViewValeurPourRangee(rangee); }, this);
    maCelluleGuide = new CelluleListeDicosEtGuides(this);
    maListeGuides->setModel(monModeleListe);
    maListeGuides->setItemDelegate(maCelluleGuide);
    maListeGuides->horizontalHeader()->hide();
    maListeGuides->horizontalHeader()->setStretchLastSection(true);
    maListeGuides->verticalHeader()->hide();
    maListeGuides->verticalHeader()->setDefaultSectionSize(kHauteurRangeeGuide);
    maListeGuides->setShowGrid(false);
    maListeGuides->setSelectionBehavior(QAbstractItemView::SelectRows);
    maListeGuides->setSelectionMode(QAbstractItemView::SingleSelection);
    maListeGuides->setEditTriggers(QAbstractItemView::NoEditTriggers);
    maListeGuides->setTabKeyNavigation(false);
    // Has to come after the model and the delegate are in place: it sets the delegate's margins
    // and reloads the model.
    scrollerStyleAChangay();
    // Connected after setModel, because a view gets a new selection model with each model. The
    // silent flag lets code move the selection without opening an article.
    connect(maListeGuides->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!monSelectionSilencieuse)
            tableViewSelectionDidChange();
    });

    monArbreArticles = new ArticleOutlineView(panneauArborescence);
    monArbreArticles->setObjectName(QStringLiteral("arbreArticlesView"));
    monModeleArbre = new ModeleArbreArticles([this] { return itemGuideActif(); },
                                             [this](const ItemGrammaire& item) { return outlineViewObjectValue(item); },
                                             [this](const ItemGrammaire& item) { return outlineViewHeightOfRow(item); },
                                             this);
    // The model comes before the connection to selectionModel() below, which depends on it.
    monArbreArticles->setModeleArticles(monModeleArbre);
    auto* cellule = new QuilTextFieldCellArborescenceGuides(monArbreArticles);
    cellule->setTaillePolice(11);
    monArbreArticles->setItemDelegate(cellule);
    monArbreArticles->setUtiliserHighlightSysteme(true);
    QPalette fond = monArbreArticles->palette();
    fond.setColor(QPalette::Base, QColor(249, 249, 249));
    monArbreArticles->setPalette(fond);
    monArbreArticles->metsCrochetTouche([this](QKeyEvent& evenement) { return outlineViewKeyDownEvent(evenement); });
    connect(monArbreArticles, &ArticleOutlineView::ligneCliquee, this, [this] { cliqueLigne(); });
    connect(monArbreArticles->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!monSelectionSilencieuse)
            outlineViewSelectionDidChange();
    });
}

// ---- The tree of the language

void FenGuidesCocoa::setArborescence(const ArborescenceGuide* arborescence) {
    // The views let go of the old items before they go.
    monIndexGuideActif = -1;
    if (monModeleArbre)
        monModeleArbre->recharge();
    monArborescence = arborescence;
    // No guide is active after this: the index stays at -1 until a caller chooses one, as
    // toggleLangue does with setIndexGuideActif.
    maRacineGuides = arborescence ? ItemGrammaire::itemGrammaireAvecNoeud(arborescence->DonneRacine()) : nullptr;
    if (maRacineGuides)
        maRacineGuides->tronqueArborescence(ItemGrammaire::kNiveauRacine);
    if (monModeleListe) {
        // The previous value is restored rather than false, so that a caller that had already
        // silenced the selection stays silent.
        const bool avant = monSelectionSilencieuse;
        monSelectionSilencieuse = true;
        monModeleListe->recharge();
        monSelectionSilencieuse = avant;
    }
}

ItemGrammaire* FenGuidesCocoa::itemGuideActif() const {
    // The index is passed on as it is, including the -1 set by setArborescence, so callers must be
    // ready for a null item.
    return maRacineGuides ? maRacineGuides->enfant(monIndexGuideActif) : nullptr;
}

// The central way to change guide. Unless the selection is silenced, a change of row runs
// tableViewSelectionDidChange, which opens an article and calls this method again with the same
// row; that second call changes no selection, so the exchange stops there.
void FenGuidesCocoa::setIndexGuideActif(int index) {
    monIndexGuideActif = index;
    // The tree's model reads its root through itemGuideActif, so the index has to be stored before
    // this reload.
    if (monArbreArticles)
        monArbreArticles->reloadData();
    if (!maListeGuides || !monModeleListe)
        return;
    const QModelIndex rangee = monModeleListe->index(index, 0);
    // An index outside the list, such as -1, gives an invalid model index and clears the selection
    // instead.
    if (rangee.isValid()) {
        maListeGuides->selectionModel()->setCurrentIndex(rangee, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        maListeGuides->scrollTo(rangee);
    } else {
        maListeGuides->selectionModel()->clearSelection();
    }
}

void FenGuidesCocoa::scrollerStyleAChangay() {
    if (!maListeGuides || !maCelluleGuide)
        return;
    // Transient scroll bars float over the rows; the others take their own room.
    const bool flottantes = maListeGuides->style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, maListeGuides);
    maCelluleGuide->MetsMargeDroiteCardinalitay(flottantes ? 0 : 2);
    maCelluleGuide->MetsMargeDroiteResumay(flottantes ? 0 : 2);
    monModeleListe->recharge();
}

// Finds the guide that holds the article, then its position among its siblings, which is also its
// row in the list. Returns -1 when there is no tree, no guide for that number or no parent.
int FenGuidesCocoa::indexGuideAvecIdentificateur(int numero) const {
    const NoeudGuide* guide = monArborescence ? monArborescence->DonneGuidePourArticle(numero) : nullptr;
    const NoeudGuide* parent = guide ? guide->DonneParent() : nullptr;
    for (int i = 0; parent && i < parent->DonneNbEnfants(); ++i)
        if (parent->DonneEnfant(i) == guide)
            return i;
    return -1;
}

// Changes the guide shown without opening an article. The label is refreshed by hand because
// tableViewSelectionDidChange, which normally does it, is silenced.
void FenGuidesCocoa::choisisGuideSansOuvrir(int index) {
    const bool avant = monSelectionSilencieuse;
    monSelectionSilencieuse = true;
    setIndexGuideActif(index);
    monSelectionSilencieuse = avant;
    rafraichisEtiquetteGuideCourant();
}

void FenGuidesCocoa::montreOuvragePourNoRegle(int regle) {
    const int index = indexGuideAvecIdentificateur(regle);
    // An unknown number leaves the current guide as it is.
    if (index < 0)
        return;
    // The caller opens what it wants in it (a search): the guide's own article is not opened.
    choisisGuideSansOuvrir(index);
}

void FenGuidesCocoa::rafraichisEtiquetteGuideCourant() {
    if (!monArborescence || !monEtiquetteGuideCourant || !maListeGuides)
        return;
    // The label follows the list's selected row, not monIndexGuideActif; with nothing selected it
    // keeps its former text.
    const QModelIndexList choisies = maListeGuides->selectionModel()->selectedRows();
    const NoeudGuide* guide = choisies.isEmpty() ? nullptr : monArborescence->DonneRacine()->DonneEnfant(choisies.front().row());
    if (guide)
        monEtiquetteGuideCourant->setText(
            QStringLiteral("%1 (%2)").arg(VersQString(guide->DonneTitre())).arg(guide->DonneCardinalitay()));
}

// Brings the list and the tree to the article the controller is showing. The guide is chosen
// silently and its sections are opened, so that the article can have a row to select.
void FenGuidesCocoa::synchroniseSelection() {
    if (!monCtrlGuides)
        return;
    const int numero = monCtrlGuides->DonneNoArticleCourant();
    const int index = indexGuideAvecIdentificateur(numero);
    if (index < 0)
        return;
    choisisGuideSansOuvrir(index);
    if (ItemGrammaire* guide = itemGuideActif())
        for (int i = 0; i < guide->nombreRangeesAffichees(); ++i)
            monArbreArticles->expandItem(guide->rangeeAffichee(i));
    // After the current event: the article's row once the tree has settled.
    QTimer::singleShot(0, this, [this, numero] {
        // The active guide is looked up again because it may have changed since the timer was set;
        // only the article number was kept. When the number is that of the guide itself, no row is
        // selected.
        if (ItemGrammaire* guide = itemGuideActif())
            if (ItemGrammaire* item = guide->trouveNoeudAvecNoArticle(numero); item && item != guide)
                monArbreArticles->expandItemEtSelectionne(item);
    });
}

// ---- The list of guides

QVariantMap FenGuidesCocoa::tableViewValeurPourRangee(int rangee) const {
    QVariantMap valeur;
    const NoeudGuide* racine = monArborescence ? monArborescence->DonneRacine() : nullptr;
    const NoeudGuide* guide = racine ? racine->DonneEnfant(rangee) : nullptr;
    // A row without a guide yields an empty map, with none of the cell's keys.
    if (!guide)
        return valeur;
    // The title as the list of works shows its works' names.
    AttributsTexte attributsTitre;
    attributsTitre.police = PoliceTexte{UniChaine("Helvetica Neue"), 15, 300};
    StyleParagraphe coupure;
    coupure.coupure = StyleParagraphe::kTronqueFin;
    attributsTitre.paragraphe = coupure;
    valeur.insert(QString::fromLatin1(kCleTitre), QVariant::fromValue(TexteAttribue(guide->DonneTitre(), attributsTitre)));
    UniChaine resume;
    for (int i = 0; i < guide->DonneNbEnfants(); ++i) {
        const UniChaine& titre = guide->DonneEnfant(i)->DonneTitre();
        // Skipped wherever it stands, by exact title. The children Introduction, A, B give the
        // summary "A, B".
        if (titre == UniChaine("Introduction"))
            continue;
        // The separator depends on the summary so far, not on i; otherwise a skipped first child
        // would leave a leading comma.
        if (!resume.EstVide())
            resume += UniChaine(", ");
        resume += titre;
    }
    valeur.insert(QString::fromLatin1(kCleResumay),
                  QVariant::fromValue(initialize().resumesListeGuides.InterpreteSansErreur(resume)));
    QPixmap image = DonneImageNommee(QStringLiteral("GuideListeOuvrages"));
    // The smaller icon stands in when the first image cannot be found.
    if (image.isNull())
        image = DonneImageNommee(QStringLiteral("IconeGuide16"));
    valeur.insert(QString::fromLatin1(kCleIcone), QVariant::fromValue(image));
    valeur.insert(QString::fromLatin1(kCleCardinalitay), QString::number(guide->DonneCardinalitay()));
    return valeur;
}

// Reacts to a guide being chosen in the list: shows its tree, then returns to the article last
// read in it or, failing that, to its first article. Clearing the selection also arrives here and
// stops at the size test.
void FenGuidesCocoa::tableViewSelectionDidChange() {
    const QModelIndexList choisies = maListeGuides->selectionModel()->selectedRows();
    if (choisies.size() != 1)
        return;
    const int rangee = choisies.front().row();
    setIndexGuideActif(rangee);
    monArbreArticles->deselectAll();
    // Sections are opened first, since the search for the first article below goes through the
    // rows the tree shows.
    devoileArborescence(true);
    // Indexing creates an empty record for a language not visited yet. toggleLangue copes with
    // that: finding no article in it, it goes to the first guide.
    const auto& derniers = mesDerniersArticles[DonneLangue()].articleParGuide;
    if (const auto dernier = derniers.find(rangee); dernier != derniers.end() && monCtrlGuides) {
        // Displayed straight through the controller, so no row is selected in the tree and this
        // path records no history itself.
        monCtrlGuides->AfficheArticle(IdArticleListe(DonneLangue(), dernier->second), UniChaine());
    } else {
        monArbreArticles->deselectAll();
        // Rows with children are sections and are passed over. For a section at row 0 and its
        // first article at row 1, row 1 is selected, which opens it through
        // outlineViewSelectionDidChange.
        for (int r = 0; r < monArbreArticles->numberOfRows(); ++r)
            if (const ItemGrammaire* item = monArbreArticles->itemAtRow(r); item && item->nbEnfants() == 0) {
                monArbreArticles->selectRow(r);
                break;
            }
    }
    if (monBoutonDevoilement)
        monBoutonDevoilement->setChecked(true);
    rafraichisEtiquetteGuideCourant();
}

// ---- The article tree

TexteAttribue FenGuidesCocoa::outlineViewObjectValue(const ItemGrammaire& item) const {
    AttributsTexte couleur;
    // The line that folds or unfolds a section has its own text and grey and never takes the
    // selection's colour.
    if (item.estLigneTronquage()) {
        AttributsTexte attributs;
        attributs.police = PoliceTexte{UniChaine(), 12};
        attributs.couleur = GrisListe(0.55);
        return TexteAttribue(DonneTitreLigneTroncage(item), attributs);
    }
    const UniChaine titre = item.titre();
    if (titre.EstVide())
        return TexteAttribue();
    TexteAttribue texte;
    // A section without children is drawn as an article. outlineViewHeightOfRow makes the same
    // test, and the two must agree or the text would not match its row's height.
    if (item.estSectionDeGuide() && item.nbEnfants() > 0) {
        texte = initialize().titresArbreSecond.InterpreteSansErreur(titre);
        couleur.couleur = GrisListe(0.4);
    } else {
        texte = initialize().titresArbre.InterpreteSansErreur(titre);
        const QModelIndexList choisis =
            monArbreArticles && monArbreArticles->selectionModel() ? monArbreArticles->selectionModel()->selectedIndexes()
                                                                   : QModelIndexList();
        // White text suits the highlighted row; while the contextual menu is open the selected
        // article goes back to black.
        const bool choisi = !choisis.isEmpty() && ModeleArbreArticles::itemPourIndex(choisis.front()) == &item;
        couleur.couleur = choisi && !monMenuCtxlArboEstOuvert ? CouleurRVBA::Blanc() : CouleurRVBA::Noir();
    }
    // Applied last and over the whole length, once the title's markup has been interpreted.
    texte.AjouteAttributs(0, texte.Longueur(), couleur);
    return texte;
}

int FenGuidesCocoa::outlineViewHeightOfRow(const ItemGrammaire& item) const {
    if (item.estSectionDeGuide() && item.nbEnfants() > 0)
        return kHauteurSectionDeGuide;
    QFont police = QApplication::font();
    police.setPointSizeF(12);
    return static_cast<int>(std::lround(QFontMetricsF(police).lineSpacing()));
}

void FenGuidesCocoa::outlineViewSelectionDidChange() {
    if (!monArbreArticles || !monCtrlGuides)
        return;
    const QModelIndexList choisis = monArbreArticles->selectionModel()->selectedIndexes();
    if (choisis.size() != 1)
        return;
    const ItemGrammaire* item = ModeleArbreArticles::itemPourIndex(choisis.front());
    if (!item)
        return;
    // Remembered by language and by guide index: article 120 chosen in guide 3 is found again
    // under 3. tableViewSelectionDidChange and toggleLangue use it to return to that article.
    DerniersArticles& derniers = mesDerniersArticles[DonneLangue()];
    derniers.articleParGuide[monIndexGuideActif] = item->noArticle();
    derniers.dernierIndexGuide = monIndexGuideActif;
    ouvreArticle(*item);
}

// Needs monCtrlGuides, which the caller has tested. The page being left is recorded before the new
// one is displayed.
void FenGuidesCocoa::ouvreArticle(const ItemGrammaire& item) {
    enregistreEtatPourHistorique();
    monCtrlGuides->AfficheArticle(IdArticleListe(DonneLangue(), item.noArticle()), UniChaine());
}

// Up and Down stay within the guide, hence the false; performKeyEquivalent passes true for the
// shortcuts that cross into the neighbouring guide.
bool FenGuidesCocoa::outlineViewKeyDownEvent(QKeyEvent& evenement) {
    switch (evenement.key()) {
    case Qt::Key_Up:
        selectionneArticlePrecedent(monArbreArticles, false);
        return true;
    case Qt::Key_Down:
        selectionneArticleSuivant(monArbreArticles, false);
        return true;
    case Qt::Key_Left: {
        ItemGrammaire* item = monArbreArticles->itemAtRow(monArbreArticles->selectedRow());
        // Left on the folding line of an unfolded section folds it again. The result is still
        // false, as for keys not dealt with here.
        if (item && item->estLigneTronquage() && item->parent() && !item->parent()->estTronque()) {
            item->parent()->setEstTronque(true);
            monArbreArticles->reloadData();
        }
        return false;
    }
    default:
        return false;
    }
}

void FenGuidesCocoa::cliqueLigne() {
    const int rangee = monArbreArticles ? monArbreArticles->clickedRow() : -1;
    ItemGrammaire* item = monArbreArticles ? monArbreArticles->itemAtRow(rangee) : nullptr;
    if (!item)
        return;
    if (item->estLigneTronquage() && item->parent()) {
        ItemGrammaire* section = item->parent();
        if (!section->estTronque()) {
            // The selected article would go out of sight with the rows folded away.
            if (monArbreArticles->selectedRow() > rangee - ItemGrammaire::kEnfantsMontres)
                monArbreArticles->deselectAll();
        }
        // The same line serves both ways, so a click simply reverses the section's state; the
        // reload then shows the new set of rows.
        section->setEstTronque(!section->estTronque());
        monArbreArticles->reloadData();
        return;
    }
    // A click on a section opens or closes it. An article needs nothing here: its selection opens
    // it.
    if (monArbreArticles->isExpandable(item)) {
        if (monArbreArticles->isItemExpanded(item))
            monArbreArticles->collapseItem(item);
        else
            monArbreArticles->expandItemEtSelectionne(item);
    }
}

// ---- Walks and commands

void FenGuidesCocoa::selectionneArticleSuivant(ArticleOutlineView* arbre, bool changementGuide) {
    if (!arbre)
        return;
    // A negative row means there is nowhere to go. Row 0 means the walk has come round to the top,
    // which counts as the end of the guide only when changementGuide is true.
    const int cible = arbre->rangeeArticleSuivant();
    if (cible < 0)
        return;
    if (changementGuide && cible == 0) {
        // Past the guide's last article: the next guide, none after the last.
        if (monModeleListe && monIndexGuideActif + 1 < monModeleListe->rowCount())
            setIndexGuideActif(monIndexGuideActif + 1);
        // On the last guide nothing moves, and the current article stays selected.
        return;
    }
    arbre->expandItemEtSelectionne(arbre->itemAtRow(cible));
}

void FenGuidesCocoa::selectionneArticlePrecedent(ArticleOutlineView* arbre, bool changementGuide) {
    if (!arbre)
        return;
    // True for the first row and also for no selection, which is -1. Without changementGuide the
    // walk then wraps to the last article of the same guide.
    if (arbre->selectedRow() < 1) {
        if (changementGuide) {
            if (monIndexGuideActif <= 0)
                return;
            setIndexGuideActif(monIndexGuideActif - 1);
        }
        // The rows are counted after any change of guide, so the search backwards starts from the
        // end of the tree now shown.
        arbre->selectionneArticleAvant(arbre->numberOfRows());
        return;
    }
    arbre->selectionneArticleAvant(arbre->selectedRow());
}

// Opens or closes the rows directly under the active guide; deeper ones are not touched.
void FenGuidesCocoa::devoileArborescence(bool devoile) {
    ItemGrammaire* guide = itemGuideActif();
    if (!guide || !monArbreArticles)
        return;
    for (int i = 0; i < guide->nombreRangeesAffichees(); ++i) {
        ItemGrammaire* section = guide->rangeeAffichee(i);
        if (devoile)
            monArbreArticles->expandItem(section);
        else
            monArbreArticles->collapseItem(section);
    }
}

// Tag 0 goes to the next guide, any other tag to the previous one, wrapping at both ends. With 5
// guides, next from 4 gives 5 % 5 = 0 and previous from 0 gives 4 % 5 = 4. With none selected,
// they give the first and the last.
void FenGuidesCocoa::cmdChangeOuvrage(int tag) {
    const int nombre = monModeleListe ? monModeleListe->rowCount() : 0;
    if (nombre == 0)
        return;
    const QModelIndexList choisies = maListeGuides->selectionModel()->selectedRows();
    const int choisie = choisies.isEmpty() ? -1 : choisies.front().row();
    int rangee = 0;
    if (tag == 0)
        rangee = choisie < 0 ? 0 : (choisie + 1) % nombre;
    else
        rangee = choisie < 0 ? nombre - 1 : (choisie - 1 + nombre) % nombre;
    // Not silenced, so the new row also opens an article, through tableViewSelectionDidChange.
    setIndexGuideActif(rangee);
}
