#pragma once

// DesactivableTextField: the label of a generated settings panel, a read-only one-line field over
// ChampTexte, truncated at the tail when too narrow. It follows the enabled state of its container
// (dependent groups, locked panels): disabled, its text takes the disabled control text colour;
// enabled again, the control text colour. Colours of its own runs ("marque", "gris") stay.
//
// Main thread only.

#include "fondation/qt/ChampTexte.h"

class DesactivableTextField : public ChampTexte {
    Q_OBJECT
public:
    explicit DesactivableTextField(QWidget* parent = nullptr);

    // A label: not editable, no background, no border (the only kind the generator makes).
    bool EstEtiquette() const { return !EstEditable(); }

protected:
    void changeEvent(QEvent* evenement) override;
};
