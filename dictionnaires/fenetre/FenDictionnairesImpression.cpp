// The prints of the dictionaries window's web views: the note they carry above their footer, and the
// header and footer bands at the print scale, drawn by the application's page decorations.

#include "dictionnaires/fenetre/FenDictionnairesCocoaQt.h"

#include "application/impression/UtilitairesImpression.h"
#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "fondation/qt/AttrStringPourHTMLRapide.h"
#include "fondation/qt/impression/DecorationsImpressionWeb.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QPainter>
#include <QRectF>
#include <QTransform>

namespace {

// The note's own block of the note document, from the first opening of its zone to the end of the
// last closing one; the whole text when either is missing.
QString ZoneNote(const QString& texte) {
    const QString fin = QStringLiteral("</zonenote>");
    const qsizetype debut = texte.indexOf(QStringLiteral("<zonenote"), 0, Qt::CaseInsensitive);
    const qsizetype dernier = texte.lastIndexOf(fin, -1, Qt::CaseInsensitive);
    if (debut < 0 || dernier < 0 || dernier < debut)
        return texte;
    return texte.mid(debut, dernier + fin.size() - debut);
}

// The painter in paper points for a band given in the web view's units at that scale: what
// reaches the paper is the rect scaled by it.
QRectF PassageAuPapier(QPainter& peintre, const QRectF& rect, double echelle) {
    const double s = DecorationsImpressionWeb::EchelleValide(echelle);
    peintre.scale(1 / s, 1 / s);
    return QTransform::fromScale(s, s).mapRect(rect);
}

} // namespace

bool FenDictionnairesCocoaQt::uneNoteEstAffichee() {
    CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque();
    return ctrl && ctrl->DonneNote().DonneType() != 0;
}

TexteAttribue FenDictionnairesCocoaQt::notePourImpression() {
    CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque();
    if (!ctrl)
        return {};
    TexteAttribue note = AttrStringPourHTML(DepuisQString(ZoneNote(VersQString(ctrl->DonneNote().DonneTexte()))));
    // The small interface font, as the footer's lines.
    note.ChangePolice(UniChaine(), 8);
    return note;
}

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
