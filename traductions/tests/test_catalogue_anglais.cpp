// The English catalogue against the program's sources: every interface text written in the code has
// its English entry (else an English interface shows it in French), the entries are sound, and the
// compiled catalogue gives them back through the program's own lookup.

#include "CataloguePo.h"
#include "TextesSources.h"

#include "NomsCasEssai.h"
#include "fondrel/Traduction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

namespace fs = std::filesystem;
using namespace essai_traductions;

namespace {

const fs::path kRacine = QUILLANE_RACINE_SOURCES;
const fs::path kCatalogue = kRacine / "traductions" / "en.po";

// The English catalogue of a domain: the program's, or a plug-in's own (traductions/<domaine>/en.po).
fs::path CatalogueDuDomaine(const std::string& domaine) {
    return domaine == kDomaineTraductionQuillane ? kCatalogue : kRacine / "traductions" / domaine / "en.po";
}
const std::vector<fs::path> kCatalogues = {kCatalogue, CatalogueDuDomaine("missivel")};

// Texts passed through _Tr that are data, not interface: an entry would change what the program
// reads or matches. Each with its reason.
struct TexteDonnee {
    const char* texte;
    const char* contexte; // nullptr: no context
    const char* raison;
};
constexpr const char* kContexteDicosPerso = "Dictionnaires personnels";
constexpr const char* kExemple = "a sample word of the word's own language";
constexpr const char* kSyntaxe = "a command-line keyword the installer matches";
const std::vector<TexteDonnee> kTextesDonnees = {
    // The sample words of the inflections a personal dictionary's word takes: words of the word's own
    // language, whatever the interface says.
    {"chevaux", kContexteDicosPerso, kExemple},
    {"chanteuse", kContexteDicosPerso, kExemple},
    {"chanteuses", kContexteDicosPerso, kExemple},
    {"chanté", kContexteDicosPerso, kExemple},
    {"chantant", kContexteDicosPerso, kExemple},
    {"berries", kContexteDicosPerso, kExemple},
    {"goes", kContexteDicosPerso, kExemple},
    {"went", kContexteDicosPerso, kExemple},
    {"gone", kContexteDicosPerso, kExemple},
    {"going", kContexteDicosPerso, kExemple},
    {"bigger", kContexteDicosPerso, kExemple},
    {"biggest", kContexteDicosPerso, kExemple},
    // The command-line syntax of the connector installer: the words it reads back.
    {" -action [installer|desinstaller] -texteurs [un_identifiant|liste_identifiants|aide]", nullptr, kSyntaxe},
    {"option \"-action\"", nullptr, kSyntaxe},
    {"• installer    ", nullptr, kSyntaxe},
    {"• desinstaller ", nullptr, kSyntaxe},
    {"option \"-texteurs\"", nullptr, kSyntaxe},
};

using Cle = std::pair<std::string, std::string>; // context, text

std::map<Cle, EntreeCatalogue> ParCle(const std::vector<EntreeCatalogue>& entrees) {
    std::map<Cle, EntreeCatalogue> parCle;
    for (const auto& e : entrees)
        if (!e.id.empty())
            parCle.emplace(Cle{e.contexte, e.id}, e);
    return parCle;
}

bool EstDonnee(const TexteSource& t) {
    return std::any_of(kTextesDonnees.begin(), kTextesDonnees.end(), [&](const TexteDonnee& d) {
        return t.texte == d.texte && t.contexte == (d.contexte ? d.contexte : "");
    });
}

// A stub in the catalogue's own form, so that the failure says what to add.
std::string Souche(const TexteSource& t) {
    auto echappe = [](const std::string& s) {
        std::string e;
        for (char c : s) {
            if (c == '"' || c == '\\')
                e += '\\';
            if (c == '\n')
                e += "\\n";
            else
                e += c;
        }
        return e;
    };
    std::ostringstream sortie;
    if (t.domaine != kDomaineTraductionQuillane)
        sortie << "# in " << fs::relative(CatalogueDuDomaine(t.domaine), kRacine).generic_string() << '\n';
    sortie << "#: " << t.fichier << ':' << t.ligne << '\n';
    if (!t.contexte.empty())
        sortie << "msgctxt \"" << echappe(t.contexte) << "\"\n";
    sortie << "msgid \"" << echappe(t.texte) << "\"\n";
    if (t.estPluriel)
        sortie << "msgid_plural \"" << echappe(t.pluriel) << "\"\nmsgstr[0] \"\"\nmsgstr[1] \"\"\n";
    else
        sortie << "msgstr \"\"\n";
    return sortie.str();
}

TEST(CatalogueAnglais, LesSourcesDonnentDesTextesAVerifier) {
    // The reader must see the program's texts, else the checks below pass on nothing.
    const auto textes = LisTextesDesSources(kRacine);
    EXPECT_GT(textes.size(), 500u);
    const bool avecContexte = std::any_of(textes.begin(), textes.end(), [](const TexteSource& t) {
        return t.texte == "Accord en nombre" && t.contexte == "Détection du correcteur";
    });
    EXPECT_TRUE(avecContexte) << "a context given by a constant is not resolved";
}

TEST(CatalogueAnglais, ChaqueTexteDeLInterfaceASonEntree) {
    std::map<std::string, std::map<Cle, EntreeCatalogue>> parDomaine;
    std::set<std::string> manquants;
    for (const auto& t : LisTextesDesSources(kRacine)) {
        EXPECT_TRUE(t.erreur.empty()) << t.fichier << ':' << t.ligne << ": " << t.erreur;
        if (EstDonnee(t) || !t.erreur.empty())
            continue;
        if (!parDomaine.count(t.domaine))
            parDomaine[t.domaine] = ParCle(LisCatalogue(CatalogueDuDomaine(t.domaine)));
        const auto& parCle = parDomaine[t.domaine];
        const auto e = parCle.find({t.contexte, t.texte});
        const bool traduit = e != parCle.end() && !e->second.floue && !e->second.traductions.empty() &&
                             std::none_of(e->second.traductions.begin(), e->second.traductions.end(),
                                          [](const std::string& s) { return s.empty(); });
        if (!traduit || (t.estPluriel && (!e->second.estPluriel || e->second.idPluriel != t.pluriel)))
            manquants.insert(Souche(t));
    }
    std::string liste;
    for (const auto& m : manquants)
        liste += m + '\n';
    EXPECT_TRUE(manquants.empty()) << manquants.size() << " texts without an English entry:\n\n" << liste;
    EXPECT_TRUE(parDomaine.count("missivel")) << "the plug-in's texts are not read";
}

TEST(CatalogueAnglais, LesDonneesRestentEnFrancais) {
    const auto parCle = ParCle(LisCatalogue(kCatalogue));
    const auto textes = LisTextesDesSources(kRacine);
    for (const auto& d : kTextesDonnees) {
        const std::string contexte = d.contexte ? d.contexte : "";
        const bool present = std::any_of(textes.begin(), textes.end(), [&](const TexteSource& t) {
            return t.texte == d.texte && t.contexte == contexte;
        });
        // A text no longer in the sources leaves the list, so that it keeps saying what is data.
        EXPECT_TRUE(present) << '"' << d.texte << "\" is no longer passed to _Tr";
        EXPECT_EQ(parCle.count({contexte, d.texte}), 0u)
            << '"' << d.texte << "\" is data (" << d.raison << ") and must not be translated";
    }
}

TEST(CatalogueAnglais, ChaqueCleEstUnique) {
    for (const auto& catalogue : kCatalogues) {
        std::map<Cle, int> vues;
        for (const auto& e : LisCatalogue(catalogue)) {
            const auto [it, nouvelle] = vues.emplace(Cle{e.contexte, e.id}, e.ligne);
            EXPECT_TRUE(nouvelle) << catalogue.filename() << " line " << e.ligne << " repeats the entry of line "
                                  << it->second << ": \"" << e.id << "\" (context \"" << e.contexte << "\")";
        }
    }
}

// The checks every entry passes. Each row shows an entry it must refuse, so that a check that lets
// everything through is seen.
struct Verification {
    const char* nom;
    std::function<std::string(const EntreeCatalogue&)> faute; // empty when the entry is sound
    EntreeCatalogue mauvaise;
};

// The text a translation renders: the singular for the first form, the plural for the others.
const std::string& Source(const EntreeCatalogue& e, size_t forme) {
    return forme > 0 && e.estPluriel ? e.idPluriel : e.id;
}

std::string ParTraduction(const EntreeCatalogue& e,
                          const std::function<std::string(const std::string&, const std::string&)>& faute) {
    if (e.id.empty())
        return {}; // the header
    for (size_t f = 0; f < e.traductions.size(); ++f)
        if (std::string message = faute(Source(e, f), e.traductions[f]); !message.empty())
            return message;
    return {};
}

std::vector<std::string> Trie(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// The HTML tags of a text ("<b", "</b"); "<entrée>" in a command's syntax is a word, not markup.
std::set<std::string> Balises(const std::string& texte) {
    static const std::set<std::string> kHtml = {"a",  "b",  "br", "code", "div", "em",   "font", "h1",  "h2",
                                                "h3", "i",  "img", "li",  "ol",  "p",    "pre",  "small", "span",
                                                "strong", "sub", "sup", "table", "td", "th", "tr", "tt", "u", "ul"};
    std::set<std::string> balises;
    for (size_t p = texte.find('<'); p != std::string::npos; p = texte.find('<', p + 1)) {
        size_t q = p + 1;
        if (q < texte.size() && texte[q] == '/')
            ++q;
        const size_t debutNom = q;
        while (q < texte.size() && std::isalnum(static_cast<unsigned char>(texte[q])))
            ++q;
        if (q > debutNom && kHtml.count(texte.substr(debutNom, q - debutNom)))
            balises.insert(texte.substr(p, q - p));
    }
    return balises;
}

// Each form keeps the placeholders of the French it renders: a lost "{1}" drops a value from the text.
std::string MemesParametres(const EntreeCatalogue& e) {
    return ParTraduction(e, [](const std::string& source, const std::string& traduction) {
        return Trie(Parametres(source)) == Trie(Parametres(traduction))
                   ? std::string()
                   : "placeholders differ between \"" + source + "\" and \"" + traduction + '"';
    });
}

EntreeCatalogue Entree(std::string id, std::vector<std::string> traductions, std::string idPluriel = {}) {
    EntreeCatalogue e;
    e.id = std::move(id);
    e.traductions = std::move(traductions);
    e.estPluriel = !idPluriel.empty();
    e.idPluriel = std::move(idPluriel);
    return e;
}

const Verification kVerifications[] = {
    {"memes parametres",
     MemesParametres,
     Entree("{1} mot sur {2}", {"{1} word"})},
    {"memes parametres au pluriel",
     MemesParametres,
     Entree("{1} mot", {"{1} word", "words"}, "{1} mots")},
    {"pas de guillemets francais",
     [](const EntreeCatalogue& e) {
         return ParTraduction(e, [](const std::string& source, const std::string& traduction) {
             // Unless the text shows them as themselves (the quotation mark settings, their rules).
             const bool montreLesGuillemets = source.find("guillemet") != std::string::npos ||
                                              source.find("français") != std::string::npos;
             return montreLesGuillemets || (traduction.find("«") == std::string::npos &&
                                            traduction.find("»") == std::string::npos)
                        ? std::string()
                        : "French quotes in \"" + traduction + '"';
         });
     },
     Entree("Le mot « {1} »", {"The word « {1} »"})},
    {"pas d espace avant la ponctuation haute",
     [](const EntreeCatalogue& e) {
         return ParTraduction(e, [](const std::string&, const std::string& traduction) {
             for (const char* espace : {"\u00a0", "\u202f"})
                 for (char signe : {':', ';', '!', '?'})
                     if (traduction.find(std::string(espace) + signe) != std::string::npos)
                         return "a space before '" + std::string(1, signe) + "' in \"" + traduction + '"';
             return std::string();
         });
     },
     Entree("Erreur\u00a0: {1}", {"Error\u00a0: {1}"})},
    {"memes balises",
     [](const EntreeCatalogue& e) {
         return ParTraduction(e, [](const std::string& source, const std::string& traduction) {
             return Balises(source) == Balises(traduction)
                        ? std::string()
                        : "markup differs between \"" + source + "\" and \"" + traduction + '"';
         });
     },
     Entree("<b>Mot</b> inconnu", {"Unknown <b>word"})},
    {"traduction complete",
     [](const EntreeCatalogue& e) {
         if (e.id.empty())
             return std::string(); // the header
         if (e.floue)
             return "fuzzy, so left out by msgfmt: \"" + e.id + '"';
         const size_t formes = e.estPluriel ? 2 : 1;
         if (e.traductions.size() < formes ||
             std::any_of(e.traductions.begin(), e.traductions.end(), [](const std::string& s) { return s.empty(); }))
             return "no translation for \"" + e.id + '"';
         return std::string();
     },
     Entree("Fermer", {""})},
};

void PrintTo(const Verification& v, std::ostream* sortie) { *sortie << v.nom; }

class VerificationCatalogue : public ::testing::TestWithParam<Verification> {};

TEST_P(VerificationCatalogue, RefuseLaMauvaiseEntree) {
    EXPECT_FALSE(GetParam().faute(GetParam().mauvaise).empty());
}

TEST_P(VerificationCatalogue, ChaqueEntreeLaPasse) {
    for (const auto& catalogue : kCatalogues)
        for (const auto& e : LisCatalogue(catalogue))
            if (const std::string faute = GetParam().faute(e); !faute.empty())
                ADD_FAILURE() << catalogue << " line " << e.ligne << ": " << faute;
}

INSTANTIATE_TEST_SUITE_P(Verifications, VerificationCatalogue, ::testing::ValuesIn(kVerifications), NomsDesCas());

// The compiled catalogue, looked up as the program does: each entry comes back under its context.
TEST(CatalogueAnglais, LeProgrammeTrouveChaqueEntree) {
    InitialiseLesDomainesDeTraduction();
    _InitLocale(kAnglais);
    size_t verifiees = 0;
    for (const auto& e : LisCatalogue(kCatalogue)) {
        if (e.id.empty() || e.floue || e.traductions.empty() || e.traductions[0].empty())
            continue;
        const char* contexte = e.aContexte ? e.contexte.c_str() : nullptr;
        if (e.estPluriel && e.traductions.size() >= 2) {
            EXPECT_EQ(_TrP(e.id.c_str(), e.idPluriel.c_str(), 1, contexte).EnUTF8(), e.traductions[0])
                << "line " << e.ligne;
            EXPECT_EQ(_TrP(e.id.c_str(), e.idPluriel.c_str(), 5, contexte).EnUTF8(), e.traductions[1])
                << "line " << e.ligne;
        } else {
            EXPECT_EQ(_Tr(e.id.c_str(), contexte).EnUTF8(), e.traductions[0]) << "line " << e.ligne;
        }
        ++verifiees;
    }
    _InitLocale(kFrancais);
    EXPECT_GT(verifiees, 500u);
}

// The reader of the sources, on a small tree of its own: what it must find and how.
TEST(LecteurDesSources, TrouveLesTextesEtLeursContextes) {
    const fs::path racine = fs::path(QUILLANE_DOSSIER_ESSAI) / "arbre-lecteur";
    fs::remove_all(racine);
    fs::create_directories(racine / "module" / "tests");
    auto ecris = [](const fs::path& chemin, const std::string& texte) {
        std::ofstream(chemin, std::ios::binary) << texte;
    };
    ecris(racine / "module" / "Contextes.h", "inline constexpr const char* kContexteCommun = \"Commun\";\n");
    ecris(racine / "module" / "Fenetre.h",
          "#include \"Contextes.h\"\nQString _TrQ(const char* texte, const char* contexte = nullptr);\n");
    // A helper defined in another file, seen through its header.
    ecris(racine / "module" / "Traduction.cpp",
          "#include \"Fenetre.h\"\nQString _TrQ(const char* texte, const char* contexte) { return Q(_Tr(texte, contexte)); }\n");
    ecris(racine / "module" / "Ailleurs.cpp", "void G() { _TrQ(\"Sans en-tête\"); }\n");
    ecris(racine / "module" / "Fenetre.cpp",
          "#include \"Fenetre.h\"\n"
          "constexpr const char* kContexte = \"Fenêtre\";\n"
          "constexpr const char* kDomaine = \"greffon\";\n"
          "// _Tr(\"Dans un commentaire\")\n"
          "struct Ouvrage { int numero; UniChaine Nom() const { return {}; } const char* nom; const char* abrege = nullptr; };\n"
          "constexpr Ouvrage kOuvrages[] = {{1, \"Synonymes\", \"syn.\"}, {2, \"Antonymes\"}};\n"
          "static const char* const kNoms[] = {\"Un\", \"Deux\"};\n"
          "UniChaine Temps(const char* nom, const std::array<int, 2>& t, bool b) { return _Tr(nom, kContexte); }\n"
          "UniChaine AvecProduit(const char* texte, const char* contexte = nullptr) { return _Tr(texte, contexte); }\n"
          "void F() {\n"
          "  auto a = _Tr(\"Ouvrir\");\n"
          "  auto b = _Tr(\"Deux \" \"morceaux\\n\", kContexte);\n"
          "  auto c = _Tr(u8\"Avec \\\"guillemets\\\"\", detail::kContexteCommun);\n"
          "  auto d = _TrP(\"{1} mot\", \"{1} mots\", n, \"Compte\");\n"
          "  auto e = _Tr(table[i]);\n"
          "  auto f = _Tr(\"Inconnu\", kNulPart);\n"
          "  auto g = _Tr(\"Calculé\", Contexte(n));\n"
          "  auto h = _Tr(n > 1 ? \"Familles\" : \"Famille\");\n"
          "  Temps(\"Passé simple\", t, true);\n"
          "  AvecProduit(\"Sans contexte\");\n"
          "  AvecProduit(\"Avec contexte\", \"Dialogue\");\n"
          "  const auto flexion = [](int n, const char* libelle) { return _Tr(libelle, \"Panneau\"); };\n"
          "  flexion(1, \"Pluriel\");\n"
          "  for (const Ouvrage& o : kOuvrages) { _Tr(o.nom, kContexte); _Tr(o.abrege); }\n"
          "  auto k = _Tr(kNoms[n]);\n"
          "  auto l = _TrD(kDomaine, \"Du greffon\", kContexte);\n"
          "  auto m = _TrQ(\"Par un autre fichier\");\n"
          "  auto o = _TrQ(\"Avec son contexte\", kContexte);\n"
          "}\n");
    ecris(racine / "module" / "tests" / "test_f.cpp", "auto x = _Tr(\"Essai\");\n");

    std::set<std::tuple<std::string, std::string, std::string>> lus; // text, context, fault
    for (const auto& t : LisTextesDesSources(racine)) {
        lus.insert({t.texte, t.contexte, t.erreur});
        EXPECT_EQ(t.domaine, t.texte == "Du greffon" ? "greffon" : "quillane") << t.texte;
        if (t.estPluriel) {
            EXPECT_EQ(t.pluriel, "{1} mots");
        }
    }
    const std::set<std::tuple<std::string, std::string, std::string>> attendus = {
        {"Ouvrir", "", ""},
        {"Deux morceaux\n", "Fenêtre", ""},
        {"Avec \"guillemets\"", "Commun", ""}, // a constant of a header the header includes
        {"{1} mot", "Compte", ""},
        {"Inconnu", "", "unresolved context"},
        {"Familles", "", ""},
        {"Famille", "", ""},
        {"Passé simple", "Fenêtre", ""},       // through a function's parameter
        {"Sans contexte", "", ""},             // the context parameter's default
        {"Avec contexte", "Dialogue", ""},
        {"Pluriel", "Panneau", ""},            // through a lambda's parameter
        {"Synonymes", "Fenêtre", ""},          // a text member of a struct's table
        {"Antonymes", "Fenêtre", ""},
        {"syn.", "", ""},
        {"Un", "", ""},                        // a table of texts
        {"Deux", "", ""},
        {"Du greffon", "Fenêtre", ""},         // in a domain of its own
        {"Par un autre fichier", "", ""},      // through a helper of another file
        {"Avec son contexte", "Fenêtre", ""},
    };
    EXPECT_EQ(lus, attendus);
}

} // namespace
