/*
 * Moves menu entries between three ordered lists and converts them to and from the integer values
 * held in InfoMenuQuillane. kTable supplies the entries: Lis looks up each stored value there, and
 * Ecris writes back just the values. Depose, Extrais and the two methods built on Extrais take an
 * entry out of its list before it enters another, and keep entries marked general out of the two
 * submenu lists. SerialiseItemsMenuContextuel and LisItemsMenuContextuel carry entries as JSON
 * text, all or nothing on reading.
 */
#include "preferences/ItemMenuContextuel.h"

#include "application/InfoMenuQuillane.h"
#include "fondrel/Exceptions.h"
#include "fondrel/Traduction.h"
#include "fondrel/Valeur.h"

#include <algorithm>
#include <set>

namespace {

constexpr const char* kImageDictionnaire = "IconeDictionnaire16";
constexpr const char* kImageGuide = "IconeGuide16";

struct LigneTable {
    std::int32_t valeur;
    const char* nom;
    bool dictionnaires;
    bool general;
};

// The value identifies a row, not the name: "Historique" stands twice, as 23 for the dictionaries
// and 25 for the guides. Values have to stay unique, since the lookup returns the first match, and
// stable, since menus store them. Row order is the order DonneItemsMenuContextuel returns. No row
// has 0, which Ecris puts at the head of the main list.
constexpr LigneTable kTable[] = {
    {1, "Dictionnaires", true, true},   {2, "Définitions", true, false},  {4, "Synonymes", true, false},
    {5, "Antonymes", true, false},      {6, "Cooccurrences", true, false}, {27, "Champ lexical", true, false},
    {11, "Conjugaison", true, false},   {7, "Famille", true, false},      {9, "Citations", true, false},
    {23, "Historique", true, false},    {24, "Illustrations", true, false}, {12, "Guides", false, true},
    {13, "Orthographe", false, false},  {14, "Lexique", false, false},    {15, "Grammaire", false, false},
    {16, "Syntaxe", false, false},      {17, "Ponctuation", false, false}, {18, "Style", false, false},
    {20, "Rédaction", false, false},    {19, "Typographie", false, false}, {29, "Phonétique", false, false},
    {25, "Historique", false, false},   {21, "Points de langue", false, false},
};

ItemMenuContextuel Item(const LigneTable& ligne) {
    return ItemMenuContextuel{_Tr(ligne.nom), ligne.dictionnaires ? kImageDictionnaire : kImageGuide,
                              ligne.dictionnaires, ligne.general, ligne.valeur};
}

// `type` points to one of Valeur's kind tests. A missing key and a value of the wrong kind both
// give null, so callers have a single case to check.
const sdd::Valeur* Champ(const sdd::Valeur& objet, const char* cle, bool (sdd::Valeur::*type)() const) {
    const sdd::Valeur* valeur = objet.Cherche(UniChaine(cle));
    return valeur && (valeur->*type)() ? valeur : nullptr;
}

} // namespace

std::vector<ItemMenuContextuel> DonneItemsMenuContextuel() {
    std::vector<ItemMenuContextuel> items;
    items.reserve(std::size(kTable));
    for (const LigneTable& ligne : kTable)
        items.push_back(Item(ligne));
    return items;
}

std::optional<ItemMenuContextuel> DonneItemMenuContextuel(std::int32_t valeur) {
    for (const LigneTable& ligne : kTable)
        if (ligne.valeur == valeur)
            return Item(ligne);
    return std::nullopt;
}

std::string SerialiseItemsMenuContextuel(const std::vector<ItemMenuContextuel>& items) {
    sdd::Valeur tableau = sdd::Valeur::NouveauTableau();
    for (const ItemMenuContextuel& item : items) {
        sdd::Valeur objet = sdd::Valeur::NouveauDictionnaire();
        // These keys and kinds are the ones LisItemsMenuContextuel requires; a change on one side
        // has to be made on the other.
        objet[UniChaine("nom")] = item.nom;
        objet[UniChaine("image")] = UniChaine::DepuisUTF8(item.image);
        objet[UniChaine("estDictionnaires")] = item.estDictionnaires;
        objet[UniChaine("estGeneral")] = item.estGeneral;
        objet[UniChaine("valeur")] = item.valeur;
        tableau.Ajoute(std::move(objet));
    }
    return tableau.EnJSON(false);
}

std::optional<std::vector<ItemMenuContextuel>> LisItemsMenuContextuel(std::string_view texte) {
    sdd::Valeur tableau;
    try {
        tableau = sdd::Valeur::DepuisJSON(texte);
    } catch (const sdd::exceptions::Exception&) {
        return std::nullopt;
    }
    // An empty array is refused like malformed text, so a returned list has at least one entry.
    // Below, one bad object likewise rejects the whole text rather than giving a partial list.
    if (!tableau.EstTableau() || tableau.Taille() == 0)
        return std::nullopt;
    std::vector<ItemMenuContextuel> items;
    for (const sdd::Valeur& objet : tableau.DonneTableau()) {
        if (!objet.EstDictionnaire())
            return std::nullopt;
        const sdd::Valeur* nom = Champ(objet, "nom", &sdd::Valeur::EstChaine);
        const sdd::Valeur* image = Champ(objet, "image", &sdd::Valeur::EstChaine);
        const sdd::Valeur* dictionnaires = Champ(objet, "estDictionnaires", &sdd::Valeur::EstBooleen);
        const sdd::Valeur* general = Champ(objet, "estGeneral", &sdd::Valeur::EstBooleen);
        const sdd::Valeur* valeur = Champ(objet, "valeur", &sdd::Valeur::EstEntier);
        // The range is tested before the cast to 32 bits: 2147483648 is refused rather than turned
        // into a negative value.
        if (!nom || !image || !dictionnaires || !general || !valeur || valeur->DonneEntier() < INT32_MIN ||
            valeur->DonneEntier() > INT32_MAX)
            return std::nullopt;
        items.push_back(ItemMenuContextuel{nom->DonneChaine(), image->DonneChaine().EnUTF8(),
                                           dictionnaires->DonneBooleen(), general->DonneBooleen(),
                                           static_cast<std::int32_t>(valeur->DonneEntier())});
    }
    return items;
}

// ---- The three lists

void ListesMenuContextuel::Lis(const InfoMenuQuillane& menu) {
    rassembler = menu.rassembler;
    sousMenuDictionnaires = menu.sousMenuDictionnaires;
    sousMenuGuides = menu.sousMenuGuides;
    // Values without a row in kTable are dropped. This is how the leading 0 written by Ecris
    // disappears on reading: {0, 2, 12} gives two entries, 2 and 12.
    auto remplis = [](std::vector<ItemMenuContextuel>& liste, const std::vector<std::int32_t>& valeurs) {
        liste.clear();
        for (std::int32_t valeur : valeurs)
            if (std::optional<ItemMenuContextuel> item = DonneItemMenuContextuel(valeur))
                liste.push_back(std::move(*item));
    };
    remplis(mesListes[kPrincipal], menu.valeursPrincipal);
    remplis(mesListes[kGuides], menu.valeursGuides);
    remplis(mesListes[kDictionnaires], menu.valeursDictionnaires);
}

void ListesMenuContextuel::Ecris(InfoMenuQuillane& menu) const {
    menu.rassembler = rassembler;
    menu.sousMenuDictionnaires = sousMenuDictionnaires;
    menu.sousMenuGuides = sousMenuGuides;
    auto valeurs = [](const std::vector<ItemMenuContextuel>& liste, std::vector<std::int32_t> sortie) {
        for (const ItemMenuContextuel& item : liste)
            sortie.push_back(item.valeur);
        return sortie;
    };
    // The corrector always opens the section.
    menu.valeursPrincipal = valeurs(mesListes[kPrincipal], {0});
    menu.valeursGuides = valeurs(mesListes[kGuides], {});
    menu.valeursDictionnaires = valeurs(mesListes[kDictionnaires], {});
}

// One unsuitable entry refuses the whole drop. Entry 12 is general and can go to the main list
// alone; entry 13, a guide, is refused by the dictionaries and accepted by the guides.
bool ListesMenuContextuel::DepotPermis(eListe cible, const std::vector<ItemMenuContextuel>& items) {
    if (cible == kPrincipal)
        return true;
    const bool dictionnaires = cible == kDictionnaires;
    return std::none_of(items.begin(), items.end(), [&](const ItemMenuContextuel& item) {
        return item.estGeneral || item.estDictionnaires != dictionnaires;
    });
}

bool ListesMenuContextuel::Depose(eListe source, eListe cible, const std::vector<ItemMenuContextuel>& items,
                                  int ligne) {
    if (!DepotPermis(cible, items))
        return false;
    std::vector<ItemMenuContextuel>& depart = mesListes[source];
    if (source == cible) {
        // Taking out entries that stand before the drop row shifts the rest up, so the row is
        // lowered first. `avant` keeps the original row for the comparisons while `ligne` falls.
        // Moving A and B of A B C D to row 3 lowers it to 1; the list shrinks to C D and ends as C
        // A B D.
        const int avant = ligne;
        for (const ItemMenuContextuel& item : items) {
            const auto it = std::find(depart.begin(), depart.end(), item);
            if (it != depart.end() && it - depart.begin() <= avant)
                --ligne;
        }
    }
    ligne = std::max(ligne, 0);
    // Only what the source holds moves: an item is never copied into a second list.
    std::vector<ItemMenuContextuel> deplaces;
    for (const ItemMenuContextuel& item : items) {
        const auto it = std::find(depart.begin(), depart.end(), item);
        if (it == depart.end())
            continue;
        deplaces.push_back(*it);
        depart.erase(it);
    }
    std::vector<ItemMenuContextuel>& arrivee = mesListes[cible];
    ligne = std::min<int>(ligne, static_cast<int>(arrivee.size()));
    arrivee.insert(arrivee.begin() + ligne, deplaces.begin(), deplaces.end());
    return true;
}

// The set absorbs repeated rows, and rows out of range match no index. Both outputs keep the
// list's own order, whatever the order of `lignes`. In the main list a general entry stays even
// when chosen.
std::vector<ItemMenuContextuel> ListesMenuContextuel::Extrais(eListe liste, const std::vector<int>& lignes) {
    std::vector<ItemMenuContextuel>& items = mesListes[liste];
    const std::set<int> choisies(lignes.begin(), lignes.end());
    std::vector<ItemMenuContextuel> extraits, restants;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const bool bouge = choisies.count(i) && !(liste == kPrincipal && items[i].estGeneral);
        (bouge ? extraits : restants).push_back(items[i]);
    }
    items = std::move(restants);
    return extraits;
}

void ListesMenuContextuel::PromeutAuMenuPrincipal(eListe source, const std::vector<int>& lignes) {
    if (source == kPrincipal)
        return;
    for (ItemMenuContextuel& item : Extrais(source, lignes))
        mesListes[kPrincipal].push_back(std::move(item));
}

// Extrais leaves the general entries in place, so each one arriving here belongs to a submenu,
// chosen by estDictionnaires, and goes to its end.
void ListesMenuContextuel::RetourneASonSousMenu(const std::vector<int>& lignes) {
    for (ItemMenuContextuel& item : Extrais(kPrincipal, lignes))
        mesListes[item.estDictionnaires ? kDictionnaires : kGuides].push_back(std::move(item));
}

// Tells whether RetourneASonSousMenu would move something for these rows. The bounds are tested
// first because the rows index the list directly.
bool ListesMenuContextuel::ContientUnOuvrage(const std::vector<int>& lignes) const {
    const auto& items = mesListes[kPrincipal];
    return std::any_of(lignes.begin(), lignes.end(), [&](int i) {
        return i >= 0 && i < static_cast<int>(items.size()) && !items[i].estGeneral;
    });
}
