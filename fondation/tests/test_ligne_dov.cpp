/*
 * Tests the rows of an outline: their dictionary of values, filtering, truncation, sorting,
 * search, saved state, selection mark, lazy loading and extraction for printing. The helpers build
 * small trees from titles and render them back as strings, so most expectations compare one line
 * of text. Parents own their children through unique_ptr, and the tests keep raw pointers into the
 * tree for rows they look at later. SourceFactice and VueFactice stand in for the data source and
 * the view that some row methods call.
 */
#include "fondation/LigneDOV.h"

#include "fondation/EtatDOutlineView.h"
#include "vitrane/noyau/RechercheJetons.h"

#include <gtest/gtest.h>

#include <boost/property_tree/xml_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

using boost::property_tree::ptree;
using Enfants = LigneDOV::Enfants;

// A second column key, used by the tests for numbers that are independent of the title.
const ClefDOV kForce(u"Force");

// Enfants holds unique_ptr values, which an initializer list could not hand over by move. The rows
// are therefore taken by value and moved in one by one, in argument order.
template <class... T> Enfants Liste(T... lignes) {
    Enfants enfants;
    (enfants.push_back(std::move(lignes)), ...);
    return enfants;
}

// A degree or value of 0 leaves its key out of the dictionary, so such a row also exercises the
// case of a missing key.
DictionnaireDOV Dic(const char* titre, std::uint32_t degre = 0, std::uint32_t valeur = 0) {
    DictionnaireDOV dic{{kClefPremiereDOV, UniChaine(titre)}};
    if (degre)
        dic.Mets(kClefDegreDOV, std::int64_t{degre});
    if (valeur)
        dic.Mets(kClefValeurDOV, std::int64_t{valeur});
    return dic;
}

std::unique_ptr<LigneDOV> Feuille(const char* titre, std::uint32_t degre = 0, std::uint32_t valeur = 0) {
    return LigneDOV::ligneDOVAvecDic(Dic(titre, degre, valeur));
}

// A row built with children counts as a group, not as a data row, until
// setPermetSelMemeSiParent(true) is called on it.
std::unique_ptr<LigneDOV> Groupe(const char* titre, Enfants enfants, bool tronque = false) {
    return LigneDOV::ligneDOVAvecDic(Dic(titre), std::move(enfants), tronque);
}

// The root has an empty dictionary; the helpers below print its descendants and leave it out.
std::unique_ptr<LigneDOV> Racine(Enfants enfants) {
    return LigneDOV::ligneDOVAvecDic(DictionnaireDOV(), std::move(enfants));
}

// The two fallback strings keep a null row, such as a search without result, apart from a row
// whose title holds no text.
std::string Titre(LigneDOV* ligne) {
    if (!ligne)
        return "(aucune)";
    const UniChaine* texte = DonneTexteValeurDOV(ligne->objectForKey(kClefPremiereDOV));
    return texte ? texte->EnUTF8() : "(sans titre)";
}

// The filtered tree below a row: "titre{enfant,enfant},titre".
std::string Filtrees(const LigneDOV& ligne) {
    std::string texte;
    // This walks the filtered lists directly, so truncation and the open or closed state do not
    // affect the string.
    for (LigneDOV* enfant : ligne.enfantsFiltres()) {
        if (!texte.empty())
            texte += ",";
        texte += Titre(enfant);
        if (enfant->DonneNbEnfantsFiltres() > 0)
            texte += "{" + Filtrees(*enfant) + "}";
    }
    return texte;
}

// The displayed children of a row (truncation included), separated by spaces.
std::string Affichees(const LigneDOV& ligne) {
    std::string texte;
    // Uses the count and index that the view would use, so a truncation row appears here like a
    // child. For a leaf the count is -1 and the loop does not run.
    for (long i = 0; i < ligne.nbDEnfants(); ++i) {
        if (!texte.empty())
            texte += " ";
        texte += Titre(ligne.enfantALIndex(i));
    }
    return texte;
}

// A view that remembers the rows it shows expanded, and a source reading the rows' own values.
class SourceFactice : public IDataSourceDOV {
public:
    ValeurDOV objectValueForTableColumn(IOutlineViewDOV*, ClefDOV colonne, LigneDOV& ligne) override {
        const ValeurDOV* valeur = ligne.objectForKey(colonne);
        // A column the row has no value for comes out as an empty ValeurDOV, which the printing
        // test shows as "-".
        return valeur ? *valeur : ValeurDOV();
    }
};

class VueFactice : public IOutlineViewDOV {
public:
    // -1 is the child count of a leaf. A group with no children returns another count and stays
    // expandable here.
    bool isItemExpandable(const LigneDOV& ligne) override { return ligne.nbDEnfants() != -1; }
    bool isItemExpanded(const LigneDOV& ligne) override { return depliees.count(&ligne) > 0; }
    void expandItem(LigneDOV& ligne) override {
        // The set holds the view's own idea of what is expanded, separate from the state stored in
        // the row. The journal records the order of the calls, with + for expand and - for
        // collapse.
        depliees.insert(&ligne);
        journal += "+" + Titre(&ligne) + " ";
    }
    void collapseItem(LigneDOV& ligne) override {
        depliees.erase(&ligne);
        journal += "-" + Titre(&ligne) + " ";
    }
    // The extracted rows follow this order: title in column 0, kForce in column 1.
    std::vector<ClefDOV> DonneIdentifiantsColonnes() override { return {kClefPremiereDOV, kForce}; }
    IDataSourceDOV* DonneDataSourceDOV() override { return &source; }

    std::set<const LigneDOV*> depliees;
    std::string journal;
    SourceFactice source;
};

// ---- Values --------------------------------------------------------------------------------------

std::string Contenu(const DictionnaireDOV& dic) {
    std::string texte;
    // Going by index shows the order of the entries, which a lookup by key would hide.
    for (std::size_t i = 0; i < dic.Taille(); ++i)
        texte += dic.DonneClef(i).DonneNom().EnUTF8() + "=" +
                 std::to_string(DonneEntierValeurDOV(&dic.DonneValeur(i))) + " ";
    return texte;
}

// Past the entries kept inline, the others follow in order, and removals keep the order.
TEST(DictionnaireDOV, EntreesEnOrdre) {
    DictionnaireDOV dic;
    for (int i = 1; i <= 6; ++i)
        dic.Mets(ClefDOV(UniChaine::DepuisNombre(i)), std::int64_t{i * 10});
    EXPECT_EQ(Contenu(dic), "1=10 2=20 3=30 4=40 5=50 6=60 ");
    // Setting an existing key replaces its value in place: 5 stays between 4 and 6.
    dic.Mets(ClefDOV(u"5"), std::int64_t{55});
    EXPECT_TRUE(dic.Retire(ClefDOV(u"2")));
    EXPECT_EQ(Contenu(dic), "1=10 3=30 4=40 5=55 6=60 ");
    EXPECT_TRUE(dic.Retire(ClefDOV(u"6")));
    // The key has just been removed, so a second removal reports false and changes nothing.
    EXPECT_FALSE(dic.Retire(ClefDOV(u"6")));
    EXPECT_TRUE(dic.Retire(ClefDOV(u"1")));
    EXPECT_EQ(Contenu(dic), "3=30 4=40 5=55 ");
    DictionnaireDOV ajout{{ClefDOV(u"4"), std::int64_t{44}}, {ClefDOV(u"7"), std::int64_t{70}}};
    // Merging follows the same rule as Mets: key 4 takes the new value where it stands, and key 7,
    // which is new, goes to the end.
    dic.Fusionne(std::move(ajout));
    EXPECT_EQ(Contenu(dic), "3=30 4=44 5=55 7=70 ");
    EXPECT_EQ(DonneEntierValeurDOV(dic.Cherche(ClefDOV(u"7"))), 70);
    EXPECT_EQ(dic.Cherche(ClefDOV(u"1")), nullptr);
    // The same name is the same key.
    EXPECT_EQ(ClefDOV(UniChaine("Premiere")), kClefPremiereDOV);
    EXPECT_EQ(kClefPremiereDOV.DonneNom(), UniChaine("Premiere"));
}

// ---- Filtering -----------------------------------------------------------------------------------

class ArbreFiltre : public ::testing::Test {
protected:
    void SetUp() override {
        auto maison = LigneDOV::ligneDOVAvecDic(Dic("maison", 1, 1),
                                                Liste(Feuille("toit", 2, 1), Feuille("chatière", 4, 2)));
        // This makes "maison" a data row that also has children: it can match a filter itself, and
        // the filter can open it.
        maison->setPermetSelMemeSiParent(true);
        // It starts closed so that an opening caused by the filter can be seen.
        maison->setMonEtat(LigneDOV::kFermee);
        // The pointer is taken before the unique_ptr is moved into the tree. The move changes the
        // owner and not the address, so the pointer stays valid as long as maRacine lives.
        monMaison = maison.get();
        auto animaux = Groupe("animaux", Liste(Feuille("chat", 1, 1), Feuille("chien", 2, 1),
                                               Feuille("cœur", 1, 2), Feuille("l’eau", 4, 4)));
        monAnimaux = animaux.get();
        maRacine = Racine(Liste(std::move(animaux),
                                Groupe("plantes", Liste(Feuille("chêne", 2, 2), Feuille("Chardon", 1, 4))),
                                std::move(maison)));
    }

    // Runs the filter from the root and returns the number of matching data rows, or 0 when the
    // filter is empty.
    std::uint64_t Filtre(const char* texte, std::uint32_t degre = 0, std::uint32_t valeur = 0) {
        sParamRechercheDOV param;
        // An empty text leaves param.chaine at its default instead of assigning an empty string.
        if (*texte)
            param.chaine = UniChaine(texte);
        param.degreFiltre = degre;
        param.valeurFiltre = valeur;
        param.dataSource = &maSource;
        return maRacine->filtreEnfants(param);
    }

    std::unique_ptr<LigneDOV> maRacine;
    LigneDOV* monAnimaux = nullptr;
    LigneDOV* monMaison = nullptr;
    SourceFactice maSource;
};

TEST_F(ArbreFiltre, TableDesFiltres) {
    struct Cas {
        const char* texte;
        std::uint32_t degre;
        std::uint32_t valeur;
        // Counts the data rows that match themselves. For "ch" these are chat, chien, chêne,
        // Chardon and chatière, so 5; "maison" is kept for its child and not counted.
        std::uint64_t nombre;
        // Groups left without a matching child vanish from this string, as "plantes" does for
        // "coeur".
        const char* arbre;
    };
    const Cas cas[] = {
        {"", 0, 0, 0, "animaux{chat,chien,cœur,l’eau},plantes{chêne,Chardon},maison{toit,chatière}"},
        {"ch", 0, 0, 5, "animaux{chat,chien},plantes{chêne,Chardon},maison{chatière}"},
        {"coeur", 0, 0, 1, "animaux{cœur}"},
        {"l'eau", 0, 0, 1, "animaux{l’eau}"},
        {"", 2, 0, 3, "animaux{chien},plantes{chêne},maison{toit}"},
        {"", 1, 4, 1, "plantes{Chardon}"},
        {"ch", 0, 2, 2, "plantes{chêne},maison{chatière}"},
        // A data row that matches stays, without the children that do not.
        {"mais", 0, 0, 1, "maison"},
        {"zzz", 0, 0, 0, ""},
        {"", 8, 0, 0, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string("filtre «") + c.texte + "» degré " + std::to_string(c.degre) + " valeur " +
                     std::to_string(c.valeur));
        // The cases share one tree and run in sequence, so each filter must also undo the result
        // of the one before it.
        EXPECT_EQ(Filtre(c.texte, c.degre, c.valeur), c.nombre);
        EXPECT_EQ(Filtrees(*maRacine), c.arbre);
    }
}

TEST_F(ArbreFiltre, LeFiltreOuvreLesLignesDeDonneesQuiCachentDesCorrespondances) {
    // An open truncated state on a group serves as a marker: it must survive the filters below
    // unchanged.
    monAnimaux->setMonEtat(LigneDOV::kOuverteTronquee);
    Filtre("ch");
    // Not matched itself, matching rows below: opened by the filter.
    EXPECT_EQ(monMaison->monEtat(), LigneDOV::kOuverteParFiltre);
    // Groups are not data rows: left alone.
    EXPECT_EQ(monAnimaux->monEtat(), LigneDOV::kOuverteTronquee);

    Filtre("mais");
    // Matched itself: stays in the list, not opened (and no longer held open by the filter).
    EXPECT_EQ(monMaison->monEtat(), LigneDOV::kFermee);

    Filtre("ch");
    ASSERT_EQ(monMaison->monEtat(), LigneDOV::kOuverteParFiltre);
    Filtre("");
    // An empty filter closes what a filter opened and nothing else.
    EXPECT_EQ(monMaison->monEtat(), LigneDOV::kFermee);
    EXPECT_EQ(monAnimaux->monEtat(), LigneDOV::kOuverteTronquee);
}

TEST_F(ArbreFiltre, LeTitreSuitLeNombreDEnfantsFiltres) {
    // This key holds the title without its count. With it set, filtering rebuilds the displayed
    // title by adding the number of filtered children in parentheses.
    monAnimaux->setObject(TexteAttribue(UniChaine("animaux")), kClefTitreSansCardinalitayDOV);
    // The title is rebuilt by the filter call, so even an empty filter has to run before the count
    // is read.
    Filtre("");
    EXPECT_EQ(Titre(monAnimaux), "animaux (4)");
    Filtre("ch");
    EXPECT_EQ(Titre(monAnimaux), "animaux (2)");
    const auto* titre = std::get_if<TexteAttribue>(monAnimaux->objectForKey(kClefPremiereDOV));
    ASSERT_NE(titre, nullptr);
    // The count is set small, the title keeps its own attributes.
    EXPECT_FALSE(titre->DonneAttributsA(0).police.has_value());
    // "animaux" takes positions 0 to 6 and the space position 7, so position 8 is the opening
    // parenthesis, where the small font must already apply.
    ASSERT_TRUE(titre->DonneAttributsA(8).police.has_value());
    EXPECT_EQ(titre->DonneAttributsA(8).police->taille, 11);
}

TEST(LigneDOVFiltre, UnFiltreVideNeCopiePasLesEnfants) {
    auto racine = Racine(Liste(Feuille("a"), Feuille("b")));
    racine->appliquerFiltreChaine(UniChaine("a"), 0, 0);
    EXPECT_EQ(Filtrees(*racine), "a");
    // Sorting moves the children; the filtered list follows at once only without a filter.
    racine->appliquerFiltreChaine(UniChaine(), 0, 0);
    // After the empty filter the filtered list has to show the new order without another filter
    // call; the second argument false asks for descending order.
    racine->sortUsingDescriptors({DescripteurTri(kClefPremiereDOV.DonneNom(), false)});
    EXPECT_EQ(Filtrees(*racine), "b,a");
}

TEST(LigneDOVFiltre, LesCompteurs) {
    auto racine = Racine(Liste(
        Groupe("g", Liste(Feuille("a"), Feuille("b"), Groupe("h", Liste(Feuille("c"))))), Feuille("d")));
    LigneDOV* g = racine->enfantALIndex(0);
    // Counts the rows without children at any depth: a, b, c and d.
    EXPECT_EQ(racine->nbDeFeuilles(), 4);
    // By default the count takes the leaves below the row, through the nested group: a, b and c.
    EXPECT_EQ(g->cardinalitay(), 3);
    g->setCardinalitayEstSommeDeMesEnfants(true);
    EXPECT_EQ(g->cardinalitay(), 1); // a and b count 0, h counts its one child
    EXPECT_EQ(racine->enfantALIndex(1)->nbDEnfants(), -1);
    // Asking a leaf for a child gives null rather than failing, so callers can probe an index.
    EXPECT_EQ(racine->enfantALIndex(1)->enfantALIndex(0), nullptr);
    std::vector<LigneDOV*> donnees;
    // Appends the data rows in tree order. The groups g and h are passed over, but their children
    // are collected.
    racine->ajouteDonnees(donnees);
    std::string titres;
    for (LigneDOV* ligne : donnees)
        titres += Titre(ligne) + " ";
    EXPECT_EQ(titres, "a b c d ");
}

// ---- Truncation ----------------------------------------------------------------------------------

TEST(LigneDOVTroncage, Table) {
    struct Cas {
        int enfants;
        bool tronque;
        int gardes; // children that the filter keeps (the first ones)
        bool detronque;
        const char* affichees;
    };
    // Five children stay visible and a last row tells how many are hidden: 7 kept give "et 2
    // autres…". A group of exactly six shows all six, yet six kept out of ten give five and "et 1
    // autres…", so the kept count alone does not decide. After detronque the last row offers to
    // reduce the list again, provided the group was built as truncated.
    const Cas cas[] = {
        {7, true, 7, false, "e1 e2 e3 e4 e5 et 2 autres…"},
        {6, true, 6, false, "e1 e2 e3 e4 e5 e6"},
        {10, true, 6, false, "e1 e2 e3 e4 e5 et 1 autres…"},
        {10, true, 5, false, "e1 e2 e3 e4 e5"},
        {8, true, 8, true, "e1 e2 e3 e4 e5 e6 e7 e8 Réduire à 5 résultats"},
        {8, false, 8, false, "e1 e2 e3 e4 e5 e6 e7 e8"},
        {8, false, 8, true, "e1 e2 e3 e4 e5 e6 e7 e8"},
    };
    std::vector<std::string> noms;
    for (int i = 1; i <= 10; ++i)
        noms.push_back("e" + std::to_string(i));
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.enfants) + " enfants, " + std::to_string(c.gardes) + " gardés");
        Enfants enfants;
        // The first children get value 1 and the rest value 2, so the value mask 1 applied below
        // keeps exactly the first c.gardes of them.
        for (int i = 0; i < c.enfants; ++i)
            enfants.push_back(Feuille(noms[static_cast<std::size_t>(i)].c_str(), 0, i < c.gardes ? 1 : 2));
        auto ligne = Groupe("g", std::move(enfants), c.tronque);
        ligne->appliquerFiltreChaine(UniChaine(), 0, 1);
        // This comes after the filter, so the expansion applies to the children that the filter
        // has kept.
        if (c.detronque)
            ligne->detronque();
        EXPECT_EQ(Affichees(*ligne), c.affichees);
        LigneDOV* derniere = ligne->enfantALIndex(ligne->nbDEnfants() - 1);
        // The expected kind of the last row is derived from its text: the ellipsis and "Réduire"
        // occur in truncation rows and in no ordinary title of this table.
        EXPECT_EQ(derniere->estLigneTroncage(),
                  std::string(c.affichees).find("…") != std::string::npos ||
                      std::string(c.affichees).find("Réduire") != std::string::npos);
        if (derniere->estLigneTroncage()) {
            // The truncation row must know the row it belongs to, although it is not among the
            // children given to it.
            EXPECT_EQ(derniere->parent(), ligne.get());
            const auto* texte = std::get_if<TexteAttribue>(derniere->objectForKey(kClefPremiereDOV));
            // The cast must succeed before the colour is read: a truncation row has an attributed
            // title, while ordinary rows here hold a plain UniChaine.
            ASSERT_NE(texte, nullptr);
            EXPECT_EQ(texte->DonneAttributsA(0).couleur, (CouleurRVBA{128, 128, 128, 255}));
        }
    }
}

TEST(LigneDOVTroncage, OuvertureFermetureEtEnfantsCaches) {
    Enfants enfants;
    for (const char* nom : {"a", "b", "c", "d", "e", "f", "g", "h"})
        enfants.push_back(Feuille(nom));
    auto ligne = Groupe("g", std::move(enfants), true);
    // A group built with truncation starts open and truncated, without a call to setMonEtat.
    EXPECT_EQ(ligne->monEtat(), LigneDOV::kOuverteTronquee);
    // The index counts from 0 in the unfiltered list: 4 is the fifth child, the last one shown,
    // and 5 is the first one cut.
    EXPECT_FALSE(ligne->tronqueEnfant(ligne->enfantALIndexSansFiltre(4)));
    EXPECT_TRUE(ligne->tronqueEnfant(ligne->enfantALIndexSansFiltre(5)));
    // Lifting the truncation makes the sixth child visible. The count of 9 further down is the
    // eight children plus the row that offers to reduce the list.
    ligne->detronque();
    EXPECT_FALSE(ligne->tronqueEnfant(ligne->enfantALIndexSansFiltre(5)));
    ligne->setOuvreParDefaut(false);
    EXPECT_EQ(ligne->monEtat(), LigneDOV::kFermee);
    // A closed row shows every child to whoever asks.
    EXPECT_EQ(ligne->nbDEnfants(), 9);
    // Opening by default again brings back the truncated state and not the fully open one that
    // detronque had set.
    ligne->setOuvreParDefaut(true);
    EXPECT_EQ(ligne->monEtat(), LigneDOV::kOuverteTronquee);
}

TEST(LigneDOVTroncage, EtatTroisSansTroncageMontreLeSixiemeEnfant) {
    Enfants enfants;
    for (const char* nom : {"a", "b", "c", "d", "e", "f", "g", "h"})
        enfants.push_back(Feuille(nom));
    auto ligne = Groupe("g", std::move(enfants));
    // This state counts as truncated for estTronque even though the group was built without
    // truncation. The displayed children must nevertheless be the eight real ones, with "f" at
    // index 5 and not a truncation row.
    ligne->setMonEtat(LigneDOV::kOuverteParFiltre);
    EXPECT_TRUE(ligne->estTronque());
    EXPECT_EQ(Titre(ligne->enfantALIndex(5)), "f");
    EXPECT_EQ(ligne->nbDEnfants(), 8);
}

// ---- Sorting -------------------------------------------------------------------------------------

std::string Ordre(const LigneDOV& ligne) {
    std::string texte;
    // Reads the unfiltered children, so filters and truncation have no influence on the order
    // shown.
    for (long i = 0; i < ligne.nbDEnfantsSansFiltre(); ++i)
        texte += (texte.empty() ? "" : " ") + Titre(ligne.enfantALIndexSansFiltre(i));
    return texte;
}

// The titles mix case and accents so that the comparison methods give different orders. The kForce
// numbers follow neither the titles nor the insertion order, so a sort on the wrong key shows up.
std::unique_ptr<LigneDOV> ListeATrier() {
    auto ligne = [](const char* titre, std::int64_t force) {
        DictionnaireDOV dic = Dic(titre);
        dic.Mets(kForce, force);
        return LigneDOV::ligneDOVAvecDic(std::move(dic));
    };
    return Racine(Liste(ligne("banane", 3), ligne("abricot", 5), ligne("Zèbre", 2), ligne("Abricot", 1),
                        ligne("éclair", 4)));
}

TEST(LigneDOVTri, TableDesDescripteurs) {
    struct Cas {
        std::vector<DescripteurTri> descripteurs;
        const char* ordre;
    };
    // The comparison is chosen by name through the third argument of the descriptor; without one
    // the result is that of "compare:", which puts capitals before small letters and "éclair"
    // last.
    const UniChaine casse(u"caseInsensitiveCompare:");
    // A second descriptor settles ties of the first: "abricot" and "Abricot" are equal without
    // case, and the forces 5 and 1 then put "Abricot" first. A key that no row has makes the rows
    // equal, so the order stays as inserted.
    const Cas cas[] = {
        {{DescripteurTri(kClefPremiereDOV.DonneNom(), true)}, "Abricot Zèbre abricot banane éclair"},
        {{DescripteurTri(kClefPremiereDOV.DonneNom(), true, UniChaine(u"compare:"))},
         "Abricot Zèbre abricot banane éclair"},
        {{DescripteurTri(kClefPremiereDOV.DonneNom(), false)}, "éclair banane abricot Zèbre Abricot"},
        // Equal keys keep their order.
        {{DescripteurTri(kClefPremiereDOV.DonneNom(), true, casse)}, "abricot Abricot banane Zèbre éclair"},
        {{DescripteurTri(kClefPremiereDOV.DonneNom(), true, UniChaine(u"localizedCompare:"))},
         "Abricot abricot banane éclair Zèbre"},
        {{DescripteurTri(kForce.DonneNom(), true)}, "Abricot Zèbre banane éclair abricot"},
        {{DescripteurTri(kForce.DonneNom(), false)}, "abricot éclair banane Zèbre Abricot"},
        {{DescripteurTri(kClefPremiereDOV.DonneNom(), true, casse), DescripteurTri(kForce.DonneNom(), true)},
         "Abricot abricot banane Zèbre éclair"},
        {{DescripteurTri(UniChaine(u"Absente"), true)}, "banane abricot Zèbre Abricot éclair"},
        {{}, "banane abricot Zèbre Abricot éclair"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ordre);
        // Sorting reorders the children themselves, so each case starts from a fresh tree;
        // otherwise ties would keep the order left by the previous case.
        auto racine = ListeATrier();
        racine->sortUsingDescriptors(c.descripteurs);
        EXPECT_EQ(Ordre(*racine), c.ordre);
    }
}

// No value first, then numbers (integers and reals together), then texts.
TEST(LigneDOVTri, ValeursDeTypesDifferents) {
    const ClefDOV mixte(u"Mixte");
    auto ligne = [&](const char* titre, ValeurDOV valeur) {
        DictionnaireDOV dic = Dic(titre);
        // An empty value is left out of the dictionary, so "rien" has no such key at all and must
        // still get a fixed place in the sort.
        if (!std::holds_alternative<std::monostate>(valeur))
            dic.Mets(mixte, std::move(valeur));
        return LigneDOV::ligneDOVAvecDic(std::move(dic));
    };
    auto racine = Racine(Liste(ligne("texte", UniChaine("b")), ligne("deux", std::int64_t{2}),
                               ligne("rien", ValeurDOV()), ligne("demi", 0.5),
                               ligne("attribue", TexteAttribue(UniChaine("a"))), ligne("vrai", true)));
    // A boolean sorts among the numbers as 0 or 1, so "vrai" falls between 0.5 and 2. The
    // attributed "a" compares by its text with the plain "b".
    racine->sortUsingDescriptors({DescripteurTri(mixte.DonneNom(), true)});
    EXPECT_EQ(Ordre(*racine), "rien demi vrai deux attribue texte");
    // The descending order is the exact reverse, so the row without a value goes last instead of
    // staying in front.
    racine->sortUsingDescriptors({DescripteurTri(mixte.DonneNom(), false)});
    EXPECT_EQ(Ordre(*racine), "texte attribue deux vrai demi rien");
}

TEST(LigneDOVTri, LesGroupesGardentLeurOrdreEtTrientLeursEnfants) {
    auto racine = Racine(Liste(Groupe("z", Liste(Feuille("b"), Feuille("a"))),
                               Groupe("y", Liste(Feuille("d"), Feuille("c")))));
    // The groups are created as z then y, so an ascending title sort would swap them if it moved
    // groups. Their children must be sorted all the same.
    racine->sortUsingDescriptors({DescripteurTri(kClefPremiereDOV.DonneNom(), true)});
    EXPECT_EQ(Ordre(*racine), "z y");
    EXPECT_EQ(Ordre(*racine->enfantALIndexSansFiltre(0)), "a b");
    EXPECT_EQ(Ordre(*racine->enfantALIndexSansFiltre(1)), "c d");
}

// Data rows with rows of their own move with the sort, then sort their children in turn.
TEST(LigneDOVTri, LesLignesDeDonneesParentesTrientAussiLeursEnfants) {
    // Makes a parent that is also a data row, which is what lets the descriptor sort move it,
    // unlike a plain group.
    auto parente = [](const char* titre, Enfants enfants) {
        auto ligne = Groupe(titre, std::move(enfants));
        ligne->setPermetSelMemeSiParent(true);
        return ligne;
    };
    auto racine = Racine(Liste(Feuille("c"), parente("b", Liste(Feuille("y"), Feuille("x"))),
                               parente("a", Liste(Feuille("w"), Feuille("v")))));
    racine->sortUsingDescriptors({DescripteurTri(kClefPremiereDOV.DonneNom(), true)});
    EXPECT_EQ(Ordre(*racine), "a b c");
    EXPECT_EQ(Ordre(*racine->enfantALIndexSansFiltre(0)), "v w");
    EXPECT_EQ(Ordre(*racine->enfantALIndexSansFiltre(1)), "x y");
}

// Swapping the operands gives descending titles. The rows are const and the values are read
// without triggering a load, so both titles must already be present as plain UniChaine; std::get
// throws for another type.
int CompareTitresInverses(const LigneDOV& a, const LigneDOV& b, void*) {
    const auto& titreA = std::get<UniChaine>(*a.DonneValeurSansCharger(kClefPremiereDOV));
    const auto& titreB = std::get<UniChaine>(*b.DonneValeurSansCharger(kClefPremiereDOV));
    return titreB.Compare(titreA);
}

TEST(LigneDOVTri, ParFonctionSaufLesLignesQuiNeTrientPas) {
    auto racine = Racine(Liste(Groupe("a", Liste(Feuille("1"), Feuille("2"))),
                               Groupe("b", Liste(Feuille("3"), Feuille("4")))));
    // The flag stops the sorting of the children of "b" but not the move of "b" itself among its
    // siblings.
    racine->enfantALIndexSansFiltre(1)->setTrieEnfants(false);
    // Sorting with a function moves groups too, unlike a sort with descriptors. "b" is therefore
    // at index 0 in the checks that follow.
    racine->sortUsingFunction(&CompareTitresInverses, nullptr);
    EXPECT_EQ(Ordre(*racine), "b a");
    EXPECT_EQ(Ordre(*racine->enfantALIndexSansFiltre(0)), "3 4"); // "b" keeps its order
    EXPECT_EQ(Ordre(*racine->enfantALIndexSansFiltre(1)), "2 1");
}

// ---- Search --------------------------------------------------------------------------------------

class ArbreRecherche : public ::testing::Test {
protected:
    void SetUp() override {
        maRacine = Racine(Liste(Groupe("fruits", Liste(Feuille("pomme"), Feuille("poire"), Feuille("pêche"))),
                                Groupe("légumes", Liste(Feuille("poireau"), Feuille("carotte"))),
                                Feuille("pomme de terre")));
        std::vector<LigneDOV*> donnees;
        maRacine->ajouteDonnees(donnees);
        // Maps each data row by its title, so the titles of this tree must be unique. Groups are
        // absent from the map and cannot serve as the starting row.
        for (LigneDOV* ligne : donnees)
            mesLignes[Titre(ligne)] = ligne;
    }

    // Runs one search with a fresh parameter block. Without a current row the search starts at the
    // top going down, or at the bottom going up: "pomme" searched upwards first meets "pomme de
    // terre".
    LigneDOV* Cherche(const char* chaine, const char* courant, bool descend, bool boucle = false,
                      std::int32_t type = kRechercheContient, bool casse = false) {
        sParamRechercheDOV param;
        param.chaine = UniChaine(chaine);
        param.direction = descend;
        param.boucle = boucle;
        param.typeRecherche = type;
        param.respecterCasse = casse;
        // Rows below closed parents count as well, so the expected results do not depend on the
        // state of the groups.
        param.inclureFermees = true;
        // at throws for an unknown title, so a misspelt row in the table fails the test instead of
        // silently starting from the top.
        param.noeudCourant = courant ? mesLignes.at(courant) : nullptr;
        return LigneDOV::chercheDepuisRacine(*maRacine, param);
    }

    std::unique_ptr<LigneDOV> maRacine;
    std::map<std::string, LigneDOV*> mesLignes;
};

TEST_F(ArbreRecherche, TableDesRecherches) {
    struct Cas {
        const char* chaine;
        const char* courant;
        bool descend;
        bool boucle;
        std::int32_t type;
        bool casse;
        const char* attendu;
    };
    // Starting on "poireau" and going down, "poi" has no further match and gives nothing, or wraps
    // round to "poire" with boucle. The current row itself is not a result. The query "terre pom"
    // finds "pomme de terre": its words are matched separately and their order does not matter.
    const Cas cas[] = {
        {"poi", nullptr, true, false, 0, false, "poire"},
        {"poi", "poire", true, false, 0, false, "poireau"},
        {"poi", "poireau", true, false, 0, false, "(aucune)"},
        {"poi", "poireau", true, true, 0, false, "poire"},
        {"poi", "poire", false, false, 0, false, "(aucune)"},
        {"poi", "poire", false, true, 0, false, "poireau"},
        {"pomme", nullptr, false, false, 0, false, "pomme de terre"},
        {"pomme", "pomme de terre", false, false, 0, false, "pomme"},
        {"POMME", nullptr, true, false, 0, false, "pomme"},
        {"POMME", nullptr, true, false, 0, true, "(aucune)"},
        {"terre", nullptr, true, false, kRechercheMotEntier, false, "pomme de terre"},
        {"ter", nullptr, true, false, kRechercheMotEntier, false, "(aucune)"},
        {"ter", nullptr, true, false, kRechercheDebutMot, false, "pomme de terre"},
        {"erre", nullptr, true, false, kRechercheDebutMot, false, "(aucune)"},
        {"erre", nullptr, true, false, kRechercheContient, false, "pomme de terre"},
        {"terre pom", nullptr, true, false, kRechercheDebutMot, false, "pomme de terre"},
        // Only the current row matches: the wrap-around pass stops on it.
        {"carotte", "carotte", true, true, 0, false, "(aucune)"},
        {"carotte", "carotte", false, true, 0, false, "(aucune)"},
        {"", nullptr, true, false, 0, false, "(aucune)"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string("«") + c.chaine + "» après " + (c.courant ? c.courant : "rien") +
                     (c.descend ? " vers le bas" : " vers le haut") + (c.boucle ? " en boucle" : ""));
        EXPECT_EQ(Titre(Cherche(c.chaine, c.courant, c.descend, c.boucle, c.type, c.casse)), c.attendu);
    }
}

TEST(LigneDOVRecherche, UneCorrespondanceSousLeSixiemeEnfantDetronque) {
    Enfants enfants;
    for (const char* nom : {"e1", "e2", "e3", "e4", "e5", "e6", "e7", "e8"})
        enfants.push_back(Feuille(nom));
    auto groupe = Groupe("g", std::move(enfants), true);
    // Kept before the group is moved into the root, to set and read its state in each case.
    LigneDOV* g = groupe.get();
    auto racine = Racine(Liste(std::move(groupe)));
    struct Cas {
        std::int32_t etat;
        const char* chaine;
        // Output of the search, read back from param: true if the match lay beyond the five
        // visible children. "e6" is the first title for which this happens.
        bool aDetronque;
        std::int32_t etatApres;
    };
    const Cas cas[] = {
        {LigneDOV::kOuverteTronquee, "e3", false, LigneDOV::kOuverteTronquee},
        {LigneDOV::kOuverteTronquee, "e7", true, LigneDOV::kOuverte},
        {LigneDOV::kFermee, "e2", false, LigneDOV::kOuverteTronquee}, // a closed row is opened
        {LigneDOV::kFermee, "e6", true, LigneDOV::kOuverte},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.chaine);
        // A search changes the state of the group it enters, so the starting state is set again
        // for each case.
        g->setMonEtat(c.etat);
        // A new parameter block per case keeps aDetronque from carrying over from the previous
        // search.
        sParamRechercheDOV param;
        param.chaine = UniChaine(c.chaine);
        param.inclureFermees = true;
        EXPECT_EQ(Titre(LigneDOV::chercheDepuisRacine(*racine, param)), c.chaine);
        EXPECT_EQ(param.aDetronque, c.aDetronque);
        EXPECT_EQ(g->monEtat(), c.etatApres);
    }
}

// Moves between data rows enter groups even when collapsed, never collapsed data rows.
TEST(LigneDOVRecherche, LignesSuivantesSelonLaVue) {
    // "maison" is a data row with one child and "groupe" a plain group, so the two rules about
    // collapsed rows can be compared in a single tree.
    auto maison = LigneDOV::ligneDOVAvecDic(Dic("maison"), Liste(Feuille("toit")));
    maison->setPermetSelMemeSiParent(true);
    LigneDOV* m = maison.get();
    auto racine = Racine(Liste(std::move(maison), Groupe("groupe", Liste(Feuille("a")))));
    VueFactice vue;
    auto suivante = [&](LigneDOV* courant) {
        sParamRechercheDOV param;
        // With this flag and no text, the search looks for the next data row after noeudCourant,
        // or the first one if that is null.
        param.premiereLigneDonnee = true;
        // Whether a row is collapsed is asked of the view here, not of the row's own state; that
        // is why the test edits vue.depliees.
        param.outlineView = &vue;
        param.noeudCourant = courant;
        return LigneDOV::chercheDepuisRacine(*racine, param);
    };
    EXPECT_EQ(Titre(suivante(nullptr)), "maison");
    // "maison" is collapsed in the view, so its child "toit" is skipped, while the group is
    // entered although it is not expanded either.
    EXPECT_EQ(Titre(suivante(m)), "a");
    vue.depliees.insert(m);
    EXPECT_EQ(Titre(suivante(m)), "toit");
}

TEST(LigneDOVRecherche, ParFonction) {
    auto racine = Racine(Liste(Feuille("a"), Feuille("bb"), Feuille("ccc")));
    sParamRechercheDOV param;
    std::size_t longueur = 3;
    // The context is passed as an untyped pointer, so the callback must cast it back to the same
    // type, and the variable has to live until the search returns.
    param.contexte = &longueur;
    // The function replaces the text comparison: the row for which it returns true is the result.
    // Here that is the title of length 3.
    param.fonction = [](LigneDOV& ligne, void* contexte) {
        return std::get<UniChaine>(*ligne.objectForKey(kClefPremiereDOV)).Longueur() ==
               static_cast<long>(*static_cast<std::size_t*>(contexte));
    };
    EXPECT_EQ(Titre(LigneDOV::chercheDepuisRacine(*racine, param)), "ccc");
}

// ---- Saved state ---------------------------------------------------------------------------------

class ArbreEtat : public ::testing::Test {
protected:
    void SetUp() override {
        maRacine = Racine(Liste(Groupe("x", Liste(Feuille("y"), Groupe("z", Liste()))), Feuille("w")));
        // The four pointers are borrowed from maRacine in pre-order: x, its children y and z, then
        // w. z is a group without children, which separates that case from a leaf.
        x = maRacine->enfantALIndexSansFiltre(0);
        y = x->enfantALIndexSansFiltre(0);
        z = x->enfantALIndexSansFiltre(1);
        w = maRacine->enfantALIndexSansFiltre(1);
    }
    // Takes the states in the pre-order used by the saved string, so MetsEtats(2, 1, 0, 2)
    // corresponds to "2102".
    void MetsEtats(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
        x->setMonEtat(a);
        y->setMonEtat(b);
        z->setMonEtat(c);
        w->setMonEtat(d);
    }
    // One digit per row in the same order, so the result can be compared directly with the saved
    // string.
    std::string Etats() const {
        return std::to_string(x->monEtat()) + std::to_string(y->monEtat()) + std::to_string(z->monEtat()) +
               std::to_string(w->monEtat());
    }
    static ptree Arbre(int version, const char* chaine) {
        ptree arbre;
        arbre.put("Version", version);
        // A null pointer leaves the entry out, which is not the same case as an empty string: the
        // first changes nothing, the second closes the first row.
        if (chaine)
            arbre.put("ChaineEtat", chaine);
        return arbre;
    }

    std::unique_ptr<LigneDOV> maRacine;
    LigneDOV *x = nullptr, *y = nullptr, *z = nullptr, *w = nullptr;
};

TEST_F(ArbreEtat, ChaineEcrite) {
    MetsEtats(2, 1, 0, 2);
    ptree arbre;
    maRacine->remplisEtat(arbre);
    EXPECT_EQ(arbre.get<int>("Version"), 1);
    // Four rows give four digits: the root on which remplisEtat is called writes no digit for
    // itself.
    EXPECT_EQ(arbre.get<std::string>("ChaineEtat"), "2102");
}

TEST_F(ArbreEtat, TableDesRetablissements) {
    struct Cas {
        int version;
        const char* chaine; // null: no "ChaineEtat"
        const char* etats;  // from 3333
    };
    const Cas cas[] = {
        {1, "2102", "2102"}, {1, "21", "2103"},   // the row finding no character closes, the next keep theirs
        {1, "", "0333"},     {1, "2x12", "2012"}, // not a digit: closed
        {2, "2102", "3333"}, {1, nullptr, "3333"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.chaine ? c.chaine : "(pas de chaîne)");
        // Starting from 3 everywhere makes it visible which rows were written: a 3 left in the
        // result is a row that the restore did not touch.
        MetsEtats(3, 3, 3, 3);
        // In "2x12" the bad character closes y but still uses up its position, so z and w read 1
        // and 2 as intended. Another version leaves the four rows as they were.
        maRacine->retablisEtat(Arbre(c.version, c.chaine));
        EXPECT_EQ(Etats(), c.etats);
    }
}

// Through the outline's saved state and its text form, hidden rows included.
TEST_F(ArbreEtat, AllerRetourParLEtatDOutlineView) {
    MetsEtats(1, 0, 2, 1);
    // The filter hides x, y and z. Their states must still be written, or the digits would shift
    // onto the wrong rows when read back.
    maRacine->appliquerFiltreChaine(UniChaine("w"), 0, 0);
    EtatDOutlineView etat;
    maRacine->remplisEtat(etat.DonneEtatNoeuds());
    ptree sauve;
    etat.Sauvegarde(sauve);
    std::stringstream xml;
    // Writing real XML and parsing it again checks that the state survives as text, which passing
    // the ptree directly would not show.
    boost::property_tree::write_xml(xml, sauve);

    ptree relu;
    boost::property_tree::read_xml(xml, relu);
    EtatDOutlineView etatRelu;
    etatRelu.Charge(relu);
    // Overwrites the states before restoring, so that "1021" can come from nowhere but the saved
    // data.
    MetsEtats(2, 2, 2, 2);
    maRacine->retablisEtat(etatRelu.DonneEtatNoeuds());
    EXPECT_EQ(Etats(), "1021");
}

TEST_F(ArbreEtat, AppliqueLesEtatsALaVue) {
    // y and w get an open state although they are leaves, to show that the view is not asked to
    // expand them.
    MetsEtats(2, 2, 0, 2);
    VueFactice vue;
    maRacine->appliqueEtatAvecOutlineView(vue);
    // Leaves and the empty group are not touched.
    EXPECT_EQ(vue.journal, "+x ");
    x->setMonEtat(LigneDOV::kFermee);
    // The journal is emptied so that the second check sees just the calls made by the second
    // application. x is expanded in the view at this point and must be collapsed.
    vue.journal.clear();
    maRacine->appliqueEtatAvecOutlineView(vue);
    EXPECT_EQ(vue.journal, "-x ");
}

// ---- Selection mark, values, printing ------------------------------------------------------------

TEST_F(ArbreEtat, MarqueDeSelection) {
    EXPECT_EQ(maRacine->elementSelectionnay(), nullptr);
    // w is marked before y, so the result below depends on the position in the tree and not on the
    // order of marking.
    w->metsSelectionnay(true);
    y->metsSelectionnay(true);
    EXPECT_EQ(maRacine->elementSelectionnay(), y); // pre-order
    // Clears the mark on one row, the first found in pre-order. w keeps its mark, so emptying a
    // double selection takes a second call.
    maRacine->effaceSelection();
    EXPECT_FALSE(y->estSelectionnay());
    EXPECT_EQ(maRacine->elementSelectionnay(), w);
    // The search covers the subtree of the row it is called on; w lies outside x, and y has just
    // been cleared.
    EXPECT_EQ(x->elementSelectionnay(), nullptr);
}

// A loader that supplies fixed values and counts its calls, so the test can tell how often the
// rows ask. Ordinary values and filter data come through two separate methods.
class ChargeurFactice : public LazyLigneDOV {
public:
    std::optional<DictionnaireDOV> chargeValeursAvecLigneDOV(LigneDOV&) override {
        ++valeurs;
        // Returns both columns together, so reading one of them is enough to fill in the other.
        return DictionnaireDOV{{kClefPremiereDOV, UniChaine("chargé")}, {kForce, std::int64_t{7}}};
    }
    std::optional<DictionnaireDOV> chargeDonneesFiltresAvecLigneDOV(LigneDOV&) override {
        ++filtres;
        return DictionnaireDOV{{kClefDegreDOV, std::int64_t{4}}};
    }
    int valeurs = 0;
    int filtres = 0;
};

TEST(LigneDOVValeurs, ChargementParesseux) {
    // ValeurNonChargee marks a key as present but still to be loaded, which differs from a key the
    // row does not have.
    DictionnaireDOV dic{{kClefPremiereDOV, ValeurNonChargee()},
                        {kForce, ValeurNonChargee()},
                        {kClefDegreDOV, ValeurNonChargee()}};
    auto racine = Racine(Liste(LigneDOV::ligneDOVAvecDic(std::move(dic))));
    LigneDOV* ligne = racine->enfantALIndex(0);
    // Without a loader the value stays "not loaded"; an absent key has no value.
    EXPECT_TRUE(std::holds_alternative<ValeurNonChargee>(*ligne->objectForKey(kClefPremiereDOV)));
    EXPECT_EQ(ligne->objectForKey(UniChaine(u"Absente")), nullptr);

    auto chargeur = std::make_shared<ChargeurFactice>();
    // The loader is set on the root alone; the child finds the same one through its parent.
    racine->setLazyHelper(chargeur);
    EXPECT_EQ(ligne->lazyHelper(), chargeur);
    EXPECT_EQ(Titre(ligne), "chargé");
    EXPECT_EQ(DonneEntierValeurDOV(ligne->objectForKey(kForce)), 7); // loaded with the title
    // The degree belongs to the filter data, so this read goes to the second method of the loader
    // and not to the one that gave the title.
    EXPECT_EQ(DonneEntierValeurDOV(ligne->objectForKey(kClefDegreDOV)), 4);
    // Three values were read with one call to each method, so loaded values are stored in the row
    // and not fetched again.
    EXPECT_EQ(chargeur->valeurs, 1);
    EXPECT_EQ(chargeur->filtres, 1);
}

TEST(LigneDOVImpression, RangeesDesLignesDeplieesSeulement) {
    auto racine =
        Racine(Liste(Groupe("g", Liste(Feuille("a"), Feuille("b"))), Groupe("h", Liste(Feuille("c")))));
    // Only "g" has a value in the second column, so the other rows show how a missing value is
    // extracted.
    racine->enfantALIndex(0)->setObject(std::int64_t{2}, kForce);
    VueFactice vue;
    // "g" is expanded in the view and "h" is not, so a and b are extracted while c is left out.
    vue.depliees.insert(racine->enfantALIndex(0));
    std::vector<RangeeExtraiteDOV> rangees;
    // The level passed is that of the root, which produces no row of its own: its children come
    // out at level 1 and theirs at level 2.
    racine->extraitRangeesDuOutlineView(vue, rangees, 0);
    std::string texte;
    for (const RangeeExtraiteDOV& rangee : rangees) {
        // Stops the test if a row lacks a column, since the two indexes below are read without a
        // check.
        ASSERT_EQ(rangee.colonnes.size(), 2u);
        texte += std::to_string(rangee.niveau) + ":" + DonneTexteValeurDOV(&rangee.colonnes[0])->EnUTF8() +
                 ":" +
                 (std::holds_alternative<std::monostate>(rangee.colonnes[1])
                      ? "-"
                      : std::to_string(DonneEntierValeurDOV(&rangee.colonnes[1]))) +
                 " ";
    }
    EXPECT_EQ(texte, "1:g:2 2:a:- 2:b:- 1:h:- ");
}

} // namespace
