#include "dictionnaires/fenetre/pages/FenNoteWeb.h"

#include "dictionnaires/controle/CtrlNote.h"
#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#include "fondation/CentreNotifications.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

const bool gEnregistreNote = [] {
    FabriqueVuesPagesWeb::Instance().EnregistreClasse("FenNote", FenNoteWeb::Cree);
    return true;
}();

// The engine writes the note as one element without a sheet instruction: it is shown by its own.
constexpr char16_t kInstructionFeuille[] = u"<?xml-stylesheet type=\"text/xsl\" href=\"Note.xsl\"?>\n";

// The height of the document's content at the view's width, in CSS pixels: the bottom of the body's
// last child in the flow, with the body's padding, border and margin below it. The body itself is as
// tall as the view (the pages' base sheet), so neither it nor the scroll height would ever shrink.
constexpr char kScriptHauteur[] = "(function () {"
                                  " var b = document.body; if (!b) return 0;"
                                  " var bas = 0;"
                                  " for (var e of b.children) {"
                                  "  var st = getComputedStyle(e);"
                                  "  if (st.position === 'absolute' || st.position === 'fixed' || st.display === 'none') continue;"
                                  "  bas = Math.max(bas, e.getBoundingClientRect().bottom + window.scrollY"
                                  "   + (parseFloat(st.marginBottom) || 0));"
                                  " }"
                                  " var s = getComputedStyle(b);"
                                  " return bas + (parseFloat(s.paddingBottom) || 0) + (parseFloat(s.borderBottomWidth) || 0)"
                                  "  + (parseFloat(s.marginBottom) || 0);"
                                  "})()";

} // namespace

double HauteurNote(bool vide, double hauteurDocument, double hauteurContenu) {
    if (vide)
        return 0;
    const double hauteur = std::min(std::max(0.0, hauteurDocument), 0.2 * std::max(0.0, hauteurContenu));
    return hauteur == 0 ? 35 : hauteur;
}

FenNoteWeb::FenNoteWeb(QWidget* parent) : maVueNote(new QuilWebView(parent)) {
    (void)gEnregistreNote;
    maVueNote->setObjectName(QStringLiteral("noteView"));
    // The note's family follows the window's settings of the pages.
    maVueNote->MetsJeuReglages(QStringLiteral("Quillane.note"));
    enregistreWebView(maVueNote, true);
    MetsVuePrincipale(maVueNote);
    maVueNote->installEventFilter(this);
    maVueNote->setFixedHeight(0);
    maVueNote->hide();
}

FenNoteWeb::~FenNoteWeb() = default;

std::unique_ptr<IVuePage> FenNoteWeb::Cree(QWidget* parent) { return std::make_unique<FenNoteWeb>(parent); }

QWidget* FenNoteWeb::view() { return maVueNote; }

void FenNoteWeb::rafraichisToi(const CtrlNote* note) {
    afficheDocument(note && note->DonneType() != 0 ? note->DonneTexte() : UniChaine());
}

void FenNoteWeb::afficheDocument(const UniChaine& xml) {
    // The window hands the note over at every refresh, most often unchanged: the page shown stays.
    if (monDocumentAffiche && *monDocumentAffiche == xml)
        return;
    monDocumentAffiche = xml;
    monVide = xml.EstVide();
    maHauteurDocument.reset();
    UniChaine document = xml;
    if (!monVide && xml.Vue().find(u"<?xml-stylesheet") == std::u16string_view::npos)
        document = UniChaine(kInstructionFeuille) + xml;
    afficheXMLDansWebView(maVueNote, document);
    // Without a note the strip goes at once. A note is shown 35 high until it is measured: laid out at
    // the strip's real width, which a hidden view would not have, so that its height is the right one.
    verticalSizeToFit();
}

void FenNoteWeb::executeJavaScript(const UniChaine& script) { maVueNote->ExecuteJavaScript(VersQString(script)); }

void FenNoteWeb::setTextSizeMultiplier(double multiplicateur) {
    if (multiplicateur <= 0 || multiplicateur == maVueNote->textSizeMultiplier())
        return;
    maVueNote->setTextSizeMultiplier(multiplicateur);
    MesureDocument();
}

void FenNoteWeb::ChargementTermine(QuilWebView& vue, bool reussi) {
    OuvrageViewController::ChargementTermine(vue, reussi);
    if (!reussi || &vue != maVueNote)
        return;
    // The engine lays the document out just after the load: it is measured a moment later.
    QPointer<FenNoteWeb> moi(this);
    QTimer::singleShot(100, this, [moi] {
        if (moi)
            moi->MesureDocument();
    });
}

void FenNoteWeb::webViewSelectionDidChange(QuilWebView* webView) {
    OuvrageViewController::webViewSelectionDidChange(webView);
    if (webView != maVueNote || maVueNote->DonneSelection().isEmpty())
        return;
    Notification notification;
    notification.nom = kQuilDicoMotsRemplacementNotification;
    notification.objet = static_cast<FenNote*>(this);
    notification.infos[kQuilDicoMotsRemplacementTexteKey] = DepuisQString(maVueNote->DonneSelection());
    CentreNotifications::DonneCentreParDefaut().PosteNotification(notification);
}

void FenNoteWeb::MesureDocument() {
    if (monVide) {
        verticalSizeToFit();
        return;
    }
    maLargeurMesuree = maVueNote->width();
    QPointer<FenNoteWeb> moi(this);
    maVueNote->ExecuteJavaScript(QString::fromLatin1(kScriptHauteur), [moi](const QVariant& reponse) {
        if (!moi)
            return;
        bool lu = false;
        const double css = reponse.toDouble(&lu);
        // In the view's pixels: the text size is the view's zoom.
        moi->maHauteurDocument = lu && std::isfinite(css) && css > 0
                                     ? std::ceil(css * moi->maVueNote->textSizeMultiplier())
                                     : 0.0;
        moi->verticalSizeToFit();
    });
}

double FenNoteWeb::HauteurContenuFenetre() const {
    const QWidget* fenetre = maVueNote->window();
    if (const auto* principale = qobject_cast<const QMainWindow*>(fenetre); principale && principale->centralWidget())
        return principale->centralWidget()->height();
    return fenetre ? fenetre->height() : 0;
}

void FenNoteWeb::verticalSizeToFit() {
    if (monCalculEnCours)
        return;
    monCalculEnCours = true;
    const int hauteur = static_cast<int>(
        std::ceil(HauteurNote(monVide, maHauteurDocument.value_or(0), HauteurContenuFenetre())));
    const bool change = hauteur != maVueNote->height() || maVueNote->isVisible() != (hauteur > 0);
    maVueNote->setFixedHeight(hauteur);
    maVueNote->setVisible(hauteur > 0);
    monCalculEnCours = false;
    if (change)
        emit hauteurChangee(hauteur);
}

bool FenNoteWeb::eventFilter(QObject* objet, QEvent* evenement) {
    // A new width lays the document out again: it is measured again (its own height changes are not).
    if (objet == maVueNote && evenement->type() == QEvent::Resize && !monCalculEnCours && !monVide &&
        maVueNote->width() != maLargeurMesuree && maHauteurDocument)
        MesureDocument();
    return OuvrageViewController::eventFilter(objet, evenement);
}
