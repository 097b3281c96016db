/*
 * Shows a list of objects as a centred grid of fixed-size views inside a scroll area, with one
 * selection moved by mouse, keyboard or code. The views and the delegate's bands live on an inner
 * document widget, which passes its painting, resizing and clicks back to the collection. mesVues
 * and mesDonnees run in parallel: view i shows object i, and there may be fewer views than objects
 * but not more. Selection changes end in setSelection, except the reset made by setDonnees.
 * Changes of data, spacing or viewport go through AjusteDocument, which sizes the document and so
 * places the views.
 */
#include "vitrane/DCCollectionView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

// The grid's document: the bands painted under the item views, the clicks the views let through.
class DocumentCollection : public QWidget {
public:
    explicit DocumentCollection(DCCollectionView& collection) : monCollection(collection) {}
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largeur) const override { return monCollection.hauteurPourLargeur(largeur); }
    QSize sizeHint() const override { return {width(), heightForWidth(width())}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter peintre(this);
        monCollection.DessineBandes(peintre);
    }
    // A new width can change the number of columns, so the views are placed again from here;
    // AjusteDocument relies on this after its resize.
    void resizeEvent(QResizeEvent*) override { monCollection.Dispose(); }
    // Reached when the item view under the pointer ignores the press, since Qt then offers it to
    // the parent, with the position in the document's coordinates.
    void mousePressEvent(QMouseEvent* evenement) override {
        if (evenement->button() == Qt::LeftButton)
            monCollection.CliqueDocument(evenement->position().toPoint(), false);
    }
    void mouseDoubleClickEvent(QMouseEvent* evenement) override {
        if (evenement->button() == Qt::LeftButton)
            monCollection.CliqueDocument(evenement->position().toPoint(), true);
    }

private:
    DCCollectionView& monCollection;
};

namespace {

DCCollectionView::Imprimeur& ImprimeurGlobal() {
    // One printing function shared by all collections, built at the first call, so it can be set
    // before any collection exists.
    static DCCollectionView::Imprimeur imprimeur;
    return imprimeur;
}

// A cross cast from QWidget to the item interface: null for a null view or for a widget that does
// not implement it, hence the test at the callers.
DCCollectionItemView* Item(QWidget* vue) { return dynamic_cast<DCCollectionItemView*>(vue); }

} // namespace

DCCollectionView::DCCollectionView(QWidget* parent) : QScrollArea(parent), monDocument(new DocumentCollection(*this)) {
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setWidget(monDocument);
    monDocument->setObjectName(QStringLiteral("documentCollection"));
}

// Only the links are cut here; the widgets are children of monDocument and go with it, in the base
// class's destruction.
DCCollectionView::~DCCollectionView() {
    // The views leave their objects before the objects go.
    for (QWidget* vue : mesVues)
        if (DCCollectionItemView* item = Item(vue))
            item->setObjetConnectay(nullptr);
}

void DCCollectionView::setClasseVueItem(FabriqueVueItem fabrique, QSize tailleItem) {
    maFabrique = std::move(fabrique);
    maTailleItem = tailleItem;
    // A copy, because mesDonnees is emptied below before setDonnees receives the list. Emptying
    // mesVues makes setDonnees build the views anew with the new factory and size.
    const std::vector<QObject*> donnees = mesDonnees;
    for (QWidget* vue : mesVues) {
        if (DCCollectionItemView* item = Item(vue))
            item->setObjetConnectay(nullptr);
        delete vue;
    }
    mesVues.clear();
    mesDonnees.clear();
    setDonnees(donnees);
}

void DCCollectionView::setEspacement(QSizeF espacement) {
    monEspacement = espacement;
    AjusteDocument();
}

void DCCollectionView::setDonnees(const std::vector<QObject*>& donnees) {
    // Read before the index and the objects change, to know at the end which signals are due.
    const bool avaitPrecedent = aUnPrecedent();
    const bool avaitSuivant = aUnSuivant();
    const int ancienIndex = monIndex;
    monIndex = -1;
    mesDonnees = donnees;
    // Views are reused in order; the extra ones go, the missing ones are made.
    while (mesVues.size() > mesDonnees.size()) {
        QWidget* vue = mesVues.back();
        mesVues.pop_back();
        if (DCCollectionItemView* item = Item(vue))
            item->setObjetConnectay(nullptr);
        delete vue;
    }
    while (mesVues.size() < mesDonnees.size() && maFabrique) {
        QWidget* vue = maFabrique(monDocument);
        // A factory that returns null ends the loop, which would otherwise never finish. The
        // objects left over have no view: vueItem gives null for them, though the grid's height
        // still counts them.
        if (!vue)
            break;
        // RectItem gives document coordinates, so the view must be the document's child even if
        // the factory ignored its argument.
        vue->setParent(monDocument);
        vue->resize(maTailleItem);
        if (DCCollectionItemView* item = Item(vue))
            item->setCollectionView(this);
        mesVues.push_back(vue);
    }
    for (std::size_t i = 0; i < mesVues.size(); ++i) {
        if (DCCollectionItemView* item = Item(mesVues[i])) {
            item->setObjetConnectay(mesDonnees[i]);
            item->setVignetteSelectionnee(false);
        }
        // A child added to a parent that is already visible stays hidden until it is shown.
        mesVues[i]->show();
    }
    Dispose();
    AjusteDocument();
    monDocument->update();
    if (ancienIndex != -1)
        emit selectedIndexChanged(-1);
    if (avaitPrecedent)
        emit aUnPrecedentChanged(false);
    if (avaitSuivant)
        emit aUnSuivantChanged(false);
}

QWidget* DCCollectionView::vueItem(int index) const {
    return index >= 0 && index < static_cast<int>(mesVues.size()) ? mesVues[static_cast<std::size_t>(index)] : nullptr;
}

QObject* DCCollectionView::selectedObject() const {
    return monIndex >= 0 && monIndex < static_cast<int>(mesDonnees.size()) ? mesDonnees[static_cast<std::size_t>(monIndex)]
                                                                           : nullptr;
}

void DCCollectionView::setSelection(int index) {
    // Any index outside the objects becomes -1 first, so clearing an already empty selection stops
    // at the next test and emits nothing.
    if (index < 0 || index >= static_cast<int>(mesDonnees.size()))
        index = -1;
    if (index == monIndex)
        return;
    const bool avaitPrecedent = aUnPrecedent();
    const bool avaitSuivant = aUnSuivant();
    // With no selection, vueItem(-1) is null and so is Item's answer, and nothing is unmarked.
    if (DCCollectionItemView* ancien = Item(vueItem(monIndex)))
        ancien->setVignetteSelectionnee(false);
    monIndex = index;
    if (QWidget* vue = vueItem(monIndex)) {
        if (DCCollectionItemView* item = Item(vue))
            item->setVignetteSelectionnee(true);
        ensureWidgetVisible(vue, 0, static_cast<int>(monEspacement.height()));
    }
    // The signals come after the state is complete, so a slot that reads the collection sees the
    // new selection. Going from 0 to 1 among three objects emits aUnPrecedentChanged(true) but not
    // aUnSuivantChanged, since a next object existed before and still does. The delegate is told
    // last.
    emit selectedIndexChanged(monIndex);
    if (avaitPrecedent != aUnPrecedent())
        emit aUnPrecedentChanged(aUnPrecedent());
    if (avaitSuivant != aUnSuivant())
        emit aUnSuivantChanged(aUnSuivant());
    if (monDelegue)
        monDelegue->collectionViewSelectionDidChange(this);
}

void DCCollectionView::setSelectedObject(QObject* objet) {
    // The first match wins if an object is listed twice; an object not in the list clears the
    // selection.
    const auto trouve = std::find(mesDonnees.begin(), mesDonnees.end(), objet);
    setSelection(trouve == mesDonnees.end() ? -1 : static_cast<int>(trouve - mesDonnees.begin()));
}

void DCCollectionView::selectionnerPrecedent() {
    if (aUnPrecedent())
        setSelection(monIndex - 1);
}

void DCCollectionView::selectionnerSuivant() {
    if (aUnSuivant())
        setSelection(monIndex + 1);
}

void DCCollectionView::itemAction(QWidget* vue) {
    const auto trouve = std::find(mesVues.begin(), mesVues.end(), vue);
    if (trouve == mesVues.end())
        return;
    const int index = static_cast<int>(trouve - mesVues.begin());
    setSelection(index);
    // The selection's slots have run by now and may have replaced the objects, so the index is
    // checked again before use.
    if (monDelegue && index < static_cast<int>(mesDonnees.size()))
        monDelegue->collectionViewDoubleCliqueSurObjet(this, mesDonnees[static_cast<std::size_t>(index)]);
}

void DCCollectionView::setNomApp(const QString& nomApp, const QString& copyright) {
    monNomApp = nomApp;
    monCopyright = copyright;
}

void DCCollectionView::MetsImprimeur(Imprimeur imprimeur) { ImprimeurGlobal() = std::move(imprimeur); }

bool DCCollectionView::print() {
    if (!ImprimeurGlobal())
        return false;
    // The result says that a printing function was called, not that pages came out.
    ImprimeurGlobal()(*this, *monDocument);
    return true;
}

void DCCollectionView::setEnImpression(bool impression) {
    if (monImpression == impression)
        return;
    monImpression = impression;
    // The screen's background is not printed (the scroll area fills its document's).
    monDocument->setAutoFillBackground(!impression);
    for (QWidget* vue : mesVues)
        if (DCCollectionItemView* item = Item(vue))
            item->setEnImpression(impression);
    monDocument->update();
}

QWidget* DCCollectionView::document() const { return monDocument; }

QRect DCCollectionView::rectEntete() const {
    // The delegate's hooks take a non-const collection, hence the cast in this const method; the
    // height is rounded up, 30.2 giving 31.
    const double hauteur = monDelegue ? monDelegue->collectionViewTailleEntete(const_cast<DCCollectionView*>(this)) : 0;
    return QRect(0, 0, monDocument->width(), static_cast<int>(std::ceil(hauteur)));
}

int DCCollectionView::Colonnes(int largeur) const {
    // One step is an item and the spacing after it; the spacing before the first item is taken off
    // the width. With items 100 wide, spacing 20 and a width of 540, (540 - 20) / 120 gives 4
    // columns. The result is at least 1, as RectItem and hauteurPourLargeur divide by it.
    const double pas = maTailleItem.width() + monEspacement.width();
    return std::max(1, static_cast<int>((largeur - monEspacement.width()) / (pas > 0 ? pas : 1)));
}

QRect DCCollectionView::RectItem(int index, int largeur) const {
    auto* moi = const_cast<DCCollectionView*>(this);
    const double entete = monDelegue ? monDelegue->collectionViewTailleEntete(moi) : 0;
    const int colonnes = Colonnes(largeur);
    // The grid is centred in the width; spacing around every item.
    const double largeurGrille = colonnes * (maTailleItem.width() + monEspacement.width()) + monEspacement.width();
    // In that example the grid is 4 * 120 + 20 = 500 wide, so the margin is 20. It stays at 0 when
    // a single column is wider than the document.
    const double marge = std::max(0.0, (largeur - largeurGrille) / 2);
    const int ligne = index / colonnes;
    const int colonne = index % colonnes;
    const double x = marge + monEspacement.width() + colonne * (maTailleItem.width() + monEspacement.width());
    const double y = entete + monEspacement.height() + ligne * (maTailleItem.height() + monEspacement.height());
    return QRect(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), maTailleItem.width(),
                 maTailleItem.height());
}

int DCCollectionView::hauteurPourLargeur(int largeur) const {
    auto* moi = const_cast<DCCollectionView*>(this);
    const double entete = monDelegue ? monDelegue->collectionViewTailleEntete(moi) : 0;
    const double pied = monDelegue ? monDelegue->collectionViewTaillePiedDePage(moi) : 0;
    const int colonnes = Colonnes(largeur);
    // Division rounded up: 9 objects in 4 columns take (9 + 3) / 4 = 3 lines. No object gives 0
    // lines, and the grid keeps one spacing of height.
    const int lignes = (static_cast<int>(mesDonnees.size()) + colonnes - 1) / colonnes;
    const double grille = lignes * (maTailleItem.height() + monEspacement.height()) + monEspacement.height();
    return static_cast<int>(std::ceil(entete + grille + pied));
}

void DCCollectionView::Dispose() {
    const int largeur = monDocument->width();
    for (std::size_t i = 0; i < mesVues.size(); ++i)
        mesVues[i]->setGeometry(RectItem(static_cast<int>(i), largeur));
}

void DCCollectionView::DessineBandes(QPainter& peintre) {
    if (!monDelegue)
        return;
    const int largeur = monDocument->width();
    const double entete = monDelegue->collectionViewTailleEntete(this);
    if (entete > 0)
        monDelegue->collectionViewDrawEntete(this, peintre, QRectF(0, 0, largeur, entete));
    const double pied = monDelegue->collectionViewTaillePiedDePage(this);
    if (pied > 0) {
        // Measured from the contents, not from the widget's bottom: in a viewport taller than the
        // grid, the footer stays just under the last line.
        const double haut = hauteurPourLargeur(largeur) - pied;
        monDelegue->collectionViewDrawPiedDePage(this, peintre, QRectF(0, haut, largeur, pied));
    }
}

void DCCollectionView::CliqueDocument(QPoint point, bool double_) {
    // Focus is taken wherever the click lands, so the arrow keys work afterwards; a click between
    // the items leaves the selection as it is.
    setFocus(Qt::MouseFocusReason);
    for (std::size_t i = 0; i < mesVues.size(); ++i) {
        if (!mesVues[i]->geometry().contains(point))
            continue;
        if (double_)
            itemAction(mesVues[i]);
        else
            setSelection(static_cast<int>(i));
        return;
    }
}

void DCCollectionView::keyPressEvent(QKeyEvent* evenement) {
    const int nombre = static_cast<int>(mesDonnees.size());
    const int colonnes = Colonnes(monDocument->width());
    // With nothing selected, any arrow goes to the first object. Otherwise Up and Down move by one
    // line, that is by the number of columns at the present width.
    int cible = monIndex;
    switch (evenement->key()) {
    case Qt::Key_Left:
        cible = monIndex < 0 ? 0 : monIndex - 1;
        break;
    case Qt::Key_Right:
        cible = monIndex < 0 ? 0 : monIndex + 1;
        break;
    case Qt::Key_Up:
        cible = monIndex < 0 ? 0 : monIndex - colonnes;
        break;
    case Qt::Key_Down:
        cible = monIndex < 0 ? 0 : monIndex + colonnes;
        break;
    case Qt::Key_Home:
        cible = 0;
        break;
    case Qt::Key_End:
        cible = nombre - 1;
        break;
    default:
        // Return, Space and the rest are the page's.
        evenement->ignore();
        return;
    }
    // The range is tested here because setSelection would read an index outside it as a request to
    // clear. Left on object 0 gives -1 and Up on object 2 of 4 columns gives -2: both keep the
    // selection. The key is accepted all the same.
    if (nombre > 0 && cible >= 0 && cible < nombre)
        setSelection(cible);
    evenement->accept();
}

void DCCollectionView::resizeEvent(QResizeEvent* evenement) {
    QScrollArea::resizeEvent(evenement);
    AjusteDocument();
}

void DCCollectionView::AjusteDocument() {
    const int largeur = viewport()->width();
    const QSize taille(largeur, std::max(hauteurPourLargeur(largeur), viewport()->height()));
    // The resize places the views through the document's resizeEvent. An unchanged size sends no
    // such event, yet the spacing or header may have changed, so Dispose is called directly.
    if (monDocument->size() != taille)
        monDocument->resize(taille);
    else
        Dispose();
}
