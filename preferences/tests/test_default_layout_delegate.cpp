// The default layout of generated panels, operation by operation: what each step gives the views it
// receives, laid out as the user would see them.

#include "preferences/VuePreferenceLayoutDelegate.h"

#include "fondation/qt/Separateurs.h"
#include "vitrane/DCSliderAvecToolTips.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>

#include <functional>

namespace {

// Shown offscreen, so that every nested container lays itself out as its size changes.
void Dispose(QWidget& vue, QSize taille) {
    // Activating the layout places the children at once, so the tests can read geometries without
    // running an event loop. The view needs a layout of its own.
    vue.resize(taille);
    vue.show();
    vue.layout()->activate();
}

// The containers and steps of groups, blocks and rows: padding (left, top, right, bottom) and spacing.
TEST(VuePreferenceDefaultLayoutDelegate, PaddingsEtEspacements) {
    VuePreferenceDefaultLayoutDelegate d;
    QLabel titre;
    // One step of the delegate wrapped in a common signature, with the padding and spacing the
    // view must have after it. The lambdas capture the delegate and the title by reference, so
    // both must outlive the table.
    struct Cas {
        const char* quoi;
        std::function<void(DCConteneurAutoLayout&, DCConteneurAutoLayout&)> etape;
        QMargins padding;
        QSize espacement;
    };
    // What the view starts with, in QMargins order (left, top, right, bottom). The rows that
    // expect it check that their step leaves the padding alone. The four values differ, so two
    // swapped sides would show.
    const QMargins inchange(1, 2, 3, 4);
    const Cas cas[] = {
        {"groupe titré", [&](auto& v, auto& c) { d.layoutGroupeTitre(v, titre, c); }, {20, 8, 8, 8}, {20, 8}},
        {"groupe à case",
         [&](auto& v, auto& c) { d.layoutGroupeCaseACocher(v, titre, c); },
         {20, 8, 8, 8},
         {20, 8}},
        {"groupe sans titre", [&](auto& v, auto& c) { d.layoutGroupeSansTitre(v, c); }, inchange, {20, 8}},
        {"dépendants d'une case",
         [&](auto& v, auto& c) { d.layoutCaseACocher(titre, v, c); },
         {20, 0, 8, 0},
         {20, 8}},
        {"dépendants d'un bouton radio",
         [&](auto& v, auto& c) { d.layoutBoutonRadio(titre, v, c); },
         {20, 0, 8, 0},
         {20, 8}},
        {"bloc à plat", [&](auto& v, auto& c) { d.layoutBloc(v, c); }, {0, 0, 0, 0}, {20, 8}},
        {"bloc en retrait", [&](auto& v, auto& c) { d.layoutBlocIndentation(v, c); }, {20, 0, 8, 0}, {20, 8}},
        {"rangée", [&](auto& v, auto& c) { d.layoutRangee(v, c); }, inchange, {20, 0}},
        {"boutons radio",
         [&](auto& v, auto& c) { d.layoutBoutonsRadio(v, nullptr, nullptr, c); },
         inchange,
         {20, 4}},
    };
    for (const Cas& c : cas) {
        // A new container and a new view for each row, since a step changes what it is given and
        // its values would carry over to the next row.
        DCConteneurAutoLayout conteneur;
        auto* vue = new DCConteneurAutoLayout;
        // setPadding takes top, left, bottom, right: (2, 1, 4, 3) is the same padding as
        // QMargins(1, 2, 3, 4).
        vue->setPadding(2, 1, 4, 3);
        conteneur.ajouteSousVue(vue);
        c.etape(*vue, conteneur);
        EXPECT_EQ(vue->padding(), c.padding) << c.quoi;
        EXPECT_EQ(vue->espacement(), c.espacement) << c.quoi;
    }
    DCConteneurAutoLayout rangee;
    DCConteneurAutoLayout conteneur;
    d.layoutRangee(rangee, conteneur);
    // A row resists more than the colour well (498) and the labels (488) checked in the next test,
    // so it gives way after them.
    EXPECT_EQ(DonneResistanceCompressionHorizontale(rangee), 499);
}

// The controls: sizes, the order in which they give way, and the labels' steps (skipped for a null
// label, the others done).
TEST(VuePreferenceDefaultLayoutDelegate, Controles) {
    VuePreferenceDefaultLayoutDelegate d;
    for (const bool avecEtiquette : {true, false}) {
        SCOPED_TRACE(avecEtiquette ? "avec étiquette" : "sans étiquette");
        DCConteneurAutoLayout conteneur;
        auto* local = DCConteneurAutoLayout::conteneurAutoLayoutAvecMode(1);
        // A null label stands for a control without one. Every step below must accept it and still
        // set up the control itself.
        auto* etiquette = avecEtiquette ? new QLabel(QStringLiteral("Sensibilité")) : nullptr;
        auto* curseur = new DCSliderAvecToolTips(0, 10, 3);
        if (etiquette)
            local->ajouteSousVue(etiquette);
        local->ajouteSousVue(curseur);
        conteneur.ajouteSousVue(local);
        d.layoutCurseur(*curseur, etiquette, *local, conteneur);
        EXPECT_EQ(local->espacement(), QSize(8, 8));
        if (etiquette)
            EXPECT_EQ(DonneResistanceCompressionHorizontale(*etiquette), 488);
        Dispose(conteneur, QSize(400, 100));
        // The line is 400 wide, so the slider keeps to its 90 and does not stretch over the room
        // left.
        EXPECT_EQ(curseur->width(), 90) << "preferred width";

        // The field and the stepper are on the stack and declared before their container, which is
        // therefore destroyed first.
        QLineEdit champ;
        QSpinBox stepper;
        DCConteneurAutoLayout localNombre;
        localNombre.setColonne(false);
        localNombre.ajouteSousVue(&champ);
        localNombre.ajouteSousVue(&stepper);
        d.layoutEditeurDeNombres(champ, stepper, etiquette, localNombre, conteneur);
        EXPECT_EQ(localNombre.espacement(), QSize(8, 0));
        Dispose(localNombre, QSize(200, 30));
        EXPECT_EQ(champ.width(), 34);
        // right() + 1 is the first column after the field, then come 3 points: a field from 0 to
        // 33 puts the stepper at 37. This gap is smaller than the container's spacing of 8.
        EXPECT_EQ(stepper.x(), champ.geometry().right() + 1 + 3);
        // Both controls are taken out of the layout and of their parent before the container goes.
        // Otherwise its destructor would delete two objects that live on the stack.
        localNombre.disposition()->removeWidget(&champ);
        localNombre.disposition()->removeWidget(&stepper);
        champ.setParent(nullptr);
        stepper.setParent(nullptr);

        QPushButton puits;
        QPushButton defaut;
        // The two buttons are in no container: the step only sets properties on them, which are
        // read back without any layout.
        d.layoutSelecteurDeCouleur(puits, defaut, etiquette, *local, conteneur);
        EXPECT_EQ(DonneLargeurPreferee(puits), 44);
        EXPECT_EQ(DonneResistanceCompressionHorizontale(puits), 498);
        // Equal minimum and maximum fix the height at 23, while the width of 44 is only a
        // preference that can give way.
        EXPECT_EQ(puits.minimumHeight(), 23);
        EXPECT_EQ(puits.maximumHeight(), 23);

        QPushButton choisir;
        QLabel police;
        d.layoutSelecteurDePolice(choisir, police, defaut, etiquette, *local, conteneur);
        EXPECT_EQ(police.minimumWidth(), 150);
        EXPECT_EQ(police.maximumWidth(), 150);

        QPushButton menu;
        // Nothing is measured for the menu: the step only has to run with a label and with a null
        // one.
        d.layoutMenu(menu, etiquette, *local, conteneur);
    }
}

// A slider is 90 points wide unless its line is narrower: it gives way before its label (488), the
// label before a row (499).
TEST(VuePreferenceDefaultLayoutDelegate, OrdreDansLequelLesControlesCedent) {
    VuePreferenceDefaultLayoutDelegate d;
    DCConteneurAutoLayout conteneur;
    // Mode 1 puts the subviews side by side, which is why the widths in the cases below add up
    // along one line.
    auto* rangee = DCConteneurAutoLayout::conteneurAutoLayoutAvecMode(1);
    auto* local = DCConteneurAutoLayout::conteneurAutoLayoutAvecMode(1);
    auto* etiquette = new QLabel(QStringLiteral("Une étiquette assez longue"));
    // An explicit minimum replaces the one a label draws from its text. Without it the layout
    // would not take the label below its natural width, as the last case needs.
    etiquette->setMinimumWidth(20);
    auto* curseur = new DCSliderAvecToolTips(0, 10, 3);
    // The floor at which the slider stops giving way and the label begins to.
    curseur->setMinimumWidth(30);
    local->ajouteSousVue(etiquette);
    local->ajouteSousVue(curseur);
    rangee->ajouteSousVue(local);
    conteneur.ajouteSousVue(rangee);
    d.layoutCurseur(*curseur, etiquette, *local, *rangee);
    d.layoutRangee(*rangee, conteneur);
    // The label's width depends on the font of the machine, so the cases are computed from it and
    // not written as fixed numbers.
    const int naturelle = etiquette->sizeHint().width();

    struct Cas {
        int largeur;
        int curseur;
        int etiquette;
    };
    // With a natural width of 150 the lines are 248, 218 and 178 wide. The first holds 150 + 8 +
    // 90; the second takes 30 from the slider; in the third the slider is down to 30 and the label
    // gives the last 10: 140 + 8 + 30.
    const Cas cas[] = {
        {naturelle + 8 + 90, 90, naturelle},           // room for both
        {naturelle + 8 + 60, 60, naturelle},           // the slider gives way alone
        {naturelle + 8 + 30 - 10, 30, naturelle - 10}, // the slider at its minimum, then the label
    };
    // The same views are laid out again at each width, from the widest to the narrowest, so the
    // result must follow the new width and not the previous one.
    for (const Cas& c : cas) {
        Dispose(conteneur, QSize(c.largeur, 60));
        EXPECT_EQ(curseur->width(), c.curseur) << c.largeur;
        EXPECT_EQ(etiquette->width(), c.etiquette) << c.largeur;
    }
}

// Text field, string list, hyperlink, lock and separator: sizes and edges.
TEST(VuePreferenceDefaultLayoutDelegate, ChampListeHyperlienCadenasSeparateur) {
    VuePreferenceDefaultLayoutDelegate d;
    DCConteneurAutoLayout conteneur;
    conteneur.setPadding(20, 20, 20, 20);
    auto* groupe = new DCConteneurAutoLayout;
    groupe->ajouteSousVue(new QLabel(QStringLiteral("Groupe")));
    auto* separateur = new SeparateurHorizontal;
    auto* champ = new QLineEdit(QString(200, QLatin1Char('x'))); // a long maximum length
    champ->setMaxLength(200);
    auto* liste = new QWidget;
    auto* lien = new QPushButton(QStringLiteral("Aide en ligne"));
    auto* vueLien = new QWidget;
    // The link is only a child of its view, with no layout between them here. Its place inside the
    // view comes from the step.
    lien->setParent(vueLien);
    // All the views are in the container before the steps run, in the order they appear. The
    // separator therefore has the group just above it, from which its distance is measured.
    for (QWidget* v : {static_cast<QWidget*>(groupe), static_cast<QWidget*>(separateur),
                       static_cast<QWidget*>(champ), liste, vueLien})
        conteneur.ajouteSousVue(v);
    d.layoutSeparateurDeGroupes(*separateur, conteneur);
    d.layoutChampDeTexte(*champ, conteneur);
    d.layoutListeDeChaines(*liste, conteneur);
    d.layoutHyperlien(*lien, *vueLien, conteneur);
    Dispose(conteneur, QSize(400, 400));

    // 10 points of space between the group and the line, counted from the first row below the
    // group.
    EXPECT_EQ(separateur->y(), groupe->geometry().bottom() + 1 + 10);
    // Neither the 200 characters of text nor the maximum length widens the field.
    EXPECT_EQ(champ->size(), QSize(34, 18));
    EXPECT_EQ(liste->x(), 20);
    EXPECT_EQ(liste->geometry().right() + 1, 400 - 20);
    // The link's view ends at 388, 8 points into the container's right padding of 20, whereas the
    // list above stops at 380.
    EXPECT_EQ(vueLien->geometry().right() + 1, 400 - 12);
    EXPECT_EQ(lien->geometry().right() + 1, vueLien->width());
    EXPECT_EQ(lien->height(), vueLien->height());

    QWidget cadenas;
    cadenas.resize(10, 64);
    d.layoutCadenas(cadenas);
    // Only the width is imposed: 10 becomes 350, and the height of 64 is the one the view came
    // with. Equal minimum and maximum then keep a layout from changing either.
    EXPECT_EQ(cadenas.size(), QSize(350, 64));
    EXPECT_EQ(cadenas.minimumSize(), cadenas.maximumSize());
}

// A scrolling panel: the scroll view against every edge of the frame's content without bars; the
// language bar above (padding 3 with buttons, 4 with a label) with its separator; the bottom bar
// under it, one point beyond the content on three sides.
TEST(VuePreferenceDefaultLayoutDelegate, Panneaux) {
    struct Cas {
        const char* quoi;
        int langues; // 0 none, 1 a label, 2 buttons
        bool barreInferieure;
    };
    const Cas cas[] = {
        {"sans barres", 0, false},
        {"étiquette de langue", 1, false},
        {"boutons de langue et barre du bas", 2, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        VuePreferenceDefaultLayoutDelegate d;
        DCConteneurAutoLayout conteneur;
        auto* cadre = new QFrame;
        cadre->setFrameShape(QFrame::Box);
        cadre->setLineWidth(1);
        auto* local = new DCConteneurAutoLayout;
        local->ajouteSousVue(new QLabel(QStringLiteral("Contenu")));
        auto* scroll = new QScrollArea(cadre);
        scroll->setFrameShape(QFrame::NoFrame);
        // The scroll area takes ownership of the content, which is a view of its own and not a
        // direct child of the frame.
        scroll->setWidget(local);
        d.layoutConteneurGlobal(conteneur);
        // This step runs before any bar exists, so the three flags tell it which ones will follow:
        // language buttons, language label, bottom bar.
        d.layoutPanneauCadre(*scroll, *cadre, c.langues == 2, c.langues == 1, c.barreInferieure);
        DCConteneurAutoLayout* barre = nullptr;
        QWidget* separateur = nullptr;
        if (c.langues > 0) {
            barre = DCConteneurAutoLayout::conteneurAutoLayoutAvecMode(1, cadre);
            barre->ajouteSousVue(new QLabel(QStringLiteral("Français")));
            separateur = new SeparateurHorizontal(cadre);
            d.layoutPanneauBoutonsLangues(*scroll, *barre, c.langues == 2, *local, *cadre, *separateur);
            EXPECT_EQ(barre->padding(), c.langues == 2 ? QMargins(18, 3, 18, 3) : QMargins(18, 4, 18, 4));
            EXPECT_EQ(barre->espacement(), QSize(8, 16));
            EXPECT_EQ(local->padding(), QMargins(0, 3, 0, 3));
            EXPECT_EQ(local->espacement(), QSize(3, 3));
        }
        QWidget* barreBas = nullptr;
        if (c.barreInferieure) {
            barreBas = new QFrame(cadre);
            auto* bouton = new QPushButton(QStringLiteral("Valeurs conseillées"), barreBas);
            d.layoutPanneauBarreInferieure(*scroll, *cadre, *barreBas, *bouton);
        }
        conteneur.ajouteSousVue(cadre);
        // Last of the steps, once the bars are placed and the frame is in its container.
        d.layoutPanneauConteneurLocal(*scroll, *cadre, *local, conteneur);
        EXPECT_TRUE(scroll->widgetResizable());
        Dispose(conteneur, QSize(300, 240));

        EXPECT_EQ(cadre->geometry(), QRect(0, 0, 300, 240)) << "the frame fills its container";
        // The inside of the frame's 1-wide line: in a frame of 300 by 240 it starts at (1, 1) and
        // measures 298 by 238. The edges below are compared with it and not with the frame.
        const QRect contenu = cadre->contentsRect();
        EXPECT_EQ(scroll->x(), contenu.left());
        EXPECT_EQ(scroll->width(), contenu.width());
        if (barre) {
            EXPECT_EQ(barre->geometry().top(), contenu.top());
            // Bar, separator and scroll view follow one another with no gap: each starts on the
            // row after the previous one's last.
            EXPECT_EQ(separateur->geometry().top(), barre->geometry().bottom() + 1);
            EXPECT_EQ(scroll->geometry().top(), separateur->geometry().bottom() + 1);
        } else {
            EXPECT_EQ(scroll->geometry().top(), contenu.top());
        }
        if (barreBas) {
            EXPECT_EQ(barreBas->geometry().top(), scroll->geometry().bottom() + 1);
            // The bar covers the frame's line on the left, right and bottom. With a content from 1
            // to 298 across and ending at row 238, it starts at 0, is 300 wide and ends at the
            // frame's last row, 239.
            EXPECT_EQ(barreBas->geometry(), QRect(contenu.left() - 1, barreBas->y(), contenu.width() + 2,
                                                  contenu.bottom() + 2 - barreBas->y()));
            // The button is 12 from the left of the bar, with 5 above and 5 below, so the bar's
            // height follows from the button's.
            const QWidget* bouton = barreBas->findChild<QPushButton*>();
            EXPECT_EQ(bouton->x(), 12);
            EXPECT_EQ(bouton->y(), 5);
            EXPECT_EQ(bouton->geometry().bottom() + 1, barreBas->height() - 5);
        } else {
            EXPECT_EQ(scroll->geometry().bottom(), contenu.bottom());
        }
    }
}

// A panel without scrolling: the segments centred in a band of the bar.
TEST(VuePreferenceDefaultLayoutDelegate, PanneauSansScroll) {
    VuePreferenceDefaultLayoutDelegate d;
    DCConteneurAutoLayout barre;
    DCConteneurAutoLayout local;
    auto* segments = new QPushButton(QStringLiteral("Français | English"));
    // The segments start as a direct child of the bar. The step must move them into a band that it
    // puts in their place, as the checks below show.
    barre.ajouteSousVue(segments);
    d.layoutPanneauSansScrollBoutons(*segments, barre, local);
    // The bottom padding is 18 here, against 3 in the bar above a scrolling panel.
    EXPECT_EQ(barre.padding(), QMargins(18, 3, 18, 18));
    EXPECT_EQ(local.padding(), QMargins(0, 3, 0, 3));
    Dispose(barre, QSize(400, 80));
    // Stops the test if the bar does not hold exactly one view, since front() is read next.
    ASSERT_EQ(barre.DonneSousVues().size(), 1u);
    QWidget* bande = barre.DonneSousVues().front();
    EXPECT_EQ(segments->parentWidget(), bande);
    EXPECT_EQ(bande->geometry().right() + 1, 400 - 18);
    // The tolerance of 1 covers integer rounding: in a band 364 wide, a button 100 wide goes from
    // 132 to 231 and its centre is given as 181, against 364 / 2 = 182.
    EXPECT_NEAR(segments->geometry().center().x(), bande->width() / 2, 1);
}

} // namespace
