/*
 * Lays out, shows and hides the correction bubble, and passes its clicks and links on to the
 * corrector's controller. The bubble object gives the number of rows first, then the texts of each
 * row and, for some bubbles, a page of HTML. sizeToFit then measures the two columns and the page,
 * stacks them from the bottom edge up and sizes the panel around them. Clicks and layout both
 * depend on monTT, the current bubble, which setNbItems sets and detacheTooltip clears.
 */
#include "correcteur/fenetre/qt/QuilTooltip.h"

#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/fenetre/qt/FenCorrecteurCocoa.h"
#include "correcteur/fenetre/qt/QuilCorrTextView.h"
#include "correcteur/fenetre/qt/QuilMatrix.h"
#include "correcteur/fenetre/qt/QuilTooltipVues.h"
#include "fondation/TaillesControle.h"
#include "fondrel/AdressesURL.h"
#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/CouleursQt.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Where the page sits inside the bubble: its distance to the bubble's edges.
constexpr double kBordureEditeur = 6;
// The page's preferred width at scale 1, and the step by which a wide, short page narrows.
constexpr double kLargeurPreferee = 445;
constexpr double kPasRetrecissement = 30;

} // namespace

QuilTooltip::QuilTooltip(QWidget* parent, FenCorrecteurCocoa* delegue)
    : QObject(nullptr), monParent(parent), monDelegue(delegue), maBordure(kBordureEditeur) {
    monPanneau = new QuilTooltipPanel(parent);
    // The corrector window may destroy the panel before this controller goes; this guarded pointer
    // then turns null, which monPanneau itself would not.
    monPanneauGarde = monPanneau;
    maVue = new QuilTooltipView(monPanneau);
    maMatriceGraphie = new QuilMatrix(maVue);
    maMatriceGraphie->setObjectName(QStringLiteral("maMatriceGraphie"));
    maMatriceMessage = new QuilMatrix(maVue);
    maMatriceMessage->setObjectName(QStringLiteral("maMatriceMessage"));
    monEditeur = new QuilTooltipBulle(maVue);
    // The first frames, before any content: the columns keep the scale of these.
    maMatriceGraphie->setGeometry(4, 4, 10, 10);
    maMatriceMessage->setGeometry(17, 4, 10, 10);
    monEditeur->setGeometry(static_cast<int>(maBordure), 20, 100, 20);
    monEditeur->hide();

    maFonte = QGuiApplication::font();
    maFonte.setPointSizeF(kTaillePoliceSystemePetite);
    maFonteGras = maFonte;
    maFonteGras.setBold(true);

    for (QuilMatrix* colonne : {maMatriceGraphie, maMatriceMessage}) {
        colonne->setQuilModeSouris(true);
        colonne->setDelegate(this);
        connect(colonne, &QuilMatrix::action, this, &QuilTooltip::clic);
    }
    maMatriceMessage->setMontreTriangle(true);
    maMatriceGraphie->setDoubleAction(true);
    connect(maMatriceGraphie, &QuilMatrix::doubleAction, this, &QuilTooltip::doubleClic);
    maMatriceMessage->resetCursorRects();

    // Every address from the page arrives as a followed link, and the returned policy is dropped
    // here: decidePolicyForNavigation does the opening itself.
    connect(monEditeur, &QuilTooltipBulle::navigation, this,
            [this](const QUrl& adresse) { decidePolicyForNavigation(adresse, kLienSuivi); });
    // The window controller owns the passage from the text to the bubble: it hears the pointer.
    connect(monPanneau, &QuilTooltipPanel::sourisEntree, this, [this] {
        // monTag is non-zero only from a showAtPoint with a text view until hide, so pointer moves
        // outside that time are not forwarded.
        if (monTag && monDelegue)
            monDelegue->mouseEnteredTooltip();
    });
    connect(monPanneau, &QuilTooltipPanel::sourisSortie, this, [this] {
        if (monTag && monDelegue)
            monDelegue->mouseExitedTooltip();
    });
}

// The attached bubbles outlive this object and must drop their pointer to it. The loop walks the
// live list, so OublieControleur must not call detacheTooltip, whose erase would invalidate the
// iteration.
QuilTooltip::~QuilTooltip() {
    for (TooltipCocoa* bulle : mesBullesAttachees)
        bulle->OublieControleur();
    // Unless the corrector window took it with its own children already.
    delete monPanneauGarde.data();
}

void QuilTooltip::attacheTooltip(TooltipCocoa* bulle) {
    mesBullesAttachees.push_back(bulle);
}

// A bubble must detach before it dies: monTT is a plain pointer, and the click and layout code use
// it whenever it is not null.
void QuilTooltip::detacheTooltip(TooltipCocoa* bulle) {
    std::erase(mesBullesAttachees, bulle);
    if (monTT == bulle)
        monTT = nullptr;
}

const QString& QuilTooltip::crochet() {
    static const QString crochet(QChar(TooltipCocoa::kCrochet));
    return crochet;
}

bool QuilTooltip::appliqueFonte(int style, QFont& police, QColor& couleur) const {
    switch (style) {
    case 0:
        police = maFonte;
        couleur = Qt::black;
        return true;
    case 1:
        police = maFonteGras;
        couleur = Qt::black;
        return true;
    case 2:
        police = maFonte;
        couleur = QDtoNSColor(0xEE13, 0, 0);
        return true;
    case 3:
        police = maFonteGras;
        couleur = QDtoNSColor(0, 0x7851, 0);
        return true;
    case 4:
        police = maFonteGras;
        couleur = QDtoNSColor(0xEE13, 0, 0);
        return true;
    default:
        return false;
    }
}

// Drawn at the first request and kept. 24 pixels at ratio 2 make a 12-point image; the ratio is
// set before the painter opens, so the coordinates below are in points. The circle from 1 to 11
// leaves room for half the 1.2-point pen.
const QImage& QuilTooltip::celluleAnalysePartBref() {
    if (monImageAnalysePartielle.isNull()) {
        // A circle half filled: the analysis went only part of the way.
        QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        image.setDevicePixelRatio(2);
        QPainter peintre(&image);
        peintre.setRenderHint(QPainter::Antialiasing);
        const QRectF cercle(1, 1, 10, 10);
        QPainterPath moitie;
        moitie.moveTo(cercle.center());
        // Starts at twelve o'clock and turns counter-clockwise by 180 degrees, which fills the
        // left half.
        moitie.arcTo(cercle, 90, 180);
        moitie.closeSubpath();
        peintre.fillPath(moitie, QColor(0xD2, 0x7A, 0x00));
        peintre.setPen(QPen(QColor(0xD2, 0x7A, 0x00), 1.2));
        peintre.drawEllipse(cercle);
        peintre.end();
        monImageAnalysePartielle = image;
    }
    return monImageAnalysePartielle;
}

// ---- What the bubble object asks

void QuilTooltip::ajusteNbDetectionsMultiples(unsigned nombre) {
    // An unchanged count costs no layout. A new one must be set before sizeToFit, since it decides
    // whether the oval is shown.
    if (maMatriceMessage->nbCas() == nombre)
        return;
    maMatriceMessage->setNbCas(nombre);
    sizeToFit();
    maMatriceMessage->update();
}

bool QuilTooltip::selection(UniChaine& texte) const {
    const QString choisi = monEditeur->selection();
    if (choisi.isEmpty())
        return false;
    texte = DepuisQString(choisi);
    return true;
}

bool QuilTooltip::isVisible() const {
    return monPanneau->isVisible();
}

// Comes before afficheItem, which writes into rows made here. Both columns get the same number of
// rows, so that a correction and its message share an index.
void QuilTooltip::setNbItems(int nombre, TooltipCocoa* bulle, int crochet) {
    monTT = bulle;
    maMatriceGraphie->renewRows(nombre);
    maMatriceMessage->renewRows(nombre);
    maMatriceMessage->setIndexTriangleOuvrable(crochet);
}

void QuilTooltip::afficheItem(const sDonneesTT& item, int position) {
    QFont police = maFonte;
    QColor couleur = Qt::black;
    appliqueFonte(item.styleCorrection, police, couleur);
    maMatriceGraphie->setCell(position, VersQString(item.correction), police, couleur, item.tabulation,
                              item.correction.u16().find(TooltipCocoa::kCaractereImage) !=
                                      std::u16string::npos
                                  ? celluleAnalysePartBref()
                                  : QImage());
    // Back to plain black before the second style: appliqueFonte leaves both values alone for an
    // unknown code, and the message would otherwise inherit, say, the red bold of its correction.
    police = maFonte;
    couleur = Qt::black;
    appliqueFonte(item.styleMessage, police, couleur);
    maMatriceMessage->setCell(position, VersQString(item.message), police, couleur);
    // The count belongs to the column, not to the row, so with several items the last one shown
    // sets it.
    maMatriceMessage->setNbCas(item.nbCas);
}

void QuilTooltip::chargeHTML(const UniChaine& html, const UniChemin& dossierBase) {
    monEditeur->chargePage(VersQString(html), VersQString(dossierBase.DonneChaine()));
    // The page is ready at the next turn of the event loop: the bubble is laid out then.
    QTimer::singleShot(0, this, [this] { sizeToFit(); });
}

bool QuilTooltip::EditeurMontre() const {
    return monTT && (monTT->DonneContenu() & (Tooltip::kExplication | Tooltip::kNatureFonction));
}

double QuilTooltip::facteurEchelle() const {
    if (monFacteurForce)
        return *monFacteurForce;
    return monPanneau->devicePixelRatioF();
}

// A forced frame wins, then the panel's screen, then the parent's. With no screen at all the
// result is a null rectangle, which callers test with isValid.
QRect QuilTooltip::CadreVisibleEcran() const {
    if (monCadreVisibleForce)
        return *monCadreVisibleForce;
    QScreen* ecran = monPanneau->screen();
    if (!ecran && monParent)
        ecran = monParent->screen();
    return ecran ? ecran->availableGeometry() : QRect();
}

// ---- Layout

QRectF QuilTooltip::maximize(const QRectF& r, const QSizeF& t, int code) {
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height(), W = t.width(), H = t.height();
    // With y upwards, the edges reached are: 1 left, right and bottom; 2 right and bottom; 3 left
    // and bottom; 4 right, bottom and top; 5 left, right and top; 6 right and top; 7 left and top;
    // 8 top. The other edges stay. For example code 7 turns (4, 106, 100, 21) in a size of 457 by
    // 131 into (0, 106, 104, 25).
    switch (code) {
    case 1:
        return QRectF(0, 0, W, y + h);
    case 2:
        return QRectF(x, 0, W - x, y + h);
    case 3:
        return QRectF(0, 0, x + w, y + h);
    case 4:
        return QRectF(x, 0, W - x, H);
    case 5:
        return QRectF(0, y, W, H - y);
    case 6:
        return QRectF(x, y, W - x, H - y);
    case 7:
        return QRectF(0, y, x + w, H - y);
    case 8:
        return QRectF(x, y, w, H - y);
    default:
        return QRectF(0, 0, W, H);
    }
}

void QuilTooltip::dimensionneEditeurLargeurMin(double largeurMin) {
    mesLargeursEssayees.clear();
    // Without data nothing is measured, and sizeToFit reads monEditeurVisible again after this
    // call to lay the bubble out without a page.
    if (!monEditeur->aDesDonnees()) {
        monEditeurVisible = false;
        monEditeur->hide();
        return;
    }
    const double s = facteurEchelle();
    // The logarithm makes the page widen more slowly than its text grows. At scale 1, a multiplier
    // of 1 gives a width of 445 and a step of -30; a multiplier of 2 gives k = 1.693, a width of
    // 754 and a step of -51.
    const double k = (1 + std::log(monMultiplicateur)) * s;
    const QRect visible = CadreVisibleEcran();
    const double hmax = visible.isValid() ? visible.height() : 0;
    const double d = std::rint(-kPasRetrecissement * k) / s;
    const double e = std::numbers::e;

    double W = std::max(largeurMin, std::ceil(kLargeurPreferee * k));
    // The scroll bar goes first, so that the page is measured without it.
    monEditeur->montreAscenseur(false);
    monEditeur->dimensionne(QSizeF(W, hmax));
    mesLargeursEssayees.push_back(W);
    const double c = monEditeur->hauteur_contenu();
    // Up to 2 points of excess are tolerated before the page gets a scroll bar.
    const bool tropHaute = c > hmax + 2;
    double H = c;
    if (W > largeurMin) {
        if (tropHaute) {
            W = std::min(W, monEditeur->largeur_contenu());
            H = hmax;
        } else {
            // A wide, short page narrows while it stays wider than e times its height.
            if (c > 0 && W / c > e && d < 0) {
                // Each pass tries one step narrower and keeps it while the ratio stays above e
                // (2.718). If heights of 100, 110, 120 and 135 are found at 445, 415, 385 and 355,
                // the ratios are 4.45, 3.77, 3.21 and 2.63: the last is refused and the page goes
                // back to 385. The test d < 0 above matters, because a step rounded to zero would
                // loop forever.
                while (W + d >= largeurMin) {
                    monEditeur->dimensionne(QSizeF(W + d, hmax));
                    mesLargeursEssayees.push_back(W + d);
                    const double c2 = monEditeur->hauteur_contenu();
                    if (c2 > 0 && (W + d) / c2 > e) {
                        W += d;
                        continue;
                    }
                    if (c2 <= 0 || (W + d) / c2 < e)
                        monEditeur->dimensionne(QSizeF(W, hmax));
                    break;
                }
            }
            // Measured again because the width may have changed; the content can also be narrower
            // than the width it was given.
            H = monEditeur->hauteur_contenu();
            W = monEditeur->largeur_contenu();
        }
    }
    if (tropHaute) {
        monEditeur->montreAscenseur(true);
        // The bar's width is added, so that it does not take room from the text.
        W += QuilTooltipBulle::largeurAscenseur();
    }
    W = std::ceil(W);
    H = std::ceil(H);
    maHauteurAvantDebord = H;
    // A bubble that would reach below the screen's visible bottom gives up that much of its page.
    if (visible.isValid()) {
        const QRect cadre = monPanneau->geometry();
        const double debord = (cadre.y() + cadre.height() + H) - (visible.y() + visible.height());
        // The page keeps at least 20 points: a height of 200 with 35.5 too many becomes 164, while
        // 40 with the same excess becomes 20, not 4.
        if (debord > 0)
            H = std::max(20.0, std::floor(H - debord));
    }
    monEditeur->dimensionne(QSizeF(W, H));
    monEditeur->scrollToPoint(QPoint(0, 0));
    monEditeurVisible = true;
}

void QuilTooltip::sizeToFit() {
    // Painting stops until the panel has its final size, so that no half-placed layout shows.
    monPanneau->setUpdatesEnabled(false);
    const double b = maBordure;
    maMatriceGraphie->sizeToFit();
    maMatriceMessage->sizeToFit();
    QRectF g(0, 0, std::rint(maMatriceGraphie->width()), std::rint(maMatriceGraphie->height()));
    QRectF m(0, 0, std::rint(maMatriceMessage->width()), std::rint(maMatriceMessage->height()));
    const double W0 = g.width() + m.width();
    const double H0 = std::max(g.height(), m.height());

    monEditeurVisible = EditeurMontre();
    // 4 points at each side and 3 between the columns.
    const double W = W0 + 8 + 3;
    if (monEditeurVisible)
        dimensionneEditeurLargeurMin(W - 2 * b);

    double WW = W, HH = H0;
    QRectF E;
    if (monEditeurVisible) {
        double ew = monEditeur->width();
        const double eh = monEditeur->height();
        // The narrower part follows the wider one: either the page stretches to the columns, or
        // the bubble widens to the page and its two borders.
        if (W > ew + 2 * b) {
            ew = W - 2 * b;
            monEditeur->dimensionne(QSizeF(ew, eh));
        }
        WW = std::rint(std::max(W, ew + 2 * b));
        // Bottom border, page, a 1-point separation (a full border when there are no columns),
        // then the columns. A page of 100 under columns of 20 gives 6 + 100 + 1 + 20 = 127.
        HH = std::rint(b + eh + (H0 > 0 ? 1 : b) + H0);
        // Both columns take the same height and come down to the top of the page: 127 - 100 - 6 =
        // 21 here.
        const double hauteurColonnes = std::max(HH - eh - b, g.height());
        if (!g.isEmpty())
            g.setHeight(hauteurColonnes);
        if (!m.isEmpty())
            m.setHeight(hauteurColonnes);
        E = QRectF(b, b, ew, eh);
    }
    if (!m.isEmpty())
        HH += 4;
    const double s = facteurEchelle();
    // Rounded up to whole device pixels: at scale 2, 130.3 becomes 130.5.
    HH = std::ceil(HH * s) / s;
    WW = std::ceil(WW * s) / s;

    // y upwards: the columns hang 4 points under the top edge.
    g.moveTo(4, HH - g.height() - 4);
    m.moveTo(4 + g.width() + 3, HH - m.height() - 4);
    // The messages take all the width left up to the right margin: in a bubble 457 wide with
    // corrections of 100, x is 107 and the width 346.
    m.setWidth(WW - m.x() - 4);
    maVue->resize(QSize(static_cast<int>(std::ceil(WW)), static_cast<int>(std::ceil(HH))));
    // Widgets count y downwards from the top: in a height of 131, a column at y 106 and 21 high
    // lands at 131 - 106 - 21 = 4.
    const auto versVue = [HH](const QRectF& r) {
        return QRect(static_cast<int>(std::lround(r.x())),
                     static_cast<int>(std::lround(HH - r.y() - r.height())),
                     static_cast<int>(std::lround(r.width())), static_cast<int>(std::lround(r.height())));
    };
    maMatriceGraphie->setGeometry(versVue(g));
    if (!m.isEmpty()) {
        // Cells are measured in the column's units, so the widget width is divided by its scale:
        // 346 at 1.25 gives 276.8. The height stays as sizeToFit left it.
        maMatriceMessage->setCellSize(
            QSizeF(m.width() / maMatriceMessage->echelle(), maMatriceMessage->cellSize().height()));
        maMatriceMessage->setGeometry(versVue(m));
    }
    if (monEditeurVisible) {
        monEditeur->setGeometry(versVue(E));
        monEditeur->show();
    } else {
        monEditeur->hide();
    }

    // The backgrounds start from the frames and grow to the bubble's edges, so the margins take
    // the colour of their neighbour. The columns reach the top and the sides; the bottom goes to
    // the page, or to the columns when there is none.
    QRectF fondG = g, fondM = m, fondE = E;
    const QSizeF taille(WW, HH);
    if (!m.isEmpty()) {
        if (!g.isEmpty())
            fondG = maximize(fondG, taille, 7);
        else
            fondM = maximize(fondM, taille, 7);
        fondM = maximize(fondM, taille, 6);
        maMatriceMessage->setTriangleState(E.isEmpty() ? 0 : 1);
    }
    if (E.isEmpty()) {
        if (!g.isEmpty())
            fondG = maximize(fondG, taille, 3);
        if (!m.isEmpty())
            fondM = maximize(fondM, taille, 2);
    } else {
        fondE = maximize(fondE, taille, 1);
    }
    maVue->setRectGraphie(g.isEmpty() ? QRectF() : fondG, m.isEmpty() ? QRectF() : fondM, fondE);
    // The panel takes its size only once its contents are placed, and painting resumes after that.
    monPanneau->setFrameForContentSizeMaintainingOrigin(taille, false);
    monPanneau->setUpdatesEnabled(true);
    maMatriceMessage->resetCursorRects();
    if (EditeurMontre())
        monEditeur->resetCursorRects();
}

// ---- Showing and hiding

void QuilTooltip::showAtPoint(double x, double y) {
    // The point is in the parent's coordinates, or already global without a parent.
    const QPointF global = monParent ? QPointF(monParent->mapToGlobal(QPointF(x, y))) : QPointF(x, y);
    monPanneau->move(global.toPoint());
    QuilCorrTextView* vueTexte = monDelegue ? monDelegue->textView() : nullptr;
    // Set before show, so that a pointer entry caused by the bubble appearing under the pointer is
    // forwarded.
    if (vueTexte)
        monTag = 1;
    monPanneau->show();
    monPanneau->raise();
    if (vueTexte)
        vueTexte->creeRegionEntreSouligneEtInfobulle();
}

void QuilTooltip::hide() {
    if (QuilCorrTextView* vueTexte = monDelegue ? monDelegue->textView() : nullptr)
        vueTexte->cacheRegionEntreSouligneEtInfobulle();
    // Cleared before the panel goes, so that its disappearance is not reported as the pointer
    // leaving.
    monTag = 0;
    monPanneau->orderOut();
}

bool QuilTooltip::mouseInWindow() const {
    // A hidden panel keeps its last frame, so visibility has to be tested first.
    if (!monPanneau->isVisible())
        return false;
    return monPanneau->frameGeometry().adjusted(-1, -1, 1, 1).contains(QCursor::pos());
}

void QuilTooltip::setTextSizeMultiplier(double multiplicateur) {
    if (multiplicateur == monMultiplicateur || multiplicateur <= 0)
        return;
    // The columns multiply the scale they have, while the page takes the absolute value: going
    // from 1.25 to 1.5 sends 1.2 to the columns and 1.5 to the page. Values of zero or less are
    // refused above, as the layout takes the logarithm.
    const double facteur = multiplicateur / monMultiplicateur;
    maMatriceGraphie->scaleUnitSquareToSize(facteur);
    maMatriceMessage->scaleUnitSquareToSize(facteur);
    monEditeur->setTextSizeMultiplier(multiplicateur);
    // Stored before the refresh, because the page's sizing reads it.
    monMultiplicateur = multiplicateur;
    if (monTT)
        monTT->RafraichisAffichage();
}

// ---- Clicks and links

void QuilTooltip::clic(QuilMatrix* colonne) {
    CliqueColonne(colonne, 1);
}

void QuilTooltip::doubleClic(QuilMatrix* colonne) {
    CliqueColonne(colonne, 2);
}

void QuilTooltip::CliqueColonne(QuilMatrix* colonne, int clics) {
    // These tests protect the handlers below, which dereference monTT unchecked. The signal
    // carries no modifier keys, so their state is read at the time of the call.
    if (!monTT || !colonne || colonne->selectedRow() < 0)
        return;
    const Qt::KeyboardModifiers touches = QGuiApplication::keyboardModifiers();
    cliqueDansTooltip(colonne == maMatriceGraphie, colonne->selectedRow(), clics, touches & Qt::AltModifier,
                      touches & Qt::ShiftModifier);
}

void QuilTooltip::cliqueSurNbCas(QObject*) {
    if (monTT)
        cliqueSurNbCasTooltip();
}

void QuilTooltip::cliqueDansTooltip(bool surProposition, int rangee, int clics, bool option, bool majuscule) {
    if (CtrlCorrecteurImpl* controleur = monDelegue ? monDelegue->controleur() : nullptr)
        controleur->CliqueDansTooltip(*monTT, surProposition, rangee, clics, option, majuscule);
}

void QuilTooltip::cliqueSurNbCasTooltip() {
    if (CtrlCorrecteurImpl* controleur = monDelegue ? monDelegue->controleur() : nullptr)
        controleur->CliqueSurNbCas(*monTT);
}

void QuilTooltip::traiteLienTooltip() {
    if (CtrlCorrecteurImpl* controleur = monDelegue ? monDelegue->controleur() : nullptr)
        controleur->TraiteLienTooltip();
}

bool QuilTooltip::decidePolicyForNavigation(const QUrl& adresse, int typeNavigation) {
    switch (typeNavigation) {
    case kFormulaireEnvoye:
    case kRechargement:
        return false;
    case kLienSuivi:
    case kAutreNavigation:
        // The path after the scheme is the command: "double_clique" goes to the corrector's
        // controller, and any other text goes to the current bubble as a word. Without a bubble
        // the word is dropped.
        if (adresse.scheme() == QLatin1String("quilinfobulle")) {
            // Our own links: never followed by the page.
            const QString specificateur = adresse.path(QUrl::FullyDecoded);
            if (specificateur == QLatin1String("double_clique"))
                traiteLienTooltip();
            else if (monTT)
                monTT->TraiteLienMot(DepuisQString(specificateur));
            return false;
        }
        [[fallthrough]];
    default:
        ouvreAdresse(adresse);
        return true;
    }
}

void QuilTooltip::ouvreAdresse(const QUrl& adresse) {
    const QString base = monEditeur->dossierBase();
    // The final slash matters: "c.html" against "/a/b/" resolves to "/a/b/c.html", but against
    // "/a/b" to "/a/c.html". An address that already has its own scheme is unchanged.
    const QUrl complete =
        base.isEmpty() ? adresse
                       : QUrl::fromLocalFile(QDir(base).absolutePath() + QLatin1Char('/')).resolved(adresse);
    if (complete.isLocalFile() && !base.isEmpty()) {
        // Canonical paths settle ".." and symbolic links before the comparison, and are empty for
        // a file that does not exist. The slash added to the root keeps "/a/bc" from passing as
        // part of "/a/b".
        const QString racine = QFileInfo(base).canonicalFilePath();
        const QString chemin = QFileInfo(complete.toLocalFile()).canonicalFilePath();
        if (!racine.isEmpty() && !chemin.isEmpty() && chemin.startsWith(racine + QLatin1Char('/'))) {
            QFile fichier(chemin);
            if (fichier.open(QIODevice::ReadOnly)) {
                // The same folder is passed on, so that links in the new page resolve as before.
                // The layout waits one turn of the event loop, as in chargeHTML.
                monEditeur->chargePage(QString::fromUtf8(fichier.readAll()), base);
                QTimer::singleShot(0, this, [this] { sizeToFit(); });
            }
            return;
        }
    }
    lanceAdresse(complete);
}

void QuilTooltip::lanceAdresse(const QUrl& adresse) {
    // The encoded form keeps spaces and accented letters as percent codes.
    LanceUnURL(DepuisQString(adresse.toString(QUrl::FullyEncoded)));
}
