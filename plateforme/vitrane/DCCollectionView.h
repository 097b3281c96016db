#pragma once

// DCCollectionView: a grid of item views of one fixed size with horizontal and vertical spacing, under
// a header band and over a footer band whose heights and drawings the delegate gives. Each model
// object (a QObject the caller owns) is shown by one item view, made by the item-view factory and
// connected to its object; the objects keep their order.
//
// One object at most is selected, by a click or with the arrow keys (Home and End too); a double click
// on an item, or Return while it is selected, is the item action. The selection's index and whether a
// previous or a next object exists are observable (signals). Return and Space go on to the parent
// when the delegate does not take the item action from the keyboard (the page's own keys).
//
// Printing: the whole grid with its header and footer, laid out at the paper's width, through the
// printing function the program gives (MetsImprimeur), with the application name and copyright given by
// setNomApp (the footer of every page).
//
// Main thread only.

#include <QPointer>
#include <QScrollArea>
#include <QString>

#include <functional>
#include <vector>

class DCCollectionView;
class QPainter;

// What an item view offers the collection (the views of the items derive from QWidget and this).
class DCCollectionItemView {
public:
    virtual ~DCCollectionItemView() = default;
    // Connects the view to its object (null disconnects it).
    virtual void setObjetConnectay(QObject* objet) = 0;
    virtual QObject* objetConnectay() const = 0;
    virtual void setCollectionView(DCCollectionView* collection) = 0;
    virtual DCCollectionView* collectionView() const = 0;
    // Whether the item is the selected one.
    virtual void setVignetteSelectionnee(bool selectionnee) = 0;
    // The collection draws for a printer (true) or the screen again.
    virtual void setEnImpression(bool /*impression*/) {}
};

// The delegate's hooks; each default is what a plain grid does.
class DCCollectionViewDelegate {
public:
    virtual ~DCCollectionViewDelegate() = default;
    virtual void collectionViewDoubleCliqueSurObjet(DCCollectionView* /*collection*/, QObject* /*objet*/) {}
    virtual void collectionViewSelectionDidChange(DCCollectionView* /*collection*/) {}
    virtual double collectionViewTailleEntete(DCCollectionView* /*collection*/) { return 0; }
    virtual double collectionViewTaillePiedDePage(DCCollectionView* /*collection*/) { return 0; }
    // `rect` in the coordinates of the grid's document (the painter's).
    virtual void collectionViewDrawEntete(DCCollectionView* /*collection*/, QPainter& /*peintre*/, const QRectF& /*rect*/) {}
    virtual void collectionViewDrawPiedDePage(DCCollectionView* /*collection*/, QPainter& /*peintre*/,
                                             const QRectF& /*rect*/) {}
};

class DCCollectionView : public QScrollArea {
    Q_OBJECT
public:
    using FabriqueVueItem = std::function<QWidget*(QWidget* parent)>;
    // Prints the grid's document (a widget laid out at the paper's width) on behalf of the collection.
    using Imprimeur = std::function<void(DCCollectionView& collection, QWidget& document)>;

    explicit DCCollectionView(QWidget* parent = nullptr);
    ~DCCollectionView() override;

    // How item views are made (each also a DCCollectionItemView) and their size in points.
    void setClasseVueItem(FabriqueVueItem fabrique, QSize tailleItem);
    void setEspacement(QSizeF espacement);
    QSizeF espacement() const { return monEspacement; }
    QSize tailleItem() const { return maTailleItem; }
    // The bands' heights are asked again (AjusteDocument) when the delegate changes.
    void setDelegate(DCCollectionViewDelegate* delegue) {
        monDelegue = delegue;
        AjusteDocument();
    }
    DCCollectionViewDelegate* delegate() const { return monDelegue; }

    // The objects shown, in order (not owned). Views are reused; the selection goes.
    void setDonnees(const std::vector<QObject*>& donnees);
    const std::vector<QObject*>& donnees() const { return mesDonnees; }
    // The view of an object's index; null outside.
    QWidget* vueItem(int index) const;

    int selectedIndex() const { return monIndex; }
    QObject* selectedObject() const;
    // An index outside the objects clears the selection.
    void setSelection(int index);
    void setSelectedObject(QObject* objet);
    bool aUnPrecedent() const { return monIndex > 0; }
    bool aUnSuivant() const { return monIndex >= 0 && monIndex + 1 < static_cast<int>(mesDonnees.size()); }
    void selectionnerPrecedent();
    void selectionnerSuivant();
    // The item action of an item view, as a double click on it.
    void itemAction(QWidget* vue);

    // ---- Printing
    void setNomApp(const QString& nomApp, const QString& copyright);
    const QString& nomApp() const { return monNomApp; }
    const QString& copyright() const { return monCopyright; }
    static void MetsImprimeur(Imprimeur imprimeur);
    // Prints through the printing function; false without one.
    bool print();
    // True while the collection draws for a printer rather than the screen.
    bool estEnImpression() const { return monImpression; }
    void setEnImpression(bool impression);

    // The grid's document (header, items, footer), for prints and pictures.
    QWidget* document() const;
    // The header band's rectangle in the document.
    QRect rectEntete() const;
    // The height of the document laid out at `largeur`.
    int hauteurPourLargeur(int largeur) const;

signals:
    void selectedIndexChanged(int index);
    void aUnPrecedentChanged(bool aUnPrecedent);
    void aUnSuivantChanged(bool aUnSuivant);

protected:
    void keyPressEvent(QKeyEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;

private:
    friend class DocumentCollection;
    void Dispose();
    // The document at the viewport's width, as high as its contents (at least the viewport).
    void AjusteDocument();
    // Columns at that width.
    int Colonnes(int largeur) const;
    QRect RectItem(int index, int largeur) const;
    void DessineBandes(QPainter& peintre);
    void CliqueDocument(QPoint point, bool double_);

    QWidget* monDocument;
    FabriqueVueItem maFabrique;
    QSize maTailleItem{100, 100};
    QSizeF monEspacement{0, 0};
    DCCollectionViewDelegate* monDelegue = nullptr;
    std::vector<QObject*> mesDonnees;
    std::vector<QWidget*> mesVues;
    int monIndex = -1;
    bool monImpression = false;
    QString monNomApp;
    QString monCopyright;
};
