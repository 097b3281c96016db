/*
 * Holds the configuration of the contextual menu: reads it from a preferences file or falls back
 * on a built-in table, spreads it into lists of values, writes it back and walks it to build the
 * menus. Charge fills configuration, then catalogue, then the lists. Sauvegarde rebuilds
 * configuration from the lists before writing, so a change made only in configuration is lost
 * there. The file names entries by identifier, the lists by integer value, and an entry's level
 * tells in which menu it shows. ConstruisMenu reads configuration and the computed levels, not the
 * lists.
 */
#include "application/InfoMenuQuillane.h"

#include "application/StockPreferences.h"
#include "fondrel/Fichier.h"
#include "fondrel/TamponMemoire.h"
#include "fondrel/Traduction.h"
#include "fondrel/EcritureAtomique.h"
#include "lexivor/PrefsLingPub.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace {

// One row of the built-in table. nom and description are translation keys, whereas parent is
// compared untranslated with "Dictionnaires" and "Guides", so it must stay one of these or empty.
struct EntreeParDefaut {
    const char* identifiant;
    int valeur;
    const char* nom;
    const char* description;
    const char* parent;
    int niveau;
    bool francaisSeulement;
};

// In the order of the built-in configuration.
const EntreeParDefaut kEntrees[] = {
    {"C0", 0, "Correcteur", "Correcteur", "", 1, false},
    {"D0", 1, "Dictionnaires", "Dictionnaires", "", 1, false},
    {"G0", 12, "Guides", "Guides", "", 1, false},
    {"D1", 2, "Définitions", "Dictionnaire de définitions", "Dictionnaires", 2, false},
    {"D2", 4, "Synonymes", "Dictionnaire de synonymes", "Dictionnaires", 2, false},
    {"D3", 5, "Antonymes", "Dictionnaire d’antonymes", "Dictionnaires", 2, true},
    {"D5", 6, "Cooccurrences", "Dictionnaire de cooccurrences", "Dictionnaires", 2, false},
    {"D13", 27, "Champ lexical", "Dictionnaire de champs lexicaux", "Dictionnaires", 2, false},
    {"D10", 11, "Conjugaison", "Dictionnaire de conjugaison", "Dictionnaires", 2, false},
    {"D6", 7, "Famille", "Dictionnaire de familles", "Dictionnaires", 2, false},
    {"D8", 9, "Citations", "Dictionnaire de citations", "Dictionnaires", 2, false},
    {"D11", 23, "Historique", "Dictionnaire historique", "Dictionnaires", 2, false},
    {"D12", 24, "Illustrations", "Dictionnaire d’illustrations", "Dictionnaires", 2, true},
    {"G1", 13, "Orthographe", "Guide d’orthographe", "Guides", 2, false},
    {"G2", 14, "Lexique", "Guide du lexique", "Guides", 2, false},
    {"G3", 15, "Grammaire", "Guide de grammaire", "Guides", 2, false},
    {"G4", 16, "Syntaxe", "Guide de syntaxe", "Guides", 2, false},
    {"G5", 17, "Ponctuation", "Guide de ponctuation", "Guides", 2, false},
    {"G6", 18, "Style", "Guide de style", "Guides", 2, false},
    {"G7", 20, "Rédaction", "Guide de rédaction", "Guides", 2, false},
    {"G8", 19, "Typographie", "Guide de typographie", "Guides", 2, false},
    {"G13", 29, "Phonétique", "Guide de phonétique", "Guides", 2, false},
    {"G11", 25, "Historique", "Guide historique", "Guides", 2, false},
    {"G9", 21, "Points de langue", "Guide des points de langue", "Guides", 2, true},
};

// Identifiers that are not in the built-in configuration but still name an entry.
const struct {
    const char* identifiant;
    int valeur;
} kAlias[] = {{"D4", 2}, {"D7", 2}, {"D9", 2}, {"G10", 13}};

// Must equal the value of the "G0" row above. DonneValeur also returns it for an identifier it
// does not know.
constexpr int kValeurG0 = 12;

// The agent's action of each identifier.
const struct {
    const char* identifiant;
    const char* action;
} kActions[] = {
    {"C0", "Correcteur"},        {"C1", "CorrecteurAutomatiqueCourriel"}, {"D0", "DictionnaireDernierChoisi"},
    {"D1", "Definitions"},       {"D4", "Definitions"},       {"D7", "Definitions"},
    {"D9", "Definitions"},       {"D2", "Synonymes"},         {"D3", "Antonymes"},
    {"D5", "Cooccurrences"},     {"D6", "Famille"},           {"D8", "Citations"},
    {"D10", "Conjugaison"},      {"D11", "DictionnaireHistorique"}, {"D12", "Illustrations"},
    {"D13", "ChampLexical"},     {"G0", "GuideDernierChoisi"}, {"G1", "Orthographe"},
    {"G10", "Orthographe"},      {"G2", "Lexique"},           {"G3", "Grammaire"},
    {"G4", "Syntaxe"},           {"G5", "Ponctuation"},       {"G6", "Style"},
    {"G7", "Redaction"},         {"G8", "Typographie"},       {"G9", "PointsDeLangue"},
    {"G11", "GuideHistorique"},  {"G13", "GuidePhonetique"},
};

// The corrector's entry by its identifier as well as by its name: a file written under the other
// interface language holds the other name.
bool EstCorrecteur(const EntreeMenuContextuel& entree) {
    return entree.identifiant == UniChaine("C0") || entree.nom == _Tr("Correcteur");
}

// One line of the built-in configuration.
UniChaine FormateEntree(const EntreeParDefaut& entree) {
    // The nine fields come in the order in which Lis reads them. For the corrector, untranslated,
    // the line is "1/oui/Correcteur/Quillane - Correcteur/Correcteur//non//C0".
    const UniChaine nom = _Tr(entree.nom);
    return UniChaine::Format(UniChaine("%d/%s/%s/Quillane - %s/%s/%s/%s/%s/%s"), entree.niveau,
                             entree.niveau == 1 ? "oui" : "non", nom, nom, _Tr(entree.description),
                             entree.parent, "non", "", entree.identifiant);
}

// A field as written: the separator and line ends cannot appear in it.
std::string ChampEcrit(const UniChaine& champ) {
    std::string octets = champ.EnUTF8();
    if (octets.find_first_of("/\r\n") == std::string::npos)
        return octets;
    std::string sortie;
    sortie.reserve(octets.size() + 8);
    // Going byte by byte cannot split a character: in UTF-8, "/", CR and LF never occur inside a
    // multi-byte sequence.
    for (char c : octets) {
        if (c == '/')
            sortie += "\u2215"; // division slash: reads the same
        else if (c == '\r' || c == '\n')
            sortie += ' ';
        else
            sortie += c;
    }
    return sortie;
}

// A failure to reach the language preferences counts as no French: the menu then lacks the
// French-only entries instead of failing to load.
bool FrancaisActif() {
    try {
        return PrefsLingPub::Commun()->EstLangueDisponible(kFrancais);
    } catch (...) {
        return false;
    }
}

// Lines of a text, LF-separated, empty ones dropped.
std::vector<UniChaine> Lignes(const UniChaine& texte) {
    std::vector<UniChaine> lignes;
    for (UniChaine& ligne : texte.Jetonise(u'\n', false))
        if (!ligne.EstVide())
            lignes.push_back(std::move(ligne));
    return lignes;
}

} // namespace

// Empties the entry first, so a refused line leaves nothing of an earlier one. Fields past the
// ninth are ignored; the lines of Ecris end with a "/".
bool EntreeMenuContextuel::Lis(const UniChaine& ligne) {
    Vide();
    // Empty fields have to count: the built-in level 1 lines have an empty parent, and losing it
    // would shift the identifier.
    std::vector<UniChaine> champs = ligne.Jetonise(u'/', true);
    if (champs.size() < 9)
        return false;
    niveau = std::atoi(champs[0].EnUTF8().c_str());
    actif = champs[1] == UniChaine("oui");
    nom = champs[2];
    libelle = champs[3];
    description = champs[4];
    parent = champs[5];
    sousMenu = champs[6] == UniChaine("oui");
    reserve = champs[7];
    identifiant = champs[8];
    return true;
}

// The field order must match Lis. Texts pass through ChampEcrit because a "/" in a label would
// push the identifier out of ninth place.
void EntreeMenuContextuel::Ecris(std::ostream& flux) const {
    flux << niveau << '/' << (actif ? "oui" : "non") << '/' << ChampEcrit(nom) << '/' << ChampEcrit(libelle) << '/'
         << ChampEcrit(description) << '/' << ChampEcrit(parent) << '/' << (sousMenu ? "oui" : "non") << '/'
         << ChampEcrit(reserve) << '/' << ChampEcrit(identifiant) << "/\r\n";
}

InfoMenuQuillane::InfoMenuQuillane() {
    Vide();
}

InfoMenuQuillane::~InfoMenuQuillane() = default;

void InfoMenuQuillane::Vide() {
    rassembler = false;
    positionPrincipale = positionRassemblee = 0;
    niveauDictionnaires = niveauGuides = 0;
    valeursPrincipal.clear();
    valeursDictionnaires.clear();
    valeursGuides.clear();
    configuration.clear();
    catalogue.clear();
}

// The order matters: ChargeCatalogue may replace what LisConfiguration read, and RemplisListes
// needs the final configuration and rassembler. The catalogue is loaded even after a valid read,
// because CreeEntree and FormateFichier draw on it. Positions set before this call are lost, since
// Vide puts them back to 0.
void InfoMenuQuillane::Charge() {
    Vide();
    const bool valide = LisConfiguration();
    ChargeCatalogue(!valide);
    RemplisListes();
}

// Gives the file's text with LF line ends and no byte order mark. A missing, oversized or
// unreadable file gives an empty text, which LisConfiguration refuses, so Charge falls back on the
// built-in configuration.
std::string InfoMenuQuillane::LisTexteConfiguration() const {
    std::string texte;
    try {
        const UniChemin chemin = DonneCheminFichier();
        // A configuration is a few kilobytes; anything huge is not one.
        if (!RoutinesFichier::FichierExiste(chemin) || sdd::Fichier::TailleFichier(chemin) > 1024 * 1024)
            return texte;
        sdd::TamponMemoire contenu(chemin);
        std::string_view octets = contenu.Vue();
        // Left in place, the mark would stand before "400" and atoi would read version 0.
        if (octets.substr(0, 3) == "\xEF\xBB\xBF")
            octets.remove_prefix(3);
        texte.reserve(octets.size());
        // Drops only a CR directly before an LF. Kept, it would turn the end of a line without a
        // closing "/" into "C0" plus CR, which matches no identifier.
        for (std::size_t i = 0; i < octets.size(); ++i)
            if (!(octets[i] == '\r' && i + 1 < octets.size() && octets[i + 1] == '\n'))
                texte += octets[i];
    } catch (const sdd::exceptions::Exception&) {
        texte.clear();
    }
    return texte;
}

// Gathers what DetermineNiveaux needs, one entry at a time and in any order. If D0 or G0 appears
// twice, the last one sets the level and the submenu flag.
void InfoMenuQuillane::Decompte::Compte(const EntreeMenuContextuel& entree) {
    if (EstCorrecteur(entree))
        correcteur = entree.niveau;
    if (entree.parent == UniChaine("Dictionnaires")) {
        dictionnaires2 += entree.niveau == 2;
        dictionnaires3 += entree.niveau == 3;
    } else if (entree.parent == UniChaine("Guides")) {
        guides2 += entree.niveau == 2;
        guides3 += entree.niveau == 3;
    }
    if (entree.identifiant == UniChaine("D0")) {
        niveauD0 = entree.niveau;
        sousMenuD0 = entree.sousMenu;
    } else if (entree.identifiant == UniChaine("G0")) {
        niveauG0 = entree.niveau;
        sousMenuG0 = entree.sousMenu;
    }
}

// Derives where D0 and G0 show: 0 for nowhere, 1 for the host's menu, 2 for the gathered submenu.
// Children at level 3, or a corrector above level 1, mean that the entries are gathered under one
// item. Example: corrector at 2, dictionaries at 3, no guide at 3 and both submenu flags set give
// rassembler true, niveauDictionnaires 2 and niveauGuides 0.
void InfoMenuQuillane::DetermineNiveaux(const Decompte& d) {
    niveauGuides = d.guides3 > 0 ? 2 : d.guides2 > 0 ? 1 : 0;
    bool rassemble;
    if (d.dictionnaires3 > 0) {
        niveauDictionnaires = 2;
        rassemble = true;
    } else {
        niveauDictionnaires = d.dictionnaires2 > 0 ? 1 : 0;
        rassemble = d.correcteur > 1 || niveauGuides == 2;
    }
    rassembler = rassemble;
    // Once gathered, children at level 2 stand directly in the gathered submenu, so they no longer
    // give their parent a level.
    if (rassemble) {
        niveauDictionnaires = d.dictionnaires3 > 0 ? 2 : 0;
        niveauGuides = d.guides3 > 0 ? 2 : 0;
    }
    // An entry without its submenu shows at its own level.
    if (!d.sousMenuD0)
        niveauDictionnaires = d.niveauD0;
    if (!d.sousMenuG0)
        niveauGuides = d.niveauG0;
}

// True only with a version from 400 to 499 and entries of values 1 and 12; lines that Lis refuses
// are skipped. On false, configuration may already be partly filled, and Charge has
// ChargeCatalogue reset it.
bool InfoMenuQuillane::LisConfiguration() {
    configuration.clear();
    niveauDictionnaires = niveauGuides = 0;
    rassembler = false;
    std::vector<UniChaine> lignes = Lignes(UniChaine::DepuisUTF8(LisTexteConfiguration()));
    if (lignes.empty())
        return false;
    const int version = std::atoi(lignes[0].EnUTF8().c_str());
    if (version < 400 || version > 499)
        return false;
    Decompte decompte;
    bool aValeur1 = false, aValeur12 = false;
    for (std::size_t i = 1; i < lignes.size(); ++i) {
        EntreeMenuContextuel entree;
        if (!entree.Lis(lignes[i]))
            continue;
        const int valeur = DonneValeur(entree.identifiant);
        aValeur1 = aValeur1 || valeur == 1;
        aValeur12 = aValeur12 || valeur == kValeurG0;
        decompte.Compte(entree);
        configuration.push_back(std::move(entree));
    }
    DetermineNiveaux(decompte);
    return aValeur1 && aValeur12;
}

// Parses the built-in text again on each load, so the names follow the current interface language.
// With reinitialise the same entries also become the configuration; none of them is above level 2
// and the corrector is at 1, so nothing is gathered.
void InfoMenuQuillane::ChargeCatalogue(bool reinitialise) {
    if (reinitialise) {
        configuration.clear();
        niveauDictionnaires = niveauGuides = 0;
        rassembler = false;
    }
    catalogue.clear();
    Decompte decompte;
    for (const UniChaine& ligne : Lignes(DonneTexteParDefaut())) {
        EntreeMenuContextuel entree;
        if (!entree.Lis(ligne))
            continue;
        decompte.Compte(entree);
        catalogue.push_back(entree);
        if (reinitialise)
            configuration.push_back(std::move(entree));
    }
    if (reinitialise)
        DetermineNiveaux(decompte);
}

// Sorts configuration into the lists, keeping its order. With rassembler false, a dictionary at
// level 1 goes to valeursPrincipal and one at level 2 to valeursDictionnaires. With rassembler
// true the limit moves up by one: level 2 goes to the main list, level 3 to the submenu's.
// ConstruisConfiguration applies the same shift when it gives levels back.
void InfoMenuQuillane::RemplisListes() {
    const int seuil = rassembler ? 2 : 1;
    valeursPrincipal.clear();
    valeursDictionnaires.clear();
    valeursGuides.clear();
    for (const EntreeMenuContextuel& entree : configuration) {
        const int valeur = DonneValeur(entree.identifiant);
        if (entree.parent == UniChaine("Guides")) {
            (entree.niveau > seuil ? valeursGuides : valeursPrincipal).push_back(valeur);
        } else if (entree.parent == UniChaine("Dictionnaires")) {
            (entree.niveau > seuil ? valeursDictionnaires : valeursPrincipal).push_back(valeur);
        } else if (EstCorrecteur(entree)) {
            valeursPrincipal.push_back(valeur);
        } else if (entree.identifiant == UniChaine("D0")) {
            sousMenuDictionnaires = entree.sousMenu;
            valeursPrincipal.push_back(valeur);
        } else if (entree.identifiant == UniChaine("G0")) {
            sousMenuGuides = entree.sousMenu;
            valeursPrincipal.push_back(valeur);
        }
    }
}

// Table rows come first, then aliases: "D5" gives 6, "D9" gives 2, and an identifier found in
// neither gives 12, as "G0" does.
int InfoMenuQuillane::DonneValeur(const UniChaine& identifiant) {
    const std::string id = identifiant.EnUTF8();
    for (const EntreeParDefaut& entree : kEntrees)
        if (id == entree.identifiant)
            return entree.valeur;
    for (const auto& alias : kAlias)
        if (id == alias.identifiant)
            return alias.valeur;
    return kValeurG0;
}

// Searches only the table, so an alias does not come back: "D7" gives 2, and 2 gives "D1".
UniChaine InfoMenuQuillane::DonneIdentifiant(int valeur) {
    for (const EntreeParDefaut& entree : kEntrees)
        if (entree.valeur == valeur)
            return UniChaine(entree.identifiant);
    return UniChaine("G0");
}

UniChaine InfoMenuQuillane::DonneTexteParDefaut() {
    UniChaine texte;
    for (const EntreeParDefaut& entree : kEntrees) {
        if (entree.francaisSeulement && !FrancaisActif())
            continue;
        if (!texte.EstVide())
            texte += u'\n';
        texte += FormateEntree(entree);
    }
    return texte;
}

UniChemin InfoMenuQuillane::DonneCheminFichier() {
    UniChemin chemin = DonneDossierPreferences();
    chemin.AjouteComposantChemin(UniChaine(kNomFichier));
    return chemin;
}

UniChaine InfoMenuQuillane::DonneNomAction(const UniChaine& identifiant) {
    const std::string id = identifiant.EnUTF8();
    for (const auto& action : kActions)
        if (id == action.identifiant)
            return UniChaine(action.action);
    return UniChaine("GuideDernierChoisi");
}

// Takes the first match in configuration order, aliases included: value 2 also finds an entry
// "D7", which a search for the identifier "D1" would miss. On false, entree is left untouched.
bool InfoMenuQuillane::TrouveEntreeParValeur(int valeur, EntreeMenuContextuel& entree) const {
    for (const EntreeMenuContextuel& e : configuration)
        if (DonneValeur(e.identifiant) == valeur) {
            entree = e;
            return true;
        }
    return false;
}

bool InfoMenuQuillane::TrouveEntreeParIdentifiant(const UniChaine& identifiant, EntreeMenuContextuel& entree) const {
    for (const EntreeMenuContextuel& e : configuration)
        if (e.identifiant == identifiant) {
            entree = e;
            return true;
        }
    return false;
}

UniChaine InfoMenuQuillane::DonneLibelleCorrecteur() const {
    EntreeMenuContextuel entree;
    return TrouveEntreeParValeur(0, entree) ? entree.libelle : UniChaine();
}

// Copies the catalogue's entry with its built-in level and flags, which ConstruisConfiguration
// then adjusts. The result is an empty entry when the catalogue lacks the value, as for 5
// (Antonymes) without French.
EntreeMenuContextuel InfoMenuQuillane::CreeEntree(int valeur) const {
    for (const EntreeMenuContextuel& e : catalogue)
        if (DonneValeur(e.identifiant) == valeur)
            return e;
    return EntreeMenuContextuel();
}

// Entries are doubles when their values are equal, even if their identifiers differ ("D1" and
// "D7"); the first one added wins.
void InfoMenuQuillane::AjouteEntreeSansDoublon(const EntreeMenuContextuel& entree) {
    const int valeur = DonneValeur(entree.identifiant);
    for (const EntreeMenuContextuel& e : configuration)
        if (DonneValeur(e.identifiant) == valeur)
            return;
    configuration.push_back(entree);
}

std::string InfoMenuQuillane::FormateFichier() const {
    std::ostringstream flux;
    // LisConfiguration checks this first line and refuses the whole file outside 400 to 499.
    flux << "\xEF\xBB\xBF" << "400\r\n";
    auto trouve = [](const std::vector<EntreeMenuContextuel>& entrees, const UniChaine& identifiant) {
        for (const EntreeMenuContextuel& e : entrees)
            if (e.identifiant == identifiant)
                return &e;
        return static_cast<const EntreeMenuContextuel*>(nullptr);
    };
    // Known entries take the names of the current interface language; unknown ones are dropped.
    for (const EntreeMenuContextuel& entree : configuration)
        if (const EntreeMenuContextuel* modele = trouve(catalogue, entree.identifiant)) {
            // Only the names change in this copy; level, flags and parent stay as configured.
            EntreeMenuContextuel ecrite = entree;
            ecrite.nom = modele->nom;
            ecrite.libelle = modele->libelle;
            ecrite.description = modele->description;
            ecrite.Ecris(flux);
        }
    // What the configuration lacks is written as built in, so the agent always finds every entry.
    for (const EntreeMenuContextuel& entree : catalogue)
        if (!trouve(configuration, entree.identifiant))
            entree.Ecris(flux);
    return std::move(flux).str();
}

// The corrector goes in first, so its value in valeursPrincipal is dropped as a double. The main
// list comes next, which puts D0 and G0 before the submenu entries, the order ConstruisMenu relies
// on. With rassembler true the main entries get level 2 and the submenu entries 3; otherwise 1 and
// 2.
void InfoMenuQuillane::ConstruisConfiguration() {
    const int decalage = rassembler ? 1 : 0;
    configuration.clear();
    EntreeMenuContextuel correcteur = CreeEntree(0);
    correcteur.niveau = 1 + decalage;
    AjouteEntreeSansDoublon(correcteur);
    for (std::int32_t valeur : valeursPrincipal) {
        EntreeMenuContextuel entree = CreeEntree(valeur);
        entree.niveau = 1 + decalage;
        entree.actif = true;
        entree.sousMenu = valeur == 1 ? sousMenuDictionnaires : valeur == kValeurG0 ? sousMenuGuides : false;
        AjouteEntreeSansDoublon(entree);
    }
    for (std::int32_t valeur : valeursDictionnaires) {
        EntreeMenuContextuel entree = CreeEntree(valeur);
        entree.niveau = 2 + decalage;
        entree.actif = sousMenuDictionnaires;
        AjouteEntreeSansDoublon(entree);
    }
    for (std::int32_t valeur : valeursGuides) {
        EntreeMenuContextuel entree = CreeEntree(valeur);
        entree.niveau = 2 + decalage;
        entree.actif = sousMenuGuides;
        AjouteEntreeSansDoublon(entree);
    }
}

// ConstruisConfiguration rewrites the level of each entry but not niveauDictionnaires and
// niveauGuides, which ConstruisMenu reads. This recomputes both, and rassembler with them.
void InfoMenuQuillane::DetermineNiveauxDepuisConfiguration() {
    Decompte decompte;
    for (const EntreeMenuContextuel& entree : configuration)
        decompte.Compte(entree);
    DetermineNiveaux(decompte);
}

// configuration is rebuilt before any file access, so it has changed even when the result is
// false.
bool InfoMenuQuillane::Sauvegarde() {
    ConstruisConfiguration();
    try {
        const UniChemin chemin = DonneCheminFichier();
        const UniChemin dossier = chemin.DonneParent();
        if (!RoutinesFichier::DossierExiste(dossier)) {
            // Ancestors come first, because mkdir creates a single level and fails without its
            // parent. EEXIST is accepted below since another process may create the folder between
            // the test and the call.
            sdd::CreeDossier(dossier.DonneParent(), true);
            // The user's preferences are nobody else's business.
            if (::mkdir(dossier.Natif().c_str(), 0700) != 0 && errno != EEXIST)
                sdd::LanceErreurFichier("Création du dossier impossible", dossier, errno);
        }
        // Written whole or not at all: a damaged file would be replaced by the built-in configuration
        // at the next start, without a word.
        sdd::EcritFichierAtomique(chemin, FormateFichier(), sdd::eCibleEcriture::kFichierPrive);
    } catch (const sdd::exceptions::Exception&) {
        return false;
    }
    return true;
}

// Creates the four menus up front, places the corrector, goes through configuration once in order,
// then releases the handles. sousMenus can turn off the submenus of ordinary entries; D0 and G0
// follow their own flag alone.
void InfoMenuQuillane::ConstruisMenu(Poignee hote, bool sousMenus, bool transmis) {
    std::vector<Poignee> elements;
    auto nouvelElement = [&] {
        elements.push_back(CreeElement());
        return elements.back();
    };
    Poignee elementRassemble = nouvelElement();
    Poignee menuPrincipal = CreeMenu();
    Poignee menuRassemble = CreeMenu();
    Poignee menuDictionnaires = CreeMenu();
    Poignee menuGuides = CreeMenu();
    AssocieSousMenu(hote, menuPrincipal);
    PrepareMenuPrincipal(menuPrincipal, hote);
    // Read after PrepareMenuPrincipal, so that a position set there counts. The gathered,
    // dictionary and guide menus each count separately from positionRassemblee.
    std::int32_t positionPrincipal = positionPrincipale;
    std::int32_t positionDansRassemble = positionRassemblee;
    std::int32_t positionDictionnaires = positionRassemblee;
    std::int32_t positionGuides = positionRassemblee;

    // In the host's own menu an item says whose it is (`libelle`); inside our submenus its name does.
    auto ajoute = [&](bool dansPrincipal, Poignee menu, std::int32_t& position, const EntreeMenuContextuel& entree,
                      std::int32_t numero, bool avecSousMenu) {
        Poignee element = nouvelElement();
        const UniChaine& titre = dansPrincipal ? entree.libelle : entree.nom;
        if (avecSousMenu)
            AjouteElementAvecSousMenu(menu, titre, entree.description, entree.identifiant, position, numero, hote,
                                      element, transmis);
        else
            AjouteElement(menu, titre, entree.description, entree.identifiant, position, numero, hote, element,
                          transmis);
        ++position;
        return element;
    };

    if (rassembler) {
        const UniChaine quillane("Quillane");
        AjouteElementAvecSousMenu(menuPrincipal, quillane, quillane, UniChaine("A0"), positionPrincipal, kValeurG0,
                                  hote, elementRassemble, transmis);
        AssocieSousMenu(elementRassemble, menuRassemble);
        ++positionPrincipal;
    }

    EntreeMenuContextuel correcteur;
    // The corrector comes first whatever its place in configuration, and even if its entry is
    // inactive. The loop below skips "C0" so that it does not show twice.
    if (TrouveEntreeParValeur(0, correcteur)) {
        const std::int32_t numero = DonneValeurElement(correcteur.identifiant);
        if (rassembler)
            ajoute(false, menuRassemble, positionDansRassemble, correcteur, numero, false);
        else
            ajoute(true, menuPrincipal, positionPrincipal, correcteur, numero, false);
    }

    // Set when D0 or G0 is reached with its submenu, so they must precede their children in
    // configuration. A child of level 2 or more met earlier goes to the gathered submenu or,
    // without gathering, is left out.
    bool sousMenuDictionnairesPresent = false, sousMenuGuidesPresent = false;
    for (const EntreeMenuContextuel& entree : configuration) {
        const std::int32_t numero = DonneValeurElement(entree.identifiant);
        const int valeur = DonneValeur(entree.identifiant);
        if (valeur == 1 || valeur == kValeurG0) {
            const bool dictionnaires = valeur == 1;
            const std::int32_t niveau = dictionnaires ? niveauDictionnaires : niveauGuides;
            // The level computed by DetermineNiveaux decides here, not the entry's own; 0 hides
            // the entry.
            if (niveau < 1)
                continue;
            const bool dansRassemble = niveau == 2 && rassembler;
            Poignee element = dansRassemble
                                  ? ajoute(false, menuRassemble, positionDansRassemble, entree, numero, entree.sousMenu)
                                  : ajoute(true, menuPrincipal, positionPrincipal, entree, numero, entree.sousMenu);
            if (entree.sousMenu) {
                // The submenu is attached while still empty and filled as its children come up
                // later in the loop.
                AssocieSousMenu(element, dictionnaires ? menuDictionnaires : menuGuides);
                (dictionnaires ? sousMenuDictionnairesPresent : sousMenuGuidesPresent) = true;
            }
            continue;
        }
        if (!entree.actif || entree.identifiant == UniChaine("C0"))
            continue;
        const bool avecSousMenu = entree.sousMenu && sousMenus;
        if (entree.niveau == 1) {
            ajoute(true, menuPrincipal, positionPrincipal, entree, numero, avecSousMenu);
            continue;
        }
        const bool guide = entree.parent == UniChaine("Guides");
        const bool ouvrage = entree.parent == UniChaine("Dictionnaires");
        if (!guide && !ouvrage)
            continue;
        // Without gathering, niveauDictionnaires is 1 when D0 has its submenu, so "D1" at level 2
        // goes into it. With gathering and dictionaries at level 3 it is 2: level 3 goes into that
        // submenu, while level 2 stands directly in the gathered one.
        if (guide && sousMenuGuidesPresent && niveauGuides > 0 && entree.niveau > niveauGuides)
            ajoute(false, menuGuides, positionGuides, entree, numero, avecSousMenu);
        else if (ouvrage && sousMenuDictionnairesPresent && niveauDictionnaires > 0 &&
                 entree.niveau > niveauDictionnaires)
            ajoute(false, menuDictionnaires, positionDictionnaires, entree, numero, avecSousMenu);
        else if (entree.niveau >= 2 && rassembler)
            ajoute(false, menuRassemble, positionDansRassemble, entree, numero, avecSousMenu);
    }

    // Released only once the items are in place, including menus that stayed unused, such as
    // menuRassemble without gathering.
    for (Poignee menu : {menuPrincipal, menuRassemble, menuDictionnaires, menuGuides})
        LibereMenu(menu);
    for (Poignee element : elements)
        LibereElement(element);
}

// The bodies from here down do nothing: with them ConstruisMenu goes through the configuration on
// null handles and shows no menu.
void InfoMenuQuillane::AjouteElement(Poignee, const UniChaine&, const UniChaine&, const UniChaine&, std::int32_t,
                                     std::int32_t, Poignee, Poignee, bool) {}
void InfoMenuQuillane::AjouteElementAvecSousMenu(Poignee, const UniChaine&, const UniChaine&, const UniChaine&,
                                                 std::int32_t, std::int32_t, Poignee, Poignee, bool) {}
void InfoMenuQuillane::PrepareMenuPrincipal(Poignee, Poignee) {}
InfoMenuQuillane::Poignee InfoMenuQuillane::CreeElement() {
    return nullptr;
}
InfoMenuQuillane::Poignee InfoMenuQuillane::CreeMenu() {
    return nullptr;
}
std::int32_t InfoMenuQuillane::DonneValeurElement(const UniChaine&) {
    return 0;
}
// The submenu handle comes by non-const reference, so an implementation can replace the variable
// of ConstruisMenu; the value left there is the one filled and released afterwards.
void InfoMenuQuillane::AssocieSousMenu(Poignee, Poignee&) {}
void InfoMenuQuillane::LibereMenu(Poignee) {}
void InfoMenuQuillane::LibereElement(Poignee) {}
