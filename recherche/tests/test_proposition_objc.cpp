// The proposal rows: the term's colour by the first flag it has, the complement glued to the term in
// grey, the detailed row's information line and summary, the simple row's complement.

#include "recherche/PropositionObjC.h"
#include "guides/ItemResultatRechercheGuide.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Mot = CtrlBibliotheque::MotResultat;

// Light grey is expected as the selected-state colour of the complement and of the mark label; the
// mid grey below is the resting colour of the complement and of the simple row's category.
constexpr CouleurRVBA kGrisClair{170, 170, 170, 255};
constexpr CouleurRVBA kGris{128, 128, 128, 255};

// Builds a proposal from literals. The defaults leave no flags and empty texts, so a test names
// only the fields it depends on. The result is owned: tests of the term builder keep it and pass a
// reference, while the row builders take it over as a temporary and expose it again through the
// row.
std::unique_ptr<Mot> Entree(const char16_t* mot, unsigned drapeaux = 0, const char16_t* complement = u"",
                            const char16_t* marque = u"", const char16_t* categorie = u"",
                            const char16_t* resume = u"") {
    auto entree = std::make_unique<Mot>(nullptr);
    entree->monMot = UniChaine(mot);
    entree->mesDrapeaux = drapeaux;
    entree->monComplement = UniChaine(complement);
    entree->maMarque = UniChaine(marque);
    entree->maCategorie = UniChaine(categorie);
    entree->monResume = UniChaine(resume);
    return entree;
}

// An empty colour means the term's run must carry no colour attribute at all, which differs from
// carrying black.
struct CasCouleur {
    unsigned drapeaux;
    std::optional<CouleurRVBA> couleur;
};

class CouleurTerme : public testing::TestWithParam<CasCouleur> {};

// The complement is empty here, so the term must come out as one single run; the attributes read
// at index 0 then hold for the whole word. The size of 12 must pass through unchanged from the
// font given to the builder.
TEST_P(CouleurTerme, LePremierDrapeauDuRougeAuVertDonneLaCouleur) {
    const auto entree = Entree(u"chat", GetParam().drapeaux);
    const TexteAttribue terme =
        PropositionObjC::attributedStringTermeAvecProposition(*entree, PoliceTexte{UniChaine(), 12});
    ASSERT_EQ(terme.DonneRuns().size(), 1u);
    EXPECT_EQ(terme.DonneAttributsA(0).couleur, GetParam().couleur);
    EXPECT_EQ(terme.DonneAttributsA(0).police->taille, 12);
}

// Combined flags pin the ranking: red with green gives red, blue with green gives blue, and green
// shows only when neither of the others is set. The last case has a flag that brings no colour.
INSTANTIATE_TEST_SUITE_P(
    Drapeaux, CouleurTerme,
    testing::Values(CasCouleur{Mot::kRouge | Mot::kVert, PropositionObjC::couleurRougeAlertes()},
                    CasCouleur{Mot::kBleu | Mot::kVert, CouleurRVBA{0, 0, 255, 255}},
                    CasCouleur{Mot::kVert, PropositionObjC::couleurVertMotsProches()},
                    CasCouleur{Mot::kCorrect, std::nullopt}));

TEST(PropositionObjC, LeComplementSuitLeTermeSansSeparateurEnGris) {
    const auto entree = Entree(u"chat", Mot::kRouge, u" (n.)");
    const TexteAttribue terme =
        PropositionObjC::attributedStringTermeAvecProposition(*entree, PoliceTexte{UniChaine(), 12});
    // The space before the bracket belongs to the complement itself; the builder adds nothing
    // between the two. "chat" fills indexes 0 to 3, so index 4 is the first character of the
    // complement's run.
    EXPECT_EQ(terme.DonneTexte(), UniChaine(u"chat (n.)"));
    const AttributsTexte& complement = terme.DonneAttributsA(4);
    EXPECT_EQ(complement.couleur, kGris);
    EXPECT_EQ(complement.couleurSelection, kGrisClair);
    EXPECT_EQ(complement.police, terme.DonneAttributsA(0).police);
    // The term's own run turns white when selected.
    EXPECT_FALSE(terme.DonneAttributsA(0).couleurSelection);
    // An empty complement must add no character: the length stays at the 4 letters of "chat".
    EXPECT_EQ(PropositionObjC::attributedStringTermeAvecProposition(*Entree(u"chat"), PoliceTexte{}).Longueur(), 4);
}

struct CasInformation {
    const char16_t* marque;
    const char16_t* categorie;
    const char16_t* attendu;
};

class InformationDetaillee : public testing::TestWithParam<CasInformation> {};

// The information line must exist even when mark and category are both empty, in which case it is
// an empty text rather than an absent one. The assertion tests the outer value first, since the
// inner one can't be read without it.
TEST_P(InformationDetaillee, LaMarqueEnCapitalesPuisLaCategorie) {
    const RangeeProposition r = PropositionObjC::infosAvecPropositionPourAffichageDetaille(
        Entree(u"chat", 0, u"", GetParam().marque, GetParam().categorie));
    ASSERT_TRUE(r.detaillee && r.detaillee->cardinalitay);
    EXPECT_EQ(r.detaillee->cardinalitay->DonneTexte(), UniChaine(GetParam().attendu));
}

// Each part brings its own prefix: a spaced dash before the mark, a comma and a space before the
// category. The category's prefix does not depend on the mark, so a category alone starts with the
// comma. Only the mark is put in capitals: "fam." with "verbe" gives " – FAM., verbe".
INSTANTIATE_TEST_SUITE_P(Cas, InformationDetaillee,
                         testing::Values(CasInformation{u"", u"", u""},
                                         CasInformation{u"", u"nom masculin", u", nom masculin"},
                                         CasInformation{u"fam.", u"", u" \u2013 FAM."},
                                         CasInformation{u"fam.", u"verbe", u" \u2013 FAM., verbe"}));

TEST(PropositionObjC, LigneDetaillee) {
    const RangeeProposition r = PropositionObjC::infosAvecPropositionPourAffichageDetaille(
        Entree(u"chat", Mot::kVert, u"", u"fam.", u"nom", u"un <i>félin</i>"));
    ASSERT_TRUE(r.detaillee);
    EXPECT_EQ(r.forme, UniChaine(u"chat"));
    EXPECT_EQ(r.ouvrage, UniChaine(u"Dicos"));
    ASSERT_TRUE(r.proposition);
    EXPECT_EQ(r.proposition->monMot, UniChaine(u"chat"));
    EXPECT_TRUE(r.EstDesDicos());
    // The title in the bold 13-point system font, green for close words.
    const AttributsTexte& titre = r.detaillee->titre.DonneAttributsA(0);
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    EXPECT_EQ(titre.police, (PoliceTexte{UniChaine(), 13, PoliceTexte::kGraisseGrasse}));
    EXPECT_EQ(titre.couleur, PropositionObjC::couleurVertMotsProches());
    // The label: 9 points, dark blue, light grey when selected; the category dark grey at 12 points.
    const TexteAttribue& info = *r.detaillee->cardinalitay;
    // The line here is " – FAM., nom". Indexes 0 to 2 are the spaced dash, still at the title's 13
    // points, index 3 is the "F" of the mark, and the last index falls inside the category.
    const AttributsTexte& tiret = info.DonneAttributsA(0);
    EXPECT_EQ(tiret.police->taille, 13);
    const AttributsTexte& marque = info.DonneAttributsA(3);
    EXPECT_EQ(marque.police->taille, 9);
    EXPECT_EQ(marque.couleur, PropositionObjC::couleurBleuFonce());
    EXPECT_EQ(marque.couleurSelection, kGrisClair);
    const AttributsTexte& categorie = info.DonneAttributsA(info.Longueur() - 1);
    EXPECT_EQ(categorie.police->taille, 12);
    EXPECT_EQ(categorie.couleur, (CouleurRVBA{85, 85, 85, 255}));
    // The summary read from its markup, in the start-up family at 11 points, cut at its tail.
    ASSERT_TRUE(r.detaillee->resumay);
    const TexteAttribue& resumay = *r.detaillee->resumay;
    // The tags are gone from the text, and the italics cover indexes 3 to 7, so index 4 lies
    // inside them while index 0 is in the plain part before.
    EXPECT_EQ(resumay.DonneTexte(), UniChaine(u"un félin"));
    const AttributsTexte& italique = resumay.DonneAttributsA(4);
    ASSERT_TRUE(italique.police);
    EXPECT_TRUE(italique.police->italique);
    EXPECT_EQ(italique.police->famille, UniChaine("Helvetica Neue"));
    EXPECT_EQ(italique.police->taille, 11);
    ASSERT_TRUE(resumay.DonneAttributsA(0).paragraphe);
    EXPECT_EQ(resumay.DonneAttributsA(0).paragraphe->coupure, StyleParagraphe::kTronqueFin);
    EXPECT_EQ(resumay.DonneAttributsA(0).paragraphe->hauteurLigneMax, 12);
}

// Unlike the detailed row, the category stands here without a leading comma, there is no summary
// and no form is set. The complement is present even for an empty category, so a reader can rely
// on it.
TEST(PropositionObjC, LigneSimpleAToujoursUnComplement) {
    for (const char16_t* categorie : {u"", u"adjectif"}) {
        const RangeeProposition r =
            PropositionObjC::infosAvecPropositionPourAffichageSimple(Entree(u"vert", 0, u"", u"", categorie));
        ASSERT_TRUE(r.detaillee && r.detaillee->cardinalitay);
        EXPECT_EQ(r.detaillee->cardinalitay->DonneTexte(), UniChaine(categorie));
        EXPECT_FALSE(r.detaillee->resumay);
        EXPECT_FALSE(r.forme);
        EXPECT_EQ(r.ouvrage, UniChaine(u"Dicos"));
        EXPECT_EQ(r.detaillee->titre.DonneAttributsA(0).police, (PoliceTexte{UniChaine(), 12}));
        // An empty text has no character at index 0, so its colour can be checked only in the
        // "adjectif" pass.
        if (!r.detaillee->cardinalitay->EstVide()) {
            EXPECT_EQ(r.detaillee->cardinalitay->DonneAttributsA(0).couleur, kGris);
        }
    }
}

// Makes a guide item around the given context. With valide false the item holds a null result,
// which is how these tests represent a message instead of an article.
ItemResultatRechercheGuide Resultat(const char16_t* contexte, bool valide = true) {
    return ItemResultatRechercheGuide(UniChaine(u"Accord du participe"), UniChaine(u"Grammaire"),
                                      TexteAttribue(UniChaine(contexte)), UniChaine(u"acc"), 1,
                                      valide ? std::make_shared<RechercheGuidesPropositions::Resultat>() : nullptr,
                                      nullptr);
}

// Only the first line break separates title from context, and it is dropped from both; the second
// one stays inside the context. The assertion on the three optional parts comes first because the
// checks below dereference them.
TEST(PropositionObjC, LigneGuideCoupeeAuPremierSautDeLigne) {
    const ItemResultatRechercheGuide item = Resultat(u"Accord du participe\nLe participe\ns’accorde.");
    const RangeeProposition r = PropositionObjC::infosAvecPropositionPourAffichageGuides(item);
    ASSERT_TRUE(r.detaillee && r.detaillee->resumay && r.detaillee->cardinalitay);
    const UniChaine famille("Helvetica Neue");
    EXPECT_EQ(r.detaillee->titre.DonneTexte(), UniChaine(u"Accord du participe"));
    EXPECT_EQ(r.detaillee->titre.DonneAttributsA(0).police, (PoliceTexte{famille, 13, PoliceTexte::kGraisseGrasse}));
    // The rest, its breaks included, is the context line.
    EXPECT_EQ(r.detaillee->resumay->DonneTexte(), UniChaine(u"Le participe\ns’accorde."));
    EXPECT_EQ(r.detaillee->resumay->DonneAttributsA(0).police, (PoliceTexte{famille, 12}));
    // Tight lines: the title at most 18 points high, the context 12.
    ASSERT_TRUE(r.detaillee->titre.DonneAttributsA(0).paragraphe && r.detaillee->resumay->DonneAttributsA(0).paragraphe);
    EXPECT_EQ(r.detaillee->titre.DonneAttributsA(0).paragraphe->hauteurLigneMax, 18);
    EXPECT_EQ(r.detaillee->resumay->DonneAttributsA(0).paragraphe->hauteurLigneMax, 12);
    EXPECT_EQ(r.detaillee->resumay->DonneAttributsA(0).paragraphe->interligne, 0);
    EXPECT_EQ(r.detaillee->cardinalitay->DonneTexte(), UniChaine(u"Grammaire"));
    EXPECT_EQ(r.detaillee->cardinalitay->DonneAttributsA(0).police, (PoliceTexte{famille, 11}));
    EXPECT_EQ(r.ouvrage, UniChaine(u"Guides"));
    ASSERT_TRUE(r.guide);
    // The row must lead back to the same result as the item it was built from, and it carries no
    // dictionary proposal, so it does not count as a dictionary row.
    EXPECT_EQ(r.guide->DonneResultat(), item.DonneResultat());
    EXPECT_FALSE(r.proposition);
    EXPECT_FALSE(r.EstDesDicos());
}

// Without a line break there is nothing to split, and the row comes back blank: no details, no
// guide and an empty source name. Code using such a row must test the details before reading them.
TEST(PropositionObjC, LigneGuideSansSautDeLigneEstVide) {
    const RangeeProposition r = PropositionObjC::infosAvecPropositionPourAffichageGuides(Resultat(u"Un seul morceau"));
    EXPECT_FALSE(r.detaillee);
    EXPECT_FALSE(r.guide);
    EXPECT_TRUE(r.ouvrage.EstVide());
}

// A null result raises the context from 12 to 13 points. The message still needs its line break,
// because the text after it is what becomes the context line.
TEST(PropositionObjC, LigneGuideDUnMessageEnTreizePoints) {
    const RangeeProposition r =
        PropositionObjC::infosAvecPropositionPourAffichageGuides(Resultat(u"Aucun article\nRien ne correspond.", false));
    ASSERT_TRUE(r.detaillee && r.detaillee->resumay);
    EXPECT_EQ(r.detaillee->resumay->DonneAttributsA(0).police->taille, 13);
}

} // namespace
