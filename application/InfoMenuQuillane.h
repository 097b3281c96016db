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
// escaped, so "/", CR and LF are replaced in what is written. A missing or invalid file (bad version,
// no entry, no D0 entry or no entry of value 12) gives the built-in configuration; a malformed line is
// skipped. Nothing is reported.
//
// The contextual-menu pane edits a copy, writes the flags and lists back and calls Sauvegarde.

#include "fondrel/UniChaine.h"

#include <cstdint>
#include <ostream>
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
    // One line of the file, CR LF included. A "/", CR or LF inside a field (a translation may hold
    // one) is replaced, so that no field can break the line.
    void Ecris(std::ostream& flux) const;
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
    // Rebuilds `configuration` from the flags and the three lists and writes the file in one step:
    // false, and the previous file as it was, when it cannot be written whole.
    bool Sauvegarde();
    // The first part of Sauvegarde: `configuration` rebuilt from the flags and the three lists,
    // nothing written.
    void ConstruisConfiguration();
    // The levels (and `rassembler`) as reading `configuration` from the file would give them.
    void DetermineNiveauxDepuisConfiguration();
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
    // The agent's action for an entry ("GuideDernierChoisi" for an unknown identifier).
    static UniChaine DonneNomAction(const UniChaine& identifiant);
    // The built-in configuration, one entry per line (LF).
    static UniChaine DonneTexteParDefaut();
    // <preferences folder>/ConfigurationMenuQuillane9.
    static UniChemin DonneCheminFichier();

    // The first `configuration` entry of that value or identifier.
    bool TrouveEntreeParValeur(int valeur, EntreeMenuContextuel& entree) const;
    bool TrouveEntreeParIdentifiant(const UniChaine& identifiant, EntreeMenuContextuel& entree) const;
    // `libelle` of the corrector's entry; empty without one.
    UniChaine DonneLibelleCorrecteur() const;

    // Places the configuration in a menu through the building operations below: `sousMenus` lets a
    // work carry a submenu, `transmis` goes with every item added.
    using Poignee = void*;
    void ConstruisMenu(Poignee hote, bool sousMenus, bool transmis);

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

protected:
    // The building operations: nothing here; a subclass that builds real menus gives the handles,
    // positions and item numbers their meaning.
    virtual void AjouteElement(Poignee menu, const UniChaine& titre, const UniChaine& description,
                               const UniChaine& identifiant, std::int32_t position, std::int32_t numero,
                               Poignee hote, Poignee element, bool transmis);
    virtual void AjouteElementAvecSousMenu(Poignee menu, const UniChaine& titre, const UniChaine& description,
                                           const UniChaine& identifiant, std::int32_t position,
                                           std::int32_t numero, Poignee hote, Poignee element, bool transmis);
    virtual void PrepareMenuPrincipal(Poignee menu, Poignee hote);
    virtual Poignee CreeElement();
    virtual Poignee CreeMenu();
    virtual std::int32_t DonneValeurElement(const UniChaine& identifiant);
    // Binds `menu` to an item (or to the host); the subclass may give back another handle.
    virtual void AssocieSousMenu(Poignee elementOuHote, Poignee& menu);
    virtual void LibereMenu(Poignee menu);
    virtual void LibereElement(Poignee element);

private:
    // A copy of the catalogue's entry of that value (an empty entry without one).
    EntreeMenuContextuel CreeEntree(int valeur) const;
    // Appends unless an entry of the same value is already there.
    void AjouteEntreeSansDoublon(const EntreeMenuContextuel& entree);
    // The bytes of the file for the current `configuration` and `catalogue`.
    std::string FormateFichier() const;

    struct Decompte {
        int correcteur = 0, dictionnaires2 = 0, dictionnaires3 = 0, guides2 = 0, guides3 = 0;
        std::int32_t niveauD0 = 0, niveauG0 = 0; // 0 when there is no such entry
        bool sousMenuD0 = false, sousMenuG0 = false;
        void Compte(const EntreeMenuContextuel& entree);
    };
    void DetermineNiveaux(const Decompte& decompte);
};
