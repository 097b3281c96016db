// The word-editing panel shown alone offscreen over the real controller and engine (temporary
// folders): what the user sees, and what a click does to the current word. Screenshots go to the
// build folder.

#include "FixtureCtrlDicoPerso.h"
#include "dicoperso/qt/PanneauEditionVC.h"
#include "dicoperso/qt/PanneauFlexionVC.h"
#include "dicoperso/qt/TablesBalisesDicoPerso.h"
#include "fondation/TaillesControle.h"
#include "lexivor/dicoperso/ModeleMotDicoPerso.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

namespace doubles_dico_perso {
namespace {

class PanneauEditionVue : public CtrlDicoPersoEtAppli {
protected:
    void SetUp() override {
        vue = std::make_unique<PanneauEditionVC>();
        vue->resize(560, 640);
        monPanneauUtilise = vue->donnePanneauEditionAbs();
        CtrlDicoPersoEtAppli::SetUp();
        // The test program loads no language: multilingual words are the ones the panel may edit.
        Selectionne(CreeDico("gamma", {"valise", "bagage"}, 1));
        vue->show();
    }
    void TearDown() override {
        CtrlDicoPersoEtAppli::TearDown();
        vue.reset();
    }
    // The controller again over the dictionaries created, showing that one's words.
    void Selectionne(unsigned char numero) {
        Construis();
        const std::string nom = moteur.AttributChainePourDicoPerso(numero, CtrlDicoPerso::kChaineTitre).EnUTF8();
        ASSERT_NE(Entree(nom), nullptr) << nom;
        ctrl->MetsSelectionDicos({Entree(nom)->monIdentificateur}, true);
    }
    // The user picks that word, which the test then shapes as it needs.
    template <class F> void Montre(const std::string& forme, F modification) {
        mots.SignaleSelectionItem(Rangee(forme));
        CtrlDicoPerso::MotModifiableDicoPerso copie = *ctrl->DonneMotCourant();
        modification(copie);
        ctrl->MetsMotCourant(copie);
        vue->donnePanneauEditionAbs()->OublieTraits();
        ctrl->ActualisePanneauEdition();
        vue->donnePanneauEditionAbs()->ActiveTousLesComposants(true);
        QApplication::processEvents();
    }
    static UniChaine Code(int categorie, eLangue langue = kFrancais) {
        return UniChaine::DepuisUTF8(lexivor::dicoperso::CodeCategorie(categorie, langue));
    }
    static rdico::InfoFormeFlechieDicoPerso Forme(const char* texte, int type) {
        return {UniChaine::DepuisUTF8(texte), UniChaine::DepuisUTF8(lexivor::dicoperso::CodeFlexion(type))};
    }
    // An attribute "a<trait>" with its sub-attributes "s<trait>", built by hand.
    static AttributPanneau Attribut(int trait, int typeSous, const std::vector<int>& sous) {
        AttributPanneau a{trait, UniChaine::DepuisUTF8("a" + std::to_string(trait)), UniChaine(), typeSous, {}};
        for (int s : sous)
            a.sousAttributs.push_back({s, UniChaine::DepuisUTF8("s" + std::to_string(s)), UniChaine(), 0, {}});
        return a;
    }
    void Photographie(const char* nom) {
        QApplication::processEvents();
        const QImage image = vue->grab().toImage();
        EXPECT_TRUE(image.save(QDir(QUILLANE_DOSSIER_IMAGES_TESTS).filePath(QString::fromUtf8(nom))));
    }

    std::unique_ptr<PanneauEditionVC> vue;
};

TEST_F(PanneauEditionVue, UnNomFrancaisMontreSonGenreEtSonPluriel) {
    Montre("valise", [](auto& m) {
        m.MetsCategorie(Code(1));
        m.MetsAttribut(2, true);
        m.MetsFormesFlechies({Forme("valises", 4)});
    });
    EXPECT_EQ(vue->graphie()->text(), QStringLiteral("valise"));
    EXPECT_EQ(vue->categorie()->currentData().toInt(), 1);
    EXPECT_EQ(vue->conteneurGraphie()->height(), 58);
    EXPECT_EQ(vue->conteneurDefinition()->height(), 111);
    EXPECT_EQ(vue->conteneurAutres()->height(), 34);
    ASSERT_NE(vue->boutonAvecTrait(2), nullptr);
    EXPECT_TRUE(vue->boutonAvecTrait(2)->estCoche());
    EXPECT_FALSE(vue->boutonAvecTrait(1)->estCoche());
    EXPECT_TRUE(vue->boutonAvecTrait(2)->isEnabled());
    PanneauFlexionVC* flexion = vue->panneauFlexion(rdico::kPanneauNomAdjectif);
    ASSERT_NE(flexion, nullptr);
    EXPECT_TRUE(flexion->isVisible());
    ASSERT_NE(flexion->champ(4), nullptr);
    EXPECT_EQ(flexion->champ(4)->text(), QStringLiteral("valises"));
    EXPECT_TRUE(flexion->champ(4)->isEnabled());
    // The "Féminin" group ({3, 4}) is marked; the masculine plural is not the word's.
    EXPECT_FALSE(flexion->champ(2)->isEnabled());
    bool feminin = false;
    for (QRadioButton* b : flexion->boutonsSelection())
        feminin = feminin || (b->isChecked() && b->text() == QStringLiteral("Féminin"));
    EXPECT_TRUE(feminin);
    Photographie("panneau_nom_francais.png");
}

// A radio button turned on turns the others of its group off, and the word follows.
TEST_F(PanneauEditionVue, UnBoutonRadioEteintLesAutresDeSonGroupe) {
    Montre("valise", [](auto& m) {
        m.MetsCategorie(Code(1));
        m.MetsAttribut(2, true);
    });
    vue->boutonAvecTrait(1)->indicateur()->click();
    EXPECT_FALSE(vue->boutonAvecTrait(2)->estCoche());
    EXPECT_EQ(ctrl->DonneMotCourant()->DonneAttributs().count(1), 1u);
    EXPECT_EQ(ctrl->DonneMotCourant()->DonneAttributs().count(2), 0u);
    EXPECT_TRUE(ctrl->DonneMotCourant()->EstModifie());
}

TEST_F(PanneauEditionVue, UnVerbeAnglaisMontreSesFormesSousLeTitre) {
    Selectionne(CreeDico("beta", {"go"}, 4));
    Montre("go", [](auto& m) {
        m.MetsCategorie(Code(4, kAnglais));
        m.MetsFormesFlechies({Forme("goes", 11), Forme("went", 12), Forme("gone", 13), Forme("going", 14)});
    });
    // English is not loaded here, so the controller disables the word: enabled as with English loaded.
    vue->donnePanneauEditionAbs()->Desactive(false);
    vue->donnePanneauEditionAbs()->CacheTousLesControles(false);
    vue->donnePanneauEditionAbs()->ActiveTousLesComposants(true);
    PanneauFlexionVC* flexion = vue->panneauFlexion(rdico::kPanneauVerbeAnglais);
    ASSERT_NE(flexion, nullptr);
    EXPECT_TRUE(flexion->isVisible());
    EXPECT_EQ(flexion->champ(12)->text(), QStringLiteral("went"));
    // No selection buttons: the fields start 15 below the frame's top.
    EXPECT_TRUE(flexion->boutonsSelection().empty());
    EXPECT_EQ(flexion->cadreFlexions()->layout()->contentsMargins().top(), 15);
    // The labels are drawn from their attributed text.
    EXPECT_FALSE(flexion->etiquette(11)->pixmap().isNull());
    Photographie("panneau_verbe_anglais.png");
}

TEST_F(PanneauEditionVue, DesModificationsNonValidesMontrentLAlerte) {
    Montre("bagage", [](auto& m) { m.MetsCategorie(Code(1)); });
    ASSERT_FALSE(vue->panneauAlerte()->isVisible());
    EditeMotInvalide("bagage");
    QApplication::processEvents();
    EXPECT_TRUE(vue->panneauAlerte()->isVisible());
    EXPECT_FALSE(vue->alerteMessage()->text().isEmpty());
    Photographie("panneau_modifications_non_valides.png");
}

TEST_F(PanneauEditionVue, EteindreLesComposantsMetLeFocusSurLaGraphie) {
    Montre("bagage", [](auto& m) { m.MetsCategorie(Code(1)); });
    vue->activateWindow();
    vue->donnePanneauEditionAbs()->ActiveTousLesComposants(false);
    EXPECT_EQ(vue->focusWidget(), vue->graphie());
    EXPECT_TRUE(vue->graphie()->isEnabled());
    EXPECT_TRUE(vue->categorie()->isEnabled());
    EXPECT_FALSE(vue->analyse()->isEnabled());
    EXPECT_FALSE(vue->boutonAvecTrait(1)->isEnabled());
}

// Typing the spelling reaches the controller's begin, change and end of the form's editing.
TEST_F(PanneauEditionVue, LaSaisieDeLaGraphieVaAuControleur) {
    Montre("bagage", [](auto& m) { m.MetsCategorie(Code(1)); });
    vue->graphie()->setFocus();
    vue->graphie()->setText(QString());
    emit vue->graphie()->textEdited(QStringLiteral("bagages"));
    EXPECT_EQ(ctrl->DonneMotCourant()->Forme().EnUTF8(), "bagages");
    EXPECT_TRUE(ctrl->DonneMotCourant()->EstModifie());
}

// Only the multilingual entries are usable without a loaded language: fewer than three, so there is no
// language to choose and the definition's language is fixed.
TEST_F(PanneauEditionVue, MoinsDeTroisLanguesCachentLeChoixDeLangue) {
    Montre("bagage", [](auto& m) { m.MetsCategorie(Code(1)); });
    EXPECT_FALSE(vue->boutonLangue()->isVisible());
    EXPECT_FALSE(vue->boutonLangueDefinition()->isEnabled());
    EXPECT_TRUE(vue->categorie()->isVisible());
}

TEST_F(PanneauEditionVue, UneAlerteDInformationOffreDAccepterLaFlexion) {
    Montre("bagage", [](auto& m) { m.MetsCategorie(Code(1)); });
    PanneauEditionAbs* logique = vue->donnePanneauEditionAbs();
    logique->AfficheAlerte({DAlerteInfo(DAlerteInfo::kTypeDialogueInformation, UniChaine::DepuisUTF8("Formes changées"))});
    QApplication::processEvents();
    EXPECT_TRUE(vue->panneauAlerte()->isVisible());
    EXPECT_TRUE(vue->alerteBouton()->isVisible());
    EXPECT_EQ(vue->alerteBouton()->text(), QStringLiteral("Accepter la flexion"));
    // The message stops 8 before the button.
    const int etroit = vue->alerteMessage()->width();
    EXPECT_EQ(vue->alerteMessage()->geometry().right() + 1 + 8, vue->alerteBouton()->x());
    logique->AfficheAlerte({DAlerteInfo(DAlerteInfo::kTypeDialogueErreur, UniChaine::DepuisUTF8("Forme vide"))});
    QApplication::processEvents();
    EXPECT_FALSE(vue->alerteBouton()->isVisible());
    EXPECT_GT(vue->alerteMessage()->width(), etroit);
    logique->CacheLesAlertes();
    EXPECT_FALSE(vue->panneauAlerte()->isVisible());
}

// An empty message gives a box as high as the button plus 20, the button's height counting though it
// is hidden; the editing area starts under the box and comes back whole when the box goes.
TEST_F(PanneauEditionVue, UnMessageVideDonneUneBoiteDeLaHauteurDuBoutonPlusVingt) {
    Montre("bagage", [](auto& m) { m.MetsCategorie(Code(1)); });
    PanneauEditionAbs* logique = vue->donnePanneauEditionAbs();
    logique->AfficheAlerte({});
    QApplication::processEvents();
    ASSERT_TRUE(vue->panneauAlerte()->isVisible());
    EXPECT_FALSE(vue->alerteBouton()->isVisible());
    EXPECT_EQ(vue->panneauAlerte()->height(), vue->alerteBouton()->sizeHint().height() + 20);
    EXPECT_EQ(vue->panneauAlerte()->geometry(), QRect(-1, -1, vue->racine()->width() + 2, vue->panneauAlerte()->height()));
    EXPECT_EQ(vue->panneauEdition()->y(), vue->panneauAlerte()->geometry().bottom() + 1);
    EXPECT_EQ(vue->panneauEdition()->geometry().bottom(), vue->racine()->height() - 1);

    // A message taller than the button sets the height, at most half the root minus 20.
    std::vector<DAlerteInfo> longues;
    for (int i = 0; i < 30; ++i)
        longues.emplace_back(DAlerteInfo::kTypeDialogueErreur, UniChaine::DepuisUTF8("Forme vide"));
    logique->AfficheAlerte(longues);
    QApplication::processEvents();
    EXPECT_EQ(vue->alerteMessage()->height(), vue->racine()->height() / 2 - 20);
    EXPECT_EQ(vue->panneauAlerte()->height(), vue->alerteMessage()->height() + 20);

    logique->CacheLesAlertes();
    QApplication::processEvents();
    EXPECT_EQ(vue->panneauEdition()->geometry(), vue->racine()->rect());
}

// The attribute area puts its visible sections left to right from x 20 at y 12, 20 apart, and grows with
// them; a titled box is never narrower than its title.
TEST_F(PanneauEditionVue, LesSectionsSeRangentDeGaucheADroite) {
    Montre("bagage", [](auto& m) {
        m.MetsCategorie(Code(1));
        m.MetsFormesFlechies({Forme("bagages", 2)});
    });
    vue->donnePanneauEditionAbs()->ConstruisPanneauAttributs({1, {Attribut(1, 1, {3, 4}), Attribut(2, 0, {})}});
    QApplication::processEvents();
    DCLayoutView* zone = vue->conteneurAttributs();
    DCLayoutView* colonne = vue->conteneurAttributsPrincipaux();
    QWidget* section = vue->panneauConteneurAvecTrait(1);
    ASSERT_NE(section, nullptr);
    EXPECT_FALSE(section->isVisible());
    EXPECT_EQ(colonne->pos(), QPoint(20, 12));
    EXPECT_EQ(zone->height(), std::max(20, colonne->height() + 12) + 11);

    vue->boutonAvecTrait(1)->indicateur()->click();
    QApplication::processEvents();
    ASSERT_TRUE(section->isVisible());
    EXPECT_EQ(section->pos(), QPoint(20 + colonne->width() + 20, 12));
    EXPECT_EQ(zone->height(), std::max(20, std::max(colonne->height(), section->height()) + 12) + 11);
    // The section: its title, then the framed box holding the radios, at least as wide as the title.
    const auto* titre = section->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    const auto* boite = section->findChild<QFrame*>(QStringLiteral("boiteAttributs"));
    ASSERT_NE(titre, nullptr);
    ASSERT_NE(boite, nullptr);
    EXPECT_GE(boite->width(), titre->sizeHint().width());
    EXPECT_GT(boite->y(), titre->y());
    EXPECT_TRUE(boite->isAncestorOf(vue->boutonAvecTrait(3)));

    // Turned off, the section leaves the row and the area shrinks back.
    vue->boutonAvecTrait(2)->indicateur()->click();
    QApplication::processEvents();
    EXPECT_FALSE(section->isVisible());
    EXPECT_EQ(zone->height(), std::max(20, colonne->height() + 12) + 11);
}

// An indented check box is enabled only while its parent button is on.
// Records every widget shown as a window of its own.
class TemoinFenetres : public QObject {
public:
    std::vector<QString> montrees;
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (evenement->type() == QEvent::Show && objet->isWidgetType() && static_cast<QWidget*>(objet)->isWindow())
            montrees.push_back(QString::fromUtf8(objet->metaObject()->className()));
        return false;
    }
};

TEST_F(PanneauEditionVue, UnGroupeTitreResteDansLePanneau) {
    // Made before it has a place in the panel, a shown group must not be shown as a window of its own
    // (which gets the program's menu bar, left inside it once placed).
    TemoinFenetres temoin;
    qApp->installEventFilter(&temoin);
    vue->donnePanneauEditionAbs()->ConstruisGroupeSeparateur(UniChaine(u"Genre"), -9);
    QApplication::processEvents();
    qApp->removeEventFilter(&temoin);
    EXPECT_TRUE(temoin.montrees.empty()) << temoin.montrees.front().toStdString();
    const auto titres = vue->conteneurAttributsPrincipaux()->findChildren<QLabel*>();
    const bool montre = std::any_of(titres.begin(), titres.end(), [](const QLabel* t) {
        return t->text() == QStringLiteral("Genre") && t->isVisible();
    });
    EXPECT_TRUE(montre);
}

TEST_F(PanneauEditionVue, LeControleurPartiLePanneauNeLeJointPlus) {
    // The window deletes the controller before the panel: what the panel does meanwhile (the focus leaving
    // its spelling field) must not reach the controller gone.
    ASSERT_EQ(vue->donnePanneauEditionAbs()->DonneCtrl(), ctrl.get());
    vue->graphie()->setFocus();
    Detruis();
    EXPECT_EQ(vue->donnePanneauEditionAbs()->DonneCtrl(), nullptr);
    vue->graphie()->clearFocus();
}

TEST_F(PanneauEditionVue, UneCaseIndenteeSuitSonParent) {
    // With a form, an edit refreshes only what it changed: the buttons built here stay.
    Montre("bagage", [](auto& m) {
        m.MetsCategorie(Code(1));
        m.MetsFormesFlechies({Forme("bagages", 2)});
    });
    vue->donnePanneauEditionAbs()->ConstruisPanneauAttributs({1, {Attribut(1, 2, {3, 4}), Attribut(2, 0, {})}});
    ASSERT_NE(vue->boutonAvecTrait(3), nullptr);
    EXPECT_FALSE(vue->boutonAvecTrait(3)->isEnabled());
    vue->boutonAvecTrait(1)->indicateur()->click();
    EXPECT_TRUE(vue->boutonAvecTrait(3)->isEnabled());
    EXPECT_TRUE(vue->boutonAvecTrait(4)->isEnabled());
    vue->boutonAvecTrait(2)->indicateur()->click();
    EXPECT_FALSE(vue->boutonAvecTrait(1)->estCoche());
    EXPECT_FALSE(vue->boutonAvecTrait(3)->isEnabled());
}

// The part of an inflection label inside "sup" is in the mini system font, raised by 0.4 of its size;
// the rest carries no font of its own.
TEST(BalisesFlexion, SupEstEnPoliceMiniEtSureleve) {
    const TexteAttribue texte =
        InterpreteBalises(DonneTableBalisesFlexion(), UniChaine::DepuisUTF8("3<sup>e</sup> personne"));
    ASSERT_EQ(texte.DonneTexte().EnUTF8(), "3e personne");
    const AttributsTexte& sup = texte.DonneAttributsA(1);
    ASSERT_TRUE(sup.police.has_value());
    EXPECT_DOUBLE_EQ(sup.police->taille, kTaillePoliceSystemeMini);
    ASSERT_TRUE(sup.decalageLigneBase.has_value());
    EXPECT_DOUBLE_EQ(*sup.decalageLigneBase, 0.4 * kTaillePoliceSystemeMini);
    EXPECT_FALSE(texte.DonneAttributsA(0).police.has_value());
    EXPECT_FALSE(texte.DonneAttributsA(3).police.has_value());
}

} // namespace
} // namespace doubles_dico_perso
