// The settings pane as widgets: controls made from descriptors, the values they write to their
// items, the search field and the link that reach the window.

#include "FenCorrecteurEnregistreuse.h"
#include "application/modules/CtrlGuides.h"
#include "correcteur/panneaux/QuilPanneauReglages.h"
#include "fondation/qt/Boutons.h"
#include "fondrel/Reglage.h"
#include "lexivor/InterfaceReglage.h"
#include "vitrane/DCRectangleArrierePlan.h"
#include "fondation/qt/TexteAttribueQt.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace cd = clesDescripteur;

namespace {

// An item over a node of its own.
struct Item {
    Item(int genre, int minimum, int maximum, int graduations = 0, bool nouveauGroupe = false, int valeur = 0)
        : noeud(eTypeReglageCurseur, UniChaine(u"Réglage"), nullptr, UniChaine(u"Aide du réglage"),
                "essai.reglage", valeur),
          reglage(genre, &noeud, minimum, maximum, graduations, nouveauGroupe) {}
    ReglageDeTypeEntier noeud;
    InterfaceReglage reglage;
};

struct Pane {
    explicit Pane(const QList<QVariantMap>& descripteurs, const QString& titre = QStringLiteral("Titre"))
        : panneau(QRect(0, 0, 120, 100)) {
        panneau.setTitle(titre);
        panneau.construirePanneau(descripteurs, &fenetre);
    }
    FenCorrecteurEnregistreuse fenetre;
    QuilPanneauReglages panneau;
};

} // namespace

// Each kind of item makes its control; a bound control shows the item's value and its help.
TEST(QuilPanneauReglages, ControlesDesReglages) {
    Item interrupteur(InterfaceReglage::kInterrupteur, 0, 1, 0, false, 1);
    Item curseur(InterfaceReglage::kCurseur, 1, 5, 5, false, 4);
    Item nombre(InterfaceReglage::kNombre, 5, 200, 0, false, 30);
    Pane p({DonneDescripteurReglage(&interrupteur.reglage), DonneDescripteurReglage(&curseur.reglage),
            DonneDescripteurReglage(&nombre.reglage)});
    auto* coche = qobject_cast<QCheckBox*>(p.panneau.controle(0));
    auto* glissiere = qobject_cast<CurseurReglage*>(p.panneau.controle(1));
    auto* champ = qobject_cast<QLineEdit*>(p.panneau.controle(2));
    ASSERT_TRUE(coche && glissiere && champ);
    EXPECT_TRUE(coche->isChecked());
    EXPECT_EQ(coche->text(), QStringLiteral("Réglage"));
    EXPECT_EQ(coche->toolTip(), QStringLiteral("Aide du réglage"));
    EXPECT_EQ(glissiere->valeur(), 4);
    EXPECT_EQ(champ->text(), QStringLiteral("30"));
    ASSERT_NE(p.panneau.stepper(2), nullptr);
    // One object per bound descriptor; the field and its stepper share one.
    EXPECT_EQ(p.panneau.objetsReglage().size(), 3u);
    // Small controls.
    EXPECT_EQ(coche->property("tailleControle").toInt(), kTailleControlePetite);
    EXPECT_LT(coche->font().pointSizeF(), DonnePoliceSysteme(kTailleControleNormale).pointSizeF());
}

// A slider with tick marks stops only on them; a change of each control reaches its item.
TEST(QuilPanneauReglages, ChangementsVersLeReglage) {
    Item interrupteur(InterfaceReglage::kInterrupteur, 0, 1);
    Item curseur(InterfaceReglage::kCurseur, 0, 100, 5);
    Item nombre(InterfaceReglage::kNombre, 5, 200, 0, false, 30);
    Pane p({DonneDescripteurReglage(&interrupteur.reglage), DonneDescripteurReglage(&curseur.reglage),
            DonneDescripteurReglage(&nombre.reglage)});
    auto* coche = qobject_cast<QCheckBox*>(p.panneau.controle(0));
    coche->click();
    EXPECT_EQ(interrupteur.reglage.DonneValeur(), 1);

    auto* glissiere = qobject_cast<CurseurReglage*>(p.panneau.controle(1));
    glissiere->setValeur(60); // between the marks 50 and 75
    EXPECT_EQ(glissiere->valeur(), 50);
    glissiere->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCoreApplication::processEvents();
    EXPECT_EQ(curseur.reglage.DonneValeur(), 75);

    auto* champ = qobject_cast<QLineEdit*>(p.panneau.controle(2));
    champ->setText(QStringLiteral("42"));
    emit champ->editingFinished();
    EXPECT_EQ(nombre.reglage.DonneValeur(), 42);
    // The stepper writes its own value; the field is not linked to it.
    auto* stepper = qobject_cast<StepperReglage*>(p.panneau.stepper(2));
    ASSERT_NE(stepper, nullptr);
    stepper->avance(1);
    EXPECT_EQ(nombre.reglage.DonneValeur(), 31);
    EXPECT_EQ(champ->text(), QStringLiteral("42"));
    // At the maximum it does not wrap.
    stepper->setValeur(200);
    stepper->avance(1);
    EXPECT_EQ(nombre.reglage.DonneValeur(), 200);
}

// A double click on a slider sets the middle of its range and writes it, never below the minimum.
TEST(QuilPanneauReglages, DoubleClicAuMilieuDuCurseur) {
    struct Cas {
        int minimum, maximum, milieu;
    };
    for (const Cas& c : {Cas{0, 10, 5}, Cas{2, 10, 6}, Cas{8, 10, 9}}) {
        Item curseur(InterfaceReglage::kCurseur, c.minimum, c.maximum, 0, false, c.maximum);
        Pane p({DonneDescripteurReglage(&curseur.reglage)});
        auto* glissiere = qobject_cast<CurseurReglage*>(p.panneau.controle(0));
        ASSERT_NE(glissiere, nullptr);
        glissiere->resize(100, 18);
        QTest::mouseDClick(glissiere, Qt::LeftButton, {}, QPoint(95, 9));
        EXPECT_EQ(glissiere->valeur(), c.milieu) << c.minimum << "–" << c.maximum;
        EXPECT_EQ(curseur.reglage.DonneValeur(), c.milieu) << c.minimum << "–" << c.maximum;
    }
}

// "Maximum" 999: a field just wide enough for "999", its stepper right after it, the label 4 points
// further; the rows stand from the top in the descriptors' order.
TEST(QuilPanneauReglages, ChampNombreEtOrdre) {
    Item nombre(InterfaceReglage::kNombre, 0, 999);
    Item interrupteur(InterfaceReglage::kInterrupteur, 0, 1);
    Pane p({DonneDescripteurReglage(&interrupteur.reglage), DonneDescripteurReglage(&nombre.reglage)});
    QWidget* champ = p.panneau.controle(1);
    QWidget* stepper = p.panneau.stepper(1);
    QWidget* etiquette = p.panneau.etiquette(1);
    ASSERT_TRUE(champ && stepper && etiquette);
    const QFontMetrics mesures(champ->font());
    EXPECT_GE(champ->width(), mesures.horizontalAdvance(QStringLiteral("999")));
    EXPECT_LT(champ->width(), mesures.horizontalAdvance(QStringLiteral("99999")) + 8);
    EXPECT_EQ(stepper->x(), champ->geometry().right() + 1);
    EXPECT_EQ(stepper->size(), QSize(11, 22));
    EXPECT_EQ(etiquette->x(), stepper->geometry().right() + 1 + 4);
    EXPECT_LT(p.panneau.controle(0)->y(), champ->y());
    // The title above everything.
    ASSERT_NE(p.panneau.champTitre(), nullptr);
    EXPECT_LT(p.panneau.champTitre()->y(), p.panneau.controle(0)->y());
    EXPECT_EQ(p.panneau.champTitre()->text(), QStringLiteral("Titre"));
}

// The search field is made known to the window and sends its whole text on Return; the link sends its
// tag to the window's guide command.
TEST(QuilPanneauReglages, RechercheEtLienVersLaFenetre) {
    QVariantMap recherche;
    recherche[cd::kInterface] = QStringLiteral("NSSearchField");
    QVariantMap lien;
    lien[cd::kInterface] = QStringLiteral("NSLink");
    lien[cd::kTexte] = QVariant::fromValue(TexteAttribue(UniChaine(u"Voir le guide")));
    lien[cd::kAction] = QStringLiteral("cmdGramDiag");
    const quint32 tag = DonneTagGuide(DonneIdArticle(2, 1234));
    lien[cd::kTag] = tag;
    Pane p({recherche, lien}, QString());
    auto* champ = qobject_cast<QLineEdit*>(p.panneau.controle(0));
    ASSERT_NE(champ, nullptr);
    EXPECT_EQ(p.fenetre.champRech, champ);
    QTest::keyClicks(champ, QStringLiteral("chat noir"));
    EXPECT_TRUE(p.fenetre.recherches.empty());
    QTest::keyClick(champ, Qt::Key_Return);
    ASSERT_EQ(p.fenetre.recherches.size(), 1u);
    EXPECT_EQ(p.fenetre.recherches[0], QStringLiteral("chat noir"));

    auto* bouton = qobject_cast<BoutonTexteRolloverCocoa*>(p.panneau.controle(1));
    ASSERT_NE(bouton, nullptr);
    bouton->click();
    ASSERT_EQ(p.fenetre.tags.size(), 1u);
    EXPECT_EQ(p.fenetre.tags[0], tag);
    // The window unpacks the same article.
    EXPECT_EQ(DonneIdArticleDeTagGuide(p.fenetre.tags[0]), DonneIdArticle(2, 1234));
    // No title: no title text.
    EXPECT_EQ(p.panneau.champTitre(), nullptr);
}

// An unknown kind makes no control and no object; the pane still builds.
TEST(QuilPanneauReglages, GenreInconnu) {
    QVariantMap inconnu;
    inconnu[cd::kInterface] = QStringLiteral("NSPopUpButton");
    Pane p({inconnu});
    EXPECT_EQ(p.panneau.controle(0), nullptr);
    EXPECT_TRUE(p.panneau.objetsReglage().empty());
    EXPECT_GT(p.panneau.height(), 0);
}
