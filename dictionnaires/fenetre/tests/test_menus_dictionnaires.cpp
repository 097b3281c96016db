// What the dictionaries window's menus and replace button show, without a window: the favourites
// menu's entries, the history menus' titles, the replacement words and their tooltip, the joined
// ranges of a text selection.

#include "dictionnaires/controle/MotFavori.h"
#include "dictionnaires/fenetre/MenusDictionnaires.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Favoris = std::vector<std::shared_ptr<IFavori>>;
using G = EntreeMenuFavoris::eGenre;

// The type decides where the favourite lands in the menu: these tests expect 17 among the words
// and 16 among the results. Each call makes a new object, so lists of favourites compare by
// pointer, and two favourites for the same word would still differ.
std::shared_ptr<IFavori> Favori(const char* mot, int langue, int type = 17) {
    RequeteDictionnaireImpl requete(UniChaine::DepuisUTF8(mot), RequeteDictionnaireImpl::kTypeMotsProches);
    requete.MetsTypeDictionnaire(type);
    return std::make_shared<MotFavori>(requete, UniChaine(u"Définitions"), langue);
}

// An entry as "genre:titre:tag", the menu as its entries in order.
std::string Texte(const EntreeMenuFavoris& e) {
    // Indexed by the numeric value of the kind, so the names must stay in the order of the
    // enumeration; a kind added or moved there has to be added or moved here too.
    static const char* const kGenres[] = {"sep", "ajouter", "retirer", "modifier", "entete", "mot", "resultat", "autre"};
    std::string texte = kGenres[static_cast<int>(e.genre)];
    // An entry without a title, such as a separator, is reduced to its kind, hence the bare "sep"
    // in the table.
    if (!e.titre.EstVide())
        texte += ":" + e.titre.EnUTF8();
    // Zero is a real tag, the first index of a list, and is written; only a negative tag is left
    // out.
    if (e.tag >= 0)
        texte += ":" + std::to_string(e.tag);
    return texte;
}

std::vector<std::string> Textes(const std::vector<EntreeMenuFavoris>& entrees) {
    std::vector<std::string> textes;
    for (const EntreeMenuFavoris& e : entrees)
        textes.push_back(Texte(e));
    return textes;
}

// The cast is to a reference, so a favourite of another class throws std::bad_cast instead of
// giving an empty title.
std::string TitreMenu(const std::shared_ptr<IFavori>& favori) {
    return dynamic_cast<const MotFavori&>(*favori).DonneTitreMenu().EnUTF8();
}

struct CasMenuFavoris {
    const char* nom;
    // With "?ch*" the mark is dropped and the favourite is made for "ch*" with type 16.
    std::vector<std::pair<const char*, int>> favoris; // word (a "?" first: advanced search), language
    bool multilingue;
    bool pageFavorite;
    // Entries; "#n" stands for the menu title of favourite n.
    std::vector<std::string> attendu;
};

// Found by GoogleTest through the type's namespace; a failure then shows the name of the case
// rather than its raw bytes.
void PrintTo(const CasMenuFavoris& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class MenuFavoris : public ::testing::TestWithParam<CasMenuFavoris> {};

TEST_P(MenuFavoris, DonneSesEntrees) {
    const CasMenuFavoris& cas = GetParam();
    Favoris favoris;
    for (const auto& [mot, langue] : cas.favoris)
        favoris.push_back(mot[0] == '?' ? Favori(mot + 1, langue, 16) : Favori(mot, langue));
    // The expected titles are read from the favourites themselves, so the table checks which
    // favourite stands where and with which tag, not the wording of its title. The favourites must
    // all exist before this loop.
    std::vector<std::string> attendu;
    for (const std::string& e : cas.attendu) {
        // For "mot:#2:1" the mark is at 4: "mot:" is kept, stoul reads 2 and stops at the colon,
        // and ":1" is put back after the title of favourite 2. A mark must be followed by a colon,
        // as substr would throw without one.
        const auto diese = e.find('#');
        attendu.push_back(diese == std::string::npos
                              ? e
                              : e.substr(0, diese) + "    " + TitreMenu(favoris[std::stoul(e.substr(diese + 1))]) +
                                    e.substr(e.find(':', diese)));
    }
    Favoris mots;
    Favoris resultats;
    // Language 1 is the current one in every case; favourites of language 2 can only show up
    // through the "autre" entry.
    std::vector<std::string> textes = Textes(ConstruisMenuFavoris(favoris, 1, cas.multilingue, cas.pageFavorite, mots, resultats));
    // The window indents entries under their header; the table writes them so.
    for (std::string& t : textes)
        if (t.rfind("mot:", 0) == 0 || t.rfind("resultat:", 0) == 0)
            t.insert(t.find(':') + 1, "    ");
    EXPECT_EQ(textes, attendu);
}

// In the last case chat, chien and house are favourites 0, 2 and 3. The French words are listed as
// chat 0, chien 1, but the menu shows the latest first, so chien comes before chat and carries tag
// 1. The names of the cases become test names and must be unique, with letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuFavoris,
    ::testing::Values(
        CasMenuFavoris{"aucun", {}, true, false, {"ajouter:Ajouter aux favoris", "modifier:Modifier les favoris…"}},
        CasMenuFavoris{"pageFavorite", {}, false, true, {"retirer:Retirer des favoris", "modifier:Modifier les favoris…"}},
        CasMenuFavoris{"troisAnglaisSeulement",
                       {{"house", 2}, {"tree", 2}, {"cat", 2}},
                       true,
                       false,
                       {"ajouter:Ajouter aux favoris", "modifier:Modifier les favoris…", "sep",
                        "autre:Aussi 3 favoris anglais…"}},
        CasMenuFavoris{"unAnglais",
                       {{"house", 2}},
                       true,
                       false,
                       {"ajouter:Ajouter aux favoris", "modifier:Modifier les favoris…", "sep",
                        "autre:Aussi 1 favori anglais…"}},
        CasMenuFavoris{"sansAffichageMultilingueNiAutreLangue",
                       {{"house", 2}, {"chat", 1}},
                       false,
                       false,
                       {"ajouter:Ajouter aux favoris", "modifier:Modifier les favoris…", "sep", "entete:Mots",
                        "mot:#1:0"}},
        CasMenuFavoris{"leDernierEnTeteDeSaSectionEtLaRechercheAvanceeDansLesResultats",
                       {{"chat", 1}, {"?ch*", 1}, {"chien", 1}, {"house", 2}},
                       true,
                       false,
                       {"ajouter:Ajouter aux favoris", "modifier:Modifier les favoris…", "sep",
                        "entete:Mots français", "mot:#2:1", "mot:#0:0", "sep", "entete:Résultats français",
                        "resultat:#1:0", "sep", "autre:Aussi 1 favori anglais…"}}),
    [](const ::testing::TestParamInfo<CasMenuFavoris>& info) { return std::string(info.param.nom); });

// The tags index the two lists, in the library's order; a language without favourites keeps them.
TEST(ListesMenuFavoris, LesEtiquettesIndexentLesListesQuiRestentSansFavoriDeLaLangue) {
    const Favoris favoris{Favori("chat", 1), Favori("ch*", 1, 16), Favori("chien", 1), Favori("house", 2)};
    Favoris mots;
    Favoris resultats;
    ConstruisMenuFavoris(favoris, 1, true, false, mots, resultats);
    // Both lists keep the order of the favourites given, unlike the menu, which is reversed.
    EXPECT_EQ(mots, (Favoris{favoris[0], favoris[2]}));
    EXPECT_EQ(resultats, (Favoris{favoris[1]}));
    // The same two lists are passed again on purpose: emptying them first would hide whether the
    // call leaves them alone.
    ConstruisMenuFavoris(Favoris{favoris[3]}, 1, true, false, mots, resultats);
    EXPECT_EQ(mots, (Favoris{favoris[0], favoris[2]}));
    // Here words and results stay together, last favourite first, and the English one is dropped.
    EXPECT_EQ(DonneFavorisPourLangue(favoris, 1), (Favoris{favoris[2], favoris[1], favoris[0]}));
}

// ---- History menus

struct CasHistorique {
    int courant;
    bool arriere;
    std::vector<const char*> attendu;
};

TEST(MenuHistorique, LesPlusProchesDAbord) {
    const std::vector<UniChaine> titres{UniChaine(u"a"), UniChaine(u"b"), UniChaine(u"c"), UniChaine(u"d"),
                                        UniChaine(u"e")};
    // From index 2 of a to e, going back gives b then a, going forward d then e. The current title
    // is never listed, either end gives an empty menu on its side, and -1, no current entry, gives
    // one both ways.
    const CasHistorique cas[] = {
        {2, true, {"b", "a"}}, {2, false, {"d", "e"}}, {0, true, {}},  {4, false, {}},
        {4, true, {"d", "c", "b", "a"}}, {-1, true, {}}, {-1, false, {}},
    };
    for (const CasHistorique& c : cas) {
        std::vector<std::string> obtenu;
        for (const UniChaine& t : TitresMenuHistorique(titres, c.courant, c.arriere))
            obtenu.push_back(t.EnUTF8());
        // The expected titles are turned into strings so that text is compared, not the addresses
        // of the literals.
        EXPECT_EQ(obtenu, std::vector<std::string>(c.attendu.begin(), c.attendu.end()))
            << c.courant << (c.arriere ? " arriere" : " avant");
    }
}

// ---- Replacement

struct CasMots {
    const char* nom;
    std::vector<const char16_t*> mots;
    long index;
    const char16_t* vedette;
    std::vector<const char16_t*> attendus;
    long indexAttendu;
};

TEST(MotsRemplacement, BlancsConsolidesEtVedetteAParDefaut) {
    // Runs of spaces and tabs become one space and the ends are trimmed. A no-break space alone
    // counts as blank. When no word is left, the headword becomes the single word, at index 0; if
    // it is empty too, the list is empty and the index -1.
    const CasMots cas[] = {
        {"blancs seuls retires", {u"  ", u"maison\t de  campagne ", u"\n", u"logis"}, 1, u"maison",
         {u"maison de campagne", u"logis"}, 1},
        {"aucun mot: la vedette", {}, -1, u"maison", {u"maison"}, 0},
        {"que des blancs: la vedette", {u" ", u"\u00A0"}, 2, u"maison", {u"maison"}, 0},
        {"ni mot ni vedette: rien", {u"  "}, -1, u"", {}, -1},
    };
    for (const CasMots& c : cas) {
        std::vector<UniChaine> mots;
        for (const char16_t* m : c.mots)
            mots.emplace_back(m);
        MotsRemplacement attendu;
        for (const char16_t* m : c.attendus)
            attendu.mots.emplace_back(m);
        attendu.index = c.indexAttendu;
        EXPECT_EQ(ConsolideMotsRemplacement(mots, c.index, UniChaine(c.vedette)), attendu) << c.nom;
    }
}

TEST(MotsRemplacement, LeMotDuBoutonEtSaBulle) {
    // Index -1 means no word chosen, and the first one, "logis", is then used.
    MotsRemplacement mots{{UniChaine(u"logis"), UniChaine(u"une demeure  de\tcampagne au bord de l’eau")}, -1};
    EXPECT_EQ(DonneMotRemplacement(mots), UniChaine(u"logis"));
    mots.index = 1;
    // The word comes back with its double space and tab untouched; only the tooltip tidies them.
    EXPECT_EQ(DonneMotRemplacement(mots), mots.mots[1]);
    // Past the end of the two words the answer is empty, with no fallback to the first word as for
    // -1.
    mots.index = 5;
    EXPECT_TRUE(DonneMotRemplacement(mots).EstVide());
    EXPECT_TRUE(DonneMotRemplacement(MotsRemplacement{}).EstVide());

    // No-break spaces inside the guillemets; the word shortened after five spaces.
    EXPECT_EQ(BulleRemplacement(true, UniChaine(u"logis")), UniChaine(u"Remplacer dans le texte par «\u00A0logis\u00A0»"));
    // The tooltip's text has single spaces and stops after "au", where its fifth space would have
    // been, with an ellipsis in place of the rest.
    EXPECT_EQ(BulleRemplacement(true, mots.mots[1]),
              UniChaine(u"Remplacer dans le texte par «\u00A0une demeure de campagne au…\u00A0»"));
    // With false the word is left out of the tooltip even though one is passed.
    EXPECT_EQ(BulleRemplacement(false, UniChaine(u"logis")), UniChaine(u"Remplacer dans le texte"));
}

TEST(SelectionReelle, DeuxPlagesJointesParUnEspace) {
    // The space goes between ranges only: a single range gets none, and no range at all gives an
    // empty string.
    EXPECT_EQ(JoinsPlagesSelectionnees({UniChaine(u"belle"), UniChaine(u"maison")}), UniChaine(u"belle maison"));
    EXPECT_EQ(JoinsPlagesSelectionnees({UniChaine(u"seule")}), UniChaine(u"seule"));
    EXPECT_TRUE(JoinsPlagesSelectionnees({}).EstVide());
}

} // namespace
