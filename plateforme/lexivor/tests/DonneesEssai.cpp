/*
 * Builds the small French and English modules that the engine is tested on, and loads the engine
 * over them. Affix and dictionary texts are constants, while the descriptors and the thesaurus are
 * assembled in code. InstalleModules writes them under one root, and the fixture points the engine
 * there before calling InitLib. The data folder list is shared by the whole process, so TearDown
 * empties it again.
 */
#include "DonneesEssai.h"

#include "lexivor/Lexivor.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace lexivor::essai {

DossierTemporaire::DossierTemporaire() {
    std::string modele = (std::filesystem::temp_directory_path() / "lexivor-essai-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer; modele then
    // holds the real path.
    if (!::mkdtemp(modele.data()))
        throw std::runtime_error("mkdtemp");
    monChemin = modele;
}

DossierTemporaire::~DossierTemporaire() {
    std::error_code erreur;
    // The error_code overload does not throw, which matters in a destructor.
    std::filesystem::remove_all(monChemin, erreur);
}

void EcritFichier(const std::filesystem::path& chemin, const std::string& contenu) {
    std::filesystem::create_directories(chemin.parent_path());
    std::ofstream flux(chemin, std::ios::binary | std::ios::trunc);
    flux << contenu;
    // A failed open leaves the stream in error too, so this check also covers a file that could
    // not be created.
    if (!flux)
        throw std::runtime_error("écriture de " + chemin.string());
}

std::string LisFichier(const std::filesystem::path& chemin) {
    std::ifstream flux(chemin, std::ios::binary);
    std::ostringstream contenu;
    // A file that cannot be opened yields an empty string, not an exception.
    contenu << flux.rdbuf();
    return contenu.str();
}

// FLAG long makes each flag two characters, such as S. or a0. From "aimer/a0" the rules give
// aimer, aime, aiment and aimé. The /L' continuation lets some of these forms take an elision:
// "avion" gives "l'avion" and "d'avion".
const char* const kAffixesFrancais = R"(# Affixes d'essai
SET UTF-8
FLAG long
TRY esaitnrulo
MAP 2
MAP aàâ
MAP eéèê
REP 2
REP f ph
REP ph f

PFX L' Y 2
PFX L' 0 l' [aeiouhé] dp:le|la+
PFX L' 0 d' [aeiouhé] dp:de+

SFX S. Y 2
SFX S. 0 0/L' [^sxz] is:sg
SFX S. 0 s/L' [^sxz] is:pl

SFX a0 Y 4
SFX a0 er er/L' er po:infi
SFX a0 er e [^y]er po:ipre po:spre po:1sg po:3sg
SFX a0 er ent [^y]er po:ipre po:spre po:3pl
SFX a0 er é/L' er po:ppas is:mas is:sg
)";

// The first line is the entry count, so change it along with the list.
const char* const kDictionnaireFrancais = R"(6
maison/S. po:nom is:fem
avion/S. po:nom is:mas
aimer/a0 po:v1_it_q__a
été/S. po:nom is:mas
analyste-programmeuse/S. po:nom is:fem st:analyste-programmeur
et po:cjco
)";

// "city" loses its y and gives "cities", "house" gives "houses", and "done" gives "undone".
const char* const kAffixesAnglais = R"(SET UTF-8
TRY esianrtolcdugmphbyfvkwz

SFX S Y 2
SFX S 0 s [^sxzhy]
SFX S y ies [^aeiou]y

PFX U Y 1
PFX U 0 un .
)";

const char* const kDictionnaireAnglais = R"(4
house/S
city/S
done/U
the
)";

Thesaurus FabriqueThesaurus() {
    struct Entree {
        std::string mot;
        std::vector<std::string> sens;
    };
    const std::vector<Entree> entrees = {
        {"avion", {"(Nom)|aéronef|appareil"}},
        {"maison", {"(Nom)|demeure|habitation|logis", "(Nom)|entreprise|firme"}},
        {"Paris|x", {"(Nom)|capitale"}}, // a word holding the separator
    };
    Thesaurus t;
    t.dat = "UTF-8\n";
    t.idx = "UTF-8\n" + std::to_string(entrees.size()) + "\n";
    for (const Entree& e : entrees) {
        // The offset is the size of .dat before this entry is added, so this line must precede the
        // next one. "avion" is at 6, just after "UTF-8\n", and "maison" at 38.
        t.idx += e.mot + "|" + std::to_string(t.dat.size()) + "\n";
        t.dat += e.mot + "|" + std::to_string(e.sens.size()) + "\n";
        for (const auto& s : e.sens)
            t.dat += s + "\n";
    }
    return t;
}

std::string Descripteur(const std::string& langue, const std::string& version,
                        const std::string& dictionnaire, const std::string& thesaurus) {
    std::string texte = "# module d'essai\nlangue=" + langue + "\nversion=" + version +
                        "\ndictionnaire=" + dictionnaire + "\n";
    if (!thesaurus.empty())
        texte += "thesaurus=" + thesaurus + "\n";
    return texte;
}

void InstalleModules(const std::filesystem::path& racine) {
    // The descriptor holds base names, which must match the files written below.
    EcritFichier(racine / "lexivor/fr/module.txt", Descripteur("fr", "9.0.0", "fr_ESSAI", "th_fr_ESSAI"));
    EcritFichier(racine / "fr_ESSAI.aff", kAffixesFrancais);
    EcritFichier(racine / "fr_ESSAI.dic", kDictionnaireFrancais);
    const Thesaurus thesaurus = FabriqueThesaurus();
    EcritFichier(racine / "th_fr_ESSAI.idx", thesaurus.idx);
    EcritFichier(racine / "th_fr_ESSAI.dat", thesaurus.dat);
    EcritFichier(racine / "lexivor/en/module.txt", Descripteur("en", "9.1.2", "en_ESSAI", ""));
    EcritFichier(racine / "lexivor/en/en_ESSAI.aff", kAffixesAnglais);
    EcritFichier(racine / "lexivor/en/en_ESSAI.dic", kDictionnaireAnglais);
}

} // namespace lexivor::essai

namespace lexivor::essai {

void MoteurModulesEssai::SetUp() {
    InstalleModules(monDossier.Chemin());
    MetsDossiersDonnees({monDossier.DonneUniChemin()});
    TableErreursChargement table;
    ASSERT_EQ(InitLib(kMasqueLangues, true, table), 0);
}

void MoteurModulesEssai::TearDown() {
    // GoogleTest destroys the fixture after TearDown, so the folder still exists while the engine
    // unloads.
    FinaliseLib();
    MetsDossiersDonnees({});
}

} // namespace lexivor::essai
