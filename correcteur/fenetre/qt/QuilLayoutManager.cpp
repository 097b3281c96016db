/*
 * Keeps temporary attributes (backgrounds, underlines, break marks) in a map beside a
 * QTextDocument and turns them into paint without touching the document's own formats. Changing an
 * attribute updates the map, then asks the delegate to repaint the range; changing the text's
 * length shifts the map through the contentsChange connection. Painting goes from a zone to the
 * lines it touches, then to the map's runs on them: backgrounds are filled directly, marks are
 * first planned as strokes and then drawn. Character positions are the document's, while a
 * QTextLine counts from its block, so the code keeps converting between the two. A block with no
 * laid-out line yields no geometry.
 */
#include "correcteur/fenetre/qt/QuilLayoutManager.h"

#include "correcteur/fenetre/AttributsSouligne.h"
#include "correcteur/fenetre/qt/QuilTypesetter.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <iterator>
#include <utility>

using namespace GeometrieMarques;

namespace {

// The line of a laid-out block holding a position relative to the block (the last line for a
// position past its text), by halving: lines come in text order.
int IndiceLigne(const QTextLayout& disposition, int position) {
    int bas = 0, haut = disposition.lineCount() - 1;
    while (bas < haut) {
        const int milieu = (bas + haut + 1) / 2;
        if (disposition.lineAt(milieu).textStart() <= position)
            bas = milieu;
        else
            haut = milieu - 1;
    }
    return bas;
}

} // namespace

QuilLayoutManager::QuilLayoutManager(QObject* parent)
    : QObject(parent), monTypesetter(QuilTypesetter::sharedTypesetter()) {}

QuilLayoutManager::~QuilLayoutManager() = default;

void QuilLayoutManager::MetsDocument(QTextDocument* document) {
    // The old document must stop shifting the map, which from here on describes the new one.
    if (maConnexion)
        disconnect(maConnexion);
    monDocument = document;
    // The attributes are tied to character positions of the previous document and mean nothing in
    // the next.
    maCarte.Vide();
    // The document reports its changes only once it has a layout.
    if (document)
        document->documentLayout();
    if (document)
        maConnexion = connect(document, &QTextDocument::contentsChange, this,
                              [this](int position, int retires, int ajoutes) { TexteAChange(position, retires, ajoutes); });
}

void QuilLayoutManager::TexteAChange(int position, int retires, int ajoutes) {
    // The document reports a change of format as a replacement by as many characters: nothing moves.
    if (retires == ajoutes)
        return;
    // Only a change of length gets here, such as 3 characters replaced by 5, which moves what
    // follows by 2.
    maCarte.TexteAChange(position, retires, ajoutes);
}

// The map is changed before the repaint is asked for, so a delegate that reads the attributes back
// at once finds the new ones. The two methods below keep the same order.
void QuilLayoutManager::addTemporaryAttributes(const AttributsTemporaires& attributs, Plage plage) {
    maCarte.Ajoute(plage.debut, plage.fin, attributs);
    invalidateDisplayForCharacterRange(plage.debut, plage.Longueur());
}

void QuilLayoutManager::setTemporaryAttributes(const AttributsTemporaires& attributs, Plage plage) {
    maCarte.Mets(plage.debut, plage.fin, attributs);
    invalidateDisplayForCharacterRange(plage.debut, plage.Longueur());
}

void QuilLayoutManager::removeTemporaryAttribute(unsigned cles, Plage plage) {
    maCarte.Retire(plage.debut, plage.fin, cles);
    invalidateDisplayForCharacterRange(plage.debut, plage.Longueur());
}

const AttributsTemporaires& QuilLayoutManager::temporaryAttributesAtCharacterIndex(int position,
                                                                                    Plage* effective) const {
    return maCarte.DonneA(position, effective);
}

QuilLayoutManager::Plage QuilLayoutManager::longestEffectiveRange(int position, unsigned cles, Plage limite) const {
    return maCarte.DonnePlageLaPlusLongue(position, cles, limite);
}

void QuilLayoutManager::textContainerChangedGeometry() {
    monLargeurAChange = true;
}

// Reading the flag clears it: several geometry changes between two calls give a single true, and a
// second reader gets false.
bool QuilLayoutManager::largeurAChange() {
    return std::exchange(monLargeurAChange, false);
}

// Without a delegate the map still changes, but no repaint is requested.
void QuilLayoutManager::invalidateDisplayForCharacterRange(int debut, int longueur) {
    if (monDelegue)
        monDelegue->layoutManagerInvalidateDisplayForCharacterRange(this, debut, longueur);
}

// Finds the line through the position's block. The line's coordinates are relative to origineBloc
// and its text positions to debutBloc, so callers add these to get document values. Returns false
// without a document, a valid block or a laid-out line. The QTextLine refers to the block's
// layout, so use it before the text is laid out again.
bool QuilLayoutManager::DonneLigne(int position, QTextLine& ligne, QPointF& origineBloc, int& debutBloc) const {
    if (!monDocument)
        return false;
    const QTextBlock bloc = monDocument->findBlock(position);
    const QTextLayout* disposition = bloc.isValid() ? bloc.layout() : nullptr;
    if (!disposition)
        return false;
    if (disposition->lineCount() == 0)
        return false;
    ligne = disposition->lineAt(IndiceLigne(*disposition, position - bloc.position()));
    origineBloc = disposition->position();
    debutBloc = bloc.position();
    return ligne.isValid();
}

// In a block starting at 100, a line with textStart 20 and length 15 gives {120, 135}. When no
// line is found the range is empty, at the position itself.
QuilLayoutManager::Plage QuilLayoutManager::DonnePlageLigne(int position) const {
    QTextLine ligne;
    QPointF origine;
    int debutBloc = 0;
    if (!DonneLigne(position, ligne, origine, debutBloc))
        return {position, position};
    return {debutBloc + ligne.textStart(), debutBloc + ligne.textStart() + ligne.textLength()};
}

QuilLayoutManager::Plage QuilLayoutManager::DonnePlageLignes(const QRectF& zone) const {
    if (!monDocument)
        return {0, 0};
    // The block at the top of the zone, found by the document's layout, then the lines down from it.
    const int depart = monDocument->documentLayout()->hitTest(QPointF(0, std::max(0.0, zone.top())), Qt::FuzzyHit);
    int debut = -1, fin = -1;
    // The hit test may return -1, hence the floor at 0. Starting at the hit block avoids walking
    // the whole document from its top.
    for (QTextBlock bloc = monDocument->findBlock(std::max(0, depart)); bloc.isValid(); bloc = bloc.next()) {
        const QTextLayout* disposition = bloc.layout();
        if (!disposition || disposition->lineCount() == 0)
            continue;
        const QPointF origine = disposition->position();
        if (origine.y() > zone.bottom())
            break;
        for (int i = 0; i < disposition->lineCount(); ++i) {
            const QTextLine ligne = disposition->lineAt(i);
            const QRectF fragment = monTypesetter->DonneFragment(bloc, ligne).translated(origine);
            if (fragment.bottom() <= zone.top())
                continue;
            // This leaves the current block only; the test on the block's origin ends the outer
            // loop.
            if (fragment.top() >= zone.bottom())
                break;
            const int debutLigne = bloc.position() + ligne.textStart();
            if (debut < 0)
                debut = debutLigne;
            // Overwritten by each further line, so the range runs unbroken across blocks, their
            // separators included.
            fin = debutLigne + ligne.textLength();
        }
    }
    if (debut < 0) {
        // Above or below every line: an empty range there.
        const int ici = std::max(0, depart);
        return {ici, ici};
    }
    return {debut, fin};
}

// The fragment comes from the typesetter, moved to document coordinates, while the ascent is the
// line's own. On false both outputs are left as they were.
bool QuilLayoutManager::DonneFragmentLigne(int position, QRectF& fragment, double& ascendante) const {
    QTextLine ligne;
    QPointF origine;
    int debutBloc = 0;
    if (!DonneLigne(position, ligne, origine, debutBloc))
        return false;
    fragment = monTypesetter->DonneFragment(monDocument->findBlock(position), ligne).translated(origine);
    ascendante = ligne.ascent();
    return true;
}

// x is in document coordinates and is made relative to the block before the search.
// CursorOnCharacter asks for the character under x rather than the nearest gap between two. A
// result outside the line's characters gives -1, so an empty line always does.
int QuilLayoutManager::DonneCaractereSurLigne(int position, double x) const {
    QTextLine ligne;
    QPointF origine;
    int debutBloc = 0;
    if (!DonneLigne(position, ligne, origine, debutBloc))
        return -1;
    const int curseur = ligne.xToCursor(x - origine.x(), QTextLine::CursorOnCharacter);
    if (curseur < ligne.textStart() || curseur >= ligne.textStart() + ligne.textLength())
        return -1;
    return debutBloc + curseur;
}

// Fills in document coordinates: unlike DessineMarques it does not translate, so the painter's
// origin must already be that of the text.
void QuilLayoutManager::DessineFonds(QPainter& peintre, const QRectF& zone) const {
    if (!monDocument || maCarte.DonneRuns().empty())
        return;
    const Plage plage = DonnePlageLignes(zone);
    for (int position = plage.debut; position < plage.fin;) {
        Plage effective;
        const AttributsTemporaires& enCarte = maCarte.DonneA(position, &effective);
        // The end is at least position + 1 so that the loop advances even if the map's range ended
        // at the position, and it never goes past the visible lines.
        const int fin = std::min(std::max(effective.fin, position + 1), plage.fin);
        if (!enCarte.A(AttributsTemporaires::kFond)) {
            position = fin;
            continue;
        }
        // The delegate is consulted only for runs that have a background, and can substitute other
        // attributes for this painting without changing the map. The position given is where the
        // visible part of the run begins, which may be after the run's own start.
        const AttributsTemporaires attributs =
            monDelegue ? monDelegue->layoutManagerShouldUseTemporaryAttributes(const_cast<QuilLayoutManager*>(this),
                                                                               enCarte, position)
                       : enCarte;
        // Tested again because the delegate's answer may have dropped the background or its
        // colour.
        if (attributs.A(AttributsTemporaires::kFond) && attributs.fond.isValid())
            for (const QRectF& rectangle : DonneRectangles({position, fin}))
                peintre.fillRect(rectangle, attributs.fond);
        position = fin;
    }
}

// Gives one rectangle per line touched, in document coordinates. With lines at 0-10, 10-20 and
// 20-30, the range [5, 25) is cut into 5-10, 10-20 and 20-25. An empty range gives one rectangle
// of zero width, a caret's place.
std::vector<QRectF> QuilLayoutManager::DonneRectangles(Plage plage) const {
    std::vector<QRectF> rectangles;
    if (!monDocument)
        return rectangles;
    for (QTextBlock bloc = monDocument->findBlock(plage.debut); bloc.isValid() && bloc.position() <= plage.fin;
         bloc = bloc.next()) {
        const QTextLayout* disposition = bloc.layout();
        if (!disposition)
            continue;
        const QPointF origine = disposition->position();
        const int premiere = disposition->lineCount() > 0 ? IndiceLigne(*disposition, plage.debut - bloc.position()) : 0;
        for (int i = premiere; i < disposition->lineCount(); ++i) {
            const QTextLine ligne = disposition->lineAt(i);
            const int debutLigne = bloc.position() + ligne.textStart();
            const int finLigne = debutLigne + ligne.textLength();
            if (debutLigne > plage.fin)
                break;
            const int a = std::max(plage.debut, debutLigne);
            const int b = std::min(plage.fin, finLigne);
            // Skips a line without any character of the range, except for an empty range lying on
            // it. At a wrap, such as position 10 above, the line search has already chosen the
            // line that starts there, so the caret goes to its beginning.
            if (a >= b && !(plage.Longueur() == 0 && a == plage.debut && a <= finLigne))
                continue;
            // cursorToX takes a pointer and may move the value to a valid cursor position, so it
            // gets copies.
            int curseurA = a - bloc.position();
            int curseurB = b - bloc.position();
            const double xa = ligne.cursorToX(&curseurA);
            const double xb = ligne.cursorToX(&curseurB);
            // The line's fragment: its height with the paragraph's spacing.
            rectangles.emplace_back(origine.x() + std::min(xa, xb), origine.y() + ligne.y(), std::abs(xb - xa),
                                    monTypesetter->DonneFragment(bloc, ligne).height());
            if (plage.Longueur() == 0)
                return rectangles;
        }
    }
    return rectangles;
}

// Expects a range within one line and one run of the map, as PlanifieMarques cuts it: the
// attributes are read at its first character and the geometry from its first rectangle. The break
// mark is added before the underline, so the underline is painted over it when both are present.
std::vector<QuilLayoutManager::MarquePlanifiee> QuilLayoutManager::PlanifieRun(Plage cr) const {
    std::vector<MarquePlanifiee> marques;
    const AttributsTemporaires& attributs = maCarte.DonneA(cr.debut);
    const bool avecStyle = attributs.A(AttributsTemporaires::kStyleSouligne);
    const bool avecRupture = attributs.A(AttributsTemporaires::kRuptureStyle);
    // A range with neither a style word nor a break word draws nothing; nor one without a rectangle.
    if (!avecStyle && !avecRupture)
        return marques;
    const std::vector<QRectF> rectangles = DonneRectangles(cr);
    QTextLine ligne;
    QPointF origineBloc;
    int debutBloc = 0;
    if (rectangles.empty() || !DonneLigne(cr.debut, ligne, origineBloc, debutBloc))
        return marques;
    const QRectF r = rectangles.front();
    const double h = r.height();
    // The distance from the bottom of the line to its baseline.
    const double b = DecalageUtilise(ligne.height() - ligne.ascent());
    if (avecRupture) {
        // The break's whole run is sought through the entire document, as it may extend over
        // several lines, whereas cr is the piece on this one. CotesRupture gets both, so the sides
        // can depend on where the piece falls in the run. The alignment also gets the run limited
        // to this line.
        const Plage runTout = maCarte.DonnePlageLaPlusLongue(cr.debut, AttributsTemporaires::kRuptureStyle, {0, INT_MAX});
        const Plage plageLigne = DonnePlageLigne(cr.debut);
        EntreeMarque e;
        e.mot = attributs.ruptureStyle;
        e.epaisseur = EpaisseurRupture(h);
        e.decalage = b;
        e.cotes = CotesRupture(cr, runTout);
        e.bande = BandeRupture(e.mot, r, b);
        e.rupture = true;
        EntreeAlignement alignement;
        alignement.cr = cr;
        alignement.runLigne = maCarte.DonnePlageLaPlusLongue(cr.debut, AttributsTemporaires::kRuptureStyle, plageLigne);
        alignement.runTout = runTout;
        alignement.rectanglesCr = rectangles;
        const std::vector<QRectF> runLigne = DonneRectangles(alignement.runLigne);
        alignement.rectangleRunLigne = runLigne.empty() ? r : runLigne.front();
        e.alignement = alignement;
        // The default line of the font at the first character, for the vertical wave.
        const QTextBlock bloc = monDocument->findBlock(cr.debut);
        // Searches the block's fragments for the one holding the first character, since the font
        // can change within a paragraph. If none holds it, the entry keeps its initial height.
        for (auto it = bloc.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.position() <= cr.debut && cr.debut < fragment.position() + fragment.length()) {
                e.hauteurLigneDefaut = QFontMetricsF(fragment.charFormat().font()).lineSpacing();
                break;
            }
        }
        marques.push_back({true, attributs.ruptureCouleur, PlanifieMarque(e)});
    }
    if (avecStyle) {
        EntreeMarque e;
        e.mot = attributs.styleSouligne;
        e.epaisseur = EpaisseurSouligne(e.mot, h);
        e.decalage = b;
        e.cotes = kCoteLigne;
        e.bande = Integral(r);
        e.rupture = false;
        marques.push_back({false, attributs.couleurSoulignement, PlanifieMarque(e)});
    }
    return marques;
}

// Walks down from the first block, skipping those above the zone by their bounding box and
// stopping at the first one below. The comparisons keep a line that just touches the zone's edge,
// unlike those of DonnePlageLignes.
std::vector<QuilLayoutManager::MarquePlanifiee> QuilLayoutManager::PlanifieMarques(const QRectF& zone) const {
    std::vector<MarquePlanifiee> marques;
    if (!monDocument || maCarte.DonneRuns().empty())
        return marques;
    for (QTextBlock bloc = monDocument->begin(); bloc.isValid(); bloc = bloc.next()) {
        const QTextLayout* disposition = bloc.layout();
        if (!disposition || disposition->lineCount() == 0)
            continue;
        const QPointF origine = disposition->position();
        const QRectF cadre = disposition->boundingRect().translated(origine);
        if (cadre.bottom() < zone.top())
            continue;
        if (cadre.top() > zone.bottom())
            break;
        for (int i = 0; i < disposition->lineCount(); ++i) {
            const QTextLine ligne = disposition->lineAt(i);
            const QRectF rectLigne = ligne.rect().translated(origine);
            if (rectLigne.top() > zone.bottom())
                break;
            if (rectLigne.bottom() < zone.top())
                continue;
            const int debutLigne = bloc.position() + ligne.textStart();
            const int finLigne = debutLigne + ligne.textLength();
            // Runs are cut at the line's end, so an underline over three lines is planned as three
            // separate pieces, each with its own rectangle.
            for (int position = debutLigne; position < finLigne;) {
                Plage effective;
                const AttributsTemporaires& attributs = maCarte.DonneA(position, &effective);
                const int fin = std::min(effective.fin, finLigne);
                // This attribute, styleSoulignement, is the switch: unless it is present and
                // non-zero the run is not planned at all. The words that choose the drawing,
                // styleSouligne and ruptureStyle, are read afterwards in PlanifieRun, so setting
                // them alone shows nothing.
                if (attributs.A(AttributsTemporaires::kStyleSoulignement) && attributs.styleSoulignement != 0) {
                    std::vector<MarquePlanifiee> run = PlanifieRun({position, fin});
                    std::move(run.begin(), run.end(), std::back_inserter(marques));
                }
                position = fin;
            }
        }
    }
    return marques;
}

void QuilLayoutManager::Peins(QPainter& peintre, const std::vector<MarquePlanifiee>& marques) {
    for (const MarquePlanifiee& marque : marques) {
        for (const Trait& trait : marque.traits) {
            // Saved and restored for each stroke, because a clip left in place would also cut the
            // next one.
            peintre.save();
            // Intersecting keeps the clip the painter already had, so a stroke cannot spill
            // outside the area being painted.
            if (trait.clip)
                peintre.setClipRect(*trait.clip, Qt::IntersectClip);
            QPen stylo(marque.couleur, trait.epaisseur, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
            // Qt counts dashes in widths of the pen.
            if (trait.tiret > 0.0 && trait.epaisseur > 0.0)
                stylo.setDashPattern({trait.tiret / trait.epaisseur, trait.vide / trait.epaisseur});
            peintre.setPen(stylo);
            peintre.setBrush(Qt::NoBrush);
            peintre.drawPath(trait.chemin);
            peintre.restore();
        }
    }
}

// The zone is in the text's coordinates, not the painter's: planning compares it with the layout's
// positions, and the translation by origineConteneur applies to the drawing alone.
void QuilLayoutManager::DessineMarques(QPainter& peintre, const QPointF& origineConteneur, const QRectF& zone) const {
    peintre.save();
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.translate(origineConteneur);
    Peins(peintre, PlanifieMarques(zone));
    peintre.restore();
}
