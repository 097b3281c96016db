// The synonyms and antonyms pages: a page without a word, the antonyms page in English, the links that
// pick a word and what the side panel is then told, the replacement offered, and the states.

#include "MoteurSysteme.h"
#include "PagesEssai.h"
#include "PanneauDefinitionsNote.h"

#include "dictionnaires/controle/CtrlSynonymesAntonymes.h"
#include "dictionnaires/controle/EnregistrementEtats.h"
#include "dictionnaires/controle/EtatSynonymesAntonymes.h"
#include "fondation/SerialisationEtat.h"
#include "lexivor/Lexivor.h"
#include "lexivor/TablesDerivees.h"
#include "lexivor/XMLGenerateurSynonymes.h"

#include <gtest/gtest.h>

using essai_ouvrages::FenetreNotee;
using essai_ouvrages::LiensNotes;
using essai_ouvrages::U8;
using R = InterfaceAnalex_MotResultat;
using G = XMLGenerateurSynonymes;
using essai_ouvrages::PanneauNote;

namespace essai_ctrl_synonymes {

R Mot(const char* mot, const char* lemme, std::int32_t entree, eLangue langue = kFrancais) {
    return R(langue, UniChaine::DepuisUTF8(mot), UniChaine::DepuisUTF8(lemme), UniChaine("nom"), entree,
             R::kMotNom);
}

class PageSynonymes : public ::testing::Test {
protected:
    PageSynonymes() {
        maPage.MetsLiensAppli(std::make_unique<LiensNotes>(mesAppelsAppli));
        maPage.MetsLangue(kFrancais);
    }

    FenetreNotee maFenetre;
    PanneauNote monPanneau;
    CtrlSynonymes maPage{&maFenetre, &monPanneau};
    std::vector<std::string> mesAppelsAppli;
};

// Without a word the page has no generator: count 0 and, refreshed, an empty content.
TEST_F(PageSynonymes, SansMotPageVide) {
    maPage.MetsMotResultat(nullptr, UniChaine());
    EXPECT_EQ(maPage.DonneNbResultats(), 0);
    EXPECT_EQ(maPage.DonneGenerateur(), nullptr);
    ASSERT_TRUE(maPage.Rafraichis());
    EXPECT_TRUE(maPage.DonneXML().EstVide());
    EXPECT_TRUE(maPage.DonneXMLSecondaire().EstVide());
    std::vector<UniChaine> mots;
    int numero = -1;
    maPage.DonneMotRemplacement(&numero, &mots);
    EXPECT_TRUE(mots.empty());
    EXPECT_EQ(numero, -1);
}

TEST_F(PageSynonymes, AntonymesIndisponiblesEnAnglais) {
    CtrlAntonymes antonymes(&maFenetre, &monPanneau);
    for (const auto& [langue, disponible] : {std::pair{kFrancais, true}, std::pair{kAnglais, false}}) {
        antonymes.MetsLangue(langue);
        maPage.MetsLangue(langue);
        EXPECT_EQ(antonymes.EstDisponible(), disponible) << langue;
        EXPECT_TRUE(maPage.EstDisponible()) << langue;
    }
    EXPECT_EQ(antonymes.DonneTypeDictionnaire(), 3);
    EXPECT_EQ(maPage.DonneTypeDictionnaire(), 2);
}

// A "*" link picks its text without parentheses ("plier(se)" → "plierse"); the side panel, with no
// word result picked, shows the page's word, after an empty content variant.
TEST_F(PageSynonymes, LienTexteSansParentheses) {
    const R maison = Mot("maison", "maison", 10);
    maPage.MetsMotResultat(&maison, UniChaine(u"maison"));
    const UniChaine lien = G::DonneLien(G::kLienTexte, UniChaine(u"(se) plier(se)"));
    EXPECT_TRUE(maPage.TraiteLien(lien));
    EXPECT_EQ(U8(maPage.DonneSelection()), "se plierse");
    EXPECT_EQ(maPage.DonneMotSelectionnay(), nullptr);
    EXPECT_EQ(maPage.DonneDernierLien(), lien);
    EXPECT_EQ(monPanneau.appels,
              (std::vector<std::string>{"Variante:", "MetsMotResultat:maison/", "Rafraichis"}));
}

// "+" makes the page's own word the pick, shown in context in the side panel.
TEST_F(PageSynonymes, LienVedetteMotDeLaPageEnContexte) {
    const R maison = Mot("maisons", "maison", 10);
    maPage.MetsMotResultat(&maison, UniChaine(u"maisons"));
    EXPECT_TRUE(maPage.TraiteLien(G::DonneLienSimple(G::kLienVedette)));
    ASSERT_NE(maPage.DonneMotSelectionnay(), nullptr);
    EXPECT_EQ(*maPage.DonneMotSelectionnay(), maison);
    EXPECT_EQ(
        monPanneau.appels,
        (std::vector<std::string>{"Variante:", "MetsMotEnContexte:maisons/maisons/maisons", "Rafraichis"}));
}

// Without a word of its own, "+" has nothing to pick: nothing changes and the side panel hears nothing.
TEST_F(PageSynonymes, LienVedetteSansMotNeFaitRien) {
    maPage.MetsMotResultat(nullptr, UniChaine());
    EXPECT_FALSE(maPage.TraiteLien(G::DonneLienSimple(G::kLienVedette)));
    EXPECT_EQ(maPage.DonneMotSelectionnay(), nullptr);
    EXPECT_TRUE(maPage.DonneSelection().EstVide());
    EXPECT_TRUE(monPanneau.appels.empty());
}

// An empty link refreshes the side panel with the page's word and answers true; a heading answers
// false; a link of no kind of the page goes to the common handling and answers false.
TEST_F(PageSynonymes, LienVideRafraichitLePanneau) {
    const R maison = Mot("maison", "maison", 10);
    maPage.MetsMotResultat(&maison, UniChaine(u"maison"));
    EXPECT_TRUE(maPage.TraiteLien(UniChaine()));
    EXPECT_EQ(monPanneau.appels,
              (std::vector<std::string>{"Variante:", "MetsMotResultat:maison/", "Rafraichis"}));
    monPanneau.appels.clear();
    EXPECT_FALSE(maPage.TraiteLien(G::DonneLienSimple(G::kLienGroupe)));
    EXPECT_FALSE(maPage.TraiteLien(UniChaine(u"nimportequoi?x")));
    EXPECT_TRUE(monPanneau.appels.empty());
}

// A ')' link picks the word of its fragment; one whose fragment does not decode picks nothing.
TEST_F(PageSynonymes, LienMotPrendLeMotDuFragment) {
    const R maison = Mot("maison", "maison", 10);
    const R logis = Mot("logis", "logis", 11);
    maPage.MetsMotResultat(&maison, UniChaine(u"maison"));
    EXPECT_TRUE(maPage.TraiteLien(G::DonneLien(G::kLienMot, logis.DonneFragmentEncode())));
    ASSERT_NE(maPage.DonneMotSelectionnay(), nullptr);
    EXPECT_EQ(U8(maPage.DonneSelection()), "logis");
    EXPECT_EQ(monPanneau.appels.at(1), "MetsMotEnContexte:maison/logis/logis");
    EXPECT_TRUE(maPage.TraiteLien(G::DonneLien(G::kLienMotPhylactere, UniChaine(u"pasunfragment"))));
    EXPECT_EQ(maPage.DonneMotSelectionnay(), nullptr);
    EXPECT_TRUE(maPage.DonneSelection().EstVide());
}

// A picked text no dictionary knows is offered as it stands.
TEST_F(PageSynonymes, RemplacementDUnTexteInconnu) {
    const R maison = Mot("maison", "maison", 10);
    maPage.MetsMotResultat(&maison, UniChaine(u"maison"));
    maPage.TraiteLien(G::DonneLien(G::kLienTexte, UniChaine(u"zzqx")));
    std::vector<UniChaine> mots{UniChaine(u"avant")};
    int numero = 5;
    maPage.DonneMotRemplacement(&numero, &mots);
    ASSERT_EQ(mots.size(), 1u);
    EXPECT_EQ(U8(mots[0]), "zzqx");
    EXPECT_EQ(numero, 0);
}

// The synonyms page restores its marked text and last link; the antonyms page leaves them, and only
// the page view restores its part.
TEST_F(PageSynonymes, EtatsRetablis) {
    EtatSynonymes synonymes;
    synonymes.MetsChaine(EtatSynonymesAntonymes::kChaineTexteMarque, UniChaine(u"marque"));
    synonymes.MetsChaine(EtatSynonymesAntonymes::kChaineDernierLien, UniChaine(u"syn-texte_x"));
    maPage.RetablisEtat(&synonymes);
    EXPECT_EQ(U8(maPage.DonneTexteMarque()), "marque");
    EXPECT_EQ(U8(maPage.DonneDernierLien()), "syn-texte_x");
    EXPECT_TRUE(maPage.EstARafraichir());

    CtrlAntonymes antonymes(&maFenetre, &monPanneau);
    const R heureux = Mot("heureux", "heureux", 12);
    antonymes.MetsMotResultat(&heureux, UniChaine(u"heureux"));
    antonymes.TraiteLien(G::DonneLien(G::kLienTexte, UniChaine(u"malheureux")));
    antonymes.Rafraichis();
    maFenetre.appels.clear();
    EtatAntonymes etat;
    etat.MetsChaine(EtatSynonymesAntonymes::kChaineTexteMarque, UniChaine(u"autre"));
    etat.MetsChaine(EtatSynonymesAntonymes::kChaineDernierLien, UniChaine(u"syn-texte_autre"));
    antonymes.RetablisEtat(&etat);
    EXPECT_TRUE(antonymes.DonneTexteMarque().EstVide());
    EXPECT_EQ(U8(antonymes.DonneDernierLien()), U8(G::DonneLien(G::kLienTexte, UniChaine(u"malheureux"))));
    EXPECT_FALSE(antonymes.EstARafraichir());
    EXPECT_EQ(maFenetre.appels, (std::vector<std::string>{"RetablitEtat:3"}));
}

// A state made while the side panel has no word has an empty first string and "NoMotSelection" 0;
// with a word, both come from it; the state reads back as its own class.
TEST_F(PageSynonymes, EtatCreeEtRelu) {
    EnregistreEtatsDictionnaires();
    EtatAbstrait* vide = maPage.CreeEtat();
    auto* etat = dynamic_cast<EtatSynonymes*>(vide);
    ASSERT_NE(etat, nullptr);
    EXPECT_TRUE(etat->DonneChaine(EtatSynonymesAntonymes::kChaineMotSelection).EstVide());
    EXPECT_EQ(etat->DonneNoMotSelection(), 0);
    vide->Relache();

    const R maison = Mot("maison", "maison", 10);
    maPage.MetsMotResultat(&maison, UniChaine(u"maison"));
    maPage.TraiteLien(G::DonneLienSimple(G::kLienVedette));
    EtatAbstrait* plein = maPage.CreeEtat();
    plein->MetsTypeDictionnaire(CtrlDictionnaires::kTypeSynonymes);
    static_cast<EtatSynonymes*>(plein)->MetsPositionCurseurSelection(7);
    EtatAbstrait* relu = DeserialiseEtat(SerialiseEtat(*plein));
    plein->Relache();
    auto* synonymes = dynamic_cast<EtatSynonymes*>(relu);
    ASSERT_NE(synonymes, nullptr);
    EXPECT_EQ(U8(synonymes->DonneChaine(EtatSynonymesAntonymes::kChaineMotSelection)), "maison");
    EXPECT_EQ(synonymes->DonneNoMotSelection(), 10);
    EXPECT_EQ(synonymes->DonnePositionCurseurSelection(), 7);
    relu->Relache();
}

// ---- On the system's dictionaries and thesauri, through the program's analyser.

class PageSynonymesReelle : public essai_ouvrages::MoteurSysteme {
protected:
    std::unique_ptr<R> Lis(const char* mot) {
        return maPage.DonneAnalyseur().DonneMotResultat(UniChaine::DepuisUTF8(mot));
    }

    FenetreNotee maFenetre;
    PanneauNote monPanneau;
    CtrlSynonymes maPage{&maFenetre, &monPanneau};
};

// The page of « chevaux » counts and shows the thesaurus's synonyms of « cheval »; a synonym picked in
// it is offered in the plural, the number naming that form; "happy"'s page has no "(antonym)" entry.
TEST_F(PageSynonymesReelle, SynonymeOffertAuPluriel) {
    const auto chevaux = Lis("chevaux");
    ASSERT_NE(chevaux, nullptr);
    maPage.MetsLangue(kFrancais);
    maPage.MetsMotResultat(chevaux.get(), UniChaine(u"chevaux"));
    EXPECT_GT(maPage.DonneNbResultats(), 0);
    ASSERT_TRUE(maPage.Rafraichis());
    EXPECT_NE(U8(maPage.DonneXML()).find("<synonymes mot=\"cheval\""), std::string::npos);
    EXPECT_TRUE(maPage.TraiteLien(G::DonneLien(G::kLienTexte, UniChaine(u"monture"))));
    std::vector<UniChaine> mots;
    int numero = -1;
    maPage.DonneMotRemplacement(&numero, &mots);
    ASSERT_GE(numero, 0);
    ASSERT_LT(numero, static_cast<int>(mots.size()));
    EXPECT_EQ(U8(mots[static_cast<std::size_t>(numero)]), "montures");

    const auto happy = Lis("happy");
    maPage.MetsLangue(kAnglais);
    maPage.MetsMotResultat(happy.get(), UniChaine(u"happy"));
    maPage.Rafraichis();
    EXPECT_NE(U8(maPage.DonneXML()).find(">glad</synonyme>"), std::string::npos);
    EXPECT_EQ(U8(maPage.DonneXML()).find("unhappy"), std::string::npos);
}

// A synonym of the thesaurus comes as a text link: picked in « maison »'s page, its reading is the picked
// word and the side panel shows it (it used to show « maison » again).
TEST_F(PageSynonymesReelle, UnSynonymeTexteChoisiVaAuPanneau) {
    const auto maison = Lis("maison");
    ASSERT_NE(maison, nullptr);
    maPage.MetsLangue(kFrancais);
    maPage.MetsMotResultat(maison.get(), UniChaine(u"maison"));
    monPanneau.appels.clear();
    EXPECT_TRUE(maPage.TraiteLien(G::DonneLien(G::kLienTexte, UniChaine(u"cabane"))));
    ASSERT_NE(maPage.DonneMotSelectionnay(), nullptr);
    EXPECT_EQ(U8(maPage.DonneMotSelectionnay()->DonneMot()), "cabane");
    EXPECT_EQ(monPanneau.appels,
              (std::vector<std::string>{"Variante:", "MetsMotEnContexte:maison/cabane/cabane", "Rafraichis"}));
}

// « heureux » → « malheureux » on the antonyms page, marked derived.
TEST_F(PageSynonymesReelle, AntonymeDerive) {
    ASSERT_NE(lexivor::TablesDerivees::Commun(), nullptr);
    CtrlAntonymes antonymes(&maFenetre, &monPanneau);
    antonymes.MetsLangue(kFrancais);
    const auto heureux = Lis("heureux");
    antonymes.MetsMotResultat(heureux.get(), UniChaine(u"heureux"));
    EXPECT_GE(antonymes.DonneNbResultats(), 1);
    ASSERT_TRUE(antonymes.Rafraichis());
    EXPECT_NE(U8(antonymes.DonneXML()).find("derive=\"oui\">malheureux</antonyme>"), std::string::npos);
}

} // namespace essai_ctrl_synonymes
