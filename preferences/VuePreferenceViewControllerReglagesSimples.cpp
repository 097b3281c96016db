// The editors of single settings of a generated panel: check boxes and groups with a check box,
// sliders, radio groups and buttons, menus, text fields, number editors, string lists and labels;
// their actions, and how each comes back in line with its setting.

#include "preferences/VuePreferenceViewController.h"

#include "application/ReglagesQuillane.h"
#include "fondation/qt/DCButtonCell.h"
#include "fondation/qt/ToolTipsAttribues.h"
#include "fondrel/Reglage.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "preferences/DesactivableTextField.h"
#include "preferences/EtiquettesReglages.h"
#include "preferences/ListeDeChainesViewController.h"
#include "preferences/VuePreferenceLayoutDelegate.h"
#include "vitrane/DCConteneurAutoLayout.h"
#include "vitrane/DCFormatterAvecRegex.h"
#include "vitrane/DCSliderAvecToolTips.h"
#include "vitrane/StepperReglage.h"

#include <QAbstractSlider>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <limits>

namespace {

// A check box whose action is checkBoxGroupeDidChange (a refresh with notifications re-sends it).
constexpr const char* kActionGroupe = "actionGroupe";

// Mode 0 is the stacking used for the settings that depend on a check box or a radio button, and
// for the buttons of a radio group.
DCConteneurAutoLayout* ColonneReglages() {
    return DCConteneurAutoLayout::conteneurAutoLayoutAvecMode(0);
}
// Mode 1 is used where a label and its control sit in one container: sliders, menus, number
// editors and titled radio groups.
DCConteneurAutoLayout* RangeeReglages() {
    return DCConteneurAutoLayout::conteneurAutoLayoutAvecMode(1);
}

// The setting's title goes through DonneTexteEtiquette before it is shown; check boxes, radio
// buttons and menu items share this path so that their titles are treated alike.
QString TitreBouton(const Reglage& reglage) {
    return VersQString(DonneTexteEtiquette(reglage.DonneTitre()).DonneTexte());
}

// An empty description is passed on like another one. A caller that wants no tooltip in that case
// must test for it first.
void AjouteToolTip(QWidget& vue, const UniChaine& description) {
    ajouteToolTipAttribuay(vue, attributedToolTip(description));
}

// The value of a radio button: its tag in its group.
int TagBouton(const QAbstractButton& bouton) {
    // QButtonGroup::id takes a non-const pointer although it does not change the button, hence the
    // cast. A button without a group reads as 0.
    const QButtonGroup* groupe = bouton.group();
    return groupe ? groupe->id(const_cast<QAbstractButton*>(&bouton)) : 0;
}

// The i-th choice of a menu (children of another kind are not items); null past the last.
Reglage* ChoixMenu(const Reglage& menu, int item) {
    // n counts the choices only, so it runs in step with the items that construireMenu adds under
    // the same type test. With the children choice, label, choice, item 1 is the child at index 2.
    // A negative item, which is what an empty selection gives, ends the loop before it starts.
    int n = 0;
    for (int i = 0; i < menu.DonneNbEnfants() && item >= 0; ++i) {
        Reglage* enfant = menu.DonneEnfant(i);
        if (enfant && enfant->DonneType() == eTypeReglageChoixMenu && n++ == item)
            return enfant;
    }
    return nullptr;
}

} // namespace

// Each action calls this after it has written its setting, so the delegate can read the new value.
// A controller without a delegate still writes its settings.
void VuePreferenceViewController::signaleChangement() {
    if (monDelegate)
        monDelegate->reglageDidChange(*this);
}

// ---- Check boxes

QAbstractButton* VuePreferenceViewController::creeCaseACocher(Reglage* reglage) {
    // Makes the box without connecting or registering it: both callers do that themselves, because
    // the action differs between a lone box and one that governs other settings.
    auto* caseACocher = new QCheckBox(TitreBouton(*reglage));
    MetsDCButtonCell(*caseACocher);
    // Even an empty description: the box has its tooltip as every control does.
    AjouteToolTip(*caseACocher, reglage->DonneDescription());
    caseACocher->setChecked(reglage->DonneValeurBooleen());
    return caseACocher;
}

// A box without children only stores its value. One with children also governs a column of
// dependent settings and takes the group action, which enables or disables that column.
void VuePreferenceViewController::construireCaseACocher(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                                        DCConteneurAutoLayout*) {
    QAbstractButton* caseACocher = creeCaseACocher(reglage);
    MetsResistanceCompressionHorizontale(*caseACocher, 499);
    conteneur.ajouteSousVue(caseACocher);
    // The choice of action is made once, here, from the number of children in the setting; the
    // built views are not looked at again to decide it.
    if (reglage->DonneNbEnfants() == 0) {
        QObject::connect(caseACocher, &QAbstractButton::clicked, gardien(),
                         [this, caseACocher] { checkBoxStateDidChange(caseACocher); });
    } else {
        // The column must be added straight after the box, with nothing between them:
        // checkBoxGroupeDidChange takes the next subview of the container as the one to enable.
        // Its first state comes from the stored value, so the children of an unchecked box start
        // disabled.
        DCConteneurAutoLayout* enfants = ColonneReglages();
        enfants->setEnabled(reglage->DonneValeurBooleen());
        conteneur.ajouteSousVue(enfants);
        layoutDelegate()->layoutCaseACocher(*caseACocher, *enfants, conteneur);
        construireSousVues(reglage, *enfants, enfants);
        // Marks the box for rafraichirVue, which otherwise could not tell it from a plain box, as
        // both are QCheckBox.
        caseACocher->setProperty(kActionGroupe, true);
        QObject::connect(caseACocher, &QAbstractButton::clicked, gardien(),
                         [this, caseACocher] { checkBoxGroupeDidChange(caseACocher); });
    }
    enregistre(caseACocher, reglage);
}

// The same box and column pair as in construireCaseACocher, but opened by a separator and given
// the group action even when the setting has no children; the column is then simply empty.
void VuePreferenceViewController::construireGroupeCaseACocher(Reglage* reglage, DCConteneurAutoLayout& conteneur) {
    QAbstractButton* caseACocher = creeCaseACocher(reglage);
    caseACocher->setProperty(kActionGroupe, true);
    QObject::connect(caseACocher, &QAbstractButton::clicked, gardien(),
                     [this, caseACocher] { checkBoxGroupeDidChange(caseACocher); });
    DCConteneurAutoLayout* enfants = ColonneReglages();
    enfants->setEnabled(reglage->DonneValeurBooleen());
    // The separator goes in before the box, never between the box and its column, since the action
    // relies on those two being neighbours.
    construireSeparateurGroupeDansConteneur(conteneur);
    conteneur.ajouteSousVue(caseACocher);
    conteneur.ajouteSousVue(enfants);
    layoutDelegate()->layoutGroupeCaseACocher(*enfants, *caseACocher, conteneur);
    construireSousVues(reglage, *enfants, enfants);
    enregistre(caseACocher, reglage);
}

// A view that is not registered gives no setting, and nothing happens. The value is written first,
// because the recommended-values button and the delegate are told about it afterwards.
void VuePreferenceViewController::checkBoxStateDidChange(QAbstractButton* caseACocher) {
    Reglage* reglage = reglageSelonVue(caseACocher);
    if (!reglage)
        return;
    reglage->MetsValeurBooleen(caseACocher->isChecked());
    rafraichirBoutonValeursConseillees(caseACocher);
    signaleChangement();
}

// Works from the position of the box in its container, not from a stored pointer to the column. It
// therefore needs the box to be a direct child of a DCConteneurAutoLayout and the column to come
// next.
void VuePreferenceViewController::checkBoxGroupeDidChange(QAbstractButton* caseACocher) {
    Reglage* reglage = reglageSelonVue(caseACocher);
    auto* conteneur = caseACocher ? qobject_cast<DCConteneurAutoLayout*>(caseACocher->parentWidget()) : nullptr;
    if (!reglage || !conteneur)
        return;
    // The dependent group is the view that follows the box.
    const std::vector<QWidget*> sousVues = conteneur->DonneSousVues();
    // A box that is missing from the subviews, or that is the last of them, has no column to
    // drive; the method then returns before the setting is written.
    const auto it = std::find(sousVues.begin(), sousVues.end(), caseACocher);
    if (it == sousVues.end() || it + 1 == sousVues.end())
        return;
    // The state is read once and used for both the column and the setting, so the two cannot
    // disagree.
    const bool coche = caseACocher->isChecked();
    (*(it + 1))->setEnabled(coche);
    reglage->MetsValeurBooleen(coche);
    rafraichirBoutonValeursConseillees(caseACocher);
    signaleChangement();
}

// ---- Sliders

void VuePreferenceViewController::construireCurseur(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                                    DCConteneurAutoLayout* groupeParent) {
    // The slider and its optional label share a row of their own. The children of the setting are
    // not built as views: they give the slider its range, its ticks and the tooltips of those
    // ticks.
    DCConteneurAutoLayout* local = RangeeReglages();
    DesactivableTextField* etiquette =
        reglage->DonneTitre().EstVide() ? nullptr : labelAvecChaine(reglage->DonneTitre());
    // The first and last children bound the range, so they must be in ascending order. Children
    // worth 0, 50 and 100 give a range of 0 to 100 with three ticks.
    const int n = reglage->DonneNbEnfants();
    const bool graduations = !reglage->PossedeAttributs(Reglage::kAttributCurseurSansGraduations);
    // Without children, the range of a bare slider.
    const int minimum = n > 0 ? reglage->DonneEnfant(0)->DonneValeurEntier() : 0;
    const int maximum = n > 0 ? reglage->DonneEnfant(n - 1)->DonneValeurEntier() : 100;
    // A tick count of 0 stands for a slider without ticks, either because the attribute asks for
    // it or because there are no children.
    auto* curseur = new DCSliderAvecToolTips(minimum, maximum, graduations ? n : 0);
    MetsDCButtonCell(*curseur);
    if (graduations && n > 0)
        curseur->setTickPosition(QSlider::TicksAbove);
    if (!reglage->DonneDescription().EstVide())
        setAttributedToolTip(*curseur, attributedToolTip(reglage->DonneDescription()));
    // The tooltip index is the child's position, not its value: with children 0, 50 and 100, the
    // description of 50 goes to tick 1.
    for (int i = 0; i < n; ++i)
        if (const Reglage* enfant = reglage->DonneEnfant(i); enfant && !enfant->DonneDescription().EstVide())
            setAttributedToolTipPourTickIndex(*curseur, attributedToolTip(enfant->DonneDescription()), i);
    // The stored value is set before the signal is connected, so building the panel cannot reach
    // curseurValueDidChange and write the setting or report a change.
    curseur->setValeur(reglage->DonneValeurEntier());
    QObject::connect(curseur, &CurseurReglage::valeurChoisie, gardien(),
                     [this, curseur] { curseurValueDidChange(curseur); });

    conteneur.ajouteSousVue(local);
    if (etiquette)
        local->ajouteSousVue(etiquette);
    local->ajouteSousVue(curseur);
    // The enclosing group receives the label as component 0 and the control as component 1, as for
    // menus and radio groups. A slider without a label is left out of it.
    if (etiquette && groupeParent) {
        groupeParent->ajouteComposante(etiquette, 0);
        groupeParent->ajouteComposante(curseur, 1);
    }
    layoutDelegate()->layoutCurseur(*curseur, etiquette, *local, conteneur);
    enregistre(curseur, reglage);
}

// Takes a plain QWidget and checks its class itself; the value is stored only when the view is
// both a CurseurReglage and registered to a setting.
void VuePreferenceViewController::curseurValueDidChange(QWidget* vue) {
    auto* curseur = qobject_cast<CurseurReglage*>(vue);
    Reglage* reglage = reglageSelonVue(vue);
    if (!curseur || !reglage)
        return;
    reglage->MetsValeurEntier(curseur->valeur());
    rafraichirBoutonValeursConseillees(curseur);
    signaleChangement();
}

// ---- Radio groups and buttons

void VuePreferenceViewController::construireGroupeBoutonsRadio(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                                               DCConteneurAutoLayout* groupeParent) {
    // Only the buttons are registered, each with its own setting; the group has no view registered
    // here. Its value is reached through DonneParent of a button's setting.
    DCConteneurAutoLayout* radios = ColonneReglages();
    // One exclusive group per radio group: its buttons are tagged with their values.
    auto* boutons = new QButtonGroup(radios);
    // The button group must exist as a child of the column before construireSousVues runs, because
    // construireBoutonRadio looks for it there and would otherwise create another one.
    boutons->setExclusive(true);
    DesactivableTextField* etiquette = nullptr;
    DCConteneurAutoLayout* local = nullptr;
    // Without a title the column goes straight into the container. With one, label and column
    // share a row, and that row is what the container receives.
    if (reglage->DonneTitre().EstVide()) {
        conteneur.ajouteSousVue(radios);
        construireSousVues(reglage, eTypeReglageBoutonRadio, *radios, radios);
    } else {
        etiquette = labelAvecChaine(reglage->DonneTitre());
        local = RangeeReglages();
        construireSousVues(reglage, eTypeReglageBoutonRadio, *radios, radios);
        local->ajouteSousVue(etiquette);
        local->ajouteSousVue(radios);
        conteneur.ajouteSousVue(local);
        if (groupeParent) {
            groupeParent->ajouteComposante(etiquette, 0);
            groupeParent->ajouteComposante(radios, 1);
        }
    }
    // The label and the row are both null for an untitled group, so the delegate must accept null
    // for these two.
    layoutDelegate()->layoutBoutonsRadio(*radios, etiquette, local, conteneur);
}

void VuePreferenceViewController::construireBoutonRadio(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                                        DCConteneurAutoLayout*) {
    // The chosen value belongs to the group, while a button's own value is only its tag. If the
    // group holds 2 and its buttons are worth 1, 2 and 3, the second starts checked. A setting
    // without a parent starts unchecked.
    const Reglage* groupe = reglage->DonneParent();
    const bool choisi = groupe && groupe->DonneValeurEntier() == reglage->DonneValeurEntier();
    auto* bouton = new QRadioButton(TitreBouton(*reglage));
    MetsDCButtonCell(*bouton);
    // Outside a radio group's column (a fixture), the button makes a group of its own.
    auto* boutons = conteneur.findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly);
    if (!boutons)
        boutons = new QButtonGroup(&conteneur);
    // The value becomes the button's id in the group, which is what TagBouton reads back when the
    // button is clicked or refreshed.
    boutons->addButton(bouton, reglage->DonneValeurEntier());
    bouton->setChecked(choisi);
    AjouteToolTip(*bouton, reglage->DonneDescription());
    QObject::connect(bouton, &QAbstractButton::clicked, gardien(), [this, bouton] { boutonRadioDidChange(bouton); });
    conteneur.ajouteSousVue(bouton);
    // As with check boxes, the dependent column follows its button directly.
    // ajusteEtatBoutonsRadioDansConteneur pairs each column with the last button it has passed.
    if (reglage->DonneNbEnfants() > 0) {
        DCConteneurAutoLayout* enfants = ColonneReglages();
        enfants->setEnabled(choisi);
        conteneur.ajouteSousVue(enfants);
        construireSousVues(reglage, *enfants, enfants);
        layoutDelegate()->layoutBoutonRadio(*bouton, *enfants, conteneur);
    }
    enregistre(bouton, reglage);
}

// Brings a whole column of radio buttons in line with a value, in one pass over the subviews. For
// value 2 and the views button 1, column, button 2, column, it unchecks the first button, disables
// its column, checks the second and enables its column. It writes no setting.
void VuePreferenceViewController::ajusteEtatBoutonsRadioDansConteneur(QWidget& conteneur, int valeur) {
    const auto* colonne = qobject_cast<DCConteneurAutoLayout*>(&conteneur);
    if (!colonne)
        return;
    // Carries the tag of the latest button forward to the column that follows it, which has no tag
    // of its own.
    int dernierTag = 0;
    for (QWidget* vue : colonne->DonneSousVues()) {
        if (auto* bouton = qobject_cast<QRadioButton*>(vue)) {
            dernierTag = TagBouton(*bouton);
            const bool choisi = dernierTag == valeur;
            // Buttons already in the right state are left alone, so the exclusive mode is lifted
            // only when a checked button really has to go off.
            if (bouton->isChecked() != choisi) {
                // An exclusive group keeps its checked button on: none on for a value no button has.
                QButtonGroup* groupe = bouton->group();
                const bool exclusif = groupe && groupe->exclusive();
                if (exclusif && !choisi)
                    groupe->setExclusive(false);
                // setChecked does not emit clicked, so this cannot come back into
                // boutonRadioDidChange.
                bouton->setChecked(choisi);
                if (exclusif && !choisi)
                    groupe->setExclusive(true);
            }
        } else if (qobject_cast<DCConteneurAutoLayout*>(vue)) {
            vue->setEnabled(dernierTag == valeur);
        }
    }
}

// The value is written to the parent setting, not to the button's own, whose value is fixed as its
// tag. The other buttons and the dependent columns are then adjusted from the same tag.
void VuePreferenceViewController::boutonRadioDidChange(QAbstractButton* bouton) {
    Reglage* reglage = reglageSelonVue(bouton);
    Reglage* groupe = reglage ? reglage->DonneParent() : nullptr;
    if (!groupe)
        return;
    const int tag = TagBouton(*bouton);
    groupe->MetsValeurEntier(tag);
    if (QWidget* conteneur = bouton->parentWidget())
        ajusteEtatBoutonsRadioDansConteneur(*conteneur, tag);
    // The button stands for its group here: it is the registered view, so it is the one handed on.
    rafraichirBoutonValeursConseillees(bouton);
    signaleChangement();
}

// ---- Menus

void VuePreferenceViewController::construireMenu(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                                 DCConteneurAutoLayout* groupeParent) {
    // The menu and its optional label share a row. The items come from the children that are
    // choices, and each carries its value as item data.
    DCConteneurAutoLayout* local = RangeeReglages();
    auto* menu = new QComboBox;
    MetsDCButtonCell(*menu);
    // activated is sent only when the user picks an item, so the setCurrentIndex call further down
    // does not trigger the action even though the connection is already made.
    QObject::connect(menu, &QComboBox::activated, gardien(), [this, menu] { popUpButtonSelectionDidChange(menu); });
    conteneur.ajouteSousVue(local);
    DesactivableTextField* etiquette = nullptr;
    if (reglage->DonneTitre().EstVide()) {
        local->ajouteSousVue(menu);
    } else {
        etiquette = labelAvecChaine(reglage->DonneTitre());
        // The attribute swaps the label and the menu both in the row and in the enclosing group's
        // components: with it, the menu is component 0 and the label component 1.
        const bool menuAvant = reglage->PossedeAttributs(Reglage::kAttributMenuAvantLibelle);
        QWidget* premier = menuAvant ? static_cast<QWidget*>(menu) : etiquette;
        QWidget* second = menuAvant ? static_cast<QWidget*>(etiquette) : menu;
        local->ajouteSousVue(premier);
        local->ajouteSousVue(second);
        // A label attached to its menu keeps its own spacing, and the pair is deliberately not
        // declared to the enclosing group, so its components do not include it.
        if (reglage->PossedeAttributs(Reglage::kAttributMenuLibelleAttache)) {
            local->setEspacement(8, 8);
        } else if (groupeParent) {
            groupeParent->ajouteComposante(premier, 0);
            groupeParent->ajouteComposante(second, 1);
        }
    }
    // This test must stay the same as the one in ChoixMenu: an item added for another kind of
    // child would shift every later index and store the wrong choice.
    for (int i = 0; i < reglage->DonneNbEnfants(); ++i)
        if (Reglage* enfant = reglage->DonneEnfant(i); enfant && enfant->DonneType() == eTypeReglageChoixMenu)
            construireChoixMenu(enfant, *menu);
    const int valeur = reglage->DonneValeurEntier();
    // findData gives -1 when no item has the stored value, and the menu then shows no selection;
    // the setting itself is left as it is.
    menu->setCurrentIndex(menu->findData(valeur));
    // The tooltip describes the current choice, not the menu's setting, which is why the action
    // has to replace it each time.
    for (int i = 0; i < reglage->DonneNbEnfants(); ++i)
        if (const Reglage* enfant = reglage->DonneEnfant(i); enfant && enfant->DonneValeurEntier() == valeur)
            AjouteToolTip(*menu, enfant->DonneDescription());
    layoutDelegate()->layoutMenu(*menu, etiquette, *local, conteneur);
    enregistre(menu, reglage);
}

// The value is kept as item data so that findData can go from a stored value to its index,
// whatever the order of the items.
void VuePreferenceViewController::construireChoixMenu(Reglage* reglage, QComboBox& menu) {
    menu.addItem(TitreBouton(*reglage), reglage->DonneValeurEntier());
}

// Also called by rafraichirVue when it notifies. With no current item the index is -1, ChoixMenu
// gives null and nothing is written.
void VuePreferenceViewController::popUpButtonSelectionDidChange(QComboBox* menu) {
    Reglage* reglage = reglageSelonVue(menu);
    Reglage* choix = reglage ? ChoixMenu(*reglage, menu->currentIndex()) : nullptr;
    if (!choix)
        return;
    reglage->MetsValeurEntier(choix->DonneValeurEntier());
    // The tooltip of the previous choice has to go before the new one is added.
    enleveTousLesToolTipsAttribues(*menu);
    AjouteToolTip(*menu, choix->DonneDescription());
    rafraichirBoutonValeursConseillees(menu);
    signaleChangement();
    // Settings that depend on this one may change with it; their controls follow.
    if (ReglagesQuillane* reglages = monContexte.reglages())
        if (ReglagesLinguistiques* linguistiques = reglages->DonneReglagesLinguistiques())
            linguistiques->ReglageAChange(reglage);
    // Comes last, once ReglageAChange has had its chance to alter dependent settings, so that the
    // controls are refreshed from the final values.
    rafraichirEtatReglages(true, false);
}

// ---- Text fields and number editors

void VuePreferenceViewController::construireChampDeTexte(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                                         DCConteneurAutoLayout*) {
    // The setting is written when editing ends, not at each keystroke as a number editor does.
    auto* champ = new QLineEdit(VersQString(reglage->DonneValeurChaine()));
    MetsDCButtonCell(*champ);
    // The pattern limits both the kind and the number of characters: digits only with a maximum of
    // 5 gives ^[0-9]{0,5}$. A negative maximum counts as 0, which leaves only the empty text. A
    // setting that is not a ReglageDeTypeChaine gets no validator.
    if (const auto* chaine = dynamic_cast<const ReglageDeTypeChaine*>(reglage)) {
        const QString motif = reglage->PossedeAttributs(Reglage::kAttributChiffresSeulement)
                                  ? QStringLiteral("^[0-9]{0,%1}$")
                                  : QStringLiteral("^.{0,%1}$");
        champ->setValidator(DCFormatterAvecRegex::formatterAvecRegex(
            QRegularExpression(motif.arg(std::max(0, chaine->DonneLongueurMax()))), champ));
    }
    QObject::connect(champ, &QLineEdit::editingFinished, gardien(), [this, champ] { controlTextDidEndEditing(champ); });
    conteneur.ajouteSousVue(champ);
    layoutDelegate()->layoutChampDeTexte(*champ, conteneur);
    enregistre(champ, reglage);
}

// A field and a stepper edit the same setting, with a StepperModel between them. Typing goes
// through controlTextDidChange; a step goes through the model, which calls back
// stepperValueDidChange as its delegate. Each path updates the other control.
void VuePreferenceViewController::construireEditeurDeNombres(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                                             DCConteneurAutoLayout* groupeParent) {
    const int valeur = reglage->DonneValeurEntier();
    auto* champ = new QLineEdit(VersQString(UniChaine::DepuisNombre(valeur)));
    MetsDCButtonCell(*champ);
    // Digits only, so no sign can be typed, in keeping with the stepper's minimum of 0. The empty
    // text is accepted, which lets the user clear the field before typing.
    champ->setValidator(DCFormatterAvecRegex::formatterAvecRegex(QRegularExpression(QStringLiteral("^[0-9]*$")), champ));
    // Any 32-bit value a setting may hold, not a platform's small default.
    auto* stepper = new StepperReglage(0, std::numeric_limits<int>::max());
    MetsDCButtonCell(*stepper);
    stepper->setValeur(valeur);

    // The delegate is set last: nothing is written while building.
    auto modele = std::make_unique<StepperModel>(reglage, valeur);
    modele->setDelegate(this);
    // The raw pointer is taken before the model moves into the list. It stays valid for the lambda
    // when the list grows, because only the unique_ptr moves, not the model it owns.
    StepperModel* m = modele.get();
    mesEditeursNombres.push_back({std::move(modele), champ, stepper});
    // textEdited is sent for the user's typing but not for setText, so the text written by
    // stepperValueDidChange does not come back as a change.
    QObject::connect(champ, &QLineEdit::textEdited, gardien(), [this, champ] { controlTextDidChange(champ); });
    QObject::connect(stepper, &StepperReglage::valeurChoisie, gardien(),
                     [m, stepper] { m->setStepperBinding(stepper->valeur()); });

    DCConteneurAutoLayout* local = RangeeReglages();
    DesactivableTextField* etiquette =
        reglage->DonneTitre().EstVide() ? nullptr : labelAvecChaine(reglage->DonneTitre());
    if (etiquette)
        local->ajouteSousVue(etiquette);
    local->ajouteSousVue(champ);
    local->ajouteSousVue(stepper);
    conteneur.ajouteSousVue(local);
    layoutDelegate()->layoutEditeurDeNombres(*champ, *stepper, etiquette, *local, conteneur);
    if (etiquette && groupeParent) {
        groupeParent->ajouteComposante(etiquette, 0);
        groupeParent->ajouteComposante(champ, 1);
    }
    // Only the field is registered with the setting. The stepper and the model are found from the
    // field, through mesEditeursNombres.
    enregistre(champ, reglage);
}

// The type test keeps number editors out, since they are QLineEdit too and store an integer
// through controlTextDidChange.
void VuePreferenceViewController::controlTextDidEndEditing(QLineEdit* champ) {
    Reglage* reglage = reglageSelonVue(champ);
    if (!reglage || reglage->DonneType() != eTypeReglageChampTexte)
        return;
    reglage->MetsValeurChaine(DepuisQString(champ->text()));
    signaleChangement();
}

// Runs at each keystroke. Typing 42 stores 4 and then 42, and each time the model and the stepper
// follow, so the next step starts from 42.
void VuePreferenceViewController::controlTextDidChange(QLineEdit* champ) {
    Reglage* reglage = reglageSelonVue(champ);
    if (!reglage || reglage->DonneType() != eTypeReglageEditeurNombre)
        return;
    const UniChaine texte = DepuisQString(champ->text());
    const int valeur = StepperModel::ValeurDeTexte(texte);
    reglage->MetsValeurEntier(valeur);
    // The next step starts from what was typed.
    if (StepperModel* modele = stepperModelDuChamp(champ))
        modele->setTextFieldBinding(texte);
    if (StepperReglage* stepper = stepperDuChamp(champ))
        stepper->setValeur(valeur);
    signaleChangement();
}

// The other direction: the model already holds the new value, which is stored and then shown in
// the field that belongs to this model.
void VuePreferenceViewController::stepperValueDidChange(StepperModel& modele) {
    if (!modele.reglage())
        return;
    modele.reglage()->MetsValeurEntier(modele.stepperValue());
    for (const EditeurNombre& editeur : mesEditeursNombres)
        if (editeur.modele.get() == &modele && editeur.champ)
            editeur.champ->setText(VersQString(modele.textFieldBinding()));
    signaleChangement();
}

// The models remain owned by mesEditeursNombres; the pointers are borrowed and last no longer than
// its entries. They come in the order the editors were built.
std::vector<StepperModel*> VuePreferenceViewController::objectControllers() const {
    std::vector<StepperModel*> modeles;
    for (const EditeurNombre& editeur : mesEditeursNombres)
        modeles.push_back(editeur.modele.get());
    return modeles;
}

// Testing champ itself keeps a null argument from matching an entry whose field is null.
StepperModel* VuePreferenceViewController::stepperModelDuChamp(const QWidget* champ) const {
    for (const EditeurNombre& editeur : mesEditeursNombres)
        if (champ && editeur.champ == champ)
            return editeur.modele.get();
    return nullptr;
}

// The same lookup as stepperModelDuChamp, for the stepper of the entry.
StepperReglage* VuePreferenceViewController::stepperDuChamp(const QWidget* champ) const {
    for (const EditeurNombre& editeur : mesEditeursNombres)
        if (champ && editeur.champ == champ)
            return editeur.stepper;
    return nullptr;
}

// ---- String lists and labels

void VuePreferenceViewController::construireListeDeChaines(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                                           DCConteneurAutoLayout*) {
    // A setting of another class builds nothing at all, not even an empty view.
    if (!dynamic_cast<ReglageDeTypeListeDeChaines*>(reglage))
        return;
    auto editeur = ListeDeChainesViewController::listeDeChainesViewControllerAvecReglage(*reglage);
    // The view is taken before the controller moves into the list, as editeur is null afterwards.
    // The list keeps the controller alive, because it does the editing behind that view.
    QWidget* vue = editeur->view();
    mesViewControllersEnfants.push_back(std::move(editeur));
    conteneur.ajouteSousVue(vue);
    layoutDelegate()->layoutListeDeChaines(*vue, conteneur);
}

// Borrowed pointers, in building order; ownership stays with mesViewControllersEnfants.
std::vector<ListeDeChainesViewController*> VuePreferenceViewController::viewControllersEnfants() const {
    std::vector<ListeDeChainesViewController*> enfants;
    for (const auto& enfant : mesViewControllersEnfants)
        enfants.push_back(enfant.get());
    return enfants;
}

// A label has no action, but it is registered like the editors so that its setting can be found
// from the view and the reverse.
void VuePreferenceViewController::construireLabel(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                                  DCConteneurAutoLayout*) {
    DesactivableTextField* etiquette = labelAvecChaine(reglage->DonneTitre());
    if (reglage->PossedeAttributs(Reglage::kAttributLibelleGris))
        etiquette->MetsCouleurTexte(QColor::fromRgbF(0.4f, 0.4f, 0.4f));
    conteneur.ajouteSousVue(etiquette);
    enregistre(etiquette, reglage);
}

// ---- Bringing a control back in line

void VuePreferenceViewController::rafraichirVue(QWidget& vue, Reglage& reglage, bool avecNotifications) {
    // The order of the casts matters: a QRadioButton is also a QAbstractButton, so it must be
    // tried first or it would be treated as a check box. Setting the index does not emit
    // activated, hence the explicit call when notifications are wanted.
    if (auto* menu = qobject_cast<QComboBox*>(&vue)) {
        menu->setCurrentIndex(menu->findData(reglage.DonneValeurEntier()));
        if (avecNotifications)
            popUpButtonSelectionDidChange(menu);
    } else if (auto* curseur = qobject_cast<CurseurReglage*>(&vue)) {
        curseur->setValeur(reglage.DonneValeurEntier());
    } else if (auto* barre = qobject_cast<QAbstractSlider*>(&vue)) {
        barre->setValue(reglage.DonneValeurEntier());
    } else if (auto* radio = qobject_cast<QRadioButton*>(&vue)) {
        // A radio button is refreshed from its group's value, since its own setting holds only its
        // tag.
        const Reglage* groupe = reglage.DonneParent();
        if (reglage.DonneType() != eTypeReglageBoutonRadio || !groupe)
            return;
        if (avecNotifications) {
            // Only the button that carries the group's value acts, so refreshing a whole group
            // sends one change and not one per button. For value 2 with buttons 1, 2 and 3, only
            // the second does. That call adjusts the rest of the column as well.
            if (TagBouton(*radio) == groupe->DonneValeurEntier())
                boutonRadioDidChange(radio);
        } else if (QWidget* conteneur = radio->parentWidget()) {
            ajusteEtatBoutonsRadioDansConteneur(*conteneur, groupe->DonneValeurEntier());
        }
    } else if (auto* bouton = qobject_cast<QAbstractButton*>(&vue)) {
        // A language button is no setting.
        const bool valeur = dynamic_cast<ReglageDeTypeBooleen*>(&reglage) ||
                            dynamic_cast<ReglageDeTypeEntier*>(&reglage);
        if (!bouton->isCheckable() || !valeur || reglage.DonneType() == eTypeReglageSousPanneauLangue)
            return;
        // Only the value 1 checks the button; an integer setting worth 2 leaves it unchecked.
        bouton->setChecked(reglage.DonneValeurEntier() == 1);
        // setChecked does not emit clicked, so the group action is called by hand to bring the
        // dependent column along. A plain check box is only set, without a change being reported.
        if (avecNotifications && bouton->property(kActionGroupe).toBool())
            checkBoxGroupeDidChange(bouton);
    }
}
