// The dictionaries' index entries kept in the cache folder: written at the first opening, mapped at
// the next ones, and never read when damaged or made from other files (the index is parsed again and
// the derived file replaced). Small StarDict and dictd works written into the build folder.

#include "EcritureDictzip.h"

#include "lexivor/DicoStarDict.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string LisDerive(const fs::path& chemin) {
    std::ifstream flux(chemin, std::ios::binary);
    std::ostringstream tout;
    tout << flux.rdbuf();
    return tout.str();
}

void EcrisDerive(const fs::path& chemin, std::string_view contenu) {
    std::ofstream(chemin, std::ios::binary | std::ios::trunc).write(contenu.data(), std::streamsize(contenu.size()));
}

using ArticlesDerive = std::vector<std::pair<std::string, std::string>>;

// A StarDict work (<dossier>/essai.ifo, .idx, .dict.dz).
void EcritStarDictDerive(const fs::path& dossier, const ArticlesDerive& articles) {
    std::string corps, idx;
    for (const auto& [cle, texte] : articles) {
        idx += cle;
        idx += '\0';
        for (const std::uint32_t v : {static_cast<std::uint32_t>(corps.size()), static_cast<std::uint32_t>(texte.size())})
            for (int k = 3; k >= 0; --k)
                idx += static_cast<char>((v >> (8 * k)) & 0xFF);
        corps += texte;
    }
    EcrisDerive(dossier / "essai.idx", idx);
    EcrisDerive(dossier / "essai.dict.dz", essai_dictzip::Dictzip(corps));
    EcrisDerive(dossier / "essai.ifo", "StarDict's dict ifo file\nversion=2.4.2\nbookname=essai\nwordcount=" +
                                           std::to_string(articles.size()) + "\nidxfilesize=" +
                                           std::to_string(idx.size()) + "\nsametypesequence=g\n");
}

std::string Base64Dictd(std::uint64_t v) {
    static const char kChiffres[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string s;
    do {
        s.insert(s.begin(), kChiffres[v % 64]);
        v /= 64;
    } while (v);
    return s;
}

// A dictd work (<dossier>/essai.index, .dict.dz).
void EcritDictdDerive(const fs::path& dossier, const ArticlesDerive& articles) {
    std::string corps, index;
    for (const auto& [cle, texte] : articles) {
        index += cle + "\t" + Base64Dictd(corps.size()) + "\t" + Base64Dictd(texte.size()) + "\n";
        corps += texte;
    }
    EcrisDerive(dossier / "essai.index", index);
    EcrisDerive(dossier / "essai.dict.dz", essai_dictzip::Dictzip(corps));
}

struct SorteDerive {
    const char* nom;
    std::function<void(const fs::path&, const ArticlesDerive&)> ecris;
    std::function<std::unique_ptr<lexivor::DicoTextes>(const std::string& base, const std::string& derives)> ouvre;
    const char* index;  // the index file's name
};

const SorteDerive kSortesDerive[] = {
    {"stardict", EcritStarDictDerive,
     [](const std::string& b, const std::string& d) { return std::make_unique<lexivor::DicoStarDict>(b, d); },
     "essai.idx"},
    {"dictd", EcritDictdDerive,
     [](const std::string& b, const std::string& d) { return std::make_unique<lexivor::DicoDictd>(b, d); },
     "essai.index"},
};

const ArticlesDerive kArticlesDerive = {{"MAISON", "Demeure."}, {"ÉCUREUIL", "Petit rongeur."}, {"CHEVAL", "Monture."}};

struct DossiersDerive {
    fs::path oeuvre, derives;
    std::string base, fichier;
    DossiersDerive(const SorteDerive& sorte, const char* essai) {
        const fs::path racine = fs::path(LEXIVOR_CACHE_ESSAI) / "index-derive" / sorte.nom / essai;
        fs::remove_all(racine);
        oeuvre = racine / "oeuvre";
        derives = racine / "derives";
        fs::create_directories(oeuvre);
        base = (oeuvre / "essai").string();
        fichier = lexivor::DicoTextes::FichierDerive(derives.string(), (oeuvre / sorte.index).string());
    }
};

std::string ArticleDerive(const lexivor::DicoTextes& dico, std::string_view mot) {
    const auto articles = dico.Cherche(mot);
    return articles.size() == 1 ? articles[0].texte : std::string();
}

} // namespace

// The first opening writes the derived file; the next one reads it as it is, and finds the same articles.
TEST(IndexDerive, EcritPuisRelu) {
    for (const SorteDerive& sorte : kSortesDerive) {
        SCOPED_TRACE(sorte.nom);
        const DossiersDerive d(sorte, "relu");
        sorte.ecris(d.oeuvre, kArticlesDerive);
        EXPECT_EQ(ArticleDerive(*sorte.ouvre(d.base, d.derives.string()), "ecureuil"), "Petit rongeur.");
        ASSERT_TRUE(fs::exists(d.fichier));
        const std::string derive = LisDerive(d.fichier);
        const auto date = fs::last_write_time(d.fichier);
        const auto dico = sorte.ouvre(d.base, d.derives.string());
        EXPECT_EQ(LisDerive(d.fichier), derive);
        EXPECT_EQ(fs::last_write_time(d.fichier), date);  // read, not written again
        EXPECT_EQ(ArticleDerive(*dico, "ÉCUREUIL"), "Petit rongeur.");
        EXPECT_EQ(ArticleDerive(*dico, "cheval"), "Monture.");
        EXPECT_EQ(dico->NombreCles(), kArticlesDerive.size());
        EXPECT_TRUE(dico->Cherche("logiciel").empty());
    }
}

// A damaged derived file is never read: the work answers from its own index, and the file is whole again.
TEST(IndexDerive, EndommageJamaisLu) {
    struct Cas {
        const char* nom;
        std::function<void(std::string&)> abime;
    };
    const Cas cas[] = {
        {"tronque", [](std::string& t) { t.resize(t.size() - 9); }},
        {"octet-change", [](std::string& t) { t[t.size() - 5] ^= 0x40; }},
        {"entete-effacee", [](std::string& t) { std::fill(t.begin(), t.begin() + 24, '\0'); }},
        {"vide", [](std::string& t) { t.clear(); }},
        // A table that claims more slots than the file holds.
        {"cases-gonflees", [](std::string& t) { t[33] = '\x10'; }},
    };
    for (const SorteDerive& sorte : kSortesDerive)
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(sorte.nom) + " " + c.nom);
            const DossiersDerive d(sorte, c.nom);
            sorte.ecris(d.oeuvre, kArticlesDerive);
            sorte.ouvre(d.base, d.derives.string());
            const std::string intact = LisDerive(d.fichier);
            std::string abime = intact;
            c.abime(abime);
            EcrisDerive(d.fichier, abime);
            const auto dico = sorte.ouvre(d.base, d.derives.string());
            EXPECT_EQ(ArticleDerive(*dico, "maison"), "Demeure.");
            EXPECT_EQ(ArticleDerive(*dico, "cheval"), "Monture.");
            EXPECT_EQ(LisDerive(d.fichier), intact);
        }
}

// A work whose files changed gets a new derived file: the stale one never answers.
TEST(IndexDerive, SourceChangeeRelue) {
    for (const SorteDerive& sorte : kSortesDerive) {
        SCOPED_TRACE(sorte.nom);
        const DossiersDerive d(sorte, "source-changee");
        sorte.ecris(d.oeuvre, kArticlesDerive);
        EXPECT_TRUE(sorte.ouvre(d.base, d.derives.string())->Cherche("jardin").empty());
        ArticlesDerive autres = {{"JARDIN", "Terrain planté."}};
        autres.insert(autres.end(), kArticlesDerive.begin(), kArticlesDerive.end());
        sorte.ecris(d.oeuvre, autres);
        const auto dico = sorte.ouvre(d.base, d.derives.string());
        EXPECT_EQ(ArticleDerive(*dico, "jardin"), "Terrain planté.");
        EXPECT_EQ(ArticleDerive(*dico, "cheval"), "Monture.");
        EXPECT_EQ(dico->NombreCles(), autres.size());
    }
}
