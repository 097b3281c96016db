/*
 * Lets the user rearrange a contextual menu section held as three lists and four check boxes, and
 * shows the result in a live preview menu. Edits go into mesListes and monAfficher64Bits only; the
 * program's menu model and the agent's domain are written when sauvegarderPreferences() runs. A
 * change to the lists passes through listesOntChange(), which resets the models, refreshes the
 * buttons and rebuilds the preview. The views hold no items: they hand drags and drops to the
 * pane, which moves the items itself. nettoieReglage() drops the edits and marks the settings to
 * be read again before the pane is next shown or saved.
 */
#include "preferences/PreferencesMenuContextuel.h"

#include "application/Appli.h"
#include "application/Prefs.h"
#include "application/StockPreferences.h"
#include "fondation/BullesDAide.h"
#include "fondation/qt/TexteAttribueQt.h"
#include "fondation/qt/ToolTipsAttribues.h"
#include "fondrel/Alertes.h"
#include "fondrel/Traduction.h"
#include "fondrel/Valeur.h"
#include "fondrel/qt/ConversionsQt.h"
#include "preferences/EtiquettesReglages.h"
#include "preferences/ListeApplicationsExclues.h"
#include "preferences/ValideEtAppliqueReglages.h"
#include "vitrane/ImagesNommees.h"

#include <QCheckBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

namespace {

constexpr const char* kCleDesactiver64Bits = "DesactiverMC64Bits";
// The check boxes of the options, in their order.
enum { kCaseRassembler = 0, kCaseSousMenuDictionnaires, kCaseSousMenuGuides, kCaseApp64Bits };
// The enum above indexes this table, the titles, the help numbers, mesCases and the etats array of
// rafraichisCases(). A new box needs an entry at the same position in each of them, and the loops
// that stop at 4 must follow.
constexpr const char* kNomsCases[] = {"menuCtxlCheckRassembler", "menuCtxlCheckSousMenuDictionnaires",
                                      "menuCtxlCheckSousMenuGuides", "menuCtxlCheckApp64Bits"};
// The markup is interpreted by DonneTexteEtiquette() after translation, so the tags belong to the
// key that is looked up and a translation has to carry its own.
constexpr const char* kTitresCases[] = {
    "Tout rassembler sous l’élément <i>Quillane</i>", "Sous-menu <i>Dictionnaires</i>",
    "Sous-menu <i>Guides</i>", "Afficher le menu dans les applications 64 bits"};
constexpr std::uint32_t kBullesCases[] = {60, 61, 62, 63};

// The program's model; without a program (tools), one of the process read once.
InfoMenuQuillane& MenuDuProgramme() {
    if (Appli* appli = Appli::DonneAppli())
        if (Prefs* prefs = appli->DonnePrefs())
            return prefs->DonneMenuContextuel();
    // Built at the first call and handed out by reference afterwards, so without a program a save
    // and a later read still work on the same model.
    static InfoMenuQuillane seul = [] {
        InfoMenuQuillane menu;
        menu.Charge();
        return menu;
    }();
    return seul;
}

// Without a program the answer is -600. Both callers print nothing for 0 and -600, so running
// without a program stays silent.
int EnvoieReouverture(bool parProcessus) {
    Appli* appli = Appli::DonneAppli();
    return appli ? appli->EnvoieReouvertureAgent(parProcessus) : -600;
}

void AjouteBulle(QWidget& vue, std::uint32_t numero) {
    UniChaine texte;
    DonneBulleDAide(texte, numero);
    ajouteToolTipAttribuay(vue, attributedToolTip(texte));
}

// The preview: the menu model placed in Qt menus. The host is the preview menu itself; item handles
// carry the action made for them, so that a submenu can be bound to it.
class ApercuMenuContextuel : public InfoMenuQuillane {
public:
    // Copies the model, so the lists being edited can be written into this object and a menu built
    // from it without touching the pane's own monMenu. The object lives only while the preview is
    // built; the actions and menus it makes belong to the preview and outlive it.
    ApercuMenuContextuel(const InfoMenuQuillane& modele, QMenu& apercu) : InfoMenuQuillane(modele), monApercu(apercu) {}

protected:
    struct Element {
        QAction* action = nullptr;
        QString titre;
    };
    void AjouteElement(Poignee menu, const UniChaine& titre, const UniChaine& description, const UniChaine&,
                       std::int32_t, std::int32_t, Poignee, Poignee element, bool) override {
        // The title becomes the item's label. The description is kept aside, because it is needed
        // only if a submenu is bound to the item later.
        auto* e = static_cast<Element*>(element);
        e->action = static_cast<QMenu*>(menu)->addAction(VersQString(titre));
        e->titre = VersQString(description);
    }
    void AjouteElementAvecSousMenu(Poignee menu, const UniChaine& titre, const UniChaine& description,
                                   const UniChaine& identifiant, std::int32_t position, std::int32_t numero,
                                   Poignee hote, Poignee element, bool transmis) override {
        AjouteElement(menu, titre, description, identifiant, position, numero, hote, element, transmis);
    }
    Poignee CreeElement() override {
        // Each element is allocated on its own because its address serves as the handle: growing
        // the vector moves the pointers and leaves the elements where they are.
        mesElements.push_back(std::make_unique<Element>());
        return mesElements.back().get();
    }
    // Every menu is a direct child of the preview, even one that ends up nested in another
    // submenu. construireMenuContextuelApercu() relies on this to find them all at the next
    // rebuild.
    Poignee CreeMenu() override { return new QMenu(&monApercu); }
    void AssocieSousMenu(Poignee elementOuHote, Poignee& menu) override {
        // The host has to be recognised before the cast below, since its handle is a QMenu and not
        // an Element. The menu made for the section is then replaced through the reference, so
        // what the caller adds next goes straight into the preview.
        if (elementOuHote == &monApercu) {
            // The section starts in the preview itself, after its sample items.
            delete static_cast<QMenu*>(menu);
            menu = &monApercu;
            return;
        }
        auto* e = static_cast<Element*>(elementOuHote);
        auto* sousMenu = static_cast<QMenu*>(menu);
        if (!e || !e->action)
            return;
        // The title is set before the binding. Once setMenu() has run, the submenu's title is the
        // text of the item's action, and setting it then would replace the item's label with the
        // description.
        sousMenu->setTitle(e->titre);
        e->action->setMenu(sousMenu);
        // Remembered so that LibereMenu() spares this submenu: from here on an action of the
        // preview shows it.
        mesMenusLies.insert(sousMenu);
    }
    void LibereMenu(Poignee menu) override {
        auto* m = static_cast<QMenu*>(menu);
        // A submenu nothing carries goes.
        if (m != &monApercu && !mesMenusLies.count(m))
            delete m;
    }

private:
    QMenu& monApercu;
    std::vector<std::unique_ptr<Element>> mesElements;
    std::set<QMenu*> mesMenusLies;
};

} // namespace

// ---- The lists' model

int ModeleListeMenuContextuel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is one of its items, and items have no children.
    return parent.isValid() ? 0 : static_cast<int>(mesListes.Liste(maListe).size());
}

QVariant ModeleListeMenuContextuel::data(const QModelIndex& index, int role) const {
    const auto& items = mesListes.Liste(maListe);
    // mesListes changes before recharge() tells the views, so an index made for a longer list may
    // point past the end. With 4 items left, row 4 gives an empty value instead of a read outside
    // the vector.
    if (!index.isValid() || index.row() >= static_cast<int>(items.size()))
        return QVariant();
    const ItemMenuContextuel& item = items[index.row()];
    if (role == Qt::DisplayRole)
        return VersQString(item.nom);
    if (role == Qt::DecorationRole)
        return DonneImageNommee(QString::fromStdString(item.image));
    return QVariant();
}

Qt::ItemFlags ModeleListeMenuContextuel::flags(const QModelIndex& index) const {
    // Only the space outside the items takes drops as far as the model is concerned, so Qt does
    // not treat an item as a container to drop into. The target row comes from ligneDeDepot()
    // instead.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

// ---- The lists' views

TableMenuContextuel::TableMenuContextuel(PreferencesMenuContextuel& panneau, ListesMenuContextuel::eListe liste,
                                         QWidget* parent)
    : QListView(parent), monPanneau(panneau), maListe(liste) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

int TableMenuContextuel::ligneDeDepot(const QPoint& point) const {
    const QModelIndex index = indexAt(point);
    return index.isValid() ? index.row() : model()->rowCount();
}

// Replaces the base method, which would remove the dragged rows from the model after a successful
// move. Here the result of exec() is ignored, because accepteDepot() has already moved the items
// by the time it returns.
void TableMenuContextuel::startDrag(Qt::DropActions) {
    std::vector<int> lignes;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        lignes.push_back(index.row());
    if (lignes.empty())
        return;
    // The selection comes in the order in which it was made. Rows picked as 4 then 1 are sorted to
    // 1, 4, so the items travel in the order of the list.
    std::sort(lignes.begin(), lignes.end());
    auto* drag = new QDrag(this);
    drag->setMimeData(monPanneau.donneesGlisser(maListe, lignes));
    drag->exec(Qt::MoveAction);
}

void TableMenuContextuel::dragEnterEvent(QDragEnterEvent* evenement) {
    // Only the format is looked at on entry; whether this list may take these items is decided at
    // each move, in dragMoveEvent().
    if (evenement->mimeData()->hasFormat(QLatin1String(kTypeItemMenuContextuel))) {
        evenement->setDropAction(Qt::MoveAction);
        evenement->accept();
    } else {
        evenement->ignore();
    }
}

void TableMenuContextuel::dragMoveEvent(QDragMoveEvent* evenement) {
    // The base method runs first for its drop indicator and automatic scrolling. It also accepts
    // or ignores the event by the model's rules, so the pane's verdict must come after it to
    // prevail.
    QListView::dragMoveEvent(evenement);
    if (monPanneau.valideDepot(maListe, evenement->mimeData())) {
        evenement->setDropAction(Qt::MoveAction);
        evenement->accept();
    } else {
        evenement->ignore();
    }
}

void TableMenuContextuel::dropEvent(QDropEvent* evenement) {
    const int ligne = ligneDeDepot(evenement->position().toPoint());
    if (monPanneau.accepteDepot(evenement->source(), maListe, evenement->mimeData(), ligne)) {
        // Accepted as a move: the pane moved the items itself.
        evenement->setDropAction(Qt::MoveAction);
        evenement->accept();
    } else {
        evenement->setDropAction(Qt::IgnoreAction);
        evenement->ignore();
    }
    // The base dropEvent() is not called, so its clean-up is done here whether or not the drop was
    // accepted: scrolling stops, the view leaves its dragging state and the repaint erases the
    // drop indicator.
    stopAutoScroll();
    setState(QAbstractItemView::NoState);
    viewport()->update();
}

// ---- The pane

PreferencesMenuContextuel::PreferencesMenuContextuel() {
    for (int i = 0; i < 3; ++i)
        mesModeles[i] =
            new ModeleListeMenuContextuel(mesListes, static_cast<ListesMenuContextuel::eListe>(i), this);
    monApercu = std::make_unique<QMenu>();
    monApercu->setObjectName(QStringLiteral("menuCtxlApercu"));
    // A few items of a host's own menu, for the look of it.
    for (const char* exemple : {"Couper", "Copier", "Coller"})
        monApercu->addAction(_TrQ(exemple))->setEnabled(false);
    monApercu->addSeparator();
    mesApplicationsExclues = new ListeApplicationsExclues(this);
    // Comes last because it uses everything made above: it resets the three models, rebuilds the
    // preview after its separator and has the excluded applications read. The view does not exist
    // yet, so the methods called here must cope with null tables, boxes and buttons.
    relisTout();
}

PreferencesMenuContextuel::~PreferencesMenuContextuel() {
    // The panel owns the view; one still shown goes with its panel, not with the pane.
    if (maVue && !maVue->parent())
        delete maVue;
}

std::unique_ptr<PanneauPreferencesMaison> PreferencesMenuContextuel::preferencesMenuContextuel() {
    return std::make_unique<PreferencesMenuContextuel>();
}

void PreferencesMenuContextuel::relisTout() {
    maRelectureAFaire = false;
    lireStructureMenuContextuel();
    setAfficherMenuContextuel64Bits(lireBooleenAfficherMenuContextuelDansApplications64Bits());
    mesApplicationsExclues->lireApplicationsExclues();
}

void PreferencesMenuContextuel::lireStructureMenuContextuel() {
    // A copy of the program's model. User edits go to mesListes and not to this copy, which serves
    // as the base from which each preview is built.
    monMenu = MenuDuProgramme();
    mesListes.Lis(monMenu);
    rafraichisCases();
    listesOntChange();
}

bool PreferencesMenuContextuel::ecrireStructureMenuContextuel() {
    // The lists go into the program's own model, not into monMenu. The model is updated in memory
    // before the file is written, and the reopen event is sent even when that writing fails.
    InfoMenuQuillane& menu = MenuDuProgramme();
    mesListes.Ecris(menu);
    const bool ecrit = menu.Sauvegarde();
    if (!ecrit)
        MontreAlerteSurFenetre(maVue ? maVue->window() : nullptr,
                               DAlerteInfo(DAlerteInfo::kTypeDialogueErreur,
                                           _Tr("La configuration du menu contextuel n’a pas pu être enregistrée."),
                                           InfoMenuQuillane::DonneCheminFichier().DonneChaine()));
    const int code = EnvoieReouverture(false);
    if (code != 0 && code != -600)
        std::fprintf(stderr, "ecrireStructureMenuContextuel: rapp QuPa\n");
    return ecrit;
}

bool PreferencesMenuContextuel::sauvegarderPreferences() {
    // Not shown since the window last closed: what is saved is what the settings hold now.
    if (maRelectureAFaire)
        relisTout();
    // The three writes come before the event to the agent's process, so that one is sent once the
    // menu, the 64-bit key and the exclusions have all been handed over. The result speaks for the
    // menu file alone; a failure there does not stop the rest.
    const bool ecrit = ecrireStructureMenuContextuel();
    ecrireBooleenAfficherMenuContextuelDansApplications64Bits(monAfficher64Bits);
    mesApplicationsExclues->sauvegarderApplicationExclues();
    const int code = EnvoieReouverture(true);
    if (code != 0 && code != -600)
        std::fprintf(stderr, "kAEReopenApplication com.tolvane.AgentQuillane: %d\n", code);
    return ecrit;
}

void PreferencesMenuContextuel::nettoieReglage() {
    // The sheet is closed before its list is read again. The flag is set after relisTout() because
    // that method clears it; in the other order the next opening would show stale settings.
    mesApplicationsExclues->fermerFeuilletApplicationsExclues();
    relisTout();
    // The agent's domain may change before the next opening.
    maRelectureAFaire = true;
}

// The stored key has the opposite sense. True gives false here; false, or a value that is not a
// boolean, gives true, so the section counts as shown unless the key clearly says otherwise.
bool PreferencesMenuContextuel::lireBooleenAfficherMenuContextuelDansApplications64Bits() const {
    const StockPreferences agent(kDomaineAgentQuillane);
    const sdd::Valeur valeur = agent.Donne(UniChaine(kCleDesactiver64Bits), false);
    return !(valeur.EstBooleen() && valeur.DonneBooleen());
}

void PreferencesMenuContextuel::ecrireBooleenAfficherMenuContextuelDansApplications64Bits(bool afficher) {
    // The comparison is with the interpreted value. If the domain holds no boolean and the box is
    // ticked, both sides are true and no key is created; unticking the box stores true.
    if (afficher == lireBooleenAfficherMenuContextuelDansApplications64Bits())
        return;
    StockPreferences agent(kDomaineAgentQuillane);
    agent.Mets(UniChaine(kCleDesactiver64Bits), sdd::Valeur(!afficher));
    agent.Synchronise();
}

void PreferencesMenuContextuel::setAfficherMenuContextuel64Bits(bool afficher) {
    // Stored before the box is touched: setChecked() may emit toggled, whose handler then writes
    // the same value again.
    monAfficher64Bits = afficher;
    if (mesCases[kCaseApp64Bits])
        mesCases[kCaseApp64Bits]->setChecked(afficher);
}

bool PreferencesMenuContextuel::sousMenuDictionnairesNestPasVide() const {
    return !mesListes.Liste(ListesMenuContextuel::kDictionnaires).empty();
}

bool PreferencesMenuContextuel::sousMenuGuidesNestPasVide() const {
    return !mesListes.Liste(ListesMenuContextuel::kGuides).empty();
}

TexteAttribue PreferencesMenuContextuel::DonneTitreCase(int numero) {
    return DonneTexteEtiquette(_Tr(kTitresCases[numero]));
}

void PreferencesMenuContextuel::listesOntChange() {
    for (ModeleListeMenuContextuel* modele : mesModeles)
        modele->recharge();
    emit sousMenuDictionnairesNestPasVideChanged();
    emit sousMenuGuidesNestPasVideChanged();
    // Needed explicitly: a model reset clears the views' selections without emitting
    // selectionChanged, so tableViewSelectionDidChange() is not called and the buttons would keep
    // their old state.
    rafraichisBoutons();
    construireMenuContextuelApercu();
}

void PreferencesMenuContextuel::rafraichisCases() {
    const bool etats[] = {mesListes.rassembler, mesListes.sousMenuDictionnaires, mesListes.sousMenuGuides,
                          monAfficher64Bits};
    for (int i = 0; i < 4; ++i)
        if (mesCases[i]) {
            // Without the blocker each changed box would run its toggled handler, writing the
            // value back and rebuilding the preview although the user clicked nothing.
            const QSignalBlocker silence(mesCases[i]);
            mesCases[i]->setChecked(etats[i]);
        }
}

// Gives the rows in ascending order, and an empty vector while the view has not been built, so
// callers need no check of their own.
std::vector<int> PreferencesMenuContextuel::lignesChoisies(ListesMenuContextuel::eListe liste) const {
    std::vector<int> lignes;
    if (TableMenuContextuel* table = mesTables[liste])
        for (const QModelIndex& index : table->selectionModel()->selectedIndexes())
            lignes.push_back(index.row());
    std::sort(lignes.begin(), lignes.end());
    return lignes;
}

void PreferencesMenuContextuel::rafraichisBoutons() {
    if (monBoutonEnlever)
        monBoutonEnlever->setEnabled(!lignesChoisies(ListesMenuContextuel::kDictionnaires).empty() ||
                                     !lignesChoisies(ListesMenuContextuel::kGuides).empty());
    if (monBoutonAjouter)
        monBoutonAjouter->setEnabled(mesListes.ContientUnOuvrage(lignesChoisies(ListesMenuContextuel::kPrincipal)));
}

void PreferencesMenuContextuel::tableViewSelectionDidChange(ListesMenuContextuel::eListe liste) {
    // Clearing another table brings a nested call for that table. Its selection is then empty, so
    // it clears nothing and the chain ends there. Without this test, a table losing its selection
    // would clear the one just made.
    if (!lignesChoisies(liste).empty())
        for (int autre = 0; autre < 3; ++autre)
            if (autre != liste && mesTables[autre])
                mesTables[autre]->selectionModel()->clearSelection();
    rafraichisBoutons();
}

void PreferencesMenuContextuel::cliqueMCtxlEnleverMenuPrincipal() {
    // At most one list keeps a selection, so trying the dictionaries first and then the guides
    // finds the source. The rows are read before listesOntChange(), whose reset loses the
    // selection.
    std::vector<int> lignes = lignesChoisies(ListesMenuContextuel::kDictionnaires);
    ListesMenuContextuel::eListe source = ListesMenuContextuel::kDictionnaires;
    if (lignes.empty()) {
        lignes = lignesChoisies(ListesMenuContextuel::kGuides);
        source = ListesMenuContextuel::kGuides;
    }
    mesListes.PromeutAuMenuPrincipal(source, lignes);
    listesOntChange();
}

void PreferencesMenuContextuel::cliqueMCtxlAjouterMenuPrincipal() {
    mesListes.RetourneASonSousMenu(lignesChoisies(ListesMenuContextuel::kPrincipal));
    listesOntChange();
}

void PreferencesMenuContextuel::cliqueMCtxlCheckRassembler() {
    construireMenuContextuelApercu();
}

QMimeData* PreferencesMenuContextuel::donneesGlisser(ListesMenuContextuel::eListe liste,
                                                     const std::vector<int>& lignes) const {
    std::vector<ItemMenuContextuel> items;
    const auto& toutes = mesListes.Liste(liste);
    // Rows outside the list are skipped. The items are copied in the order of the rows given, and
    // the caller receives a new QMimeData to own; in startDrag() the QDrag takes it.
    for (int ligne : lignes)
        if (ligne >= 0 && ligne < static_cast<int>(toutes.size()))
            items.push_back(toutes[ligne]);
    auto* donnees = new QMimeData;
    donnees->setData(QLatin1String(kTypeItemMenuContextuel),
                     QByteArray::fromStdString(SerialiseItemsMenuContextuel(items)));
    return donnees;
}

// Runs at each move of a drag over a list, so it changes nothing and shows no alert.
bool PreferencesMenuContextuel::valideDepot(ListesMenuContextuel::eListe cible, const QMimeData* donnees) const {
    if (!donnees || !donnees->hasFormat(QLatin1String(kTypeItemMenuContextuel)))
        return false;
    // Data that do not read are shown as a move and refused at the drop.
    const std::optional<std::vector<ItemMenuContextuel>> items =
        LisItemsMenuContextuel(donnees->data(QLatin1String(kTypeItemMenuContextuel)).toStdString());
    return !items || ListesMenuContextuel::DepotPermis(cible, *items);
}

bool PreferencesMenuContextuel::accepteDepot(const QObject* source, ListesMenuContextuel::eListe cible,
                                             const QMimeData* donnees, int ligne) {
    // Looks for the table the drag started from. Tables not yet built or already destroyed are
    // skipped, so a null source, as for a drag from another application, matches nothing.
    const auto it = std::find_if(mesTables.begin(), mesTables.end(),
                                 [&](const QPointer<TableMenuContextuel>& t) { return t && t == source; });
    if (!mesTables[cible] || !donnees)
        return false;
    const std::optional<std::vector<ItemMenuContextuel>> items =
        LisItemsMenuContextuel(donnees->data(QLatin1String(kTypeItemMenuContextuel)).toStdString());
    if (!source || it == mesTables.end() || !items) {
        // Told once the drop is over: the drag's source must not wait for the user.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // maVue is read when the queued call runs, so a view destroyed in the meantime
                // gives a null window rather than a dangling one. If the pane itself is gone, Qt
                // drops the call, since the pane is its context object.
                MontreAlerteSurFenetre(maVue ? maVue->window() : nullptr,
                                       DAlerteInfo(DAlerteInfo::kTypeDialogueAvertissement,
                                                   _Tr("Ces éléments ne peuvent pas être déposés ici."),
                                                   _Tr("Seuls les dictionnaires et les guides des listes de ce "
                                                       "panneau peuvent y être glissés.")));
            },
            Qt::QueuedConnection);
        return false;
    }
    // view() stores each table at the index of its list, so the position found is the list's
    // value: a match at mesTables[1] means the list whose value is 1.
    const auto depart = static_cast<ListesMenuContextuel::eListe>(it - mesTables.begin());
    // A refusal by Depose() is silent, unlike the one above: the method answers false, and the
    // models and the preview are not refreshed.
    if (!mesListes.Depose(depart, cible, *items, ligne))
        return false;
    listesOntChange();
    return true;
}

void PreferencesMenuContextuel::construireMenuContextuelApercu() {
    // Everything after the last separator goes, with its submenus.
    const QList<QAction*> actions = monApercu->actions();
    // Walks backwards so that the sample items and their separator stay. With the samples at 0 to
    // 2, the separator at 3 and two entries after it, 5 and 4 are removed and the loop stops at 3.
    for (qsizetype i = actions.size() - 1; i >= 0 && !actions[i]->isSeparator(); --i) {
        // Read before the action is deleted. Deleting an action does not delete its menu, so the
        // submenu has to go separately.
        QMenu* sousMenu = actions[i]->menu();
        monApercu->removeAction(actions[i]);
        delete actions[i];
        delete sousMenu;
    }
    // Nested submenus are children of the preview too, and no top-level action leads to them
    // directly. This sweep removes them along with any other menu left over; otherwise they would
    // pile up at each rebuild.
    for (QMenu* reste : monApercu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        delete reste;
    ApercuMenuContextuel apercu(monMenu, *monApercu);
    // The current lists and flags replace those of the copy before its configuration is built, so
    // the preview shows edits that have not been saved.
    mesListes.Ecris(apercu);
    apercu.ConstruisConfiguration();
    apercu.DetermineNiveauxDepuisConfiguration();
    apercu.ConstruisMenu(monApercu.get(), true, false);
}

QWidget* PreferencesMenuContextuel::view() {
    // Done before the existing view is returned, so a window opened again shows fresh settings in
    // the same widgets.
    if (maRelectureAFaire)
        relisTout();
    if (maVue)
        return maVue;
    maVue = new QWidget;
    maVue->setObjectName(QStringLiteral("PreferencesMenuContextuel"));
    auto* colonne = new QVBoxLayout(maVue);
    auto* grille = new QGridLayout;
    const struct {
        ListesMenuContextuel::eListe liste;
        const char* nom;
        const char* titre;
        std::uint32_t bulle;
    } kTables[] = {{ListesMenuContextuel::kPrincipal, "tableMCtxlPrincipal", "Menu principal", 54},
                   {ListesMenuContextuel::kDictionnaires, "tableMCtxlDictionnaires", "Sous-menu Dictionnaires", 55},
                   {ListesMenuContextuel::kGuides, "tableMCtxlGuides", "Sous-menu Guides", 56}};
    // The tables are stored under the value of their list, not the position in this array; the
    // models, the selections and accepteDepot() use that same index.
    for (const auto& t : kTables) {
        auto* table = new TableMenuContextuel(*this, t.liste, maVue);
        table->setObjectName(QLatin1String(t.nom));
        table->setModel(mesModeles[t.liste]);
        table->setIconSize(QSize(16, 16));
        AjouteBulle(*table, t.bulle);
        // Must follow setModel(), which gives the view a new selection model; a connection made
        // earlier would listen to the old one.
        connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, liste = t.liste] { tableViewSelectionDidChange(liste); });
        mesTables[t.liste] = table;
    }
    grille->addWidget(new QLabel(_TrQ("Menu principal"), maVue), 0, 0);
    // The main list spans rows 1 to 3 of the grid, beside the two submenu lists in rows 1 and 3
    // with the second label between them. The buttons share those three rows in the middle column.
    grille->addWidget(mesTables[ListesMenuContextuel::kPrincipal], 1, 0, 3, 1);
    auto* boutons = new QVBoxLayout;
    monBoutonEnlever = new QPushButton(QStringLiteral("◀"), maVue);
    monBoutonEnlever->setObjectName(QStringLiteral("boutonEnleverMCtxl"));
    monBoutonAjouter = new QPushButton(QStringLiteral("▶"), maVue);
    monBoutonAjouter->setObjectName(QStringLiteral("boutonAjouterMCtxl"));
    AjouteBulle(*monBoutonEnlever, 57);
    AjouteBulle(*monBoutonAjouter, 58);
    connect(monBoutonEnlever, &QPushButton::clicked, this, [this] { cliqueMCtxlEnleverMenuPrincipal(); });
    connect(monBoutonAjouter, &QPushButton::clicked, this, [this] { cliqueMCtxlAjouterMenuPrincipal(); });
    boutons->addStretch(1);
    boutons->addWidget(monBoutonEnlever);
    boutons->addWidget(monBoutonAjouter);
    boutons->addStretch(1);
    grille->addLayout(boutons, 1, 1, 3, 1);
    grille->addWidget(new QLabel(_TrQ("Sous-menu Dictionnaires"), maVue), 0, 2);
    grille->addWidget(mesTables[ListesMenuContextuel::kDictionnaires], 1, 2);
    grille->addWidget(new QLabel(_TrQ("Sous-menu Guides"), maVue), 2, 2);
    grille->addWidget(mesTables[ListesMenuContextuel::kGuides], 3, 2);
    colonne->addLayout(grille, 1);

    auto* options = new QWidget(maVue);
    options->setObjectName(QStringLiteral("matriceOptions"));
    auto* lignesOptions = new QVBoxLayout(options);
    lignesOptions->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        auto* caseOption = new QCheckBox(options);
        caseOption->setObjectName(QLatin1String(kNomsCases[i]));
        // The title's markup is drawn as the box's picture; its plain text names the box.
        const TexteAttribue titre = DonneTitreCase(i);
        const QPixmap image = PixmapDepuisTexte(titre);
        caseOption->setIcon(QIcon(image));
        // The size is taken in logical points, not pixels: an image 300 pixels wide with a device
        // ratio of 2 gives an icon 150 wide, so the title is not drawn twice too large.
        caseOption->setIconSize(image.deviceIndependentSize().toSize());
        caseOption->setAccessibleName(VersQString(titre.DonneTexte()));
        AjouteBulle(*caseOption, kBullesCases[i]);
        lignesOptions->addWidget(caseOption);
        mesCases[i] = caseOption;
    }
    rafraichisCases();
    // The first three handlers change mesListes and rebuild the preview; nothing is saved until
    // sauvegarderPreferences(). The models are not reset, so the selections in the lists survive a
    // click on a box.
    connect(mesCases[kCaseRassembler], &QCheckBox::toggled, this, [this](bool oui) {
        mesListes.rassembler = oui;
        cliqueMCtxlCheckRassembler();
    });
    connect(mesCases[kCaseSousMenuDictionnaires], &QCheckBox::toggled, this, [this](bool oui) {
        mesListes.sousMenuDictionnaires = oui;
        construireMenuContextuelApercu();
    });
    connect(mesCases[kCaseSousMenuGuides], &QCheckBox::toggled, this, [this](bool oui) {
        mesListes.sousMenuGuides = oui;
        construireMenuContextuelApercu();
    });
    // No rebuild here: the preview is made from the lists and their flags, which this value is not
    // part of.
    connect(mesCases[kCaseApp64Bits], &QCheckBox::toggled, this, [this](bool oui) { monAfficher64Bits = oui; });
    colonne->addWidget(options);

    auto* bas = new QHBoxLayout;
    monBoutonApercu = new QPushButton(_TrQ("Aperçu"), maVue);
    monBoutonApercu->setObjectName(QStringLiteral("boutonApercu"));
    // The button does not take ownership of the menu. The pane keeps it, so the preview exists
    // before the view is built and can be rebuilt without it.
    monBoutonApercu->setMenu(monApercu.get());
    AjouteBulle(*monBoutonApercu, 59);
    monBoutonExclues = new QPushButton(_TrQ("Applications exclues…"), maVue);
    monBoutonExclues->setObjectName(QStringLiteral("boutonApplicationsExclues"));
    connect(monBoutonExclues, &QPushButton::clicked, this,
            [this] { mesApplicationsExclues->afficherFeuilletApplicationsExclues(monBoutonExclues); });
    bas->addWidget(monBoutonApercu);
    bas->addStretch(1);
    bas->addWidget(monBoutonExclues);
    colonne->addLayout(bas);
    rafraichisBoutons();
    return maVue;
}

void EnregistrePanneauMenuContextuel() {
    // The setting handed to the factory is ignored, because this pane reads and writes the menu
    // model and the agent's domain directly.
    RegistrePanneauxMaison::Enregistre("MenuContextuel",
                                       [](Reglage&) { return PreferencesMenuContextuel::preferencesMenuContextuel(); });
}
