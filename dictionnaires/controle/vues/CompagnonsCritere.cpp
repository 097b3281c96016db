/*
 * Refuses a wrong character while it is typed but lets an out-of-range number stand as
 * Intermediate, which fixup later turns into the nearest bound; proposals are passed on to the row
 * as long as it exists.
 */
#include "dictionnaires/controle/vues/CompagnonsCritere.h"

#include "dictionnaires/controle/vues/RechercheAvanceeCritereView.h"

#include <QApplication>

#include <algorithm>

ChampSaisie::ChampSaisie(QWidget* parent) : QLineEdit(parent) {
    setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
}

// The upper bound is raised to at least the lower one, because std::clamp in fixup needs ordered
// bounds: (5, 3) becomes 5 to 5.
NumberFormatterPreventTyping::NumberFormatterPreventTyping(int minimum, int maximum, QObject* parent)
    : QValidator(parent), monMinimum(minimum), monMaximum(std::max(minimum, maximum)) {}

QValidator::State NumberFormatterPreventTyping::validate(QString& texte, int&) const {
    if (texte.isEmpty())
        return Intermediate;
    for (const QChar c : texte) {
        if (!c.isDigit()) {
            QApplication::beep();
            emit saisieRefusee();
            return Invalid;
        }
    }
    // Digits only, but perhaps more than an int holds: compared as a number only when short enough.
    bool lu = false;
    // Twelve digits always fit a qlonglong; a longer text leaves lu false. With bounds 1 to 50,
    // both 0 and 75 are Intermediate, and fixup makes them 1 and 50.
    const qlonglong valeur = texte.size() <= 12 ? texte.toLongLong(&lu) : 0;
    if (!lu || valeur < monMinimum || valeur > monMaximum)
        return Intermediate;
    return Acceptable;
}

void NumberFormatterPreventTyping::fixup(QString& texte) const {
    bool lu = false;
    const qlonglong valeur = texte.size() <= 12 ? texte.toLongLong(&lu) : 0;
    if (texte.isEmpty())
        return;
    // Too many digits reads as above the maximum.
    const qlonglong borne = lu ? std::clamp<qlonglong>(valeur, monMinimum, monMaximum) : monMaximum;
    texte = QString::number(borne);
}

void ReceveurChangePropositionImpl::ChangePropositionsTerminay(const UniChaine& texte, Propositions propositions,
                                                               const InterfaceAnalex::OptionProposition&) {
    if (maRangee)
        maRangee->changePropositionsTerminayAvecChaine(texte, std::move(propositions));
}
