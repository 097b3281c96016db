#pragma once

// ListeDicoPersoVC: the left pane of the personal-dictionaries window. A tree of sections ("Mes
// dictionnaires" first, then the controller's others) whose rows are the dictionaries, drawn with the
// source-list cells (icon, name, word count); renamed in place, with a context menu and an action
// pop-up rebuilt on each opening, and drops of words (from the list of words) and of dictionary files.
// VueListeDicosImpl is the list as the controller drives it.

#include "dicoperso/VuesListesDicoPerso.h"
#include "fondrel/UniChaine.h"

#include <QAbstractItemModel>
#include <QString>
#include <QTreeView>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

class CtrlFenetreDicoPerso;
class FenDicoPersoCocoa;
class ListeDicoPersoVC;
class QMenu;
class QToolButton;

// The private drag type of the words of the list of words: it carries no data, the drop reads the
// controller's selection.
inline constexpr char kTypeListeDeMots[] = "application/x-quillane-liste-de-mots";

class VueListeDicosImpl : public VueListeDicosAbs {
public:
    VueListeDicosImpl(ListeDicoPersoVC& vc, IFenetreListesDicoPerso& fenetre) : VueListeDicosAbs(fenetre), monVC(&vc) {}
    void EditeNomDico(unsigned char identifiant) override;
    bool EstEnFocus() const override;
    void Redessine(int sorte, const ItemDicoPerso* entree) override;
    void SelectionneDico(int identifiant) override;
    void SelectionneDicos(const std::vector<int>& identifiants) override;

private:
    ListeDicoPersoVC* monVC;
};

struct ElementListeDicos {
    QString chaine;
    int cardinalitay = -1;
    QString icone;
    int identificateur = 0;
    bool selectionnable = false;
    bool modifiable = false;
    QString toolTip;
};

struct SectionListeDicos {
    QString chaine;
    std::vector<ElementListeDicos> enfants;
};

// Sections at the top level, their dictionaries below.
class ModeleListeDicos : public QAbstractItemModel {
    Q_OBJECT
public:
    static constexpr int kRoleIdentificateur = Qt::UserRole + 1;
    using QAbstractItemModel::QAbstractItemModel;

    void Remplace(std::vector<SectionListeDicos> sections);
    const std::vector<SectionListeDicos>& DonneSections() const { return mesSections; }
    QModelIndex IndexPour(int identificateur) const;
    // The element of a row; null for a section.
    const ElementListeDicos* Element(const QModelIndex& index) const;

    QModelIndex index(int rangee, int colonne, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& = {}) const override { return 1; }
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<SectionListeDicos> mesSections;
};

// The outline: a right click on an unselected row selects that row alone before the menu opens; it
// hands drags to its view controller.
class OutlineViewSelectContextuel : public QTreeView {
    Q_OBJECT
public:
    explicit OutlineViewSelectContextuel(ListeDicoPersoVC& vc, QWidget* parent = nullptr);

protected:
    void contextMenuEvent(QContextMenuEvent* evenement) override;
    void dragEnterEvent(QDragEnterEvent* evenement) override;
    void dragMoveEvent(QDragMoveEvent* evenement) override;
    void dropEvent(QDropEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;

private:
    ListeDicoPersoVC* monVC;
};

// The operation a drop of the selected words gives on a dictionary's row.
enum class OperationDepot { Aucune, Copie, Deplacement };
// Words from the selected dictionary onto `identificateurCible`: refused on the same dictionary, on a
// read-only one or without exactly one selected; a copy when `copieDemandee` (Ctrl held) or the source
// is read-only, else a move.
OperationDepot DonneOperationDepotMots(CtrlFenetreDicoPerso& ctrl, int identificateurCible, bool copieDemandee);
// Dropped files are accepted when each is a ".qlf" file or an older personal dictionary.
bool SontFichiersDicosAcceptables(const std::vector<UniChemin>& chemins);

class ListeDicoPersoVC : public QWidget {
    Q_OBJECT
public:
    ListeDicoPersoVC(FenDicoPersoCocoa& fenDicoPerso, QWidget* parent = nullptr);
    ~ListeDicoPersoVC() override;

    VueListeDicosAbs* vueAbs() const { return monVueAbs.get(); }
    QTreeView* outlineView() const { return monOutlineView; }
    ModeleListeDicos* modele() const { return monModele; }
    QToolButton* boutonAjoutDico() const { return monBoutonAjoutDico; }
    QToolButton* boutonAction() const { return monBoutonAction; }
    QMenu* menuContextuel() const { return monMenuContextuel; }
    // Once the controller exists.
    void installeInfobulles();

    bool estEnFocus() const;
    void selectionneElements(const std::vector<int>& identifiants);
    void editerNomDicoPerso(unsigned char identifiant);
    void redessinesToi(int sorte, const ItemDicoPerso* entree);
    // The menu about to open, built again: the pop-up's (`popUp`) or the context menu; `drapeaux` 2
    // adds the rebuild command (Alt held).
    void construisMenu(QMenu* menu, bool popUp, int drapeaux);
    void creerDico();
    void ajoutDico();
    // The rename's end: the entry takes the new name and its files follow.
    void termineRenommage(int identificateur, const UniChaine& titre);

    // The row of one entry of the controller.
    ElementListeDicos creeItemDico(const ItemDicoPerso& entree) const;
    // Drops (the outline forwards them).
    bool accepteDepotMots(int identificateurCible, bool copieDemandee);
    bool accepteDepotFichiers(const std::vector<UniChemin>& chemins);

private:
    friend class OutlineViewSelectContextuel;
    CtrlFenetreDicoPerso* ctrl() const;
    void signaleSelection();
    // The section of an entry (created when missing): the controller's title for it.
    SectionListeDicos& sectionPour(std::vector<SectionListeDicos>& sections, const ItemDicoPerso* entree) const;

    FenDicoPersoCocoa* monFenDicoPerso;
    std::unique_ptr<VueListeDicosImpl> monVueAbs;
    ModeleListeDicos* monModele;
    OutlineViewSelectContextuel* monOutlineView;
    QToolButton* monBoutonAjoutDico;
    QToolButton* monBoutonAction;
    QMenu* monMenuContextuel;
    QMenu* monMenuAction;
    bool monIgnoreSelectionDidChange = false;
};
