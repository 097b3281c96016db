/*
 * Converts a font setting between its stored bytes and a QFont, and writes a newly chosen font
 * back. A font from the dialog and the default font both end in enregistreFonte, which updates the
 * display, then the bytes, then tells the controller. The display and the controller may be
 * missing, but without a setting nothing is written.
 */
#include "preferences/ContexteSelecteurPolice.h"

#include "application/PrefsMacCocoa.h"
#include "application/TexteCouleurPolice.h"
#include "vitrane/FontesNommees.h"
#include "fondrel/Reglage.h"
#include "fondrel/TamponMemoire.h"
#include "fondrel/qt/ConversionsQt.h"
#include "preferences/VuePreferenceViewController.h"

#include <QFont>
#include <QLineEdit>

std::optional<QFont> PoliceDuReglage(const Reglage& reglage) {
    const sdd::TamponMemoire* tampon = reglage.DonneValeurBlob();
    if (!tampon || tampon->EstVide())
        return std::nullopt;
    const std::optional<DescriptionPolice> description = LisTextePolice(tampon->Vue());
    if (!description)
        return std::nullopt;
    // Starting from the interface font gives a stored size of 0 its meaning: the size is then
    // simply left as it was.
    QFont police = DonneFontInterface();
    police.setFamily(VersQString(description->famille));
    if (description->taille > 0)
        police.setPointSizeF(description->taille);
    return police;
}

ContexteSelecteurPolice::ContexteSelecteurPolice(QWidget* parent) : DCConteneurAutoLayout(parent) {
    setColonne(false);
    // The font dialog's changes come to the row that has the focus.
    setFocusPolicy(Qt::ClickFocus);
}

QString ContexteSelecteurPolice::TexteAffiche(const QFont& police) {
    // The cast drops the fraction: 12.5 points is shown as 12, though enregistreFonte passes 12.5
    // on to the stored text.
    return QStringLiteral("%1 - %2").arg(police.family()).arg(static_cast<int>(police.pointSizeF()));
}

std::optional<QFont> ContexteSelecteurPolice::policeCourante() const {
    return monReglage ? PoliceDuReglage(*monReglage) : std::nullopt;
}

void ContexteSelecteurPolice::enregistreFonte(const QFont& police) {
    if (!monReglage)
        return;
    if (monAfficheur) {
        monAfficheur->setText(TexteAffiche(police));
        monAfficheur->setCursorPosition(0); // the family's start, not its end
    }
    const std::string texte = EcrisTextePolice(DescriptionPolice{DepuisQString(police.family()), police.pointSizeF()});
    monReglage->MetsValeurBlob(sdd::TamponMemoire::DepuisOctets(texte));
    if (monVc)
        monVc->signaleChangement();
}

void ContexteSelecteurPolice::changeFont(const QFont& police) {
    // A setting whose bytes do not read as a font is left untouched by the dialog.
    if (!policeCourante())
        return;
    enregistreFonte(police);
    if (monVc)
        monVc->rafraichirBoutonValeursConseillees(this);
}

void ContexteSelecteurPolice::reinitialisePoliceDefaut() {
    if (!monReglage)
        return;
    const DescriptionPolice defaut = PrefsMacCocoa::DonnePoliceParDefaut(*monReglage);
    QFont police = DonneFontInterface();
    police.setFamily(VersQString(defaut.famille));
    if (defaut.taille > 0)
        police.setPointSizeF(defaut.taille);
    // Skips the check made in changeFont, so a setting without a readable font can still receive
    // its default.
    enregistreFonte(police);
}
