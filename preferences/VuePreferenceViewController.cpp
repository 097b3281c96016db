/*
 * Turns a tree of settings nodes into a tree of widgets and keeps the two linked. The first call
 * of view() builds everything: a switch on the node's type picks a builder, which makes containers
 * or controls, hands them to the layout delegate and goes down into the node's children. Builders
 * record their views in two maps, which later serve to find a control's node and to refresh the
 * controls. Language pages share the context's preferred language and maLangueCourante, which a
 * click on a language button or segment updates while it swaps the visible page. The layout
 * delegate is consulted during the build, so it has to be set before view() is first called.
 */
#include "preferences/VuePreferenceViewController.h"

#include "fondation/qt/FlippedClipView.h"
#include "fondation/qt/PolicesQt.h"
#include "fondation/qt/Separateurs.h"
#include "fondrel/Reglage.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/PrefsLingPub.h"
#include "preferences/DesactivableTextField.h"
#include "preferences/EtiquettesReglages.h"
#include "preferences/ListeDeChainesViewController.h"
#include "preferences/PanneauPreferencesMaison.h"
#include "preferences/VuePreferenceLayoutDelegate.h"
#include "vitrane/BoutonFiltre.h"
#include "vitrane/DCBoutonSegmente.h"
#include "vitrane/DCConteneurAutoLayout.h"
#include "vitrane/StepperReglage.h"

#include <QAbstractButton>
#include <QFrame>
#include <QPalette>

#include <algorithm>

namespace {

// A spacer: as high as its node says, as narrow as its container lets it be.
class VueEspacementReglage : public QWidget {
public:
    // A node value below zero counts as no space: -5 gives a height of 0. The clamped value goes
    // to both the fixed height and the size hints, so they cannot disagree. The width hint of 0
    // leaves the width to the container.
    explicit VueEspacementReglage(int hauteur) : maHauteur(std::max(0, hauteur)) { setFixedHeight(maHauteur); }
    QSize sizeHint() const override { return QSize(0, maHauteur); }
    QSize minimumSizeHint() const override { return QSize(0, maHauteur); }

private:
    int maHauteur;
};

// The column has no parent yet: the caller has to place it in a container or a scroll area.
DCConteneurAutoLayout* NouvelleColonne() {
    return DCConteneurAutoLayout::conteneurAutoLayoutAvecMode(0);
}

// A size the container's parent asked for may have changed with a page shown or hidden.
void InvalideTaille(QWidget* vue) {
    // Two levels are told because updateGeometry only notifies the layout a widget sits in: the
    // first call reaches the layout of the view's parent, the second the layout that holds that
    // parent. Call it after the visibility has changed.
    if (!vue)
        return;
    vue->updateGeometry();
    if (QWidget* parent = vue->parentWidget())
        parent->updateGeometry();
}

// Only the first child decides. With the children [label, page] the answer is false, the panel is
// built as an ordinary one, and the dispatcher then makes nothing of the page. A true answer also
// guarantees that child 0 exists, which the builders of pages rely on.
bool ASousPanneauxLangues(const Reglage& panneau) {
    const Reglage* premier = panneau.DonneNbEnfants() > 0 ? panneau.DonneEnfant(0) : nullptr;
    return premier && premier->DonneType() == eTypeReglageSousPanneauLangue;
}

// The language pages of a panel whose first child is one: its children of kind 4.
int NombrePagesLangues(const Reglage& panneau) {
    int pages = 0;
    for (int i = 0; i < panneau.DonneNbEnfants(); ++i)
        if (const Reglage* enfant = panneau.DonneEnfant(i); enfant && enfant->DonneType() == eTypeReglageSousPanneauLangue)
            ++pages;
    return pages;
}

// A child of another kind among the pages has no language (and may hold no integer).
eLangue LangueDe(const Reglage& sousPanneau) {
    if (sousPanneau.DonneType() != eTypeReglageSousPanneauLangue)
        return kLangueIndefinie;
    return static_cast<eLangue>(sousPanneau.DonneValeurEntier());
}

} // namespace

VuePreferenceViewController::VuePreferenceViewController(ContexteInterfacePreferences& contexte)
    : monContexte(contexte), monGardien(std::make_unique<QObject>()) {}

// maVue is a weak pointer, so a view that its owner has already deleted reads as null and is not
// deleted twice. A view that has a parent is left to that parent. The deletion happens before the
// members are destroyed, so the panes and models they own still exist while their widgets go.
VuePreferenceViewController::~VuePreferenceViewController() {
    // The connections of the panel's controls end here, whether or not the view outlives us.
    monGardien.reset();
    // Nobody placed the view: it is still ours.
    if (maVue && !maVue->parentWidget())
        delete maVue.data();
}

std::unique_ptr<VuePreferenceViewController>
VuePreferenceViewController::vuePreferenceAvecContexte(ContexteInterfacePreferences& contexte) {
    return std::make_unique<VuePreferenceViewController>(contexte);
}

// A delegate that was set wins. Otherwise one default is made on first use and kept, so setting
// the delegate back to null returns to that same default object.
VuePreferenceLayoutDelegate* VuePreferenceViewController::layoutDelegate() {
    if (monLayoutDelegate)
        return monLayoutDelegate;
    if (!monDefaultLayoutDelegate)
        monDefaultLayoutDelegate = std::make_unique<VuePreferenceDefaultLayoutDelegate>();
    return monDefaultLayoutDelegate.get();
}

QWidget* VuePreferenceViewController::view() {
    if (!maVueConstruite) {
        // Raised before the build, so a call of view() made while the panel is being built returns
        // null instead of starting a second build. It also means that a missing panel is not
        // looked for again, and that a view deleted by its owner is not rebuilt.
        maVueConstruite = true;
        if (Reglage* panneau = monContexte.panneau())
            maVue = construireVueAvecReglage(panneau);
    }
    return maVue;
}

bool VuePreferenceViewController::affichageMultilingue() const {
    return PrefsLingPub::Commun()->SontDeuxLanguesDisponibles();
}

// ---- Maps

void VuePreferenceViewController::enregistreVue(QWidget* vue, Reglage* reglage) {
    if (!vue)
        return;
    // The index is keyed by the widget's address, which may be reused after a deletion. The weak
    // pointer in the entry tells the cases apart: it still equals the view when this is the same
    // widget, and is null when the old one died.
    const auto it = monIndexVues.find(vue);
    if (it != monIndexVues.end() && mesReglagesSelonVues[it->second].vue == vue) {
        mesReglagesSelonVues[it->second].reglage = reglage;
        return;
    }
    // A new view, perhaps at the address of one deleted since: the dead entry stays dead.
    monIndexVues[vue] = mesReglagesSelonVues.size();
    // The index was set to the size before this append, so it is the new entry's position. Dead
    // entries are not erased here, which keeps the positions already stored correct: if entry 3
    // died and a new widget takes its address as entry 7, the address now leads to 7.
    mesReglagesSelonVues.push_back({vue, reglage});
}

// The two maps are not symmetrical: several views may lead to the same node, but a node leads to
// one view, the last recorded. A null node is still recorded for its view, and then has no entry
// in the other map.
void VuePreferenceViewController::enregistre(QWidget* vue, Reglage* reglage) {
    enregistreVue(vue, reglage);
    if (!vue || !reglage)
        return;
    const auto it = monIndexReglages.find(reglage);
    if (it != monIndexReglages.end()) {
        // The node keeps its place in the order and only its view changes, so vuesSelonReglages()
        // lists nodes by their first recording.
        mesVuesSelonReglages[it->second].second = vue;
        return;
    }
    monIndexReglages[reglage] = mesVuesSelonReglages.size();
    mesVuesSelonReglages.emplace_back(reglage, vue);
}

Reglage* VuePreferenceViewController::reglageSelonVue(const QWidget* vue) const {
    const auto it = monIndexVues.find(vue);
    if (!vue || it == monIndexVues.end())
        return nullptr;
    const EntreeVue& entree = mesReglagesSelonVues[it->second];
    // A widget created at the address of a deleted one finds the old index entry, but not its
    // node: the entry's weak pointer is null and the comparison fails.
    return entree.vue == vue ? entree.reglage : nullptr;
}

// Gives null both for a node without an entry and for a node whose view has since been deleted.
QWidget* VuePreferenceViewController::vueSelonReglage(const Reglage* reglage) const {
    const auto it = monIndexReglages.find(reglage);
    return it == monIndexReglages.end() ? nullptr : mesVuesSelonReglages[it->second].second.data();
}

// Returns a copy, so recording a view during a walk over it cannot invalidate the walk, as growing
// the member vector would. The nodes may be null, and the widget pointers are plain ones, good
// only as long as the widgets live.
std::vector<std::pair<QWidget*, Reglage*>> VuePreferenceViewController::reglagesSelonVues() const {
    std::vector<std::pair<QWidget*, Reglage*>> sortie;
    for (const EntreeVue& entree : mesReglagesSelonVues)
        if (entree.vue)
            sortie.emplace_back(entree.vue.data(), entree.reglage);
    return sortie;
}

std::vector<std::pair<Reglage*, QWidget*>> VuePreferenceViewController::vuesSelonReglages() const {
    std::vector<std::pair<Reglage*, QWidget*>> sortie;
    for (const auto& [reglage, vue] : mesVuesSelonReglages)
        if (vue)
            sortie.emplace_back(reglage, vue.data());
    return sortie;
}

// Covers the buttons of scrolling panels; the pages behind a segmented control are in
// mesPanneauxSelonLangue instead. The test on b keeps a null argument from matching a button that
// was deleted. The page returned may itself be null if it is gone.
QWidget* VuePreferenceViewController::conteneurSelonBoutonLangue(const QWidget* bouton) const {
    for (const auto& [b, conteneur] : mesConteneursSelonBoutons)
        if (b && b == bouton)
            return conteneur;
    return nullptr;
}

// ---- Helpers

Reglage* VuePreferenceViewController::trouveAncetreDe(Reglage* reglage, int type) {
    for (Reglage* r = reglage; r; r = r->DonneParent())
        if (r->DonneType() == type)
            return r;
    return nullptr;
}

QWidget* VuePreferenceViewController::plainBox(QWidget* parent) {
    auto* boite = new QFrame(parent);
    boite->setFrameShape(QFrame::NoFrame);
    boite->setAutoFillBackground(false);
    // Tells Qt not to repaint a background before the box's paint event, so that what lies behind
    // stays visible.
    boite->setAttribute(Qt::WA_NoSystemBackground);
    return boite;
}

// ---- Walk and dispatch

DCConteneurAutoLayout* VuePreferenceViewController::construireVueAvecReglage(Reglage* reglage) {
    DCConteneurAutoLayout* conteneur = NouvelleColonne();
    layoutDelegate()->layoutConteneurGlobal(*conteneur);
    // No group surrounds the root, hence the null: rows met before a group, a page or a block
    // opens one have no other rows to line up with.
    construireVueAvecReglage(reglage, *conteneur, nullptr);
    return conteneur;
}

// conteneur is where the node's views go. groupeParent is the container whose rows share their
// columns, and may be null. They differ inside a row, where the children go into the row but still
// belong to the surrounding group.
void VuePreferenceViewController::construireVueAvecReglage(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                                            DCConteneurAutoLayout* groupeParent) {
    if (!reglage)
        return;
    switch (static_cast<int>(reglage->DonneType())) {
    case eTypeReglagePanneau: construirePanneau(reglage, conteneur, groupeParent); break;
    case eTypeReglagePanneauSansDefilement: construirePanneauSansScroll(reglage, conteneur, groupeParent); break;
    // No groupeParent is passed to the group builders: construireGroupe opens a new alignment
    // group with its own column.
    case eTypeReglageGroupe: construireGroupe(reglage, conteneur); break;
    case eTypeReglageGroupeAvecCase: construireGroupeCaseACocher(reglage, conteneur); break;
    case eTypeReglageCaseACocher: construireCaseACocher(reglage, conteneur, groupeParent); break;
    case eTypeReglageCurseur: construireCurseur(reglage, conteneur, groupeParent); break;
    case eTypeReglageGroupeRadio: construireGroupeBoutonsRadio(reglage, conteneur, groupeParent); break;
    case eTypeReglageMenu: construireMenu(reglage, conteneur, groupeParent); break;
    case eTypeReglageBoutonRadio: construireBoutonRadio(reglage, conteneur, groupeParent); break;
    case eTypeReglageChampTexte: construireChampDeTexte(reglage, conteneur, groupeParent); break;
    case eTypeReglageListeDeChaines: construireListeDeChaines(reglage, conteneur, groupeParent); break;
    case eTypeReglageCouleur: construireSelecteurCouleur(reglage, conteneur, groupeParent); break;
    case eTypeReglagePolice: construireSelecteurPolice(reglage, conteneur, groupeParent); break;
    case eTypeReglagePanneauMaison: construirePanneauMaison(reglage, conteneur, groupeParent); break;
    case eTypeReglageEtiquette: construireLabel(reglage, conteneur, groupeParent); break;
    case eTypeReglageRangee: construireRangee(reglage, conteneur, groupeParent); break;
    case eTypeReglageHyperlien: construireHyperlien(reglage, conteneur, groupeParent); break;
    case eTypeReglageBoutonAction: construireBoutonAction(reglage, conteneur, groupeParent); break;
    case eTypeReglageBoutonActionImage: construireBoutonActionImage(reglage, conteneur, groupeParent); break;
    case eTypeReglageEditeurNombre: construireEditeurDeNombres(reglage, conteneur, groupeParent); break;
    case eTypeReglageBloc: construireBlocIndentation(reglage, conteneur, groupeParent); break;
    case eTypeReglageEspaceur: construireEspacement(reglage, conteneur, groupeParent); break;
    default:
        // The root, reserved kinds, a language page outside its panel, a menu choice outside its menu
        // and unknown kinds make nothing, and their subtrees are not visited.
        break;
    }
}

// A null child is harmless, since the dispatcher returns at once on it, but the node itself must
// not be null.
void VuePreferenceViewController::construireSousVues(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                                     DCConteneurAutoLayout* groupeParent) {
    for (int i = 0; i < reglage->DonneNbEnfants(); ++i)
        construireVueAvecReglage(reglage->DonneEnfant(i), conteneur, groupeParent);
}

// The children that pass the filter still go through the dispatcher, so asking for a kind that its
// switch has no case for makes nothing.
void VuePreferenceViewController::construireSousVues(Reglage* reglage, int typeReglage,
                                                     DCConteneurAutoLayout& conteneur,
                                                     DCConteneurAutoLayout* groupeParent) {
    for (int i = 0; i < reglage->DonneNbEnfants(); ++i) {
        Reglage* enfant = reglage->DonneEnfant(i);
        if (enfant && enfant->DonneType() == typeReglage)
            construireVueAvecReglage(enfant, conteneur, groupeParent);
    }
}

void VuePreferenceViewController::construireSeparateurGroupeDansConteneur(DCConteneurAutoLayout& conteneur) {
    // The first group of a container needs nothing above it.
    if (conteneur.DonneSousVues().empty())
        return;
    // The test above counts any subview, not just groups, so a check box followed by a group gets
    // a separator between them. For the same reason this has to run before the group adds its own
    // title or column: called later, it would put a line under the first title of a container.
    auto* separateur = new SeparateurHorizontal;
    conteneur.ajouteSousVue(separateur);
    layoutDelegate()->layoutSeparateurDeGroupes(*separateur, conteneur);
}

// ---- Panels

void VuePreferenceViewController::construirePanneau(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                                    DCConteneurAutoLayout* groupeParent) {
    VuePreferenceLayoutDelegate* disposition = layoutDelegate();
    // The white frame holds the bars and the scroll view.
    auto* cadre = new QFrame;
    cadre->setObjectName(QStringLiteral("cadrePanneau"));
    cadre->setFrameShape(QFrame::Box);
    cadre->setLineWidth(1);
    cadre->setContentsMargins(0, 0, 0, 0);
    // Needed for the white set below: without it Qt does not fill the frame with its palette's
    // Window colour.
    cadre->setAutoFillBackground(true);
    QPalette blanc = cadre->palette();
    blanc.setColor(QPalette::Window, Qt::white);
    cadre->setPalette(blanc);
    DCConteneurAutoLayout* local = NouvelleColonne();
    auto* scroll = new FlippedClipView(cadre);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    const bool sousPanneaux = ASousPanneauxLangues(*reglage);
    // The flags decide what stands above the pages. With two pages there is a bar of buttons; with
    // one page and both languages available, a bar holding just the language's name; with one page
    // otherwise, no bar. They are computed before any content exists because layoutPanneauCadre
    // needs them to arrange the frame.
    const bool plusieurs = sousPanneaux && NombrePagesLangues(*reglage) > 1;
    const bool etiquetteLangue = sousPanneaux && affichageMultilingue();
    const bool barreInferieure = reglage->PossedeAttributs(Reglage::kAttributValeursConseillees);
    disposition->layoutPanneauCadre(*scroll, *cadre, plusieurs, etiquetteLangue, barreInferieure);

    // Cleared before the children are built, so a panel without language pages ends with null
    // rather than with the page of a panel built earlier.
    maLangueCourante = nullptr;
    if (sousPanneaux) {
        construireSousPanneauxLangues(reglage, *scroll, *cadre, *local, plusieurs);
    } else {
        // The margin is set here because the children sit directly in this column. With language
        // pages the column gets none, as each page brings its own padding.
        local->setPadding(20, 20, 20, 20);
        local->setEspacement(8, 8);
        construireSousVues(reglage, *local, groupeParent);
    }
    if (reglage->EstVerrouillay())
        construireCadenas(reglage, *cadre, *local);
    if (barreInferieure)
        construireBarreValeursConseillees(reglage, *cadre, *local);

    // Recorded after the children, so a walk over the recorded views meets the controls before the
    // panel that contains them.
    enregistre(local, reglage);
    // The scroll area takes ownership of the column, which had no parent until now.
    scroll->setWidget(local);
    conteneur.ajouteSousVue(cadre);
    disposition->layoutPanneauConteneurLocal(*scroll, *cadre, *local, conteneur);
}

std::vector<Reglage*> VuePreferenceViewController::sousPanneauxDansLOrdre(Reglage* panneau) const {
    std::vector<Reglage*> sousPanneaux;
    for (int i = 0; i < panneau->DonneNbEnfants(); ++i)
        if (Reglage* enfant = panneau->DonneEnfant(i); enfant && enfant->DonneType() == eTypeReglageSousPanneauLangue)
            sousPanneaux.push_back(enfant);
    // One page per language at most: the interface language's comes first.
    const eLangue interface = Traductions::DonneLanguePourApplicationCourante();
    // The partition is stable so that the other pages keep the tree's order: pages A, B, C with C
    // as the interface language give C, A, B. When no page matches, the order is unchanged.
    std::stable_partition(sousPanneaux.begin(), sousPanneaux.end(),
                          [&](const Reglage* r) { return LangueDe(*r) == interface; });
    return sousPanneaux;
}

void VuePreferenceViewController::construireSousPanneauxLangues(Reglage* panneau, QScrollArea& scroll,
                                                                QFrame& cadre,
                                                                DCConteneurAutoLayout& conteneurLocal,
                                                                bool plusieurs) {
    const bool multilingue = affichageMultilingue();
    DCConteneurAutoLayout* barre = nullptr;
    // Without a bar, barre stays null. The buttons below use it unchecked because they are made
    // only when plusieurs is true, which guarantees the bar.
    if (plusieurs || multilingue) {
        barre = DCConteneurAutoLayout::conteneurAutoLayoutAvecMode(1, &cadre);
        barre->setObjectName(QStringLiteral("barreLangues"));
        auto* separateur = new SeparateurHorizontal(&cadre);
        separateur->setObjectName(QStringLiteral("separateurLangues"));
        layoutDelegate()->layoutPanneauBoutonsLangues(scroll, *barre, plusieurs, conteneurLocal, cadre,
                                                      *separateur);
    }
    // With no preference yet, the first page in the tree's order is chosen, not the first one
    // displayed. With pages A and B and B as the interface language, B's button comes first but A
    // is the page that opens. Child 0 is known to be a page, since the caller checked it.
    if (monContexte.languePreferee() == kLangueIndefinie)
        monContexte.setLanguePreferee(LangueDe(*panneau->DonneEnfant(0)));

    for (Reglage* sousPanneau : sousPanneauxDansLOrdre(panneau)) {
        const eLangue langue = LangueDe(*sousPanneau);
        const eLangue preferee = monContexte.languePreferee();
        BoutonFiltre* bouton = nullptr;
        if (plusieurs) {
            bouton = new BoutonFiltre(VersQString(sousPanneau->DonneTitre()));
            // Setting the state from code does not emit clicked, so opening the panel does not run
            // the language change.
            bouton->setChecked(langue == preferee);
            // The lambda holds a plain pointer to the controller. Using the guard object as
            // context cuts the connection when the controller goes, even if the button lives on in
            // its parent.
            QObject::connect(bouton, &QAbstractButton::clicked, gardien(),
                             [this, bouton] { boutonLangueDidChange(bouton); });
            barre->ajouteSousVue(bouton);
            if (bouton->isChecked())
                maLangueCourante = sousPanneau;
            // boutonLangueDidChange finds the clicked button's page node through this entry. The
            // button is left out of the node's own entry because it is not the view of the page.
            enregistreVue(bouton, sousPanneau);
        } else {
            // A single page is current whatever the preferred language is, and it is not hidden
            // below either. A preference that was already set stays as it is, so it still applies
            // to other panels.
            maLangueCourante = sousPanneau;
            if (multilingue && barre) {
                // The language's name as it stands, in the 12-point system font.
                DesactivableTextField* etiquette = labelAvecChaine(UniChaine());
                etiquette->MetsTexte(sousPanneau->DonneTitre());
                QFont police = etiquette->font();
                police.setPointSizeF(12);
                etiquette->setFont(police);
                etiquette->setObjectName(QStringLiteral("etiquetteLangue"));
                barre->ajouteSousVue(etiquette);
            }
        }
        DCConteneurAutoLayout* page = NouvelleColonne();
        page->setPadding(plusieurs ? 10 : 20, 20, 20, 20);
        page->setEspacement(8, 8);
        // The page is both the container and the alignment group, so its rows line up with each
        // other and not with those of another page.
        construireSousVues(sousPanneau, *page, page);
        // An explicit hide lasts: Qt does not show such a child when its parent is shown.
        if (plusieurs && langue != preferee)
            page->setVisible(false);
        conteneurLocal.ajouteSousVue(page);
        if (bouton)
            mesConteneursSelonBoutons.emplace_back(bouton, page);
    }
    // Has to follow the loop, as subviews stack in the order they are added and these belong under
    // the pages.
    construireSousVuesCommunesAuxLangues(panneau, conteneurLocal);
}

void VuePreferenceViewController::construireSousVuesCommunesAuxLangues(Reglage* panneau,
                                                                        DCConteneurAutoLayout& conteneur) {
    // What follows the pages belongs to every language (the silenced words): below the shown page.
    for (int i = 0; i < panneau->DonneNbEnfants(); ++i)
        if (Reglage* enfant = panneau->DonneEnfant(i); enfant && enfant->DonneType() != eTypeReglageSousPanneauLangue)
            construireVueAvecReglage(enfant, conteneur, nullptr);
}

void VuePreferenceViewController::construirePanneauSansScroll(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                                              DCConteneurAutoLayout* groupeParent) {
    DCConteneurAutoLayout* local = NouvelleColonne();
    maLangueCourante = nullptr;
    if (ASousPanneauxLangues(*reglage)) {
        const bool plusieurs = NombrePagesLangues(*reglage) > 1;
        DCBoutonSegmente* segments = nullptr;
        // The bar and the separator go into the outer container before the column of pages does,
        // which is what puts them on top. A single page gets no bar here, even when both languages
        // are available.
        if (plusieurs) {
            // The bar and its separator above the pages.
            DCConteneurAutoLayout* barre = NouvelleColonne();
            barre->setObjectName(QStringLiteral("barreLangues"));
            conteneur.ajouteSousVue(barre);
            auto* separateur = new SeparateurHorizontal;
            separateur->setObjectName(QStringLiteral("separateurLangues"));
            conteneur.ajouteSousVue(separateur);
            // The count uses the same test on the children as sousPanneauxDansLOrdre, so the loop
            // below meets exactly one page per segment and its index stays in range.
            segments = new DCBoutonSegmente(NombrePagesLangues(*reglage));
            segments->setTrackingMode(DCBoutonSegmente::eSuivi::kSelectionUnique);
            segments->setFont(DonnePetitePoliceSysteme());
            QObject::connect(segments, &DCBoutonSegmente::action, gardien(),
                             [this](DCBoutonSegmente* emetteur) { boutonLangueDidChange(emetteur); });
            barre->ajouteSousVue(segments);
            layoutDelegate()->layoutPanneauSansScrollBoutons(*segments, *barre, *local);
        }
        // Same rule as in scrolling panels: the default comes from the first page of the tree,
        // while the segments follow the display order.
        if (monContexte.languePreferee() == kLangueIndefinie)
            monContexte.setLanguePreferee(LangueDe(*reglage->DonneEnfant(0)));
        int i = 0;
        for (Reglage* sousPanneau : sousPanneauxDansLOrdre(reglage)) {
            const eLangue langue = LangueDe(*sousPanneau);
            const bool preferee = langue == monContexte.languePreferee();
            if (segments) {
                segments->setLabel(VersQString(sousPanneau->DonneTitre()), i);
                if (preferee) {
                    segments->setSelectedSegment(i);
                    maLangueCourante = sousPanneau;
                }
            } else {
                maLangueCourante = sousPanneau;
            }
            DCConteneurAutoLayout* page = NouvelleColonne();
            page->setPadding(plusieurs ? 10 : 20, 20, 20, 20);
            page->setEspacement(20, 8);
            construireSousVues(sousPanneau, *page, page);
            if (plusieurs && !preferee)
                page->setVisible(false);
            local->ajouteSousVue(page);
            // Segment, label and map key share the display index, which lets basculeSegment find a
            // page from the selected segment alone. With pages A and B and B as the interface
            // language, 0 is B and 1 is A.
            mesPanneauxSelonLangue[i] = PanneauLangue{page, sousPanneau};
            ++i;
        }
        construireSousVuesCommunesAuxLangues(reglage, *local);
    } else {
        local->setPadding(20, 20, 20, 20);
        local->setEspacement(8, 8);
        construireSousVues(reglage, *local, groupeParent);
    }
    conteneur.ajouteSousVue(local);
    enregistre(local, reglage);
}

void VuePreferenceViewController::boutonLangueDidChange(QWidget* emetteur) {
    if (auto* segments = qobject_cast<DCBoutonSegmente*>(emetteur)) {
        basculeSegment(segments->selectedSegment());
    } else if (auto* bouton = qobject_cast<QAbstractButton*>(emetteur)) {
        // A click on a checkable button toggles it before the signal arrives, so clicking the
        // current language has just switched it off. This puts it back on, and one language stays
        // chosen.
        bouton->setChecked(true);
        // mesConteneursSelonBoutons may hold the buttons of several panels built by this
        // controller. Comparing the parent bar limits the switch to the clicked button's own
        // panel.
        QWidget* barre = bouton->parentWidget();
        for (const auto& [b, page] : mesConteneursSelonBoutons) {
            if (!b || b->parentWidget() != barre)
                continue;
            const bool choisi = b == bouton;
            if (auto* autre = qobject_cast<QAbstractButton*>(b.data()))
                autre->setChecked(choisi);
            if (page) {
                page->setVisible(choisi);
                // Done after the page is shown or hidden, so that the layouts ask for sizes that
                // match the new state.
                InvalideTaille(page);
            }
        }
        if (Reglage* sousPanneau = reglageSelonVue(bouton)) {
            maLangueCourante = sousPanneau;
            monContexte.setLanguePreferee(LangueDe(*sousPanneau));
        }
        // Comes after maLangueCourante has changed, because the recommended values concern the
        // language shown. The segmented branch has no such call: the bar with that button is built
        // for scrolling panels only.
        rafraichirBoutonValeursConseillees(bouton);
        if (barre && barre->parentWidget())
            barre->parentWidget()->updateGeometry();
    } else {
        return;
    }
    // Reached after either kind of language control has switched its page; any other emitter has
    // returned above without a notice to the delegate.
    layoutDelegate()->didChangeLangue();
}

void VuePreferenceViewController::basculeSegment(int segment) {
    // Each live page is set, not just the old and new ones, so the result does not depend on what
    // was visible before. Pages already deleted are skipped.
    for (auto& [index, page] : mesPanneauxSelonLangue) {
        if (!page.panneau)
            continue;
        page.panneau->setVisible(index == segment);
        InvalideTaille(page.panneau);
    }
    // An index with no page in the map leaves both maLangueCourante and the preferred language as
    // they were.
    const auto it = mesPanneauxSelonLangue.find(segment);
    if (it != mesPanneauxSelonLangue.end() && it->second.reglage) {
        maLangueCourante = it->second.reglage;
        monContexte.setLanguePreferee(LangueDe(*maLangueCourante));
    }
}

// ---- Groups, rows, blocks, spacers

void VuePreferenceViewController::construireGroupe(Reglage* reglage, DCConteneurAutoLayout& conteneur) {
    VuePreferenceLayoutDelegate* disposition = layoutDelegate();
    DCConteneurAutoLayout* enfants = NouvelleColonne();
    // Has to come before the title and the column are added, since it looks at what the container
    // already holds to tell whether this is the first group.
    construireSeparateurGroupeDansConteneur(conteneur);
    if (!reglage->DonneTitre().EstVide()) {
        DesactivableTextField* titre = labelAvecChaine(reglage->DonneTitre());
        conteneur.ajouteSousVue(titre);
        conteneur.ajouteSousVue(enfants);
        disposition->layoutGroupeTitre(*enfants, *titre, conteneur);
    } else {
        conteneur.ajouteSousVue(enfants);
        disposition->layoutGroupeSansTitre(*enfants, conteneur);
    }
    // The group's column is passed twice, as the container and as the alignment group: rows of
    // this group line up with each other and not with those of the group around it.
    construireSousVues(reglage, *enfants, enfants);
    enregistre(enfants, reglage);
}

void VuePreferenceViewController::construireRangee(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                                   DCConteneurAutoLayout* groupeParent) {
    DCConteneurAutoLayout* rangee = DCConteneurAutoLayout::conteneurAutoLayoutAvecMode(1);
    // The row must be filled first, since the loop below numbers the views it finds in it.
    construireSousVues(reglage, *rangee, groupeParent);
    // The row's views line up with those of the other rows of the group, column by column.
    int colonne = 0;
    for (QWidget* vue : rangee->DonneSousVues()) {
        // Columns count views, not nodes: a child that makes no view takes no number, and one that
        // adds two takes two. Each view joins its column in the row and, when there is a group,
        // the same column there: the menu of a row [label, menu] joins column 1 of both.
        rangee->ajouteComposante(vue, colonne);
        if (groupeParent)
            groupeParent->ajouteComposante(vue, colonne);
        ++colonne;
    }
    conteneur.ajouteSousVue(rangee);
    layoutDelegate()->layoutRangee(*rangee, conteneur);
}

void VuePreferenceViewController::construireBlocIndentation(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                                            DCConteneurAutoLayout*) {
    DCConteneurAutoLayout* bloc = NouvelleColonne();
    conteneur.ajouteSousVue(bloc);
    // The attribute chooses between a block flush with its surroundings and an indented one.
    // Either way the block is its own alignment group, which is why the surrounding group's
    // parameter goes unused.
    if (reglage->PossedeAttributs(Reglage::kAttributBlocSansRetrait))
        layoutDelegate()->layoutBloc(*bloc, conteneur);
    else
        layoutDelegate()->layoutBlocIndentation(*bloc, conteneur);
    construireSousVues(reglage, *bloc, bloc);
}

void VuePreferenceViewController::construireEspacement(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                                       DCConteneurAutoLayout*) {
    // The spacer is not recorded in the maps, so refreshing the panel passes over it.
    conteneur.ajouteSousVue(new VueEspacementReglage(reglage->DonneValeurEntier()));
}

// ---- House panes

void VuePreferenceViewController::construirePanneauMaison(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                                          DCConteneurAutoLayout*) {
    // The node's title serves as the pane's key, both in the context's map and in the registry.
    const std::string nom = reglage->DonneTitre().EnUTF8();
    PanneauxMaison* gardes = monContexte.panneauxMaison();
    PanneauPreferencesMaison* panneau = nullptr;
    if (gardes) {
        const auto it = gardes->find(nom);
        if (it != gardes->end())
            panneau = it->second.get();
    }
    // An entry that holds a null pointer counts as absent, and the new pane then takes its place.
    // When the registry makes nothing for the name, the node adds no view.
    if (!panneau) {
        std::unique_ptr<PanneauPreferencesMaison> nouveau = RegistrePanneauxMaison::Cree(nom, *reglage);
        if (!nouveau)
            return;
        nouveau->setContexte(&monContexte);
        // Taken before the unique_ptr is moved, which empties it. The pane itself stays where it
        // is, so the pointer remains good. The owner is the context's map when there is one, so a
        // later controller on that context finds the pane again; otherwise it is this controller.
        panneau = nouveau.get();
        if (gardes)
            (*gardes)[nom] = std::move(nouveau);
        else
            mesPanneauxMaison.push_back(std::move(nouveau));
    }
    // A pane found in the context's map may have been made with the node of an earlier build. The
    // kinds the registry names here are given the current node each time, before their view is
    // asked for.
    if (RegistrePanneauxMaison::RecoitSonReglageAChaqueConstruction(nom))
        panneau->setReglage(reglage);
    if (QWidget* vue = panneau->view())
        conteneur.ajouteSousVue(vue);
}

// ---- Bringing the controls back in line

void VuePreferenceViewController::rafraichirEtatReglages(bool, bool avecNotifications) {
    // A copy: a control's action may record views as it runs.
    for (const auto& [vue, reglage] : reglagesSelonVues())
        if (vue && reglage)
            rafraichirVue(*vue, *reglage, avecNotifications);
}
