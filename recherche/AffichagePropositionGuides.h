#pragma once

// The presenter of the guides' search hits under the guides window's search field. The hits of the
// results language come framed: a header that counts them, and, when both languages are active, a
// footer that offers the other language's hits (Ctrl+Shift+L does the same). A language without a hit
// gives way to the other by itself; a lone hit without an article shows as a grey message.
//
// The popup's delegate (the guides window) keeps one list of rows per language: it answers how many a
// language holds and refills the popup with a language's rows at once when asked.
//
// Main thread.

#include "recherche/AffichageProposition.h"

#include <functional>
#include <memory>
#include <vector>

class CtrlGuides;
class DelegueCellulesVues;
class CelluleTitreResumayEtGuide;

// A row of the presenter: a hit as the popup gave it, or one of its own (header, line or blank space,
// action, message).
struct RangeeGuides : RangeeProposition {
    std::optional<TexteAttribue> chaineAttribuay; // "APGChaineAttribuay"
    std::optional<CouleurRVBA> couleur;           // "APGCouleur": the line's (a clear one leaves blank space)
    // What choosing the row does, given the row ("APGTarget" and "APGAction"); none does nothing.
    std::function<void(const RangeeGuides&)> action;
};

class AffichagePropositionGuides : public AffichageProposition {
public:
    // The kinds of rows ("APGTypeCellule").
    enum eTypeCellule : unsigned {
        kTypeResultat = 0,
        kTypeEntete = 1,
        kTypeSeparateur = 2,
        kTypeAction = 3,
        kTypeChangementDeLangue = 4,
        kTypeMessage = 5,
    };
    static constexpr double kHauteurResultat = 38;
    static constexpr double kHauteurEntete = 24;
    static constexpr double kHauteurAction = 18;
    static constexpr double kHauteurAutre = 15;
    static constexpr int kLargeur = 350;
    static constexpr double kHauteurMax = 600;

    using Action = std::function<void(const RangeeGuides&)>;

    // `deuxLanguesActives` answers whether both languages are active (the shared linguistic settings'
    // answer when empty). `ctrlGuides` (not owned) gives the first results language.
    explicit AffichagePropositionGuides(CtrlGuides* ctrlGuides, std::function<bool()> deuxLanguesActives = {});
    ~AffichagePropositionGuides() override;

    static std::unique_ptr<AffichagePropositionGuides> presentationPropositionAvecCtrlGuides(CtrlGuides* ctrlGuides);
    static RangeeGuides dictionaryAvecTitre(const TexteAttribue& titre, Action action);
    static RangeeGuides dictionaryAvecActionChangementDeLangue(const TexteAttribue& titre, Action action);
    static RangeeGuides dictionaryAvecSeparateurDeHauteur(double hauteur);
    static RangeeGuides dictionaryAvecEspaceBlancDeHauteur(double hauteur);

    void nouvellesDonnees() override;
    std::vector<AttributsColonne> attributsColonnes() override;
    AttributsTable attributsTable() override;

    // 2 for French, 1 for anything else.
    int autreLangue() const { return maLangueResultats == 1 ? 2 : 1; }
    // Lists the other language's hits: the delegate refills the popup with them.
    void afficheResultatsAutreLangue();
    // The kind of a row within the rows.
    unsigned typeCelluleAvecRangee(int rangee) const;

    int numberOfRowsInTableView(PropositionTableView& table) override;
    QVariant tableViewObjectValue(PropositionTableView& table, int colonne, int rangee) override;
    QAbstractItemDelegate* tableViewViewForTableColumnRow(PropositionTableView& table, int colonne,
                                                          int rangee) override;
    std::optional<double> tableViewHeightOfRow(PropositionTableView& table, int rangee) override;
    bool tableViewShouldSelectRow(PropositionTableView& table, int rangee) override;

    int indexSelectionInitialAvecTableView(PropositionTableView& table) override;
    // A hit gives itself; an action or language row runs its action and gives nothing.
    std::optional<RangeeProposition> propositionAvecSelectionTableView(PropositionTableView& table,
                                                                     const UniChaine& vedette) override;
    // The popup stays open after a choice unless the delegate closes it (it does when it opens a hit).
    bool fermeFenetreApresAction() override { return false; }
    // Ctrl+Shift+L switches the results language.
    bool traiteEvenementClavier(QKeyEvent& evenement) override;
    // Enter while the popup is hidden asks the delegate again and reopens the popup.
    bool actionToucheEntree() override;

    const std::vector<RangeeGuides>& mesDonnees() const { return mesRangees; }
    void setMesDonnees(std::vector<RangeeGuides> rangees) { mesRangees = std::move(rangees); }
    CtrlGuides* ctrlGuides() const { return monCtrlGuides; }
    void setCtrlGuides(CtrlGuides* ctrlGuides) { monCtrlGuides = ctrlGuides; }
    // 1 French, 2 English.
    int langueResultats() const { return maLangueResultats; }
    void setLangueResultats(int langue) { maLangueResultats = langue; }

private:
    bool EstDansLesRangees(int rangee) const {
        return rangee >= 0 && static_cast<std::size_t>(rangee) < mesRangees.size();
    }
    // The delegate's count for a language (0 without a delegate).
    unsigned NombrePropositions(int langue) const;
    RangeeGuides Entete(unsigned nombre, bool deuxLangues) const;
    RangeeGuides PiedDePage(unsigned nombreAutre);

    CtrlGuides* monCtrlGuides;
    std::function<bool()> mesDeuxLanguesActives;
    int maLangueResultats = 0;
    std::vector<RangeeGuides> mesRangees;
    std::unique_ptr<CelluleTitreResumayEtGuide> maCelluleResultat;
    std::unique_ptr<DelegueCellulesVues> mesCellulesVues;
    std::unique_ptr<QAbstractItemDelegate> maCelluleVide;
};
