#pragma once

// The thumbnails of the illustrated dictionary's page: one model object per illustration of the word
// (VignetteCollectionItem), shown in the page's collection by a VignetteView, with its menu of parts in
// a white pop-up (PopUpButtonBlanc).
//
// A thumbnail loads its picture and its menu lazily, the first time it is displayed, and keeps them.
// Once selected it shows its pop-up: the screen (indentation 0), its sub-images (1) and their labels
// (2); choosing a sub-image highlights it on the picture (VignetteVisuel), and a click on the picture
// chooses the sub-image under it. The page (IFenIllustrations) builds the menu's items, filtering the
// excluded tags, and shows the labels chosen.
//
// Main thread only.

#include "lexivor/DonneesVisuelFormatQuillane.h"
#include "vitrane/DCCollectionView.h"

#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <cstdint>

class QAction;
class QLabel;
class QMenu;
class QToolButton;
class PopUpButtonBlanc;
class VignetteCollectionItem;

// What a thumbnail asks of the page that shows it.
class IFenIllustrations {
public:
    virtual ~IFenIllustrations() = default;
    // Appends an item (title, indentation, tag, the thumbnail as its represented object) when the tag
    // is allowed.
    virtual void ajouterMenuItemAvecTitre(const UniChaine& titre, int indentation, std::uint32_t tag,
                                          VignetteCollectionItem* item, QMenu* menu) = 0;
    // The same, placed under the item of the label `sousEtiquette` and the deeper items after it.
    virtual void ajouterMenuItemAvecTitre(const UniChaine& titre, int indentation, std::uint32_t tag,
                                          VignetteCollectionItem* item, QMenu* menu, std::uint32_t sousEtiquette) = 0;
    // A label chosen in a thumbnail's pop-up.
    virtual void afficherEtiquette(QAction* item) = 0;
    // The thumbnails' chosen sub-images, into the page controller.
    virtual void sauvegarderEtiquettesSelectionnees() = 0;
};

// The menu items' facts, kept as properties of each QAction.
namespace ElementMenuVignette {
// The title as the data give it (the item's text carries the indentation).
QString titre(const QAction* action);
int indentation(const QAction* action);
std::uint32_t tag(const QAction* action);
VignetteCollectionItem* objet(const QAction* action);
// A new item of `menu`'s parent's kind, not added to any menu.
QAction* cree(QMenu* menu, const UniChaine& titre, int indentation, std::uint32_t tag, VignetteCollectionItem* objet);
} // namespace ElementMenuVignette

class VignetteCollectionItem : public QObject {
    Q_OBJECT
public:
    // Over the shared picture data (null: no picture, no menu).
    VignetteCollectionItem(std::uint32_t typIllustration, IFenIllustrations* page,
                           const visuel::DonneesVisuelFormatQuillane* donnees =
                               visuel::DonneesVisuelFormatQuillane::PreteInstance());
    ~VignetteCollectionItem() override;

    // Loaded on first request.
    const QImage& image();
    QMenu* menu();
    void setImage(const QImage& image);
    void setMenu(QMenu* menu);
    const QByteArray& donneesImage() const { return mesDonneesImage; }
    void setDonneesImage(const QByteArray& donnees) { mesDonneesImage = donnees; }
    void setRectsSelection(const QMap<QString, QRectF>& rects) { mesRectsSelection = rects; }
    std::uint32_t etiquette() const { return monEtiquette; }
    void setEtiquette(std::uint32_t etiquette) { monEtiquette = etiquette; }
    std::uint32_t typIllus() const { return monTypIllus; }
    visuel::IdEcran idEcran() const { return visuel::IdEcran(monNoEcran, static_cast<std::uint32_t>(monNoSousEcran)); }
    bool estCharge() const { return monEstCharge; }

    bool vignetteSelectionnee() const { return maVignetteSelectionnee; }
    void setVignetteSelectionnee(bool selectionnee);
    bool selected() const { return maVignetteSelectionnee; }
    void setSelected(bool selectionnee) { setVignetteSelectionnee(selectionnee); }

    int selectedIndex() const { return monSelectedIndex; }
    // A new index saves the page's choices and shows the item when it is the screen or a sub-image.
    void setSelectedIndex(int index);
    // Stores the index and tells its observers, nothing more.
    void _setSelectedIndex(int index);

    // The pop-up's action: its chosen item goes to the page.
    void laSelectionAChange(PopUpButtonBlanc* bouton);
    // More than one selection rectangle.
    bool permetLaSelection() const { return mesRectsSelection.size() > 1; }
    QList<QRectF> rectanglesPermettantLaSelection() const { return mesRectsSelection.values(); }
    // The label of the first rectangle holding the point (fractions, origin top left); 0 for none.
    std::uint32_t sousImageAuxCoordonnees(QPointF point) const;
    // Shows the item's sub-image (null: the item at the selected index).
    void changerLaSelection(QAction* item);
    bool validateMenuItem(QAction*) const { return true; }

signals:
    void imageChanged();
    void selectedIndexChanged(int index);
    void vignetteSelectionneeChanged(bool selectionnee);

private:
    void lazyLoading();
    QImage ImageSimple() const;

    std::uint32_t monTypIllus;
    QPointer<QObject> monTabObjet; // the page, when it is a QObject: its lifetime is watched
    IFenIllustrations* monTab;
    const visuel::DonneesVisuelFormatQuillane* mesDonnees;
    int monSelectedIndex = 0;
    QImage monImage;
    bool monImageDonnee = false;
    std::uint32_t monNoEcran = 0;
    int monNoSousEcran = 0;
    QByteArray mesDonneesImage;
    std::uint32_t monEtiquette = 0;
    QPointer<QMenu> monMenu;
    QMap<QString, QRectF> mesRectsSelection;
    bool maVignetteSelectionnee = false;
    bool monEstCharge = false;
};

// The white pop-up of a selected thumbnail: the chosen item's title in bold white (black when
// printing), and while the mouse is inside a small white triangle right of it.
class PopUpButtonBlanc : public QWidget {
    Q_OBJECT
public:
    explicit PopUpButtonBlanc(QWidget* parent = nullptr);

    void setMenu(QMenu* menu);
    QMenu* menu() const { return monMenu; }
    int indexOfSelectedItem() const { return monIndex; }
    void selectItemAtIndex(int index);
    QAction* selectedItem() const;
    // Pops the menu up under the button (the user's click does the same).
    void ouvreMenu();
    // The menu shown (null when closed).
    QMenu* menuOuvert() const { return monMenuOuvert; }
    void setPourImpression(bool impression);
    bool pourImpression() const { return monImpression; }
    bool mouseInside() const { return monMouseInside; }

    // The title's rectangle: the bounds inset by 15 left and right; a shorter title centred at its own width.
    QRectF titleRectAvecTitre(const QString& titre) const;
    static QFont PoliceTitre();

signals:
    // The user chose an item (the pop-up's action).
    void activated(int index);

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void enterEvent(QEnterEvent* evenement) override;
    void leaveEvent(QEvent* evenement) override;

private:
    QPointer<QMenu> monMenu;
    QPointer<QMenu> monMenuOuvert;
    int monIndex = -1;
    bool monImpression = false;
    bool monMouseInside = false;
};

// One thumbnail in the collection: the picture (164 × 113 points), the pop-up under it and the
// enlargement button, 184 × 165 points in all.
class VignetteView : public QWidget, public DCCollectionItemView {
    Q_OBJECT
public:
    static QSize taille() { return {184, 165}; }
    // The picture area inside the view.
    static QRect rectImage() { return {10, 8, 164, 113}; }

    explicit VignetteView(QWidget* parent = nullptr);
    ~VignetteView() override;

    void setObjetConnectay(QObject* objet) override;
    QObject* objetConnectay() const override { return monItem; }
    void setCollectionView(DCCollectionView* collection) override { monCollectionView = collection; }
    DCCollectionView* collectionView() const override { return monCollectionView; }
    void setVignetteSelectionnee(bool selectionnee) override;
    // Printing: no grey background, no enlargement button, a black title.
    void setEnImpression(bool impression) override;
    bool vignetteSelectionnee() const { return maVignetteSelectionnee; }
    // The item action, as a double click would send it.
    void simulerDoubleClic();

    QLabel* vueImage() const { return maVueImage; }
    PopUpButtonBlanc* boutonSelection() const { return monBoutonSelection; }
    QToolButton* boutonAgrandissement() const { return monBoutonAgrandissement; }
    // The rectangles with the pointing hand, in view coordinates (the cursor rectangles).
    QList<QRectF> rectanglesCurseur() const;

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void ChargeImage();

    QLabel* maVueImage;
    PopUpButtonBlanc* monBoutonSelection;
    QToolButton* monBoutonAgrandissement;
    QPointer<DCCollectionView> monCollectionView;
    QPointer<VignetteCollectionItem> monItem;
    QList<QMetaObject::Connection> mesLiens;
    bool maVignetteSelectionnee = false;
};
