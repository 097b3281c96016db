#pragma once

// FenProposition: the list of proposals that drops down under a text field while the user types (the
// dictionaries' headword field, the guides' search field, the values of the advanced-search criteria).
// It knows nothing of dictionaries or guides: a presenter (AffichageProposition) turns its rows into
// table rows, a delegate (FenPropositionDelegate) computes the proposals and takes the one chosen.
//
// The popup is a frameless window that never takes the keyboard focus, placed under the field. It
// filters the field's keys as a completer does (arrows, Enter, Shift+Enter, Backspace after a
// completion), follows the user's edits of the field, and closes when the field's window loses the
// activation or the field the focus.
//
// The popup owns its rows, hence their proposal records. Main thread.

#include "recherche/AffichageProposition.h"

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class PropositionTableView;
class QAbstractItemDelegate;
class QAbstractTableModel;


// The popup's window: frameless, slightly transparent, with rounded corners; the table fills it.
class FenBorderLessProposition : public QWidget {
    Q_OBJECT

public:
    static constexpr double kOpacite = 0.95;
    static constexpr double kRayonCoins = 4;

    explicit FenBorderLessProposition(QWidget* parent);
    void MetsContenu(QWidget* contenu);

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;

private:
    QPointer<QWidget> monContenu;
};

class FenProposition : public QObject {
    Q_OBJECT

public:
    // The presenter gives the columns and the table's attributes.
    FenProposition(QLineEdit* champ, std::unique_ptr<AffichageProposition> afficheur, QObject* parent = nullptr);
    FenProposition(QLineEdit* champ, std::vector<AttributsColonne> colonnes, AttributsTable table,
                   QObject* parent = nullptr);
    ~FenProposition() override;

    void setAfficheurProposition(std::unique_ptr<AffichageProposition> afficheur);
    AffichageProposition* afficheurProposition() const { return monAfficheur.get(); }

    // ---- Feeding
    // Asks the delegate for the proposals of the field's text.
    void rafraichisPropositions();
    // The delegate's answer: replaces the rows, then shows, resizes or hides the popup.
    void metsPropositions(std::vector<RangeeProposition> rangees, const UniChaine& chaine);

    // ---- Choosing
    // Enter while the popup is shown; with `envoieChaine` (Shift) the typed text is sent instead.
    void choisirSelection(bool envoieChaine = false);
    // The table's action: a click on a row that can be selected.
    void choisirSelectionClic();
    // Chooses the selected row, or sends the typed text to the presenter.
    void choisirSelectionEnvoieChaine(bool envoieChaine);
    // Hands a choice (or nothing) to the delegate, and closes unless told otherwise.
    void completeChampAvecProposition(const std::optional<RangeeProposition>& rangee);
    bool estPropositionAtIndex(int rangee);

    // ---- Keyboard
    void moveSelectionUp();
    void moveSelectionDown();
    // A key equivalent the owning window forwards while the popup is shown.
    bool performKeyEquivalent(QKeyEvent& evenement);

    // The panel is to close (the field's window lost the activation).
    void transientPanelClose();

    bool EstAffichee() const;
    void Cache();
    QWidget* window() const { return maFenetre; }
    PropositionTableView* DonneTable() const { return maTable; }

    // ---- Accessors
    QLineEdit* monChamp() const { return mesChamp; }
    void setMonChamp(QLineEdit* champ);
    FenPropositionDelegate* monDeleguay() const { return monDelegue; }
    void setMonDeleguay(FenPropositionDelegate* delegue) { monDelegue = delegue; }
    const std::vector<RangeeProposition>& mesDonnees() const { return mesRangees; }
    void setMesDonnees(std::vector<RangeeProposition> rangees) { mesRangees = std::move(rangees); }
    const UniChaine& chaineRecherche() const { return maChaineRecherche; }
    void setChaineRecherche(const UniChaine& chaine) { maChaineRecherche = chaine; }
    const UniChaine& vedetteTapee() const { return maVedetteTapee; }
    bool selectionneElement() const { return monSelectionneElement; }
    void setSelectionneElement(bool oui) { monSelectionneElement = oui; }
    bool onForceSelection() const { return monForceSelection; }
    void setOnForceSelection(bool oui) { monForceSelection = oui; }
    bool onForceChangementLangue() const { return monForceChangementLangue; }
    void setOnForceChangementLangue(bool oui) { monForceChangementLangue = oui; }
    void metsCompleteForme(bool oui) { monCompleteForme = oui; }
    // Rows split off in the anagram mode; empty in every other mode.
    const std::vector<RangeeProposition>& anagrammesPartielles() const { return mesAnagrammesPartielles; }
    const std::vector<RangeeProposition>& anagrammesLettresBlanches() const { return mesAnagrammesLettresBlanches; }
    const std::vector<RangeeProposition>& anagrammesSubstitutions() const { return mesAnagrammesSubstitutions; }
    const std::vector<AttributsColonne>& attributsColonnes() const { return mesAttributsColonnes; }
    const AttributsTable& attributsTable() const { return mesAttributsTable; }

public slots:
    // The field's text changed (an edit, or a press in the field that opens the list for its text).
    void controlTextDidChange();
    // Editing of the field ended.
    void controlTextDidEndEditing();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    // The field's editing keys; true when the popup took the key.
    bool doCommandBySelector(QKeyEvent& evenement);
    // Closing, end of editing, rows arriving after the focus left: the selected row, if it can be.
    void choisirSelectionForcee();
    void trierDonneesAvecChaine(const UniChaine& chaine);
    void arrangeTableViewSelonAttributs();
    void rechargeTable();
    bool EstEnEdition() const;
    void SuisChamp(QLineEdit* champ);

    QPointer<QLineEdit> mesChamp;
    QPointer<QWidget> maFenetreChamp;
    FenPropositionDelegate* monDelegue = nullptr;
    std::unique_ptr<AffichageProposition> monAfficheur;
    std::vector<AttributsColonne> mesAttributsColonnes;
    AttributsTable mesAttributsTable;
    std::vector<QAbstractItemDelegate*> mesCellulesColonnes;
    std::vector<RangeeProposition> mesRangees;
    std::vector<RangeeProposition> mesAnagrammesPartielles;
    std::vector<RangeeProposition> mesAnagrammesLettresBlanches;
    std::vector<RangeeProposition> mesAnagrammesSubstitutions;
    UniChaine maChaineRecherche;
    UniChaine maVedetteTapee;
    bool monCompleteForme = true;
    bool monSelectionneElement = true;
    bool monForceSelection = false;
    bool monForceChangementLangue = false;

    QPointer<FenBorderLessProposition> maFenetre;
    PropositionTableView* maTable = nullptr;
    QAbstractTableModel* monModele = nullptr;
};
