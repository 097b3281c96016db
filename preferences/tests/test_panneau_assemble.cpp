// A settings panel put together by hand as the generator does, step by step through the default
// layout, rendered offscreen and written to PNG in the build folder, to be looked at.

#include "preferences/DesactivableTextField.h"
#include "preferences/EtiquettesReglages.h"
#include "preferences/VuePreferenceLayoutDelegate.h"

#include "fondation/qt/DCButtonCell.h"
#include "fondrel/qt/ConversionsQt.h"
#include "fondation/qt/Separateurs.h"
#include "fondation/qt/ToolTipsAttribues.h"
#include "vitrane/DCSliderAvecToolTips.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>

namespace {

// The box comes back without a parent: the caller must add it to a container.
QCheckBox* CaseACocher(const char16_t* titre) {
    // A check box shows its title's plain text; the label of a row shows the markup.
    auto* c = new QCheckBox(VersQString(DonneTexteEtiquette(UniChaine(titre)).DonneTexte()));
    MetsDCButtonCell(*c);
    return c;
}

// Follows the order of a real panel: frame and scroll area, language bar, sub-panel and its
// groups, bottom bar, and only then the scrolled content and the outer container. Positions are
// read after the window is shown and its events processed, as earlier ones would not be settled.
TEST(PanneauAssemble, RenduHorsEcran) {
    VuePreferenceDefaultLayoutDelegate d;
    DCConteneurAutoLayout global;
    d.layoutConteneurGlobal(global);

    auto* cadre = new QFrame;
    cadre->setFrameShape(QFrame::Box);
    cadre->setLineWidth(1);
    // A child widget does not paint its palette's Window colour unless this is set. Without it the
    // white chosen below would not show.
    cadre->setAutoFillBackground(true);
    QPalette blanc = cadre->palette();
    blanc.setColor(QPalette::Window, Qt::white);
    cadre->setPalette(blanc);
    auto* local = new DCConteneurAutoLayout;
    auto* scroll = new QScrollArea(cadre);
    scroll->setFrameShape(QFrame::NoFrame);
    d.layoutPanneauCadre(*scroll, *cadre, true, false, true);

    // The language bar with two buttons.
    auto* barre = DCConteneurAutoLayout::conteneurAutoLayoutAvecMode(1, cadre);
    auto* fr = new QPushButton(QStringLiteral("Français"));
    // Must come before setChecked, which Qt ignores on a button that is not checkable.
    fr->setCheckable(true);
    fr->setChecked(true);
    MetsDCButtonCell(*fr);
    auto* en = new QPushButton(QStringLiteral("Anglais"));
    MetsDCButtonCell(*en);
    barre->ajouteSousVue(fr);
    barre->ajouteSousVue(en);
    auto* separateur = new SeparateurHorizontal(cadre);
    d.layoutPanneauBoutonsLangues(*scroll, *barre, true, *local, *cadre, *separateur);

    auto* sousPanneau = new DCConteneurAutoLayout;
    sousPanneau->setPadding(10, 20, 20, 20);
    sousPanneau->setEspacement(8, 8);
    local->ajouteSousVue(sousPanneau);

    // First group: a slider, a menu and a number editor aligned in the group's columns.
    auto* groupe = new DCConteneurAutoLayout;
    // The title mixes bold, a mark and plain text on purpose: the plain text read back at the end
    // has the mark in capitals, followed by a dash.
    DesactivableTextField* titre =
        labelAvecChaine(UniChaine(u"<b>Correction</b> <marque>nouveau</marque> avancée"));
    sousPanneau->ajouteSousVue(titre);
    sousPanneau->ajouteSousVue(groupe);
    d.layoutGroupeTitre(*groupe, *titre, *sousPanneau);

    // A labelled control: the label in column 0 of the group, the control in column 1.
    auto ajouteLigne = [&](const char16_t* titre, QWidget* controle) {
        // This local is the row and hides the outer one, the scrolled content. The label and the
        // control are children of the row, but their columns are declared on the group: that is
        // what lets separate rows line up with one another.
        auto* local = DCConteneurAutoLayout::conteneurAutoLayoutAvecMode(1);
        DesactivableTextField* etiquette = labelAvecChaine(UniChaine(titre));
        local->ajouteSousVue(etiquette);
        local->ajouteSousVue(controle);
        groupe->ajouteSousVue(local);
        groupe->ajouteComposante(etiquette, 0);
        groupe->ajouteComposante(controle, 1);
        return std::make_pair(local, etiquette);
    };
    auto* curseur = new DCSliderAvecToolTips(0, 10, 3);
    curseur->setTickPosition(QSlider::TicksAbove);
    curseur->setValeur(5);
    setAttributedToolTipPourTickIndex(*curseur, attributedToolTip(UniChaine(u"<b>Moyenne</b>")), 1);
    const auto [localCurseur, etiquetteCurseur] = ajouteLigne(u"Sensibilité", curseur);
    d.layoutCurseur(*curseur, etiquetteCurseur, *localCurseur, *groupe);

    auto* menu = new QComboBox;
    menu->addItems({QStringLiteral("Traditionnelle"), QStringLiteral("Rectifiée")});
    MetsDCButtonCell(*menu);
    // The superscript is there to show, in the picture, markup rendered in a row's label.
    const auto [localMenu, etiquetteMenu] = ajouteLigne(u"Orthographe des nombres en m<sup>2</sup>", menu);
    d.layoutMenu(*menu, etiquetteMenu, *localMenu, *groupe);

    auto* champNombre = new QLineEdit(QStringLiteral("30"));
    champNombre->setFont(DonnePetitePoliceSysteme());
    auto* stepper = new QSpinBox;
    stepper->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // The number is displayed by the text field. The spin box is narrowed to little more than its
    // arrows.
    stepper->setFixedWidth(16);
    const auto [localNombre, etiquetteNombre] = ajouteLigne(u"Mots par phrase", champNombre);
    // Third view of the row, added after the helper has run, so it belongs to no column of the
    // group: only the text field is aligned with the slider and the menu.
    localNombre->ajouteSousVue(stepper);
    d.layoutEditeurDeNombres(*champNombre, *stepper, etiquetteNombre, *localNombre, *groupe);

    // Second group, under its separator: a check box governing a dependent group, left disabled.
    auto* separateurGroupes = new SeparateurHorizontal;
    sousPanneau->ajouteSousVue(separateurGroupes);
    d.layoutSeparateurDeGroupes(*separateurGroupes, *sousPanneau);
    auto* groupeCase = new DCConteneurAutoLayout;
    QCheckBox* caseGroupe = CaseACocher(u"Vérifier le style");
    caseGroupe->setChecked(true);
    sousPanneau->ajouteSousVue(caseGroupe);
    sousPanneau->ajouteSousVue(groupeCase);
    d.layoutGroupeCaseACocher(*groupeCase, *caseGroupe, *sousPanneau);

    QCheckBox* caseRepetitions = CaseACocher(u"Signaler les répétitions");
    auto* dependants = new DCConteneurAutoLayout;
    groupeCase->ajouteSousVue(caseRepetitions);
    groupeCase->ajouteSousVue(dependants);
    // The dependent container is still empty at this call. Its radio buttons and label are added
    // afterwards.
    d.layoutCaseACocher(*caseRepetitions, *dependants, *groupeCase);
    auto* radios = new DCConteneurAutoLayout;
    for (const char* t : {"Dans la phrase", "Dans le paragraphe"}) {
        auto* r = new QRadioButton(QString::fromUtf8(t));
        MetsDCButtonCell(*r);
        radios->ajouteSousVue(r);
    }
    // The cast is unchecked. It holds because the loop above puts nothing but radio buttons in
    // this container.
    static_cast<QRadioButton*>(radios->DonneSousVues().front())->setChecked(true);
    dependants->ajouteSousVue(radios);
    d.layoutBoutonsRadio(*radios, nullptr, nullptr, *dependants);
    DesactivableTextField* etiquetteGrise =
        labelAvecChaine(UniChaine(u"Désactivé tant que la case est décochée"));
    dependants->ajouteSousVue(etiquetteGrise);
    // Qt passes the disabled state down to the children, so one call greys the radio buttons and
    // the label alike. The label's state is checked at the end.
    dependants->setEnabled(false);

    auto* rangee = DCConteneurAutoLayout::conteneurAutoLayoutAvecMode(1);
    DesactivableTextField* etiquetteChamp = labelAvecChaine(UniChaine(u"Abréviation"));
    auto* champ = new QLineEdit(QStringLiteral("etc."));
    champ->setFont(DonnePetitePoliceSysteme());
    rangee->ajouteSousVue(etiquetteChamp);
    rangee->ajouteSousVue(champ);
    groupeCase->ajouteSousVue(rangee);
    d.layoutChampDeTexte(*champ, *rangee);
    d.layoutRangee(*rangee, *groupeCase);
    // Only the label joins a column of the group. The field is left out of the columns and is
    // expected to keep its own size, 34 by 18.
    groupeCase->ajouteComposante(etiquetteChamp, 0);

    auto* vueLien = new QWidget;
    auto* lien = new QPushButton(QStringLiteral("En savoir plus…"));
    lien->setFlat(true);
    MetsDCButtonCell(*lien);
    sousPanneau->ajouteSousVue(vueLien);
    // The link is not added to its view by hand: this call has to place it there, as the mapTo
    // below needs the link to descend from global.
    d.layoutHyperlien(*lien, *vueLien, *sousPanneau);

    // The bottom bar.
    auto* barreBas = new QFrame(cadre);
    barreBas->setFrameShape(QFrame::Box);
    auto* conseillees = new QPushButton(QStringLiteral("Valeurs conseillées"));
    MetsDCButtonCell(*conseillees);
    d.layoutPanneauBarreInferieure(*scroll, *cadre, *barreBas, *conseillees);

    // From here the scroll area owns the content. It is given once the content is filled, and
    // before the call that lays out the local container.
    scroll->setWidget(local);
    // Until this line the frame has no parent. Afterwards the whole tree hangs from global, which
    // every position below is measured against.
    global.ajouteSousVue(cadre);
    d.layoutPanneauConteneurLocal(*scroll, *cadre, *local, global);

    global.resize(540, 500);
    global.show();
    // The layout requests posted while the views settle, as the event loop would take them.
    QCoreApplication::processEvents();
    const QImage image = global.grab().toImage();
    // Stops here on a null image, which could not be saved.
    ASSERT_FALSE(image.isNull());

    // What the picture must show: the columns aligned (the slider takes its column's width, the
    // widest of the three controls), the text fields at 34 points, the dependent group greyed.
    const auto x = [&](QWidget* v) { return v->mapTo(&global, QPoint()).x(); };
    EXPECT_EQ(x(curseur), x(menu));
    EXPECT_EQ(x(curseur), x(champNombre));
    // Equal left edges alone would not show that the slider is stretched to its column, hence the
    // widths too.
    EXPECT_EQ(curseur->width(), menu->width());
    EXPECT_EQ(champ->size(), QSize(34, 18));
    EXPECT_EQ(champNombre->width(), 34);
    EXPECT_FALSE(etiquetteGrise->isEnabled());
    EXPECT_EQ(titre->DonneTexte(), UniChaine(u"Correction NOUVEAU \u2014 avancée"));
    // The link's right edge must lie 12 points inside the sub-panel's. With a sub-panel at x = 10
    // and 500 wide, for instance, the link would end at 498.
    EXPECT_EQ(lien->mapTo(&global, QPoint(lien->width(), 0)).x(), x(sousPanneau) + sousPanneau->width() - 12);

    const QString chemin =
        QDir(QStringLiteral(QUILLANE_DOSSIER_IMAGES_TESTS)).filePath(QStringLiteral("panneau-reglages.png"));
    // The name is fixed, so each run overwrites the last picture. The save fails if the folder
    // does not exist.
    EXPECT_TRUE(image.save(chemin)) << chemin.toStdString();
}

} // namespace
