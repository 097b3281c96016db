// The prints of the dictionaries window's web views: the header and footer bands at the print scale,
// with the note shown above the footer, drawn by the application's page decorations.

#include "dictionnaires/fenetre/FenDictionnairesCocoaQt.h"

#include "application/impression/UtilitairesImpression.h"
#include "fondation/qt/impression/DecorationsImpressionWeb.h"

#include <QPainter>
#include <QRectF>
#include <QTransform>

namespace {

// The painter in paper points for a band given in the web view's units at that scale: what
// reaches the paper is the rect scaled by it.
QRectF PassageAuPapier(QPainter& peintre, const QRectF& rect, double echelle) {
    const double s = DecorationsImpressionWeb::EchelleValide(echelle);
    peintre.scale(1 / s, 1 / s);
    return QTransform::fromScale(s, s).mapRect(rect);
}

} // namespace

double FenDictionnairesCocoaQt::webViewHeaderHeight(double echelle) {
    return DecorationsImpressionWeb::HauteurEnTetePourEchelle(echelle);
}

double FenDictionnairesCocoaQt::webViewFooterHeight(double echelle) {
    return DecorationsImpressionWeb::HauteurPiedPourEchelle(echelle, uneNoteEstAffichee());
}

void FenDictionnairesCocoaQt::webViewDrawHeaderInRect(QPainter& peintre, const QRectF& rect, const QString& titre,
                                                      int page, double echelle) {
    peintre.save();
    const QRectF papier = PassageAuPapier(peintre, rect, echelle);
    UtilitairesImpression::dessineEnTeteDansLeRect(peintre, papier, titre, page);
    peintre.restore();
}

void FenDictionnairesCocoaQt::webViewDrawFooterInRect(QPainter& peintre, const QRectF& rect, double echelle) {
    peintre.save();
    const QRectF papier = PassageAuPapier(peintre, rect, echelle);
    if (uneNoteEstAffichee())
        UtilitairesImpression::dessineNote(peintre, notePourImpression(), papier);
    UtilitairesImpression::dessinePiedDePageDansLeRect(peintre, papier);
    peintre.restore();
}

DecorationsImpressionWeb FenDictionnairesCocoaQt::decorationsImpression(double echelle) {
    const double s = DecorationsImpressionWeb::EchelleValide(echelle);
    DecorationsImpressionWeb decorations;
    decorations.hauteurEnTete = webViewHeaderHeight(s) * s;
    decorations.hauteurPied = webViewFooterHeight(s) * s;
    if (uneNoteEstAffichee())
        decorations.note = notePourImpression();
    return decorations;
}
