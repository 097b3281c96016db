/*
 * Shows an SVG picture with its labels and lets the user select a label, read its definition and
 * hear it pronounced. Selecting records the label and schedules a repaint; the drawing then does
 * the layout, and on its way rebuilds the sensitive zones and the bubble's rectangle. The mouse
 * handlers read these, so a click or a move is judged against the last drawing. The bubble's text
 * fields and speaker button are child widgets, placed and shown by the drawing of the selected
 * label and hidden when the selection goes.
 */
#include "EcranVisuel.h"

#include "CelluleSelectionMot.h"

#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/FontesNommees.h"

#include <QFontMetricsF>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QSvgRenderer>
#include <QTextDocument>

#include <QPaintEvent>

#include <chrono>
#include <cmath>
#include <optional>

using namespace visuel;

namespace {

constexpr double kTaillePolice = 10;
// Side of the speaker button in pixels. The bubble's layout is calculated with the same value, so
// the widget and the place kept for it agree.
constexpr int kTailleHautParleur = 16;

QRectF VersQRectF(const RectangleVisuel& r) { return {r.x, r.y, r.largeur, r.hauteur}; }

// An element holds its end in `point`, while cubicTo wants the two control points first and the
// end last.
QPainterPath VersQPainterPath(const CheminVisuel& chemin) {
    QPainterPath path;
    for (const ElementChemin& e : chemin) {
        const QPointF p(e.point.x, e.point.y);
        switch (e.genre) {
        case ElementChemin::Deplace: path.moveTo(p); break;
        case ElementChemin::Ligne: path.lineTo(p); break;
        case ElementChemin::Courbe:
            path.cubicTo(QPointF(e.controle1.x, e.controle1.y), QPointF(e.controle2.x, e.controle2.y), p);
            break;
        }
    }
    return path;
}

QFont PoliceEtiquette(bool grasse) {
    QFont police = DonneFontInterface();
    police.setPointSizeF(kTaillePolice);
    police.setBold(grasse);
    return police;
}

// The height the field's text takes at that width.
double HauteurTexte(const QString& texte, const QFont& police, double largeur) {
    // Set up like the fields, with no margin and the same font, so that the wrapping measured here
    // is the one they show. The height is rounded up so that the last line is not cut.
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setDefaultFont(police);
    document.setPlainText(texte);
    document.setTextWidth(largeur);
    return std::ceil(document.size().height());
}

// Milliseconds from an arbitrary origin: only differences between two readings mean something. The
// clock is steady, so a change of the system time does not disturb them.
double MaintenantMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

BoutonHautParleur::BoutonHautParleur(QWidget* parent) : QToolButton(parent) {
    setIcon(style()->standardIcon(QStyle::SP_MediaVolume));
    setAutoRaise(true);
    setFixedSize(kTailleHautParleur, kTailleHautParleur);
    setIconSize(QSize(kTailleHautParleur - 2, kTailleHautParleur - 2));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void BoutonHautParleur::mousePressEvent(QMouseEvent* evenement) {
    // clicked() carries no event, so the time of the press is kept here for the slot that starts
    // the pronunciation.
    monHorodatage = evenement->timestamp();
    QToolButton::mousePressEvent(evenement);
}

void BoutonHautParleur::mouseReleaseEvent(QMouseEvent* evenement) {
    QToolButton::mouseReleaseEvent(evenement);
}

// The player factory and the clock start with the real ones; MetsFabriqueLecteur and MetsHorloge
// replace them.
EcranVisuel::EcranVisuel(const DonneesVisuelFormatQuillane* donnees, QWidget* parent)
    : QWidget(parent), mesDonnees(donnees), monNomEtiquette(new CelluleSelectionMot(this)),
      maDefinition(new CelluleSelectionMot(this)), monBoutonHautParleur(new BoutonHautParleur(this)),
      maFabriqueLecteur(&LecteurOgg::Cree), monHorloge(&MaintenantMs) {
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer erases the background, so paintEvent has to fill the exposed rectangle on each
    // of its paths, including the one with no picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    monNomEtiquette->hide();
    maDefinition->hide();
    monBoutonHautParleur->hide();
    monBoutonHautParleur->setToolTip(VersQString(_Tr("Prononcer")));
    connect(monBoutonHautParleur, &QToolButton::clicked, this,
            [this] { prononcerEtiquette(monBoutonHautParleur->DonneHorodatage()); });
}

EcranVisuel::~EcranVisuel() = default;

void EcranVisuel::setMenu(QMenu* menu) {
    setContextMenuPolicy(menu ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    // Drops the previous menu's connection, or both menus would pop up. The new connection has the
    // menu as its context object and so ends with it.
    disconnect(this, &QWidget::customContextMenuRequested, nullptr, nullptr);
    if (menu)
        connect(this, &QWidget::customContextMenuRequested, menu,
                [this, menu](const QPoint& p) { menu->popup(mapToGlobal(p)); });
    // The fields answer the right click in their own event filter and need the menu separately.
    monNomEtiquette->MetsMenu(menu);
    maDefinition->MetsMenu(menu);
}

void EcranVisuel::setCopyrightEstAffichay(bool affiche) {
    monCopyrightEstAffichay = affiche;
    update();
}

void EcranVisuel::setModeAffichage(int mode) {
    monModeAffichage = mode;
    // Entering mode 2 keeps the selection; any other mode drops it, even when it was already the
    // current one.
    if (mode != 2)
        setEtiquetteSelectionnee(0);
    // The picture starts at (1, 1), so this position stands for no click.
    monDernierClic = {-1, -1};
    // Points mode follows the mouse to reveal labels.
    setMouseTracking(true);
    update();
}

void EcranVisuel::afficherEcranPourRequete(std::uint32_t etiquette, std::uint32_t selection) {
    // Label 0 means none: the screen shown stays as it is.
    if (etiquette == 0 || !mesDonnees)
        return;
    afficherEcran({mesDonnees->DonnePremierePartieIdEcran(etiquette), mesDonnees->DonneSecondePartieIdEcran(etiquette)},
                  selection);
}

void EcranVisuel::afficherEcran(const IdEcran& ecran, std::uint32_t selection) {
    if (!mesDonnees)
        return;
    monIdEcran = ecran;
    monIdEtiquette = mesDonnees->DonneEtiquetteEcran(ecran);
    monDernierClic = {-1, -1};
    if (const std::shared_ptr<sdd::TamponMemoire> image = mesDonnees->DonneImageEcran(ecran)) {
        MetsImage(*image);
        // Selected after the screen's numbers and picture are in place, since the delegate is
        // called from there. A selection of 0 is passed on too and clears the previous one.
        setEtiquetteSelectionnee(selection);
    }
}

void EcranVisuel::MetsImage(const sdd::TamponMemoire& image) {
    // QByteArray copies the bytes, so the renderer does not depend on the shared buffer.
    auto rendu = std::make_unique<QSvgRenderer>(
        QByteArray(reinterpret_cast<const char*>(image.Donnees()), static_cast<qsizetype>(image.Taille())));
    // An SVG that cannot be read leaves no picture, and paintEvent then shows the plain window
    // colour.
    monImage = rendu->isValid() ? std::move(rendu) : nullptr;
    update();
}

UniChaine EcranVisuel::cheminThematiquePourEtiquette(int etiquette) const {
    // Tested before the cast, which would turn a negative number into a huge label.
    if (!mesDonnees || etiquette < 0)
        return {};
    const auto chemin = mesDonnees->DonneCheminThematique(static_cast<std::uint32_t>(etiquette));
    return chemin ? *chemin : UniChaine();
}

RectangleVisuel EcranVisuel::donneImageRect() const {
    if (!monImage)
        return {};
    const QSizeF taille = monImage->defaultSize();
    // Also keeps the ratio below from dividing by zero.
    if (taille.width() <= 0 || taille.height() <= 0)
        return {};
    // The picture keeps its proportions and takes the side that limits it. With a ratio of 2, a
    // widget of 301 x 200 has 300 available, less than 400, and gives 300 x 150; a widget of 801 x
    // 200 is limited by its height and gives 400 x 200.
    const double r = taille.width() / taille.height();
    const double largeurDispo = width() - 1, hauteur = height();
    // The picture hangs from the top left corner, one point in and one down.
    if (largeurDispo < r * hauteur)
        return {1, 1, largeurDispo, largeurDispo / r};
    return {1, 1, r * hauteur, hauteur};
}

void EcranVisuel::setEtiquetteSelectionnee(std::uint32_t etiquette) { setSelection(etiquette); }

void EcranVisuel::setSelection(std::uint32_t etiquette) {
    monEtiquetteSelectionnee = etiquette;
    if (isVisible())
        setFocus();
    // ChoisisCurseur passes the bubble to its cutting step even when nothing is selected, so the
    // old rectangle must not remain. When one label replaces another, the rectangle stays until
    // the next drawing sets it.
    if (etiquette == 0)
        maBulleSelection = {};
    // Kept as a number; the sound itself is fetched when the label is pronounced.
    monSonSelection = mesDonnees ? static_cast<int>(mesDonnees->DonneSonEtiquette(etiquette)) : 0;
    const bool visibles = etiquette != 0 && monModeAffichage != 0;
    // Placed by the next drawing, shown only from there.
    if (!visibles) {
        monBoutonHautParleur->hide();
        monNomEtiquette->hide();
        maDefinition->hide();
    }
    update();
    // The delegate has two overloads: this one receives the screen at each call, even for 0 or an
    // unchanged label, while Clic and the bubble's fields send a text.
    if (monDelegate)
        monDelegate->ecranVisuelDidChangeSelection(this);
}

void EcranVisuel::MetsFabriqueLecteur(std::function<LecteurOgg*(std::shared_ptr<sdd::TamponMemoire>)> fabrique) {
    maFabriqueLecteur = std::move(fabrique);
}

void EcranVisuel::MetsHorloge(std::function<double()> horloge) { monHorloge = std::move(horloge); }

void EcranVisuel::prononcerEtiquette(unsigned long horodatage) {
    // A click made while the last pronunciation played.
    if (static_cast<double>(horodatage) < maDernierePrononciation || !mesDonnees)
        return;
    LecteurOggWrapper lecteur(maFabriqueLecteur(mesDonnees->DonneSon(static_cast<std::uint32_t>(monSonSelection))));
    jouerOgg(lecteur, horodatage);
}

void EcranVisuel::jouerOgg(LecteurOggWrapper& lecteur, unsigned long horodatage) {
    const double debut = monHorloge();
    lecteur.jouerSurSortieParDefaut();
    // Event times and the clock have different origins, so the measured playing time is added to
    // the time of the press. A press at 5000 whose playing takes 1200 ms gives 6200: a press
    // stamped 5900, handled afterwards, is dropped by prononcerEtiquette, and one at 6300 plays.
    maDernierePrononciation = monHorloge() - debut + static_cast<double>(horodatage);
}

// ---------------------------------------------------------------- events

void EcranVisuel::mousePressEvent(QMouseEvent* evenement) {
    if (evenement->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(evenement);
    Clic({evenement->position().x(), evenement->position().y()}, 1);
}

void EcranVisuel::mouseDoubleClickEvent(QMouseEvent* evenement) {
    if (evenement->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(evenement);
    Clic({evenement->position().x(), evenement->position().y()}, 2);
}

void EcranVisuel::Clic(PointVisuel point, int nombreClics) {
    // Recorded before any early return: in points mode, the drawing uses it to choose which
    // illustration labels to show.
    monDernierClic = point;
    // The bubble's own fields and button handle what falls on it.
    if (monEtiquetteSelectionnee != 0 && RectangleContient(maBulleSelection, point))
        return;
    // The first zone drawn wins here, whereas mouseMoveEvent keeps the last one.
    for (const ZoneSensible& zone : mesToolTips) {
        // The selected label can still be in the list, as its bracket is in mode 1. Skipping it
        // lets the click fall through and clear the selection.
        if (zone.idEtiquette == monEtiquetteSelectionnee || !RectangleContient(zone.rect, point))
            continue;
        // This only schedules the repaint, so `zone` is still valid below. Painting at once would
        // empty mesToolTips during the loop.
        setEtiquetteSelectionnee(zone.idEtiquette);
        if (monDelegate) {
            const auto nom = mesDonnees->DonneTitreEcran(zone.idEtiquette);
            monDelegate->ecranVisuelDidChangeSelection(nom ? *nom : UniChaine());
        }
        return;
    }
    // Qt sends a plain press before the double click, so on the background that press has already
    // cleared the selection and the double click finds 0 here.
    if (nombreClics == 2 && monEtiquetteSelectionnee == 0) {
        if (monDelegate)
            monDelegate->afficherVueVignettes(this);
    } else {
        setEtiquetteSelectionnee(0);
    }
}

void EcranVisuel::mouseMoveEvent(QMouseEvent* evenement) {
    const PointVisuel point{evenement->position().x(), evenement->position().y()};
    if (monModeAffichage == 1) {
        std::uint32_t sous = 0;
        for (const ZoneSensible& zone : mesToolTips)
            if (RectangleContient(zone.rect, point))
                sous = zone.idEtiquette; // the last drawn shows
        // Repaints when the label under the mouse changes, not at each move; 0 means that no zone
        // is under it.
        if (sous != maSourisSurPoint) {
            maSourisSurPoint = sous;
            update();
        }
    }
    ChoisisCurseur(point);
    QWidget::mouseMoveEvent(evenement);
}

void EcranVisuel::ChoisisCurseur(PointVisuel point) {
    for (const ZoneSensible& zone : mesToolTips)
        for (const RectangleVisuel& morceau : DecoupeRectCurseur(zone.rect, {maBulleSelection}))
            if (RectangleContient(morceau, point)) {
                setCursor(Qt::PointingHandCursor);
                return;
            }
    unsetCursor();
}

// ---------------------------------------------------------------- drawing

RectangleVisuel EcranVisuel::Cadre(std::uint32_t illustration) const {
    double g = 0, h = 0, d = 0, b = 0;
    mesDonnees->DonneCadreIllustration(illustration, g, h, d, b);
    // Calculated from the present picture rectangle, so the frames follow the widget's size
    // without anything to update.
    return DonneesVisuelFormatQuillane::ConvertisCadreIllustration(g, h, d, b, donneImageRect());
}

QColor EcranVisuel::Couleur(std::uint32_t etiquette, QColor normale) const {
    if (monEtiquetteSelectionnee == 0)
        return normale;
    if (etiquette == monEtiquetteSelectionnee)
        return Qt::black;
    // Fades the other labels while one is selected, so that the black one stands out.
    normale.setAlphaF(0.5);
    return normale;
}

void EcranVisuel::paintEvent(QPaintEvent* evenement) {
    QPainter p(this);
    if (monIdEtiquette == 0 || !monImage || !mesDonnees) {
        p.fillRect(evenement->rect(), palette().window());
        return;
    }
    // The drawing below registers each zone again; without this the list would grow at each
    // repaint and keep zones of labels no longer there.
    mesToolTips.clear();
    p.fillRect(evenement->rect(), Qt::white);
    const RectangleVisuel image = donneImageRect();
    monImage->render(&p, VersQRectF(image));
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn before the labels, which may therefore cover it.
    drawCopyright(p, evenement->rect());
    if (monModeAffichage == 2)
        drawFiletsInRect(p, image);
    else if (monModeAffichage == 1)
        drawPointsInRect(p, image);
}

void EcranVisuel::drawFiletsInRect(QPainter& p, const RectangleVisuel& /*image*/) {
    // The selected label is set aside during the four passes and drawn at the end. The test on
    // `sel` itself keeps a label numbered 0 from passing for selected when there is no selection.
    const std::uint32_t sel = monEtiquetteSelectionnee;
    std::optional<std::pair<std::pair<CoordonneeEtiquette, PositionEtiquette>, RectangleVisuel>> point;
    std::optional<std::pair<FiletLienEtiquette, RectangleVisuel>> lien;
    std::optional<std::pair<std::pair<CrochetEtiquette, PositionEtiquette>, RectangleVisuel>> crochet;
    std::optional<FiletIllustration> illustration;
    // The data comes grouped by illustration, so each frame is calculated once for its group.
    for (const auto& [no, paires] : mesDonnees->DonnePointsAvecPositions(monIdEcran)) {
        const RectangleVisuel cadre = Cadre(no);
        for (const auto& paire : paires)
            if (sel && paire.second.monEtiquette == sel)
                point = {paire, cadre};
            else
                drawFiletPoint(p, paire.first, paire.second, cadre);
    }
    for (const auto& [no, liens] : mesDonnees->DonneLiensAvecPositions(monIdEcran)) {
        const RectangleVisuel cadre = Cadre(no);
        for (const FiletLienEtiquette& l : liens)
            if (sel && l.maPosition.monEtiquette == sel)
                lien = {l, cadre};
            else
                drawFiletLienEtiquette(p, l, cadre);
    }
    for (const auto& [no, paires] : mesDonnees->DonneCrochetsAvecPositions(monIdEcran)) {
        const RectangleVisuel cadre = Cadre(no);
        for (const auto& paire : paires)
            if (sel && paire.second.monEtiquette == sel)
                crochet = {paire, cadre};
            else
                drawFiletCrochet(p, paire.first, paire.second, cadre);
    }
    for (const FiletIllustration& f : mesDonnees->DonneEtiquettesIllustrations(monIdEcran))
        if (sel && f.maPosition.monEtiquette == sel)
            illustration = f;
        else
            drawFiletIllustration(p, f);
    // The selected label last, its bubble over everything.
    if (point)
        drawFiletPoint(p, point->first.first, point->first.second, point->second);
    else if (lien)
        drawFiletLienEtiquette(p, lien->first, lien->second);
    else if (crochet)
        drawFiletCrochet(p, crochet->first.first, crochet->first.second, crochet->second);
    else if (illustration)
        drawFiletIllustration(p, *illustration);
}

void EcranVisuel::drawPointsInRect(QPainter& p, const RectangleVisuel& /*image*/) {
    const std::uint32_t sel = monEtiquetteSelectionnee;
    // Holds a selected point or a selected link, since this mode reduces a link to its (x, y).
    // Links come second, so a link replaces a point with the same label.
    std::optional<std::pair<Coordonnee, RectangleVisuel>> point;
    std::optional<std::pair<CrochetEtiquette, RectangleVisuel>> crochet;
    std::optional<FiletIllustration> illustration;
    // Draws the whole label of the point under the mouse. This also registers the zone of its
    // text, so the label stays shown when the mouse is on the text itself.
    auto revele = [&](std::uint32_t etiquette, const Coordonnee& c, const RectangleVisuel& cadre) {
        // drawFiletPoint reads only the coordinate of this temporary and takes the label from the
        // position, so the last 0 has no effect.
        if (etiquette == maSourisSurPoint)
            drawFiletPoint(p, {c, etiquette, 0}, mesDonnees->DonnePositionEtiquette(etiquette), cadre);
    };
    for (const auto& [no, points] : mesDonnees->DonnePoints(monIdEcran)) {
        const RectangleVisuel cadre = Cadre(no);
        for (const CoordonneeEtiquette& c : points) {
            if (sel && c.monEtiquette == sel) {
                point = {c.maCoordonnee, cadre};
                continue;
            }
            revele(c.monEtiquette, c.maCoordonnee, cadre);
            drawPoint(p, c.monEtiquette, c.maCoordonnee.x, c.maCoordonnee.y, cadre);
        }
    }
    for (const auto& [no, liens] : mesDonnees->DonneLiens(monIdEcran)) {
        const RectangleVisuel cadre = Cadre(no);
        for (const LienEtiquette& l : liens) {
            if (sel && l.monEtiquette == sel) {
                point = {Coordonnee(l.x, l.y), cadre};
                continue;
            }
            revele(l.monEtiquette, Coordonnee(l.x, l.y), cadre);
            drawPoint(p, l.monEtiquette, l.x, l.y, cadre);
        }
    }
    for (const auto& [no, crochets] : mesDonnees->DonneCrochets(monIdEcran)) {
        const RectangleVisuel cadre = Cadre(no);
        for (const CrochetEtiquette& c : crochets) {
            if (sel && c.monEtiquette == sel) {
                crochet = {c, cadre};
                continue;
            }
            // Adds the line and the text for the bracket under the mouse. The call below comes in
            // either case, since it draws the bracket and makes it sensitive.
            if (c.monEtiquette == maSourisSurPoint)
                drawFiletCrochet(p, c, mesDonnees->DonnePositionEtiquette(c.monEtiquette), cadre);
            drawCrochet(p, c, cadre);
        }
    }
    for (const FiletIllustration& f : mesDonnees->DonneEtiquettesIllustrations(monIdEcran)) {
        if (sel && f.maPosition.monEtiquette == sel) {
            illustration = f;
            continue;
        }
        // These labels have no point to hover over: they appear when the last click fell inside
        // their illustration's frame, and go when a new screen or mode resets that click.
        if (RectangleContient(Cadre(f.monIllustration), monDernierClic))
            drawFiletIllustration(p, f);
    }
    // One label is drawn, the first found in this order, and last of all so that its bubble covers
    // the rest.
    if (point)
        drawFiletPoint(p, {point->first, sel, 0}, mesDonnees->DonnePositionEtiquette(sel), point->second);
    else if (crochet)
        drawFiletCrochet(p, crochet->first, mesDonnees->DonnePositionEtiquette(sel), crochet->second);
    else if (illustration)
        drawFiletIllustration(p, *illustration);
}

void EcranVisuel::drawFiletPoint(QPainter& p, const CoordonneeEtiquette& point, const PositionEtiquette& place,
                                 const RectangleVisuel& cadre) {
    if (mesDonnees->ACrochetSpecial(place.monEtiquette))
        drawCrochetSpecial(p, place.monEtiquette);
    const AncreEtPlace ap = AncreEtPlacePoint(point.maCoordonnee, place, cadre);
    drawFilet(p, place.monEtiquette, ap.ancre, ap.place, place.maDirection);
}

void EcranVisuel::drawFiletLienEtiquette(QPainter& p, const FiletLienEtiquette& lien, const RectangleVisuel& cadre) {
    const AncreEtPlace ap = AncreEtPlaceLien(lien.monLien, lien.maPosition, cadre);
    drawFilet(p, lien.maPosition.monEtiquette, ap.ancre, ap.place, lien.maPosition.maDirection);
}

void EcranVisuel::drawFiletCrochet(QPainter& p, const CrochetEtiquette& crochet, const PositionEtiquette& place,
                                   const RectangleVisuel& cadre) {
    // The bracket comes first because its geometry gives the points from which the label's line is
    // calculated.
    const GeometrieCrochet g = drawCrochet(p, crochet, cadre);
    const AncreEtPlace ap = AncreEtPlaceCrochet(g.depart, g.b, g.c, place, cadre);
    drawFilet(p, place.monEtiquette, ap.ancre, ap.place, place.maDirection);
}

void EcranVisuel::drawFiletIllustration(QPainter& p, const FiletIllustration& filet) {
    const AncreEtPlace ap = AncreEtPlaceIllustration(filet.maPosition, Cadre(filet.monIllustration));
    drawFilet(p, filet.maPosition.monEtiquette, ap.ancre, ap.place, filet.maPosition.maDirection);
}

void EcranVisuel::drawFilet(QPainter& p, std::uint32_t etiquette, PointVisuel de, PointVisuel a, int direction) {
    // A label without a title gets no line, no text and no sensitive zone.
    const auto nom = mesDonnees->DonneTitreEcran(etiquette);
    if (!nom)
        return;
    const bool selectionnee = etiquette != 0 && etiquette == monEtiquetteSelectionnee;
    const QString texte = VersQString(*nom);
    const QFont police = PoliceEtiquette(selectionnee);
    // Measured in the font that will draw it, bold for the selected label, or the layout would not
    // fit the text.
    const double largeur = QFontMetricsF(police).horizontalAdvance(texte);
    if (!selectionnee) {
        const GeometrieEtiquette g = CalculeEtiquette(de, a, direction, largeur);
        p.strokePath(VersQPainterPath(g.filet), QPen(Couleur(etiquette, Qt::red), 1));
        // The white backing lets the picture show through: about three quarters opaque normally,
        // and half when another label is selected.
        p.fillRect(VersQRectF(g.fond), QColor(255, 255, 255, monEtiquetteSelectionnee ? 128 : 191));
        p.setFont(police);
        p.setPen(Couleur(etiquette, Qt::black));
        p.drawText(QRectF(g.origineTexte.x, g.origineTexte.y, largeur + 1, kHauteurBandeEtiquette),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, texte);
        // Makes the text clickable and gives it the pointing hand until the next drawing.
        mesToolTips.push_back({etiquette, g.zoneSensible});
        return;
    }
    const auto definition = mesDonnees->DonneDefinitionEtiquette(etiquette);
    // A missing definition and an empty one are treated alike: zero height and a hidden field.
    const bool avecDefinition = definition && !definition->EstVide();
    const QFont policeDefinition = PoliceEtiquette(false);
    monNomEtiquette->setFont(police);
    monNomEtiquette->setPlainText(texte);
    maDefinition->setFont(policeDefinition);
    maDefinition->setPlainText(avecDefinition ? VersQString(*definition) : QString());
    // Both heights must be known before CalculeBulle, since they depend on how the texts wrap at
    // the widths of the name and the definition.
    const double hauteurNom = HauteurTexte(texte, police, kLargeurMesureNom);
    const double hauteurDefinition =
        avecDefinition ? HauteurTexte(VersQString(*definition), policeDefinition, kLargeurDefinition) : 0;
    const GeometrieBulle g = CalculeBulle(de, a, direction, hauteurNom, avecDefinition, hauteurDefinition,
                                          kTailleHautParleur, {0, 0, double(width()), double(height())});
    // Kept for the mouse handlers, which leave clicks inside it to the bubble's own widgets.
    maBulleSelection = g.bulle;
    p.strokePath(VersQPainterPath(g.filet), QPen(Qt::black, 1));
    QPainterPath bulle;
    bulle.addRoundedRect(VersQRectF(g.bulle), 5, 5);
    // Filled after the line is drawn, so that the bubble covers any part of the line beneath it.
    p.fillPath(bulle, QColor(253, 251, 212));
    p.strokePath(bulle, QPen(QColor(233, 208, 132), 1));
    // The fields show the texts; they are placed here, where the bubble is known.
    monNomEtiquette->setGeometry(VersQRectF(g.champNom).toAlignedRect());
    // toAlignedRect() rounds outwards: a field from 10.4 to 50.2 takes 10 to 51, so rounding never
    // makes it smaller than calculated.
    maDefinition->setGeometry(VersQRectF(g.champDefinition).toAlignedRect());
    monBoutonHautParleur->move(QPointF(g.origineHautParleur.x, g.origineHautParleur.y).toPoint());
    // The same condition as in setSelection, which hides these three widgets in mode 0; the two
    // must agree.
    if (monModeAffichage != 0) {
        monNomEtiquette->show();
        maDefinition->setVisible(avecDefinition);
        monBoutonHautParleur->show();
    }
}

void EcranVisuel::drawPoint(QPainter& p, std::uint32_t etiquette, double x, double y, const RectangleVisuel& cadre) {
    const RectangleVisuel r = RectPoint(x, y, cadre);
    QPainterPath point;
    point.addRoundedRect(VersQRectF(r), 2.5, 2.5);
    p.fillPath(point, Qt::red);
    p.strokePath(point, QPen(Qt::red, 1));
    // The zone is the drawn square itself, so the target is exactly what the user sees.
    mesToolTips.push_back({etiquette, r});
    if (mesDonnees->ACrochetSpecial(etiquette))
        drawCrochetSpecial(p, etiquette);
}

GeometrieCrochet EcranVisuel::drawCrochet(QPainter& p, const CrochetEtiquette& crochet, const RectangleVisuel& cadre) {
    const GeometrieCrochet g = CalculeCrochet(crochet, cadre);
    // An empty path has nothing to stroke and no bounds to make a zone from.
    if (g.chemin.empty())
        return g;
    p.strokePath(VersQPainterPath(g.chemin), QPen(Couleur(crochet.monEtiquette, Qt::red), 1));
    // In mode 1 the bracket plays the part of the point and must react to the mouse; in mode 2 the
    // label's text, registered by drawFilet, does that.
    if (monModeAffichage == 1)
        mesToolTips.push_back({crochet.monEtiquette, BornesChemin(g.chemin)});
    return g;
}

void EcranVisuel::drawCrochetSpecial(QPainter& p, std::uint32_t etiquette) {
    const RectangleVisuel image = donneImageRect();
    // A label may have several paths; they share its colour and so fade with it.
    for (const CheminVisuel& chemin :
         CheminsCrochetSpecial(mesDonnees->DonneCrochetSpecial(etiquette), image.largeur, image.hauteur))
        p.strokePath(VersQPainterPath(chemin), QPen(Couleur(etiquette, Qt::red), 1));
}

void EcranVisuel::drawCopyright(QPainter& p, const QRect& sale) {
    if (!monCopyrightEstAffichay)
        return;
    // In a widget of 400 x 300 the band runs from x = 10 to 390 and from y = 285 to 300.
    const QRectF bande(10, height() - 15, width() - 20, 15);
    // Skips the text when the exposed area does not touch the band. Otherwise the whole line is
    // drawn and the painter's clipping limits it.
    const QRectF commun = bande.intersected(QRectF(sale));
    if (commun.width() <= 0 || commun.height() <= 0)
        return;
    QFont police = DonneFontInterface();
    police.setPointSizeF(9);
    p.setFont(police);
    p.setPen(Qt::darkGray);
    p.drawText(bande, Qt::AlignRight | Qt::AlignVCenter, VersQString(_Tr("Illustrations © Tolvane")));
}
