/*
 * Exercises the contextual menu's configuration from its file to the finished menu. Charge reads
 * the file, or falls back on the built-in configuration when the file is absent or refused; the
 * tests then change the flags and lists, call Sauvegarde, and load the result into a fresh object.
 * ConstruisMenu is followed through a subclass that logs the calls it receives instead of making
 * real menus. The fixtures share one preferences folder path, so tests that loop over cases
 * rewrite or remove the file before each round.
 */
#include "application/InfoMenuQuillane.h"

#include "EnvironnementEssai.h"
#include "fondrel/Traduction.h"
#include "lexivor/Lexivor.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/TableErreursChargement.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <sstream>

namespace {

class InfoMenuQuillaneEssai : public essai::EnvironnementPreferences {
protected:
    // Spelled out here apart from the program's own code, so comparing it with DonneCheminFichier
    // really tests the path.
    std::filesystem::path FichierMenu() const { return DossierPreferences() / "ConfigurationMenuQuillane9"; }
};

// The built-in configuration as the program writes it with French active and a French interface.
std::filesystem::path FixtureMenuIntegre() {
    // The path comes from where this source was compiled, so the source tree must still be there
    // when the tests run.
    return std::filesystem::path(__FILE__).parent_path() / "donnees" / "ConfigurationMenuQuillane9-integree";
}

// Keeps the order of the entries, so comparing two results checks order and repetitions as well as
// presence.
std::vector<std::string> IdentifiantsMenu(const std::vector<EntreeMenuContextuel>& entrees) {
    std::vector<std::string> ids;
    for (const EntreeMenuContextuel& e : entrees)
        ids.push_back(e.identifiant.EnUTF8());
    return ids;
}

// The lines of a written file, its byte-order mark and line ends removed.
std::vector<std::string> LignesMenu(const std::string& octets) {
    std::vector<std::string> lignes;
    std::string texte = octets.rfind("\xEF\xBB\xBF", 0) == 0 ? octets.substr(3) : octets;
    std::size_t debut = 0;
    // Each turn takes the text up to the next CR LF and moves past both bytes. A lone LF doesn't
    // split a line here, so a file written with the wrong line ends fails the check below.
    for (std::size_t fin; (fin = texte.find("\r\n", debut)) != std::string::npos; debut = fin + 2)
        lignes.push_back(texte.substr(debut, fin - debut));
    // After the last CR LF, the start position equals the size only if nothing follows it. An
    // empty text passes as well and gives no lines, so callers check the count themselves.
    EXPECT_EQ(debut, texte.size()) << "dernière ligne sans CR LF";
    return lignes;
}

// What a reading gives: the lists, the flags and the levels.
struct EtatMenu {
    bool rassembler, sousMenuDictionnaires, sousMenuGuides;
    std::int32_t niveauDictionnaires, niveauGuides;
    std::vector<std::int32_t> principal, dictionnaires, guides;
    // Copies just what a user's choices amount to. The entries and their translated names are left
    // out, which lets states read under two interface languages compare equal.
    explicit EtatMenu(const InfoMenuQuillane& m)
        : rassembler(m.rassembler), sousMenuDictionnaires(m.sousMenuDictionnaires), sousMenuGuides(m.sousMenuGuides),
          niveauDictionnaires(m.niveauDictionnaires), niveauGuides(m.niveauGuides), principal(m.valeursPrincipal),
          dictionnaires(m.valeursDictionnaires), guides(m.valeursGuides) {}
    bool operator==(const EtatMenu&) const = default;
};

// GoogleTest uses this operator to print both states when a comparison fails; without it the
// message would show raw bytes.
std::ostream& operator<<(std::ostream& flux, const EtatMenu& e) {
    auto liste = [&](const std::vector<std::int32_t>& v) {
        flux << '[';
        for (auto x : v)
            flux << x << ' ';
        flux << ']';
    };
    flux << "rassembler " << e.rassembler << " sous-menus " << e.sousMenuDictionnaires << e.sousMenuGuides
         << " niveaux " << e.niveauDictionnaires << e.niveauGuides << " principal ";
    liste(e.principal);
    flux << " dictionnaires ";
    liste(e.dictionnaires);
    flux << " guides ";
    liste(e.guides);
    return flux;
}

// Loads into a new object, so the state comes from the file and not from what the saving object
// still holds in memory.
EtatMenu Relis() {
    InfoMenuQuillane relu;
    relu.Charge();
    return EtatMenu(relu);
}

// The pane's choices over the built-in configuration: gathering, the two submenu flags, and works
// moved from their submenu to the main list.
struct ChoixMenu {
    const char* nom;
    bool rassembler, sousMenuDictionnaires, sousMenuGuides;
    std::vector<std::int32_t> promus;
    // When set, the list above is ignored and the works are taken from the menu's own submenu
    // lists, whose contents depend on the loaded languages.
    bool toutPromu = false;
};

// The menu must already be loaded, since the works are moved out of the lists that Charge filled.
// Promoted works go to the end of the main list: with {4, 15}, {0, 1, 12} becomes {0, 1, 12, 4,
// 15}.
void Applique(InfoMenuQuillane& menu, const ChoixMenu& choix) {
    menu.rassembler = choix.rassembler;
    menu.sousMenuDictionnaires = choix.sousMenuDictionnaires;
    menu.sousMenuGuides = choix.sousMenuGuides;
    // A separate copy is walked because the loop below erases from the very lists that the values
    // may come from.
    std::vector<std::int32_t> promus = choix.promus;
    if (choix.toutPromu) {
        promus = menu.valeursDictionnaires;
        promus.insert(promus.end(), menu.valeursGuides.begin(), menu.valeursGuides.end());
    }
    for (std::int32_t v : promus) {
        // The caller needn't say which submenu holds the work: erasing a value that a list doesn't
        // have changes nothing.
        std::erase(menu.valeursDictionnaires, v);
        std::erase(menu.valeursGuides, v);
        menu.valeursPrincipal.push_back(v);
    }
}

// One test takes the second row by its index, and relies on it having submenus and no promoted
// work. Add new rows at the end.
const ChoixMenu kChoixMenu[] = {
    {"integree", false, false, false, {}},
    {"sous-menus", false, true, true, {}},
    {"rassemblee", true, false, false, {}},
    {"rassemblee, sous-menus", true, true, true, {}},
    {"ouvrages promus", false, true, false, {4, 15}},
    {"rassemblee, ouvrages promus", true, true, true, {4, 15}},
    {"rassemblee, tout promu", true, false, false, {}, true},
    {"tout promu", false, true, true, {}, true},
};

// The engine's French module loaded for the suite: the French-only entries exist only then.
class InfoMenuQuillaneFrancais : public InfoMenuQuillaneEssai {
protected:
    // Runs once for the whole suite, because the engine is global to the process. A failed load is
    // only recorded here; SetUp turns it into a failure of each test, and the teardown frees
    // nothing that wasn't loaded.
    static void SetUpTestSuite() {
        TableErreursChargement erreurs;
        theCharge = lexivor::InitLib(kMasqueFrancais, false, erreurs) == 0;
    }
    static void TearDownTestSuite() {
        if (theCharge)
            lexivor::FinaliseLib();
    }
    void SetUp() override {
        InfoMenuQuillaneEssai::SetUp();
        ASSERT_TRUE(theCharge) << "le module français ne se charge pas";
        ASSERT_TRUE(PrefsLingPub::Commun()->EstLangueDisponible(kFrancais));
    }
    void TearDown() override { _InitLocale(kFrancais); }
    static inline bool theCharge = false;
};

TEST_F(InfoMenuQuillaneEssai, SansFichierLaConfigurationIntegree) {
    EXPECT_EQ(InfoMenuQuillane::DonneCheminFichier().Natif(), FichierMenu().string());
    InfoMenuQuillane menu;
    menu.Charge();
    EXPECT_FALSE(menu.rassembler);
    EXPECT_EQ(menu.niveauDictionnaires, 1);
    EXPECT_EQ(menu.niveauGuides, 1);
    EXPECT_EQ(menu.valeursPrincipal, (std::vector<std::int32_t>{0, 1, 12}));
    EXPECT_FALSE(menu.valeursDictionnaires.empty());
    EXPECT_FALSE(menu.valeursGuides.empty());
    // The built-in configuration takes in the whole catalogue, which is why other tests recognise
    // the fallback by comparing these two lists.
    EXPECT_EQ(menu.configuration.size(), menu.catalogue.size());
    // Every work sits in its submenu.
    for (std::int32_t v : menu.valeursDictionnaires)
        EXPECT_TRUE(v >= 2 && v <= 27) << v;
}

// The malformed line is dropped without losing the lines around it, so four entries remain. The
// "oui" in the seventh field of the D0 line is what turns its submenu flag on, and the active
// level 2 line D2 puts value 4 in the dictionaries' list.
TEST_F(InfoMenuQuillaneEssai, LitLeFichier) {
    essai::EcrisFichier(FichierMenu(),
                        "\xEF\xBB\xBF"
                        "400\r\n"
                        "1/oui/Correcteur/Quillane - Correcteur/Correcteur//non//C0/\r\n"
                        "1/oui/Dictionnaires/Quillane - Dictionnaires/Dictionnaires//oui//D0/\r\n"
                        "2/oui/Synonymes/Quillane - Synonymes/Dictionnaire de synonymes/"
                        "Dictionnaires/non//D2/\r\n"
                        "ligne mal formée\r\n"
                        "1/oui/Guides/Quillane - Guides/Guides//non//G0/\r\n");
    InfoMenuQuillane menu;
    menu.Charge();
    EXPECT_EQ(menu.configuration.size(), 4u);
    EXPECT_TRUE(menu.sousMenuDictionnaires);
    EXPECT_FALSE(menu.sousMenuGuides);
    EXPECT_EQ(menu.valeursPrincipal, (std::vector<std::int32_t>{0, 1, 12}));
    EXPECT_EQ(menu.valeursDictionnaires, (std::vector<std::int32_t>{4}));
    EXPECT_TRUE(menu.valeursGuides.empty());
    EXPECT_EQ(menu.configuration[2].description, UniChaine("Dictionnaire de synonymes"));
}

// Versions 399 and 500 are refused although both files hold D0 and G0 lines. The bare 400 shows
// that a good version without entries isn't enough, and the last file that G0 can't make up for a
// missing D0.
TEST_F(InfoMenuQuillaneEssai, UnFichierInvalideDonneLaConfigurationIntegree) {
    const char* fichiers[] = {
        "", "399\n1/oui/Dictionnaires/x/y//non//D0/\n1/oui/Guides/x/y//non//G0/\n", "400\n",
        "500\n1/oui/Dictionnaires/x/y//non//D0/\n1/oui/Guides/x/y//non//G0/\n",
        "400\n1/oui/Guides/x/y//non//G0/\n", // no D0
    };
    for (const char* contenu : fichiers) {
        SCOPED_TRACE(contenu);
        essai::EcrisFichier(FichierMenu(), contenu);
        InfoMenuQuillane menu;
        menu.Charge();
        EXPECT_EQ(menu.configuration.size(), menu.catalogue.size());
        EXPECT_EQ(menu.valeursPrincipal, (std::vector<std::int32_t>{0, 1, 12}));
    }
}

// Several identifiers share a value: D1, D4, D7 and D9 all give 2, and G1 and G10 give 13. An
// unknown one gives 12, the value of G0, and case matters, so c0 is unknown. The way back from a
// value is therefore not one to one.
TEST(InfoMenuQuillane, ValeursEtIdentifiants) {
    const struct {
        const char* identifiant;
        int valeur;
        const char* action;
    } cas[] = {
        {"C0", 0, "Correcteur"},        {"C1", 12, "CorrecteurAutomatiqueCourriel"},
        {"D0", 1, "DictionnaireDernierChoisi"},
        {"D1", 2, "Definitions"},       {"D2", 4, "Synonymes"},      {"D3", 5, "Antonymes"},
        {"D4", 2, "Definitions"},       {"D5", 6, "Cooccurrences"},  {"D6", 7, "Famille"},
        {"D7", 2, "Definitions"},       {"D8", 9, "Citations"},      {"D9", 2, "Definitions"},
        {"D10", 11, "Conjugaison"},     {"D11", 23, "DictionnaireHistorique"},
        {"D12", 24, "Illustrations"},   {"D13", 27, "ChampLexical"},
        {"G0", 12, "GuideDernierChoisi"}, {"G1", 13, "Orthographe"}, {"G2", 14, "Lexique"},
        {"G3", 15, "Grammaire"},        {"G4", 16, "Syntaxe"},       {"G5", 17, "Ponctuation"},
        {"G6", 18, "Style"},            {"G7", 20, "Redaction"},     {"G8", 19, "Typographie"},
        {"G9", 21, "PointsDeLangue"},   {"G10", 13, "Orthographe"},  {"G11", 25, "GuideHistorique"},
        {"G12", 12, "GuideDernierChoisi"}, {"G13", 29, "GuidePhonetique"},
        {"A0", 12, "GuideDernierChoisi"}, {"", 12, "GuideDernierChoisi"}, {"c0", 12, "GuideDernierChoisi"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(InfoMenuQuillane::DonneValeur(UniChaine(c.identifiant)), c.valeur) << c.identifiant;
        EXPECT_EQ(InfoMenuQuillane::DonneNomAction(UniChaine(c.identifiant)), UniChaine(c.action)) << c.identifiant;
    }
    // Each value of the table names its identifier back (the aliases D4, D7, D9 and G10 excepted).
    for (const auto& c : cas) {
        const std::string id = c.identifiant;
        // Value 12 belongs to C1, G0 and G12 and is also the fallback, so just one of them can
        // come back from it; that one is checked after the loop.
        if (id == "D4" || id == "D7" || id == "D9" || id == "G10" || c.valeur == 12)
            continue;
        EXPECT_EQ(InfoMenuQuillane::DonneIdentifiant(c.valeur), UniChaine(c.identifiant)) << c.valeur;
    }
    EXPECT_EQ(InfoMenuQuillane::DonneIdentifiant(12), UniChaine("G0"));
    EXPECT_EQ(InfoMenuQuillane::DonneIdentifiant(27), UniChaine("D13"));
    // An unused value gives G0 too, so getting G0 back doesn't prove that the value was a known
    // one.
    for (int inutilise : {3, 8, 10, 22, 26, 28, -1, 100})
        EXPECT_EQ(InfoMenuQuillane::DonneIdentifiant(inutilise), UniChaine("G0")) << inutilise;
}

// ---- Reading rules ---------------------------------------------------------------------------------

const char* const kLigneC0 = "1/oui/Correcteur/Quillane - Correcteur/Correcteur//non//C0/";
const char* const kLigneD0 = "1/oui/Dictionnaires/Quillane - Dictionnaires/Dictionnaires//oui//D0/";
const char* const kLigneG0 = "1/oui/Guides/Quillane - Guides/Guides//non//G0/";
// Split at its slashes, this holds level 2, not active, name, label, description, parent, no
// submenu, an empty eighth field and the identifier: nine fields closed by nine slashes.
const char* const kLigneD2 = "2/non/Synonymes/Quillane - Synonymes/Dictionnaire de synonymes/Dictionnaires/non//D2/";

// The line end is a parameter so that the same lines can be tried with CR LF and with a bare LF.
// It also closes the version line and the last entry.
std::string FichierDeLignes(const std::string& version, std::initializer_list<std::string> lignes,
                            const std::string& fin = "\r\n") {
    std::string texte = "\xEF\xBB\xBF" + version + fin;
    for (const std::string& ligne : lignes)
        texte += ligne + fin;
    return texte;
}

// The version is read from its leading digits, so 450abc counts as 450. G12 can stand in for G0,
// with which it shares value 12. The entries keep the order of the file, as the D2 written after
// G0 shows.
TEST_F(InfoMenuQuillaneEssai, LesReglesDeLectureDuFichier) {
    // Dropping the final slash leaves nine fields, the last one simply ending with the line, so
    // the entry is still read.
    const std::string d2SansDernierSeparateur = std::string(kLigneD2).substr(0, std::strlen(kLigneD2) - 1);
    // One slash is missing before D2. With eight fields the line is skipped, but the rest of the
    // file is still used.
    const std::string d2HuitChamps = "2/non/Synonymes/Quillane - Synonymes/Dictionnaire de synonymes/Dictionnaires/non/D2";
    const struct {
        const char* nom;
        std::string contenu;
        std::vector<std::string> lus; // empty: the built-in configuration
    } cas[] = {
        {"version 450", FichierDeLignes("450", {kLigneC0, kLigneD0, kLigneG0}), {"C0", "D0", "G0"}},
        {"version 500", FichierDeLignes("500", {kLigneC0, kLigneD0, kLigneG0}), {}},
        {"version 450abc", FichierDeLignes("450abc", {kLigneC0, kLigneD0, kLigneG0}), {"C0", "D0", "G0"}},
        {"sans G0 mais G12", FichierDeLignes("400", {kLigneC0, kLigneD0, "1/oui/Guides/x/y//non//G12/"}),
         {"C0", "D0", "G12"}},
        {"huit champs", FichierDeLignes("400", {kLigneC0, kLigneD0, d2HuitChamps, kLigneG0}), {"C0", "D0", "G0"}},
        {"D2 sans son dernier /", FichierDeLignes("400", {kLigneC0, kLigneD0, kLigneG0, d2SansDernierSeparateur}),
         {"C0", "D0", "G0", "D2"}},
        {"fins de ligne LF", FichierDeLignes("400", {kLigneC0, kLigneD0, kLigneG0, kLigneD2}, "\n"),
         {"C0", "D0", "G0", "D2"}},
        {"lignes vides", FichierDeLignes("400", {"", kLigneC0, "", "", kLigneD0, kLigneG0, ""}), {"C0", "D0", "G0"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        essai::EcrisFichier(FichierMenu(), c.contenu);
        InfoMenuQuillane menu;
        menu.Charge();
        // An empty list of expected identifiers means that the file was refused, and the whole
        // catalogue is expected in its place.
        if (c.lus.empty())
            EXPECT_EQ(IdentifiantsMenu(menu.configuration), IdentifiantsMenu(menu.catalogue));
        else
            EXPECT_EQ(IdentifiantsMenu(menu.configuration), c.lus);
    }
}

// Only the exact word "oui" counts as true, so "Oui" reads as false. The level stops at the first
// character that isn't a digit, making 2x a 2, and text after the ninth field is ignored. The last
// row lacks a field: Lis returns false, and the fresh entry shows level 0, active, no submenu and
// no identifier.
TEST(InfoMenuQuillane, LesChampsDUneLigne) {
    const struct {
        const char* ligne;
        bool lue;
        int niveau;
        bool actif, sousMenu;
        const char* identifiant;
    } cas[] = {
        {"2/oui/n/l/d/Dictionnaires/oui//D2/", true, 2, true, true, "D2"},
        {"2/Oui/n/l/d/Dictionnaires/Oui//D2/", true, 2, false, false, "D2"},
        {"2/non/n/l/d/Dictionnaires/non//D2/", true, 2, false, false, "D2"},
        {"2x/oui/n/l/d/Dictionnaires/oui//D2/", true, 2, true, true, "D2"},
        {"2/oui/n/l/d/Dictionnaires/oui//D2", true, 2, true, true, "D2"},
        {"3/oui/n/l/d/Dictionnaires/oui//D2/en trop/", true, 3, true, true, "D2"},
        {"2/oui/n/l/d/Dictionnaires/oui/D2", false, 0, true, false, ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ligne);
        EntreeMenuContextuel entree;
        EXPECT_EQ(entree.Lis(UniChaine::DepuisUTF8(c.ligne)), c.lue);
        EXPECT_EQ(entree.niveau, c.niveau);
        EXPECT_EQ(entree.actif, c.actif);
        EXPECT_EQ(entree.sousMenu, c.sousMenu);
        EXPECT_EQ(entree.identifiant, UniChaine(c.identifiant));
    }
}

// ---- Writing -----------------------------------------------------------------------------------------

TEST_F(InfoMenuQuillaneFrancais, LaConfigurationIntegreeSEcritOctetPourOctet) {
    InfoMenuQuillane menu;
    menu.Charge();
    // With French loaded the catalogue has three more entries than the 21 found without it: D3,
    // D12 and G9.
    EXPECT_EQ(menu.catalogue.size(), 24u);
    ASSERT_TRUE(menu.Sauvegarde());
    const std::string ecrit = essai::LisFichier(FichierMenu());
    EXPECT_EQ(ecrit, essai::LisFichier(FixtureMenuIntegre()));
    // This line is also spelled out in the test, so a change made to both the writer and the
    // reference file would still be noticed.
    EXPECT_NE(ecrit.find("\r\n2/non/Synonymes/Quillane - Synonymes/Dictionnaire de synonymes/Dictionnaires/non//D2/"
                         "\r\n"),
              std::string::npos);
}

TEST_F(InfoMenuQuillaneEssai, SansLeFrancaisNiD3NiD12NiG9) {
    // The test means nothing with the French module loaded, since D3, D12 and G9 would then belong
    // in the file.
    ASSERT_FALSE(PrefsLingPub::Commun()->EstLangueDisponible(kFrancais));
    // A file written while French was active holds D3.
    essai::EcrisFichier(FichierMenu(),
                        FichierDeLignes("400", {kLigneC0, kLigneD0, kLigneG0,
                                                "2/non/Antonymes/Quillane - Antonymes/Dictionnaire d’antonymes/"
                                                "Dictionnaires/non//D3/"}));
    InfoMenuQuillane menu;
    menu.Charge();
    EXPECT_EQ(menu.catalogue.size(), 21u);
    // Reading keeps the D3 line although the catalogue has no such entry. It disappears on saving,
    // because what is written follows the catalogue and not the entries that were read.
    ASSERT_EQ(menu.configuration.size(), 4u);
    ASSERT_TRUE(menu.Sauvegarde());
    const std::vector<std::string> lignes = LignesMenu(essai::LisFichier(FichierMenu()));
    // One version line and the 21 entries of the catalogue.
    ASSERT_EQ(lignes.size(), 22u);
    for (const std::string& ligne : lignes)
        for (const char* absent : {"/D3/", "/D12/", "/G9/"})
            EXPECT_EQ(ligne.find(absent), std::string::npos) << ligne;
}

TEST_F(InfoMenuQuillaneEssai, EcrireEtRelireDonneLeMemeEtat) {
    for (const ChoixMenu& choix : kChoixMenu) {
        SCOPED_TRACE(choix.nom);
        // Without this, Charge would start from the choices saved by the previous round instead of
        // the built-in configuration.
        std::filesystem::remove(FichierMenu());
        InfoMenuQuillane menu;
        menu.Charge();
        Applique(menu, choix);
        ASSERT_TRUE(menu.Sauvegarde());

        // Every written level is one higher when gathered.
        const int decalage = choix.rassembler ? 1 : 0;
        std::vector<std::string> lignes = LignesMenu(essai::LisFichier(FichierMenu()));
        ASSERT_FALSE(lignes.empty());
        EXPECT_EQ(lignes[0], "400");
        // The version line isn't an entry, and Lis would refuse it.
        lignes.erase(lignes.begin());
        for (const std::string& ligne : lignes) {
            EntreeMenuContextuel entree;
            ASSERT_TRUE(entree.Lis(UniChaine::DepuisUTF8(ligne))) << ligne;
            const int valeur = InfoMenuQuillane::DonneValeur(entree.identifiant);
            const bool enTete = valeur == 0 || std::ranges::count(menu.valeursPrincipal, valeur) > 0;
            // An entry in the main list is at level 1 and a work in its submenu at level 2, plus
            // the shift. With gathering on, a promoted D2 is thus written at level 2, while D5,
            // left in its submenu, is at level 3.
            EXPECT_EQ(entree.niveau, (enTete ? 1 : 2) + decalage) << ligne;
        }

        InfoMenuQuillane relu;
        relu.Charge();
        EXPECT_EQ(relu.rassembler, choix.rassembler);
        EXPECT_EQ(relu.sousMenuDictionnaires, choix.sousMenuDictionnaires);
        EXPECT_EQ(relu.sousMenuGuides, choix.sousMenuGuides);
        EXPECT_EQ(relu.valeursPrincipal, menu.valeursPrincipal);
        EXPECT_EQ(relu.valeursDictionnaires, menu.valeursDictionnaires);
        EXPECT_EQ(relu.valeursGuides, menu.valeursGuides);
        // And the levels it gave come back the same from its own save.
        ASSERT_TRUE(relu.Sauvegarde());
        // The second save starts from levels read back from a file that may already be raised by
        // gathering. If the shift were added to them once more, the state read here would differ.
        EXPECT_EQ(Relis(), EtatMenu(relu));
    }
}

// A translation is outside the file's control: a "/" or a line end in it must not break the line.
TEST_F(InfoMenuQuillaneEssai, AucunChampNeCoupeSaLigne) {
    const struct {
        const char* nom;
        // A pointer to member lets one loop put the awkward text in a different field on each row.
        UniChaine EntreeMenuContextuel::*champ;
        const char* valeur;
    } cas[] = {
        {"nom", &EntreeMenuContextuel::nom, "Synonymes/antonymes"},
        {"libelle", &EntreeMenuContextuel::libelle, "Quillane - a\r\nb"},
        {"description", &EntreeMenuContextuel::description, "Dictionnaire\nde synonymes"},
        {"description CR", &EntreeMenuContextuel::description, "a\rb/c"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EntreeMenuContextuel entree;
        ASSERT_TRUE(entree.Lis(UniChaine(kLigneD2)));
        // The member access binds tighter than .*, so this reads as entree.*(c.champ) and sets the
        // chosen field of the entry.
        entree.*c.champ = UniChaine::DepuisUTF8(c.valeur);
        std::ostringstream flux;
        entree.Ecris(flux);
        const std::string ligne = flux.str();
        ASSERT_GE(ligne.size(), 2u);
        EXPECT_EQ(ligne.substr(ligne.size() - 2), "\r\n");
        // The first CR or LF found must be the final pair; one left inside a field would be found
        // sooner.
        EXPECT_EQ(ligne.find_first_of("\r\n"), ligne.size() - 2);
        // Nine fields are closed by nine slashes. If the slash in "Synonymes/antonymes" were
        // written as it stands, there would be ten, and the fields after it would shift by one.
        EXPECT_EQ(std::ranges::count(ligne, '/'), 9);
        EntreeMenuContextuel relue;
        ASSERT_TRUE(relue.Lis(UniChaine::DepuisUTF8(ligne.substr(0, ligne.size() - 2))));
        EXPECT_EQ(relue.identifiant, UniChaine("D2"));
        EXPECT_EQ(relue.parent, UniChaine("Dictionnaires"));

        // Through a save, with the translated names of the catalogue.
        std::filesystem::remove(FichierMenu());
        InfoMenuQuillane menu;
        menu.Charge();
        Applique(menu, kChoixMenu[1]);
        // The text is changed in the catalogue because that is where a save takes its entries
        // from; the same change in the loaded configuration would not put this path to the test.
        for (EntreeMenuContextuel& e : menu.catalogue)
            if (e.identifiant == UniChaine("D2"))
                e.*c.champ = UniChaine::DepuisUTF8(c.valeur);
        ASSERT_TRUE(menu.Sauvegarde());
        InfoMenuQuillane relu;
        relu.Charge();
        EXPECT_EQ(IdentifiantsMenu(relu.configuration), IdentifiantsMenu(menu.configuration));
        EXPECT_EQ(relu.valeursDictionnaires, menu.valeursDictionnaires);
    }
}

// The corrector's entry is known by its identifier: a file keeps its layout across a change of the
// interface language.
TEST_F(InfoMenuQuillaneEssai, UnFichierSeRelitDansLAutreLangueDInterface) {
    const struct {
        eLangue ecriture, lecture;
    } langues[] = {{kFrancais, kAnglais}, {kAnglais, kFrancais}};
    _InitLocale(kAnglais);
    // If the English catalogue were absent, both languages would give the same texts and the
    // comparisons below would pass without testing anything.
    ASSERT_EQ(_Tr("Correcteur"), UniChaine("Corrector")) << "catalogue anglais absent";
    for (const auto& l : langues)
        for (const ChoixMenu& choix : kChoixMenu) {
            SCOPED_TRACE(std::string(choix.nom) + (l.ecriture == kFrancais ? ", fr → en" : ", en → fr"));
            _InitLocale(l.ecriture);
            std::filesystem::remove(FichierMenu());
            InfoMenuQuillane menu;
            menu.Charge();
            Applique(menu, choix);
            ASSERT_TRUE(menu.Sauvegarde());
            // The reference is itself read back from the file, in the language that wrote it, so
            // the only thing that differs in the next reading is the interface language.
            const EtatMenu memeLangue = Relis();
            _InitLocale(l.lecture);
            EXPECT_EQ(Relis(), memeLangue);
        }
    // Later tests expect French labels such as "Quillane - Correcteur".
    _InitLocale(kFrancais);
}

// Each case sets up one obstacle, tries a save and returns its result. The save must report the
// failure, leave the former file byte for byte as it was, and leave no temporary file behind.
TEST_F(InfoMenuQuillaneEssai, UneEcritureRefuseeOuCoupeeLaisseLAncienFichier) {
    const std::string ancien = FichierDeLignes("400", {kLigneC0, kLigneD0, kLigneG0, kLigneD2});
    const std::string dossier = DossierPreferences().string();
    struct Cas {
        const char* nom;
        std::function<bool()> ecris; // the save under the condition
    };
    std::vector<Cas> cas = {
        {"dossier ouvert à tous",
         [&] {
             ::chmod(dossier.c_str(), 0777);
             InfoMenuQuillane menu;
             menu.Charge();
             // Changing a flag makes the new contents differ from the former file, so a save that
             // went through would be seen in the comparison.
             menu.rassembler = true;
             const bool ecrit = menu.Sauvegarde();
             ::chmod(dossier.c_str(), 0700);
             return ecrit;
         }},
        {"écriture coupée",
         [&] {
             InfoMenuQuillane menu;
             menu.Charge();
             menu.rassembler = true;
             // No file of this process may grow past the former one (root included).
             const auto ancienSignal = std::signal(SIGXFSZ, SIG_IGN);
             // With SIGXFSZ ignored, a write past the limit fails with an error that the save can
             // report. By default the signal would end the whole test process.
             rlimit avant{};
             ::getrlimit(RLIMIT_FSIZE, &avant);
             rlimit limite = avant;
             // The former file has four entries and the catalogue many more, so the write starts
             // and is then cut. Only the soft limit is lowered: the hard one stays, which allows
             // the old value to be put back without privileges.
             limite.rlim_cur = static_cast<rlim_t>(ancien.size() + 8);
             ::setrlimit(RLIMIT_FSIZE, &limite);
             const bool ecrit = menu.Sauvegarde();
             ::setrlimit(RLIMIT_FSIZE, &avant);
             // The limit and the signal's handling apply to the whole process, so both are
             // restored before returning. The last test writes a file of over a mebibyte and would
             // fail under this limit.
             std::signal(SIGXFSZ, ancienSignal);
             return ecrit;
         }},
    };
    // Permissions bind every user but root.
    if (::geteuid() != 0)
        cas.push_back({"dossier en lecture seule", [&] {
                           ::chmod(dossier.c_str(), 0500);
                           // Mode 0500 still lets the folder be listed and its files opened, so
                           // loading works, but no file can be created or renamed in it.
                           InfoMenuQuillane menu;
                           menu.Charge();
                           const bool ecrit = menu.Sauvegarde();
                           ::chmod(dossier.c_str(), 0700);
                           return ecrit;
                       }});
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        essai::EcrisFichier(FichierMenu(), ancien);
        ::chmod(dossier.c_str(), 0700);
        EXPECT_FALSE(c.ecris());
        EXPECT_EQ(essai::LisFichier(FichierMenu()), ancien);
        EXPECT_TRUE(essai::FichiersCommencantPar(DossierPreferences(), ".ConfigurationMenuQuillane9").empty());
    }
}

// ---- Building a menu ----------------------------------------------------------------------------------

// Records what the builder asks for: menus M1…, items E1…, the host "hote".
class MenuEnregistre : public InfoMenuQuillane {
public:
    std::vector<std::string> journal;
    int menusCrees = 0, elementsCrees = 0, menusLiberes = 0, elementsLiberes = 0;
    // The handles are plain numbers dressed as pointers. They are compared and named but not
    // dereferenced in this class.
    static Poignee Hote() { return reinterpret_cast<Poignee>(1); }

protected:
    // The number tells the kind: 1 is the host, from 200 up an element, otherwise a menu. Thus 203
    // is E3 and 102 is M2, which holds as long as fewer than 100 menus are made.
    static std::string Nom(Poignee p) {
        const auto n = reinterpret_cast<std::intptr_t>(p);
        return n == 1 ? "hote" : n >= 200 ? "E" + std::to_string(n - 200) : "M" + std::to_string(n - 100);
    }
    // Gives one line per entry: menu#position, title, [identifier number], element. A " >" follows
    // when the entry has a submenu and a " t" when the transmis flag is set, as in "M2#1
    // Dictionnaires [D0 101] E3 > t".
    void Ajoute(Poignee menu, const UniChaine& titre, const UniChaine& identifiant, std::int32_t position,
                std::int32_t numero, Poignee element, bool transmis, bool sousMenu) {
        journal.push_back(Nom(menu) + "#" + std::to_string(position) + " " + titre.EnUTF8() + " [" +
                          identifiant.EnUTF8() + " " + std::to_string(numero) + "] " + Nom(element) +
                          (sousMenu ? " >" : "") + (transmis ? " t" : ""));
    }
    void AjouteElement(Poignee menu, const UniChaine& titre, const UniChaine&, const UniChaine& identifiant,
                       std::int32_t position, std::int32_t numero, Poignee, Poignee element, bool transmis) override {
        Ajoute(menu, titre, identifiant, position, numero, element, transmis, false);
    }
    void AjouteElementAvecSousMenu(Poignee menu, const UniChaine& titre, const UniChaine&, const UniChaine& identifiant,
                                   std::int32_t position, std::int32_t numero, Poignee, Poignee element,
                                   bool transmis) override {
        Ajoute(menu, titre, identifiant, position, numero, element, transmis, true);
    }
    void PrepareMenuPrincipal(Poignee menu, Poignee hote) override {
        journal.push_back("prepare " + Nom(menu) + " " + Nom(hote));
    }
    // The counter goes up before it is used, so the first element is 201, named E1. The names thus
    // reveal the order of creation, and the counter is the total that the releases must match.
    Poignee CreeElement() override { return reinterpret_cast<Poignee>(std::intptr_t{200} + ++elementsCrees); }
    Poignee CreeMenu() override { return reinterpret_cast<Poignee>(std::intptr_t{100} + ++menusCrees); }
    // Adding 100 shows in the journal which numbers passed through this override: D2 appears as
    // 104, whereas A0 appears with its bare 12.
    std::int32_t DonneValeurElement(const UniChaine& identifiant) override {
        return 100 + DonneValeur(identifiant);
    }
    void AssocieSousMenu(Poignee element, Poignee& menu) override {
        journal.push_back("lie " + Nom(menu) + " a " + Nom(element));
    }
    void LibereMenu(Poignee) override { ++menusLiberes; }
    void LibereElement(Poignee) override { ++elementsLiberes; }
};

// Four menus are created whatever the choices: M1 linked to the host, M2 for the gathered entry,
// M3 for dictionaries and M4 for guides. Those without a use are not linked, but are still
// released. Gathered entries show their short name, the others the label with "Quillane - ", and
// works whose submenu flag is off don't appear unless promoted.
TEST_F(InfoMenuQuillaneEssai, ConstruisMenuPlaceChaqueEntree) {
    const struct {
        const char* nom;
        std::optional<ChoixMenu> choix; // none: the built-in configuration
        std::vector<std::int32_t> dictionnaires, guides;
        bool transmis;
        std::vector<std::string> journal;
    } cas[] = {
        {"integree", std::nullopt, {}, {}, false,
         {"lie M1 a hote", "prepare M1 hote", "M1#0 Quillane - Correcteur [C0 100] E2",
          "M1#1 Quillane - Dictionnaires [D0 101] E3", "M1#2 Quillane - Guides [G0 112] E4"}},
        {"rassemblee", ChoixMenu{"", true, true, true, {}}, {4, 6}, {13}, true,
         {"lie M1 a hote", "prepare M1 hote", "M1#0 Quillane [A0 12] E1 > t", "lie M2 a E1",
          "M2#0 Correcteur [C0 100] E2 t", "M2#1 Dictionnaires [D0 101] E3 > t", "lie M3 a E3",
          "M2#2 Guides [G0 112] E4 > t", "lie M4 a E4", "M3#0 Synonymes [D2 104] E5 t",
          "M3#1 Cooccurrences [D5 106] E6 t", "M4#0 Orthographe [G1 113] E7 t"}},
        {"ouvrages promus", ChoixMenu{"", false, true, false, {4, 15}}, {6}, {13}, false,
         {"lie M1 a hote", "prepare M1 hote", "M1#0 Quillane - Correcteur [C0 100] E2",
          "M1#1 Quillane - Dictionnaires [D0 101] E3 >", "lie M3 a E3", "M1#2 Quillane - Guides [G0 112] E4",
          "M1#3 Quillane - Synonymes [D2 104] E5", "M1#4 Quillane - Grammaire [G3 115] E6",
          "M3#0 Cooccurrences [D5 106] E7"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        std::filesystem::remove(FichierMenu());
        if (c.choix) {
            InfoMenuQuillane menu;
            menu.Charge();
            // The lists are cut down before the choices are applied, which keeps the expected
            // journals short. In the last case 4 and 15 are then in neither list, so Applique has
            // nothing to erase and just adds them to the main one.
            menu.valeursDictionnaires = c.dictionnaires;
            menu.valeursGuides = c.guides;
            Applique(menu, *c.choix);
            ASSERT_TRUE(menu.Sauvegarde());
        }
        MenuEnregistre menu;
        menu.Charge();
        menu.ConstruisMenu(MenuEnregistre::Hote(), false, c.transmis);
        EXPECT_EQ(menu.journal, c.journal);
        EXPECT_EQ(menu.menusCrees, 4);
        // Matching totals show that handles are given back even for menus that were not linked and
        // for E1, which stays out of the journal when nothing is gathered.
        EXPECT_EQ(menu.menusLiberes, 4);
        EXPECT_EQ(menu.elementsLiberes, menu.elementsCrees);
    }
}

TEST_F(InfoMenuQuillaneEssai, LesChercheursEtLeLibelleDuCorrecteur) {
    InfoMenuQuillane menu;
    EXPECT_EQ(menu.DonneLibelleCorrecteur(), UniChaine());
    menu.Charge();
    EXPECT_EQ(menu.DonneLibelleCorrecteur(), UniChaine("Quillane - Correcteur"));
    EntreeMenuContextuel entree;
    ASSERT_TRUE(menu.TrouveEntreeParValeur(27, entree));
    EXPECT_EQ(entree.identifiant, UniChaine("D13"));
    ASSERT_TRUE(menu.TrouveEntreeParIdentifiant(UniChaine("G13"), entree));
    EXPECT_EQ(entree.nom, UniChaine::DepuisUTF8("Phonétique"));
    // A failed search is reported by the return value. G12 isn't found either, though DonneValeur
    // knows it, because the search goes through entries and not through the table of values.
    EXPECT_FALSE(menu.TrouveEntreeParValeur(3, entree));
    EXPECT_FALSE(menu.TrouveEntreeParIdentifiant(UniChaine("G12"), entree));
}

// ---- Untrusted contents -------------------------------------------------------------------------------

TEST_F(InfoMenuQuillaneEssai, UnContenuTronqueAleatoireOuTropGrandDonneLaConfigurationIntegree) {
    const std::string integre = essai::LisFichier(FixtureMenuIntegre());
    ASSERT_FALSE(integre.empty());
    // The second argument says whether the fallback is certain. When it is false, the contents may
    // be read or refused, and the one demand left is a main list that isn't empty.
    auto verifie = [&](const std::string& contenu, bool integree) {
        essai::EcrisFichier(FichierMenu(), contenu);
        InfoMenuQuillane menu;
        menu.Charge();
        if (integree) {
            EXPECT_EQ(IdentifiantsMenu(menu.configuration), IdentifiantsMenu(menu.catalogue));
            EXPECT_EQ(menu.valeursPrincipal, (std::vector<std::int32_t>{0, 1, 12}));
        }
        EXPECT_FALSE(menu.valeursPrincipal.empty());
    };
    // Cut anywhere before the G0 line holds its nine fields: nothing of it is used.
    const std::size_t finG0 = integre.find("//non//G0/") + std::strlen("//non//");
    // The upper bound is included, so the complete file is tried as well as its cuts, the empty
    // one first.
    for (std::size_t n = 0; n <= integre.size(); ++n) {
        SCOPED_TRACE(n);
        verifie(integre.substr(0, n), n < finG0);
    }
    // The seed is fixed and the generator's sequence is set by the C++ standard, so a failing
    // round can be replayed from its number.
    std::mt19937 alea(29);
    for (int i = 0; i < 200; ++i) {
        std::string octets(alea() % 4096, '\0');
        for (char& c : octets)
            c = static_cast<char>(alea());
        // Odd rounds get a valid version line, which takes the random bytes past the version test
        // to the reading of entries.
        if (i % 2)
            octets = "400\r\n" + octets;
        SCOPED_TRACE(i);
        verifie(octets, true);
    }
    // Well-formed but far larger than any configuration.
    std::string enorme = integre;
    // Copies of a valid line are added until the text passes one mebibyte, so its size is the
    // reason for refusal. Had it been read, the repeated D2 would make the identifiers differ from
    // the catalogue's.
    while (enorme.size() <= 1024 * 1024)
        enorme += kLigneD2 + std::string("\r\n");
    verifie(enorme, true);
}

} // namespace
