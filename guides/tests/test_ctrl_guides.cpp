// The guides controller: the language it starts on, opening articles and hits, the search's order,
// the guide codes, the clearing of the navigation data, and a hit whose rule belongs to another
// language's table.

#include "GuidesEssai.h"

#include "application/modules/CtrlGuides.h"
#include "fondation/EtatAbstrait.h"
#include "fondrel/Exceptions.h"
#include "guides/ICtrlGuidesObserver.h"
#include "guides/ItemResultatRechercheGuide.h"
#include "lexivor/ArborescenceGuide.h"

#include <string>
#include <vector>

namespace {

using guides_essai::GuidesEssai;
using guides_essai::Id;

// Records what the controller tells the window.
class ObservateurEssai : public ICtrlGuidesObserver {
public:
    // Keeps a reference to the test's vector, so the three kinds of notice land in one list and
    // their order can be compared.
    explicit ObservateurEssai(std::vector<std::string>& journal) : monJournal(journal) {}
    void RegleCouranteAChangay() override { monJournal.push_back("regle"); }
    void VideVedette() override { monJournal.push_back("vedette"); }
    void VideRecherchesRecentes() override { monJournal.push_back("recentes"); }

private:
    std::vector<std::string>& monJournal;
};

// The numbers follow the order of the result list, so comparing the vector checks the sorting too.
std::vector<int> Articles(const CtrlGuidesImpl& ctrl) {
    std::vector<int> numeros;
    for (const auto& resultat : ctrl.DonneResultats())
        numeros.push_back(ctrl.DonneIdArticlePourResultat(resultat).DonneNumero());
    return numeros;
}

// ---- The language at construction

struct CasLangue {
    const char* nom;
    // The language kept in the settings, 0 when there is none; it is tried before the interface's.
    std::uint32_t gardee;
    unsigned masque;
    int interface;
    int attendue;
};

// GuidesEssai already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class LangueConstruction : public GuidesEssai, public ::testing::WithParamInterface<CasLangue> {};

TEST_P(LangueConstruction, LaLangueGardeeSiActiveSinonLInterfaceSinonLaPremiere) {
    const CasLangue& cas = GetParam();
    // Must precede the construction, which is when the kept language is read.
    prefs->DonneGuides().langueDernierArticle = cas.gardee;
    const auto ctrl = Controleur(cas.masque, cas.interface);
    EXPECT_EQ(ctrl->DonneLangue(), cas.attendue);
}

// Each row makes one more choice fail. With 1 kept, mask 4 and interface 1, neither is served and
// the first served language, 2, is taken. With mask 0 nothing is served, and the kept 2 comes back
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cas, LangueConstruction,
    ::testing::Values(CasLangue{"gardeeActive", 2, 6, 1, 2}, CasLangue{"gardeeInactiveInterfaceActive", 2, 2, 1, 1},
                      CasLangue{"gardeeNulleInterface", 0, 6, 2, 2},
                      CasLangue{"interfaceInactivePremiereActive", 1, 4, 1, 2},
                      CasLangue{"gardeeEtInterfaceInactives", 2, 2, 2, 1},
                      CasLangue{"aucuneActiveLaGardee", 2, 0, 1, 2}),
    [](const ::testing::TestParamInfo<CasLangue>& info) { return std::string(info.param.nom); });

// Without a last article the default node's first article is shown.
TEST_F(GuidesEssai, SansDernierArticleLePremierDuNoeudParDefaut) {
    // The default node is guide 1000, whose first child is section 1100; going down into it gives
    // 1101, not the start article 1001.
    const auto ctrl = Controleur(2);
    EXPECT_EQ(ctrl->DonneNoArticleCourant(), 1101);
    EXPECT_NE(ctrl->DonneArborescence(1), nullptr);
    EXPECT_EQ(ctrl->DonneArborescence(2), nullptr) << "l’anglais n’est pas servi";
}

// ---- Opening an article

TEST_F(GuidesEssai, UnArticleSansEffetNeChangeRienNiLHistorique) {
    const auto ctrl = Controleur(2);
    std::vector<std::string> journal;
    ctrl->MetsObservateur(new ObservateurEssai(journal));
    // Taken after the construction, so that saves made while starting do not count.
    const int sauvegardes = prefs->sauvegardesGuides;
    // In turn: the article already shown, number 0, a language not served, a number in no guide,
    // and language 0. The text to highlight must be dropped along with the request.
    for (const IdArticle article : {Id(1, 1101), Id(1, 0), Id(2, 1001), Id(1, 777), Id(0, 1102)}) {
        ctrl->AfficheArticle(article, UniChaine(u"accent"));
        EXPECT_EQ(ctrl->DonneNoArticleCourant(), 1101) << article.Serialise().EnUTF8();
    }
    EXPECT_TRUE(ctrl->DonneHistorique().DonneEtatsVisites().empty());
    EXPECT_TRUE(ctrl->DonneTexteASurligner().EstVide());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(prefs->sauvegardesGuides, sauvegardes);
}

TEST_F(GuidesEssai, UneSectionOuvreSonPremierArticleEtPrefsGardeLaSection) {
    const auto ctrl = Controleur(6);
    // Moves away from 1101, which is shown at the start; otherwise opening section 1100 would lead
    // to the current page. The observer is attached afterwards, so the journal covers the second
    // opening alone.
    ctrl->AfficheArticle(Id(1, 1001), UniChaine());
    std::vector<std::string> journal;
    ctrl->MetsObservateur(new ObservateurEssai(journal));
    ctrl->AfficheArticle(Id(1, 1100), UniChaine(u"aigu"));
    EXPECT_EQ(ctrl->DonneNoArticleCourant(), 1101);
    EXPECT_EQ(ctrl->DonneTexteASurligner().EnUTF8(), "aigu");
    const Prefs::ArticleGuide& dernier = prefs->DonneGuides().articles[1];
    // The settings keep the number asked for, 1100, while the page shown is 1101.
    EXPECT_EQ(dernier.numero, 1100);
    EXPECT_EQ(dernier.langue, 1);
    EXPECT_FALSE(prefs->DonneGuides().estSurRecherche);
    EXPECT_EQ(journal, std::vector<std::string>{"regle"});
    // The page left is in the history.
    ASSERT_FALSE(ctrl->DonneHistorique().DonneEtatsVisites().empty());
    EXPECT_EQ(ctrl->DonneHistorique().DonneEtatsVisites().back()->DonneMot().EnUTF8(), "Les majuscules");

    int numero = 0;
    UniChaine fichier, html;
    ctrl->DonneContenuArticleCourant(numero, fichier, html);
    EXPECT_EQ(numero, 1101);
    EXPECT_EQ(fichier.EnUTF8(), "aigus.html");
    // The page's own text holds "aigus" but not "surligne", so finding that word shows that the
    // highlighting marked the page.
    EXPECT_NE(html.EnUTF8().find("surligne"), std::string::npos) << "le texte à surligner l’est";
}

// ---- Opening a hit

TEST_F(GuidesEssai, UnResultatVideNeRetireQueLeResultat) {
    const auto ctrl = Controleur(6);
    ctrl->ChercheArticles(UniChaine(u"zébu"));
    ASSERT_FALSE(ctrl->DonneResultats().EstVide());
    // A hit has to be open first: it gives the next call something to remove and sets
    // estSurRecherche, whose survival is checked below.
    ctrl->AfficheResultat(*ctrl->DonneResultats().begin(), 1);
    const std::size_t visites = ctrl->DonneHistorique().DonneEtatsVisites().size();
    const int sauvegardes = prefs->sauvegardesGuides;
    ASSERT_TRUE(prefs->DonneGuides().estSurRecherche);

    // Language 2 is served here, yet with a null hit it is ignored and French stays current.
    ctrl->AfficheResultat(nullptr, 2);
    EXPECT_FALSE(ctrl->DonneResultatCourant());
    EXPECT_EQ(ctrl->DonneLangue(), 1);
    EXPECT_EQ(ctrl->DonneHistorique().DonneEtatsVisites().size(), visites);
    EXPECT_EQ(prefs->sauvegardesGuides, sauvegardes);
    EXPECT_TRUE(prefs->DonneGuides().estSurRecherche) << "Prefs n’est pas touché";
}

TEST_F(GuidesEssai, UnResultatDUneAutreLangueActiveChangeLaLangue) {
    const auto ctrl = Controleur(6);
    ASSERT_EQ(ctrl->DonneLangue(), 1);
    ctrl->ChercheArticles(UniChaine(u"xylophone"), 2);
    ASSERT_EQ(ctrl->DonneResultats().Taille(), 1u);
    EXPECT_EQ(ctrl->DonneLangue(), 1) << "chercher ne change pas la langue";
    ctrl->AfficheResultat(*ctrl->DonneResultats().begin(), 2);
    EXPECT_EQ(ctrl->DonneLangue(), 2);
    EXPECT_EQ(prefs->DonneGuides().langueDernierArticle, 2u);
    EXPECT_EQ(ctrl->DonneIdArticleCourant(), Id(2, 3004));
    // Opening a hit records its language but not its article: the last article of English stays 0,
    // whereas AfficheArticle would have written it.
    EXPECT_EQ(prefs->DonneGuides().articles[2].numero, 0);
    EXPECT_TRUE(prefs->DonneGuides().estSurRecherche);
}

// The fault: a hit opened in a language that is not served leaves the language as it was, and its rule
// index, read in the current language's smaller table, used to throw out of the display paths.
TEST_F(GuidesEssai, UnResultatDUneLangueInactiveNeFaitPasLeverLAffichage) {
    // The hit must come from a controller that serves English; it is then handed to a second one
    // that serves French alone.
    const auto ctrl = Controleur(6);
    ctrl->ChercheArticles(UniChaine(u"xylophone"), 2);
    ASSERT_EQ(ctrl->DonneResultats().Taille(), 1u);
    const auto resultat = *ctrl->DonneResultats().begin();
    const auto francais = Controleur(2);
    // Guards the test itself: the French guides have six articles, indices 0 to 5, and a smaller
    // index would fall inside their table and prove nothing.
    ASSERT_GE(resultat->DonneRegle(), 6) << "au-delà de la table française";
    francais->AfficheResultat(resultat, 2);
    EXPECT_EQ(francais->DonneLangue(), 1);
    // Starts at -1 so that the 0 expected below can come from nowhere but the call.
    int numero = -1;
    UniChaine fichier, html;
    EXPECT_NO_THROW({
        EXPECT_EQ(francais->DonneNoArticleCourant(), 0);
        EXPECT_EQ(francais->DonneIdArticleCourant().DonneNumero(), 0u);
        francais->DonneContenuArticleCourant(numero, fichier, html);
    });
    EXPECT_EQ(numero, 0);
    // Reading the table directly with that index still throws; the display calls above answer 0
    // instead.
    EXPECT_THROW(francais->DonneRegle(resultat->DonneRegle()), sdd::exceptions::IndexHorsBorne);
}

// ---- Search

TEST_F(GuidesEssai, APertinenceEgaleLeTexteDeRegleLePlusGrandDAbord) {
    const auto ctrl = Controleur(2);
    ctrl->ChercheArticles(UniChaine(u"zébu"));
    // "zébu" once in each text.
    ASSERT_EQ(ctrl->DonneResultats().Taille(), 2u);
    const auto& premier = **ctrl->DonneResultats().begin();
    // With equal relevance, the order checked next can come from the tie-break alone: "Pluriel des
    // noms" sorts after "Accord du participe", so 40 leads.
    EXPECT_EQ(premier.DonnePertinence(), (*++ctrl->DonneResultats().begin())->DonnePertinence());
    EXPECT_EQ(Articles(*ctrl), (std::vector<int>{40, 12}));
    // A language without a search object gives nothing.
    ctrl->ChercheArticles(UniChaine(u"zébu"), 2);
    EXPECT_EQ(Articles(*ctrl), (std::vector<int>{40, 12})) << "anglais inactif : la langue courante";
}

// ---- Guide codes

struct CasCode {
    // The expected values are 64-bit numbers because an IdArticle converts to one; 0 means that no
    // node answers the code.
    int code;
    std::uint64_t francais;
    std::uint64_t anglais;
};

TEST_F(GuidesEssai, ChaqueCodeDeGuideDonneSonNoeud) {
    // Codes 0, 9 and 10 lead to the default guide, 1000. Code 11 has its own guide in French, and
    // in English, which lacks it, falls back to 1000. Codes 2, 4 to 8 and 12 give 0 in both
    // languages. Code 0 behaves this way here because no last article has been kept yet.
    const CasCode cas[] = {
        {0, Id(1, 1000), Id(2, 1000)},  {1, Id(1, 1000), Id(2, 1000)}, {2, 0, 0},
        {3, Id(1, 3000), Id(2, 3000)},  {4, 0, 0},                     {5, 0, 0},
        {6, 0, 0},                      {7, 0, 0},                     {8, 0, 0},
        {9, Id(1, 1000), Id(2, 1000)},  {10, Id(1, 1000), Id(2, 1000)}, {11, Id(1, 11000), Id(2, 1000)},
        {12, 0, 0},
    };
    for (const CasCode& c : cas) {
        EXPECT_EQ(CtrlGuides::DonneIdArticlePourGuide(c.code, 1, prefs.get()), c.francais) << c.code;
        EXPECT_EQ(CtrlGuides::DonneIdArticlePourGuide(c.code, 2, prefs.get()), c.anglais) << c.code;
    }
    // Language 0 is the guides language kept in Prefs.
    prefs->DonneGuides().langueDernierArticle = 2;
    // Code 11 tells the languages apart: had French been used, the answer would be 11000.
    EXPECT_EQ(CtrlGuides::DonneIdArticlePourGuide(11, 0, prefs.get()), Id(2, 1000));
    // A language without guides.
    EXPECT_EQ(CtrlGuides::DonneIdArticlePourGuide(1, 3, prefs.get()), 0u);
}

TEST_F(GuidesEssai, LeCodeZeroRendLeDernierArticleGardeMemeDeLangueZero) {
    // The fields are language, then number. The stored language 0 comes back as it is and is not
    // replaced by the slot's index, 1.
    prefs->DonneGuides().articles[1] = Prefs::ArticleGuide{0, 1102};
    EXPECT_EQ(CtrlGuides::DonneIdArticlePourGuide(0, 1, prefs.get()), Id(0, 1102));
    prefs->DonneGuides().articles[2] = Prefs::ArticleGuide{2, 3002};
    EXPECT_EQ(CtrlGuides::DonneIdArticlePourGuide(0, 2, prefs.get()), Id(2, 3002));
    // Other codes ignore it.
    EXPECT_EQ(CtrlGuides::DonneIdArticlePourGuide(3, 2, prefs.get()), Id(2, 3000));
}

// ---- Clearing

TEST_F(GuidesEssai, EffacerPrevientLaFenetreEnOrdrePuisSauveUnHistoriqueVide) {
    const auto ctrl = Controleur(6);
    // These calls fill what the clearing must empty: the history, the results, the current hit and
    // the search text.
    ctrl->AfficheArticle(Id(1, 12), UniChaine());
    ctrl->AfficheArticle(Id(1, 40), UniChaine());
    ctrl->ChercheArticles(UniChaine(u"zébu"));
    ctrl->AfficheResultat(*ctrl->DonneResultats().begin(), 1);
    ctrl->MetsChaineRecherchee(UniChaine(u"zébu"));
    // Without this, finding the saved history empty at the end would prove nothing.
    ASSERT_FALSE(prefs->DonneGuides().histEtats.empty());
    std::vector<std::string> journal;
    ctrl->MetsObservateur(new ObservateurEssai(journal));

    ctrl->SupprimeDonneesNavigation();
    // The window hears of the new current rule before it is told to empty its headword and its
    // recent searches; the comparison fixes that order.
    EXPECT_EQ(journal, (std::vector<std::string>{"regle", "vedette", "recentes"}));
    EXPECT_FALSE(ctrl->DonneResultatCourant());
    EXPECT_TRUE(ctrl->DonneResultats().EstVide());
    EXPECT_TRUE(ctrl->DonneChaineRecherchee().EstVide());
    // Clearing goes to the start article, not to 1101, the page a new controller shows when no
    // last article is kept.
    EXPECT_EQ(ctrl->DonneNoArticleCourant(), 1001) << "le nœud de départ";
    EXPECT_FALSE(prefs->DonneGuides().estSurRecherche);
    EXPECT_TRUE(prefs->DonneGuides().histEtats.empty());
    EXPECT_TRUE(prefs->DonneGuides().histFleches.empty());
    EXPECT_TRUE(ctrl->DonneHistorique().DonneEtatsVisites().empty());
}

} // namespace

namespace {

using guides_essai::GuidesEssai;

// ---- The hits as the proposal list shows them

TEST_F(GuidesEssai, UnItemDeResultatSurUneLigneEtSaCopiePartageLeResultat) {
    const auto ctrl = Controleur(6);
    ctrl->ChercheArticles(UniChaine(u"xylophone"), 2);
    ASSERT_EQ(ctrl->DonneResultats().Taille(), 1u);
    const auto resultat = *ctrl->DonneResultats().begin();
    // The title carries a line break and guillemets on purpose, to exercise both clean-ups checked
    // below.
    const ItemResultatRechercheGuide item(UniChaine(u"« Grammar\nfour »"), UniChaine(u"Grammar"),
                                          TexteAttribue(UniChaine(u"Grammar four\nA xylophone.")),
                                          UniChaine(u"xylo"), 2, resultat, ctrl.get());
    // The line break becomes a space so that the title fits on one row; the trimmed form also
    // loses the guillemets and the spaces next to them.
    EXPECT_EQ(item.DonneRegle().EnUTF8(), "« Grammar four »");
    EXPECT_EQ(item.DonneRegleTrimmay().EnUTF8(), "Grammar four");
    // The hit's own language's table, though French is current.
    EXPECT_EQ(ctrl->DonneLangue(), 1);
    // The number is looked up in language 2, the one given to the item. The hit's rule index lies
    // beyond the French table, so using the current language could not give 3004.
    EXPECT_EQ(item.DonneNoRegle(), 3004);
    EXPECT_EQ(item.DonneFichier().EnUTF8(), "g4.html");
    EXPECT_EQ(item.DonneGuide().DonneAttributsA(0).paragraphe->coupure, StyleParagraphe::kTronqueFin);

    // The copy refers to the same hit rather than to a duplicate. Its sorted context keeps the
    // line break, unlike the rule's title.
    const ItemResultatRechercheGuide copie = item;
    EXPECT_EQ(copie.DonneResultat(), item.DonneResultat());
    EXPECT_EQ(copie.EstInvalide(), item.EstInvalide());
    EXPECT_EQ(copie.DonnePertinence(), resultat->DonnePertinence());
    EXPECT_EQ(copie.DonneContexteTrie().EnUTF8(), "Grammar four\nA xylophone.");

    // An item built without arguments must answer with empty values and call itself invalid,
    // though it has neither hit nor controller.
    const ItemResultatRechercheGuide vide;
    EXPECT_FALSE(vide.DonneResultat());
    EXPECT_TRUE(vide.DonneRegle().EstVide());
    EXPECT_EQ(vide.DonneLangue(), 0);
    EXPECT_TRUE(vide.EstInvalide());
}

} // namespace
