/*
 * Builds one framed inflection panel from a description and keeps its widgets in step with the
 * editing logic. The constructor creates the logic object first, because the buttons, the grid and
 * the empty flag all come from its description. The maps filled while building then link each
 * widget to the entry it stands for. Clicks and typing go up through DonnePanneauEdition() with
 * that entry, while calls coming down find their widget by type or by group. The handlers listen
 * to clicked and textEdited, which programmatic updates do not emit, so a refresh is not taken for
 * an edit.
 */
#include "dicoperso/qt/PanneauFlexionVC.h"

#include "dicoperso/qt/PanneauEditionVC.h"
#include "dicoperso/qt/TablesBalisesDicoPerso.h"
#include "fondation/InterpreteurChaineSemantique.h"
#include "fondation/qt/TexteAttribueQt.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The grid's distance from the frame's top when there is no button row, and the frame's bottom below
// the buttons when there are no fields.
constexpr int kMargeHautSansBoutons = 15;
constexpr int kMargeBasSansChamps = 16;


} // namespace

PanneauFlexionImpl::PanneauFlexionImpl(PanneauEditionAbs* panneau, int sorte, CtrlFenetreDicoPerso* ctrl,
                                       PanneauFlexionVC& vc)
    : PanneauFlexionAbs(panneau, sorte), monVC(&vc), monCtrl(ctrl) {}

// Every button gets the same enabled state: actif and both switches of the editing panel must be
// true, otherwise the whole row is greyed. Checking the matching button makes the exclusive
// QButtonGroup clear the previous choice, and setChecked() emits no clicked, so FlexionModifiee is
// not called back from here. The base class runs last, whether or not there is a widget.
void PanneauFlexionImpl::ActiveFlexions(const std::vector<unsigned char>& types,
                                        const rdico::PanneauFlexions::BoutonSelection& groupe, bool actif) {
    if (monVC) {
        const PanneauEditionVC& edition = monVC->panneauEdition();
        const bool permis = actif && edition.activationPanneaux() && edition.activationGlobale();
        for (const auto& [bouton, description] : monVC->mesBoutons) {
            // Only the group's own button goes on; none goes off here.
            if (description.types == groupe.types)
                bouton->setChecked(true);
            bouton->setEnabled(permis);
        }
    }
    PanneauFlexionAbs::ActiveFlexions(types, groupe, actif);
}

// The label follows actif alone, while the field also needs both switches of the editing panel:
// with actif true and activationGlobale() false, an enabled label stands beside a disabled field.
// A type with no row in this panel changes nothing.
void PanneauFlexionImpl::ActiveFlexion(unsigned char type, bool actif) {
    if (!monVC)
        return;
    const PanneauEditionVC& edition = monVC->panneauEdition();
    if (QLabel* etiquette = monVC->etiquette(type))
        etiquette->setEnabled(actif);
    if (QLineEdit* champ = monVC->champ(type)) {
        champ->setEnabled(actif && edition.activationPanneaux() && edition.activationGlobale());
        const auto it = monVC->mesFlexions.find(champ);
        if (it != monVC->mesFlexions.end())
            champ->setPlaceholderText(VersQString(it->second.indication));
    }
}

// Equal text returns before setText(), which would clear the selection and the undo history even
// when nothing changes.
void PanneauFlexionImpl::AfficheForme(const UniChaine& texte, unsigned char type) {
    QLineEdit* champ = monVC ? monVC->champ(type) : nullptr;
    if (!champ)
        return;
    const QString nouveau = VersQString(texte);
    if (champ->text() == nouveau)
        return;
    // A field being typed in keeps its focus and its cursor: only its text is replaced.
    const int curseur = champ->cursorPosition();
    // Keeps textChanged from being emitted. setText() also sends the cursor to the end, hence the
    // position saved beforehand; it is capped at the new length, so a cursor at 7 in a text cut to
    // 4 characters lands at 4.
    const QSignalBlocker bloque(champ);
    champ->setText(nouveau);
    if (champ->hasFocus())
        champ->setCursorPosition(std::min(curseur, static_cast<int>(nouveau.size())));
}

// An empty panel stays hidden even when asked to show, so no bare frame appears.
void PanneauFlexionImpl::MetsVisible(bool visible) {
    if (monVC)
        monVC->setVisible(visible && !monVC->estVide());
}

// Blanks the fields so that a form AfficheForme does not send again cannot linger from the
// previous word. The field with the focus is spared, as clearing it would lose its text and cursor
// in mid-typing.
void PanneauFlexionImpl::PreparePourActualisation() {
    if (!monVC)
        return;
    for (const auto& [type, champ] : monVC->mesChamps)
        if (!champ->hasFocus()) {
            const QSignalBlocker bloque(champ);
            champ->clear();
        }
}

// The QWidget base is complete before monImpl receives *this, which its QPointer needs in order to
// track the widget. Nothing may use the maps through monImpl at that moment: they are declared
// after it and do not exist yet.
PanneauFlexionVC::PanneauFlexionVC(PanneauEditionVC& edition, int sorte, CtrlFenetreDicoPerso* ctrl, QWidget* parent)
    : QWidget(parent), monEdition(&edition),
      monImpl(std::make_unique<PanneauFlexionImpl>(edition.donnePanneauEditionAbs(), sorte, ctrl, *this)) {
    auto* pile = new QVBoxLayout(this);
    pile->setContentsMargins(0, 4, 0, 4);
    pile->setSpacing(2);
    monTitre = new QLabel(VersQString(_Tr("Flexion")), this);
    pile->addWidget(monTitre);
    monCadre = new QFrame(this);
    // The style sheet selects by this name because labels and the separator are QFrames too: a
    // plain QFrame rule would draw the rounded border around them as well.
    monCadre->setObjectName(QStringLiteral("cadreFlexions"));
    monCadre->setStyleSheet(QStringLiteral("#cadreFlexions { border: 1px solid rgb(193, 193, 193); border-radius: 5px; }"));
    pile->addWidget(monCadre);
    auto* cadre = new QVBoxLayout(monCadre);
    cadre->setSpacing(8);
    const rdico::PanneauFlexions& description = monImpl->DonneDescription();
    monEstVide = monImpl->EstVide();
    // Top and bottom margins depend on which half is present: fields alone give 15 and 12, buttons
    // alone 8 and 16, both together 8 and 12.
    cadre->setContentsMargins(12, description.boutons.empty() ? kMargeHautSansBoutons : 8, 12,
                              description.flexions.empty() ? kMargeBasSansChamps : 12);
    if (!description.boutons.empty()) {
        ConstruisBoutons();
        cadre->addWidget(monConteneurBoutons);
        monSeparateur = new QFrame(monCadre);
        monSeparateur->setFrameShape(QFrame::HLine);
        monSeparateur->setFrameShadow(QFrame::Sunken);
        cadre->addWidget(monSeparateur);
        // With buttons but no fields, the line would have nothing to separate.
        monSeparateur->setVisible(!description.flexions.empty());
    }
    if (!description.flexions.empty()) {
        ConstruisChamps();
        cadre->addWidget(monConteneurFlexions);
    }
}

PanneauFlexionVC::~PanneauFlexionVC() = default;

PanneauFlexionAbs* PanneauFlexionVC::vueAbs() const { return monImpl.get(); }

void PanneauFlexionVC::ConstruisBoutons() {
    monConteneurBoutons = new QWidget(monCadre);
    auto* ligne = new QHBoxLayout(monConteneurBoutons);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(8);
    // Makes the radios exclusive; ActiveFlexions relies on it, since it only ever checks a button.
    auto* groupe = new QButtonGroup(monConteneurBoutons);
    for (const auto& bouton : monImpl->DonneDescription().boutons) {
        auto* radio = new QRadioButton(VersQString(bouton.libelle), monConteneurBoutons);
        QFont police = radio->font();
        police.setPointSizeF(11);
        radio->setFont(police);
        groupe->addButton(radio);
        ligne->addWidget(radio);
        mesBoutons[radio] = bouton;
        // clicked is also emitted when the user presses the button already checked, so
        // FlexionModifiee can receive the same group twice in a row.
        connect(radio, &QRadioButton::clicked, this, [this, radio] {
            const auto it = mesBoutons.find(radio);
            if (it != mesBoutons.end())
                monImpl->DonnePanneauEdition()->FlexionModifiee(it->second);
        });
    }
    ligne->addStretch();
}

// Gives each inflection one grid row, in the order of the description. If two entries shared a
// type, both rows would be shown and editable, but lookups by type would reach only the later one.
void PanneauFlexionVC::ConstruisChamps() {
    monConteneurFlexions = new QWidget(monCadre);
    auto* grille = new QGridLayout(monConteneurFlexions);
    grille->setContentsMargins(0, 0, 0, 0);
    grille->setHorizontalSpacing(8);
    grille->setVerticalSpacing(8);
    int rangee = 0;
    for (const auto& flexion : monImpl->DonneDescription().flexions) {
        auto* etiquette = new QLabel(monConteneurFlexions);
        // Drawn from the attributed text itself: rich text in a label would lose the raised "sup".
        etiquette->setPixmap(PixmapDepuisTexte(InterpreteBalises(DonneTableBalisesFlexion(), flexion.libelle)));
        auto* champ = new QLineEdit(monConteneurFlexions);
        champ->setPlaceholderText(VersQString(flexion.indication));
        grille->addWidget(etiquette, rangee, 0);
        grille->addWidget(champ, rangee, 1);
        ++rangee;
        mesLabels[flexion.type] = etiquette;
        mesChamps[flexion.type] = champ;
        mesFlexions[champ] = flexion;
        connect(champ, &QLineEdit::textEdited, this, [this, champ](const QString& texte) {
            const auto it = mesFlexions.find(champ);
            if (it != mesFlexions.end())
                monImpl->DonnePanneauEdition()->FormeFlechieModifiee(DepuisQString(texte), it->second);
        });
    }
    // Extra width goes to the fields; the labels keep their natural size.
    grille->setColumnStretch(1, 1);
}

QLabel* PanneauFlexionVC::etiquette(unsigned char type) const {
    const auto it = mesLabels.find(type);
    return it == mesLabels.end() ? nullptr : it->second;
}

QLineEdit* PanneauFlexionVC::champ(unsigned char type) const {
    const auto it = mesChamps.find(type);
    return it == mesChamps.end() ? nullptr : it->second;
}

// The map is keyed by pointer, so the order follows addresses and need not match the row on
// screen. The cast holds because ConstruisBoutons inserts nothing but QRadioButtons.
std::vector<QRadioButton*> PanneauFlexionVC::boutonsSelection() const {
    std::vector<QRadioButton*> boutons;
    for (const auto& [bouton, description] : mesBoutons)
        boutons.push_back(static_cast<QRadioButton*>(bouton));
    return boutons;
}
