#pragma once

// Cells of the lists as widgets, drawn by an item delegate.
//
// A CelluleTableVue is the content of one cell: a title field, an optional image, a tooltip, a
// value (the row's object, often a QVariantMap) and the background style of its row. The delegate
// keeps one cell per kind and reuses it for every row it draws: it gives the cell the row's value
// and background style, sizes it to the cell's rectangle and renders it there. Cells that take
// input beyond what the list does (buttons) are placed as index widgets instead.
//
// Background style: 1 (dark) is the selected row of the focused list in the active window, where
// text is drawn white; every other row is 0 (light).

#include "fondation/qt/ChampTexte.h"

#include <QLabel>
#include <QPointer>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

enum eStyleFond : int {
    kStyleFondClair = 0,
    kStyleFondFonce = 1,
    kStyleFondSureleve = 2,
    kStyleFondEnfonce = 3,
};

// The style of a row drawn with these options: dark when selected in the focused list of the active
// window (a list without a widget counts as focused).
eStyleFond DonneStyleFondPour(const QStyleOptionViewItem& option);

// A value reached from an object by a dotted path: the first key is a property of the object, each
// next one a key of a map or a property of an object. An invalid QVariant when a step is missing.
QVariant DonneValeurPourChemin(const QObject* racine, const QString& chemin);

class CelluleTableVue : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QVariant objectValue READ DonneValeurObjet WRITE MetsValeurObjet)

public:
    explicit CelluleTableVue(QWidget* parent = nullptr);

    virtual void MetsValeurObjet(const QVariant& valeur);
    const QVariant& DonneValeurObjet() const { return maValeur; }

    virtual void MetsStyleFond(eStyleFond style);
    eStyleFond DonneStyleFond() const { return monStyleFond; }

    ChampTexte* DonneChampTexte() const { return monChampTexte; }
    QLabel* DonneVueImage() const { return maVueImage; }
    void MetsChampTexte(ChampTexte* champ) { monChampTexte = champ; }
    void MetsVueImage(QLabel* vue) { maVueImage = vue; }

    // Whether the row's title can be edited now, the editor to open, where it goes (in the cell's
    // coordinates) and the end of an edit with the editor's text.
    virtual bool EstEditable() const { return false; }
    virtual QWidget* CreeEditeur(QWidget* parent);
    virtual QRect DonneCadreEditeur() const;
    virtual void TermineEdition(QWidget* editeur) {}

    // Called by the delegate before the cell serves another row.
    virtual void PrepareReutilisation() {}

private:
    QVariant maValeur;
    eStyleFond monStyleFond = kStyleFondClair;
    QPointer<ChampTexte> monChampTexte;
    QPointer<QLabel> maVueImage;
};

// Paints the row background (and its selection) of a list drawn with cell widgets. The platform's
// own row drawing unless a list needs its own.
class CelluleRangeeSourceList {
public:
    virtual ~CelluleRangeeSourceList() = default;
    virtual void drawSelectionInRect(QPainter* peintre, const QStyleOptionViewItem& option) const;
};

class DelegueCellulesVues : public QStyledItemDelegate {
    Q_OBJECT
    Q_PROPERTY(double textSizeMultiplier READ DonneMultiplicateurTaille WRITE MetsMultiplicateurTaille)

public:
    // The row's value is read from this role, else from the display role.
    static constexpr int kRoleValeurObjet = Qt::UserRole + 0x2A0;

    // Which kind of cell a row takes (0 when the list has one kind), and how to make one.
    using Genre = std::function<int(const QModelIndex&)>;
    using Fabrique = std::function<CelluleTableVue*(int genre)>;
    // Called after the cell took the row's value, before it is drawn or edited: the place for the
    // owner to set what the value does not carry.
    using Configuration = std::function<void(CelluleTableVue&, const QModelIndex&)>;

    explicit DelegueCellulesVues(Fabrique fabrique, QObject* parent = nullptr);
    ~DelegueCellulesVues() override;

    void MetsGenre(Genre genre) { monGenre = std::move(genre); }
    void MetsConfiguration(Configuration configuration) { maConfiguration = std::move(configuration); }
    void MetsVueRangee(std::shared_ptr<const CelluleRangeeSourceList> vue);

    // Cells that have a text size take it (property "textSizeMultiplier").
    void MetsMultiplicateurTaille(double facteur);
    double DonneMultiplicateurTaille() const { return monMultiplicateur; }

    // The cell prepared for a row as it would be drawn with these options.
    CelluleTableVue* DonneCellule(const QModelIndex& index, const QStyleOptionViewItem& option) const;

    void paint(QPainter* peintre, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* evenement, QAbstractItemView* vue, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editeur, const QModelIndex& index) const override;
    void setModelData(QWidget* editeur, QAbstractItemModel* modele, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editeur, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void destroyEditor(QWidget* editeur, const QModelIndex& index) const override;

private:
    CelluleTableVue* CellulePourGenre(int genre) const;

    Fabrique maFabrique;
    Genre monGenre;
    Configuration maConfiguration;
    std::shared_ptr<const CelluleRangeeSourceList> maVueRangee;
    double monMultiplicateur = 1.0;
    mutable std::map<int, std::unique_ptr<CelluleTableVue>> mesCellules;
    mutable QPersistentModelIndex monIndexEnEdition;
};
