#pragma once

// DCPopoverWrapper: a frameless panel that shows a content view beside a rectangle of another view
// (a link of a page), on its preferred edge when the screen has room there, else on the opposite edge
// when that one is allowed. Behaviours:
//   0 application-defined: closes only when asked;
//   1 transient: any click outside it, or the program losing the focus, closes it;
//   2 semitransient: a click elsewhere in the window of its view closes it, other windows leave it.
// Escape closes it in every behaviour. It carries an information map for its owner and a callback run
// once when it closes; then it emits popoverDidClose and deletes itself.
//
// DCPopoverManager: the program's popovers kept by key (a link's identifier), so that a second click
// on the same link finds its popover and closes it. A popover that closes leaves the manager.
//
// Edges are numbered as the page views give them: 0 left (minimum x), 1 top (minimum y), 2 right
// (maximum x), 3 bottom (maximum y). Main thread only.

#include <QHash>
#include <QPointer>
#include <QRect>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class DCPopoverWrapper : public QWidget {
    Q_OBJECT

public:
    enum eComportement : int { kDefiniParApplication = 0, kTransitoire = 1, kSemiTransitoire = 2 };
    enum eBord : int { kBordMinX = 0, kBordMinY = 1, kBordMaxX = 2, kBordMaxY = 3 };
    static constexpr int kMarge = 8;
    // Room kept between the rectangle and the panel.
    static constexpr int kEcart = 4;

    // A new popover of the program's look, semitransient, every edge allowed.
    static DCPopoverWrapper* nouveauPopoverMaison();

    explicit DCPopoverWrapper(QWidget* parent = nullptr);
    ~DCPopoverWrapper() override;

    void setBehavior(eComportement comportement) { monComportement = comportement; }
    eComportement behavior() const { return monComportement; }
    // The popover takes the view over (the previous one is deleted).
    void setContentView(QWidget* contenu);
    QWidget* contentView() const { return monContenu; }
    // Bits 1 << edge of the edges it may show on; 0 counts as all.
    void setMasqueEdgeAutorisay(unsigned masque) { monMasque = masque; }
    unsigned masqueEdgeAutorisay() const { return monMasque; }
    void setUserInfo(const QVariantMap& infos) { mesInfos = infos; }
    const QVariantMap& userInfo() const { return mesInfos; }
    void setRappelFermeture(std::function<void()> rappel) { monRappel = std::move(rappel); }

    // Shows it beside `rectangle` (in the coordinates of `vue`).
    void showRelativeToRect(const QRect& rectangle, QWidget* vue, eBord bordPrefere);
    bool isShown() const { return monAffiche; }
    // The edge it was shown on.
    eBord bordAffiche() const { return monBord; }
    QWidget* vueAncre() const { return maVue; }
    // Closes it (once): the callback, popoverDidClose, then its deletion.
    void performClose();
    // A content that announces its size (DCVueAvecNotifications) is given it, and a popover on screen
    // takes its place again beside its rectangle.
    void suisTailleContenu(QSize taille);

signals:
    void popoverDidClose(DCPopoverWrapper* popover);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;

private:
    bool EstAutorise(eBord bord) const { return monMasque == 0 || (monMasque & (1u << bord)) != 0; }
    QRect CadrePour(eBord bord, const QRect& ancre, const QSize& taille) const;

    eComportement monComportement = kSemiTransitoire;
    unsigned monMasque = 0;
    QWidget* monContenu = nullptr;
    QPointer<QWidget> maVue;
    QVariantMap mesInfos;
    std::function<void()> monRappel;
    eBord monBord = kBordMinY;
    QRect monRectangle;
    eBord monBordPrefere = kBordMinY;
    bool monAffiche = false;
    bool monFerme = false;
};

class DCPopoverManager : public QObject {
    Q_OBJECT

public:
    static DCPopoverManager& manager();

    DCPopoverWrapper* popoverAvecCle(const QString& cle) const;
    // Keeps the popover under the key, in place of the one held there (which is not closed).
    void associePopover(DCPopoverWrapper* popover, const QString& cle);
    // Forgets the popover of the key, without closing it.
    void enlevePopoverAvecCle(const QString& cle);
    // Closes every popover held, and forgets them.
    void fermeTousLesPopovers();
    int nombrePopovers() const;

private:
    QHash<QString, QPointer<DCPopoverWrapper>> mesPopovers;
};
