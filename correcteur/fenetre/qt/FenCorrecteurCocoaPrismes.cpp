// The prism side of the corrector window: the outline of prisms and its favourites, the details
// panel of the selected prism, and the sliding container that shows one or the other.

#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/fenetre/qt/ArborescenceDesPrismes.h"
#include "correcteur/fenetre/qt/BarreContextuelle.h"
#include "correcteur/fenetre/qt/FenCorrecteurCocoa.h"
#include "correcteur/fenetre/qt/ItemPrisme.h"
#include "correcteur/fenetre/qt/ModelePrismes.h"
#include "correcteur/fenetre/qt/PanneauDetailsView.h"
#include "correcteur/panneaux/PanneauDetails.h"
#include "correcteur/panneaux/PanneauxDetails.h"
#include "correcteur/panneaux/VueCelluleNbCas.h"
#include "fondation/IDefautsUtilisateur.h"
#include "fondation/qt/CelluleTableVue.h"
#include "fondation/qt/CellulesSourceList.h"
#include "fondrel/Valeur.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/Prisme.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "vitrane/CouleursQt.h"
#include "vitrane/DCPanneauxGlissants.h"
#include "vitrane/ImagesNommees.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QMimeData>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <functional>
#include <cmath>
#include <map>

namespace {

// These keys are written by ecrisEnregistrementPrisme and required by lisEnregistrementPrisme,
// which refuses a record lacking one of them.
constexpr const char* kCleIdUnique = "idUnique";
constexpr const char* kClePrismeFavori = "prismeFavori";
constexpr const char* kClePeutEtreFavori = "peutEtreFavori";
// A record is a few dozen bytes; anything much larger is not one.
constexpr qsizetype kTailleMaxEnregistrement = 4096;

// The cells of the outline are drawn at the height the window gives each row.
class DeleguePrismes : public DelegueCellulesVues {
public:
    using DelegueCellulesVues::DelegueCellulesVues;
    // The width comes from the base delegate and the height from the model's size hint when that
    // is positive. A missing or zero hint leaves the base height, so a row cannot vanish for want
    // of one.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize taille = DelegueCellulesVues::sizeHint(option, index);
        const QVariant hauteur = index.data(Qt::SizeHintRole);
        if (hauteur.canConvert<QSize>() && hauteur.toSize().height() > 0)
            taille.setHeight(hauteur.toSize().height());
        return taille;
    }
};

// The function given to MetsGenre returns these values and the cell factory receives them, so both
// must agree on their meaning.
enum eGenreCellule { kCelluleGroupe = 0, kCelluleItem = 1 };

// The style panel that shows a style prism's detections: 0 repetitions, 1 phrasing, 2 vocabulary.
int PanneauStylePourPrisme(const Prisme* prisme) {
    // A prism that is not listed goes to panel 0, and so does a null one, since it is looked up as
    // identifier 0, which is not in the table. Identifier 213 gives 2 and 211 gives 1.
    static const std::map<std::uint32_t, int> panneaux = {
        {211, 1}, {215, 1}, {216, 1}, {217, 1}, // long sentences, passive, negative turns, nominalisations
        {212, 2}, {213, 2}, {214, 2},           // vague words, dull verbs, adverbs in -ment
    };
    const auto it = panneaux.find(prisme ? prisme->DonneIdentifiant() : 0);
    return it == panneaux.end() ? 0 : it->second;
}

// The service may be null: sauveItemsOuverts and restaureItemsOuverts both test for it and then do
// nothing.
IDefautsUtilisateur* DefautsUtilisateur() {
    return QuilZoomWindowController::DonneServices().defauts;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Construction

ArborescenceDesPrismes* FenCorrecteurCocoa::arbrePrisme() const {
    // These accessors give null before prepareCotePrismes has built the widgets, and again once Qt
    // has destroyed them, so callers must test the result.
    return monArbrePrisme.data();
}
ModelePrismes* FenCorrecteurCocoa::modelePrismes() const {
    return monModelePrismes.data();
}
PanneauDetailsView* FenCorrecteurCocoa::panneauDetailsView() const {
    return monPanneauDetails.data();
}
DCConteneurDePanneauxGlissants* FenCorrecteurCocoa::conteneurPanneauxGlissants() const {
    return monConteneurDePanneauxGlissants.data();
}
PanneauArborescence* FenCorrecteurCocoa::panneauArborescence() const {
    return monPanneauArborescence.data();
}

// Builds the two sliding pages, tree and details, with their connections, but creates no rows:
// initialiseCotePrismes does that later. The container serves as the mark that the work is done,
// so a second call returns at once.
void FenCorrecteurCocoa::prepareCotePrismes(QWidget* cotePrismes) {
    if (!cotePrismes || monConteneurDePanneauxGlissants)
        return;
    QLayout* disposition = cotePrismes->layout();
    if (!disposition) {
        auto* pile = new QVBoxLayout(cotePrismes);
        pile->setContentsMargins(0, 0, 0, 0);
        disposition = pile;
    }
    monConteneurDePanneauxGlissants = new DCConteneurDePanneauxGlissants(cotePrismes);
    monConteneurDePanneauxGlissants->setObjectName(QStringLiteral("conteneurPrismes"));
    disposition->addWidget(monConteneurDePanneauxGlissants);

    // The tree page.
    monArbrePrisme = new ArborescenceDesPrismes;
    monArbrePrisme->setObjectName(QStringLiteral("arborescencePrismes"));
    monModelePrismes = new ModelePrismes(*this, monArbrePrisme);
    monArbrePrisme->setModel(monModelePrismes);
    // Rows take their height from a hint given for each of them. With uniform heights Qt would
    // measure one row and apply its height to the whole tree.
    monArbrePrisme->setUniformRowHeights(false);
    monArbrePrisme->setIndentation(12);
    auto* delegue = new DeleguePrismes(
        [](int genre) -> CelluleTableVue* {
            if (genre == kCelluleGroupe)
                return new CelluleGroupeSourceList;
            return new CelluleItemSourceListPrismes(new VueCelluleNbCas);
        },
        monArbrePrisme);
    // The tree is tested again inside these functions because the delegate may call them when the
    // guarded pointer is already null. An index without an item is drawn as an ordinary row.
    delegue->MetsGenre([this](const QModelIndex& index) {
        const ItemPrisme* item = monArbrePrisme ? monArbrePrisme->itemAtIndex(index) : nullptr;
        return item && item->premierNiveau() ? kCelluleGroupe : kCelluleItem;
    });
    delegue->MetsConfiguration([this](CelluleTableVue& cellule, const QModelIndex& index) {
        const ItemPrisme* item = monArbrePrisme ? monArbrePrisme->itemAtIndex(index) : nullptr;
        if (!item)
            return;
        if (auto* groupe = qobject_cast<CelluleGroupeSourceList*>(&cellule)) {
            groupe->MetsTextSizeMultiplier(panneauxSecSizeMultiplier());
            groupe->MetsValeurObjet(groupe->DonneValeurObjet());
        } else if (auto* prisme = qobject_cast<CelluleItemSourceListPrismes*>(&cellule)) {
            // The count and the text size are given to the cell first, and its own value is set
            // again last, once both are in place.
            prisme->MetsInfosNbCas(infosNbCasPourItem(*item));
            prisme->MetsTextSizeMultiplier(panneauxSecSizeMultiplier());
            prisme->MetsValeurObjet(prisme->DonneValeurObjet());
        }
    });
    monArbrePrisme->setItemDelegate(delegue);

    // This must follow setModel, which gives the view a new selection model; a connection made
    // earlier would be on the old one and would never fire.
    connect(monArbrePrisme->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { outlineViewSelectionDidChange(); });
    connect(monArbrePrisme, &ArborescenceDesPrismes::selectionConfirmee, this,
            [this] { outlineViewSelectionConfirmed(); });
    connect(monArbrePrisme, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        // A row that is always open opens again.
        if (ItemPrisme* item = monArbrePrisme->itemAtIndex(index); item && item->tjrsOuvert()) {
            // Expanding emits expanded, which saves the list with this row open again. The return
            // then skips outlineViewItemDidCollapse, so the selection is not moved for a row that
            // did not stay closed.
            monArbrePrisme->expand(index);
            return;
        }
        sauveItemsOuverts();
        outlineViewItemDidCollapse();
    });
    connect(monArbrePrisme, &QTreeView::expanded, this, [this] { sauveItemsOuverts(); });
    // Both deletion keys reach outlineViewKeyDown as 127, the one code it accepts. For other keys
    // the hook gives false without calling it.
    monArbrePrisme->metsCrochetTouche([this](QKeyEvent& evenement) {
        const bool effacement = evenement.key() == Qt::Key_Delete || evenement.key() == Qt::Key_Backspace;
        return effacement && outlineViewKeyDown(127);
    });
    monArbrePrisme->metsCrochetDragTermine([this](Qt::DropAction action, bool horsFenetre) {
        // Both conditions are needed: a drop refused inside the window changes nothing, while one
        // that no target took outside the window removes the dragged favourite.
        if (action == Qt::IgnoreAction && horsFenetre)
            dragSeTermineHorsFenetre();
    });
    // Drags of rows, inside and outside the program; vertical motion may start one.
    monArbrePrisme->setDragEnabled(true);
    monArbrePrisme->setDragDropMode(QAbstractItemView::DragDrop);

    monPanneauArborescence = new PanneauArborescence(monConteneurDePanneauxGlissants);
    monPanneauArborescence->metsArborescence(monArbrePrisme);

    // The details page.
    monPanneauDetails = new PanneauDetailsView;
    monPanneauDetails->setObjectName(QStringLiteral("panneauDetails"));
    monPanneauDetails->setCtrlCorr(monControleur);
    // The registry may not exist yet at this point, so initialiseCotePrismes hands it over a
    // second time.
    monPanneauDetails->setPanneauxDetails(mesPanneauxDetails);
    monPanneauDetails->setArbrePrisme(monArbrePrisme);
    connect(monPanneauDetails, &PanneauDetailsView::retourDemande, this, [this] { cacherPanneauDetails(); });
    monPanneauGlissantDetails = new DCPanneauGlissant(monConteneurDePanneauxGlissants);
    monPanneauGlissantDetails->metsContenu(monPanneauDetails);
    monPanneauGlissantDetails->hide();
    monPanneauDetails->langueAChange();
    // The tree is the first page shown, with no animation since nothing precedes it. The details
    // page was hidden just above and appears through setPanneauDetailsVisible.
    monConteneurDePanneauxGlissants->afficherPanneau(monPanneauArborescence, nullptr);
}

// Needs prepareCotePrismes first, and does nothing without a tree. The order inside counts: rows
// are made, then opened, then one is selected, and the width is measured last because it depends
// on the rows.
void FenCorrecteurCocoa::initialiseCotePrismes() {
    if (!monArbrePrisme)
        return;
    if (monPanneauDetails)
        monPanneauDetails->setPanneauxDetails(mesPanneauxDetails);
    initialiserPrismes();
    // The rows opened when the window was last used, else the revision.
    monArbrePrisme->setAcceptDrops(true);
    // False means that no list was ever saved. An empty saved list counts as restored, so a user
    // who closed the rows does not find the revision group opened again.
    if (!restaureItemsOuverts()) {
        auto racine = ItemPrisme::rootItemForObject(monArbrePrisme, monControleur);
        if (ItemPrisme* revision = racine->trouveFiltre(Prisme::FiltreRevision()))
            monArbrePrisme->expandItem(*revision);
    }
    // The controller's current prism.
    if (monControleur) {
        const Prisme* courant = monControleur->DonnePrismeAffiche();
        selectionneLignePrisme(courant ? courant : monControleur->DonnePrismeCorrection());
    }
    ajusteLargeurCotePrismes();
}

void FenCorrecteurCocoa::ajusteLargeurCotePrismes() {
    if (!monArbrePrisme || !prismeSplit)
        return;
    // Every row of the tree, opened or not, as wide as its name and count need: system fonts are
    // wider here than the ones the side's least width was made for.
    QStyleOptionViewItem option;
    option.initFrom(monArbrePrisme->viewport());
    int besoin = 0;
    const QAbstractItemModel* modele = monArbrePrisme->model();
    // Each row needs its cell's width plus its indentation. With the indentation of 12 and a
    // decorated root, a top row starts at depth 1 and adds 12, and its children add 24. The
    // function calls itself for the children, hence std::function rather than auto.
    std::function<void(const QModelIndex&, int)> mesure = [&](const QModelIndex& parent, int profondeur) {
        for (int i = 0; modele && i < modele->rowCount(parent); ++i) {
            const QModelIndex index = modele->index(i, 0, parent);
            besoin = std::max(besoin, profondeur * monArbrePrisme->indentation() +
                                          monArbrePrisme->itemDelegate()->sizeHint(option, index).width());
            mesure(index, profondeur + 1);
        }
    };
    mesure(QModelIndex(), monArbrePrisme->rootIsDecorated() ? 1 : 0);
    // Room for the vertical scroll bar is reserved even when it is not shown, so names are not cut
    // when it appears.
    const int cadre = 2 * monArbrePrisme->frameWidth() +
                      monArbrePrisme->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, monArbrePrisme);
    // Only the minimum is set, and never below kLargeurMinCotePrismes, so the user can still make
    // the side wider.
    prismeSplit->setMinimumWidth(std::max(kLargeurMinCotePrismes, besoin + cadre));
}

void FenCorrecteurCocoa::initialiserPrismes() {
    if (!monArbrePrisme || !monModelePrismes)
        return;
    // Rows opened while the tree is made are not the user's: they are not saved.
    const bool restaurationAvant = monRestaurationOuverts;
    // The former value is put back at the end rather than false, because
    // rafraichirArborescencePrisme calls this with the flag already set and goes on opening and
    // closing rows afterwards.
    monRestaurationOuverts = true;
    std::shared_ptr<ItemPrisme> racine = ItemPrisme::rootItemForObject(monArbrePrisme, monControleur);
    // Made once per root: a second call starts again from an empty root.
    while (racine->numberOfChildren() > 0)
        racine->removeChildAtIndex(0);
    const bool ensemble = CtrlCorrecteurImpl::CorrigeLangueEtTypographieEnsemble();
    const Prisme* racinePrismes = Prisme::DonneRacinePrismes();
    // Stays null if the prisms include no favourites group; the methods that add, move or remove
    // favourites test for that.
    monPrismeFavoris.reset();
    for (long i = 0; i < racinePrismes->DonneNombreEnfants(); ++i) {
        const Prisme* prisme = racinePrismes->DonneEnfant(i);
        // The favourites group is made with its own item class, and its rows come from the
        // controller further down, not from the children of the prism, hence the continue.
        if (prisme == Prisme::FiltreFavoris()) {
            monPrismeFavoris = ItemPrismeFavoris::Cree(prisme, racine.get(), monControleur);
            continue;
        }
        std::shared_ptr<ItemPrisme> item = ItemPrisme::Cree(prisme, racine.get(), monControleur);
        for (long j = 0; j < prisme->DonneNombreEnfants(); ++j) {
            const Prisme* enfant = prisme->DonneEnfant(j);
            // Language and typography appear either as one row or as two, never as both. When they
            // are corrected together the two separate prisms are skipped, and otherwise the
            // combined one is.
            if (!ensemble && enfant == Prisme::FiltreCorrLangueEtTypographie())
                continue;
            if (ensemble && (enfant == Prisme::FiltreCorrLing() || enfant == Prisme::FiltreCorrTypo()))
                continue;
            // Creating an item with a parent attaches it there, and the parent keeps it, so the
            // returned pointer can be dropped.
            ItemPrisme::Cree(enfant, item.get(), monControleur);
        }
    }
    // The controller's favourites, in its order.
    if (monPrismeFavoris && monControleur)
        for (const Prisme* favori : monControleur->DonneFavoris())
            ItemPrismeFavoris::Cree(favori, monPrismeFavoris.get(), monControleur);
    // Until the method ends, selection changes caused by the new root do not reach
    // outlineViewSelectionDidChange, which would tell the controller and open a panel.
    const QSignalBlocker bloqueur(monArbrePrisme->selectionModel());
    monModelePrismes->metsRacine(racine);
    // The groups' rows that never close are open from the start.
    for (long i = 0; i < racine->numberOfChildren(); ++i)
        if (ItemPrisme* groupe = racine->childAtIndex(i); groupe && groupe->tjrsOuvert())
            monArbrePrisme->expandItem(*groupe);
    monRestaurationOuverts = restaurationAvant;
}

// ---------------------------------------------------------------------------------------------------
// Rows

QColor FenCorrecteurCocoa::couleurPucePrisme(const Prisme* prisme) {
    // The combined prism has the same colour as the language one, so the badge looks alike
    // whichever of the two rows the setting shows. Prisms not named here get the last colour.
    if (prisme == Prisme::FiltreCorrLing() || prisme == Prisme::FiltreCorrLangueEtTypographie())
        return QDtoNSColor(0xD5D5, 0x6C6C, 0x6565);
    if (prisme == Prisme::FiltreCorrTypo())
        return QDtoNSColor(0xE6E6, 0xB8B8, 0x3C3C);
    return QDtoNSColor(0x0000, 0xA5A5, 0xE7E7);
}

QVariantMap FenCorrecteurCocoa::valeurObjetPourItem(const ItemPrisme& item) const {
    QVariantMap valeur;
    valeur.insert(kCSLTitre, VersQString(item.chaine()));
    valeur.insert(kCSLTooltip, VersQString(item.texteDescription()));
    // Group rows carry a title and a tooltip only. The keys for the icons and the active state are
    // absent for them, not empty.
    if (item.premierNiveau())
        return valeur;
    const QPixmap icone = DonneImageNommee(QString::fromStdString(item.iconePrismeGrand(false)));
    if (!icone.isNull())
        valeur.insert(kCSLIcone, icone);
    const std::string details = item.iconeDetails();
    const QPixmap iconeDetails =
        details.empty() ? QPixmap() : DonneImageNommee(QString::fromStdString(details));
    // Unlike the main icon, this key is inserted even without an image, with an empty value, so
    // its presence does not mean that there is an icon to draw.
    valeur.insert(kCSLIconeDetail, iconeDetails.isNull() ? QVariant() : QVariant(iconeDetails));
    valeur.insert(kCSLEstActive, item.estActif());
    return valeur;
}

QVariantMap FenCorrecteurCocoa::infosNbCasPourItem(const ItemPrisme& item) const {
    QVariantMap infos;
    // A row without figures, or a window without a controller, reports 0 and no colour key.
    if (item.aChiffres() && monControleur) {
        infos.insert(kNbCas, monControleur->DonneNombreDetectionsPrisme(item.filtre()));
        infos.insert(kCouleurPuce, couleurPucePrisme(item.filtre()));
    } else {
        infos.insert(kNbCas, 0);
    }
    return infos;
}

int FenCorrecteurCocoa::hauteurRangeePrisme() const {
    // Rounded to the nearest pixel and not cut off: a product of 21.6 gives 22.
    return static_cast<int>(std::lround(kHauteurRangeePrisme * panneauxSecSizeMultiplier()));
}

bool FenCorrecteurCocoa::peutSelectionnerItem(const ItemPrisme& item) const {
    // The same active test guards setPanneauDetailsVisible, so an inactive prism gets no details
    // page even if it is selected by code.
    return !item.premierNiveau() && item.estActif();
}

// ---------------------------------------------------------------------------------------------------
// Selection

void FenCorrecteurCocoa::transmetsPrismeAuControleur(const Prisme* prisme, bool parClic, bool commande,
                                                     bool option, bool majuscule) {
    if (!monControleur || !prisme)
        return;
    // A click passes the modifier keys on to the controller; another kind of selection just asks
    // it to show the prism, and the keys are dropped.
    if (parClic)
        monControleur->CliqueSurPrisme(prisme, commande, option, majuscule);
    else
        monControleur->AffichePrisme(prisme);
}

void FenCorrecteurCocoa::outlineViewSelectionDidChange() {
    // The flag is set by ajusteListeDesPrismes and ajouterFavori while they reselect a row, so
    // that their own selection is not taken for the user's. A controller not yet tied to a window
    // is left alone too.
    if (monSelectionSansDelegue || !monArbrePrisme || !monControleur || !monControleur->DonneIFenetre())
        return;
    ItemPrisme* item = monArbrePrisme->itemSelectionne();
    if (!item || !item->filtre())
        return;
    const Prisme* filtre = item->filtre();
    PanneauDetails* panneau =
        mesPanneauxDetails ? mesPanneauxDetails->pretePanneauDetailsAvecFiltre(filtre) : nullptr;
    // Some panels tell the controller about the prism themselves when displayed. Telling it here
    // as well would do so twice, so this is done only for the other panels and for prisms without
    // a panel.
    if (!panneau || !panneau->panneauAvertitLuiMemeCtrlCorrecteurDuPrismeSelectionneALAffichage()) {
        const Qt::KeyboardModifiers touches = monArbrePrisme->modificateursEvenement();
        // The mouse state is the tree's at this moment, so a row selected by keyboard or by code
        // outside a mouse event is not reported as a click.
        transmetsPrismeAuControleur(filtre, monArbrePrisme->evenementSourisEnCours(),
                                    touches.testFlag(Qt::ControlModifier), touches.testFlag(Qt::AltModifier),
                                    touches.testFlag(Qt::ShiftModifier));
    }
    if (BarreContextuelle* barre = barreContextuelle()) {
        // Only these three prisms give the bar a name. Selecting another one clears it, so a
        // former name does not remain.
        const bool nomme = filtre == Prisme::FiltreCorrLing() || filtre == Prisme::FiltreCorrStyle() ||
                           filtre == Prisme::FiltreCorrTypo();
        barre->setNomFiltreCourant(nomme ? VersQString(filtre->DonneNom()) : QString());
    }
    afficherPanneauDetails();
}

void FenCorrecteurCocoa::outlineViewSelectionConfirmed() {
    // Confirming the row already selected causes no selection change, so the page is opened here.
    // This is how the user returns to it after going back to the tree.
    afficherPanneauDetails();
}

void FenCorrecteurCocoa::outlineViewItemDidCollapse() {
    // If closing a group leaves nothing selected, the selection falls back to the controller's
    // correction prism. A selection that survives is not touched.
    if (monArbrePrisme && !monArbrePrisme->itemSelectionne() && monControleur)
        selectionneLignePrisme(monControleur->DonnePrismeCorrection());
}

bool FenCorrecteurCocoa::outlineViewKeyDown(int touche) {
    // 127 is the code under which the key hook passes the deletion keys. The answer is true even
    // when nothing could be removed, for example on an ordinary prism.
    if (touche != 127)
        return false;
    supprimerPrismeSelectionnay();
    return true;
}

void FenCorrecteurCocoa::selectionneLignePrisme(const Prisme* prisme) {
    if (!monArbrePrisme)
        return;
    // A null prism means no selection: the tree is cleared and its page comes back.
    if (!prisme) {
        monArbrePrisme->clearSelection();
        setPanneauDetailsVisible(false);
        return;
    }
    auto racine = ItemPrisme::rootItemForObject(monArbrePrisme, monControleur);
    if (ItemPrisme* item = racine->trouveFiltre(prisme))
        item->selectionne();
    // Selecting a new row already opens its page through outlineViewSelectionDidChange. This call
    // settles the two other cases: the row was selected before and sent no signal, or the prism
    // has no panel and the tree must be shown.
    setPanneauDetailsVisible(mesPanneauxDetails && mesPanneauxDetails->pretePanneauDetailsAvecFiltre(prisme));
}

void FenCorrecteurCocoa::affichePrismeRepartition(const Prisme* prisme) {
    // The row is selected first so that the panel of that prism is installed when the distribution
    // is passed to it; without a panel the request is dropped.
    selectionneLignePrisme(Prisme::FiltreRegroupements());
    if (monPanneauDetails && monPanneauDetails->panneau())
        monPanneauDetails->panneau()->affichePrismeRepartition(prisme);
}

void FenCorrecteurCocoa::rafraichisStatsListePrisme() {
    if (!monArbrePrisme || !monModelePrismes)
        return;
    auto racine = ItemPrisme::rootItemForObject(monArbrePrisme, monControleur);
    // Only the correction branch is reloaded, children included; the other rows are merely
    // repainted.
    if (ItemPrisme* correction = racine->trouveFiltre(Prisme::FiltreCorrection()))
        monModelePrismes->rechargeItem(correction, true);
    monArbrePrisme->viewport()->update();
}

void FenCorrecteurCocoa::ajusteListeDesPrismes() {
    if (!monArbrePrisme || !monModelePrismes)
        return;
    // The items are not remade here, so this pointer is still good after the layout signals and
    // can restore the selection. The flag set next keeps that from telling the controller to show
    // the same prism again.
    ItemPrisme* selection = monArbrePrisme->itemSelectionne();
    monSelectionSansDelegue = true;
    emit monModelePrismes->layoutAboutToBeChanged();
    emit monModelePrismes->layoutChanged();
    if (ItemPrisme* racine = monModelePrismes->racine())
        monModelePrismes->rechargeItem(racine, true);
    monArbrePrisme->doItemsLayout();
    if (selection)
        monArbrePrisme->selectionneSeul(*selection);
    monSelectionSansDelegue = false;
}

void FenCorrecteurCocoa::rafraichirArborescencePrisme() {
    if (!monArbrePrisme)
        return;
    // The open state is kept by position, because the items themselves are about to be replaced
    // and their addresses would mean nothing afterwards.
    std::vector<bool> ouverts;
    {
        auto racine = ItemPrisme::rootItemForObject(monArbrePrisme, monControleur);
        for (long i = 0; i < racine->numberOfChildren(); ++i)
            ouverts.push_back(monArbrePrisme->estDeplie(racine->childAtIndex(i)));
    }
    monRestaurationOuverts = true;
    // Dropping the stored root makes rootItemForObject start a new one. The block above ends
    // first, so its shared pointer does not keep the old tree alive.
    ItemPrisme::removeDataForObject(monArbrePrisme);
    initialiserPrismes();
    auto racine = ItemPrisme::rootItemForObject(monArbrePrisme, monControleur);
    // The number of groups may differ after rebuilding: with 5 states kept and 4 groups now, only
    // the first 4 are applied.
    const long n = std::min<long>(racine->numberOfChildren(), static_cast<long>(ouverts.size()));
    for (long i = 0; i < n; ++i) {
        ItemPrisme* enfant = racine->childAtIndex(i);
        // A group that was closed is closed again, except one that must stay open, which the
        // collapsed handler would reopen anyway.
        if (ouverts[static_cast<std::size_t>(i)])
            monArbrePrisme->expandItem(*enfant);
        else if (!enfant->tjrsOuvert())
            monArbrePrisme->collapseItem(*enfant);
    }
    monRestaurationOuverts = false;
}

bool FenCorrecteurCocoa::focusEstDansPanneauPrisme() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus && monConteneurDePanneauxGlissants && monConteneurDePanneauxGlissants->isAncestorOf(focus);
}

void FenCorrecteurCocoa::rafraichirAffichage() {
    if (monPanneauDetailsAffichay && monPanneauDetails)
        monPanneauDetails->rafraichirAffichage();
}

// ---------------------------------------------------------------------------------------------------
// Details panel

void FenCorrecteurCocoa::setPanneauDetailsVisible(bool visible) {
    if (!monConteneurDePanneauxGlissants || !monPanneauDetails)
        return;
    // Cleared before the panel is installed, so a field still set further down belongs to the new
    // panel and takes the focus. If none was set, the focus is left where it is.
    monChampRech = nullptr;
    if (visible) {
        ItemPrisme* item = monArbrePrisme ? monArbrePrisme->itemSelectionne() : nullptr;
        // These early returns leave both the page shown and monPanneauDetailsAffichay as they
        // were, so a selection without a panel does not move the container.
        if (!item || !item->estActif())
            return;
        PanneauDetails* panneau =
            mesPanneauxDetails ? mesPanneauxDetails->pretePanneauDetailsAvecFiltre(item->filtre()) : nullptr;
        if (!panneau)
            return;
        panneau->setFenCorrecteur(this);
        // The item is passed as a shared pointer, so the page can keep it after its row is
        // removed. toggleElementActuelFavori relies on this to put a removed favourite back in its
        // place.
        monPanneauDetails->setPanneau(panneau, VersQString(item->chainePourTitre()),
                                      item->shared_from_this());
    }
    ajusteInterfacePanneauDetails();
    if (monChampRech)
        monChampRech->setFocus(Qt::OtherFocusReason);
    if (visible) {
        // When the details page is already in view only its contents change; without this test,
        // going from one prism to another would play the slide again.
        if (monConteneurDePanneauxGlissants->panneauAffiche() != monPanneauGlissantDetails)
            monConteneurDePanneauxGlissants->afficherPanneau(
                monPanneauGlissantDetails, DCAnimationDePanneauGlissantVersLaGauche::animationPanneau());
    } else {
        monConteneurDePanneauxGlissants->afficherPanneau(
            monPanneauArborescence, DCAnimationDePanneauGlissantVersLaDroite::animationPanneau());
    }
    // Set at the end, so it becomes true only when a panel was really installed.
    monPanneauDetailsAffichay = visible;
}

void FenCorrecteurCocoa::ajusteInterfacePanneauDetails() {
    if (monPanneauDetails)
        monPanneauDetails->ajustePrecedentSuivant();
}

void FenCorrecteurCocoa::afficherPanneauDetails() {
    setPanneauDetailsVisible(true);
}

void FenCorrecteurCocoa::cacherPanneauDetails() {
    setPanneauDetailsVisible(false);
}

void FenCorrecteurCocoa::montreLesFavoris() {
    if (monArbrePrisme && monPrismeFavoris)
        monArbrePrisme->expandItem(*monPrismeFavoris);
    setPanneauDetailsVisible(false);
}

// Style prisms are handled through their parent: the panel is chosen first, then the style row is
// selected. With 213 under the style prism, the controller goes to panel 2 and the style row is
// selected, not one for 213. An unknown identifier does nothing.
void FenCorrecteurCocoa::cmdPrisme(quint32 identifiant) {
    const Prisme* prisme = Prisme::TrouvePrisme(static_cast<std::uint32_t>(identifiant));
    if (!prisme)
        return;
    if (prisme->DonneParent() == Prisme::FiltreCorrStyle()) {
        if (monControleur)
            monControleur->ChangePanneauStyle(PanneauStylePourPrisme(prisme));
        selectionneLignePrisme(Prisme::FiltreCorrStyle());
    } else {
        selectionneLignePrisme(prisme);
    }
}

// ---------------------------------------------------------------------------------------------------
// Favourites

bool FenCorrecteurCocoa::ajouterFavori(const Prisme* filtre, int index) {
    // The controller decides first. If it refuses, no row is made, so the tree shows no favourite
    // that the controller lacks.
    if (!monControleur || !monPrismeFavoris || !monModelePrismes ||
        !monControleur->AjouteFavori(filtre, index))
        return false;
    monModelePrismes->debutInsertion(monPrismeFavoris.get(), index);
    std::shared_ptr<ItemPrismeFavoris> nouveau =
        ItemPrismeFavoris::Cree(filtre, monPrismeFavoris.get(), monControleur, index);
    monModelePrismes->finInsertion();
    if (monPanneauDetailsAffichay && monPanneauDetails) {
        // The page may still hold the item of a favourite removed earlier. It is given the new
        // one, which is in the tree, so that later operations start from a live row.
        ItemPrisme* montre = monPanneauDetails->prisme();
        if (montre && montre->filtre() == filtre && montre->estFavoris())
            monPanneauDetails->setPrisme(nouveau);
    }
    if (monArbrePrisme) {
        monArbrePrisme->expandItem(*monPrismeFavoris);
        // The new row is selected without changing the prism shown.
        monSelectionSansDelegue = true;
        monArbrePrisme->selectionneSeul(*nouveau);
        monSelectionSansDelegue = false;
    }
    return true;
}

bool FenCorrecteurCocoa::deplacerFavori(std::uint16_t de, std::uint16_t vers) {
    if (!monControleur || !monPrismeFavoris)
        return false;
    // vers is a gap between rows, counted before the moved row leaves, so n itself is valid and
    // means after the last one. Moving 1 to gap 3 ends at row 2, since the rows behind move up;
    // moving 3 to gap 1 ends at row 1.
    const long n = monPrismeFavoris->numberOfChildren();
    const bool accepte = monControleur->DeplaceFavori(de, vers);
    // The controller accepts anything; the rows move only for a place that exists.
    if (accepte && de < n && vers <= n && monModelePrismes)
        monModelePrismes->deplaceEnfant(monPrismeFavoris.get(), de, de < vers ? vers - 1 : vers);
    return accepte;
}

// The result tells whether the controller removed the favourite. Once it has, the answer is true
// even if no matching row is found in the tree.
bool FenCorrecteurCocoa::supprimerFavori(const Prisme* filtre, int index) {
    if (!monControleur || !monControleur->SupprimeFavori(filtre))
        return false;
    if (!monPrismeFavoris || !monModelePrismes)
        return true;
    // -1 means the last row. Any index is just a first guess: the row there must show the same
    // prism, or else the rows are searched for it.
    long rang = index == -1 ? monPrismeFavoris->numberOfChildren() - 1 : index;
    // The row of that prism, wherever it is (the controller's places count identifiers without prism).
    ItemPrisme* enfant = monPrismeFavoris->childAtIndex(rang);
    if (!enfant || enfant->filtre() != filtre) {
        rang = ItemPrisme::kIntrouvable;
        for (long i = 0; i < monPrismeFavoris->numberOfChildren(); ++i)
            if (monPrismeFavoris->childAtIndex(i)->filtre() == filtre)
                rang = i;
    }
    if (rang < 0)
        return true;
    // The shared pointer keeps the row alive through its removal. Its rank is noted in it, so a
    // favourite taken out at 2 and marked again goes back to 2 instead of the end.
    std::shared_ptr<ItemPrisme> retire = monPrismeFavoris->partageEnfant(rang);
    if (auto* favori = dynamic_cast<ItemPrismeFavoris*>(retire.get()))
        favori->setOrdreAvantSuppression(static_cast<int>(rang));
    // The model must be told before and after the change, with the removal itself between the two
    // calls, or the view would keep an index to a row that is gone.
    monModelePrismes->debutRetrait(monPrismeFavoris.get(), rang);
    monPrismeFavoris->removeChildAtIndex(rang);
    monModelePrismes->finRetrait();
    return true;
}

void FenCorrecteurCocoa::supprimerPrismeSelectionnay() {
    ItemPrisme* item = monArbrePrisme ? monArbrePrisme->itemSelectionne() : nullptr;
    // The favourites group also answers estFavoris, so it is excluded by address; pressing a
    // deletion key on it does nothing.
    if (!item || !item->estFavoris() || item == monPrismeFavoris.get() || !monPrismeFavoris)
        return;
    supprimerFavori(item->filtre(), static_cast<int>(monPrismeFavoris->indexOfChild(item)));
}

void FenCorrecteurCocoa::toggleElementActuelFavori() {
    // The clicked row goes before the prism of the details page, which is used when no row of the
    // tree was clicked.
    ItemPrisme* item = monArbrePrisme ? monArbrePrisme->itemClique() : nullptr;
    if (!item && monPanneauDetails)
        item = monPanneauDetails->prisme();
    if (!item || !monControleur)
        return;
    const Prisme* filtre = item->filtre();
    const int i = monControleur->DonneIndexFavori(filtre);
    if (i >= 0) {
        // This index is the controller's and may differ from the row's; supprimerFavori checks it
        // against the prism.
        supprimerFavori(filtre, i);
    } else if (item->peutEtreFavori()) {
        // A favourite removed earlier goes back to its place; any other prism goes at the end. The
        // group itself is no prism to add.
        const auto* favori = item->estFavoris() ? static_cast<const ItemPrismeFavoris*>(item) : nullptr;
        // The cast above is not checked at run time, so estFavoris must stay true only of
        // ItemPrismeFavoris objects.
        ajouterFavori(filtre,
                      favori && favori->ordreAvantSuppression() >= 0 ? favori->ordreAvantSuppression() : -1);
    }
    ajusteInterfacePanneauDetails();
}

// ---------------------------------------------------------------------------------------------------
// Drag and drop

QByteArray FenCorrecteurCocoa::ecrisEnregistrementPrisme(const ItemPrisme& item) {
    // A prism is written by its identifier, never by its address, so the record can be read in
    // another process. It must stay within kTailleMaxEnregistrement or the reader refuses it.
    QJsonObject enregistrement;
    enregistrement.insert(kCleIdUnique, VersQString(item.archive()));
    enregistrement.insert(kClePrismeFavori, item.estFavoris());
    enregistrement.insert(kClePeutEtreFavori, item.peutEtreFavori());
    return QJsonDocument(enregistrement).toJson(QJsonDocument::Compact);
}

std::optional<FenCorrecteurCocoa::EnregistrementPrisme>
FenCorrecteurCocoa::lisEnregistrementPrisme(const QByteArray& donnees) {
    // Another program may offer the same type: the record is checked whole before it is believed.
    if (donnees.isEmpty() || donnees.size() > kTailleMaxEnregistrement)
        return std::nullopt;
    QJsonParseError erreur{};
    const QJsonDocument document = QJsonDocument::fromJson(donnees, &erreur);
    if (erreur.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject objet = document.object();
    // A missing key gives an undefined value, which fails the type tests below, so absent and
    // mistyped fields are refused alike.
    const QJsonValue id = objet.value(kCleIdUnique);
    const QJsonValue favori = objet.value(kClePrismeFavori);
    const QJsonValue peutEtre = objet.value(kClePeutEtreFavori);
    if (!id.isString() || !favori.isBool() || !peutEtre.isBool() || id.toString().isEmpty())
        return std::nullopt;
    // The identifier must name a prism known here. Callers can thus use the filter of a returned
    // record without testing it for null.
    const Prisme* filtre = Prisme::TrouvePrisme(DepuisQString(id.toString()));
    if (!filtre)
        return std::nullopt;
    return EnregistrementPrisme{filtre, favori.toBool(), peutEtre.toBool()};
}

QMimeData* FenCorrecteurCocoa::outlineViewWriteItems(const std::vector<ItemPrisme*>& items) {
    // One row at a time can be dragged, and neither a group nor a row with children; null means
    // that there is nothing to drag.
    if (items.size() != 1 || !items.front() || items.front()->numberOfChildren() > 0 ||
        items.front()->premierNiveau())
        return nullptr;
    ItemPrisme* item = items.front();
    // Kept for dragSeTermineHorsFenetre. It is reset to null for an ordinary prism, otherwise
    // dropping that prism outside would remove the favourite of an earlier drag.
    monDernierPrismeDraggay =
        item->estFavoris() ? std::static_pointer_cast<ItemPrismeFavoris>(item->shared_from_this()) : nullptr;
    auto* donnees = new QMimeData;
    donnees->setData(QString::fromLatin1(kTypePrismeGlisse), ecrisEnregistrementPrisme(*item));
    return donnees;
}

Qt::DropAction FenCorrecteurCocoa::outlineViewValidateDrop(const QMimeData* donnees, ItemPrisme* item,
                                                           int indexEnfant) {
    // Cleared at each validation, so a redirection from a former position of the pointer does not
    // last.
    maCibleDropRedirigee = nullptr;
    if (!donnees || !monControleur || !monPrismeFavoris)
        return Qt::IgnoreAction;
    const auto enregistrement =
        lisEnregistrementPrisme(donnees->data(QString::fromLatin1(kTypePrismeGlisse)));
    if (!enregistrement || !enregistrement->peutEtreFavori)
        return Qt::IgnoreAction;
    // The record's word is not enough: the prism itself must be one that can be a favourite.
    if (!ItemPrisme::Cree(enregistrement->filtre, nullptr, nullptr)->peutEtreFavori())
        return Qt::IgnoreAction;
    if (!enregistrement->prismeFavori && monControleur->DonneIndexFavori(enregistrement->filtre) >= 0) {
        ItemPrisme* existant = nullptr;
        for (long i = 0; i < monPrismeFavoris->numberOfChildren() && !existant; ++i)
            if (monPrismeFavoris->childAtIndex(i)->filtre() == enregistrement->filtre)
                existant = monPrismeFavoris->childAtIndex(i);
        const bool ouvert = monArbrePrisme && monArbrePrisme->estDeplie(monPrismeFavoris.get());
        // A prism that is already a favourite is redirected to its existing row if the group is
        // open, or to the group itself if it is closed.
        maCibleDropRedirigee = ouvert && existant ? existant : monPrismeFavoris.get();
        item = maCibleDropRedirigee;
        indexEnfant = -1;
    }
    // A negative index means on a row and not between two. That is accepted only for an ordinary
    // prism on the group itself. A redirection to an existing row is therefore refused here, with
    // the target still recorded, while one to the closed group goes on.
    if (indexEnfant < 0 && !(item == monPrismeFavoris.get() && !enregistrement->prismeFavori))
        return Qt::IgnoreAction;
    if (!item || !item->estFavoris())
        return Qt::IgnoreAction;
    return enregistrement->prismeFavori ? Qt::MoveAction : Qt::CopyAction;
}

bool FenCorrecteurCocoa::outlineViewAcceptDrop(const QMimeData* donnees, ItemPrisme* item, int indexEnfant) {
    (void)item;
    if (!donnees || !monControleur || !monPrismeFavoris)
        return false;
    // The data is read and tested again here instead of relying on the earlier validation, of
    // which nothing but the redirected target is kept.
    const auto enregistrement =
        lisEnregistrementPrisme(donnees->data(QString::fromLatin1(kTypePrismeGlisse)));
    if (!enregistrement || !enregistrement->peutEtreFavori ||
        !ItemPrisme::Cree(enregistrement->filtre, nullptr, nullptr)->peutEtreFavori())
        return false;
    const Prisme* filtre = enregistrement->filtre;
    if (enregistrement->prismeFavori) {
        long de = ItemPrisme::kIntrouvable;
        for (long i = 0; i < monPrismeFavoris->numberOfChildren(); ++i)
            if (monPrismeFavoris->childAtIndex(i)->filtre() == filtre)
                de = i;
        // A move needs a favourite that exists and a place between two rows.
        if (de < 0 || indexEnfant < 0)
            return false;
        // Both numbers were found to be non-negative just above, which the conversion to unsigned
        // needs. indexEnfant is the gap that deplacerFavori expects.
        return deplacerFavori(static_cast<std::uint16_t>(de), static_cast<std::uint16_t>(indexEnfant));
    }
    // Dropped on the group itself, the index is -1 and the prism goes at the end; between two rows
    // it goes to that place.
    if (monControleur->DonneIndexFavori(filtre) < 0)
        return ajouterFavori(filtre, indexEnfant);
    // The prism is already a favourite: nothing is added, the drop counts as accepted, and the
    // target becomes its row, or the group if no row is found.
    maCibleDropRedirigee = monPrismeFavoris.get();
    for (long i = 0; i < monPrismeFavoris->numberOfChildren(); ++i)
        if (monPrismeFavoris->childAtIndex(i)->filtre() == filtre)
            maCibleDropRedirigee = monPrismeFavoris->childAtIndex(i);
    return true;
}

void FenCorrecteurCocoa::dragSeTermineHorsFenetre() {
    if (!monDernierPrismeDraggay || !monPrismeFavoris)
        return;
    // Moving the pointer out empties the member, so a second end of drag cannot remove anything
    // more.
    std::shared_ptr<ItemPrismeFavoris> retire = std::move(monDernierPrismeDraggay);
    const long rang = monPrismeFavoris->indexOfChild(retire.get());
    // The rank is negative if the row left the group during the drag; there is then nothing to
    // remove.
    if (rang >= 0)
        supprimerFavori(retire->filtre(), static_cast<int>(rang));
}

// ---------------------------------------------------------------------------------------------------
// Opened rows, kept in the user defaults by the prisms' unique identifiers

void FenCorrecteurCocoa::sauveItemsOuverts() {
    IDefautsUtilisateur* defauts = DefautsUtilisateur();
    if (!defauts || !monArbrePrisme || monRestaurationOuverts || !monModelePrismes ||
        !monModelePrismes->racine())
        return;
    sdd::Valeur ouverts = sdd::Valeur::NouveauTableau();
    // The lambda receives itself as a parameter in order to recurse. It goes down only into open
    // rows, so a row left open inside a closed one is not saved. A parent is written before its
    // children, and restoring opens them in that order.
    const auto parcours = [&](const auto& soi, ItemPrisme* item) -> void {
        for (long i = 0; i < item->numberOfChildren(); ++i) {
            ItemPrisme* enfant = item->childAtIndex(i);
            if (enfant->numberOfChildren() > 0 && monArbrePrisme->estDeplie(enfant)) {
                ouverts.Ajoute(enfant->archive());
                soi(soi, enfant);
            }
        }
    };
    parcours(parcours, monModelePrismes->racine());
    // The list replaces the former one even when it is empty, which restaureItemsOuverts takes as
    // a saved state and not as a missing one.
    defauts->MetsObjet(UniChaine(kCleItemsOuverts), ouverts);
}

bool FenCorrecteurCocoa::restaureItemsOuverts() {
    IDefautsUtilisateur* defauts = DefautsUtilisateur();
    if (!defauts || !monArbrePrisme || !monModelePrismes || !monModelePrismes->racine())
        return false;
    const sdd::Valeur ouverts = defauts->DonneObjet(UniChaine(kCleItemsOuverts));
    if (!ouverts.EstTableau())
        return false;
    etatItemsOuvertsExiste = true;
    // Each row opened below emits expanded; without the flag the first one would overwrite the
    // saved list with a partly restored tree.
    monRestaurationOuverts = true;
    for (const sdd::Valeur& id : ouverts.DonneTableau()) {
        if (!id.EstChaine())
            continue;
        // The saved identifier finds the live row of the same prism.
        if (auto cle = ItemPrisme::DepuisArchive(id.DonneChaine()))
            if (ItemPrisme* item = monModelePrismes->racine()->trouveFiltre(cle->filtre()))
                monArbrePrisme->expandItem(*item);
    }
    monRestaurationOuverts = false;
    return true;
}
