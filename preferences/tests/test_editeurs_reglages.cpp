// The editors of single settings of a generated panel over fixture trees: what each kind becomes and
// what using it writes, the refresh over every control, the menus' linguistic hook, the number
// editor's model and stepper, and the string-list editor. A fixture panel holding every kind and the
// application's "Général" panel are rendered offscreen into the build folder.

#include "ContextePreferencesEssai.h"
#include "application/ReglagesQuillane.h"
#include "fondation/qt/ToolTipsAttribues.h"
#include "fondrel/Reglage.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "preferences/DesactivableTextField.h"
#include "preferences/ListeDeChainesViewController.h"
#include "preferences/StepperModel.h"
#include "preferences/VuePreferenceLayoutDelegate.h"
#include "preferences/VuePreferenceViewController.h"
#include "vitrane/DCBoutonSegmente.h"
#include "vitrane/DCSliderAvecToolTips.h"
#include "vitrane/StepperReglage.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

class EditeursReglages : public ::testing::Test {
protected:
    // A panel without scrolling: its group is the group parent of its controls.
    void SetUp() override {
        Libere();
        panneau = std::make_unique<Reglage>(eTypeReglagePanneauSansDefilement, UniChaine(u"Panneau"));
        groupe = new Reglage(eTypeReglageGroupe, UniChaine(u"Groupe"), panneau.get());
    }

    static Reglage* Booleen(int type, const char16_t* titre, Reglage* parent, bool valeur) {
        return new ReglageDeTypeBooleen(static_cast<eTypeReglage>(type), UniChaine(titre), parent, UniChaine(u"Aide"),
                                        {}, valeur);
    }
    static Reglage* Entier(int type, const char16_t* titre, Reglage* parent, int valeur,
                           const char16_t* description = u"", unsigned attributs = 0) {
        return new ReglageDeTypeEntier(static_cast<eTypeReglage>(type), UniChaine(titre), parent,
                                       UniChaine(description), {}, valeur, 0, attributs);
    }
    static Reglage* Chaine(const char16_t* titre, Reglage* parent, int longueurMax, unsigned attributs = 0) {
        return new ReglageDeTypeChaine(eTypeReglageChampTexte, UniChaine(titre), parent, UniChaine(), {}, UniChaine(),
                                       longueurMax, 0, attributs);
    }
    static Reglage* Liste(Reglage* parent, std::initializer_list<const char16_t*> chaines) {
        auto* liste = new ReglageDeTypeListeDeChaines(eTypeReglageListeDeChaines, UniChaine(u"Mots"), parent);
        for (const char16_t* c : chaines)
            liste->AjouteChaine(UniChaine(c));
        return liste;
    }
    static QStringList Chaines(const Reglage& liste) {
        QStringList sortie;
        for (const UniChaine& c : liste.DonneChaines())
            sortie << VersQString(c);
        return sortie;
    }

    // The view first: the controller would delete a view nobody placed.
    void Libere() {
        vue.reset();
        vc.reset();
    }
    VuePreferenceViewController& Genere() {
        Libere();
        contexte.setPanneau(panneau.get());
        vc = std::make_unique<VuePreferenceViewController>(contexte);
        vc->setDelegate(&delegue);
        vue.reset(vc->view());
        return *vc;
    }
    template <typename T> T* Vue(const Reglage* reglage) { return qobject_cast<T*>(vc->vueSelonReglage(reglage)); }

    ContextePreferencesEssai contexte;
    DeleguePreferencesEssai delegue;
    std::unique_ptr<Reglage> panneau;
    Reglage* groupe = nullptr;
    std::unique_ptr<VuePreferenceViewController> vc;
    std::unique_ptr<QWidget> vue;
};

// A check box with children (kinds 6 and 7) starts with its dependent group disabled when false;
// ticking it enables the group, writes true and tells the delegate once; a check box without
// children just writes.
TEST_F(EditeursReglages, CaseACocherEtSonGroupeDependant) {
    Reglage* groupeCase = Booleen(eTypeReglageGroupeAvecCase, u"Groupe à case", panneau.get(), false);
    Booleen(eTypeReglageCaseACocher, u"Dans le groupe", groupeCase, true);
    Reglage* caseParent = Booleen(eTypeReglageCaseACocher, u"Avec enfants", groupe, false);
    Booleen(eTypeReglageCaseACocher, u"Dépendante", caseParent, true);
    Reglage* seule = Booleen(eTypeReglageCaseACocher, u"Seule", groupe, true);
    Genere();
    for (Reglage* reglage : {groupeCase, caseParent}) {
        SCOPED_TRACE(reglage->DonneTitre().EnUTF8());
        delegue.changements = 0;
        auto* caseACocher = Vue<QCheckBox>(reglage);
        ASSERT_NE(caseACocher, nullptr);
        EXPECT_FALSE(caseACocher->isChecked());
        auto* conteneur = qobject_cast<DCConteneurAutoLayout*>(caseACocher->parentWidget());
        ASSERT_NE(conteneur, nullptr);
        const auto sousVues = conteneur->DonneSousVues();
        const auto it = std::find(sousVues.begin(), sousVues.end(), caseACocher);
        ASSERT_TRUE(it != sousVues.end() && it + 1 != sousVues.end());
        QWidget* dependant = *(it + 1);
        EXPECT_FALSE(dependant->isEnabled());
        ASSERT_FALSE(dependant->findChildren<QCheckBox*>().isEmpty());
        EXPECT_FALSE(dependant->findChildren<QCheckBox*>().front()->isEnabled());
        caseACocher->click();
        EXPECT_TRUE(dependant->isEnabled());
        EXPECT_TRUE(reglage->DonneValeurBooleen());
        EXPECT_EQ(delegue.changements, 1);
    }
    delegue.changements = 0;
    auto* caseSeule = Vue<QCheckBox>(seule);
    ASSERT_NE(caseSeule, nullptr);
    EXPECT_EQ(DonneResistanceCompressionHorizontale(*caseSeule), 499);
    EXPECT_EQ(DonneToolTipsAttribues(*caseSeule).size(), 1u);
    caseSeule->click();
    EXPECT_FALSE(seule->DonneValeurBooleen());
    EXPECT_EQ(delegue.changements, 1);
}

// A slider whose children are 0, 5 and 10: three ticks (none with attribute 64), minimum 0, maximum
// 10, a tooltip per described tick; moving it writes the tick's value.
TEST_F(EditeursReglages, CurseurGraduationsBornesEtInfobulles) {
    struct Cas {
        unsigned attributs;
        int graduations;
    };
    for (const Cas& c : {Cas{0, 3}, Cas{Reglage::kAttributCurseurSansGraduations, 0}}) {
        SetUp();
        Reglage* distance = Entier(eTypeReglageCurseur, u"Distance", groupe, 5, u"Jusqu’où", c.attributs);
        Entier(eTypeReglageChoixMenu, u"près", distance, 0, u"Tout près");
        Entier(eTypeReglageChoixMenu, u"moyen", distance, 5);
        Entier(eTypeReglageChoixMenu, u"loin", distance, 10, u"Très loin");
        Genere();
        auto* curseur = Vue<DCSliderAvecToolTips>(distance);
        ASSERT_NE(curseur, nullptr);
        EXPECT_EQ(curseur->graduations(), c.graduations);
        EXPECT_EQ(curseur->tickPosition() == QSlider::NoTicks, c.graduations == 0);
        EXPECT_EQ(curseur->minimumReglage(), 0);
        EXPECT_EQ(curseur->maximumReglage(), 10);
        EXPECT_EQ(curseur->valeur(), 5);
        EXPECT_FALSE(curseur->DonneToolTipGraduation(0).isEmpty());
        EXPECT_TRUE(curseur->DonneToolTipGraduation(1).isEmpty());
        EXPECT_FALSE(curseur->DonneToolTipGraduation(2).isEmpty());
        curseur->setValeur(10);
        vc->curseurValueDidChange(curseur);
        EXPECT_EQ(distance->DonneValeurEntier(), 10);
        EXPECT_EQ(delegue.changements, 1);
        delegue.changements = 0;
    }
}

// A radio group without title shows its buttons without label; choosing one writes its value into the
// group and enables only its dependent group. With a title, the label goes in the group's column 0.
TEST_F(EditeursReglages, BoutonsRadioEtLeursGroupesDependants) {
    Reglage* registre = Entier(eTypeReglageGroupeRadio, u"", groupe, 1);
    Reglage* familier = Entier(eTypeReglageBoutonRadio, u"familier", registre, 1);
    Booleen(eTypeReglageCaseACocher, u"Sous familier", familier, false);
    Reglage* soutenu = Entier(eTypeReglageBoutonRadio, u"soutenu", registre, 3);
    Booleen(eTypeReglageCaseACocher, u"Sous soutenu", soutenu, false);
    Reglage* titre = Entier(eTypeReglageGroupeRadio, u"Titre\u00a0:", groupe, 2);
    Entier(eTypeReglageBoutonRadio, u"un", titre, 1);
    Entier(eTypeReglageBoutonRadio, u"deux", titre, 2);
    Genere();
    auto* boutonFamilier = Vue<QRadioButton>(familier);
    auto* boutonSoutenu = Vue<QRadioButton>(soutenu);
    ASSERT_TRUE(boutonFamilier && boutonSoutenu);
    auto* radios = qobject_cast<DCConteneurAutoLayout*>(boutonFamilier->parentWidget());
    ASSERT_NE(radios, nullptr);
    EXPECT_EQ(radios->parentWidget(), vc->vueSelonReglage(groupe)) << "sans rangée ni étiquette";
    EXPECT_TRUE(radios->findChildren<DesactivableTextField*>(Qt::FindDirectChildrenOnly).isEmpty());
    ASSERT_NE(boutonFamilier->group(), nullptr);
    EXPECT_TRUE(boutonFamilier->group()->exclusive());
    EXPECT_EQ(boutonFamilier->group(), boutonSoutenu->group());
    const auto sousVues = radios->DonneSousVues();
    ASSERT_EQ(sousVues.size(), 4u);
    EXPECT_TRUE(boutonFamilier->isChecked());
    EXPECT_TRUE(sousVues[1]->isEnabled());
    EXPECT_FALSE(sousVues[3]->isEnabled());

    boutonSoutenu->click();
    EXPECT_EQ(registre->DonneValeurEntier(), 3);
    EXPECT_FALSE(boutonFamilier->isChecked());
    EXPECT_FALSE(sousVues[1]->isEnabled());
    EXPECT_TRUE(sousVues[3]->isEnabled());
    EXPECT_EQ(delegue.changements, 1);

    // A value no button stands for: none on, no dependent group enabled.
    vc->ajusteEtatBoutonsRadioDansConteneur(*radios, 7);
    EXPECT_FALSE(boutonFamilier->isChecked() || boutonSoutenu->isChecked());
    EXPECT_FALSE(sousVues[1]->isEnabled() || sousVues[3]->isEnabled());

    // The titled group: label in column 0, the buttons' column beside it.
    auto* deux = Vue<QRadioButton>(titre->DonneEnfant(1));
    ASSERT_NE(deux, nullptr);
    EXPECT_TRUE(deux->isChecked());
    QWidget* colonneTitre = deux->parentWidget();
    EXPECT_GT(DonneLargeurColonnes(*colonneTitre), 0);
    const auto etiquettes = colonneTitre->parentWidget()->findChildren<DesactivableTextField*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(etiquettes.size(), 1);
    EXPECT_EQ(VersQString(etiquettes.front()->DonneTexte()), QStringLiteral("Titre\u00a0:"));
}

// A menu with attribute 8 shows its button before its label; with 256 the two stay together, spaced
// (8, 8), out of the group's columns; otherwise label in column 0, button in column 1.
TEST_F(EditeursReglages, MenusOrdreEtColonnes) {
    struct Cas {
        unsigned attributs;
        bool menuAvant;
        bool colonnes;
    };
    for (const Cas& c : {Cas{0, false, true}, Cas{Reglage::kAttributMenuAvantLibelle, true, true},
                         Cas{Reglage::kAttributMenuLibelleAttache, false, false}}) {
        SCOPED_TRACE(c.attributs);
        SetUp();
        Reglage* menu = Entier(eTypeReglageMenu, u"Délai\u00a0:", groupe, 2, u"", c.attributs);
        Entier(eTypeReglageChoixMenu, u"court", menu, 1, u"Court");
        Entier(eTypeReglageChoixMenu, u"long", menu, 2, u"Long");
        Genere();
        auto* bouton = Vue<QComboBox>(menu);
        ASSERT_NE(bouton, nullptr);
        EXPECT_EQ(bouton->count(), 2);
        EXPECT_EQ(bouton->currentIndex(), 1);
        EXPECT_EQ(DonneToolTipsAttribues(*bouton).size(), 1u);
        auto* local = qobject_cast<DCConteneurAutoLayout*>(bouton->parentWidget());
        ASSERT_NE(local, nullptr);
        const auto sousVues = local->DonneSousVues();
        ASSERT_EQ(sousVues.size(), 2u);
        EXPECT_EQ(sousVues[0] == bouton, c.menuAvant);
        EXPECT_EQ(DonneLargeurColonnes(*bouton) >= 0, c.colonnes);
        if (!c.colonnes)
            EXPECT_EQ(local->espacement(), QSize(8, 8));
    }
}

// A text field of a string of maximum length 5 takes at most 5 characters, digits only with attribute
// 32, and an empty text; it writes its text when editing ends.
TEST_F(EditeursReglages, ChampDeTexteFiltreEtEcritEnFinDEdition) {
    struct Cas {
        unsigned attributs;
        const char* tape;
        const char* attendu;
    };
    const Cas cas[] = {{0, "abcdefgh", "abcde"},
                       {0, "", ""},
                       {Reglage::kAttributChiffresSeulement, "1a2b3c4567", "12345"},
                       {Reglage::kAttributChiffresSeulement, "abc", ""}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.tape);
        SetUp();
        Reglage* texte = Chaine(u"Nom", groupe, 5, c.attributs);
        Genere();
        auto* champ = Vue<QLineEdit>(texte);
        ASSERT_NE(champ, nullptr);
        QTest::keyClicks(champ, QString::fromUtf8(c.tape));
        EXPECT_EQ(champ->text(), QString::fromUtf8(c.attendu));
        EXPECT_EQ(texte->DonneValeurChaine(), UniChaine()) << "rien avant la fin de l’édition";
        emit champ->editingFinished();
        EXPECT_EQ(VersQString(texte->DonneValeurChaine()), QString::fromUtf8(c.attendu));
        EXPECT_EQ(delegue.changements, 1);
        delegue.changements = 0;
    }
}

// A number editor refuses any character but a digit, typed or pasted ("12a" changes nothing).
TEST_F(EditeursReglages, EditeurDeNombresChiffresSeulement) {
    Reglage* longueur = Entier(eTypeReglageEditeurNombre, u"Longueur\u00a0:", groupe, 30);
    Genere();
    auto* champ = Vue<QLineEdit>(longueur);
    ASSERT_NE(champ, nullptr);
    champ->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("12a"));
    champ->paste();
    EXPECT_EQ(champ->text(), QStringLiteral("30"));
    EXPECT_EQ(longueur->DonneValeurEntier(), 30);
    EXPECT_EQ(delegue.changements, 0);
    champ->end(false);
    QTest::keyClicks(champ, QStringLiteral("x-5 "));
    EXPECT_EQ(champ->text(), QStringLiteral("305"));
    EXPECT_EQ(longueur->DonneValeurEntier(), 305);
    EXPECT_EQ(delegue.changements, 1);
}

// Typing "42" writes 4, then 42, and the model follows: a stepper click then gives 43 (not the
// built value plus one). The stepper reaches the largest 32-bit value and no further.
TEST_F(EditeursReglages, EditeurDeNombresLeStepperPartDeLaValeurTapee) {
    Reglage* longueur = Entier(eTypeReglageEditeurNombre, u"Longueur\u00a0:", groupe, 30);
    Genere();
    auto* champ = Vue<QLineEdit>(longueur);
    StepperReglage* stepper = vc->stepperDuChamp(champ);
    StepperModel* modele = vc->stepperModelDuChamp(champ);
    ASSERT_TRUE(champ && stepper && modele);
    ASSERT_EQ(vc->objectControllers().size(), 1u);
    EXPECT_EQ(modele->reglage(), longueur);
    EXPECT_EQ(modele->stepperValue(), 30);
    champ->clear();
    QTest::keyClick(champ, Qt::Key_4);
    EXPECT_EQ(longueur->DonneValeurEntier(), 4);
    QTest::keyClick(champ, Qt::Key_2);
    EXPECT_EQ(longueur->DonneValeurEntier(), 42);
    EXPECT_EQ(modele->stepperValue(), 42);
    delegue.changements = 0;
    stepper->avance(1);
    EXPECT_EQ(longueur->DonneValeurEntier(), 43);
    EXPECT_EQ(champ->text(), QStringLiteral("43"));
    EXPECT_EQ(delegue.changements, 1);

    EXPECT_EQ(stepper->maximum(), std::numeric_limits<int>::max());
    champ->setText(QString());
    QTest::keyClicks(champ, QStringLiteral("2147483646"));
    stepper->avance(1);
    EXPECT_EQ(longueur->DonneValeurEntier(), std::numeric_limits<int>::max());
    stepper->avance(1);
    EXPECT_EQ(longueur->DonneValeurEntier(), std::numeric_limits<int>::max()) << "ni plus loin ni tour";
    // Beyond what a setting holds, the largest value.
    EXPECT_EQ(StepperModel::ValeurDeTexte(UniChaine(u"99999999999")), std::numeric_limits<int>::max());
}

// Labels, grey with attribute 16; a list of strings becomes a child editor of the panel.
TEST_F(EditeursReglages, EtiquettesEtListeDeChaines) {
    Reglage* normale = new Reglage(eTypeReglageEtiquette, UniChaine(u"Normale"), groupe);
    Reglage* grise = new Reglage(eTypeReglageEtiquette, UniChaine(u"Grise"), groupe, UniChaine(), {}, 0,
                                 Reglage::kAttributLibelleGris);
    Reglage* liste = Liste(groupe, {u"un", u"deux"});
    Genere();
    auto* etiquetteNormale = Vue<DesactivableTextField>(normale);
    auto* etiquetteGrise = Vue<DesactivableTextField>(grise);
    ASSERT_TRUE(etiquetteNormale && etiquetteGrise);
    EXPECT_FALSE(etiquetteNormale->ACouleurTexte());
    EXPECT_TRUE(etiquetteGrise->ACouleurTexte());
    const auto enfants = vc->viewControllersEnfants();
    ASSERT_EQ(enfants.size(), 1u);
    EXPECT_EQ(&enfants.front()->reglage(), liste);
    EXPECT_EQ(enfants.front()->donnees(), (QStringList{"un", "deux"}));
    EXPECT_TRUE(vc->vueSelonReglage(groupe)->isAncestorOf(enfants.front()->view()));
    EXPECT_EQ(enfants.front()->tableView()->model()->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("Mots"));
}

// A control the maps do not know changes nothing; nor does a menu item past the node's children.
TEST_F(EditeursReglages, ControleInconnuOuArticleHorsChoixNeChangentRien) {
    Reglage* coche = Booleen(eTypeReglageCaseACocher, u"Case", groupe, false);
    Reglage* menu = Entier(eTypeReglageMenu, u"Menu", groupe, 1);
    Entier(eTypeReglageChoixMenu, u"un", menu, 1);
    Entier(eTypeReglageChoixMenu, u"deux", menu, 2);
    Reglage* longueur = Entier(eTypeReglageEditeurNombre, u"Longueur", groupe, 30);
    Genere();
    QCheckBox etrangere;
    etrangere.setChecked(true);
    QComboBox menuEtranger;
    menuEtranger.addItem(QStringLiteral("x"), 2);
    QLineEdit champEtranger(QStringLiteral("99"));
    QRadioButton radioEtranger;
    DCSliderAvecToolTips curseurEtranger(0, 10, 0);
    vc->checkBoxStateDidChange(&etrangere);
    vc->checkBoxGroupeDidChange(&etrangere);
    vc->popUpButtonSelectionDidChange(&menuEtranger);
    vc->controlTextDidChange(&champEtranger);
    vc->controlTextDidEndEditing(&champEtranger);
    vc->boutonRadioDidChange(&radioEtranger);
    vc->curseurValueDidChange(&curseurEtranger);
    EXPECT_FALSE(coche->DonneValeurBooleen());
    EXPECT_EQ(menu->DonneValeurEntier(), 1);
    EXPECT_EQ(longueur->DonneValeurEntier(), 30);
    EXPECT_EQ(delegue.changements, 0);

    auto* bouton = Vue<QComboBox>(menu);
    ASSERT_NE(bouton, nullptr);
    bouton->addItem(QStringLiteral("de trop"), 3);
    bouton->setCurrentIndex(2);
    vc->popUpButtonSelectionDidChange(bouton);
    EXPECT_EQ(menu->DonneValeurEntier(), 1);
    EXPECT_EQ(delegue.changements, 0);
}

// The refresh over every control: with notifications it re-sends the change of each menu, each
// dependent check box and the chosen radio button of each group, writing back the values held;
// without, it re-checks the radio buttons and moves nothing else's notification.
TEST_F(EditeursReglages, RafraichirAvecEtSansNotifications) {
    Reglage* menuA = Entier(eTypeReglageMenu, u"A", groupe, 2);
    Entier(eTypeReglageChoixMenu, u"un", menuA, 1);
    Entier(eTypeReglageChoixMenu, u"deux", menuA, 2);
    Reglage* menuB = Entier(eTypeReglageMenu, u"B", groupe, 1);
    Entier(eTypeReglageChoixMenu, u"un", menuB, 1);
    Reglage* parent = Booleen(eTypeReglageCaseACocher, u"Parent", groupe, false);
    Reglage* simple = Booleen(eTypeReglageCaseACocher, u"Simple", parent, true);
    Reglage* radio = Entier(eTypeReglageGroupeRadio, u"", groupe, 3);
    Reglage* un = Entier(eTypeReglageBoutonRadio, u"un", radio, 1);
    Reglage* trois = Entier(eTypeReglageBoutonRadio, u"trois", radio, 3);
    Reglage* curseur = Entier(eTypeReglageCurseur, u"Curseur", groupe, 2);
    Entier(eTypeReglageChoixMenu, u"1", curseur, 1);
    Entier(eTypeReglageChoixMenu, u"3", curseur, 3);
    Genere();

    vc->rafraichirEtatReglages(false, true);
    EXPECT_EQ(delegue.changements, 2 + 1 + 1) << "deux menus, une case à dépendants, un groupe radio";
    EXPECT_EQ(menuA->DonneValeurEntier(), 2);
    EXPECT_EQ(menuB->DonneValeurEntier(), 1);
    EXPECT_FALSE(parent->DonneValeurBooleen());
    EXPECT_TRUE(simple->DonneValeurBooleen());
    EXPECT_EQ(radio->DonneValeurEntier(), 3);
    EXPECT_EQ(curseur->DonneValeurEntier(), 2);

    // Settings changed behind the controls: without notifications, the controls follow, nobody is told.
    delegue.changements = 0;
    menuA->MetsValeurEntier(1);
    parent->MetsValeurBooleen(true);
    radio->MetsValeurEntier(1);
    curseur->MetsValeurEntier(3);
    vc->rafraichirEtatReglages(false, false);
    EXPECT_EQ(delegue.changements, 0);
    EXPECT_EQ(Vue<QComboBox>(menuA)->currentData().toInt(), 1);
    EXPECT_TRUE(Vue<QCheckBox>(parent)->isChecked());
    EXPECT_TRUE(Vue<QRadioButton>(un)->isChecked());
    EXPECT_FALSE(Vue<QRadioButton>(trois)->isChecked());
    EXPECT_EQ(Vue<DCSliderAvecToolTips>(curseur)->valeur(), 3);
}

// Choosing an English variant other than British clears the British options, through the linguistic
// settings of the context's set, and the panel's controls follow.
TEST_F(EditeursReglages, UneVarianteNonBritanniqueEnleveLOrthographeOxford) {
    ReglagesQuillane arbre;
    arbre.AttacheReglagesLinguistiques(new ReglagesLinguistiques, true);
    ReglagesLinguistiques& ling = *arbre.DonneReglagesLinguistiques();
    contexte.mesReglages = &arbre;
    Reglage* variante = ling.ChercheReglage(clesLing::kVarianteAnglais);
    Reglage* oxford = ling.ChercheReglage(clesLing::kOrthographeOxford);
    ASSERT_TRUE(variante && oxford);
    variante->MetsValeurEntier(ReglagesLinguistiques::kAnglaisBritannique);
    oxford->MetsValeurBooleen(true);
    // A fixture panel holding both settings' nodes, owned by the set.
    panneau->AjouteEnfant(variante, false);
    panneau->AjouteEnfant(oxford, false);
    Genere();
    auto* menu = Vue<QComboBox>(variante);
    auto* caseOxford = Vue<QCheckBox>(oxford);
    ASSERT_TRUE(menu && caseOxford);
    EXPECT_TRUE(caseOxford->isChecked());

    menu->setCurrentIndex(menu->findData(ReglagesLinguistiques::kAnglaisCanadien));
    vc->popUpButtonSelectionDidChange(menu);
    EXPECT_EQ(variante->DonneValeurEntier(), ReglagesLinguistiques::kAnglaisCanadien);
    EXPECT_FALSE(oxford->DonneValeurBooleen());
    EXPECT_FALSE(caseOxford->isChecked()) << "la case suit sans notification";
    EXPECT_EQ(delegue.changements, 1);
    panneau->RetireEnfant(variante);
    panneau->RetireEnfant(oxford);

    // Without a settings set, no hook: the option stays.
    oxford->MetsValeurBooleen(true);
    variante->MetsValeurEntier(ReglagesLinguistiques::kAnglaisBritannique);
    contexte.mesReglages = nullptr;
    SetUp();
    panneau->AjouteEnfant(variante, false);
    Genere();
    menu = Vue<QComboBox>(variante);
    menu->setCurrentIndex(menu->findData(ReglagesLinguistiques::kAnglaisCanadien));
    vc->popUpButtonSelectionDidChange(menu);
    EXPECT_TRUE(oxford->DonneValeurBooleen());
    Libere();
    panneau->RetireEnfant(variante);
}

// ---- The string-list editor

class ListeDeChaines : public ::testing::Test {
protected:
    ListeDeChaines() : reglage(eTypeReglageListeDeChaines, UniChaine(u"Dictionnaires consultés")) {
        for (const char16_t* c : {u"a", u"b", u"c", u"d"})
            reglage.AjouteChaine(UniChaine(c));
        editeur = ListeDeChainesViewController::listeDeChainesViewControllerAvecReglage(reglage);
        editeur->view()->resize(300, 200);
        editeur->view()->show();
    }
    QStringList Chaines() const {
        QStringList sortie;
        for (const UniChaine& c : reglage.DonneChaines())
            sortie << VersQString(c);
        return sortie;
    }
    // The open editor of the table, if any.
    QLineEdit* Editeur() const { return editeur->tableView()->viewport()->findChild<QLineEdit*>(); }
    // Types a text into the open editor and ends with Return.
    void Tape(const QString& texte) {
        QLineEdit* champ = Editeur();
        ASSERT_NE(champ, nullptr);
        champ->selectAll();
        QTest::keyClick(champ, Qt::Key_Delete);
        QTest::keyClicks(champ, texte);
        QTest::keyClick(champ, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    void Selectionne(std::initializer_list<int> rangees) {
        QItemSelectionModel* selection = editeur->tableView()->selectionModel();
        selection->clearSelection();
        for (int r : rangees)
            selection->select(editeur->tableView()->model()->index(r, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    void EditeRangee(int rangee) { editeur->tableView()->edit(editeur->tableView()->model()->index(rangee, 0)); }

    ReglageDeTypeListeDeChaines reglage;
    std::unique_ptr<ListeDeChainesViewController> editeur;
};

TEST_F(ListeDeChaines, UneRangeeAjouteePuisLaisseeVideDisparait) {
    editeur->boutons()->performClick(0);
    EXPECT_EQ(editeur->donnees().size(), 5);
    EXPECT_EQ(editeur->tableView()->currentIndex().row(), 4);
    Tape(QString());
    EXPECT_EQ(editeur->donnees(), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(Chaines(), (QStringList{"a", "b", "c", "d"}));
}

TEST_F(ListeDeChaines, UneRangeeExistanteVideeQuitteTableEtReglageSeule) {
    // Rows 0 and 3 selected; the edit of row 1 ends empty: row 1 goes, not the selected ones.
    Selectionne({0, 3});
    EditeRangee(1);
    Tape(QString());
    EXPECT_EQ(editeur->donnees(), (QStringList{"a", "c", "d"}));
    EXPECT_EQ(Chaines(), (QStringList{"a", "c", "d"}));
}

TEST_F(ListeDeChaines, PlusieursRangeesSelectionneesSupprimeesLesAutresGardentLeurOrdre) {
    Selectionne({0, 2});
    editeur->boutons()->performClick(1);
    EXPECT_EQ(editeur->donnees(), (QStringList{"b", "d"}));
    EXPECT_EQ(Chaines(), (QStringList{"b", "d"}));
}

// The fault: two rows added before either is filled, the second filled first, end in table order.
TEST_F(ListeDeChaines, DeuxRangeesAjouteesLaSecondeRempliePremiereFinissentDansLOrdre) {
    auto* modele = qobject_cast<QStandardItemModel*>(editeur->tableView()->model());
    ASSERT_NE(modele, nullptr);
    editeur->ajouter();
    editeur->ajouter();
    ASSERT_EQ(editeur->donnees().size(), 6);
    modele->item(5)->setText(QStringLiteral("f"));
    editeur->controlTextDidEndEditing(5);
    EXPECT_EQ(Chaines(), (QStringList{"a", "b", "c", "d", "f"}));
    modele->item(4)->setText(QStringLiteral("e"));
    editeur->controlTextDidEndEditing(4);
    EXPECT_EQ(Chaines(), (QStringList{"a", "b", "c", "d", "e", "f"}));
    // An existing row changed in place.
    modele->item(0)->setText(QStringLiteral("z"));
    editeur->controlTextDidEndEditing(0);
    EXPECT_EQ(Chaines(), (QStringList{"z", "b", "c", "d", "e", "f"}));
}

// Return ends the edit and the selection stays on the edited row.
TEST_F(ListeDeChaines, EntreeTermineLEditionSurLaRangee) {
    EditeRangee(2);
    editeur->tableView()->setCurrentIndex(editeur->tableView()->model()->index(2, 0));
    Tape(QStringLiteral("cc"));
    EXPECT_EQ(Editeur() ? Editeur()->isVisible() : false, false);
    EXPECT_EQ(editeur->tableView()->currentIndex().row(), 2);
    EXPECT_EQ(Chaines(), (QStringList{"a", "b", "cc", "d"}));
    // A sender that is not the buttons does nothing.
    QObject autre;
    editeur->ajouterOuSupprimer(&autre);
    EXPECT_EQ(editeur->donnees().size(), 4);
}

// ---- Renderings

QImage Rendu(QWidget& vue, QSize taille, const char* nom) {
    vue.resize(taille);
    vue.show();
    QCoreApplication::processEvents();
    QImage image = vue.grab().toImage();
    const QString chemin = QDir(QStringLiteral(QUILLANE_DOSSIER_IMAGES_TESTS)).filePath(QString::fromUtf8(nom));
    EXPECT_TRUE(image.save(chemin)) << chemin.toStdString();
    return image;
}

int PixelsSombres(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 100;
    return n;
}

// A scrolling panel holding every kind of editor of single settings.
TEST_F(EditeursReglages, RenduDUnPanneauAvecChaqueEditeur) {
    panneau = std::make_unique<Reglage>(eTypeReglagePanneau, UniChaine(u"Panneau"));
    Reglage* page = Entier(eTypeReglageSousPanneauLangue, u"FRANÇAIS", panneau.get(), kFrancais);
    Reglage* g1 = new Reglage(eTypeReglageGroupe, UniChaine(u"Cases et curseur"), page);
    Reglage* parent = Booleen(eTypeReglageCaseACocher, u"Signaler les phrases longues", g1, true);
    Entier(eTypeReglageEditeurNombre, u"Longueur maximale\u00a0:", parent, 30);
    Reglage* curseur = Entier(eTypeReglageCurseur, u"Distance\u00a0:", g1, 2);
    for (int i = 1; i <= 3; ++i)
        Entier(eTypeReglageChoixMenu, u"", curseur, i);
    Reglage* g2 = Booleen(eTypeReglageGroupeAvecCase, u"Groupe à case", page, false);
    Reglage* menu = Entier(eTypeReglageMenu, u"Délai\u00a0:", g2, 1);
    Entier(eTypeReglageChoixMenu, u"court", menu, 1);
    Entier(eTypeReglageChoixMenu, u"long", menu, 2);
    Reglage* g3 = new Reglage(eTypeReglageGroupe, UniChaine(u"Radios, textes et listes"), page);
    Reglage* radio = Entier(eTypeReglageGroupeRadio, u"Registre\u00a0:", g3, 2);
    Entier(eTypeReglageBoutonRadio, u"familier", radio, 1);
    Entier(eTypeReglageBoutonRadio, u"courant", radio, 2);
    Chaine(u"Nom", g3, 5);
    new Reglage(eTypeReglageEtiquette, UniChaine(u"Une étiquette grise"), g3, UniChaine(), {}, 0,
                Reglage::kAttributLibelleGris);
    Liste(g3, {u"premier", u"second"});
    Genere();
    ASSERT_NE(vue, nullptr);
    const QImage image = Rendu(*vue, QSize(460, 620), "panneau-editeurs.png");
    EXPECT_GT(PixelsSombres(image), 400);
}

// The "Général" panel of the application's tree, as the preferences window shows it.
TEST_F(EditeursReglages, RenduDuPanneauGeneral) {
    ReglagesQuillane arbre;
    Reglage* general = arbre.DonneReglage(0, 1);
    ASSERT_NE(general, nullptr);
    ASSERT_EQ(general->DonneTitre(), UniChaine(u"Général"));
    contexte.setPanneau(general);
    Libere();
    vc = std::make_unique<VuePreferenceViewController>(contexte);
    vue.reset(vc->view());
    ASSERT_NE(vue, nullptr);
    EXPECT_GE(vue->findChildren<QComboBox*>().size(), 2);
    EXPECT_GE(vue->findChildren<QCheckBox*>().size(), 4);
    const QImage image = Rendu(*vue, QSize(520, 560), "panneau-general.png");
    EXPECT_GT(PixelsSombres(image), 400);
    Libere();
}

} // namespace
