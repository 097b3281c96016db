#pragma once

// The small companions of an advanced-search criterion row: its value text field, the digits-only
// filter of its number field, and the receiver through which the library controller hands it the
// proposals of its value field.
//
// Main thread only.

#include "dictionnaires/controle/ReceveurChangeProposition.h"

#include <QLineEdit>
#include <QPointer>
#include <QValidator>

class RechercheAvanceeCritereView;

// The value field of the word and text criteria. A value is a headword, a fragment or a pattern with
// jokers: the input method's predictions and capitals would only get in the way.
class ChampSaisie : public QLineEdit {
    Q_OBJECT
public:
    explicit ChampSaisie(QWidget* parent = nullptr);
};

// The number field's filter: only decimal digits can be typed (the empty text too); anything else
// sounds the beep and is refused, so signs, separators and letters never enter the field. A number
// outside the bounds stays to be completed and is brought within them when editing ends.
class NumberFormatterPreventTyping : public QValidator {
    Q_OBJECT
public:
    NumberFormatterPreventTyping(int minimum, int maximum, QObject* parent = nullptr);

    State validate(QString& texte, int& position) const override;
    void fixup(QString& texte) const override;

    int minimum() const { return monMinimum; }
    int maximum() const { return monMaximum; }

signals:
    // A keystroke was refused (after the beep).
    void saisieRefusee() const;

private:
    int monMinimum;
    int monMaximum;
};

// Hands the proposals of the library controller to its row; a row already gone gets nothing (the
// records are then freed here).
class ReceveurChangePropositionImpl : public ReceveurChangeProposition {
public:
    explicit ReceveurChangePropositionImpl(RechercheAvanceeCritereView* rangee) : maRangee(rangee) {}

    void ChangePropositionsTerminay(const UniChaine& texte, Propositions propositions,
                                    const InterfaceAnalex::OptionProposition& options) override;

private:
    QPointer<RechercheAvanceeCritereView> maRangee;
};
