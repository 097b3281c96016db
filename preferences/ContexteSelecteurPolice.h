#pragma once

// ContexteSelecteurPolice: the row holding the controls of one font setting (label, display,
// "Choisir", "Défaut"). It receives the font dialog's changes while it is the one the dialog serves,
// writes the font into its setting at once and shows it.
//
// Main thread only.

#include "vitrane/DCConteneurAutoLayout.h"

#include <QLineEdit>
#include <QPointer>

#include <optional>

class QFont;

class Reglage;
class VuePreferenceViewController;

// The font a font setting's bytes hold (TexteCouleurPolice.h); none without bytes or for bytes that
// are not a font. A size of 0 is the interface font's size.
std::optional<QFont> PoliceDuReglage(const Reglage& reglage);

class ContexteSelecteurPolice : public DCConteneurAutoLayout {
    Q_OBJECT

public:
    explicit ContexteSelecteurPolice(QWidget* parent = nullptr);

    Reglage* reglage() const { return monReglage; }
    void setReglage(Reglage* reglage) { monReglage = reglage; }
    QLineEdit* afficheur() const { return monAfficheur; }
    void setAfficheur(QLineEdit* afficheur) { monAfficheur = afficheur; }
    VuePreferenceViewController* vc() const { return monVc; }
    void setVc(VuePreferenceViewController* vc) { monVc = vc; }

    // The font the setting holds; none without one or when its bytes are not a font.
    std::optional<QFont> policeCourante() const;
    // Shows the font and writes it into the setting; the controller's delegate is told.
    void enregistreFonte(const QFont& police);
    // A font chosen in the dialog: written when the setting holds one, then the recommended-values
    // button is re-evaluated.
    void changeFont(const QFont& police);
    // "Défaut": the application's default font of the setting.
    void reinitialisePoliceDefaut();
    // The dialog's size and collection modes, without the face mode.
    static int validModesForFontPanel() { return 6; }
    bool canBecomeKeyView() const { return true; }

    // "%@ - %d": the family and the point size truncated.
    static QString TexteAffiche(const QFont& police);

private:
    Reglage* monReglage = nullptr;
    QPointer<QLineEdit> monAfficheur;
    VuePreferenceViewController* monVc = nullptr;
};
