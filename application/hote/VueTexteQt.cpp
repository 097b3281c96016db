/*
 * Turns the calls of a text host into cursor operations on a QTextEdit, and the widget's
 * contentsChange signals into TexteAChange on the host. Positions run from 0 to DonneLongueur().
 * monEdition becomes null when the widget is destroyed; reads then give empty results and changes
 * do nothing. Remplace checks neither the range nor the read-only state, so PermetRemplacement has
 * to be asked first.
 */
#include "application/hote/VueTexteQt.h"

#include "fondrel/qt/ConversionsQt.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

VueTexteQt::VueTexteQt(QTextEdit* edition, HoteTexteDocument* hote, QObject* parent)
    : QObject(parent), monEdition(edition), monHote(hote) {
    if (!edition || !hote)
        return;
    connect(edition->document(), &QTextDocument::contentsChange, this, [this](int, int enleves, int ajoutes) {
        if (enleves != 0 || ajoutes != 0)
            monHote->TexteAChange();
    });
    // The widget may go before this object, and another view may have taken over the host by then:
    // the comparison keeps this one from removing its successor.
    connect(edition, &QObject::destroyed, this, [this] {
        if (monHote->DonneVue() == this)
            monHote->MetsVue(nullptr);
    });
    hote->MetsVue(this);
}

VueTexteQt::~VueTexteQt() {
    if (monHote && monHote->DonneVue() == this)
        monHote->MetsVue(nullptr);
}

UniChaine VueTexteQt::DonneTexte() const {
    if (!monEdition)
        return UniChaine();
    QString texte = monEdition->document()->toRawText();
    texte.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return DepuisQString(texte);
}

std::int32_t VueTexteQt::DonneLongueur() const {
    // The document always ends with a paragraph separator that no cursor can pass.
    return monEdition ? std::max(0, monEdition->document()->characterCount() - 1) : 0;
}

void VueTexteQt::DonneSelection(std::int32_t& position, std::int32_t& longueur) const {
    position = longueur = 0;
    if (!monEdition)
        return;
    const QTextCursor curseur = monEdition->textCursor();
    position = curseur.selectionStart();
    longueur = curseur.selectionEnd() - curseur.selectionStart();
}

void VueTexteQt::Selectionne(std::int32_t debut, std::int32_t fin) {
    if (!monEdition)
        return;
    const std::int32_t longueur = DonneLongueur();
    // The start is bounded first because std::clamp needs a lower bound no greater than the upper
    // one: in a text of 10, (12, 3) gives 10 and 10, an empty selection at the end.
    debut = std::clamp(debut, 0, longueur);
    fin = std::clamp(fin, debut, longueur);
    QTextCursor curseur(monEdition->document());
    curseur.setPosition(debut);
    curseur.setPosition(fin, QTextCursor::KeepAnchor);
    monEdition->setTextCursor(curseur);
}

bool VueTexteQt::PermetRemplacement(std::int32_t debut, std::int32_t fin, const UniChaine&) {
    return monEdition && !monEdition->isReadOnly() && 0 <= debut && debut <= fin && fin <= DonneLongueur();
}

void VueTexteQt::Remplace(std::int32_t debut, std::int32_t fin, const UniChaine& texte) {
    if (!monEdition)
        return;
    QTextCursor curseur(monEdition->document());
    curseur.setPosition(debut);
    curseur.setPosition(fin, QTextCursor::KeepAnchor);
    // The first replacement opens an undo step and the next ones join it, so that one undo takes
    // them back together, until CasseRegroupementAnnulation clears the flag.
    if (monGroupeOuvert)
        curseur.joinPreviousEditBlock();
    else
        curseur.beginEditBlock();
    curseur.insertText(VersQString(texte));
    curseur.endEditBlock();
    monGroupeOuvert = true;
}

void VueTexteQt::RendSelectionVisible(int marge) {
    if (!monEdition)
        return;
    monEdition->ensureCursorVisible();
    const QTextCursor selection = monEdition->textCursor();
    QTextCursor debut(selection);
    debut.setPosition(selection.selectionStart());
    QTextCursor fin(selection);
    fin.setPosition(selection.selectionEnd());
    const QRect zone =
        monEdition->cursorRect(debut).united(monEdition->cursorRect(fin)).adjusted(0, -marge, 0, marge);
    QScrollBar* barre = monEdition->verticalScrollBar();
    const int hauteur = monEdition->viewport()->height();
    // The top wins when the zone cannot fit: with a height of 200, a zone from 150 to 230 scrolls
    // by 30, but one from 40 to 300 by min(40, 100) = 40, which brings its top to 0 and leaves its
    // end below.
    if (zone.top() < 0)
        barre->setValue(barre->value() + zone.top());
    else if (zone.bottom() > hauteur)
        barre->setValue(barre->value() + std::min(zone.top(), zone.bottom() - hauteur));
}

void VueTexteQt::ActiveFenetre() {
    if (!monEdition)
        return;
    QWidget* fenetre = monEdition->window();
    fenetre->show();
    fenetre->raise();
    fenetre->activateWindow();
}

void VueTexteQt::PlaceFenetreSous(QWidget* fenetreDessus) {
    if (!monEdition)
        return;
    // Top-level windows cannot be stacked relative to one another: raising ours, then the other,
    // leaves ours just below it.
    monEdition->window()->raise();
    if (fenetreDessus)
        fenetreDessus->window()->raise();
}
