// The unknown-word page: its search and suggestions on the system's dictionaries, its availability,
// title and observer, its states and options text, and its links 1 to 12 with their fields checked.

#include "MoteurSysteme.h"
#include "PagesEssai.h"

#include "dictionnaires/controle/CtrlMotInconnu.h"
#include "dictionnaires/controle/EtatCombinatoire.h"
#include "dictionnaires/controle/EtatDefinitionsLocutions.h"
#include "dictionnaires/controle/EtatMotInconnu.h"
#include "dictionnaires/controle/EtatSynonymesAntonymes.h"
#include "lexivor/CacheMots.h"
#include "lexivor/Lexivor.h"
#include "lexivor/MotPourAjoutDuCorrecteur.h"
#include "lexivor/XMLGenerateurMultiMots.h"

#include <gtest/gtest.h>

using essai_ouvrages::FenetreNotee;
using essai_ouvrages::OuvragesEssai;
using essai_ouvrages::U8;
using R = InterfaceAnalex_MotResultat;
using GMM = XMLGenerateurMultiMots;

namespace essai_mot_inconnu {

R Inconnu(const char* mot) {
    return R(kFrancais, UniChaine::DepuisUTF8(mot), UniChaine(), UniChaine(), 0, R::kMotInconnu);
}

// What the page asks of the application, in detail: the states shown and the words offered.
class LiensDetailles : public LiensAppliDictionnaires {
public:
    void OuvreDictionnaires(int, const UniChaine&, const InterfaceAnalex_MotResultat*, const OptionRecherche&) override {
        appels.push_back("OuvreDictionnaires");
    }
    void AfficheEtatDictionnaires(EtatAbstrait* etat, bool) override {
        std::string texte = "Etat:" + std::to_string(etat->DonneTypeDictionnaire()) + ":" +
                            U8(etat->DonneChaineCourante()) + ":" + std::to_string(etat->DonneOptionRecherche().langue);
        if (const auto* combi = dynamic_cast<const EtatCombinatoire*>(etat))
            texte += ":combi" + std::to_string(combi->DonneNoCombi());
        if (const auto* syn = dynamic_cast<const EtatSynonymesAntonymes*>(etat))
            texte += ":marque=" + U8(syn->DonneChaine(2));
        if (const auto* def = dynamic_cast<const EtatDefinitionsLocutions*>(etat)) {
            for (const DefinitionASurligner& d : def->DonneDefinitionsASurligner())
                texte += ":def" + std::to_string(d.premierNumero) + "/" + std::to_string(d.secondNumero) +
                         (d.drapeau ? "!" : "");
            for (const UniChaine& m : def->DonneMotsASurligner())
                texte += ":" + U8(m);
            texte += ":ch1=" + U8(def->DonneChaine(1));
        }
        appels.push_back(texte);
    }
    void AfficheAjoutMotsDicoPerso(const std::vector<rdico::MotPourAjoutDuCorrecteur>& mots) override {
        for (const auto& m : mots)
            appels.push_back("Ajout:" + U8(m.DonneMot()) + ":" + std::to_string(m.DonneLangue()));
    }
    std::vector<std::string> appels;
};

class ObservateurNote : public CtrlMotInconnuObserver {
public:
    explicit ObservateurNote(int& appels) : mesAppels(appels) {}
    void CardinalitayAChange(CtrlMotInconnu*) override { ++mesAppels; }
    void NouvelleRechercheEnCours() override {}

private:
    int& mesAppels;
};

class PageMotInconnu : public ::testing::Test {
protected:
    PageMotInconnu() {
        auto liens = std::make_unique<LiensDetailles>();
        mesLiens = liens.get();
        maPage.MetsLiensAppli(std::move(liens));
        maPage.MetsLangue(kFrancais);
    }
    FenetreNotee maFenetre;
    CtrlMotInconnu maPage{&maFenetre};
    LiensDetailles* mesLiens = nullptr;
};

// ---- Links 1 to 12: each kind with the right fields, with wrong ones (nothing done, still true),
// and the language of kinds 1 and 12 only French or English.

TEST_F(PageMotInconnu, LiensUnADouze) {
    const R maison(kFrancais, UniChaine("maison"), UniChaine("maison"), UniChaine("nom"), 10, R::kMotNom);
    const UniChaine f = maison.DonneFragmentEncode();
    using P = lexivor::liens::Paires;
    struct Cas {
        UniChaine lien;
        std::vector<std::string> attendus;
    };
    const UniChaine u1("1"), u2("2"), u7("7");
    const Cas cas[] = {
        {GMM::DonneLien(GMM::kLienAjoutDicoPerso, {UniChaine("maisson"), u1}), {"Ajout:maisson:1"}},
        {GMM::DonneLien(GMM::kLienAjoutDicoPerso, {UniChaine("maisson"), u7}), {}},
        {GMM::DonneLien(GMM::kLienAjoutDicoPerso, {UniChaine("maisson"), UniChaine("-1")}), {}},
        {GMM::DonneLien(GMM::kLienAjoutDicoPerso, {UniChaine("maisson")}), {}},
        {GMM::DonneLien(GMM::kLienDefinitions, {f}), {"Etat:17::0:ch1=maison"}},
        {GMM::DonneLien(GMM::kLienDefinitions, {f, u1}), {}},
        {GMM::DonneLien(GMM::kLienDefinitions, {UniChaine("pas-un-fragment")}), {}},
        {GMM::DonneLien(GMM::kLienCombinatoire, {f, UniChaine("4")}), {"Etat:5:maison:0:combi4"}},
        {GMM::DonneLien(GMM::kLienCombinatoire, {f}), {}},
        {GMM::DonneLien(GMM::kLienSynonymes, {f, UniChaine("logis")}), {"Etat:2:maison:0:marque=logis"}},
        {GMM::DonneLien(GMM::kLienSynonymes, {f, UniChaine("a"), UniChaine("b")}), {}},
        {GMM::DonneLien(GMM::kLienAntonymes, {f, UniChaine("x")}), {"Etat:3:maison:0:marque=x"}},
        {GMM::DonneLien(GMM::kLienDefinition, {f, u2, UniChaine("toit")}), {"Etat:17:maison:0:def-1/2:toit:ch1="}},
        {GMM::DonneLien(GMM::kLienLocution, {f, u1, u2, UniChaine("a"), UniChaine("b")}),
         {"Etat:17:maison:0:def1/2:a:b:ch1="}},
        {GMM::DonneLien(GMM::kLienLocutionMarquee, {f, u1, u2, UniChaine("a")}), {"Etat:17:maison:0:def1/2!:a:ch1="}},
        {GMM::DonneLien(GMM::kLienLocutionMarquee, {f, u1}), {}},
        {GMM::DonneLien(GMM::kLienScript, {}, P{{UniChaine("section"), UniChaine("proches")}}), {}},
        {GMM::DonneLien(GMM::kLienParametres, {}, P{{UniChaine("mode"), UniChaine("proches")}}), {}},
        {GMM::DonneLien(GMM::kLienInerte), {}},
        {GMM::DonneLien(GMM::kLienLangue, {}, P{{UniChaine("langue"), u2}}), {"Etat:15::2"}},
        {GMM::DonneLien(GMM::kLienLangue, {}, P{{UniChaine("langue"), u7}}), {}},
        {GMM::DonneLien(GMM::kLienLangue), {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(U8(c.lien));
        mesLiens->appels.clear();
        EXPECT_TRUE(maPage.TraiteLien(c.lien));
        EXPECT_EQ(mesLiens->appels, c.attendus);
    }
    // One pair is not enough to change the search parameters; two are.
    EXPECT_TRUE(maPage.DonneParametreA().EstVide());
    EXPECT_TRUE(maPage.TraiteLien(GMM::DonneLien(GMM::kLienParametres, {},
                                                 P{{UniChaine("mode"), UniChaine("proches")}, {UniChaine("nombre"), UniChaine("5")}})));
    EXPECT_EQ(U8(maPage.DonneParametreA()), "proches");
    EXPECT_EQ(U8(maPage.DonneParametreB()), "5");
    EXPECT_FALSE(maPage.EstARafraichir()) << "cherché de nouveau";
}

// ---- Search, count and options

// Without a suggestions object (nothing to search) the count is 1 and the pending option is spent.
TEST_F(PageMotInconnu, SansSuggestionsCompteUn) {
    maPage.MetsMotResultat(nullptr, UniChaine());
    maPage.MetsPremiereOptionEnAttente(true);
    ASSERT_TRUE(maPage.Rafraichis());
    EXPECT_EQ(maPage.DonneSuggestions(), nullptr);
    EXPECT_EQ(maPage.DonneNbResultats(), 1);
    EXPECT_FALSE(maPage.DonnePremiereOptionEnAttente());
    EXPECT_FALSE(maPage.DonnePremiereOptionEnVigueur());
    EXPECT_EQ(U8(maPage.DonneTitre(UniChaine(), 0)), "Mot inconnu");
    EXPECT_TRUE(maPage.DonneXMLPrecisions().EstVide());
}

// A restored state whose string 1 is empty keeps the searched text and the content.
TEST_F(PageMotInconnu, EtatSansChaineGardeTexteEtContenu) {
    const EtatMotInconnu plein(UniChaine("maisson"), UniChaine("<contenu/>"));
    maPage.RetablisEtat(&plein);
    EXPECT_EQ(U8(maPage.DonneTexteRecherche()), "maisson");
    EXPECT_EQ(U8(maPage.DonneXML()), "<contenu/>");
    EtatMotInconnu vide(UniChaine(), UniChaine("<autre/>"));
    vide.DonneOptionRecherche().drapeaux[0] = true;
    vide.DonneOptionRecherche().drapeaux[4] = true;
    maPage.RetablisEtat(&vide);
    EXPECT_EQ(U8(maPage.DonneTexteRecherche()), "maisson");
    EXPECT_EQ(U8(maPage.DonneXML()), "<contenu/>");
    EXPECT_TRUE(maPage.DonnePremiereOptionEnAttente());
    EXPECT_TRUE(maPage.DonneCinquiemeOption());
    EXPECT_FALSE(maPage.EstDisponible()) << "une recherche de mot inconnu";
    EXPECT_TRUE(maPage.EstARafraichir());
    EXPECT_EQ(maFenetre.appels.back(), "RetablitEtat:15");
}

// "65|x": 65 = 1 + 64, the first flag and language 1; without "|" nothing changes; other states are
// not the page's.
TEST_F(PageMotInconnu, TexteOptionsSoixanteCinq) {
    EtatMotInconnu etat;
    maPage.DeserialiseOptionsEtat(&etat, UniChaine("65"));
    EXPECT_EQ(etat.DonneOptionRecherche(), OptionRecherche());
    maPage.DeserialiseOptionsEtat(&etat, UniChaine("65|x"));
    EXPECT_TRUE(etat.DonneOptionRecherche().drapeaux[0]);
    for (int i = 1; i < OptionRecherche::kNombreDrapeaux; ++i)
        EXPECT_FALSE(etat.DonneOptionRecherche().drapeaux[i]) << i;
    EXPECT_EQ(etat.DonneOptionRecherche().langue, kFrancais);
    EtatAbstrait autre;
    maPage.DeserialiseOptionsEtat(&autre, UniChaine("65|x"));
    EXPECT_EQ(autre.DonneOptionRecherche(), OptionRecherche());
}

// An observer hears at once when set, then at each new word and refresh; the page owns it.
TEST_F(PageMotInconnu, ObservateurAppeleDesQuIlEstMis) {
    int appels = 0;
    maPage.MetsObservateur(new ObservateurNote(appels));
    EXPECT_EQ(appels, 1);
    const R mot = Inconnu("zzq");
    maPage.MetsMotResultat(&mot, UniChaine("zzq"));
    EXPECT_EQ(appels, 2);
    maPage.MetsObservateur(nullptr);
    maPage.MetsMotResultat(&mot, UniChaine("zzq"));
    EXPECT_EQ(appels, 2);
}

TEST_F(PageMotInconnu, TexteEntreGuillemets) {
    const R mot = Inconnu("maisson");
    maPage.MetsMotResultat(&mot, UniChaine("maisson"));
    EXPECT_EQ(U8(maPage.DonneChaineEntreGuillemets()), "«\u00a0maisson\u00a0»");
    EXPECT_EQ(maPage.DonneGenrePage(), 1);
    EXPECT_EQ(maPage.DonneGenreNavigation(), 1);
    EXPECT_EQ(maPage.DonneTypeDictionnaire(), 15);
}

// ---- On the system's dictionaries

class PageMotInconnuReelle : public PageMotInconnu {
protected:
    static void SetUpTestSuite() { essai_ouvrages::MoteurSystemeCharge::Charge(); }
    static void TearDownTestSuite() { essai_ouvrages::MoteurSystemeCharge::Decharge(); }
    void SetUp() override {
        if (!essai_ouvrages::MoteurSystemeCharge::EstCharge())
            GTEST_SKIP() << "dictionnaires du système absents";
    }
};

// « maisson » gets a page whose suggestions hold « maison », each linking to its definitions; with
// the first option asked, the title counts them; the precisions say what was searched.
TEST_F(PageMotInconnuReelle, MotMalOrthographieSuggereLeBon) {
    // Made beforehand, as the word cache keeps them: the page's own wait is bounded.
    std::vector<UniChaine> faites;
    ASSERT_TRUE(lexivor::CacheMots::Pour(kFrancais)->AttendsSuggestions(u"maisson", std::chrono::minutes(2), faites));
    const R mot = Inconnu("maisson");
    maPage.MetsMotResultat(&mot, UniChaine("maisson"));
    maPage.MetsPremiereOptionEnAttente(true);
    ASSERT_TRUE(maPage.Rafraichis());
    const XMLGenerateurMultiMots* suggestions = maPage.DonneSuggestions();
    ASSERT_NE(suggestions, nullptr);
    const auto& liste = suggestions->DonneSuggestions();
    const auto maison = std::find_if(liste.begin(), liste.end(), [](const auto& s) { return U8(s.mot) == "maison"; });
    ASSERT_NE(maison, liste.end()) << U8(maPage.DonneXML());
    EXPECT_FALSE(maison->fragment.EstVide());
    EXPECT_NE(U8(maPage.DonneXML()).find(">maison</suggestion>"), std::string::npos);
    EXPECT_TRUE(maPage.EstDisponible());
    EXPECT_TRUE(maPage.DonnePremiereOptionEnVigueur());
    EXPECT_FALSE(maPage.DonnePremiereOptionEnAttente());
    EXPECT_EQ(maPage.DonneNbResultats(), suggestions->DonneNbResultats());
    EXPECT_EQ(maPage.DonneTitre(UniChaine(), 0), InterfaceAnalex::DonneTitreMotInconnu(maPage.DonneNbResultats(), 1, kFrancais));
    EXPECT_NE(U8(maPage.DonneXMLPrecisions()).find("texte=\"maisson\""), std::string::npos);
    // The state keeps the option in effect, the text and the content.
    EtatAbstrait* etat = maPage.CreeEtat();
    EXPECT_TRUE(etat->DonneOptionRecherche().drapeaux[0]);
    EXPECT_TRUE(etat->DonneOptionRecherche().drapeaux[5]);
    EXPECT_EQ(U8(static_cast<EtatMotInconnu*>(etat)->DonneChaine(1)), "maisson");
    etat->Relache();
    // The page's script link runs the page's own function with the section as a literal.
    maFenetre.appels.clear();
    EXPECT_TRUE(maPage.TraiteLien(GMM::DonneLien(GMM::kLienScript, {}, {{UniChaine("section"), UniChaine("proches")}})));
    EXPECT_EQ(maFenetre.appels, (std::vector<std::string>{"ExecuteJavaScript:15:quillane.montreSection(\"proches\");"}));
}

// A text of several words, through the stack of works: the unknown-word page stays current but is
// not available; its suggestions object looked the words up one by one.
TEST_F(PageMotInconnuReelle, PlusieursMotsPageIndisponibleMaisCourante) {
    FenetreNotee fenetre;
    OuvragesEssai ouvrages(&fenetre, nullptr, nullptr);
    ouvrages.AjouteTreizePages(true);
    ouvrages.MetsLangue(kFrancais);
    auto* page = dynamic_cast<CtrlMotInconnu*>(ouvrages.DonneCtrlDictionnaires(15));
    ASSERT_NE(page, nullptr);
    ouvrages.MetsOuvrageCourant(15);
    R plusieurs(kFrancais, UniChaine("la maisson bleue"), UniChaine(), UniChaine(), 0, R::kMotPlusieursMots);
    plusieurs.MetsGenre(R::kGenreRecherche);
    ouvrages.MetsMotResultat(&plusieurs, UniChaine("la maisson bleue"), OptionRecherche());
    EXPECT_EQ(ouvrages.DonneCtrlCourant(), page);
    EXPECT_TRUE(page->EstPlusieursMots());
    EXPECT_FALSE(page->EstDisponible());
    ASSERT_TRUE(page->Rafraichis());
    ASSERT_NE(page->DonneSuggestions(), nullptr);
    const auto& mots = page->DonneSuggestions()->DonneMots();
    ASSERT_EQ(mots.size(), 3u);
    EXPECT_TRUE(mots[0].connu);
    EXPECT_FALSE(mots[1].connu);
    EXPECT_EQ(page->DonneNbResultats(), 3);
    EXPECT_FALSE(page->EstDisponible());
}

} // namespace essai_mot_inconnu
