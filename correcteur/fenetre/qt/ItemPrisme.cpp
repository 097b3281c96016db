/*
 * Builds and walks the tree behind a prism outline, where each node pairs an engine prism with a
 * list of children it shares ownership of and a weak link to its parent. A process-wide table
 * keeps one root per outline. Selecting a node climbs to the root, finds the outline there and
 * opens the ancestors on the way back down. The neighbour functions climb through parents and
 * descend through children, passing over the inactive ones. A removed favourite answers from its
 * remembered position instead.
 */
#include "correcteur/fenetre/qt/ItemPrisme.h"

#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "lexivor/Prisme.h"

#include <cstdio>
#include <map>

namespace {

struct Racines {
    // Never deleted: items may outlive the windows of a quitting program.
    std::map<IOutlinePrismes*, std::shared_ptr<ItemPrisme>> parOutline;
    // A plain pointer that owns nothing, so removeDataForObject must clear it when its outline
    // goes.
    IOutlinePrismes* derniereSelection = nullptr;
};

Racines& DonneRacines() {
    static Racines* racines = new Racines;
    return *racines;
}

} // namespace

// ---- Construction

std::shared_ptr<ItemPrisme> ItemPrisme::Cree(const Prisme* filtre, ItemPrisme* parent,
                                             CtrlCorrecteurImpl* ctrl, long ordre) {
    // The shared pointer must own the item before placeSous runs, because shared_from_this throws
    // on an object that no shared pointer holds.
    std::shared_ptr<ItemPrisme> item(new ItemPrisme(filtre, ctrl));
    item->placeSous(parent, ordre);
    return item;
}

void ItemPrisme::placeSous(ItemPrisme* parent, long ordre) {
    if (!parent)
        return;
    // The link upwards is weak because the parent already owns the child; two strong links would
    // keep both alive for good. The parent must itself be held by a shared pointer, or the link
    // stays empty.
    monParent = parent->weak_from_this();
    parent->insertChild(shared_from_this(), ordre);
}

std::shared_ptr<ItemPrismeFavoris> ItemPrismeFavoris::Cree(const Prisme* filtre, ItemPrisme* parent,
                                                           CtrlCorrecteurImpl* ctrl, long ordre) {
    std::shared_ptr<ItemPrismeFavoris> item(new ItemPrismeFavoris(filtre, ctrl));
    item->placeSous(parent, ordre);
    return item;
}

// ---- Roots

std::shared_ptr<ItemPrisme> ItemPrisme::rootItemForObject(IOutlinePrismes* outline,
                                                          CtrlCorrecteurImpl* ctrl) {
    auto& racines = DonneRacines().parOutline;
    // The lookup adds an empty entry for a new outline, which the next lines fill. For an outline
    // that already has its root, `ctrl` is ignored; setCtrlCorr changes it.
    auto& racine = racines[outline];
    if (!racine)
        racine = Cree(Prisme::DonneRacinePrismes(), nullptr, ctrl);
    return racine;
}

// Searches the table by value, comparing addresses. An item that is not a registered root gives
// null, which makes a selection in a detached tree do nothing.
IOutlinePrismes* ItemPrisme::objectForRootItem(const ItemPrisme* racine) {
    for (const auto& [outline, item] : DonneRacines().parOutline)
        if (item.get() == racine)
            return outline;
    return nullptr;
}

// Drops only the table's share of the root, so the tree lives on while another holder keeps it.
void ItemPrisme::removeDataForObject(IOutlinePrismes* outline) {
    Racines& racines = DonneRacines();
    racines.parOutline.erase(outline);
    if (racines.derniereSelection == outline)
        racines.derniereSelection = nullptr;
}

IOutlinePrismes* ItemPrisme::outlineDerniereSelection() {
    return DonneRacines().derniereSelection;
}

// ---- What a row shows

bool ItemPrisme::premierNiveau() const {
    return monFiltre && monFiltre->EstPremierNiveau();
}

bool ItemPrisme::tjrsOuvert() const {
    return monFiltre && monFiltre == Prisme::FiltreCorrection();
}

bool ItemPrisme::aPanneau() const {
    return monFiltre && monFiltre->APanneau();
}

// No figures for the root, the first-level groups, the favourites' group or anything under the
// statistics.
bool ItemPrisme::aChiffres() const {
    if (!monFiltre || !monFiltre->DonneParent() || premierNiveau() || monFiltre == Prisme::FiltreFavoris())
        return false;
    // The statistics are views of the text, not cases to count.
    return !monFiltre->DescendDe(Prisme::FiltreStatistiques());
}

bool ItemPrisme::peutEtreFavori() const {
    return monFiltre && monFiltre->DonneParent() && !premierNiveau() && monFiltre != Prisme::FiltreFavoris();
}

UniChaine ItemPrisme::chaine() const {
    return monFiltre ? monFiltre->DonneNom() : UniChaine();
}

UniChaine ItemPrisme::chainePourTitre() const {
    if (!monFiltre)
        return {};
    const Prisme* parent = monFiltre->DonneParent();
    // The parent's name is added only when the parent is neither the root nor a first-level prism.
    // With root, group, Style, Phrases longues, the last gives "Style › Phrases longues", while
    // Style, whose parent is the group, gives just "Style".
    if (parent && parent->DonneParent() && !parent->EstPremierNiveau())
        return parent->DonneNom() + UniChaine::DepuisUTF8(" › ") + monFiltre->DonneNom();
    return monFiltre->DonneNom();
}

UniChaine ItemPrisme::texteDescription() const {
    if (!monFiltre)
        return {};
    return monFiltre->DonneTexteInfobulle();
}

bool ItemPrisme::estActif() const {
    return !monCtrlCorr || monCtrlCorr->EstPrismeActif(monFiltre);
}

std::string ItemPrisme::description() const {
    char tampon[160];
    // A long key is cut to fit the 160 bytes, terminator included. The temporary UTF-8 text lives
    // until the call ends, so passing its characters is valid.
    std::snprintf(tampon, sizeof tampon, "ItemPrisme %p %s {parent %p; %ld children}",
                  static_cast<const void*>(this),
                  monFiltre ? monFiltre->DonneClef().EnUTF8().c_str() : "(null)",
                  static_cast<const void*>(parent()), numberOfChildren());
    return tampon;
}

std::string ItemPrisme::iconeDetails() const {
    return aPanneau() ? "FlechesDroite" : std::string();
}

std::string ItemPrisme::iconePrismeGrand(bool grand) const {
    if (!monFiltre)
        return {};
    // The correction prisms are matched by identity and the three groups below by descent, so
    // `grand` changes the image only for those groups.
    if (monFiltre == Prisme::FiltreCorrLing() || monFiltre == Prisme::FiltreCorrLangueEtTypographie())
        return "Orthographe16";
    if (monFiltre == Prisme::FiltreCorrTypo())
        return "Typographie16";
    if (monFiltre == Prisme::FiltreCorrStyle())
        return "Style16";
    if (monFiltre->DescendDe(Prisme::FiltreRevision()))
        return grand ? "Revision18" : "Revision16";
    if (monFiltre->DescendDe(Prisme::FiltreInspection()))
        return grand ? "Inspection18" : "Inspection16";
    if (monFiltre->DescendDe(Prisme::FiltreStatistiques()))
        return grand ? "Statistiques18" : "Statistiques16";
    return {};
}

// ---- Children

void ItemPrisme::insertChild(const std::shared_ptr<ItemPrisme>& item, long index) {
    if (!item)
        return;
    // With 3 children, index 1 inserts before the second, while -1, 3 or 7 append. The item's own
    // parent link is not touched here; placeSous sets it.
    if (index >= 0 && index < numberOfChildren())
        mesEnfants.insert(mesEnfants.begin() + index, item);
    else
        mesEnfants.push_back(item);
}

// The removed child keeps its parent link, which a removed favourite needs to find its former
// neighbours. An index out of range removes nothing.
void ItemPrisme::removeChildAtIndex(long index) {
    if (index >= 0 && index < numberOfChildren())
        mesEnfants.erase(mesEnfants.begin() + index);
}

ItemPrisme* ItemPrisme::childAtIndex(long index) const {
    // The caller gets no share in the child: the pointer is good only while the tree or another
    // holder keeps the item.
    return partageEnfant(index).get();
}

std::shared_ptr<ItemPrisme> ItemPrisme::partageEnfant(long index) const {
    return index >= 0 && index < numberOfChildren() ? mesEnfants[static_cast<std::size_t>(index)] : nullptr;
}

long ItemPrisme::indexOfChild(const ItemPrisme* item) const {
    for (std::size_t i = 0; i < mesEnfants.size(); ++i)
        if (mesEnfants[i].get() == item)
            return static_cast<long>(i);
    // This is -2 rather than -1, because -1 given to enfantSuivant means "before the first child".
    return kIntrouvable;
}

ItemPrisme* ItemPrisme::trouveFiltre(const Prisme* filtre) {
    if (monFiltre == filtre)
        return this;
    for (const auto& enfant : mesEnfants)
        if (ItemPrisme* trouve = enfant->trouveFiltre(filtre))
            return trouve;
    return nullptr;
}

// ---- Selection

void ItemPrisme::selectionneAuNiveau(int niveau) {
    // The climb adds one to the level at each step and the work is done as the calls return. For
    // an item two levels down, the root gets 2 and is expanded first, its child gets 1 and is
    // expanded next, then the item at 0 is selected. Each row's ancestors are thus open before it
    // is reached.
    if (ItemPrisme* p = parent())
        p->selectionneAuNiveau(niveau + 1);
    else
        DonneRacines().derniereSelection = objectForRootItem(this);
    IOutlinePrismes* outline = DonneRacines().derniereSelection;
    if (!outline)
        return;
    if (niveau > 0) {
        if (numberOfChildren() > 0)
            outline->expandItem(*this);
    } else {
        outline->selectionneSeul(*this);
    }
}

// ---- Neighbours

long ItemPrisme::enfantPrecedent(long index) const {
    if (index == kIntrouvable)
        return kIntrouvable;
    // An index past the end is brought back to the count, so passing the count itself starts at
    // the last child.
    for (long i = std::min(index, numberOfChildren()) - 1; i >= 0; --i)
        if (mesEnfants[static_cast<std::size_t>(i)]->estActif())
            return i;
    return kIntrouvable;
}

long ItemPrisme::enfantSuivant(long index) const {
    // Without this test, -2 would be raised to 0 below and an unknown child would seem to be
    // followed by the first one.
    if (index == kIntrouvable)
        return kIntrouvable;
    for (long i = std::max(index + 1, 0L); i < numberOfChildren(); ++i)
        if (mesEnfants[static_cast<std::size_t>(i)]->estActif())
            return i;
    return kIntrouvable;
}

ItemPrisme* ItemPrisme::dernierEnfant() {
    if (numberOfChildren() > 0) {
        // Tries the active children from the last backwards and skips a branch that yields no
        // leaf. A childless item returns itself without testing its own activity, which its caller
        // has already done through enfantPrecedent.
        for (long i = enfantPrecedent(numberOfChildren()); i != kIntrouvable; i = enfantPrecedent(i))
            if (ItemPrisme* feuille = childAtIndex(i)->dernierEnfant())
                return feuille;
        return nullptr;
    }
    return this;
}

ItemPrisme* ItemPrisme::premierEnfant() {
    if (numberOfChildren() > 0) {
        for (long i = enfantSuivant(-1); i != kIntrouvable; i = enfantSuivant(i))
            if (ItemPrisme* feuille = childAtIndex(i)->premierEnfant())
                return feuille;
        return nullptr;
    }
    return this;
}

ItemPrisme* ItemPrisme::prismePrecedent() {
    ItemPrisme* p = parent();
    if (!p)
        return nullptr;
    // An item its parent no longer lists has no sibling here, so the search continues from the
    // parent. It ends at the root with null and does not wrap round.
    const long frere = p->enfantPrecedent(p->indexOfChild(this));
    if (frere == kIntrouvable)
        return p->prismePrecedent();
    return p->childAtIndex(frere)->dernierEnfant();
}

ItemPrisme* ItemPrisme::prismeSuivant() {
    ItemPrisme* p = parent();
    if (!p)
        return nullptr;
    const long frere = p->enfantSuivant(p->indexOfChild(this));
    if (frere == kIntrouvable)
        return p->prismeSuivant();
    return p->childAtIndex(frere)->premierEnfant();
}

// ---- Archive

UniChaine ItemPrisme::archive() const {
    return monFiltre ? monFiltre->DonneClef() : UniChaine();
}

std::shared_ptr<ItemPrisme> ItemPrisme::DepuisArchive(const UniChaine& idUnique) {
    const Prisme* filtre = idUnique.EstVide() ? nullptr : Prisme::TrouvePrisme(idUnique);
    // The item has neither parent nor controller, so estActif answers true for it.
    return filtre ? Cree(filtre, nullptr, nullptr) : nullptr;
}

// ---- Favourites

bool ItemPrismeFavoris::estGroupe() const {
    const ItemPrisme* p = parent();
    // A favourite whose parent is missing or already destroyed also counts as the group.
    return !p || !p->estFavoris();
}

ItemPrisme* ItemPrismeFavoris::dernierEnfant() {
    // The empty group has no leaf of its own.
    if (numberOfChildren() == 0 && estGroupe())
        return nullptr;
    return ItemPrisme::dernierEnfant();
}

ItemPrisme* ItemPrismeFavoris::premierEnfant() {
    if (numberOfChildren() == 0 && estGroupe())
        return nullptr;
    return ItemPrisme::premierEnfant();
}

ItemPrisme* ItemPrismeFavoris::prismePrecedent() {
    // Negative means still in the group, where the ordinary search applies. Otherwise it is the
    // former rank: with A, B, C and B removed from rank 1, the previous one is at 0 (A).
    const int o = monOrdreAvantSuppression;
    if (o < 0)
        return ItemPrisme::prismePrecedent();
    ItemPrisme* ancien = parent();
    if (!ancien)
        return nullptr;
    if (o >= 1)
        return ancien->childAtIndex(o - 1);
    ItemPrisme* grandParent = ancien->parent();
    return grandParent ? grandParent->dernierEnfant() : nullptr;
}

ItemPrisme* ItemPrismeFavoris::prismeSuivant() {
    const int o = monOrdreAvantSuppression;
    if (o < 0)
        return ItemPrisme::prismeSuivant();
    ItemPrisme* ancien = parent();
    // The followers have moved up one place, so the next one now sits at the old rank: B removed
    // from rank 1 gives C. For C removed from rank 2, two children remain and nothing follows.
    if (!ancien || o >= ancien->numberOfChildren())
        return nullptr;
    return ancien->childAtIndex(o);
}
