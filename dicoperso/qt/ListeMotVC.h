#pragma once

// ListeMotVC: the middle pane of the personal-dictionaries window. The words of the selected
// dictionary in a table ("Alerte", "Mot", "Categorie", "Langue") over a proxy that sorts them and
// carries the language filter; above it the filter buttons (when French and English are both
// active), below it the add-word button, the action pop-up and the button of the list of
// dictionaries. Rows of a language that cannot be used are grey and never selected. Dragging rows
// offers the private type of a list of words. VueListeMotsImpl is the list as the controller drives it.

#include "dicoperso/VuesListesDicoPerso.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

class BoutonFiltre;
class BoutonsFiltreLangue;
class CtrlFenetreDicoPerso;
class FenDicoPersoCocoa;
class ListeMotVC;
class QMenu;
class QToolButton;

class VueListeMotsImpl : public VueListeMotsAbs {
public:
    VueListeMotsImpl(ListeMotVC& vc, IFenetreListesDicoPerso& fenetre) : VueListeMotsAbs(fenetre), monVC(&vc) {}
    bool EstEnFocus() const override;
    bool SelectionneRangee(int rangee, int* identificateur) override;
    void SelectionneMots(const std::vector<int>& identificateurs) override;
    void Desactive(bool desactive) override;
    void Trie(int colonne, bool croissant) override;
    void Redessine(int sorte, const ItemMot* rangee) override;

private:
    ListeMotVC* monVC;
};

struct ElementListeMots {
    QString graphie;
    QString categorie;
    QString icone;
    unsigned identificateur = 0;
    bool selectionnable = false;
    QString langue;
    bool selectionnay = false;
};

class ModeleListeMots : public QAbstractTableModel {
    Q_OBJECT
public:
    enum eColonne { kColonneAlerte = 0, kColonneMot = 1, kColonneCategorie = 2, kColonneLangue = 3 };
    static constexpr int kRoleLangue = Qt::UserRole + 1;
    static constexpr int kRoleSelectionnay = Qt::UserRole + 2;
    static constexpr int kRoleIdentificateur = Qt::UserRole + 3;

    using QAbstractTableModel::QAbstractTableModel;

    void Remplace(std::vector<ElementListeMots> elements);
    void Ajoute(ElementListeMots element);
    void Retire(int rangee);
    void MetsAJour(int rangee, ElementListeMots element);
    // The elements of those identifiers are the last selection, the others no longer.
    void MetsSelectionnay(const std::vector<unsigned>& identificateurs);
    // The source row of an identifier; −1 when none.
    int RangeePour(unsigned identificateur) const;
    const ElementListeMots& Element(int rangee) const { return mesElements[static_cast<std::size_t>(rangee)]; }
    int Taille() const { return static_cast<int>(mesElements.size()); }
    void MetsMultiplicateur(double multiplicateur);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& index) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction | Qt::MoveAction; }

private:
    std::vector<ElementListeMots> mesElements;
    double monMultiplicateur = 1.0;
};

// The language filter: 1 French, 2 English, anything else none. A row stays when its language is the
// filter's, multilingual ("ml") or empty, or when it belongs to the last selection.
class FiltreLangueMots : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void MetsFiltre(int filtre);
    int DonneFiltre() const { return monFiltre; }

protected:
    bool filterAcceptsRow(int rangee, const QModelIndex& parent) const override;

private:
    int monFiltre = 3;
};

// The table: a right click selects an unselected row alone (when it may be selected); typing selects by
// the word column.
class TableViewSelectContextuel : public QTableView {
    Q_OBJECT
public:
    explicit TableViewSelectContextuel(ListeMotVC& vc, QWidget* parent = nullptr);
    void keyboardSearch(const QString& recherche) override;

protected:
    void contextMenuEvent(QContextMenuEvent* evenement) override;

private:
    ListeMotVC* monVC;
};

class ListeMotVC : public QWidget {
    Q_OBJECT
public:
    ListeMotVC(FenDicoPersoCocoa& fenDicoPerso, QWidget* parent = nullptr);
    ~ListeMotVC() override;

    VueListeMotsAbs* vueAbs() const { return monVueAbs.get(); }
    QTableView* tableView() const { return monTableView; }
    ModeleListeMots* modele() const { return monModele; }
    FiltreLangueMots* arrayController() const { return monFiltre; }
    QToolButton* boutonAjoutMot() const { return monBoutonAjoutMot; }
    QToolButton* boutonAction() const { return monBoutonAction; }
    QToolButton* boutonBarresLaterales() const { return monBoutonBarresLaterales; }
    QWidget* conteneurBoutonsFiltre() const { return monConteneurBoutonsFiltre; }
    BoutonFiltre* boutonMultilingue() const { return monBoutonMultilingue; }
    BoutonFiltre* boutonFrancais() const { return monBoutonFrancais; }
    BoutonFiltre* boutonAnglais() const { return monBoutonAnglais; }
    QMenu* menuContextuel() const { return monMenuContextuel; }
    double textSizeMultiplier() const { return monTextSizeMultiplier; }
    // Once the controller exists.
    void installeInfobulles();

    void activerBoutons(bool actif);
    bool estEnFocus() const;
    void trier(int colonne, bool croissant);
    void redessinesToi(int sorte, const ItemMot* rangee);
    bool selectionneRangee(int rangee, int* identificateur);
    void selectionneElement(const std::vector<int>& identificateurs);
    void setTextSizeMultiplier(double multiplicateur);
    // The window's filter: the buttons follow, every row is deselected, then the rows are filtered.
    void appliqueFiltre(int filtre);
    void construisMenu(QMenu* menu, bool popUp);
    void creerMot();
    // Whether the proxy row may be selected.
    bool peutSelectionner(int rangee) const;

private:
    CtrlFenetreDicoPerso* ctrl() const;
    ElementListeMots creeItemMot(const ItemMot& rangee) const;
    void metsAJourDerniereSelection();
    void selectionDidChange();
    void actionMenu(int code);

    FenDicoPersoCocoa* monFenDicoPerso;
    std::unique_ptr<VueListeMotsImpl> monVueAbs;
    ModeleListeMots* monModele;
    FiltreLangueMots* monFiltre;
    TableViewSelectContextuel* monTableView;
    QWidget* monConteneurBoutonsFiltre = nullptr;
    BoutonsFiltreLangue* monBoutonsFiltreLangue = nullptr;
    BoutonFiltre* monBoutonMultilingue = nullptr;
    BoutonFiltre* monBoutonFrancais = nullptr;
    BoutonFiltre* monBoutonAnglais = nullptr;
    QToolButton* monBoutonAjoutMot;
    QToolButton* monBoutonAction;
    QToolButton* monBoutonBarresLaterales;
    QMenu* monMenuContextuel;
    QMenu* monMenuAction;
    double monTextSizeMultiplier = 1.0;
    bool monSansDelegue = false;
};
