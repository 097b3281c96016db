// What the corrector's menus and toolbar show for a command mask: the contextual menus' items in
// order with their separators, the multi-command segments, the Corrector menu's verbs, the bubble's
// commands. The masks are set directly.

#include "correcteur/controle/CommandesCorrecteur.h"
#include "correcteur/fenetre/MenusCorrecteur.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace menus_correcteur;

namespace {

// The items as they read in the menu: "title/tag", and "—" for a separator (before the first item
// of a group that follows items).
std::vector<std::string> Lis(const GroupesMenu& groupes) {
    std::vector<std::string> lignes;
    for (const auto& groupe : groupes) {
        // The separator depends on what has already been written, not on the group's index, so
        // empty groups leave no leading, doubled or trailing "—". Groups {}, {a}, {}, {b} read as
        // a, —, b.
        if (!groupe.empty() && !lignes.empty())
            lignes.push_back("—");
        // The tag is printed in decimal, so an expected line also fixes the command bits:
        // "Ignorer" alone reads 64, "Ignorer ces cas" reads 66, the verb's bit plus that of
        // several cases. Changing a command's value breaks these strings even when the menu looks
        // the same.
        for (const menus_correcteur::Element& e : groupe)
            lignes.push_back(e.titre.EnUTF8() + "/" + std::to_string(e.tag));
    }
    return lignes;
}

// Fills only what the mask tables vary. The other fields keep the defaults of Contexte, and a test
// that needs the row's state, groups or articles sets them on the returned copy.
Contexte Menu(int type, std::uint64_t montrees, bool ensemble = true) {
    Contexte c;
    c.type = type;
    c.montrees = montrees;
    c.casIdentiquesEnsemble = ensemble;
    return c;
}

using Lignes = std::vector<std::string>;

} // namespace

// Each row gives the whole menu, so an extra item, a missing separator or a changed order fails
// it. A verb generally takes its wording from a qualifier bit: without one, ignore still gives a
// plain "Ignorer", while correct and restore give no item.
TEST(MenusCorrecteur, ContenuDesMenusContextuels) {
    // Shared by the first two rows, so that the setting alone accounts for their opposite order:
    // identical cases come first when it is on, second when it is off.
    const std::uint64_t unCasIdentique = CmdCeCas | CmdCasIdentiques | CmdCorriger;
    const struct {
        const char* nom;
        Contexte contexte;
        // An empty list is a real expectation here: the menu must have no item at all.
        Lignes attendu;
    } cas[] = {
        {"texte, cas identiques, réglage actif",
         Menu(kMenuTexte, unCasIdentique, true),
         {"Corriger les cas identiques/12", "Corriger ce cas/9"}},
        {"texte, cas identiques, réglage inactif",
         Menu(kMenuTexte, unCasIdentique, false),
         {"Corriger ce cas/9", "Corriger les cas identiques/12"}},
        {"rangée seule avec cas identiques",
         Menu(kMenuRangee, CmdCasIdentiques | CmdCorriger),
         {"Corriger ces cas/12", "—", "Rechercher.../0"}},
        {"plusieurs rangées",
         Menu(kMenuRangee, CmdPlusieursCas | CmdCorriger | CmdIgnorer),
         {"Corriger ces cas/10", "Ignorer ces cas/66", "—", "Rechercher.../0"}},
        {"ignorer sans qualificatif", Menu(kMenuTexte, CmdIgnorer), {"Ignorer/64"}},
        {"corriger ou rétablir sans qualificatif : rien", Menu(kMenuTexte, CmdCorriger | CmdRetablir), {}},
        {"réactiver ce cas", Menu(kMenuTexte, CmdCeCas | CmdReactiver), {"Réactiver ce cas/257"}},
        {"les premiers groupes vides : la navigation d'abord, sans séparateur",
         Menu(kMenuTexte, CmdDetectionPrecedente | CmdDetectionSuivante | CmdInhiberDialogues),
         {"Détection précédente/512", "Détection suivante/1024", "—",
          "Inhiber certaines détections dans les dialogues/17179869184"}},
        {"paires exclusives : la première seule",
         Menu(kMenuTexte, CmdRegler | CmdReglages | CmdExplication | CmdFermerExplication |
                              CmdNatureFonction | CmdFermerNatureFonction),
         {"Régler…/16384", "Explication/32768", "Nature et fonction/131072"}},
        {"paires exclusives : la seconde sans la première",
         Menu(kMenuTexte, CmdReglages | CmdFermerExplication | CmdFermerNatureFonction),
         {"Réglages…/8192", "Fermer explication/65536", "Fermer nature et fonction/262144"}},
        {"ajouter l'emporte sur afficher dans le dictionnaire",
         Menu(kMenuTexte, CmdAjouterMot | CmdAfficherDansDicoPerso | CmdDocumentOriginal),
         {"Ajouter à un dictionnaire personnel…/4096", "Modifier dans le document original/8388608"}},
        {"la marge",
         Menu(kMenuRegle, CmdInhiberDialogues),
         {"Inhiber certaines détections dans les dialogues/17179869184"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Lis(ComposeMenuContextuel(c.contexte)), c.attendu);
    }
}

// The list's answers and the settings read: the occurrences entry by the row's state, the ignored
// detections' title by the setting, the groups' and articles' entries with what they carry.
TEST(MenusCorrecteur, EntreesVenuesDuContexte) {
    Contexte c = Menu(kMenuRangee, CmdDetectionsIgnorees | CmdGroupesDetections | CmdArticlesGuides);
    // Only the address matters: the groups' entry must carry back the same pointer, which is
    // compared and not read through, so a plain int can stand for a prism.
    int prisme = 0;
    c.groupes = {{&prisme, UniChaine("Détections de même classe")}};
    // The article's key holds the number in the high 32 bits and the language in the low 32. The
    // menu tag packs them the other way round: language 1 and article 1204 give 2^30 + 1204 =
    // 1073743028.
    c.articles = {{UniChaine("Article « Accord »"), (std::uint64_t{1204} << 32) | 1}};
    // Both states flip together, and their titles go opposite ways: true offers to hide the
    // occurrences, but to show the ignored detections, since these are then hidden.
    for (const bool ouverte : {false, true}) {
        c.rangeeMultipleOuverte = ouverte;
        c.masquerIgnorees = ouverte;
        const GroupesMenu g = ComposeMenuContextuel(c);
        // The size is asserted before the indexing, here and for the groups below, so that a
        // missing entry ends the test instead of being read out of bounds.
        ASSERT_EQ(g[0].size(), 1u);
        EXPECT_EQ(g[0][0].action, ouverte ? eAction::kMasquerCasIdentiques : eAction::kAfficherCasIdentiques);
        EXPECT_EQ(g[0][0].titre.EnUTF8(), ouverte ? "Masquer les occurrences" : "Afficher les occurrences");
        ASSERT_EQ(g[1].size(), 3u);
        EXPECT_EQ(g[1][0].titre.EnUTF8(),
                  ouverte ? "Afficher les détections ignorées" : "Masquer les détections ignorées");
        EXPECT_EQ(g[1][1].prisme, &prisme);
        EXPECT_EQ(g[1][1].tag, CmdGroupesDetections);
        // The search entry closes this group, after the ignored detections and the groups of
        // detections, with no separator between them.
        EXPECT_EQ(g[1][2].action, eAction::kRechercherCas);
        ASSERT_EQ(g[3].size(), 1u);
        EXPECT_EQ(g[3][0].action, eAction::kGramDiag);
        // Language 1 in the top bits, article number in the others.
        EXPECT_EQ(g[3][0].tag, (std::uint64_t{1} << 30) | 1204);
    }
    // Out of the list's row menu, the list is not asked.
    c.type = kMenuTexte;
    // The context still holds the open row left by the last pass of the loop, so only the menu's
    // type can empty this group. The group keeps its place in the result, which is why Lis has to
    // skip empty ones.
    EXPECT_TRUE(ComposeMenuContextuel(c)[0].empty());
}

// Segment 0 shows correct or restore, 1 ignore or reactivate, 2 the personal dictionary. Correct
// wins when restore is active too, and a segment with nothing active falls back to its first
// command, disabled. Identical cases add a menu only to an enabled segment; "ne plus signaler"
// alone enables segment 1 and gives it its menu, even beside reactivate.
TEST(MenusCorrecteur, SegmentsDuBoutonMultiCommande) {
    using M = eMenuSegment;
    const struct {
        std::uint64_t actifs;
        int segment;
        std::string image;
        std::uint64_t tag;
        bool actif;
        M menu;
    } cas[] = {
        {CmdRetablir, 0, "retablirTemplate", CmdRetablir, true, M::kAucun},
        {CmdRetablir | CmdCasIdentiques, 0, "retablirTemplate", CmdRetablir, true, M::kCorriger},
        {0, 0, "corrigerTemplate", CmdCorriger, false, M::kAucun},
        {CmdCasIdentiques, 0, "corrigerTemplate", CmdCorriger, false, M::kAucun},
        {CmdCorriger | CmdRetablir, 0, "corrigerTemplate", CmdCorriger, true, M::kAucun},
        {CmdCorriger | CmdCasIdentiques, 0, "corrigerTemplate", CmdCorriger, true, M::kCorriger},
        {CmdNePlusSignaler, 1, "ignorerTemplate", CmdIgnorer, true, M::kIgnorer},
        {CmdNePlusSignaler | CmdReactiver, 1, "ignorerTemplate", CmdIgnorer, true, M::kIgnorer},
        {CmdIgnorer, 1, "ignorerTemplate", CmdIgnorer, true, M::kAucun},
        {CmdIgnorer | CmdCasIdentiques, 1, "ignorerTemplate", CmdIgnorer, true, M::kIgnorer},
        {0, 1, "ignorerTemplate", CmdIgnorer, false, M::kAucun},
        // Reactivate: its menu as restore's, only for identical cases.
        {CmdReactiver, 1, "retablirTemplate", CmdReactiver, true, M::kAucun},
        {CmdReactiver | CmdCasIdentiques, 1, "retablirTemplate", CmdReactiver, true, M::kIgnorer},
        {CmdDicoPerso, 2, "ajouterTemplate", CmdDicoPerso, true, M::kAucun},
        {0, 2, "ajouterTemplate", CmdDicoPerso, false, M::kAucun},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << "masque " << c.actifs << " segment " << c.segment);
        // The state is copied out of the returned collection, so the checks below do not depend on
        // how long that collection lives. The cast only suits the unsigned index.
        const EtatSegment e = DonneEtatSegmentsMulti(c.actifs)[static_cast<std::size_t>(c.segment)];
        EXPECT_EQ(e.image, c.image);
        EXPECT_EQ(e.tag, c.tag);
        EXPECT_EQ(e.actif, c.actif);
        EXPECT_EQ(e.menu, c.menu);
    }
    // The help texts follow the segment's command.
    EXPECT_EQ(DonneEtatSegmentsMulti(CmdRetablir)[0].bulle, 32);
    EXPECT_EQ(DonneEtatSegmentsMulti(CmdReactiver)[1].bulle, 34);
    // A disabled segment has its help text too: the mask is 0 here.
    EXPECT_EQ(DonneEtatSegmentsMulti(0)[2].bulle, 35);
}

// The item's verb switches to the active one of its pair, correct with restore or ignore with
// reactivate. "Identical cases" is kept from the item's own tag; otherwise the active mask chooses
// between "ce cas" and "ces cas", and the new tag holds the verb alone. So correct this case, with
// several cases to restore, becomes "Rétablir ces cas" tagged CmdRetablir, and the fourth row
// starts from that tag to go back.
TEST(MenusCorrecteur, VerbesDuMenuCorrecteur) {
    const struct {
        std::uint64_t tag;
        std::uint64_t actives;
        std::string titre; // empty: left alone
        // Not compared when the title is empty.
        std::uint64_t nouveau;
    } cas[] = {
        {CmdCorriger | CmdCeCas, CmdPlusieursCas | CmdRetablir, "Rétablir ces cas", CmdRetablir},
        {CmdCorriger | CmdCasIdentiques, CmdPlusieursCas | CmdRetablir, "Rétablir les cas identiques",
         CmdRetablir | CmdCasIdentiques},
        {CmdCorriger | CmdCeCas, CmdCeCas | CmdCorriger, "Corriger ce cas", CmdCorriger},
        {CmdRetablir, CmdPlusieursCas | CmdCorriger, "Corriger ces cas", CmdCorriger},
        {CmdIgnorer | CmdCeCas, CmdCeCas | CmdReactiver, "Réactiver ce cas", CmdReactiver},
        {CmdReactiver | CmdCasIdentiques, CmdIgnorer, "Ignorer les cas identiques",
         CmdIgnorer | CmdCasIdentiques},
        {CmdUniformiser | CmdIgnorer, CmdReactiver, "", 0},
        {CmdNePlusSignaler, CmdReactiver, "", 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.tag);
        const auto verbe = AjusteVerbeMenuCorrecteur(c.tag, c.actives);
        // No verb is returned for tags outside the two pairs, even when they contain CmdIgnorer,
        // as the row with CmdUniformiser does. There is then nothing to dereference, hence the
        // continue.
        if (c.titre.empty()) {
            EXPECT_FALSE(verbe);
            continue;
        }
        ASSERT_TRUE(verbe);
        EXPECT_EQ(verbe->titre.EnUTF8(), c.titre);
        EXPECT_EQ(verbe->tag, c.nouveau);
    }
}

// When both bits of a pair are set, opening wins over closing. Each function looks at its own pair
// only: the nature and function bit leaves the explanation inactive, and the reverse, with tag 0,
// no title and no key.
TEST(MenusCorrecteur, ExplicationEtNatureSeReferment) {
    const struct {
        std::uint64_t actifs;
        bool nature;
        bool actif;
        std::uint64_t tag;
        std::string titre;
        // '+' goes with the opening command and '-' with the closing one; 0 means no key.
        char touche;
    } cas[] = {
        {CmdExplication | CmdFermerExplication, false, true, CmdExplication, "Explication", '+'},
        {CmdFermerExplication, false, true, CmdFermerExplication, "Fermer explication", '-'},
        {CmdNatureFonction, false, false, 0, "", 0},
        {CmdNatureFonction, true, true, CmdNatureFonction, "Nature et fonction", '+'},
        {CmdFermerNatureFonction, true, true, CmdFermerNatureFonction, "Fermer nature et fonction", '-'},
        {CmdExplication, true, false, 0, "", 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.actifs << (c.nature ? " nature" : " explication"));
        const EtatBascule e = c.nature ? DonneEtatNatureFonction(c.actifs) : DonneEtatExplication(c.actifs);
        EXPECT_EQ(e.actif, c.actif);
        EXPECT_EQ(e.tag, c.tag);
        EXPECT_EQ(e.titre.EnUTF8(), c.titre);
        EXPECT_EQ(e.touche, c.touche);
    }
}
