#pragma once

// The two parties of the proposals popup. The presenter turns the popup's rows into table rows (it is
// the table's data source and delegate) and answers the popup's hooks; the delegate computes the
// proposals of a text and receives the one chosen. Every hook that is not pure answers what the popup
// does when a party has nothing to say.
//
// Main thread.

#include "recherche/RangeeProposition.h"

#include <QFont>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class FenProposition;
class PropositionTableView;
class QAbstractItemDelegate;
class QKeyEvent;
class QObject;

// No row (the table's "not found").
inline constexpr int kAucuneRangee = -1;

// One column of the popup's table.
struct AttributsColonne {
    QString identificateur;               // "FPIdentificateur"
    double grandeurColonne = 1;           // "FPGrandeurColonne": a fraction of the popup's width
    unsigned masqueRedimensionnement = 0; // "FPMasqueRedimensionnement": 1 follows the table's width
    // "FPClasseColonne": makes the column's cell; without it a vertically centred text cell.
    std::function<QAbstractItemDelegate*(QObject* parent)> classeColonne;
    std::optional<QFont> policeDeCaractere; // "FPPoliceDeCaractere"
};

// The table and the popup's size.
struct AttributsTable {
    std::optional<double> hauteurLigne; // "FPHauteurLigne"
    std::optional<int> largeur;         // "FPLargeur": without it the field's width
    // "FPHauteurMax": also makes the popup exactly as high as its rows, with no margin.
    std::optional<double> hauteurMax;
};

class AffichageProposition {
public:
    virtual ~AffichageProposition() = default;

    // ---- Required
    // New rows are in the popup: rebuild the table's rows from them.
    virtual void nouvellesDonnees() = 0;
    virtual std::vector<AttributsColonne> attributsColonnes() = 0;
    virtual AttributsTable attributsTable() = 0;

    // ---- The table's questions
    virtual int numberOfRowsInTableView(PropositionTableView& table) = 0;
    // What the cell of a row shows (its object value).
    virtual QVariant tableViewObjectValue(PropositionTableView& table, int colonne, int rangee) = 0;
    // The cell that draws the row; null: the column's cell.
    virtual QAbstractItemDelegate* tableViewViewForTableColumnRow(PropositionTableView& table, int colonne,
                                                                  int rangee) {
        return nullptr;
    }
    // Nothing: the table's row height.
    virtual std::optional<double> tableViewHeightOfRow(PropositionTableView& table, int rangee) {
        return std::nullopt;
    }
    virtual bool tableViewShouldSelectRow(PropositionTableView& table, int rangee) { return true; }

    // ---- Hooks
    // The row handed to the delegate for the table's selection (the popup's row at the selected index
    // by default); nothing chooses nothing.
    virtual std::optional<RangeeProposition> propositionAvecSelectionTableView(PropositionTableView& table,
                                                                             const UniChaine& vedette);
    // The row to select after each filling (kAucuneRangee: none).
    virtual int indexSelectionInitialAvecTableView(PropositionTableView& table) { return 0; }
    // An empty text keeps the popup open.
    virtual bool afficherSansPropositions() { return false; }
    // The first of `nombre` rows the table may select (kAucuneRangee: none): the presenters' usual
    // initial selection.
    int PremiereRangeeSelectionnable(PropositionTableView& table, int nombre) {
        for (int r = 0; r < nombre; ++r)
            if (tableViewShouldSelectRow(table, r))
                return r;
        return kAucuneRangee;
    }
    // The row is a proposal computed for a text (so it goes stale when the text changes).
    virtual bool estPropositionAtIndex(int rangee) { return true; }
    // 10: the anagram mode.
    virtual int modeRecherche() { return 0; }
    virtual bool fermeFenetreApresAction() { return true; }
    virtual void reinitialiseLangueActive() {}
    // A key equivalent the owning window forwards; true when handled.
    virtual bool traiteEvenementClavier(QKeyEvent& evenement) { return false; }
    // Enter while the popup is hidden; true when the presenter took it (the field then does not).
    virtual bool actionToucheEntree() { return false; }
    // The typed text (cleaned) is to be sent rather than a row.
    virtual void actionEnvoyerChaine(const UniChaine& texte) {}
    // The popup that shows the presenter (not owned).
    virtual void setMaFen(FenProposition* fen) { maFen = fen; }
    FenProposition* DonneMaFen() const { return maFen; }

protected:
    FenProposition* maFen = nullptr;
};

class FenPropositionDelegate {
public:
    virtual ~FenPropositionDelegate() = default;

    // Synchronous answer, preferred: fills `propositions` and answers true; false when the delegate only
    // answers later.
    virtual bool fenPropositionADesPropositionsPour(FenProposition& fen, const UniChaine& texte,
                                                    std::vector<RangeeProposition>& propositions) {
        return false;
    }
    // Asynchronous request: answers true and later calls metsPropositions on the main thread.
    virtual bool fenPropositionDemandeDesPropositionsPour(FenProposition& fen, const UniChaine& texte) {
        return false;
    }
    // The user chose the row; `onFerme` decides whether the popup closes.
    virtual void fenPropositionAChoisitProposition(FenProposition& fen, const RangeeProposition& rangee,
                                                   bool& onFerme) {}
    // Editing ends or Enter chooses: the place to store the search among the recent ones.
    virtual void fenPropositionGereSauvegardesRecentes(FenProposition& fen) {}
    // Asked by presenters: the proposals of the text in a language, and how many a language holds.
    virtual void fenPropositionDemandeDesPropositionsPourAvecLangue(FenProposition& fen, const UniChaine& texte,
                                                                    int langue) {}
    virtual unsigned fenPropositionDemandeNbPropositionsPourLangue(FenProposition& fen, int langue) { return 0; }
};
