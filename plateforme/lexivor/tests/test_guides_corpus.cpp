// The guides as the program ships them (donnees/lexivor/guides/<fr|en>): the manifest, the articles'
// links, the rules' table against the rule files, and the engine carrying the articles. Skipped for a
// language whose guides are not there.

#include "EnvironnementMoteur.h"

#include "ClientCorrEssai.h"
#include "lexivor/ArborescenceGuide.h"
#include "lexivor/CtrlCorr.h"
#include "lexivor/IdArticle.h"
#include "lexivor/Lexivor.h"
#include "lexivor/RechercheGuidesPropositions.h"
#include "lexivor/ReglesArticlesGuides.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

namespace fs = std::filesystem;
using lexivor::essai::LisFichier;

namespace {

// Runs the same checks on the guides of each language listed in the instantiation further down.
// The fixture loads the manifest into a tree before each test, and the tests then compare that
// tree with the files on disk: pages, links, anchors and the rules' table. One test hands the
// source data folder to the program and goes through its own search, so it sets process-wide state
// and empties it at the end. A last fixture, without a parameter, analyses a French sentence and
// looks at the article its detections carry.
struct Langue {
    const char* code;
    eLangue langue;
    // A floor rather than an exact count, so that articles can be added without touching the
    // tests.
    std::size_t articlesMinimum;
};

class CorpusGuides : public ::testing::TestWithParam<Langue> {
protected:
    void SetUp() override {
        monDossier = fs::path(QUILLANE_DONNEES_SOURCES) / "lexivor" / "guides" / GetParam().code;
        // A skip here, like a failed ASSERT below, keeps googletest from running the test body, so
        // the tests can use monArbre without looking for null.
        if (!fs::is_regular_file(monDossier / "guides.xml"))
            GTEST_SKIP() << "pas de guides dans " << monDossier.string();
        std::string erreur;
        monArbre = ArborescenceGuide::Charge(UniChemin::DepuisNatif(monDossier.string()), GetParam().langue, erreur);
        ASSERT_TRUE(monArbre) << erreur;
    }
    fs::path monDossier;
    std::unique_ptr<ArborescenceGuide> monArbre;
};

// Gives the suffix of the test's name, "fr" or "en" instead of an index. Googletest accepts only
// letters, digits and underscores there, and two parameters must not share a name.
std::string NomTest(const ::testing::TestParamInfo<Langue>& info) {
    return info.param.code;
}

// The keys the language's rule files name ("guide famille/sujet").
std::set<std::string> ClesDesFichiersDeRegles(const char* code) {
    std::set<std::string> cles;
    // A line such as "  guide accord/sujet" gives "accord/sujet": the capture stops at the first
    // blank. The set keeps a key once even when several rules name it.
    const std::regex ligne(R"(^\s*guide\s+(\S+))");
    const fs::path dossier = fs::path(QUILLANE_DONNEES_SOURCES) / "lexivor" / "regles" / code;
    // The iterator throws when the folder is missing, so a language with guides also needs its
    // rules folder.
    for (const auto& f : fs::directory_iterator(dossier)) {
        if (f.path().extension() != ".regles")
            continue;
        std::ifstream flux(f.path());
        for (std::string l; std::getline(flux, l);)
            if (std::smatch m; std::regex_search(l, m, ligne))
                cles.insert(m[1]);
    }
    return cles;
}

} // namespace

TEST_P(CorpusGuides, ToutArticleDuManifesteExisteEtSeRetrouveParSonFichier) {
    std::string erreur;
    // Reads the same manifest with a test of presence that answers yes for any file. A smaller
    // count in monArbre therefore means that an article was dropped because its page is not on
    // disk.
    const auto sansFichiers = ArborescenceGuide::Lis(LisFichier(monDossier / "guides.xml"), GetParam().langue,
                                                     [](const std::string&) { return true; }, erreur);
    ASSERT_TRUE(sansFichiers) << erreur;
    EXPECT_EQ(monArbre->DonneArticles().size(), sansFichiers->DonneArticles().size()) << "un article sans fichier";
    EXPECT_GE(monArbre->DonneArticles().size(), GetParam().articlesMinimum);
    for (const NoeudGuide* article : monArbre->DonneArticles())
        EXPECT_EQ(monArbre->DonneNoArticlePourFichier(article->DonneNomFichier()), article->DonneNoArticle())
            << article->DonneNomFichier().EnUTF8();
    EXPECT_TRUE(fs::is_regular_file(monDossier / "guides.css"));
}

TEST_P(CorpusGuides, LesGuidesEtLeursEntrees) {
    const bool anglais = GetParam().langue == kAnglais;
    for (const int code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12}) {
        // Eleven codes are tried. French has them all, English lacks 9 and 11, which agrees with
        // the 11 and 9 children expected of the root below.
        const bool absent = anglais && (code == 9 || code == 11);
        EXPECT_EQ(monArbre->DonneNoeudPourCode(code) == nullptr, absent) << "code " << code;
    }
    EXPECT_EQ(monArbre->DonneRacine()->DonneNbEnfants(), anglais ? 9 : 11);
    ASSERT_NE(monArbre->DonneNoeudDepart(), nullptr);
    // One section at least gathers seven articles or more.
    int plusGrande = 0;
    // An explicit stack walks the whole tree from the root, so that sections nested at any depth
    // are measured; the order of the visit does not matter for a maximum.
    std::vector<const NoeudGuide*> pile{monArbre->DonneRacine()};
    while (!pile.empty()) {
        const NoeudGuide* n = pile.back();
        pile.pop_back();
        if (n->DonneSorte() == NoeudGuide::kSection)
            plusGrande = std::max(plusGrande, n->DonneCardinalitay());
        for (int i = 0; i < n->DonneNbEnfants(); ++i)
            pile.push_back(n->DonneEnfant(i));
    }
    EXPECT_GE(plusGrande, 7);
}

TEST_P(CorpusGuides, ChaqueLienEtChaqueAncreSeResolvent) {
    // The delimiter "re" is needed because the pattern itself holds a parenthesis followed by a
    // quote, which would end a plain raw string.
    const std::regex lien(R"re(href="([^"]*)")re");
    // The word boundary keeps the end of a longer name, as in grid="x", from passing for an id.
    const std::regex ancre(R"re(\bid="([^"]*)")re");
    const auto ancres = [&](const fs::path& page) {
        std::set<std::string> ids;
        const std::string html = LisFichier(page);
        for (auto it = std::sregex_iterator(html.begin(), html.end(), ancre); it != std::sregex_iterator(); ++it)
            ids.insert((*it)[1]);
        return ids;
    };
    int liensVersDAutresArticles = 0;
    for (const NoeudGuide* article : monArbre->DonneArticles()) {
        const std::string nom = article->DonneNomFichier().EnUTF8();
        const std::string html = LisFichier(monDossier / nom);
        EXPECT_EQ(html.find("<script"), std::string::npos) << nom;
        for (auto it = std::sregex_iterator(html.begin(), html.end(), lien); it != std::sregex_iterator(); ++it) {
            const std::string cible = (*it)[1];
            EXPECT_EQ(cible.find("://"), std::string::npos) << nom << " : " << cible << " (pas de ressource distante)";
            const std::size_t diese = cible.find('#');
            // "page.html#sec" gives "page.html"; without a '#', substr receives npos and takes the
            // whole target; "#sec" gives an empty name, which the next line turns into the current
            // page.
            const std::string fichier = cible.substr(0, diese);
            const fs::path page = fichier.empty() ? monDossier / nom : monDossier / fichier;
            if (!fs::is_regular_file(page)) {
                ADD_FAILURE() << nom << " : lien vers " << cible << " introuvable";
                // Without the page there are no anchors to read, so the remaining checks on this
                // link are left out.
                continue;
            }
            // Only links to pages must be in the manifest; a style sheet, for one, has only to
            // exist.
            if (fichier.ends_with(".html")) {
                ++liensVersDAutresArticles;
                EXPECT_NE(monArbre->DonneNoArticlePourFichier(UniChaine::DepuisUTF8(fichier)),
                          ArborescenceGuide::ArticleInvalide())
                    << nom << " : " << fichier << " n’est pas au manifeste";
            }
            if (diese != std::string::npos) {
                EXPECT_TRUE(ancres(page).contains(cible.substr(diese + 1))) << nom << " : ancre " << cible;
            }
        }
    }
    // Keeps the test from passing merely because the pattern found no link between articles.
    EXPECT_GT(liensVersDAutresArticles, 0);
}

TEST_P(CorpusGuides, LaTableDesReglesNommeDesArticlesEtResoutChaqueCleDesFichiersDeRegles) {
    std::vector<std::string> erreurs;
    const ReglesArticlesGuides table =
        ReglesArticlesGuides::Lis(LisFichier(monDossier / "regles-articles.tsv"), *monArbre, erreurs);
    // The message is evaluated only when the expectation fails, hence when there is a first error
    // to show.
    EXPECT_TRUE(erreurs.empty()) << erreurs.front();
    for (const auto& [cle, numero] : table.DonneEntrees()) {
        const NoeudGuide* noeud = monArbre->DonneNoeudPourArticle(numero);
        EXPECT_TRUE(noeud && noeud->EstArticle()) << cle;
    }
    // The other direction: a key written in a rule file must be in the table, where a default
    // IdArticle stands for no article.
    for (const std::string& cle : ClesDesFichiersDeRegles(GetParam().code))
        EXPECT_NE(table.DonneArticle(cle), IdArticle()) << "la clé « " << cle << " » ne mène à aucun article";
    if (GetParam().langue == kFrancais) {
        // The two agreements of « Les enfant joue. » each explained by an article of their own.
        EXPECT_NE(table.DonneArticle("fr.gram.accord-groupe-nominal"), IdArticle());
        EXPECT_NE(table.DonneArticle("fr.gram.accord-sujet-verbe"), IdArticle());
    }
}

TEST_P(CorpusGuides, ChargementEtRechercheDuDossierDuProgramme) {
    lexivor::MetsDossiersDonnees({UniChemin::DepuisNatif(QUILLANE_DONNEES_SOURCES)});
    const RechercheGuidesPropositions* recherche =
        RechercheGuidesPropositions::DonneRechercheGuidesPropositions(GetParam().langue);
    ASSERT_NE(recherche, nullptr);
    // The search must hold one entry for each article of the tree loaded by the fixture, no more
    // and no fewer.
    EXPECT_EQ(recherche->DonneNombreRegles(), static_cast<int>(monArbre->DonneArticles().size()));
    const NoeudGuide* premier = monArbre->DonneArticles().front();
    // An article looked up by its own title must come out, with the first result marked and its
    // highlighted page not empty.
    const auto resultats = recherche->TrouveArticlesPossibles(premier->DonneTitre(), 0xFFFFFFFFu);
    ASSERT_FALSE(resultats.empty());
    EXPECT_TRUE(resultats.front()->EstCouleur());
    EXPECT_FALSE(recherche->DonneHTMLSurlignayPourResultat(resultats.front()).EstVide());
    lexivor::MetsDossiersDonnees({});
}

INSTANTIATE_TEST_SUITE_P(Langues, CorpusGuides,
                         ::testing::Values(Langue{"fr", kFrancais, 40}, Langue{"en", kAnglais, 30}), NomTest);

// The real engine on the system's dictionaries: the agreement detections carry the agreement article.
class GuidesDuMoteur : public lexivor::essai::AvecDictionnairesSysteme {};

TEST_F(GuidesDuMoteur, LesEnfantJoueMeneALArticleDeLAccord) {
    if (lexivor::DonneCheminGuides(kFrancais).EstVide())
        GTEST_SKIP() << "pas de guides français parmi les dossiers de données";
    const IdArticle accord = ReglesArticlesGuides::DonneArticlePourRegle(kFrancais, "fr.gram.accord-groupe-nominal");
    ASSERT_NE(accord, IdArticle());
    const RechercheGuidesPropositions* recherche = RechercheGuidesPropositions::DonneRechercheGuidesPropositions(kFrancais);
    ASSERT_NE(recherche, nullptr);
    EXPECT_FALSE(recherche->DonneTitrePourRegle(static_cast<int>(accord.DonneNumero())).EstVide());

    // Declared before the engine that keeps its address, so that it is destroyed after it.
    lexivor::essai::ClientCorrEssai client;
    const auto moteur = CtrlCorr::CreeInstance(&client);
    const auto phrases = lexivor::essai::Analyse(*moteur, client, UniChaine::DepuisUTF8("Les enfant joue."));
    int accords = 0;
    for (const auto& d : lexivor::essai::Detections(client, phrases)) {
        // The prefix takes in several agreement rules; whichever of them fires must carry the
        // article of accord-groupe-nominal.
        if (!d.regle.starts_with("fr.gram.accord"))
            continue;
        ++accords;
        EXPECT_EQ(d.article, static_cast<std::uint64_t>(accord)) << d.regle << " sur « " << d.texteJeton << " »";
    }
    // Without this, a sentence with no agreement detection would pass, since the loop would
    // compare nothing.
    EXPECT_GT(accords, 0);
}
