/*
 * Filters the events of the window object itself, where a key press arrives once the focused
 * widget and its parents have ignored it. A key that writes text is copied to the target field,
 * which first takes the focus; a key with Ctrl goes to TraiteRaccourci if the shortcuts are on,
 * and otherwise carries on to the window.
 */
#include "vitrane/DFiltreRechercheClavier.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>


bool DFiltreRechercheClavier::EcritDuTexte(const QKeyEvent& touche) {
    const QString texte = touche.text();
    if (texte.isEmpty())
        return false;
    // Return, Tab, Escape and Backspace carry a control character as their text, so they do not
    // start a search.
    for (const QChar c : texte)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

DFiltreRechercheClavier::DFiltreRechercheClavier(QWidget* fenetre) : QObject(fenetre), maFenetre(fenetre) {
    maFenetre->installEventFilter(this);
}

DFiltreRechercheClavier::~DFiltreRechercheClavier() = default;

void DFiltreRechercheClavier::MetsChampCible(QWidget* champ) {
    monChamp = champ;
}

bool DFiltreRechercheClavier::eventFilter(QObject* objet, QEvent* evenement) {
    // A copy the field ignores climbs back to the window through its parents; the flag lets it
    // pass here instead of being sent again without end.
    if (objet != maFenetre || evenement->type() != QEvent::KeyPress || monRenvoiEnCours)
        return QObject::eventFilter(objet, evenement);
    const auto* touche = static_cast<QKeyEvent*>(evenement);
    QWidget* champ = monChamp;
    if (!champ || !champ->isEnabled())
        return QObject::eventFilter(objet, evenement);
    if (touche->modifiers() & Qt::ControlModifier)
        return mesRaccourcisChamp && TraiteRaccourci(*touche, *champ);
    if (!EcritDuTexte(*touche))
        return QObject::eventFilter(objet, evenement);
    monRenvoiEnCours = true;
    // A field that takes the focus this way starts with its text selected, so that the key typed replaces
    // it rather than adding to the last word looked up.
    if (champ->window()->focusWidget() != champ)
        if (auto* ligne = qobject_cast<QLineEdit*>(champ))
            ligne->selectAll();
    champ->setFocus(Qt::OtherFocusReason);
    QKeyEvent copie(QEvent::KeyPress, touche->key(), touche->modifiers(), touche->text(),
                    touche->isAutoRepeat(), static_cast<quint16>(touche->count()));
    QCoreApplication::sendEvent(champ, &copie);
    monRenvoiEnCours = false;
    // Stops the original key, whatever the field did with the copy.
    return true;
}

bool DFiltreRechercheClavier::TraiteRaccourci(const QKeyEvent& touche, QWidget& champ) {
    // The keypad flag is dropped, but Shift still counts: Ctrl+Shift+V leaves Shift here, matches
    // neither case and goes on to the window.
    const Qt::KeyboardModifiers autres = touche.modifiers() & ~(Qt::ControlModifier | Qt::KeypadModifier);
    auto* ligne = qobject_cast<QLineEdit*>(&champ);
    if (touche.key() == Qt::Key_F && autres == Qt::AltModifier) {
        champ.setFocus(Qt::ShortcutFocusReason);
        if (ligne)
            ligne->selectAll();
        return true;
    }
    if (touche.key() == Qt::Key_V && autres == Qt::NoModifier) {
        champ.setFocus(Qt::ShortcutFocusReason);
        if (ligne)
            ligne->paste();
        return true;
    }
    return false;
}
