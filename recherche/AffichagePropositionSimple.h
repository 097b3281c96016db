#pragma once

// The plainest presenter of the proposals popup: one compact line per proposal (its term, then ", "
// and its complement), a grey message when nothing was found, a thin blank margin above and below.
// The value fields of the advanced-search criteria use it, with the simple rows of the proposals.
// For every other hook the popup's defaults apply: a choice closes the popup, Enter while it is hidden
// is left to the field, and a request to send the typed text does nothing.
//
// Main thread.

#include "recherche/AffichageProposition.h"

#include <memory>
#include <vector>

class CelluleTitreCompact;
class DelegueCellulesVues;

class AffichagePropositionSimple : public AffichageProposition {
public:
    // The kinds of rows.
    enum eTypeCellule : unsigned {
        kTypeProposition = 0,
        kTypeEspaceBlanc = 1,
        kTypeAucunResultat = 2,
    };
    static constexpr double kHauteurLigne = 17;

    AffichagePropositionSimple();
    ~AffichagePropositionSimple() override;

    static std::unique_ptr<AffichagePropositionSimple> presentationProposition();
    static RangeeProposition dictionaryAvecEspaceBlancDeHauteur(double hauteur);

    void nouvellesDonnees() override;
    std::vector<AttributsColonne> attributsColonnes() override;
    AttributsTable attributsTable() override;

    // The kind of a row within the rows.
    unsigned typeCelluleAvecRangee(int rangee) const;

    int numberOfRowsInTableView(PropositionTableView& table) override;
    QVariant tableViewObjectValue(PropositionTableView& table, int colonne, int rangee) override;
    QAbstractItemDelegate* tableViewViewForTableColumnRow(PropositionTableView& table, int colonne,
                                                          int rangee) override;
    std::optional<double> tableViewHeightOfRow(PropositionTableView& table, int rangee) override;
    bool tableViewShouldSelectRow(PropositionTableView& table, int rangee) override;

    int indexSelectionInitialAvecTableView(PropositionTableView& table) override;
    std::optional<RangeeProposition> propositionAvecSelectionTableView(PropositionTableView& table,
                                                                     const UniChaine& vedette) override;

    const std::vector<RangeeProposition>& mesDonnees() const { return mesRangees; }
    void setMesDonnees(std::vector<RangeeProposition> rangees) { mesRangees = std::move(rangees); }

private:
    bool EstDansLesRangees(int rangee) const {
        return rangee >= 0 && static_cast<std::size_t>(rangee) < mesRangees.size();
    }

    std::vector<RangeeProposition> mesRangees;
    std::unique_ptr<CelluleTitreCompact> maCelluleTitre;
    std::unique_ptr<DelegueCellulesVues> maCelluleSeparateur;
    std::unique_ptr<QAbstractItemDelegate> maCelluleVide;
};
