#pragma once

// DOutlineView: the outline of the dictionary pages with tree-shaped results. Over QTreeView it
// shows a tree of LigneDOV rows through its data source and adds:
//  - a filter driven by the data source's three search values, run over the whole tree before
//    every reload, with the number of matching rows sent in notificationRechercheDOutlineView;
//  - long lists truncated to five rows and a clickable truncation row;
//  - arrow keys that move between data rows (Ctrl: to the first row of the next group);
//  - searches by text or by predicate;
//  - a selection that survives reloads (the rows carry a selection mark);
//  - reloads coalesced through counter tokens;
//  - a saved state (EtatDOutlineView), copy to the clipboard, and a context menu asked of the
//    delegate.
//
// Rows are numbered as shown, from the top, through expanded rows only.
//
// Tokens refer to the view's counter: they must not outlive the view.

#include "fondation/CentreNotifications.h"
#include "fondation/EtatDOutlineView.h"
#include "fondation/LigneDOV.h"
#include "fondation/qt/DOutlineViewDataSource.h"
#include "fondation/qt/DOutlineViewDelegate.h"
#include "vitrane/noyau/TexteAttribue.h"

#include <QPointer>
#include <QTreeView>
#include <QVariantMap>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QMenu;
class StJetonCompteur;

// The notification of a filter pass (kNotificationRechercheDOutlineView) and its one entry
// (kCleCardinalitayDOutlineView): the number of matching rows.

class DOutlineView : public QTreeView, public IOutlineViewDOV {
    Q_OBJECT

public:
    explicit DOutlineView(QWidget* parent = nullptr);
    ~DOutlineView() override;

    // Also the view's model. Not owned.
    void setDataSource(DOutlineViewDataSource* source);
    DOutlineViewDataSource* dataSource() const { return maSource; }
    // Also the view's item delegate. Not owned; null: Qt's behaviour.
    void setDelegate(DOutlineViewDelegate* delegate);
    DOutlineViewDelegate* delegate() const { return monDelegate; }
    // The menu shown when the delegate gives none of its own.
    void setMenu(QMenu* menu);
    QMenu* menu() const;

    // ---- Reloading
    // Filters the tree, opens the way to the marked row, shows the rows again in their states and,
    // with `reselection`, selects the marked row.
    void reloadData(bool reselection = true);
    // The filter pass alone, with its notification.
    void filtreRacine();
    // Alive tokens hold reloads back; the last one to go reloads, unless it is a holding one.
    std::unique_ptr<StJetonCompteur> creeJetonReloadData();
    std::unique_ptr<StJetonCompteur> creeJetonEmpecheReloadData();

    // ---- Selection
    LigneDOV* donneItemSelectionne() const;
    std::vector<LigneDOV*> donneItemsSelectionnes() const;
    // Selects the row alone; null or a row not shown deselects everything.
    void remetsSelection(LigneDOV* item);
    // The "Premiere" text of the one selected row; "" otherwise.
    UniChaine donneSelection() const;
    void scrolleJusquAItem(LigneDOV* item);
    bool contientSeulement() const { return false; }
    void selectionnePremiereFeuille();
    bool selectionneProchaineLigne(bool versLeBas);
    void selectionnePremiereLigneConteneurSuivant(bool versLeBas);

    // ---- Opening and closing
    void ouvreOuFermeLigne(LigneDOV* ligne);
    void ouvreLigneEtEnfants(LigneDOV* ligne, bool seulementParDefaut);
    void ouvreToutesLesLignes(bool seulementParDefaut);
    void fermeToutesLesLignes(LigneDOV* ligne);
    void ouvreToiEtTesAscendants(LigneDOV* ligne);
    void premierClicSurConteneur(bool oui) { monPremierClicSurConteneur = oui; }
    bool DonnePremierClicSurConteneur() const { return monPremierClicSurConteneur; }

    // ---- Searches (true when a row was found and selected)
    bool cherche(const UniChaine& chaine, bool versLeBas, bool respecterCasse, bool boucle,
                 std::int32_t typeRecherche);
    bool chercheParFonction(FonctionRechercheDOV fonction, void* contexte);
    bool chercheAvecParam(sParamRechercheDOV& param);

    // ---- Saved state
    EtatDOutlineView donneEtat();
    void retablisEtat(const EtatDOutlineView& etat);

    // ---- Sorting: the descriptors in priority order; a change has the data source sort.
    const std::vector<DescripteurTri>& sortDescriptors() const { return mesDescripteursTri; }
    void setSortDescriptors(std::vector<DescripteurTri> descripteurs);

    // ---- Type-select: typed letters select the next row that starts with them (on by default).
    void setAllowsTypeSelect(bool permis) { monTypeSelect = permis; }
    bool allowsTypeSelect() const { return monTypeSelect; }
    void keyboardSearch(const QString& texte) override;

    // ---- Clipboard, drag, menu
    void copy();
    Qt::DropActions draggingSourceOperationMask() const { return Qt::CopyAction; }
    // The menu of a context click at a point of the viewport, after the selection it makes; null
    // for none.
    QMenu* menuForEvent(const QPoint& position);

    // ---- Rows as shown
    int numberOfRows() const;
    LigneDOV* itemAtRow(int rangee) const;
    int rowForItem(const LigneDOV* item) const;
    int levelForRow(int rangee) const;
    // The selected row (the current one when selected, else the last selected); −1 for none.
    int selectedRow() const;
    // The row of the last click; −1 for none.
    int clickedRow() const;
    LigneDOV* DonneItemClique() const;
    // The keyboard modifiers of the last press or double click (what the double-click action reads).
    Qt::KeyboardModifiers DonneModificateursClic() const { return mesModificateursClic; }
    // Has the view measure every row again (after a change of text size).
    void noteHeightOfAllRowsChanged();

    // ---- What the rows ask of the view
    bool isItemExpandable(const LigneDOV& ligne) override;
    bool isItemExpanded(const LigneDOV& ligne) override;
    void expandItem(LigneDOV& ligne) override;
    void collapseItem(LigneDOV& ligne) override;
    std::vector<ClefDOV> DonneIdentifiantsColonnes() override;
    IDataSourceDOV* DonneDataSourceDOV() override;

    // ---- Printing keeps these
    std::vector<double>& largeursDesColonnesPourImpression() { return mesLargeursPourImpression; }
    std::optional<TexteAttribue>& noteAImprimer() { return maNoteAImprimer; }
    QRect& frameAvantImpression() { return monFrameAvantImpression; }
    QPoint& positionScroll() { return maPositionScroll; }
    // Something kept alive while the view needs it (a printing job).
    void setKeepAlive(std::shared_ptr<void> objet) { monKeepAlive = std::move(objet); }
    const std::shared_ptr<void>& keepAlive() const { return monKeepAlive; }

signals:
    // After every filter pass; { "Cardinalitay": number of matching rows (0 for an empty filter) }.
    void notificationRechercheDOutlineView(const QVariantMap& infos);

protected:
    void keyPressEvent(QKeyEvent* evenement) override;
    void contextMenuEvent(QContextMenuEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseDoubleClickEvent(QMouseEvent* evenement) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* evenement = nullptr) const override;
    // Shows the menu; separate so that a view can show it another way.
    virtual void AfficheMenu(QMenu* menu, const QPoint& positionGlobale);

private:
    void outlineViewSelectionDidChange();
    void SurDeplie(const QModelIndex& index);
    void SurReplie(const QModelIndex& index);
    void SurClic(const QModelIndex& index);
    void SurDoubleClic(const QModelIndex& index);
    void SurClicEnTete(int section);
    void SurValeurRecherche();
    void MetsIndicateurTri();
    void SelectionneSeul(const QModelIndex& index);
    QModelIndex IndexSelectionne() const;
    std::uint64_t FiltreSansNotifier();
    void NotifieCardinalitay(std::uint64_t cardinalitay);
    // The rows as shown, from the top; cached until the model or an opening changes them.
    const std::vector<QModelIndex>& DonneRangees() const;
    void OublieRangees() { mesRangees.reset(); }
    LigneDOV* DonneLigne(const QModelIndex& index) const;
    QModelIndex DonneIndex(const LigneDOV* ligne) const;

    // Watched, not owned: either may go first.
    QPointer<DOutlineViewDataSource> maSource;
    QPointer<DOutlineViewDelegate> monDelegate;
    QPointer<QMenu> monMenu;
    bool monPremierClicSurConteneur = false;
    bool monTypeSelect = true;
    std::uint64_t compteurReloadData = 0;
    std::vector<DescripteurTri> mesDescripteursTri;
    QPersistentModelIndex monIndexClique;
    Qt::KeyboardModifiers mesModificateursClic;
    mutable std::optional<std::vector<QModelIndex>> mesRangees;
    std::vector<QMetaObject::Connection> mesConnexionsSource;

    std::vector<double> mesLargeursPourImpression;
    std::optional<TexteAttribue> maNoteAImprimer;
    QRect monFrameAvantImpression;
    QPoint maPositionScroll;
    std::shared_ptr<void> monKeepAlive;
};
