// The language guides: the manifest's tree, the rules' table, the search and its highlighted pages,
// on the small tree of tests/donnees/guides.

#include "DonneesEssai.h"

#include "lexivor/ArborescenceGuide.h"
#include "lexivor/IdArticle.h"
#include "lexivor/Lexivor.h"
#include "lexivor/RechercheGuidesPropositions.h"
#include "lexivor/ReglesArticlesGuides.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>

namespace fs = std::filesystem;
using lexivor::essai::DossierTemporaire;
using lexivor::essai::LisFichier;

namespace {

// Only joins the path, with the test data folder set at build time through a macro; langue is the
// subfolder's name, such as "fr". Nothing here checks that the folder exists, so a wrong name
// shows up when the manifest is loaded.
fs::path Fixture(const char* langue) {
    return fs::path(LEXIVOR_DONNEES_ESSAI) / "guides" / langue;
}

// A helper that returns a value cannot use ASSERT_TRUE, so a failed load is recorded with its
// message and the null pointer still comes back. Callers must assert on the result before they
// dereference it.
std::unique_ptr<ArborescenceGuide> ChargeFixture(const char* langue, eLangue l) {
    std::string erreur;
    auto arbre = ArborescenceGuide::Charge(UniChemin::DepuisNatif(Fixture(langue).string()), l, erreur);
    EXPECT_TRUE(arbre) << erreur;
    return arbre;
}

// A null node becomes 0, so a failed lookup shows as a wrong number instead of crashing the test.
// The value is free for this use because the manifest reader refuses no="0".
int Numero(const NoeudGuide* noeud) {
    return noeud ? noeud->DonneNoArticle() : 0;
}

} // namespace

TEST(ArborescenceGuide, LeManifesteDonneLArbreSesEntreesEtSesComptes) {
    const auto arbre = ChargeFixture("fr", kFrancais);
    ASSERT_TRUE(arbre);
    // The typography guide lost its only article (its file is missing): it is left out.
    const NoeudGuide* racine = arbre->DonneRacine();
    ASSERT_EQ(racine->DonneNbEnfants(), 3);
    EXPECT_EQ(racine->DonneEnfant(0)->DonneTitre().EnUTF8(), "Orthographe");
    // Children are numbered from 0, so 3 is the first index past the end of three guides; it gives
    // null and is not an error.
    EXPECT_EQ(racine->DonneEnfant(3), nullptr);
    // The cardinality counts the articles below a node at whatever depth, not its children: the
    // root has 3 guides but 5 articles, of which the grammar guide holds 3 and the history guide
    // 1, which leaves 1 for the spelling guide.
    EXPECT_EQ(racine->DonneCardinalitay(), 5);
    EXPECT_EQ(arbre->DonneArticles().size(), 5u);

    EXPECT_EQ(Numero(arbre->DonneNoeudDefaut()), 1001);
    EXPECT_EQ(Numero(arbre->DonneNoeudDepart()), 2101);
    // The lookup by code lands on an article, 1001, whereas the grammar and history accessors
    // below give the guides' own nodes, 2000 and 3000.
    EXPECT_EQ(Numero(arbre->DonneNoeudPourCode(1)), 1001);
    EXPECT_EQ(Numero(arbre->DonneNoeudGrammaire()), 2000);
    EXPECT_EQ(Numero(arbre->DonneNoeudHistorique()), 3000);
    // A guide that was left out and a guide that the manifest lacks look the same to the caller: a
    // null pointer, to be tested before use.
    EXPECT_EQ(arbre->DonneNoeudTypographie(), nullptr);
    EXPECT_EQ(arbre->DonneNoeudPointsDeLangue(), nullptr);

    const NoeudGuide* grammaire = arbre->DonneNoeudGrammaire();
    EXPECT_EQ(grammaire->DonneCardinalitay(), 3);
    EXPECT_EQ(Numero(grammaire->DonnePremierArticle()), 2101);
    // Despite its name, this lookup also finds sections: 2110 is one, as its kind shows.
    const NoeudGuide* cas = arbre->DonneNoeudPourArticle(2110);
    ASSERT_NE(cas, nullptr);
    EXPECT_EQ(cas->DonneSorte(), NoeudGuide::kSection);
    EXPECT_EQ(Numero(arbre->DonneGuidePourArticle(2111)), 2000);
    // Asked of an article, the first article is the node itself, so callers need not tell articles
    // from guides and sections.
    EXPECT_EQ(Numero(arbre->DonneNoeudPourArticle(2111)->DonnePremierArticle()), 2111);
    EXPECT_EQ(arbre->DonneNoeudPourArticle(2111)->DonneTitre().EnUTF8(), "Le participe passé");
    // The ampersand has to be escaped in the XML, so this title also checks that entities are
    // decoded when the manifest is read.
    EXPECT_EQ(arbre->DonneNoeudPourArticle(3001)->DonneTitre().EnUTF8(), "Histoire de l’orthographe & de ses réformes");
    // The article whose file is missing is not in the tree.
    EXPECT_EQ(arbre->DonneNoeudPourArticle(3002), nullptr);
    EXPECT_EQ(arbre->DonneNoeudHistorique()->DonneCardinalitay(), 1);

    EXPECT_EQ(arbre->DonneNoArticlePourFichier(UniChaine(u"participe-passe.html")), 2111);
    EXPECT_EQ(arbre->DonneNoArticlePourFichier(UniChaine(u"absent.html")), ArborescenceGuide::ArticleInvalide());
    // The way back from file name to number must hold for the whole list, which requires file
    // names to be unique within a manifest.
    for (const NoeudGuide* article : arbre->DonneArticles())
        EXPECT_EQ(arbre->DonneNoArticlePourFichier(article->DonneNomFichier()), article->DonneNoArticle());
}

TEST(ArborescenceGuide, LAnglaisNAPasLesGuidesDesPointsDeLangueNiDeLHistorique) {
    const auto arbre = ChargeFixture("en", kAnglais);
    ASSERT_TRUE(arbre);
    EXPECT_EQ(arbre->DonneRacine()->DonneNbEnfants(), 2);
    EXPECT_EQ(Numero(arbre->DonneNoeudGrammaire()), 2000);
    EXPECT_EQ(arbre->DonneNoeudPointsDeLangue(), nullptr);
    EXPECT_EQ(arbre->DonneNoeudHistorique(), nullptr);
}

TEST(ArborescenceGuide, UnManifesteMalFormeEstRefuseAvecUneErreurClaire) {
    struct Cas {
        const char* manifeste;
        const char* erreur;
    };
    // Wraps a fragment in a valid root and guide, so that the fragment is the one thing wrong. The
    // wrapping guide takes number 1 and code 1, which the duplicate cases rely on; racine adds
    // attributes to the root element.
    const auto guide = [](const std::string& interieur, const std::string& racine = "") {
        return "<guides langue=\"fr\"" + racine + "><guide no=\"1\" code=\"1\" titre=\"G\">" + interieur +
               "</guide></guides>";
    };
    const std::string article = "<article no=\"2\" fichier=\"a.html\" titre=\"A\"/>";
    // Guides, sections and articles share one set of numbers, so an article numbered 1 clashes
    // with the wrapping guide. The cases holding "</guide><guide ...>" close that guide early and
    // open a second one, which the wrapper's own end tag then closes; the XML stays well formed
    // and only the code is at fault.
    const std::vector<std::pair<std::string, std::string>> cas = {
        {"", "XML bien formé"},
        {"<guides langue=\"fr\"><guide", "XML bien formé"},
        {"<guide/>", "racine"},
        {"<guides langue=\"en\"/>", "langue « en »"},
        {"<guides langue=\"fr\" version=\"2\"/>", "version"},
        {"<guides langue=\"fr\"/>", "aucun article"},
        {guide("<article no=\"1\" fichier=\"a.html\" titre=\"A\"/>"), "numéro 1 déjà donné"},
        {guide("<article no=\"0\" fichier=\"a.html\" titre=\"A\"/>"), "numéro « no »"},
        {guide("<article no=\"1000000\" fichier=\"a.html\" titre=\"A\"/>"), "numéro « no »"},
        {guide("<article no=\"-3\" fichier=\"a.html\" titre=\"A\"/>"), "numéro « no »"},
        {guide("<article no=\"2\" titre=\"A\"/>"), "fichier absent ou nom invalide"},
        {guide("<article no=\"2\" fichier=\"../a.html\" titre=\"A\"/>"), "nom invalide « ../a.html »"},
        {guide("<article no=\"2\" fichier=\"A.html\" titre=\"A\"/>"), "nom invalide"},
        {guide("<article no=\"2\" fichier=\"a.html\"/>"), "titre absent"},
        {guide("<section no=\"2\" fichier=\"a.html\" titre=\"S\"/>"), "seuls les articles"},
        {guide("<chapitre no=\"2\" titre=\"S\"/>"), "« chapitre » inconnu"},
        {guide("<guide no=\"2\" titre=\"S\"/>"), "sous la racine"},
        {guide(article + "texte"), "texte hors"},
        {guide(article + "<article no=\"3\" fichier=\"a.html\" titre=\"B\"/>"), "déjà donné à un autre article"},
        {guide(article + "</guide><guide no=\"5\" code=\"1\" titre=\"H\">"), "code de guide 1 déjà donné"},
        {guide(article + "</guide><guide no=\"5\" code=\"10\" titre=\"H\">"), "code de guide « 10 »"},
        {guide(article, " defaut=\"77\""), "« defaut » nomme 77"},
        {guide(article, " depart=\"x\""), "« depart » n’est pas un numéro"},
        {"<guides langue=\"fr\">" + article + "</guides>", "seulement des guides"},
    };
    for (const auto& [manifeste, attendue] : cas) {
        std::string erreur;
        // With a null existence test no file counts as missing, so a.html needs no file on disk
        // and the reader gets as far as the error each case expects. Only a part of the message is
        // compared.
        const auto arbre = ArborescenceGuide::Lis(manifeste, kFrancais, nullptr, erreur);
        EXPECT_EQ(arbre, nullptr) << manifeste;
        EXPECT_NE(erreur.find(attendue), std::string::npos) << manifeste << "\n→ " << erreur;
    }
}

// Random damage to a good manifest: never a crash; a tree that comes out keeps its promises.
TEST(ArborescenceGuide, LeLecteurResisteAuxManifestesAbimes) {
    const std::string sain = LisFichier(Fixture("fr") / "guides.xml");
    // Pieces that upset different stages: stray markup, numbers that may clash, unbalanced
    // sections, a byte that is not valid UTF-8, and an entity with its declaration.
    const std::string fragments[] = {"<", ">", "\"", "&", "&amp;", "no=\"1\"", "<section no=\"9\" titre=\"s\">",
                                     "</section>", "<article no=\"8\" fichier=\"x.html\" titre=\"x\"/>", "\xff",
                                     "<!--", "]]>", "<!DOCTYPE g [<!ENTITY e \"eeeeeeee\">]>", "&e;"};
    // The seed is fixed and mt19937 gives the same sequence on every platform, so a failing round
    // can be replayed.
    std::mt19937 hasard(20261217);
    // Stands in for the disk: one name is reported missing, and any other, even one made up by the
    // damage, counts as present.
    const auto existe = [](const std::string& nom) { return nom != "absent.html"; };
    int arbres = 0;
    for (int essai = 0; essai < 3000; ++essai) {
        std::string texte = sain;
        const int coups = 1 + static_cast<int>(hasard() % 4);
        // A cut at position 0 leaves an empty text, and the next round would then take a remainder
        // by zero; the loop stops before that.
        for (int c = 0; c < coups && !texte.empty(); ++c) {
            const std::size_t pos = hasard() % texte.size();
            switch (hasard() % 4) {
            case 0:
                // The count may run past the end of the text; erase then stops at the end, while
                // pos itself is always below the size.
                texte.erase(pos, 1 + hasard() % 40);
                break;
            case 1:
                texte.insert(pos, fragments[hasard() % std::size(fragments)]);
                break;
            case 2:
                texte[pos] = static_cast<char>(hasard() % 256);
                break;
            default:
                texte = texte.substr(0, pos);
            }
        }
        std::string erreur;
        const auto arbre = ArborescenceGuide::Lis(texte, kFrancais, existe, erreur);
        // A refusal must come with a message, since a null tree alone does not say what was wrong.
        if (!arbre) {
            EXPECT_FALSE(erreur.empty());
            continue;
        }
        ++arbres;
        ASSERT_NE(arbre->DonneNoeudDefaut(), nullptr);
        ASSERT_NE(arbre->DonneNoeudDepart(), nullptr);
        std::set<int> numeros;
        for (const NoeudGuide* article : arbre->DonneArticles()) {
            EXPECT_TRUE(numeros.insert(article->DonneNoArticle()).second);
            // File names must stay plain names inside the guide's folder, even when the damage
            // altered them.
            EXPECT_EQ(article->DonneNomFichier().Vue().find(u'/'), std::u16string_view::npos);
            // The lookups by file name and by number must both agree with the list of articles;
            // the second must return the very same node, not an equal one.
            EXPECT_EQ(arbre->DonneNoArticlePourFichier(article->DonneNomFichier()), article->DonneNoArticle());
            EXPECT_EQ(arbre->DonneNoeudPourArticle(article->DonneNoArticle()), article);
        }
    }
    // The damage leaves some manifests readable: both paths were taken.
    EXPECT_GT(arbres, 0);
}

TEST(ArborescenceGuide, UneLangueAuManifesteMalFormeNAPasDeGuides) {
    DossierTemporaire dossier;
    const fs::path guides = dossier.Chemin() / "lexivor" / "guides";
    fs::create_directories(guides);
    fs::copy(Fixture("fr"), guides / "fr", fs::copy_options::recursive);
    // French gets a good manifest and English a broken one in the same data folder, to show that
    // one language's failure leaves the other's guides usable.
    fs::copy(fs::path(LEXIVOR_DONNEES_ESSAI) / "guides" / "malforme", guides / "en", fs::copy_options::recursive);
    lexivor::MetsDossiersDonnees({dossier.DonneUniChemin()});
    EXPECT_EQ(lexivor::DonneCheminGuides(kFrancais).Natif(), (guides / "fr").string());
    const ArborescenceGuide* francais = ArborescenceGuide::DonneArborescence(kFrancais);
    ASSERT_NE(francais, nullptr);
    EXPECT_EQ(ArborescenceGuide::DonneArborescence(kFrancais), francais) << "lu une fois";
    EXPECT_EQ(ArborescenceGuide::DonneArborescence(kAnglais), nullptr);
    EXPECT_NE(ArborescenceGuide::DonneErreurChargement(kAnglais).find("guides.xml, ce n’est pas du XML bien formé (ligne "),
              std::string::npos)
        << ArborescenceGuide::DonneErreurChargement(kAnglais);
    // The search is built on a language's tree, so without a tree there is no search either, and
    // callers must expect null.
    EXPECT_EQ(RechercheGuidesPropositions::DonneRechercheGuidesPropositions(kAnglais), nullptr);
    const RechercheGuidesPropositions* recherche = RechercheGuidesPropositions::DonneRechercheGuidesPropositions(kFrancais);
    ASSERT_NE(recherche, nullptr);
    EXPECT_EQ(recherche->DonneTitrePourRegle(2101).EnUTF8(), "L’accord du verbe avec son sujet");
    EXPECT_TRUE(recherche->PossedeArticleAvecNoArticleQuillane(2110));
    EXPECT_FALSE(recherche->PossedeArticleAvecNoArticleQuillane(3002));
    // The rules' table of the folder's guides.
    EXPECT_EQ(ReglesArticlesGuides::DonneArticlePourRegle(kFrancais, "accords/sujet-eloigne"), IdArticle(kFrancais, 2102));
    EXPECT_EQ(ReglesArticlesGuides::DonneArticlePourRegle(kAnglais, "grammar/agreement"), IdArticle());

    // Without the folder, no guides.
    lexivor::MetsDossiersDonnees({UniChemin::DepuisNatif((dossier.Chemin() / "rien").string())});
    // The tree found earlier does not outlive the change of folders: the same call now gives null.
    // The error stays empty, which tells a language without guides from one whose manifest could
    // not be read.
    EXPECT_EQ(ArborescenceGuide::DonneArborescence(kFrancais), nullptr);
    EXPECT_TRUE(lexivor::DonneCheminGuides(kFrancais).EstVide());
    EXPECT_EQ(ArborescenceGuide::DonneErreurChargement(kFrancais), "");
    // The folders are a setting shared by the whole process; emptying the list keeps this test's
    // temporary folder from reaching later tests.
    lexivor::MetsDossiersDonnees({});
}

TEST(ReglesArticlesGuides, ClesExactesEtFamilles) {
    const auto arbre = ChargeFixture("fr", kFrancais);
    ASSERT_TRUE(arbre);
    std::vector<std::string> erreurs;
    const ReglesArticlesGuides table =
        ReglesArticlesGuides::Lis(LisFichier(Fixture("fr") / "regles-articles.tsv"), *arbre, erreurs);
    struct Cas {
        const char* cle;
        std::uint32_t article;
    };
    // An article of 0 stands for "none expected" and is compared with the empty identifier.
    // "fr.gram.accord" finds nothing although a longer key starts with it, so a bare prefix is not
    // a match.
    for (const Cas& c : {Cas{"accords/sujet-inverse", 2101}, Cas{"accords/sujet-eloigne", 2102},
                         Cas{"fr.gram.accord-sujet-verbe", 2101}, Cas{"fr.gram.accord", 0}, Cas{"variantes/cle", 1001},
                         Cas{"homophones/a", 0}, Cas{"inconnu/x", 0}, Cas{"section/y", 0}, Cas{"", 0}})
        EXPECT_EQ(table.DonneArticle(c.cle), c.article ? IdArticle(kFrancais, c.article) : IdArticle()) << c.cle;
    // A bad line is reported with its number and skipped, while the other lines still serve. 2100
    // exists in the tree but is a section, and a rule may only lead to an article.
    EXPECT_EQ(erreurs, (std::vector<std::string>{"ligne 7 : il manque la tabulation entre la clé et le numéro",
                                                 "ligne 8 : « inconnu/x » : 9999 n’est pas un article du manifeste",
                                                 "ligne 9 : « section/y » : 2100 n’est pas un article du manifeste"}));
}

TEST(IdArticle, AllerRetourEtTextesMalFormes) {
    for (const IdArticle id : {IdArticle(1, 2101), IdArticle(2, 0xFFFFFFFFu), IdArticle(0, 7), IdArticle()}) {
        EXPECT_EQ(IdArticle::Deserialise(id.Serialise()), id) << id.Serialise().EnUTF8();
    }
    const IdArticle id(2, 1234);
    EXPECT_EQ(id.DonneLangue(), 2u);
    EXPECT_EQ(id.DonneNumero(), 1234u);
    // The number fills the high 32 bits and the language the low 32: 1234 and 2 give
    // 5299989643266. The number must be widened to 64 bits before the shift. The text form goes
    // the other way round, language first.
    EXPECT_EQ(static_cast<std::uint64_t>(id), (std::uint64_t{1234} << 32) | 2);
    EXPECT_EQ(id.Serialise().EnUTF8(), "2_1234");
    // Parsing is strict about spaces, signs and extra parts, and about range: 4294967296 is one
    // more than 32 bits can hold. A refused text gives the empty identifier, so the caller cannot
    // tell the two apart.
    for (const char16_t* texte : {u"", u"1", u"1_", u"_2", u"a_2", u"1_2_3", u"1_4294967296", u"-1_2", u" 1_2",
                                  u"1_2 ", u"1__2", u"99999999999_1"})
        EXPECT_EQ(IdArticle::Deserialise(UniChaine(texte)), IdArticle()) << UniChaine(texte).EnUTF8();
}

class RechercheGuides : public ::testing::Test {
protected:
    // Each test gets its own tree and search. If the assertion fails here, GoogleTest skips the
    // test's body, so the tests may use both pointers unchecked.
    void SetUp() override {
        monArbre = ChargeFixture("fr", kFrancais);
        ASSERT_TRUE(monArbre);
        maRecherche = std::make_unique<RechercheGuidesPropositions>(*monArbre);
    }
    // Turns a search into article numbers in the order of the results: each result names a rule,
    // and the rule's first article is kept. The limit is the largest 32-bit value, so nothing is
    // cut off.
    std::vector<int> Articles(const char16_t* texte) const {
        std::vector<int> articles;
        for (const auto& r : maRecherche->TrouveArticlesPossibles(UniChaine(texte), 0xFFFFFFFFu))
            articles.push_back(maRecherche->DonneRegle(r->DonneRegle())->articles.front());
        return articles;
    }
    // Declared before the search so that it is destroyed after it, members being destroyed in
    // reverse order.
    std::unique_ptr<ArborescenceGuide> monArbre;
    std::unique_ptr<RechercheGuidesPropositions> maRecherche;
};

TEST_F(RechercheGuides, LesCasDeRecherche) {
    struct Cas {
        const char* nom;
        const char16_t* texte;
        std::vector<int> articles;
    };
    // Order counts in these comparisons. A second word narrows the result: "accord" finds four
    // articles, "accord verbe" two of them. A text with no word in it finds nothing rather than
    // everything.
    const Cas cas[] = {
        // The title hits (2101, 2102) come before the text hits (1001, 2111).
        {"majuscules", u"ACCORD", {2102, 2101, 1001, 2111}},
        {"sans accents", u"participe passe", {2111}},
        {"accents en trop", u"RÉFÔRMES", {3001}},
        {"préfixe", u"partic", {2111}},
        {"deux mots", u"accord verbe", {2101, 2102}},
        {"aucun", u"zzz", {}},
        {"sans mot", u" ,;", {}},
        {"titre avant texte", u"accents", {1001, 3001}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Articles(c.texte), c.articles) << c.nom;
}

TEST_F(RechercheGuides, UnResultatPorteSonContexteEtSesDrapeaux) {
    const auto resultats = maRecherche->TrouveArticlesPossibles(UniChaine(u"Accord sujet"), 10);
    ASSERT_EQ(resultats.size(), 2u);
    EXPECT_FALSE(resultats.back()->EstCouleur()) << "2111 has both words in its text only";
    const auto& r = *resultats.front();
    EXPECT_EQ(r.DonneTexteRegle().EnUTF8(), "L’accord du verbe avec son sujet");
    EXPECT_EQ(r.DonneTitreGuide().EnUTF8(), "Grammaire");
    // The form found equals the word as typed, capital included, while the context piece below
    // holds "accord" in lower case.
    EXPECT_EQ(r.DonneFormeTrouvee().EnUTF8(), "Accord");
    EXPECT_TRUE(r.EstCouleur());
    EXPECT_FALSE(r.EstInvalide());
    EXPECT_GT(r.DonnePertinence(), 200);
    ASSERT_FALSE(r.MorceauxContexte().empty());
    EXPECT_EQ(r.MorceauxContexte().front().trouve.EnUTF8(), "accord");
    // A hit of the text alone is not in colour; the limit keeps the best.
    const auto texte = maRecherche->TrouveArticlesPossibles(UniChaine(u"enfants"), 1);
    ASSERT_EQ(texte.size(), 1u);
    EXPECT_FALSE(texte.front()->EstCouleur());
    const auto& m = texte.front()->MorceauxContexte().front();
    // The three pieces joined must read as running text, with the word first appearing exactly
    // where avant ends. Both sides are measured in UTF-8 bytes, so accented letters before the
    // word do not shift the comparison.
    EXPECT_EQ((m.avant + m.trouve + m.apres).EnUTF8().find("enfants"), m.avant.EnUTF8().size());
}

TEST_F(RechercheGuides, LeSurlignageLaisseBalisesAttributsEtEntites) {
    const std::string html = "<!DOCTYPE html><html><head><title>accord</title><link rel=\"stylesheet\" href=\"g.css\"></head>"
                             "<body><accord data-x=\"accord\">L’Accord &accordx; <b>accords</b></accord>"
                             "<!-- accord --><script>accord()</script> désaccord</body></html>";
    const std::string sortie = RechercheGuidesPropositions::SurligneHTML(html, {u"accord"}, "file:///g/a%20b.html");
    // The base goes right after the head's start tag, ahead of the link whose relative address
    // depends on it. The anchor precedes the first hit only. "accords" is marked whole because it
    // starts with the searched word; "désaccord" is not, as the word sits in its middle, and the
    // title, the unknown entity, the comment and the script stay untouched.
    EXPECT_EQ(sortie,
              "<!DOCTYPE html><html><head><base href=\"file:///g/a%20b.html\"><title>accord</title>"
              "<link rel=\"stylesheet\" href=\"g.css\"><style>span.surligne{background-color:rgb(255,226,110)}</style></head>"
              "<body><accord data-x=\"accord\">L’<a id=\"PremierSurlignement\"></a><span class=\"surligne\">Accord</span> "
              "&accordx; <b><span class=\"surligne\">accords</span></b></accord>"
              "<!-- accord --><script>accord()</script> désaccord</body></html>");
}

TEST_F(RechercheGuides, LaPageSurligneeDUnResultatEstLArticleComplet) {
    // The search ignores accents and case, but the page must keep the article's own spelling:
    // typing "eleve" marks "Élève".
    const auto resultats = maRecherche->TrouveArticlesPossibles(UniChaine(u"eleve"), 5);
    ASSERT_EQ(resultats.size(), 1u);
    const std::string page = maRecherche->DonneHTMLSurlignayPourResultat(resultats.front()).EnUTF8();
    const std::string attendu = "<a id=\"PremierSurlignement\"></a><span class=\"surligne\">Élève</span>";
    EXPECT_NE(page.find(attendu), std::string::npos) << page;
    EXPECT_NE(page.find("<base href=\"file://" + (Fixture("fr") / "accents.html").string() + "\">"), std::string::npos);
    EXPECT_NE(page.find("</html>"), std::string::npos);
    // The same text in an article by number; a section gives its first article.
    const std::string parNumero = maRecherche->DonneHTMLSurlignayPourResultat(UniChaine(u"verbe"), 2100).EnUTF8();
    EXPECT_NE(parNumero.find("du <a id=\"PremierSurlignement\"></a><span class=\"surligne\">verbe</span> avec"),
              std::string::npos)
        << parNumero;
    // An article left out of the tree gives an empty page, not an error.
    EXPECT_TRUE(maRecherche->DonneHTMLSurlignayPourResultat(UniChaine(u"verbe"), 3002).EstVide());
}
