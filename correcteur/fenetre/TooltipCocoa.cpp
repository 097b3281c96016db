/*
 * Keeps the bubble's lines as records in reusable slots and pushes them to the window controller.
 * MetsItems only fills the slots; they are drawn when RafraichisAffichage next runs with the
 * corrections flag set. SelectionneItem edits the stored text and then redraws by itself.
 * ChargeHTML raises a flag that makes the following refresh leave the sizing to the page. Without
 * a controller the lines are still kept, but nothing is drawn.
 */
#include "correcteur/fenetre/TooltipCocoa.h"

namespace {

const UniChaine& Crochet() {
    static const UniChaine crochet(std::u16string(1, TooltipCocoa::kCrochet));
    return crochet;
}

} // namespace

// Slots start out null; MetsItems creates a record the first time a line lands in one.
TooltipCocoa::TooltipCocoa(IQuilTooltip* controleur) : mesItems(8), monControleur(controleur) {
    for (int i = 0; i < 8; ++i)
        mesItems.Ajoute(nullptr);
    if (monControleur)
        monControleur->attacheTooltip(this);
}

TooltipCocoa::~TooltipCocoa() {
    // The controller is told first, while the records it may have been drawing still exist.
    if (monControleur)
        monControleur->detacheTooltip(this);
    for (sDonneesTT* item : mesItems)
        delete item;
}

const sDonneesTT* TooltipCocoa::DonneItem(int index) const {
    return mesItems[static_cast<unsigned long>(index)];
}

void TooltipCocoa::AjusteNbDetectionsMultiples(unsigned nombre) {
    if (monControleur)
        monControleur->ajusteNbDetectionsMultiples(nombre);
}

void TooltipCocoa::SelectionneItem(int index) {
    if (monIndexCrochet >= 0 && monIndexCrochet < monNombreItems) {
        sDonneesTT* ancien = mesItems[static_cast<unsigned long>(monIndexCrochet)];
        if (ancien && !ancien->correction.EstVide() && ancien->correction[0] == kCrochet)
            ancien->correction = ancien->correction.SousChaine(1);
    }
    if (sDonneesTT* nouveau = mesItems[static_cast<unsigned long>(index)])
        nouveau->correction = Crochet() + nouveau->correction;
    monIndexCrochet = index;
    RafraichisAffichage();
}

bool TooltipCocoa::DonneSelection(UniChaine& texte) const {
    UniChaine selection;
    if (!monControleur || !monControleur->selection(selection) || selection.EstVide())
        return false;
    texte = selection;
    return true;
}

bool TooltipCocoa::EstVisible() const {
    return monControleur && monControleur->isVisible();
}

void TooltipCocoa::RafraichisAffichage() {
    const std::uint16_t contenu = DonneContenu();
    if (contenu == 0 || !monControleur)
        return;
    if (contenu & kCorrections) {
        // A lone line gets no check mark from MetsItems, so row 0 is passed rather than the stored
        // index.
        monControleur->setNbItems(monNombreItems, this, monNombreItems == 1 ? 0 : monIndexCrochet);
        for (int i = 0; i < monNombreItems; ++i)
            if (const sDonneesTT* item = mesItems[static_cast<unsigned long>(i)])
                monControleur->afficheItem(*item, i);
    } else {
        monControleur->setNbItems(0, this, -1);
    }
    // After a load the page sizes the bubble once it is laid out.
    if (!monHTMLVientDEtreCharge)
        monControleur->sizeToFit();
    // The flag covers one drawn refresh; the early return above leaves it raised.
    monHTMLVientDEtreCharge = false;
}

void TooltipCocoa::MetsItems(const std::vector<DescriptionItemTT>& descriptions) {
    const int n = static_cast<int>(descriptions.size());
    monNombreItems = n;
    // Slots are added but not removed here: 3 lines after 10 leave 10 slots, with the last 7
    // outside monNombreItems.
    while (mesItems.Taille() < static_cast<unsigned long>(n))
        mesItems.Ajoute(nullptr);
    for (int i = 0; i < n; ++i) {
        const DescriptionItemTT& description = descriptions[static_cast<std::size_t>(i)];
        // A reference to the slot itself, so that a new record is stored in the list.
        sDonneesTT*& item = mesItems[static_cast<unsigned long>(i)];
        if (!item)
            item = new sDonneesTT;
        item->message = description.note;
        item->correction = description.texte;
        // An empty correction keeps the style it had.
        if (!item->correction.EstVide())
            item->styleCorrection = description.genreTexte;
        item->styleMessage = description.genreNote;
        // A negative count would wrap to a huge unsigned value, hence the floor at 0.
        item->nbCas = description.nombreCas > 0 ? static_cast<unsigned>(description.nombreCas) : 0;
        item->tabulation = 0;
        if (n >= 2) {
            // The tab goes in before the mark so that the mark ends up first. Both come after the
            // emptiness test above, which a tab would defeat.
            item->correction = UniChaine(u"\t") + item->correction;
            if (description.courant) {
                item->correction = Crochet() + item->correction;
                monIndexCrochet = i;
            }
            item->tabulation = kTabulation;
        }
        if (n == 1 && description.partiel)
            item->correction =
                UniChaine(std::u16string(1, kCaractereImage)) + UniChaine(u" ") + item->correction;
    }
}

void TooltipCocoa::ChargeHTML(const UniChaine& html, const UniChaine& dossierBase) {
    if (monControleur)
        monControleur->chargeHTML(html, UniChemin(dossierBase));
    monHTMLVientDEtreCharge = true;
}

void TooltipCocoa::Affiche(double x, double y) {
    if (monControleur)
        monControleur->showAtPoint(x, y);
}

void TooltipCocoa::Cache() {
    if (monControleur)
        monControleur->hide();
}

void TooltipCocoa::TraiteLienMot(const UniChaine& mot) {
    if (monTraitementLienMot) {
        // The handler gets its own copy, which stays valid even if it causes the caller's string
        // to change or disappear.
        const UniChaine copie = mot;
        monTraitementLienMot(copie);
    }
}
