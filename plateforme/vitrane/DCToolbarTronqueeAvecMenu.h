#pragma once

// DCToolbarTronqueeAvecMenu: a bar of buttons laid out from the left, one after the other. When they
// do not all fit, a chevron takes the right end and the buttons that no longer fit are hidden; the
// chevron opens an overflow menu of them. The menu is rebuilt each time it opens: its delegate
// gives fresh buttons, in the bar's order, from which the menu takes those past the last shown
// (the homographs with short categories); without a delegate, the hidden buttons themselves. Each
// entry clicks its button (a pop-up's entries choose its item).
//
// The bar owns its buttons and lays them out again whenever its width changes (quil_layout does it
// at once). Colours: the background (none: the bar paints nothing) and the chevron's.
//
// Main thread only.

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

class DCToolbarTronqueeAvecMenu;
class QMenu;
class QToolButton;

class IDCToolbarTronqueeAvecMenuDelegue {
public:
    virtual ~IDCToolbarTronqueeAvecMenuDelegue() = default;
    // New buttons standing for every button of the bar, in its order; the menu takes them over.
    virtual QList<QWidget*> toolbarTronqueeAvecMenuBoutonsTronques(DCToolbarTronqueeAvecMenu* barre) = 0;
};

class DCToolbarTronqueeAvecMenu : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMarge = 4;
    static constexpr int kEspacement = 4;
    static constexpr int kLargeurChevron = 22;

    explicit DCToolbarTronqueeAvecMenu(QWidget* parent = nullptr);
    ~DCToolbarTronqueeAvecMenu() override;

    // Replaces the buttons (the previous ones are deleted); they are laid out at the next layout.
    void setBoutons(const QList<QWidget*>& boutons);
    const QList<QWidget*>& boutons() const { return mesBoutons; }
    // Gives the buttons back (the caller owns them, hidden, without parent) and empties the bar: a
    // button that leaves the bar for a while survives it.
    QList<QWidget*> rendsBoutons();
    // Lays the buttons out in the bar's width now.
    void quil_layout();

    // After a layout: how many buttons show (the first ones), those hidden, and the chevron.
    int nombreBoutonsAffiches() const { return monNombreAffiches; }
    QList<QWidget*> boutonsTronques() const { return mesBoutons.mid(monNombreAffiches); }
    bool chevronVisible() const;
    QToolButton* chevron() const { return monChevron; }

    void setDelegue(IDCToolbarTronqueeAvecMenuDelegue* delegue) { monDelegue = delegue; }
    IDCToolbarTronqueeAvecMenuDelegue* delegue() const { return monDelegue; }
    void setCouleurChevron(const QColor& couleur);
    QColor couleurChevron() const { return maCouleurChevron; }
    // Invalid: no background of its own.
    void setCouleurFond(const QColor& couleur);
    QColor couleurFond() const { return maCouleurFond; }

    // The overflow menu, filled as the chevron opens it.
    QMenu* menuDebordement();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;

private:
    void RemplisMenu();
    void AjusteImageChevron();

    QList<QWidget*> mesBoutons;
    int monNombreAffiches = 0;
    QToolButton* monChevron;
    QMenu* monMenu;
    // The delegate's buttons behind the menu's entries, until the next filling.
    QList<QPointer<QWidget>> mesBoutonsMenu;
    IDCToolbarTronqueeAvecMenuDelegue* monDelegue = nullptr;
    QColor maCouleurChevron;
    QColor maCouleurFond;
};
