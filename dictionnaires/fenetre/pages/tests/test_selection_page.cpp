// What a page view keeps of what its page pushes: the selection's rectangles (checked), the hover of
// the selection-menu button, the selection's context, the items of the lookup menus and the sizes of a
// definition popover.

#include "dictionnaires/fenetre/pages/SelectionPage.h"
#include "lexivor/XMLGenerateurOuvrage.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

UniChaine U(const char* texte) { return UniChaine::DepuisUTF8(texte); }

} // namespace

// A refused text gives a default RectanglePage, so refusal shows in the value itself and the
// reader reports no separate error.
TEST(RectanglesPage, SeulsLesRectanglesPossiblesSontPris) {
    struct Cas {
        const char* texte;
        RectanglePage attendu;
    };
    // Spaces around braces and numbers are allowed, but the nested braces are required: four bare
    // numbers are refused, and so is "1-2", which starts like a number but does not end as one.
    const Cas cas[] = {
        {"{{10, 20}, {30, 40}}", {10, 20, 30, 40}},
        {" { {1.5,2.5} , {3,4} } ", {1.5, 2.5, 3, 4}},
        {"{{-10, -20}, {30, 40}}", {-10, -20, 30, 40}}, // a place above the document is a place
        {"{{10, 20}, {-30, 40}}", {}},                   // negative width
        {"{{10, 20}, {30, -1}}", {}},
        {"{{10, 20}, {1e9, 40}}", {}},                   // huge
        {"{{1e400, 20}, {30, 40}}", {}},                 // not finite
        {"{{nan, 20}, {30, 40}}", {}},
        {"{{10, 20}, {30, 40}, {5, 5}}", {}},            // another field
        {"{{10, 20}, {30}}", {}},
        {"10 20 30 40", {}},
        {"", {}},
        {"{{1-2, 20}, {30, 40}}", {}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(LisRectanglePage(c.texte), c.attendu) << c.texte;
    // The point tested is the origin written in the refused text: it would be found inside if the
    // reader kept the place and dropped only the bad width.
    const RectanglePage vide = LisRectanglePage("{{10, 20}, {-30, 40}}");
    EXPECT_FALSE(vide.Contient(10, 20));
}

TEST(RectanglesPage, UneListeGardeUnRectangleVideParMorceauMalFormeEtEstBornee) {
    // The text splits into four pieces: a rectangle, nothing, "bidon" and a rectangle. Each bad
    // piece keeps its place as an empty rectangle, so the last one stays at index 3.
    const std::vector<RectanglePage> r = LisRectanglesSelection("{{0, 0}, {10, 10}};;bidon;{{20, 0}, {5, 5}}");
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0], (RectanglePage{0, 0, 10, 10}));
    EXPECT_TRUE(r[1].EstVide());
    EXPECT_TRUE(r[2].EstVide());
    EXPECT_EQ(r[3], (RectanglePage{20, 0, 5, 5}));
    // An empty text gives no rectangle at all, unlike the empty piece between two separators
    // above.
    EXPECT_TRUE(LisRectanglesSelection("").empty());
    std::string beaucoup;
    for (int i = 0; i < 5000; ++i)
        beaucoup += "{{0, 0}, {1, 1}};";
    // A list past the limit is cut to it, not refused whole.
    EXPECT_EQ(LisRectanglesSelection(beaucoup).size(), kNbMaxRectangles);
}

TEST(SurvolSelection, LeBoutonVientApresLeRepos_PasSiLaSourisEstRepartie) {
    using A = SurvolSelection::eAction;
    // One object goes through all the steps below, so their order matters. It holds only the
    // state; the action it returns tells the caller to start the timer, hide the button or do
    // nothing.
    SurvolSelection survol;
    // This covers x from 100 to 150 and y from 100 to 120: (110, 105) and (120, 110) are inside,
    // (10, 10) and (300, 300) outside.
    survol.MetsRectangles({{100, 100, 50, 20}});
    EXPECT_EQ(survol.MetsSouris(10, 10), A::kRien);
    EXPECT_EQ(survol.MetsSouris(110, 105), A::kLanceMinuterie);
    EXPECT_EQ(survol.MetsSouris(120, 110), A::kRien); // still inside: one timer
    EXPECT_TRUE(survol.MinuterieEnAttente());
    // Leaving asks to hide the button even though the delay had not run out and no button was
    // shown yet.
    EXPECT_EQ(survol.MetsSouris(300, 300), A::kCacheBouton);
    EXPECT_FALSE(survol.MinuterieEcoulee()); // left before the delay: no button
    // Resting: the button shows, and its rectangle keeps it shown while the mouse goes onto it.
    EXPECT_EQ(survol.MetsSouris(110, 105), A::kLanceMinuterie);
    EXPECT_TRUE(survol.MinuterieEcoulee());
    // The button covers x from 152 to 168, beyond the selection's right edge at 150. The point
    // (160, 108) is therefore inside only thanks to this rectangle; without it the move would hide
    // the button.
    survol.AjouteRectangleBouton({152, 100, 16, 16});
    EXPECT_EQ(survol.MetsSouris(160, 108), A::kRien);
    EXPECT_TRUE(survol.SourisDansSelection());
    // New rectangles drop the button's: the test runs again at the last position.
    survol.MetsRectangles({{100, 100, 50, 20}});
    // Teste takes no position: it uses the last one, (160, 108), which is now in no rectangle.
    EXPECT_EQ(survol.Teste(), A::kCacheBouton);
    // A forged position is outside everything.
    EXPECT_EQ(survol.MetsSouris(std::numeric_limits<double>::quiet_NaN(), 105), A::kRien);
}

TEST(ContexteSelection, BlancsSimplesCoupeApresLeCinquiemeEspaceEtOffsetVerifie) {
    // "le chat" starts at 5, after "Voir ", and is 7 characters long.
    const std::optional<ContexteSelection> c = FaisContexteSelection(U("le chat"), U("Voir le chat noir"), 5);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->vedette, U("le chat"));
    EXPECT_EQ(c->phrase, U("Voir le chat noir"));
    EXPECT_EQ(c->offset, 5);
    EXPECT_EQ(c->longueur, 7);
    // Each run of blanks, tabs and line breaks becomes one space, then the text is cut at its
    // fifth space, the one after "cinq", and an ellipsis replaces the rest.
    const std::optional<ContexteSelection> long_ =
        FaisContexteSelection(U("un  deux\ttrois\nquatre cinq six sept"), U("un deux trois quatre cinq six sept"), 0);
    ASSERT_TRUE(long_);
    EXPECT_EQ(long_->vedette, U("un deux trois quatre cinq\u2026"));
    // The length is that of the shortened headword, ellipsis included, not that of the selected
    // text.
    EXPECT_EQ(long_->longueur, long_->vedette.Longueur());
    // The sentence has 17 characters, so 18 is past its end. A negative, fractional or infinite
    // offset gives no context either.
    for (double offset : {-1.0, 18.0, 2.5, std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(FaisContexteSelection(U("le chat"), U("Voir le chat noir"), offset)) << offset;
    // A selection made only of blanks has no headword left, so there is no context even at a valid
    // offset.
    EXPECT_FALSE(FaisContexteSelection(U(" \n "), U("Voir"), 0));
    EXPECT_EQ(LienRecherchePourContexte(*c), XMLGenerateurOuvrage::DonneLienMotCliquay(U("le chat")));
}

TEST(MenusPage, UnElementDeRechercheParTitre) {
    // After the type and the title come three flags: has a controller, is an auxiliary page, is
    // available. Only true, false, true gives an item.
    const std::vector<OuvrageOffert> offerts = {
        {17, U("Définitions de « chat »"), true, false, true},
        {17, U("Définitions de « chat »"), true, false, true}, // the page's own work is the definitions
        {2, U("Synonymes de « chat »"), false, false, true},   // no controller
        {5, U("Cooccurrences de « chat »"), true, true, true}, // auxiliary page
        {13, U("Conjugaison de « chat »"), true, false, false}, // not available
        {3, U("Antonymes de « chat »"), true, false, true},
    };
    const std::vector<ElementMenuPage> elements = ElementsMenuRecherche(offerts);
    // Of the six works offered, three fail on a flag and the two equal titles share one item,
    // which leaves types 17 and 3 in the order offered.
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0].typeDictionnaire, 17);
    EXPECT_EQ(elements[1].typeDictionnaire, 3);
    EXPECT_EQ(elements[1].genre, ElementMenuPage::eGenre::kRecherche);
}

TEST(MenusPage, RemplacerUnMotEnGrasPlusieursEnSousMenu) {
    // There is no item when replacing is not allowed or when there is no word to put in.
    EXPECT_FALSE(ElementMenuRemplacement(false, {U("chat")}));
    EXPECT_FALSE(ElementMenuRemplacement(true, {}));
    const std::optional<ElementMenuPage> un = ElementMenuRemplacement(true, {U("matou")});
    ASSERT_TRUE(un);
    EXPECT_EQ(un->genre, ElementMenuPage::eGenre::kRemplace);
    // The title ends with a space because the word is not part of it: motGras carries it apart.
    EXPECT_EQ(un->titre, U("Remplacer dans le texte par "));
    EXPECT_EQ(un->motGras, U("matou"));
    EXPECT_EQ(un->objet, U("matou"));
    // Proposals are tidied as a selection is: blanks made single, then a cut at the fifth space,
    // so "a b c d e f g" shows as "a b c d e" with an ellipsis.
    const std::optional<ElementMenuPage> plusieurs =
        ElementMenuRemplacement(true, {U("matou"), U("minet  de\ngouttière"), U("a b c d e f g")});
    ASSERT_TRUE(plusieurs);
    EXPECT_EQ(plusieurs->genre, ElementMenuPage::eGenre::kSousMenu);
    EXPECT_EQ(plusieurs->titre, U("Remplacer dans le texte"));
    // The parent item carries the first word as its object, although its title names none.
    EXPECT_EQ(plusieurs->objet, U("matou"));
    ASSERT_EQ(plusieurs->sousElements.size(), 3u);
    EXPECT_EQ(plusieurs->sousElements[1].titre, U("minet de gouttière"));
    EXPECT_EQ(plusieurs->sousElements[1].objet, U("minet de gouttière"));
    EXPECT_EQ(plusieurs->sousElements[2].titre, U("a b c d e\u2026"));
    EXPECT_EQ(plusieurs->sousElements[2].genre, ElementMenuPage::eGenre::kRemplace);
}

TEST(TaillesPhylactere, ParGenreEtZoom) {
    namespace T = TaillesPhylactere;
    struct Cas {
        const char* nom;
        int genre;
        double zoom, hauteurDocument, largeurCorps;
        TailleVue initiale, ideale;
    };
    // Genre 0 scales 340 by 115 to 510 by 172.5 at zoom 1.5 and ignores the document's size. Genre
    // 1 follows the document's height up to 320. Genres 3 and 9 also widen to the body, 245 to 300
    // and 120 to 150, but never narrow below the first width.
    const Cas cas[] = {
        {"locution, document de 500", 1, 1, 500, 200, {216, 75}, {216, 320}},
        {"locution, document de 40", 1, 1, 40, 200, {216, 75}, {216, 40}},
        {"genre 0 au zoom 1,5", 0, 1.5, 60, 300, {510, 172.5}, {510, 172.5}},
        {"genre 3, 300 de large", 3, 1, 100, 300, {245, 245}, {300, 115}},
        {"genre 3, 200 de large", 3, 1, 100, 200, {245, 245}, {245, 115}},
        {"genre 9, plus large", 9, 1, 20, 150, {120, 25}, {150, 20}},
        {"genre 10, étroit", 10, 1, 18, 100, {245, 20}, {245, 18}},
        {"genre 8", 8, 1, 600, 100, {280, 35}, {280, 320}},
        {"genre inconnu", 42, 1, 10, 100, {340, 115}, {340, 115}},
    };
    for (const Cas& c : cas) {
        const TailleVue initiale = T::Initiale(c.genre, c.zoom);
        EXPECT_EQ(initiale, c.initiale) << c.nom;
        // The last argument is the scroller's width. With 0 there is nothing to add, so the
        // announced size equals the ideal one.
        const T::Resultat r =
            T::ApresMesure(c.genre, c.zoom, {c.hauteurDocument, c.largeurCorps}, initiale.largeur, 0);
        EXPECT_EQ(r.ideale, c.ideale) << c.nom;
        EXPECT_EQ(r.annoncee, c.ideale) << c.nom;
    }
}

TEST(TaillesPhylactere, UnAscenseurQuiPrendDeLaPlaceElargitLaTailleAnnonceeSeulement) {
    // A document of 500 passes the limit of 320 and needs a scroller, so the announced width is
    // 216 + 15 = 231 while the ideal width stays 216.
    const TaillesPhylactere::Resultat r = TaillesPhylactere::ApresMesure(1, 1, {500, 200}, 216, 15);
    EXPECT_EQ(r.ideale, (TailleVue{216, 320}));
    EXPECT_EQ(r.annoncee, (TailleVue{231, 320}));
    // It fits: no scroller.
    EXPECT_EQ(TaillesPhylactere::ApresMesure(1, 1, {40, 200}, 216, 15).annoncee, (TailleVue{216, 40}));
}

TEST(TaillesPhylactere, UnePageSansZoomDonneLeZoom1EtUneMesureForgeeEstIgnoree) {
    EXPECT_EQ(TaillesPhylactere::Zoom(std::nullopt), 1);
    EXPECT_EQ(TaillesPhylactere::Zoom(0.0), 1);
    EXPECT_EQ(TaillesPhylactere::Zoom(-2.0), 1);
    EXPECT_EQ(TaillesPhylactere::Zoom(std::numeric_limits<double>::quiet_NaN()), 1);
    EXPECT_EQ(TaillesPhylactere::Zoom(1.5), 1.5);
    // A zoom of 0 used as it stands would give an empty popover; taken as 1, it gives the normal
    // first size.
    EXPECT_EQ(TaillesPhylactere::Initiale(1, TaillesPhylactere::Zoom(0.0)), (TailleVue{216, 75}));
    struct Cas {
        double hauteur, largeur;
        bool prise;
    };
    // Both numbers must be finite, not negative and not huge; one bad number refuses the whole
    // measure.
    const Cas cas[] = {{40, 200, true}, {-1, 200, false}, {40, -1, false}, {1e9, 200, false},
                       {40, std::numeric_limits<double>::infinity(), false}};
    for (const Cas& c : cas)
        EXPECT_EQ(TaillesPhylactere::LisMesure(c.hauteur, c.largeur).has_value(), c.prise) << c.hauteur << " " << c.largeur;
}
