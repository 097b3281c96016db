// The states of the unknown-word and advanced-search pages: when they are remembered, when two of
// them are the same page, and how a search state is saved and read back.

#include "dictionnaires/controle/EtatMotInconnu.h"
#include "dictionnaires/controle/EtatRecherche.h"
#include "fondation/SerialisationEtat.h"
#include "lexivor/InterfaceAnalex.h"

#include <boost/property_tree/ptree.hpp>
#include <gtest/gtest.h>

#include <memory>

namespace {

using R = InterfaceAnalex_MotResultat;

// The flags go in through the constructor and the genre through its setter; the texts, the
// language and the 12 are the same for each caller, so two results differ by those two arguments
// alone. The caller owns the result until it moves it into a state.
std::unique_ptr<R> Mot(std::uint32_t drapeaux, R::eGenre genre = R::kGenreMot) {
    auto mot = std::make_unique<R>(kFrancais, UniChaine(u"chat"), UniChaine(u"chat"), UniChaine(u"nom masculin"), 12,
                                   drapeaux);
    mot->MetsGenre(genre);
    return mot;
}

// Each call builds a new group, so two calls with the same text give separate objects with equal
// content. The tests below rely on this to tell a comparison of content from one of pointers.
std::shared_ptr<CritereGroupeRechercheAvancee> Criteres(const char16_t* texte) {
    auto groupe = std::make_shared<CritereGroupeRechercheAvancee>();
    groupe->Remplis(UniChaine(texte), 0);
    return groupe;
}

// The state's text form read back into a new search state.
EtatRecherche Relu(const EtatAbstrait& etat) {
    boost::property_tree::ptree arbre;
    // The text passes through the same property tree that Sauvegarde fills, then Charge runs on a
    // state built here, so reading needs no factory to choose the class.
    LisArbreEtatUTF8(SerialiseEtatUTF8(etat), arbre);
    EtatRecherche relu;
    relu.Charge(arbre);
    return relu;
}

TEST(EtatMotInconnu, TypeEtTextes) {
    const EtatMotInconnu etat(UniChaine(u"chta"), UniChaine(u"<p>contenu</p>"));
    EXPECT_EQ(etat.DonneTypeDictionnaire(), 15u);
    EXPECT_EQ(etat.DonneChaine(1), UniChaine(u"chta"));
    EXPECT_EQ(etat.DonneChaine(2), UniChaine(u"<p>contenu</p>"));
    // The count starts at 1, for the creator. An intrusive pointer that takes over a new state
    // must adopt it without adding a reference, or the count would not come back to zero.
    EXPECT_EQ(etat.DonneCompteReferences(), 1u);
}

TEST(EtatMotInconnu, EphemereSelonLeResultat) {
    struct Cas {
        const char* nom;
        std::uint32_t drapeaux; // of the word result; ~0u: none
        R::eGenre genre;
        bool cinquiemeOption;
        bool ephemere;
    };
    // Without a result the state is kept, whatever the option. With one it is kept in a single
    // case here: a correct word, of genre word, with the fifth option off. Changing any of the
    // three makes it ephemeral.
    const Cas cas[] = {
        {"sans résultat", ~0u, R::kGenreMot, false, false},
        {"sans résultat, recherche de mot inconnu", ~0u, R::kGenreMot, true, false},
        {"mot connu", R::kMotCorrect, R::kGenreMot, false, false},
        {"mot connu, recherche de mot inconnu", R::kMotCorrect, R::kGenreMot, true, true},
        {"mot inconnu", R::kMotInconnu, R::kGenreMot, false, true},
        {"plusieurs mots", R::kMotCorrect, R::kGenreRecherche, false, true},
    };
    for (const Cas& c : cas) {
        EtatMotInconnu etat(UniChaine(u"chat"), UniChaine());
        // ~0u must not reach Mot, which would build a result with all its flag bits set instead of
        // leaving the state without one.
        if (c.drapeaux != ~0u)
            etat.MetsMotResultat(Mot(c.drapeaux, c.genre));
        // Index 4 is the fifth option, counted from zero; the write goes straight into the state's
        // own options.
        etat.DonneOptionRecherche().drapeaux[4] = c.cinquiemeOption;
        EXPECT_EQ(etat.EstEphemere(), c.ephemere) << c.nom;
    }
}

TEST(EtatMotInconnu, EquivalentDansLaMemeLangueSeulement) {
    EtatMotInconnu francais(UniChaine(u"chat"), UniChaine());
    francais.MetsMot(UniChaine(u"chat"));
    francais.DonneOptionRecherche().langue = kFrancais;
    EtatMotInconnu anglais(francais);
    // The copy starts out identical, so the language is the sole difference when the comparisons
    // run. The base comparison does not look at it; EstEquivalent does, and EstDifferent gives the
    // opposite answer in both cases tested.
    anglais.DonneOptionRecherche().langue = kAnglais;
    EXPECT_TRUE(francais.EstEquivalentDeBase(anglais));
    EXPECT_FALSE(francais.EstEquivalent(anglais));
    EXPECT_TRUE(francais.EstDifferent(anglais));
    const EtatMotInconnu memeLangue(francais);
    EXPECT_TRUE(francais.EstEquivalent(memeLangue));
    EXPECT_FALSE(francais.EstDifferent(memeLangue));
}

TEST(EtatRecherche, NouveauEtTouJoursEphemere) {
    const EtatRecherche etat;
    EXPECT_EQ(etat.DonneTypeDictionnaire(), 16u);
    // A missing request is a null pointer, not an empty group of criteria; saving and equivalence
    // both depend on that distinction.
    EXPECT_EQ(etat.DonneRequete(), nullptr);
    EXPECT_TRUE(etat.DonneOptionsAffichage().EstVide());
    EXPECT_TRUE(etat.DonneOptionsRequete().EstVide());
    EXPECT_TRUE(etat.EstEphemere());
}

TEST(EtatRecherche, SansRequeteNEcritAucuneDeSesCles) {
    EtatRecherche etat;
    etat.DonneOptionsAffichage()[UniChaine(u"tri")] = UniChaine(u"1");
    etat.DonneOptionsRequete()[UniChaine(u"BitsLanguesActives")] = 2;
    boost::property_tree::ptree arbre;
    etat.Sauvegarde(arbre);
    // The request governs the whole node: the two option tables filled above are not written
    // either, so they do not survive a save without a request.
    EXPECT_FALSE(arbre.get_child_optional("EtatRecherche"));
    // This node shows that the save did run, so the absence above comes from the missing request.
    EXPECT_TRUE(arbre.get_child_optional("EtatOuvrageHTML"));
}

// The page's request is a copy: the page may go on editing its criteria.
TEST(EtatRecherche, LaRequeteEstUneCopie) {
    const auto criteres = Criteres(u"ch?t");
    EtatRecherche etat;
    etat.MetsRequete(criteres);
    ASSERT_TRUE(etat.DonneRequete());
    EXPECT_NE(etat.DonneRequete().get(), criteres.get());
    criteres->Remplis(UniChaine(u"autre"), 6);
    EXPECT_FALSE(*etat.DonneRequete() == *criteres);
    const EtatRecherche copie(etat);
    // Copying the state duplicates the request as well, and the two states remain equivalent
    // because requests are compared by content, not by address.
    EXPECT_NE(copie.DonneRequete().get(), etat.DonneRequete().get());
    EXPECT_TRUE(copie.EstEquivalent(etat));
    etat.MetsRequete(nullptr);
    EXPECT_EQ(etat.DonneRequete(), nullptr);
}

// A display value holding "|" and a 64-bit request option used to come back split or cut.
TEST(EtatRecherche, OptionsEtRequeteReviennentEntieres) {
    EtatRecherche etat;
    etat.MetsChaineCourante(UniChaine(u"ch?t"));
    etat.MetsMot(UniChaine(u"ch?t"));
    // The criteria hold both the separator and a backslash, so the text form must escape the two
    // of them for the request to come back equal.
    etat.MetsRequete(Criteres(u"a|b\\c"));
    etat.DonneOptionsAffichage()[UniChaine(u"colonnes")] = UniChaine(u"mot|catégorie\\fin");
    // An empty value is still an entry: the size of 2 checked below fails if reading drops it.
    etat.DonneOptionsAffichage()[UniChaine(u"vide")] = UniChaine();
    // 1 << 40 is 1099511627776, which needs 41 bits; cut to 32 bits it would come back as 0.
    etat.DonneOptionsRequete()[UniChaine(u"BitsLanguesActives")] = 1ull << 40;
    etat.DonneOptionsRequete()[UniChaine(u"MaxMotsATrouver")] = 500;
    const EtatRecherche relu = Relu(etat);
    EXPECT_TRUE(relu.DonneErreurLecture().EstVide()) << relu.DonneErreurLecture().EnUTF8();
    ASSERT_TRUE(relu.DonneRequete());
    EXPECT_TRUE(*relu.DonneRequete() == *etat.DonneRequete());
    const UniChaine* colonnes = relu.DonneOptionsAffichage().Trouve(UniChaine(u"colonnes"));
    const std::uint64_t* langues = relu.DonneOptionsRequete().Trouve(UniChaine(u"BitsLanguesActives"));
    // Trouve gives a null pointer for an absent key, so this has to stop the test before the two
    // values are dereferenced.
    ASSERT_TRUE(colonnes && langues);
    EXPECT_EQ(*colonnes, UniChaine(u"mot|catégorie\\fin"));
    EXPECT_EQ(*langues, 1ull << 40);
    EXPECT_EQ(relu.DonneOptionsAffichage().Taille(), 2u);
    EXPECT_EQ(relu.DonneOptionsRequete().Taille(), 2u);
    EXPECT_TRUE(relu.EstEquivalent(etat));
}

TEST(EtatRecherche, UneListeIllisibleLaisseSaTable) {
    struct Cas {
        const char* nom;
        const char* affichage;
        const char* requete;
    };
    // Each row spoils exactly one of the two lists. 18446744073709551616 is 2^64, one more than an
    // unsigned 64-bit integer can hold; a sign or an exponent is refused too.
    const Cas cas[] = {
        {"trois morceaux", "a|b|c", "x|1"},
        {"nombre négatif", "a|b", "x|-1"},
        {"nombre trop grand", "a|b", "x|18446744073709551616"},
        {"pas un nombre", "a|b", "x|1e3"},
    };
    for (const Cas& c : cas) {
        boost::property_tree::ptree arbre;
        arbre.put("EtatRecherche.Requete", UniChaine::Joindre(Criteres(u"chat")->Serialise(), u'|', true).EnUTF8());
        arbre.put("EtatRecherche.OptionsAffichage", c.affichage);
        arbre.put("EtatRecherche.OptionsRequete", c.requete);
        EtatRecherche etat;
        etat.Charge(arbre);
        EXPECT_FALSE(etat.DonneErreurLecture().EstVide()) << c.nom;
        // Since one list per row is readable, this flag gives both expected sizes: "a|b" means one
        // display option and no request option, "a|b|c" the reverse. The request is valid in each
        // row and must be read despite the bad list.
        const bool affichageLu = std::string(c.affichage) == "a|b";
        EXPECT_EQ(etat.DonneOptionsAffichage().Taille(), affichageLu ? 1u : 0u) << c.nom;
        EXPECT_EQ(etat.DonneOptionsRequete().Taille(), affichageLu ? 0u : 1u) << c.nom;
        EXPECT_TRUE(etat.DonneRequete()) << c.nom;
    }
    // Criteria that do not read leave no request, and say why.
    boost::property_tree::ptree arbre;
    arbre.put("EtatRecherche.Requete", "RA1|G,1,5,1");
    EtatRecherche etat;
    // The state already has a request before loading, so the null pointer below shows that a
    // failed read clears it instead of keeping the former one.
    etat.MetsRequete(Criteres(u"avant"));
    etat.Charge(arbre);
    EXPECT_EQ(etat.DonneRequete(), nullptr);
    EXPECT_FALSE(etat.DonneErreurLecture().EstVide());
}

TEST(EtatRecherche, Equivalence) {
    EtatRecherche a;
    EtatRecherche b;
    EXPECT_TRUE(a.EstEquivalent(b)) << "two states without request";
    a.MetsRequete(Criteres(u"ch?t"));
    EXPECT_FALSE(a.EstEquivalent(b)) << "one with, one without";
    // A second group with the same text, so the equality that follows cannot come from a shared
    // pointer.
    b.MetsRequete(Criteres(u"ch?t"));
    EXPECT_TRUE(a.EstEquivalent(b));
    b.DonneOptionsRequete()[UniChaine(u"x")] = 1;
    EXPECT_FALSE(a.EstEquivalent(b));
    a.DonneOptionsRequete()[UniChaine(u"x")] = 1;
    a.DonneOptionsAffichage()[UniChaine(u"y")] = UniChaine(u"1");
    EXPECT_FALSE(a.EstEquivalent(b));
    b.DonneOptionsAffichage()[UniChaine(u"y")] = UniChaine(u"1");
    EXPECT_TRUE(a.EstEquivalent(b));
    b.MetsChaineCourante(UniChaine(u"autre"));
    EXPECT_FALSE(a.EstEquivalent(b)) << "the base decides first";
    EtatAbstrait simple;
    simple.MetsTypeDictionnaire(16);
    // The class takes no part here: an empty search state is equivalent to a plain state of the
    // same dictionary type, 16.
    EXPECT_TRUE(EtatRecherche().EstEquivalent(simple));
}

} // namespace
