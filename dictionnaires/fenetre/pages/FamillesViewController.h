#pragma once

// FamillesViewController: the word-families page (type 6). The lists of words of the families of the
// word looked up, one after another in a two-column table (word, category) with a thin separator row
// between two lists; a text filter with the count of the words that pass it; a title above the table;
// and beside it a side panel, a web view, with the definitions of the selected word (the page of the
// controller's secondary definitions controller).
//
// The page is the table's data source and delegate: what it shows is a ModeleFamilles (the full model
// and the filtered one); Qt's table reads it through a table model, the separators are drawn by
// CelluleSeparatrice and span both columns. Separator rows and multiple selections are refused; the
// selection is kept across filtering by the word's number and its list. Drag and Copy write the words
// as text and, for one word, its request under the private type of dragged words. The window's find
// bar searches the rows through the page (the in-page search).
//
// Main thread only.

#include "dictionnaires/fenetre/pages/ModeleFamilles.h"
#include "dictionnaires/fenetre/pages/OuvrageViewController.h"
#include "fondation/EtatDOutlineView.h"
#include "fondation/qt/QuilTableView.h"
#include "vitrane/DBarreRecherche.h"

#include <QFont>
#include <QPointer>

#include <memory>
#include <vector>

class CelluleSeparatrice;
class CouleurFondView;
class QLabel;
class QLineEdit;
class QSplitter;
class QTableView;
class TexteAttribue;

class FamillesViewController : public OuvrageViewController,
                               public QuilTableViewDelegate,
                               public QuilTableViewDataSource,
                               public IClientBarreRecherche {
    Q_OBJECT
public:
    using R = InterfaceAnalex_MotResultat;
    // The side panel shows text at eleven twelfths of the page's zoom.
    static constexpr double kRapportZoomDefinitions = kRapportZoomPanneauSecondaire;
    // The tags of the lookups: definitions and phrases, or the window's choice.
    static constexpr int kTagDefinitions = 17;
    static constexpr int kTagChoixFenetre = 0;
    // Sort codes of the saved states.
    static constexpr int kColonneMots = 0;
    static constexpr int kColonneCategorie = 1;
    static constexpr int kOrdreAscendant = 1;
    static constexpr int kOrdreDescendant = 2;

    explicit FamillesViewController(QWidget* parent = nullptr);
    ~FamillesViewController() override;
    // The factory's maker (class "FamillesViewController").
    static std::unique_ptr<IVuePage> Cree(QWidget* parent);

    // ---- Outlets
    QuilTableView* maListeView() const { return monTableau; }
    QTableView* titreOuvrageView() const { return monTitre; }
    // The table scrolls itself: its vertical position is the one saved.
    QuilTableView* maScrollView() const { return monTableau; }
    QuilWebView* monWVDef() const { return maVueDefinitions; }
    CouleurFondView* monFondRecherche() const { return monFond; }
    QLineEdit* champRecherche() const { return monChamp; }
    QLabel* monChampNbResultats() const { return monNbResultats; }
    QSplitter* monSplitView() const { return monSplit; }
    CelluleSeparatrice* celluleSeparatrice() const { return maCelluleSeparatrice; }
    const ModeleFamilles& modele() const { return monModele; }
    const ModeleFamilles::Selection& selectionCourante() const { return monModele.selectionCourante; }
    CtrlDictionnaires* monCtrlDefSecondaire() const { return monCtrlDefinitions; }
    double textSizeMultiplierTable() const { return monMultiplicateur; }
    const QFont& maFonteListe() const { return maFonte; }

    // ---- Hooks of the page view
    std::optional<CtrlDictionnaires*> monOuvrage() override { return monCtrl; }
    void setCtrlFen(FenDictionnairesCocoa* fenetre) override;
    // Null: true, nothing changes. The controller held already: false. Another: the previous one is
    // marked for refresh, both models are emptied; true.
    bool prendsOuvrage(CtrlDictionnaires* ctrl) override;
    void prendsCtrlDefSecondaire(CtrlDictionnaires* ctrl) override { monCtrlDefinitions = ctrl; }
    // A secondary controller fills the side panel; any other takes its place and shows its lists.
    void afficheToi(CtrlDictionnaires* ctrl) override;
    void remplisEtat(EtatAbstrait* etat, CtrlDictionnaires* ctrl) override;
    // Restores what still applies: the filter, the sort codes it knows, the selected word when it is
    // shown, the scroll position; nothing else gets selected.
    void retablisEtat(const EtatAbstrait* etat, CtrlDictionnaires* ctrl) override;
    IClientBarreRecherche* clientRecherche() override { return this; }
    // The side panel at eleven twelfths of the zoom; the table's rows and font at the zoom.
    void MetsFacteurTexte(double facteur) override;
    std::optional<double> textSizeMultiplier() const override { return monMultiplicateur; }
    // Only the side panel's links count: its controller handles them (false without one).
    bool webViewLienCliquay(QuilWebView* webView, const std::optional<UniChaine>& lien) override;
    // The side panel's end of load: its background, then the first highlighted word scrolled to.
    void ChargementTermine(QuilWebView& vue, bool reussi) override;
    // With results the table on the printer; without, nothing goes out.
    void Imprime(std::shared_ptr<QPrinter> imprimante, const QString& titre, std::function<void(bool)> fin) override;
    // The print command: the table through the print dialog, or with no result the title and a
    // message in place of the content.
    void print();

    // ---- Table data source and delegate
    int numberOfRowsInTableView() const { return monModele.DonneNbLignes(); }
    bool tableViewShouldSelectRow(QuilTableView& table, int rangee) override;
    bool tableViewShouldSelectRow(int rangee) const;
    // The proposed rows when they are exactly one word row; otherwise the current selection.
    std::vector<int> selectionIndexesForProposedSelection(const std::vector<int>& proposees) const;
    void tableViewSelectionDidChange();
    // sortDescriptorsDidChange: the rows sorted, the table reloaded.
    void tableViewSortDescriptorsDidChange();
    void tableViewSetTextSizeMultiplier(double facteur);
    bool tableViewWriteRowsToPasteboard(QuilTableView& table, const std::vector<int>& rangees,
                                        QMimeData& donnees) override;
    std::optional<std::vector<int>> tableViewDonneColonnesDrag(QuilTableView& table) override { return std::vector<int>{0}; }
    // Null for a separator row; a word row's lookups, its replacement item, then the table's own items.
    QMenu* tableViewMenuForTableColumnRow(QuilTableView& table, int colonne, int rangee) override;
    QMenu* tableViewMenuPourAucuneRangee(QuilTableView& table) override {
        return tableViewMenuForTableColumnRow(table, -1, -1);
    }

    // ---- Sort descriptors of the table: the first counts most. Setting them sorts.
    const std::vector<DescripteurTri>& sortDescriptors() const { return mesDescripteurs; }
    void setSortDescriptors(std::vector<DescripteurTri> descripteurs);
    // A click on a column's header: its prototype first, or the first descriptor reversed.
    void cliqueEnTete(int colonne);

    // ---- Other methods of the page
    QWidget* window() const;
    // With Alt (the Option key) tag 0, else 17: the word looked up in the window.
    void doubleCliqueLigne(int rangee, Qt::KeyboardModifiers modificateurs);
    void focusSurFiltre();
    // The window's commands this page takes part in.
    bool ExecuteCommandePage(eCommandePage commande) override;
    void appliqueFiltre();
    void ajusteTexteNbResultats();
    void trie();
    void prendsListeDeListes(const std::vector<ModeleFamilles::Entrees>& listes);
    void prendsSelectionListe();
    void afficheTitre(const UniChaine& titre);
    void afficheTitrePourColonne(const UniChaine& titre, const UniChaine& colonne);
    // The page title as shown (attributed), and its plain text.
    const TexteAttribue& titreAttribue() const { return *monTitreAttribue; }
    QString titreTexte() const;
    void afficheDocumentSecondaire(const UniChaine& xml);
    double positionDefilement() const;
    void restaureDefilementVertical(double valeur);
    int indexSelection() const;
    // Negative: nothing selected, the controller told so; otherwise that row alone, scrolled to.
    void selectionneIndex(int index);
    void selectionneLignePourNoMot(std::int32_t noMot, std::int32_t indexSousArray);
    void colonneDeTri(int& colonne, int& ordre) const;
    void metsColonneDeTri(int colonne, int ordre);
    // ---- The in-page search
    bool contientSeulement() const { return false; }
    UniChaine donneSelection() const;
    bool cherche(const UniChaine& texte, bool enAvant, bool respecterCasse, bool boucle, std::int32_t typeRecherche);

    // ---- IClientBarreRecherche: the find bar's next and previous occurrences are the in-page search
    // (words containing the text); there is nothing to highlight in a table, the count is the matching
    // words'.
    void ChercheTexte(const QString& texte, const OptionsRecherche& options, std::function<void(bool)> resultat) override;
    void SurligneTout(const QString& texte, bool respecteCasse, std::function<void(int)> resultat) override;
    void DonneSelection(std::function<void(const QString&)> resultat) override;

    // The table model reloads from ModeleFamilles; the selected rows stay selected (as far as there are
    // rows), without selection handling.
    void rechargeTable();
    // Whether the table answers selection changes (the delegate is attached).
    bool aUnDelegue() const { return monDelegueAttache; }

private:
    class ModeleTable;
    class SelectionTable;
    void PrePrendreResultats();
    void PostPrendreResultats();
    void AjusteColonnes();
    // Selects the rows as the page does, bypassing the refusal of proposals.
    void SelectionneRangees(const std::vector<int>& rangees);
    std::vector<int> RangeesSelectionnees() const;
    QMenu* MenuPourMot(const LigneFamille& ligne);
    // The window's title of a lookup item (the one call that asks the window for it).
    UniChaine TitreRecherche(int type, const UniChaine& mot) const;

    QSplitter* monSplit;
    QWidget* maColonneGauche;
    QTableView* monTitre;
    QuilTableView* monTableau;
    CouleurFondView* monFond;
    QLineEdit* monChamp;
    QLabel* monNbResultats;
    QuilWebView* maVueDefinitions;
    CelluleSeparatrice* maCelluleSeparatrice;
    ModeleTable* monModeleTable;
    SelectionTable* maSelectionTable;
    ModeleFamilles monModele;
    std::vector<DescripteurTri> mesDescripteurs;
    std::unique_ptr<TexteAttribue> monTitreAttribue;
    CtrlDictionnaires* monCtrl = nullptr;
    CtrlDictionnaires* monCtrlDefinitions = nullptr;
    QFont maFonte;
    double monMultiplicateur = 1.0;
    int maHauteurRangee = 0;
    bool monDelegueAttache = true;
    bool maSelectionParPage = false;
    QPointer<QMenu> monDernierMenu;
};
