#pragma once

// The views of the correction bubble:
// - QuilTooltipPanel: the bubble's window, a frameless tool window over the corrector window that is
//   shown without activation and never takes the focus, slightly transparent;
// - QuilTooltipView: its content, which paints the corrections area, the messages area and the page
//   area with their gradients and separating lines inside a rounded clip;
// - QuilTooltipBulle: the page of an explanation or of a word's nature and function. It measures its
//   laid-out page at once (the bubble sizes itself from those measures in one pass), reports its
//   links instead of following them, and turns a double click into the lookup of the selected text.
// Rectangles handed to the view are in the bubble's own layout units: y upwards from the bottom edge.
// Main thread only.

#include <QColor>
#include <QLinearGradient>
#include <QRectF>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

#include <vector>

class QuilTooltipPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr double kOpacite = 0.95;

    explicit QuilTooltipPanel(QWidget* fenetreParente);

    // Resizes to a content size, its top edge staying where it is.
    void setFrameForContentSizeMaintainingOrigin(const QSizeF& taille, bool anime);
    // Leaves the screen (and its parent window).
    void orderOut() { hide(); }

signals:
    void sourisEntree();
    void sourisSortie();

protected:
    void enterEvent(QEnterEvent* evenement) override;
    void leaveEvent(QEvent* evenement) override;
};

class QuilTooltipView : public QWidget {
    Q_OBJECT
public:
    explicit QuilTooltipView(QWidget* parent = nullptr);

    // The corrections area, the messages area and the page area (y upwards, in the view's height).
    void setRectGraphie(const QRectF& graphie, const QRectF& message, const QRectF& bulle);
    QRectF rectGraphie() const { return r1; }
    QRectF rectMessage() const { return r2; }
    QRectF rectBulle() const { return r3; }

    static QLinearGradient gradientCorrections(const QRectF& zone);
    static QLinearGradient gradientMessages(const QRectF& zone);
    static QLinearGradient gradientEditeur(const QRectF& zone);
    static QColor couleurFond();

    // From the layout units (y upwards) to the widget's (y downwards).
    QRectF VersVue(const QRectF& rectangle) const;

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    QRectF r1, r2, r3;
};

class QuilTooltipBulle : public QTextBrowser {
    Q_OBJECT
public:
    explicit QuilTooltipBulle(QWidget* parent = nullptr);

    // The page (empty: none), relative addresses starting at `dossierBase`.
    void chargePage(const QString& html, const QString& dossierBase);
    bool aDesDonnees() const { return !monHTML.isEmpty(); }
    const QString& html() const { return monHTML; }
    const QString& dossierBase() const { return monDossierBase; }

    // The page's measures at the current width: height and width of the content, and its links'
    // rectangles "x,y,w,h;x,y,w,h" in page coordinates (y downwards; empty without link).
    double hauteur_contenu();
    double largeur_contenu();
    QString positions_liens();

    // Resizes the editor and lays its page out at once at the new width.
    void dimensionne(const QSizeF& taille);
    // The vertical scroller shown or not, as the page's height asks.
    void montreAscenseur(bool montre);
    bool ascenseurMontre() const { return monAscenseur; }
    static double largeurAscenseur();
    void scrollToPoint(const QPoint& point);

    // The base font scaled by the bubble's text size.
    void setTextSizeMultiplier(double multiplicateur);
    double textSizeMultiplier() const { return monMultiplicateur; }

    // The link rectangles over the visible part of the page, where the hand cursor shows.
    void resetCursorRects();
    void detruisTrackingRects() { mesTrackingRects.clear(); }
    const std::vector<QRectF>& trackingRects() const { return mesTrackingRects; }

    // The selected text of the page, line breaks as "\n".
    QString selection() const;

signals:
    // A link of the page (or the double click's lookup), never followed by the view itself.
    void navigation(const QUrl& adresse);

protected:
    void mouseDoubleClickEvent(QMouseEvent* evenement) override;
    bool viewportEvent(QEvent* evenement) override;
    QVariant loadResource(int type, const QUrl& nom) override;

private:
    double LargeurVue() const;

    QString monHTML;
    QString monDossierBase;
    double monMultiplicateur = 1.0;
    double maTaillePoliceBase = 0;
    bool monAscenseur = false;
    std::vector<QRectF> mesTrackingRects;
};
