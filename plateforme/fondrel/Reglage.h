#pragma once

// Settings nodes: one node per control of the preferences window, some of them holding a value.
//
// A node has a kind (eTypeReglage), four texts (title, description, key, a complementary text), an
// impact mask (the bits of the settings change mask that a change of its value causes), attribute
// bits, children in order and a parent. The key is UTF-8, dot-separated ("preferences.fenetres.
// multiCorr"); nodes with an empty key are not stored.
//
// Ownership: a node built with a parent is owned by that parent and deleted with it. A child link
// can also be a plain reference (AjouteEnfant(enfant, false)): a settings set (Reglages) owns all of
// its nodes itself and links them this way, and a tree can show nodes that another tree owns.
// Deleting a node detaches it from its parent and detaches the children it does not own.
//
// Value operations on a node of another kind throw the integer −1 (`throw -1;`). A boolean node also
// answers the integer operations (0 or 1).

#include "fondrel/TamponMemoire.h"
#include "fondrel/UniChaine.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sdd {
class Valeur;
}

enum eTypeReglage : int {
    eTypeReglageAucun = 0,
    eTypeReglageRacine = 1,
    eTypeReglagePanneau = 2, // framed, scrolling panel
    eTypeReglagePanneauSansDefilement = 3,
    eTypeReglageSousPanneauLangue = 4, // value: its language
    eTypeReglageGroupe = 5,
    eTypeReglageGroupeAvecCase = 6, // boolean governing a group
    eTypeReglageCaseACocher = 7,    // boolean
    eTypeReglageCurseur = 8,        // integer; children give the ticks
    eTypeReglageReserve9 = 9,       // shown as nothing
    eTypeReglageGroupeRadio = 10,   // integer; children of kind 12
    eTypeReglageMenu = 11,          // integer; children of kind 13
    eTypeReglageBoutonRadio = 12,   // integer: the value it stands for
    eTypeReglageChoixMenu = 13,     // integer: the value it stands for
    eTypeReglageChampTexte = 14,    // string
    eTypeReglageListeDeChaines = 15,
    eTypeReglageCouleur = 16,       // blob
    eTypeReglagePolice = 17,        // blob
    eTypeReglagePanneauMaison = 18, // a pane of its own, named by the title
    eTypeReglageEtiquette = 19,
    eTypeReglageRangee = 20,
    eTypeReglageHyperlien = 21, // description: the URL
    eTypeReglageBoutonAction = 22,
    eTypeReglageBoutonActionImage = 23,
    eTypeReglageEditeurNombre = 24, // integer
    eTypeReglageBloc = 25,
    eTypeReglageEspaceur = 26, // integer: the height in points
};

class Reglage {
public:
    // Attribute bits.
    enum : unsigned {
        kAttributVerrouillay = 1,         // locked by an administrator
        kAttributTexteComplementaire = 2, // added by MetsTexteComplementaire on request
        kAttributValeursConseillees = 4,  // panel with the "Valeurs conseillées" bar
        kAttributMenuAvantLibelle = 8,
        kAttributLibelleGris = 16,
        kAttributChiffresSeulement = 32,
        kAttributCurseurSansGraduations = 64,
        kAttributBoutonAligneFin = 128,
        kAttributMenuLibelleAttache = 256,
        kAttributBlocSansRetrait = 512,
    };

    // With a parent, the node is appended to the parent's children and owned by it.
    Reglage(eTypeReglage type, const UniChaine& titre, Reglage* parent = nullptr,
            const UniChaine& description = UniChaine(), std::string_view cle = {}, unsigned impact = 0,
            unsigned attributs = 0);
    Reglage& operator=(const Reglage&) = delete;
    virtual ~Reglage();

    // ---- Texts and kind
    virtual eTypeReglage DonneType() const;
    virtual const UniChaine& DonneLibelle() const;
    const UniChaine& DonneTitre() const { return DonneLibelle(); }
    virtual const UniChaine& DonneDescription() const;
    virtual const std::string& DonneCle() const;
    // The last component of the key ("multiCorr" for "preferences.fenetres.multiCorr").
    virtual std::string DonneDernierJetonCle() const;
    const UniChaine& DonneTexteComplementaire() const { return monTexteComplementaire; }
    // Stores the fourth text; with `ajouteAttribut` also sets attribute 2.
    virtual void MetsTexteComplementaire(const UniChaine& texte, bool ajouteAttribut);

    // ---- Impact and attributes
    virtual unsigned DonneImpact() const;
    // Own impact OR'ed with every descendant's.
    virtual unsigned DonneImpactHierarchique() const;
    virtual void AjouteDrapeaux(unsigned drapeaux);
    // True when every bit of `masque` is set.
    virtual bool ADrapeaux(unsigned masque) const;
    bool PossedeAttributs(unsigned masque) const { return ADrapeaux(masque); }
    unsigned DonneAttributs() const { return mesAttributs; }
    virtual bool EstVerrouilleParAdministrateur() const;
    bool EstVerrouillay() const { return EstVerrouilleParAdministrateur(); }

    // ---- Tree
    virtual Reglage* DonneParent() const;
    virtual int DonneNombreEnfants() const;
    int DonneNbEnfants() const { return DonneNombreEnfants(); }
    // Null outside [0, DonneNombreEnfants()).
    virtual Reglage* DonneEnfant(int index) const;
    // The parent's child count − 1; 0 without a parent.
    virtual int DonneDernierIndexFrere() const;
    // True when `ancetre` is a strict ancestor.
    virtual bool DescendantDe(const Reglage* ancetre) const;
    // Appends a child; a child that has a parent is first detached from it (and its former owner
    // gives it up). A node of a Reglages set is never owned by a parent, whatever `possede` says.
    // Raises ExceptionModuleQuillane for a link that would make a cycle.
    void AjouteEnfant(Reglage* enfant, bool possede = true);
    // Detaches a child without deleting it; the caller receives it when this node owned it.
    std::unique_ptr<Reglage> RetireEnfant(Reglage* enfant);

    // A new node with the same kind, texts, impact, attributes and value; no parent, no children.
    virtual std::unique_ptr<Reglage> Clone() const;
    // Same kind, same key, same value (texts and attributes are presentation).
    virtual bool Egal(const Reglage& autre) const;

    // ---- Values (throw −1 on a node without that kind of value)
    virtual bool DonneValeurBooleen() const;
    virtual void MetsValeurBooleen(bool valeur);
    virtual int DonneValeurEntier() const;
    virtual void MetsValeurEntier(int valeur);
    virtual const UniChaine& DonneValeurChaine() const;
    virtual void MetsValeurChaine(const UniChaine& valeur);
    // The node's own buffer.
    virtual const sdd::TamponMemoire* DonneValeurBlob() const;
    // Replaces the buffer with a copy of `tampon`.
    virtual void MetsValeurBlob(const sdd::TamponMemoire& tampon);
    virtual const std::vector<UniChaine>& DonneChaines() const;
    virtual void MetsChaines(std::vector<UniChaine> chaines);
    virtual void AjouteChaine(const UniChaine& chaine);

    // The value in property-list form; null for a node without a value.
    virtual sdd::Valeur DonneValeurNative() const;
    // Takes a value read from storage; false (and nothing changed) when its type does not fit.
    // Never throws.
    virtual bool MetsValeurNative(const sdd::Valeur& valeur);
    // Sets a random valid value (for tests); `etat` is the generator's state.
    virtual void PrendsValeurAleatoire(std::uint64_t& etat);

    // Writes the values of this node and of its descendants into `dictionnaire`, nested by key.
    virtual void SerialiseHierarchique(sdd::Valeur& dictionnaire) const;
    // Debug dump of the subtree, one line per node.
    virtual void TraceArbre(std::ostream& flux, int niveau = 0) const;

protected:
    // Copies kind, texts, impact and attributes; no links.
    Reglage(const Reglage& autre);
    // Uniform in [0, borne) (borne > 0).
    static std::uint32_t TireAleatoire(std::uint64_t& etat, std::uint32_t borne);

private:
    struct Enfant {
        Reglage* noeud;
        bool possede;
    };
    std::vector<Enfant>::iterator TrouveEnfant(const Reglage* enfant);
    friend class Reglages;

    eTypeReglage monType;
    UniChaine monTitre;
    UniChaine maDescription;
    std::string maCle;
    UniChaine monTexteComplementaire;
    unsigned monImpact;
    unsigned mesAttributs;
    Reglage* monParent = nullptr;
    std::vector<Enfant> mesEnfants;
    bool monPossedeParEnsemble = false; // owned by a Reglages: every link to it is a reference
};

class ReglageDeTypeBooleen : public Reglage {
public:
    ReglageDeTypeBooleen(eTypeReglage type, const UniChaine& titre, Reglage* parent = nullptr,
                         const UniChaine& description = UniChaine(), std::string_view cle = {},
                         bool valeur = false, unsigned impact = 0, unsigned attributs = 0);

    bool DonneValeurBooleen() const override { return maValeur; }
    void MetsValeurBooleen(bool valeur) override { maValeur = valeur; }
    int DonneValeurEntier() const override { return maValeur ? 1 : 0; }
    void MetsValeurEntier(int valeur) override { maValeur = valeur != 0; }
    std::unique_ptr<Reglage> Clone() const override;
    sdd::Valeur DonneValeurNative() const override;
    bool MetsValeurNative(const sdd::Valeur& valeur) override;
    void PrendsValeurAleatoire(std::uint64_t& etat) override;

protected:
    ReglageDeTypeBooleen(const ReglageDeTypeBooleen&) = default;

private:
    bool maValeur;
};

// Pop-up menus, their choices, radio groups and buttons, sliders, number editors, spacers.
class ReglageDeTypeEntier : public Reglage {
public:
    ReglageDeTypeEntier(eTypeReglage type, const UniChaine& titre, Reglage* parent = nullptr,
                        const UniChaine& description = UniChaine(), std::string_view cle = {}, int valeur = 0,
                        unsigned impact = 0, unsigned attributs = 0);

    int DonneValeurEntier() const override { return maValeur; }
    void MetsValeurEntier(int valeur) override { maValeur = valeur; }
    std::unique_ptr<Reglage> Clone() const override;
    sdd::Valeur DonneValeurNative() const override;
    bool MetsValeurNative(const sdd::Valeur& valeur) override;
    // One of the children's values when the children are choices, else in [0, 100).
    void PrendsValeurAleatoire(std::uint64_t& etat) override;

protected:
    ReglageDeTypeEntier(const ReglageDeTypeEntier&) = default;

private:
    int maValeur;
};

class ReglageDeTypeChaine : public Reglage {
public:
    ReglageDeTypeChaine(eTypeReglage type, const UniChaine& titre, Reglage* parent = nullptr,
                        const UniChaine& description = UniChaine(), std::string_view cle = {},
                        UniChaine valeur = UniChaine(), int longueurMax = 255, unsigned impact = 0,
                        unsigned attributs = 0);

    const UniChaine& DonneValeurChaine() const override { return maValeur; }
    // The maximum length is the editor's limit; the value itself is not cut.
    void MetsValeurChaine(const UniChaine& valeur) override { maValeur = valeur; }
    int DonneLongueurMax() const { return maLongueurMax; }
    std::unique_ptr<Reglage> Clone() const override;
    sdd::Valeur DonneValeurNative() const override;
    bool MetsValeurNative(const sdd::Valeur& valeur) override;
    void PrendsValeurAleatoire(std::uint64_t& etat) override;

protected:
    ReglageDeTypeChaine(const ReglageDeTypeChaine&) = default;

private:
    UniChaine maValeur;
    int maLongueurMax;
};

class ReglageDeTypeListeDeChaines : public Reglage {
public:
    ReglageDeTypeListeDeChaines(eTypeReglage type, const UniChaine& titre, Reglage* parent = nullptr,
                                const UniChaine& description = UniChaine(), std::string_view cle = {},
                                unsigned impact = 0, unsigned attributs = 0);

    const std::vector<UniChaine>& DonneChaines() const override { return mesChaines; }
    void MetsChaines(std::vector<UniChaine> chaines) override { mesChaines = std::move(chaines); }
    void AjouteChaine(const UniChaine& chaine) override { mesChaines.push_back(chaine); }
    std::unique_ptr<Reglage> Clone() const override;
    // An array of strings; an array holding anything else is refused whole.
    sdd::Valeur DonneValeurNative() const override;
    bool MetsValeurNative(const sdd::Valeur& valeur) override;
    void PrendsValeurAleatoire(std::uint64_t& etat) override;

protected:
    ReglageDeTypeListeDeChaines(const ReglageDeTypeListeDeChaines&) = default;

private:
    std::vector<UniChaine> mesChaines;
};

// Opaque bytes (colours and fonts, in the form the application chooses).
class ReglageDeTypeBlob : public Reglage {
public:
    ReglageDeTypeBlob(eTypeReglage type, const UniChaine& titre, Reglage* parent = nullptr,
                      const UniChaine& description = UniChaine(), std::string_view cle = {},
                      unsigned impact = 0, unsigned attributs = 0);

    const sdd::TamponMemoire* DonneValeurBlob() const override { return &monTampon; }
    void MetsValeurBlob(const sdd::TamponMemoire& tampon) override;
    std::unique_ptr<Reglage> Clone() const override;
    // Bytes; text is also taken (as its UTF-8 bytes), for hand-edited settings files.
    sdd::Valeur DonneValeurNative() const override;
    bool MetsValeurNative(const sdd::Valeur& valeur) override;
    void PrendsValeurAleatoire(std::uint64_t& etat) override;

protected:
    ReglageDeTypeBlob(const ReglageDeTypeBlob&) = default;

private:
    sdd::TamponMemoire monTampon;
};
