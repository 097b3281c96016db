#include "application/InfoMenuQuillane.h"

#include "application/StockPreferences.h"
#include "fondrel/Fichier.h"
#include "fondrel/TamponMemoire.h"
#include "fondrel/Traduction.h"
#include "lexivor/PrefsLingPub.h"

#include <cstdlib>

namespace {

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

constexpr int kValeurG0 = 12;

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

bool EntreeMenuContextuel::Lis(const UniChaine& ligne) {
    Vide();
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

void InfoMenuQuillane::Charge() {
    Vide();
    const bool valide = LisConfiguration();
    ChargeCatalogue(!valide);
    RemplisListes();
}

std::string InfoMenuQuillane::LisTexteConfiguration() const {
    std::string texte;
    try {
        const UniChemin chemin = DonneCheminFichier();
        // A configuration is a few kilobytes; anything huge is not one.
        if (!RoutinesFichier::FichierExiste(chemin) || sdd::Fichier::TailleFichier(chemin) > 1024 * 1024)
            return texte;
        sdd::TamponMemoire contenu(chemin);
        std::string_view octets = contenu.Vue();
        if (octets.substr(0, 3) == "\xEF\xBB\xBF")
            octets.remove_prefix(3);
        texte.reserve(octets.size());
        for (std::size_t i = 0; i < octets.size(); ++i)
            if (!(octets[i] == '\r' && i + 1 < octets.size() && octets[i + 1] == '\n'))
                texte += octets[i];
    } catch (const sdd::exceptions::Exception&) {
        texte.clear();
    }
    return texte;
}

void InfoMenuQuillane::Decompte::Compte(const EntreeMenuContextuel& entree) {
    if (entree.nom == _Tr("Correcteur"))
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
        } else if (entree.nom == _Tr("Correcteur")) {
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
        const UniChaine nom = _Tr(entree.nom);
        if (!texte.EstVide())
            texte += u'\n';
        texte += UniChaine::Format(UniChaine("%d/%s/%s/Quillane - %s/%s/%s/%s/%s/%s"), entree.niveau,
                                   entree.niveau == 1 ? "oui" : "non", nom, nom, _Tr(entree.description),
                                   entree.parent, "non", "", entree.identifiant);
    }
    return texte;
}

UniChemin InfoMenuQuillane::DonneCheminFichier() {
    UniChemin chemin = DonneDossierPreferences();
    chemin.AjouteComposantChemin(UniChaine(kNomFichier));
    return chemin;
}
