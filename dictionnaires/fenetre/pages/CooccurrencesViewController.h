#pragma once

// CooccurrencesViewController: the page of the co-occurrences (type 5). On the left, the outline of its
// controller's results (CtrlCombinatoire): senses, their categories, the co-occurrences of each
// category and their sub-entries, each with its text and strength, under the filter bar and the
// options bar of PageOutlineFiltree; on the right, under a two-segment control, a web view that shows
// the examples of the selected co-occurrence (segment 0, through the examples sheet) or the
// definitions of its companion (segment 1, through the secondary definitions controllers).
//
// The outline's rows point into the controller's results: every display of the controller rebuilds
// them (prendsResultats), and a controller without results leaves an empty outline, never rows over
// results it may have freed.
//
// Main thread only.

#include "dictionnaires/fenetre/pages/PageOutlineFiltree.h"

#include <QPointer>

#include <memory>
#include <optional>

class CombiDataSource;
class CombiDelegate;
class CouleurFondView;
class CtrlCombinatoire;
class DCBoutonSegmente;
class EntreeCombi;
class QMenu;
class QSplitter;
class ResultatsCombis;

class CooccurrencesViewController : public PageOutlineFiltree {
    Q_OBJECT
public:
    static constexpr const char* kClasse = "CooccurrencesViewController";
    // The right panel shows text at eleven twelfths of the page's zoom.
    static constexpr double kRapportZoomPanneau = kRapportZoomPanneauSecondaire;
    // Segments of the right panel.
    static constexpr int kSegmentExemples = 0;
    static constexpr int kSegmentDefinitions = 1;

    explicit CooccurrencesViewController(QWidget* parent = nullptr);
    ~CooccurrencesViewController() override;
    // The factory's maker.
    static std::unique_ptr<IVuePage> Cree(QWidget* parent);

    CtrlCombinatoire* controleur() const { return monCtrl; }
    CtrlDictionnaires* monCtrlDefSecondaire() const { return monCtrlDefinitions; }
    QuilWebView* monWV() const { return maVuePanneau; }
    DCBoutonSegmente* monBoutonSegmente() const { return monSegmente; }
    QSplitter* monSplitView() const { return monSplit; }
    CombiDelegate* monDelegate() const { return maDelegate; }
    bool jeRetablisUnEtat() const { return monRetablissement; }

    // ---- Hooks
    // The outline's own menu becomes the window's menu of its lists.
    void setCtrlFen(FenDictionnairesCocoa* fenetre) override;
    std::optional<CtrlDictionnaires*> monOuvrage() override;
    // Null: true, nothing changes; the controller held: false; another: held (when it is a
    // co-occurrences controller), true.
    bool prendsOuvrage(CtrlDictionnaires* ctrl) override;
    void prendsCtrlDefSecondaire(CtrlDictionnaires* ctrl) override { monCtrlDefinitions = ctrl; }
    // A secondary controller's page goes to the right panel (segment 1); the page's own controller
    // rebuilds the outline from its current results, with the default selection unless a state is
    // being restored.
    void afficheToi(CtrlDictionnaires* ctrl) override;
    void remplisEtat(EtatAbstrait* etat, CtrlDictionnaires* ctrl) override;
    void retablisEtat(const EtatAbstrait* etat, CtrlDictionnaires* ctrl) override;
    // The right panel at eleven twelfths, the outline at the factor itself.
    void MetsFacteurTexte(double facteur) override;
    // The co-occurrences, then definitions and phrases.
    std::vector<int> ouvragesPourMenuContextuel() override { return {5, 17}; }
    // A link of the right panel goes to the secondary definitions controller (dropped without one).
    bool webViewLienCliquay(QuilWebView* webView, const std::optional<UniChaine>& lien) override;
    // The right panel's loads scroll to the first highlighted word.
    void ChargementTermine(QuilWebView& vue, bool reussi) override;
    // On a ready printer: the outline's rows; nothing without results.
    void Imprime(std::shared_ptr<QPrinter> imprimante, const QString& titre, std::function<void(bool)> fin) override;

    // ---- The outline
    // Every row again from the results (null: none, an empty outline).
    void prendsResultats(const ResultatsCombis* resultats, bool selectionDeDefaut);
    // The revealer on, the rows open by default opened, the first co-occurrence selected; with none
    // selected, the examples panel emptied.
    void selectionDeDefaut();
    void selectionAChange();
    void prendsSelectionListe();
    void doubleCliqueLigne();
    // Rebuilt at each opening: the lookups of a co-occurrence (tag 5, and 17 when its title differs),
    // the replace item, a separator, then the outline's own items. The menu belongs to the page.
    QMenu* menuPourItem(LigneDOV* item);
    // The entry of the selected row; null for none or a title row.
    const EntreeCombi* donneEntreeSelectionnee() const;

    // ---- The right panel and the titles
    // -1 keeps the segment shown.
    void affichePanneauDroite(int segment);
    void cliqueBoutonSegmente();
    void afficheDocument(const UniChaine& xml);
    // "   title" in the first column's header (room for the revealer); a column's own title.
    void afficheTitre(const UniChaine& titre);
    void afficheTitre(const UniChaine& titre, ClefDOV colonne);
    const TexteAttribue& titreAffiche() const { return monTitre; }
    // The page XML of examples (a paragraph each, escaped), through the examples sheet; empty without.
    static UniChaine XMLExemples(const UniChaine& exemples);

    // ---- Printing with the print dialog: the outline with results, else the title and the note.
    void print();
    // The window's commands this page takes part in.
    bool ExecuteCommandePage(eCommandePage commande) override;

private:
    CooccurrencesViewController(CombiDataSource* source, CombiDelegate* delegate, QWidget* parent);

    QSplitter* monSplit;
    CombiDataSource* maSource;
    CombiDelegate* maDelegate;
    CouleurFondView* monFondBouton;
    DCBoutonSegmente* monSegmente;
    QuilWebView* maVuePanneau;
    CtrlCombinatoire* monCtrl = nullptr;
    CtrlDictionnaires* monCtrlDefinitions = nullptr;
    TexteAttribue monTitre;
    bool monRetablissement = false;
};
