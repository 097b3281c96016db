/*
 * Builds the item tree over a guide tree and works out which rows each item shows. The constructor
 * makes the children recursively; tronqueArborescence(), run on the finished tree, then adds the
 * truncation rows. After that monEstTronque chooses between the short and the full list, and
 * nombreRangeesAffichees() and rangeeAffichee() must follow it alike, as the count is the range of
 * valid indexes.
 */
#include "guides/ItemGrammaire.h"

#include "fondrel/Traduction.h"
#include "lexivor/ArborescenceGuide.h"

#include <string>

std::unique_ptr<ItemGrammaire> ItemGrammaire::itemGrammaireAvecNoeud(const NoeudGuide* noeud) {
    return std::make_unique<ItemGrammaire>(noeud);
}

ItemGrammaire::ItemGrammaire(const NoeudGuide* noeud)
    : monNoArticle(noeud ? noeud->DonneNoArticle() : 0), monNoeud(noeud) {
    const int nombre = noeud ? noeud->DonneNbEnfants() : 0;
    mesEnfants.reserve(static_cast<std::size_t>(nombre));
    for (int i = 0; i < nombre; ++i) {
        auto enfant = itemGrammaireAvecNoeud(noeud->DonneEnfant(i));
        // The item sits on the heap behind its unique_ptr, so this address stays good when the
        // parent's vector is moved or grows.
        enfant->monParent = this;
        mesEnfants.push_back(std::move(enfant));
    }
}

ItemGrammaire::ItemGrammaire(ItemGrammaire* section, bool ligneTroncage)
    : monParent(section), monEstLigneTronquage(ligneTroncage) {}

ItemGrammaire::~ItemGrammaire() = default;

ItemGrammaire* ItemGrammaire::enfant(int index) const {
    return index >= 0 && index < static_cast<int>(mesEnfants.size()) ? mesEnfants[static_cast<std::size_t>(index)].get()
                                                                       : nullptr;
}

int ItemGrammaire::nbEnfants() const {
    return static_cast<int>(mesEnfants.size()) + (maLigneTroncage ? 1 : 0);
}

UniChaine ItemGrammaire::titre() const {
    return monNoeud ? monNoeud->DonneTitre() : UniChaine();
}

bool ItemGrammaire::estSectionDeGuide() const {
    return monParent && monParent->monParent && !monParent->monParent->monParent;
}

ItemGrammaire* ItemGrammaire::trouveNoeudAvecNoArticle(int numero) {
    if (monNoArticle == numero)
        return this;
    for (const auto& enfant : mesEnfants)
        if (ItemGrammaire* trouve = enfant->trouveNoeudAvecNoArticle(numero))
            return trouve;
    return nullptr;
}

void ItemGrammaire::tronqueArborescence(int niveau) {
    // `niveau` is this item's own level. Started at 1 on the root, the walk handles the sections
    // from their guide at level 2 and stops at 3.
    if (niveau >= kNiveauSections)
        return;
    for (const auto& enfant : mesEnfants) {
        enfant->tronqueArborescence(niveau + 1);
        // Seven children are cut to five and a row; six are left whole. A section that already has
        // its row is passed over, so a second call does not truncate again one opened in full.
        if (niveau == kNiveauSections - 1 && enfant->nbEnfants() > kRangeesTronquees && !enfant->maLigneTroncage) {
            // std::make_unique cannot reach this private constructor.
            enfant->maLigneTroncage.reset(new ItemGrammaire(enfant.get(), true));
            enfant->monEstTronque = true;
        }
    }
}

int ItemGrammaire::nombreRangeesAffichees() const {
    return monEstTronque ? kRangeesTronquees : nbEnfants();
}

ItemGrammaire* ItemGrammaire::rangeeAffichee(int index) const {
    // With eight children, truncated: 0 to 4 are children, 5 is the row, 6 and above are null. In
    // full nbEnfants() is 9: 0 to 7 are children and 8 is the row.
    if (monEstTronque && index == kEnfantsMontres)
        return maLigneTroncage.get();
    if (maLigneTroncage && index == nbEnfants() - 1)
        return maLigneTroncage.get();
    if (monEstTronque && index > kEnfantsMontres)
        return nullptr;
    return enfant(index);
}

UniChaine DonneTitreLigneTroncage(const ItemGrammaire& ligne) {
    const ItemGrammaire* section = ligne.parent();
    if (!section)
        return UniChaine();
    if (!section->estTronque())
        return _Tr("Réduire à 5 résultats");
    // enfants() leaves the truncation row out: eight children give 8 - 5 = 3.
    const long autres = static_cast<long>(section->enfants().size()) - ItemGrammaire::kEnfantsMontres;
    return sdd::Remplis(_TrP("et {1} autre…", "et {1} autres…", autres), {UniChaine(std::to_string(autres).c_str())});
}
