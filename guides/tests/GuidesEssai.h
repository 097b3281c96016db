/*
 * Builds a private world for a test: guide files on disk, the program's data folder pointed at
 * them, and settings kept beside them. The fixture writes the files, sets two process-wide values
 * (the data folders and the initialised flag), then opens the settings; the end of the test undoes
 * this. A test asks for a controller, which works over the fixture's settings, so two controllers
 * in one test see each other's saved state. The settings object counts writes and saves before
 * passing them on, which lets a test prove that an action wrote nothing.
 */
#pragma once

// What the guides' tests share: a small guides folder of their own in the build folder (French with a
// section, the old favourites' numbers 12 and 40 and no lexicon guide; English without the guides of
// language points and history, and with more articles than French), and a settings object over a
// folder of its own.

#include "application/PrefsMacCocoa.h"
#include "guides/CtrlGuidesImpl.h"
#include "lexivor/Lexivor.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>

namespace guides_essai {

namespace fs = std::filesystem;

// The language comes first, then the article or section number: Id(1, 12) is French article 12.
inline IdArticle Id(int langue, int numero) {
    return IdArticle(static_cast<std::uint32_t>(langue), static_cast<std::uint32_t>(numero));
}

// Counts what the controller writes into the settings.
class PrefsComptees : public PrefsMacCocoa {
public:
    using PrefsMacCocoa::PrefsMacCocoa;
    // Counts each call whatever it carries, so a test takes the count beforehand and compares the
    // difference.
    void MetsValeur(Adaptateur1* adaptateur) override {
        ++ecritures;
        PrefsMacCocoa::MetsValeur(adaptateur);
    }
    // Saves under other keys go through uncounted.
    void Sauvegarde(const UniChaine& cle) override {
        if (cle == UniChaine("guides"))
            ++sauvegardesGuides;
        PrefsMacCocoa::Sauvegarde(cle);
    }
    int ecritures = 0;
    int sauvegardesGuides = 0;
};

class GuidesEssai : public ::testing::Test {
protected:
    // The folder is emptied first because an interrupted run leaves its files behind. The settings
    // open last, once the guides, the data folder and the flag are in place.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // For a parameterised test both names hold a slash, so the folder is nested several levels
        // deep; Ecris creates the missing levels.
        monDossier = fs::current_path() / "guides-essai" / (std::string(info->test_suite_name()) + "-" + info->name());
        fs::remove_all(monDossier);
        EcrisGuides();
        lexivor::MetsDossiersDonnees({UniChemin::DepuisNatif(monDossier.string())});
        // The flag belongs to the process, not to the test, so its earlier value is kept for
        // TearDown to put back.
        monInitialise = ReglagesLinguistiques::ReglagesInitialises();
        ReglagesLinguistiques::MetsReglagesInitialises(true);
        prefs = OuvrePrefs();
    }
    void TearDown() override {
        // The settings go before their folder is deleted. Controllers are locals of the test body,
        // so they are already gone when their settings pointer dies here.
        prefs.reset();
        ReglagesLinguistiques::MetsReglagesInitialises(monInitialise);
        lexivor::MetsDossiersDonnees({});
        fs::remove_all(monDossier);
    }

    // A settings object over the test's folder, as one run of the program sees it.
    std::unique_ptr<PrefsComptees> OuvrePrefs() {
        // The paths depend on the test's folder alone, so a second call opens what the first
        // object saved there: this is how a test plays a restart.
        OptionsPrefsMacCocoa options;
        options.dossierPreferences = UniChemin::DepuisNatif((monDossier / "config").string());
        options.cheminReglagesVerrouilles = UniChemin::DepuisNatif((monDossier / "absent.json").string());
        options.nomUtilisateur = "essai";
        options.brancheStockageLinguistique = false;
        auto p = std::make_unique<PrefsComptees>(options);
        p->Charge(UniChaine());
        return p;
    }
    // Languages served: `masque` (2 French, 4 English), the interface in `interface`.
    static CtrlGuidesImpl::Langues Langues(unsigned masque, int interface = 1) {
        // Bit n of the mask stands for language n: 2 is 1 << 1, 4 is 1 << 2, and 6 serves both.
        // The lambdas capture by value because they outlive this call.
        return {[masque] { return masque; }, [interface] { return interface; }};
    }
    // The controller gets a bare pointer to prefs, so it must be destroyed before prefs is reset.
    std::unique_ptr<CtrlGuidesImpl> Controleur(unsigned masque = 6, int interface = 1) {
        return std::make_unique<CtrlGuidesImpl>(nullptr, prefs.get(), Langues(masque, interface));
    }

    std::unique_ptr<PrefsComptees> prefs;

private:
    // The temporary stream closes at the end of its statement, so the file is complete when this
    // returns.
    void Ecris(const char* langue, const char* nom, const std::string& texte) {
        const fs::path dossier = monDossier / "lexivor" / "guides" / langue;
        fs::create_directories(dossier);
        std::ofstream(dossier / nom) << texte;
    }
    void Article(const char* langue, const char* nom, const char* titre, const char* texte) {
        Ecris(langue, nom,
              std::string("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><h1>") + titre +
                  "</h1><p>" + texte + "</p></body></html>");
    }
    void EcrisGuides() {
        // Section 1100 stands before article 1001, so the first article of the default guide
        // (1101) differs from the start article (1001), and a test can tell which rule chose the
        // page.
        Ecris("fr", "guides.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<guides langue="fr" version="1" defaut="1000" depart="1001">
  <guide no="1000" code="1" titre="Orthographe">
    <section no="1100" titre="Les accents">
      <article no="1101" fichier="aigus.html" titre="Les accents aigus"/>
      <article no="1102" fichier="graves.html" titre="Les accents graves"/>
    </section>
    <article no="1001" fichier="majuscules.html" titre="Les majuscules"/>
  </guide>
  <guide no="3000" code="3" titre="Grammaire">
    <article no="12" fichier="accord.html" titre="Accord du participe"/>
    <article no="40" fichier="pluriel.html" titre="Pluriel des noms"/>
  </guide>
  <guide no="11000" code="11" titre="Historique">
    <article no="11001" fichier="histoire.html" titre="Histoire de la langue"/>
  </guide>
</guides>)");
        Article("fr", "aigus.html", "Les accents aigus", "Un accent sur le e.");
        Article("fr", "graves.html", "Les accents graves", "Un accent sur le a et le e.");
        Article("fr", "majuscules.html", "Les majuscules", "Les capitales en début de phrase.");
        // Of the French pages, this one and the next hold "zébu", once each, so a search for it
        // ties them.
        Article("fr", "accord.html", "Accord du participe", "Le zébu est accordé.");
        Article("fr", "pluriel.html", "Pluriel des noms", "Ici un zébu.");
        Article("fr", "histoire.html", "Histoire de la langue", "Du latin au français.");
        // Two guides of four articles: Spelling 1001–1004 (s1 … s4), Grammar 3001–3004 (g1 … g4).
        std::string anglais = R"(<?xml version="1.0" encoding="UTF-8"?>
<guides langue="en" version="1" defaut="1000" depart="1001">)";
        const char* const noms[] = {"one", "two", "three", "four"};
        // The code is the number divided by 1000: 3000 gives code 3. Guide 11000 has no English
        // counterpart.
        for (const auto& [no, lettre, titre] : {std::tuple{1000, 's', "Spelling"}, std::tuple{3000, 'g', "Grammar"}}) {
            anglais += "<guide no=\"" + std::to_string(no) + "\" code=\"" + std::to_string(no / 1000) +
                       "\" titre=\"" + titre + "\">";
            for (int i = 1; i <= 4; ++i) {
                const std::string fichier = lettre + std::to_string(i) + ".html";
                anglais += "<article no=\"" + std::to_string(no + i) + "\" fichier=\"" + fichier + "\" titre=\"" +
                           titre + " " + noms[i - 1] + "\"/>";
                // g4.html is written apart, below, with the one text holding "xylophone":
                // searching that word in English gives a single hit, article 3004.
                if (fichier != "g4.html")
                    Article("en", fichier.c_str(), fichier.c_str(), "Plain words.");
            }
            anglais += "</guide>";
        }
        Ecris("en", "guides.xml", anglais + "</guides>");
        Article("en", "g4.html", "Grammar four", "A xylophone.");
    }

    fs::path monDossier;
    bool monInitialise = false;
};

} // namespace guides_essai
