#pragma once

// The list of detections is a tree of rows. Every row the list can show is an ElementLDD; rows with
// children derive from ElementLDDParent. The list view walks the tree only through the virtual
// operations below (children by index, texts, kind, counts, truncation); the rows that the corrector
// adds later (detections, groups of identical cases, prism results, variant sets) only override them.
//
// Structure rows made here: the section titles (one per detection category, and the style
// sub-sections per prism filter), the language groups and the truncation row that stands for the rows
// a truncated parent hides.
//
// A parent keeps every child in a set (by address) and, on demand, a sorted visible list: the children
// that pass the list's filter, with the rows of a transparent child or of a lone language group lent
// to it in place of the child itself. Any change marks the parent and every ancestor for a rebuild,
// which the next query that needs the visible list does. A parent does not own its children (their
// owners delete them), except for the trees emptied with VideEnfants.
//
// Main thread only. A row may be built elsewhere, but no parent holds it until the main thread adds it.

#include "fondation/ObjetMonoplateforme.h"
#include "fondrel/Langue.h"
#include "fondrel/UniChaineFormatee.h"
#include "lexivor/IdArticle.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class Affichage;
class DetectionJeuDeVariantes;
class ElementLDDParent;
class ElementLDDTroncage;
class ICorrecteurListeDetections;
class Prisme;
class Souligne;

class ElementLDD {
public:
    // Kinds of rows (DonneTypeRangee).
    enum eTypeRangee : int {
        kRangeeDetection = 0,
        kRangeeRegroupementLangue = 1,
        kRangeeTitreSection = 2,
        kRangeeTroncage = 3,
    };
    // Sort key of rows that give none.
    static constexpr int kRangMaximal = INT_MAX;

    ElementLDD() = default;
    ElementLDD(const ElementLDD&) = delete;
    ElementLDD& operator=(const ElementLDD&) = delete;
    // Leaves its parent (RetireEnfant), then deletes its toolkit counterpart.
    virtual ~ElementLDD();

    // Sorts strictly before `autre`: the sort rank, then the sort order, both ascending.
    virtual bool EstAvant(const ElementLDD& autre) const;
    virtual bool AfficheCardinalite() const { return false; }
    virtual bool EstTitre() const { return false; }
    // Form 0: the detail text without corrections; other forms are the columns of the row.
    virtual UniChaineFormatee DonneTexte(int forme);
    virtual void AjouteTexteDetail(UniChaineFormatee& /*texte*/, std::vector<UniChaineFormatee>& /*corrections*/,
                                   int& /*choix*/) {}
    virtual std::uint32_t DonneCouleur() const { return 0; }
    virtual const Prisme* DonneFiltre() const { return nullptr; }
    // Position in the visible list of the parent; -1 when not in it.
    virtual int DonneIndex() const { return monIndex; }
    virtual ObjetMonoplateforme* DonneObjetMonoplateforme() const { return monObjetMonoplateforme.get(); }
    virtual int DonneTypeRangee() const { return kRangeeDetection; }
    // The row shown at `index` under this one, the truncation row included; null out of range.
    virtual ElementLDD* DonneEnfant(int index);
    virtual bool EstCorrige();
    virtual bool EstTraite();
    virtual bool EstIgnore();
    virtual bool EstNiveauIndentation() const { return true; }
    // Whether the row must be redrawn; clears it.
    virtual bool TesteEtEffaceChangement();
    virtual bool EstOuvertParDefaut() const { return false; }
    virtual bool EstTitreDeSection() const { return false; }
    virtual bool EstSelectionnable() const { return true; }
    // Deletes the counterpart held so far and keeps this one.
    virtual void MetsObjetMonoplateforme(std::unique_ptr<ObjetMonoplateforme> objet);
    // The badge of identical cases; 0 for none.
    virtual int DonneNombreCas() const { return 0; }
    // 1 one text column; 2 text and correction columns; 3 context columns; 0 a plain parent.
    virtual int DonneSorteCellule() const = 0;
    virtual int DonneNombreEnfantsVisibles() { return 0; }
    // Rows under this one, the truncation row included.
    virtual int DonneNombreRangees() { return 0; }
    // The parent, past transparent ones; null without a parent.
    virtual ElementLDDParent* DonneParentVisible() const;
    virtual void SignaleModification();
    virtual IdArticle DonneArticleGuide() const { return 0; }
    virtual void MetsEtat(int /*etat*/, bool /*propage*/, bool /*depuisGroupe*/) {}
    // `action`: a command bit of the corrector.
    virtual bool PeutAppliquer(std::uint64_t /*action*/) const { return false; }
    // The corrector whose list holds the row: that of the nearest section above it; null when none.
    virtual ICorrecteurListeDetections* DonneCorrecteur() const;
    virtual ElementLDD* DonneElementATraiter() { return this; }
    virtual DetectionJeuDeVariantes* DonneJeuDeVariantes() const { return nullptr; }
    // The children that a copy takes from this row; null when none.
    virtual const std::set<ElementLDD*>* DonneEnfantsTransmis() const { return nullptr; }
    // Appends DonneEnfantsTransmis and sorts the whole vector.
    virtual void CopieEnfants(std::vector<ElementLDD*>& elements) const;
    virtual void CollecteFeuillesTriees(std::vector<ElementLDD*>& feuilles);
    virtual eLangue DonneLangue() const { return kLangueIndefinie; }
    virtual int DonneRangTri() const { return kRangMaximal; }
    virtual int DonneOrdreTri() const { return 0; }
    // The text range that the row's underline covers.
    virtual bool DonneEtendueStyle(int& debut, int& fin);
    virtual ElementLDD* DonnePremiereDetection() { return this; }
    virtual Souligne* DonneSouligneGroupe() const { return nullptr; }
    virtual ElementLDD* DonneRepresentant() { return this; }
    // The section code (0 to 12) of the row; kSansSection without one.
    virtual int DonneSection() const;
    virtual bool EstAffichable() { return true; }
    // Whether the row passes the list's filter text.
    virtual bool CorrespondAuFiltre();
    virtual bool AUnAncetreIgnore() const;
    virtual bool PeutCorriger() const { return false; }
    virtual bool EstFeuille() const { return true; }
    virtual bool AChange() const { return monChange; }
    virtual bool EstTroncage() const { return false; }
    // 0 active, 1 corrected, 2 ignored, 3 no longer reported.
    virtual int DonneEtat() { return 0; }
    virtual void RafraichisApresReglages();
    virtual void MarqueChange() { monChange = true; }
    virtual void MarqueChangeRecursif();
    virtual void MetsParent(ElementLDDParent* parent) { monParent = parent; }
    virtual int CompteActifs();
    virtual int CompteCoches() { return 1; }
    virtual int CompteCas() { return 1; }
    virtual int DonneNombreEnfants() const { return 0; }
    // Rows the element takes once every group is expanded.
    virtual int CompteRangeesDepliees() { return 1; }
    virtual int DonneJeton() { return 0; }
    virtual Affichage* DonnePhrase() { return nullptr; }
    virtual void MetsIndex(int index) { monIndex = index; }
    virtual void VideEnfants() {}

    ElementLDDParent* DonneParent() const { return monParent; }

    // Code of "no section".
    static constexpr int kSansSection = 13;

protected:
    ElementLDDParent* monParent = nullptr; // not owned
    std::unique_ptr<ObjetMonoplateforme> monObjetMonoplateforme;
    int monIndex = -1;
    bool monChange = true;
};

class ElementLDDParent : public ElementLDD {
public:
    // Truncation modes.
    enum eModeTroncage : int {
        kSansTroncage = 0,
        kTroncageDeplie = 1, // every row, then a row that offers to reduce
        kTroncageReduit = 2, // `limit` rows, then a row that offers the rest
    };

    ElementLDDParent() = default;
    // Deletes its truncation row; the children are detached, not deleted.
    ~ElementLDDParent() override;

    ElementLDD* DonneEnfant(int index) override;
    int DonneSorteCellule() const override { return 0; }
    int DonneNombreEnfantsVisibles() override;
    int DonneNombreRangees() override;
    const std::set<ElementLDD*>* DonneEnfantsTransmis() const override { return &mesEnfants; }
    void CopieEnfants(std::vector<ElementLDD*>& elements) const override;
    void CollecteFeuillesTriees(std::vector<ElementLDD*>& feuilles) override;
    int DonneOrdreTri() const override { return maPremiereClef; }
    bool DonneEtendueStyle(int& debut, int& fin) override;
    ElementLDD* DonnePremiereDetection() override;
    bool EstAffichable() override;
    bool CorrespondAuFiltre() override { return EstAffichable(); }
    bool EstFeuille() const override { return false; }
    int DonneEtat() override;
    void RafraichisApresReglages() override;
    int CompteActifs() override;
    int CompteCoches() override;
    int CompteCas() override;
    int DonneNombreEnfants() const override { return static_cast<int>(mesEnfants.size()); }
    int CompteRangeesDepliees() override;
    int DonneJeton() override;
    Affichage* DonnePhrase() override;
    // Deletes every child (their own children first).
    void VideEnfants() override;

    // ---- Operations of the parents
    virtual void AjouteEnfant(ElementLDD* enfant);
    // The leaves whose underline has a correction chosen (style 7 and above) and is active (`actifs`)
    // or corrected; with `premiereSeulement`, stops at the first.
    virtual void CollecteFeuillesMarquees(std::vector<ElementLDD*>& feuilles, bool actifs, bool premiereSeulement);
    virtual int DonneModeTroncage();
    virtual int DonneLimiteTroncage();
    virtual bool EstTransparent() const { return false; }
    virtual bool EstRegroupementLangue() const { return false; }
    // Every child but `excepte` is an empty or transparent parent.
    virtual bool EnfantsTousTransparents(const ElementLDD* excepte);
    virtual void MarqueAReconstruire();
    // A change of a row's state that leaves the rows shown as they are: climbs to the section.
    virtual void SignaleAuParent();
    virtual void MarqueAReconstruireRecursif();
    virtual void ChangeTailleTexte();
    virtual void MetsTransparent(bool) {}
    virtual void MetsModeTroncage(int mode);
    virtual void MetsLimiteTroncage(int limite);
    virtual const std::set<ElementLDD*>& DonneEnsembleEnfants() const { return mesEnfants; }
    virtual void RetireEnfant(ElementLDD* enfant);
    // In the visible list, or in that of a parent found there.
    virtual bool Contient(const ElementLDD* element);
    // The leaf whose underline covers exactly [debut, fin]; null when none or when this is treated.
    virtual ElementLDD* TrouveFeuillePosition(int debut, int fin);
    // Every leaf below, depth first, visible or not.
    virtual void CollecteFeuilles(std::vector<ElementLDD*>& feuilles) const;
    virtual void ReconstruisListeVisible();

    // The visible list as the last rebuild left it (no rebuild).
    const std::vector<ElementLDD*>& DonneListeVisible() const { return mesVisibles; }
    // Whether that list is still to be rebuilt (a child came, went or changed place since).
    bool EstAReconstruire() const { return mesDrapeaux & kAReconstruire; }

protected:
    // Flags.
    static constexpr std::uint8_t kAReconstruire = 0x01;
    static constexpr std::uint8_t kListeAplatie = 0x02; // the visible list is that of one child

    // The parent whose rows this one shows when its list is a flattened child's; null otherwise.
    ElementLDDParent* DonneEnfantAplati();
    ElementLDDTroncage* DonneRangeeTroncage();
    // The sum of a count over every child, shown or not.
    int SommeEnfants(int (ElementLDD::*compte)()) const;

    std::set<ElementLDD*> mesEnfants;
    std::vector<ElementLDD*> mesVisibles;
    std::uint8_t mesDrapeaux = 0;
    int maPremiereClef = kRangMaximal;
    std::uint32_t maLimiteTroncage = 0;
    int monModeTroncage = kSansTroncage;
    std::unique_ptr<ElementLDDTroncage> maRangeeTroncage;
};

// The title of a section of the list: one per detection category (codes 0 to 12), and the style
// sub-sections made per prism filter.
class ElementLDDTitreDeSection : public ElementLDDParent {
public:
    static constexpr int kNombreSections = 13;
    // Groups of sections, combined as a mask wherever a mask of groups is taken.
    static constexpr int kGroupeLangue = 1;
    static constexpr int kGroupeTypographie = 2;
    static constexpr int kGroupeStyle = 4;

    // `filtre`: the prism filter of a style sub-section; null for the main sections.
    ElementLDDTitreDeSection(ICorrecteurListeDetections* correcteur, int code, const Prisme* filtre = nullptr);

    // The translated title of a section code; empty outside 0 … 12.
    static UniChaine DonneTitreSection(int code);
    // 1 language (codes 0 to 5), 2 typography (6 to 9), 4 style (10 and up).
    static int DonneGroupeSection(int code);

    bool EstTitre() const override { return true; }
    // The title, then its count (or its share of the text) in brackets.
    UniChaineFormatee DonneTexte(int forme) override;
    const Prisme* DonneFiltre() const override { return monFiltre; }
    int DonneTypeRangee() const override { return kRangeeTitreSection; }
    bool EstOuvertParDefaut() const override { return true; }
    bool EstTitreDeSection() const override { return true; }
    bool EstSelectionnable() const override { return false; }
    int DonneSorteCellule() const override { return 1; }
    void MetsEtat(int etat, bool propage, bool depuisGroupe) override;
    ICorrecteurListeDetections* DonneCorrecteur() const override { return monCorrecteur; }
    const std::set<ElementLDD*>* DonneEnfantsTransmis() const override { return nullptr; }
    void CollecteFeuillesTriees(std::vector<ElementLDD*>&) override {}
    int DonneRangTri() const override { return monRangTri; }
    ElementLDD* DonnePremiereDetection() override { return nullptr; }
    int DonneSection() const override { return monCode; }
    int DonneEtat() override { return monEtat; }
    int CompteActifs() override;
    int CompteCoches() override;
    int CompteCas() override;
    int CompteRangeesDepliees() override;

    bool EstTransparent() const override { return monTransparent; }
    void MarqueAReconstruire() override;
    void SignaleAuParent() override;
    void MetsTransparent(bool transparent) override { monTransparent = transparent; }
    void ReconstruisListeVisible() override;

    void MetsRangTri(int rang) { monRangTri = rang; }

private:
    ICorrecteurListeDetections* monCorrecteur; // not owned
    int monCode;
    const Prisme* monFiltre;
    int monRangTri;
    bool monTransparent = false;
    int monEtat = 0;
    int monCompteActifs = -1;
    int monCompteCoches = -1;
    int monCompteCas = -1;
};

// The rows of one language under a parent, shown as a group only when another group has rows too.
class ElementLDDRegroupementLangue : public ElementLDDParent {
public:
    explicit ElementLDDRegroupementLangue(eLangue langue) : maLangue(langue) {}

    // Form 0: the language's name.
    UniChaineFormatee DonneTexte(int forme) override;
    int DonneTypeRangee() const override { return kRangeeRegroupementLangue; }
    bool EstNiveauIndentation() const override { return false; }
    bool EstOuvertParDefaut() const override { return true; }
    bool EstSelectionnable() const override { return false; }
    int DonneSorteCellule() const override { return 1; }
    eLangue DonneLangue() const override { return maLangue; }
    int DonneRangTri() const override { return monRangTri; }
    bool EstRegroupementLangue() const override { return true; }

    void MetsRangTri(int rang) { monRangTri = rang; }

private:
    eLangue maLangue;
    int monRangTri = 0;
};

// The row that stands for the rows a truncated parent hides, or offers to hide them again. Made only
// by its parent.
class ElementLDDTroncage : public ElementLDD {
public:
    // Form 0: "et 2 autres…" under a reduced parent, "Réduire à 5 résultats…" under an expanded one.
    UniChaineFormatee DonneTexte(int forme) override;
    int DonneTypeRangee() const override { return kRangeeTroncage; }
    bool EstSelectionnable() const override { return false; }
    int DonneSorteCellule() const override { return 1; }
    bool EstTroncage() const override { return true; }

private:
    friend class ElementLDDParent;
    explicit ElementLDDTroncage(ElementLDDParent* parent) { monParent = parent; }
};
