// The personal-dictionaries window over the real controller and engine (temporary folders), offscreen:
// its three panes, the list of dictionaries shown or hidden, the add-words dialog, its keys, the click
// that ends the spelling entry, the import dialog's choices. Screenshots go to the build folder.

#include "FixtureFenetreDicoPerso.h"
#include "lexivor/MotPourAjoutDuCorrecteur.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace doubles_dico_perso {
namespace {

using Cibles = std::vector<std::pair<UniChaine, unsigned char>>;

TEST_F(FenetreDicoPersoVue, TroisPanneauxDontSeulLePremierSeReplie) {
    Ouvre();
    // Panes are checked by index, so the test fixes their left-to-right order as well as their
    // presence.
    QSplitter* split = cocoa->splitView();
    ASSERT_EQ(split->count(), 3);
    EXPECT_EQ(split->widget(0), listeDico);
    EXPECT_EQ(split->widget(1), listeMot);
    EXPECT_EQ(split->widget(2), cocoa->panneauEdition());
    EXPECT_EQ(listeDico->minimumWidth(), 200);
    EXPECT_EQ(listeMot->minimumWidth(), 180);
    EXPECT_EQ(cocoa->panneauEdition()->minimumWidth(), 382);
    // A collapsible pane of a QSplitter can be dragged below its minimum width down to zero. The
    // minimum widths above therefore hold without exception only for the two panes that are not
    // collapsible.
    EXPECT_TRUE(split->isCollapsible(0));
    EXPECT_FALSE(split->isCollapsible(1));
    EXPECT_FALSE(split->isCollapsible(2));
    EXPECT_EQ(cocoa->fenetre()->objectName(), QStringLiteral("DicoPerso"));
}

TEST_F(FenetreDicoPersoVue, MasquerLaListeDesDicosLeMemoriseEtChangeLInfobulle) {
    Ouvre();
    Montre();
    // Starts from a shown column, so the first toggle below has to hide it whatever state the
    // window opened in.
    cocoa->afficherColonneDicos(true);
    ASSERT_TRUE(fen->ColonneDicosVisible(false));

    cocoa->toggleListeDicos();
    // The argument changes the answer. Once the column is hidden, the call with false reports that
    // it is not visible, while the call with true still returns true.
    EXPECT_FALSE(fen->ColonneDicosVisible(false));
    EXPECT_TRUE(fen->ColonneDicosVisible(true));
    // The key is looked up with count() first, because operator[] would insert an empty value and
    // hide the fact that nothing had been written.
    ASSERT_TRUE(defauts.valeurs.count(kCleAfficherColonneDicos));
    EXPECT_TRUE(defauts.valeurs[kCleAfficherColonneDicos].EstBooleen());
    EXPECT_FALSE(defauts.valeurs[kCleAfficherColonneDicos].DonneBooleen());
    // The tooltip names what the next click will do, not the present state: "Afficher" while the
    // column is hidden, "Masquer" once it is back.
    EXPECT_EQ(listeMot->boutonBarresLaterales()->toolTip(), QStringLiteral("Afficher la liste des dictionnaires"));

    cocoa->toggleListeDicos();
    EXPECT_TRUE(fen->ColonneDicosVisible(false));
    EXPECT_TRUE(defauts.valeurs[kCleAfficherColonneDicos].DonneBooleen());
    EXPECT_EQ(listeMot->boutonBarresLaterales()->toolTip(), QStringLiteral("Masquer la liste des dictionnaires"));
}

TEST_F(FenetreDicoPersoVue, LeFacteurDeTailleVientDesDefautsEtYRetourne) {
    // The factor has to be in the defaults before Ouvre(), since the window takes it from there
    // when it is built.
    defauts.valeurs[kCleFacteurEchelleDicoPerso] = sdd::Valeur(0.5);
    Ouvre();
    EXPECT_NEAR(cocoa->DonneFacteurEchelle(), 0.5, 1e-9);
    // The stored factor is the logarithm of the text multiplier: 0.5 gives exp(0.5), about 1.6487.
    // The row height follows from it, 17 × 1.6487 = 28.03, rounded to 28 pixels.
    EXPECT_NEAR(listeMot->textSizeMultiplier(), std::exp(0.5), 1e-4);
    EXPECT_EQ(listeMot->tableView()->verticalHeader()->defaultSectionSize(), std::lround(17 * std::exp(0.5)));
    // An empty value resets the zoom. The factor goes back to 0, which is a multiplier of exp(0) =
    // 1, and is written to the defaults at once, without closing the window.
    cocoa->CmdZoom(std::nullopt);
    EXPECT_NEAR(defauts.valeurs[kCleFacteurEchelleDicoPerso].DonneReel(), 0.0, 1e-9);
}

// One target takes the word at once; two ask, listing them in the controller's order, with the
// singular or plural message.
TEST_F(FenetreDicoPersoVue, UneCibleAjouteAussitotPlusieursDemandentLaquelle) {
    std::vector<std::pair<std::string, Cibles>> demandes;
    // Captured by reference below, so the test can change the answer between two calls. It is an
    // index into the targets offered, and an empty one stands for a cancelled dialog.
    std::optional<std::size_t> reponse = 1;
    MetsChoixDicoCible([&](QWidget*, const UniChaine& message, const Cibles& cibles) {
        demandes.emplace_back(message.EnUTF8(), cibles);
        return reponse;
    });
    Ouvre();
    fen->AfficheDialogueAjoutMot(UniChaine(u"zorglub"));
    // With a single target the chooser is not called at all. Its prepared answer, 1, would not
    // even be a valid index in a list of one.
    EXPECT_TRUE(demandes.empty());
    EXPECT_EQ(CompteStockes(monNumero, "zorglub"), 1);

    // The first window goes before the second dictionary is created, and Ouvre() then builds one
    // whose controller lists both as targets.
    fen.reset();
    const unsigned char beta = CreeDico("beta", {});
    Ouvre();
    const Cibles attendues = ctrlFen->DonneDicosCibles();
    ASSERT_EQ(attendues.size(), 2u);
    fen->AfficheDialogueAjoutMot(UniChaine(u"schtroumpf"));
    ASSERT_EQ(demandes.size(), 1u);
    EXPECT_EQ(demandes[0].first, "Ajouter le mot dans\u202f:");
    EXPECT_EQ(demandes[0].second, attendues);
    // The answer 1 designates the second target of the list, and the second member of each pair is
    // the dictionary number used to count its stored words. Checking the other target too shows
    // that the word went to one place only.
    EXPECT_EQ(CompteStockes(attendues[1].second, "schtroumpf"), 1);
    EXPECT_EQ(CompteStockes(attendues[0].second, "schtroumpf"), 0);

    // Two words in one request, so that the question takes its plural form.
    const std::vector<rdico::MotPourAjoutDuCorrecteur> mots{{UniChaine(u"gloubi"), kFrancais, nullptr},
                                                            {UniChaine(u"boulga"), kFrancais, nullptr}};
    reponse.reset();
    fen->AfficheDialogueAjoutMots(mots);
    ASSERT_EQ(demandes.size(), 2u);
    EXPECT_EQ(demandes[1].first, "Ajouter les mots dans\u202f:");
    // Cancelled: nothing added anywhere.
    EXPECT_EQ(CompteStockes(beta, "gloubi") + CompteStockes(monNumero, "gloubi"), 0);
}

TEST_F(FenetreDicoPersoVue, CtrlAltMajDActualiseLePanneauEtEstConsomme) {
    const unsigned char gamma = CreeDico("gamma", {"valise"}, 1);
    Ouvre();
    // Selecting the dictionary also selects its only word, which is how "valise" reaches the
    // spelling field checked below.
    listeDico->selectionneElements({Identifiant("gamma")});
    (void)gamma;
    Montre();
    // Shortcuts and keyboard focus work only in the active window, and activation may come later
    // than the request, hence the wait.
    cocoa->fenetre()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(cocoa->fenetre()));
    QLineEdit* graphie = cocoa->panneauEdition()->graphie();
    ASSERT_EQ(graphie->text(), QStringLiteral("valise"));
    // Setting the text from code does not emit editingFinished(), so the draft stays in the field
    // alone and the stored word is still "valise".
    graphie->setText(QStringLiteral("brouillon"));
    // The focus goes to the table so that the key is aimed at a view and not at the field whose
    // text must change.
    listeMot->tableView()->setFocus();
    // This event is never sent. It only supplies the key combination that is compared with the
    // action's shortcut at the end.
    QKeyEvent touche(QEvent::KeyPress, Qt::Key_D, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier,
                     QStringLiteral("D"));
    QTest::keyClick(listeMot->tableView(), Qt::Key_D, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    // The refresh fills the panel again from the current word, so the draft "brouillon" is
    // dropped.
    EXPECT_EQ(graphie->text(), QStringLiteral("valise"));
    // The window's shortcut took it: the key reaches no view.
    QAction* raccourci = cocoa->fenetre()->findChild<QAction*>(QStringLiteral("actionActualiser"));
    ASSERT_NE(raccourci, nullptr);
    EXPECT_TRUE(raccourci->shortcut().matches(QKeySequence(touche.keyCombination())) == QKeySequence::ExactMatch);
}

// The window active on a word, its spelling field being typed in.
#define OUVRE_EN_SAISIE_DE_GRAPHIE(graphie)                                                                    \
    CreeDico("gamma", {"valise", "bagage"}, 1);                                                                 \
    Ouvre();                                                                                                    \
    listeDico->selectionneElements({Identifiant("gamma")});                                                    \
    Montre();                                                                                                   \
    cocoa->fenetre()->activateWindow();                                                                         \
    ASSERT_TRUE(QTest::qWaitForWindowActive(cocoa->fenetre()));                                                \
    QLineEdit* graphie = cocoa->panneauEdition()->graphie();                                                    \
    graphie->setFocus();                                                                                        \
    ASSERT_TRUE(graphie->hasFocus())

TEST_F(FenetreDicoPersoVue, UnClicAilleursTermineLaSaisieDeLOrthographe) {
    OUVRE_EN_SAISIE_DE_GRAPHIE(graphie);
    // A click on the list of words: the entry ends before the list sees the click.
    bool finAvantClic = false;
    // The flag is raised by the signal itself, so it records that the entry ended during the click
    // and not merely that the focus has moved.
    QObject::connect(graphie, &QLineEdit::editingFinished, graphie, [&] { finAvantClic = true; });
    // At the 17-pixel row height of a zoom factor of 0, two rows end at 34, so y = 200 falls on
    // the blank area below them. The entry must end even when the click hits no word.
    QTest::mouseClick(listeMot->tableView()->viewport(), Qt::LeftButton, {}, QPoint(5, 200));
    EXPECT_TRUE(finAvantClic);
    EXPECT_FALSE(graphie->hasFocus());
}

// The window goes (the program quitting) while the user types a word's spelling: the controller goes
// first, then the window, whose closing takes the focus from the field; that end of editing must reach
// neither the controller nor the panel's parts already gone.
TEST_F(FenetreDicoPersoVue, FermerPendantLaSaisieDeLOrthographeNePlantePas) {
    OUVRE_EN_SAISIE_DE_GRAPHIE(graphie);
    // Getting past this line is the main check. The field is destroyed while it has the focus, and
    // the pointer graphie must not be used afterwards.
    fen.reset();
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

TEST_F(FenetreDicoPersoVue, LeDialogueDImportationOffreDossiersTexteXmlEtAnciensDicos) {
    const std::filesystem::path dossier = std::filesystem::path(DICOPERSO_ESSAIS) / "importables";
    // Creating a folder that already exists is not an error, so the test can run again over the
    // files of an earlier run.
    std::filesystem::create_directories(dossier / "sous-dossier");
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // on disk before its path is returned. Binary mode keeps bytes such as those of the PNG
    // signature unchanged on every platform.
    const auto ecris = [&](const char* nom, const std::string& contenu) {
        std::ofstream(dossier / nom, std::ios::binary) << contenu;
        return UniChemin::DepuisNatif((dossier / nom).string());
    };
    // The accepted files have a content that fits their extension, and the two refused ones start
    // with the true signature of their format. The table thus holds whether a file is judged by
    // its name or by its first bytes.
    const struct {
        UniChemin chemin;
        bool offert;
    } cas[] = {
        {UniChemin::DepuisNatif((dossier / "sous-dossier").string()), true},
        {ecris("mots.txt", "valise\nbagage\n"), true},
        {ecris("mots.xml", "<?xml version=\"1.0\"?><mots/>"), true},
        {ecris("standard.dic", "OOoUserDict1\nlang: fr\ntype: positive\n---\nzorglub\n"), true},
        {ecris("image.png", "\x89PNG\r\n\x1a\n"), false},
        {ecris("archive.zip", "PK\x03\x04"), false},
    };
    for (const auto& c : cas)
        EXPECT_EQ(EstFichierImportable(c.chemin), c.offert) << c.chemin.Natif();
}

// The session ends (SIGTERM): a modified word the engine accepts is saved, and nothing is asked, not
// even for a word it refuses.
TEST_F(FenetreDicoPersoVue, EnFinDeSessionLeMotModifieEstEnregistreSansQuestion) {
    const unsigned char gamma = CreeDico("gamma", {"valise", "bagage"}, 1);
    Ouvre();
    listeDico->selectionneElements({Identifiant("gamma")});
    // The dictionary was created with "valise" first, yet the current word is "bagage": the
    // selection falls on the first word in alphabetical order.
    ASSERT_EQ(ctrlFen->DonneMotCourant()->Forme().EnUTF8(), "bagage");
    // The edit is made on a copy, which is then handed to the controller. The word as it was
    // selected is not altered in place.
    CtrlDicoPerso::MotModifiableDicoPerso copie = *ctrlFen->DonneMotCourant();
    copie.maForme = UniChaine(u"bagages");
    ctrlFen->ModifieMotCourant(copie, false);
    // The later check compares with this count rather than with zero, so questions asked while the
    // window was being prepared do not matter.
    const std::size_t questions = afficheur.questions.size();
    fen->EnregistreSansQuestion();
    // The edited word replaces the old one: "bagages" is stored once and "bagage" is gone, so the
    // save did not leave two entries.
    EXPECT_EQ(CompteStockes(gamma, "bagages"), 1);
    EXPECT_EQ(CompteStockes(gamma, "bagage"), 0);

    copie = *ctrlFen->DonneMotCourant();
    // An empty spelling serves as the word the engine refuses. The save gives it up silently: the
    // number of questions does not move and the last accepted form, "bagages", stays stored.
    copie.maForme = UniChaine();
    ctrlFen->ModifieMotCourant(copie, false);
    fen->EnregistreSansQuestion();
    EXPECT_EQ(afficheur.questions.size(), questions);
    EXPECT_EQ(CompteStockes(gamma, "bagages"), 1);
}

TEST_F(FenetreDicoPersoVue, PhotographieUnMotEnCoursDEdition) {
    CreeDico("Voyage", {"valise", "bagage", "passeport"}, 1);
    Ouvre();
    // The column is forced open so that the first picture shows three panes; the toggle between
    // the two pictures then leaves two.
    cocoa->afficherColonneDicos(true);
    listeDico->selectionneElements({Identifiant("Voyage")});
    Montre();
    cocoa->panneauEdition()->graphie()->setFocus();
    // The text is changed in the field only, so the picture shows a word in the middle of an edit.
    // This test has no expectation of its own: it produces images to look at.
    cocoa->panneauEdition()->graphie()->setText(QStringLiteral("bagages"));
    Photographie(cocoa->fenetre(), "fenetre-dico-perso.png");
    cocoa->toggleListeDicos();
    Photographie(cocoa->fenetre(), "fenetre-dico-perso-sans-liste.png");
}

} // namespace
} // namespace doubles_dico_perso
