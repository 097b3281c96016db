// The co-occurrences derived from the dictionaries' texts: on the system's packages (the Littré,
// GCIDE, WordNet), and on a small Littré of our own written into the build folder, where the table's
// value bits, its rebuilding after damage and after a change of its source are seen.

#include "EcritureDictzip.h"
#include "EnvironnementMoteur.h"

#include "lexivor/CoOccurrences.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Lexivor.h"
#include "lexivor/ModuleLangue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <tuple>

namespace fs = std::filesystem;
using lexivor::CoOccurrence;
using lexivor::CoOccurrencesMot;
using lexivor::ServiceCoOccurrences;
using lexivor::SourcesCoOccurrences;
using lexivor::TableCoOccurrences;

namespace {

const CoOccurrence* TrouveCompagnon(const std::vector<CoOccurrence>& liste, std::string_view mot) {
    const auto it = std::find_if(liste.begin(), liste.end(), [&](const CoOccurrence& c) { return c.mot == mot; });
    return it == liste.end() ? nullptr : &*it;
}

std::string LisCooc(const fs::path& chemin) {
    std::ifstream flux(chemin, std::ios::binary);
    std::ostringstream tout;
    tout << flux.rdbuf();
    return tout.str();
}

void EcrisCooc(const fs::path& chemin, std::string_view contenu) {
    std::ofstream(chemin, std::ios::binary | std::ios::trunc).write(contenu.data(), std::streamsize(contenu.size()));
}

// The service pointed at a cache folder and sources for the length of a test, as a new process finds it.
class ServiceCoocEssai {
public:
    ServiceCoocEssai(const fs::path& cache, const SourcesCoOccurrences& sources) {
        ServiceCoOccurrences::Commun().Oublie();
        ServiceCoOccurrences::Commun().MetsDossierCache(cache.string());
        ServiceCoOccurrences::Commun().MetsSources(&sources);
    }
    ~ServiceCoocEssai() {
        ServiceCoOccurrences::Commun().Oublie();
        ServiceCoOccurrences::Commun().MetsDossierCache({});
        ServiceCoOccurrences::Commun().MetsSources(nullptr);
    }
};

class CoOccurrencesReelles : public lexivor::essai::AvecDictionnairesSystemePourLaSuite {};

} // namespace

// « cheval » with « selle » and « cavalier », "horse" with "saddle": each with its strength and
// sentences of the source holding both words; the strongest first, at most 200.
TEST_F(CoOccurrencesReelles, ChevalEtHorse) {
    const SourcesCoOccurrences sources{"/usr/share/stardict/dic", "/usr/share/dictd", "/usr/share/wordnet"};
    if (!fs::exists(fs::path(sources.littre) / "XMLittre.ifo") || !fs::exists(fs::path(sources.gcide) / "gcide.index"))
        GTEST_SKIP() << "stardict-xmlittre ou dict-gcide absent";
    // Kept between runs: the table is built again only when a source changes.
    const ServiceCoocEssai service(fs::path(LEXIVOR_CACHE_ESSAI) / "cooccurrences-reelles", sources);
    struct Cas {
        eLangue langue;
        const char* mot;
        std::vector<const char*> compagnons;
        const char* source;
    };
    for (const Cas& cas : {Cas{kFrancais, "cheval", {"selle", "cavalier"}, "Littré (1863–1877)"},
                           Cas{kAnglais, "horse", {"saddle"}, "GCIDE (Webster 1913) et WordNet"}}) {
        SCOPED_TRACE(cas.mot);
        ASSERT_TRUE(ServiceCoOccurrences::Commun().Attends(cas.langue));
        const CoOccurrencesMot r = ServiceCoOccurrences::Commun().Donne(cas.langue, cas.mot);
        ASSERT_EQ(r.etat, CoOccurrencesMot::eEtat::kPretes);
        EXPECT_EQ(r.source, cas.source);
        EXPECT_LE(r.Nombre(), 200u);
        EXPECT_TRUE(std::is_sorted(r.cooccurrences.begin(), r.cooccurrences.end(),
                                   [](const CoOccurrence& a, const CoOccurrence& b) { return a.force > b.force; }));
        for (const char* compagnon : cas.compagnons) {
            const CoOccurrence* c = TrouveCompagnon(r.cooccurrences, compagnon);
            ASSERT_NE(c, nullptr) << compagnon;
            EXPECT_GT(c->force, 0.f);
            EXPECT_EQ(c->degre, 0);
            ASSERT_FALSE(c->exemples.empty()) << compagnon;
            EXPECT_LE(c->exemples.size(), 3u);
            for (const std::string& e : c->exemples)
                EXPECT_NE(e.find(std::string(compagnon).substr(0, 4)), std::string::npos) << e;
        }
    }
    // A word the source lacks answers none.
    EXPECT_EQ(ServiceCoOccurrences::Commun().Donne(kFrancais, "logiciel").Nombre(), 0u);
    // A word typed in any inflection reaches its lemma's co-occurrences through its word result.
    const auto analyseur = InterfaceAnalex::CreeInstance();
    for (const auto& [tape, lemme, langue] : {std::tuple{"Chevaux", "cheval", kFrancais}, std::tuple{"horses", "horse", kAnglais}}) {
        SCOPED_TRACE(tape);
        const auto mot = analyseur->DonneMotResultat(UniChaine(tape));
        ASSERT_NE(mot, nullptr);
        const CoOccurrencesMot parMot = ServiceCoOccurrences::Commun().Donne(*mot);
        const CoOccurrencesMot parLemme = ServiceCoOccurrences::Commun().Donne(langue, lemme);
        EXPECT_TRUE(parMot.derivees);
        ASSERT_GT(parMot.Nombre(), 0u);
        EXPECT_EQ(parMot.Nombre(), parLemme.Nombre());
        EXPECT_EQ(parMot.cooccurrences[0].mot, parLemme.cooccurrences[0].mot);
    }
}

// ---- On a Littré of our own.

namespace {

// A Littré article in the package's markup: a category line, then one sense and its quotations.
std::string ArticleCooc(const std::string& sens, const std::vector<std::string>& citations) {
    std::string a = "<i><small>(x) s. m.</small></i>\n    " + sens + " \n";
    for (const std::string& c : citations)
        a += "<span foreground=\"#0000CD\">" + c +
             "</span>, <span foreground=\"#B22222\">AUTEUR</span>, <span foreground=\"#556B2F\">I, 1</span>.\n";
    return a;
}

// Writes XMLittre.ifo, .idx and .dict.dz holding the articles into `dossier`.
void EcritLittreCooc(const fs::path& dossier, const std::vector<std::pair<std::string, std::string>>& articles) {
    fs::create_directories(dossier);
    std::string corps, idx;
    for (const auto& [cle, texte] : articles) {
        idx += cle;
        idx += '\0';
        for (const std::uint32_t v : {static_cast<std::uint32_t>(corps.size()), static_cast<std::uint32_t>(texte.size())})
            for (int k = 3; k >= 0; --k)
                idx += static_cast<char>((v >> (8 * k)) & 0xFF);
        corps += texte;
    }
    EcrisCooc(dossier / "XMLittre.idx", idx);
    EcrisCooc(dossier / "XMLittre.dict.dz", essai_dictzip::Dictzip(corps));
    EcrisCooc(dossier / "XMLittre.ifo", "StarDict's dict ifo file\nversion=2.4.2\nbookname=XMLittre\nwordcount=" +
                                        std::to_string(articles.size()) + "\nidxfilesize=" + std::to_string(idx.size()) +
                                        "\nsametypesequence=g\n");
}

// The words of the fixture: the king is met with the cabal (« en mauvaise part » in its own article)
// and with praise (« en bonne part »); the rest only pads the sentences out.
std::vector<std::pair<std::string, std::string>> ArticlesCoocEssai() {
    return {
        {"ROI", ArticleCooc("Souverain d'un royaume.",
                        {"La cabale menace le roi", "Le roi redoute la cabale", "La cabale trahit le roi",
                         "Le roi aime la louange", "La louange flatte le roi", "Le roi entend la louange"})},
        {"CABALE", ArticleCooc("Intrigue secrète, en mauvaise part.", {"Le jardin fleurit au printemps"})},
        {"LOUANGE", ArticleCooc("Éloge, en bonne part.", {"La rivière coule vers la mer"})},
        {"JARDIN", ArticleCooc("Terrain planté.", {"Le soleil éclaire la montagne", "Le marin regarde la mer",
                                               "Le boulanger cuit le pain", "Le peintre achève le tableau",
                                               "La neige couvre la plaine", "Le vent secoue la forêt"})},
    };
}

struct LittreCoocEssai {
    fs::path racine, littre, cache;
    SourcesCoOccurrences sources;
    explicit LittreCoocEssai(const char* nom) {
        racine = fs::path(LEXIVOR_CACHE_ESSAI) / "cooccurrences-essai" / nom;
        fs::remove_all(racine);
        littre = racine / "littre";
        cache = racine / "cache";
        EcritLittreCooc(littre, ArticlesCoocEssai());
        sources.littre = littre.string();
    }
    fs::path Fichier() const { return TableCoOccurrences::DonneFichier(cache.string(), kFrancais); }
};

class CoOccurrencesEssai : public lexivor::essai::AvecDictionnairesSystemePourLaSuite {};

} // namespace

// A companion keeps the value its own article gives it; the degree stays 0.
TEST_F(CoOccurrencesEssai, ValeurDuCompagnonSelonSonArticle) {
    const LittreCoocEssai essai("valeurs");
    const ServiceCoocEssai service(essai.cache, essai.sources);
    ASSERT_TRUE(ServiceCoOccurrences::Commun().Attends(kFrancais));
    const CoOccurrencesMot roi = ServiceCoOccurrences::Commun().Donne(kFrancais, "roi");
    const CoOccurrence* cabale = TrouveCompagnon(roi.cooccurrences, "cabale");
    const CoOccurrence* louange = TrouveCompagnon(roi.cooccurrences, "louange");
    ASSERT_NE(cabale, nullptr);
    ASSERT_NE(louange, nullptr);
    EXPECT_EQ(cabale->valeur, lexivor::kValeurNegative);
    EXPECT_EQ(louange->valeur, lexivor::kValeurPositive);
    EXPECT_EQ(cabale->degre, 0);
    EXPECT_EQ(cabale->exemples.size(), 3u);
    // The king's own article says nothing of its value.
    const CoOccurrence* roiVu = TrouveCompagnon(ServiceCoOccurrences::Commun().Donne(kFrancais, "cabale").cooccurrences, "roi");
    ASSERT_NE(roiVu, nullptr);
    EXPECT_EQ(roiVu->valeur, 0);
}

// A damaged table is never read: the service builds it again, and the file is whole once more.
TEST_F(CoOccurrencesEssai, TableEndommageeReconstruite) {
    const LittreCoocEssai essai("endommagee");
    const std::uint64_t source = TableCoOccurrences::DonneSource(
        kFrancais, essai.sources, lexivor::DonneModule(kFrancais)->DonneCheminDictionnaire().Natif());
    {
        const ServiceCoocEssai service(essai.cache, essai.sources);
        ASSERT_TRUE(ServiceCoOccurrences::Commun().Attends(kFrancais));
    }
    const std::string intacte = LisCooc(essai.Fichier());
    ASSERT_NE(TableCoOccurrences::Ouvre(essai.Fichier().string(), source), nullptr);
    struct Cas {
        const char* nom;
        std::function<void(std::string&)> abime;
    };
    const Cas cas[] = {
        {"tronquee", [](std::string& t) { t.resize(t.size() / 2); }},
        {"octet-change", [](std::string& t) { t[t.size() - 7] ^= 0x20; }},
        {"entete-effacee", [](std::string& t) { std::fill(t.begin(), t.begin() + 16, '\0'); }},
        {"vide", [](std::string& t) { t.clear(); }},
        {"compte-gonfle", [](std::string& t) { t[40] = '\x7F'; }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::string abimee = intacte;
        c.abime(abimee);
        EcrisCooc(essai.Fichier(), abimee);
        EXPECT_EQ(TableCoOccurrences::Ouvre(essai.Fichier().string(), source), nullptr);
        const ServiceCoocEssai service(essai.cache, essai.sources);
        EXPECT_EQ(ServiceCoOccurrences::Commun().Donne(kFrancais, "roi").etat, CoOccurrencesMot::eEtat::kEnPreparation);
        ASSERT_TRUE(ServiceCoOccurrences::Commun().Attends(kFrancais));
        EXPECT_NE(TrouveCompagnon(ServiceCoOccurrences::Commun().Donne(kFrancais, "roi").cooccurrences, "cabale"), nullptr);
        EXPECT_NE(TableCoOccurrences::Ouvre(essai.Fichier().string(), source), nullptr);
    }
}

// A source that changes makes the table stale: it is built again from the new source, the old one
// never answering; a missing source leaves the co-occurrences off, naming the package.
TEST_F(CoOccurrencesEssai, SourceChangeeTableReconstruite) {
    const LittreCoocEssai essai("source-changee");
    {
        const ServiceCoocEssai service(essai.cache, essai.sources);
        ASSERT_TRUE(ServiceCoOccurrences::Commun().Attends(kFrancais));
        EXPECT_EQ(TrouveCompagnon(ServiceCoOccurrences::Commun().Donne(kFrancais, "boulanger").cooccurrences, "four"), nullptr);
    }
    auto articles = ArticlesCoocEssai();
    articles.emplace_back("FOUR", ArticleCooc("Ouvrage de maçonnerie.", {"Le boulanger chauffe le four",
                                                                      "Le four du boulanger fume",
                                                                      "Le boulanger nettoie le four"}));
    EcritLittreCooc(essai.littre, articles);
    const ServiceCoocEssai service(essai.cache, essai.sources);
    EXPECT_EQ(ServiceCoOccurrences::Commun().Donne(kFrancais, "boulanger").etat, CoOccurrencesMot::eEtat::kEnPreparation);
    ASSERT_TRUE(ServiceCoOccurrences::Commun().Attends(kFrancais));
    EXPECT_NE(TrouveCompagnon(ServiceCoOccurrences::Commun().Donne(kFrancais, "boulanger").cooccurrences, "four"), nullptr);

    SourcesCoOccurrences sansLittre;
    ServiceCoOccurrences::Commun().Oublie();
    ServiceCoOccurrences::Commun().MetsSources(&sansLittre);
    EXPECT_FALSE(ServiceCoOccurrences::Commun().Attends(kFrancais));
    const CoOccurrencesMot r = ServiceCoOccurrences::Commun().Donne(kFrancais, "roi");
    EXPECT_EQ(r.etat, CoOccurrencesMot::eEtat::kIndisponibles);
    EXPECT_NE(r.erreur.find("stardict-xmlittre"), std::string::npos) << r.erreur;
}

namespace {
class CoOccurrencesArret : public lexivor::essai::AvecDictionnairesSysteme {};
} // namespace

// Unloading the languages stops a build under way: nothing is written, and no table answers.
TEST_F(CoOccurrencesArret, FinaliseLibArreteLaConstruction) {
    const SourcesCoOccurrences sources{"/usr/share/stardict/dic", "", ""};
    if (!fs::exists(fs::path(sources.littre) / "XMLittre.ifo"))
        GTEST_SKIP() << "stardict-xmlittre absent";
    const fs::path cache = fs::path(LEXIVOR_CACHE_ESSAI) / "cooccurrences-arret";
    fs::remove_all(cache);
    const ServiceCoocEssai service(cache, sources);
    EXPECT_EQ(ServiceCoOccurrences::Commun().Donne(kFrancais, "cheval").etat, CoOccurrencesMot::eEtat::kEnPreparation);
    lexivor::FinaliseLib();
    EXPECT_FALSE(fs::exists(TableCoOccurrences::DonneFichier(cache.string(), kFrancais)));
    EXPECT_EQ(ServiceCoOccurrences::Commun().Donne(kFrancais, "cheval").etat, CoOccurrencesMot::eEtat::kIndisponibles);
}
