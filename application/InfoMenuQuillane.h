#pragma once

// InfoMenuQuillane: the layout of the section that the login agent adds to the context menu of other
// applications (which entries sit at the top level, which in the Dictionnaires and Guides submenus,
// whether the whole section is gathered under one "Quillane" entry), read from the file
// "ConfigurationMenuQuillane9" of the preferences folder, which the agent reads too.
//
// File: a UTF-8 byte-order mark, the version line ("400", accepted 400 to 499), then one line per
// entry of nine fields each followed by "/":
//   niveau/actif/nom/libelle/description/parent/sousMenu/reserve/identifiant/
// with "oui"/"non" for the two flags. Lines end with CR LF (LF alone is read too); fields are never
// escaped. A missing or invalid file (bad version, no entry, no D0 entry or no entry of value 12)
// gives the built-in configuration; a malformed line is skipped. Nothing is reported.
//
// This class reads the configuration; writing it back belongs to the contextual-menu pane.

#include "fondrel/UniChaine.h"

#include <cstdint>
#include <string>
#include <vector>

struct EntreeMenuContextuel {
    std::int32_t niveau = 0; // 1 top level, 2 one submenu down, 3 two down
    bool actif = true;
    UniChaine nom;
    UniChaine libelle; // "Quillane - " + nom, for items placed directly in the host's menu
    UniChaine description;
    UniChaine parent; // "Dictionnaires", "Guides" or empty
    bool sousMenu = false;
    UniChaine reserve;
    UniChaine identifiant; // "C0", "D0" … "D13", "G0" … "G13"

    void Vide() { *this = EntreeMenuContextuel(); }
    // One line of the file (without its end); false, and the entry empty, when it has fewer than nine
    // fields.
    bool Lis(const UniChaine& ligne);
};

class InfoMenuQuillane {
public:
    static constexpr const char* kNomFichier = "ConfigurationMenuQuillane9";

    InfoMenuQuillane();
    InfoMenuQuillane(const InfoMenuQuillane&) = default;
    InfoMenuQuillane& operator=(const InfoMenuQuillane&) = default;
    virtual ~InfoMenuQuillane();

    // Reloads the whole model from the file, or from the built-in configuration.
    void Charge();
    void Vide();
    // The file's text with CR LF turned into LF (byte-order mark removed); empty when it cannot be read.
    virtual std::string LisTexteConfiguration() const;
    // Fills `configuration`, `rassembler` and the two levels from the file; true when it is valid.
    bool LisConfiguration();
    // Fills `catalogue` from the built-in text; with `reinitialise` also the configuration.
    void ChargeCatalogue(bool reinitialise);
    // Sorts `configuration` into the three value lists and sets the two submenu flags.
    void RemplisListes();

    // Identifier → value (12, the value of G0, for an unknown identifier) and back ("G0" for an
    // unknown value).
    static int DonneValeur(const UniChaine& identifiant);
    static UniChaine DonneIdentifiant(int valeur);
    // The built-in configuration, one entry per line (LF).
    static UniChaine DonneTexteParDefaut();
    // <preferences folder>/ConfigurationMenuQuillane9.
    static UniChemin DonneCheminFichier();

    bool rassembler = false;
    std::int32_t positionPrincipale = 0;
    std::int32_t positionRassemblee = 0;
    std::int32_t niveauDictionnaires = 0; // 0 not shown, 1 top level, 2 inside the gathered submenu
    std::int32_t niveauGuides = 0;
    bool sousMenuDictionnaires = false;
    bool sousMenuGuides = false;
    std::vector<EntreeMenuContextuel> configuration;
    std::vector<EntreeMenuContextuel> catalogue;
    std::vector<std::int32_t> valeursPrincipal;
    std::vector<std::int32_t> valeursDictionnaires;
    std::vector<std::int32_t> valeursGuides;

private:
    struct Decompte {
        int correcteur = 0, dictionnaires2 = 0, dictionnaires3 = 0, guides2 = 0, guides3 = 0;
        std::int32_t niveauD0 = 0, niveauG0 = 0; // 0 when there is no such entry
        bool sousMenuD0 = false, sousMenuG0 = false;
        void Compte(const EntreeMenuContextuel& entree);
    };
    void DetermineNiveaux(const Decompte& decompte);
};
