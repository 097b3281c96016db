// The first-use personalisation: the controller over linguistic settings of a test's own, with its
// real window driven offscreen (answers chosen, "Enregistrer" pressed) while it runs modally.

#include "application/modules/CtrlPersonnalisation.h"
#include "fondation/qt/ChampTexte.h"
#include "fondrel/Reglage.h"
#include "fondrel/Valeur.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "preferences/FenPersonnalisationCocoa.h"
#include "preferences/FenetrePersonnalisationImpl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace {

using clesLing::kRectifications;
using clesLing::kRegistre;
using clesLing::kVarianteAnglais;
using clesLing::kVirguleOxford;

// Linguistic settings whose pending languages and questions the test chooses; the rest is the real set.
class ReglagesEssai : public ReglagesLinguistiques {
public:
    // Languages still waiting for their questions. The tests fill this set, and
    // TerminePersonnalisation empties it one language at a time.
    std::set<int> enAttente;
    // Languages in the order their personalisation ended, so that a test can check the order of
    // the windows as well as their number.
    std::vector<int> terminees;
    // Question nodes given instead of the real ones (when set).
    std::optional<std::vector<Reglage*>> questions;

    bool EstPersonnalisationRequisePour(int langue) const override { return enAttente.contains(langue); }
    // The tests that leave `questions` unset exercise the real question tree; a set value replaces
    // it for whichever language is asked about.
    std::vector<Reglage*> DonneQuestionsPersonnalisation(int langue) const override {
        return questions ? *questions : ReglagesLinguistiques::DonneQuestionsPersonnalisation(langue);
    }
    // The real settings do their own work first, then the language leaves the pending set. Without
    // the erase, EstPersonnalisationRequise would still find the language pending after its window
    // was saved.
    void TerminePersonnalisation(int langue) override {
        ReglagesLinguistiques::TerminePersonnalisation(langue);
        enAttente.erase(langue);
        terminees.push_back(langue);
    }
};

// What a window showed when the test came to it.
struct FenetreVue {
    QString titre;
    QString titreBouton;
    QString note;
    bool noteVisible = false;
    QString entete;
    TexteAttribue enteteAttribue;
    std::vector<int> numeros;
    // State of the button before `repondre` has chosen anything; true only makes sense for a
    // window that has no question to answer.
    bool enregistrerAvantReponses = false;
    int langue = 0;
    // Set by Pilote when the window was still visible after the click, just before it is rejected.
    bool bloquee = false; // "Enregistrer" could not be pressed
};

// Answers each personalisation window as it comes: `repondre` chooses (default: each question's
// first option), then "Enregistrer" is pressed.
class Pilote {
public:
    // LancePersonnalisation blocks in the window's modal loop, so the test cannot act on the
    // window from the next statement. A timer still fires inside that loop; every 10 ms it looks
    // for a window to answer. The pilot must therefore exist before the launch.
    explicit Pilote(CtrlPersonnalisation& ctrl) : monCtrl(ctrl) {
        monMinuteur.setInterval(10);
        QObject::connect(&monMinuteur, &QTimer::timeout, [this] { Regarde(); });
        monMinuteur.start();
    }
    // Runs once per window, after the window's state is recorded and before "Enregistrer" is
    // clicked. A test replaces it before launching the controller.
    std::function<void(FenPersonnalisationCocoa&)> repondre = RepondsToutAuPremierChoix;
    std::vector<FenetreVue> vues;

    static void RepondsToutAuPremierChoix(FenPersonnalisationCocoa& fenetre) {
        // An element shows either a menu or radio buttons. The first real option of a menu is at
        // index 1, because index 0 is the "—" entry that stands for no answer.
        for (ElementPersonnalisationView* vue : fenetre.elements()) {
            if (QComboBox* menu = vue->menu())
                ChoisisDansMenu(*menu, 1);
            else if (!vue->boutonsRadio().isEmpty())
                vue->boutonsRadio().front()->click();
        }
    }
    // Changing the index from code does not emit `activated`, which Qt keeps for a choice made by
    // the user. It is emitted by hand so that listeners to that signal see the choice as they
    // would a real one.
    static void ChoisisDansMenu(QComboBox& menu, int index) {
        menu.setCurrentIndex(index);
        emit menu.activated(index);
    }

private:
    void Regarde() {
        // The cast gives null both when no modal widget is up and when the modal widget is of
        // another class; the tick is then ignored.
        auto* fenetre = qobject_cast<FenPersonnalisationCocoa*>(QApplication::activeModalWidget());
        if (!fenetre || fenetre == monDerniere || !fenetre->isVisible())
            return;
        // Remembered before anything is done to the window, so that later ticks leave it alone and
        // each window gives one entry in `vues`. The QPointer turns null when the window is
        // destroyed, so a later window at the same address is not taken for it.
        monDerniere = fenetre;
        FenetreVue vue;
        vue.titre = fenetre->windowTitle();
        vue.titreBouton = fenetre->boutonEnregistrer()->text();
        vue.note = fenetre->champPiedDePage()->text();
        // Visibility relative to the window: this tells whether the note itself was hidden,
        // whatever the state of the window's own parents.
        vue.noteVisible = fenetre->champPiedDePage()->isVisibleTo(fenetre);
        vue.enteteAttribue = fenetre->champTitre()->DonneTexteAttribue();
        vue.entete = VersQString(vue.enteteAttribue.DonneTexte());
        for (ElementPersonnalisationView* element : fenetre->elements())
            vue.numeros.push_back(element->puce()->numero());
        vue.enregistrerAvantReponses = fenetre->boutonEnregistrer()->isEnabled();
        vue.langue = monCtrl.DonneLangue();
        // Recorded before answering: the callback may change the window, and `vues.back()` below
        // has to be this window's entry.
        vues.push_back(vue);
        repondre(*fenetre);
        // A click on a disabled button does nothing in Qt, so a window that lacks an answer simply
        // stays visible.
        fenetre->boutonEnregistrer()->click();
        // A window that cannot be saved would hold the test for ever: it is closed unsaved and said so.
        if (fenetre->isVisible()) {
            vues.back().bloquee = true;
            fenetre->done(QDialog::Rejected);
        }
    }

    CtrlPersonnalisation& monCtrl;
    QTimer monMinuteur;
    // Last window handled, null once that window is gone.
    QPointer<FenPersonnalisationCocoa> monDerniere;
};

// Holds the settings, a count of the resets to recommended values and the last saved state. The
// controller is wired to them through its services, so a test reads here what the controller did.
class Personnalisation : public ::testing::Test {
protected:
    // The services capture the fixture by pointer, so a controller made here must not outlive the
    // test. The interface language is copied into its lambda and stays fixed for the controller's
    // life.
    CtrlPersonnalisation Controleur(int langueInterface) {
        CtrlPersonnalisation::Services services;
        services.reglages = [this] { return &reglages; };
        services.langueInterface = [langueInterface] { return langueInterface; };
        // Plays the program's part after the windows: recommended values are applied to the same
        // settings object that received the answers, then the user settings are saved from it. An
        // answer overwritten by the recommended values would thus be missing from both places.
        services.retablisValeursConseillees = [this] {
            ++retablissements;
            reglages.MetsValeursConseillees();
            // Starts from a new value so that nothing of an earlier save can make a later check
            // pass.
            sauvegarde = sdd::Valeur();
            reglages.Serialise(sauvegarde, eFiltreReglagesUtilisateur);
        };
        return CtrlPersonnalisation(std::move(services));
    }

    ReglagesEssai reglages;
    int retablissements = 0;
    sdd::Valeur sauvegarde;
};

TEST_F(Personnalisation, AnglaisSeulSousUneInterfaceFrancaise) {
    // Language 2 is English and 1 is French. Only English is pending, under a French interface, so
    // a single window is due.
    reglages.enAttente = {2};
    CtrlPersonnalisation ctrl = Controleur(1);
    Pilote pilote(ctrl);
    ASSERT_TRUE(ctrl.EstPersonnalisationRequise());
    EXPECT_FALSE(ctrl.PersonnalisationRequisePourLesDeux());
    ctrl.LancePersonnalisation();

    ASSERT_EQ(pilote.vues.size(), 1u);
    EXPECT_EQ(pilote.vues[0].langue, 2);
    EXPECT_TRUE(pilote.vues[0].note.isEmpty());
    EXPECT_FALSE(pilote.vues[0].noteVisible);
    EXPECT_EQ(pilote.vues[0].titre, QStringLiteral("Personnalisation d’Quillane"));
    EXPECT_EQ(pilote.vues[0].titreBouton, QStringLiteral("Enregistrer"));
    EXPECT_EQ(reglages.terminees, std::vector<int>{2});
    // Recommended values applied and saved, once.
    EXPECT_EQ(retablissements, 1);
    EXPECT_TRUE(sauvegarde.EstDictionnaire());
    EXPECT_FALSE(ctrl.EstPersonnalisationRequise());
}

TEST_F(Personnalisation, LesDeuxSousUneInterfaceAnglaise) {
    reglages.enAttente = {1, 2};
    CtrlPersonnalisation ctrl = Controleur(2);
    Pilote pilote(ctrl);
    ASSERT_TRUE(ctrl.PersonnalisationRequisePourLesDeux());
    ctrl.LancePersonnalisation();

    // The interface language comes first: with interface 2 and both pending, the windows come in
    // the order 2, then 1. Only the first announces that another follows.
    ASSERT_EQ(pilote.vues.size(), 2u);
    EXPECT_EQ(pilote.vues[0].langue, 2);
    EXPECT_EQ(pilote.vues[0].note, QStringLiteral("La personnalisation de vos réglages pour le français va suivre."));
    EXPECT_TRUE(pilote.vues[0].noteVisible);
    EXPECT_EQ(pilote.vues[1].langue, 1);
    EXPECT_TRUE(pilote.vues[1].note.isEmpty());
    EXPECT_FALSE(pilote.vues[1].noteVisible);
    // Numbers start at 1 in each window.
    for (const FenetreVue& vue : pilote.vues) {
        ASSERT_FALSE(vue.numeros.empty());
        for (std::size_t i = 0; i < vue.numeros.size(); ++i)
            EXPECT_EQ(vue.numeros[i], static_cast<int>(i) + 1);
        EXPECT_FALSE(vue.enregistrerAvantReponses);
    }
    EXPECT_EQ(reglages.terminees, (std::vector<int>{2, 1}));
    // One reset for the whole run, not one for each window.
    EXPECT_EQ(retablissements, 1);
}

TEST_F(Personnalisation, RienEnAttenteNiFenetreNiSauvegarde) {
    CtrlPersonnalisation ctrl = Controleur(1);
    Pilote pilote(ctrl);
    EXPECT_FALSE(ctrl.EstPersonnalisationRequise());
    // Launching with nothing pending must return at once; no window means no save either.
    ctrl.LancePersonnalisation();
    EXPECT_TRUE(pilote.vues.empty());
    EXPECT_EQ(retablissements, 0);
    EXPECT_TRUE(reglages.terminees.empty());
}

TEST_F(Personnalisation, LEnteteFrancaisMetLaLangueEnGras) {
    reglages.enAttente = {1};
    CtrlPersonnalisation ctrl = Controleur(1);
    Pilote pilote(ctrl);
    ctrl.LancePersonnalisation();
    ASSERT_EQ(pilote.vues.size(), 1u);
    const FenetreVue& vue = pilote.vues[0];
    EXPECT_EQ(vue.entete, QStringLiteral("Configurez votre Quillane pour le français"));
    // With "ç" as one character, the language name starts at 34 in a text of 42. Position 0 stands
    // for the ordinary part, and position 41, checked at the end, shows that the heavier weight
    // lasts to the last letter.
    const long debut = vue.entete.indexOf(QStringLiteral("français"));
    const AttributsTexte& langue = vue.enteteAttribue.DonneAttributsA(debut);
    const AttributsTexte& reste = vue.enteteAttribue.DonneAttributsA(0);
    ASSERT_TRUE(langue.police && reste.police);
    EXPECT_EQ(langue.police->graisse, PoliceTexte::kGraisseMoyenne);
    EXPECT_EQ(reste.police->graisse, PoliceTexte::kGraisseNormale);
    EXPECT_EQ(langue.police->taille, 20);
    EXPECT_EQ(vue.enteteAttribue.DonneAttributsA(vue.entete.size() - 1).police->graisse, PoliceTexte::kGraisseMoyenne);
}

// "Enregistrer" waits for every answer, and a menu put back on "—" takes its answer back.
TEST_F(Personnalisation, EnregistrerAttendChaqueReponse) {
    reglages.enAttente = {1};
    CtrlPersonnalisation ctrl = Controleur(1);
    Pilote pilote(ctrl);
    // Button states in time order: one taken before each answer, then three more, after the last
    // answer, after the menu goes back to "—" and after it is answered again. Five questions would
    // give eight states.
    std::vector<bool> etats;
    pilote.repondre = [&etats](FenPersonnalisationCocoa& fenetre) {
        const QList<ElementPersonnalisationView*> vues = fenetre.elements();
        QComboBox* menu = nullptr;
        for (ElementPersonnalisationView* vue : vues) {
            etats.push_back(fenetre.boutonEnregistrer()->isEnabled());
            if (vue->menu()) {
                menu = vue->menu();
                Pilote::ChoisisDansMenu(*menu, 2);
            } else {
                // The last radio button here, where the default pilot takes the first, so that the
                // final values show that the choice really reached the setting.
                vue->boutonsRadio().back()->click();
            }
        }
        etats.push_back(fenetre.boutonEnregistrer()->isEnabled());
        ASSERT_NE(menu, nullptr);
        // Index 0 is the "—" entry: choosing it withdraws the answer and must disable the button
        // again.
        Pilote::ChoisisDansMenu(*menu, 0);
        etats.push_back(fenetre.boutonEnregistrer()->isEnabled());
        // The answer is given back, otherwise the window could not be saved and the pilot would
        // reject it.
        Pilote::ChoisisDansMenu(*menu, 2);
        etats.push_back(fenetre.boutonEnregistrer()->isEnabled());
        const QString chemin = QStringLiteral(QUILLANE_DOSSIER_IMAGES_TESTS "/fenetre_personnalisation.png");
        EXPECT_TRUE(fenetre.grab().save(chemin));
    };
    ctrl.LancePersonnalisation();
    ASSERT_EQ(pilote.vues.size(), 1u);
    const std::size_t questions = pilote.vues[0].numeros.size();
    ASSERT_GE(questions, 3u);
    ASSERT_EQ(etats.size(), questions + 3);
    // State i was read before question i was answered, so at least that question was still open
    // and the button had to be disabled.
    for (std::size_t i = 0; i < questions; ++i)
        EXPECT_FALSE(etats[i]) << i;
    EXPECT_TRUE(etats[questions]);
    EXPECT_FALSE(etats[questions + 1]);
    EXPECT_TRUE(etats[questions + 2]);
    // The answers went into their settings: the last radio buttons, the menus' second options.
    EXPECT_EQ(reglages.DonneValeurEntier(kRegistre), 3);
    EXPECT_EQ(reglages.DonneValeurEntier(kRectifications), ReglagesLinguistiques::kGraphieRectifiee);
}

// A question without a control (no child, a kind that is neither 10 nor 11) is not asked: a language
// with only such questions can be saved at once instead of holding the program at its first launch.
TEST_F(Personnalisation, UneQuestionSansControleNeBloquePasLaFenetre) {
    Reglage sansEnfant(eTypeReglageBloc, UniChaine("Question sans réponse possible"));
    Reglage autreGenre(eTypeReglageBloc, UniChaine("Question à case à cocher"));
    // Its parent is the question above, which thus has a child, but of a kind the window offers no
    // control for.
    ReglageDeTypeBooleen caseACocher(eTypeReglageCaseACocher, UniChaine("Oui"), &autreGenre);
    // Plain pointers to locals of this test, which stay alive during the whole modal run.
    reglages.questions = std::vector<Reglage*>{&sansEnfant, &autreGenre};
    reglages.enAttente = {1};
    CtrlPersonnalisation ctrl = Controleur(1);
    Pilote pilote(ctrl);
    std::size_t elements = 0;
    // Answers nothing on purpose: the window has to be ready to save without any help.
    pilote.repondre = [&](FenPersonnalisationCocoa&) { elements = ctrl.DonneElements().size(); };
    ctrl.LancePersonnalisation();
    EXPECT_EQ(elements, 1u); // the heading alone
    ASSERT_EQ(pilote.vues.size(), 1u);
    EXPECT_TRUE(pilote.vues[0].numeros.empty());
    EXPECT_TRUE(pilote.vues[0].enregistrerAvantReponses);
    EXPECT_FALSE(pilote.vues[0].bloquee);
    EXPECT_EQ(reglages.terminees, std::vector<int>{1});
}

// The answers outlive the recommended values applied after the windows: they are in the active
// settings and in what is saved.
TEST_F(Personnalisation, LesReponsesSurviventAuxValeursConseillees) {
    reglages.enAttente = {1, 2};
    CtrlPersonnalisation ctrl = Controleur(1);
    Pilote pilote(ctrl);
    pilote.repondre = [](FenPersonnalisationCocoa& fenetre) {
        for (ElementPersonnalisationView* vue : fenetre.elements()) {
            if (QComboBox* menu = vue->menu())
                Pilote::ChoisisDansMenu(*menu, 2);
            else
                vue->boutonsRadio().front()->click();
        }
    };
    ctrl.LancePersonnalisation();
    ASSERT_EQ(pilote.vues.size(), 2u);
    ASSERT_EQ(retablissements, 1);
    // French: "familier" (first radio button), "rectifiée" (second option of the menu).
    EXPECT_EQ(reglages.DonneValeurEntier(kRegistre), 1);
    EXPECT_EQ(reglages.DonneValeurEntier(kRectifications), ReglagesLinguistiques::kGraphieRectifiee);
    // English: British spelling (second option), the serial comma always (first radio button).
    EXPECT_EQ(reglages.DonneValeurEntier(kVarianteAnglais), ReglagesLinguistiques::kAnglaisBritannique);
    // The stored value is not the button's rank: the first radio button gives 2 here, while the
    // first one for kRegistre gives 1.
    EXPECT_EQ(reglages.DonneValeurEntier(kVirguleOxford), 2);
    const sdd::Valeur* registre = sauvegarde.Chemin(kRegistre);
    const sdd::Valeur* rectifications = sauvegarde.Chemin(kRectifications);
    const sdd::Valeur* virgule = sauvegarde.Chemin(kVirguleOxford);
    // A missing path gives a null pointer; the test stops here rather than reading through it.
    ASSERT_TRUE(registre && rectifications && virgule);
    EXPECT_EQ(registre->DonneEntier(), 1);
    EXPECT_EQ(rectifications->DonneEntier(), ReglagesLinguistiques::kGraphieRectifiee);
    EXPECT_EQ(virgule->DonneEntier(), 2);
}

} // namespace
