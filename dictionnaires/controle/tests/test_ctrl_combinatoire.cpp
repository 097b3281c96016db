// The co-occurrences page over results the test writes: relative strengths, the filter, sorting, the
// states and their older text form, the examples, and an entry whose word no longer resolves.

#include "AnalexEssai.h"
#include "PagesEssai.h"
#include "PanneauDefinitionsNote.h"

#include "dictionnaires/controle/CtrlCombinatoire.h"
#include "dictionnaires/controle/EnregistrementEtats.h"
#include "dictionnaires/controle/EtatCombinatoire.h"
#include "fondation/SerialisationEtat.h"

#include <boost/property_tree/ptree.hpp>
#include <gtest/gtest.h>

#include <algorithm>

using essai_ouvrages::FenetreNotee;
using essai_ouvrages::U8;
using R = InterfaceAnalex_MotResultat;
using Entree = ResultatsCombis::Entree;

namespace essai_ctrl_combinatoire {

R Mot(const char* mot, std::int32_t entree) {
    return R(kFrancais, UniChaine::DepuisUTF8(mot), UniChaine::DepuisUTF8(mot), UniChaine("nom"), entree,
             R::kMotNom);
}

struct CompagnonEcrit {
    const char* texte;
    float force;
    unsigned valeur = 0;
    bool resolu = true;
    std::vector<std::string> exemples = {};
};

// The analyser's co-occurrences are the test's.
class AnalexCombis : public lexivor::essai::AnalexEssai {
public:
    std::unique_ptr<ResultatsCombis> DonneResultatsCombis(const R&) const override {
        ResultatsCombis::SousGroupe noms{UniChaine(u"Noms"), {}};
        for (const CompagnonEcrit& c : compagnons)
            noms.entrees.emplace_back(UniChaine::DepuisUTF8(c.texte), c.force, 0u, c.valeur,
                                      c.resolu ? std::optional<R>(Mot(c.texte, 100)) : std::nullopt,
                                      c.exemples);
        ResultatsCombis::Groupe groupe{UniChaine(u"cheval"), {std::move(noms)}};
        return std::make_unique<ResultatsCombis>(kFrancais, UniChaine(u"cheval"), UniChaine(),
                                                 std::vector{groupe});
    }
    int DonneNbCombis(const R&, int& secondaire) const override {
        secondaire = static_cast<int>(std::count_if(compagnons.begin(), compagnons.end(),
                                                    [](const CompagnonEcrit& c) { return c.valeur != 0; }));
        return static_cast<int>(compagnons.size());
    }
    std::vector<CompagnonEcrit> compagnons;
};

class PageCombinatoire : public ::testing::Test {
protected:
    PageCombinatoire() {
        auto analyseur = std::make_unique<AnalexCombis>();
        monAnalyseur = analyseur.get();
        maPage.MetsAnalyseur(std::move(analyseur));
    }
    // The page of « cheval » refreshed with these companions; its entries in order.
    std::vector<const Entree*> Charge(std::vector<CompagnonEcrit> compagnons) {
        monAnalyseur->compagnons = std::move(compagnons);
        const R cheval = Mot("cheval", 1);
        maPage.MetsMotResultat(&cheval, UniChaine(u"cheval"));
        EXPECT_TRUE(maPage.Rafraichis());
        std::vector<const Entree*> entrees;
        for (const auto& g : maPage.DonneResultats()->DonneGroupes())
            for (const auto& s : g.sousGroupes)
                for (const Entree& e : s.entrees)
                    entrees.push_back(&e);
        return entrees;
    }
    float Force(const Entree& e) {
        UniChaine texte;
        float force = -1;
        maPage.DonneForceCombi(e, texte, force);
        return force;
    }

    FenetreNotee maFenetre;
    CtrlCombinatoire maPage{&maFenetre, nullptr, nullptr};
    AnalexCombis* monAnalyseur = nullptr;
};

// The strongest entry has strength 1 and the others lie between 0 and 1; when the strongest is 0
// every entry is 0. The count and the name option come from the analyser's count.
TEST_F(PageCombinatoire, ForcesRelatives) {
    auto entrees = Charge({{"selle", 30.f, 1}, {"cavalier", 12.f}, {"galop", 0.f}});
    EXPECT_EQ(maPage.DonneNbResultats(), 3);
    EXPECT_TRUE(maPage.DonneOptionNom());
    EXPECT_FLOAT_EQ(Force(*entrees[0]), 1.f);
    EXPECT_GT(Force(*entrees[1]), 0.f);
    EXPECT_LT(Force(*entrees[1]), 1.f);
    EXPECT_FLOAT_EQ(Force(*entrees[2]), 0.f);

    entrees = Charge({{"selle", 0.f}, {"cavalier", 0.f}});
    EXPECT_EQ(maPage.DonneEchelleForce(), 0.f);
    EXPECT_FALSE(maPage.DonneOptionNom());
    for (const Entree* e : entrees)
        EXPECT_EQ(Force(*e), 0.f);
}

// Masks 0 and an empty string let every row through; a typographic apostrophe finds a straight one
// and a ligature its two letters, either way; a value mask needs a common bit.
TEST_F(PageCombinatoire, Filtre) {
    const auto entrees = Charge({{"l'eau", 3.f, 2}, {"cœur", 2.f}, {"oeil", 1.f, 1}});
    for (const Entree* e : entrees)
        EXPECT_TRUE(maPage.CorrespondAuFiltreDeLaPage(*e)) << U8(e->DonneTexteSimple());
    struct Cas {
        const char16_t* recherche;
        unsigned valeur;
        std::vector<bool> passent;
    };
    for (const Cas& cas : {Cas{u"l\u2019e", 0, {true, false, false}}, Cas{u"coe", 0, {false, true, false}},
                           Cas{u"\u0153il", 0, {false, false, true}}, Cas{u"", 2, {true, false, false}},
                           Cas{u"", 4, {false, false, false}}}) {
        maPage.MetsChaineRecherche(UniChaine(cas.recherche));
        maPage.MetsMasques(0, cas.valeur);
        for (std::size_t i = 0; i < entrees.size(); ++i)
            EXPECT_EQ(maPage.CorrespondAuFiltreDeLaPage(*entrees[i]), cas.passent[i])
                << U8(UniChaine(cas.recherche)) << " / " << U8(entrees[i]->DonneTexteSimple());
    }
}

// Descending strength puts the strongest first and entries of equal strength in ascending text
// order; the text column sorts by text either way.
TEST_F(PageCombinatoire, TriParForceEtTexte) {
    const auto entrees = Charge({{"selle", 5.f}, {"botte", 9.f}, {"avoine", 5.f}, {"Cavalier", 5.f}});
    const auto trie = [&](int colonne, int ordre) {
        std::vector<const Entree*> v = entrees;
        std::stable_sort(v.begin(), v.end(), [&](const Entree* a, const Entree* b) {
            return CtrlCombinatoire::CompareCombis(maPage, *a, *b, colonne, ordre) < 0;
        });
        std::string texte;
        for (const Entree* e : v)
            texte += U8(e->DonneTexteSimple()) + " ";
        return texte;
    };
    EXPECT_EQ(trie(CtrlCombinatoire::kColonneForce, CtrlCombinatoire::kOrdreDescendant),
              "botte avoine Cavalier selle ");
    EXPECT_EQ(trie(CtrlCombinatoire::kColonneForce, CtrlCombinatoire::kOrdreAscendant),
              "avoine Cavalier selle botte ");
    EXPECT_EQ(trie(CtrlCombinatoire::kColonnePremiere, CtrlCombinatoire::kOrdreDescendant),
              "selle Cavalier botte avoine ");
}

// A restored co-occurrences state gives the page its filter and entry; a state of another kind
// empties the filter and keeps the entry number.
TEST_F(PageCombinatoire, EtatDUneAutreSorteVideLeFiltre) {
    EtatCombinatoire etat;
    etat.MetsNoCombi(4);
    etat.MetsChaineRecherche(UniChaine(u"sel"));
    etat.MetsDegreRecherche(1);
    etat.MetsValeurRecherche(2);
    maPage.RetablisEtat(&etat);
    EXPECT_EQ(maPage.DonneNoCombi(), 4);
    EXPECT_EQ(U8(maPage.DonneChaineRecherche()), "sel");
    EXPECT_EQ(maPage.DonneMasqueDegre(), 1u);
    EXPECT_EQ(maPage.DonneMasqueValeur(), 2u);
    EtatAbstrait autre;
    maPage.RetablisEtat(&autre);
    EXPECT_TRUE(maPage.DonneFiltre().EstVide());
    EXPECT_EQ(maPage.DonneNoCombi(), 4);
    EXPECT_EQ(maFenetre.appels, (std::vector<std::string>{"RetablitEtat:5", "RetablitEtat:5"}));
}

// The older text form's options are "search|degree|value", pieces 0 to 2; any other shape changes
// nothing.
TEST_F(PageCombinatoire, OptionsDeLaFormeAncienne) {
    struct Cas {
        const char* texte;
        const char* recherche;
        int degre;
        int valeur;
    };
    for (const Cas& cas : {Cas{"abc|4|2", "abc", 4, 2}, Cas{"|0|1", "", 0, 1}, Cas{"abc|4", "avant", 9, 9},
                           Cas{"a|b|c|d", "avant", 9, 9}, Cas{"", "avant", 9, 9}, Cas{"x|y|z", "x", 0, 0}}) {
        EtatCombinatoire etat;
        etat.MetsChaineRecherche(UniChaine(u"avant"));
        etat.MetsDegreRecherche(9);
        etat.MetsValeurRecherche(9);
        maPage.DeserialiseOptionsEtat(&etat, UniChaine::DepuisUTF8(cas.texte));
        EXPECT_EQ(U8(etat.DonneChaineRecherche()), cas.recherche) << cas.texte;
        EXPECT_EQ(etat.DonneDegreRecherche(), cas.degre) << cas.texte;
        EXPECT_EQ(etat.DonneValeurRecherche(), cas.valeur) << cas.texte;
    }
    // Through the stack's reading of the older form: type position 5 is the co-occurrences.
    essai_ouvrages::OuvragesEssai ouvrages(nullptr, nullptr, nullptr);
    ouvrages.AjouteTreizePages(true);
    EtatAbstrait* lu = ouvrages.DeserialiseEtat(UniChaine(u"u5|0|cheval||cheval||abc\\|4\\|2"));
    auto* combi = dynamic_cast<EtatCombinatoire*>(lu);
    ASSERT_NE(combi, nullptr);
    EXPECT_EQ(U8(combi->DonneChaineRecherche()), "abc");
    EXPECT_EQ(combi->DonneDegreRecherche(), 4);
    EXPECT_EQ(combi->DonneValeurRecherche(), 2);
    lu->Relache();
}

// A saved state without its keys reads as entry 0 and an empty search; a whole one reads back.
TEST_F(PageCombinatoire, EtatSauveEtRelu) {
    EnregistreEtatsDictionnaires();
    EtatCombinatoire sans;
    sans.Charge(boost::property_tree::ptree());
    EXPECT_EQ(sans.DonneNoCombi(), 0);
    EXPECT_TRUE(sans.DonneChaineRecherche().EstVide());

    maPage.MetsChaineRecherche(UniChaine(u"s\u2019e"));
    maPage.MetsMasques(1, 2);
    maPage.MetsNoCombi(3);
    EtatAbstrait* etat = maPage.CreeEtat();
    etat->MetsTypeDictionnaire(CtrlDictionnaires::kTypeCombinatoire);
    EtatAbstrait* relu = DeserialiseEtat(SerialiseEtat(*etat));
    etat->Relache();
    auto* combi = dynamic_cast<EtatCombinatoire*>(relu);
    ASSERT_NE(combi, nullptr);
    EXPECT_EQ(combi->DonneNoCombi(), 3);
    EXPECT_EQ(U8(combi->DonneChaineRecherche()), "s\u2019e");
    EXPECT_EQ(combi->DonneDegreRecherche(), 1);
    EXPECT_EQ(combi->DonneValeurRecherche(), 2);
    relu->Relache();
}

// An entry the source gives no sentence for has no examples object: the text is empty and the title
// set; with sentences, each is a paragraph.
TEST_F(PageCombinatoire, ExemplesAbsents) {
    const auto entrees =
        Charge({{"selle", 3.f, 0, true, {}}, {"cavalier", 2.f, 0, true, {"Le cavalier & son cheval."}}});
    UniChaine texte(u"avant"), titre;
    maPage.DonneExemplesCombi(*entrees[0], texte, titre);
    EXPECT_TRUE(texte.EstVide());
    EXPECT_EQ(U8(titre), "Exemples de la cooccurrence");
    maPage.DonneExemplesCombi(*entrees[1], texte, titre);
    EXPECT_EQ(U8(texte), "<p>Le cavalier &amp; son cheval.</p>");
}

// An entry whose word no longer resolves is text only: no word result, the right side left as it was.
TEST_F(PageCombinatoire, EntreeSansMotResteTexte) {
    const auto entrees = Charge({{"vieillot", 3.f, 0, false}});
    bool phrase = true;
    EXPECT_EQ(maPage.ResousMotCombi(entrees[0], phrase), nullptr);
    EXPECT_FALSE(phrase);
    EXPECT_EQ(maPage.DonneMotResultatCombi(entrees[0]), nullptr);
    EXPECT_EQ(U8(maPage.DonneTexteCombi(entrees[0])), "vieillot");
    EXPECT_TRUE(maPage.DonneTexteCombi(nullptr).EstVide());
    UniChaine xml(u"avant"), titre(u"titre");
    maPage.AffichePanneauDroite(entrees[0], xml, titre);
    EXPECT_EQ(U8(xml), "avant");
    EXPECT_EQ(U8(titre), "titre");
    UniChaine selection;
    maPage.DonneChaineSelection(nullptr, selection);
    EXPECT_EQ(U8(selection), "cheval");
}

// A new word empties nothing of the results until the page is refreshed; without a word the page does
// not refresh and keeps its results.
TEST_F(PageCombinatoire, SansMotGardeLesResultats) {
    Charge({{"selle", 3.f}});
    maPage.MetsMotResultat(nullptr, UniChaine());
    EXPECT_EQ(maPage.DonneNbResultats(), 0);
    EXPECT_FALSE(maPage.Rafraichis());
    ASSERT_NE(maPage.DonneResultats(), nullptr);
    EXPECT_EQ(maPage.DonneResultats()->DonneNombre(), 1u);
    maPage.ReinitialiseFiltre();
    EXPECT_TRUE(maPage.DonneFiltre().EstVide());
}

// The right side of the page: the phrases that hold the picked entry when the phrases panel has some;
// otherwise the entry's word resolved and shown in context, in the phrases when it has some, else in
// the definitions panel. Both panels are the page's own and take its language.
TEST(PanneauxCombinatoire, PhrasesPuisDefinitions) {
    FenetreNotee fenetre;
    essai_ouvrages::PanneauNote definitions(1), phrases(4), autre;
    CtrlCombinatoire page(&fenetre, &definitions, &phrases);
    auto analyseur = std::make_unique<AnalexCombis>();
    analyseur->compagnons = {{"selle", 3.f}};
    analyseur->MetsLectures(kFrancais, UniChaine(u"selle"), {Mot("selle", 100)});
    page.MetsAnalyseur(std::move(analyseur));
    EXPECT_TRUE(page.EstCtrlDefinitions(&definitions));
    EXPECT_TRUE(page.EstCtrlDefinitions(&phrases));
    EXPECT_FALSE(page.EstCtrlDefinitions(&autre));
    page.MetsLangue(kAnglais);
    EXPECT_EQ(definitions.DonneLangue(), kAnglais);
    EXPECT_EQ(phrases.DonneLangue(), kAnglais);

    const R cheval = Mot("cheval", 1);
    page.MetsMotResultat(&cheval, UniChaine(u"cheval"));
    ASSERT_TRUE(page.Rafraichis());
    const Entree& selle = page.DonneResultats()->DonneGroupes()[0].sousGroupes[0].entrees[0];
    phrases.articles = 2;
    phrases.xml = UniChaine(u"<locutions/>");
    definitions.xml = UniChaine(u"<definitions/>");
    UniChaine xml, titre;
    page.AffichePanneauDroite(&selle, xml, titre);
    EXPECT_EQ(U8(xml), "<locutions/>");
    EXPECT_EQ(U8(titre), "Définitions");
    EXPECT_EQ(phrases.appels, (std::vector<std::string>{"MetsMotResultat:cheval/", "MetsMotsASurligner:selle",
                                                        "Rafraichis"}));
    EXPECT_TRUE(definitions.appels.empty());

    phrases.articles = 0;
    phrases.appels.clear();
    page.AffichePanneauDroite(&selle, xml, titre);
    EXPECT_EQ(U8(xml), "<definitions/>");
    EXPECT_EQ(phrases.appels, (std::vector<std::string>{"MetsMotResultat:cheval/", "MetsMotsASurligner:selle",
                                                        "Rafraichis", "MetsMotEnContexte:selle/selle/selle",
                                                        "MetsMotsASurligner:selle", "Rafraichis"}));
    EXPECT_EQ(definitions.appels,
              (std::vector<std::string>{"MetsMotEnContexte:selle/selle/selle", "Rafraichis"}));
    ASSERT_NE(page.DonneMotResultatCombi(&selle), nullptr);
    EXPECT_EQ(U8(page.DonneMotResultatCombi(&selle)->DonneMot()), "selle");
}

} // namespace essai_ctrl_combinatoire
