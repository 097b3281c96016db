/*
 * Paints and runs the three widgets of the correction bubble. The window turns the pointer's entry
 * and exit into signals; the view keeps three rectangles with y upwards and converts them at each
 * paint; the page browser lays its HTML out at a width set by hand, is measured, and passes clicks
 * on as signals. The measures depend on the text width last set, so dimensionne or montreAscenseur
 * comes before them. The link rectangles are relative to the viewport, so resetCursorRects must
 * follow a change of layout or scroll position.
 */
#include "correcteur/fenetre/qt/QuilTooltipVues.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

namespace {

QColor Gris(double blanc) {
    return QColor::fromRgbF(static_cast<float>(blanc), static_cast<float>(blanc), static_cast<float>(blanc),
                            1.0f);
}

QColor Rvb(double r, double v, double b) {
    return QColor::fromRgbF(static_cast<float>(r), static_cast<float>(v), static_cast<float>(b), 1.0f);
}

// The gradient runs from the top to the bottom of `zone` in the painter's own coordinates, so it
// must be built for the very rectangle it fills: a at the top, b a third of the way down, c at the
// bottom.
QLinearGradient Gradient(const QRectF& zone, const QColor& a, const QColor& b, const QColor& c) {
    QLinearGradient g(zone.topLeft(), zone.bottomLeft());
    g.setColorAt(0, a);
    g.setColorAt(0.333, b);
    g.setColorAt(1, c);
    return g;
}

} // namespace

// ---- QuilTooltipPanel

QuilTooltipPanel::QuilTooltipPanel(QWidget* fenetreParente)
    : QWidget(fenetreParente, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                                  Qt::NoDropShadowWindowHint) {
    setObjectName(QStringLiteral("QuilTooltipPanel"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Needed for the rounded corners: what the content leaves unpainted outside its rounded shape
    // stays see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    setWindowOpacity(kOpacite);
}

// The size is applied at once, the animation flag being ignored. Fractions round up so that the
// content is not cut: 200.2 by 80 gives 201 by 80.
void QuilTooltipPanel::setFrameForContentSizeMaintainingOrigin(const QSizeF& taille, bool) {
    // Our origin is the top-left corner: resizing keeps the top edge.
    resize(QSize(static_cast<int>(std::ceil(taille.width())), static_cast<int>(std::ceil(taille.height()))));
}

void QuilTooltipPanel::enterEvent(QEnterEvent* evenement) {
    emit sourisEntree();
    QWidget::enterEvent(evenement);
}

void QuilTooltipPanel::leaveEvent(QEvent* evenement) {
    emit sourisSortie();
    QWidget::leaveEvent(evenement);
}

// ---- QuilTooltipView

QuilTooltipView::QuilTooltipView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

// The rectangles are stored as given, y upwards; the flip waits for the paint because it depends
// on the view's height at that moment.
void QuilTooltipView::setRectGraphie(const QRectF& graphie, const QRectF& message, const QRectF& bulle) {
    r1 = graphie;
    r2 = message;
    r3 = bulle;
    update();
}

QLinearGradient QuilTooltipView::gradientCorrections(const QRectF& zone) {
    return Gradient(zone, Gris(0.97), Gris(0.93), Gris(0.88));
}

QLinearGradient QuilTooltipView::gradientMessages(const QRectF& zone) {
    return Gradient(zone, Rvb(0.996, 0.996, 0.792), Rvb(0.978, 0.975, 0.705), Rvb(0.96, 0.953, 0.62));
}

QLinearGradient QuilTooltipView::gradientEditeur(const QRectF& zone) {
    return Gradient(zone, Rvb(0.996, 0.996, 0.792), Rvb(0.998, 0.998, 0.82), Rvb(1.0, 1.0, 0.847));
}

// The same colour as the top of the messages and page gradients, so a strip that no area covers
// blends with them.
QColor QuilTooltipView::couleurFond() {
    return Rvb(0.996, 0.996, 0.792);
}

// Flips a rectangle over the view's height: in a view 100 high, y = 10 with height 30 becomes a
// top of 100 - 40 = 60. An empty rectangle comes back null, which paintEvent takes as an area to
// skip.
QRectF QuilTooltipView::VersVue(const QRectF& rectangle) const {
    if (rectangle.isEmpty())
        return QRectF();
    return QRectF(rectangle.x(), height() - (rectangle.y() + rectangle.height()), rectangle.width(),
                  rectangle.height());
}

void QuilTooltipView::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    peintre.setRenderHint(QPainter::Antialiasing);
    // Lines are 1/s thick, one device pixel, and shifted by 0.5/s to fall on that pixel's centre:
    // at s = 2, a pen of 0.5 and a shift of 0.25.
    const double s = devicePixelRatioF();
    QPainterPath forme;
    forme.addRoundedRect(QRectF(rect()), 5, 5);
    peintre.setClipPath(forme);
    peintre.fillPath(forme, couleurFond());
    // Smoothing serves the rounded outline only; the straight areas and hairlines that follow need
    // sharp edges.
    peintre.setRenderHint(QPainter::Antialiasing, false);

    const QRectF g = VersVue(r1);
    const QRectF m = VersVue(r2);
    const QRectF e = VersVue(r3);
    if (!g.isEmpty())
        peintre.fillRect(g, gradientCorrections(g));
    if (!m.isEmpty())
        peintre.fillRect(m, gradientMessages(m));
    // Drawn after both fills, since the line lies just right of the corrections area, where the
    // messages gradient would cover it if it began at that edge.
    if (!g.isEmpty()) {
        peintre.setPen(QPen(Gris(0.643), 1.0 / s));
        const double x = g.x() + g.width() + 0.5 / s;
        peintre.drawLine(QPointF(x, g.bottom()), QPointF(x, g.top()));
    }
    if (!e.isEmpty()) {
        peintre.fillRect(e, gradientEditeur(e));
        if (!m.isEmpty()) {
            // Just above the page area: a dark line, and a light one a pixel below it.
            const double y = e.top() - 0.5 / s;
            peintre.setPen(QPen(Gris(0.643), 1.0 / s));
            peintre.drawLine(QPointF(e.left(), y), QPointF(e.right(), y));
            // At s = 1 with the page area's top at 60, the dark line is at 59.5 and this one at
            // 60.5, on the page's first row; the page must therefore be filled first.
            peintre.setPen(QPen(Gris(0.875), 1.0 / s));
            peintre.drawLine(QPointF(e.left(), y + 1.0 / s), QPointF(e.right(), y + 1.0 / s));
        }
    }
}

// ---- QuilTooltipBulle

QuilTooltipBulle::QuilTooltipBulle(QWidget* parent) : QTextBrowser(parent) {
    setObjectName(QStringLiteral("QuilTooltipBulle"));
    // With link opening off, the browser still emits anchorClicked but loads nothing, which leaves
    // the `navigation` signal below as the one outcome of a click.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    // The viewport has its own background besides the widget's; both must stay unpainted for the
    // view's gradient to show behind the text.
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; }"));
    // Without tracking, moves arrive only while a button is held, and viewportEvent could not
    // change the cursor on a simple hover.
    viewport()->setMouseTracking(true);
    // Kept once as the reference for every later scaling. A font sized in pixels reports -1
    // points, hence the fallback to 11.
    maTaillePoliceBase = document()->defaultFont().pointSizeF();
    if (maTaillePoliceBase <= 0)
        maTaillePoliceBase = 11;
    connect(this, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& adresse) { emit navigation(adresse); });
}

// The folder is stored before setHtml because parsing can already ask loadResource for a style
// sheet, and that refuses everything while the folder is empty. The base address needs its final
// slash: without it "img.png" under "/a/page" would resolve to "/a/img.png". Link rectangles of
// the former page are dropped, and new ones wait for resetCursorRects.
void QuilTooltipBulle::chargePage(const QString& html, const QString& dossierBase) {
    monHTML = html;
    monDossierBase = dossierBase;
    document()->setBaseUrl(QUrl::fromLocalFile(
        dossierBase.endsWith(QLatin1Char('/')) ? dossierBase : dossierBase + QLatin1Char('/')));
    setHtml(html);
    mesTrackingRects.clear();
}

QVariant QuilTooltipBulle::loadResource(int type, const QUrl& nom) {
    // Only files of the page's own folder: a page never reads elsewhere.
    if (monDossierBase.isEmpty())
        return QVariant();
    const QUrl base = QUrl::fromLocalFile(QDir(monDossierBase).absolutePath() + QLatin1Char('/'));
    const QUrl adresse = base.resolved(nom);
    if (!adresse.isLocalFile())
        return QVariant();
    // Canonical paths have symbolic links and ".." resolved, and are empty when the file does not
    // exist. The slash added to the root keeps "/a/page" from matching "/a/page2/x.png".
    const QString racine = QFileInfo(monDossierBase).canonicalFilePath();
    const QString chemin = QFileInfo(adresse.toLocalFile()).canonicalFilePath();
    if (racine.isEmpty() || chemin.isEmpty() || !chemin.startsWith(racine + QLatin1Char('/')))
        return QVariant();
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return QVariant();
    const QByteArray octets = fichier.readAll();
    // Style sheets and HTML go back as text decoded from UTF-8; other kinds, images for instance,
    // go back as raw bytes.
    if (type == QTextDocument::StyleSheetResource || type == QTextDocument::HtmlResource)
        return QString::fromUtf8(octets);
    return octets;
}

double QuilTooltipBulle::largeurAscenseur() {
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

// Computed from the widget's width rather than the viewport's, which may not be up to date before
// the widget is shown. A width of 300 with no frame and a scroller of 15 gives 285; a very narrow
// widget gives 0, not a negative width.
double QuilTooltipBulle::LargeurVue() const {
    return std::max(0.0, width() - 2.0 * frameWidth() - (monAscenseur ? largeurAscenseur() : 0.0));
}

void QuilTooltipBulle::dimensionne(const QSizeF& taille) {
    resize(QSize(static_cast<int>(std::ceil(taille.width())), static_cast<int>(std::ceil(taille.height()))));
    // The text view lays its page out at the viewport's width when it is shown; the measures need it
    // now, at the same width.
    document()->setTextWidth(LargeurVue());
}

// The flag is set first because LargeurVue reads it. The narrower or wider text can wrap
// differently, so a height read before this call no longer holds.
void QuilTooltipBulle::montreAscenseur(bool montre) {
    monAscenseur = montre;
    setVerticalScrollBarPolicy(montre ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    document()->setTextWidth(LargeurVue());
}

double QuilTooltipBulle::hauteur_contenu() {
    return document()->size().height();
}

double QuilTooltipBulle::largeur_contenu() {
    // The width the content uses, never more than the page's.
    return std::min(std::ceil(document()->idealWidth()), document()->size().width());
}

// Walks blocks, then the fragments of one format, then lines, giving one rectangle per line a link
// touches. A link over characters 10 to 30 of a block whose lines hold 20 characters each gives
// [10, 20) on the first line and [20, 30) on the second.
QString QuilTooltipBulle::positions_liens() {
    QStringList entrees;
    QAbstractTextDocumentLayout* mise = document()->documentLayout();
    for (QTextBlock bloc = document()->begin(); bloc.isValid(); bloc = bloc.next()) {
        const QTextLayout* layout = bloc.layout();
        if (!layout)
            continue;
        const QPointF origine = mise->blockBoundingRect(bloc).topLeft();
        for (auto it = bloc.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isAnchor() ||
                fragment.charFormat().anchorHref().isEmpty())
                continue;
            // Line positions count from the start of the block, fragment positions from the start
            // of the document.
            const int debut = fragment.position() - bloc.position();
            const int fin = debut + fragment.length();
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine ligne = layout->lineAt(i);
                const int a = std::max(debut, ligne.textStart());
                const int b = std::min(fin, ligne.textStart() + ligne.textLength());
                if (a >= b)
                    continue;
                // In right-to-left text x decreases as the position grows, hence the minimum and
                // the absolute value.
                const double x1 = ligne.cursorToX(a);
                const double x2 = ligne.cursorToX(b);
                const QRectF r(origine.x() + std::min(x1, x2), origine.y() + ligne.y(), std::abs(x2 - x1),
                               ligne.height());
                // Numbers are written with a decimal point whatever the locale; a decimal comma
                // would break the split in resetCursorRects.
                entrees << QStringLiteral("%1,%2,%3,%4")
                               .arg(r.x(), 0, 'f', 1)
                               .arg(r.y(), 0, 'f', 1)
                               .arg(r.width(), 0, 'f', 1)
                               .arg(r.height(), 0, 'f', 1);
            }
        }
    }
    return entrees.join(QLatin1Char(';'));
}

void QuilTooltipBulle::scrollToPoint(const QPoint& point) {
    horizontalScrollBar()->setValue(point.x());
    verticalScrollBar()->setValue(point.y());
}

// Scales from the base size, not the current one, so calls do not compound: from 11, a factor of
// 1.5 gives 16.5 and a later 1.0 gives 11 again. The HTML is parsed anew with the new font, so
// earlier measures are out of date.
void QuilTooltipBulle::setTextSizeMultiplier(double multiplicateur) {
    monMultiplicateur = multiplicateur;
    QFont police = document()->defaultFont();
    police.setPointSizeF(maTaillePoliceBase * multiplicateur);
    document()->setDefaultFont(police);
    if (!monHTML.isEmpty())
        setHtml(monHTML);
}

void QuilTooltipBulle::resetCursorRects() {
    detruisTrackingRects();
    const QString liens = positions_liens();
    if (liens.isEmpty())
        return;
    const QRectF visible(horizontalScrollBar()->value(), verticalScrollBar()->value(), viewport()->width(),
                         viewport()->height());
    for (const QString& entree : liens.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList n = entree.split(QLatin1Char(','));
        if (n.size() != 4)
            continue;
        const QRectF r(n[0].toDouble(), n[1].toDouble(), n[2].toDouble(), n[3].toDouble());
        // Cuts the link to what is scrolled into view, then moves it to viewport coordinates. With
        // a scroll of 160, a link at y = 150 and 20 high keeps 160 to 170 and is stored as 0 to
        // 10.
        const QRectF dedans = r.intersected(visible);
        if (!dedans.isEmpty())
            mesTrackingRects.push_back(dedans.translated(-visible.topLeft()));
    }
}

QString QuilTooltipBulle::selection() const {
    QString texte = textCursor().selectedText();
    // Qt separates the paragraphs of a selected text with U+2029 instead of a newline.
    texte.replace(QChar(0x2029), QLatin1Char('\n'));
    return texte;
}

void QuilTooltipBulle::mouseDoubleClickEvent(QMouseEvent* evenement) {
    // The word under the pointer is selected, then looked up.
    QTextBrowser::mouseDoubleClickEvent(evenement);
    // The address carries no word: the receiver reads it through selection(), so the base class
    // must have made the selection before the signal goes out.
    emit navigation(QUrl(QStringLiteral("quilinfobulle:double_clique")));
}

bool QuilTooltipBulle::viewportEvent(QEvent* evenement) {
    // The base class goes first, as it may set its own cursor while handling the move; the choice
    // below then prevails. The event's position and the stored rectangles are both in viewport
    // coordinates.
    const bool traite = QTextBrowser::viewportEvent(evenement);
    if (evenement->type() == QEvent::MouseMove) {
        const QPointF point = static_cast<QMouseEvent*>(evenement)->position();
        const bool surLien = std::any_of(mesTrackingRects.begin(), mesTrackingRects.end(),
                                         [&](const QRectF& r) { return r.contains(point); });
        viewport()->setCursor(surLien ? Qt::PointingHandCursor : Qt::IBeamCursor);
    }
    return traite;
}
