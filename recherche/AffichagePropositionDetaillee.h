#pragma once

// AffichagePropositionDetaillee: the presenter of the proposals popup under the dictionaries' headword
// field. It turns the proposals of search as you type into the rows the popup shows: the search-mode
// rows, a heading that restates the search, named groups of proposals, rows that launch a wider search
// ("Tous les résultats", close words), the switch to the other language, the library's recent searches,
// separators and blank spaces. What it shows follows the library controller's search mode and whether
// the field shows its value as a token.
//
// As the table's data source and delegate it gives each row its cell, height and selectability; as the
// popup's presenter it answers the choice of a row, Enter, Ctrl+Shift+L and the reset of the results
// language, and it carries out what its rows name. The two mode rows are live widgets placed over their
// rows, made again at each filling.
//
// Main thread.

#include "recherche/AffichageProposition.h"
#include "fondation/OptionRecherche.h"
#include "fondation/qt/CelluleModesRecherche.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CelluleTitreCompact;
class CelluleTitreEtResumaySemiCompact;
class CtrlBibliothequeImpl;
class DelegueCellulesVues;
class QObject;
class RequeteDictionnaireImpl;

// A row of the detailed presenter: a proposal of the popup (kind 0, the base alone) or a row of its own,
// of the kind in `typeCellule` ("APDTypeCellule"). A blank space or separator keeps its height in
// `hauteur` ("APDHauteur").
struct RangeePropositionDetaillee : RangeeProposition {
    // "APDTarget" and "APDAction": what choosing the row does, given the row; empty does nothing.
    using Action = std::function<void(const RangeePropositionDetaillee& rangee)>;

    std::optional<TexteAttribue> chaineAttribuay; // "APDChaineAttribuay"
    UniChaine vedette;                            // "APDVedette": the text a heading searches
    unsigned modeRecherche = 0;                   // "APDModeRecherche": the wide-search mode
    std::optional<CouleurRVBA> couleur;           // "APDCouleur" of a separator
    UniChaine chaine;                             // "APDChaine": a group's name
    Action action;
    bool estRechercheAvancee = false;             // "APDEstRechercheAvancee"
    std::optional<int> index;                     // "APDIndex" of a recent search
};

class AffichagePropositionDetaillee : public AffichageProposition, public CelluleModesRechercheDelegate {
public:
    enum eTypeCellule : unsigned {
        kTypeProposition = 0,
        kTypeEntete = 1,            // a phrase that launches a wide search
        kTypeSeparateur = 2,        // separator or blank space
        kTypeGroupe = 3,
        kTypeAction = 4,
        kTypeChangementLangue = 5,
        kTypeModesRecherche = 6,    // search, contains, anagrams
        kTypeModesContient = 7,     // begins with, contains, ends with
    };
    static constexpr double kHauteurPropositionCompacte = 18;
    static constexpr double kHauteurPropositionDetaillee = 34;
    static constexpr double kHauteurSeparateurDefaut = 13;
    static constexpr int kLargeur = 305;

    // The dictionaries window's lookup of a text (no word result), which "Tous les résultats" of the
    // close words asks for.
    using LanceNouvelleRecherche = std::function<void(const UniChaine& texte, int ouvrage, const OptionRecherche& options)>;

    explicit AffichagePropositionDetaillee(CtrlBibliothequeImpl* ctrlBibliotheque);
    ~AffichagePropositionDetaillee() override;

    static std::unique_ptr<AffichagePropositionDetaillee> presentationPropositionAvecCtrlBibliotheque(
        CtrlBibliothequeImpl* ctrlBibliotheque);

    // ---- Rows
    static RangeePropositionDetaillee dictionaryAvecChaine(const TexteAttribue& texte, int modeRecherche,
                                                           const UniChaine& vedette);
    static RangeePropositionDetaillee dictionaryAvecSeparateur();
    static RangeePropositionDetaillee dictionaryAvecSeparateurDeHauteur(double hauteur);
    static RangeePropositionDetaillee dictionaryAvecEspaceBlancDeHauteur(double hauteur);
    static RangeePropositionDetaillee dictionaryAvecNomDeGroupe(const UniChaine& nom);
    static RangeePropositionDetaillee dictionaryAvecTitre(const TexteAttribue& titre, RangeePropositionDetaillee::Action action,
                                                          bool estRechercheAvancee);
    static RangeePropositionDetaillee dictionaryAvecActionChangementDeLangue(const TexteAttribue& titre,
                                                                             RangeePropositionDetaillee::Action action);
    // A recent request, which reruns it.
    RangeePropositionDetaillee dictionaryAvecRequeteDictionnaire(const RequeteDictionnaireImpl& requete, int index);
    void ajouteSeparateur();
    // A copy of a proposal whose title shows in grey the letters that are not among the typed ones.
    RangeePropositionDetaillee dictPropositionAnagrammeAvecDict(const RangeeProposition& rangee) const;

    // ---- Building
    void nouvellesDonnees() override;
    std::vector<AttributsColonne> attributsColonnes() override;
    AttributsTable attributsTable() override;
    bool afficherSansPropositions() override { return monAfficherRecherchesRecentes; }
    int modeRecherche() override;
    bool estPropositionAtIndex(int rangee) override;
    unsigned typeCelluleAvecRangee(int rangee) const;
    int autreLangue() const { return maLangueResultats == 1 ? 2 : 1; }

    // ---- The table
    int numberOfRowsInTableView(PropositionTableView& table) override;
    QVariant tableViewObjectValue(PropositionTableView& table, int colonne, int rangee) override;
    QAbstractItemDelegate* tableViewViewForTableColumnRow(PropositionTableView& table, int colonne,
                                                          int rangee) override;
    std::optional<double> tableViewHeightOfRow(PropositionTableView& table, int rangee) override;
    bool tableViewShouldSelectRow(PropositionTableView& table, int rangee) override;
    bool validateItemProposition(const RangeePropositionDetaillee&) const { return true; }

    // ---- Hooks of the popup
    std::optional<RangeeProposition> propositionAvecSelectionTableView(PropositionTableView& table,
                                                                     const UniChaine& vedette) override;
    int indexSelectionInitialAvecTableView(PropositionTableView& table) override;
    bool fermeFenetreApresAction() override { return monFermeApresAction; }
    void reinitialiseLangueActive() override;
    bool traiteEvenementClavier(QKeyEvent& evenement) override;
    bool actionToucheEntree() override;
    void actionEnvoyerChaine(const UniChaine& texte) override;
    void setMaFen(FenProposition* fen) override;

    // ---- What the rows do
    void rechercheRecente(const RangeePropositionDetaillee& rangee);
    void effacerRecherchesRecentes(const RangeePropositionDetaillee& rangee);
    void tousLesResultats(const RangeePropositionDetaillee& rangee);
    void afficheResultatsAutreLangue();

    // ---- The mode rows
    void modeRechercheDidChange(CelluleModesRecherche& cellule) override;
    void modeRechercheDidChange(const ICelluleModesRecherche& cellule);

    // ---- Accessors
    CtrlBibliothequeImpl* ctrlBibliotheque() const { return monCtrlBibliotheque; }
    void setCtrlBibliotheque(CtrlBibliothequeImpl* ctrl) { monCtrlBibliotheque = ctrl; }
    const std::vector<RangeePropositionDetaillee>& mesDonnees() const { return mesRangees; }
    void setMesDonnees(std::vector<RangeePropositionDetaillee> rangees) { mesRangees = std::move(rangees); }
    bool afficherRecherchesRecentes() const { return monAfficherRecherchesRecentes; }
    void setAfficherRecherchesRecentes(bool oui) { monAfficherRecherchesRecentes = oui; }
    bool celluleCompacte() const { return maCelluleCompacte; }
    void setCelluleCompacte(bool oui) { maCelluleCompacte = oui; }
    double hauteurCelluleProposition() const { return maHauteurCelluleProposition; }
    void setHauteurCelluleProposition(double hauteur) { maHauteurCelluleProposition = hauteur; }
    int langueResultats() const { return maLangueResultats; }
    void setLangueResultats(int langue) { maLangueResultats = langue; }
    bool onFermeApresAction() const { return monFermeApresAction; }
    void setOnFermeApresAction(bool oui) { monFermeApresAction = oui; }
    // Installed by the dictionaries window.
    void MetsLanceNouvelleRecherche(LanceNouvelleRecherche lance) { monLanceNouvelleRecherche = std::move(lance); }

private:
    bool EstDansLesRangees(int rangee) const {
        return rangee >= 0 && static_cast<std::size_t>(rangee) < mesRangees.size();
    }
    const RangeePropositionDetaillee& RangeeA(int rangee) const { return mesRangees[static_cast<std::size_t>(rangee)]; }
    void MetsModeCompact(int mode);
    // The mode rows' widgets, over their rows once the table has them.
    void PlaceCellulesModes();

    CtrlBibliothequeImpl* monCtrlBibliotheque;
    std::vector<RangeePropositionDetaillee> mesRangees;
    bool monAfficherRecherchesRecentes = false;
    bool maCelluleCompacte = false;
    double maHauteurCelluleProposition = kHauteurPropositionDetaillee;
    int maLangueResultats = 1;
    bool monFermeApresAction = false;
    LanceNouvelleRecherche monLanceNouvelleRecherche;

    std::unique_ptr<CelluleTitreEtResumaySemiCompact> maCelluleTitreEtResumay;
    std::unique_ptr<CelluleTitreCompact> maCelluleModeContient;
    std::unique_ptr<CelluleTitreCompact> maCelluleModeAnagrammes;
    std::unique_ptr<DelegueCellulesVues> mesCellulesVues;
    std::unique_ptr<QAbstractItemDelegate> maCelluleVide;
    // Holds the connections to the popup's table: they go with the presenter.
    std::unique_ptr<QObject> monContexte;
};
