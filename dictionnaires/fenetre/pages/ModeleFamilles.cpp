/*
 * Holds the rows of the word families in two sets of sub-lists, the full one and the shown one,
 * and answers questions about the shown one. The calls go in order: PrendsListes fills the full
 * set and leaves the shown one empty, AppliqueFiltre builds the shown one, Trie reorders it. The
 * lookups, the search and the copied text all walk the shown sub-lists, so flat indexes go stale
 * after a new filter or sort. The sub-lists hold plain pointers; the rows themselves belong to
 * mesLignes.
 */
#include "dictionnaires/fenetre/pages/ModeleFamilles.h"

#include "fondation/EtatDOutlineView.h"
#include "fondation/MoteurTriDOV.h"
#include "fondrel/NormalisationNFC.h"
#include "fondrel/Traduction.h"
#include "lexivor/InterfaceAnalex.h"
#include "vitrane/noyau/RechercheJetons.h"

#include <algorithm>

namespace {

// "contains", case and diacritics ignored.
constexpr unsigned kMalgrayFiltreFamilles = UniChaine::kMalgrayCasse | UniChaine::kMalgrayAccents;

// The first row is enough to decide, since a separator is alone in its sub-list. An empty
// sub-list, as an empty engine list gives, does not count as a separator.
bool EstSousListeSeparatrice(const ModeleFamilles::SousListe& sousListe) {
    return !sousListe.empty() && sousListe.front()->EstSeparatrice();
}

} // namespace

// ---- LigneFamille

LigneFamille::LigneFamille(const CtrlDictionnaires::MotResultat& entree, std::uint32_t indexSousArray)
    : mesValeurs(DictionnaireDOV{{kClefMotsFamille, entree.monTexte},
                                 {kClefCategorieFamille, entree.maCategorie},
                                 {kClefCategorieTriFamille, entree.maCleTriCategorie},
                                 {kClefMasqueFormatFamille, static_cast<std::int64_t>(entree.monMasqueFormat)},
                                 {kClefIndexSousArrayFamille, static_cast<std::int64_t>(indexSousArray)}}),
      monMot(entree.monTexte), maCategorie(entree.maCategorie), monMotCompose(DonneNFC(entree.monTexte)),
      monObjetMot(entree.monMotResultat), monIndexSousArray(indexSousArray), monMasqueFormat(entree.monMasqueFormat) {}

LigneFamille::LigneFamille()
    : mesValeurs(DictionnaireDOV{{kClefLigneSeparatriceFamille, true}}), monEstSeparatrice(true) {}

std::int32_t LigneFamille::DonneNoMot() const { return monObjetMot ? monObjetMot->DonneNumeroEntree() : 0; }

// The pointer leads into the row itself, so it is valid only until Vide destroys the rows.
const UniChaine* LigneFamille::DonneValeurColonne(const ClefDOV& colonne) const {
    if (monEstSeparatrice)
        return nullptr;
    if (colonne == kClefMotsFamille)
        return &monMot;
    if (colonne == kClefCategorieFamille)
        return &maCategorie;
    return nullptr;
}

// ---- ModeleFamilles

ModeleFamilles::ModeleFamilles() = default;
ModeleFamilles::~ModeleFamilles() = default;

// The sub-lists go before the rows they point at. The filter text and selectionCourante are kept,
// so the caller can apply them again to new results.
void ModeleFamilles::Vide() {
    mesListesFiltrees.clear();
    mesListes.clear();
    mesLignes.clear();
}

void ModeleFamilles::AjouteListe(const Entrees* liste) {
    // The sub-list is in the full model before it is filled: its rows carry its index.
    auto sousListe = std::make_shared<SousListe>();
    // Taken before the push, this is the sub-list's own place in the full model. Separators use up
    // a place too: three lists given to PrendsListes get 0, 2 and 4.
    const auto index = static_cast<std::uint32_t>(mesListes.size());
    mesListes.push_back(sousListe);
    if (!liste) {
        mesLignes.push_back(std::make_unique<LigneFamille>());
        sousListe->push_back(mesLignes.back().get());
        return;
    }
    sousListe->reserve(liste->size());
    for (const CtrlDictionnaires::MotResultat* entree : *liste) {
        if (!entree)
            continue;
        // Each row is allocated on its own, so the pointers in the sub-lists stay valid when
        // mesLignes grows.
        mesLignes.push_back(std::make_unique<LigneFamille>(*entree, index));
        sousListe->push_back(mesLignes.back().get());
    }
}

void ModeleFamilles::PrendsListes(const std::vector<Entrees>& listes) {
    Vide();
    for (std::size_t i = 0; i < listes.size(); ++i) {
        if (i > 0)
            AjouteListe(nullptr);
        AjouteListe(&listes[i]);
    }
}

void ModeleFamilles::AppliqueFiltre(const UniChaine& texte) {
    mesListesFiltrees.clear();
    monFiltre = texte;
    if (texte.EstVide()) {
        // Copies the shared pointers, not the sub-lists: a sort made without a filter therefore
        // reorders the full model, and later filters start from that order.
        mesListesFiltrees = mesListes;
        return;
    }
    const UniChaine cherche = DonneNFC(texte);
    std::shared_ptr<SousListe> separateurEnAttente;
    for (const std::shared_ptr<SousListe>& sousListe : mesListes) {
        // A separator waits until a later list keeps a row. With lists A, B, C where only A and C
        // match, the second separator replaces the first and the result is A, separator, C; if
        // only A matches, the waiting one is dropped. A separator met before any kept list goes on
        // below, where it keeps no row and is skipped.
        if (EstSousListeSeparatrice(*sousListe) && !mesListesFiltrees.empty()) {
            separateurEnAttente = std::make_shared<SousListe>(*sousListe);
            continue;
        }
        SousListe gardees;
        for (LigneFamille* ligne : *sousListe)
            if (!ligne->EstSeparatrice() && ligne->DonneMotCompose().Cherche(cherche, 0, kMalgrayFiltreFamilles) >= 0)
                gardees.push_back(ligne);
        if (gardees.empty())
            continue;
        if (separateurEnAttente)
            mesListesFiltrees.push_back(std::move(separateurEnAttente));
        separateurEnAttente.reset();
        mesListesFiltrees.push_back(std::make_shared<SousListe>(std::move(gardees)));
    }
}

int ModeleFamilles::DonneNbMotsFiltres() const {
    int n = 0;
    for (const std::shared_ptr<SousListe>& sousListe : mesListesFiltrees)
        if (!EstSousListeSeparatrice(*sousListe))
            n += static_cast<int>(sousListe->size());
    return n;
}

UniChaine ModeleFamilles::DonneTexteNbResultats() const {
    if (monFiltre.EstVide())
        return UniChaine();
    const int n = DonneNbMotsFiltres();
    return sdd::Remplis(_TrP("{1} résultat", "{1} résultats", n), {UniChaine::DonneNombreFormatay(static_cast<long long>(n))});
}

DescripteurTri ModeleFamilles::PrototypeTri(const UniChaine& colonne) {
    if (colonne == kClefCategorieFamille.DonneNom())
        return DescripteurTri(kClefCategorieTriFamille.DonneNom(), false);
    return DescripteurTri(colonne, true, UniChaine(u"localizedCaseInsensitiveCompare:"));
}

void ModeleFamilles::Trie(const std::vector<DescripteurTri>& descripteurs) {
    if (descripteurs.empty())
        return;
    // The new order is written through the shared pointer. Under a filter that touches only the
    // copies, so filtering again loses the sort and Trie has to be called again.
    for (const std::shared_ptr<SousListe>& sousListe : mesListesFiltrees) {
        if (sousListe->size() < 2)
            continue;
        MoteurTriDOV moteur(descripteurs, sousListe->size());
        for (LigneFamille* ligne : *sousListe)
            moteur.Ajoute(ligne->DonneValeurs());
        // Positions refer to the order in which the rows were added: {2, 0, 1} puts the third row
        // first.
        const std::vector<std::uint32_t> ordre = moteur.DonneOrdre();
        SousListe triee;
        triee.reserve(ordre.size());
        for (const std::uint32_t position : ordre)
            triee.push_back((*sousListe)[position]);
        *sousListe = std::move(triee);
    }
}

int ModeleFamilles::DonneNbLignes() const {
    int n = 0;
    for (const std::shared_ptr<SousListe>& sousListe : mesListesFiltrees)
        n += static_cast<int>(sousListe->size());
    return n;
}

// Takes off the size of each sub-list passed. With sizes 3, 1 and 2, index 4 becomes 1, then 0,
// and names the first row of the third sub-list, at position 2. `positionSousListe` is left
// untouched when no row is found.
const LigneFamille* ModeleFamilles::LignePourIndex(int index, int* positionSousListe) const {
    if (index < 0)
        return nullptr;
    int position = 0;
    for (const std::shared_ptr<SousListe>& sousListe : mesListesFiltrees) {
        const int taille = static_cast<int>(sousListe->size());
        if (index < taille) {
            if (positionSousListe)
                *positionSousListe = position;
            return (*sousListe)[static_cast<std::size_t>(index)];
        }
        index -= taille;
        ++position;
    }
    return nullptr;
}

// The reverse of LignePourIndex, comparing rows by address: with sizes 3, 1 and 2, the second row
// of the sub-list at place 2 gives 3 + 1 + 1 = 5.
int ModeleFamilles::IndexPourLigne(const LigneFamille* ligne, int positionSousListe) const {
    if (positionSousListe < 0 || positionSousListe >= static_cast<int>(mesListesFiltrees.size()))
        return kIntrouvable;
    int avant = 0;
    for (int i = 0; i < positionSousListe; ++i)
        avant += static_cast<int>(mesListesFiltrees[static_cast<std::size_t>(i)]->size());
    const SousListe& sousListe = *mesListesFiltrees[static_cast<std::size_t>(positionSousListe)];
    const auto trouve = std::find(sousListe.begin(), sousListe.end(), ligne);
    return trouve == sousListe.end() ? kIntrouvable : avant + static_cast<int>(trouve - sousListe.begin());
}

int ModeleFamilles::IndexPourNoMot(std::int32_t noMot, std::int32_t indexSousArray) const {
    int index = 0;
    for (const std::shared_ptr<SousListe>& sousListe : mesListesFiltrees)
        for (const LigneFamille* ligne : *sousListe) {
            // The sub-list index compared is the one stored in the row, from the full model. It
            // still fits after a filter has removed sub-lists, when places among the shown ones
            // have shifted.
            if (!ligne->EstSeparatrice() && ligne->DonneIndexSousArray() == indexSousArray && ligne->DonneNoMot() == noMot)
                return index;
            ++index;
        }
    return kIntrouvable;
}

const LigneFamille* ModeleFamilles::LignePourNoMot(std::int32_t noMot, std::int32_t indexSousArray) const {
    // A missing word gives −1, which LignePourIndex answers with null.
    return LignePourIndex(IndexPourNoMot(noMot, indexSousArray));
}

bool ModeleFamilles::EstLigneMot(int index) const {
    const LigneFamille* ligne = LignePourIndex(index);
    return ligne && ligne->DonneObjetMot();
}

int ModeleFamilles::Cherche(const UniChaine& texte, int selection, bool enAvant, bool respecterCasse, bool boucle,
                            std::int32_t typeRecherche) const {
    const int nombre = DonneNbLignes();
    // Without a selection (−1), going forward starts at 0 and going back gives −2, which means the
    // last row even without `boucle`. Exactly −1 comes from going back from row 0, an end reached,
    // so it needs `boucle`.
    int depart = selection + (enAvant ? 1 : -1);
    if (depart >= nombre) {
        if (!boucle)
            return kIntrouvable;
        depart = 0;
    } else if (depart == -1) {
        if (!boucle)
            return kIntrouvable;
        depart = nombre - 1;
    } else if (depart < -1) {
        depart = nombre - 1;
    }
    // Without rows, the wraps above still leave 0 or −1, neither of which may index the run below.
    if (nombre == 0 || depart < 0)
        return kIntrouvable;
    // The shown rows in one flat run: a step past the end of a sub-list is the first row of the next,
    // and empty sub-lists hold no row to stop on.
    std::vector<const LigneFamille*> lignes;
    lignes.reserve(static_cast<std::size_t>(nombre));
    for (const std::shared_ptr<SousListe>& sousListe : mesListesFiltrees)
        lignes.insert(lignes.end(), sousListe->begin(), sousListe->end());
    int position = depart;
    // With `boucle`, the turn ends on the selected row itself: among 5 rows, forward from 3, the
    // order is 4, 0, 1, 2, 3. A sole match that is already selected is thus found again.
    do {
        const LigneFamille* ligne = lignes[static_cast<std::size_t>(position)];
        if (!ligne->EstSeparatrice() &&
            testeCandidatRechercheParJetons(ligne->DonneMot(), texte, respecterCasse, typeRecherche))
            return position;
        position += enAvant ? 1 : -1;
        if (position >= nombre) {
            if (!boucle)
                return kIntrouvable;
            position = 0;
        } else if (position < 0) {
            if (!boucle)
                return kIntrouvable;
            position = nombre - 1;
        }
    } while (position != depart);
    return kIntrouvable;
}

UniChaine ModeleFamilles::DonneTexteLignes(std::vector<int> index, int* nombre) const {
    std::sort(index.begin(), index.end());
    UniChaine texte;
    int ecrits = 0;
    for (const int i : index) {
        const LigneFamille* ligne = LignePourIndex(i);
        if (!ligne || !ligne->DonneObjetMot())
            continue;
        // Tests the words written, not the loop's place, so skipped separators and indexes out of
        // range leave no empty line.
        if (ecrits > 0)
            texte += u'\r';
        texte += ligne->DonneMot();
        ++ecrits;
    }
    if (nombre)
        *nombre = ecrits;
    return texte;
}
