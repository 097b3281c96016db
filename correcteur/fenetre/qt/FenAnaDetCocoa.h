#pragma once

// FenAnaDetCocoa: the detailed-analysis window. A table of one column shows the lines of the analysis
// tree of the current sentence, turned from their light markup into rich text; above it the rank of
// the analysis shown, the number of the word's analyses and the previous and next buttons; below it,
// on the bottom bar, the statistics line of the sentence and the print button. Its frame is kept
// under "AnalyseDetaillee"; windows cascade.
//
// Everything the user does goes back to the controller: a click on a line, Up and Down in the table
// (the controller's arrows, marked as coming from here), Left and Right (as the previous and next
// buttons), the dictionaries and guides commands, closing (which only hides the window). Printing
// (the Print and Page Setup commands, available only between DebuteImpression and
// TermineImpression) asks, when the word has several analyses, whether to print the one shown or all
// of them; the trees collected are stacked on one AnaDetView and printed through the application's
// print dialog.
//
// Main thread only.

#include "correcteur/fenetre/FenAnaDet.h"
#include "correcteur/fenetre/qt/AnaDetView.h"
#include "fondation/InterpreteurChaineSemantique.h"
#include "fondation/qt/QuilTableView.h"

#include <QDialog>
#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class CouleurFondView;
class CtrlCorrecteurImpl;
class MemoireCadreFenetre;
class QAbstractButton;
class QAction;
class QButtonGroup;
class QDialog;
class QLabel;
class QMenu;
class QToolButton;
class QWidget;

class FenAnaDetCocoa : public QObject, public FenAnaDet, private QuilTableViewDelegate {
    Q_OBJECT

public:
    static constexpr const char* kNomCadre = "AnalyseDetaillee";

    FenAnaDetCocoa();
    ~FenAnaDetCocoa() override;

    // The markup of the analysis lines, shared by every window.
    static const InterpreteurChaineSemantique& DonneInterpreteur();
    // A line as the window shows it; a markup error shows the line as written.
    static TexteAttribue InterpreteLigne(const UniChaine& ligne);

    // ---- FenAnaDet
    void MetsCtrlCorr(CtrlCorrecteur* controleur) override;
    void Affiche() override;
    void Cache() override;
    bool EstVisible() const override;
    void AfficheResultats(const std::vector<UniChaine>& lignes, bool impression) override;
    void AfficheStats(const UniChaine& texte, bool impression) override;
    void AfficheNoEtNbAnalyses(int numero, int total) override;
    void SelectionneRangees(int premiere, int nombre) override;
    void EnleveSelection() override;
    void DebuteImpression() override { setEtatDeLImpression(true); }
    void TermineImpression() override { setEtatDeLImpression(false); }
    void ImprimeArbreCourant() override { printArbreCourant(); }

    // ---- The window's parts
    QWidget* DonneFenetre() const { return maFenetre.get(); }
    QuilTableView* DonneTable() const { return monTableView; }
    LignesAnaDet* DonneLignes() const { return mesLignesAffichees; }
    QLabel* DonneNoAnalyse() const { return monNoAnalyse; }
    QLabel* DonneNbAnalyses() const { return monNbAnalyses; }
    QLabel* DonneTexteStats() const { return monTexteStatsLocales; }
    QAbstractButton* DonneBoutonImprimer() const;
    QAbstractButton* DonneBoutonSuivant() const;
    QAbstractButton* DonneBoutonPrecedent() const;
    QAction* DonneActionImprimer() const { return monActionImprimer; }
    QAction* DonneActionMiseEnPage() const { return monActionMiseEnPage; }
    // The Dictionaries and Guides submenus: one entry per work of the word's language, usable only
    // when the build has the works' window.
    QMenu* DonneMenuDictionnaires() const { return monMenuDictionnaires; }
    QMenu* DonneMenuGuides() const { return monMenuGuides; }
    // Fills the two submenus for the current word and enables what can be used (their validation).
    void valideMenusOuvrages();
    // The sheet that asks what to print (null while it is not shown).
    QDialog* DonnePanneauOptionImpression() const { return monPanneauOptionImpression; }
    // The view of the last print job (null before the first).
    AnaDetView* DonneVueImpression() const { return maVueImpression.get(); }
    bool EstImpressionActive() const { return monImpressionActive; }
    int DonneNbDAnalyses() const { return monNbDAnalyses; }

    // ---- Actions
    void setEtatDeLImpression(bool active);
    void cliqueLigne(int rangee);
    void analyseSuivante();
    void analysePrecedente();
    // `code`: the work of the menu item (0: the window's choice).
    void doCmdDictionnaire(int code);
    void doCmdGuides(int code);
    void runPageLayout();
    void printFenetre();
    // The buttons of the sheet: 0 cancels; any other prints once the sheet is gone.
    void printChoix(int tag);
    void printChoiceAppliquer(bool tous);
    void printArbreCourant();
    void printTousLesArbres();
    void printConclusion();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void ElargisPourLesLignes();
    bool quilTableViewRecoitLEvenementKeyDown(QuilTableView& table, QKeyEvent& evenement) override;
    CtrlCorrecteurImpl* Controleur() const;
    void ConstruisFenetre();
    void AfficheOptionImpression();

    std::unique_ptr<QWidget> maFenetre;
    CtrlCorrecteur* monCtrlCorr = nullptr;
    // The lines given last (those of a tree being printed included), and those the table shows.
    std::vector<TexteAttribue> mesLignes;
    LignesAnaDet* mesLignesAffichees = nullptr;
    // The trees collected for the next print job.
    std::vector<std::unique_ptr<TableViewImpression>> mesAnalysesImprimees;
    // The view of the last job, kept while its dialog may print it.
    std::unique_ptr<AnaDetView> maVueImpression;
    int monNbDAnalyses = 0;
    bool monImpressionActive = false;

    QuilTableView* monTableView = nullptr;
    QLabel* monNoAnalyse = nullptr;
    QLabel* monNbAnalyses = nullptr;
    QLabel* monTexteStatsLocales = nullptr;
    CouleurFondView* bottomBar = nullptr;
    QToolButton* monBoutonImprimer = nullptr;
    QToolButton* monBoutonSuivant = nullptr;
    QToolButton* monBoutonPrecedent = nullptr;
    QAction* monActionImprimer = nullptr;
    QAction* monActionMiseEnPage = nullptr;
    QAction* monActionDictionnaires = nullptr;
    QAction* monActionGuides = nullptr;
    QMenu* monMenuDictionnaires = nullptr;
    QMenu* monMenuGuides = nullptr;
    QPointer<QDialog> monPanneauOptionImpression;
    QButtonGroup* monOptionImpression = nullptr;
    MemoireCadreFenetre* maMemoireCadre = nullptr;
};
