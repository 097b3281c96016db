// The links of the generated pages: each page's kinds read from a table of links, the readers of
// what a link names, and the builders read back, through the address a page writes as well.

#include "lexivor/DonneesVisuelFormatQuillane.h"
#include "lexivor/Lexivor.h"
#include "lexivor/LiensPages.h"
#include "lexivor/ResultatsRechercheAvancee.h"
#include "lexivor/XMLGenerateurConjugaisons.h"
#include "lexivor/XMLGenerateurDefinitions.h"
#include "lexivor/XMLGenerateurHistorique.h"
#include "lexivor/XMLGenerateurMultiMots.h"
#include "lexivor/XMLGenerateurOuvrage.h"
#include "lexivor/XMLGenerateurSynonymes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks that the links written into generated pages are recognised by the page that owns them and
// can be read back unchanged. The first tests feed each page's DonneTypeLien a table of links with
// the kind expected, then the shared list of malformed links, which must give the "no kind" value.
// The later tests go the other way: a builder turns texts or numbers into a link and the matching
// reader must return the same values, in some cases after a trip through DonneURL and
// DonneLienDeURL. The last test alone changes global state, the list of data folders, and puts it
// back.
struct CasLien {
    const char16_t* lien;
    // An int, because enumerators of different pages and bare numbers such as 100 or 80 are stored
    // in the same struct.
    int type;
};

// Lets the tables stay bare UTF-16 literals: the string object is made at the point of use, for
// the call under test and again for the failure message.
UniChaine U(const char16_t* texte) {
    return UniChaine(texte);
}

// What every page's kind reader must give for text that is not a link of its own.
const std::vector<const char16_t*> kLiensMalformes = {
    u"",
    u"_",
    u"?",
    u"%",
    u"homographe_%",
    u"homographe_%4",
    u"homographe_%G1",
    u"homographe_%C3%A9",
    u"homographe_a_b",
    u"homographe_",
    u"homographe_x?a=b",
    u"homographe_x?a",
    u"vedette_a=b",
    u"guide_2",
    u"guide_deux_57",
    u"guide_2_57_x_y",
    u"guide_2_99999999999",
    u"guide_-2_57",
    u"guidemarque_2_57",
    u"guidemarque_2_57_",
    u"phylactere_1_2_3_4_5",
    u"phylactere_1_2_3_x_5_id",
    u"phylactere_1_2_3_4_5_",
    u"ressource_../x",
    u"ressource_/etc/passwd",
    u"ressource_.cache",
    u"ressource_a/b",
    u"menuselection_x",
    u"rien?a=b",
    u"wikipedia:",
    u"wikipedia:\u0001",
    u"é_x",
    u"nom inconnu_x",
    u"quildico:",
};

TEST(LiensPages, LesGenresDesLiensCommunsAToutesLesPages) {
    // The rows also fix what is optional. The "quildico:" prefix does not change the kind, a guide
    // link may carry a third field with a search text, and a phylactere link has six fields or
    // eight, its second number being allowed to be negative.
    const std::vector<CasLien> cas = {
        {u"homographe_fr-chat.12-nom-0", XMLGenerateurOuvrage::kLienHomographe},
        {u"quildico:homographe_fr-chat.12-nom-0", XMLGenerateurOuvrage::kLienHomographe},
        {u"vedette_fr-chat.12", XMLGenerateurOuvrage::kLienVedette},
        {u"guide_2_57", XMLGenerateurOuvrage::kLienArticleGuides},
        {u"guide_1_1204_accord du participe", XMLGenerateurOuvrage::kLienArticleGuides},
        {u"motcliquay_chevaux", XMLGenerateurOuvrage::kLienMotCliquay},
        {u"wikipedia:Cheval", XMLGenerateurOuvrage::kLienWikipedia},
        {u"phylactere_10_-20_300_40_1_id7", XMLGenerateurOuvrage::kLienPhylactere},
        {u"phylactere_10_20_300_40_2_id7_fr-chat.12_3", XMLGenerateurOuvrage::kLienPhylactere},
        {u"menuselection", XMLGenerateurOuvrage::kLienMenuSelection},
        {u"resultats", XMLGenerateurOuvrage::kLienResultats},
        {u"alphabet", XMLGenerateurOuvrage::kLienAlphabetPhonetique},
        {u"voirdef_fr-chat.12", XMLGenerateurOuvrage::kLienVoirDefinitions},
        {u"dernieretat", XMLGenerateurOuvrage::kLienDernierEtat},
        {u"guidemarque_1_30_tableau", XMLGenerateurOuvrage::kLienArticleGuidesMarque},
        {u"ressource_conjugaison.pdf", XMLGenerateurOuvrage::kLienRessource},
        {u"rien", XMLGenerateurOuvrage::kLienInerte},
        // A bare text is looked up in the page; so is a link of another page.
        {u"cheval", XMLGenerateurOuvrage::kLienAucun},
        {u"dico_chat", XMLGenerateurOuvrage::kLienAucun},
        {u"def-synonymes", XMLGenerateurOuvrage::kLienAucun},
    };
    for (const CasLien& c : cas)
        EXPECT_EQ(XMLGenerateurOuvrage::DonneTypeLien(U(c.lien)), c.type) << U(c.lien).EnUTF8();
    // A refusal is not an error: it gives kLienAucun, the same value as the bare text "cheval".
    // The list holds near misses, such as "guide_2" with no article, "guide_2_99999999999" whose
    // number does not fit in 32 bits, "homographe_%4" with a cut escape, and "homographe_a_b",
    // where a raw "_" makes one field too many.
    for (const char16_t* lien : kLiensMalformes)
        EXPECT_EQ(XMLGenerateurOuvrage::DonneTypeLien(U(lien)), XMLGenerateurOuvrage::kLienAucun)
            << U(lien).EnUTF8();
}

TEST(LiensPages, LesGenresDesLiensDesDefinitions) {
    using G = XMLGenerateurDefinitions;
    // Which fields may be empty depends on the position: "def-carte_x_cheval_" is accepted with an
    // empty last field, while "def-carte_x__y" is refused for its empty middle one. A kind without
    // fields refuses one ("def-rien_x"), and a well-formed link of the common set,
    // "homographe_fr-chat.12", has no kind for this reader.
    const std::vector<CasLien> cas = {
        {u"def-rien", G::kLienRien},
        {u"def-masquedefsloc", G::kLienMasqueDefsLocutions},
        {u"def-perso_3f2a", G::kLienMotPerso},
        {u"def-mot_fr-cheval.88", G::kLienMot},
        {u"def-vedette_cheval", G::kLienVedette},
        {u"def-illus_412", G::kLienIllustration},
        {u"def-inerte", G::kLienInerte},
        {u"def-conjugaison", G::kLienConjugaison},
        {u"def-conjpronominale", G::kLienConjugaisonPronominale},
        {u"def-champlexical", G::kLienChampLexical},
        {u"def-historique", G::kLienHistorique},
        {u"def-synonymes", G::kLienSynonymes},
        {u"def-locfautives", G::kLienLocutionsFautives},
        {u"def-carte_x_cheval_", G::kLienCarte},
        {u"def-recherche_mot%3Dche*", G::kLienRechercheAvancee},
        {u"def-proches_chevals", G::kLienMotsProches},
        {u"def-chargeloc", G::kLienChargeLocutions},
        {u"def-carte_x__y", G::kLienAucun},
        {u"def-illus_douze", G::kLienAucun},
        {u"def-rien_x", G::kLienAucun},
        {u"def-perso_", G::kLienAucun},
        {u"homographe_fr-chat.12", G::kLienAucun},
    };
    for (const CasLien& c : cas)
        EXPECT_EQ(G::DonneTypeLien(U(c.lien)), c.type) << U(c.lien).EnUTF8();
    // None of these links starts with "def-", so they only show that foreign or broken text is
    // refused. Malformed links with this page's own prefix belong in the table above; the same
    // holds for the other pages.
    for (const char16_t* lien : kLiensMalformes)
        EXPECT_EQ(G::DonneTypeLien(U(lien)), G::kLienAucun) << U(lien).EnUTF8();
}

TEST(LiensPages, LesGenresDesLiensDesSynonymes) {
    using G = XMLGenerateurSynonymes;
    // This page's kinds are characters, running from '(' (40) to '.' (46), with '\0' for no kind.
    // Written as literals instead of enumerator names, they make the test fail if the enumeration
    // is renumbered.
    const std::vector<std::pair<const char16_t*, char>> cas = {
        {u"syn-groupe", '('},
        {u"syn-mot_fr-rapide.3", ')'},
        {u"syn-texte_vite (fam.)", '*'},
        {u"syn-vedette", '+'},
        {u"syn-phyltexte_vite", ','},
        {u"syn-phylcontraire_lent", '-'},
        {u"syn-phylmot_fr-lent.4", '.'},
        {u"syn-mot", '\0'},
        {u"syn-vedette_x", '\0'},
        {u"syn-texte_", '\0'},
        {u"homographe_fr-chat.12", '\0'},
    };
    for (const auto& [lien, type] : cas)
        EXPECT_EQ(G::DonneTypeLien(U(lien)), type) << U(lien).EnUTF8();
    for (const char16_t* lien : kLiensMalformes)
        EXPECT_EQ(G::DonneTypeLien(U(lien)), G::kLienAucun) << U(lien).EnUTF8();
}

TEST(LiensPages, LesGenresDesLiensDesConjugaisonsDeLHistoireDesResultats) {
    // These links carry their data as key=value pairs after "?". The list may be empty
    // ("conj-affiche?") or missing ("conj-script"), but a key without "=" makes the whole link
    // invalid, and so does a field added with "_".
    const std::vector<CasLien> conjugaisons = {
        {u"conj-options?temps=3", 100},
        {u"conj-marque?mode=2&temps=1", 101},
        {u"conj-script", 102},
        {u"conj-verbe?pronominal=1", 103},
        {u"conj-affiche?", 104},
        {u"conj-phonetique", 105},
        {u"conj-affiche_x", 0},
        {u"conj-affiche?temps", 0},
        {u"def-rien", 0},
    };
    for (const CasLien& c : conjugaisons)
        EXPECT_EQ(XMLGenerateurConjugaisons::DonneTypeLien(U(c.lien)), c.type) << U(c.lien).EnUTF8();

    // The field after "hist-mot" is a flag that must be 0 or 1, matching the bool given to
    // DonneLienMot. A 2, a missing flag or an empty fragment after it gives 0, no kind.
    const std::vector<CasLien> historique = {
        {u"hist-mot_0_fr-cheval.88", 80},
        {u"hist-mot_1_fr-cheval.88", 80},
        {u"hist-inerte", 81},
        {u"hist-mot_2_fr-cheval.88", 0},
        {u"hist-mot_1_", 0},
        {u"hist-mot_fr-cheval.88", 0},
    };
    for (const CasLien& c : historique)
        EXPECT_EQ(XMLGenerateurHistorique::DonneTypeLien(U(c.lien)), c.type) << U(c.lien).EnUTF8();

    // Two forms live side by side here: the word link (3) takes a field after "_" and refuses
    // pairs, as "ra-mot_a?x=y" shows, whereas "ra-page_3" is refused because the page number must
    // come as a pair. Kind 15 is recognised although its name lacks the "ra-" prefix.
    const std::vector<CasLien> resultats = {
        {u"ra-affichage?colonnes=3", 1},
        {u"ra-page?page=4", 2},
        {u"ra-mot_fr-cheval.88", 3},
        {u"ra-tri?tri=mot&ordre=1", 4},
        {u"ra-apercu?masquer=true", 5},
        {u"ra-option?SlmtFormeCanonique=vrai", 6},
        {u"ra-groupe?groupe=2", 7},
        {u"ra-deplie?ligne=9", 8},
        {u"ra-ajoutdicoperso?mot=zorglub", 9},
        {u"ra-colonnes?categorie=1", 10},
        {u"ra-rafraichis?origine=rechercheAvancee", 11},
        {u"ra-relance", 12},
        {u"ra-langue?langue=2", 13},
        {u"ra-alphabet", 14},
        {u"ajouterOverlay?delai_initial=0&delai_chargement=2000", 15},
        {u"ra-mot_", 0},
        {u"ra-page_3", 0},
        {u"ra-mot_a?x=y", 0},
    };
    for (const CasLien& c : resultats)
        EXPECT_EQ(ResultatsRechercheAvancee::DonneTypeLien(U(c.lien)), c.type) << U(c.lien).EnUTF8();

    for (const char16_t* lien : kLiensMalformes) {
        EXPECT_EQ(XMLGenerateurConjugaisons::DonneTypeLien(U(lien)), 0) << U(lien).EnUTF8();
        EXPECT_EQ(XMLGenerateurHistorique::DonneTypeLien(U(lien)), 0) << U(lien).EnUTF8();
        EXPECT_EQ(ResultatsRechercheAvancee::DonneTypeLien(U(lien)), 0) << U(lien).EnUTF8();
        // The pair reader checks the link's name as well: "rien?a=b" holds a well-formed pair, yet
        // nothing may be returned, since the link is not one of this page's.
        EXPECT_TRUE(ResultatsRechercheAvancee::DonneClesValeurs(U(lien)).empty()) << U(lien).EnUTF8();
    }
}

TEST(LiensPages, LesGenresDesLiensDesMotsInconnusEtLeursChamps) {
    using G = XMLGenerateurMultiMots;
    // One link with its expected kind and its expected fields, in order. The fields are the pieces
    // after "_"; key=value pairs do not count, so links written with "?" expect an empty list.
    struct Cas {
        const char16_t* lien;
        G::eTypeLienMM type;
        std::vector<std::u16string> champs;
    };
    const std::vector<Cas> cas = {
        {u"mm-ajoutdicoperso_zorglub_1", G::kLienAjoutDicoPerso, {u"zorglub", u"1"}},
        {u"mm-definitions_fr-cheval.88", G::kLienDefinitions, {u"fr-cheval.88"}},
        {u"mm-combi_fr-cheval.88_12", G::kLienCombinatoire, {u"fr-cheval.88", u"12"}},
        {u"mm-synonymes_fr-cheval.88_monture", G::kLienSynonymes, {u"fr-cheval.88", u"monture"}},
        {u"mm-antonymes_fr-rapide.3_lent", G::kLienAntonymes, {u"fr-rapide.3", u"lent"}},
        {u"mm-definition_fr-cheval.88_2_cheval_chevaux",
         G::kLienDefinition,
         {u"fr-cheval.88", u"2", u"cheval", u"chevaux"}},
        {u"mm-locution_fr-cheval.88_1_3_cheval", G::kLienLocution, {u"fr-cheval.88", u"1", u"3", u"cheval"}},
        {u"mm-locutionmarquee_fr-cheval.88_1_3_cheval",
         G::kLienLocutionMarquee,
         {u"fr-cheval.88", u"1", u"3", u"cheval"}},
        {u"mm-script?action=ouvre", G::kLienScript, {}},
        {u"mm-parametres?a=1&b=2", G::kLienParametres, {}},
        {u"mm-inerte", G::kLienInerte, {}},
        {u"mm-langue?langue=2", G::kLienLangue, {}},
        // The page counts the fields each kind needs: a link with too many still has its kind.
        {u"mm-synonymes_a_b_c", G::kLienSynonymes, {u"a", u"b", u"c"}},
        {u"mm-inconnu_a", G::kLienAucun, {}},
    };
    for (const Cas& c : cas) {
        // The vector starts with a leftover entry so that a reader which appends to it, or leaves
        // it alone when there are no fields, fails the size check.
        std::vector<UniChaine> champs{UniChaine(u"reste")};
        EXPECT_EQ(G::DonneTypeLien(U(c.lien), champs), c.type) << U(c.lien).EnUTF8();
        // Must stop the test on a mismatch: the loop below indexes the expected fields with the
        // size of the vector read, and would run past their end if it were longer.
        ASSERT_EQ(champs.size(), c.champs.size()) << U(c.lien).EnUTF8();
        for (std::size_t i = 0; i < champs.size(); ++i)
            EXPECT_EQ(champs[i].u16(), c.champs[i]);
    }
    // Pairs are read by a separate call and keep the order of the link, so index 1 is "b". The
    // size is asserted first because that index would be invalid in a shorter list.
    const lexivor::liens::Paires paires = G::DonneClesValeurs(U(u"mm-parametres?a=1&b=2"));
    ASSERT_EQ(paires.size(), 2u);
    EXPECT_EQ(paires[1].first, U(u"b"));
    EXPECT_EQ(paires[1].second, U(u"2"));
    for (const char16_t* lien : kLiensMalformes) {
        // On refusal the output must be emptied too, so a caller that looks at the fields without
        // checking the kind finds none from an earlier link.
        std::vector<UniChaine> champs{UniChaine(u"reste")};
        EXPECT_EQ(G::DonneTypeLien(U(lien), champs), G::kLienAucun) << U(lien).EnUTF8();
        EXPECT_TRUE(champs.empty());
    }
}

TEST(LiensPages, UnLienVersUnArticleDesGuidesSeRelit) {
    // The article number sits in the upper 32 bits and the language in the lower 32. The value is
    // widened to 64 bits before the shift, since shifting a 32-bit integer by 32 is undefined.
    const std::uint64_t article = (std::uint64_t{1204} << 32) | 2u; // language 2, article 1204
    // Holds the characters that have a meaning in links ("_", "?", "&", "=", "%") besides accents
    // and quotation marks. Left unescaped, the "_" alone would split the search text into two
    // fields, a shape refused above as "guide_2_57_x_y".
    const UniChaine recherche(u"accord_du participe? « à & = % »");

    const UniChaine lien = XMLGenerateurOuvrage::DonneLienArticleGuides(article, recherche);
    EXPECT_EQ(XMLGenerateurOuvrage::DonneTypeLien(lien), XMLGenerateurOuvrage::kLienArticleGuides);
    EXPECT_EQ(XMLGenerateurOuvrage::DonneArticleGuides(lien), article);
    EXPECT_EQ(XMLGenerateurOuvrage::DonneChaineRechercheGuide(lien), recherche);

    // As the page view hands it over: the address of the page, its escapes replaced.
    const UniChaine url = lexivor::liens::DonneURL(lien);
    // No character outside this set may appear in the address. "_", "?", "&" and "=" are absent
    // from it, so even the separators between fields have to be written in another form, which
    // DonneLienDeURL must undo.
    EXPECT_EQ(
        url.EnUTF8().find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-.~%:"),
        std::string::npos)
        << url.EnUTF8();
    const std::optional<UniChaine> relu = lexivor::liens::DonneLienDeURL(url);
    // An assertion, because the optional is dereferenced on the next lines.
    ASSERT_TRUE(relu.has_value());
    EXPECT_EQ(XMLGenerateurOuvrage::DonneArticleGuides(*relu), article);
    EXPECT_EQ(XMLGenerateurOuvrage::DonneChaineRechercheGuide(*relu), recherche);

    // Without a search text, and with a mark.
    const UniChaine simple = XMLGenerateurOuvrage::DonneLienArticleGuides(article);
    // Without a search text the third field is left out altogether, with no trailing "_". The
    // language comes first: the low half gives 2, the high half 1204.
    EXPECT_EQ(simple, UniChaine(u"guide_2_1204"));
    EXPECT_EQ(XMLGenerateurOuvrage::DonneArticleGuides(simple), article);
    EXPECT_TRUE(XMLGenerateurOuvrage::DonneChaineRechercheGuide(simple).EstVide());
    // Starts with another text so that the comparison below proves the reader wrote the mark.
    UniChaine marque(u"autre");
    // The mark contains a "_" of its own, which must come back as part of the mark and not as a
    // further field.
    const UniChaine avecMarque =
        XMLGenerateurOuvrage::DonneLienArticleGuidesAvecMarque(article, UniChaine(u"tableau_2"));
    EXPECT_EQ(XMLGenerateurOuvrage::DonneTypeLien(avecMarque),
              XMLGenerateurOuvrage::kLienArticleGuidesMarque);
    EXPECT_EQ(XMLGenerateurOuvrage::DonneArticleGuidesAvecMarque(avecMarque, &marque), article);
    EXPECT_EQ(marque, UniChaine(u"tableau_2"));
    // Each reader answers only for its own kind.
    EXPECT_EQ(XMLGenerateurOuvrage::DonneArticleGuides(avecMarque), 0u);
    // Zero means "no article of this kind". The mark still holds "tableau_2" from the successful
    // call, so the next check shows that a failed read clears it.
    EXPECT_EQ(XMLGenerateurOuvrage::DonneArticleGuidesAvecMarque(lien, &marque), 0u);
    EXPECT_TRUE(marque.EstVide());
    for (const char16_t* faux : kLiensMalformes) {
        EXPECT_EQ(XMLGenerateurOuvrage::DonneArticleGuides(U(faux)), 0u) << U(faux).EnUTF8();
        EXPECT_TRUE(XMLGenerateurOuvrage::DonneChaineRechercheGuide(U(faux)).EstVide());
    }
}

TEST(LiensPages, LesLecteursDesLiensCommunsRendentCeQueLesConstructeursYOntMis) {
    using X = XMLGenerateurOuvrage;
    // Texts chosen to strain the escaping: separators, typographic signs, control characters, a
    // character that takes two UTF-16 units, and a lone surrogate (0xD800), which is not valid
    // Unicode text. Equality after the round trip means that code units are kept as they are,
    // without repair or replacement.
    const std::vector<UniChaine> textes = {
        UniChaine(u"fr-cheval.88-nom-0"),
        UniChaine(u"MR1|cheval|nom|88|0"),
        UniChaine(u"a_b?c&d=e%f"),
        UniChaine(u"l’été « chaud »"),
        UniChaine(u"ligne\nsuivante\t\u0001"),
        UniChaine(u"\U0001F40E cheval"),
        UniChaine(std::u16string{u'x', char16_t(0xD800), u'y'}),
    };
    for (const UniChaine& t : textes) {
        // One reader serves both the homograph and the "voirdef" links, so only DonneTypeLien can
        // tell which of the two a fragment came from.
        EXPECT_EQ(X::DonneFragmentEncodayHomographeOuVoirDef(X::DonneLienHomographe(t)), t) << t.EnUTF8();
        EXPECT_EQ(X::DonneFragmentEncodayHomographeOuVoirDef(X::DonneLienVoirDefinitions(t)), t);
        EXPECT_EQ(X::DonneTypeLien(X::DonneLienVoirDefinitions(t)), X::kLienVoirDefinitions);
        EXPECT_EQ(X::DonneFragmentEncodayVedette(X::DonneLienVedette(t)), t);
        EXPECT_EQ(X::DonneMotDansMotCliquay(X::DonneLienMotCliquay(t)), t);
        // The kinds do not mix.
        EXPECT_TRUE(X::DonneFragmentEncodayVedette(X::DonneLienHomographe(t)).EstVide());
        // A reader given a link of another kind returns an empty text, not that link's field.
        EXPECT_TRUE(X::DonneMotDansMotCliquay(X::DonneLienVedette(t)).EstVide());
    }
    EXPECT_EQ(X::DonneArticleWikipedia(X::DonneLienWikipedia(UniChaine(u"Cheval de Przewalski"))),
              UniChaine(u"Cheval de Przewalski"));
    // The same article link, this time through the page address, with letters outside ASCII that
    // have to be escaped and restored.
    const std::optional<UniChaine> wiki =
        lexivor::liens::DonneLienDeURL(lexivor::liens::DonneURL(X::DonneLienWikipedia(UniChaine(u"Équidé"))));
    ASSERT_TRUE(wiki.has_value());
    EXPECT_EQ(X::DonneArticleWikipedia(*wiki), UniChaine(u"Équidé"));
    EXPECT_EQ(X::DonneNomRessource(X::DonneLienRessource(UniChaine(u"tableaux été.pdf"))),
              UniChaine(u"tableaux été.pdf"));
    // The kinds whose link is a bare name. Kind 3 needs data, so DonneLienSimple returns an empty
    // text for it instead of a link that could not be read.
    for (const int type : {7, 8, 9, 11, 14})
        EXPECT_EQ(X::DonneTypeLien(X::DonneLienSimple(type)), type);
    EXPECT_TRUE(X::DonneLienSimple(3).EstVide());
}

TEST(LiensPages, LesConstructeursDesPagesSeRelisent) {
    // Contains the separators used by both link forms, "_" for fields and "?", "&", "=" for pairs,
    // as well as the escape sign itself, so a builder that forgets to escape one of them changes
    // what is read back.
    const UniChaine texte(u"vite_fait & bien ? = %");
    UniChaine lu;

    using S = XMLGenerateurSynonymes;
    XMLGenerateurSynonymes::DonneChDansLien(S::DonneLien(S::kLienTexte, texte), lu);
    EXPECT_EQ(lu, texte);
    S::DonneChDansLienPhylactere(S::DonneLien(S::kLienTextePhylactereBis, texte), lu);
    EXPECT_EQ(lu, texte);
    // The popup reader refuses a link of the ordinary text kind, and has to empty the output,
    // which still holds the text of the previous call.
    S::DonneChDansLienPhylactere(S::DonneLien(S::kLienTexte, texte), lu);
    EXPECT_TRUE(lu.EstVide());
    EXPECT_EQ(S::DonneIdentificateurDansLien(S::DonneLien(S::kLienMot, texte)), texte);
    EXPECT_EQ(S::DonneIdentificateurDansLienPhylactere(S::DonneLien(S::kLienMotPhylactere, texte)), texte);
    EXPECT_EQ(S::DonneTypeLien(S::DonneLienSimple(S::kLienVedette)), S::kLienVedette);
    EXPECT_TRUE(S::DonneLienSimple(S::kLienMot).EstVide());

    using D = XMLGenerateurDefinitions;
    EXPECT_EQ(D::DonneIdentMotPerso(D::DonneLienMotPerso(texte)), texte);
    EXPECT_EQ(D::DonneFragmentDansLien(D::DonneLienMot(texte)), texte);
    EXPECT_EQ(D::DonneVedetteDansLien(D::DonneLienVedette(texte)), texte);
    EXPECT_EQ(D::DonneNoIllus(D::DonneLienIllustration(412)), 412);
    // -1 marks a link that is not an illustration, which keeps it apart from any picture number.
    EXPECT_EQ(D::DonneNoIllus(D::DonneLienVedette(texte)), -1);
    UniChaine x, mot, chaine;
    // The last component is empty here and the call still succeeds, in line with
    // "def-carte_x_cheval_" in the table of kinds. The "_" inside "carte_1" must not be taken for
    // a separator.
    EXPECT_TRUE(D::DonneComposantCarteXDuMotY(D::DonneLienCarte(UniChaine(u"carte_1"), texte, UniChaine()), x,
                                              mot, chaine));
    EXPECT_EQ(x, UniChaine(u"carte_1"));
    EXPECT_EQ(mot, texte);
    EXPECT_TRUE(chaine.EstVide());
    // A link of another kind gives false and clears the outputs, which were filled by the call
    // before.
    EXPECT_FALSE(D::DonneComposantCarteXDuMotY(D::DonneLienMot(texte), x, mot, chaine));
    EXPECT_TRUE(x.EstVide() && mot.EstVide());
    EXPECT_EQ(D::DonneChaineRechercheAvanceeRapide(D::DonneLienRechercheAvancee(texte)), texte);
    EXPECT_EQ(D::DonneChaineMotsProches(D::DonneLienMotsProches(texte)), texte);
    // The ten kinds of this page that take no field; the number given to the builder must be the
    // one the kind reader returns.
    for (const int type : {20, 21, 27, 28, 29, 30, 31, 32, 33, 39})
        EXPECT_EQ(D::DonneTypeLien(D::DonneLienSimple(type)), type);
    // Anchors are followed inside the page only when they begin with "_".
    EXPECT_EQ(D::NomAncreLocutionsFautives()[0], u'_');
    EXPECT_EQ(D::NomAncrePremierSurlignement()[0], u'_');

    // Starts false and is expected true after the first read, then false after the second: the
    // reader has to write the flag both ways, not just set it.
    bool versDefinitions = false;
    EXPECT_EQ(XMLGenerateurHistorique::DonneFragmentDansLien(
                  XMLGenerateurHistorique::DonneLienMot(texte, true), &versDefinitions),
              texte);
    EXPECT_TRUE(versDefinitions);
    EXPECT_EQ(XMLGenerateurHistorique::DonneFragmentDansLien(
                  XMLGenerateurHistorique::DonneLienMot(texte, false), &versDefinitions),
              texte);
    EXPECT_FALSE(versDefinitions);
    EXPECT_EQ(XMLGenerateurHistorique::DonneTypeLien(XMLGenerateurHistorique::DonneLienInerte()), 81);

    // The second value contains "&" and "=". Unescaped, it would end at "&" and the rest would be
    // read as a third pair, so the comparison with the original list would fail.
    const lexivor::liens::Paires options = {{UniChaine(u"temps"), UniChaine(u"3")},
                                            {UniChaine(u"sujet"), texte}};
    for (const int type : {100, 101, 102, 103, 104, 105}) {
        const UniChaine lien = XMLGenerateurConjugaisons::DonneLien(type, options);
        EXPECT_EQ(XMLGenerateurConjugaisons::DonneTypeLien(lien), type);
        EXPECT_EQ(XMLGenerateurConjugaisons::DonneClesValeurs(lien), options);
    }

    std::vector<UniChaine> champs;
    // The empty third field has to keep its place: if it were dropped, "chevaux" would move from
    // index 2 + 1 to index 2 and be taken for another component.
    const std::vector<UniChaine> mis = {texte, UniChaine(u"2"), UniChaine(), UniChaine(u"chevaux")};
    EXPECT_EQ(XMLGenerateurMultiMots::DonneTypeLien(
                  XMLGenerateurMultiMots::DonneLien(XMLGenerateurMultiMots::kLienDefinition, mis), champs),
              XMLGenerateurMultiMots::kLienDefinition);
    EXPECT_EQ(champs, mis);

    for (int type = 1; type <= 15; ++type) {
        // The word link is left out because its data is a "_" field and it refuses pairs; it has
        // its own builder, checked after the loop.
        if (type == ResultatsRechercheAvancee::kLienMot)
            continue;
        const UniChaine lien = ResultatsRechercheAvancee::DonneLien(type, options);
        EXPECT_EQ(ResultatsRechercheAvancee::DonneTypeLien(lien), type);
        EXPECT_EQ(ResultatsRechercheAvancee::DonneClesValeurs(lien), options);
    }
    EXPECT_EQ(ResultatsRechercheAvancee::DonneTypeLien(
                  ResultatsRechercheAvancee::DonneLienMot(UniChaine(u"fr-a.1"))),
              3);
    // The word link of the results is split at "_" by the page: its second piece is the fragment.
    EXPECT_EQ(ResultatsRechercheAvancee::DonneLienMot(UniChaine(u"fr-a.1")).Jetonise(u'_')[1],
              UniChaine(u"fr-a.1"));
}

TEST(LiensPages, LesVariantesDeContenuSeDistinguentDuContenuNormal) {
    const XMLGenerateurOuvrage::VarianteContenu normale;
    EXPECT_TRUE(normale.EstNormale());
    const std::vector<const XMLGenerateurOuvrage::VarianteContenu*> variantes = {
        &XMLGenerateurOuvrage::VariantePhylactere(), &XMLGenerateurOuvrage::VarianteDiaporama(),
        &XMLGenerateurOuvrage::VarianteDevinerMot(), &XMLGenerateurOuvrage::VarianteDevinerMotPatrimoine()};
    for (std::size_t i = 0; i < variantes.size(); ++i) {
        EXPECT_FALSE(variantes[i]->EstNormale());
        // Starting at i + 1 compares each pair once, six comparisons for four variants, and never
        // a variant with itself. The objects are compared, not their addresses.
        for (std::size_t j = i + 1; j < variantes.size(); ++j)
            EXPECT_NE(*variantes[i], *variantes[j]);
    }
}

TEST(LiensPages, SansDonneesDImagesIlNYAPasDIllustrations) {
    // Data folders without an "illustrations" folder.
    const std::vector<UniChemin> avant = lexivor::DonneDossiersDonnees();
    // The folder list is global to the process, so the previous one was saved first; without that,
    // later tests would look for their data in this folder.
    lexivor::MetsDossiersDonnees({UniChemin::DepuisNatif(LEXIVOR_DONNEES_ESSAI)});
    // A null pointer is the expected answer when there is no picture data. The check does not stop
    // the test when it fails, so the folders are restored in that case too.
    EXPECT_EQ(visuel::DonneesVisuelFormatQuillane::PreteInstance(), nullptr);
    lexivor::MetsDossiersDonnees(avant);
}

} // namespace
